#include "CLoggingControlSliderAgent.h"

#include "CConfig.h"
#include "CReceiverProperties.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>
#include <QtEndian>

#include <functional>
#include <iterator>
#include <limits>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CDataLoggerSettings.h"
#include "CFileDataLogger.h"
#include "CLibraryProfile.h"
#include "CLogFileStatus.h"
#include "CLogList.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPortStats.h"
#include "CProfileManager.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "IAbstractProfile.h"
#include "LogPorts.h"
#include "LogRequests.h"
#include "NmeaTables.h"
#include "ProfileFiles.h"
#include "TilesLoggingLogCategory.h"

namespace {

// Said when the connection was made again while "already exists" was asked.
const char* const kRecordingNotStartedText =
    "The connection was made again while this question was open, so the recording was not started. "
    "Start the recording again.";
const char* const kTilePortSuffix = "_30";
const char* const kPanelPortSuffix = "_1";
// A port address is the port's code (a multiple of 32) plus a virtual port 0 to 31.
constexpr int kPortAddressMask = 0xFF;
constexpr int kPhysicalPortMask = 0xE0;
constexpr int kPanelVirtualPort = 1;
// The brokerage's connection type of a playback.
constexpr int kPlaybackConnectionType = 3;

// Binary header fields read by the matching.
constexpr int kShortHeaderSyncByte = 0x13;
constexpr int kSyncByteIndex = 2;
constexpr int kPortAddressIndex = 7;
constexpr int kSequenceIndex = 10;
constexpr int kLongHeaderMinimumLength = 12;

struct SizeUnit {
    quint64 bytes;
    const char* name;
};
// Largest first: the first unit whose size the count reaches.
const SizeUnit kSizeUnits[] = {
    {1099511627776ULL, "TB"},
    {1073741824ULL, "GB"},
    {1048576ULL, "MB"},
    {1024ULL, "KB"},
};

const QStringList& categoryOrder()
{
    static const QStringList order {"Position", "Measurement", "Navigation", "Others", "Commands"};
    return order;
}

bool isShortBinary(const QByteArray& message)
{
    return message.size() > kSyncByteIndex && quint8(message.at(kSyncByteIndex)) == kShortHeaderSyncByte;
}

// One received copy goes into the file once, however many entries of the
// panel match it (two rows of one log both match every part of a
// multi-part copy): the first call writes, later ones give its result.
class OnceWrite
{
public:
    explicit OnceWrite(std::function<bool()> write) : m_write(std::move(write)) {}
    bool operator()()
    {
        if (!m_tried)
            m_written = m_write();
        m_tried = true;
        return m_written;
    }

private:
    std::function<bool()> m_write;
    bool m_tried = false;
    bool m_written = false;
};
}

QString byteSizeText(const QString& label, quint64 bytes)
{
    // Below one MB the text is in KB, whatever the count.
    const SizeUnit* unit = &kSizeUnits[std::size(kSizeUnits) - 1];
    for (const SizeUnit& candidate : kSizeUnits) {
        if (bytes >= candidate.bytes) {
            unit = &candidate;
            break;
        }
    }
    return QString("%1 : %2 %3")
        .arg(label)
        .arg(static_cast<double>(bytes) / static_cast<double>(unit->bytes), 0, 'f', 2)
        .arg(unit->name);
}

CLoggingControlSliderAgent::CLoggingControlSliderAgent(QObject* parent)
    : QObject(parent)
    , m_profileManager(new CProfileManager(this))
    , m_loggerFactory(new CDataLoggerFactory(this))
{
    m_dataLogger = m_loggerFactory->create(CDataLoggerFactory::fileLoggerKind);
    if (auto* logger = dynamic_cast<CFileDataLogger*>(m_dataLogger)) {
        connect(logger, &CFileDataLogger::updateLogFileName, this, &CLoggingControlSliderAgent::setLogFileName);
        connect(logger, &CFileDataLogger::updateLogFileSize, this, &CLoggingControlSliderAgent::onUpdateLogFileSize);
        connect(logger, &CFileDataLogger::logFileError, this, &CLoggingControlSliderAgent::reportRecordingError);
    }
}

