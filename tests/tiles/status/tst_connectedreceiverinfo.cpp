/*
 * Checks a hidden collector that asks a receiver for its log list, version and hardware table and
 * turns the answers into signals and connection data. Each test gets a new connection whose
 * brokerage writes to a recording device, so requests and releases can be compared byte for byte.
 * Answers are built as binary frames and pushed through route(), and the effects are read from
 * signal spies, the collector or the connection. The collector reports the receiver when both
 * version and table have come, or after a wait if the table stays away.
 */
#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectedReceiverInfo.h"
#include "CConnectedReceiverInfoViewAgent.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CTimeScale.h"
#include "ConnectionWidgetRegistry.h"
#include "LogRequests.h"
#include "ReceiverInfoFrames.h"
#include "ShippedCatalogue.h"

using namespace ReceiverInfoFrames;

namespace {

// Port codes as they stand in log list entries. The connection's texts show 32 as COM1 and 64 as
// COM2.
constexpr int kCom1Code = 32;
constexpr int kCom2Code = 64;

} // namespace

// The hidden collector on a connection's brokerage, fed frame by frame.
class TestConnectedReceiverInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // HOME points into a temporary directory before any connection is made, so files written
        // below the home directory do not touch the user's own.
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes and decoders need the shipped catalogue");
    }

    // Order matters: the device and the port name must be on the brokerage before requestLogs(),
    // or the requests would not be recorded and could not resolve to COM1. Each test therefore
    // starts with the four requests already in the device's list, and clears it if it wants to see
    // later writes alone.
    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("127.0.0.1:3001"), 2));
        m_device.reset(new CRecordingDevice);
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
        QObject* made = ConnectionWidgets::createHiddenWidget(QStringLiteral("CConnectedReceiverInfo"));
        // The registry hands back a plain QObject, so the cast gives null for a wrong class as
        // well as for an unknown name.
        m_info.reset(qobject_cast<CConnectedReceiverInfo*>(made));
        QVERIFY2(m_info, "the collector registers as the hidden maker CConnectedReceiverInfo");
        m_info->setConfiguration(m_connection.get());
        m_info->requestLogs();
    }

    // The collector goes first because its destruction still sends an unlog through the brokerage
    // to the device. The connection follows, since its brokerage holds a bare pointer to the
    // device.
    void cleanup()
    {
        m_info.reset();
        m_connection.reset();
        m_device.reset();
    }

    // The log list (5), version (37) and table (1046) are asked for once, while LOG responses (1)
    // are subscribed on change. cancelLogs() gives up 37 and 1046; the subscription to 1 lasts
    // until the collector is deleted.
    void requestsLogListLogVersionAndTableInOrderAndReleasesOnlyVersionAndTable()
    {
        const int port = CMessageDatabase::portValueByName("COM1_30");
        using LogRequest::binaryLog;
        QCOMPARE(m_device->writes,
                 (QList<QByteArray>{binaryLog(5, eOnce, port, 0.0, 0.0, 0), binaryLog(1, eOnChanged, port, 0.0, 0.0, 0),
                                    binaryLog(37, eOnce, port, 0.0, 0.0, 0),
                                    binaryLog(1046, eOnce, port, 0.0, 0.0, 0)}));
        QCOMPARE(m_info->widgetCategory(), -1);
        QCOMPARE(m_info->requiredLogs(), QList<quint16>{37});
        QCOMPARE(m_info->objectName(), QString("Dummy Widget"));

        m_device->writes.clear();
        m_info->cancelLogs();
        QCOMPARE(m_device->writes,
                 (QList<QByteArray>{LogRequest::binaryUnlog(37, port), LogRequest::binaryUnlog(1046, port)}));
    }

    void handsPortLogCountsOnlyWhenTheCountChanges()
    {
        route(logList({{kCom1Code, 3}}), 5);
        QCOMPARE(m_connection->activeLogList(), QStringList{"COM1(3 Log(s) )"});

        // A marker text shows whether the list is replaced. Three logs on COM2 instead of COM1
        // leave the total at 3, so the marker survives even though the port differs; 5 + 3 = 8
        // logs then bring new texts.
        m_connection->setActiveLogList({"untouched"});
        route(logList({{kCom2Code, 3}}), 5);
        QCOMPARE(m_connection->activeLogList(), QStringList{"untouched"});

        route(logList({{kCom1Code, 5}, {kCom2Code, 3}}), 5);
        QCOMPARE(m_connection->activeLogList(), (QStringList{"COM1(5 Log(s) )", "COM2(3 Log(s) )"}));
    }

    void logLimitRule_data()
    {
        // Steps: "L<n>" a LOGLIST with n logs, "R<code>" a LOG response.
        QTest::addColumn<QStringList>("steps");
        // Totals since the test began, not emissions per step. In 0, 1, 2, 2, 3 the first two
        // limit codes emit, the third is silent and the changed log count emits again.
        QTest::addColumn<QList<int>>("emissionsAfterEachStep");
        QTest::newRow("OK and other codes emit nothing")
            << QStringList{"R1", "R2", "L2", "R1", "R31"} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("after a log list: once, once, not at all, again on a count change")
            << QStringList{"L2", "R222", "R222", "R222", "L3"} << QList<int>{0, 1, 2, 2, 3};
        QTest::newRow("a limit code before any log list emits at once")
            << QStringList{"R224", "R224", "L4"} << QList<int>{1, 1, 2};
        QTest::newRow("not enough resources counts as the limit") << QStringList{"R3"} << QList<int>{1};
        QTest::newRow("an unchanged count does not emit")
            << QStringList{"R222", "L2", "L2"} << QList<int>{1, 2, 2};
    }

    void logLimitRule()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, emissionsAfterEachStep);
        // Connected after init(), so it starts at zero and counts just what the steps cause.
        QSignalSpy limit(m_info.get(), &CConnectedReceiverInfo::maxLogCountReached);
        for (int i = 0; i < steps.size(); ++i) {
            const QString step = steps.at(i);
            // The number follows the letter: "L2" routes a list with 2 logs on COM1, "R222" a
            // response with code 222.
            const int value = step.mid(1).toInt();
            if (step.startsWith('L'))
                route(logList({{kCom1Code, value}}), 5);
            else
                route(FrameBuilder::response(1, quint32(value)), 1);
            QVERIFY2(limit.count() == emissionsAfterEachStep.at(i),
                     qPrintable(QString("after step %1 (%2): %3 emissions, expected %4")
                                    .arg(i).arg(step).arg(limit.count()).arg(emissionsAfterEachStep.at(i))));
        }
    }

    void tableFirstWaitsForVersionAndReportsOnceWithItsInsCode()
    {
        QSignalSpy reports(m_info.get(), &CConnectedReceiverInfo::ReceiverInfoReceived);
        m_device->writes.clear();
        route(hwConfigTable({{"0x78", "0xA501"}}), 1046);
        QCOMPARE(reports.count(), 0);
        QVERIFY2(m_device->writes.isEmpty(), "the table alone releases nothing");
        // The parser for 37 is still registered, so the version can be received after the table.
        QVERIFY(m_connection->brokerage()->parserFor(37));

        route(dualCardVersion(), 37);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(m_info->fusorConfigurationType(), 2);
        QCOMPARE(m_info->versionComponents().keys(), (QList<int>{1, 13}));
        const int port = CMessageDatabase::portValueByName("COM1_30");
        QCOMPARE(m_device->writes,
                 (QList<QByteArray>{LogRequest::binaryUnlog(37, port), LogRequest::binaryUnlog(1046, port)}));

        // A second version after the report must not report again.
        route(dualCardVersion(), 37);
        QCOMPARE(reports.count(), 1);
    }

    // The opposite order: the version alone is held back, and the table's arrival completes the
    // pair and triggers the report.
    void versionFirstWaitsForTheTableAndReportsItsInsCode()
    {
        QSignalSpy reports(m_info.get(), &CConnectedReceiverInfo::ReceiverInfoReceived);
        route(dualCardVersion(), 37);
        QCOMPARE(reports.count(), 0);
        route(hwConfigTable({{"0x78", "0xA501"}}), 1046);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(m_info->fusorConfigurationType(), 2);
        QCOMPARE(m_info->versionComponents().size(), 2);
    }

    void versionWithoutTableReportsAfterTheWaitWithoutInsCode()
    {
        // Shortens the collector's wait for the table, so it has to be set before the version
        // arrives. It goes back to 1.0 afterwards because the factor is static and would carry
        // over into later tests.
        CTimeScale::setFactor(0.05);
        QSignalSpy reports(m_info.get(), &CConnectedReceiverInfo::ReceiverInfoReceived);
        route(dualCardVersion(), 37);
        // Runs the event loop until the report comes, for at most 3 seconds; without it the
        // collector's timer could not fire.
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 3000);
        CTimeScale::setFactor(1.0);
        QCOMPARE(m_info->fusorConfigurationType(), 0);
        QCOMPARE(m_info->versionComponents().size(), 2);
    }

    // A table whose entry is "0x10" instead of "0x78" still completes the pair, but yields code 0,
    // the same value as when no table came.
    void tableWithoutInsEntryGivesCodeZero()
    {
        route(hwConfigTable({{"0x10", "0xA501"}}), 1046);
        route(dualCardVersion(), 37);
        QCOMPARE(m_info->fusorConfigurationType(), 0);
    }

    void releasesItsLogSubscriptionWhenDeleted()
    {
        m_device->writes.clear();
        m_info.reset();
        const int port = CMessageDatabase::portValueByName("COM1_30");
        // Uses contains() because deletion may write other releases too; the one for LOG responses
        // is what counts here.
        QVERIFY(m_device->writes.contains(LogRequest::binaryUnlog(1, port)));
    }

    // With a null configuration no agent is created, and the request and cancel calls must do
    // nothing instead of relying on one.
    void withoutConfigurationNothingIsRequested()
    {
        CConnectedReceiverInfo lonely;
        m_device->writes.clear();
        lonely.setConfiguration(nullptr);
        lonely.requestLogs();
        lonely.cancelLogs();
        QVERIFY(!lonely.agent());
        QVERIFY(m_device->writes.isEmpty());
    }

private:
    // Delivery is synchronous, so callers can check results right after it. The id must match the
    // kind of frame passed in.
    void route(const QByteArray& frame, quint16 messageId)
    {
        m_connection->brokerage()->routeToBroker(frame, messageId, eBinaryMessage);
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CConnectedReceiverInfo> m_info;
};

QTEST_MAIN(TestConnectedReceiverInfo)
#include "tst_connectedreceiverinfo.moc"
