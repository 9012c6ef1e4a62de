/*
 * Lets QSizeGrip resize only while the cursor passes the main window's bounds check; otherwise, or
 * without a main window, the move is ignored.
 */
#include "CCustomSizeGrip.h"

#include <QMouseEvent>

#include "SharedWidgets.h"

namespace {
constexpr int kEdgeMarginPx = 2;
}

CCustomSizeGrip::CCustomSizeGrip(QWidget* window)
    : QSizeGrip(window)
    , m_window(window)
{
}

bool CCustomSizeGrip::allowsMoveTo(const QPoint& cursor, const QRect& mainGeometry)
{
    // Both ends count as inside: left 0 and width 100 allow x from 0 to 98.
    return cursor.x() >= mainGeometry.left() && cursor.x() <= mainGeometry.left() + mainGeometry.width() - kEdgeMarginPx
        && cursor.y() >= mainGeometry.top() && cursor.y() <= mainGeometry.top() + mainGeometry.height() - kEdgeMarginPx;
}

void CCustomSizeGrip::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* mainWindow = applicationMainWindow();
    if (mainWindow && allowsMoveTo(mainWindow->mapFromGlobal(event->globalPos()), mainWindow->geometry())) {
        QSizeGrip::mouseMoveEvent(event);
        return;
    }
    event->ignore();
}
