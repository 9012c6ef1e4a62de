/*
 * Turns receiver log frames into the state and signals the interference views draw from, and turns
 * the views' choices into spectral analysis commands. takeMessage hands a frame to the decoder for
 * its ID, and a prepare method stores the result and emits it. The views' setters lead to
 * sendSpectralAnalysis, which plans the wanted traces and lets a timer send the commands one by
 * one. In the large and full views a changed setting holds spectra back until the receiver reports
 * it, and a refusal or a missing answer takes it back. Shared state is copied under m_stateMutex,
 * and signals go out after the lock is released.
 */
#include "InterferenceAdapter.h"

#include <QMetaEnum>
#include <QMutexLocker>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <limits>

#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CVersion.h"
#include "CommandEncoders.h"
#include "LogFrame.h"
#include "InterferenceConstants.h"
#include "ShownValue.h"

namespace {

using H = CGPSDataHelper;

const QColor kDetectedColor(228, 28, 69);
const QColor kFilteredColor(241, 195, 50);

// These codes are the keys detectionText looks up in m_detectionEntries. They are a numbering
// apart from the band numbers of bandOfLabel: L1 is 2 here and 1 there.
constexpr int kBandCodeL1 = 2;
constexpr int kBandCodeL2 = 3;
constexpr int kBandCodeL5 = 4;
// Compared with the second word of a detection record; detectionText passes over records with
// another value.
constexpr quint32 kShownDetectionType = 0;

// One row of the table below: the signal types of one system that track the same set of labels.
struct SignalLabels
{
    QList<int> signalTypes;
    H::eSatSystem system;
    QStringList labels;
};

// CHANCONFIGLIST signal types and the signals they track.
const QList<SignalLabels>& signalLabelTable()
{
    // A signal type without a row adds nothing in prepareChanConfigData. The order of the labels
    // matters, because it carries through to the band lists, whose first name is the fallback
    // signal in frequencyForBand and onRefreshData. Type 19, for example, adds GPS L1, L2 and L5
    // in that order.
    static const QList<SignalLabels> table = {
        {{0}, H::eGPSSystem, {"L1"}},
        {{1, 6, 7, 16, 42}, H::eGPSSystem, {"L1", "L2"}},
        {{5}, H::eGPSSystem, {"L5"}},
        {{17}, H::eGPSSystem, {"L1", "L5"}},
        {{19, 20, 36}, H::eGPSSystem, {"L1", "L2", "L5"}},
        {{8, 24, 25, 41}, H::eGLONASSSystem, {"L1", "L2"}},
        {{10, 39}, H::eGLONASSSystem, {"L1"}},
        {{11}, H::eGalileoSystem, {"E1"}},
        {{12}, H::eGalileoSystem, {"E5A"}},
        {{13}, H::eGalileoSystem, {"E5B"}},
        {{14}, H::eGalileoSystem, {"ALTBOC"}},
        {{21}, H::eGalileoSystem, {"E1", "E5A", "E5B"}},
        {{22, 35}, H::eGalileoSystem, {"E1", "E5A", "E5B", "ALTBOC"}},
        {{23}, H::eGalileoSystem, {"E1", "E5A"}},
        {{31}, H::eGalileoSystem, {"E1", "E5B"}},
        {{15, 32, 45, 46}, H::eBeiDouSystem, {"B1"}},
        {{30, 34, 47, 48}, H::eBeiDouSystem, {"B1", "B2"}},
        {{26}, H::eQZSSSystem, {"L1"}},
        {{27, 43}, H::eQZSSSystem, {"L1", "L2"}},
        {{28, 37}, H::eQZSSSystem, {"L1", "L2", "L5"}},
        {{29}, H::eQZSSSystem, {"L1", "L5"}},
        {{38}, H::eQZSSSystem, {"L1", "L2", "L5", "L6"}},
        {{44}, H::eNavICSystem, {"L5"}},
    };
    return table;
}
// This type has no row in the table, as it belongs to no satellite system; prepareChanConfigData
// turns it into the m_hasLBand flag instead.
constexpr int kLBandSignalType = 9;

// Per system: the band list each of its signal labels goes to.
int bandOfLabel(H::eSatSystem system, const QString& label)
{
    // The result goes to bandList, which compares it with the band enumerators, so these numbers
    // must equal theirs. A label without a band gives -1, and rebuildBandLists leaves it out. The
    // two Galileo E5 labels and ALTBOC all go to band 5, beside GPS L5.
    switch (system) {
    case H::eGPSSystem:
    case H::eQZSSSystem:
        if (label == "L1") return 1;
        if (label == "L2") return 2;
        if (label == "L5") return 5;
        if (label == "L6" && system == H::eQZSSSystem) return 6;
        return -1;
    case H::eGLONASSSystem:
        if (label == "L1") return 1;
        if (label == "L2") return 2;
        return -1;
    case H::eGalileoSystem:
        if (label == "E1") return 1;
        if (label == "E5A" || label == "E5B" || label == "ALTBOC") return 5;
        return -1;
    case H::eBeiDouSystem:
        if (label == "B1") return 1;
        if (label == "B2") return 2;
        return -1;
    case H::eNavICSystem:
        return label == "L5" ? 5 : -1;
    default:
        return -1;
    }
}

// Gives the first half of a signal's name: "GALILEO" and the label "E5A" make "GALILEOE5A". The
// same names are looked up in shortSignalName and in m_frequencyNames, so the spelling has to
// agree with both.
QString systemText(H::eSatSystem system)
{
    switch (system) {
    case H::eGPSSystem: return InterferenceAdapter::tr("GPS");
    case H::eGLONASSSystem: return InterferenceAdapter::tr("GLONASS");
    case H::eGalileoSystem: return InterferenceAdapter::tr("GALILEO");
    case H::eBeiDouSystem: return InterferenceAdapter::tr("BEIDOU");
    case H::eQZSSSystem: return InterferenceAdapter::tr("QZSS");
    case H::eNavICSystem: return InterferenceAdapter::tr("NAVIC");
    default: return QString();
    }
}

// Shortens the names used as keys of the filtered signal texts. A name without an entry, such as
// "GPSL1", comes back unchanged.
QString shortSignalName(const QString& name)
{
    static const QMap<QString, QString> shortNames = {
        {"GALILEOE1", "GALL1"},  {"GLONASSL1", "GLOL1"},   {"BEIDOUB1", "BDSL1"},
        {"GLONASSL2", "GLOL2"},  {"BEIDOUB2", "BDSL2"},    {"GALILEOE5A", "GALL5A"},
        {"GALILEOE5B", "GALL5B"}, {"GALILEOALTBOC", "GALAltBOC"},
    };
    return shortNames.value(name, name);
}

// A corrupt frequency reads "NA".
QString mhzText(float value)
{
    const QString shown = shownNumber(double(value), ShownRanges::kAny, 'f', 2, QString());
    return shown.isEmpty() ? InterferenceConstants::notAvailableText() : shown + " " + InterferenceAdapter::tr("MHz");
}

} // namespace

