#pragma once

#include <QFile>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "CConnectionTiles.h"
#include "CGPSDataHelper.h"
#include "ConnectionConfigurationType.h"
#include "PortConnectionStatus.h"

#include <atomic>
#include <memory>

class CBrokerage;
class CDeviceFactory;
class CGPSParser;
class CPingPong;
class CReceiverProperties;
class CReceiverStatusList;
class CSaveConfigHousekeeping;
class QDomElement;
class QThread;
class QTimer;

// One receiver connection: its name, kind and device, the framing parser and
// brokerage its data runs through, the keep-alive, the worker thread the device
// runs in while the link is up, the receiver information and model, and the
// tiles and panels of its window (CConnectionTiles). Lives on the GUI thread;
// only the device ever runs in the worker thread, handshake included: nothing
// here waits for it.
//
// The hidden receiver-information widget is made by class name through the
// makers of ConnectionWidgetRegistry.h and driven through
// ConnectionWidgetInterfaces.h.
class CConfig : public QObject
{
    Q_OBJECT

public:
    // Where a connection came from, as the connection-manager screens show it.
    enum eConnectionSection {
        eUnknownConnection = -1, // its entry was removed from the settings file
        eNewConnection = 0,      // made by the port scan or the new-connection screens
        eHistoryConnection = 1   // read from the settings file
    };
    Q_ENUM(eConnectionSection)

    // Product times, scaled by CTimeScale.
    static constexpr int kReceiverInfoTimeoutMs = 30000;
    static constexpr int kReconnectWaitMs = 1500;
    static constexpr int kRetryEventWaitMs = 500;
    // Pause before and after every batch-file line.
    static constexpr int kBatchLinePauseMs = 4;
    // The response handler asks for the log list once a second; the
    // housekeeping gives up after this many rounds without success.
    static constexpr int kHousekeepingRoundMs = 1000;
    static constexpr int kHousekeepingMaxRounds = 15;
    // How long an open waits for the previous worker thread to hand the device back.
    static constexpr int kWorkerStopWaitMs = 5000;
    // Received bytes are framed in slices of at most this many bytes (one
    // piece at least, below) and about this long, each slice an event of its
    // own: however fast a link delivers, the GUI thread's other work goes on
    // between them, and the device reads on as the slices are taken.
    static constexpr int kFramingSliceBytes = 64 * 1024;
    static constexpr int kFramingSliceMs = 8;
    // A device chunk reaches the framer in pieces of at most this size, and
    // the slice's clock is read between them: one framing call stays well
    // inside the slice however the chunk's bytes are made.
    static constexpr int kFramingPieceBytes = 4 * 1024;

    static constexpr quint16 kLogCommandId = 1;
    static constexpr quint16 kAveposId = 172;
    static constexpr quint16 kSaveConfigId = 19;

    // Kinds: 0 serial, 1 USB, 2 network, 3 file playback; any other kind gets no device.
    CConfig(const QString& name, const int& kind, QObject* parent = nullptr);
    ~CConfig() override;

