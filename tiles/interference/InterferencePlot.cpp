/*
 * Draws spectra as line traces, one graph for each pair of data source and frequency, with zoom,
 * two frequency cursors, a hover read-out and image saving. A spectrum enters through
 * onDataUpdated, which drops it unless its source and frequency are selected, widens the axes,
 * merges the points into the graph and marks a redraw as pending. The update timer then redraws
 * the whole plot if m_frameChanged is set, otherwise only the traces' layer. Mouse events reach
 * the inner plot widget first and come back to the outer widget as signals. Hiding a trace also
 * empties it, so a changed selection starts again from the next spectra.
 */
#include "InterferencePlot.h"

#include <QApplication>
#include <QDebug>
#include "CFileChooserService.h"
#include <QPainter>
#include <QRubberBand>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "CMessageBoxService.h"
#include "DataFolders.h"
#include "InterferenceConstants.h"
#include "InterferencePlotPointer.h"
#include "InterferencePlotTheme.h"
#include "InterferenceTypes.h"
#include "SharedWidgets.h"
#include "TilesInterferenceLogCategory.h"

namespace {

using H = CGPSDataHelper;

// The cursors are recognised by these object names. isCursor compares them with the upper-cased
// object name, so they have to stay in capitals.
const char kFirstCursorName[] = "CURSOR_FIRST";
const char kSecondCursorName[] = "CURSOR_SECOND";
// The two reset values form an inverted, empty range: low starts above and high below the expected
// data, so the first spectrum replaces both. With a first frequency of 1550 and a last of 1587,
// 1550 < 9999 and 1587 > -9999, and the range becomes 1550 to 1587.
constexpr double kResetLow = 9999.0;
constexpr double kResetHigh = -9999.0;
constexpr double kZoomOutReach = 90.0;   // MHz beyond the data
// Length in pixels of the red ticks that follow the mouse outside the axis rectangle.
constexpr int kMarkerLength = 20;

// Neither set contains iRangeDrag: a drag on the plot belongs to the cursors or to the zoom band,
// and must not shift the axes as well.
const QCP::Interactions kZoomInteractions = QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes
                                            | QCP::iSelectLegend;
const QCP::Interactions kSelectInteractions = QCP::iSelectPlottables | QCP::iSelectAxes | QCP::iSelectLegend;

// The text doubles as the graph's name, which ties traces together: graphs of one source share a
// legend entry by it, and dataSourceAt finds the post-filtered traces by it. An unknown source
// gets an empty name.
QString sourceName(int source)
{
    switch (source) {
    case H::ePREDECIMATION: return InterferenceConstants::wideBandText();
    case H::ePOSTDECIMATION: return InterferenceConstants::passBandText();
    case H::ePOSTFILTER: return InterferenceConstants::postFilteredText();
    default: return QString();
    }
}

} // namespace

// ---- CSpectrumGraph ---------------------------------------------------------

CSpectrumGraph::CSpectrumGraph(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPGraph(keyAxis, valueAxis), m_reduced(new QCPGraphDataContainer)
{
}

// Draws a dense trace from a thinned copy by swapping the data container for the length of one
// base-class call. The full data has to be back in place afterwards, because merging, hovering and
// the next reduction all work on it.
void CSpectrumGraph::draw(QCPPainter* painter)
{
    // Thinning suits a plain line only. A selection is stored as indexes into the full container,
    // scatter symbols and fills depend on the points themselves, and vector output is meant to
    // keep its detail.
    const bool reducible = mLineStyle == lsLine && mSelection.isEmpty() && mScatterStyle.isNone()
                           && brush().style() == Qt::NoBrush && !mChannelFillGraph
                           && !painter->modes().testFlag(QCPPainter::pmVectorized);
    // The count here covers the whole container, points outside the visible range included; after
    // a reduction it is the number of thinned points instead.
    if (!reducible || !reduceVisible()) {
        m_drawnPointCount = mDataContainer->size();
        QCPGraph::draw(painter);
        return;
    }
    // The base class draws from the reduced points as they are: its own
    // sampling would make four points a column of them again.
    const QSharedPointer<QCPGraphDataContainer> full = mDataContainer;
    // The user setting is saved and put back, so that traces drawn later without reduction still
    // get the adaptive sampling that graphForTrace switches on.
    const bool adaptive = mAdaptiveSampling;
    mDataContainer = m_reduced;
    mAdaptiveSampling = false;
    QCPGraph::draw(painter);
    mAdaptiveSampling = adaptive;
    mDataContainer = full;
}

// Fills m_reduced from the visible points (and the one beyond each edge, so
// the trace runs to the edges); false when there are no more than two points
// a column and nothing is gained.
bool CSpectrumGraph::reduceVisible()
{
    QCPAxis* keyAxis = mKeyAxis.data();
    if (!keyAxis || mDataContainer->isEmpty())
        return false;
    const QCPRange range = keyAxis->range();
    const auto begin = mDataContainer->findBegin(range.lower);
    const auto end = mDataContainer->findEnd(range.upper);
    // The width of the visible range in pixels; the absolute value makes it hold for a reversed
    // axis too.
    const double columns = qAbs(keyAxis->coordToPixel(range.upper) - keyAxis->coordToPixel(range.lower));
    // With 800 columns the limit is 1600 points: a spectrum of 65536 visible points is reduced,
    // one of 1500 is drawn as it is. A plot less than one pixel wide is left to the base class.
    if (columns < 1.0 || double(end - begin) <= 2.0 * columns)
        return false;
    m_reducedPoints.clear();
    // Two points a column, and a few spare for the points beyond the edges and for gaps.
    m_reducedPoints.reserve(int(2.0 * columns) + 8);
    // Turns one column into its lowest and highest value at the same key, so a narrow peak
    // survives the thinning. A single point or a flat column needs just one entry.
    const auto append = [this](double key, double low, double high, int count) {
        if (count == 1 || low == high) {
            m_reducedPoints.append(QCPGraphData(key, low));
            return;
        }
        // Start at the end nearer the previous point: the stroke between
        // columns stays short, and each column is stroked once.
        const bool fromLow = m_reducedPoints.isEmpty()
                             || qAbs(m_reducedPoints.constLast().value - low)
                                    <= qAbs(m_reducedPoints.constLast().value - high);
        // If the last point was 10 and the column spans 12 to 30, 12 is nearer and the order is
        // 12, 30. If the next column spans 11 to 28, 28 is nearer to 30 and the order is 28, 11.
        // After a gap the comparison with NaN is false and the column starts at its high end,
        // which is harmless as no stroke crosses the gap.
        m_reducedPoints.append(QCPGraphData(key, fromLow ? low : high));
        m_reducedPoints.append(QCPGraphData(key, fromLow ? high : low));
    };
    // On a reversed axis growing keys run towards smaller pixels, so the far edge of a column lies
    // on its other side.
    const bool ascending = keyAxis->coordToPixel(range.upper) > keyAxis->coordToPixel(range.lower);
    for (auto it = begin; it != end;) {
        if (std::isnan(it->value)) {
            // A gap in the trace stays a gap.
            m_reducedPoints.append(*it);
            ++it;
            continue;
        }
        // A line without antialiasing puts a point in the column nearest to
        // it; that column's points are those whose key lies below the key at
        // its far edge, half a pixel on.
        const double pixel = keyAxis->coordToPixel(it->key);
        // A point at pixel 100.3 rounds to column 100 and the edge is the key at pixel 100.5; one
        // at 100.5 rounds to 101 with its edge at 101.5. The edge is turned back into a key once,
        // so the points of the column need no conversion of their own.
        const double edge = keyAxis->pixelToCoord(std::floor(pixel + 0.5) + (ascending ? 0.5 : -0.5));
        // The first key stands for the whole column. Columns are visited in ascending order, so
        // the reduced points stay sorted.
        const double key = it->key;
        double low = it->value;
        double high = it->value;
        int count = 1;
        // The first step is taken before any test, so each round uses up at least one point and
        // the outer loop ends even if rounding puts the edge on the key itself. A NaN ends the
        // column early; it becomes a gap of its own and stays out of the minimum and maximum.
        for (++it; it != end && it->key < edge && !std::isnan(it->value); ++it, ++count) {
            low = std::min(low, it->value);
            high = std::max(high, it->value);
        }
        append(key, low, high, count);
    }
    // The flag says the points are sorted already. That holds for the keys, and it leaves the
    // chosen order within each low and high pair untouched.
    m_reduced->set(m_reducedPoints, true);
    m_drawnPointCount = m_reducedPoints.size();
    return true;
}

// ---- CCustomizedPlot --------------------------------------------------------

void CCustomizedPlot::mousePressEvent(QMouseEvent* event)
{
    // A right press stops here: it does not set m_pressed, so it starts neither a cursor drag nor
    // a zoom band, and its position goes out for the filter menu.
    if (event->button() == Qt::RightButton) {
        emit rightClickedPressed(event->pos());
        return;
    }
    // The base class is not called for a press, so its own click and drag handling does not begin
    // here; onMousePress decides what the press means.
    m_pressed = true;
    emit customPlotMousePressed(event);
    event->accept();
}

// Hovering needs mouseMove with no button held, the drag signals only a held one. While a button
// is held the base class emits mouseMove again, so a hover handler may run twice for one event and
// has to bear that.
void CCustomizedPlot::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event);
    if (m_pressed) {
        emit customPlotMouseMoved(event);
        QCustomPlot::mouseMoveEvent(event);
        event->accept();
    }
}

