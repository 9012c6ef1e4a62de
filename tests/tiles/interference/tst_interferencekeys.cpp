/*
 * Tests the pure lookups behind the interference plot: building and reading trace keys,
 * translating between signal names, numbers and bands, choosing the signals of a band, and finding
 * a plot theme by name. Keys are text of the form "S<source>_F<number>_", and the source decides
 * what the number means, so reading a key back does not always return the signal it was built
 * from. Wrong input gives -1, an empty text, an empty list or an invalid colour, and the rows pin
 * down which. Apart from the theme registry the tests share no state.
 */
#include <QtTest>

#include "InterferenceConstants.h"
#include "InterferencePlotTheme.h"

using H = CGPSDataHelper;

class TestInterferenceKeys : public QObject
{
    Q_OBJECT

private slots:
    void buildsTraceKeys_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QString>("key");
        // The same signal makes two keys. Passband traces carry the signal's own number, 8 for
        // E5a; wideband ones carry its band, 5, so the signals of a band share one trace.
        QTest::newRow("passband keeps the signal") << int(H::ePOSTDECIMATION) << int(H::eGALILEOE5A) << "S2_F8_";
        QTest::newRow("wideband names the band") << int(H::ePREDECIMATION) << int(H::eGALILEOE5A) << "S1_F5_";
        QTest::newRow("wideband without band") << int(H::ePREDECIMATION) << int(H::eGALILEOALTBOC) << "S1_F-1_";
        // Values outside the enums are written as they are; building a key does not check them,
        // reading does.
        QTest::newRow("unchecked values") << -1 << -1 << "S-1_F-1_";
    }
    void buildsTraceKeys()
    {
        QFETCH(int, source);
        QFETCH(int, frequency);
        QFETCH(QString, key);
        QCOMPARE(makeTraceKey(H::eITBDataSource(source), H::eITBFrequencyType(frequency)), key);
    }

    void readsKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("threshold");
        QTest::newRow("passband") << "S2_F8_" << 2 << 8 << 1;
        // A band number cannot tell which signal the key was built from. A key made for E5a reads
        // back as GPS L5, the band's first signal.
        QTest::newRow("wideband reads the band's first signal") << "S1_F5_" << 1 << int(H::eGPSL5) << 1;
        QTest::newRow("wideband L3") << "S1_F3_" << 1 << int(H::eGLONASSL3) << 1;
        QTest::newRow("wideband without band") << "S1_F-1_" << 1 << -1 << 1;
        // A source that is not valid voids the frequency too, although 1 alone would be valid. A
        // bad frequency, as in the next rows, leaves the source standing.
        QTest::newRow("no data source 4") << "S4_F1_" << -1 << -1 << 1;
        QTest::newRow("no frequency 21") << "S2_F21_" << 2 << -1 << 1;
        QTest::newRow("unknown frequency") << "S2_F-1_" << 2 << -1 << 1;
        // Missing digits and text count as 0, which is a valid source, so such a key is not
        // reported as unknown.
        QTest::newRow("empty number reads 0") << "S_F3_" << 0 << 3 << 1;
        QTest::newRow("text reads 0") << "Sx_F3_" << 0 << 3 << 1;
        QTest::newRow("no S") << "F3_" << -1 << -1 << 1;
        QTest::newRow("no F") << "S2_" << 2 << -1 << 1;
        QTest::newRow("threshold 0") << "T0" << -1 << -1 << 0;
        QTest::newRow("threshold 0 closed") << "T0_" << -1 << -1 << 0;
        // The threshold reading has two results: 0 for T0, closed or not, and 1 for the other keys
        // here, trace keys included. A 1 is therefore no proof that the key names a threshold
        // line.
        QTest::newRow("threshold 7") << "T7" << -1 << -1 << 1;
    }
    void readsKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, source);
        QFETCH(int, frequency);
        QFETCH(int, threshold);
        QCOMPARE(dataSourceFromKey(key), source);
        QCOMPARE(frequencyFromKey(key), frequency);
        QCOMPARE(thresholdLineFromKey(key), threshold);
    }

    void namesAndBands()
    {
        // One way only: the name gives 4, but the type 4 has no name or band label to show. Names
        // are matched with their case, so "gpsl1" finds nothing.
        QCOMPARE(frequencyTypeFromName("GPSL1OFF"), 4);
        QCOMPARE(frequencyTypeName(H::eGPSL1OFF), QString());
        QCOMPARE(bandShortName(H::eGPSL1OFF), QString());
        QCOMPARE(frequencyTypeFromName("gpsl1"), -1);
        QCOMPARE(frequencyTypeName(H::eNAVICL5), QString("NAVICL5"));
        QCOMPARE(bandShortName(H::eGALILEOE5A), QString("E5a"));
        QCOMPARE(bandShortName(H::eITBFrequencyType(21)), QString());
        // ALTBOC belongs to band 5 when looked up by signal name, while its wideband key carries
        // -1. The two lookups differ and cannot stand in for each other.
        QCOMPARE(bandFromSignalName("ALTBOC"), 5);
        QCOMPARE(bandFromSignalName("L3"), -1);
        QCOMPARE(bandFromSignalName("LBAND"), 7);
        QCOMPARE(validFrequencyBand(4), -1);
        QCOMPARE(validFrequencyBand(7), 7);
        QCOMPARE(filterIdName(H::ePF1), QString("PF1"));
        QCOMPARE(filterIdName(H::eITBProgFilterID(5)), QString("UnknownFilterID"));
        QList<int> fixed;
        // The scan goes one past the last listed signal, 20, and starts below 0, so a match
        // outside the enum would show up in the list.
        for (int f = -1; f <= 21; ++f)
            if (isBandPassConfigFrequency(H::eITBFrequencyType(f)))
                fixed << f;
        QCOMPARE(fixed, (QList<int>{5, 9, 11, 12, 15, 20}));
    }

    void picksSignalsOfABand()
    {
        // The L-band signal is returned even with no supported signals and whatever system is
        // asked for; here that is GPS.
        QCOMPARE(frequencyTypesForSystemInBand({}, H::eLBANDBand, H::eGPSSystem),
                 (QList<H::eITBFrequencyType>{H::eLBAND}));
        SupportedSignals galileo;
        galileo.insert(H::eGalileoSystem, "E1");
        QCOMPARE(frequencyTypesForSystemInBand(galileo, H::eL1Band, H::eGalileoSystem),
                 (QList<H::eITBFrequencyType>{H::eGALILEOE1}));
        QVERIFY(frequencyTypesForSystemInBand(galileo, H::eL1Band, H::eGPSSystem).isEmpty());

        SupportedSignals signals_;
        signals_.insert(H::eGPSSystem, "L1");
        signals_.insert(H::eGPSSystem, "L5");
        signals_.insert(H::eGalileoSystem, "E5A");
        signals_.insert(H::eGalileoSystem, "E5B");
        QCOMPARE(systemsWithSignalInBand(signals_, H::eL5Band),
                 (QList<H::eSatSystem>{H::eGPSSystem, H::eGalileoSystem}));
        QList<H::eITBFrequencyType> e5 = frequencyTypesForSystemInBand(signals_, H::eL5Band, H::eGalileoSystem);
        // The order within a system is not fixed by the test, so the list is sorted before it is
        // compared.
        std::sort(e5.begin(), e5.end());
        QCOMPARE(e5, (QList<H::eITBFrequencyType>{H::eGALILEOE5A, H::eGALILEOE5B}));
    }

    void defaultThemeIsRegisteredOnce()
    {
        InterferencePlotTheme* theme = findInterferencePlotTheme("default");
        QVERIFY(theme);
        QVERIFY(!findInterferencePlotTheme("Default"));
        InterferencePlotTheme second("default");
        // Registering a second theme under a taken name must leave the first in place. The second
        // one lives on the stack, so a registry that switched to it would point to a dead object
        // after the test.
        second.registerTheme();
        QCOMPARE(findInterferencePlotTheme("default"), theme);
        QCOMPARE(theme->sourceColor(H::ePOSTDECIMATION, H::eGPSL1), QColor("#AD2E24"));
        QCOMPARE(theme->sourceColor(H::ePREDECIMATION, H::eGPSL1), QColor(0, 0, 255));
        // Sources without a trace give an invalid colour, not a default one, so a caller can tell
        // the difference with isValid().
        QVERIFY(!theme->sourceColor(H::eOFF, H::eGPSL1).isValid());
        QVERIFY(!theme->sourceColor(H::eUnknownITBDataSource, H::eGPSL1).isValid());
        QCOMPARE(theme->thresholdColor(InterferenceConstants::eITB_THRESHOLD_MAX_POWER), QColor(240, 20, 20, 239));
        QCOMPARE(theme->thresholdPen(InterferenceConstants::eITB_THRESHOLD_MAX_POWER).style(), Qt::DashDotLine);
        QCOMPARE(theme->graphPen(H::ePREDECIMATION, H::eGPSL1).capStyle(), Qt::RoundCap);
    }
};

// No window is opened here; colours and pens work without a GUI application.
QTEST_GUILESS_MAIN(TestInterferenceKeys)
#include "tst_interferencekeys.moc"
