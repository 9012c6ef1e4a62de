// What the full view plots and how it asks for it: the selection of source,
// constellation and frequency, the refresh buttons, the loader with its
// retries, the plot feed and the title.
#include "InterferenceFullView.h"

#include "CWaterfallPlot.h"
#include "CustomITBBtnGroup.h"
#include "InterferencePlot.h"

#include "CCustomLoader.h"
#include "CRotatableLabel.h"

#include <QLabel>
#include <QTimer>

#include <limits>

using H = CGPSDataHelper;

namespace {
// The colour is parsed from its string on the first call and kept in a function-local static, so
// the returned reference stays valid for later callers.
const QColor& restColor()
{
    static const QColor color(QStringLiteral("#D9D9D9"));
    return color;
}

const QColor& chosenColor()
{
    static const QColor color(QStringLiteral("#9EC8C7"));
    return color;
}

// onSACommandsSent files each awaited trace under this key and updatePlot looks arrivals up with
// it, so both must build it here with source and frequency in the same order.
QString pendingKey(int source, int frequency)
{
    return QString::number(source) + QString::number(frequency);
}
}

// Adds one source and derives the mode from the whole list: 1 as soon as the wideband source is in
// it, otherwise 2 for the passband source. With neither present it returns before applySelection,
// leaving the plot disabled and emitting nothing.
void InterferenceFullView::addDataSource(int source)
{
    // The duplicate test also ends a recursion: in mode 1 applySelection may add the passband
    // source through this method, which runs applySelection again, and the second attempt to add
    // it stops here.
    if (source == -1 || m_sources.contains(H::eITBDataSource(source)))
        return;
    m_sources.append(H::eITBDataSource(source));
    updateTitle();
    layoutControls();
    // The plot stays disabled while the selection is incomplete; applySelection enables it again
    // once sources and frequencies are set.
    m_plot->setPlotEnabled(false);
    if (m_sources.contains(H::ePREDECIMATION))
        m_sourceMode = 1;
    else if (m_sources.contains(H::ePOSTDECIMATION))
        m_sourceMode = 2;
    else
        return;
    applySelection();
    emit esDataSourceChange(m_sources);
}

// Returns to the wideband source alone. With m_showClicked false, applySelection also drops the
// constellation when a band is set.
void InterferenceFullView::resetSelection()
{
    m_graphOptions->setButtonEnabled(H::eZoomClear, false);
    m_multiTrace = false;
    m_stopRetries = false;
    m_showClicked = false;
    m_currentTraceKey.clear();
    m_waterfallTraceKey.clear();
    m_frequency = -1;
    // The list must be emptied first, because addDataSource ignores a source it already holds and
    // would then leave the mode and the plot as they were.
    m_sources.clear();
    addDataSource(H::ePREDECIMATION);
}

// Sends the current selection out again. Clearing m_initialised beforehand turns the call into a
// full reset, which is how onConsButtonClicked gets back to wideband.
void InterferenceFullView::refreshView()
{
    if (!m_initialised) {
        resetSelection();
        m_initialised = true;
    }
    if (m_sourceMode != -1) {
        // The retry signal comes last, after source, frequency and constellation have been
        // announced, so that whoever handles it can already know the selection. A frequency of -1
        // is held back, while the constellation is sent whatever its value.
        emit esDataSourceChange(m_sources);
        if (m_frequency != -1)
            emit esFrequencyChange(H::eITBFrequencyType(m_frequency));
        emit esConstellationChange(H::eSatSystem(m_constellation));
        emit esRetryCommands();
    }
    updateLayout();
}

void InterferenceFullView::hideFrequencyBar()
{
    m_freqBar->setVisible(false);
    m_freqBar->resize(0, 0);
    layoutPlots();
}

