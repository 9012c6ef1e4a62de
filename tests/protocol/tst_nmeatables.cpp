/*
 * Pins the NMEA lookup tables to exact contents and order: the log names, the sentence types, the
 * talkers filed under each sentence type and the proprietary names. The counts tie them together,
 * as 93 talker entries plus 5 proprietary names make the 98 log names. The log names and the
 * talkers come back by reference, so their addresses can be compared as well as their contents.
 */
#include <QtTest>

#include "NmeaTables.h"

class TestNmeaTables : public QObject
{
    Q_OBJECT

private slots:
    void logNamesInBuildOrder()
    {
        const QString expected =
            "INMLA GLMLA INALM GPALM INGGA GPGGA "
            "INGLL GQGLL GIGLL BDGLL GBGLL GNGLL GAGLL GLGLL GPGLL "
            "INGRS GQGRS GIGRS BDGRS GBGRS GNGRS GAGRS GLGRS GPGRS "
            "INGSA GQGSA GIGSA BDGSA GBGSA GNGSA GAGSA GLGSA GPGSA "
            "INGST GQGST GIGST BDGST GBGST GNGST GAGST GLGST GPGST "
            "INGSV GQGSV GIGSV BDGSV GBGSV GAGSV GLGSV GPGSV "
            "INRMB GQRMB GIRMB BDRMB GBRMB GNRMB GARMB GLRMB GPRMB "
            "INRMC GQRMC GIRMC BDRMC GBRMC GNRMC GARMC GLRMC GPRMC "
            "INVTG GQVTG GIVTG BDVTG GBVTG GNVTG GAVTG GLVTG GPVTG "
            "INZDA GPZDA INHDT GNHDT GAHDT GLHDT GPHDT "
            "INGNS GQGNS GIGNS BDGNS GBGNS GNGNS GAGNS GLGNS GPGNS "
            "GPGGALONG GPGGARTK PASHR TSS1 GPHDTDUALANTENNA";
        const QStringList names = nmeaLogNames();
        QCOMPARE(names.size(), 98);
        QCOMPARE(names.join(' '), expected);
    }

    void membershipIsCaseSensitive()
    {
        QVERIFY(nmeaLogNames().contains("GPGGA"));
        QVERIFY(!nmeaLogNames().contains("gpgga"));
        QVERIFY(nmeaLogNames().contains("GNGSA"));
        QVERIFY(nmeaLogNames().contains("GNGNS"));
        // GSV has eight talkers, without GN, while GLL and RMC have nine: the names are no plain
        // cross product of talkers and sentences.
        QVERIFY(!nmeaLogNames().contains("GNGSV"));
    }

    void tablesAreBuiltOnce()
    {
        const QStringList* first = &nmeaLogNames();
        QCOMPARE(&nmeaLogNames(), first);
        // A list that a second call filled again would show up here as 196 names.
        QCOMPARE(nmeaLogNames().size(), 98);
        const auto* talkers = &nmeaTalkersBySentence();
        QCOMPARE(&nmeaTalkersBySentence(), talkers);
    }

    void sourceTables()
    {
        QCOMPARE(nmeaSentenceTypes(),
                 QStringList({"MLA", "ALM", "GGA", "GLL", "GRS", "GSA", "GST", "GSV", "RMB", "RMC",
                              "VTG", "ZDA", "HDT", "GNS"}));
        QCOMPARE(nmeaTalkersBySentence().size(), 93);
        // The same talker order as in the log names, from INHDT to GPHDT.
        QCOMPARE(nmeaTalkersBySentence().values("HDT"), QStringList({"IN", "GN", "GA", "GL", "GP"}));
        QCOMPARE(proprietaryNmeaNames(),
                 QStringList({"GPGGALONG", "GPGGARTK", "PASHR", "TSS1", "GPHDTDUALANTENNA"}));
    }
};

QTEST_GUILESS_MAIN(TestNmeaTables)
#include "tst_nmeatables.moc"