// This runs for the right button as well, although its press was not passed on as a drag. A
// receiver of the signal therefore can't assume that a drag was under way.
void CCustomizedPlot::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    emit customPlotMouseReleased(event);
    QCustomPlot::mouseReleaseEvent(event);
}

// The event is ignored after handling so that Qt hands the double click to the parent widget,
// which passes it on in the same way.
void CCustomizedPlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    QCustomPlot::mouseDoubleClickEvent(event);
    event->ignore();
}

// QCustomPlot's own wheel handler is bypassed, so iRangeZoom alone does not zoom. The wheel zooms
// through this signal and onMouseWheel, and setZoomEnabled turns it off by disconnecting the two.
void CCustomizedPlot::wheelEvent(QWheelEvent* event)
{
    emit mouseWheel(event);
    QWidget::wheelEvent(event);
}

// ---- InterferencePlot -------------------------------------------------------

InterferencePlot::InterferencePlot(QWidget* parent)
    : QWidget(parent)
{
    registerInterferenceMetaTypes();
    m_plot = new CCustomizedPlot;
    // Where the first cursor starts, in MHz, when a whole band is shown. A band missing here
    // yields 0 in placeCursorsForBand.
    m_bandHome = {{H::eL1Band, 1533}, {H::eL2Band, 1203}, {H::eL3Band, 1220},
                  {H::eL5Band, 1143}, {H::eL6Band, 1230}, {H::eLBANDBand, 1511}};
    // AltBOC spans E5a and E5b: its cursors start at the lower end, with E5a.
    m_frequencyHome = {{H::eGPSL1, 1563},     {H::eGPSL2, 1216},      {H::eGLONASSL1, 1590},
                       {H::eGLONASSL2, 1234}, {H::eGPSL1OFF, 1562},   {H::eGPSL5, 1163},
                       {H::eLBAND, 1510},     {H::eGALILEOE1, 1563},  {H::eGALILEOE5A, 1163},
                       {H::eGALILEOE5B, 1194}, {H::eGALILEOALTBOC, 1163}, {H::eBEIDOUB1, 1551},
                       {H::eBEIDOUB2, 1195},  {H::eQZSSL1, 1563},     {H::eQZSSL2, 1216},
                       {H::eQZSSL5, 1163},    {H::eQZSSL6, 1267},     {H::eGALILEOE6, 1267},
                       {H::eBEIDOUB3, 1257},  {H::eGLONASSL3, 1189},  {H::eNAVICL5, 1164}};
    setUpPlot();
    m_updateTimer = new QTimer(this);
    // The interval bounds the redraw rate: however many spectra arrive between two ticks, they
    // share one redraw.
    m_updateTimer->setInterval(kUpdateIntervalMs);
    connect(m_updateTimer, &QTimer::timeout, this, &InterferencePlot::onUpdateRequirend, Qt::QueuedConnection);
    m_updateTimer->start();
    // This timer is not started here; the first mouse move over the plot does that.
    m_tooltipTimer = new QTimer(this);
    m_tooltipTimer->setInterval(kTooltipIntervalMs);
    connect(m_tooltipTimer, &QTimer::timeout, this, &InterferencePlot::onTooltipUpdateTimerTimeout);
    // With this policy a right click is emitted as customContextMenuRequested. The inner plot
    // reports its right press too, so a listener connected to both has to cope with two requests
    // for one click.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Sets up axes, layers, signals and items once, from the constructor. The order matters in places:
// the axes must exist before the theme colours them, and the layers before any graph is put on
// one.
void InterferencePlot::setUpPlot()
{
    resetRanges();
    QFont font(defaultFontFamily(), 9);
    font.setBold(false);
    if (!m_xAxis)
        m_xAxis = m_plot->xAxis;
    if (!m_yAxis)
        m_yAxis = m_plot->yAxis;
    for (QCPAxis* axis : {m_xAxis, m_yAxis}) {
        // QCustomPlot puts the bounds in order, so until data arrives the axes run from -9999 to
        // 9999.
        axis->setRange(kResetLow, kResetHigh);
        axis->setTickLabelFont(font);
        axis->grid()->setVisible(true);
        axis->grid()->setPen(QPen(QColor("#4a4848")));
    }
    QCPLayer* main = m_plot->layer(m_mainLayer);
    if (!m_plot->layer(m_filterLayer))
        m_plot->addLayer(m_filterLayer, main, QCustomPlot::limAbove);
    // Both layers are inserted directly above the main one, so this later one slips in below the
    // filter layer. From bottom to top the order is main, threshold, filter, and post-filtered
    // traces cover the others.
    if (!m_plot->layer(m_thresholdLayer))
        m_plot->addLayer(m_thresholdLayer, main, QCustomPlot::limAbove);
    // Nothing draws on the overlay (the zoom band is a widget of its own): it
    // shares the axes' paint buffer instead of one more to clear and paint.
    // The traces' layer has a buffer of its own, so that a new spectrum
    // redraws only that layer while the axes, grid and legend stay drawn.
    if (QCPLayer* overlay = m_plot->layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
    main->setMode(QCPLayer::lmBuffered);
    // A changed range moves ticks, grid and labels, which lie outside the traces' layer, so each
    // range change asks for a full redraw whoever made it.
    const auto frameChanged = [this]() { m_frameChanged = true; };
    connect(m_xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, frameChanged);
    connect(m_yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, frameChanged);
    m_plot->setInteractions(kZoomInteractions);
    // The plot redraws only by its own timer; a replot never blocks on data.
    m_plot->setNoAntialiasingOnDrag(true);

    if (!m_theme)
        m_theme = findInterferencePlotTheme(QStringLiteral("default"));
    // Without a theme the set-up ends here, before the signals, cursors, markers and hover pointer
    // exist. Later methods therefore test those items before using them.
    if (!m_theme)
        return;
    applyTheme(m_theme);
    connect(m_plot, &QCustomPlot::mouseMove, this, &InterferencePlot::onCustomPlotHover, Qt::UniqueConnection);
    connect(m_plot, &CCustomizedPlot::customPlotMousePressed, this, &InterferencePlot::onMousePress,
            Qt::UniqueConnection);
    connect(m_plot, &CCustomizedPlot::customPlotMouseMoved, this, &InterferencePlot::onMouseMove,
            Qt::UniqueConnection);
    connect(m_plot, &CCustomizedPlot::customPlotMouseReleased, this, &InterferencePlot::onMouseRelease,
            Qt::UniqueConnection);
    connect(m_plot, &QCustomPlot::mouseWheel, this, &InterferencePlot::onMouseWheel, Qt::UniqueConnection);
    connect(m_plot, &CCustomizedPlot::rightClickedPressed, this, &InterferencePlot::handleRightClickedPressed,
            Qt::UniqueConnection);
    m_plot->setParent(this);
    m_plot->legend->setVisible(true);
    // The pointer is a child of this widget and not of the plot, so it can be raised above the
    // plot and moved without a redraw of the spectrum.
    m_pointer = new InterferencePlotPointer(this);
    m_pointer->hide();
    // An item registers itself with the plot it is given, and the plot owns it from then on; the
    // members only refer to it.
    m_firstCursor = new QCPItemLine(m_plot);
    m_firstCursor->setPen(QPen(Qt::red));
    m_firstCursor->setObjectName(kFirstCursorName);
    m_secondCursor = new QCPItemLine(m_plot);
    m_secondCursor->setPen(QPen(Qt::darkGreen));
    m_secondCursor->setObjectName(kSecondCursorName);
    // The markers use pixel positions, because they follow the mouse and not the data. Clipping is
    // off since they lie outside the axis rectangle, where they would otherwise be cut away.
    for (QCPItemLine** marker : {&m_frequencyMarker, &m_powerMarker}) {
        *marker = new QCPItemLine(m_plot);
        (*marker)->setPen(QPen(QBrush(Qt::red), 3));
        (*marker)->start->setType(QCPItemPosition::ptAbsolute);
        (*marker)->end->setType(QCPItemPosition::ptAbsolute);
        (*marker)->setClipToAxisRect(false);
        (*marker)->setSelectable(false);
    }
}

// Forgets the extent of the data but leaves the axes as they are; they move when the next spectrum
// arrives.
void InterferencePlot::resetRanges()
{
    m_frequencyLow = kResetLow;
    m_frequencyHigh = kResetHigh;
    m_powerLow = kResetLow;
    m_powerHigh = kResetHigh;
}

void InterferencePlot::applyTheme(InterferencePlotTheme* theme)
{
    if (!theme)
        return;
    try {
        m_plot->setBackground(QBrush(theme->backgroundColor(), Qt::SolidPattern));
        const QPen axisPen(theme->axisColor());
        for (QCPAxis* axis : {m_xAxis, m_yAxis}) {
            axis->setTickLabelColor(theme->tickLabelColor());
            axis->setBasePen(axisPen);
            axis->setTickPen(axisPen);
            axis->setSubTickPen(axisPen);
        }
        // Graphs made later are not missed: graphForTrace styles each new one from m_theme.
        for (QCPGraph* graph : qAsConst(m_graphs))
            applyGraphStyle(theme, graph);
        m_frameChanged = true;
    } catch (const std::exception& e) {
        qCDebug(lcTilesInterference) << "Critical Exception " << e.what();
    }
}

// Source and frequency are read back from the object name, so the name has to be set before this
// is called. A name that does not yield both leaves the graph's pen unchanged.
void InterferencePlot::applyGraphStyle(InterferencePlotTheme* theme, QCPGraph* graph)
{
    const QString key = graph->objectName();
    const int source = dataSourceFromKey(key);
    const int frequency = frequencyFromKey(key);
    if (source == -1 || frequency == -1)
        return;
    const QPen themed = theme->graphPen(H::eITBDataSource(source), H::eITBFrequencyType(frequency));
    // Starting from the graph's own pen keeps the properties not set below, such as the join
    // style. The colour comes from sourceColor and not from the themed pen.
    QPen pen = graph->pen();
    pen.setStyle(themed.style());
    pen.setCapStyle(themed.capStyle());
    pen.setWidthF(themed.widthF());
    pen.setColor(theme->sourceColor(H::eITBDataSource(source), H::eITBFrequencyType(frequency)));
    graph->setPen(pen);
}

void InterferencePlot::setPlotEnabled(bool enabled)
{
    m_plotEnabled = enabled;
    refreshGraphs();
}

// Any source brings the post-filtered one along, so that onDataUpdated also accepts the spectra
// that show the effect of the filters.
void InterferencePlot::addDataSource(CGPSDataHelper::eITBDataSource source)
{
    if (m_dataSources.contains(source))
        return;
    m_dataSources.append(source);
    if (!m_dataSources.contains(H::ePOSTFILTER))
        m_dataSources.append(H::ePOSTFILTER);
    refreshGraphs();
}

void InterferencePlot::addFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    if (m_frequencies.contains(frequency))
        return;
    m_frequencies.append(frequency);
    refreshGraphs();
}

void InterferencePlot::setFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    m_frequencies.clear();
    m_frequencies.append(frequency);
    refreshGraphs();
}

