/*
 * Runs the console's SAVECONFIG against a scripted receiver on a local TCP port and checks what
 * the receiver hears and in which order. Rig joins the two ends: open() connects, creates the
 * widgets and clears the receiver's record, and saveConfig() types and confirms the command. The
 * receiver then repeats its LOGLIST, shortened after each unlog, until the housekeeping finds none
 * of its own logs left and SAVECONFIG goes out. Tests set viewLogs before saving and wait for
 * viewLogRequests to rise, which marks the end of a save whether it succeeded or not.
 */
#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "AnswersRead.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CResponseHanlder.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "HeardEverything.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {

constexpr double kTimeScale = 0.2;
constexpr int kLogListPeriodMs = 100;   // the receiver's ONTIME 1 s, quicker
constexpr quint16 kLogId = 1;
constexpr quint16 kLogListId = 5;
constexpr quint16 kBestPosId = 42;
// An id without a catalogue name. Its unlog therefore has an empty name and reads "unlog
// THISPORT_30 b".
constexpr quint16 kUnknownId = 65000;
// Length of the binary header; the message body starts at this offset.
constexpr int kLongHeader = 28;

// The parts of a log list entry that vary here. Format, trigger and period are fixed in logList().
struct ListedLog
{
    QString port;
    quint16 id;
};

// A LOGLIST as the receiver sends it on the connection's own port.
QByteArray logList(const QList<ListedLog>& logs)
{
    QByteArray body;
    // The body is the entry count followed by 32 bytes per entry (4+2+1+1+4+8+8+4), so two logs
    // make 68 bytes. The fields are found by position, so neither their order nor their widths may
    // change.
    FrameBuilder::appendU32(body, quint32(logs.size()));
    for (const ListedLog& log : logs) {
        FrameBuilder::appendU32(body, quint32(CMessageDatabase::portValueByName(log.port)));
        FrameBuilder::appendU16(body, log.id);
        FrameBuilder::appendU8(body, 0);   // binary
        FrameBuilder::appendU8(body, 0);
        FrameBuilder::appendU32(body, 2);  // ONTIME
        FrameBuilder::appendDouble(body, 1.0);
        FrameBuilder::appendDouble(body, 0.0);
        FrameBuilder::appendU32(body, 0);
    }
    FrameBuilder::BinaryHeader header;
    header.messageId = kLogListId;
    header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
    return FrameBuilder::binary(header, body);
}

// The message id a binary LOG request asks for.
quint16 requestedId(const QByteArray& logFrame)
{
    // The body of a LOG request opens with a four-byte port, which puts the id at offset 32.
    // Nothing checks the length here, so callers must first know that the frame is a LOG request.
    return qFromLittleEndian<quint16>(logFrame.constData() + kLongHeader + 4);
}
quint32 requestedPort(const QByteArray& logFrame)
{
    return qFromLittleEndian<quint32>(logFrame.constData() + kLongHeader);
}

// A scripted receiver that keeps a log list: LOG of LOGLIST starts listing it
// every period, a text "unlog THISPORT_30 <name>b" drops the entry of the
// connection's own port, the unlog of LOGLIST stops the listing.
struct ListingReceiver : QObject
{
    CTestReceiver receiver;
    // What is being logged on the scripted receiver. LOGLIST itself is left out; relist() adds it
    // when sending.
    QList<ListedLog> logs;
    // When false, LOG requests for LOGLIST start no listing from this struct. One test uses that
    // for a receiver that stays silent, another to let CTestReceiver keep the list itself.
    bool listsLogs = true;

