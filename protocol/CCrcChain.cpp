#include "CCrcChain.h"

#include <QtEndian>

#include <cstring>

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

// The register at the step point before a position XOR the `count` bytes
// from there up to it, zeros behind them. The step reads 8 bytes: at the
// window's end, fewer are there to read.
static constexpr quint64 kKept[8] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF,
                                     0xFFFFFFFFFFFFFF};

Q_NEVER_INLINE static quint64 paddedWordAtEnd(quint32 crc, const char* bytes, qint64 count, qint64 readable)
{
    quint64 word = 0;
    memcpy(&word, bytes, size_t(readable));
    return (qFromLittleEndian(word) & kKept[count]) ^ crc;
}

Q_ALWAYS_INLINE static quint64 paddedWord(quint32 crc, const char* bytes, qint64 count, qint64 readable)
{
    if (Q_UNLIKELY(readable < 8))
        return paddedWordAtEnd(crc, bytes, count, readable);
    quint64 word;
    memcpy(&word, bytes, sizeof word);
    return (qFromLittleEndian(word) & kKept[count]) ^ crc;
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

// The pair of a frame among the window's bytes, once the registers reach the
// window's end, that ends within the longest shift. The anchor is the
// window's base.
Q_ALWAYS_INLINE CCRC32::StepPair CCrcChain::stepPair(qint64 start, qint64 end, const char* window, qint64 windowBase,
                                                     qint64 windowEnd) const
{
    // Positions lie at or after the base: the steps are counted unsigned.
    const quint64 from = quint64(start - windowBase);
    const quint64 to = quint64(end - windowBase);
    const qint64 size = windowEnd - windowBase;
    const quint64 fromPoint = from / kStep * kStep;
    const quint64 toPoint = to / kStep * kStep;
    const quint32* registers = m_registers.data();
    return {paddedWord(registers[from / kStep], window + fromPoint, qint64(from - fromPoint), size - qint64(fromPoint)),
            paddedWord(registers[to / kStep], window + toPoint, qint64(to - toPoint), size - qint64(toPoint)),
            int(to / kStep - from / kStep)};
}

// A frame that starts behind every byte checked whole so far is checked
// whole, at the CRC's full speed: so is every frame of a clean stream; any
// other is judged by the registers, from the window's base on. Answers
// whether the frame is judged already, and if so `valid`.
Q_ALWAYS_INLINE bool CCrcChain::judgedAtOnce(qint64 start, int total, const char* window, qint64 windowBase,
                                             qint64 windowEnd, bool* valid)
{
    *valid = false;
    const qint64 end = start + total;
    if (total <= 0 || start < windowBase || end > windowEnd || total > CCRC32::kLongestShift - kStep)
        return true;
    if (start >= m_checkedUpTo) {
        m_checkedUpTo = end;
        *valid = CCRC32::compute(window + (start - windowBase), total) == 0;
        return true;
    }
    return false;
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    bool valid = false;
    if (!judgedAtOnce(start, total, window, windowBase, windowEnd, &valid)) {
        reach(window, windowBase, windowEnd);
        valid = CCRC32::stepPairHolds(stepPair(start, start + total, window, windowBase, windowEnd));
    }
    return valid;
}

void CCrcChain::framesValid(const Frame* frames, int count, const char* window, qint64 windowBase,
                            qint64 windowEnd, bool* valid)
{
    constexpr int kBatch = 64;
    CCRC32::StepPair pairs[kBatch];
    int index[kBatch];
    bool reached = false;
    for (int from = 0; from < count; from += kBatch) {
        int judged = 0;
        const int to = qMin(count, from + kBatch);
        for (int i = from; i < to; ++i) {
            const Frame& frame = frames[i];
            if (judgedAtOnce(frame.start, frame.total, window, windowBase, windowEnd, &valid[i]))
                continue;
            if (!reached) {
                reach(window, windowBase, windowEnd);
                reached = true;
            }
            pairs[judged] = stepPair(frame.start, frame.start + frame.total, window, windowBase, windowEnd);
            index[judged++] = i;
        }
        if (judged == 0)
            continue;
        bool results[kBatch];
        CCRC32::judgeStepPairs(pairs, judged, results);
        for (int k = 0; k < judged; ++k)
            valid[index[k]] = results[k];
    }
}
