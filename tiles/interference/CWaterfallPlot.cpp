#include "CWaterfallPlot.h"

#include <QDebug>
#include "CFileChooserService.h"
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "CMessageBoxService.h"
#include "DataFolders.h"
#include "InterferenceConstants.h"
#include "InterferencePlotTheme.h"
#include "InterferenceTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "ShownValue.h"
#include "TilesInterferenceLogCategory.h"

CWaterfallPlot::CWaterfallPlot(QWidget* parent)
    : QWidget(parent), m_dpiScale(screenDpi() / 96.0)
{
    qRegisterMetaType<QCPRange>("QCPRange");
    for (int i = 0; i < kHistoryLength; ++i) {
        m_frequencyHistory.append(QVector<double>());
        m_powerHistory.append(QVector<double>());
    }
    m_plot = new QCustomPlot(this);
    for (int i = 0; i < kTimeLabelCount; ++i) {
        auto* label = new QLabel(this);
        label->setStyleSheet(QStringLiteral("background: rgb(185,201,199)"));
        m_timeLabels.append(label);
    }
    connect(m_plot, &QCustomPlot::mouseMove, this, &CWaterfallPlot::onCustomPlotHover, Qt::UniqueConnection);
    // Each new layout of the plot (resized, axes changed) places the age labels anew.
    connect(m_plot, &QCustomPlot::afterLayout, this, &CWaterfallPlot::placeTimeLabels);
    setUpPlot();
    m_xAxis->setLabel(QString());
    m_yAxis->setLabel(QString());
    m_yAxis->setPadding(int(m_dpiScale * 16));
    m_drawTimer = new QTimer(this);
    m_drawTimer->setSingleShot(true);
    m_drawTimer->setInterval(kDrawIntervalMs);
    connect(m_drawTimer, &QTimer::timeout, this, &CWaterfallPlot::drawHistory);
    m_tooltipTimer = new QTimer(this);
    m_tooltipTimer->setInterval(1000);
    connect(m_tooltipTimer, &QTimer::timeout, this, &CWaterfallPlot::onTooltipUpdateTimerTimeout);
}

