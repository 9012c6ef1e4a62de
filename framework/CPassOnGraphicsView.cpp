#include "CPassOnGraphicsView.h"

#include <QMouseEvent>

namespace {

// Hands `event` on unaccepted through `handler` (the view's own handling);
// it comes back accepted only where an item of the scene took it.
template <typename Handler>
bool takenByScene(QMouseEvent* event, Handler&& handler)
{
    event->ignore();
    handler();
    return event->isAccepted();
}

} // namespace

CPassOnGraphicsView::CPassOnGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
}

void CPassOnGraphicsView::mousePressEvent(QMouseEvent* event)
{
    m_lastMouseEventAccepted = takenByScene(event, [this, event] { QGraphicsView::mousePressEvent(event); });
}

void CPassOnGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMouseEventAccepted = takenByScene(event, [this, event] { QGraphicsView::mouseMoveEvent(event); });
}

void CPassOnGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    m_lastMouseEventAccepted = takenByScene(event, [this, event] { QGraphicsView::mouseReleaseEvent(event); });
}

void CPassOnGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_lastMouseEventAccepted = takenByScene(event, [this, event] { QGraphicsView::mouseDoubleClickEvent(event); });
}
