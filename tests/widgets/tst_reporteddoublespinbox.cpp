#include <QtTest>

#include <limits>

#include "CReportedDoubleSpinBox.h"

// A box for a value the receiver reported as no number reads "NA"; the user
// steps out of it with the arrow keys or the spin arrows.
class TestReportedDoubleSpinBox : public QObject
{
    Q_OBJECT

private slots:
    // The steps and ranges of the boxes built on it: lever arms (5 over
    // -100..100), uncertainties and angles (1), deviations in metres (0.01).
    void firstStepOutOfNoValueLandsOnTheLowestValue_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("expected");

        QTest::newRow("step 5, arrow up") << -100.0 << 100.0 << 5.0 << int(Qt::Key_Up) << -100.0;
        QTest::newRow("step 5, page up") << -100.0 << 100.0 << 5.0 << int(Qt::Key_PageUp) << -55.0;
        QTest::newRow("step 1, arrow up") << 0.0 << 10.0 << 1.0 << int(Qt::Key_Up) << 0.0;
        QTest::newRow("step 1, page up to the top") << 0.0 << 5.0 << 1.0 << int(Qt::Key_PageUp) << 5.0;
        QTest::newRow("step 0.01, arrow up") << 0.0 << 100.0 << 0.01 << int(Qt::Key_Up) << 0.0;
        QTest::newRow("step 2.5, negative range") << -90.0 << 90.0 << 2.5 << int(Qt::Key_Up) << -90.0;
    }

    void firstStepOutOfNoValueLandsOnTheLowestValue()
    {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, step);
        QFETCH(int, key);
        QFETCH(double, expected);

        CReportedDoubleSpinBox box;
        box.setDecimals(2);
        box.setRange(lowest, highest);
        box.setSingleStep(step);
        box.showReported(std::numeric_limits<double>::quiet_NaN(), false);
        QCOMPARE(box.text(), QStringLiteral("NA"));
        QVERIFY(box.showsNoValue());

        QSignalSpy changed(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));
        QTest::keyClick(&box, Qt::Key(key));
        QVERIFY2(!box.showsNoValue(), qPrintable(box.text()));
        QCOMPARE(box.shownValue(), expected);
        QCOMPARE(box.minimum(), lowest);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), expected);

        // From there on the box steps as any other, down to its lowest value
        // and no further: "NA" is not reached again.
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.shownValue(), qMin(highest, expected + step));
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(&box, Qt::Key_PageDown);
        QCOMPARE(box.shownValue(), lowest);
        QVERIFY(!box.showsNoValue());
    }

    // A step down from "NA" has nowhere to go: the box keeps reading "NA" and
    // reports no change.
    void stepDownFromNoValueKeepsNoValue()
    {
        CReportedDoubleSpinBox box;
        box.setRange(-100.0, 100.0);
        box.setSingleStep(5.0);
        box.showReported(std::numeric_limits<double>::infinity(), false);
        QSignalSpy changed(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));
        QTest::keyClick(&box, Qt::Key_Down);
        QVERIFY(box.showsNoValue());
        QCOMPARE(box.text(), QStringLiteral("NA"));
        QVERIFY(std::isnan(box.shownValue()));
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_MAIN(TestReportedDoubleSpinBox)
#include "tst_reporteddoublespinbox.moc"
