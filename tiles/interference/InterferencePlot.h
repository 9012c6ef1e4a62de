#pragma once

#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <qcustomplot.h>

#include "CGPSDataHelper.h"

class InterferencePlotPointer;
class InterferencePlotTheme;
class QRubberBand;
class QTimer;

// QCustomPlot with the mouse handling the spectrum plot needs: a right press
// is only reported; other presses, moves and releases are reported to the
// plot first; its own wheel zoom never runs.
class CCustomizedPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit CCustomizedPlot(QWidget* parent = nullptr) : QCustomPlot(parent) {}

signals:
    void rightClickedPressed(QPoint point);
    void customPlotMousePressed(QMouseEvent* event);
    void customPlotMouseMoved(QMouseEvent* event);
    void customPlotMouseReleased(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_pressed = false;
};

// A spectrum trace that keeps every point in data() (read-outs, cursors and
// detections look there) but draws at most two a pixel column: the lowest
// and the highest power of the points in it, in the order that joins the
// neighbouring columns with the shorter stroke. The drawn trace fills each
// column from its minimum to its maximum, as the full trace does, peaks
// included, for a fraction of the strokes. A selected trace, scatter marks,
// a fill, a step style or a vector export draw every point.
class CSpectrumGraph : public QCPGraph
{
    Q_OBJECT

public:
    CSpectrumGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The points the last draw handed on (every point when none were reduced).
    int drawnPointCount() const { return m_drawnPointCount; }

protected:
    void draw(QCPPainter* painter) override;

private:
    bool reduceVisible();

    QSharedPointer<QCPGraphDataContainer> m_reduced;
    QVector<QCPGraphData> m_reducedPoints;
    int m_drawnPointCount = 0;
};

// The power spectra of the interference toolkit over frequency: one graph
// per trace key of the selected sources and signals, two draggable
// frequency cursors, zoom, a hover read-out with a dot on the trace, a legend
// with one entry per data source, and saving as an image. Redraws are paced
// by a 50 ms timer. GUI thread only.
class InterferencePlot : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUpdateIntervalMs = 50;
    static constexpr int kTooltipIntervalMs = 1000;
    static constexpr int kPowerMargin = 10;
    static constexpr int kPointerRadius = 3;
    static constexpr double kZoomInFactor = 0.85;
    static constexpr double kZoomOutFactor = 1.17647;
    static constexpr double kCursorReach = 10000000.0;

    explicit InterferencePlot(QWidget* parent = nullptr);

    void setPlotEnabled(bool enabled);
    void addDataSource(CGPSDataHelper::eITBDataSource source);
    void addFrequency(CGPSDataHelper::eITBFrequencyType frequency);
    void setFrequency(CGPSDataHelper::eITBFrequencyType frequency);
    void removeFrequency(CGPSDataHelper::eITBFrequencyType frequency);
    void clearSelection();
    void clearAllGraphData();
    // The power axis is set afresh by the next spectrum, to what is shown then.
    void restartPowerRange();
    void setZoomEnabled(bool enabled);
    void setInteractions(const QCP::Interactions& interactions);
    void placeCursorsForFrequency(CGPSDataHelper::eITBFrequencyType frequency);
    void placeCursorsForBand(CGPSDataHelper::eGNSSFrequencyBand band);
    int dataSourceAt(const QPoint& point) const;
    InterferencePlotTheme* theme() const { return m_theme; }
    void applyTheme(InterferencePlotTheme* theme);

    // Read access for the full view and tests.
    CCustomizedPlot* customPlot() const { return m_plot; }
    QList<CGPSDataHelper::eITBDataSource> dataSources() const { return m_dataSources; }
    QList<CGPSDataHelper::eITBFrequencyType> frequencies() const { return m_frequencies; }
    QCPGraph* graph(const QString& key) const { return m_graphs.value(key, nullptr); }
    QCPItemLine* cursor(int number) const { return number == 1 ? m_firstCursor : m_secondCursor; }
    double cursorFrequency(int number) const;
    InterferencePlotPointer* pointer() const { return m_pointer; }
    bool isReplotPending() const { return m_replotPending; }
    // Renders the plot to an image file; false (and the user told) on failure.
    bool savePlotTo(const QString& fileName);

