/*
 * Runs one list of commands at a time from sending to verdict. start() builds a slot and a send
 * record for each command, writes them, and the answers then arrive either from the page through
 * answer() or from the brokerage through the notify functions. Both ways end in a filled slot and
 * a queued evaluate(), which waits for the last open slot and then starts the held SAVECONFIG or
 * calls finish(). The answer timer and a lost link close whatever is still open. m_slots and
 * m_sends share their indexes, and m_running gates every answer, so it has to be set before the
 * first command leaves.
 */
#include "CSubmissionTracker.h"

#include <QTimer>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CSaveConfigSequence.h"
#include "CTimeScale.h"
#include "LogFrame.h"

namespace {

constexpr int kCommandIdOffset = LogFrame::kMessageIdOffset;
constexpr int kResponseHeaderLength = LogFrame::kHeaderLength;
constexpr int kResponseTypeOffset = LogFrame::kMessageTypeOffset;
constexpr quint8 kResponseFlagBit = LogFrame::kResponseBit;
// The code a refused text command's slot holds (text answers carry none).
constexpr qint32 kTextRefused = 0;

bool isLongBinaryCommand(const QByteArray& bytes)
{
    // The length check covers both bytes of the message id, so binaryMessageId() can read it
    // without a check of its own.
    return bytes.size() >= kCommandIdOffset + 2 && quint8(bytes.at(0)) == 0xAA && quint8(bytes.at(1)) == 0x44
           && quint8(bytes.at(2)) == 0x12;
}

// The name of an ASCII-form command or response ("#CONNECTIMUA,..." or
// "CONNECTIMUR"), upper case, without its trailing format letter.
QString asciiBaseName(QString name)
{
    // Command and response must come out equal to be matched: "#CONNECTIMUA,COM1" and
    // "CONNECTIMUR" both become "CONNECTIMU".
    name = name.trimmed().toUpper();
    if (name.startsWith(QLatin1Char('#')))
        name = name.mid(1).section(QLatin1Char(','), 0, 0);
    if (name.endsWith(QLatin1Char('A')) || name.endsWith(QLatin1Char('R')))
        name.chop(1);
    return name;
}

} // namespace

