/*
 * Draws a window's title bar: an elided title at the left, a group of view buttons in the middle
 * and window buttons at the right edge. CCustomTitleBarMain makes the buttons from a bit mask, and
 * each bit doubles as the button's id in its QButtonGroup and as the key of its icon and text.
 * Sizes come from the screen scale, and resizeEvent places the three parts.
 * CConnectionWindowTitleBar fixes the mask, joins the clicks of both groups into one
 * buttonClicked(int) and lets presses and moves through to its parent.
 */
#include "CConnectionWindowTitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "CCustomToolButton.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {

constexpr int kBarHeightPx = 52;
constexpr double kViewContainerHeightRatio = 0.925;
constexpr int kViewContainerWidthPx = 300;
constexpr int kViewButtonWidthPx = 72;
constexpr int kWindowContainerWidthPx = 75;
constexpr int kWindowContainerHeightPx = 35;
constexpr double kTitleFontRatio = 0.45;
constexpr int kWindowIconPx = 15;
constexpr int kViewFontPx = 17;
constexpr int kViewIconWidthPx = 46;
constexpr int kViewIconHeightPx = 21;
constexpr double kTitleLeftRatio = 0.01;
constexpr double kViewLeftRatio = 0.4166;
constexpr int kViewTopOffsetPx = 5;
// The last bit the constructor's loop tests; higher bits in a mask make no button.
constexpr int kLastButtonBit = 8192;

const QString kBarColour = QStringLiteral("#4a4848");
const QString kSelectedColour = QStringLiteral("#cccccc");

// Decides the group: these three ids go to the view group, any other bit in the mask to the window
// group.
bool isViewButton(int id)
{
    return id == CCustomTitleBarMain::eStatusButton || id == CCustomTitleBarMain::eConfigurationButton
           || id == CCustomTitleBarMain::eReceiverInfoButton;
}

// Asks the theme whether a view button may appear. A button the theme turns off is still made and
// stays in its group, only hidden.
bool viewButtonShown(int id)
{
    switch (id) {
    case CCustomTitleBarMain::eStatusButton:
        return CTheme::showStatusWindows();
    case CCustomTitleBarMain::eConfigurationButton:
        return CTheme::showConfigurationWindows();
    case CCustomTitleBarMain::eReceiverInfoButton:
        return CTheme::showReceiverInfo();
    default:
        return false;
    }
}

} // namespace

