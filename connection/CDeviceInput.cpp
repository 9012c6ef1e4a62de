#include "CDeviceInput.h"

#include <QObject>

#include <utility>

#include "CTimeScale.h"
#include "DeviceHandshake.h"

using namespace DeviceHandshake;

CDeviceInput::CDeviceInput(QObject* device, DataOut dataOut, PortOut portOut, ReadOn readOn)
    : m_device(device)
    , m_dataOut(std::move(dataOut))
    , m_portOut(std::move(portOut))
    , m_readOn(std::move(readOn))
{
}

void CDeviceInput::startIdentifierExchange()
{
    m_collected.clear();
    m_refusal.clear();
    m_replyBegun = false;
}

bool CDeviceInput::isRefused() const
{
    return !m_refusal.isEmpty() && !m_replyBegun
        && m_sinceRefusal.elapsed() >= CTimeScale::scaled(kRefusalSettleMs);
}

bool CDeviceInput::takeIdentifierReply(const QByteArray& bytes)
{
    m_collected.append(bytes);
    const IdentifierReply reply = findIdentifierReply(m_collected);
    if (!reply.isComplete()) {
        m_replyBegun = reply.identifierAt >= 0;
        if (!m_replyBegun) {
            // The last answer tells whether the receiver refused; an OK behind
            // a refusal answers a later line. Its bytes go: they are not
            // looked at again.
            const CommandAnswer answer = findLastAnswer(m_collected);
            if (answer.isFound()) {
                m_refusal = answer.refused ? answer.text : QString();
                m_sinceRefusal.start();
                m_collected.remove(0, answer.endAt);
            }
        }
        // What came before the identifier is the receiver's earlier output,
        // never part of the reply. The new bytes were looked at whole; only
        // their tail can still become part of a reply with bytes yet to come.
        if (reply.identifierAt > 0)
            m_collected.remove(0, reply.identifierAt);
        if (reply.identifierAt >= 0) {
            // Whole logs inside the reply are passed over once: the
            // identifier and what follows the last of them are kept.
            const int identifierBytes = int(qstrlen(kConnectionIdentifier));
            if (reply.logsEndAt > 0)
                m_collected.remove(identifierBytes, reply.logsEndAt - reply.identifierAt - identifierBytes);
            // Room for one log still coming in behind the identifier.
            if (m_collected.size() <= kReplyTailBytes + IdentifierReply::kLongestLogBytes)
                return false;
        }
        if (m_collected.size() > kReplyTailBytes)
            m_collected = m_collected.right(kReplyTailBytes);
        return false;
    }
    if (!reply.portName.isEmpty())
        m_portOut(reply.portName);
    // A receiver may stream right behind its reply, in the same chunk.
    const QByteArray following = m_collected.mid(reply.endAt);
    m_collected.clear();
    if (!following.isEmpty())
        handOn(following);
    return true;
}

void CDeviceInput::handOn(const QByteArray& bytes)
{
    m_budget.handedOn(bytes.size());
    m_dataOut(bytes);
}

void CDeviceInput::acknowledge(qint64 bytes)
{
    QMetaObject::invokeMethod(
        m_device,
        [this, bytes] {
            if (m_budget.taken(bytes))
                m_readOn();
        },
        Qt::QueuedConnection);
}
