#include "CFooter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "ScreenDpi.h"

namespace {

// Footer geometry by tile size, before scaling.
struct FooterSize {
    int tileSize;
    int widthPx;
    int heightPx;
    int iconPx;
};
constexpr FooterSize kFooterSizes[] = {
    {0, 75, 20, 15},  // one cell
    {1, 155, 30, 24}, // small 2 x 2
    {2, 315, 30, 24}, // medium 4 x 4
    {3, 635, 30, 24}, // large 8 x 8
};
constexpr FooterSize kNoFooterSize{-1, 0, 0, 0};
constexpr int kTextPixelSize = 13;
// Below this the text is elided rather than made smaller still.
constexpr int kSmallestTextPixelSize = 10;
constexpr int kLeftMarginPx = 5;
constexpr int kMarginPx = 1;
constexpr int kIconTextSpacingPx = 3;

// The tile frame stacks its corner icons over the right end of the footer:
// icons of 15 % of the tile width, 14 to 20 px, with a margin of 0.35 % of the
// width on either side (1 px on tiles under 100 px). The text stops short of them.
constexpr double kCornerIconFraction = 0.15;
constexpr int kCornerIconMinimumPx = 14;
constexpr int kCornerIconMaximumPx = 20;
constexpr double kCornerIconMarginFraction = 0.0035;
constexpr double kCornerIconGapFraction = 0.01;

int cornerIconColumnPx(int tileWidth)
{
    const int icon = std::clamp(int(tileWidth * kCornerIconFraction), kCornerIconMinimumPx, kCornerIconMaximumPx);
    const int margin = tileWidth * kCornerIconGapFraction > 1 ? int(tileWidth * kCornerIconMarginFraction) : 1;
    return icon + 2 * margin;
}

const FooterSize& footerSizeFor(int tileSize)
{
    for (const FooterSize& size : kFooterSizes) {
        if (size.tileSize == tileSize)
            return size;
    }
    return kNoFooterSize;
}

} // namespace

CFooter::CFooter(QWidget* parent, int tileSize)
    : QWidget(parent)
    , m_tileSize(tileSize)
    , m_scale(screenScale())
{
    auto* layout = new QHBoxLayout(this);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setPixmap(QPixmap());
    m_iconLabel->setScaledContents(true);
    m_textLabel = new QLabel(this);
    // The text is fitted to the label, never the footer widened for the text.
    m_textLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel, 1);
    layout->setContentsMargins(kLeftMarginPx, kMarginPx, kMarginPx, kMarginPx);
    layout->setSpacing(qMax(1, int(kIconTextSpacingPx * m_scale)));
    setAutoFillBackground(true);
    // The text is fitted whenever its label is laid out anew, also where the
    // footer's layout runs only once the tile is shown.
    m_textLabel->installEventFilter(this);
    layoutForTileSize();
}

bool CFooter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textLabel && event->type() == QEvent::Resize)
        fitText();
    return QWidget::eventFilter(watched, event);
}

void CFooter::setBackgroundColor(const QColor& color)
{
    QPalette palette;
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void CFooter::setTextColor(const QColor& color)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, color);
    m_textLabel->setPalette(palette);
}

void CFooter::setIcon(const QPixmap& pixmap)
{
    m_iconLabel->setPixmap(pixmap);
}

void CFooter::setText(const QString& text)
{
    m_text = text;
    fitText();
}

void CFooter::setTileSize(int tileSize)
{
    if (tileSize == m_tileSize)
        return;
    m_tileSize = tileSize;
    layoutForTileSize();
}

void CFooter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout has placed the label by now; the text follows its new width.
    if (QLayout* footerLayout = layout()) {
        const QMargins margins = footerLayout->contentsMargins();
        const int reserve = cornerIconColumnPx(width());
        if (margins.right() != reserve) {
            footerLayout->setContentsMargins(margins.left(), margins.top(), reserve, margins.bottom());
            footerLayout->activate();
        }
    }
    fitText();
}

void CFooter::fitText()
{
    // Whole at the nominal size where it fits, else as large as fits down to the
    // smallest size, and only below that elided.
    const int available = m_textLabel->contentsRect().width();
    QFont font = m_textLabel->font();
    const int nominal = m_textPixelSize > 0 ? m_textPixelSize : font.pixelSize();
    const int smallest = std::min(nominal, std::max(1, int(kSmallestTextPixelSize * m_scale)));
    QString shown = m_text;
    if (nominal > 0) {
        int pixels = nominal;
        font.setPixelSize(pixels);
        while (pixels > smallest && QFontMetrics(font).horizontalAdvance(m_text) > available)
            font.setPixelSize(--pixels);
        m_textLabel->setFont(font);
    }
    shown = QFontMetrics(font).elidedText(m_text, Qt::ElideRight, available);
    m_textLabel->setText(shown);
}

void CFooter::layoutForTileSize()
{
    const FooterSize& size = footerSizeFor(m_tileSize);
    const int width = int(size.widthPx * m_scale);
    const int height = int(size.heightPx * m_scale);
    const int icon = int(std::lround(size.iconPx * m_scale));
    const bool known = size.tileSize >= 0;

    resize(width, height);
    setMaximumHeight(height);
    if (known)
        m_iconLabel->setMaximumSize(icon, icon);
    // Qt ignores a pixel size of 0, so a footer of no known size keeps the default font.
    QFont font;
    const int textPixels = int(kTextPixelSize * m_scale);
    m_textPixelSize = known && textPixels > 0 ? textPixels : 0;
    if (m_textPixelSize > 0)
        font.setPixelSize(m_textPixelSize);
    m_textLabel->setFont(font);
    m_textLabel->setMaximumHeight(height);
    setGeometry(0, width - height, width, height);
    fitText();
}
