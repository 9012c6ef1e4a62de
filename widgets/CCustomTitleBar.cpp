/*
 * Builds a title bar out of nested frames and layouts and keeps its title cut to the room it has.
 * The constructor makes the search box, title row and buttons first and nests them afterwards, so
 * createButtons must run before the search frame's layout takes the button row. Each button's id
 * in the button group is its bit in the mask, and the per-button setters look it up by that id and
 * do nothing when the bar lacks it. The full title is kept apart from the shown one, and
 * elideTitle cuts the shown one from it anew.
 */
#include "CCustomTitleBar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

#include "CCustomSizeGrip.h"
#include "CCustomToolButton.h"
#include "CSearchWidget.h"
#include "FileLink.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

// One row per button id: its icon and its tool tip (translated in the bar's context).
struct TitleBarButton {
    int id;
    const char* icon;
    // Untranslated source text, passed to tr() when the button is made; an empty string means the
    // button gets no tool tip.
    const char* toolTip;
};
// The context given to QT_TRANSLATE_NOOP must stay the class name, since tr() looks the tips up
// under it. The array size is fixed at 15: a row more does not compile, while a row fewer leaves a
// zeroed row with null strings.
constexpr std::array<TitleBarButton, 15> kButtons{{
    {CCustomTitleBar::eNoButton, "", ""},
    {CCustomTitleBar::eHome, ":/new/prefix1/images/home.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Home")},
    {CCustomTitleBar::eSettings, ":/new/prefix1/images/settings.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Settings")},
    {CCustomTitleBar::eMenu, ":/new/prefix1/images/hamburger.png", ""},
    {CCustomTitleBar::eFilter, ":/new/prefix1/images/filter.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Filter")},
    {CCustomTitleBar::eImport, ":/new/prefix1/images/import.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Import")},
    {CCustomTitleBar::eRecord, ":/new/prefix1/images/start-recording.png",
     QT_TRANSLATE_NOOP("CCustomTitleBar", "Click to Save All Incoming Data to File.")},
    {CCustomTitleBar::eExport, ":/new/prefix1/images/export.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Export")},
    {CCustomTitleBar::eClear, ":/new/prefix1/images/clear.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Clear")},
    {CCustomTitleBar::eSort, ":/new/prefix1/images/sort.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Sort")},
    {CCustomTitleBar::eDelete, ":/new/prefix1/images/delete.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Delete")},
    {CCustomTitleBar::eHelp, ":/new/prefix1/images/help.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Help")},
    {CCustomTitleBar::eMinimize, ":/new/prefix1/images/minimize.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Minimize")},
    {CCustomTitleBar::eRestore, ":/new/prefix1/images/restore.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Restore")},
    {CCustomTitleBar::eClose, ":/new/prefix1/images/close.png", QT_TRANSLATE_NOOP("CCustomTitleBar", "Close")},
}};

// Returns a pointer into the constant table, valid as long as the program runs, or null for an id
// without a row, such as 3, which is two bits combined.
const TitleBarButton* buttonRow(int id)
{
    for (const TitleBarButton& row : kButtons) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

constexpr int kLowestButtonId = CCustomTitleBar::eHome;
// createButtons doubles its id from 1 up to this bound, so a further button needs the next power
// of two, 16384, a row in kButtons and this bound raised to it.
constexpr int kHighestButtonId = CCustomTitleBar::eClose;
constexpr int kIconPx = 28;
constexpr int kTitleMinimumHeightPx = 28;
constexpr int kTitlePointSize = 11;
constexpr int kBoldWeight = 75;
constexpr int kFileLinkPointSize = 10;
constexpr int kFileLinkAlignment = 0xC0; // bottom and vertical centre
// Dynamic property of the drop-down button: 0 lets a press open the drop-down, any other value
// makes on_dropDownButton_Clicked ignore the press.
const char* const kDropDownState = "State";

} // namespace

