/*
 * Finds the fixed texts and icon of a satellite system by its number. The table is constant, so
 * the pointer a caller gets stays valid for the whole run and is not the caller's to free.
 */
#include "TrackingSystems.h"

#include <QtGlobal>

namespace {
const TrackingSystemTexts kSystems[] = {
    {0, "GPS Channel Tracking Status", ":/new/prefix1/images/GPSDGray.png", "GPS Tracking Status Tile"},
    {1, "GLONASS Channel Tracking Status", ":/new/prefix1/images/GLONASSDGray.png",
     "GLONASS Tracking Status Tile"},
    {2, "SBAS Channel Tracking Status", ":/new/prefix1/images/SBASDGray.png", "SBAS Tracking Status Tile"},
    {3, "Galileo Channel Tracking Status", ":/new/prefix1/images/GALILEODGray.png",
     "Galileo Tracking Status Tile"},
    {4, "BeiDou Channel Tracking Status", ":/new/prefix1/images/BEIDOUDGray.png", "BeiDou Tracking Status Tile"},
    {5, "QZSS Channel Tracking Status", ":/new/prefix1/images/QZSSDGray.png", "QZSS Tracking Status Tile"},
    {6, "NAVIC Channel Tracking Status", ":/new/prefix1/images/naviciconwhite.png", "NAVIC Tracking Status Tile"},
    // Two blanks before "Channel", as the title has always read.
    {7, "L-BAND  Channel Tracking Status", ":/new/prefix1/images/OthersGray.png", "L-BAND Tracking Status Tile"},
};
} // namespace

const TrackingSystemTexts* trackingSystemTexts(int system)
{
    // The number is compared with each row's own field, not used as an index, so 8 or -1 matches
    // nothing and gives null.
    for (const TrackingSystemTexts& row : kSystems)
        if (row.system == system)
            return &row;
    return nullptr;
}

QString trackingSystemIconPath(int system)
{
    const TrackingSystemTexts* row = trackingSystemTexts(system);
    return row ? QString::fromLatin1(row->iconPath) : QString();
}

void initTrackingResources()
{
    // The macro declares a function of its own, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(trackingtiles);
}
