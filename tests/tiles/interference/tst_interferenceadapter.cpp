#include <QtTest>

#include <limits>

#include "CTheme.h"
#include "CTimeScale.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {

const QColor kRed(228, 28, 69);
const QColor kYellow(241, 195, 50);

QByteArray bytesOf(const QString& command)
{
    return command.toLatin1();
}

quint32 field(const QString& command, int index)
{
    return qFromLittleEndian<quint32>(bytesOf(command).constData() + 28 + 4 * index);
}

QList<QString> commands(const QSignalSpy& spy)
{
    QList<QString> result;
    for (const QList<QVariant>& call : spy)
        result << call.at(0).toString();
    return result;
}

// The adapter with channel 1 reported and a view of `view` on its L1 band,
// before decimation.
void showL1BeforeDecimation(InterferenceAdapter& adapter, GRIDSquaredTileSize view)
{
    adapter.takeMessage(chanConfigFrame({1}));
    adapter.setCurrentView(view);
    adapter.setCurrentTab(H::eL1Band);
    adapter.setCurrentDataSource({H::ePREDECIMATION});
}

} // namespace

class TestInterferenceAdapter : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CTimeScale::setFactor(1.0); }

    void capabilityFollowsTheReceiverModel_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("capability");
        QTest::newRow("dual frequency without Galileo") << QByteArray("D2NRNNCBES1") << 2;
        QTest::newRow("dual frequency with Galileo") << QByteArray("T2NRNNCBES1") << 3;
        QTest::newRow("single frequency") << QByteArray("D1NRNNCBES1") << 1;
    }
    void capabilityFollowsTheReceiverModel()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, capability);
        InterferenceAdapter adapter;
        adapter.takeMessage(versionFrame(model));
        QCOMPARE(int(adapter.frequencyCapability()), capability);
    }

    void channelConfigurationGivesTheBandLists()
    {
        InterferenceAdapter adapter;
        QSignalSpy info(&adapter, &InterferenceAdapter::esConstellationInfo);
        // GPS L1/L2, GLONASS L1/L2, L-band, and types that track nothing here.
        adapter.takeMessage(chanConfigFrame({1, 8, 9, 4, 18, 33, 40}));
        QCOMPARE(info.count(), 1);
        const SignalListsByBand lists = adapter.signalListsByBand();
        QCOMPARE(lists.value(H::eL1Band), (QStringList{"GPSL1", "GLONASSL1"}));
        QCOMPARE(lists.value(H::eL2Band), (QStringList{"GPSL2", "GLONASSL2"}));
        QVERIFY(lists.value(H::eL5Band).isEmpty());
        QVERIFY(lists.value(H::eL6Band).isEmpty());
        QCOMPARE(lists.value(H::eLBANDBand), (QStringList{"LBAND"}));
        QVERIFY(adapter.hasLBand());
        QCOMPARE(adapter.supportedSystems().values(H::eGPSSystem).size(), 2);
    }

    void mediumViewSendsTheStartCommandAtOnce()
    {
        InterferenceAdapter adapter;
        QSignalSpy sent(&adapter, &InterferenceAdapter::esABBCommandRequest);
        adapter.takeMessage(chanConfigFrame({0}));
        adapter.setSAFFTSize(H::e16K);
        adapter.setSAUpdateInterval(1.0f);
        adapter.setCurrentView(eMediumTile);
        adapter.setCurrentTab(H::eL1Band);
        QCOMPARE(commands(sent), (QList<QString>{InterferenceAdapter::spectralAnalysisCommand(1, 0, 200, 1, 1, 1)}));
        QVERIFY(!adapter.isPacing());
    }

    void largestFFTSizeOnlyForTheWidebandSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("sent");
        QTest::newRow("wideband") << 1 << 6;
        QTest::newRow("passband") << 2 << 5;
        QTest::newRow("post-filtered") << 3 << 5;
    }
    void largestFFTSizeOnlyForTheWidebandSource()
    {
        QFETCH(int, source);
        QFETCH(int, sent);
        const QString command = InterferenceAdapter::spectralAnalysisCommand(source, 0, 200, 6, 1, 1);
        QCOMPARE(int(field(command, 3)), sent);
        QCOMPARE(int(field(command, 0)), source);
    }

    // An interval the panel offers (0.05 s to 100 s in steps of 0.05 s) is
    // sent as the milliseconds it reads as, also one whose float lies just
    // below it (8.15 s as 8.1499996 s).
    void updateIntervalSetsPeriodAndPace_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("ms");
        QTest::newRow("0.5 s") << 0.5 << 500;
        QTest::newRow("shortest") << 0.05 << 50;
        QTest::newRow("8.15 s") << 8.15 << 8150;
        QTest::newRow("64.95 s") << 64.95 << 64950;
        QTest::newRow("longest") << 100.0 << 100000;
    }
    void updateIntervalSetsPeriodAndPace()
    {
        QFETCH(double, seconds);
        QFETCH(int, ms);
        InterferenceAdapter adapter;
        QSignalSpy changed(&adapter, &InterferenceAdapter::esSAUpdateIntervalChange);
        adapter.setSAUpdateInterval(float(seconds));
        QCOMPARE(adapter.updatePeriod(), ms);
        QCOMPARE(adapter.paceInterval(), ms + 1000);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toUInt(), uint(ms));
        adapter.setSAUpdateInterval(float(seconds));
        QCOMPARE(changed.count(), 1);
    }
    void everyOfferedIntervalIsSentAsItReads()
    {
        InterferenceAdapter adapter;
        for (int step = 1; step <= 2000; ++step) {
            const double offered = QString::number(step * 0.05, 'f', 2).toDouble();
            adapter.setSAUpdateInterval(float(offered));
            QCOMPARE(adapter.updatePeriod(), step * 50);
        }
    }

    void largeViewPlansAndPacesOneCommandPerInterval()
    {
        InterferenceAdapter adapter;
        QSignalSpy sent(&adapter, &InterferenceAdapter::esABBCommandRequest);
        QSignalSpy pairs(&adapter, &InterferenceAdapter::esSACommandsSent);
        adapter.takeMessage(chanConfigFrame({1, 8, 11}));   // GPS, GLONASS, Galileo E1
        adapter.setCurrentView(eLargeTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.setCurrentDataSource({H::ePREDECIMATION, H::ePOSTDECIMATION});
        adapter.setCurrentFrequency(H::eGALILEOE1);
        QVERIFY(commands(sent).isEmpty());   // no filter table, no digital paths yet
        // A notch filter on GLONASS L1; each signal on a path of its own.
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1, 0, 0.0f, {{1, 0, 0, 1602.0f, 0, 0.5f}}},
                                            {H::eGALILEOE1, 2}}));
        QVERIFY(adapter.isPacing());
        const QStringList expected = {
            InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1),
            InterferenceAdapter::spectralAnalysisCommand(2, H::eGALILEOE1, 200, 1, 1, 1),
            InterferenceAdapter::spectralAnalysisCommand(3, H::eGLONASSL1, 200, 1, 1, 1),
        };
        QCOMPARE(adapter.pendingCommands(), expected);
        QVERIFY(!pairs.isEmpty());
        QVERIFY(commands(sent).isEmpty());   // nothing before the first interval
        for (int tick = 1; tick <= 3; ++tick) {
            adapter.onSATimerHit();
            QCOMPARE(commands(sent), expected.mid(0, tick));
            QVERIFY(adapter.isPacing());
        }
        adapter.onSATimerHit();
        QVERIFY(!adapter.isPacing());
        QCOMPARE(sent.count(), 3);
    }

    // Leaving a source switches its analysis off at once (data source OFF for
    // its signal); what the new choice keeps goes on, and what it starts goes
    // out paced as before.
    void leavingASourceSwitchesItsAnalysisOff()
    {
        InterferenceAdapter adapter;
        QSignalSpy sent(&adapter, &InterferenceAdapter::esABBCommandRequest);
        adapter.takeMessage(chanConfigFrame({1, 8, 11}));   // GPS L1/L2, GLONASS, Galileo E1
        adapter.setCurrentView(eFullViewTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.setCurrentDataSource({H::ePREDECIMATION});
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}, {H::eGALILEOE1, 2},
                                            {H::eGPSL2, 3}}));
        adapter.onSATimerHit();
        QCOMPARE(commands(sent), (QList<QString>{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1)}));

        // The same choice again (a retry): nothing is switched off.
        adapter.onRetryCommands();
        QCOMPARE(sent.count(), 1);

        // The passband of Galileo E1: the wideband analysis stops at once.
        adapter.setCurrentDataSource({H::ePOSTDECIMATION});
        adapter.setCurrentFrequency(H::eGALILEOE1);
        QCOMPARE(sent.count(), 2);
        QCOMPARE(sent.at(1).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(0, H::eGPSL1, 200, 1, 1, 1));
        adapter.onSATimerHit();
        QCOMPARE(sent.at(2).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(2, H::eGALILEOE1, 200, 1, 1, 1));
        QCOMPARE(adapter.analysedPairs(), (SentCommandsMap{{H::ePOSTDECIMATION, H::eGALILEOE1}}));

        // Another band's wideband: the passband stops, before its command leaves.
        adapter.setCurrentDataSource({H::ePREDECIMATION});
        adapter.setCurrentTab(H::eL2Band);
        QCOMPARE(sent.count(), 4);
        QCOMPARE(sent.at(3).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(0, H::eGALILEOE1, 200, 1, 1, 1));
        // A refresh of the trace left behind is not sent; one of the plan is.
        adapter.onRefreshData(H::ePOSTDECIMATION, H::eGALILEOE1);
        QCOMPARE(sent.count(), 4);
        adapter.onSATimerHit();
        QCOMPARE(sent.at(4).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL2, 200, 1, 1, 1));
        adapter.onRefreshData(H::ePREDECIMATION, H::eGPSL2);
        QCOMPARE(sent.count(), 6);

        // Back to the medium tile: only the band's start command is analysed.
        adapter.setCurrentView(eMediumTile);
        QCOMPARE(sent.count(), 7);
        QCOMPARE(sent.at(6).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL2, 200, 1, 1, 1));
        // No view that shows spectra: the analysis stops.
        adapter.setCurrentView(eSmallTile);
        QCOMPARE(sent.count(), 8);
        QCOMPARE(sent.at(7).at(0).toString(), InterferenceAdapter::spectralAnalysisCommand(0, H::eGPSL2, 200, 1, 1, 1));
        QVERIFY(adapter.analysedPairs().isEmpty());
    }

    void passbandOfAFilteredSignalGivesWayToPostFiltered()
    {
        InterferenceAdapter adapter;
        adapter.takeMessage(chanConfigFrame({1, 11}));
        adapter.setCurrentView(eFullViewTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.setCurrentDataSource({H::ePREDECIMATION, H::ePOSTDECIMATION});
        adapter.setCurrentFrequency(H::eGALILEOE1);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}, {H::eGALILEOE1, 2, 0, 0.0f, {{1, 1, 0, 1580.0f, 0, 1.0f}}}}));
        QCOMPARE(adapter.pendingCommands(),
                 (QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1),
                              InterferenceAdapter::spectralAnalysisCommand(3, H::eGALILEOE1, 200, 1, 1, 1)}));
    }

    void detectionsColourTheBandRed()
    {
        InterferenceAdapter adapter;
        adapter.takeMessage(chanConfigFrame({1, 8}));
        adapter.setCurrentView(eMediumTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.takeMessage(detectStatusFrame({{{2, 0}, 1575.42f}, {{2, 1}, 1590.0f}, {{3, 0}, 1227.6f},
                                               {{2, 0}, 1602.0f}}));
        QSignalSpy lv(&adapter, &InterferenceAdapter::esInterferenceInfoLV);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 16));
        QCOMPARE(lv.count(), 0);   // no filter table yet: nothing committed
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}}));
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 16));
        QCOMPARE(lv.count(), 1);
        const BandInterferenceStatus status = adapter.interferenceStatus();
        QCOMPARE(status.detections.value("L1"), QString("@1602.00 MHz,1575.42 MHz"));
        QCOMPARE(status.color, kRed);
        QCOMPARE(status.detectionSupported, 1);
        QCOMPARE(status.lowFrequency, 1550.0f);
        QCOMPARE(status.highFrequency, 1550.0f + 16 * 50000.0f * 1e-6f);
        // One status per filter table.
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 16));
        QCOMPARE(lv.count(), 1);
    }

    void filterColoursTheBandYellow()
    {
        InterferenceAdapter adapter;
        adapter.takeMessage(chanConfigFrame({1, 8}));
        adapter.setCurrentView(eMediumTile);
        adapter.setCurrentTab(H::eL1Band);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 16));
        QSignalSpy filterStatus(&adapter, &InterferenceAdapter::esUpdateFilterStatus);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1, 0, 0.0f, {{1, 0, 0, 1602.4f, 0, 0.5f}}}}));
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 16));
        const BandInterferenceStatus status = adapter.interferenceStatus();
        QCOMPARE(status.filteredSignals.value("GLOL1"), QString("1602.40 MHz"));
        QCOMPARE(status.filteredSignals.value("GPSL1"), QString());
        QCOMPARE(status.filteredSignalCount, 1);
        QCOMPARE(status.color, kYellow);
        QCOMPARE(filterStatus.count(), 1);
        QCOMPARE(filterStatus.at(0).at(0).value<FilterStatusMap>().value(H::eGLONASSL1), true);
        QCOMPARE(filterStatus.at(0).at(0).value<FilterStatusMap>().value(H::eGPSL1), false);
    }

    void largeViewDropsSpectraBeforeTheReceiverConfirmsSettings()
    {
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy plotted(&adapter, &InterferenceAdapter::esupdateFVPSDData);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 8));
        QCOMPARE(plotted.count(), 0);
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        adapter.setSAFFTSize(H::e4K);   // new settings, not yet confirmed
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 8));
        QCOMPARE(plotted.count(), 0);
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 2, 1, 1));
        adapter.takeMessage(psdFrame(H::eGPSL1, 2, 2, 1550.0f, 50000.0f, 8));   // passband: not selected
        QCOMPARE(plotted.count(), 0);
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 2, 1550.0f, 50000.0f, 8));
        QCOMPARE(plotted.count(), 1);
        const QVector<qreal> x = plotted.at(0).at(2).value<QVector<qreal>>();
        const QVector<qreal> y = plotted.at(0).at(3).value<QVector<qreal>>();
        QCOMPARE(x.size(), 8);
        QCOMPARE(y.size(), 8);
        QVERIFY(qAbs(x.first() - 1550.05) < 1e-3);
        QCOMPARE(y.first(), -80.0);
    }

    // A refused settings change: the settings go back to those the receiver
    // reports, the refusal is said, and its spectra are plotted again.
    void refusedSettingsGoBackToTheReportedOnes()
    {
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy plotted(&adapter, &InterferenceAdapter::esupdateFVPSDData);
        QSignalSpy refused(&adapter, &InterferenceAdapter::esSpectralAnalysisRefused);
        QSignalSpy accepted(&adapter, &InterferenceAdapter::esSpectralAnalysisAccepted);
        QSignalSpy fft(&adapter, &InterferenceAdapter::esSAFFTSizeChange);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        adapter.onSATimerHit();   // the plan's command leaves
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        adapter.setSAFFTSize(H::e4K);
        QCOMPARE(fft.count(), 1);
        QCOMPARE(adapter.pendingCommands(),
                 QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, H::e4K, 1, 1)});
        // The answer to the command sent before the change: not the change's.
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 0);
        QCOMPARE(fft.count(), 1);
        adapter.onSATimerHit();   // the changed settings leave
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(),
                 "The receiver refused the spectral analysis settings: " + CGPSDataHelper::commandResponseText(11)
                     + ". The settings shown are those it reports.");
        QCOMPARE(fft.count(), 2);
        QCOMPARE(fft.last().at(0).value<H::eITBFFTSize>(), H::eITBFFTSize(1));
        QCOMPARE(adapter.pendingCommands(),
                 QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1)});
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 8));
        QCOMPARE(plotted.count(), 1);
        // A second refusal has no change left to take back.
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(fft.count(), 2);
        // The OK to a later change is said too: the refusal no longer holds.
        QCOMPARE(accepted.count(), 0);
        adapter.setSAFFTSize(H::e8K);
        adapter.onSATimerHit();
        adapter.takeMessage(responseFrame(1967, 1));
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(refused.count(), 1);
    }

    // A settings change whose command the receiver leaves unanswered: once
    // the bound has passed since it left, the settings go back to those the
    // receiver reports and the view says so; an answer in time, or the
    // receiver's report of the new settings, leaves the change standing.
    void unansweredSettingsGoBackToTheReportedOnes_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("goesBack");
        QTest::newRow("silent") << "silent" << true;
        QTest::newRow("answers OK") << "ok" << false;
        QTest::newRow("reports the new settings") << "reports" << false;
    }
    void unansweredSettingsGoBackToTheReportedOnes()
    {
        QFETCH(QString, receiver);
        QFETCH(bool, goesBack);
        // The bound: 200 ms, well inside the pace's first second.
        CTimeScale::setFactor(0.02);
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy said(&adapter, &InterferenceAdapter::esSpectralAnalysisRefused);
        QSignalSpy fft(&adapter, &InterferenceAdapter::esSAFFTSizeChange);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        adapter.onSATimerHit();   // the plan's command leaves
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        adapter.takeMessage(responseFrame(1967, 1));
        adapter.setSAFFTSize(H::e4K);
        // Not before the change's command has left.
        QTest::qWait(CTimeScale::scaled(InterferenceAdapter::kChangeAnswerBoundMs) + 100);
        QCOMPARE(said.count(), 0);
        adapter.onSATimerHit();   // the changed settings leave
        if (receiver == "ok")
            adapter.takeMessage(responseFrame(1967, 1));
        else if (receiver == "reports")
            adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, H::e4K, 1, 1));
        QTest::qWait(CTimeScale::scaled(InterferenceAdapter::kChangeAnswerBoundMs) + 300);
        if (!goesBack) {
            QCOMPARE(said.count(), 0);
            QCOMPARE(fft.last().at(0).value<H::eITBFFTSize>(), H::e4K);
            return;
        }
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(), QString("The receiver did not answer the spectral analysis settings. "
                                                      "The settings shown are those it reports."));
        QCOMPARE(fft.last().at(0).value<H::eITBFFTSize>(), H::eITBFFTSize(1));
        QCOMPARE(adapter.pendingCommands(),
                 QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1)});
        // Its late answer changes nothing more.
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(said.count(), 1);
    }

    // A change made before the receiver reported any settings: a refusal or
    // silence is said, and the settings go back to those asked for before
    // the change, so that no later plan asks again for what it refused; an
    // answer of OK leaves the change standing.
    void changeBeforeAnyReportEndsWithTheReceiversAnswer_data()
    {
        QTest::addColumn<int>("answer");   // response code; 0: none
        QTest::addColumn<QString>("said");
        const QString before =
            QStringLiteral(" It has reported no settings yet; the settings shown are those asked for before the change.");
        QTest::newRow("refused") << 11
                                 << "The receiver refused the spectral analysis settings: "
                                        + CGPSDataHelper::commandResponseText(11) + "." + before;
        QTest::newRow("silent") << 0 << "The receiver did not answer the spectral analysis settings." + before;
        QTest::newRow("accepted") << 1 << QString();
    }
    void changeBeforeAnyReportEndsWithTheReceiversAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QString, said);
        CTimeScale::setFactor(0.02);
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy refused(&adapter, &InterferenceAdapter::esSpectralAnalysisRefused);
        QSignalSpy interval(&adapter, &InterferenceAdapter::esSAUpdateIntervalChange);
        QSignalSpy fft(&adapter, &InterferenceAdapter::esSAFFTSizeChange);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        adapter.onSATimerHit();   // the plan's command leaves
        adapter.takeMessage(responseFrame(1967, 1));
        // Two changes, the second before the first is answered: both go back.
        adapter.setSAUpdateInterval(0.5f);
        adapter.setSAFFTSize(H::e4K);
        adapter.onSATimerHit();   // the changed settings leave
        if (answer != 0)
            adapter.takeMessage(responseFrame(1967, quint32(answer)));
        else
            QTest::qWait(CTimeScale::scaled(InterferenceAdapter::kChangeAnswerBoundMs) + 300);
        if (said.isEmpty()) {
            QCOMPARE(refused.count(), 0);
            QCOMPARE(adapter.updatePeriod(), 500);
            QCOMPARE(fft.last().at(0).value<H::eITBFFTSize>(), H::e4K);
            return;
        }
        QTRY_COMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), said);
        QCOMPARE(interval.last().at(0).toUInt(), 200u);
        QCOMPARE(fft.last().at(0).value<H::eITBFFTSize>(), H::eITBFFTSize(1));
        QCOMPARE(adapter.paceInterval(), 1200);
        QCOMPARE(adapter.pendingCommands(),
                 QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1)});
        // Another refusal has no change left to take back.
        adapter.onSATimerHit();
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 1);
    }

    // A refusal while the receiver reports the longest update interval its
    // 32-bit field holds: the commands are paced by the longest interval a
    // timer can hold, never by an overflowed, negative one.
    void refusalUnderTheLongestReportedIntervalKeepsAPace()
    {
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy refused(&adapter, &InterferenceAdapter::esSpectralAnalysisRefused);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        adapter.onSATimerHit();
        const int longest = std::numeric_limits<int>::max();
        adapter.takeMessage(spectralAnalysisFrame(1, 0, longest, 1, 1, 1));
        adapter.setSAUpdateInterval(1.0f);
        adapter.takeMessage(responseFrame(1967, 11));   // the command sent before the change
        adapter.onSATimerHit();
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(adapter.paceInterval(), longest);
        QCOMPARE(adapter.pendingCommands(),
                 QStringList{InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, longest, 1, 1, 1)});
    }

    // The agent's first request is answered too: counted, its answer and
    // the plan's are not taken for the answer to a change made after them.
    void anAnswerBeforeTheChangeIsNotTheChangesAnswer()
    {
        InterferenceAdapter adapter;
        adapter.countSentCommand(InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 200, 1, 1, 1));
        showL1BeforeDecimation(adapter, eLargeTile);
        QSignalSpy refused(&adapter, &InterferenceAdapter::esSpectralAnalysisRefused);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        adapter.onSATimerHit();   // the plan's command leaves
        adapter.takeMessage(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        adapter.setSAFFTSize(H::e4K);
        adapter.takeMessage(responseFrame(1967, 1));    // the first request's
        adapter.takeMessage(responseFrame(1967, 11));   // the plan's, sent before the change
        QCOMPARE(refused.count(), 0);
        adapter.onSATimerHit();   // the changed settings leave
        adapter.takeMessage(responseFrame(1967, 11));
        QCOMPARE(refused.count(), 1);
    }

    // The FFT size the receiver reports goes back in the next command as the
    // receiver said it, also a size this program has no name for: a change
    // of another setting by the user must not change the size. The settings
    // panel shows no size for one it cannot name.
    void reportedFFTSizeGoesBackAsReported_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("shown");
        QTest::newRow("known size") << int(H::e8K) << int(H::e8K);
        QTest::newRow("largest") << int(H::e64K) << int(H::e64K);
        QTest::newRow("unknown size") << 9 << int(H::eUnknownITBFFTSize);
        QTest::newRow("unknown, next above the largest") << 7 << int(H::eUnknownITBFFTSize);
    }
    void reportedFFTSizeGoesBackAsReported()
    {
        QFETCH(int, reported);
        QFETCH(int, shown);
        InterferenceAdapter adapter;
        showL1BeforeDecimation(adapter, eFullViewTile);
        adapter.takeMessage(filtTableFrame({{H::eGPSL1, 0}}));
        QSignalSpy fft(&adapter, &InterferenceAdapter::esSAFFTSizeChange);
        QSignalSpy plotted(&adapter, &InterferenceAdapter::esupdateFVPSDData);
        adapter.takeMessage(spectralAnalysisFrame(1, H::eGPSL1, 200, reported, 1, 1));
        QCOMPARE(fft.count(), 1);
        QCOMPARE(int(fft.at(0).at(0).value<H::eITBFFTSize>()), shown);
        // The receiver's settings are the current ones: its spectra are plotted.
        adapter.takeMessage(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 8));
        QCOMPARE(plotted.count(), 1);

        adapter.setSATimeAveraging(4);
        QCOMPARE(adapter.pendingCommands().size(), 1);
        const QString command = adapter.pendingCommands().first();
        QCOMPARE(int(field(command, 3)), reported);
        QCOMPARE(int(field(command, 4)), 4);
        // Re-published, the size is shown as before.
        adapter.publishAll();
        QCOMPARE(int(fft.last().at(0).value<H::eITBFFTSize>()), shown);
    }

    void hdrAndRefreshCommands()
    {
        InterferenceAdapter adapter;
        QSignalSpy sent(&adapter, &InterferenceAdapter::esABBCommandRequest);
        adapter.enableHDRMode(true, H::eL5);
        QCOMPARE(sent.count(), 1);
        const QByteArray hdr = bytesOf(sent.at(0).at(0).toString());
        QCOMPARE(qFromLittleEndian<quint16>(hdr.constData() + 4), quint16(2039));
        QCOMPARE(hdr.mid(28, 8), QByteArray::fromHex("0500000001000000"));

        // A band without tracked signals: nothing to refresh, never frequency -1.
        adapter.setCurrentTab(H::eL5Band);
        adapter.onRefreshData(H::ePOSTDECIMATION, H::eGPSL5);
        QCOMPARE(sent.count(), 1);
        adapter.takeMessage(chanConfigFrame({19}));
        adapter.onRefreshData(H::ePOSTDECIMATION, H::eGALILEOE5A);
        QCOMPARE(sent.count(), 2);
        QCOMPARE(int(field(sent.at(1).at(0).toString(), 1)), int(H::eGPSL5));
    }

    void filterAnswersPassOnlyAsResponses()
    {
        InterferenceAdapter adapter;
        QSignalSpy prog(&adapter, &InterferenceAdapter::esItProgFiltConfigCommandResponse);
        QSignalSpy bandPass(&adapter, &InterferenceAdapter::esItBandpassConfigCommandResponse);
        adapter.takeMessage(responseFrame(2000, 1));
        QCOMPARE(prog.count(), 1);
        QCOMPARE(prog.at(0).at(0).toString(), QString("OK"));
        // A routed log of the id (no response bit) is no answer.
        adapter.takeMessage(binary(2000, QByteArray(24, '\0')));
        QCOMPARE(prog.count(), 1);
        adapter.takeMessage(responseFrame(1999, 213));
        QCOMPARE(bandPass.count(), 1);
        QCOMPARE(bandPass.at(0).at(0).toString(), QString("Cascade Filters Cannot Be Applied."));
        // A command the receiver does not know says what that means and what to do.
        adapter.takeMessage(responseFrame(2000, 6));
        QCOMPARE(prog.count(), 2);
        const QString unknown = prog.at(1).at(0).toString();
        QVERIFY2(unknown.startsWith("INVALID MESSAGE ID: the receiver does not know this filter command"),
                 qPrintable(unknown));
        QVERIFY(unknown.contains("Update the receiver's firmware"));
    }

    // The answer to an HDR switch is a response: a refusal names the band,
    // the mode asked for and what to do; OK is no refusal.
    void hdrRefusalSaysWhatWasRefused_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("band");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << true << int(H::eL1) << 1u << QString();
        QTest::newRow("to HDR refused")
            << true << int(H::eL1) << 7u
            << "The receiver refused to switch the L1 front end to HDR mode: " + CGPSDataHelper::commandResponseText(7)
                   + ". The band stays in the mode the switch shows; try again, or check that the receiver offers "
                     "HDR on this band.";
        QTest::newRow("unknown command")
            << false << int(H::eL5) << 6u
            << "The receiver refused to switch the L5 front end back from HDR mode: INVALID MESSAGE ID. Its firmware "
               "does not know the HDR command; the band stays in the mode the switch shows.";
    }

    void hdrRefusalSaysWhatWasRefused()
    {
        QFETCH(bool, on);
        QFETCH(int, band);
        QFETCH(quint32, code);
        QFETCH(QString, text);
        InterferenceAdapter adapter;
        QSignalSpy refused(&adapter, &InterferenceAdapter::esHdrModeRefused);
        QSignalSpy accepted(&adapter, &InterferenceAdapter::esHdrModeAccepted);
        QSignalSpy modes(&adapter, &InterferenceAdapter::esHdrStatusData);
        adapter.enableHDRMode(on, H::eItFrontEndFreqBands(band));
        adapter.takeMessage(responseFrame(2039, code));
        QCOMPARE(modes.count(), 0);
        QCOMPARE(refused.count(), text.isEmpty() ? 0 : 1);
        // An OK is said too: it takes an earlier refusal's text away.
        QCOMPARE(accepted.count(), text.isEmpty() ? 1 : 0);
        if (!text.isEmpty())
            QCOMPARE(refused.at(0).at(0).toString(), text);
    }
};

QTEST_GUILESS_MAIN(TestInterferenceAdapter)
#include "tst_interferenceadapter.moc"
