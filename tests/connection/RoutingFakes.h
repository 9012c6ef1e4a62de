#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

#include "AgentInterfaces.h"
#include "CBroker.h"
#include "IAbstractDevice.h"

// Shared by the routing tests; each test source includes "moc_RoutingFakes.cpp".

// A device that records what is written to it; its connection state and kind
// are set by the test.
class FakeDevice : public QObject, public IAbstractDevice
{
    Q_OBJECT
    Q_INTERFACES(IAbstractDevice)

public:
    explicit FakeDevice(int kind = 0, bool connected = true) : m_kind(kind), m_connected(connected) {}

    QList<QByteArray> writes;
    QList<bool> setConnectedCalls;
    QThread* setConnectedThread = nullptr;

    void setConnectionParameters(const QVariant&) override {}
    void setName(QString) override {}
    QString name() const override { return QStringLiteral("fake"); }
    void setConnectionType(const int& kind) override { m_kind = kind; }
    int connectionType() const override { return m_kind; }
    void reserved(int) override {}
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

signals:
    void sendDataToMainThread(QByteArray data);

private:
    int m_kind = 0;
    bool m_connected = true;
};

// An agent that records every notification, with the id of the sending broker.
class FakeAgent : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    QList<QPair<int, QByteArray>> notified;   // sender broker's id, message
    std::function<void(FakeAgent*)> onNotify;

    void requestLog(quint16, MessageType, int, double, double, int, QString) override {}
    void cancelLog(quint16, MessageType, QString) override {}
    CBrokerage* brokerage() override { return nullptr; }
    void setBrokerage(CBrokerage*) override {}
    void sendCommand(const QString&) override {}

public slots:
    void notifyWidgets(QByteArray message) override
    {
        auto* broker = qobject_cast<CBroker*>(sender());
        notified.append({broker ? int(broker->getMessageId()) : -1, message});
        if (onNotify)
            onNotify(this);
    }
};

// Raw-frame listeners of every kind.
class FakeBinaryListener : public QObject, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    QList<QPair<quint16, QByteArray>> frames;
    std::function<void()> onFrame;
    void notifyBinaryMessage(QByteArray message, quint16 messageId) override
    {
        frames.append({messageId, message});
        if (onFrame)
            onFrame();
    }
};

class FakeTextListener : public QObject,
                         public IAsciiListenerWidgetAgent,
                         public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IAsciiListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    QStringList ascii;
    QStringList abbreviated;
    void notifyAsciiMessage(QByteArray, QString messageName) override { ascii << messageName; }
    void notifyAbbreviatedAsciiMessage(QByteArray, QString messageName) override
    {
        abbreviated << messageName;
    }
};

class FakeAsciiOnlyListener : public QObject, public IAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IAsciiListenerWidgetAgent)

public:
    QStringList ascii;
    void notifyAsciiMessage(QByteArray, QString messageName) override { ascii << messageName; }
};
