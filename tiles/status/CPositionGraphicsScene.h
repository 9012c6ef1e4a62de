#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "CGPSDataHelper.h"

class QGraphicsScene;

// The position rows: (label, value) texts in the agent's fixed order.
using PositionRows = QList<QPair<QString, QString>>;

// The one solution status that counts as good.
inline QString computedSolutionStatus() { return QStringLiteral("Computed"); }
// The red of a position tile whose solution is not computed.
QColor badSolutionColor();
// CTheme::tileBackground for exactly "Computed", otherwise the red above.
QColor solutionStatusColor(const QString& solutionStatus);

// Registers the position tile's compiled-in images (tile and system icons).
// Static libraries drop resource objects nothing references, so every class
// that shows one of them calls this first; repeated calls do nothing.
void initPositionTileResources();

// One size of the position tile: a graphics scene laid out for that size and
// the code that writes the position rows into it. The tile's scene factory
// owns every scene. GUI thread only.
class CPositionGraphicsScene : public QObject
{
public:
    using QObject::QObject;
    ~CPositionGraphicsScene() override = default;

    // The scene the tile's view shows for this size; owned by this object.
    virtual QGraphicsScene* graphicsScene() = 0;
    // A copy of the agent's rows, after every BESTPOS and every size change.
    virtual void updatePositionData(const PositionRows& rows) = 0;
    // The connection's satellite systems; only the full and extra-large views use them.
    virtual void setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems);
    // The tile's view is this large now; a scene that fills the view follows.
    virtual void fitTo(const QSize& pixels);
};
