/*
 * Decodes a counted list of 32-byte entries and answers queries over it by port and by port name.
 * Parsing drops the validity flag first and raises it only once the count and body length agree,
 * so the stored entries are replaced as a whole or not touched.
 */
#include "CLogList.h"

#include "ReceiverTexts.h"

#include <QMap>

#include "LogFrame.h"

namespace {
constexpr int kLogCountLength = 4;
constexpr int kLogEntryLength = 32;
constexpr int kLogEntriesOffset = 32;

CLoglistFactory s_loglistFactory;
} // namespace

bool CLogList::parse(const QByteArray& message)
{
    using namespace LogFrame;
    m_valid = false;
    // The body must be longer than the count itself, so the count can be read before the entries
    // are measured.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kLogCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (count == 0 || !hasCountedBody(message, kLogCountLength, count, kLogEntryLength))
        return false;

    m_count = int(count);
    m_valid = true;
    m_entries.clear();
    for (quint32 i = 0; i < count; ++i) {
        // Offsets run from the start of the message, header included: entry 2 starts at 32 + 2 *
        // 32 = 96 and its last field, hold, at 124.
        const int offset = kLogEntriesOffset + int(i) * kLogEntryLength;
        CLogListInfo entry;
        entry.port = read<quint32>(message, offset);
        entry.messageId = read<quint16>(message, offset + 4);
        entry.messageType = read<quint8>(message, offset + 6);
        entry.reserved = read<quint8>(message, offset + 7);
        entry.trigger = read<quint32>(message, offset + 8);
        entry.period = read<double>(message, offset + 12);
        entry.offset = read<double>(message, offset + 20);
        entry.hold = read<quint32>(message, offset + 28);
        m_entries.append(entry);
    }
    return true;
}

QList<CLogListInfo> CLogList::getLogs() const
{
    return m_valid ? m_entries : QList<CLogListInfo>();
}

QList<CLogListInfo> CLogList::getLogsOnPort(int port) const
{
    QList<CLogListInfo> onPort;
    if (!m_valid)
        return onPort;
    for (const CLogListInfo& entry : m_entries)
        if (int(entry.port) == port)
            onPort.append(entry);
    return onPort;
}

QStringList CLogList::getLogSummary() const
{
    QHash<int, QString> names;
    const QMap<int, QString>& table = portDisplayNames();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        names.insert(it.key(), it.value());
    return getLogSummary(names);
}

QStringList CLogList::getLogSummary(const QHash<int, QString>& portNames) const
{
    // Counting by name rather than by code merges codes that share a display name, and codes
    // without a name are skipped. Two entries on a port named COM1 give "COM1(2 Log(s) )".
    QMap<QString, int> countByName;   // ascending by name
    for (const CLogListInfo& entry : m_entries) {
        const auto name = portNames.constFind(int(entry.port));
        if (name != portNames.constEnd())
            ++countByName[name.value()];
    }
    QStringList summary;
    for (auto it = countByName.constBegin(); it != countByName.constEnd(); ++it)
        summary.append(it.key() + "(" + QString::number(it.value()) + " Log(s) )");
    return summary;
}
