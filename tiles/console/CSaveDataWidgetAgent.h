#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "AgentInterfaces.h"
#include "CBrokerage.h"

// Listens to every raw message of the connection and passes on those to be
// captured: all but the program's own traffic (its log requests on the
// connection's port with "_30" and "_1", the SPECIAL ports and the keep-alive
// message). GUI thread only.
class CSaveDataWidgetAgent : public QObject,
                             public IWidgetAgent,
                             public IBinaryListenerWidgetAgent,
                             public IAsciiListenerWidgetAgent,
                             public IAbbreviatedAsciiListenerWidgetAgent,
                             public ISpecialListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IBinaryListenerWidgetAgent IAsciiListenerWidgetAgent
                     IAbbreviatedAsciiListenerWidgetAgent ISpecialListenerWidgetAgent)

public:
    static constexpr quint16 kKeepAliveMessageId = 178;

    explicit CSaveDataWidgetAgent(QObject* parent = nullptr) : QObject(parent) {}

    void requestLog(quint16, MessageType, int, double, double, int, QString) override {}
    void cancelLog(quint16, MessageType, QString) override {}
    CBrokerage* brokerage() override { return m_brokerage; }
    void setBrokerage(CBrokerage* brokerage) override { m_brokerage = brokerage; }

    // Replaces the excluded ports with the connection port's "_30" and "_1"
    // names and the SPECIAL ports.
    void updateExcludedPorts();
    QStringList excludedPorts() const { return m_excludedPorts; }

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    void notifyAsciiMessage(QByteArray message, QString messageName) override;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

    void setSpecialValue(int value) override { m_specialValue = value; }
    int specialValue() override { return m_specialValue; }

public slots:
    void notifyWidgets(QByteArray) override {}
    void sendCommand(const QString&) override {}

signals:
    void dataReceived(const QByteArray& message);

private:
    void passUnlessExcluded(const QByteArray& message, const QString& portName);

    QPointer<CBrokerage> m_brokerage;
    int m_specialValue = 2;
    QStringList m_excludedPorts{QStringLiteral("SPECIAL_30")};
};
