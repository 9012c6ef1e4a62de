// The framer as it stood at commit 2c481a0, before the claims were judged by
// one CRC chain: built into the framing and routing benches only, so that
// both framers are timed in the same run. Not product code.
#include "LegacySlidingCrc.h"

#include "CCRC32.h"

#include <QtEndian>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace LegacyFramer {

namespace {

// Tables of the receiver's CRC-32 (reflected 0xEDB88320): [0] byte at a
// time, [k] a byte that sits k positions further back, for four or eight at
// once; `beyond[k]` a byte k + 8 positions back, for sixteen at once.
constexpr quint32 kCrcPolynomial = 0xEDB88320u;
struct SlidingCrcTables
{
    quint32 entry[8][256] = {};
    quint32 beyond[8][256] = {};
    constexpr SlidingCrcTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? (c >> 1) ^ kCrcPolynomial : c >> 1;
            entry[0][i] = c;
        }
        for (int k = 1; k < 16; ++k) {
            const quint32* before = k <= 8 ? entry[k - 1] : beyond[k - 9];
            quint32* row = k < 8 ? entry[k] : beyond[k - 8];
            for (quint32 i = 0; i < 256; ++i)
                row[i] = (before[i] >> 8) ^ entry[0][before[i] & 0xFFu];
        }
        // The top bytes of the byte table are all different: they tell which
        // entry a step used, so a step can be undone.
        for (quint32 i = 0; i < 256; ++i)
            byTopByte[entry[0][i] >> 24] = quint8(i);
    }
    quint8 byTopByte[256] = {};
};
constexpr SlidingCrcTables kCrc;

inline quint32 crcStep(quint32 crc, uchar byte)
{
    return kCrc.entry[0][(crc ^ byte) & 0xFFu] ^ (crc >> 8);
}

// The register before crcStep(crc, byte) gave `after`.
inline quint32 crcUnstep(quint32 after, uchar byte)
{
    const quint8 index = kCrc.byTopByte[after >> 24];
    return ((after ^ kCrc.entry[0][index]) << 8) | quint32(quint8(index ^ byte));
}

// Undoes one zero byte: the register times x^-8.
inline quint32 crcUnstepZero(quint32 after)
{
    return crcUnstep(after, 0);
}

inline quint32 load32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

inline quint32 crcStep4(quint32 crc, const uchar* p)
{
    const quint32 x = crc ^ load32(p);
    return kCrc.entry[3][x & 0xFFu] ^ kCrc.entry[2][(x >> 8) & 0xFFu] ^ kCrc.entry[1][(x >> 16) & 0xFFu]
         ^ kCrc.entry[0][x >> 24];
}

// Eight bytes, the first four already added to the register (`x`).
inline quint32 crcStep8Added(quint32 x, quint32 y)
{
    return kCrc.entry[7][x & 0xFFu] ^ kCrc.entry[6][(x >> 8) & 0xFFu] ^ kCrc.entry[5][(x >> 16) & 0xFFu]
         ^ kCrc.entry[4][x >> 24] ^ kCrc.entry[3][y & 0xFFu] ^ kCrc.entry[2][(y >> 8) & 0xFFu]
         ^ kCrc.entry[1][(y >> 16) & 0xFFu] ^ kCrc.entry[0][y >> 24];
}

inline quint32 crcStep8(quint32 crc, const uchar* p)
{
    return crcStep8Added(crc ^ load32(p), load32(p + 4));
}

// Sixteen bytes, the first four already added to the register: the register
// waits on one round of loads per sixteen bytes, not two.
inline quint32 crcStep16Added(quint32 x, quint32 y, const uchar* p)
{
    return kCrc.beyond[7][x & 0xFFu] ^ kCrc.beyond[6][(x >> 8) & 0xFFu] ^ kCrc.beyond[5][(x >> 16) & 0xFFu]
         ^ kCrc.beyond[4][x >> 24] ^ kCrc.beyond[3][y & 0xFFu] ^ kCrc.beyond[2][(y >> 8) & 0xFFu]
         ^ kCrc.beyond[1][(y >> 16) & 0xFFu] ^ kCrc.beyond[0][y >> 24] ^ crcStep8Added(load32(p + 8), load32(p + 12));
}

} // namespace

const quint32 (&CSlidingCrc::s_entry)[8][256] = kCrc.entry;

