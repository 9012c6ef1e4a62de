#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "AgentInterfaces.h"
#include "CModelFeatures.h"

class CBrokerage;
class CConfig;
class CDataLoggerFactory;
class CDataLoggerSettings;
class CFileDataLogger;
class CLibraryProfile;
class CLogFileStatus;
class CLogList;
class CMessage;
class CProfileManager;
class IAbstractDataLogger;

// "Free Space : 4.88 MB": the byte count in KB, MB or GB with two decimals,
// the unit chosen from the whole 64-bit count.
QString byteSizeText(const QString& label, quint64 bytes);

// The agent of the logging control panel: requests the panel's entries on the
// receiver port's sub-address "_1", listens to every framed message of the
// connection, writes the ones that answer an entry to the data logger and
// counts them, and follows PORTSTATS, MODELFEATURES, LOGLIST and LOGFILESTATUS.
// Everything runs on the GUI thread.
class CLoggingControlSliderAgent : public QObject,
                                   public IWidgetAgent,
                                   public IBinaryListenerWidgetAgent,
                                   public IAsciiListenerWidgetAgent,
                                   public ISpecialListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IBinaryListenerWidgetAgent IAsciiListenerWidgetAgent ISpecialListenerWidgetAgent)

public:
    static constexpr quint16 kPortStatsId = 72;
    static constexpr quint16 kLogListId = 5;
    static constexpr quint16 kLogFileStatusId = 1146;
    static constexpr quint16 kModelFeaturesId = 1329;
    // LOGLIST port value of the receiver's whole FILE port.
    static constexpr quint32 kFilePortValue = 7;
    // A log on FILE may be listed by the code it was asked for on: FILE
    // itself and its virtual ports FILE_1 to FILE_31.
    static constexpr quint32 kFirstFileAddress = 224;
    static constexpr quint32 kLastFileAddress = 255;

    explicit CLoggingControlSliderAgent(QObject* parent = nullptr);
    ~CLoggingControlSliderAgent() override;

    // IWidgetAgent: the agent's own logs, on "<port>_30".
    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset,
                    int hold, QString port) override;
    void cancelLog(quint16 messageId, MessageType format, QString port) override;
    CBrokerage* brokerage() override;
    void setBrokerage(CBrokerage* brokerage) override;
    void sendCommand(const QString& command) override;

    // The panel's entries, on "<port>_1" for THISPORT.
    void requestLog(CMessage* entry, bool reRequest);
    void cancelLog(CMessage* entry);
    bool isRequested(CMessage* entry) const;
    // Gives a requested entry a new format, trigger and period while it
    // records: the old log is cancelled on the receiver, the new one
    // requested, and the recording goes on into the same file. An entry that
    // is not requested only takes the new values.
    void changeRequest(CMessage* entry, int format, int trigger, double period);
    QList<CMessage*> requestedEntries() const { return m_requestedEntries; }
    // The port address that copies of a THISPORT entry carry: that of
    // "<port>_1", or, while the receiver has named no port, the virtual port 1
    // of the port its responses named. kPortAddressUnknown before either is
    // known: no copy can be told apart then, and none is recorded.
    static constexpr int kPortAddressUnknown = -1;
    int thisPortAddress() const;
    bool isReceiverPortKnown() const;
    // Whether the receiver's log list leaves out a log the entry runs on the
    // receiver port (ONNEW, ONCHANGED, ONTIME): the receiver refused it or
    // stopped it. Judged from each LOGLIST that comes at least
    // kListSettleMs (scaled) and two lists after the LOG went, so that the
    // list can hold it, a copy recorded since the list before counting as
    // listed; false until then, and for any other entry.
    static constexpr int kListSettleMs = 2000;
    bool isUnlistedByReceiver(const CMessage* entry) const { return m_unlisted.contains(entry); }

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    void notifyAsciiMessage(QByteArray message, QString messageName) override;

    void setSpecialValue(int value) override { m_specialValue = value; }
    int specialValue() override { return m_specialValue; }

    // Applies the settings and opens the first file; false when no file was
    // opened (refused, cancelled or failed), with the reason emitted in
    // recordingError.
    bool prepareLogFile(CDataLoggerSettings* settings);
    // As prepareLogFile, for the next file of a running recording: the file
    // being recorded takes what arrives until the next one opens (while the
    // user is asked whether to write over it, say). False when none opened;
    // the current file is then still open.
    bool nextLogFile(CDataLoggerSettings* settings);
    bool isRecording() const;
    // The text of the last recordingError; empty before any.
    QString lastRecordingError() const { return m_lastRecordingError; }
    bool closeLogFile();
    QString currentLogFileName() const;
    void sendLogFileOpen();
    void sendLogFileClose();
    // Whether the last LOGLIST lists a log on the receiver's file.
    bool isOnboardLoggingActive() const;
    // The same, leaving out the logs of these message ids (logs just
    // cancelled, which the last LOGLIST still lists).
    bool isOnboardLoggingActive(const QList<quint16>& ignoredIds) const;
    int onboardFileState() const;
    QList<quint32> receiverPorts() const { return m_receiverPorts; }
    QList<CModelFeatureInfo> modelFeatures() const { return m_modelFeatures; }
    QString receiverSerialNumber() const;
    static QString profileTimestampText();
    // False when the file could not be written, with the reason in `errorText`.
    bool saveProfileFile(QObject* profile, QString* errorText = nullptr);
    bool deleteAppDataProfileFile(const QString& name);
    bool deleteUserProfileFile(const QString& name);
    // Removes that user profile's own file; false for a profile that is not
    // one of the catalogue's user profiles.
    bool deleteUserProfileFile(const CLibraryProfile* profile);
    // Gives one of the catalogue's user profiles a new name and moves its
    // file, unchanged, to "<user data root>/<name>.txt". On failure the
    // profile and its file stay as they were and `error` says why.
    bool renameUserProfile(CLibraryProfile* profile, const QString& name, QString* error);
    static QMap<QString, QList<CMessage*>> groupByCategory(const QList<CMessage*>& entries);

    void setConfiguration(CConfig* config) { m_config = config; }
    CProfileManager* profileManager() const { return m_profileManager; }
    IAbstractDataLogger* dataLogger() const { return m_dataLogger; }

