#pragma once

#include <QList>

#include "CSVChannelInfo.h"
#include "CWidgetAgentBase.h"

// The agent of one channel tracking tile: subscribes TRACKSTAT and BESTPOS,
// turns each TRACKSTAT into one record per channel of the tile's system,
// counts the system's tracked and used satellites, and tells the SBAS and
// L-band tiles whether the latest BESTPOS solution is of their kind.
// GUI thread only; UpdateData() is emitted inside the agent's lock and
// delivered directly, so its receiver must not call back into notifyWidgets.
class CChannelTrackStatusViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kTrackStatId = 83;
    static constexpr quint16 kBestPosId = 42;
    static constexpr quint32 kSbasPositionType = 18;

    explicit CChannelTrackStatusViewAgent(QObject* parent = nullptr);

    void setSatelliteSystem(int system) { m_satelliteSystem = system; }
    int satelliteSystem() const { return m_satelliteSystem; }
    ChannelInfoMap channelInfoMap() const { return m_channelInfo; }
    quint8 trackedSatelliteCount() const { return m_trackedCount; }
    // The tile's "used" figure: the used count, or on the SBAS and L-band
    // tiles 1 when the latest BESTPOS solution is of the tile's kind, else 0.
    quint8 usedSatelliteCountOrFlag() const;

public slots:
    void notifyWidgets(QByteArray message = QByteArray()) override;

signals:
    void UpdateData();

private:
    void handleTrackStat();
    void handleBestPos();

    quint8 m_trackedCount = 0;
    quint8 m_usedCount = 0;
    bool m_sbasSolution = false;
    bool m_lbandSolution = false;
    int m_satelliteSystem = -1;
    ChannelInfoMap m_channelInfo;
    QList<quint32> m_lbandSolutionTypes;
};
