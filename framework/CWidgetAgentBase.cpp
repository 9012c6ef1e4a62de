#include "CWidgetAgentBase.h"

#include <QDebug>

#include "CBrokerage.h"
#include "FrameworkLogCategory.h"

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
}

void CWidgetAgentBase::cancelLog(quint16 messageId, MessageType format, QString)
{
    if (!m_brokerage) {
        qCDebug(lcFramework) << kNoBrokerageMessage;
        return;
    }
    m_brokerage->cancelLog(this, messageId, format, connectionPort());
}

CBrokerage* CWidgetAgentBase::brokerage()
{
    return m_brokerage.data();
}

void CWidgetAgentBase::setBrokerage(CBrokerage* brokerage)
{
    m_brokerage = brokerage;
}

QString CWidgetAgentBase::connectionPort() const
{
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
