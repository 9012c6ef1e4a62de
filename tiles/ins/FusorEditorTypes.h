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
Q_DECLARE_METATYPE(CSetIMUToAntOffset2Data)
Q_DECLARE_METATYPE(CSetInsOffsetData)
Q_DECLARE_METATYPE(CSetInsRotationLogData)
Q_DECLARE_METATYPE(CVehicleBodyRotationLogData)
Q_DECLARE_METATYPE(CSetInsTranslationLogData)

// A value rounded to two decimals through its fixed-point text, as the
// rotation editors show it.
double fusorRoundedToTwoDecimals(double value);

// Registers the editors' value records (and the wizard's enumerations) with
// Qt under their names; harmless to call again.
void registerFusorEditorTypes();
