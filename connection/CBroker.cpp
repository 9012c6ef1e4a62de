#include "CBroker.h"

#include <QDebug>

#include "AgentInterfaces.h"
#include "CMessageDatabase.h"
#include "ConnectionLogCategory.h"
#include "LogFrame.h"

namespace {

constexpr int kPlaybackConnectionType = 3;
using LogFrame::kHeaderLength;
using LogFrame::kMessageTypeOffset;
using LogFrame::kPortAddressOffset;
using LogFrame::kResponseBit;
constexpr int kPortAddressMask = 0xFF;   // the header holds the low 8 bits of the port code

} // namespace

CBroker::CBroker(quint16 messageId, const QString& messageName)
    : QObject(nullptr)
    , m_messageId(messageId)
    , m_messageName(messageName)
{
}

void CBroker::addAgent(QObject* agent)
{
    if (!agent || m_agents.contains(agent))
        return;
    m_agents.append(agent);
    // The agent is the connection's context: its notifyWidgets reads this
    // broker as QObject::sender(), and the connection ends with the agent.
    if (IWidgetAgent* widgetAgent = qobject_cast<IWidgetAgent*>(agent))
        connect(this, &CBroker::notifyAgents, agent,
                [widgetAgent](const QByteArray& message) { widgetAgent->notifyWidgets(message); });
    // An agent deleted without cancelling its logs must not stay listed: a
    // new agent at the same address would otherwise never be connected.
    connect(agent, &QObject::destroyed, this, [this](QObject* gone) { m_agents.removeAll(gone); });
}

void CBroker::removeAgent(QObject* agent)
{
    if (!m_agents.removeOne(agent))
        return;
    disconnect(this, &CBroker::notifyAgents, agent, nullptr);
    disconnect(agent, &QObject::destroyed, this, nullptr);
}

void CBroker::route(const QByteArray& message, const QString& receiverPortName,
                    int connectionType, int learnedPortAddress)
{
    if (connectionType == kPlaybackConnectionType) {
        emit notifyAgents(message);
        return;
    }
    // Decoders accept only whole frames, so the header is there; a short-header
    // frame reads its week field here and is filtered like any other.
    if (message.size() < kHeaderLength)
        return;
    const quint8 messageType = quint8(message.at(kMessageTypeOffset));
    const quint8 portAddress = quint8(message.at(kPortAddressOffset));
    if (messageType & kResponseBit) {
        emit notifyAgents(message);
        return;
    }

    int expected = kPortAddressUnknown;
    if (receiverPortName.isEmpty()) {
        // No port name yet: the log cannot be attributed to a port of ours
        // unless a response has shown which port the receiver sees us on.
        // Holding it back is not a mismatch; the link is not faulty.
        if (learnedPortAddress == kPortAddressUnknown)
            return;
        expected = learnedPortAddress;
    } else {
        if (!m_filterCached || receiverPortName != m_filterPortName) {
            m_filterPortName = receiverPortName;
            m_filterPortCode =
                CMessageDatabase::portValueByName(receiverPortName + QStringLiteral("_30"));
            m_filterCached = true;
        }
        const int code = m_filterPortCode;
        if (code < 0) {
            qCDebug(lcConnection) << "\t---------reqPordADdress value not found in database or passed wrong value-------"
                     << m_messageId;
            emit portAddressMisMatch();
            return;
        }
        expected = code;
    }

    if ((expected & kPortAddressMask) == portAddress)
        emit notifyAgents(message);
}
