/*
 * Drives a console through ConsoleRig: lines are typed into it, receiver answers are fed in
 * through the brokerage, and the results are read from the recording device's writes, the agent's
 * and the connection's signals, and the boxes the rig recorded. Time runs at a tenth of product
 * time, so the waits for answers, housekeeping and resets can be sat out for real. Results that
 * may arrive through the event loop are polled for, while results that must not come are checked
 * after a short wait. The catalogue and the time factor are shared by the whole process, set up
 * around the tests and put back at the end.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>

#include "CConsoleSliderWidgetAgent.h"
#include "CMessageDatabase.h"

#include "CConsoleSliderDataStore.h"
#include "CConsoleSliderDataWidget.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderTitleBar.h"
#include "CFileDevice.h"
#include "CFrameBuilder.h"
#include "CSaveConfigSequence.h"
#include "CTimeScale.h"
#include "CWidgetNotices.h"
#include "FixedScreenDpi.h"
#include "ConsoleRig.h"
#include "CRecordingDevice.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {
// Both answers end in the prompt of COM1, the port name the rig gives the brokerage.
const QByteArray kOk = "<OK\r\n[COM1]";
const QByteArray kError = "<ERROR:Invalid Command Name\r\n[COM1]";
const double kTimeScale = 0.1;   // the 1000 ms reset watch runs in 100 ms

// How long the save sequence waits for the connection's log housekeeping (scaled).
int housekeepingBoundMs()
{
    // The sum is made in product time and scaled once. It is built from the product's constants,
    // so the tests that wait for this bound follow a change to them.
    return CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds
                              + CSaveConfigSequence::kHousekeepingMarginMs);
}
} // namespace

// Commands typed into the console: what is sent, the history, the receive
// filter, the SAVECONFIG sequence and the reset watch.
class TestConsoleCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The home is switched before the catalogue is loaded and before a test makes a console. A
        // check that fails here makes Qt Test skip the test functions, so none of them runs
        // without a catalogue.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
    }
    // Qt Test calls this before each test function and again for each data row, so a row does not
    // depend on the factor an earlier one left behind.
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase()
    {
        // Neither the static factor nor the catalogue's tables end with this object, so both are
        // put back by hand.
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void sendsTheCommandAsTypedAndKeepsOneHistoryEntryIgnoringCase()
    {
        ConsoleRig rig;
        rig.type("LOG VERSIONA ONCE");
        QCOMPARE(rig.writes(), QList<QByteArray>{"LOG VERSIONA ONCE\r\n"});
        QVERIFY(rig.console.lineEdit()->text().isEmpty());
        // The same line in another case goes out exactly as typed but adds nothing to the history:
        // two writes, one entry, in the spelling used first.
        rig.type("log versiona once");
        QCOMPARE(rig.writes().size(), 2);
        QCOMPARE(rig.writes().at(1), QByteArray("log versiona once\r\n"));
        QCOMPARE(rig.console.history()->commands(), QStringList{"LOG VERSIONA ONCE"});
        // The echo reaches the pane like received text.
        QTRY_VERIFY_WITH_TIMEOUT(rig.console.pane()->toPlainText().contains("LOG VERSIONA ONCE"), 1000);
    }

    // A long command file adds its lines one by one: each look-up must not
    // cost the whole history, or the console slows down line after line.
    void historyOfALongImportStaysQuick()
    {
        constexpr int kLines = 100000;
        CConsoleSliderDataStore history;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kLines; ++i)
            history.addCommand(QStringLiteral("LOG COM1 BESTPOSA ONTIME %1").arg(i));
        // Repeats entry 7 in lower case. The count stays at 100000, entry 7 keeps its place and
        // its capitals, and the last entry is still number 99999: a repeat neither adds an entry
        // nor moves the old one to the end.
        history.addCommand(QStringLiteral("log com1 bestposa ontime 7"));
        // Linear work takes a fraction of a second; a search of the whole
        // history per line takes minutes.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(history.count(), kLines);
        QCOMPARE(history.commands().at(7), QString("LOG COM1 BESTPOSA ONTIME 7"));
        QCOMPARE(history.commands().last(), QString("LOG COM1 BESTPOSA ONTIME %1").arg(kLines - 1));
    }

    void commandBeforeAttachIsEchoedButNotSent()
    {
        // The rig's device and brokerage are ready, but setConfiguration() is not called. The
        // command therefore has no connection to go out on, while the history takes it all the
        // same.
        ConsoleRig rig(0, false);
        rig.type("LOG VERSIONA ONCE");
        QVERIFY(rig.writes().isEmpty());
        QCOMPARE(rig.console.history()->commands(), QStringList{"LOG VERSIONA ONCE"});
    }

    void historyNavigationStopsAtBothEnds()
    {
        ConsoleRig rig;
        auto* line = rig.console.lineEdit();
        // With an empty history both arrows must leave the line empty rather than reach for an
        // entry that is not there.
        rig.console.upArrowPressed();
        rig.console.downArrowPressed();
        QVERIFY(line->text().isEmpty());

        rig.type("A");
        rig.type("B");
        rig.type("C");
        QStringList shown;
        // Four steps up through three entries give C, B, A and A again; three steps down from
        // there give B, C and C again. The extra step at either end repeats the entry and does not
        // wrap around.
        for (int i = 0; i < 4; ++i) {
            rig.console.upArrowPressed();
            shown << line->text();
        }
        for (int i = 0; i < 3; ++i) {
            rig.console.downArrowPressed();
            shown << line->text();
        }
        QCOMPARE(shown, (QStringList{"C", "B", "A", "A", "B", "C", "C"}));

        // Right after a command was sent, Down shows the oldest entry, A, and not the D just
        // added.
        rig.type("D");
        rig.console.downArrowPressed();
        QCOMPARE(line->text(), QString("A"));
    }

    void arrowKeysOfTheInputLineNavigateTheHistory()
    {
        ConsoleRig rig;
        rig.type("A");
        rig.type("B");
        // The test above calls upArrowPressed() itself. This one sends a real key event, so it
        // also covers the connection from the input line to the console.
        QTest::keyClick(rig.console.lineEdit(), Qt::Key_Up);
        QTRY_COMPARE(rig.console.lineEdit()->text(), QString("B"));
    }

    void receiveFilterShowsOnlyTheConnectionsOwnPort_data()
    {
        // The kind is the connection type handed to the rig, where 3 selects the playback device.
        // The message type travels as a plain int and is cast back to MessageType in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("shown");
        // The three logs differ in the port field of their header alone: the connection's own
        // port, the COM1_30 port that the program's own logs use, and a different port. What the
        // filter does with them thus rests on that field.
        const QByteArray own = FrameBuilder::ascii("BESTPOSA,COM1,0,72.5,FINESTEERING,2300,1.0,0,0,0", "SOL_COMPUTED");
        const QByteArray program = FrameBuilder::ascii("BESTPOSA,COM1_30,0,72.5,FINESTEERING,2300,1.0,0,0,0", "SOL_COMPUTED");
        const QByteArray other = FrameBuilder::ascii("BESTPOSA,COM2,0,72.5,FINESTEERING,2300,1.0,0,0,0", "SOL_COMPUTED");
        const QByteArray gga = FrameBuilder::nmea("GPGGA,000000.00,,,,,0,0,,,M,,M,,");
        QTest::newRow("ASCII log for COM1") << 0 << own << "BESTPOSA" << 2 << true;
        // The whole frame is lowered, so the port reads com1 and must still match COM1.
        QTest::newRow("ASCII log for COM1, lower case port") << 0 << own.toLower() << "bestposa" << 2 << true;
        QTest::newRow("ASCII log for COM1_30") << 0 << program << "BESTPOSA" << 2 << false;
        QTest::newRow("ASCII log for COM2") << 0 << other << "BESTPOSA" << 2 << false;
        // An NMEA sentence carries no port field, so there is nothing to hold against it and it is
        // shown.
        QTest::newRow("NMEA sentence") << 0 << gga << "GPGGA" << 2 << true;
        QTest::newRow("abbreviated log") << 0 << QByteArray("<VERSION COM1 0 72.5 FINESTEERING 2300 1.0 0 0 0\r\n<     1\r\n") << QString() << 3 << true;
        // Nobody awaits it: no answer to anything the console sent.
        QTest::newRow("answer when nothing was typed") << 0 << kOk << QString() << 3 << false;
        // The same answer and the same COM1_30 log that a live connection holds back are shown
        // from a recording, where no command was typed that an answer could be matched to.
        QTest::newRow("playback: answer") << 3 << kOk << QString() << 3 << true;
        QTest::newRow("playback: ASCII log for COM1_30") << 3 << program << "BESTPOSA" << 2 << true;
    }
    void receiveFilterShowsOnlyTheConnectionsOwnPort()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, frame);
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(bool, shown);
        ConsoleRig rig(kind);
        // The spy is read straight after receive(), without a wait, so the filter has to decide
        // while the frame is being routed. Passing frames on through a queued call would break
        // this test.
        QSignalSpy received(rig.console.agent(), &CConsoleSliderWidgetAgent::dataReceived);
        rig.receive(frame, name, MessageType(type));
        QCOMPARE(received.count(), shown ? 1 : 0);
    }

    // The receiver answers every text command line in order, the program's
    // own LOG and UNLOG lines too; the console shows the answers to its own
    // lines only. Steps: "typed:<line>", "own:<text>" (written by another part
    // of the program), "binary" (a binary command), "wait" (past the answer
    // wait), "E"/"O" (an ERROR or OK answer arrives).
    void answersAreShownForTypedCommandsOnly_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<QByteArray>>("shown");
        QTest::newRow("typed, answered") << QStringList{"typed:LOG VERSIONA ONCE", "E"} << QList<QByteArray>{kError};
        QTest::newRow("nothing typed") << QStringList{"own:log thisport_30 bestposa ontime 1\r\n", "O"}
                                       << QList<QByteArray>{};
        QTest::newRow("more answers than lines")
            << QStringList{"own:log thisport_30 bestposa ontime 1\r\n", "O", "O"} << QList<QByteArray>{};
        // The write starts with an empty line, which must not be counted. The OK then belongs to
        // the unlogall and the ERROR to the typed line. Were the empty line counted, the OK would
        // go to it, the ERROR to the unlogall, and nothing would be shown.
        QTest::newRow("own line before the typed one")
            << QStringList{"own:\r\nunlogall thisport_30 true\r\n", "typed:BADCOMMAND", "O", "E"}
            << QList<QByteArray>{kError};
        QTest::newRow("own line after the typed one")
            << QStringList{"typed:BADCOMMAND", "own:log thisport_30 timea ontime 1\r\n", "E", "O"}
            << QList<QByteArray>{kError};
        // Answers are matched by line, not by write: two OKs for the two log lines, then the ERROR
        // for the typed one. Counted as one write, the second OK would be taken for the typed
        // line's answer and shown in place of the ERROR.
        QTest::newRow("two own lines in one write")
            << QStringList{"own:log a\r\nlog b\r\n", "typed:BADCOMMAND", "O", "O", "E"} << QList<QByteArray>{kError};
        // If either of these commands were entered among the lines awaiting an answer, the ERROR
        // would be taken as theirs and hidden from the user who typed BADCOMMAND.
        QTest::newRow("ASCII-form and binary commands await no abbreviated answer")
            << QStringList{"own:#LOGA,THISPORT_30,0,0,UNKNOWN,0,0.0,0,0,0;THISPORT_30,VERSIONA,ONCE*00000000\r\n",
                           "binary", "typed:BADCOMMAND", "E"}
            << QList<QByteArray>{kError};
        // A typed line keeps its claim to an answer after the wait has run out. The program's own
        // lines lose their place then, as the last row shows: there the ERROR goes to the typed
        // line although the own line came first.
        QTest::newRow("typed, answered after the program's wait")
            << QStringList{"typed:LOG VERSIONA ONCE", "wait", "E"} << QList<QByteArray>{kError};
        QTest::newRow("an answer nobody awaits") << QStringList{"O"} << QList<QByteArray>{};
        QTest::newRow("own line answered after its wait")
            << QStringList{"own:log thisport_30 bestposa ontime 1\r\n", "wait", "O"} << QList<QByteArray>{};
        QTest::newRow("an own line never answered is given up")
            << QStringList{"own:log thisport_30 bestposa ontime 1\r\n", "wait", "typed:BADCOMMAND", "E"}
            << QList<QByteArray>{kError};
    }
    void answersAreShownForTypedCommandsOnly()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<QByteArray>, shown);
        ConsoleRig rig;
        QSignalSpy received(rig.console.agent(), &CConsoleSliderWidgetAgent::dataReceived);
        // The prefixes are cut off by length, 6 characters for "typed:" and 4 for "own:", so line
        // ends and a leading empty line reach sendText() unchanged. A typed step goes through the
        // input line and needs no line end of its own.
        for (const QString& step : steps) {
            if (step.startsWith("typed:"))
                rig.type(step.mid(6));
            else if (step.startsWith("own:"))
                rig.config.brokerage()->sendText(step.mid(4));
            else if (step == "binary")
                rig.config.brokerage()->sendCommand(QString::fromLatin1("\xAA\x44\x12\x1C", 4));
            else if (step == "wait")
                // Waits out the brokerage's wait for a line's answer, which
                // it judges only when the next answer arrives.
                QTest::qWait(CTimeScale::scaled(CBrokerage::kAnswerWaitMs) + 100);
            else
                rig.receiveAnswer(step == "E" ? kError : kOk);
        }
        // The answers themselves are compared, in order, and not just their number: an OK shown
        // where the ERROR belonged would give the right count.
        QList<QByteArray> passed;
        for (const QList<QVariant>& call : qAsConst(received))
            passed << call.at(0).toByteArray();
        QCOMPARE(passed, shown);
    }

    // The prompt opens over the window that shows the console, modal to it;
    // a stray space or Return answers No.
    void saveConfigPromptBelongsToTheWindowAndDefaultsToNo_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void saveConfigPromptBelongsToTheWindowAndDefaultsToNo()
    {
        QFETCH(int, key);
        ConsoleRig rig;
        QWidget window;
        window.setGeometry(100, 100, 1000, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&rig.console);
        window.show();
        // The checks below need a window that is really on the screen: they compare geometry, and
        // later the key goes to the widget that has the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy requested(&rig.config, &CConfig::unlogCurrentViewLogs);
        rig.type("SAVECONFIG");
        QPointer<QWidget> prompt = rig.console.saveConfigPrompt();
        QVERIFY(prompt && prompt->isVisible());
        // The prompt is a window of its own, yet its parent is the top-level window and not the
        // console inside it. With the window modality this blocks the window the user sees and
        // leaves the program's other windows usable.
        QCOMPARE(prompt->window(), prompt.data());
        QCOMPARE(prompt->parentWidget(), &window);
        QCOMPARE(prompt->windowModality(), Qt::WindowModal);
        QVERIFY(window.geometry().contains(prompt->geometry().center()));
        auto* no = prompt->findChild<QPushButton*>("m_pushButtonNo");
        QVERIFY(no->isDefault());
        QVERIFY(!prompt->findChild<QPushButton*>("m_pushButtonYes")->isDefault());
        // What the program does, not a closing and reopening of every window.
        const QString warning = prompt->findChild<QLabel*>("m_warningTextLabel")->text();
        QVERIFY2(warning.contains("stops the logs it requested on this port") && warning.contains("windows stay open")
                     && !warning.contains("reopened"),
                 qPrintable(warning));
        // Return presses the default button and Space the focused one, so No has to be both for
        // either key to be harmless. The focus may arrive late, hence the polling before the key
        // is sent to whichever widget holds it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(no));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!prompt->isVisible());
        // The request to drop the views' logs is the first step of a save, so a count of 0 shows
        // that the sequence did not begin, which an empty write list alone would not prove.
        QCOMPARE(requested.count(), 0);
        QVERIFY(rig.writes().isEmpty());
        // The layout made the console a child of the window. The window is destroyed before the
        // rig and deletes its children, but the console is a member of the rig and must not be
        // deleted that way, so it is taken out first.
        layout->removeWidget(&rig.console);
        rig.console.setParent(nullptr);
    }

    // The prompt takes the screen's scale like the window it belongs to, and
    // its whole warning fits in it.
    void saveConfigPromptTakesTheScaleAndShowsItsWholeText()
    {
        // Qt Test's checks leave the enclosing function with a plain return, so the lambda has to
        // return void and hands its measurements out by reference.
        auto measure = [](int dpi, QSize& size, qreal& points) {
            // Declared before the rig, so that the console is built at this resolution and is gone
            // again before the screen is put back.
            const FixedScreenDpi screen(dpi);
            ConsoleRig rig;
            rig.console.show();
            rig.type("SAVECONFIG");
            QWidget* prompt = rig.console.saveConfigPrompt();
            QVERIFY(prompt && prompt->isVisible());
            auto* label = prompt->findChild<QLabel*>("m_warningTextLabel");
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(QString("%1 px of text in %2 px").arg(label->heightForWidth(label->width()))
                                    .arg(label->height())));
            // One size, so that no window manager offers to resize it.
            QCOMPARE(prompt->minimumSize(), prompt->size());
            QCOMPARE(prompt->maximumSize(), prompt->size());
            size = prompt->size();
            points = QFontInfo(label->font()).pointSizeF();
            prompt->close();
        };
        QSize at96, at144;
        qreal points96 = 0, points144 = 0;
        measure(96, at96, points96);
        measure(144, at144, points144);
        // 144 dpi is 1.5 times 96. The width must match to the pixel with the fraction cut off, so
        // 401 px would have to become 601. Font sizes may be rounded, so their ratio is allowed to
        // lie between 1.4 and 1.6.
        QCOMPARE(at144.width(), int(at96.width() * 1.5));
        QVERIFY2(qAbs(points144 / points96 - 1.5) < 0.1, qPrintable(QString("%1 pt, %2 pt").arg(points96).arg(points144)));
    }

    void playbackStartsWithInputAndFileButtonsDisabled()
    {
        ConsoleRig rig(3);
        QVERIFY(!rig.console.lineEdit()->isEnabled());
        auto* bar = rig.console.titleBar();
        QVERIFY(!bar->isButtonEnabled(CCustomTitleBar::eImport));
        QVERIFY(!bar->isButtonEnabled(CCustomTitleBar::eExport));
        QVERIFY(!bar->isButtonEnabled(CCustomTitleBar::eRecord));
        QVERIFY(bar->isButtonEnabled(CCustomTitleBar::eClose));
        // From a recording an answer is shown though nobody typed a command. It puts the first
        // text into the pane, and with that there is something to export.
        rig.receiveAnswer(kOk);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isButtonEnabled(CCustomTitleBar::eExport), 1000);
    }

    void saveConfigInAnyFormOpensThePromptAndNoSendsNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("lower case") << "saveconfig";
        QTest::newRow("with an argument") << "SAVECONFIG NVM";
        // The receiver skips the blanks: the line would save the program's logs.
        QTest::newRow("after blanks") << "  saveconfig";
        QTest::newRow("after a tab") << "\tSAVECONFIG";
    }
    void saveConfigInAnyFormOpensThePromptAndNoSendsNothing()
    {
        QFETCH(QString, command);
        ConsoleRig rig;
        QSignalSpy requested(&rig.config, &CConfig::unlogCurrentViewLogs);
        rig.type(command);
        QVERIFY(rig.console.saveConfigPrompt()->isVisible());
        QCOMPARE(rig.console.saveConfigPrompt()->windowTitle(), QString("SAVECONFIG"));
        QVERIFY(rig.writes().isEmpty());
        rig.console.saveConfigPrompt()->findChild<QPushButton*>("m_pushButtonNo")->click();
        QVERIFY(!rig.console.saveConfigPrompt()->isVisible());
        QVERIFY(rig.writes().isEmpty());
        // After No the line keeps the command as it was typed, blanks included, so the user can
        // change it or send it again. A line that went out is cleared instead.
        QCOMPARE(rig.console.lineEdit()->text(), command);
        QCOMPARE(requested.count(), 0);
    }

    void saveConfigAfterTheHousekeepingIsSentExactlyAndCompletesOnOk()
    {
        ConsoleRig rig;
        QSignalSpy unlogViews(&rig.config, &CConfig::unlogCurrentViewLogs);
        QSignalSpy logViews(&rig.config, &CConfig::logCurrentViewLogs);
        // The case and the argument typed here are dropped: what is written below is the bare
        // SAVECONFIG.
        rig.type("saveconfig now");
        rig.console.saveConfigPrompt()->findChild<QPushButton*>("m_pushButtonYes")->click();
        QCOMPARE(unlogViews.count(), 1);
        // Yes has asked the views to drop their logs but must not send yet. A SAVECONFIG sent
        // while those logs still run would store them in the receiver along with the user's own.
        QVERIFY(rig.writes().isEmpty());

        emit rig.config.sendSaveConfig();
        QCOMPARE(rig.writes(), QList<QByteArray>{"SAVECONFIG\r\n"});
        QVERIFY(rig.console.isAwaitingSaveConfigAnswer());
        rig.receiveAnswer(kOk);
        // The OK ends the save, and the views are asked to request their logs again. This must
        // happen exactly once, or the logs would be requested twice.
        QTRY_COMPARE_WITH_TIMEOUT(logViews.count(), 1, 1000);
        QVERIFY(!rig.console.isAwaitingSaveConfigAnswer());
        QVERIFY(rig.boxes.isEmpty());
        // A later "<OK" completes nothing more.
        rig.receiveAnswer(kOk);
        QTest::qWait(50);
        QCOMPARE(logViews.count(), 1);
    }

    // The console's SAVECONFIG is judged by its own answer, however late
    // within the save's bound; meanwhile the views stay without their logs.
    // An answer after the bound comes too late for the save but is still
    // shown in the pane. Delays in product time; -1: no answer.
    void saveConfigIsJudgedByItsOwnAnswer_data()
    {
        // A delay is scaled before it is waited out: 7500 ms of product time take 750 ms here.
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("OK after 7.5 s") << 7500 << kOk << true;
        QTest::newRow("OK after 12 s") << 12000 << kOk << true;
        QTest::newRow("ERROR at once") << 0 << kError << false;
        // Derived from the bound itself, so the answer stays too late if the bound is changed. The
        // 3000 ms on top shrink to 300 ms of real time.
        QTest::newRow("OK after the bound") << CSaveConfigSequence::kLateAnswerBoundMs + 3000 << kOk << false;
        QTest::newRow("no answer") << -1 << QByteArray() << false;
    }
    void saveConfigIsJudgedByItsOwnAnswer()
    {
        QFETCH(int, delayMs);
        QFETCH(QByteArray, answer);
        QFETCH(bool, saved);
        ConsoleRig rig;
        QSignalSpy logViews(&rig.config, &CConfig::logCurrentViewLogs);
        QSignalSpy shown(rig.console.agent(), &CConsoleSliderWidgetAgent::dataReceived);
        rig.type("SAVECONFIG");
        rig.console.yesClicked();
        emit rig.config.sendSaveConfig();
        QCOMPARE(rig.writes(), QList<QByteArray>{"SAVECONFIG\r\n"});
        const int bound = CTimeScale::scaled(CSaveConfigSequence::kLateAnswerBoundMs);
        // Without an answer the sequence has to end by itself. The views being asked for their
        // logs again is the visible sign that it gave up.
        if (delayMs < 0) {
            QTRY_COMPARE_WITH_TIMEOUT(logViews.count(), 1, bound + 2000);
        } else {
            QTest::qWait(CTimeScale::scaled(delayMs));
            // Not given up before the bound: no log of the program was asked
            // for again. Past it, the give-up may still be on its way on a
            // loaded machine.
            if (delayMs < CSaveConfigSequence::kLateAnswerBoundMs)
                QCOMPARE(logViews.count(), 0);
            else
                QTRY_COMPARE_WITH_TIMEOUT(logViews.count(), 1, 2000);
            rig.receiveAnswer(answer);
            // For an answer in time this is where the views get their logs back. For a late one
            // the count is already 1, and the check at the end makes sure that the answer did not
            // raise it to 2.
            QTRY_COMPARE_WITH_TIMEOUT(logViews.count(), 1, 1000);
            QCOMPARE(shown.count(), 1);   // the answer is in the pane, late or not
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.size(), saved ? 0 : 1, 1000);
        // When no box is expected, the polling above succeeds at once. The pause gives an unwanted
        // box, or a second one, time to appear before the size is compared again.
        QTest::qWait(50);
        QCOMPARE(rig.boxes.size(), saved ? 0 : 1);
        if (!saved)
            QCOMPARE(rig.boxes.first().title, QString("SAVECONFIG"));
        QCOMPARE(logViews.count(), 1);
        QVERIFY(!rig.console.isAwaitingSaveConfigAnswer());
    }

    void housekeepingThatNeverEndsIsReportedAndSendsNoLateSaveConfig()
    {
        ConsoleRig rig;
        QSignalSpy logViews(&rig.config, &CConfig::logCurrentViewLogs);
        rig.type("SAVECONFIG");
        rig.console.yesClicked();
        // Nobody answers the window's unlogCurrentViewLogs: the save sequence's bound ends the wait.
        QTRY_COMPARE_WITH_TIMEOUT(logViews.count(), 1, housekeepingBoundMs() + 2000);
        QCOMPARE(rig.boxes.size(), 1);
        // The window reports success after the save was given up. By then the views have asked for
        // their logs again, so sending SAVECONFIG now would store those logs.
        emit rig.config.sendSaveConfig();
        QVERIFY(rig.writes().isEmpty());
    }

    // A message box turns the event loop; a reconnect may delete the console
    // while it is up. What the console does after the box must not reach the
    // deleted console (the sanitizer build reports it).
    void consoleDeletedWhileItsMessageIsUpDoesNothingMore()
    {
        // Set up by hand because the console in ConsoleRig is a member of the rig, while this one
        // has to be on the heap for the handler to delete it.
        CRecordingDevice device;
        CConfig config(QStringLiteral("COM1"), 0);
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        QPointer<CConsoleSliderWidget> console = new CConsoleSliderWidget;
        console->setConfiguration(&config);
        QSignalSpy logViews(&config, &CConfig::logCurrentViewLogs);
        int boxes = 0;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
            ++boxes;
            delete console.data();
            return QMessageBox::Ok;
        });
        // The text is entered without Return and yesClicked() is called directly. Since
        // sendSaveConfig() is not emitted, the housekeeping runs into its bound, and that brings
        // up the message whose handler deletes the console.
        console->lineEdit()->setText(QStringLiteral("SAVECONFIG"));
        console->yesClicked();
        QTRY_COMPARE_WITH_TIMEOUT(boxes, 1, housekeepingBoundMs() + 2000);
        QVERIFY(!console);
        QTest::qWait(50);
        // The views had their logs back before the message; nothing came after it.
        QCOMPARE(logViews.count(), 1);
        // The handler refers to local variables of this test, so it must be gone before they are.
        CMessageBoxService::setHandler({});
    }

    void failedLogRemovalIsReported()
    {
        ConsoleRig rig;
        rig.type("SAVECONFIG");
        rig.console.yesClicked();
        // The failure arrives in place of sendSaveConfig(). It ends the save with one box, and the
        // sendSaveConfig() emitted afterwards must find nothing left to send.
        emit rig.config.ownLogsRemovalFailed({42});
        QTRY_COMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes.first().title, QString("SAVECONFIG"));
        emit rig.config.sendSaveConfig();
        QVERIFY(rig.writes().isEmpty());
    }

    void resetWatchDecidesOnTheAnswersAfterTheCommand_data()
    {
        QTest::addColumn<QString>("command");
        // An answer that is in the pane before the command is typed. It must not influence the
        // watch: in the row that uses it, an old ERROR is followed by an OK to the reset, and the
        // notice still comes.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("notices");
        QTest::newRow("RESET answered OK") << "RESET" << QByteArray() << kOk << 1;
        QTest::newRow("RESET answered ERROR") << "RESET" << QByteArray() << kError << 0;
        QTest::newRow("ERROR already in the pane") << "reset" << kError << kOk << 1;
        QTest::newRow("freset with an argument") << "freset standard" << QByteArray() << kOk << 1;
        QTest::newRow("model with a name") << "model ZNR7" << QByteArray() << kOk << 1;
        // Without an argument this command does not count as a reset, with one it does; the next
        // row differs in nothing else.
        QTest::newRow("SELECTCHANCONFIG alone") << "SELECTCHANCONFIG" << QByteArray() << kOk << 0;
        QTest::newRow("SELECTCHANCONFIG 2") << "SELECTCHANCONFIG 2" << QByteArray() << kOk << 1;
        // A leading blank keeps the line out of the reset watch, whereas SAVECONFIG is recognised
        // behind blanks.
        QTest::newRow("leading blank") << " RESET" << QByteArray() << kOk << 0;
        QTest::newRow("not a reset") << "LOG VERSIONA ONCE" << QByteArray() << kOk << 0;
    }
    void resetWatchDecidesOnTheAnswersAfterTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, answer);
        QFETCH(int, notices);
        ConsoleRig rig;
        QSignalSpy reset(CWidgetNotices::of(&rig.console), &CWidgetNotices::receiverResetStarted);
        // The console shows answers to its own lines alone, so a command has to be typed first for
        // the ERROR to reach the pane. Waiting for it there makes sure it is old text when the
        // reset is typed.
        if (!before.isEmpty()) {
            rig.type("BADCOMMAND");
            rig.receiveAnswer(before);
            QTRY_VERIFY_WITH_TIMEOUT(rig.console.pane()->toPlainText().contains("<ERROR:"), 1000);
        }
        // Started before the command is typed, so the time measured cannot come out shorter than
        // the watch that the command starts.
        QElapsedTimer sent;
        sent.start();
        rig.type(command);
        rig.receiveAnswer(answer);
        const int watch = CTimeScale::scaled(CConsoleSliderWidget::kResetWatchMs);
        if (notices == 1) {
            // The notice is due at the end of the watch and not when the OK arrives, because an
            // ERROR could still follow. That is why the elapsed time is checked as well.
            QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 1, watch + 2000);
            QVERIFY(sent.elapsed() >= watch);
        } else {
            // Waits out the watch, at whose end a notice would come.
            QTest::qWait(watch + 100);
        }
        QCOMPARE(reset.count(), notices);
    }

    void secondWatchedCommandRestartsTheWatch()
    {
        ConsoleRig rig;
        QSignalSpy reset(CWidgetNotices::of(&rig.console), &CWidgetNotices::receiverResetStarted);
        rig.type("RESET");
        rig.receiveAnswer(kError);
        // Sets the two watches 20 ms apart. If the first one ran on, its 100 ms would end about 80
        // ms after the second RESET, and the check of the elapsed time would fail. The ERROR to
        // the first RESET must not cancel the notice for the second.
        QTest::qWait(20);
        QElapsedTimer sent;
        sent.start();
        rig.type("RESET");
        rig.receiveAnswer(kOk);
        QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 1, CTimeScale::scaled(CConsoleSliderWidget::kResetWatchMs) + 2000);
        QVERIFY(sent.elapsed() >= CTimeScale::scaled(CConsoleSliderWidget::kResetWatchMs));
    }

    void resetWhileCapturingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    }
    void resetWhileCapturingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, sent);
        ConsoleRig rig;
        QTemporaryDir folder;
        // Set before Record is clicked, because the rig answers the file dialog with this path
        // while the click is still being handled.
        rig.dialogAnswer = folder.filePath("capture.gps");
        QSignalSpy stopped(&rig.console, &CConsoleSliderWidget::stopSaveDataRecording);
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(rig.console.isSavingData());
        QCOMPARE(rig.config.saveDataFilePath(), rig.dialogAnswer);

        // The box is answered inside type(), so the answer has to be in place before the command
        // is typed.
        rig.boxAnswer = QMessageBox::StandardButton(answer);
        rig.type("FRESET");
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes.first().title, QString("Recording in progress"));
        QVERIFY(rig.boxes.first().text.startsWith("Current action will reset the receiver. Are  you sure"));
        // No changes nothing: the command is not sent, it stays in the line and the recording goes
        // on. Yes sends it, clears the line and stops the recording, with one stop signal.
        QCOMPARE(rig.writes(), sent ? QList<QByteArray>{"FRESET\r\n"} : QList<QByteArray>{});
        QCOMPARE(rig.console.lineEdit()->text(), sent ? QString() : QString("FRESET"));
        QCOMPARE(rig.console.isSavingData(), !sent);
        QCOMPARE(stopped.count(), sent ? 1 : 0);
    }

    // Saving into a file a playback reads would empty it under the playback:
    // the console says so and saves nothing.
    void savingIntoAPlayedFileIsRefused()
    {
        ConsoleRig rig;
        QTemporaryDir folder;
        const QString path = folder.filePath("played.gps");
        const QByteArray played = FrameBuilder::binary(42, QByteArray(72, 'p'));
        {
            // The file is closed at the end of this block, so its bytes are written out before the
            // playback opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(played);
        }
        // Stays in scope to the end of the test, so the file counts as being played when Record is
        // clicked.
        CFileDevice playback(path);
        QVERIFY(playback.connectToReceiver());
        rig.dialogAnswer = path;
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(!rig.console.isSavingData());
        QCOMPARE(rig.boxes.size(), 1);
        QVERIFY2(rig.boxes.first().text.contains("played back"), qPrintable(rig.boxes.first().text));
        // The message alone would not prove that the file was spared. Opening it for saving could
        // already have emptied it, so its bytes are compared with those written at the start.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), played);
    }

    void resetWhileNotCapturingGoesOutWithoutAQuestion()
    {
        ConsoleRig rig;
        // This command is watched as a reset too, so the missing question comes from there being
        // no recording and not from the command.
        rig.type("model ZNR7");
        QVERIFY(rig.boxes.isEmpty());
        QCOMPARE(rig.writes(), QList<QByteArray>{"model ZNR7\r\n"});
    }

    void clearEmptiesThePaneAndDisablesClearAndExport()
    {
        ConsoleRig rig;
        rig.type("LOG VERSIONA ONCE");
        rig.receiveAnswer(kOk);
        auto* bar = rig.console.titleBar();
        // Clear becomes available once the pane holds text. Clicking it earlier could empty a pane
        // that the echo or the answer has yet to reach.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isButtonEnabled(CCustomTitleBar::eClear), 1000);
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eClear);
        QVERIFY(rig.console.pane()->toPlainText().isEmpty());
        QVERIFY(!bar->isButtonEnabled(CCustomTitleBar::eClear));
        QVERIFY(!bar->isButtonEnabled(CCustomTitleBar::eExport));
    }

    void closeButtonAndDoubleClickAskToCloseThePanel()
    {
        ConsoleRig rig;
        QSignalSpy closing(CWidgetNotices::of(&rig.console), &CWidgetNotices::sliderAboutToClose);
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eClose);
        // The double click goes to the title bar as a real mouse event. Together with the Close
        // button before it, that makes two notices, one for each way.
        QTest::mouseDClick(rig.console.titleBar(), Qt::LeftButton);
        QCOMPARE(closing.count(), 2);
    }

private:
    // Members and not locals of initTestCase(): a QTemporaryDir removes its folder when it is
    // destroyed, and the catalogue is cleared through this same object at the end.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

// Creates the application object that widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestConsoleCommands)
#include "tst_consolecommands.moc"
