#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <type_traits>

// The one declaration of the long binary header's layout, for the encoders,
// the routing, the decoders and the tiles alike, and the reading of its
// fields and of little-endian body fields of a framed message.
// Every decoder first asks `isFrameOf`, which also proves that the bytes hold
// the whole header, the body the header claims and the CRC, so the reads of
// body fields that follow stay inside the message.
namespace LogFrame {

// The three bytes that open every long binary frame.
constexpr quint8 kSync[] = {0xAA, 0x44, 0x12};
constexpr int kSyncLength = int(sizeof(kSync));

constexpr int kHeaderLength = 28;
constexpr int kCrcLength = 4;
constexpr int kResponseCodeLength = 4;
constexpr quint8 kResponseBit = 0x80;

constexpr int kMessageIdOffset = 4;
constexpr int kMessageTypeOffset = 6;
constexpr int kPortAddressOffset = 7;
constexpr int kBodyLengthOffset = 8;
constexpr int kSequenceOffset = 10;
constexpr int kIdleTimeOffset = 12;
constexpr int kWeekOffset = 14;
constexpr int kMillisecondsOffset = 16;

// The fields lie one after another: id (2 bytes), type, port address, body
// length (2), sequence (2), idle time, time status, week (2), milliseconds
// (4), then the receiver status (4), a reserved word (2) and the software
// version (2) that end the header.
static_assert(kMessageIdOffset + 2 == kMessageTypeOffset && kMessageTypeOffset + 1 == kPortAddressOffset
                  && kPortAddressOffset + 1 == kBodyLengthOffset && kBodyLengthOffset + 2 == kSequenceOffset
                  && kSequenceOffset + 2 == kIdleTimeOffset && kIdleTimeOffset + 2 == kWeekOffset
                  && kWeekOffset + 2 == kMillisecondsOffset && kMillisecondsOffset + 4 + 4 + 2 + 2 == kHeaderLength,
              "the long binary header's fields follow one another and fill its 28 bytes");

// Little-endian read of an arithmetic field; the caller has checked the bounds.
template <typename T>
T read(const QByteArray& message, int offset)
{
    static_assert(std::is_arithmetic<T>::value, "fields are numbers");
    Q_ASSERT(offset >= 0 && offset + int(sizeof(T)) <= message.size());
    T value;
    std::memcpy(&value, message.constData() + offset, sizeof(T));
    if constexpr (std::is_integral<T>::value && sizeof(T) > 1)
        value = qFromLittleEndian(value);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    if constexpr (std::is_floating_point<T>::value)
        value = qFromLittleEndian(value);
#endif
    return value;
}

inline quint16 messageId(const QByteArray& m) { return read<quint16>(m, kMessageIdOffset); }
inline quint8 messageType(const QByteArray& m) { return read<quint8>(m, kMessageTypeOffset); }
inline quint8 portAddress(const QByteArray& m) { return read<quint8>(m, kPortAddressOffset); }
inline int bodyLength(const QByteArray& m) { return read<quint16>(m, kBodyLengthOffset); }
inline quint16 sequence(const QByteArray& m) { return read<quint16>(m, kSequenceOffset); }
inline quint8 idleTime(const QByteArray& m) { return read<quint8>(m, kIdleTimeOffset); }
inline quint16 week(const QByteArray& m) { return read<quint16>(m, kWeekOffset); }
inline quint32 milliseconds(const QByteArray& m) { return read<quint32>(m, kMillisecondsOffset); }
inline bool isResponse(const QByteArray& m) { return (messageType(m) & kResponseBit) != 0; }

// The sync bytes, as bytes to send or to look for.
inline QByteArray sync() { return QByteArray(reinterpret_cast<const char*>(kSync), kSyncLength); }
// Whether `m` opens with the sync; any length.
inline bool startsWithSync(const QByteArray& m)
{
    return m.size() >= kSyncLength && quint8(m.at(0)) == kSync[0] && quint8(m.at(1)) == kSync[1]
        && quint8(m.at(2)) == kSync[2];
}

// More than a bare header: every header field can be read.
inline bool holdsHeader(const QByteArray& m) { return m.size() > kHeaderLength; }

// The header's GPS time, from any message that holds a header; a shorter one
// changes neither value. Some decoders keep it from every message handed to
// them, before they check the message.
inline void takeHeaderTime(const QByteArray& m, quint16& gpsWeek, quint32& gpsMilliseconds)
{
    if (!holdsHeader(m))
        return;
    gpsWeek = week(m);
    gpsMilliseconds = milliseconds(m);
}

// More than a bare header, and long enough for the body its header claims and the CRC.
inline bool isWholeFrame(const QByteArray& m)
{
    return holdsHeader(m) && m.size() >= kHeaderLength + bodyLength(m) + kCrcLength;
}

// The header check of every decoder: a whole frame of message id `id`.
inline bool isFrameOf(const QByteArray& m, quint16 id)
{
    return isWholeFrame(m) && messageId(m) == id;
}

// Body length equals `fixed` + `count` * `recordSize`, computed in 64 bits so
// that a count too large for the 16-bit length field never matches.
inline bool hasCountedBody(const QByteArray& m, qint64 fixed, quint32 count, qint64 recordSize)
{
    return qint64(bodyLength(m)) == fixed + qint64(count) * recordSize;
}

// Copies `width` bytes from `offset` into a fixed field.
inline void copyBytes(const QByteArray& m, int offset, char* target, int width)
{
    Q_ASSERT(offset >= 0 && offset + width <= m.size());
    std::memcpy(target, m.constData() + offset, size_t(width));
}

// A NUL-padded ASCII field up to its first NUL, at most `width` characters.
inline QString text(const char* field, int width)
{
    int length = 0;
    while (length < width && field[length] != '\0')
        ++length;
    return QString::fromLatin1(field, length);
}

// The response form of a command: a response code heads the body. Stores it
// and answers true; false (nothing stored) when the body cannot hold it.
inline bool readResponse(const QByteArray& m, qint32& responseId)
{
    if (bodyLength(m) < kResponseCodeLength)
        return false;
    responseId = read<qint32>(m, kHeaderLength);
    return true;
}

} // namespace LogFrame
