#include "InterferenceFullView.h"

#include "CCustomToolTip.h"
#include "CInterferenceCursorWidget.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceSettingsWidget.h"
#include "CWaterfallPlot.h"
#include "CustomITBBtnGroup.h"
#include "InterferencePlot.h"
#include "InterferenceTypes.h"

#include "CCustomLoader.h"
#include "CTheme.h"
#include "CTimeScale.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using H = CGPSDataHelper;

// What the full view plots and asks for (selection, refresh buttons, loader,
// plot feed), its analysis settings, HDR switch and recording, and its hover
// read-outs and waterfall toggle.
class TestInterferenceFullViewFeed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constellationClickSelectsItsOnlyFrequency();
    void secondClickReturnsToWideBandLater();
    void wideBandReturnNeverOutlivesTheView();
    void constellationWithTwoSignalsShowsFrequencyBar();
    void lBandViewOffersOnlyLBand();
    void refreshBarFollowsCommandBatch();
    void refreshButtonAsksForItsTrace();
    void loaderTimeoutFollowsIntervalAndTraces_data();
    void loaderTimeoutFollowsIntervalAndTraces();
    void loaderRetriesTwiceThenGivesUp();
    void noTraceChosenSaysSoInsteadOfWaiting();
    void completeBatchHidesLoaderAndResetsRetries();
    void onlyCommandedTracesArePlotted();
    void waterfallFillsFromTheSelectedTraceBesideTheFilter();
    void batchesOfOtherBandsAreIgnored();
    void fftChangeAsksOnSerialOnly_data();
    void fftChangeAsksOnSerialOnly();
    void reportedSettingsAreShownSilently();
    void hdrSwitchFollowsReceiverNotClick();
    void unansweredHdrSwitchSaysSoAtTheBound_data();
    void unansweredHdrSwitchSaysSoAtTheBound();
    void acceptedSettingsEndTheirRefusalOnly();
    void waterfallTimeFollowsTheIntervalInForce();
    void recordingShowsSafeLinkAndCopiesPath();
    void readOutShowsFrequencyAndPower();
    void waterfallToggleAndLargeTileMemory();
    void unknownGraphOptionDoesNothing();

private:
    static SupportedSystemsMap gpsAndGalileo();
    static int filledRows(const CWaterfallPlot& waterfall);
    static int plottedPoints(InterferenceFullView& view);
    static void feed(InterferenceFullView& view, H::eITBDataSource source, H::eITBFrequencyType frequency);
};

SupportedSystemsMap TestInterferenceFullViewFeed::gpsAndGalileo()
{
    SupportedSystemsMap systems;
    systems.insert(H::eGPSSystem, QStringLiteral("L1"));
    systems.insert(H::eGPSSystem, QStringLiteral("L2"));
    systems.insert(H::eGalileoSystem, QStringLiteral("E1"));
    systems.insert(H::eGalileoSystem, QStringLiteral("E5A"));
    systems.insert(H::eGalileoSystem, QStringLiteral("E5B"));
    return systems;
}

int TestInterferenceFullViewFeed::filledRows(const CWaterfallPlot& waterfall)
{
    int rows = 0;
    for (const QVector<double>& row : waterfall.powerHistory())
        rows += row.isEmpty() ? 0 : 1;
    return rows;
}

int TestInterferenceFullViewFeed::plottedPoints(InterferenceFullView& view)
{
    int points = 0;
    QCustomPlot* plot = view.spectrumPlot()->customPlot();
    for (int i = 0; i < plot->graphCount(); ++i)
        points += plot->graph(i)->data()->size();
    return points;
}

void TestInterferenceFullViewFeed::feed(InterferenceFullView& view, H::eITBDataSource source,
                                        H::eITBFrequencyType frequency)
{
    view.updatePlot(source, frequency, {1575.0, 1575.5, 1576.0}, {-100.0, -98.0, -99.0});
}

void TestInterferenceFullViewFeed::initTestCase()
{
    registerInterferenceMetaTypes();
}

void TestInterferenceFullViewFeed::constellationClickSelectsItsOnlyFrequency()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    QVERIFY(view.constellationBar()->button(QString::number(H::eGPSSystem)));
    QVERIFY(view.constellationBar()->button(QString::number(H::eGalileoSystem)));
    QCOMPARE(view.titleText(), QStringLiteral("WideBand Data Plot - L1"));

    QSignalSpy sources(&view, &InterferenceFullView::esDataSourceChange);
    QSignalSpy frequencies(&view, &InterferenceFullView::esFrequencyChange);
    view.constellationBar()->button(QString::number(H::eGalileoSystem))->click();
    QCOMPARE(sources.count(), 1);
    QCOMPARE(sources.at(0).at(0).value<DataSourceList>(), DataSourceList({H::ePOSTDECIMATION}));
    QVERIFY(frequencies.count() >= 1);
    for (const QList<QVariant>& args : qAsConst(frequencies))
        QCOMPARE(args.at(0).value<H::eITBFrequencyType>(), H::eGALILEOE1);
    QCOMPARE(view.sourceMode(), 2);
    QCOMPARE(view.frequency(), int(H::eGALILEOE1));
    QVERIFY(!view.frequencyBar()->isVisible());
    QVERIFY(view.titleText().startsWith(QStringLiteral("PassBand Data Plot - ")));

    // The constellation reaches the adapter with the next refresh.
    QSignalSpy constellations(&view, &InterferenceFullView::esConstellationChange);
    view.setViewInitialised(true);
    view.refreshView();
    QCOMPARE(constellations.count(), 1);
    QCOMPARE(constellations.at(0).at(0).value<H::eSatSystem>(), H::eGalileoSystem);
}

