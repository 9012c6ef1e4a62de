#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

// Display helpers shared by the channel track views: the C/N0 quality word,
// the lock-time text, the frame colour, the bar geometry for a tile size, the
// decimals of axis labels and rounding a length down to a multiple.
class CChannelTrackingStatusDataHelpers
{
    Q_DECLARE_TR_FUNCTIONS(CChannelTrackingStatusDataHelpers)

public:
    CChannelTrackingStatusDataHelpers() = delete;

    // "(Good)" above 45 dB-Hz, "(Average)" above 35, else "(Poor)".
    static QString carrierToNoiseQuality(float carrierToNoise);
    // hh:mm:ss.ss; hours beyond 99 are written in full.
    static QString lockTimeText(float lockTimeSeconds);
    // White in the full view; otherwise blue when satellites are used, lilac when none is.
    static QColor frameColor(bool used, int unused, int tileSize);
    static unsigned int barHeight(int tileSize, int fullViewHeight);
    // Width of one channel button in pixels; 0 without channels. `tileWidth`
    // is at scale 1. Computed in signed arithmetic: a result beyond 125 or
    // below 0 becomes 100 in the medium size and 125 otherwise.
    static unsigned int barWidth(unsigned int channelCount, int tileSize, unsigned int tileWidth,
                                 unsigned int fullViewWidth);
    static int labelPrecision(int tileSize);
    // Takes the remainder of `length` / `step` off `length` and returns it; a
    // step of 0 leaves the length alone and returns 0.
    static unsigned int roundDownToMultiple(unsigned int& length, unsigned int step);
};
