#include "CCRC32.h"

#include <QtEndian>

#include <array>
#include <cstring>

// Carry-less multiplication folds long runs of bytes several times faster
// than the tables; TARVIK_PORTABLE builds the tables alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(TARVIK_PORTABLE)
#define TARVIK_CRC_CLMUL 1
#include <immintrin.h>
#endif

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

// One step of the eight slice tables on 8 bytes read little-endian, the
// register XORed into their low half.
inline quint32 wordStep(quint64 word)
{
    const quint32 lo = quint32(word);
    const quint32 hi = quint32(word >> 32);
    return kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu] ^ kTables[5][(lo >> 16) & 0xFFu]
           ^ kTables[4][lo >> 24] ^ kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu]
           ^ kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
}

// Eight bytes at `p` into the CRC in one step of the eight slice tables.
inline quint32 sliceStep(const unsigned char* p, quint32 crc)
{
    return wordStep((quint64(loadLittleEndian32(p + 4)) << 32 | loadLittleEndian32(p)) ^ crc);
}

#ifdef TARVIK_CRC_CLMUL
// Folding by carry-less multiplication (Intel's white paper "Fast CRC
// Computation for Generic Polynomials Using PCLMULQDQ Instruction"), with the
// bit-reflected constants of the polynomial 0xEDB88320: four 16-byte lanes
// are folded 64 bytes at a time, then into one lane, to 64 bits, and Barrett
// reduced to the 32-bit register. `count` is at least 64 and a multiple of 16.
// The register goes in and comes out as the table code keeps it.
__attribute__((target("pclmul,sse4.1"))) quint32 clmulCrc(const unsigned char* p, qsizetype count, quint32 crc)
{
    alignas(16) static const quint64 k1k2[] = {0x0154442bd4ULL, 0x01c6e41596ULL};
    alignas(16) static const quint64 k3k4[] = {0x01751997d0ULL, 0x00ccaa009eULL};
    alignas(16) static const quint64 k5k0[] = {0x0163cd6124ULL, 0x0000000000ULL};
    alignas(16) static const quint64 poly[] = {0x01db710641ULL, 0x01f7011641ULL};

    __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x00));
    __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x10));
    __m128i x3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x20));
    __m128i x4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x30));
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(crc)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    p += 64;
    count -= 64;

    while (count >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, x0, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        const __m128i y5 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x00));
        const __m128i y6 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x10));
        const __m128i y7 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x20));
        const __m128i y8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 0x30));
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), y5);
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), y6);
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), y7);
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), y8);
        p += 64;
        count -= 64;
    }

    // Four lanes into one.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    for (const __m128i next : {x2, x3, x4}) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, next), x5);
    }
    while (count >= 16) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, next), x5);
        p += 16;
        count -= 16;
    }

    // 128 bits to 64.
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    x3 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_srli_si128(x1, 8);
    x1 = _mm_xor_si128(x1, x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, x3);
    x1 = _mm_clmulepi64_si128(x1, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);

    // Barrett reduction to 32 bits.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_and_si128(x1, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x10);
    x2 = _mm_and_si128(x2, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return quint32(_mm_extract_epi32(x1, 1));
}

// Read once as the program loads; anything run before that, or on a
// processor without the instructions, takes the tables.
const bool kHasClmul = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}();

Q_ALWAYS_INLINE bool hasClmul()
{
    return kHasClmul;
}

constexpr qsizetype kClmulMinimum = 64;
#endif

} // namespace

quint32 CCRC32::compute(const char* bytes, qsizetype count, quint32 start)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes);
    quint32 crc = start;
#ifdef TARVIK_CRC_CLMUL
    if (count >= kClmulMinimum && hasClmul()) {
        const qsizetype folded = count & ~qsizetype(15);
        crc = clmulCrc(p, folded, crc);
        p += folded;
        count -= folded;
    }
#endif
    while (count >= kSlices) {
        crc = sliceStep(p, crc);
        p += kSlices;
        count -= kSlices;
    }
    while (count-- > 0)
        crc = kTables[0][(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
    return crc;
}

void CCRC32::stepRegisters(const char* bytes, qsizetype steps, quint32 start, quint32* out)
{
    auto p = reinterpret_cast<const unsigned char*>(bytes);
    quint32 crc = start;
    for (qsizetype i = 0; i < steps; ++i, p += kSlices) {
        crc = sliceStep(p, crc);
        out[i] = crc;
    }
}

namespace {

inline quint32 zeroByte(quint32 crc)
{
    return kTables[0][crc & 0xFFu] ^ (crc >> 8);
}

#ifdef TARVIK_CRC_CLMUL
__attribute__((target("pclmul"))) quint64 clmulProduct(quint32 a, quint32 b)
{
    const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)), 0x00);
    return quint64(_mm_cvtsi128_si64(product));
}
#endif

