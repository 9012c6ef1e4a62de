/*
 * Tests the agent that turns position, time and satellite logs into the label and value rows of a
 * position tile. Frames travel through a routing helper's brokerage to the agent; TIME and
 * BESTSATS just update remembered state, and a BESTPOS rebuilds the rows and emits dataReceived. A
 * frame's effect on the texts therefore depends on order: state has to arrive before the BESTPOS
 * that should show it. The requests written to the device are decoded from their raw bytes.
 */
#include <QtTest>

#include <QApplication>

#include "CBrokerage.h"
#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "CPositionWidgetViewAgent.h"
#include "HostileBodies.h"
#include "LogRequests.h"
#include "PositionTestFixtures.h"
#include "ShippedCatalogue.h"

using namespace PositionTest;

using SatRecords = QList<QPair<quint32, quint32>>;

namespace {

// Size of the binary header; the body of a request starts right after it.
constexpr int kHeaderLength = 28;

// Two little-endian bytes at offset 4 of the header: the id of the message itself, which tells a
// LOG request from an UNLOG.
quint16 messageIdOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint16>(frame.constData() + 4);
}
// The id of the log being asked for, at offset 4 of the body and so byte 32 of the frame. The
// frame must hold at least 34 bytes, as the length is not checked here.
quint16 loggedIdOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint16>(frame.constData() + kHeaderLength + 4);
}
quint32 portOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint32>(frame.constData() + kHeaderLength);
}

// Returns a text that no row would show when the label is absent, so a missing row gives a clear
// mismatch instead of passing as an empty value.
QString valueOf(const PositionRows& rows, const QString& label)
{
    for (const auto& row : rows) {
        if (row.first == label)
            return row.second;
    }
    return QStringLiteral("<missing>");
}

// An agent subscribed to the tile's three logs through a brokerage on COM1.
struct AgentFixture
{
    // Declared before the agent so that it is destroyed after it: the agent keeps using this
    // brokerage for as long as it lives.
    Routing routing;
    CPositionWidgetViewAgent agent;

    AgentFixture()
    {
        // Has to come before the requests; without a brokerage requestLog() just writes a debug
        // message, as withoutBrokerageNothingIsRequested shows.
        agent.setBrokerage(&routing.brokerage);
        for (quint16 id : {quint16(101), quint16(1194), quint16(42)})
            agent.requestLog(id, eBinaryMessage, eOnTime, 1.0, 0.0, 1, QStringLiteral("THISPORT_30"));
    }
};

} // namespace

