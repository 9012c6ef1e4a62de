/*
 * Runs the whole constellation tile against a scripted receiver over TCP and against a recording
 * written to a temporary file. Bytes go from the device through the parser to the connection's
 * brokerage and on to the tile; edits in the mask angle boxes travel back to the receiver, which
 * can accept, refuse or ignore them. Most checks poll with a timeout because the data arrives
 * through the event loop. CTimeScale shortens or stretches the program's own intervals, and it is
 * process-wide, so it is set and restored around each test.
 */
#include <QtTest>

#include <QSpinBox>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConstellationMaskAngleWidget.h"
#include "CConstellationWidget.h"
#include "CFileDevice.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CConstellationViewAgent.h"
#include "CSatelliteShape.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "ConstellationFrames.h"
#include "RecordCounter.h"
#include "ShippedCatalogue.h"
#include "SkyPlot.h"

using namespace ConstellationFrames;

namespace {

// A factor on the program's intervals: 1000 ms last 50 ms under it. The waiting limit below is
// plain time and is not scaled.
constexpr double kFastScale = 0.05;
constexpr int kLogPeriodMs = 50;
constexpr int kWaitMs = 5000;

// Nine channels but eight satellites, as GPS 5 has two signals. Non-zero reject codes make GPS 29
// and Galileo 24 tracked but unused, so GPS counts 2/3, GLONASS 2/2, Galileo 1/2 and BeiDou 1/1.
const QList<Channel> kChannels{{5, 0, 0, 47.0f}, {5, 0, 5, 40.0f}, {12, 0, 0, 38.0f},
                               {29, 0, 0, 30.0f, 9}, {45, 1, 0, 44.0f}, {52, 1, 0, 46.0f},
                               {11, 3, 1, 48.0f}, {24, 3, 1, 36.0f, 17}, {19, 4, 0, 42.0f}};

QList<QByteArray> skyFrames()
{
    // The visibility frames use the receiver's system codes, so Galileo is 5 and BeiDou 6, against
    // 3 and 4 in the channels. GLONASS slots 8 and 15 belong to PRNs 45 and 52. The last frame
    // sets the GPS mask angle to 10, the value later tests start from.
    return {trackStat(kChannels),
            satVis2(0, {{5, 62.0, 45.0}, {12, 35.0, 120.0}, {29, 12.0, 300.0}}),
            satVis2(1, {{8, 50.0, 200.0}, {15, 25.0, 80.0}}),
            satVis2(5, {{11, 70.0, 330.0}, {24, 20.0, 160.0}}),
            satVis2(6, {{19, 40.0, 250.0}}),
            elevationCutoff(0, 10.0f)};
}

QSize pixelsOf(GRIDSquaredTileSize size)
{
    switch (size) {
    case eSmallTile:
        return QSize(155, 155);
    case eMediumTile:
        return QSize(315, 315);
    case eLargeTile:
        return QSize(635, 635);
    default:
        return QSize(1000, 700);
    }
}

// The tests look up the plot and the editors after this call, because which of them exist depends
// on the tile's size.
void show(CConstellationWidget& tile, GRIDSquaredTileSize size)
{
    tile.changeSize(size, pixelsOf(size), connectionContext());
    tile.setTileSize(size);
}

void saveShot(QWidget& widget, const QString& name)
{
    // Without the variable nothing is saved and no time is spent waiting.
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(3 * kLogPeriodMs);   // a few more records, for the picture
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The parser between a device and a connection's brokerage, as the connection wires it.
void wire(QObject* device, CGPSParser& parser, CBrokerage* brokerage)
{
    // The string form of connect lets one function serve the network and the file device through
    // QObject. It is checked at run time, so a device without this signal gives a warning and no
    // data.
    QObject::connect(device, SIGNAL(sendDataToMainThread(QByteArray)), &parser,
                     SLOT(receivePacket(QByteArray)));
    // The parser has two overloads, one with a numeric message ID and one with a name. Their slots
    // on the brokerage differ in the case of one letter, routeToBroker and routeTobroker, so take
    // care not to swap them.
    QObject::connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                     brokerage, &CBrokerage::routeToBroker);
    QObject::connect(&parser, qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage),
                     brokerage, &CBrokerage::routeTobroker);
}