CCustomTitleBarMain::CCustomTitleBarMain(const QString& title, int buttonMask, QWidget* parent, int kind)
    : QWidget(parent)
    , m_kind(kind)
    , m_buttonMask(buttonMask)
    , m_title(title)
    , m_scale(screenScale())
{
    setStyleSheet(QStringLiteral("background-color:") + kBarColour + QStringLiteral(";"));
    setMinimumHeight(int(kBarHeightPx * m_scale));

    const auto icons = [](const QString& white, const QString& black) {
        return QMap<QString, QString>{{QStringLiteral("white"), white}, {QStringLiteral("black"), black}};
    };
    // Icons by button id, then by colour. The view buttons switch to black when selected; the
    // window buttons have the same image under both keys.
    m_icons = {
        {0, icons(QString(), QString())},
        {eStatusButton, icons(QStringLiteral(":/new/prefix1/images/ReceiverStatus_white.png"),
                              QStringLiteral(":/new/prefix1/images/ReceiverStatus_black.png"))},
        {eConfigurationButton, icons(QStringLiteral(":/new/prefix1/images/ReceiverConfig_white.png"),
                                     QStringLiteral(":/new/prefix1/images/ReceiverConfig_black.png"))},
        {eReceiverInfoButton, icons(QStringLiteral(":/new/prefix1/images/ReceiverInfo_white.png"),
                                    QStringLiteral(":/new/prefix1/images/ReceiverInfo_black.png"))},
        {eMaximizeButton, icons(QStringLiteral(":/new/prefix1/images/restore_UX.png"),
                                QStringLiteral(":/new/prefix1/images/restore_UX.png"))},
        {eMinimizeButton, icons(QStringLiteral(":/new/prefix1/images/minimize_UX.png"),
                                QStringLiteral(":/new/prefix1/images/minimize_UX.png"))},
        {eCloseButton, icons(QStringLiteral(":/new/prefix1/images/Close_UX.png"),
                             QStringLiteral(":/new/prefix1/images/Close_UX.png"))},
    };
    // View buttons show these as their text, window buttons as their tooltip.
    m_texts = {{0, QString()},
               {eStatusButton, QStringLiteral("Status")},
               {eConfigurationButton, QStringLiteral("Configuration")},
               {eReceiverInfoButton, QStringLiteral("Receiver Info")},
               {eMaximizeButton, QStringLiteral("Restore")},
               {eMinimizeButton, QStringLiteral("Minimize")},
               {eCloseButton, QStringLiteral("Close")}};

    // Doubling the id visits each bit once: a mask of 5 makes buttons 1 and 4 and skips 2.
    for (int id = 1; id <= kLastButtonBit; id *= 2) {
        if (!(m_buttonMask & id))
            continue;
        auto* button = new CCustomToolButton(this);
        (isViewButton(id) ? m_viewGroup : m_windowGroup).addButton(button, id);
    }

    m_titleLabel = new QLabel(this);
    m_viewContainer = new QWidget(this);
    m_viewLayout = new QHBoxLayout(m_viewContainer);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);
    m_viewLayout->setSpacing(0);
    // Needs the minimum height set above: at scale 1, 52 * 0.925 = 48.1, cut to 48.
    m_viewContainer->setMinimumHeight(int(minimumHeight() * kViewContainerHeightRatio));
    m_viewContainer->setFixedWidth(int(kViewContainerWidthPx * m_scale));
    // The list fixes the order from left to right, whatever the bit values are.
    for (int id : {int(eStatusButton), int(eConfigurationButton), int(eReceiverInfoButton)}) {
        if (m_viewGroup.button(id) && viewButtonShown(id))
            m_viewLayout->addWidget(m_viewGroup.button(id));
        else if (m_viewGroup.button(id))
            m_viewGroup.button(id)->hide();
    }
    // Stays hidden until showViewButtons is called.
    m_viewContainer->hide();

    m_windowContainer = new QWidget(this);
    m_windowLayout = new QHBoxLayout(m_windowContainer);
    m_windowLayout->setContentsMargins(0, 0, 0, 0);
    m_windowLayout->setSpacing(0);
    m_windowContainer->resize(kWindowContainerWidthPx, kWindowContainerHeightPx);
    // The group lists buttons in the order they were added, so they stand from left to right by
    // rising bit value. Adding them to the layout also makes the container their parent.
    for (QAbstractButton* button : m_windowGroup.buttons())
        m_windowLayout->addWidget(button);
    m_titleLabel->setMinimumHeight(kBarHeightPx);

    QFont titleFont(QApplication::font().family());
    // 52 * 0.45 = 23.4, cut to 23 points. The lower bound is there because QFont rejects a size of
    // 0.
    titleFont.setPointSize(qMax(1, int(m_titleLabel->minimumHeight() * kTitleFontRatio)));
    titleFont.setWeight(QFont::Black);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setStyleSheet(QStringLiteral("color:") + QStringLiteral("#cccccc")
                                + QStringLiteral(";text-align: center;"));
    m_titleLabel->setText(m_title);

    for (QAbstractButton* abstract : m_windowGroup.buttons()) {
        // The cast holds because the loop above puts nothing but CCustomToolButton objects into
        // either group.
        auto* button = static_cast<CCustomToolButton*>(abstract);
        const int id = m_windowGroup.id(button);
        button->setIcon(QIcon(m_icons.value(id).value(QStringLiteral("white"))));
        button->setAutoRaise(true);
        // For the maximize button the tooltip is also state: updateMaximizeIcon reads it to choose
        // the icon.
        button->setToolTip(m_texts.value(id));
        const int iconPx = int(kWindowIconPx * m_scale);
        button->setIconSize(QSize(iconPx, iconPx));
    }
    QFont viewFont(QApplication::font().family());
    viewFont.setPixelSize(qMax(1, int(kViewFontPx * m_scale)));
    for (QAbstractButton* abstract : m_viewGroup.buttons()) {
        auto* button = static_cast<CCustomToolButton*>(abstract);
        const int id = m_viewGroup.id(button);
        button->setFont(viewFont);
        button->setIcon(QIcon(m_icons.value(id).value(QStringLiteral("white"))));
        button->setIconSize(QSize(int(kViewIconWidthPx * m_scale), int(kViewIconHeightPx * m_scale)));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setText(m_texts.value(id));
        button->setStyleSheet(QStringLiteral("background-color:") + kBarColour + QStringLiteral(";color:")
                              + QStringLiteral("#ffffff") + QStringLiteral(";"));
    }
}

