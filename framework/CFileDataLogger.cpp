#include "CFileDataLogger.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include "CDataLoggerSettings.h"
#include "CFileDevice.h"
#include "DataFolders.h"
#include "FrameworkLogCategory.h"

namespace {
const char* const kTimestampFormat = "dd-MM-yyyy_hh-mm-ss";
const char* const kDefaultExtension = "gps";
// Bounds the search for a free name; far more files than a second can start.
constexpr int kMaxDuplicateNames = 100000;

// The files the program's recordings have open, by canonical path: two
// connections recording under one name, or the console saving into a file a
// logger records, must not write into one file, each at its own offset over
// the other's messages.
QSet<QString>& filesBeingRecorded()
{
    static QSet<QString> files;
    return files;
}

qint64 steadyClockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
}

CFileDataLogger::CFileDataLogger(void* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_wallClock([] { return QDateTime::currentDateTime(); })
    , m_monotonicClockMs(steadyClockMs)
    , m_fileWriter([](QFile& file, const QByteArray& data) { return file.write(data); })
{
}

CFileDataLogger::~CFileDataLogger()
{
    closeFile();
}

void CFileDataLogger::closeFile()
{
    if (m_file.isOpen())
        m_file.close();
    releaseRecording(m_recordedPath);
    m_recordedPath.clear();
}

bool CFileDataLogger::isBeingRecorded(const QString& name)
{
    const QString path = QFileInfo(name).canonicalFilePath();
    return !path.isEmpty() && filesBeingRecorded().contains(path);
}

QString CFileDataLogger::claimRecording(const QString& name)
{
    const QString path = QFileInfo(name).canonicalFilePath();
    if (!path.isEmpty())
        filesBeingRecorded().insert(path);
    return path;
}

void CFileDataLogger::releaseRecording(const QString& canonicalPath)
{
    if (!canonicalPath.isEmpty())
        filesBeingRecorded().remove(canonicalPath);
}

bool CFileDataLogger::isRecordedByAnother(const QString& name) const
{
    const QString path = QFileInfo(name).canonicalFilePath();
    return !path.isEmpty() && path != m_recordedPath && filesBeingRecorded().contains(path);
}

bool CFileDataLogger::isOpenElsewhere(const QString& name) const
{
    return isRecordedByAnother(name) || CFileDevice::isPlayedBack(name);
}

void CFileDataLogger::setClocks(WallClock wallClock, MonotonicClockMs monotonicClockMs)
{
    if (wallClock)
        m_wallClock = std::move(wallClock);
    if (monotonicClockMs)
        m_monotonicClockMs = std::move(monotonicClockMs);
}

void CFileDataLogger::setFileWriter(FileWriter writer)
{
    if (writer)
        m_fileWriter = std::move(writer);
}

void CFileDataLogger::setSettings(const CDataLoggerSettings* settings)
{
    if (!settings)
        return;
    m_splitEnabled = settings->isSplitEnabled();
    m_splitKind = settings->getSplitKind();
    m_splitTimeHours = settings->getSplitTime();
    m_splitSizeMB = settings->getSplitSize();
    m_autoFileName = settings->isAutoFileName();
    m_folder = settings->getFolder();
    m_fileName = settings->getFileName();
    if (m_folder.isEmpty())
        m_folder = dataLoggerFolder();
    if (m_splitEnabled && !m_autoFileName)
        m_fileCount = 1;
}

int CFileDataLogger::addedFileNameBytes(const QString& name)
{
    // As makeFileName builds it, with the longest timestamp and "_n".
    const int dot = name.indexOf('.');
    const QString baseName = dot < 0 ? name : name.left(dot);
    QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    if (extension.isEmpty())
        extension = kDefaultExtension;
    const QString longest = QStringLiteral("%1_%2_%3.%4")
                                .arg(baseName, QString(QLatin1String(kTimestampFormat)))
                                .arg(kMaxDuplicateNames - 1)
                                .arg(extension);
    return longest.toUtf8().size() - name.toUtf8().size();
}

QString CFileDataLogger::timestampText() const
{
    QString text = m_wallClock().toString(kTimestampFormat);
    text.replace(':', '_');
    text.replace(' ', '_');
    return text;
}

QString CFileDataLogger::makeFileName() const
{
    return makeFileName(1);
}

QString CFileDataLogger::makeFileName(int duplicate) const
{
    if (m_fileName.isEmpty())
        return QString();
    const int dot = m_fileName.indexOf('.');
    const QString baseName = dot < 0 ? m_fileName : m_fileName.left(dot);
    QString extension = dot < 0 ? QString() : m_fileName.mid(dot + 1);
    if (extension.isEmpty())
        extension = kDefaultExtension;
    QString stem = (m_autoFileName || m_fileCount != 0)
        ? QString("%1/%2_%3").arg(m_folder).arg(baseName).arg(timestampText())
        : QString("%1/%2").arg(m_folder).arg(baseName);
    if (duplicate > 1)
        stem += QString("_%1").arg(duplicate);
    return QString("%1.%2").arg(stem).arg(extension);
}

// The name to use for a new file: the made name, or the first of its "_n"
// forms that no file holds yet, so that an earlier recording is never
// reopened and written over.
QString CFileDataLogger::freeFileName() const
{
    const QString name = makeFileName(1);
    if (name.isEmpty() || !QFileInfo::exists(name))
        return name;
    for (int duplicate = 2; duplicate < kMaxDuplicateNames; ++duplicate) {
        const QString candidate = makeFileName(duplicate);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

bool CFileDataLogger::fileExists() const
{
    const QString name = makeFileName();
    return !name.isEmpty() && QFileInfo::exists(name);
}

QString CFileDataLogger::firstFileName(const CDataLoggerSettings* settings) const
{
    // A logger just closed names its files as a new one does.
    CFileDataLogger next;
    next.m_wallClock = m_wallClock;
    next.setSettings(settings);
    return next.makeFileName();
}

bool CFileDataLogger::openFile(const QString& name, QIODevice::OpenMode mode)
{
    if (isRecordedByAnother(name)) {
        emit logFileError(tr("The file '%1' is being recorded by another connection; choose another name.").arg(name));
        return false;
    }
    if (CFileDevice::isPlayedBack(name)) {
        emit logFileError(tr("The file '%1' is being played back; choose another name.").arg(name));
        return false;
    }
    m_file.setFileName(name);
    // Unbuffered: each message goes to the disk when written, so a full disk
    // shows at that message and not one split later.
    const bool opened = m_file.open(mode | QIODevice::Unbuffered);
    if (opened)
        m_recordedPath = claimRecording(name);
    emit updateLogFileName(name);
    if (!opened)
        emit logFileError(tr("The file '%1' could not be opened: %2").arg(name, m_file.errorString()));
    return opened;
}

bool CFileDataLogger::openLog(int openMode)
{
    m_bytesInFile = 0;
    if (m_splitKind == CDataLoggerSettings::eSplitByTime)
        m_splitTimerStartMs = m_monotonicClockMs();
    closeFile();

    QString name;
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    switch (openMode) {
    case eOpenAppend:
        name = makeFileName();
        mode = QIODevice::ReadWrite | QIODevice::Append;
        break;
    case eOpenOverwrite:
        name = makeFileName();
        mode = QIODevice::ReadWrite | QIODevice::Truncate;
        break;
    default:
        // A new file: never opened over an existing one.
        name = freeFileName();
        break;
    }
    if (name.isEmpty()) {
        emit logFileError(m_fileName.isEmpty()
                              ? tr("The recording has no file name.")
                              : tr("No free name is left for the file of the recording in '%1'.").arg(m_folder));
        return false;
    }
    return openFile(name, mode);
}

void CFileDataLogger::startNewFile()
{
    closeFile();
    ++m_fileCount;
    m_bytesInFile = 0;
    if (m_splitKind == CDataLoggerSettings::eSplitByTime)
        m_splitTimerStartMs = m_monotonicClockMs();
    const QString name = freeFileName();
    if (name.isEmpty()) {
        failRecording(tr("No free name is left for the next file of the recording in '%1'.").arg(m_folder));
        return;
    }
    // A file that does not open ends the recording (openFile said why): the
    // next one starts afresh, named as its settings ask.
    if (!openFile(name, QIODevice::ReadWrite)) {
        m_bytesInFile = 0;
        m_fileCount = 0;
    }
}

void CFileDataLogger::failRecording(const QString& message)
{
    closeFile();
    m_bytesInFile = 0;
    m_fileCount = 0;
    emit logFileError(message);
}

QString CFileDataLogger::fileName() const
{
    return m_file.fileName();
}

bool CFileDataLogger::writeToFile(const QByteArray& data)
{
    if (!m_file.isOpen())
        return false;
    const qint64 before = m_file.size();
    // A short write is carried on until the disk refuses outright, which
    // also gives the cause (a full disk says so on the write after the last
    // bytes that fitted).
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 part = m_fileWriter(m_file, written == 0 ? data : data.mid(int(written)));
        if (part <= 0)
            break;
        written += part;
    }
    if (written != data.size()) {
        const QString reason = m_file.errorString();
        // The file ends on the last whole message.
        if (written > 0 && !m_file.resize(before))
            qCDebug(lcFramework) << "The cut message could not be taken out of" << m_file.fileName() << m_file.errorString();
        failRecording(tr("Recording stopped: writing to the file '%1' failed: %2").arg(m_file.fileName(), reason));
        return false;
    }
    emit updateLogFileSize(static_cast<qulonglong>(m_file.size()));
    return true;
}

void CFileDataLogger::writeData(QByteArray data)
{
    m_lastWriteSucceeded = false;
    if (!m_file.isOpen())
        return;
    if (m_splitEnabled && m_splitKind == CDataLoggerSettings::eSplitBySize) {
        m_bytesInFile += static_cast<quint64>(data.size());
        if (static_cast<double>(m_bytesInFile) >= m_splitSizeMB * kBytesPerMB)
            startNewFile();
    } else if (m_splitEnabled && m_splitKind == CDataLoggerSettings::eSplitByTime) {
        const qint64 elapsedMs = m_monotonicClockMs() - m_splitTimerStartMs;
        if (static_cast<double>(elapsedMs) >= m_splitTimeHours * kMsPerHour)
            startNewFile();
    }
    m_lastWriteSucceeded = writeToFile(data);
}

bool CFileDataLogger::closeLog()
{
    if (!m_file.isOpen())
        return false;
    closeFile();
    m_bytesInFile = 0;
    m_fileCount = 0;
    return true;
}

bool CFileDataLogger::isOpen()
{
    return m_file.isOpen();
}

void* CFileDataLogger::context()
{
    return m_context;
}

CDataLoggerFactory::CDataLoggerFactory(QObject* parent)
    : QObject(parent)
{
}

IAbstractDataLogger* CDataLoggerFactory::create(int kind)
{
    if (kind == fileLoggerKind)
        return new CFileDataLogger();
    return nullptr;
}
