/*
 * Runs a serial device's handshake against a scripted receiver on the other end of a
 * pseudo-terminal and checks what each side saw. SerialRig joins the two ends and records
 * statuses, port names, forwarded bytes and one common timeline. A test scripts the receiver first
 * and then calls connectToReceiver, which blocks until the handshake is decided; the receiver
 * lives on the same thread, so it can answer because the device's waits let events run. The time
 * factor is shared by all tests, so init sets it again before each one and a test that needs
 * another value sets it before connecting.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "CSerialDevice.h"
#include "CSerialDeviceSettings.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTimeScale.h"
#include "DeviceHandshake.h"
#include "ShippedCatalogue.h"

#include <memory>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// Serial waits are scaled so that the rate search runs in seconds while the
// receiver (on this thread) still hears each serialconfig before the device
// changes its rate.
constexpr double kSerialTimeScale = 0.05;
// Used where the receiver stays silent and a wait has to run out: the 120000 ms identifier wait
// shrinks to 1200 ms.
constexpr double kTimeoutTimeScale = 0.01;

const QByteArray kIdentifierLine = QByteArray("send ") + DeviceHandshake::kConnectionIdentifier;

// The statuses become plain ints in the order they were emitted, so a test can compare the whole
// history with a literal list; an extra or missing status fails it just as a wrong one does.
QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

// Sets the rate a serial line keeps between uses.
bool setLineRate(const QString& path, speed_t speed)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    termios settings {};
    bool done = ::tcgetattr(fd, &settings) == 0;
    // Each call runs only if the ones before it worked. The settings read first are written back
    // with just the speeds changed, so the line's other modes stay as they were.
    done = done && ::cfsetispeed(&settings, speed) == 0 && ::cfsetospeed(&settings, speed) == 0;
    done = done && ::tcsetattr(fd, TCSANOW, &settings) == 0;
    ::close(fd);
    return done;
}

// Keeps the order in which the lines were heard. The match is case sensitive and looks at the
// start alone, so "send" finds the identifier lines but not "serialconfig 9600 ...".
QList<QByteArray> linesStartingWith(const QList<QByteArray>& lines, const QByteArray& prefix)
{
    QList<QByteArray> found;
    for (const QByteArray& line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

// A serial device on one end of a pseudo-terminal pair, the scripted receiver
// on the other.
struct SerialRig
{
    // Members are destroyed in reverse order, so the spies and the device go before the port
    // provider and the receiver they work with. A new member has to be placed with that in mind.
    CTestReceiver receiver;
    CTestSerialPorts ports;
    std::unique_ptr<CSerialDevice> device;
    std::unique_ptr<QSignalSpy> statuses;
    std::unique_ptr<QSignalSpy> portNames;
    std::unique_ptr<QSignalSpy> data;
    QStringList timeline;   // loader texts and lines the receiver heard, in order

    // The steps depend on each other: the pair must be open before its path can be given to the
    // device, and settings and spies must be in place before a test connects, or the first status
    // would be missed. The lambdas hold this, so a rig must stay where it was built.
    explicit SerialRig(const SettingsMap& settings = {})
    {
        // A failed QVERIFY would just return from the constructor and let the test go on with a
        // null device, so the run is aborted instead.
        if (!receiver.openPseudoTerminal())
            qFatal("openpty failed");
        ports.add(&receiver);
        device = std::make_unique<CSerialDevice>(receiver.portPath());
        device->deviceSettings()->onDeviceSettingsChanged(settings);
        statuses = std::make_unique<QSignalSpy>(device.get(), &CSerialDevice::connectionStatus);
        portNames = std::make_unique<QSignalSpy>(device.get(), &CSerialDevice::sendCurrentPortToMainThread);
        data = std::make_unique<QSignalSpy>(device.get(), &CSerialDevice::sendDataToMainThread);
        // This connection and the next write to the same list, which lets a test check that a text
        // such as "Sending identifier..." came before the line it announces.
        QObject::connect(device.get(), &CSerialDevice::esConnectionStatusString,
                         [this](const QString& text) { timeline << text; });
        QObject::connect(&receiver, &CTestReceiver::lineReceived,
                         [this](const QByteArray& line) { timeline << "heard: " + QString::fromLatin1(line); });
    }

    QByteArray receivedData() const
    {
        QByteArray all;
        for (const QList<QVariant>& call : *data)
            all += call.at(0).toByteArray();
        return all;
    }
};

} // namespace

class TestSerialDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "the port-name check needs the shipped catalogue");
    }

    // Runs before each test and each data row, which undoes the factors 0.01, 0.2 and 1.0 that
    // some tests set for themselves.
    void init()
    {
        CTimeScale::setFactor(kSerialTimeScale);
    }

    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    // The automatic rate keeps the rate the line already has (a passive link
    // changes nothing); the port itself refuses the rate 0.
    void passiveSendsDummyThenIdentifierAndReportsPort_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("lineRate");
        // Two automatic rows with different line rates tell keeping the line's rate apart from
        // applying a default: a device that set 9600 regardless would pass one of them and fail
        // the 57600 one.
        QTest::newRow("fixed 9600") << 9600 << 9600;
        QTest::newRow("automatic, line at 57600") << int(CSerialDeviceSettings::kAutomaticBaudRate) << 57600;
        QTest::newRow("automatic, line at 9600") << int(CSerialDeviceSettings::kAutomaticBaudRate) << 9600;
    }
    void passiveSendsDummyThenIdentifierAndReportsPort()
    {
        QFETCH(int, setting);
        QFETCH(int, lineRate);
        SerialRig rig({{ePassive, true}, {eBaudRate, setting}});
        // The rate is set after the rig has opened the pair and before the device opens its end.
        // Any lineRate other than 9600 becomes 57600 here, so a row with a third rate needs its
        // own constant.
        QVERIFY(setLineRate(rig.receiver.portPath(), lineRate == 9600 ? B9600 : B57600));
        rig.receiver.setBaudRate(lineRate);
        rig.receiver.setPortName(QStringLiteral("COM2"));
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(rig.receiver.lineBaudRate(), lineRate);
        QCOMPARE(rig.device->baudRateToApply(), setting);
        QCOMPARE(rig.receiver.lines(), QList<QByteArray>({"DUMMY", kIdentifierLine}));
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnected}));
        QCOMPARE(rig.portNames->count(), 1);
        QCOMPARE(rig.portNames->at(0).at(0).toString(), QStringLiteral("COM2"));
        QCOMPARE(rig.receiver.breakCount(), 0);
        QVERIFY(rig.device->isConnected());
        QCOMPARE(rig.timeline, QStringList({"heard: DUMMY", "Sending identifier...",
                                            "heard: " + QString::fromLatin1(kIdentifierLine)}));
    }

    void activeFixedRateMovesReceiverToRate_data()
    {
        QTest::addColumn<bool>("handshake");
        QTest::addColumn<QByteArray>("serialConfig");
        QTest::addColumn<int>("flowControl");
        QTest::newRow("no handshake") << false << QByteArray("serialconfig 115200 n 8 1 n on")
                                      << int(QSerialPort::NoFlowControl);
        QTest::newRow("cts handshake") << true << QByteArray("serialconfig 115200 n 8 1 cts on")
                                       << int(QSerialPort::HardwareControl);
    }

    void activeFixedRateMovesReceiverToRate()
    {
        QFETCH(bool, handshake);
        QFETCH(QByteArray, serialConfig);
        QFETCH(int, flowControl);
        SerialRig rig({{eBaudRate, 115200}, {eHardwareHandshake, handshake}});
        QVERIFY(rig.device->connectToReceiver());
        // The identifier is exchanged twice: once before serialconfig, and again after it to prove
        // that both ends meet at the new rate.
        QCOMPARE(rig.timeline,
                 QStringList({"Sending break signal...", "heard: unlogall THISPORT_ALL true", "Sending identifier...",
                              "heard: " + QString::fromLatin1(kIdentifierLine), "heard: " + QString::fromLatin1(serialConfig),
                              "Sending identifier...", "heard: " + QString::fromLatin1(kIdentifierLine)}));
        QCOMPARE(rig.receiver.breakCount(), 2);
        QCOMPARE(rig.receiver.baudRate(), 115200);
        QCOMPARE(rig.device->port()->baudRate(), 115200);
        QCOMPARE(int(rig.device->port()->flowControl()), flowControl);
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnected}));
        QVERIFY(rig.device->isConnected());
    }

    void automaticRateStopsAtFirstRateTheReceiverTakes()
    {
        SerialRig rig({{eBaudRate, "AUTO"}});
        // The search goes down from 921600. With 115200 as the highest supported rate, three rates
        // are refused and the fourth is taken, which gives the four serialconfig lines below.
        rig.receiver.setSupportedBaudRates({9600, 19200, 38400, 57600, 115200});
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "serialconfig"),
                 QList<QByteArray>({"serialconfig 921600 n 8 1 n on", "serialconfig 460800 n 8 1 n on",
                                    "serialconfig 230400 n 8 1 n on", "serialconfig 115200 n 8 1 n on"}));
        QCOMPARE(rig.device->port()->baudRate(), 115200);
        QCOMPARE(rig.device->baudRateToApply(), 0);   // the next handshake searches again
        QCOMPARE(statusValues(*rig.statuses).last(), int(eConnected));
        // The rates the receiver refused were never tried, and the refusals
        // are no reason for a later failure of the link.
        QCOMPARE(rig.receiver.unheardByteCount(), 0);
        // One identifier goes out at the start and one at 115200; trying the three refused rates
        // as well would have made five.
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "send").size(), 2);
        QVERIFY(rig.device->handshakeRefusal().isEmpty());
        QVERIFY2(rig.receivedData().isEmpty(), "the answers of the handshake are not the receiver's data");
    }

    void automaticRateTriesEveryRateThenFailsWithPortClosed()
    {
        SerialRig rig({{eBaudRate, 0}});
        // Answers the first identifier exchange, then nothing.
        QObject::connect(&rig.receiver, &CTestReceiver::lineReceived, &rig.receiver, [&rig](const QByteArray& line) {
            // The zero timer lets this handler finish first, so the receiver can still answer the
            // identifier it has just heard; going silent right here could suppress that answer.
            if (line.startsWith("send"))
                QTimer::singleShot(0, &rig.receiver, [&rig] { rig.receiver.setSilent(true); });
        });
        QVERIFY(!rig.device->connectToReceiver());
        // Eight rates are walked from 921600 down to 9600, then 9600 is asked for once more before
        // the handshake gives up, which makes nine lines.
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "serialconfig"),
                 QList<QByteArray>({"serialconfig 921600 n 8 1 n on", "serialconfig 460800 n 8 1 n on",
                                    "serialconfig 230400 n 8 1 n on", "serialconfig 115200 n 8 1 n on",
                                    "serialconfig 57600 n 8 1 n on", "serialconfig 38400 n 8 1 n on",
                                    "serialconfig 19200 n 8 1 n on", "serialconfig 9600 n 8 1 n on",
                                    "serialconfig 9600 n 8 1 n on"}));
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnectionFailed}));
        QVERIFY2(!rig.device->port()->isOpen(), "a failed rate search closes the port");
        QVERIFY(!rig.device->isConnected());
    }

    // The receiver's refusal is its answer: the rate is not tried, and the
    // refusal is kept for the window.
    void refusedFixedRateFailsWithPortClosed()
    {
        // Four times the usual factor, because the limit checked below is scaled too: a longer
        // wait leaves more room between a quick refusal and a timeout on a slow machine.
        CTimeScale::setFactor(0.2);
        SerialRig rig({{eBaudRate, 115200}});
        rig.receiver.setSupportedBaudRates({9600});
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!rig.device->connectToReceiver());
        QVERIFY2(elapsed.elapsed() < CTimeScale::scaled(CSerialDevice::kSerialConfigIdentifierWaitMs),
                 qPrintable(QString("%1 ms").arg(elapsed.elapsed())));
        QCOMPARE(rig.receiver.baudRate(), 9600);
        QCOMPARE(statusValues(*rig.statuses).last(), int(eConnectionFailed));
        QVERIFY2(!rig.device->port()->isOpen(), "a failed serialconfig step closes the port");
        QCOMPARE(rig.device->handshakeRefusal().command, QStringLiteral("serialconfig 115200 n 8 1 n on"));
        QCOMPARE(rig.device->handshakeRefusal().answer, QStringLiteral("<ERROR:Parameter 2 Out Of Range"));
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "send").size(), 1);
        QCOMPARE(rig.receiver.unheardByteCount(), 0);
        QVERIFY(rig.receivedData().isEmpty());
    }

    void noIdentifierReplyFailsWithPortClosed_data()
    {
        QTest::addColumn<bool>("passive");
        QTest::newRow("passive") << true;
        QTest::newRow("active") << false;
    }

    void noIdentifierReplyFailsWithPortClosed()
    {
        QFETCH(bool, passive);
        CTimeScale::setFactor(kTimeoutTimeScale);
        SerialRig rig({{ePassive, passive}, {eBaudRate, 9600}});
        rig.receiver.setSilent(true);
        CDebugCapture capture;
        QVERIFY(!rig.device->connectToReceiver());
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnectionFailed}));
        QVERIFY(!rig.device->port()->isOpen());
        if (!passive)
            QVERIFY(capture.contains(QStringLiteral("initially signature not received even after waiting for 2min...")));
    }

    // A refusal is the receiver's answer: the handshake ends with it at once,
    // the port closed, and keeps its text for the window. A refused line
    // before the identifier command, answered late, is not the command's.
    void refusedIdentifierEndsTheHandshakeAtOnce_data()
    {
        // The active rows cover a fixed and a searched rate, since neither may go on to
        // serialconfig after a refused identifier. In the last row the refusal belongs to the
        // dummy line, so connecting is the right outcome.
        QTest::addColumn<bool>("passive");
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<QByteArray>("refusedLine");
        QTest::addColumn<bool>("connects");
        QTest::newRow("passive") << true << 9600 << QByteArray("send") << false;
        QTest::newRow("active, fixed rate") << false << 115200 << QByteArray("send") << false;
        QTest::newRow("active, automatic rate") << false << 0 << QByteArray("send") << false;
        QTest::newRow("passive, the dummy line refused late") << true << 9600 << QByteArray("dummy") << true;
    }
    void refusedIdentifierEndsTheHandshakeAtOnce()
    {
        QFETCH(bool, passive);
        QFETCH(int, baudRate);
        QFETCH(QByteArray, refusedLine);
        QFETCH(bool, connects);
        SerialRig rig({{ePassive, passive}, {eBaudRate, baudRate}});
        rig.receiver.refuseLine(refusedLine, "Invalid Command");
        // Answered after the dummy step's pause, in the identifier exchange.
        rig.receiver.delayLineAnswers("dummy", 10 * CTimeScale::scaled(CSerialDevice::kCommandPauseMs));
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(rig.device->connectToReceiver(), connects);
        // The limit is half the identifier wait, so a handshake that sat out the wait before
        // noticing the refusal fails here even if its result is the same.
        QVERIFY2(elapsed.elapsed() < CTimeScale::scaled(CSerialDevice::kIdentifierWaitMs) / 2,
                 qPrintable(QString("%1 ms").arg(elapsed.elapsed())));
        // The late refusal of the dummy line must leave no trace, and the port name still arrives
        // once. The checks after this block are for the refused rows.
        if (connects) {
            QVERIFY(rig.device->handshakeRefusal().isEmpty());
            QCOMPARE(rig.portNames->count(), 1);
            return;
        }
        QCOMPARE(statusValues(*rig.statuses), QList<int>({eConnecting, eConnectionFailed}));
        QCOMPARE(rig.device->handshakeRefusal().command, QString::fromLatin1(kIdentifierLine));
        QCOMPARE(rig.device->handshakeRefusal().answer, QStringLiteral("<ERROR:Invalid Command"));
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "send"), QList<QByteArray>({kIdentifierLine}));
        QVERIFY(linesStartingWith(rig.receiver.lines(), "serialconfig").isEmpty());
        QCOMPARE(rig.portNames->count(), 0);
        QVERIFY(rig.receivedData().isEmpty());
        QVERIFY(!rig.device->port()->isOpen());
    }

    void portThatDoesNotOpenFails()
    {
        CSerialDevice device(QStringLiteral("/dev/tarvik-no-such-port"));
        QSignalSpy statuses(&device, &CSerialDevice::connectionStatus);
        CDebugCapture capture;
        QVERIFY(!device.connectToReceiver());
        QCOMPARE(statusValues(statuses), QList<int>({eConnectionFailed}));
        QVERIFY(capture.contains(QStringLiteral("Problem in opening up the Serial Connection")));
    }

    // Root opens any node, so the refusal comes from the port provider.
    void portTheUserMayNotOpenKeepsItsReason()
    {
        CTestSerialPorts ports;
        ports.refuseOpening(QSerialPort::PermissionError);
        CSerialDevice device(QStringLiteral("/dev/ttyS0"));
        QSignalSpy statuses(&device, &CSerialDevice::connectionStatus);
        QVERIFY(!device.connectToReceiver());
        QCOMPARE(statusValues(statuses), QList<int>({eConnectionFailed}));
        QCOMPARE(device.openError(), QSerialPort::PermissionError);
        // NoError lifts the refusal. The second attempt on the same device then fails for another
        // reason, which shows that openError holds the latest attempt's error and not the first
        // one's.
        ports.refuseOpening(QSerialPort::NoError);
        device.setName(QStringLiteral("/dev/tarvik-no-such-port"));
        QVERIFY(!device.connectToReceiver());
        QCOMPARE(device.openError(), QSerialPort::DeviceNotFoundError);
    }

    void identifierReplyGivesPortName_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("portName");
        // The second row has a closing bracket but no name: the link still comes up and no port is
        // reported. In the third, a later ']' follows, so reading up to the last bracket would
        // give a wrong name. In the last, "COM1 true;" begins like a real port but has to match
        // the catalogue as a whole.
        QTest::newRow("prompt after identifier and OK") << QByteArray("\r\n%ID%\r\n<OK\r\n[COM2]") << "COM2";
        QTest::newRow("no prompt") << QByteArray("\r\n%ID%\r\n<OK]") << "";
        QTest::newRow("text after the prompt") << QByteArray("\r\n%ID%\r\n<OK\r\n[COM1]\r\n<extra]") << "COM1";
        QTest::newRow("name not in the catalogue") << QByteArray("\r\n%ID%\r\n<OK\r\n[COM1 true;]") << "";
    }

    void identifierReplyGivesPortName()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, portName);
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}});
        rig.receiver.setIdentifierReply(reply);
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(rig.portNames->count(), portName.isEmpty() ? 0 : 1);
        if (!portName.isEmpty())
            QCOMPARE(rig.portNames->at(0).at(0).toString(), portName);
    }

    void identifierWithoutBracketWaitsForPrompt()
    {
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}});
        rig.receiver.setIdentifierReply("\r\n%ID%\r\n<OK\r\n");
        QObject::connect(&rig.receiver, &CTestReceiver::lineReceived, &rig.receiver, [&rig](const QByteArray& line) {
            // The 100 ms are real time and not scaled, so the prompt arrives apart from the reply
            // and the device has to go on reading after the OK.
            if (line.startsWith("send"))
                QTimer::singleShot(100, &rig.receiver, [&rig] { rig.receiver.send("[COM3]"); });
        });
        QVERIFY(rig.device->connectToReceiver());
        QCOMPARE(rig.portNames->count(), 1);
        QCOMPARE(rig.portNames->at(0).at(0).toString(), QStringLiteral("COM3"));
    }

    // What comes before the reply is not the receiver's data; what follows
    // the prompt's ']' in the same chunk is, and reaches the framer first.
    void onlyBytesAfterTheReplyAreForwarded()
    {
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}});
        rig.receiver.send("EARLY");
        rig.receiver.setIdentifierReply("\r\n%ID%\r\n<OK\r\n[COM1]TAIL");
        QVERIFY(rig.device->connectToReceiver());
        rig.receiver.send("NEXT");
        // The exact comparison covers three things: EARLY must be gone, TAIL must not be lost
        // along with the reply, and NEXT must come after it. It is retried because NEXT arrives
        // through later events.
        QTRY_COMPARE(rig.receivedData(), QByteArray("TAILNEXT"));
    }

    void readOnlyLinkWritesNothingQueued()
    {
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}, {eReadOnly, true}});
        QVERIFY(rig.device->connectToReceiver());
        // These are 21 bytes; at ten bits each they make 210 bits, about 22 ms at 9600, so the
        // wait below is more than four times what the line would need.
        rig.device->writeData("\r\nlog versiona once\r\n");
        // Waits out the line's way over the pair: some 25 ms at 9600 baud.
        QTest::qWait(100);
        // Even the DUMMY line that opens the other passive handshakes is left out here.
        QCOMPARE(rig.receiver.lines(), QList<QByteArray>({kIdentifierLine}));
    }

    void portUnlogStepRunsOnceAndClearsTheName()
    {
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}, {eUnlogPort, "COM2"}});
        QVERIFY(rig.device->connectToReceiver());
        // Polled, as the line may still be on its way when connectToReceiver returns. The name is
        // looked at afterwards, so an empty one means it was used and then cleared.
        QTRY_VERIFY(rig.receiver.lines().contains("unlogall COM2 true"));
        auto* settings = static_cast<CSerialDeviceSettings*>(rig.device->deviceSettings());
        QVERIFY(settings->unlogPort().isEmpty());
    }

    void closeDuringIdentifierWaitEndsItAtOnce()
    {
        // Real time on purpose: at the usual 0.05 the wait would last 6000 ms, too near the 5000
        // ms limit below to tell an early end from a timeout.
        CTimeScale::setFactor(1.0);
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}});
        rig.receiver.setSilent(true);
        // Closed once the receiver heard the identifier request: the device waits for the reply then.
        QObject::connect(&rig.receiver, &CTestReceiver::lineReceived, &rig.receiver, [&rig](const QByteArray& line) {
            // The zero timer makes closeConnection run from the event loop inside the device's own
            // wait, in the middle of connectToReceiver, and not inside the receiver's signal.
            if (line.startsWith("send"))
                QTimer::singleShot(0, rig.device.get(), &CSerialDevice::closeConnection);
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!rig.device->connectToReceiver());
        QVERIFY2(elapsed.elapsed() < 5000, "the 120000 ms wait ends when the close arrives");
        QCOMPARE(statusValues(*rig.statuses).last(), int(eConnectionFailed));
        QVERIFY(!rig.device->port()->isOpen());
    }

    void closeDuringRateSearchEndsHandshake()
    {
        SerialRig rig({{eBaudRate, 0}});
        QObject::connect(&rig.receiver, &CTestReceiver::lineReceived, &rig.receiver, [&rig](const QByteArray& line) {
            if (line.startsWith("send"))
                QTimer::singleShot(0, &rig.receiver, [&rig] { rig.receiver.setSilent(true); });
            // The close arrives while the search is at its second rate, so two serialconfig lines
            // are heard, for 921600 and 460800.
            if (line.startsWith("serialconfig 460800"))
                QTimer::singleShot(0, rig.device.get(), &CSerialDevice::closeConnection);
        });
        QVERIFY(!rig.device->connectToReceiver());
        QCOMPARE(linesStartingWith(rig.receiver.lines(), "serialconfig").size(), 2);
        QCOMPARE(rig.receiver.breakCount(), 4);   // the handshake's and the 921600 try's; none after the close
        QCOMPARE(statusValues(*rig.statuses).last(), int(eConnectionFailed));
        QVERIFY(!rig.device->port()->isOpen());
    }

    void workerThreadCarriesBothWaysAndCloseReturnsDevice()
    {
        SerialRig rig({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(rig.device->connectToReceiver());
        QThread worker;
        // The handshake ran on the test thread; the traffic from here on runs on the worker. An
        // object can be moved only from the thread it lives in, which is still this one.
        rig.device->moveToThread(&worker);
        worker.start();

        // After the handshake the answers to commands count as data too, so the OK and the prompt
        // are expected ahead of #VERSIONA below.
        rig.device->writeData("\r\nlog versiona once\r\n");
        QTRY_VERIFY(rig.receiver.lines().contains("log versiona once"));
        rig.receiver.send("#VERSIONA\r\n");
        // The receiver answers the line first, as a receiver does.
        QTRY_COMPARE(rig.receivedData(), QByteArray("\r\n<OK\r\n[COM1]#VERSIONA\r\n"));

        // Queued, so that the close runs on the worker thread the device lives in; a direct call
        // would run it on this one.
        QMetaObject::invokeMethod(rig.device.get(), "closeConnection", Qt::QueuedConnection);
        // Closing has to hand the device back from the worker's side. The worker is stopped only
        // after that, since without its event loop the queued close would not run.
        QTRY_COMPARE(rig.device->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!rig.device->port()->isOpen());
        worker.quit();
        // A QThread destroyed while it still runs ends the program, so the worker must have
        // finished before it goes out of scope.
        QVERIFY(worker.wait(2000));
    }

    void listerPresentsTestPorts()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.openPseudoTerminal());
        {
            // The inner scope destroys the test provider before the last check, which asks that
            // some provider is in place again afterwards.
            CTestSerialPorts ports;
            ports.add(&receiver, QStringLiteral("Scripted"), QStringLiteral("Orvane"));
            const QList<SerialPortDescription> listed = ISerialPortProvider::current()->availablePorts();
            QCOMPARE(listed.size(), 1);
            QCOMPARE(listed.at(0).portName, receiver.portPath());
            QCOMPARE(listed.at(0).manufacturer, QStringLiteral("Orvane"));
        }
        QVERIFY(ISerialPortProvider::current() != nullptr);
    }

private:
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestSerialDevice)
#include "tst_serialdevice.moc"