CSubmissionTracker::CSubmissionTracker(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_keyOf(setup.keyOf)
    , m_nameOf(setup.nameOf)
{
    m_save = new CSaveConfigSequence(this);
    m_save->attach(setup.tile);
    connect(m_save, &CSaveConfigSequence::finished, this, &CSubmissionTracker::onSaveFinished);
    connect(m_save, &CSaveConfigSequence::unconfirmed, this, &CSubmissionTracker::saveUnconfirmed);
    m_answersTimer = new QTimer(this);
    m_answersTimer->setSingleShot(true);
    connect(m_answersTimer, &QTimer::timeout, this, &CSubmissionTracker::onAnswersTimedOut);
    // awaitsBinary replaces a keyOf given beside it. An id it does not accept gets key 0, which
    // leaves the command to the tracker.
    if (setup.awaitsBinary) {
        m_keyOf = [awaits = setup.awaitsBinary](const QString& command) {
            const quint16 id = binaryMessageId(command);
            return awaits(id) ? id : quint16(0);
        };
        if (!m_nameOf)
            m_nameOf = [](quint16 id, const QString&) { return CMessageDatabase::messageNameById(id); };
    }
    if (!m_keyOf)
        m_keyOf = &CSubmissionTracker::binaryMessageId;
}

CSubmissionTracker::~CSubmissionTracker()
{
    // Takes the tracker off the brokerage's listeners before it goes. If the brokerage went first,
    // the QPointer is null and nothing is called.
    listen(false);
}

void CSubmissionTracker::connectTo(CConfig* configuration, Sender sender, Asker askAgain)
{
    // Stored before the configuration is compared, so attaching again with the same configuration
    // still brings in the new sender and asker.
    m_sender = std::move(sender);
    m_askAgain = std::move(askAgain);
    setConfiguration(configuration);
}

void CSubmissionTracker::setConfiguration(CConfig* configuration)
{
    if (m_configuration == configuration)
        return;
    // Leaves the brokerage it actually registered with, kept in m_listeningTo, since the new
    // configuration may have another one. The disconnect that follows keeps the old connection's
    // status from ending a later submission.
    listen(false);
    if (m_configuration)
        disconnect(m_configuration.data(), nullptr, this, nullptr);
    m_configuration = configuration;
    m_save->setConfiguration(configuration);
    if (configuration)
        connect(configuration, &CConfig::emitConnectionStatus, this, &CSubmissionTracker::onConnectionStatus);
}

quint16 CSubmissionTracker::binaryMessageId(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    // A binary command travels in the QString as one Latin-1 character per byte, so toLatin1()
    // gives the bytes back unchanged.
    return isLongBinaryCommand(bytes) ? qFromLittleEndian<quint16>(bytes.constData() + kCommandIdOffset) : 0;
}

QString CSubmissionTracker::linkLostText()
{
    return tr("The connection to the receiver was lost");
}

QString CSubmissionTracker::saveUnconfirmedText()
{
    return tr("The receiver has not confirmed SAVECONFIG yet.");
}

bool CSubmissionTracker::isSaving() const
{
    return m_save->isRunning();
}

bool CSubmissionTracker::submit(const QStringList& commands)
{
    if (m_running || m_save->isRunning()) {
        m_queued << commands;
        return false;
    }
    start(commands);
    return true;
}

CSubmissionTracker::Slot CSubmissionTracker::slotFor(const QString& command, Send* sendOut) const
{
    Slot slot;
    const quint16 key = m_keyOf(command);
    // The key decides who judges: a non-zero key leaves the answer to the page, and 0 makes
    // sendOf() choose by the command's form. A binary command the tracker judges still gets its
    // message id as the slot's key.
    const Send send = sendOf(command, key);
    slot.key = send.judge == Judge::BinaryAnswer ? send.messageId : key;
    slot.name = key && m_nameOf ? m_nameOf(key, command) : QString();
    if (slot.name.isEmpty() && send.judge == Judge::BinaryAnswer)
        slot.name = CMessageDatabase::messageNameById(send.messageId);
    if (slot.name.isEmpty() && send.judge == Judge::AsciiAnswer)
        slot.name = send.asciiName;
    // Last resort for a name: the key when there is one, else the first word, so "LOG COM1
    // VERSION" is listed as "LOG".
    if (slot.name.isEmpty())
        slot.name = slot.key ? tr("message %1").arg(slot.key) : command.section(QLatin1Char(' '), 0, 0).trimmed();
    if (send.judge == Judge::TextAnswer || send.judge == Judge::AsciiAnswer)
        slot.command = command.trimmed();
    slot.outcome = Outcome::NotSent;
    slot.answeredThroughPage = send.judge == Judge::Page;
    if (sendOut)
        *sendOut = send;
    return slot;
}

QList<CSubmissionTracker::Slot> CSubmissionTracker::droppedOutcomes() const
{
    QList<Slot> dropped;
    for (const QStringList& list : m_dropped) {
        for (const QString& command : list) {
            // SAVECONFIG is recognised at any place in a dropped list, and gets the same key and
            // name as the save slot of a submission that ran.
            if (CSaveConfigSequence::isSaveConfigCommand(command)) {
                Slot save;
                save.key = kSaveConfigKey;
                save.name = QStringLiteral("SAVECONFIG");
                dropped << save;
            } else {
                dropped << slotFor(command, nullptr);
            }
        }
    }
    return dropped;
}

CSubmissionTracker::Send CSubmissionTracker::sendOf(const QString& command, quint16 key)
{
    Send send;
    // Kept for commands the page answers too, because the count of late answers and
    // giveUpBinaryAnswer() go by message id whoever judges the command.
    send.messageId = binaryMessageId(command);
    if (key != 0)
        return send;
    const QByteArray bytes = command.toLatin1();
    if (isLongBinaryCommand(bytes)) {
        send.judge = Judge::BinaryAnswer;
    } else if (command.trimmed().startsWith(QLatin1Char('#'))) {
        send.judge = Judge::AsciiAnswer;
        send.asciiName = asciiBaseName(command);
    } else {
        send.judge = Judge::TextAnswer;
    }
    return send;
}

CBrokerage* CSubmissionTracker::brokerage() const
{
    return m_configuration ? m_configuration->brokerage() : nullptr;
}

void CSubmissionTracker::listen(bool on)
{
    if (!on) {
        if (m_listeningTo)
            m_listeningTo->removeListener(this);
        m_listeningTo.clear();
        return;
    }
    CBrokerage* current = brokerage();
    // Calling listen(true) again for the same brokerage does nothing, so the tracker is not
    // registered twice.
    if (current == m_listeningTo)
        return;
    listen(false);
    if (current)
        current->addListener(this);
    m_listeningTo = current;
}

void CSubmissionTracker::start(const QStringList& commands)
{
    m_slots.clear();
    m_sends.clear();
    m_saveSlot = Slot();
    m_saveSlot.key = kSaveConfigKey;
    m_saveSlot.name = QStringLiteral("SAVECONFIG");
    m_saveText.clear();
    m_linkLost = false;
    // Takes the trailing SAVECONFIG out of the list, so the loops below see only the commands that
    // must be accepted before it. m_savesConfig is read after this call because it tells whether
    // one was held.
    const QStringList rest = m_save->holdTrailingSaveConfig(commands);
    m_savesConfig = m_save->hasHeldSaveConfig();
    bool selfJudged = false;
    m_dropped.clear();
    for (const QString& command : rest) {
        Send send;
        // Awaited once written; a command never written stays NotSent.
        const Slot slot = slotFor(command, &send);
        // The brokerage is listened to only when at least one command is not answered by the page.
        selfJudged = selfJudged || send.judge != Judge::Page;
        m_slots << slot;
        m_sends << send;
    }
    // Set once all slots exist and before anything is written: answer() and the notify functions
    // ignore whatever comes while it is false.
    m_running = true;
    if (selfJudged)
        listen(true);
    m_answersTimer->start(CTimeScale::scaled(kAnswerBoundMs));
    emit started();
    for (int i = 0; i < rest.size(); ++i) {
        // Writing a command can bring the news of a lost link at once, and the submission is then
        // already finished.
        if (m_linkLost || !m_running)
            break;
        CBrokerage* link = brokerage();
        if (m_configuration && !(link && link->isConnected()))
            continue;   // the connection writes nothing now: NotSent
        // Without a brokerage a text line goes to the sender below like the other commands. Its
        // answer cannot be tied to a line then.
        if (m_sends.at(i).judge == Judge::TextAnswer && link) {
            // Written here, so that the brokerage knows the line's answer is ours.
            m_slots[i].outcome = Outcome::Awaited;
            const quint64 before = link->lastAwaitedLine();
            if (!link->sendCommand(rest.at(i), this, kAnswerBoundMs))
                m_slots[i].outcome = Outcome::NotSent;
            m_sends[i].firstLine = before + 1;
            m_sends[i].lastLine = link->lastAwaitedLine();
            continue;
        }
        // Awaited before it leaves: an answer may come back at once.
        m_slots[i].outcome = Outcome::Awaited;
        // Read before the command leaves, as the base that onAnswersTimedOut() compares with: a
        // higher count then means a late answer was taken while this command waited.
        if (link && m_sends.at(i).messageId)
            m_sends[i].lateAnswersTaken = link->lateBinaryAnswersTaken(m_sends.at(i).messageId);
        if (m_sender)
            m_sender(rest.at(i));
    }
    // Needed when nothing is left to wait for. If no command could be written the submission ends
    // here as failed, and a list that held only SAVECONFIG goes straight on to the save.
    evaluate();
}

bool CSubmissionTracker::awaits(quint16 key) const
{
    if (!m_running)
        return false;
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_sends.at(i).judge == Judge::Page && m_slots.at(i).key == key
            && m_slots.at(i).outcome == Outcome::Awaited)
            return true;
    return false;
}

