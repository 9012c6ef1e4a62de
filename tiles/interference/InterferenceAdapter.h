#pragma once

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>

#include "CPSDFinal.h"
#include "GridTypes.h"
#include "InterferenceTypes.h"

class CReceiverProperties;
class CVersion;
class QTimer;

// The data engine of one connection's interference toolkit. Lives in a worker
// thread of its own: it decodes the interference logs it is handed (copies of
// the routed frames, decoded into decoders of its own, so nothing it reads is
// shared with the GUI thread), works out the receiver's capabilities, tracked
// signals, filters, detections and spectra, and publishes them by queued
// signals. It also plans the ITSPECTRALANALYSIS commands for the tile's size,
// band, sources and signal, and paces them one per interval, and builds the
// ITFRONTENDMODE command of the HDR switch. The getters the tile calls from
// the GUI thread read under a lock.
class InterferenceAdapter : public QObject
{
    Q_OBJECT

public:
    using H = CGPSDataHelper;
    static constexpr int kInitialPaceIntervalMs = 1000;
    static constexpr int kPaceMarginMs = 1000;
    // The receiver answers the first command of a settings change within
    // this time once it has left (product time, scaled).
    static constexpr int kChangeAnswerBoundMs = 10000;
    static constexpr int kStartFFTSize = H::e2K;
    static constexpr int kStartUpdatePeriodMs = 200;
    static constexpr int kStartTimeAveraging = 1;
    static constexpr int kStartSubCarrierAveraging = 1;

    explicit InterferenceAdapter(QObject* parent = nullptr);
    ~InterferenceAdapter() override;

    // How many adapters exist in the process (any thread).
    static int liveCount();

    // Called from the GUI thread.
    quint8 frequencyCapability() const;
    bool hasLBand() const;
    BandInterferenceStatus interferenceStatus() const;
    SupportedSystemsMap supportedSystems() const;
    SignalListsByBand signalListsByBand() const;
    void publishAll();

    // The command text of one spectral-analysis request (64K is sent as 32K
    // for every source but the wideband one).
    static QString spectralAnalysisCommand(int source, int frequency, int period, int fftSize, int timeAveraging,
                                           int subCarrierAveraging);
    // The wideband (and medium view) signal of a band, -1 when none.
    H::eITBFrequencyType frequencyForBand(int band) const;

    // Read-only views of the planner's state, for the views and tests.
    QStringList pendingCommands() const { return m_pendingCommands; }
    int paceInterval() const { return m_paceInterval; }
    int updatePeriod() const { return m_updatePeriod; }
    bool isPacing() const;
    H::eITBFrequencyType currentFrequency() const { return m_currentFrequency; }
    DataSourceList currentDataSources() const { return m_dataSources; }
    SentCommandsMap analysedPairs() const { return m_analysedPairs; }

public slots:
    // One routed interference frame (a copy): decoded here and handed on to
    // the prepare slot of its id. Filter-command answers pass only as
    // responses, never as logs of the same id.
    void takeMessage(QByteArray message);
    // A command sent to the receiver by another part (the agent's first
    // spectral analysis request): counted with the adapter's own, so that
    // each answer is matched with the command it answers.
    void countSentCommand(QString command);

    void prepareRXData(CVersion* version);
    void prepareChanConfigData(CChanConfigList* channels);
    void preparePSDData(CPSDFinal* psd);
    void prepareSpectralAnalysisData(ITSpectralAnalysis* analysis);
    void prepareFilterData(CITFiltTable* table);
    void prepareProgFiltBankData(CITProgFiltBank* bank);
    void prepareFrontEndModeData(CITFrontEndMode* modes);
    void prepareItProgFiltConfigData(CItProgFiltConfig* response);
    void prepareBandpassConfigData(CITBandPassConfig* response);
    void prepareItDetectStatusData(CItDetectStatus* detections);

