/*
 * Checks the DOP bar plot by feeding it chosen values and reading back the graphics items it drew,
 * layer by layer. The helpers in the unnamed namespace build the input map and turn a layer's
 * items into plain values: a list of texts, one bar or one colour. A test usually lays the plot
 * out first and then hands it data; the data shows up at once because the layout has already
 * switched drawing on. Each test owns its plots, so no state passes from one test to the next.
 */
#include <QtTest>

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>

#include "CPositionConfidencePlot.h"

namespace {

// The arguments come in the order GDOP, PDOP, HDOP, VDOP, TDOP. The bars stand in another order:
// HDOP, PDOP, VDOP, TDOP, GDOP from left to right.
CPositionConfidenceDopMap dops(double gdop, double pdop, double hdop, double vdop, double tdop)
{
    return {{CPSRDOP::GDOP, gdop}, {CPSRDOP::PDOP, pdop}, {CPSRDOP::HDOP, hdop},
            {CPSRDOP::VDOP, vdop}, {CPSRDOP::TDOP, tdop}};
}

// The cast is unchecked, so pass only layers made of simple text items, such as bar labels, tick
// labels or the legend. The texts keep the order in which the plot returns its items, and callers
// compare whole lists against it.
QStringList texts(const QList<QGraphicsItem*>& items)
{
    QStringList out;
    for (QGraphicsItem* item : items)
        out << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    return out;
}

// Finds the bar by the slot number stored in the item's data, not by its place in the list. An
// item without that data would count as slot 0, because an empty QVariant converts to 0. The
// result can be null, so check it before use.
QGraphicsRectItem* barOfSlot(CPositionConfidencePlot& plot, int slot)
{
    for (QGraphicsItem* item : plot.itemsOf(CPositionConfidencePlot::Bars))
        if (item->data(CPositionConfidencePlot::kBarSlotKey).toInt() == slot)
            return static_cast<QGraphicsRectItem*>(item);
    return nullptr;
}

QColor backgroundOf(CPositionConfidencePlot& plot)
{
    const QList<QGraphicsItem*> items = plot.itemsOf(CPositionConfidencePlot::PlotBackground);
    // With no background item, or more than one, the result is an invalid colour. It equals none
    // of the expected colours, so the comparison fails instead of judging the wrong item.
    return items.size() == 1 ? static_cast<QGraphicsRectItem*>(items.first())->brush().color()
                             : QColor();
}

// A plot laid out as the full view lays it out.
void layOut(CPositionConfidencePlot& plot, const QRectF& rect, bool legend = true)
{
    // Redraw stays off while the areas and the rectangle change, so no half-finished layout is
    // drawn. The closing relayoutAndRedraw() lays out the full set and switches drawing on, after
    // which updateDOPData() shows new values by itself.
    plot.setRedrawEnabled(false);
    plot.clearAreas();
    plot.addArea(CPositionConfidencePlot::PlotArea);
    if (legend)
        plot.addArea(CPositionConfidencePlot::LegendArea);
    plot.setPlotRect(rect);
    plot.relayoutAndRedraw();
}

} // namespace

// The DOP bar plot: bars, labels, scale, legend and colours.
class TestPositionConfidencePlot : public QObject
{
    Q_OBJECT

private slots:
    void barsStandLeftToRightInTheirColoursOnALogScale()
    {
        CPositionConfidencePlot plot;
        layOut(plot, QRectF(0, 0, 600, 400), false);
        plot.updateDOPData(dops(12345.6, 2.5, 1.5, 2.0, 0.0));
        QCOMPARE(plot.itemsOf(CPositionConfidencePlot::Bars).size(), 5);
        const QStringList colours{"#ae0201", "#006a9a", "#5c850f", "#622083", "#916b04"};
        // Listed by slot, so HDOP comes first and GDOP last, unlike the arguments of dops().
        const QList<double> values{1.5, 2.5, 2.0, 0.0, 10.0}; // GDOP clipped to 10
        double previousLeft = -1;
        for (int slot = 0; slot < 5; ++slot) {
            QGraphicsRectItem* bar = barOfSlot(plot, slot);
            QVERIFY(bar);
            QCOMPARE(bar->brush().color().name(), colours.at(slot));
            // A value v fills log10(v + 1) / log10(11) of the axis. Adding 1 puts 0 at height 0,
            // and 10 fills the axis completely. HDOP 1.5 gives 0.398 / 1.041, about 0.38 of the
            // length.
            const double expected = std::log10(values.at(slot) + 1) * plot.axisLength() / std::log10(11.0);
            QVERIFY2(qAbs(bar->rect().height() - expected) < 1e-6,
                     qPrintable(QString("slot %1 height %2, expected %3").arg(slot)
                                    .arg(bar->rect().height()).arg(expected)));
            QVERIFY(bar->rect().left() > previousLeft);
            previousLeft = bar->rect().left();
            QCOMPARE(bar->rect().bottom(), plot.corner().y());
        }
        // With an axis of length 0 each expected height would be 0 and flat bars would pass the
        // loop, so the length is checked too.
        QVERIFY(plot.axisLength() > 0);
    }

