/*
 * Drives a CConstellationViewAgent with hand-built receiver frames and compares what it then holds
 * and signals. A Fixture joins a connection, a recording device and the agent; feed() hands a
 * frame to the connection's brokerage, and the checks follow at once, so they rely on delivery
 * within that call. The tracking and visibility frames meet under a key made of PRN and system,
 * which is why most cases turn on the order in which the two arrive. Commands go the other way,
 * through sendCommand, and their answers come back through the same feed(). The connection kind
 * picks the rules for the supported systems: 99 is live, 3 is playback.
 */
#include <QtTest>

#include "CFrameBuilder.h"
#include "CRecordingDevice.h"

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConstellationViewAgent.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "CommandEncoders.h"
#include "ConstellationFrames.h"
#include "ShippedCatalogue.h"

using namespace ConstellationFrames;

namespace {

// An agent subscribed to the four logs of a connection on "COM1".
struct Fixture
{
    // Members are destroyed in reverse order, so the agent goes first, while the connection and
    // device it was given still exist.
    CConfig config;
    CRecordingDevice device;
    CConstellationViewAgent agent;

    // Tests that need playback pass 3 as the kind; the default of 99 gives a live connection.
    explicit Fixture(int kind = 99) : config(QStringLiteral("sky"), kind)
    {
        config.brokerage()->setDevice(&device);
        // The frames of these tests carry COM1_30 as their port, which is this name with the
        // suffix the log requests below use.
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        agent.setBrokerage(config.brokerage());
        agent.setConnection(&config);
        // The brokerage and connection are set before this loop because the requests go out
        // through them. The IDs are VERSION, TRACKSTAT, ELEVATIONCUTOFF and SATVIS2.
        for (quint16 id : {quint16(37), quint16(83), quint16(1735), quint16(1043)})
            agent.requestLog(id, eBinaryMessage, 1, 0.0, 0.0, 1, QStringLiteral("THISPORT_30"));
    }
    void feed(const QByteArray& frame)
    {
        // The message ID lies in bytes 4 and 5, low byte first. For 1735 these are 0xC7 and 0x06,
        // giving 199 + 6 * 256. The casts to quint8 matter: a signed char holding 0xC7 would be
        // negative and would fill the high byte with ones. A frame must have at least six bytes.
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        config.brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }
};

} // namespace

