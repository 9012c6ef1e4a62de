/*
 * Supplies the position tile's status colours and image registration, plus empty defaults for
 * scenes that ignore constellations and resizing.
 */
#include "CPositionGraphicsScene.h"

#include "CTheme.h"

namespace {
const QColor kBadSolutionColor(228, 28, 69);
} // namespace

QColor badSolutionColor()
{
    return kBadSolutionColor;
}

QColor solutionStatusColor(const QString& solutionStatus)
{
    return solutionStatus == computedSolutionStatus() ? CTheme::tileBackground() : kBadSolutionColor;
}

void initPositionTileResources()
{
    // The initialiser runs on the first call alone, even with several threads.
    static const bool registered = [] {
        Q_INIT_RESOURCE(positiontile);
        return true;
    }();
    Q_UNUSED(registered);
}

void CPositionGraphicsScene::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>&)
{
}

void CPositionGraphicsScene::fitTo(const QSize&)
{
}
