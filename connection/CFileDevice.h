#pragma once

#include <QFile>
#include <QList>
#include <QObject>
#include <QTimer>

#include "CFileDeviceSettings.h"
#include "CGPSDataHelper.h"
#include "IAbstractDevice.h"
#include "PlaybackFrames.h"
#include "PortConnectionStatus.h"

// The playback device: plays a recorded data file back as if a receiver sent
// it, one frame at a time, with the recorded receiver-time spacing scaled by
// the playback rate. Named by the file's path; connection kind 3; read-only:
// nothing is ever written to the file or sent anywhere.
//
// Created and connected on the GUI thread, then moved into the connection's
// worker thread, where its timers, file reads and 1-second pauses run. All
// waits are multiplied by CTimeScale::factor().
class CFileDevice : public IAbstractDevice
{
    Q_OBJECT

public:
    static constexpr int kMinRatePercent = 10;
    static constexpr int kMaxRatePercent = 1000;
    static constexpr int kDefaultRatePercent = 100;
    static constexpr int kMinWaitMs = 100;
    // A wait is never longer than this, whatever the rate and the gap.
    static constexpr int kMaxWaitMs = 60000;
    // A forward step in receiver time larger than this is a jump (a file
    // appended over several sessions): the clock re-bases instead of waiting.
    static constexpr quint64 kReceiverTimeJumpMs = 300000;
    static constexpr quint64 kMinDurationMs = 1000;
    static constexpr int kPauseMs = 1000;
    static constexpr int kStartDelayMs = 10;

    explicit CFileDevice(const QString& filePath, QObject* parent = nullptr);
    ~CFileDevice() override;

    void setConnectionParameters(const QVariant& parameters) override;
    // The file name after the last "/".
    QString name() const override;
    void setConnectionType(const int& kind) override;
    int connectionType() const override;
    QList<QVariant> connectionParameters() const override;
    bool openDevice() override;
    bool connectToReceiver() override;
    bool isConnected() const override;
    bool isReadOnly() const override;
    CDeviceSettings* deviceSettings() override;
    void setConnected(bool connected) override;
    void applySettings() override;
    void storeSettings() override;

    // Used by the new-connection screens; the next connect takes both from the
    // settings object again. The rate is kept within 10..1000 percent.
    void setPlaybackRate(int percent);
    void setRepeat(bool repeat);

    // Whether a playback has the file `fileName` open; a recording never
    // writes into such a file. Safe from any thread.
    static bool isPlayedBack(const QString& fileName);

    QString filePath() const { return m_filePath; }
    int playbackRate() const { return m_rate; }
    bool repeat() const { return m_repeat; }
    bool isPlaying() const { return m_playing; }
    bool isWholeFileMode() const { return m_wholeFileMode; }
    quint64 durationMs() const { return m_durationMs; }
    quint64 startTimeMs() const { return m_startTime; }
    // The wait (before time scaling) of the frame now pending.
    int pendingWaitMs() const { return m_pendingWaitMs; }

public slots:
    void setName(QString name) override;
    void writeData(QByteArray data) override;
    void readData() override;
    void closeConnection() override;
    void resetConnectionStatus() override;
    void sendParsedLogData();
    void onPlayPause();
    void onRewind();
    void onForward();
    void sliderPressed();
    void onSliderReleased(int percent);
    void onConnect();
    // A playback already running takes a new rate (for the next wait on) and
    // repeat, keeps them as its settings and shows them on the playback bar.
    // A playback that had ended plays again from the beginning with them
    // (playbackRestarted). Called in the device's own thread.
    void applyPlaybackSettings(int percent, bool repeat);

signals:
    // The distinct binary message ids of the file, in order of first appearance.
    void sendAvailableBinaryLogsList(QList<quint16> messageIds);
    // The satellite systems of the file's first complete TRACKSTAT.
    void sendSupportedConstellationList(QList<CGPSDataHelper::eSatSystem> systems);
    void updateTimeAndProgressBar(qulonglong elapsedMs, qulonglong totalMs);
    void updateTotalRecordingTime(qulonglong totalMs);
    void isPlayBackRepeat(bool repeat);
    void updatePlayBackRate(int percent);
    // An ended playback was started again without the playback bar.
    void playbackRestarted();
    // Playing stopped short of the recording's end: the file was cut or
    // replaced while it played (its last report tells where).
    void playbackEndedEarly();

private slots:
    void startPlayBack();

private:
    static int clampRate(int percent);
    void reportStatus(PortConnectionStatus status);
    bool checkFile();
    void closeFile();
    void scanBinaryLogIds();
    void readSatelliteSystems(const QByteArray& trackStat);
    void computeTimes();
    bool isStartCandidate(const PlaybackFrame& frame) const;
    quint64 timeOf(const PlaybackFrame& frame) const;

    void restart();
    void emitUntimedPrefix();
    void processNextMessage(qint64 from);
    void schedule(const PlaybackFrame& frame);
    void endOfFile();
    void deliverWholeFile();
    bool firstFrameAtOrAfter(qint64 from, quint64 target, PlaybackFrame* found);
    void seekBackwards(quint64 target);
    void seekForwards(quint64 target);
    void sleepPause();
    void startPacingTimer(int waitMs);
    qint64 elapsedMs() const;

    QString m_filePath;
    int m_connectionType = 3;
    QList<QVariant> m_parameters;
    bool m_connected = false;
    int m_rate = kDefaultRatePercent;   // percent, 10..1000
    bool m_repeat = true;
    QFile m_file;
    // The canonical path of the open file, as the program's playbacks know it.
    QString m_playedPath;
    CPlaybackFrameReader m_reader;
    quint64 m_durationMs = 0;
    qint64 m_firstMessagePos = 0;
    qint64 m_windowPos = 0;            // where the search for the pending frame began
    qint64 m_nextScanPos = 0;          // just past the pending frame
    quint64 m_currentTime = 0;
    quint64 m_lastDeliveredTime = 0;
    bool m_started = false;
    QByteArray m_pending;
    int m_pendingWaitMs = 0;
    QTimer m_timer;
    QTimer m_startTimer;
    bool m_rewindPause = false;
    QList<quint16> m_binaryLogIds;
    bool m_playing = true;
    // Stopped at the end of the recording (no repeat); a restart clears it.
    bool m_ended = false;
    quint64 m_startTime = 0;
    quint64 m_endTime = 0;
    int m_progress = 0;                // percent
    qint64 m_currentMessagePos = 0;
    bool m_wholeFileMode = false;
    qint64 m_wholeFilePos = 0;         // next chunk of a whole-file delivery
    bool m_hasUntimedPrefix = false;
    bool m_timesValid = true;
    bool m_pausedSeek = false;
    quint64 m_seekTargetTime = 0;
    int m_status = kStatusNotReported;
    bool m_constellationScanDone = false;
    CFileDeviceSettings m_settings;
    QList<CGPSDataHelper::eSatSystem> m_supportedConstellations;
};
