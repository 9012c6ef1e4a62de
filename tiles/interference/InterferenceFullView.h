#pragma once

#include "InterferenceConstants.h"
#include "CInterferenceSettingsWidget.h"
#include "InterferenceTypes.h"

#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class CApplyFilterDialog;
class CApplyFilterWizard;
class CCustomGraphOptionsBtnGroup;
class CCustomLoader;
class CCustomToolTip;
class CInterferencePopUp;
class CColorScale;
class CInterferenceFilterSection;
class CInterferenceFilterWidget;
class CInterferenceSettingsWidget;
class CInterferenceCursorWidget;
class CRotatableLabel;
class CWaterfallPlot;
class CXtraLargeCusrsorWidget;
class CustomITBBtnGroup;
class CustomITBButton;
class InterferencePlot;
class QLabel;
class QMenu;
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
// Identifies a pop-up of the full view; 0 is the FFT-size warning.
using ITKFVpopup = qint32;

class InterferenceFullView : public QWidget
{
    Q_OBJECT

public:
    // A sender waits this long (product time) for its answer; one the receiver
    // never answered then gives way, so later answers reach their own senders.
    static constexpr int kFilterAnswerBoundMs = 10000;
    // Where the oldest command of this id still awaiting its answer stands
    // among the filter commands of every view (a count that only grows);
    // 0 when none of this view awaits one. The receiver answers in the order
    // it got the commands, so of several views of one connection the one
    // with the oldest takes the next answer.
    quint64 oldestAwaitedAnswer(int commandId) const;

    static constexpr ITKFVpopup kFftWarningPopup = 0;
    static constexpr int kConnectionSerial = 0;
    static constexpr int kWideBandResetMs = 4000;
    static constexpr double kSpacing = 8.0;
    // Kept free right of the side column, pixels.
    static constexpr double kSideMarginPx = 4.0;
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
    void setFullViewMode(bool full);
    void updateLayout();

    // Selection and plot feed.
    QList<CGPSDataHelper::eITBDataSource> sources() const { return m_sources; }
    int sourceMode() const { return m_sourceMode; }
    int constellation() const { return m_constellation; }
    int frequency() const { return m_frequency; }
    QString titleText() const;
    QList<CGPSDataHelper::eITBFrequencyType> bandFrequencies() const { return m_bandFrequencies; }
    QString refreshButtonText(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency) const;
    QString currentTraceKey() const { return m_currentTraceKey; }
    // The one trace the waterfall shows: the refresh button last clicked, or
    // else the first trace of the batch (never the post-filtered one beside it).
    QString waterfallTraceKey() const { return m_waterfallTraceKey; }
    bool isMultiTrace() const { return m_multiTrace; }
    int loaderWait() const { return m_loaderWait; }
    int loaderTimeout() const;
    bool isLoaderTimerActive() const;
    int retryCount() const { return m_retryCount; }
    bool isWideBandResetPending() const;
    // Analysis settings, HDR and recording.
    int fftSize() const { return m_fftSize; }
    CInterferencePopUp* popup(ITKFVpopup id) const { return m_popups.value(id).data(); }
    QString recordingFile() const { return m_recordingFile; }
    QLabel* recordLink() const { return m_recordLink; }
    // Hover read-outs.
    static QString readOutText(double frequency, double value);
    CCustomToolTip* spectrumToolTip() const { return m_spectrumToolTip; }
    CCustomToolTip* waterfallToolTip() const { return m_waterfallToolTip; }
    double hoverFrequency() const { return m_hoverFrequency; }
    double hoverPower() const { return m_hoverPower; }
    int hoverSource() const { return m_hoverSource; }
    int hoverFrequencyType() const { return m_hoverFrequencyType; }
    QToolButton* captureButton() const { return m_captureButton; }

    InterferencePlot* spectrumPlot() const { return m_plot; }
    CWaterfallPlot* waterfallPlot() const { return m_waterfall; }
    CColorScale* colorScale() const { return m_colorScale; }
    CustomITBBtnGroup* constellationBar() const { return m_consBar; }
    CustomITBBtnGroup* frequencyBar() const { return m_freqBar; }
    CustomITBBtnGroup* refreshBar() const { return m_refreshBar; }
    CCustomLoader* loader() const { return m_loader; }
    QLabel* chooseTraceLabel() const { return m_chooseTraceLabel; }
    CInterferenceCursorWidget* cursorPanel() const { return m_cursorPanel; }
    CXtraLargeCusrsorWidget* largeCursor(int n) const { return n == 1 ? m_cursor1 : m_cursor2; }
    CInterferenceSettingsWidget* settingsPanel() const { return m_settingsPanel; }
    CInterferenceFilterSection* filterSection() const { return m_filterSection; }
    // The filter rows by filter mode (0 notch, 1 band-pass), built from the
    // receiver's filter table and digital paths.
    QMap<int, QList<CInterferenceFilterWidget*>> filterRows() const { return m_filterRows; }
    QList<Filter> filters() const { return m_filters; }
    QMap<CGPSDataHelper::eITBFrequencyType, qint32> digitalPaths() const { return m_digitalPaths; }
    // The key a filter's row is known by: "FE" + frequency + mode + switch for
    // the fixed band-pass filter (id -1), else "FI" + the programmable id.
    static QString filterKey(const Filter& filter);
    // Whether a new filter table differs from the old one in any filter.
    static bool filterListsDiffer(const QList<Filter>& newFilters, const QList<Filter>& oldFilters);

