/*
 * Drives a connection's settings through a full round trip: CConfig objects write or remove their
 * entries in one XML file, and readKnownConnections or loadKnownConnections turns that file back
 * into connections in a fresh CConnectionManager. The tests share the one file path, so init()
 * empties its directory before each of them. Small helpers look at the result as raw bytes, as a
 * list of name and kind, or as the files left in the directory. Later tests break the file, the
 * save or the path itself and check what remains on disk and what is reported.
 */
#include <QtTest>

#include <QSaveFile>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CDebugCapture.h"
#include "CFileDeviceSettings.h"
#include "CNetworkDeviceSettings.h"
#include "CSerialDeviceSettings.h"
#include "ConnectionSettingsFile.h"
#include "IAbstractDevice.h"
#include "ISerialPortProvider.h"
#include "XmlSettings.h"
#include "PrivateHome.h"

namespace {

// Compared byte for byte with the written file, so indentation, element order and line ends are
// all part of the check. It is the entry of a serial connection whose settings nobody has changed.
const char* const kCom3Entry =
    "    <connection>\n"
    "        <name>COM3</name>\n"
    "        <type>Serial</type>\n"
    "        <baudRate>AUTO</baudRate>\n"
    "        <isPassive>false</isPassive>\n"
    "        <readonly>false</readonly>\n"
    "        <handshake>false</handshake>\n"
    "    </connection>\n";

// A file that cannot be opened gives the marker text, while an existing empty file gives an empty
// array. The test that removes the last entry relies on telling these two apart.
QByteArray fileContents()
{
    QFile file(connectionSettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The QFile closes as it goes out of scope, so the bytes are on disk before the code under test
// opens the same path.
void writeFile(const QByteArray& bytes)
{
    QFile file(connectionSettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Lists the entries in file order as name and kind, such as COM3/Serial. A file that is empty or
// does not parse leaves the root element null, so the loop does not run and the list is empty.
QStringList entryNames()
{
    QDomDocument document;
    document.setContent(fileContents());
    QStringList names;
    const QDomElement root = document.firstChildElement("connectionSettings");
    for (QDomElement e = root.firstChildElement("connection"); !e.isNull(); e = e.nextSiblingElement("connection"))
        names << ConnectionSettingsFile::entryName(e) + "/" + connectionTypeToText(ConnectionSettingsFile::entryKind(e));
    return names;
}

// Gives null when the connection has no device or when its settings are of another class. The
// connection itself must not be null, since it is dereferenced at once.
template <typename Settings>
Settings* settingsOf(CConfig* connection)
{
    IAbstractDevice* device = qobject_cast<IAbstractDevice*>(connection->device());
    return device ? qobject_cast<Settings*>(device->deviceSettings()) : nullptr;
}

// Offers two fixed ports. COM3 is also in the file of the test that uses this class and COM9 is
// not, so one port is already known and the other is new.
class CTwoPorts : public ISerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override
    {
        return {{"COM3", "/dev/COM3", QString(), "FTDI"}, {"COM9", "/dev/COM9", QString(), "FTDI"}};
    }
    bool setBreakEnabled(QSerialPort&, bool) override { return true; }
};

// Hidden files are included so that a leftover temporary file would show up too. The list is
// sorted by name.
QStringList filesBesideTheSettings()
{
    return QDir(QFileInfo(connectionSettingsFilePath()).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestConnectionSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Must come before any use of the settings path. init() deletes the directory of that path
        // recursively, so the checks below make sure it lies inside the temporary home and not in
        // the user's own.
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        QVERIFY(connectionSettingsFilePath().startsWith(m_home.path()));
        QVERIFY(connectionSettingsFilePath().endsWith("/connectionsettings.orv"));
    }

    void init()
    {
        m_told.clear();
        // Collects the messages meant for the user, so that a test can count them. The list is
        // emptied first, and one message in it therefore belongs to the running test.
        setSettingsFileProblemHandler([this](const QString& message) { m_told << message; });
        // Removes set-aside copies and any folder standing at the file's path along with the file.
        // The directory is then made again, empty, so each test begins with no settings file.
        QDir(QFileInfo(connectionSettingsFilePath()).path()).removeRecursively();
        QDir().mkpath(QFileInfo(connectionSettingsFilePath()).path());
    }

    void kindTextsReadBothWays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("serial") << 0 << "Serial";
        QTest::newRow("usb") << 1 << "USB";
        QTest::newRow("network") << 2 << "Network";
        QTest::newRow("file") << 3 << "File";
    }
    void kindTextsReadBothWays()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QCOMPARE(connectionTypeToText(kind), text);
        QCOMPARE(connectionTypeFromText(text), kind);
        // Matching is case-sensitive: "serial" is not a kind and gives -1.
        QCOMPARE(connectionTypeFromText(text.toLower()), -1);
    }

    void unknownKindsAndTexts()
    {
        // Kinds run from 0 to 3, so 4 and -1 are the nearest values outside the range and give an
        // empty text. In the other direction a trailing blank is enough to make a text unknown.
        QCOMPARE(connectionTypeToText(4), QString());
        QCOMPARE(connectionTypeToText(-1), QString());
        QCOMPARE(connectionTypeFromText("Serial "), -1);
        QCOMPARE(connectionTypeFromText(QString()), -1);
    }

    void serialEntryIsWrittenInTheFileFormat()
    {
        // No file exists yet, so this also covers creating the root element around the first
        // entry.
        CConfig com3("COM3", 0);
        QVERIFY(com3.writeConnectionSettings());
        QCOMPARE(fileContents(), QByteArray("<connectionSettings>\n") + kCom3Entry + "</connectionSettings>\n");
    }

    void rewrittenEntryIsReplacedAndMovesToTheEnd()
    {
        CConfig com3("COM3", 0);
        CConfig com4("COM4", 0);
        QVERIFY(com3.writeConnectionSettings());
        QVERIFY(com4.writeConnectionSettings());
        // COM3 was written first and COM4 second. Saving the changed COM3 takes its old entry out
        // and appends the new one, which leaves COM4 before COM3.
        settingsOf<CSerialDeviceSettings>(&com3)->onDeviceSettingsChanged({{eBaudRate, 115200}});
        QVERIFY(com3.writeConnectionSettings());
        QCOMPARE(entryNames(), (QStringList{"COM4/Serial", "COM3/Serial"}));
        QVERIFY(fileContents().contains("<baudRate>115200</baudRate>"));
        // COM4 still has AUTO as its rate, so the search text has to span name, type and rate to
        // show that the old COM3 entry is gone.
        QVERIFY(!fileContents().contains("<name>COM3</name>\n        <type>Serial</type>\n        <baudRate>AUTO"));
    }

    void sameNameWithAnotherKindIsAnotherEntry()
    {
        CConfig serial("COM3", 0);
        CConfig usb("COM3", 1);
        QVERIFY(serial.writeConnectionSettings());
        QVERIFY(usb.writeConnectionSettings());
        // Writing looks for name and kind together, so only the serial entry is replaced. It moves
        // to the end and leaves the USB entry first.
        QVERIFY(serial.writeConnectionSettings());
        QCOMPARE(entryNames(), (QStringList{"COM3/USB", "COM3/Serial"}));

        CConnectionManager registry;
        // Reading goes by the name alone. The first COM3 in the file is the USB one, so it is
        // registered with kind 1 and the serial entry after it is passed over.
        QCOMPARE(readKnownConnections(registry), 1);
        QCOMPARE(registry.findConnection("COM3")->connectionType(), 1);
    }

    void networkEntryReadsBackAddressAndPort()
    {
        {
            // The inner block ends this connection before the file is read back, so the values
            // checked later can only come from the file.
            CConfig network("10.0.0.5:3001", 2);
            settingsOf<CNetworkDeviceSettings>(&network)->onDeviceSettingsChanged(
                {{eProtocol, "tcp"}, {eNetworkAddress, "10.0.0.5"}, {eNetworkPort, 3001}});
            QVERIFY(network.writeConnectionSettings());
        }
        // The protocol was set as "tcp" but is stored as TcpSocket. The reader has to turn that
        // text back into kTcp.
        QVERIFY(fileContents().contains("<name>10.0.0.5:3001</name>\n        <type>Network</type>\n"
                                        "        <networkProtocol>TcpSocket</networkProtocol>\n"));
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 1);
        CConfig* network = registry.findConnection("10.0.0.5:3001");
        QVERIFY(network);
        QCOMPARE(network->connectionType(), 2);
        QCOMPARE(network->section(), int(CConfig::eHistoryConnection));
        auto* settings = settingsOf<CNetworkDeviceSettings>(network);
        QCOMPARE(settings->address(), QString("10.0.0.5"));
        QCOMPARE(settings->port(), 3001);
        QCOMPARE(settings->protocol(), int(CNetworkDeviceSettings::kTcp));
    }

    void playbackEntryReadsBackRateAndRepeat()
    {
        {
            CConfig playback("/data/run 1.gps", 3);
            // The repeat setting goes in as "Yes", is stored as true and comes back as a bool.
            settingsOf<CFileDeviceSettings>(&playback)->onDeviceSettingsChanged({{ePlaybackRate, 250}, {ePlaybackRepeat, "Yes"}});
            QVERIFY(playback.writeConnectionSettings());
        }
        QVERIFY(fileContents().contains("<name>/data/run 1.gps</name>\n        <type>File</type>\n"
                                        "        <playbackRepeat>true</playbackRepeat>\n"
                                        "        <playbackRate>250</playbackRate>\n"));
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 1);
        auto* settings = settingsOf<CFileDeviceSettings>(registry.findConnection("/data/run 1.gps"));
        QVERIFY(settings);
        QCOMPARE(int(settings->rate()), 250);
        QVERIFY(settings->repeat());
    }

