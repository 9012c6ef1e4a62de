/*
 * Plays the receiver's part in a soft-load by reacting to each binary message the test receiver
 * hears. onBinary() records the command, looks up a scripted fault by command id and occurrence,
 * and then sends the fault's outcome or the normal response with the status log that belongs to
 * it. Spread flash statuses and delayed link drops run on single-shot timers after the answer.
 * Faults and settings are read when a command arrives, so they have to be in place before the
 * command they concern.
 */
#include "CSoftloadResponder.h"

#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include "CFrameBuilder.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"

namespace {
constexpr int kHeaderLength = 28;
constexpr int kCrcLength = 4;
constexpr quint32 kOk = 1;
constexpr qint32 kReadyForSetup = 2;
constexpr qint32 kReadyForData = 3;
constexpr qint32 kComplete = 8;
constexpr quint32 kDataTypeSetup = 3;
// Time for an answer to leave before the link goes down behind it.
constexpr int kDropAfterAnswerMs = 50;

// The bytes between header and CRC. A frame under 32 bytes gives an empty body, which the size
// checks in onBinary() then pass over.
QByteArray bodyOf(const QByteArray& frame)
{
    if (frame.size() < kHeaderLength + kCrcLength)
        return {};
    return frame.mid(kHeaderLength, frame.size() - kHeaderLength - kCrcLength);
}
} // namespace

CSoftloadResponder::CSoftloadResponder(CTestReceiver* receiver, QObject* parent)
    : QObject(parent)
    , m_receiver(receiver)
{
    m_receiver->answerCommand(CTestReceiver::kLogCommandId);
    connect(m_receiver, &CTestReceiver::binaryReceived, this, &CSoftloadResponder::onBinary);
}

void CSoftloadResponder::rejectAt(quint16 commandId, int occurrence, quint32 responseCode)
{
    // The step's value is a qint64, so it holds both an unsigned response code and a signed status
    // without loss.
    m_steps.append({commandId, occurrence, Fault::Reject, responseCode});
}

void CSoftloadResponder::errorStatusAt(quint16 commandId, int occurrence, qint32 status)
{
    m_steps.append({commandId, occurrence, Fault::ErrorStatus, status});
}

void CSoftloadResponder::silentAt(quint16 commandId, int occurrence)
{
    m_steps.append({commandId, occurrence, Fault::Silent, 0});
}

void CSoftloadResponder::dropLinkAt(quint16 commandId, int occurrence)
{
    m_steps.append({commandId, occurrence, Fault::DropLink, 0});
}

void CSoftloadResponder::dropLinkAfterAnswerAt(quint16 commandId, int occurrence)
{
    m_steps.append({commandId, occurrence, Fault::DropAfterAnswer, 0});
}

void CSoftloadResponder::spreadFlashStatuses(const QList<qint32>& statuses, int intervalMs)
{
    m_flashStatuses = statuses;
    m_flashIntervalMs = intervalMs;
}

void CSoftloadResponder::sendStatus(qint32 status)
{
    m_receiver->send(statusLog(status, m_portAddress));
    emit statusSent(status);
}

void CSoftloadResponder::dropLink()
{
    m_receiver->dropLink();
    emit linkDropped();
}

// Each timer sends one status and starts the next, and the index past the last one stands for
// Complete. With statuses 5 and 6 and an interval of 100, 5 goes out at 100 ms, 6 at 200 and
// Complete at 300, before scaling.
void CSoftloadResponder::sendNextFlashStatus(int index)
{
    QPointer<CSoftloadResponder> self(this);
    QTimer::singleShot(CTimeScale::scaled(m_flashIntervalMs), this, [this, self, index] {
        // A silence that begins meanwhile ends the chain: no further timer is started, and
        // resume() does not pick it up again.
        if (!self || m_silent)
            return;
        if (index < m_flashStatuses.size()) {
            sendStatus(m_flashStatuses.at(index));
            sendNextFlashStatus(index + 1);
            return;
        }
        sendStatus(kComplete);
        if (m_dropAfterComplete)
            QTimer::singleShot(kDropAfterAnswerMs, this, [this, self] {
                if (self)
                    dropLink();
            });
    });
}

void CSoftloadResponder::setPortAddress(quint8 address)
{
    m_portAddress = address;
    // Keeps the command responses, which the receiver builds, on the same address as the status
    // logs built here.
    m_receiver->setResponsePortAddress(address);
}

QByteArray CSoftloadResponder::statusLog(qint32 status, quint8 portAddress)
{
    // The body is just the status as four bytes, so the whole frame has 28 + 4 + 4 = 36 bytes.
    QByteArray body;
    FrameBuilder::appendI32(body, status);
    FrameBuilder::BinaryHeader header;
    header.messageId = kStatusId;
    header.portAddress = portAddress;
    return FrameBuilder::binary(header, body);
}