CLoggingControlSliderAgent::~CLoggingControlSliderAgent()
{
    const QList<CMessage*> entries = m_requestedEntries;
    for (CMessage* entry : entries)
        cancelLog(entry);
    delete m_profileManager;
    m_profileManager = nullptr;
    delete m_dataLogger;
    m_dataLogger = nullptr;
    delete m_loggerFactory;
    m_loggerFactory = nullptr;
    m_receiverPorts.clear();
}

void CLoggingControlSliderAgent::requestLog(quint16 messageId, MessageType format, int trigger, double period,
                                            double offset, int hold, QString /*port*/)
{
    if (!m_brokerage)
        return;
    m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold,
                            m_brokerage->portName() + kTilePortSuffix);
}

void CLoggingControlSliderAgent::cancelLog(quint16 messageId, MessageType format, QString /*port*/)
{
    if (!m_brokerage) {
        qCDebug(lcTilesLogging) << "Brokerage service doesn't exists for the configuration";
        return;
    }
    m_brokerage->cancelLog(this, messageId, format, m_brokerage->portName() + kTilePortSuffix);
}

CBrokerage* CLoggingControlSliderAgent::brokerage()
{
    return m_brokerage;
}

void CLoggingControlSliderAgent::setBrokerage(CBrokerage* brokerage)
{
    m_brokerage = brokerage;
}

void CLoggingControlSliderAgent::sendCommand(const QString& command)
{
    if (m_brokerage)
        m_brokerage->sendCommand(command);
}

QString CLoggingControlSliderAgent::entryPortText(const CMessage* entry) const
{
    if (entry->getPortId() != LogPort::kThisPort)
        return portNameById(entry->getPortId());
    const QString port = m_brokerage ? m_brokerage->portName() : QString();
    // A receiver that named no port still logs on "THISPORT_1", the port it
    // hears the request on; its copies are told apart by the learnt address.
    return (port.isEmpty() ? QStringLiteral("THISPORT") : port) + kPanelPortSuffix;
}

int CLoggingControlSliderAgent::thisPortAddress() const
{
    if (!m_brokerage)
        return kPortAddressUnknown;
    const QString port = m_brokerage->portName();
    if (!port.isEmpty()) {
        const int code = CMessageDatabase::portValueByName(port + kPanelPortSuffix);
        if (code >= 0)
            return code & kPortAddressMask;
    }
    // As routing does: the port address a response to our commands named.
    // THISPORT is no port a receiver sends its logs from.
    const int learned = m_brokerage->learnedPortAddress();
    if (learned < 0 || learned == LogRequest::kThisPort30Code)
        return kPortAddressUnknown;
    return (learned & kPhysicalPortMask) | kPanelVirtualPort;
}

bool CLoggingControlSliderAgent::isReceiverPortKnown() const
{
    return thisPortAddress() != kPortAddressUnknown;
}

int CLoggingControlSliderAgent::expectedPortCode(const CMessage* entry) const
{
    if (entry->getPortId() != LogPort::kThisPort)
        return 0;
    // Set when the log was requested; while the port was unknown then, it is
    // looked up at each copy, so that the first response already counts.
    const int address = entry->getPortAddress();
    return address >= 0 ? (address & kPortAddressMask) : thisPortAddress();
}

bool CLoggingControlSliderAgent::isNmeaLike(const QString& name)
{
    return nmeaLogNames().contains(name, Qt::CaseInsensitive) || CMessageDatabase::applyMessageStyle(name);
}

