/*
 * Decodes ELEVATIONCUTOFF messages, either a response with its code or a 12-byte echo of the
 * command. An echo becomes the latest cutoff and also updates the list kept per constellation; a
 * response leaves both untouched.
 */
#include "CElevationCutOff.h"

#include "LogFrame.h"

namespace {
CElevationCutOffFactory s_elevationCutOffFactory;
} // namespace

bool CElevationCutOff::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    if (LogFrame::isResponse(message)) {
        if (!readResponse(message, m_responseId))
            return false;
        m_isResponse = true;
        return true;
    }
    if (bodyLength(message) != kEchoLength)
        return false;

    CElevationCutOffInfo echo;
    echo.constellation = read<qint32>(message, 28);
    echo.angle = read<float>(message, 32);
    echo.reserved = read<quint32>(message, 36);
    m_isResponse = false;
    m_lastEcho = echo;
    // Echoes for constellations 1, 2 and 1 again leave two entries, the first with the newest
    // angle.
    for (CElevationCutOffInfo& kept : m_echoes) {
        if (kept.constellation == echo.constellation) {
            kept = echo;
            return true;
        }
    }
    m_echoes.append(echo);
    return true;
}
