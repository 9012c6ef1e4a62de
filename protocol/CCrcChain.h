#pragma once

#include <QtGlobal>

#include <vector>

// Judges binary frame starts at a cost that does not depend on the length
// they claim, so that false syncs in any number and of any lengths cost no
// more than a few steps each. R(p), the CRC from zero of the bytes from a
// fixed anchor up to stream position p, is kept every 8 bytes; the bytes
// [q, e) end in their own valid CRC exactly when R(e) equals R(q) taken on
// over e - q zero bytes.
class CCrcChain
{
public:
    // Whether the `total` bytes at stream position `start` end in their own
    // valid CRC. `window` holds the stream positions [windowBase, windowEnd);
    // a chain whose anchor has left the window starts again at its base.
    bool frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd);

private:
    quint32 paddedRegister(qint64 position, int* pad, const char* window, qint64 windowBase, qint64 windowEnd) const;

    static constexpr int kStep = 8;
    static constexpr int kAhead = 64;
    qint64 m_anchor = -1;
    // [i]: R(m_anchor + kStep * i).
    std::vector<quint32> m_registers;
};
