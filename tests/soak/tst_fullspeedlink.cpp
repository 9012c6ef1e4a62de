#include <QtTest>

#include <QThread>
#include <QTimer>

#include <atomic>

#include "AgentInterfaces.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReadBudget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "PrivateHome.h"
#include "ShippedCatalogue.h"

namespace {

constexpr quint16 kStreamId = 4242;   // no decoder: only the listener sees it
constexpr int kFloodMs = 20000;
constexpr int kUdpFloodMs = 10000;

// Every frame of the stream carries its number as the first word of its body;
// one in four is a large observation-sized log, the others are small.
QByteArray streamFrame(quint32 number)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kStreamId;
    header.sequence = quint16(number);
    QByteArray body(number % 4 == 0 ? 2000 : 72, char(number));
    qToLittleEndian(number, body.data());
    return FrameBuilder::binary(header, body);
}

// Counts the stream's frames as the brokerage offers them and notes the first
// one out of order.
class StreamListener : public QObject, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    void notifyBinaryMessage(QByteArray message, quint16 messageId) override
    {
        if (messageId != kStreamId)
            return;
        const quint32 number = qFromLittleEndian<quint32>(message.constData() + 28);
        if (number != received && firstGap.isEmpty())
            firstGap = QString("frame %1 arrived where %2 was due").arg(number).arg(received);
        if (number < received && firstBackward.isEmpty())
            firstBackward = QString("frame %1 arrived after frame %2").arg(number).arg(received - 1);
        received = number + 1;
        ++count;
    }

    quint32 received = 0;
    qint64 count = 0;
    QString firstGap;
    QString firstBackward;
};

