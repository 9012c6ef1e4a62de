/*
 * Checks the tables that translate between receiver command values and their texts, along with the
 * IMU group, port identifier and rotation look-ups built beside them. Hand-picked rows pin single
 * values and edge cases, and sweeps over a range of values then check whole tables. The sweeps are
 * driven by kDictionaries, which pairs the conversion functions of each table with the defaults
 * they return when nothing matches. The helpers are called as static functions and no test keeps
 * state for another.
 */
#include <QtTest>

#include <functional>

#include "CConnectImuCommandDataHelper.h"
#include "CGPSDataHelper.h"
#include "CInterfaceModeDataHelper.h"
#include "CLBandDataHelper.h"
#include "CPsrDopDataHelper.h"
#include "CSbasControlDataHelper.h"
#include "CSerialConfigDataHelper.h"
#include "CSetImuOrientationCommandDataHelper.h"

using ToText = std::function<QString(int)>;
using FromText = std::function<int(const QString&)>;

// Lets the function objects travel through QVariant, which addColumn() and QFETCH need for test
// data of this type.
Q_DECLARE_METATYPE(ToText)
Q_DECLARE_METATYPE(FromText)

namespace {

// A dictionary under test: both directions and the defaults they fall back to.
struct Dictionary
{
    const char* name;
    ToText toText;
    FromText fromText; // empty when the dictionary reads one way only
    // Returned for a value that has no entry. The sweeps rely on it to tell a gap from an entry,
    // so a wrong default here would spoil their counts.
    QString textDefault;
    // Returned for a text that matches nothing. It is -1 for the two port tables that read both
    // ways and 0 for the others.
    int valueDefault;
};

// A dictionary added here also needs its entry count in dictionarySizes_data(), where a missing
// name reads as 0.
const Dictionary kDictionaries[] = {
    {"imu type", &CConnectImuCommandDataHelper::imuTypeToText,
     &CConnectImuCommandDataHelper::imuTypeFromText, "Unknown", 0},
    {"imu port", &CConnectImuCommandDataHelper::portToText, nullptr, "", 0},
    {"interface mode", &CInterfaceModeDataHelper::interfaceModeToText,
     &CInterfaceModeDataHelper::interfaceModeFromText, "UNKNOWN", 0},
    {"interface-mode port", &CInterfaceModeDataHelper::portToText,
     &CInterfaceModeDataHelper::portFromText, "UNKNOWN", -1},
    {"serial port", &CSerialConfigDataHelper::portToText, &CSerialConfigDataHelper::portFromText,
     "UNKNOWN", -1},
    {"handshake", &CSerialConfigDataHelper::handshakeToText,
     &CSerialConfigDataHelper::handshakeFromText, "UNKNOWN", 0},
    {"l-band mode", &CLBandDataHelper::toText, nullptr, "UNKNOWN", 0},
    {"dop", &CPsrDopDataHelper::toText, nullptr, "Unknown", 0},
    {"sbas system", &CSbasControlDataHelper::toText, nullptr, "UNKNOWN", 0},
    {"imu orientation", &CSetImuOrientationCommandDataHelper::toText, nullptr, "Automatic", 0},
};

// The sweep starts below zero and runs on to 200, so gaps and values outside the tables are tried
// as well. An entry above the upper limit would go unnoticed by the sweeps.
constexpr int kLowestValue = -2;
constexpr int kHighestValue = 200;

} // namespace

