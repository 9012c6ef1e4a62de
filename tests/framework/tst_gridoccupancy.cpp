/*
 * Checks how a CGrid keeps track of which tile covers which cell. Tiles are put in through
 * insertPlacement, then the tests ask for free areas, reading order, removed or overwritten tiles
 * and partial copies. The order queries identify a tile by the pointer to the grid's own name
 * list, while placementFor and removePlacement go by the names. The searches for a free area can
 * change the grid: when nothing fits they enlarge it, so the dimensions are checked along with the
 * cell found. Each test builds its own grid.
 */
#include <QtTest>

#include "CGrid.h"
#include "GridTestHelpers.h"

namespace {

void place(CGrid& grid, const QString& name, int row, int column, unsigned int rowSpan,
           unsigned int columnSpan)
{
    grid.insertPlacement(TilePlacement(TileIdentifier{name}, row, column, rowSpan, columnSpan));
}

// Gives the pointer the order queries need. A new TileIdentifier with the same names would not do,
// because they look for the list the grid itself holds. Null if no such tile is placed.
TileIdentifier* idOf(const CGrid& grid, const QString& name)
{
    const TilePlacement* p = grid.placementFor(TileIdentifier{name});
    return p ? p->identifier : nullptr;
}

} // namespace

class TestGridOccupancy : public QObject
{
    Q_OBJECT

private slots:
    void newGridIsEmpty()
    {
        CGrid grid;
        QCOMPARE(grid.dimensions(), (GridDimensions{0, 0}));
        QVERIFY(!grid.lastTile());
        // An empty grid has no cell (0,0); asking for a cell outside the grid gives null.
        QVERIFY(!grid.cellAt(0, 0));
    }

