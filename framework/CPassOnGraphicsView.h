#pragma once

#include <QGraphicsView>

class QMouseEvent;

// A plot view carried into a tile's size scene by a CPassOnProxyWidget. Each
// mouse event reaches the view unaccepted, so only an item of its scene that
// wants it accepts it; whether one did is kept for the proxy, which passes
// the event on to the tile underneath when none did. GUI thread only.
class CPassOnGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CPassOnGraphicsView(QWidget* parent = nullptr);

    // Whether the scene accepted the last mouse event the view was handed.
    bool lastMouseEventAccepted() const { return m_lastMouseEventAccepted; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_lastMouseEventAccepted = false;
};
