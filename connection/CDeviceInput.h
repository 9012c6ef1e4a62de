#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

#include "CReadBudget.h"

class QObject;

// What a serial or network device receives, in the device's own thread: the
// identifier reply while a handshake waits for it, then the receiver's data,
// handed on to the connection under the read budget. The device supplies how
// its data and the learned port name leave it (its signals) and how it reads
// on once the connection has taken enough.
class CDeviceInput
{
public:
    // What is kept of the bytes before a reply is complete: the identifier
    // reply and the prompt around it are a few dozen bytes, so a peer that
    // floods the exchange with other bytes costs no more than this. Once the
    // identifier is in, room for one binary log inside the reply is kept
    // besides (IdentifierReply::kLongestLogBytes).
    static constexpr int kReplyTailBytes = 1024;

    using DataOut = std::function<void(const QByteArray&)>;
    using PortOut = std::function<void(const QString&)>;
    using ReadOn = std::function<void()>;

    // `device` is the device object: acknowledgements reach its thread queued.
    CDeviceInput(QObject* device, DataOut dataOut, PortOut portOut, ReadOn readOn);

    // A new identifier exchange: nothing collected yet.
    void startIdentifierExchange();
    // Bytes received while an identifier exchange waits. True once they
    // complete the reply: the receiver's port name (when it has a known one)
    // has then been passed on, and the bytes behind the prompt handed on as
    // the receiver's first data.
    // Each call looks at no more than the tail kept from before and the new
    // bytes.
    bool takeIdentifierReply(const QByteArray& bytes);
    // Bytes kept of the running exchange.
    int collectedSize() const { return m_collected.size(); }
    // The receiver's refusal in the running exchange ("<ERROR:..."): its
    // last answer, when that is one; empty when none came.
    QString refusal() const { return m_refusal; }
    // The exchange is refused: a refusal came, no identifier reply has begun
    // and none began for the settle time (DeviceHandshake::kRefusalSettleMs)
    // after it.
    bool isRefused() const;
    // Received data on its way to the connection, counted against the budget.
    void handOn(const QByteArray& bytes);
    // The connection took `bytes` (any thread): a device paused by the budget
    // reads on in its own thread.
    void acknowledge(qint64 bytes);

    CReadBudget& budget() { return m_budget; }
    const CReadBudget& budget() const { return m_budget; }

private:
    QObject* m_device = nullptr;
    DataOut m_dataOut;
    PortOut m_portOut;
    ReadOn m_readOn;
    CReadBudget m_budget;
    QByteArray m_collected;   // bytes of the running identifier exchange
    QString m_refusal;
    QElapsedTimer m_sinceRefusal;
    bool m_replyBegun = false;   // the identifier is in, the prompt not yet
};