    ListingReceiver()
    {
        receiver.listenTcp();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        receiver.answer("SAVECONFIG", "<OK\r\n[COM1]");
        // Every other line is answered as a receiver answers it.
        receiver.answerEveryLine();
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            // The id is tested first, so requestedId() reads only frames that are LOG requests.
            if (id == kLogId && requestedId(frame) == kLogListId && listsLogs)
                relist();
        });
        connect(&receiver, &CTestReceiver::lineReceived, this, [this](QByteArray line) {
            if (!line.startsWith("unlog THISPORT_30 "))
                return;
            // The prefix is 18 characters long and the last letter is the format, so "unlog
            // THISPORT_30 BESTPOSb" gives "BESTPOS". For an id without a name the result is empty,
            // which equals the empty name the catalogue returns for it.
            const QString name = QString::fromLatin1(line.mid(18)).chopped(1);
            if (name == "LOGLIST") {
                receiver.stopLogs();
                return;
            }
            for (int i = 0; i < logs.size(); ++i) {
                // Only entries on the connection's own port can match, so the same message on COM2
                // survives. One entry goes per unlog, and the return directly after removal means
                // the index is not used on the changed list.
                if (logs.at(i).port == "COM1_30" && CMessageDatabase::messageNameById(logs.at(i).id) == name) {
                    logs.removeAt(i);
                    relist();
                    return;
                }
            }
        });
    }
    void relist()
    {
        // The running emission is stopped first; otherwise the old, longer list would keep
        // arriving beside the new one.
        receiver.stopLogs();
        // The receiver's list names LOGLIST too, since it is being logged on the same port. Even
        // with no other logs the frame thus has one entry.
        receiver.emitEvery(logList(logs + QList<ListedLog>{{"COM1_30", kLogListId}}), kLogListPeriodMs);
    }
    QList<QByteArray> textLines() const
    {
        QList<QByteArray> lines;
        // Blank lines are dropped, so tests can compare the commands exactly.
        for (const QByteArray& line : receiver.lines())
            if (!line.isEmpty())
                lines << line;
        return lines;
    }
    QList<QByteArray> logRequests() const
    {
        QList<QByteArray> requests;
        // The message id sits at byte 4 of the header; other binary frames, such as pings, are
        // passed over.
        for (const QByteArray& frame : receiver.binaryFrames())
            if (qFromLittleEndian<quint16>(frame.constData() + 4) == kLogId)
                requests << frame;
        return requests;
    }
};

} // namespace

