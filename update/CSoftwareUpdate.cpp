#include "CSoftwareUpdate.h"

#include <QDebug>

#include "CGPSDataHelper.h"
#include "CSoftwareUpdateInfo.h"
#include "CommandEncoders.h"

namespace {

const char* commandName(int state)
{
    switch (state) {
    case CSoftwareUpdate::eResetSent:
        return "SOFTLOADRESET";
    case CSoftwareUpdate::eSetupSent:
        return "SOFTLOADSETUP";
    case CSoftwareUpdate::eDataSent:
        return "SOFTLOADDATA";
    case CSoftwareUpdate::eSrecSent:
        return "SOFTLOADSREC";
    case CSoftwareUpdate::eCommitSent:
        return "SOFTLOADCOMMIT";
    case CSoftwareUpdate::eReceiverResetSent:
        return "RESET";
    default:
        return "";
    }
}

constexpr int kAlmostDone = 99;

} // namespace

void CSoftwareUpdate::setInfo(CSoftwareUpdateInfo* info)
{
    if (info)
        m_info = info;
}

bool CSoftwareUpdate::loadFile()
{
    if (m_running)
        return false;
    m_fileRead = m_file.read(m_fileName);
    return m_fileRead;
}

bool CSoftwareUpdate::fileIsUsable(QString& reason) const
{
    if (!m_fileRead || !m_file.isValid()) {
        reason = m_file.errorText().isEmpty() ? tr("No file has been read") : m_file.errorText();
        return false;
    }
    return true;
}

bool CSoftwareUpdate::start()
{
    if (m_running || m_fileName.isEmpty() || !m_info)
        return false;
    // The file is read and checked again now: the load uses only what was found valid just now.
    loadFile();
    if (!isValidFile()) {
        m_failureText = errorText();
        return false;
    }
    m_info->clearSoftloadState();
    m_pendingSetups = m_file.headerEntries();
    m_nextBlock = 0;
    m_nextTermination = 0;
    m_sentBlockBytes = 0;
    m_acceptedBytes = 0;
    m_failureText.clear();
    m_running = true;
    m_outcome = eRunning;
    send(eResetSent, &m_info->m_softloadResetResponse, buildSoftloadResetCommand());
    return m_running;
}

void CSoftwareUpdate::stop()
{
    if (m_running) {
        finish(eInterrupted, tr("The update was cancelled. The receiver's software was not updated; "
                                "load the file again."));
    }
}

void CSoftwareUpdate::onConnectionLost()
{
    if (m_running) {
        finish(eInterrupted, tr("The connection to the receiver was lost. The receiver's software was "
                                "not updated; load the file again."));
    }
}

void CSoftwareUpdate::onClearFileSelected()
{
    if (m_running)
        return;
    m_fileName.clear();
    m_file.clear();
    m_fileRead = false;
}

int CSoftwareUpdate::progressPercent() const
{
    if (m_outcome == eComplete)
        return 100;
    const quint64 total = m_file.totalDataBytes();
    if (total == 0)
        return 0;
    return int(qMin<quint64>(m_acceptedBytes * 100 / total, kAlmostDone));
}

bool CSoftwareUpdate::acceptedAnswer(int answer)
{
    if (answer == CSoftwareUpdateInfo::kNoResponse)
        return false;
    if (answer != kResponseOk) {
        finish(eFailed, tr("The receiver refused %1: %2")
                            .arg(QLatin1String(commandName(m_state)),
                                 CGPSDataHelper::commandResponseText(answer)));
        return false;
    }
    return true;
}

void CSoftwareUpdate::onUpdateData()
{
    if (!m_running || !m_info)
        return;
    const int status = m_info->m_softloadStatus;
    if (status >= kFirstErrorStatus) {
        finish(eFailed, softloadStatusText(status));
        return;
    }
    switch (m_state) {
    case eResetSent:
        if (acceptedAnswer(m_info->m_softloadResetResponse) && status == kStatusReadyForSetup)
            sendNextSetup();
        break;
    case eSetupSent:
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
        if (acceptedAnswer(m_info->m_commitResponse) && status == kStatusComplete)
            send(eReceiverResetSent, &m_info->m_resetResponse, buildResetCommand());
        break;
    case eReceiverResetSent:
        if (acceptedAnswer(m_info->m_resetResponse)) {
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
    const int type = m_pendingSetups.firstKey();
    const QString value = m_pendingSetups.take(type);
    send(eSetupSent, &m_info->m_setupResponse, buildSoftloadSetupCommand(type, value));
}

void CSoftwareUpdate::sendNextBlockOrTermination()
{
    const QList<CSRecordBlock>& blocks = m_file.blocks();
    if (m_nextBlock < blocks.size()) {
        const CSRecordBlock& block = blocks.at(m_nextBlock);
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
    qDebug() << "No more data to send...time to commit";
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
    m_state = state;
    // The answer of an earlier command never counts for this one.
    *answer = CSoftwareUpdateInfo::kNoResponse;
    emit sendCommand(command);
}

void CSoftwareUpdate::finish(eOutcome outcome, const QString& text)
{
    m_running = false;
    m_outcome = outcome;
    m_failureText = text;
    emit finished(outcome, text);
}

bool CFirmwareUpdate::isValidFile()
{
    m_errorText = tr("Invalid firmware file");
    QString reason;
    if (!fileIsUsable(reason)) {
        m_errorText = reason;
        return false;
    }
    if (!info())
        return false;
    const QMap<int, QString> header = headerEntries();
    if (!header.contains(CSRecordFile::kPlatformSetup) || !header.contains(CSRecordFile::kDataTypeSetup))
        return false;
    const QString platform = info()->m_platform;
    if (platform.isEmpty()) {
        m_errorText = tr("The receiver is not identified yet");
        return false;
    }
    if (!header.value(CSRecordFile::kPlatformSetup).contains(platform, Qt::CaseInsensitive))
        return false;
    if (header.value(CSRecordFile::kDataTypeSetup).compare(QLatin1String("APP"), Qt::CaseInsensitive) != 0) {
        m_errorText = tr("Incorrect firmware type found. Expected Firmware, found Web UI instead");
        return false;
    }
    m_errorText.clear();
    return true;
}

bool CWebContentUpdate::isValidFile()
{
    m_errorText = tr("Invalid web content file");
    QString reason;
    if (!fileIsUsable(reason)) {
        m_errorText = reason;
        return false;
    }
    const QMap<int, QString> header = headerEntries();
    if (!header.contains(CSRecordFile::kPlatformSetup) || !header.contains(CSRecordFile::kDataTypeSetup))
        return false;
    if (header.value(CSRecordFile::kDataTypeSetup).compare(QLatin1String("APP"), Qt::CaseInsensitive) == 0) {
        m_errorText = tr("Incorrect firmware type found. Expected Web UI, found Firmware instead");
        return false;
    }
    m_errorText.clear();
    return true;
}

CSoftwareUpdate* CSoftwareUpdateCache::updaterFor(int kind)
{
    CSoftwareUpdate* engine = m_engines.value(kind);
    if (!engine) {
        engine = kind == CSoftwareUpdate::eFirmware ? static_cast<CSoftwareUpdate*>(new CFirmwareUpdate)
                                                    : static_cast<CSoftwareUpdate*>(new CWebContentUpdate);
        m_engines.insert(kind, engine);
    }
    return engine;
}
