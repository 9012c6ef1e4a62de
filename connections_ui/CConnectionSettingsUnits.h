/*
 * Sets the contract between a settings panel and the small widgets that edit its settings, and
 * declares the registry that makes and recycles them. A user gets a unit by kind from
 * createSettingsUnit(), places its widget(), wires it with connectUnitChange(), exchanges the
 * setting through setValue() and value(), and gives it back with releaseSettingsUnit(). The unit
 * base class is no QObject, so each concrete widget declares its own change signal.
 */
#pragma once

#include <functional>
#include <type_traits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QSpinBox;

// One small widget that edits one connection setting (a kind of
// eConnectionConfigurationType) inside a settings panel. Units are made
// through the unit registry below and wait in a process-wide pool between
// panels.
class CAbstractConnectionSettingsUIUnit
{
public:
    virtual ~CAbstractConnectionSettingsUIUnit() = default;

    // The type depends on the unit: bool for the check box, int for the spin box, text for the
    // other two.
    virtual QVariant value() const = 0;
    // On an unmuted drop-down or spin box a changed value is also signalled; on a check box it is
    // not.
    virtual void setValue(const QVariant& value) = 0;
    virtual QList<int> supportedKinds() const = 0;
    // A different kind relabels the unit.
    virtual void setKind(int kind);
    // Run by each constructor, so the first unit of a class makes its kinds known to the registry.
    virtual void registerKinds() = 0;
    virtual void resetLabel() = 0;
    // Preferred size in pixels, worked out from font and texts. In the concrete classes it hides
    // the non-virtual QWidget::width(), whose actual size is still reached through widget().
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual QString unitTypeName() const = 0;
    virtual void selectDefault() {}
    virtual QWidget* widget() = 0;

    int kind() const { return m_kind; }
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted) { m_muted = muted; }

protected:
    // -1 until the first setKind(); a unit without a kind is not taken into the pool.
    int m_kind = -1;
    // Holds back esUnitValueChanged() only; the shown value still changes. resetLabel() clears it
    // at its end.
    bool m_muted = false;
};

// The baud rates a serial link offers, fastest first.
QStringList serialBaudRates();
// The upper-case, translated entry that the drop-down falls back to if its list holds it.
QString autoBaudRateText();

// Registry and pool of units, process-wide, GUI thread only.
using UnitCreator = std::function<CAbstractConnectionSettingsUIUnit*()>;
using UnitDestroyer = std::function<void(CAbstractConnectionSettingsUIUnit*)>;
// Takes a waiting unit or builds one. Null if the kind has no creator or the creator throws a
// std::exception.
CAbstractConnectionSettingsUIUnit* createSettingsUnit(int kind);
void destroySettingsUnit(CAbstractConnectionSettingsUIUnit* unit);
// Back to the pool; a unit the full pool cannot take is destroyed.
void releaseSettingsUnit(CAbstractConnectionSettingsUIUnit* unit);
bool addUnitPrimer(const std::function<void()>& primer);
void runUnitPrimers();
bool hasUnitCreator(int kind);
void registerUnitCreator(int kind, const UnitCreator& creator);
void registerUnitDestroyer(int kind, const UnitDestroyer& destroyer);
// How many units of a type name wait in the pool (tests).
int pooledUnitCount(const QString& typeName);
constexpr int kUnitPoolLimit = 5;

// Edits the yes/no settings. The Qt class has to stand first among the bases, because moc expects
// the QObject base there; the same holds for the other units.
class CConnectionSettingsUnitCheckBox : public QCheckBox, public CAbstractConnectionSettingsUIUnit
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUnitCheckBox(QWidget* parent = nullptr);
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    QList<int> supportedKinds() const override;
    void registerKinds() override;
    void resetLabel() override;
    int width() const override;
    int height() const override;
    QString unitTypeName() const override { return QStringLiteral("CSU_CHECK_BOX"); }
    QWidget* widget() override { return this; }

signals:
    void esUnitValueChanged();

private slots:
    void onCheckBoxToggled(bool checked);
};