void TestInterferenceFullViewFeed::secondClickReturnsToWideBandLater()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.onActiveBandChanged(H::eL1Band);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    const QString galileo = QString::number(H::eGalileoSystem);
    view.constellationBar()->button(galileo)->click();
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}, {H::ePOSTDECIMATION, H::eGALILEOE1}});
    // A passband button is chosen while in passband.
    view.refreshBar()->button(makeTraceKey(H::ePOSTDECIMATION, H::eGALILEOE1))->click();

    // A second view whose return is pending when it is deleted: nothing may
    // run for it later (a crash or a sanitizer report during the wait below).
    auto* doomed = new InterferenceFullView(1920, nullptr);
    doomed->onSupportedSystemsInfo(gpsAndGalileo());
    doomed->updateLayout();
    doomed->constellationBar()->button(galileo)->click();
    doomed->constellationBar()->button(galileo)->click();
    QVERIFY(doomed->isWideBandResetPending());
    delete doomed;

    QSignalSpy sources(&view, &InterferenceFullView::esDataSourceChange);
    QSignalSpy refresh(&view, &InterferenceFullView::esRefreshData);
    QElapsedTimer clock;
    clock.start();
    view.constellationBar()->button(galileo)->click();
    // Wideband at once, without waiting inside the click.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(view.sourceMode(), 1);
    QVERIFY(!sources.isEmpty());
    QCOMPARE(sources.last().at(0).value<DataSourceList>(), DataSourceList({H::ePREDECIMATION}));
    QVERIFY(view.isWideBandResetPending());
    QCOMPARE(refresh.count(), 0);
    // The refresh bar's first button is asked for once the wait is over.
    QTRY_COMPARE_WITH_TIMEOUT(refresh.count(), 1, 8000);
    // (A coarse timer may fire up to 5% early.)
    QVERIFY(clock.elapsed() >= 3700);
    QCOMPARE(refresh.at(0).at(0).value<H::eITBDataSource>(), H::ePREDECIMATION);
}

void TestInterferenceFullViewFeed::wideBandReturnNeverOutlivesTheView()
{
    // A new choice in the meantime cancels the pending return.
    InterferenceFullView other(1920, nullptr);
    other.onSupportedSystemsInfo(gpsAndGalileo());
    other.updateLayout();
    const QString galileo = QString::number(H::eGalileoSystem);
    other.constellationBar()->button(galileo)->click();
    other.constellationBar()->button(galileo)->click();
    QVERIFY(other.isWideBandResetPending());
    other.constellationBar()->button(QString::number(H::eGPSSystem))->click();
    QVERIFY(!other.isWideBandResetPending());
}
void TestInterferenceFullViewFeed::constellationWithTwoSignalsShowsFrequencyBar()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setBand(H::eL5Band);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    QSignalSpy frequencies(&view, &InterferenceFullView::esFrequencyChange);
    view.constellationBar()->button(QString::number(H::eGalileoSystem))->click();
    CustomITBBtnGroup* bar = view.frequencyBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->order(), QStringList({QStringLiteral("8"), QStringLiteral("9")}));
    QCOMPARE(bar->button(QStringLiteral("8"))->text(), QStringLiteral("E5a"));
    QCOMPARE(bar->button(QStringLiteral("9"))->text(), QStringLiteral("E5b"));
    QVERIFY(!frequencies.isEmpty());
    QCOMPARE(frequencies.last().at(0).value<H::eITBFrequencyType>(), H::eGALILEOE5A);
    QCOMPARE(view.frequency(), int(H::eGALILEOE5A));

    bar->button(QStringLiteral("9"))->click();
    QCOMPARE(frequencies.last().at(0).value<H::eITBFrequencyType>(), H::eGALILEOE5B);
    // A name the bar does not hold changes nothing.
    view.onMultiFreqBarClicked(QStringLiteral("5"));
    QCOMPARE(view.frequency(), int(H::eGALILEOE5B));
    // The plot area makes room for the bar's strip.
    QVERIFY(view.spectrumPlot()->y() > bar->geometry().bottom());
}

