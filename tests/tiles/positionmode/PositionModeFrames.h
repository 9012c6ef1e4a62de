#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include "CBrokerage.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CTestReceiver.h"
#include "LogFrame.h"
#include "TileInterfaces.h"

// The receiver's positioning logs and command echoes as it sends them on the
// connection's own port (COM1).
namespace PositionModeFrames {

using namespace FrameBuilder;

constexpr quint32 kCom1 = 1;
constexpr quint32 kCom2 = 2;
constexpr quint32 kXcom1 = 9;
constexpr quint32 kRtcmV3 = 14;
constexpr quint32 kNone = 0;
constexpr quint32 kFixedPos = 1;
constexpr quint32 kSingle = 16;

inline quint8 ownPortAddress()
{
    return quint8(CMessageDatabase::portValueByName("COM1_30"));
}

inline QByteArray message(quint16 id, const QByteArray& body, quint16 sequence = 0, bool response = false)
{
    BinaryHeader header;
    header.messageId = id;
    header.sequence = sequence;
    header.portAddress = ownPortAddress();
    if (response)
        header.messageType = 0x80;
    return binary(header, body);
}

inline QByteArray u32s(const QList<quint32>& values)
{
    QByteArray body;
    for (quint32 value : values)
        appendU32(body, value);
    return body;
}

// A response of the receiver to a command of `id`.
inline QByteArray commandResponse(quint16 id, quint32 code)
{
    QByteArray body;
    appendU32(body, code);
    appendText(body, "OK", 32);
    return message(id, body, 0, true);
}

// INTERFACEMODE records {port, receive, transmit, responses}, one per message.
inline QList<QByteArray> interfaceModeSet(const QList<QList<quint32>>& records)
{
    QList<QByteArray> set;
    for (int i = 0; i < records.size(); ++i)
        set << message(3, u32s(records.at(i)), quint16(records.size() - 1 - i));
    return set;
}

// LOGLIST entries {log port value, message id}, ONCHANGED, hold.
inline QByteArray logList(const QList<QPair<quint32, quint16>>& entries)
{
    QByteArray body;
    appendU32(body, quint32(entries.size()));
    for (const auto& entry : entries) {
        appendU32(body, entry.first);
        appendU16(body, entry.second);
        appendU8(body, 0);
        appendU8(body, 0);
        appendU32(body, 1);
        appendDouble(body, 0.0);
        appendDouble(body, 0.0);
        appendU32(body, 1);
    }
    return message(5, body);
}

// The RTCMV3 corrections on COM2's log port (64), or some of them.
inline QByteArray rtcmV3LogsOnCom2(const QList<quint16>& ids = {768, 854, 1097, 770})
{
    QList<QPair<quint32, quint16>> entries;
    for (quint16 id : ids)
        entries << qMakePair(quint32(64), id);
    entries << qMakePair(quint32(32), quint16(42));
    return logList(entries);
}

// PORTSTATS records {port, transmitted characters}.
inline QByteArray portStats(const QList<QPair<quint32, quint32>>& ports)
{
    QByteArray body;
    appendU32(body, quint32(ports.size()));
    for (const auto& port : ports) {
        appendU32(body, port.first);
        appendU32(body, 100);            // received
        appendU32(body, port.second);    // transmitted
        for (int i = 0; i < 7; ++i)
            appendU32(body, 0);
    }
    return message(72, body);
}

inline QByteArray bestPos(quint32 positionType, double lat = 51.0, double lon = -114.0, double hgt = 1000.0)
{
    QByteArray body;
    appendU32(body, 0);
    appendU32(body, positionType);
    appendDouble(body, lat);
    appendDouble(body, lon);
    appendDouble(body, hgt);
    body.append(QByteArray(72 - body.size(), '\0'));
    return message(42, body);
}

// AVEPOS with the averaging status word (body offset 36).
inline QByteArray avepos(quint32 status)
{
    QByteArray body(48, '\0');
    QByteArray word;
    appendU32(word, status);
    body.replace(36, 4, word);
    return message(172, body);
}

inline QByteArray movingBase(quint32 on) { return message(763, u32s({on})); }
inline QByteArray pppSource(quint32 source) { return message(1707, u32s({source})); }

inline QByteArray rtkSource(qint32 type)
{
    QByteArray body;
    appendI32(body, type);
    appendText(body, "ANY", 8);
    return message(494, body);
}

inline QByteArray assignLBandBeam(quint32 option)
{
    QByteArray body = u32s({option});
    appendText(body, "", 8);
    body += u32s({0, 0, 6000});
    return message(1733, body);
}

// SBASCONTROL {switch, system, PRN, test mode}.
inline QByteArray sbasControl(quint32 on, quint32 system, quint32 prn = 0, quint32 testMode = 0)
{
    return message(652, u32s({on, system, prn, testMode}));
}

inline QByteArray serialConfig(quint32 port, quint32 baud)
{
    return message(1246, u32s({port, baud, 0, 8, 1, 0, 0}));
}

// An RXCONFIG entry holding a command echo.
inline QByteArray rxConfig(const QByteArray& echo)
{
    return CTestReceiver::rxConfigEntry(echo, 0, ownPortAddress());
}

// A binary command as the pages hand it on: every byte one Latin-1 character.
inline QString latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// The binary FIX command (28-byte parameters).
inline QString fixCommand()
{
    QByteArray body = u32s({3});
    appendDouble(body, 51.0);
    appendDouble(body, -114.0);
    appendDouble(body, 1000.0);
    return latin1(binary(44, body));
}

// Subscribes the agent's logs as the tile does.
inline void requestAll(CPositionModeWidgetViewAgent& agent)
{
    for (const auto& log : CPositionModeWidgetViewAgent::subscriptions())
        agent.requestLog(log.messageId, eBinaryMessage, log.trigger, log.period, 0.0, 1, thisPort30());
}

} // namespace PositionModeFrames
