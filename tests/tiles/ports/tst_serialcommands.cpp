/*
 * Drives the cell editors of the serial configuration page and checks the receiver commands it
 * builds from the changes. An edit goes from a combo or check box into the model, and
 * buildCommands then turns the changed rows into frames keyed by port name, with separate keys for
 * echo and for saving. Along the way the page may ask about the connected port or warn about a
 * value it refuses; a QuestionScript supplies the answer and records what was shown. The answer
 * has to be set before buildCommands runs, and the reconnect and close choices are read after it.
 */
#include <QtTest>

#include "CFrameBuilder.h"
#include "CSerialConfigDelegate.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigRow.h"
#include "CSerialConfigTableView.h"
#include "PortTestFixtures.h"

namespace {

// Fields not set here, such as echo, keep the defaults of CSerialConfigRow.
CSerialConfigRow port(const QString& name, const QString& handshake = QStringLiteral("N"))
{
    CSerialConfigRow row;
    row.port = name;
    row.baudRate = 9600;
    row.parity = 'N';
    row.dataBits = 8;
    row.stopBits = 1;
    row.handshake = handshake;
    return row;
}

// COM1 and COM2 at 9600 8N1, no handshake, connected through COM1.
struct SerialPage
{
    explicit SerialPage(const CSerialConfigRowList& ports = {port("COM1"), port("COM2")})
    {
        // The initial list already holds the ALL row, so the ports follow it: COM1 is row 1 and
        // COM2 row 2 in the tests below.
        rows << ports;
        // The model gets a pointer to the list, not the list itself, so rows has to live as long
        // as the model does.
        model.setRowList(&rows);
        page.setModel(&model);
        page.setConnectedPortName(QStringLiteral("COM1"));
    }
    QComboBox* combo(int row, int column) const { return comboAt(page.tableView(), row, column); }
    QCheckBox* check(int row, int column) const { return checkAt(page.tableView(), row, column); }

