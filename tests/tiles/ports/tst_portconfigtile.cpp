/*
 * Drives a port configuration tile through a connection whose brokerage writes to a recording
 * device, so both directions can be checked without a receiver. Going out, log requests,
 * cancellations and commands are compared with what the device kept. Coming in, prepared binary
 * frames are pushed into the brokerage, and the tests read the resulting rows, agent signals and
 * tab states. Each test gets a new connection, device and tile, while the temporary home and the
 * message catalogue are set up once for the whole run. The tests that route frames call
 * requestLogs first.
 */
#include <QtTest>

#include <QTabWidget>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CIcomConfigModel.h"
#include "CInterfaceModeModel.h"
#include "CMessageDatabase.h"
#include "CPortConfigFullViewWidget.h"
#include "CPortConfigLargeTileWidget.h"
#include "CPortConfigViewAgent.h"
#include "CPortConfigWidget.h"
#include "CPortConfigWidgetFactory.h"
#include "CRecordingDevice.h"
#include "CSerialConfigModel.h"
#include "CWidgetMaker.h"
#include "LogRequests.h"
#include "PortTileFrames.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PortTileFrames;

namespace {

// Port numbers as they go into the frames. The tests expect 2 to come out as COM2 and 23 as ICOM1,
// so changing a value here also changes the names they must look for.
constexpr quint32 kCom1 = 1;
constexpr quint32 kCom2 = 2;
constexpr quint32 kIcom1 = 23;

} // namespace

