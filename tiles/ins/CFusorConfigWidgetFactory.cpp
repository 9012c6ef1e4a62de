/*
 * Creates a tile's four views up front, one for each size key.
 */
#include "CFusorConfigWidgetFactory.h"

#include "CFusorConfigViews.h"
#include "CFusorConfigWizard.h"
#include "GridTypes.h"

CFusorConfigWidgetFactory::CFusorConfigWidgetFactory(QObject* parent)
    : QObject(parent)
{
    m_views.insert(0, new CDetailedSmallSizeFusorConfigStatusWidget());
    m_views.insert(1, new CDetailedMediumSizeFusorConfigStatusWidget());
    m_views.insert(2, new CDetailedLargeSizeFusorConfigStatusWidget());
    m_views.insert(eFullViewTile, new CFusorConfigWizard());
}

CFusorConfigWidgetFactory::~CFusorConfigWidgetFactory()
{
    // Nobody else may delete a view: the map holds plain pointers and would delete it again here.
    for (QWidget* view : qAsConst(m_views))
        delete view;
    m_views.clear();
}
