#pragma once

#include <QMetaType>

#include "CInsCommands.h"

// CONNECTIMU values as the IMU connection editor reports them.
struct CConnectIMUData
{
    int port = -1; // an IMU_PORT value; -1 when no port is chosen
    int type = 0;  // an IMU_TYPE value; 0 is "Other"
};

Q_DECLARE_METATYPE(CConnectIMUData)
Q_DECLARE_METATYPE(CSetInitAzimuthLogData)
Q_DECLARE_METATYPE(CSetIMUToAntOffsetData)

// Registers the editors' value records (and the wizard's enumerations) with
// Qt under their names; harmless to call again.
void registerFusorEditorTypes();
