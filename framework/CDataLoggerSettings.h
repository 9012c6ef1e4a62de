#pragma once

#include <QObject>
#include <QString>

// Where and under which name received data is recorded on the PC, and when
// the data logger starts a new file. One record per logging panel, owned by
// its settings dialog. GUI thread only.
class CDataLoggerSettings : public QObject
{
    Q_OBJECT

public:
    enum eSplitKind {
        eSplitNone = -1,
        eSplitByTime = 0,
        eSplitBySize = 1
    };

    explicit CDataLoggerSettings(QObject* parent = nullptr);

    bool isAutoFileName() const { return m_autoFileName; }
    void setAutoFileName(bool autoFileName) { m_autoFileName = autoFileName; }
    // The dialog's Hold Type choice (0 No, 1 Yes); kept, not used for logging.
    int getHoldType() const { return m_holdType; }
    void setHoldType(int holdType) { m_holdType = holdType; }
    bool isSplitEnabled() const { return m_splitEnabled; }
    void setSplitEnabled(bool splitEnabled) { m_splitEnabled = splitEnabled; }
    int getSplitKind() const { return m_splitKind; }
    void setSplitKind(int splitKind) { m_splitKind = splitKind; }
    // Megabytes of 1048576 bytes per file.
    double getSplitSize() const { return m_splitSizeMB; }
    void setSplitSize(double splitSizeMB) { m_splitSizeMB = splitSizeMB; }
    // Hours per file.
    double getSplitTime() const { return m_splitTimeHours; }
    void setSplitTime(double splitTimeHours) { m_splitTimeHours = splitTimeHours; }
    QString getFolder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }
    // The file name with its extension, or the pattern while the automatic
    // name is in use.
    QString getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // "%PSN% + %timestamp% + .gps": shown to the user only.
    static QString defaultFileNamePattern();

    // The split size or time as the settings dialog allows it: at least
    // kMinimumSplitValue; false for a value that is no number at all (NaN,
    // infinite), which counts as no value.
    static constexpr double kMinimumSplitValue = 0.01;
    static bool clampSplitValue(double& value);
    // Empty when `name` can name a recorded file inside its folder; else the
    // message for the user (a path separator, "..", a control or text-direction
    // character, a name Windows reserves, more than 200 characters).
    static QString fileNameError(const QString& name);

private:
    static constexpr double kDefaultSplitSizeMB = 10.0;
    static constexpr double kDefaultSplitTimeHours = 1.0;

    bool m_autoFileName = true;
    int m_holdType = 0;
    bool m_splitEnabled = false;
    int m_splitKind = eSplitNone;
    double m_splitSizeMB = kDefaultSplitSizeMB;
    double m_splitTimeHours = kDefaultSplitTimeHours;
    QString m_folder;
    QString m_fileName;
};

// The room left on the volume of `directory`, in megabytes of 1048576 bytes;
// 0 when the volume is not valid or not ready.
double freeSpaceInMB(const QString& directory);