bool CSubmissionTracker::answer(quint16 key, qint32 responseCode)
{
    if (!m_running)
        return false;
    for (int i = 0; i < m_slots.size(); ++i) {
        // Skipping filled slots is what serves a key sent twice: the first answer fills the first
        // slot, and the second answer finds that one closed and takes the next.
        if (m_sends.at(i).judge != Judge::Page || m_slots.at(i).key != key
            || m_slots.at(i).outcome != Outcome::Awaited)
            continue;
        fill(i, responseCode, QString());
        return true;
    }
    return false;
}

void CSubmissionTracker::fill(int index, qint32 responseCode, const QString& answerText)
{
    Slot& slot = m_slots[index];
    slot.responseCode = responseCode;
    slot.answerText = answerText;
    // Code 1 alone accepts. Everything else refuses, including the 0 given for a refused text or
    // ASCII command.
    slot.outcome = responseCode == kResponseOk ? Outcome::Accepted : Outcome::Refused;
    queueEvaluation();
}

void CSubmissionTracker::fillNotKnown(int index, const QString& answerText)
{
    Slot& slot = m_slots[index];
    slot.responseCode = -1;
    slot.answerText = answerText;
    // Counts as filled but not as accepted, so the submission can end and its SAVECONFIG is held
    // back.
    slot.outcome = Outcome::NotKnown;
    queueEvaluation();
}

