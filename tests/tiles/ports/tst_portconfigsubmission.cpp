/*
 * Drives the port tile's full view through whole submissions, playing the receiver itself: a test
 * edits cells, clicks submit, then feeds in response codes by hand. FullView wires the view to a
 * connection through COM1, and its spies record the commands emitted and the requests for log
 * housekeeping. The usual path is edits, click, port commands, one answer per command,
 * housekeeping, the SAVECONFIG answer, then a result text, with COM1's own command held back until
 * the save is over. Results arrive through the event loop, so tests poll for them or let the loop
 * run. Time limits rely on the scaled clock.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CRecordingDevice.h"
#include "CDeviceSettings.h"
#include "CIcomConfigFullViewPage.h"
#include "CIcomConfigModel.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CPortConfigFullViewWidget.h"
#include "CSaveConfigSequence.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "CIcomConfigTableView.h"
#include "CInterfacemodeTableView.h"
#include "CSerialDeviceSettings.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "PortTestFixtures.h"
#include "PortTileFrames.h"
#include "ShippedCatalogue.h"

namespace {

// 3000 ms wait -> 150 ms, 8000 ms result -> 400 ms, the 10 s answer bound ->
// 500 ms (room for a sanitized build between a click and its answers),
// reconnect pause 1500 -> 75 ms.
constexpr double kTimeScale = 0.05;
// Plain int copies of the model's columns, used with FullView::combo(). In the serial table the
// row index equals the COM number, so combo(1, kBaud) is the baud rate of COM1.
const int kBaud = CSerialConfigModel::kBaudRateColumn;
const int kParity = CSerialConfigModel::kParityColumn;
// Success is compared as the whole text. Failure is compared as a prefix, because one line for
// each command concerned follows it.
const char kSuccess[] = "Port Configuration done Successfully";
const char kFailure[] = "Port Configuration failed";

// Gives every port the same starting values, which stand for what the receiver reports. An edit
// has to differ from them to count as a change: parity "E" or "O" against 'N', or 115200 against
// 9600. The failure test expects exactly these values to come back.
CSerialConfigRow port(const QString& name)
{
    CSerialConfigRow row;
    row.port = name;
    row.baudRate = 9600;
    row.parity = 'N';
    row.dataBits = 8;
    row.stopBits = 1;
    row.handshake = QStringLiteral("N");
    return row;
}

} // namespace

// Stands in for the tile that asks the connection for the log housekeeping
// before SAVECONFIG (the rig sends the held SAVECONFIG itself).
class SaveTile : public QObject
{
    Q_OBJECT
};

namespace {

// The full view on a serial connection through COM1 with four ports.
struct FullView
{
    // Runs after the member initialisers, so both spies are already listening while the models are
    // attached. Tests that expect no emission therefore also cover this setup. The save box ends
    // up ticked, and a test that wants no SAVECONFIG has to untick it.
    FullView()
    {
        // A connected link: nothing is written over a closed one.
        connection.brokerage()->setDevice(&device);
        // Makes COM1 the connected port, which is why edits to COM1 raise the question and have
        // their command held back.
        connection.readCurrentPort(QStringLiteral("COM1"));
        rows << port("COM1") << port("COM2") << port("COM3") << port("COM4");
        serialModel.setRowList(&rows);
        view.setSerialConfigModel(&serialModel);
        view.setConfiguration(&connection);
        view.saveConfigBox()->setChecked(true);
    }
    QComboBox* combo(int row, int column) const { return comboAt(view.serialPage()->tableView(), row, column); }
    // The commands of each emission, in order.
    QList<QStringList> sent() const
    {
        // One entry per emission, not per command, so two emissions of one command each give size
        // 2. SAVECONFIG does not come through this signal: the counts stay the same across a save
        // unless COM1's held command follows it.
        QList<QStringList> lists;
        for (const QList<QVariant>& call : emissions)
            lists << call.at(0).toStringList();
        return lists;
    }
    // The housekeeping is done; the receiver answers SAVECONFIG with `code`.
    void saved(quint32 code)
    {
        // Call this once the housekeeping request has been seen, since that is when the submission
        // has reached its save. Code 1 accepts the save; another code, such as 31, makes the
        // submission fail with that code in the text.
        CSaveConfigSequence* save = view.submissionTracker()->saveConfig();
        save->send();
        save->notifyBinaryMessage(PortTileFrames::message(19, PortTileFrames::u32s({code}), 0, true), 19);
    }
    // Interface modes of COM1 and COM2 on the interface-mode tab.
    void showInterfaceModes()
    {
        // This table has no leading row: COM1 is row 0 and COM2 is row 1, unlike the serial table,
        // where they are rows 1 and 2.
        modes = {CInterfaceModeRow("COM1", "ORVANE", "ORVANE", "ON"), CInterfaceModeRow("COM2", "ORVANE", "ORVANE", "ON")};
        modeModel.setRowList(&modes);
        // A generation-7 receiver with INS, as the receiver model would say.
        view.interfacePage()->setReceiverCapabilities(0, true);
        view.setInterfaceModeModel(&modeModel);
        // Leaves the interface-mode tab in front. A test that wants to submit serial settings
        // afterwards has to go back to tab 0, because the click submits the tab being shown.
        view.setCurrentTabIndex(1);
    }
    QString text() const { return view.messageLabel()->text(); }

    // Declaration order matters from here on. Members are built top to bottom and destroyed bottom
    // to top, so the spies go first, then the view, and only then the models, rows, connection and
    // device that the view was given.
    CRecordingDevice device;
    CConfig connection{QStringLiteral("COM1"), 0};
    // Starts with the row from initialSerialRowList(), and the constructor appends four ports.
    // That leading row is what puts COM1 at index 1 and makes five rows in all.
    CSerialConfigRowList rows = initialSerialRowList();
    CSerialConfigModel serialModel;
    CInterfaceModeRowList modes;
    CInterfaceModeModel modeModel;
    SaveTile tile;
    CPortConfigFullViewWidget view{&tile};
    // Both spies take the address of an object declared above them, so they must stay below the
    // view and the connection.
    QSignalSpy emissions{&view, &CPortConfigFullViewWidget::SendCommandsList};
    QSignalSpy housekeeping{&connection, &CConfig::unlogCurrentViewLogs};
};

} // namespace

// The port tile's full view submits through the shared submission tracker.
class TestPortConfigSubmission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check here returns at once, and Qt Test then skips the test functions, so
        // nothing runs with the real home directory or without command names.
        QVERIFY(m_home.isValid());
        // Points HOME at the temporary directory, and the next line switches the standard paths to
        // test mode, so that settings or logs written during the run stay out of the user's own
        // folders.
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        initWidgetResources();
        QVERIFY2(loadShippedCatalogue(m_catalogue), "command names come from the shipped catalogue");
    }
    // Qt Test calls this before every test function and every data row, so each starts with the
    // short waits even if an earlier one changed the factor.
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    // The other ports' commands leave at once, SAVECONFIG once they are
    // accepted, the connected port's own command once the save is done.
    void connectedPortCommandLeavesAfterTheAcceptedSave()
    {
        // An edit to the connected port makes the submit click ask a question, and the script
        // replies with the button text set here. The reply decides the ending: "Submit and
        // Reconnect" leads to removeTiles, "Submit" to closeConnectionWindow.
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        FullView rig;
        QSignalSpy removed(&rig.connection, &CConfig::removeTiles);
        // COM1 is edited last here but first in the table. Neither order may decide when its
        // command leaves: COM2 and COM3 must go first.
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        // The same edits on a second view give the commands to expect.
        FullView twin;
        twin.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        twin.combo(3, kParity)->setCurrentText(QStringLiteral("E"));
        twin.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        // Maps each port to its command text. The twin is never submitted, so building the
        // commands there leaves the state of the view under test alone.
        const QHash<QString, QString> expected = twin.view.serialPage()->buildCommands(true);
        QCOMPARE(expected.size(), 4);

        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        // The click emits before it returns, so no waiting is needed. Three ports were edited but
        // only two commands are out, because COM1's is held.
        QCOMPARE(rig.sent().size(), 2);
        // key() looks up the port from the command text. It returns an empty string when no
        // command matches, so a wrong or altered command fails the comparison as well.
        QCOMPARE(expected.key(rig.sent().at(0).value(0)), QString("COM2"));
        QCOMPARE(expected.key(rig.sent().at(1).value(0)), QString("COM3"));
        QVERIFY(rig.view.isAwaitingResponses());
        QVERIFY(!rig.view.submitButton()->isEnabled());

        // Answers carry no port name and count in sending order: this one settles COM2, the next
        // one COM3.
        rig.view.submitSerialConfig(1);
        // Lets the event loop run before checking that nothing happened. Without it, a
        // housekeeping request that came too early could still be queued and the check would pass
        // regardless.
        QTest::qWait(5);
        QCOMPARE(rig.housekeeping.size(), 0);
        rig.view.submitSerialConfig(1);
        QTRY_COMPARE(rig.housekeeping.size(), 1);
        QVERIFY(rig.view.isSavingConfig());
        QVERIFY(!rig.view.isWaitingForConnectedPort());
        // Still two emissions while the save runs. Sending COM1's command now could change the
        // link's settings before SAVECONFIG has been answered.
        QCOMPARE(rig.sent().size(), 2);
        rig.saved(1);
        QTRY_COMPARE(rig.sent().size(), 3);
        QCOMPARE(expected.key(rig.sent().last().value(0)), QString("COM1"));
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "the connected port's answer is awaited once it left");

        // Its OK: the result shows and the reconnect follows, from the event loop.
        rig.view.submitSerialConfig(1);
        QTRY_COMPARE(rig.text(), QString(kSuccess));
        QCOMPARE(rig.view.messageLabel()->styleSheet(), QString("color:rgb(0, 147, 143)"));
        QVERIFY(!rig.view.isWaitingForConnectedPort());
        QTRY_COMPARE(removed.count(), 1);
        // Read only after removeTiles was seen, so these are the settings after the reconnect. The
        // rate must be the submitted 115200, not the 9600 the port started with.
        auto* settings = qobject_cast<CSerialDeviceSettings*>(
            qobject_cast<IAbstractDevice*>(rig.connection.device())->deviceSettings());
        QVERIFY(settings);
        QCOMPARE(settings->baudRate(), 115200);
        QVERIFY2(settings->isPassive(), "the reconnect is passive");
    }

    // COM1's command is never answered here. The ending the user chose must still come, once,
    // after the bounded wait.
    void unansweredConnectedPortCommandEndsInTheChosenCloseAfterTheWait()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit");
        FullView rig;
        QSignalSpy closes(&rig.connection, &CConfig::closeConnectionWindow);
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("O"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.submitSerialConfig(1);   // COM3
        QTRY_COMPARE(rig.housekeeping.size(), 1);
        rig.saved(1);
        QTRY_VERIFY(rig.view.isWaitingForConnectedPort());
        // Sending the command must not close the connection by itself; the answer still has its
        // chance to arrive.
        QCOMPARE(closes.count(), 0);
        // The scaled wait is 150 ms, so 1000 ms leaves ample room on a slow machine. At full scale
        // the 3000 ms wait would overrun this limit.
        QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 1000);
        // An answer after the wait ended does not close a second time.
        rig.view.submitSerialConfig(1);
        QTest::qWait(20);
        QCOMPARE(closes.count(), 1);
    }

    // With the save box off and no other port edited, there is nothing for COM1's command to wait
    // for, so it leaves with the click instead of after a save.
    void onlyTheConnectedPortPendingStillEndsInTheReconnectWithoutAnswer()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        FullView rig;
        rig.view.saveConfigBox()->setChecked(false);
        QSignalSpy removed(&rig.connection, &CConfig::removeTiles);
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("57600"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "sent as the first command, it is awaited all the same");
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 1000);
    }

    // The reconnect chosen on the COM Config tab follows the connected port's
    // change also when another tab is shown meanwhile: the link must move to
    // the rate the receiver now uses.
    void reconnectChosenOnTheSubmittedTabFollowsWhateverTabIsShown_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("the connected port answers") << true;
        QTest::newRow("the wait ends") << false;
    }
    void reconnectChosenOnTheSubmittedTabFollowsWhateverTabIsShown()
    {
        QFETCH(bool, answered);
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        FullView rig;
        // Fills the second tab so that there is something to switch to, then returns to tab 0,
        // from which the submission has to start.
        rig.showInterfaceModes();
        rig.view.setCurrentTabIndex(0);
        rig.view.saveConfigBox()->setChecked(false);
        QSignalSpy removed(&rig.connection, &CConfig::removeTiles);
        QSignalSpy closes(&rig.connection, &CConfig::closeConnectionWindow);
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("57600"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QVERIFY(rig.view.isWaitingForConnectedPort());
        rig.view.setCurrentTabIndex(1);
        // Both rows must end in the same reconnect. When answered, the success text comes first;
        // otherwise the end of the wait alone triggers it.
        if (answered) {
            rig.view.submitSerialConfig(1);
            QTRY_COMPARE(rig.text(), QString(kSuccess));
        }
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 1000);
        auto* settings = qobject_cast<CSerialDeviceSettings*>(
            qobject_cast<IAbstractDevice*>(rig.connection.device())->deviceSettings());
        QVERIFY(settings);
        QCOMPARE(settings->baudRate(), 57600);
        // A reconnect was chosen, so the connection window must not be closed, even though another
        // tab was in front when the submission ended.
        QCOMPARE(closes.count(), 0);
    }

    // A refused or unanswered command is named with its port; nothing is
    // saved, the connected port's own command is not sent, and every row the
    // receiver did not take shows its values again while an accepted edit stays.
    void failureNamesEachCommandAndShowsTheReceiversValues_data()
    {
        // Zero serves as the marker for "send no answer", so it cannot be used here to test a
        // response code of 0.
        QTest::addColumn<int>("com3Answer");   // 0: no answer
        QTest::addColumn<QString>("com3Line");
        QTest::newRow("refused") << 31 << "SERIALCONFIG COM3: refused by the receiver (response code 31)";
        QTest::newRow("unanswered") << 0 << "SERIALCONFIG COM3: no answer from the receiver";
    }
    void failureNamesEachCommandAndShowsTheReceiversValues()
    {
        QFETCH(int, com3Answer);
        QFETCH(QString, com3Line);
        QuestionScript script;
        script.answer = QStringLiteral("Submit");
        FullView rig;
        QSignalSpy closes(&rig.connection, &CConfig::closeConnectionWindow);
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 2);
        rig.view.submitSerialConfig(1);   // COM2
        // COM2 has been accepted, so the next answer would be COM3's. With 0 it is left out, and
        // the failure comes from the answer bound, scaled to 500 ms and well inside the 2000 ms
        // limit below.
        if (com3Answer)
            rig.view.submitSerialConfig(com3Answer);
        QTRY_VERIFY_WITH_TIMEOUT(rig.text().startsWith(kFailure), 2000);
        // The text is a headline followed by one line per command. Comparing whole lines catches a
        // wrong port or reason that a substring search could miss.
        const QStringList lines = rig.text().split('\n');
        QVERIFY2(lines.contains(com3Line), qPrintable(rig.text()));
        QVERIFY2(lines.contains("SAVECONFIG: not sent"), qPrintable(rig.text()));
        QVERIFY2(lines.contains("SERIALCONFIG COM1: not sent"), qPrintable(rig.text()));
        QVERIFY2(!rig.text().contains("COM2"), "an accepted command is no failure");
        QCOMPARE(rig.view.messageLabel()->styleSheet(), QString("color:rgb(255, 101, 96)"));
        // One failed port command stops the chain: no housekeeping is requested, so no save
        // starts, and COM1's command stays unsent, which keeps the count below at two.
        QCOMPARE(rig.housekeeping.size(), 0);
        QCOMPARE(rig.sent().size(), 2);
        QVERIFY(!rig.view.isAwaitingResponses());
        // COM3 and COM1 show the receiver's values; COM2 keeps the accepted edit
        // until the receiver's report shows it.
        QCOMPARE(rig.combo(3, kParity)->currentText(), QString("N"));
        QCOMPARE(rig.combo(1, kBaud)->currentText(), QString("9600"));
        QCOMPARE(rig.combo(2, kParity)->currentText(), QString("E"));
        QVERIFY2(rig.view.submitButton()->isEnabled(), "the accepted COM2 edit still differs from the report");
        QCOMPARE(closes.count(), 0);
        // A late answer changes nothing.
        rig.view.submitSerialConfig(1);
        QTest::qWait(20);
        QVERIFY(rig.text().startsWith(kFailure));
        QCOMPARE(rig.housekeeping.size(), 0);
    }

    // A refused untick leaves the box ticked, as the receiver kept it.
    void refusedUntickShowsTheBoxTickedAgain()
    {
        QuestionScript script;
        FullView rig;
        rig.showInterfaceModes();
        // Without a save the refusal alone ends the submission, so the text holds exactly the
        // headline and the one line for COM2.
        rig.view.saveConfigBox()->setChecked(false);
        QCheckBox* responses = checkAt(rig.view.interfacePage()->tableView(), 1, CInterfaceModeModel::kResponsesColumn);
        QVERIFY(responses && responses->isChecked());
        responses->click();
        QVERIFY(!responses->isChecked());
        QVERIFY(rig.view.submitButton()->isEnabled());
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        rig.view.submitInterfaceMode(31);
        QTRY_VERIFY(!rig.text().isEmpty());
        QCOMPARE(rig.text(), QString("Interface Configuration failed\n"
                                     "INTERFACEMODE COM2: refused by the receiver (response code 31)"));
        // The box is looked up again, so the check does not depend on the earlier pointer still
        // being the widget shown in that cell.
        responses = checkAt(rig.view.interfacePage()->tableView(), 1, CInterfaceModeModel::kResponsesColumn);
        QVERIFY2(responses->isChecked(), "the receiver kept responses on");
        QVERIFY2(!rig.view.submitButton()->isEnabled(), "nothing differs from the receiver");
    }

    // A link lost during the submission is named, and nothing more leaves.
    void lostLinkIsNamed()
    {
        QuestionScript script;
        FullView rig;
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        // COM2 is accepted and COM3 is still open when the link drops, so the submission is caught
        // halfway with both a finished and an unfinished command.
        rig.view.submitSerialConfig(1);
        emit rig.connection.emitConnectionStatus(eConnectionLost);
        QTRY_VERIFY(rig.text().startsWith(kFailure));
        QVERIFY2(rig.text().contains(CSubmissionTracker::linkLostText()), qPrintable(rig.text()));
        QVERIFY(!rig.view.isAwaitingResponses());
        QTest::qWait(20);
        QCOMPARE(rig.housekeeping.size(), 0);
        QCOMPARE(rig.sent().size(), 2);
    }

    // While the save runs no second submission starts; a refused save is a
    // failed submission and is named.
    void submitStaysOffWhileTheSaveRunsAndARefusedSaveFails()
    {
        QuestionScript script;
        FullView rig;
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.submitSerialConfig(1);
        QTRY_VERIFY(rig.view.isSavingConfig());
        // Edits reported by a page would normally enable the button. While the save runs the view
        // has to hold it off, or a second submission could start on top of the first.
        rig.view.enableCancelAndSubmitButton(true);   // a page reports edits
        QVERIFY(!rig.view.submitButton()->isEnabled());
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        rig.saved(31);
        QTRY_VERIFY(rig.text().startsWith(kFailure));
        QVERIFY2(rig.text().contains("SAVECONFIG: refused by the receiver (response code 31)"), qPrintable(rig.text()));
        QVERIFY(!rig.view.isSavingConfig());
        // No port command is added by the click during the save or by the refusal after it.
        QCOMPARE(rig.sent().size(), 1);
    }

    void emptyInterfaceModeListStartsNoSubmission()
    {
        FullView rig;
        rig.showInterfaceModes();
        // Nothing was edited, so the button is switched on by hand to reach the submit path with
        // an empty command list. The save box is ticked too, yet no submission may start just for
        // the save.
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 0);
        QVERIFY(!rig.view.isAwaitingResponses());
        rig.view.submitInterfaceMode(1);
        QTest::qWait(5);
        QVERIFY2(rig.text().isEmpty(), "no success text for nothing");
    }

    // Each answer counts for the command of its own kind only.
    void answersCountForTheirOwnCommandsOnly()
    {
        QuestionScript script;
        FullView rig;
        rig.view.saveConfigBox()->setChecked(false);
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        // Three answers of other kinds, each with the refusing code 31. If any of them counted for
        // the pending COM2 command, the submission would fail instead of still waiting and then
        // succeeding.
        rig.view.submitSerialConfigIfCurrent(31);   // ECHO
        rig.view.submitInterfaceMode(31);
        rig.view.submitIcomConfig(31);
        QTest::qWait(5);
        QVERIFY(rig.view.isAwaitingResponses());
        rig.view.submitSerialConfig(1);
        QTRY_COMPARE(rig.text(), QString(kSuccess));
    }

    void resultTextsOfTheTabs_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << true << "Interface Configuration done Successfully";
        QTest::newRow("failure") << false << "Interface Configuration failed\n"
                                             "INTERFACEMODE COM2: refused by the receiver (response code 6)";
    }
    void resultTextsOfTheTabs()
    {
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QuestionScript script;
        FullView rig;
        rig.showInterfaceModes();
        rig.view.saveConfigBox()->setChecked(false);
        QComboBox* receive = comboAt(rig.view.interfacePage()->tableView(), 1, 1);
        QVERIFY(receive && receive->count() > 1);
        // Steps to the next entry and wraps at the end: with three entries, index 2 becomes 0. The
        // check for more than one entry matters because with a single one the index would stay the
        // same and nothing would be submitted.
        receive->setCurrentIndex((receive->currentIndex() + 1) % receive->count());
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        // The result belongs to the tab submitted, whichever is shown meanwhile.
        rig.view.setCurrentTabIndex(0);
        rig.view.submitInterfaceMode(ok ? 1 : 6);
        QTRY_COMPARE(rig.text(), text);
    }

    void saveResultOnTheIcomTabCountsForTheIcomSubmission()
    {
        QuestionScript script;
        FullView rig;
        CIcomPortRowList icomRows{CIcomPortRow("ICOM1", "TCP", "3001"), CIcomPortRow("ICOM2", "TCP", "3002")};
        CIcomConfigModel icomModel;
        icomModel.setRowList(&icomRows);
        rig.view.setIcomConfigModel(&icomModel);
        // The ICOM tab starts out disabled, so it has to be enabled before it can be shown and
        // submitted.
        rig.view.setIcomConfigEnabled(true);
        QVERIFY(rig.view.tabWidget()->isTabEnabled(2));
        rig.view.setCurrentTabIndex(2);
        lineEditAt(rig.view.icomPage()->tableView(), 1, CIcomConfigModel::kPortNumberColumn)->setText("3005");
        rig.view.saveConfigBox()->setChecked(true);
        // Enables the button directly, so the test does not depend on whether a text set by code
        // is reported as an edit.
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        rig.view.submitIcomConfig(1);
        QTRY_COMPARE(rig.housekeeping.size(), 1);
        rig.saved(1);
        QTRY_COMPARE(rig.text(), QString("ICOM Configuration done Successfully"));
        // Still the one ICOM command: the save was answered and counted for this submission
        // without another emission.
        QCOMPARE(rig.sent().size(), 1);
    }

    void interfaceModeListLeavesAtOnceAndSucceedsAfterEveryAnswer()
    {
        QuestionScript script;
        FullView rig;
        rig.showInterfaceModes();
        QComboBox* receive = comboAt(rig.view.interfacePage()->tableView(), 1, 1);
        QVERIFY(receive && receive->count() > 1);
        receive->setCurrentIndex((receive->currentIndex() + 1) % receive->count());
        rig.view.saveConfigBox()->setChecked(true);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);   // COM2; SAVECONFIG once it is answered
        QCOMPARE(rig.housekeeping.size(), 0);
        rig.view.submitInterfaceMode(1);
        QTRY_COMPARE(rig.housekeeping.size(), 1);
        // The accepted port command is not yet a success. The text has to stay empty until the
        // save is answered too.
        QVERIFY(rig.text().isEmpty());
        rig.saved(1);
        QTRY_COMPARE(rig.text(), QString("Interface Configuration done Successfully"));
        QCOMPARE(rig.sent().size(), 1);
    }

    // A changed mode on the connected port may never be answered: the close
    // chosen follows the bounded wait; without one the page says at the
    // answer bound that no answer came and its buttons come back.
    void unansweredConnectedPortInterfaceModeEndsAfterTheWait_data()
    {
        QTest::addColumn<int>("column");
        // The number of closes expected. The same "Yes" is given in both rows, so the difference
        // comes only from which column was changed.
        QTest::addColumn<int>("closes");
        QTest::newRow("transmit changed: the connection closes") << int(CInterfaceModeModel::kTransmitColumn) << 1;
        QTest::newRow("responses off: the connection stays") << int(CInterfaceModeModel::kResponsesColumn) << 0;
    }
    void unansweredConnectedPortInterfaceModeEndsAfterTheWait()
    {
        QFETCH(int, column);
        QFETCH(int, closes);
        QuestionScript script;
        script.answer = QStringLiteral("Yes");
        FullView rig;
        QSignalSpy closed(&rig.connection, &CConfig::closeConnectionWindow);
        rig.showInterfaceModes();
        // The responses column is edited through a check box and the transmit column through a
        // combo box, so each needs its own way of making a change.
        if (column == CInterfaceModeModel::kResponsesColumn) {
            QCheckBox* responses = checkAt(rig.view.interfacePage()->tableView(), 0, column);
            QVERIFY(responses && responses->isChecked());
            responses->click();
        } else {
            QComboBox* combo = comboAt(rig.view.interfacePage()->tableView(), 0, column);
            QVERIFY(combo && combo->count() > 1);
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        }
        rig.view.saveConfigBox()->setChecked(true);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        // One question in both rows: switching responses off on the connected port is asked about
        // just as a changed mode is.
        QCOMPARE(script.questions.size(), 1);
        // SAVECONFIG first, COM1 once the save is over.
        QCOMPARE(rig.sent().size(), 0);
        QTRY_COMPARE(rig.housekeeping.size(), 1);
        QVERIFY(!rig.view.submitButton()->isEnabled());

        rig.saved(1);   // saved; COM1 leaves and is never answered
        QTRY_COMPARE(rig.sent().size(), 1);
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "only the connected port's answer is left");
        // With 0 expected this passes at once, since no close has happened yet. For that row the
        // proof is the final comparison, made after the answer bound has passed and a late answer
        // has come in.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), closes, 1000);
        if (closes == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!rig.view.isAwaitingResponses(), 2000);
            QVERIFY2(rig.text().contains("INTERFACEMODE COM1: no answer from the receiver"), qPrintable(rig.text()));
        }
        // A late answer neither closes again nor shows a result.
        rig.view.submitInterfaceMode(1);
        QTest::qWait(20);
        QCOMPARE(closed.count(), closes);
    }

    void tabsAndLook()
    {
        FullView rig;
        QCOMPARE(rig.view.tabWidget()->tabText(0), QString("COM Config"));
        QCOMPARE(rig.view.tabWidget()->tabText(1), QString("Interface Mode"));
        QCOMPARE(rig.view.tabWidget()->tabText(2), QString("ICOM Config"));
        QVERIFY(!rig.view.tabWidget()->isTabEnabled(2));
        QVERIFY(rig.view.tabWidget()->styleSheet().contains("width:130px"));
        // Every tab text is whole in its tab.
        rig.view.resize(1000, 600);
        // The tabs are measured only after the window is exposed, so that the rectangles come from
        // the real layout with the style sheet applied.
        rig.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
        QTabBar* tabs = rig.view.tabWidget()->tabBar();
        // Compares the text's width in the tab bar's font with the tab's own width; a text wider
        // than its tab would be cut off or shortened.
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) <= tabs->tabRect(i).width(),
                     qPrintable(tabs->tabText(i)));
        QVERIFY(!rig.view.submitButton()->isEnabled());
    }

    // The check box alone shows an Echo or Break value: nothing of the
    // bool's text shows around it.
    void checkCellsShowNoTextBesideTheirBox()
    {
        FullView rig;
        rig.view.resize(1200, 700);
        rig.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
        QTableView* table = rig.view.serialPage()->tableView();
        // visualRect() gives viewport coordinates and the viewport is what is grabbed, so cell
        // positions index straight into the image when one image pixel equals one logical pixel.
        const QImage shot = table->viewport()->grab().toImage();
        for (int row = 0; row < 5; ++row) {
            for (int column : {int(CSerialConfigModel::kEchoColumn), int(CSerialConfigModel::kBreakColumn)}) {
                const QModelIndex index = table->model()->index(row, column);
                // Drops one pixel on each side to keep grid lines out of the scan: a 100 by 30
                // cell at 0,0 is checked from 1 to 98 across and 1 to 28 down.
                const QRect cell = table->visualRect(index).adjusted(1, 1, -1, -1);
                QWidget* editor = table->indexWidget(index);
                QVERIFY(editor);
                // The box's geometry is relative to its editor, so the editor's position is added
                // to reach viewport coordinates: a box at 40,6 in an editor at 300,90 lies at
                // 340,96.
                const QRect box = checkAt(table, row, column)->geometry().translated(editor->pos());
                // The inner top-left pixel serves as the cell's background colour, so each cell is
                // judged against itself and differing row colours do not matter.
                const QRgb background = shot.pixel(cell.topLeft());
                // Every pixel outside the box must match the background exactly. The box is
                // widened by two pixels on each side so that its soft edges are not taken for
                // text, and the first mark found ends the test with its position.
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        if (!box.adjusted(-2, -2, 2, 2).contains(x, y) && shot.pixel(x, y) != background)
                            QFAIL(qPrintable(QStringLiteral("row %1 column %2: a mark at %3,%4 beside the box")
                                                 .arg(row).arg(column).arg(x).arg(y)));
            }
        }
    }

private:
    // Lives as long as the test object, because HOME points at it throughout; the directory is
    // removed when the object is destroyed.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

// Supplies main() with an application object, which the widgets need. The .moc include below it is
// required because classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestPortConfigSubmission)
#include "tst_portconfigsubmission.moc"
