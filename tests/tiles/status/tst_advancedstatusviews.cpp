/*
 * Drives the advanced status tile through its fixture at four sizes and checks what a user would
 * see: the rows on a page, how paging wraps, the active circle and buttons, and whether drawn rows
 * fit and carry the right colour. A test that needs fewer rows trims the parameter list first,
 * then shows the tile, and only then fetches the view, because the view depends on the size shown.
 * Log frames enter through the fixture and reach the table model; the checks read the view, the
 * model or a grabbed picture. The settings file is deleted before each test.
 */
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "AdvancedStatusTileFixture.h"
#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusPagedView.h"
#include "CAdvancedStatusTableView.h"
#include "CFooter.h"
#include "CDebugCapture.h"
#include "CDetailedFullViewAdvancedStatusWidget.h"
#include "CReceiverStatusList.h"
#include "DataFolders.h"
#include "FixedScreenDpi.h"
#include "ShippedCatalogue.h"

namespace {
// Both ends are included: range(18, 19) gives rows 18 and 19. A first above last gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

// Null when the tile has neither paged view, as at the large and full sizes; rendersEverySize
// relies on that to pick the full view's table instead.
CAdvancedStatusPagedView* pagedView(CAdvancedStatusWidget* tile)
{
    if (tile->smallView())
        return tile->smallView();
    return tile->mediumView();
}

// Counts from 1 so that the result compares directly with currentPage(), which leaves 0 to mean
// that no label bears the active name. The view must own a frame named "circle_frame", because the
// lookup is dereferenced at once.
int activeCircle(CAdvancedStatusPagedView* view)
{
    const QList<QLabel*> circles = view->findChild<QFrame*>("circle_frame")->findChildren<QLabel*>();
    for (int i = 0; i < circles.size(); ++i)
        if (circles.at(i)->objectName() == "ActiveCircle")
            return i + 1;
    return 0;
}

int circleCount(CAdvancedStatusPagedView* view)
{
    return view->findChild<QFrame*>("circle_frame")->findChildren<QLabel*>().size();
}
} // namespace