    // Filter management: the signal whose range (MHz, ends included) holds
    // the frequency, tried from the band's first row on; -1 when none does.
    static int frequencyAtPosition(double frequencyMHz, int band);
    // The notch band widths offered (MHz).
    static QList<float> notchBandWidths();
    // The programmable filters' switches and the receiver's filter bank.
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> programmableFilterStatus() const
    {
        return m_programmableFilterStatus;
    }
    CProgFilterBank filterBank() const { return m_filterBank; }
    // Created on the first new filter and kept for every later one; null before.
    CApplyFilterDialog* filterDialog() const { return m_filterDialog; }
    // The filter menu while it is open, else null.
    QMenu* filterMenu() const;
    QToolButton* settingsButton() const { return m_settingsButton; }
    QToolButton* addFilterButton() const { return m_addFilterButton; }
    QLabel* hdrLabel() const { return m_hdrLabel; }
    QPushButton* hdrSwitch() const { return m_hdrSwitch; }
    QPushButton* waterfallButton() const { return m_waterfallButton; }
    // Null unless the theme allows recording.
    CustomITBButton* recordButton() const { return m_recordButton; }
    CCustomGraphOptionsBtnGroup* graphOptions() const { return m_graphOptions; }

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
    // A command of this id went unanswered within its bound: its late answer,
    // should it come, answers no later command (the tile tells the
    // connection, which then keeps it from every later sender).
    void esAnswerGivenUp(int commandId);
    void updateLegendVisiblity(bool visible);
    void esRecordingToggled(bool on);

private slots:
    void onSettingsButtonClicked();
    void onShowWaterfallButtonClicked(bool checked);
    void hideWaterfallTooltip();

public slots:
    void setSubWindowState(Qt::WindowState state) { m_windowState = state; }
    void onOptionsButtonClicked(int id);
    void hideToolTipIfShown();
    void updatePlot(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
                    QVector<qreal> frequencies, QVector<qreal> powers);
    void onGraphHovered(QPoint point, double frequency, double value, bool interactive, bool show);
    void onWaterfallPlotHovered(QPoint point, double frequency, double value, bool interactive, bool show);
    void onGraphHoveredInfo(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);
    void onConsButtonClicked(QString key);
    void resetConstellationButtonsBackground();
    void onResetRefreshWideBand();
    void onMultiFreqBarClicked(QString key);
    void onSupportedSystemsInfo(QMultiMap<CGPSDataHelper::eSatSystem, QString> systems);
    void onSACommandsSent(QMultiMap<CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType> traces);
    void onRefreshButtonClicked(QString key);
    void hideLoader();
    void onShowClicked();
    void onFFTSizeValueChanged(int size);
    void onSAFFTSizeChange(CGPSDataHelper::eITBFFTSize size);
    void onSAUpdateIntervalChange(uint periodMs);
    void onSATimeAveragingChange(uint averaging);
    void onSASubCarrierAveragingChange(uint averaging);
    void onLoaderTimedOut();
    void onActiveBandChanged(CGPSDataHelper::eGNSSFrequencyBand band) { m_activeBand = band; }
    void onHdrModeSwitchChanged(bool checked);
    void onHdrStatusData(QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode> modes);
    // The receiver refused an HDR switch: said where filter refusals are said.
    void onHdrModeRefused(QString text);
    void onHdrModeAccepted();
    void onHdrAnswerOverdue();
    // A refused command of the view's settings: said where refusals are said.
    void onCommandRefused(QString text);
    // The receiver took a later change of the settings: a refusal of an
    // earlier one said here no longer holds.
    void onSettingsAccepted();
    void onPopupButtonClicked(ITKPopupButton button);
    void handlePopupClick(ITKFVpopup id, ITKPopupButton button);
    void onRecordingToggled(bool on);
    void onUpdateRecordingFileName(QString path);
    void updateRecordButtonState(bool recording, QString file);
    void copyRecordingFileName(QPoint pos);
    // A recording could not start or went wrong: the button returns to
    // "Start Recording" and the message shows where the file link was.
    void onRecordingError(QString message);
    void refreshView();
    void onDetailedFilterData(QList<Filter> filters);
    void onDigitalPaths(QMap<CGPSDataHelper::eITBFrequencyType, qint32> paths);
    void onFilterStatus(QMap<CGPSDataHelper::eITBFrequencyType, bool> status) { m_filterStatus = status; }
    // A button of a filter row: the row's key and the button's key ("1" Edit,
    // "2" Remove, "3" Enable).
    void onFilterClicked(QString rowKey, QString buttonKey);

