/*
 * Drives a CNetworkDevice against a scripted receiver on the local host, over TCP and UDP: the
 * identifier handshake, refused and failed connects, flow control, lost links, reconnects and life
 * in a worker thread. NetworkRig builds the device, applies its settings and then attaches signal
 * spies, which most checks read. A test sets up the receiver first, because the rig needs its
 * port, and then calls connectToReceiver(), whose result and statuses are in by the time it
 * returns. Time runs on a shared scale, which init() puts back to a short setting before each
 * test.
 */
#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CReadBudget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "DeviceHandshake.h"
#include "ShippedCatalogue.h"

#include <memory>

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

constexpr double kNetworkTimeScale = 0.01;

// The line as the receiver lists it, without its line ending; each handshake sends it once.
const QByteArray kIdentifierLine = QByteArray("send ") + DeviceHandshake::kConnectionIdentifier;

// Turns the recorded signals into plain numbers, so that a whole sequence of statuses, order and
// repeats included, can be compared in one step.
QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

// Port 0 lets the system pick a free port. The server closes before returning, so nobody listens
// there and a TCP connect is turned down.
quint16 closedLocalPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A network device aimed at 127.0.0.1:<port>.
struct NetworkRig
{
    // Declared first and so destroyed last: the spies that watch the device go before it does.
    std::unique_ptr<CNetworkDevice> device;
    std::unique_ptr<QSignalSpy> statuses;
    std::unique_ptr<QSignalSpy> portNames;
    std::unique_ptr<QSignalSpy> data;

    NetworkRig(const QString& protocol, quint16 port, const SettingsMap& extra = {})
    {
        device = std::make_unique<CNetworkDevice>(QStringLiteral("127.0.0.1:%1").arg(port));
        SettingsMap settings{{eProtocol, protocol}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}};
        // insert() replaces a value already there, so extra can override the rig's own settings,
        // as the test of a port beyond the top does.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            settings.insert(it.key(), it.value());
        // Applied before the spies exist, so they record nothing that setting up the device may
        // emit.
        device->deviceSettings()->onDeviceSettingsChanged(settings);
        statuses = std::make_unique<QSignalSpy>(device.get(), &CNetworkDevice::connectionStatus);
        portNames = std::make_unique<QSignalSpy>(device.get(), &CNetworkDevice::sendCurrentPortToMainThread);
        data = std::make_unique<QSignalSpy>(device.get(), &CNetworkDevice::sendDataToMainThread);
    }

    // Joins all chunks, because a stream may arrive cut at any point and the tests care about the
    // bytes, not the cuts.
    QByteArray receivedData() const
    {
        QByteArray all;
        for (const QList<QVariant>& call : *data)
            all += call.at(0).toByteArray();
        return all;
    }
};

bool listen(CTestReceiver& receiver, const QString& protocol)
{
    // Any protocol other than "TCP" listens on UDP.
    return protocol == QLatin1String("TCP") ? receiver.listenTcp() : receiver.listenUdp();
}

} // namespace

class TestNetworkDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "the port-name check needs the shipped catalogue");
    }

    void init()
    {
        // Set again before each test, since some choose their own factor and a failed check would
        // return before they could put it back.
        CTimeScale::setFactor(kNetworkTimeScale);
    }

    void cleanupTestCase()
    {
        // The factor is shared by the whole process, not held by a device, so it goes back to real
        // time at the end.
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void handshakeReportsReceiverPort_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("TCP") << "TCP";
        QTest::newRow("UDP") << "UDP";
    }

    void handshakeReportsReceiverPort()
    {
        QFETCH(QString, protocol);
        CTestReceiver receiver;
        QVERIFY(listen(receiver, protocol));
        // A name other than the COM1 seen in the other tests, so the port reported below must come
        // from the receiver's reply.
        receiver.setPortName(QStringLiteral("ICOM1"));
        NetworkRig rig(protocol, receiver.networkPort());
        QSignalSpy loader(rig.device.get(), &CNetworkDevice::esConnectionStatusString);
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(receiver.lines(), QList<QByteArray>({kIdentifierLine}));
        // Exactly two statuses: a handshake that succeeds reports neither a failure nor a second
        // connect.
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnected}));
        QCOMPARE(rig.portNames->count(), 1);
        QCOMPARE(rig.portNames->at(0).at(0).toString(), QStringLiteral("ICOM1"));
        QCOMPARE(loader.count(), 1);
        QCOMPARE(loader.at(0).at(0).toString(), QStringLiteral("Sending identifier..."));
        QVERIFY(rig.device->isConnected());
        QCOMPARE(rig.device->connectionParameters(),
                 QList<QVariant>({QStringLiteral("127.0.0.1"), uint(receiver.networkPort())}));
    }

    // Bytes in the same chunk as the reply, after the prompt's ']', are the
    // receiver's data; nothing before them is.
    void bytesBehindTheReplyAreForwarded_data()
    {
        // %ID% and %PORT% are filled in by the receiver with the identifier and its port name.
        // Everything up to the ']' of the prompt belongs to the exchange.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("forwarded");
        QTest::newRow("data behind the prompt") << QByteArray("\r\n%ID%\r\n<OK\r\n[%PORT%]#TIMEA,1*00\r\n")
                                                << QByteArray("#TIMEA,1*00\r\n");
        // The first [COM1] stands before the identifier, so it is not the reply's prompt; taking
        // it for one would forward the reply itself as data.
        QTest::newRow("earlier prompt") << QByteArray("[COM1]\r\n%ID%\r\n<OK\r\n[%PORT%]$GPGGA\r\n")
                                        << QByteArray("$GPGGA\r\n");
        QTest::newRow("nothing behind") << QByteArray("\r\n%ID%\r\n<OK\r\n[%PORT%]") << QByteArray();
        // A peer that floods the exchange: the device keeps only the tail that
        // can still be part of the reply, and the reply is found behind it.
        QTest::newRow("behind 8 MB of other bytes")
            << QByteArray(8 * 1024 * 1024, 'x') + QByteArray("\r\n%ID%\r\n<OK\r\n[%PORT%]$GPGGA\r\n")
            << QByteArray("$GPGGA\r\n");
    }
    void bytesBehindTheReplyAreForwarded()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, forwarded);
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.setIdentifierReply(reply);
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(rig.portNames->count(), 1);
        QCOMPARE(rig.portNames->at(0).at(0).toString(), QStringLiteral("COM1"));
        // A fixed wait, because the row that expects nothing would pass at once if the test merely
        // waited for equality; bytes forwarded by mistake get time to show up.
        QTest::qWait(50);
        QCOMPARE(rig.receivedData(), forwarded);
    }

    // What the connection has not taken yet stays in the kernel: the device
    // hands on no more than the budget's worth until the connection
    // acknowledges, then reads on; every byte arrives, in order.
    void readingPausesUntilTheConnectionTakesItsData()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        // Three times the budget, so the device must stop with most of the stream still unread.
        QByteArray stream(int(3 * CReadBudget::kPauseBytes), '\0');
        // Steps of 7 run through all 256 byte values before repeating, and every 4096 bytes the
        // pattern moves on by one: byte 0 is 0, byte 1 is 7, byte 4096 is 1. A lost or swapped
        // block of that size therefore changes the content.
        for (int i = 0; i < stream.size(); ++i)
            stream[i] = char(i * 7 + (i >> 12));
        receiver.send(stream);

        QTRY_VERIFY(rig.receivedData().size() >= CReadBudget::kPauseBytes);
        // The rest of the stream stands ready on the local link: a device
        // that read on would hand it on within this.
        QTest::qWait(100);
        // The bound leaves room for one chunk beyond the budget, not for more.
        QVERIFY2(rig.receivedData().size() <= CReadBudget::kPauseBytes + CReadBudget::kChunkBytes,
                 "nothing more is read while the connection has not taken the budget's worth");

        qint64 taken = 0;
        QElapsedTimer clock;
        clock.start();
        // Plays the connection's part: each round acknowledges just what came since the last one,
        // so with 100 bytes handed on and 60 taken it reports 40. Acknowledging the total each
        // time would count bytes twice. The clock ends the loop if reading does not resume, and
        // the comparison below then fails instead of the test hanging.
        while (taken < stream.size() && clock.elapsed() < 20000) {
            const qint64 handed = rig.receivedData().size();
            if (handed > taken) {
                rig.device->acknowledgeData(handed - taken);
                taken = handed;
            }
            QTest::qWait(5);
        }
        QCOMPARE(taken, qint64(stream.size()));
        QVERIFY(rig.receivedData() == stream);
        QCOMPARE(rig.device->droppedByteCount(), qint64(0));
    }

    void replyWithoutPromptConnectsWithoutPortName()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // The identifier and "<OK" are there but no "[port]" prompt. That is enough to connect; no
        // port name is reported, not even an empty one.
        receiver.setIdentifierReply("\r\n%ID%\r\n<OK]");
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(rig.portNames->count(), 0);
    }

    // A refusal is the receiver's answer: the handshake ends with it at once,
    // keeps its text for the window, and the next attempt starts clean.
    void refusedIdentifierEndsTheHandshakeAtOnce_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("TCP") << "TCP";
        QTest::newRow("UDP") << "UDP";
    }
    void refusedIdentifierEndsTheHandshakeAtOnce()
    {
        QFETCH(QString, protocol);
        // Ten times slower than the usual test scale, so that half the identifier wait is long
        // enough to measure against.
        CTimeScale::setFactor(0.1);
        CTestReceiver receiver;
        QVERIFY(listen(receiver, protocol));
        receiver.refuseLine("send", "Invalid Command");
        NetworkRig rig(protocol, receiver.networkPort());
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!rig.device->connectToReceiver());
        // Ending in less than half the wait shows that the answer itself stopped the handshake,
        // not the timeout.
        QVERIFY2(elapsed.elapsed() < CTimeScale::scaled(CNetworkDevice::kIdentifierWaitMs) / 2,
                 qPrintable(QString("%1 ms").arg(elapsed.elapsed())));
        // The TCP link came up, hence eConnecting first; it is the handshake that failed.
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnectionFailed}));
        QCOMPARE(rig.device->handshakeRefusal().command, QString::fromLatin1(kIdentifierLine));
        QCOMPARE(rig.device->handshakeRefusal().answer, QStringLiteral("<ERROR:Invalid Command"));
        QCOMPARE(rig.portNames->count(), 0);
        QVERIFY(rig.receivedData().isEmpty());
        // The socket goes away through the event loop, a little after connectToReceiver() has
        // returned.
        QTRY_COMPARE(rig.device->socket(), static_cast<QAbstractSocket*>(nullptr));

        // The same receiver now accepts the line. The second attempt on the same device must
        // succeed and leave no trace of the earlier refusal.
        receiver.answer("send", "\r\n" + QByteArray(DeviceHandshake::kConnectionIdentifier) + "\r\n<OK\r\n[COM1]");
        QVERIFY(rig.device->connectToReceiver());
        QVERIFY(rig.device->handshakeRefusal().isEmpty());
    }

    void tcpToClosedPortFailsWithinConnectWait()
    {
        // Real time, because the limit below is the unscaled constant with 500 ms to spare.
        CTimeScale::setFactor(1.0);
        NetworkRig rig(QStringLiteral("TCP"), closedLocalPort());
        CDebugCapture capture;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!rig.device->connectToReceiver());
        QVERIFY(elapsed.elapsed() < CNetworkDevice::kConnectWaitMs + 500);
        // No eConnecting here: over TCP it is reported once the link is up, and this one never
        // was.
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnectionFailed}));
        QVERIFY(capture.contains(QStringLiteral("Error--------------: ")));
    }

    // A port stored beyond the top never wraps round to the receiver's.
    void portBeyondTheTopFailsAndReachesNoReceiver_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("TCP") << "TCP";
        QTest::newRow("UDP") << "UDP";
    }
    void portBeyondTheTopFailsAndReachesNoReceiver()
    {
        QFETCH(QString, protocol);
        CTestReceiver receiver;
        QVERIFY(listen(receiver, protocol));
        // Cut to 16 bits, the stored value would be the receiver's own port again: 50000 + 65536 =
        // 115536, which wraps to 50000. The receiver really listens there, so a wrapped port would
        // connect and its line would be recorded.
        NetworkRig rig(protocol, receiver.networkPort(), {{eNetworkPort, int(receiver.networkPort()) + 65536}});
        QVERIFY(!rig.device->connectToReceiver());
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnectionFailed}));
        QVERIFY(receiver.lines().isEmpty());
    }

    // A connect that fails keeps its socket for the next attempt, unlike a failed handshake, after
    // which the socket goes. Counting the device's children shows that repeated attempts do not
    // pile up sockets.
    void failedConnectsReuseOneSocket()
    {
        NetworkRig rig(QStringLiteral("TCP"), closedLocalPort());
        QVERIFY(!rig.device->connectToReceiver());
        QAbstractSocket* first = rig.device->socket();
        QVERIFY(first);
        QVERIFY(!rig.device->connectToReceiver());
        QCOMPARE(rig.device->socket(), first);
        QCOMPARE(rig.device->findChildren<QAbstractSocket*>().size(), 1);
    }

    void protocolChangedBetweenAttemptsGetsSocketOfNewType()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenUdp());
        NetworkRig rig(QStringLiteral("TCP"), closedLocalPort());
        QVERIFY(!rig.device->connectToReceiver());
        // Only the changed keys are passed; the address from the rig has to stay in force for the
        // connect to reach the receiver.
        rig.device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, "UDP"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(rig.device->connectToReceiver());
        QVERIFY(qobject_cast<QUdpSocket*>(rig.device->socket()));
        // The TCP socket of the first attempt must be gone, not just replaced as the current one.
        QCOMPARE(rig.device->findChildren<QAbstractSocket*>().size(), 1);
    }

    void udpWithoutListenerFailsAfterIdentifierWait()
    {
        NetworkRig rig(QStringLiteral("UDP"), closedLocalPort());
        CDebugCapture capture;
        QVERIFY(!rig.device->connectToReceiver());
        // UDP has no connection to be turned down, so the attempt gets as far as eConnecting and
        // fails only when no identifier comes back.
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnectionFailed}));
        QVERIFY(capture.contains(QStringLiteral("Signature not received")));
        QTRY_COMPARE(rig.device->socket(), static_cast<QAbstractSocket*>(nullptr));
    }

    void unsetProtocolDoesNotConnect()
    {
        CNetworkDevice device(QStringLiteral("127.0.0.1:1"));
        QSignalSpy statuses(&device, &CNetworkDevice::connectionStatus);
        // Without settings there is no protocol to pick a socket for: the attempt fails before any
        // status is reported.
        QVERIFY(!device.connectToReceiver());
        QCOMPARE(statuses.count(), 0);
        CDebugCapture capture;
        // The third value, 7, names no known socket type, so the device logs that and creates no
        // socket.
        device.setConnectionParameters(QVariant::fromValue(NetworkDeviceProperties{"127.0.0.1", 1, 7}));
        QVERIFY(capture.contains(QStringLiteral("Not a valid socket")));
        QVERIFY(!device.socket());
    }

    void writesOutsideTheConnectedLinkAreDropped()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        rig.device->writeData("\r\nearly\r\n");
        QVERIFY(rig.device->connectToReceiver());
        rig.device->writeData("\r\nlog versiona once\r\n");
        // Comparing the whole list also shows that the early line was dropped, not held back and
        // sent once the link was up.
        QTRY_COMPARE(receiver.lines(), QList<QByteArray>({kIdentifierLine, "log versiona once"}));
        rig.device->closeConnection();
        rig.device->writeData("\r\nlate\r\n");
        // Waits out the line's way over the local link, a few milliseconds.
        QTest::qWait(100);
        QCOMPARE(receiver.lines().size(), 2);
    }

    // The port to unlog is a one-time order: it is sent after the handshake and then cleared from
    // the settings, so a later connect finds nothing to repeat.
    void portUnlogStepRunsOnce()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort(), {{eUnlogPort, "ALL_PORTS"}});
        QVERIFY(rig.device->connectToReceiver());
        QTRY_VERIFY(receiver.lines().contains("unlogall ALL_PORTS true"));
        auto* settings = static_cast<CNetworkDeviceSettings*>(rig.device->deviceSettings());
        QVERIFY(settings->unlogPort().isEmpty());
    }

    void workerThreadCarriesDataAndCloseReturnsDevice()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        QThread worker;
        // Moved once the handshake is done, so the socket has to go along with the device and keep
        // working in the other thread.
        rig.device->moveToThread(&worker);
        worker.start();

        receiver.send("#VERSIONA\r\n");
        QTRY_COMPARE(rig.receivedData(), QByteArray("#VERSIONA\r\n"));
        rig.device->writeData("\r\nlog bestposa once\r\n");
        QTRY_VERIFY(receiver.lines().contains("log bestposa once"));

        // Queued so that it runs in the worker: a QObject can be moved away only by the thread it
        // lives in, and closing is what sends the device back to the main thread. The worker may
        // stop only after that, since its event loop has to run this call.
        QMetaObject::invokeMethod(rig.device.get(), "closeConnection", Qt::QueuedConnection);
        QTRY_COMPARE(rig.device->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!rig.device->socket());
        QVERIFY(!rig.device->isConnected());
        worker.quit();
        QVERIFY(worker.wait(2000));
    }

    void reconnectRequestFromSettingsRunsNewHandshake()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        // The request runs the reconnect to its end before returning, which is why the next line
        // can check the link without waiting. The second identifier line shows that a full
        // handshake took place.
        rig.device->deviceSettings()->onConnect();
        QVERIFY2(rig.device->isConnected(), "the old link's close must not cut the new handshake");
        QCOMPARE(receiver.lines(), QList<QByteArray>({kIdentifierLine, kIdentifierLine}));
        receiver.send("#VERSIONA\r\n");
        QTRY_COMPARE(rig.receivedData(), QByteArray("#VERSIONA\r\n"));
    }

    // The receiver dropping a TCP link is the link's loss at once: status 4,
    // once, without waiting for the keep-alive; its later verdict adds nothing.
    void droppedLinkIsReportedLostAtOnce()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        receiver.dropLink();
        QTRY_COMPARE_WITH_TIMEOUT(statusValues(*rig.statuses).count(eConnectionLost), 1, 1000);
        QVERIFY(!rig.device->isConnected());
        // Stands for the keep-alive's later verdict on a link already reported lost; the wait
        // gives a second report time to appear.
        rig.device->setConnected(false);
        QTest::qWait(50);
        QCOMPARE(statusValues(*rig.statuses).count(eConnectionLost), 1);
    }

    // A peer that leaves right behind its reply leaves no link: the device
    // ends either failed or, when it saw the loss only after connecting,
    // lost; never connected to a link that is gone.
    void peerLeavingRightBehindItsReplyLeavesNoLink()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // Keeps the receiver's own answer back, so that the handler below alone decides what is
        // sent and when the link drops.
        receiver.ignoreLine("send");
        connect(&receiver, &CTestReceiver::lineReceived, &receiver, [&receiver](const QByteArray& line) {
            if (!line.startsWith("send"))
                return;
            receiver.send("\r\n" + QByteArray(DeviceHandshake::kConnectionIdentifier) + "\r\n<OK\r\n[COM1]");
            receiver.dropLink();
        });
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        const bool connected = rig.device->connectToReceiver();
        QTRY_VERIFY(!rig.device->isConnected());
        // Timing decides whether the device sees the loss during the handshake or just after it,
        // so the expected sequence follows from the returned value. Either way no eConnected is
        // left standing as the last status.
        QCOMPARE(statusValues(*rig.statuses), connected ? QList<int>({eConnecting, eConnected, eConnectionLost})
                                                        : QList<int>({eConnecting, eConnectionFailed}));
    }

    // Our own close is no loss: nothing but what the close itself reports.
    void closingTheLinkIsNotReportedLost()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        NetworkRig rig(QStringLiteral("TCP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        rig.device->deviceSettings()->onConnect();   // a reconnect closes the old link itself
        QVERIFY(rig.device->isConnected());
        rig.device->closeConnection();
        QTRY_VERIFY(!rig.device->socket());
        // Gives a late loss report from either closed link time to arrive before the check.
        QTest::qWait(50);
        QVERIFY(!statusValues(*rig.statuses).contains(eConnectionLost));
    }

    // Datagrams that come faster than the device's thread gets to them all
    // reach the connection, in order, with the device in its worker thread.
    void udpLinkCarriesEveryDatagram()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenUdp());
        NetworkRig rig(QStringLiteral("UDP"), receiver.networkPort());
        QVERIFY(rig.device->connectToReceiver());
        QByteArray received;
        QObject sink;   // declared after `received`, so it goes first
        // With sink as context and a queued connection the lambda runs in the main thread, so
        // received is touched by one thread only although the device emits from the worker.
        connect(rig.device.get(), &CNetworkDevice::sendDataToMainThread, &sink,
                [&received](QByteArray bytes) { received += bytes; }, Qt::QueuedConnection);
        QThread worker;
        rig.device->moveToThread(&worker);
        worker.start();
        // A failed check returns early: the device comes home and the worker stops.
        struct StopWorker
        {
            QThread& thread;
            QObject* device;
            // Runs on a failed check as well as at the normal end. stopWorker is declared after
            // worker and so is destroyed first; a QThread destroyed while still running would
            // abort the program.
            ~StopWorker()
            {
                QMetaObject::invokeMethod(device, "closeConnection", Qt::QueuedConnection);
                QTRY_COMPARE(device->thread(), QCoreApplication::instance()->thread());
                thread.quit();
                thread.wait(2000);
            }
        } stopWorker{worker, rig.device.get()};

        QByteArray expected;
        for (int i = 0; i < 200; ++i) {
            // The running number makes each datagram different, so a swapped pair shows in the
            // comparison even though the total size is the same.
            const QByteArray datagram = QStringLiteral("$GPZDA,%1*00\r\n").arg(i).toLatin1();
            expected += datagram;
            receiver.send(datagram);
            // A short pause after every 20 datagrams: they still come in bursts, while the main
            // thread gets to handle its events in between.
            if (i % 20 == 0)
                QTest::qWait(2);
        }
        // Waits for the size first; a lost datagram ends in a timeout here, a wrong order in the
        // next line.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), expected.size(), 3000);
        QCOMPARE(received, expected);
    }

private:
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestNetworkDevice)
#include "tst_networkdevice.moc"
