/*
 * Draws a filled circle from the widget's top left corner, in a colour and size whose setters
 * repaint synchronously instead of scheduling an update.
 */
#include "InterferencePlotPointer.h"

#include <QPainter>

InterferencePlotPointer::InterferencePlotPointer(QWidget* parent)
    : QWidget(parent)
{
}

void InterferencePlotPointer::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
}

void InterferencePlotPointer::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    repaint();
}

void InterferencePlotPointer::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    // The fraction is cut off: a radius of 3.7 gives 7.4 and so a diameter of 7.
    const int diameter = int(2.0 * m_radius);
    painter.drawEllipse(0, 0, diameter, diameter);
}
