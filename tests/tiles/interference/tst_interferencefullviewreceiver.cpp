#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CCustomLoader.h"
#include "CGPSParser.h"
#include "CInterferenceCursorWidget.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CTestReceiver.h"
#include "CommandEncoders.h"
#include "CWaterfallPlot.h"
#include "CustomITBBtnGroup.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"
#include "InterferenceFullView.h"
#include "InterferencePlot.h"
#include "LogRequests.h"
#include "ScreenDpi.h"
#include "ShippedCatalogue.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {
constexpr int kWaitMs = 10000;
constexpr quint16 kSpectralAnalysisId = 1967;
constexpr quint16 kFrontEndModeId = 2039;

QList<QByteArray> framesOf(const CTestReceiver& receiver, quint16 id)
{
    QList<QByteArray> frames;
    for (const QByteArray& frame : receiver.binaryFrames())
        if (frame.size() >= 28 && qFromLittleEndian<quint16>(frame.constData() + 4) == id)
            frames << frame;
    return frames;
}

// A spectrum around the signal's centre with a narrow peak, as the receiver
// sends it for one trace.
QByteArray spectrum(int frequency, int source, float centreMhz)
{
    QByteArray body;
    const int count = 400;
    const float stepHz = 50000.0f;
    appendU32(body, quint32(frequency) | (quint32(source) << 5) | (quint32(H::e2K) << 8));
    appendFloat(body, centreMhz - count / 2 * stepHz * 1e-6f);
    appendFloat(body, stepHz);
    appendU32(body, quint32(count));
    for (int i = 0; i < count; ++i) {
        const int distance = qAbs(i - count / 2);
        const double db = -115.0 + 25.0 * qExp(-distance / 60.0) + (distance < 4 ? 12.0 : 0.0) + (i % 5) * 0.6;
        appendU16(body, quint16((db + 200.0) * 256.0));
    }
    return log(1968, body);
}

// Saves a picture of the view when TARVIK_SCREENSHOT_DIR names a folder.
void saveShot(QWidget& view, const QString& name)
{
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(300);   // the plots drew what came, for the picture
    QVERIFY(view.grab().save(QDir(dir).filePath(name)));
}
} // namespace