    void barLabelsNameTheKindAndWriteTheValue_data()
    {
        QTest::addColumn<double>("gdop");
        QTest::addColumn<double>("pdop");
        QTest::addColumn<double>("hdop");
        QTest::addColumn<QStringList>("labels");
        // The two rows cover the ways a number is written: 0 without decimals, 1.5 and 10000 with
        // three decimals, 12345.6 in scientific form with three significant digits, and 9999 as a
        // bare whole number.
        QTest::newRow("scientific, zero, fixed")
            << 12345.6 << 0.0 << 1.5
            << QStringList{"HDOP\r\n1.500", "PDOP\r\n0", "VDOP\r\n0", "TDOP\r\n0", "GDOP\r\n1.23e+04"};
        QTest::newRow("9999 in general format")
            << 9999.0 << 10000.0 << 2.0
            << QStringList{"HDOP\r\n2.000", "PDOP\r\n10000.000", "VDOP\r\n0", "TDOP\r\n0", "GDOP\r\n9999"};
    }
    void barLabelsNameTheKindAndWriteTheValue()
    {
        QFETCH(double, gdop);
        QFETCH(double, pdop);
        QFETCH(double, hdop);
        QFETCH(QStringList, labels);
        CPositionConfidencePlot plot;
        layOut(plot, QRectF(0, 0, 600, 400), false);
        plot.updateDOPData(dops(gdop, pdop, hdop, 0.0, 0.0));
        QCOMPARE(texts(plot.itemsOf(CPositionConfidencePlot::BarLabels)), labels);
        // Labels stand under the horizontal axis.
        for (QGraphicsItem* label : plot.itemsOf(CPositionConfidencePlot::BarLabels))
            QCOMPARE(label->pos().y(), plot.corner().y() + 1);
    }

    // No updateDOPData() is called, so this is the plot before its first record. The eight legend
    // texts are two headings plus a range and a rating for each of three bands.
    void emptyDataDrawsTheFrameWithoutBars()
    {
        CPositionConfidencePlot plot;
        layOut(plot, QRectF(0, 0, 800, 500));
        QCOMPARE(plot.itemsOf(CPositionConfidencePlot::Axes).size(), 2);
        QCOMPARE(plot.itemsOf(CPositionConfidencePlot::GridLines).size(), 4);
        QCOMPARE(texts(plot.itemsOf(CPositionConfidencePlot::TickLabels)),
                 (QStringList{"1", "2", "5", "10"}));
        QCOMPARE(plot.itemsOf(CPositionConfidencePlot::PlotBackground).size(), 1);
        QCOMPARE(texts(plot.itemsOf(CPositionConfidencePlot::Legend)),
                 (QStringList{"DOP Value", "Status", "0 to 3", "Excellent", "3 to 5", "Average",
                              "Above 5", "Bad"}));
        QVERIFY(plot.itemsOf(CPositionConfidencePlot::Bars).isEmpty());
        QVERIFY(plot.itemsOf(CPositionConfidencePlot::BarLabels).isEmpty());
    }

    // A new plot starts with redraw off and takes a rectangle and data without adding an item to
    // its scene. The data is kept meanwhile: relayoutAndRedraw() then draws the five bars from it.
    void nothingIsDrawnUntilRedrawIsEnabled()
    {
        CPositionConfidencePlot plot;
        plot.setPlotRect(QRectF(0, 0, 400, 300));
        plot.updateDOPData(dops(1, 1, 1, 1, 1));
        QVERIFY(plot.scene()->items().isEmpty());
        plot.relayoutAndRedraw();
        QCOMPARE(plot.itemsOf(CPositionConfidencePlot::Bars).size(), 5);
    }

