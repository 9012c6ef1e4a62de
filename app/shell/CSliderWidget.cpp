/*
 * Draws a bar with a row of tool buttons whose group ids are single bits of the mask given at
 * construction. The constructor creates the buttons, then styles and lays out those the theme
 * allows. A click is passed on as buttonClicked with the id, but the marking changes only when
 * setButtonSelected is called. Sizes follow the screen scale read at construction, and resizeEvent
 * places the row and the size grip by hand. A free function at the end searches for a font pixel
 * size that fits a box.
 */
#include "CSliderWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

#include "CCustomToolButton.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {
constexpr int kSliderHeightPx = 52;
constexpr int kRowWidthPx = 288;
constexpr int kButtonWidthPx = 72;
constexpr double kRowHeightRatio = 0.925;
constexpr int kButtonFontPx = 12;
constexpr int kIconWidthPx = 33;
constexpr int kIconHeightPx = 26;
constexpr int kNarrowBarPx = 850;
constexpr double kNarrowRowLeft = 0.2527;
constexpr double kWideRowLeft = 0.4027;
constexpr double kGripX = 0.993;
constexpr double kGripY = 0.79;
constexpr int kLastSliderButtonBit = 16;
const QString kSliderColour = QStringLiteral("#4a4848");

// Asks the theme whether the panel behind a button is offered. An id outside the enum, such as bit
// 4, counts as not shown.
bool buttonShown(int id)
{
    switch (id) {
    case CSliderWidget::eConsoleButton:
        return CTheme::showConsoleWindow();
    case CSliderWidget::eLoggingButton:
        return CTheme::showLoggingControlWindow();
    case CSliderWidget::eEventsButton:
        return CTheme::showEventHistoryWindow();
    case CSliderWidget::eFirmwareUpdateButton:
        return CTheme::showFirmwareUpdateWindow();
    default:
        return false;
    }
}
} // namespace

CSliderWidget::CSliderWidget(int buttonMask, QWidget* parent)
    : QWidget(parent)
    , m_buttonMask(buttonMask)
    , m_scale(screenScale())
{
    setStyleSheet(QStringLiteral("border:0px;background-color:") + kSliderColour + QStringLiteral(";"));
    setMinimumHeight(int(kSliderHeightPx * m_scale));
    const auto entry = [](const char* white, const char* black, const char* text) {
        QMap<QString, QString> map{{QStringLiteral("white"), QLatin1String(white)}, {QStringLiteral("black"), QLatin1String(black)}};
        // Without a text the key stays absent, and looking it up later yields an empty string.
        if (text)
            map.insert(QStringLiteral("displayText"), QLatin1String(text));
        return map;
    };
    m_buttons = {{0, entry("", "", nullptr)},
                 {eConsoleButton, entry(":/new/prefix1/images/Console_white.png", ":/new/prefix1/images/Console_black.png", "Console")},
                 {eLoggingButton, entry(":/new/prefix1/images/LCW_white.png", ":/new/prefix1/images/LCW_black.png", "Logging")},
                 {eEventsButton, entry(":/new/prefix1/images/EventHostory_white.png", ":/new/prefix1/images/EventHostory_black.png", "Events")},
                 {eFirmwareUpdateButton, entry(":/new/prefix1/images/Updatewhite.png", ":/new/prefix1/images/Updateblack.png", "Firmware Update")}};

    // Doubling walks the bits 1, 2, 4, 8 and 16. Mask 27 (1 + 2 + 8 + 16) therefore gives four
    // buttons, and the bit doubles as the group id that a click reports.
    for (int id = 1; id <= kLastSliderButtonBit; id *= 2) {
        if (m_buttonMask & id)
            m_group.addButton(new CCustomToolButton(this), id);
    }

    m_row = new QWidget(this);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    const int rowHeight = int(minimumHeight() * kRowHeightRatio);
    m_row->resize(int(kRowWidthPx * m_scale), rowHeight);
    m_row->setMinimumHeight(rowHeight);

    QFont font(QApplication::font().family());
    // A pixel size must be at least 1, which a very small scale would otherwise miss.
    font.setPixelSize(qMax(1, int(kButtonFontPx * m_scale)));
    for (QAbstractButton* abstract : m_group.buttons()) {
        const int id = m_group.id(abstract);
        // The cast holds because the loop above puts nothing but CCustomToolButton objects into
        // the group.
        auto* button = static_cast<CCustomToolButton*>(abstract);
        // A button the theme rules out is hidden and left out of the layout, but it stays in the
        // group, so button(id) still finds it.
        if (!buttonShown(id)) {
            button->hide();
            continue;
        }
        button->setFont(font);
        button->setIcon(QIcon(m_buttons.value(id).value(QStringLiteral("white"))));
        button->setIconSize(QSize(int(kIconWidthPx * m_scale), int(kIconHeightPx * m_scale)));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setText(m_buttons.value(id).value(QStringLiteral("displayText")));
        button->setStyleSheet(QStringLiteral("background-color:") + kSliderColour + QStringLiteral(";color:")
                              + QStringLiteral("#ffffff") + QStringLiteral(";"));
        m_rowLayout->addWidget(button);
    }
    connect(&m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CSliderWidget::buttonClicked);
    m_sizeGrip = new QSizeGrip(this);
}