CCustomTitleBar::CCustomTitleBar(const QString& title, int buttonMask, QWidget* parent, int kind, bool resizable,
                                 int titleAlignment)
    : QWidget(parent)
    , m_kind(kind)
    , m_buttonMask(buttonMask)
    , m_titleAlignment(titleAlignment)
    , m_scale(screenScale())
{
    // Takes the parent's size once, or 0 by 0 without a parent; nothing here follows later resizes
    // of the parent.
    setGeometry(0, 0, parent ? parent->width() : 0, parent ? parent->height() : 0);
    // A centred title (4 | 128 = 132) takes the grip branches too, even when not resizable,
    // because they also add the leading spacers. Its grips are created but put in no layout.
    const bool withGrips = resizable || titleAlignment == kCentredAlignment;

    m_searchFrame = new QFrame(this);
    m_searchFrame->setStyleSheet(QStringLiteral("border:none;"));
    // Made without a parent: the search frame's layout adopts it, which also
    // turns its tool-window flags into those of an ordinary child.
    m_searchWidget = new CSearchWidget(nullptr);
    scaleFormFonts(m_searchWidget, m_scale);
    connect(m_searchWidget, &CSearchWidget::searchEditTextChanged, this, &CCustomTitleBar::searchEditTextChanged);
    // The search widget's own style sheet wins over the borderless one it would otherwise inherit
    // from the search frame.
    m_searchWidget->setStyleSheet(QStringLiteral("border:1px solid gray;"));

    m_secondaryLabel = new QLabel(this);
    m_title = title;
    m_fullTitle = title;
    m_titleLabel = new QLabel(m_title, this);
    // The bar elides the title itself, so the label may become narrower than its text.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    QFont font(defaultFontFamily());
    font.setPointSize(kTitlePointSize);
    font.setBold(true);
    font.setWeight(kBoldWeight);

    m_titleFrame = new QFrame(this);
    m_titleLayout = new QHBoxLayout(m_titleFrame);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    if (withGrips)
        m_titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_titleLabel->setAlignment(Qt::Alignment(kCentredAlignment));
    // At a scale of 1.25 the minimum height is int(28 * 1.25) = 35 pixels.
    m_titleLabel->setMinimumHeight(int(kTitleMinimumHeightPx * m_scale));
    // The stretch of 1 gives the label its width, as its ignored size hint asks for none.
    m_titleLayout->addWidget(m_titleLabel, 1);
    m_titleLayout->addWidget(m_secondaryLabel);
    m_dropDownButton = new CCustomToolButton(m_titleFrame);
    m_dropDownButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/DoubleArrow_Down.png")));
    m_dropDownButton->setMinimumSize(kIconPx, kIconPx);
    m_dropDownButton->setIconSize(QSize(kIconPx, kIconPx));
    m_titleLayout->addWidget(m_dropDownButton);
    m_titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_titleLayout->setSpacing(4);
    m_titleFrame->setStyleSheet(QStringLiteral("border:none;"));
    // Needs the label to exist, because it also sets the label's font. The label is not visible
    // yet, so nothing is elided here.
    setTitleFont(font);
    m_titleLabel->setStyleSheet(QStringLiteral("border:none;"));
    m_titleLabel->installEventFilter(this);

    // Leaves m_buttonsLayout without a parent until the search frame's layout takes it further
    // down.
    createButtons();
    // The bar sets its texts at the screen's scale itself.
    markTextsAtScreenScale(this);

    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setContentsMargins(0, 1, 0, 0);
    m_contentFrame = new QFrame(this);
    m_outerLayout->addWidget(m_contentFrame);
    m_contentLayout = new QHBoxLayout(m_contentFrame);

    if (withGrips) {
        m_leftSizeGrip = new CCustomSizeGrip(nullptr);
        m_rightSizeGrip = new CCustomSizeGrip(nullptr);
        m_leftGripFrame = new QFrame(m_contentFrame);
        m_leftGripFrame->setStyleSheet(QStringLiteral("border:0px;"));
        auto* gripLayout = new QHBoxLayout(m_leftGripFrame);
        gripLayout->setContentsMargins(0, 0, 0, 0);
        gripLayout->setSpacing(0);
        m_leftSizeGrip->setStyleSheet(QStringLiteral(
            "QSizeGrip {image: url(:/new/prefix1/images/sizegrip.png);width: 25px;height: 25px;padding-bottom:5px;}"));
        // For a centred title the frame stays empty, and the grip remains parentless for the
        // destructor to delete.
        if (titleAlignment != kCentredAlignment)
            gripLayout->addWidget(m_leftSizeGrip);
        m_contentLayout->addWidget(m_leftGripFrame);
        m_contentLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
    m_contentLayout->addWidget(m_titleFrame, 1);

    auto* searchLayout = new QHBoxLayout(m_searchFrame);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(5);
    searchLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    searchLayout->addWidget(m_searchWidget);
    // The buttons were made as children of the bar; nesting their row here makes them children of
    // the search frame, next to the search box.
    searchLayout->addLayout(m_buttonsLayout);
    if (withGrips) {
        m_rightSizeGrip->setStyleSheet(QStringLiteral(
            "QSizeGrip {image: url(:/new/prefix1/images/sizegrip.png);width: 5px;height: 25px;padding-bottom:5px;}"));
        if (titleAlignment != kCentredAlignment)
            searchLayout->addWidget(m_rightSizeGrip);
    }
    m_contentLayout->addWidget(m_searchFrame);
    m_contentLayout->setContentsMargins(4, 0, 0, 0);
    m_contentLayout->setSpacing(0);

    // Hidden explicitly, so that showing the bar does not bring the arrow and the search box up
    // with it.
    m_dropDownButton->hide();
    m_searchWidget->hide();
    // The arrow reacts when the mouse goes down, whereas the grouped buttons connected below
    // report a completed click.
    connect(m_dropDownButton, &CCustomToolButton::onButtonPress, this, &CCustomTitleBar::on_dropDownButton_Clicked);
    m_dropDownButton->setProperty(kDropDownState, 0);

    connect(&m_buttonGroup, &QButtonGroup::idClicked, this, &CCustomTitleBar::buttonClicked);
}

// Grips that a layout took belong to their frame and go with it, so deleting them here as well
// would free them twice.
CCustomTitleBar::~CCustomTitleBar()
{
    // The grips are parentless unless a layout took them.
    if (m_leftSizeGrip && !m_leftSizeGrip->parent())
        delete m_leftSizeGrip;
    if (m_rightSizeGrip && !m_rightSizeGrip->parent())
        delete m_rightSizeGrip;
}

// Works in two passes: the first creates a button for each bit set in the mask, the second dresses
// the buttons and lays them out in the order they joined the group, which is ascending id.
void CCustomTitleBar::createButtons()
{
    m_buttonsLayout = new QHBoxLayout;
    m_buttonsLayout->setSpacing(5);
    // Visits 1, 2, 4 up to 8192. A mask of 8193 (eHome | eClose) gives two buttons, and mask bits
    // above 8192 are ignored.
    for (int id = kLowestButtonId; id <= kHighestButtonId; id <<= 1) {
        if (!(m_buttonMask & id))
            continue;
        auto* toolButton = new CCustomToolButton(this);
        toolButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_buttonGroup.addButton(toolButton, id);
    }
    for (QAbstractButton* added : m_buttonGroup.buttons()) {
        const int id = m_buttonGroup.id(added);
        const TitleBarButton* row = buttonRow(id);
        added->setIcon(QIcon(QString::fromLatin1(row ? row->icon : "")));
        // eMenu, for one, has an icon but an empty tip, so it ends up without a tool tip.
        added->setToolTip(row && *row->toolTip ? tr(row->toolTip) : QString());
        added->setIconSize(QSize(kIconPx, kIconPx));
        added->setStyleSheet(QStringLiteral("border:0px solid gray;"));
        m_buttonsLayout->addWidget(added);
    }
}

// Blinking and enabling are independent: disabling a button does not stop its blinking. Unknown
// states and ids the bar lacks change nothing.
void CCustomTitleBar::setButtonState(int id, int state)
{
    CCustomToolButton* target = button(id);
    if (!target)
        return;
    switch (state) {
    case eStartBlinking:
        target->setBlinking(true);
        break;
    case eStopBlinking:
        target->setBlinking(false);
        break;
    case eDisable:
        target->setEnabled(false);
        break;
    case eEnable:
        target->setEnabled(true);
        break;
    default:
        break;
    }
}

// Null when the mask left the id out, so callers test the result before using it.
CCustomToolButton* CCustomTitleBar::button(int id) const
{
    return qobject_cast<CCustomToolButton*>(m_buttonGroup.button(id));
}

// Also false for a button the bar does not have, and while a parent widget is disabled.
bool CCustomTitleBar::isButtonEnabled(int id) const
{
    const CCustomToolButton* target = button(id);
    return target && target->isEnabled();
}

void CCustomTitleBar::setButtonIcon(int id, const QString& resourcePath)
{
    if (CCustomToolButton* target = button(id))
        target->setIcon(QIcon(resourcePath));
}

void CCustomTitleBar::setButtonIcon(int id, const QByteArray& resourcePath)
{
    setButtonIcon(id, QString::fromUtf8(resourcePath));
}

void CCustomTitleBar::setButtonToolTip(int id, const QString& text)
{
    if (CCustomToolButton* target = button(id))
        target->setToolTip(text);
}

// The tool button does not take ownership of the menu, so the caller keeps it alive and deletes
// it. InstantPopup opens it on the press itself, where Qt's default mode waits for the button to
// be held down.
void CCustomTitleBar::setButtonMenu(int id, QMenu* menu)
{
    if (CCustomToolButton* target = button(id)) {
        target->setMenu(menu);
        target->setPopupMode(QToolButton::InstantPopup);
    }
}

// Reads the layout rather than the mask, so the result follows what is really in the row; items
// without a button are passed over.
QList<int> CCustomTitleBar::buttonIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_buttonsLayout->count(); ++i) {
        if (auto* added = qobject_cast<QAbstractButton*>(m_buttonsLayout->itemAt(i)->widget()))
            ids.append(m_buttonGroup.id(added));
    }
    return ids;
}

