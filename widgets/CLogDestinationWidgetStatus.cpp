/*
 * Builds a transparent, word-sized label inside a vertical layout and lets callers replace or
 * clear its text; the screen scale is read once, at construction, so sizes do not follow a later
 * change.
 */
#include "CLogDestinationWidgetStatus.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
// Sizes before scaling; the products are cut to whole pixels. At a scale of 1.5 the label is 375
// to 525 wide with 18-pixel text.
constexpr int kStatusMinimumWidthPx = 250;
constexpr int kStatusMaximumWidthPx = 350;
constexpr int kStatusTextPixelSize = 12;
const QColor kStatusColour(QStringLiteral("#00938f"));
} // namespace

CLogDestinationWidgetStatus::CLogDestinationWidgetStatus(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    m_layout = new QVBoxLayout(this);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setMinimumWidth(int(kStatusMinimumWidthPx * m_scale));
    m_statusLabel->setMaximumWidth(int(kStatusMaximumWidthPx * m_scale));
    QFont font(defaultFontFamily());
    font.setPixelSize(int(kStatusTextPixelSize * m_scale));
    m_statusLabel->setFont(font);
    m_statusLabel->setStyleSheet(QStringLiteral("color: ") + kStatusColour.name()
                                 + QStringLiteral(";background-color:transparent;"));
    m_layout->addWidget(m_statusLabel);
    setContentsMargins(3, 0, 0, 0);
}

void CLogDestinationWidgetStatus::setStatusText(const QString& text)
{
    if (text.isEmpty())
        m_statusLabel->clear();
    else
        m_statusLabel->setText(text);
}
