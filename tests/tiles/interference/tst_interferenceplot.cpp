#include <QtTest>

#include <QTemporaryDir>

#include <limits>

#include "CMessageBoxService.h"
#include "InterferenceAdapter.h"
#include "InterferenceConstants.h"
#include "InterferenceFrames.h"
#include "InterferencePlot.h"
#include "InterferencePlotPointer.h"

using H = CGPSDataHelper;

namespace {

struct Spectrum
{
    QVector<qreal> x;
    QVector<qreal> y;
};

Spectrum spectrum(double first, double step, const QVector<qreal>& powers)
{
    Spectrum s;
    for (int i = 0; i < powers.size(); ++i)
        s.x << first + i * step;
    s.y = powers;
    return s;
}

QCPGraph* widebandGraph(InterferencePlot& plot)
{
    return plot.graph(makeTraceKey(H::ePREDECIMATION, H::eGPSL1));
}

void selectWideband(InterferencePlot& plot)
{
    plot.resize(600, 400);
    plot.addDataSource(H::ePREDECIMATION);
    plot.addFrequency(H::eGPSL1);
    plot.setPlotEnabled(true);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

class TestInterferencePlot : public QObject
{
    Q_OBJECT

private slots:
    void selectionKeepsPostFilteredAndWidebandSignals()
    {
        InterferencePlot plot;
        plot.addDataSource(H::ePOSTDECIMATION);
        QCOMPARE(plot.dataSources(), (QList<H::eITBDataSource>{H::ePOSTDECIMATION, H::ePOSTFILTER}));
        plot.addDataSource(H::ePOSTFILTER);
        QCOMPARE(plot.dataSources().size(), 2);

        InterferencePlot wide;
        wide.addDataSource(H::ePREDECIMATION);
        wide.addFrequency(H::eGPSL1);
        wide.setPlotEnabled(true);
        QCOMPARE(wide.frequencies().size(), H::frequenciesOfBand(H::eL1Band).size());
        wide.clearSelection();
        wide.addDataSource(H::ePOSTDECIMATION);
        wide.setFrequency(H::eGPSL1);
        QCOMPARE(wide.frequencies(), (QList<H::eITBFrequencyType>{H::eGPSL1}));
    }

    void firstSpectrumSetsTheAxesAndLaterOnesWiden()
    {
        InterferencePlot plot;
        plot.resize(600, 400);
        plot.addDataSource(H::ePREDECIMATION);
        plot.addFrequency(H::eGPSL1);
        plot.setPlotEnabled(true);
        const Spectrum a = spectrum(1550.0, 0.5, {-100, -90, -95, -80});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, a.x, a.y);
        QCPAxis* x = plot.customPlot()->xAxis;
        QCPAxis* y = plot.customPlot()->yAxis;
        QCOMPARE(x->range().lower, 1550.0);
        QCOMPARE(x->range().upper, 1551.5);
        QCOMPARE(y->range().lower, -110.0);
        QCOMPARE(y->range().upper, -70.0);
        QVERIFY(plot.isReplotPending());
        plot.onUpdateRequirend();
        QVERIFY(!plot.isReplotPending());
        // One power below the range: the lower bound follows it, the upper
        // one moves out by the margin as well.
        const Spectrum b = spectrum(1550.0, 0.5, {-90, -120, -90, -90});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, b.x, b.y);
        QCOMPARE(y->range().lower, -130.0);
        QCOMPARE(y->range().upper, -60.0);
        // One point per frequency, the new power replacing the old.
        QCPGraph* graph = plot.graph(makeTraceKey(H::ePREDECIMATION, H::eGPSL1));
        QVERIFY(graph && graph->visible());
        QCOMPARE(graph->data()->size(), 4);
        QCOMPARE(graph->data()->at(1)->value, -120.0);
        // Not selected: dropped.
        plot.onDataUpdated(H::ePOSTDECIMATION, H::eGPSL1, a.x, a.y);
        QVERIFY(!plot.graph(makeTraceKey(H::ePOSTDECIMATION, H::eGPSL1)));
    }

