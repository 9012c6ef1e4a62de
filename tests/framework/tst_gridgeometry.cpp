/*
 * Checks the arithmetic and the value types under the tile grid, without building a grid or a
 * widget. Tile sizes become cell spans and back, name lists are compared and joined, placement
 * records are copied and edited, and a CGridUIManager converts between cells and pixels at several
 * scales. Qt Test runs a function ending in _data first, and the test of the same name reads its
 * rows through QFETCH. The tests share no state, so one can run alone.
 */
#include <QtTest>

#include "CGridUIManager.h"
#include "GridTypes.h"

class TestGridGeometry : public QObject
{
    Q_OBJECT

private slots:
    void spanOfEachSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("rows");
        QTest::addColumn<uint>("columns");
        QTest::newRow("one cell") << 0 << 1u << 1u;
        QTest::newRow("small") << 1 << 2u << 2u;
        QTest::newRow("medium") << 2 << 4u << 4u;
        QTest::newRow("large") << 3 << 8u << 8u;
        QTest::newRow("six by four is 6 rows, 4 columns") << 4 << 6u << 4u;
        QTest::newRow("full view placed as medium") << 5 << 4u << 4u;
        QTest::newRow("none placed as medium") << 6 << 4u << 4u;
        QTest::newRow("unknown value placed as medium") << 42 << 4u << 4u;
    }
    void spanOfEachSize()
    {
        QFETCH(int, size);
        QFETCH(uint, rows);
        QFETCH(uint, columns);
        const TileSpan span = tileSpan(GRIDSquaredTileSize(size));
        QCOMPARE(span.rowSpan, rows);
        QCOMPARE(span.columnSpan, columns);
    }

    // The way back from span to size is not a full inverse. 6 rows by 4 columns gives size 4, but
    // 4 by 6 matches nothing and falls back to 2, the medium size, as 3 by 3 does.
    void sizeForSpan_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("size");
        QTest::newRow("1x1") << 1 << 1 << 0;
        QTest::newRow("2x2") << 2 << 2 << 1;
        QTest::newRow("8x8") << 8 << 8 << 3;
        QTest::newRow("6x4") << 6 << 4 << 4;
        QTest::newRow("4x6 has no size") << 4 << 6 << 2;
        QTest::newRow("3x3 has no size") << 3 << 3 << 2;
    }
    void sizeForSpan()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, size);
        QCOMPARE(int(tileSizeForSpan(rows, columns)), size);
    }

    void matchingIgnoresOrderButEqualityDoesNot()
    {
        const TileIdentifier ab{"A", "B"};
        const TileIdentifier ba{"B", "A"};
        QVERIFY(identifierMatches(&ab, ba));
        QVERIFY(!identifiersEqual(&ab, &ba));
        QVERIFY(identifiersEqual(&ab, &ab));
        QVERIFY2(!identifierMatches(&ab, TileIdentifier{"A"}), "a different count never matches");
        const TileIdentifier empty;
        QVERIFY2(!identifierMatches(&empty, empty), "an identifier without names matches nothing");
        QVERIFY(!identifierMatches(nullptr, ab));
        // Null equals nothing, not even another null.
        QVERIFY(!identifiersEqual(nullptr, nullptr));
    }

    void joinKeepsOrderAndHandlesNull()
    {
        const TileIdentifier a{"A"};
        const TileIdentifier bc{"B", "C"};
        QScopedPointer<TileIdentifier> joined(joinIdentifiers(&a, &bc));
        QCOMPARE(*joined, (TileIdentifier{"A", "B", "C"}));
        QScopedPointer<TileIdentifier> alone(joinIdentifiers(&a, nullptr));
        QCOMPARE(*alone, a);
        // A null second list counts as no names, but a null first list gives null even when the
        // second has names.
        QVERIFY(!joinIdentifiers(nullptr, &bc));
    }

    void placementCopiesOwnNamesAndEditsThemInPlace()
    {
        TilePlacement fresh;
        QCOMPARE(fresh.row, -1);
        QCOMPARE(fresh.column, -1);
        QCOMPARE(fresh.rowSpan, 0u);
        QVERIFY(!fresh.identifier);

        TilePlacement record(TileIdentifier{"A"}, 1, 2, 4, 4);
        TilePlacement copy(record);
        // The copy needs a list of its own: with a shared pointer, renaming one record would
        // rename the other.
        QVERIFY(copy.identifier != record.identifier);
        QCOMPARE(*copy.identifier, *record.identifier);
        QCOMPARE(copy.row, 1);
        QCOMPARE(copy.columnSpan, 4u);

        TileIdentifier* before = record.identifier;
        record.addName("B");
        // Adding a name that is already present changes nothing, so the list stays A, B.
        record.addName("A");
        QCOMPARE(*record.identifier, (TileIdentifier{"A", "B"}));
        record.removeName("A");
        QCOMPARE(*record.identifier, TileIdentifier{"B"});
        record.setName("C");
        QCOMPARE(*record.identifier, TileIdentifier{"C"});
        QVERIFY2(record.identifier == before, "edits keep the list the grid's cells point to");
        record.setNames(nullptr);
        QVERIFY(!record.identifier);
        fresh.addName("X");
        QCOMPARE(*fresh.identifier, TileIdentifier{"X"});
    }

    // Cell and gap are 75 and 5 pixels times the scale, each truncated on its own. At 144 DPI the
    // scale is 1.5, so 112.5 becomes 112 and 7.5 becomes 7.
    void scaledCellAndGap_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("gap");
        QTest::newRow("96") << 96.0 << 75 << 5;
        QTest::newRow("120 truncates 93.75") << 120.0 << 93 << 6;
        QTest::newRow("144") << 144.0 << 112 << 7;
        QTest::newRow("192") << 192.0 << 150 << 10;
    }
    void scaledCellAndGap()
    {
        QFETCH(double, dpi);
        QFETCH(int, cell);
        QFETCH(int, gap);
        const CGridUIManager ui(dpi / 96.0);
        QCOMPARE(ui.cellWidth(), cell);
        QCOMPARE(ui.cellHeight(), cell);
        QCOMPARE(ui.horizontalGap(), gap);
        QCOMPARE(ui.verticalGap(), gap);
    }

    void defaultScaleIsOne()
    {
        const CGridUIManager ui;
        QCOMPARE(ui.scale(), 1.0);
        QCOMPARE(ui.cellWidth(), 75);
    }

    // A span counts only the gaps between its cells: 4 cells take 4 * 75 + 3 * 5 = 315. An extent
    // adds a gap at both outer edges: 2 cells take 2 * 75 + 3 * 5 = 165. Cell n starts at 5 + n *
    // 80, so column 3 starts at 245.
    void pixelSizesAt96Dpi()
    {
        const CGridUIManager ui;
        QCOMPARE(ui.spanWidth(4), 315);
        QCOMPARE(ui.spanHeight(4), 315);
        QCOMPARE(ui.spanWidth(8), 635);
        QCOMPARE(ui.spanHeight(2), 155);
        QCOMPARE(ui.extentWidth(2), 165);
        QCOMPARE(ui.extentHeight(1), 85);
        QCOMPARE(ui.cellX(3), 245);
        QCOMPARE(ui.cellY(0), 5);
        // (1000 - 5) / 80 is 12.4, so 12 whole columns fit. One row needs 75 + 2 * 5 = 85 pixels,
        // hence none at 84. A width smaller than one gap gives 0, not a negative count.
        QCOMPARE(ui.columnsForWidth(1000), 12);
        QCOMPARE(ui.rowsForHeight(85), 1);
        QCOMPARE(ui.rowsForHeight(84), 0);
        QCOMPARE(ui.columnsForWidth(3), 0);
    }

    void originShiftsCellPositions()
    {
        CGridUIManager ui;
        ui.setOriginX(10);
        ui.setOriginY(20);
        QCOMPARE(ui.cellX(3), 255);
        QCOMPARE(ui.cellY(1), 105);
        QCOMPARE(ui.cellAtPoint(250, 90), (GridCell{1, 3}));
    }

    // A point changes to the next column before that column's drawn edge: column 1 starts at 85
    // but takes points from 70, column 2 starts at 165 but takes them from 155. No grid size
    // limits the result, so a caller has to compare it with its own grid.
    void cellAtPoint_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("worked example") << 250 << 90 << 1 << 3;
        QTest::newRow("origin") << 0 << 0 << 0 << 0;
        QTest::newRow("last pixel of column 0") << 69 << 69 << 0 << 0;
        QTest::newRow("first pixel of column 1") << 70 << 70 << 1 << 1;
        QTest::newRow("last pixel of column 1") << 154 << 154 << 1 << 1;
        QTest::newRow("first pixel of column 2") << 155 << 155 << 2 << 2;
        QTest::newRow("far outside the grid") << 8000 << 4000 << 49 << 99;
    }
    void cellAtPoint()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, row);
        QFETCH(int, column);
        const CGridUIManager ui;
        const GridCell cell = ui.cellAtPoint(x, y);
        QCOMPARE(cell.row, row);
        QCOMPARE(cell.column, column);
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