// Edits the baud rate as text. A rate outside the offered list is inserted in its place by
// setValue(), so the combo can show it.
class CConnectionSettingsUnitDropDown : public QWidget, public CAbstractConnectionSettingsUIUnit
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUnitDropDown(QWidget* parent = nullptr);
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    QList<int> supportedKinds() const override;
    void registerKinds() override;
    void resetLabel() override;
    int width() const override;
    int height() const override;
    QString unitTypeName() const override { return QStringLiteral("CSU_DROP_DOWN"); }
    void selectDefault() override;
    QWidget* widget() override { return this; }
    void setItems(const QStringList& offered);
    QStringList items() const;
    QComboBox* comboBox() const { return m_combo; }

signals:
    void esUnitValueChanged();

private slots:
    void onDropDownChanged(QString text);

private:
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
    QHBoxLayout* m_layout = nullptr;
    // The last text set or picked. setItems() merges it into a new list of rates.
    QString m_currentText;
};

// Edits settings with a few fixed choices. The buttons are rebuilt whenever the kind changes, so
// pointers from buttons() do not outlive a setKind() to another kind.
class CConnectionSettingsUnitRadiogroup : public QWidget, public CAbstractConnectionSettingsUIUnit
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUnitRadiogroup(QWidget* parent = nullptr);
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    QList<int> supportedKinds() const override;
    void registerKinds() override;
    void resetLabel() override;
    int width() const override;
    int height() const override;
    QString unitTypeName() const override { return QStringLiteral("CSU_RADIO_GROUP"); }
    QWidget* widget() override { return this; }
    QList<QRadioButton*> buttons() const { return m_buttons; }

signals:
    void esUnitValueChanged();

private slots:
    void onRadioSelected(QAbstractButton* button);

private:
    void clearButtons();

    QLabel* m_label = nullptr;
    // Keeps the buttons exclusive but does not own them; their parent widget does.
    QButtonGroup m_group;
    QList<QRadioButton*> m_buttons;
    QHBoxLayout* m_layout = nullptr;
};

// Edits the playback rate as a whole number, kept within 10 to 1000 by the spin box.
class CConnectionSettingsUISpinBox : public QWidget, public CAbstractConnectionSettingsUIUnit
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUISpinBox(QWidget* parent = nullptr);
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    QList<int> supportedKinds() const override;
    void registerKinds() override;
    void resetLabel() override;
    int width() const override;
    int height() const override;
    QString unitTypeName() const override { return QStringLiteral("CSU_SPIN_BOX"); }
    QWidget* widget() override { return this; }
    QSpinBox* spinBox() const { return m_spin; }

signals:
    void esUnitValueChanged();

private slots:
    void onSpinBoxValueChanged(int value);

private:
    QLabel* m_label = nullptr;
    QSpinBox* m_spin = nullptr;
    QHBoxLayout* m_layout = nullptr;
};

// Connects a unit's esUnitValueChanged() to `receiver`'s slot (unique), or disconnects it.
template <typename Receiver>
void connectUnitChange(CAbstractConnectionSettingsUIUnit* unit, Receiver* receiver, void (Receiver::*slot)(),
                       bool connectIt)
{
    if (!unit)
        return;
    QWidget* widget = unit->widget();
    // The signals share a name but belong to unrelated classes, so the cast pointer's type selects
    // the right one. Qt::UniqueConnection keeps a repeated call from delivering each change twice.
    const auto wire = [receiver, slot, connectIt](auto* typed) {
        if (!typed)
            return false;
        using Unit = std::remove_pointer_t<decltype(typed)>;
        if (connectIt)
            QObject::connect(typed, &Unit::esUnitValueChanged, receiver, slot, Qt::UniqueConnection);
        else
            QObject::disconnect(typed, &Unit::esUnitValueChanged, receiver, slot);
        return true;
    };
    // Stops at the first cast that succeeds. A new unit class has to be added here, or its changes
    // are silently never connected.
    wire(qobject_cast<CConnectionSettingsUnitCheckBox*>(widget))
        || wire(qobject_cast<CConnectionSettingsUnitDropDown*>(widget))
        || wire(qobject_cast<CConnectionSettingsUnitRadiogroup*>(widget))
        || wire(qobject_cast<CConnectionSettingsUISpinBox*>(widget));
}