    void sendSpectralAnalysis();
    void onSATimerHit();
    void setCurrentView(GRIDSquaredTileSize view);
    void setCurrentTab(CGPSDataHelper::eGNSSFrequencyBand band);
    void setCurrentFrequency(CGPSDataHelper::eITBFrequencyType frequency);
    void setCurrentConstellation(CGPSDataHelper::eSatSystem system);
    void setCurrentDataSource(DataSourceList sources);
    void setSAFFTSize(CGPSDataHelper::eITBFFTSize size);
    void setSATimeAveraging(int averaging);
    void setSASubCarrierAveraging(int averaging);
    void setSAUpdateInterval(float seconds);
    void onRetryCommands();
    void onRefreshData(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);
    void enableHDRMode(bool on, CGPSDataHelper::eItFrontEndFreqBands band);

signals:
    void esABBCommandRequest(QString command);
    void esConstellationInfo();
    void esInterferenceInfoLV();
    void esupdateFVPSDData(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
                           QVector<qreal> x, QVector<qreal> y);
    void esUpdateFilterStatus(FilterStatusMap status);
    void onFilterData(FilterSwitchMap switches);
    void onProgFiltBankData(CProgFilterBank bank);
    void esSupportedSystems(SupportedSystemsMap systems);
    void esSACommandsSent(SentCommandsMap pairs);
    void esDetailFilterData(FilterList filters);
    void esDigitalPaths(DigitalPathMap paths);
    void esSAFFTSizeChange(CGPSDataHelper::eITBFFTSize size);
    void esSATimeAveragingChange(uint averaging);
    void esSASubCarrierAveragingChange(uint averaging);
    void esSAUpdateIntervalChange(uint periodMs);
    void esHdrStatusData(HdrStatusMap modes);
    void esItProgFiltConfigCommandResponse(QString response);
    void esItBandpassConfigCommandResponse(QString response);
    // The receiver refused the last HDR switch: what was refused and what to do.
    void esHdrModeRefused(QString text);
    // The receiver took the HDR switch: an earlier refusal no longer holds.
    void esHdrModeAccepted();
    // The receiver refused a spectral-analysis command: what was refused; the
    // settings shown go back to those the receiver reports.
    void esSpectralAnalysisRefused(QString text);
    // The receiver took the user's last change of the settings (its first
    // command answered OK): an earlier refusal no longer holds.
    void esSpectralAnalysisAccepted();
    void esUpdateBannerColor();

private:
    void takeSettings(int fft, int subCarrier, int time, int period);
    QString detectionText(int bandCode) const;
    static constexpr qint32 kResponseOk = 1;
    static constexpr qint32 kResponseInvalidMessageId = 6;
    // A filter command's answer as the dialog shows it: the receiver's text,
    // with what it means and what to do for a command the receiver does not know.
    static QString filterAnswerText(qint32 code, const QString& text);
    QString hdrRefusalText(qint32 code) const;
    void onSpectralAnalysisRefused(qint32 code);
    // The change's first command went unanswered within the bound.
    void onChangeAnswerOverdue();
    // The settings shown and awaited go back to those the receiver last
    // reported, or, while it has reported none, to those asked for before
    // the change; `what` says what the receiver did, and the view is told.
    // False (nothing done) when there is nothing to take back.
    bool goBackToReportedSettings(const QString& what);
    // A settings change by the user: its commands are the next ones sent.
    void beginChange();
    void updateInterferenceStatus();
    bool commitStatus();
    QColor bannerColor() const;
    void updateFilteredSignalTexts(CITFiltTable* table, const QStringList& names);
    void rebuildBandLists();
    QStringList* bandList(int band);
    bool reportedSettingsMatch() const;
    void emitCommand(const QString& command);
    void stopAnalysesOutside(const SentCommandsMap& keep);
    void markAnalysed(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);

    // Decoders of this adapter's own, fed with copies of the routed frames.
    CVersion* m_version = nullptr;
    CChanConfigList* m_chanConfig = nullptr;
    CPSDFinal* m_psd = nullptr;
    ITSpectralAnalysis* m_spectralAnalysis = nullptr;
    CITFiltTable* m_filterTable = nullptr;
    CITProgFiltBank* m_filterBankDecoder = nullptr;
    CITFrontEndMode* m_frontEndMode = nullptr;
    CItProgFiltConfig* m_progFiltConfig = nullptr;
    CITBandPassConfig* m_bandPassConfig = nullptr;
    CItDetectStatus* m_detectStatus = nullptr;

    // Guards what the GUI thread reads through the getters.
    mutable QMutex m_stateMutex;

