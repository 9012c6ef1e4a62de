#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QThread>

#include "IAbstractDevice.h"

// A device that keeps what is written to it, for tests that drive a brokerage
// or a keep-alive without a receiver; its kind and connection state are set by
// the test, and every setConnected() call is recorded with its thread.
class CRecordingDevice : public IAbstractDevice
{
    Q_OBJECT

public:
    explicit CRecordingDevice(int kind = 0, bool connected = true) : m_kind(kind), m_connected(connected) {}

    QList<QByteArray> writes;
    QList<bool> setConnectedCalls;
    QThread* setConnectedThread = nullptr;

    void setConnectionParameters(const QVariant&) override {}
    void setName(QString) override {}
    QString name() const override { return QStringLiteral("recording"); }
    void setConnectionType(const int& kind) override { m_kind = kind; }
    int connectionType() const override { return m_kind; }
    QList<QVariant> connectionParameters() const override { return {}; }
    bool openDevice() override { return true; }
    void closeConnection() override {}
    bool connectToReceiver() override { return true; }
    bool isConnected() const override { return m_connected; }
    bool isReadOnly() const override { return false; }
    void writeData(QByteArray data) override { writes.append(data); }
    void readData() override {}
    CDeviceSettings* deviceSettings() override { return nullptr; }
    void setConnected(bool connected) override
    {
        m_connected = connected;
        setConnectedThread = QThread::currentThread();
        setConnectedCalls.append(connected);
    }
    void applySettings() override {}
    void storeSettings() override {}
    void resetConnectionStatus() override {}

private:
    int m_kind = 0;
    bool m_connected = true;
};
