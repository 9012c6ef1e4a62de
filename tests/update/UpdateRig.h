#pragma once

#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSParser.h"
#include "CNetworkDevice.h"
#include "CSoftloadResponder.h"
#include "CSoftwareUpdate.h"
#include "CSoftwareUpdateInfo.h"
#include "CSoftwareUpdateWidgetAgent.h"
#include "CTestReceiver.h"
#include "ConnectionWidgetRegistry.h"
#include "CMessageDatabase.h"
#include "IAbstractDevice.h"
#include "ImmediateReceiverInfo.h"

// Stands in for the hidden receiver-information widget: announces the
// components it is given when the test says, so a connection gets its
// receiver model without a handshake.
class FakeReceiverInfo : public ImmediateReceiverInfo
{
    Q_OBJECT

public:
    static FakeReceiverInfo*& last()
    {
        static FakeReceiverInfo* instance = nullptr;
        return instance;
    }
    static QObject* make() { return new FakeReceiverInfo(); }
    static void install() { ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &make); }

    FakeReceiverInfo() { last() = this; }
    ~FakeReceiverInfo() override
    {
        if (last() == this)
            last() = nullptr;
    }
    void requestLogs() override {}

    void announce(const QMap<int, CVersionComponent>& components)
    {
        setComponents(components);
        emit ReceiverInfoReceived();
    }
};

// A connection to the scripted receiver over TCP, as the connection wires it,
// with its soft-load side.
struct ReceiverLink
{
    CTestReceiver receiver;
    CSoftloadResponder responder{&receiver};
    CConfig config{QStringLiteral("update"), 99};
    CNetworkDevice* device = nullptr;
    CGPSParser parser;

    bool open()
    {
        if (!receiver.listenTcp())
            return false;
        responder.setPortAddress(portAddress());
        device = new CNetworkDevice(receiver.networkName(), &config);
        device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, QStringLiteral("TCP")}, {eNetworkAddress, QStringLiteral("127.0.0.1")},
             {eNetworkPort, receiver.networkPort()}});
        QObject::connect(device, SIGNAL(sendDataToMainThread(QByteArray)), &parser, SLOT(receivePacket(QByteArray)));
        QObject::connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                         config.brokerage(), &CBrokerage::routeToBroker);
        // Text frames too (the answers to a reconnect's text commands).
        QObject::connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                         config.brokerage(), &CBrokerage::routeTobroker);
        QObject::connect(device, &CNetworkDevice::connectionStatus, &config, &CConfig::onConnectionStatusChange);
        config.brokerage()->setDevice(device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        return device->connectToReceiver();
    }

    // The address of the connection's own port, which the receiver's answers carry.
    static quint8 portAddress()
    {
        return quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    }
    QByteArray statusLog(qint32 status) const { return CSoftloadResponder::statusLog(status, portAddress()); }

    // Gives the connection a receiver model, as the handshake would.
    void identify(const QMap<int, CVersionComponent>& components)
    {
        FakeReceiverInfo::install();
        config.requestReceiverInfo();
        if (FakeReceiverInfo::last())
            FakeReceiverInfo::last()->announce(components);
    }
};