void CSubmissionTracker::queueEvaluation()
{
    // Judged after the caller has put the answer in its record.
    if (m_evaluateQueued)
        return;
    // Several answers in one event-loop turn share a single evaluation.
    m_evaluateQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before evaluate(), because that may emit finished() and a handler may delete the
        // tracker; nothing here may touch the object afterwards.
        m_evaluateQueued = false;
        evaluate();
    });
}

void CSubmissionTracker::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    CBrokerage* link = brokerage();
    // Takes only a long binary message with the response bit set and room for the four-byte code
    // after the header, so an ordinary log of the same id does not fill a slot. An answer the
    // brokerage marks as late belongs to an earlier command.
    if (!m_running || message.size() < kResponseHeaderLength + 4 || !isLongBinaryCommand(message)
        || (quint8(message.at(kResponseTypeOffset)) & kResponseFlagBit) == 0
        || (link && link->isLateBinaryAnswer()))
        return;
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_sends.at(i).judge != Judge::BinaryAnswer || m_sends.at(i).messageId != messageId
            || m_slots.at(i).outcome != Outcome::Awaited)
            continue;
        fill(i, qFromLittleEndian<qint32>(message.constData() + kResponseHeaderLength), QString());
        return;
    }
}

void CSubmissionTracker::notifyAbbreviatedAsciiMessage(QByteArray message, QString)
{
    CBrokerage* link = brokerage();
    if (!m_running || !link || link->answerOwner() != this || !isCommandAnswer(message))
        return;
    // The brokerage names the line the answer is for.
    const quint64 line = link->answerLine();
    for (int i = 0; i < m_slots.size(); ++i) {
        const Send& send = m_sends.at(i);
        if (send.judge != Judge::TextAnswer || m_slots.at(i).outcome != Outcome::Awaited || line < send.firstLine
            || line > send.lastLine)
            continue;
        // Drops the leading "<" and whatever follows the first line, so "<OK" with a prompt on the
        // next line gives "OK".
        const QString text = QString::fromLatin1(message).trimmed().mid(1).section(QLatin1Char('\n'), 0, 0).trimmed();
        const bool ok = text.startsWith(QLatin1String("OK"), Qt::CaseInsensitive);
        if (!link->isAnswerKnown())
            fillNotKnown(i, text);
        else if (!ok)
            fill(i, kTextRefused, text);
        else if (line == send.lastLine)
            fill(i, kResponseOk, text);   // a command of several lines is accepted with its last
        return;
    }
}

void CSubmissionTracker::notifyAsciiMessage(QByteArray message, QString messageName)
{
    if (!m_running)
        return;
    const QString text = QString::fromLatin1(message);
    // The body stands between the header's ";" and the checksum's "*":
    // "#CONNECTIMUR,COM1;OK*1234abcd" gives "OK".
    const QString body = text.section(QLatin1Char(';'), 1).section(QLatin1Char('*'), 0, 0).trimmed();
    const bool ok = body.startsWith(QLatin1String("OK"), Qt::CaseInsensitive);
    // Only a response ("OK" or an error) answers the command, not a log of that name.
    if (!ok && !body.contains(QLatin1String("ERROR"), Qt::CaseInsensitive))
        return;
    const QString name = asciiBaseName(messageName.isEmpty() ? text : messageName);
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_sends.at(i).judge != Judge::AsciiAnswer || m_sends.at(i).asciiName != name
            || m_slots.at(i).outcome != Outcome::Awaited)
            continue;
        fill(i, ok ? kResponseOk : kTextRefused, body);
        return;
    }
}

