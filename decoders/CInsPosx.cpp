/*
 * Decodes an INSPOSX message into the fields its getters return, and holds the static factory
 * object whose construction registers the decoder.
 */
#include "CInsPosx.h"

#include "LogFrame.h"

namespace {
CInsPosxFactory s_insPosxFactory;
} // namespace

bool CInsPosx::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // Runs before the checks, so a refused message can still reach the time fields.
    takeHeaderTime(message, m_gpsWeek, m_gpsMilliseconds);
    // A rejected message is reported as such; the last accepted values stay.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    // Offsets count from the start of the message, so the 54-byte body spans 28 to 81, ending with
    // the two bytes read at 80.
    m_insStatus = read<qint32>(message, 28);
    m_positionType = read<qint32>(message, 32);
    m_latitude = read<double>(message, 36);
    m_longitude = read<double>(message, 44);
    m_height = read<double>(message, 52);
    m_undulation = read<float>(message, 60);
    m_latitudeStdDev = read<float>(message, 64);
    m_longitudeStdDev = read<float>(message, 68);
    m_heightStdDev = read<float>(message, 72);
    m_extendedStatus = read<quint32>(message, 76);
    m_timeSinceUpdate = read<quint16>(message, 80);
    m_valid = true;
    return true;
}
