#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "CSRecordFile.h"

struct CSoftwareUpdateInfo;

// Loads one S-record file into the receiver through its soft-load sequence:
// SOFTLOADRESET, one SOFTLOADSETUP per header entry (platform, version, data
// type), the data blocks, the termination records (SOFTLOADSREC), the commit,
// and RESET once the receiver reports "Complete". A command goes out only on a
// fresh OK answer to the previous one in the matching status; every other
// answer, an error status, a lost link or a receiver that stops answering
// (each step has a bound) ends the load. Before the commit is sent such an end
// leaves the receiver's software as it was. From the commit to "Complete" the
// receiver checks and writes its flash: a load that ends then (cancelled, link
// lost) has an outcome that is not known yet (eUnconfirmed), and the receiver
// must not be reset or powered off. Only once the receiver reports "Complete"
// does it have the new software; a lost link from then on is the reset it
// does on its own. A load that ended after its commit with the outcome not
// known (cancelled, or the receiver silent past the commit's bound) goes on
// reading the receiver's status: a later "Complete" or error status replaces
// that outcome with the receiver's verdict (isLateVerdict()), and nothing
// more is sent. The file is checked off the GUI thread (checkFile()). GUI
// thread only.
class CSoftwareUpdate : public QObject
{
    Q_OBJECT

public:
    enum eKind { eFirmware = 0, eWebContent = 1 };
    // eUnconfirmed: the load ended while the receiver may still be writing its
    // flash; whether it has the new software shows in its version once it restarts.
    enum eOutcome { eIdle, eRunning, eComplete, eFailed, eInterrupted, eUnconfirmed };
    Q_ENUM(eOutcome)

    // Steps of the sequence: the command sent last.
    enum eState { eNotStarted = -1, eResetSent = 0, eSetupSent = 1, eDataSent = 2,
                  eSrecSent = 3, eCommitSent = 4, eReceiverResetSent = 5 };

    static constexpr int kResponseOk = 1;
    static constexpr int kStatusReadyForSetup = 2;
    static constexpr int kStatusReadyForData = 3;
    static constexpr int kStatusComplete = 8;
    static constexpr int kFirstErrorStatus = 16;

    ~CSoftwareUpdate() override;

    // The agent's record; a null pointer leaves the stored one in place.
    void setInfo(CSoftwareUpdateInfo* info);
    CSoftwareUpdateInfo* info() const { return m_info; }
    void setFileName(const QString& path) { m_fileName = path; }
    QString fileName() const { return m_fileName; }
    // Reads and checks the whole file on the calling thread; false (with the
    // reason in errorText()) when it is unusable, which also forgets any file
    // read before.
    bool loadFile();
    // Reads and checks the file in a worker thread: fileCheckProgress() while
    // it runs, then fileChecked(). A later call or clearing the file abandons
    // a check under way.
    void checkFile();
    bool isCheckingFile() const { return m_checking; }
    // Whether the file must be read again before a load: never read, another
    // name, or changed on disk since it was read.
    bool needsFileCheck() const;

    // The longest the receiver may take to answer each step, product time.
    static constexpr int kStartBoundMs = 30000;
    static constexpr int kSetupBoundMs = 30000;
    static constexpr int kDataBoundMs = 15000;
    // From the commit to "Complete" the receiver checks and writes its flash.
    static constexpr int kCommitBoundMs = 300000;
    static constexpr int kReceiverResetBoundMs = 30000;
    // Whether the file read last is usable and fits this kind and the receiver.
    virtual bool isValidFile() = 0;
    virtual QString errorText() const = 0;
    virtual QString kindText() const = 0;

