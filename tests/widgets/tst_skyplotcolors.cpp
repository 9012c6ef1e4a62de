/*
 * Pins the sky plot's colour look-ups and its colour-map builder to exact expected values. The
 * look-ups share one data-driven test: the data method already calls each look-up while it builds
 * a row, so the test body only compares two finished colours. The remaining tests pass small
 * hand-made maps and lists to show which shade wins and how keys pair with colours.
 */
#include <QtTest>

#include "SkyPlotColors.h"

// The sky plot's colour schemes: what each key and shade looks up, and the
// colour-map builder the DOP plot shares.
class TestSkyPlotColors : public QObject
{
    Q_OBJECT

private slots:
    void lookUpsGiveTheSchemeColourOrTheDefaultGrey_data()
    {
        QTest::addColumn<QColor>("actual");
        QTest::addColumn<QColor>("expected");
        const QColor grey(80, 80, 80);
        QTest::newRow("status good") << satelliteStatusColor(0, 2) << QColor(0, 128, 0);
        QTest::newRow("status NA") << satelliteStatusColor(99, 2) << QColor(255, 150, 0);
        QTest::newRow("status bad health, shade 0") << satelliteStatusColor(1, 0) << QColor(0xC0, 0, 0);
        // A key without an entry gives the opaque default grey, not an invalid QColor, so a caller
        // can paint the result unchecked.
        QTest::newRow("status without entry") << satelliteStatusColor(4, 2) << grey;
        QTest::newRow("status 24 without entry") << satelliteStatusColor(24, 2) << grey;
        QTest::newRow("cno band 0") << cnoBandColor(0, 2) << QColor(255, 255, 0);
        QTest::newRow("cno band 1") << cnoBandColor(1, 2) << QColor(0, 255, 0);
        QTest::newRow("cno band 2") << cnoBandColor(2, 2) << QColor(255, 0, 0);
        QTest::newRow("cno band 3") << cnoBandColor(3, 2) << grey;
        QTest::newRow("selection disc") << highlightColor(3, 2) << QColor(44, 44, 33);
        QTest::newRow("label, shade 0") << highlightColor(1, 0) << QColor(255, 255, 255);
        QTest::newRow("label, shade 2") << highlightColor(1, 2) << grey;
        QTest::newRow("grid rings shade 0") << gridColor(2, 0) << QColor(10, 10, 10);
        QTest::newRow("grid rings shade 1") << gridColor(2, 1) << QColor(10, 10, 10);
        QTest::newRow("grid axes") << gridColor(3, 2) << QColor(10, 10, 10);
        // The mask look-up takes the kind, the system and the shade. System -1 has a colour of its
        // own, white, while 7 falls through to the grey.
        QTest::newRow("mask GPS") << maskCircleColor(5, 0, 2) << QColor(255, 0, 0);
        QTest::newRow("mask BeiDou") << maskCircleColor(5, 4, 1) << QColor(163, 73, 164);
        QTest::newRow("mask unknown system") << maskCircleColor(5, -1, 2) << QColor(255, 255, 255);
        QTest::newRow("mask system 7") << maskCircleColor(5, 7, 2) << grey;
        QTest::newRow("mask other kind") << maskCircleColor(4, 0, 2) << grey;
        QTest::newRow("default grey") << defaultGreyColor() << grey;
    }
    void lookUpsGiveTheSchemeColourOrTheDefaultGrey()
    {
        QFETCH(QColor, actual);
        QFETCH(QColor, expected);
        QCOMPARE(actual, expected);
        QCOMPARE(actual.alpha(), 255);
    }

    void colourFromSchemePrefersTheStandardShade()
    {
        // Shade 2 is the standard one: it wins although shade 0 is both asked for and present, so
        // the result is red and not blue.
        const QMap<int, QColor> both{{0, Qt::blue}, {2, Qt::red}};
        QCOMPARE(colorFromScheme(both, 0), QColor(Qt::red));
        const QMap<int, QColor> other{{1, Qt::blue}};
        // Without a shade 2 entry the requested shade counts: 1 finds blue, 0 finds nothing and
        // gives the grey.
        QCOMPARE(colorFromScheme(other, 1), QColor(Qt::blue));
        QCOMPARE(colorFromScheme(other, 0), defaultGreyColor());
        QCOMPARE(colorFromScheme({}, 2), defaultGreyColor());
    }

    void colourMapPairsKeysWithColours()
    {
        // Lists of different length give an empty map, not one filled as far as the colours reach.
        QVERIFY(makeColorMap({1, 2}, {Qt::red}).isEmpty());
        // For a repeated key the later colour replaces the earlier: 3 gets red, then green, and
        // the map keeps one entry.
        const QMap<int, QColor> repeated = makeColorMap({3, 3}, {Qt::red, Qt::green});
        QCOMPARE(repeated.size(), 1);
        QCOMPARE(repeated.value(3), QColor(Qt::green));
        const QMap<int, QColor> two = makeColorMap({2, 0}, {Qt::red, Qt::blue});
        // QMap sorts by key, so 2, 0 comes back as 0, 2; each key still holds the colour from its
        // own list position.
        QCOMPARE(two.keys(), (QList<int>{0, 2}));
        QCOMPARE(two.value(2), QColor(Qt::red));
        QVERIFY(makeColorMap({}, {}).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSkyPlotColors)
#include "tst_skyplotcolors.moc"