void CLoggingControlSliderAgent::requestLog(CMessage* entry, bool reRequest)
{
    if (!entry)
        return;
    const QString port = entryPortText(entry);
    const bool portNamed = m_brokerage && !m_brokerage->portName().isEmpty();
    entry->setPortAddress(entry->getPortId() == LogPort::kThisPort && !portNamed
                              ? thisPortAddress()
                              : CMessageDatabase::portValueByName(port));
    if (reRequest)
        m_requestedEntries.removeAll(entry);
    if (m_requestedEntries.contains(entry))
        return;
    if (!m_brokerage)
        return;
    m_requestedEntries.append(entry);
    m_brokerage->addListener(this);
    entry->startElapsedTimer();
    m_brokerage->requestLog(this, entry->getMessageId(), entry->getFormat(), entry->getTrigger(),
                            entry->getPeriod(), 0.0, int(entry->getHold()), port);
    watchListing(entry);
}

void CLoggingControlSliderAgent::watchListing(CMessage* entry)
{
    forgetListing(entry);
    const int trigger = entry->getTrigger();
    // A playback asks no receiver for logs; ONCE, ONNEXT and ONMARK logs
    // need not stay listed.
    const bool kept = trigger == eOnNew || trigger == eOnChanged || trigger == eOnTime;
    if (!kept || entry->getPortId() != LogPort::kThisPort || !m_brokerage
        || m_brokerage->connectionType() == kPlaybackConnectionType)
        return;
    if (!m_listClock.isValid())
        m_listClock.start();
    m_listWatches.insert(entry, {m_listClock.elapsed(), 0, entry->getCount()});
}

void CLoggingControlSliderAgent::forgetListing(const CMessage* entry)
{
    m_listWatches.remove(entry);
    m_unlisted.remove(entry);
}

void CLoggingControlSliderAgent::judgeListing(const CLogList& list)
{
    const QList<CLogListInfo> logs = list.getLogs();
    const qint64 settle = CTimeScale::scaled(kListSettleMs);
    const QList<CMessage*> entries = m_requestedEntries;
    for (CMessage* entry : entries) {
        auto watch = m_listWatches.find(entry);
        if (watch == m_listWatches.end())
            continue;
        ++watch->listsSince;
        // A copy since the last list shows the log running, whatever a list
        // that left the receiver before it says (a busy link delivers late).
        const bool copied = entry->getCount() != watch->countAtLastList;
        watch->countAtLastList = entry->getCount();
        const int port = expectedPortCode(entry);
        if (watch->listsSince < 2 || m_listClock.elapsed() - watch->sentAtMs < settle
            || port == kPortAddressUnknown)
            continue;
        // By port address, as copies are told apart: the program's own logs
        // of the message on "_30" are not the entry's.
        bool listed = copied;
        for (const CLogListInfo& log : logs)
            listed = listed || (log.messageId == entry->getMessageId() && int(log.port & kPortAddressMask) == port);
        const bool wasUnlisted = m_unlisted.contains(entry);
        if (listed)
            m_unlisted.remove(entry);
        else
            m_unlisted.insert(entry);
        if (wasUnlisted != !listed)
            emit updateRecordingStatus(entry);
    }
}

void CLoggingControlSliderAgent::cancelLog(CMessage* entry)
{
    if (!entry)
        return;
    if (m_requestedEntries.removeAll(entry) > 0) {
        if (entry->getTrigger() != eOnce && m_brokerage && !isLogStillAskedFor(entry)) {
            // Releases this agent's "_1" subscription too, so that the tiles'
            // later release of the same id still sends their UNLOG.
            m_brokerage->cancelLog(this, entry->getMessageId(), entry->getFormat(), entryPortText(entry));
        }
        forgetListing(entry);
        entry->resetCount();
        emit updateRecordingStatus(entry);
    }
    if (m_requestedEntries.isEmpty()) {
        if (m_brokerage)
            m_brokerage->removeListener(this);
        if (m_dataLogger)
            m_dataLogger->closeLog();
    }
}