namespace {
// Adapters alive in the process, whatever thread they live in.
std::atomic<int> s_liveAdapters{0};
}

int InterferenceAdapter::liveCount()
{
    return s_liveAdapters.load();
}

InterferenceAdapter::InterferenceAdapter(QObject* parent)
    : QObject(parent)
{
    ++s_liveAdapters;
    registerInterferenceMetaTypes();
    // The decoders are children, so they move to the adapter's thread with it.
    m_version = new CVersion(this);
    m_chanConfig = new CChanConfigList(this);
    m_psd = new CPSDFinal(this);
    m_spectralAnalysis = new ITSpectralAnalysis(this);
    m_filterTable = new CITFiltTable(this);
    m_filterBankDecoder = new CITProgFiltBank(this);
    m_frontEndMode = new CITFrontEndMode(this);
    m_progFiltConfig = new CItProgFiltConfig(this);
    m_bandPassConfig = new CITBandPassConfig(this);
    m_detectStatus = new CItDetectStatus(this);

    // Builds the map from signal to name out of the enumerator keys, dropping the leading "e":
    // eLBAND becomes "LBAND". The names must equal those rebuildBandLists composes, because
    // updateFilteredSignalTexts searches this map backwards, from name to signal. Negative values
    // are left out.
    const QMetaEnum types = QMetaEnum::fromType<H::eITBFrequencyType>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const int value = types.value(i);
        if (value >= 0)
            m_frequencyNames.insert(H::eITBFrequencyType(value), QString::fromLatin1(types.key(i)).mid(1));
    }
}

InterferenceAdapter::~InterferenceAdapter()
{
    --s_liveAdapters;
    // The model is created without a parent, so the adapter owns it and deletes it here or when
    // prepareRXData replaces it.
    delete m_receiverModel;
}

// This getter and the four below return a copy made under the lock, so a caller in another thread
// gets a consistent value while the adapter goes on handling messages.
quint8 InterferenceAdapter::frequencyCapability() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_frequencyCapability;
}

bool InterferenceAdapter::hasLBand() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_hasLBand;
}

BandInterferenceStatus InterferenceAdapter::interferenceStatus() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_status;
}

SupportedSystemsMap InterferenceAdapter::supportedSystems() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_supportedSystems;
}

SignalListsByBand InterferenceAdapter::signalListsByBand() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_signalListsByBand;
}

// Stays true for one more interval after the last command has gone out, because onSATimerHit stops
// the timer only on the tick that finds nothing left to send. Before the first paced plan there is
// no timer and the answer is false.
bool InterferenceAdapter::isPacing() const
{
    return m_paceTimer && m_paceTimer->isActive();
}

// Sends the whole stored state again, for a view that was not listening when it arrived.
// Containers still empty are skipped, while the four analysis settings are sent in any case.
void InterferenceAdapter::publishAll()
{
    SupportedSystemsMap systems;
    CProgFilterBank bank;
    FilterStatusMap status;
    FilterSwitchMap switches;
    FilterList filters;
    DigitalPathMap paths;
    HdrStatusMap hdr;
    int fft, subCarrier, time, period;
    {
        // Everything is copied first and emitted after the lock is gone: a directly connected slot
        // may call one of the getters, which take the same lock and would block for good.
        QMutexLocker lock(&m_stateMutex);
        systems = m_supportedSystems;
        bank = m_filterBank;
        status = m_filterStatus;
        switches = m_filterSwitches;
        filters = m_filters;
        paths = m_digitalPaths;
        hdr = m_hdrStatus;
        fft = m_fftSize;
        subCarrier = m_subCarrierAveraging;
        time = m_timeAveraging;
        period = m_updatePeriod;
    }
    if (!systems.isEmpty())
        emit esSupportedSystems(systems);
    if (!bank.isEmpty())
        emit onProgFiltBankData(bank);
    if (!status.isEmpty())
        emit esUpdateFilterStatus(status);
    if (!switches.isEmpty())
        emit onFilterData(switches);
    // A filter shows as a row only on a known digital path.
    if (!paths.isEmpty())
        emit esDigitalPaths(paths);
    if (!filters.isEmpty())
        emit esDetailFilterData(filters);
    if (!hdr.isEmpty())
        emit esHdrStatusData(hdr);
    emit esSAFFTSizeChange(H::toFFTSize(fft));
    emit esSASubCarrierAveragingChange(uint(subCarrier));
    emit esSATimeAveragingChange(uint(time));
    emit esSAUpdateIntervalChange(uint(period));
}

// Entry point for one frame. Anything but a whole frame is dropped before its ID is read, and a
// prepare method runs only after its decoder has accepted the frame, so a failed parse leaves the
// stored state as it was.
void InterferenceAdapter::takeMessage(QByteArray message)
{
    if (!LogFrame::isWholeFrame(message))
        return;
    switch (LogFrame::messageId(message)) {
    case CVersion::kMessageId:
        if (m_version->parse(message))
            prepareRXData(m_version);
        break;
    case CChanConfigList::kMessageId:
        if (m_chanConfig->parse(message))
            prepareChanConfigData(m_chanConfig);
        break;
    case ITSpectralAnalysis::kMessageId:
        if (LogFrame::isResponse(message)) {
            // The receiver answers its commands in order: this answer is the
            // one of the command sent this many commands ago.
            const quint64 answered = m_spectralCommandsAnswered++;
            // Answers numbered below the change's first command belong to older commands and say
            // nothing about the change. With m_firstCommandOfChange at 7, answers 0 to 6 pass by
            // and answer 7 ends the wait. The number is taken even from an answer that cannot be
            // read, which keeps both counts in step.
            const bool changeAnswered = answered >= m_firstCommandOfChange && m_changeAwaitsAnswer;
            if (changeAnswered) {
                m_changeAwaitsAnswer = false;
                if (m_changeAnswerTimer)
                    m_changeAnswerTimer->stop();
            }
            qint32 code = -1;
            const bool read = LogFrame::readResponse(message, code);
            // A refusal counts for any command from the change's first one on, also after an
            // earlier command of the same change was accepted. Acceptance is announced once, by
            // the answer that ended the wait.
            if (read && code != kResponseOk && answered >= m_firstCommandOfChange)
                onSpectralAnalysisRefused(code);
            else if (read && code == kResponseOk && changeAnswered)
                emit esSpectralAnalysisAccepted();
            break;
        }
        if (m_spectralAnalysis->parse(message))
            prepareSpectralAnalysisData(m_spectralAnalysis);
        break;
    case CPSDFinal::kMessageId:
        if (m_psd->parse(message))
            preparePSDData(m_psd);
        break;
    case CITFiltTable::kMessageId:
        if (m_filterTable->parse(message))
            prepareFilterData(m_filterTable);
        break;
    case CITBandPassConfig::kMessageId:
        // Only the receiver's answer to a command is an answer.
        if (LogFrame::isResponse(message) && m_bandPassConfig->parse(message))
            prepareBandpassConfigData(m_bandPassConfig);
        break;
    case CItProgFiltConfig::kMessageId:
        if (LogFrame::isResponse(message) && m_progFiltConfig->parse(message))
            prepareItProgFiltConfigData(m_progFiltConfig);
        break;
    case CITProgFiltBank::kMessageId:
        if (m_filterBankDecoder->parse(message))
            prepareProgFiltBankData(m_filterBankDecoder);
        break;
    case CITFrontEndMode::kMessageId:
        // The answer to an HDR switch is a response, not the receiver's modes.
        if (LogFrame::isResponse(message)) {
            qint32 code = -1;
            // An answer that cannot be read raises neither signal.
            if (LogFrame::readResponse(message, code)) {
                if (code == kResponseOk)
                    emit esHdrModeAccepted();
                else
                    emit esHdrModeRefused(hdrRefusalText(code));
            }
            break;
        }
        if (m_frontEndMode->parse(message))
            prepareFrontEndModeData(m_frontEndMode);
        break;
    case CItDetectStatus::kMessageId:
        if (m_detectStatus->parse(message))
            prepareItDetectStatusData(m_detectStatus);
        break;
    default:
        break;
    }
}

