#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class IAbstractDevice;
class QTimer;

// The keep-alive of one connection: pings the receiver every second and counts
// the pings that go by without any frame coming back; after 11 it tells the
// device that the link is lost. Created by the connection without a parent;
// GUI thread only. Starts at construction, first ping included.
class CPingPong : public QObject
{
    Q_OBJECT

public:
    static constexpr int kKeepAliveIntervalMs = 1000;   // product time, scaled by CTimeScale
    static constexpr int kMaxMissedPings = 11;
    static constexpr quint16 kPingMessageId = 178;

    // `device` is not owned; when it is a QObject the keep-alive notices its destruction.
    explicit CPingPong(IAbstractDevice* device, QObject* parent = nullptr);
    ~CPingPong() override;

    // (Re)starts: counter to 0, one ping now, then one per tick.
    void start();
    void setInert(bool inert);
    bool isInert() const { return m_inert; }
    int missedPings() const { return m_missedPings; }
    bool isRunning() const;

    // The 44-byte ping command.
    static QByteArray pingMessage();

public slots:
    // Any received frame: the receiver is there.
    void onPong();
    void monitorPingPong();

private:
    void sendPing();
    IAbstractDevice* device() const;

    QTimer* m_timer = nullptr;
    quint8 m_missedPings = 0;
    IAbstractDevice* m_device = nullptr;
    QPointer<QObject> m_deviceObject;   // null for a device that is not a QObject
    bool m_deviceIsObject = false;
    bool m_inert = false;
};