void InterferencePlot::removeFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    if (m_frequencies.removeOne(frequency))
        refreshGraphs();
}

// Empties the selection and hides the traces, which also drops their points. The graph objects
// stay in m_graphs, and graphForTrace finds them again by key.
void InterferencePlot::clearSelection()
{
    m_dataSources.clear();
    m_frequencies.clear();
    for (const QString& key : m_graphs.keys())
        setGraphVisible(key, false);
}

// Only the points go; visibility and selection stay, so the traces fill again with the next
// spectra.
void InterferencePlot::clearAllGraphData()
{
    for (QCPGraph* graph : qAsConst(m_graphs))
        graph->data()->clear();
    m_frameChanged = true;
}

// The next accepted spectrum with points sets the power axis from its own values, as if it were
// the first. The frequency range is kept.
void InterferencePlot::restartPowerRange()
{
    m_powerLow = kResetLow;
    m_powerHigh = kResetHigh;
}

void InterferencePlot::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    if (enabled) {
        m_plot->setInteractions(kZoomInteractions);
        // The unique connection matters because zoom may be enabled twice in a row; a second
        // connection would zoom two steps for one turn of the wheel.
        connect(m_plot, &QCustomPlot::mouseWheel, this, &InterferencePlot::onMouseWheel, Qt::UniqueConnection);
    } else {
        m_plot->setInteractions(kSelectInteractions);
        disconnect(m_plot, &QCustomPlot::mouseWheel, this, &InterferencePlot::onMouseWheel);
    }
}

