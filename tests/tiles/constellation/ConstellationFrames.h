#pragma once

#include <QByteArray>
#include <QList>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "StatusLogFrames.h"

// Receiver frames on "COM1_30" for the constellation tests.
namespace ConstellationFrames {

struct Channel
{
    quint16 prn;
    int system;          // 0 GPS .. 7 other (channel status bits 16-18)
    int signalType = 0;  // channel status bits 21-25
    float cno = 45.0f;
    quint32 rejectCode = 0;
    int state = 4;       // tracking state (bits 0-4): 4 and 11 count as locked
};

struct Satellite
{
    quint16 id;          // GLONASS: the slot, raised by 37 by the decoder
    double elevation;
    double azimuth;
};

// Receiver time of the frames built next (a recording's frames carry their time).
inline quint32& receiverMilliseconds()
{
    static quint32 ms = 0;
    return ms;
}

inline FrameBuilder::BinaryHeader headerOf(quint16 id)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    if (receiverMilliseconds() != 0) {
        header.week = 2000;
        header.milliseconds = receiverMilliseconds();
        header.timeStatus = 180;
    }
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    return header;
}

inline QByteArray trackStat(const QList<Channel>& channels)
{
    using namespace FrameBuilder;
    QByteArray body;
    appendU32(body, 0);        // solution status
    appendU32(body, 16);       // position type
    appendFloat(body, 5.0f);   // cut-off
    appendU32(body, quint32(channels.size()));
    int number = 0;
    for (const Channel& c : channels) {
        appendU16(body, c.prn);
        appendU16(body, 0);
        appendU32(body, quint32(c.state) | (quint32(number++ & 0x1F) << 5)
                            | (quint32(c.system) << 16) | (quint32(c.signalType) << 21));
        appendDouble(body, 2.0e7);
        appendFloat(body, 0.0f);
        appendFloat(body, c.cno);
        appendFloat(body, 100.0f);
        appendFloat(body, 0.0f);
        appendU32(body, c.rejectCode);
        appendFloat(body, 1.0f);
    }
    return binary(headerOf(83), body);
}

// `receiverSystem` is the receiver's code: 0 GPS, 1 GLONASS, 2 SBAS, 5 Galileo,
// 6 BeiDou, 7 QZSS, 9 NavIC.
inline QByteArray satVis2(quint32 receiverSystem, const QList<Satellite>& satellites)
{
    using namespace FrameBuilder;
    QByteArray body;
    appendU32(body, receiverSystem);
    appendU32(body, 1);
    appendU32(body, 1);
    appendU32(body, quint32(satellites.size()));
    for (const Satellite& s : satellites) {
        appendU32(body, s.id);
        appendU32(body, 0);
        appendDouble(body, s.elevation);
        appendDouble(body, s.azimuth);
        appendDouble(body, 0.0);
        appendDouble(body, 0.0);
    }
    return binary(headerOf(1043), body);
}

inline QByteArray elevationCutoff(qint32 code, float angle)
{
    using namespace FrameBuilder;
    QByteArray body;
    appendI32(body, code);
    appendFloat(body, angle);
    appendU32(body, 0);
    return binary(headerOf(1735), body);
}

// A VERSION with one receiver component of the given model.
inline QByteArray version(const QByteArray& model = "FAJWPRCXNW2xxAH",
                          const QByteArray& hardware = "ZNR6KAD-1")
{
    return FrameBuilder::binary(headerOf(37), StatusLogFrames::versionBody(model, "DMGW12345678", hardware));
}

} // namespace ConstellationFrames
