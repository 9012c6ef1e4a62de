#pragma once

#include <QByteArray>
#include <QString>

// Builds receiver frames with correct checksums for tests.
namespace FrameBuilder {

struct BinaryHeader
{
    quint16 messageId = 0;
    quint8 messageType = 0;        // bit 7: response
    quint8 portAddress = 0xC0;
    quint16 sequence = 0;
    quint8 idleTime = 0;
    quint8 timeStatus = 0;
    quint16 week = 0;
    quint32 milliseconds = 0;
    quint32 receiverStatus = 0;
    quint16 softwareVersion = 0;
};

// Long (28-byte) header, body, CRC-32.
QByteArray binary(const BinaryHeader& header, const QByteArray& body = {});
QByteArray binary(quint16 messageId, const QByteArray& body = {});
// A response frame: response bit set, body starting with the u32 response code.
QByteArray response(quint16 messageId, quint32 responseCode, const QByteArray& rest = {});
// Short (12-byte) header, body, CRC-32.
QByteArray shortBinary(quint16 messageId, const QByteArray& body = {}, quint16 week = 0,
                       quint32 milliseconds = 0);

// "#<header>;<body>*<crc as 8 hex digits>\r\n"
QByteArray ascii(const QString& header, const QString& body);
// "%<header>;<body>*<crc>\r\n"
QByteArray shortAscii(const QString& header, const QString& body);
// "$<sentence>*<xor as 2 hex digits>\r\n"
QByteArray nmea(const QString& sentence);
// The text between the start character and '*' with the CRC-32 appended, any digit form.
QByteArray withCrcText(char start, const QByteArray& content, bool eightDigits = true);

// Little-endian field writers for bodies.
void appendU8(QByteArray& body, quint8 v);
void appendU16(QByteArray& body, quint16 v);
void appendU32(QByteArray& body, quint32 v);
void appendI32(QByteArray& body, qint32 v);
void appendFloat(QByteArray& body, float v);
void appendDouble(QByteArray& body, double v);
void appendText(QByteArray& body, const QByteArray& text, int width);

} // namespace FrameBuilder