class TestPositionAgent : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    // Corrupt BESTPOS bodies, and a corrupt TIME before a sound BESTPOS: no
    // row shows "nan", "inf" or a number of ten or more digits.
    void hostileBodiesShowNothingAbsurd_data()
    {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QByteArray>("position");
        // Frames must carry the agent's own port, because a BESTPOS from another port is ignored
        // and the test would have no rows to look at.
        const quint8 port = portAddressOf(QStringLiteral("COM1"));
        for (const auto& body : HostileBodies::bodies(72))
            QTest::newRow(qPrintable("BESTPOS " + body.first))
                << timeFrame(1.0, -18.0) << HostileBodies::frame(42, port, body.second);
        for (const auto& body : HostileBodies::bodies(44))
            QTest::newRow(qPrintable("TIME " + body.first))
                << HostileBodies::frame(101, port, body.second) << bestPosFrame(fixNearCalgary());
    }
    void hostileBodiesShowNothingAbsurd()
    {
        QFETCH(QByteArray, time);
        QFETCH(QByteArray, position);
        AgentFixture f;
        // The time goes first, since its values show up only in the rows built by the BESTPOS
        // after it.
        f.routing.route(time);
        f.routing.route(position);
        const PositionRows rows = f.agent.positionData();
        // Without this check an empty result would pass the loop below without testing anything.
        // It also demands that a corrupt BESTPOS still produces rows.
        QVERIFY(!rows.isEmpty());
        for (const auto& row : rows)
            QVERIFY2(!HostileBodies::isAbsurd(row.second), qPrintable(row.first + ": " + row.second));
    }

    // Time and satellites alone neither build rows nor signal, so a tile gets no half-filled
    // table.
    void rowsAreEmptyBeforeTheFirstBestPos()
    {
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        QVERIFY(f.agent.positionData().isEmpty());
        f.routing.route(timeFrame(1.0, -18.0));
        f.routing.route(bestSatsFrame({{0, 3}, {7, 5}}));
        QVERIFY(f.agent.positionData().isEmpty());
        QCOMPARE(data.count(), 0);
    }

    void logsAreRequestedOnTheConnectionsOwnPort()
    {
        AgentFixture f;
        QCOMPARE(f.routing.device.writes.size(), 3);
        // THISPORT_30 in the requests has to arrive as the port the brokerage is named after, here
        // COM1_30, and the later unlog must name the same port.
        const int ownPort = CMessageDatabase::portValueByName("COM1_30");
        QList<quint16> logged;
        for (const QByteArray& log : qAsConst(f.routing.device.writes)) {
            QCOMPARE(messageIdOf(log), LogRequest::kLogMessageId);
            QCOMPARE(int(portOf(log)), ownPort);
            logged.append(loggedIdOf(log));
        }
        QCOMPARE(logged, (QList<quint16>{101, 1194, 42}));
        f.agent.cancelLog(42, eBinaryMessage, QStringLiteral("THISPORT_30"));
        QCOMPARE(messageIdOf(f.routing.device.writes.last()), LogRequest::kUnlogMessageId);
        QCOMPARE(int(portOf(f.routing.device.writes.last())), ownPort);
    }

    void withoutBrokerageNothingIsRequested()
    {
        CPositionWidgetViewAgent agent;
        CDebugCapture debug;
        agent.requestLog(42, eBinaryMessage, eOnTime, 1.0, 0.0, 1, QStringLiteral("THISPORT_30"));
        agent.cancelLog(42, eBinaryMessage, QStringLiteral("THISPORT_30"));
        // Two messages, one from the request and one from the cancel, show that both calls return
        // early instead of using a missing brokerage.
        QCOMPARE(debug.messages().count("Brokerage service doesn't exists for the configuration"), 2);
    }

    void bestPosBuildsThirtyFourRowsInOrder()
    {
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        f.routing.route(bestPosFrame(BestPos()));
        QCOMPARE(data.count(), 1);
        const PositionRows rows = f.agent.positionData();
        QStringList labels;
        for (const auto& row : rows)
            labels.append(row.first);
        const QStringList expected{
            "LATITUDE", "Lat SD", "LONGITUDE", "Lang SD", "HEIGHT", "Hht SD", "Solution Type",
            "Solution Status", "IONO Correction", "Adv. RTK Correction", "Solution Age",
            "Differential Age", "GMT Time", "Local Time", "# of Satellites Used in Solution", "GPSL1",
            "GPSL2", "GPSL5", "GLONASSL1", "GLONASSL2", "GLONASSL3", "GALILEOE1", "GALILEOALTBOC",
            "GALILEOE5A", "GALILEOE5B", "GALILEOE6C", "GALILEOE6B", "QZSSL1", "QZSSL2", "QZSSL5",
            "BEIDOUB1", "BEIDOUB2", "BEIDOUB3", "NAVICL5"};
        QCOMPARE(labels, expected);

        // The same BESTPOS again still rebuilds and signals.
        f.routing.route(bestPosFrame(BestPos()));
        // An identical position still counts as news, which lets a tile see that data keeps
        // coming. The size stays at kRowCount, so rows are replaced and not appended.
        QCOMPARE(data.count(), 2);
        QCOMPARE(f.agent.positionData().size(), CPositionWidgetViewAgent::kRowCount);
    }

    void valuesAreFormatted_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");

        QTest::newRow("latitude 8 decimals") << "LATITUDE" << "-33.50000000";
        QTest::newRow("longitude") << "LONGITUDE" << "151.20930000";
        QTest::newRow("height 3 decimals") << "HEIGHT" << "0.000";
        QTest::newRow("latitude sd in metres") << "Lat SD" << "0.01m";
        QTest::newRow("longitude sd") << "Lang SD" << "2.50m";
        QTest::newRow("height sd") << "Hht SD" << "10.00m";
        QTest::newRow("solution age 0") << "Differential Age" << "0";
        QTest::newRow("solution age 1.5") << "Solution Age" << "1.5";
        QTest::newRow("keyword stays upper case") << "Solution Type" << "NARROW_INT";
        QTest::newRow("status") << "Solution Status" << "Insufficient Obs";
        QTest::newRow("ionosphere") << "IONO Correction" << "Multi-frequency";
        QTest::newRow("rtk verified") << "Adv. RTK Correction" << "Verified";
        QTest::newRow("satellites") << "# of Satellites Used in Solution" << "17";
        QTest::newRow("gps l1 used") << "GPSL1" << "1";
        QTest::newRow("gps l2 unused") << "GPSL2" << "0";
        QTest::newRow("gps l5 used") << "GPSL5" << "1";
        QTest::newRow("glonass l2") << "GLONASSL2" << "1";
        QTest::newRow("galileo altboc") << "GALILEOALTBOC" << "1";
        QTest::newRow("galileo e5b") << "GALILEOE5B" << "0";
        QTest::newRow("beidou b3") << "BEIDOUB3" << "1";
        QTest::newRow("navic l5") << "NAVICL5" << "1";
        // The start of GPS week 0, 6 January 1980, written day first.
        QTest::newRow("gps time before any TIME") << "GMT Time" << "Sun 06/01/1980 00:00:00 (GPS)";
        QTest::newRow("local time, GPS before any TIME") << "Local Time" << "Sun 06/01/1980 00:00:00 Local (GPS)";
    }

    void valuesAreFormatted()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        AgentFixture f;
        BestPos p;
        // One position feeds each data row, so a value changed here can affect several
        // expectations above. Status 1 reads "Insufficient Obs" and type 50 reads "NARROW_INT".
        p.solutionStatus = 1;
        p.positionType = 50;
        p.latitude = -33.5;
        p.longitude = 151.2093;
        p.height = 0.0;
        p.latitudeSd = 0.0123f;
        p.longitudeSd = 2.5f;
        p.heightSd = 10.0f;
        p.solutionAge = 1.5f;
        p.differentialAge = 0.0f;
        p.satellitesInSolution = 17;
        // Gives 7: bit 0 set means verified, and the three bits above it hold 3, shown as
        // "Multi-frequency".
        p.extendedStatus = (3 << 1) | 1;
        // 0x01 and 0x04 set GPSL1 and GPSL5 while GPSL2 between them stays clear, and 0x20 sets
        // GLONASSL2. A mask shifted by one bit would therefore fail.
        p.gpsGlonassSignals = 0x01 | 0x04 | 0x20;
        // 0x08 is GALILEOALTBOC and 0x40 is BEIDOUB3; GALILEOE5B, the bit below 0x08, must read 0.
        p.galileoBeiDouSignals = 0x08 | 0x40;
        p.additionalSignals = 0x10;
        f.routing.route(bestPosFrame(p));
        QCOMPARE(valueOf(f.agent.positionData(), label), expected);
    }

    // Ages are shown with six significant digits and not a fixed number of decimals: 12.345678
    // keeps two digits before the point and four after, rounded to 12.3457, while 1.5 gets no
    // trailing zeros.
    void solutionAgeKeepsSixSignificantDigits()
    {
        AgentFixture f;
        BestPos p;
        p.solutionAge = 12.345678f;
        f.routing.route(bestPosFrame(p));
        QCOMPARE(valueOf(f.agent.positionData(), "Solution Age"), QString("12.3457"));
    }

    // The position's time is GPS time, labelled so, until a TIME calls its
    // UTC offset valid; then it is UTC with that offset applied. The clock
    // offset always counts; a TIME changes only the next BESTPOS's texts.
    void timeTextFollowsTheUtcStatusOfTime_data()
    {
        QTest::addColumn<int>("utcStatus");   // -1: no TIME
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<QString>("localText");
        QTest::newRow("no TIME") << -1 << "Sun 06/05/2018 01:00:00 (GPS)" << "Sun 06/05/2018 01:00:00 Local (GPS)";
        QTest::newRow("UTC not yet valid") << 0 << "Sun 06/05/2018 01:00:02 (GPS)"
                                           << "Sun 06/05/2018 01:00:02 Local (GPS)";
        QTest::newRow("UTC valid") << 1 << "Sun 06/05/2018 00:59:44 (UTC)" << "Sun 06/05/2018 00:59:44 Local";
        QTest::newRow("UTC valid, leap second announced") << 2 << "Sun 06/05/2018 00:59:44 (UTC)"
                                                          << "Sun 06/05/2018 00:59:44 Local";
    }
    void timeTextFollowsTheUtcStatusOfTime()
    {
        QFETCH(int, utcStatus);
        QFETCH(QString, timeText);
        QFETCH(QString, localText);
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        BestPos p;
        // Week 2000 begins on Sunday 6 May 2018, and 3600500 ms is 01:00:00.5, of which the text
        // drops the half second.
        p.week = 2000;
        p.milliseconds = 3600500;
        f.routing.route(bestPosFrame(p));
        const QString before = valueOf(f.agent.positionData(), "GMT Time");
        // A negative status stands for leaving TIME out, so the second BESTPOS must then repeat
        // the first texts.
        if (utcStatus >= 0) {
            // The clock offset of 2 s gives 01:00:02.5. With UTC status 1 or 2 the offset of -18 s
            // is added as well, giving 00:59:44.5. The local texts show the same hour, so the
            // expectations need a process whose time zone is UTC.
            f.routing.route(timeFrame(2.0, -18.0, QStringLiteral("COM1"), quint32(utcStatus)));
            // TIME by itself neither signals nor alters rows already built.
            QCOMPARE(data.count(), 1);
            QCOMPARE(valueOf(f.agent.positionData(), "GMT Time"), before);
        }
        f.routing.route(bestPosFrame(p));
        QCOMPARE(valueOf(f.agent.positionData(), "GMT Time"), timeText);
        QCOMPARE(valueOf(f.agent.positionData(), "Local Time"), localText);
        QVERIFY2(!timeText.contains(QLatin1String("GMT")), "GPS time is never called GMT");
    }

    // A record is a pair of satellite system and signal mask, where system 7 is QZSS. Mask 5 has
    // bits 0 and 2 set, giving "1", "0", "1"; the later record with mask 2 is ignored.
    void qzssRowsFollowTheFirstQzssRecordOfBestSats_data()
    {
        QTest::addColumn<SatRecords>("records");
        QTest::addColumn<QStringList>("expected"); // QZSSL1, QZSSL2, QZSSL5

        QTest::newRow("first qzss record wins") << SatRecords{{0, 7}, {7, 5}, {7, 2}} << QStringList{"1", "0", "1"};
        QTest::newRow("no qzss satellite clears the mask") << SatRecords{{0, 7}, {5, 7}} << QStringList{"0", "0", "0"};
        QTest::newRow("qzss only") << SatRecords{{7, 2}} << QStringList{"0", "1", "0"};
    }

    void qzssRowsFollowTheFirstQzssRecordOfBestSats()
    {
        QFETCH(SatRecords, records);
        QFETCH(QStringList, expected);
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        // Starts with the three QZSS bits set, so a mask left over from this frame would show as
        // "1", "1", "1" and be noticed.
        f.routing.route(bestSatsFrame({{7, 7}}));
        f.routing.route(bestSatsFrame(records));
        QCOMPARE(data.count(), 0);
        f.routing.route(bestPosFrame(BestPos()));
        const PositionRows rows = f.agent.positionData();
        QCOMPARE((QStringList{valueOf(rows, "QZSSL1"), valueOf(rows, "QZSSL2"), valueOf(rows, "QZSSL5")}), expected);
    }

    // An empty BESTSATS differs from one that has records but none for QZSS: the latter clears the
    // mask, the former leaves it. Mask 3 from the first frame thus survives as L1 and L2.
    void bestSatsWithoutRecordsKeepsTheQzssMask()
    {
        AgentFixture f;
        f.routing.route(bestSatsFrame({{7, 3}}));
        f.routing.route(bestSatsFrame({}));
        f.routing.route(bestPosFrame(BestPos()));
        const PositionRows rows = f.agent.positionData();
        QCOMPARE(valueOf(rows, "QZSSL1"), QString("1"));
        QCOMPARE(valueOf(rows, "QZSSL2"), QString("1"));
        QCOMPARE(valueOf(rows, "QZSSL5"), QString("0"));
    }

    void bothGalileoE6RowsAgree()
    {
        AgentFixture f;
        BestPos p;
        // With each bit of the byte set, whichever bit feeds the E6 rows is on. The two labels at
        // indexes 25 and 26 must then show the same value.
        p.galileoBeiDouSignals = 0xFF;
        f.routing.route(bestPosFrame(p));
        const PositionRows rows = f.agent.positionData();
        QCOMPARE(rows.at(25).first, QString("GALILEOE6C"));
        QCOMPARE(rows.at(26).first, QString("GALILEOE6B"));
        QCOMPARE(rows.at(25).second, rows.at(26).second);
    }

    // A direct call names no broker as its source, so the agent has nothing to read and must
    // neither signal nor build rows.
    void notificationWithoutBrokerChangesNothing()
    {
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        f.agent.notifyWidgets();
        QCOMPARE(data.count(), 0);
        QVERIFY(f.agent.positionData().isEmpty());
    }

    // The agent's subscription is for COM1, so a position marked COM2 must not reach the tile.
    void bestPosOfAnotherPortIsNotShown()
    {
        AgentFixture f;
        QSignalSpy data(&f.agent, &CPositionWidgetViewAgent::dataReceived);
        f.routing.route(bestPosFrame(BestPos(), QStringLiteral("COM2")));
        QCOMPARE(data.count(), 0);
    }

    void commandsAreNeverSent()
    {
        AgentFixture f;
        // The fixture has already written its three requests, so the count is compared with this
        // value and not with zero.
        const int before = f.routing.device.writes.size();
        f.agent.sendCommand(QStringLiteral("\r\nunlogall\r\n"));
        QCOMPARE(f.routing.device.writes.size(), before);
    }
};

POSITION_TEST_MAIN(TestPositionAgent)
#include "tst_positionagent.moc"
