/*
 * Checks the large and medium port views on their own, with models filled by hand instead of
 * decoded frames. The usual path is a row list, a model that is given the list's address, and a
 * view that is given the model; the tests then read the table inside a page for hidden rows,
 * column widths and header text. Serial lists start with a leading row the views keep hidden, so
 * their ports begin at row 1, while interface mode lists begin at row 0. Tests of pixel sizes
 * first fix the screen DPI, since the expected numbers scale with it.
 */
#include <QtTest>

#include <QFontMetrics>

#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "CInterfaceModeModel.h"
#include "CPageNavigator.h"
#include "CPortConfigLargeTileWidget.h"
#include "CPortConfigMediumTileWidget.h"
#include "CPortTablePages.h"
#include "CSerialConfigModel.h"
#include "FixedScreenDpi.h"
#include "SharedWidgets.h"

namespace {

// Builds the list the way the tile holds it: the initial row first, then COM1 upwards.
// serialRows(3) therefore has four rows, and the row index equals the COM number.
CSerialConfigRowList serialRows(int ports)
{
    CSerialConfigRowList rows = initialSerialRowList();
    for (int i = 1; i <= ports; ++i) {
        CSerialConfigRow row;
        row.port = QStringLiteral("COM%1").arg(i);
        row.baudRate = 9600;
        rows << row;
    }
    return rows;
}

// No leading row is added, so COM1 is row 0 and modeRows(10) ends with COM10 at row 9.
CInterfaceModeRowList modeRows(int ports)
{
    CInterfaceModeRowList rows;
    for (int i = 1; i <= ports; ++i)
        rows << CInterfaceModeRow(QStringLiteral("COM%1").arg(i), "ORVANE", "ORVANE", "ON");
    return rows;
}

// Paging hides rows in the table and leaves the model whole, so the current page is found by
// asking the table about each model row. The result holds model row numbers, not positions on the
// screen.
QList<int> shownRows(QTableView* table)
{
    QList<int> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            rows << row;
    }
    return rows;
}

// The navigator's buttons: previous, one dot per page, next.
QList<QPushButton*> navigatorButtons(CPageNavigator* navigator)
{
    return navigator->findChildren<QPushButton*>();
}

} // namespace

