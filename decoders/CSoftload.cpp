/*
 * Decodes the receiver's answers to soft-load commands and its soft-load status. The command
 * decoders share one helper and differ only in the message id they accept, while the status
 * decoder reads a number from the body instead. The static factories register themselves during
 * static initialisation, before any message can arrive through them.
 */
#include "CSoftload.h"

#include "LogFrame.h"

namespace {
constexpr int kStatusLength = 4;

CSoftloadResetFactory s_softloadResetFactory;
CSoftloadCommitFactory s_softloadCommitFactory;
CSoftloadSrecFactory s_softloadSrecFactory;
CSoftloadDataFactory s_softloadDataFactory;
CSoftloadSetupFactory s_softloadSetupFactory;
CSoftloadStatusFactory s_softloadStatusFactory;

// The tests run left to right and stop at the first failure, so readResponse is reached only for a
// response with the right id.
bool parseResponseOnly(const QByteArray& message, quint16 id, qint32& responseId)
{
    using namespace LogFrame;
    return isFrameOf(message, id) && isResponse(message) && readResponse(message, responseId);
}
} // namespace

bool CSoftloadReset::parse(const QByteArray& message)
{
    return parseResponseOnly(message, kMessageId, m_responseId);
}

bool CSoftloadCommit::parse(const QByteArray& message)
{
    return parseResponseOnly(message, kMessageId, m_responseId);
}

bool CSoftloadSrec::parse(const QByteArray& message)
{
    return parseResponseOnly(message, kMessageId, m_responseId);
}

bool CSoftloadData::parse(const QByteArray& message)
{
    return parseResponseOnly(message, kMessageId, m_responseId);
}

bool CSoftloadSetup::parse(const QByteArray& message)
{
    return parseResponseOnly(message, kMessageId, m_responseId);
}

bool CSoftloadStatus::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // This is a minimum, so a longer body is accepted and its tail ignored.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < kStatusLength)
        return false;
    m_status = read<qint32>(message, kHeaderLength);
    return true;
}
