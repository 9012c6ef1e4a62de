/*
 * Splits an L-band tracking message into channels stored as raw bytes, whose fields are decoded
 * only when asked for. Parsing replaces the whole channel list, and the tracking count is worked
 * out from that list on each call.
 */
#include "CLbandTrackStat.h"

#include <QtEndian>

#include <cstring>

#include "LogFrame.h"

namespace {
constexpr int kLbandCountLength = 4;
// Counted from the start of the message, past the header and the count word.
constexpr int kChannelsOffset = 32;

CLbandTrackStatFactory s_lbandTrackStatFactory;
} // namespace

QString CLbandTrackStatChannel::beamName() const
{
    return LogFrame::text(bytes, kBeamNameLength);
}

quint32 CLbandTrackStatChannel::trackingStatus() const
{
    return qFromLittleEndian<quint32>(bytes + kStatusOffset);
}

float CLbandTrackStatChannel::floatAt(int offset) const
{
    // The bytes go through an integer to fix their order, and memcpy then moves the bits into the
    // float without breaking aliasing rules.
    const quint32 raw = qFromLittleEndian<quint32>(bytes + offset);
    float value = 0.0f;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

bool CLbandTrackStat::parse(const QByteArray& message)
{
    using namespace LogFrame;
    takeHeaderTime(message, m_gpsWeek, m_gpsMilliseconds);
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kLbandCountLength)
        return false;
    // A body that holds a count but not its channels leaves no channel.
    m_channels.clear();
    const quint32 count = read<quint32>(message, kHeaderLength);
    // Must precede the loop, which copies channels without further length checks.
    if (!hasCountedBody(message, kLbandCountLength, count, CLbandTrackStatChannel::kLength))
        return false;

    for (quint32 i = 0; i < count; ++i) {
        CLbandTrackStatChannel channel;
        copyBytes(message, kChannelsOffset + int(i) * CLbandTrackStatChannel::kLength,
                  channel.bytes, CLbandTrackStatChannel::kLength);
        m_channels.append(channel);
    }
    return true;
}

int CLbandTrackStat::getTrackingChannelCount() const
{
    int tracking = 0;
    for (const CLbandTrackStatChannel& channel : m_channels)
        if (channel.isTracking())
            ++tracking;
    return tracking;
}
