/*
 * Drives the grid layout manager through moves, resizes, merges, unmerges and removals and
 * compares the resulting grid with a layout written as text. The table-driven test fills a fresh
 * manager, runs one operation given as a string, then checks the layout, whether a grid size was
 * published and the grid's consistency. Further tests set up arrangements for pointer identity,
 * blocked areas and outdated name lists, and a seeded random run mixes the operations with view
 * resizes. Expected layouts list tiles by name, not position, as row, column and span, followed by
 * the grid's rows and columns.
 */
#include <QtTest>

#include "CGridLayoutManager.h"
#include "GridTestHelpers.h"

#include <QRandomGenerator>

namespace {

// Grid created 1 x 12, then the tiles inserted in order without saved cells.
// `tiles` reads "A+X:4 B:4 C:4": names joined by '+', then the square span.
void fill(CGridLayoutManager& manager, const QString& tiles)
{
    // One row is enough to start with, because the grid gains rows as tiles land. Three 4 x 4
    // tiles fill columns 0 to 11 and leave the 5 rows seen in kStart.
    manager.setGridSize(1, 12);
    for (const QString& tile : tiles.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = tile.split(':');
        const TileIdentifier names = parts.at(0).split('+');
        const uint span = parts.at(1).toUInt();
        QVERIFY(manager.insertTile(&names, span, span));
    }
}

// The grid's own list for a tile, as the tile view holds it from tileData; a
// copy of the names for a tile that is not on the grid.
TileIdentifier* gridId(CGridLayoutManager& manager, const QString& names, TileIdentifier& spare)
{
    // The caller must keep spare alive while the returned pointer is in use, since that pointer
    // may be spare itself. An unknown name such as Z therefore reaches the manager as a non-null
    // list that matches no tile.
    spare = names.split('+');
    const TilePlacement* p = manager.placementFor(spare);
    return p ? p->identifier : &spare;
}

// Runs "move A 0 9", "resize B 2 2", "merge B A", "mergetab B A",
// "unmerge X 0 5", "remove B" against the manager.
void run(CGridLayoutManager& manager, const QString& operation)
{
    const QStringList w = operation.split(' ');
    // Two spares are needed because a merge holds two lists at once; with one, looking up the
    // second tile would overwrite the names the first pointer may refer to.
    TileIdentifier spare1, spare2;
    const QString& verb = w.at(0);
    if (verb == "move")
        manager.moveTileTo(gridId(manager, w.at(1), spare1), w.at(2).toUInt(), w.at(3).toUInt());
    else if (verb == "resize")
        manager.resizeTile(gridId(manager, w.at(1), spare1), w.at(2).toUInt(), w.at(3).toUInt());
    else if (verb == "merge")
        manager.mergeTile(gridId(manager, w.at(1), spare1), gridId(manager, w.at(2), spare2));
    else if (verb == "mergetab")
        manager.mergeTile(w.at(1), gridId(manager, w.at(2), spare2));
    else if (verb == "unmerge")
        manager.unmergeTile(w.at(1), w.at(2).toUInt(), w.at(3).toUInt());
    else if (verb == "unmergewhole")
        manager.unmergeTile(gridId(manager, w.at(1), spare1));
    else if (verb == "remove")
        manager.removeTile(gridId(manager, w.at(1), spare1));
    else
        QFAIL(qPrintable("unknown operation " + operation));
}

const char* const kABC = "A:4 B:4 C:4";
const char* const kAXBC = "A+X:4 B:4 C:4";
const char* const kStart = "A:0,0,4x4 B:0,4,4x4 C:0,8,4x4 | 5x12";

} // namespace