    void onAddFilterButtonClicked();
    void updateProgFiltBankData(CProgFilterBank bank) { m_filterBank = bank; }
    void showApplyFilterDialog();
    void updateFilterStatus(QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> status)
    {
        m_programmableFilterStatus = status;
    }
    void showBandPassFilterWizard();
    void showNotchFilterWizard();
    // Sends the command that switches the filter off.
    void disableFilter(const Filter& filter);
    // A disabled filter row's "Enable": the filter's own command with the switch on.
    void enableFilter(const Filter& filter);
    void editFilter(const Filter& filter);
    void editBandPassFilter(const Filter& filter);
    void editNotchFilter(const Filter& filter);
    void showErrorMessage(QString message) { emit esFilterErrorMessage(message); }
    // The filter menu at a point of the spectrum plot (the plot's coordinates).
    void onCustomContextMenuRequested(const QPoint& point);
    void editFilterAtPos();
    void removeFilterAtPos();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void construct(int screenWidth);
    void makeConnections();
    void computeRegions();
    void layoutControls();
    void layoutPlots();
    void addDataSource(int source);
    void resetSelection();
    void applySelection();
    void updateTitle();
    void updateAxisLabels();
    void collectBandFrequencies();
    void rebuildConstellationBar();
    void layoutConstellationBar();
    void layoutFrequencyBar();
    void layoutRefreshBar();
    bool frequencyBarShown() const;
    void hideFrequencyBar();
    void highlightRefreshButton(const QString& key);
    void showLoader();
    void placeLoader();
    // Takes `waitMs` as the loader's wait, bounded so that the wait and its
    // extra time fit a timer, and restarts a running loader timer on it.
    void setLoaderWait(qint64 waitMs);
    bool hasTraceChoice() const;
    void createPopup(ITKFVpopup id);
    void showPopup(ITKFVpopup id);
    void setHdrSwitchState(bool on);
    void placeSpectrumInRegion(int id);
    void hideWaterfall(bool fromLargeTile);
    void showWaterfall();
    void release(QWidget* child);
    void layoutFilterSection();
    void makeFilterConnections();
    Filter filterForKey(const QString& key) const;
    QList<CGPSDataHelper::eITBFrequencyType>
    frequenciesInFilterBank(const QList<CGPSDataHelper::eITBFrequencyType>& frequencies) const;
    bool offersSignals() const { return m_sourceMode == 1 || m_sourceMode == 2; }
    QList<CGPSDataHelper::eITBFrequencyType> offeredSignals() const;
    CApplyFilterWizard* createFilterWizard();
    void placeFilterWizard(CApplyFilterWizard* wizard);
    const Filter* filterAtHoveredPosition() const;
    void sendFilterSwitch(const Filter& filter, int filterSwitch);
    // Every filter command leaves through here: its sender waits, in order,
    // for the receiver's answer to that command id.
    void sendTrackedFilterCommand(QString& command, QObject* host, const QString& rowAction);
    void onFilterAnswer(int commandId, const QString& message);
    void rebuildFilterRows();
    void addFilterRow(const Filter& filter);
    void adopt(QWidget* child);
    void raiseChild(QWidget* child);
    QFont boldFont(double pixels) const;
    QString rgbStyle(const QColor& color) const;

