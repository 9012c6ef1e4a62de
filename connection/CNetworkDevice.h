#pragma once

#include <QAbstractSocket>
#include <QMetaType>

#include <atomic>

#include "CNetworkDeviceSettings.h"
#include "CDeviceInput.h"
#include "CWriteQueue.h"
#include "CLinkDevice.h"
#include "PortConnectionStatus.h"

// Address, port and socket type (0 TCP, 1 UDP) for `setConnectionParameters`.
struct NetworkDeviceProperties
{
    QString address;
    int port = 0;
    int socketType = 0;
};

Q_DECLARE_METATYPE(NetworkDeviceProperties)

// The device of network connections: a TCP or UDP socket to a receiver's
// network port. It connects within 3000 ms, runs the identifier exchange
// (30000 ms) and then carries bytes both ways; it changes nothing on the
// receiver. Named by its address and port joined by a colon.
//
// The connection runs `connectToReceiver` in its worker thread, where the
// device and its socket (a child) then live. `writeData`, `isConnected`,
// `setConnected` and `setHandshakeAborted` may be called from any thread;
// `writeData` drops bytes while the link is not connected. The handshake's
// waits process the thread's events and end early when the peer goes away,
// the handshake is aborted or the device is closed.
class CNetworkDevice : public CLinkDevice
{
    Q_OBJECT

public:
    // Handshake waits, before the time scale.
    static constexpr int kConnectWaitMs = 3000;
    static constexpr int kIdentifierWaitMs = 30000;
    static constexpr int kCommandPauseMs = 300;

    explicit CNetworkDevice(const QString& name, QObject* parent = nullptr);
    ~CNetworkDevice() override;

    void setConnectionParameters(const QVariant& parameters) override;
    QString name() const override;
    void setConnectionType(const int& kind) override;
    int connectionType() const override;
    QList<QVariant> connectionParameters() const override;
    bool openDevice() override;
    bool connectToReceiver() override;
    bool isReadOnly() const override;
    CDeviceSettings* deviceSettings() override;
    void applySettings() override;
    void storeSettings() override;
    void acknowledgeData(qint64 bytes) override;
    qint64 droppedByteCount() const override;

    // The socket in use, null before the first connect and after a close.
    QAbstractSocket* socket() const { return m_socket; }
    QString lastWriteError() const { return m_lastWriteError; }

public slots:
    void readData() override;
    void slotWriteToDevice();
    void onClose();
    // The device keeps the name it was created with.
    void setName(QString name) override;
    void onConnected();
    void onDisconnected();
    void onHostFound();
    void onStateChanged(QAbstractSocket::SocketState state);
    void onError(QAbstractSocket::SocketError error);
    void closeConnection() override;
    void onConnect();
    void writeData(QByteArray data) override;

signals:
    void signalWriteToDevice();
    void aboutToClose();

protected:
    // The address, port and protocol in use go to the settings with every status.
    void statusChanging() override;

private:
    bool ensureSocket();
    void replaceSocket(int socketType);
    bool runHandshake();
    bool runIdentifierExchange();
    void runPortUnlogStep();
    bool handshakeEnding() const;
    void readIdentifierReply();
    void readAndDrop();

    QString m_name;
    int m_connectionType = 2;
    bool m_closing = false;
    bool m_peerGone = false;
    bool m_inHandshake = false;   // a peer that leaves now ends the handshake
    QAbstractSocket* m_socket = nullptr;   // child of the device
    bool m_identifierReceived = false;
    int m_port = 0;
    int m_socketType = CNetworkDeviceSettings::kProtocolNotSet;
    qint64 m_lastWriteResult = -1;
    bool m_waitingForIdentifier = false;
    CWriteQueue m_writeQueue;
    QString m_address;
    QString m_lastWriteError;
    CNetworkDeviceSettings m_settings;
    CDeviceInput m_input;   // after the members its callbacks use
};