    // Starts a load of the file read last; false, with nothing sent, when no
    // valid file was read, no record is set or a load is already running.
    bool start();
    bool isRunning() const { return m_running; }
    // Ends a running load at the user's request; the receiver is left as it
    // is. Reported as interrupted before the commit, as unconfirmed from the
    // commit to "Complete", as complete after it.
    void stop();
    // The receiver has answered the commit of this load with OK.
    bool isCommitted() const { return m_committed; }
    // The load runs and the receiver checks or writes its flash: from the
    // commit to "Complete" it must not be reset or powered off.
    bool isWritingFlash() const { return m_running && m_state == eCommitSent; }
    // The receiver reported "Complete" after this load's commit: its flash holds the new software.
    bool isFlashWritten() const { return m_state == eReceiverResetSent && m_committed; }
    // The version the file loads (its S0~V~ entry); empty when it has none.
    QString fileVersion() const { return m_file.headerEntries().value(CSRecordFile::kVersionSetup); }
    // Data bytes the receiver accepted out of the file's, 0 to 99; 100 only
    // once this load's commit was accepted and the reset answered.
    int progressPercent() const;
    eOutcome outcome() const { return m_outcome; }
    int state() const { return m_state; }
    // The last outcome is the receiver's verdict on a load whose outcome was
    // given as not known when it ended.
    bool isLateVerdict() const { return m_lateVerdict; }
    // Why the last load failed or stopped; empty otherwise.
    QString failureText() const { return m_failureText; }
    const CSRecordFile& file() const { return m_file; }
    QMap<int, QString> headerEntries() const { return m_file.headerEntries(); }
    quint64 acceptedBytes() const { return m_acceptedBytes; }

public slots:
    void onUpdateData();
    void onClearFileSelected();
    // The link closed or was lost: a running load ends as interrupted.
    void onConnectionLost();

signals:
    void sendCommand(const QString& command);
    void fileCheckProgress(int percent);
    // The check of checkFile() ended; isValidFile() and errorText() tell the verdict.
    void fileChecked(bool valid);
    // The receiver goes away to restart: it accepted the reset that ends a
    // complete load, or the link went once the commit was out (a receiver
    // that restarts on its own). Once per load, after finished().
    void showResetDialog();
    // A load ended (complete, failed or interrupted).
    // `outcome` is an eOutcome.
    void finished(int outcome, QString text);

protected:
    explicit CSoftwareUpdate(QObject* parent = nullptr);
    // The file's own check, before the kind's; false sets the reason.
    bool fileIsUsable(QString& reason) const;

    QString m_errorText;

private:
    void sendNextSetup();
    void sendNextBlockOrTermination();
    void sendTerminationOrCommit();
    void sendCommit();
    void send(int state, int* answer, const QString& command);
    // `lateVerdict`: the receiver's verdict on a load already ended as not known.
    void finish(eOutcome outcome, const QString& text, bool lateVerdict = false);
    // Ends a load whose commit is out with its outcome not known; the
    // receiver's later status still gives the verdict (judgeLateStatus()).
    void finishNotKnown(eOutcome outcome, const QString& text);
    void judgeLateStatus(int status);
    // The stored answer to the command sent last: true to move on; a refusal ends the load.
    bool acceptedAnswer(int answer);
    // How to learn whether an unconfirmed load took: wait, then read the version.
    QString unconfirmedAdvice() const;
    // What the command sent last asked of the receiver, for messages.
    QString stepText() const;
    void armStepBound();
    void onStepBoundReached();
    void abandonCheck();
    // Empties the file, freeing what it held in a worker thread.
    void releaseFile();

    // The worker of a check reaches the engine only through this, and never
    // once the engine is gone or has abandoned the check.
    struct CheckLink
    {
        QMutex mutex;
        QObject* engine = nullptr;
        std::atomic_bool cancelled{false};
    };

    QString m_fileName;
    CSRecordFile m_file;
    bool m_fileRead = false;
    CSoftwareUpdateInfo* m_info = nullptr;
    bool m_running = false;
    int m_state = eNotStarted;
    eOutcome m_outcome = eIdle;
    QString m_failureText;
    QMap<int, QString> m_pendingSetups;
    int m_nextBlock = 0;
    int m_nextTermination = 0;
    quint32 m_sentBlockBytes = 0;
    quint64 m_acceptedBytes = 0;
    bool m_committed = false;
    bool m_awaitingVerdict = false;
    bool m_lateVerdict = false;
    int m_lastStatus = -1;
    int m_lastSetupType = 0;
    QString m_lastSetupValue;
    // The receiver answered the command sent last with OK.
    bool m_stepAccepted = false;
    // The receiver's soft-load status when that command went out.
    int m_statusAtSend = 0;
    QTimer m_stepBound;
    int m_stepBoundMs = 0;   // product time of the bound running
    bool m_checking = false;
    std::shared_ptr<CheckLink> m_checkLink;
};

class CFirmwareUpdate : public CSoftwareUpdate
{
    Q_OBJECT
public:
    explicit CFirmwareUpdate(QObject* parent = nullptr) : CSoftwareUpdate(parent) {}
    bool isValidFile() override;
    QString errorText() const override { return m_errorText; }
    QString kindText() const override { return tr("Firmware"); }
};

class CWebContentUpdate : public CSoftwareUpdate
{
    Q_OBJECT
public:
    explicit CWebContentUpdate(QObject* parent = nullptr) : CSoftwareUpdate(parent) {}
    bool isValidFile() override;
    QString errorText() const override { return m_errorText; }
    QString kindText() const override { return tr("Web UI"); }
};

// The panel's engines, one per kind, created on first use and owned here.
class CSoftwareUpdateCache
{
public:
    ~CSoftwareUpdateCache() { qDeleteAll(m_engines); }
    CSoftwareUpdate* updaterFor(int kind);

private:
    QMap<int, CSoftwareUpdate*> m_engines;
};