// Looks in the view group first, then in the window group; null when the mask lacked the id or the
// button was removed.
CCustomToolButton* CCustomTitleBarMain::button(int id) const
{
    if (QAbstractButton* view = m_viewGroup.button(id))
        return static_cast<CCustomToolButton*>(view);
    return static_cast<CCustomToolButton*>(m_windowGroup.button(id));
}

// Starts with a semicolon because it is appended right after a colour value. At scale 1.5 the size
// reads 25.5px.
QString CCustomTitleBarMain::fontSizePart() const
{
    return QStringLiteral(";  font-size: ") + QString::number(kViewFontPx * m_scale, 'g', 6) + QStringLiteral("px;  ");
}

// Changes only the looks: the matching button turns black on light grey, the others white on the
// bar colour. An id that matches none leaves every button unselected. At scale 1 the selected
// sheet reads "background-color:#cccccc;color:#000000;  font-size: 17px;  ".
void CCustomTitleBarMain::selectViewButton(int id)
{
    for (QAbstractButton* button : m_viewGroup.buttons()) {
        const int buttonId = m_viewGroup.id(button);
        const bool selected = buttonId == id;
        button->setIcon(QIcon(m_icons.value(buttonId).value(selected ? QStringLiteral("black") : QStringLiteral("white"))));
        // setStyleSheet replaces the whole sheet, so the font size has to be written again with
        // the colours.
        button->setStyleSheet(QStringLiteral("background-color:") + (selected ? kSelectedColour : kBarColour)
                              + QStringLiteral(";color:") + (selected ? QStringLiteral("#000000") : QStringLiteral("#ffffff"))
                              + fontSizePart());
    }
}

void CCustomTitleBarMain::setViewButtonEnabled(int id, bool enabled)
{
    if (QAbstractButton* button = m_viewGroup.button(id))
        button->setEnabled(enabled);
}

// Deletes the button for good; later calls with its id find nothing and return quietly. Because
// the delete is immediate, this must not run from that button's own click signal.
void CCustomTitleBarMain::removeViewButton(int id)
{
    QAbstractButton* button = m_viewGroup.button(id);
    if (!button)
        return;
    m_viewGroup.removeButton(button);
    m_viewLayout->removeWidget(button);
    delete button;
    // Narrows the container to the buttons still in the group, hidden ones included: two left at
    // scale 1 give 2 * 72 = 144 px.
    m_viewContainer->setFixedWidth(int(m_viewGroup.buttons().size() * kViewButtonWidthPx * m_scale));
}

void CCustomTitleBarMain::showViewButtons()
{
    m_viewContainer->show();
}

void CCustomTitleBarMain::hideViewButtons()
{
    m_viewContainer->hide();
}

void CCustomTitleBarMain::setTitleText(const QString& text)
{
    // m_title keeps the full text, since the label may hold a shortened one and a later, wider bar
    // needs the original.
    m_title = text;
    m_titleLabel->setText(text);
    // Runs the layout again to shorten the new text; the null event tells resizeEvent to leave out
    // the base class call.
    resizeEvent(nullptr);
}

