#pragma once

#include <QColor>

#include <limits>

// The three colours of the heading status.
namespace HedraStatusColour {
// No heading set-up recognised, or not decidable yet.
inline QColor notConfigured() { return QColor(241, 195, 50); }
// Heading configured but no computed heading (or no corrections arriving).
inline QColor error() { return QColor(228, 28, 69); }
} // namespace HedraStatusColour

// Heading, pitch and baseline before the first HEADING2: no number, so that
// the views read "NA", never a heading of 0 the receiver did not give.
constexpr float kHeadingNotReported = std::numeric_limits<float>::quiet_NaN();

// What the three size views of the heading status tile show.
struct CHedraStatusTileData
{
    float heading = kHeadingNotReported;        // degrees
    float pitch = kHeadingNotReported;          // degrees
    float baselineLength = kHeadingNotReported; // metres
    bool configured = false;
    bool baselineAvailable = false;
    QColor statusColor = HedraStatusColour::notConfigured();
    bool headingSupported = false;
    qint32 dualAntennaSwitch = -1;
    bool dualCardSystem = false;
};

// What the full view of the heading status tile shows.
struct CHedraStatusFullViewData
{
    float heading = kHeadingNotReported;
    float pitch = kHeadingNotReported;
    float baselineLength = kHeadingNotReported;
    bool baselineAvailable = false;
    QColor statusColor = HedraStatusColour::notConfigured();
    qint32 solutionStatus = -1;
    qint32 positionType = -1;
    quint8 satellitesInSolution = 0;
    bool gpsL1 = false, gpsL2 = false, gpsL5 = false;
    bool glonassL1 = false, glonassL2 = false, glonassL3 = false;
    bool galileoE1 = false, galileoE5a = false, galileoE5b = false, galileoAltBoc = false;
    bool galileoE6B = false, galileoE6C = false;
    bool qzssL1 = false, qzssL2 = false, qzssL5 = false;
    bool beidouB1 = false, beidouB2 = false, beidouB3 = false;
    bool navicL5 = false;
};

// The heading status record: its two parts share heading, pitch, baseline,
// baseline flag and status colour, always written to both together.
class CHedraStatusInfo
{
public:
    CHedraStatusTileData tileData() const { return m_tile; }
    CHedraStatusFullViewData fullViewData() const { return m_full; }

    void setHeading(float heading, float pitch, float baselineLength);
    void setBaselineAvailable(bool available);
    void setStatusColor(const QColor& colour);
    void setStatusShown(bool configured) { m_tile.configured = configured; }
    void setHeadingSupported(bool supported) { m_tile.headingSupported = supported; }
    void setDualCardSystem(bool dualCard) { m_tile.dualCardSystem = dualCard; }
    void setDualAntennaSwitch(qint32 value) { m_tile.dualAntennaSwitch = value; }

    // The full view's own fields.
    CHedraStatusFullViewData& fullView() { return m_full; }

private:
    CHedraStatusTileData m_tile;
    CHedraStatusFullViewData m_full;
};