void TestInterferenceFullViewFeed::lBandViewOffersOnlyLBand()
{
    InterferenceFullView view(1920, nullptr);
    view.setBand(H::eLBANDBand);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    QStringList shown;
    for (CustomITBButton* b : view.constellationBar()->buttons())
        if (!b->isHidden())
            shown << b->key() + QLatin1Char('=') + b->text();
    QCOMPARE(shown, QStringList({QStringLiteral("7=LBAND")}));
    QSignalSpy frequencies(&view, &InterferenceFullView::esFrequencyChange);
    view.constellationBar()->button(QStringLiteral("7"))->click();
    QVERIFY(!frequencies.isEmpty());
    QCOMPARE(frequencies.last().at(0).value<H::eITBFrequencyType>(), H::eLBAND);
}

void TestInterferenceFullViewFeed::refreshBarFollowsCommandBatch()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.onDigitalPaths({{H::eGPSL1, 0}, {H::eGALILEOE1, 0}});
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}, {H::ePOSTDECIMATION, H::eGALILEOE1}});
    QVERIFY(view.isMultiTrace());
    CustomITBBtnGroup* bar = view.refreshBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->order().size(), 2);
    QCOMPARE(bar->button(bar->order().at(0))->text(), QStringLiteral("Refresh Wideband L1"));
    // The passband trace names every signal on its digital path.
    QCOMPARE(bar->button(bar->order().at(1))->text(),
             QStringLiteral("Refresh Passband \nGPSL1 | GALILEOE1 "));

    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}});
    QVERIFY(!view.isMultiTrace());
    QVERIFY(!bar->isVisible());
}

void TestInterferenceFullViewFeed::refreshButtonAsksForItsTrace()
{
    InterferenceFullView view(1920, nullptr);
    view.onActiveBandChanged(H::eL1Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}, {H::ePOSTDECIMATION, H::eGALILEOE1}});
    QSignalSpy refresh(&view, &InterferenceFullView::esRefreshData);
    const QString passband = makeTraceKey(H::ePOSTDECIMATION, H::eGALILEOE1);
    view.onRefreshButtonClicked(passband);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.at(0).at(0).value<H::eITBDataSource>(), H::ePOSTDECIMATION);
    QCOMPARE(refresh.at(0).at(1).value<H::eITBFrequencyType>(), H::eGALILEOE1);
    QCOMPARE(view.currentTraceKey(), passband);
    view.onRefreshButtonClicked(QStringLiteral("S9_F9_"));
    QCOMPARE(refresh.count(), 1);
    // Data of the other trace moves the highlight to its button.
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    QCOMPARE(view.currentTraceKey(), makeTraceKey(H::ePREDECIMATION, H::eGPSL1));
}

void TestInterferenceFullViewFeed::loaderTimeoutFollowsIntervalAndTraces_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<uint>("intervalMs");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("doubledWait");
    QTest::newRow("1000 ms, two traces") << 2 << 1000u << 17000 << 4000;
    QTest::newRow("500 ms, three traces") << 3 << 500u << 16500 << 3000;
    QTest::newRow("200 ms, one trace") << 1 << 200u << 15200 << 400;
    // An interval the receiver gives at the top of its 32 bits: the wait
    // stays the longest a timer can hold, never an overflowed or negative one
    // that leaves the loader turning for good.
    constexpr int kLongest = std::numeric_limits<int>::max();
    constexpr int kLongestWait = kLongest - 15000;
    QTest::newRow("2^31 - 1 ms, one trace") << 1 << 2147483647u << kLongest << kLongestWait;
    QTest::newRow("2^31 ms, two traces") << 2 << 2147483648u << kLongest << kLongestWait;
    QTest::newRow("2^32 - 1 ms, three traces") << 3 << 4294967295u << kLongest << kLongestWait;
    QTest::newRow("1500000000 ms, two traces") << 2 << 1500000000u << kLongest << kLongestWait;
}

void TestInterferenceFullViewFeed::loaderTimeoutFollowsIntervalAndTraces()
{
    QFETCH(int, traces);
    QFETCH(uint, intervalMs);
    QFETCH(int, timeout);
    QFETCH(int, doubledWait);
    InterferenceFullView view(1920, nullptr);
    view.onActiveBandChanged(H::eL1Band);
    SentCommandsMap batch;
    const QList<H::eITBFrequencyType> all = {H::eGPSL1, H::eGALILEOE1, H::eBEIDOUB1};
    for (int i = 0; i < traces; ++i)
        batch.insert(H::ePOSTDECIMATION, all.at(i));
    view.onSACommandsSent(batch);
    view.onSAUpdateIntervalChange(intervalMs);
    QCOMPARE(view.loaderTimeout(), timeout);
    QVERIFY(view.isLoaderTimerActive());
    QCOMPARE(view.settingsPanel()->lastIntervalText(), QString::number(double(float(intervalMs) / 1000.0f), 'f', 2));

    // A batch of twice the traces waits twice as long.
    SentCommandsMap doubled = batch;
    for (H::eITBFrequencyType f : batch.values())
        doubled.insert(H::ePREDECIMATION, f);
    view.onSACommandsSent(doubled);
    QCOMPARE(view.loaderWait(), doubledWait);
    QVERIFY(view.isLoaderTimerActive());
}

