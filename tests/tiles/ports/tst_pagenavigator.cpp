/*
 * Checks a row of page buttons, two arrows around one dot per page, and the pageRequested signal
 * that announces the chosen page, counted from 0. The tests click the real buttons, which Row
 * picks out by position, and read the page from the last recorded signal. Setting a new page count
 * announces page 0 by itself, so a spy made earlier records that signal before any click. It also
 * deletes the old buttons, after which a new Row has to be made.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QPushButton>

#include "CPageNavigator.h"
#include "PortTestFixtures.h"

namespace {

// The row's buttons from left to right: previous arrow, dots, next arrow.
QList<QPushButton*> rowButtons(const CPageNavigator& navigator)
{
    QList<QPushButton*> buttons = navigator.findChildren<QPushButton*>();
    // Child order need not match the order on screen, so the buttons are sorted by x, which means
    // something only once the layout has placed them.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

struct Row
{
    // Shows the navigator and runs the pending events first, so that the buttons have their final
    // positions when they are sorted. At least one page must be set, as first() and last() need a
    // button to return.
    explicit Row(CPageNavigator& navigator)
    {
        navigator.adjustSize();
        navigator.resize(400, 40);
        navigator.show();
        QCoreApplication::processEvents();
        const QList<QPushButton*> buttons = rowButtons(navigator);
        previous = buttons.first();
        next = buttons.last();
        // Leaves out the arrow at each end: with 3 pages there are 5 buttons, and the dots are
        // those at 1 to 3.
        dots = buttons.mid(1, buttons.size() - 2);
    }
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QList<QPushButton*> dots;
};

// Needs at least one recorded signal, since last() must not be called on an empty spy.
int lastPage(const QSignalSpy& spy)
{
    return spy.last().first().toInt();
}

} // namespace

class TestPageNavigator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void freshNavigatorGivenNoPagesStaysEmpty()
    {
        CPageNavigator navigator;
        QSignalSpy requested(&navigator, &CPageNavigator::pageRequested);
        navigator.setPageCount(0);
        QCOMPARE(requested.count(), 0);
        QVERIFY(navigator.findChildren<QPushButton*>().isEmpty());
    }

    // The only page is both first and last, so neither arrow has anywhere to go.
    void onePageDisablesBothArrows()
    {
        CPageNavigator navigator;
        QSignalSpy requested(&navigator, &CPageNavigator::pageRequested);
        navigator.setPageCount(1);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(lastPage(requested), 0);
        Row row(navigator);
        QCOMPARE(row.dots.size(), 1);
        QVERIFY(!row.previous->isEnabled());
        QVERIFY(!row.next->isEnabled());
    }

    void arrowsAndDotsSelectPages()
    {
        CPageNavigator navigator;
        QSignalSpy requested(&navigator, &CPageNavigator::pageRequested);
        navigator.setPageCount(3);
        Row row(navigator);
        QCOMPARE(row.dots.size(), 3);
        QVERIFY(!row.previous->isEnabled());
        QVERIFY(row.next->isEnabled());

        // Drops the announcement made by setPageCount(), so the count of 3 below stands for the
        // three clicks alone.
        requested.clear();
        QTest::mouseClick(row.next, Qt::LeftButton);
        QCOMPARE(lastPage(requested), 1);
        QVERIFY(row.previous->isEnabled());
        QVERIFY(row.next->isEnabled());
        QTest::mouseClick(row.next, Qt::LeftButton);
        QCOMPARE(lastPage(requested), 2);
        QVERIFY(!row.next->isEnabled());
        QTest::mouseClick(row.dots.at(0), Qt::LeftButton);
        QCOMPARE(lastPage(requested), 0);
        QVERIFY(!row.previous->isEnabled());
        QCOMPARE(requested.count(), 3);

        // The current page's dot again: the same page is announced again.
        QTest::mouseClick(row.dots.at(0), Qt::LeftButton);
        QCOMPARE(requested.count(), 4);
        QCOMPARE(lastPage(requested), 0);
    }

    void sameCountChangesNothing()
    {
        CPageNavigator navigator;
        navigator.setPageCount(3);
        Row row(navigator);
        QTest::mouseClick(row.next, Qt::LeftButton);
        QSignalSpy requested(&navigator, &CPageNavigator::pageRequested);
        navigator.setPageCount(3);
        QCOMPARE(requested.count(), 0);
        // Page 1 is still current; a rebuild would have returned to page 0 and disabled this
        // arrow.
        QVERIFY(row.previous->isEnabled());
    }

    void newCountRebuildsRowAtFirstPage()
    {
        CPageNavigator navigator;
        navigator.setPageCount(3);
        Row oldRow(navigator);
        QTest::mouseClick(oldRow.dots.at(2), Qt::LeftButton);
        // A QPointer turns null when its button is deleted, so the check needs no access to the
        // old button. No events run before that check, so the deletion has to happen within
        // setPageCount().
        QPointer<QPushButton> oldDot = oldRow.dots.at(1);

        QSignalSpy requested(&navigator, &CPageNavigator::pageRequested);
        navigator.setPageCount(5);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(lastPage(requested), 0);
        QVERIFY(oldDot.isNull());
        Row row(navigator);
        QCOMPARE(row.dots.size(), 5);
        // Five dots and two arrows; a higher number would mean old buttons were left behind.
        QCOMPARE(navigator.findChildren<QPushButton*>().size(), 7);
        QVERIFY(!row.previous->isEnabled());
        QTest::mouseClick(row.next, Qt::LeftButton);
        QCOMPARE(lastPage(requested), 1);
    }

    void buttonSizeAppliesAtNextBuild_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("iconSize");
        QTest::newRow("15 x 15") << QSize(15, 15) << QSize(15, 15);
        // The icon can be lower than its button: 45 x 45 gives an icon of 45 x 30.
        QTest::newRow("45 x 45") << QSize(45, 45) << QSize(45, 30);
    }

    void buttonSizeAppliesAtNextBuild()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, iconSize);
        CPageNavigator navigator;
        navigator.setButtonSize(size);
        navigator.setPageCount(2);
        Row row(navigator);
        QCOMPARE(row.dots.first()->iconSize(), iconSize);
        QVERIFY(row.dots.first()->width() <= size.width());

        // A size set after the build leaves the existing dots as they were; it has to be set
        // before setPageCount() to take effect on them.
        navigator.setButtonSize(QSize(20, 20));
        QCOMPARE(row.dots.first()->maximumSize(), size);
    }
};

QTEST_MAIN(TestPageNavigator)
#include "tst_pagenavigator.moc"
