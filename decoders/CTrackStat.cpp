/*
 * Decodes the receiver's tracking channels and derives from them which satellites are tracked and
 * which are used. parse rewrites the channel list, the block starts and both satellite sets in one
 * pass, so they always describe the same message. The getters by index or by satellite then search
 * that list, and the satellite counts come straight from the sets. System, signal, channel number
 * and tracking state are not separate fields: they are unpacked from bit ranges of the status
 * word.
 */
#include "CTrackStat.h"

#include <QDebug>
#include <QHash>

#include "DecodersLogCategory.h"
#include "LogFrame.h"

namespace {
constexpr int kTrackFixedLength = 16;   // position status, position type, cutoff, count
constexpr int kTrackCountOffset = 40;
constexpr int kTrackRecordsOffset = 44;
constexpr int kTrackRecordLength = 40;
constexpr int kChannelsPerBlock = 32;
constexpr int kLastChannelOfBlock = kChannelsPerBlock - 1;
// The states that count as tracking; a channel in any other state is listed but does not enter the
// satellite sets.
constexpr quint32 kTrackingStates[] = {4, 11};

// State is in bits 0 to 4, channel in bits 5 to 9 and signal type in bits 21 to 25. For example
// 0x2B gives state 11 and channel 1.
int trackingState(quint32 status) { return int(status & 0x1Fu); }
int channelField(quint32 status) { return int((status >> 5) & 0x1Fu); }
int signalType(quint32 status) { return int((status >> 21) & 0x1Fu); }

bool isTracking(quint32 status)
{
    for (quint32 state : kTrackingStates)
        if (quint32(trackingState(status)) == state)
            return true;
    return false;
}

// Signal names per system and signal type; the keys of the signal display table.
const QHash<int, QHash<int, QString>>& signalNames()
{
    // Outer key is the 3-bit system of the status word, not the shared satellite-system key; inner
    // key is the signal type, whose meaning depends on the system.
    static const QHash<int, QHash<int, QString>> names = {
        {0, {{0, "L1 C/A"}, {5, "L2 P"}, {9, "L2 P(Y)"}, {14, "L5 Q"}, {16, "L1C"}, {17, "L2 C"}}},
        {1, {{0, "L1 C/A"}, {1, "L2 C/A"}, {5, "L2 P"}, {6, "L3"}}},
        {2, {{0, "L1 C/A"}, {6, "L5I"}}},
        {3, {{1, "E1B"}, {2, "E1C"}, {6, "E6b"}, {7, "E6c"}, {12, "E5a Q"}, {17, "E5b Q"},
             {20, "AltBOC Q"}}},
        {4, {{0, "B1 with D1 data"}, {1, "B2 with D1 data"}, {2, "B3 with D1 data"},
             {4, "B1 with D2 data"}, {5, "B2 with D2 data"}, {6, "B3 with D2 data"},
             {7, "B1C"}, {9, "B2a"}}},
        {5, {{0, "L1 C/A"}, {14, "L5Q"}, {16, "L1C"}, {17, "L2C"}, {27, "L6"}}},
        {6, {{0, "L5 SPS"}}},
        {7, {{19, "L-Band"}}},
    };
    return names;
}

CTrackstatFactory s_trackstatFactory;
} // namespace

