#pragma once

#include <QtGlobal>

#include <vector>

#include "CCRC32.h"

// Judges binary frame starts at a cost that does not depend on the length
// they claim, so that false syncs in any number and of any lengths cost no
// more than a few steps each. A start behind every byte checked whole so
// far is checked whole (so is every frame of a clean stream); one among
// bytes already checked (a false sync in a body, claims that overlap) is
// judged by registers, so no byte is checked whole twice. R(p), the CRC
// from zero of the bytes from a fixed anchor up to stream position p, is
// kept every 8 bytes; the bytes [q, e) end in their own valid CRC exactly
// when R(e) equals R(q) taken on over e - q zero bytes.
class CCrcChain
{
public:
    using Frame = CCRC32::Frame;

    // Whether the `total` bytes at stream position `start` end in their own
    // valid CRC. `window` holds the stream positions [windowBase, windowEnd).
    // The registers stay when the window lost whole steps in front (see
    // keepFrom); otherwise they are made again from its base.
    bool frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd);
    // The same for `count` frames at once, into valid[0 .. count).
    void framesValid(const Frame* frames, int count, const char* window, qint64 windowBase, qint64 windowEnd,
                     bool* valid);
    // Where a window that must keep `position` may start so that the
    // registers stay: the register point at or before it, while the chain
    // holds one there.
    qint64 keepFrom(qint64 position) const;

private:
    static bool judgeable(const Frame& frame, qint64 windowBase, qint64 windowEnd);
    bool byRegisters(const Frame& frame, qint64 windowBase, qint64 windowEnd) const;
    bool judgedWhole(const Frame& frame, const char* window, qint64 windowBase, qint64 windowEnd);
    void reach(const char* window, qint64 windowBase, qint64 windowEnd);
    void extend(const char* window, qint64 windowBase, qint64 windowEnd);
    void follow(qint64 windowBase);

    static constexpr int kStep = 8;
    qint64 m_checkedUpTo = 0;   // the end of the last frame checked whole
    qint64 m_anchor = -1;
    // [i]: R(m_anchor + kStep * i).
    std::vector<quint32> m_registers;
};