// Sets the font size in the style sheet, where it overrides the font given by setFont.
// QString::number writes a decimal point in any locale, as style sheets need: scale 1.3 gives
// 15.6px.
QString CSliderWidget::buttonStyle(const QString& background, const QString& text) const
{
    return QStringLiteral("background-color:") + background + QStringLiteral(";color:") + text + QStringLiteral(";")
           + QStringLiteral("  font-size: ") + QString::number(kButtonFontPx * m_scale, 'g', 6)
           + QStringLiteral("px;  ;");
}

// Restyles the whole group in one pass, so at most one button is marked and no earlier one needs
// clearing first. With selected false every button goes back to white on dark, whatever the id.
void CSliderWidget::setButtonSelected(int id, bool selected)
{
    for (QAbstractButton* button : m_group.buttons()) {
        const int buttonId = m_group.id(button);
        const bool marked = selected && buttonId == id;
        button->setIcon(QIcon(m_buttons.value(buttonId).value(marked ? QStringLiteral("black") : QStringLiteral("white"))));
        button->setStyleSheet(marked ? buttonStyle(QStringLiteral("#cccccc"), QStringLiteral("#000000"))
                                     : buttonStyle(kSliderColour, QStringLiteral("#ffffff")));
        button->setProperty("selected", marked);
    }
}

// Does nothing for an id that is not in the group, so a repeated call is harmless. The button is
// deleted at once, which invalidates pointers obtained from button(). The row keeps its width
// until resizeButtonRow is called.
void CSliderWidget::removeButton(int id)
{
    QAbstractButton* button = m_group.button(id);
    if (!button)
        return;
    m_group.removeButton(button);
    m_rowLayout->removeWidget(button);
    delete button;
}

void CSliderWidget::setSizeGripVisible(bool visible)
{
    m_sizeGrip->setVisible(visible);
    if (m_gripCompanion)
        m_gripCompanion->setVisible(visible);
}

void CSliderWidget::resizeButtonRow()
{
    // At scale 1 four buttons give 4 * 72 = 288 pixels, the same as kRowWidthPx, and three give
    // 216. The row's minimum height from the constructor still applies.
    m_row->resize(int(m_group.buttons().size() * kButtonWidthPx * m_scale), int(height() * kRowHeightRatio));
}

void CSliderWidget::enterEvent(QEvent* event)
{
    event->accept();
    setCursor(Qt::ArrowCursor);
}

void CSliderWidget::paintEvent(QPaintEvent*)
{
    // A direct QWidget subclass does not paint its style sheet background by itself; drawing
    // PE_Widget does that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CSliderWidget::resizeEvent(QResizeEvent* event)
{
    // At scale 1 a bar 800 wide is narrow and puts the row at x = 202, while one 1000 wide puts it
    // at 402.
    const double left = kNarrowBarPx * m_scale > width() ? kNarrowRowLeft : kWideRowLeft;
    m_row->move(int(width() * left), m_row->y());
    // The grip is in no layout, so it has to be moved on each resize.
    m_sizeGrip->move(int(width() * kGripX), int(height() * kGripY));
    QWidget::resizeEvent(event);
}

// Starts at the box height and shrinks until the measured text fits. With split, the caller's text
// is changed in place. The minimum wins over fitting, so the text may overflow the box at the size
// returned.
int fitFontPixelSize(QFont font, double width, double height, QString& text, int minimum, const QString& separator,
                     bool split)
{
    // A size below one pixel is no font size at all.
    const int floor = qMax(1, minimum);
    int n = int(height);
    // Each continue below leaves n smaller than before, so the search ends.
    while (n > 0) {
        if (split) {
            // This runs on every pass, but the first one has already replaced the separators. "A B
            // C" split at a space in a height of 60 gives n = 20, and later passes find one part
            // and divide by 1.
            const QStringList parts = text.split(separator);
            text = parts.join(QStringLiteral("\r\n"));
            if (!parts.isEmpty())
                n = n / parts.size();
            if (n <= 0)
                break;
        }
        font.setPixelSize(n);
        const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        // Takes the overflow off the size: 47 measured against 40 turns n = 40 into 33. Height is
        // no longer checked once n has reached the minimum.
        if (r.height() > height && n > minimum) {
            const int next = int(n - (r.height() - height));
            n = next < n ? next : n - 1;
            continue;
        }
        if (r.width() > width) {
            if (n <= minimum)
                return floor;
            // Scales in proportion to the width: n = 30 measuring 150 against 100 becomes 20. The
            // next line forces a step of at least one where rounding would leave n unchanged.
            const int next = r.width() == 0 ? n - 1 : int(n * (width / r.width()));
            n = next < n ? next : n - 1;
            continue;
        }
        return n > minimum ? qMax(n, 1) : floor;
    }
    return floor;
}
