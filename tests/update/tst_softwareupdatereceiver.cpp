/*
 * Runs the update engine and its agent through complete, failing and interrupted firmware loads
 * against a scripted receiver. Most tests open an UpdateUnderTest, script the receiver's answers,
 * start a load and spin the event loop until a signal spy fills. What the receiver sends reaches
 * the agent, whose updateData signal feeds the engine, and the engine's commands go back out
 * through the agent. Faults are keyed by message id and occurrence, so a test must set them before
 * that command is sent. The last test uses an agent without an engine.
 */
#include <QtTest>

#include <QtEndian>

#include "CFrameBuilder.h"
#include "CTimeScale.h"
#include "HeardEverything.h"
#include "ShippedCatalogue.h"
#include "SRecordFixtures.h"
#include "UpdateRig.h"

using namespace SRecordFixtures;

namespace {

// Upper limit for each wait on the event loop. It is shorter than the engine's 15 s and 30 s step
// bounds, so a test that waits for a bound to expire has to shrink the time scale first.
constexpr int kWaitMs = 8000;

// Gives the last four bytes of a frame, which the load test compares with fixed values.
QByteArray trailer(const QByteArray& frame)
{
    return frame.right(4);
}

// The agent and a firmware engine wired as the panel wires them.
struct UpdateUnderTest
{
    // Members are built in this order and destroyed in reverse: the spies need a constructed
    // engine to connect to, and the link outlives the agent and engine that use it.
    ReceiverLink link;
    CSoftwareUpdateWidgetAgent agent;
    CFirmwareUpdate engine;
    QSignalSpy resetDialog{&engine, &CSoftwareUpdate::showResetDialog};
    QSignalSpy finished{&engine, &CSoftwareUpdate::finished};
    // The engine's percentage after each agent update, in order of arrival, with repeats kept.
    QList<int> progress;

    // Returns false if the link does not open or the log requests are not seen to arrive, so
    // callers wrap it in QVERIFY before scripting a load.
    bool open()
    {
        if (!link.open())
            return false;
        agent.setBrokerage(link.config.brokerage());
        for (quint16 id : {476, 1235, 1218, 1219, 477, 18, 72})
            agent.requestLog(id, eBinaryMessage, id == 476 || id == 1235 ? 1 : 4, 0, 0, 1, "THISPORT_30");
        agent.listenForCommitAnswer();
        agent.setReceiverVersion(&link.config);
        agent.setPlatformFrom("ZNR7-2.00");
        // The info is handed over before onUpdateData() so that the engine acts on the agent's
        // current data, and the percentage is read last so that it includes the effect of this
        // update.
        QObject::connect(&agent, &CSoftwareUpdateWidgetAgent::updateData, &engine, [this] {
            engine.setInfo(agent.info());
            engine.onUpdateData();
            progress << engine.progressPercent();
        });
        QObject::connect(&engine, &CSoftwareUpdate::sendCommand, &agent, &CSoftwareUpdateWidgetAgent::sendCommand);
        QObject::connect(&agent, &CSoftwareUpdateWidgetAgent::connectionLost, &engine,
                         &CSoftwareUpdate::onConnectionLost);
        // Gives the engine an info before the first updateData signal has fired.
        engine.setInfo(agent.info());
        // The log requests reach the receiver.
        return receiverHeardEverythingWritten(link.config.brokerage(), link.receiver);
    }
};

} // namespace

