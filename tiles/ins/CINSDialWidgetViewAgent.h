#pragma once

#include <QByteArray>

#include "CINSDialData.h"
#include "CWidgetAgentBase.h"
#include "ReceiverTexts.h"

class CReceiverProperties;

// The INS dial tile's agent: keeps one INS snapshot from INSPVAX and the IMU,
// offset, heading, wheel-sensor and time logs, and tells the tile when it
// changed (queued signals; the tile copies the record outside the lock).
// GUI thread only.
class CINSDialWidgetViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kVersionId = 37;
    static constexpr quint16 kConnectImuId = 1428;
    static constexpr quint16 kImuToAntOffsetId = 383;
    static constexpr quint16 kInsTranslationId = 1920;
    static constexpr quint16 kInsOffsetId = 676;
    static constexpr quint16 kHeadingId = 971;
    static constexpr quint16 kInsUpdateId = 757;
    static constexpr quint16 kTimeId = 101;
    static constexpr quint16 kInsPvaxId = 1465;
    // The receiver component of VERSION whose presence makes a receiver model.
    static constexpr int kReceiverComponent = 1;

    explicit CINSDialWidgetViewAgent(QObject* parent = nullptr);
    ~CINSDialWidgetViewAgent() override;

    CINSDialData insData() const { return m_data; }
    // An IMU is connected and its lever arm (IMU-to-antenna offset or INS
    // translation) has been reported.
    bool isInsConfigured() const;
    bool isImuConnected() const { return m_imuConnected; }
    bool hasDualAntennaHardware() const { return m_dualAntennaHardware; }
    // Built from the last VERSION with the receiver component; owned.
    CReceiverProperties* receiverModel() const { return m_receiverModel; }

public slots:
    // Called by the broker of each subscribed id; the values come from the
    // brokerage's decoder of that id, the bytes are not read.
    void notifyWidgets(QByteArray message = QByteArray()) override;

signals:
    void UpdateData();
    void esFUSORNotConfigured();
    void esDualAntennaSupportState();

private:
    bool m_imuConnected = false;
    bool m_imuToAntennaOffsetReported = false;
    bool m_insTranslationReported = false;
    bool m_dualAntennaHardware = false;
    CReceiverProperties* m_receiverModel = nullptr;
    // From the last TIME: GPS time until it calls its UTC offset valid.
    ReceiverTimeScale m_timeScale;
    CINSDialData m_data;
};