void TestInterferenceFullViewFeed::loaderRetriesTwiceThenGivesUp()
{
    InterferenceFullView view(1920, nullptr);
    view.resize(1200, 700);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}});
    QVERIFY(view.loader()->isVisible());
    QSignalSpy retries(&view, &InterferenceFullView::esRetryCommands);
    view.onLoaderTimedOut();
    view.onLoaderTimedOut();
    QCOMPARE(retries.count(), 2);
    QVERIFY(view.loader()->isVisible());
    QVERIFY(view.isLoaderTimerActive());
    view.onLoaderTimedOut();
    QCOMPARE(retries.count(), 2);
    QVERIFY(!view.loader()->isVisible());
    QVERIFY(!view.isLoaderTimerActive());
}

// SBAS is tracked on L1 but has no spectrum of its own: choosing it selects
// no trace, nothing is asked of the receiver, and the view says what to do
// instead of running its loader through every retry.
void TestInterferenceFullViewFeed::noTraceChosenSaysSoInsteadOfWaiting()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    SupportedSystemsMap systems;
    systems.insert(H::eGPSSystem, QStringLiteral("L1"));
    systems.insert(H::eSBASSystem, QStringLiteral("L1"));
    view.onSupportedSystemsInfo(systems);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.updateLayout();
    QVERIFY(view.constellationBar()->button(QString::number(H::eSBASSystem)));
    QVERIFY(!view.chooseTraceLabel()->isVisible());

    QSignalSpy retries(&view, &InterferenceFullView::esRetryCommands);
    view.constellationBar()->button(QString::number(H::eSBASSystem))->click();
    QVERIFY(view.chooseTraceLabel()->isVisible());
    QVERIFY(!view.chooseTraceLabel()->text().isEmpty());
    QVERIFY(!view.loader()->isVisible());
    QVERIFY(!view.isLoaderTimerActive());
    QCOMPARE(retries.count(), 0);

    // A constellation with a signal is a choice again: the text goes, and the
    // loader waits for the commanded trace as before.
    view.constellationBar()->button(QString::number(H::eGPSSystem))->click();
    QVERIFY(!view.chooseTraceLabel()->isVisible());
    view.onSACommandsSent({{H::ePOSTDECIMATION, H::eGPSL1}});
    QVERIFY(view.loader()->isVisible());
    QVERIFY(view.isLoaderTimerActive());
    QVERIFY(!view.chooseTraceLabel()->isVisible());
}

void TestInterferenceFullViewFeed::completeBatchHidesLoaderAndResetsRetries()
{
    InterferenceFullView view(1920, nullptr);
    view.resize(1200, 700);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}, {H::ePOSTDECIMATION, H::eGALILEOE1}});
    view.onLoaderTimedOut();
    QCOMPARE(view.retryCount(), 1);
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    QVERIFY(view.loader()->isVisible());
    QCOMPARE(view.retryCount(), 1);
    feed(view, H::ePOSTDECIMATION, H::eGALILEOE1);
    QVERIFY(!view.loader()->isVisible());
    QVERIFY(!view.isLoaderTimerActive());
    QCOMPARE(view.retryCount(), 0);
}

void TestInterferenceFullViewFeed::onlyCommandedTracesArePlotted()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}});
    // The plot shows post-filtered traces of the band, but this one was not commanded.
    feed(view, H::ePOSTFILTER, H::eGPSL1);
    QCOMPARE(plottedPoints(view), 0);

    // While hidden the waterfall takes nothing; shown, it takes a spectrum
    // once the next one starts.
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    QVERIFY(plottedPoints(view) > 0);
    QCOMPARE(filledRows(*view.waterfallPlot()), 0);
    view.waterfallButton()->click();
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    feed(view, H::ePREDECIMATION, H::eGPSL1);
    QCOMPARE(filledRows(*view.waterfallPlot()), 1);
}