// This holds only until the next restoreInteractions or setZoomEnabled, both of which choose their
// own set again.
void InterferencePlot::setInteractions(const QCP::Interactions& interactions)
{
    m_plot->setInteractions(interactions);
}

// Rebuilds what is shown from the selected sources and frequencies. All traces are hidden first,
// and so emptied, then the selected ones are shown again and wait for new spectra. Keys without a
// graph are passed over; the graph is made when its first spectrum arrives.
void InterferencePlot::refreshGraphs()
{
    if (!m_plotEnabled) {
        for (const QString& key : m_graphs.keys())
            setGraphVisible(key, false);
        return;
    }
    // This may add to or take from m_frequencies, so it has to come before the loops that read it.
    syncWidebandFrequencies();
    for (const QString& key : m_graphs.keys())
        setGraphVisible(key, false);
    resetRanges();
    for (H::eITBDataSource source : qAsConst(m_dataSources)) {
        if (source == H::ePREDECIMATION) {
            QList<int> bands;
            // One frequency stands for its whole band here, and a band is handled once however
            // many of its frequencies are selected.
            for (H::eITBFrequencyType f : qAsConst(m_frequencies)) {
                const int band = H::bandOfFrequency(f);
                if (bands.contains(band))
                    continue;
                bands.append(band);
                setBandGraphsVisible(H::ePREDECIMATION, band, true);
                setBandGraphsVisible(H::ePOSTFILTER, band, true);
            }
        } else if (source == H::ePOSTDECIMATION || source == H::ePOSTFILTER) {
            for (H::eITBFrequencyType f : qAsConst(m_frequencies)) {
                setGraphVisible(makeTraceKey(H::ePOSTDECIMATION, f), true);
                setGraphVisible(makeTraceKey(H::ePOSTFILTER, f), true);
            }
        }
    }
    // No graph holds points at this moment, so this empties the legend; entries return as spectra
    // arrive.
    rebuildLegend();
}

// A wide-band spectrum covers a whole band, so while that source is selected the other frequencies
// of each selected band are added to the selection. Without them onDataUpdated would reject
// spectra filed under those frequencies.
void InterferencePlot::syncWidebandFrequencies()
{
    const bool enabled = m_plotEnabled;
    m_plotEnabled = false;
    if (m_dataSources.contains(H::ePREDECIMATION)) {
        QList<int> bands;
        // The loop appends to m_frequencies, so it walks over a copy of the selection as it was at
        // the start.
        const QList<H::eITBFrequencyType> selected = m_frequencies;
        for (H::eITBFrequencyType f : selected) {
            const int band = H::bandOfFrequency(f);
            if (bands.contains(band))
                continue;
            bands.append(band);
            for (H::eITBFrequencyType g : H::frequenciesOfBand(band)) {
                if (m_frequencies.contains(g))
                    continue;
                // Added frequencies are noted apart from the selection, because the branch below
                // takes out just the noted ones once the wide-band source is no longer selected.
                QList<H::eITBFrequencyType>& added = m_autoFrequencies[H::ePREDECIMATION];
                if (!added.contains(g))
                    added.append(g);
                m_frequencies.append(g);
            }
        }
    } else if (m_autoFrequencies.contains(H::ePREDECIMATION)) {
        for (H::eITBFrequencyType g : m_autoFrequencies.value(H::ePREDECIMATION))
            m_frequencies.removeOne(g);
        m_autoFrequencies.remove(H::ePREDECIMATION);
    }
    m_plotEnabled = enabled;
}

// Shows or hides one trace and, when hiding, deletes its points, so a trace shown again does not
// start with an outdated spectrum. An unknown key is ignored.
void InterferencePlot::setGraphVisible(const QString& key, bool visible)
{
    try {
        QCPGraph* graph = m_graphs.value(key, nullptr);
        if (!graph)
            return;
        // Hiding counts as a change even for a graph that is hidden already, since its points are
        // cleared as well.
        if (graph->visible() != visible || !visible)
            m_frameChanged = true;
        graph->setVisible(visible);
        if (!visible)
            graph->data()->clear();
    } catch (const std::exception& e) {
        qCDebug(lcTilesInterference) << "Critical Exception  " << e.what();
    }
}

