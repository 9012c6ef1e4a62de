/*
 * Exercises the page of remembered connections: the placing of its tiles, selection, deletion and
 * the way from the Connect button to an open link. A test fills a CConnectionManager, marks the
 * entries as history and only then builds the page over it; the registry is declared first and so
 * outlives the page. Tiles are looked up by connection name, because their places change as others
 * come and go. Questions to the user are answered by a handler that init() installs and cleanup()
 * takes away, and the last test connects to a local test receiver.
 */
#include <QtTest>

#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QPushButton>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionTileWidget.h"
#include "CCustomToolButton.h"
#include "CHistoryConnectionContainerWidget.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CFrameBuilder.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "PageTestSupport.h"
#include "IAbstractDevice.h"
#include "CDeviceSettings.h"

namespace {

constexpr int kNetworkKind = 2;
constexpr int kFileKind = 3;
constexpr int kDeleteId = CCustomTitleBar::eDelete;

QString networkName(int index)
{
    return QStringLiteral("10.0.0.%1:3001").arg(index);
}

// A registry of history network connections named 10.0.0.<i>:3001, i from 1.
void fillHistory(CConnectionManager& registry, int count)
{
    for (int index = 1; index <= count; ++index) {
        registry.addConnection(networkName(index), kNetworkKind);
        // The section is set before a page exists, so the page finds the entries as history when
        // it is built.
        registry.findConnection(networkName(index))->setSection(CConfig::eHistoryConnection);
    }
}

// Front place first. As new tiles go to the front, a registry filled with 1 to 4 reads 4, 3, 2, 1.
QStringList namesInOrder(const CHistoryConnectionGraphicsScene& scene)
{
    QStringList names;
    for (CConnectionTileWidget* tile : scene.tilesInOrder())
        names << tile->config()->name();
    return names;
}

// Null when the page has no tile of that name, which the deletion tests use to see that a tile is
// gone.
CConnectionTileWidget* tileOf(const CHistoryConnectionContainerWidget& page, const QString& name)
{
    return PageTest::tileNamed(page.tiles(), name);
}

} // namespace

class TestHistoryConnectionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }
    void init()
    {
        QFile::remove(connectionSettingsFilePath());
        m_questions.clear();
        // Takes the place of the real message box, which would wait for a user. The text is kept
        // so that a test can count the questions asked.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_questions << request.text;
            // NoButton: answered as Enter on the box would.
            return m_answer == QMessageBox::NoButton ? CMessageBoxService::defaultAnswer(request) : m_answer;
        });
    }
    // The handler captures this test object, so it is not left installed once a test has ended.
    void cleanup() { CMessageBoxService::setHandler({}); }

    void sevenTilesAtFivePerRowMakeA650By250Scene()
    {
        CConnectionManager registry;
        fillHistory(registry, 7);
        CHistoryConnectionContainerWidget page(&registry);
        // A tile is 110 by 100 with a gap of 20, so columns are 130 apart and rows 120. Five
        // columns need 650 of the 700, a sixth would need 780; seven tiles therefore take two
        // rows.
        page.scene()->setSceneWidth(700);
        QCOMPARE(page.scene()->columns(), 5);
        QCOMPARE(page.scene()->sceneRect(), QRectF(0, 0, 650, 250));
        // Added one after the other, the newest is in front.
        const QList<CConnectionTileWidget*> tiles = page.scene()->tilesInOrder();
        QCOMPARE(tiles.first()->config()->name(), networkName(7));
        // The fifth tile is the last of the first row: x is 20 + 4 * 130 = 540. The sixth starts
        // the second row at x 20 and y 20 + 120 = 140.
        QCOMPARE(tiles.at(4)->graphicsProxyWidget()->geometry(), QRectF(540, 20, 110, 100));
        QCOMPARE(tiles.at(5)->graphicsProxyWidget()->geometry(), QRectF(20, 140, 110, 100));
        QVERIFY(page.titleBar()->isButtonEnabled(kDeleteId));
    }

    void fileConnectionsNeverGetAHistoryTile()
    {
        CConnectionManager registry;
        registry.addConnection("/tmp/recording.gps", kFileKind);
        // Even with the history section set, the kind alone keeps a file out. With no tile on the
        // page there is nothing to delete, so the button is off as well.
        registry.findConnection("/tmp/recording.gps")->setSection(CConfig::eHistoryConnection);
        CHistoryConnectionContainerWidget page(&registry);
        QVERIFY(page.tiles().isEmpty());
        QVERIFY(!page.titleBar()->isButtonEnabled(kDeleteId));
    }

    void closedConnectionMovesToTheFirstPlace()
    {
        CConnectionManager registry;
        fillHistory(registry, 6);
        CHistoryConnectionContainerWidget page(&registry);
        page.scene()->setSceneWidth(700);
        // Places 0..5: 6 5 4 3 2 1.
        page.moveTileToFront(registry.findConnection(networkName(3)));
        QCOMPARE(namesInOrder(*page.scene()),
                 QStringList({networkName(3), networkName(6), networkName(5), networkName(4), networkName(2),
                              networkName(1)}));
        CConnectionTileWidget* front = tileOf(page, networkName(3));
        // The ids in the selection group follow the places. Tile 3 goes from place 3 to 0, and 6,
        // 5 and 4 each move back by one, so 4 goes from 2 to 3; 2 and 1 stay where they were.
        QCOMPARE(page.scene()->selectionGroup().id(front->selectButton()), 0);
        QCOMPARE(page.scene()->selectionGroup().id(tileOf(page, networkName(4))->selectButton()), 3);
        QCOMPARE(front->graphicsProxyWidget()->geometry(), QRectF(20, 20, 110, 100));
    }

    // Each selection is the tile's own: a hover frame or a removed tile in the
    // scene must not shift the selection to another connection.
    void selectionBelongsToTheTileNotToAScenePosition()
    {
        CConnectionManager registry;
        fillHistory(registry, 4);
        CHistoryConnectionContainerWidget page(&registry);
        CConnectionTileWidget* second = tileOf(page, networkName(2));
        tileOf(page, networkName(4))->onHover(true);   // a hover frame joins the scene
        QVERIFY(page.scene()->hoverFrame());
        // The places are 4 3 2 1, so this selects place 2. Were the selection looked up by
        // position among the scene's items, the extra hover frame could shift it.
        second->selectButton()->click();
        QCOMPARE(page.scene()->selectedConfigs(), QList<CConfig*>({registry.findConnection(networkName(2))}));

        // Removing a tile ahead of it leaves the selection on the same connection.
        m_answer = QMessageBox::Yes;
        CConnectionTileWidget* third = tileOf(page, networkName(3));
        third->on_deleteButton_clicked();
        QCOMPARE(page.scene()->selectedConfigs(), QList<CConfig*>({registry.findConnection(networkName(2))}));
        // With 3 gone the order is 4 2 1: the same connection is still selected, but its id has
        // dropped from 2 to 1.
        QCOMPARE(page.scene()->selectedIds(), QList<int>({1}));
        QVERIFY(page.connectButton()->isEnabled());
    }

    void deletingTheTileInPlaceOneMovesTheLaterOnesBack()
    {
        CConnectionManager registry;
        fillHistory(registry, 4);
        CHistoryConnectionContainerWidget page(&registry);
        // Places: 4 3 2 1.
        tileOf(page, networkName(3))->on_deleteButton_clicked();
        QCOMPARE(namesInOrder(*page.scene()), QStringList({networkName(4), networkName(2), networkName(1)}));
        QCOMPARE(page.scene()->selectionGroup().id(tileOf(page, networkName(1))->selectButton()), 2);
        // Connection 1 is now in the third column, at x 20 + 2 * 130 = 280.
        QCOMPARE(tileOf(page, networkName(1))->graphicsProxyWidget()->geometry().topLeft(), QPointF(280, 20));
        // Deleting the tile of a network connection also takes its entry out of the registry.
        QVERIFY(!registry.findConnection(networkName(3)));
    }

    void deleteAllAsksFirstAndKeepsLiveConnections()
    {
        CConnectionManager registry;
        fillHistory(registry, 3);
        CHistoryConnectionContainerWidget page(&registry);
        // With no tile selected the button acts on all of them, and its tooltip says so.
        QCOMPARE(page.titleBar()->button(kDeleteId)->toolTip(), QString("Delete All History Connections"));

        m_answer = QMessageBox::NoButton;   // Enter deletes nothing
        page.onTitleBarButtonClicked(kDeleteId);
        // The question was asked once and its default answer declined, so all three tiles are
        // still there.
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(page.tiles().size(), 3);

        // A lost connection counts as live: 1 and 3 go, 2 stays, and the button remains enabled
        // because a tile is left.
        tileOf(page, networkName(2))->getConnectionStatus(eConnectionLost);
        m_answer = QMessageBox::Yes;
        page.onTitleBarButtonClicked(kDeleteId);
        QCOMPARE(page.tiles().size(), 1);
        QCOMPARE(page.tiles().first()->config()->name(), networkName(2));
        QVERIFY(page.titleBar()->isButtonEnabled(kDeleteId));
    }

    void deleteSelectedRemovesOnlyTheSelectedAndTheButtonGoesWithTheLastTile()
    {
        CConnectionManager registry;
        fillHistory(registry, 2);
        CHistoryConnectionContainerWidget page(&registry);
        tileOf(page, networkName(1))->selectButton()->click();
        QCOMPARE(page.titleBar()->button(kDeleteId)->toolTip(), QString("Delete Selected History Connections"));
        m_answer = QMessageBox::Yes;
        page.onTitleBarButtonClicked(kDeleteId);
        QCOMPARE(namesInOrder(*page.scene()), QStringList({networkName(2)}));
        // The selection went with the deleted tile, so this second press means "all" and removes
        // the remaining connection 2.
        page.onTitleBarButtonClicked(kDeleteId);
        QVERIFY(page.tiles().isEmpty());
        QVERIFY(!page.titleBar()->isButtonEnabled(kDeleteId));
    }

    // A selected connection that is live, or still on its way up, keeps its
    // tile and its place in the registry; only one that is down goes.
    void deleteSelectedKeepsLiveConnections_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("connecting") << int(eConnecting) << true;
        QTest::newRow("connected") << int(eConnected) << true;
        QTest::newRow("lost") << int(eConnectionLost) << true;
        QTest::newRow("failed") << int(eConnectionFailed) << false;
    }
    void deleteSelectedKeepsLiveConnections()
    {
        QFETCH(int, status);
        QFETCH(bool, kept);
        CConnectionManager registry;
        fillHistory(registry, 2);
        CHistoryConnectionContainerWidget page(&registry);
        CConnectionTileWidget* tile = tileOf(page, networkName(1));
        tile->getConnectionStatus(PortConnectionStatus(status));
        // Selected only after the status was delivered, since a status change can clear a tile's
        // check; the other way round, the connected row might have nothing selected.
        tile->selectButton()->click();
        m_answer = QMessageBox::Yes;
        page.onTitleBarButtonClicked(kDeleteId);
        QCOMPARE(bool(tileOf(page, networkName(1))), kept);
        QCOMPARE(bool(registry.findConnection(networkName(1))), kept);
        // Also shows that the press acted on the selection: with nothing selected it would have
        // meant "all" and taken this idle connection too.
        QVERIFY(tileOf(page, networkName(2)));
    }

    // An entry of a type the program does not know (a damaged or newer
    // settings file) has no device: opened, its window would wait for good.
    void onlyUnavailableSelectedLeavesConnectDisabled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("port gone") << QString("/dev/ttyNOSUCHPORT") << 1 << QString("Port is Unavailable");
        QTest::newRow("unknown type") << QString("10.0.0.9:3001") << -1
                                      << QString("The type of this connection is not known");
    }
    void onlyUnavailableSelectedLeavesConnectDisabled()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, why);
        CConnectionManager registry;
        registry.addConnection(name, kind);
        registry.findConnection(name)->setSection(CConfig::eHistoryConnection);
        CHistoryConnectionContainerWidget page(&registry);
        int asked = 0;
        // The page learns through the bool pointer whether a window was created, so the slot has
        // to set it before the signal returns. Here a request would only be counted.
        connect(&page, &CHistoryConnectionContainerWidget::openConnectionWindowRequested, this,
                [&asked](const QString&, CConfig*, bool* created) {
                    ++asked;
                    *created = false;
                });
        CConnectionTileWidget* tile = page.tiles().first();
        QCOMPARE(tile->availability(), int(CConnectionTileWidget::eUnavailable));
        tile->onHover(true);
        QCOMPARE(tile->toolTip(), why);
        // An unavailable entry can still be selected, so that it can be deleted; it just does not
        // enable Connect.
        tile->selectButton()->click();
        QVERIFY(!page.connectButton()->isEnabled());
        QCOMPARE(page.titleBar()->button(kDeleteId)->toolTip(), QString("Delete Selected History Connections"));
        // Called directly because a disabled button passes on no click. The double click below is
        // the other way to open a connection and must be refused as well.
        page.establishConnection();
        QTest::mouseDClick(tile, Qt::LeftButton);
        // Lets events that are still queued run first, so that a request made late would be
        // counted too.
        QCoreApplication::processEvents();
        QCOMPARE(asked, 0);
    }

    void batchFileBoxRunsOnlyWhenEnabledAndChecked()
    {
        CConnectionManager registry;
        CHistoryConnectionContainerWidget page(&registry);
        // The box starts checked but disabled, and that alone must not run the commands. Enabling
        // it is enough to turn them on, unchecking it turns them off again.
        QVERIFY(page.getBatchFileCheckState());
        QVERIFY(!page.isBatchFileCommandsNeedTobeRun());
        page.enableOrDisableBatchFileCheckBox(true);
        QVERIFY(page.isBatchFileCommandsNeedTobeRun());
        page.updateBatchFileCheckBoxState(false);
        QVERIFY(!page.isBatchFileCommandsNeedTobeRun());
    }

    void existingWindowIsOnlyFocused()
    {
        CConnectionManager registry;
        fillHistory(registry, 1);
        CHistoryConnectionContainerWidget page(&registry);
        int asked = 0;
        // Answering false means no new window was created because one exists already. The page
        // must then not start to connect, so no status is emitted, but it still clears the
        // selection.
        connect(&page, &CHistoryConnectionContainerWidget::openConnectionWindowRequested, this,
                [&asked](const QString&, CConfig*, bool* created) {
                    ++asked;
                    *created = false;
                });
        QSignalSpy statuses(registry.findConnection(networkName(1)), &CConfig::emitConnectionStatus);
        page.tiles().first()->selectButton()->click();
        page.connectButton()->click();
        QCOMPARE(asked, 1);
        QCOMPARE(statuses.count(), 0);
        QVERIFY(page.scene()->selectedConfigs().isEmpty());
    }

    void checkedHistoryEntryOpensOnConnect()
    {
        // Set back to 1.0 at the end of the test, as the factor belongs to no object here and
        // would outlast it.
        CTimeScale::setFactor(0.05);
        CTestReceiver receiver;
        // Has to listen before its name and port are read for the stored entry below.
        QVERIFY(receiver.listenTcp());
        // The receiver has to answer the ping for the connection to be taken as up.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        {
            // The remembered entry, as a former session left it.
            CConfig former(receiver.networkName(), kNetworkKind);
            // The stored entry carries the receiver's actual port, so the connection read back
            // later leads to it. The block ends before the registry is filled, so what the
            // registry holds can only come from the file.
            qobject_cast<IAbstractDevice*>(former.device())->deviceSettings()->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
            QVERIFY(former.writeConnectionSettings());
        }
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 1);
        CConfig* connection = registry.findConnection(receiver.networkName());
        QVERIFY(connection);
        // Entries read from the file arrive as history without a call to setSection(), which is
        // why the page shows a tile for this one.
        QCOMPARE(connection->section(), int(CConfig::eHistoryConnection));

        CHistoryConnectionContainerWidget page(&registry);
        QSignalSpy hide(&page, &CHistoryConnectionContainerWidget::hideConnectionManagerRequested);
        // Answering true lets the page go on: it asks for the connection manager to be hidden and
        // starts to connect.
        connect(&page, &CHistoryConnectionContainerWidget::openConnectionWindowRequested, this,
                [](const QString&, CConfig*, bool* created) { *created = true; });
        QVERIFY(!page.connectButton()->isEnabled());
        page.tiles().first()->selectButton()->click();
        QVERIFY(page.connectButton()->isEnabled());
        page.connectButton()->click();
        QCOMPARE(hide.count(), 1);
        // The link comes up through the event loop, so this keeps processing events until the
        // status matches or the time limit of the macro runs out.
        QTRY_COMPARE(connection->lastStatus(), eConnected);
        QCOMPARE(page.tiles().first()->tileColour(), QColor("#00938f"));
        // Closed while the receiver, the page and its tile still exist, not left to the
        // destructors.
        connection->close();
        CTimeScale::setFactor(1.0);
    }

private:
    QTemporaryDir m_home;
    QStringList m_questions;
    // The reply given to every question unless it is NoButton, which stands for the default of the
    // box. The initial No refuses.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
};

QTEST_MAIN(TestHistoryConnectionPage)
#include "tst_historyconnectionpage.moc"
