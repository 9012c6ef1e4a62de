#pragma once

#include <QtGlobal>

// The receiver's CRC-32 over a whole binary frame, its stored CRC included:
// zero exactly when the frame is valid. A run of false frame starts (binary
// syncs every few bytes, each claiming the same length) would cost a whole
// frame's CRC per start; instead the CRC of the previous start is slid on:
// each byte that leaves the front removes its share, each byte that joins at
// the end is folded in. Exact: a valid frame is found whatever went before.
// Playback's frame index reads files this way; the live framer judges its
// claims by CCrcChain.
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
    qint64 previousStart() const { return m_start; }
    // Forget the previous start (the stream positions begin anew).
    void reset() { m_start = -1; }

private:
    void buildLeading(int total);

    qint64 m_start = -1;
    int m_total = 0;
    quint32 m_value = 0;
    int m_leadingFor = 0;       // the frame length `m_leading` was made for
    // [n][b]: the share of byte b when it leads `m_leadingFor` + n bytes.
    quint32 m_leading[5][256];
};
