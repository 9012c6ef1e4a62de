#pragma once

#include <QMouseEvent>
#include <QTableView>

// A table view whose pointer events are marked ignored before the base view
// handles them, so that one the view leaves untaken goes on to the page
// (the page pages its tables by dragging).
class CPassThroughTableView : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->ignore();
        QTableView::mouseMoveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->ignore();
        QTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->ignore();
        QTableView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->ignore();
        QTableView::mouseDoubleClickEvent(event);
    }
};
