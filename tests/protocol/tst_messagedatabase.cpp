/*
 * Drives the message catalogue through its load, its lookups and its clearing. A small XML text is
 * written to a temporary directory and loaded once, and the middle group of tests then reads
 * names, ports, parameters, triggers, categories and access from it. The last tests clear that
 * data and load the full catalogue instead. The lookups are mostly static while loading goes
 * through an object, so whatever was loaded last decides what they answer, and the order of the
 * tests matters.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "DatabaseLocation.h"
#include "ShippedCatalogue.h"

namespace {

// A small catalogue that exercises the loader's rules.
const char* const kCatalogue = R"(<?xml version="1.0"?>
<AnyRootName>
  <Message>
    <Id> 42 </Id><MsgName> BESTPOS </MsgName><EtherType>SYNCH</EtherType>
    <Category>0</Category><AccessString>PUBLIC</AccessString>
    <MsgStyle>ZNR4_COMPRESSED_STYLE</MsgStyle><Hidden> TRUE </Hidden>
  </Message>
  <Message>
    <Id>43</Id><MsgName>BestPos</MsgName><EtherType>ASYNCH</EtherType>
  </Message>
  <Message>
    <Param><TypeId>7</TypeId></Param>
    <Id>1</Id><MsgName>LOG</MsgName><Category>3</Category><AccessString>PUBLIC</AccessString>
    <Param><ClassId>37</ClassId><ElemId>2</ElemId><TypeId>38</TypeId><StorageType> ENUM</StorageType>
      <EnumsList>
        <EValue>32</EValue><X/><Enum>COM1</Enum>
        <EValue>33</EValue><X/><Enum>Com2</Enum>
        <EValue>222</EValue><!-- step --><Enum>THISPORT_30</Enum>
        <EValue>5</EValue><X/>
      </EnumsList>
    </Param>
    <Param><BaseTypeId>9</BaseTypeId></Param>
  </Message>
  <Message>
    <Id>101</Id><MsgName>TIME</MsgName><EtherType>synch</EtherType><Hidden>true</Hidden>
    <Category>3</Category><Category>1</Category><Category>5</Category>
    <AccessString>DEBUG</AccessString>
  </Message>
  <Message>
    <Id>37</Id><MsgName>VERSION</MsgName><Category>abc</Category>
    <AccessString>DEBUG</AccessString><AccessString>PUBLIC</AccessString>
  </Message>
  <Message>
    <Id>100</Id>
    <Category>1</Category><AccessString> DEBUG</AccessString>
  </Message>
  <Nested><Message><Id>7</Id><MsgName>DEEP</MsgName></Message></Nested>
</AnyRootName>
)";

} // namespace

// Qt Test runs the slots in the order they are declared. Those from idsAndNames to messageStyle
// load nothing themselves and rely on loadsCatalogue having run, so running one of them alone
// would query an empty catalogue.
class TestMessageDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing is loaded yet, so every lookup gives its default.
    void missingFileGivesDefaults()
    {
        QTemporaryDir empty;
        CMessageDatabase database;
        // Set up before the load, because the message it is asked for is written while the load
        // fails.
        CDebugCapture capture;
        QVERIFY(!loadDatabaseFromDirectory(database, empty.path()));
        QVERIFY(capture.contains("**********Database.xml************ NOT FOUND"));

        QCOMPARE(CMessageDatabase::messageIdByName("BESTPOS"), quint16(0));
        QCOMPARE(CMessageDatabase::messageNameById(42), QString());
        QCOMPARE(CMessageDatabase::portValueByName("COM1"), -1);
        QCOMPARE(CMessageDatabase::portNameByValue(32), QString());
        QVERIFY(CMessageDatabase::triggersFor("BESTPOS").isEmpty());
        QCOMPARE(CMessageDatabase::defaultTriggerFor("BESTPOS"), QString("ONCE"));
        QCOMPARE(CMessageDatabase::messageCategory("BESTPOS"), QString());
        QVERIFY(!CMessageDatabase::isPublicMessage("BESTPOS"));
        QVERIFY(!CMessageDatabase::isHiddenMessage("BESTPOS"));
        QVERIFY(!CMessageDatabase::applyMessageStyle("BESTPOS"));
        QVERIFY(CMessageDatabase::allMessageNames().isEmpty());
        QVERIFY(CMessageDatabase::messagesWithAccess("PUBLIC").isEmpty());
    }

    // Qt Test calls this ahead of the test functions wherever it is declared. It loads nothing, so
    // the check of the defaults still meets an empty catalogue.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void loadsCatalogue()
    {
        QFile file(m_dir.filePath("Database.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kCatalogue);
        // Closing flushes the buffered text to disk, so the loader that opens the path next reads
        // the whole document.
        file.close();
        QVERIFY(loadDatabaseFromDirectory(m_database, m_dir.path()));
        // The names come in document order, not by id, which would put LOG (1) first. Message 100
        // has no MsgName and gives the empty entry, and DEEP is absent because its Message is not
        // a direct child of the root.
        const QStringList names{"BESTPOS", "BestPos", "LOG", "TIME", "VERSION", ""};
        QCOMPARE(CMessageDatabase::allMessageNames(), names);
        // A second call lists each message once again, not twice.
        QCOMPARE(CMessageDatabase::allMessageNames(), names);
    }

    void idsAndNames()
    {
        // Two stored names differ only in case. The lookup matches the upper-case form, so it
        // finds BESTPOS with 42 and not BestPos with 43. The blanks around both the id and the
        // name in the XML are dropped.
        QCOMPARE(CMessageDatabase::messageIdByName("bestpos"), quint16(42));
        QCOMPARE(CMessageDatabase::messageIdByName("DEEP"), quint16(0));
        QCOMPARE(CMessageDatabase::messageNameById(43), QString("BestPos"));
        QCOMPARE(CMessageDatabase::messageNameById(100), QString());
        QCOMPARE(CMessageDatabase::messageNameById(9999), QString());
    }

    void ports()
    {
        // The name asked for is raised to upper case but the stored one is left as written: com1
        // finds COM1, while no spelling of COM2 finds Com2. The way back from value to name is not
        // affected.
        QCOMPARE(CMessageDatabase::portValueByName("com1"), 32);
        QCOMPARE(CMessageDatabase::portValueByName("thisport_30"), 222);
        QCOMPARE(CMessageDatabase::portValueByName("COM2"), -1);   // stored as "Com2"
        QCOMPARE(CMessageDatabase::portNameByValue(33), QString("Com2"));
        QCOMPARE(CMessageDatabase::portNameByValue(5), QString());  // group without its Enum
        QCOMPARE(CMessageDatabase::portNameByValue(64), QString());
    }

    void parametersAreKept()
    {
        // Message 1 has three Param elements, but the first stands before the Id and is filed
        // under 0, which leaves two here. The last one holds only a BaseTypeId of 9, so it takes
        // the TypeId 38 of the Param before it.
        const QList<MessageParam> log = m_database.parametersOf(1);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].storageType, eStorageUnknown);  // " ENUM" is not a storage word
        QCOMPARE(log[1].baseTypes.value(38), 9u);       // filed under the last TypeId read
        QCOMPARE(m_database.parametersOf(0).size(), 1); // came before the message's Id
    }

    void triggers()
    {
        QCOMPARE(CMessageDatabase::triggersFor("BESTPOS"),
                 QStringList({"OnTime", "OnNext", "Once", "OnMark"}));
        QCOMPARE(CMessageDatabase::defaultTriggerFor("BESTPOS"), QString("ONTIME"));
        // The default trigger accepts the lower-case "synch" of TIME, though the trigger list does
        // not. A caller can therefore get a default for a message whose list is empty.
        QCOMPARE(CMessageDatabase::defaultTriggerFor("time"), QString("ONTIME"));
        QVERIFY(CMessageDatabase::triggersFor("TIME").isEmpty());   // "synch" is not a key
        QCOMPARE(CMessageDatabase::defaultTriggerFor("LOG"), QString("ONCE"));
        QCOMPARE(CMessageDatabase::defaultTriggerFor("NOSUCH"), QString("ONCE"));
    }

    void categories()
    {
        QCOMPARE(CMessageDatabase::messageCategory("bestpos"), QString("Position"));
        // The second argument names a category to pass over. LOG has only category 3, so nothing
        // is left, while TIME has 3, 1 and 5 and yields the name for 1.
        QCOMPARE(CMessageDatabase::categoryOfMessage("LOG", "Commands"), QString());
        QCOMPARE(CMessageDatabase::categoryOfMessage("TIME", "Commands"), QString("Measurement"));
        // The message without a name files under the previous message's name.
        QVERIFY(CMessageDatabase::messageCategories().value("Measurement").contains("VERSION"));
        QCOMPARE(CMessageDatabase::messageCategory("VERSION"), QString("Measurement"));
        // VERSION has the category text "abc", which ends up in the same group as the 0 of
        // BESTPOS. It is in Measurement as well, through the nameless message after it.
        QVERIFY(CMessageDatabase::messageCategories().value("Position").contains("VERSION"));
        QCOMPARE(CMessageDatabase::messageCategory(""), QString());
    }

    void accessAndVisibility()
    {
        QVERIFY(CMessageDatabase::isPublicMessage("version"));   // DEBUG and PUBLIC
        QVERIFY(!CMessageDatabase::isPublicMessage("TIME"));     // DEBUG only
        QVERIFY(!CMessageDatabase::isPublicMessage(""));
        // Access strings keep their blanks, so " DEBUG" is a different key from "DEBUG" and TIME
        // is not listed. The only entry comes from nameless message 100, again filed under
        // VERSION.
        QCOMPARE(CMessageDatabase::messagesWithAccess(" DEBUG"), QStringList({"VERSION"}));
        QVERIFY(CMessageDatabase::publicMessageNames().contains("VERSION"));
        QVERIFY(CMessageDatabase::isHiddenMessage("BESTPOS"));
        // Hidden is trimmed but compared by case: " TRUE " hides BESTPOS, while "true" leaves TIME
        // visible.
        QVERIFY(!CMessageDatabase::isHiddenMessage("TIME"));
    }

    void messageStyle()
    {
        // Unlike the id lookup, this one needs the exact case of the stored name.
        QVERIFY(!CMessageDatabase::applyMessageStyle("bestpos"));
        QVERIFY(CMessageDatabase::applyMessageStyle("BESTPOS"));
        QVERIFY(!CMessageDatabase::applyMessageStyle("LOG"));
    }

    // The project's own catalogue names every message the decoders handle.
    void shippedCatalogueIsComplete()
    {
        const QString shipped = shippedCataloguePath();
        QVERIFY2(!shipped.isEmpty(), "the build copies Database.xml beside the tests");
        // Drops the small catalogue, so that an id missing from the full one cannot be answered by
        // leftovers. Tests that need the small one must stand above this point.
        m_database.clear();
        CMessageDatabase database;
        database.load(shipped);
        const QList<int> decoded = {1, 3, 5, 18, 19, 36, 37, 42, 44, 72, 83, 101, 128, 172, 173,
            174, 379, 383, 476, 477, 493, 494, 567, 642, 652, 676, 757, 763, 863, 910, 951, 963,
            971, 1000, 1001, 1043, 1046, 1071, 1146, 1148, 1194, 1201, 1205, 1214, 1218, 1219,
            1235, 1246, 1247, 1248, 1260, 1296, 1329, 1335, 1383, 1427, 1428, 1449, 1450, 1459,
            1465, 1544, 1560, 1566, 1660, 1707, 1718, 1719, 1729, 1733, 1735, 1761, 1920, 1921,
            1944, 1949, 1967, 1968, 1991, 1999, 2000, 2023, 2039, 2065};
        // Catches an id lost or doubled by an edit of the list, which the loop alone would not
        // notice.
        QCOMPARE(decoded.size(), 84);
        for (int id : decoded)
            QVERIFY2(!CMessageDatabase::messageNameById(quint16(id)).isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(CMessageDatabase::portValueByName("THISPORT_30"), 222);
        QCOMPARE(CMessageDatabase::portValueByName("usb1_30"), 1470);
        QCOMPARE(CMessageDatabase::portNameByValue(62), QString("COM1_30"));
        QCOMPARE(CMessageDatabase::messageIdByName("bestpos"), quint16(42));
        database.clear();
    }

    // The correction logs the position-mode, PSRDIFF and heading pages send
    // by name and the role detection looks for by id: the two must agree.
    void correctionLogNamesGiveTheDetectedIds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        // The names mix lower and upper case on purpose, since the lookup by name has to give the
        // same id for either.
        const QList<QPair<QString, int>> logs{
            {"rtcm3", 117},     {"rtcm22", 118},    {"rtcm23", 665},    {"rtcm24", 667},
            {"rtcm1819", 260},  {"RTCM1", 107},     {"RTCM31", 864},    {"rtcaobs2", 805},
            {"RTCAOBS3", 1340}, {"rtcaref", 11},    {"RTCA1", 10},      {"cmrobs", 103},
            {"cmrgloobs", 882}, {"cmrref", 105},    {"rtcm1004", 768},  {"rtcm1012", 854},
            {"rtcm1006", 1097}, {"rtcm1008", 770},  {"rtcm1033", 1275}, {"orvanexobs", 1618},
            {"ORVANEXREF", 1620}};
        for (const auto& log : logs)
            QTest::newRow(qPrintable(log.first)) << log.first << log.second;
    }

    void correctionLogNamesGiveTheDetectedIds()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        // An unset variable reads as empty, and each row is then skipped instead of failed.
        const QString shipped = qEnvironmentVariable("TARVIK_DATABASE");
        if (shipped.isEmpty())
            QSKIP("TARVIK_DATABASE not set");
        // Needed on entry as well as at the end, because a failing check returns from the function
        // at once and never reaches the clear below it.
        m_database.clear();
        CMessageDatabase database;
        database.load(shipped);
        QCOMPARE(int(CMessageDatabase::messageIdByName(name)), id);
        // Goes back from id to name: rtcm3 gives 117, and 117 must give RTCM3. The catalogue
        // therefore has to store these names in upper case.
        QCOMPARE(CMessageDatabase::messageNameById(quint16(id)), name.toUpper());
        database.clear();
    }

private:
    // Holds the written Database.xml and removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Filled by loadsCatalogue and kept as a member so that the tests after it can share one load.
    CMessageDatabase m_database;
};

QTEST_GUILESS_MAIN(TestMessageDatabase)
#include "tst_messagedatabase.moc"