// One band's full view wired to the interference agent and adapter as the
// tile wires them, against the scripted receiver over TCP: an L1/L2/L5
// receiver with GPS and Galileo that answers every spectral-analysis command
// with the spectra of the band.
class TestInterferenceFullViewReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        registerInterferenceMetaTypes();
        QVERIFY(loadShippedCatalogue(m_database));
        framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    }
    void cleanupTestCase() { m_database.clear(); }

    void wideBandThenPassBandThenHdr()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerLog(37, {versionFrame("T2NRNNCBES1")});
        // GPS L1/L2/L5 and Galileo E1/E5a/E5b.
        receiver.answerLog(1148, {chanConfigFrame({H::eChanConfigGPSL1L2PL2CL5, H::eChanConfigGALE1E5AE5B})});
        // GPS L1 with its band-pass filter on and a programmable notch PF1
        // (switch, id, mode, frequency, -, width).
        receiver.answerLog(1991, {filtTableFrame({{H::eGPSL1, 0, 1, 1575.42f, {{1, 1, 0, 1576.5f, 0, 2}}},
                                                  {H::eGALILEOE1, 1}, {H::eGPSL2, 2}, {H::eGPSL5, 3},
                                                  {H::eGALILEOE5A, 4}, {H::eGALILEOE5B, 5}})});
        // The receiver reports the settings the adapter starts with.
        receiver.answerLog(1967, {spectralAnalysisFrame(1, 0, 200, H::e2K, 1, 1)});
        receiver.answerBinary(kSpectralAnalysisId, receiver.responseFrame(kSpectralAnalysisId, 1)
                                                       + spectrum(H::eGPSL1, H::ePREDECIMATION, 1575.42f)
                                                       + spectrum(H::eGPSL1, H::ePOSTFILTER, 1575.42f)
                                                       + spectrum(H::eGALILEOE1, H::ePOSTDECIMATION, 1575.42f));
        // The receiver refuses the HDR switch: "PARAMETER ... INVALID" (7).
        receiver.answerCommand(kFrontEndModeId, 7);

        CNetworkDevice device(receiver.networkName());
        device.deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, QStringLiteral("TCP")}, {eNetworkAddress, QStringLiteral("127.0.0.1")},
             {eNetworkPort, receiver.networkPort()}});
        CConfig config(QStringLiteral("itk"), 99);
        CGPSParser parser;
        QObject::connect(&device, SIGNAL(sendDataToMainThread(QByteArray)), &parser,
                         SLOT(receivePacket(QByteArray)));
        QObject::connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                         config.brokerage(), &CBrokerage::routeToBroker);
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        QVERIFY(device.connectToReceiver());

        CInterferenceToolboxViewAgent agent(false, QString());
        InterferenceAdapter* adapter = agent.adapter();
        agent.setBrokerage(config.brokerage());

        // Laid out as on a 1920-pixel screen of 96 DPI, scaled as the screen's DPI is.
        const double scale = screenDpi() / 96.0;
        InterferenceFullView view(int(1920 * scale), nullptr);
        view.setDeviceInfo(agent.connectionInfo().first, agent.connectionInfo().second);
        wire(view, adapter);
        QMetaObject::invokeMethod(adapter, "setCurrentView", Qt::QueuedConnection,
                                  Q_ARG(GRIDSquaredTileSize, eFullViewTile));
        QMetaObject::invokeMethod(adapter, "setCurrentTab", Qt::QueuedConnection,
                                  Q_ARG(CGPSDataHelper::eGNSSFrequencyBand, H::eL1Band));
        view.onActiveBandChanged(H::eL1Band);
        view.setBand(H::eL1Band);
        view.setTileSize(eFullViewTile);
        view.setFullViewMode(true);
        view.resize(int(1500 * scale), int(860 * scale));
        view.show();
        // As the tile does when it takes the full view.
        view.refreshView();

        agent.sendInitialSpectralAnalysis();
        const QString port = QStringLiteral("THISPORT_30");
        agent.requestLog(37, eBinaryMessage, eOnce, 0, 0, 1, port);
        agent.requestLog(1148, eBinaryMessage, eOnce, 0, 0, 1, port);
        agent.requestLog(1991, eBinaryMessage, eOnTime, 1.0, 0, 1, port);
        agent.requestLog(1967, eBinaryMessage, eOnChanged, 0, 0, 1, port);
        agent.requestLog(1968, eBinaryMessage, eOnNew, 0, 0, 1, port);
        agent.requestLog(kFrontEndModeId, eBinaryMessage, eOnChanged, 0, 0, 1, port);

        // The band's systems reach the constellation bar; the wideband
        // spectrum arrives and the loader goes.
        const QString galileo = QString::number(H::eGalileoSystem);
        QTRY_VERIFY_WITH_TIMEOUT(view.constellationBar()->button(galileo), kWaitMs);
        QVERIFY(view.constellationBar()->button(QString::number(H::eGPSSystem)));
        const QString wideKey = makeTraceKey(H::ePREDECIMATION, H::eGPSL1);
        QTRY_VERIFY_WITH_TIMEOUT(view.spectrumPlot()->graph(wideKey)
                                     && !view.spectrumPlot()->graph(wideKey)->data()->isEmpty(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view.loader()->isVisible(), kWaitMs);
        QCOMPARE(view.titleText(), QStringLiteral("WideBand Data Plot - L1"));
        // The receiver's filters are listed; with the post-filtered trace the
        // batch holds two traces, each with its refresh button.
        QTRY_COMPARE_WITH_TIMEOUT(view.filterRows().value(0).size(), 1, kWaitMs);
        QCOMPARE(view.filterRows().value(1).size(), 1);
        QCOMPARE(view.filterRows().value(0).first()->toolTip(), QStringLiteral("PF1 GPSL1 1576.5MHz 2MHz"));
        QTRY_VERIFY_WITH_TIMEOUT(view.isMultiTrace(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view.loader()->isVisible(), kWaitMs);
        saveShot(view, QStringLiteral("itkview2-fullview.png"));

        // Galileo: the receiver hears the passband command of Galileo E1.
        const QByteArray passband =
            InterferenceAdapter::spectralAnalysisCommand(H::ePOSTDECIMATION, H::eGALILEOE1, 200, H::e2K, 1, 1)
                .toLatin1();
        QVERIFY(!framesOf(receiver, kSpectralAnalysisId).contains(passband));
        view.constellationBar()->button(galileo)->click();
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(receiver, kSpectralAnalysisId).contains(passband), kWaitMs);
        const QString passKey = makeTraceKey(H::ePOSTDECIMATION, H::eGALILEOE1);
        QTRY_VERIFY_WITH_TIMEOUT(view.spectrumPlot()->graph(passKey)
                                     && !view.spectrumPlot()->graph(passKey)->data()->isEmpty(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view.loader()->isVisible(), kWaitMs);

        // The HDR switch: the receiver hears ITFRONTENDMODE.
        QVERIFY(framesOf(receiver, kFrontEndModeId).isEmpty());
        view.hdrSwitch()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!framesOf(receiver, kFrontEndModeId).isEmpty(), kWaitMs);
        QCOMPARE(framesOf(receiver, kFrontEndModeId).first(),
                 buildItFrontEndModeCommand(H::eL1, H::eHDR).toLatin1());
        // The refusal is said where the view says refused commands; the switch stays off.
        QLabel* refusal = view.filterSection()->refusalLabel();
        QTRY_VERIFY_WITH_TIMEOUT(refusal->isVisible(), kWaitMs);
        QVERIFY2(refusal->text().startsWith("The receiver refused to switch the L1 front end to HDR mode: "),
                 qPrintable(refusal->text()));
        QVERIFY(!view.hdrSwitch()->isChecked());
        // The refusal's lines push no button of the filter rows out of the box.
        QCoreApplication::processEvents();
        for (QWidget* row : view.filterRows().value(0) + view.filterRows().value(1)) {
            for (QPushButton* button : row->findChildren<QPushButton*>()) {
                if (button->isHidden())
                    continue;
                const QRect inSection(button->mapTo(view.filterSection(), QPoint(0, 0)), button->size());
                QVERIFY2(view.filterSection()->rect().contains(inSection), qPrintable(button->text()));
                QCOMPARE(button->visibleRegion().boundingRect().size(), button->size());
            }
        }
        // The cursors move down with the section's new height.
        QTRY_VERIFY_WITH_TIMEOUT(view.cursorPanel()->geometry().top() > view.filterSection()->geometry().bottom(),
                                 kWaitMs);
        saveShot(view, QStringLiteral("itkview2-fullview-hdr-refused.png"));

        // The receiver takes the next try: its OK replaces the refusal's text.
        receiver.answerCommand(kFrontEndModeId, 1);
        view.hdrSwitch()->click();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kFrontEndModeId).size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(refusal->isHidden(), kWaitMs);

        // The waterfall fills from the passband spectra the receiver keeps sending.
        view.waterfallButton()->click();
        receiver.emitEvery(spectrum(H::eGALILEOE1, H::ePOSTDECIMATION, 1575.42f), 150);
        QTRY_VERIFY_WITH_TIMEOUT(rowsOf(view) >= 5, kWaitMs);
        saveShot(view, QStringLiteral("itkview2-fullview-waterfall.png"));
        receiver.stopLogs();
        device.closeConnection();
    }

