/*
 * Checks the texts made from receiver data: a GPS week and milliseconds as a date line, port codes
 * as port names, and the build type word as a number. The time rows first turn the offsets and the
 * UTC status into a ReceiverTimeScale and hand that to formatGpsTime. The port name tables are
 * shared by the whole process and stay empty until ensurePortNameTables fills them, so the order
 * of the port tests matters. main sets the language and time zone that the expected texts rely on.
 */
#include <QtTest>

#include "ReceiverTexts.h"

class TestReceiverTexts : public QObject
{
    Q_OBJECT

private slots:
    // The time scale: the clock offset always, the UTC offset only with a
    // valid UTC status (1, or 2 while a leap second is announced).
    void gpsTime_data()
    {
        QTest::addColumn<uint>("week");
        QTest::addColumn<uint>("milliseconds");
        QTest::addColumn<double>("clockOffset");
        QTest::addColumn<double>("utcOffset");
        QTest::addColumn<int>("utcStatus");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("expected");

        // Week 0 starts on Sunday 6 January 1980; dates are written day first.
        QTest::newRow("epoch, no TIME yet") << 0u << 0u << 0.0 << 0.0 << -1 << false
                                             << "Sun 06/01/1980 00:00:00 (GPS)";
        QTest::newRow("epoch local, no TIME yet") << 0u << 0u << 0.0 << 0.0 << -1 << true
                                                   << "Sun 06/01/1980 03:00:00 Local (GPS)";
        QTest::newRow("fraction of ms dropped") << 0u << 1999u << 0.0 << 0.0 << -1 << false
                                                << "Sun 06/01/1980 00:00:01 (GPS)";
        // Each part is cut to whole seconds by itself: 1.999 s gives 1 and 0.9 s gives 0, while
        // their sum, 2.899 s, would show 00:00:02.
        QTest::newRow("fraction of offsets dropped") << 0u << 1999u << 0.9 << 0.0 << 1 << false
                                                     << "Sun 06/01/1980 00:00:01 (UTC)";
        QTest::newRow("valid: both offsets add") << 1u << 0u << 30.0 << -18.0 << 1 << false
                                                 << "Sun 13/01/1980 00:00:12 (UTC)";
        QTest::newRow("leap second announced: still valid") << 1u << 0u << 30.0 << -18.0 << 2 << false
                                                            << "Sun 13/01/1980 00:00:12 (UTC)";
        // Status 0 leaves the -18 s out, so 30 s remain and the label stays GPS.
        QTest::newRow("invalid: clock offset only") << 1u << 0u << 30.0 << -18.0 << 0 << false
                                                    << "Sun 13/01/1980 00:00:30 (GPS)";
        // Local time has no scale mark while UTC is valid; the next row shows it marked (GPS) when
        // it is not.
        QTest::newRow("valid, local") << 1u << 0u << 30.0 << -18.0 << 1 << true
                                      << "Sun 13/01/1980 03:00:12 Local";
        QTest::newRow("invalid, local") << 1u << 0u << 30.0 << -18.0 << 0 << true
                                        << "Sun 13/01/1980 03:00:30 Local (GPS)";
        QTest::newRow("one second back into week 1999") << 2000u << 0u << -1.0 << 0.0 << -1 << false
                                                        << "Sat 05/05/2018 23:59:59 (GPS)";
        // 10 s - 18 s is 8 s before the week starts, hence 23:59:52 on the Saturday before.
        QTest::newRow("UTC back into week 1999") << 2000u << 10000u << 0.0 << -18.0 << 1 << false
                                                 << "Sat 05/05/2018 23:59:52 (UTC)";
        // A week has 604800000 ms, so this input runs one second into week 2001.
        QTest::newRow("past the end of week 2000") << 2000u << 604801000u << 0.0 << 0.0 << -1 << false
                                                   << "Sun 13/05/2018 00:00:01 (GPS)";
        QTest::newRow("exactly one week") << 2000u << 604800000u << 0.0 << 0.0 << -1 << false
                                          << "Sun 13/05/2018 00:00:00 (GPS)";
        // The week is not wrapped to 65535 when it steps back from 0.
        QTest::newRow("before the epoch") << 0u << 0u << -1.0 << 0.0 << -1 << false
                                          << "Sat 05/01/1980 23:59:59 (GPS)";
    }

