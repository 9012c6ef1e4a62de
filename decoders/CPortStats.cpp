/*
 * Turns a port statistics log into one record per port and works out whether each port's counters
 * have grown since the log accepted before it. parse() finishes its checks before it changes any
 * member, so a rejected message leaves the earlier statistics and flags in place. The two activity
 * queries read the current list through comparableRecord().
 */
#include "CPortStats.h"

#include "LogFrame.h"

namespace {
constexpr int kPortCountLength = 4;
constexpr int kPortRecordLength = 40;
// Counted from the start of the message, so record i begins at 32 + 40 * i; the third one (i = 2)
// begins at byte 112.
constexpr int kPortRecordsOffset = 32;
constexpr int kLogsBeforeComparison = 2;

CPortStatsFactory s_portStatsFactory;
} // namespace

CPortStats::CPortStats(QObject* parent)
    : QObject(parent)
    , m_knownPorts({1, 2, 3, 7, 9, 10, 13, 14, 15, 17, 23, 24, 25, 26, 27, 28, 30, 31, 33,
                    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 46, 47, 48, 49, 50, 51})
{
}

bool CPortStats::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kPortCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (count == 0 || !hasCountedBody(message, kPortCountLength, count, kPortRecordLength))
        return false;

    m_current.clear();
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kPortRecordsOffset + int(i) * kPortRecordLength;
        CPortStatsInfo info;
        // The order of these pointers is the word order of the record: index 4, dropped, is read
        // from byte 16. Moving an entry changes which counter it receives.
        quint32* fields[] = {&info.port, &info.received, &info.transmitted, &info.acceptedReceived,
                             &info.dropped, &info.interrupts, &info.breaks, &info.parityErrors,
                             &info.framingErrors, &info.overruns};
        for (int f = 0; f < 10; ++f)
            *fields[f] = read<quint32>(message, offset + 4 * f);
        // A record beyond the end of the previous list keeps both flags at 0. So does a counter
        // that stayed equal or fell, for example from 500 to 20.
        if (int(i) < m_previous.size()) {
            const CPortStatsInfo& before = m_previous.at(int(i));
            info.transmitting = m_compareTransmit && info.transmitted != 0
                && info.transmitted > before.transmitted;
            info.receiving = m_compareReceive && info.received != 0
                && info.received > before.received;
        }
        m_current.append(info);
    }
    ++m_acceptedCount;
    // Replaced only after the loop, which still compares against the older list.
    m_previous = m_current;
    m_compareTransmit = true;
    m_compareReceive = true;
    return true;
}

const CPortStatsInfo* CPortStats::comparableRecord(int port) const
{
    // After a single log the flags are 0 only for want of a comparison, so the queries answer not
    // found instead of idle.
    if (!m_knownPorts.contains(port) || m_acceptedCount < kLogsBeforeComparison)
        return nullptr;
    for (const CPortStatsInfo& info : m_current)
        if (int(info.port) == port)
            return &info;
    return nullptr;
}

QPair<bool, bool> CPortStats::isPortTransmitting(int port) const
{
    const CPortStatsInfo* info = comparableRecord(port);
    return info ? qMakePair(info->transmitting != 0, true) : qMakePair(false, false);
}

QPair<bool, bool> CPortStats::isPortReceiving(int port) const
{
    const CPortStatsInfo* info = comparableRecord(port);
    return info ? qMakePair(info->receiving != 0, true) : qMakePair(false, false);
}
