#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include "CVersion.h"
#include "CWidgetAgentBase.h"

// The agent of the hidden receiver-information collector. Fed by the brokers
// of VERSION (37), the hardware configuration table (1046), LOGLIST (5) and
// LOG (1): it keeps what they report and says so by signal. Requests and
// releases go to the connection's own port ("<port>_30"). GUI thread only.
class CConnectedReceiverInfoViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kLogMessageId = 1;
    static constexpr quint16 kLogListMessageId = 5;
    static constexpr quint16 kVersionMessageId = 37;
    static constexpr quint16 kHwConfigTableMessageId = 1046;

    explicit CConnectedReceiverInfoViewAgent(QObject* parent = nullptr);

    QMap<int, CVersionComponent> versionComponents() const { return m_versionComponents; }
    int fusorConfigurationType() const { return m_fusorConfigurationType; }
    // The response code of the last LOG command response; -1 before any.
    int logResponse() const { return m_lastLogResponse; }
    // "<port>(<n> Log(s) )" per port with logs, from the last LOGLIST.
    QStringList portLogCounts() const { return m_portLogCounts; }
    bool hasVersion() const { return m_versionTaken; }
    bool hasHwConfigTable() const { return m_tableTaken; }

public slots:
    // Holds the agent's mutex for the whole dispatch; the widget's slots run
    // inside the signals emitted here.
    void notifyWidgets(QByteArray message) override;
    // The collector sends no commands.
    void sendCommand(const QString& command) override;

signals:
    void notifyData();
    void notifyLogCount();
    void notifyLogResponse();

private:
    void takeVersion();
    void takeHwConfigTable();
    void takeLogList();
    void takeLogResponse();

    bool m_versionTaken = false;
    bool m_tableTaken = false;
    QMap<int, CVersionComponent> m_versionComponents;
    int m_fusorConfigurationType = 0;
    int m_logCount = 0;
    int m_previousLogCount = 0;
    int m_lastLogResponse = -1;
    QStringList m_portLogCounts;
};