// Made once per claimed length, out of the sliding path.
Q_NEVER_INLINE void CSlidingCrc::buildLeading(int total)
{
    // The share of the leading bit k is x^k times x^(8(total-1)) mod
    // the polynomial: feed total-1 zero bytes to the top bit, then
    // step down one bit at a time.
    quint32 column[32];
    quint32 r = 0x80000000u;
    for (int i = 1; i < total; ++i)
        r = crcStep(r, 0);
    for (int k = 31; k >= 0; --k) {
        column[k] = r;
        r = (r & 1u) ? (r >> 1) ^ kCrcPolynomial : r >> 1;
    }
    for (int b = 0; b < 256; ++b) {
        quint32 share = 0;
        const quint32 first = kCrc.entry[0][b];
        for (int k = 0; k < 32; ++k) {
            if (first & (1u << k))
                share ^= column[k];
        }
        m_leading[0][b] = share;
        // One byte further from the end: its share moves on by a zero byte.
        for (int n = 1; n <= 4; ++n)
            m_leading[n][b] = crcStep(m_leading[n - 1][b], 0);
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
                value = crcUnstep(value, q[i + total]) ^ m_leading[0][q[i]];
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
            const quint32 x = value ^ load32(p + i + total);
            value = kCrc.entry[3][x & 0xFFu] ^ kCrc.entry[2][(x >> 8) & 0xFFu]
                  ^ kCrc.entry[1][(x >> 16) & 0xFFu] ^ kCrc.entry[0][x >> 24]
                  ^ m_leading[4][p[i]] ^ m_leading[3][p[i + 1]] ^ m_leading[2][p[i + 2]]
                  ^ m_leading[1][p[i + 3]];
        }
        for (; i < steps; ++i)
            value = crcStep(value ^ m_leading[0][p[i]], p[i + total]);
        m_value = value;
        m_start = start;
        return value;
    }
    m_start = start;
    m_total = total;
    m_value = CCRC32::compute(frame, total);
    return m_value;
}

namespace {

// Frame lengths the chain is asked about: a long header's 16-bit length plus 32.
constexpr int kLongestFrame = 65535 + 32;

// The shift by n bytes as a factor: [n] is x^(8n - 1) mod the polynomial,
// bit-reflected; the minus one makes up for the product of two reflected
// registers, which comes out multiplied by x. Filled once, 256 KiB; a
// check's load from it runs beside the work on its registers.
const std::vector<quint32>& shiftFactors()
{
    static const std::vector<quint32> factors = [] {
        std::vector<quint32> f(size_t(kLongestFrame + 9));
        quint32 r = crcUnstepZero(1u << 24);   // x^7 times x^-8
        for (quint32& factor : f) {
            factor = r;
            r = crcStep(r, 0);
        }
        return f;
    }();
    return factors;
}

// A 64-bit product brought down to a register: its low 32 bits are reduced
// as four zero bytes fed through the CRC would, and the high 32 bits added.
inline quint32 reduceByTable(quint64 value)
{
    const quint32 low = quint32(value);
    return kCrc.entry[3][low & 0xFFu] ^ kCrc.entry[2][(low >> 8) & 0xFFu] ^ kCrc.entry[1][(low >> 16) & 0xFFu]
         ^ kCrc.entry[0][low >> 24] ^ quint32(value >> 32);
}

quint64 carrylessMultiplyPortable(quint32 a, quint32 b)
{
    quint64 product = 0;
    for (int i = 0; i < 32; ++i)
        product ^= (quint64(a) << i) & (0 - quint64((b >> i) & 1u));
    return product;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TARVIK_CHAIN_CLMUL 1
__attribute__((target("pclmul,sse2"))) quint64 carrylessMultiplyClmul(quint32 a, quint32 b)
{
    const __m128i x = _mm_clmulepi64_si128(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)), 0x00);
    return quint64(_mm_cvtsi128_si64(x));
}

// Read once at load, so that a check passes no guard for it. The feature
// bits are set up first: this runs among the static constructors.
const bool kHasClmul = (__builtin_cpu_init(), __builtin_cpu_supports("pclmul"));

inline quint64 carrylessMultiply(quint32 a, quint32 b)
{
    return kHasClmul ? carrylessMultiplyClmul(a, b) : carrylessMultiplyPortable(a, b);
}

// The low 32 bits of each 64-bit value an 8-byte read of the chain's bytes
// keeps: the first 0 to 7 bytes.
alignas(16) constexpr quint64 kLeadingBytes[8] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF,
                                                  0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};

// The checks below stay in the vector registers: moving values to and from
// the general ones would queue behind the multiplications.