void InterferencePlot::setBandGraphsVisible(CGPSDataHelper::eITBDataSource source, int band, bool visible)
{
    for (H::eITBFrequencyType g : H::frequenciesOfBand(band))
        setGraphVisible(makeTraceKey(source, g), visible);
}

// Finds the trace's graph or makes it on first use. QCustomPlot owns the graph; m_graphs only maps
// the key to it.
QCPGraph* InterferencePlot::graphForTrace(CGPSDataHelper::eITBDataSource source,
                                          CGPSDataHelper::eITBFrequencyType frequency)
{
    const QString key = makeTraceKey(source, frequency);
    if (QCPGraph* existing = m_graphs.value(key, nullptr))
        return existing;
    QCPGraph* graph = new CSpectrumGraph(m_xAxis, m_yAxis);
    // It stays hidden until onDataUpdated has accepted a spectrum for it.
    graph->setVisible(false);
    graph->setAdaptiveSampling(true);
    // The name comes before applyGraphStyle, which reads source and frequency out of it.
    graph->setObjectName(key);
    graph->setName(sourceName(source));
    graph->setLayer(source == H::ePOSTFILTER ? m_filterLayer : m_mainLayer);
    if (m_theme)
        applyGraphStyle(m_theme, graph);
    // QCustomPlot enters a new graph in the legend by itself. If another graph of the same source
    // exists, that entry would be a duplicate and is taken out.
    for (QCPGraph* other : qAsConst(m_graphs)) {
        if (other->name() == graph->name()) {
            graph->removeFromLegend();
            break;
        }
    }
    m_graphs.insert(key, graph);
    return graph;
}

// Gives each source with data a single legend entry, held by the first of its graphs that has
// points. Graphs without points get none.
void InterferencePlot::rebuildLegend()
{
    QMap<int, QCPGraph*> bySource;
    for (auto it = m_graphs.cbegin(); it != m_graphs.cend(); ++it) {
        const int source = dataSourceFromKey(it.key());
        if (!bySource.contains(source) && !it.value()->data()->isEmpty())
            bySource.insert(source, it.value());
    }
    // Every frame of a spectrum asks; the items are made again only when the
    // graphs they stand for change.
    QList<QCPGraph*> listed;
    for (int i = 0; i < m_plot->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(m_plot->legend->item(i)))
            listed.append(qobject_cast<QCPGraph*>(item->plottable()));
    // The map yields its graphs in order of source, which is also the order they are added in
    // below, so equal lists mean the legend is up to date.
    if (listed == bySource.values())
        return;
    m_plot->legend->clearItems();
    for (QCPGraph* graph : qAsConst(bySource))
        graph->addToLegend();
    m_frameChanged = true;
}

// One point per frequency: the incoming spectrum (ascending) is merged into
// the graph's sorted data. A frequency the graph holds gets the new power in
// place; only frequencies it lacks are added (in one sorted insertion). A
// steady stream of spectra over the same bins so copies nothing.
void InterferencePlot::mergeInto(QCPGraph* graph, const QVector<qreal>& keys, const QVector<qreal>& values)
{
    // Surplus entries of the longer list are ignored. Frequencies the graph holds but the new
    // spectrum lacks keep their old power until the graph is cleared.
    const int count = qMin(keys.size(), values.size());
    QSharedPointer<QCPGraphDataContainer> data = graph->data();
    // Missing points are collected first and added after the loop: an insertion during it would
    // invalidate the iterators.
    m_mergeBuffer.clear();
    auto it = data->begin();
    const auto end = data->end();
    const auto below = [](const QCPGraphData& point, double key) { return point.key < key; };
    for (int i = 0; i < count; ++i) {
        const double key = keys.at(i);
        // Both sides ascend, so the search starts at the current position and does not go back.
        // With 1560, 1561 and 1562 held and 1561 and 1561.5 arriving, 1561 is overwritten in
        // place, while 1561.5 stops at 1562, finds no match and goes into the buffer.
        if (it != end && it->key < key)
            it = std::lower_bound(it, end, key, below);
        if (it != end && it->key == key) {
            it->value = values.at(i);
            ++it;
        } else {
            m_mergeBuffer.append(QCPGraphData(key, values.at(i)));
        }
    }
    if (!m_mergeBuffer.isEmpty())
        data->add(m_mergeBuffer, true);
}

// The entry point for a spectrum. The lists are taken by value because they are filtered and
// sorted in place below; the caller's data is not changed.
void InterferencePlot::onDataUpdated(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType freq,
                                     QVector<qreal> frequencyList, QVector<qreal> powerList)
{
    if (!m_plotEnabled || !m_dataSources.contains(source) || source < H::ePREDECIMATION
        || source > H::ePOSTFILTER || !m_frequencies.contains(freq))
        return;
    // Only points that can be shown take part, so the axes follow the good
    // data; the rest is put in frequency order for the sorted graph.
    keepShowablePoints(frequencyList, powerList);
    // The check is a single pass, so a spectrum already in order is spared the index sort and its
    // copies.
    if (!std::is_sorted(frequencyList.cbegin(), frequencyList.cend()))
        sortByFrequency(frequencyList, powerList);
    if (!frequencyList.isEmpty()) {
        bool moved = false;
        // The list is sorted by now, so its first and last entries are its extremes. The range
        // only grows here, and the axis is set only when it does: a zoomed view therefore survives
        // spectra that stay within the known range.
        if (frequencyList.first() < m_frequencyLow) {
            m_frequencyLow = frequencyList.first();
            moved = true;
        }
        if (frequencyList.last() > m_frequencyHigh) {
            m_frequencyHigh = frequencyList.last();
            moved = true;
        }
        if (moved)
            m_xAxis->setRange(m_frequencyLow, m_frequencyHigh);
    }
    if (!powerList.isEmpty()) {
        double low = m_powerLow;
        double high = m_powerHigh;
        for (qreal power : qAsConst(powerList)) {
            if (power < low)
                low = power;
            if (power > high)
                high = power;
        }
        if (low != m_powerLow || high != m_powerHigh) {
            // The margin keeps the trace off the frame and saves axis changes: a later power
            // slightly beyond the old extreme still lies inside the stored range and leaves the
            // axis, and so the full redraw, alone.
            m_powerLow = low - kPowerMargin;
            m_powerHigh = high + kPowerMargin;
            m_yAxis->setRange(m_powerLow, m_powerHigh);
        }
    }
    QCPGraph* graph = graphForTrace(source, freq);
    // refreshGraphs could not show a graph that did not exist yet, so a newly made one becomes
    // visible here.
    setGraphVisible(graph->objectName(), true);
    // A requested clearing waits for the next accepted spectrum, so the old traces stay until
    // there is something to replace them. It must come before the merge, or it would delete the
    // points just received.
    if (m_clearRequested) {
        clearAllGraphData();
        m_clearRequested = false;
    }
    mergeInto(graph, frequencyList, powerList);
    // The quick redraw covers the main layer only. A trace on another layer, such as a
    // post-filtered one, needs the full redraw to show its new points.
    if (graph->layer() != m_plot->layer(m_mainLayer))
        m_frameChanged = true;
    rebuildLegend();
    // Nothing is drawn yet, only requested, and not at all for a plot without area. The points are
    // kept either way.
    if (m_plot->width() >= 1 && m_plot->height() >= 1)
        m_replotPending = true;
}

