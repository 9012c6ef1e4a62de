#pragma once

#include <QGraphicsView>
#include <QMap>
#include <QObject>

class QGraphicsScene;

// One scene per tile size of the position-mode tile: 0 the badge, 1 and 2
// the canvases of the large/medium view, 5 the full view. The scenes live as
// long as the factory.
class CPositionModeGraphicsSceneFactory : public QObject
{
    Q_OBJECT

public:
    explicit CPositionModeGraphicsSceneFactory(QObject* parent = nullptr);
    ~CPositionModeGraphicsSceneFactory() override;

    // The scene of `tileSize`; null for a size without one (3, 4, 6).
    QGraphicsScene* sceneForSize(int tileSize) const { return m_scenes.value(tileSize, nullptr); }

private:
    QMap<int, QGraphicsScene*> m_scenes;
};

// The position-mode tile's graphics view. Mouse events the scene does not
// take go on to the tile; the first press after the pointer entered also
// sends a release, so that a drag that started outside ends.
class CPositionModeGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CPositionModeGraphicsView(QWidget* parent = nullptr);
    ~CPositionModeGraphicsView() override;

    CPositionModeGraphicsSceneFactory* sceneFactory() const { return m_sceneFactory; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CPositionModeGraphicsSceneFactory* m_sceneFactory = nullptr;
    bool m_mouseInside = false;
};
