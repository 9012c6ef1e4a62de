#pragma once

#include <QByteArray>
#include <QList>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"

// Port logs and responses as the receiver sends them: one port per message,
// the sequence numbers counting down to 0 at the last message of a set.
namespace PortTileFrames {

inline QByteArray message(quint16 id, const QByteArray& body, quint16 sequence, bool response = false)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    header.sequence = sequence;
    header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
    if (response)
        header.messageType = 0x80;
    return FrameBuilder::binary(header, body);
}

inline QByteArray u32s(const QList<quint32>& values)
{
    QByteArray body;
    for (quint32 value : values)
        FrameBuilder::appendU32(body, value);
    return body;
}

// SERIALCONFIG records {port, baud, parity, data bits, stop bits, handshake, break}.
inline QList<QByteArray> serialConfigSet(const QList<QList<quint32>>& records)
{
    QList<QByteArray> set;
    for (int i = 0; i < records.size(); ++i)
        set << message(1246, u32s(records.at(i)), quint16(records.size() - 1 - i));
    return set;
}

// ECHO records {port, echo switch (1 ON)}.
inline QList<QByteArray> echoSet(const QList<QList<quint32>>& records)
{
    QList<QByteArray> set;
    for (int i = 0; i < records.size(); ++i)
        set << message(1247, u32s(records.at(i)), quint16(records.size() - 1 - i));
    return set;
}

// INTERFACEMODE records {port, receive, transmit, responses}.
inline QList<QByteArray> interfaceModeSet(const QList<QList<quint32>>& records)
{
    QList<QByteArray> set;
    for (int i = 0; i < records.size(); ++i)
        set << message(3, u32s(records.at(i)), quint16(records.size() - 1 - i));
    return set;
}

// One ICOMCONFIG record {port, protocol, endpoint, bind}.
inline QByteArray icomConfig(quint32 port, quint32 protocol, const QByteArray& endpoint, quint16 sequence)
{
    QByteArray body = u32s({port, protocol});
    FrameBuilder::appendText(body, endpoint, (endpoint.size() / 4 + 1) * 4);
    FrameBuilder::appendU32(body, 0);
    return message(1248, body, sequence);
}

inline QByteArray response(quint16 id, quint32 code)
{
    return FrameBuilder::response(id, code);
}

} // namespace PortTileFrames
