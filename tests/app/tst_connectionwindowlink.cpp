#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>

#include "AppTestRig.h"
#include "AppTestTiles.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CConnectionWindowTitleBar.h"
#include <QDockWidget>
#include "CCustomTVArea.h"
#include "CConnectionsTabBar.h"
#include "CCustomToolButton.h"
#include "CFrameBuilder.h"
#include "CMainWindow.h"
#include "CConnectionManagerWidget.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionContainerWidget.h"
#include <QWindow>
#include "CMessageBoxService.h"
#include "CTestReceiver.h"
#include "IAbstractDevice.h"
#include "CTileView.h"
#include "ConnectionWidgetRegistry.h"

namespace {

// Handed to the environment before the first test. The timeouts written in the tests, such as
// 5000, go to Qt Test as plain milliseconds and are not multiplied by it.
constexpr double kTimeScale = 0.02;

// Does nothing unless TARVIK_SHOT_DIR is set, so no check may depend on it. With the folder
// /tmp/shots and the name 2-lost the picture goes to /tmp/shots/2-lost.png. The result of the save
// is ignored, so a folder that does not exist gives no picture and no test failure.
void shoot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_SHOT_DIR");
    if (folder.isEmpty())
        return;
    // Only when pictures are asked for: the window's queued updates (the
    // loader hidden, the docks laid out) are painted before the picture; no
    // state of the window tells when that is done.
    QTest::qWait(300);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// A whole network connection through its window, against the scripted
// receiver on 127.0.0.1: connect, lose the link, retry, close.
class TestConnectionWindowLink : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class: set up once before the first and torn down once after the
    // last. The playback test also writes its recording below its home path.
    AppTestEnvironment m_environment;

private slots:
    // When a check fails in initTestCase, Qt Test runs none of the test functions, so no test
    // starts on a half-built environment.
    void initTestCase() { QVERIFY(m_environment.setUp(kTimeScale)); }
    void cleanupTestCase() { m_environment.tearDown(); }

