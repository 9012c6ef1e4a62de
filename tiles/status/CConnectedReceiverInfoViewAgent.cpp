/*
 * Turns broker messages into stored values and signals. notifyWidgets() picks a handler by message
 * id; the handler fetches the parser for that id from the brokerage, copies what it needs into
 * members and then emits, so a slot can read the new values through the getters.
 */
#include "CConnectedReceiverInfoViewAgent.h"

#include <QMutexLocker>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CInsLogs.h"
#include "CLogList.h"
#include "CReceiverControl.h"

CConnectedReceiverInfoViewAgent::CConnectedReceiverInfoViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
}

void CConnectedReceiverInfoViewAgent::sendCommand(const QString&)
{
}

void CConnectedReceiverInfoViewAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    // sender() is null unless a signal made the call, so calling this slot directly has no effect.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    switch (broker->getMessageId()) {
    case kVersionMessageId:
        takeVersion();
        break;
    case kHwConfigTableMessageId:
        takeHwConfigTable();
        break;
    case kLogListMessageId:
        takeLogList();
        break;
    case kLogMessageId:
        takeLogResponse();
        break;
    default:
        break;
    }
}

void CConnectedReceiverInfoViewAgent::takeVersion()
{
    auto* version = qobject_cast<CVersion*>(brokerage()->parserFor(kVersionMessageId));
    // Only the first VERSION counts: the connection builds its model from it.
    if (!version || m_versionTaken)
        return;
    m_versionComponents = version->getComponents();
    m_versionTaken = true;
    emit notifyData();
}

void CConnectedReceiverInfoViewAgent::takeHwConfigTable()
{
    auto* table = qobject_cast<CHwConfigTable*>(brokerage()->parserFor(kHwConfigTableMessageId));
    if (!table)
        return;
    // Without a fusor configuration the code keeps its earlier value, initially 0, but the table
    // still counts as taken, which ends the collector's wait.
    if (table->hasFusorConfiguration())
        m_fusorConfigurationType = table->getFusorConfigurationType();
    m_tableTaken = true;
    emit notifyData();
}

void CConnectedReceiverInfoViewAgent::takeLogList()
{
    auto* logList = qobject_cast<CLogList*>(brokerage()->parserFor(kLogListMessageId));
    if (!logList)
        return;
    m_logCount = logList->getLogCount();
    m_portLogCounts = logList->getLogSummary();
    // The summary above is refreshed even when no signal follows. Counts of 12, 12 and 13 signal
    // twice; a first list with 0 logs signals nothing.
    if (m_logCount != m_previousLogCount) {
        m_previousLogCount = m_logCount;
        emit notifyLogCount();
    }
}

void CConnectedReceiverInfoViewAgent::takeLogResponse()
{
    auto* log = qobject_cast<CLog*>(brokerage()->parserFor(kLogMessageId));
    if (!log)
        return;
    m_lastLogResponse = log->getResponseId();
    // Emitted even for a repeated code, because the collector's limit rule depends on every
    // response.
    emit notifyLogResponse();
}
