/*
 * Checks what CReceiverProperties derives from a map of version components: satellite systems,
 * frequencies, position modes, log periods, INS and antenna features. Component 1 supplies the
 * option code, in its model field, and the hardware name; components 3 and 13 stand for an
 * enclosure with its serial number and for a second card. A test builds such a map with card() or
 * component(), constructs the model from it and compares the getters. The models are local to
 * their tests, so the order of the tests does not matter.
 */
#include <QtTest>

#include <cstring>

#include "CDebugCapture.h"
#include "CReceiverProperties.h"

namespace {

// The zero fill gives a text shorter than the field its terminator and leaves no stray bytes after
// it. A text of width characters or more is cut to the field and gets no terminator.
void setText(char* field, size_t width, const char* text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text, qMin(width, std::strlen(text)));
}

// Copies the texts into the component's own arrays, so the pointers need to live only until the
// call returns. The data-driven tests rely on this when they pass toLatin1().constData() of a
// temporary.
CVersionComponent component(quint32 type, const char* model, const char* hardware,
                            const char* serial = "")
{
    CVersionComponent c;
    c.type = type;
    setText(c.model, sizeof(c.model), model);
    setText(c.hardwareVersion, sizeof(c.hardwareVersion), hardware);
    setText(c.serialNumber, sizeof(c.serialNumber), serial);
    return c;
}

// Key and type are both 1, where the model looks for the receiver card. A test that needs a second
// card or an enclosure inserts it into the returned map before it constructs the model.
QMap<int, CVersionComponent> card(const char* model, const char* hardware)
{
    return {{1, component(1, model, hardware)}};
}

} // namespace

// Positions in an option code count from zero: in "FDxLxxxB" the L is at 3 and the B at 7.
// Characters of the hardware name count from one: in "znr7kfd-1" the 7th is d. QCOMPARE on a list
// also checks order and duplicates, so a reordered result fails even if it holds the same entries.
class TestReceiverProperties : public QObject
{
    Q_OBJECT

private slots:
    void serialNumberComesFromTheReceiverComponent()
    {
        const CReceiverProperties model({{1, component(1, "FAJW", "ZNR6KA", "DMGW12345678")}});
        QCOMPARE(model.serialNumber(), QString("DMGW12345678"));
        QCOMPARE(CReceiverProperties({}).serialNumber(), QString());
    }

    void withoutReceiverCardNothingIsKnown()
    {
        // The capture has to exist before the model, because the message is written while the
        // constructor runs.
        CDebugCapture capture;
        // The card is filed under 13 instead of 1, so its option code and hardware name must not
        // be taken for those of the receiver.
        CReceiverProperties model({{13, component(13, "FAJW", "ZNR6KA")}});
        QVERIFY(capture.contains("Unknown Model------------"));
        QCOMPARE(model.getReceiverFamily(), -1);
        QVERIFY(!model.supportsGps());
        QVERIFY(!model.supportsPsrdiff());
        QVERIFY(!model.supportsDgpsRover());
        QVERIFY(model.getSupportedSystems().isEmpty());
        QVERIFY(model.getFrequencyOptions().isEmpty());
        QVERIFY(model.getSupportedPositionModes().isEmpty());
        QVERIFY(model.getPositionLogPeriods().isEmpty());
        QVERIFY(!model.hasInsCapabilityFlag());
        QVERIFY(!model.isDualCardSystem());
        QVERIFY2(model.hasDualAntennaHardware(), "a second card means two antennas");
        // 5 is the grade when no INS digit was read; shortOptionCodeKeepsInitialValues() expects
        // the same number.
        QCOMPARE(model.getInsGradeCode(), 5);
    }