qint32 CSubmissionTracker::recordCode(quint16 key) const
{
    qint32 code = kResponseOk;
    bool found = false;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots.at(i);
        if (slot.key != key || m_sends.at(i).judge != Judge::Page)
            continue;
        found = true;
        if (slot.outcome == Outcome::Awaited)
            return -1;
        // Keeps the first refusal: codes 1, 5 and 7 give 5. Slots that ended NotSent, NoAnswer,
        // NotKnown or LinkLost do not change the code, so those have to be read from verdictOf().
        if (slot.outcome == Outcome::Refused && code == kResponseOk)
            code = slot.responseCode;
    }
    return found ? code : -1;
}

CSubmissionTracker::Outcome CSubmissionTracker::verdictOf(quint16 key) const
{
    // Awaited also stands for "no slot seen yet", so the first matching slot replaces it.
    // Accepted, Refused, NoAnswer gives Refused.
    Outcome verdict = Outcome::Awaited;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots.at(i);
        if (slot.key != key || m_sends.at(i).judge != Judge::Page)
            continue;
        if (slot.outcome == Outcome::Awaited)
            return Outcome::Awaited;
        if (verdict == Outcome::Awaited || verdict == Outcome::Accepted)
            verdict = slot.outcome;
    }
    return verdict;
}

void CSubmissionTracker::linkLost()
{
    if (!m_running || m_linkLost)
        return;
    // The answers that came before the link went are still judged.
    if (CBrokerage* link = brokerage())
        link->routeWaitingFrames();
    // Routing the waiting frames runs the listeners, which may have ended the submission already.
    if (!m_running)
        return;
    // Set before the save is aborted and before finish(): onSaveFinished() then leaves the
    // outcomes alone, and finish() reports failure and asks the receiver nothing.
    m_linkLost = true;
    m_answersTimer->stop();
    for (Slot& slot : m_slots)
        if (slot.outcome == Outcome::Awaited)
            slot.outcome = Outcome::LinkLost;
    // A SAVECONFIG still behind the housekeeping never left.
    if (m_savesConfig && m_saveSlot.outcome == Outcome::Awaited)
        m_saveSlot.outcome = m_save->isAwaitingAnswer() ? Outcome::LinkLost : Outcome::NotSent;
    else if (m_savesConfig && m_saveSlot.outcome != Outcome::Accepted && m_saveSlot.outcome != Outcome::Refused)
        m_saveSlot.outcome = Outcome::NotSent;
    // A SAVECONFIG never written is not sent, whatever became of the link.
    m_saveText = m_saveSlot.outcome == Outcome::LinkLost ? linkLostText()
                                                         : tr("SAVECONFIG was not sent: the connection to the receiver was lost.");
    // A queued submission is never sent over a dead link; its commands read
    // NotSent (droppedOutcomes).
    m_dropped = m_queued;
    // Emptied before finish(), so that no waiting list is started and a finished() handler can
    // already read droppedOutcomes().
    m_queued.clear();
    if (m_save->isRunning())
        m_save->abort(linkLostText());   // onSaveFinished ignores it: the link-lost outcome stands
    finish();
}

void CSubmissionTracker::onConnectionStatus(PortConnectionStatus status)
{
    if (status == eConnectionLost || status == eNotConnected || status == eConnectionClosed
        || status == eConnectionFailed)
        linkLost();
}

void CSubmissionTracker::onAnswersTimedOut()
{
    // While the save runs every command before it is answered, and the save sequence keeps its own
    // time.
    if (!m_running || m_save->isRunning())
        return;
    // A text line whose answer may have been taken as an earlier line's
    // late one cannot be called unanswered.
    CBrokerage* link = brokerage();
    for (int i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (slot.outcome != Outcome::Awaited)
            continue;
        const Send& send = m_sends.at(i);
        const bool mayHaveBeenAnswered =
            send.judge == Judge::TextAnswer && link && send.lastLine >= send.firstLine
            && link->mayHaveBeenAnswered(send.firstLine);
        // A late answer of the id taken while this one waited may have been
        // its own; otherwise one that still comes is this command's, not a
        // later one's.
        const bool mayHaveBeenTakenAsLate =
            send.messageId && link && link->lateBinaryAnswersTaken(send.messageId) > send.lateAnswersTaken;
        // A count of late answers that rose from 2 to 3 while this command waited may include its
        // own answer, so NoAnswer would claim too much.
        slot.outcome = mayHaveBeenAnswered || mayHaveBeenTakenAsLate ? Outcome::NotKnown : Outcome::NoAnswer;
        if (send.messageId && link && !mayHaveBeenTakenAsLate)
            link->giveUpBinaryAnswer(send.messageId);
    }
    evaluate();
}