    void connectLoseRetryAndClose()
    {
        // Answers the questions put through this handler with Yes, so closing is not held up. The
        // lost-link box does not end up here: the test finds the real box on the sub window and
        // clicks its Retry button.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        AppTestRig rig;
        rig.addTile(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        rig.addTile(QStringLiteral("CPortConfigWidget"), [] {
            auto* tile = new AppTestTile;
            // The category decides the view. This tile is counted in the configuration view below,
            // while the first tile keeps its default category and is counted in the status view,
            // giving one frame in each.
            tile->category = eConfigTileCategory;
            return static_cast<QWidget*>(tile);
        });
        QVERIFY(rig.startReceiver());
        CTestReceiver& receiver = *rig.receiver;
        CMainWindow& window = rig.window;
        rig.openConnection();
        CConfig* connection = rig.connection;
        QCOMPARE(window.connectionWindows().size(), 1);
        // A QPointer turns null when the window is destroyed, which is how the end of the test
        // sees that closing really deleted it.
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QCOMPARE(window.tabBar()->count(), 1);

        // Connected: tiles created, then placed once the data-ready timer ran.
        QTRY_COMPARE_WITH_TIMEOUT(sub->currentPage(), static_cast<QWidget*>(sub->content()), 5000);
        // Showing the content page and finishing the placing of tiles are two separate moments, so
        // the frames can be counted only after this second wait.
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady(), 5000);
        QCOMPARE(window.tabBar()->tabStatuses().value(0), eConnected);
        QCOMPARE(sub->content()->statusTileView()->tileFrames().size(), 1);
        QCOMPARE(sub->content()->configTileView()->tileFrames().size(), 1);
        shoot(&window, QStringLiteral("1-connected"));
        // The same button id opens the panel and, clicked again, hides it; both directions are
        // checked through the dock's visibility.
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);
        QVERIFY(sub->content()->panelDock()->isVisible());
        shoot(&window, QStringLiteral("1-console-panel"));
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);
        QVERIFY(!sub->content()->panelDock()->isVisible());

        // The receiver goes away: the keep-alive marks the link lost.
        receiver.dropLink();
        // Dropping the link ends the present connection; silence keeps the receiver from answering
        // until Retry is to succeed, so the lost state stays put while it is checked and
        // photographed.
        receiver.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(sub->connectionLostBox()->isVisible(), 10000);
        QCOMPARE(window.tabBar()->tabStatuses().value(0), eConnectionLost);
        shoot(&window, QStringLiteral("2-lost"));
        shoot(sub->connectionLostBox(), QStringLiteral("2-lost-box"));

        // Back again: Retry reconnects and the tiles come back.
        receiver.setSilent(false);
        sub->connectionLostBox()->button(QMessageBox::Retry)->click();
        QTRY_COMPARE_WITH_TIMEOUT(window.tabBar()->tabStatuses().value(0), eConnected, 10000);
        // The tab can read connected before the tiles are placed again, so they get a wait of
        // their own. One frame, not two, shows that the old tile was replaced and not joined by a
        // second.
        QTRY_VERIFY_WITH_TIMEOUT(sub->content()->statusTileView()->tileFrames().size() == 1, 8000);
        shoot(&window, QStringLiteral("3-retried"));

        sub->titleBar()->button(CCustomTitleBarMain::eCloseButton)->click();
        // The click returns before the window is destroyed, so the deletion is awaited through the
        // QPointer. The tab count is read only after that.
        QTRY_VERIFY(!sub);
        QCOMPARE(window.tabBar()->count(), 0);
        // The connection object outlives its window: it is still read here, after the window is
        // gone, and must have ended as not connected.
        QCOMPARE(connection->lastStatus(), eNotConnected);
        shoot(&window, QStringLiteral("4-closed"));
        CMessageBoxService::setHandler({});
    }

    // A batch file that finds the link lost tells, in a warning of its
    // window, which commands did not go: the first twenty by name, then how
    // many more.
    void batchFileCommandsALostLinkKeptBackAreNamed()
    {
        // Declared ahead of the handler that refers to it. The handler has to be removed before
        // this list goes out of scope, which the last line of the test does.
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Ok;
        });
        AppTestRig rig;
        rig.addTile(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        QVERIFY(rig.startReceiver());
        QVERIFY(rig.openConnection());
        QTRY_VERIFY_WITH_TIMEOUT(rig.sub->viewsReady(), 5000);
        QTemporaryDir dir;
        QFile batch(dir.filePath(QStringLiteral("setup.txt")));
        QVERIFY(batch.open(QIODevice::WriteOnly));
        // Twenty-five is five more than the box names, so both parts of the text are exercised:
        // SETTING 1 to SETTING 20 are listed and the other five are summed up in the last line.
        for (int i = 1; i <= 25; ++i)
            batch.write("SETTING " + QByteArray::number(i) + "\n");
        batch.close();
        rig.receiver->dropLink();
        rig.receiver->setSilent(true);
        auto* device = qobject_cast<IAbstractDevice*>(rig.connection->device());
        // The batch must start after the device itself has noticed the loss. Started earlier, some
        // commands could still be written to the old link and the count of 25 would not hold.
        QTRY_VERIFY_WITH_TIMEOUT(!device->isConnected(), 5000);
        // Starting the batch succeeds although the link is down; the failure is reported later
        // through the message box and not through this return value.
        QVERIFY(rig.connection->sendBatchFile(batch.fileName()));
        // Looks for the title among all recorded requests, because other boxes may be asked along
        // the way and the warning need not be the first.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(asked.cbegin(), asked.cend(),
                                             [](const CMessageBoxService::Request& r) { return r.title == "Warning"; }),
                                 5000);
        // The iterator is dereferenced without a check against the end: the wait above has already
        // found such a request, and a failed wait would have left the test.
        const auto warning = std::find_if(asked.cbegin(), asked.cend(),
                                          [](const CMessageBoxService::Request& r) { return r.title == "Warning"; });
        QString expected = "The connection to the receiver was lost while the batch file \"setup.txt\" was being "
                           "sent. 25 of its commands were not sent:";
        for (int i = 1; i <= 20; ++i)
            expected += "\nSETTING " + QString::number(i);
        expected += "\n... and 5 more.";
        QCOMPARE(warning->text, expected);
        QCOMPARE(warning->icon, QMessageBox::Warning);
        CMessageBoxService::setHandler({});
    }

    // "Run Global Batch File" ticked, but the file went away (or is a folder)
    // after it was chosen: once the views are loaded the window says that
    // none of its commands were sent, instead of sending nothing silently.
    void batchFileThatDoesNotOpenIsNamed_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file removed") << false;
        QTest::newRow("a folder") << true;
    }
    void batchFileThatDoesNotOpenIsNamed()
    {
        QFETCH(bool, folder);
        // Reports the batch file as wanted for any connection, whatever number it is asked about,
        // so the outcome of a row depends on the path alone.
        struct Options : IBatchFileOptions
        {
            QString path;
            bool isBatchFileCommandsNeedTobeRun(int) const override { return true; }
            QString batchFilePath() const override { return path; }
        } options;
        QTemporaryDir dir;
        // Both rows give a path that cannot be opened for reading as a file: the temporary folder
        // itself, or a name in that folder which was never created.
        options.path = folder ? dir.path() : dir.filePath(QStringLiteral("setup.txt"));
        // Installs a pointer to a local object, so it is taken back with a null pointer before the
        // test returns and the object is destroyed.
        ConnectionWidgets::installBatchFileOptions(&options);
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Ok;
        });
        AppTestRig rig;
        rig.addTile(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        QVERIFY(rig.startReceiver());
        QVERIFY(rig.openConnection());
        QTRY_VERIFY_WITH_TIMEOUT(rig.sub->viewsReady(), 5000);
        // Exactly one box is expected, which also rules out a second warning for the same file;
        // the checks below can then read entry 0.
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
        QCOMPARE(asked.at(0).title, QString("Warning"));
        // Only the start and the end of the sentence are compared. What stands between the
        // brackets is the reason for the failure, whose wording differs between platforms and
        // between the two rows.
        QVERIFY2(asked.at(0).text.startsWith(QStringLiteral("The batch file \"%1\" could not be opened (")
                                                 .arg(QDir::toNativeSeparators(options.path))),
                 qPrintable(asked.at(0).text));
        QVERIFY(asked.at(0).text.endsWith("), so none of its commands were sent."));
        QVERIFY(!rig.connection->isSendingBatchFile());
        ConnectionWidgets::installBatchFileOptions(nullptr);
        CMessageBoxService::setHandler({});
    }

    // Connection > Open Playback: the form is a window of its own in front of
    // the main window and its connection manager, and closing the manager
    // leaves it open.
    void openPlaybackFormStandsOnItsOwn_data()
    {
        QTest::addColumn<bool>("managerShown");
        QTest::newRow("manager not shown") << false;
        QTest::newRow("manager shown first") << true;
    }
    void openPlaybackFormStandsOnItsOwn()
    {
        QFETCH(bool, managerShown);
        CMainWindow window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Run with and without the manager on screen, since opening the form must neither show a
        // hidden manager nor hide a visible one.
        if (managerShown)
            window.showConnectionManager();
        window.openPlayBackWindow();
        // The form is reached through the manager's page, so the manager widget exists even in the
        // row where it was not shown.
        QVERIFY(window.connectionManagerWidget() && window.connectionManagerWidget()->newConnectionPage());
        QWidget* form = window.connectionManagerWidget()->newConnectionPage()->configScreen();
        QVERIFY(form && form->isVisible());
        QVERIFY(form->isWindow());
        QCOMPARE(window.connectionManagerWidget()->isVisible(), managerShown);
        QVERIFY(form->windowHandle());
        // The transient parent is what makes the window system keep the form in front of the main
        // window. It belongs to the native window handle, hence the check on the line above that
        // there is one.
        QCOMPARE(form->windowHandle()->transientParent(), window.windowHandle());
        // Hidden first through the main window and then directly, so the form has to survive
        // either way of putting the manager away.
        window.hideConnectionManagerWidget();
        window.connectionManagerWidget()->hide();
        QVERIFY2(form->isVisible(), "the form lives on when the connection manager closes");
        form->close();
    }

    // A recorded file: its window shows the Status view with the tiles whose
    // logs the file holds, and the playback bar.
    void playbackShowsItsTilesAndThePlaybackBar()
    {
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        constexpr quint16 kBestPosId = 42;
        QByteArray recording;
        // Writes fifty records one second apart: i = 0 gives 400000000 ms and i = 49 gives
        // 400049000 ms, which stays below the 604800000 ms of a week, so the week number can
        // remain fixed. The bodies are all zero; the tiles are chosen by message id.
        for (int i = 0; i < 50; ++i) {
            FrameBuilder::BinaryHeader header;
            header.messageId = kBestPosId;
            header.week = 2300;
            header.timeStatus = 180;
            header.milliseconds = quint32(400000000 + i * 1000);
            recording += FrameBuilder::binary(header, QByteArray(72, '\0'));
        }
        const QString path = m_environment.homePath() + QStringLiteral("/b.gps");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recording);
        // Closing flushes the buffered bytes to disk. It has to come before the recording is
        // opened by its path.
        file.close();

        AppTestRig rig;
        rig.addTile(QStringLiteral("CPositionWidget"), [] {
            auto* tile = new AppTestTile;
            // The same number as kBestPosId, so this tile's log occurs in the recording. Two of
            // the three tiles ask for it, hence the two frames expected below.
            tile->logs = {42};
            return static_cast<QWidget*>(tile);
        });
        rig.addTile(QStringLiteral("CConstellationWidget"), [] {
            auto* tile = new AppTestTile;
            tile->logs = {42};
            return static_cast<QWidget*>(tile);
        });
        rig.addTile(QStringLiteral("CAdvancedStatusWidget"), [] {
            auto* tile = new AppTestTile;
            tile->logs = {93};   // not in the file: neither placed nor offered
            return static_cast<QWidget*>(tile);
        });
        rig.openRecording(path);
        CMainWindow& window = rig.window;
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QVERIFY(sub);
        QCOMPARE(window.tabBar()->tabText(0), QStringLiteral("  b.gps"));
        // A recording reaches the content page by way of the event loop, like a live connection,
        // so the page is awaited before its tiles are counted.
        QTRY_COMPARE_WITH_TIMEOUT(sub->currentPage(), static_cast<QWidget*>(sub->content()), 5000);
        CConnectionWindowContentWidget* content = sub->content();
        QTRY_COMPARE(content->statusTileView()->tileFrames().size(), 2);
        QVERIFY(content->playbackFrame()->isVisible());
        QVERIFY(!content->statusTileArea()->tileWidgets().contains(QStringLiteral("CAdvancedStatusWidget")));
        shoot(&window, QStringLiteral("5-playback"));
        sub->close();
        QTRY_VERIFY(!sub);
        CMessageBoxService::setHandler({});
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestConnectionWindowLink)
#include "tst_connectionwindowlink.moc"
