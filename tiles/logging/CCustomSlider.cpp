/*
 * Turns pointer positions on a slider into values and applies them on press and release, each time
 * before the matching signal goes out.
 */
#include "CCustomSlider.h"

#include <QMouseEvent>

namespace {
constexpr int kRoundingHalfStep = 50;
}

CCustomSlider::CCustomSlider(QWidget* parent) : QSlider(parent)
{
}

CCustomSlider::CCustomSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
}

int CCustomSlider::valueAt(const QPoint& position) const
{
    const int span = maximum() - minimum();
    if (orientation() == Qt::Horizontal) {
        const int w = qMax(1, width());
        return minimum() + (span * position.x() + kRoundingHalfStep) / w;
    }
    // Vertically the bottom edge is the minimum: with a range of 0 to 100 and a height of 200, y =
    // 50 gives 100 * 150 / 200 = 75.
    const int h = qMax(1, height());
    return minimum() + span * (h - position.y()) / h;
}

void CCustomSlider::mousePressEvent(QMouseEvent* event)
{
    setValue(valueAt(event->pos()));
    emit onMousePressed();
    event->accept();
    QSlider::mousePressEvent(event);
}

void CCustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    setValue(valueAt(event->pos()));
    emit onMouseReleased();
    event->accept();
    QSlider::mouseReleaseEvent(event);
}
