/*
 * Exercises message routing from end to end: agents subscribe through a brokerage, frames are
 * pushed in, and the tests check what agents and listeners received and which bytes the recording
 * device was told to write. A frame goes to the listeners first, then through the port filter and
 * the decoder of its id, and last to the agents of that id's broker. Most tests route a frame
 * synchronously, while the later ones hand frames over and need the event loop to run before
 * anything arrives. The message and port names rest on a catalogue loaded once before the first
 * test.
 */
#include <QtTest>

#include <cstring>
#include <functional>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CDebugCapture.h"
#include "CElevationCutOff.h"
#include "CFrameBuilder.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "LogRequests.h"
#include "RoutingFakes.h"
#include "ShippedCatalogue.h"
#include "CTimeScale.h"

namespace {

constexpr quint16 kBestPos = 42;
constexpr quint16 kVersion = 37;
// A port's code plus 30 names its virtual port 30: COM1 is 32 (0x20), giving 62, and COM2 is 64,
// giving 94.
constexpr quint8 kCom1Port30Address = 62;   // COM1_30
constexpr quint8 kCom2Port30Address = 94;   // COM2_30

// Builds a 72-byte body behind the 28-byte header: 8 zero bytes, the latitude as an 8-byte double,
// then 72 - 16 = 56 zero bytes. The latitude therefore starts at byte 28 + 8 = 36 of the frame,
// which the nested event loop test relies on. Tests give each frame a different latitude to tell
// which one was decoded last.
QByteArray bestPos(quint8 portAddress = kCom1Port30Address, quint8 messageType = 0,
                   double latitude = 0.0)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPos;
    header.messageType = messageType;
    header.portAddress = portAddress;
    QByteArray body(8, '\0');
    FrameBuilder::appendDouble(body, latitude);
    body.append(QByteArray(72 - body.size(), '\0'));
    return FrameBuilder::binary(header, body);
}

void route(CBrokerage& brokerage, const QByteArray& frame)
{
    // The message id is the little-endian 16-bit value at bytes 4 and 5 of the header. The frame's
    // length is not checked, so callers must pass at least 6 bytes.
    const quint16 id = qFromLittleEndian<quint16>(frame.constData() + 4);
    brokerage.routeToBroker(frame, id, eBinaryMessage);
}

double latitudeOf(CBrokerage& brokerage)
{
    // NaN stands for a missing decoder or one of another type, so it cannot be mistaken for the
    // 0.0 of a decoder that has not yet seen a frame.
    auto* decoder = qobject_cast<CBestPos*>(brokerage.parserFor(kBestPos));
    return decoder ? decoder->getLatitude() : qQNaN();
}

// A brokerage on a connected serial link whose receiver port is COM1.
struct Rig
{
    // Declared before the brokerage, which holds a pointer to it: members are destroyed in reverse
    // order, so the device outlives the brokerage.
    FakeDevice device;
    CBrokerage brokerage;

    explicit Rig(int kind = 0, bool connected = true, const QString& port = QStringLiteral("COM1"))
        : device(kind, connected)
    {
        brokerage.setDevice(&device);
        brokerage.setPortName(port);
    }

    // Without a port the log is asked for on virtual port 30 of the rig's own port, so "COM1"
    // becomes "COM1_30" and a rig with no port name asks for "_30". An empty string means this
    // default and cannot be passed on as an empty port. A cancel must name the same id, format and
    // port as the subscription it ends, and the same defaults in both helpers make them match.
    void subscribe(QObject* agent, quint16 id = kBestPos, int format = eBinaryMessage,
                   const QString& port = QString())
    {
        brokerage.requestLog(agent, id, format, eOnTime, 1.0, 0.0, 0,
                             port.isEmpty() ? brokerage.portName() + "_30" : port);
    }
    void cancel(QObject* agent, quint16 id = kBestPos, int format = eBinaryMessage,
                const QString& port = QString())
    {
        brokerage.cancelLog(agent, id, format,
                            port.isEmpty() ? brokerage.portName() + "_30" : port);
    }
};

// Every frame a listener is offered, binary ones by id and text ones by
// name, in one list.
class OrderListener : public QObject,
                      public IBinaryListenerWidgetAgent,
                      public IAsciiListenerWidgetAgent,
                      public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent IAsciiListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    QStringList seen;
    // Runs after the frame is added to seen, and still inside the brokerage's notification, so it
    // can query state that describes the frame being delivered.
    std::function<void(const QByteArray&)> onBinary;
    void notifyBinaryMessage(QByteArray message, quint16 messageId) override
    {
        seen << QString::number(messageId);
        if (onBinary)
            onBinary(message);
    }
    void notifyAsciiMessage(QByteArray, QString messageName) override { seen << messageName; }
    std::function<void()> onAbbreviated;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString) override
    {
        // An abbreviated frame is recorded by its trimmed text and not by its name: "<OK\r\n"
        // appears as "<OK". The answer tests need the text to tell a command answer from a report.
        seen << QString::fromLatin1(message.trimmed());
        if (onAbbreviated)
            onAbbreviated();
    }
};

// Counts the queued calls delivered to an object.
class PostedCallCounter : public QObject
{
public:
    // Install it once the setup is done, because it counts every queued call the watched object
    // receives from then on.
    explicit PostedCallCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A call posted through the meta-object system or a queued connection arrives as a
        // MetaCall event, while a direct call produces no event and is not counted.
        if (event->type() == QEvent::MetaCall)
            ++count;
        // Returning false passes the event on, so counting does not hold back the hand-over being
        // measured.
        return false;
    }
};

constexpr quint16 kElevationCutoff = 1735;

// The receiver's answer to an ELEVATIONCUTOFF command heard on COM1.
QByteArray cutoffAnswer(quint32 responseCode)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kElevationCutoff;
    // The 0x80 bit marks a response and not a log. Its body here is just the 32-bit response code:
    // 1 is the OK and 31 a refusal in the test that uses it.
    header.messageType = 0x80;
    header.portAddress = kCom1Port30Address;
    QByteArray body;
    FrameBuilder::appendU32(body, responseCode);
    return FrameBuilder::binary(header, body);
}

