/*
 * Tests how the grid layout manager places inserted tiles, sizes the grid and publishes the
 * result. A tile goes to its saved cell when that is free, otherwise to the first fit after the
 * last tile, and rows are added as needed. Tiles that are too wide, or that arrive before the grid
 * has a size, wait in a pending list which a later setGridSize tries again. Recorder copies what
 * the manager emits, so tests can tell which tiles were announced, with which rectangle, and how
 * often the size was.
 */
#include <QtTest>

#include "CGridLayoutManager.h"
#include "GridTestHelpers.h"

namespace {

struct Published
{
    QString names;
    uint row, column, rowSpan, columnSpan;
    QRect rect;
};

// Records what the manager publishes, in order.
class Recorder : public QObject
{
public:
    // Signals sent before construction are not recorded, so tests create it after their setup.
    // Lambda receivers need no Q_OBJECT, and passing this as context ends the connections with the
    // recorder.
    explicit Recorder(CGridLayoutManager& manager)
    {
        connect(&manager, qOverload<TileIdentifier*, uint, uint, uint, uint, QRect>(
                              &CGridLayoutManager::tileData),
                this, [this](TileIdentifier* id, uint r, uint c, uint rs, uint cs, QRect rect) {
                    // Joins the names at once, so a record stays valid when the manager later
                    // changes or frees the list.
                    tiles.append({id->join('+'), r, c, rs, cs, rect});
                });
        connect(&manager, &CGridLayoutManager::gridGeometry, this,
                [this](uint rows, uint columns) { geometry.append({int(rows), int(columns)}); });
    }
    QList<Published> tiles;
    QList<GridDimensions> geometry;
};

} // namespace

class TestTilePlacement : public QObject
{
    Q_OBJECT

private slots:
    void mediumTilesFillARowThenGrowTheGrid()
    {
        CGridLayoutManager manager;
        QCOMPARE(manager.setGridSize(1, 12), (GridDimensions{1, 12}));
        const QList<GridCell> expected{{0, 0}, {0, 4}, {0, 8}, {4, 0}};
        // Growth adds the whole row span: 1 + 4 = 5 for the first tile and 5 + 4 = 9 for the
        // fourth, although that one starts at row 4 and would need only 8.
        const QList<int> rowsAfter{5, 5, 5, 9};
        for (int i = 0; i < expected.size(); ++i) {
            const TileIdentifier names{QString("T%1").arg(i)};
            QVERIFY(manager.insertTile(&names, 4, 4));
            const TilePlacement* p = manager.placementFor(names);
            QVERIFY(p);
            QCOMPARE(p->topLeft(), expected.at(i));
            QCOMPARE(manager.grid().dimensions().rows, rowsAfter.at(i));
            VERIFY_GRID_CONSISTENT(manager.grid());
        }
    }

    void insertPublishesOnlyTheInsertedTile()
    {
        CGridLayoutManager manager;
        manager.setGridSize(1, 12);
        const TileIdentifier a{"A"}, b{"B"};
        manager.insertTile(&a, 4, 4);
        Recorder recorder(manager);
        const QRect saved(10, 20, 315, 315);
        manager.insertTile(&b, 4, 4, saved);
        QCOMPARE(recorder.tiles.size(), 1);
        QCOMPARE(recorder.tiles.first().names, QString("B"));
        QCOMPARE(recorder.tiles.first().column, 4u);
        QCOMPARE(recorder.tiles.first().rect, saved);
        // A had already grown the grid to 5 rows, yet the size is sent again, once.
        QCOMPARE(recorder.geometry, (QList<GridDimensions>{{5, 12}}));
    }

