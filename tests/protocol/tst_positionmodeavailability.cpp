/*
 * Checks which position modes count as configured in a record, and which mode name the wizard
 * opens on. Each data row builds a nested record with configured(); the test then asks the same
 * question of that record and of the copy flat() makes of it, so both shapes must give one answer.
 * RTK is the special mode: being in the mode list is not enough, as the role asked for must be
 * backed by an RTK entry or by the network setting.
 */
#include <QtTest>

#include "PositionModeAvailability.h"

namespace {

struct RtkEntry
{
    // In the rows below, 1 answers for the base role and 2 for the rover role; 3, a moving base,
    // does not make a base.
    qint32 kind = 0;
    // configured() leaves this and the port at their defaults, so only the kind can decide an
    // answer.
    qint32 correctionsType = -1;
    qint32 port = 0;
};

// The fields as the position-mode tile keeps them: mode lists of the
// enumeration, inside the record's mode status.
struct ModeStatus
{
    QList<CGPSDataHelper::ePositionMode> configuredModes;
    QList<RtkEntry> configuredRtk;
    // 0 is off; the rows use 5 and 7 as values that count as on.
    qint32 networkRtkMode = 0;
};

// Shaped like the position-mode record (which lives in a tile library and is
// linked into every test executable, so the stand-in has a name of its own).
struct StandInWizardInfo
{
    QString portName;
    ModeStatus modeStatus;
};

// The same three fields directly on a record, as plain integers.
struct FlatRecord
{
    QList<int> configuredModes;
    QList<RtkEntry> configuredRtk;
    qint32 networkRtkMode = 0;
};

StandInWizardInfo configured(const QList<int>& modes, const QList<int>& rtkKinds = {}, qint32 network = 0)
{
    StandInWizardInfo info;
    for (int mode : modes)
        info.modeStatus.configuredModes << CGPSDataHelper::ePositionMode(mode);
    for (int kind : rtkKinds) {
        RtkEntry entry;
        entry.kind = kind;
        info.modeStatus.configuredRtk << entry;
    }
    info.modeStatus.networkRtkMode = network;
    return info;
}

FlatRecord flat(const StandInWizardInfo& info)
{
    FlatRecord record;
    for (auto mode : info.modeStatus.configuredModes)
        record.configuredModes << int(mode);
    record.configuredRtk = info.modeStatus.configuredRtk;
    record.networkRtkMode = info.modeStatus.networkRtkMode;
    return record;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(StandInWizardInfo)

class TestPositionModeAvailability : public QObject
{
    Q_OBJECT

private slots:
    void modeIsConfigured_data()
    {
        QTest::addColumn<StandInWizardInfo>("info");
        QTest::addColumn<int>("mode");
        // Roles for RTK are 0 base, 1 rover and 2 network; the rows for other modes pass -1.
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("expected");
        QTest::newRow("RTK base") << configured({1}, {1}) << 1 << 0 << true;
        QTest::newRow("RTK base asked as rover") << configured({1}, {1}) << 1 << 1 << false;
        // The matching entry comes second, so a look at the first entry alone would fail here.
        QTest::newRow("RTK rover") << configured({1}, {3, 2}) << 1 << 1 << true;
        QTest::newRow("moving base is neither") << configured({1}, {3}) << 1 << 0 << false;
        QTest::newRow("network RTK") << configured({1}, {}, 5) << 1 << 2 << true;
        QTest::newRow("network RTK off") << configured({1}, {1}, 0) << 1 << 2 << false;
        // Base, rover and network are all set up, yet without a role RTK is not configured.
        QTest::newRow("RTK role -1") << configured({1}, {1, 2}, 5) << 1 << -1 << false;
        QTest::newRow("RTK entries without RTK mode") << configured({2}, {1}, 5) << 1 << 0 << false;
        QTest::newRow("RTK listed, nothing behind it") << configured({1}) << 1 << 0 << false;
        QTest::newRow("PPP") << configured({2}) << 2 << -1 << true;
        QTest::newRow("PSRDIFF") << configured({4, 3}) << 3 << -1 << true;
        QTest::newRow("SBAS missing") << configured({2}) << 4 << -1 << false;
        // Mode 0 is refused although the mode list holds it, and so is -1 in the next row.
        QTest::newRow("NRTK never") << configured({0}) << 0 << -1 << false;
        QTest::newRow("unknown mode") << configured({-1}) << -1 << -1 << false;
    }

    void modeIsConfigured()
    {
        QFETCH(StandInWizardInfo, info);
        QFETCH(int, mode);
        QFETCH(int, role);
        QFETCH(bool, expected);
        QCOMPARE(isPositionModeConfigured(info, mode, role), expected);
        // The same fields held directly on a record give the same answer.
        QCOMPARE(isPositionModeConfigured(flat(info), mode, role), expected);
    }

    void wizardOpensOnTheFirstConfiguredMode_data()
    {
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<StandInWizardInfo>("info");
        QTest::addColumn<QString>("expected");
        QTest::newRow("RTK rover configured") << QList<int>{3, 1} << configured({1}, {2}) << "RTK";
        QTest::newRow("nothing configured: by priority") << QList<int>{3, 4} << configured({}) << "PSRDIFF";
        // PPP, mode 2, would win by priority; SBAS, mode 4, wins because it is configured.
        QTest::newRow("configured beats priority") << QList<int>{4, 2} << configured({4}) << "SBAS";
        // Mode 1 has neither an RTK entry nor a network mode behind it, which leaves mode 4 as the
        // configured one.
        QTest::newRow("RTK listed without roles counts as not configured")
            << QList<int>{4, 1} << configured({1, 4}) << "SBAS";
        // Both modes are configured and RTK wins though it is offered last: priority decides, not
        // the offered order.
        QTest::newRow("network RTK makes RTK configured")
            << QList<int>{2, 1} << configured({1, 2}, {}, 7) << "RTK";
        QTest::newRow("configured but not offered is ignored")
            << QList<int>{3, 4} << configured({2}) << "PSRDIFF";
        QTest::newRow("PPP named MERIDEX") << QList<int>{4, 3, 2} << configured({}) << "MERIDEX";
        QTest::newRow("NRTK only") << QList<int>{0} << configured({}) << "";
        QTest::newRow("no modes") << QList<int>{} << configured({2}) << "";
    }

    void wizardOpensOnTheFirstConfiguredMode()
    {
        QFETCH(QList<int>, offered);
        QFETCH(StandInWizardInfo, info);
        QFETCH(QString, expected);
        QCOMPARE(firstAvailablePositionModeName(offered, info), expected);
        QCOMPARE(firstAvailablePositionModeName(offered, flat(info)), expected);
    }
};

QTEST_GUILESS_MAIN(TestPositionModeAvailability)
#include "tst_positionmodeavailability.moc"
