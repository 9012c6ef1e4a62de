#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

#include "CFrameBuilder.h"

// Message bodies no receiver sends but a corrupt link or file can bring:
// every field NaN, infinite, or all bytes 0x7F or 0xFF (the largest float,
// a negative NaN, counts of two thousand million). Tiles must show none of it.
namespace HostileBodies {

// Named bodies of `length` bytes.
inline QList<QPair<QString, QByteArray>> bodies(int length)
{
    const auto repeated = [length](const QByteArray& unit) {
        QByteArray body;
        while (body.size() < length)
            body += unit;
        return body.left(length);
    };
    return {
        {QStringLiteral("bytes 7F"), QByteArray(length, '\x7F')},
        {QStringLiteral("bytes FF"), QByteArray(length, '\xFF')},
        {QStringLiteral("float NaN"), repeated(QByteArray("\x00\x00\xC0\x7F", 4))},
        {QStringLiteral("float inf"), repeated(QByteArray("\x00\x00\x80\x7F", 4))},
        {QStringLiteral("float -inf"), repeated(QByteArray("\x00\x00\x80\xFF", 4))},
    };
}

inline QByteArray frame(quint16 messageId, quint8 portAddress, const QByteArray& body)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = messageId;
    header.portAddress = portAddress;
    return FrameBuilder::binary(header, body);
}

// What must never be on screen: "nan", "inf" or "infinity" as a word (a unit
// may follow, as in "nanm"; "Info" and "Nano" are words of their own), or a
// number of ten or more digits.
inline bool isAbsurd(const QString& shown)
{
    static const QRegularExpression absurd(
        QStringLiteral("(?<![a-z])(nan|inf|infinity)(m|s|ms|hz|db|dbhz|deg)?(?![a-z])|\\d{10,}"),
                                           QRegularExpression::CaseInsensitiveOption);
    return absurd.match(shown).hasMatch();
}

} // namespace HostileBodies