// The tile on a connection to the scripted receiver over TCP, as a
// connection wires it, with its logs requested and heard.
struct LiveTile
{
    // Destruction runs from the bottom up: the tile and parser go before the connection, the
    // device and the receiver they are attached to.
    CTestReceiver receiver;
    std::unique_ptr<CNetworkDevice> device;
    CConfig config{QStringLiteral("live"), 99};
    CGPSParser parser;
    CConstellationWidget tile;

    // Failures are returned and not checked here, since QVERIFY cannot be used in a function that
    // returns a value. Callers wrap the call in QVERIFY.
    bool start()
    {
        if (!receiver.listenTcp())
            return false;
        // The receiver must be listening first, because the port it was given is read for the
        // device settings just below.
        device = std::make_unique<CNetworkDevice>(receiver.networkName());
        device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, QStringLiteral("TCP")}, {eNetworkAddress, QStringLiteral("127.0.0.1")},
             {eNetworkPort, receiver.networkPort()}});
        // The parser and the device are in place before the connection opens, so the first bytes
        // have somewhere to go and the log requests a way out.
        wire(device.get(), parser, config.brokerage());
        config.brokerage()->setDevice(device.get());
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        if (!device->connectToReceiver())
            return false;
        tile.setConfiguration(&config);
        tile.requestLogs();
        // Waits for the log requests to arrive. A straggler could otherwise turn up after a test
        // has cleared the record and be taken for its command.
        return QTest::qWaitFor([this] { return receiver.binaryFrames().size() >= 4; }, kWaitMs);
    }
};

} // namespace

