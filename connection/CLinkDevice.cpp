#include "CLinkDevice.h"

#include <QThread>

bool CLinkDevice::isConnected() const
{
    return m_connected;
}

void CLinkDevice::setConnected(bool connected)
{
    // The keep-alive calls from the GUI thread; the status belongs to the
    // device's own thread.
    if (thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(this, [this, connected] { setConnected(connected); }, Qt::QueuedConnection);
        return;
    }
    m_connected = connected;
    if (!connected)
        reportStatus(eConnectionLost);
}

void CLinkDevice::resetConnectionStatus()
{
    m_status = kStatusNotReported;
}

void CLinkDevice::setHandshakeAborted(bool aborted)
{
    m_handshakeAborted = aborted;
}

CLinkDevice::Refusal CLinkDevice::handshakeRefusal() const
{
    QMutexLocker lock(&m_refusalMutex);
    return m_handshakeRefusal;
}

void CLinkDevice::setHandshakeRefusal(const Refusal& refusal)
{
    QMutexLocker lock(&m_refusalMutex);
    m_handshakeRefusal = refusal;
}

void CLinkDevice::reportStatus(PortConnectionStatus status)
{
    if (m_status == status)
        return;
    // A refusal met on the way to a link that then connected is no reason
    // for a later failure.
    if (status == eConnected)
        setHandshakeRefusal({});
    statusChanging();
    m_status = status;
    emit connectionStatus(status);
}