class TestCommandDictionaries : public QObject
{
    Q_OBJECT

private slots:
    void valuesReadAsTheirTexts_data()
    {
        QTest::addColumn<ToText>("toText");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        const ToText imuType = &CConnectImuCommandDataHelper::imuTypeToText;
        QTest::newRow("imu type 0") << imuType << 0 << "Other";
        // Written as UTF-8 bytes and decoded explicitly, so the micro sign does not depend on the
        // encoding of the source file.
        QTest::newRow("imu type 52 micro sign") << imuType << 52 << QString::fromUtf8("Litef \xC2\xB5IMU-IC");
        // The blank at the end is part of the stored text, and trimming it would fail this row.
        QTest::newRow("imu type 58 trailing blank") << imuType << 58 << "Honeywell HG4930-AN01 ";
        QTest::newRow("imu type 62") << imuType << 62 << "EPSON G320N (200 Hz)";
        QTest::newRow("imu type 2") << imuType << 2 << "Unknown";
        const ToText imuPort = &CConnectImuCommandDataHelper::portToText;
        QTest::newRow("imu port 7") << imuPort << 7 << "SPI";
        QTest::newRow("imu port 32") << imuPort << 32 << "COM6";
        // This table answers a gap with an empty text, not with "Unknown" as the IMU types do.
        QTest::newRow("imu port 6") << imuPort << 6 << "";
        const ToText mode = &CInterfaceModeDataHelper::interfaceModeToText;
        QTest::newRow("mode 0") << mode << 0 << "None";
        QTest::newRow("mode 35") << mode << 35 << "ORVANEX";
        QTest::newRow("mode 65") << mode << 65 << "HONEYWELLIMU";
        QTest::newRow("mode 6") << mode << 6 << "UNKNOWN";
        const ToText port = &CInterfaceModeDataHelper::portToText;
        QTest::newRow("port 20") << port << 20 << "ETH1";
        QTest::newRow("port 52") << port << 52 << "SCOM4";
        QTest::newRow("port 6") << port << 6 << "UNKNOWN";
        const ToText lband = &CLBandDataHelper::toText;
        QTest::newRow("lband 3") << lband << 3 << "CW";
        QTest::newRow("lband 4") << lband << 4 << "UNKNOWN";
        const ToText dop = &CPsrDopDataHelper::toText;
        QTest::newRow("dop 5") << dop << 5 << "HTDOP";
        QTest::newRow("dop -1") << dop << -1 << "Unknown";
        const ToText sbas = &CSbasControlDataHelper::toText;
        QTest::newRow("sbas 6") << sbas << 6 << "GAGAN";
        QTest::newRow("sbas 8") << sbas << 8 << "UNKNOWN";
        const ToText serial = &CSerialConfigDataHelper::portToText;
        QTest::newRow("serial 8") << serial << 8 << "ALL";
        QTest::newRow("serial 37") << serial << 37 << "COM10";
        QTest::newRow("serial 9") << serial << 9 << "UNKNOWN";
        const ToText handshake = &CSerialConfigDataHelper::handshakeToText;
        QTest::newRow("handshake 2") << handshake << 2 << "CTS";
        QTest::newRow("handshake 3") << handshake << 3 << "UNKNOWN";
        const ToText orientation = &CSetImuOrientationCommandDataHelper::toText;
        QTest::newRow("orientation 4") << orientation << 4 << "Y Axis Down";
        QTest::newRow("orientation 7") << orientation << 7 << "Automatic";
        // Up axes count from 1, with 0 meaning automatic, while forward axes count from 0. The
        // same number therefore names different axes: 1 is +X as up but +Y as forward.
        const ToText up = &CSetImuOrientationCommandDataHelper::upAxisText;
        QTest::newRow("up 0") << up << 0 << "Automatic";
        QTest::newRow("up 2") << up << 2 << "-X";
        QTest::newRow("up 6") << up << 6 << "-Z";
        QTest::newRow("up 7") << up << 7 << "Automatic";
        const ToText forward = &CSetImuOrientationCommandDataHelper::forwardAxisText;
        QTest::newRow("forward 0") << forward << 0 << "+X";
        QTest::newRow("forward 3") << forward << 3 << "-X";
        QTest::newRow("forward 6") << forward << 6 << "Automatic";
    }

    void valuesReadAsTheirTexts()
    {
        QFETCH(ToText, toText);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QCOMPARE(toText(value), expected);
    }

