#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "AdvancedStatusTileFixture.h"
#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusPagedView.h"
#include "CAdvancedStatusTableView.h"
#include "CFooter.h"
#include "CDebugCapture.h"
#include "CDetailedFullViewAdvancedStatusWidget.h"
#include "CReceiverStatusList.h"
#include "DataFolders.h"
#include "ShippedCatalogue.h"

namespace {
QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

CAdvancedStatusPagedView* pagedView(CAdvancedStatusWidget* tile)
{
    if (tile->smallView())
        return tile->smallView();
    return tile->mediumView();
}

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
        const QStringList all = CReceiverStatusList::catalogue();
        for (int i = count; i < all.size(); ++i)
            f.tile->updateParamaterListOnDelete(all.at(i));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
    }
    void cleanupTestCase() { m_database.clear(); }
    void init() { QFile::remove(advancedStatusWindowSettingsFile()); }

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
        CDebugCapture debug;
        f.show(eMediumTile, QSize(315, 315));
        CAdvancedStatusPagedView* view = pagedView(f.tile.get());
        QVERIFY(debug.contains("There are now rows to show circles::EMPTY TABLE"));
        QCOMPARE(circleCount(view), 0);
        QVERIFY(!view->findChild<QPushButton*>("pushButtonNext")->isEnabled());
        QVERIFY(!view->findChild<QPushButton*>("pushButtonPrevious")->isEnabled());
    }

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

    void everySizeChangeBuildsOneView()
    {
        AdvancedStatusTileFixture f;
        f.show(eSmallTile, QSize(155, 155));
        f.tile->changeSize(eMediumTile, QSize(315, 315), "connection");
        QVERIFY(!f.tile->smallView() && f.tile->mediumView() && !f.tile->fullView());
        f.tile->changeSize(eFullViewTile, QSize(900, 700), "connection");
        QVERIFY(f.tile->fullView() && !f.tile->mediumView());
        QVERIFY(f.tile->footer()->isHidden());
        QCOMPARE(f.tile->maximumWidth(), 16777215);
        f.tile->changeSize(eLargeTile, QSize(635, 635), "connection");
        QVERIFY(!f.tile->footer()->isHidden());
        QCOMPARE(f.tile->maximumSize(), QSize(635, 635));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.tile->findChildren<CDetailedFullViewAdvancedStatusWidget*>().size(), 1);
        QCOMPARE(f.tile->findChildren<CAdvancedStatusPagedView*>().size(), 0);
    }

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

    // Renders every size to a PNG in the temporary folder for a look by eye.
    void rendersEverySize()
    {
        AdvancedStatusTileFixture f;
        f.routeEveryLog();
        const QList<QPair<GRIDSquaredTileSize, QSize>> sizes = {
            {eSmallTile, QSize(155, 155)}, {eMediumTile, QSize(315, 315)}, {eLargeTile, QSize(635, 635)},
            {eFullViewTile, QSize(800, 650)}};
        for (const auto& size : sizes) {
            f.show(size.first, size.second);
            f.routeEveryLog();
            const QImage image = f.tile->grab().toImage();
            QVERIFY(!image.isNull());
            image.save(QDir::temp().filePath(QStringLiteral("tarvik-advancedstatus-%1.png").arg(int(size.first))));
        }
    }
};

QTEST_MAIN(TestAdvancedStatusViews)
#include "tst_advancedstatusviews.moc"
