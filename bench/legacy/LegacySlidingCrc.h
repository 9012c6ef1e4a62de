#pragma once
// The framer as it stood at commit 2c481a0, before the claims were judged by
// one CRC chain: built into the framing and routing benches only, so that
// both framers are timed in the same run. Not product code.


#include <QtGlobal>

#include <vector>

namespace LegacyFramer {

// The receiver's CRC-32 over a whole binary frame, its stored CRC included:
// zero exactly when the frame is valid. A run of false frame starts (binary
// syncs every few bytes, each claiming the same length) would cost a whole
// frame's CRC per start; instead the CRC of the previous start is slid on:
// each byte that leaves the front removes its share, each byte that joins at
// the end is folded in. Exact: a valid frame is found whatever went before.
class CSlidingCrc
{
public:
    // The CRC of the `total` bytes at `frame`, which sit at stream position
    // `start`. The bytes at stream positions [readableFrom, readableTo) may
    // be read through `frame` too; the previous start is slid from when it
    // claimed the same length, lies less than `total` away (before or after)
    // and the bytes between lie there.
    quint32 frameCrc(qint64 start, const char* frame, int total, qint64 readableFrom, qint64 readableTo);
    // Whether frameCrc can slide to `start` from the previous start, and
    // that start (its bytes are needed as well).
    bool canSlide(qint64 start, int total) const
    {
        return m_total == total && m_start >= 0 && m_start != start && qAbs(start - m_start) < total;
    }
    // frameCrc's common case, inline for runs of syncs a few bytes apart: a
    // start at most 8 bytes after the previous one, of its length, once the
    // shares are made and the previous start's bytes are readable. Sets
    // `crc` and answers true, or answers false and leaves it to frameCrc.
    Q_ALWAYS_INLINE bool slideForward(qint64 start, const char* frame, int total, qint64 readableFrom, quint32* crc)
    {
        const qint64 steps = start - m_start;
        if (!runs(total, readableFrom) || steps <= 0 || steps > 8)
            return false;
        Run r = run();
        *crc = slide(r, start, frame, total);
        endRun(r);
        return true;
    }
    // The same for a caller that slides along many starts: the previous
    // start and its CRC, kept where the caller keeps them meanwhile.
    struct Run
    {
        qint64 start;
        quint32 value;
    };
    bool runs(int total, qint64 readableFrom) const
    {
        return m_total == total && m_leadingFor == total && m_start >= 0 && m_start >= readableFrom;
    }
    Run run() const { return {m_start, m_value}; }
    void endRun(const Run& r)
    {
        m_start = r.start;
        m_value = r.value;
    }
    // The CRC at `start`, 1 to 8 bytes after `run.start`, which moves on to it.
    Q_ALWAYS_INLINE quint32 slide(Run& run, qint64 start, const char* frame, int total) const
    {
        const qint64 steps = start - run.start;
        const uchar* p = reinterpret_cast<const uchar*>(frame) - steps;
        quint32 value = run.value;
        int i = 0;
        for (; i + 4 <= steps; i += 4) {
            const uchar* q = p + i + total;
            const quint32 x = value ^ (quint32(q[0]) | (quint32(q[1]) << 8) | (quint32(q[2]) << 16) | (quint32(q[3]) << 24));
            value = s_entry[3][x & 0xFFu] ^ s_entry[2][(x >> 8) & 0xFFu] ^ s_entry[1][(x >> 16) & 0xFFu]
                  ^ s_entry[0][x >> 24] ^ m_leading[4][p[i]] ^ m_leading[3][p[i + 1]]
                  ^ m_leading[2][p[i + 2]] ^ m_leading[1][p[i + 3]];
        }
        for (; i < steps; ++i) {
            const quint32 x = value ^ m_leading[0][p[i]];
            value = s_entry[0][(x ^ p[i + total]) & 0xFFu] ^ (x >> 8);
        }
        run.start = start;
        run.value = value;
        return value;
    }
    qint64 previousStart() const { return m_start; }
    // Forget the previous start (the stream positions begin anew).
    void reset() { m_start = -1; }

private:
    void buildLeading(int total);

    // The byte tables: [0] a byte at a time, [k] a byte k places further back.
    static const quint32 (&s_entry)[8][256];

    qint64 m_start = -1;
    int m_total = 0;
    quint32 m_value = 0;
    int m_leadingFor = 0;       // the frame length `m_leading` was made for
    // [n][b]: the share of byte b when it leads `m_leadingFor` + n bytes.
    quint32 m_leading[5][256];
};

// The same question for a start that cannot slide: false syncs that claim
// different lengths. With R(i) the CRC from a fixed anchor up to stream
// position i, the CRC of the bytes [q, e) is R(e) ^ R(q) * x^(8(e-q)) mod the
// polynomial. R is kept every 8 bytes from the anchor, so one start costs
// a few byte steps and one carry-less multiplication, whatever it claims.
class CCrcChain
{
public:
    // Whether the `total` bytes at stream position `start` end in their own
    // valid CRC. `window` holds the stream positions [windowBase, windowEnd),
    // and start + total must not pass windowEnd.
    bool frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd);
    // The same for the first kMaxBatch of `count` frames: the index of the
    // first valid one, or -1 when none is. The checks do not wait on each
    // other's outcome, so they run side by side.
    static constexpr int kMaxBatch = 64;
    int firstValid(const qint64* starts, const int* totals, int count, const char* window, qint64 windowBase,
                   qint64 windowEnd);
    void reset()
    {
        m_anchor = -1;
        m_registers.clear();
    }

private:
    static constexpr int kStep = 8;
    quint32 registerAt(qint64 position, const char* window, qint64 windowBase) const;
    void prepare(qint64 start, qint64 end, const char* window, qint64 windowBase);
    bool valid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd) const;

    qint64 m_anchor = -1;
    // [i]: the CRC, from 0, of the bytes [m_anchor, m_anchor + kStep * i).
    std::vector<quint32> m_registers;
};

} // namespace LegacyFramer