// Derives the receiver's abilities from its version data. The new model is built before the lock
// is taken, so other threads wait only for the exchange.
void InterferenceAdapter::prepareRXData(CVersion* version)
{
    if (!version)
        return;
    auto* model = new CReceiverProperties(version->getComponents());
    QMutexLocker lock(&m_stateMutex);
    delete m_receiverModel;
    m_receiverModel = model;
    // Once seen, Galileo support stays set: a later version message without it does not clear the
    // flag. The same holds for m_hasLBand below.
    if (model->getSupportedSystems().contains(H::eGalileoSystem))
        m_galileoSupported = true;
    // The capability is 1 for a single frequency, 2 for dual frequency without Galileo, and 3 for
    // dual frequency with Galileo or for all frequencies. A model that fits none of these leaves
    // the earlier value, so the Galileo flag has to be settled before this chain.
    if (model->isSingleFrequency())
        m_frequencyCapability = 1;
    else if (model->isDualFrequency() && !m_galileoSupported)
        m_frequencyCapability = 2;
    else if (model->isDualFrequency() || model->isAllFrequencies())
        m_frequencyCapability = 3;
    if (model->supportsLband())
        m_hasLBand = true;
}

// Rebuilds the tracked signals from nothing with each channel configuration, merging all its sets,
// then plans the analysis again because the signal chosen for a band depends on these lists.
void InterferenceAdapter::prepareChanConfigData(CChanConfigList* channels)
{
    if (!channels)
        return;
    {
        QMutexLocker lock(&m_stateMutex);
        m_supportedSystems.clear();
        for (const CChanConfigSet& set : channels->getSets()) {
            for (const CChanConfigEntry& entry : set.entries) {
                if (entry.signalType == kLBandSignalType) {
                    m_hasLBand = true;
                    continue;
                }
                for (const SignalLabels& row : signalLabelTable()) {
                    if (!row.signalTypes.contains(entry.signalType))
                        continue;
                    // Several channel entries can track the same signal, and this multi-valued map
                    // would keep each copy. With types 0 and 1 present, L1 comes from both but is
                    // stored once, beside L2.
                    for (const QString& label : row.labels)
                        if (!m_supportedSystems.contains(row.system, label))
                            m_supportedSystems.insert(row.system, label);
                }
            }
        }
        // Done under the same lock as the map above, so a reader never finds new systems beside
        // old band lists.
        rebuildBandLists();
    }
    // Called after the lock is released, since frequencyForBand and the planning take it
    // themselves.
    sendSpectralAnalysis();
    emit esConstellationInfo();
}

// Returns a pointer to the member list itself, so rebuildBandLists can fill it and
// prepareFilterData can read it. An unknown band gives nullptr, which callers must test.
QStringList* InterferenceAdapter::bandList(int band)
{
    switch (band) {
    case H::eL1Band: return &m_bandNamesL1;
    case H::eL2Band: return &m_bandNamesL2;
    case H::eL5Band: return &m_bandNamesL5;
    case H::eL6Band: return &m_bandNamesL6;
    case H::eLBANDBand: return &m_bandNamesLBand;
    default: return nullptr;
    }
}

// Called with the state lock held.
void InterferenceAdapter::rebuildBandLists()
{
    m_bandNamesL1.clear();
    m_bandNamesL2.clear();
    m_bandNamesL5.clear();
    m_bandNamesL6.clear();
    m_bandNamesLBand.clear();
    for (H::eSatSystem system : m_supportedSystems.uniqueKeys()) {
        // Labels in the order the channel sets gave them.
        QStringList labels = m_supportedSystems.values(system);
        // A multi-valued Qt map returns the newest value first: labels inserted as L1, L2, L5 come
        // back as L5, L2, L1. Reversing restores the insertion order, which decides the first name
        // of each band.
        std::reverse(labels.begin(), labels.end());
        for (const QString& label : labels)
            if (QStringList* list = bandList(bandOfLabel(system, label)))
                list->append(systemText(system) + label);
    }
    // Added whatever the channel configuration says, so the L-band list is never empty after a
    // rebuild.
    m_bandNamesLBand.append(QStringLiteral("LBAND"));
    // The copy keyed by band is what other methods and threads look up, so it has to be made after
    // the five lists are complete.
    m_signalListsByBand = {{H::eL1Band, m_bandNamesL1}, {H::eL2Band, m_bandNamesL2}, {H::eL5Band, m_bandNamesL5},
                           {H::eL6Band, m_bandNamesL6}, {H::eLBANDBand, m_bandNamesLBand}};
}

// True when the last report carries the settings now wanted. Between a change and its report it is
// false, and preparePSDData drops the spectra that still belong to the old settings.
bool InterferenceAdapter::reportedSettingsMatch() const
{
    return m_reportedFFTSize == m_fftSize && m_reportedSubCarrierAveraging == m_subCarrierAveraging
        && m_reportedTimeAveraging == m_timeAveraging && m_reportedUpdatePeriod == m_updatePeriod;
}

// Stores the newest spectrum, then decides by view what to do with it: the medium tile needs just
// the status, the large and full views also get the points, and other views get nothing.
void InterferenceAdapter::preparePSDData(CPSDFinal* psd)
{
    if (!psd)
        return;
    // A frame the decoder dropped leaves its last spectrum in place, which
    // must not be shown a second time.
    if (!psd->processNextMessage())
        return;
    const CPSDData data = psd->getPSDData();
    // These fields are set for whatever view is current, because commitStatus takes the frequency
    // span from them and updateFilteredSignalTexts checks that the spectrum belongs to the current
    // band.
    m_psdFrequency = H::eITBFrequencyType(data.frequency);
    m_psdSource = H::eITBDataSource(data.dataSource);
    m_psdStartFrequency = data.startFrequency;
    m_psdBinSpacing = data.frequencyStep;
    m_psdBinCount = data.sampleCount;
    m_psdPoints = data.points;   // shared, not copied

    // Handled before the settings are compared: the medium tile asks with the fixed start values,
    // which need not equal the user's settings, so the comparison could hold its status back.
    if (m_currentView == eMediumTile) {
        updateInterferenceStatus();
        return;
    }
    if (m_currentView != eLargeTile && m_currentView != eFullViewTile)
        return;
    if (!reportedSettingsMatch())
        return;
    // Post-filter spectra pass without being in m_dataSources, since sendSpectralAnalysis adds
    // them by itself for signals with an active filter.
    if (!m_dataSources.contains(m_psdSource) && m_psdSource != H::ePOSTFILTER)
        return;
    QVector<qreal> x;
    QVector<qreal> y;
    x.reserve(m_psdPoints.size());
    y.reserve(m_psdPoints.size());
    for (const CPSDPoint& point : qAsConst(m_psdPoints)) {
        x.append(qreal(point.frequency));
        y.append(point.power);
    }
    emit esupdateFVPSDData(m_psdSource, m_psdFrequency, x, y);
    updateInterferenceStatus();
}