void CSubmissionTracker::evaluate()
{
    // An evaluation still queued from an earlier answer may arrive after the verdict or during the
    // save. These checks make it harmless and keep the save from being started twice.
    if (!m_running || m_save->isRunning() || !allFilled())
        return;
    m_answersTimer->stop();
    if (m_savesConfig && allAccepted()) {
        // Set before start(), so that a save that ends at once has its outcome written over this
        // one and not the other way round.
        m_saveSlot.outcome = Outcome::Awaited;
        // The save sequence bounds itself; its finished() ends the submission.
        m_save->start();
        return;
    }
    if (m_savesConfig) {
        m_save->holdTrailingSaveConfig({});
        m_saveSlot.outcome = Outcome::NotSent;
        m_saveText = tr("SAVECONFIG was not sent: the receiver did not accept every command before it.");
    }
    finish();
}

void CSubmissionTracker::onSaveFinished(bool ok, int responseCode, QString text)
{
    // The page can also save on its own through saveConfig(), and the end of such a save must not
    // touch the outcomes of a finished submission.
    if (!m_running || m_linkLost)
        return;
    m_saveText = text;
    if (ok)
        m_saveSlot.outcome = Outcome::Accepted;
    else if (responseCode == CSaveConfigSequence::kNotSent)
        m_saveSlot.outcome = Outcome::NotSent;
    else if (responseCode == CSaveConfigSequence::kNoAnswer)
        m_saveSlot.outcome = Outcome::NoAnswer;
    else
        m_saveSlot.outcome = Outcome::Refused;
    // This may hold kNotSent or kNoAnswer in place of a receiver's code, so the outcome has to be
    // read first.
    m_saveSlot.responseCode = responseCode;
    finish();
}

void CSubmissionTracker::finish()
{
    if (!m_running)
        return;
    // Cleared before the signal, so that a finished() handler can call submit() and have its list
    // start at once.
    m_running = false;
    m_answersTimer->stop();
    listen(false);
    const bool ok = !m_linkLost && allAccepted() && (!m_savesConfig || m_saveSlot.outcome == Outcome::Accepted);
    // A handler of finished() may delete the tracker, for instance by closing its page, so no
    // member is read after the signal until this pointer is checked.
    QPointer<CSubmissionTracker> alive(this);
    emit finished(ok);
    if (!alive)
        return;
    // The next list goes out after the page has seen this verdict.
    if (!m_queued.isEmpty())
        QTimer::singleShot(0, this, &CSubmissionTracker::startNextQueued);
    else
        askReceiverAgain();
}

void CSubmissionTracker::askReceiverAgain()
{
    // Over a lost link nothing is asked; during a save the program's logs
    // stay off the receiver, and the save's end asks for them again.
    if (!m_askAgain || m_linkLost || m_running || (m_configuration && m_configuration->saveConfigRequester()))
        return;
    m_askAgain();
}

void CSubmissionTracker::startNextQueued()
{
    // A list submitted from a finished() handler starts ahead of the waiting ones. This call then
    // does nothing, and the finish() of that list schedules it again.
    if (m_running || m_save->isRunning() || m_queued.isEmpty())
        return;
    start(m_queued.takeFirst());
}

bool CSubmissionTracker::allFilled() const
{
    // Only Awaited keeps a submission open. A command that was never written counts as filled, or
    // the verdict would wait for an answer that cannot come.
    for (const Slot& slot : m_slots)
        if (slot.outcome == Outcome::Awaited)
            return false;
    return true;
}

bool CSubmissionTracker::allAccepted() const
{
    // True for an empty list as well, which lets a submission of SAVECONFIG alone go through to
    // the save.
    for (const Slot& slot : m_slots)
        if (slot.outcome != Outcome::Accepted)
            return false;
    return true;
}
