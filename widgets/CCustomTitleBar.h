#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QWidget>

class CCustomSizeGrip;
class CCustomToolButton;
class CSearchWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSpacerItem;
class QVBoxLayout;

// The title bar of the frameless panels and dialogs: an elided title, an
// optional file link, an optional drop-down arrow and search box, and a row of
// icon buttons chosen by a bit mask of button ids. Presses are reported by
// buttonClicked(id).
class CCustomTitleBar : public QWidget
{
    Q_OBJECT

public:
    enum eButtonId {
        eNoButton = 0,
        eHome = 1,
        eSettings = 2,
        eMenu = 4,
        eFilter = 8,
        eImport = 16,
        eRecord = 32,
        eExport = 64,
        eClear = 128,
        eSort = 256,
        eDelete = 512,
        eHelp = 1024,
        eMinimize = 2048,
        eRestore = 4096,
        eClose = 8192,
    };
    enum eButtonState { eStartBlinking = 0, eStopBlinking = 1, eDisable = 2, eEnable = 3 };
    enum eContentVisibility { eShowContent = 1, eHideContent = 2 };
    static constexpr int kCentredAlignment = Qt::AlignHCenter | Qt::AlignVCenter; // 132

    CCustomTitleBar(const QString& title, int buttonMask, QWidget* parent = nullptr, int kind = 1,
                    bool resizable = false, int titleAlignment = Qt::AlignLeft);
    ~CCustomTitleBar() override;

    void setButtonState(int id, int state);
    CCustomToolButton* button(int id) const;
    bool isButtonEnabled(int id) const;
    void setButtonIcon(int id, const QString& resourcePath);
    void setButtonIcon(int id, const QByteArray& resourcePath);
    void setButtonToolTip(int id, const QString& text);
    void setButtonMenu(int id, QMenu* menu);
    // Button ids in layout order (ascending id).
    QList<int> buttonIds() const;

    void setTitle(const QString& text);
    QString title() const { return m_title; }
    QString fullTitle() const { return m_fullTitle; }
    // The title's font at its 96-DPI size; the label shows it at the screen's scale.
    QFont titleFont() const;
    void setTitleFont(const QFont& font);

    // The secondary label shows a link to the file; activating it opens the
    // file when it is a known data file, otherwise its containing folder.
    void setFileLink(const QString& filePath);
    // What activating the link of `filePath` opens.
    static QUrl fileLinkTarget(const QString& filePath);
    QLabel* secondaryLabel() const { return m_secondaryLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    CCustomToolButton* dropDownButton() const { return m_dropDownButton; }
    CSearchWidget* searchWidget() const { return m_searchWidget; }
    QFrame* contentFrame() const { return m_contentFrame; }
    QButtonGroup& buttonGroup() { return m_buttonGroup; }

    void setContentVisibility(int mode);
    void setSearchVisible(bool visible);
    int kind() const { return m_kind; }

signals:
    void showDropDown(bool shown);
    void searchEditTextChanged(const QString& text);
    void buttonClicked(int id);

public slots:
    void on_dropDownButton_Clicked(bool pressed);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createButtons();
    void elideTitle();
    void openFileLink(const QString& filePath);

    QButtonGroup m_buttonGroup;
    CCustomToolButton* m_dropDownButton = nullptr;
    CSearchWidget* m_searchWidget = nullptr;
    int m_kind = 1;
    int m_buttonMask = 0;
    QString m_title;
    QString m_fullTitle;
    QFont m_titleFont;
    QFrame* m_leftGripFrame = nullptr;
    QFrame* m_searchFrame = nullptr;
    QVBoxLayout* m_outerLayout = nullptr;
    QFrame* m_contentFrame = nullptr;
    QHBoxLayout* m_contentLayout = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_secondaryLabel = nullptr;
    QFrame* m_titleFrame = nullptr;
    QHBoxLayout* m_titleLayout = nullptr;
    int m_titleAlignment = Qt::AlignLeft;
    QHBoxLayout* m_buttonsLayout = nullptr;
    CCustomSizeGrip* m_rightSizeGrip = nullptr;
    CCustomSizeGrip* m_leftSizeGrip = nullptr;
    double m_scale = 1.0;
};