    QString name() const { return m_name; }
    int connectionType() const { return m_kind; }
    // The device (implements IAbstractDevice), owned by this connection; null for an unknown kind.
    QObject* device() const { return m_device; }
    CBrokerage* brokerage() const { return m_brokerage; }
    // Null until the receiver information arrived; owned by the connection.
    CReceiverProperties* receiverProperties() const { return m_receiverProperties; }
    CReceiverStatusList* receiverStatusList() const { return m_receiverStatusList; }
    CPingPong* keepAlive() const { return m_keepAlive; }
    // The worker thread of the current open; null while closed.
    QThread* workerThread() const { return m_workerThread; }
    PortConnectionStatus lastStatus() const { return m_lastStatus; }
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }
    bool isReadOnly() const { return m_readOnly; }
    bool settingsNeedSaving() const { return m_settingsNeedSaving; }
    bool isUpdateInProgress() const { return m_updateInProgress; }
    void setUpdateInProgress(bool inProgress) { m_updateInProgress = inProgress; }
    QString saveDataFilePath() const { return m_saveDataFilePath; }
    void setSaveDataFilePath(const QString& path) { m_saveDataFilePath = path; }
    void setActiveLogList(const QStringList& logs) { m_activeLogList = logs; }
    QStringList activeLogList() const { return m_activeLogList; }
    QString receiverPortName() const { return m_receiverPortName; }
    QList<CGPSDataHelper::eSatSystem> supportedConstellations() const { return m_supportedSystems; }
    QList<quint16> availableBinaryLogs() const { return m_availableBinaryLogs; }
    QList<QObject*> widgets() const;
    bool isLogLimitReached() const { return m_logLimitReached; }
    bool isReceiverInfoReceived() const { return m_receiverInfoReceived; }
    // Whether the receiver-information time-out is pending.
    bool isWaitingForReceiverInfo() const;
    bool isSendingBatchFile() const;
    bool isRemovingOwnLogs() const;
    // A retry or reconnect is in its pause before opening again.
    bool isReopenPending() const;
    // Closes the link and opens it again after `pauseMs` (time-scaled); a
    // close before then cancels the reopen, as for a retry.
    void closeAndReopenAfter(int pauseMs);
    // Bytes received from the device and not framed yet.
    qint64 pendingByteCount() const { return m_pendingBytes; }
    // Bytes the device had to drop because framing fell too far behind (0
    // for every link that is read more slowly instead).
    qint64 droppedByteCount() const;

    // The connection's entry in the connection settings file. The write
    // replaces an entry of the same name and kind and moves it to the end;
    // false when nothing was written.
    bool writeConnectionSettings();
    // Removes the entry; the section becomes eUnknownConnection.
    void removeFromConnectionSettings();
    // Renames the connection's entry in place; false when an entry of the new
    // name and this kind exists. Nothing else in the file changes.
    bool renameConnectionSettings(const QString& newName);
    // Loads the device settings from the connection's `connection` element;
    // a USB link is passive whatever the element says.
    bool readDeviceSettings(const QDomElement& connectionElement);

    void close();
    // Asks the receiver for its version and model through the hidden
    // "CConnectedReceiverInfo" widget; nothing is asked when no maker of that
    // class is registered.
    void requestReceiverInfo();
    // Stops routing and cancels every log of this program on the connection's port.
    void unlogAllOwnLogs();
    // Which error page the window shows: 5 log limit; USB 1, network 3, file 4;
    // serial 2 passive, 1 automatic baud rate, 0 otherwise; -1 anything else.
    int errorPageKind() const;
    // Drops the settings entry of a new connection whose window closed before
    // it ever connected.
    void forgetIfStillConnecting();

    // Tiles and panels (CConnectionTiles).
    void createWidgets();
    void createTrackingStatusWidgets(const QString& className);
    QObject* findWidget(const QString& widgetId) const;
    void cancelWidgetLogs();
    void deleteWidgets();
    // Sends the file's commands one line at a time, paced by timers; false when
    // the file does not open. A line that finds the link down stops the file
    // (batchFileLinesNotSent).
    bool sendBatchFile(const QString& path);
    void stopBatchFile();
    void stopConsoleImport();
    bool isConsoleSavingData();
    // The console has just sent a reset the receiver did not refuse.
    bool isConsoleAwaitingReset();

public slots:
    void readData(QByteArray data);
    void readCurrentPort(QString port);
    // Every status from the device or the brokerage passes through here.
    void onConnectionStatusChange(PortConnectionStatus status);
    void setAvailableBinaryLogs(QList<quint16> messageIds);
    void onReceiverInfoReceive();
    void setSupportedConstellations(QList<CGPSDataHelper::eSatSystem> systems);
    void deleteWorkerThread();
    // Closes, pauses (500 ms, or 1500 ms after the log limit, scaled) without
    // blocking, then opens again with the settings applied.
    void retryConnection(QMap<eConnectionConfigurationType, QVariant> settings);
    void doReconnect(QMap<eConnectionConfigurationType, QVariant> settings);
    void disconnectPingPongHandler();
    // Starts opening: true when the attempt has started (the handshake then
    // runs in the worker thread and its outcome arrives as statuses), false
    // when there is no device to open.
    bool open();
    void onMaxLogCountReached();
    // Removes the program's own logs from the receiver before its configuration is saved.
    void onCancelLogsList(QList<quint16> messageIds);
    // A widget (an ISaveConfigRequester) asks for SAVECONFIG: one save at a
    // time, answered to its requester alone; completeSaveConfig ends it.
    void requestSaveConfig(QObject* requester);
    void completeSaveConfig(QObject* requester);
    // The widget whose SAVECONFIG the housekeeping runs for; null when none.
    QObject* saveConfigRequester() const;
    // Why the last removal of the own logs failed (ownLogsRemovalFailed), in
    // words for the user; empty when the receiver kept listing them.
    QString ownLogsRemovalFailure() const;
    // A binary SAVECONFIG was given up unanswered: its answer, should it
    // still come, is owed to it and answers no later save (the brokerage's
    // giveUpBinaryAnswer; a lost link forgets it).
    void noteUnansweredSaveConfig();
    void onViewsloaded();

