/*
 * Builds the tile's three views up front and keeps them by size until the factory itself is
 * destroyed.
 */
#include "CPortConfigWidgetFactory.h"

#include "CPortConfigFullViewWidget.h"
#include "CPortConfigLargeTileWidget.h"
#include "CPortConfigMediumTileWidget.h"
#include "GridTypes.h"

CPortConfigWidgetFactory::CPortConfigWidgetFactory(QObject* savingTile, QObject* parent)
    : QObject(parent)
{
    m_views.insert(eMediumTile, new CPortConfigLargeTileWidget(nullptr));
    m_views.insert(eSmallTile, new CPortConfigMediumTileWidget(nullptr));
    m_views.insert(eFullViewTile, new CPortConfigFullViewWidget(savingTile));
}

CPortConfigWidgetFactory::~CPortConfigWidgetFactory()
{
    // Deleting a view takes it off any parent widget it was given meanwhile, so such a parent must
    // still be alive.
    qDeleteAll(m_views);
    m_views.clear();
}
