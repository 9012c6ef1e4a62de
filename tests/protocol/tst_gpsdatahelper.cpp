/*
 * Checks the static lookups and enum declarations of CGPSDataHelper against fixed expectations:
 * codes to texts, signal types to labels and colours, and frequencies to bands, systems and front
 * ends. The test slots that have a partner ending in _data run once per row it adds, while the
 * others hold their expectations inline. Satellite system and band numbers written as plain
 * integers in the rows are the helper's enumerator values. The slots share no members, but they
 * share whatever tables the helper keeps, so the threaded test has to stay ahead of the rest.
 */
#include <QtTest>

#include <QMetaEnum>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "CGPSDataHelper.h"

using H = CGPSDataHelper;
using FrequencyList = QList<H::eITBFrequencyType>;
using IntLookup = std::function<QString(int)>;

// Test columns store their cells by meta-type, so both aliases are declared here, at global scope
// and ahead of the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(IntLookup)
Q_DECLARE_METATYPE(FrequencyList)

namespace {

// Gives the values as ascending integers, so a comparison ignores the order of the list.
// Duplicates are kept, so a frequency listed twice still makes a comparison fail.
QList<int> sorted(const FrequencyList& list)
{
    QList<int> values;
    for (auto f : list)
        values << int(f);
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

// Qt Test calls private slots in declaration order and pairs each test with its _data slot by
// name. Renaming one of a pair without the other breaks the link, and moving a slot above the
// first one would let it build tables early.
class TestGpsDataHelper : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before any table exists: several threads race to the first
    // lookup and every one of them must see a complete table.
    void firstLookupsFromSeveralThreadsSeeCompleteTables()
    {
        constexpr int kThreads = 8;
        // Start gate for the threads. It is atomic so that the waiting loops are sure to see the
        // change made by the main thread.
        std::atomic<bool> go{false};
        // Failures are counted here because QCOMPARE inside a thread would only return from the
        // lambda, not from the test. One thread can add up to five, so eight threads can reach 40.
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Capturing by reference is valid because every thread is joined before go and wrong
            // leave scope.
            threads.emplace_back([&] {
                // Spinning instead of sleeping lets the threads leave the gate almost together,
                // which makes overlapping first lookups likely.
                while (!go.load()) {
                }
                // A partly filled table would show up as a short list here, or as an unknown
                // result in the lookups below.
                if (H::frequenciesOfBand(H::eL5Band).size() != 5)
                    ++wrong;
                if (H::systemOfFrequency(H::eNAVICL5) != H::eNavICSystem)
                    ++wrong;
                if (H::bandOfFrequency(H::eBEIDOUB3) != H::eL3Band)
                    ++wrong;
                if (H::frequencyTypeFromText(QStringLiteral("NAVICL5")) != H::eNAVICL5)
                    ++wrong;
                if (H::frontEndBandOf(H::eLBANDBand) != H::eLBANDFrontEndBand)
                    ++wrong;
            });
        }
        // Opened only after all threads have been created; otherwise the early ones could finish
        // their lookups before the later ones start.
        go = true;
        for (auto& thread : threads)
            thread.join();
        // Read after the joins, so every increment is already included.
        QCOMPARE(wrong.load(), 0);
    }

