#pragma once

#include <QByteArray>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"

// A PSRDOP frame on "COM1_30" with the given values and no satellites.
inline QByteArray psrDopFrame(float gdop, float pdop, float hdop, float tdop, float htdop = 0.0f)
{
    QByteArray body;
    FrameBuilder::appendFloat(body, gdop);
    FrameBuilder::appendFloat(body, pdop);
    FrameBuilder::appendFloat(body, hdop);
    FrameBuilder::appendFloat(body, htdop);
    FrameBuilder::appendFloat(body, tdop);
    FrameBuilder::appendFloat(body, 5.0f); // elevation cut-off
    FrameBuilder::appendU32(body, 0);      // satellites
    FrameBuilder::BinaryHeader header;
    header.messageId = 174;
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    return FrameBuilder::binary(header, body);
}