    void textsReadAsTheirValues_data()
    {
        QTest::addColumn<FromText>("fromText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        const FromText imuType = &CConnectImuCommandDataHelper::imuTypeFromText;
        QTest::newRow("imu lower case keyword") << imuType << "hg1700_ag11" << 1;
        QTest::newRow("imu display name never matches") << imuType << "Honeywell HG1700-AG58" << 0;
        // This is a text with lower-case letters, and it fails even when spelled exactly. Matching
        // behaves as if the input were turned to upper case and compared with the stored text
        // unchanged.
        QTest::newRow("imu mixed-case keyword never matches") << imuType << "ISA100_400Hz" << 0;
        QTest::newRow("imu EPSON G370N") << imuType << "EPSON G370N" << 61;
        QTest::newRow("imu blank is not trimmed") << imuType << " LN200_400HZ" << 0;
        const FromText mode = &CInterfaceModeDataHelper::interfaceModeFromText;
        QTest::newRow("mode orvanex") << mode << "orvanex" << 35;
        // The value of "None" and the fallback are both 0, so the result cannot show whether the
        // text was matched.
        QTest::newRow("mode None is the default") << mode << "None" << 0;
        QTest::newRow("mode junk") << mode << "SOMETHING" << 0;
        const FromText port = &CInterfaceModeDataHelper::portFromText;
        QTest::newRow("port com1") << port << "com1" << 1;
        // The two port tables differ: this text gives -1 here but 6 in the serial port table
        // below.
        QTest::newRow("port THISPORT") << port << "THISPORT" << -1;
        QTest::newRow("port scom4") << port << "scom4" << 52;
        const FromText serial = &CSerialConfigDataHelper::portFromText;
        QTest::newRow("serial com1") << serial << "com1" << 1;
        QTest::newRow("serial THISPORT") << serial << "THISPORT" << 6;
        QTest::newRow("serial USB1") << serial << "USB1" << -1;
        const FromText handshake = &CSerialConfigDataHelper::handshakeFromText;
        QTest::newRow("handshake cts") << handshake << "cts" << 2;
        QTest::newRow("handshake junk") << handshake << "RTS" << 0;
        // Has three outcomes: 1 for on, 0 for off and -1 for anything else, so unreadable input is
        // not taken for off.
        const FromText onOff = &CInterfaceModeDataHelper::onOffFromText;
        QTest::newRow("on") << onOff << "on" << 1;
        QTest::newRow("OFF") << onOff << "OFF" << 0;
        QTest::newRow("Unknown") << onOff << "Unknown" << -1;
        QTest::newRow("empty") << onOff << "" << -1;
    }

    void textsReadAsTheirValues()
    {
        QFETCH(FromText, fromText);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(fromText(text), expected);
    }

    // Over every value of every two-way dictionary: a stored keyword reads back
    // to its value (first match in ascending order), in any letter case; a
    // stored text with lower-case letters reads as the default.
    void keywordsRoundTripOverWholeTables()
    {
        for (const Dictionary& d : kDictionaries) {
            // A dictionary listed with nullptr has an empty function object, and calling that
            // would throw.
            if (!d.fromText)
                continue;
            int keywords = 0;
            for (int value = kLowestValue; value <= kHighestValue; ++value) {
                const QString text = d.toText(value);
                // The default text marks a value without an entry, so there is nothing to read
                // back.
                if (text == d.textDefault)
                    continue;
                // Interface mode 35 reads as all capitals, so its text must lead back to 35. IMU
                // type 62 contains the "z" of "Hz", so its text must give the default 0.
                const int expected = text == text.toUpper() ? value : d.valueDefault;
                QVERIFY2(d.fromText(text) == expected,
                         qPrintable(QString("%1: %2").arg(d.name, text)));
                QVERIFY2(d.fromText(text.toLower()) == expected,
                         qPrintable(QString("%1: %2").arg(d.name, text.toLower())));
                // Interface mode 0 counts here although "None" has lower-case letters, because its
                // value equals the default.
                if (expected == value)
                    ++keywords;
            }
            // Without this check, a dictionary whose texts all fell back to the default would pass
            // the loop unnoticed.
            QVERIFY2(keywords > 0, d.name);
        }
    }

    void dictionarySizes_data()
    {
        QTest::addColumn<ToText>("toText");
        QTest::addColumn<QString>("textDefault");
        QTest::addColumn<int>("size");
        for (const Dictionary& d : kDictionaries) {
            static const QMap<QString, int> sizes = {
                {"imu type", 29}, {"imu port", 7}, {"interface mode", 29},
                {"interface-mode port", 41}, {"serial port", 15}, {"handshake", 3},
                {"l-band mode", 4}, {"dop", 6}, {"sbas system", 8}, {"imu orientation", 6},
            };
            // A name missing from the map gives size 0, so a dictionary added without its count
            // fails instead of being skipped.
            QTest::newRow(d.name) << d.toText << d.textDefault << sizes.value(d.name);
        }
    }

    // Each table holds exactly its entries (the orientation's 0 reads like its
    // default, so it holds one more than counted here).
    void dictionarySizes()
    {
        QFETCH(ToText, toText);
        QFETCH(QString, textDefault);
        QFETCH(int, size);
        int count = 0;
        // Counts the values whose text is not the default. For the handshake table these must be
        // exactly three of the values from -2 to 200.
        for (int value = kLowestValue; value <= kHighestValue; ++value)
            count += toText(value) != textDefault ? 1 : 0;
        QCOMPARE(count, size);
    }

    void serialPortListIsTheTablesValues()
    {
        // Fifteen ports in ascending order, the same number that dictionarySizes_data() expects of
        // the serial port table.
        const QList<int> expected = {1, 2, 3, 6, 7, 8, 19, 21, 31, 32, 33, 34, 35, 36, 37};
        QCOMPARE(CSerialConfigDataHelper::serialPorts(), expected);
        for (int port : expected)
            QCOMPARE(CSerialConfigDataHelper::portFromText(CSerialConfigDataHelper::portToText(port)), port);
    }

    void portCodesGiveTheirOwnIdentifier()
    {
        // The step between identifiers is not uniform: codes 1, 2, 3 and 7 give 32 times the code,
        // but from 9 on each further code adds 256, so 9 gives 416 and 10 gives 672. Codes left
        // out have no identifier, even where their neighbours do.
        const QMap<int, int> expected = {
            {1, 32}, {2, 64}, {3, 96}, {7, 224}, {9, 416}, {10, 672}, {13, 1440}, {14, 1696},
            {15, 1952}, {17, 2464}, {19, 2976}, {23, 4000}, {24, 4256}, {25, 4512}, {26, 4768},
            {27, 5024}, {28, 5280}, {29, 5536}, {30, 5792}, {31, 6048}, {32, 6304}, {33, 6560},
            {34, 6816}, {35, 7072}, {36, 7328}, {37, 7584}, {38, 7840}, {39, 8096}, {46, 9888},
            {47, 10144}, {48, 10400},
        };
        QCOMPARE(expected.size(), 31);
        // The fallback of -1 turns every code missing from the map into a check of its own, so an
        // extra entry in the helper fails as surely as a missing one.
        for (int code = kLowestValue; code <= kHighestValue; ++code)
            QVERIFY2(CInterfaceModeDataHelper::portIdentifierOfCode(code) == expected.value(code, -1),
                     qPrintable(QString::number(code)));
        QCOMPARE(CInterfaceModeDataHelper::portIdentifierOfCode(20), -1); // ETH1
        QCOMPARE(CInterfaceModeDataHelper::portIdentifierOfCode(21), -1); // IMU
        QCOMPARE(CInterfaceModeDataHelper::portIdentifierOfCode(38), int(CGPSDataHelper::CCOM1));
    }

    void parityTravelsAsOneCharacter_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QChar>("character");
        QTest::addColumn<int>("readBack");
        QTest::newRow("none") << 0 << QChar('N') << 0;
        QTest::newRow("even") << 1 << QChar('E') << 1;
        QTest::newRow("odd") << 2 << QChar('O') << 2;
        // Values outside the three parities are sent as 'N' and so come back as 0, not as the
        // number that went in.
        QTest::newRow("7") << 7 << QChar('N') << 0;
        QTest::newRow("-1") << -1 << QChar('N') << 0;
    }

