/*
 * Runs a position confidence tile against a scripted receiver on the local host and checks that
 * the tile's colour follows the DOPs sent to it. Bytes go from the device to the parser, then to
 * the configuration's brokerage and on to the tile. The order of the setup matters: the signals
 * are connected and the device is open before the tile asks for its log, and the receiver starts
 * sending only once that request has arrived.
 */
#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CPositionConfidencePlot.h"
#include "CPositionConfidenceWidget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "PositionConfidenceTestHelpers.h"
#include "ShippedCatalogue.h"

namespace {
constexpr double kFastScale = 0.05;
constexpr int kLogPeriodMs = 50;
constexpr int kWaitMs = 5000;
} // namespace

// The position confidence tile fed PSRDOP by the scripted receiver over TCP.
class TestPositionConfidenceReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }
    // QtTest calls cleanup() even after a failed test, so the shortened time scale does not reach
    // the next one.
    void init() { CTimeScale::setFactor(kFastScale); }
    void cleanup() { CTimeScale::setFactor(1.0); }

    void bandFollowsTheReceiversDops()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        CNetworkDevice device(receiver.networkName());
        device.deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, QStringLiteral("TCP")}, {eNetworkAddress, QStringLiteral("127.0.0.1")},
             {eNetworkPort, receiver.networkPort()}});
        CConfig config(QStringLiteral("dop"), 99);
        CGPSParser parser;
        QObject::connect(&device, SIGNAL(sendDataToMainThread(QByteArray)), &parser,
                         SLOT(receivePacket(QByteArray)));
        QObject::connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                         config.brokerage(), &CBrokerage::routeToBroker);
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        QVERIFY(device.connectToReceiver());

        CPositionConfidenceWidget tile;
        tile.setConfiguration(&config);
        tile.requestLogs();
        // One binary frame at the receiver shows that the tile's log request made it through the
        // socket.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.binaryFrames().size(), 1, kWaitMs);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));

        struct Band
        {
            const char* name;
            QByteArray frame;
            QColor colour;
        };
        // The largest DOP of a frame picks the band: 1.8 is below 3, 3.6 lies between 3 and 5, and
        // 7.5 is above 5.
        const QList<Band> bands{
            {"excellent", psrDopFrame(1.8f, 1.5f, 0.9f, 1.0f), QColor(0, 147, 143)},
            {"average", psrDopFrame(3.6f, 2.9f, 1.7f, 1.9f), QColor(241, 195, 50)},
            {"bad", psrDopFrame(7.5f, 6.2f, 3.1f, 4.0f), QColor(228, 28, 69)},
        };
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        for (const Band& band : bands) {
            // The previous stream ends before the next begins, so two bands are not sent side by
            // side. Frames take time to arrive, so the colour below is awaited, not read once.
            receiver.stopLogs();
            receiver.emitEvery(band.frame, kLogPeriodMs);
            for (GRIDSquaredTileSize size : {eMediumTile, eLargeTile, eFullViewTile}) {
                const QSize pixels = size == eMediumTile ? QSize(315, 315)
                                     : size == eLargeTile ? QSize(635, 635) : QSize(900, 560);
                tile.changeSize(size, pixels, connectionContext());
                tile.setTileSize(size);
                QTRY_COMPARE_WITH_TIMEOUT(tile.tileColor(), band.colour, kWaitMs);
                if (!shots.isEmpty()) {
                    QTest::qWait(2 * kLogPeriodMs);   // a few more records, for the picture
                    tile.grab().save(QStringLiteral("%1/dop_%2_size%3.png").arg(shots, band.name).arg(size));
                }
            }
        }
        receiver.stopLogs();
        device.closeConnection();
    }
};

QTEST_MAIN(TestPositionConfidenceReceiver)
#include "tst_positionconfidencereceiver.moc"
