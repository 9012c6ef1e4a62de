#pragma once

#include "CDeviceSettings.h"

// Parameters of a TCP or UDP link. Address and port are stored as the
// connection's name ("address:port", written by the connection settings file);
// only the protocol has an element of its own.
class CNetworkDeviceSettings : public CDeviceSettings
{
    Q_OBJECT

public:
    // QAbstractSocket::SocketType values.
    static constexpr int kTcp = 0;
    static constexpr int kUdp = 1;
    static constexpr int kProtocolNotSet = -1;

    explicit CNetworkDeviceSettings(QObject* parent = nullptr);

    int connectionType() const override;
    bool saveToXml(QDomNode& connectionElement) override;
    bool loadFromXml(const QDomNode& connectionElement) override;

    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    int protocol() const { return m_protocol; }
    void setProtocol(int protocol) { m_protocol = protocol; }
    QString protocolText() const { return m_protocolText; }
    QString unlogPort() const { return m_unlogPort; }
    void setUnlogPort(const QString& port) { m_unlogPort = port; }

public slots:
    void onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings) override;
    void onSettingsDataRequested() override;

private:
    QString m_address;
    // A new connection always sets protocol, address and port before it connects;
    // until then the protocol is unset and the device refuses to connect.
    int m_port = 0;
    QString m_unlogPort;
    int m_protocol = kProtocolNotSet;
    QString m_protocolText;
};
