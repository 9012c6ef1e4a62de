/*
 * Takes one save at a time through Idle, Housekeeping and AwaitingAnswer. A command must be held
 * first; start then asks the connection to clear the logs, and send writes the command when the
 * connection calls back. An answer, a refusal, a timeout or abort ends the run in finish, which
 * returns to Idle and reports the result. The handlers check the state first, so a call that comes
 * too late changes nothing. The brokerage is listened to only between send and finish.
 */
#include "CSaveConfigSequence.h"

#include <QDebug>
#include <QTimer>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CTimeScale.h"
#include "FrameworkLogCategory.h"
#include "LogFrame.h"

namespace {

using LogFrame::kHeaderLength;
using LogFrame::kMessageIdOffset;
using LogFrame::kMessageTypeOffset;
using LogFrame::kResponseBit;
const char kSaveConfigText[] = "SAVECONFIG";

bool isLongBinary(const QByteArray& bytes)
{
    // Callers read header fields at fixed offsets without checking the length again, so the size
    // test belongs here.
    return bytes.size() >= kHeaderLength && LogFrame::startsWithSync(bytes);
}

} // namespace

CSaveConfigSequence::CSaveConfigSequence(QObject* parent)
    : QObject(parent)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CSaveConfigSequence::onTimedOut);
}

CSaveConfigSequence::~CSaveConfigSequence()
{
    // The brokerage must not keep a pointer to a listener that is gone.
    listen(false);
}

void CSaveConfigSequence::attach(QObject* tile)
{
    m_tile = tile;
}

void CSaveConfigSequence::setConfiguration(CConfig* configuration)
{
    if (m_configuration == configuration)
        return;
    // Comes before the assignment because listen finds the brokerage through m_configuration:
    // afterwards it would look at the new connection and stay registered with the old one.
    listen(false);
    if (m_configuration)
        disconnect(m_configuration.data(), nullptr, this, nullptr);
    m_configuration = configuration;
    if (!configuration)
        return;
    connect(configuration, &CConfig::ownLogsRemovalFailed, this, &CSaveConfigSequence::onOwnLogsRemovalFailed);
    connect(configuration, &CConfig::saveConfigRefused, this, &CSaveConfigSequence::onSaveConfigRefused);
}

bool CSaveConfigSequence::isSaveConfigCommand(const QString& command)
{
    // A binary command is held in a QString with one Latin-1 character per byte, so this gives
    // back its bytes.
    const QByteArray bytes = command.toLatin1();
    if (isLongBinary(bytes))
        return qFromLittleEndian<quint16>(bytes.constData() + kMessageIdOffset) == kSaveConfigMessageId;
    return command.trimmed().startsWith(QLatin1String(kSaveConfigText), Qt::CaseInsensitive);
}

QStringList CSaveConfigSequence::holdTrailingSaveConfig(const QStringList& commands)
{
    // Cleared first, so that a list without a trailing SAVECONFIG does not leave an earlier list's
    // command for start to send. Only the last entry is looked at: of A, SAVECONFIG, B all three
    // are returned and nothing is held.
    m_held.clear();
    if (commands.isEmpty() || !isSaveConfigCommand(commands.last()))
        return commands;
    QStringList rest = commands;
    m_held = rest.takeLast();
    return rest;
}

int CSaveConfigSequence::sequenceTimeoutMs()
{
    // Before scaling, the margin and the answer's bound add 5000 + 60000 = 65000 ms to the
    // housekeeping rounds.
    return CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds
                              + kHousekeepingMarginMs + kLateAnswerBoundMs);
}

void CSaveConfigSequence::setTextSender(TextSender sender, QObject* answerOwner)
{
    m_textSender = std::move(sender);
    m_answerOwner = answerOwner;
}

bool CSaveConfigSequence::isTextCommand() const
{
    return !isLongBinary(m_held.toLatin1());
}

