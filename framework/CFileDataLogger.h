#pragma once

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <functional>

#include "IAbstractDataLogger.h"

class CDataLoggerSettings;

// Writes received messages to recorded files on the PC, starting new files by
// size or by time. A recorded file is never written over: a new or split file
// whose name is already taken gets "_2", "_3"... after its name, and a file
// another logger of the program has open, or a playback is reading, is never
// opened. Lives on the GUI thread; signals are delivered directly.
class CFileDataLogger : public QObject, public IAbstractDataLogger
{
    Q_OBJECT
    Q_INTERFACES(IAbstractDataLogger)

public:
    enum eOpenMode {
        eOpenNew = 0,
        eOpenAppend = 1,
        eOpenOverwrite = 2
    };

    using WallClock = std::function<QDateTime()>;
    using MonotonicClockMs = std::function<qint64()>;
    // Writes the bytes to the open file and answers how many reached it (-1
    // on an error, with the file's error set); tests give one that fails.
    using FileWriter = std::function<qint64(QFile& file, const QByteArray& data)>;

    explicit CFileDataLogger(void* context = nullptr, QObject* parent = nullptr);
    ~CFileDataLogger() override;

    void setSettings(const CDataLoggerSettings* settings);
    // How many bytes the longest file name a recording of `name` can get
    // (timestamp, "_n" of a taken name, default extension) adds to the
    // name's own UTF-8 bytes.
    static int addedFileNameBytes(const QString& name);
    bool fileExists() const;
    // The name of the first file of a recording with these settings, asked
    // while this logger may still be recording.
    QString firstFileName(const CDataLoggerSettings* settings) const;
    // Whether another logger of the program is recording into the file
    // `name`; such a file is never opened (openLog says so by logFileError).
    bool isRecordedByAnother(const QString& name) const;
    // Whether another logger records into the file `name` or a playback is
    // reading it; openLog opens neither.
    bool isOpenElsewhere(const QString& name) const;
    // The program's one list of the files its recordings write into (the
    // loggers' and the console's saved data), by canonical path: a recording
    // never opens a file another one writes. claimRecording returns the path
    // to release again (empty when the file does not exist).
    static bool isBeingRecorded(const QString& name);
    static QString claimRecording(const QString& name);
    static void releaseRecording(const QString& canonicalPath);
    // Opens the first file of a recording; returns whether a file is open.
    // When none is, logFileError has said why.
    bool openLog(int openMode);
    // The full name of the current file, as last given to the file object.
    QString fileName() const;

    // Writes one whole message. A message that does not reach the disk whole
    // is taken out again, the file is closed on the last whole message and
    // logFileError says why; nothing more is written until a new openLog.
    void writeData(QByteArray data) override;
    // Whether the last message written reached the file whole.
    bool lastWriteSucceeded() const { return m_lastWriteSucceeded; }
    bool closeLog() override;
    bool isOpen() override;
    void* context() override;

    // Clocks for the timestamp in names and for the split timer; tests give
    // fixed ones.
    void setClocks(WallClock wallClock, MonotonicClockMs monotonicClockMs);
    void setFileWriter(FileWriter writer);

    // The "dd-MM-yyyy_hh-mm-ss" text of the wall clock's current time.
    QString timestampText() const;
    QString makeFileName() const;

signals:
    void updateLogFileName(QString strLogFile_);
    void updateLogFileSize(qulonglong ulSize_);
    // A file could not be opened or written; carries a text for the user. The
    // recording has stopped: no file is open.
    void logFileError(QString message_);

private:
    static constexpr double kBytesPerMB = 1048576.0;
    static constexpr double kMsPerHour = 3600.0 * 1000.0;

    void startNewFile();
    void closeFile();
    bool openFile(const QString& name, QIODevice::OpenMode mode);
    QString makeFileName(int duplicate) const;
    QString freeFileName() const;
    bool writeToFile(const QByteArray& data);
    void failRecording(const QString& message);

    void* m_context = nullptr;
    bool m_splitEnabled = false;
    int m_splitKind = -1;
    double m_splitSizeMB = 0.0;
    double m_splitTimeHours = 0.0;
    quint64 m_fileCount = 0;
    bool m_autoFileName = false;
    QFile m_file;
    // The canonical path of the open file, as the program's recordings know it.
    QString m_recordedPath;
    QString m_folder;
    QString m_fileName;
    quint64 m_bytesInFile = 0;
    qint64 m_splitTimerStartMs = 0;
    bool m_lastWriteSucceeded = false;
    WallClock m_wallClock;
    MonotonicClockMs m_monotonicClockMs;
    FileWriter m_fileWriter;
};

// Makes data loggers by kind; the caller owns what it returns.
class CDataLoggerFactory : public QObject
{
    Q_OBJECT

public:
    static constexpr int fileLoggerKind = 0;

    explicit CDataLoggerFactory(QObject* parent = nullptr);
    // A new logger of `kind` with no context and no parent, or null.
    IAbstractDataLogger* create(int kind);
};