// Sorts a list of indexes and then reorders both lists by it, so that each power stays with its
// frequency. For 1576, 1574, 1575 the order is 1, 2, 0. The powers must be at least as many as the
// frequencies. Equal frequencies keep their order of arrival.
void InterferencePlot::sortByFrequency(QVector<qreal>& frequencies, QVector<qreal>& powers)
{
    QVector<int> order(frequencies.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&frequencies](int a, int b) { return frequencies.at(a) < frequencies.at(b); });
    QVector<qreal> sortedFrequencies(order.size());
    QVector<qreal> sortedPowers(order.size());
    for (int i = 0; i < order.size(); ++i) {
        sortedFrequencies[i] = frequencies.at(order.at(i));
        sortedPowers[i] = powers.at(order.at(i));
    }
    frequencies = sortedFrequencies;
    powers = sortedPowers;
}

void InterferencePlot::onUpdateRequirend()
{
    // m_replotPending alone decides whether this tick draws. m_frameChanged only decides how much,
    // so a change that sets just that flag shows with the next requested redraw.
    if (!m_replotPending)
        return;
    m_replotPending = false;
    // A trace with more points than the plot has pixel columns is drawn
    // without antialiasing: its line fills the columns anyway, and smoothing
    // it would cost most of the redraw (a 64K-bin spectrum).
    const int columns = m_plot->axisRect()->width();
    for (QCPGraph* graph : qAsConst(m_graphs)) {
        // On a plot 800 columns wide a trace of 800 points is smoothed and one of 801 is not. All
        // points of the graph count, not only the visible ones, so zooming in does not switch
        // smoothing on.
        const bool antialiased = graph->data()->size() <= columns;
        if (graph->antialiased() != antialiased) {
            graph->setAntialiased(antialiased);
            m_frameChanged = true;
        }
    }
    // New data on the traces' layer alone redraws that layer; anything else
    // that changed since (axes, legend, other layers) the whole plot. A layer
    // whose buffer is not ready replots the whole plot itself.
    if (m_frameChanged) {
        // The flag is cleared before the replot, so a change signalled during it is kept for a
        // later tick.
        m_frameChanged = false;
        m_plot->replot(QCustomPlot::rpQueuedRefresh);
    } else {
        m_plot->layer(m_mainLayer)->replot();
    }
}

// Both ends of a cursor share the same frequency, so reading the start is enough. A cursor that
// does not exist reads as 0.
double InterferencePlot::cursorFrequency(int number) const
{
    QCPItemLine* line = cursor(number);
    return line ? line->start->coords().x() : 0.0;
}

// A cursor is a vertical line in plot coordinates that reaches far beyond the power range and is
// clipped to the axis rectangle, so it fills the height at any zoom. The caller has to see to the
// redraw.
void InterferencePlot::moveCursor(QCPItemLine* cursor, double frequency)
{
    if (!cursor)
        return;
    cursor->start->setCoords(frequency, -kCursorReach);
    cursor->end->setCoords(frequency, kCursorReach);
}

// Puts the first cursor on the start frequency and the second 1 MHz above. For eGPSL1 that is 1563
// and 1564, and the signal carries 1563 and the distance 1.0. A frequency missing from the table
// gives 0.
void InterferencePlot::placeCursorsForFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    const int home = m_frequencyHome.value(frequency, 0);
    moveCursor(m_firstCursor, home);
    moveCursor(m_secondCursor, home + 1);
    emit updateCursorValues(home, 1.0);
}

void InterferencePlot::placeCursorsForBand(CGPSDataHelper::eGNSSFrequencyBand band)
{
    // A band is wider than one signal, so the cursors start 2 MHz apart: for eL1Band at 1533 and
    // 1535.
    const int home = m_bandHome.value(band, 0);
    moveCursor(m_firstCursor, home);
    moveCursor(m_secondCursor, home + 2);
    emit updateCursorValues(home, 2.0);
}

// Answers one question: is there a visible post-filtered trace less than one pixel from the point?
// The result is ePOSTFILTER or -1; other sources are not reported. The view's filter menu enables
// Edit and Remove by it.
int InterferencePlot::dataSourceAt(const QPoint& point) const
{
    for (QCPGraph* graph : qAsConst(m_graphs)) {
        if (!graph->visible() || graph->name() != InterferenceConstants::postFilteredText())
            continue;
        const double d = graph->selectTest(point, false);
        if (d >= 0.0 && d < 1.0)
            return H::ePOSTFILTER;
    }
    return -1;
}

void InterferencePlot::onZoomInClick()
{
    // Both axes scale about their centres and the plot is redrawn at once, without waiting for the
    // timer, so that the zoom feels immediate.
    m_xAxis->scaleRange(kZoomInFactor);
    m_yAxis->scaleRange(kZoomInFactor);
    onZoomInOrOutUpdateCursorsHeights();
    m_plot->replot();
    emit enableDisbleZoomClear(H::eZoomClear, true);
}

void InterferencePlot::onZoomOutClick()
{
    const QCPRange range = m_xAxis->range();
    // With data from 1550 to 1600 a further step is allowed while the axis begins above 1460 and
    // ends below 1690. The test precedes the scaling, so the last step may pass those limits.
    if (!(range.lower > m_frequencyLow - kZoomOutReach && range.upper < m_frequencyHigh + kZoomOutReach))
        return;
    m_xAxis->scaleRange(kZoomOutFactor);
    m_yAxis->scaleRange(kZoomOutFactor);
    onZoomInOrOutUpdateCursorsHeights();
    m_plot->replot();
    emit enableDisbleZoomClear(H::eZoomClear, true);
}

// Returns to the extent of the data gathered so far, not to the view before the last zoom step.
// The signal carries false, as there is no zoom left to clear.
void InterferencePlot::onZoomClearClick()
{
    m_xAxis->setRange(m_frequencyLow, m_frequencyHigh);
    m_yAxis->setRange(m_powerLow, m_powerHigh);
    emit enableDisbleZoomClear(H::eZoomClear, false);
}

