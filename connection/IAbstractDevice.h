#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "PortConnectionStatus.h"

class CDeviceSettings;

// The byte link between one connection and one receiver: a serial or USB-serial
// port, a TCP or UDP socket, or a recorded file played back.
//
// A device is created on the GUI thread; serial and network devices run their
// handshake (`connectToReceiver`) in the connection's worker thread, where they
// then stay while the link is up. From other threads only `writeData`,
// `isConnected`, `setHandshakeAborted`, `acknowledgeData` and
// `droppedByteCount` may be called. The base is the QObject of every device,
// so that connections to a device name its signals and slots as members and a
// rename fails at compile time; ask a QObject for it with
// qobject_cast<IAbstractDevice*>.
//
// connectionStatus is emitted only when the status differs from the kept one.
// A connected link that its own end reports gone (a peer that hangs up, a port
// that disappears) is reported lost at once; a silent one is declared lost by
// the keep-alive through setConnected(false).
class IAbstractDevice : public QObject
{
    Q_OBJECT

public:
    explicit IAbstractDevice(QObject* parent = nullptr) : QObject(parent) {}
    ~IAbstractDevice() override = default;

    virtual void setConnectionParameters(const QVariant& parameters) = 0;
    virtual void setName(QString name) = 0;
    virtual QString name() const = 0;
    virtual void setConnectionType(const int& kind) = 0;
    virtual int connectionType() const = 0;
    virtual QList<QVariant> connectionParameters() const = 0;
    virtual bool openDevice() = 0;
    virtual void closeConnection() = 0;
    virtual bool connectToReceiver() = 0;
    virtual bool isConnected() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void writeData(QByteArray data) = 0;
    virtual void readData() = 0;
    // Owned by the device.
    virtual CDeviceSettings* deviceSettings() = 0;
    virtual void setConnected(bool connected) = 0;
    virtual void applySettings() = 0;
    virtual void storeSettings() = 0;
    // Forgets the kept status so that the next status is always reported.
    virtual void resetConnectionStatus() = 0;
    // Asks a running handshake to give up at its next look (true), or clears
    // that request before a new handshake (false). Any thread may call it.
    // Devices whose handshake never waits ignore it.
    virtual void setHandshakeAborted(bool aborted) { Q_UNUSED(aborted) }
    // The connection has taken `bytes` of what sendDataToMainThread handed
    // it. A device that stops reading while too much waits for the GUI thread
    // reads on when enough is taken. Any thread may call it.
    virtual void acknowledgeData(qint64 bytes) { Q_UNUSED(bytes) }
    // Received bytes the device had to drop because the GUI thread fell too
    // far behind (datagrams only: every other link is read more slowly
    // instead). Any thread may call it.
    virtual qint64 droppedByteCount() const { return 0; }

signals:
    void connectionStatus(PortConnectionStatus status);
    // Bytes the receiver sent, for the connection to frame.
    void sendDataToMainThread(QByteArray data);
    // The receiver's own name for the port this link reaches it on, from the
    // identifier exchange. Links without a handshake never emit it.
    void sendCurrentPortToMainThread(QString portName);
    // A step of the handshake in words, for the window that waits on it.
    void esConnectionStatusString(QString text);
};
