#include "CSlidingCrc.h"

#include "CCRC32.h"


namespace {

// Tables of the receiver's CRC-32 (reflected 0xEDB88320): [0] byte at a
// time, [k] a byte that sits k positions further back, for four at once.
constexpr quint32 kSlidingPolynomial = 0xEDB88320u;
struct SlidingCrcTables
{
    quint32 entry[4][256] = {};
    constexpr SlidingCrcTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? (c >> 1) ^ kSlidingPolynomial : c >> 1;
            entry[0][i] = c;
        }
        for (int k = 1; k < 4; ++k) {
            for (quint32 i = 0; i < 256; ++i)
                entry[k][i] = (entry[k - 1][i] >> 8) ^ entry[0][entry[k - 1][i] & 0xFFu];
        }
        // The top bytes of the byte table are all different: they tell which
        // entry a step used, so a step can be undone.
        for (quint32 i = 0; i < 256; ++i)
            byTopByte[entry[0][i] >> 24] = quint8(i);
    }
    quint8 byTopByte[256] = {};
};
constexpr SlidingCrcTables kSliding;

inline quint32 slidingStep(quint32 crc, uchar byte)
{
    return kSliding.entry[0][(crc ^ byte) & 0xFFu] ^ (crc >> 8);
}

// The register before slidingStep(crc, byte) gave `after`.
inline quint32 slidingUnstep(quint32 after, uchar byte)
{
    const quint8 index = kSliding.byTopByte[after >> 24];
    return ((after ^ kSliding.entry[0][index]) << 8) | quint32(quint8(index ^ byte));
}

inline quint32 slidingLoad32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

// Made once per claimed length, out of the sliding path.
Q_NEVER_INLINE void CSlidingCrc::buildLeading(int total)
{
    // The share of the leading bit k is x^k times x^(8(total-1)) mod
    // the polynomial: feed total-1 zero bytes to the top bit, then
    // step down one bit at a time.
    quint32 column[32];
    quint32 r = 0x80000000u;
    for (int i = 1; i < total; ++i)
        r = slidingStep(r, 0);
    for (int k = 31; k >= 0; --k) {
        column[k] = r;
        r = (r & 1u) ? (r >> 1) ^ kSlidingPolynomial : r >> 1;
    }
    for (int b = 0; b < 256; ++b) {
        quint32 share = 0;
        const quint32 first = kSliding.entry[0][b];
        for (int k = 0; k < 32; ++k) {
            if (first & (1u << k))
                share ^= column[k];
        }
        m_leading[0][b] = share;
        // One byte further from the end: its share moves on by a zero byte.
        for (int n = 1; n <= 4; ++n)
            m_leading[n][b] = slidingStep(m_leading[n - 1][b], 0);
    }
    m_leadingFor = total;
}

quint32 CSlidingCrc::frameCrc(qint64 start, const char* frame, int total, qint64 readableFrom, qint64 readableTo)
{
    if (canSlide(start, total) && m_start >= readableFrom && m_start + total <= readableTo) {
        if (m_leadingFor != total)
            buildLeading(total);
        quint32 value = m_value;
        if (start < m_start) {
            // Backwards: the last byte of the later frame is unfolded, the
            // byte before it joins at the front.
            const uchar* q = reinterpret_cast<const uchar*>(frame);
            for (qint64 i = m_start - start - 1; i >= 0; --i)
                value = slidingUnstep(value, q[i + total]) ^ m_leading[0][q[i]];
            m_value = value;
            m_start = start;
            return value;
        }
        const uchar* p = reinterpret_cast<const uchar*>(frame) - (start - m_start);
        const qint64 steps = start - m_start;
        qint64 i = 0;
        // Four bytes leave and four join at a time: the leaving ones by their
        // shares in a frame four to one bytes longer (the joining bytes are
        // appended behind them), the joining ones by the four-byte tables.
        for (; i + 4 <= steps; i += 4) {
            const quint32 x = value ^ slidingLoad32(p + i + total);
            value = kSliding.entry[3][x & 0xFFu] ^ kSliding.entry[2][(x >> 8) & 0xFFu]
                  ^ kSliding.entry[1][(x >> 16) & 0xFFu] ^ kSliding.entry[0][x >> 24]
                  ^ m_leading[4][p[i]] ^ m_leading[3][p[i + 1]] ^ m_leading[2][p[i + 2]]
                  ^ m_leading[1][p[i + 3]];
        }
        for (; i < steps; ++i)
            value = slidingStep(value ^ m_leading[0][p[i]], p[i + total]);
        m_value = value;
        m_start = start;
        return value;
    }
    m_start = start;
    m_total = total;
    m_value = CCRC32::compute(frame, total);
    return m_value;
}
