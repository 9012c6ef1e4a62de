#pragma once

#include <QMap>
#include <QString>

class CPositionGraphicsScene;

// Builds every size scene of the position tile at once and keeps them for the
// tile's lifetime: 0 one cell, 1 small, 2 medium, 3 large, 5 full view (no
// scene for 4). GUI thread only.
class CPositionGraphicsSceneFactory
{
public:
    CPositionGraphicsSceneFactory();
    ~CPositionGraphicsSceneFactory();
    CPositionGraphicsSceneFactory(const CPositionGraphicsSceneFactory&) = delete;
    CPositionGraphicsSceneFactory& operator=(const CPositionGraphicsSceneFactory&) = delete;

    // The scene of the size, or null; the context plays no part. Owned here.
    CPositionGraphicsScene* sceneFor(int tileSize, const QString& context = QString()) const;

private:
    QMap<int, CPositionGraphicsScene*> m_scenes;
};