// Rebuilds the plot's sources and frequencies from the mode, band and constellation. In passband
// mode it also settles the frequency: one candidate is taken directly, several fill the frequency
// bar, and none leaves m_frequency as it was.
void InterferenceFullView::applySelection()
{
    if (m_sourceMode == -1 || m_band == -1)
        return;
    release(m_freqBar);
    release(m_refreshBar);
    m_plot->clearSelection();

    if (m_sourceMode == 1) {
        // Wideband is joined by the passband only after onShowClicked, and only if a constellation
        // and a signal were already chosen; the list then holds both sources and the mode stays 1.
        // In other cases the constellation is forgotten.
        if (m_constellation != -1 && m_frequency != -1 && m_showClicked)
            addDataSource(H::ePOSTDECIMATION);
        else
            m_constellation = -1;
        for (H::eITBDataSource source : qAsConst(m_sources))
            m_plot->addDataSource(source);
        for (H::eITBFrequencyType f : H::frequenciesOfBand(m_band))
            m_plot->addFrequency(f);
    } else if (m_sourceMode == 2) {
        for (H::eITBDataSource source : qAsConst(m_sources))
            m_plot->addDataSource(source);
        if (m_constellation != H::eLBandSystem) {
            const QList<H::eITBFrequencyType> frequencies = frequencyTypesForSystemInBand(
                m_supportedSystems, H::eGNSSFrequencyBand(m_band), H::eSatSystem(m_constellation));
            // A single signal leaves nothing to choose, so the bar is hidden and the frequency is
            // set and announced here, as a click on the bar would do through
            // onMultiFreqBarClicked.
            if (frequencies.size() == 1) {
                hideFrequencyBar();
                m_frequency = frequencies.first();
                m_plot->setFrequency(frequencies.first());
                emit esFrequencyChange(frequencies.first());
            } else if (frequencies.size() >= 2) {
                // The map sorts its keys as text, not as numbers, so a key "10" would come before
                // "9". That order decides both the sequence of the buttons and which one is chosen
                // first.
                QMap<QString, QString> names;
                for (H::eITBFrequencyType f : frequencies)
                    names.insert(QString::number(f), bandShortName(f));
                m_freqBar->removeAllButtons();
                for (auto it = names.cbegin(); it != names.cend(); ++it)
                    m_freqBar->addButton(it.key(), it.value());
                // The bar has to be shown and filled before its first button is clicked, because
                // onMultiFreqBarClicked ignores a key while the bar is not shown or lacks that
                // button.
                if (!frequencyBarShown()) {
                    adopt(m_freqBar);
                    layoutPlots();
                }
                layoutFrequencyBar();
                // The buttons are ordered by name; the first is chosen.
                if (CustomITBButton* first = m_freqBar->button(names.firstKey()))
                    first->click();
            }
        } else if (m_band == H::eLBANDBand) {
            hideFrequencyBar();
            m_frequency = H::eLBAND;
            m_plot->setFrequency(H::eLBAND);
            emit esFrequencyChange(H::eLBAND);
        }
    }

    m_plot->setPlotEnabled(true);
    updateLayout();
    // Wideband cursors span the band, whereas passband cursors need a signal, so none are placed
    // while the frequency is still -1.
    if (m_sourceMode == 1)
        m_plot->placeCursorsForBand(H::eGNSSFrequencyBand(m_band));
    else if (m_frequency != -1)
        m_plot->placeCursorsForFrequency(H::eITBFrequencyType(m_frequency));
}

// Selects a constellation in passband mode, or leaves it when its button is pressed twice in a
// row. A key that is no number, or is -1, changes nothing.
void InterferenceFullView::onConsButtonClicked(QString key)
{
    bool ok = false;
    const int system = key.toInt(&ok);
    if (!ok || system == -1)
        return;
    resetConstellationButtonsBackground();
    if (!m_lastConstellationKey.isEmpty() && m_lastConstellationKey == key) {
        // The same constellation twice: back to the band's wideband spectrum,
        // whose refresh button is chosen once the receiver had time to answer.
        m_initialised = false;
        // With m_initialised cleared, refreshView runs resetSelection first and then announces the
        // wideband selection.
        refreshView();
        // Forgetting the key makes a third click on the same button select the constellation again
        // instead of counting as another repeat.
        m_lastConstellationKey.clear();
        m_wideBandResetTimer->start();
        return;
    }
    // A new choice outlives a pending return to wideband.
    m_wideBandResetTimer->stop();
    m_consBar->setButtonColor(key, chosenColor());
    // This must be set before addDataSource, since the title and the frequency lookup in
    // applySelection both read it.
    m_constellation = system;
    m_plot->setPlotEnabled(false);
    // The signal of another constellation is no choice for this one.
    m_frequency = -1;
    // Emptying the list removes the wideband source, which would otherwise keep the mode at 1.
    m_sources.clear();
    addDataSource(H::ePOSTDECIMATION);
    applySelection();
    m_lastConstellationKey = key;
    // Without a chosen signal, showLoader puts up the prompt to choose a trace rather than the
    // loader.
    if (!hasTraceChoice())
        showLoader();
    else
        m_chooseTraceLabel->hide();
}

