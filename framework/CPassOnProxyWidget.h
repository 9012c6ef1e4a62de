#pragma once

#include <QGraphicsProxyWidget>

class QGraphicsSceneMouseEvent;

// Carries a plot widget into a tile's size scene. A mouse event the carried
// widget did not take is left unaccepted, so it goes on to the tile
// underneath (which drags and opens on it).
class CPassOnProxyWidget : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit CPassOnProxyWidget(QGraphicsItem* parent = nullptr);

protected:
    // Whether the carried widget took the mouse event it was just handed.
    virtual bool widgetTookMouseEvent() const = 0;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void passOnUnlessTaken(QGraphicsSceneMouseEvent* event);
};