    // Declared before model and page on purpose: members are destroyed in reverse order, so the
    // list goes last.
    CSerialConfigRowList rows = initialSerialRowList();
    CSerialConfigModel model;
    CSerialConfigFullViewPage page;
};

const int kParity = CSerialConfigModel::kParityColumn;
const int kDataBits = CSerialConfigModel::kDataBitsColumn;
const int kEcho = CSerialConfigModel::kEchoColumn;
const int kBaud = CSerialConfigModel::kBaudRateColumn;
// Compared character for character, including the line break, so a change to the page's wording
// has to be repeated here.
const char* const kQuestionText =
    "Connection will be lost as current connected port settings are changed.\r\nSelect below to continue";

// The keys become plain ints so that they can be compared with a literal list of enum values.
QList<int> sortedKeys(const QMap<eConnectionConfigurationType, QVariant>& settings)
{
    QList<int> keys;
    for (eConnectionConfigurationType key : settings.keys())
        keys << int(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// QHash returns its keys in no fixed order; sorting makes the comparison with a literal list
// stable.
QStringList sortedKeys(const QHash<QString, QString>& commands)
{
    QStringList keys = commands.keys();
    keys.sort();
    return keys;
}

} // namespace

// QFETCH and addColumn need the row type to be known to QVariant. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CSerialConfigRow)

class TestSerialCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void parityAndEchoOfOtherPortBuildTheirCommands()
    {
        QuestionScript script;
        SerialPage serial;
        serial.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        serial.check(2, kEcho)->setChecked(true);

        const QHash<QString, QString> commands = serial.page.buildCommands(true);
        QCOMPARE(sortedKeys(commands), (QStringList{"COM2", "EchoCOM2", "Saveconfig"}));
        QVERIFY(script.questions.isEmpty());
        QVERIFY(script.warnings.isEmpty());

        // The whole frame is spelled out, so the encoder is checked against fixed bytes and not
        // against itself. DE 04 is message 1246 in little-endian order, 1C 00 the body length of
        // 28 bytes, or seven words: port 2, baud rate 80250000 = 0x2580 = 9600, parity 1 for E, 8
        // data bits, 1 stop bit, then two zeros. The last four bytes are the checksum.
        QCOMPARE(latin1(commands.value("COM2")),
                 hexBytes("AA 44 12 1C DE 04 00 C0 1C 00 000000000000000000000000000000000000"
                          "02000000 80250000 01000000 08000000 01000000 00000000 00000000 66EBBF7A"));
        QCOMPARE(latin1(commands.value("EchoCOM2")),
                 FrameBuilder::binary(1247, hexBytes("02000000 01000000")));
        // The line above takes its checksum from FrameBuilder; this literal pins the checksum
        // independently.
        QVERIFY(latin1(commands.value("EchoCOM2")).endsWith(hexBytes("F605541F")));
        QCOMPARE(latin1(commands.value("Saveconfig")), FrameBuilder::binary(19));
        // An empty body leaves the 28-byte header and the 4-byte checksum.
        QCOMPARE(latin1(commands.value("Saveconfig")).size(), 32);

        // Without Save Config there is no SAVECONFIG.
        QCOMPARE(sortedKeys(serial.page.buildCommands(false)), (QStringList{"COM2", "EchoCOM2"}));
    }

    // QtTest runs connectedPortQuestion once for each row added here. The column names have to
    // match the QFETCH names there.
    void connectedPortQuestion_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("alsoChangeCom2");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<bool>("close");

        const QStringList all{"Cancel", "Submit", "Submit and Reconnect"};
        QTest::newRow("parity, reconnect") << kParity << "E" << false << "Submit and Reconnect" << all
                                           << QStringList{"COM1"} << true << false;
        QTest::newRow("parity, submit") << kParity << "O" << false << "Submit" << all << QStringList{"COM1"}
                                        << false << true;
        // Cancelling drops the change to COM1, and neither the reconnect nor the close flag may be
        // set.
        QTest::newRow("parity, cancel") << kParity << "E" << false << "" << all << QStringList{} << false << false;
        // For a change of data bits the page leaves out the reconnect button, so submitting can
        // only end in a close.
        QTest::newRow("data bits offer no reconnect")
            << kDataBits << "7" << false << "Submit" << QStringList{"Cancel", "Submit"} << QStringList{"COM1"}
            << false << true;
        // With a second port changed as well, the first button has a longer text, and the COM2
        // command survives the cancel.
        QTest::newRow("two rows, cancel drops only COM1")
            << kBaud << "115200" << true << ""
            << QStringList{"Cancel\r\n Current port Settings", "Submit", "Submit and Reconnect"}
            << QStringList{"COM2"} << false << false;
    }