void InterferencePlot::onZoomInOrOutUpdateCursorsHeights()
{
    moveCursor(m_firstCursor, cursorFrequency(1));
    moveCursor(m_secondCursor, cursorFrequency(2));
}

void InterferencePlot::onMouseWheel(QWheelEvent* event)
{
    // Each wheel event is one zoom step, however large its delta.
    if (event->angleDelta().y() < 0)
        onZoomOutClick();
    else
        onZoomInClick();
    event->accept();
}

// A null item, which is what itemAt gives over empty ground, is not a cursor.
bool InterferencePlot::isCursor(QCPAbstractItem* item, const char* name) const
{
    return item && item->objectName().toUpper() == QLatin1String(name);
}

// Decides what a press starts: on a cursor it is a drag of that cursor, elsewhere a zoom band, and
// that only while zoom is enabled.
void InterferencePlot::onMousePress(QMouseEvent* evt)
{
    QCPAbstractItem* item = m_plot->itemAt(evt->pos(), false);
    if (isCursor(item, kFirstCursorName))
        m_draggingFirst = true;
    else if (isCursor(item, kSecondCursorName))
        m_draggingSecond = true;
    if (m_draggingFirst || m_draggingSecond) {
        m_plot->setInteractions(kZoomInteractions);
        return;
    }
    if (!m_zoomEnabled)
        return;
    m_rubberBandOrigin = evt->pos();
    // The band is made once and reused. Being a child of the inner plot, it has its geometry in
    // the plot's pixels, which is what pixelToCoord expects at release.
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, m_plot);
    m_rubberBand->setGeometry(QRect(m_rubberBandOrigin, QSize()));
    m_rubberBand->show();
}

// Runs only while a button is held. A cursor drag takes precedence over the band, and its signal
// keeps the number box in step with the line.
void InterferencePlot::onMouseMove(QMouseEvent* evt)
{
    if (m_draggingFirst) {
        const double f = m_xAxis->pixelToCoord(evt->pos().x());
        moveCursor(m_firstCursor, f);
        emit updateFirstCursorValueOnMoveOnSpinBoxUI(f);
    } else if (m_draggingSecond) {
        const double f = m_xAxis->pixelToCoord(evt->pos().x());
        moveCursor(m_secondCursor, f);
        emit updateSecondCursorValueOnMoveOnSpinBoxUI(f);
    } else if (m_rubberBand && m_rubberBand->isVisible()) {
        // Normalizing lets the band be drawn to the left or upwards too; the release code relies
        // on left lying before right.
        m_rubberBand->setGeometry(QRect(m_rubberBandOrigin, evt->pos()).normalized());
    }
}

// Ends a drag and returns to the interactions that match the zoom setting, since a cursor drag
// switches to the zoom set whatever that setting is.
void InterferencePlot::restoreInteractions()
{
    m_plot->setCursor(Qt::ArrowCursor);
    m_draggingFirst = false;
    m_draggingSecond = false;
    m_plot->setInteractions(m_zoomEnabled ? kZoomInteractions : kSelectInteractions);
}

void InterferencePlot::onMouseRelease(QMouseEvent*)
{
    if (m_rubberBand && m_rubberBand->isVisible()) {
        const QRect band = m_rubberBand->geometry();
        // Both edges are converted before the axis changes; afterwards the same pixels would mean
        // other frequencies.
        const double a = m_xAxis->pixelToCoord(band.left());
        const double b = m_xAxis->pixelToCoord(band.right());
        // A plain click or a very narrow band does not zoom. Whole megahertz are compared: 1570.2
        // to 1571.9 gives 1571 - 1570 = 1 and is dropped, 1570.9 to 1572.1 gives 2 and zooms. The
        // early return leaves no drag open, because a press on a cursor does not show the band.
        if (int(b) - int(a) <= 1) {
            m_rubberBand->hide();
            return;
        }
        m_xAxis->setRange(a, b);
        // The top edge is normally the greater power, so the bounds are passed in falling order
        // and QCustomPlot sorts them. Both are converted before setRange takes effect.
        for (QCPAxis* axis : m_plot->axisRect()->axes(QCPAxis::atLeft))
            axis->setRange(axis->pixelToCoord(band.top()), axis->pixelToCoord(band.bottom()));
        m_rubberBand->hide();
        m_plot->replot();
        emit enableDisbleZoomClear(H::eZoomClear, true);
    }
    restoreInteractions();
}

