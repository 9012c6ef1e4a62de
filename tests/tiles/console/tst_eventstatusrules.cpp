/*
 * Feeds hand-built binary frames through a brokerage into the event history agent and compares the
 * events it emits with the expected texts. Each test, and each data row, gets a new device,
 * brokerage, status list and agent from init(), so no earlier verdict is remembered. Frames enter
 * through route(), and the agent's signals fill m_batches and m_psns, which the checks read. Tests
 * that compare with kStamp must send the UTC offset before the frame under test, because the stamp
 * is made from the offset known at that moment.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include "CBrokerage.h"
#include "CEventStatusHistoryWidgetAgent.h"
#include "CMessageDatabase.h"
#include "CReceiverStatusList.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"

using namespace StatusLogFrames;

namespace {
// Message ids the agent requests in init(). Id 37 is asked for once, the others at a period of
// 1.0.
const QList<quint16> kLogs = {37, 42, 83, 963, 1201, 1459, 101};
// Stamp of the default frame time: midnight GPS on 04-01-24 less 18 leap seconds.
const QString kStamp = QStringLiteral("03-01-24 23:59:42(UTC) - ");
} // namespace

// The event status rules: which events each log gives, when they repeat and how they are stamped.
class TestEventStatusRules : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    // Declaration order matters when the fixture is destroyed: members go in reverse, so the agent
    // is gone before the list, brokerage and device it was given.
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CBrokerage> m_brokerage;
    std::unique_ptr<CReceiverStatusList> m_list;
    std::unique_ptr<CEventStatusHistoryWidgetAgent> m_agent;
    // One entry for each dataReceived signal. An unchanged size after a frame therefore means that
    // the frame gave no events.
    QList<QList<QJsonObject>> m_batches;
    QStringList m_psns;
    quint8 m_port = 0;

    void route(const QByteArray& frame)
    {
        // The id is little-endian in bytes 4 and 5. The quint8 casts prevent sign extension: 963
        // is stored as C3 03, and a signed C3 would widen to FFC3 and spoil the result.
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        m_brokerage->routeToBroker(frame, id, eBinaryMessage);
    }
    QList<QJsonObject> lastBatch() const { return m_batches.isEmpty() ? QList<QJsonObject>() : m_batches.last(); }
    // Searches only the newest batch. A missing attribute gives an empty object, whose status
    // reads as an empty string, so a comparison with an expected text fails instead of matching an
    // older event.
    QJsonObject eventOf(const QString& attr) const
    {
        for (const QJsonObject& e : lastBatch())
            if (e.value("attr").toString() == attr)
                return e;
        return QJsonObject();
    }
    void utcOffsetMinus18() { route(time(0.0, -18.0, m_port)); }

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        // The port name is looked up after the catalogue has been loaded.
        m_port = quint8(CMessageDatabase::portValueByName("COM1_30"));
    }
    void cleanupTestCase() { m_database.clear(); }

    void init()
    {
        m_device.reset(new CRecordingDevice);
        m_brokerage.reset(new CBrokerage);
        m_brokerage->setDevice(m_device.get());
        m_brokerage->setPortName("COM1");
        m_list.reset(new CReceiverStatusList);
        m_agent.reset(new CEventStatusHistoryWidgetAgent);
        // The brokerage is set before the first requestLog(), as the requests go out through it.
        m_agent->setBrokerage(m_brokerage.get());
        m_agent->setReceiverStatusList(m_list.get());
        for (quint16 id : kLogs)
            m_agent->requestLog(id, eBinaryMessage, id == 37 ? eOnce : eOnTime, id == 37 ? 0.0 : 1.0, 0.0, 1,
                                "THISPORT_30");
        // Results of the previous test or row would otherwise count towards this one.
        m_batches.clear();
        m_psns.clear();
        connect(m_agent.get(), &CEventStatusHistoryWidgetAgent::dataReceived, this,
                [this](QList<QJsonObject> batch) { m_batches.append(batch); });
        connect(m_agent.get(), &CEventStatusHistoryWidgetAgent::sendPSNValue, this,
                [this](QString psn) { m_psns.append(psn); });
    }
    void cleanup()
    {
        // The agent goes first because it holds plain pointers to the brokerage and the list, and
        // the brokerage goes before its device. The list stays until the next init() replaces it,
        // when no agent refers to it.
        m_agent.reset();
        m_brokerage.reset();
        m_device.reset();
    }

    void timestampsFollowTheReceiversTime_data()
    {
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("utcStatus");   // -1: no TIME yet
        QTest::addColumn<QString>("stamp");
        // 345600000 ms are exactly four days into the week that starts on Sunday 31-12-23, so GPS
        // time is 04-01-24 00:00:00, and 18 s less gives the stamp.
        QTest::newRow("end of week") << 2295 << 345600000 << 1 << "03-01-24 23:59:42(UTC) - ";
        // 5 s into the week less 18 s is 13 s before its start, so the date has to step back into
        // the week before.
        QTest::newRow("into the previous week") << 2295 << 5000 << 1 << "30-12-23 23:59:47(UTC) - ";
        // Status 2 still counts as a usable offset, with the same result as status 1.
        QTest::newRow("leap second announced") << 2295 << 345600000 << 2 << "03-01-24 23:59:42(UTC) - ";
        // Without a valid UTC offset the stamp is the receiver's GPS time, and says so.
        QTest::newRow("before any TIME") << 2295 << 345600000 << -1 << "04-01-24 00:00:00(GPS) - ";
        // TIME does arrive here, but with status 0 its offset must be ignored.
        QTest::newRow("UTC offset not valid") << 2295 << 345600000 << 0 << "04-01-24 00:00:00(GPS) - ";
    }
    void timestampsFollowTheReceiversTime()
    {
        QFETCH(int, week);
        QFETCH(int, milliseconds);
        QFETCH(int, utcStatus);
        QFETCH(QString, stamp);
        if (utcStatus >= 0)
            route(time(0.0, -18.0, m_port, utcStatus));
        QVERIFY2(m_batches.isEmpty(), "TIME alone gives no events");
        // The stamp is checked twice: directly here, and below as the front part of a real event,
        // so both paths have to agree.
        QCOMPARE(m_agent->eventTimestamp(quint16(week), quint32(milliseconds)), stamp);
        BestPos p;
        p.week = quint16(week);
        p.milliseconds = quint32(milliseconds);
        route(bestPos(p, m_port));
        QCOMPARE(eventOf("Idle Time").value("status").toString(), stamp + "Idle Time is Good");
    }

    void firstBestPosReportsAllFourThenNothing()
    {
        utcOffsetMinus18();
        route(bestPos(BestPos(), m_port));
        QCOMPARE(m_batches.size(), 1);
        QStringList texts;
        for (const QJsonObject& e : lastBatch())
            texts << e.value("status").toString();
        // The order within the batch is part of the check. The default BestPos gives four good
        // verdicts.
        QCOMPARE(texts, (QStringList{kStamp + "Position Type is NARROW_INT", kStamp + "Position Std. Deviation is Good",
                                     kStamp + "RTK Differential Age is Good", kStamp + "Idle Time is Good"}));
        // Good events carry an empty description; the others carry text, as rules() checks.
        QCOMPARE(lastBatch().first().value("description").toString(), QString());
        QCOMPARE(lastBatch().first().value("statusType").toString(), QString("Good"));
        // An identical second frame changes no verdict, so no further batch is emitted.
        route(bestPos(BestPos(), m_port));
        QCOMPARE(m_batches.size(), 1);
    }

    void rules_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("attr");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        BestPos p;
        // The age limit is inclusive: 10.0 is still good and 10.01 is bad. Each row stores a
        // finished frame, so p can be changed for the next one without touching earlier rows.
        p.differentialAge = 10.0f;
        QTest::newRow("age 10.0") << bestPos(p, port) << "RTK Differential Age" << "RTK Differential Age is Good" << "Good";
        p.differentialAge = 10.01f;
        QTest::newRow("age 10.01") << bestPos(p, port) << "RTK Differential Age" << "RTK Differential Age is Bad" << "Error";
        // A value no receiver gives (corrupt bytes) is bad, never good.
        p.differentialAge = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("age NaN") << bestPos(p, port) << "RTK Differential Age" << "RTK Differential Age is Bad" << "Error";
        // Minus infinity, like the large negative float below, would pass a bare "not above 10"
        // test, so the rule needs a lower bound as well.
        p.differentialAge = -std::numeric_limits<float>::infinity();
        QTest::newRow("age -inf") << bestPos(p, port) << "RTK Differential Age" << "RTK Differential Age is Bad" << "Error";
        p.differentialAge = -std::numeric_limits<float>::max();
        QTest::newRow("age bytes FF7FFFFF") << bestPos(p, port) << "RTK Differential Age" << "RTK Differential Age is Bad" << "Error";
        BestPos hostile;
        // Only the latitude deviation is set; one impossible component is enough to make the whole
        // verdict bad.
        hostile.latitudeDeviation = -std::numeric_limits<float>::max();
        QTest::newRow("deviation bytes FF7FFFFF") << bestPos(hostile, port) << "Position Std. Dev" << "Position Std. Deviation is Bad" << "Error";
        hostile.latitudeDeviation = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("deviation NaN") << bestPos(hostile, port) << "Position Std. Dev" << "Position Std. Deviation is Bad" << "Error";
        QTest::newRow("INS deviation -inf") << insPosx(int(kInsRtkFixed), 0.5f, -std::numeric_limits<float>::infinity(), 1.5f, port)
                                            << "INS Std. Dev" << "INS Std. Deviation is Bad" << "Error";
        BestPos idle;
        // The idle byte turns good at 40, so 39 and 40 mark both sides of the limit.
        idle.idleByte = 39;
        QTest::newRow("idle byte 39") << bestPos(idle, port) << "Idle Time" << "Idle Time is Bad" << "Error";
        idle.idleByte = 40;
        QTest::newRow("idle byte 40") << bestPos(idle, port) << "Idle Time" << "Idle Time is Good" << "Good";
        BestPos rtk;
        // Limits for NARROW_INT are 0.5, 0.5 and 1.5, inclusive. The next row raises only the
        // height, to 1.51, and that alone makes the verdict bad.
        rtk.latitudeDeviation = 0.5f;
        rtk.longitudeDeviation = 0.5f;
        rtk.heightDeviation = 1.5f;
        QTest::newRow("NARROW_INT in") << bestPos(rtk, port) << "Position Std. Dev" << "Position Std. Deviation is Good" << "Good";
        rtk.heightDeviation = 1.51f;
        QTest::newRow("NARROW_INT height 1.51") << bestPos(rtk, port) << "Position Std. Dev" << "Position Std. Deviation is Bad" << "Error";
        BestPos diff;
        diff.positionType = kPsrDiff;
        // Even zero deviations, the best possible numbers, stay bad for this position type.
        diff.latitudeDeviation = diff.longitudeDeviation = diff.heightDeviation = 0.0f;
        QTest::newRow("PSRDIFF always bad") << bestPos(diff, port) << "Position Std. Dev" << "Position Std. Deviation is Bad" << "Error";
        BestPos none;
        none.positionType = 0;
        QTest::newRow("NONE type") << bestPos(none, port) << "Position Type" << "Position Type is NONE" << "Error";
        // The first number of each pair selects the system: 0 is GPS, 1 is GLONASS, 2 is SBAS. One
        // satellite is enough for SBAS, while three GPS satellites are too few.
        QTest::newRow("one SBAS good") << trackStat({{2, 131}}, port) << "Tracking Satellites - SBAS" << "Tracking SBAS Satellites count is Good" << "Good";
        QTest::newRow("three GPS error") << trackStat({{0, 1}, {0, 2}, {0, 3}}, port) << "Tracking Satellites - GPS" << "Tracking GPS Satellites count is Bad" << "Error";
        QTest::newRow("four GLONASS good") << trackStat({{1, 1}, {1, 2}, {1, 3}, {1, 4}}, port) << "Tracking Satellites - GLO" << "Tracking GLONASS Satellites count is Good" << "Good";
        // Over the upper warning limit gives the type Warning; a reading past an error limit, as
        // in the next row, gives Error.
        QTest::newRow("TCXO warning") << hwMonitor({{kTcxoTemperature, 71.0f, 3}}, port) << "TCXO Temperature"
                                      << "TCXO Temperature value is over the upper warning limit" << "Warning";
        QTest::newRow("3V3 error") << hwMonitor({{kKelvaIo, 2.5f, 2}}, port) << "Voltage Rail - 3V3"
                                   << "Voltage Rail - 3V3 value is under the lower error limit" << "Error";
        QTest::newRow("within bounds") << hwMonitor({{k5V, 5.0f, 0}}, port) << "Voltage Rail - 5V0"
                                       << "Voltage Rail - 5V0 value falls within acceptable bounds" << "Good";
        QTest::newRow("no L-band") << lbandTrackStat(0, 1, port) << "Tracking Satellites - LBAND" << "Tracking LBAND Satellites count is Bad" << "Error";
        QTest::newRow("INS_RTKFIXED as NARROW_INT") << insPosx(int(kInsRtkFixed), 0.5f, 0.5f, 1.5f, port) << "INS Std. Dev" << "INS Std. Deviation is Good" << "Good";
        // INS_RTKFIXED shares the NARROW_INT limits: 0.5 passed in the row above, and 0.51 fails
        // here.
        QTest::newRow("INS_RTKFIXED over") << insPosx(int(kInsRtkFixed), 0.51f, 0.5f, 1.5f, port) << "INS Std. Dev" << "INS Std. Deviation is Bad" << "Error";
        // The limits depend on the solution type: 3.0, 3.0 and 5.0 are good here but would be far
        // too large for INS_RTKFIXED.
        QTest::newRow("INS_PSRSP as SINGLE") << insPosx(53, 3.0f, 3.0f, 5.0f, port) << "INS Std. Dev" << "INS Std. Deviation is Good" << "Good";
    }
    void rules()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, attr);
        QFETCH(QString, status);
        QFETCH(QString, type);
        // Has to come before the frame, or the stamp would be GPS time and not match kStamp.
        utcOffsetMinus18();
        route(frame);
        const QJsonObject e = eventOf(attr);
        QCOMPARE(e.value("status").toString(), kStamp + status);
        QCOMPARE(e.value("statusType").toString(), type);
        // The description is empty for Good and filled for both Warning and Error.
        QCOMPARE(e.value("description").toString(), type == "Good" ? QString() : QString("Description"));
        // The same message again gives nothing.
        const int batches = m_batches.size();
        route(frame);
        QCOMPARE(m_batches.size(), batches);
    }

    void absentHardwareReadingGivesNoEvent()
    {
        // The frame holds a single reading, so a batch of one shows that hardware values it lacks
        // are not reported as bad or missing.
        route(hwMonitor({{kTcxoTemperature, 41.0f, 0}}, m_port));
        QCOMPARE(lastBatch().size(), 1);
    }

    void changedVerdictIsReportedAgain()
    {
        route(trackStat({{0, 1}, {0, 2}, {0, 3}}, m_port));
        // A fourth satellite turns GPS from bad to good. The other counts keep their verdicts, so
        // the second batch holds one event.
        route(trackStat({{0, 1}, {0, 2}, {0, 3}, {0, 4}}, m_port));
        QCOMPARE(m_batches.size(), 2);
        QCOMPARE(lastBatch().size(), 1);
        // Only the end is compared: no TIME was sent, so the stamp in front is not kStamp.
        QVERIFY(lastBatch().first().value("status").toString().endsWith("Tracking GPS Satellites count is Good"));
    }

    void serialNumberIsHandedOverOnce()
    {
        route(version("X1234", m_port));
        // A different serial number shows that the first one is kept, not merely that repeats are
        // dropped.
        route(version("Y9999", m_port));
        QCOMPARE(m_psns, QStringList{"X1234"});
        QVERIFY(m_batches.isEmpty());
    }

    void onlyWatchedAttributesAreReported()
    {
        QStringList selected = m_list->selectedList();
        selected.removeAll("Idle Time");
        m_list->setSelectedParameters(selected);
        route(bestPos(BestPos(), m_port));
        // Three of the four BESTPOS events remain once Idle Time is deselected.
        QCOMPARE(lastBatch().size(), 3);
        QVERIFY(eventOf("Idle Time").isEmpty());

        m_list->setSelectedParameters({});
        // Both values cross their limits (10 is under 40, 20.0 is over 10.0), so with attributes
        // selected this frame would give events. The batch count stays at 1 because nothing is
        // watched.
        BestPos changed;
        changed.idleByte = 10;
        changed.differentialAge = 20.0f;
        route(bestPos(changed, m_port));
        QCOMPARE(m_batches.size(), 1);
    }

    void noStatusListSilencesTheAgent()
    {
        // The agent has to accept a null list and stay quiet, although its logs are still
        // requested.
        m_agent->setReceiverStatusList(nullptr);
        route(bestPos(BestPos(), m_port));
        QVERIFY(m_batches.isEmpty());
    }
};

QTEST_MAIN(TestEventStatusRules)
#include "tst_eventstatusrules.moc"