    void horizontalLegendLeavesOutItsHeaderRow()
    {
        CPositionConfidencePlot plot;
        plot.setLegendVertical(0);
        layOut(plot, QRectF(0, 0, 640, 600));
        QCOMPARE(texts(plot.itemsOf(CPositionConfidencePlot::Legend)),
                 (QStringList{"0 to 3", "Excellent", "3 to 5", "Average", "Above 5", "Bad"}));
    }

    void legendShareGrowsAtMostThreeTimes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("share");
        // The share starts at 0.2. Three failed tries raise it to 0.5, and there the growth stops.
        QTest::newRow("fits at once") << 1600.0 << 0.2;
        QTest::newRow("never fits") << 60.0 << 0.5;
    }
    void legendShareGrowsAtMostThreeTimes()
    {
        QFETCH(double, width);
        QFETCH(double, share);
        CPositionConfidencePlot plot;
        layOut(plot, QRectF(0, 0, width, 500));
        QVERIFY2(qAbs(plot.legendShare() - share) < 1e-9,
                 qPrintable(QString("share %1").arg(plot.legendShare())));
        // The legend keeps the width of the last try (share 0.4 after three failures).
        const double lastTry = share == 0.5 ? 0.4 : share;
        // The legend is 26 narrower than its share of the width. For 1600 that is 0.2 * 1600 - 26
        // = 294; for 60 it is 0.4 * 60 - 26 = -2, so a plot too narrow for its legend ends up with
        // a negative legend width.
        QVERIFY(qAbs(plot.areaRect(CPositionConfidencePlot::LegendArea).width()
                     - (lastTry * width - 26)) < 1e-6);
    }

    void plotBackgroundFollowsTheBand_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("labels");
        QTest::newRow("excellent") << 0 << QColor(196, 222, 236) << QColor(Qt::white);
        QTest::newRow("average") << 1 << QColor(222, 224, 206) << QColor(Qt::black);
        QTest::newRow("bad") << 2 << QColor(219, 210, 228) << QColor(Qt::white);
        // Band 3, without data, looks the same as the excellent band.
        QTest::newRow("no data") << 3 << QColor(196, 222, 236) << QColor(Qt::white);
    }
    void plotBackgroundFollowsTheBand()
    {
        QFETCH(int, band);
        QFETCH(QColor, background);
        QFETCH(QColor, labels);
        CPositionConfidencePlot plot;
        plot.setColorBand(eDopBand(band));
        plot.setColorTileSize(eMediumTile);
        layOut(plot, QRectF(0, 0, 400, 300), false);
        plot.updateDOPData(dops(1, 1, 1, 1, 1));
        QCOMPARE(backgroundOf(plot), background);
        auto* label = static_cast<QGraphicsSimpleTextItem*>(
            plot.itemsOf(CPositionConfidencePlot::BarLabels).first());
        QCOMPARE(label->brush().color(), labels);
        // The full view writes its labels near-black, whatever the band.
        plot.setColorTileSize(eFullViewTile);
        // The label is fetched again after this redraw, since the old pointer may belong to an
        // item that the redraw replaced.
        plot.relayoutAndRedraw();
        label = static_cast<QGraphicsSimpleTextItem*>(
            plot.itemsOf(CPositionConfidencePlot::BarLabels).first());
        QCOMPARE(label->brush().color(), QColor(10, 10, 10));
        QCOMPARE(backgroundOf(plot), background);
    }

    // If the plots held their colours in common, the last redraw would paint the good plot in the
    // bad band's background. Both backgrounds are therefore read only after it.
    void twoPlotsInDifferentBandsKeepTheirOwnColours()
    {
        CPositionConfidencePlot good;
        CPositionConfidencePlot bad;
        good.setColorBand(eDopBandExcellent);
        good.setColorTileSize(eMediumTile);
        layOut(good, QRectF(0, 0, 400, 300), false);
        bad.setColorBand(eDopBandBad);
        bad.setColorTileSize(eMediumTile);
        layOut(bad, QRectF(0, 0, 400, 300), false);
        // The good plot redraws after the bad one chose its band.
        good.relayoutAndRedraw();
        QCOMPARE(backgroundOf(good), QColor(196, 222, 236));
        QCOMPARE(backgroundOf(bad), QColor(219, 210, 228));
    }
};

QTEST_MAIN(TestPositionConfidencePlot)
#include "tst_positionconfidenceplot.moc"
