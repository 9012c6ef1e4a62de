/*
 * Decodes the receiver's time message by copying its fields from fixed offsets, once the frame and
 * exact body length have been checked.
 */
#include "CTime.h"

#include "LogFrame.h"

namespace {
CTimeFactory s_timeFactory;
} // namespace

bool CTime::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    // Offsets count from the start of the message, header included: the body begins at 28 and the
    // last field ends at 72.
    m_clockModelStatus = read<qint32>(message, 28);
    m_clockOffset = read<double>(message, 32);
    m_clockOffsetStdDev = read<double>(message, 40);
    m_utcOffset = read<double>(message, 48);
    m_utcYear = read<quint32>(message, 56);
    m_utcMonth = read<quint8>(message, 60);
    m_utcDay = read<quint8>(message, 61);
    m_utcHour = read<quint8>(message, 62);
    m_utcMinute = read<quint8>(message, 63);
    m_utcMilliseconds = read<quint32>(message, 64);
    m_utcStatus = read<qint32>(message, 68);
    return true;
}
