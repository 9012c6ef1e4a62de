/*
 * Decodes the receiver's answers to control commands, which come either as a response code or as
 * an echo of the command. Each parse first checks the message id, then the form, and returns false
 * for what it can't accept. The static factories register the decoders during static
 * initialisation.
 */
#include "CReceiverControl.h"

#include "LogFrame.h"

namespace {
constexpr int kEchoLength = 8;

CLogFactory s_logFactory;
CUnlogFactory s_unlogFactory;
CResetFactory s_resetFactory;
CSaveConfigFactory s_saveConfigFactory;
CRxConfigFactory s_rxConfigFactory;

// The echo form of LOG and UNLOG: exactly 8 body bytes.
bool readEcho(const QByteArray& message, CLogEchoInfo& echo)
{
    using namespace LogFrame;
    if (bodyLength(message) != kEchoLength)
        return false;
    // The reads at 0, 4, 6 and 7 take 4 + 2 + 1 + 1 bytes, exactly the 8 checked above.
    echo.port = read<qint32>(message, kHeaderLength);
    echo.messageId = read<quint16>(message, kHeaderLength + 4);
    echo.messageType = read<quint8>(message, kHeaderLength + 6);
    echo.reserved = read<quint8>(message, kHeaderLength + 7);
    return true;
}
} // namespace

bool CLog::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    return isResponse(message) ? readResponse(message, m_responseId) : readEcho(message, m_echo);
}

bool CUnlog::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    const bool response = LogFrame::isResponse(message);
    if (!(response ? readResponse(message, m_responseId) : readEcho(message, m_echo)))
        return false;
    // Set only after the read succeeded, so a refused message leaves the flag matching the values
    // still held.
    m_isResponse = response;
    return true;
}

bool CReset::parse(const QByteArray& message)
{
    using namespace LogFrame;
    return isFrameOf(message, kMessageId) && isResponse(message)
        && readResponse(message, m_responseId);
}

bool CSaveConfig::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    const bool response = LogFrame::isResponse(message);
    if (response && !readResponse(message, m_responseId))
        return false;
    m_isResponse = response;
    return true;
}

bool CRxConfig::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // Without a full embedded header its length field could not be read.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < kHeaderLength)
        return false;
    // With a 28-byte header, an embedded body of 12 needs 28 + 12 = 40 bytes here; extra bytes are
    // accepted.
    const int embeddedBodyLength = read<quint16>(message, kHeaderLength + kBodyLengthOffset);
    return kHeaderLength + embeddedBodyLength <= bodyLength(message);
}