void CLoggingControlSliderAgent::changeRequest(CMessage* entry, int format, int trigger, double period)
{
    if (!entry)
        return;
    const bool requested = m_requestedEntries.removeAll(entry) > 0;
    // The old log goes first, with its own format and trigger; unlike
    // cancelLog this leaves the recording's file open even for the only entry.
    if (requested && entry->getTrigger() != eOnce && m_brokerage && !isLogStillAskedFor(entry))
        m_brokerage->cancelLog(this, entry->getMessageId(), entry->getFormat(), entryPortText(entry));
    forgetListing(entry);
    entry->setFormat(format);
    entry->setTrigger(trigger);
    entry->setPeriod(period);
    if (requested)
        requestLog(entry, false);
}

bool CLoggingControlSliderAgent::isLogStillAskedFor(const CMessage* entry) const
{
    // The receiver runs one log per message, format and port; the last LOG
    // of it set its trigger. ONCE asks for one copy and keeps nothing running.
    const QString port = entryPortText(entry);
    for (const CMessage* other : m_requestedEntries) {
        if (other != entry && other->getTrigger() != eOnce && other->getMessageId() == entry->getMessageId()
            && other->getFormat() == entry->getFormat() && entryPortText(other) == port)
            return true;
    }
    return false;
}

bool CLoggingControlSliderAgent::isRequested(CMessage* entry) const
{
    return m_requestedEntries.contains(entry);
}

// Recording runs only while a file is open: false when the copy went nowhere.
bool CLoggingControlSliderAgent::writeToLogger(const QByteArray& message)
{
    if (!m_dataLogger || !m_dataLogger->isOpen())
        return false;
    m_dataLogger->writeData(message);
    // A copy counts only once it is in the file.
    if (auto* logger = dynamic_cast<CFileDataLogger*>(m_dataLogger))
        return logger->lastWriteSucceeded();
    return m_dataLogger->isOpen();
}

// Counts one written copy of the entry's log.
void CLoggingControlSliderAgent::record(CMessage* entry, bool written)
{
    if (written)
        entry->incrementCount();
    emit updateRecordingStatus(entry);
}

void CLoggingControlSliderAgent::notifyAsciiMessage(QByteArray message, QString messageName)
{
    int portCode = 0;
    const bool nmeaMessage = isNmeaLike(messageName);
    if (!nmeaMessage) {
        const QString portField = asciiHeaderField(message, 1);
        portCode = portField.isEmpty() ? 0 : (CMessageDatabase::portValueByName(portField) & 0xFF);
    }
    OnceWrite writeOnce([&] { return writeToLogger(message); });
    const QList<CMessage*> entries = m_requestedEntries;
    for (CMessage* entry : entries) {
        if (entry->getFormat() != eAsciiMessage)
            continue;
        const QString name = entry->getName();
        if (isNmeaLike(name)) {
            if (name.mid(2, 3).compare(messageName.mid(2, 3), Qt::CaseInsensitive) == 0
                && name.size() >= 5 && messageName.size() >= 5) {
                record(entry, writeOnce());
                return;
            }
            continue;
        }
        if ((name + "A").compare(messageName, Qt::CaseInsensitive) != 0 || expectedPortCode(entry) != portCode)
            continue;
        writeOnce();
        const QString text = QString::fromUtf8(message);
        const QStringList fields = text.split(',');
        bool last = false;
        if (text.startsWith('#') && fields.size() > 3)
            last = fields.at(2).toInt() == 0;
        if (last) {
            record(entry, writeOnce());
            return;
        }
    }
}

void CLoggingControlSliderAgent::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    const QString messageName = CMessageDatabase::messageNameById(messageId);
    // A short header carries no port address and no sequence: bytes 7, 10
    // and 11 belong to its week and milliseconds.
    const bool shortHeader = isShortBinary(message);
    int portCode = 0;
    if (!isNmeaLike(messageName) && !shortHeader && message.size() > kPortAddressIndex)
        portCode = quint8(message.at(kPortAddressIndex));

    OnceWrite writeOnce([&] { return writeToLogger(message); });
    const QList<CMessage*> entries = m_requestedEntries;
    for (CMessage* entry : entries) {
        if (entry->getFormat() != eBinaryMessage || entry->getMessageId() != messageId)
            continue;
        if (CMessageDatabase::applyMessageStyle(entry->getName()) || shortHeader) {
            record(entry, writeOnce());
            return;
        }
        if (expectedPortCode(entry) != portCode)
            continue;
        writeOnce();
        const quint16 sequence = message.size() >= kLongHeaderMinimumLength
            ? qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(message.constData()) + kSequenceIndex)
            : 0;
        if (sequence == 0) {
            record(entry, writeOnce());
            return;
        }
    }
}