signals:
    void emitConnectionStatus(PortConnectionStatus status);
    void portNameChanged(QString port);
    void closePort();
    void readyToCreateViews();
    void logCurrentViewLogs();
    void unlogCurrentViewLogs();
    void esConfigOCState(bool opening);
    void closeConnectionWindow();
    void removeTiles();
    void esConnectionStatusString(QString text);
    void maxLogCountReached();
    void abortSoftwareUpdate();
    void abortFileRecording();
    // The own logs are gone and nobody asked through requestSaveConfig (the
    // views' log signals driven by hand); a requester is called on its
    // onSendSaveConfig() instead.
    void sendSaveConfig();
    void startSaveData();
    void stopSaveData();
    void subWindowStateChanged(Qt::WindowState state);
    // The own logs could not all be removed within the housekeeping's rounds
    // (or nothing can remove them); no SAVECONFIG is relayed. `messageIds` are
    // the logs that were to be removed.
    void ownLogsRemovalFailed(QList<quint16> messageIds);
    // A widget asked for SAVECONFIG while another's save was running; its
    // request was not started. `reason` is the text to show.
    void saveConfigRefused(QObject* requester, QString reason);
    // A reconnect to a network port was refused: the new name is another
    // connection's. Nothing changed.
    void reconnectRefused(QString reason);
    // The link was down when the batch file `path` was to send its next line:
    // the file stopped there. `notSent` are its command lines not sent, in
    // file order; `lastSent` is the one written last before (empty when none),
    // which may not have reached the receiver either.
    void batchFileLinesNotSent(QString path, QStringList notSent, QString lastSent);
    // The batch file `path` the views' loading was to send did not open
    // (`reason`); nothing of it was sent.
    void batchFileNotOpened(QString path, QString reason);

private slots:
    void onReceiverInfoReceiveTimedOut();
    void sendNextBatchLine();
    // Stops the batch file and tells which of its lines were not sent,
    // `current` (a command line already read) first.
    void abandonBatchFile(const QString& current);
    void reopenAfterPause();
    void onDeviceHomeTimedOut();

private:
    void makeUsbPassive();
    void disconnectRouting();
    void startHandshake();
    void onHandshakeFinished(quint64 generation, bool connected);
    void stopCurrentWorker();
    void abortHandshake();
    void applySettingsToDevice(const QMap<eConnectionConfigurationType, QVariant>& settings);
    void stopWorkerThreads();
    void deleteReceiverInfo();
    void flushDeviceWrites();
    void frameNextSlice();
    // Frames and routes at once every byte received and not routed yet (the
    // last link's), the framer's held frames included.
    void routeReceivedBytes();
    void dropPendingData();

    QString m_name;
    int m_kind = -1;
    CDeviceFactory* m_deviceFactory = nullptr;
    QObject* m_device = nullptr;
    CBrokerage* m_brokerage = nullptr;
    CGPSParser* m_framingParser = nullptr;
    QThread* m_workerThread = nullptr;
    // Threads of earlier opens that were asked to quit and are not deleted yet.
    QList<QPointer<QThread>> m_stoppingThreads;
    QPointer<QObject> m_receiverInfo;
    CPingPong* m_keepAlive = nullptr;
    CReceiverProperties* m_receiverProperties = nullptr;
    CReceiverStatusList* m_receiverStatusList = nullptr;
    bool m_routing = false;   // the parser's frames are wired to the brokerage
    bool m_readOnly = false;
    bool m_settingsNeedSaving = false;
    bool m_everConnected = false;
    PortConnectionStatus m_lastStatus = eNotConnected;
    int m_section = eNewConnection;
    CConnectionTiles m_tiles;
    QList<CGPSDataHelper::eSatSystem> m_supportedSystems;
    QList<quint16> m_availableBinaryLogs;
    QFile m_batchFile;
    QString m_lastBatchLine;   // the batch file's line written last
    QString m_receiverPortName;
    bool m_logLimitHandled = false;
    bool m_logLimitReached = false;
    bool m_updateInProgress = false;
    bool m_receiverInfoReceived = false;
    QStringList m_activeLogList;
    QString m_saveDataFilePath;
    CSaveConfigHousekeeping* m_housekeeping = nullptr;   // child
    QTimer* m_receiverInfoTimer = nullptr;   // single shot, child
    QTimer* m_batchTimer = nullptr;          // paces batch lines, child
    QTimer* m_reopenTimer = nullptr;         // a retry's or reconnect's pause, child
    QTimer* m_deviceHomeTimer = nullptr;     // bounds an open's wait for the device, child
    // Set while an open waits for the previous worker thread to hand the device back.
    bool m_openPending = false;
    // Counts opens and closes: a handshake's late end of an earlier open is ignored.
    quint64 m_openGeneration = 0;
    // Shared with the handshake running in the worker thread; a close sets it.
    std::shared_ptr<std::atomic<bool>> m_handshakeCancelled;
    QString m_handshakePortName;   // the port name the running handshake learned
    // Chunks received and not framed yet, in order; each at most a slice.
    QList<QByteArray> m_pendingChunks;
    qint64 m_pendingBytes = 0;
    bool m_sliceScheduled = false;
};