    void parityTravelsAsOneCharacter()
    {
        QFETCH(int, value);
        QFETCH(QChar, character);
        QFETCH(int, readBack);
        QCOMPARE(CSerialConfigDataHelper::parityToChar(value), character);
        QCOMPARE(CSerialConfigDataHelper::parityFromChar(character), readBack);
    }

    void parityCharactersAreUpperCaseOnly()
    {
        // Parity is case-sensitive, unlike the port and handshake keywords: 'E' reads as 1, but
        // 'e' falls back to 0 like an unknown character.
        QCOMPARE(CSerialConfigDataHelper::parityFromChar('e'), 0);
        QCOMPARE(CSerialConfigDataHelper::parityFromChar('o'), 0);
        QCOMPARE(CSerialConfigDataHelper::parityFromChar('X'), 0);
    }

    void breakFieldIsOneWhenEnabled()
    {
        // The cast makes the comparison one between plain integers, whatever type the field has.
        QCOMPARE(int(CSerialConfigDataHelper::breakValue(true)), 1);
        QCOMPARE(int(CSerialConfigDataHelper::breakValue(false)), 0);
    }

    void imuTypeGroupsFollowTheGrade_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<QList<int>>("groups");
        // Groups add up with the grade: 1 gives the first, 2 the first two, 3 and 4 all three.
        // Grade 0 also gives all, while 5 and -1 give an empty map.
        QTest::newRow("0 asks for all") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("2") << 2 << QList<int>{1, 2};
        QTest::newRow("3") << 3 << QList<int>{1, 2, 3};
        QTest::newRow("4") << 4 << QList<int>{1, 2, 3};
        QTest::newRow("5") << 5 << QList<int>{};
        QTest::newRow("-1") << -1 << QList<int>{};
    }

    void imuTypeGroupsFollowTheGrade()
    {
        QFETCH(int, grade);
        QFETCH(QList<int>, groups);
        const QMap<int, QList<int>> result = CConnectImuCommandDataHelper::imuTypeGroups(grade);
        // QMap returns its keys in ascending order, so the expected groups must be listed that way
        // too.
        QCOMPARE(result.keys(), groups);
        // The order within each list is compared as well, so moving a type inside its group fails
        // the test.
        const QMap<int, QList<int>> lists = {
            {1, {28, 31, 32, 56, 61, 16, 41, 62, 58}}, {2, {11, 12, 27, 33, 52}}, {3, {13, 8, 26}}};
        for (int group : groups)
            QCOMPARE(result.value(group), lists.value(group));
    }

    // Every IMU a group offers has a name of its own.
    void groupedImuTypesAreNamed()
    {
        const auto groups = CConnectImuCommandDataHelper::imuTypeGroups(0);
        for (const QList<int>& list : groups) {
            // A type number that was added to a group but not to the name table would read as
            // "Unknown" and fail here.
            for (int type : list)
                QVERIFY(CConnectImuCommandDataHelper::imuTypeToText(type) != "Unknown");
        }
    }

    void rotationFollowsTheMountingAxes_data()
    {
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("forward");
        QTest::addColumn<QList<double>>("angles");
        // The row name gives the up axis and then the forward axis. Up runs 1 to 6 as +X, -X, +Y,
        // -Y, +Z, -Z, and forward runs 0 to 5 as +X, +Y, +Z, -X, -Y, -Z, so 5 and 1 stand for +Z
        // and +Y.
        QTest::newRow("+Z+Y") << 5 << 1 << QList<double>{0, 0, 0};
        QTest::newRow("+X+Y") << 1 << 1 << QList<double>{0, 90, 0};
        QTest::newRow("+Y-Z") << 3 << 5 << QList<double>{-90, 0, 0};
        QTest::newRow("-Z-Y") << 6 << 4 << QList<double>{0, 180, 180};
        QTest::newRow("-X+Z") << 2 << 2 << QList<double>{90, -90, 0};
        // Up and forward cannot lie on the same axis. Such a pair gives an empty list, which
        // callers must tell apart from the valid rotation {0, 0, 0}.
        QTest::newRow("two Z axes") << 5 << 2 << QList<double>{};
        QTest::newRow("automatic") << 0 << 0 << QList<double>{};
        QTest::newRow("forward outside") << 1 << 6 << QList<double>{};
    }

    void rotationFollowsTheMountingAxes()
    {
        QFETCH(int, up);
        QFETCH(int, forward);
        QFETCH(QList<double>, angles);
        QCOMPARE(CSetImuOrientationCommandDataHelper::rotationFor(up, forward), angles);
    }

    // The table holds one entry for each pair of non-parallel axes, and every
    // such pair of values finds its entry.
    void rotationTableCoversEveryPerpendicularPair()
    {
        const QMap<QString, QList<double>> table = CSetImuOrientationCommandDataHelper::rotationTable();
        // Each of the 6 up directions leaves 4 forward directions that are not parallel to it: 6 *
        // 4 = 24.
        QCOMPARE(table.size(), 24);
        int found = 0;
        // These limits leave out the values that read as "Automatic", so both texts below are a
        // sign followed by an axis letter.
        for (int up = 1; up <= 6; ++up) {
            for (int forward = 0; forward <= 5; ++forward) {
                const QString upText = CSetImuOrientationCommandDataHelper::upAxisText(up);
                const QString forwardText = CSetImuOrientationCommandDataHelper::forwardAxisText(forward);
                // Compares the axis letters and ignores the signs, so opposite directions count as
                // parallel too: up 5 is "+Z", and both forward 2 "+Z" and forward 5 "-Z" are ruled
                // out.
                const bool parallel = upText.at(1) == forwardText.at(1);
                const QList<double> angles = CSetImuOrientationCommandDataHelper::rotationFor(up, forward);
                QCOMPARE(angles.isEmpty(), parallel);
                if (!parallel) {
                    // The table key is the up text followed by the forward text, such as "+Z+Y".
                    // Joining them the other way round would find the entry of a different
                    // mounting.
                    QCOMPARE(angles, table.value(upText + forwardText));
                    QCOMPARE(angles.size(), 3);
                    ++found;
                }
            }
        }
        // Of the 36 pairs tried, 12 are parallel and 24 remain. Together with the table size this
        // shows that no entry is left over that the axis values cannot reach.
        QCOMPARE(found, 24);
    }
};

// Runs with a QCoreApplication and no GUI, which is enough because the tests handle only numbers,
// texts and lists.
QTEST_GUILESS_MAIN(TestCommandDictionaries)
#include "tst_commanddictionaries.moc"
