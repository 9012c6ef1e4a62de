/*
 * Builds binary receiver messages with known values, so that a test can compare what a tile shows
 * with what it was sent. Each helper appends its fields in wire order, pads with zeros where the
 * rest of the message does not matter, and passes the body to frame() for the header. insPvax()
 * fills its own header, since it also carries a week and time. The helpers share one piece of
 * state, the port address, which is read when a frame is built; set it before building the frames
 * that should carry it.
 */
#pragma once

#include <QByteArray>

#include "CFrameBuilder.h"

// Frames of the logs and echoes the INS dial tile follows.
namespace InsDialFrames {

// The port address in the frames' headers: the receiver port they come from
// as the brokerage expects it (THISPORT until a test sets its own).
inline quint8& portAddress()
{
    // One static serves the whole program, and the caller gets a reference to it: an assignment
    // lasts until the next one, across test functions too.
    static quint8 address = 0xC0;
    return address;
}

inline QByteArray frame(quint16 messageId, const QByteArray& body)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = messageId;
    header.portAddress = portAddress();
    return FrameBuilder::binary(header, body);
}

// The defaults make round results: north 3 and east 4 give a horizontal speed of 5. Tests change
// single fields and leave the rest.
struct Pvax
{
    qint32 insStatus = 3;
    qint32 positionType = 56;
    double latitude = 51.0;
    double longitude = -114.0;
    double height = 1048.25;
    double north = 3.0, east = 4.0, up = 0.0;
    double roll = 1.5, pitch = -2.25, azimuth = 123.0;
    float latitudeSd = 0.5f, longitudeSd = 0.25f, heightSd = 0.75f;
    float northSd = 0.03f, eastSd = 0.04f, upSd = 0.0f;
    float rollSd = 0.01f, pitchSd = 0.02f, azimuthSd = 0.05f;
    quint16 week = 2300;
    quint32 milliseconds = 345600000; // Thursday 00:00 of the week
};

// The fields must stay in this order, as nothing in the body names them. They add up to 126 bytes:
// 8 for the two status words, 72 for nine doubles, 40 for ten floats and 6 for the closing fields.
inline QByteArray insPvax(const Pvax& p = Pvax())
{
    using namespace FrameBuilder;
    QByteArray body;
    appendI32(body, p.insStatus);
    appendI32(body, p.positionType);
    appendDouble(body, p.latitude);
    appendDouble(body, p.longitude);
    appendDouble(body, p.height);
    appendFloat(body, 0.0f); // undulation
    appendDouble(body, p.north);
    appendDouble(body, p.east);
    appendDouble(body, p.up);
    appendDouble(body, p.roll);
    appendDouble(body, p.pitch);
    appendDouble(body, p.azimuth);
    for (float sd : {p.latitudeSd, p.longitudeSd, p.heightSd, p.northSd, p.eastSd, p.upSd, p.rollSd, p.pitchSd,
                     p.azimuthSd})
        appendFloat(body, sd);
    appendU32(body, 0); // extended status
    appendU16(body, 0); // time since update
    BinaryHeader header;
    header.messageId = 1465;
    header.week = p.week;
    header.milliseconds = p.milliseconds;
    header.portAddress = portAddress();
    return binary(header, body);
}

inline QByteArray connectImu(qint32 port, qint32 imuType)
{
    QByteArray body;
    FrameBuilder::appendI32(body, port);
    FrameBuilder::appendI32(body, imuType);
    return frame(1428, body);
}

inline QByteArray imuToAntOffset()
{
    QByteArray body;
    for (double v : {0.1, 0.2, 0.3, 0.01, 0.01, 0.01})
        FrameBuilder::appendDouble(body, v);
    return frame(383, body);
}

inline QByteArray insTranslation(qint32 kind = 1)
{
    QByteArray body;
    FrameBuilder::appendI32(body, kind);
    for (float v : {0.5f, 0.25f, 1.0f, 0.05f, 0.05f, 0.05f})
        FrameBuilder::appendFloat(body, v);
    FrameBuilder::appendI32(body, 2);
    return frame(1920, body);
}

inline QByteArray insOffset(double x, double y, double z)
{
    QByteArray body;
    FrameBuilder::appendDouble(body, x);
    FrameBuilder::appendDouble(body, y);
    FrameBuilder::appendDouble(body, z);
    return frame(676, body);
}

inline QByteArray heading(float degrees)
{
    QByteArray body;
    FrameBuilder::appendU32(body, 0);  // solution status
    FrameBuilder::appendU32(body, 50); // position type
    FrameBuilder::appendFloat(body, 1.2f); // baseline length
    FrameBuilder::appendFloat(body, degrees);
    // The four fields above take 16 bytes, so 28 zeros bring the body to 44.
    body.append(QByteArray(44 - body.size(), '\0'));
    return frame(971, body);
}

inline QByteArray insUpdate(qint32 wheelStatus)
{
    // The wheel status belongs at offset 17, behind fields left at zero; 4 more zeros after it
    // complete the 25 bytes.
    QByteArray body(17, '\0');
    FrameBuilder::appendI32(body, wheelStatus);
    body.append(QByteArray(25 - body.size(), '\0'));
    return frame(757, body);
}

// TIME with its UTC status last (0: the UTC offset is not yet valid).
inline QByteArray time(double clockOffset, double utcOffset, qint32 utcStatus = 0)
{
    QByteArray body;
    FrameBuilder::appendI32(body, 0);
    FrameBuilder::appendDouble(body, clockOffset);
    FrameBuilder::appendDouble(body, 0.0);
    FrameBuilder::appendDouble(body, utcOffset);
    // 28 bytes are written so far; 12 zeros put the UTC status at offset 40.
    body.append(QByteArray(40 - body.size(), '\0'));
    FrameBuilder::appendI32(body, utcStatus);
    return frame(101, body);
}

} // namespace InsDialFrames
