/*
 * Checks how CConnectionManager and CConfig handle names, ownership, port scans and status
 * changes, without touching real serial hardware. A scripted port provider is installed once for
 * the whole run, and its list is emptied before each test, so a test sees just the ports it sets.
 * The registry tests each build their own registry, fill it, optionally push a status into an
 * entry, then scan and compare the outcome. Connection kinds appear as plain numbers: 0 for
 * serial, 1 for USB, 2 for network.
 */
#include <QtTest>

#include <QDomElement>
#include <QPointer>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "ISerialPortProvider.h"
#include "PrivateHome.h"

namespace {

// Presents the serial ports a test names instead of the machine's.
class CScriptedPorts : public ISerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override { return ports; }
    // Reports success without using the port, so no real device is needed.
    bool setBreakEnabled(QSerialPort&, bool) override { return true; }

    // Replaces the whole list rather than adding to it. Each pair is a port name and its maker:
    // {"COM1", "FTDI"} becomes a port at "/dev/COM1" with an empty third field.
    void set(const QList<QPair<QString, QString>>& namesAndMakers)
    {
        ports.clear();
        for (const auto& p : namesAndMakers)
            ports.append({p.first, "/dev/" + p.first, QString(), p.second});
    }

    QList<SerialPortDescription> ports;
};

const char* const kMaker = "Orvane Inc.";

// Gives one "name/kind" string per entry in registry order, such as "COM7/1", so a single
// comparison covers names, kinds, order and count.
QStringList namesAndKinds(const CConnectionManager& registry)
{
    QStringList all;
    for (const CConfig* c : registry.connections())
        all << c->name() + "/" + QString::number(c->connectionType());
    return all;
}

} // namespace

class TestConnectionRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes QtTest skip the test functions, so none runs without the private
        // home.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        ISerialPortProvider::install(&m_ports);
    }
    // Drops the provider pointer while m_ports still exists, as m_ports dies with the test object.
    void cleanupTestCase() { ISerialPortProvider::install(nullptr); }
    // QtTest calls this before every test function and again before every data row.
    void init() { m_ports.set({}); }

    void namesAreUniqueAndCaseSensitive()
    {
        CConnectionManager registry;
        QVERIFY(registry.addConnection("COM3", 0));
        QVERIFY(!registry.addConnection("COM3", 1));
        QVERIFY(registry.addConnection("com3", 0));
        auto* duplicate = new CConfig("COM3", 2);
        QVERIFY(!registry.appendConnection(duplicate));
        // A refused connection stays with the caller, who must delete it; the accepted one below
        // is left to the registry.
        delete duplicate;
        QVERIFY(registry.appendConnection(new CConfig("10.0.0.5:3001", 2)));
        // The refused attempts left no trace: COM3 is still kind 0, not 1 or 2.
        QCOMPARE(namesAndKinds(registry), (QStringList{"COM3/0", "com3/0", "10.0.0.5:3001/2"}));
        QCOMPARE(registry.findConnection("com3")->name(), QString("com3"));
        QVERIFY(!registry.findConnection("Com3"));
        QVERIFY(!registry.hasConnection("COM"));
    }

    void newConnectionsAreToldApartFromHistory()
    {
        CConnectionManager registry;
        registry.addConnection("COM3", 0);
        registry.addConnection("COM4", 0);
        registry.findConnection("COM4")->setSection(CConfig::eHistoryConnection);
        QVERIFY(registry.hasNewConnectionNamed("COM3"));
        QVERIFY(!registry.hasNewConnectionNamed("COM4"));
        QVERIFY(!registry.hasNewConnectionNamed("COM5"));
    }

    void removedConnectionBelongsToTheCaller()
    {
        // QPointer turns null when its object is destroyed, which lets the check after the inner
        // scope tell whether the registry deleted it.
        QPointer<CConfig> taken;
        {
            CConnectionManager registry;
            registry.addConnection("COM3", 0);
            taken = registry.findConnection("COM3");
            QVERIFY(registry.removeConnection(taken));
            QVERIFY(!registry.removeConnection(taken));
            QVERIFY(!registry.hasConnection("COM3"));
        }
        QVERIFY2(taken, "the registry destroyed a connection it no longer held");
        delete taken.data();
    }

    void registryDestroysItsConnections()
    {
        QPointer<CConfig> held;
        {
            CConnectionManager registry;
            registry.addConnection("COM3", 0);
            held = registry.findConnection("COM3");
        }
        QVERIFY(!held);
    }

    void scanRegistersEachPortByItsMaker()
    {
        // COM7 matches although its maker text continues after the name, while COM8 differs only
        // in case and stays serial.
        m_ports.set({{"COM1", "FTDI"}, {"COM7", "Orvane Inc. GNSS receiver"}, {"COM8", "orvane inc."}});
        CConnectionManager registry;
        QVERIFY(registry.updatePhysicalPorts());
        QCOMPARE(namesAndKinds(registry), (QStringList{"COM1/0", "COM7/1", "COM8/0"}));
        QCOMPARE(registry.findConnection("COM7")->section(), int(CConfig::eNewConnection));
        QVERIFY2(!registry.updatePhysicalPorts(), "nothing changed, yet the scan asked for a refresh");
    }

    void makersSerialEntryBecomesUsbWhileNotInUse_data()
    {
        // A status of -1 means none is sent. A lost connection counts as in use, like a connected
        // one, so both keep kind 0.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kindAfter");
        QTest::newRow("never opened") << -1 << 1;
        QTest::newRow("failed") << int(eConnectionFailed) << 1;
        QTest::newRow("closed") << int(eConnectionClosed) << 1;
        QTest::newRow("connected") << int(eConnected) << 0;
        QTest::newRow("lost") << int(eConnectionLost) << 0;
    }
    void makersSerialEntryBecomesUsbWhileNotInUse()
    {
        QFETCH(int, status);
        QFETCH(int, kindAfter);
        CConnectionManager registry;
        registry.addConnection("COM7", 0);
        QPointer<CConfig> serial = registry.findConnection("COM7");
        serial->setSection(CConfig::eHistoryConnection);
        if (status >= 0)
            serial->onConnectionStatusChange(PortConnectionStatus(status));
        m_ports.set({{"COM7", kMaker}});
        // The scan asks for a refresh only in the rows where the entry changes kind.
        QCOMPARE(registry.updatePhysicalPorts(), kindAfter == 1);
        // The USB entry takes the place of the serial one instead of joining it under the same
        // name.
        QCOMPARE(registry.connections().size(), 1);
        QCOMPARE(registry.findConnection("COM7")->connectionType(), kindAfter);
        // Whoever still holds the serial entry can use it until the screens refresh.
        QVERIFY(serial);
        QCOMPARE(serial->name(), QString("COM7"));
    }

    void vanishedPortIsTakenOutOnlyWhenNewAndIdle_data()
    {
        // An idle new entry goes when its port is missing; being in use, in history or a network
        // connection keeps it.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stays");
        QTest::newRow("new serial") << 0 << int(CConfig::eNewConnection) << -1 << false;
        QTest::newRow("new usb") << 1 << int(CConfig::eNewConnection) << int(eConnectionFailed) << false;
        QTest::newRow("connected serial") << 0 << int(CConfig::eNewConnection) << int(eConnected) << true;
        QTest::newRow("lost usb") << 1 << int(CConfig::eNewConnection) << int(eConnectionLost) << true;
        QTest::newRow("history serial") << 0 << int(CConfig::eHistoryConnection) << -1 << true;
        QTest::newRow("network") << 2 << int(CConfig::eNewConnection) << -1 << true;
    }
    void vanishedPortIsTakenOutOnlyWhenNewAndIdle()
    {
        QFETCH(int, kind);
        QFETCH(int, section);
        QFETCH(int, status);
        QFETCH(bool, stays);
        CConnectionManager registry;
        registry.addConnection(kind == 2 ? "10.0.0.5:3001" : "COM5", kind);
        CConfig* connection = registry.connections().first();
        connection->setSection(section);
        if (status >= 0)
            connection->onConnectionStatusChange(PortConnectionStatus(status));
        m_ports.set({{"COM1", "FTDI"}});
        // COM1 is new to the registry in every row, so the scan reports a change even when the old
        // entry stays.
        QVERIFY(registry.updatePhysicalPorts());
        QCOMPARE(registry.hasConnection(connection->name()), stays);
        QCOMPARE(registry.hasConnection("COM1"), true);
    }

    void networkConnectionMakesEveryScanAskForARefresh()
    {
        CConnectionManager registry;
        registry.addConnection("10.0.0.5:3001", 2);
        QVERIFY(registry.updatePhysicalPorts());
        // Nothing differs from the first scan, yet the answer is still true, unlike a registry
        // holding only unchanged serial ports.
        QVERIFY(registry.updatePhysicalPorts());
        QCOMPARE(registry.connections().size(), 1);
    }

    void statusChangesAreKeptAndPassedOn()
    {
        CConfig connection("COM3", 0);
        QSignalSpy spy(&connection, &CConfig::emitConnectionStatus);
        QCOMPARE(connection.lastStatus(), eNotConnected);
        connection.onConnectionStatusChange(eConnecting);
        // Connecting alone leaves nothing to save; reaching eConnected does.
        QVERIFY(!connection.settingsNeedSaving());
        connection.onConnectionStatusChange(eConnected);
        QCOMPARE(connection.lastStatus(), eConnected);
        QVERIFY(connection.settingsNeedSaving());
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).value<PortConnectionStatus>(), eConnected);
    }

    void unknownKindHasNoDevice()
    {
        // Kind 4 is stored as given, but no device is created for it, so reading device settings
        // reports failure.
        CConfig connection("X", 4);
        QVERIFY(!connection.device());
        QCOMPARE(connection.connectionType(), 4);
        QCOMPARE(connection.section(), int(CConfig::eNewConnection));
        QVERIFY(!connection.readDeviceSettings(QDomElement()));
    }

private:
    // Must last for the whole run, since the directory is deleted when this member is destroyed.
    QTemporaryDir m_home;
    CScriptedPorts m_ports;
};

// Runs without a window system. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestConnectionRegistry)
#include "tst_connectionregistry.moc"