bool CSaveConfigSequence::start()
{
    // No finished is emitted for this second call; the one still to come belongs to the running
    // save.
    if (isRunning()) {
        qCDebug(lcFramework) << "A SAVECONFIG of this tile is already on its way";
        return false;
    }
    if (m_held.isEmpty() || !m_configuration || !m_tile) {
        emit finished(false, kNotSent, tr("SAVECONFIG was not sent: there is no command or no connection."));
        return false;
    }
    // State and timer are set before the request: onSaveConfigRefused drops a refusal that arrives
    // outside Housekeeping, so one raised inside requestSaveConfig would be lost.
    m_state = State::Housekeeping;
    m_timer->start(CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds
                                      + kHousekeepingMarginMs));
    // The connection may refuse at once (saveConfigRefused ends the run).
    m_configuration->requestSaveConfig(m_tile.data());
    return isRunning();
}

void CSaveConfigSequence::send()
{
    if (m_state != State::Housekeeping) {
        // The tile gave up waiting and told the user; a late go-ahead saves nothing.
        qCDebug(lcFramework) << "SAVECONFIG not sent: no save of this tile is waiting for it";
        return;
    }
    CBrokerage* brokerage = m_configuration ? m_configuration->brokerage() : nullptr;
    if (!brokerage) {
        finish(false, kNotSent, tr("SAVECONFIG was not sent: the connection is gone."), true);
        return;
    }
    // Listening, state and timer are ready before the write, so the notify methods can already
    // take an answer that arrives during it.
    listen(true);
    m_state = State::AwaitingAnswer;
    m_unconfirmed = false;
    m_timer->start(CTimeScale::scaled(kAnswerTimeoutMs));
    bool written = true;
    if (!isTextCommand()) {
        // A binary answer is recognised by message id and response bit, so no owner is given here;
        // a text answer is matched by its owner.
        written = brokerage->sendCommand(m_held, nullptr, kLateAnswerBoundMs);
    } else if (m_textSender) {
        // The sender returns nothing, so written stays true and a line that did not go out ends
        // the run through the timer or abort.
        m_textSender(m_held);
    } else {
        written = brokerage->sendCommand(m_held, this, kLateAnswerBoundMs);
    }
    // A link that writes nothing now: the receiver never got it.
    if (!written)
        finish(false, kNotSent, tr("SAVECONFIG was not sent: the connection is gone."), true);
}

void CSaveConfigSequence::abort(const QString& text)
{
    if (m_state == State::Idle)
        return;
    // Once the command is out, the receiver may have saved without saying so, hence kNoAnswer;
    // during housekeeping nothing was written yet.
    finish(false, m_state == State::AwaitingAnswer ? kNoAnswer : kNotSent, text, true);
}

void CSaveConfigSequence::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    // The answer of an earlier SAVECONFIG that gave up waiting is no answer to this one.
    CBrokerage* brokerage = m_configuration ? m_configuration->brokerage() : nullptr;
    // A command and its answer share message id 19, and the response bit marks the answer. The 4
    // bytes required beyond the header hold the response code read below.
    if (m_state != State::AwaitingAnswer || messageId != kSaveConfigMessageId || !isLongBinary(message)
        || (quint8(message.at(kMessageTypeOffset)) & kResponseBit) == 0 || message.size() < kHeaderLength + 4
        || (brokerage && brokerage->isLateBinaryAnswer()))
        return;
    onAnswer(qFromLittleEndian<quint32>(message.constData() + kHeaderLength) == kResponseOk,
             int(qFromLittleEndian<quint32>(message.constData() + kHeaderLength)));
}

void CSaveConfigSequence::notifyAbbreviatedAsciiMessage(QByteArray message, QString)
{
    CBrokerage* brokerage = m_configuration ? m_configuration->brokerage() : nullptr;
    if (m_state != State::AwaitingAnswer || !isTextCommand() || !brokerage || !isCommandAnswer(message))
        return;
    // Whoever wrote the line owns its answer. m_answerOwner turns null when that object is
    // destroyed; answers are then ignored and the timer ends the run.
    const QObject* owner = m_textSender ? m_answerOwner.data() : this;
    if (!owner || brokerage->answerOwner() != owner)
        return;
    if (!brokerage->isAnswerKnown()) {
        // It may be an earlier line's late answer: the save is not confirmed.
        finish(false, kNoAnswer,
               tr("SAVECONFIG: the receiver's answer cannot be told apart from an earlier command's late answer. "
                  "Its configuration may not have been saved."),
               true);
        return;
    }
    // No number is read from a text answer: one starting with OK after the bracket, in upper or
    // lower case, reports 1, another reports 0 and has its first line shown to the user.
    const bool ok = message.trimmed().toUpper().startsWith("<OK");
    onAnswer(ok, ok ? int(kResponseOk) : 0, QString::fromLatin1(message).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed());
}

