/*
 * Drives the keep-alive with hand-called ticks, with its own timer, and finally over a socket
 * against a scripted receiver. Each test builds its own device and keep-alive. Building the
 * keep-alive sends one ping, and each later tick either sends another or, once eleven are
 * unanswered, declares the loss. A frame from the parser sets the count back to zero. The loss
 * reaches the device as a queued call, so tests must let an event loop run before they can see it.
 * The time scale is global and has to be set before a keep-alive is built.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QThread>

#include "CBrokerage.h"
#include "CCRC32.h"
#include "CFrameBuilder.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "LogRequests.h"
#include "RoutingFakes.h"
#include "ShippedCatalogue.h"

namespace {

// One keep-alive tick of 1000 ms lasts 10 ms in these tests.
constexpr double kTimeScale = 0.01;
// Follows from kTimeScale: 1000 ms * 0.01 = 10 ms. Change both together, since the interval check
// compares the timer with this value.
constexpr int kTickMs = 10;

// Calls the timer's handler directly. No event loop runs between the calls, so the real timer
// cannot slip in extra ticks and the counts are exact.
void tick(CPingPong& keepAlive, int times = 1)
{
    for (int i = 0; i < times; ++i)
        keepAlive.monitorPingPong();
}

int pingCount(const FakeDevice& device)
{
    int count = 0;
    // The comparison yields 0 or 1, so other writes to the device add nothing.
    for (const QByteArray& write : device.writes)
        count += write == CPingPong::pingMessage();
    return count;
}

QTimer* timerOf(CPingPong& keepAlive)
{
    // Relies on the timer being a child object of the keep-alive; the result is null if there is
    // none, so callers check it.
    return keepAlive.findChild<QTimer*>();
}

} // namespace

class TestKeepAlive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs without the
        // catalogue.
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes come from the shipped catalogue");
        CTimeScale::setFactor(kTimeScale);
    }

    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void pingIsTheFortyFourByteCommand178()
    {
        // The expected bytes are written out by hand rather than built with the frame builder: 10
        // + 18 = 28 header bytes, then 12 body bytes. Bytes 4 and 5, B2 00, are 178 in
        // little-endian order.
        QByteArray expected = QByteArray::fromHex("AA44121C" "B200" "00" "C0" "0C00")
                            + QByteArray(18, '\0')
                            + QByteArray::fromHex("DE000000" "04000000" "41424300");
        QByteArray crc(4, '\0');
        // The checksum covers the 40 bytes before it and is appended in little-endian order, which
        // gives 40 + 4 = 44 bytes.
        qToLittleEndian<quint32>(CCRC32().calculate(expected), crc.data());
        expected += crc;
        QCOMPARE(CPingPong::pingMessage().toHex(' '), expected.toHex(' '));
        QCOMPARE(CPingPong::pingMessage().size(), 44);
    }

    void silentReceiverIsPingedElevenTimesAndDeclaredLostOnce()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        QCOMPARE(pingCount(device), 1);   // the first ping goes out at once
        // Ten ticks add ten pings to the one sent on construction, which reaches eleven without a
        // loss.
        tick(keepAlive, 10);
        QCOMPARE(pingCount(device), 11);
        QVERIFY(device.setConnectedCalls.isEmpty());

        tick(keepAlive);   // the tick that finds 11 unanswered pings
        QCOMPARE(pingCount(device), 11);
        QVERIFY2(device.setConnectedCalls.isEmpty(), "the device is told in its own thread, queued");
        // QTRY_COMPARE runs the event loop while it polls, which lets the queued call through.
        QTRY_COMPARE(device.setConnectedCalls, QList<bool>({false}));
        QVERIFY(!keepAlive.isRunning());
        QCOMPARE(keepAlive.missedPings(), 0);

        // Leaves the event loop running for five tick lengths: a timer still active after the loss
        // would show up as a further ping or a second call.
        QTest::qWait(5 * kTickMs);
        QCOMPARE(pingCount(device), 11);
        QCOMPARE(device.setConnectedCalls.size(), 1);
    }

    void lossFollowsElevenTicksOfTheScaledTimer()
    {
        FakeDevice device;
        QElapsedTimer clock;
        clock.start();
        CPingPong keepAlive(&device);
        QTRY_COMPARE_WITH_TIMEOUT(device.setConnectedCalls.size(), 1, 2000);
        // Ten ticks send pings two to eleven and the eleventh finds the loss, so at least 110 ms
        // must pass. The 2 ms allow for a timer that fires slightly early.
        QVERIFY2(clock.elapsed() >= 11 * kTickMs - 2,
                 qPrintable(QStringLiteral("lost after %1 ms").arg(clock.elapsed())));
        QCOMPARE(pingCount(device), 11);
    }

    void anyFrameStartsTheCountAgain()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        CGPSParser parser;
        // Both overloads of the signal are connected, so a frame counts as an answer whichever one
        // the parser emits. The direct connection resets the count before receivePacket returns,
        // which the next checks depend on.
        connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                &keepAlive, &CPingPong::onPong, Qt::DirectConnection);
        connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                &keepAlive, &CPingPong::onPong, Qt::DirectConnection);

        tick(keepAlive, 9);
        // One ping from construction plus nine ticks.
        QCOMPARE(keepAlive.missedPings(), 10);
        parser.receivePacket(FrameBuilder::binary(42, QByteArray(72, '\0')));
        QCOMPARE(keepAlive.missedPings(), 0);
        tick(keepAlive, 10);
        parser.receivePacket("<OK\r\n[COM1]");
        // The count restarts from 0, not 1, because a frame sends no ping. Eleven ticks therefore
        // only reach the bound, and it takes a twelfth to declare the loss.
        tick(keepAlive, 11);
        QCOMPARE(keepAlive.missedPings(), 11);
        QCoreApplication::processEvents();
        QVERIFY(device.setConnectedCalls.isEmpty());
        tick(keepAlive);
        QTRY_COMPARE(device.setConnectedCalls, QList<bool>({false}));
    }

    void inertKeepAliveStopsPingingButNeverDeclaresLoss()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        keepAlive.setInert(true);
        tick(keepAlive, 30);
        // At the bound an inert keep-alive neither pings nor counts further: 30 ticks leave both
        // numbers at 11 while the timer keeps running.
        QCOMPARE(pingCount(device), 11);
        QCOMPARE(keepAlive.missedPings(), 11);
        QVERIFY(keepAlive.isRunning());
        QCoreApplication::processEvents();
        QVERIFY(device.setConnectedCalls.isEmpty());

        // Inert through a restart, until the connection clears the flag.
        keepAlive.start();
        tick(keepAlive, 30);
        QCoreApplication::processEvents();
        QVERIFY(device.setConnectedCalls.isEmpty());
        keepAlive.setInert(false);
        // The count is still at eleven from the inert ticks, so a single tick after clearing the
        // flag is enough for the loss.
        tick(keepAlive);
        QTRY_COMPARE(device.setConnectedCalls, QList<bool>({false}));
    }

    void restartPingsOncePerTickNotTwice()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        keepAlive.start();
        keepAlive.start();
        // One ping from construction and one from each start() call.
        QCOMPARE(pingCount(device), 3);
        QCOMPARE(keepAlive.missedPings(), 1);   // a running keep-alive restarts its count
        QTimer* timer = timerOf(keepAlive);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), kTickMs);
        timer->stop();
        // Fires the signal by name exactly once, with the timer stopped so that no real expiry
        // adds to it. If start() connected the handler again each time, this one signal would send
        // several pings.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(pingCount(device), 4);
    }

    void restartAfterLossRunsAgain()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        tick(keepAlive, 11);
        QTRY_COMPARE(device.setConnectedCalls.size(), 1);
        QVERIFY(!keepAlive.isRunning());
        keepAlive.start();
        QVERIFY(keepAlive.isRunning());
        QCOMPARE(keepAlive.missedPings(), 1);
        // start() sends a ping itself, so the second loss takes the same eleven ticks as the
        // first.
        tick(keepAlive, 11);
        QTRY_COMPARE(device.setConnectedCalls.size(), 2);
    }

    void lossIsDeliveredInTheDeviceThread()
    {
        FakeDevice device;
        CPingPong keepAlive(&device);
        QThread worker;
        // The keep-alive stays in the test's thread while the device moves, so the queued call has
        // to cross into the worker's event loop.
        device.moveToThread(&worker);
        worker.start();
        tick(keepAlive, 11);
        QTRY_COMPARE(device.setConnectedCalls.size(), 1);
        QCOMPARE(device.setConnectedThread, &worker);
        worker.quit();
        QVERIFY(worker.wait(2000));
    }

    void withoutDeviceNothingIsWrittenOrCounted()
    {
        CPingPong keepAlive(nullptr);
        tick(keepAlive, 20);
        // The ping from construction is not counted either, and without a count no loss can
        // follow, so the timer keeps running.
        QCOMPARE(keepAlive.missedPings(), 0);
        QVERIFY(keepAlive.isRunning());
    }

    void destroyedDeviceIsNoLongerWritten()
    {
        auto* device = new FakeDevice;
        CPingPong keepAlive(device);
        delete device;
        tick(keepAlive, 20);   // must not touch the destroyed device
        // The 1 is the ping sent while the device still existed; the twenty later ticks add
        // nothing.
        QCOMPARE(keepAlive.missedPings(), 1);
    }

    // The connection's data path against the scripted receiver: the device in a
    // worker thread, frames from the framer to the brokerage (queued) and to the
    // keep-alive (direct), a tile's agent subscribed to BESTPOS.
    void scriptedReceiverFeedsAgentThenGoesSilentAndIsLost()
    {
        // Real sockets and a worker thread: ticks of 100 ms, so a busy machine
        // cannot fake eleven silent ticks while logs are flowing.
        constexpr int kTickMs = 100;
        // Hides the 10 ms constant of the same name: the factor is 0.1 here, so a tick is 100 ms.
        CTimeScale::setFactor(kTickMs / 1000.0);
        // The destructor puts the factor back to 0.01 even when a failed check returns early;
        // otherwise later tests would run on the slower scale.
        struct RestoreScale { ~RestoreScale() { CTimeScale::setFactor(kTimeScale); } } restoreScale;
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        CNetworkDevice device(receiver.networkName());
        device.deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        // Must be in place before connectToReceiver(), whose signal carries the port name used
        // below.
        QSignalSpy portNames(&device, &CNetworkDevice::sendCurrentPortToMainThread);
        QList<int> statuses;
        // Queued with this object as context, so the list is filled in the test's thread although
        // the device later emits from the worker, and it needs no lock.
        connect(&device, &CNetworkDevice::connectionStatus, this,
                [&](PortConnectionStatus s) { statuses << s; }, Qt::QueuedConnection);

        CGPSParser parser;
        CBrokerage brokerage;
        connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                &brokerage, &CBrokerage::routeToBroker, Qt::QueuedConnection);
        connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                &brokerage, &CBrokerage::routeTobroker, Qt::QueuedConnection);
        // The bytes are parsed in the parser's thread, the test's own, so the direct call to the
        // keep-alive also stays there.
        connect(&device, &CNetworkDevice::sendDataToMainThread, &parser,
                [&](QByteArray bytes) { parser.receivePacket(bytes); }, Qt::QueuedConnection);

        QVERIFY(device.connectToReceiver());
        QCOMPARE(portNames.size(), 1);
        brokerage.setDevice(&device);
        brokerage.setPortName(portNames.at(0).at(0).toString());

        CPingPong keepAlive(&device);
        connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                &keepAlive, &CPingPong::onPong, Qt::DirectConnection);
        connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                &keepAlive, &CPingPong::onPong, Qt::DirectConnection);

        QThread worker;
        // An object can only be pushed to another thread from the one it lives in, so this happens
        // here, before the worker starts.
        device.moveToThread(&worker);
        worker.start();
        // A failed check returns early: the worker must still be stopped.
        struct StopWorker
        {
            // Declared after the worker, so it is destroyed first: a QThread must not be destroyed
            // while still running. Quitting again after the normal shutdown does no harm.
            QThread& thread;
            ~StopWorker()
            {
                thread.quit();
                thread.wait(2000);
            }
        } stopWorker{worker};

        FakeAgent agent;
        brokerage.requestLog(&agent, 42, eBinaryMessage, eOnTime, 1.0, 0.0, 0,
                             brokerage.portName() + "_30");
        // Finds the first log request among the captured frames, which also include pings, by the
        // 16-bit message id at offset 4. Returns an empty array until one has arrived, so the
        // caller can poll.
        const auto logRequest = [&] {
            for (const QByteArray& frame : receiver.binaryFrames()) {
                if (qFromLittleEndian<quint16>(frame.constData() + 4) == LogRequest::kLogMessageId)
                    return frame;
            }
            return QByteArray();
        };
        QTRY_VERIFY(!logRequest().isEmpty());
        QCOMPARE(logRequest(), LogRequest::binaryLog(42, eOnTime, 62, 1.0, 0.0, 0));

        FrameBuilder::BinaryHeader header;
        header.messageId = 42;
        header.portAddress = 62;   // COM1_30
        // One log every 300 ms, or three ticks, stays well below the eleven unanswered pings that
        // mean a loss. The port address is the one requested above.
        receiver.emitEvery(FrameBuilder::binary(header, QByteArray(72, '\0')), 3 * kTickMs);
        QTRY_VERIFY(agent.notified.size() >= 3);
        // Waits out the loss bound (as many ticks as it may miss, and two more).
        constexpr int kLossSpanMs = (CPingPong::kMaxMissedPings + 2) * kTickMs;
        QTest::qWait(kLossSpanMs);
        QVERIFY2(!statuses.contains(eConnectionLost), "a receiver that sends logs is not lost");

        int pings = 0;
        for (const QByteArray& frame : receiver.binaryFrames())
            pings += frame == CPingPong::pingMessage();
        // Pinging must go on while logs arrive. The wait above spans about 13 ticks, so ten leaves
        // room for a slow machine.
        QVERIFY(pings >= 10);

        receiver.stopLogs();
        receiver.setSilent(true);
        // After the last frame the count is 0 and the loss comes on the twelfth tick, about 1200
        // ms later; the limit of 3000 ms leaves slack.
        QTRY_COMPARE_WITH_TIMEOUT(statuses.count(eConnectionLost), 1, 30 * kTickMs);
        QTest::qWait(kLossSpanMs);
        QCOMPARE(statuses.count(eConnectionLost), 1);

        // Runs in the worker, so the worker's event loop must still be alive. The device has to be
        // back in the test's thread before quit(), since it is destroyed there.
        QMetaObject::invokeMethod(&device, "closeConnection", Qt::QueuedConnection);
        QTRY_COMPARE(device.thread(), QCoreApplication::instance()->thread());
        worker.quit();
        QVERIFY(worker.wait(2000));
    }

private:
    // Filled once before the first test and cleared after the last.
    CMessageDatabase m_catalogue;
};

// Supplies the application object that the timers, queued calls and thread comparison above depend
// on.
QTEST_MAIN(TestKeepAlive)
#include "tst_keepalive.moc"
#include "moc_RoutingFakes.cpp"