    // An area is free when it lies wholly inside the grid and touches no tile. Start plus span may
    // reach the size but not pass it: column 1 with span 3 ends at 4 and fits, column 2 with span
    // 3 ends at 5 and does not. An area with a zero span covers no cell, so it is free even
    // outside the grid.
    void areaFreedom_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<uint>("rowSpan");
        QTest::addColumn<uint>("columnSpan");
        QTest::addColumn<bool>("free");
        // 3 x 4 grid with one tile on (0,0).
        QTest::newRow("zero span outside the grid") << 10 << 10 << 0u << 3u << true;
        QTest::newRow("last cell, empty") << 2 << 3 << 1u << 1u << true;
        QTest::newRow("one row past the bottom") << 1 << 0 << 3u << 1u << false;
        QTest::newRow("one column past the right") << 0 << 2 << 1u << 3u << false;
        QTest::newRow("start beyond the last row") << 3 << 0 << 1u << 1u << false;
        QTest::newRow("covers the tile") << 0 << 0 << 2u << 2u << false;
        QTest::newRow("beside the tile") << 0 << 1 << 3u << 3u << true;
        QTest::newRow("negative cell") << -1 << 0 << 1u << 1u << false;
    }
    void areaFreedom()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(uint, rowSpan);
        QFETCH(uint, columnSpan);
        QFETCH(bool, free);
        CGrid grid;
        grid.setDimensions(3, 4);
        place(grid, "A", 0, 0, 1, 1);
        QCOMPARE(grid.isAreaFree(row, column, rowSpan, columnSpan), free);
    }

    // Tiles are inserted as C, A, B, so insertion order cannot pass for reading order. Row 0 reads
    // A A B and an empty cell, row 1 reads A A C and an empty cell, row 2 is empty. Positions
    // count from 1.
    void readingOrderCountsTilesBeforeTopLeftCell()
    {
        CGrid grid;
        grid.setDimensions(3, 4);
        place(grid, "C", 1, 2, 1, 1);
        place(grid, "A", 0, 0, 2, 2);
        place(grid, "B", 0, 2, 1, 1);
        QCOMPARE(grid.readingOrderOf(idOf(grid, "A")), 1);
        QCOMPARE(grid.readingOrderOf(idOf(grid, "B")), 2);
        QCOMPARE(grid.readingOrderOf(idOf(grid, "C")), 3);
        QCOMPARE(grid.lastTile(), idOf(grid, "C"));
        QCOMPARE(grid.previousTile(idOf(grid, "C")), idOf(grid, "B"));
        QVERIFY(!grid.previousTile(idOf(grid, "A")));
        QCOMPARE(grid.tilesBefore(idOf(grid, "B")).size(), 1);
        QCOMPARE(grid.tilesAfter(idOf(grid, "A")).size(), 2);
        // Before (1,2): A and B; after (0,3): A (row 1) and C.
        QCOMPARE(grid.tilesBeforeCell(1, 2).size(), 2);
        // A counts as before (1,2) and also as after (0,3), because its 2 x 2 area has cells on
        // both sides.
        const auto after = grid.tilesAfterCell(0, 3);
        QCOMPARE(after.size(), 2);
        QCOMPARE(grid.lastTileLeftOf(1, 3), idOf(grid, "C"));
        QCOMPARE(grid.lastTileLeftOf(1, 2), idOf(grid, "A"));
        // Row 2 holds no tile and row 7 does not exist; both give null.
        QVERIFY(!grid.lastTileLeftOf(2, 4));
        QVERIFY(!grid.lastTileLeftOf(7, 1));
        VERIFY_GRID_CONSISTENT(grid);
    }

    void orderQueriesIgnoreForeignPointers()
    {
        CGrid grid;
        grid.setDimensions(2, 2);
        place(grid, "A", 0, 0, 1, 1);
        TileIdentifier foreign{"A"};
        QVERIFY2(!grid.previousTile(&foreign), "look-ups by pointer only know the grid's own lists");
        QVERIFY(grid.tilesBefore(&foreign).isEmpty());
        QVERIFY(grid.tilesAfter(&foreign).isEmpty());
    }

    void freeAreaAfterLast()
    {
        CGrid grid;
        grid.setDimensions(3, 4);
        QCOMPARE(grid.findFreeAreaAfterLast(2, 2), (GridCell{0, 0}));
        place(grid, "A", 0, 0, 2, 2);
        QCOMPARE(grid.findFreeAreaAfterLast(2, 2), (GridCell{0, 2}));
        QCOMPARE(grid.dimensions(), (GridDimensions{3, 4}));
    }

    // No cell is free, so the search adds as many rows as the area needs: 2 + 1 = 3, and the tile
    // goes to the first new row.
    void fullGridGrowsByTheRowSpan()
    {
        CGrid grid;
        grid.setDimensions(2, 2);
        place(grid, "A", 0, 0, 2, 2);
        QCOMPARE(grid.findFreeAreaAfterLast(1, 1), (GridCell{2, 0}));
        QCOMPARE(grid.dimensions(), (GridDimensions{3, 2}));
    }

    void freeAreaFromGrowsToTheRequestedRow()
    {
        CGrid grid;
        grid.setDimensions(3, 4);
        // An area 2 rows high starting at row 5 ends with row 6, so the grid grows from 3 rows to
        // 7.
        QCOMPARE(grid.findFreeAreaFrom(2, 2, 5, 0), (GridCell{5, 0}));
        QCOMPARE(grid.dimensions().rows, 7);
    }

    void freeAreaAfterStartsRightOfTheRecord()
    {
        CGrid grid;
        grid.setDimensions(2, 6);
        place(grid, "A", 0, 2, 1, 1);
        const TilePlacement* a = grid.placementFor(TileIdentifier{"A"});
        QCOMPARE(grid.findFreeAreaAfter(1, 1, *a), (GridCell{0, 3}));
        // Names and position equal those of the placed tile, but the list is another object. The
        // grid does not take it for its own record, and the answer is the first cell instead of
        // (0,3).
        const TilePlacement foreign(TileIdentifier{"A"}, 0, 2, 1, 1);
        QCOMPARE(grid.findFreeAreaAfter(1, 1, foreign), (GridCell{0, 0}));
    }

    // Growing rows cannot make room for an area wider than the grid: the
    // search widens the grid instead of looping for ever.
    void searchForAreaWiderThanGridEnds_data()
    {
        QTest::addColumn<int>("search");
        QTest::newRow("after last") << 0;
        QTest::newRow("from a cell") << 1;
        QTest::newRow("after a record") << 2;
    }
    void searchForAreaWiderThanGridEnds()
    {
        QFETCH(int, search);
        CGrid grid;
        grid.setDimensions(2, 3);
        place(grid, "A", 0, 0, 1, 1);
        const TilePlacement a = *grid.placementFor(TileIdentifier{"A"});
        GridCell found;
        if (search == 0)
            found = grid.findFreeAreaAfterLast(2, 5);
        else if (search == 1)
            found = grid.findFreeAreaFrom(2, 5, 0, 0);
        else
            found = grid.findFreeAreaAfter(2, 5, a);
        QVERIFY(grid.dimensions().columns >= 5);
        QVERIFY(grid.isAreaFree(found.row, found.column, 2, 5));
    }

    // A zero span is free anywhere, even on top of a tile, and growing by a row span of 0 would
    // add nothing. The search must still end, and with an empty cell, which here can only be below
    // row 0.
    void zeroSpanSearchOnFullGridEnds()
    {
        CGrid grid;
        grid.setDimensions(1, 1);
        place(grid, "A", 0, 0, 1, 1);
        const GridCell found = grid.findFreeAreaAfterLast(0, 0);
        QVERIFY(!grid.cellAt(found.row, found.column));
        QVERIFY(found.row >= 1);
    }

    // The first argument is the count, the second the first row or column. Column 9 does not exist
    // and a count of -1 removes nothing. Removing row 0 misses A. Ten columns from column 3 are
    // clipped to the one that is there, and A is reported because it loses cells.
    void removeRowsAndColumnsClipAndReportTiles()
    {
        CGrid grid;
        grid.setDimensions(4, 4);
        place(grid, "A", 2, 2, 2, 2);
        QVERIFY(grid.removeColumns(2, 9).isEmpty());
        QVERIFY(grid.removeColumns(-1, 0).isEmpty());
        QCOMPARE(grid.dimensions().columns, 4);
        QCOMPARE(grid.removeRows(1, 0).size(), 0);
        QCOMPARE(grid.dimensions().rows, 3);
        const auto removed = grid.removeColumns(10, 3);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(grid.dimensions(), (GridDimensions{3, 3}));
    }

    void insertReportsOverwrittenAndRemoveClearsWholeArea()
    {
        CGrid grid;
        grid.setDimensions(4, 4);
        place(grid, "A", 0, 0, 2, 2);
        const auto overwritten =
            grid.insertPlacement(TilePlacement(TileIdentifier{"B"}, 1, 1, 2, 2));
        QCOMPARE(overwritten.size(), 1);
        QCOMPARE(*overwritten.first(), TileIdentifier{"A"});
        // Removing B clears its rectangle and names nobody else (A lost (1,1) to B).
        QVERIFY(grid.removePlacement(TilePlacement(TileIdentifier{"B"}, 0, 0, 0, 0)).isEmpty());
        // B was given with position and span 0, so the area cleared is the one the grid recorded
        // for that name.
        QVERIFY(!grid.cellAt(1, 1));
        QVERIFY(grid.cellAt(0, 0));
        QVERIFY(!grid.placementFor(TileIdentifier{"B"}));
        // Removing an unknown tile changes nothing.
        QVERIFY(grid.removePlacement(TilePlacement(TileIdentifier{"Z"}, 0, 0, 1, 1)).isEmpty());
        QVERIFY(grid.placementFor(TileIdentifier{"A"}));
    }

    void workingCopiesTakeTheTilesBefore()
    {
        CGrid grid;
        grid.setDimensions(4, 6);
        place(grid, "A", 0, 0, 2, 2);
        place(grid, "B", 0, 2, 1, 1);
        place(grid, "C", 2, 0, 1, 1);
        CGrid working;
        grid.copyTilesBeforeCell(1, 0, &working);
        QCOMPARE(describeLayout(working), QString("A:0,0,2x2 B:0,2,1x1 | 4x6"));
        // Copying into a grid already in use replaces its contents: B, from the copy before, is
        // gone. The dimensions come along, so it is still 4 x 6.
        grid.copyTilesBefore(idOf(grid, "B"), &working);
        QCOMPARE(describeLayout(working), QString("A:0,0,2x2 | 4x6"));
        QVERIFY2(working.placementFor(TileIdentifier{"A"})->identifier != idOf(grid, "A"),
                 "a working grid keeps its own lists");
        CGrid copy;
        copy.assignFrom(grid);
        QCOMPARE(describeLayout(copy), describeLayout(grid));
        VERIFY_GRID_CONSISTENT(copy);
    }

    // Sizes and cells read from a damaged layout file: the grid stays within
    // its largest size and every search still ends with a cell inside it.
    void hugeSizesAndCellsStayWithinTheLargestGrid_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("int max") << 2147483647;
        QTest::newRow("hundred million") << 100000000;
        // Written as a subtraction because 2147483648 does not fit an int, and negating it would
        // give a wider type than the column's.
        QTest::newRow("int min") << int(-2147483647 - 1);
    }
    void hugeSizesAndCellsStayWithinTheLargestGrid()
    {
        QFETCH(int, value);
        CGrid grid;
        grid.setDimensions(value, value);
        QVERIFY(grid.dimensions().rows <= CGrid::kMaxExtent && grid.dimensions().columns <= CGrid::kMaxExtent);
        grid.setDimensions(4, 4);
        // The grid has 4 rows here, and 4 + 2147483647 overflows an int, so the limit must hold
        // without forming that sum as an int.
        grid.appendRows(value);
        grid.appendColumns(value);
        QVERIFY(grid.dimensions().rows <= CGrid::kMaxExtent && grid.dimensions().columns <= CGrid::kMaxExtent);

        CGrid small;
        small.setDimensions(4, 8);
        place(small, "A", 0, 0, 4, 4);
        const GridCell found = small.findFreeAreaFrom(4, 4, value, value);
        QVERIFY(small.dimensions().rows <= CGrid::kMaxExtent && small.dimensions().columns <= CGrid::kMaxExtent);
        // Being free includes lying inside the grid, so this checks the bounds of the found cell
        // too.
        QVERIFY2(small.isAreaFree(found.row, found.column, 4, 4),
                 qPrintable(QStringLiteral("%1,%2").arg(found.row).arg(found.column)));
        // An area that can never fit still gives an answer inside the grid.
        const GridCell wide = small.findFreeAreaAfterLast(4, unsigned(CGrid::kMaxExtent) + 1);
        QVERIFY(wide.row >= 0 && wide.row < small.dimensions().rows);
        QVERIFY(wide.column >= 0 && wide.column < small.dimensions().columns);
    }
};

QTEST_GUILESS_MAIN(TestGridOccupancy)
#include "tst_gridoccupancy.moc"