void CLoggingControlSliderAgent::notifyWidgets(QByteArray message)
{
    Q_UNUSED(message);
    QMutexLocker locker(&m_mutex);
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !m_brokerage)
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = m_brokerage->parserFor(id);
    switch (id) {
    case kPortStatsId:
        if (auto* portStats = qobject_cast<CPortStats*>(decoder)) {
            if (!m_portsKnown) {
                m_receiverPorts.clear();
                for (const CPortStatsInfo& info : portStats->getPortStatistics())
                    m_receiverPorts.append(info.port);
                if (!m_receiverPorts.isEmpty()) {
                    emit refreshPorts();
                    m_portsKnown = true;
                }
            }
        }
        break;
    case kLogFileStatusId:
        if (auto* status = qobject_cast<CLogFileStatus*>(decoder)) {
            m_logFileStatus = status;
            // Kept as a value: the decoder belongs to the brokerage.
            const qint64 state = status->getFileState();
            m_onboardFileState = state < 0 ? -1 : int(qMin<qint64>(state, std::numeric_limits<int>::max()));
            const quint64 freeKB = status->getFreeSpace();
            if (freeKB != 0)
                m_freeSpaceText = byteSizeText("Free Space", freeKB * 1024ULL);
            emit updateOnBoardFileStatus(m_freeSpaceText);
        }
        break;
    case kLogListId:
        if (auto* logList = qobject_cast<CLogList*>(decoder)) {
            m_logList = logList;
            judgeListing(*logList);
        }
        break;
    case kModelFeaturesId:
        if (auto* features = qobject_cast<CModelFeatures*>(decoder)) {
            m_modelFeaturesLog = features;
            if (!m_featuresKnown) {
                m_modelFeatures = features->getFeatures();
                m_featuresKnown = true;
            }
        }
        break;
    default:
        break;
    }
}

void CLoggingControlSliderAgent::setLogFileName(QString fileName)
{
    m_logFileName = fileName;
    emit updateLogFileName(fileName);
}

void CLoggingControlSliderAgent::onUpdateLogFileSize(qulonglong size)
{
    emit updateLogFileSize(byteSizeText("File Size", size));
}

bool CLoggingControlSliderAgent::prepareLogFile(CDataLoggerSettings* settings)
{
    auto* logger = dynamic_cast<CFileDataLogger*>(m_dataLogger);
    if (!logger || !settings)
        return false;
    m_lastRecordingError.clear();
    if (logger->isOpen())
        return true;
    return openLogFile(logger, settings);
}

bool CLoggingControlSliderAgent::nextLogFile(CDataLoggerSettings* settings)
{
    auto* logger = dynamic_cast<CFileDataLogger*>(m_dataLogger);
    if (!logger || !settings)
        return false;
    m_lastRecordingError.clear();
    return openLogFile(logger, settings);
}