qint64 statusKb(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A scripted receiver that answers pings, in a thread of its own; the
// thread, and the receiver in it, end however the test ends.
struct PeerThread
{
    enum Link { kTcp, kUdp };

    QThread thread;
    QObject anchor;
    CTestReceiver* peer = nullptr;
    quint16 port = 0;

    explicit PeerThread(Link link)
    {
        anchor.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &anchor,
            [this, link] {
                peer = new CTestReceiver;
                if (link == kTcp)
                    peer->listenTcp();
                else
                    peer->listenUdp();
                peer->answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
                port = peer->networkPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~PeerThread()
    {
        QMetaObject::invokeMethod(&anchor, [this] { delete peer; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
};

} // namespace

class TestFullSpeedLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        CTimeScale::setFactor(1.0);
    }

    // A receiver on 127.0.0.1 sends valid frames as fast as loopback takes
    // them, from a thread of its own, for 20 s over TCP and 10 s over UDP.
    // TCP: the link is read no faster than the GUI thread frames it: every
    // frame arrives, in order, nothing is dropped. UDP: datagrams cannot wait
    // in the kernel for the GUI thread, so what the device does not read in
    // time the kernel drops, and past the read budget's limit the device
    // drops (and counts); the frames that arrive arrive whole and in order.
    // Both: little waits in memory, a 10 ms timer on the GUI thread keeps
    // ticking, and the link stays up.
    void floodAtLoopbackSpeed_data()
    {
        QTest::addColumn<bool>("udp");
        QTest::addColumn<int>("floodMs");
        QTest::newRow("TCP: every frame arrives") << false << kFloodMs;
        QTest::newRow("UDP: memory stays bounded") << true << kUdpFloodMs;
    }
    void floodAtLoopbackSpeed()
    {
        QFETCH(bool, udp);
        QFETCH(int, floodMs);
        // Written by the peer's thread; they outlive it.
        std::atomic<quint32> sent{0};
        std::atomic<qint64> sentBytes{-1};
        PeerThread peerThread(udp ? PeerThread::kUdp : PeerThread::kTcp);
        QObject& anchor = peerThread.anchor;
        CTestReceiver* peer = peerThread.peer;
        const quint16 port = peerThread.port;
        QVERIFY(port != 0);

        CConfig connection(QStringLiteral("127.0.0.1:%1").arg(port), 2);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, udp ? "UDP" : "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        StreamListener listener;
        connection.brokerage()->addListener(&listener);
        QVERIFY(connection.open());
        QTRY_VERIFY_WITH_TIMEOUT(connection.lastStatus() == eConnected, 10000);

        // Watched from here on: the GUI thread's longest pause, the bytes
        // waiting to be framed, the process's resident memory.
        qint64 longestGap = 0;
        qint64 mostPending = 0;
        qint64 mostResidentKb = 0;
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(10);
        connect(&ticks, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, sinceTick.restart());
            mostPending = qMax(mostPending, connection.pendingByteCount());
        });
        QTimer memory;
        memory.setInterval(100);
        connect(&memory, &QTimer::timeout, [&] { mostResidentKb = qMax(mostResidentKb, statusKb("VmRSS:")); });

        connect(peer, &CTestReceiver::floodFinished, &anchor, [&](qint64 bytes) { sentBytes = bytes; });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticks.start();
        memory.start();
        QMetaObject::invokeMethod(
            peer, [&] { peer->flood([&] { return streamFrame(sent++); }, floodMs); }, Qt::QueuedConnection);

        QTRY_VERIFY_WITH_TIMEOUT(sentBytes >= 0, floodMs + 20000);
        const qint64 elapsedMs = clock.elapsed();
        if (udp) {
            // What was read is framed; then nothing more comes.
            QTRY_VERIFY_WITH_TIMEOUT(connection.pendingByteCount() == 0, 30000);
            QTest::qWait(500);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(listener.count >= qint64(sent), 30000);
        }
        const qint64 gap = qMax(longestGap, sinceTick.elapsed());
        ticks.stop();
        memory.stop();
        qInfo().noquote() << QString("%1 frames sent, %2 framed, %3 MB in %4 ms (%5 MB/s), %6 MB dropped by "
                                     "the device; longest GUI-thread gap %7 ms; at most %8 KiB waiting to be "
                                     "framed; resident at most %9 MB")
                                 .arg(sent)
                                 .arg(listener.count)
                                 .arg(sentBytes / 1e6, 0, 'f', 1)
                                 .arg(elapsedMs)
                                 .arg(sentBytes / 1e3 / qMax<qint64>(1, elapsedMs), 0, 'f', 1)
                                 .arg(connection.droppedByteCount() / 1e6, 0, 'f', 1)
                                 .arg(gap)
                                 .arg(mostPending / 1024)
                                 .arg(mostResidentKb / 1024);

        if (udp) {
            QVERIFY2(listener.firstBackward.isEmpty(), qPrintable(listener.firstBackward));
            QVERIFY2(listener.count > 0, "the flood's frames reach the listener");
            QVERIFY2(mostPending <= CReadBudget::kDropBytes + CReadBudget::kChunkBytes,
                     "no more waits to be framed than the budget lets the device hand on");
        } else {
            QVERIFY2(listener.firstGap.isEmpty(), qPrintable(listener.firstGap));
            QCOMPARE(listener.count, qint64(sent));
            QCOMPARE(connection.droppedByteCount(), qint64(0));
            QVERIFY2(mostPending <= CReadBudget::kPauseBytes + CReadBudget::kReadBufferBytes,
                     "the link pauses while a few MB wait to be framed");
        }
        QVERIFY2(statusKb("VmHWM:") < 300 * 1024, "resident memory stays under 300 MB");
        QVERIFY2(gap < 100, qPrintable(QString("longest GUI-thread gap %1 ms").arg(gap)));
        QVERIFY(!statuses.isEmpty());
        for (const QList<QVariant>& status : statuses)
            QVERIFY2(status.at(0).value<PortConnectionStatus>() != eConnectionLost, "the link stays up");
        QCOMPARE(connection.lastStatus(), eConnected);

        connection.close();
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestFullSpeedLink)
#include "tst_fullspeedlink.moc"
