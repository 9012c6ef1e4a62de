/*
 * Resizes the scrolled widget when the area grows, before the base class handles the event.
 */
#include "CCustomScrollArea.h"

#include <QResizeEvent>

CCustomScrollArea::CCustomScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CCustomScrollArea::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    // One grown side is enough: going from 300x200 to 320x150 sets 320x150.
    if ((size.width() > m_lastWidth || size.height() > m_lastHeight) && widget())
        widget()->resize(size);
    m_lastWidth = size.width();
    m_lastHeight = size.height();
    QScrollArea::resizeEvent(event);
}
