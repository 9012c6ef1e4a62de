/*
 * Runs the parse sequence shared by the command decoders: id check, header hook, then either the
 * response code or the echo body, and last the accepted() hook.
 */
#include "CCommandDecoder.h"

CCommandDecoder::CCommandDecoder(quint16 messageId, int echoLength, eEchoSize echoSize,
                                 eFlagRule flagRule, QObject* parent)
    : QObject(parent)
    , m_messageId(messageId)
    , m_echoLength(echoLength)
    , m_echoSize(echoSize)
    , m_flagRule(flagRule)
{
}

bool CCommandDecoder::echoFits(const QByteArray& message) const
{
    const int length = LogFrame::bodyLength(message);
    return m_echoSize == eEchoSize::eExactly ? length == m_echoLength : length >= m_echoLength;
}

bool CCommandDecoder::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, m_messageId))
        return false;
    const bool response = LogFrame::isResponse(message);
    readHeader(message);
    // Set ahead of the length tests, so under this rule even a message refused below changes
    // isResponse().
    if (m_flagRule == eFlagRule::eAfterHeaderCheck)
        m_isResponse = response;

    if (response) {
        if (!readResponse(message, m_responseId))
            return false;
    } else {
        if (!echoFits(message))
            return false;
        readEcho(message);
    }
    // Under eOnAccept this is the only assignment, so a refused message leaves the flag alone.
    m_isResponse = response;
    accepted();
    return true;
}
