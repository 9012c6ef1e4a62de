#pragma once

#include <QString>

// What the channel tracking tile shows for each satellite system (0 GPS to
// 7 L-band): its full-view title, its icon and its tile name (untranslated).
struct TrackingSystemTexts
{
    int system;
    const char* title;
    const char* iconPath;
    const char* tileName;
};

// The row of `system`; null for a system outside the table.
const TrackingSystemTexts* trackingSystemTexts(int system);
// The icon resource of the system; empty for a system outside the table.
QString trackingSystemIconPath(int system);
// The icons are drawn by us; registers them (static libraries drop unreferenced resources).
void initTrackingResources();
