#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The fan-out of one receiver message id: the agents that asked for the id, and
// the test that a decoded message was meant for this connection. Created and
// owned by the brokerage, without a parent; GUI thread only.
class CBroker : public QObject
{
    Q_OBJECT

public:
    // Port address filter value while the connection's port is not known.
    static constexpr int kPortAddressUnknown = -1;

    CBroker(quint16 messageId, const QString& messageName);

    // Appends the agent and connects notifyAgents to its notifyWidgets(QByteArray)
    // slot; an agent already present is left alone. The broker does not own it.
    void addAgent(QObject* agent);
    void removeAgent(QObject* agent);
    int agentCount() const { return m_agents.count(); }
    QList<QObject*> agents() const { return m_agents; }

    quint16 messageId() const { return m_messageId; }
    // The same, under the name the agents read on QObject::sender().
    quint16 getMessageId() const { return m_messageId; }
    QString messageName() const { return m_messageName; }

    // Passes `message` (a whole long-header binary frame its decoder accepted)
    // to the agents when it was meant for this connection: always on a playback
    // connection (type 3) and for command responses; otherwise when its port
    // address is that of `receiverPortName` followed by "_30". While the
    // receiver's port name is not known yet, `learnedPortAddress` (the port
    // address of "<port>_30" learnt from a command response, or
    // kPortAddressUnknown) stands in for it. The agents are called directly, in
    // subscription order, before this returns.
    void route(const QByteArray& message, const QString& receiverPortName, int connectionType,
               int learnedPortAddress = kPortAddressUnknown);

signals:
    void notifyAgents(QByteArray message);
    void portAddressMisMatch();

private:
    quint16 m_messageId = 0;
    QString m_messageName;
    QList<QObject*> m_agents;
    // The code of the last receiver port name seen by route(), so that the
    // per-message path builds and looks up the "_30" name only when it changes.
    QString m_filterPortName;
    int m_filterPortCode = kPortAddressUnknown;
    bool m_filterCached = false;
};