    GRIDSquaredTileSize m_currentView = GRIDSquaredTileSize(-1);
    DataSourceList m_dataSources{H::eUnknownITBDataSource};
    H::eGNSSFrequencyBand m_currentBand = H::eUnknownBand;
    H::eSatSystem m_currentConstellation = H::eNoSystem;
    H::eITBFrequencyType m_currentFrequency = H::eUnknownITBFrequencyType;
    FilterStatusMap m_filterStatus;
    FilterList m_filters;
    quint8 m_frequencyCapability = 0;
    bool m_hasLBand = false;
    bool m_galileoSupported = false;
    SignalListsByBand m_signalListsByBand;
    CReceiverProperties* m_receiverModel = nullptr;
    H::eITBFrequencyType m_psdFrequency = H::eUnknownITBFrequencyType;
    H::eITBDataSource m_psdSource = H::eUnknownITBDataSource;
    float m_psdStartFrequency = 0.0f;
    float m_psdBinSpacing = 0.0f;
    quint32 m_psdBinCount = 0;
    QList<CPSDPoint> m_psdPoints;
    QMultiMap<int, CItDetectRecord> m_detectionEntries;
    BandInterferenceStatus m_status;
    QMap<QString, QString> m_filteredSignalTexts;
    QMap<QString, QString> m_detectionTexts;
    int m_pendingDetectionSupported = 0;
    int m_pendingFilteredCount = 0;
    CProgFilterBank m_filterBank;
    QMap<H::eGNSSFrequencyBand, bool> m_detectedByBand;
    QMap<H::eGNSSFrequencyBand, bool> m_filteredByBand;
    QStringList m_bandNamesL1, m_bandNamesL2, m_bandNamesL5, m_bandNamesL6, m_bandNamesLBand;
    SupportedSystemsMap m_supportedSystems;
    DigitalPathMap m_digitalPaths;
    QMap<H::eITBFrequencyType, QString> m_frequencyNames;
    FilterSwitchMap m_filterSwitches;
    HdrStatusMap m_hdrStatus;
    // The last HDR switch asked for: on, front-end band.
    QPair<bool, int> m_lastHdrRequest{false, 0};
    QColor m_lastBannerColor;

    // Command planning and pacing.
    QTimer* m_paceTimer = nullptr;
    int m_paceInterval = kInitialPaceIntervalMs;
    QStringList m_pendingCommands;
    // The (source, signal) pair of each pending command, in the same order.
    QList<QPair<H::eITBDataSource, H::eITBFrequencyType>> m_pendingPairs;
    QString m_lastSentCommand;
    // The pairs of the last plan, and those the receiver was told to analyse
    // and not told to stop since.
    SentCommandsMap m_plannedPairs;
    SentCommandsMap m_analysedPairs;
    // The FFT size word to send: an eITBFFTSize, or the receiver's own word
    // for a size it reported that has no name here.
    int m_fftSize = kStartFFTSize;
    int m_updatePeriod = kStartUpdatePeriodMs;
    int m_timeAveraging = kStartTimeAveraging;
    int m_subCarrierAveraging = kStartSubCarrierAveraging;
    int m_reportedFFTSize = -1;
    int m_reportedUpdatePeriod = -1;
    int m_reportedTimeAveraging = -1;
    int m_reportedSubCarrierAveraging = -1;
    // Spectral-analysis commands sent and answers heard, and the first command
    // sent with the user's last change of the settings: an answer to an
    // earlier command says nothing about that change.
    quint64 m_spectralCommandsSent = 0;
    quint64 m_spectralCommandsAnswered = 0;
    quint64 m_firstCommandOfChange = 0;
    // The user's last change waits for the receiver's answer to its first
    // command; the timer bounds that wait once the command has left.
    bool m_changeAwaitsAnswer = false;
    QTimer* m_changeAnswerTimer = nullptr;
    // The settings asked for before the change (FFT size word, sub-carrier
    // averaging, time averaging, period): what a refused or unanswered change
    // goes back to while the receiver has reported no settings.
    struct Settings
    {
        int fft;
        int subCarrier;
        int time;
        int period;
    };
    Settings m_settingsBeforeChange{kStartFFTSize, kStartSubCarrierAveraging, kStartTimeAveraging,
                                    kStartUpdatePeriodMs};

};