// The carry-less product of a and b, four bits of b a step.
quint64 carrylessProduct(quint32 a, quint32 b)
{
    quint64 multiples[16];
    multiples[0] = 0;
    for (int i = 1; i < 16; ++i)
        multiples[i] = (i & 1) ? multiples[i - 1] ^ a : multiples[i / 2] << 1;
    quint64 product = 0;
    for (int shift = 0; shift < 32; shift += 4)
        product ^= multiples[(b >> shift) & 0xFu] << shift;
    return product;
}

// The carry-less product of two bit-reflected registers stands one power of
// x low: x times it mod the polynomial, its low word brought down as four
// zero bytes through the CRC would.
inline quint32 reducedTimesX(quint64 product)
{
    const quint32 low = quint32(product);
    return kTables[3][low & 0xFFu] ^ kTables[2][(low >> 8) & 0xFFu] ^ kTables[1][(low >> 16) & 0xFFu]
         ^ kTables[0][low >> 24] ^ quint32(product >> 32);
}

// The shift by 8k zero bytes as a factor of reducedTimesX, x^(64k - 1), for
// every k up to the longest shift: the chain shifts by whole 8-byte steps,
// and a table of those alone (33 KB) mostly stays in the cache when false
// syncs claim a new length each.
struct ShiftFactors
{
    quint32 factor[CCRC32::kLongestShift / 8 + 1];
    ShiftFactors();
};

// Made once, out of the way of the hot paths that look the table up.
Q_NEVER_INLINE ShiftFactors::ShiftFactors()
{
    factor[0] = 0xDB710641u;   // x^-1: the shift then leaves the register as it is
    for (int k = 1; k <= CCRC32::kLongestShift / 8; ++k) {
        factor[k] = factor[k - 1];
        for (int n = 0; n < 8; ++n)
            factor[k] = zeroByte(factor[k]);
    }
}

Q_ALWAYS_INLINE const ShiftFactors& shiftFactors()
{
    static const ShiftFactors factors;
    return factors;
}

// Each end of a frame as a word: the register at the step point before it
// XOR the 0 to 7 bytes from there up to it, read little-endian with zeros
// behind them. The word stands for the register at that end taken on to the
// step point after it; the two step points lie `steps` steps apart.
struct StepPair
{
    quint64 start;
    quint64 end;
    quint64 steps;
};

constexpr int kStep = 8;
constexpr quint64 kKept[kStep] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF,
                                  0xFFFFFFFFFFFFFF};

// Every frame is 8 bytes long at least, so the 8 bytes from the step point
// before its start and the 8 bytes up to its end lie among its own: the
// start's bytes are the first of those from its step point, the end's the
// last of those up to it.
Q_ALWAYS_INLINE StepPair stepPair(const CCRC32::Frame& frame, const quint32* registers, const char* bytes, qint64 base)
{
    const quint64 from = quint64(frame.start - base);
    const quint64 to = from + quint64(frame.total);
    quint64 first;
    quint64 last;
    memcpy(&first, bytes + from / kStep * kStep, sizeof first);
    memcpy(&last, bytes + to - kStep, sizeof last);
    // Shifted in two goes, so that a step point keeps none of them.
    const quint64 endBytes = qFromLittleEndian(last) >> (56 - 8 * (to % kStep)) >> 8;
    return {(qFromLittleEndian(first) & kKept[from % kStep]) ^ registers[from / kStep],
            endBytes ^ registers[to / kStep], to / kStep - from / kStep};
}

// A pair's words stand for the registers at its two ends, each taken on to
// the step point after it. Taking both on over one more step would not
// change whether they agree (x is prime to the polynomial), so each word is
// only reduced: the frame holds when the end's word and the start's, taken
// on over the steps between, leave nothing together.
Q_ALWAYS_INLINE bool holdsByTables(const StepPair& pair, const quint32* factor)
{
    return pair.steps <= quint64(CCRC32::kLongestShift / 8)
           && reducedTimesX(pair.end ^ carrylessProduct(reducedTimesX(pair.start), factor[pair.steps])) == 0;
}