    void generation6OptionCode()
    {
        // The 2 at index 10 is the INS grade expected below. Two antennas follow twice over here:
        // the 7th character of ZNR6KAD-1 is a D, and component 13 is present.
        QMap<int, CVersionComponent> components = card("FAJWPRCXNW2xxAH", "ZNR6KAD-1");
        components.insert(13, component(13, "GGGY", "ZNR6"));
        CReceiverProperties model(components);
        QCOMPARE(model.getReceiverFamily(), 1);
        // GPS is 0, GLONASS 1, SBAS 2, Galileo 3, BeiDou 4, QZSS 5 and L-band 7. NavIC, 6, is
        // missing, which agrees with supportsNavic() being false.
        QCOMPARE(model.getSupportedSystems(), (QList<int>{0, 1, 3, 4, 5, 2, 7}));
        QVERIFY(model.supportsGps() && model.supportsGlonass() && model.supportsGalileo());
        QVERIFY(model.supportsBeiDou() && model.supportsQzss() && model.supportsSbas());
        QVERIFY(model.supportsLband());
        QVERIFY(!model.supportsNavic());
        QCOMPARE(model.getFrequencyOptions(),
                 (QStringList{"L1", "L2", "L5", "E1", "E5a", "E5b", "AltBOC", "B1", "B2"}));
        QVERIFY(model.isDualFrequency());
        QVERIFY(!model.isSingleFrequency());
        QVERIFY(model.supportsRtkFixed() && model.supportsRtkFloat() && model.supportsRtkRover());
        QVERIFY(model.supportsHedraHeading() && model.supportsHedraRelativePosition());
        QVERIFY(model.hasDualAntennaHardware());
        QVERIFY(model.isHedraSupported());
        QVERIFY(model.supportsPpp());
        QVERIFY(model.supportsDgpsRover());
        QVERIFY(!model.supportsBaseStation());
        QCOMPARE(model.getSupportedPositionModes(), (QList<int>{1, 2, 3, 4}));
        // Measurements and positions have separate limits: the shortest measurement period is 0.01
        // s, or 100 Hz, while the position list starts at 0.1 s for its maximum of 10 Hz.
        QCOMPARE(model.getMeasurementLogPeriods(),
                 (QStringList{"0.01", "0.02", "0.05", "0.1", "0.2", "0.25", "0.5", "1"}));
        QCOMPARE(model.getMaxPositionRate(), 10);
        QCOMPARE(model.getPositionLogPeriods(), (QStringList{"0.1", "0.2", "0.25", "0.5", "1"}));
        QVERIFY(model.isFusorSupported());
        QCOMPARE(model.getInsGradeCode(), 2);
        QVERIFY(model.getInsConfigOption());
        QVERIFY(model.hasInsCapabilityFlag());
        QVERIFY(model.isDualCardSystem());
        QVERIFY(model.isZnr6AOrEnclosureProduct());
        QCOMPARE(model.getSupportedImuTypes(), (QList<int>{1, 2, 3, 32}));
        QVERIFY(!model.supportsInterferenceDetection());
    }

    void secondCardGivesHeadingRelativePosition()
    {
        // ZNR6XX has neither a 2 as 6th nor a D as 7th character, so component 13 is the one
        // difference between the two models.
        QMap<int, CVersionComponent> components = card("GAJZ", "ZNR6XX");
        CReceiverProperties single(components);
        QVERIFY(!single.supportsHedraRelativePosition());
        components.insert(13, component(13, "GGGY", "ZNR6"));
        CReceiverProperties dual(components);
        QVERIFY(dual.supportsHedraRelativePosition());
    }

    void modelNamesIgnoreCaseExceptFd()
    {
        CReceiverProperties kba(card("F", "znr7kba-1"));
        QCOMPARE(kba.getReceiverFamily(), 0);
        QVERIFY(kba.isZnr7B());
        QVERIFY(!kba.hasDualAntennaHardware());

        // The same name in two spellings: the 7th-character test for two antennas accepts a small
        // d, while isZnr7Fd() wants capitals.
        CReceiverProperties fd(card("F", "znr7kfd-1"));
        QVERIFY(!fd.isZnr7Fd());
        QVERIFY2(fd.hasDualAntennaHardware(), "7th character d");
        CReceiverProperties upperFd(card("F", "ZNR7KFD-1"));
        QVERIFY(upperFd.isZnr7Fd());

        CReceiverProperties six2(card("F", "ZNR7K2x"));
        QVERIFY2(six2.hasDualAntennaHardware(), "6th character 2");
    }

    void generation7ListsNavicTwice()
    {
        CReceiverProperties model(card("JF", "ZNR7"));
        // The doubled 6 is part of the expected result, so removing duplicates from the list would
        // fail here.
        QCOMPARE(model.getSupportedSystems(), (QList<int>{0, 6, 6, 2, 5}));
        QVERIFY(model.isAllFrequencies());
        QCOMPARE(model.getFrequencyOptions(), (QStringList{"All Frequencies"}));
        QVERIFY(model.supportsNavic());
    }