// For frames the device recorded: a binary request carries its own message id at the same place as
// a received frame.
quint16 requestId(const QByteArray& request)
{
    return qFromLittleEndian<quint16>(request.constData() + 4);
}

} // namespace

class TestBrokerage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Requests, port checks and ASCII message names look up the
    // catalogue, so a failed load stops the whole run here instead of failing each test for an
    // unrelated reason.
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes come from the shipped catalogue");
    }

    void cleanupTestCase()
    {
        m_catalogue.clear();
    }

    void unsubscribedFrameReachesOnlyBinaryListeners()
    {
        Rig rig;
        FakeAgent agent;
        FakeBinaryListener listener;
        rig.brokerage.addListener(&listener);
        // The agent subscribes to id 37 while the frame has id 42, so a broker exists but not for
        // this frame.
        rig.subscribe(&agent, kVersion);
        route(rig.brokerage, bestPos());
        QCOMPARE(listener.frames.size(), 1);
        QCOMPARE(listener.frames.at(0).first, kBestPos);
        QCOMPARE(listener.frames.at(0).second, bestPos());
        QVERIFY(agent.notified.isEmpty());
        // A decoder is created by a subscription and not by an arriving frame.
        QVERIFY(!rig.brokerage.parserFor(kBestPos));
    }

    void acceptedFrameReachesAgentThroughBrokerOfItsId()
    {
        Rig rig;
        FakeAgent agent;
        FakeBinaryListener listener;
        bool agentBeforeListener = false;
        // Samples the agent's state at the moment the listener is called. If the agent had been
        // served first, its list would already hold the frame and the flag would turn true.
        listener.onFrame = [&] { agentBeforeListener = !agent.notified.isEmpty(); };
        rig.brokerage.addListener(&listener);
        rig.subscribe(&agent);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 51.5));
        QCOMPARE(agent.notified.size(), 1);
        QCOMPARE(agent.notified.at(0).first, int(kBestPos));
        QCOMPARE(agent.notified.at(0).second, bestPos(kCom1Port30Address, 0, 51.5));
        QCOMPARE(latitudeOf(rig.brokerage), 51.5);
        QVERIFY2(!agentBeforeListener, "listeners hear a frame before it is decoded");
    }

    void frameTheDecoderRejectsReachesListenersOnly()
    {
        Rig rig;
        FakeAgent agent;
        FakeBinaryListener listener;
        rig.brokerage.addListener(&listener);
        rig.subscribe(&agent);
        // The body has 40 bytes where bestPos builds 72. The listener still gets the frame because
        // it is served before decoding, and a failed decode ends the path before the agent.
        route(rig.brokerage, FrameBuilder::binary(kBestPos, QByteArray(40, '\0')));
        QCOMPARE(listener.frames.size(), 1);
        QVERIFY(agent.notified.isEmpty());
    }

    // The filter compares the header's port address with the code of the link's virtual port 30.
    // For COM1 that is 62, so 63 and 94 are dropped silently. A set 0x80 bit lets a frame through
    // whatever its port, also with further bits set as in 0xA0, and kind 3, playback, skips the
    // comparison. An unknown port name is an error to report, whereas an empty one only means that
    // the port is not known yet.
    void portAddressFilter_data()
    {
        QTest::addColumn<QString>("portName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("messageType");
        QTest::addColumn<int>("portAddress");
        QTest::addColumn<bool>("notified");
        QTest::addColumn<bool>("mismatch");
        QTest::newRow("own virtual port 30") << "COM1" << 0 << 0 << 62 << true << false;
        QTest::newRow("same port, other virtual port") << "COM1" << 0 << 0 << 63 << false << false;
        QTest::newRow("other port") << "COM1" << 0 << 0 << 94 << false << false;
        QTest::newRow("response on any port") << "COM1" << 0 << 0x80 << 94 << true << false;
        QTest::newRow("response with format bits") << "COM1" << 2 << 0xA0 << 0x20 << true << false;
        QTest::newRow("playback, any header") << "COM1" << 3 << 0x00 << 0x99 << true << false;
        // The header field holds one byte, so a port code that needs more can only be matched by
        // its low byte, 190 here.
        QTest::newRow("high port code compared by low byte") << "ICOM1" << 2 << 0 << 190 << true << false;
        QTest::newRow("port name not in catalogue") << "BOGUS" << 0 << 0 << 62 << false << true;
        QTest::newRow("port name not known yet") << "" << 0 << 0 << 62 << false << false;
    }

    void portAddressFilter()
    {
        QFETCH(QString, portName);
        QFETCH(int, kind);
        QFETCH(int, messageType);
        QFETCH(int, portAddress);
        QFETCH(bool, notified);
        QFETCH(bool, mismatch);
        Rig rig(kind, true, portName);
        // Created after the rig, so that signals emitted while setting the device and the port
        // name do not count.
        QSignalSpy status(&rig.brokerage, &CBrokerage::connectionStatusChanged);
        FakeAgent agent;
        rig.subscribe(&agent);
        route(rig.brokerage, bestPos(quint8(portAddress), quint8(messageType)));
        QCOMPARE(agent.notified.size(), notified ? 1 : 0);
        QCOMPARE(status.size(), mismatch ? 1 : 0);
        if (mismatch)
            QCOMPARE(status.at(0).at(0).value<PortConnectionStatus>(), eNotConnected);
    }

    void mismatchIsReportedOncePerSetOfBrokers()
    {
        // BOGUS has no code in the catalogue, so no frame can be matched to the link and each one
        // meets the mismatch path.
        Rig rig(0, true, QStringLiteral("BOGUS"));
        QSignalSpy status(&rig.brokerage, &CBrokerage::connectionStatusChanged);
        FakeAgent agent;
        rig.subscribe(&agent);
        CDebugCapture debug;
        route(rig.brokerage, bestPos());
        route(rig.brokerage, bestPos());
        QCOMPARE(status.size(), 1);
        QVERIFY(debug.contains(QStringLiteral("--------11----onPortAddressMisMatch-------------")));
        QVERIFY(debug.contains(
            QStringLiteral("---------reqPordADdress value not found in database or passed wrong value-------")));
        // A broker created later reports again.
        FakeAgent other;
        // Id 101 has no broker yet, so this subscription changes the set of brokers and arms the
        // report again: the status count goes from 1 to 2.
        rig.subscribe(&other, 101);
        route(rig.brokerage, FrameBuilder::binary(101, QByteArray(44, '\0')));
        QCOMPARE(status.size(), 2);
    }

    // With no port name the request must go to the port it is heard on, and incoming logs cannot
    // be matched yet. Any response shows which port the receiver hears the link on, so the first
    // one settles the address.
    void portOfTheLinkIsLearntFromTheFirstResponse()
    {
        Rig rig(0, true, QString());
        QSignalSpy status(&rig.brokerage, &CBrokerage::connectionStatusChanged);
        FakeAgent agent;
        rig.subscribe(&agent);
        QCOMPARE(rig.device.writes.size(), 1);
        // Byte 28 is the start of the request's body, right after the header, where the LOG
        // request holds its 32-bit port code.
        QCOMPARE(qFromLittleEndian<quint32>(rig.device.writes.at(0).constData() + 28),
                 quint32(LogRequest::kThisPort30Code));

        route(rig.brokerage, bestPos(kCom1Port30Address));
        QVERIFY2(agent.notified.isEmpty(), "a log cannot be attributed before the port is known");
        QCOMPARE(status.size(), 0);

        // The receiver answers a command heard on COM1 (port address 0x20).
        FrameBuilder::BinaryHeader header;
        // Nobody subscribes to id 178. The port is learnt from the response's header, before any
        // broker or decoder matters.
        header.messageId = 178;
        header.messageType = 0x80;
        header.portAddress = 0x20;
        QByteArray body;
        FrameBuilder::appendU32(body, 1);
        route(rig.brokerage, FrameBuilder::binary(header, body));
        // The response gives the port itself, 0x20 = 32, and the stored address is that of its
        // virtual port 30: 32 + 30 = 62. Logs for 62 now pass and those for 94 do not.
        QCOMPARE(rig.brokerage.learnedPortAddress(), int(kCom1Port30Address));

        route(rig.brokerage, bestPos(kCom1Port30Address));
        route(rig.brokerage, bestPos(kCom2Port30Address));
        QCOMPARE(agent.notified.size(), 1);
        QCOMPARE(status.size(), 0);
    }

    void twoAgentsOnOneIdGetOneBrokerAndOneUnlogAfterTheLast()
    {
        Rig rig;
        FakeAgent first, second;
        rig.subscribe(&first);
        rig.subscribe(&second);
        QCOMPARE(rig.brokerage.brokers().size(), 1);
        QCOMPARE(rig.device.writes.size(), 2);
        QCOMPARE(requestId(rig.device.writes.at(0)), LogRequest::kLogMessageId);
        // A second subscription sends the same LOG again, though it shares the broker. Only
        // releasing is counted: the UNLOG waits for the last agent.
        QCOMPARE(rig.device.writes.at(1), rig.device.writes.at(0));
        QObject* decoder = rig.brokerage.parserFor(kBestPos);

        route(rig.brokerage, bestPos());
        QCOMPARE(first.notified.size(), 1);
        QCOMPARE(second.notified.size(), 1);

        rig.cancel(&first);
        QCOMPARE(rig.device.writes.size(), 2);
        route(rig.brokerage, bestPos());
        QCOMPARE(first.notified.size(), 1);
        QCOMPARE(second.notified.size(), 2);

        // The count reaches zero here, so the UNLOG goes out and the broker is dropped. The
        // decoder stays, so that its last values can still be read.
        rig.cancel(&second);
        QCOMPARE(rig.device.writes.size(), 3);
        QCOMPARE(rig.device.writes.at(2), LogRequest::binaryUnlog(kBestPos, kCom1Port30Address));
        QVERIFY(rig.brokerage.brokers().isEmpty());
        QCOMPARE(rig.brokerage.parserFor(kBestPos), decoder);

        // A repeated cancel finds no subscription. It must neither write another UNLOG nor take
        // the count below zero.
        rig.cancel(&second);
        QCOMPARE(rig.device.writes.size(), 3);
    }

    void asciiSubscriptionsAreCountedLikeBinaryOnes()
    {
        // In ASCII the LOG and UNLOG are text lines naming the port and the message with an A at
        // its end, so the check is on the line's text and not on a binary frame.
        Rig rig;
        FakeAgent first, second;
        rig.subscribe(&first, kBestPos, eAsciiMessage);
        rig.subscribe(&second, kBestPos, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 2);
        QVERIFY(rig.device.writes.at(0).startsWith("\r\n#LOGA,COM1_30,"));

        rig.cancel(&first, kBestPos, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 2);
        rig.cancel(&second, kBestPos, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 3);
        QCOMPARE(rig.device.writes.at(2), QByteArray("\r\nUNLOG COM1_30 BESTPOSA\r\n"));
        QVERIFY(rig.brokerage.brokers().isEmpty());
    }

    // Both formats share the id's broker, but each is counted for itself. Were there one count per
    // id, cancelling the binary log first would leave one subscriber, and the later ASCII UNLOG
    // would leave the binary log running on the receiver.
    void releasingOneFormatLeavesNoLogOfTheOtherBehind()
    {
        Rig rig;
        FakeAgent binary, ascii;
        rig.subscribe(&binary);
        rig.subscribe(&ascii, kBestPos, eAsciiMessage);
        rig.device.writes.clear();

        rig.cancel(&binary);
        QCOMPARE(rig.device.writes, QList<QByteArray>({LogRequest::binaryUnlog(kBestPos, kCom1Port30Address)}));
        rig.cancel(&ascii, kBestPos, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 2);
        QCOMPARE(rig.device.writes.at(1), QByteArray("\r\nUNLOG COM1_30 BESTPOSA\r\n"));
        QVERIFY(rig.brokerage.brokers().isEmpty());
    }

    void logsOnDifferentPortsAreReleasedPerPort()
    {
        Rig rig;
        FakeAgent tile, logging;
        rig.subscribe(&tile);
        // Named without "_30", so this log runs on COM2 itself, code 64, while the tile's runs on
        // COM1_30, code 62. Each cancel must send the UNLOG to its own port.
        rig.subscribe(&logging, kBestPos, eBinaryMessage, QStringLiteral("COM2"));
        rig.device.writes.clear();
        rig.cancel(&tile);
        QCOMPARE(rig.device.writes, QList<QByteArray>({LogRequest::binaryUnlog(kBestPos, kCom1Port30Address)}));
        rig.cancel(&logging, kBestPos, eBinaryMessage, QStringLiteral("COM2"));
        QCOMPARE(rig.device.writes.size(), 2);
        QCOMPARE(rig.device.writes.at(1), LogRequest::binaryUnlog(kBestPos, 64));
    }

    void subscribingAgainGivesAFreshDecoder()
    {
        Rig rig;
        FakeAgent agent;
        rig.subscribe(&agent);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 12.0));
        QCOMPARE(latitudeOf(rig.brokerage), 12.0);
        rig.cancel(&agent);
        // Cancelling leaves the decoder and its last value in place. The new subscription below
        // replaces it, so an old position cannot pass for a new one.
        QCOMPARE(latitudeOf(rig.brokerage), 12.0);
        rig.subscribe(&agent);
        QCOMPARE(latitudeOf(rig.brokerage), 0.0);
        // Carries out pending deleteLater() calls, which no event loop does here. The check is
        // repeated because the delayed removal of the old decoder must not take the new one with
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(latitudeOf(rig.brokerage), 0.0);
    }

    // What routing remembers of an id goes with its broker and decoder: after
    // the tiles' brokers and decoders are deleted, frames reach the listeners
    // only, and a new subscription's decoder and broker get the next frame.
    void routingFollowsBrokersAndDecodersBeingDeleted()
    {
        Rig rig;
        FakeAgent agent;
        FakeBinaryListener listener;
        rig.brokerage.addListener(&listener);
        rig.subscribe(&agent);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 12.0));
        QCOMPARE(agent.notified.size(), 1);

        // Both go without a cancel. Anything routing had cached for the id, a pointer to the
        // broker or the decoder, would now dangle, and the next frame would go through it.
        rig.brokerage.deleteBrokers();
        rig.brokerage.deleteParsers();
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 13.0));
        // The listener has now had 12.0 and 13.0, while the agent's count stays at 1 because its
        // broker is gone.
        QCOMPARE(listener.frames.size(), 2);
        QCOMPARE(agent.notified.size(), 1);
        QVERIFY(!rig.brokerage.parserFor(kBestPos));

        FakeAgent next;
        rig.subscribe(&next);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 14.0));
        QCOMPARE(next.notified.size(), 1);
        QCOMPARE(latitudeOf(rig.brokerage), 14.0);
        QCOMPARE(agent.notified.size(), 1);

        // The same must hold when the broker goes by an ordinary cancel: 15.0 finds no broker,
        // although the id had just been routed.
        rig.cancel(&next);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 15.0));
        QCOMPARE(next.notified.size(), 1);
    }

    // The decoder an agent took stays valid after its broker was dropped and
    // the id subscribed again (as the save housekeeping does).
    void decoderTakenBeforeAResubscriptionStaysValid()
    {
        Rig rig;
        FakeAgent agent;
        rig.subscribe(&agent);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 12.0));
        // A QPointer turns null when its object is destroyed, so the test can notice a deletion
        // without touching freed memory.
        QPointer<QObject> taken = rig.brokerage.parserFor(kBestPos);
        QVERIFY(taken);
        rig.cancel(&agent);
        rig.subscribe(&agent);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(taken, "the decoder taken before the new subscription was destroyed");
        // The old decoder keeps 12.0 because later frames go to its replacement. The holder sees a
        // stable value, not one that changes under it.
        QCOMPARE(qobject_cast<CBestPos*>(taken.data())->getLatitude(), 12.0);
        route(rig.brokerage, bestPos(kCom1Port30Address, 0, 14.0));
        QCOMPARE(latitudeOf(rig.brokerage), 14.0);
        QCOMPARE(agent.notified.size(), 2);
        // No events are processed between this call and the check, so deleteParsers must destroy
        // the replaced decoders at once as well as the current ones.
        rig.brokerage.deleteParsers();
        QVERIFY2(!taken, "replaced decoders go with the others");
    }

    void asciiRequestsWithoutPortNameNameTheOwnPort()
    {
        Rig rig(0, true, QString());
        FakeAgent agent;
        // "_30" is what a rig without a port name produces: a suffix with no port before it. Sent
        // as it stands it would name no port, so it has to become THISPORT_30 in the LOG's header,
        // in its body and in the UNLOG.
        rig.brokerage.requestLog(&agent, kVersion, eAsciiMessage, eOnce, 0, 0, 0, QStringLiteral("_30"));
        rig.brokerage.cancelLog(&agent, kVersion, eAsciiMessage, QStringLiteral("_30"));
        QCOMPARE(rig.device.writes.size(), 2);
        QVERIFY2(rig.device.writes.at(0).startsWith("\r\n#LOGA,THISPORT_30,"), rig.device.writes.at(0));
        QVERIFY(rig.device.writes.at(0).contains(";THISPORT_30,VERSIONA,ONCE"));
        QCOMPARE(rig.device.writes.at(1), QByteArray("\r\nUNLOG THISPORT_30 VERSIONA\r\n"));
    }

    void playbackSendsNoBinaryLogButRoutesRecordedFrames()
    {
        Rig rig(3);
        FakeAgent agent;
        rig.subscribe(&agent);
        QVERIFY(rig.device.writes.isEmpty());
        // Address 0x55 belongs to neither the rig's port nor a response. In playback the recorded
        // header describes the port of the recording, so it is not compared.
        route(rig.brokerage, bestPos(0x55, 0x00));
        QCOMPARE(agent.notified.size(), 1);
        // An ASCII LOG is still written in playback; only the binary one is held back.
        rig.subscribe(&agent, kVersion, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 1);
        QVERIFY(rig.device.writes.at(0).contains("VERSIONA,ONTIME"));
    }

    void writesFollowTheDeviceState()
    {
        Rig rig(0, false);
        FakeAgent agent;
        rig.subscribe(&agent);
        QVERIFY2(rig.device.writes.isEmpty(), "binary LOG only while connected");
        rig.subscribe(&agent, kVersion, eAsciiMessage);
        QCOMPARE(rig.device.writes.size(), 1);   // ASCII LOG regardless
        // These three calls write nothing while disconnected, so the count stays at 1. sendText
        // has no such check and raises it to 2.
        rig.cancel(&agent, kVersion, eAsciiMessage);
        rig.brokerage.unlogMessage(kBestPos, eBinaryMessage, QStringLiteral("COM1_30"));
        rig.brokerage.sendCommand(QStringLiteral("\r\nlog version\r\n"));
        QCOMPARE(rig.device.writes.size(), 1);
        rig.brokerage.sendText(QStringLiteral("\r\nlog version\r\n"));
        QCOMPARE(rig.device.writes.size(), 2);
        QCOMPARE(rig.device.writes.at(1), QByteArray("\r\nlog version\r\n"));

        rig.device.setConnected(true);
        // Every byte value once, starting with 0. The explicit size keeps fromLatin1 from stopping
        // at that zero, and Latin-1 maps each byte to one character, so the write must convert
        // back the same way: UTF-8 would turn 128 to 255 into two bytes each.
        QByteArray binary;
        for (int b = 0; b < 256; ++b)
            binary.append(char(b));
        rig.brokerage.sendCommand(QString::fromLatin1(binary.constData(), binary.size()));
        QCOMPARE(rig.device.writes.size(), 3);
        QCOMPARE(rig.device.writes.at(2), binary);
    }

    // Each text line's answer is held for its sender as long as the sender
    // says; an answer to no line reads as nobody's (unclaimed), the
    // program's other lines keep theirs hidden. A line whose wait is over
    // still owes its answer: the next answer pays it, unclaimed, and is
    // credited to no later line; an answer that may be a later line's own
    // (the owed line perhaps never answered) reads as not known. A request
    // for one report ("log version") is answered by the report alone or by
    // "<OK" and the report, and owes nothing more.
    // Steps: "own" (a line of the program's), "held" (an owned line held 200
    // ms), "short" (an owned line held 20 ms), "report" and "reportshort"
    // ("log version" of another owner, held 200 or 20 ms), "periodic" (a
    // periodic "log version" of the program's), "wait" (50 ms), "A" (an
    // answer arrives), "R" (a VERSION report arrives). Expected per answer:
    // "owner", "owner?" (not known), "reporter", "program" or "unclaimed".
    void answersAreHeldAsLongAsTheirSenderWaits_data()
    {
        // Two more steps are used: "gone" sends a line whose owner is deleted at once, and
        // "ownshort" a line of the program's held 20 ms. The 50 ms "wait" outlasts a 20 ms hold
        // but not a 200 ms one. Only "A" steps add to the expected answers, so a row has as many
        // answers as it has "A"s.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("held line answered late") << QStringList{"held", "wait", "A"} << QStringList{"owner"};
        QTest::newRow("short line answered late") << QStringList{"short", "wait", "A"} << QStringList{"unclaimed"};
        QTest::newRow("program line then owned line")
            << QStringList{"own", "held", "A", "A"} << QStringList{"program", "owner"};
        QTest::newRow("an answer nobody awaits") << QStringList{"A"} << QStringList{"unclaimed"};
        QTest::newRow("owner gone") << QStringList{"gone", "A"} << QStringList{"unclaimed"};
        QTest::newRow("late answer before the next line")
            << QStringList{"short", "wait", "A", "held", "A"} << QStringList{"unclaimed", "owner"};
        QTest::newRow("late answer after the next line")
            << QStringList{"short", "wait", "held", "A", "A"} << QStringList{"unclaimed", "owner"};
        // The first answer pays the expired line's debt. The second is the first held line's, or,
        // if the expired line was never answered, the second held line's, so its owner is not
        // certain. The third has no later line it could belong to.
        QTest::newRow("a line behind the next one cannot be told apart")
            << QStringList{"short", "wait", "held", "held", "A", "A", "A"}
            << QStringList{"unclaimed", "owner?", "owner"};
        QTest::newRow("a program line owes its answer too")
            << QStringList{"ownshort", "wait", "A", "held", "A"} << QStringList{"unclaimed", "owner"};
        QTest::newRow("report request answered by its report")
            << QStringList{"report", "R", "held", "A"} << QStringList{"owner"};
        QTest::newRow("report request answered by its report late")
            << QStringList{"reportshort", "wait", "R", "held", "A"} << QStringList{"owner"};
        QTest::newRow("report request answered by OK and its report")
            << QStringList{"report", "held", "A", "R", "A"} << QStringList{"reporter", "owner"};
        // The first request takes an OK and then a report. If that report were matched to the
        // second request, the second OK would find nobody waiting and read as unclaimed instead of
        // "reporter".
        QTest::newRow("a report after its OK answers no later report request")
            << QStringList{"report", "report", "A", "R", "A", "R", "held", "A"}
            << QStringList{"reporter", "reporter", "owner"};
        QTest::newRow("a report answers no other line")
            << QStringList{"held", "R", "A"} << QStringList{"owner"};
        // A periodic log sends reports for as long as it runs, so a report says nothing about
        // whether the command was answered. The program's line keeps waiting and takes the first
        // OK.
        QTest::newRow("a report of a periodic request answers nothing")
            << QStringList{"periodic", "R", "held", "A", "A"} << QStringList{"program", "owner"};
    }
    void answersAreHeldAsLongAsTheirSenderWaits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, answers);
        Rig rig;
        QObject owner, reporter;
        OrderListener listener;
        QStringList seen;
        listener.onAbbreviated = [&] {
            // The listener has already recorded this frame's text, so last() is the current one.
            // Reports are passed over here: they can settle a request but add nothing to the list.
            if (!isCommandAnswer(listener.seen.last().toLatin1()))
                return;
            // The order matters. Unclaimed is tested first, because an answer without a claim has
            // no meaningful owner, and certainty last, because it is only asked for the test's own
            // owner. An answer that is claimed but belongs to neither object is the program's.
            seen << (rig.brokerage.isAnswerUnclaimed()            ? "unclaimed"
                     : rig.brokerage.answerOwner() == &reporter   ? "reporter"
                     : rig.brokerage.answerOwner() != &owner      ? "program"
                     : rig.brokerage.isAnswerKnown()              ? "owner"
                                                                  : "owner?");
        };
        rig.brokerage.addListener(&listener);
        for (const QString& step : steps) {
            if (step == "own") {
                rig.brokerage.sendText(QStringLiteral("\r\nlog version\r\n"));
            } else if (step == "ownshort") {
                // A null owner marks the line as the program's own, and the last argument is how
                // many milliseconds its answer is held.
                QVERIFY(rig.brokerage.sendCommand(QStringLiteral("unlog com2 bestposb\r\n"), nullptr, 20));
            } else if (step == "held") {
                QVERIFY(rig.brokerage.sendCommand(QStringLiteral("rtksource auto any\r\n"), &owner, 200));
            } else if (step == "short") {
                QVERIFY(rig.brokerage.sendCommand(QStringLiteral("rtksource auto any\r\n"), &owner, 20));
            } else if (step == "gone") {
                auto* gone = new QObject;
                // The owner must be alive for the call and gone before the answer: its line may
                // neither claim the answer nor leave a pointer to a deleted object behind.
                rig.brokerage.sendText(QStringLiteral("fix none\r\n"), gone);
                delete gone;
            } else if (step == "report" || step == "reportshort") {
                rig.brokerage.sendText(QStringLiteral("log version\r\n"), &reporter, step == "report" ? 200 : 20);
            } else if (step == "periodic") {
                rig.brokerage.sendText(QStringLiteral("\r\nlog version ontime 10\r\n"));
            } else if (step == "wait") {
                QTest::qWait(50);
            } else if (step == "R") {
                // Passed under the name VERSION, which is how it can be matched to a "log version"
                // request and to no other line.
                rig.brokerage.routeTobroker(QByteArray("<VERSION COM1 0 72.0 FINESTEERING 2209 1234.000 02000020 3681 16809\r\n"),
                                            "VERSION", eAbbreviatedAsciiMessage);
            } else {
                // Reached by "A", and by any step word that none of the branches above matches.
                rig.brokerage.routeTobroker(QByteArray("<OK"), "OK", eAbbreviatedAsciiMessage);
            }
        }
        QCOMPARE(seen, answers);
    }

    // A sender that gave up on a binary command's answer is owed it: the
    // first response of that id then reaches no decoder (nor page), and the
    // listeners, a recorder among them, get it marked late. A response of
    // another id and the next one of the id are answers as ever. The debt
    // ends with the link, or with its bound.
    void aGivenUpBinaryAnswerAnswersNoLaterCommand_data()
    {
        // Four ways from giving up to the answers. The debt survives a response of another id,
        // because it is kept per id, but not a lost link or the passing of its time bound; in
        // those two cases the first answer counts as a real one.
        QTest::addColumn<QString>("before");   // what happens between giving up and the answers
        QTest::addColumn<bool>("lateTaken");   // the first answer is taken as the owed one
        QTest::newRow("answered late") << QString() << true;
        QTest::newRow("another id answered in between") << QString("other") << true;
        QTest::newRow("link gone") << QString("link") << false;
        QTest::newRow("bound passed") << QString("bound") << false;
    }
    void aGivenUpBinaryAnswerAnswersNoLaterCommand()
    {
        QFETCH(QString, before);
        QFETCH(bool, lateTaken);
        // The factor applies to the whole process and not to this rig, so it is set before the rig
        // exists and put back to 1.0 at the end for the tests that follow.
        CTimeScale::setFactor(0.01);   // a bound of 600 ms
        Rig rig;
        FakeAgent agent;
        rig.subscribe(&agent, kElevationCutoff);
        OrderListener listener;
        QList<bool> markedLate;
        // Whether an answer is late is a property of the frame being delivered, so it must be read
        // inside the notification.
        listener.onBinary = [&](const QByteArray&) { markedLate << rig.brokerage.isLateBinaryAnswer(); };
        rig.brokerage.addListener(&listener);
        auto* decoder = qobject_cast<CElevationCutOff*>(rig.brokerage.parserFor(kElevationCutoff));
        QVERIFY(decoder);

        rig.brokerage.giveUpBinaryAnswer(kElevationCutoff);
        QCOMPARE(rig.brokerage.owedBinaryAnswers(kElevationCutoff), 1);
        QList<bool> expectedLate;
        if (before == "other") {
            // Nobody is subscribed to this id, but the listener hears the response and must see it
            // unmarked, hence the extra false in the expected list.
            route(rig.brokerage, bestPos(kCom1Port30Address, 0x80));
            expectedLate << false;
        } else if (before == "link") {
            rig.brokerage.forgetAwaitedAnswers();
        } else if (before == "bound") {
            // Keeps the event loop running until the debt lapses. The macro waits up to five
            // seconds, well beyond the scaled bound of 600 ms.
            QTRY_COMPARE(rig.brokerage.owedBinaryAnswers(kElevationCutoff), 0);
        }
        // Taken after the step above, so that the difference counts just the two answers that
        // follow.
        const int notifiedBefore = agent.notified.size();
        route(rig.brokerage, cutoffAnswer(1));    // the given-up command's OK, or the next one's
        route(rig.brokerage, cutoffAnswer(31));   // the next command's refusal
        expectedLate << lateTaken << false;
        QCOMPARE(markedLate, expectedLate);
        // A late first answer is kept from the decoder and so from the agent, which leaves one
        // notification; otherwise both arrive. Either way the decoder ends on the refusal, 31,
        // because the second answer is decoded in every row.
        QCOMPARE(agent.notified.size() - notifiedBefore, lateTaken ? 1 : 2);
        QVERIFY(decoder->isResponse());
        QCOMPARE(decoder->getResponseId(), 31);
        QCOMPARE(rig.brokerage.owedBinaryAnswers(kElevationCutoff), 0);
        CTimeScale::setFactor(1.0);
    }

    void unlogMessageLeavesSubscriptionsAlone()
    {
        Rig rig;
        FakeAgent agent;
        rig.subscribe(&agent);
        rig.device.writes.clear();
        rig.brokerage.unlogMessage(kBestPos, eBinaryMessage, QStringLiteral("COM2"));
        rig.brokerage.unlogMessage(kBestPos, eAsciiMessage, QStringLiteral("COM2"));
        // Id 9999 yields no write: an ASCII UNLOG needs the message's name, and there is none for
        // this id. Three calls therefore give two writes.
        rig.brokerage.unlogMessage(9999, eAsciiMessage, QStringLiteral("COM2"));
        QCOMPARE(rig.device.writes, QList<QByteArray>({LogRequest::binaryUnlog(kBestPos, 64),
                                                       QByteArray("\r\nUNLOG COM2 BESTPOSA\r\n")}));
        // The broker still routes, so unlogMessage only writes to the receiver and leaves the
        // subscription count untouched.
        route(rig.brokerage, bestPos());
        QCOMPARE(agent.notified.size(), 1);
    }

    void withoutDeviceSubscriptionStillRoutes()
    {
        CBrokerage brokerage;
        brokerage.setDevice(nullptr);
        brokerage.setPortName(QStringLiteral("COM1"));
        // -1 is the type reported without a device, distinct from the kinds the other tests use,
        // which start at 0.
        QCOMPARE(brokerage.connectionType(), -1);
        FakeAgent agent;
        brokerage.requestLog(&agent, kBestPos, eBinaryMessage, eOnTime, 1, 0, 0, "COM1_30");
        // Must be harmless with a null device. Routing needs only the port name, which gives 62
        // and matches the frame.
        brokerage.sendText(QStringLiteral("x"));
        route(brokerage, bestPos());
        QCOMPARE(agent.notified.size(), 1);
    }

    void cancellingABinaryLogWithoutBrokerSendsNothing()
    {
        Rig rig;
        FakeAgent agent;
        // An UNLOG follows from releasing the last subscription. With no broker for the id nothing
        // is released, so nothing is written.
        rig.cancel(&agent);
        QVERIFY(rig.device.writes.isEmpty());
    }

    void textFramesGoToTheListenersOfTheirKind()
    {
        Rig rig;
        FakeTextListener both;
        FakeAsciiOnlyListener asciiOnly;
        FakeBinaryListener binary;
        rig.brokerage.addListener(&both);
        // Added twice on purpose: each frame must still arrive once, and the single removeListener
        // further down must be enough to stop delivery.
        rig.brokerage.addListener(&both);
        rig.brokerage.addListener(&asciiOnly);
        rig.brokerage.addListener(&binary);
        rig.brokerage.routeTobroker(QByteArray("#VERSIONA,COM1;x*0\r\n"), "VERSIONA", eAsciiMessage);
        rig.brokerage.routeTobroker(QByteArray("<OK"), "OK", eAbbreviatedAsciiMessage);
        // The text route has no listener kind for a frame marked binary, so it is dropped. The
        // binary listener must not get it either, since this route carries a name and no message
        // id.
        rig.brokerage.routeTobroker(QByteArray("?"), "ODD", eBinaryMessage);
        QCOMPARE(both.ascii, QStringList({"VERSIONA"}));
        QCOMPARE(both.abbreviated, QStringList({"OK"}));
        QCOMPARE(asciiOnly.ascii, QStringList({"VERSIONA"}));
        QVERIFY(binary.frames.isEmpty());

        rig.brokerage.removeListener(&both);
        rig.brokerage.routeTobroker(QByteArray("<OK"), "OK", eAbbreviatedAsciiMessage);
        QCOMPARE(both.abbreviated.size(), 1);
    }

    void listenersAndAgentsMayLeaveDuringTheirNotification()
    {
        Rig rig;
        // The first listener takes the second away, and destroys it, before its turn.
        FakeBinaryListener first;
        auto* second = new FakeBinaryListener;
        FakeBinaryListener staying;
        first.onFrame = [&] {
            rig.brokerage.removeListener(second);
            delete second;
            // The callback runs again for the second frame below, so the pointer must be null by
            // then or the listener would be deleted twice.
            second = nullptr;
        };
        rig.brokerage.addListener(&first);
        rig.brokerage.addListener(second);
        rig.brokerage.addListener(&staying);

        // An agent releases its own log and another agent's from inside its notification.
        FakeAgent leaving, other;
        // By cancelling both, this agent empties the broker while that broker is still delivering.
        // The broker must leave the list at once but outlive its own signal, and the second agent,
        // whose turn had not come, must not be called any more.
        leaving.onNotify = [&](FakeAgent* self) { rig.cancel(self); rig.cancel(&other); };
        rig.subscribe(&leaving);
        rig.subscribe(&other);
        route(rig.brokerage, bestPos());
        QCOMPARE(first.frames.size(), 1);
        QCOMPARE(staying.frames.size(), 1);
        QCOMPARE(leaving.notified.size(), 1);
        QVERIFY(other.notified.isEmpty());
        QVERIFY(rig.brokerage.brokers().isEmpty());
        // Lets a broker released during its own notification really be destroyed, so the next
        // frame shows that routing kept no pointer to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        route(rig.brokerage, bestPos());
        QCOMPARE(staying.frames.size(), 2);
        QCOMPARE(leaving.notified.size(), 1);
    }

    void destroyedListenerIsSkipped()
    {
        Rig rig;
        FakeBinaryListener before;
        auto* listener = new FakeBinaryListener;
        FakeBinaryListener after;
        rig.brokerage.addListener(&before);
        rig.brokerage.addListener(listener);
        rig.brokerage.addListener(&after);
        delete listener;
        // The destroyed listener is neither called (a crash, or a sanitizer
        // report) nor does it stop the listeners after it.
        route(rig.brokerage, bestPos());
        QCOMPARE(before.frames.size(), 1);
        QCOMPARE(after.frames.size(), 1);
        rig.brokerage.clearListeners();
    }

    void agentDeletedWithoutCancellingLeavesItsBroker()
    {
        // Tests the broker alone. Its agent count decides when an UNLOG is due, so an agent that
        // dies without cancelling must not stay counted.
        CBroker broker(42, "BESTPOS");
        auto* agent = new FakeAgent;
        broker.addAgent(agent);
        QCOMPARE(broker.agentCount(), 1);
        delete agent;
        QCOMPARE(broker.agentCount(), 0);
        FakeAgent next;
        broker.addAgent(&next);
        QCOMPARE(broker.agentCount(), 1);
        broker.removeAgent(&next);
    }

    // Wired as the connection wires them: the framer's frames are taken at
    // once and routed together, in their order, by one posted call.
    void framesOfAChunkReachListenersAndAgentsInOrderInOneHandOver()
    {
        Rig rig;
        CGPSParser parser;
        // qOverload picks one of two signals of the same name: this one carries a numeric id, the
        // other a message name. The direct connection makes the brokerage take a frame before the
        // parser goes on, so binary and text frames enter one queue in stream order.
        connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                &rig.brokerage, &CBrokerage::takeBinaryFrame, Qt::DirectConnection);
        connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                &rig.brokerage, &CBrokerage::takeTextFrame, Qt::DirectConnection);
        FakeAgent agent;
        OrderListener order;
        rig.brokerage.addListener(&order);
        rig.subscribe(&agent);
        // Watches from here on, after the subscription, so that just the posted calls caused by
        // incoming frames are counted.
        PostedCallCounter handOvers(&rig.brokerage);

        const QByteArray version =
            FrameBuilder::ascii("VERSIONA,COM1,0,55.0,FINESTEERING,2000,1.000,02000000,3681,16248", "1");
        QByteArray stream;
        QStringList expected;
        // Fifty binary frames, with a VERSIONA line and an OK after every tenth, make 50 + 5 * 2 =
        // 60 expected entries. The latitude is the loop index, so the last decoded value shows
        // whether the final frame came last.
        for (int i = 1; i <= 50; ++i) {
            stream += bestPos(kCom1Port30Address, 0, double(i));
            expected << QString::number(kBestPos);
            if (i % 10 == 0) {
                stream += version + "<OK\r\n";
                expected << "VERSIONA" << "<OK";
            }
        }
        // Seven bytes at a time cuts every binary frame into pieces, as header and body alone are
        // 100 bytes, and makes a chunk often hold the end of one frame and the start of the next.
        // mid() returns a shorter piece at the end of the stream.
        for (int i = 0; i < stream.size(); i += 7)
            parser.receivePacket(stream.mid(i, 7));
        QVERIFY2(agent.notified.isEmpty() && order.seen.isEmpty(), "routing waits for the event loop");
        QCOMPARE(rig.brokerage.pendingFrameCount(), expected.size());

        QTRY_COMPARE(order.seen.size(), expected.size());
        QCOMPARE(order.seen, expected);
        // One posted call must deliver the whole backlog of 60 frames: taking a frame while a call
        // is already pending posts no further one.
        QCOMPARE(handOvers.count, 1);
        QCOMPARE(agent.notified.size(), 50);
        QCOMPARE(latitudeOf(rig.brokerage), 50.0);
        QCOMPARE(rig.brokerage.pendingFrameCount(), 0);
    }

    // A listener that runs the event loop inside its notification (a modal
    // question, a handshake's wait) while more frames are taken: the rest of
    // the first batch still comes before the new frames.
    void framesKeepTheirOrderThroughANestedEventLoop()
    {
        Rig rig;
        OrderListener order;
        rig.brokerage.addListener(&order);
        // Queues a frame without routing it; delivery needs the event loop.
        const auto take = [&](double latitude) {
            rig.brokerage.takeBinaryFrame(bestPos(kCom1Port30Address, 0, latitude), kBestPos,
                                          eBinaryMessage);
        };
        QList<double> latitudes;
        order.onBinary = [&](const QByteArray& frame) {
            double latitude = 0.0;
            // Copied out because a double at byte 36 of the frame's data need not be aligned, so
            // reading it through a cast pointer would be undefined.
            std::memcpy(&latitude, frame.constData() + 28 + 8, sizeof latitude);
            latitudes << latitude;
            // Just the first frame triggers the nested loop. Frames 2 and 3 of its batch are still
            // undelivered then, and a nested hand-over that took only the new frames would give 1,
            // 4, 5, 2, 3.
            if (latitudes.size() == 1) {
                take(4.0);
                take(5.0);
                QCoreApplication::processEvents();
            }
        };
        take(1.0);
        take(2.0);
        take(3.0);
        QTRY_COMPARE(latitudes.size(), 5);
        QCOMPARE(latitudes, (QList<double>{1.0, 2.0, 3.0, 4.0, 5.0}));
        // A further run of the loop must bring nothing new: frames delivered from the nested loop
        // may not be delivered again by the outer one.
        QCoreApplication::processEvents();
        QCOMPARE(latitudes.size(), 5);
    }

    // Frames still waiting when the brokerage goes are freed with it.
    void takenFramesDieWithTheBrokerage()
    {
        // Declared outside the block, so that it is still there to receive a frame if one were
        // delivered after the brokerage is gone.
        OrderListener order;
        {
            Rig rig;
            rig.brokerage.addListener(&order);
            rig.brokerage.takeBinaryFrame(bestPos(), kBestPos, eBinaryMessage);
            rig.brokerage.takeTextFrame(QByteArray("<OK\r\n"), "OK", eAbbreviatedAsciiMessage);
        }
        // The hand-over was posted but had not run. Qt discards events posted to an object when
        // that object is destroyed, so nothing may arrive now.
        QCoreApplication::processEvents();
        QVERIFY(order.seen.isEmpty());
    }

private:
    // Loaded once and kept for the whole run, since the tests only read from it. No rig is given
    // it explicitly.
    CMessageDatabase m_catalogue;
};

// Provides a QCoreApplication without a display: enough for the posted calls, timers and deferred
// deletions these tests depend on.
QTEST_GUILESS_MAIN(TestBrokerage)
#include "tst_brokerage.moc"
#include "moc_RoutingFakes.cpp"
