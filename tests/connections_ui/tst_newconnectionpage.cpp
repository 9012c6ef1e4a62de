/*
 * Checks the page that shows registered connections as tiles: which get a tile, where the cells
 * lie and what Connect opens. Connections are put into a registry by hand and their status is set
 * directly, so no network link is needed. A page shows what was registered before it was built;
 * for later changes the tests call updateTileWidgets() before they look at the tiles. Ticking
 * tiles fills an ordered list in the scene, which Connect works through and then empties.
 */
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionTileWidget.h"
#include "CHistoryConnectionContainerWidget.h"
#include "CNewConnectionContainerWidget.h"
#include "DataFolders.h"
#include "FixedScreenDpi.h"
#include "PageTestSupport.h"

namespace {

constexpr int kNetworkKind = 2;
constexpr int kFileKind = 3;

QString networkName(int index)
{
    return QStringLiteral("10.0.1.%1:3001").arg(index);
}

// Looks a tile up by name, because its place in the list depends on when it was added and on the
// last relayout.
CConnectionTileWidget* tileOf(const CNewConnectionContainerWidget& page, const QString& name)
{
    return PageTest::tileNamed(page.tiles(), name);
}

} // namespace

class TestNewConnectionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }

    void addEntryAloneMakesOneCell()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        page.scene()->setViewWidth(700);
        // The one cell begins at 20, 20 and is 110 by 100, so it ends at 130 and 120. The scene is
        // just as wide and keeps 5 more below.
        QCOMPARE(page.scene()->sceneRect(), QRectF(0, 0, 130, 125));
        QCOMPARE(page.scene()->addEntryProxy()->geometry(), QRectF(20, 20, 110, 100));
        QCOMPARE(page.connectButton()->text(), QString("Connect"));
        QVERIFY(!page.connectButton()->isEnabled());
    }

    // The two pages' Connect buttons are one size at every scale, and large
    // enough for their text.
    void connectButtonsTakeTheScreenScale_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void connectButtonsTakeTheScreenScale()
    {
        QFETCH(int, dpi);
        // Must come before both pages, so that they are built at this scale.
        const FixedScreenDpi screen(dpi);
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        CHistoryConnectionContainerWidget history(&registry);
        QPushButton* left = page.connectButton();
        QPushButton* right = history.connectButton();
        // The pages are never shown, so style and font are applied here by force; before that,
        // size and font metrics need not be the final ones.
        left->ensurePolished();
        right->ensurePolished();
        QCOMPARE(left->size(), right->size());
        const QSize text = left->fontMetrics().size(Qt::TextSingleLine, left->text());
        QVERIFY2(text.width() < left->width() && text.height() <= left->height(),
                 qPrintable(QString("text %1 x %2 in %3 x %4").arg(text.width()).arg(text.height())
                                .arg(left->width()).arg(left->height())));
    }

    void fifthTileFillsTheRowAndTheAddEntryStartsTheNext()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        page.scene()->setViewWidth(700);
        for (int index = 1; index <= 5; ++index) {
            registry.addConnection(networkName(index), kNetworkKind);
            page.updateTileWidgets();
        }
        page.scene()->relayoutTiles();
        // The entry is back at the left margin of 20 and one row down: 20 above, 100 for the first
        // row and a gap of 20 give 140.
        QCOMPARE(page.scene()->addEntryProxy()->geometry(), QRectF(20, 140, 110, 100));
        // After a relayout the newest comes first.
        QCOMPARE(page.scene()->tilesInOrder().first()->config()->name(), networkName(5));
    }

    void playbackConnectionsGetNoTile()
    {
        CConnectionManager registry;
        // Registered before the page exists, so it is the page's first filling that has to pass
        // over it.
        registry.addConnection("/tmp/some.gps", kFileKind);
        CNewConnectionContainerWidget page(&registry);
        QVERIFY(page.tiles().isEmpty());
    }

    // The order of checking is the order of opening, and a hover frame in the
    // scene never makes Connect open another connection.
    void connectOpensCheckedConnectionsInTheOrderOfChecking()
    {
        CConnectionManager registry;
        for (int index = 1; index <= 3; ++index)
            registry.addConnection(networkName(index), kNetworkKind);
        CNewConnectionContainerWidget page(&registry);
        // Tile 1 is hovered but never ticked, so its name must not appear in either list below.
        tileOf(page, networkName(1))->onHover(true);   // hover frame in the scene
        registry.addConnection(networkName(4), kNetworkKind);
        page.updateTileWidgets();                       // a tile added while it is shown

        // 4 before 2 is neither the order of registering nor that of the names, so only the order
        // of ticking can produce the expected lists.
        tileOf(page, networkName(4))->selectButton()->click();
        tileOf(page, networkName(2))->selectButton()->click();
        QVERIFY(page.connectButton()->isEnabled());
        QCOMPARE(page.scene()->checkedConnections(),
                 QList<CConfig*>({registry.findConnection(networkName(4)), registry.findConnection(networkName(2))}));

        QStringList asked;
        connect(&page, &CNewConnectionContainerWidget::openConnectionWindowRequested, this,
                [&asked](const QString& name, CConfig*, bool* created) {
                    // The answer is that no window was made. Connect must still go on to the
                    // second name and afterwards clear the ticks.
                    asked << name;
                    *created = false;
                });
        page.connectButton()->click();
        QCOMPARE(asked, QStringList({networkName(4), networkName(2)}));
        QVERIFY(page.scene()->checkedConnections().isEmpty());
        QVERIFY(!page.connectButton()->isEnabled());
    }

    void connectingConnectionsAreLeftOut()
    {
        CConnectionManager registry;
        registry.addConnection(networkName(1), kNetworkKind);
        CConfig* busy = registry.findConnection(networkName(1));
        CNewConnectionContainerWidget page(&registry);
        page.tiles().first()->selectButton()->click();
        // The status changes after the tick was set, so a check made only at the moment of ticking
        // would not keep this connection out.
        busy->onConnectionStatusChange(eConnecting);
        QVERIFY(page.scene()->checkedConnections().isEmpty());
    }

    void historyAndUnregisteredConnectionsLeaveThePage()
    {
        CConnectionManager registry;
        registry.addConnection(networkName(1), kNetworkKind);
        registry.addConnection(networkName(2), kNetworkKind);
        CNewConnectionContainerWidget page(&registry);
        QCOMPARE(page.tiles().size(), 2);
        registry.findConnection(networkName(1))->setSection(CConfig::eHistoryConnection);
        CConfig* gone = registry.findConnection(networkName(2));
        // Removing takes the connection out of the registry but does not delete it. The test owns
        // it from here and deletes it at the end, after the page has dropped its tile.
        registry.removeConnection(gone);
        page.updateTileWidgets();
        QVERIFY(page.tiles().isEmpty());
        // With both tiles gone the entry moves back into the first cell.
        QCOMPARE(page.scene()->addEntryProxy()->geometry(), QRectF(20, 20, 110, 100));
        delete gone;
    }

    void batchFileBoxIsFalseWhenCheckedButDisabled()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        QVERIFY(page.getBatchFileCheckState());
        // A tick alone is not enough: the box starts ticked but disabled, and the commands count
        // as wanted only once it is enabled too.
        QVERIFY(!page.isBatchFileCommandsNeedTobeRun());
        page.enableOrDisableBatchFileCheckBox(true);
        QVERIFY(page.isBatchFileCommandsNeedTobeRun());
    }

private:
    // Has to outlive every test, since the folder is deleted along with this object.
    QTemporaryDir m_home;
};

QTEST_MAIN(TestNewConnectionPage)
#include "tst_newconnectionpage.moc"