// Lists the detections of one band behind a single "@", as in "@1575.42 MHz,1580.00 MHz". An empty
// string means no detection, and updateInterferenceStatus relies on that to set the band's flag.
QString InterferenceAdapter::detectionText(int bandCode) const
{
    QStringList items;
    for (const CItDetectRecord& record : m_detectionEntries.values(bandCode)) {
        if (record.words[1] != kShownDetectionType)
            continue;
        float frequency = 0.0f;
        // The third word holds the bits of a float, not a whole number: 0x3F800000 means 1.0.
        // Copying the bytes keeps the pattern, where a plain conversion would yield about a
        // billion.
        std::memcpy(&frequency, &record.words[2], sizeof(frequency));
        items << mhzText(frequency);
    }
    return items.isEmpty() ? QString() : QString("@%1").arg(items.join(","));
}

// Prepares the detection half of the status for the current band and tries to commit it. The
// filter half comes from prepareFilterData, so a spectrum that arrives before any filter table
// publishes nothing yet.
void InterferenceAdapter::updateInterferenceStatus()
{
    QString text;
    switch (m_currentBand) {
    case H::eL1Band:
    case H::eL2Band:
    case H::eL5Band: {
        const int code = m_currentBand == H::eL1Band ? kBandCodeL1
                       : m_currentBand == H::eL2Band ? kBandCodeL2 : kBandCodeL5;
        text = detectionText(code);
        m_detectionTexts[m_currentBand == H::eL1Band ? "L1" : m_currentBand == H::eL2Band ? "L2" : "L5"] = text;
        // Kept apart from the texts because commitStatus clears those, while bannerColor needs the
        // last known answer for the band.
        m_detectedByBand[m_currentBand] = !text.isEmpty();
        m_pendingDetectionSupported = 1;
        break;
    }
    case H::eL6Band:
        // The entry is empty but must exist: commitStatus refuses an empty map, and the filter
        // texts of this band would never be published. detectionSupported stays 0, which tells
        // "not offered" from "nothing detected".
        m_detectionTexts["L6"] = QString();
        m_pendingDetectionSupported = 0;
        break;
    case H::eLBANDBand:
        m_detectionTexts["LBAND"] = QString();
        m_pendingDetectionSupported = 0;
        break;
    default:
        break;
    }
    if (!commitStatus())
        return;
    if (m_currentView == eMediumTile) {
        emit esInterferenceInfoLV();
    } else if (m_currentView == eFullViewTile) {
        QColor color;
        {
            QMutexLocker lock(&m_stateMutex);
            color = m_status.color;
        }
        // The full view is told only when the colour differs from the last one announced, so a
        // steady state does not signal with every spectrum.
        if (color != m_lastBannerColor) {
            m_lastBannerColor = color;
            emit esUpdateBannerColor();
        }
    }
}

// Publishes a status once both halves are there, then empties them. The next status therefore
// needs a fresh detection text and a fresh filter table, and old filter data is not paired with
// new spectra.
bool InterferenceAdapter::commitStatus()
{
    if (m_detectionTexts.isEmpty() || m_filteredSignalTexts.isEmpty())
        return false;
    BandInterferenceStatus status;
    status.band = m_currentBand;
    status.detections = m_detectionTexts;
    status.filteredSignals = m_filteredSignalTexts;
    status.color = bannerColor();
    status.lowFrequency = m_psdStartFrequency;
    // The bin spacing is in a unit a million times smaller than that of the start frequency. A
    // start of 1550 with 2048 bins of 24414.0625 spans 50, so the high end is 1600.
    status.highFrequency = m_psdStartFrequency + float(m_psdBinCount) * m_psdBinSpacing * 1e-6f;
    status.detectionSupported = m_pendingDetectionSupported;
    status.filteredSignalCount = m_pendingFilteredCount;
    status.frequencyType = m_psdFrequency;
    {
        QMutexLocker lock(&m_stateMutex);
        m_status = status;
    }
    m_detectionTexts.clear();
    m_filteredSignalTexts.clear();
    m_pendingDetectionSupported = 0;
    m_pendingFilteredCount = 0;
    return true;
}

// A detection outranks a filter: a band with both shows the detection colour. A band not yet
// looked at counts as having neither and takes the theme's tile background.
QColor InterferenceAdapter::bannerColor() const
{
    if (m_detectedByBand.value(m_currentBand, false))
        return kDetectedColor;
    if (m_filteredByBand.value(m_currentBand, false))
        return kFilteredColor;
    return CTheme::tileBackground();
}

// Rebuilds the filter half of the status for the signals of the current band, counting those for
// which the table gives band-pass values.
void InterferenceAdapter::updateFilteredSignalTexts(CITFiltTable* table, const QStringList& names)
{
    m_filteredSignalTexts.clear();
    m_filteredByBand[m_currentBand] = false;
    m_pendingFilteredCount = 0;
    // While the last spectrum is from another band, for example just after a tab change, the texts
    // stay empty. That makes commitStatus wait instead of joining this band's filters to the other
    // band's frequency span.
    if (!H::frequenciesOfBand(m_currentBand).contains(m_psdFrequency))
        return;
    for (const QString& name : names) {
        QString text;
        const H::eITBFrequencyType f = m_frequencyNames.key(name, H::eUnknownITBFrequencyType);
        float first = 0.0f;
        float second = 0.0f;
        if (f != H::eUnknownITBFrequencyType && table->getBandPassValues(f, first, second)) {
            text = mhzText(first);
            m_filteredByBand[m_currentBand] = true;
            ++m_pendingFilteredCount;
        }
        // A signal without band-pass values still gets an entry with empty text, so the map fills
        // and the status can be committed with a count of 0.
        m_filteredSignalTexts[shortSignalName(name)] = text;
    }
}

