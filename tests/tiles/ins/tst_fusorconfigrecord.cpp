/*
 * Checks the INS configuration record without a tile or a device: its defaults, the trip through a
 * QVariant, copy and move, and the texts, keys and conversions that belong to it. The tests build
 * their own objects on the stack, so no state passes between them and their order does not matter.
 * Two tests are data driven: a _data method fills a table and Qt runs the method of the same name
 * once per row. The last test turns to CFusorConfigInfo, which keeps one record for the tile and
 * one for the wizard, and compares what its setters do to each.
 */
#include <QtTest>

#include "CFusorConfigInfo.h"
#include "CFusorConfigWizardData.h"
#include "FusorConfigTypes.h"
#include "FusorHelpTexts.h"

// The INS configuration record, its shared keys and the tile's data holder.
class TestFusorConfigRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordHoldsThePresetResponsesAndDefaults()
    {
        const CFusorConfigWizardData record;
        QCOMPARE(record.configured, false);
        QCOMPARE(record.insStatus, -1);
        QCOMPARE(record.receiverGeneration, -1);
        QCOMPARE(record.imuOrientation, 5);
        QCOMPARE(record.alignmentMode, 3);
        QCOMPARE(record.heaveWindow, 20);
        QCOMPARE(record.saveConfigResponse, -1);
        QCOMPARE(record.statusColor, QColor(241, 195, 50));
        QCOMPARE(record.antenna1LeverArm.x, 0.1);
        QCOMPARE(record.insRotation.rotationType, 11);
        // The f suffix selects the float form of QCOMPARE, which allows a small relative error
        // instead of asking for equal bits.
        QCOMPARE(record.initialAzimuth.azimuthStdDev, 0.0002778f);
        const QList<quint16> ids{1428, 567, 383, 1205, 676, 1214, 1427, 642, 1071, 1920, 3, 863, 1944, 1383};
        QCOMPARE(record.commandResponses.size(), ids.size());
        // The fallback 0 differs from the preset -1, so an id missing from the map fails here
        // instead of passing as unanswered.
        for (quint16 id : ids)
            QCOMPARE(record.commandResponses.value(id, 0), -1);
        // Neither id has a slot of its own: the tile files an answer to 1921 under key 3 and an
        // answer to 19 in saveConfigResponse.
        QVERIFY(!record.commandResponses.contains(1921));
        QVERIFY(!record.commandResponses.contains(19));
    }

    void travelsInAVariantAndAForeignVariantGivesTheDefault()
    {
        CFusorConfigWizardData record;
        record.configured = true;
        record.insStatus = 3;
        record.commandResponses.insert(1428, 1);
        const QVariant variant = record.toVariant();
        QCOMPARE(QString(variant.typeName()), QString("CFusorConfigWizardData"));
        const CFusorConfigWizardData back = CFusorConfigWizardData::fromVariant(variant);
        QCOMPARE(back.configured, true);
        QCOMPARE(back.insStatus, 3);
        QCOMPARE(back.commandResponses.value(1428), 1);

        // An invalid variant, a number and a string hold no record, so each must give a fresh
        // default with its 14 preset responses.
        for (const QVariant& foreign : {QVariant(), QVariant(42), QVariant(QStringLiteral("x"))}) {
            const CFusorConfigWizardData fallback = CFusorConfigWizardData::fromVariant(foreign);
            QCOMPARE(fallback.configured, false);
            QCOMPARE(fallback.insStatus, -1);
            QCOMPARE(fallback.commandResponses.size(), 14);
        }
    }

    void copiesAreDeepAndMovesLeaveTheSourceEmpty()
    {
        CFusorConfigWizardData first;
        CFusorConfigWizardData copy = first;
        // Both containers of the copy are changed, then the first record is read: shared data
        // would show up there as 1 instead of -1.
        copy.commandResponses.insert(3, 1);
        copy.insTranslations.append(CSetInsTranslationLogData());
        QCOMPARE(first.commandResponses.value(3), -1);
        QVERIFY(first.insTranslations.isEmpty());
        CFusorConfigWizardData moved(std::move(copy));
        QCOMPARE(moved.commandResponses.value(3), 1);
        QCOMPARE(moved.insTranslations.size(), 1);
        // The moved-from record is read on purpose: its containers must be empty, which is more
        // than the valid but unspecified state usual after a move.
        QVERIFY(copy.commandResponses.isEmpty());
        QVERIFY(copy.insTranslations.isEmpty());
    }

    void keysAndStepNames()
    {
        const QStringList keys = FusorConfigKeys::allKeys();
        QCOMPARE(keys.size(), 37);
        // A set drops repeats, so 37 here as well proves that no two keys are equal. A new key
        // changes both numbers.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 37);
        const QStringList steps{"IMU Type", "IMU Port", "IMU Orientation", "INS Rotation", "INS Translation",
                                "Choose Configuration", "Dual Antenna", "Output Frame Configuration",
                                "Alignment Mode", "Heave Filter", "Review Summary"};
        for (int page = 0; page < steps.size(); ++page)
            QCOMPARE(fusorStepName(page), steps.at(page));
        // Valid pages run from 0 to 10; one step past either end gives an empty text.
        QVERIFY(fusorStepName(11).isEmpty());
        QVERIFY(fusorStepName(-1).isEmpty());
    }

    void helpTexts()
    {
        const QStringList owners{"CAlignmentModeWidget",     "CConnectImuDataWidget",    "CHeaveFilterWidget",
                                 "CSetImuOrientationWidget", "CSetImuToAntOffsetWidget", "CSetInsTranslationWidget",
                                 "CSetInsRotationWidget",    "CVehicleBodyRotationWidget",
                                 "CApplyVehicleBodyRotationWidget", "CFusorReviewSummaryWizardPage"};
        for (const QString& owner : owners) {
            const QString text = fusorHelpText(owner);
            QVERIFY2(text.contains("<p style=\"font-size:10pt\">"), qPrintable(owner));
        }
        // This text is a template, and the placeholder has to survive in it for arg() to have
        // something to replace.
        QVERIFY(fusorHelpText("CAlignmentModeWidget").contains("%1"));
        QVERIFY(fusorHelpText("CSetImuOrientationWidget").contains("<b>Switch</b> IMU axis aligned with gravity."));
        QVERIFY(fusorHelpText("Other").isEmpty());
        const QStringList lines = fusorAlignmentModeDescriptions();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(3), QString("Set Initial Azimuth and Standard Deviation"));
    }

    void enumerationsConvertToAndFromInt()
    {
        const QVariant up = QVariant::fromValue(eImuUpPosX);
        QCOMPARE(QString(up.typeName()), QString("IMU_ORIENTATION_SWITCH"));
        QCOMPARE(fusorFieldInt(up), 1);
        // A plain int in a variant converts to the enumeration, so a value stored as 5 can be read
        // back as eImuUpPosZ.
        QCOMPARE(QVariant(5).value<IMU_ORIENTATION_SWITCH>(), eImuUpPosZ);
        // With nothing in the variant the second argument comes back, here 7.
        QCOMPARE(fusorFieldInt(QVariant(), 7), 7);
    }

    void insStatusNames_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("-1") << -1 << "UNKNOWN";
        QTest::newRow("0") << 0 << "INS_INACTIVE";
        QTest::newRow("3") << 3 << "INS_SOLUTION_GOOD";
        // 5 and 13 lie between codes that have names but have none themselves, so they read like
        // the unset value -1.
        QTest::newRow("5") << 5 << "UNKNOWN";
        QTest::newRow("13") << 13 << "UNKNOWN";
        QTest::newRow("14") << 14 << "WAITING_ALIGNMENTORIENTATION";
    }
    void insStatusNames()
    {
        QFETCH(int, status);
        QFETCH(QString, name);
        QCOMPARE(insStatusName(status), name);
    }

    void builtInImuType_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<bool>("epson");
        QTest::addColumn<int>("defaultType");
        QTest::newRow("0xA700") << 1 << false << 16;
        QTest::newRow("0xA501") << 2 << false << 32;
        QTest::newRow("0xA502") << 3 << true << 32;
        // With configuration 0 the model flag decides the default type: 41 when it is set, 0 when
        // it is not.
        QTest::newRow("none, built-in model") << 0 << true << 41;
        QTest::newRow("none, other model") << 0 << false << 0;
    }
    void builtInImuType()
    {
        QFETCH(int, configuration);
        QFETCH(bool, epson);
        QFETCH(int, defaultType);
        CFusorConfigInfo info;
        info.setBuiltInEpsonModel(epson);
        info.setHwConfigImu(configuration);
        QCOMPARE(info.wizardData().builtInImuConfiguration, configuration);
        QCOMPARE(info.wizardData().defaultImuType, defaultType);
    }

    void settersKeepTheTwoRecordsApartWhereThePartSaysSo()
    {
        CFusorConfigInfo info;
        info.setConnectImu(2, 31);
        QCOMPARE(info.tileData().imuType, 31);
        QCOMPARE(info.wizardData().imuPort, 2);
        // Port 2 and type 31 alone do not mark the IMU as connected; that takes setImuConnected(),
        // which reaches both records.
        QCOMPARE(info.tileData().imuConnected, false);
        info.setImuConnected(true);
        QCOMPARE(info.tileData().imuConnected, true);
        QCOMPARE(info.wizardData().imuConnected, true);
        // 999 is not among the preset ids, so recordResponse() has to add a key, not just
        // overwrite one.
        info.recordResponse(999, 4);
        QCOMPARE(info.wizardData().commandResponses.value(999), 4);
        info.setImuOrientation(6);
        QCOMPARE(info.tileData().imuOrientation, 6);
        QCOMPARE(info.wizardData().imuOrientation, 6);
    }
};

// Expands to main(). The .moc include after it is needed because the Q_OBJECT class is declared in
// a .cpp file; without it the meta-object is undefined and linking fails.
QTEST_MAIN(TestFusorConfigRecord)
#include "tst_fusorconfigrecord.moc"