bool InterferenceFullView::isWideBandResetPending() const
{
    return m_wideBandResetTimer->isActive();
}

void InterferenceFullView::resetConstellationButtonsBackground()
{
    m_consBar->setAllButtonsColor(restColor());
}

// Clicks the first refresh button in the bar's own order; an empty bar has nothing to choose, so
// the call does nothing.
void InterferenceFullView::onResetRefreshWideBand()
{
    const QStringList order = m_refreshBar->order();
    if (order.isEmpty())
        return;
    if (CustomITBButton* first = m_refreshBar->button(order.first()))
        first->click();
}

// Takes the chosen signal from the button's key, which applySelection wrote as the frequency's
// number, and passes it to the plot and to listeners.
void InterferenceFullView::onMultiFreqBarClicked(QString key)
{
    if (!frequencyBarShown() || !m_freqBar->button(key))
        return;
    m_freqBar->setAllButtonsColor(restColor());
    m_freqBar->setButtonColor(key, chosenColor());
    bool ok = false;
    const int frequency = key.toInt(&ok);
    if (!ok || frequency == -1)
        return;
    m_frequency = frequency;
    m_plot->setFrequency(H::eITBFrequencyType(frequency));
    emit esFrequencyChange(H::eITBFrequencyType(frequency));
}

// Brings the wideband spectrum back while keeping the chosen constellation and signal, so that
// applySelection can show the passband beside it.
void InterferenceFullView::onShowClicked()
{
    resetConstellationButtonsBackground();
    // The flag has to be set before addDataSource, which reaches applySelection, where it is read.
    m_showClicked = true;
    m_sources.clear();
    addDataSource(H::ePREDECIMATION);
}

// Starts a new batch: it records which traces were requested, marks each as awaited, clears the
// old curves and restarts the loader. updatePlot then ticks the traces off as they arrive.
void InterferenceFullView::onSACommandsSent(QMultiMap<H::eITBDataSource, H::eITBFrequencyType> traces)
{
    if (m_activeBand != m_band)
        return;
    // One invalid pair rejects the whole batch before any state has changed.
    for (auto it = traces.cbegin(); it != traces.cend(); ++it)
        if (it.key() == -1 || it.value() == -1)
            return;
    const int previous = m_sentTraces.size();
    // The wait is scaled by the number of traces. With 6000 ms for 2 traces, a batch of 3 gets
    // 6000 / 2 * 3 = 9000 ms. After an empty batch, or before the first, there is no count to
    // divide by and the wait is kept.
    setLoaderWait(previous >= 1 ? qint64(m_loaderWait / previous) * traces.size() : qint64(m_loaderWait));
    // The waterfall keeps its trace while the new batch holds it: its
    // history is not thrown away for the trace that comes beside it.
    if (!traces.isEmpty() && !traces.values(H::eITBDataSource(dataSourceFromKey(m_waterfallTraceKey)))
                                 .contains(H::eITBFrequencyType(frequencyFromKey(m_waterfallTraceKey))))
        m_waterfallTraceKey = makeTraceKey(traces.cbegin().key(), traces.cbegin().value());
    // Replaced only after the previous count has been used for the wait. From here on updatePlot
    // draws only traces found in this map.
    m_sentTraces = traces;
    m_stopRetries = false;
    m_pendingTraces.clear();
    for (auto it = traces.cbegin(); it != traces.cend(); ++it)
        m_pendingTraces.insert(pendingKey(it.key(), it.value()), false);
    showLoader();
    m_plot->clearAllGraphData();
    // The power axis follows the traces of this batch, not those gone.
    m_plot->restartPowerRange();
    // A single trace needs no refresh buttons to tell traces apart. onSupportedSystemsInfo reads
    // m_multiTrace later to decide whether the refresh bar is laid out.
    if (traces.size() < 2) {
        m_multiTrace = false;
    } else {
        m_multiTrace = true;
        m_refreshBar->removeAllButtons();
        for (auto it = traces.cbegin(); it != traces.cend(); ++it)
            m_refreshBar->addButton(makeTraceKey(it.key(), it.value()), refreshButtonText(it.key(), it.value()));
        layoutRefreshBar();
    }
    layoutPlots();
}

