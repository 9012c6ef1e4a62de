#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include "ConnectionConfigurationType.h"

class CAbstractConnectionSettingsUIUnit;
class QGridLayout;
class QPushButton;

// The floating settings panel of one connection, opened from its connection
// tile: a speech balloon pointing left at the tile's settings button, with one
// setting unit per setting kind on a grid and an Apply button below them. It
// keeps the connection's values in a settings map and exchanges that map with
// the connection's device-settings object by signals. There is one panel
// class per connection kind, made by the factory the warehouse holds for it.
class CConnectionSettingsUI : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kApplyButtonId = 0;

    explicit CConnectionSettingsUI(QWidget* parent = nullptr);
    ~CConnectionSettingsUI() override;

    // 0 serial, 1 USB, 2 network, 3 file.
    virtual int connectionType() const = 0;
    virtual void createUnits();
    virtual void destroyUnits();
    virtual void layoutUnits();
    virtual void adjustUnits() {}
    // The kinds a panel may withhold.
    virtual QList<eConnectionConfigurationType> settingKinds() const;
    virtual void attachUnit(CAbstractConnectionSettingsUIUnit* unit);
    virtual void detachUnit(CAbstractConnectionSettingsUIUnit* unit);
    // Replaces the settings map by the kind's defaults.
    virtual void defaultSettings() = 0;
    // Hides the panel and gives its units back to the pool.
    virtual void closeSettings();
    // Shows and raises the panel and takes its units.
    virtual void showSettings();

    QMap<eConnectionConfigurationType, QVariant> settingsMap() const { return m_settingsMap; }
    QList<eConnectionConfigurationType> kinds() const { return m_kinds; }
    QList<eConnectionConfigurationType> displayedKinds() const;
    CAbstractConnectionSettingsUIUnit* unitFor(eConnectionConfigurationType kind) const;
    // The unit placed at a grid cell, or null.
    CAbstractConnectionSettingsUIUnit* unitAt(int row, int column) const;
    QPushButton* applyButton() const { return m_buttons.value(kApplyButtonId); }
    bool isConnectionOpen() const { return m_connectionOpen; }
    QSize preferredSize() const;

    static QString unitKey(int kind);
    static QString positionKey(int row, int column);
    static void readPositionKey(const QString& key, int& row, int& column);

signals:
    void esSettingsChangeFromUI(eConnectionConfigurationType kind, QVariant value);
    void esSettingsData(QMap<eConnectionConfigurationType, QVariant> settings);
    void esApplySettings();
    void esRequestDeviceData();
    void esHideSettingsWindow();

public slots:
    void onSettingValueChangeToUI(eConnectionConfigurationType kind, QVariant value);
    void onSettingValueChanged(eConnectionConfigurationType kind, QVariant value);
    void onApplyClicked();
    void collectUnitData();
    void onSettingsDatafromDevice(QMap<eConnectionConfigurationType, QVariant> settings);
    void setConnectionStatus(bool open);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void releaseUnits();
    void detachChildren();
    void fitLayoutGeometry();

    QList<eConnectionConfigurationType> m_kinds;
    QList<eConnectionConfigurationType> m_withheldKinds;
    QMap<QString, CAbstractConnectionSettingsUIUnit*> m_unitsByName;
    int m_gridColumns = 6;
    QGridLayout* m_grid = nullptr;
    QMap<eConnectionConfigurationType, QVariant> m_settingsMap;
    // What the device held when it last reported, or what was last applied:
    // closing the panel without Apply hands these back to the device.
    QMap<eConnectionConfigurationType, QVariant> m_appliedMap;
    QMap<QString, CAbstractConnectionSettingsUIUnit*> m_unitsByPosition;
    QMap<int, QPushButton*> m_buttons;
    bool m_connectionOpen = false;
    double m_arrowRatio = 0.1;
    int m_borderInset = 1;
    int m_outerMargin = 5;
    int m_topMargin = 10;
    int m_bottomMargin = 10;
    int m_leftMargin = 10;
    int m_rightMargin = 0;
    int m_arrowWidth = 0;
    QString m_rowTag = QStringLiteral("R");
    QString m_columnTag = QStringLiteral("C");
    QString m_keySeparator = QStringLiteral("_");
};

// Makes the settings panels of one connection kind.
class IAbstractConnectionSettingsUIFactory
{
public:
    virtual ~IAbstractConnectionSettingsUIFactory() = default;
    // A new panel without a parent, owned by the caller.
    virtual CConnectionSettingsUI* create() = 0;
    // Schedules the panel for deletion; null is ignored.
    virtual void release(QObject* panel)
    {
        if (panel)
            panel->deleteLater();
    }
};

template <typename Panel>
class CConnectionsSettingsUIFactory : public IAbstractConnectionSettingsUIFactory
{
public:
    CConnectionSettingsUI* create() override { return new Panel; }
};

// The process-wide registry of settings-panel factories by connection kind,
// filled by static registration objects before main. GUI thread only after
// start-up.
class CConnectionSettingsUIWareHouse : public QObject
{
    Q_OBJECT

public:
    static CConnectionSettingsUIWareHouse& instance();

    // Not owned; a null factory is ignored, a second one for a kind replaces the first.
    void registerFactory(int kind, IAbstractConnectionSettingsUIFactory* factory);
    // Removes the kind's factory (tests).
    void unregisterFactory(int kind);
    // A new panel of the kind, owned by the caller; null without a factory.
    CConnectionSettingsUI* create(int kind) const;
    bool hasFactory(int kind) const { return m_factories.value(kind) != nullptr; }

private:
    CConnectionSettingsUIWareHouse() = default;
    QMap<int, IAbstractConnectionSettingsUIFactory*> m_factories;
};

// A static object of this type registers its factory under the kind written
// as decimal text; a key that does not convert registers nothing.
template <typename Panel>
class CConnectionSettingsUIRegistration
{
public:
    explicit CConnectionSettingsUIRegistration(const char* kindText)
    {
        bool ok = false;
        const int kind = QString::fromLatin1(kindText).toInt(&ok);
        if (ok && kind != -1)
            CConnectionSettingsUIWareHouse::instance().registerFactory(kind, &m_factory);
    }

private:
    CConnectionsSettingsUIFactory<Panel> m_factory;
};
