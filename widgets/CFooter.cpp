#include "CFooter.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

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
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel, 1);
    layout->setContentsMargins(5, 1, 1, 1);
    setAutoFillBackground(true);
    layoutForTileSize();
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
    const QFontMetrics metrics(m_textLabel->font());
    m_textLabel->setText(metrics.elidedText(text, Qt::ElideRight, m_textLabel->width()));
}

void CFooter::setTileSize(int tileSize)
{
    if (tileSize == m_tileSize)
        return;
    m_tileSize = tileSize;
    layoutForTileSize();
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
    if (known && textPixels > 0)
        font.setPixelSize(textPixels);
    m_textLabel->setFont(font);
    m_textLabel->setMaximumHeight(height);
    setGeometry(0, width - height, width, height);
}
