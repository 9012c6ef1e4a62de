/*
 * Runs the interference agent against a scripted receiver on a local TCP connection and checks the
 * spectral analysis commands that reach it. Received bytes go from the device through the parser
 * to the brokerage, which is also given the device to work with. The receiver's answers are set
 * before anything connects, and the adapter's view, band, source and interval are queued before
 * the agent gets its brokerage. The first command is compared byte for byte; the planned one only
 * has to appear among the frames received.
 */
#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSParser.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CTestReceiver.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {
constexpr int kWaitMs = 8000;
constexpr quint16 kSpectralAnalysisId = 1967;

// Keeps the frames whose header carries the given message id, a little-endian 16-bit value at byte
// 4: bytes AF 07 read as 0x07AF, which is 1967. Skipping frames shorter than the 28-byte header
// also keeps that read inside the frame.
QList<QByteArray> framesOf(const CTestReceiver& receiver, quint16 id)
{
    QList<QByteArray> frames;
    for (const QByteArray& frame : receiver.binaryFrames())
        if (frame.size() >= 28 && qFromLittleEndian<quint16>(frame.constData() + 4) == id)
            frames << frame;
    return frames;
}
} // namespace

// The interference agent and adapter against the scripted receiver over TCP:
// an L1/L2 receiver with an interference toolkit.
class TestInterferenceReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    }
    void cleanupTestCase() { m_database.clear(); }

    void firstCommandThenThePacedPlan()
    {
        // Declared first so that it is destroyed last, after the device, the config and the agent
        // that depend on the connection.
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerLog(37, {versionFrame("D2NRNNCBES1")});
        receiver.answerLog(1148, {chanConfigFrame({1, 8})});
        receiver.answerLog(1991, {filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}})});
        receiver.answerLog(1967, {spectralAnalysisFrame(1, 0, 500, 1, 1, 1)});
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
        int constellations = 0;
        // With this as the context object the lambda runs in the test's own thread, so the counter
        // needs no lock.
        connect(adapter, &InterferenceAdapter::esConstellationInfo, this, [&] { ++constellations; });
        // Queued calls run from the adapter's event loop in the order they were posted.
        QMetaObject::invokeMethod(adapter, "setCurrentView", Qt::QueuedConnection,
                                  Q_ARG(GRIDSquaredTileSize, eLargeTile));
        QMetaObject::invokeMethod(adapter, "setCurrentTab", Qt::QueuedConnection,
                                  Q_ARG(CGPSDataHelper::eGNSSFrequencyBand, H::eL1Band));
        QMetaObject::invokeMethod(adapter, "setCurrentDataSource", Qt::QueuedConnection,
                                  Q_ARG(DataSourceList, DataSourceList{H::ePREDECIMATION}));
        // The 0.5 given here becomes the 500 of the planned command below; the first command still
        // has 200.
        QMetaObject::invokeMethod(adapter, "setSAUpdateInterval", Qt::QueuedConnection, Q_ARG(float, 0.5f));

        agent.setBrokerage(config.brokerage());
        QCOMPARE(agent.connectionInfo().first, 2);
        agent.sendInitialSpectralAnalysis();
        const QString port = QStringLiteral("THISPORT_30");
        agent.requestLog(37, eBinaryMessage, eOnce, 0, 0, 1, port);
        agent.requestLog(1148, eBinaryMessage, eOnce, 0, 0, 1, port);
        agent.requestLog(1991, eBinaryMessage, eOnTime, 1.0, 0, 1, port);
        agent.requestLog(1967, eBinaryMessage, eOnChanged, 0, 0, 1, port);

        QTRY_VERIFY_WITH_TIMEOUT(!framesOf(receiver, kSpectralAnalysisId).isEmpty(), kWaitMs);
        // After the 28 header bytes the expected frame holds six little-endian 32-bit values, 1,
        // 0, 200 (C8 hex), 1, 1 and 1, then four checksum bytes.
        QCOMPARE(framesOf(receiver, kSpectralAnalysisId).first(),
                 QByteArray::fromHex("AA44121CAF0700C0180000000000000000000000000000000000000001000000"
                                     "00000000C800000001000000010000000100000093521B33"));
        QTRY_COMPARE_WITH_TIMEOUT(constellations, 1, kWaitMs);
        // The plan of the large view: the wideband GPS L1 spectrum at the new
        // period, one interval (1500 ms) after the filter table gave the paths.
        const QByteArray planned = InterferenceAdapter::spectralAnalysisCommand(1, H::eGPSL1, 500, 1, 1, 1).toLatin1();
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(receiver, kSpectralAnalysisId).contains(planned), kWaitMs);
        QCOMPARE(int(adapter->frequencyCapability()), 2);
        device.closeConnection();
    }
};

QTEST_MAIN(TestInterferenceReceiver)
#include "tst_interferencereceiver.moc"