// Takes a new filter table: first the status texts, then the digital paths and filter states,
// which are stored before the planning below reads them.
void InterferenceAdapter::prepareFilterData(CITFiltTable* table)
{
    if (!table)
        return;
    if (QStringList* names = bandList(m_currentBand))
        updateFilteredSignalTexts(table, *names);

    DigitalPathMap paths;
    for (const CITFilterEntry& entry : table->getEntries())
        paths.insert(H::eITBFrequencyType(entry.frequency), qint32(entry.value));

    const FilterStatusMap before = m_filterStatus;
    FilterStatusMap status;
    // Each signal of the current band gets an entry, false unless a band-pass or another filter is
    // on. The later loop can add signals of other bands, but only as true.
    for (H::eITBFrequencyType f : H::frequenciesOfBand(m_currentBand)) {
        bool on = false;
        for (const CITFilterEntry& entry : table->getEntries())
            if (entry.frequency == f && entry.bandPassSwitch == H::eEnable)
                on = true;
        status[f] = on;
    }
    const FilterList filters = table->getFilters();
    for (const Filter& filter : filters)
        if (filter.filterSwitch == H::eEnable)
            status[H::eITBFrequencyType(filter.frequency)] = true;
    {
        QMutexLocker lock(&m_stateMutex);
        m_digitalPaths = paths;
        m_filterStatus = status;
        m_filters = filters;
    }
    emit esDigitalPaths(paths);

    if (m_currentView == eLargeTile || m_currentView == eFullViewTile) {
        // Active filters decide which post-filter traces are requested, so a changed state needs a
        // new plan. This also starts the first plan after a band is chosen: sendSpectralAnalysis
        // gives up while no paths are known, and the first table differs from the empty state
        // before it.
        if (status != before)
            sendSpectralAnalysis();
        const FilterSwitchMap switches = table->getFilterSwitches();
        // The switches are announced only when they changed, unlike the filter list below, which
        // goes out with each table.
        if (switches != m_filterSwitches) {
            {
                QMutexLocker lock(&m_stateMutex);
                m_filterSwitches = switches;
            }
            emit onFilterData(switches);
        }
        emit esDetailFilterData(filters);
    }
    emit esUpdateFilterStatus(status);
}

// Takes these spectral-analysis settings as the current ones, and tells
// the views each one that changed.
void InterferenceAdapter::takeSettings(int fft, int subCarrier, int time, int period)
{
    if (fft != m_fftSize) {
        m_fftSize = fft;
        emit esSAFFTSizeChange(H::toFFTSize(fft));
    }
    if (subCarrier != m_subCarrierAveraging) {
        m_subCarrierAveraging = subCarrier;
        emit esSASubCarrierAveragingChange(uint(subCarrier));
    }
    if (time != m_timeAveraging) {
        m_timeAveraging = time;
        emit esSATimeAveragingChange(uint(time));
    }
    if (period != m_updatePeriod) {
        m_updatePeriod = period;
        emit esSAUpdateIntervalChange(uint(period));
    }
}

// Makes the receiver's report both the current and the reported settings. From then on
// reportedSettingsMatch holds, and spectra reach the large and full views again.
void InterferenceAdapter::prepareSpectralAnalysisData(ITSpectralAnalysis* analysis)
{
    if (!analysis)
        return;
    // The size is kept as the receiver sent it, also one that has no name
    // here (shown as no size): the next command, after a change of another
    // setting, gives it back unchanged instead of a size nobody chose.
    const int fft = analysis->getFFTSizeWord();
    const int subCarrier = analysis->getSubCarrierAveraging();
    const int time = analysis->getTimeAveraging();
    const int period = analysis->getUpdateInterval();
    takeSettings(fft, subCarrier, time, period);
    m_reportedFFTSize = m_fftSize;
    m_reportedSubCarrierAveraging = m_subCarrierAveraging;
    m_reportedTimeAveraging = m_timeAveraging;
    m_reportedUpdatePeriod = m_updatePeriod;
}

void InterferenceAdapter::prepareProgFiltBankData(CITProgFiltBank* bank)
{
    if (!bank)
        return;
    const CProgFilterBank copy = bank->getFilterBank();
    {
        QMutexLocker lock(&m_stateMutex);
        m_filterBank = copy;
    }
    emit onProgFiltBankData(copy);
}

void InterferenceAdapter::prepareFrontEndModeData(CITFrontEndMode* modes)
{
    if (!modes)
        return;
    const HdrStatusMap copy = modes->getFrontEndModes();
    {
        QMutexLocker lock(&m_stateMutex);
        m_hdrStatus = copy;
    }
    emit esHdrStatusData(copy);
}

// A response ID of -1 means the decoder holds no answer, and nothing is emitted.
void InterferenceAdapter::prepareItProgFiltConfigData(CItProgFiltConfig* response)
{
    if (response && response->getResponseId() != -1)
        emit esItProgFiltConfigCommandResponse(
            filterAnswerText(response->getResponseId(), response->getResponseText()));
}

void InterferenceAdapter::prepareBandpassConfigData(CITBandPassConfig* response)
{
    if (response && response->getResponseId() != -1)
        emit esItBandpassConfigCommandResponse(
            filterAnswerText(response->getResponseId(), response->getResponseText()));
}

QString InterferenceAdapter::filterAnswerText(qint32 code, const QString& text)
{
    // "OK" passes unchanged: exactly it ends the filter dialog's action.
    if (code == kResponseInvalidMessageId)
        return tr("%1: the receiver does not know this filter command, so its firmware cannot place this "
                  "filter. Update the receiver's firmware to one with programmable filters, or leave the filters "
                  "as they are.")
            .arg(text);
    return text;
}

// Takes band and direction from m_lastHdrRequest, which holds just the latest request. If the band
// value has no enumerator the name is empty, and the text says "the band's front end" instead.
QString InterferenceAdapter::hdrRefusalText(qint32 code) const
{
    const QString band = QString::fromLatin1(
        QMetaEnum::fromType<H::eItFrontEndFreqBands>().valueToKey(m_lastHdrRequest.second)).mid(1);
    const bool on = m_lastHdrRequest.first;
    QString text = tr("The receiver refused to switch the %1 front end %2: %3.")
                       .arg(band.isEmpty() ? tr("band's") : band,
                            on ? tr("to HDR mode") : tr("back from HDR mode"),
                            H::commandResponseText(code));
    if (code == kResponseInvalidMessageId)
        text += QLatin1Char(' ') + tr("Its firmware does not know the HDR command; the band stays in the mode "
                                      "the switch shows.");
    else
        text += QLatin1Char(' ') + tr("The band stays in the mode the switch shows; try again, or check that "
                                      "the receiver offers HDR on this band.");
    return text;
}

// A refused change of the settings: the receiver keeps those it last
// reported, the spectra it sends carry them, and the settings shown and
// awaited go back to them, else every spectrum would wait for a confirmation
// that never comes. (Without a change waiting, the refusal concerns the
// traces analysed, which the loader watches.)
void InterferenceAdapter::onSpectralAnalysisRefused(qint32 code)
{
    goBackToReportedSettings(
        tr("The receiver refused the spectral analysis settings: %1.").arg(H::commandResponseText(code)));
}

