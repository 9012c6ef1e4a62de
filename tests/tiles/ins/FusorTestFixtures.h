/*
 * Supplies canned input for INS tests: version tables with one component each, and binary messages
 * laid out as a receiver sends them. The message helpers append their fields to a body in wire
 * order and hand it to echo(), which adds the header; response() fills its own header because it
 * also sets the message type.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cstring>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CReceiverProperties.h"

// Receiver models and frames for the INS configuration tests.
namespace FusorFixtures {

// The zeroed struct pads shorter names, and qMin keeps a longer one from running past its array.
inline CVersionComponent component(const char* model, const char* hardware)
{
    CVersionComponent c{};
    c.type = 1;
    std::memcpy(c.model, model, qMin(sizeof(c.model), std::strlen(model)));
    std::memcpy(c.hardwareVersion, hardware, qMin(sizeof(c.hardwareVersion), std::strlen(hardware)));
    return c;
}

// A generation-7 INS receiver (ports 1, 2, 3, 19, 31, 7) and a generation-6 one.
inline QMap<int, CVersionComponent> generation7Model() { return {{1, component("FDxRYxCBNR0", "ZNR7KBC")}}; }
inline QMap<int, CVersionComponent> generation6Model() { return {{1, component("FAJWPRCXNW2xxAH", "ZNR6KAD-1")}}; }

// Frames from the connection's own port ("COM1_30"), as the brokerage expects.
inline QByteArray echo(quint16 id, const QByteArray& body, quint16 sequence = 0)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    header.sequence = sequence;
    header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
    return FrameBuilder::binary(header, body);
}

// The text is "OK" whatever the code, so a refusal differs from an acceptance by its code alone.
inline QByteArray response(quint16 id, quint32 code)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    header.messageType = 0x80;
    header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
    QByteArray body;
    FrameBuilder::appendU32(body, code);
    body.append("OK");
    return FrameBuilder::binary(header, body);
}

inline QByteArray connectImu(qint32 port, qint32 type)
{
    QByteArray body;
    FrameBuilder::appendI32(body, port);
    FrameBuilder::appendI32(body, type);
    return echo(1428, body);
}

inline QByteArray translation(qint32 type, float x, float y, float z, float sx, float sy, float sz,
                              quint16 sequence = 0)
{
    QByteArray body;
    FrameBuilder::appendI32(body, type);
    for (float v : {x, y, z, sx, sy, sz})
        FrameBuilder::appendFloat(body, v);
    // A closing word after the type and six floats makes the body 4 + 24 + 4 = 32 bytes.
    FrameBuilder::appendI32(body, 0);
    return echo(1920, body, sequence);
}

inline QByteArray leverArm(quint16 id, double x, double y, double z, double sx, double sy, double sz)
{
    QByteArray body;
    for (double v : {x, y, z, sx, sy, sz})
        FrameBuilder::appendDouble(body, v);
    return echo(id, body);
}

inline QByteArray insPvax(quint32 status)
{
    QByteArray body;
    FrameBuilder::appendU32(body, status);
    FrameBuilder::appendU32(body, 56);
    // The two words above take 8 bytes; 118 zeros fill the body to 126, so position, velocity and
    // attitude read as zero.
    body.append(QByteArray(126 - 8, '\0'));
    return echo(1465, body);
}

// Expects a complete frame: one of 64 bytes leaves 60, its header included, as the outer body.
inline QByteArray rxConfig(const QByteArray& inner)
{
    // The inner message without its CRC.
    return echo(128, inner.left(inner.size() - 4));
}

} // namespace FusorFixtures