// With a filter on, the receiver sends the post-filtered trace beside the
// passband one: the waterfall fills from the selected trace all the same, and
// the power axis follows what is shown once the post-filtered trace goes.
void TestInterferenceFullViewFeed::waterfallFillsFromTheSelectedTraceBesideTheFilter()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    view.constellationBar()->button(QString::number(H::eGPSSystem))->click();
    view.waterfallButton()->click();
    const QString passband = makeTraceKey(H::ePOSTDECIMATION, H::eGPSL1);
    const QString filtered = makeTraceKey(H::ePOSTFILTER, H::eGPSL1);
    view.onSACommandsSent({{H::ePOSTDECIMATION, H::eGPSL1}, {H::ePOSTFILTER, H::eGPSL1}});
    QCOMPARE(view.waterfallTraceKey(), passband);
    const auto sweep = [&view](H::eITBDataSource source, double power) {
        view.updatePlot(source, H::eGPSL1, {1575.0, 1575.5, 1576.0}, {power, power + 2.0, power + 1.0});
    };
    for (int i = 0; i < 6; ++i) {
        sweep(H::ePOSTDECIMATION, -100.0);
        sweep(H::ePOSTFILTER, -140.0);
    }
    // One spectrum behind: five of six entered, none of them filtered.
    QCOMPARE(filledRows(*view.waterfallPlot()), 5);
    for (const QVector<double>& row : view.waterfallPlot()->powerHistory())
        for (double power : row)
            QVERIFY2(power > -120.0, qPrintable(QString::number(power)));

    // The user picks the filtered trace: the waterfall follows it alone.
    view.onRefreshButtonClicked(filtered);
    QCOMPARE(view.waterfallTraceKey(), filtered);
    for (int i = 0; i < 3; ++i) {
        sweep(H::ePOSTDECIMATION, -100.0);
        sweep(H::ePOSTFILTER, -140.0);
    }
    QCOMPARE(filledRows(*view.waterfallPlot()), 2);

    // The filter goes: the waterfall is back on the passband trace and the
    // power axis spans the passband trace only.
    view.onSACommandsSent({{H::ePOSTDECIMATION, H::eGPSL1}});
    QCOMPARE(view.waterfallTraceKey(), passband);
    sweep(H::ePOSTDECIMATION, -100.0);
    sweep(H::ePOSTDECIMATION, -100.0);
    QCOMPARE(filledRows(*view.waterfallPlot()), 1);
    const QCPRange power = view.spectrumPlot()->customPlot()->yAxis->range();
    QVERIFY2(power.lower > -120.0, qPrintable(QString::number(power.lower)));
    QVERIFY(power.upper >= -98.0);
}

void TestInterferenceFullViewFeed::batchesOfOtherBandsAreIgnored()
{
    InterferenceFullView view(1920, nullptr);
    view.onActiveBandChanged(H::eL2Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}, {H::ePOSTDECIMATION, H::eGALILEOE1}});
    QVERIFY(!view.isMultiTrace());
    QVERIFY(!view.isLoaderTimerActive());
    view.onActiveBandChanged(H::eL1Band);
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1},
                           {H::ePOSTDECIMATION, H::eITBFrequencyType(-1)}});
    QVERIFY(!view.isMultiTrace());
    QVERIFY(!view.isLoaderTimerActive());
}

void TestInterferenceFullViewFeed::fftChangeAsksOnSerialOnly_data()
{
    QTest::addColumn<int>("connection");
    QTest::addColumn<bool>("asks");
    QTest::newRow("serial") << 0 << true;
    QTest::newRow("usb") << 1 << false;
    QTest::newRow("network") << 2 << false;
    QTest::newRow("playback") << 3 << false;
}

void TestInterferenceFullViewFeed::fftChangeAsksOnSerialOnly()
{
    QFETCH(int, connection);
    QFETCH(bool, asks);
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setDeviceInfo(connection, 115200);
    view.onSAFFTSizeChange(H::e2K);
    QSignalSpy fft(&view, &InterferenceFullView::esFFTSizeValueChanged);
    view.settingsPanel()->fftComboBox()->setCurrentIndex(H::e8K);
    if (!asks) {
        QTRY_COMPARE(fft.count(), 1);
        QCOMPARE(fft.at(0).at(0).value<H::eITBFFTSize>(), H::e8K);
        QVERIFY(!view.popup(InterferenceFullView::kFftWarningPopup));
        return;
    }
    QTRY_VERIFY(view.popup(InterferenceFullView::kFftWarningPopup));
    CInterferencePopUp* popup = view.popup(InterferenceFullView::kFftWarningPopup);
    QCOMPARE(popup->text(), QStringLiteral("WARNING: Data Rate"));
    QVERIFY(popup->isVisible());
    QCOMPARE(fft.count(), 0);
    // Cancel: nothing sent, the panel back to the size in force.
    popup->button(1)->click();
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(fft.count(), 0);
    QCOMPARE(view.settingsPanel()->fftComboBox()->currentIndex(), int(H::e2K));

    // Ok: the chosen size goes out, once; the same pop-up is reused.
    view.settingsPanel()->fftComboBox()->setCurrentIndex(H::e16K);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(view.popup(InterferenceFullView::kFftWarningPopup), popup);
    popup->button(0)->click();
    QTRY_COMPARE(fft.count(), 1);
    QCOMPARE(fft.at(0).at(0).value<H::eITBFFTSize>(), H::e16K);
    QTest::qWait(50);
    QCOMPARE(fft.count(), 1);
}

