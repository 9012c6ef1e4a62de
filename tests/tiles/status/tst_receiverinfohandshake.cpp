/*
 * Runs the opening of a network connection against a scripted receiver on the loopback address.
 * Each case follows the same order: aimAt() sets the address, open() brings the link up, the case
 * waits until the port is known as COM1, and only then calls requestReceiverInfo(). That ends in
 * readyToCreateViews, a failed status or maxLogCountReached, depending on the switches of
 * HandshakeReceiver. Some cases go on to create the widgets and test the receiver information
 * panel's "log version" command. Time-outs are shortened through CTimeScale, one shared factor
 * that init() sets again before every test.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "AnswersRead.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CMaxLogCountReachedErrorWidget.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CReceiverInfoGraphicsScene.h"
#include "CReceiverInfoViewAgent.h"
#include "CReceiverInfoWidget.h"
#include "CReceiverProperties.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "ReceiverInfoFrames.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

using namespace ReceiverInfoFrames;

namespace {

// 30 s receiver-information time-out -> 1500 ms.
constexpr double kTimeScale = 0.05;
// Port codes as the log list carries them; the connection turns them into the names COM1 and COM2
// with the help of the catalogue.
constexpr int kCom1Code = 32;
constexpr int kCom2Code = 64;
constexpr int kOk = 1;
// Response code that makes the connection announce maxLogCountReached instead of carrying on.
constexpr int kMaxNumberOfLogsExceeded = 222;

// Both the panel's text and the clipboard are compared with this reply in full, line ends and
// closing prompt included, so the text must pass through the connection unchanged.
const QByteArray kVersionReply = "<VERSION COM1 0 72.0 FINESTEERING 2209 1234.000 02000020 3681 16809\r\n"
                                 "<     2 \r\n"
                                 "<     GPSCARD \"FAJWPRCXNW2xxAH\" \"BFN12345678\" \"ZNR6KAD-1\" \"7.08.10\"\r\n"
                                 "<     OEM7FPGA \"\" \"\" \"\" \"OMV070001RN0000\"\r\n"
                                 "[COM1]";

// Returns the whole history of statuses rather than the last one. A test can therefore ask whether
// a status ever occurred, even if another has replaced it since.
QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

// A receiver on 127.0.0.1 that answers the handshake's LOG requests: LOGLIST
// with five logs on COM1 and three on COM2, VERSION of a dual-card receiver,
// a hardware configuration table; every request but LOGLIST's with
// `logResponse` (the log limit when a test asks for it). "log version" gets
// the abbreviated-ASCII report.
struct HandshakeReceiver : QObject
{
    CTestReceiver receiver;
    // Read anew for each request, so a test can change it while the connection is in use. Any
    // value but kOk also holds back VERSION and the table.
    int logResponse = kOk;
    // When false, the VERSION request is still accepted with an OK, but no VERSION follows.
    bool answerVersion = true;
    // VERSION held back until the table's request was answered.
    bool tableFirst = false;

    // Sets up the default behaviour; a test can script another answer to a text line afterwards.
    // The QObject base makes this struct the context of the connection below, which ends when the
    // struct is destroyed.
    HandshakeReceiver()
    {
        receiver.listenTcp();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answer("log version", kVersionReply);
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            // 34 bytes are the least that hold the wanted log's ID: a 28-byte header, four bytes
            // ahead of the ID and the two bytes of the ID itself. Shorter frames are ignored.
            if (id == LogRequest::kLogMessageId && frame.size() >= 34)
                answerLog(qFromLittleEndian<quint16>(frame.constData() + 28 + 4));
        });
    }

    // Answers one binary log request with its response and, where due, the data, joined into a
    // single send. IDs other than the three handled here get the bare response.
    void answerLog(quint16 logged)
    {
        if (logged == 5) {
            // Leaves before logResponse is looked at, so the list of logs is available even when
            // every other request runs into the limit. The log-limit page needs it to offer the
            // ports.
            receiver.send(FrameBuilder::response(1, kOk) + logList({{kCom1Code, 5}, {kCom2Code, 3}}));
            return;
        }
        QByteArray reply = FrameBuilder::response(1, quint32(logResponse));
        // With tableFirst set, this request gets only its OK, and VERSION is sent behind the table
        // in the reply to 1046. With it unset, VERSION goes out here and the table follows on its
        // own request.
        if (logResponse == kOk && logged == 37 && answerVersion && !tableFirst)
            reply += dualCardVersion();
        if (logResponse == kOk && logged == 1046) {
            reply += hwConfigTable({{"0x78", "0xA700"}});
            if (tableFirst && answerVersion)
                reply += dualCardVersion();
        }
        receiver.send(reply);
    }

    // Gives the position among the text lines received so far, or -1 if the line has not come. The
    // line must match as a whole.
    int indexOfLine(const QByteArray& line) const { return receiver.lines().indexOf(line); }
};

// Writes the receiver's address and port into the settings of the connection's own device. Every
// test does this before open(), which uses these settings to connect.
void aimAt(CConfig& connection, quint16 port)
{
    auto* device = qobject_cast<IAbstractDevice*>(connection.device());
    device->deviceSettings()->onDeviceSettingsChanged(
        {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}});
}

} // namespace

// The receiver-information handshake of a network connection against the
// scripted receiver, from the link up to the tiles or the log-limit page.
class TestReceiverInfoHandshake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The private home is set up before any connection is made, so the tests do not depend on
        // files in the user's own home.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes and decoders need the shipped catalogue");
    }
    // Runs before each test and each data row. Some tests choose a slower factor, and this keeps
    // it from reaching the next one.
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    void connectsThroughVersionToTheReceiverModelAndThePanel()
    {
        HandshakeReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        // The spies exist before open(), so statuses that pass quickly are recorded too.
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QSignalSpy limit(&connection, &CConfig::maxLogCountReached);

        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        // A link that is up is not enough: the port name is learnt afterwards, and the information
        // request waits for it.
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        // Allows 3000 ms, twice the shortened time-out of 1500 ms, so a handshake that fails has
        // done so before the wait ends.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
        QVERIFY(connection.receiverProperties());
        QVERIFY(connection.receiverProperties()->isDualCardSystem());
        QVERIFY(connection.receiverProperties()->hasComponent(1));
        QVERIFY(!connection.supportedConstellations().isEmpty());
        // The counts come from the scripted log list: five entries for code 32 and three for code
        // 64.
        QCOMPARE(connection.activeLogList(), (QStringList{"COM1(5 Log(s) )", "COM2(3 Log(s) )"}));
        QCOMPARE(limit.count(), 0);

        // The window creates its widgets; the panel builds from its own VERSION.
        connection.createWidgets();
        auto* panel = qobject_cast<CReceiverInfoWidget*>(connection.findWidget("CReceiverInfoWidget"));
        QVERIFY2(panel, "the receiver information panel is among the connection's widgets");
        for (QObject* widget : connection.widgets())
            QVERIFY2(!qobject_cast<CMaxLogCountReachedErrorWidget*>(widget), "error pages are no connection widgets");
        // Being built and having the text are waited for separately, because the panel sends its
        // "log version" over the link and the report arrives later.
        QTRY_VERIFY(panel->isBuilt());
        QVERIFY(rig.receiver.lines().contains("log version"));
        QTRY_VERIFY(!panel->scene()->versionText().isEmpty());
        QVERIFY(panel->scene()->versionText().startsWith("<VERSION"));
        QVERIFY(panel->scene()->versionText().endsWith("[COM1]"));
        QVERIFY(panel->scene()->versionText().contains("GPSCARD"));

        // Waits 1500 + 200 ms, past the information time-out, to show that a finished handshake
        // has disarmed it and no failed status comes afterwards.
        QTest::qWait(CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs) + 200);
        QVERIFY(!statusValues(statuses).contains(eConnectionFailed));
        // Logs are released while the link is still open, and the widgets' logs before the widgets
        // are deleted. Closing comes last, since nothing can be written to the receiver after
        // that.
        connection.unlogAllOwnLogs();
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        connection.close();
    }

    // The receiver model gets the INS configuration code of the hardware
    // configuration table whichever of VERSION and the table answers first.
    // COPY ends with the receiver's report on the clipboard, or with a box
    // that says what the receiver answered instead; never with nothing.
    void copyEndsWithTheReportOrSaysWhy_data()
    {
        // The first column selects how the receiver is scripted, the second is a part of the text
        // the message box must contain.
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("told");   // empty: the report reaches the clipboard
        QTest::newRow("answers") << "answers" << QString();
        QTest::newRow("refuses") << "refuses" << "refused \"log version\": <ERROR:Invalid Message ID";
        QTest::newRow("says nothing") << "says nothing" << "did not answer \"log version\"";
        QTest::newRow("accepts, sends no report") << "accepts only" << "accepted \"log version\" but sent no report";
        // Told like silence: the answer comes only after the panel has given up, and must not
        // reach the clipboard then.
        QTest::newRow("answers after the wait") << "answers late" << "did not answer \"log version\"";
    }
    void copyEndsWithTheReportOrSaysWhy()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, told);
        // A wait long enough for a loaded machine to answer within.
        CTimeScale::setFactor(0.4);
        // Has to be computed after the factor is set; with the factor from init() it would be much
        // shorter than the wait the panel really keeps.
        const int waitMs = CTimeScale::scaled(CReceiverInfoViewAgent::kReportWaitMs);
        HandshakeReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.brokerage()->portName(), QString("COM1"), 10000);
        connection.requestReceiverInfo();
        // The information time-out is 12 s at this factor (30 s x 0.4), so the 15 s here outlast
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 15000);
        connection.createWidgets();
        auto* panel = qobject_cast<CReceiverInfoWidget*>(connection.findWidget("CReceiverInfoWidget"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isBuilt());
        // The panel must first get its normal report. The receiver's behaviour is changed only
        // after this, so only the request made by COPY meets it.
        QTRY_COMPARE(panel->scene()->versionText(), QString::fromLatin1(kVersionReply));

        QStringList boxes;
        // Takes the place of the modal box, which would otherwise block the test. The handler
        // refers to the local list, so it is removed again before the list goes out of scope.
        CMessageBoxService::setHandler([&boxes](const CMessageBoxService::Request& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        if (receiver == "refuses")
            rig.receiver.refuseLine("log version", "Invalid Message ID");
        else if (receiver == "says nothing")
            rig.receiver.ignoreLine("log version");
        else if (receiver == "accepts only")
            rig.receiver.answer("log version", "\r\n<OK\r\n[COM1]");
        else if (receiver == "answers late")
            rig.receiver.delayLineAnswers("log version", waitMs + 500);
        // A known text, which shows afterwards whether the clipboard was replaced or left alone.
        QApplication::clipboard()->setText("before");
        QFocusEvent focusIn(QEvent::FocusIn);
        // Delivered directly and at once, so the case does not depend on the window system giving
        // the panel the focus.
        QApplication::sendEvent(panel->scene(), &focusIn);
        // The panel has sent the same line while building, so the press is recognised by the count
        // going up by one rather than by the line being present.
        const int heard = rig.receiver.lines().count("log version");
        QTest::mousePress(panel->scene()->copyButton(), Qt::LeftButton);
        QTRY_COMPARE(rig.receiver.lines().count("log version"), heard + 1);
        if (told.isEmpty()) {
            QTRY_COMPARE(QApplication::clipboard()->text(), QString::fromLatin1(kVersionReply));
            // After success the whole wait is allowed to run out, to catch a box that would come
            // although the report has arrived.
            QTest::qWait(waitMs + 200);
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
        } else {
            // The wait includes the panel's own, because for a silent receiver the box appears
            // only when that has ended.
            QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, waitMs + 5000);
            QVERIFY2(boxes.at(0).contains(told), qPrintable(boxes.at(0)));
            // A failed copy must leave what the user had on the clipboard.
            QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        }
        CMessageBoxService::setHandler({});
        connection.unlogAllOwnLogs();
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        connection.close();
    }

    // The panel's own "log version" is answered by its report, with or
    // without an "<OK" before it: either way the text command a page writes
    // next, at once or after the panel stopped waiting, is judged by its own
    // answer.
    void aTextCommandAfterThePanelsReportHasItsOwnAnswer_data()
    {
        // The two flags give four rows: whether an "<OK" precedes the report, and whether the next
        // command comes during or after the panel's wait.
        QTest::addColumn<bool>("okBeforeTheReport");
        QTest::addColumn<bool>("afterThePanelsWait");
        QTest::newRow("report alone, command at once") << false << false;
        QTest::newRow("report alone, command after the panel's wait") << false << true;
        QTest::newRow("OK and report, command at once") << true << false;
        QTest::newRow("OK and report, command after the panel's wait") << true << true;
    }
    void aTextCommandAfterThePanelsReportHasItsOwnAnswer()
    {
        QFETCH(bool, okBeforeTheReport);
        QFETCH(bool, afterThePanelsWait);
        // The panel waits 2 s: a loaded machine writes the command within it.
        CTimeScale::setFactor(0.4);
        HandshakeReceiver rig;
        // Scripted before the connection is opened, since the panel sends its only "log version"
        // here as soon as it is built.
        if (okBeforeTheReport)
            rig.receiver.answer("log version", "\r\n<OK\r\n[COM1]\r\n" + kVersionReply);
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.brokerage()->portName(), QString("COM1"), 10000);
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 15000);
        connection.createWidgets();
        auto* panel = qobject_cast<CReceiverInfoWidget*>(connection.findWidget("CReceiverInfoWidget"));
        QVERIFY(panel);
        QTRY_COMPARE(panel->scene()->versionText(), QString::fromLatin1(kVersionReply));
        // The command below must not be written while an earlier answer is still on its way, or
        // that answer could be taken for its own.
        QVERIFY(connectionReadEveryAnswer(connection.brokerage(), rig.receiver));
        if (afterThePanelsWait)
            QTest::qWait(CTimeScale::scaled(CReceiverInfoViewAgent::kReportWaitMs) + 200);

        // A page's tracker writes its text command itself.
        CSubmissionTracker tracker({nullptr, {}, [](const QString&) { return quint16(0); }, {}});
        // The tracker is connected before submit(), and the spy is in place by then too, so an
        // immediate finish is not missed.
        tracker.connectTo(&connection, {});
        QSignalSpy finished(&tracker, &CSubmissionTracker::finished);
        tracker.submit({QStringLiteral("rtksource auto any\r\n")});
        // Waits longer than the tracker's own limit, so an answer that is lost shows up as a
        // reported outcome and not merely as a test that ran out of time.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs) + 5000);
        // The outcome in words, used only as the message should the next check fail.
        const QStringList said = CSubmissionOutcomeList().addSubmission(tracker).lines();
        QVERIFY2(finished.first().first().toBool(), qPrintable(said.join(" | ")));
        QCOMPARE(tracker.outcomes().first().outcome, CSubmissionTracker::Outcome::Accepted);
        connection.unlogAllOwnLogs();
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        connection.close();
    }

    void insConfigurationCodeReachesTheModelInEitherAnswerOrder_data()
    {
        QTest::addColumn<bool>("tableFirst");
        QTest::newRow("VERSION first (the order of the requests)") << false;
        QTest::newRow("table first") << true;
    }

    void insConfigurationCodeReachesTheModelInEitherAnswerOrder()
    {
        QFETCH(bool, tableFirst);
        HandshakeReceiver rig;
        // Set before the connection opens, because the receiver looks at it when the first
        // requests arrive.
        rig.tableFirst = tableFirst;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
        QVERIFY(connection.receiverProperties());
        // The code stems from the table and the model is built from VERSION, so whichever comes
        // first must be kept until the other is there.
        QCOMPARE(connection.receiverProperties()->fusorConfigurationType(), 1);   // "0xA700"
        connection.unlogAllOwnLogs();
        connection.close();
    }

    void receiverWithoutVersionEndsFailedAfterTheTimeOut()
    {
        HandshakeReceiver rig;
        // The request for VERSION is still answered with OK, so the connection sees no refusal and
        // only its time-out can end the handshake.
        rig.answerVersion = false;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        // The table comes, VERSION never does.
        QTest::qWait(CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs) / 2);
        QVERIFY(!statusValues(statuses).contains(eConnectionFailed));
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnectionFailed), 3000);
        QCOMPARE(ready.count(), 0);
        QVERIFY2(!connection.receiverProperties(), "no model is built from a table alone");
        connection.close();
    }

    void logLimitShowsThePageAndUnlogAndRetryClearsThePortAfterTheHandshake()
    {
        HandshakeReceiver rig;
        // Every request but the one for the log list is now turned down, which is why the list of
        // active logs below is still complete.
        rig.logResponse = kMaxNumberOfLogsExceeded;
        CConfig connection(rig.receiver.networkName(), 2);
        aimAt(connection, rig.receiver.networkPort());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QSignalSpy limit(&connection, &CConfig::maxLogCountReached);

        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(limit.count(), 1, 3000);
        QCOMPARE(connection.errorPageKind(), 5);
        QCOMPARE(connection.activeLogList(), (QStringList{"COM1(5 Log(s) )", "COM2(3 Log(s) )"}));

        // The page stays: the receiver-information time-out does nothing now.
        QTest::qWait(CTimeScale::scaled(CConfig::kReceiverInfoTimeoutMs) + 300);
        QVERIFY2(!statusValues(statuses).contains(eConnectionFailed), "no failed status replaces the page");
        QCOMPARE(limit.count(), 1);
        QCOMPARE(ready.count(), 0);

        // The page as the window fills it, retried untouched.
        CMaxLogCountReachedErrorWidget page;
        page.setTextList(connection.activeLogList());
        page.refreshPage();
        // With nothing chosen by the user, the page offers the port of the first entry: "COM1(5
        // Log(s) )" is reduced to "COM1".
        QCOMPARE(page.settings().value(eUnlogPort).toString(), QString("COM1"));
        connect(&page, &CConnectionErrorWidget::esRetry, &connection, &CConfig::retryConnection);
        // The receiver accepts requests again before the button is pressed. The records are
        // cleared as well, so every line and status found below belongs to the retry.
        rig.logResponse = kOk;
        rig.receiver.clearRecord();
        statuses.clear();
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);

        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_VERIFY(rig.indexOfLine("unlogall COM1 true") >= 0);
        int identifierExchange = -1;
        // Keeps the last line that starts with "send ", so the clearing command must follow the
        // entire identifier exchange. With such lines at 0 and 2 and the command at 3, the check
        // is 2 < 3.
        for (int i = 0; i < rig.receiver.lines().size(); ++i) {
            if (rig.receiver.lines().at(i).startsWith("send "))
                identifierExchange = i;
        }
        QVERIFY2(identifierExchange >= 0 && identifierExchange < rig.indexOfLine("unlogall COM1 true"),
                 "the port's logs are cleared after the identifier exchange");

        // The next opening connects normally.
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
        QVERIFY(connection.receiverProperties());
        // Still the one announcement from the first attempt: the second handshake did not meet the
        // limit.
        QCOMPARE(limit.count(), 1);
        connection.close();
    }

private:
    // Removes the folder when the test object is destroyed, so it remains usable through all cases
    // and the cleanup.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

// Creates a QApplication in a build with Qt Widgets, which the panel, the error page and the
// clipboard need.
QTEST_MAIN(TestReceiverInfoHandshake)
#include "tst_receiverinfohandshake.moc"