// Builds the label from the refresh word, the source's name and, for wideband, the band. In
// wideband mode a passband or post-filter button gets a second line naming the signals that share
// its digital path; an unknown source gives an empty text.
QString InterferenceFullView::refreshButtonText(H::eITBDataSource source, H::eITBFrequencyType frequency) const
{
    QString name;
    switch (source) {
    case H::ePREDECIMATION:
        name = m_wideBandRefreshText;
        break;
    case H::ePOSTDECIMATION:
        name = m_passBandRefreshText;
        break;
    case H::ePOSTFILTER:
        name = m_postFilteredRefreshText;
        break;
    default:
        return QString();
    }
    QString text = m_refreshText + QLatin1Char(' ') + name + QLatin1Char(' ');
    if (source == H::ePREDECIMATION)
        return text + H::bandName(m_band);
    if (m_sourceMode != 1)
        return text;
    // A frequency without a known path yields -1 and keeps the short label.
    const qint32 path = m_digitalPaths.value(frequency, -1);
    if (path == -1)
        return text;
    text += QLatin1Char('\n');
    bool first = true;
    // If signals A and B have path 3 and C has path 4, the button for A reads "A | B " on its
    // second line, in the order of m_bandFrequencies.
    for (H::eITBFrequencyType f : m_bandFrequencies) {
        if (m_digitalPaths.value(f, 0) != path)
            continue;
        if (!first)
            text += QStringLiteral("| ");
        text += frequencyTypeName(f) + QLatin1Char(' ');
        first = false;
    }
    return text;
}

// Makes the clicked trace the one the waterfall follows and requests new data for it. Keys without
// a button are ignored.
void InterferenceFullView::onRefreshButtonClicked(QString key)
{
    if (!m_refreshBar->button(key))
        return;
    highlightRefreshButton(key);
    m_waterfallTraceKey = key;
    const int source = dataSourceFromKey(key);
    const int frequency = frequencyFromKey(key);
    if (source != -1 && frequency != -1)
        emit esRefreshData(H::eITBDataSource(source), H::eITBFrequencyType(frequency));
}

// Colours one button and remembers its trace. Without such a button m_currentTraceKey keeps its
// old value, so updatePlot tries again at the next data for that trace.
void InterferenceFullView::highlightRefreshButton(const QString& key)
{
    if (!m_refreshBar->button(key))
        return;
    m_refreshBar->setAllButtonsColor(restColor());
    m_refreshBar->setButtonColor(key, chosenColor());
    m_currentTraceKey = key;
}

// Loader and prompt share one region, as showLoader shows one in place of the other.
void InterferenceFullView::placeLoader()
{
    m_loader->setGeometry(m_regions.value(2).toRect());
    if (m_chooseTraceLabel)
        m_chooseTraceLabel->setGeometry(m_regions.value(2).toRect());
}

// A trace is chosen when the wideband view of the band is shown, or a signal
// of the passband view; without one the receiver is asked for nothing and
// no spectrum can come.
bool InterferenceFullView::hasTraceChoice() const
{
    if (m_sources.isEmpty())
        return false;
    return m_sourceMode == 1 || (m_sourceMode == 2 && m_frequency != -1);
}