    void cursorsGoHome_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("offset");
        QTest::newRow("GPS L1") << int(H::eGPSL1) << 0 << 1563.0 << 1564.0 << 1.0;
        QTest::newRow("L1 band") << -1 << int(H::eL1Band) << 1533.0 << 1535.0 << 2.0;
        QTest::newRow("no home") << int(H::eUnknownITBFrequencyType) << 0 << 0.0 << 1.0 << 1.0;
    }
    void cursorsGoHome()
    {
        QFETCH(int, frequency);
        QFETCH(int, band);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, offset);
        InterferencePlot plot;
        QSignalSpy values(&plot, &InterferencePlot::updateCursorValues);
        if (band)
            plot.placeCursorsForBand(H::eGNSSFrequencyBand(band));
        else
            plot.placeCursorsForFrequency(H::eITBFrequencyType(frequency));
        QCOMPARE(plot.cursorFrequency(1), first);
        QCOMPARE(plot.cursorFrequency(2), second);
        QCOMPARE(values.count(), 1);
        QCOMPARE(values.at(0).at(0).toDouble(), first);
        QCOMPARE(values.at(0).at(1).toDouble(), offset);
    }

    void zoomScalesAndClears()
    {
        InterferencePlot plot;
        plot.resize(600, 400);
        plot.addDataSource(H::ePREDECIMATION);
        plot.addFrequency(H::eGPSL1);
        plot.setPlotEnabled(true);
        const Spectrum a = spectrum(1500.0, 10.0, {-100, -80, -90, -95, -85, -100, -90, -90, -90, -90, -90});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, a.x, a.y);
        QSignalSpy zoom(&plot, &InterferencePlot::enableDisbleZoomClear);
        plot.onZoomInClick();
        QCOMPARE(plot.customPlot()->xAxis->range().size(), 100.0 * 0.85);
        QCOMPARE(plot.customPlot()->yAxis->range().size(), 40.0 * 0.85);
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.at(0).at(0).value<H::eGraphOptions>(), H::eZoomClear);
        QCOMPARE(zoom.at(0).at(1).toBool(), true);
        plot.onZoomClearClick();
        QCOMPARE(zoom.at(1).at(1).toBool(), false);
        QCOMPARE(plot.customPlot()->xAxis->range().lower, 1500.0);
        // Zoom out stops 90 MHz beyond the data.
        for (int i = 0; i < 20; ++i)
            plot.onZoomOutClick();
        const QCPRange range = plot.customPlot()->xAxis->range();
        QVERIFY(range.lower <= 1500.0 - 90.0 || range.upper >= 1600.0 + 90.0);
        QVERIFY(range.lower > 1500.0 - 90.0 - 50.0);
        plot.onZoomOutClick();
        QCOMPARE(plot.customPlot()->xAxis->range(), range);
    }

    void onePassbandLegendEntryPerBand()
    {
        InterferencePlot plot;
        plot.resize(600, 400);
        plot.addDataSource(H::ePOSTDECIMATION);
        plot.addFrequency(H::eGPSL1);
        plot.addFrequency(H::eGLONASSL1);
        plot.setPlotEnabled(true);
        const Spectrum a = spectrum(1570.0, 1.0, {-100, -90, -95});
        const Spectrum b = spectrum(1600.0, 1.0, {-100, -90, -95});
        plot.onDataUpdated(H::ePOSTDECIMATION, H::eGPSL1, a.x, a.y);
        plot.onDataUpdated(H::ePOSTDECIMATION, H::eGLONASSL1, b.x, b.y);
        QCPLegend* legend = plot.customPlot()->legend;
        QCOMPARE(legend->itemCount(), 1);
        QCOMPARE(static_cast<QCPPlottableLegendItem*>(legend->item(0))->plottable()->name(), QString("PassBand"));
    }

    void hoverReadsThePointAboveTheMouseAndNothingBeyond()
    {
        InterferencePlot plot;
        plot.resize(600, 400);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.addDataSource(H::ePREDECIMATION);
        plot.addFrequency(H::eGPSL1);
        plot.setPlotEnabled(true);
        Spectrum flat = spectrum(1550.0, 1.0, QVector<qreal>(11, -90.0));
        flat.y[10] = -60.0;   // widen the power axis so that -90 is inside it
        flat.y[0] = -120.0;
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, flat.x, flat.y);
        plot.customPlot()->replot();
        QCPAxis* x = plot.customPlot()->xAxis;
        QCPAxis* y = plot.customPlot()->yAxis;
        QSignalSpy hovered(&plot, &InterferencePlot::esGraphHovered);
        QSignalSpy left(&plot, &InterferencePlot::esGraphHoverLeave);
        const QPoint on(int(x->coordToPixel(1554.5)), int(y->coordToPixel(-90.0)));
        plot.updateHoverInfo(on);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(1).toDouble(), 1555.0);
        QCOMPARE(hovered.at(0).at(4).toBool(), true);
        QVERIFY(plot.pointer()->isVisible());
        // Past the last point: no read-out, the pointer hidden.
        const QPoint past(qCeil(x->coordToPixel(1560.0)), qRound(y->coordToPixel(-60.0)));
        QVERIFY(x->pixelToCoord(past.x()) >= 1560.0);
        hovered.clear();
        left.clear();
        plot.updateHoverInfo(past);
        for (const QList<QVariant>& call : hovered)
            QVERIFY(!call.at(4).toBool());
        QVERIFY(!plot.pointer()->isVisible());
        QVERIFY(left.count() >= 1);
    }

    // Spectra as a receiver sends them, through the adapter's decoding: a
    // frame whose bins cannot climb from a real start is dropped, and the
    // plot keeps one point per bin.
    void framesWithoutAClimbingSpacingLeaveOnePointPerBin_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("stepHz");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("NaN spacing") << 1550.0f << nan;
        QTest::newRow("infinite spacing") << 1550.0f << inf;
        QTest::newRow("zero spacing") << 1550.0f << 0.0f;
        QTest::newRow("negative spacing") << 1600.0f << -50000.0f;
        QTest::newRow("NaN start") << nan << 50000.0f;
        QTest::newRow("infinite start") << -inf << 50000.0f;
    }
    void framesWithoutAClimbingSpacingLeaveOnePointPerBin()
    {
        QFETCH(float, start);
        QFETCH(float, stepHz);
        using namespace InterferenceFrames;
        constexpr int kBins = 1000;
        InterferenceAdapter adapter;
        adapter.takeMessage(chanConfigFrame({1}));
        adapter.setCurrentView(eLargeTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.setCurrentDataSource({H::ePREDECIMATION});
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        InterferencePlot plot;
        selectWideband(plot);
        QSignalSpy plotted(&adapter, &InterferenceAdapter::esupdateFVPSDData);
        connect(&adapter, &InterferenceAdapter::esupdateFVPSDData, &plot, &InterferencePlot::onDataUpdated);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, kBins));
        for (int i = 0; i < 10; ++i) {
            adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, start, stepHz, kBins));
            adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, kBins, quint16(256 * (110 + i))));
        }
        QCOMPARE(plotted.count(), 11);
        QCPGraph* graph = widebandGraph(plot);
        QVERIFY(graph);
        QCOMPARE(graph->data()->size(), kBins);
        QCOMPARE(graph->data()->at(0)->value, -90.0 + 9.0);   // the last good sweep's first bin
        QCOMPARE(plot.customPlot()->xAxis->range().lower, graph->data()->at(0)->key);
        QCOMPARE(plot.customPlot()->xAxis->range().upper, graph->data()->at(kBins - 1)->key);
    }

    // Points no axis can show are left out, so the axes span the good data,
    // also for every later spectrum.
    void unshowablePointsLeaveTheAxesOnTheGoodData_data()
    {
        QTest::addColumn<double>("badFrequency");
        QTest::addColumn<double>("badPower");
        QTest::newRow("infinite frequency") << kInf << -90.0;
        QTest::newRow("1e300 MHz") << 1e300 << -90.0;
        QTest::newRow("negative frequency") << -1e300 << -90.0;
        QTest::newRow("NaN frequency") << kNaN << -90.0;
        QTest::newRow("infinite power") << 1551.25 << kInf;
        QTest::newRow("1e300 dB") << 1551.25 << 1e300;
        QTest::newRow("NaN power") << 1551.25 << kNaN;
    }
    void unshowablePointsLeaveTheAxesOnTheGoodData()
    {
        QFETCH(double, badFrequency);
        QFETCH(double, badPower);
        InterferencePlot plot;
        selectWideband(plot);
        Spectrum bad = spectrum(1550.0, 0.5, {-100, -90, -95, -80});
        bad.x.insert(3, badFrequency);
        bad.y.insert(3, badPower);
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, bad.x, bad.y);
        QCPAxis* x = plot.customPlot()->xAxis;
        QCPAxis* y = plot.customPlot()->yAxis;
        QCOMPARE(x->range(), QCPRange(1550.0, 1551.5));
        QCOMPARE(y->range(), QCPRange(-110.0, -70.0));
        QCOMPARE(widebandGraph(plot)->data()->size(), 4);
        // A later good spectrum still moves the axes.
        const Spectrum wider = spectrum(1549.0, 0.5, {-100, -90, -95, -80, -60, -90});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, wider.x, wider.y);
        QCOMPARE(x->range(), QCPRange(1549.0, 1551.5));
        QCOMPARE(y->range(), QCPRange(-120.0, -50.0));
    }

    // A spectrum split into parts merges bin by bin: a later sweep replaces
    // the powers in place, and parts in any order leave the data sorted.
    void partsOfSweepsMergeByFrequency()
    {
        InterferencePlot plot;
        selectWideband(plot);
        const Spectrum low = spectrum(1550.0, 1.0, {-100, -101, -102});
        const Spectrum high = spectrum(1553.0, 1.0, {-103, -104});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, high.x, high.y);
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, low.x, low.y);
        QCPGraph* graph = widebandGraph(plot);
        QCOMPARE(graph->data()->size(), 5);
        QVector<double> keys;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            keys << it->key;
        QCOMPARE(keys, (QVector<double>{1550, 1551, 1552, 1553, 1554}));
        const Spectrum next = spectrum(1551.0, 1.0, {-70, -71, -72});   // across both parts
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, next.x, next.y);
        QCOMPARE(graph->data()->size(), 5);
        QCOMPARE(graph->data()->at(0)->value, -100.0);
        QCOMPARE(graph->data()->at(1)->value, -70.0);
        QCOMPARE(graph->data()->at(3)->value, -72.0);
        QCOMPARE(graph->data()->at(4)->value, -104.0);
        // Descending input is put in order before it is merged.
        const Spectrum descending{{1556.0, 1555.0}, {-50.0, -51.0}};
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, descending.x, descending.y);
        QCOMPARE(graph->data()->size(), 7);
        QCOMPARE(graph->data()->at(5)->key, 1555.0);
        QCOMPARE(graph->data()->at(5)->value, -51.0);
        QCOMPARE(graph->data()->findBegin(1556.0, false)->value, -50.0);
    }

    void failedSaveIsReported()
    {
        QStringList warnings;
        CMessageBoxService::setHandler([&warnings](const CMessageBoxService::Request& request) {
            warnings << request.text;
            return QMessageBox::Ok;
        });
        InterferencePlot plot;
        plot.resize(200, 100);
        QTemporaryDir folder;
        QVERIFY(plot.savePlotTo(folder.path() + "/ok.png"));
        QVERIFY(QFileInfo::exists(folder.path() + "/ok.png"));
        QVERIFY(warnings.isEmpty());
        QVERIFY(!plot.savePlotTo(folder.path() + "/missing/x.png"));
        QCOMPARE(warnings.size(), 1);
        CMessageBoxService::setHandler({});
    }
};

QTEST_MAIN(TestInterferencePlot)
#include "tst_interferenceplot.moc"