    // Index 3 selects the modes, and a B at index 7 makes a base station with L at 3 but not with
    // N at 3. L and R share one mode list, so RTK support needs its own column to tell them apart.
    void generation7PositionModes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("base");
        QTest::newRow("L at 3, B at 7: base") << "FDxLxxxB" << QList<int>{1, 2, 3, 4} << false << true;
        QTest::newRow("N at 3") << "FDxNxxxB" << QList<int>{3, 4} << false << false;
        QTest::newRow("R at 3: rover") << "FDxRxxxA" << QList<int>{1, 2, 3, 4} << true << false;
        QTest::newRow("P at 3 without B") << "FDxPxxxA" << QList<int>{2, 3, 4} << false << false;
    }

    void generation7PositionModes()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, modes);
        QFETCH(bool, fixed);
        QFETCH(bool, base);
        CReceiverProperties model(card(code.toLatin1().constData(), "ZNQ7"));
        QCOMPARE(model.getSupportedPositionModes(), modes);
        QCOMPARE(model.supportsRtkFixed(), fixed);
        // Fixed and float RTK share one column because they must agree in these rows.
        QCOMPARE(model.supportsRtkFloat(), fixed);
        QCOMPARE(model.supportsBaseStation(), base);
    }

    // The option code is a single letter, so these features cannot come from later positions in
    // it. ZNR2 counts as generation 7 too: its family is 0, as for the ZNR7 names.
    void generation7AlwaysHasQzssSbasAndPsrdiff()
    {
        CReceiverProperties model(card("G", "ZNR2"));
        QCOMPARE(model.getReceiverFamily(), 0);
        QVERIFY(model.supportsQzss() && model.supportsSbas());
        QVERIFY(model.supportsDgpsRover() && model.supportsPsrdiff());
        QVERIFY(model.getMeasurementLogPeriods().isEmpty());
        QCOMPARE(model.getSupportedSystems(), (QList<int>{0, 2, 5}));
    }

    void generation7InterferenceInsAndHeading()
    {
        CReceiverProperties model(card("FDxRYxCBERA", "ZNR7KBC"));
        QVERIFY(model.supportsInterferenceDetection());
        QVERIFY(model.supportsInterferenceMitigation());
        QVERIFY(model.supportsHedraHeading() && model.supportsHedraRelativePosition());
        QCOMPARE(model.getMaxPositionRate(), 100);
        QVERIFY(model.hasInsCapabilityFlag());
        QVERIFY(model.getInsConfigOption());
        QVERIFY2(!model.isFusorSupported(), "A at 10 is no digit");
        // Created after the model, so the message checked below comes from getSupportedImuTypes()
        // and not from the constructor.
        CDebugCapture capture;
        QVERIFY(model.getSupportedImuTypes().isEmpty());
        QVERIFY(capture.contains("Fusor is not supported for the connected receiver model"));

        // Differs from the code above at index 8, N for E, and at index 10, 0 for A. Mitigation is
        // lost while detection stays, and the digit opens the list of IMU types.
        CReceiverProperties zeroDigit(card("FDxRYxCBNR0", "ZNR7KBC"));
        QVERIFY2(zeroDigit.isFusorSupported(), "generation 7 counts 0 as an INS digit");
        QVERIFY(!zeroDigit.supportsInterferenceMitigation());
        QVERIFY(zeroDigit.supportsInterferenceDetection());
        QCOMPARE(zeroDigit.getSupportedImuTypes(), (QList<int>{1, 2, 3, 19, 31, 7}));
    }

    void positionRateZeroOffersOneSecond_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("hardware");
        QTest::newRow("generation 6, 0 at 7") << "GAxxxx10" << "ZNR6";
        QTest::newRow("generation 7, N at 6") << "GDxxxxN" << "ZNR7";
    }

    // A rate of 0 read from the code still offers a period of one second. A code too short to hold
    // a rate also reports 0, but its period list is empty, so the rate alone does not tell the two
    // cases apart.
    void positionRateZeroOffersOneSecond()
    {
        QFETCH(QString, code);
        QFETCH(QString, hardware);
        CReceiverProperties model(card(code.toLatin1().constData(), hardware.toLatin1().constData()));
        QCOMPARE(model.getMaxPositionRate(), 0);
        QCOMPARE(model.getPositionLogPeriods(), QStringList{"1"});
    }

    // A list starts at one divided by the rate: 5 gives 0.2 and 50 gives 0.02. Rate 7 shows that
    // the periods are not calculated: 0.2 would be long enough for 1/7, about 0.143, yet no
    // measurement period is offered and positions fall back to 1.
    void rateSetters_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("measurement");
        QTest::addColumn<QStringList>("position");
        QTest::newRow("1") << 1 << QStringList{"1"} << QStringList{"1"};
        QTest::newRow("5") << 5 << QStringList{"0.2", "0.25", "0.5", "1"}
                           << QStringList{"0.2", "0.25", "0.5", "1"};
        QTest::newRow("20") << 20 << QStringList{"0.05", "0.1", "0.2", "0.25", "0.5", "1"}
                            << QStringList{"0.05", "0.1", "0.2", "0.25", "0.5", "1"};
        QTest::newRow("50") << 50 << QStringList{"0.02", "0.05", "0.1", "0.2", "0.25", "0.5", "1"}
                            << QStringList{"0.02", "0.05", "0.1", "0.2", "0.25", "0.5", "1"};
        QTest::newRow("7") << 7 << QStringList{} << QStringList{"1"};
    }

    void rateSetters()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, measurement);
        QFETCH(QStringList, position);
        CReceiverProperties model(card("G", "ZNR6"));
        model.setMaxMeasurementRate(rate);
        model.setMaxPositionRate(rate);
        QCOMPARE(model.getMeasurementLogPeriods(), measurement);
        QCOMPARE(model.getPositionLogPeriods(), position);
    }

    // "GA" ends at index 1, before the rate at index 7 and the INS digit at index 10. The model
    // must check the length before it reads them and keep its initial values.
    void shortOptionCodeKeepsInitialValues()
    {
        CReceiverProperties model(card("GA", "ZNR6"));
        QCOMPARE(model.getInsGradeCode(), 5);
        QCOMPARE(model.getMaxPositionRate(), 0);
        QVERIFY(model.getPositionLogPeriods().isEmpty());
        QVERIFY(!model.isFusorSupported());
    }

    // The letters that decide are the second to fourth of the serial number, in either case: kxa
    // and KYE match, KYD does not. The last two rows are too short to hold them.
    void enclosureProduct_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("enclosure");
        QTest::newRow("lower-case prefix") << "1kxa2345" << true;
        QTest::newRow("KYE") << "BKYE" << true;
        QTest::newRow("KYD") << "BKYD" << false;
        QTest::newRow("one character") << "K" << false;
        QTest::newRow("empty") << "" << false;
    }

    void enclosureProduct()
    {
        QFETCH(QString, serial);
        QFETCH(bool, enclosure);
        // The 1 at index 10 is the INS digit, needed for a list of IMU types at all. Plain ZNR6
        // does not satisfy isZnr6AOrEnclosureProduct() by itself, so that result depends on the
        // serial number.
        QMap<int, CVersionComponent> components = card("GAxxxxxxxW1", "ZNR6");
        components.insert(3, component(3, "", "", serial.toLatin1().constData()));
        CReceiverProperties model(components);
        QCOMPARE(model.isEnclosureProduct(), enclosure);
        QCOMPARE(model.isZnr6AOrEnclosureProduct(), enclosure);
        if (enclosure)
            QCOMPARE(model.getSupportedImuTypes(), QList<int>{3});
    }

    void runtimeFlagsAndComponents()
    {
        CReceiverProperties model(card("G", "ZNR6"));
        QVERIFY(!model.isHedraStatusAvailable());
        model.setHedraStatusAvailable(true);
        model.setInsStatusAvailable(true);
        QVERIFY(model.isHedraStatusAvailable() && model.isInsStatusAvailable());
        QVERIFY(model.hasComponent(1));
        QCOMPARE(QString::fromLatin1(model.getComponent(1).hardwareVersion), QString("ZNR6"));
        // Asking for an absent component is allowed and gives one of type 0.
        QCOMPARE(model.getComponent(3).type, 0u);
    }
};

QTEST_GUILESS_MAIN(TestReceiverProperties)
#include "tst_receiverproperties.moc"
