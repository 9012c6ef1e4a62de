/*
 * Tests the interference plot from incoming spectra to painted pixels. Spectra go in through
 * onDataUpdated, directly or decoded from frames by InterferenceAdapter, and the tests then read
 * the graph's data, the axes, the cursors, the hover read-out or an image of the plot. New data
 * only marks a redraw as pending; onUpdateRequirend carries it out. A source and a frequency must
 * be selected and the plot enabled before data is taken. The helpers ahead of the class build
 * spectra and compare images by pixel, so that faster drawing can be held against plain drawing.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <climits>
#include <limits>

#include "CMessageBoxService.h"
#include "InterferenceAdapter.h"
#include "InterferenceConstants.h"
#include "InterferenceFrames.h"
#include "InterferencePlot.h"
#include "InterferencePlotPointer.h"

using H = CGPSDataHelper;

namespace {

// Frequencies in MHz and their powers in dB, point by point; the two lists have the same length.
struct Spectrum
{
    QVector<qreal> x;
    QVector<qreal> y;
};

// Each frequency is computed from the start and not by adding up steps, so rounding errors do not
// grow along the spectrum. Four powers from 1550 in steps of 0.5 end at 1551.5.
Spectrum spectrum(double first, double step, const QVector<qreal>& powers)
{
    Spectrum s;
    for (int i = 0; i < powers.size(); ++i)
        s.x << first + i * step;
    s.y = powers;
    return s;
}

// Gives null as long as no wideband spectrum has been taken, so a test that is not sure of one
// checks it first.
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

// The rows a trace of pure red covers in each pixel column of an image:
// (top, bottom), or (-1, -1) where the column holds none of it.
QVector<QPair<int, int>> traceSpans(const QImage& image)
{
    // -1 marks a column without any red; row 0 is a valid row and could not serve for that.
    QVector<QPair<int, int>> spans(image.width(), qMakePair(-1, -1));
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb needs four bytes a pixel, so the caller must hand in a 32-bit
        // image; drawTrace converts to RGB32 for this.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is unused in RGB32 and masked off. Only pure red counts, and a smoothed
            // edge would be a blend with white, which is why the traces are drawn without
            // antialiasing.
            if ((line[x] & 0xFFFFFF) != 0xFF0000)
                continue;
            if (spans[x].first < 0)
                spans[x].first = y;
            // Rows are visited from the top down, so the first hit is the top and the last one the
            // bottom. Gaps between them count as covered.
            spans[x].second = y;
        }
    }
    return spans;
}

// A bare plot of one trace in red on white, no grid, at a fixed size.
QImage drawTrace(QCPGraph* (*make)(QCustomPlot&), const QVector<double>& keys, const QVector<double>& values,
                 const QCPRange& keyRange, int* drawn = nullptr)
{
    // Size, ranges, pen and scale are the same whichever graph is made, so two images differ only
    // by how the graph draws. The plot owns the graph and deletes it on return.
    QCustomPlot plot;
    plot.resize(400, 200);
    plot.xAxis->grid()->setVisible(false);
    plot.yAxis->grid()->setVisible(false);
    QCPGraph* graph = make(plot);
    graph->setPen(QPen(Qt::red, 1.0));
    graph->setAntialiased(false);
    // The last argument says the keys are sorted already; QCustomPlot then skips sorting them, so
    // callers must pass ascending keys.
    graph->setData(keys, values, true);
    plot.xAxis->setRange(keyRange);
    plot.yAxis->setRange(-130.0, -40.0);
    const QImage image = plot.toPixmap(400, 200, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
    // Read after toPixmap, since the number of points drawn is known only once the graph has
    // painted. For a plain graph the caller's variable stays as it was.
    if (drawn)
        if (auto* spectrum = qobject_cast<CSpectrumGraph*>(graph))
            *drawn = spectrum->drawnPointCount();
    return image;
}

// Every point stroked, as the trace is.
QCPGraph* plainGraph(QCustomPlot& plot)
{
    QCPGraph* graph = plot.addGraph();
    // QCPGraph by itself thins out dense data when drawing. Switched off, it gives the reference
    // image in which every point is stroked.
    graph->setAdaptiveSampling(false);
    return graph;
}

QCPGraph* spectrumGraph(QCustomPlot& plot)
{
    // The plot that the axes belong to registers the graph and takes ownership, so nobody deletes
    // it here.
    return new CSpectrumGraph(plot.xAxis, plot.yAxis);
}

// The pixels at which what the shown plot widget paints (its buffers as they
// are) differs from a fresh drawing of everything it holds.
int pixelsApart(QCustomPlot* plot)
{
    // grab() paints the widget from the buffers it has, without a replot, while toPixmap draws
    // everything anew. A layer that was not refreshed therefore shows up as a difference.
    const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = plot->toPixmap(plot->width(), plot->height(), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
    // On a screen with a pixel ratio other than 1 the grab has another size. That counts as every
    // pixel being different, and pixels outside the smaller image are not read.
    if (shown.size() != fresh.size())
        return shown.width() * shown.height();
    int apart = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            apart += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
    return apart;
}

} // namespace

// Each test sets up its own plot, so none depends on what another has drawn.
class TestInterferencePlot : public QObject
{
    Q_OBJECT

private slots:
    void selectionKeepsPostFilteredAndWidebandSignals()
    {
        InterferencePlot plot;
        plot.addDataSource(H::ePOSTDECIMATION);
        // Choosing the passband source brings the post-filter source with it. Adding that one by
        // hand must not list it twice.
        QCOMPARE(plot.dataSources(), (QList<H::eITBDataSource>{H::ePOSTDECIMATION, H::ePOSTFILTER}));
        plot.addDataSource(H::ePOSTFILTER);
        QCOMPARE(plot.dataSources().size(), 2);

        InterferencePlot wide;
        wide.addDataSource(H::ePREDECIMATION);
        wide.addFrequency(H::eGPSL1);
        wide.setPlotEnabled(true);
        // A wideband spectrum covers a whole band, so choosing one of its signals selects all
        // signals of the band. With the passband source, as below, the selection stays at the one
        // signal.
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
        // The powers run from -100 to -80 and the axis gets 10 dB on either side: -110 to -70. The
        // frequency axis has no margin and ends at 1550 + 3 * 0.5 = 1551.5.
        const Spectrum a = spectrum(1550.0, 0.5, {-100, -90, -95, -80});
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, a.x, a.y);
        QCPAxis* x = plot.customPlot()->xAxis;
        QCPAxis* y = plot.customPlot()->yAxis;
        QCOMPARE(x->range().lower, 1550.0);
        QCOMPARE(x->range().upper, 1551.5);
        QCOMPARE(y->range().lower, -110.0);
        QCOMPARE(y->range().upper, -70.0);
        // The axes have moved already, but nothing is redrawn yet; many spectra can arrive for a
        // single redraw.
        QVERIFY(plot.isReplotPending());
        plot.onUpdateRequirend();
        QVERIFY(!plot.isReplotPending());
        // One power below the range: the lower bound follows it, the upper
        // one moves out by the margin as well.
        const Spectrum b = spectrum(1550.0, 0.5, {-90, -120, -90, -90});
        // -120 lies below -110, so the lower bound becomes -120 - 10 = -130. The upper bound goes
        // from -70 to -60, although no new power comes near it.
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, b.x, b.y);
        QCOMPARE(y->range().lower, -130.0);
        QCOMPARE(y->range().upper, -60.0);
        // One point per frequency, the new power replacing the old.
        QCPGraph* graph = plot.graph(makeTraceKey(H::ePREDECIMATION, H::eGPSL1));
        QVERIFY(graph && graph->visible());
        QCOMPARE(graph->data()->size(), 4);
        // The second spectrum has the same four frequencies, so the graph still holds four points,
        // and the one at 1550.5 now reads -120 in place of -90.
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
        // Band 0 means that the row tests the home of a signal and not of a band. The offset is
        // the distance between the cursors: 1564 - 1563 = 1 MHz, and 1535 - 1533 = 2 MHz for the
        // band.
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
        // Both cursors move, yet one signal goes out. Its second argument is the offset from the
        // first cursor, not the second cursor's frequency.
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
        // Eleven points 10 MHz apart span 100 MHz, and powers from -100 to -80 give an axis of 40
        // dB with the margins. One zoom in keeps 85 % of each: 85 MHz and 34 dB.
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
        // The same signal serves both ways: the first call, from zooming in, enables the Zoom
        // Clear button, and this one disables it.
        QCOMPARE(zoom.at(1).at(1).toBool(), false);
        QCOMPARE(plot.customPlot()->xAxis->range().lower, 1500.0);
        // Zoom out stops 90 MHz beyond the data.
        for (int i = 0; i < 20; ++i)
            plot.onZoomOutClick();
        const QCPRange range = plot.customPlot()->xAxis->range();
        QVERIFY(range.lower <= 1500.0 - 90.0 || range.upper >= 1600.0 + 90.0);
        // The step that crosses the limit is still carried out, so the range may pass it by part
        // of a step, here by less than 50 MHz. After that a further click must change nothing.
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
        // Two signals of the band give two traces but one legend entry. The count is checked first
        // because the next line takes entry 0 without asking whether it exists.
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
        // The pixel positions below depend on the layout of the axes, and a replot brings that up
        // to date with the new ranges.
        plot.customPlot()->replot();
        QCPAxis* x = plot.customPlot()->xAxis;
        QCPAxis* y = plot.customPlot()->yAxis;
        QSignalSpy hovered(&plot, &InterferencePlot::esGraphHovered);
        QSignalSpy left(&plot, &InterferencePlot::esGraphHoverLeave);
        // Cutting off to whole pixels puts the mouse just left of 1554.5, so the nearest point
        // would be 1554. The expected 1555 shows that the next point up in frequency is read.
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
        // A hover signal may still come past the end of the trace, but its fifth argument must
        // then be false, meaning there is no point to read.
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
        // Going down from 1600 by 0.05 MHz covers almost the same frequencies as the good sweep,
        // 1599.95 to 1550, so it is the direction that gets it dropped and not the place.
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
        // Both objects live in one thread, so the plot has each spectrum before takeMessage
        // returns and the counts below need no waiting.
        connect(&adapter, &InterferenceAdapter::esupdateFVPSDData, &plot, &InterferencePlot::onDataUpdated);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, kBins));
        for (int i = 0; i < 10; ++i) {
            adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, start, stepHz, kBins));
            // The first bin's power rises by 1 dB a round. In the last one, i = 9, the raw value
            // 256 * 119 reads as -90 + 9 = -81 dB, so an older sweep left in place would be
            // noticed.
            adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, kBins, quint16(256 * (110 + i))));
        }
        // One good frame before the loop and ten inside it; the ten bad ones must not reach the
        // plot.
        QCOMPARE(plotted.count(), 11);
        QCPGraph* graph = widebandGraph(plot);
        QVERIFY(graph);
        QCOMPARE(graph->data()->size(), kBins);
        QCOMPARE(graph->data()->at(0)->value, -90.0 + 9.0);   // the last good sweep's first bin
        QCOMPARE(plot.customPlot()->xAxis->range().lower, graph->data()->at(0)->key);
        // Compared with the stored key and not with 1599.95, which has no exact binary form.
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
        // Put between good points, so five go in and four must stay. Dropping the rest of the
        // spectrum from the bad point on would lose the -80 and give a lower top of the axis.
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
        // The axes still react: 1549 moves the lower frequency bound, and -60 lies above -70, so
        // the power axis becomes -110 - 10 = -120 to -60 + 10 = -50.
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
        // The upper part is fed first, so the lower one has to go in before data that is already
        // there.
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, high.x, high.y);
        plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, low.x, low.y);
        QCPGraph* graph = widebandGraph(plot);
        QCOMPARE(graph->data()->size(), 5);
        QVector<double> keys;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            keys << it->key;
        QCOMPARE(keys, (QVector<double>{1550, 1551, 1552, 1553, 1554}));
        const Spectrum next = spectrum(1551.0, 1.0, {-70, -71, -72});   // across both parts
        // Replaces the points at 1551, 1552 and 1553, the last of them from the other part. 1550
        // and 1554 are outside the sweep and keep -100 and -104.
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
        // With false, findBegin returns the first point at or above the key; by default it would
        // return the one before it.
        QCOMPARE(graph->data()->findBegin(1556.0, false)->value, -50.0);
    }

    // A trace with many points a pixel column is drawn from each column's
    // lowest and highest power: every column covers the rows the trace drawn
    // point by point covers (to a pixel), a peak one bin wide included.
    void aDenseTraceLooksAsTheFullTrace_data()
    {
        QTest::addColumn<int>("bins");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("reduced");
        // The plot is at most 400 columns wide. The whole band has over 160 bins a column; 2 MHz
        // still holds about 1870 bins, over 4 a column.
        QTest::newRow("64K bins, whole band") << 65536 << 1540.0 << 1610.0 << true;
        QTest::newRow("64K bins, zoomed to the peak") << 65536 << 1574.0 << 1576.0 << true;
        // 0.02 MHz holds about 19 bins, so there is nothing to reduce. The count expected is then
        // that of all 65536 bins, not just those in view.
        QTest::newRow("64K bins, zoomed to a few bins") << 65536 << 1574.99 << 1575.01 << false;
        QTest::newRow("300 bins") << 300 << 1540.0 << 1610.0 << false;
    }

    void aDenseTraceLooksAsTheFullTrace()
    {
        QFETCH(int, bins);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, reduced);
        QVector<double> keys(bins);
        QVector<double> values(bins);
        int peak = 0;
        for (int i = 0; i < bins; ++i) {
            keys[i] = 1540.0 + 70.0 * i / bins;
            // A jagged floor between -110 and -92 dB that repeats every 13 bins, so every column
            // of the dense rows has a real lowest and highest power.
            values[i] = -110.0 + (i * 7919 % 13) * 1.5;
            // The keys rise, so this ends at the first bin that is not below 1575: 32768 of 65536,
            // or 150 of 300. That single bin gets the peak.
            if (keys[i] < 1575.0)
                peak = i + 1;
        }
        values[peak] = -50.0;
        int drawn = 0;
        const QImage full = drawTrace(plainGraph, keys, values, QCPRange(from, to));
        const QImage fewer = drawTrace(spectrumGraph, keys, values, QCPRange(from, to), &drawn);
        // Two points a column, the lowest and the highest, is the most a reduced trace may draw:
        // 800 for 400 columns, whatever the number of bins.
        if (reduced)
            QVERIFY2(drawn <= 2 * full.width(), qPrintable(QString("%1 points drawn").arg(drawn)));
        else
            QCOMPARE(drawn, bins);
        const QVector<QPair<int, int>> expected = traceSpans(full);
        const QVector<QPair<int, int>> actual = traceSpans(fewer);
        // Each column of one image lies within the rows its neighbours (a
        // column either way) cover in the other, to a pixel.
        const auto within = [](const QVector<QPair<int, int>>& spans, int x, QPair<int, int> span) {
            int top = INT_MAX;
            // Stays -1 if no neighbouring column holds any of the trace, and the result is then
            // false.
            int bottom = -1;
            for (int n = qMax(0, x - 1); n <= qMin(spans.size() - 1, x + 1); ++n) {
                if (spans.at(n).first < 0)
                    continue;
                top = qMin(top, spans.at(n).first);
                bottom = qMax(bottom, spans.at(n).second);
            }
            return bottom >= 0 && span.first >= top - 1 && span.second <= bottom + 1;
        };
        int unmatched = 0;
        int fullTop = full.height();
        int drawnTop = full.height();
        for (int x = 0; x < full.width(); ++x) {
            if ((expected.at(x).first < 0) != (actual.at(x).first < 0)) {
                ++unmatched;   // a trace's end may fall a column apart
                continue;
            }
            if (expected.at(x).first < 0)
                continue;
            // Both directions are needed: the first finds rows drawn that the full trace does not
            // cover, the second rows that were lost.
            QVERIFY2(within(expected, x, actual.at(x)) && within(actual, x, expected.at(x)),
                     qPrintable(QString("column %1: rows %2-%3 drawn, %4-%5 in the full trace")
                                    .arg(x).arg(actual.at(x).first).arg(actual.at(x).second)
                                    .arg(expected.at(x).first).arg(expected.at(x).second)));
            fullTop = qMin(fullTop, expected.at(x).first);
            drawnTop = qMin(drawnTop, actual.at(x).first);
        }
        QVERIFY2(unmatched <= 2, qPrintable(QString("%1 columns drawn in one image only").arg(unmatched)));
        // The one-bin peak at -50 dB is the top of both.
        QVERIFY2(fullTop < full.height() / 3, qPrintable(QString("the full trace's top at row %1").arg(fullTop)));
        // The check above allows a row of difference, this one none. The floor ends at -92, more
        // than halfway down an axis from -40 to -130, so a lost peak could not pass.
        QCOMPARE(drawnTop, fullTop);
    }

    // The shown plot paints what it holds after each paced redraw, whether
    // the new spectrum stays within the axes (only the traces are redrawn),
    // widens them, or comes with the legend hidden.
    void eachPacedRedrawShowsWhatThePlotHolds()
    {
        InterferencePlot plot;
        selectWideband(plot);
        // Cached tick labels are drawn a shade apart from fresh ones.
        plot.customPlot()->setPlottingHint(QCP::phCacheLabels, false);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        QVector<qreal> powers(4000);
        // One spectrum and its paced redraw. The powers form a sawtooth 8 dB high: a base of -100
        // gives -100 to -92, and with the margin an axis from -110 to -82.
        const auto feed = [&](double base) {
            for (int i = 0; i < powers.size(); ++i)
                powers[i] = base + (i % 17) * 0.5;
            const Spectrum s = spectrum(1550.0, 0.005, powers);
            plot.onDataUpdated(H::ePREDECIMATION, H::eGPSL1, s.x, s.y);
            plot.onUpdateRequirend();
        };
        feed(-100.0);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        // Set up after the first redraw, which had to draw the axes. afterReplot tells of a full
        // replot, so a count of 0 below means that only the traces were painted.
        QSignalSpy whole(plot.customPlot(), &QCustomPlot::afterReplot);
        const QImage before = plot.customPlot()->grab().toImage();
        feed(-104.0);   // within the axes' margin
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        // Makes sure the new spectrum reached the screen; buffers and a fresh drawing would also
        // agree if it had been ignored.
        QVERIFY(plot.customPlot()->grab().toImage() != before);
        QCOMPARE(whole.count(), 0);
        // -60 to -52 lies above the axis's top at -82, so the axes must be painted anew along with
        // the trace.
        feed(-60.0);   // the power axis widens
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        plot.showOrHideLegend(false);
        feed(-61.0);
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
        // No new spectrum comes with this: moving a cursor must reach the screen by the next paced
        // redraw as well.
        plot.updateFirstCursorValueOnGraph(1560.0);
        plot.onUpdateRequirend();
        QCOMPARE(pixelsApart(plot.customPlot()), 0);
    }

    void failedSaveIsReported()
    {
        QStringList warnings;
        // Takes the place of the message box and answers OK, so the warning can be read without a
        // user. It refers to the local list of warnings and must be removed before the test
        // returns.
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
        // The folder "missing" does not exist, so the file cannot be written. The call returns
        // false and gives one warning, while the successful save above gave none.
        QVERIFY(!plot.savePlotTo(folder.path() + "/missing/x.png"));
        QCOMPARE(warnings.size(), 1);
        CMessageBoxService::setHandler({});
    }
};

QTEST_MAIN(TestInterferencePlot)
#include "tst_interferenceplot.moc"