// The constellation agent: merging TRACKSTAT and SATVIS2, counting, masks and systems.
class TestConstellationAgent : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        // QtTest runs none of the test functions when this check fails.
        QVERIFY(loadShippedCatalogue(m_database));
        // The registered name lets signal spies and queued connections carry this pointer type as
        // an argument.
        qRegisterMetaType<CSkyPlotInfoMap*>("CSkyPlotInfoMap*");
    }
    void cleanupTestCase() { m_database.clear(); }

    void satelliteKeysJoinPrnAndSystem_data()
    {
        QTest::addColumn<int>("prn");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("key");
        QTest::newRow("GPS") << 12 << 0 << "12_0";
        // The decoder raises a GLONASS slot by 37, so slot 8 appears in keys as PRN 45.
        QTest::newRow("GLONASS slot 8") << 45 << 1 << "45_1";
        // A negative system has its minus sign written as "N_", so -1 gives "N_1" after the PRN
        // and its underscore.
        QTest::newRow("unknown system") << 12 << -1 << "12_N_1";
    }
    void satelliteKeysJoinPrnAndSystem()
    {
        QFETCH(int, prn);
        QFETCH(int, system);
        QFETCH(QString, key);
        QCOMPARE(CConstellationViewAgent::makeSatelliteKey(prn, system), key);
    }

    void aSatelliteEntersThePlotOnceBothLogsListedIt()
    {
        Fixture f;
        QList<int> plotSizes;
        QObject::connect(&f.agent, &CConstellationViewAgent::updatePlotData,
                         [&](CSkyPlotInfoMap* map) { plotSizes << map->size(); });
        // GPS PRN 5 on three channels with three signals; the first decides.
        f.feed(trackStat({{5, 0, 0, 47.5f, 0}, {5, 0, 5, 30.0f, 8}, {5, 0, 14, 20.0f, 9}}));
        // The plot is signalled after TRACKSTAT even though nothing can be drawn yet: PRN 5 has no
        // position and waits in the pending data.
        QCOMPARE(plotSizes, QList<int>{0});
        QVERIFY(f.agent.pendingData().contains("5_0"));
        // The text is used/tracked and comes from TRACKSTAT alone. Three channels of one satellite
        // count once, and the first channel's reject code of 0 makes it used, whatever the 8 and 9
        // of the others say.
        QCOMPARE(f.agent.getConstellationData().systemTexts.value(0), QStringLiteral("1/1"));
        QCOMPARE(f.agent.getConstellationData().totalText, QStringLiteral("1/1"));

        f.feed(satVis2(0, {{5, 45.0, 123.5}}));
        QCOMPARE(plotSizes, (QList<int>{0, 1}));
        const CSkyPlotInfo info = f.agent.plotData().value("5_0");
        // Signals are gathered from all three channels in their order: types 0, 5 and 14. C/N0 and
        // reject code stay those of the first channel, 47.5 and 0, and are not overwritten by 30
        // and 20 or by 8 and 9.
        QCOMPARE(info.signalNames, (QStringList{"L1 C/A", "L2 P", "L5 Q"}));
        QCOMPARE(info.rejectCode, 0);
        QCOMPARE(info.cno, 47.5);
        QCOMPARE(info.azimuth, 123.5);
        QCOMPARE(info.elevation, 45.0);
        QCOMPARE(info.prn, quint16(5));
        QCOMPARE(info.system, 0);
        QVERIFY(info.tracking);
        // A satellite moves from pending to plot and is not held in both.
        QVERIFY(f.agent.pendingData().isEmpty());

        // The next TRACKSTAT without it removes it at once; listed again it waits for SATVIS2.
        f.feed(trackStat({{7, 0}}));
        QVERIFY(!f.agent.plotData().contains("5_0"));
        f.feed(trackStat({{5, 0}, {7, 0}}));
        // The position SATVIS2 gave PRN 5 earlier was dropped with the satellite, so tracking it
        // again does not bring back azimuth 123.5.
        QVERIFY(!f.agent.plotData().contains("5_0"));
        QVERIFY(f.agent.pendingData().contains("5_0"));
        f.feed(satVis2(0, {{5, 50.0, 10.0}, {7, 20.0, 200.0}}));
        QCOMPARE(f.agent.plotData().keys(), (QStringList{"5_0", "7_0"}));
    }

    // A satellite that one log listed and its newest message no longer lists
    // must not reach the plot with the old values when the other log lists it.
    void aSatelliteIsDrawnOnlyWhereTheNewestReportPutsIt()
    {
        Fixture f;
        f.feed(satVis2(0, {{9, 60.0, 100.0}, {7, 20.0, 200.0}}));
        // SATVIS2 may come before TRACKSTAT; its satellites then wait. This second message leaves
        // out 9, which must also discard the waiting position of 60 and 100.
        f.feed(satVis2(0, {{7, 21.0, 201.0}}));   // 9 has set
        f.feed(trackStat({{9, 0}, {7, 0}}));
        // TRACKSTAT lists both satellites, but 7 alone still has a position to join with.
        QCOMPARE(f.agent.plotData().keys(), QStringList{"7_0"});
        f.feed(satVis2(0, {{9, 55.0, 250.0}, {7, 22.0, 202.0}}));
        QCOMPARE(f.agent.plotData().keys(), (QStringList{"7_0", "9_0"}));
        // Azimuth 250 and elevation 55 are from the latest SATVIS2, not the 100 and 60 of the
        // first.
        QCOMPARE(f.agent.plotData().value("9_0").azimuth, 250.0);
        QCOMPARE(f.agent.plotData().value("9_0").elevation, 55.0);

        // The same for a satellite the newest TRACKSTAT no longer tracks.
        f.feed(trackStat({{3, 0, 0, 41.0f, 0}, {7, 0}, {9, 0}}));
        // PRN 3 was tracked in one message and is missing from this one, so its C/N0 of 41 must
        // not be joined with the position that follows.
        f.feed(trackStat({{7, 0}, {9, 0}}));
        f.feed(satVis2(0, {{3, 30.0, 300.0}, {7, 22.0, 202.0}, {9, 55.0, 250.0}}));
        QCOMPARE(f.agent.plotData().keys(), (QStringList{"7_0", "9_0"}));
        QVERIFY(f.agent.pendingData().contains("3_0"));   // listed by SATVIS2 only, waiting for TRACKSTAT
    }

    void glonassKeysOfBothLogsMatch()
    {
        Fixture f;
        f.feed(trackStat({{45, 1}}));
        // SATVIS2 names the slot, 8, and TRACKSTAT the PRN, 45. They meet under "45_1" because 37
        // is added to the slot; without that, two entries would wait for each other for good.
        f.feed(satVis2(1, {{8, 30.0, 90.0}}));
        QCOMPARE(f.agent.plotData().keys(), QStringList{"45_1"});
    }

    void trackStatWithoutChannelsEmptiesThePlotAndCounts()
    {
        Fixture f;
        f.feed(trackStat({{5, 0}, {3, 3, 1}}));
        f.feed(satVis2(0, {{5, 45.0, 10.0}}));
        QCOMPARE(f.agent.plotData().size(), 1);
        // An empty channel list is a valid report: it removes the plotted PRN 5 and also takes the
        // Galileo satellite, which had no position yet, out of the counts.
        f.feed(trackStat({}));
        QVERIFY(f.agent.plotData().isEmpty());
        const CConstellationData data = f.agent.getConstellationData();
        // The seven systems keep their entries at zero, so a reader of the texts finds "0/0"
        // rather than a missing key.
        QCOMPARE(data.systemTexts.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        for (const QString& text : data.systemTexts)
            QCOMPARE(text, QStringLiteral("0/0"));
        QCOMPARE(data.totalText, QStringLiteral("0/0"));
        QCOMPARE(data.totalUsedText, QStringLiteral("0"));
        // The flag tells a report without channels apart from no report at all.
        QVERIFY(f.agent.hasTrackStat());
    }

    void usedAndTrackedPerSystem()
    {
        Fixture f;
        // GPS 1 is used; GPS 2 has two channels with reject code 9, so it counts once as tracked
        // and not as used: 1/2. Galileo 11 is used; Galileo 12 is in state 2, which is not locked,
        // and is left out of both numbers despite its reject code of 0: 1/1.
        f.feed(trackStat({{1, 0}, {2, 0, 0, 40.0f, 9}, {2, 0, 5, 40.0f, 9}, {11, 3, 1}, {12, 3, 1, 30.0f, 0, 2}}));
        const CConstellationData data = f.agent.getConstellationData();
        QCOMPARE(data.systemTexts.value(0), QStringLiteral("1/2"));
        QCOMPARE(data.systemTexts.value(3), QStringLiteral("1/1"));
        QCOMPARE(data.totalText, QStringLiteral("2/3"));
        QCOMPARE(data.totalUsedText, QStringLiteral("2"));
    }

    void elevationCutoffSetsTheSystemsAngle()
    {
        Fixture f;
        QList<QMap<CGPSDataHelper::eSatSystem, qreal>> masks;
        QObject::connect(&f.agent, &CConstellationViewAgent::updateMaskAngleData,
                         [&](QMap<CGPSDataHelper::eSatSystem, qreal> angles) { masks << angles; });
        QSignalSpy updates(&f.agent, &CConstellationViewAgent::UpdateData);
        f.feed(elevationCutoff(5, 10.5f));
        // Code 5 is the receiver's number for Galileo, not the system number 3 used in keys. The
        // angle is stored twice, in the array and in the map that is signalled.
        QCOMPARE(f.agent.getConstellationData().maskAngles[CConstellationData::eGalileoAngle], 10.5f);
        QCOMPARE(masks.size(), 1);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(masks.first().value(CGPSDataHelper::eGalileoSystem), 10.5);
        // An unknown code stores nothing but re-sends the map.
        f.feed(elevationCutoff(4, 20.0f));
        QCOMPARE(masks.size(), 2);
        // The map still holds Galileo alone: the unknown code added no entry.
        QCOMPARE(f.agent.maskAngles().size(), 1);
        f.feed(elevationCutoff(7, 7.9f));
        QCOMPARE(f.agent.getConstellationData().maskAngles[CConstellationData::eQzssAngle], 7.9f);
        // The float 7.9 is widened for the comparison because it differs from the double 7.9; the
        // 10.5 above is exact in both types.
        QCOMPARE(f.agent.maskAngles().value(CGPSDataHelper::eQZSSSystem), qreal(7.9f));
    }

    // The receiver answers its commands in turn: each answer speaks for the
    // oldest command still waiting, whatever system that one was for.
    void eachAnswerSpeaksForItsOwnCommand_data()
    {
        QTest::addColumn<QList<int>>("codes");        // receiver constellation codes sent, in order
        QTest::addColumn<QList<quint32>>("answers");  // the answers, in order
        QTest::addColumn<QList<int>>("notTaken");     // systems told as not taken
        // Answer 1 is the OK; 31 and 6 stand here for refusals. The last column holds the tile's
        // system numbers, which match the receiver's codes for GPS and GLONASS.
        QTest::newRow("refused") << QList<int>{0} << QList<quint32>{31} << QList<int>{0};
        QTest::newRow("accepted") << QList<int>{5} << QList<quint32>{1} << QList<int>{};
        QTest::newRow("first refused, second accepted")
            << QList<int>{0, 1} << QList<quint32>{6, 1} << QList<int>{0};
        QTest::newRow("first accepted, second refused")
            << QList<int>{0, 1} << QList<quint32>{1, 6} << QList<int>{1};
        // Code 31 has no row to tell about, yet its command still takes a place in the queue.
        // Answer 6 is spent on it and 1 goes to GPS. Were it not queued, the 6 would be told as a
        // GPS refusal.
        QTest::newRow("a system no row shows, refused, before GPS")
            << QList<int>{31, 0} << QList<quint32>{6, 1} << QList<int>{};
        QTest::newRow("an answer nothing waits for") << QList<int>{} << QList<quint32>{6} << QList<int>{};
    }

    void eachAnswerSpeaksForItsOwnCommand()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QList<quint32>, answers);
        QFETCH(QList<int>, notTaken);
        Fixture f;
        QList<int> told;
        QObject::connect(&f.agent, &CConstellationViewAgent::cutoffNotTaken,
                         [&](CGPSDataHelper::eSatSystem system) { told << int(system); });
        QSignalSpy masks(&f.agent, &CConstellationViewAgent::updateMaskAngleData);
        // The commands are sent before the first answer is fed, so two can be waiting at the same
        // time.
        for (int code : codes)
            f.agent.sendCommand(buildElevationCutoffCommand(code, 20.0f));
        for (quint32 answer : answers)
            f.feed(FrameBuilder::response(1735, answer));
        QCOMPARE(told, notTaken);
        // An answer is no report of an angle.
        QCOMPARE(masks.count(), 0);
        // Sending 20 stores nothing either; the angle changes with an ELEVATIONCUTOFF log.
        QVERIFY(f.agent.getConstellationData().maskAngles[CConstellationData::eGpsAngle] == 0.0f);
    }

    // A cutoff the receiver leaves unanswered past the bound is not taken;
    // its OK, should it come after all, comes before the answer to the next
    // cutoff and is no answer to that one: the next one's refusal is told.
    void aLateAnswerSpeaksForNoLaterCutoff()
    {
        // The factor shortens the answer bound to a hundredth, so that the wait below ends
        // quickly. It is set before the command whose bound it shortens.
        CTimeScale::setFactor(0.01);
        Fixture f;
        QList<int> told;
        QObject::connect(&f.agent, &CConstellationViewAgent::cutoffNotTaken,
                         [&](CGPSDataHelper::eSatSystem system) { told << int(system); });
        f.agent.sendCommand(buildElevationCutoffCommand(0, 20.0f));
        // No answer is fed here; the event loop runs until the bound passes and GPS is told as not
        // taken.
        QTRY_COMPARE(told, QList<int>{int(CGPSDataHelper::eGPSSystem)});
        f.agent.sendCommand(buildElevationCutoffCommand(1, 20.0f));
        f.feed(FrameBuilder::response(1735, 1));   // the first one's, late
        f.feed(FrameBuilder::response(1735, 6));   // the second one's
        // The late OK is spent on the GPS command that had timed out, leaving 6 for GLONASS. If
        // the timeout had simply dropped that command, the OK would have settled GLONASS and its
        // refusal would go untold.
        QCOMPARE(told, (QList<int>{int(CGPSDataHelper::eGPSSystem), int(CGPSDataHelper::eGLONASSSystem)}));
        CTimeScale::setFactor(1.0);
    }

    void versionSetsTheSystemsOnceOnALiveConnection()
    {
        Fixture f;
        QSignalSpy versions(&f.agent, &CConstellationViewAgent::UpdateVersionData);
        f.feed(version());
        QCOMPARE(versions.size(), 1);
        const QMap<int, bool> systems = f.agent.supportedSystems();
        QCOMPARE(systems.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QVERIFY(systems.value(0) && systems.value(1) && systems.value(3));
        // On a live connection the first VERSION decides; a second one with another model neither
        // signals nor changes the systems.
        f.feed(version("FAJW", "ZNR6KAD-1"));
        QCOMPARE(versions.size(), 1);
        QCOMPARE(f.agent.supportedSystems(), systems);
    }

    void playbackTakesTheSystemsFromTheConnectionAndAnnouncesOnlyAChange()
    {
        // The tile rebuilds its legends and editors on UpdateVersionData: a
        // playback announces its systems once, and again only when they change.
        Fixture f(3);
        // L-band is given on purpose: it has no entry among the supported systems, so {0, 3} is
        // what remains further down.
        f.config.setSupportedConstellations(
            {CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eLBandSystem});
        QSignalSpy versions(&f.agent, &CConstellationViewAgent::UpdateVersionData);
        f.feed(version());
        // In playback the VERSION record is not the source of the systems and triggers nothing.
        QCOMPARE(versions.size(), 0);
        QVERIFY(f.agent.supportedSystems().isEmpty());
        QStringList order;
        QObject::connect(&f.agent, &CConstellationViewAgent::UpdateVersionData, [&] { order << "version"; });
        QObject::connect(&f.agent, &CConstellationViewAgent::UpdateData, [&] { order << "data"; });
        for (int i = 0; i < 50; ++i)
            f.feed(trackStat({{1, 0}}));
        QCOMPARE(versions.size(), 1);
        // The systems are announced before the data of the same TRACKSTAT, so listeners can
        // rebuild before they read counts. Fifty frames give 50 data signals and one version
        // signal, 51 in all.
        QCOMPARE(order.mid(0, 3), (QStringList{"version", "data", "data"}));
        QCOMPARE(order.size(), 51);
        QCOMPARE(f.agent.supportedSystems(), (QMap<int, bool>{{0, true}, {3, true}}));

        f.config.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eBeiDouSystem});
        f.feed(trackStat({{1, 0}}));
        f.feed(trackStat({{1, 0}}));
        QCOMPARE(versions.size(), 2);
        // The new list is added to the old one: Galileo, 3, stays although the connection no
        // longer names it, and BeiDou, 4, joins. The second frame finds no change and is silent.
        QCOMPARE(f.agent.supportedSystems(), (QMap<int, bool>{{0, true}, {3, true}, {4, true}}));
    }

    void playbackWithoutSystemsStillAnnouncesOnce()
    {
        Fixture f(3);
        QSignalSpy versions(&f.agent, &CConstellationViewAgent::UpdateVersionData);
        for (int i = 0; i < 5; ++i)
            f.feed(trackStat({{1, 0}}));
        // An empty set equals the initial empty set, so comparing the two is not enough to get the
        // first announcement out.
        QCOMPARE(versions.size(), 1);
    }

    void sendersThatAreNoBrokerChangeNothing()
    {
        CConstellationViewAgent agent;
        QSignalSpy updates(&agent, &CConstellationViewAgent::UpdateData);
        // Called directly and not by a signal, so QObject::sender() is null inside it.
        agent.notifyWidgets(QByteArray());
        QCOMPARE(updates.size(), 0);
    }
};

QTEST_MAIN(TestConstellationAgent)
#include "tst_constellationagent.moc"
