#pragma once

#include <QGraphicsView>
#include <QMouseEvent>

// The position tile's view. Presses, releases and moves over the content are
// left to the tile (and through it to the drag placeholder or the frame).
class CPositionGraphicsView : public QGraphicsView
{
public:
    using QGraphicsView::QGraphicsView;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->ignore(); }
};
