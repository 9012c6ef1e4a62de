#pragma once

#include <QList>
#include <QtPlugin>

#include "FullViewWizardInfo.h"

class CConfig;

#define IAbstractPositionModeScene_iid "com.Orvane.Tarvik.IAbstractPositionModeScene/1.0"

// One size variant of the position-mode tile's scene. Every scene derives
// from QGraphicsScene first and from this interface second; the tile finds
// it with qobject_cast. GUI thread only.
class IAbstractPositionModeScene
{
public:
    virtual ~IAbstractPositionModeScene() = default;
    // New receiver configuration to show.
    virtual void updatePositionMode(const FullViewWizardInfo& record) = 0;
    // The position modes the receiver model offers (1 RTK, 2 PPP, 3 PSRDiff, 4 SBAS).
    virtual void setVersionData(const QList<CGPSDataHelper::ePositionMode>& modes) = 0;
    // Brings the hosted wizard back to its start (each time the full view opens).
    virtual void resetWizard() = 0;
    // The tile's full view was hidden.
    virtual void notifyHidden() = 0;
    // Gives the hosted wizard its connection.
    virtual void initWizard(CConfig* connection) = 0;
};

Q_DECLARE_INTERFACE(IAbstractPositionModeScene, IAbstractPositionModeScene_iid)
