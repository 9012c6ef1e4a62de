#include "CCRC32.h"

#include <array>
#include <cstring>

namespace {

constexpr quint32 kPolynomial = 0xEDB88320u;
constexpr int kSlices = 8;

using CrcTables = std::array<std::array<quint32, 256>, kSlices>;

// tables[0] is the classic byte-at-a-time table; tables[k] advances a byte
// that sits k positions further back, so eight bytes are folded per step.
constexpr CrcTables makeTables()
{
    CrcTables tables{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        tables[0][i] = c;
    }
    for (quint32 i = 0; i < 256; ++i) {
        for (int k = 1; k < kSlices; ++k) {
            const quint32 prev = tables[k - 1][i];
            tables[k][i] = (prev >> 8) ^ tables[0][prev & 0xFFu];
        }
    }
    return tables;
}

constexpr CrcTables kTables = makeTables();

inline quint32 loadLittleEndian32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

quint32 CCRC32::compute(const char* bytes, qsizetype count, quint32 start)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes);
    quint32 crc = start;
    while (count >= kSlices) {
        const quint32 lo = loadLittleEndian32(p) ^ crc;
        const quint32 hi = loadLittleEndian32(p + 4);
        crc = kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu]
            ^ kTables[5][(lo >> 16) & 0xFFu] ^ kTables[4][lo >> 24]
            ^ kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu]
            ^ kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
        p += kSlices;
        count -= kSlices;
    }
    while (count-- > 0)
        crc = kTables[0][(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
    return crc;
}

quint32 CCRC32::calculate(const QByteArray& data) const
{
    return compute(data.constData(), data.size(), 0);
}

quint32 CCRC32::update(int count, quint32 start, const void* bytes) const
{
    if (count <= 0 || !bytes)
        return start;
    return compute(static_cast<const char*>(bytes), count, start);
}
