/*
 * Feeds 25 synthetic GPS L1 sweeps into a spectrum plot and a waterfall in one window, then checks
 * that the graphs are visible and the waterfall's history has filled. The data sources and the
 * frequency are added to the plot, and plotting is enabled, before the first sweep arrives. Both
 * views take the pre-decimation sweep, while only the plot takes the narrower post-decimation one.
 */
#include <QtTest>

#include <QVBoxLayout>

#include "CWaterfallPlot.h"
#include "InterferencePlot.h"

using H = CGPSDataHelper;

namespace {

// A wideband L1 sweep with a jammer at 1575.4 MHz, and the GPS L1 passband.
void spectrum(double first, double last, int count, double jammer, QVector<qreal>& x, QVector<qreal>& y, int sweep)
{
    x.clear();
    y.clear();
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last bin on last, so count must be at least 2.
        const double f = first + (last - first) * i / (count - 1);
        const double noise = std::sin(i * 0.37 + sweep) * 2.0 + std::cos(i * 1.13) * 1.5;
        // At the jammer the peak lifts the level from about -110 to -70; 0.6 MHz away it has
        // fallen to 40 / e, about 14.7.
        const double peak = 40.0 * std::exp(-std::pow((f - jammer) / 0.6, 2));
        x << f;
        y << -110.0 + noise + peak;
    }
}

} // namespace

// Scripted spectra into a spectrum plot and a waterfall laid out as in the
// full view; with TARVIK_SCREENSHOT_DIR set the result is saved to look at.
class TestInterferencePlotScreens : public QObject
{
    Q_OBJECT

private slots:
    void drawsScriptedSpectra()
    {
        QWidget host;
        host.resize(1280, 800);
        auto* layout = new QVBoxLayout(&host);
        auto* plot = new InterferencePlot(&host);
        auto* waterfall = new CWaterfallPlot(&host);
        layout->addWidget(plot, 3);
        layout->addWidget(waterfall, 2);
        plot->addDataSource(H::ePREDECIMATION);
        plot->addDataSource(H::ePOSTDECIMATION);
        plot->addFrequency(H::eGPSL1);
        plot->setPlotEnabled(true);
        plot->placeCursorsForFrequency(H::eGPSL1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVector<qreal> x, y;
        for (int sweep = 0; sweep < 25; ++sweep) {
            spectrum(1540.0, 1610.0, 2048, 1575.4 + 0.1 * (sweep % 5), x, y, sweep);
            plot->onDataUpdated(H::ePREDECIMATION, H::eGPSL1, x, y);
            waterfall->addSpectrum(H::ePREDECIMATION, H::eGPSL1, x, y);
            spectrum(1570.0, 1581.0, 512, 1575.4, x, y, sweep);
            for (qreal& p : y)
                p += 5.0;
            plot->onDataUpdated(H::ePOSTDECIMATION, H::eGPSL1, x, y);
        }
        plot->onUpdateRequirend();
        QTest::qWait(120);
        QVERIFY(plot->graph("S1_F1_")->visible());
        QVERIFY(plot->graph("S2_F0_")->visible());
        // 25 sweeps go in and 20 filled rows are expected, so the history must stop growing at 20.
        int rows = 0;
        for (const QVector<double>& row : waterfall->powerHistory())
            rows += row.isEmpty() ? 0 : 1;
        QCOMPARE(rows, 20);
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(host.grab().save(shots + "/interference_plots.png"));
    }
};

QTEST_MAIN(TestInterferencePlotScreens)
#include "tst_interferenceplotscreens.moc"
