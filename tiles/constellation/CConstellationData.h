#pragma once

#include <QMap>
#include <QString>

// The constellation summary the tile shows: used/tracked texts per system and
// in total, and the elevation mask angle of each system.
struct CConstellationData
{
    // The order of the mask angles.
    enum eMaskAngleIndex
    {
        eGpsAngle = 0,
        eGlonassAngle,
        eGalileoAngle,
        eQzssAngle,
        eSbasAngle,
        eBeiDouAngle,
        eNavicAngle,
        eMaskAngleCount
    };

    QMap<int, QString> systemTexts; // system 0..6 -> "used/tracked"
    QString totalText;              // "used/tracked" over all systems
    QString totalUsedText;          // used over all systems
    float maskAngles[eMaskAngleCount] = {0, 0, 0, 0, 0, 0, 0}; // degrees
};
