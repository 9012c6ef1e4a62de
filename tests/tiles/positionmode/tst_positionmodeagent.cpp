/*
 * Feeds binary receiver logs to a position-mode agent through a connection's brokerage and checks
 * what comes out: the bytes written to a recording device, the wizard record, and the configured
 * and active modes and roles. The catalogue is loaded once, while connection, device and agent are
 * rebuilt for each test and each data row. Most tests first call requestAll(), then push frames in
 * with route() and read the agent's getters. The order of the frames is part of what is tested,
 * since roles and modes are worked out from several logs together.
 */
#include <QtTest>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CRecordingDevice.h"
#include "LogRequests.h"
#include "PositionModeFrames.h"
#include "ReceiverModels.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

using Modes = QList<CGPSDataHelper::ePositionMode>;
using Roles = QList<CPositionModeEntry>;
// Lets a Roles value be a test data column: QtTest stores columns by metatype, which addColumn and
// QFETCH look up.
Q_DECLARE_METATYPE(Roles)

// The position-mode agent on a connection's brokerage, fed the receiver's logs.
class TestPositionModeAgent : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the other slots. If it fails, none of the tests run, so a
    // missing catalogue shows up as one clear failure and not as many decoding errors.
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    // Runs before each test and each data row, so no record, awaited response or recorded write
    // carries over from the one before.
    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("COM1"), 0));
        m_device.reset(new CRecordingDevice);
        // The brokerage gets a plain pointer; m_device keeps ownership and has to outlive the
        // connection that writes to it.
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
        m_agent.reset(new CPositionModeWidgetViewAgent);
        m_agent->setBrokerage(m_connection->brokerage());
        m_agent->initPortName();
    }

    // Ends each user before what it uses: the agent holds the connection's brokerage, and the
    // brokerage holds the device. The members' own destruction order would end m_device before
    // m_connection, so the order is spelled out here.
    void cleanup()
    {
        m_agent.reset();
        m_connection.reset();
        m_device.reset();
    }

    void requestsItsLogsInOrderOnTheOwnPort()
    {
        requestAll(*m_agent);
        QCOMPARE(m_agent->wizardInfo().portName, QString("COM1"));
        // The expected requests name COM1_30 as their port, although the agent's port name is
        // plain COM1.
        const int port = CMessageDatabase::portValueByName("COM1_30");
        const QList<quint16> order = {3,    1246, 172,  173,  44,   19,   42,  5,    72,   83,   36,  1260,
                                      910,  494,  763,  951,  1718, 1733, 1707, 1560, 1544, 1566, 1949, 1729,
                                      1201, 1719, 652,  1000, 1001, 1296, 493,  1449, 1450, 128};
        // The 34 ids above fall into three groups: these 5 are wanted periodically, the 15 below
        // once, and the 14 in neither list on change. A new log goes into the order list and,
        // unless it is logged on change, into one of these two.
        const QList<quint16> onTime = {42, 5, 72, 83, 1201};
        const QList<quint16> once = {173, 44, 19, 1260, 910, 494, 763, 951, 652, 1000, 1001, 1296, 493, 1449, 1450};
        QList<QByteArray> expected;
        for (quint16 id : order) {
            // Id 42 gives eOnTime with a period of 1.0, id 173 gives eOnce with 0.0, and id 3,
            // found in neither list, gives eOnChanged with 0.0.
            const int trigger = onTime.contains(id) ? eOnTime : once.contains(id) ? eOnce : eOnChanged;
            expected << LogRequest::binaryLog(id, trigger, port, onTime.contains(id) ? 1.0 : 0.0, 0.0, 1);
        }
        // Compares the whole list, so a missing, extra or reordered request fails as much as a
        // wrong trigger.
        QCOMPARE(m_device->writes, expected);
    }

    void modelCapabilitiesReachTheRecord()
    {
        QSignalSpy version(m_agent.get(), &CPositionModeWidgetViewAgent::UpdateVersionData);
        // Held in a local so that the model lives as long as the agent is asked about it; the
        // agent is handed a plain pointer.
        const auto rover = ReceiverModels::rtkRover();
        m_agent->setReceiverProperties(rover.get());
        QCOMPARE(version.count(), 1);
        const FullViewWizardInfo info = m_agent->wizardInfo();
        QVERIFY(info.rtkRoverSupported && info.networkRtkSupported);
        QVERIFY(!info.rtkBaseSupported);
        // The order counts as well. It differs from the order of configured modes in
        // modeListsFollowTheFixedOrder().
        QCOMPARE(m_agent->supportedModes(), (Modes{CGPSDataHelper::ePositionMode_RTK, CGPSDataHelper::ePositionMode_PPP,
                                                   CGPSDataHelper::ePositionMode_PSRDiff,
                                                   CGPSDataHelper::ePositionMode_SBAS}));
        // No log has been routed yet, so these are the values the record holds before the receiver
        // reports any.
        QCOMPARE(info.sbasTimeoutMode, 1);
        QCOMPARE(info.sbasTimeout, 180.0);
    }

    // Each row changes one condition of a working base. Of the three numbers in a role, the first
    // tells the roles apart: 1 for the base, 3 for the moving base, and 2 for the rover in
    // roverNeedsAReportedSource().
    void detectsTheRtkBaseRole_data()
    {
        QTest::addColumn<quint32>("positionType");
        QTest::addColumn<quint32>("averaging");
        QTest::addColumn<bool>("movingBase");
        QTest::addColumn<QList<quint16>>("logged");
        QTest::addColumn<quint32>("port");
        QTest::addColumn<Roles>("configured");
        QTest::addColumn<bool>("activeAtOnce");
        const QList<quint16> all = {768, 854, 1097, 770};
        const Roles base = {{1, 14, 2}};
        QTest::newRow("fixed position") << kFixedPos << 0u << false << all << kCom2 << base << false;
        // Leaves out 1097. The other three corrections are not enough for the role.
        QTest::newRow("one correction missing") << kFixedPos << 0u << false << QList<quint16>{768, 854, 770}
                                                << kCom2 << Roles{} << false;
        // A single position counts as a base while averaging runs; with averaging at 0 it needs
        // the moving base setting, as the next two rows show.
        QTest::newRow("averaging in progress") << kSingle << 1u << false << all << kCom2 << base << false;
        QTest::newRow("single, moving base on") << kSingle << 0u << true << all << kCom2 << Roles{{3, 14, 2}}
                                                << true;
        QTest::newRow("single, moving base off") << kSingle << 0u << false << all << kCom2 << Roles{} << false;
        QTest::newRow("not a COM, USB or ICOM port") << kFixedPos << 0u << false << all << kXcom1 << Roles{}
                                                     << false;
    }

    // Routes the settings first and BESTPOS last, then checks the role. Rows that expect a base
    // which is not active yet go on to the PORTSTATS part.
    void detectsTheRtkBaseRole()
    {
        QFETCH(quint32, positionType);
        QFETCH(quint32, averaging);
        QFETCH(bool, movingBase);
        QFETCH(QList<quint16>, logged);
        QFETCH(quint32, port);
        QFETCH(Roles, configured);
        QFETCH(bool, activeAtOnce);
        const auto model = ReceiverModels::rtkBase();
        m_agent->setReceiverProperties(model.get());
        requestAll(*m_agent);
        QList<QPair<quint32, quint16>> entries;
        // The log list has its own port numbers: 416 goes with kXcom1, 64 with kCom2, the port of
        // the other rows.
        const quint32 logPort = port == kXcom1 ? 416 : 64;
        for (quint16 id : logged)
            entries << qMakePair(logPort, id);

        route(movingBase ? PositionModeFrames::movingBase(1) : PositionModeFrames::movingBase(0));
        route(avepos(averaging));
        for (const QByteArray& frame : interfaceModeSet({{kCom1, 1, 1, 1}, {port, kNone, kRtcmV3, 1}}))
            route(frame);
        route(logList(entries));
        route(bestPos(positionType));
        QCOMPARE(m_agent->configuredRtkRoles(), configured);
        const bool any = !configured.isEmpty();
        QCOMPARE(m_agent->configuredModes(), any ? Modes{CGPSDataHelper::ePositionMode_RTK} : Modes{});
        QCOMPARE(m_agent->activeRtkRoles(), activeAtOnce ? configured : Roles{});
        // With no role, or one that is active already, the transmit counts have nothing left to
        // show.
        if (!any || activeAtOnce)
            return;

        // A base is active once two PORTSTATS show its port transmitting.
        route(portStats({{kCom1, 10}, {port, 500}}));
        // A first count of 500 has nothing to be compared with, so the base stays inactive. The
        // second, 900, shows 400 more on the base's port while COM1 stands still at 10.
        route(logList(entries));
        QVERIFY(m_agent->activeRtkRoles().isEmpty());
        route(portStats({{kCom1, 10}, {port, 900}}));
        route(logList(entries));
        QCOMPARE(m_agent->activeRtkRoles(), configured);
        QCOMPARE(m_agent->activeModes(), Modes{CGPSDataHelper::ePositionMode_RTK});
        // The interface modes come in as separate frames; the record gathers them, here COM1 and
        // the tested port.
        QCOMPARE(m_agent->wizardInfo().interfaceModes.size(), 2);
    }

    // COM2 receives RTCM V3 and the position type is 50, yet no role appears until a source is
    // reported. Source 13 makes the rover configured and active without any PORTSTATS, and source
    // 11 takes the role away again.
    void roverNeedsAReportedSource()
    {
        const auto model = ReceiverModels::rtkRover();
        m_agent->setReceiverProperties(model.get());
        requestAll(*m_agent);
        for (const QByteArray& frame : interfaceModeSet({{kCom2, kRtcmV3, kNone, 1}}))
            route(frame);
        route(logList({{32, 42}}));
        route(bestPos(50));
        QVERIFY2(m_agent->configuredRtkRoles().isEmpty(), "no source reported yet");
        route(rtkSource(13));
        QCOMPARE(m_agent->configuredRtkRoles(), (Roles{{2, 14, 2}}));
        QCOMPARE(m_agent->activeRtkRoles(), (Roles{{2, 14, 2}}));
        route(rtkSource(11));
        QVERIFY(m_agent->configuredRtkRoles().isEmpty());
    }

    // The settings arrive as RTK, SBAS, PPP but are listed as PPP, SBAS, RTK, so the list does not
    // depend on arrival order.
    void modeListsFollowTheFixedOrder()
    {
        const auto model = ReceiverModels::rtkBase();
        m_agent->setReceiverProperties(model.get());
        requestAll(*m_agent);
        for (const QByteArray& frame : interfaceModeSet({{kCom2, kNone, kRtcmV3, 1}}))
            route(frame);
        route(rtcmV3LogsOnCom2());
        route(bestPos(kFixedPos));
        route(sbasControl(1, 1));
        route(assignLBandBeam(1));
        route(pppSource(1));
        QCOMPARE(m_agent->configuredModes(), (Modes{CGPSDataHelper::ePositionMode_PPP, CGPSDataHelper::ePositionMode_SBAS,
                                                    CGPSDataHelper::ePositionMode_RTK}));
        // All three are configured, but none is in use: the fixed type is neither a PPP nor an
        // SBAS position, and no PORTSTATS has shown the base transmitting.
        QVERIFY(m_agent->activeModes().isEmpty());
        route(bestPos(69));
        QCOMPARE(m_agent->activeModes(), Modes{CGPSDataHelper::ePositionMode_PPP});
        // PPP no longer configured at once, still active until the type changes.
        route(pppSource(0));
        // RTK is gone as well as PPP, because type 69 has replaced the fixed position that made
        // the receiver a base.
        QCOMPARE(m_agent->configuredModes(), Modes{CGPSDataHelper::ePositionMode_SBAS});
        QCOMPARE(m_agent->activeModes(), Modes{CGPSDataHelper::ePositionMode_PPP});
        route(bestPos(18));
        QCOMPARE(m_agent->activeModes(), Modes{CGPSDataHelper::ePositionMode_SBAS});
        QCOMPARE(m_agent->sbasValues().system, 1);
    }

    // A receiver already positioning by SBAS or PPP reports its BESTPOS
    // before the settings that make the mode configured; the same position
    // type then repeats. The mode is in use all the same.
    void aModeInUseBeforeItsSettingsArriveIsActive_data()
    {
        QTest::addColumn<quint32>("positionType");
        QTest::addColumn<QList<QByteArray>>("settings");
        QTest::addColumn<Modes>("active");
        const Modes none;
        QTest::newRow("SBAS") << 18u << QList<QByteArray>{sbasControl(1, 1)}
                              << Modes{CGPSDataHelper::ePositionMode_SBAS};
        QTest::newRow("SBAS, switched off") << 18u << QList<QByteArray>{sbasControl(0, 1)} << none;
        QTest::newRow("PPP") << 69u << QList<QByteArray>{assignLBandBeam(1), pppSource(1)}
                             << Modes{CGPSDataHelper::ePositionMode_PPP};
        // Beam and source may come in either order, and type 78 with source 100 counts as PPP just
        // as type 69 with source 1 does.
        QTest::newRow("PPP, source first") << 78u << QList<QByteArray>{pppSource(100), assignLBandBeam(1)}
                                           << Modes{CGPSDataHelper::ePositionMode_PPP};
        QTest::newRow("PPP without a beam") << 69u << QList<QByteArray>{pppSource(1)} << none;
        QTest::newRow("SBAS settings, single position") << kSingle << QList<QByteArray>{sbasControl(1, 1)} << none;
    }

    void aModeInUseBeforeItsSettingsArriveIsActive()
    {
        QFETCH(quint32, positionType);
        QFETCH(QList<QByteArray>, settings);
        QFETCH(Modes, active);
        requestAll(*m_agent);
        route(bestPos(positionType));
        for (const QByteArray& frame : settings)
            route(frame);
        // Same type as the first BESTPOS. An agent that looked at active modes only when the type
        // changes would still report none here. No receiver model is set, so detection must work
        // without one.
        route(bestPos(positionType));
        QCOMPARE(m_agent->activeModes(), active);
    }

    // A new base's fixed position comes from where the receiver is now: every
    // BESTPOS moves it, not only the first of a position type.
    void bestPosKeepsTheLatestPosition()
    {
        requestAll(*m_agent);
        QSignalSpy updates(m_agent.get(), &CPositionModeWidgetViewAgent::UpdateData);
        route(bestPos(kSingle, 10.0, 20.0, 30.0));
        route(bestPos(kSingle, 51.123456789012, -114.987654321098, 1048.25));
        const FullViewWizardInfo info = m_agent->wizardInfo();
        // QCOMPARE allows doubles a relative difference of about 1e-12, so a coordinate that
        // passed through a float on its way would fail.
        QCOMPARE(info.bestPosLatitude, 51.123456789012);
        QCOMPARE(info.bestPosLongitude, -114.987654321098);
        QCOMPARE(info.bestPosHeight, 1048.25);
        QCOMPARE(updates.count(), 2);
    }

    void aSentCommandAwaitsItsOwnResponse()
    {
        requestAll(*m_agent);
        route(commandResponse(44, 1));
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(44), 1);
        QCOMPARE(m_agent->wizardInfo().fixResponse, 1);

        m_device->writes.clear();
        m_agent->sendCommand(fixCommand());
        QCOMPARE(m_device->writes, QList<QByteArray>{fixCommand().toLatin1()});
        // -1 stands for a response still awaited. Sending replaces the earlier 1, so an old answer
        // can't be taken for the new command's. The map and fixResponse must change together.
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(44), -1);
        QCOMPARE(m_agent->wizardInfo().fixResponse, -1);
        // An echo is no response.
        QByteArray echo = u32s({3});
        appendDouble(echo, 1.0);
        appendDouble(echo, 2.0);
        appendDouble(echo, 3.0);
        // Carries id 44 like the response, but as log data: the latitude is taken over while
        // fixResponse stays at -1.
        route(message(44, echo));
        QCOMPARE(m_agent->wizardInfo().fixResponse, -1);
        QCOMPARE(m_agent->wizardInfo().fixLatitude, 1.0);
        route(commandResponse(44, 31));
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(44), 31);
        QCOMPARE(m_agent->wizardInfo().fixResponse, 31);

        // UNLOG and the basic converged criteria are awaited too.
        route(commandResponse(36, 1));
        route(commandResponse(1949, 1));
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(1949), 1);
        // Both ids stand at 1 by now, so the -1 below can come only from sendCommand().
        m_agent->sendCommand(latin1(binary(36, u32s({1, 42, 0}))));
        m_agent->sendCommand(latin1(binary(1949, u32s({1, 0}))));
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(36), -1);
        QCOMPARE(m_agent->wizardInfo().unlogResponse, -1);
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(1949), -1);
        // Text commands pass unchanged and touch nothing.
        route(commandResponse(44, 1));
        // Also a FIX, but as text: the answer stored for 44 must stay at 1.
        m_agent->sendCommand(QStringLiteral("fix none\r\n"));
        QCOMPARE(m_agent->wizardInfo().commandResponses.value(44), 1);
        QCOMPARE(m_device->writes.last(), QByteArray("fix none\r\n"));
    }

    void storedConfigurationFillsTheRecord()
    {
        requestAll(*m_agent);
        QSignalSpy updates(m_agent.get(), &CPositionModeWidgetViewAgent::UpdateData);
        // An inner command the record does not take from the stored configuration.
        route(rxConfig(interfaceModeSet({{kCom2, kNone, kRtcmV3, 1}}).first()));
        QCOMPARE(updates.count(), 0);

        route(rxConfig(serialConfig(kCom1, 9600)));
        route(rxConfig(serialConfig(kCom2, 115200)));
        route(rxConfig(serialConfig(kCom1, 57600)));
        // Three updates but two entries: the second COM1 configuration replaces 9600 with 57600 in
        // place, and COM2 keeps its position behind it.
        QCOMPARE(updates.count(), 3);
        const QList<CSerialConfigInfo> ports = m_agent->wizardInfo().serialConfigs;
        QCOMPARE(ports.size(), 2);
        QCOMPARE(ports.at(0).port, kCom1);
        QCOMPARE(ports.at(0).baudRate, 57600u);
        QCOMPARE(ports.at(1).baudRate, 115200u);

        route(rxConfig(sbasControl(1, 3, 0, 2)));
        FullViewWizardInfo info = m_agent->wizardInfo();
        QCOMPARE(info.sbasSystem, 3);
        // A stored setting configures the mode but answers no command, so the responses stay at
        // -1.
        QCOMPARE(info.sbasControlResponse, -1);
        QCOMPARE(m_agent->configuredModes(), Modes{CGPSDataHelper::ePositionMode_SBAS});
        QCOMPARE(m_agent->sbasValues().system, 3);
        QCOMPARE(m_agent->sbasValues().testMode, 0);
        QCOMPARE(info.commandResponses.value(652), -1);

        // A truncated entry is never handled.
        updates.clear();
        QByteArray truncated = rxConfig(serialConfig(kCom2, 4800));
        // Skips the outer 28-byte header, keeps 40 bytes of the body and wraps them in a new frame
        // of id 128. The outer message is whole again and just the entry inside it is cut short.
        truncated = message(128, truncated.mid(28, 40));
        route(truncated);
        QCOMPARE(updates.count(), 0);
        QCOMPARE(m_agent->wizardInfo().serialConfigs.at(1).baudRate, 115200u);
    }

    // Calls notifyWidgets() directly, with no logs requested and past the brokerage that route()
    // uses, so even a valid BESTPOS must cause no update.
    void ignoresMessagesOfNoBroker()
    {
        QSignalSpy updates(m_agent.get(), &CPositionModeWidgetViewAgent::UpdateData);
        m_agent->notifyWidgets(bestPos(kFixedPos));
        QCOMPARE(updates.count(), 0);
    }

private:
    // Hands a frame to the brokerage under the id in its own header, so the agent gets it by way
    // of the brokers and not by a direct call.
    void route(const QByteArray& frame)
    {
        m_connection->brokerage()->routeToBroker(frame, LogFrame::messageId(frame),
                                                 eBinaryMessage);
    }

    CMessageDatabase m_catalogue;
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CPositionModeWidgetViewAgent> m_agent;
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included here, after the
// class, or the test would not link.
QTEST_MAIN(TestPositionModeAgent)
#include "tst_positionmodeagent.moc"
