/*
 * Plays a generated recording through the whole chain from file to plot. CFileDevice emits the
 * bytes, CGPSParser turns them into messages, CBrokerage passes them to CConstellationViewAgent,
 * and the agent's signals fill a SkyPlot. The connections and log requests are made before
 * connectToReceiver starts playback, and the message catalogue is loaded before the test runs.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "CBrokerage.h"
#include "CConstellationViewAgent.h"
#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "CSatelliteShape.h"
#include "CSkyPlotDataPanel.h"
#include "CTimeScale.h"
#include "ConstellationFrames.h"
#include "ShippedCatalogue.h"
#include "SkyPlot.h"

using namespace ConstellationFrames;

namespace {
constexpr double kFastScale = 0.005; // a second of receiver time plays in 5 ms
constexpr quint32 kStartMs = 300000000;

// Two epochs of TRACKSTAT and SATVIS2 for GPS, GLONASS, Galileo, BeiDou and QZSS.
QByteArray recording()
{
    QByteArray bytes;
    for (int epoch = 0; epoch < 2; ++epoch) {
        // The value is shared and set through the returned reference: 300000000 for the first
        // epoch, 300001000 for the second. It goes back to 0 at the end so that later frames don't
        // inherit it.
        receiverMilliseconds() = kStartMs + quint32(epoch) * 1000;
        // Ten entries describe nine satellites, because PRN 5 of system 0 appears twice with
        // different signals. The plot data must therefore reach size 9, not 10.
        bytes += trackStat({{5, 0, 0, 47.0f}, {5, 0, 5, 40.0f}, {12, 0, 0, 38.0f}, {29, 0, 0, 30.0f, 9},
                            {45, 1, 0, 44.0f}, {52, 1, 0, 46.0f}, {11, 3, 1, 48.0f},
                            {24, 3, 1, 36.0f, 17}, {19, 4, 0, 42.0f}, {194, 5, 0, 45.5f}});
        // Only PRN 5 moves between the epochs, from 62 to 63 degrees, which lets the test tell the
        // second epoch from the first.
        bytes += satVis2(0, {{5, 62.0 + epoch, 45.0}, {12, 35.0, 120.0}, {29, 12.0, 300.0}});
        // SATVIS2 numbers things differently from TRACKSTAT above: satellites 45 and 52 are 8 and
        // 15 here, 37 less, and systems 3, 4 and 5 become 5, 6 and 7.
        bytes += satVis2(1, {{8, 50.0, 200.0}, {15, 25.0, 80.0}});
        bytes += satVis2(5, {{11, 70.0, 330.0}, {24, 20.0, 160.0}});
        bytes += satVis2(6, {{19, 40.0, 250.0}});
        bytes += satVis2(7, {{194, 55.0, 10.0}});
        bytes += elevationCutoff(0, 10.0f);
    }
    receiverMilliseconds() = 0;
    return bytes;
}
} // namespace

// A played recording feeds a connection's agent and a full-view sky plot.
class TestSkyPlotPlayback : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }
    void init() { CTimeScale::setFactor(kFastScale); }
    void cleanup() { CTimeScale::setFactor(1.0); }

    void playedSatellitesStandOnTheFullViewPlot()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/sky.gps");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recording());
        file.close();

        CFileDevice device(path);
        CBrokerage brokerage;
        brokerage.setDevice(&device);
        CGPSParser parser;
        connect(&device, &CFileDevice::sendDataToMainThread, &parser,
                [&parser](QByteArray data) { parser.receivePacket(data); });
        // The parser has two overloads of one signal, keyed by numeric id and by text name. Their
        // slots differ only in the case of one letter, so take care when editing.
        connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                &brokerage, &CBrokerage::routeToBroker);
        connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                &brokerage, &CBrokerage::routeTobroker);

        CConstellationViewAgent agent;
        agent.setBrokerage(&brokerage);
        for (quint16 id : {quint16(83), quint16(1043), quint16(1735)})
            agent.requestLog(id, eBinaryMessage, 1, 0.0, 0.0, 1, QStringLiteral("THISPORT_30"));

        QWidget window;
        window.resize(1000, 600);
        window.setStyleSheet(QStringLiteral("background: rgb(255, 255, 255);"));
        SkyPlot plot(&window);
        plot.setActive(false);
        plot.setPlotArea(QRectF(0, 0, 1000, 600));
        plot.setGeometry(0, 0, 1000, 600);
        plot.setTileSize(5);
        plot.activate(SkyPlot::kCurrentSize);
        connect(&agent, &CConstellationViewAgent::updatePlotData, &plot, &SkyPlot::setPlotData);
        connect(&agent, &CConstellationViewAgent::updateMaskAngleData, &plot, &SkyPlot::setMaskAngles);

        QVERIFY(device.connectToReceiver());
        // This wait can end after the first epoch, when all nine satellites are known; the next
        // one ends only once the second epoch has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(agent.plotData().size(), 9, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(agent.plotData().value("5_0").elevation == 63.0, 5000);
        device.closeConnection();

        // Three GPS satellites are tracked and PRN 29 carries the non-zero code 9, which leaves
        // two of three.
        QCOMPARE(agent.getConstellationData().systemTexts.value(0), QStringLiteral("2/3"));
        QCOMPARE(plot.symbols().size(), 9);
        // Keys join the PRN and the TRACKSTAT system number, so this is PRN 11 of system 3.
        plot.onSatelliteClicked(QStringLiteral("11_3"));
        QCOMPARE(plot.dataPanel()->valueText(CSkyPlotDataPanel::eSystemRow), QStringLiteral("GALILEO"));
        QVERIFY(plot.symbol("11_3")->isSelected());
        QVERIFY(plot.maskCircle(0) && plot.maskCircle(0)->isVisible());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            window.grab().save(shots + QStringLiteral("/skyplot_fullview.png"));
    }
};

QTEST_MAIN(TestSkyPlotPlayback)
#include "tst_skyplotplayback.moc"
