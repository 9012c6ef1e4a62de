/*
 * Lets the base class hand each mouse event to the carried widget, then overwrites the accepted
 * flag with the subclass's answer.
 */
#include "CPassOnProxyWidget.h"

#include <QGraphicsSceneMouseEvent>

CPassOnProxyWidget::CPassOnProxyWidget(QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent)
{
}

void CPassOnProxyWidget::passOnUnlessTaken(QGraphicsSceneMouseEvent* event)
{
    // Has to follow the base handler: widgetTookMouseEvent speaks of the event just delivered, so
    // asked earlier it would answer for the one before.
    event->setAccepted(widgetTookMouseEvent());
}

void CPassOnProxyWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    passOnUnlessTaken(event);
}

void CPassOnProxyWidget::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseMoveEvent(event);
    passOnUnlessTaken(event);
}

void CPassOnProxyWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    passOnUnlessTaken(event);
}

void CPassOnProxyWidget::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseDoubleClickEvent(event);
    passOnUnlessTaken(event);
}
