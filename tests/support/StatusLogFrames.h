#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include "CFrameBuilder.h"

// Receiver status logs (BESTPOS, TRACKSTAT, HWMONITOR, LBANDTRACKSTAT, INSPOSX,
// SATVIS2, TIME, VERSION) for the status tile and event history tests, built
// field by field; every frame carries week 2295 and 345,600,000 ms unless given.
namespace StatusLogFrames {

using namespace FrameBuilder;

constexpr quint16 kBestPos = 42;
constexpr quint16 kTrackStat = 83;
constexpr quint16 kHwMonitor = 963;
constexpr quint16 kLbandTrackStat = 1201;
constexpr quint16 kInsPosx = 1459;
constexpr quint16 kSatVis2 = 1043;

// BESTPOS position-type codes.
constexpr quint32 kSingle = 16;
constexpr quint32 kPsrDiff = 17;
constexpr quint32 kNarrowInt = 50;
constexpr quint32 kWideInt = 49;
constexpr quint32 kInsRtkFixed = 56;

// HWMONITOR reading-type codes.
constexpr int kTcxoTemperature = 1;
constexpr int kAntennaCurrent = 2;
constexpr int kAntennaVoltage = 7;
constexpr int kKelvaCoreVoltage = 8;
constexpr int kKelvaIo = 15;
constexpr int k1V8 = 17;
constexpr int k5V = 21;
constexpr int kSecondaryTemperature = 22;

constexpr quint16 kTime = 101;
constexpr quint16 kVersion = 37;
constexpr quint16 kDefaultWeek = 2295;
constexpr quint32 kDefaultMilliseconds = 345600000;

inline BinaryHeader header(quint16 id, quint8 portAddress, quint8 idleByte = 100, quint16 week = kDefaultWeek,
                           quint32 milliseconds = kDefaultMilliseconds)
{
    BinaryHeader h;
    h.messageId = id;
    h.portAddress = portAddress;
    h.idleTime = idleByte;
    h.week = week;
    h.milliseconds = milliseconds;
    return h;
}

struct BestPos
{
    quint32 positionType = kNarrowInt;
    float latitudeDeviation = 0.01f;
    float longitudeDeviation = 0.01f;
    float heightDeviation = 0.02f;
    float differentialAge = 1.0f;
    quint8 idleByte = 100;   // the header counts half-percent
    quint16 week = kDefaultWeek;
    quint32 milliseconds = kDefaultMilliseconds;
};

inline QByteArray bestPos(const BestPos& p, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, 0);               // solution status: computed
    appendU32(body, p.positionType);
    appendDouble(body, 51.0);
    appendDouble(body, -114.0);
    appendDouble(body, 1000.0);
    appendFloat(body, -16.0f);        // undulation
    appendU32(body, 61);              // datum
    appendFloat(body, p.latitudeDeviation);
    appendFloat(body, p.longitudeDeviation);
    appendFloat(body, p.heightDeviation);
    appendText(body, "0", 4);         // base station id
    appendFloat(body, p.differentialAge);
    appendFloat(body, 0.0f);          // solution age
    body.append(QByteArray(8, '\0')); // satellite counts and signal masks
    return binary(header(kBestPos, portAddress, p.idleByte, p.week, p.milliseconds), body);
}

// One tracking channel per (system, PRN); locked, used in the solution.
inline QByteArray trackStat(const QList<QPair<int, int>>& systemAndPrn, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, 0);
    appendU32(body, kNarrowInt);
    appendFloat(body, 5.0f);
    appendU32(body, quint32(systemAndPrn.size()));
    for (const auto& channel : systemAndPrn) {
        appendU16(body, quint16(channel.second));
        appendU16(body, 0);
        appendU32(body, 4u | (quint32(channel.first) << 16));   // phase-lock state 4
        appendDouble(body, 2.0e7);
        appendFloat(body, 0.0f);
        appendFloat(body, 45.0f);
        appendFloat(body, 100.0f);
        appendFloat(body, 0.0f);
        appendU32(body, 0);
        appendFloat(body, 1.0f);
    }
    return binary(header(kTrackStat, portAddress), body);
}

struct HwReading
{
    int type;
    float value;
    quint8 limitStatus;
};

inline QByteArray hwMonitor(const QList<HwReading>& readings, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, quint32(readings.size()));
    for (const HwReading& r : readings) {
        appendFloat(body, r.value);
        appendU32(body, quint32(r.limitStatus) | (quint32(r.type) << 8));
    }
    return binary(header(kHwMonitor, portAddress), body);
}

// All eight readings the tile shows, within bounds.
inline QList<HwReading> allReadingsGood()
{
    return {{kKelvaIo, 3.3f, 0}, {k5V, 5.0f, 0}, {kKelvaCoreVoltage, 1.2f, 0}, {k1V8, 1.8f, 0},
            {kAntennaVoltage, 4.9f, 0}, {kAntennaCurrent, 0.05f, 0}, {kTcxoTemperature, 41.5f, 0},
            {kSecondaryTemperature, 45.0f, 0}};
}

