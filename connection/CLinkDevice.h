#pragma once

#include <QMutex>
#include <QString>

#include <atomic>

#include "IAbstractDevice.h"
#include "PortConnectionStatus.h"

// What the serial and the network device share: a link whose handshake
// another thread may ask to give up, whose connected state the keep-alive
// reads and clears from the GUI thread, and whose status goes out only when
// it changes.
class CLinkDevice : public IAbstractDevice
{
    Q_OBJECT

public:
    explicit CLinkDevice(QObject* parent = nullptr) : IAbstractDevice(parent) {}

    bool isConnected() const override;
    // From any thread; runs in the device's own thread. A link marked
    // disconnected is reported lost.
    void setConnected(bool connected) override;
    void resetConnectionStatus() override;
    void setHandshakeAborted(bool aborted) override;
    // A command line of the handshake that the receiver refused, as sent
    // (without its line ends), and the receiver's answer ("<ERROR:...").
    struct Refusal
    {
        QString command;
        QString answer;
        bool isEmpty() const { return answer.isEmpty(); }
    };
    // The last refusal of the last handshake; empty once a handshake starts
    // again and once one connects. Any thread.
    Refusal handshakeRefusal() const;

protected:
    void setHandshakeRefusal(const Refusal& refusal);
    // Emits connectionStatus when `status` differs from the kept one.
    void reportStatus(PortConnectionStatus status);
    // Runs just before a changed status goes out.
    virtual void statusChanging() {}

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_handshakeAborted{false};

private:
    int m_status = eNotConnected;
    mutable QMutex m_refusalMutex;
    Refusal m_handshakeRefusal;
};