    // Other code turns values into enumerator names (and back) through the
    // meta-object, so names, values and sizes are part of the vocabulary.
    void metaEnumsCarryTheReceiverNames_data()
    {
        // The cells of each row must follow the order and types of these columns.
        QTest::addColumn<QString>("enumName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        // A sample per enum, leaning towards last values, negative values and unusual spellings.
        // Keys are compared letter for letter, so INVALID_MESSAGE_FEILD has to match the
        // declaration exactly as it stands.
        const struct { const char* e; const char* k; int v; } rows[] = {
            {"eINSSolutionStatus", "eWAITING_ALIGNMENTORIENTATION", 14},
            {"eINSSolutionStatus", "eInsWaitingAzimuth", 10},
            {"eGraphOptions", "eZoomPrevious", 4},
            {"eITBFrequencyType", "eGPSL1OFF", 4},
            {"eITBFrequencyType", "eNAVICL5", 20},
            {"eITBDataSource", "ePOSTFILTER", 3},
            {"eITBFFTSize", "e64K", 6},
            {"eITBFilterSwitch", "eUnknownStatus", -1},
            {"eITBProgFilterID", "ePF1", 1},
            {"eITBProgFilterMode", "eNone", 2},
            {"eGNSSFrequencyBand", "eLBANDBand", 7},
            {"eItFrontMode", "eHDR", 1},
            {"eItFrontEndFreqBands", "eLBANDFrontEndBand", 4},
            {"eSolutionSource", "eSecondaryAntenna", 1},
            {"eHeadingUpdate", "eHeadingUpdateUsed", 2},
            {"eWheelSensorState", "eWheelSensorStateHighRotation", 5},
            {"eChanCongListSignalType", "eChanConfigSBASL1", 4},
            {"eChanCongListSignalType", "eChanConfigBEIDOUB1B1CB2", 48},
            {"ePortIdentifier", "THISPOST_ALL", 6},
            {"ePortIdentifier", "THISPORT_30", 222},
            {"ePortIdentifier", "ICOM7", 10400},
            {"ePortIdentifier", "UNKNOWN", -1},
            {"eCommandResponseMessage", "INVALID_MESSAGE_FEILD", 7},
            {"eCommandResponseMessage", "HEX_STRING_NOT_FORMATED_CORRECTLY", 34},
            {"eCommandResponseMessage", "FINAL_LOGREQUEST_MUST_USE_ONCE_TRIGGER", 224},
            {"eDGPSType", "ORVANEX_DGPS", 14},
            {"eRTKNetworkMode", "RESERVED9", 9},
            {"ePPPSourceTypes", "UNKOWN_PPPSOURCE", -1},
            {"ePPPSourceTypes", "AUTO_PPPSOURCE", 100},
            {"eSBASTimeOutOptions", "SET", 2},
            {"ePSRDIFFSourceTimeOutOptions", "SET_PSRDIFFSourceTimeOut", 2},
            {"ePositionMode", "ePositionMode_PSRDiff", 3},
            {"ePositionAveragingStatus", "COMPLETE", 2},
            {"ePPPSeedingOption", "AUTO_PPPSeedingOption", 4},
        };
        // The key doubles as the row name, so a failure report names the enumerator concerned.
        for (const auto& r : rows)
            QTest::newRow(r.k) << QString(r.e) << QString(r.k) << r.v;
    }

    // Looks the enum up by name, then converts value to key and key to value. Checking both
    // directions catches a renamed enumerator as well as a renumbered one.
    void metaEnumsCarryTheReceiverNames()
    {
        QFETCH(QString, enumName);
        QFETCH(QString, key);
        QFETCH(int, value);
        const QMetaObject& meta = H::staticMetaObject;
        const int index = meta.indexOfEnumerator(enumName.toLatin1().constData());
        // indexOfEnumerator gives -1 for an enum that is not registered with the meta-object, and
        // that index must not reach enumerator().
        QVERIFY2(index >= 0, qPrintable(enumName));
        const QMetaEnum metaEnum = meta.enumerator(index);
        // valueToKey returns the first key with that value, so an alias declared earlier with the
        // same number would fail here. A value without a key gives a null pointer, which becomes
        // an empty string.
        QCOMPARE(QString(metaEnum.valueToKey(value)), key);
        // keyToValue also returns -1 for an unknown key, which equals the real value of
        // eUnknownStatus or UNKNOWN. Only this flag tells the two cases apart.
        bool ok = false;
        QCOMPARE(metaEnum.keyToValue(key.toLatin1().constData(), &ok), value);
        QVERIFY(ok);
    }

    void metaEnumsAreDeclaredInOrderWithTheirFullSize()
    {
        // The comparison covers order as well as content, so adding, removing or moving a
        // registered enum means updating this list.
        const QStringList expected = {
            "eINSSolutionStatus", "eGraphOptions", "eITBFrequencyType", "eITBDataSource",
            "eITBFFTSize", "eITBFilterSwitch", "eITBProgFilterID", "eITBProgFilterMode",
            "eGNSSFrequencyBand", "eItFrontMode", "eItFrontEndFreqBands", "eSolutionSource",
            "eHeadingUpdate", "eWheelSensorState", "eChanCongListSignalType", "ePortIdentifier",
            "eCommandResponseMessage", "eDGPSType", "eRTKNetworkMode", "ePPPSourceTypes",
            "eSBASTimeOutOptions", "ePSRDIFFSourceTimeOutOptions", "ePositionMode",
            "ePositionAveragingStatus", "ePPPSeedingOption"};
        const QMetaObject& meta = H::staticMetaObject;
        QStringList declared;
        // Starting at the offset skips enumerators inherited from a base class and leaves those
        // the helper declares itself.
        for (int i = meta.enumeratorOffset(); i < meta.enumeratorCount(); ++i)
            declared << meta.enumerator(i).name();
        QCOMPARE(declared, expected);
        // keyCount counts keys, not distinct values, so negative entries and aliases are included.
        // For eITBFrequencyType, the values -1 to 20 make the 22 expected below.
        QCOMPARE(QMetaEnum::fromType<H::eChanCongListSignalType>().keyCount(), 48);
        QCOMPARE(QMetaEnum::fromType<H::ePortIdentifier>().keyCount(), 58);
        QCOMPARE(QMetaEnum::fromType<H::eCommandResponseMessage>().keyCount(), 37);
        QCOMPARE(QMetaEnum::fromType<H::eITBFrequencyType>().keyCount(), 22);
    }

    // eSatSystem is not in the list of meta-object enums above, so its numbers are checked
    // directly. Other tests here pass these numbers as keys, for example 3 for Galileo, so
    // renumbering would upset them too.
    void satelliteSystemsAreNumberedSystemWide()
    {
        QCOMPARE(int(H::eNoSystem), -1);
        QCOMPARE(int(H::eGPSSystem), 0);
        QCOMPARE(int(H::eGLONASSSystem), 1);
        QCOMPARE(int(H::eSBASSystem), 2);
        QCOMPARE(int(H::eGalileoSystem), 3);
        QCOMPARE(int(H::eBeiDouSystem), 4);
        QCOMPARE(int(H::eQZSSSystem), 5);
        QCOMPARE(int(H::eNavICSystem), 6);
        QCOMPARE(int(H::eLBandSystem), 7);
    }

    void satelliteSystemListsTravelInQueuedSignals()
    {
        // Queued connections find argument types by name, so this must be the spelling that a
        // signal signature would use.
        const char* kTypeName = "QList<CGPSDataHelper::eSatSystem>";
        const int id = qRegisterMetaType<QList<H::eSatSystem>>(kTypeName);
        // The name has to resolve to the id just registered, not to zero or to another type.
        QCOMPARE(QMetaType::type(kTypeName), id);
        // Includes eNoSystem so that the negative value is carried through the variant as well.
        const QList<H::eSatSystem> systems = {H::eGPSSystem, H::eNavICSystem, H::eNoSystem};
        const QVariant carried = QVariant::fromValue(systems);
        QCOMPARE(carried.value<QList<H::eSatSystem>>(), systems);
    }

    void valuesReadAsTheirTexts_data()
    {
        // The function under test is itself a column, which lets one test body serve all eight
        // code-to-text lookups.
        QTest::addColumn<IntLookup>("lookup");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        const IntLookup response = &H::commandResponseText;
        QTest::newRow("response 1") << response << 1 << "OK";
        // The text says FIELD while the enumerator for 7 is spelled FEILD, so texts cannot be
        // produced from the enumerator names.
        QTest::newRow("response 7 keeps FIELD") << response << 7 << "INVALID MESSAGE FIELD";
        QTest::newRow("response 10") << response << 10 << "ARRAY SIZE FOR FIELD EXCEEDS MAX";
        QTest::newRow("response 34") << response << 34 << "HEX STRING NOT FORMATED CORRECTLY";
        QTest::newRow("response 213") << response << 213 << "Cascade Filters Cannot Be Applied.";
        QTest::newRow("response 222") << response << 222
                                      << "Maximum number of logs exceeded. No new log added.";
        QTest::newRow("response 224") << response << 224
                                      << "Final log request must use the ONCE trigger.";
        // 12 lies between the known codes 10 and 34. A gap has to give the fallback text, not the
        // text of a neighbour.
        QTest::newRow("response 12 between entries") << response << 12 << "Unknown Response Message";
        QTest::newRow("response -1") << response << -1 << "Unknown Response Message";
        QTest::newRow("response 0") << response << 0 << "Unknown Response Message";

        const IntLookup position = &H::positionTypeText;
        QTest::newRow("position 0") << position << 0 << "NONE";
        QTest::newRow("position 8") << position << 8 << "DOPPLER_VELOCITY";
        QTest::newRow("position 50") << position << 50 << "NARROW_INT";
        QTest::newRow("position 80") << position << 80 << "INS_PPP_BASIC_CONVERGING";
        // 3 is a gap inside the range of known types, so a check against the lowest and highest
        // value alone would not be enough.
        QTest::newRow("position 3") << position << 3 << "UNKNOWN";
        QTest::newRow("position -1") << position << -1 << "UNKNOWN";

        const IntLookup solution = &H::solutionStatusText;
        QTest::newRow("solution 0") << solution << 0 << "Computed";
        QTest::newRow("solution 13") << solution << 13 << "Integ Warn";
        QTest::newRow("solution 19") << solution << 19 << "Invalid Fix";
        QTest::newRow("solution -1") << solution << -1 << "Unknown Solution";
        // 10 falls between the known values 0 and 13 and must read the same as a negative code.
        QTest::newRow("solution 10") << solution << 10 << "Unknown Solution";

        const IntLookup satellite = &H::satelliteStatusText;
        QTest::newRow("satellite 0") << satellite << 0 << "Good";
        QTest::newRow("satellite 8") << satellite << 8 << "No Differential Corr.";
        // 15 and the gap at 3 read alike, while 99 has a text of its own, so "NA" must not be
        // taken for the fallback.
        QTest::newRow("satellite 15") << satellite << 15 << "Unknown";
        QTest::newRow("satellite 99") << satellite << 99 << "NA";
        QTest::newRow("satellite 102") << satellite << 102 << "No RTK Ambiguity";
        QTest::newRow("satellite 3") << satellite << 3 << "Unknown";

        const IntLookup iono = &H::ionosphereModelText;
        QTest::newRow("iono 1") << iono << 1 << "Klobuchar Broadcast";
        QTest::newRow("iono 5") << iono << 5 << "Orvane Blended";
        QTest::newRow("iono 0") << iono << 0 << "Unknown";

        // Names are display texts: eLBandSystem, value 7, reads "L-BAND" here, whereas band 7
        // below reads "L-Band".
        const IntLookup system = &H::satelliteSystemName;
        QTest::newRow("system 3") << system << 3 << "GALILEO";
        QTest::newRow("system 7") << system << 7 << "L-BAND";
        QTest::newRow("system -1") << system << -1 << "Unknown";
        QTest::newRow("system 8") << system << 8 << "Unknown";

        const IntLookup band = &H::bandName;
        QTest::newRow("band 1") << band << 1 << "L1";
        QTest::newRow("band 7") << band << 7 << "L-Band";
        // The fallback for bands is the bare word "Band", not "Unknown" as for systems. Band 4
        // gets it although it lies between valid bands.
        QTest::newRow("band 4") << band << 4 << "Band";
        QTest::newRow("band -1") << band << -1 << "Band";

        const IntLookup frequency = &H::frequencyTypeToText;
        QTest::newRow("frequency 0") << frequency << 0 << "GPSL1";
        QTest::newRow("frequency 10") << frequency << 10 << "GALILEOALTBOC";
        QTest::newRow("frequency 20") << frequency << 20 << "NAVICL5";
        // 4 is the valid enumerator eGPSL1OFF, yet it reads as empty, just like -1 and 21, which
        // is one past the last value. An empty text therefore does not prove that the value is
        // invalid.
        QTest::newRow("frequency 4 has no name") << frequency << 4 << "";
        QTest::newRow("frequency -1") << frequency << -1 << "";
        QTest::newRow("frequency 21") << frequency << 21 << "";
    }

    void valuesReadAsTheirTexts()
    {
        QFETCH(IntLookup, lookup);
        QFETCH(int, value);
        QFETCH(QString, expected);
        // The literals in the rows were stored as QString by the row operator, so both sides have
        // the same type.
        QCOMPARE(lookup(value), expected);
    }

    void signalTypesGiveLabelAndColour_data()
    {
        QTest::addColumn<QString>("signalType");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        // The label drops the blank of the key, so the two strings are not interchangeable.
        QTest::newRow("L1 C/A") << "L1 C/A" << "L1C/A" << "#00B0F0";
        QTest::newRow("L2 P(Y)") << "L2 P(Y)" << "L2P(Y)" << "#CC3399";
        QTest::newRow("L2 C/A") << "L2 C/A" << "L2C/A" << "#FF00FF";
        // Labels are not derived by one rule: "E5a Q" loses its suffix and gains a capital, while
        // "B2a" below keeps its lower case.
        QTest::newRow("E5a Q") << "E5a Q" << "E5A" << "#004C00";
        QTest::newRow("E6c") << "E6c" << "E6C" << "#A17D6B";
        QTest::newRow("AltBOC Q") << "AltBOC Q" << "AltBOC" << "#C8FF64";
        QTest::newRow("B3 with D2 data") << "B3 with D2 data" << "B3" << "#00518E";
        QTest::newRow("B2a") << "B2a" << "B2a" << "#E48D2C";
        // Shares its colour with L1 C/A, so a colour does not identify a signal type.
        QTest::newRow("L-Band") << "L-Band" << "L-Band" << "#00B0F0";
        // Keys match exactly. Different case, an empty key or a trailing blank each give a pair of
        // two empty strings.
        QTest::newRow("lower case is another key") << "l1 c/a" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("trailing blank") << "L5Q " << "" << "";
    }

    void signalTypesGiveLabelAndColour()
    {
        QFETCH(QString, signalType);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        const QPair<QString, QString> display = H::signalTypeDisplay(signalType);
        QCOMPARE(display.first, label);
        QCOMPARE(display.second, colour);
    }

    // Every named frequency reads back to its value; names compare exactly.
    void frequencyNamesRoundTrip()
    {
        const QMetaEnum types = QMetaEnum::fromType<H::eITBFrequencyType>();
        int named = 0;
        // Walks the declared enumerators instead of a fixed list, so a newly added frequency
        // without a text fails here.
        for (int i = 0; i < types.keyCount(); ++i) {
            const int value = types.value(i);
            const QString name = H::frequencyTypeToText(value);
            // These two are valid enumerators without a text, so they cannot make the round trip.
            if (value == H::eGPSL1OFF || value == H::eUnknownITBFrequencyType) {
                QVERIFY2(name.isEmpty(), qPrintable(name));
                continue;
            }
            // The name is the enumerator's without its leading "e".
            QCOMPARE(name, QString(types.key(i)).mid(1));
            // For example, eGPSL1 has value 0, reads as "GPSL1" and must come back as 0.
            QCOMPARE(int(H::frequencyTypeFromText(name)), value);
            ++named;
        }
        // 22 keys less the two skipped ones. This also keeps the loop from passing without having
        // compared anything.
        QCOMPARE(named, 20);
        QCOMPARE(int(H::frequencyTypeFromText("gpsl1")), -1);
        QCOMPARE(int(H::frequencyTypeFromText("")), -1);
        // GPSL1OFF is an enumerator name without its "e", but that value has no text, so reading
        // it gives -1 like any unknown name.
        QCOMPARE(int(H::frequencyTypeFromText("GPSL1OFF")), -1);
    }

    void bandsAndSystemsListTheirFrequencies_data()
    {
        // Chooses the lookup and with it the meaning of key: 1 is band L1 when false and GLONASS
        // when true.
        QTest::addColumn<bool>("bySystem");
        QTest::addColumn<int>("key");
        QTest::addColumn<FrequencyList>("expected");
        // Lists are compared element by element, so the order written in these rows is part of
        // what is checked.
        QTest::newRow("band L1") << false << 1
            << FrequencyList{H::eGPSL1, H::eGLONASSL1, H::eQZSSL1, H::eGALILEOE1, H::eBEIDOUB1};
        QTest::newRow("band L2") << false << 2
            << FrequencyList{H::eGPSL2, H::eGLONASSL2, H::eQZSSL2, H::eBEIDOUB2};
        QTest::newRow("band L3") << false << 3 << FrequencyList{H::eGLONASSL3, H::eBEIDOUB3};
        QTest::newRow("band L5") << false << 5
            << FrequencyList{H::eGPSL5, H::eGALILEOE5A, H::eGALILEOE5B, H::eQZSSL5, H::eNAVICL5};
        QTest::newRow("band L6") << false << 6 << FrequencyList{H::eQZSSL6, H::eGALILEOE6};
        QTest::newRow("band L-Band") << false << 7 << FrequencyList{H::eLBAND};
        // An unknown key gives a list holding only the unknown frequency, not an empty list.
        // Callers cannot use isEmpty() to detect it.
        QTest::newRow("band 4") << false << 4 << FrequencyList{H::eUnknownITBFrequencyType};
        QTest::newRow("band -1") << false << -1 << FrequencyList{H::eUnknownITBFrequencyType};
        QTest::newRow("GPS") << true << 0 << FrequencyList{H::eGPSL1, H::eGPSL2, H::eGPSL5};
        QTest::newRow("GLONASS") << true << 1
            << FrequencyList{H::eGLONASSL1, H::eGLONASSL2, H::eGLONASSL3};
        // GALILEOALTBOC appears here but in none of the band lists, so the band lists together do
        // not cover every frequency.
        QTest::newRow("Galileo") << true << 3
            << FrequencyList{H::eGALILEOALTBOC, H::eGALILEOE1, H::eGALILEOE5A, H::eGALILEOE5B,
                             H::eGALILEOE6};
        QTest::newRow("BeiDou") << true << 4
            << FrequencyList{H::eBEIDOUB1, H::eBEIDOUB2, H::eBEIDOUB3};
        QTest::newRow("QZSS") << true << 5
            << FrequencyList{H::eQZSSL1, H::eQZSSL2, H::eQZSSL5, H::eQZSSL6};
        QTest::newRow("NavIC") << true << 6 << FrequencyList{H::eNAVICL5};
        QTest::newRow("none") << true << -1 << FrequencyList{H::eUnknownITBFrequencyType};
        // SBAS and L-band are valid systems, yet they give the same one-element list as the key
        // -1.
        QTest::newRow("SBAS has none") << true << 2 << FrequencyList{H::eUnknownITBFrequencyType};
        QTest::newRow("L-band has none") << true << 7 << FrequencyList{H::eUnknownITBFrequencyType};
    }

    void bandsAndSystemsListTheirFrequencies()
    {
        QFETCH(bool, bySystem);
        QFETCH(int, key);
        QFETCH(FrequencyList, expected);
        QCOMPARE(bySystem ? H::frequenciesOfSystem(key) : H::frequenciesOfBand(key), expected);
    }

    // Band and system of a frequency read the same two tables backwards.
    void frequencyFindsItsBandAndSystem_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("system");
        QTest::newRow("GPSL1") << 0 << 1 << 0;
        // 19 is eGLONASSL3, which is listed under band 3 and under system 1 in the rows above.
        QTest::newRow("GLONASSL3") << 19 << 3 << 1;
        QTest::newRow("BEIDOUB3") << 18 << 3 << 4;
        QTest::newRow("QZSSL6") << 16 << 6 << 5;
        QTest::newRow("NAVICL5") << 20 << 5 << 6;
        // The two results are independent: this frequency has a system but no band, and LBAND
        // below has a band but no system. A caller has to check each for -1.
        QTest::newRow("GALILEOALTBOC in no band") << 10 << -1 << 3;
        QTest::newRow("LBAND in no system") << 6 << 7 << -1;
        QTest::newRow("GPSL1OFF in neither") << 4 << -1 << -1;
        QTest::newRow("-1") << -1 << -1 << -1;
        QTest::newRow("21") << 21 << -1 << -1;
    }

