/*
 * Decodes BESTSATS frames, a 4-byte entry count followed by 16-byte satellite entries, into a list
 * that the getters index. The body is checked against the count before any entry is read. The list
 * is replaced only once all entries are decoded, so a refused message leaves the previous
 * satellites in place.
 */
#include "CBestSats.h"

#include "LogFrame.h"

namespace {
constexpr int kCountLength = 4;
constexpr int kEntryLength = 16;
constexpr int kEntriesOffset = 32;

CBestSatsFactory s_bestSatsFactory;
} // namespace

bool CBestSats::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // The count itself must be present before it can be read.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < kCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (!hasCountedBody(message, kCountLength, count, kEntryLength))
        return false;

    QList<CBestSatsInfo> entries;
    entries.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        // Entry 2, for example, starts at 32 + 2 * 16 = 64.
        const int offset = kEntriesOffset + int(i) * kEntryLength;
        CBestSatsInfo entry;
        entry.system = read<quint32>(message, offset);
        entry.satelliteId = read<quint32>(message, offset + 4);
        entry.status = read<quint32>(message, offset + 8);
        entry.signalMask = read<quint32>(message, offset + 12);
        entries.append(entry);
    }
    m_entries = entries;
    m_count = int(count);
    return true;
}

quint32 CBestSats::getSystem(int i) const
{
    return (i >= 0 && i < m_entries.size()) ? m_entries.at(i).system : 0;
}

quint32 CBestSats::getSignalMask(int i) const
{
    return (i >= 0 && i < m_entries.size()) ? m_entries.at(i).signalMask : 0;
}
