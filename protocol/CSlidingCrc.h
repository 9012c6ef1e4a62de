#pragma once

#include <QtGlobal>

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
    // `start`. Bytes from stream position `readableFrom` (at most `start`) on
    // may be read through `frame` too; the previous start is used only when
    // it lies there, before `start` and less than `total` before it.
    quint32 frameCrc(qint64 start, const char* frame, int total, qint64 readableFrom);
    // Where the bytes for a slide to `start` begin: the previous start when
    // frameCrc can slide from it to a frame of `total` bytes, else `start`.
    qint64 slideFrom(qint64 start, int total) const;
    // Forget the previous start (the stream positions begin anew).
    void reset() { m_start = -1; }

private:
    qint64 m_start = -1;
    int m_total = 0;
    quint32 m_value = 0;
    int m_leadingFor = 0;       // the frame length `m_leading` was made for
    // [n][b]: the share of byte b when it leads `m_leadingFor` + n bytes.
    quint32 m_leading[5][256];
};
