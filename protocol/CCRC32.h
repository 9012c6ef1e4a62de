#pragma once

#include <QByteArray>
#include <QtGlobal>

// The receiver's CRC-32: reflected IEEE 802.3 polynomial (0xEDB88320), register
// starting at 0 and no final inversion. Protects binary messages and is the
// checksum of '#' and '%' text messages.
class CCRC32
{
public:
    CCRC32() = default;
    ~CCRC32() = default;

    quint32 calculate(const QByteArray& data) const;
    quint32 update(int count, quint32 start, const void* bytes) const;

    // The same computation without an object, for the framing hot path.
    static quint32 compute(const char* bytes, qsizetype count, quint32 start = 0);
};
