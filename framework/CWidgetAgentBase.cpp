/*
 * Sends a tile agent's log requests, cancellations and commands to its brokerage and keeps a list
 * of the logs held, so that settings can be asked for again. Requests need setBrokerage first;
 * without one they are neither sent nor remembered.
 */
#include "CWidgetAgentBase.h"

#include <QDebug>

#include "CBrokerage.h"
#include "CSaveConfigSequence.h"
#include "FrameworkLogCategory.h"
#include "LogRequests.h"

namespace {
const char kNoBrokerageMessage[] = "Brokerage service doesn't exists for the configuration";
const QString kOwnVirtualPortSuffix = QStringLiteral("_30");
} // namespace

CWidgetAgentBase::CWidgetAgentBase(QObject* parent)
    : QObject(parent)
{
}

void CWidgetAgentBase::requestLog(quint16 messageId, MessageType format, int trigger,
                                  double period, double offset, int hold, QString)
{
    if (!m_brokerage) {
        qCDebug(lcFramework) << kNoBrokerageMessage;
        return;
    }
    m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold,
                            connectionPort());
    const HeldLog held{messageId, format, trigger, period, offset, hold};
    // One entry is kept per message id and format: asking for the same pair with a new period
    // replaces the entry.
    for (HeldLog& log : m_heldLogs) {
        if (log.messageId == messageId && log.format == format) {
            log = held;
            return;
        }
    }
    m_heldLogs.append(held);
}

void CWidgetAgentBase::askForSettingsAgain(const QList<quint16>& except)
{
    if (!m_brokerage)
        return;
    // Iterates over a copy, so a change to m_heldLogs during the requests cannot upset the loop.
    const QList<HeldLog> held = m_heldLogs;
    for (const HeldLog& log : held) {
        if ((log.trigger != eOnce && log.trigger != eOnChanged) || except.contains(log.messageId)
            || log.messageId == CSaveConfigSequence::kSaveConfigMessageId)
            continue;
        m_brokerage->requestLog(this, log.messageId, log.format, log.trigger, log.period, log.offset, log.hold,
                                connectionPort());
    }
}

void CWidgetAgentBase::cancelLog(quint16 messageId, MessageType format, QString)
{
    if (!m_brokerage) {
        qCDebug(lcFramework) << kNoBrokerageMessage;
        return;
    }
    m_brokerage->cancelLog(this, messageId, format, connectionPort());
    // Runs backwards so that a removal does not shift the entries still to be checked.
    for (int i = m_heldLogs.size() - 1; i >= 0; --i) {
        if (m_heldLogs.at(i).messageId == messageId && m_heldLogs.at(i).format == format)
            m_heldLogs.removeAt(i);
    }
}

CBrokerage* CWidgetAgentBase::brokerage()
{
    return m_brokerage.data();
}

void CWidgetAgentBase::setBrokerage(CBrokerage* brokerage)
{
    // Held logs are kept when the brokerage changes.
    m_brokerage = brokerage;
}

QString CWidgetAgentBase::connectionPort() const
{
    // A port named COM3 gives COM3_30; without a brokerage just the suffix remains.
    return (m_brokerage ? m_brokerage->portName() : QString()) + kOwnVirtualPortSuffix;
}

void CWidgetAgentBase::notifyWidgets(QByteArray)
{
}

void CWidgetAgentBase::sendCommand(const QString& command)
{
    if (m_brokerage)
        m_brokerage->sendCommand(command);
}