class TestTileLayoutChanges : public QObject
{
    Q_OBJECT

private slots:
    void layoutAfterOperation_data()
    {
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("layout");
        // Says whether the operation itself must emit gridGeometry. It is independent of the
        // layout: removing B changes the grid and expects no signal, while merging A into itself
        // changes nothing and expects one.
        QTest::addColumn<bool>("published");

        QTest::newRow("move C onto A shifts A and B along")
            << kABC << "move C 0 0" << "A:0,4,4x4 B:0,8,4x4 C:0,0,4x4 | 5x12" << true;
        // Column 9 lies inside C, whose corner is (0,8), and A lands on that corner. Nine plus A's
        // 4 columns makes 13, the new width. C is then placed after A; row 0 has no room left, but
        // A's old cells are free, so C fits at (1,0) in rows 1 to 4.
        QTest::newRow("move A into C widens the grid and takes C's cell")
            << kABC << "move A 0 9" << "A:0,8,4x4 B:0,4,4x4 C:1,0,4x4 | 5x13" << true;
        // Row 50 is limited to 4, the last of 5 rows; A's 4 rows from there need rows 4 to 7,
        // hence 8 rows.
        QTest::newRow("move below the grid comes back to the last row")
            << kABC << "move A 50 0" << "A:4,0,4x4 B:0,4,4x4 C:0,8,4x4 | 8x12" << true;
        // Cell (0,1) is covered by A alone, so A may shift one column. B follows at column 5 and
        // ends at column 8; C would need columns 9 to 12 of a 12-column grid, so it wraps to row
        // 4, the first row below A.
        QTest::newRow("move onto its own cell pushes the later tiles")
            << kABC << "move A 0 1" << "A:0,1,4x4 B:0,5,4x4 C:4,0,4x4 | 9x12" << true;
        QTest::newRow("move of an unknown tile")
            << kABC << "move Z 0 0" << kStart << false;
        QTest::newRow("resize smaller keeps every tile")
            << kABC << "resize B 2 2" << "A:0,0,4x4 B:0,4,2x2 C:0,8,4x4 | 5x12" << true;
        QTest::newRow("resize larger pushes the later tiles")
            << kABC << "resize A 8 8" << "A:0,0,8x8 B:0,8,4x4 C:4,8,4x4 | 8x12" << true;
        QTest::newRow("resize into free cells pulls the next tile back")
            << "A:4 B:2 C:4" << "resize B 4 4" << "A:0,0,4x4 B:0,4,4x4 C:0,8,4x4 | 5x12" << true;
        // Sixteen columns exceed the grid's 12, so the width becomes 16. Beside A there is no room
        // for all of them, and B drops below A's rows 0 to 3.
        QTest::newRow("resize wider than the grid widens it")
            << "A:4 B:4" << "resize B 4 16" << "A:0,0,4x4 B:4,0,4x16 | 9x16" << true;
        QTest::newRow("resize to no cells is refused")
            << kABC << "resize B 0 0" << kStart << false;
        QTest::newRow("resize of an unknown tile")
            << kABC << "resize Z 2 2" << kStart << false;
        // X takes the 4 x 4 span of the tile it leaves. Cell (0,5) belongs to B, so X lands on B's
        // corner (0,4); B moves to column 8 and C wraps to row 4.
        QTest::newRow("unmerge onto B")
            << kAXBC << "unmerge X 0 5" << "A:0,0,4x4 B:0,8,4x4 C:4,0,4x4 X:0,4,4x4 | 9x12" << true;
        QTest::newRow("unmerge below the last row grows the grid to fit")
            << kAXBC << "unmerge X 4 0" << "A:0,0,4x4 B:0,4,4x4 C:0,8,4x4 X:4,0,4x4 | 8x12" << true;
        // Column 50 is limited to 11, a cell of C, so X lands on C's corner (0,8) and C wraps to
        // row 4.
        QTest::newRow("unmerge beyond the last column comes back into the grid")
            << kAXBC << "unmerge X 0 50" << "A:0,0,4x4 B:0,4,4x4 C:4,0,4x4 X:0,8,4x4 | 9x12" << true;
        QTest::newRow("unmerge of a tile's only tab moves the tile")
            << kABC << "unmerge A 0 9" << "A:0,8,4x4 B:0,4,4x4 C:1,0,4x4 | 5x13" << true;
        QTest::newRow("unmerge of a tab no tile holds")
            << kABC << "unmerge Q 0 0" << kStart << false;
        QTest::newRow("unmerge of a whole tile does nothing")
            << kAXBC << "unmergewhole A+X" << "A+X:0,0,4x4 B:0,4,4x4 C:0,8,4x4 | 5x12" << false;
        QTest::newRow("merge B into A leaves B's cells empty")
            << kABC << "merge B A" << "A+B:0,0,4x4 C:0,8,4x4 | 5x12" << true;
        QTest::newRow("merge a tabbed tile adds every tab")
            << kAXBC << "merge A+X C" << "B:0,4,4x4 C+A+X:0,8,4x4 | 5x12" << true;
        QTest::newRow("merge a tile into itself keeps it")
            << kABC << "merge A A" << kStart << true;
        QTest::newRow("merge into an unknown tile")
            << kABC << "merge B Z" << kStart << false;
        QTest::newRow("merge one tab into another tile")
            << kAXBC << "mergetab X B" << "A:0,0,4x4 B+X:0,4,4x4 C:0,8,4x4 | 5x12" << true;
        QTest::newRow("merge a tab the destination already holds")
            << kAXBC << "mergetab X A+X" << "A+X:0,0,4x4 B:0,4,4x4 C:0,8,4x4 | 5x12" << false;
        QTest::newRow("merge a tile's only tab takes the tile off the grid")
            << kABC << "mergetab A B" << "B+A:0,4,4x4 C:0,8,4x4 | 5x12" << true;
        QTest::newRow("merge a tab no tile holds")
            << kABC << "mergetab Q B" << kStart << false;
        QTest::newRow("remove B leaves its cells empty")
            << kABC << "remove B" << "A:0,0,4x4 C:0,8,4x4 | 5x12" << false;
        QTest::newRow("remove an unknown tile")
            << kABC << "remove Z" << kStart << false;
    }

