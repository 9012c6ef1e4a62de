#pragma once

#include <QButtonGroup>
#include <QMap>
#include <QWidget>

class CCustomToolButton;
class QHBoxLayout;
class QLabel;

// The title bar of frameless main-area windows: the title on the left, view
// buttons (Status 1, Configuration 2, Receiver Info 8192) in the middle and
// window buttons (Minimize 1024, Maximize/Restore 2048, Close 4096) on the right.
class CCustomTitleBarMain : public QWidget
{
    Q_OBJECT

public:
    enum eButtonId : int {
        eStatusButton = 1,
        eConfigurationButton = 2,
        eMinimizeButton = 1024,
        eMaximizeButton = 2048,
        eCloseButton = 4096,
        eReceiverInfoButton = 8192
    };

    CCustomTitleBarMain(const QString& title, int buttonMask, QWidget* parent, int kind);

    void selectViewButton(int id);
    void setViewButtonEnabled(int id, bool enabled);
    void removeViewButton(int id);
    void showViewButtons();
    void hideViewButtons();
    QString titleText() const { return m_title; }
    void setTitleText(const QString& text);
    void updateMaximizeIcon(int id);

    CCustomToolButton* button(int id) const;
    QButtonGroup* viewButtons() { return &m_viewGroup; }
    QButtonGroup* windowButtons() { return &m_windowGroup; }
    QWidget* viewButtonContainer() const { return m_viewContainer; }
    QLabel* titleLabel() const { return m_titleLabel; }

signals:
    void showDropDown(bool show);
    void searchEditTextChanged(QString text);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString fontSizePart() const;

    QButtonGroup m_windowGroup;
    QButtonGroup m_viewGroup;
    int m_kind = 0;
    int m_buttonMask = 0;
    QString m_title;
    double m_scale = 1.0;
    QLabel* m_titleLabel = nullptr;
    int m_reserved = 0;
    QWidget* m_windowContainer = nullptr;
    QHBoxLayout* m_windowLayout = nullptr;
    QWidget* m_viewContainer = nullptr;
    QHBoxLayout* m_viewLayout = nullptr;
    QMap<int, QMap<QString, QString>> m_icons;
    QMap<int, QString> m_texts;
};

// The title bar of a connection window. Relays every button press of both
// groups as buttonClicked(id) and remembers the view button the window last
// selected (1 or 2).
class CConnectionWindowTitleBar : public CCustomTitleBarMain
{
    Q_OBJECT

public:
    static constexpr int kButtonMask = 15363;
    CConnectionWindowTitleBar(const QString& title, QWidget* parent = nullptr);

    int recordedButton() const { return m_recordedButton; }
    void setRecordedButton(int id) { m_recordedButton = id; }

signals:
    void buttonClicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    int m_recordedButton = eStatusButton;
    QString m_unused;
};