// The change's first command left and no answer came: the receiver keeps
// the settings it reports, as after a refusal, and the view says so rather
// than show the change as taken and wait for its spectra for good.
void InterferenceAdapter::onChangeAnswerOverdue()
{
    if (!m_changeAwaitsAnswer)
        return;
    // Cleared before going back, so an answer that comes late is no longer taken as acceptance of
    // the change. A late refusal still gets through but finds the settings already restored.
    m_changeAwaitsAnswer = false;
    goBackToReportedSettings(tr("The receiver did not answer the spectral analysis settings."));
}

// Called before the change is stored. While an earlier change waits for its
// answer, the settings before that one stay the ones to go back to: the new
// change's commands carry both.
void InterferenceAdapter::beginChange()
{
    if (!m_changeAwaitsAnswer)
        m_settingsBeforeChange = {m_fftSize, m_subCarrierAveraging, m_timeAveraging, m_updatePeriod};
    // Commands are numbered from 0, so the count sent so far is the number of the next one. After
    // seven commands, 0 to 6, the change begins at 7.
    m_firstCommandOfChange = m_spectralCommandsSent;
    m_changeAwaitsAnswer = true;
    // A running countdown belongs to the earlier change. It starts again in countSentCommand when
    // the new change's first command really leaves, because the pacing may hold that command back
    // for a whole interval.
    if (m_changeAnswerTimer)
        m_changeAnswerTimer->stop();
}

// Restores the last reported settings, or those from before the change if none were reported.
// Returns false, without a signal or a new plan, when these are already current; this is what ends
// a chain of repeated refusals.
bool InterferenceAdapter::goBackToReportedSettings(const QString& what)
{
    // A negative value stands for "not reported yet"; zero counts as a reported value.
    const bool reported = m_reportedFFTSize >= 0 && m_reportedUpdatePeriod >= 0 && m_reportedTimeAveraging >= 0
                          && m_reportedSubCarrierAveraging >= 0;
    // Before its first report the receiver has confirmed nothing: the change
    // is taken back all the same, to the settings asked for before it, so
    // that no later plan asks again for what it refused or left unanswered.
    const Settings back = reported ? Settings{m_reportedFFTSize, m_reportedSubCarrierAveraging,
                                              m_reportedTimeAveraging, m_reportedUpdatePeriod}
                                   : m_settingsBeforeChange;
    if (back.fft == m_fftSize && back.subCarrier == m_subCarrierAveraging && back.time == m_timeAveraging
        && back.period == m_updatePeriod)
        return false;
    // The reported period may be any 31-bit count; the pace must stay one a
    // timer runs on.
    if (m_updatePeriod != back.period)
        m_paceInterval = int(qMin<qint64>(qint64(back.period) + kPaceMarginMs, std::numeric_limits<int>::max()));
    // Comes after the pace is worked out, since it overwrites the period compared there.
    // beginChange is not called: the restored settings are not a new change, so no answer is
    // awaited for them.
    takeSettings(back.fft, back.subCarrier, back.time, back.period);
    // The commands still waiting carry the refused settings: the plan is
    // made again with those gone back to (once: a second refusal finds
    // nothing to take back).
    sendSpectralAnalysis();
    emit esSpectralAnalysisRefused(
        what + QLatin1Char(' ')
        + (reported ? tr("The settings shown are those it reports.")
                    : tr("It has reported no settings yet; the settings shown are those asked for before the "
                         "change.")));
    return true;
}

// Only stores the records. They are turned into text when the next spectrum reaches
// updateInterferenceStatus.
void InterferenceAdapter::prepareItDetectStatusData(CItDetectStatus* detections)
{
    if (detections)
        m_detectionEntries = detections->getDetectStatus();
}

// ---- Spectral-analysis commands -------------------------------------------

QString InterferenceAdapter::spectralAnalysisCommand(int source, int frequency, int period, int fftSize,
                                                     int timeAveraging, int subCarrierAveraging)
{
    // The 64K size is sent for pre-decimation only, and other sources get 32K in its place.
    // m_fftSize itself keeps 64K, so one plan can carry both sizes.
    const int size = (fftSize == H::e64K && source != H::ePREDECIMATION) ? int(H::e32K) : fftSize;
    return buildItSpectralAnalysisCommand(source, frequency, uint(period), size, uint(timeAveraging),
                                          uint(subCarrierAveraging));
}

// Picks the signal that stands for a band. The band lists must hold the same spelling as
// frequencyTypeToText, or no signal is found by name.
CGPSDataHelper::eITBFrequencyType InterferenceAdapter::frequencyForBand(int band) const
{
    const QList<H::eITBFrequencyType> types = H::frequenciesOfBand(band);
    // L-band belongs to no satellite system and would fail the test in the loop, so it is answered
    // first.
    if (!types.isEmpty() && types.first() == H::eLBAND)
        return H::eLBAND;
    QStringList names;
    QList<H::eSatSystem> systems;
    {
        QMutexLocker lock(&m_stateMutex);
        names = m_signalListsByBand.value(H::eGNSSFrequencyBand(band));
        systems = m_supportedSystems.uniqueKeys();
    }
    // The first signal whose system is tracked decides, and the loop does not look further. If GPS
    // is tracked on L5 only and GLONASS on L1, a visit to GPS L1 finds the system but not the
    // name, and the first name in the L1 list, GLONASS L1, is taken.
    for (H::eITBFrequencyType f : types) {
        if (!systems.contains(H::systemOfFrequency(f)))
            continue;
        if (names.contains(H::frequencyTypeToText(f)))
            return f;
        if (!names.isEmpty())
            return H::frequencyTypeFromText(names.first());
        return H::eUnknownITBFrequencyType;
    }
    return H::eUnknownITBFrequencyType;
}

void InterferenceAdapter::countSentCommand(QString command)
{
    const QByteArray bytes = command.toLatin1();
    // Only spectral analysis commands are numbered, because takeMessage counts only their answers;
    // counting another command would shift each later match. The length is tested first, so the ID
    // is not read from a header that is too short.
    if (bytes.size() < LogFrame::kHeaderLength || LogFrame::messageId(bytes) != ITSpectralAnalysis::kMessageId)
        return;
    // The change's first command leaves: its answer is awaited from now.
    if (m_changeAwaitsAnswer && m_spectralCommandsSent == m_firstCommandOfChange) {
        if (!m_changeAnswerTimer) {
            m_changeAnswerTimer = new QTimer(this);
            m_changeAnswerTimer->setSingleShot(true);
            connect(m_changeAnswerTimer, &QTimer::timeout, this, &InterferenceAdapter::onChangeAnswerOverdue);
        }
        m_changeAnswerTimer->start(CTimeScale::scaled(kChangeAnswerBoundMs));
    }
    // Raised after the comparison above, which needs this command's own number and not the next
    // one.
    ++m_spectralCommandsSent;
}

void InterferenceAdapter::emitCommand(const QString& command)
{
    // Counted before it is emitted, so the number and the countdown are in place should a directly
    // connected slot lead back into the adapter.
    countSentCommand(command);
    emit esABBCommandRequest(command);
}

