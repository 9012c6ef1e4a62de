#include "CCrcChain.h"

qint64 CCrcChain::keepFrom(qint64 position) const
{
    if (m_anchor < 0 || position < m_anchor)
        return position;
    return m_anchor + (position - m_anchor) / kStep * kStep;
}

// The registers from the window's base on stay as they are when the window
// lost whole steps in front (see keepFrom); else they are made again from
// its base.
void CCrcChain::follow(qint64 windowBase)
{
    const qint64 lost = windowBase - m_anchor;
    if (m_anchor >= 0 && lost > 0 && lost % kStep == 0 && size_t(lost / kStep) < m_registers.size()) {
        m_registers.erase(m_registers.begin(), m_registers.begin() + lost / kStep);
        m_anchor = windowBase;
        return;
    }
    m_anchor = windowBase;
    m_registers.assign(1, 0);
}

// Follows the window (see follow), and makes the registers up to its end at
// once: the next frames a chunk completes end close behind and then cost no
// extension each.
Q_ALWAYS_INLINE void CCrcChain::reach(const char* window, qint64 windowBase, qint64 windowEnd)
{
    if (Q_UNLIKELY(m_anchor != windowBase || (windowEnd - windowBase) / kStep >= qint64(m_registers.size())))
        extend(window, windowBase, windowEnd);
}

void CCrcChain::extend(const char* window, qint64 windowBase, qint64 windowEnd)
{
    if (m_anchor != windowBase)
        follow(windowBase);
    const size_t have = m_registers.size();
    const qint64 steps = (windowEnd - windowBase) / kStep + 1 - qint64(have);
    if (steps > 0) {
        m_registers.resize(have + size_t(steps));
        CCRC32::stepRegisters(window + (have - 1) * kStep, steps, m_registers[have - 1], &m_registers[have]);
    }
}

// A frame that starts behind every byte checked whole so far is checked
// whole, at the CRC's full speed: so is every frame of a clean stream, and
// one too short for the registers' words; any other is judged by the
// registers, from the window's base on. A frame outside the window, or
// longer than the registers reach, is no frame.
Q_ALWAYS_INLINE bool CCrcChain::judgeable(const Frame& frame, qint64 windowBase, qint64 windowEnd)
{
    return frame.total > 0 && frame.start >= windowBase && frame.start + frame.total <= windowEnd
           && frame.total <= CCRC32::kLongestShift - kStep;
}

Q_ALWAYS_INLINE bool CCrcChain::byRegisters(const Frame& frame, qint64 windowBase, qint64 windowEnd) const
{
    return frame.start < m_checkedUpTo && frame.total >= kStep && judgeable(frame, windowBase, windowEnd);
}

bool CCrcChain::judgedWhole(const Frame& frame, const char* window, qint64 windowBase, qint64 windowEnd)
{
    if (!judgeable(frame, windowBase, windowEnd))
        return false;
    m_checkedUpTo = qMax(m_checkedUpTo, frame.start + frame.total);
    return CCRC32::compute(window + (frame.start - windowBase), frame.total) == 0;
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    const Frame frame{start, total, 0};
    if (!byRegisters(frame, windowBase, windowEnd))
        return judgedWhole(frame, window, windowBase, windowEnd);
    reach(window, windowBase, windowEnd);
    return CCRC32::frameHolds(frame, m_registers.data(), window, windowBase);
}

// The frames are taken in order, a run of those judged by the registers at
// a time.
void CCrcChain::framesValid(const Frame* frames, int count, const char* window, qint64 windowBase,
                            qint64 windowEnd, bool* valid)
{
    for (int i = 0; i < count;) {
        if (!byRegisters(frames[i], windowBase, windowEnd)) {
            valid[i] = judgedWhole(frames[i], window, windowBase, windowEnd);
            ++i;
            continue;
        }
        int run = i + 1;
        while (run < count && byRegisters(frames[run], windowBase, windowEnd))
            ++run;
        reach(window, windowBase, windowEnd);
        CCRC32::judgeFrames(frames + i, run - i, m_registers.data(), window, windowBase, valid + i);
        i = run;
    }
}
