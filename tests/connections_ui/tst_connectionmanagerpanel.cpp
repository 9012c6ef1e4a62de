/*
 * Drives a real connection manager panel through its methods and hand-made mouse and hover events,
 * then compares widgets, signals and the preferences file with fixed values. A new main window,
 * registry and panel are built before each test, with a preferences path not used before. Showing
 * the panel starts its port timer; hiding it stops the timer and stores the size and batch
 * options, which is why many tests resize, show and hide before they read the file. Connections
 * live in the registry, and the panel shows them as tiles on one of two pages, chosen by their
 * section.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDomDocument>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionManagerWidget.h"
#include "CConnectionTileWidget.h"
#include "CHistoryConnectionContainerWidget.h"
#include "CNewConnectionContainerWidget.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "DataFolders.h"
#include "PageTestSupport.h"

namespace {

// Kind number handed to addConnection for the network connections below; it has to be the number
// the registry takes for a network link.
constexpr int kNetworkKind = 2;

using PageTest::elementText;
using PageTest::readAll;

// Delivers the event at once through sendEvent, without the event queue, so its effect can be
// checked on the next line. The global position is worked out from where the widget stands at the
// time of the call: after a move or resize the same local point means another place on the screen.
// Pass the buttons still held during the event: LeftButton for a press or a drag, NoButton for a
// release.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// QtTest runs the private slots in the order they are declared. init() and cleanup() surround each
// test and also each data row, so a row never sees the panel or the preferences file of the row
// before it. A slot ending in _data only supplies the rows for the test of the same name.
class TestConnectionManagerPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here ends the whole run, so no test goes on without the temporary home.
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }
    void init()
    {
        m_mainWindow.reset(new QWidget);
        m_mainWindow->setGeometry(0, 0, 1600, 1000);
        m_registry.reset(new CConnectionManager);
        // The panel is a child of the main window, which therefore deletes it, and it is given a
        // plain pointer to the registry. The registry must exist before the panel and outlive it.
        m_panel = new CConnectionManagerWidget(m_mainWindow.get(), Qt::WindowFlags(), m_registry.get());
        // Makes the child a frameless window of its own, so its geometry is in screen coordinates
        // while the main window still owns it.
        m_panel->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // The counter gives each round its own file name, prefs-1.orv, then prefs-2.orv and so on.
        // The file does not exist until a hide or the test itself writes it.
        m_preferences = m_home.filePath(QStringLiteral("prefs-%1.orv").arg(++m_round));
        m_panel->setPreferencesFilePath(m_preferences);
        m_panel->setScreenOrientation(2);
        // Sets the 867 x 446 minimum that the first test reads back and at which the edge-dragging
        // test stops.
        m_panel->applyMinimumSize();
    }
    void cleanup()
    {
        // Order matters: the panel was given the registry's pointer, so it has to be gone before
        // the registry is.
        m_mainWindow.reset();   // the panel goes with it
        m_registry.reset();
    }

    void showsItsTitlesAndStartsHidden()
    {
        QVERIFY(m_panel->isHidden());
        QCOMPARE(m_panel->titleBar()->title(), QString("Connection Manager"));
        QCOMPARE(m_panel->batchFileLabel()->text(), QString("Global Batch File: "));
        QCOMPARE(m_panel->importBatchFileButton()->text(), QString("Import"));
        QCOMPARE(m_panel->newConnectionPage()->titleBar()->title(), QString("New Connection"));
        QCOMPARE(m_panel->historyPage()->titleBar()->title(), QString("History Connection"));
        QCOMPARE(m_panel->newConnectionPage()->connectButton()->text(), QString("Connect"));
        // The registry is still empty, so neither page has a connection that its button could
        // connect.
        QVERIFY(!m_panel->newConnectionPage()->connectButton()->isEnabled());
        QVERIFY(!m_panel->historyPage()->connectButton()->isEnabled());
        QCOMPARE(m_panel->minimumSize(), QSize(867, 446));
    }

    // Worked through for a width of 1000: 20 margin, 470 page, 20 gap, 470 page, 20 margin. The
    // height is 600 less the title bar and 20 above and below. The title's height is read from the
    // widget, so another font or style does not upset the numbers.
    void pagesShareTheWidthBelowTheTitleBar()
    {
        m_panel->resize(1000, 600);
        m_panel->show();
        const int title = m_panel->titleBar()->height();
        QCOMPARE(m_panel->newConnectionFrame()->geometry(), QRect(20, 20, 470, 600 - 40 - title));
        QCOMPARE(m_panel->historyConnectionFrame()->geometry(), QRect(510, 20, 470, 600 - 40 - title));
        // The row begins 175 to the left of the panel's middle, at x 325 for a width of 1000.
        QCOMPARE(m_panel->batchFileRow()->pos(), QPoint(500 - 175, 1));
        m_panel->hide();
    }

    void pollRunsOnlyWhileVisible()
    {
        QVERIFY(!m_panel->portPollTimer()->isActive());
        m_panel->show();
        QVERIFY(m_panel->portPollTimer()->isActive());
        QCOMPARE(m_panel->portPollTimer()->interval(), 1000);
        m_panel->hide();
        QVERIFY(!m_panel->portPollTimer()->isActive());
    }

    void hideWritesSizeAndBatchOptionsAndLeavesAnUnchangedFileAlone()
    {
        m_panel->resize(900, 500);
        m_panel->show();
        m_panel->hide();
        // The size is stored as width, blank, height in one element.
        QCOMPARE(elementText(m_preferences, "Size"), QString("900 500"));
        QCOMPARE(elementText(m_preferences, "BatchFilePath"), QString());
        QCOMPARE(elementText(m_preferences, "NewConnectionCheckBoxState"), QString("true"));
        QCOMPARE(elementText(m_preferences, "HistoryConnectionCheckBoxState"), QString("true"));
        QDomDocument document;
        QVERIFY(document.setContent(readAll(m_preferences)));
        QCOMPARE(document.documentElement().tagName(), QString("TarvikGlobalPreferences"));
        // Checks the nesting too: a size or path under another parent element would still satisfy
        // the lookups by tag name above.
        QCOMPARE(document.elementsByTagName("Size").item(0).parentNode().toElement().tagName(),
                 QString("ConnectionManger"));
        QCOMPARE(document.elementsByTagName("BatchFilePath").item(0).parentNode().toElement().tagName(),
                 QString("GlobalSetupFile"));

        // The same values in other bytes: an unchanged hide must not rewrite them.
        const QByteArray compact = document.toByteArray(-1);
        {
            // The inner scope closes the file, and so flushes it, before the panel reads it on
            // hide.
            QFile file(m_preferences);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(compact);
        }
        m_panel->show();
        m_panel->hide();
        QCOMPARE(readAll(m_preferences), compact);

        // One changed option is enough to make the next hide write again, which shows that the
        // skipped write above came from equal values and not from saving being off.
        m_panel->historyPage()->updateBatchFileCheckBoxState(false);
        m_panel->show();
        m_panel->hide();
        QCOMPARE(elementText(m_preferences, "HistoryConnectionCheckBoxState"), QString("false"));
    }

    // Content that does not parse cannot be merged with new values, so the hide gives up storing
    // the size rather than replace what the user has in the file.
    void unparsablePreferencesAreLeftUntouched()
    {
        {
            QFile file(m_preferences);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not xml <");
        }
        m_panel->show();
        m_panel->hide();
        QCOMPARE(readAll(m_preferences), QByteArray("not xml <"));
    }

    // A preferences file the user made read-only: the size is stored where
    // the program may still replace the file, and otherwise the user is told.
    void readOnlyPreferencesAreStoredOrReported()
    {
        m_panel->resize(900, 500);
        m_panel->show();
        m_panel->hide();
        const QByteArray before = readAll(m_preferences);
        QCOMPARE(elementText(m_preferences, "Size"), QString("900 500"));
        // The size must differ from the stored 900 x 500; with equal values the hide would skip
        // the write and neither branch below would be put to the test.
        m_panel->resize(950, 520);
        m_panel->show();
        // The helper runs the hide while the file is read-only and reports whether the file could
        // still be replaced and which messages were shown. What is expected depends on that:
        // either the new size and no message, or the old bytes and exactly one message naming the
        // file.
        const PageTest::ReadOnlySave save = PageTest::saveIntoReadOnlyFile(m_preferences, [this] { m_panel->hide(); });
        if (save.replaceable) {
            QCOMPARE(elementText(m_preferences, "Size"), QString("950 520"));
            QVERIFY2(save.told.isEmpty(), qPrintable(save.told.join('|')));
        } else {
            QCOMPARE(save.told.size(), 1);
            QVERIFY2(save.told.at(0).contains(QDir::toNativeSeparators(m_preferences)), qPrintable(save.told.at(0)));
            QCOMPARE(readAll(m_preferences), before);
        }
    }

    // Files an older version or the user may leave: a hide still stores the
    // size, and the file still parses and keeps what it held.
    void leftOverPreferencesFileTakesTheSize_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // The root element is not the TarvikGlobalPreferences a fresh file gets, yet its content
        // has to survive the save.
        QTest::newRow("root of another name") << QByteArray("<TarvikPreferences><Extra>kept</Extra></TarvikPreferences>");
        // Not empty, but without any element to which a size could be added.
        QTest::newRow("blanks only") << QByteArray("\n \n");
    }
    void leftOverPreferencesFileTakesTheSize()
    {
        QFETCH(QByteArray, contents);
        {
            QFile file(m_preferences);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        m_panel->resize(900, 500);
        m_panel->show();
        m_panel->hide();
        QDomDocument document;
        // On failure the file's content is printed as the message, so the broken XML can be seen
        // in the log.
        QVERIFY2(document.setContent(readAll(m_preferences)), readAll(m_preferences));
        QCOMPARE(elementText(m_preferences, "Size"), QString("900 500"));
        if (contents.contains("Extra"))
            QCOMPARE(elementText(m_preferences, "Extra"), QString("kept"));
    }

    // Follows one batch file from selection to removal. A page answers that the commands need to
    // be run only while a file is set and its own box is ticked; the boxes start ticked, so
    // choosing a file is enough for both pages.
    void batchFileIsShownAndEnablesThePageBoxes()
    {
        const QString path = m_home.filePath("commands.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("log versiona once\n");
        }
        QSignalSpy selected(m_panel, &CConnectionManagerWidget::isGlobalFileSelected);
        QSignalSpy changed(m_panel, &CConnectionManagerWidget::globalBatchFileChanged);
        m_panel->setGlobalBatchFile(path);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(0).at(0).toString(), path);
        // Only the first letters are compared, so a label that shortens the name to fit its width
        // passes as well. The tool tip has to hold the full file name, without its folder.
        QVERIFY(m_panel->batchFileValueLabel()->text().startsWith("com"));
        QVERIFY(!m_panel->batchFileValueLabel()->text().contains("File doesn't exist in the drive"));
        QCOMPARE(m_panel->batchFileValueLabel()->toolTip(), QString("commands.txt"));
        QVERIFY(!m_panel->removeBatchFileButton()->isHidden());
        QVERIFY(m_panel->newConnectionPage()->isBatchFileCommandsNeedTobeRun());
        QVERIFY(m_panel->historyPage()->isBatchFileCommandsNeedTobeRun());

        // The options object asks the panel anew on each call: after the box changes, its answer
        // changes without another setPanel, and for that page alone.
        CConnectionManagerBatchFileOptions options;
        options.setPanel(m_panel);
        QCOMPARE(options.batchFilePath(), path);
        QVERIFY(options.isBatchFileCommandsNeedTobeRun(CConfig::eNewConnection));
        m_panel->newConnectionPage()->updateBatchFileCheckBoxState(false);
        QVERIFY(!options.isBatchFileCommandsNeedTobeRun(CConfig::eNewConnection));
        QVERIFY(options.isBatchFileCommandsNeedTobeRun(CConfig::eHistoryConnection));

        // Removal clears the path but leaves the boxes ticked. The history page then answers false
        // because no file is set, and lastBatchFilePath still returns the removed path.
        m_panel->OnRemoveTheSelectedBatchFile();
        QCOMPARE(selected.last().at(0).toBool(), false);
        QVERIFY(m_panel->batchFileValueLabel()->isHidden());
        QVERIFY(!m_panel->historyPage()->isBatchFileCommandsNeedTobeRun());
        QVERIFY2(m_panel->historyPage()->getBatchFileCheckState(), "removal keeps the boxes' states");
        QCOMPARE(m_panel->lastBatchFilePath(), path);
        m_panel->show();
        m_panel->hide();
        QCOMPARE(elementText(m_preferences, "BatchFilePath"), QString());
    }

    // A path is kept even when nothing exists there. The note appears for a missing file, while a
    // path ending in a slash has no file name part and gets none.
    void missingBatchFileIsKeptWithARedNote_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("note");
        QTest::newRow("missing file") << QString("/no/such/folder/batch.txt") << true;
        QTest::newRow("folder-like path") << QString("/no/such/folder/") << false;
    }
    void missingBatchFileIsKeptWithARedNote()
    {
        QFETCH(QString, path);
        QFETCH(bool, note);
        m_panel->setGlobalBatchFile(path);
        QCOMPARE(m_panel->batchFilePath(), path);
        QCOMPARE(m_panel->batchFileValueLabel()->text().contains("File doesn't exist in the drive"), note);
    }

    void closeButtonHidesAndTellsTheMainWindow()
    {
        m_panel->show();
        // The spy is attached after the show, so the single count belongs to the close button. The
        // delete button must not raise it.
        QSignalSpy closed(m_panel, &CConnectionManagerWidget::connectionManagerClosed);
        m_panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        QVERIFY(m_panel->isHidden());
        QCOMPARE(closed.count(), 1);
        m_panel->onTitleBarButtonClicked(CCustomTitleBar::eDelete);
        QCOMPARE(closed.count(), 1);
    }

    // The registry reports a change on every poll while a network connection
    // is registered; the pages are only refreshed when ports really change.
    void portPollRefreshesOnlyOnARealChange()
    {
        // The port list starts without the receiver, which joins it further down. The panel is
        // never shown here, so its timer stays off and the direct calls are the only polls.
        CTestSerialPorts ports;
        m_registry->addConnection("10.0.0.1:3001", kNetworkKind);
        m_panel->checkPhysicalPortChanges();   // sees the network connection once
        // Attached after the first poll, because that one may refresh the pages for the newly
        // added network connection.
        QSignalSpy refreshed(m_panel, &CConnectionManagerWidget::connectionTilesRefreshed);
        for (int poll = 0; poll < 3; ++poll)
            m_panel->checkPhysicalPortChanges();
        QCOMPARE(refreshed.count(), 0);

        CTestReceiver receiver;
        // From here on the receiver has a port path, so it can be added to the list as a serial
        // port.
        QVERIFY(receiver.openPseudoTerminal());
        ports.add(&receiver);
        m_panel->checkPhysicalPortChanges();
        QCOMPARE(refreshed.count(), 1);
        QVERIFY(m_registry->findConnection(receiver.portPath()));
        // The network connection and the new port, both on the new connection page.
        QCOMPARE(m_panel->newConnectionPage()->tiles().size(), 2);
        m_panel->checkPhysicalPortChanges();
        QCOMPARE(refreshed.count(), 1);
    }

    // Positions are for a panel of 900 x 500, where x runs to 899 and y to 499; 898 and 498 are
    // therefore one pixel inside the far edges. The bottom left corner is expected to show the
    // horizontal cursor, unlike the two top corners with their diagonal ones.
    void hoverCursorOnEdgesAndCorners_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("onEdge");
        QTest::newRow("top left") << QPoint(1, 1) << int(Qt::SizeFDiagCursor) << true;
        QTest::newRow("top right") << QPoint(898, 1) << int(Qt::SizeBDiagCursor) << true;
        QTest::newRow("bottom left") << QPoint(1, 498) << int(Qt::SizeHorCursor) << true;
        QTest::newRow("bottom") << QPoint(400, 498) << int(Qt::SizeVerCursor) << true;
        QTest::newRow("inside") << QPoint(400, 250) << int(Qt::ArrowCursor) << false;
    }
    void hoverCursorOnEdgesAndCorners()
    {
        QFETCH(QPoint, position);
        QFETCH(int, cursor);
        QFETCH(bool, onEdge);
        m_panel->setGeometry(100, 100, 900, 500);
        QHoverEvent hover(QEvent::HoverMove, position, QPoint(-1, -1));
        // The hover event is sent straight to the panel, so neither a visible window nor the real
        // pointer is involved.
        QCoreApplication::sendEvent(m_panel, &hover);
        QCOMPARE(int(m_panel->cursor().shape()), cursor);
        QCOMPARE(m_panel->isHoverOnEdge(), onEdge);
    }

    // Near the screen's left edge the grabbed right edge still follows the pointer.
    void rightEdgeGrabbedNearTheLeftOfTheScreenWidensThePanel()
    {
        m_panel->setGeometry(0, 100, 900, 500);
        const QPoint edge(898, 250);
        QHoverEvent hover(QEvent::HoverMove, edge, QPoint(-1, -1));
        QCoreApplication::sendEvent(m_panel, &hover);
        sendMouse(m_panel, QEvent::MouseButtonPress, edge, Qt::LeftButton);
        QVERIFY(m_panel->isResizing());
        // The right edge stays two pixels beyond the pointer, as at the press: the pointer at 948
        // gives width 950, at 898 it gives 900. At 798 the width would be 800, so the minimum of
        // 867 takes over.
        sendMouse(m_panel, QEvent::MouseMove, edge + QPoint(50, 0), Qt::LeftButton);
        QCOMPARE(m_panel->geometry(), QRect(0, 100, 950, 500));
        sendMouse(m_panel, QEvent::MouseMove, QPoint(948, 250) + QPoint(-50, 0), Qt::LeftButton);
        QCOMPARE(m_panel->geometry(), QRect(0, 100, 900, 500));
        sendMouse(m_panel, QEvent::MouseMove, QPoint(898, 250) + QPoint(-100, 0), Qt::LeftButton);
        QCOMPARE(m_panel->geometry(), QRect(0, 100, 867, 500));   // the minimum width holds
        // The pointer is now well inside the panel, since the width stopped at 867; the release
        // has to end the resize all the same.
        sendMouse(m_panel, QEvent::MouseButtonRelease, QPoint(798, 250), Qt::NoButton);
        QVERIFY(!m_panel->isResizing());
    }

    // The pointer goes 40 to the left, so x drops from 300 to 260 and the width grows from 900 to
    // 940. The right edge stays at 300 + 900 = 260 + 940 = 1200.
    void leftEdgeGrabbedKeepsTheRightEdge()
    {
        m_panel->setGeometry(300, 100, 900, 500);
        const QPoint edge(1, 250);
        QHoverEvent hover(QEvent::HoverMove, edge, QPoint(-1, -1));
        QCoreApplication::sendEvent(m_panel, &hover);
        sendMouse(m_panel, QEvent::MouseButtonPress, edge, Qt::LeftButton);
        sendMouse(m_panel, QEvent::MouseMove, edge + QPoint(-40, 0), Qt::LeftButton);
        QCOMPARE(m_panel->geometry(), QRect(260, 100, 940, 500));
    }

    // The press is at 400 on the screen and the move goes to 1500, which alone would put the panel
    // at x 1200. The main window ends at 1600, so a panel 900 wide stops at 700.
    void titleBarDragStopsAtTheMainWindowsRightEdge()
    {
        m_panel->setGeometry(100, 100, 900, 500);
        m_panel->show();
        const QPoint press(300, 20);
        sendMouse(m_panel, QEvent::MouseButtonPress, press, Qt::LeftButton);
        // Built by hand because sendMouse derives the screen position from the local one; here the
        // two have to differ.
        QMouseEvent move(QEvent::MouseMove, press, QPoint(1500, 120), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_panel, &move);
        QCOMPARE(m_panel->geometry(), QRect(700, 100, 900, 500));

        // A press on the pages neither moves nor resizes.
        sendMouse(m_panel, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
        // No release was sent after the title drag, so the press on the page must also keep that
        // drag from going on. The pointer moves from 1000, 400 to 900, 420 and the geometry has to
        // stay as it was.
        QMouseEvent drag(QEvent::MouseMove, QPoint(300, 300), QPoint(900, 420), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(m_panel, &drag);
        QCOMPARE(m_panel->geometry(), QRect(700, 100, 900, 500));
    }

    void renderedPanel()
    {
        for (int index = 1; index <= 3; ++index)
            m_registry->addConnection(QStringLiteral("192.168.0.%1:300%1").arg(index), kNetworkKind);
        m_registry->addConnection("10.1.1.1:3001", kNetworkKind);
        // The section decides the page, and the tiles are updated afterwards so that this
        // connection lands on the history page.
        m_registry->findConnection("10.1.1.1:3001")->setSection(CConfig::eHistoryConnection);
        m_panel->updateConnectionTiles();
        m_panel->resize(1196, 709);
        m_panel->show();
        QTest::qWait(50);
        // The picture is saved only when the variable names a folder; no check depends on it.
        const QString out = qEnvironmentVariable("TARVIK_RENDER_DIR");
        if (!out.isEmpty())
            m_panel->grab().save(out + "/connection-manager.png");
        // Each connection is a tile on the page of its section, and the tiles
        // of a page each have a place of their own in its scene.
        const auto namesAndPlaces = [](const QList<CConnectionTileWidget*>& tiles, QStringList& names) {
            QList<QRectF> places;
            for (CConnectionTileWidget* tile : tiles) {
                names << tile->config()->name();
                QGraphicsProxyWidget* proxy = tile->graphicsProxyWidget();
                // Inside a lambda this macro returns from the lambda alone, so the test goes on
                // with the names gathered so far.
                QVERIFY2(proxy && proxy->isVisible(), qPrintable(tile->config()->name()));
                const QRectF place = proxy->sceneBoundingRect();
                for (const QRectF& other : qAsConst(places))
                    QVERIFY2(!other.intersects(place), qPrintable(tile->config()->name()));
                // Added after the comparison, so a tile is not compared with itself.
                places << place;
            }
        };
        QStringList fresh;
        namesAndPlaces(m_panel->newConnectionPage()->tiles(), fresh);
        QStringList history;
        namesAndPlaces(m_panel->historyPage()->tiles(), history);
        // Sorted because the order of the tiles is not part of what is checked.
        fresh.sort();
        QCOMPARE(fresh, QStringList({"192.168.0.1:3001", "192.168.0.2:3002", "192.168.0.3:3003"}));
        QCOMPARE(history, QStringList({"10.1.1.1:3001"}));
        m_panel->hide();
    }

private:
    // Removed from the disk with everything in it when the test object is destroyed.
    QTemporaryDir m_home;
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<CConnectionManager> m_registry;
    // Not owned: a child of m_mainWindow, and dangling between cleanup() and the next init().
    CConnectionManagerWidget* m_panel = nullptr;
    QString m_preferences;
    int m_round = 0;
};

QTEST_MAIN(TestConnectionManagerPanel)
#include "tst_connectionmanagerpanel.moc"
