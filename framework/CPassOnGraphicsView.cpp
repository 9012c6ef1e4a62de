#include "CPassOnGraphicsView.h"

#include <QMouseEvent>

CPassOnGraphicsView::CPassOnGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
}

// Handed on unaccepted, the event comes back accepted only where an item of
// the scene took it.
void CPassOnGraphicsView::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mousePressEvent(event);
    m_lastMouseEventAccepted = event->isAccepted();
}

void CPassOnGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseMoveEvent(event);
    m_lastMouseEventAccepted = event->isAccepted();
}

void CPassOnGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseReleaseEvent(event);
    m_lastMouseEventAccepted = event->isAccepted();
}

void CPassOnGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseDoubleClickEvent(event);
    m_lastMouseEventAccepted = event->isAccepted();
}
