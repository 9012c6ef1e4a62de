/*
 * Creates the scenes for five tile sizes up front, gives all but the full view the tile
 * background, and looks them up by size. The factory owns them, so a pointer from sceneFor is
 * valid just as long as the factory lives.
 */
#include "CPositionGraphicsSceneFactory.h"

#include <QGraphicsScene>

#include "CDetailedLargeSizePositionWidget.h"
#include "CDetailedMediumSizePositionWidget.h"
#include "CDetailedSmallSizePositionWidget.h"
#include "CFullViewSizePositionWidget.h"
#include "CTheme.h"
#include "CXtraLargeSizePositionWidget.h"
#include "GridTypes.h"

CPositionGraphicsSceneFactory::CPositionGraphicsSceneFactory()
{
    // Class names and sizes are one step apart: the Medium class serves eSmallTile and the Large
    // class serves eMediumTile.
    m_scenes.insert(eOneCellTile, new CDetailedSmallSizePositionWidget());
    m_scenes.insert(eSmallTile, new CDetailedMediumSizePositionWidget());
    m_scenes.insert(eMediumTile, new CDetailedLargeSizePositionWidget());
    m_scenes.insert(eLargeTile, new CXtraLargeSizePositionWidget());
    m_scenes.insert(eFullViewTile, new CFullViewSizePositionWidget());
    // The full view keeps the default background behind its white panel.
    for (auto it = m_scenes.cbegin(); it != m_scenes.cend(); ++it) {
        if (it.key() != eFullViewTile)
            it.value()->graphicsScene()->setBackgroundBrush(QBrush(CTheme::tileBackground()));
    }
}

CPositionGraphicsSceneFactory::~CPositionGraphicsSceneFactory()
{
    for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it) {
        delete it.value();
        it.value() = nullptr;
    }
}

CPositionGraphicsScene* CPositionGraphicsSceneFactory::sceneFor(int tileSize, const QString&) const
{
    return m_scenes.value(tileSize, nullptr);
}