void TestInterferenceFullViewFeed::reportedSettingsAreShownSilently()
{
    InterferenceFullView view(1920, nullptr);
    QSignalSpy psd(&view, &InterferenceFullView::esPSDUpdateValueChanged);
    QSignalSpy fft(&view, &InterferenceFullView::esFFTSizeValueChanged);
    QSignalSpy time(&view, &InterferenceFullView::esTimeAvgValueChanged);
    QSignalSpy sub(&view, &InterferenceFullView::esSubCarrierAvgValueChanged);
    view.onSAUpdateIntervalChange(750);
    view.onSAFFTSizeChange(H::e32K);
    view.onSATimeAveragingChange(20);
    view.onSASubCarrierAveragingChange(5);
    QTest::qWait(50);
    QCOMPARE(psd.count() + fft.count() + time.count() + sub.count(), 0);
    QCOMPARE(view.fftSize(), int(H::e32K));
    QCOMPARE(view.settingsPanel()->fftComboBox()->currentIndex(), int(H::e32K));
    QCOMPARE(view.settingsPanel()->timeAvgSpinBox()->value(), 20);
    QCOMPARE(view.settingsPanel()->subCarrierSpinBox()->value(), 5);
    // A user change still goes out, through the view.
    view.settingsPanel()->timeAvgSpinBox()->setValue(21);
    QTRY_COMPARE(time.count(), 1);
    QCOMPARE(time.at(0).at(0).toInt(), 21);
}

void TestInterferenceFullViewFeed::hdrSwitchFollowsReceiverNotClick()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setBand(H::eL5Band);
    view.updateLayout();
    QVERIFY(view.hdrSwitch()->isVisible());
    QSignalSpy hdr(&view, &InterferenceFullView::esHdrModeChanged);
    view.hdrSwitch()->click();
    QTRY_COMPARE(hdr.count(), 1);
    QCOMPARE(hdr.at(0).at(0).toBool(), true);
    QCOMPARE(hdr.at(0).at(1).value<H::eItFrontEndFreqBands>(), H::eL5);
    // The click only asks: nothing is reported yet, so the switch stays off.
    QVERIFY(!view.hdrSwitch()->isChecked());
    // The receiver reports HDR on for L5: now the switch shows it.
    view.onHdrStatusData({{H::eL5, H::eHDR}});
    QVERIFY(view.hdrSwitch()->isChecked());
    // Asking for off while the receiver keeps HDR (it refused): still on.
    view.hdrSwitch()->click();
    QTRY_COMPARE(hdr.count(), 2);
    QCOMPARE(hdr.at(1).at(0).toBool(), false);
    QVERIFY(view.hdrSwitch()->isChecked());
    view.onHdrStatusData({{H::eL5, H::eHDR}});
    QVERIFY(view.hdrSwitch()->isChecked());

    // The receiver reports HDR off for L5: the switch follows.
    view.onHdrStatusData({{H::eL5, H::eCIC3}});
    QVERIFY(!view.hdrSwitch()->isChecked());
    // A repeat of the shown mode leaves the switch alone.
    view.hdrSwitch()->setChecked(true);
    view.onHdrStatusData({{H::eL5, H::eCIC3}});
    QVERIFY(view.hdrSwitch()->isChecked());
    // A report for another front end only is ignored.
    view.onHdrStatusData({{H::eL1, H::eHDR}});
    QVERIFY(view.hdrSwitch()->isChecked());
    view.onHdrStatusData({{H::eL5, H::eHDR}, {H::eL1, H::eHDR}});
    QVERIFY(view.hdrSwitch()->isChecked());
    QCOMPARE(hdr.count(), 2);
}

// An HDR switch ends with a result: the receiver's answer or report, or at
// the answers' bound a text that no answer came.
void TestInterferenceFullViewFeed::unansweredHdrSwitchSaysSoAtTheBound_data()
{
    QTest::addColumn<int>("reply");   // 0 none, 1 accepted, 2 the new mode reported
    QTest::newRow("no answer") << 0;
    QTest::newRow("accepted") << 1;
    QTest::newRow("the new mode reported") << 2;
}

void TestInterferenceFullViewFeed::unansweredHdrSwitchSaysSoAtTheBound()
{
    QFETCH(int, reply);
    CTimeScale::setFactor(0.02);   // the 10 s bound in 200 ms
    auto restoreScale = qScopeGuard([] { CTimeScale::setFactor(1.0); });
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setBand(H::eL5Band);
    view.updateLayout();
    QSignalSpy hdr(&view, &InterferenceFullView::esHdrModeChanged);
    view.hdrSwitch()->click();
    QTRY_COMPARE(hdr.count(), 1);
    if (reply == 1)
        view.onHdrModeAccepted();
    else if (reply == 2)
        view.onHdrStatusData({{H::eL5, H::eHDR}});
    QLabel* said = view.filterSection()->refusalLabel();
    const QString noAnswer =
        QStringLiteral("The receiver did not answer the HDR switch; the band stays in the mode the switch shows.");
    if (reply == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(said->text(), noAnswer, 2000);
        QVERIFY(!said->isHidden());
        QVERIFY(!view.hdrSwitch()->isChecked());
        // A late acceptance is still heard.
        view.onHdrModeAccepted();
        QVERIFY(said->isHidden());
    } else {
        QTest::qWait(CTimeScale::scaled(InterferenceFullView::kFilterAnswerBoundMs) + 100);
        QVERIFY2(said->isHidden(), qPrintable(said->text()));
    }
}