// Works out which traces the current view, band, sources and filters call for, switches off what
// is no longer wanted and queues the rest. It can be called again at any time: each call that gets
// through replaces the previous plan.
void InterferenceAdapter::sendSpectralAnalysis()
{
    // The commands still queued belong to the old plan and must not go out between those of the
    // new one.
    if (m_paceTimer && m_paceTimer->isActive())
        m_paceTimer->stop();

    if (m_currentView == eMediumTile) {
        // The medium tile replaces the chosen sources, and they stay replaced after the tile is
        // left until setCurrentDataSource sets others.
        m_dataSources = {H::ePREDECIMATION};
        if (m_currentBand == H::eUnknownBand)
            return;
        const H::eITBFrequencyType f = frequencyForBand(m_currentBand);
        if (f == H::eUnknownITBFrequencyType)
            return;
        m_plannedPairs.clear();
        m_plannedPairs.insert(H::ePREDECIMATION, f);
        // Switching off comes before the start command: it covers all sources of a signal and
        // would otherwise end the analysis just requested.
        stopAnalysesOutside(m_plannedPairs);
        // Sent at once, not through the timer, and with the fixed start values in place of the
        // user's settings.
        emitCommand(spectralAnalysisCommand(H::ePREDECIMATION, f, kStartUpdatePeriodMs, kStartFFTSize,
                                            kStartTimeAveraging, kStartSubCarrierAveraging));
        markAnalysed(H::ePREDECIMATION, f);
        return;
    }
    if (m_currentView != eLargeTile && m_currentView != eFullViewTile) {
        // No view shows a spectrum now: nothing stays analysed.
        m_plannedPairs.clear();
        stopAnalysesOutside(m_plannedPairs);
        return;
    }
    DigitalPathMap paths;
    FilterStatusMap filterStatus;
    {
        QMutexLocker lock(&m_stateMutex);
        paths = m_digitalPaths;
        filterStatus = m_filterStatus;
    }
    // Without a filter table the digital paths are unknown and duplicates could not be told apart.
    // prepareFilterData calls again when the table arrives.
    if (m_currentBand == H::eUnknownBand || paths.isEmpty())
        return;

    m_pendingCommands.clear();
    m_pendingPairs.clear();
    SentCommandsMap pairs;
    QList<H::eITBFrequencyType> inView;
    H::eITBFrequencyType o = m_currentFrequency;
    const QList<H::eITBFrequencyType> bandTypes = H::frequenciesOfBand(m_currentBand);
    // The order of the sources matters. Pre-decimation settles the signal in o and
    // m_currentFrequency, which post-decimation uses when it follows in the list.
    for (H::eITBDataSource s : qAsConst(m_dataSources)) {
        if (s == H::ePREDECIMATION) {
            const H::eITBFrequencyType c = frequencyForBand(m_currentBand);
            // The user's signal is kept only if post-decimation is also shown and the signal lies
            // in this band. Otherwise the band's own signal takes its place, as after a move from
            // L1 to L5.
            if (!m_dataSources.contains(H::ePOSTDECIMATION) || !bandTypes.contains(m_currentFrequency))
                m_currentFrequency = c;
            // A pre-decimation trace covers the whole band, so a filter on any of its signals
            // earns a post-filter trace. With post-decimation only the current signal counts.
            inView = bandTypes;
            o = c;
        } else if (s == H::ePOSTDECIMATION) {
            if (o == H::eUnknownITBFrequencyType) {
                // The user left the sources analysed so far for a passband
                // without a signal: they stop, nothing new starts.
                m_plannedPairs.clear();
                stopAnalysesOutside(m_plannedPairs);
                return;
            }
            inView = {m_currentFrequency};
            o = m_currentFrequency;
        } else {
            continue;
        }
        pairs.insert(s, o);
        // Both sources can add the same post-filter pair. The copies are removed below, by digital
        // path or, for a signal without one, by the equal command text.
        for (auto it = filterStatus.cbegin(); it != filterStatus.cend(); ++it)
            if (it.value() && inView.contains(it.key()))
                pairs.insert(H::ePOSTFILTER, it.key());
    }
    // Beside a pre-decimation trace, the post-filter trace takes the place of the post-decimation
    // one for the same signal. With all three planned for GPS L1, two remain. Without
    // pre-decimation both are kept, so that the effect of the filter can be compared.
    if (m_dataSources.contains(H::ePREDECIMATION)) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it.key() == H::ePOSTDECIMATION && pairs.contains(H::ePOSTFILTER, it.value()))
                it = pairs.erase(it);
            else
                ++it;
        }
    }
    // One request per digital path and source. A signal the filter table does
    // not list has no path: its request stays.
    QMap<H::eITBDataSource, QList<qint32>> seen;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (!paths.contains(it.value())) {
            ++it;
            continue;
        }
        const qint32 path = paths.value(it.value());
        // If two signals with active filters share path 3, the first gets the post-filter request
        // and the second is dropped. Paths are noted per source, so a pre-decimation request on
        // path 3 still stands.
        if (seen[it.key()].contains(path)) {
            it = pairs.erase(it);
        } else {
            seen[it.key()].append(path);
            ++it;
        }
    }
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        const QString command = spectralAnalysisCommand(it.key(), it.value(), m_updatePeriod, m_fftSize,
                                                        m_timeAveraging, m_subCarrierAveraging);
        // Commands must be unique, because onSATimerHit finds its place by the text of the last
        // one. Both lists grow together, so an index means the same request in each.
        if (!m_pendingCommands.contains(command)) {
            m_pendingCommands.append(command);
            m_pendingPairs.append({it.key(), it.value()});
        }
    }
    m_plannedPairs = pairs;
    // Leaves at once, ahead of the paced commands, so a kept signal that was switched off along
    // with a dropped source is started again by the queue.
    stopAnalysesOutside(pairs);
    emit esSACommandsSent(pairs);
    if (m_pendingCommands.isEmpty())
        return;
    if (!m_paceTimer) {
        m_paceTimer = new QTimer(this);
        connect(m_paceTimer, &QTimer::timeout, this, &InterferenceAdapter::onSATimerHit, Qt::UniqueConnection);
    }
    // An empty last command makes the next tick begin at the first entry. That first command goes
    // out after a full interval, not immediately.
    m_lastSentCommand.clear();
    m_paceTimer->setInterval(m_paceInterval);
    m_paceTimer->start();
}

// Sends one queued command per tick. With A and B queued, the first tick sends A, the second sends
// B, and the third finds the end and stops the timer.
void InterferenceAdapter::onSATimerHit()
{
    int next = 0;
    if (!m_lastSentCommand.isEmpty()) {
        next = m_pendingCommands.indexOf(m_lastSentCommand) + 1;
        if (next >= m_pendingCommands.size()) {
            if (m_paceTimer)
                m_paceTimer->stop();
            m_lastSentCommand.clear();
            return;
        }
    }
    if (next >= m_pendingCommands.size())
        return;
    m_lastSentCommand = m_pendingCommands.at(next);
    emitCommand(m_lastSentCommand);
    // Noted as analysed only once its command has gone out, so stopAnalysesOutside does not switch
    // off something never started.
    if (next < m_pendingPairs.size())
        markAnalysed(m_pendingPairs.at(next).first, m_pendingPairs.at(next).second);
}

