#include <QtTest>

#include <QFile>
#include <QThread>
#include <QTimer>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDebugCapture.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTimeScale.h"
#include "ConnectionObjectFakes.h"
#include "ConnectionSettingsFile.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "../decoders/SampleFrames.h"

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// 30 s receiver-information time-out -> 1500 ms, keep-alive tick 50 ms.
constexpr double kTimeScale = 0.05;
constexpr int kTimeMessageId = 101;

QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

int processThreadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

QByteArray frameOnPort(quint16 messageId, const QByteArray& body, const QString& port)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = messageId;
    header.portAddress = quint8(CMessageDatabase::portValueByName(port));
    return FrameBuilder::binary(header, body);
}

// The VERSION of a dual-card receiver with every system but NavIC.
QByteArray versionLog(const QString& port)
{
    QByteArray body;
    FrameBuilder::appendU32(body, 2);
    body += SampleFrames::versionComponent(1, "FAJWPRCXNW2xxAH", "BFN12345678", "ZNR6KAD-1");
    body += SampleFrames::versionComponent(13, "GGGY", "BFN87654321", "ZNR6");
    return frameOnPort(37, body, port);
}

bool heardLogRequestFor(const CTestReceiver& receiver, quint16 messageId)
{
    for (const QByteArray& frame : receiver.binaryFrames()) {
        const quint16 id = qFromLittleEndian<quint16>(frame.constData() + 4);
        if (id == LogRequest::kLogMessageId && frame.size() >= 34
            && qFromLittleEndian<quint16>(frame.constData() + 28 + 4) == messageId)
            return true;
    }
    return false;
}

bool heardMessage(const CTestReceiver& receiver, quint16 messageId)
{
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (qFromLittleEndian<quint16>(frame.constData() + 4) == messageId)
            return true;
    }
    return false;
}

// A scripted receiver on 127.0.0.1 that answers pings and LOG requests, the
// latter with a VERSION log on COM1_30.
struct TcpReceiver
{
    CTestReceiver receiver;

    explicit TcpReceiver(bool answerVersion = true)
    {
        receiver.listenTcp();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        if (answerVersion)
            receiver.answerBinary(LogRequest::kLogMessageId,
                                  FrameBuilder::response(LogRequest::kLogMessageId, 1) + versionLog("COM1_30"));
    }
};

void aimAt(CConfig& connection, quint16 port)
{
    auto* device = qobject_cast<IAbstractDevice*>(connection.device());
    device->deviceSettings()->onDeviceSettingsChanged(
        {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}});
}

} // namespace

class TestConnectionObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/.local/share").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/.config").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes and decoders need the shipped catalogue");
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &TestReceiverInfo::make);
    }
    void init()
    {
        CTimeScale::setFactor(kTimeScale);
        QFile::remove(connectionSettingsFilePath());
    }
    void cleanupTestCase()
    {
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", nullptr);
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void opensOverTcpThroughVersionToModelTilesAndCleanClose()
    {
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy loaderTexts(&connection, &CConfig::esConnectionStatusString);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);

        QVERIFY(connection.open());
        QVERIFY2(heardMessage(rig.receiver, CPingPong::kPingMessageId) || QTest::qWaitFor([&] {
                     return heardMessage(rig.receiver, CPingPong::kPingMessageId);
                 }, 1000),
                 "the first ping goes out at once");
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QCOMPARE(connection.lastStatus(), eConnected);
        QVERIFY2(connection.workerThread() && connection.device()->thread() == connection.workerThread(),
                 "the device runs in the connection's worker thread once connected");
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        QVERIFY(QFile::exists(connectionSettingsFilePath()));

        connection.requestReceiverInfo();
        QCOMPARE(loaderTexts.count(), 1);
        QCOMPARE(loaderTexts.at(0).at(0).toString(), QString("Retrieving version and model..."));
        QVERIFY(connection.isWaitingForReceiverInfo());
        QTRY_VERIFY(heardLogRequestFor(rig.receiver, 37));
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(!connection.isWaitingForReceiverInfo());
        QVERIFY(connection.receiverProperties());
        QVERIFY(connection.receiverProperties()->isDualCardSystem());
        QCOMPARE(connection.supportedConstellations(),
                 (QList<CGPSDataHelper::eSatSystem>{CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem,
                                                    CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eBeiDouSystem,
                                                    CGPSDataHelper::eQZSSSystem, CGPSDataHelper::eSBASSystem,
                                                    CGPSDataHelper::eLBandSystem}));

        // A status tile's log request and its data.
        TestWidgetRegistry registry;
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        QCOMPARE(connection.widgets().size(), 1);
        auto* tile = qobject_cast<TestTile*>(connection.widgets().at(0));
        QTRY_VERIFY(heardLogRequestFor(rig.receiver, kTimeMessageId));
        rig.receiver.emitEvery(frameOnPort(kTimeMessageId, QByteArray(44, '\0'), "COM1_30"), 20);
        QTRY_VERIFY(!tile->agent()->notified.isEmpty());
        QCOMPARE(tile->agent()->notified.at(0).first, quint16(kTimeMessageId));

        // The window's close: own logs off, tiles away, link closed.
        rig.receiver.clearRecord();
        connection.unlogAllOwnLogs();
        QTRY_VERIFY(rig.receiver.lines().contains("unlogall THISPORT_30 true"));
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        QPointer<QThread> worker = connection.workerThread();
        statuses.clear();
        connection.close();
        QCOMPARE(statusValues(statuses), QList<int>{eConnectionClosed});
        QVERIFY(!connection.receiverProperties());
        QVERIFY(!connection.isWaitingForReceiverInfo());
        QTRY_VERIFY2(!worker, "the worker thread is deleted once it has finished");
        QCOMPARE(connection.device()->thread(), QThread::currentThread());
    }

    void opensPassiveSerialLinkOverPseudoTerminal()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.openPseudoTerminal());
        CTestSerialPorts ports;
        ports.add(&receiver);
        receiver.setPortName("COM2");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.portPath(), 0);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);

        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.receiverPortName(), QString("COM2"));
        QCOMPARE(connection.brokerage()->portName(), QString("COM2"));
        QTRY_VERIFY(heardMessage(receiver, CPingPong::kPingMessageId));
        QCOMPARE(connection.errorPageKind(), 2);

        receiver.clearRecord();
        connection.unlogAllOwnLogs();
        QTRY_VERIFY(receiver.lines().contains("unlogall THISPORT_30 true"));
        QPointer<QThread> worker = connection.workerThread();
        connection.close();
        QTRY_VERIFY(!worker);
        QCOMPARE(connection.device()->thread(), QThread::currentThread());

        // The device's own wiring survives the close: its settings still hear
        // the statuses of the next open.
        CDeviceSettings* settings = qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings();
        QSignalSpy established(settings, &CDeviceSettings::esConnectionEstablished);
        statuses.clear();
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_VERIFY(!established.isEmpty());
        connection.close();
    }

    void missingVersionReplyFailsAfterTimeout()
    {
        TcpReceiver rig(false);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        statuses.clear();

        QElapsedTimer clock;
        clock.start();
        connection.requestReceiverInfo();
        QTRY_VERIFY(statusValues(statuses).contains(eConnectionFailed));
        QVERIFY2(clock.elapsed() >= CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs) * 9 / 10,
                 "status 3 only once the time-out has passed");
        QCOMPARE(connection.lastStatus(), eConnectionFailed);
        QVERIFY(connection.settingsNeedSaving());
        connection.close();
    }

    void closedConnectionsTimerNeverFailsTheNextOpen()
    {
        TcpReceiver rig(false);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        connection.requestReceiverInfo();
        QVERIFY(connection.isWaitingForReceiverInfo());
        connection.close();
        QVERIFY(!connection.isWaitingForReceiverInfo());

        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        statuses.clear();
        QTest::qWait(2 * CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs));
        QVERIFY2(!statusValues(statuses).contains(eConnectionFailed),
                 "the time-out of the closed session must not fail the new one");
        connection.close();
    }

    void twentyOpenCloseCyclesLeaveNothingBehind()
    {
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QObject* device = connection.device();
        const int threadsBefore = processThreadCount();
        int timersAfterFirst = -1;

        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        for (int cycle = 0; cycle < 20; ++cycle) {
            statuses.clear();
            rig.receiver.clearRecord();
            QVERIFY2(connection.open(), qPrintable(QString("open %1").arg(cycle)));
            connection.requestReceiverInfo();
            QTRY_VERIFY2(connection.isReceiverInfoReceived(),
                         qPrintable(QString("cycle %1, statuses %2, heard LOG VERSION %3")
                                        .arg(cycle)
                                        .arg(QString::number(statusValues(statuses).size()) + "/" + QString::number(statusValues(statuses).value(0, -1)) + "/" + QString::number(statusValues(statuses).value(1, -1)) + "/" + QString::number(TestReceiverInfo::last() ? 1 : 0))
                                        .arg(heardLogRequestFor(rig.receiver, 37))));
            connection.unlogAllOwnLogs();
            connection.close();
            QCOMPARE(connection.device(), device);
            if (cycle == 0)
                timersAfterFirst = connection.findChildren<QTimer*>().size();
        }
        QTRY_COMPARE(device->thread(), QThread::currentThread());
        // Threads of Qt's own (a thread pool's idle worker) may end meanwhile,
        // so the count may only have gone down, never up.
        QTRY_VERIFY2(processThreadCount() <= threadsBefore,
                     qPrintable(QString("%1 threads, %2 before").arg(processThreadCount()).arg(threadsBefore)));
        QVERIFY(!connection.workerThread());
        QCOMPARE(connection.findChildren<QTimer*>().size(), timersAfterFirst);
        QCOMPARE(connection.findChildren<QThread*>().size(), 0);
        QVERIFY(!connection.isWaitingForReceiverInfo());
    }

    void reopenRightAfterCloseGetsAThreadOfItsOwn()
    {
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QVERIFY(connection.open());
        QPointer<QThread> first = connection.workerThread();
        connection.close();
        // No event processed in between: the first thread's end is still pending.
        QVERIFY(connection.open());
        QPointer<QThread> second = connection.workerThread();
        QVERIFY(second && second != first);
        QTRY_VERIFY(!first);
        QTest::qWait(50);
        QVERIFY2(second && second->isRunning(), "the first thread's end leaves the new thread alone");
        QCOMPARE(connection.device()->thread(), second.data());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        connection.requestReceiverInfo();
        QTRY_VERIFY(connection.isReceiverInfoReceived());
        connection.close();
        QTRY_VERIFY(!second);
    }

    void retryAfterFailedHandshakeConnects()
    {
        TcpReceiver rig;
        rig.receiver.setSilent(true);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(!connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnectionFailed));
        QCOMPARE(connection.errorPageKind(), 3);

        rig.receiver.setSilent(false);
        statuses.clear();
        connection.retryConnection({});
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QCOMPARE(statusValues(statuses).value(0), int(eConnectionClosed));
        connection.close();
    }

    void retryAfterLogLimitRemovesTilesAndReopens()
    {
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        TestWidgetRegistry registry;
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        connection.onMaxLogCountReached();
        QCOMPARE(connection.errorPageKind(), 5);
        QSignalSpy removeTiles(&connection, &CConfig::removeTiles);
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        Fakes::calls().clear();
        rig.receiver.clearRecord();

        QElapsedTimer clock;
        clock.start();
        connection.retryConnection({});
        QVERIFY(clock.elapsed() >= CTimeScale::scaled(CConfig::kReconnectWaitMs));
        QCOMPARE(removeTiles.count(), 1);
        QCOMPARE(Fakes::calls(), (QStringList{"CTimeTile:cancelLogs", "CTimeTile:deleted"}));
        QVERIFY(connection.brokerage()->brokers().isEmpty());
        QTRY_VERIFY(rig.receiver.lines().contains("unlogall THISPORT_30 true"));
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QCOMPARE(connection.errorPageKind(), 3);
        connection.close();
    }

    void destroyedWhileConnectedStopsItsThread()
    {
        TcpReceiver rig;
        const int threadsBefore = processThreadCount();
        auto* connection = new CConfig(rig.receiver.networkName(), 2);
        aimAt(*connection, rig.receiver.networkPort());
        QVERIFY(connection->open());
        QPointer<QThread> worker = connection->workerThread();
        QPointer<QObject> device = connection->device();
        QVERIFY(worker && worker->isRunning());
        delete connection;
        QVERIFY(!worker);
        QTRY_VERIFY(!device);
        QTRY_VERIFY(processThreadCount() <= threadsBefore);   // Qt's own idle threads may end meanwhile
    }

    void reconnectMovesNetworkConnectionToItsNewPort()
    {
        TcpReceiver first;
        TcpReceiver second;
        CConfig connection(first.receiver.networkName(), 2);
        aimAt(connection, first.receiver.networkPort());
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        TestWidgetRegistry registry;
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        QSignalSpy removeTiles(&connection, &CConfig::removeTiles);
        QSignalSpy portNames(&connection, &CConfig::portNameChanged);
        Fakes::calls().clear();

        const QString newPort = QString::number(second.receiver.networkPort());
        QElapsedTimer clock;
        clock.start();
        connection.doReconnect({{eNetworkPort, newPort}});
        QVERIFY(clock.elapsed() >= CTimeScale::scaled(CConfig::kReconnectWaitMs));
        QCOMPARE(removeTiles.count(), 1);
        QCOMPARE(portNames.count(), 1);
        QCOMPARE(portNames.at(0).at(0).toString(), newPort);
        QCOMPARE(connection.name(), "127.0.0.1:" + newPort);
        QCOMPARE(Fakes::calls(), (QStringList{"CTimeTile:cancelLogs", "CTimeTile:deleted"}));
        QVERIFY(connection.widgets().isEmpty());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        QTRY_VERIFY(first.receiver.lines().contains("unlogall THISPORT_30 true"));
        QVERIFY(!second.receiver.lines().isEmpty());
        connection.close();
    }

    void unknownKindHasNoDeviceAndCannotOpen()
    {
        CConfig connection("nothing", 4);
        QVERIFY(!connection.device());
        QSignalSpy opening(&connection, &CConfig::esConfigOCState);
        QVERIFY(!connection.open());
        QCOMPARE(opening.count(), 0);
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        connection.close();
        connection.close();
        QCOMPARE(statusValues(statuses), (QList<int>{eConnectionClosed, eConnectionClosed}));
        QCOMPARE(connection.errorPageKind(), -1);
    }

    void usbConnectionIsPassiveFromTheStart()
    {
        CConfig connection("ttyUSB7", 1);
        QCOMPARE(connection.errorPageKind(), 1);
        CConfig serial("ttyS7", 0);
        QCOMPARE(serial.errorPageKind(), 1);
        qobject_cast<IAbstractDevice*>(serial.device())->deviceSettings()->onDeviceSettingsChanged({{eBaudRate, 115200}});
        QCOMPARE(serial.errorPageKind(), 0);
        qobject_cast<IAbstractDevice*>(serial.device())->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}});
        QCOMPARE(serial.errorPageKind(), 2);
        QCOMPARE(CConfig("10.0.0.5:3001", 2).errorPageKind(), 3);
        QCOMPARE(CConfig("/tmp/file.gps", 3).errorPageKind(), 4);
    }

    void windowClosedWhileConnectingForgetsOnlyNewEntries_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("wasConnected");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new, never connected") << int(CConfig::eNewConnection) << false << false;
        QTest::newRow("new, connected before") << int(CConfig::eNewConnection) << true << true;
        QTest::newRow("history") << int(CConfig::eHistoryConnection) << false << true;
    }
    void windowClosedWhileConnectingForgetsOnlyNewEntries()
    {
        QFETCH(int, section);
        QFETCH(bool, wasConnected);
        QFETCH(bool, kept);
        CConfig connection("10.0.0.5:3001", 2);
        connection.setSection(section);
        QVERIFY(connection.writeConnectionSettings());
        if (wasConnected)
            connection.onConnectionStatusChange(eConnected);
        connection.onConnectionStatusChange(eConnecting);
        connection.forgetIfStillConnecting();
        QFile file(connectionSettingsFilePath());
        const bool present = file.open(QIODevice::ReadOnly) && file.readAll().contains("10.0.0.5:3001");
        QCOMPARE(present, kept);
    }

    void logLimitStopsTheModelAndShowsItsPage()
    {
        CConfig connection("10.0.0.5:3001", 2);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QSignalSpy limit(&connection, &CConfig::maxLogCountReached);
        connection.requestReceiverInfo();
        TestReceiverInfo* info = TestReceiverInfo::last();
        QVERIFY(info);
        QCOMPARE(info->logRequests, 1);
        info->reportLogLimit();
        info->reportLogLimit();
        QCOMPARE(limit.count(), 1);
        info->announce({});
        QCOMPARE(ready.count(), 0);
        QVERIFY(!connection.receiverProperties());
        QCOMPARE(connection.errorPageKind(), 5);
    }

    void receiverPortReachesBrokerageOnlyWhenItChanges()
    {
        CConfig connection("10.0.0.5:3001", 2);
        connection.readCurrentPort("COM2");
        QCOMPARE(connection.brokerage()->portName(), QString("COM2"));
        connection.brokerage()->setPortName("COM5");
        connection.readCurrentPort("COM2");
        QCOMPARE(connection.brokerage()->portName(), QString("COM5"));
        connection.readCurrentPort("USB1");
        QCOMPARE(connection.brokerage()->portName(), QString("USB1"));
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestConnectionObject)
#include "tst_connectionobject.moc"
#include "moc_ConnectionObjectFakes.cpp"
