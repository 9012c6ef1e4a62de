#include "CDeviceInput.h"

#include <QObject>

#include <utility>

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
}

bool CDeviceInput::takeIdentifierReply(const QByteArray& bytes)
{
    m_collected.append(bytes);
    if (!isIdentifierReply(m_collected)) {
        // The new bytes were looked at whole; only their tail can still
        // become part of a reply with bytes yet to come.
        if (m_collected.size() > kReplyTailBytes)
            m_collected = m_collected.right(kReplyTailBytes);
        return false;
    }
    const QString port = receiverPortName(m_collected);
    if (!port.isEmpty())
        m_portOut(port);
    // A receiver may stream right behind its reply, in the same chunk.
    const QByteArray following = bytesAfterIdentifierReply(m_collected);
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
