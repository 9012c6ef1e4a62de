#pragma once

#include <QColor>
#include <QString>
#include <QtPlugin>

#include <limits>

// One INS snapshot of the INS dial tile, built by its agent from every INSPVAX
// and the logs and echoes around it; copied by value to the tile and its scenes.
// A number no log has reported yet is no number (NaN), so that every view
// reads "N/A" for it, never a zero position, speed or attitude passed off as
// the receiver's (the INSPVAX values until the first INSPVAX, which may never
// come; the output offset until the first SETINSOFFSET).
struct CINSDialData
{
    static constexpr double kNotReported = std::numeric_limits<double>::quiet_NaN();
    static constexpr float kNotReportedF = std::numeric_limits<float>::quiet_NaN();

    QString statusText;
    // No INSPVAX yet: the decoder's own "unknown" status.
    qint32 insStatus = -1;
    QString positionTypeText;
    double latitude = kNotReported;  // degrees
    double longitude = kNotReported; // degrees
    double height = kNotReported;    // metres
    double northVelocity = kNotReported; // m/s
    double eastVelocity = kNotReported;  // m/s
    double upVelocity = kNotReported;    // m/s
    double speed = kNotReported;         // m/s, root sum square of the three velocities
    double roll = kNotReported;    // degrees
    double pitch = kNotReported;   // degrees
    double azimuth = kNotReported; // degrees
    float latitudeStdDev = kNotReportedF;  // metres
    float longitudeStdDev = kNotReportedF; // metres
    float heightStdDev = kNotReportedF;    // metres
    float northVelocityStdDev = kNotReportedF; // m/s
    float eastVelocityStdDev = kNotReportedF;  // m/s
    float upVelocityStdDev = kNotReportedF;    // m/s
    float velocityStdDev = kNotReportedF;      // m/s, root sum square of the three
    float rollStdDev = kNotReportedF;    // degrees
    float pitchStdDev = kNotReportedF;   // degrees
    float azimuthStdDev = kNotReportedF; // degrees
    double xOffset = kNotReported; // metres, INS output offset
    double yOffset = kNotReported;
    double zOffset = kNotReported;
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
