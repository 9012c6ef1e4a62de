#pragma once

#include <QtTest>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"

// A network connection to the scripted receiver on 127.0.0.1 with the tiles
// and panels of the linked libraries, and the reconnect that Retry on
// "Connection Lost" makes. Tests call reconnect() from inside a question box
// or chooser of a panel to see what becomes of the panel.
struct ReconnectingLink
{
    // Generous: a sanitized run on a loaded machine takes its time to reconnect.
    static constexpr int kTimeoutMs = 30000;

    CTestReceiver receiver;
    std::unique_ptr<CConfig> connection;

    bool open()
    {
        if (!receiver.listenTcp())
            return false;
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerBinary(LogRequest::kLogMessageId, FrameBuilder::response(LogRequest::kLogMessageId, 1));
        receiver.answerBinary(LogRequest::kUnlogMessageId, FrameBuilder::response(LogRequest::kUnlogMessageId, 1));
        connection = std::make_unique<CConfig>(receiver.networkName(), 2);
        qobject_cast<IAbstractDevice*>(connection->device())
            ->deviceSettings()
            ->onDeviceSettingsChanged({{eProtocol, "TCP"},
                                       {eNetworkAddress, "127.0.0.1"},
                                       {eNetworkPort, receiver.networkPort()}});
        if (!connection->open() || !connected())
            return false;
        connection->createWidgets();
        return true;
    }
    bool connected()
    {
        return QTest::qWaitFor(
            [this] {
                return connection->lastStatus() == eConnected
                       && connection->brokerage()->portName() == QLatin1String("COM1");
            },
            kTimeoutMs);
    }
    // What Retry on "Connection Lost" does, while a box is up: the box's own
    // event loop runs meanwhile (deferred deletions included), and the new
    // tiles are made once the link is back.
    void reconnect()
    {
        connection->doReconnect({});
        QTest::qWait(20);
        if (connected())
            connection->createWidgets();
    }
    template <typename Widget>
    Widget* widget(const char* className) const
    {
        return qobject_cast<Widget*>(connection->findWidget(QLatin1String(className)));
    }
    ~ReconnectingLink()
    {
        if (!connection)
            return;
        connection->deleteWidgets();
        connection->close();
    }
};