// SAVECONFIG end to end over 127.0.0.1: the console's confirmation, the
// housekeeping's LOGLIST rounds and unlogs on the connection's own port, the
// console's SAVECONFIG and the logs requested again afterwards.
class TestLogHousekeeping : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared before the connection, so it is destroyed after it and the connection never
        // outlives its receiver.
        ListingReceiver scripted;
        std::unique_ptr<CConfig> connection;
        // Set by open() and usable until the destructor deletes the connection's widgets.
        CConsoleSliderWidget* console = nullptr;
        // Counts logCurrentViewLogs signals. Each finished save raises it by one, which is what
        // the tests wait for.
        int viewLogRequests = 0;
        // Message boxes are recorded here instead of being shown.
        QList<CMessageBoxService::Request> boxes;
        // The message ids the window's open tiles require.
        QList<quint16> viewLogs;

        Rig()
        {
            connection = std::make_unique<CConfig>(scripted.receiver.networkName(), 2);
            qobject_cast<IAbstractDevice*>(connection->device())
                ->deviceSettings()
                ->onDeviceSettingsChanged({{eProtocol, "TCP"},
                                           {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, scripted.receiver.networkPort()}});
            // A real box would block the test run. The handler is global and captures this Rig, so
            // the destructor must take it back.
            CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
                boxes << request;
                return QMessageBox::Ok;
            });
        }
        ~Rig()
        {
            CMessageBoxService::setHandler({});
            connection->deleteWidgets();
            connection->close();
        }
        bool open()
        {
            if (!connection->open())
                return false;
            // The unlogs and the log list refer to the connection's own port, so its name has to
            // be known before widgets make requests.
            if (!QTest::qWaitFor([this] { return connection->brokerage()->portName() == "COM1"; }, 5000))
                return false;
            connection->createWidgets();
            console = qobject_cast<CConsoleSliderWidget*>(connection->findWidget("CConsoleSliderWidget"));
            // The panels' own log requests are heard and answered before the record starts.
            if (!connectionReadEveryAnswer(connection->brokerage(), scripted.receiver))
                return false;
            // What the connection window does around the save.
            QObject::connect(connection.get(), &CConfig::unlogCurrentViewLogs, connection.get(),
                             [this] { connection->onCancelLogsList(viewLogs); });
            // Stands in for the window's handling: the signal is only counted, so logs seen again
            // later were requested by the connection itself.
            QObject::connect(connection.get(), &CConfig::logCurrentViewLogs, connection.get(),
                             [this] { ++viewLogRequests; });
            // From here on the record holds only what the save causes, which lets tests compare it
            // whole.
            scripted.receiver.clearRecord();
            return console != nullptr;
        }
        void saveConfig()
        {
            console->lineEdit()->setText("saveconfig");
            // Return brings up the confirmation, and nothing is sent to the receiver for the save
            // until Yes is clicked. The button is found by its object name.
            QTest::keyClick(console->lineEdit(), Qt::Key_Return);
            console->saveConfigPrompt()->findChild<QPushButton*>("m_pushButtonYes")->click();
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Files the program writes go to a temporary home, so the user's own settings are neither
        // read nor changed.
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        // Needed for an id list to pass through queued signals.
        qRegisterMetaType<QList<quint16>>();
    }
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void ownLogsAreRemovedBeforeSaveConfigAndRequestedAgainAfterIt()
    {
        Rig rig;
        const quint16 panelLog = CMessageDatabase::messageIdByName("RXSTATUS");
        QVERIFY(panelLog != 0);
        // The three ids cover a tile's log, a panel's log and one that the catalogue can't name.
        rig.viewLogs = {kBestPosId, panelLog, kUnknownId};
        rig.scripted.logs = {{"COM1_30", kBestPosId}, {"COM2", kBestPosId}, {"COM1_30", panelLog},
                             {"COM1_30", kUnknownId}};
        QVERIFY(rig.open());

        rig.saveConfig();
        // The signal comes at the end of the save, so the command lines are complete when they are
        // read.
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 1, 5000);
        const QList<QByteArray> lines = rig.scripted.textLines();
        // Unlogs follow the order of the list and skip COM2. LOGLIST is ended last, directly
        // before SAVECONFIG, so that it isn't saved either.
        const QList<QByteArray> expected{"unlog THISPORT_30 BESTPOSb", "unlog THISPORT_30 RXSTATUSb",
                                         "unlog THISPORT_30 b", "unlog THISPORT_30 LOGLISTb", "SAVECONFIG"};
        QCOMPARE(lines, expected);
        // The user's BESTPOS on COM2 stays on the receiver and is saved.
        QCOMPARE(rig.scripted.logs.size(), 1);
        QCOMPARE(rig.scripted.logs.first().port, QString("COM2"));
        QVERIFY(rig.boxes.isEmpty());

        // Every removed log is requested again on the connection's own port,
        // the panel's included.
        const quint32 ownPort = quint32(CMessageDatabase::portValueByName("COM1_30"));
        QList<quint16> removed{kBestPosId, panelLog, kUnknownId};
        // Both sides are sorted, since this test checks which logs come back and not their order;
        // the next test checks the order.
        std::sort(removed.begin(), removed.end());
        auto requestedAgain = [&rig] {
            QList<quint16> again;
            for (const QByteArray& request : rig.scripted.logRequests())
                if (requestedId(request) != kLogListId)
                    again << requestedId(request);
            std::sort(again.begin(), again.end());
            return again;
        };
        QTRY_COMPARE_WITH_TIMEOUT(requestedAgain(), removed, 2000);
        for (const QByteArray& request : rig.scripted.logRequests())
            QCOMPARE(requestedPort(request), ownPort);
        // The logging panel's own LOGLIST, ended by the text unlog, comes back
        // too (its request may reach the receiver a little after the others).
        auto logListRequests = [&rig] {
            int count = 0;
            for (const QByteArray& request : rig.scripted.logRequests())
                count += requestedId(request) == kLogListId ? 1 : 0;
            return count;
        };
        // One request is the housekeeping's own, the other the panel's returning.
        QTRY_COMPARE_WITH_TIMEOUT(logListRequests(), 2, 2000);
        // Waits until the receiver has read what was written, so the repeated count below would
        // also catch a third request still on its way.
        QVERIFY(receiverHeardEverythingWritten(rig.connection->brokerage(), rig.scripted.receiver));
        QCOMPARE(logListRequests(), 2);
    }

    void manyRemovedLogsAllComeBackInTheirListedOrder()
    {
        // A window of many tiles: every log the save removed is requested
        // again, in the order the receiver listed them, a few at a time.
        Rig rig;
        QList<quint16> ids;
        for (const QString& name : CMessageDatabase::allMessageNames()) {
            const quint16 id = CMessageDatabase::messageIdByName(name);
            // Id 0 means the name was not found. The name must also map back to itself, because
            // unlogs go by name and the scripted receiver looks entries up the same way.
            if (id != 0 && id != kLogId && id != kLogListId && !ids.contains(id)
                && CMessageDatabase::messageNameById(id) == name)
                ids << id;
            if (ids.size() == 30)
                break;
        }
        // Fails early if the catalogue offers too few usable messages, before the rest of the test
        // loses its meaning.
        QCOMPARE(ids.size(), 30);
        rig.viewLogs = ids;
        for (quint16 id : qAsConst(ids))
            rig.scripted.logs << ListedLog{"COM1_30", id};
        QVERIFY(rig.open());

        rig.saveConfig();
        // The wait is longer than in the other tests because thirty logs have to be removed first.
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 1, 20000);
        auto requestedAgain = [&rig] {
            QList<quint16> again;
            for (const QByteArray& request : rig.scripted.logRequests())
                if (requestedId(request) != kLogListId)
                    again << requestedId(request);
            return again;
        };
        // Compared unsorted, so both the content and the order have to match the receiver's list.
        QTRY_COMPARE_WITH_TIMEOUT(requestedAgain(), ids, 5000);
        QVERIFY(receiverHeardEverythingWritten(rig.connection->brokerage(), rig.scripted.receiver));
    }

    void receiverWithoutListedLogsCompletesOnTheFirstLogList()
    {
        Rig rig;
        rig.viewLogs = {kBestPosId};
        // The same message is required by the window but listed on another port, so nothing needs
        // removing and the first list already completes the round.
        rig.scripted.logs = {{"COM2", kBestPosId}};
        QVERIFY(rig.open());
        rig.saveConfig();
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 1, 5000);
        QCOMPARE(rig.scripted.textLines(),
                 (QList<QByteArray>{"unlog THISPORT_30 LOGLISTb", "SAVECONFIG"}));

        // A second save reuses the housekeeping widget and its one connection.
        rig.scripted.receiver.clearRecord();
        rig.saveConfig();
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 2, 5000);
        // An exact comparison: if the second save were handled twice, the unlog or SAVECONFIG
        // would appear twice here.
        QCOMPARE(rig.scripted.textLines(),
                 (QList<QByteArray>{"unlog THISPORT_30 LOGLISTb", "SAVECONFIG"}));
    }

    // A log the program asked for in text form on its own port (the INS
    // tile's CONNECTIMUA) is off the receiver when SAVECONFIG arrives, and
    // the save completes; a user's text log on another port stays.
    void ownTextLogsAreRemovedInTheirOwnFormat()
    {
        Rig rig;
        // CTestReceiver keeps the list in this test, with the format of each entry, which the
        // simple list of ListingReceiver doesn't hold.
        rig.scripted.listsLogs = false;
        rig.scripted.receiver.keepLogList();
        const quint16 connectImu = CMessageDatabase::messageIdByName("CONNECTIMU");
        QVERIFY(connectImu != 0);
        // CONNECTIMU is left out on purpose: it has to be removed although the window doesn't name
        // it.
        rig.viewLogs = {kBestPosId};
        QVERIFY(rig.open());
        rig.scripted.receiver.addListedLog({quint32(CMessageDatabase::portValueByName("COM2")), connectImu,
                                            CTestReceiver::kAsciiFormat, 2, 1.0, 0.0, 0});
        // Plays the part of a tile that requests logs. Declared after the rig, it is destroyed
        // while the connection still exists.
        QObject tile;
        CBrokerage* brokerage = rig.connection->brokerage();
        brokerage->requestLog(&tile, connectImu, eAsciiMessage, eOnChanged, 0.0, 0.0, 0, "COM1_30");
        brokerage->requestLog(&tile, kBestPosId, eBinaryMessage, eOnTime, 1.0, 0.0, 0, "COM1_30");
        // Both logs must be active before the save, or their absence at SAVECONFIG would prove
        // nothing.
        QTRY_VERIFY(rig.scripted.receiver.listedLogIds("COM1_30").contains(connectImu));
        QTRY_VERIFY(rig.scripted.receiver.listedLogIds("COM1_30").contains(kBestPosId));
        QList<CTestReceiver::ListedLog> atSave;
        bool saved = false;
        connect(&rig.scripted.receiver, &CTestReceiver::lineReceived, this, [&](QByteArray line) {
            if (line == "SAVECONFIG") {
                saved = true;
                // The list is copied at the moment SAVECONFIG arrives. Read later, it would
                // already contain the logs requested again.
                atSave = rig.scripted.receiver.listedLogs();
            }
        });

        rig.saveConfig();
        // Allows the maximum number of housekeeping rounds at the current time scale, plus 3 s to
        // spare.
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 1,
                                  CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds)
                                      + 3000);
        // The message may be evaluated even when the check passes, so first() is guarded against
        // an empty list.
        QVERIFY2(rig.boxes.isEmpty(), rig.boxes.isEmpty() ? "" : qPrintable(rig.boxes.first().text));
        // Without this, an empty atSave would pass the check below even if SAVECONFIG had never
        // arrived.
        QVERIFY(saved);
        const quint32 ownPort = quint32(CMessageDatabase::portValueByName("COM1_30"));
        QStringList left;
        for (const CTestReceiver::ListedLog& log : atSave) {
            if (log.port == ownPort)
                left << CMessageDatabase::messageNameById(log.messageId);
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QCOMPARE(rig.scripted.receiver.listedLogIds("COM2"), QList<quint16>{connectImu});
        // Both come back in their own format once the save is answered.
        auto listedAgain = [&] {
            int count = 0;
            // An entry counts only if port, id and format match, so CONNECTIMU coming back in
            // binary would leave the count at 1.
            for (const CTestReceiver::ListedLog& log : rig.scripted.receiver.listedLogs())
                count += log.port == ownPort
                                 && ((log.messageId == connectImu && log.messageType == CTestReceiver::kAsciiFormat)
                                     || (log.messageId == kBestPosId && log.messageType == CTestReceiver::kBinaryFormat))
                             ? 1 : 0;
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(listedAgain(), 2, 3000);
        QVERIFY(receiverHeardEverythingWritten(brokerage, rig.scripted.receiver));
    }

    void saveThatGetsNoLogListIsReportedAndSendsNoSaveConfig()
    {
        Rig rig;
        // The request for LOGLIST is never met with a list, so the housekeeping uses up its
        // rounds.
        rig.scripted.listsLogs = false;
        rig.viewLogs = {kBestPosId};
        QVERIFY(rig.open());
        rig.saveConfig();
        // The view logs are requested again after a failed save too, so the window doesn't stay
        // without data.
        QTRY_COMPARE_WITH_TIMEOUT(rig.viewLogRequests, 1,
                                  CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds)
                                      + 3000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.size(), 1, 1000);
        QCOMPARE(rig.boxes.first().title, QString("SAVECONFIG"));
        // SAVECONFIG can be ruled out only after the receiver has read everything sent; before
        // that it might still be on its way.
        QVERIFY(receiverHeardEverythingWritten(rig.connection->brokerage(), rig.scripted.receiver));
        QVERIFY(!rig.scripted.textLines().contains("SAVECONFIG"));
        // The console has to leave its waiting state, as no answer to SAVECONFIG will come.
        QVERIFY(!rig.console->isAwaitingSaveConfigAnswer());
    }

private:
    // Lives as long as the test object, and the directory is removed with it.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestLogHousekeeping)
#include "tst_loghousekeeping.moc"
