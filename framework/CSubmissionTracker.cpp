#include "CSubmissionTracker.h"

#include <QTimer>
#include <QtEndian>

#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CSaveConfigSequence.h"
#include "CTimeScale.h"

namespace {

constexpr int kCommandIdOffset = 4;

bool isLongBinaryCommand(const QByteArray& bytes)
{
    return bytes.size() >= kCommandIdOffset + 2 && quint8(bytes.at(0)) == 0xAA && quint8(bytes.at(1)) == 0x44
           && quint8(bytes.at(2)) == 0x12;
}

} // namespace

CSubmissionTracker::CSubmissionTracker(QObject* parent)
    : QObject(parent)
{
    m_save = new CSaveConfigSequence(this);
    connect(m_save, &CSaveConfigSequence::finished, this, &CSubmissionTracker::onSaveFinished);
    m_answersTimer = new QTimer(this);
    m_answersTimer->setSingleShot(true);
    connect(m_answersTimer, &QTimer::timeout, this, &CSubmissionTracker::onAnswersTimedOut);
    m_keyOf = &CSubmissionTracker::binaryMessageId;
}

void CSubmissionTracker::attach(QObject* tile)
{
    m_save->attach(tile);
}

void CSubmissionTracker::setConfiguration(CConfig* configuration)
{
    if (m_configuration == configuration)
        return;
    if (m_configuration)
        disconnect(m_configuration.data(), nullptr, this, nullptr);
    m_configuration = configuration;
    m_save->setConfiguration(configuration);
    if (configuration)
        connect(configuration, &CConfig::emitConnectionStatus, this, &CSubmissionTracker::onConnectionStatus);
}

void CSubmissionTracker::awaitBinaryCommands(const std::function<bool(quint16)>& awaits)
{
    m_keyOf = [awaits](const QString& command) {
        const quint16 id = binaryMessageId(command);
        return awaits(id) ? id : quint16(0);
    };
    m_nameOf = [](quint16 id, const QString&) { return CMessageDatabase::messageNameById(id); };
}

quint16 CSubmissionTracker::binaryMessageId(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return isLongBinaryCommand(bytes) ? qFromLittleEndian<quint16>(bytes.constData() + kCommandIdOffset) : 0;
}

QString CSubmissionTracker::linkLostText()
{
    return tr("The connection to the receiver was lost");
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

void CSubmissionTracker::start(const QStringList& commands)
{
    m_slots.clear();
    m_saveSlot = Slot();
    m_saveSlot.key = kSaveConfigKey;
    m_saveSlot.name = QStringLiteral("SAVECONFIG");
    m_saveText.clear();
    m_linkLost = false;
    const QStringList rest = m_save->holdTrailingSaveConfig(commands);
    m_savesConfig = m_save->hasHeldSaveConfig();
    for (const QString& command : rest) {
        Slot slot;
        slot.key = m_keyOf ? m_keyOf(command) : binaryMessageId(command);
        slot.name = m_nameOf ? m_nameOf(slot.key, command) : QString();
        if (slot.name.isEmpty())
            slot.name = slot.key ? tr("message %1").arg(slot.key) : command.section(QLatin1Char(' '), 0, 0).trimmed();
        // A command whose answer cannot be told apart (key 0) is sent but not awaited.
        slot.outcome = slot.key ? Outcome::Awaited : Outcome::Accepted;
        m_slots << slot;
    }
    m_running = true;
    m_answersTimer->start(CTimeScale::scaled(kAnswerBoundMs));
    emit started();
    // Slots first, then the commands: an answer may come back at once.
    for (const QString& command : rest) {
        if (m_linkLost || !m_running)
            break;
        if (m_sender)
            m_sender(command);
    }
    evaluate();
}

bool CSubmissionTracker::awaits(quint16 key) const
{
    if (!m_running)
        return false;
    for (const Slot& slot : m_slots)
        if (slot.key == key && slot.outcome == Outcome::Awaited)
            return true;
    return false;
}

bool CSubmissionTracker::answer(quint16 key, qint32 responseCode)
{
    if (!m_running)
        return false;
    for (Slot& slot : m_slots) {
        if (slot.key != key || slot.outcome != Outcome::Awaited)
            continue;
        slot.responseCode = responseCode;
        slot.outcome = responseCode == kResponseOk ? Outcome::Accepted : Outcome::Refused;
        emit answered();
        // Judged after the caller has put the answer in its record.
        if (!m_evaluateQueued) {
            m_evaluateQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_evaluateQueued = false;
                evaluate();
            });
        }
        return true;
    }
    return false;
}

