#pragma once

#include <QObject>
#include <QString>

#include "CFileDataLogger.h"

// Where the interference recording goes: the DataLogger folder and the base
// name (the receiver's serial number, optionally with an extension).
class CITKDataLoggerSettings : public QObject
{
    Q_OBJECT

public:
    explicit CITKDataLoggerSettings(const QString& folder, QObject* parent = nullptr)
        : QObject(parent), m_folder(folder) {}

    QString folder() const { return m_folder; }
    QString baseName() const { return m_baseName; }
    void setBaseName(const QString& baseName)
    {
        if (baseName != m_baseName)
            m_baseName = baseName;
    }

private:
    QString m_folder;
    QString m_baseName;
};

// Records every message of the interference toolkit, byte for byte, into
// "<folder>/<name>_<dd-MM-yyyy_hh-mm-ss>.<extension>" ("gps" when the base
// name has none). Built on the data logger's file logger, so a recording never
// writes over an earlier file, and a file that cannot be opened is reported
// (logFileError) and never announced. The name part may hold only letters,
// digits, '-' and '_' (the rest become '_'), so a base name taken from the
// receiver cannot lead out of the folder. GUI thread only.
class CITKFileDataLogger : public QObject
{
    Q_OBJECT

public:
    enum eOpenMode {
        eOpenNew = 0,
        eOpenAppend = 1,
        eOpenOverwrite = 2
    };

    // An empty folder means the user's DataLogger folder.
    explicit CITKFileDataLogger(QObject* parent = nullptr, const QString& folder = QString());
    ~CITKFileDataLogger() override;

    void setBaseName(const QString& baseName);
    CITKDataLoggerSettings* settings() const { return m_settings; }
    // Opens a new file unless one is open; returns whether a file is open.
    bool open(int mode = eOpenNew);
    bool close();
    void write(const QByteArray& data);
    bool isOpen() const;
    QString fileName() const;

    // Splits a base name at its first '.' into a safe name and extension.
    static void splitBaseName(const QString& baseName, QString& name, QString& extension);
    // The logger's clock, for fixed time stamps in tests.
    void setWallClock(CFileDataLogger::WallClock clock);

signals:
    void updateLogFileName(QString fileName);
    void updateLogFileSize(qulonglong size);
    void logFileError(QString message);

private:
    CITKDataLoggerSettings* m_settings = nullptr;
    CFileDataLogger* m_logger = nullptr;
};