void CSaveConfigSequence::onAnswer(bool ok, int responseCode, const QString& answer)
{
    // Success and failure both release the views, since after either answer the receiver is no
    // longer busy with this save.
    if (ok)
        finish(true, responseCode, tr("SAVECONFIG: the receiver's configuration was saved."), true);
    else if (isTextCommand())
        finish(false, responseCode, tr("SAVECONFIG failed: the receiver answered %1.").arg(answer), true);
    else
        finish(false, responseCode,
               tr("SAVECONFIG failed: the receiver answered with response code %1.").arg(responseCode), true);
}

void CSaveConfigSequence::onOwnLogsRemovalFailed()
{
    // The failure is this save's when it asked the connection (or nobody
    // registered a save: a widget wired to the views' signals by hand).
    if (m_state != State::Housekeeping || !m_configuration
        || (m_configuration->saveConfigRequester() && m_configuration->saveConfigRequester() != m_tile))
        return;
    // The connection gives the views their logs back itself.
    const QString why = m_configuration->ownLogsRemovalFailure();
    finish(false, kNotSent,
           why.isEmpty() ? tr("SAVECONFIG was not sent: the logs of this program could not be removed from the receiver.")
                         : tr("SAVECONFIG was not sent: %1").arg(why),
           false);
}

void CSaveConfigSequence::onSaveConfigRefused(QObject* requester, QString reason)
{
    // The signal reaches every sequence connected to this connection, so a refusal meant for
    // another tile is passed over.
    if (m_state != State::Housekeeping || requester != m_tile)
        return;
    // Not started: nothing to hand back.
    finish(false, kNotSent, tr("SAVECONFIG was not sent: %1").arg(reason), false);
}

void CSaveConfigSequence::onTimedOut()
{
    // The first expiry while awaiting only reports the delay, and the second gives up. Before
    // scaling, the restart runs for 60000 - 10000 = 50000 ms, so both waits together make up the
    // 60000 ms bound counted from send.
    if (m_state == State::AwaitingAnswer && !m_unconfirmed) {
        // Still writing, perhaps: the logs stay off until the answer or the bound.
        m_unconfirmed = true;
        m_timer->start(CTimeScale::scaled(kLateAnswerBoundMs - kAnswerTimeoutMs));
        emit unconfirmed();
        return;
    }
    if (m_state == State::AwaitingAnswer) {
        // A binary answer that still comes belongs to this save, not to the next.
        if (!isTextCommand() && m_configuration)
            m_configuration->noteUnansweredSaveConfig();
        finish(false, kNoAnswer, tr("The receiver did not confirm SAVECONFIG in time. Its configuration may not "
                                    "have been saved."),
               true);
    }
    else if (m_state == State::Housekeeping)
        finish(false, kNotSent, tr("SAVECONFIG was not sent: the logs of this program could not be removed from "
                                   "the receiver in time."),
               true);
}

void CSaveConfigSequence::finish(bool ok, int responseCode, const QString& text, bool releaseViews)
{
    m_timer->stop();
    m_state = State::Idle;
    m_unconfirmed = false;
    listen(false);
    // The connection requests the views' logs again (and the removed ones).
    if (releaseViews && m_tile && m_configuration)
        m_configuration->completeSaveConfig(m_tile.data());
    // Comes last because a slot may call start again at once, which needs the Idle state set
    // above. The held command is kept, so the same save can be repeated.
    emit finished(ok, responseCode, text);
}

void CSaveConfigSequence::listen(bool on)
{
    CBrokerage* brokerage = m_configuration ? m_configuration->brokerage() : nullptr;
    // Keeps the sequence from being added or removed twice. Without a brokerage there is nothing
    // to register with, so the flag falls to false even when on is true.
    if (!brokerage || on == m_listening) {
        m_listening = on && brokerage;
        return;
    }
    if (on)
        brokerage->addListener(this);
    else
        brokerage->removeListener(this);
    m_listening = on;
}
