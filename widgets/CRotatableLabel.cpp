/*
 * Paints the label's text along a baseline that starts at the bottom-right corner of the size hint
 * and turns by the stored angle, replacing QLabel's own painting.
 */
#include "CRotatableLabel.h"

#include <QPainter>

CRotatableLabel::CRotatableLabel(QWidget* parent)
    : QLabel(parent)
{
}

void CRotatableLabel::setAngle(double degrees)
{
    if (degrees != m_angle)
        m_angle = degrees;
}

QSize CRotatableLabel::sizeHint() const
{
    return minimumSizeHint().transposed();
}

void CRotatableLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize hint = sizeHint();
    painter.translate(hint.width(), hint.height());
    painter.rotate(m_angle);
    painter.drawText(QPoint(0, 0), text());
}
