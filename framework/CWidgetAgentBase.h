#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AgentInterfaces.h"

class CBrokerage;

// The part every tile agent shares: log requests and releases go to the
// connection's brokerage on the connection's own port ("<port>_30", whatever
// port the tile named), and commands are written through it. Agents derive
// from this class, add their listener interfaces and implement notifyWidgets,
// taking messageMutex() while they read a decoder. GUI thread only.
class CWidgetAgentBase : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    explicit CWidgetAgentBase(QObject* parent = nullptr);

    void requestLog(quint16 messageId, MessageType format, int trigger, double period,
                    double offset, int hold, QString port) override;
    void cancelLog(quint16 messageId, MessageType format, QString port) override;
    CBrokerage* brokerage() override;
    // Agents that set themselves up once attached override this and call it first.
    void setBrokerage(CBrokerage* brokerage) override;

    // The port argument handed to the brokerage: its receiver port name and "_30".
    QString connectionPort() const;

public slots:
    void notifyWidgets(QByteArray message) override;
    // Writes the command through the brokerage (nothing without one).
    void sendCommand(const QString& command) override;

protected:
    QMutex& messageMutex() { return m_messageMutex; }

private:
    QPointer<CBrokerage> m_brokerage;
    // Guards the agent's message handling.
    QMutex m_messageMutex;
};
