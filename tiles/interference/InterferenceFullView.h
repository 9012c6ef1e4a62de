#pragma once

#include "InterferenceConstants.h"
#include "InterferenceTypes.h"

#include <QMap>
#include <QRectF>
#include <QWidget>

class CCustomLoader;
class CColorScale;
class CInterferenceCursorWidget;
class CRotatableLabel;
class CWaterfallPlot;
class CXtraLargeCusrsorWidget;
class CustomITBBtnGroup;
class CustomITBButton;
class InterferencePlot;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// The large window of the interference tool kit for one frequency band: the
// spectrum plot, the waterfall with its colour scale, the constellation,
// frequency and refresh bars, the cursor panels and the side controls. It uses
// no Qt layout: every resize (and every activation) runs a layout pass that
// computes sixteen regions from the view's size, the tile size and the screen
// scale, and places each child in its region. Children created without parent
// (plots, bars) are adopted by the view when the layout first places them.
class InterferenceFullView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kSpacing = 8.0;
    static constexpr double kMinimumUnit = 5.0;
    static constexpr int kConnectionFilePlayback = 3;

    explicit InterferenceFullView(QWidget* parent = nullptr);
    // The width of the screen decides the minimum width and the plot column
    // ratio; tests give a width, the default reads the primary screen.
    InterferenceFullView(int screenWidth, QWidget* parent);
    ~InterferenceFullView() override;

    // Minimum width (0: none) and plot column ratio for a screen width.
    static void screenLayout(int screenWidth, int& minimumWidth, double& plotWidthRatio);

    void setBand(int band);
    int band() const { return m_band; }
    void setTileSize(int size) { m_tileSize = size; }
    int tileSize() const { return m_tileSize; }
    void setViewInitialised(bool on) { m_initialised = on; }
    bool isViewInitialised() const { return m_initialised; }
    void setDeviceInfo(int kind, int baudRate);
    int connectionType() const { return m_connectionType; }
    bool isActive() const { return m_active; }
    double plotWidthRatio() const { return m_plotWidthRatio; }
    double rowHeight() const { return m_rowHeight; }
    QRectF region(int id) const { return m_regions.value(id); }
    bool isWaterfallShown() const { return m_waterfallShown; }
    void setWaterfallShown(bool on);
    void updateLayout();

    InterferencePlot* spectrumPlot() const { return m_plot; }
    CWaterfallPlot* waterfallPlot() const { return m_waterfall; }
    CColorScale* colorScale() const { return m_colorScale; }
    CustomITBBtnGroup* constellationBar() const { return m_consBar; }
    CustomITBBtnGroup* frequencyBar() const { return m_freqBar; }
    CustomITBBtnGroup* refreshBar() const { return m_refreshBar; }
    CCustomLoader* loader() const { return m_loader; }
    CInterferenceCursorWidget* cursorPanel() const { return m_cursorPanel; }
    CXtraLargeCusrsorWidget* largeCursor(int n) const { return n == 1 ? m_cursor1 : m_cursor2; }
    QWidget* settingsPanel() const { return m_settingsPanel; }
    QWidget* filterSection() const { return m_filterSection; }
    QToolButton* settingsButton() const { return m_settingsButton; }
    QToolButton* addFilterButton() const { return m_addFilterButton; }
    QLabel* hdrLabel() const { return m_hdrLabel; }
    QToolButton* hdrSwitch() const { return m_hdrSwitch; }
    QPushButton* waterfallButton() const { return m_waterfallButton; }
    QPushButton* recordButton() const { return m_recordButton; }
    QWidget* graphOptions() const { return m_graphOptions; }

signals:
    void sendFilterCommand(QString& command);
    void esConstellationChange(CGPSDataHelper::eSatSystem system);
    void esDataSourceChange(QList<CGPSDataHelper::eITBDataSource> sources);
    void esFrequencyChange(CGPSDataHelper::eITBFrequencyType frequency);
    void esRefreshData(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);
    void esRetryCommands();
    void esPSDUpdateValueChanged(float interval);
    void esFFTSizeValueChanged(CGPSDataHelper::eITBFFTSize size);
    void esTimeAvgValueChanged(int value);
    void esSubCarrierAvgValueChanged(int value);
    void esHdrModeChanged(bool on, CGPSDataHelper::eItFrontEndFreqBands band);
    void esFilterErrorMessage(QString message);
    void esBandpassFilterErrorMessage(QString message);
    void updateLegendVisiblity(bool visible);
    void esRecordingToggled(bool on);

public slots:
    void setSubWindowState(Qt::WindowState state) { m_windowState = state; }
    void onActiveBandChanged(CGPSDataHelper::eGNSSFrequencyBand band) { m_activeBand = band; }
    void refreshView();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void construct(int screenWidth);
    void computeRegions();
    void layoutControls();
    void layoutPlots();
    void adopt(QWidget* child);
    void raiseChild(QWidget* child);
    QFont boldFont(double pixels) const;
    QString rgbStyle(const QColor& color) const;

    InterferencePlot* m_plot = nullptr;
    CWaterfallPlot* m_waterfall = nullptr;
    CColorScale* m_colorScale = nullptr;
    CustomITBBtnGroup* m_freqBar = nullptr;
    QWidget* m_filterSection = nullptr;
    CInterferenceCursorWidget* m_cursorPanel = nullptr;
    CXtraLargeCusrsorWidget* m_cursor1 = nullptr;
    CXtraLargeCusrsorWidget* m_cursor2 = nullptr;
    CustomITBBtnGroup* m_consBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_showLabel = nullptr;
    QWidget* m_graphOptions = nullptr;
    QLabel* m_plotXLabel = nullptr;
    CRotatableLabel* m_plotYLabel = nullptr;
    QLabel* m_waterfallXLabel = nullptr;
    CRotatableLabel* m_waterfallYLabel = nullptr;
    QWidget* m_refreshStrip = nullptr;
    QWidget* m_freqStrip = nullptr;
    CustomITBButton* m_showButton = nullptr;
    CustomITBBtnGroup* m_refreshBar = nullptr;
    CCustomLoader* m_loader = nullptr;
    QTimer* m_loaderTimer = nullptr;
    QWidget* m_settingsPanel = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QToolButton* m_addFilterButton = nullptr;
    QPushButton* m_waterfallButton = nullptr;
    QPushButton* m_captureButton = nullptr;
    QLabel* m_hdrLabel = nullptr;
    QToolButton* m_hdrSwitch = nullptr;
    QPushButton* m_recordButton = nullptr;
    QLabel* m_recordLink = nullptr;

    bool m_initialised = false;
    int m_connectionType = 0;
    int m_serialBaudRate = 0;
    QList<CGPSDataHelper::eITBDataSource> m_sources;
    int m_band = -1;
    int m_activeBand = -1;
    int m_sourceMode = 1;
    bool m_active = true;
    bool m_stopRetries = false;
    bool m_multiTrace = false;
    bool m_waterfallShown = false;
    Qt::WindowState m_windowState = Qt::WindowMaximized;
    double m_dpiScale = 1.0;
    int m_tileSize = 0;
    double m_plotWidthRatio = 0.8;
    int m_loaderWait = 4000;

    QMap<int, QRectF> m_regions;
    QList<QWidget*> m_adopted;
    double m_rowHeight = 30.0;
    double m_rowUnit = 0.0;
    double m_titleScaleWide = 2.0;
    double m_titleScalePass = 1.3;
    double m_barPaddingX = 0.2;
    double m_barPaddingY = 0.1;
};