void InterferencePlot::highlightCursors(const QPoint& position)
{
    if (!m_firstCursor)
        return;
    QCPAbstractItem* item = m_plot->itemAt(position, false);
    // The markers move with the mouse and may be the item found. They count as empty ground,
    // otherwise a highlighted cursor would not return to its thin pen.
    if (item == m_frequencyMarker || item == m_powerMarker)
        item = nullptr;
    if (isCursor(item, kFirstCursorName) || isCursor(item, kSecondCursorName))
        m_plot->setCursor(Qt::PointingHandCursor);
    if (isCursor(item, kFirstCursorName) && !m_draggingFirst) {
        QPen pen(QBrush(Qt::red, Qt::SolidPattern), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        m_firstCursor->setPen(pen);
    } else if (isCursor(item, kSecondCursorName) && !m_draggingSecond) {
        QPen pen(QBrush(Qt::darkGreen, Qt::SolidPattern), 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        m_secondCursor->setPen(pen);
    } else if (!item && !m_draggingFirst && !m_draggingSecond) {
        // The highlight ends only over empty ground and with no drag under way, so a cursor keeps
        // its look when the mouse briefly runs ahead of it.
        m_plot->setCursor(Qt::ArrowCursor);
        m_firstCursor->setPen(QPen(Qt::red));
        m_secondCursor->setPen(QPen(Qt::darkGreen));
    }
}

void InterferencePlot::onCustomPlotHover(QMouseEvent* event)
{
    const QPoint p = event->pos();
    // The test on one marker covers both, as setUpPlot makes them together. The positions are held
    // within the axis rectangle: with its left edge at 50, a mouse at 20 puts the tick at 50.
    if (m_frequencyMarker) {
        const QRect r = m_xAxis->axisRect()->rect();
        const int x = qBound(r.left(), p.x(), r.right());
        m_frequencyMarker->start->setCoords(x, r.bottom());
        m_frequencyMarker->end->setCoords(x, r.bottom() + kMarkerLength);
        const int y = qBound(r.top(), p.y(), r.bottom());
        m_powerMarker->start->setCoords(r.left(), y);
        m_powerMarker->end->setCoords(r.left() - kMarkerLength, y);
    }
    highlightCursors(p);
    // The tooltip timer has no mouse event of its own and reads this position instead.
    m_lastHoverPos = p;
    updateHoverInfo(p);
    // A running timer is not restarted, or steady mouse movement would keep putting its tick off.
    if (!m_tooltipTimer->isActive())
        m_tooltipTimer->start();
}

// Finds the first visible trace within a pixel of the position and reports the value there. It is
// called by mouse moves and by the tooltip timer, so it must not depend on a mouse event.
void InterferencePlot::updateHoverInfo(const QPoint& position)
{
    QCPGraph* hovered = nullptr;
    QString key;
    for (auto it = m_graphs.cbegin(); it != m_graphs.cend(); ++it) {
        if (!it.value()->visible())
            continue;
        const double d = it.value()->selectTest(position, true);
        if (d >= 0.0 && d < 1.0) {
            hovered = it.value();
            key = it.key();
            break;
        }
    }
    if (!hovered) {
        emit esGraphHoverLeave();
        if (m_pointer)
            m_pointer->hide();
        emit esGraphHovered(QPoint(0, 0), 0, 0, false, false);
        return;
    }
    // The point shown is the first one above the frequency under the mouse;
    // beyond the graph's last point there is nothing to read.
    const double frequency = m_xAxis->pixelToCoord(position.x());
    // findBegin stops at the first point not below the frequency, and the loop passes one that
    // equals it. With points at 1575.0 and 1575.5 and the mouse at exactly 1575.0, the point shown
    // is 1575.5.
    auto point = hovered->data()->findBegin(frequency, false);
    while (point != hovered->data()->constEnd() && point->key <= frequency)
        ++point;
    if (point == hovered->data()->constEnd()) {
        emit esGraphHoverLeave();
        if (m_pointer)
            m_pointer->hide();
        return;
    }
    if (m_pointer && m_theme && dataSourceFromKey(key) != -1) {
        m_pointer->setRadius(kPointerRadius);
        m_pointer->setColor(m_theme->pointerColor());
        // Subtracting the radius centres the circle on the mouse. Plot positions serve unchanged
        // in this widget because the plot fills it from its top left corner.
        m_pointer->move(position.x() - kPointerRadius, position.y() - kPointerRadius);
        m_pointer->resize(2 * kPointerRadius, 2 * kPointerRadius);
        m_pointer->show();
        m_pointer->raise();
    } else if (m_pointer) {
        m_pointer->hide();
    }
    // The trace's source and frequency go out before its values, so a listener to both signals
    // knows which trace the values belong to.
    emit esGraphHoveredInfo(H::eITBDataSource(dataSourceFromKey(key)), H::eITBFrequencyType(frequencyFromKey(key)));
    emit esGraphHovered(mapToParent(position), point->key, point->value, true, true);
    // Keeps the tooltip timer running; leaveEvent resets it.
    m_hovering = true;
}

// Repeats the read-out at the last mouse position, so the values shown follow new spectra even
// while the mouse rests. Once the mouse has left, the timer stops itself.
void InterferencePlot::onTooltipUpdateTimerTimeout()
{
    if (!m_hovering) {
        m_tooltipTimer->stop();
        return;
    }
    // Stopping first and starting again afterwards leaves a full interval between the end of one
    // read-out and the next.
    m_tooltipTimer->stop();
    updateHoverInfo(m_lastHoverPos);
    m_tooltipTimer->start();
}

void InterferencePlot::showOrHideLegend(bool isVisible)
{
    m_plot->legend->setVisible(isVisible);
    // No redraw is requested here; the legend's new state appears with the next one.
    m_frameChanged = true;
}

void InterferencePlot::showOrHideFirstCursor(bool visible)
{
    if (m_firstCursor)
        m_firstCursor->setVisible(visible);
}

void InterferencePlot::showOrHideSecondCursor(bool visible)
{
    if (m_secondCursor)
        m_secondCursor->setVisible(visible);
}

// A value typed into a cursor box moves the cursor at the next redraw tick,
// whether or not a spectrum arrives meanwhile.
void InterferencePlot::updateFirstCursorValueOnGraph(double val)
{
    moveCursor(m_firstCursor, val);
    // The first flag makes the next tick draw, the second makes it draw the whole plot.
    m_replotPending = true;
    m_frameChanged = true;
}

void InterferencePlot::updateSecondCursorValueOnGraph(double val)
{
    moveCursor(m_secondCursor, val);
    m_replotPending = true;
    m_frameChanged = true;
}

// Writes the plot at its present size, with the image format following from the file name's
// ending. A failure is shown to the user and also returned, so the caller need not report it
// again.
bool InterferencePlot::savePlotTo(const QString& fileName)
{
    const QPixmap pixmap = m_plot->toPixmap(m_plot->width(), m_plot->height(), 1.0);
    if (pixmap.save(fileName))
        return true;
    CMessageBoxService::warning(this, tr("Save File"), tr("The image could not be saved to %1.").arg(fileName));
    return false;
}

void InterferencePlot::saveThePlotToDisk()
{
    // Not modal-blocking: the dialog reports its answer and goes.
    const QPixmap pixmap = m_plot->toPixmap(m_plot->width(), m_plot->height(), 1.0);
    CFileChooserService::open({CFileChooserService::eSaveFile, nullptr, tr("Save File"),
                               captureFolder() + "/Capture.png", tr("Images (*.png *.xpm *.jpg)"), this},
                              [this, pixmap](const QString& name) {
                                  if (!pixmap.save(name))
                                      CMessageBoxService::warning(this, tr("Save File"),
                                                                  tr("The image could not be saved to %1.").arg(name));
                              });
}

void InterferencePlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    event->ignore();
}

void InterferencePlot::leaveEvent(QEvent* event)
{
    if (m_frequencyMarker) {
        // Giving both ends the same position folds the ticks away without hiding the items; the
        // next mouse move sets them again.
        m_frequencyMarker->start->setCoords(0, 0);
        m_frequencyMarker->end->setCoords(0, 0);
        m_powerMarker->start->setCoords(0, 0);
        m_powerMarker->end->setCoords(0, 0);
    }
    emit esGraphHoverLeave();
    // The running tooltip timer sees this at its next tick and stops, so no tooltip returns after
    // the mouse has gone.
    m_hovering = false;
    QWidget::leaveEvent(event);
}

// A QWidget subclass with its own paintEvent has to draw PE_Widget itself, otherwise a background
// or border from a style sheet would not appear.
void InterferencePlot::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void InterferencePlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the plot, so it is fitted by hand. Its origin must stay at 0, 0, since the
    // hover pointer and the signals use its pixel positions as this widget's own.
    m_plot->setGeometry(0, 0, width(), height());
}