    void gpsTime()
    {
        QFETCH(uint, week);
        QFETCH(uint, milliseconds);
        QFETCH(double, clockOffset);
        QFETCH(double, utcOffset);
        QFETCH(int, utcStatus);
        QFETCH(bool, local);
        QFETCH(QString, expected);
        const ReceiverTimeScale scale = ReceiverTimeScale::fromTime(clockOffset, utcOffset, utcStatus);
        QCOMPARE(formatGpsTime(quint16(week), milliseconds, scale, local), expected);
    }

    // Runs first among the port tests: nothing has filled the tables yet.
    void portTablesEmptyUntilEnsured()
    {
        // Qt Test runs the slots in the order they are declared; placed after a test that calls
        // ensurePortNameTables, this one would fail.
        QVERIFY(portDisplayNames().isEmpty());
        QVERIFY(portBaseNames().isEmpty());
    }

    void namesPortCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("-1") << -1 << "UNKNOWN";
        QTest::newRow("0") << 0 << "NO_PORTS";
        QTest::newRow("6") << 6 << "THISPOST_ALL";
        QTest::newRow("30") << 30 << "WCOM1_ALL";
        QTest::newRow("5824") << 5824 << "COM5_ALL";
        // Numbered names follow the base code: COM1 is 32, so COM1_1 is 33 and COM1_31 is 63.
        QTest::newRow("32") << 32 << "COM1";
        QTest::newRow("33") << 33 << "COM1_1";
        QTest::newRow("63") << 63 << "COM1_31";
        QTest::newRow("192") << 192 << "THISPORT";
        QTest::newRow("222") << 222 << "THISPORT_30";
        QTest::newRow("10431") << 10431 << "ICOM7_31";
    }

    void namesPortCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        // Repeated for every row, which changes nothing after the first call, and lets this test
        // run on its own.
        ensurePortNameTables();
        QCOMPARE(portDisplayNames().value(code), name);
    }

    void portTableSizes()
    {
        ensurePortNameTables();
        QCOMPARE(portBaseNames().size(), 41);
        QCOMPARE(portBaseNames().value(3232), QString("ETHI"));
        // A block of 32 is a base name with its suffixes 1 to 31; 26 + 1280 makes 1306 names.
        QCOMPARE(portDisplayNames().size(), 26 + 40 * 32);
        QVERIFY(!portDisplayNames().contains(128));
        // This is 31, the code just below COM1. The 128 above is a multiple of 32 that has no
        // port.
        QVERIFY(!portDisplayNames().contains(64 - 33));
    }

    void secondEnsureChangesNothing()
    {
        ensurePortNameTables();
        // Kept by value: a reference would show a changed table on both sides of the comparison.
        const QMap<int, QString> display = portDisplayNames();
        const QMap<int, QString> base = portBaseNames();
        ensurePortNameTables();
        QCOMPARE(portDisplayNames(), display);
        QCOMPARE(portBaseNames(), base);
    }

    void buildTypeCodes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("code");
        QTest::newRow("DEV") << "DEV" << 12;
        QTest::newRow("ALPHA") << "ALPHA" << 4;
        QTest::newRow("REL") << "REL" << 1;
        // BETA and SP give the same 0 as an unknown word, and so does rel in lower case.
        QTest::newRow("BETA") << "BETA" << 0;
        QTest::newRow("SP") << "SP" << 0;
        QTest::newRow("rel") << "rel" << 0;
        QTest::newRow("other") << "NIGHTLY" << 0;
    }

    void buildTypeCodes()
    {
        QFETCH(QString, word);
        QFETCH(int, code);
        QCOMPARE(buildTypeCode(word), code);
    }

    void releaseBuildIsCodeOne()
    {
        QCOMPARE(buildTypeWord(), QString("REL"));
        QCOMPARE(buildTypeCode(), 1);
    }
};

// Written out in place of QTEST_MAIN, which would create the application with no chance to set the
// environment first.
int main(int argc, char** argv)
{
    // Fixed language and a fixed time zone three hours east of UTC, set before
    // Qt reads them.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // POSIX counts hours west of UTC as positive, so -3 lies to the east.
    qputenv("TZ", "TST-3");
    QCoreApplication app(argc, argv);
    TestReceiverTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_receivertexts.moc"