// The tile against the scripted receiver over TCP, and against a played recording.
class TestConstellationReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }
    void init() { CTimeScale::setFactor(kFastScale); }
    // QtTest calls this after a failed test too, so a test may choose another factor without
    // spoiling the next.
    void cleanup() { CTimeScale::setFactor(1.0); }

    void liveReceiverFillsTheTileAndHearsTheEditors()
    {
        LiveTile live;
        QVERIFY(live.start());
        CTestReceiver& receiver = live.receiver;
        CNetworkDevice& device = *live.device;
        CConstellationWidget& tile = live.tile;

        // VERSION is sent once, while the sky frames repeat and keep updating the tile during the
        // size changes.
        receiver.send(version());
        for (const QByteArray& frame : skyFrames())
            receiver.emitEvery(frame, kLogPeriodMs);
        show(tile, eMediumTile);
        // Eight satellites, not nine channels. Reaching this number needs TRACKSTAT and the four
        // SATVIS2 frames.
        QTRY_COMPARE_WITH_TIMEOUT(tile.skyPlot()->symbols().size(), 8, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tile.legendItem(0)->countText(), QStringLiteral("2/3"), kWaitMs);

        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        for (GRIDSquaredTileSize size : {eSmallTile, eMediumTile, eLargeTile}) {
            show(tile, size);
            saveShot(tile, QStringLiteral("receiver_size%1").arg(size));
        }
        show(tile, eFullViewTile);
        tile.resize(1000, 700);
        QTRY_COMPARE_WITH_TIMEOUT(tile.skyPlot()->symbols().size(), 8, kWaitMs);
        tile.skyPlot()->onSatelliteClicked(QStringLiteral("11_3"));
        // Leaves time for the repeating frames to update the plot, so the next check shows that
        // the selection outlives an update.
        QTest::qWait(kLogPeriodMs);
        QCOMPARE(tile.skyPlot()->selectedKey(), QStringLiteral("11_3"));
        saveShot(tile, QStringLiteral("receiver_fullview"));

        // The full view's editor reaches the receiver.
        receiver.clearRecord();
        tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGalRow)->setValue(15);
        QTRY_VERIFY_WITH_TIMEOUT(!receiver.binaryFrames().isEmpty(), kWaitMs);
        const QByteArray command = receiver.binaryFrames().first();
        // The header takes 28 bytes, with the ID at offset 4; the body starts with the system code
        // and has the angle 4 bytes later. Galileo goes out as receiver code 5.
        QCOMPARE(qFromLittleEndian<quint16>(command.constData() + 4), quint16(1735));
        QCOMPARE(qFromLittleEndian<qint32>(command.constData() + 28), 5);
        QCOMPARE(qFromLittleEndian<float>(command.constData() + 32), 15.0f);
        receiver.stopLogs();
        device.closeConnection();
    }

    // Typing 1 then 5 sends 1 at once and holds 15 back; the receiver's report
    // of 1 arrives meanwhile and must neither reset the box nor drop the 15.
    void reportedAngleDoesNotOverwriteAPendingEdit()
    {
        // Replaces the short factor that init() has just set; cleanup() puts it back to 1.
        CTimeScale::setFactor(2.0);   // a throttle long enough for the report to come first
        LiveTile live;
        QVERIFY(live.start());
        CTestReceiver& receiver = live.receiver;
        CNetworkDevice& device = *live.device;
        CConstellationWidget& tile = live.tile;
        receiver.send(version());
        show(tile, eFullViewTile);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // A first sky, with the receiver's GPS mask angle of 10.
        for (const QByteArray& frame : skyFrames())
            receiver.send(frame);
        // The sky frames were sent once and not repeated: a recurring report of 10 would interfere
        // with the edit under test.
        QSpinBox* gps = tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow);
        QTRY_COMPARE_WITH_TIMEOUT(gps->value(), 10, kWaitMs);

        // The receiver reports every ELEVATIONCUTOFF it is given, as its on-change log does.
        QList<float> heard;
        int reports = 0;
        connect(&receiver, &CTestReceiver::binaryReceived, this, [&](quint16 id, const QByteArray& frame) {
            if (id != 1735)
                return;
            const qint32 code = qFromLittleEndian<qint32>(frame.constData() + 28);
            heard << qFromLittleEndian<float>(frame.constData() + 32);
            receiver.send(elevationCutoff(code, heard.last()));
            ++reports;
        });
        // Two counts for two stages: this one rises when the parser passes a report on, the other
        // when it is taken at the brokerage. Both are awaited before the box is judged.
        int routedReports = 0;
        RecordCounter taken(live.config.brokerage(), 1735);
        QVERIFY(taken.isListening());
        connect(&live.parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage), this,
                [&](const QByteArray&, int id, MessageType) { routedReports += id == 1735 ? 1 : 0; });
        gps->setFocus();
        // Selects the old 10, so that the typed digits replace it instead of being added to it.
        QTest::keyClick(gps, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gps, QStringLiteral("15"));
        QCOMPARE(gps->value(), 15);
        // The first digit alone has been sent; the box already shows 15.
        QTRY_COMPARE_WITH_TIMEOUT(heard, QList<float>{1.0f}, kWaitMs);
        // The report of 1 reaches the tile while 15 waits for the throttle.
        QTRY_COMPARE_WITH_TIMEOUT(routedReports, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kWaitMs);
        // Guards against an empty success. Had the throttle run out by now, 15 would no longer be
        // pending and an unchanged box would prove nothing.
        QVERIFY2(tile.maskEditor()->isThrottling(), "the report came after the throttle: nothing was tried");
        QCOMPARE(gps->value(), 15);
        // The throttle runs at double length here, hence the longer limit. The list must be
        // exactly 1 then 15, so nothing is lost or sent twice.
        QTRY_COMPARE_WITH_TIMEOUT(heard, (QList<float>{1.0f, 15.0f}), 4 * kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(reports, 2, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 2, kWaitMs);   // the receiver's report of 15 reached the tile
        QCOMPARE(gps->value(), 15);
        receiver.stopLogs();
        device.closeConnection();
    }

    // The receiver keeps its angle when it refuses an edit or never answers
    // it: the editor and the sky plot's mask go back to what the receiver
    // reports, and keep an edit it took.
    void anEditTheReceiverDidNotTakeShowsItsOwnAngleAgain_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("answer");   // -1: none at all
        // The expected end value: the receiver's 10 when the edit fails, and the edited 25 when it
        // is taken.
        QTest::addColumn<int>("shown");
        QTest::newRow("full view, refused") << int(eFullViewTile) << 31 << 10;
        QTest::newRow("full view, unanswered") << int(eFullViewTile) << -1 << 10;
        QTest::newRow("full view, accepted") << int(eFullViewTile) << 1 << 25;
        QTest::newRow("large, refused") << int(eLargeTile) << 31 << 10;
        QTest::newRow("large, unanswered") << int(eLargeTile) << -1 << 10;
    }

    void anEditTheReceiverDidNotTakeShowsItsOwnAngleAgain()
    {
        QFETCH(int, size);
        QFETCH(int, answer);
        QFETCH(int, shown);
        LiveTile live;
        QVERIFY(live.start());
        CTestReceiver& receiver = live.receiver;
        CNetworkDevice& device = *live.device;
        CConstellationWidget& tile = live.tile;
        receiver.send(version());
        show(tile, GRIDSquaredTileSize(size));
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        for (const QByteArray& frame : skyFrames())
            receiver.send(frame);   // GPS at 10
        // The full view has a box per system; the large tile has one compact box, which shows GPS
        // here.
        QSpinBox* box = size == eFullViewTile ? tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow)
                                              : tile.compactMaskEditor()->spinBox();
        QTRY_COMPARE_WITH_TIMEOUT(box->value(), 10, kWaitMs);
        // The plot or its circle may not exist yet. The -1000 then differs from any expected
        // angle, so the polling goes on instead of using a null pointer.
        const auto plotted = [&tile] {
            CConstellationMaskCircle* circle =
                tile.skyPlot() ? tile.skyPlot()->maskCircle(CGPSDataHelper::eGPSSystem) : nullptr;
            return circle ? circle->maskAngle() : -1000.0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(plotted(), 10.0, kWaitMs);

        int heard = 0;
        // The receiver's behaviour is set before the edit, as the command may reach it at once.
        if (answer < 0)
            receiver.ignoreCommand(1735);
        else
            receiver.answerCommand(1735, quint32(answer));
        connect(&receiver, &CTestReceiver::binaryReceived, this, [&](quint16 id, const QByteArray& frame) {
            if (id != 1735)
                return;
            ++heard;
            // The on-change log reports an angle the receiver took.
            if (answer == 1)
                receiver.send(elevationCutoff(0, qFromLittleEndian<float>(frame.constData() + 32)));
        });
        box->setValue(25);
        QTRY_COMPARE_WITH_TIMEOUT(heard, 1, kWaitMs);
        // With no answer the box goes back only after the answer bound has passed, so this wait
        // has to cover that as well.
        QTRY_COMPARE_WITH_TIMEOUT(box->value(), shown, 4 * kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(plotted(), double(shown), kWaitMs);
        // Past the answer bound and the throttle it holds, and nothing more is sent.
        const int sent = heard;
        // Twice the bound, scaled by the current factor. Putting 10 back into the box must not
        // count as an edit; if it did, a second command would be heard in this time.
        QTest::qWait(CTimeScale::scaled(2 * CConstellationViewAgent::kAnswerBoundMs));
        QCOMPARE(box->value(), shown);
        QCOMPARE(heard, sent);
        receiver.stopLogs();
        device.closeConnection();
    }

    void playbackShowsTheSameSatellitesWithReadOnlyEditors()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/sky.gps");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int epoch = 0; epoch < 3; ++epoch) {
            // headerOf() writes a week and time into the header while this shared value is not
            // zero. The three epochs lie one second apart, from 300000000 to 300002000 ms.
            receiverMilliseconds() = 300000000 + quint32(epoch) * 1000;
            file.write(version());
            for (const QByteArray& frame : skyFrames())
                file.write(frame);
        }
        // Set back to zero so that frames built later carry no recording time.
        receiverMilliseconds() = 0;
        // Closing writes out what is still buffered before the device reads the same path.
        file.close();

        CFileDevice device(path);
        CConfig config(QStringLiteral("played"), 3);
        // A played connection does not take its systems from the VERSION record in the file, so
        // they are given here.
        config.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem,
                                           CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eBeiDouSystem});
        CGPSParser parser;
        wire(&device, parser, config.brokerage());
        config.brokerage()->setDevice(&device);
        CConstellationWidget tile;
        tile.setConfiguration(&config);
        tile.requestLogs();
        show(tile, eFullViewTile);
        // Opened last: the recording has just three epochs, and records played before the tile
        // listens would be lost to it.
        QVERIFY(device.connectToReceiver());
        QTRY_COMPARE_WITH_TIMEOUT(tile.skyPlot()->symbols().size(), 8, kWaitMs);
        device.closeConnection();
        // A recording cannot take commands, so the boxes are disabled in every row.
        for (int row = 0; row < CConstellationMaskAngleWidget::eRowCount; ++row)
            QVERIFY(!tile.maskEditor()->spinBox(row)->isEnabled());
        // The same counts as on the live receiver. The comparison stops after GLONASS because the
        // other systems follow in the title.
        QVERIFY(tile.titleStatus().startsWith(QStringLiteral("GPS   2/3    GLONASS   2/2     ")));
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        tile.resize(1000, 700);
        saveShot(tile, QStringLiteral("playback_fullview"));
    }
};

QTEST_MAIN(TestConstellationReceiver)
#include "tst_constellationreceiver.moc"
