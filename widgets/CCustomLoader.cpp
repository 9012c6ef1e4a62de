/*
 * Paints a ring of fading bars and turns it with a QObject timer. The timer id is also the running
 * state, -1 meaning stopped, so starting, stopping and changing the delay must keep it in step.
 * Each tick advances the angle and requests a repaint; each resize recomputes the radii, from
 * which painting takes the length and width of the bars.
 */
#include "CCustomLoader.h"

#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>

#include <algorithm>

namespace {

// Outer radius as a fraction of the drawable side, by widget size.
struct RadiusBand {
    int minSidePx;
    double outerRatio;
};
// Must stay sorted from large to small, as computeRadii() takes the first band that fits; the 0
// entry catches the remaining sizes.
constexpr RadiusBand kRadiusBands[] = {{900, 0.25}, {500, 0.3}, {0, 0.35}};
constexpr double kInnerToOuter = 0.3;
constexpr int kFullTurnDegrees = 360;

} // namespace

CCustomLoader::CCustomLoader(QWidget* parent)
    : QWidget(parent)
{
    computeRadii();
}

int CCustomLoader::barWidth() const
{
    return int(m_barWidthRatio * (m_outerRadius - m_innerRadius));
}

void CCustomLoader::setColor(const QColor& color)
{
    // Requests no repaint: a running spinner shows the new colour at its next tick.
    m_color = color;
}

void CCustomLoader::setBackgroundColor(const QColor& color)
{
    setStyleSheet(QStringLiteral("background-color: rgba(%1,%2,%3,%4);")
                      .arg(color.red())
                      .arg(color.green())
                      .arg(color.blue())
                      .arg(color.alpha()));
}

void CCustomLoader::setBarCount(int count)
{
    m_barCount = count;
}

void CCustomLoader::setBarWidthRatio(double ratio)
{
    // A ratio outside 0 to 1 becomes 1.0, negative ones included.
    m_barWidthRatio = (ratio > 1.0 || ratio < 0.0) ? 1.0 : ratio;
}

void CCustomLoader::setInnerRadiusRatio(double) {}

void CCustomLoader::setOuterRadiusRatio(double) {}

int CCustomLoader::heightForWidth(int width) const
{
    return width;
}

void CCustomLoader::startAnimation()
{
    m_angle = 0;
    // Starting again while running only resets the angle; a second timer would overwrite the id
    // needed to kill the first.
    if (m_timerId == -1)
        m_timerId = startTimer(m_delayMs, Qt::CoarseTimer);
}

void CCustomLoader::stopAnimation()
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    m_timerId = -1;
    update();
}

void CCustomLoader::setAnimationDelay(int delayMs)
{
    const bool running = m_timerId != -1;
    if (running)
        killTimer(m_timerId);
    // A running timer keeps its old interval, so it is replaced; the angle carries on.
    m_delayMs = delayMs;
    m_timerId = running ? startTimer(m_delayMs, Qt::CoarseTimer) : -1;
}

void CCustomLoader::setDisplayedWhenStopped(bool displayed)
{
    m_displayedWhenStopped = displayed;
    update();
}

int CCustomLoader::degreesPerBar() const
{
    // Whole degrees: 12 bars give 30, 7 give 51. The test avoids dividing by a count of zero.
    return m_barCount > 0 ? kFullTurnDegrees / m_barCount : 0;
}

void CCustomLoader::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    m_angle = (m_angle + degreesPerBar()) % kFullTurnDegrees;
    update();
}

void CCustomLoader::paintEvent(QPaintEvent*)
{
    if (!isAnimated() && !m_displayedWhenStopped)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const int length = m_outerRadius - m_innerRadius;
    const int width = barWidth();
    const QPointF centre = QRectF(rect()).center();
    for (int i = 0; i < m_barCount; ++i) {
        QColor colour = m_color;
        // The alpha falls evenly along the tail: of 12 bars, bar 0 gets 1.0 and bar 3 gets 0.75.
        colour.setAlphaF(1.0 - double(i) / m_barCount);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.translate(centre);
        painter.rotate(m_angle - degreesPerBar() * i);
        // The bar is drawn above the rotated origin. With radii 35 and 10 its length is 25, so it
        // spans 47 to 22 pixels from the centre.
        painter.drawRect(QRect(-int(width * 0.5), -int(m_innerRadius + 1.5 * length), width, length));
        painter.restore();
    }
}

void CCustomLoader::resizeEvent(QResizeEvent* event)
{
    computeRadii();
    QWidget::resizeEvent(event);
}

void CCustomLoader::computeRadii()
{
    const int side = std::min(height(), width());
    const int drawable = side - 1;
    for (const RadiusBand& band : kRadiusBands) {
        if (side >= band.minSidePx) {
            // A side of 101 leaves 100 drawable: outer radius 35, inner 10.
            m_outerRadius = int(drawable * band.outerRatio);
            m_innerRadius = int(drawable * band.outerRatio * kInnerToOuter);
            return;
        }
    }
}