void CWaterfallPlot::setUpPlot()
{
    m_frequencyLow = 9999.0;
    m_frequencyHigh = -9999.0;
    m_powerRange = QCPRange(0.0, 0.0);
    QFont font(defaultFontFamily(), 9);
    font.setBold(false);
    m_xAxis = m_plot->xAxis;
    m_xAxis->setRange(9999.0, -9999.0);
    m_yAxis = m_plot->yAxis;
    m_yAxis->setRange(1.0, 20.0);
    m_xAxis->setTickLabelFont(font);
    m_yAxis->setTickLabelFont(font);
    m_theme = findInterferencePlotTheme(QStringLiteral("default"));
    if (m_theme) {
        try {
            m_plot->setBackground(QBrush(m_theme->backgroundColor(), Qt::SolidPattern));
            const QPen pen(m_theme->axisColor());
            for (QCPAxis* axis : {m_xAxis, m_yAxis}) {
                axis->setTickLabelColor(m_theme->tickLabelColor());
                axis->setBasePen(pen);
                axis->setTickPen(pen);
                axis->setSubTickPen(pen);
            }
        } catch (const std::exception& e) {
            qCDebug(lcTilesInterference) << "Critical Exception " << e.what();
        }
    }
    m_plot->axisRect()->setupFullAxesBox(true);
    m_colorMap = new QCPColorMap(m_xAxis, m_yAxis);
    m_colorMap->data()->setRange(QCPRange(1530.0, 1630.0), QCPRange(1.0, 10.0));
    // Until the first spectrum the map holds no data, not its default zeros.
    m_colorMap->data()->fill(kNoData);
    m_colorScale = new QCPColorScale(m_plot);
    m_colorScale->setType(QCPAxis::atRight);
    m_colorMap->setColorScale(m_colorScale);
    // A cell without data holds NaN and is drawn as no data: the plot's
    // background shows through, never a colour of the power scale.
    QCPColorGradient gradient(QCPColorGradient::gpSpectrum);
    gradient.setNanHandling(QCPColorGradient::nhTransparent);
    m_colorMap->setGradient(gradient);
    // Rows are drawn as the bands they are: a smoothed image would blend
    // neighbouring spectra and costs a scaled pass over every pixel.
    m_colorMap->setInterpolate(false);
    m_colorScale->setGradient(gradient);
    m_colorScale->setDataRange(QCPRange(-200.0, 200.0));
    auto* margins = new QCPMarginGroup(m_plot);
    m_plot->axisRect()->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    m_colorScale->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    m_plot->rescaleAxes();
    // The colour map has a paint buffer of its own, so that a new row redraws
    // only the map while the axes and the colour bar stay as they are; the
    // overlay, which draws nothing here, shares the axes' buffer instead of
    // costing a buffer of its own to clear and to paint.
    if (QCPLayer* overlay = m_plot->layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
    m_colorMap->layer()->setMode(QCPLayer::lmBuffered);
    const auto frameChanged = [this]() { m_frameChanged = true; };
    connect(m_xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, frameChanged);
    connect(m_yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, frameChanged);
    connect(m_colorScale, &QCPColorScale::dataRangeChanged, this, frameChanged);
    m_plot->replot();
}

void CWaterfallPlot::resetHistory()
{
    for (int i = 0; i < kHistoryLength; ++i) {
        m_frequencyHistory[i].clear();
        m_powerHistory[i].clear();
    }
    m_cellHistory.clear();
    m_binsPerCell = 0;
    m_colorMap->data()->clear();
    m_plot->replot();
}

void CWaterfallPlot::addSpectrum(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
                                 QVector<qreal> frequencies, QVector<qreal> powers)
{
    // A point without a finite frequency could never match the start of the
    // next sweep, and nothing would ever enter the history.
    keepShowablePoints(frequencies, powers);
    if (frequencies.isEmpty() || powers.isEmpty())
        return;
    if (source != m_appliedSource || frequency != m_appliedFrequency || m_psdInterval != m_appliedPsdInterval
        || m_fftSize != m_appliedFftSize || m_subCarrierAveraging != m_appliedSubCarrierAveraging
        || m_timeAveraging != m_appliedTimeAveraging) {
        resetHistory();
        m_appliedSource = source;
        m_appliedFrequency = frequency;
        m_appliedPsdInterval = m_psdInterval;
        m_appliedFftSize = m_fftSize;
        m_appliedSubCarrierAveraging = m_subCarrierAveraging;
        m_appliedTimeAveraging = m_timeAveraging;
        m_powerRange = QCPRange(0.0, 0.0);
        m_fresh = true;
        m_frequencyLow = 9999.0;
        m_frequencyHigh = -9999.0;
        m_columnCount = 0;
        m_referenceFrequency = 9999.0;
    }
    const double first = frequencies.first();
    if (!m_fresh && first == m_referenceFrequency)
        commitSpectrum();
    if (first != m_referenceFrequency && first > m_referenceFrequency) {
        // The part continues the assembled spectrum: it is appended in place.
        m_powerRange = QCPRange(0.0, 0.0);
        m_frequencyLow = 9999.0;
        m_frequencyHigh = -9999.0;
    } else {
        // A new spectrum; one assembled but not entered is dropped. The
        // history keeps the vectors of the last one, so the new one gets
        // room for as many bins at once rather than growing part by part.
        m_fresh = false;
        const int expected = m_frequencyHistory.isEmpty() ? 0 : m_frequencyHistory.last().size();
        m_pendingFrequencies.clear();
        m_pendingPowers.clear();
        m_pendingFrequencies.reserve(qMax(expected, frequencies.size()));
        m_pendingPowers.reserve(qMax(expected, powers.size()));
    }
    // keepShowablePoints left both vectors the same length. The parts are
    // copied into the room made above (+= would share the first part and
    // copy the whole again for each further one).
    const int at = m_pendingFrequencies.size();
    m_pendingFrequencies.resize(at + frequencies.size());
    m_pendingPowers.resize(at + powers.size());
    std::copy(frequencies.cbegin(), frequencies.cend(), m_pendingFrequencies.begin() + at);
    std::copy(powers.cbegin(), powers.cend(), m_pendingPowers.begin() + at);
    m_referenceFrequency = m_pendingFrequencies.first();
}

void CWaterfallPlot::commitSpectrum()
{
    if (m_pendingFrequencies.isEmpty())
        return;
    bool moved = false;
    if (m_pendingFrequencies.first() < m_frequencyLow) {
        m_frequencyLow = m_pendingFrequencies.first();
        moved = true;
    }
    if (m_pendingFrequencies.last() > m_frequencyHigh) {
        m_frequencyHigh = m_pendingFrequencies.last();
        moved = true;
    }
    if (moved)
        m_xAxis->setRange(m_frequencyLow, m_frequencyHigh);
    const auto bounds = std::minmax_element(m_pendingPowers.cbegin(), m_pendingPowers.cend());
    const double mn = *bounds.first;
    const double mx = *bounds.second;
    if (mn < m_powerRange.lower || mx > m_powerRange.upper)
        m_powerRange = QCPRange(mn, mx);
    if (m_frequencyHistory.size() >= kHistoryLength) {
        m_frequencyHistory.removeFirst();
        m_powerHistory.removeFirst();
    }
    // The history shares the assembled vectors; the next spectrum starts new ones.
    m_frequencyHistory.append(m_pendingFrequencies);
    m_powerHistory.append(m_pendingPowers);
    m_columnCount = qMax(m_columnCount, m_pendingFrequencies.size());
    // Each row is reduced to its cells once, as it enters; all rows again
    // only when a wider spectrum changes how many bins a cell covers.
    const int cells = displayColumns();
    const int binsPerCell = (m_columnCount + cells - 1) / cells;
    if (binsPerCell != m_binsPerCell || m_cellHistory.size() != kHistoryLength) {
        m_binsPerCell = binsPerCell;
        m_cellHistory.clear();
        for (const QVector<double>& row : qAsConst(m_powerHistory))
            m_cellHistory.append(rowCells(row));
    } else {
        if (m_cellHistory.size() >= kHistoryLength)
            m_cellHistory.removeFirst();
        m_cellHistory.append(rowCells(m_pendingPowers));
    }
    if (qAbs(m_powerRange.lower - m_previousPowerRange.lower) > kScaleFollowDb
        || qAbs(m_powerRange.upper - m_previousPowerRange.upper) > kScaleFollowDb) {
        QCPRange ordered = m_powerRange;
        ordered.normalize();
        m_colorScale->setDataRange(ordered);
        emit updateColorScaleRange(m_powerRange);
    }
    m_previousPowerRange = m_powerRange;
    updateTimeAxis();
    // The cells are filled and drawn on the draw timer: spectra that enter
    // faster than it runs cost one drawing, not one each.
    if (!m_drawTimer->isActive())
        m_drawTimer->start();
}

// A shown map has no more cells a row than pixel columns: a cell narrower
// than a pixel would be left out when the map is scaled to the screen, and a
// peak with it. A map not on screen has no width yet and takes the most.
int CWaterfallPlot::displayColumns() const
{
    const int width = isVisible() ? m_plot->axisRect()->width() : 0;
    return width > 0 ? qMin(width, int(kMaxDisplayColumns)) : int(kMaxDisplayColumns);
}

// A wide spectrum is drawn with at most kMaxDisplayColumns cells a row, each
// the strongest of the bins it covers, so that a peak narrower than a cell
// still shows; a 64K-bin spectrum would otherwise cost a million cells, and a
// redraw far longer than the interval between spectra.
QVector<double> CWaterfallPlot::rowCells(const QVector<double>& powers) const
{
    const int bins = qMin(powers.size(), m_columnCount);
    QVector<double> cells;
    cells.reserve((bins + m_binsPerCell - 1) / m_binsPerCell);
    for (int first = 0; first < bins; first += m_binsPerCell) {
        const int end = qMin(first + m_binsPerCell, bins);
        cells.append(*std::max_element(powers.cbegin() + first, powers.cbegin() + end));
    }
    return cells;
}

void CWaterfallPlot::drawHistory()
{
    if (m_columnCount <= 0 || m_binsPerCell <= 0)
        return;
    // The map's width may have changed since the rows were reduced (the
    // plot laid out anew, the window resized): the rows follow it.
    const int fit = displayColumns();
    const int binsPerCell = (m_columnCount + fit - 1) / fit;
    if (binsPerCell != m_binsPerCell) {
        m_binsPerCell = binsPerCell;
        m_cellHistory.clear();
        for (const QVector<double>& row : qAsConst(m_powerHistory))
            m_cellHistory.append(rowCells(row));
    }
    const int cellCount = (m_columnCount + m_binsPerCell - 1) / m_binsPerCell;
    QCPColorMapData* data = m_colorMap->data();
    if (data->keySize() != cellCount || data->valueSize() != kHistoryLength)
        data->setSize(cellCount, kHistoryLength);
    const QVector<double> noRow;
    for (int i = 0; i < kHistoryLength; ++i) {
        const QVector<double>& cells = i < m_cellHistory.size() ? m_cellHistory.at(i) : noRow;
        // Every cell of the row is written: one the row's bins do not reach
        // holds no data, so a narrower spectrum leaves no older cells behind
        // and shows no power it did not measure.
        for (int cell = 0; cell < cellCount; ++cell)
            data->setCell(cell, i, cell < cells.size() ? cells.at(cell) : kNoData);
    }
    m_plot->rescaleAxes();
    // Axes or colour bar that moved need the whole plot drawn; otherwise only
    // the map's layer is (a layer whose buffer is not ready replots it all).
    if (m_frameChanged) {
        m_frameChanged = false;
        m_plot->replot();
    } else {
        m_colorMap->layer()->replot();
    }
    // A whole replot may lay the map out narrower (wider tick labels): the
    // rows are fitted to it on one more draw.
    const int drawnFit = displayColumns();
    if ((m_columnCount + drawnFit - 1) / drawnFit != m_binsPerCell && !m_drawTimer->isActive())
        m_drawTimer->start();
}

bool CWaterfallPlot::isDrawPending() const
{
    return m_drawTimer->isActive();
}

void CWaterfallPlot::updateTimeAxis()
{
    QCPRange keys(m_frequencyLow, m_frequencyHigh);
    QCPRange values(0.0, double(m_psdInterval) * kHistoryLength);
    values.normalize();
    m_colorMap->data()->setRange(keys, values);
    m_referenceFrequency = keys.lower;
    m_yAxis->setTickLabels(false);
    m_yAxis->setLabel(QStringLiteral(" "));
    for (int i = 0; i < kTimeLabelCount; ++i) {
        // The interval comes from the receiver's settings answer: a corrupt
        // one reads "NA" rather than "nan" or "inf".
        const double age = double(m_psdInterval) * 2.0 * i;
        m_timeLabels.at(i)->setText(
            shownNumber(age, ShownRanges::kAgeS, 'g', 6, InterferenceConstants::notAvailableText()));
    }
    placeTimeLabels();
}

// The age labels down the map's height as it is laid out now: placed while
// the plot had no height yet they would sit on top of each other.
void CWaterfallPlot::placeTimeLabels()
{
    const int step = m_yAxis->axisRect()->height() / kTimeLabelCount;
    for (int i = 0; i < kTimeLabelCount; ++i)
        m_timeLabels.at(i)->setGeometry(5, 11 + i * step, int(m_dpiScale * 32), int(16 * m_dpiScale));
}

void CWaterfallPlot::onCustomPlotHover(QMouseEvent* event)
{
    m_tooltipTimer->stop();
    m_lastHoverPos = event->pos();
    updateHoverInfo();
    if (!m_tooltipTimer->isActive())
        m_tooltipTimer->start();
}

void CWaterfallPlot::updateHoverInfo()
{
    const double f = m_xAxis->pixelToCoord(m_lastHoverPos.x());
    const double t = m_yAxis->pixelToCoord(m_lastHoverPos.y());
    int key = 0;
    int value = 0;
    double z = kNoData;
    QCPColorMapData* data = m_colorMap->data();
    data->coordToCell(f, t, &key, &value);
    if (key >= 0 && key < data->keySize() && value >= 0 && value < data->valueSize()
        && data->keyRange().contains(f) && data->valueRange().contains(t))
        z = data->cell(key, value);
    const QRect rect = m_yAxis->axisRect()->rect();
    if (!qIsNaN(z) && m_lastHoverPos.y() > rect.top() && m_lastHoverPos.y() < rect.bottom()) {
        emit esGraphHovered(mapToParent(m_lastHoverPos), f, z, false, true);
        m_hovering = true;
    } else {
        emit esGraphHovered(QPoint(0, 0), 0, 0, false, false);
    }
}

void CWaterfallPlot::onTooltipUpdateTimerTimeout()
{
    m_tooltipTimer->stop();
    if (!m_hovering)
        return;
    updateHoverInfo();
    m_tooltipTimer->start();
}

void CWaterfallPlot::leaveEvent(QEvent* event)
{
    emit hideTooltip();
    m_hovering = false;
    QWidget::leaveEvent(event);
}

void CWaterfallPlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_plot->setGeometry(0, 0, width(), height());
}