// A 64-bit value in the low lane brought down to a register, as
// reduceByTable does, by Barrett reduction; the register is in the low 32 bits.
__attribute__((target("pclmul,sse2"))) inline __m128i reduceClmul(__m128i value, __m128i low32)
{
    const __m128i t = _mm_clmulepi64_si128(_mm_and_si128(value, low32), _mm_cvtsi64_si128(0x1F7011641LL), 0x00);
    const __m128i u = _mm_clmulepi64_si128(_mm_and_si128(t, low32), _mm_cvtsi64_si128(0x1DB710641LL), 0x00);
    return _mm_srli_epi64(_mm_xor_si128(value, u), 32);
}

// paddedRegister before its reduction, for the stream position `offset`
// bytes after the chain's anchor: the register and the first four bytes
// times x^64 (x^63 and the x of the product), the last four times x^32.
__attribute__((target("pclmul,sse2"))) inline __m128i paddedProduct(const quint32* registers, const char* bytes,
                                                                    quint64 offset, __m128i x63, __m128i low32)
{
    const __m128i word = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + (offset & ~quint64(7)))),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kLeadingBytes + (offset & 7))));
    const __m128i front = _mm_and_si128(_mm_xor_si128(_mm_cvtsi32_si128(int(registers[offset >> 3])), word), low32);
    return _mm_xor_si128(_mm_clmulepi64_si128(front, x63, 0x00), _mm_srli_epi64(word, 32));
}

// The checks of a batch, by carry-less multiplication: the bit of each
// valid one is set. Every start lies at or after `anchor`, and eight bytes
// of the window (at `bytes`, the anchor's position) follow each register used.
__attribute__((target("pclmul,sse2"))) quint64 validFramesClmul(const qint64* starts, const int* totals, int count,
                                                                 const quint32* registers, qint64 anchor,
                                                                 const char* bytes)
{
    const quint32* factors = shiftFactors().data();
    const __m128i x63 = _mm_cvtsi32_si128(int(factors[8]));
    const __m128i low32 = _mm_setr_epi32(-1, 0, 0, 0);
    quint64 found = 0;
    for (int i = 0; i < count; ++i) {
        const quint64 start = quint64(starts[i] - anchor);
        const quint64 end = start + quint64(totals[i]);
        const int shiftBy = totals[i] + int(start & 7) - int(end & 7);
        // The start's value is shifted unreduced: of the 96-bit product, the
        // low 32 bits stand 8 bytes and the next 32 bits 4 bytes before the
        // top ones, so one multiplication by x^64 brings it to 64 bits.
        const __m128i product = _mm_clmulepi64_si128(paddedProduct(registers, bytes, start, x63, low32),
                                                     _mm_cvtsi32_si128(int(factors[shiftBy])), 0x00);
        const __m128i shifted = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(product, low32), x63, 0x00),
                                              _mm_srli_si128(product, 4));
        const __m128i atEnd = paddedProduct(registers, bytes, end, x63, low32);
        const __m128i sum = reduceClmul(_mm_xor_si128(atEnd, shifted), low32);
        found |= quint64(_mm_cvtsi128_si32(sum) == 0) << i;
    }
    return found;
}

// makeRegisters by carry-less multiplication: the register so far is kept
// as a 64-bit value that reduceClmul would bring down, and goes on sixteen
// bytes a step by four multiplications that do not wait on each other; both
// registers of a step are brought down beside it. Needs count >= 1.
__attribute__((target("pclmul,sse2"))) void makeRegistersClmul(quint32* r, size_t count, const uchar* p)
{
    const quint32* factors = shiftFactors().data();
    const __m128i by8 = _mm_cvtsi32_si128(int(factors[8]));
    const __m128i by12 = _mm_cvtsi32_si128(int(factors[12]));
    const __m128i by16 = _mm_cvtsi32_si128(int(factors[16]));
    const __m128i by20 = _mm_cvtsi32_si128(int(factors[20]));
    const __m128i low32 = _mm_setr_epi32(-1, 0, 0, 0);
    // A register in the high half reduces to itself.
    __m128i value = _mm_slli_epi64(_mm_cvtsi32_si128(int(r[-1])), 32);
    size_t i = 0;
    for (; i + 2 <= count; i += 2, p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The value is its low half 4 bytes on plus its high half; the first
        // word of the bytes joins the high half.
        const __m128i front = _mm_and_si128(value, low32);
        const __m128i back = _mm_and_si128(_mm_xor_si128(_mm_srli_epi64(value, 32), w), low32);
        const __m128i w1 = _mm_and_si128(_mm_srli_epi64(w, 32), low32);
        const __m128i w2 = _mm_and_si128(_mm_srli_si128(w, 8), low32);
        const __m128i w3 = _mm_srli_si128(w, 12);
        const __m128i between = _mm_xor_si128(
            _mm_xor_si128(_mm_clmulepi64_si128(front, by12, 0x00), _mm_clmulepi64_si128(back, by8, 0x00)), w1);
        const __m128i bytes = _mm_xor_si128(
            _mm_xor_si128(_mm_clmulepi64_si128(w1, by12, 0x00), _mm_clmulepi64_si128(w2, by8, 0x00)), w3);
        value = _mm_xor_si128(
            _mm_xor_si128(_mm_clmulepi64_si128(front, by20, 0x00), _mm_clmulepi64_si128(back, by16, 0x00)), bytes);
        r[i] = quint32(_mm_cvtsi128_si32(reduceClmul(between, low32)));
        r[i + 1] = quint32(_mm_cvtsi128_si32(reduceClmul(value, low32)));
    }
    if (i < count)
        r[i] = crcStep8(r[i - 1], p);
}
#else
quint64 carrylessMultiply(quint32 a, quint32 b)
{
    return carrylessMultiplyPortable(a, b);
}
#endif

