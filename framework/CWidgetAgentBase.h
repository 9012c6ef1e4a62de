#pragma once

#include <QList>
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

    // Requests again every log this agent holds that the receiver reports
    // only once or on a change (what it has set), but those of `except` and
    // SAVECONFIG; the periodic ones come again by themselves. After a
    // submission's verdict the receiver so reports what it now has.
    void askForSettingsAgain(const QList<quint16>& except = {});

public slots:
    void notifyWidgets(QByteArray message) override;
    // Writes the command through the brokerage (nothing without one).
    void sendCommand(const QString& command) override;

protected:
    QMutex& messageMutex() { return m_messageMutex; }

private:
    struct HeldLog
    {
        quint16 messageId = 0;
        MessageType format = eBinaryMessage;
        int trigger = 0;
        double period = 0.0;
        double offset = 0.0;
        int hold = 0;
    };

    QPointer<CBrokerage> m_brokerage;
    // The logs requested and not cancelled, as last requested.
    QList<HeldLog> m_heldLogs;
    // Guards the agent's message handling.
    QMutex m_messageMutex;
};
