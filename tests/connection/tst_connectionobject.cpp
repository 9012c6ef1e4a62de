/*
 * Runs CConfig connections against scripted receivers on loopback TCP and UDP ports and on
 * pseudo-terminals, and checks the statuses, threads, settings entries and tiles that result. The
 * helpers build binary frames, search what the receiver recorded and measure threads, processor
 * time and pauses of the GUI thread. A typical test starts a receiver, aims a connection at it,
 * attaches signal spies and then opens, since a spy attached later would miss the first statuses.
 * Waits go through the event loop, because the device works in a worker thread and its reports
 * arrive as queued events. The time scale, the settings file and the message catalogue are shared
 * by the tests, so init() resets the first two before each one.
 */
#include <QtTest>

#include <QDomDocument>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDebugCapture.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CNetworkDevice.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CSerialDeviceSettings.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTimeScale.h"
#include "ConnectionObjectFakes.h"
#include "ConnectionSettingsFile.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "../decoders/SampleFrames.h"
#include "PrivateHome.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// 30 s receiver-information time-out -> 1500 ms, keep-alive tick 50 ms.
constexpr double kTimeScale = 0.05;
// The log the test tiles ask for. It differs from the 37 that versionLog() uses, so
// heardLogRequestFor() can tell a tile's request from the request for the version.
constexpr int kTimeMessageId = 101;

// Turns the recorded emissions into plain numbers in the order they were emitted, so a test can
// look for one status, count it or compare the whole sequence. An empty result means that nothing
// was reported since the spy was made or last cleared.
QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

// Takes the count from the kernel's "Threads:" line, so threads started by Qt and by the scripted
// receivers are included. Compare it only with a count taken earlier in the same test. The result
// is -1 if the file cannot be opened or has no such line.
int processThreadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The prefix is 8 characters long, so mid(8) leaves the tab and the number; trimming "\t5"
        // gives 5.
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

// User and system time of this process so far, in ms.
qint64 processCpuMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so the split starts behind the last ')' and the space after it. Index 0 is then
    // the third field of the line, which puts user time (field 14) at index 11 and system time
    // (field 15) at index 12.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    // Multiplying before dividing keeps the fraction of a second: at 100 ticks a second, 7 ticks
    // give 7000 / 100 = 70 ms, where dividing first would give 0.
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

// Builds a frame that claims to come from the named receiver port. The name is looked up among the
// catalogue's port codes, so initTestCase() must have loaded the catalogue before this is called,
// and the code is cut to the single byte the header has for it.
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
    // The leading 2 has to match the number of components appended after it. The second component
    // is what makes the receiver a dual-card one in the first test.
    QByteArray body;
    FrameBuilder::appendU32(body, 2);
    body += SampleFrames::versionComponent(1, "FAJWPRCXNW2xxAH", "BFN12345678", "ZNR6KAD-1");
    body += SampleFrames::versionComponent(13, "GGGY", "BFN87654321", "ZNR6");
    // Tests look for the same 37 when they check that the version was requested.
    return frameOnPort(37, body, port);
}

// Looks inside the recorded LOG requests for the message they ask for. The frame's own id, at
// offset 4 of the header, says that it is a LOG request; the id of the wanted log lies behind the
// 28-byte header and the first four bytes of the body.
bool heardLogRequestFor(const CTestReceiver& receiver, quint16 messageId)
{
    for (const QByteArray& frame : receiver.binaryFrames()) {
        const quint16 id = qFromLittleEndian<quint16>(frame.constData() + 4);
        // The wanted id takes bytes 32 and 33, so a frame needs at least 34 bytes. The size is
        // tested first, and a shorter frame is skipped without reading past its end.
        if (id == LogRequest::kLogMessageId && frame.size() >= 34
            && qFromLittleEndian<quint16>(frame.constData() + 28 + 4) == messageId)
            return true;
    }
    return false;
}

// Sets the rate a serial line keeps between uses, as an earlier program left it.
bool setLineRate(const QString& path, speed_t speed)
{
    // O_NOCTTY keeps the line from becoming the controlling terminal of the test process, and
    // O_NONBLOCK keeps open() from waiting for a carrier signal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    termios settings {};
    // Each step runs only if the one before it succeeded, so a failed read never leads to writing
    // back an empty settings structure. The descriptor is closed on either outcome.
    bool done = ::tcgetattr(fd, &settings) == 0;
    done = done && ::cfsetispeed(&settings, speed) == 0 && ::cfsetospeed(&settings, speed) == 0;
    done = done && ::tcsetattr(fd, TCSANOW, &settings) == 0;
    ::close(fd);
    return done;
}

// Compares the id in the frame's own header. A request for a log therefore counts as a LOG message
// here, not as the message it asks for; heardLogRequestFor() covers that case.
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
    // Public, so that a test can change the script while the link is up: silence it, delay an
    // answer, drop the link or read the record.
    CTestReceiver receiver;

    // With answerVersion false the pings are still answered, so the link opens and stays up while
    // a request for the receiver information runs into its time-out. The listener starts here,
    // which is why the tests can take the receiver's name and port right after construction.
    explicit TcpReceiver(bool answerVersion = true, bool udp = false)
    {
        if (udp)
            receiver.listenUdp();
        else
            receiver.listenTcp();
        // The answer is a response frame with the ping's own id. Without it the keep-alive would
        // count the pings as missed and report the link lost.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        if (answerVersion)
            receiver.answerBinary(LogRequest::kLogMessageId,
                                  FrameBuilder::response(LogRequest::kLogMessageId, 1) + versionLog("COM1_30"));
    }
};

// The ids of the binary frames offered to the raw-frame listeners, in order.
class BinaryOrderListener : public QObject, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    // Filled in the order of delivery. A test clears it to separate one batch of frames from the
    // next.
    QList<quint16> ids;
    // The body is ignored; the order of the ids is enough to show a lost, repeated or swapped
    // frame.
    void notifyBinaryMessage(QByteArray, quint16 messageId) override { ids << messageId; }
};

// The abbreviated answers offered to the listeners and, in the same list,
// the link's loss as the connection reports it ("lost").
class AnswerOrderListener : public QObject, public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IAbbreviatedAsciiListenerWidgetAgent)

public:
    // The entry "lost" is not added by this class but by a status handler in the test. Keeping
    // both kinds in one list is what makes their relative order visible.
    QStringList seen;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString) override
    {
        // Trimming drops the line ending, so "<OK\r\n" is stored as "<OK".
        seen << QString::fromLatin1(message.trimmed());
    }
};

// Counts the queued calls delivered to an object.
class PostedCallCounter : public QObject
{
public:
    // The count starts with the construction, so calls delivered earlier are not in it. An event
    // filter must live in the same thread as the object it watches, which here is the test's own
    // thread.
    explicit PostedCallCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt delivers a queued signal or invocation to its receiver as a MetaCall event. A direct
        // call does not pass through the event system and is not counted.
        if (event->type() == QEvent::MetaCall)
            ++count;
        // Returning false passes the event on, so the watched object still handles it and counting
        // changes nothing.
        return false;
    }
};