public slots:
    void onDataUpdated(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType freq,
                       QVector<qreal> frequencyList, QVector<qreal> powerList);
    void onClearGraphsData() { m_clearRequested = true; }
    void onUpdateRequirend();
    void saveThePlotToDisk();
    void onZoomInClick();
    void onZoomOutClick();
    void onZoomClearClick();
    void onZoomInOrOutUpdateCursorsHeights();
    void onCustomPlotHover(QMouseEvent* event);
    void onMousePress(QMouseEvent* evt);
    void onMouseMove(QMouseEvent* evt);
    void onMouseRelease(QMouseEvent* evt);
    void onMouseWheel(QWheelEvent* event);
    void showOrHideLegend(bool isVisible);
    void showOrHideFirstCursor(bool visible);
    void showOrHideSecondCursor(bool visible);
    void updateFirstCursorValueOnGraph(double val);
    void updateSecondCursorValueOnGraph(double val);
    // The hover read-out at a position of the custom plot.
    void updateHoverInfo(const QPoint& position);

signals:
    void esGraphHovered(QPoint point, double frequency, double power, bool interactive, bool show);
    void esGraphHoveredInfo(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType freq);
    void esGraphHoverLeave();
    void updateCursorValues(double first, double offset);
    void updateFirstCursorValueOnMoveOnSpinBoxUI(double value);
    void updateSecondCursorValueOnMoveOnSpinBoxUI(double value);
    void handleRightClickedPressed(QPoint point);
    void enableDisbleZoomClear(CGPSDataHelper::eGraphOptions option, bool enabled);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onTooltipUpdateTimerTimeout();

private:
    void setUpPlot();
    void refreshGraphs();
    void syncWidebandFrequencies();
    void setGraphVisible(const QString& key, bool visible);
    void setBandGraphsVisible(CGPSDataHelper::eITBDataSource source, int band, bool visible);
    QCPGraph* graphForTrace(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);
    void applyGraphStyle(InterferencePlotTheme* theme, QCPGraph* graph);
    void rebuildLegend();
    void moveCursor(QCPItemLine* cursor, double frequency);
    void resetRanges();
    void highlightCursors(const QPoint& position);
    bool isCursor(QCPAbstractItem* item, const char* name) const;
    void restoreInteractions();
    void mergeInto(QCPGraph* graph, const QVector<qreal>& keys, const QVector<qreal>& values);
    static void sortByFrequency(QVector<qreal>& frequencies, QVector<qreal>& powers);

    QRubberBand* m_rubberBand = nullptr;
    QPoint m_rubberBandOrigin;
    bool m_zoomEnabled = true;
    QCPItemLine* m_firstCursor = nullptr;
    bool m_draggingFirst = false;
    QCPItemLine* m_secondCursor = nullptr;
    QCPItemLine* m_frequencyMarker = nullptr;
    QCPItemLine* m_powerMarker = nullptr;
    bool m_draggingSecond = false;
    QMap<CGPSDataHelper::eGNSSFrequencyBand, int> m_bandHome;
    QMap<CGPSDataHelper::eITBFrequencyType, int> m_frequencyHome;
    QMap<QString, QCPGraph*> m_graphs;
    QList<CGPSDataHelper::eITBDataSource> m_dataSources;
    QList<CGPSDataHelper::eITBFrequencyType> m_frequencies;
    double m_frequencyLow = 9999.0;
    double m_frequencyHigh = -9999.0;
    double m_powerLow = 9999.0;
    double m_powerHigh = -9999.0;
    InterferencePlotPointer* m_pointer = nullptr;
    QCPAxis* m_xAxis = nullptr;
    QCPAxis* m_yAxis = nullptr;
    QMap<CGPSDataHelper::eITBDataSource, QList<CGPSDataHelper::eITBFrequencyType>> m_autoFrequencies;
    CCustomizedPlot* m_plot = nullptr;
    QTimer* m_updateTimer = nullptr;
    bool m_replotPending = false;
    // Something beyond the traces' data changed since the plot was last
    // drawn whole (axes, legend, styles, other layers, cursors).
    bool m_frameChanged = true;
    QTimer* m_tooltipTimer = nullptr;
    bool m_hovering = false;
    QPoint m_lastHoverPos;
    InterferencePlotTheme* m_theme = nullptr;
    const QString m_mainLayer = QStringLiteral("main");
    const QString m_filterLayer = QStringLiteral("filter");
    const QString m_thresholdLayer = QStringLiteral("threshold");
    bool m_plotEnabled = false;
    bool m_clearRequested = false;
    QVector<QCPGraphData> m_mergeBuffer;
};
