/*
 * Builds the legends beside the sky plot without showing them and checks their labels, colours,
 * positions and sizes. The system legend is fed a map from system number to supported flag and
 * lays out an icon and a name for those that are set, reusing its labels between calls. The C/N0
 * and health legends are fixed on construction and pair colour marks with texts. Sizes are checked
 * at two screen densities, and the mark itself by reading pixels from a grabbed image.
 */
#include <QtTest>

#include <QLabel>

#include "CConstellationLegends.h"
#include "FixedScreenDpi.h"

// The system, C/N0 and health legends.
class TestConstellationLegends : public QObject
{
    Q_OBJECT

private slots:
    void systemLegendListsTheSupportedSystems()
    {
        CSatellitesLegened legend;
        legend.setSupportedSystems({{0, true}, {1, true}, {3, false}, {4, true}});
        const QList<QLabel*> names = legend.nameLabels();
        // System 3 is in the map but marked false, so it gets no label and leaves no gap.
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.at(0)->text(), QStringLiteral("GPS"));
        QCOMPARE(names.at(1)->text(), QStringLiteral("GLO"));
        QCOMPARE(names.at(2)->text(), QStringLiteral("BEIDOU"));
        // 80 pixels a system, more where a name needs it; every name is whole.
        int x = 0;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(legend.iconLabels().at(i)->x(), x);
            QCOMPARE(names.at(i)->x(), x + 25);
            QVERIFY(names.at(i)->width() >= 45);
            QVERIFY2(names.at(i)->fontMetrics().horizontalAdvance(names.at(i)->text()) <= names.at(i)->width(),
                     qPrintable(names.at(i)->text()));
            QVERIFY(!legend.iconLabels().at(i)->pixmap()->isNull());
            // An icon is followed by its name 25 pixels on. A name of 45 needs 45 + 35 = 80, the
            // minimum step; one of 60 would push the next system 95 pixels along.
            x += qMax(80, names.at(i)->width() + 35);
        }
        QCOMPARE(names.at(0)->width(), 45);
        QCOMPARE(names.at(0)->palette().color(QPalette::WindowText), QColor(222, 222, 222));
        legend.applyTextColor();
        QCOMPARE(names.at(0)->palette().color(QPalette::WindowText), QColor(80, 80, 50));
    }

    void systemLegendWithNothingSupportedIsEmpty()
    {
        CSatellitesLegened legend;
        // Both ways of being left out: a flag that is false, and a negative system number even
        // though its flag is true.
        legend.setSupportedSystems({{0, false}, {-1, true}});
        QVERIFY(legend.nameLabels().isEmpty());
        // No hidden labels may be created either.
        QVERIFY(legend.findChildren<QLabel*>().isEmpty());
    }

    void systemLegendReusesItsLabels()
    {
        // Called for every playback TRACKSTAT once, for hours: the legend must
        // not grow a pair of labels per system and call.
        CSatellitesLegened legend;
        // The two maps share GPS. GLONASS is present but false in the second, so alternating
        // between them hides and shows labels as well as moving them.
        const QMap<int, bool> three{{0, true}, {1, true}, {4, true}};
        const QMap<int, bool> two{{0, true}, {1, false}, {3, true}};
        for (int i = 0; i < 200; ++i)
            legend.setSupportedSystems(three);
        // Three systems with an icon and a name each, however often the map is set.
        QCOMPARE(legend.findChildren<QLabel*>().size(), 6);
        for (int i = 0; i < 200; ++i)
            legend.setSupportedSystems(i % 2 ? three : two);
        // GPS, GLONASS, Galileo and BeiDou have been shown: two labels each.
        QCOMPARE(legend.findChildren<QLabel*>().size(), 8);

        legend.setSupportedSystems(two);
        QCOMPARE(legend.nameLabels().size(), 2);
        QCOMPARE(legend.nameLabels().at(0)->text(), QStringLiteral("GPS"));
        QCOMPARE(legend.nameLabels().at(1)->text(), QStringLiteral("GAL"));
        // Galileo takes the second place, 80 plus the 25 of the icon, so the hidden GLONASS and
        // BeiDou labels take no room.
        QCOMPARE(legend.nameLabels().at(1)->x(), 80 + 25);
        int visible = 0;
        // The legend itself is not on screen, so isVisible() would be false for its labels;
        // isVisibleTo() tells which would appear with it. Two systems with two labels give 4.
        for (QLabel* label : legend.findChildren<QLabel*>())
            visible += label->isVisibleTo(&legend) ? 1 : 0;
        QCOMPARE(visible, 4);
        // A reused label starts green again, as a new one does.
        legend.applyTextColor();
        legend.setSupportedSystems(two);
        QCOMPARE(legend.nameLabels().at(0)->palette().color(QPalette::WindowText), QColor(222, 222, 222));
    }

    void cnoAndHealthLegendsRepeatTheSchemeColours()
    {
        CLegendsCNO cno;
        QCOMPARE(cno.indicators().size(), 3);
        QCOMPARE(cno.indicators().at(0)->color(), QColor(0, 255, 0));
        QCOMPARE(cno.indicators().at(2)->color(), QColor(255, 0, 0));
        // The C/N0 marks are rounded and the health marks are square-cornered, which the last
        // checks below confirm.
        QVERIFY(cno.indicators().at(0)->isRounded());
        QCOMPARE(cno.labels().at(0)->text(), QStringLiteral("CNO >= 45"));
        QCOMPARE(cno.labels().at(2)->text(), QStringLiteral("CNO <= 35"));
        CLegendHealth health;
        QCOMPARE(health.indicators().size(), 7);
        QCOMPARE(health.indicators().at(2)->color(), QColor(0xFF, 0x96, 0));
        QCOMPARE(health.labels().at(2)->text(), QStringLiteral("No Obs. Available"));
        QVERIFY(!health.indicators().at(0)->isRounded());
        QCOMPARE(health.indicators().at(0)->size(), QSize(15, 15));
    }

    // The band and status names are read beside the sky plot: capitals at
    // least 9 px high at 96 DPI, and the names and colour marks grow with the
    // screen's scale.
    void legendTextsAreReadableAndScale_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void legendTextsAreReadableAndScale()
    {
        QFETCH(int, dpi);
        // Created before the legends, so that they are built under this density, and kept until
        // the end of the test.
        const FixedScreenDpi screen(dpi);
        const double scale = dpi / 96.0;
        CLegendsCNO cno;
        CLegendHealth health;
        QList<QLabel*> labels = cno.labels() + health.labels();
        for (QLabel* label : qAsConst(labels)) {
            // At 144 DPI the scale is 1.5 and the bound is int(13.5), so 13 pixels.
            QVERIFY2(label->fontMetrics().capHeight() >= int(9 * scale),
                     qPrintable(QString("%1: %2 px").arg(label->text()).arg(label->fontMetrics().capHeight())));
            QVERIFY2(label->sizeHint().height() >= label->fontMetrics().height(), qPrintable(label->text()));
        }
        // QSize rounds when multiplied: 20 by 7 becomes 30 by 11 at 1.5, and 15 by 15 becomes 23
        // by 23.
        QCOMPARE(cno.indicators().at(0)->size(), QSize(20, 7) * scale);
        QCOMPARE(health.indicators().at(0)->size(), QSize(15, 15) * scale);
        // The rounding comes before the conversion to QSizeF, so the painted rectangle is expected
        // at 23 and not 22.5, filling its widget.
        QCOMPARE(health.indicators().at(0)->indicatorRect().size(), QSizeF(QSize(15, 15) * scale));
    }

    void indicatorFillsAndStrokesInOneColour()
    {
        CLegendStatusIndicator indicator;
        indicator.setColor(QColor(0, 128, 0));
        indicator.setIndicatorRect(QRectF(0, 0, 20, 7), true);
        indicator.resize(20, 7);
        // grab() paints the widget into an image without a window; pixel (10, 3) is near the
        // middle of the 20 by 7 mark.
        const QImage image = indicator.grab().toImage();
        QCOMPARE(image.pixelColor(10, 3), QColor(0, 128, 0));
        // The rounded corner leaves the very corner pixel mostly unpainted.
        QVERIFY(image.pixelColor(0, 0) != QColor(0, 128, 0));
    }
};

// The labels need an application object with widget support, which this macro sets up before
// running the tests.
QTEST_MAIN(TestConstellationLegends)
#include "tst_constellationlegends.moc"
