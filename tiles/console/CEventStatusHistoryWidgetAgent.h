#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "CHWMonitor.h"
#include "CWidgetAgentBase.h"
#include "ReceiverTexts.h"

class CReceiverStatusList;

// The agent of the event history panel: fixed rules turn the decoded
// BESTPOS, TRACKSTAT, HWMONITOR, LBANDTRACKSTAT and INSPOSX logs into Good,
// Warning and Error events of the status attributes the user watches (the
// connection's receiver status list). An event is handed over when its status
// text differs from the previous message of the same log, stamped with the
// receiver's time (TIME gives the clock and UTC offsets), labelled GPS or
// UTC. The first VERSION hands over the receiver's serial number once. GUI thread only; the panel's
// connections are queued.
//
// An event is a QJsonObject with the strings "attr" (the attribute name),
// "status" (the text), "description" ("" for Good, "Description" otherwise)
// and "statusType" ("Good", "Warning" or "Error").
class CEventStatusHistoryWidgetAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kVersionId = 37;
    static constexpr quint16 kBestPosId = 42;
    static constexpr quint16 kTrackStatId = 83;
    static constexpr quint16 kHwMonitorId = 963;
    static constexpr quint16 kLbandTrackStatId = 1201;
    static constexpr quint16 kInsPosxId = 1459;
    static constexpr quint16 kTimeId = 101;

    explicit CEventStatusHistoryWidgetAgent(QObject* parent = nullptr);

    // Not owned; the connection keeps it.
    void setReceiverStatusList(CReceiverStatusList* list) { m_receiverStatusList = list; }

    // "dd-MM-yy hh:mm:ss(GPS) - " of a GPS week and milliseconds of week,
    // corrected by the last TIME's clock offset; "(UTC)" with its UTC offset
    // once a TIME has called that offset valid.
    QString eventTimestamp(quint16 week, quint32 milliseconds) const;
    // "Good" or "Bad" for a position type name and its standard deviations (m).
    static QString positionStdDevVerdict(const QString& positionType, float latitude, float longitude,
                                         float height);
    // The INS solution's verdict: each INS position type is held to the
    // limits of its GNSS counterpart (INS_RTKFIXED as NARROW_INT, INS_PSRSP as
    // SINGLE, INS_PPP as PPP, INS_SBAS as SBAS ...).
    static QString insStdDevVerdict(const QString& positionType, float latitude, float longitude, float height);

public slots:
    void notifyWidgets(QByteArray data = QByteArray()) override;
    void sendCommand(const QString&) override {}

signals:
    void dataReceived(QList<QJsonObject> status);
    void sendPSNValue(QString psn);

private:
    QList<QJsonObject> evaluateBestPos();
    QList<QJsonObject> evaluateTrackStat();
    QList<QJsonObject> evaluateHwMonitor();
    QList<QJsonObject> evaluateLBandTrackStat();
    QList<QJsonObject> evaluateInsPosX();
    void readTimeOffsets();
    // The events of `current` whose status text is not among `previous`, stamped.
    QList<QJsonObject> newEventsSince(const QList<QJsonObject>& previous, const QList<QJsonObject>& current,
                                      const QString& timestamp) const;
    static QList<QJsonObject> stampEvents(QList<QJsonObject> events, const QString& timestamp);
    void storeLastEvents(const QString& log, const QList<QJsonObject>& events);
    QList<QJsonObject> lastEvents(const QString& log) const;
    // Splits the rule's events into all and watched, and returns the new watched ones.
    QList<QJsonObject> finish(const QString& log, const QList<QJsonObject>& all, quint16 week,
                              quint32 milliseconds);
    void buildHwMonitorNames();

    CReceiverStatusList* m_receiverStatusList = nullptr;
    // From the last TIME: GPS time until it calls its UTC offset valid.
    ReceiverTimeScale m_timeScale;
    bool m_psnSent = false;
    CHWMonitorReading m_reading;
    QList<QJsonObject> m_lastBestPosEvents;
    QList<QJsonObject> m_lastTrackStatEvents;
    QList<QJsonObject> m_lastHwMonitorEvents;
    QList<QJsonObject> m_lastLBandTrackStatEvents;
    QList<QJsonObject> m_lastInsPosXEvents;
    QList<QJsonObject> m_currentEvents;
    // Reading names in evaluation order, with their display names.
    QList<QPair<QString, QString>> m_hwMonitorNames;
    QStringList m_watchedNames;
};
