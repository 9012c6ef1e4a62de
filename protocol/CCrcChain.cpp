#include "CCrcChain.h"

#include "CCRC32.h"

quint32 CCrcChain::registerAt(qint64 position, const char* window, qint64 windowBase) const
{
    const qint64 index = (position - m_anchor) / kStep;
    const qint64 from = m_anchor + index * kStep;
    const quint32 crc = m_registers[size_t(index)];
    return position == from ? crc : CCRC32::compute(window + (from - windowBase), position - from, crc);
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    const qint64 end = start + total;
    if (total <= 0 || total > CCRC32::kLongestShift || start < windowBase || end > windowEnd)
        return false;
    // The registers need the bytes from the anchor on: once the window has
    // moved past them they are made again from its base, which costs no
    // more than the bytes the window dropped.
    if (m_anchor < windowBase || start < m_anchor) {
        m_anchor = windowBase;
        m_registers.assign(1, 0);
    }
    const qint64 last = m_anchor + qint64(m_registers.size() - 1) * kStep;
    if (end >= last + kStep) {
        const size_t have = m_registers.size();
        const qint64 steps = (end - last) / kStep;
        m_registers.resize(have + size_t(steps));
        CCRC32::stepRegisters(window + (last - windowBase), steps, m_registers[have - 1], &m_registers[have]);
    }
    if (m_factorFor != total) {
        m_factor = CCRC32::shiftFactor(total);
        m_factorFor = total;
    }
    return registerAt(end, window, windowBase) == CCRC32::shiftBy(registerAt(start, window, windowBase), m_factor);
}
