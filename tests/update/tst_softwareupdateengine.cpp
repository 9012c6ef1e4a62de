/*
 * Plays the receiver for the update engine: a test writes an answer and a load status into the
 * CSoftwareUpdateInfo it shares with the engine, calls onUpdateData() and checks which command
 * comes out next. A full load sends 476, three 1219, a 1218 for each data block of up to 4000
 * bytes, 477 with the termination record, 475 to commit and 18 to reset. Rig records these
 * commands and can run a load up to its first block or its commit. From there the tests refuse,
 * cancel, cut or starve the load and compare outcome, message, progress and signals. TimeScale
 * shortens the waits.
 */
#include <QtTest>

#include <QtEndian>

#include "CSoftwareUpdate.h"
#include "CSoftwareUpdateInfo.h"
#include "CTimeScale.h"
#include "SRecordFixtures.h"

using namespace SRecordFixtures;

namespace {

// The message ID is the little-endian 16-bit value at bytes 4 and 5: a frame starting AA 44 12 1C
// C2 04 gives 0x04C2 = 1218. A frame too short to hold it gives 0, so the read stays within the
// array.
quint16 idOf(const QByteArray& frame)
{
    return frame.size() >= 6 ? qFromLittleEndian<quint16>(frame.constData() + 4) : 0;
}

// An engine with its record and the commands it sent; the test plays the receiver.
struct Rig
{
    // Order matters here: the engine keeps a pointer to info, so info is declared first and
    // outlives it, and resetDialog needs a constructed engine to spy on.
    QTemporaryDir dir;
    CSoftwareUpdateInfo info;
    CFirmwareUpdate engine;
    QList<QByteArray> sent;
    QSignalSpy resetDialog{&engine, &CSoftwareUpdate::showResetDialog};

    // The default 17 records of 250 bytes make 4250 bytes, which is one full block of 4000 and a
    // second one of 250, so a load passes through both a full and a partial block.
    explicit Rig(const QByteArray& content = firmware(17))
    {
        info.m_platform = "ZNR7";
        engine.setInfo(&info);
        // Commands arrive as a QString even when they are binary frames; toLatin1() turns each
        // character back into one byte, so values above 0x7F and zero bytes survive for idOf() and
        // the byte comparisons.
        QObject::connect(&engine, &CSoftwareUpdate::sendCommand,
                         [this](const QString& command) { sent << command.toLatin1(); });
        engine.setFileName(writeFile(dir, "fw.hex", content));
    }
    // IDs in sending order, so one comparison checks the sequence as well as the number of
    // commands.
    QList<quint16> ids() const
    {
        QList<quint16> list;
        for (const QByteArray& frame : sent)
            list << idOf(frame);
        return list;
    }
    // One report from the receiver. Any answer field has to be set before this call, since
    // onUpdateData() looks at the status and the answers together.
    void update(int status) { info.m_softloadStatus = status; engine.onUpdateData(); }
    // Answers the reset and the three setups: the first data block is out.
    void runToFirstBlock()
    {
        // start() sends 476; its answer brings the first 1219. Of the three setup answers, the
        // first two bring another 1219 and the third brings the first 1218.
        engine.start();
        info.m_softloadResetResponse = 1;
        update(2);
        for (int i = 0; i < 3; ++i) {
            // Set again on every round because an answer counts for one command: the
            // whole-sequence test checks that the same update without a new answer moves nothing.
            info.m_setupResponse = 1;
            update(3);
        }
    }
    // Answers every block and termination record: the commit is out.
    void runToCommit()
    {
        runToFirstBlock();
        // The last ID sent tells which answer is due. isRunning() is needed too: an engine that
        // gave up sends nothing more, so the last ID would stay 1218 and the loop would not end.
        while (engine.isRunning() && idOf(sent.last()) == 1218) {
            info.m_dataResponse = 1;
            update(3);
        }
        while (engine.isRunning() && idOf(sent.last()) == 477) {
            info.m_srecResponse = 1;
            update(3);
        }
    }
};

// Scales the product's time-outs for one test.
struct TimeScale
{
    // The factor is set through a static call and so outlives the test that set it. Resetting it
    // in the destructor also covers a failed QVERIFY or QCOMPARE, which returns from the test
    // function early. Declare it before the Rig, so that the load starts with the scaled times.
    explicit TimeScale(double factor) { CTimeScale::setFactor(factor); }
    ~TimeScale() { CTimeScale::setFactor(1.0); }
};

} // namespace

