/*
 * Accepts a log-file status message only at its exact body length, keeps the body, and decodes two
 * words from it on request. The validity flag decides whether the getters read the body or return
 * their fallback.
 */
#include "CLogFileStatus.h"

#include "LogFrame.h"

namespace {
constexpr int kFileStateBodyOffset = 0;
constexpr int kFreeSpaceBodyOffset = 140;

CLogFileStatusFactory s_logFileStatusFactory;
} // namespace

bool CLogFileStatus::parse(const QByteArray& message)
{
    using namespace LogFrame;
    m_valid = false;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    m_valid = true;
    m_body = message.mid(kHeaderLength, kBodyLength);
    return true;
}

quint32 CLogFileStatus::getFreeSpace() const
{
    return m_valid ? LogFrame::read<quint32>(m_body, kFreeSpaceBodyOffset) : 0;
}

qint64 CLogFileStatus::getFileState() const
{
    // Widened to 64 bits so that -1 cannot collide with any unsigned 32-bit state.
    return m_valid ? qint64(LogFrame::read<quint32>(m_body, kFileStateBodyOffset)) : -1;
}
