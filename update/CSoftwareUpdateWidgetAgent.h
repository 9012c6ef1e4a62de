#pragma once

#include <QPointer>
#include <QString>

#include "CWidgetAgentBase.h"
#include "PortConnectionStatus.h"

class CConfig;
struct CSoftwareUpdateInfo;

// The software update's agent: keeps the receiver's soft-load status, the
// answers to the soft-load commands and to RESET, and the receiver's identity
// in its CSoftwareUpdateInfo, and tells the panel after every message. It also
// reports a closed or lost link, which ends a running load. GUI thread only.
class CSoftwareUpdateWidgetAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kCommitId = 475;
    static constexpr quint16 kSoftloadResetId = 476;
    static constexpr quint16 kSrecId = 477;
    static constexpr quint16 kDataId = 1218;
    static constexpr quint16 kSetupId = 1219;
    static constexpr quint16 kStatusId = 1235;
    static constexpr quint16 kResetId = 18;
    static constexpr quint16 kPortStatsId = 72;
    // VERSION component of the receiver card and of its web-interface content.
    static constexpr int kReceiverComponent = 1;
    static constexpr int kWebUiComponent = 0x3A7A0008;
    static constexpr int kPlatformLength = 4;

    explicit CSoftwareUpdateWidgetAgent(QObject* parent = nullptr);
    ~CSoftwareUpdateWidgetAgent() override;

    // The agent's record; it lives as long as the agent.
    CSoftwareUpdateInfo* info() const { return m_info; }
    // Fills the receiver's model, serial number, versions and platform from the
    // connection's receiver model and follows the connection's status.
    void setReceiverVersion(CConfig* config);
    // Subscribes to the commit's answer, which is a response and no log: the
    // receiver is asked for nothing.
    void listenForCommitAnswer();
    void stopListeningForCommitAnswer();

    int status() const;
    QString statusText() const;
    QString receiverModel() const;
    QString serialNumber() const;
    QString firmwareVersion() const;
    QString webUiVersion() const;
    QString platform() const;
    bool isWebContentModel() const;

    // The first kPlatformLength characters of a hardware version, upper case.
    void setPlatformFrom(const QString& hardwareVersion);

public slots:
    void notifyWidgets(QByteArray message) override;
    void sendCommand(const QString& command) override { CWidgetAgentBase::sendCommand(command); }

signals:
    void updateData();
    // The connection closed or lost its link.
    void connectionLost();

private:
    void onConnectionStatus(PortConnectionStatus status);

    CSoftwareUpdateInfo* m_info = nullptr;
    QPointer<CConfig> m_config;
};
