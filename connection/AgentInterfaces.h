#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include "MessageType.h"

class CBrokerage;

// The interfaces of the tiles' agents that the brokerage and its brokers call.
// They are declared here, beside the brokerage, so that the connection layer
// never includes the tile framework; the framework's agents implement them.
// An agent class derives from QObject first, then IWidgetAgent, then any
// listener interfaces; the brokerage asks an object for an interface by its id
// (qobject_cast). Everything here runs on the GUI thread.

#define IWidgetAgent_iid "com.Orvane.Tarvik.IWidgetAgent/1.0"
#define IBinaryListenerWidgetAgent_iid "com.Orvane.Tarvik.IBinaryListenerWidgetAgent/1.0"
#define IAsciiListenerWidgetAgent_iid "com.Orvane.Tarvik.IAsciiListenerWidgetAgent/1.0"
#define IAbbreviatedAsciiListenerWidgetAgent_iid \
    "com.Orvane.Tarvik.IAbbreviatedAsciiListenerWidgetAgent/1.0"
#define ISpecialListenerWidgetAgent_iid "com.Orvane.Tarvik.ISpecialListenerWidgetAgent/1.0"

// The object between a tile and the connection's brokerage.
class IWidgetAgent
{
public:
    virtual ~IWidgetAgent() = default;

    // Subscribes one message; implementations replace `port` by the
    // brokerage's port name followed by "_30".
    virtual void requestLog(quint16 messageId, MessageType format, int trigger, double period,
                            double offset, int hold, QString port) = 0;
    virtual void cancelLog(quint16 messageId, MessageType format, QString port) = 0;
    virtual CBrokerage* brokerage() = 0;
    virtual void setBrokerage(CBrokerage* brokerage) = 0;
    // Each broker connects its notifyAgents(QByteArray) signal to it, and the
    // agent reads the broker's message id from QObject::sender().
    virtual void notifyWidgets(QByteArray message) = 0;
    // A Qt slot: writes a receiver command through the brokerage.
    virtual void sendCommand(const QString& command) = 0;
};

// Offered every framed binary message of the connection, before decoding.
class IBinaryListenerWidgetAgent
{
public:
    virtual ~IBinaryListenerWidgetAgent() = default;
    virtual void notifyBinaryMessage(QByteArray message, quint16 messageId) = 0;
};

// Offered every framed ASCII, short ASCII and NMEA message.
class IAsciiListenerWidgetAgent
{
public:
    virtual ~IAsciiListenerWidgetAgent() = default;
    virtual void notifyAsciiMessage(QByteArray message, QString messageName) = 0;
};

// Offered every framed abbreviated ASCII message.
class IAbbreviatedAsciiListenerWidgetAgent
{
public:
    virtual ~IAbbreviatedAsciiListenerWidgetAgent() = default;
    virtual void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) = 0;
};

// Marks the console, logging-control and save-data agents; stores one integer.
class ISpecialListenerWidgetAgent
{
public:
    virtual ~ISpecialListenerWidgetAgent() = default;
    virtual void setSpecialValue(int value) = 0;
    virtual int specialValue() = 0;
};

Q_DECLARE_INTERFACE(IWidgetAgent, IWidgetAgent_iid)
Q_DECLARE_INTERFACE(IBinaryListenerWidgetAgent, IBinaryListenerWidgetAgent_iid)
Q_DECLARE_INTERFACE(IAsciiListenerWidgetAgent, IAsciiListenerWidgetAgent_iid)
Q_DECLARE_INTERFACE(IAbbreviatedAsciiListenerWidgetAgent, IAbbreviatedAsciiListenerWidgetAgent_iid)
Q_DECLARE_INTERFACE(ISpecialListenerWidgetAgent, ISpecialListenerWidgetAgent_iid)
