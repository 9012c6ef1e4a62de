/*
 * Checks three kinds of device settings, serial, network and file, without opening a device.
 * Values go in as a map handed to onDeviceSettingsChanged(), through setters or from an XML
 * element, and are read back through getters, saved XML or the signals a settings object emits. A
 * slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row.
 * Each test builds its own settings object; g_document, used just to create elements, is shared.
 */
#include <QtTest>

#include <QDomDocument>

#include "CFileDeviceSettings.h"
#include "CNetworkDeviceSettings.h"
#include "CSerialDeviceSettings.h"

#include <functional>

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// A QDomElement made by its default constructor is null and cannot take children, so saveToXml()
// is given an element created by this document. The elements are not appended to it, so nothing
// one test saves shows up in another.
QDomDocument g_document;

QDomElement newConnectionElement()
{
    return g_document.createElement(QStringLiteral("connection"));
}

// Lists the direct children in document order as tag=text, so a baudRate element holding AUTO
// becomes baudRate=AUTO. Comparing the whole list pins the order of the elements and the absence
// of others, not just their values.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName() + '=' + child.text();
    return tags;
}

// The returned handle keeps its own reference to the node, so the element and its children outlive
// the local document.
QDomElement elementFrom(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// Serial fields by name, for the data-driven map test.
int serialField(const CSerialDeviceSettings& s, const QString& field)
{
    static const QMap<QString, std::function<int(const CSerialDeviceSettings&)>> getters{
        {"baudRate", [](const CSerialDeviceSettings& x) { return x.baudRate(); }},
        {"dataBits", [](const CSerialDeviceSettings& x) { return x.dataBits(); }},
        {"parity", [](const CSerialDeviceSettings& x) { return x.parity(); }},
        {"stopBits", [](const CSerialDeviceSettings& x) { return x.stopBits(); }},
        {"flowControl", [](const CSerialDeviceSettings& x) { return x.flowControl(); }},
        {"passive", [](const CSerialDeviceSettings& x) { return int(x.isPassive()); }},
        {"readOnly", [](const CSerialDeviceSettings& x) { return int(x.isReadOnly()); }},
        {"handshake", [](const CSerialDeviceSettings& x) { return int(x.hardwareHandshake()); }},
    };
    // A name that is not a key yields an empty std::function, and calling that throws
    // std::bad_function_call, so a new field used in a row needs an entry above first.
    return getters.value(field)(s);
}

} // namespace

class TestDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void serialMapEntries_data()
    {
        // The keys are plain numbers cast to eConnectionConfigurationType in the test, so the rows
        // pin the enum's numeric values as well: renumbering it makes them fail or reach another
        // setting.
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        QTest::newRow("AUTO is the automatic rate") << 0 << QVariant("AUTO") << "baudRate" << 0;
        QTest::newRow("rate as text") << 0 << QVariant("115200") << "baudRate" << 115200;
        QTest::newRow("rate as int") << 0 << QVariant(57600) << "baudRate" << 57600;
        QTest::newRow("7 data bits") << 3 << QVariant("7") << "dataBits" << 7;
        // An unsupported value leaves the setting as it was: 9 is sent and 8, which the object
        // holds without the entry, is expected. The rows for 3 stop bits and the lower-case texts
        // work the same way.
        QTest::newRow("9 data bits ignored") << 3 << QVariant(9) << "dataBits" << 8;
        QTest::newRow("even parity") << 14 << QVariant("E") << "parity" << int(QSerialPort::EvenParity);
        QTest::newRow("odd parity") << 14 << QVariant("O") << "parity" << int(QSerialPort::OddParity);
        QTest::newRow("lower-case parity ignored") << 14 << QVariant("e") << "parity" << int(QSerialPort::NoParity);
        QTest::newRow("2 stop bits") << 15 << QVariant(2) << "stopBits" << int(QSerialPort::TwoStop);
        QTest::newRow("3 stop bits ignored") << 15 << QVariant(3) << "stopBits" << int(QSerialPort::OneStop);
        QTest::newRow("CTS flow") << 17 << QVariant("CTS") << "flowControl" << int(QSerialPort::HardwareControl);
        QTest::newRow("XON flow") << 17 << QVariant("XON") << "flowControl" << int(QSerialPort::SoftwareControl);
        QTest::newRow("other flow ignored") << 17 << QVariant("cts") << "flowControl" << int(QSerialPort::NoFlowControl);
        QTest::newRow("passive") << 1 << QVariant(true) << "passive" << 1;
        QTest::newRow("read-only") << 2 << QVariant(true) << "readOnly" << 1;
        QTest::newRow("handshake") << 4 << QVariant(true) << "handshake" << 1;
        QTest::newRow("network key ignored") << 13 << QVariant(3001) << "baudRate" << 4800;
    }

    void serialMapEntries()
    {
        QFETCH(int, key);
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QFETCH(int, expected);
        CSerialDeviceSettings settings;
        // A starting rate that no accepted rate entry produces shows whether the map changed it:
        // AUTO must bring 4800 down to 0, and an ignored key must leave it.
        settings.setBaudRate(4800);
        settings.onDeviceSettingsChanged({{static_cast<eConnectionConfigurationType>(key), value}});
        QCOMPARE(serialField(settings, field), expected);
    }

    void serialSavesAutomaticRateAsAutoAndLoadsItBack()
    {
        CSerialDeviceSettings settings;
        settings.onDeviceSettingsChanged({{eBaudRate, "AUTO"}, {ePassive, true}});
        QDomElement element = newConnectionElement();
        QVERIFY(settings.saveToXml(element));
        // Rate 0 is written as the word AUTO. The list is complete: data bits, parity, stop bits
        // and flow control get no element.
        QCOMPARE(childTags(element),
                 QStringList({"baudRate=AUTO", "isPassive=true", "readonly=false", "handshake=false"}));

        CSerialDeviceSettings loaded;
        loaded.setBaudRate(115200);
        QVERIFY(loaded.loadFromXml(element));
        QCOMPARE(loaded.baudRate(), 0);
        QVERIFY(loaded.isPassive());
        QVERIFY(!loaded.isReadOnly());
    }

    void serialLoadsFixedRateAndDefaultsMissingElements()
    {
        CSerialDeviceSettings settings;
        settings.loadFromXml(elementFrom("<connection><baudRate>230400</baudRate><handshake>true</handshake></connection>"));
        QCOMPARE(settings.baudRate(), 230400);
        QVERIFY(settings.hardwareHandshake());
        // Loading replaces the settings instead of merging into them. The object now holds 230400,
        // handshake and passive, and an element without children must bring these back to 0 and
        // false.
        settings.setPassive(true);
        settings.loadFromXml(elementFrom("<connection/>"));
        QCOMPARE(settings.baudRate(), 0);
        QVERIFY(!settings.isPassive());
        QVERIFY(!settings.hardwareHandshake());
    }

    void serialSettingsDataCarriesRateBitsAndFlags()
    {
        CSerialDeviceSettings settings;
        settings.onDeviceSettingsChanged({{eBaudRate, 115200}, {eReadOnly, true}});
        QSignalSpy spy(&settings, &CDeviceSettings::esSettingsData);
        settings.onSettingsDataRequested();
        QCOMPARE(spy.count(), 1);
        const SettingsMap data = spy.at(0).at(0).value<SettingsMap>();
        // QMap::keys() is sorted by key, so this list follows the enum's numeric order, not the
        // order of insertion. It also shows that parity, stop bits and flow control are not part
        // of the data.
        QCOMPARE(data.keys(), QList<eConnectionConfigurationType>({eBaudRate, ePassive, eReadOnly, eDataBits,
                                                                    eHardwareHandshake}));
        QCOMPARE(data.value(eBaudRate).toInt(), 115200);
        QCOMPARE(data.value(eDataBits).toInt(), 8);
        QCOMPARE(data.value(eReadOnly).toBool(), true);
    }

    void networkProtocolText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("protocol");
        QTest::newRow("udp any case") << "udp" << 1;
        QTest::newRow("TCP") << "TCP" << 0;
        QTest::newRow("other text leaves protocol") << "SCTP" << 1;
    }

    void networkProtocolText()
    {
        QFETCH(QString, text);
        QFETCH(int, protocol);
        CNetworkDeviceSettings settings;
        settings.setProtocol(1);
        settings.onDeviceSettingsChanged({{eProtocol, text}, {eNetworkAddress, "10.0.0.5"}, {eNetworkPort, 3001}});
        QCOMPARE(settings.protocol(), protocol);
        // The text is kept in upper case even if it names no known protocol: SCTP is returned here
        // while protocol() stays 1.
        QCOMPARE(settings.protocolText(), text.toUpper());
        QCOMPARE(settings.address(), QStringLiteral("10.0.0.5"));
        QCOMPARE(settings.port(), 3001);
    }

    void networkXml_data()
    {
        QTest::addColumn<QString>("protocolText");
        QTest::addColumn<int>("protocol");
        QTest::newRow("TcpSocket") << "TcpSocket" << 0;
        QTest::newRow("UdpSocket") << "UdpSocket" << 1;
        // XML differs from the settings map here: unknown text sets protocol 1, whereas an unknown
        // eProtocol entry leaves the protocol alone.
        QTest::newRow("anything else is UDP") << "Garbage" << 1;
    }

    void networkXml()
    {
        QFETCH(QString, protocolText);
        QFETCH(int, protocol);
        CNetworkDeviceSettings settings;
        settings.loadFromXml(elementFrom("<connection><name>10.0.0.5:3001</name><networkProtocol>" + protocolText
                                         + "</networkProtocol></connection>"));
        QCOMPARE(settings.protocol(), protocol);
        QCOMPARE(settings.address(), QStringLiteral("10.0.0.5"));
        QCOMPARE(settings.port(), 3001);
        QDomElement element = newConnectionElement();
        settings.saveToXml(element);
        // Saving adds just the protocol; address and port get no child element. Text loaded as
        // Garbage is therefore written back as UdpSocket.
        QCOMPARE(childTags(element), QStringList({"networkProtocol=" + QString(protocol ? "UdpSocket" : "TcpSocket")}));
    }

    void fileRepeat_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("repeat");
        QTest::newRow("YES") << QVariant("YES") << true;
        QTest::newRow("y") << QVariant("y") << false;
        QTest::newRow("bool") << QVariant(true) << true;
    }

    void fileRepeat()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, repeat);
        CFileDeviceSettings settings;
        settings.onDeviceSettingsChanged({{ePlaybackRepeat, value}, {ePlaybackRate, 150}});
        QCOMPARE(settings.repeat(), repeat);
        QCOMPARE(int(settings.rate()), 150);
    }

    void fileXmlAndSettingsData()
    {
        CFileDeviceSettings settings;
        settings.setRepeat(true);
        settings.setRate(200);
        QDomElement element = newConnectionElement();
        settings.saveToXml(element);
        QCOMPARE(childTags(element), QStringList({"playbackRepeat=true", "playbackRate=200"}));
        CFileDeviceSettings loaded;
        loaded.loadFromXml(element);
        QVERIFY(loaded.repeat());
        QCOMPARE(int(loaded.rate()), 200);

        QSignalSpy spy(&loaded, &CDeviceSettings::esSettingsData);
        loaded.onSettingsDataRequested();
        const SettingsMap data = spy.at(0).at(0).value<SettingsMap>();
        // The same flag has two spellings: true in the XML, Yes in the data sent out by
        // esSettingsData.
        QCOMPARE(data.value(ePlaybackRepeat).toString(), QStringLiteral("Yes"));
        QCOMPARE(data.value(ePlaybackRate).toInt(), 200);
    }

    void connectionEstablishedFollowsStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("established");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("6") << 6 << true;
    }

    void connectionEstablishedFollowsStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, established);
        CSerialDeviceSettings settings;
        QSignalSpy spy(&settings, &CDeviceSettings::esConnectionEstablished);
        settings.onConnectionStatusChanged(static_cast<PortConnectionStatus>(status));
        // The signal is sent for a negative answer too, so a listener hears false as well as true.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), established);
    }

    void onConnectAsksForReconnect()
    {
        CNetworkDeviceSettings settings;
        QSignalSpy spy(&settings, &CDeviceSettings::esConnect);
        settings.onConnect();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