// Shows either the loader with a fresh time-out or, when no trace is chosen, the prompt. File
// playback shows neither.
void InterferenceFullView::showLoader()
{
    placeLoader();
    if (!hasTraceChoice()) {
        // Nothing is on its way: say what to do instead of waiting for it.
        hideLoader();
        if (m_connectionType != kConnectionFilePlayback) {
            m_chooseTraceLabel->show();
            m_chooseTraceLabel->raise();
        }
        return;
    }
    m_chooseTraceLabel->hide();
    m_loader->show();
    m_loader->startAnimation();
    // In file playback the loader is hidden again, but the timer below still starts, so
    // onLoaderTimedOut can run there too.
    if (m_connectionType == kConnectionFilePlayback)
        m_loader->hide();
    m_loader->raise();
    // Raised after the loader, so an open settings panel is not covered by it.
    if (m_settingsPanel->isVisible())
        m_settingsPanel->raise();
    updateLayout();
    m_loaderTimer->stop();
    m_loaderTimer->start();
}

void InterferenceFullView::setLoaderWait(qint64 waitMs)
{
    // The receiver's update interval is a full 32-bit count of milliseconds;
    // its product with the traces must neither overflow nor turn negative,
    // which would leave the loader without a time-out.
    const qint64 longest = qint64(std::numeric_limits<int>::max()) - m_loaderExtra;
    m_loaderWait = int(qBound<qint64>(0, waitMs, longest));
    // Only a running timer is started again; changing the wait must not begin a time-out when
    // nothing is awaited.
    const bool running = m_loaderTimer->isActive();
    m_loaderTimer->setInterval(m_loaderWait + m_loaderExtra);
    if (running)
        m_loaderTimer->start();
}

void InterferenceFullView::hideLoader()
{
    m_loader->stopAnimation();
    m_loader->hide();
    m_loaderTimer->stop();
}

// The value is the wait plus the fixed extra time, not the wait alone.
int InterferenceFullView::loaderTimeout() const
{
    return m_loaderTimer->interval();
}

bool InterferenceFullView::isLoaderTimerActive() const
{
    return m_loaderTimer->isActive();
}

// Asks again until the retries are used up, then gives up and hides the loader. With m_maxRetries
// at 3, three time-outs send a retry and the fourth ends the waiting; updatePlot sets the count
// back to 0 once a batch is complete.
void InterferenceFullView::onLoaderTimedOut()
{
    if (!m_stopRetries && m_retryCount < m_maxRetries) {
        ++m_retryCount;
        emit esRetryCommands();
        return;
    }
    hideLoader();
}

// Passes a spectrum to the plot and the waterfall and ticks it off the awaited batch. While the
// view is inactive the data is dropped and the batch does not advance.
void InterferenceFullView::updatePlot(H::eITBDataSource source, H::eITBFrequencyType frequency,
                                      QVector<qreal> frequencies, QVector<qreal> powers)
{
    if (!m_active || !m_plot)
        return;
    const QString traceKey = makeTraceKey(source, frequency);
    m_chooseTraceLabel->hide();
    // The highlight follows the trace whose data came last, so it moves between buttons when
    // several traces arrive in turn.
    if (traceKey != m_currentTraceKey)
        highlightRefreshButton(traceKey);
    // Data for a trace outside the current batch, such as a late answer to an earlier request, is
    // not drawn.
    if (m_sentTraces.values(source).contains(frequency)) {
        // The waterfall draws one trace: fed every trace, it would restart
        // its history at each change of trace and never fill.
        if (m_tileSize != 3 && m_waterfallShown && traceKey == m_waterfallTraceKey)
            m_waterfall->addSpectrum(source, frequency, frequencies, powers);
        m_plot->onDataUpdated(source, frequency, frequencies, powers);
    }
    const QString key = pendingKey(source, frequency);
    if (!m_pendingTraces.isEmpty() && m_pendingTraces.contains(key)) {
        // A repeated arrival merely sets the flag again. With two awaited traces, two spectra of
        // the first leave the loader up until the second trace comes.
        m_pendingTraces[key] = true;
        bool complete = true;
        for (bool received : qAsConst(m_pendingTraces))
            complete = complete && received;
        if (complete) {
            // Once emptied, the map makes later updates skip this block until onSACommandsSent
            // fills it again.
            m_pendingTraces.clear();
            hideLoader();
            m_retryCount = 0;
        }
    }
}

