#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QMap>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QSizeGrip;

// The bar below a connection window's tile views with one button per
// slide-in panel: Console 1, Logging 2, Events 8, Firmware Update 16. A click
// emits the button's id; the content tells the bar which one is selected.
class CSliderWidget : public QWidget
{
    Q_OBJECT

public:
    enum eButtonId : int { eConsoleButton = 1, eLoggingButton = 2, eEventsButton = 8, eFirmwareUpdateButton = 16 };
    static constexpr int kContentMask = 27;

    explicit CSliderWidget(int buttonMask, QWidget* parent = nullptr);

    void setButtonSelected(int id, bool selected);
    void removeButton(int id);
    void setSizeGripVisible(bool visible);
    void resizeButtonRow();

    QAbstractButton* button(int id) const { return m_group.button(id); }
    QWidget* buttonRow() const { return m_row; }
    QSizeGrip* sizeGrip() const { return m_sizeGrip; }

signals:
    void buttonClicked(int id);

protected:
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString buttonStyle(const QString& background, const QString& text) const;

    int m_buttonMask = 0;
    QButtonGroup m_group;
    QSizeGrip* m_sizeGrip = nullptr;
    QWidget* m_gripCompanion = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    double m_scale = 1.0;
    QWidget* m_row = nullptr;
    QMap<int, QMap<QString, QString>> m_buttons;
};

// The largest font pixel size, not below `minimum` (and never below 1), at
// which `text` fits a box of `width` by `height`. With `split`, the text is
// broken into lines at `separator` (rewritten with "\r\n") and each line gets
// its share of the height.
int fitFontPixelSize(QFont font, double width, double height, QString& text, int minimum,
                     const QString& separator = QString(), bool split = false);