void InterferenceAdapter::markAnalysed(CGPSDataHelper::eITBDataSource source,
                                       CGPSDataHelper::eITBFrequencyType frequency)
{
    // The map would accept the same pair twice; the test keeps one entry for commands that are
    // repeated.
    if (!m_analysedPairs.contains(source, frequency))
        m_analysedPairs.insert(source, frequency);
}

// Switches off, at once, the analysis of every signal the receiver was told
// to analyse for a pair the new plan does not keep: a data source of OFF for
// the signal. The receiver so sends (and the recording holds) only the
// spectra the user chose. The switch-off covers every source of the signal,
// so a kept pair of that signal counts as stopped too; the plan's paced
// commands start it again.
void InterferenceAdapter::stopAnalysesOutside(const SentCommandsMap& keep)
{
    QList<H::eITBFrequencyType> stopped;
    // Collects the signals first, because the loop below erases from this map. If pre- and
    // post-decimation of GPS L1 run and only the first is kept, GPS L1 is listed once and gets a
    // single OFF command.
    for (auto it = m_analysedPairs.cbegin(); it != m_analysedPairs.cend(); ++it)
        if (!keep.contains(it.key(), it.value()) && !stopped.contains(it.value()))
            stopped.append(it.value());
    for (H::eITBFrequencyType f : qAsConst(stopped)) {
        emitCommand(spectralAnalysisCommand(H::eOFF, f, m_updatePeriod, m_fftSize, m_timeAveraging,
                                            m_subCarrierAveraging));
        // Forgets each pair of the signal, kept ones included, to match what OFF does at the
        // receiver.
        for (auto it = m_analysedPairs.begin(); it != m_analysedPairs.end();) {
            if (it.value() == f)
                it = m_analysedPairs.erase(it);
            else
                ++it;
        }
    }
}

// This setter and those below ignore an unchanged value, since a new plan would restart the pacing
// from its first command. A view that shows no spectrum makes the plan stop all running analyses.
void InterferenceAdapter::setCurrentView(GRIDSquaredTileSize view)
{
    if (view == m_currentView)
        return;
    m_currentView = view;
    sendSpectralAnalysis();
}

// Leaves the chosen signal alone; if pre-decimation is shown, sendSpectralAnalysis replaces one
// that lies outside the new band.
void InterferenceAdapter::setCurrentTab(CGPSDataHelper::eGNSSFrequencyBand band)
{
    if (band == m_currentBand)
        return;
    m_currentBand = band;
    sendSpectralAnalysis();
}

void InterferenceAdapter::setCurrentFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    if (frequency == m_currentFrequency)
        return;
    m_currentFrequency = frequency;
    sendSpectralAnalysis();
}

void InterferenceAdapter::setCurrentConstellation(CGPSDataHelper::eSatSystem system)
{
    if (system == m_currentConstellation)
        return;
    m_currentConstellation = system;
    if (m_dataSources.contains(H::ePOSTDECIMATION))
        sendSpectralAnalysis();
}

void InterferenceAdapter::setCurrentDataSource(DataSourceList sources)
{
    if (sources == m_dataSources)
        return;
    m_dataSources = sources;
    sendSpectralAnalysis();
}

void InterferenceAdapter::setSAFFTSize(CGPSDataHelper::eITBFFTSize size)
{
    if (size == m_fftSize)
        return;
    // Must run before the new size is stored, as it records the present settings to return to, and
    // before sending, as it marks the next command as the change's first. The three setters below
    // keep the same order.
    beginChange();
    m_fftSize = size;
    emit esSAFFTSizeChange(size);
    sendSpectralAnalysis();
}

void InterferenceAdapter::setSATimeAveraging(int averaging)
{
    if (averaging == m_timeAveraging)
        return;
    beginChange();
    m_timeAveraging = averaging;
    emit esSATimeAveragingChange(uint(averaging));
    sendSpectralAnalysis();
}

void InterferenceAdapter::setSASubCarrierAveraging(int averaging)
{
    if (averaging == m_subCarrierAveraging)
        return;
    beginChange();
    m_subCarrierAveraging = averaging;
    emit esSASubCarrierAveragingChange(uint(averaging));
    sendSpectralAnalysis();
}

void InterferenceAdapter::setSAUpdateInterval(float seconds)
{
    // The panel's interval has two decimals; the float it travels as lies
    // just below some of them (8.15 s as 8.1499996 s): the nearest whole
    // millisecond is the one the user chose.
    const int ms = qRound(double(seconds) * 1000.0);
    if (ms == m_updatePeriod)
        return;
    beginChange();
    m_updatePeriod = ms;
    // Set before the plan is made, which hands it to the timer. The margin spaces the commands
    // further apart than one update period.
    m_paceInterval = ms + kPaceMarginMs;
    emit esSAUpdateIntervalChange(uint(ms));
    sendSpectralAnalysis();
}

// Makes the plan again and sends it from the first command; analyses that still belong to it are
// not switched off.
void InterferenceAdapter::onRetryCommands()
{
    sendSpectralAnalysis();
}

// Asks again for one trace, at once and outside the pacing. A signal not tracked in the current
// band is replaced by the first tracked one, and the plan is checked against that replacement.
void InterferenceAdapter::onRefreshData(CGPSDataHelper::eITBDataSource source,
                                        CGPSDataHelper::eITBFrequencyType frequency)
{
    if (source == H::eUnknownITBDataSource || frequency == H::eUnknownITBFrequencyType)
        return;
    QStringList names;
    {
        QMutexLocker lock(&m_stateMutex);
        names = m_signalListsByBand.value(m_currentBand);
    }
    H::eITBFrequencyType f = H::eUnknownITBFrequencyType;
    if (names.contains(H::frequencyTypeToText(frequency)))
        f = frequency;
    else if (!names.isEmpty())
        f = H::frequencyTypeFromText(names.first());
    // A band without tracked signals has nothing to refresh.
    if (f == H::eUnknownITBFrequencyType)
        return;
    // In the large and full views only a trace of the current plan is
    // refreshed: a request for another comes from a view the user has left
    // and would start an analysis nobody shows.
    if ((m_currentView == eLargeTile || m_currentView == eFullViewTile) && !m_plannedPairs.contains(source, f))
        return;
    emitCommand(spectralAnalysisCommand(source, f, m_updatePeriod, m_fftSize, m_timeAveraging,
                                        m_subCarrierAveraging));
    // Recorded so that a later plan without this trace switches it off.
    markAnalysed(source, f);
}

void InterferenceAdapter::enableHDRMode(bool on, CGPSDataHelper::eItFrontEndFreqBands band)
{
    // Stored before the command leaves, because hdrRefusalText names the band and direction from
    // it if the receiver refuses.
    m_lastHdrRequest = {on, band};
    emitCommand(buildItFrontEndModeCommand(band, on ? H::eHDR : H::eCIC3));
}