// The read-only paged views of the port tile's smaller sizes.
class TestPortConfigViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void lookAt96Dpi()
    {
        // The fixed DPI object is created before the views and lives to the end of the test, so
        // they are built and measured under it.
        const FixedScreenDpi fixedDpi(96);
        CPortConfigLargeTileWidget large;
        QCOMPARE(large.tabWidget()->font().pixelSize(), 13);
        QVERIFY(large.tabWidget()->styleSheet().contains("height: 23px"));
        QVERIFY(large.tabWidget()->styleSheet().contains("margin-top:20px"));
        QCOMPARE(large.tabWidget()->tabText(2), QString("ICOM Config"));
        QVERIFY(!large.tabWidget()->isTabEnabled(2));
        QCOMPARE(large.page(0)->tableView()->font().pixelSize(), 12);

        CSerialConfigRowList rows = serialRows(3);
        CSerialConfigModel model;
        model.setRowList(&rows);
        large.setSerialConfigModel(&model);
        // Row 1 is the first port; row 0 is the hidden leading row and would not give a usable
        // height.
        QCOMPARE(large.page(0)->tableView()->rowHeight(1), 25);
        QVERIFY(large.page(0)->tableView()->horizontalHeader()->styleSheet().contains("height:25px"));

        CPortConfigMediumTileWidget medium;
        QCOMPARE(medium.tabWidget()->font().pixelSize(), 9);
        QVERIFY(medium.tabWidget()->styleSheet().contains("height: 14px"));
        QCOMPARE(medium.tabWidget()->count(), 2);
        QCOMPARE(medium.tabWidget()->tabText(1), QString("Interface.."));
    }

    // Every shown header of the tile's serial page is whole ("Parity" among them).
    void serialHeadersFitTheirColumns_data()
    {
        // Qt Test runs the function of the same name without _data once for each row added here,
        // and the row's label appears in a failure message.
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void serialHeadersFitTheirColumns()
    {
        QFETCH(int, dpi);
        const FixedScreenDpi fixedDpi(dpi);
        CSerialConfigRowList rows = serialRows(3);
        CSerialConfigModel model;
        model.setRowList(&rows);
        CPortConfigLargeTileWidget large;
        large.setSerialConfigModel(&model);
        CPortConfigMediumTileWidget medium;
        medium.setSerialConfigModel(&model);
        for (QTableView* table : {large.page(0)->tableView(), medium.page(0)->tableView()}) {
            const QFontMetrics metrics(table->horizontalHeader()->font());
            for (int column = 0; column < model.columnCount(); ++column) {
                // A hidden column reports a width of 0, so its header could never fit and must be
                // left out.
                if (table->isColumnHidden(column))
                    continue;
                const QString header = model.headerData(column, Qt::Horizontal).toString();
                // Compares the text's width in the header's own font with the column's width;
                // padding is not counted. The header text doubles as the failure message, so the
                // column at fault is named.
                QVERIFY2(metrics.horizontalAdvance(header) <= table->columnWidth(column), qPrintable(header));
            }
        }
    }

    // Shown at its tile size, before the receiver answered and after, the
    // large view's tabs and columns all end inside it: nothing is cut.
    void largeViewFitsItsTabsAndColumns_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("withModel");
        QTest::newRow("96 DPI, placeholder") << 96 << false;
        QTest::newRow("144 DPI, placeholder") << 144 << false;
        QTest::newRow("96 DPI, ports") << 96 << true;
        QTest::newRow("144 DPI, ports") << 144 << true;
    }
    void largeViewFitsItsTabsAndColumns()
    {
        QFETCH(int, dpi);
        QFETCH(bool, withModel);
        const FixedScreenDpi fixedDpi(dpi);
        const double scale = dpi / 96.0;
        CSerialConfigRowList rows = serialRows(3);
        CSerialConfigModel model;
        model.setRowList(&rows);
        CPortConfigLargeTileWidget large;
        // Without a model from the test the view still shows its own placeholder model. That is
        // why the column loop below asks table->model() and not the local model.
        if (withModel)
            large.setSerialConfigModel(&model);
        // The tile's 315 by 285 pixels are scaled and cut to whole numbers: at 144 DPI the factor
        // is 1.5, so 472.5 becomes 472 and 427.5 becomes 427.
        const int tileWidth = int(315 * scale);
        large.resize(tileWidth, int(285 * scale));
        large.show();
        // Layouts settle when the window is shown, so tab rectangles and column widths are read
        // after it has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        // A view wider than its tile has its right side cut off by the tile.
        QVERIFY2(large.width() <= tileWidth, qPrintable(QString::number(large.width())));
        QTabBar* bar = large.tabWidget()->tabBar();
        for (int tab = 0; tab < bar->count(); ++tab)
            QVERIFY2(bar->tabRect(tab).right() < large.tabWidget()->width(), qPrintable(bar->tabText(tab)));
        QTableView* table = large.page(0)->tableView();
        const QFontMetrics metrics(table->horizontalHeader()->font());
        int right = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            right += table->columnWidth(column);
            const QString header = table->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(metrics.horizontalAdvance(header) <= table->columnWidth(column), qPrintable(header));
        }
        // The viewport is the table's area without headers and scroll bars, so it is the room the
        // visible columns really share.
        QVERIFY2(right <= table->viewport()->width(),
                 qPrintable(QString("columns end at %1 of %2").arg(right).arg(table->viewport()->width())));
    }

    void lookAt120Dpi()
    {
        const FixedScreenDpi fixedDpi(120);
        CPortConfigLargeTileWidget large;
        // The factor here is 1.25 and whole-pixel sizes drop the fraction: 13 gives 16.25 and
        // becomes 16, and 23 gives 28.75 and becomes 28. Rounding to the nearest would turn the
        // second into 29.
        QCOMPARE(large.tabWidget()->font().pixelSize(), 16);
        QVERIFY(large.tabWidget()->styleSheet().contains("height: 28px"));
        QVERIFY(large.tabWidget()->styleSheet().contains("margin-top:25px"));
        CSerialConfigRowList rows = serialRows(3);
        CSerialConfigModel model;
        model.setRowList(&rows);
        large.setSerialConfigModel(&model);
        QTableView* serial = large.page(0)->tableView();
        QCOMPARE(serial->rowHeight(1), 31);
        // The style sheet keeps the fraction, 25 * 1.25 = 31.25, while the row height above is the
        // whole number 31.
        QVERIFY(serial->horizontalHeader()->styleSheet().contains("height:31.25px"));
        QCOMPARE(serial->columnWidth(0), 84);
        QVERIFY(serial->isColumnHidden(2));
        // Column widths are cut too: 81 * 1.1 * 1.25 = 111.375 gives 111, and 67.5 * 1.25 = 84.375
        // gives 84.
        QCOMPARE(large.page(2)->columnWidth(81 * 1.1), 111);
        QCOMPARE(large.page(1)->columnWidth(67.5), 84);

        CPortConfigMediumTileWidget medium;
        // Negative arguments act as shares of a common width, not as pixels: 57 and 85 both fit
        // cut shares of 143 pixels, 57.2 and 85.8. Positive ones scale as before, so 46 gives 57.5
        // and then 57.
        QCOMPARE(medium.page(0)->columnWidth(-0.4), 57);
        QCOMPARE(medium.page(0)->columnWidth(-0.6), 85);
        QCOMPARE(medium.page(1)->columnWidth(46), 57);
        QCOMPARE(medium.page(1)->columnWidth(69), 86);
    }

    void largeSerialPagesSevenPortsAPage()
    {
        CPortConfigLargeTileWidget large;
        CSerialConfigRowList seven = serialRows(7);
        CSerialConfigModel model;
        model.setRowList(&seven);
        large.setSerialConfigModel(&model);
        QTableView* table = large.page(0)->tableView();
        // Seven ports fill one page exactly, and a single page needs no navigator buttons. The
        // leading row 0 is hidden and does not use up a place.
        QCOMPARE(shownRows(table), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(navigatorButtons(large.page(0)->pageNavigator()).isEmpty());

        CSerialConfigRowList eight = serialRows(8);
        CSerialConfigModel bigger;
        bigger.setRowList(&eight);
        large.setSerialConfigModel(&bigger);
        QCOMPARE(shownRows(table), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        const QList<QPushButton*> buttons = navigatorButtons(large.page(0)->pageNavigator());
        QCOMPARE(buttons.size(), 4);   // previous, two dots, next
        // Pages count from 0, so page 1 is the second one and holds the eighth port alone.
        large.page(0)->onPageRequested(1);
        QCOMPARE(shownRows(table), QList<int>{8});
    }

    void mediumInterfaceModesThreeRowsAPage()
    {
        CPortConfigMediumTileWidget medium;
        CInterfaceModeRowList rows = modeRows(10);
        CInterfaceModeModel model;
        model.setRowList(&rows);
        medium.setInterfaceModeModel(&model);
        QTableView* table = medium.page(1)->tableView();
        // Ten rows at three a page make four pages, 0 to 2, 3 to 5, 6 to 8 and 9, so page 3 shows
        // the single row 9.
        QCOMPARE(shownRows(table), (QList<int>{0, 1, 2}));
        QCOMPARE(navigatorButtons(medium.page(1)->pageNavigator()).size(), 6);   // four pages
        medium.page(1)->onPageRequested(3);
        QCOMPARE(shownRows(table), QList<int>{9});
        QVERIFY(table->isColumnHidden(2));

        // The same row count keeps the shown page.
        medium.setInterfaceModeModel(&model);
        // Handing over the model again must not jump back to the first page, or every refresh
        // would throw the user off the page being read.
        QCOMPARE(shownRows(table), QList<int>{9});
    }

    void mediumViewHasNoIcomTab()
    {
        CPortConfigMediumTileWidget medium;
        medium.setCurrentTabIndex(1);
        // The medium view has tabs 0 and 1, so index 2 is ignored and the current tab stays where
        // the previous call put it.
        medium.setCurrentTabIndex(2);
        QCOMPARE(medium.currentTabIndex(), qint64(1));
        QSignalSpy sent(&medium, &CPortConfigMediumTileWidget::SendCommandsList);
        // The medium view accepts these two calls but acts on neither: no command list may be sent
        // from it.
        medium.setIcomConfigEnabled(true);
        medium.submitSerialConfig(1);
        QCOMPARE(sent.count(), 0);
        // The returned page has no parent, so nothing else would delete it; the unique_ptr takes
        // ownership.
        std::unique_ptr<QWidget> page(medium.currentTabWidget());
        QVERIFY(page && !page->parent());
    }

    void refreshSignalsTheDataCellsOnly()
    {
        CPortConfigLargeTileWidget large;
        CSerialConfigRowList rows = serialRows(2);
        CSerialConfigModel model;
        model.setRowList(&rows);
        large.setSerialConfigModel(&model);
        // The spy is attached after the model has been given to the view, so signals from the
        // setup are not counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        large.refreshViews();
        // One signal is expected per cell of the two port rows, hidden columns included. The first
        // signal's top-left index is in row 1, which shows that the leading row is left out.
        QCOMPARE(changed.count(), 2 * model.columnCount());
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    }
};

QTEST_MAIN(TestPortConfigViews)
#include "tst_portconfigviews.moc"