    void frequencyFindsItsBandAndSystem()
    {
        QFETCH(int, frequency);
        QFETCH(int, band);
        QFETCH(int, system);
        QCOMPARE(H::bandOfFrequency(frequency), band);
        // The cast gives QCOMPARE two operands of the same type.
        QCOMPARE(int(H::systemOfFrequency(frequency)), system);
    }

    void frequenciesOfSystemInBandAreTheCommonOnes_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("system");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("GPS in L1") << 1 << 0 << QList<int>{H::eGPSL1};
        // Band L5 lists five frequencies and Galileo lists five. Only E5A and E5B are in both.
        QTest::newRow("Galileo in L5") << 5 << 3 << QList<int>{H::eGALILEOE5A, H::eGALILEOE5B};
        QTest::newRow("GPS in L3") << 3 << 0 << QList<int>{};
        QTest::newRow("QZSS in L6") << 6 << 5 << QList<int>{H::eQZSSL6};
        // Band 4 and system -1 each list only the unknown frequency, so that is what they have in
        // common and the result is -1, not an empty list.
        QTest::newRow("both outside") << 4 << -1 << QList<int>{-1};
        QTest::newRow("band and SBAS outside") << 4 << 2 << QList<int>{-1};
        // With just one key outside, the unknown frequency is on one side only and nothing is
        // common. An empty result thus covers both this case and valid pairs such as GPS in L3.
        QTest::newRow("only band outside") << 4 << 0 << QList<int>{};
        QTest::newRow("only system outside") << 1 << 2 << QList<int>{};
    }

    void frequenciesOfSystemInBandAreTheCommonOnes()
    {
        QFETCH(int, band);
        QFETCH(int, system);
        QFETCH(QList<int>, expected);
        // Sorted first, so the helper may return the common frequencies in whatever order it
        // likes.
        QCOMPARE(sorted(H::frequenciesOfSystemInBand(band, system)), expected);
    }

    void bandsUseTheirFrontEnd_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("frontEnd");
        QTest::newRow("L1") << 1 << int(H::eL1);
        QTest::newRow("L2") << 2 << int(H::eL2);
        // L3 and L6 are valid bands without a front end of their own. They get the same default as
        // the invalid band -1, so eDEFAULT does not signal an error.
        QTest::newRow("L3 default") << 3 << int(H::eDEFAULT);
        QTest::newRow("L5") << 5 << int(H::eL5);
        QTest::newRow("L6 default") << 6 << int(H::eDEFAULT);
        QTest::newRow("L-Band") << 7 << int(H::eLBANDFrontEndBand);
        QTest::newRow("-1 default") << -1 << int(H::eDEFAULT);
    }

    void bandsUseTheirFrontEnd()
    {
        QFETCH(int, band);
        QFETCH(int, frontEnd);
        QCOMPARE(int(H::frontEndBandOf(band)), frontEnd);
    }

    void integersPassOnlyAsEnumerators_data()
    {
        // Names the conversion to run; the test body maps it to one of three functions.
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("FFT 6") << "fft" << 6 << 6;
        // 6 is the last FFT size, e64K, so 7 is the first value past the end and must turn into
        // -1.
        QTest::newRow("FFT 7") << "fft" << 7 << -1;
        QTest::newRow("FFT -1") << "fft" << -1 << -1;
        QTest::newRow("source 3") << "source" << 3 << 3;
        QTest::newRow("source 4") << "source" << 4 << -1;
        // Accepted although it has no text, because this check asks only whether the enumerator
        // exists.
        QTest::newRow("frequency 4") << "frequency" << 4 << 4;
        QTest::newRow("frequency 20") << "frequency" << 20 << 20;
        QTest::newRow("frequency 21") << "frequency" << 21 << -1;
        // A negative value other than -1 must also be turned into -1 and not be passed through
        // unchanged.
        QTest::newRow("frequency -2") << "frequency" << -2 << -1;
    }

    void integersPassOnlyAsEnumerators()
    {
        QFETCH(QString, check);
        QFETCH(int, value);
        QFETCH(int, expected);
        int result = 0;
        // The results go into an int so that three different enum types can share one comparison.
        // Any name other than "fft" or "source" falls through to the frequency check.
        if (check == "fft")
            result = H::toFFTSize(value);
        else if (check == "source")
            result = H::toDataSource(value);
        else
            result = H::toFrequencyType(value);
        QCOMPARE(result, expected);
    }
};

// Runs the tests with a core application only, so no display is needed. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGpsDataHelper)
#include "tst_gpsdatahelper.moc"
