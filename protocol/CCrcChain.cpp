#include "CCrcChain.h"

#include "CCRC32.h"

#include <cstring>

// R(position) times x^(8 pad), at the register point at or after the
// position: the bytes up to the position and zero bytes after them go in
// one step, so that two padded registers always lie whole steps apart. At
// the window's end the bytes are copied out, as the step reads 8.
Q_ALWAYS_INLINE quint32 CCrcChain::paddedRegister(qint64 position, int* pad, const char* window,
                                                  qint64 windowBase, qint64 windowEnd) const
{
    const qint64 index = (position - m_anchor) / kStep;
    const qint64 from = m_anchor + index * kStep;
    const int count = int(position - from);
    const quint32 crc = m_registers[size_t(index)];
    *pad = count > 0 ? kStep - count : 0;
    if (count == 0)
        return crc;
    const char* bytes = window + (from - windowBase);
    char tail[kStep] = {};
    if (from + kStep > windowEnd)
        bytes = static_cast<const char*>(memcpy(tail, bytes, size_t(count)));
    return CCRC32::stepPadded(crc, bytes, count);
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    const qint64 end = start + total;
    if (total <= 0 || total > CCRC32::kLongestShift - kStep || start < windowBase || end > windowEnd)
        return false;
    // The registers need the bytes from the anchor on: once the window has
    // moved past them they are made again from its base, which costs no
    // more than the bytes the window dropped.
    if (m_anchor < windowBase || start < m_anchor) {
        m_anchor = windowBase;
        m_registers.assign(1, 0);
    }
    const qint64 last = m_anchor + qint64(m_registers.size() - 1) * kStep;
    // A few steps past the end are made with them: the next claims a chunk
    // completes end close behind and then cost no extension each.
    if (end >= last + kStep) {
        const size_t have = m_registers.size();
        const qint64 steps = (qMin(end + kAhead, windowEnd) - last) / kStep;
        m_registers.resize(have + size_t(steps));
        CCRC32::stepRegisters(window + (last - windowBase), steps, m_registers[have - 1], &m_registers[have]);
    }
    // With the pads: R(end) x^(8 endPad) = R(start) x^(8 (startPad + shift)).
    int startPad = 0;
    int endPad = 0;
    const quint32 atStart = paddedRegister(start, &startPad, window, windowBase, windowEnd);
    const quint32 atEnd = paddedRegister(end, &endPad, window, windowBase, windowEnd);
    return atEnd == CCRC32::shiftZeros(atStart, total + endPad - startPad);
}