    void savedCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedColumn");
        // Grid 8 x 12 holding A at (0,0) 4x4 and B at (4,8) 4x4. "After the last
        // tile" scans from (4,9): the grid grows and the first fit is (5,0).
        QTest::newRow("free saved cell kept although earlier cells are free") << 4 << 0 << 4 << 0;
        // Column 2 lies inside A's columns 0 to 3. From (4,9) four columns would reach column 12,
        // outside the grid, so the scan moves to row 5, where rows 5 to 8 need a ninth row.
        QTest::newRow("blocked saved cell goes after the last tile") << 0 << 2 << 5 << 0;
        QTest::newRow("saved cell outside the grid goes after the last tile") << 20 << 0 << 5 << 0;
        QTest::newRow("no saved cell") << -1 << -1 << 5 << 0;
    }
    void savedCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedColumn);
        CGridLayoutManager manager;
        manager.setGridSize(8, 12);
        const TileIdentifier a{"A"}, b{"B"}, c{"C"};
        manager.insertTile(&a, 4, 4, QRect(), 0, 0);
        manager.insertTile(&b, 4, 4, QRect(), 4, 8);
        QVERIFY(manager.insertTile(&c, 4, 4, QRect(), row, column));
        QCOMPARE(manager.placementFor(c)->topLeft(), (GridCell{expectedRow, expectedColumn}));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void tileWiderThanGridWaitsUntilItFits()
    {
        CGridLayoutManager manager;
        manager.setGridSize(4, 3);
        Recorder recorder(manager);
        const TileIdentifier wide{"W"};
        const QRect saved(5, 5, 315, 475);
        // Width decides here: 4 columns cannot fit into 3, whereas missing rows would simply be
        // added. False means the tile is waiting, not lost.
        QVERIFY(!manager.insertTile(&wide, 6, 4, saved, 1, 0));
        QCOMPARE(manager.pendingTiles().size(), 1);
        QVERIFY(recorder.tiles.isEmpty());

        // Still too narrow: stays pending with its spans.
        manager.setGridSize(4, 3);
        QCOMPARE(manager.pendingTiles().size(), 1);
        QCOMPARE(manager.pendingTiles().first()->rowSpan, 6u);
        QCOMPARE(manager.pendingTiles().first()->columnSpan, 4u);
        QVERIFY(recorder.tiles.isEmpty());

        manager.setGridSize(4, 4);
        QVERIFY(manager.pendingTiles().isEmpty());
        QCOMPARE(recorder.tiles.size(), 1);
        QCOMPARE(recorder.tiles.first().rect, saved);
        QCOMPARE(recorder.tiles.first().row, 1u);
        QCOMPARE(recorder.tiles.first().rowSpan, 6u);
        // Six rows starting at saved row 1 reach row 6, so the grid has 7 rows.
        QCOMPARE(manager.grid().dimensions(), (GridDimensions{7, 4}));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void pendingEntryIsUpdatedNotDuplicated()
    {
        CGridLayoutManager manager;
        const TileIdentifier a{"A"};
        const QRect first(1, 1, 10, 10);
        // No size has been set, so both inserts go to the pending list under the same names. The
        // second call replaces the spans and the cell, but the first rectangle is kept.
        manager.insertTile(&a, 4, 4, first, 2, 3);
        manager.insertTile(&a, 2, 2, QRect(9, 9, 9, 9), 0, 1);
        QCOMPARE(manager.pendingTiles().size(), 1);
        const PendingTile* entry = manager.pendingTiles().first();
        QCOMPARE(entry->columnSpan, 2u);
        QCOMPARE(entry->row, 0);
        QCOMPARE(entry->savedRect, first);
    }

    void tilesInsertedBeforeTheFirstSizeArePlacedInOrder()
    {
        CGridLayoutManager manager;
        const TileIdentifier a{"A"}, b{"B"}, c{"C"};
        QVERIFY(!manager.insertTile(&a, 2, 2));
        QVERIFY(!manager.insertTile(&b, 2, 2));
        QVERIFY(!manager.insertTile(&c, 8, 8));
        manager.setGridSize(2, 6);
        QCOMPARE(manager.placementFor(a)->topLeft(), (GridCell{0, 0}));
        QCOMPARE(manager.placementFor(b)->topLeft(), (GridCell{0, 2}));
        QVERIFY2(!manager.placementFor(c), "an 8-column tile waits on a 6-column grid");
        QCOMPARE(manager.pendingTiles().size(), 1);
        manager.setGridSize(2, 8);
        // Eight columns are now enough, but A and B occupy rows 0 and 1, so C begins at row 2 and
        // the grid grows beyond the 2 rows asked for.
        QCOMPARE(manager.placementFor(c)->topLeft(), (GridCell{2, 0}));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void pendingTileKeepsItsOwnCopyOfTheNames()
    {
        CGridLayoutManager manager;
        {
            // Destroyed before the grid gets a size, so a stored pointer would dangle by the time
            // the tile is placed.
            const TileIdentifier temporary{"A"};
            manager.insertTile(&temporary, 1, 1);
        }
        manager.setGridSize(1, 1);
        QVERIFY(manager.placementFor(TileIdentifier{"A"}));
    }

    void gridNeverShrinksBelowItsTiles_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("expectedRows");
        QTest::addColumn<int>("expectedColumns");
        // A 2x2 tile reaching row 5 and column 7.
        QTest::newRow("smaller than the tiles") << 2 << 2 << 6 << 8;
        QTest::newRow("larger") << 10 << 12 << 10 << 12;
        QTest::newRow("negative") << -3 << -3 << 6 << 8;
    }
    void gridNeverShrinksBelowItsTiles()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, expectedRows);
        QFETCH(int, expectedColumns);
        CGridLayoutManager manager;
        manager.setGridSize(8, 8);
        const TileIdentifier a{"A"};
        manager.insertTile(&a, 2, 2, QRect(), 4, 6);
        // The extent is an index, not a count: 4 + 2 - 1 = 5 and 6 + 2 - 1 = 7. The smallest grid
        // is one more each way, 6 x 8.
        QCOMPARE(manager.usedExtent(), (GridCell{5, 7}));
        QCOMPARE(manager.setGridSize(rows, columns), (GridDimensions{expectedRows, expectedColumns}));
        QCOMPARE(manager.placementFor(a)->topLeft(), (GridCell{4, 6}));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void tileWithoutNamesIsRefused()
    {
        CGridLayoutManager manager;
        manager.setGridSize(2, 2);
        const TileIdentifier nameless;
        // An empty list and a null pointer are both refused outright and must not be left pending.
        QVERIFY(!manager.insertTile(&nameless, 1, 1));
        QVERIFY(!manager.insertTile(nullptr, 1, 1));
        QVERIFY(manager.grid().placements().isEmpty());
        QVERIFY(manager.pendingTiles().isEmpty());
    }

    void emptyGridIsAtLeastOneCell()
    {
        CGridLayoutManager manager;
        // An empty grid reports the same extent as one with a single one-cell tile in the first
        // cell, so its minimum size is 1 x 1.
        QCOMPARE(manager.usedExtent(), (GridCell{0, 0}));
        QCOMPARE(manager.setGridSize(0, 0), (GridDimensions{1, 1}));
    }

    void publishingAnEmptyGridSendsOnlyItsSize()
    {
        CGridLayoutManager manager;
        manager.setGridSize(3, 4);
        Recorder recorder(manager);
        manager.publishLayout();
        QVERIFY(recorder.tiles.isEmpty());
        QCOMPARE(recorder.geometry, (QList<GridDimensions>{{3, 4}}));
    }

    void shortTileDataSignalMeansNullRect()
    {
        CGridLayoutManager manager;
        manager.setGridSize(1, 4);
        // The string form looks the five-argument signature up at run time, so isValid must hold
        // before the count means anything.
        QSignalSpy spy(&manager, SIGNAL(tileData(TileIdentifier*, uint, uint, uint, uint)));
        QVERIFY(spy.isValid());
        const TileIdentifier a{"A"};
        manager.insertTile(&a, 1, 1);
        QCOMPARE(spy.count(), 1);
    }

    // Inserting a tile that is already placed with a smaller span must clear
    // its whole old area, not just the new one.
    void reinsertingAPlacedTileClearsItsOldArea_data()
    {
        QTest::addColumn<uint>("span");
        QTest::addColumn<QString>("layout");
        QTest::newRow("smaller") << 2u << "A:0,0,2x2 B:0,4,4x4 | 5x12";
        // From (0,0) the 8 columns would run into B's columns 4 to 7. Row 4 is the first row below
        // B, so A goes there and its old cells at the top become free.
        QTest::newRow("larger, blocked by B") << 8u << "A:4,0,8x8 B:0,4,4x4 | 16x12";
    }
    void reinsertingAPlacedTileClearsItsOldArea()
    {
        QFETCH(uint, span);
        QFETCH(QString, layout);
        CGridLayoutManager manager;
        manager.setGridSize(1, 12);
        const TileIdentifier a{"A"}, b{"B"};
        manager.insertTile(&a, 4, 4);
        manager.insertTile(&b, 4, 4);
        QVERIFY(manager.insertTile(&a, span, span, QRect(), 0, 0));
        QCOMPARE(describeLayout(manager.grid()), layout);
        VERIFY_GRID_CONSISTENT(manager.grid());
    }
};

QTEST_GUILESS_MAIN(TestTilePlacement)
#include "tst_tileplacement.moc"