bool CLoggingControlSliderAgent::openLogFile(CFileDataLogger* logger, CDataLoggerSettings* settings)
{
    QString baseName = settings->getFileName();
    if (settings->isAutoFileName()) {
        // The receiver's text goes into a file name: only safe characters.
        baseName = fileNameSafeText(receiverSerialNumber());
        settings->setFileName(baseName);
        if (baseName.isEmpty()) {
            reportRecordingError(tr("The receiver has not reported its serial number yet, so the file "
                                    "cannot be named automatically. Wait a moment or enter a file name."));
            return false;
        }
    }
    const QString nameError = CDataLoggerSettings::fileNameError(baseName);
    if (!nameError.isEmpty()) {
        reportRecordingError(nameError);
        return false;
    }
    // A running recording's file stays open, and records, until the next
    // one is chosen.
    const bool replacing = logger->isOpen();
    if (!replacing)
        logger->setSettings(settings);

    int openMode = CFileDataLogger::eOpenNew;
    // A file another connection is recording, or a playback is reading, is
    // neither appended to nor written over: without asking, the recording
    // takes the next free name.
    const QString firstName = replacing ? logger->firstFileName(settings) : logger->makeFileName();
    if (!firstName.isEmpty() && QFileInfo::exists(firstName) && !logger->isOpenElsewhere(firstName)) {
        CMessageBoxService::Request request;
        request.icon = QMessageBox::Information;
        request.title = QStringLiteral("Info");
        request.text = QString("File '%1' already exists!\nClick 'Yes' to overwrite the file. (or)\nClick 'No' to append the existing file.")
                           .arg(baseName);
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::No;
        request.owner = this;
        const CMessageBoxService::Outcome outcome = CMessageBoxService::ask(request);
        if (outcome.ownerRetired) {
            // A reconnect meanwhile retired this panel: the user's answer
            // starts nothing, and is not dropped without a word.
            if (outcome.given == QMessageBox::Yes || outcome.given == QMessageBox::No)
                CMessageBoxService::warning(nullptr, tr("Recording"), kRecordingNotStartedText);
            return false;
        }
        const QMessageBox::StandardButton answer = outcome.answer;
        if (answer == QMessageBox::No)
            openMode = CFileDataLogger::eOpenAppend;
        else if (answer == QMessageBox::Yes)
            openMode = CFileDataLogger::eOpenOverwrite;
        else
            return false; // dismissed: the old file stays as it is
    }
    if (replacing) {
        // The file failed while the question was open: that stopped the recording.
        if (!logger->isOpen())
            return false;
        logger->closeLog();
        logger->setSettings(settings);
    }
    return logger->openLog(openMode);
}

void CLoggingControlSliderAgent::reportRecordingError(const QString& message)
{
    m_lastRecordingError = message;
    emit recordingError(message);
}

bool CLoggingControlSliderAgent::isRecording() const
{
    return m_dataLogger && m_dataLogger->isOpen();
}

bool CLoggingControlSliderAgent::closeLogFile()
{
    return m_dataLogger ? m_dataLogger->closeLog() : false;
}

QString CLoggingControlSliderAgent::currentLogFileName() const
{
    auto* logger = dynamic_cast<CFileDataLogger*>(m_dataLogger);
    return logger ? logger->fileName() : QString();
}

void CLoggingControlSliderAgent::sendLogFileOpen()
{
    if (m_brokerage)
        m_brokerage->sendCommand("LOGFILE OPEN\r\n");
}

void CLoggingControlSliderAgent::sendLogFileClose()
{
    if (m_brokerage)
        m_brokerage->sendCommand("LOGFILE CLOSE\r\n");
}

bool CLoggingControlSliderAgent::isOnboardLoggingActive() const
{
    return isOnboardLoggingActive({});
}

bool CLoggingControlSliderAgent::isOnboardLoggingActive(const QList<quint16>& ignoredIds) const
{
    if (!m_logList)
        return false;
    for (const CLogListInfo& log : m_logList->getLogs()) {
        const bool onFile = log.port == kFilePortValue || (log.port >= kFirstFileAddress && log.port <= kLastFileAddress);
        if (onFile && !ignoredIds.contains(log.messageId))
            return true;
    }
    return false;
}

int CLoggingControlSliderAgent::onboardFileState() const
{
    return m_onboardFileState;
}

QString CLoggingControlSliderAgent::receiverSerialNumber() const
{
    const CReceiverProperties* model = m_config ? m_config->receiverProperties() : nullptr;
    return model ? model->serialNumber() : QString();
}

