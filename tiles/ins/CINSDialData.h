#pragma once

#include <QColor>
#include <QString>
#include <QtPlugin>

// One INS snapshot of the INS dial tile, built by its agent from every INSPVAX
// and the logs and echoes around it; copied by value to the tile and its scenes.
struct CINSDialData
{
    QString statusText;
    // No INSPVAX yet: the decoder's own "unknown" status.
    qint32 insStatus = -1;
    QString positionTypeText;
    double latitude = 0.0;  // degrees
    double longitude = 0.0; // degrees
    double height = 0.0;    // metres
    double northVelocity = 0.0; // m/s
    double eastVelocity = 0.0;  // m/s
    double upVelocity = 0.0;    // m/s
    double speed = 0.0;         // m/s, root sum square of the three velocities
    double roll = 0.0;    // degrees
    double pitch = 0.0;   // degrees
    double azimuth = 0.0; // degrees
    float latitudeStdDev = 0.0f;  // metres
    float longitudeStdDev = 0.0f; // metres
    float heightStdDev = 0.0f;    // metres
    float northVelocityStdDev = 0.0f; // m/s
    float eastVelocityStdDev = 0.0f;  // m/s
    float upVelocityStdDev = 0.0f;    // m/s
    float velocityStdDev = 0.0f;      // m/s, root sum square of the three
    float rollStdDev = 0.0f;    // degrees
    float pitchStdDev = 0.0f;   // degrees
    float azimuthStdDev = 0.0f; // degrees
    double xOffset = 0.0; // metres, INS output offset
    double yOffset = 0.0;
    double zOffset = 0.0;
    // Dual-antenna heading in degrees; kNoHeading until the first HEADING.
    float heading = -1.0f;
    QString imuTypeText;
    QString imuPortText;
    QString wheelSensorText;
    QString timeText;

    static constexpr float kNoHeading = -1.0f;
};

// The colour of an INS status: red while inactive, the tile background for
// the usable states, orange for every other (aligning, waiting, unknown).
QColor insStatusColor(int insStatus);

// What the INS dial tile asks of the scene of each size.
#define IAbstractINSScene_iid "com.Orvane.Tarvik.IAbstractINSScene/1.0"

class IAbstractINSScene
{
public:
    virtual ~IAbstractINSScene() = default;
    // Whether the receiver has dual-antenna hardware (stored; drawn the same).
    virtual void setDualAntennaSupport(bool supported) = 0;
    virtual void updateData(const CINSDialData& data) = 0;
    virtual void showNotConfigured() = 0;
};

Q_DECLARE_INTERFACE(IAbstractINSScene, IAbstractINSScene_iid)