// The PORT tile and its agent on a connection's brokerage, fed log sets.
class TestPortConfigTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip all the test functions, which is
        // wanted here: without a home directory or a catalogue their failures would say nothing
        // about the tile.
        QVERIFY(m_home.isValid());
        // HOME is redirected before init creates the first connection, so settings looked up
        // through it land in the temporary directory and not in the user's own.
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        initWidgetResources();
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void init()
    {
        // The brokerage is handed a raw device pointer, so m_device stays the owner and has to
        // outlive the connection's use of it.
        m_connection.reset(new CConfig(QStringLiteral("COM1"), 0));
        m_device.reset(new CRecordingDevice);
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
        m_connection->readCurrentPort(QStringLiteral("COM1"));
        QWidget* made = createRegisteredWidget("CPortConfigWidget");
        // The widget is created by its registered name, as a plain QWidget. The cast gives null
        // for a missing or different class, and the check below then stops the test before the
        // tile is used.
        m_tile.reset(qobject_cast<CPortConfigWidget*>(made));
        QVERIFY2(m_tile, "the tile registers as CPortConfigWidget");
        m_tile->setWidgetId("CPortConfigWidget");
        m_tile->setConfiguration(m_connection.get());
    }

    void cleanup()
    {
        // The order follows the raw pointers: the tile was given the connection, and the
        // connection's brokerage was given the device, so each user goes before what it uses.
        // Member destruction alone would run in another order, with the device going before the
        // connection.
        m_tile.reset();
        m_connection.reset();
        m_device.reset();
    }

    void requestsItsFiveLogsAndAnswersTheFramework()
    {
        m_tile->requestLogs();
        // The port value is looked up by name because it is part of the expected bytes of both the
        // requests and the releases.
        const int port = CMessageDatabase::portValueByName("COM1_30");
        QList<QByteArray> expected;
        // The list comparison is exact, so the order of the ids matters as well as their number.
        // Five logs are requested, but requiredLogs names just 1246, 3 and 1248; 19 and 1247 are
        // absent from it.
        for (quint16 id : {1246, 3, 19, 1247, 1248})
            expected << LogRequest::binaryLog(id, eOnChanged, port, 0.0, 0.0, 1);
        QCOMPARE(m_device->writes, expected);
        QCOMPARE(m_tile->requiredLogs(), (QList<quint16>{1246, 3, 1248}));
        QCOMPARE(m_tile->caption(), QString("PORT"));
        QCOMPARE(m_tile->widgetCategory(), 1);
        QCOMPARE(m_tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eMediumTile, eFullViewTile}));
        QCOMPARE(m_tile->tileName(), QString("PORT Tile"));
        QVERIFY2(!m_tile->titleIcon().isNull(), "the title icon is compiled in");

        // Dropping the recorded requests leaves the five releases alone in the list, expected in
        // the same order as the requests.
        m_device->writes.clear();
        m_tile->cancelLogs();
        QList<QByteArray> released;
        for (quint16 id : {1246, 3, 19, 1247, 1248})
            released << LogRequest::binaryUnlog(id, port);
        QCOMPARE(m_device->writes, released);
    }

    void serialConfigWaitsForEchoThenShowsMergedRows()
    {
        QSignalSpy serialData(m_tile->agent(), &CPortConfigViewAgent::UpdateSerialConfigData);
        QSignalSpy tableData(m_tile->agent(), &CPortConfigViewAgent::UpdateTableViewData);
        m_tile->requestLogs();
        const QList<QByteArray> serial =
            serialConfigSet({{kCom1, 115200, 0, 8, 1, 0, 0}, {kCom2, 9600, 1, 7, 2, 1, 1}});
        // Messages before the last of the set are ignored.
        route(serial.at(0), 1246);
        // The one row is there before any data arrives. Two ports therefore make three rows, with
        // COM1 at index 1 and COM2 at index 2.
        QCOMPARE(m_tile->serialRows().size(), 1);
        route(serial.at(1), 1246);
        QCOMPARE(m_tile->serialRows().size(), 3);
        // The rows are already filled here, but neither signal is sent until the echo set has
        // arrived too, because echo is merged into the same rows.
        QCOMPARE(serialData.count(), 0);
        QCOMPARE(tableData.count(), 0);

        for (const QByteArray& frame : echoSet({{kCom1, 0}, {kCom2, 1}}))
            route(frame, 1247);
        QCOMPARE(serialData.count(), 1);
        QCOMPARE(tableData.count(), 1);
        const CSerialConfigRow com2 = m_tile->serialRows().at(2);
        QCOMPARE(com2.port, QString("COM2"));
        QCOMPARE(com2.baudRate, 9600);
        QCOMPARE(com2.dataBits, quint8(7));
        QCOMPARE(com2.stopBits, quint8(2));
        QVERIFY(com2.echo);
        QVERIFY(com2.breakDetection);
        QVERIFY(!m_tile->serialRows().at(1).echo);
        QCOMPARE(m_tile->serialModel()->rowCount(), 3);

        // The same ports again only refresh, echo kept.
        for (const QByteArray& frame : serialConfigSet({{kCom1, 115200, 0, 8, 1, 0, 0}, {kCom2, 19200, 1, 7, 2, 1, 1}}))
            route(frame, 1246);
        // The full data signal stays at one while the table signal rises to two. No echo frames
        // are routed in this round, so the echo value of COM2 must survive the baud rate change
        // from 9600 to 19200.
        QCOMPARE(serialData.count(), 1);
        QCOMPARE(tableData.count(), 2);
        QCOMPARE(m_tile->serialRows().at(2).baudRate, 19200);
        QVERIFY(m_tile->serialRows().at(2).echo);
    }

    void longerSetIsReadAtSequenceZeroOnly()
    {
        QSignalSpy modes(m_tile->agent(), &CPortConfigViewAgent::UpdateInterfaceModeData);
        m_tile->requestLogs();
        const QList<QByteArray> set =
            interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, 6, 6, 1}, {3, 6, 6, 1}, {kIcom1, 6, 6, 0}});
        // Four ports make four frames, and the first three leave the list empty. The fourth fills
        // all rows at once; unlike the serial list, this one has no leading row, so ICOM1 sits at
        // index 3.
        for (int i = 0; i < 3; ++i)
            route(set.at(i), 3);
        QCOMPARE(modes.count(), 0);
        QVERIFY(m_tile->interfaceRows().isEmpty());
        route(set.at(3), 3);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(m_tile->interfaceRows().size(), 4);
        QCOMPARE(m_tile->interfaceRows().at(3).getPort(), QString("ICOM1"));
        QCOMPARE(m_tile->interfaceRows().at(3).getResponse(), QString("OFF"));
    }

    void responseTouchesNoRowAndReachesTheFullViewWhileTheMediumViewIsShown()
    {
        m_tile->requestLogs();
        m_tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QSignalSpy codes(m_tile->agent(), &CPortConfigViewAgent::UpdateSerialCommandResponse);
        // A command response arrives under the same id as the serial configuration log. It must be
        // told apart from data: code 31 comes out of the agent's signal and the row count stays at
        // its initial one.
        route(response(1246, 31), 1246);
        QCOMPARE(codes.count(), 1);
        QCOMPARE(int(codes.at(0).at(0).value<CGPSDataHelper::eCommandResponseMessage>()), 31);
        QCOMPARE(m_tile->serialRows().size(), 1);

        // The full view counts it: a running serial submission fails.
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_tile->factory()->view(eFullViewTile));
        QVERIFY(full);
        QVERIFY(!full->isAwaitingResponses());
    }

    void icomPortInTheModeListEnablesTheIcomTabOnce()
    {
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_tile->factory()->view(eFullViewTile));
        // The tile size eMediumTile is served by the class named for the large tile, so the cast
        // must name CPortConfigLargeTileWidget.
        auto* large = qobject_cast<CPortConfigLargeTileWidget*>(m_tile->factory()->view(eMediumTile));
        QVERIFY(!full->tabWidget()->isTabEnabled(2));
        m_tile->requestLogs();
        for (const QByteArray& frame : interfaceModeSet({{kCom1, 6, 6, 1}, {kIcom1, 6, 6, 1}}))
            route(frame, 3);
        QVERIFY(full->tabWidget()->isTabEnabled(2));
        QVERIFY(large->tabWidget()->isTabEnabled(2));
        // A later set without ICOM ports does not change the decision.
        for (const QByteArray& frame : interfaceModeSet({{kCom1, 6, 6, 1}}))
            route(frame, 3);
        QVERIFY(full->tabWidget()->isTabEnabled(2));
    }

    void icomTestIsCaseSensitive()
    {
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_tile->factory()->view(eFullViewTile));
        QStringList lower{"COM1", "icom1"};
        // The agent's signal is emitted directly, without frames, because a decoded port number
        // could not produce a lower-case name. The lists differ in nothing but case, and just the
        // second enables tab 2.
        emit m_tile->agent()->UpdateInterfaceModePortList(lower);
        QVERIFY(!full->tabWidget()->isTabEnabled(2));
        QStringList upper{"COM1", "ICOM1"};
        emit m_tile->agent()->UpdateInterfaceModePortList(upper);
        QVERIFY(full->tabWidget()->isTabEnabled(2));
    }

    void icomEndpointShowsItsPortNumber()
    {
        m_tile->requestLogs();
        // The last argument counts down to 0, so the first frame leaves the list empty and the
        // second publishes both rows. The endpoint text ":3001" is reduced to "3001", and a bare
        // ":" gives an empty port number, which QString compares as equal to a null one.
        route(icomConfig(kIcom1, 2, ":3001", 1), 1248);
        QVERIFY(m_tile->icomRows().isEmpty());
        route(icomConfig(24, 3, ":", 0), 1248);
        QCOMPARE(m_tile->icomRows().size(), 2);
        QCOMPARE(m_tile->icomRows().at(0).getPort(), QString("ICOM1"));
        QCOMPARE(m_tile->icomRows().at(0).getProtocol(), QString("TCP"));
        QCOMPARE(m_tile->icomRows().at(0).getPortNumber(), QString("3001"));
        QCOMPARE(m_tile->icomRows().at(1).getPortNumber(), QString());
    }

    void enlargingOpensTheFullViewOnTheTabOfTheSmallerView()
    {
        m_tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        auto* large = qobject_cast<CPortConfigLargeTileWidget*>(m_tile->factory()->view(eMediumTile));
        // Tab 1 differs from the starting tab of a new view, so the full view can show it only if
        // the index was carried over on enlarging.
        large->setCurrentTabIndex(1);
        m_tile->changeSize(eFullViewTile, QSize(900, 600), connectionContext());
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_tile->factory()->view(eFullViewTile));
        QCOMPARE(full->currentTabIndex(), qint64(1));
        QCOMPARE(m_tile->tileSize(), eFullViewTile);
        QCOMPARE(m_tile->size(), QSize(900, 600));
        // Shrinking keeps each smaller view's own tab.
        full->setCurrentTabIndex(0);
        m_tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QCOMPARE(large->currentTabIndex(), qint64(1));
    }

    void fullViewCommandsGoOutThroughTheAgent()
    {
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_tile->factory()->view(eFullViewTile));
        m_tile->changeSize(eFullViewTile, QSize(900, 600), connectionContext());
        // Whatever the size change may have written is dropped, so the comparison covers the two
        // commands alone: one write each, in list order, with no terminator added.
        m_device->writes.clear();
        emit full->SendCommandsList({QStringLiteral("first"), QStringLiteral("second")});
        QCOMPARE(m_device->writes, (QList<QByteArray>{"first", "second"}));
    }

private:
    // Hands a frame straight to the brokerage as a binary message, past the device. The caller
    // passes the id separately, and it has to match the log the frame was built for.
    void route(const QByteArray& frame, quint16 id)
    {
        m_connection->brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CPortConfigWidget> m_tile;
};

// The test class is declared in a source file, so the moc output has to be included after it for
// its slots and signals to be linked.
QTEST_MAIN(TestPortConfigTile)
#include "tst_portconfigtile.moc"
