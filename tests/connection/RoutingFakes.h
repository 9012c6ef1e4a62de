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
#include "CRecordingDevice.h"

// Shared by the routing tests; each test source includes "moc_RoutingFakes.cpp".

// The routing tests drive their brokerage through the shared recording device.
using FakeDevice = CRecordingDevice;

// An agent that records every notification, with the id of the sending broker.
class FakeAgent : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    // The first value is -1 when the slot was not invoked by a signal of a CBroker.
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
        // sender() is set only while a slot runs through a direct signal connection, so calling
        // notifyWidgets as a plain function records -1.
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
    // The frame's bytes are dropped, since these listeners only show which message names arrived.
    void notifyAsciiMessage(QByteArray, QString messageName) override { ascii << messageName; }
    void notifyAbbreviatedAsciiMessage(QByteArray, QString messageName) override
    {
        abbreviated << messageName;
    }
};

// Lacks the abbreviated interface on purpose, so that a test can show a listener gets no kind it
// did not declare.
class FakeAsciiOnlyListener : public QObject, public IAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IAsciiListenerWidgetAgent)

public:
    QStringList ascii;
    void notifyAsciiMessage(QByteArray, QString messageName) override { ascii << messageName; }
};