void CCustomTitleBar::setTitle(const QString& text)
{
    // The latest title is the one to show again when space allows; keeping
    // only the first would bring back an old title when the bar widens.
    m_fullTitle = text;
    m_title = text;
    m_titleLabel->setText(text);
    elideTitle();
}

// Cuts from m_fullTitle, never from the text on show, so a title shortened in a narrow bar grows
// back when the label widens.
void CCustomTitleBar::elideTitle()
{
    const QString elided =
        m_titleLabel->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, m_titleLabel->width());
    m_title = elided;
    // Setting an unchanged text would only cause needless layout work on every resize.
    if (m_titleLabel->text() != elided)
        m_titleLabel->setText(elided);
}

bool CCustomTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    // The label also changes width when neighbours appear (search box, link).
    if (watched == m_titleLabel && event->type() == QEvent::Resize)
        elideTitle();
    return QWidget::eventFilter(watched, event);
}

QFont CCustomTitleBar::titleFont() const
{
    return m_titleFont;
}

// Stores the font unscaled and scales only the label's copy, so passing titleFont() back in does
// not apply the scale twice.
void CCustomTitleBar::setTitleFont(const QFont& font)
{
    m_titleFont = font;
    m_titleLabel->setFont(scaledFont(font, m_scale));
    // A shown title is cut again for the new font; a hidden one is cut when laid out.
    if (m_titleLabel->isVisible())
        elideTitle();
}

