#pragma once
// A receiver recording in the real format, built by the tests' own frame
// builders: VERSION first, then one epoch a second of the logs that the
// default tiles show (TRACKSTAT of 40 channels, BESTPOS, SATVIS2, HWMONITOR,
// TIME, LBANDTRACKSTAT, INSPOSX), each stamped with its receiver time so that
// a playback paces it at one epoch a second.
#include <QByteArray>
#include <QList>
#include <QPair>

#include "StatusLogFrames.h"

namespace PlaybackRecording {

constexpr quint8 kPortAddress = 0x20;

// Forty channels: GPS, GLONASS, Galileo and BeiDou satellites on two signals.
inline QList<QPair<int, int>> channels()
{
    QList<QPair<int, int>> list;
    const int systems[] = {0, 1, 3, 4};
    for (int system : systems)
        for (int prn = 1; prn <= 10; ++prn)
            list.append({system, prn + 2 * system});
    return list;
}

inline QByteArray epoch(quint32 milliseconds)
{
    using namespace StatusLogFrames;
    static const QList<QByteArray> frames = {
        trackStat(channels(), kPortAddress), bestPos(BestPos(), kPortAddress), satVis2(kPortAddress),
        hwMonitor(allReadingsGood(), kPortAddress), time(0.0, -18.0, kPortAddress),
        lbandTrackStat(1, 0, kPortAddress), insPosx(56, 51.0f, -114.0f, 1000.0f, kPortAddress)};
    QByteArray bytes;
    for (const QByteArray& frame : frames)
        bytes += stampedFrame(frame, milliseconds);
    return bytes;
}

inline QByteArray recording(int epochs)
{
    using namespace StatusLogFrames;
    QByteArray bytes = stampedFrame(version("TVK123456", kPortAddress), kDefaultMilliseconds);
    for (int i = 0; i < epochs; ++i)
        bytes += epoch(kDefaultMilliseconds + 1000u * quint32(i));
    return bytes;
}

} // namespace PlaybackRecording
