/*
 * Drives a CTileView attached to a CCustomTVArea and checks the frames, tile rectangles, scene
 * size and tile state that result. The tests add TestTile widgets, then close, resize, open in
 * full view or activate them, and read the outcome from the view and from the counters and change
 * records the tiles keep. Qt Test runs init() and cleanup() around each test, so a test starts
 * with a fresh view of 1000 by 700 pixels and no tiles. Tiles belong to the fixture, not to the
 * view, and are deleted after it.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QMenu>
#include <QScrollBar>

#include "CCustomTVArea.h"
#include "CGridLayoutManager.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "TileTestHelpers.h"

namespace {
// With the 75-pixel cells and 5-pixel gaps used in the scene height test, this is 4 * 75 + 3 * 5 =
// 315.
constexpr int kMediumPx = 315; // 4 cells and 3 gaps at 96 DPI
}

class TestTileView : public QObject
{
    Q_OBJECT

    std::unique_ptr<CCustomTVArea> m_area;
    // Declared after the area, so that implicit destruction also takes the view down before the
    // area it was given.
    std::unique_ptr<CTileView> m_view;
    // Owning list of raw pointers. A test that deletes a tile itself must take it out of here
    // first, or cleanup() deletes it a second time.
    QList<TestTile*> m_tiles;

    // The display name is derived from the id: "A" becomes "A Tile", which is the text the closing
    // test expects in closedTiles().
    TestTile* tile(const QString& id, QList<GRIDSquaredTileSize> sizes = {eSmallTile, eMediumTile,
                                                                         eLargeTile})
    {
        auto* t = new TestTile(id, id + " Tile", eStatusTileCategory, sizes);
        m_tiles << t;
        return t;
    }

    // A missing frame gives a null rectangle, so the calling test fails on a comparison instead of
    // dereferencing a null pointer.
    QRectF frameGeometry(const QString& id) const
    {
        CTileFrame* frame = m_view->frameFor(id);
        return frame ? frame->geometry() : QRectF();
    }

private slots:
    void init()
    {
        m_area.reset(new CCustomTVArea);
        m_view.reset(new CTileView);
        m_view->setTileArea(m_area.get());
        // A width of 1000 holds 12 columns: 12 * 75 + 13 * 5 = 965, while a 13th column would need
        // 1045.
        m_view->resizeTileView(QSize(1000, 700));
    }

    // Qt Test calls this after a failed test too. The order matters: tiles are closed while they
    // still exist, the view goes before its area, and the tiles are deleted when no view is left
    // to refer to them.
    void cleanup()
    {
        m_view->closeAllTiles();
        m_view.reset();
        m_area.reset();
        qDeleteAll(m_tiles);
        m_tiles.clear();
    }

    void sameWidgetAddedTwiceGivesOneFrame()
    {
        TestTile* a = tile("A");
        m_view->addTile(a, eMediumTile);
        m_view->addTile(a, eMediumTile);
        QCOMPARE(m_view->tileFrames().size(), 1);
        QCOMPARE(m_view->scene()->items().size() >= 1, true);
    }

    void firstMediumTileTakesTheFirstCell()
    {
        TestTile* a = tile("A");
        TestTile* b = tile("B");
        m_view->addTile(a, eMediumTile, QRect(), -1, -1);
        m_view->addTile(b, eMediumTile, QRect(), -1, -1);
        QCOMPARE(frameGeometry("A"), QRectF(5, 5, kMediumPx, kMediumPx));
        // The second tile starts one gap after the first: 5 + 315 + 5 = 325.
        QCOMPARE(frameGeometry("B"), QRectF(325, 5, kMediumPx, kMediumPx));
        QCOMPARE(a->tileSize(), eMediumTile);
        QCOMPARE(a->changes.last().pixels, QSize(kMediumPx, kMediumPx));
        QCOMPARE(a->changes.last().context, QString("connection"));
        QCOMPARE(a->geometry(), QRect(5, 5, kMediumPx, kMediumPx));
        QCOMPARE(m_view->tileRects().size(), 2);
    }

    void savedRectangleKeepsItsCornerWhileSizeFollowsSpans()
    {
        TestTile* a = tile("A");
        // The saved size of 10 by 10 is dropped: the corner (40, 60) stays, and the medium span
        // sets both sides to 315.
        m_view->addTile(a, eMediumTile, QRect(40, 60, 10, 10), 0, 4);
        QCOMPARE(frameGeometry("A"), QRectF(40, 60, kMediumPx, kMediumPx));
    }

    void widgetsThatAreNotTilesAreNotFramed()
    {
        QWidget plain;
        // A plain QWidget and a null pointer are both ignored, without a frame and without a
        // crash.
        m_view->addTile(&plain, eMediumTile);
        m_view->addTile(nullptr, eMediumTile);
        QVERIFY(m_view->tileFrames().isEmpty());
    }

    void closingATileHidesItReleasesLogsAndReenablesItsEntry()
    {
        TestTile* a = tile("A", {eSixByFourTile, eMediumTile});
        TestTile* b = tile("B");
        m_view->addToAddTileMenu(a, "a tile", eMediumTile);
        m_view->addTile(a, eSixByFourTile);
        m_view->addTile(b, eMediumTile);
        a->show();
        QAction* entry = m_area->addTileMenu()->actions().at(1);
        // Puts the entry into the state opposite to the one expected later, so the checks after
        // closing prove that closing changed both flags.
        entry->setChecked(true);
        entry->setEnabled(false);
        QCOMPARE(m_view->frameFor("A")->tileSize(), eSixByFourTile);

        // Closing removes the frame from the view, so the test looks it up again afterwards
        // instead of keeping a pointer to it.
        m_view->frameFor("A")->processIconClick(eCloseIcon);
        QVERIFY(a->isHidden());
        QCOMPARE(a->cancelCount, 1);
        QCOMPARE(m_view->closedTiles(), QStringList{"A Tile"});
        QVERIFY(!m_view->frameFor("A"));
        QVERIFY(!m_view->tileIdentifierFor({"A"}));
        QVERIFY(m_view->tileIdentifierFor({"B"}));
        QCOMPARE(m_view->tileRects().size(), 1);
        // The entry text differs in letter case from the tile name.
        QVERIFY(entry->isEnabled());
        QVERIFY(!entry->isChecked());
        // The expected size is the medium one passed with the menu entry, not the six-by-four size
        // the frame had when it closed.
        QCOMPARE(m_area->tileSizes().value("A Tile"), eMediumTile);
        QVERIFY2(m_view->tileWidgets().contains("A"), "closed tiles are kept to be added again");
    }

    void addingFromTheMenuPlacesSubscribesAndReopens()
    {
        TestTile* a = tile("A");
        m_view->addTile(a, eMediumTile);
        m_view->frameFor("A")->processIconClick(eCloseIcon);
        m_view->addTileFromContextMenu(a, eSmallTile, -1);
        QVERIFY(m_view->frameFor("A"));
        // Adding with addTile() makes no request, as the activation test shows for tile B, so this
        // single request comes from the menu path.
        QCOMPARE(a->requestCount, 1);
        QVERIFY(m_view->closedTiles().isEmpty());
        QVERIFY(!a->isHidden());
        // A small tile spans two cells and one gap: 2 * 75 + 5 = 155.
        QCOMPARE(frameGeometry("A"), QRectF(5, 5, 155, 155));
    }

    void fullViewTakesTheTileOutAndRestoreGivesItBack()
    {
        TestTile* a = tile("A");
        m_view->addTile(a, eMediumTile);
        QSignalSpy full(m_view.get(), &CTileView::enableFullView);
        // This pointer may be held through the whole test: full view hides and empties the frame
        // but keeps it, and restoring fills the same frame again.
        CTileFrame* frame = m_view->frameFor("A");

        // The frame is found ignoring case, the widget only by its exact id:
        // a name that differs in case must not take the tile out of its frame.
        m_view->openFullView("a");
        QCOMPARE(full.count(), 0);
        QCOMPARE(frame->tileWidget(), static_cast<QWidget*>(a));
        QVERIFY(frame->isVisible());
        QCOMPARE(m_view->fullViewTileInfo().state, int(FullViewTileInfo::eNothingInFullView));

        m_view->openFullView("A");
        // A count of exactly one also confirms that the earlier call with "a" emitted nothing.
        QCOMPARE(full.count(), 1);
        QCOMPARE(full[0][0].toString(), QString("A"));
        QVERIFY(!frame->isVisible());
        QVERIFY(!frame->tileWidget());
        QCOMPARE(a->tileSize(), eFullViewTile);
        QCOMPARE(a->changes.last().size, eFullViewTile);
        QCOMPARE(m_view->fullViewTileInfo().state, int(FullViewTileInfo::eSingleTileInFullView));
        QCOMPARE(m_view->fullViewTileInfo().previousSize, eMediumTile);
        QCOMPARE(m_view->fullViewTileInfo().row, 0);

        m_view->restoreFromFullView("A");
        QCOMPARE(frame->tileWidget(), static_cast<QWidget*>(a));
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->geometry(), QRectF(5, 5, kMediumPx, kMediumPx));
        QCOMPARE(a->tileSize(), eMediumTile);
        QCOMPARE(a->changes.last().pixels, QSize(kMediumPx, kMediumPx));
        QCOMPARE(m_view->fullViewTileInfo().state, int(FullViewTileInfo::eNothingInFullView));
    }

    void releasingLogsReportsOpenTilesIdsInOrder()
    {
        TestTile* a = tile("A");
        TestTile* b = tile("B");
        TestTile* c = tile("C");
        a->logIds = {42, 43};
        b->logIds = {42};
        c->logIds = {99};
        m_view->addTile(a, eMediumTile);
        m_view->addTile(b, eMediumTile);
        m_view->addTile(c, eMediumTile);
        m_view->frameFor("C")->processIconClick(eCloseIcon);
        // The spy starts after C is closed, so it counts only what the two calls below emit.
        QSignalSpy released(m_view.get(), &CTileView::cancelLogsListFromTileView);

        m_view->setTileLogsEnabled(true);
        QCOMPARE(released.count(), 0);
        QCOMPARE(a->requestCount, 1);
        QCOMPARE(c->requestCount, 0);

        m_view->setTileLogsEnabled(false);
        QCOMPARE(released.count(), 1);
        // The ids of the open tiles are joined in the order the tiles were added, {42, 43} and
        // then {42}. The repeated 42 is kept, and 99 is absent because C is closed.
        QCOMPARE(released[0][0].value<QList<quint16>>(), (QList<quint16>{42, 43, 42}));
        QCOMPARE(m_view->cancelledLogIds(), (QList<quint16>{42, 43, 42}));
        QCOMPARE(c->cancelCount, 1); // only from its closing
    }

    void activatingTilesLeavesClosedTilesHidden()
    {
        TestTile* a = tile("A");
        TestTile* b = tile("B");
        m_view->addTile(a, eMediumTile);
        m_view->addTile(b, eMediumTile);
        m_view->frameFor("B")->processIconClick(eCloseIcon);
        m_view->setTilesActive(false);
        QVERIFY(a->isHidden());
        QCOMPARE(a->cancelCount, 1);
        m_view->setTilesActive(true);
        QVERIFY(!a->isHidden());
        QCOMPARE(a->requestCount, 1);
        QVERIFY(b->isHidden());
        // B was closed before the switch, so activating neither shows it nor makes it request
        // logs.
        QCOMPARE(b->requestCount, 0);
    }

    void sceneNeverSmallerThanAreaAndScrollsOnlyWhereGridOutgrowsIt()
    {
        QCOMPARE(m_view->scene()->sceneRect().size(), QSizeF(1000, 700));
        QCOMPARE(m_area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // Two large tiles in a 12-column area: the second goes below the
        // first and the grid reaches below the 700-pixel view.
        m_view->addTile(tile("A"), eLargeTile);
        m_view->addTile(tile("B"), eLargeTile);
        const QRectF rect = m_view->scene()->sceneRect();
        QCOMPARE(rect.width(), 1000.0);
        // A large tile spans 8 cells, so two need 16 columns side by side and only 12 fit. Stacked
        // they take 16 rows and 17 gaps: 85 + 1200 = 1285 pixels, more than the 700 of the view.
        QCOMPARE(rect.height(), qreal(17 * 5 + 16 * 75));
        QCOMPARE(m_area->sceneRect(), rect);
        QCOMPARE(m_area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(m_area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_view->getGridUIManagerSize(), QSize(1000, 17 * 5 + 16 * 75));
    }

    // The area grows when a side panel closes, without a grid change: the
    // scene grows with it and the grid stays at the top left corner.
    void sceneFollowsTheAreaWhenItGrowsOnItsOwn()
    {
        m_view->addTile(tile("A"), eMediumTile);
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
        const QPointF corner = frameGeometry("A").topLeft();
        // The same scene point must map to the same viewport pixel after the area grows. A scene
        // centred in the larger area would shift it.
        const QPoint before = m_area->mapFromScene(corner);
        m_area->resize(1400, 900);
        // Retries while events are processed, so the scene may catch up with the area after
        // resize() has returned.
        QTRY_COMPARE(m_view->scene()->sceneRect().size(), QSizeF(1400, 900));
        QCOMPARE(m_area->sceneRect(), m_view->scene()->sceneRect());
        QCOMPARE(m_area->mapFromScene(corner), before);
    }

    void resizeIconReflowsTheGrid()
    {
        TestTile* a = tile("A");
        TestTile* b = tile("B");
        m_view->addTile(a, eMediumTile);
        m_view->addTile(b, eMediumTile);
        m_view->frameFor("A")->processIconClick(eLargeIcon);
        QCOMPARE(frameGeometry("A"), QRectF(5, 5, 635, 635));
        QCOMPARE(a->tileSize(), eLargeTile);
        // A now reaches from 5 to 640, and one more gap puts B at 645 instead of 325.
        QCOMPARE(frameGeometry("B").x(), 645.0);
    }

    void hoverDrawsOneWhiteHighlightBehindTheFrames()
    {
        m_view->hoverEnterEvent(QRect(5, 5, 315, 315));
        // Entering the same rectangle again must not add a second highlight item.
        m_view->hoverEnterEvent(QRect(5, 5, 315, 315));
        QList<QGraphicsRectItem*> highlights;
        for (QGraphicsItem* item : m_view->scene()->items())
            if (auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(item))
                highlights << r;
        QCOMPARE(highlights.size(), 1);
        // The outline starts 2 pixels outside the hovered rectangle (5 - 2 = 3), and its sides are
        // 3 pixels longer (315 + 3 = 318).
        QCOMPARE(highlights[0]->rect(), QRectF(3, 3, 318, 318));
        QCOMPARE(highlights[0]->pen().width(), 3);
        QCOMPARE(highlights[0]->zValue(), -1.0);
        m_view->hoverLeaveEvent(true);
        for (QGraphicsItem* item : m_view->scene()->items())
            QVERIFY(!qgraphicsitem_cast<QGraphicsRectItem*>(item));
    }

    void tileDeletedWhileFramedLeavesNoDanglingFrame()
    {
        TestTile* a = tile("A");
        m_view->addTile(a, eMediumTile);
        // Taken off the owning list before the delete, so that cleanup() does not free it again.
        m_tiles.removeOne(a);
        delete a;
        // Deleting the widget must by itself remove both the frame and the stored widget entry;
        // the test never tells the view about it.
        QVERIFY(m_view->tileFrames().isEmpty());
        QVERIFY(m_view->tileWidgets().isEmpty());
    }
};

// Creates the QApplication that widgets need. The moc output is included below because classes
// with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestTileView)
#include "moc_TileTestHelpers.cpp"
#include "tst_tileview.moc"
