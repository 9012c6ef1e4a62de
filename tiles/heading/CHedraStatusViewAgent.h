#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>

#include "CHedraStatusInfo.h"
#include "CPortConfigDecoders.h"
#include "CWidgetAgentBase.h"

class CDualAntennaHedra;
class CDualCardConfig;

// The heading status tile's agent: follows HEADING2, BESTPOS, BESTSATS,
// PORTSTATS, INTERFACEMODE, AVEPOS, DUALANTENNAHEDRA, DUALCARDCONFIG and
// RXCONFIG into the status record and decides after every message whether
// heading is configured and good. GUI thread only; UpdateData is emitted
// while the agent's lock is held (the tile reads the record directly).
class CHedraStatusViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kBestSatsId = 1194;
    static constexpr quint16 kBestPosId = 42;
    static constexpr quint16 kHeading2Id = 1335;
    static constexpr quint16 kInterfaceModeId = 3;
    static constexpr quint16 kAveposId = 172;
    static constexpr quint16 kPortStatsId = 72;
    static constexpr quint16 kDualAntennaHedraId = 1761;
    static constexpr quint16 kDualCardConfigId = 1660;
    static constexpr quint16 kRxConfigId = 128;
    // BESTSATS numbers QZSS 7.
    static constexpr quint32 kBestSatsQzssSystem = 7;

    explicit CHedraStatusViewAgent(QObject* parent = nullptr);
    ~CHedraStatusViewAgent() override;

    CHedraStatusInfo* statusInfo() { return &m_info; }

public slots:
    void notifyWidgets(QByteArray message = QByteArray()) override;
    // The heading status tile sends no commands.
    void sendCommand(const QString& command) override;

signals:
    void UpdateData();

private:
    void handleHeading2(QObject* decoder);
    void handleBestPos(QObject* decoder);
    void handleBestSats(QObject* decoder);
    void handleRxConfig(const QByteArray& message);
    void onDualAntennaEcho(const QByteArray& inner);
    void onDualCardEcho(const QByteArray& inner);
    void evaluateStatus();

    CHedraStatusInfo m_info;
    quint32 m_qzssSignalMask = 0;
    QList<CInterfaceModeInfo> m_interfaceModes;
    qint32 m_positionAveragingStatus = -1;
    // Whether a PORTSTATS has arrived; the decoder itself is fetched from the
    // brokerage whenever it is read, since the brokerage may replace it.
    bool m_portStatsSeen = false;
    bool m_heading2Valid = false;
    CDualAntennaHedra* m_dualAntennaHedra = nullptr;
    CDualCardConfig* m_dualCardConfig = nullptr;
};