bool CTrackStat::parse(const QByteArray& message)
{
    using namespace LogFrame;
    takeHeaderTime(message, m_gpsWeek, m_gpsMilliseconds);
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < 4)
        return false;
    // A body too short for the count is refused before the count is read.
    if (bodyLength(message) < kTrackFixedLength
        || !hasCountedBody(message, kTrackFixedLength, read<quint32>(message, kTrackCountOffset), kTrackRecordLength)) {
        // Logged only for a body of at least 4 bytes; a shorter one is refused silently.
        qCDebug(lcDecoders) << "INVALID TRACKSTAT LOG IN PARSER";
        return false;
    }
    const quint32 count = read<quint32>(message, kTrackCountOffset);

    // The channels are overwritten in place: a message with as many channels
    // as the last one, the usual case, allocates nothing.
    while (m_channels.size() > int(count))
        m_channels.removeLast();
    m_blockStarts.clear();
    m_tracked.clear();
    m_used.clear();
    // No real field is -1, so the first channel never opens a block.
    int previousField = -1;
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kTrackRecordsOffset + int(i) * kTrackRecordLength;
        CTrackStatChannel channel;
        channel.prn = read<quint16>(message, offset);
        channel.glonassFrequency = read<qint16>(message, offset + 2);
        channel.status = read<quint32>(message, offset + 4);
        channel.pseudorange = read<double>(message, offset + 8);
        channel.doppler = read<float>(message, offset + 16);
        channel.cno = read<float>(message, offset + 20);
        channel.lockTime = read<float>(message, offset + 24);
        channel.residual = read<float>(message, offset + 28);
        channel.rejectCode = read<quint32>(message, offset + 32);
        channel.weight = read<float>(message, offset + 36);
        if (int(i) < m_channels.size())
            m_channels[int(i)] = channel;
        else
            m_channels.append(channel);

        const int field = channelField(channel.status);
        // The 5-bit field wraps after 31, so leaving 31 marks the next block. Several signals may
        // share a field, hence the test for a change: fields 31, 31, 0 open one block, at the 0.
        if (field != previousField && previousField == kLastChannelOfBlock)
            m_blockStarts.append(int(i));
        previousField = field;

        // Must come after the block bookkeeping: idle channels still take part in the numbering.
        if (channel.prn == 0 || !isTracking(channel.status))
            continue;
        const int system = systemOfChannelStatus(channel.status);
        const quint8 prn = quint8(channel.prn & 0xFFu);
        m_tracked.insert(system, prn);
        // Reached only by tracked channels, so the used set is always part of the tracked set. One
        // used signal is enough to count the satellite.
        if (channel.rejectCode == 0)
            m_used.insert(system, prn);
    }
    return true;
}

void CTrackStat::SatelliteSet::clear()
{
    // An empty set has nothing to reset, which spares clearing all the bitsets.
    if (m_total == 0)
        return;
    for (std::bitset<256>& members : m_members)
        members.reset();
    m_counts.fill(0);
    m_total = 0;
}

void CTrackStat::SatelliteSet::insert(int system, quint8 prn)
{
    // The duplicate test keeps the counts right when a satellite is tracked on several signals.
    // The range test comes first, as it guards the array index.
    if (system < 0 || system >= kSystems || m_members[size_t(system)].test(prn))
        return;
    m_members[size_t(system)].set(prn);
    ++m_counts[size_t(system)];
    ++m_total;
}

int CTrackStat::getSystem(int i) const
{
    if (i < 0 || i >= m_channels.size())
        return -1;
    return systemOfChannelStatus(m_channels.at(i).status);
}

// Restores the number beyond the 5-bit field by adding 32 for each block start at or before i.
// With a start at index 40, a channel there with field 0 is number 32.
int CTrackStat::getChannelNumber(int i) const
{
    if (i < 0 || i >= m_channels.size())
        return 0;
    int blocks = 0;
    for (int start : m_blockStarts)
        if (start <= i)
            ++blocks;
    return kChannelsPerBlock * blocks + channelField(m_channels.at(i).status);
}

// The pointer refers into m_channels, so it must not be kept across a parse.
const CTrackStatChannel* CTrackStat::firstChannel(int prn, int system) const
{
    for (const CTrackStatChannel& channel : m_channels)
        if (int(channel.prn) == prn && systemOfChannelStatus(channel.status) == system)
            return &channel;
    return nullptr;
}

// With several signals on one satellite this is the value of the first channel in message order,
// not the strongest.
float CTrackStat::getCNo(int prn, int system) const
{
    const CTrackStatChannel* channel = firstChannel(prn, system);
    return channel ? channel->cno : kAbsentCNo;
}

quint32 CTrackStat::getRejectCode(int prn, int system) const
{
    const CTrackStatChannel* channel = firstChannel(prn, system);
    return channel ? channel->rejectCode : kAbsentRejectCode;
}

// Names come in channel order without repeats; signals missing from the name table are left out.
QStringList CTrackStat::getSignalNames(int prn, int system) const
{
    QStringList names;
    for (const CTrackStatChannel& channel : m_channels) {
        if (int(channel.prn) != prn || systemOfChannelStatus(channel.status) != system)
            continue;
        const QString name = signalNameOfChannelStatus(channel.status, system);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QString CTrackStat::signalNameOfChannelStatus(quint32 status, int system)
{
    // An unknown system yields an empty inner table and an unknown type an empty string, so
    // neither needs a test.
    return signalNames().value(system).value(signalType(status));
}
