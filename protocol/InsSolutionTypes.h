#pragma once

#include <QString>

// The GNSS solution type whose limits an INS solution type (by its text, as
// CGPSDataHelper::positionTypeText gives it) is held to; any other type is
// returned as it is. One table for every rating of INS solutions.
QString gnssCounterpartOfPositionType(const QString& positionType);
