/*
 * Checks FullViewWizardInfo, the record that holds the command responses, the port and the
 * configured modes. A fresh record marks each tracked command with -1 until an answer is stored,
 * and resetting returns it to that state. Copies and trips through a QVariant must keep the values
 * without tying two records together. The last test fills in configured modes and reads them back
 * through the availability functions.
 */
#include <QtTest>

#include "FullViewWizardInfo.h"
#include "PositionModeAvailability.h"

// The position-mode configuration record as it travels between the agent,
// the tile and the wizard's pages.
class TestPositionModeRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordAwaitsEveryTrackedResponse()
    {
        const FullViewWizardInfo info;
        const QList<quint16> ids = {3,   1260, 763,  44,   173,  494,  951,  910,  19,   36,   1296,
                                    493, 1449, 1450, 652,  1000, 1001, 1560, 1707, 1544, 1566, 1733};
        // The exact count together with the loop below fixes the whole set: 22 distinct ids and no
        // others.
        QCOMPARE(info.commandResponses.keys().size(), 22);
        // The fallback of 0 makes a missing id fail, since it would not equal -1.
        for (quint16 id : ids)
            QCOMPARE(info.commandResponses.value(id, 0), -1);
        // Command 1949 has no entry at first and gains one when its answer is stored.
        QVERIFY(!info.commandResponses.contains(1949));
        QVERIFY(info.portName.isEmpty());
        QVERIFY(!info.rtkBaseSupported && !info.rtkRoverSupported && !info.networkRtkSupported);
        QVERIFY(!info.psrdiffBaseSupported && !info.dgpsRoverSupported && !info.pppOptionSupported);
        QCOMPARE(info.rtkSourceType, -1);
        QCOMPARE(QByteArray(info.rtkSourceId), QByteArray());
        QCOMPARE(info.genRtkCorrectionsType, -1);
        // The port starts at 0, unlike the neighbouring fields, which use -1 for unset.
        QCOMPARE(info.genRtkCorrectionsPort, 0);
        QCOMPARE(info.posaveState, -1);
        QCOMPARE(info.pppSeedOption, -1);
        QCOMPARE(info.pppConvergedCriteria, -1);
        QCOMPARE(info.pppBasicConvergedCriteria, -1);
        QCOMPARE(info.fixResponse, -1);
        QVERIFY(!info.modeStatus.tileDimensions.isValid());
        QCOMPARE(int(info.modeStatus.tileSize), 6);
        QCOMPARE(info.modeStatus.sbasSystem, -1);
        QCOMPARE(info.modeStatus.lbandAssignOption, -1);
    }

    void basicConvergedCriteriaEntersOnceAnswered()
    {
        FullViewWizardInfo info;
        info.setCommandResponse(44, 1);
        // Resetting keeps the entries and puts them back to -1. It does not remove them, which is
        // why the next answer brings the count to 22 + 1 = 23.
        info.resetCommandResponses();
        QCOMPARE(info.commandResponses.value(44), -1);
        info.setCommandResponse(1949, 1);
        QCOMPARE(info.commandResponses.size(), 23);
        QCOMPARE(info.commandResponses.value(1949), 1);
    }

    void aCopyIsIndependent()
    {
        FullViewWizardInfo first;
        first.interfaceModes << CInterfaceModeInfo{2, 0, 14, 1};
        // Qt containers share their data until one side writes. Each change to the copy below must
        // therefore detach it and leave the first record alone.
        FullViewWizardInfo copy = first;
        copy.interfaceModes.clear();
        copy.modeStatus.configuredModes << CGPSDataHelper::ePositionMode_RTK;
        copy.setCommandResponse(44, 1);
        QCOMPARE(first.interfaceModes.size(), 1);
        QVERIFY(first.modeStatus.configuredModes.isEmpty());
        QCOMPARE(first.commandResponses.value(44), -1);
    }

    void travelsInAVariant()
    {
        FullViewWizardInfo info;
        info.portName = QStringLiteral("COM1");
        info.bestPosLatitude = 51.123456789012;
        info.modeStatus.configuredRtk << CPositionModeEntry{1, 14, 2};
        const QVariant value = info.toVariant();
        QCOMPARE(QString(value.typeName()), QString("FullViewWizardInfo"));
        const FullViewWizardInfo back = FullViewWizardInfo::fromVariant(value);
        QCOMPARE(back.portName, QString("COM1"));
        // QCOMPARE allows doubles a relative difference of about one part in 10^12, so a latitude
        // squeezed through a float on the way would fail.
        QCOMPARE(back.bestPosLatitude, 51.123456789012);
        QCOMPARE(back.modeStatus.configuredRtk.value(0), (CPositionModeEntry{1, 14, 2}));

        // A variant of another type is not converted. The result is a default record with an empty
        // port name, even though the text was COM1.
        const FullViewWizardInfo other = FullViewWizardInfo::fromVariant(QVariant(QStringLiteral("COM1")));
        QVERIFY(other.portName.isEmpty());
        QCOMPARE(other.commandResponses.size(), 22);
    }

    void responseFieldsMatchTheirCommands()
    {
        // responseCodeField() returns a pointer into the record, so writing through it sets the
        // named field. Three different numbers show up any two fields that were swapped.
        FullViewWizardInfo info;
        *info.responseCodeField(44) = 7;
        *info.responseCodeField(1949) = 8;
        *info.responseCodeField(36) = 9;
        QCOMPARE(info.fixResponse, 7);
        QCOMPARE(info.pppBasicConvergedResponse, 8);
        QCOMPARE(info.unlogResponse, 9);
        // 42 is the id of a position log and not of a tracked command, so the pointer is null and
        // a caller must test it.
        QVERIFY(!info.responseCodeField(42));
        // A command added to the tracked ids without a field of its own fails here, with its id in
        // the message.
        for (quint16 id : FullViewWizardInfo::trackedCommandIds())
            QVERIFY2(info.responseCodeField(id), qPrintable(QString::number(id)));
    }

    void availabilityReadsTheRecord_data()
    {
        // In the rows below, mode 1 is RTK and 4 is SBAS. The rover kind is 1 for a base, 2 for a
        // rover and 0 for no RTK entry.
        QTest::addColumn<QList<int>>("configured");
        QTest::addColumn<int>("roverKind");
        QTest::addColumn<bool>("rover");
        QTest::addColumn<QString>("first");
        // SBAS is configured first, yet RTK is the name expected: the order in which modes were
        // configured does not decide.
        QTest::newRow("RTK rover and SBAS") << QList<int>{4, 1} << 2 << true << "RTK";
        QTest::newRow("RTK base only") << QList<int>{1} << 1 << false << "RTK";
        QTest::newRow("SBAS only") << QList<int>{4} << 0 << false << "SBAS";
        // With no mode configured the answer is still RTK, the first of the modes offered, and not
        // an empty name.
        QTest::newRow("nothing") << QList<int>{} << 0 << false << "RTK";
    }

    void availabilityReadsTheRecord()
    {
        QFETCH(QList<int>, configured);
        QFETCH(int, roverKind);
        QFETCH(bool, rover);
        QFETCH(QString, first);
        FullViewWizardInfo info;
        for (int mode : configured)
            info.modeStatus.configuredModes << CGPSDataHelper::ePositionMode(mode);
        if (roverKind)
            info.modeStatus.configuredRtk << CPositionModeEntry{roverKind, 14, 2};
        // RTK among the configured modes is not enough. In the row with a base only, mode 1 is
        // present but the entry's kind is 1, so no rover is found.
        QCOMPARE(isPositionModeConfigured(info, 1, 1), rover);
        QCOMPARE(firstAvailablePositionModeName(QList<int>{1, 2, 3, 4}, info), first);
    }
};

// Runs without an application object, which these plain values do not need. A test that uses
// widgets or an event loop would need another macro.
QTEST_APPLESS_MAIN(TestPositionModeRecord)
#include "tst_positionmoderecord.moc"
