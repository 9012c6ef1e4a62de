/*
 * Runs a console widget through imports, exports, captures and settings saves, and checks what
 * reaches the receiver, the file dialogs, the message boxes and the disk. Every test builds its
 * own ConsoleRig, gives it a file by call, drop or dialog answer, then lets the event loop run,
 * because imported lines go out on a timer. The tests share one temporary home, one folder of test
 * files, a message catalogue and a fixed clock. Folders in use and the settings file outlive a
 * rig, so they are reset before each test.
 */
#include <QtTest>

#include <QDomDocument>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCodec>

#include "CConsoleSliderDataStore.h"
#include "CConsoleSliderDataWidget.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderTitleBar.h"
#include "CCustomToolButton.h"
#include "CMessageDatabase.h"
#include "ConsoleRig.h"
#include "DataFolders.h"
#include "ImmediateReceiverInfo.h"
#include "ShippedCatalogue.h"
#include "CSaveDataWidget.h"
#include "XmlSettings.h"
#include "PrivateHome.h"

namespace {

// The milliseconds matter: capture names end in "-123", while export names stop at the seconds.
const QDateTime kNow(QDate(2024, 12, 15), QTime(10, 20, 30, 123));

// Writes with the time they were written.
class CTimedRecordingDevice : public CRecordingDevice
{
public:
    // Runs parallel to the inherited list of writes: times.at(i) belongs to writes.at(i), in
    // nanoseconds since construction.
    QList<qint64> times;
    QElapsedTimer clock;
    CTimedRecordingDevice() { clock.start(); }
    void writeData(QByteArray data) override
    {
        // The time is taken before the base class stores the data, so that work is not counted in
        // the gap.
        times.append(clock.nsecsElapsed());
        CRecordingDevice::writeData(data);
    }
};

// Returns the path so that a call can stand as an argument. WriteOnly truncates, so tests can
// reuse a name such as "many.txt", and without the Text flag line endings reach the disk as given.
// The file is closed on return, before the caller hands the path on.
QString writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    return path;
}

