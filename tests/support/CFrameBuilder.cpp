/*
 * Assembles frames field by field into a QByteArray and closes each with a checksum over what was
 * built. Binary frames go through the little-endian append functions, and their CRC covers every
 * byte from the first sync byte on. Text frames are checked only over the content between the
 * start character and the '*'. The order of the append calls is the wire layout, so moving one
 * shifts the fields behind it.
 */
#include "CFrameBuilder.h"

#include <cstring>

#include "CCRC32.h"

namespace FrameBuilder {

void appendU8(QByteArray& body, quint8 v) { body.append(char(v)); }

void appendU16(QByteArray& body, quint16 v)
{
    body.append(char(v & 0xFF));
    body.append(char(v >> 8));
}

void appendU32(QByteArray& body, quint32 v)
{
    // Lowest byte first: 0x12345678 is appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        body.append(char((v >> (8 * i)) & 0xFF));
}

void appendI32(QByteArray& body, qint32 v) { appendU32(body, quint32(v)); }

void appendFloat(QByteArray& body, float v)
{
    // memcpy takes over the bit pattern unchanged; a cast would convert the value to an integer
    // instead.
    quint32 bits;
    memcpy(&bits, &v, 4);
    appendU32(body, bits);
}

void appendDouble(QByteArray& body, double v)
{
    quint64 bits;
    memcpy(&bits, &v, 8);
    // The low half goes first, so the eight bytes together are little-endian too.
    appendU32(body, quint32(bits & 0xFFFFFFFFu));
    appendU32(body, quint32(bits >> 32));
}

void appendText(QByteArray& body, const QByteArray& text, int width)
{
    // Cutting to width first keeps the padding count from going negative. With width 4, "AB"
    // becomes A B 0 0 and "ABCDE" becomes "ABCD", with no closing zero.
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    body.append(field);
}

static void appendCrc(QByteArray& frame)
{
    // The CRC is computed before appendU32 adds to the frame, so it does not cover itself.
    appendU32(frame, CCRC32().calculate(frame));
}

QByteArray binary(const BinaryHeader& h, const QByteArray& body)
{
    QByteArray frame;
    // Three sync bytes, then the header length: 0x1C is 28, the sum of these four bytes and the
    // fields up to softwareVersion. A field added or widened here has to change it as well.
    frame.append(char(0xAA)).append(char(0x44)).append(char(0x12)).append(char(0x1C));
    appendU16(frame, h.messageId);
    appendU8(frame, h.messageType);
    appendU8(frame, h.portAddress);
    appendU16(frame, quint16(body.size()));
    appendU16(frame, h.sequence);
    appendU8(frame, h.idleTime);
    appendU8(frame, h.timeStatus);
    appendU16(frame, h.week);
    appendU32(frame, h.milliseconds);
    appendU32(frame, h.receiverStatus);
    appendU16(frame, 0);
    appendU16(frame, h.softwareVersion);
    frame.append(body);
    appendCrc(frame);
    return frame;
}

QByteArray binary(quint16 messageId, const QByteArray& body)
{
    BinaryHeader h;
    h.messageId = messageId;
    return binary(h, body);
}

QByteArray response(quint16 messageId, quint32 responseCode, const QByteArray& rest)
{
    BinaryHeader h;
    h.messageId = messageId;
    h.messageType = 0x80;
    QByteArray body;
    appendU32(body, responseCode);
    body.append(rest);
    return binary(h, body);
}

QByteArray shortBinary(quint16 messageId, const QByteArray& body, quint16 week, quint32 milliseconds)
{
    QByteArray frame;
    frame.append(char(0xAA)).append(char(0x44)).append(char(0x13));
    // The length field is a single byte, so it can describe a body of at most 255 bytes.
    appendU8(frame, quint8(body.size()));
    appendU16(frame, messageId);
    appendU16(frame, week);
    appendU32(frame, milliseconds);
    frame.append(body);
    appendCrc(frame);
    return frame;
}

QByteArray withCrcText(char start, const QByteArray& content, bool eightDigits)
{
    const quint32 crc = CCRC32().calculate(content);
    // For a CRC of 0x00ab12cd the eight-digit form is "00ab12cd" and the short form "ab12cd".
    const QByteArray digits = eightDigits ? QByteArray::number(crc, 16).rightJustified(8, '0')
                                          : QByteArray::number(crc, 16);
    return QByteArray(1, start) + content + '*' + digits + "\r\n";
}

QByteArray ascii(const QString& header, const QString& body)
{
    return withCrcText('#', (header + ';' + body).toLatin1());
}

QByteArray shortAscii(const QString& header, const QString& body)
{
    return withCrcText('%', (header + ';' + body).toLatin1());
}

QByteArray nmea(const QString& sentence)
{
    const QByteArray content = sentence.toLatin1();
    // XOR of all characters between '$' and '*': "AB" gives 0x41 ^ 0x42 = 0x03, so the sentence is
    // "$AB*03".
    quint8 sum = 0;
    for (char c : content)
        sum ^= quint8(c);
    return '$' + content + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

} // namespace FrameBuilder