// Picks the icon from the button's tooltip, so the tooltip must be updated before this call. Any
// text other than "Restore Down" or "Maximize" leaves the icon as it is, and so does any other id.
void CCustomTitleBarMain::updateMaximizeIcon(int id)
{
    if (id != eMaximizeButton)
        return;
    CCustomToolButton* maximize = button(eMaximizeButton);
    if (!maximize)
        return;
    if (maximize->toolTip() == QLatin1String("Restore Down"))
        maximize->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/restore_UX.png")));
    else if (maximize->toolTip() == QLatin1String("Maximize"))
        maximize->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/maximizewhite_UX.png")));
}

// The empty body leaves the event accepted, so a double click ends here and does not reach the
// parent.
void CCustomTitleBarMain::mouseDoubleClickEvent(QMouseEvent*) {}

// A QWidget subclass paints no style sheet background by itself; drawing PE_Widget makes the bar
// colour appear.
void CCustomTitleBarMain::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CCustomTitleBarMain::resizeEvent(QResizeEvent* event)
{
    // Reads width() and not the event's size, because setTitleText passes a null event.
    const int w = width();
    const int left = int(w * kTitleLeftRatio);
    m_titleLabel->move(left, m_titleLabel->y());
    // The title may run up to the view buttons. At a width of 1200 it starts at 12 and has 487 px,
    // and the buttons start at 499.
    const int room = int(w * kViewLeftRatio - w * kTitleLeftRatio);
    const QString elided = m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, room);
    // The tooltip gives the full title only while the label shows a shortened one.
    m_titleLabel->setToolTip(elided == m_title ? QString()
                                               : QStringLiteral("<span style=\"color:black;\">") + m_title
                                                     + QStringLiteral("</span>"));
    m_titleLabel->setText(elided);
    m_titleLabel->resize(qMax(room, 0), m_titleLabel->minimumHeight());
    m_viewContainer->move(int(w * kViewLeftRatio), kViewTopOffsetPx);
    // Keeps the window buttons flush with the right edge: at width 1200 the 75 px container starts
    // at 1125.
    m_windowContainer->move(w - m_windowContainer->width(), m_windowContainer->y());
    if (event)
        QWidget::resizeEvent(event);
}

// kButtonMask must include the minimize, maximize and close bits, as the tooltip lines below use
// those buttons without a null check.
CConnectionWindowTitleBar::CConnectionWindowTitleBar(const QString& title, QWidget* parent)
    : CCustomTitleBarMain(title, kButtonMask, parent, 1)
{
    // QOverload picks the signal that carries the id. Ids are separate bits across both groups, so
    // one receiver can tell all the buttons apart.
    connect(viewButtons(), QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CConnectionWindowTitleBar::buttonClicked);
    connect(windowButtons(), QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CConnectionWindowTitleBar::buttonClicked);
    button(eMinimizeButton)->setToolTip(QStringLiteral("Minimize"));
    // Replaces the base class's "Restore", which updateMaximizeIcon does not recognise.
    button(eMaximizeButton)->setToolTip(QStringLiteral("Restore Down"));
    button(eCloseButton)->setToolTip(QStringLiteral("Close"));
    selectViewButton(eStatusButton);
}

void CConnectionWindowTitleBar::mousePressEvent(QMouseEvent* event)
{
    // An ignored mouse event goes on to the parent widget, which can then act on a press on the
    // bar; moves are passed on the same way.
    event->ignore();
}

void CConnectionWindowTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

// Unlike presses and moves, a double click is not handed on to the parent.
void CConnectionWindowTitleBar::mouseDoubleClickEvent(QMouseEvent*) {}

void CConnectionWindowTitleBar::enterEvent(QEvent* event)
{
    // Gives the bar an arrow of its own, so a cursor set on the parent does not show here.
    setCursor(Qt::ArrowCursor);
    CCustomTitleBarMain::enterEvent(event);
}
