/*
 * Loads a checked S-record file into the receiver, one command at a time. start() sends the first
 * command; after that onUpdateData() reads the answer and status from the shared
 * CSoftwareUpdateInfo and goes on only when both allow it: setup entries, data blocks, termination
 * records, commit, receiver reset. A timer bounds the wait for each step, and a load that has
 * started ends in finish(). Files can be checked beforehand in a worker thread, which reaches the
 * engine only through a mutex-guarded link. Two subclasses decide whether a file suits their kind.
 */
#include "CSoftwareUpdate.h"

#include <QDebug>
#include <QThreadPool>

#include "CGPSDataHelper.h"
#include "CSoftwareUpdateInfo.h"
#include "CTimeScale.h"
#include "CommandEncoders.h"
#include "UpdateLogCategory.h"

namespace {

// The highest percentage before the load ends as complete: with all data accepted, the termination
// records, the commit and the reset are still to come.
constexpr int kAlmostDone = 99;

// What a refusal means, in words, for the response codes a soft-load command
// can get; any other code is named by the receiver's own text.
struct ResponseMeaning
{
    int code;
    const char* text;
};
const ResponseMeaning kResponseMeanings[] = {
    {4, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the data did not verify")},
    {5, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the command failed in the receiver")},
    {6, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the receiver does not know the command")},
    {7, QT_TRANSLATE_NOOP("CSoftwareUpdate", "a field of the command is invalid")},
    {8, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the command arrived damaged")},
    {9, QT_TRANSLATE_NOOP("CSoftwareUpdate", "a field of the command is missing")},
    {11, QT_TRANSLATE_NOOP("CSoftwareUpdate", "a value of the command is out of range")},
    {26, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the command is incorrect")},
    {31, QT_TRANSLATE_NOOP("CSoftwareUpdate", "the command timed out in the receiver")},
    {36, QT_TRANSLATE_NOOP("CSoftwareUpdate", "this receiver model does not take the command")},
};

// A checked file holds up to CSRecordFile::kMaxFileBytes of text and its
// block table; freeing that takes as long as a pause the user sees, so what
// `file` held is freed in a worker thread.
void freeInWorker(CSRecordFile&& file)
{
    // An empty one costs nothing here, and keeps no pool thread alive.
    if (!file.holdsData()) {
        file.clear();
        return;
    }
    // The task owns this object and deletes it when it is done, so it does not depend on the
    // engine still being there.
    auto* released = new CSRecordFile(std::move(file));
    QThreadPool::globalInstance()->start([released] {
        released->releaseMemory();
        delete released;
    });
}

QString responseMeaning(int code)
{
    for (const ResponseMeaning& meaning : kResponseMeanings) {
        if (meaning.code == code)
            return CSoftwareUpdate::tr(meaning.text);
    }
    return CSoftwareUpdate::tr("it answered \"%1\"").arg(CGPSDataHelper::commandResponseText(code));
}

// Gives the untranslated text, marked for translation only; stepText() passes it through tr().
const char* setupName(int type)
{
    switch (type) {
    case CSRecordFile::kPlatformSetup:
        return QT_TRANSLATE_NOOP("CSoftwareUpdate", "platform");
    case CSRecordFile::kVersionSetup:
        return QT_TRANSLATE_NOOP("CSoftwareUpdate", "version");
    case CSRecordFile::kDataTypeSetup:
        return QT_TRANSLATE_NOOP("CSoftwareUpdate", "data type");
    default:
        return QT_TRANSLATE_NOOP("CSoftwareUpdate", "setup entry");
    }
}

} // namespace

CSoftwareUpdate::CSoftwareUpdate(QObject* parent)
    : QObject(parent)
{
    m_stepBound.setSingleShot(true);
    connect(&m_stepBound, &QTimer::timeout, this, &CSoftwareUpdate::onStepBoundReached);
}

CSoftwareUpdate::~CSoftwareUpdate()
{
    // Has to come before the engine is gone: afterwards the worker finds no engine in the link and
    // posts nothing more.
    abandonCheck();
    releaseFile();
}

void CSoftwareUpdate::releaseFile()
{
    freeInWorker(std::move(m_file));
    // Moving takes the text and the lists, but plain members such as m_valid and the byte total
    // keep their values. The fresh object resets those too.
    m_file = CSRecordFile();
}

void CSoftwareUpdate::setInfo(CSoftwareUpdateInfo* info)
{
    // A null pointer is ignored and the earlier information stays in use.
    if (info)
        m_info = info;
}

bool CSoftwareUpdate::loadFile()
{
    // A running load takes its blocks from m_file, so the file must not be replaced under it. The
    // read below blocks the calling thread, unlike checkFile().
    if (m_running)
        return false;
    abandonCheck();
    releaseFile();
    m_fileRead = m_file.read(m_fileName);
    return m_fileRead;
}

bool CSoftwareUpdate::needsFileCheck() const
{
    // A failed read leaves m_fileRead false, so an unusable file is read again the next time
    // rather than remembered as bad.
    return !m_fileRead || m_file.path() != m_fileName || m_file.changedOnDisk();
}

void CSoftwareUpdate::abandonCheck()
{
    if (m_checkLink) {
        // Waits for a post in progress, so nothing is posted to the engine once the lock is
        // released. The flag makes read() give up at its next piece or report. The worker holds
        // its own reference, so the link outlives the reset below.
        QMutexLocker lock(&m_checkLink->mutex);
        m_checkLink->engine = nullptr;
        m_checkLink->cancelled = true;
    }
    m_checkLink.reset();
    m_checking = false;
}

void CSoftwareUpdate::checkFile()
{
    if (m_running)
        return;
    // A check still under way is dropped first, so its verdict cannot arrive for the newly chosen
    // file.
    abandonCheck();
    m_fileRead = false;
    releaseFile();
    auto link = std::make_shared<CheckLink>();
    link->engine = this;
    m_checkLink = link;
    m_checking = true;
    // The worker gets a copy of the name, because m_fileName may change in the engine's thread
    // while it reads.
    const QString path = m_fileName;
    QThreadPool::globalInstance()->start([link, path] {
        auto file = std::make_shared<CSRecordFile>();
        // Starts at a value that is no percentage, so the first report goes out; after that, only
        // a change is posted.
        int reported = -1;
        // Posted under the link's mutex: an engine that is deleted or has
        // abandoned the check clears the link first, and deleting it drops
        // what was posted to it.
        auto post = [&link](auto&& call) {
            QMutexLocker lock(&link->mutex);
            if (link->engine)
                QMetaObject::invokeMethod(link->engine, std::forward<decltype(call)>(call), Qt::QueuedConnection);
        };
        file->read(path, [&](int percent) {
            if (percent == reported)
                return;
            reported = percent;
            // The signal is emitted in the engine's thread. If the check was abandoned meanwhile,
            // the link's engine is null, the cast gives null and the late report is dropped.
            post([link, percent] {
                if (auto* self = qobject_cast<CSoftwareUpdate*>(link->engine))
                    emit self->fileCheckProgress(percent);
            });
        }, &link->cancelled);
        post([link, file] {
            auto* self = qobject_cast<CSoftwareUpdate*>(link->engine);
            // The comparison of the links also catches a newer check that has replaced this one.
            if (!self || self->m_checkLink != link) {
                // A verdict no longer wanted: its file is freed in a worker
                // too, whichever thread lets go of this call last.
                freeInWorker(std::move(*file));
                return;
            }
            // The check is closed before fileChecked() is emitted, so a slot may call start() at
            // once; start() refuses while m_checking is set.
            self->m_checkLink.reset();
            self->m_checking = false;
            // Only shares the data of the worker's file, so this costs the engine's thread little
            // even for a large one.
            self->m_file = *file;
            self->m_fileRead = file->isValid();
            // The verdict is formed here and not in the worker, because isValidFile() may look at
            // the receiver information.
            emit self->fileChecked(self->isValidFile());
        });
    });
}

bool CSoftwareUpdate::fileIsUsable(QString& reason) const
{
    if (!m_fileRead || !m_file.isValid()) {
        // The error text is empty when nothing was read, for instance after the selection was
        // cleared.
        reason = m_file.errorText().isEmpty() ? tr("No file has been read") : m_file.errorText();
        return false;
    }
    return true;
}

bool CSoftwareUpdate::start()
{
    // Also refused while a background check runs, as its verdict would replace m_file during the
    // load.
    if (m_running || m_checking || m_fileName.isEmpty() || !m_info)
        return false;
    // The load uses only what was found valid, read again when the file
    // changed since (the panel has it checked in the background first).
    if (needsFileCheck())
        loadFile();
    if (!isValidFile()) {
        m_failureText = errorText();
        return false;
    }
    // Done before the status is copied into m_lastStatus here and into m_statusAtSend by send(),
    // so both start from the cleared state.
    m_info->clearSoftloadState();
    m_pendingSetups = m_file.headerEntries();
    m_nextBlock = 0;
    m_nextTermination = 0;
    m_sentBlockBytes = 0;
    m_acceptedBytes = 0;
    m_committed = false;
    m_awaitingVerdict = false;
    m_lateVerdict = false;
    m_lastStatus = m_info->m_softloadStatus;
    m_failureText.clear();
    m_running = true;
    m_outcome = eRunning;
    send(eResetSent, &m_info->m_softloadResetResponse, buildSoftloadResetCommand());
    // Not simply true: a slot connected directly to sendCommand() may already have ended the load.
    return m_running;
}

void CSoftwareUpdate::stop()
{
    if (!m_running)
        return;
    // Tested before the commit state, so an update known to be written is not reported as
    // uncertain. Before the commit is sent, the load can be dropped with the old software intact.
    if (isFlashWritten()) {
        finish(eComplete, tr("The update was cancelled after the receiver had written the new software to its "
                             "flash: the receiver's software was updated and runs once the receiver restarts."));
    } else if (m_state == eCommitSent) {
        finishNotKnown(eUnconfirmed, tr("The update was cancelled while the receiver was writing the new software to its "
                                "flash; whether its software was updated is not known yet.")
                                 + QLatin1Char(' ') + unconfirmedAdvice());
    } else {
        finish(eInterrupted, tr("The update was cancelled. The receiver's software was not updated; "
                                "load the file again."));
    }
}

void CSoftwareUpdate::onConnectionLost()
{
    if (!m_running)
        return;
    if (isFlashWritten()) {
        // A receiver restarts on its own once its flash is written; the link goes with it.
        finish(eComplete, tr("The receiver's software was updated. The receiver is restarting."));
        emit showResetDialog();
    } else if (m_state == eCommitSent) {
        // Copied before finish(), whose signal may lead a slot to start another load, and start()
        // resets m_committed.
        const bool committed = m_committed;
        finishNotKnown(eUnconfirmed, tr("The connection to the receiver was lost while the receiver was writing the new "
                                "software to its flash; whether its software was updated is not known yet.")
                                 + QLatin1Char(' ') + unconfirmedAdvice());
        // A receiver that took the commit may be restarting on its own: the
        // connection window waits for it to come back.
        if (committed)
            emit showResetDialog();
    } else {
        finish(eInterrupted, tr("The connection to the receiver was lost. The receiver's software was "
                                "not updated; load the file again."));
    }
}

QString CSoftwareUpdate::unconfirmedAdvice() const
{
    return tr("Do not reset or power off the receiver while it may still be writing; give it a few minutes. "
              "Once it has restarted and is connected again, look at its \"%1 Version\" on this page: if it "
              "still shows the old version, load the file again.")
        .arg(kindText());
}

void CSoftwareUpdate::armStepBound()
{
    // Holds for data blocks and termination records, which have no case of their own.
    int boundMs = kDataBoundMs;
    switch (m_state) {
    case eResetSent:
        boundMs = kStartBoundMs;
        break;
    case eSetupSent:
        boundMs = kSetupBoundMs;
        break;
    case eCommitSent:
        boundMs = kCommitBoundMs;
        break;
    case eReceiverResetSent:
        boundMs = kReceiverResetBoundMs;
        break;
    default:
        break;
    }
    // The unscaled bound is kept for the messages, while the timer runs with the scaled one.
    m_stepBoundMs = boundMs;
    m_stepBound.start(CTimeScale::scaled(boundMs));
}

void CSoftwareUpdate::onStepBoundReached()
{
    if (!m_running)
        return;
    const int seconds = m_stepBoundMs / 1000;
    const QString step = stepText();
    // The reset is sent only after the status Complete, so silence here does not undo the update.
    // Silence after the commit leaves the result open, and silence before it means that nothing
    // was committed.
    if (m_state == eReceiverResetSent) {
        finish(eComplete, tr("The receiver's software was updated, but the receiver did not answer the reset "
                             "within %1 s; restart the receiver to run the new software.").arg(seconds));
    } else if (m_state == eCommitSent) {
        finishNotKnown(eFailed, tr("The receiver stopped answering while it was taking the new software (%1, no answer "
                           "within %2 s); whether its software was updated is not known.")
                                .arg(step)
                                .arg(seconds)
                            + QLatin1Char(' ') + unconfirmedAdvice());
    } else if (m_stepAccepted) {
        // It did answer: what held the load was its status. A status is named
        // only when the receiver reported it since the command went out.
        const int status = m_info->m_softloadStatus;
        if (status != m_statusAtSend) {
            finish(eFailed, tr("The receiver accepted %1 but then reported \"%2\" and did not get ready for the "
                               "next step within %3 s. The receiver's software was not updated; try the load again.")
                                .arg(step, softloadStatusText(status))
                                .arg(seconds));
        } else {
            finish(eFailed, tr("The receiver accepted %1 but did not report that it was ready for the next step "
                               "within %2 s. The receiver's software was not updated; try the load again.")
                                .arg(step)
                                .arg(seconds));
        }
    } else {
        finish(eFailed, tr("The receiver stopped answering (%1, no answer within %2 s). The receiver's software "
                           "was not updated; try the load again.").arg(step).arg(seconds));
    }
}

QString CSoftwareUpdate::stepText() const
{
    switch (m_state) {
    case eResetSent:
        return tr("the start of the load");
    case eSetupSent:
        return tr("the file's %1 \"%2\"").arg(tr(setupName(m_lastSetupType)), m_lastSetupValue);
    case eDataSent: {
        // m_nextBlock was already advanced when the block was taken, so the block on its way is
        // the one before it.
        const int index = m_nextBlock - 1;
        const quint32 address = index >= 0 && index < m_file.blocks().size() ? m_file.blocks().at(index).address : 0;
        return tr("the data block at address 0x%1 (%2 bytes)")
            .arg(address, 8, 16, QLatin1Char('0'))
            .arg(m_sentBlockBytes);
    }
    case eSrecSent:
        // The index was advanced on sending here too; value() gives an empty text when it is out
        // of range.
        return tr("the termination record %1").arg(m_file.terminationRecords().value(m_nextTermination - 1));
    case eCommitSent:
        return tr("the commit of the new software");
    case eReceiverResetSent:
        return tr("the reset");
    default:
        return QString();
    }
}

void CSoftwareUpdate::onClearFileSelected()
{
    if (m_running)
        return;
    abandonCheck();
    m_fileName.clear();
    releaseFile();
    m_fileRead = false;
}

int CSoftwareUpdate::progressPercent() const
{
    if (m_outcome == eComplete)
        return 100;
    const quint64 total = m_file.totalDataBytes();
    if (total == 0)
        return 0;
    // 8176 of 20000 bytes accepted give 817600 / 20000, which is 40 after rounding down.
    return int(qMin<quint64>(m_acceptedBytes * 100 / total, kAlmostDone));
}

// No answer yet means waiting; OK marks the step as accepted; anything else ends the load here, so
// a caller only has to act on true. The answer stays in place until the next send(), so later
// updates of the same step give true again while the status is awaited.
bool CSoftwareUpdate::acceptedAnswer(int answer)
{
    if (answer == CSoftwareUpdateInfo::kNoResponse)
        return false;
    if (answer == kResponseOk) {
        m_stepAccepted = true;
        return true;
    }
    const QString refusal = tr("The receiver refused %1: %2 (response %3).")
                                .arg(stepText(), responseMeaning(answer))
                                .arg(answer);
    // Only the reset comes after the flash has been written, so a refusal of it still ends the
    // load as complete.
    if (m_state == eReceiverResetSent) {
        finish(eComplete, refusal + QLatin1Char(' ')
                              + tr("The receiver's software was updated; restart the receiver to run it."));
    } else {
        finish(eFailed, refusal + QLatin1Char(' ')
                            + tr("The receiver's software was not updated; load the file again."));
    }
    return false;
}

void CSoftwareUpdate::onUpdateData()
{
    if (!m_info)
        return;
    const int status = m_info->m_softloadStatus;
    if (!m_running) {
        // After an end with unknown outcome the status is still watched, for the receiver's own
        // verdict.
        if (m_awaitingVerdict)
            judgeLateStatus(status);
        return;
    }
    // An error status is judged before the answers, so it ends the load whichever step is waiting.
    if (status >= kFirstErrorStatus) {
        // Once the receiver reported Complete its flash holds the new
        // software: an error it reports on the way to its reset changes that no more.
        if (isFlashWritten()) {
            finish(eComplete, tr("The receiver reported \"%1\" after it had written the new software to its flash: "
                                 "its software was updated; restart the receiver to run it.")
                                  .arg(softloadStatusText(status)));
            return;
        }
        finish(eFailed, softloadStatusText(status) + QLatin1String(". ")
                            + tr("The receiver's software was not updated; load the file again."));
        return;
    }
    // While the receiver writes its flash, each new status shows it is still at work.
    if (status != m_lastStatus && m_state == eCommitSent)
        armStepBound();
    m_lastStatus = status;
    switch (m_state) {
    case eResetSent:
        // Answer and status may arrive in separate updates. Whichever completes the pair sends the
        // next command; until then the step just waits, limited by its bound.
        if (acceptedAnswer(m_info->m_softloadResetResponse) && status == kStatusReadyForSetup)
            sendNextSetup();
        break;
    case eSetupSent:
        // Ready for data is accepted too, but setup entries still pending are sent before the
        // first block.
        if (acceptedAnswer(m_info->m_setupResponse)
            && (status == kStatusReadyForSetup || status == kStatusReadyForData)) {
            if (!m_pendingSetups.isEmpty())
                sendNextSetup();
            else
                sendNextBlockOrTermination();
        }
        break;
    case eDataSent:
        if (acceptedAnswer(m_info->m_dataResponse) && status == kStatusReadyForData) {
            // Bytes count as progress only once the receiver has accepted them and is ready again.
            // The sent amount is then zeroed, so no block is counted twice.
            m_acceptedBytes += m_sentBlockBytes;
            m_sentBlockBytes = 0;
            sendNextBlockOrTermination();
        }
        break;
    case eSrecSent:
        if (acceptedAnswer(m_info->m_srecResponse) && status == kStatusReadyForData)
            sendTerminationOrCommit();
        break;
    case eCommitSent:
        if (acceptedAnswer(m_info->m_commitResponse)) {
            // Noted as soon as the commit is accepted, even if Complete comes much later:
            // onConnectionLost() uses it to tell whether the receiver may be restarting.
            m_committed = true;
            if (status == kStatusComplete)
                send(eReceiverResetSent, &m_info->m_resetResponse, buildResetCommand());
        }
        break;
    case eReceiverResetSent:
        if (acceptedAnswer(m_info->m_resetResponse)) {
            // Ends the load before the dialog is asked for, so its receivers already find the
            // engine idle. The empty text means there is nothing to explain.
            finish(eComplete, QString());
            emit showResetDialog();
        }
        break;
    default:
        break;
    }
}

void CSoftwareUpdate::sendNextSetup()
{
    if (m_pendingSetups.isEmpty()) {
        sendNextBlockOrTermination();
        return;
    }
    // The map is sorted by type, so the entries go out as platform (1), version (2) and data type
    // (3), whatever their order in the file. Each one is removed as it is taken.
    const int type = m_pendingSetups.firstKey();
    const QString value = m_pendingSetups.take(type);
    m_lastSetupType = type;
    m_lastSetupValue = value;
    send(eSetupSent, &m_info->m_setupResponse, buildSoftloadSetupCommand(type, value));
}

void CSoftwareUpdate::sendNextBlockOrTermination()
{
    const QList<CSRecordBlock>& blocks = m_file.blocks();
    if (m_nextBlock < blocks.size()) {
        const CSRecordBlock& block = blocks.at(m_nextBlock);
        // The index advances before the command goes out, so an answer handled inside send()
        // already moves on to the following block.
        const QStringList data = m_file.blockData(m_nextBlock++);
        m_sentBlockBytes = block.byteCount;
        const QString command = buildSoftloadDataCommand(block.address, block.byteCount, data);
        if (command.isEmpty()) {
            // Firmware is never altered: a block that cannot be sent unchanged ends the load.
            finish(eFailed, tr("The data block at address 0x%1 could not be built; nothing of it was sent.")
                                .arg(block.address, 8, 16, QLatin1Char('0')));
            return;
        }
        send(eDataSent, &m_info->m_dataResponse, command);
        return;
    }
    qCDebug(lcUpdate) << "No more data to send...time to commit";
    // After the last block, the termination records go out one for each accepted answer, first S5
    // or S6 if the file has one, then S7; the commit follows when none is left.
    sendTerminationOrCommit();
}

void CSoftwareUpdate::sendTerminationOrCommit()
{
    const QStringList records = m_file.terminationRecords();
    if (m_nextTermination < records.size()) {
        send(eSrecSent, &m_info->m_srecResponse, buildSoftloadSrecCommand(records.at(m_nextTermination++)));
        return;
    }
    send(eCommitSent, &m_info->m_commitResponse, buildSoftloadCommitCommand());
}

void CSoftwareUpdate::send(int state, int* answer, const QString& command)
{
    // Everything about the new step is set before the signal at the end, because a directly
    // connected slot may bring the answer before emit returns.
    m_state = state;
    // The answer of an earlier command never counts for this one.
    *answer = CSoftwareUpdateInfo::kNoResponse;
    m_stepAccepted = false;
    // Lets onStepBoundReached() tell a status reported since this command from one that was there
    // before.
    m_statusAtSend = m_info->m_softloadStatus;
    armStepBound();
    emit sendCommand(command);
}

void CSoftwareUpdate::finishNotKnown(eOutcome outcome, const QString& text)
{
    finish(outcome, text);
    // Set after finish(), which clears it; the other way round, the late status would be ignored.
    m_awaitingVerdict = true;
}

void CSoftwareUpdate::judgeLateStatus(int status)
{
    // Only the receiver's own last word replaces "not known": what it does
    // on its way there (writing, wrote) leaves the outcome as it is. Nothing
    // is sent; the load was ended.
    if (status == kStatusComplete) {
        finish(eComplete, tr("The receiver has since reported \"%1\": its software was updated. Restart the "
                             "receiver to run the new software.")
                              .arg(softloadStatusText(status)),
               true);
    } else if (status >= kFirstErrorStatus) {
        finish(eFailed, tr("The receiver has since reported \"%1\": its software was not updated; load the "
                           "file again.")
                            .arg(softloadStatusText(status)),
               true);
    }
}

void CSoftwareUpdate::finish(eOutcome outcome, const QString& text, bool lateVerdict)
{
    // All members are settled and the timer is stopped before the signal, so a slot may start the
    // next load at once.
    m_awaitingVerdict = false;
    m_lateVerdict = lateVerdict;
    m_running = false;
    m_stepBound.stop();
    m_outcome = outcome;
    m_failureText = text;
    emit finished(outcome, text);
}

namespace {

// The header entries a file lacks of the two every load needs, in words.
QString missingHeaderText(const QMap<int, QString>& header)
{
    QStringList missing;
    if (!header.contains(CSRecordFile::kPlatformSetup))
        missing << CSoftwareUpdate::tr("platform (S0~P~)");
    if (!header.contains(CSRecordFile::kDataTypeSetup))
        missing << CSoftwareUpdate::tr("data type (S0~T~)");
    // With both missing this reads "platform (S0~P~) and data type (S0~T~)".
    return missing.join(CSoftwareUpdate::tr(" and "));
}

} // namespace

bool CFirmwareUpdate::isValidFile()
{
    // A general reason is set first, so there is a text even where no closer one is given, as when
    // there is no receiver information.
    m_errorText = tr("Invalid firmware file");
    QString reason;
    if (!fileIsUsable(reason)) {
        m_errorText = reason;
        return false;
    }
    if (!info())
        return false;
    const QMap<int, QString> header = headerEntries();
    const QString missing = missingHeaderText(header);
    if (!missing.isEmpty()) {
        m_errorText = tr("Invalid firmware file: it has no %1 header record").arg(missing);
        return false;
    }
    const QString platform = info()->m_platform;
    // An unknown platform has to be refused here: every string contains the empty one, so the
    // comparison below would accept any file.
    if (platform.isEmpty()) {
        m_errorText = tr("The receiver is not identified yet");
        return false;
    }
    // The receiver's name only has to occur within the file's entry, so an entry "X1,X2" takes a
    // receiver "x2".
    if (!header.value(CSRecordFile::kPlatformSetup).contains(platform, Qt::CaseInsensitive)) {
        m_errorText = tr("This firmware is for another receiver: the file is for platform \"%1\", the receiver "
                         "is a %2")
                          .arg(header.value(CSRecordFile::kPlatformSetup), platform);
        return false;
    }
    // The whole value has to match, apart from upper and lower case.
    if (header.value(CSRecordFile::kDataTypeSetup).compare(QLatin1String("APP"), Qt::CaseInsensitive) != 0) {
        m_errorText = tr("Incorrect firmware type found. Expected Firmware, found Web UI instead");
        return false;
    }
    m_errorText.clear();
    return true;
}

// Needs no receiver information, so a web content file can be judged before the receiver is
// identified.
bool CWebContentUpdate::isValidFile()
{
    m_errorText = tr("Invalid web content file");
    QString reason;
    if (!fileIsUsable(reason)) {
        m_errorText = reason;
        return false;
    }
    const QMap<int, QString> header = headerEntries();
    const QString missing = missingHeaderText(header);
    if (!missing.isEmpty()) {
        m_errorText = tr("Invalid web content file: it has no %1 header record").arg(missing);
        return false;
    }
    // The reverse of the firmware test: any data type other than APP is taken as web content.
    if (header.value(CSRecordFile::kDataTypeSetup).compare(QLatin1String("APP"), Qt::CaseInsensitive) == 0) {
        m_errorText = tr("Incorrect firmware type found. Expected Web UI, found Firmware instead");
        return false;
    }
    m_errorText.clear();
    return true;
}

CSoftwareUpdate* CSoftwareUpdateCache::updaterFor(int kind)
{
    // An engine is created at the first request for its kind, and later requests get the same one,
    // with its chosen file and last outcome. A kind other than eFirmware gets a web content
    // engine.
    CSoftwareUpdate* engine = m_engines.value(kind);
    if (!engine) {
        engine = kind == CSoftwareUpdate::eFirmware ? static_cast<CSoftwareUpdate*>(new CFirmwareUpdate)
                                                    : static_cast<CSoftwareUpdate*>(new CWebContentUpdate);
        m_engines.insert(kind, engine);
    }
    return engine;
}