// x * a * b mod the polynomial, for reflected registers a and b: the low half
// of the product stands x^32 above the high half, and four zero bytes fed
// through the CRC bring it down.
inline quint32 multiplyTimesX(quint32 a, quint32 b)
{
    return reduceByTable(carrylessMultiply(a, b));
}

} // namespace

namespace {

// The register taken on over `count` (0 to 7) bytes at `p` and then 8 - count
// zero bytes; reads 8 bytes.
Q_ALWAYS_INLINE quint32 paddedRegister(quint32 crc, const char* p, int count)
{
    const quint64 word = qFromLittleEndian<quint64>(p) & ((quint64(1) << (8 * count)) - 1);
    return crcStep8Added(crc ^ quint32(word), quint32(word >> 32));
}

// The `count` registers after r[-1], one every 8 bytes of `p`: sixteen bytes a
// step, the register between made beside it. A few are made from the tables,
// which need no set-up.
void makeRegisters(quint32* r, size_t count, const uchar* p)
{
#ifdef TARVIK_CHAIN_CLMUL
    if (kHasClmul && count >= 16)
        return makeRegistersClmul(r, count, p);
#endif
    quint32 crc = r[-1];
    size_t i = 0;
    for (; i + 2 <= count; i += 2, p += 16) {
        const quint32 x = crc ^ load32(p);
        const quint32 y = load32(p + 4);
        r[i] = crcStep8Added(x, y);
        r[i + 1] = crc = crcStep16Added(x, y, p);
    }
    if (i < count)
        r[i] = crcStep8(crc, p);
}

} // namespace

inline quint32 CCrcChain::registerAt(qint64 position, const char* window, qint64 windowBase) const
{
    const qint64 index = (position - m_anchor) / kStep;
    const qint64 from = m_anchor + index * kStep;
    auto p = reinterpret_cast<const uchar*>(window + (from - windowBase));
    quint32 crc = m_registers[size_t(index)];
    int count = int(position - from);
    if (count >= 4) {
        crc = crcStep4(crc, p);
        p += 4;
        count -= 4;
    }
    // The last one to three bytes in one step: each by the table of its
    // distance from the end.
    switch (count) {
    case 3: {
        const quint32 x = crc ^ (quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16));
        return (crc >> 24) ^ kCrc.entry[2][x & 0xFFu] ^ kCrc.entry[1][(x >> 8) & 0xFFu]
             ^ kCrc.entry[0][(x >> 16) & 0xFFu];
    }
    case 2: {
        const quint32 x = crc ^ (quint32(p[0]) | (quint32(p[1]) << 8));
        return (crc >> 16) ^ kCrc.entry[1][x & 0xFFu] ^ kCrc.entry[0][(x >> 8) & 0xFFu];
    }
    case 1: return crcStep(crc, p[0]);
    default: return crc;
    }
}

// Moves the anchor when the window has passed the registers, drops the
// registers of bytes long gone, and makes the registers up to `end`.
void CCrcChain::prepare(qint64 start, qint64 end, const char* window, qint64 windowBase)
{
    // The registers are usable while the bytes behind the chain's last are
    // still in the window.
    if (m_anchor < 0 || start < m_anchor || m_anchor + qint64(m_registers.size() - 1) * kStep < windowBase) {
        m_anchor = start;
        m_registers.assign(1, 0);
    } else if (const qint64 gone = (windowBase - m_anchor) / kStep; gone > 1024 && size_t(gone) * 2 > m_registers.size()) {
        m_registers.erase(m_registers.begin(), m_registers.begin() + gone);
        m_anchor += gone * kStep;
    }
    const qint64 last = m_anchor + qint64(m_registers.size() - 1) * kStep;
    if (last + kStep <= end) {
        const size_t from = m_registers.size();
        const size_t added = size_t((end - last) / kStep);
        m_registers.resize(from + added);
        quint32* r = m_registers.data() + from;
        makeRegisters(r, added, reinterpret_cast<const uchar*>(window + (last - windowBase)));
    }
}