Q_NEVER_INLINE bool frameHoldsByTables(const CCRC32::Frame& frame, const quint32* registers, const char* bytes,
                                       qint64 base)
{
    return holdsByTables(stepPair(frame, registers, bytes, base), shiftFactors().factor);
}

#ifdef TARVIK_CRC_CLMUL
// The register of the low half of the 64 bits in `value`'s low lane after
// four zero bytes, XOR their high half, in the low 32 bits: Barrett
// reduction by two carry-less multiplications (the constants of clmulCrc's
// last step). It brings a product of two registers down as reducedTimesX
// does. The value stays in the vector registers throughout, as moves to
// the general ones would lengthen the chain each judgement waits on.
__attribute__((target("pclmul,sse4.1"))) Q_ALWAYS_INLINE __m128i barrettFold(__m128i value)
{
    const __m128i constants = _mm_set_epi64x(0x01f7011641LL, 0x01db710641LL);
    const __m128i low32 = _mm_set_epi64x(0, 0xFFFFFFFFLL);
    const __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(value, low32), constants, 0x10);
    const __m128i product = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), constants, 0x00);
    return _mm_xor_si128(_mm_srli_epi64(value, 32), _mm_srli_epi64(product, 32));
}

__attribute__((target("pclmul,sse4.1"))) Q_ALWAYS_INLINE bool holdsByClmul(const StepPair& pair,
                                                                       const quint32* factor)
{
    if (pair.steps > quint64(CCRC32::kLongestShift / 8))
        return false;
    const __m128i shifted = _mm_clmulepi64_si128(barrettFold(_mm_cvtsi64_si128(qint64(pair.start))),
                                                 _mm_cvtsi32_si128(int(factor[pair.steps])), 0x00);
    return _mm_cvtsi128_si32(barrettFold(_mm_xor_si128(_mm_cvtsi64_si128(qint64(pair.end)), shifted))) == 0;
}

__attribute__((target("pclmul,sse4.1"))) void judgeByClmul(const CCRC32::Frame* frames, int count,
                                                           const quint32* registers, const char* bytes, qint64 base,
                                                           bool* valid)
{
    const quint32* factor = shiftFactors().factor;
    for (int i = 0; i < count; ++i)
        valid[i] = holdsByClmul(stepPair(frames[i], registers, bytes, base), factor);
}

__attribute__((target("pclmul,sse4.1"))) bool frameHoldsByClmul(const CCRC32::Frame& frame, const quint32* registers,
                                                                const char* bytes, qint64 base)
{
    return holdsByClmul(stepPair(frame, registers, bytes, base), shiftFactors().factor);
}
#endif

} // namespace

void CCRC32::judgeFrames(const Frame* frames, int count, const quint32* registers, const char* bytes, qint64 base,
                         bool* valid)
{
#ifdef TARVIK_CRC_CLMUL
    if (hasClmul())
        return judgeByClmul(frames, count, registers, bytes, base, valid);
#endif
    const quint32* factor = shiftFactors().factor;
    for (int i = 0; i < count; ++i)
        valid[i] = holdsByTables(stepPair(frames[i], registers, bytes, base), factor);
}

bool CCRC32::frameHolds(const Frame& frame, const quint32* registers, const char* bytes, qint64 base)
{
#ifdef TARVIK_CRC_CLMUL
    if (hasClmul())
        return frameHoldsByClmul(frame, registers, bytes, base);
#endif
    return frameHoldsByTables(frame, registers, bytes, base);
}

quint32 CCRC32::shiftZeros(quint32 crc, qint64 count)
{
    for (; count > 0 && crc != 0; count -= kLongestShift) {   // zeros stay zero
        const int part = int(qMin<qint64>(count, kLongestShift));
        quint64 product = 0;
#ifdef TARVIK_CRC_CLMUL
        if (hasClmul())
            product = clmulProduct(crc, shiftFactors().factor[part / 8]);
        else
#endif
            product = carrylessProduct(crc, shiftFactors().factor[part / 8]);
        crc = reducedTimesX(product);
        for (int n = part % 8; n > 0; --n)
            crc = zeroByte(crc);
    }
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
