/*
 * Drags tiles in a real CTileView, partly with mouse events sent to its scene and partly by
 * calling the drag handler directly, then checks where the tiles end up and which signals went
 * out. Each test gets a new area and view from init(), and cleanup() takes them down before it
 * deletes the tiles kept in m_tiles. The handler reads its time from m_elapsedMs, so long hovers
 * are tested without waiting. Cells repeat every 80 pixels from an offset of 5, so a medium tile
 * of four cells measures 4 * 80 - 5 = 315 pixels.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "CCustomTVArea.h"
#include "CGridLayoutManager.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "DragHandler.h"
#include "TileTestHelpers.h"

class TestTileDrag : public QObject
{
    Q_OBJECT

    std::unique_ptr<CCustomTVArea> m_area;
    std::unique_ptr<CTileView> m_view;
    QList<TestTile*> m_tiles;
    // Fake time in milliseconds, moved forward by hand; init() puts it back to 0, so a hover begun
    // by a test's first onDrag starts at 0.
    qint64 m_elapsedMs = 0;

    // Tiles take free cells in the order they are added: a medium first tile fills columns 0 to 3,
    // so the second starts at x = 5 + 4 * 80 = 325. The test deletes the tile itself in cleanup().
    TestTile* addTile(const QString& id, GRIDSquaredTileSize size,
                      QList<GRIDSquaredTileSize> sizes = {eSmallTile, eMediumTile, eLargeTile})
    {
        auto* t = new TestTile(id, id + " Tile", eStatusTileCategory, sizes);
        m_tiles << t;
        m_view->addTile(t, size);
        return t;
    }
    CTileFrame* frame(const QString& id) const { return m_view->frameFor(id); }
    DragHandler* drag() const { return m_view->dragHandler(); }

    // Sends the event synchronously, so a test can check the result on the next line. A release
    // reports no buttons held, which is what makes the scene end the mouse grab that the press
    // began.
    void sendMouse(QEvent::Type type, QPointF scenePos, QPointF lastScenePos)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setLastScenePos(lastScenePos);
        event.setButtonDownScenePos(Qt::LeftButton, lastScenePos);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(m_view->scene(), &event);
    }

private slots:
    void init()
    {
        m_area.reset(new CCustomTVArea);
        m_view.reset(new CTileView);
        m_view->setTileArea(m_area.get());
        m_view->resizeTileView(QSize(1000, 700));
        m_elapsedMs = 0;
        // The handler is reached through the new view, so the clock has to be set again for each
        // test.
        drag()->setHoverClock([this] { return m_elapsedMs; });
    }

    void cleanup()
    {
        // The view was given raw pointers to the area and the tiles, so it has to go before either
        // of them.
        m_view->closeAllTiles();
        m_view.reset();
        m_area.reset();
        qDeleteAll(m_tiles);
        m_tiles.clear();
    }

    void mouseDragOntoFreeCellsMovesTheTile()
    {
        addTile("A", eMediumTile);
        addTile("B", eMediumTile);
        QSignalSpy moves(drag(), &DragHandler::moveTileTo);
        // Press on A's body and drag it down by 330 pixels in two steps; a
        // third step would push its bottom edge past the 700-pixel scene.
        sendMouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), QPointF(100, 100));
        sendMouse(QEvent::GraphicsSceneMouseMove, QPointF(100, 300), QPointF(100, 100));
        sendMouse(QEvent::GraphicsSceneMouseMove, QPointF(100, 430), QPointF(100, 300));
        // This step is refused: 335 + 315 + 70 = 720 lies below the scene's edge at 700, so the
        // frame stays at y = 335.
        sendMouse(QEvent::GraphicsSceneMouseMove, QPointF(100, 500), QPointF(100, 430));
        QCOMPARE(frame("A")->zValue(), 100.0);
        QCOMPARE(frame("A")->pos(), QPointF(5, 335));
        sendMouse(QEvent::GraphicsSceneMouseRelease, QPointF(100, 500), QPointF(100, 500));

        QCOMPARE(moves.count(), 1);
        // The signal carries the raw drop position. (335 - 5) / 80 is 4.125, so the tile snaps
        // back to row 4 at y = 5 + 4 * 80 = 325.
        QCOMPARE(moves[0][1].toPointF(), QPointF(5, 335));
        // (5, 335) is cell (4, 0): A lands there, B keeps its cell.
        QCOMPARE(frame("A")->geometry(), QRectF(5, 325, 315, 315));
        QCOMPARE(frame("A")->zValue(), 0.0);
        QCOMPARE(frame("B")->geometry(), QRectF(325, 5, 315, 315));
    }

    void pressAndReleaseWithoutMoveEmitsNothing()
    {
        addTile("A", eMediumTile);
        QSignalSpy moves(drag(), &DragHandler::moveTileTo);
        sendMouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), QPointF(100, 100));
        sendMouse(QEvent::GraphicsSceneMouseRelease, QPointF(100, 100), QPointF(100, 100));
        QCOMPARE(moves.count(), 0);
        QCOMPARE(frame("A")->geometry(), QRectF(5, 5, 315, 315));
    }

    void mergeCandidates_data()
    {
        QTest::addColumn<int>("targetSize");
        QTest::addColumn<bool>("candidate");
        QTest::newRow("medium tile the dragged tile supports") << int(eMediumTile) << true;
        QTest::newRow("one-cell tile is never a target") << int(eOneCellTile) << false;
        QTest::newRow("size the dragged tile lacks") << int(eSixByFourTile) << false;
    }

    void mergeCandidates()
    {
        QFETCH(int, targetSize);
        // A supports the one-cell size too, so that row can only fail because of the target's
        // size, not because A lacks it.
        addTile("A", eMediumTile, {eOneCellTile, eSmallTile, eMediumTile, eLargeTile});
        addTile("T", GRIDSquaredTileSize(targetSize), {eOneCellTile, eMediumTile, eSixByFourTile});
        QCOMPARE(frame("T")->geometry().x(), 325.0); // T starts in cell (0, 4)
        // A's corner over T's top-left cell.
        drag()->onDrag(frame("A"), QPointF(330, 0), QString());
        // The offset puts A's corner at x = 5 + 330 = 335, inside column 4, which even a one-cell
        // T covers. The hover target is therefore set in each row, and only the candidate flag
        // differs.
        QVERIFY(drag()->hoverTarget());
        QCOMPARE(*drag()->hoverTarget(), TileIdentifier{"T"});
        QTEST(drag()->hasMergeCandidate(), "candidate");
        drag()->onDragEnd();
        QVERIFY(!drag()->hasMergeCandidate());
    }

    void ownCellsAreNoTarget()
    {
        addTile("A", eMediumTile);
        // Moved by 80, A's corner is at x = 85 in column 1, which A itself still occupies.
        drag()->onDrag(frame("A"), QPointF(80, 0), QString());
        QVERIFY(!drag()->hoverTarget());
        QVERIFY(!drag()->hasMergeCandidate());
    }

    // A merge would take the dragged tile off the grid into a tabbed tile that
    // is never made: the tile would vanish. Resting over a candidate for the
    // full two minutes must not arm it; the release moves the tile.
    void restingOverACandidateNeverMakesTheTileVanish()
    {
        TestTile* a = addTile("A", eMediumTile);
        addTile("B", eMediumTile);
        // mergeTileTo is overloaded, so each spy has to name the signature it watches.
        QSignalSpy merges(drag(), QOverload<TileIdentifier*, TileIdentifier*>::of(&DragHandler::mergeTileTo));
        QSignalSpy tabMerges(drag(), QOverload<QString, TileIdentifier*>::of(&DragHandler::mergeTileTo));
        QSignalSpy moves(drag(), &DragHandler::moveTileTo);

        drag()->onDrag(frame("A"), QPointF(330, 0), QString());
        QVERIFY(drag()->hasMergeCandidate());
        // The timer slot is called by hand on both sides of the 120-second limit: at 119 seconds
        // the candidate stands, at 121 it is withdrawn.
        m_elapsedMs = 119 * 1000;
        drag()->onMergeTimerRun();
        QVERIFY(drag()->hasMergeCandidate());
        m_elapsedMs = 121 * 1000;
        drag()->onMergeTimerRun();
        QVERIFY(!drag()->hasMergeCandidate());
        // The frame still holds its own tile, so the timeout has not taken it out for a merge.
        QCOMPARE(frame("A")->tileWidget(), static_cast<QWidget*>(a));

        drag()->onDragEnd();
        QCOMPARE(merges.count(), 0);
        QCOMPARE(tabMerges.count(), 0);
        QCOMPARE(moves.count(), 1);
        // A took B's place; B moved on. Both are still on the grid and framed.
        QCOMPARE(frame("A")->geometry(), QRectF(325, 5, 315, 315));
        QVERIFY(frame("B"));
        QVERIFY(m_view->tileIdentifierFor({"A"}));
        QVERIFY(m_view->tileIdentifierFor({"B"}));
        QVERIFY(frame("A")->isVisible());
    }

    void callsBeforeTheViewIsWiredDoNothing()
    {
        DragHandler handler;
        CTileFrame loose;
        QSignalSpy moves(&handler, &DragHandler::moveTileTo);
        // With no view attached the handler must not even remember the frame, or onDragEnd() would
        // have a drag to finish.
        handler.onDrag(&loose, QPointF(10, 10), QString());
        QVERIFY(!handler.draggedFrame());
        handler.onDragEnd();
        QCOMPARE(moves.count(), 0);
    }
};

QTEST_MAIN(TestTileDrag)
#include "moc_TileTestHelpers.cpp"
#include "tst_tiledrag.moc"