signals:
    void refreshPorts();
    void updateLogFileName(QString fileName);
    void updateLogFileSize(QString sizeText);
    void updateOnBoardFileStatus(QString freeSpaceText);
    void updateRecordingStatus(CMessage* entry);
    // A recording could not start or its file failed; a text for the user.
    void recordingError(QString message);

public slots:
    void notifyWidgets(QByteArray message) override;
    void setLogFileName(QString fileName);
    void onUpdateLogFileSize(qulonglong size);

private:
    QString entryPortText(const CMessage* entry) const;
    int expectedPortCode(const CMessage* entry) const;
    // Whether another requested entry, not asking for one copy only, asks
    // for the entry's log on its port: its UNLOG would stop that one too.
    bool isLogStillAskedFor(const CMessage* entry) const;
    void watchListing(CMessage* entry);
    void forgetListing(const CMessage* entry);
    void judgeListing(const CLogList& list);
    static bool isNmeaLike(const QString& name);
    void record(CMessage* entry, bool written);
    bool writeToLogger(const QByteArray& message);
    bool openLogFile(CFileDataLogger* logger, CDataLoggerSettings* settings);
    void reportRecordingError(const QString& message);

    // Guarded: the connection may destroy its brokerage before the panel.
    QPointer<CBrokerage> m_brokerage;
    CProfileManager* m_profileManager = nullptr;
    CDataLoggerFactory* m_loggerFactory = nullptr;
    IAbstractDataLogger* m_dataLogger = nullptr;
    CLogFileStatus* m_logFileStatus = nullptr;
    CLogList* m_logList = nullptr;
    CModelFeatures* m_modelFeaturesLog = nullptr;
    QList<CModelFeatureInfo> m_modelFeatures;
    bool m_portsKnown = false;
    QMutex m_mutex;
    QList<quint32> m_receiverPorts;
    QList<CMessage*> m_requestedEntries;
    QString m_logFileName;
    QString m_freeSpaceText;
    int m_specialValue = 0;
    bool m_featuresKnown = false;
    CConfig* m_config = nullptr;
    QString m_lastRecordingError;
    // The receiver's log-file state from the last LOGFILESTATUS (0 while its
    // file is open); -1 before one was decoded.
    int m_onboardFileState = -1;
    // Entries whose log the next lists should hold: when the LOG went (on
    // m_listClock), how many lists came since and the entry's count at the
    // last of them.
    struct ListWatch
    {
        qint64 sentAtMs = 0;
        int listsSince = 0;
        qint64 countAtLastList = 0;
    };
    QElapsedTimer m_listClock;
    QHash<const CMessage*, ListWatch> m_listWatches;
    QSet<const CMessage*> m_unlisted;
};
