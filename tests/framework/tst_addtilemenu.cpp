/*
 * Checks the "Add Tile" menu of CCustomTVArea: its title, the state of its entries, the signal
 * sent when one is picked, and where a right click opens it. The menu's first action is a title
 * that cannot be picked, so the entries start at index 1. An entry is disabled while its tile is
 * in use and is enabled again by enableTileEntries() with the tile's name.
 */
#include <QtTest>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include "CCustomTVArea.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "TileTestHelpers.h"

class TestAddTileMenu : public QObject
{
    Q_OBJECT

private slots:
    void firstEntryIsTheDisabledTitle()
    {
        CCustomTVArea area;
        const QList<QAction*> actions = area.addTileMenu()->actions();
        // The title is there before any tile has been added.
        QCOMPARE(actions.size(), 1);
        auto* title = qobject_cast<QWidgetAction*>(actions.first());
        QVERIFY(title);
        QVERIFY(!title->isEnabled());
        auto* label = qobject_cast<QLabel*>(title->defaultWidget());
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Add Tile"));
        QVERIFY(label->font().bold());
        QCOMPARE(label->styleSheet(), QString("background-color:#4a4848;color:#efeded;"));
        QVERIFY(area.addTileMenu()->styleSheet().startsWith("background:none;font-family:"));
    }

    void entriesAreCheckedAndDisabledWhileTheirTileIsShown()
    {
        CCustomTVArea area;
        TestTile shown("A", "A Tile");
        TestTile hidden("B", "B Tile");
        // The tile is made visible before its entry is added, so the entry has a shown tile to
        // report as checked and disabled.
        shown.show();
        area.addTileEntry(&shown, "A Tile", eMediumTile);
        area.addTileEntry(&hidden, "B Tile", eSmallTile);
        const QList<QAction*> actions = area.addTileMenu()->actions();
        QCOMPARE(actions.size(), 3);
        QVERIFY(actions[1]->isCheckable());
        QVERIFY(actions[1]->isChecked());
        QVERIFY(!actions[1]->isEnabled());
        QVERIFY(!actions[2]->isChecked());
        QVERIFY(actions[2]->isEnabled());
    }

    // Small, large and one-cell sizes are kept. Six by four, full view and no size at all fall
    // back to medium.
    void pickingAnEntryAsksForItsTileAtItsRememberedSize_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("expected");
        QTest::newRow("small stays small") << int(eSmallTile) << int(eSmallTile);
        QTest::newRow("large stays large") << int(eLargeTile) << int(eLargeTile);
        QTest::newRow("one cell stays one cell") << int(eOneCellTile) << int(eOneCellTile);
        QTest::newRow("six by four comes back medium") << int(eSixByFourTile) << int(eMediumTile);
        QTest::newRow("full view comes back medium") << int(eFullViewTile) << int(eMediumTile);
        QTest::newRow("none comes back medium") << int(eNoTileSize) << int(eMediumTile);
    }

    void pickingAnEntryAsksForItsTileAtItsRememberedSize()
    {
        QFETCH(int, remembered);
        CCustomTVArea area;
        TestTile tile("A", "A Tile");
        area.addTileEntry(&tile, "A Tile", eMediumTile);
        // The size is remembered under the tile's name and wins over the one given with the entry:
        // the small row expects small although the entry was added as medium.
        area.rememberTileSize("A Tile", GRIDSquaredTileSize(remembered));
        QSignalSpy add(&area, &CCustomTVArea::addTileToTileView);
        QAction* entry = area.addTileMenu()->actions().at(1);
        // The tile was never shown, so the entry is enabled. QAction::trigger() does nothing on a
        // disabled action, and no signal would arrive.
        entry->trigger();
        QCOMPARE(add.count(), 1);
        QCOMPARE(add[0][0].value<QWidget*>(), static_cast<QWidget*>(&tile));
        QTEST(int(add[0][1].value<GRIDSquaredTileSize>()), "expected");
        QCOMPARE(add[0][2].toInt(), -1);
        QVERIFY2(!entry->isEnabled(), "a picked entry is disabled");
    }

    void closedTilesEntryIsEnabledAgainIgnoringCase()
    {
        CCustomTVArea area;
        TestTile tile("A", "Position Tile");
        area.addTileEntry(&tile, "POSITION tile", eMediumTile);
        QAction* entry = area.addTileMenu()->actions().at(1);
        entry->trigger();
        QVERIFY(!entry->isEnabled());
        // The name differs from the entry's text only in case, "Position Tile" against "POSITION
        // tile", and must still match.
        area.enableTileEntries({"Position Tile"});
        QVERIFY(entry->isEnabled());
        QVERIFY(!entry->isChecked());
        QVERIFY2(!area.addTileMenu()->actions().at(0)->isEnabled(), "the title stays disabled");
    }

    void rightClickOpensMenuOnlyOutsideTiles()
    {
        CCustomTVArea area;
        CTileView view;
        view.setTileArea(&area);
        area.show();
        view.resizeTileView(QSize(800, 600));
        TestTile tile("A", "A Tile");
        view.addTile(&tile, eMediumTile);
        // The two points below rely on this single tile: (100, 100) has to fall inside it and
        // (500, 100) outside it in a view 800 wide.
        QCOMPARE(view.tileRects().size(), 1);

        // The points are chosen in scene coordinates, but a context menu event carries viewport
        // coordinates and a global position, so both are derived from the mapped point.
        const QPoint insideTile = area.mapFromScene(QPointF(100, 100));
        QContextMenuEvent onTile(QContextMenuEvent::Mouse, insideTile,
                                 area.viewport()->mapToGlobal(insideTile));
        QApplication::sendEvent(area.viewport(), &onTile);
        QVERIFY2(!area.addTileMenu()->isVisible(), "no context menu inside a tile");

        const QPoint freeSpace = area.mapFromScene(QPointF(500, 100));
        QContextMenuEvent onFree(QContextMenuEvent::Mouse, freeSpace,
                                 area.viewport()->mapToGlobal(freeSpace));
        QApplication::sendEvent(area.viewport(), &onFree);
        QVERIFY(onFree.isAccepted());
        // Polls, because the menu may become visible only after the event has been handled.
        QTRY_VERIFY(area.addTileMenu()->isVisible());
        area.addTileMenu()->hide();
        // The tile is a local declared after the view and is destroyed before it, so the view
        // closes it while it still exists.
        view.closeAllTiles();
    }

    // A reconnect clears the menu and fills it again: the title comes back with it.
    void clearingRemovesTheEntriesAndKeepsTheTitle()
    {
        CCustomTVArea area;
        TestTile tile("A", "A Tile");
        area.addTileEntry(&tile, "A Tile", eMediumTile);
        area.clearAddTileMenu();
        area.addTileEntry(&tile, "A Tile", eMediumTile);
        const QList<QAction*> actions = area.addTileMenu()->actions();
        // Title and one entry. An entry left over from before the clearing would make three, and a
        // lost title would make one.
        QCOMPARE(actions.size(), 2);
        auto* title = qobject_cast<QWidgetAction*>(actions.at(0));
        QVERIFY(title);
        QCOMPARE(qobject_cast<QLabel*>(title->defaultWidget())->text(), QString("Add Tile"));
        QVERIFY(!title->isEnabled());
        QCOMPARE(actions.at(1)->text(), QString("A Tile"));
    }
};

// Needs a full QApplication, since the tests create widgets and send them events.
QTEST_MAIN(TestAddTileMenu)
#include "moc_TileTestHelpers.cpp"
#include "tst_addtilemenu.moc"