// The update engine against a receiver played by the test: it moves only on
// fresh OK answers, never alters or invents data and never calls a failed load done.
class TestSoftwareUpdateEngine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this first and then runs the function of the same name once for each row. Kind
    // 0 is the firmware engine and kind 1 the web content engine; an empty message means the file
    // must be accepted.
    void checksFileAgainstReceiverAndKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("message");
        const QByteArray data = s3(0x10, "\x01\x02") + "\n" + s7() + "\n";
        QTest::newRow("firmware ok") << 0 << header() + data << "ZNR7" << "";
        // The platform matches without regard to case and inside a longer text: "xznr7a" is
        // accepted for a ZNR7, and "app" counts as APP.
        QTest::newRow("firmware lower case") << 0 << header("xznr7a", "1", "app") + data << "ZNR7" << "";
        QTest::newRow("firmware no P") << 0 << "S0~T~APP\n" + data << "ZNR7"
                                       << "Invalid firmware file: it has no platform (S0~P~) header record";
        QTest::newRow("firmware no T") << 0 << "S0~P~ZNR7\n" + data << "ZNR7"
                                       << "Invalid firmware file: it has no data type (S0~T~) header record";
        QTest::newRow("firmware no header") << 0 << data << "ZNR7"
                                            << "Invalid firmware file: it has no platform (S0~P~) and data type "
                                               "(S0~T~) header record";
        QTest::newRow("firmware other receiver")
            << 0 << header("ZNR6") + data << "ZNR7"
            << "This firmware is for another receiver: the file is for platform \"ZNR6\", the receiver is a ZNR7";
        QTest::newRow("firmware given web") << 0 << header("ZNR7", "1", "WEB") + data << "ZNR7"
                                            << "Incorrect firmware type found. Expected Firmware, found Web UI instead";
        QTest::newRow("firmware unknown receiver") << 0 << header() + data << ""
                                                   << "The receiver is not identified yet";
        QTest::newRow("firmware corrupt") << 0 << header() + "S3060000001001E9\n" + s7() << "ZNR7"
                                          << "Line 4: checksum error";
        // Web content is accepted with no platform known, where firmware is refused with "The
        // receiver is not identified yet".
        QTest::newRow("web ok") << 1 << header("ZNR7", "1", "WEB") + data << "" << "";
        QTest::newRow("web no T") << 1 << "S0~P~ZNR7\n" + data << "ZNR7"
                                  << "Invalid web content file: it has no data type (S0~T~) header record";
        QTest::newRow("web given firmware") << 1 << header() + data << "ZNR7"
                                            << "Incorrect firmware type found. Expected Web UI, found Firmware instead";
    }

    void checksFileAgainstReceiverAndKind()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, platform);
        QFETCH(QString, message);
        QTemporaryDir dir;
        CSoftwareUpdateInfo info;
        info.m_platform = platform;
        CSoftwareUpdateCache cache;
        CSoftwareUpdate* engine = cache.updaterFor(kind);
        // Asking twice for the same kind must give the same engine, or the file and state set on
        // the first would be lost to the next caller.
        QCOMPARE(cache.updaterFor(kind), engine);
        engine->setInfo(&info);
        engine->setFileName(writeFile(dir, "f.hex", content));
        // Two levels of refusal: a record error, whose message starts with "Line", makes
        // loadFile() itself fail. A well-formed file for the wrong receiver or of the wrong kind
        // loads, and is then turned down by isValidFile().
        QCOMPARE(engine->loadFile(), !message.startsWith("Line"));
        QCOMPARE(engine->isValidFile(), message.isEmpty());
        QCOMPARE(engine->errorText(), message);
        QSignalSpy sent(engine, &CSoftwareUpdate::sendCommand);
        QCOMPARE(engine->start(), message.isEmpty());
        // An accepted start sends one command and waits for its answer; a refused one must leave
        // the receiver untouched.
        QCOMPARE(sent.size(), message.isEmpty() ? 1 : 0);
    }

    void dataAndSetupCommandsCarryTheFileUnchanged()
    {
        Rig rig(header("ZNR7", "V1", "APP") + "S3090000100001020304DC\nS70500000000FA\n");
        QVERIFY(rig.engine.start());
        rig.info.m_softloadResetResponse = 1;
        rig.update(2);
        // The body starts after the 28-byte header. The first setup carries a 4-byte little-endian
        // 1, then the file's platform text "ZNR7" (5A 4E 52 37) and four zero bytes.
        QCOMPARE(rig.sent.last().mid(28, 12), QByteArray::fromHex("010000005A4E523700000000"));
        rig.info.m_setupResponse = 1;
        rig.update(2);
        rig.info.m_setupResponse = 1;
        rig.update(3);
        QCOMPARE(rig.ids(), (QList<quint16>{476, 1219, 1219, 1219}));
        rig.info.m_setupResponse = 1;
        rig.update(3);
        // The header is 10 bytes here plus 18 zeros, 28 (0x1C) in all; C2 04 is ID 1218 and 0C 00
        // the body length of 12. The body is address 0x1000 and length 4, both little-endian, then
        // the file's bytes 01 02 03 04 as they stand.
        const QByteArray expected = QByteArray::fromHex("AA44121CC20400DE0C00") + QByteArray(18, '\0')
                                    + QByteArray::fromHex("001000000400000001020304CFCB0625");
        QCOMPARE(rig.sent.last().toHex(' '), expected.toHex(' '));
    }

    void runsTheWholeSequenceOnFreshAnswersOnly()
    {
        Rig rig;
        QVERIFY(rig.engine.start());
        QCOMPARE(rig.ids(), QList<quint16>{476});
        QCOMPARE(rig.engine.progressPercent(), 0);
        rig.update(2);   // no answer yet
        QCOMPARE(rig.sent.size(), 1);
        rig.info.m_softloadResetResponse = 1;
        rig.update(2);
        for (int i = 0; i < 3; ++i) {
            const int sent = rig.sent.size();
            rig.update(2);   // the setup's answer is not there yet: nothing moves
            QCOMPARE(rig.sent.size(), sent);
            rig.info.m_setupResponse = 1;
            rig.update(i == 2 ? 3 : 2);
        }
        QCOMPARE(rig.ids(), (QList<quint16>{476, 1219, 1219, 1219, 1218}));
        rig.info.m_dataResponse = 1;
        rig.update(3);
        // Progress follows the bytes the receiver has acknowledged, not those sent: 4000 * 100 /
        // 4250 = 94, although the second block is already out.
        QCOMPARE(rig.engine.progressPercent(), 94);   // 4000 of 4250 bytes
        // Complete before the commit was sent does not count.
        rig.update(8);
        QCOMPARE(rig.ids().count(18), 0);
        rig.info.m_dataResponse = 1;
        rig.update(3);
        // The first six IDs are 476, three 1219 and two 1218, so mid(6) starts at the termination
        // record.
        QCOMPARE(rig.ids().mid(6), (QList<quint16>{477}));
        // The S7 record travels as text. The comparison covers its first 12 characters, which end
        // just before the checksum FA.
        QCOMPARE(rig.sent.last().mid(28, 12), QByteArray("S70500000000"));
        rig.info.m_srecResponse = 1;
        rig.update(3);
        QCOMPARE(rig.ids().last(), quint16(475));
        // All data is acknowledged, yet progress stops at 99: 100 is kept for a load whose outcome
        // is eComplete.
        QCOMPARE(rig.engine.progressPercent(), 99);
        rig.update(8);   // no commit answer yet
        QCOMPARE(rig.ids().last(), quint16(475));
        rig.info.m_commitResponse = 1;
        // Complete together with the commit's answer lets the reset go out. The repeated report
        // must not send a second one, as the receiver may state the same status many times.
        rig.update(8);
        rig.update(8);
        QCOMPARE(rig.ids().count(18), 1);
        QCOMPARE(rig.resetDialog.size(), 0);
        rig.info.m_resetResponse = 1;
        rig.update(8);
        // Repeated again after the reset's answer: the dialog signal and the reset command must
        // each stay at one.
        rig.update(8);
        QCOMPARE(rig.resetDialog.size(), 1);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eComplete);
        QCOMPARE(rig.engine.progressPercent(), 100);
        QCOMPARE(rig.ids().count(18), 1);
    }

    void failuresEndTheLoadWithoutCommitOrReset_data()
    {
        QTest::addColumn<int>("fault");   // 0 error status, 1 refused data, 2 link lost, 3 cancel
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("status 18") << 0 << int(CSoftwareUpdate::eFailed)
                                   << "Error: Bad SRecord. The receiver's software was not updated; load the file again.";
        // Any answer other than 1 is a refusal. The address is that of the second block: 0x1000 +
        // 4000 = 8096 = 0x1FA0.
        QTest::newRow("data refused") << 1 << int(CSoftwareUpdate::eFailed)
                                      << "The receiver refused the data block at address 0x00001fa0 (4000 bytes): the "
                                         "command failed in the receiver (response 5). The receiver's software was "
                                         "not updated; load the file again.";
        QTest::newRow("link lost") << 2 << int(CSoftwareUpdate::eInterrupted) << "The connection to the receiver was lost";
        QTest::newRow("cancelled") << 3 << int(CSoftwareUpdate::eInterrupted) << "The update was cancelled";
    }

    void failuresEndTheLoadWithoutCommitOrReset()
    {
        QFETCH(int, fault);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        // 40 records are 10000 bytes, sent as blocks of 4000, 4000 and 2000. The fault strikes
        // with the second block out and a third still to come, so a load that wrongly went on
        // would show up as a third 1218.
        Rig rig(firmware(40));
        QSignalSpy finished(&rig.engine, &CSoftwareUpdate::finished);
        QVERIFY(rig.engine.start());
        rig.info.m_softloadResetResponse = 1;
        rig.update(2);
        for (int i = 0; i < 3; ++i) {
            rig.info.m_setupResponse = 1;
            rig.update(3);
        }
        rig.info.m_dataResponse = 1;
        rig.update(3);
        QCOMPARE(rig.ids().count(1218), 2);
        switch (fault) {
        case 0:
            rig.update(18);
            break;
        case 1:
            rig.info.m_dataResponse = 5;
            rig.update(3);
            break;
        case 2:
            rig.engine.onConnectionLost();
            break;
        default:
            rig.engine.stop();
            break;
        }
        QCOMPARE(int(rig.engine.outcome()), outcome);
        // The rows give the start of the message, so an ending that adds further advice still
        // passes.
        QVERIFY2(rig.engine.failureText().startsWith(text), qPrintable(rig.engine.failureText()));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!rig.engine.isRunning());
        // Nothing moves it any more.
        rig.info.m_dataResponse = 1;
        // An OK answer would normally bring the third block, and Complete could look like success;
        // an ended load must ignore both.
        rig.update(3);
        rig.update(8);
        QCOMPARE(rig.ids().count(1218), 2);
        QVERIFY(!rig.ids().contains(475));
        QVERIFY(!rig.ids().contains(18));
        QCOMPARE(rig.resetDialog.size(), 0);
        QVERIFY(rig.engine.progressPercent() < 100);
    }

    // Once the commit is out, what the receiver has depends on whether it
    // answered: each way the load can end then says so.
    void endsAfterTheCommitSayWhatTheReceiverHas_data()
    {
        QTest::addColumn<int>("point");   // 0 commit unanswered, 1 commit answered, 2 RESET sent after Complete
        QTest::addColumn<int>("end");     // 0 link lost, 1 cancel, 2 bound reached, 3 refused, 4 error status
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("resetDialogs");
        const int complete = CSoftwareUpdate::eComplete;
        const int unconfirmed = CSoftwareUpdate::eUnconfirmed;
        // Until the receiver reports Complete its flash may still be being
        // written: the outcome is not known yet, however the load ends.
        const QString notYet = "whether its software was updated is not known yet. Do not reset or power off the "
                               "receiver while it may still be writing";
        QTest::newRow("commit unanswered, link lost") << 0 << 0 << unconfirmed << notYet << 0;
        QTest::newRow("commit unanswered, cancel") << 0 << 1 << unconfirmed << notYet << 0;
        // Running into the bound counts as eFailed, while a lost link or a cancel at the same
        // point gives eUnconfirmed. The text still must not claim either result, because the
        // receiver took in the data and may have acted on the commit.
        QTest::newRow("commit unanswered, bound")
            << 0 << 2 << int(CSoftwareUpdate::eFailed)
            << "(the commit of the new software, no answer within 300 s); whether its software was updated is not "
               "known." << 0;
        QTest::newRow("commit refused") << 0 << 3 << int(CSoftwareUpdate::eFailed)
                                        << "The receiver refused the commit of the new software: the data did not "
                                           "verify (response 4). The receiver's software was not updated" << 0;
        // A receiver that took the commit and drops the link may be restarting: the window waits for it.
        QTest::newRow("commit answered, link lost") << 1 << 0 << unconfirmed << notYet << 1;
        QTest::newRow("commit answered, cancel") << 1 << 1 << unconfirmed << notYet << 0;
        QTest::newRow("Complete, link lost")
            << 2 << 0 << complete << "The receiver's software was updated. The receiver is restarting." << 1;
        // From Complete on, the new software is in flash, so nothing that happens to the reset can
        // change the outcome: cancel, silence, refusal and an error status all stay eComplete and
        // differ in the advice given.
        QTest::newRow("Complete, cancel")
            << 2 << 1 << complete << "the receiver's software was updated and runs once the receiver restarts" << 0;
        QTest::newRow("reset unanswered, bound")
            << 2 << 2 << complete << "but the receiver did not answer the reset within 30 s; restart the receiver" << 0;
        QTest::newRow("reset refused") << 2 << 3 << complete
                                       << "The receiver's software was updated; restart the receiver to run it." << 0;
        QTest::newRow("error status after Complete")
            << 2 << 4 << complete
            << "The receiver reported \"Error: Reset Error\" after it had written the new software to its flash: its "
               "software was updated; restart the receiver to run it." << 0;
    }

    void endsAfterTheCommitSayWhatTheReceiverHas()
    {
        QFETCH(int, point);
        QFETCH(int, end);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        QFETCH(int, resetDialogs);
        TimeScale scale(0.0001);   // the commit's 300 s bound in 30 ms
        Rig rig(firmware(3));
        QSignalSpy finished(&rig.engine, &CSoftwareUpdate::finished);
        // firmware(3) is 750 bytes, hence a single data block before the termination record and
        // the commit.
        rig.runToCommit();
        QCOMPARE(rig.ids().last(), quint16(475));
        if (point >= 1) {
            rig.info.m_commitResponse = 1;
            // The commit's answer shows that it was accepted, not that the flash is written;
            // status 5 keeps the load in between, committed but not yet written.
            rig.update(5);   // writing its flash
            QVERIFY(rig.engine.isCommitted());
            QVERIFY(rig.engine.isWritingFlash());
            QVERIFY(!rig.engine.isFlashWritten());
            QVERIFY(rig.engine.progressPercent() < 100);
        }
        if (point == 2) {
            rig.update(8);
            QCOMPARE(rig.ids().last(), quint16(18));
            QVERIFY(rig.engine.isFlashWritten());
        }
        QVERIFY(rig.engine.isRunning());
        switch (end) {
        case 0:
            rig.engine.onConnectionLost();
            break;
        case 1:
            rig.engine.stop();
            break;
        case 2:
            // The wait processes events, which lets the bound run out. It is 30 ms for the commit,
            // and 3 ms for the reset's 30 s at point 2; the 5000 ms are merely the test's own
            // limit.
            QTRY_VERIFY_WITH_TIMEOUT(!rig.engine.isRunning(), 5000);
            break;
        case 4:
            rig.update(17);
            break;
        default:
            // The refusal goes to whichever command is waiting: the commit at point 0, the reset
            // at point 2. The status reported with it is 8, so a refused commit must win over a
            // Complete seen in the same update.
            if (point == 0)
                rig.info.m_commitResponse = 4;
            else
                rig.info.m_resetResponse = 5;
            rig.update(8);
            break;
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(int(rig.engine.outcome()), outcome);
        QVERIFY2(rig.engine.failureText().contains(text), qPrintable(rig.engine.failureText()));
        // Guards against a message that promises too much. "The receiver's software was not
        // updated" and "whether its software was updated" both pass, since neither contains the
        // searched words in one piece.
        if (outcome != CSoftwareUpdate::eComplete)
            QVERIFY(!rig.engine.failureText().contains("receiver's software was updated", Qt::CaseInsensitive));
        QCOMPARE(rig.engine.isWritingFlash(), false);
        QCOMPARE(rig.resetDialog.size(), resetDialogs);
        QCOMPARE(rig.engine.progressPercent() == 100, outcome == CSoftwareUpdate::eComplete);
    }

    // A load that ended after its commit with the outcome not known goes on
    // reading the receiver: its own last word (Complete or an error) takes the
    // place of "not known", what it does on the way there does not, and
    // nothing more is sent either way.
    void lateVerdictReplacesAnOutcomeNotKnown_data()
    {
        QTest::addColumn<int>("end");          // 1 cancel, 2 bound reached
        QTest::addColumn<int>("lateStatus");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        const int complete = CSoftwareUpdate::eComplete;
        const int failed = CSoftwareUpdate::eFailed;
        const QString updated = "The receiver has since reported \"Complete\": its software was updated. "
                                "Restart the receiver to run the new software.";
        const QString badCrc = "The receiver has since reported \"Error: Bad Image CRC\": its software was not "
                               "updated; load the file again.";
        QTest::newRow("bound, then Complete") << 2 << 8 << complete << updated;
        QTest::newRow("cancel, then Complete") << 1 << 8 << complete << updated;
        QTest::newRow("bound, then an error") << 2 << 29 << failed << badCrc;
        QTest::newRow("cancel, then an error") << 1 << 29 << failed << badCrc;
        // Status 6 is a step on the way and settles nothing, so the outcome stays as the end of
        // the load left it: eFailed after the bound, eUnconfirmed after a cancel.
        QTest::newRow("bound, then Wrote Flash") << 2 << 6 << failed << "whether its software was updated is not known.";
        QTest::newRow("cancel, then Wrote Flash")
            << 1 << 6 << int(CSoftwareUpdate::eUnconfirmed) << "whether its software was updated is not known yet.";
    }

    void lateVerdictReplacesAnOutcomeNotKnown()
    {
        QFETCH(int, end);
        QFETCH(int, lateStatus);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        TimeScale scale(0.0001);   // the commit's 300 s bound in 30 ms
        Rig rig(firmware(3));
        QSignalSpy finished(&rig.engine, &CSoftwareUpdate::finished);
        rig.runToCommit();
        rig.info.m_commitResponse = 1;
        rig.update(5);   // writing its flash
        if (end == 1)
            rig.engine.stop();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!rig.engine.isRunning(), 5000);
        QCOMPARE(finished.size(), 1);
        // The first finished signal reports the end of the load itself; isLateVerdict() lets a
        // receiver of the second signal tell the two apart.
        QVERIFY(!rig.engine.isLateVerdict());
        const int sent = rig.sent.size();

        rig.update(lateStatus);
        // Final words are 8 (Complete) and the error statuses from 16 up, such as 29; 6 lies below
        // them and must not emit finished again.
        const bool verdict = lateStatus == 8 || lateStatus >= 16;
        QCOMPARE(finished.size(), verdict ? 2 : 1);
        QCOMPARE(int(rig.engine.outcome()), outcome);
        QVERIFY2(rig.engine.failureText().contains(text), qPrintable(rig.engine.failureText()));
        QCOMPARE(rig.engine.isLateVerdict(), verdict);
        QCOMPARE(rig.engine.progressPercent() == 100, outcome == CSoftwareUpdate::eComplete);
        // No RESET, nor anything else, and no restart awaited.
        QCOMPARE(rig.sent.size(), sent);
        QCOMPARE(rig.resetDialog.size(), 0);
        QVERIFY(!rig.engine.isRunning());
        // The verdict is given once; a new load starts afresh and owes none.
        rig.update(lateStatus);
        QCOMPARE(finished.size(), verdict ? 2 : 1);
        // This load is stopped before any commit, so the outcome is certain. The Complete that
        // follows cannot belong to it and must leave eInterrupted in place.
        QVERIFY(rig.engine.start());
        QVERIFY(!rig.engine.isLateVerdict());
        rig.engine.stop();
        rig.update(8);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eInterrupted);
    }

    void silentReceiverEndsTheLoadAtTheStepBound()
    {
        TimeScale scale(1.0 / 15);   // a data block's 15 s bound in 1 s
        Rig rig(firmware(80));       // five blocks
        QSignalSpy finished(&rig.engine, &CSoftwareUpdate::finished);
        rig.runToFirstBlock();
        // A slow receiver is not cut off: the bound runs anew for every block.
        for (int i = 0; i < 3; ++i) {
            // Three waits of 400 ms make 1.2 s, longer than the scaled bound of 1 s but each well
            // within it. A bound that ran over the whole load would have ended it by the third
            // round.
            QTest::qWait(400);
            QVERIFY(rig.engine.isRunning());
            rig.info.m_dataResponse = 1;
            rig.update(3);
        }
        QCOMPARE(rig.ids().count(1218), 4);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eFailed);
        // The fourth block is the one left unanswered: 0x1000 + 3 * 4000 = 16096 = 0x3EE0. The
        // message names the unscaled 15 s, although the test waits about one.
        QCOMPARE(rig.engine.failureText(),
                 QString("The receiver stopped answering (the data block at address 0x00003ee0 (4000 bytes), no "
                         "answer within 15 s). The receiver's software was not updated; try the load again."));
        QVERIFY(!rig.ids().contains(475));
        QVERIFY(!rig.ids().contains(18));
        // A late answer moves nothing; a new load starts afresh.
        rig.info.m_dataResponse = 1;
        rig.update(3);
        QCOMPARE(rig.ids().count(1218), 4);
        QVERIFY(rig.engine.start());
        QCOMPARE(rig.ids().last(), quint16(476));
        rig.engine.stop();
    }

    void secondLoadWaitsForItsOwnAnswers()
    {
        Rig rig;
        QVERIFY(rig.engine.start());
        rig.info.m_softloadResetResponse = 1;
        rig.update(2);
        rig.update(18);
        QCOMPARE(rig.engine.outcome(), CSoftwareUpdate::eFailed);
        rig.sent.clear();
        QVERIFY(rig.engine.start());
        // start() clears what the last run left in the shared record: the status goes from 18 back
        // to 1 and the reset answer to -1, meaning none yet. Otherwise the old error would end the
        // new load at its first update.
        QCOMPARE(rig.info.m_softloadStatus, 1);
        QCOMPARE(rig.info.m_softloadResetResponse, -1);
        // An answer to a command this run has not sent yet. The engine is waiting for the reset's
        // answer and must not take this one in its place.
        rig.info.m_setupResponse = 1;
        rig.update(2);   // the first run's answers do not move the second
        QCOMPARE(rig.ids(), QList<quint16>{476});
        rig.info.m_softloadResetResponse = 1;
        rig.update(2);
        QCOMPARE(rig.ids(), (QList<quint16>{476, 1219}));
    }

    void refusedFileIsForgottenAndNeverStarted()
    {
        Rig rig(firmware(3));
        QVERIFY(rig.engine.loadFile());
        QVERIFY(rig.engine.isValidFile());
        // The same name now holds a truncated file: the next read forgets the good one.
        QFile file(rig.engine.fileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The header lines take 43 bytes, so the cut at 200 falls inside the first S3 record, 157
        // characters into its 514.
        file.write(firmware(3).left(200));
        // Closing flushes the buffered bytes; without it the engine could read a file that is
        // still empty.
        file.close();
        QVERIFY(!rig.engine.loadFile());
        QVERIFY(!rig.engine.isValidFile());
        // The header lines of the cut file are intact, but a failed read must leave no entries
        // behind, so that nothing can be shown or matched from a file that was refused.
        QVERIFY(rig.engine.headerEntries().isEmpty());
        QVERIFY(!rig.engine.start());
        QVERIFY(rig.sent.isEmpty());
        // A valid file read earlier but broken since is refused by start itself.
        Rig second(firmware(3));
        QVERIFY(second.engine.loadFile());
        QFile again(second.engine.fileName());
        QVERIFY(again.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Header lines alone: platform and type would match, but there is no data and no
        // termination record. Refusing it shows that start() reads the file again instead of
        // relying on the earlier loadFile().
        again.write(header());
        again.close();
        QVERIFY(!second.engine.start());
        QVERIFY(second.sent.isEmpty());
        QVERIFY(!second.engine.failureText().isEmpty());
    }
};

// Creates a QCoreApplication, so timers and events work without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSoftwareUpdateEngine)
#include "tst_softwareupdateengine.moc"