// Delivers an enter and then a drop, the order a real drag has. sendEvent() returns only after the
// handlers have run, so the mime data can live on the stack.
void dropUrls(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace

// The console's files: importing command files, exporting the pane, the
// capture file's name and "ConsoleSlider.orv".
class TestConsoleFiles : public QObject
{
    Q_OBJECT

private slots:
    // The private home is set before the application data folder is made. A failed check here
    // makes QtTest skip all the test functions.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // The clock is static, so it holds for every console made later and lets tests compare
        // generated file names exactly.
        CConsoleSliderWidget::setClockForTesting([] { return kNow; });
    }
    // QtTest calls this before every test function and every data row. Removing the file alone is
    // not enough: folders loaded by an earlier console stay in force in the process even when the
    // file changes.
    void init()
    {
        QFile::remove(consoleSliderSettingsFile());
        CConsoleSliderWidget::resetProcessSettingsForTesting();
    }
    void cleanupTestCase()
    {
        CConsoleSliderWidget::setClockForTesting({});
        m_catalogue.clear();
    }

    void importSendsCommandLinesAsWrittenAndSkipsCommentsAndEmptyLines()
    {
        ConsoleRig rig;
        CTimedRecordingDevice device;
        rig.config.brokerage()->setDevice(&device);
        // Of the five lines two are sent. The empty line is skipped, and so are ";x" and " ;x",
        // with the semicolon in the first or second column. "  ;x" has it in the third column and
        // goes out with its leading spaces kept.
        const QString path =
            writeFile(m_files.filePath("commands.txt"), "LOG VERSIONA ONCE\n\n;x\n ;x\n  ;x\n");
        rig.console.importFromFile(path);
        QVERIFY(rig.console.isImporting());
        QVERIFY(rig.console.lineEdit()->isReadOnly());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 2000);
        QCOMPARE(device.writes, (QList<QByteArray>{"LOG VERSIONA ONCE\r\n", "  ;x\r\n"}));
        // 4000000 ns are 4 ms. This is only a lower bound, so a slow machine cannot fail it, and
        // the comparison above has already ensured that two times exist.
        QVERIFY2(device.times.at(1) - device.times.at(0) >= 4000000, "imported lines are at least 4 ms apart");
        QVERIFY(!rig.console.lineEdit()->isReadOnly());
        QVERIFY(rig.console.lineEdit()->text().isEmpty());
    }

    // A command file saved by an editor in a Unicode form (with its byte
    // order mark) is read as text: the receiver gets the commands, not the
    // mark or the zero bytes of UTF-16.
    void importReadsAFileInTheUnicodeFormItWasSavedIn_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("UTF-8 with a byte order mark") << "UTF-8";
        QTest::newRow("UTF-16 little-endian") << "UTF-16LE";
        QTest::newRow("UTF-16 big-endian") << "UTF-16BE";
    }
    void importReadsAFileInTheUnicodeFormItWasSavedIn()
    {
        QFETCH(QString, codec);
        ConsoleRig rig;
        QTextCodec* text = QTextCodec::codecForName(codec.toLatin1());
        // An unknown codec name gives a null pointer, which the next statement would dereference.
        QVERIFY(text);
        // The leading U+FEFF puts the byte order mark into the encoded bytes. The lines already
        // end in CR LF, so a carriage return left on a command would show below as "\r\r\n".
        const QByteArray contents =
            text->fromUnicode(QStringLiteral("\uFEFFLOG VERSIONA ONCE\r\n;comment\r\n\r\nLOG TIMEA ONCE\r\n"));
        rig.console.importFromFile(writeFile(m_files.filePath("unicode.txt"), contents));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 2000);
        QCOMPARE(rig.writes(), (QList<QByteArray>{"LOG VERSIONA ONCE\r\n", "LOG TIMEA ONCE\r\n"}));
        QVERIFY(rig.boxes.isEmpty());
    }

    void importButtonDuringAnImportEndsItAfterTheCurrentLine()
    {
        ConsoleRig rig;
        QByteArray many;
        // At 4 ms or more between lines, 200 lines need at least 796 ms, so the import is still
        // running when the button is pressed.
        for (int i = 0; i < 200; ++i)
            many += "LOG VERSIONA ONCE\n";
        rig.console.importFromFile(writeFile(m_files.filePath("many.txt"), many));
        QTRY_VERIFY_WITH_TIMEOUT(rig.writes().size() >= 2, 2000);
        // The same button opens the file dialog when no import runs. The empty dialog list at the
        // end shows that this click only stopped the import.
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eImport);
        QVERIFY(!rig.console.isImporting());
        const int sent = rig.writes().size();
        QTest::qWait(50); // a dozen import paces: no further line goes out
        QCOMPARE(rig.writes().size(), sent);
        // Without this check the test would also pass if the whole file had gone out before the
        // click.
        QVERIFY(sent < 200);
        QVERIFY(!rig.console.lineEdit()->isReadOnly());
        QVERIFY(rig.console.lineEdit()->text().isEmpty());
        QVERIFY(rig.dialogs.isEmpty());
    }

    void returnDuringAnImportSendsNothingOfItsOwn()
    {
        ConsoleRig rig;
        QByteArray many;
        for (int i = 0; i < 50; ++i)
            many += "LOG VERSIONA ONCE\n";
        rig.console.importFromFile(writeFile(m_files.filePath("many.txt"), many));
        QTRY_VERIFY_WITH_TIMEOUT(rig.writes().size() >= 2, 2000);
        // The input line is in use by the import, so a Return that got through could send a
        // command a second time and push the count above 50.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(rig.console.lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 2000);
        QCOMPARE(rig.writes().size(), 50);
        QCOMPARE(rig.writes().count("LOG VERSIONA ONCE\r\n"), 50);
        // Fifty equal commands leave a single entry in the history.
        QCOMPARE(rig.console.history()->commands(), QStringList{"LOG VERSIONA ONCE"});
    }

    void stopImportFromTheConnectionEndsIt()
    {
        ConsoleRig rig;
        QByteArray many;
        for (int i = 0; i < 200; ++i)
            many += "LOG VERSIONA ONCE\n";
        rig.console.importFromFile(writeFile(m_files.filePath("many.txt"), many));
        // What the connection does when its window closes (CConfig::stopConsoleImport).
        rig.console.stopImport(rig.console.isImporting());
        QVERIFY(!rig.console.isImporting());
        QTest::qWait(30); // several import paces: no further line goes out
        QCOMPARE(rig.writes().size(), 1);
    }

    // The window's "Connection Lost" question leaves the import's timer
    // running: the lines after the loss are not written into the dead link
    // and shown as sent, and the user learns where the import stopped.
    void importStopsAndSaysWhereWhenTheLinkIsLost()
    {
        ConsoleRig rig;
        QByteArray many;
        // Numbering from 0 makes the count of sent lines the number of the first unsent one: after
        // "ONCE 0", "ONCE 1" and "ONCE 2", the next would be "ONCE 3".
        for (int i = 0; i < 200; ++i)
            many += "LOG VERSIONA ONCE " + QByteArray::number(i) + "\n";
        const QString path = writeFile(m_files.filePath("lost.txt"), many);
        rig.console.importFromFile(path);
        QTRY_VERIFY_WITH_TIMEOUT(rig.writes().size() >= 3, 2000);
        rig.liveDevice.setConnected(false);
        // Copied directly after the loss, with no event loop in between, so no line can slip in
        // before the snapshot.
        const QList<QByteArray> sent = rig.writes();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 2000);
        QCOMPARE(rig.writes(), sent);
        QCOMPARE(rig.boxes.size(), 1);
        // The recorded write ends in CR LF, which the message does not show after the command.
        const QString last = QString::fromLatin1(sent.last()).trimmed();
        QVERIFY2(rig.boxes.first().text.contains(QDir::toNativeSeparators(path))
                     && rig.boxes.first().text.contains("\"" + last + "\" were not sent"),
                 qPrintable(rig.boxes.first().text));
        QVERIFY(!rig.console.lineEdit()->isReadOnly());
        // The pane fills with a delay. Waiting for text keeps the next check from passing merely
        // because the pane is still empty.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.pane()->toPlainText().isEmpty(), 1000);
        QVERIFY(!rig.console.pane()->toPlainText().contains("LOG VERSIONA ONCE " + QString::number(sent.size())));
    }

    void saveConfigInACommandFileOpensThePromptAndTheImportGoesOn()
    {
        ConsoleRig rig;
        rig.console.importFromFile(writeFile(m_files.filePath("save.txt"), "SAVECONFIG\nLOG VERSIONA ONCE\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 2000);
        // The prompt does not block: SAVECONFIG itself is not written, and the following line is
        // sent while the prompt is open.
        QVERIFY(rig.console.saveConfigPrompt()->isVisible());
        QCOMPARE(rig.writes(), QList<QByteArray>{"LOG VERSIONA ONCE\r\n"});
        rig.console.saveConfigPrompt()->close();
    }

    // A reset line in the file while data is saved asks first; the box runs
    // its own event loop. Nothing else goes out while it is open, and after
    // "Yes" exactly the line asked about is sent, even when the user stopped
    // the import (which empties the input line) meanwhile.
    void resetQuestionDuringAnImportSendsTheLineAskedAbout_data()
    {
        QTest::addColumn<bool>("stopWhileAsking");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::newRow("import goes on")
            << false
            << QList<QByteArray>{"LOG VERSIONA ONCE\r\n", "FRESET\r\n", "LOG TIMEA ONCE\r\n", "LOG TIMEB ONCE\r\n"};
        // Stopping drops the two LOG lines after the reset but not FRESET itself, since the
        // question about it was answered with "Yes".
        QTest::newRow("stopped while asking") << true << QList<QByteArray>{"LOG VERSIONA ONCE\r\n", "FRESET\r\n"};
    }
    void resetQuestionDuringAnImportSendsTheLineAskedAbout()
    {
        QFETCH(bool, stopWhileAsking);
        QFETCH(QList<QByteArray>, sent);
        ConsoleRig rig;
        rig.dialogAnswer = m_files.filePath("capture.gps");
        // The reset question is asked only while data is saved, so the recording has to start
        // before the import.
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(rig.console.isSavingData());
        // Starts at -1 so that the comparison with 0 fails if the handler never runs.
        int writesWhileAsking = -1;
        // This handler answers in place of the rig's own, so it has to record the request in
        // rig.boxes itself for the checks below.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            rig.boxes.append(request);
            const int before = rig.writes().size();
            // The wait runs a nested event loop in which the import's timer could fire. At 4 ms a
            // line, 60 ms would be enough for all the remaining lines.
            QTest::qWait(60); // many import paces
            if (stopWhileAsking)
                rig.console.onTitleBarButtonClicked(CCustomTitleBar::eImport);
            writesWhileAsking = rig.writes().size() - before;
            return QMessageBox::Yes;
        });
        rig.console.importFromFile(
            writeFile(m_files.filePath("reset.txt"), "LOG VERSIONA ONCE\nFRESET\nLOG TIMEA ONCE\nLOG TIMEB ONCE\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.isImporting(), 3000);
        QTest::qWait(30); // several import paces: no late line or second question
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes.first().title, QString("Recording in progress"));
        QCOMPARE(writesWhileAsking, 0);
        QCOMPARE(rig.writes(), sent);
        // Answering "Yes" to the reset also ends the recording.
        QVERIFY(!rig.console.isSavingData());
    }

    void chosenFileIsImportedAfterTheDialogReturns()
    {
        ConsoleRig rig;
        rig.dialogAnswer = writeFile(m_files.filePath("chosen.txt"), "LOG VERSIONA ONCE\n");
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eImport);
        QCOMPARE(rig.dialogs.size(), 1);
        QCOMPARE(rig.dialogs.first().caption, QString("Select File"));
        // With the settings reset, the dialog opens in the default console folder. Only the choice
        // made here turns the import folder into that of the chosen file.
        QCOMPARE(rig.dialogs.first().path, consoleFolder());
        QVERIFY(!rig.console.isImporting());
        QTRY_COMPARE_WITH_TIMEOUT(rig.writes().size(), 1, 2000);
        QCOMPARE(CConsoleSliderWidget::importFolder(), m_files.path());
    }

    // Two different failures: a path that no longer exists, and one that exists but is a
    // directory.
    void commandFileThatCannotBeReadIsReported_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("removed after it was chosen") << true;
        QTest::newRow("a folder") << false;
    }

    void commandFileThatCannotBeReadIsReported()
    {
        QFETCH(bool, removed);
        ConsoleRig rig;
        rig.dialogAnswer = removed ? writeFile(m_files.filePath("gone.txt"), "LOG VERSIONA ONCE\n") : m_files.path();
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eImport);
        QCOMPARE(rig.dialogs.size(), 1);
        // The import starts after the dialog has returned: the file may be gone by then.
        if (removed)
            QVERIFY(QFile::remove(rig.dialogAnswer));
        // The box appears only once the event loop runs, because the import starts after the click
        // has been handled.
        QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.size(), 1, 2000);
        QVERIFY2(rig.boxes.first().text.contains(QDir::toNativeSeparators(rig.dialogAnswer)),
                 qPrintable(rig.boxes.first().text));
        QVERIFY(rig.boxes.first().text.contains("No command is sent"));
        QVERIFY(!rig.console.isImporting());
        QVERIFY(!rig.console.lineEdit()->isReadOnly());
        QVERIFY(rig.writes().isEmpty());
    }

    void droppingSeveralFilesImportsOnlyTheFirstAndAFolderNothing()
    {
        ConsoleRig rig;
        const QString first = writeFile(m_files.filePath("first.txt"), "LOG FIRST\n");
        const QString second = writeFile(m_files.filePath("second.txt"), "LOG SECOND\n");
        // The folder is dropped first, while nothing has been written, so any write would have to
        // come from it.
        dropUrls(&rig.console, {QUrl::fromLocalFile(m_files.path())});
        QTest::qWait(30); // several import paces: a folder starts no import
        QVERIFY(rig.writes().isEmpty());
        dropUrls(&rig.console, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QTRY_COMPARE_WITH_TIMEOUT(rig.writes().size(), 1, 2000);
        QTest::qWait(30); // several import paces: the second file is not imported after it
        QCOMPARE(rig.writes(), QList<QByteArray>{"LOG FIRST\r\n"});
    }

    void exportProposesATimestampedNameAndWritesCrLf()
    {
        ConsoleRig rig;
        rig.type("LOG VERSIONA ONCE");
        rig.receiveAnswer("<OK\r\n[COM1]");
        // The pane takes up the text with a delay, hence the wait. An export of an empty pane
        // would prove nothing about line endings.
        rig.console.pane()->updateData();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.pane()->toPlainText().isEmpty(), 1000);
        const QString target = m_files.filePath("exported.txt");
        rig.dialogAnswer = target;
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eExport);
        QCOMPARE(rig.dialogs.size(), 1);
        // The fixed time 2024-12-15 10:20:30.123 becomes day-month-year and then the time,
        // "15-12-24_10-20-30", without the milliseconds.
        QCOMPARE(rig.dialogs.first().path, consoleFolder() + "/Console_15-12-24_10-20-30.txt");
        QCOMPARE(rig.dialogs.first().filter, QString("AllFiles(*.txt)"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // toPlainText() separates lines with "\n" alone, so the expected bytes are built by
        // widening each to CR LF. The file was opened without the Text flag, so nothing is
        // translated on reading.
        QCOMPARE(written, rig.console.pane()->toPlainText().replace("\n", "\r\n").toLocal8Bit());
        QVERIFY(written.contains("\r\n"));
        QCOMPARE(CConsoleSliderWidget::exportFolder(), m_files.path());
        QVERIFY(rig.boxes.isEmpty());
    }

    void exportThatCannotBeWrittenIsReported()
    {
        ConsoleRig rig;
        // The parent folder does not exist, so this fails on opening, unlike the full disk in the
        // next test, which fails during writing.
        rig.dialogAnswer = "/nonexistent-folder/exported.txt";
        rig.console.exportToFile();
        QCOMPARE(rig.boxes.size(), 1);
    }

    // Exporting over an existing file: the old text stays unless the new one
    // is written whole.
    void exportOverAFileOnAFullDiskKeepsItsText()
    {
        ConsoleRig rig;
        rig.type("LOG VERSIONA ONCE");
        rig.receiveAnswer("<OK\r\n[COM1]");
        rig.console.pane()->updateData();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.console.pane()->toPlainText().isEmpty(), 1000);
        const QString target = writeFile(m_files.filePath("kept.txt"), "the user's earlier export\r\n");
        rig.dialogAnswer = target;
        setSaveWriteLimitForTesting(3);
        rig.console.exportToFile();
        // Lifted before the first check, because a failing check returns from the function and
        // would leave the limit on for later tests.
        setSaveWriteLimitForTesting(-1);
        QCOMPARE(rig.boxes.size(), 1);
        QVERIFY2(rig.boxes.first().text.contains("could not be written"), qPrintable(rig.boxes.first().text));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's earlier export\r\n"));
        // The trailing wildcard and the Hidden flag also catch a partly written temporary file
        // left beside the target.
        QCOMPARE(QDir(m_files.path()).entryList({"kept.txt*"}, QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
    }

    // A capture whose writes fail stops at once and says why.
    void captureThatCannotBeWrittenStopsAndIsReported()
    {
        // On Linux this device opens normally but fails each write as if the disk were full, which
        // is the case needed here: the capture starts and then breaks.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        ConsoleRig rig;
        rig.config.createWidgets();
        auto* saveData = qobject_cast<CSaveDataWidget*>(rig.config.findWidget("CSaveDataWidget"));
        QVERIFY(saveData);
        // The console only asks for a capture; CSaveDataWidget writes it. These connections carry
        // the start and stop requests from one to the other through the configuration.
        QObject::connect(&rig.config, &CConfig::startSaveData, saveData, &CSaveDataWidget::requestLogs);
        QObject::connect(&rig.config, &CConfig::stopSaveData, saveData, &CSaveDataWidget::cancelLogs);
        rig.dialogAnswer = "/dev/full";
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(rig.console.isSavingData());
        QTRY_VERIFY_WITH_TIMEOUT(saveData->isSaving(), 1000);
        saveData->updateData("#BESTPOSA,COM1,0;SOL_COMPUTED*12345678\r\n");
        // No event loop runs between the failed write and these checks, so both the writer and the
        // console must have stopped by the time updateData() returns.
        QVERIFY(!saveData->isSaving());
        QVERIFY(!rig.console.isSavingData());
        QCOMPARE(rig.boxes.size(), 1);
        QVERIFY2(rig.boxes.first().text.contains("stopped"), qPrintable(rig.boxes.first().text));
        // The tooltip is that of the idle button, so a new click would start a recording rather
        // than ask to stop one.
        QCOMPARE(rig.console.titleBar()->button(CCustomTitleBar::eRecord)->toolTip(),
                 QString("Click to Save All Incoming Data to File."));
        rig.config.deleteWidgets();
    }

    void captureNameCarriesTheSerialNumberWhenKnown()
    {
        ConsoleRig rig;
        QCOMPARE(rig.console.defaultSaveDataFileName(), QString("SaveData_15-12-24_10-20-30-123.gps"));
        // The receiver information a connection gets from its receiver: a card
        // with the serial number X1234.
        ImmediateReceiverInfo::install({{1, versionComponent(1, "", "X1234", "", "")}});
        rig.config.requestReceiverInfo();
        QTRY_VERIFY_WITH_TIMEOUT(rig.config.receiverProperties(), 1000);
        // Removed once the properties have arrived, so the serial number in the name below comes
        // from what the connection holds.
        ImmediateReceiverInfo::uninstall();
        QCOMPARE(rig.console.defaultSaveDataFileName(), QString("SaveData_X1234_15-12-24_10-20-30-123.gps"));

        rig.dialogAnswer = m_files.filePath("capture.gps");
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QCOMPARE(rig.dialogs.last().path, saveDataFolder() + "/SaveData_X1234_15-12-24_10-20-30-123.gps");
        QCOMPARE(rig.dialogs.last().filter, QString("AllFiles(*.gps)"));
        QVERIFY(rig.console.isSavingData());
        // The proposal above still used the default folder. Choosing a file in another one makes
        // that the folder in use.
        QCOMPARE(CConsoleSliderWidget::saveDataFolderInUse(), m_files.path());
    }

    void captureFileThatCannotBeOpenedLeavesTheRecordButtonIdle()
    {
        ConsoleRig rig;
        // Set up before the click, since a spy counts only signals emitted after its creation.
        QSignalSpy started(&rig.console, &CConsoleSliderWidget::startSaveDataRecording);
        rig.dialogAnswer = "/nonexistent-folder/capture.gps";
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(!rig.console.isSavingData());
        QCOMPARE(started.count(), 0);
        QCOMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.console.titleBar()->button(CCustomTitleBar::eRecord)->toolTip(),
                 QString("Click to Save All Incoming Data to File."));
    }

    void recordButtonWhileSavingAsksBeforeStopping_data()
    {
        // The button travels as an int, a type QtTest can store in a column without a metatype
        // declaration, and is cast back in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stops");
        QTest::newRow("Ok") << int(QMessageBox::Ok) << true;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
    }
    void recordButtonWhileSavingAsksBeforeStopping()
    {
        QFETCH(int, answer);
        QFETCH(bool, stops);
        ConsoleRig rig;
        rig.dialogAnswer = m_files.filePath("capture.gps");
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(rig.console.isSavingData());
        // Set after the recording has started, so it decides only the question raised by the
        // second click.
        rig.boxAnswer = QMessageBox::StandardButton(answer);
        QSignalSpy stopped(&rig.config, &CConfig::stopSaveData);
        rig.console.onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QCOMPARE(rig.boxes.last().text, QString("Stop saving incoming data on [COM1] to file?"));
        QCOMPARE(rig.console.isSavingData(), !stops);
        QCOMPARE(stopped.count(), stops ? 1 : 0);
    }

    void settingsFileHoldsOneConnectionElementPerConnectionAndOneSetOfFolders()
    {
        {
            // The inner scope destroys both consoles before the file is read. Only the first is
            // shown, which is why one element says True and the other False.
            ConsoleRig first;
            ConsoleRig second(3);
            first.console.show();
        }
        QFile file(consoleSliderSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QString("ConsoleSlider"));
        const QDomNodeList connections = root.elementsByTagName("Connection");
        QCOMPARE(connections.size(), 2);
        QStringList seen;
        for (int i = 0; i < connections.size(); ++i) {
            const QDomElement element = connections.at(i).toElement();
            seen << element.attribute("Name") + "|" + element.attribute("Type") + "|"
                        + element.firstChildElement("Visibility").text();
        }
        // Sorting makes the comparison independent of the order in the file; "/" sorts before "C".
        seen.sort();
        QCOMPARE(seen, (QStringList{"/tmp/recording.gps|File|False", "COM1|Serial|True"}));
        for (const char* tag : {"ImportDir", "ExportDir", "SaveDataDir"})
            QCOMPARE(root.elementsByTagName(tag).size(), 1);
        QCOMPARE(root.firstChildElement("ImportDir").text(), consoleFolder());
        // Checked on the raw bytes, to see that each connection starts on its own line, indented
        // by four spaces.
        QVERIFY(text.contains("\n    <Connection"));
        // In a new file the first connection comes before the folders.
        QCOMPARE(root.firstChildElement().tagName(), QString("Connection"));
    }

    void firstConsoleLoadsTheFoldersAndLaterOnesUseThoseInForce()
    {
        const QString imports = m_files.filePath("imports");
        QDir().mkpath(imports);
        // Each folder covers one case: an existing folder is taken, an empty element falls back to
        // the console folder, and "/somewhere" is taken as it stands.
        writeFile(consoleSliderSettingsFile(),
                  "<ConsoleSlider><ImportDir>" + imports.toUtf8()
                      + "</ImportDir><ExportDir></ExportDir><SaveDataDir>/somewhere</SaveDataDir></ConsoleSlider>");
        ConsoleRig first;
        QCOMPARE(CConsoleSliderWidget::importFolder(), imports);
        QCOMPARE(CConsoleSliderWidget::exportFolder(), consoleFolder());
        QCOMPARE(CConsoleSliderWidget::saveDataFolderInUse(), QString("/somewhere"));
        // The file now disagrees with the folders in force. The second console must keep the
        // earlier import folder and not switch to "/other".
        writeFile(consoleSliderSettingsFile(), "<ConsoleSlider><ImportDir>/other</ImportDir></ConsoleSlider>");
        ConsoleRig second;
        QCOMPARE(CConsoleSliderWidget::importFolder(), imports);
    }

    void malformedSettingsFileIsNeverOverwritten()
    {
        // Cut off inside an attribute, so it does not parse as XML. Saving over it would lose
        // whatever the user could still recover by hand.
        const QByteArray broken = "<ConsoleSlider><Connection Name=";
        writeFile(consoleSliderSettingsFile(), broken);
        {
            // Both loading and saving take place within this scope, as the rig is created and
            // destroyed at once.
            ConsoleRig rig;
        }
        QFile file(consoleSliderSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), broken);
    }

private:
    QTemporaryDir m_home;
    // Shared by all tests, so files stay until the object is destroyed. Dialog answers point here,
    // which is why this path turns up as the remembered folder.
    QTemporaryDir m_files;
    CMessageDatabase m_catalogue;
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestConsoleFiles)
#include "tst_consolefiles.moc"