bool CWaterfallPlot::savePlotTo(const QString& fileName)
{
    const QPixmap pixmap = m_plot->toPixmap(m_plot->width(), m_plot->height(), 1.0);
    if (pixmap.save(fileName))
        return true;
    CMessageBoxService::warning(this, tr("Save File"), tr("The image could not be saved to %1.").arg(fileName));
    return false;
}

void CWaterfallPlot::onSaveThePlotToDisk()
{
    const QPixmap pixmap = m_plot->toPixmap(m_plot->width(), m_plot->height(), 1.0);
    CFileChooserService::open({CFileChooserService::eSaveFile, this, tr("Save File"), captureFolder() + "/Capture.png",
                               tr("Images (*.png *.xpm *.jpg)")},
                              [this, pixmap](const QString& name) {
                                  if (!pixmap.save(name))
                                      CMessageBoxService::warning(this, tr("Save File"),
                                                                  tr("The image could not be saved to %1.").arg(name));
                              });
}

CColorScale::CColorScale(QWidget* parent)
    : QWidget(parent)
{
    m_plot = new QCustomPlot(this);
    m_plot->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_colorScale = new QCPColorScale(m_plot);
    m_plot->plotLayout()->addElement(0, 1, m_colorScale);
    m_colorScale->setType(QCPAxis::atRight);
    m_colorScale->setGradient(QCPColorGradient::gpSpectrum);
    m_colorScale->setDataRange(QCPRange(-200.0, 200.0));
    m_plot->xAxis->setVisible(false);
    m_plot->yAxis->setVisible(false);
    m_plot->axisRect()->setMargins(QMargins(-5, 0, 0, 0));
    auto* margins = new QCPMarginGroup(m_plot);
    m_plot->axisRect()->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    m_colorScale->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    m_colorScale->setBarWidth(50);
    m_colorScale->axis()->axisRect()->setMinimumSize(50, m_plot->height());
    m_plot->replot();
}

void CColorScale::resizePlot(int width, int height)
{
    if (m_plot)
        m_plot->resize(width, height);
}

void CColorScale::setDataRange(QCPRange range)
{
    range.normalize();
    m_colorScale->setDataRange(range);
    m_plot->rescaleAxes();
    m_plot->replot();
}