// Points a network connection at a receiver on this machine. It has to run before open(), and the
// connection must be of a kind that has a device, since the settings are reached through it. The
// protocol is TCP unless the caller says otherwise.
void aimAt(CConfig& connection, quint16 port, const QString& protocol = QStringLiteral("TCP"))
{
    auto* device = qobject_cast<IAbstractDevice*>(connection.device());
    device->deviceSettings()->onDeviceSettingsChanged(
        {{eProtocol, protocol}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}});
}

// The longest pause between the ticks of a 10 ms timer on this (the GUI)
// thread, from its construction on.
class GapMeter
{
public:
    // The timer ticks only while this thread's event loop runs. Anything that blocks the thread
    // delays the next tick, and the delay appears as a gap longer than the normal 10 ms or so.
    GapMeter()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // restart() returns the time since the previous tick and starts the next measurement
            // in the same step, so no time falls between two gaps.
            m_longest = qMax(m_longest, m_sinceTick.restart());
        });
        m_sinceTick.start();
        m_timer.start();
    }
    // The gap still running is counted as well. If the last tick was 150 ms ago and the longest
    // finished gap was 12 ms, the answer is 150, so a block that has not yet ended is not missed.
    qint64 longest() const { return qMax(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

} // namespace

// QtTest runs the private slots as test functions. A slot whose name ends in _data fills the table
// for the function of the same name, which then runs once for each row, with init() before each
// run.
class TestConnectionObject : public QObject
{
    Q_OBJECT

private slots:
    // The private home comes first, so the settings file the tests write and remove is not the
    // user's own. The catalogue follows, because frameOnPort() needs its port codes. The
    // registered maker makes requestReceiverInfo() build a TestReceiverInfo, which the tests then
    // reach through TestReceiverInfo::last().
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes and decoders need the shipped catalogue");
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &TestReceiverInfo::make);
    }
    // Some tests set the factor to 1.0 and do not set it back, so it is set again here. Removing
    // the settings file keeps the entries of one test, or of one data row, out of the next;
    // nothing happens if the file does not exist.
    void init()
    {
        CTimeScale::setFactor(kTimeScale);
        QFile::remove(connectionSettingsFilePath());
    }
    // Takes back the process-wide changes of initTestCase(): the widget maker and the time scale.
    void cleanupTestCase()
    {
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", nullptr);
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    // Follows one connection through its whole life: handshake, port name, version, model, a tile
    // with data, and the close. The steps build on each other, so the first one that fails ends
    // the test.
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
        // The spy and the connection's own record must agree; later tests rely on lastStatus()
        // alone.
        QCOMPARE(connection.lastStatus(), eConnected);
        QVERIFY2(connection.workerThread() && connection.device()->thread() == connection.workerThread(),
                 "the device runs in the connection's worker thread once connected");
        // The port name is known before the receiver information is requested, so it does not
        // depend on the VERSION answer.
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        QVERIFY(QFile::exists(connectionSettingsFilePath()));

        connection.requestReceiverInfo();
        // Checked without waiting: the loader text has been emitted by the time
        // requestReceiverInfo() returns.
        QCOMPARE(loaderTexts.count(), 1);
        QCOMPARE(loaderTexts.at(0).at(0).toString(), QString("Retrieving version and model..."));
        QVERIFY(connection.isWaitingForReceiverInfo());
        QTRY_VERIFY(heardLogRequestFor(rig.receiver, 37));
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(!connection.isWaitingForReceiverInfo());
        QVERIFY(connection.receiverProperties());
        QVERIFY(connection.receiverProperties()->isDualCardSystem());
        // Lists are compared position by position, so the order of the systems counts as well as
        // their presence.
        QCOMPARE(connection.supportedConstellations(),
                 (QList<CGPSDataHelper::eSatSystem>{CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem,
                                                    CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eBeiDouSystem,
                                                    CGPSDataHelper::eQZSSSystem, CGPSDataHelper::eSBASSystem,
                                                    CGPSDataHelper::eLBandSystem}));

        // A status tile's log request and its data.
        TestWidgetRegistry registry;
        // The tile must be registered before createWidgets() runs. It is the one entry made here,
        // hence the single widget expected below.
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        QCOMPARE(connection.widgets().size(), 1);
        auto* tile = qobject_cast<TestTile*>(connection.widgets().at(0));
        QTRY_VERIFY(heardLogRequestFor(rig.receiver, kTimeMessageId));
        // The frame is repeated instead of sent once, so the test does not depend on the first one
        // arriving after the tile has begun to listen. The body is just zeros, as the test looks
        // only at the id that reaches the tile's agent.
        rig.receiver.emitEvery(frameOnPort(kTimeMessageId, QByteArray(44, '\0'), "COM1_30"), 20);
        QTRY_VERIFY(!tile->agent()->notified.isEmpty());
        QCOMPARE(tile->agent()->notified.at(0).first, quint16(kTimeMessageId));

        // The window's close: own logs off, tiles away, link closed.
        rig.receiver.clearRecord();
        connection.unlogAllOwnLogs();
        // The command needs the open link, so the test waits until the receiver has heard it
        // before it goes on to close.
        QTRY_VERIFY(rig.receiver.lines().contains("unlogall THISPORT_30 true"));
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        // A QPointer turns null when the thread object is deleted, which a plain pointer could not
        // show. It is taken before close(), while the connection still has this thread.
        QPointer<QThread> worker = connection.workerThread();
        statuses.clear();
        connection.close();
        // No wait here: close() reports the closed status before it returns, and reports it
        // exactly once.
        QCOMPARE(statusValues(statuses), QList<int>{eConnectionClosed});
        QVERIFY(!connection.receiverProperties());
        QVERIFY(!connection.isWaitingForReceiverInfo());
        QTRY_VERIFY2(!worker, "the worker thread is deleted once it has finished");
        // The device has to be back in this thread for a later open() to work, because Qt lets an
        // object be moved to another thread only from the thread it lives in.
        QCOMPARE(connection.device()->thread(), QThread::currentThread());
    }

    // Kind 0 with passive mode on and kind 1 (USB, passive by itself), both at
    // the automatic rate: the link opens at the port's own rate, reaches
    // status 6, learns the port, and a tile gets its data.
    void opensPassiveAutomaticRateLinkOverPseudoTerminal_data()
    {
        // The second column is the error page expected for the kind: a passive serial line has
        // page 2, while a USB connection keeps page 1 although it is passive too.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("errorPage");
        QTest::newRow("serial, passive") << 0 << 2;
        QTest::newRow("USB") << 1 << 1;
    }
    void opensPassiveAutomaticRateLinkOverPseudoTerminal()
    {
        QFETCH(int, kind);
        QFETCH(int, errorPage);
        CTestReceiver receiver;
        QVERIFY(receiver.openPseudoTerminal());
        CTestSerialPorts ports;
        ports.add(&receiver);
        receiver.setPortName("COM2");
        // The line keeps a rate of its own from an earlier use; the receiver listens at it.
        QVERIFY(setLineRate(receiver.portPath(), B115200));
        receiver.setBaudRate(115200);
        // The handshake and the keep-alive need this answer. The receiver is set up by hand here
        // because TcpReceiver covers only network links.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerBinary(LogRequest::kLogMessageId,
                              FrameBuilder::response(LogRequest::kLogMessageId, 1) + versionLog("COM2_30"));
        CConfig connection(receiver.portPath(), kind);
        auto* settings = qobject_cast<CSerialDeviceSettings*>(
            qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings());
        // Kind 0 has to be switched to passive, while kind 1 passes the same isPassive() check
        // below without any change of its settings.
        if (kind == 0)
            settings->onDeviceSettingsChanged({{ePassive, true}});
        QCOMPARE(settings->baudRate(), int(CSerialDeviceSettings::kAutomaticBaudRate));
        QVERIFY(settings->isPassive());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);

        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QVERIFY(!statusValues(statuses).contains(eConnectionFailed));
        // Passive means that the open sends no break and leaves the line at the rate it had.
        QCOMPARE(receiver.breakCount(), 0);
        QCOMPARE(receiver.lineBaudRate(), 115200);
        QTRY_COMPARE(connection.receiverPortName(), QString("COM2"));
        QCOMPARE(connection.brokerage()->portName(), QString("COM2"));
        QTRY_VERIFY(heardMessage(receiver, CPingPong::kPingMessageId));
        // The page follows from the kind and its settings, so it can be asked for while the link
        // is up.
        QCOMPARE(connection.errorPageKind(), errorPage);

        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        connection.requestReceiverInfo();
        QTRY_COMPARE(ready.count(), 1);
        TestWidgetRegistry registry;
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        QCOMPARE(connection.widgets().size(), 1);
        auto* tile = qobject_cast<TestTile*>(connection.widgets().at(0));
        QTRY_VERIFY(heardLogRequestFor(receiver, kTimeMessageId));
        receiver.emitEvery(frameOnPort(kTimeMessageId, QByteArray(44, '\0'), "COM2_30"), 20);
        QTRY_VERIFY(!tile->agent()->notified.isEmpty());
        // The rate in use was 115200, yet the setting still says automatic: the rate that was
        // found is not written back, and the next open takes the port's own rate again.
        QCOMPARE(settings->baudRate(), int(CSerialDeviceSettings::kAutomaticBaudRate));

        receiver.clearRecord();
        connection.unlogAllOwnLogs();
        QTRY_VERIFY(receiver.lines().contains("unlogall THISPORT_30 true"));
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        QPointer<QThread> worker = connection.workerThread();
        connection.close();
        QTRY_VERIFY(!worker);
        QCOMPARE(connection.device()->thread(), QThread::currentThread());

        // The device's own wiring survives the close: its settings still hear
        // the statuses of the next open.
        QSignalSpy established(settings, &CDeviceSettings::esConnectionEstablished);
        // The statuses of the first session include eConnected, so without this the wait below
        // would succeed before the second open had connected.
        statuses.clear();
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_VERIFY(!established.isEmpty());
        connection.close();
    }

    // No VERSION within the time-out, or one that comes only after it: the
    // failure stands; a late one builds no model and no tiles behind it.
    void missingVersionReplyFailsAfterTimeout_data()
    {
        QTest::addColumn<bool>("answersLate");
        QTest::newRow("no answer") << false;
        QTest::newRow("answer after the time-out") << true;
    }
    void missingVersionReplyFailsAfterTimeout()
    {
        QFETCH(bool, answersLate);
        // In the first row no answer to LOG is set up at all. In the second it exists and is held
        // back below until after the time-out.
        TcpReceiver rig(answersLate);
        const int timeoutMs = CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs);
        // With the time-out scaled to 1500 ms the answer comes after 2250 ms, about 750 ms behind
        // the failure.
        if (answersLate)
            rig.receiver.setAnswerDelay(LogRequest::kLogMessageId, timeoutMs * 3 / 2);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        statuses.clear();

        QElapsedTimer clock;
        clock.start();
        connection.requestReceiverInfo();
        // The information object exists as soon as the request returns, so the spy below can be
        // attached to it before an answer arrives.
        QVERIFY(TestReceiverInfo::last());
        QSignalSpy versionArrived(TestReceiverInfo::last(), &TestReceiverInfo::ReceiverInfoReceived);
        QTRY_VERIFY(statusValues(statuses).contains(eConnectionFailed));
        // A tenth is allowed for the coarse timing of timers: 1350 ms is enough for a time-out of
        // 1500 ms.
        QVERIFY2(clock.elapsed() >= timeoutMs * 9 / 10, "status 3 only once the time-out has passed");
        QCOMPARE(connection.lastStatus(), eConnectionFailed);
        QVERIFY(connection.settingsNeedSaving());
        if (answersLate) {
            // First makes sure that the late answer has really arrived. Without this the checks
            // below would pass simply because nothing had happened yet.
            QTRY_COMPARE_WITH_TIMEOUT(versionArrived.count(), 1, timeoutMs * 4);
            // Delivers what the arrival may have queued, so that a model or a signal built from it
            // would show in the checks that follow.
            QCoreApplication::processEvents();
            QCOMPARE(ready.count(), 0);
            QVERIFY(!connection.receiverProperties());
            QCOMPARE(connection.lastStatus(), eConnectionFailed);
            QCOMPARE(statusValues(statuses), QList<int>{eConnectionFailed});
            // A retry leaves the failure: its own answer builds the model.
            rig.receiver.setAnswerDelay(LogRequest::kLogMessageId, 0);
            // An empty set of changes keeps the settings as they are and only opens the link
            // again.
            connection.retryConnection({});
            // The new request waits for the new session, since a request needs an open link to be
            // answered.
            QTRY_COMPARE(connection.lastStatus(), eConnected);
            connection.requestReceiverInfo();
            QTRY_COMPARE(ready.count(), 1);
            QVERIFY(connection.receiverProperties());
        }
        connection.close();
    }

    // A link lost while the receiver's version is awaited stays lost: the
    // time-out that follows does not turn it into a failure (which would put
    // the failure page in place of the question the loss asks).
    void linkLostWhileAwaitingTheVersionStaysLost()
    {
        // The version is never answered, so the loss is certain to come while it is awaited.
        TcpReceiver rig(false);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        connection.requestReceiverInfo();
        // Cleared after the link is up, so the comparison at the end covers only what the loss and
        // the time that follows bring.
        statuses.clear();
        rig.receiver.dropLink();
        QTRY_COMPARE(connection.lastStatus(), eConnectionLost);
        // The loss itself ends the waiting; it does not last until the time-out.
        QVERIFY(!connection.isWaitingForReceiverInfo());
        // Waits 2250 ms against a time-out of 1500 ms, long enough for a timer that was left
        // running to fire.
        QTest::qWait(CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs) * 3 / 2);
        QCOMPARE(statusValues(statuses), QList<int>{eConnectionLost});
        QCOMPARE(connection.lastStatus(), eConnectionLost);
        connection.close();
    }

    // One connection object is closed while it awaits the version and is opened again at once. If
    // the first session's timer kept running, it would fire in the middle of the second session
    // and report a failure there.
    void closedConnectionsTimerNeverFailsTheNextOpen()
    {
        TcpReceiver rig(false);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        QElapsedTimer sinceRequest;
        // Started before the request, so the elapsed time is never less than the age of the timer
        // that the request starts.
        sinceRequest.start();
        connection.requestReceiverInfo();
        QVERIFY(connection.isWaitingForReceiverInfo());
        connection.close();
        QVERIFY(!connection.isWaitingForReceiverInfo());

        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        statuses.clear();
        // Waits out the closed session's time-out, due that long after its
        // request, and a quarter of it again.
        const qint64 timeout = CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs);
        // With a time-out of 1500 ms the check comes 1875 ms after the request. If reopening took
        // 300 ms of that, 1575 ms are left to wait; if it took longer than the whole, qMax() turns
        // the negative rest into 0.
        QTest::qWait(int(qMax<qint64>(0, timeout * 5 / 4 - sinceRequest.elapsed())));
        QVERIFY2(!statusValues(statuses).contains(eConnectionFailed),
                 "the time-out of the closed session must not fail the new one");
        connection.close();
    }

    // Repeats the full cycle on one connection object and then looks for what could pile up:
    // threads, timers and moves of the device to another thread. The device must be the same
    // object after each cycle.
    void twentyOpenCloseCyclesLeaveNothingBehind()
    {
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QObject* device = connection.device();
        // Counted with the receiver already running and before the first open, so the receiver's
        // own threads are not taken for leftovers.
        const int threadsBefore = processThreadCount();
        int timersAfterFirst = -1;

        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        for (int cycle = 0; cycle < 20; ++cycle) {
            statuses.clear();
            // The record is emptied so that the failure text below speaks of this cycle's LOG
            // request and not of an earlier one.
            rig.receiver.clearRecord();
            QVERIFY2(connection.open(), qPrintable(QString("open %1").arg(cycle)));
            QTRY_COMPARE(connection.lastStatus(), eConnected);
            connection.requestReceiverInfo();
            // The text gives the number of statuses and the first two of them, with -1 where there
            // was none, and then whether an information object exists.
            QTRY_VERIFY2(connection.isReceiverInfoReceived(),
                         qPrintable(QString("cycle %1, statuses %2, heard LOG VERSION %3")
                                        .arg(cycle)
                                        .arg(QString::number(statusValues(statuses).size()) + "/" + QString::number(statusValues(statuses).value(0, -1)) + "/" + QString::number(statusValues(statuses).value(1, -1)) + "/" + QString::number(TestReceiverInfo::last() ? 1 : 0))
                                        .arg(heardLogRequestFor(rig.receiver, 37))));
            connection.unlogAllOwnLogs();
            connection.close();
            QCOMPARE(connection.device(), device);
            // The baseline is taken after one whole cycle, because timers that the first open
            // creates and the connection keeps are no leak. What counts is that nineteen more
            // cycles add none.
            if (cycle == 0)
                timersAfterFirst = connection.findChildren<QTimer*>().size();
        }
        // The last worker ends after close() has returned, so the device's return is waited for.
        QTRY_COMPARE(device->thread(), QThread::currentThread());
        // Threads of Qt's own (a thread pool's idle worker) may end meanwhile,
        // so the count may only have gone down, never up.
        QTRY_VERIFY2(processThreadCount() <= threadsBefore,
                     qPrintable(QString("%1 threads, %2 before").arg(processThreadCount()).arg(threadsBefore)));
        QVERIFY(!connection.workerThread());
        QCOMPARE(connection.findChildren<QTimer*>().size(), timersAfterFirst);
        // Ended threads are the connection's children until their deferred
        // deletion runs.
        QTRY_COMPARE(connection.findChildren<QThread*>().size(), 0);
        QVERIFY(!connection.isWaitingForReceiverInfo());
    }

    // Covers the moment when the old thread has been told to end but its end has not yet been
    // handled here. The new session must not share that thread, nor be taken down when its end is
    // finally handled.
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
        // The first thread object may still be alive at this point, so a mere check for null would
        // not show that a new one was made; the two are compared as well.
        QVERIFY(second && second != first);
        QTRY_VERIFY(!first);
        QTRY_COMPARE(connection.device()->thread(), second.data());
        // Leaves time for anything that still follows the first thread's end. A handler that
        // cleared the current thread, or moved the device back, without checking whose end it was
        // would show in the next two checks.
        QTest::qWait(50);
        QVERIFY2(second && second->isRunning(), "the first thread's end leaves the new thread alone");
        QCOMPARE(connection.device()->thread(), second.data());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        connection.requestReceiverInfo();
        QTRY_VERIFY(connection.isReceiverInfoReceived());
        connection.close();
        QTRY_VERIFY(!second);
    }

    // A silent receiver accepts the link but answers nothing, so the open fails in the handshake.
    // The failure must also clear up after itself, with the worker gone and the device back, for
    // the retry to start afresh.
    void retryAfterFailedHandshakeConnects()
    {
        TcpReceiver rig;
        rig.receiver.setSilent(true);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnectionFailed));
        QVERIFY(!statusValues(statuses).contains(eConnected));
        QTRY_VERIFY(!connection.workerThread());
        QTRY_COMPARE(connection.device()->thread(), QThread::currentThread());
        // Page 3 is the one for network connections.
        QCOMPARE(connection.errorPageKind(), 3);

        rig.receiver.setSilent(false);
        statuses.clear();
        connection.retryConnection({});
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        // The retry first closes what is left of the failed session, so eConnectionClosed comes
        // before the statuses of the new attempt.
        QCOMPARE(statusValues(statuses).value(0), int(eConnectionClosed));
        connection.close();
    }

    // A UDP link carries the tiles' data end to end: 300 logs paced over
    // 15 s (product time) reach the tile's agent, and the keep-alive, fed by
    // the answers to its pings, never reports the link lost.
    void udpLinkFeedsTheTilesAndStaysUp()
    {
        TcpReceiver rig(true, true);
        CConfig connection(rig.receiver.networkName(), 2);
        // The receiver was built with its udp flag set, and the protocol here has to match it.
        aimAt(connection, rig.receiver.networkPort(), QStringLiteral("UDP"));
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        TestWidgetRegistry registry;
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {kTimeMessageId}); });
        connection.createWidgets();
        auto* tile = qobject_cast<TestTile*>(connection.widgets().at(0));
        QTRY_VERIFY(heardLogRequestFor(rig.receiver, kTimeMessageId));

        constexpr int kLogs = 300;
        const QByteArray log = frameOnPort(kTimeMessageId, QByteArray(44, '\0'), "COM1_30");
        int sent = 0;
        QTimer pacing;
        // The scaled time is 750 ms, and 750 / 300 is cut to a whole 2 ms, so sending takes at
        // least 600 ms or so.
        pacing.setInterval(CTimeScale::scaled(15000) / kLogs);
        connect(&pacing, &QTimer::timeout, [&] {
            // The timer is not stopped at the end of the series, so later ticks must do nothing.
            if (sent < kLogs) {
                rig.receiver.send(log);
                ++sent;
            }
        });
        pacing.start();
        QTRY_COMPARE_WITH_TIMEOUT(sent, kLogs, 20000);
        const auto logsArrived = [&] {
            int count = 0;
            // The agent records whatever it is handed, so the logs are counted by their id.
            for (const auto& message : tile->agent()->notified)
                count += message.first == kTimeMessageId;
            return count;
        };
        // UDP does not promise delivery, so 285 of the 300 logs are enough.
        QTRY_VERIFY_WITH_TIMEOUT(logsArrived() >= kLogs * 95 / 100, 2000);
        // Waits out the keep-alive's loss bound (as many ticks as it may miss,
        // and two more) with the logs over.
        QTest::qWait(CTimeScale::scaled((CPingPong::kMaxMissedPings + 2) * CPingPong::kKeepAliveIntervalMs));
        QVERIFY2(!statusValues(statuses).contains(eConnectionLost), "a UDP link that answers is not lost");
        // The link must still be connected, not merely free of a reported loss.
        QCOMPARE(connection.lastStatus(), eConnected);
        connection.close();
    }

    // The keep-alive watches every open link, whether or not anyone asks for
    // the receiver information (a read-only window never does): after a
    // retry, a receiver that falls silent is reported lost in 11 to 12
    // ticks, and a peer that drops the link is reported lost at once.
    void reopenedLinkIsWatchedWithoutReceiverInformation_data()
    {
        QTest::addColumn<bool>("dropLink");
        QTest::newRow("receiver falls silent") << false;
        QTest::newRow("receiver drops the link") << true;
    }
    // The receiver information is never requested here, so the keep-alive has to be running from
    // the open alone. The link is retried first because the watch must start again with the second
    // session too.
    void reopenedLinkIsWatchedWithoutReceiverInformation()
    {
        QFETCH(bool, dropLink);
        TcpReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        // Made after the first connection is up, so it holds what the retry and the later loss
        // report.
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        connection.retryConnection({});
        QVERIFY(connection.isReopenPending());
        QTRY_COMPARE(connection.lastStatus(), eConnected);

        // At the test's scale a tick is 50 ms, which makes the limit of 40 ticks 2000 ms.
        const int tickMs = CTimeScale::scaled(CPingPong::kKeepAliveIntervalMs);
        QElapsedTimer clock;
        clock.start();
        if (dropLink)
            rig.receiver.dropLink();
        else
            rig.receiver.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnectionLost), 40 * tickMs);
        // Five ticks are 250 ms, well under the eleven that a silent receiver takes, so a drop
        // found only through missed pings would fail here.
        if (dropLink)
            QVERIFY2(clock.elapsed() < 5 * tickMs,
                     qPrintable(QString("dropped link reported after %1 ms").arg(clock.elapsed())));
        // Waits out the loss bound again, within which a second report would come.
        QTest::qWait((CPingPong::kMaxMissedPings + 2) * tickMs);
        // One loss gives one report, even though the pings stay unanswered during the extra wait.
        QCOMPARE(statusValues(statuses).count(eConnectionLost), 1);
        connection.close();
    }

    // The log limit is reported by a direct call, so no real flood of logs is needed. The retry
    // has to take the tiles down before it opens the port again, and afterwards the connection
    // must show its ordinary page again instead of the one for the limit.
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
        // The fakes write their calls to a list shared by all of them. It is emptied here so that
        // it holds just what the retry causes.
        Fakes::calls().clear();
        rig.receiver.clearRecord();

        QSignalSpy opening(&connection, &CConfig::esConfigOCState);
        QElapsedTimer clock;
        // Started before the retry, so the time measured can only be longer than the pause itself,
        // never shorter.
        clock.start();
        connection.retryConnection({});
        QVERIFY(connection.isReopenPending());
        // The signal with true marks the opening of the port. The tiles must be gone by then,
        // which the checks below rely on.
        QTRY_VERIFY(opening.contains(QVariantList{true}));
        QVERIFY2(clock.elapsed() >= CTimeScale::scaled(CConfig::kReconnectWaitMs),
                 "the receiver gets its pause before the port opens again");
        QCOMPARE(removeTiles.count(), 1);
        // The order matters: a tile takes back its logs while it still exists, and is deleted
        // after that.
        QCOMPARE(Fakes::calls(), (QStringList{"CTimeTile:cancelLogs", "CTimeTile:deleted"}));
        // With the tile gone, its subscription must be gone too; a broker left behind would stand
        // for a reader that no longer exists.
        QVERIFY(connection.brokerage()->brokers().isEmpty());
        QTRY_VERIFY(rig.receiver.lines().contains("unlogall THISPORT_30 true"));
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        // The page for the log limit, 5, has given way to the network page, so the limit does not
        // carry over to the new session.
        QCOMPARE(connection.errorPageKind(), 3);
        connection.close();
    }

    // Nobody calls close() here. The destructor itself must stop the worker, since deleting a
    // QThread that is still running aborts the program.
    void destroyedWhileConnectedStopsItsThread()
    {
        TcpReceiver rig;
        const int threadsBefore = processThreadCount();
        auto* connection = new CConfig(rig.receiver.networkName(), 2);
        aimAt(*connection, rig.receiver.networkPort());
        QVERIFY(connection->open());
        QTRY_COMPARE(connection->lastStatus(), eConnected);
        QPointer<QThread> worker = connection->workerThread();
        QPointer<QObject> device = connection->device();
        QVERIFY(worker && worker->isRunning());
        delete connection;
        // Checked at once: the thread object is gone when the delete returns. The device may go a
        // little later through the event loop, so its end is waited for.
        QVERIFY(!worker);
        QTRY_VERIFY(!device);
        QTRY_VERIFY(processThreadCount() <= threadsBefore);   // Qt's own idle threads may end meanwhile
    }

    // The reconnect renames the connection's entry in the settings file; a
    // name that another entry has is refused and nothing changes.
    void reconnectToNewPortRenamesTheSettingsEntry_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("free name") << false;
        QTest::newRow("name taken") << true;
    }
    void reconnectToNewPortRenamesTheSettingsEntry()
    {
        QFETCH(bool, taken);
        TcpReceiver first;
        TcpReceiver second;
        const QString oldName = first.receiver.networkName();
        const QString newName = second.receiver.networkName();
        // An entry that has nothing to do with the reconnect. It must stay in the file, in its
        // place, whatever happens to the others.
        CConfig other("10.0.0.9:4000", 2);
        QVERIFY(other.writeConnectionSettings());
        std::unique_ptr<CConfig> holder;
        // Writing a second connection under the wanted name makes it taken. The holder is kept to
        // the end of the test but is never opened.
        if (taken) {
            holder = std::make_unique<CConfig>(newName, 2);
            QVERIFY(holder->writeConnectionSettings());
        }
        CConfig connection(oldName, 2);
        aimAt(connection, first.receiver.networkPort());
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        // Reads the names from the disk each time, in the order of the document, so a comparison
        // also notices an entry that has moved. A file that cannot be opened gives an empty list.
        auto entryNames = [] {
            QStringList names;
            QFile file(connectionSettingsFilePath());
            if (!file.open(QIODevice::ReadOnly))
                return names;
            QDomDocument document;
            document.setContent(&file);
            QDomElement root = document.documentElement();
            for (QDomElement entry = root.firstChildElement("connection"); !entry.isNull();
                 entry = entry.nextSiblingElement("connection"))
                names << ConnectionSettingsFile::entryName(entry);
            return names;
        };
        const QStringList before = entryNames();
        QCOMPARE(before.count(oldName), 1);
        QFile file(connectionSettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are kept because a refusal must not even rewrite the file with the same
        // content in another form.
        const QByteArray bytesBefore = file.readAll();
        file.close();
        QSignalSpy refused(&connection, &CConfig::reconnectRefused);
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);

        connection.doReconnect({{eNetworkPort, QString::number(second.receiver.networkPort())}});
        // The refusal is complete when doReconnect() returns: the running session goes on, no
        // status is sent and no reopening is planned.
        if (taken) {
            QCOMPARE(refused.count(), 1);
            QCOMPARE(connection.name(), oldName);
            QVERIFY(!connection.isReopenPending());
            QVERIFY(statuses.isEmpty());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytesBefore);
            file.close();
            QCOMPARE(connection.lastStatus(), eConnected);
        } else {
            QCOMPARE(refused.count(), 0);
            QCOMPARE(connection.name(), newName);
            QStringList expected = before;
            // The new name takes the position of the old one; the entry is not removed and added
            // again at the end.
            expected.replace(expected.indexOf(oldName), newName);
            // Compared before the link is up again, so the renaming does not depend on the new
            // port answering.
            QCOMPARE(entryNames(), expected);
            QTRY_COMPARE(connection.lastStatus(), eConnected);
            // The second receiver has heard something, which proves that the link moved and not
            // just the name.
            QVERIFY(!second.receiver.lines().isEmpty());
            const QStringList after = entryNames();
            QCOMPARE(after.count(newName), 1);
            QCOMPARE(after.count(oldName), 0);
            QCOMPARE(after.count("10.0.0.9:4000"), 1);
        }
        connection.close();
    }

    // Follows the reconnect of a connection that already has a tile. Besides the new name, it
    // checks that the tile goes first, that the old receiver is told to stop its logs, and that
    // the pause is kept before the new port opens.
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
        QSignalSpy opening(&connection, &CConfig::esConfigOCState);
        QElapsedTimer clock;
        clock.start();
        connection.doReconnect({{eNetworkPort, newPort}});
        QVERIFY(connection.isReopenPending());
        QTRY_VERIFY(opening.contains(QVariantList{true}));
        QVERIFY2(clock.elapsed() >= CTimeScale::scaled(CConfig::kReconnectWaitMs),
                 "the receiver gets its pause before the port opens again");
        QCOMPARE(removeTiles.count(), 1);
        QCOMPARE(portNames.count(), 1);
        // The signal carries the port alone, while name() holds the address and the port.
        QCOMPARE(portNames.at(0).at(0).toString(), newPort);
        QCOMPARE(connection.name(), "127.0.0.1:" + newPort);
        QCOMPARE(Fakes::calls(), (QStringList{"CTimeTile:cancelLogs", "CTimeTile:deleted"}));
        QVERIFY(connection.widgets().isEmpty());
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        // The command must have gone out over the old link, since the first receiver cannot be
        // reached once the connection has moved to the second.
        QTRY_VERIFY(first.receiver.lines().contains("unlogall THISPORT_30 true"));
        QVERIFY(!second.receiver.lines().isEmpty());
        connection.close();
    }

    // The handshake and every pause of an open, a retry and a reconnect run
    // beside the GUI thread, which keeps answering throughout.
    void guiThreadKeepsTickingWhileLinksOpen_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("silent network receiver") << "silent";
        QTest::newRow("automatic rate search") << "search";
        QTest::newRow("retry") << "retry";
        QTest::newRow("reconnect") << "reconnect";
    }
    // Each scenario ends in a single expected status, reached while a GapMeter watches this
    // thread. The retry starts from a failed session and the reconnect from a connected one, while
    // the other two begin with a first open.
    void guiThreadKeepsTickingWhileLinksOpen()
    {
        QFETCH(QString, scenario);
        TcpReceiver network;
        CTestReceiver serial;
        CTestSerialPorts ports;
        std::unique_ptr<CConfig> connection;
        if (scenario == "search") {
            QVERIFY(serial.openPseudoTerminal());
            ports.add(&serial);
            // The receiver understands just this one rate, so the search has to find it. A kind 0
            // connection starts with the automatic rate, so no setting is changed.
            serial.setSupportedBaudRates({115200});
            connection = std::make_unique<CConfig>(serial.portPath(), 0);
        } else {
            connection = std::make_unique<CConfig>(network.receiver.networkName(), 2);
            aimAt(*connection, network.receiver.networkPort());
        }
        QSignalSpy statuses(connection.get(), &CConfig::emitConnectionStatus);
        if (scenario == "retry" || scenario == "reconnect") {
            network.receiver.setSilent(scenario == "retry");
            QVERIFY(connection->open());
            QTRY_VERIFY(statusValues(statuses).contains(scenario == "retry" ? eConnectionFailed : eConnected));
            network.receiver.setSilent(false);
            // The preparation may have reported the awaited status already, and the wait below
            // must not end on that old report.
            statuses.clear();
        } else if (scenario == "silent") {
            network.receiver.setSilent(true);
        }

        // Created after the preparation, so only the measured action counts.
        GapMeter gaps;
        QElapsedTimer clock;
        clock.start();
        if (scenario == "retry")
            connection->retryConnection({});
        else if (scenario == "reconnect")
            connection->doReconnect({});
        else
            QVERIFY(connection->open());
        const PortConnectionStatus end = scenario == "silent" ? eConnectionFailed : eConnected;
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(end), 20000);
        // The timer should tick every 10 ms, so a gap of 100 ms means about ten ticks missed in a
        // row.
        QVERIFY2(gaps.longest() < 100, qPrintable(QString("longest GUI-thread gap %1 ms over %2 ms")
                                                      .arg(gaps.longest())
                                                      .arg(clock.elapsed())));
        if (scenario == "search")
            QCOMPARE(serial.baudRate(), 115200);
        // Shows that the identifier wait really took place. A handshake that gave up at once would
        // also leave the thread free and prove nothing.
        if (scenario == "silent")
            QVERIFY(clock.elapsed() >= CTimeScale::scaled(CNetworkDevice::kIdentifierWaitMs) * 9 / 10);
        connection->close();
    }

    // Closing the window during a handshake (network identifier wait, serial
    // break step) ends it at once: the thread ends and the device is home.
    void closeDuringHandshakeEndsItAtOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("network") << 2;
        QTest::newRow("serial, active") << 0;
    }
    void closeDuringHandshakeEndsItAtOnce()
    {
        QFETCH(int, kind);
        CTimeScale::setFactor(1.0);   // the product's waits: minutes of handshake to cut short
        TcpReceiver network;
        network.receiver.setSilent(true);
        CTestReceiver serial;
        CTestSerialPorts ports;
        QVERIFY(serial.openPseudoTerminal());
        ports.add(&serial);
        serial.setSilent(true);
        // Both receivers exist in either row, but only the one that suits the kind is used.
        CConfig connection(kind == 2 ? network.receiver.networkName() : serial.portPath(), kind);
        if (kind == 2)
            aimAt(connection, network.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnecting));
        // In the handshake's wait: the identifier request heard, or the break sent.
        if (kind == 2)
            QTRY_VERIFY(!network.receiver.lines().isEmpty());
        else
            QTRY_VERIFY(serial.breakCount() > 0);
        // Taken while the handshake still runs, so that the end of this very thread can be
        // followed.
        QPointer<QThread> worker = connection.workerThread();
        QVERIFY(worker && worker->isRunning());

        GapMeter gaps;
        QElapsedTimer clock;
        clock.start();
        connection.close();
        QTRY_VERIFY(!worker);
        QTRY_COMPARE(connection.device()->thread(), QThread::currentThread());
        // At full scale the waits are far longer than 200 ms, so this holds only if the close
        // interrupts them.
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString("%1 ms to end the handshake").arg(clock.elapsed())));
        QVERIFY(gaps.longest() < 100);
        // The device itself must have dropped its link too, not just have left the thread.
        QVERIFY(!qobject_cast<IAbstractDevice*>(connection.device())->isConnected());
        statuses.clear();
        // The thread has ended: a report it queued is delivered within a few
        // passes of the event loop.
        QTest::qWait(50);
        QVERIFY2(!statusValues(statuses).contains(eConnected) && !statusValues(statuses).contains(eConnectionFailed),
                 "the ended handshake reports nothing to the closed connection");
    }

    // A peer that drops the link during the identifier wait fails the open
    // then, not after the whole wait.
    void peerDroppingDuringHandshakeFailsAtOnce()
    {
        // With the waits at their full length, a failure within the 2 s allowed below comes from
        // the dropped link and not from a shortened time-out.
        CTimeScale::setFactor(1.0);
        TcpReceiver rig;
        rig.receiver.setSilent(true);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        // Once the receiver has heard something, the link is up and the handshake has begun, so
        // the drop falls into the wait for the answer.
        QTRY_VERIFY(!rig.receiver.lines().isEmpty());
        QElapsedTimer clock;
        clock.start();
        rig.receiver.dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnectionFailed), 5000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QTRY_COMPARE(connection.device()->thread(), QThread::currentThread());
        connection.close();
    }

    // The far end of a serial line hangs up: the loss shows at once (not
    // after the keep-alive's eleven pings) and nothing spins afterwards.
    void serialHangUpReportsLossAndGoesQuiet()
    {
        CTimeScale::setFactor(1.0);   // the keep-alive alone would take 11 s
        CTestReceiver receiver;
        QVERIFY(receiver.openPseudoTerminal());
        CTestSerialPorts ports;
        ports.add(&receiver);
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.portPath(), 1);
        // Kind 1 opens at the rate the port already has, so the line gets its rate before open().
        QVERIFY(setLineRate(receiver.portPath(), B9600));
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnected), 10000);
        // The first ping shows that the keep-alive is running when the line goes down.
        QTRY_VERIFY(heardMessage(receiver, CPingPong::kPingMessageId));

        QElapsedTimer clock;
        clock.start();
        receiver.dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnectionLost), 3000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("loss after %1 ms").arg(clock.elapsed())));

        // The time covers the whole process, so a loop that spins in any of its threads would
        // show.
        const qint64 cpuBefore = processCpuMs();
        QElapsedTimer window;
        window.start();
        // A window long enough to see a loop that spins.
        QTest::qWait(1000);
        // Processor time over elapsed time: 30 ms used in a window of 1000 ms is 0.03 and passes,
        // while one thread spinning without pause would come close to 1.
        const double share = double(processCpuMs() - cpuBefore) / double(window.elapsed());
        QVERIFY2(share < 0.05, qPrintable(QString("%1 %% of a core after the hang-up").arg(share * 100, 0, 'f', 1)));
        connection.close();
    }

    // The receiver answers and the link drops 5 ms later, while the GUI
    // thread is busy: every byte read before the loss is framed and routed
    // before the loss is told, the frames the framer held behind a binary
    // start that never completed (its bytes will not come now) among them.
    void bytesReadBeforeTheLossAreRoutedFirst_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("serial") << true;
        QTest::newRow("tcp") << false;
    }
    void bytesReadBeforeTheLossAreRoutedFirst()
    {
        QFETCH(bool, serial);
        CTimeScale::setFactor(1.0);
        CTestSerialPorts ports;
        TcpReceiver tcp;
        CTestReceiver pty;
        // The rest of the test works on whichever receiver the row selects. The TCP receiver is
        // also built in the serial row, where nothing connects to it.
        CTestReceiver& receiver = serial ? pty : tcp.receiver;
        if (serial) {
            QVERIFY(pty.openPseudoTerminal());
            ports.add(&pty);
            pty.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        }
        CConfig connection(serial ? pty.portPath() : tcp.receiver.networkName(), serial ? 1 : 2);
        if (serial)
            QVERIFY(setLineRate(pty.portPath(), B9600));
        else
            aimAt(connection, tcp.receiver.networkPort());
        AnswerOrderListener listener;
        connection.brokerage()->addListener(&listener);
        // Adds the loss to the listener's own list, so it falls into sequence with the answers.
        // With the listener as the context object, Qt ends this connection when the listener is
        // destroyed.
        connect(&connection, &CConfig::emitConnectionStatus, &listener, [&listener](PortConnectionStatus status) {
            if (status == eConnectionLost)
                listener.seen << QStringLiteral("lost");
        });
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnected), 10000);

        // A long binary header claiming 100 body bytes that never come,
        // then an answer: the framer holds the answer until the claim settles.
        QByteArray claim(28, '\0');
        // The three sync bytes are followed by the header length, 0x1C = 28, which equals the size
        // of the array. Byte 8 is the low byte of the body length. The claim thus needs 28 + 100
        // bytes before any checksum, but only 41 come: the header and the 13 bytes of the answer
        // behind it.
        claim[0] = char(0xAA);
        claim[1] = char(0x44);
        claim[2] = char(0x12);
        claim[3] = char(0x1C);
        claim[8] = char(100);
        receiver.send("<OK\r\n" + claim + "<ERROR:late\r\n");
        // Busy while the answer is read and the link goes: both wait for it.
        QThread::msleep(5);
        receiver.dropLink();
        // No event is handled during the sleep, so the answer and the loss are both waiting when
        // the event loop runs again, and only their order decides the result.
        QThread::msleep(300);
        QTRY_VERIFY_WITH_TIMEOUT(listener.seen.contains("lost"), 5000);
        // "<OK" stands before the claim and can be framed at once. "<ERROR:late" is held until the
        // loss settles the claim, and must still come out ahead of the report of the loss.
        QVERIFY2(listener.seen == (QStringList{"<OK", "<ERROR:late", "lost"}), qPrintable(listener.seen.join(" | ")));
        connection.close();
    }

    // A kind without a device still makes a usable object: open() refuses before it announces any
    // opening, and close() may be called repeatedly, each call reporting the closed status. The
    // error page is -1, as there is none for this kind.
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

    // Ties kinds and settings to the error pages without opening anything, so the names need not
    // exist. USB gives 1; kind 0 gives 1 at the automatic rate, 0 at a fixed rate and 2 when
    // passive; the network gives 3 and kind 3 gives 4.
    void usbConnectionIsPassiveFromTheStart()
    {
        CConfig connection("ttyUSB7", 1);
        QCOMPARE(connection.errorPageKind(), 1);
        CConfig serial("ttyS7", 0);
        QCOMPARE(serial.errorPageKind(), 1);
        qobject_cast<IAbstractDevice*>(serial.device())->deviceSettings()->onDeviceSettingsChanged({{eBaudRate, 115200}});
        QCOMPARE(serial.errorPageKind(), 0);
        qobject_cast<IAbstractDevice*>(serial.device())->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}});
        // The fixed rate of 115200 is still set, so for kind 0 the passive mode takes precedence
        // over the rate.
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
    // Calls the status handler directly instead of using a real link. The entry is removed only if
    // it belongs to the section for new connections and the connection has never been connected;
    // the other two rows keep it.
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
        // Comes last, so that the connection is in the connecting state when
        // forgetIfStillConnecting() looks at it, even in the row that was connected before.
        connection.onConnectionStatusChange(eConnecting);
        connection.forgetIfStillConnecting();
        QFile file(connectionSettingsFilePath());
        // A file that cannot be opened counts as the entry being absent.
        const bool present = file.open(QIODevice::ReadOnly) && file.readAll().contains("10.0.0.5:3001");
        QCOMPARE(present, kept);
    }

    // The connection is never opened: the information object is made by the request itself and
    // then driven by hand. After the limit has been reported, a version that still arrives must
    // not build a model.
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
        // A second report must not raise the signal again, as the count below confirms.
        info->reportLogLimit();
        QCOMPARE(limit.count(), 1);
        info->announce({});
        QCOMPARE(ready.count(), 0);
        QVERIFY(!connection.receiverProperties());
        QCOMPARE(connection.errorPageKind(), 5);
    }

    // The frames of a framing slice cross to the brokerage in one queued
    // call and keep their order; no posted event per frame.
    void framesOfOneSliceReachTheBrokerageInOneHandOver()
    {
        constexpr quint16 kFirstId = 1000;
        constexpr int kFrames = 300;
        const QString path = m_home.path() + "/one-frame.gps";
        {
            // The inner block ends the file's life before the connection plays it, so the frame
            // has been written out completely by then.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            FrameBuilder::BinaryHeader header;
            // This is 999, just below the ids of the chunk, so the frame from the file can be told
            // from the 300 that follow.
            header.messageId = kFirstId - 1;
            header.timeStatus = 180;
            header.week = 2295;
            header.milliseconds = 345600000;
            file.write(FrameBuilder::binary(header, QByteArray(16, '\0')));
        }
        CConfig connection(path, 3);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        // With repeat on, the frame with id 999 could come again and mix with the ids under test.
        device->deviceSettings()->onDeviceSettingsChanged({{ePlaybackRepeat, false}});
        BinaryOrderListener listener;
        connection.brokerage()->addListener(&listener);
        QVERIFY(connection.open());
        // Waits until the file's own frame has passed, so that it is neither in the list nor in
        // the count of hand-overs later on.
        QTRY_COMPARE(listener.ids, QList<quint16>{kFirstId - 1});

        QByteArray chunk;
        QList<quint16> expected;
        for (int i = 0; i < kFrames; ++i) {
            // The ids run from 1000 to 1299, so a lost or swapped frame shows in the comparison.
            // The body is just filler.
            chunk += FrameBuilder::binary(quint16(kFirstId + i), QByteArray(16, char(i)));
            expected << quint16(kFirstId + i);
        }
        // A precondition of the test: a chunk above the slice size would be split for its size
        // alone, and the number of hand-overs would then say less.
        QVERIFY(chunk.size() < CConfig::kFramingSliceBytes);
        listener.ids.clear();
        PostedCallCounter handOvers(connection.brokerage());
        // Passes the bytes in directly, as if the device had read them, so the frames start out as
        // one chunk.
        connection.readData(chunk);
        QTRY_COMPARE(listener.ids.size(), kFrames);
        QCOMPARE(listener.ids, expected);
        // One hand-over a framing slice: the chunk is one slice where framing
        // is fast, a few where it is slow (a sanitized build), never one a frame.
        QVERIFY2(handOvers.count >= 1 && handOvers.count <= 10,
                 qPrintable(QStringLiteral("%1 hand-overs for %2 frames").arg(handOvers.count).arg(kFrames)));
        connection.close();
    }

    // The port just read is compared with the one read before, not with the name the brokerage
    // holds. After COM2 the brokerage is set to COM5 by hand; reading COM2 again is no change and
    // leaves COM5, while USB1 is a change and replaces it.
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
    // The directory is removed when the test object is destroyed, together with the settings and
    // the playback file in it.
    QTemporaryDir m_home;
    // Filled in initTestCase() and kept for the whole run, because the port codes are looked up
    // each time a frame is built.
    CMessageDatabase m_catalogue;
};

// Makes the application object that the widgets and the event loop need, then runs the tests. The
// moc output is included below because classes with Q_OBJECT are declared in a source file and not
// in a header.
QTEST_MAIN(TestConnectionObject)
#include "tst_connectionobject.moc"
#include "moc_ConnectionObjectFakes.cpp"