    void layoutAfterOperation()
    {
        QFETCH(QString, tiles);
        QFETCH(QString, operation);
        QFETCH(QString, layout);
        QFETCH(bool, published);
        CGridLayoutManager manager;
        fill(manager, tiles);
        // The spy is created after fill so that sizes published while the tiles were inserted do
        // not count.
        QSignalSpy geometry(&manager, &CGridLayoutManager::gridGeometry);
        run(manager, operation);
        QCOMPARE(describeLayout(manager.grid()), layout);
        QCOMPARE(!geometry.isEmpty(), published);
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void publishedLayoutCarriesTheGridsOwnIdentifiers()
    {
        CGridLayoutManager manager;
        fill(manager, kABC);
        // Stores the pointers rather than the names, because each one must still be a list the
        // grid holds after the move. One signal per tile is expected, three in all.
        QList<TileIdentifier*> ids;
        connect(&manager, qOverload<TileIdentifier*, uint, uint, uint, uint, QRect>(
                              &CGridLayoutManager::tileData),
                this, [&](TileIdentifier* id, uint, uint, uint, uint, QRect) { ids << id; });
        TileIdentifier spare;
        manager.moveTileTo(gridId(manager, "C", spare), 0, 0);
        QCOMPARE(ids.size(), 3);
        for (TileIdentifier* id : ids)
            QVERIFY(manager.grid().holds(id));
        QCOMPARE(manager.cellAt(0, 0), manager.placementFor(TileIdentifier{"C"})->identifier);
    }

    // Blocked at its own cell by an earlier, taller tile, a resized tile is
    // tried right of the tile on its left.
    void resizeBlockedAtItsCellGoesRightOfTheTileOnItsLeft()
    {
        CGridLayoutManager manager;
        manager.setGridSize(8, 12);
        const TileIdentifier l{"L"}, d{"D"}, b{"B"};
        manager.insertTile(&l, 1, 1, QRect(), 1, 0);
        manager.insertTile(&d, 3, 1, QRect(), 0, 4);
        manager.insertTile(&b, 1, 1, QRect(), 1, 3);
        TileIdentifier spare;
        // At (1,3) the 2 x 2 area would need column 4, which D covers in rows 0 to 2. L ends at
        // column 0 of the same row, so the next try is (1,1), covering columns 1 and 2.
        manager.resizeTile(gridId(manager, "B", spare), 2, 2);
        QCOMPARE(describeLayout(manager.grid()), QString("B:1,1,2x2 D:0,4,3x1 L:1,0,1x1 | 8x12"));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    // A tab dropped where its area would overlap a taller tile that began in
    // an earlier row is placed at the next free area instead.
    void unmergeNeverOverlapsATallerEarlierTile()
    {
        CGridLayoutManager manager;
        manager.setGridSize(8, 12);
        const TileIdentifier lx{"L", "X"}, r{"R"};
        manager.insertTile(&lx, 2, 2, QRect(), 0, 0);
        manager.insertTile(&r, 8, 8, QRect(), 0, 4);
        // Cell (1,3) itself is free, but two columns from there reach column 4, which R covers.
        // The search goes forward: (1,2) would fit yet lies behind the start, and (2,0) is the
        // first fit below L.
        manager.unmergeTile(QString("X"), 1, 3);
        QCOMPARE(describeLayout(manager.grid()), QString("L:0,0,2x2 R:0,4,8x8 X:2,0,2x2 | 8x12"));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    void mergeAfterAMoveFindsTilesByName()
    {
        CGridLayoutManager manager;
        fill(manager, kABC);
        TileIdentifier staleB{"B"};
        manager.moveTileTo(&staleB, 0, 0);
        // A frame's own copy of the names still reaches the tile.
        manager.mergeTile(&staleB, manager.placementFor(TileIdentifier{"C"})->identifier);
        QCOMPARE(describeLayout(manager.grid()), QString("A:0,4,4x4 C+B:0,8,4x4 | 5x12"));
        VERIFY_GRID_CONSISTENT(manager.grid());
    }

    // A few thousand random inserts, moves, resizes, merges, unmerges,
    // removals and view resizes; the grid stays consistent after every step.
    void randomOperationsKeepTheGridConsistent()
    {
        // A fixed seed repeats the same sequence in each run, so the step number in a failure
        // message can be reproduced.
        QRandomGenerator random(20261216);
        CGridLayoutManager manager;
        manager.setGridSize(3, 10);
        const QList<GRIDSquaredTileSize> sizes{eOneCellTile, eSmallTile, eMediumTile, eLargeTile,
                                              eSixByFourTile, eNoTileSize};
        int nextName = 0;
        // Returns null on an empty grid. The callers below run only with at least two tiles
        // placed, or more than 14 at the end of a step, so they use the result unchecked.
        auto anyTile = [&]() -> const TilePlacement* {
            const QList<TilePlacement*> all = manager.grid().placements();
            return all.isEmpty() ? nullptr : all.at(random.bounded(all.size()));
        };
        // The margin lets a cell fall outside the grid: with 5 rows and a margin of 4 the row
        // ranges from 0 to 8, while the last valid row is 4.
        auto anyCell = [&](int margin) {
            const GridDimensions size = manager.grid().dimensions();
            return GridCell{int(random.bounded(size.rows + margin)),
                            int(random.bounded(size.columns + margin))};
        };
        for (int step = 0; step < 3000; ++step) {
            const int choice = random.bounded(100);
            QString what;
            // Inserting whenever fewer than two tiles are placed keeps the other branches supplied
            // with a tile to act on.
            if (choice < 22 || manager.grid().placements().size() < 2) {
                const TileSpan span = tileSpan(sizes.at(random.bounded(sizes.size())));
                const TileIdentifier names{QString("T%1").arg(nextName++)};
                const GridCell cell = random.bounded(2) ? anyCell(3) : GridCell{};
                manager.insertTile(&names, span.rowSpan, span.columnSpan, QRect(), cell.row,
                                   cell.column);
                what = "insert " + names.join('+');
            } else if (choice < 45) {
                const TilePlacement* p = anyTile();
                const GridCell cell = anyCell(4);
                // The text is built before the call because the call may change or drop the names
                // it reads.
                what = QString("move %1 to %2,%3").arg(p->identifier->join('+')).arg(cell.row).arg(cell.column);
                manager.moveTileTo(p->identifier, uint(cell.row), uint(cell.column));
            } else if (choice < 62) {
                const TilePlacement* p = anyTile();
                const TileSpan span = tileSpan(sizes.at(random.bounded(sizes.size())));
                what = QString("resize %1").arg(p->identifier->join('+'));
                manager.resizeTile(p->identifier, span.rowSpan, span.columnSpan);
            } else if (choice < 72) {
                const TilePlacement* p = anyTile();
                what = QString("remove %1").arg(p->identifier->join('+'));
                manager.removeTile(p->identifier);
            } else if (choice < 78) {
                const TilePlacement* source = anyTile();
                const TilePlacement* destination = anyTile();
                what = "merge";
                manager.mergeTile(source->identifier, destination->identifier);
            } else if (choice < 84) {
                const TilePlacement* source = anyTile();
                const TilePlacement* destination = anyTile();
                what = "merge tab";
                manager.mergeTile(source->identifier->first(), destination->identifier);
            } else if (choice < 94) {
                const TilePlacement* source = anyTile();
                const QString tab = source->identifier->at(random.bounded(source->identifier->size()));
                const GridCell cell = anyCell(4);
                what = QString("unmerge %1 to %2,%3").arg(tab).arg(cell.row).arg(cell.column);
                manager.unmergeTile(tab, uint(cell.row), uint(cell.column));
            } else {
                const int rows = random.bounded(1, 12);
                const int columns = random.bounded(1, 16);
                what = QString("view %1x%2").arg(rows).arg(columns);
                manager.setGridSize(rows, columns);
            }
            const QString problem = gridInconsistency(manager.grid());
            QVERIFY2(problem.isEmpty(), qPrintable(QString("step %1 (%2): %3 in %4")
                                                       .arg(step).arg(what, problem,
                                                                      describeLayout(manager.grid()))));
            // Keep the grid from growing without bound: a view resize shrinks it to its tiles.
            if (manager.grid().placements().size() > 14)
                manager.removeTile(anyTile()->identifier);
            // One cell is only a request; the grid stays large enough for its tiles.
            if (manager.grid().dimensions().rows > 60)
                manager.setGridSize(1, 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestTileLayoutChanges)
#include "tst_tilelayoutchanges.moc"
