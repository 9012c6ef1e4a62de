#include <QtTest>

#include <QLabel>

#include "CWaterfallPlot.h"

using H = CGPSDataHelper;

namespace {

QVector<qreal> range(double first, double last, int count)
{
    QVector<qreal> values;
    for (int i = 0; i < count; ++i)
        values << first + (last - first) * i / (count - 1);
    return values;
}

QVector<qreal> level(double power, int count)
{
    return QVector<qreal>(count, power);
}

int filledRows(const CWaterfallPlot& plot)
{
    int rows = 0;
    for (const QVector<double>& row : plot.powerHistory())
        rows += row.isEmpty() ? 0 : 1;
    return rows;
}

// The pixels at which what the shown plot paints (its buffers as they are)
// differs from a fresh drawing of everything it holds.
int pixelsApart(QCustomPlot* plot)
{
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = plot->toPixmap(plot->width(), plot->height(), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size())
        return shown.width() * shown.height();
    int apart = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            apart += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
    return apart;
}

} // namespace

class TestWaterfallPlot : public QObject
{
    Q_OBJECT

private slots:
    void oneSpectrumBehindAndBoundedToTwenty()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        const QVector<qreal> x = range(1550, 1600, 11);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-100, 11));   // A
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-101, 11));   // B
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-102, 11));   // C waits
        QCOMPARE(plot.powerHistory().size(), 20);
        QCOMPARE(filledRows(plot), 2);
        QCOMPARE(plot.powerHistory().at(18).first(), -100.0);
        QCOMPARE(plot.powerHistory().at(19).first(), -101.0);
        for (int i = 3; i <= 21; ++i)
            plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-100 - i, 11));
        // 21 entered: the oldest (A) is gone.
        QCOMPARE(filledRows(plot), 20);
        QCOMPARE(plot.powerHistory().first().first(), -101.0);
        QCOMPARE(plot.powerHistory().last().first(), -120.0);
    }

    void partsOfOneSweepEnterAsOneRow()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1550, 1575, 26), level(-90, 26));
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1575.1, 1600, 25), level(-95, 25));
        QCOMPARE(filledRows(plot), 0);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1550, 1575, 26), level(-90, 26));
        QCOMPARE(filledRows(plot), 1);
        const QVector<double> row = plot.frequencyHistory().last();
        QCOMPARE(row.size(), 51);
        QCOMPARE(row.first(), 1550.0);
        QCOMPARE(row.last(), 1600.0);
        QTRY_COMPARE(plot.colorMap()->data()->keySize(), 51);
    }

    void aWideSpectrumKeepsItsNarrowPeakInFewerCells()
    {
        // 64K bins: the row is drawn in at most kMaxDisplayColumns cells, and
        // a peak one bin wide still shows in the cell that covers it.
        CWaterfallPlot plot;
        plot.resize(600, 300);
        const int bins = 65536;
        const QVector<qreal> x = range(1550, 1600, bins);
        QVector<qreal> powers = level(-120, bins);
        powers[40001] = -60;
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, powers);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-120, bins));
        QCPColorMapData* data = plot.colorMap()->data();
        QTRY_COMPARE(data->keySize(), CWaterfallPlot::kMaxDisplayColumns);
        const int binsPerCell = bins / CWaterfallPlot::kMaxDisplayColumns;
        const int row = CWaterfallPlot::kHistoryLength - 1;
        QCOMPARE(data->cell(40001 / binsPerCell, row), -60.0);
        QCOMPARE(data->cell(40001 / binsPerCell + 1, row), -120.0);
        QCOMPARE(data->cell(0, row), -120.0);
        // The history itself keeps every bin for the read-outs.
        QCOMPARE(plot.powerHistory().last().size(), bins);
    }

    // A shown map narrower than kMaxDisplayColumns pixels has no more cells a
    // row than pixel columns, so no cell (and no peak in it) is left out when
    // the map is scaled to the screen; the peak still shows in its cell.
    void aShownMapHasACellAPixelColumnAtMost()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        const int bins = 65536;
        const QVector<qreal> x = range(1550, 1600, bins);
        QVector<qreal> powers = level(-120, bins);
        powers[40001] = -60;
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, powers);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-120, bins));
        QTRY_VERIFY(!plot.isDrawPending());
        QCPColorMapData* data = plot.colorMap()->data();
        const int width = plot.customPlot()->axisRect()->width();
        QVERIFY2(data->keySize() > 0 && data->keySize() <= width,
                 qPrintable(QString("%1 cells for %2 pixel columns").arg(data->keySize()).arg(width)));
        const int binsPerCell = (bins + data->keySize() - 1) / data->keySize();
        QCOMPARE(data->cell(40001 / binsPerCell, CWaterfallPlot::kHistoryLength - 1), -60.0);
    }

    // A row narrower than the widest one holds no data beyond its own bins:
    // neither the cells of the spectrum drawn in that row before, nor a power
    // it never measured. Those cells, and the rows not filled yet, are drawn
    // as the plot's background, not in a colour of the power scale.
    void aNarrowerRowHoldsNoDataBeyondItsBins()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        const int row = CWaterfallPlot::kHistoryLength - 1;
        // A wide row across 1530-1630 MHz, then one of its first quarter (1530-1555 MHz).
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1530, 1630, 101), level(-90, 101));
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1530, 1630, 101), level(-91, 101));
        QCPColorMapData* data = plot.colorMap()->data();
        QTRY_COMPARE(data->cell(100, row), -90.0);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1530, 1555, 26), level(-70, 26));   // enters -91
        QTRY_COMPARE(data->cell(100, row), -91.0);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1530, 1555, 26), level(-70, 26));   // enters -70
        QTRY_COMPARE(data->cell(0, row), -70.0);
        QTRY_VERIFY(!plot.isDrawPending());
        QCOMPARE(data->keySize(), 101);
        QCOMPARE(data->cell(25, row), -70.0);
        for (int cell = 26; cell < 101; ++cell)
            QVERIFY2(qIsNaN(data->cell(cell, row)), qPrintable(QString("cell %1: %2").arg(cell).arg(data->cell(cell, row))));
        QCOMPARE(data->cell(100, row - 1), -91.0);
        QCOMPARE(data->cell(100, row - 2), -90.0);
        QVERIFY(qIsNaN(data->cell(0, 0)));   // a row no spectrum reached yet
        // Nor does a map that no spectrum reached hold any power.
        CWaterfallPlot empty;
        for (int key = 0; key < empty.colorMap()->data()->keySize(); ++key)
            for (int value = 0; value < empty.colorMap()->data()->valueSize(); ++value)
                QVERIFY(qIsNaN(empty.colorMap()->data()->cell(key, value)));

        // Drawn: beyond the narrow rows the map shows the background, while
        // the wide row below them (-91 dB) shows a power colour. One more
        // spectrum brings the first narrow row off the map's edge.
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, range(1530, 1630, 101), level(-80, 101));
        QTRY_COMPARE(data->cell(100, row - 3), -90.0);
        QTRY_VERIFY(!plot.isDrawPending());
        QCustomPlot* custom = plot.customPlot();
        const QImage image = custom->toPixmap(custom->width(), custom->height(), 1.0).toImage();
        const QColor background = image.pixelColor(1, 1);   // outside the axes: the plot's background
        double key = 0.0;
        double narrowTime = 0.0;
        double wideTime = 0.0;
        data->cellToCoord(0, row - 1, &key, &narrowTime);
        data->cellToCoord(0, row - 2, &key, &wideTime);
        // Between the grid lines, which show through where there is no data.
        for (double frequency : {1585.0, 1607.0, 1625.0}) {
            const int x = int(custom->xAxis->coordToPixel(frequency));
            const QColor narrow = image.pixelColor(x, int(custom->yAxis->coordToPixel(narrowTime)));
            const QColor wide = image.pixelColor(x, int(custom->yAxis->coordToPixel(wideTime)));
            QVERIFY2(narrow.rgb() == background.rgb(),
                     qPrintable(QString("at %1 MHz the cell without data is drawn %2, the background is %3")
                                    .arg(frequency).arg(narrow.name(), background.name())));
            QVERIFY2(wide.rgb() != background.rgb(), qPrintable(QString("at %1 MHz the wide row is not drawn").arg(frequency)));
        }
    }

    // Spectra entered faster than the draw interval are drawn once, on the
    // draw timer, not once each as they enter.
    void enteredSpectraAreDrawnOnTheTimer()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        QSignalSpy drawn(plot.customPlot(), &QCustomPlot::afterReplot);
        const QVector<qreal> x = range(1550, 1600, 11);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 11));
        const int atReset = drawn.count();   // the first spectrum clears the map
        for (int i = 1; i < 6; ++i)
            plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90 - i, 11));
        QCOMPARE(filledRows(plot), 5);
        QCOMPARE(drawn.count(), atReset);
        QVERIFY(plot.isDrawPending());
        QTRY_VERIFY(!plot.isDrawPending());
        QVERIFY(drawn.count() > atReset);
        QCOMPARE(plot.colorMap()->data()->cell(0, CWaterfallPlot::kHistoryLength - 1), -94.0);
    }

    // Each draw shows the rows the map holds, whether only rows changed (the
    // map alone is redrawn) or the colour bar or the band moved as well.
    void eachDrawShowsWhatTheMapHolds()
    {
        CWaterfallPlot plot;
        plot.resize(600, 300);
        // Cached tick labels are drawn a shade apart from fresh ones.
        plot.customPlot()->setPlottingHint(QCP::phCacheLabels, false);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        const auto enter = [&plot](QVector<qreal> x, double power) {
            QVector<qreal> powers = level(power, x.size());
            powers[x.size() / 2] = power + 6.0;
            plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, powers);
            QTRY_VERIFY(!plot.isDrawPending());
        };
        const QVector<qreal> band = range(1550, 1600, 41);
        enter(band, -90);
        enter(band, -92);
        enter(band, -94);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        const QImage before = plot.customPlot()->grab().toImage();
        enter(band, -93);   // rows only
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        QVERIFY(plot.customPlot()->grab().toImage() != before);
        enter(band, -140);   // the colour bar follows
        enter(band, -141);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        enter(range(1550, 1575, 20), -100);   // a narrower row
        enter(range(1550, 1575, 20), -101);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        enter(range(1540, 1610, 41), -100);   // a wider band
        enter(range(1540, 1610, 41), -100);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
    }

    void settingChangeStartsAgain()
    {
        CWaterfallPlot plot;
        const QVector<qreal> x = range(1550, 1600, 5);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        QCOMPARE(filledRows(plot), 1);
        plot.onFFTSizeChanged(H::e16K);
        QCOMPARE(filledRows(plot), 1);   // takes effect with the next spectrum
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        QCOMPARE(filledRows(plot), 0);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        QCOMPARE(filledRows(plot), 1);
    }

    void ageLabels_data()
    {
        QTest::addColumn<float>("interval");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("0.2 s") << 0.2f
                               << QStringList{"0", "0.4", "0.8", "1.2", "1.6", "2", "2.4", "2.8", "3.2", "3.6"};
        QTest::newRow("0.5 s") << 0.5f << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("0.05 s") << 0.05f
                                << QStringList{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"};
        // An interval out of all reason puts no "inf" or seven-digit age beside the map.
        QStringList unavailable;
        for (int i = 0; i < 10; ++i)
            unavailable << "NA";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << unavailable;
        QStringList largest = unavailable;
        largest[0] = "0";
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << largest;
    }
    void ageLabels()
    {
        QFETCH(float, interval);
        QFETCH(QStringList, labels);
        CWaterfallPlot plot;
        plot.onPSDUpdateIntervalChanged(interval);
        const QVector<qreal> x = range(1550, 1600, 5);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, level(-90, 5));
        QStringList texts;
        for (QLabel* label : plot.timeLabels())
            texts << label->text();
        QCOMPARE(texts, labels);
        // Entered before the plot was laid out, then shown and resized: the
        // labels lie down the map, one below the other, each whole.
        for (const QSize& size : {QSize(900, 400), QSize(700, 600)}) {
            plot.resize(size);
            plot.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plot));
            const QRect map = plot.customPlot()->axisRect()->rect();
            int previousBottom = 0;
            for (QLabel* label : plot.timeLabels()) {
                QVERIFY2(label->y() >= previousBottom,
                         qPrintable(QString("\"%1\" at %2 overlaps the label above").arg(label->text()).arg(label->y())));
                QVERIFY(label->geometry().bottom() <= map.bottom());
                QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
                previousBottom = label->geometry().bottom();
            }
        }
    }

    void colourScaleFollowsOnlyLargeMoves()
    {
        CWaterfallPlot plot;
        QSignalSpy scale(&plot, &CWaterfallPlot::updateColorScaleRange);
        const QVector<qreal> x = range(1550, 1600, 4);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, {-100, -80, -90, -90});
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, {-98, -82, -90, -90});   // enters the first
        QCOMPARE(scale.count(), 1);
        QCOMPARE(plot.powerRange(), QCPRange(-100, -80));
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, {-104, -80, -90, -90});  // within: unchanged
        QCOMPARE(plot.powerRange(), QCPRange(-100, -80));
        QCOMPARE(scale.count(), 1);
        // Exceeds by 4 dB: the range follows, the scale does not.
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, {-120, -80, -90, -90});
        QCOMPARE(plot.powerRange(), QCPRange(-104, -80));
        QCOMPARE(scale.count(), 1);
        plot.addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, {-90, -85, -90, -90});
        QCOMPARE(plot.powerRange(), QCPRange(-120, -80));
        QCOMPARE(scale.count(), 2);
        QCOMPARE(plot.colorScale()->dataRange(), QCPRange(-120, -80));
    }
};

QTEST_MAIN(TestWaterfallPlot)
#include "tst_waterfallplot.moc"