    void usbEntryAlwaysReadsBackPassive()
    {
        // The entry says isPassive is false, yet the connection reads back passive because its
        // kind is USB. Rate and read-only flag are still taken from the entry.
        writeFile("<connectionSettings><connection><name>COM7</name><type>USB</type>"
                  "<baudRate>9600</baudRate><isPassive>false</isPassive><readonly>true</readonly>"
                  "<handshake>false</handshake></connection></connectionSettings>");
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 1);
        auto* settings = settingsOf<CSerialDeviceSettings>(registry.findConnection("COM7"));
        QVERIFY(settings->isPassive());
        QCOMPARE(settings->baudRate(), 9600);
        QVERIFY(settings->isReadOnly());
    }

    void usbConnectionIsPassiveFromConstruction()
    {
        CConfig usb("COM7", 1);
        // Passive mode follows from the kind before any file is read: on for USB, off for serial.
        QVERIFY(settingsOf<CSerialDeviceSettings>(&usb)->isPassive());
        CConfig serial("COM8", 0);
        QVERIFY(!settingsOf<CSerialDeviceSettings>(&serial)->isPassive());
    }

    void removingEntriesDownToNoneLeavesAnEmptyFile()
    {
        CConfig com3("COM3", 0);
        CConfig com4("COM4", 0);
        QVERIFY(com3.writeConnectionSettings());
        QVERIFY(com4.writeConnectionSettings());
        com4.removeFromConnectionSettings();
        QCOMPARE(com4.section(), int(CConfig::eUnknownConnection));
        QCOMPARE(fileContents(), QByteArray("<connectionSettings>\n") + kCom3Entry + "</connectionSettings>\n");
        com3.removeFromConnectionSettings();
        // Removing the last entry leaves a file of no bytes, not an empty root element and not a
        // missing file. The steps below show that it reads as no connections and takes a new entry
        // again.
        QCOMPARE(fileContents(), QByteArray());

        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 0);
        QVERIFY(com3.writeConnectionSettings());
        QCOMPARE(entryNames(), QStringList{"COM3/Serial"});
    }

    void removeMatchesNameAndKindExactly()
    {
        CConfig serial("COM3", 0);
        CConfig lower("com3", 0);
        CConfig usb("COM3", 1);
        QVERIFY(serial.writeConnectionSettings());
        QVERIFY(usb.writeConnectionSettings());
        // Differs from the stored COM3 only in case, so nothing is removed for it. The USB removal
        // then takes only the USB entry, and the serial one stays.
        lower.removeFromConnectionSettings();
        usb.removeFromConnectionSettings();
        QCOMPARE(entryNames(), QStringList{"COM3/Serial"});
    }

    void connectionWithoutDeviceWritesNothing()
    {
        CConfig com3("COM3", 0);
        QVERIFY(com3.writeConnectionSettings());
        const QByteArray before = fileContents();
        // Kind 4 has no device and so no settings to write. The call returns false and leaves the
        // existing file as it was.
        CConfig unknown("X", 4);
        QVERIFY(!unknown.device());
        QVERIFY(!unknown.writeConnectionSettings());
        QCOMPARE(fileContents(), before);
    }

    // The user's other connections stay recoverable.
    void unparsableFileIsSetAsideBeforeANewOneIsWritten_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("broken xml") << QByteArray("<connectionSettings><connection><name>COM1</name>");
        // This one is well-formed XML, but its root has another name. It is treated like a file
        // that does not parse, since rewriting it would lose its contents.
        QTest::newRow("foreign root") << QByteArray("<Settings><connection><name>COM1</name></connection></Settings>");
    }
    void unparsableFileIsSetAsideBeforeANewOneIsWritten()
    {
        QFETCH(QByteArray, contents);
        writeFile(contents);
        CDebugCapture debug;
        CConfig com3("COM3", 0);
        QVERIFY(com3.writeConnectionSettings());
        QCOMPARE(entryNames(), QStringList{"COM3/Serial"});
        const QStringList files = filesBesideTheSettings();
        QCOMPARE(files.size(), 2);
        // Exactly two files are expected, and whichever is not the settings file is the copy. Its
        // name starts with a fixed prefix but ends in a part the test does not fix.
        const QString aside = files.at(0) == "connectionsettings.orv" ? files.at(1) : files.at(0);
        QVERIFY2(aside.startsWith("connectionsettings.orv.unreadable-"), qPrintable(aside));
        QFile kept(QFileInfo(connectionSettingsFilePath()).path() + "/" + aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        // The copy's name has to appear both in the debug output and in the single message to the
        // user, since that name is how the old entries can be found.
        QVERIFY2(debug.contains(aside), qPrintable(debug.messages().join('\n')));
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.first().contains(aside), qPrintable(m_told.first()));
    }

    void removeLeavesAnUnparsableFileAlone()
    {
        const QByteArray broken("<connectionSettings><connection><name>COM3</name><type>Serial</type>");
        writeFile(broken);
        CConfig com3("COM3", 0);
        // Only a write sets a broken file aside. A removal has nothing to save, so the file stays
        // under its own name and no copy appears.
        com3.removeFromConnectionSettings();
        QCOMPARE(fileContents(), broken);
        QCOMPARE(filesBesideTheSettings(), QStringList{"connectionsettings.orv"});
    }

    void startUpReaderReportsUnparsableFileAndLoadsNothing()
    {
        const QByteArray broken("<connectionSettings><connection><name>COM3</name>");
        writeFile(broken);
        CDebugCapture debug;
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 0);
        QVERIFY(registry.connections().isEmpty());
        QVERIFY(debug.contains("Problem in setting the persistent settings content to the DOM document"));
        QCOMPARE(fileContents(), broken);
    }

    void startUpReaderRegistersEachNameOnceInFileOrder()
    {
        // Four of the six children register. The lower-case com3 is a name of its own, the second
        // COM3 is dropped because its name is taken, and the element called other is skipped. The
        // entry without a name registers under an empty one, and Z, without a type, gets kind -1.
        writeFile("<connectionSettings>"
                  "<connection><name>COM3</name><type>Serial</type><baudRate>57600</baudRate></connection>"
                  "<connection><name>com3</name><type>Serial</type></connection>"
                  "<connection><name>COM3</name><type>USB</type></connection>"
                  "<other><name>COM9</name><type>Serial</type></other>"
                  "<connection><type>Serial</type></connection>"
                  "<connection><name>Z</name></connection>"
                  "</connectionSettings>");
        CDebugCapture debug;
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 4);
        QStringList seen;
        for (CConfig* c : registry.connections()) {
            seen << c->name() + "/" + QString::number(c->connectionType());
            QCOMPARE(c->section(), int(CConfig::eHistoryConnection));
        }
        QCOMPARE(seen, (QStringList{"COM3/0", "com3/0", "/0", "Z/-1"}));
        QCOMPARE(settingsOf<CSerialDeviceSettings>(registry.findConnection("COM3"))->baudRate(), 57600);
        // The entry without a kind has no device and keeps its registration.
        QVERIFY(debug.contains("Unable to read connecion settings"));
    }

    void startUpAddsThePortsPresentAfterTheKnownConnections()
    {
        writeFile("<connectionSettings><connection><name>COM3</name><type>Serial</type></connection>"
                  "<connection><name>10.0.0.5:3001</name><type>Network</type>"
                  "<networkProtocol>UdpSocket</networkProtocol></connection></connectionSettings>");
        CTwoPorts ports;
        // The provider is a local object, so it is uninstalled again right after loading, before a
        // failing check could leave the function.
        ISerialPortProvider::install(&ports);
        CConnectionManager registry;
        loadKnownConnections(registry);
        ISerialPortProvider::install(nullptr);
        QStringList seen;
        for (CConfig* c : registry.connections())
            seen << c->name() + "/" + QString::number(c->section());
        // The number after the slash is the section. COM3 is both in the file and among the ports,
        // but registers once and keeps section 1 from the file; only COM9 is added, with section
        // 0.
        QCOMPARE(seen, (QStringList{"COM3/1", "10.0.0.5:3001/1", "COM9/0"}));
    }

    void missingFileLoadsNothingQuietly()
    {
        CDebugCapture debug;
        CConnectionManager registry;
        QCOMPARE(readKnownConnections(registry), 0);
        QVERIFY(debug.messages().isEmpty());
        // Reading must not create the file either.
        QVERIFY(!QFileInfo::exists(connectionSettingsFilePath()));
    }

    // A writer that dies between the temporary file and the rename.
    void interruptedWriteKeepsTheOldFile()
    {
        CConfig com3("COM3", 0);
        CConfig com4("COM4", 0);
        QVERIFY(com3.writeConnectionSettings());
        const QByteArray before = fileContents();
        // cancelWriting makes the later commit of the QSaveFile fail, so the temporary file never
        // replaces the real one. It applies to the write and to the removal below.
        setSaveXmlInterceptorForTesting([](QSaveFile& file) { file.cancelWriting(); });
        const bool written = com4.writeConnectionSettings();
        com3.removeFromConnectionSettings();
        // Cleared before the checks, because a failing check returns from the test and would leave
        // the interceptor in force for the tests after it.
        setSaveXmlInterceptorForTesting({});
        QVERIFY(!written);
        QCOMPARE(fileContents(), before);
        QCOMPARE(filesBesideTheSettings(), QStringList{"connectionsettings.orv"});
    }

    // The save at connect fails on a full disk: the user's other connections
    // are still there for the next save.
    void failedSaveAtConnectKeepsTheOtherConnections()
    {
        CConfig com3("COM3", 0);
        CConfig com5("COM5", 0);
        QVERIFY(com3.writeConnectionSettings());
        QVERIFY(com5.writeConnectionSettings());
        const QByteArray before = fileContents();
        CConfig com4("COM4", 0);
        // Ten bytes are far fewer than one entry needs, so the save fails partway. The value -1
        // lifts the limit again before anything is checked.
        setSaveWriteLimitForTesting(10);
        const bool written = com4.writeConnectionSettings();
        setSaveWriteLimitForTesting(-1);
        QVERIFY(!written);
        QCOMPARE(fileContents(), before);
        QCOMPARE(m_told.size(), 1);
        // Shows that a later save works on the full old list: COM3 is replaced at the end, after
        // COM5, and nothing of COM4 is there.
        QVERIFY(com3.writeConnectionSettings());
        QCOMPARE(entryNames(), (QStringList{"COM5/Serial", "COM3/Serial"}));
    }

    void unreadableFileIsReported()
    {
        QDir().mkpath(connectionSettingsFilePath()); // a folder where the file should be
        CDebugCapture debug;
        CConfig com3("COM3", 0);
        QVERIFY(!com3.writeConnectionSettings());
        QVERIFY(debug.contains("Unable to read file"));
        // The folder is still in place, so the failed read did not lead to replacing what stood at
        // the path.
        QVERIFY(QFileInfo(connectionSettingsFilePath()).isDir());
    }

private:
    QTemporaryDir m_home;
    QStringList m_told;
};

// Creates a QCoreApplication, so the tests run without a display. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestConnectionSettingsFile)
#include "tst_connectionsettingsfile.moc"
