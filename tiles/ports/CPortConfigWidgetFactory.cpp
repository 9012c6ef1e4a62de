#include "CPortConfigWidgetFactory.h"

#include "CPortConfigFullViewWidget.h"
#include "CPortConfigLargeTileWidget.h"
#include "CPortConfigMediumTileWidget.h"
#include "GridTypes.h"

CPortConfigWidgetFactory::CPortConfigWidgetFactory(QObject* parent)
    : QObject(parent)
{
    m_views.insert(eMediumTile, new CPortConfigLargeTileWidget(nullptr));
    m_views.insert(eSmallTile, new CPortConfigMediumTileWidget(nullptr));
    m_views.insert(eFullViewTile, new CPortConfigFullViewWidget(nullptr));
}

CPortConfigWidgetFactory::~CPortConfigWidgetFactory()
{
    qDeleteAll(m_views);
    m_views.clear();
}