qint32 CSubmissionTracker::recordCode(quint16 key) const
{
    qint32 code = kResponseOk;
    bool found = false;
    for (const Slot& slot : m_slots) {
        if (slot.key != key)
            continue;
        found = true;
        if (slot.outcome == Outcome::Awaited)
            return -1;
        if (slot.outcome == Outcome::Refused && code == kResponseOk)
            code = slot.responseCode;
    }
    return found ? code : -1;
}

void CSubmissionTracker::linkLost()
{
    if (!m_running)
        return;
    m_linkLost = true;
    m_answersTimer->stop();
    for (Slot& slot : m_slots)
        if (slot.outcome == Outcome::Awaited)
            slot.outcome = Outcome::LinkLost;
    if (m_savesConfig && m_saveSlot.outcome == Outcome::Awaited)
        m_saveSlot.outcome = Outcome::LinkLost;
    m_saveText = linkLostText();
    // A queued submission is never sent over a dead link.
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
    if (!m_running || m_save->isRunning())
        return;
    for (Slot& slot : m_slots)
        if (slot.outcome == Outcome::Awaited)
            slot.outcome = Outcome::NoAnswer;
    evaluate();
}

void CSubmissionTracker::evaluate()
{
    if (!m_running || m_save->isRunning() || !allFilled())
        return;
    m_answersTimer->stop();
    if (m_savesConfig && allAccepted()) {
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
    m_saveSlot.responseCode = responseCode;
    finish();
}

void CSubmissionTracker::finish()
{
    if (!m_running)
        return;
    m_running = false;
    m_answersTimer->stop();
    const bool ok = !m_linkLost && allAccepted() && (!m_savesConfig || m_saveSlot.outcome == Outcome::Accepted);
    emit finished(ok);
    // The next list goes out after the page has seen this verdict.
    if (!m_queued.isEmpty())
        QTimer::singleShot(0, this, &CSubmissionTracker::startNextQueued);
}

void CSubmissionTracker::startNextQueued()
{
    if (m_running || m_save->isRunning() || m_queued.isEmpty())
        return;
    start(m_queued.takeFirst());
}

bool CSubmissionTracker::allFilled() const
{
    for (const Slot& slot : m_slots)
        if (slot.outcome == Outcome::Awaited)
            return false;
    return true;
}

bool CSubmissionTracker::allAccepted() const
{
    for (const Slot& slot : m_slots)
        if (slot.outcome != Outcome::Accepted)
            return false;
    return true;
}

QString CSubmissionTracker::verdictText() const
{
    if (m_linkLost)
        return linkLostText();
    for (const Slot& slot : m_slots)
        if (slot.outcome == Outcome::Refused)
            return tr("The receiver refused part of the configuration.");
    for (const Slot& slot : m_slots)
        if (slot.outcome == Outcome::NoAnswer)
            return tr("The receiver did not answer every command.");
    if (m_savesConfig && m_saveSlot.outcome != Outcome::Accepted)
        return m_saveText;
    return QString();
}

QStringList CSubmissionTracker::failureLines() const
{
    QStringList lines;
    QList<Slot> all = m_slots;
    if (m_savesConfig)
        all << m_saveSlot;
    for (const Slot& slot : all) {
        switch (slot.outcome) {
        case Outcome::Refused:
            lines << tr("%1: refused by the receiver (response code %2)").arg(slot.name).arg(slot.responseCode);
            break;
        case Outcome::NoAnswer: lines << tr("%1: no answer from the receiver").arg(slot.name); break;
        case Outcome::NotSent: lines << tr("%1: not sent").arg(slot.name); break;
        case Outcome::LinkLost: lines << tr("%1: %2").arg(slot.name, linkLostText()); break;
        case Outcome::Accepted:
        case Outcome::Awaited: break;
        }
    }
    return lines;
}
