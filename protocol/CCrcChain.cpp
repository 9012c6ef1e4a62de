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

// The pair of a frame among the window's bytes, at or after the anchor,
// that ends within the longest shift.
Q_ALWAYS_INLINE CCRC32::StepPair CCrcChain::stepPair(qint64 start, qint64 end, const char* window, qint64 windowBase,
                                                     qint64 windowEnd)
{
    // Positions lie at or after the anchor: the steps are counted unsigned.
    const quint64 startStep = quint64(start - m_anchor) / kStep;
    const quint64 endStep = quint64(end - m_anchor) / kStep;
    // A few steps past the end are made with them: the next claims a chunk
    // completes end close behind and then cost no extension each.
    if (endStep >= m_registers.size()) {
        const size_t have = m_registers.size();
        const qint64 last = m_anchor + qint64(have - 1) * kStep;
        const qint64 steps = (qMin(end + kAhead, windowEnd) - last) / kStep;
        m_registers.resize(have + size_t(steps));
        CCRC32::stepRegisters(window + (last - windowBase), steps, m_registers[have - 1], &m_registers[have]);
    }
    const qint64 startPoint = m_anchor + qint64(startStep) * kStep;
    const qint64 endPoint = m_anchor + qint64(endStep) * kStep;
    const quint32* registers = m_registers.data();
    return {paddedWord(registers[startStep], window + (startPoint - windowBase), start - startPoint,
                       windowEnd - startPoint),
            paddedWord(registers[endStep], window + (endPoint - windowBase), end - endPoint, windowEnd - endPoint),
            int(endStep - startStep)};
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
    if (m_anchor < windowBase || start < m_anchor)
        follow(windowBase);
    return false;
}

bool CCrcChain::frameValid(qint64 start, int total, const char* window, qint64 windowBase, qint64 windowEnd)
{
    bool valid = false;
    if (!judgedAtOnce(start, total, window, windowBase, windowEnd, &valid)) {
        const CCRC32::StepPair pair = stepPair(start, start + total, window, windowBase, windowEnd);
        CCRC32::judgeStepPairs(&pair, 1, &valid);
    }
    return valid;
}

void CCrcChain::framesValid(const Frame* frames, int count, const char* window, qint64 windowBase,
                            qint64 windowEnd, bool* valid)
{
    constexpr int kBatch = 64;
    CCRC32::StepPair pairs[kBatch];
    int index[kBatch];
    for (int from = 0; from < count; from += kBatch) {
        int judged = 0;
        const int to = qMin(count, from + kBatch);
        for (int i = from; i < to; ++i) {
            const Frame& frame = frames[i];
            if (judgedAtOnce(frame.start, frame.total, window, windowBase, windowEnd, &valid[i]))
                continue;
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