inline QByteArray lbandTrackStat(int tracking, int notTracking, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, quint32(tracking + notTracking));
    for (int i = 0; i < tracking + notTracking; ++i) {
        QByteArray channel;
        appendText(channel, "AUTO", 8);
        channel.append(QByteArray(8, '\0'));
        appendU32(channel, i < tracking ? 2u : 1u);
        channel.append(QByteArray(60 - channel.size(), '\0'));
        body.append(channel);
    }
    return binary(header(kLbandTrackStat, portAddress), body);
}

inline QByteArray insPosx(qint32 positionType, float lat, float lon, float hgt, quint8 portAddress)
{
    QByteArray body;
    appendI32(body, 3);   // INS solution good
    appendI32(body, positionType);
    appendDouble(body, 51.0);
    appendDouble(body, -114.0);
    appendDouble(body, 1000.0);
    appendFloat(body, -16.0f);
    appendFloat(body, lat);
    appendFloat(body, lon);
    appendFloat(body, hgt);
    appendU32(body, 0);
    appendU16(body, 0);
    return binary(header(kInsPosx, portAddress), body);
}

// One SBAS satellite seen, in the SATVIS2 layout: system, sat-vis flag,
// almanac flag, count, then 40-byte records.
inline QByteArray satVis2(quint8 portAddress)
{
    QByteArray body;
    appendU32(body, 2);
    appendU32(body, 1);
    appendU32(body, 1);
    appendU32(body, 1);
    appendU32(body, 131);   // PRN
    appendU32(body, 0);     // health
    appendDouble(body, 40.0);
    appendDouble(body, 200.0);
    appendDouble(body, 0.0);
    appendDouble(body, 0.0);
    return binary(header(kSatVis2, portAddress), body);
}

// TIME with the receiver clock offset and the UTC offset in seconds, and the
// UTC status (0 invalid, 1 valid, 2 warning).
inline QByteArray time(double clockOffset, double utcOffset, quint8 portAddress, qint32 utcStatus = 1)
{
    QByteArray body;
    appendI32(body, 0);
    appendDouble(body, clockOffset);
    appendDouble(body, 0.0);
    appendDouble(body, utcOffset);
    appendU32(body, 2024);
    body.append(char(1));
    body.append(char(3));
    body.append(char(23));
    body.append(char(59));
    appendU32(body, 42000);
    appendI32(body, utcStatus);
    return binary(header(kTime, portAddress), body);
}

// VERSION with one receiver component (type 1) of the given serial number.
// The body of a VERSION with one receiver component.
inline QByteArray versionBody(const QByteArray& model, const QByteArray& serial, const QByteArray& hardware)
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, 1);   // receiver component
    appendText(body, model, 16);
    appendText(body, serial, 16);
    appendText(body, hardware, 16);
    appendText(body, "7.08.10", 16);
    appendText(body, "7.01.00", 16);
    appendText(body, "2026/Jan/01", 12);
    appendText(body, "12:00:00", 12);
    return body;
}

inline QByteArray version(const QByteArray& serial, quint8 portAddress)
{
    return binary(header(kVersion, portAddress), versionBody("FUSOR7-A", serial, "OEM7720-1.01"));
}

// The same frame with a receiver time of its own.
inline QByteArray stampedFrame(const QByteArray& frame, quint32 milliseconds)
{
    BinaryHeader h;
    h.messageId = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
    h.portAddress = quint8(frame.at(7));
    h.idleTime = 100;
    h.timeStatus = 180;
    h.week = kDefaultWeek;
    h.milliseconds = milliseconds;
    return binary(h, frame.mid(28, frame.size() - 32));
}

// A recording as a receiver writes it: VERSION first, then one epoch a
// second of the logs the status, tracking and constellation tiles show.
inline QByteArray statusRecording(int epochs)
{
    QByteArray bytes = stampedFrame(version("TVK123456", 0x20), kDefaultMilliseconds);
    for (int epoch = 0; epoch < epochs; ++epoch) {
        const quint32 ms = kDefaultMilliseconds + 1000u * quint32(epoch);
        for (const QByteArray& frame :
             {trackStat({{0, 5}, {0, 12}, {0, 29}, {1, 45}, {3, 11}, {4, 19}}, 0x20), bestPos(BestPos(), 0x20),
              satVis2(0x20), hwMonitor(allReadingsGood(), 0x20), time(0.0, -18.0, 0x20),
              lbandTrackStat(1, 0, 0x20), insPosx(56, 51.0f, -114.0f, 1000.0f, 0x20)})
            bytes += stampedFrame(frame, ms);
    }
    return bytes;
}

} // namespace StatusLogFrames
