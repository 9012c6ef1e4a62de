#pragma once

#include "CGPSDataHelper.h"

#include <QList>
#include <QMap>
#include <QWidget>

class CustomITBBtnGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One filter of the full view's "Filters" group: a short label ("BPF1",
// "NF2", ...), a tool tip that describes the filter, and its buttons: "Edit"
// and "Remove" for an enabled filter, "Enable" for a disabled one. Every
// click goes out with the row's key, by which the owner finds the filter.
class CInterferenceFilterWidget : public QWidget
{
    Q_OBJECT

public:
    // Button keys of the row's bar.
    static const QString& editKey();    // "1"
    static const QString& removeKey();  // "2"
    static const QString& enableKey();  // "3"

    explicit CInterferenceFilterWidget(QWidget* parent = nullptr);

    void setFilterMode(int mode) { m_filterMode = mode; }
    int filterMode() const { return m_filterMode; }
    void setKey(const QString& key);
    QString key() const { return m_key; }
    void setLabelText(const QString& text);
    QString labelText() const { return m_labelText; }
    void setRowSize(double width, double height);
    void setButtonMode(int mode);
    int buttonMode() const { return m_buttonMode; }
    void setFilterToolTip(int filterMode, CGPSDataHelper::eITBProgFilterID filterId, float frequencyValue,
                          float bandWidth, CGPSDataHelper::eITBFrequencyType frequencyType);
    // The row's buttons; null until they are first needed.
    CustomITBBtnGroup* buttonGroup() const { return m_bar; }
    QLabel* label() const { return m_label; }
    // Frequency (and width) of the filter beside the label, once laid out.
    QLabel* detailLabel() const { return m_detail; }
    void layoutRow();

signals:
    void esFilterButtonClick(QString rowKey, QString buttonKey);

public slots:
    void onFilterButtonClick(QString buttonKey);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureBar();
    void ensureLabel();
    void showModeButtons();

    int m_filterMode = -1;
    QString m_key;
    double m_scale = 1.0;
    CustomITBBtnGroup* m_bar = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_detail = nullptr;
    int m_buttonMode = 0;
    QString m_labelText;
    QString m_detailText;
    double m_barSpacing = 10.0;
    double m_gapFactor = 5.0;
    int m_margin = 4;
    double m_rowWidth = 0.0;
    double m_rowHeight = 0.0;
    double m_barWidthFactor = 0.9;
};

// The "Filters" group of the full view: "Add Filter", then the band-pass
// rows under "Band Pass" and the notch rows under "Notch". A frame without
// rows shows "None". The section shows the rows it is given; it neither
// creates nor deletes them.
class CInterferenceFilterSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 30.0;
    static constexpr double kRowWidth = 320.0;
    static constexpr double kPaddingFactor = 0.2;

    explicit CInterferenceFilterSection(QWidget* parent = nullptr);

    void setAddButtonEnabled(bool enabled);
    // Rows by filter mode (0 notch, 1 band-pass). Rows taken out of the
    // frames keep their parent; their owner deletes them.
    void setFilterRows(const QMap<int, QList<CInterferenceFilterWidget*>>& rows);

    // Close frames keep a narrow padding around their rows instead of the
    // usual wide one, for a view too low for both the section and what lies
    // below it. Applies from the next setFilterRows.
    void setCloseFrames(bool close) { m_closeFrames = close; }
    bool closeFrames() const { return m_closeFrames; }

    QPushButton* addButton() const { return m_addButton; }
    QFrame* bandPassFrame() const { return m_bandPassFrame; }
    QFrame* notchFrame() const { return m_notchFrame; }
    // The rows each frame's layout holds now, in order.
    QList<CInterferenceFilterWidget*> rowsIn(QFrame* frame) const;
    // Whether the frame shows its "None" placeholder.
    bool showsNone(QFrame* frame) const;
    // A refused filter command, in red under "Add Filter", until the next
    // action on the section.
    void showCommandRefusal(const QString& text);
    void clearCommandRefusal();
    QLabel* refusalLabel() const { return m_refusal; }

signals:
    void esAddButtonClicked();
    // A refusal's text came or went: the section's height changed with it.
    void refusalShownOrCleared();

private slots:
    void on_addButton_clicked();

private:
    void emptyFrame(QFrame* frame);
    QLabel* noneLabelOf(QFrame* frame) const;
    void fitRefusalHeight();

    double m_horizontalPaddingFactor = kPaddingFactor;
    double m_verticalPaddingFactor = kPaddingFactor;
    double m_rowHeight = kRowHeight;
    double m_scale = 1.0;
    bool m_closeFrames = false;
    QString m_bandPassPrefix;
    QString m_notchPrefix;
    QGroupBox* m_groupBox = nullptr;
    QPushButton* m_addButton = nullptr;
    QFrame* m_bandPassFrame = nullptr;
    QFrame* m_notchFrame = nullptr;
    QLabel* m_bandPassNone = nullptr;
    QLabel* m_notchNone = nullptr;
    QLabel* m_refusal = nullptr;
    // The fixed height the rows need, without the refusal; 0 while unset.
    int m_rowsHeight = 0;
};
