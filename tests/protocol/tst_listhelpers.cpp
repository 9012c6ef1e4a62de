/*
 * Checks two list lookups with small hand-made lists: the position of the first record holding a
 * given widget pointer, and whether two id lists share a value.
 */
#include <QtTest>

#include "ListHelpers.h"

class TestListHelpers : public QObject
{
    Q_OBJECT

private slots:
    void indexOfWidgetFindsFirstRecord()
    {
        // The helper compares pointers only; no widget is ever dereferenced.
        QWidget* a = reinterpret_cast<QWidget*>(0x1000);
        QWidget* b = reinterpret_cast<QWidget*>(0x2000);
        QCOMPARE(indexOfWidget({}, a), -1);
        // The pointer a stands at positions 2 and 5, so a search that kept the last match would
        // return 5 instead of 2.
        const QList<TileRecord> records = {{b, QRect()}, {b, QRect(0, 0, 1, 1)}, {a, QRect()},
                                           {b, QRect()}, {b, QRect()}, {a, QRect(1, 1, 2, 2)}};
        QCOMPARE(indexOfWidget(records, a), 2);
        QCOMPARE(indexOfWidget(records, nullptr), -1);
    }

    void findsSharedId_data()
    {
        QTest::addColumn<QList<quint16>>("first");
        QTest::addColumn<QList<quint16>>("second");
        QTest::addColumn<bool>("expected");
        // The shared 2 is the last entry of both lists, so comparing only the first entries, 1 and
        // 3, would miss it.
        QTest::newRow("shared id") << QList<quint16>{1, 2} << QList<quint16>{3, 2} << true;
        QTest::newRow("second empty") << QList<quint16>{1} << QList<quint16>{} << false;
        QTest::newRow("first empty") << QList<quint16>{} << QList<quint16>{1} << false;
        QTest::newRow("disjoint") << QList<quint16>{1, 4} << QList<quint16>{3, 2} << false;
    }

    void findsSharedId()
    {
        QFETCH(QList<quint16>, first);
        QFETCH(QList<quint16>, second);
        QFETCH(bool, expected);
        QCOMPARE(containsAnyId(first, second), expected);
    }
};

QTEST_GUILESS_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