// The engine and agent against the scripted receiver over a real connection.
class TestSoftwareUpdateReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // A failure here makes Qt Test skip all the test functions, so none of them runs without the
    // message catalogue.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void loadsAFileIntoTheReceiver()
    {
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        // 40 records of 250 bytes make 10000 bytes from address 0x2000. At 16 records to a block
        // that is 4000, 4000 and 2000 bytes.
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(40, 250, 0x2000,
                                                               "S0~T~APP\r\nS0~P~ZNR7\r\nS0~V~OM7-1\r\n")));
        QVERIFY(rig.engine.loadFile());
        QVERIFY2(rig.engine.isValidFile(), qPrintable(rig.engine.errorText()));
        // Drops what open() caused to be recorded, so that the frames examined below belong to the
        // load.
        rig.link.receiver.clearRecord();
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.resetDialog.size(), 1, kWaitMs);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eComplete);
        QCOMPARE(rig.engine.progressPercent(), 100);

        const CSoftloadResponder& receiver = rig.link.responder;
        // One 1219 goes out for each of the three header values and one 1218 for each of the three
        // data blocks; the commit (475) comes before the reset (18).
        QCOMPARE(receiver.commands(), (QList<quint16>{476, 1219, 1219, 1219, 1218, 1218, 1218, 477, 475, 18}));
        // The file lists T, P, V, but the setups go out numbered 1 to 3 as P, V, T, so the sending
        // order does not depend on the order in the file.
        QCOMPARE(receiver.setups(), (QList<QPair<quint32, QByteArray>>{{1, "ZNR7"}, {2, "OM7-1"}, {3, "APP"}}));
        QCOMPARE(receiver.blockSizes(), (QList<quint32>{4000, 4000, 2000}));
        QCOMPARE(receiver.blocks().keys(), (QList<quint32>{0x2000, 0x2000 + 4000, 0x2000 + 8000}));
        QCOMPARE(receiver.image(), firmwareImage(40));
        QCOMPARE(receiver.srecTexts(), QStringList{QString(s7())});

        QList<QByteArray> frames;
        for (const QByteArray& frame : rig.link.receiver.binaryFrames()) {
            // Frames with message id 1 are left out so that the indexes below match the command
            // list above: 0 is the first 476, 8 is the commit and 9 is the reset. The size check
            // comes first because the id is read from bytes 4 and 5.
            if (frame.size() > 5 && qFromLittleEndian<quint16>(frame.constData() + 4) != 1)
                frames << frame;
        }
        // The four bytes at offset 28 hold a little-endian 1 for the start and the commit, and 0
        // for the reset.
        QCOMPARE(frames.first().mid(28, 4), QByteArray::fromHex("01000000"));
        QCOMPARE(trailer(frames.first()), QByteArray::fromHex("8494EF46"));
        QCOMPARE(frames.at(8).mid(28, 4), QByteArray::fromHex("01000000"));
        QCOMPARE(trailer(frames.at(8)), QByteArray::fromHex("D767E642"));
        QCOMPARE(frames.at(9).mid(28, 4), QByteArray::fromHex("00000000"));
        QCOMPARE(trailer(frames.at(9)), QByteArray::fromHex("C6C74D2F"));
        // The progress followed the accepted blocks: 4000, 8000, then all of 10000 bytes.
        QVERIFY(rig.progress.contains(40));
        QVERIFY(rig.progress.contains(80));
        QVERIFY(rig.progress.indexOf(40) < rig.progress.indexOf(80));
        QCOMPARE(rig.progress.last(), 100);
        // Every entry from the first 100 onwards must be 100. With entries 40, 80, 100, 100 the
        // count is 2 and 4 - 2 is 2; a later fall below 100 would break the equality.
        QCOMPARE(rig.progress.count(100), rig.progress.size() - rig.progress.indexOf(100));
    }

    void receiverFaultsEndTheLoad_data()
    {
        // The outcome travels as an int, hence the casts in the rows: the type streamed in must
        // match the column's type and the one QFETCH names.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("bad srecord") << 0 << int(CSoftwareUpdate::eFailed) << "Error: Bad SRecord";
        // 0x1fa0 is 0x1000 + 4000, the start of the second block, because each fault strikes the
        // second 1218.
        QTest::newRow("data refused") << 1 << int(CSoftwareUpdate::eFailed)
                                      << "The receiver refused the data block at address 0x00001fa0 (4000 bytes)";
        QTest::newRow("link dropped") << 2 << int(CSoftwareUpdate::eInterrupted)
                                      << "The connection to the receiver was lost";
    }

    void receiverFaultsEndTheLoad()
    {
        QFETCH(int, fault);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        CSoftloadResponder& receiver = rig.link.responder;
        // Status 18 is the one the agent words as "Error: Bad SRecord". The first block is
        // accepted in all three cases, so the load is already under way when it fails.
        if (fault == 0)
            receiver.errorStatusAt(1218, 2, 18);
        else if (fault == 1)
            receiver.rejectAt(1218, 2, 30);
        else
            receiver.dropLinkAt(1218, 2);
        // A dropped TCP link shows as the keep-alive's verdict: the device marks itself lost.
        QObject::connect(&receiver, &CSoftloadResponder::commandHeard, rig.link.device,
                         [&rig, fault](quint16 id, int occurrence) {
                             // The short timer lets the handler of commandHeard return before the
                             // device is marked lost, and the device as context cancels the call
                             // if it is destroyed first.
                             if (fault == 2 && id == 1218 && occurrence == 2)
                                 QTimer::singleShot(50, rig.link.device, [&rig] { rig.link.device->setConnected(false); });
                         });
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(60)));
        // No loadFile() call comes before this, so start() has to read the file itself.
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished.size(), 1, kWaitMs);
        QCOMPARE(int(rig.engine.outcome()), outcome);
        QVERIFY2(rig.engine.failureText().startsWith(text), qPrintable(rig.engine.failureText()));
        // Over a link still up, whatever the end let through has been heard; a dropped one hears nothing more.
        if (fault != 2)
            QVERIFY(receiverHeardEverythingWritten(rig.link.config.brokerage(), rig.link.receiver));
        // The load stops at the faulty block: no third block, no commit and no reset may follow.
        // Only 4000 of the 15000 bytes were accepted, so the progress cannot have reached 100
        // either.
        QCOMPARE(receiver.count(1218), 2);
        QCOMPARE(receiver.count(475), 0);
        QCOMPARE(receiver.count(18), 0);
        QCOMPARE(rig.resetDialog.size(), 0);
        QVERIFY(!rig.progress.contains(100));
        if (fault == 0)
            QCOMPARE(rig.agent.statusText(), QString("Error: Bad SRecord"));
    }

    void silentReceiverEndsTheLoadAtItsBoundAndASecondLoadSucceeds()
    {
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        CSoftloadResponder& receiver = rig.link.responder;
        receiver.silentAt(1218, 101);   // answers data block 100, then nothing
        const int records = 16 * 104;   // 104 blocks
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(records)));
        QVERIFY(rig.engine.loadFile());
        CTimeScale::setFactor(0.02);   // the data block's 15 s bound in 300 ms
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished.size(), 1, kWaitMs);
        // Restored ahead of the checks below, since a failing QCOMPARE leaves the function at once
        // and the static setting would carry over into later tests.
        CTimeScale::setFactor(1.0);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eFailed);
        QVERIFY2(rig.engine.failureText().startsWith("The receiver stopped answering (the data block at address"),
                 qPrintable(rig.engine.failureText()));
        QVERIFY(rig.engine.failureText().endsWith("not updated; try the load again."));
        // Block 101 was sent once and not repeated after its bound ran out.
        QCOMPARE(receiver.count(1218), 101);
        QCOMPARE(receiver.count(475), 0);
        QCOMPARE(receiver.count(18), 0);
        QVERIFY(!rig.progress.contains(100));

        // The silence lasts until this call. The same engine is then started again with the file
        // name it already has, and must begin a fresh load.
        receiver.resume();
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.resetDialog.size(), 1, kWaitMs);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eComplete);
        QCOMPARE(receiver.count(475), 1);
        // The first 100 blocks have now been sent twice, yet the image must equal a single copy of
        // the firmware.
        QCOMPARE(receiver.image(), firmwareImage(records));
    }

    // A receiver that answers a command but never reports the status the
    // next step needs is told apart, at the step's bound, from one that
    // does not answer at all.
    void boundSaysWhetherTheReceiverAnswered_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("text");
        // For the start command the message does not quote the reported status, while the next row
        // expects "Not Started" to be named after a data block.
        QTest::newRow("start answered, never ready")
            << 476 << 1 << true
            << "The receiver accepted the start of the load but did not report that it was ready for the next "
               "step within 30 s. The receiver's software was not updated; try the load again.";
        QTest::newRow("data answered, then Not Started")
            << 1218 << 2 << true
            << "The receiver accepted the data block at address 0x00001fa0 (4000 bytes) but then reported \"Not "
               "Started\" and did not get ready for the next step within 15 s. The receiver's software was not "
               "updated; try the load again.";
        QTest::newRow("data unanswered")
            << 1218 << 2 << false
            << "The receiver stopped answering (the data block at address 0x00001fa0 (4000 bytes), no answer within "
               "15 s). The receiver's software was not updated; try the load again.";
    }

    void boundSaysWhetherTheReceiverAnswered()
    {
        QFETCH(int, command);
        QFETCH(int, occurrence);
        QFETCH(bool, answers);
        QFETCH(QString, text);
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        CSoftloadResponder& receiver = rig.link.responder;
        if (answers)
            receiver.errorStatusAt(quint16(command), occurrence, 1);   // "Not Started", then OK
        else
            receiver.silentAt(quint16(command), occurrence);
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(60)));
        QVERIFY(rig.engine.loadFile());
        // The bounds shrink to 600 ms for the start and 300 ms for a data block, but the expected
        // texts still give the unscaled 30 s and 15 s.
        CTimeScale::setFactor(0.02);
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished.size(), 1, kWaitMs);
        CTimeScale::setFactor(1.0);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eFailed);
        QCOMPARE(rig.engine.failureText(), text);
        // The command that hit its bound is the last of its kind: it is not sent again.
        QCOMPARE(receiver.count(quint16(command)), occurrence);
        QCOMPARE(receiver.count(475), 0);
    }

    void linkDroppedRightAfterTheCommitAnswerIsTheReceiversReset()
    {
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        CSoftloadResponder& receiver = rig.link.responder;
        // A receiver that answers the commit, reports Complete and resets before it answers RESET.
        receiver.silentAt(18, 1);
        receiver.dropLinkAfterAnswerAt(475, 1);
        // The keep-alive's verdict on the dropped TCP link: the device marks itself lost.
        QObject::connect(&receiver, &CSoftloadResponder::linkDropped, rig.link.device,
                         [&rig] { rig.link.device->setConnected(false); });
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(40)));
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished.size(), 1, kWaitMs);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eComplete);
        // failureText() also carries the closing message of a load that succeeded, so a filled
        // text alone does not mean failure; the outcome decides.
        QCOMPARE(rig.engine.failureText(), QString("The receiver's software was updated. The receiver is restarting."));
        QCOMPARE(rig.resetDialog.size(), 1);
        // The reset was still heard once, although it got no answer.
        QCOMPARE(receiver.count(18), 1);
        QCOMPARE(rig.engine.progressPercent(), 100);
    }

    void secondLoadWaitsForTheNewResetAnswer()
    {
        QTemporaryDir dir;
        UpdateUnderTest rig;
        QVERIFY(rig.open());
        CSoftloadResponder& receiver = rig.link.responder;
        // Ends the first load at its first setup, after its 476 had been answered. That old answer
        // must not be taken for the answer to the second load's 476.
        receiver.errorStatusAt(1219, 1, 18);
        rig.engine.setFileName(writeFile(dir, "fw.hex", firmware(5)));
        QVERIFY(rig.engine.start());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished.size(), 1, kWaitMs);
        // The second SOFTLOADRESET goes unanswered: nothing else may go out.
        receiver.silentAt(476, 2);
        QVERIFY(rig.engine.start());
        // A command that did not wait for the answer would follow SOFTLOADRESET at once.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.count(476), 2, kWaitMs);
        // Makes sure that everything written so far has arrived; without it, a command still on
        // its way would escape the comparison below.
        QVERIFY(receiverHeardEverythingWritten(rig.link.config.brokerage(), rig.link.receiver));
        QCOMPARE(receiver.commands(), (QList<quint16>{476, 1219, 476}));
        QVERIFY(rig.engine.isRunning());
        rig.engine.stop();
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eInterrupted);
    }

    void agentKeepsStatusAndReceiverIdentity()
    {
        ReceiverLink link;
        QVERIFY(link.open());
        CSoftwareUpdateWidgetAgent agent;
        agent.setBrokerage(link.config.brokerage());
        agent.requestLog(1235, eBinaryMessage, 1, 0, 0, 1, "THISPORT_30");
        agent.requestLog(72, eBinaryMessage, 4, 0, 0, 1, "THISPORT_30");
        QSignalSpy updates(&agent, &CSoftwareUpdateWidgetAgent::updateData);
        // Two components are reported: the first supplies model, serial number, firmware version
        // and platform, the one with id 0x3A7A0008 the web UI version. The platform is the part of
        // "ZnR7-1.00A" before the dash, in upper case.
        link.identify({{1, versionComponent(1, "znr7kba", "BFN1234", "ZnR7-1.00A", "OM7MR0810")},
                       {0x3A7A0008, versionComponent(0x3A7A0008, "WEB", "", "", "WEB-2.1")}});
        QVERIFY(link.config.receiverProperties());
        agent.setReceiverVersion(&link.config);
        // The single update comes from setReceiverVersion(); the identification alone has not made
        // the agent signal.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(agent.receiverModel(), QString("znr7kba"));
        QCOMPARE(agent.serialNumber(), QString("BFN1234"));
        QCOMPARE(agent.firmwareVersion(), QString("OM7MR0810"));
        QCOMPARE(agent.webUiVersion(), QString("WEB-2.1"));
        QCOMPARE(agent.platform(), QString("ZNR7"));
        QVERIFY(agent.isWebContentModel());

        // Codes 12 and 40 have no text of their own: the lower one reads "UNKNOWN", the higher one
        // gets the error prefix. Neighbouring entries must differ, or the wait in the loop would
        // be met by the previous status.
        const QList<QPair<int, QString>> statuses{{2, "Ready For Setup"}, {16, "Error"},
                                                  {17, "Error: Reset Error"}, {18, "Error: Bad SRecord"},
                                                  {25, "Error: Not Ready For Setup"}, {12, "UNKNOWN"},
                                                  {40, "Error: UNKNOWN"}};
        for (const auto& status : statuses) {
            link.receiver.send(link.statusLog(status.first));
            QTRY_COMPARE_WITH_TIMEOUT(agent.status(), status.first, kWaitMs);
            QCOMPARE(agent.statusText(), status.second);
        }

        // Builds a message 72 whose body is a count followed by 40 bytes per port, the port number
        // and 36 zero bytes. Two ports give 4 + 80 = 84 bytes.
        auto portStats = [](QList<quint32> ports) {
            QByteArray body;
            FrameBuilder::appendU32(body, quint32(ports.size()));
            for (quint32 port : ports) {
                FrameBuilder::appendU32(body, port);
                body += QByteArray(36, '\0');
            }
            FrameBuilder::BinaryHeader header;
            header.messageId = 72;
            header.portAddress = ReceiverLink::portAddress();
            return FrameBuilder::binary(header, body);
        };
        link.receiver.send(portStats({1, 30}));
        QTRY_VERIFY_WITH_TIMEOUT(agent.info()->m_webPortListed, kWaitMs);
        // The flag follows the latest message: a list without port 30 clears it again.
        link.receiver.send(portStats({1, 2}));
        QTRY_VERIFY_WITH_TIMEOUT(!agent.info()->m_webPortListed, kWaitMs);

        // A model outside the list, and one given in lower case inside it.
        agent.info()->m_receiverModel = "ZNR7KXX";
        QVERIFY(!agent.isWebContentModel());
        agent.info()->m_receiverModel = "znr6kav";
        QVERIFY(agent.isWebContentModel());
    }
};

QTEST_MAIN(TestSoftwareUpdateReceiver)
#include "tst_softwareupdatereceiver.moc"
#include "moc_UpdateRig.cpp"
