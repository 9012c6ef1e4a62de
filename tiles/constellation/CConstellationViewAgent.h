#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "CConstellationData.h"
#include "CGPSDataHelper.h"
#include "CSkyPlotInfo.h"
#include "CWidgetAgentBase.h"

class CConfig;
class CReceiverProperties;
class QTimer;

// The constellation tile's agent: merges TRACKSTAT and SATVIS2 into one
// CSkyPlotInfo per satellite, counts used and tracked satellites, keeps the
// elevation masks and the systems the tile shows. The plot map it hands out
// by address stays its own. Every ELEVATIONCUTOFF it sends awaits the
// receiver's answer: one it refuses or leaves unanswered is told through
// cutoffNotTaken, so that the editors show the receiver's own angle again.
// GUI thread only.
class CConstellationViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kVersionId = 37;
    static constexpr quint16 kTrackStatId = 83;
    static constexpr quint16 kSatVis2Id = 1043;
    static constexpr quint16 kElevationCutoffId = 1735;
    static constexpr int kPlaybackConnection = 3;
    // An ELEVATIONCUTOFF not answered within this (product time) was not taken.
    static constexpr int kAnswerBoundMs = 10000;

    explicit CConstellationViewAgent(QObject* parent = nullptr);
    ~CConstellationViewAgent() override;

    CConstellationData& getConstellationData() { return m_data; }
    QMap<int, bool> supportedSystems() const { return m_supportedSystems; }
    QMap<CGPSDataHelper::eSatSystem, qreal> maskAngles() const { return m_maskAngles; }
    bool hasTrackStat() const { return m_trackStatSeen; }
    void setConnection(CConfig* config) { m_config = config; }
    CReceiverProperties* receiverProperties() const { return m_receiverProperties; }

    // The satellites both logs list, and those only one log has listed so far.
    const CSkyPlotInfoMap& plotData() const { return *m_plotData; }
    const CSkyPlotInfoMap& pendingData() const { return *m_pendingData; }
    // The address updatePlotData carries; the map stays the agent's.
    CSkyPlotInfoMap* plotMap() const { return m_plotData; }

    // "<PRN>_<system>", a negative system written as "N_<magnitude>".
    static QString makeSatelliteKey(int prn, int system);

public slots:
    void notifyWidgets(QByteArray message) override;
    void sendCommand(const QString& command) override;

signals:
    void UpdateData();
    void UpdateVersionData();
    void updateMaskAngleData(QMap<CGPSDataHelper::eSatSystem, qreal> angles);
    void updatePlotData(CSkyPlotInfoMap* data);
    // The receiver refused the system's new angle, or did not answer in time:
    // it keeps the angle it last reported.
    void cutoffNotTaken(CGPSDataHelper::eSatSystem system);

private:
    struct AwaitedCutoff
    {
        CGPSDataHelper::eSatSystem system;   // eNoSystem: one no editor row shows
        qint64 deadline;                     // steady clock, ms
        quint64 lateAnswersTaken = 0;        // the brokerage's count when it was sent
    };

    void handleCutoffAnswer(qint32 responseCode);
    void onAnswerBoundPassed();
    void startAnswerBound();
    void mergeSatelliteData(quint16 messageId, QObject* decoder);
    void commitSatellites();
    CSkyPlotInfo& pendingRecord(const QString& key);
    void handleTrackStat(QObject* decoder);
    void handleElevationCutoff(QObject* decoder);
    void handleVersion(QObject* decoder);

    CSkyPlotInfoMap* m_plotData = nullptr;
    CSkyPlotInfoMap* m_pendingData = nullptr;
    // Per pending key: 1043 and 83, each true once that log filled the record.
    QMap<QString, QMap<int, bool>>* m_pendingSources = nullptr;
    bool m_trackStatSeen = false;
    bool m_versionTaken = false;
    // A playback's systems have been announced once (UpdateVersionData).
    bool m_playbackSystemsAnnounced = false;
    CConstellationData m_data;
    CReceiverProperties* m_receiverProperties = nullptr;
    CConfig* m_config = nullptr;
    QMap<CGPSDataHelper::eSatSystem, qreal> m_maskAngles;
    QMap<int, bool> m_supportedSystems;
    // The ELEVATIONCUTOFF commands sent and not answered yet, oldest first:
    // the receiver answers its commands in order.
    QList<AwaitedCutoff> m_awaitedCutoffs;
    QTimer* m_answerBound = nullptr;
};