    InterferencePlot* m_plot = nullptr;
    CWaterfallPlot* m_waterfall = nullptr;
    CColorScale* m_colorScale = nullptr;
    CustomITBBtnGroup* m_freqBar = nullptr;
    CInterferenceFilterSection* m_filterSection = nullptr;
    CInterferenceCursorWidget* m_cursorPanel = nullptr;
    CXtraLargeCusrsorWidget* m_cursor1 = nullptr;
    CXtraLargeCusrsorWidget* m_cursor2 = nullptr;
    CustomITBBtnGroup* m_consBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_showLabel = nullptr;
    CCustomGraphOptionsBtnGroup* m_graphOptions = nullptr;
    QLabel* m_plotXLabel = nullptr;
    CRotatableLabel* m_plotYLabel = nullptr;
    QLabel* m_waterfallXLabel = nullptr;
    CRotatableLabel* m_waterfallYLabel = nullptr;
    QWidget* m_refreshStrip = nullptr;
    QWidget* m_freqStrip = nullptr;
    CustomITBButton* m_showButton = nullptr;
    CustomITBBtnGroup* m_refreshBar = nullptr;
    CCustomLoader* m_loader = nullptr;
    QLabel* m_chooseTraceLabel = nullptr;
    QTimer* m_loaderTimer = nullptr;
    CInterferenceSettingsWidget* m_settingsPanel = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QToolButton* m_addFilterButton = nullptr;
    QPushButton* m_waterfallButton = nullptr;
    QToolButton* m_captureButton = nullptr;
    QLabel* m_hdrLabel = nullptr;
    QPushButton* m_hdrSwitch = nullptr;
    CustomITBButton* m_recordButton = nullptr;
    QLabel* m_recordLink = nullptr;
    CCustomToolTip* m_spectrumToolTip = nullptr;
    CCustomToolTip* m_waterfallToolTip = nullptr;
    // Returns to the wideband source a while after the same constellation
    // was clicked twice; a child, so it never fires after the view is gone.
    QTimer* m_wideBandResetTimer = nullptr;

    QString m_lastConstellationKey;
    QMap<ITKFVpopup, QSharedPointer<CInterferencePopUp>> m_popups;
    int m_fftSize = 0;
    double m_hoverFrequency = 0.0;
    double m_hoverPower = 0.0;
    int m_hoverSource = 0;
    int m_hoverFrequencyType = 0;
    int m_pendingFftSize = 0;
    int m_constellation = -1;
    int m_frequency = -1;
    QMultiMap<CGPSDataHelper::eSatSystem, QString> m_supportedSystems;
    QList<CGPSDataHelper::eITBFrequencyType> m_bandFrequencies;
    QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode> m_hdrStatus;
    int m_loaderExtra = 15000;
    bool m_showClicked = false;
    int m_retryCount = 0;
    int m_maxRetries = 2;
    QMultiMap<CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType> m_sentTraces;
    QMap<QString, bool> m_pendingTraces;
    QString m_currentTraceKey;
    QString m_waterfallTraceKey;
    QString m_recordingFile;
    bool m_waterfallWasShown = false;
    const QString m_wideBandRefreshText;
    const QString m_passBandRefreshText;
    const QString m_postFilteredRefreshText;
    const QString m_refreshText;

    bool m_initialised = false;
    int m_connectionType = -1;
    int m_serialBaudRate = 0;
    QMap<CGPSDataHelper::eITBFrequencyType, qint32> m_digitalPaths;
    QMap<CGPSDataHelper::eITBFrequencyType, bool> m_filterStatus;
    QList<Filter> m_filters;
    QMap<int, QList<CInterferenceFilterWidget*>> m_filterRows;
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> m_programmableFilterStatus;
    CProgFilterBank m_filterBank;
    CApplyFilterDialog* m_filterDialog = nullptr;
    QPointer<QMenu> m_filterMenu;
    // Sender of a filter command still awaiting its answer: a wizard host or
    // the dialog, or the view's own switch of a row's filter (rowAction names
    // it in words).
    struct PendingFilterAnswer
    {
        QPointer<QObject> host;
        bool fromRow = false;
        QString rowAction;
        qint64 sentAtMs = 0;   // monotonic, for dropping answers that never came
        quint64 order = 0;     // among the filter commands of every view
    };
    // By command id; the receiver answers in the order it gets the commands.
    QMap<int, QList<PendingFilterAnswer>> m_pendingFilterAnswers;
    // Ends the wait of the oldest command still unanswered at the answers' bound.
    QTimer* m_filterAnswerTimer = nullptr;
    // Runs from an HDR switch until the receiver answers it.
    QTimer* m_hdrAnswerTimer = nullptr;
    // Whether this view ever asked for an HDR switch: every band's view hears
    // the receiver's answers, and only one that asked has one to show.
    bool m_hdrAsked = false;
    // The settings refusal said last, while it is still the text shown.
    QString m_settingsRefusal;
    void expireFilterAnswers();
    void scheduleFilterAnswerExpiry();
    // Tells the sender what became of its command: the receiver's answer, or
    // (answered false) that none came.
    void deliverFilterAnswer(int commandId, const PendingFilterAnswer& pending, const QString& message,
                             bool answered);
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
