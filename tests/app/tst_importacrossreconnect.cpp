/*
 * Plays the user from a timer while the import call is blocked in the chooser's own event loop.
 * Each tick looks at the current step and at the window on top, then acts: drop the link, press
 * Retry, close the chooser. Once the blocked call returns, the test waits for the old console to
 * be destroyed, sends a command through its successor and makes sure the import file's command
 * never reached the receiver. The environment is set up once, while the rig is built anew for each
 * row.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "AppTestRig.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CFileChooserService.h"
#include "CMainWindow.h"
#include "CTestReceiver.h"

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kWaitMs = 15000;

void shoot(const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_SHOT_DIR");
    if (folder.isEmpty())
        return;
    // This wait turns the event loop, so timers go on firing during a screenshot.
    QTest::qWait(300);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The class name in the file name tells apart the windows of one step, as in
        // 1-import-chooser-QFileDialog.png.
        if (top->isVisible() && top->isWindow())
            top->grab().save(folder + QLatin1Char('/') + name + QLatin1Char('-')
                             + QLatin1String(top->metaObject()->className()) + QStringLiteral(".png"));
    }
}

bool heard(const CTestReceiver& receiver, const QByteArray& text)
{
    // Searches all the lines received so far, so a match may stem from any earlier moment of the
    // run.
    for (const QByteArray& line : receiver.lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

// The whole program's window on the scripted receiver: Console > Import
// opens the real chooser, the link drops while it is open, Retry on
// "Connection Lost" reconnects, then the user closes the chooser. The old
// console goes once the chooser has returned, and the program runs on with
// the new one. Run under AddressSanitizer.
class TestImportAcrossReconnect : public QObject
{
    Q_OBJECT

    AppTestEnvironment m_environment;

private slots:
    void initTestCase()
    {
        QVERIFY(m_environment.setUp(kTimeScale));
        // The driver finds the chooser as a QFileDialog among the modal widgets and operates it
        // directly, which a native dialog would not allow.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        CFileChooserService::setHandler({});
    }
    void cleanupTestCase() { m_environment.tearDown(); }

    void closingTheChooserAfterRetryLeavesTheProgramRunning_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chooser closed") << false;
        QTest::newRow("file chosen") << true;
    }
    void closingTheChooserAfterRetryLeavesTheProgramRunning()
    {
        QFETCH(bool, choose);
        QTemporaryDir folder;
        const QString importFile = folder.filePath(QStringLiteral("import.txt"));
        {
            // The inner scope closes the file, so its content is on disk before the chooser can
            // select it.
            QFile file(importFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("LOG RETIREDIMPORTA ONCE\r\n");
        }
        AppTestRig rig;
        QVERIFY(rig.startReceiver());
        QVERIFY(rig.openConnection());
        QTRY_VERIFY_WITH_TIMEOUT(rig.sub->viewsReady(), kWaitMs);
        // A QPointer turns null when its object is destroyed, which is how the end of the old
        // console is noticed further down.
        QPointer<CConsoleSliderWidget> console = rig.widget<CConsoleSliderWidget>(QStringLiteral("CConsoleSliderWidget"));
        QVERIFY(console);

        // The step only moves forward and each branch asks for its own step, so each action is
        // taken once, however often the timer fires.
        enum eStep { eChooserOpen, eLinkDropped, eRetried, eDone } step = eChooserOpen;
        QTimer driver;
        driver.setInterval(10);
        connect(&driver, &QTimer::timeout, this, [&] {
            // Retry turns the event loop: no second look meanwhile.
            driver.stop();
            QWidget* modal = QApplication::activeModalWidget();
            // Looked up afresh on each tick, since the box exists only for part of the run and the
            // window may be gone.
            QMessageBox* lost = rig.sub ? rig.sub->connectionLostBox() : nullptr;
            if (step == eChooserOpen && qobject_cast<QFileDialog*>(modal)) {
                shoot(QStringLiteral("1-import-chooser"));
                rig.receiver->dropLink();
                // Silence keeps the receiver from answering until the lost-connection box has been
                // seen.
                rig.receiver->setSilent(true);
                step = eLinkDropped;
            } else if (step == eLinkDropped && lost && lost->isVisible()) {
                shoot(QStringLiteral("2-lost-over-chooser"));
                // The receiver must answer again before the click, because Retry reconnects at
                // once.
                rig.receiver->setSilent(false);
                lost->button(QMessageBox::Retry)->click();
                step = eRetried;
            } else if (step == eRetried && rig.tabStatus() == eConnected && qobject_cast<QFileDialog*>(modal)) {
                shoot(QStringLiteral("3-retried-chooser-open"));
                auto* chooser = qobject_cast<QFileDialog*>(modal);
                step = eDone;
                if (choose) {
                    chooser->selectFile(importFile);
                    // done() is protected in QFileDialog, so it is reached through the
                    // meta-object.
                    QMetaObject::invokeMethod(chooser, "done", Q_ARG(int, QDialog::Accepted));
                } else {
                    QMetaObject::invokeMethod(chooser, "reject");
                }
                // Leaves the timer stopped, as nothing remains to be driven.
                return;
            }
            driver.start();
        });
        driver.start();
        // Returns only after the chooser has closed; everything between the first and the last
        // step happens inside this call.
        console->openFileDialogToSelectFile();
        driver.stop();
        // Catches a chooser that returned before the whole sequence had been played.
        QCOMPARE(int(step), int(eDone));

        QTRY_VERIFY2_WITH_TIMEOUT(!console, "the old console goes once the chooser has returned", kWaitMs);
        QVERIFY(rig.sub);
        QTRY_VERIFY_WITH_TIMEOUT(rig.sub->viewsReady(), kWaitMs);
        // The lookup by name is repeated because the earlier pointer belonged to the console that
        // has gone.
        auto* fresh = rig.widget<CConsoleSliderWidget>(QStringLiteral("CConsoleSliderWidget"));
        QVERIFY(fresh);
        QVERIFY(!fresh->isImporting());
        shoot(QStringLiteral("4-after-chooser"));
        fresh->lineEdit()->setText(QStringLiteral("LOG FRESHCONSOLEA ONCE"));
        QTest::keyClick(fresh->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(heard(*rig.receiver, "FRESHCONSOLEA"), kWaitMs);
        // Made after the fresh command has arrived, so the absence is judged on a link known to
        // carry commands. The text is a prefix of the command in the import file and must be
        // missing in both rows, even where the file was chosen.
        QVERIFY2(!heard(*rig.receiver, "RETIREDIMPORT"), "the old console imported the file");
    }
};

QTEST_MAIN(TestImportAcrossReconnect)
#include "tst_importacrossreconnect.moc"
