/*
 * Follows a tile's log requests from the Add Tile menu through the view, the tile's agent and the
 * brokerage to the bytes written to a device. Recorded writes are decoded by small helpers at
 * fixed little-endian offsets, so a test can tell a LOG from an UNLOG and read its port and
 * message id. Opening the tile must write one request and closing it one release. The remaining
 * tests cover an agent without a brokerage, plain commands and an agent object of the wrong kind.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include <QMenu>
#include <QtEndian>

#include "CBrokerage.h"
#include "CCustomTVArea.h"
#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "TileTestHelpers.h"

namespace {

constexpr quint16 kBestPos = 42;
constexpr int kHeaderLength = 28;

quint16 messageIdOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint16>(frame.constData() + 4);
}
// LOG and UNLOG bodies start with the port, then the logged message id.
quint32 portOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint32>(frame.constData() + kHeaderLength);
}
// The port takes bytes 28 to 31, so the id is read at 28 + 4 = 32; the frame must hold at least 34
// bytes.
quint16 loggedIdOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint16>(frame.constData() + kHeaderLength + 4);
}

} // namespace

class TestTileLogRequests : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // Runs once before the tests; if loading fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void addingATileRequestsItsLogAndClosingItReleasesIt()
    {
        CRecordingDevice device;
        CBrokerage brokerage;
        brokerage.setDevice(&device);
        brokerage.setPortName("COM1");

        CCustomTVArea area;
        CTileView view;
        view.setTileArea(&area);
        view.resizeTileView(QSize(1000, 700));

        TestTile tile("CPositionWidget", "Position Tile");
        TestAgent agent;
        agent.setBrokerage(&brokerage);
        tile.agent = &agent;
        tile.logIds = {kBestPos};
        view.addToAddTileMenu(&tile, tile.tileName(), eMediumTile);

        // The user picks the tile from the Add Tile menu.
        QAction* entry = area.addTileMenu()->actions().at(1);
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(view.frameFor("CPositionWidget"));
        QCOMPARE(device.writes.size(), 1);
        const QByteArray log = device.writes.first();
        QCOMPARE(messageIdOf(log), LogRequest::kLogMessageId);
        QCOMPARE(loggedIdOf(log), kBestPos);
        // The tile named THISPORT_30; the agent asks on the connection's own port.
        QCOMPARE(int(portOf(log)), CMessageDatabase::portValueByName("COM1_30"));
        QCOMPARE(brokerage.brokers().size(), 1);

        view.frameFor("CPositionWidget")->processIconClick(eCloseIcon);
        QCOMPARE(device.writes.size(), 2);
        const QByteArray unlog = device.writes.last();
        QCOMPARE(messageIdOf(unlog), LogRequest::kUnlogMessageId);
        QCOMPARE(loggedIdOf(unlog), kBestPos);
        QCOMPARE(int(portOf(unlog)), CMessageDatabase::portValueByName("COM1_30"));
        QVERIFY(brokerage.brokers().isEmpty());
        QVERIFY2(entry->isEnabled(), "the closed tile's entry is offered again");
    }

    void agentWithoutBrokerageSubscribesNothing()
    {
        TestAgent agent;
        CDebugCapture debug;
        agent.requestLog(kBestPos, eBinaryMessage, eOnTime, 1.0, 0.0, 0, thisPort30());
        agent.cancelLog(kBestPos, eBinaryMessage, thisPort30());
        // Two entries, one per call: without a brokerage the request and the cancel each report
        // and return normally.
        QCOMPARE(debug.messages().count("Brokerage service doesn't exists for the configuration"), 2);
        QVERIFY(!agent.brokerage());
    }

    void agentCommandsGoThroughTheBrokerage()
    {
        CRecordingDevice device;
        CBrokerage brokerage;
        brokerage.setDevice(&device);
        TestAgent agent;
        // Sent with no brokerage set, so it must be dropped; the single entry in the final
        // comparison comes from the second call.
        agent.sendCommand("\r\nunlogall\r\n");
        agent.setBrokerage(&brokerage);
        agent.sendCommand("\r\nunlogall\r\n");
        QCOMPARE(device.writes, QList<QByteArray>{"\r\nunlogall\r\n"});
    }

    void tileWhoseAgentLacksTheInterfaceIsStillPlaced()
    {
        CCustomTVArea area;
        CTileView view;
        view.setTileArea(&area);
        view.resizeTileView(QSize(1000, 700));
        TestTile tile("CPositionWidget", "Position Tile");
        // A plain QObject does not implement the agent interface, so no log can be requested
        // through it; the tile must still be placed and asked for its requests once.
        QObject notAnAgent;
        tile.agent = &notAnAgent;
        tile.logIds = {kBestPos};
        view.addTileFromContextMenu(&tile, eMediumTile, -1);
        QVERIFY(view.frameFor("CPositionWidget"));
        QCOMPARE(tile.requestCount, 1);
        // Locals are destroyed in reverse order, the tile before the view, so the frames are
        // closed while the tile still exists.
        view.closeAllTiles();
    }
};

QTEST_MAIN(TestTileLogRequests)
#include "moc_TileTestHelpers.cpp"
#include "tst_tilelogrequests.moc"