private:
    static int rowsOf(InterferenceFullView& view)
    {
        int rows = 0;
        for (const QVector<double>& row : view.waterfallPlot()->powerHistory())
            rows += row.isEmpty() ? 0 : 1;
        return rows;
    }

    // As the interference tile wires a band's view to its adapter.
    static void wire(InterferenceFullView& view, InterferenceAdapter* adapter)
    {
        const auto q = Qt::QueuedConnection;
        connect(&view, &InterferenceFullView::esDataSourceChange, adapter, &InterferenceAdapter::setCurrentDataSource, q);
        connect(&view, &InterferenceFullView::esConstellationChange, adapter,
                &InterferenceAdapter::setCurrentConstellation, q);
        connect(&view, &InterferenceFullView::esFrequencyChange, adapter, &InterferenceAdapter::setCurrentFrequency, q);
        connect(&view, &InterferenceFullView::esRefreshData, adapter, &InterferenceAdapter::onRefreshData, q);
        connect(&view, &InterferenceFullView::esHdrModeChanged, adapter, &InterferenceAdapter::enableHDRMode, q);
        connect(&view, &InterferenceFullView::esRetryCommands, adapter, &InterferenceAdapter::onRetryCommands, q);
        connect(&view, &InterferenceFullView::esPSDUpdateValueChanged, adapter,
                &InterferenceAdapter::setSAUpdateInterval, q);
        connect(&view, &InterferenceFullView::esFFTSizeValueChanged, adapter, &InterferenceAdapter::setSAFFTSize, q);
        connect(&view, &InterferenceFullView::esTimeAvgValueChanged, adapter, &InterferenceAdapter::setSATimeAveraging,
                q);
        connect(&view, &InterferenceFullView::esSubCarrierAvgValueChanged, adapter,
                &InterferenceAdapter::setSASubCarrierAveraging, q);
        connect(adapter, &InterferenceAdapter::esupdateFVPSDData, &view, &InterferenceFullView::updatePlot, q);
        connect(adapter, &InterferenceAdapter::esUpdateFilterStatus, &view, &InterferenceFullView::onFilterStatus, q);
        connect(adapter, &InterferenceAdapter::esSupportedSystems, &view, &InterferenceFullView::onSupportedSystemsInfo,
                q);
        connect(adapter, &InterferenceAdapter::esSACommandsSent, &view, &InterferenceFullView::onSACommandsSent, q);
        connect(adapter, &InterferenceAdapter::esDetailFilterData, &view, &InterferenceFullView::onDetailedFilterData,
                q);
        connect(adapter, &InterferenceAdapter::esDigitalPaths, &view, &InterferenceFullView::onDigitalPaths, q);
        connect(adapter, &InterferenceAdapter::esHdrModeRefused, &view, &InterferenceFullView::onHdrModeRefused, q);
        connect(adapter, &InterferenceAdapter::esHdrModeAccepted, &view, &InterferenceFullView::onHdrModeAccepted, q);
        connect(adapter, &InterferenceAdapter::esSAFFTSizeChange, &view, &InterferenceFullView::onSAFFTSizeChange, q);
        connect(adapter, &InterferenceAdapter::esSASubCarrierAveragingChange, &view,
                &InterferenceFullView::onSASubCarrierAveragingChange, q);
        connect(adapter, &InterferenceAdapter::esSATimeAveragingChange, &view,
                &InterferenceFullView::onSATimeAveragingChange, q);
        connect(adapter, &InterferenceAdapter::esSAUpdateIntervalChange, &view,
                &InterferenceFullView::onSAUpdateIntervalChange, q);
        connect(adapter, &InterferenceAdapter::esHdrStatusData, &view, &InterferenceFullView::onHdrStatusData, q);
        connect(adapter, &InterferenceAdapter::esItProgFiltConfigCommandResponse, &view,
                &InterferenceFullView::esFilterErrorMessage, q);
        connect(adapter, &InterferenceAdapter::esItBandpassConfigCommandResponse, &view,
                &InterferenceFullView::esBandpassFilterErrorMessage, q);
        // Once the receiver's capabilities are known the tile has the adapter
        // publish everything it knows to its pages and views.
        connect(adapter, &InterferenceAdapter::esConstellationInfo, adapter, &InterferenceAdapter::publishAll, q);
    }
};

QTEST_MAIN(TestInterferenceFullViewReceiver)
#include "tst_interferencefullviewreceiver.moc"
