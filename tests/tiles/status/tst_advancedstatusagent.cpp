/*
 * Builds receiver log frames, routes them through a brokerage into the advanced status agent, and
 * checks the names, rating and text of the readings that come out. The message catalogue is loaded
 * once for the whole run, while the device, brokerage and agent are built anew for each test
 * function and each data row. A routed frame makes the agent replace its list of readings and emit
 * UpdateData, which the tests count before they look a reading up by its parameter name. Most
 * tests are tables: a data function builds the frames with their expected results, and the
 * function of the same name runs once per row. A few tests bypass the shared agent to see what it
 * does without a decoder, a brokerage or a notifying broker.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include "StatusLogFrames.h"
#include "CAdvancedStatusViewAgent.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CDebugCapture.h"
#include "HostileBodies.h"
#include "LogRequests.h"
#include "CMessageDatabase.h"
#include "ShippedCatalogue.h"

using namespace StatusLogFrames;

// Specialises a Qt template so that a QVariant can hold the list, which is why it stands outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(QList<CAdvancedStatusItem>)

namespace {
// The logs init() requests for each test. SATVIS2 belongs here although its frames yield an empty
// list of readings.
const QList<quint16> kAgentLogs = {kBestPos, kTrackStat, kHwMonitor, kLbandTrackStat, kInsPosx, kSatVis2};

// Finds a reading by its exact name, so that tests don't depend on its position in the list.
CAdvancedStatusItem reading(const QList<CAdvancedStatusItem>& readings, const QString& name)
{
    for (const CAdvancedStatusItem& item : readings)
        if (item.parameterName == name)
            return item;
    return CAdvancedStatusItem{QStringLiteral("<missing>"), QString(), QString()};
}
} // namespace

// The advanced status agent: which readings each log gives and how they are rated.
class TestAdvancedStatusAgent : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    // The brokerage is given a plain pointer to the device, and the agent one to the brokerage.
    // Declared in this order, the members are also destroyed with the agent first and the device
    // last.
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CBrokerage> m_brokerage;
    std::unique_ptr<CAdvancedStatusViewAgent> m_agent;
    // Port address put into the frame headers; 0 until initTestCase() has looked it up.
    quint8 m_port = 0;
    // UpdateData signals since the last init().
    int m_updates = 0;

    // Routes one frame as the connection's framing parser would.
    void route(const QByteArray& frame)
    {
        // The message id is in bytes 4 and 5, low byte first, so a frame must hold at least six
        // bytes. The quint8 casts matter where char is signed: id 1194 is 0xAA 0x04, and without
        // the cast 0xAA would extend to 0xFFAA and swallow the high byte, giving 65450.
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        // The tests read the counter and the readings straight after this call without running an
        // event loop, so they rely on the agent being notified before it returns.
        m_brokerage->routeToBroker(frame, id, eBinaryMessage);
    }

private slots:
    // A failed check in here makes Qt Test skip the test functions altogether.
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        // The frame header holds the port address in one byte, hence the narrowing.
        m_port = quint8(CMessageDatabase::portValueByName("COM1_30"));
    }
    // Runs after the last cleanup(), when no shared agent or brokerage is left to use the
    // catalogue.
    void cleanupTestCase() { m_database.clear(); }

    // Qt Test calls this before each data row, not just before each function, so no row sees
    // readings left by another.
    void init()
    {
        m_device.reset(new CRecordingDevice);
        m_brokerage.reset(new CBrokerage);
        m_brokerage->setDevice(m_device.get());
        m_brokerage->setPortName("COM1");
        m_agent.reset(new CAdvancedStatusViewAgent);
        // Must come before the requests: an agent without a brokerage only logs a message and
        // requests nothing.
        m_agent->setBrokerage(m_brokerage.get());
        for (quint16 id : kAgentLogs)
            m_agent->requestLog(id, eBinaryMessage, eOnTime, 1.0, 0.0, 1, "THISPORT_30");
        // Qt Test uses one object for all tests, so the count would otherwise carry over.
        // Connecting only after the requests keeps anything they might emit out of the count.
        m_updates = 0;
        connect(m_agent.get(), &CAdvancedStatusViewAgent::UpdateData, this, [this]() { ++m_updates; });
    }
    // Runs after failed tests too. Users go before what they point to; if this were left to the
    // resets in init(), the old device would be deleted while the old brokerage still pointed to
    // it.
    void cleanup()
    {
        m_agent.reset();
        m_brokerage.reset();
        m_device.reset();
    }

    // Each row pairs a frame with one parameter and its expected rating and text. A frame's bytes
    // are built when its row is added, so the structs can be altered and reused for the next row.
    // Rows mostly come in pairs, at a limit and just past it.
    void ratesEachReading_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("value");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        // The catalogue is loaded in initTestCase, before the data functions run.

        BestPos p;
        // The limit of 10 is inclusive: 10.0 is Good and 10.01 is already a Warning.
        p.differentialAge = 10.0f;
        QTest::newRow("age 10.0 good") << bestPos(p, port) << "RTK Differential Age" << "Good" << "10";
        p.differentialAge = 10.01f;
        QTest::newRow("age 10.01 warning") << bestPos(p, port) << "RTK Differential Age" << "Warning" << "10.01";
        // Ages are shown with six significant digits, so 12.345678 becomes 12.3457.
        p.differentialAge = 12.345678f;
        QTest::newRow("age shown with 6 digits") << bestPos(p, port) << "RTK Differential Age" << "Warning"
                                                 << "12.3457";
        p.differentialAge = 1.5f;
        QTest::newRow("age 1.5") << bestPos(p, port) << "RTK Differential Age" << "Good" << "1.5";
        // NaN compares false with everything, so the rating can't rest on a plain "greater than
        // 10" test, which NaN would pass.
        p.differentialAge = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("age NaN warning") << bestPos(p, port) << "RTK Differential Age" << "Warning" << "NA";
        p.differentialAge = -1.0f;
        QTest::newRow("negative age warning") << bestPos(p, port) << "RTK Differential Age" << "Warning" << "NA";
        BestPos hostile;
        // The largest float is finite, so a check for NaN and infinity alone would let its 39
        // digits through. The longitude keeps its default and still shows 0.01m: each deviation is
        // replaced by itself.
        hostile.latitudeDeviation = std::numeric_limits<float>::max();
        hostile.heightDeviation = std::numeric_limits<float>::infinity();
        QTest::newRow("absurd deviations") << bestPos(hostile, port) << "Position Std. Dev" << "Warning"
                                           << "NA 0.01m NA";
        // One unusable deviation is enough for a Warning, even with the other two well within the
        // limits.
        hostile.latitudeDeviation = -std::numeric_limits<float>::max();
        hostile.heightDeviation = 0.02f;
        QTest::newRow("negative deviation") << bestPos(hostile, port) << "Position Std. Dev" << "Warning"
                                            << "NA 0.01m 0.02m";

        BestPos idle;
        // The limit is 20 percent, inclusive: byte 40 is 20 and Good, byte 38 is 19 and a Warning.
        idle.idleByte = 40;
        QTest::newRow("idle 20 good") << bestPos(idle, port) << "Idle Time" << "Good" << "20";
        idle.idleByte = 38;
        QTest::newRow("idle 19 warning") << bestPos(idle, port) << "Idle Time" << "Warning" << "19";
        // The header counts half-percent: 200 is all of the time, more is no idle time at all.
        idle.idleByte = 200;
        QTest::newRow("idle 100 good") << bestPos(idle, port) << "Idle Time" << "Good" << "100";
        // 202 half-percents would be 101 percent, so the value is dropped instead of being shown
        // or cut to 100.
        idle.idleByte = 202;
        QTest::newRow("idle past 100 NA") << bestPos(idle, port) << "Idle Time" << "Warning" << "NA";
        idle.idleByte = 255;
        QTest::newRow("idle byte at its top NA") << bestPos(idle, port) << "Idle Time" << "Warning" << "NA";

        BestPos type;
        QTest::newRow("position type text") << bestPos(type, port) << "Position Type" << "Good" << "NARROW_INT";
        // The type is shown for information: even a number with no known name is rated Good, with
        // UNKNOWN as its text.
        type.positionType = 9999;
        QTest::newRow("unknown position type") << bestPos(type, port) << "Position Type" << "Good" << "UNKNOWN";

        // SINGLE allows 3 m in latitude and longitude and 5 m in height, limits included. The two
        // rows after it push one deviation over at a time, so each limit is tested alone.
        BestPos single;
        single.positionType = kSingle;
        single.latitudeDeviation = 3.0f;
        single.longitudeDeviation = 3.0f;
        single.heightDeviation = 5.0f;
        QTest::newRow("SINGLE at its limits") << bestPos(single, port) << "Position Std. Dev" << "Good"
                                              << "3.00m 3.00m 5.00m";
        single.latitudeDeviation = 3.01f;
        QTest::newRow("SINGLE latitude over") << bestPos(single, port) << "Position Std. Dev" << "Warning"
                                              << "3.01m 3.00m 5.00m";
        single.latitudeDeviation = 3.0f;
        single.heightDeviation = 5.01f;
        QTest::newRow("SINGLE height over") << bestPos(single, port) << "Position Std. Dev" << "Warning"
                                            << "3.00m 3.00m 5.01m";
        // Keeps the default type, NARROW_INT, whose limits are 0.5 m horizontally and 1.5 m in
        // height.
        BestPos rtk;
        rtk.latitudeDeviation = 0.5f;
        rtk.longitudeDeviation = 0.5f;
        rtk.heightDeviation = 1.5f;
        QTest::newRow("NARROW_INT at its limits") << bestPos(rtk, port) << "Position Std. Dev" << "Good"
                                                  << "0.50m 0.50m 1.50m";
        // The same deviations that were Good for NARROW_INT are now a Warning, so the type alone
        // decides here.
        rtk.positionType = kWideInt;
        QTest::newRow("WIDE_INT never good") << bestPos(rtk, port) << "Position Std. Dev" << "Warning"
                                             << "0.50m 0.50m 1.50m";
        rtk.positionType = kPsrDiff;
        QTest::newRow("PSRDIFF never good") << bestPos(rtk, port) << "Position Std. Dev" << "Warning"
                                            << "0.50m 0.50m 1.50m";
        BestPos rounding;
        rounding.positionType = kSingle;
        rounding.latitudeDeviation = 0.0123f;
        rounding.longitudeDeviation = 0.5f;
        rounding.heightDeviation = 1.0f;
        QTest::newRow("deviations two decimals") << bestPos(rounding, port) << "Position Std. Dev" << "Good"
                                                 << "0.01m 0.50m 1.00m";

        // The fifth channel is an SBAS satellite. The expected GPS count of 4 therefore also shows
        // that other systems are not counted as GPS.
        const QList<QPair<int, int>> fourGps = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 131}};
        const QList<QPair<int, int>> threeGps = {{0, 1}, {0, 2}, {0, 3}};
        QTest::newRow("4 GPS good") << trackStat(fourGps, port) << "Tracking Satellites - GPS" << "Good" << "4";
        QTest::newRow("3 GPS warning") << trackStat(threeGps, port) << "Tracking Satellites - GPS" << "Warning"
                                       << "3";
        // One SBAS satellite is enough for Good, whereas GPS needs four.
        QTest::newRow("1 SBAS good") << trackStat(fourGps, port) << "Tracking Satellites - SBAS" << "Good" << "1";
        QTest::newRow("no SBAS warning") << trackStat(threeGps, port) << "Tracking Satellites - SBAS" << "Warning"
                                         << "0";
        QTest::newRow("NavIC counted") << trackStat({{6, 1}, {6, 2}, {6, 3}, {6, 4}}, port)
                                       << "Tracking Satellites - NAVIC" << "Good" << "4";

        // The first argument is the count that is shown. The second, 2 here, adds nothing to it.
        QTest::newRow("0 L-band warning") << lbandTrackStat(0, 2, port) << "Tracking Satellites - LBAND"
                                          << "Warning" << "0";
        QTest::newRow("1 L-band good") << lbandTrackStat(1, 1, port) << "Tracking Satellites - LBAND" << "Good"
                                       << "1";

        // Each entry is a reading, its value and its limit code. The rating follows the code and
        // not the value: 41.5 is Good with code 0 and a Warning with code 1 in the next row.
        QTest::newRow("limit 0 good") << hwMonitor({{kTcxoTemperature, 41.5f, 0}}, port) << "TCXO Temperature"
                                      << "Good" << "41.5";
        // Under the lower warning limit is a warning, as the event history says.
        QTest::newRow("limit 1 warning") << hwMonitor({{kTcxoTemperature, 41.5f, 1}}, port) << "TCXO Temperature"
                                         << "Warning" << "41.5";
        QTest::newRow("limit 2 warning") << hwMonitor({{kKelvaIo, 3.0f, 2}}, port) << "Voltage Rail - 3V3"
                                         << "Warning" << "3";
        QTest::newRow("limit 4 warning") << hwMonitor({{kSecondaryTemperature, 90.25f, 4}}, port)
                                         << "DDR Temperature" << "Warning" << "90.25";
        // The frame holds only the 3V3 rail, yet the antenna current is still listed, rated NA
        // with value 0, so the table keeps its row.
        QTest::newRow("absent reading NA") << hwMonitor({{kKelvaIo, 3.3f, 0}}, port) << "Antenna Power - Current"
                                           << "NA" << "0";

        // INS solutions are held to their GNSS counterparts' limits (INS_RTKFIXED: NARROW_INT).
        QTest::newRow("INS_RTKFIXED within") << insPosx(int(kInsRtkFixed), 0.01f, 0.01f, 0.02f, port)
                                             << "INS Std. Dev" << "Good" << "0.01m 0.01m 0.02m";
        // 0.51 m is just over NARROW_INT's 0.5 m, and one deviation over its limit is enough.
        QTest::newRow("INS_RTKFIXED over") << insPosx(int(kInsRtkFixed), 0.51f, 0.01f, 0.02f, port)
                                           << "INS Std. Dev" << "Warning" << "0.51m 0.01m 0.02m";
    }

    void ratesEachReading()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, parameter);
        QFETCH(QString, status);
        QFETCH(QString, value);
        route(frame);
        // One frame must notify exactly once, even when it yields several readings.
        QCOMPARE(m_updates, 1);
        const CAdvancedStatusItem item = reading(m_agent->readings(), parameter);
        // Compared first, so that a parameter missing from the list is reported by name and not as
        // a wrong status.
        QCOMPARE(item.parameterName, parameter);
        QCOMPARE(item.status, status);
        QCOMPARE(item.value, value);
    }

    // Bodies of corrupt bytes through every log the agent reads: no reading
    // shows "nan", "inf" or a number of ten or more digits, and none of
    // them is rated "Good" on such a number.
    void hostileBodiesShowNothingAbsurd_data()
    {
        QTest::addColumn<QByteArray>("frame");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        // Each log is paired with a body length in bytes: a fixed part plus whole records where
        // the log has them, such as 16 + 40 * 4 = 176 for four TRACKSTAT channels. SATVIS2 is left
        // out because it gives no readings to check.
        const QList<QPair<quint16, int>> logs = {{kBestPos, 72}, {kTrackStat, 16 + 40 * 4}, {kHwMonitor, 4 + 8 * 10},
                                                 {kLbandTrackStat, 4 + 60 * 2}, {kInsPosx, 60}};
        for (const auto& log : logs) {
            for (const auto& body : HostileBodies::bodies(log.second))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(log.first).arg(body.first)))
                    << HostileBodies::frame(log.first, port, body.second);
        }
    }
    // Checks whatever readings the frame leaves behind; an empty list passes.
    void hostileBodiesShowNothingAbsurd()
    {
        QFETCH(QByteArray, frame);
        route(frame);
        for (const CAdvancedStatusItem& item : m_agent->readings()) {
            QVERIFY2(!HostileBodies::isAbsurd(item.value), qPrintable(item.parameterName + ": " + item.value));
            // Position Type is exempt because its text may be NARROW_INT, which contains "NA"
            // without meaning that a value is missing.
            if (item.value.contains(QLatin1String("NA")) && item.parameterName != QLatin1String("Position Type"))
                QVERIFY2(item.status != QLatin1String("Good"), qPrintable(item.parameterName + ": " + item.value));
        }
    }

    // Lists the complete set of names for each log, so an extra, missing or reordered reading
    // fails the comparison.
    void eachLogGivesItsReadingsInTableOrder_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QStringList>("names");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        QTest::newRow("BESTPOS") << bestPos(BestPos(), port)
                                 << QStringList{"RTK Differential Age", "Position Type", "Idle Time",
                                                "Position Std. Dev"};
        QTest::newRow("TRACKSTAT") << trackStat({{0, 1}}, port)
                                   << QStringList{"Tracking Satellites - GPS", "Tracking Satellites - GLO",
                                                  "Tracking Satellites - GAL", "Tracking Satellites - BDS",
                                                  "Tracking Satellites - SBAS", "Tracking Satellites - NAVIC"};
        QTest::newRow("HWMONITOR") << hwMonitor(allReadingsGood(), port)
                                   << QStringList{"Voltage Rail - 3V3", "Voltage Rail - 5V0", "Voltage Rail - 1V2",
                                                  "Voltage Rail - 1V8", "Antenna Power - Voltage",
                                                  "Antenna Power - Current", "TCXO Temperature",
                                                  "DDR Temperature"};
        QTest::newRow("LBANDTRACKSTAT") << lbandTrackStat(1, 0, port) << QStringList{"Tracking Satellites - LBAND"};
        QTest::newRow("INSPOSX") << insPosx(int(kNarrowInt), 0.1f, 0.1f, 0.1f, port) << QStringList{"INS Std. Dev"};
        // An empty list is expected, but the frame must still cause an update.
        QTest::newRow("SATVIS2") << satVis2(port) << QStringList{};
    }

    void eachLogGivesItsReadingsInTableOrder()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QStringList, names);
        // A previous message's readings never linger.
        route(hwMonitor(allReadingsGood(), m_port));
        route(frame);
        // Two frames, two updates. For SATVIS2 this shows that the eight hardware readings are
        // cleared and the change is announced.
        QCOMPARE(m_updates, 2);
        QStringList got;
        for (const CAdvancedStatusItem& item : m_agent->readings())
            got << item.parameterName;
        QCOMPARE(got, names);
    }

    // Whole numbers lose their decimals, so 5 volts reads "5", while 0.05 keeps both of its own.
    void hardwareReadingsKeepTheirValues()
    {
        route(hwMonitor(allReadingsGood(), m_port));
        const QList<CAdvancedStatusItem> readings = m_agent->readings();
        QCOMPARE(reading(readings, "Voltage Rail - 5V0").value, QString("5"));
        QCOMPARE(reading(readings, "Antenna Power - Current").value, QString("0.05"));
        for (const CAdvancedStatusItem& item : readings)
            QCOMPARE(item.status, QString("Good"));
    }

    void notificationWithoutItsDecoderEmitsNothing()
    {
        // A broker of BESTPOS whose brokerage holds no BESTPOS decoder.
        CAdvancedStatusViewAgent agent;
        // Has no logs requested on it, so it holds no decoder for any id.
        CBrokerage empty;
        agent.setBrokerage(&empty);
        int updates = 0;
        connect(&agent, &CAdvancedStatusViewAgent::UpdateData, this, [&updates]() { ++updates; });
        // Created directly and not by the brokerage, so the agent can be notified of BESTPOS while
        // its brokerage cannot decode it.
        CBroker broker(kBestPos, "BESTPOS");
        broker.addAgent(&agent);
        // Goes through the broker's signal, so that the agent has a broker as the sender. A direct
        // call is a case of its own, tested below.
        emit broker.notifyAgents(QByteArray());
        QCOMPARE(updates, 0);
        QVERIFY(agent.readings().isEmpty());

        // Any other id notifies with no readings.
        CBroker other(kSatVis2, "SATVIS2");
        other.addAgent(&agent);
        emit other.notifyAgents(QByteArray());
        // The count was still 0 after BESTPOS, so this one update comes from SATVIS2, which needs
        // no decoder because nothing is read from it.
        QCOMPARE(updates, 1);
    }

    void notificationNotFromABrokerChangesNothing()
    {
        route(bestPos(BestPos(), m_port));
        QCOMPARE(m_agent->readings().size(), 4);
        // Called directly, with no broker behind it, so the agent can't tell which log is meant.
        // It must keep the four BESTPOS readings and stay silent, leaving the count at the 1 from
        // the routed frame.
        m_agent->notifyWidgets(QByteArray());
        QCOMPARE(m_updates, 1);
        QCOMPARE(m_agent->readings().size(), 4);
    }

    void agentWithoutBrokerageRequestsNothing()
    {
        CAdvancedStatusViewAgent agent;
        // Has to exist before the two calls, since it collects the messages they write.
        CDebugCapture debug;
        agent.requestLog(kBestPos, eBinaryMessage, eOnTime, 1.0, 0.0, 1, "THISPORT_30");
        agent.cancelLog(kBestPos, eBinaryMessage, "THISPORT_30");
        // One message from the request and one from the cancel. The text is compared as a whole,
        // so its wording here must match the agent's exactly.
        QCOMPARE(debug.messages().count("Brokerage service doesn't exists for the configuration"), 2);
    }

    // Rows for the rating function itself, called with type names and without any frame. Together
    // they show which types have limits and which INS types borrow those of a GNSS type.
    void precisionLimitsByPositionType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<float>("horizontal");
        QTest::addColumn<float>("height");
        QTest::addColumn<QString>("status");
        QTest::newRow("PPP in") << "PPP" << 1.0f << 2.0f << "Good";
        QTest::newRow("PPP_CONVERGING over") << "PPP_CONVERGING" << 1.01f << 2.0f << "Warning";
        QTest::newRow("SBAS in") << "SBAS" << 1.5f << 3.0f << "Good";
        QTest::newRow("SBAS height over") << "SBAS" << 1.5f << 3.01f << "Warning";
        QTest::newRow("L1_FLOAT in") << "L1_FLOAT" << 0.5f << 1.5f << "Good";
        QTest::newRow("lower case never matches") << "single" << 0.1f << 0.1f << "Warning";
        // Even deviations of zero are a Warning when the type has no limits.
        QTest::newRow("FIXEDPOS never good") << "FIXEDPOS" << 0.0f << 0.0f << "Warning";
        QTest::newRow("NaN fails") << "SINGLE" << std::numeric_limits<float>::quiet_NaN() << 1.0f << "Warning";
        QTest::newRow("INS_PSRSP as SINGLE") << "INS_PSRSP" << 3.0f << 5.0f << "Good";
        QTest::newRow("INS_PSRSP over") << "INS_PSRSP" << 3.01f << 5.0f << "Warning";
        QTest::newRow("INS_SBAS as SBAS") << "INS_SBAS" << 1.5f << 3.0f << "Good";
        QTest::newRow("INS_RTKFLOAT as NARROW_FLOAT") << "INS_RTKFLOAT" << 0.5f << 1.5f << "Good";
        QTest::newRow("INS_PPP_CONVERGING as PPP") << "INS_PPP_CONVERGING" << 1.0f << 2.01f << "Warning";
        // Its GNSS counterpart, PSRDIFF, has no limits either, so there is nothing to borrow.
        QTest::newRow("INS_PSRDIFF has no limits") << "INS_PSRDIFF" << 0.0f << 0.0f << "Warning";
    }

    // A system the receiver model does not track is not rated while none of it is tracked.
    void systemsTheModelDoesNotTrackAreNotRated_data()
    {
        QTest::addColumn<QList<int>>("supported");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("status");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        // Leaves out Galileo, NavIC and L-band; L-band is the 7 in a later row.
        const QList<int> gpsGlonass = {0, 1, 2, 5};
        const QList<QPair<int, int>> threeGps = {{0, 1}, {0, 2}, {0, 3}};
        QTest::newRow("NavIC not in the model") << gpsGlonass << trackStat(threeGps, port)
                                                << "Tracking Satellites - NAVIC" << "NA";
        QTest::newRow("Galileo not in the model") << gpsGlonass << trackStat(threeGps, port)
                                                  << "Tracking Satellites - GAL" << "NA";
        // Being in the model keeps the usual rule: three GPS satellites are fewer than the four
        // needed.
        QTest::newRow("GPS in the model, too few") << gpsGlonass << trackStat(threeGps, port)
                                                   << "Tracking Satellites - GPS" << "Warning";
        QTest::newRow("GLONASS in the model, none") << gpsGlonass << trackStat(threeGps, port)
                                                    << "Tracking Satellites - GLO" << "Warning";
        // What is actually tracked outweighs the model's list: four NavIC satellites are rated as
        // usual.
        QTest::newRow("tracked although not in the model")
            << gpsGlonass << trackStat({{6, 1}, {6, 2}, {6, 3}, {6, 4}}, port) << "Tracking Satellites - NAVIC"
            << "Good";
        QTest::newRow("L-band not in the model") << gpsGlonass << lbandTrackStat(0, 2, port)
                                                 << "Tracking Satellites - LBAND" << "NA";
        QTest::newRow("L-band in the model, none") << QList<int>{0, 7} << lbandTrackStat(0, 2, port)
                                                   << "Tracking Satellites - LBAND" << "Warning";
        // An empty list means that the model is unknown, not that it tracks nothing, so zero
        // satellites are still a Warning and not NA.
        QTest::newRow("model not known yet") << QList<int>() << trackStat(threeGps, port)
                                             << "Tracking Satellites - NAVIC" << "Warning";
    }

    void systemsTheModelDoesNotTrackAreNotRated()
    {
        QFETCH(QList<int>, supported);
        QFETCH(QByteArray, frame);
        QFETCH(QString, parameter);
        QFETCH(QString, status);
        // Set before the frame is routed, because the ratings are made when it arrives. The lambda
        // keeps its own copy of the list, as the agent holds on to it until cleanup(), after this
        // function's locals are gone.
        m_agent->setSupportedSystems([supported] { return supported; });
        route(frame);
        QCOMPARE(reading(m_agent->readings(), parameter).status, status);
    }

    void precisionLimitsByPositionType()
    {
        QFETCH(QString, type);
        QFETCH(float, horizontal);
        QFETCH(float, height);
        QFETCH(QString, status);
        // The horizontal value stands for both latitude and longitude, so the rows don't test the
        // two apart.
        QCOMPARE(positionPrecisionStatus(type, horizontal, horizontal, height), status);
    }
};

// The test class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestAdvancedStatusAgent)
#include "tst_advancedstatusagent.moc"