// The check itself, once the registers reach the frame's end.
Q_ALWAYS_INLINE bool CCrcChain::valid(qint64 start, int total, const char* window, qint64 windowBase,
                                      qint64 windowEnd) const
{
    const qint64 end = start + total;
    // Where eight bytes can be read from both registers, each register is
    // taken on over the bytes up to its position and then zero bytes up to
    // the next register's place, without a branch on the count: R(q) times
    // x^(8 pad). The shift between them is changed by the difference of the pads.
    const qint64 startFrom = m_anchor + (start - m_anchor) / kStep * kStep;
    const qint64 endFrom = m_anchor + (end - m_anchor) / kStep * kStep;
    quint32 atStart, atEnd;
    int shiftBy = total;
    if (startFrom < windowBase) {
        // The bytes before `start` have left the window: from the register
        // after it, back over the bytes between.
        quint32 crc = m_registers[size_t((startFrom - m_anchor) / kStep + 1)];
        for (qint64 at = startFrom + kStep - 1; at >= start; --at)
            crc = crcUnstep(crc, uchar(window[at - windowBase]));
        atStart = crc;
    } else if (endFrom + kStep <= windowEnd) {
        const int startPad = kStep - int(start - startFrom);
        atStart = paddedRegister(m_registers[size_t((startFrom - m_anchor) / kStep)],
                                 window + (startFrom - windowBase), kStep - startPad);
        shiftBy -= startPad;
    } else {
        atStart = registerAt(start, window, windowBase);
    }
    if (endFrom + kStep <= windowEnd) {
        const int endPad = kStep - int(end - endFrom);
        atEnd = paddedRegister(m_registers[size_t((endFrom - m_anchor) / kStep)],
                               window + (endFrom - windowBase), kStep - endPad);
        shiftBy += endPad;
    } else {
        atEnd = registerAt(end, window, windowBase);
    }
    return (atEnd ^ multiplyTimesX(atStart, shiftFactors()[size_t(shiftBy)])) == 0;
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    if (total <= 0 || total > kLongestFrame || start < windowBase || start + total > windowEnd)
        return false;
    prepare(start, start + total, window, windowBase);
    return valid(start, total, window, windowBase, windowEnd);
}

int CCrcChain::firstValid(const qint64* starts, const int* totals, int count, const char* window,
                          qint64 windowBase, qint64 windowEnd)
{
    count = qMin(count, kMaxBatch);
    if (count <= 0)
        return -1;
    // The parser's batches ascend and lie in the window; any other is
    // judged frame by frame.
    qint64 furthest = 0;
    bool ordered = starts[0] >= windowBase;
    for (int i = 0; i < count; ++i) {
        furthest = qMax(furthest, starts[i] + totals[i]);
        ordered &= totals[i] > 0 && totals[i] <= kLongestFrame && (i == 0 || starts[i] > starts[i - 1]);
    }
    quint64 found = 0;
    if (!ordered || furthest > windowEnd) {
        for (int i = 0; i < count; ++i)
            found |= quint64(frameValid(starts[i], totals[i], window, windowBase, windowEnd)) << i;
        return found ? __builtin_ctzll(found) : -1;
    }
    prepare(starts[0], furthest, window, windowBase);
    // The checks are independent of each other: all are made before one
    // branch on their outcome. Where eight bytes of the window follow every
    // register they use, carry-less multiplication makes them.
#ifdef TARVIK_CHAIN_CLMUL
    if (kHasClmul && m_anchor + (starts[0] - m_anchor) / kStep * kStep >= windowBase && furthest + kStep <= windowEnd) {
        found = validFramesClmul(starts, totals, count, m_registers.data(), m_anchor, window + (m_anchor - windowBase));
        return found ? __builtin_ctzll(found) : -1;
    }
#endif
    for (int i = 0; i < count; ++i)
        found |= quint64(valid(starts[i], totals[i], window, windowBase, windowEnd)) << i;
    return found ? __builtin_ctzll(found) : -1;
}

} // namespace LegacyFramer
