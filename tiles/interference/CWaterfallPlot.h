#pragma once

#include <limits>

#include <QList>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <qcustomplot.h>

#include "CGPSDataHelper.h"

class InterferencePlotTheme;
class QLabel;
class QTimer;

// The history of one trace's spectrum as a waterfall: a colour map whose
// columns are the points of a spectrum and whose rows are the last 20
// spectra, with ten age labels. Spectra that arrive in parts of increasing
// frequency are joined; a whole spectrum enters when the next one starts.
// GUI thread only.
class CWaterfallPlot : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHistoryLength = 20;
    // The most cells a row of the colour map holds (about a full-screen plot's
    // width); a shown map holds no more than its pixel columns.
    static constexpr int kMaxDisplayColumns = 2048;
    static constexpr int kTimeLabelCount = 10;
    static constexpr double kScaleFollowDb = 10.0;
    // Entered spectra are drawn at most once per interval.
    static constexpr int kDrawIntervalMs = 50;
    // What a cell of the map holds where no spectrum reached it.
    static constexpr double kNoData = std::numeric_limits<double>::quiet_NaN();

    explicit CWaterfallPlot(QWidget* parent = nullptr);

    void addSpectrum(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
                     QVector<qreal> frequencies, QVector<qreal> powers);

    // Read access for the full view and tests.
    QList<QVector<double>> frequencyHistory() const { return m_frequencyHistory; }
    QList<QVector<double>> powerHistory() const { return m_powerHistory; }
    QCPRange powerRange() const { return m_powerRange; }
    QCPColorMap* colorMap() const { return m_colorMap; }
    QCPColorScale* colorScale() const { return m_colorScale; }
    QCustomPlot* customPlot() const { return m_plot; }
    QList<QLabel*> timeLabels() const { return m_timeLabels; }
    bool savePlotTo(const QString& fileName);
    bool isDrawPending() const;
    void updateHoverInfo();

public slots:
    void onPSDUpdateIntervalChanged(float interval) { m_psdInterval = interval; }
    void onFFTSizeChanged(CGPSDataHelper::eITBFFTSize eFFTSize) { m_fftSize = eFFTSize; }
    void onSubCarrierAvgValueChanged(int iSubCarrierAvgValue) { m_subCarrierAveraging = iSubCarrierAvgValue; }
    void onTimeAvgValueChanged(int iTimeAvgValue) { m_timeAveraging = iTimeAvgValue; }
    void onSaveThePlotToDisk();

signals:
    void esGraphHovered(QPoint point, double frequency, double power, bool interactive, bool show);
    void hideTooltip();
    void updateColorScaleRange(QCPRange range);

protected:
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onCustomPlotHover(QMouseEvent* event);
    void onTooltipUpdateTimerTimeout();
    void drawHistory();

private:
    void setUpPlot();
    void resetHistory();
    void commitSpectrum();
    void updateTimeAxis();
    void placeTimeLabels();
    QVector<double> rowCells(const QVector<double>& powers) const;
    int displayColumns() const;

    QList<QLabel*> m_timeLabels;
    QCPAxis* m_xAxis = nullptr;
    QCPAxis* m_yAxis = nullptr;
    // Kept as two values: QCPRange orders its bounds, and the reset value
    // (lower above upper) means "no data yet".
    double m_frequencyLow = 9999.0;
    double m_frequencyHigh = -9999.0;
    QCPRange m_powerRange{0.0, 0.0};
    QCPRange m_previousPowerRange{0.0, 0.0};
    QCustomPlot* m_plot = nullptr;
    QCPColorScale* m_colorScale = nullptr;
    QCPColorMap* m_colorMap = nullptr;
    InterferencePlotTheme* m_theme = nullptr;
    double m_dpiScale = 1.0;
    double m_referenceFrequency = 9999.0;
    QList<QVector<double>> m_frequencyHistory;
    QList<QVector<double>> m_powerHistory;
    QVector<double> m_pendingFrequencies;
    QVector<double> m_pendingPowers;
    int m_columnCount = 0;
    // The history's rows reduced to their cells, and the bins a cell covers.
    QList<QVector<double>> m_cellHistory;
    int m_binsPerCell = 0;
    bool m_fresh = false;
    // An axis or the colour bar moved since the plot was last drawn whole.
    bool m_frameChanged = true;
    QTimer* m_drawTimer = nullptr;
    QTimer* m_tooltipTimer = nullptr;
    bool m_hovering = false;
    QPoint m_lastHoverPos;
    CGPSDataHelper::eITBFFTSize m_fftSize = CGPSDataHelper::eUnknownITBFFTSize;
    CGPSDataHelper::eITBFFTSize m_appliedFftSize = CGPSDataHelper::eUnknownITBFFTSize;
    float m_psdInterval = 0.2f;
    float m_appliedPsdInterval = 0.2f;
    int m_subCarrierAveraging = 1;
    int m_appliedSubCarrierAveraging = 1;
    int m_timeAveraging = 1;
    int m_appliedTimeAveraging = 1;
    CGPSDataHelper::eITBFrequencyType m_appliedFrequency = CGPSDataHelper::eUnknownITBFrequencyType;
    CGPSDataHelper::eITBDataSource m_appliedSource = CGPSDataHelper::eUnknownITBDataSource;
};

// The colour bar beside the waterfall.
class CColorScale : public QWidget
{
    Q_OBJECT

public:
    explicit CColorScale(QWidget* parent = nullptr);

    void resizePlot(int width, int height);
    QCPColorScale* colorScale() const { return m_colorScale; }

public slots:
    void setDataRange(QCPRange range);

private:
    QCustomPlot* m_plot = nullptr;
    QCPColorScale* m_colorScale = nullptr;
};