// Takes the new set of systems and rebuilds what depends on it: the band's signals, used in
// refresh button labels, and the constellation buttons.
void InterferenceFullView::onSupportedSystemsInfo(QMultiMap<H::eSatSystem, QString> systems)
{
    m_supportedSystems = systems;
    collectBandFrequencies();
    rebuildConstellationBar();
    layoutConstellationBar();
    // The remaining bars and plots are laid out only once the row sizes have reached the minimum
    // unit.
    if (m_rowUnit >= kMinimumUnit && m_rowHeight >= kMinimumUnit) {
        if (frequencyBarShown())
            layoutFrequencyBar();
        if (m_multiTrace)
            layoutRefreshBar();
        layoutPlots();
    }
}

// Gathers the band's signals system by system. One reported for several systems is kept once, at
// its first position, so refreshButtonText does not name it twice.
void InterferenceFullView::collectBandFrequencies()
{
    m_bandFrequencies.clear();
    const H::eGNSSFrequencyBand band = H::eGNSSFrequencyBand(m_band);
    for (H::eSatSystem system : systemsWithSignalInBand(m_supportedSystems, band))
        for (H::eITBFrequencyType f : frequencyTypesForSystemInBand(m_supportedSystems, band, system))
            if (!m_bandFrequencies.contains(f))
                m_bandFrequencies.append(f);
}

// Hides the old buttons first and then shows only those of systems with a signal in the band. Each
// key is the system's number, which onConsButtonClicked parses back.
void InterferenceFullView::rebuildConstellationBar()
{
    m_consBar->hideAllButtons();
    // The L-band has one fixed button that does not depend on the supported systems.
    if (m_band == H::eLBANDBand) {
        m_consBar->addButton(QString::number(H::eLBandSystem), QStringLiteral("LBAND"));
        m_consBar->showButton(QString::number(H::eLBandSystem));
        return;
    }
    for (H::eSatSystem system : systemsWithSignalInBand(m_supportedSystems, H::eGNSSFrequencyBand(m_band))) {
        const QString name = QString::number(system);
        m_consBar->addButton(name, H::satelliteSystemName(system));
        m_consBar->showButton(name);
    }
}

QString InterferenceFullView::titleText() const
{
    return m_titleLabel->text();
}

// Wideband titles name the band and passband titles the constellation. Until both mode and band
// are known the previous title stays.
void InterferenceFullView::updateTitle()
{
    if (m_sourceMode == -1 || m_band == -1)
        return;
    const bool wide = m_sourceMode == 1;
    m_titleLabel->setText((wide ? InterferenceConstants::wideBandText() : InterferenceConstants::passBandText())
                          + QLatin1Char(' ') + InterferenceConstants::dataPlotText() + QStringLiteral(" - ")
                          + (wide ? H::bandName(m_band) : H::satelliteSystemName(m_constellation)));
}

void InterferenceFullView::updateAxisLabels()
{
    const QString frequency = InterferenceConstants::frequencyText() + QLatin1Char('(')
        + InterferenceConstants::mhzText() + QLatin1Char(')');
    m_plotXLabel->setText(frequency);
    m_waterfallXLabel->setText(frequency);
    m_plotYLabel->setText(InterferenceConstants::powerText() + QLatin1Char('(') + InterferenceConstants::dbText()
                          + QLatin1Char(')'));
    m_waterfallYLabel->setText(tr("Elapsed Time(Sec)"));
    const QFont font = boldFont(15 * m_dpiScale);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QLabel* label : {m_plotXLabel, static_cast<QLabel*>(m_plotYLabel), m_waterfallXLabel,
                          static_cast<QLabel*>(m_waterfallYLabel)})
        label->setFont(font);
}