QUrl CCustomTitleBar::fileLinkTarget(const QString& filePath)
{
    // The leading :: picks the free function from FileLink.h; without it this method would call
    // itself.
    return ::fileLinkTarget(filePath);
}

void CCustomTitleBar::setFileLink(const QString& filePath)
{
    m_secondaryLabel->setTextFormat(Qt::RichText);
    m_secondaryLabel->setText(fileLinkHtml(filePath));
    // Links are opened here, never handed to the desktop as they are.
    m_secondaryLabel->setOpenExternalLinks(false);
    // Drops the connection of an earlier call; otherwise one click would open the previous files
    // as well as the new one.
    disconnect(m_secondaryLabel, &QLabel::linkActivated, this, nullptr);
    connect(m_secondaryLabel, &QLabel::linkActivated, this, [this, filePath]() { openFileLink(filePath); });
    m_secondaryLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The tip is rich text, so a path with & or < must be escaped to appear as written; nobr keeps
    // it on one line.
    m_secondaryLabel->setToolTip(QStringLiteral("<nobr>%1</nobr>").arg(filePath.toHtmlEscaped()));
    QFont font = m_secondaryLabel->font();
    font.setBold(true);
    // The size is reset to 10 points before scaling, so repeated calls do not enlarge the font
    // further.
    font.setPointSize(kFileLinkPointSize);
    m_secondaryLabel->setFont(scaledFont(font, m_scale));
    m_secondaryLabel->setAlignment(Qt::Alignment(kFileLinkAlignment));
}

void CCustomTitleBar::openFileLink(const QString& filePath)
{
    QDesktopServices::openUrl(fileLinkTarget(filePath));
}

// Hides or shows the content inside the bar, not the bar widget itself; other modes leave it as it
// is.
void CCustomTitleBar::setContentVisibility(int mode)
{
    if (mode == eShowContent)
        m_contentFrame->show();
    else if (mode == eHideContent)
        m_contentFrame->hide();
}

// Switches the box alone, as the frame around it also holds the buttons and would take them along.
void CCustomTitleBar::setSearchVisible(bool visible)
{
    m_searchWidget->setVisible(visible);
}

// Only ever opens: the first press turns the arrow and sets the state to 1, and later presses are
// ignored until the property is 0 again.
void CCustomTitleBar::on_dropDownButton_Clicked(bool)
{
    if (m_dropDownButton->property(kDropDownState).toInt() != 0)
        return;
    m_dropDownButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/DoubleArrow_Up.png")));
    m_dropDownButton->setProperty(kDropDownState, 1);
    emit showDropDown(true);
}

// Left unaccepted so that the press travels on to the parent widget; mouseMoveEvent does the same
// for moves.
void CCustomTitleBar::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
    QWidget::mousePressEvent(event);
}

// Accepted so that it stops here. The default handler would treat the double click as a press,
// which this bar passes to its parent.
void CCustomTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CCustomTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QWidget::mouseMoveEvent(event);
}

void CCustomTitleBar::resizeEvent(QResizeEvent* event)
{
    // The layout has already given the title label its new width; the title
    // is elided from the full title, so a wider bar shows more of it again.
    if (event->size().width() > event->oldSize().width()) {
        // Same spacing and margins as in the constructor. The first resize also comes this way, as
        // its old width is -1.
        m_titleLayout->setSpacing(4);
        m_titleLayout->setContentsMargins(0, 0, 0, 0);
    }
    elideTitle();
    QWidget::resizeEvent(event);
}