// A refused settings change is said until the receiver takes a later one;
// that acceptance ends the settings' refusal, never another text said since.
void TestInterferenceFullViewFeed::acceptedSettingsEndTheirRefusalOnly()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setBand(H::eL1Band);
    view.updateLayout();
    QLabel* said = view.filterSection()->refusalLabel();
    const QString refused = QStringLiteral("The receiver refused the spectral analysis settings: PARAMETER OUT OF "
                                           "RANGE. The settings shown are those it reports.");
    view.onCommandRefused(refused);
    QCOMPARE(said->text(), refused);
    view.onSettingsAccepted();
    QVERIFY(said->isHidden());
    // A filter's refusal said after the settings' stays.
    view.onCommandRefused(refused);
    const QString filter = QStringLiteral("Remove notch filter NF1 was refused: PARAMETER OUT OF RANGE");
    view.filterSection()->showCommandRefusal(filter);
    view.onSettingsAccepted();
    QVERIFY(!said->isHidden());
    QCOMPARE(said->text(), filter);
}

// The waterfall's elapsed time is that of the interval in force: the one
// the receiver reports, and the one gone back to after a refused change.
void TestInterferenceFullViewFeed::waterfallTimeFollowsTheIntervalInForce()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.onActiveBandChanged(H::eL1Band);
    view.onSupportedSystemsInfo(gpsAndGalileo());
    view.updateLayout();
    view.waterfallButton()->click();
    view.onSACommandsSent({{H::ePREDECIMATION, H::eGPSL1}});
    auto sweeps = [&view] {
        for (int i = 0; i < 2; ++i)
            view.updatePlot(H::ePREDECIMATION, H::eGPSL1, {1575.0, 1575.5, 1576.0}, {-100.0, -98.0, -99.0});
        return view.waterfallPlot()->timeLabels().value(1)->text();
    };
    view.onSAUpdateIntervalChange(1000);   // the receiver's report
    QCOMPARE(sweeps(), QStringLiteral("2"));
    // The user asks for 0.5 s; the receiver refuses and the 1 s comes back.
    view.settingsPanel()->psdSpinBox()->setValue(0.5);
    QTRY_COMPARE(sweeps(), QStringLiteral("1"));
    view.onSAUpdateIntervalChange(1000);
    QCOMPARE(sweeps(), QStringLiteral("2"));
}

void TestInterferenceFullViewFeed::recordingShowsSafeLinkAndCopiesPath()
{
    {
        // Without the theme's record option there is no record button at all.
        InterferenceFullView plain(1920, nullptr);
        QVERIFY(!plain.recordButton());
        QVERIFY(!plain.recordLink());
        plain.updateRecordButtonState(true, QStringLiteral("/tmp/x.gps"));
        QVERIFY(plain.recordingFile().isEmpty());
    }
    QTemporaryDir dir;
    QFile theme(dir.filePath(QStringLiteral("theme.json")));
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.write(R"({ "ShowITKRecordOption": "Yes" })");
    theme.close();
    QCOMPARE(CTheme::loadTheme(theme.fileName()), 0);
    QVERIFY(CTheme::showItkRecordOption());

    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.updateLayout();
    CustomITBButton* button = view.recordButton();
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Start Recording"));
    QSignalSpy toggled(&view, &InterferenceFullView::esRecordingToggled);
    button->click();
    QTRY_COMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(button->text(), QStringLiteral("Stop Recording"));

    // A name with characters that mean something in rich text stays text.
    const QString path = dir.filePath(QStringLiteral("ITK_<b>&\"x\".gps"));
    view.onUpdateRecordingFileName(path);
    QLabel* link = view.recordLink();
    QVERIFY(link->isVisible());
    QVERIFY(!link->openExternalLinks());
    QCOMPARE(link->y(), button->y() + button->height() + int(InterferenceFullView::kSpacing));
    QVERIFY(!link->text().contains(QStringLiteral("<b>")));
    QVERIFY(link->text().contains(QStringLiteral(">ITK_&lt;b&gt;&amp;&quot;x&quot;.gps</a>")));
    QVERIFY(link->text().contains(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped()));
    QCOMPARE(view.recordingFile(), path);

    // The context menu's one action copies the full path.
    QApplication::clipboard()->clear();
    view.copyRecordingFileName(QPoint(2, 2));
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = view.findChild<QMenu*>()) != nullptr);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Copy Link Location"));
    menu->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), path);
    menu->close();

    // The tile's state on a tab change: not recording any more.
    view.updateRecordButtonState(false, QString());
    QTRY_COMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(1).at(0).toBool(), false);
    QCOMPARE(button->text(), QStringLiteral("Start Recording"));
    CTheme::restoreDefaults();
}

