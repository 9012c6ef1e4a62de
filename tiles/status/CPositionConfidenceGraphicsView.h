#pragma once

#include <QGraphicsView>
#include <QMap>
#include <QObject>

class QGraphicsScene;

// The position confidence tile's scenes, one per size with a view (one cell,
// medium, large, full view), each made on first request and kept. Owns them.
class CGraphicsSceneFactory : public QObject
{
    Q_OBJECT

public:
    explicit CGraphicsSceneFactory(QObject* parent = nullptr);
    ~CGraphicsSceneFactory() override;

    // The scene of `size`, or null for sizes without a view (1, 4, 6).
    QGraphicsScene* create(int size);
    QGraphicsScene* lastScene() const { return m_lastScene; }

private:
    QMap<int, QGraphicsScene*> m_scenes;
    QGraphicsScene* m_lastScene = nullptr;
};

// The tile's view: no scroll bars. A press while hovered first ends any
// press the view still thinks is held, so drags of the tile start cleanly.
class CPositionConfidenceGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CPositionConfidenceGraphicsView(QWidget* parent = nullptr);
    ~CPositionConfidenceGraphicsView() override;

    CGraphicsSceneFactory* sceneFactory() const { return m_factory; }
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CGraphicsSceneFactory* m_factory = nullptr;
    bool m_hovered = false;
};
