#include <QFrame>
#include <QLabel>
#include <QtTest>

#include <limits>

#include "CAcceptableFilterRanges.h"

class TestInterferenceFilterRanges : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        CAcceptableFilterRanges widget;
        Fixture()
        {
            widget.resize(500, 90);
            widget.show();
        }
        void update(float f, int mode, float width, CProgrammableFilter filter)
        {
            widget.updateData(filter, f, CGPSDataHelper::eITBProgFilterMode(mode), width);
        }
    };
    static CProgrammableFilter l1(int mode) { return makeProgrammableFilter(mode, 1560, 1570, 1580, 1590); }

private slots:
    void initialLabels()
    {
        Fixture fx;
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << fx.widget.boundLabel(i)->text();
        QCOMPARE(texts, QStringList({"1563.75", "1572.5", "1577.75", "1586.75"}));
    }

    void layout()
    {
        Fixture fx;
        QCOMPARE(fx.widget.bar()->geometry(), QRect(50, 20, 400, 50));   // 0.7*90=63 limited to 50
        QCOMPARE(fx.widget.gap()->geometry(), QRect(160, 0, 80, 50));
        QCOMPARE(fx.widget.boundLabel(3)->pos(), QPoint(443, 75));
    }

    void markers_data()
    {
        QTest::addColumn<float>("frequency");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("highVisible");
        QTest::addColumn<QRect>("low");
        QTest::addColumn<QRect>("high");
        // bar at x 50, width 400: d = 160, gap 80, markers 60 high at y 15
        QTest::newRow("band-pass at first low") << 1560.f << 1 << 0.f << true << QRect(50, 15, 0, 60)
                                                << QRect(450, 15, 0, 60);
        QTest::newRow("band-pass at first high") << 1570.f << 1 << 0.f << true << QRect(50, 15, 160, 60)
                                                 << QRect(290, 15, 160, 60);
        // A notch is one marker centred on its centre: the other stays hidden.
        QTest::newRow("notch 0.15 in first") << 1565.f << 0 << 0.15f << false << QRect(128, 15, 4, 60)
                                             << QRect();
        QTest::newRow("notch 0.5 at first low") << 1560.f << 0 << 0.5f << false << QRect(43, 15, 13, 60)
                                                << QRect();
        QTest::newRow("notch 1.0 at first high") << 1570.f << 0 << 1.0f << false << QRect(196, 15, 26, 60)
                                                 << QRect();
        QTest::newRow("notch 0.5 at second low") << 1580.f << 0 << 0.5f << false << QRect(283, 15, 13, 60)
                                                 << QRect();
        QTest::newRow("notch 1.0 in second") << 1587.5f << 0 << 1.0f << false << QRect(396, 15, 26, 60)
                                             << QRect();
        QTest::newRow("notch 0.15 at second high") << 1590.f << 0 << 0.15f << false << QRect(448, 15, 4, 60)
                                                   << QRect();
        QTest::newRow("band-pass in second") << 1585.f << 1 << 0.f << true << QRect(50, 15, 80, 60)
                                             << QRect(370, 15, 80, 60);
        QTest::newRow("gap") << 1575.f << 0 << 0.5f << false << QRect(250, 15, 4, 60) << QRect();
        QTest::newRow("below") << 1500.f << 1 << 0.f << false << QRect(43, 15, 4, 60) << QRect();
        QTest::newRow("above") << 1600.f << 1 << 0.f << false << QRect(457, 15, 4, 60) << QRect();
    }
    void markers()
    {
        QFETCH(float, frequency);
        QFETCH(int, mode);
        QFETCH(float, width);
        QFETCH(bool, highVisible);
        QFETCH(QRect, low);
        QFETCH(QRect, high);
        Fixture fx;
        fx.update(frequency, mode, width, l1(mode));
        QVERIFY(fx.widget.lowMarker()->isVisible());
        QCOMPARE(fx.widget.lowMarker()->geometry(), low);
        QCOMPARE(fx.widget.highMarker()->isVisible(), highVisible);
        if (highVisible)
            QCOMPARE(fx.widget.highMarker()->geometry(), high);
        QCOMPARE(fx.widget.boundLabel(2)->text(), QString("1580"));
    }

    // The dialog feeds one widget as the user switches kinds and types: a notch
    // after a band-pass cut-off, and after a resize, still has its one marker.
    void notchAfterABandPassHasOneMarker()
    {
        Fixture fx;
        fx.update(1585.f, 1, 0.f, l1(1));
        QVERIFY(fx.widget.highMarker()->isVisible());
        fx.update(1585.f, 0, 0.5f, l1(0));
        QVERIFY(!fx.widget.highMarker()->isVisible());
        QCOMPARE(fx.widget.lowMarker()->geometry(), QRect(363, 15, 13, 60));
        fx.widget.resize(600, 90);
        QVERIFY(!fx.widget.highMarker()->isVisible());
        QVERIFY(fx.widget.lowMarker()->isVisible());
        // bar at x 60, width 480: halfway into the second range is x 60 + 192 + 96 + 96 = 444
        QCOMPARE(fx.widget.lowMarker()->geometry(), QRect(437, 15, 13, 60));
    }

    // Bounds of a corrupt filter bank that are no numbers a range can have
    // read "NA" and place no marker: never "nan", "inf" or a forty-digit
    // number, never a marker placed from an overflowed position.
    void boundsThatAreNoNumbersShowAsNone_data()
    {
        QTest::addColumn<float>("firstLow");
        QTest::addColumn<float>("firstHigh");
        QTest::addColumn<QStringList>("labels");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        const float largest = std::numeric_limits<float>::max();
        QTest::newRow("NaN low") << nan << 1570.f << QStringList{"NA", "1570", "1580", "1590"};
        QTest::newRow("infinite range") << -inf << inf << QStringList{"NA", "NA", "1580", "1590"};
        QTest::newRow("largest floats") << -largest << largest << QStringList{"NA", "NA", "1580", "1590"};
    }
    void boundsThatAreNoNumbersShowAsNone()
    {
        QFETCH(float, firstLow);
        QFETCH(float, firstHigh);
        QFETCH(QStringList, labels);
        for (int mode : {0, 1}) {
            Fixture fx;
            fx.update(1565.f, mode, 0.5f, makeProgrammableFilter(mode, firstLow, firstHigh, 1580, 1590));
            QStringList texts;
            for (int i = 0; i < 4; ++i)
                texts << fx.widget.boundLabel(i)->text();
            QCOMPARE(texts, labels);
            QVERIFY(!fx.widget.lowMarker()->isVisible());
            QVERIFY(!fx.widget.highMarker()->isVisible());
        }
    }

    // Bounds of more digits than six read as the receiver holds them: a
    // bound typed as it reads is the receiver's own and inside its range.
    void boundsReadAsTheReceiverHoldsThem()
    {
        Fixture fx;
        const CProgrammableFilter filter = makeProgrammableFilter(1, 1560.0001f, 1569.9999f, 1580.125f, 1590);
        fx.update(1565.f, 1, 0.f, filter);
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << fx.widget.boundLabel(i)->text();
        QCOMPARE(texts, (QStringList{"1560.0001", "1569.9999", "1580.125", "1590"}));
        for (const QString& bound : qAsConst(texts))
            QVERIFY2(progFilterAccepts(filter, bound.toDouble()), qPrintable(bound));
    }

    // Equal bounds of the range holding the frequency: no division by zero, markers hidden.
    void equalBoundsHideMarkers()
    {
        Fixture fx;
        fx.update(1565.f, 1, 0.f, makeProgrammableFilter(1, 1565, 1565, 1580, 1590));
        QVERIFY(!fx.widget.lowMarker()->isVisible());
        QVERIFY(!fx.widget.highMarker()->isVisible());
    }
};

QTEST_MAIN(TestInterferenceFilterRanges)
#include "tst_interferencefilterranges.moc"