void TestInterferenceFullViewFeed::readOutShowsFrequencyAndPower()
{
    QCOMPARE(InterferenceFullView::readOutText(1575.42, -98.25),
             QStringLiteral("Frequency: 1575.42 MHz \nPower: -98.25 dB "));
    // A point of a corrupt spectrum reads "NA", not "nan" or "inf".
    QCOMPARE(InterferenceFullView::readOutText(qQNaN(), -qInf()), QStringLiteral("Frequency: NA MHz \nPower: NA dB "));
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.onGraphHovered(QPoint(400, 300), 1575.42, -98.25, false, true);
    CCustomToolTip* tip = view.spectrumToolTip();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->lineLabels().at(0)->text(), QStringLiteral("Frequency: 1575.42 MHz "));
    QCOMPARE(tip->lineLabels().at(1)->text(), QStringLiteral("Power: -98.25 dB "));
    QCOMPARE(tip->x(), 400 - tip->width());
    QCOMPARE(tip->y(), 300 - tip->height() - 20);
    QCOMPARE(view.hoverFrequency(), 1575.42);
    // Near the left edge the read-out starts at 0.
    view.onGraphHovered(QPoint(5, 300), 1575.0, -90.0, false, true);
    QCOMPARE(tip->x(), 0);
    // A hover without the show flag leaves it; leaving the graph hides it.
    view.onGraphHovered(QPoint(400, 300), 1576.0, -80.0, false, false);
    QVERIFY(tip->isVisible());
    QCOMPARE(view.hoverFrequency(), 1575.0);
    emit view.spectrumPlot()->esGraphHoverLeave();
    QVERIFY(!tip->isVisible());

    view.onGraphHoveredInfo(H::ePOSTDECIMATION, H::eGALILEOE1);
    QCOMPARE(view.hoverSource(), int(H::ePOSTDECIMATION));
    QCOMPARE(view.hoverFrequencyType(), int(H::eGALILEOE1));

    view.onWaterfallPlotHovered(QPoint(400, 500), 1575.42, -98.25, false, true);
    QVERIFY(view.waterfallToolTip()->isVisible());
    view.onWaterfallPlotHovered(QPoint(400, 500), 1575.42, -98.25, false, false);
    QVERIFY(!view.waterfallToolTip()->isVisible());
}

void TestInterferenceFullViewFeed::waterfallToggleAndLargeTileMemory()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.setFullViewMode(true);
    QPushButton* button = view.waterfallButton();
    QCOMPARE(button->text(), QStringLiteral("Show Waterfall Plot"));
    QCOMPARE(int(view.spectrumPlot()->customPlot()->interactions()), 58);
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Hide Waterfall Plot"));
    QVERIFY(view.waterfallPlot()->isVisible());
    QVERIFY(view.colorScale()->isVisible());
    QVERIFY(view.captureButton()->isVisible());
    QCOMPARE(int(view.spectrumPlot()->customPlot()->interactions()), 56);
    QVERIFY(!view.graphOptions()->button(H::eZoomIn)->isEnabled());

    // To the large tile: no waterfall, the button disabled.
    view.setTileSize(3);
    view.setFullViewMode(false);
    view.updateLayout();
    QVERIFY(!view.waterfallPlot()->isVisible());
    QVERIFY(!button->isEnabled());
    QCOMPARE(int(view.spectrumPlot()->customPlot()->interactions()), 58);

    // Back to the full view: the waterfall is shown again.
    view.setTileSize(5);
    view.setFullViewMode(true);
    view.updateLayout();
    QVERIFY(button->isEnabled());
    QVERIFY(view.isWaterfallShown());
    QVERIFY(view.waterfallPlot()->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Hide Waterfall Plot"));

    button->click();
    QVERIFY(!view.waterfallPlot()->isVisible());
    QVERIFY(view.graphOptions()->button(H::eZoomIn)->isEnabled());
    QVERIFY(!view.graphOptions()->button(H::eZoomClear)->isEnabled());
    // Hidden by the user, it stays hidden after a trip to the large tile.
    view.setTileSize(3);
    view.setFullViewMode(false);
    view.setTileSize(5);
    view.setFullViewMode(true);
    QVERIFY(!view.isWaterfallShown());
}

void TestInterferenceFullViewFeed::unknownGraphOptionDoesNothing()
{
    InterferenceFullView view(1920, nullptr);
    view.resize(1500, 800);
    view.show();
    const QCPRange before = view.spectrumPlot()->customPlot()->xAxis->range();
    QLoggingCategory::setFilterRules(QStringLiteral("tarvik.tiles.interference.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("UnKNOW buttonid")));
    view.onOptionsButtonClicked(H::eZoomPrevious);
    QCOMPARE(view.spectrumPlot()->customPlot()->xAxis->range(), before);
    view.onOptionsButtonClicked(H::eZoomIn);
    QVERIFY(view.spectrumPlot()->customPlot()->xAxis->range().size() < before.size());
}

QTEST_MAIN(TestInterferenceFullViewFeed)
#include "tst_interferencefullviewfeed.moc"