QString CLoggingControlSliderAgent::profileTimestampText()
{
    QString text = QDateTime::currentDateTime().toString("MM_dd_yyyy_hh_mm_ss");
    text.replace(QRegularExpression("[: ]"), "_");
    return text;
}

bool CLoggingControlSliderAgent::saveProfileFile(QObject* profileObject, QString* errorText)
{
    auto* profile = qobject_cast<CLibraryProfile*>(profileObject);
    if (!profile)
        return false;
    // A profile the user renamed becomes a profile of the user data root,
    // found there under its name next session.
    const bool becomesUserProfile = profile->catalogueFile().isEmpty() && !profile->isDefaultProfile();
    const QString path = becomesUserProfile ? catalogueProfileFilePath(profilesFolder(), profile->name())
                                            : profile->filePath();
    if (!writeProfileFile(*profile, path, errorText))
        return false;
    if (becomesUserProfile)
        profile->setCatalogueFile(path);
    return true;
}

namespace {
// The catalogue profile of that name: the one of exactly that name first,
// then one that differs only in case.
CLibraryProfile* profileNamed(const QList<CLibraryProfile*>& profiles, const QString& name)
{
    for (CLibraryProfile* profile : profiles) {
        if (profile->name() == name)
            return profile;
    }
    for (CLibraryProfile* profile : profiles) {
        if (profile->name().compare(name, Qt::CaseInsensitive) == 0)
            return profile;
    }
    return nullptr;
}
} // namespace

bool CLoggingControlSliderAgent::deleteAppDataProfileFile(const QString& name)
{
    const CLibraryProfile* profile = profileNamed(m_profileManager->libraryProfiles(), name);
    return profile && !profile->filePath().isEmpty() && QFile::remove(profile->filePath());
}

bool CLoggingControlSliderAgent::deleteUserProfileFile(const QString& name)
{
    // The profile's own file: "Rover.v2" is "Rover.v2.txt", never "Rover.txt".
    return deleteUserProfileFile(profileNamed(m_profileManager->userProfiles(), name));
}

bool CLoggingControlSliderAgent::deleteUserProfileFile(const CLibraryProfile* profile)
{
    if (!profile || !m_profileManager->userProfiles().contains(const_cast<CLibraryProfile*>(profile)))
        return false;
    // Only a file the profile was read from or saved to: a profile made in
    // this session and never saved has none.
    const QString path = profile->catalogueFile();
    return !path.isEmpty() && QFile::remove(path);
}

bool CLoggingControlSliderAgent::renameUserProfile(CLibraryProfile* profile, const QString& name, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!profile || !m_profileManager->userProfiles().contains(profile))
        return fail(tr("Only a profile of your own can be renamed."));
    const QString reason = profileNameError(name);
    if (!reason.isEmpty())
        return fail(reason);
    const QString target = catalogueProfileFilePath(profilesFolder(), name);
    const QString source = profile->catalogueFile();
    if (!source.isEmpty()) {
        const bool sameFile = QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath();
        if (!sameFile) {
            // Never over another file: a name in use keeps its file.
            if (QFileInfo::exists(target))
                return fail(tr("A file \"%1\" exists already. Choose another name.").arg(target));
            if (QFileInfo::exists(source) && !QFile::rename(source, target))
                return fail(tr("The file \"%1\" could not be renamed to \"%2\".").arg(source, target));
        }
        profile->setCatalogueFile(target);
    }
    profile->setName(name);
    return true;
}

QMap<QString, QList<CMessage*>> CLoggingControlSliderAgent::groupByCategory(const QList<CMessage*>& entries)
{
    QMap<QString, QList<CMessage*>> groups;
    for (const QString& category : categoryOrder()) {
        QList<CMessage*>& group = groups[category];
        for (CMessage* entry : entries) {
            if (entry && entry->getCategory().compare(category, Qt::CaseInsensitive) == 0)
                group.append(entry);
        }
    }
    return groups;
}
