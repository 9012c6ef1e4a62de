#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "CWidgetAgentBase.h"

// One rated reading of the advanced status tile: which catalogue parameter,
// "Good", "Warning" or "NA", and the value as shown.
struct CAdvancedStatusItem
{
    QString parameterName;
    QString status;
    QString value;
};

// "Good" when the position type has limits and all three standard deviations
// are within them (inclusive, single precision), otherwise "Warning". An INS
// solution type is held to the limits of its GNSS counterpart.
QString positionPrecisionStatus(const QString& positionType, float latitudeDeviation,
                                float longitudeDeviation, float heightDeviation);

// The data agent of the advanced status tile: after each HWMONITOR, BESTPOS,
// LBANDTRACKSTAT, TRACKSTAT or INSPOSX it reads the connection's decoder of
// that id and rates its values; the tile copies the readings into its table.
// The thresholds live here and nowhere else. GUI thread only; the tile's slot
// runs inside notifyWidgets while the agent holds its mutex.
class CAdvancedStatusViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kHwMonitorId = 963;
    static constexpr quint16 kBestPosId = 42;
    static constexpr quint16 kLbandTrackStatId = 1201;
    static constexpr quint16 kTrackStatId = 83;
    static constexpr quint16 kInsPosxId = 1459;
    static constexpr quint16 kSatVis2Id = 1043;

    explicit CAdvancedStatusViewAgent(QObject* parent = nullptr);

    // The readings of the last notified message (empty for one without readings).
    QList<CAdvancedStatusItem> readings() const { return m_readings; }
    // The satellite systems the receiver model tracks (CGPSDataHelper::eSatSystem
    // values, L-band included); asked at each reading. A system the model does
    // not track, with nothing tracked, reads "NA". Unset or empty: all are rated.
    void setSupportedSystems(std::function<QList<int>()> supported) { m_supportedSystems = std::move(supported); }

public slots:
    void notifyWidgets(QByteArray message = QByteArray()) override;
    // The advanced status sends no commands.
    void sendCommand(const QString&) override {}

signals:
    void UpdateData();

private:
    // False when the brokerage holds no decoder of the id's class.
    bool readHwMonitor();
    bool readBestPos();
    bool readLbandTrackStat();
    bool readTrackStat();
    bool readInsPosx();
    void append(const QString& name, const QString& status, const QString& value);

    CAdvancedStatusItem m_item;
    QList<CAdvancedStatusItem> m_readings;
    quint16 m_limitStatus = 0;
    float m_readingValue = 0.0f;
    // The HWMONITOR decoder's names of the readings shown, in table order.
    QStringList m_readingNames;
    std::function<QList<int>()> m_supportedSystems;
    // "NA" for a system the model does not track and of which none is tracked.
    QString trackingRating(int system, int tracked, int minimum) const;
};