QByteArray CSoftloadResponder::image() const
{
    QByteArray joined;
    // QMap iterates by ascending key, so blocks that arrived out of order still join by address.
    // Gaps between addresses are not filled.
    for (const QByteArray& bytes : m_blocks)
        joined += bytes;
    return joined;
}

const CSoftloadResponder::Step* CSoftloadResponder::stepFor(quint16 commandId, int occurrence) const
{
    // If two steps name the same command and occurrence, the one scripted first wins.
    for (const Step& step : m_steps) {
        if (step.commandId == commandId && step.occurrence == occurrence)
            return &step;
    }
    return nullptr;
}

void CSoftloadResponder::onBinary(quint16 messageId, const QByteArray& frame)
{
    // Other messages are neither recorded nor answered here.
    static const QList<quint16> kHandled{kCommitId, kSoftloadResetId, kSrecId, kDataId, kSetupId, kResetId};
    if (!kHandled.contains(messageId))
        return;
    m_commands.append(messageId);
    // Counted after the append, so the first command of an id is occurrence 1. Commands heard
    // during a silence count as well.
    const int occurrence = m_commands.count(messageId);
    const QByteArray body = bodyOf(frame);
    // A data body is a u32 address, a u32 size and then the bytes. The size is kept as the sender
    // stated it, apart from the bytes received. A block sent again to the same address replaces
    // the earlier bytes but adds another entry to m_blockSizes.
    if (messageId == kDataId && body.size() >= 8) {
        const quint32 address = qFromLittleEndian<quint32>(body.constData());
        const quint32 size = qFromLittleEndian<quint32>(body.constData() + 4);
        m_blocks.insert(address, body.mid(8));
        m_blockSizes.append(size);
    } else if (messageId == kSrecId) {
        m_srecTexts.append(QString::fromLatin1(body.left(body.indexOf('\0'))));
    } else if (messageId == kSetupId && body.size() >= 4) {
        // The first four bytes are the setup type, and the value is text that ends at a zero byte.
        const QByteArray value = body.mid(4);
        m_setups.append({qFromLittleEndian<quint32>(body.constData()), value.left(value.indexOf('\0'))});
    }
    // Emitted before the step is looked up, so a directly connected slot can still script a fault
    // for this very command.
    emit commandHeard(messageId, occurrence);

    const Step* step = stepFor(messageId, occurrence);
    // The flag outlasts this command: later ones are recorded above but get no answer until
    // resume().
    if (step && step->fault == Fault::Silent)
        m_silent = true;
    if (m_silent)
        return;
    if (step && step->fault == Fault::DropLink) {
        dropLink();
        return;
    }
    if (step && step->fault == Fault::Reject) {
        m_receiver->send(m_receiver->responseFrame(messageId, quint32(step->value)));
        return;
    }
    // Ends here without the usual status log, so a commit failed this way is not followed by
    // Complete.
    if (step && step->fault == Fault::ErrorStatus) {
        // The receiver reports the error before it answers the command.
        m_receiver->send(statusLog(qint32(step->value), m_portAddress)
                         + m_receiver->responseFrame(messageId, kOk));
        return;
    }
    // Response and status log are joined and sent in one call, with the response first.
    QByteArray reply = m_receiver->responseFrame(messageId, kOk);
    if (messageId == kSoftloadResetId)
        reply += statusLog(kReadyForSetup, m_portAddress);
    else if (messageId == kSetupId && body.size() >= 4 && qFromLittleEndian<quint32>(body.constData()) == kDataTypeSetup)
        reply += statusLog(kReadyForData, m_portAddress);
    // Either setting is enough to spread: no statuses with an interval of 500 just holds Complete
    // back by 500 ms of product time.
    const bool spread = messageId == kCommitId && (m_flashIntervalMs > 0 || !m_flashStatuses.isEmpty());
    if (messageId == kCommitId && !spread)
        reply += statusLog(kComplete, m_portAddress);
    m_receiver->send(reply);
    // Covers the commit whose Complete went out with the reply. For a spread commit,
    // sendNextFlashStatus() drops the link itself.
    if (messageId == kCommitId && !spread && m_dropAfterComplete) {
        QPointer<CSoftloadResponder> self(this);
        QTimer::singleShot(kDropAfterAnswerMs, this, [this, self] {
            if (self)
                dropLink();
        });
    }
    // Started after the send, so the commit's OK goes out ahead of the first flash status.
    if (spread)
        sendNextFlashStatus(0);
    // The other faults have returned by now, so the normal reply has already been sent when this
    // drop is scheduled.
    if (step && step->fault == Fault::DropAfterAnswer) {
        QPointer<CSoftloadResponder> self(this);
        QTimer::singleShot(kDropAfterAnswerMs, this, [this, self] {
            if (self)
                dropLink();
        });
    }
}
