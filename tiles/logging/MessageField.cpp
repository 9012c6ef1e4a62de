/*
 * Cuts a field out of a message's bytes, reverses it on request and converts it to text or a
 * number.
 */
#include "MessageField.h"

#include <algorithm>

namespace {

constexpr quint64 kUnsignedLimit = 0xFFFFFFFFull;
constexpr quint64 kSignedLimit = 0x7FFFFFFFull;
constexpr int kBitsPerByte = 8;

// The bytes as one big-endian number; false when it exceeds `limit`.
bool readNumber(const QByteArray& bytes, quint64 limit, quint64& value)
{
    value = 0;
    for (const char byte : bytes) {
        // The quint8 cast keeps a byte of 0x80 or more from sign-extending over the higher bits.
        // Checking the limit after each byte stops before 64 bits can overflow, yet accepts long
        // fields with leading zeros.
        value = (value << kBitsPerByte) | quint8(byte);
        if (value > limit)
            return false;
    }
    return true;
}

} // namespace

QVariant extractMessageField(const QByteArray& message, int offset, int length, int kind,
                             bool isUnsigned, bool reversed)
{
    // Subtracting avoids the int overflow that offset + length could cause.
    if (offset < 0 || length < 0 || offset > message.size() || message.size() - offset < length)
        return QVariant();

    QByteArray bytes = message.mid(offset, length);
    if (reversed)
        std::reverse(bytes.begin(), bytes.end());

    switch (kind) {
    case eMessageFieldText:
        return QString::fromUtf8(bytes);
    case eMessageFieldNumber: {
        quint64 value = 0;
        if (isUnsigned) {
            // On failure readNumber() leaves the oversized partial value behind, so it is reset.
            if (!readNumber(bytes, kUnsignedLimit, value))
                value = 0;
            return QVariant::fromValue<quint64>(value);
        }
        if (!readNumber(bytes, kSignedLimit, value))
            value = 0;
        return QVariant::fromValue<qint64>(qint64(value));
    }
    default:
        return QVariant();
    }
}