// The paged views of sizes 1 and 2 and the full view's parts.
class TestAdvancedStatusViews : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

    // Keeps the first `count` parameters shown.
    static void keepFirst(AdvancedStatusTileFixture& f, int count)
    {
        // Deleting starts at index count, so the parameters at 0 to count - 1 stay: keepFirst(f,
        // 6) leaves six rows and keepFirst(f, 0) leaves none. The loop walks its own copy of the
        // names, so deletions in the tile do not shift the indexes. Call it before show() so that
        // the view is built with the reduced list.
        const QStringList all = CReceiverStatusList::catalogue();
        for (int i = count; i < all.size(); ++i)
            f.tile->updateParamaterListOnDelete(all.at(i));
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the QStandardPaths locations to separate test directories, so it has to
        // be on before a test asks for a path there.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
    }
    void cleanupTestCase() { m_database.clear(); }
    // Parameter choices saved by one test would change the row counts of the next, so the file
    // goes before each test. A missing file is fine: remove() then just returns false.
    void init() { QFile::remove(advancedStatusWindowSettingsFile()); }

    // The full list has 20 rows. In threes that makes 7 pages, the last holding just rows 18 and
    // 19. Going back from page 1 lands on page 7 and going forward from there returns to page 1,
    // so the buttons stay enabled at both ends.
    void sizeOnePagesThreeRowsAndWraps()
    {
        AdvancedStatusTileFixture f;
        f.show(eSmallTile, QSize(155, 155));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QCOMPARE(view->pageCount(), 7);
        QCOMPARE(view->visibleRows(), range(0, 2));
        QCOMPARE(circleCount(view), 7);
        QCOMPARE(activeCircle(view), 1);
        view->previousClicked();
        QCOMPARE(view->currentPage(), 7);
        QCOMPARE(view->visibleRows(), range(18, 19));
        QCOMPARE(activeCircle(view), 7);
        view->nextClicked();
        QCOMPARE(view->currentPage(), 1);
        QCOMPARE(view->visibleRows(), range(0, 2));
        QVERIFY(view->findChild<QPushButton*>("pushButtonNext")->isEnabled());
        // Only the parameter and status columns.
        QVERIFY(view->tableView()->isColumnHidden(2));
    }

    // Six rows divide evenly by three, so there must be exactly two pages and no empty third one.
    // With two pages, two steps in the same direction lead back to the start, which the last two
    // clicks confirm.
    void sizeOneWithSixRowsHasTwoPages()
    {
        AdvancedStatusTileFixture f;
        keepFirst(f, 6);
        f.show(eSmallTile, QSize(155, 155));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QCOMPARE(view->pageCount(), 2);
        view->previousClicked();
        QCOMPARE(view->visibleRows(), range(3, 5));
        QCOMPARE(activeCircle(view), 2);
        view->previousClicked();
        QCOMPARE(view->visibleRows(), range(0, 2));
        view->nextClicked();
        view->nextClicked();
        QCOMPARE(view->visibleRows(), range(0, 2));
    }

    // Three rows fill one page. Wrapping would only lead back to the same page, so both buttons
    // are off, though one circle is still drawn.
    void onePageDisablesTheButtons()
    {
        AdvancedStatusTileFixture f;
        keepFirst(f, 3);
        f.show(eSmallTile, QSize(155, 155));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QCOMPARE(circleCount(view), 1);
        QVERIFY(!view->findChild<QPushButton*>("pushButtonNext")->isEnabled());
        QVERIFY(!view->findChild<QPushButton*>("pushButtonPrevious")->isEnabled());
    }

    void emptyTableShowsNoCircles()
    {
        AdvancedStatusTileFixture f;
        keepFirst(f, 0);
        // Capturing has to begin before show(), since the message about the empty table is written
        // while the tile is being shown.
        CDebugCapture debug;
        f.show(eMediumTile, QSize(315, 315));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QVERIFY(debug.contains("There are now rows to show circles::EMPTY TABLE"));
        QCOMPARE(circleCount(view), 0);
        QVERIFY(!view->findChild<QPushButton*>("pushButtonNext")->isEnabled());
        QVERIFY(!view->findChild<QPushButton*>("pushButtonPrevious")->isEnabled());
    }

    // At seven rows a page the 20 rows make 3 pages, and the last is short with rows 14 to 19.
    // Column 2, hidden at the small size, is visible here.
    void sizeTwoPagesSevenRows()
    {
        AdvancedStatusTileFixture f;
        f.show(eMediumTile, QSize(315, 315));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QCOMPARE(view->pageCount(), 3);
        QCOMPARE(view->visibleRows(), range(0, 6));
        view->nextClicked();
        QCOMPARE(view->visibleRows(), range(7, 13));
        view->nextClicked();
        QCOMPARE(view->visibleRows(), range(14, 19));
        QVERIFY(!view->tableView()->isColumnHidden(2));
    }

    // Each row of a page shows whole above the page buttons, before the
    // readings come (a wrapped "Waiting for data...") and after.
    void everyRowOfAPageIsWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("dpi");
        for (int dpi : {96, 144}) {
            QTest::newRow(qPrintable(QStringLiteral("small, %1 DPI").arg(dpi))) << int(eSmallTile) << QSize(155, 155) << dpi;
            QTest::newRow(qPrintable(QStringLiteral("medium, %1 DPI").arg(dpi))) << int(eMediumTile) << QSize(315, 315)
                                                                                << dpi;
        }
    }
    void everyRowOfAPageIsWhole()
    {
        QFETCH(int, size);
        QFETCH(QSize, pixels);
        QFETCH(int, dpi);
        // Declared before the fixture, so the DPI is fixed while the tile is built and, as locals
        // are destroyed in reverse order, until after the tile is gone.
        const FixedScreenDpi fixed(dpi);
        AdvancedStatusTileFixture f;
        // The tile grows with the DPI: at 144 the factor is 1.5, so 155 becomes 232.5, which QSize
        // rounds to 233 pixels a side.
        f.show(GRIDSquaredTileSize(size), pixels * (dpi / 96.0));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QVERIFY(view);
        // The same view is measured twice. The first pass sees the waiting texts, the second the
        // texts after a hardware monitor frame, so row heights may differ between passes.
        for (bool readings : {false, true}) {
            if (readings) {
                f.route(StatusLogFrames::hwMonitor(StatusLogFrames::allReadingsGood(), f.port));
                QCoreApplication::processEvents();
            }
            QTableView* table = view->tableView();
            for (int row : view->visibleRows()) {
                // Both values are in viewport pixels, so their sum is the row's lower edge. A row
                // starting at 80 and 40 high ends at 120, which needs a viewport at least 120
                // high.
                const int bottom = table->rowViewportPosition(row) + table->rowHeight(row);
                QVERIFY2(bottom <= table->viewport()->height(),
                         qPrintable(QStringLiteral("%1: row %2 ends at %3 px in a table %4 px high")
                                        .arg(readings ? "readings" : "waiting")
                                        .arg(row)
                                        .arg(bottom)
                                        .arg(table->viewport()->height())));
            }
        }
    }

    void everySizeChangeBuildsOneView()
    {
        AdvancedStatusTileFixture f;
        f.show(eSmallTile, QSize(155, 155));
        f.tile->changeSize(eMediumTile, QSize(315, 315), "connection");
        QVERIFY(!f.tile->smallView() && f.tile->mediumView() && !f.tile->fullView());
        f.tile->changeSize(eFullViewTile, QSize(900, 700), "connection");
        QVERIFY(f.tile->fullView() && !f.tile->mediumView());
        QVERIFY(f.tile->footer()->isHidden());
        // 16777215 is Qt's largest widget size, meaning no width limit: the full view lifts the
        // fixed limit that a grid size sets, and going back to large restores it.
        QCOMPARE(f.tile->maximumWidth(), 16777215);
        f.tile->changeSize(eLargeTile, QSize(635, 635), "connection");
        QVERIFY(!f.tile->footer()->isHidden());
        QCOMPARE(f.tile->maximumSize(), QSize(635, 635));
        // Views replaced by a size change may still wait in the event queue for deleteLater().
        // Without this flush they would still be found as children and the counts below would be
        // too high.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.tile->findChildren<CDetailedFullViewAdvancedStatusWidget*>().size(), 1);
        QCOMPARE(f.tile->findChildren<CAdvancedStatusPagedView*>().size(), 0);
    }

    // Nothing has been removed here, so the list has no parameter to offer and the add button must
    // be off.
    void addParameterListOffersTheHiddenOnes()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        CDetailedFullViewAdvancedStatusWidget* view = f.tile->fullView();
        view->onListAboutToShow();
        QCOMPARE(view->parameterList()->count(), 0);
        QVERIFY(!view->addButton()->isEnabled());
        QCOMPARE(f.tile->fullView()->tableView()->model()->headerData(0, Qt::Horizontal).toString(),
                 QString(" PARAMETER"));
    }

    // Every size draws its rows: the TCXO row, brought on screen, is drawn in
    // the warning colour while it is a warning and no longer once it is good.
    // TARVIK_SCREENSHOT_DIR, when set, receives each rendering for a look by eye.
    void rendersEverySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("small") << int(eSmallTile) << QSize(155, 155);
        QTest::newRow("medium") << int(eMediumTile) << QSize(315, 315);
        QTest::newRow("large") << int(eLargeTile) << QSize(635, 635);
        QTest::newRow("full view") << int(eFullViewTile) << QSize(800, 650);
    }
    void rendersEverySize()
    {
        QFETCH(int, size);
        QFETCH(QSize, pixels);
        AdvancedStatusTileFixture f;
        f.show(GRIDSquaredTileSize(size), pixels);
        f.routeEveryLog(71.0f);
        QTableView* table = nullptr;
        if (CAdvancedStatusPagedView* paged = pagedView(f.tile.get())) {
            table = paged->tableView();
            const int tcxo = rowNamed(table, "TCXO Temperature");
            QVERIFY(tcxo >= 0);
            // Paging wraps, so a search without a limit would never end if the row were on no
            // page. After pageCount() clicks each page has been visited once.
            for (int page = 0; page < paged->pageCount() && !paged->visibleRows().contains(tcxo); ++page)
                paged->nextClicked();
            QVERIFY(paged->visibleRows().contains(tcxo));
        } else {
            QVERIFY(f.tile->fullView());
            table = f.tile->fullView()->tableView();
            const int tcxo = rowNamed(table, "TCXO Temperature");
            QVERIFY(tcxo >= 0);
            table->scrollTo(table->model()->index(tcxo, 0));
        }
        QCoreApplication::processEvents();
        const QImage warning = f.tile->grab().toImage();
        // The same readings, the TCXO temperature within its limits.
        f.route(StatusLogFrames::hwMonitor(StatusLogFrames::allReadingsGood(), f.port));
        // Confirms that the model has taken the new reading before the second picture is grabbed;
        // otherwise both pictures could show the warning.
        QCOMPARE(f.cell(f.tile->tableModel()->findRow("TCXO Temperature"), 1), QString("Good"));
        QCoreApplication::processEvents();
        const QImage good = f.tile->grab().toImage();
        const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            warning.save(QDir(dir).filePath(QStringLiteral("advancedstatus-%1.png").arg(size)));
        // The two counts are compared with each other and not with a fixed number, because other
        // reddish pixels may be present in both pictures.
        const int red = warningPixels(warning);
        const int redOnceGood = warningPixels(good);
        QVERIFY2(red > redOnceGood, qPrintable(QString("%1 warning pixels, %2 once good").arg(red).arg(redOnceGood)));
    }

private:
    // Compares trimmed text, so padding around a name in the cell does not matter. Returns -1 if
    // no row matches, which callers check before using the row.
    static int rowNamed(QTableView* table, const QString& name)
    {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data().toString().trimmed() == name)
                return row;
        return -1;
    }
    // Pixels close to the warning colour (228, 28, 69), glyph edges included.
    static int warningPixels(const QImage& image)
    {
        int count = 0;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QColor c = rgb.pixelColor(x, y);
                // The full colour passes with a red to green gap of 200. An edge pixel that is 80%
                // colour over white, about (233, 73, 106), still counts; at half strength, about
                // (242, 142, 162), green and blue are too high.
                count += (c.red() > 150 && c.green() < 110 && c.blue() < 130 && c.red() - c.green() > 80) ? 1 : 0;
            }
        return count;
    }
};

QTEST_MAIN(TestAdvancedStatusViews)
#include "tst_advancedstatusviews.moc"
