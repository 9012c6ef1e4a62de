/*
 * Watches a link by counting pings sent since the last sign of life. The timer drives
 * monitorPingPong, which either sends another ping, raising the count, or at the limit asks the
 * device to mark itself disconnected and stops the timer. onPong clears the count in between, so a
 * link that keeps answering stays below the limit.
 */
#include "CPingPong.h"

#include <QTimer>

#include "COrvaneMessage.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"

namespace {

constexpr int kPingPortField = 222;   // THISPORT_30
constexpr int kPingValueField = 4;
const char kPingText[] = "ABC";

} // namespace

CPingPong::CPingPong(IAbstractDevice* device, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_device(device)
    , m_deviceObject(dynamic_cast<QObject*>(device))
    , m_deviceIsObject(m_deviceObject != nullptr)
{
    start();
}

CPingPong::~CPingPong()
{
    m_timer->stop();
}

QByteArray CPingPong::pingMessage()
{
    CBinaryMessage message;
    return message.build(kPingMessageId, COrvaneMessage::kCommandKind,
                         {{kPingPortField, eFieldEnum},
                          {kPingValueField, eFieldULong},
                          {QString::fromLatin1(kPingText), eFieldString}});
}

bool CPingPong::isRunning() const
{
    return m_timer->isActive();
}

IAbstractDevice* CPingPong::device() const
{
    // A null m_deviceObject has two meanings: the device never was a QObject, or it was one and is
    // gone. The flag set at construction tells them apart.
    if (m_deviceIsObject && !m_deviceObject)
        return nullptr;   // the device has been destroyed
    return m_device;
}

void CPingPong::start()
{
    if (m_timer->isActive()) {
        m_missedPings = 0;
        m_timer->stop();
    }
    // start() may run again on the same timer; without the unique connection each restart would
    // add a further call per tick.
    connect(m_timer, &QTimer::timeout, this, &CPingPong::monitorPingPong, Qt::UniqueConnection);
    sendPing();
    m_timer->start(CTimeScale::scaled(kKeepAliveIntervalMs));
}

void CPingPong::setInert(bool inert)
{
    m_inert = inert;
}

void CPingPong::onPong()
{
    m_missedPings = 0;
}

void CPingPong::sendPing()
{
    IAbstractDevice* d = device();
    if (!d)
        return;
    // writeData only queues the bytes; the device's own thread writes them.
    d->writeData(pingMessage());
    ++m_missedPings;
}

void CPingPong::monitorPingPong()
{
    // With no answer at all, the ping from start() makes the count 1 and ten ticks bring it to 11;
    // the eleventh tick reports the loss, about 11 seconds in before time scaling.
    if (m_missedPings < kMaxMissedPings) {
        sendPing();
        return;
    }
    IAbstractDevice* d = device();
    // The timer keeps running here and the count stays at the limit, so ticks send nothing until
    // onPong or start() clears it.
    if (!d || m_inert)
        return;

    if (m_deviceObject) {
        // The device lives in its connection's worker thread: its state is
        // changed there, by a queued call, never from this thread.
        QPointer<QObject> target = m_deviceObject;
        QMetaObject::invokeMethod(
            m_deviceObject.data(),
            [target, d] {
                if (target)
                    d->setConnected(false);
            },
            Qt::QueuedConnection);
    } else {
        d->setConnected(false);
    }
    m_timer->stop();
    // start() clears the count only for a running timer, so a stopped one must be left at zero.
    m_missedPings = 0;
}