    void connectedPortQuestion()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(bool, alsoChangeCom2);
        QFETCH(QString, answer);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, keys);
        QFETCH(bool, reconnect);
        QFETCH(bool, close);

        QuestionScript script;
        script.answer = answer;
        SerialPage serial;
        serial.combo(1, column)->setCurrentText(value);
        if (alsoChangeCom2)
            serial.combo(2, kParity)->setCurrentText(QStringLiteral("O"));

        const QHash<QString, QString> commands = serial.page.buildCommands(false);
        // One question is asked even when COM2 has changed too.
        QCOMPARE(script.questions.size(), 1);
        QCOMPARE(script.questions.first().title, QStringLiteral("Change settings"));
        QCOMPARE(script.questions.first().text, QString::fromLatin1(kQuestionText));
        QCOMPARE(script.questions.first().buttons.first().role, QMessageBox::RejectRole);
        QCOMPARE(script.buttonTexts(), buttons);
        QCOMPARE(sortedKeys(commands), keys);
        QCOMPARE(serial.page.isReconnectSelected(), reconnect);
        QCOMPARE(serial.page.isCloseSelected(), close);
    }

    void reconnectSettingsHoldTheNewLineSettings()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        SerialPage serial;
        serial.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        serial.combo(1, kParity)->setCurrentText(QStringLiteral("E"));
        // The returned commands don't matter here; the call is needed because it puts the question
        // whose answer selects reconnecting.
        serial.page.buildCommands(false);

        const QMap<eConnectionConfigurationType, QVariant> settings = serial.page.reconnectSettings();
        // These are the numeric enum values of the five settings read below. A missing key would
        // give an empty QVariant and fail those checks.
        QCOMPARE(sortedKeys(settings), (QList<int>{0, 3, 14, 15, 17}));
        QCOMPARE(settings.value(eBaudRate).toUInt(), 115200u);
        QCOMPARE(settings.value(eParity).toString(), QStringLiteral("E"));
        // Data bits, stop bits and flow control were not edited, yet a reconnect needs them, so
        // they come from the row as it stands.
        QCOMPARE(settings.value(eDataBits).toUInt(), 8u);
        QCOMPARE(settings.value(eStopBits).toUInt(), 1u);
        QCOMPARE(settings.value(eFlowControl).toString(), QStringLiteral("N"));
    }

    // Echo does not alter the line settings, so changing it on the connected port needs no
    // confirmation.
    void echoOfConnectedPortAsksNothing()
    {
        QuestionScript script;
        SerialPage serial;
        serial.check(1, kEcho)->setChecked(true);
        const QHash<QString, QString> commands = serial.page.buildCommands(false);
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(sortedKeys(commands), QStringList{"EchoCOM1"});
        QCOMPARE(latin1(commands.value("EchoCOM1")), FrameBuilder::binary(1247, hexBytes("01000000 01000000")));
    }

    // An untouched value the receiver would read otherwise than shown must
    // not be sent along with a change of another column.
    void untranslatableValueIsRefusedWithAMessage_data()
    {
        QTest::addColumn<CSerialConfigRow>("row");
        QTest::addColumn<QString>("named");

        CSerialConfigRow handshake = port("COM2", "UNKNOWN");
        QTest::newRow("handshake UNKNOWN") << handshake << "HandShake";
        CSerialConfigRow unknownPort = port("UNKNOWN");
        QTest::newRow("port UNKNOWN") << unknownPort << "serial port";
        CSerialConfigRow noBaud = port("COM2");
        noBaud.baudRate = 0;
        QTest::newRow("no baud rate") << noBaud << "Baud Rate";
    }

    void untranslatableValueIsRefusedWithAMessage()
    {
        QFETCH(CSerialConfigRow, row);
        QFETCH(QString, named);
        QuestionScript script;
        SerialPage serial({port("COM1"), row});
        // Parity itself is valid. The refusal comes from the row's other value, because a port
        // command carries all line settings together.
        serial.combo(2, kParity)->setCurrentText(QStringLiteral("E"));

        const QHash<QString, QString> commands = serial.page.buildCommands(true);
        // Nothing may be sent at all: although saving is requested, no lone Saveconfig remains.
        QVERIFY2(commands.isEmpty(), qPrintable(sortedKeys(commands).join(',')));
        QCOMPARE(script.warnings.size(), 1);
        QCOMPARE(script.warnings.first().title, QStringLiteral("Warning"));
        QVERIFY2(script.warnings.first().text.contains(named), qPrintable(script.warnings.first().text));
        QVERIFY(script.warnings.first().text.contains(row.port));
    }

    // The echo command carries the port's number, so a port name without one has to be refused
    // here as well.
    void echoOfUnknownPortIsRefused()
    {
        QuestionScript script;
        SerialPage serial({port("COM1"), port("UNKNOWN")});
        serial.check(2, kEcho)->setChecked(true);
        QVERIFY(serial.page.buildCommands(true).isEmpty());
        QCOMPARE(script.warnings.size(), 1);
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("ECHO")));
    }

    void allRowSpreadBuildsEveryChangedPort()
    {
        QuestionScript script;
        // Neither row is COM1, the connected port, so the spread from row 0 does not touch the
        // connection.
        SerialPage serial({port("COM2"), port("COM3")});
        serial.combo(0, kBaud)->setCurrentText(QStringLiteral("57600"));
        const QHash<QString, QString> commands = serial.page.buildCommands(false);
        QCOMPARE(sortedKeys(commands), (QStringList{"COM2", "COM3"}));
        // 57600 is 0xE100, written in little-endian order as 00E10000; the zero after it is parity
        // N.
        QCOMPARE(latin1(commands.value("COM3")),
                 FrameBuilder::binary(1246, hexBytes("03000000 00E10000 00000000 08000000 01000000 00000000 00000000")));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(TestSerialCommands)
#include "tst_serialcommands.moc"
