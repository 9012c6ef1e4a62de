/*
 * Checks the decoders for dual-antenna heading and for per-port settings, using frames built in
 * memory. A table of malformed frames is run against the decoder looked up by id, and the
 * remaining tests call the decoder classes directly. Several of these classes keep one record per
 * port across calls, so the tests parse a series of frames on one object and then look at the
 * order and content of the records. They also separate two kinds of bad input: frames for which
 * parse returns false, and frames that are accepted but leave the records unchanged.
 */
#include <QtTest>

#include "CDualAntennaDecoders.h"
#include "CPortConfigDecoders.h"
#include "DecoderFrames.h"

using namespace FrameBuilder;
using namespace DecoderFrames;

namespace {

// The NUL is appended before the padding, so an endpoint of 4 bytes takes 8 and not 4. Port and
// protocol fill 8 bytes, hence padding the whole body to a multiple of 4 also aligns the bind
// word.
QByteArray icomEcho(quint32 port, quint32 protocol, const QByteArray& endpoint, quint32 bind,
                    quint16 sequence = 0)
{
    QByteArray b = u32s({port, protocol});
    b += endpoint;
    b.append('\0');
    while (b.size() % 4)
        b.append('\0');
    appendU32(b, bind);
    return withSequence(CIcomConfig::kMessageId, sequence, b);
}

// The closing 1 is the break detection word, which serialConfigIgnoresImpossibleFrames reads back.
QByteArray serialEcho(quint32 port, quint32 baud, quint32 dataBits, quint32 stopBits)
{
    return binary(CSerialConfig::kMessageId, u32s({port, baud, 0, dataBits, stopBits, 0, 1}));
}

} // namespace

// The dual-antenna heading decoders and the per-port configuration decoders.
class TestPortConfigDecoders : public QObject
{
    Q_OBJECT

private slots:
    void rejects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("HEADING2 with the HEADING size") << 1335 << binary(1335, QByteArray(44, '\0'));
        // The body has the right 48 bytes, so the message id alone causes the refusal.
        QTest::newRow("HEADING2 of another id") << 1335 << binary(971, QByteArray(48, '\0'));
        // The echo must be exactly three words, 12 bytes; this row and the next miss that by one
        // word on either side.
        QTest::newRow("DUALANTENNAHEDRA echo 8") << 1761 << binary(1761, QByteArray(8, '\0'));
        QTest::newRow("DUALANTENNAHEDRA echo 16") << 1761 << binary(1761, QByteArray(16, '\0'));
        QTest::newRow("DUALCARDCONFIG echo 3") << 1660 << binary(1660, QByteArray(3, '\0'));
        QTest::newRow("DUALCARDCONFIG response 3") << 1660 << responseWithBody(1660, QByteArray(3, '\0'));
        QTest::newRow("INTERFACEMODE echo 12") << 3 << binary(3, QByteArray(12, '\0'));
        QTest::newRow("INTERFACEMODE response 3") << 3 << responseWithBody(3, QByteArray(3, '\0'));
        QTest::newRow("SERIALCONFIG echo 24") << 1246 << binary(1246, QByteArray(24, '\0'));
        QTest::newRow("ECHO echo 12") << 1247 << binary(1247, QByteArray(12, '\0'));
        QTest::newRow("ICOMCONFIG body shorter than port and protocol")
            << 1248 << binary(1248, QByteArray(6, '\0'));
        QTest::newRow("ICOMCONFIG endpoint without NUL") << 1248 << binary(1248, u32s({23, 2}) + "1234567890");
        // The endpoint and its NUL end at offset 12, where the bind word would need bytes 12 to
        // 15, but the body stops after 14. The explicit length 4 keeps the NUL in the byte array.
        QTest::newRow("ICOMCONFIG bind interface past the body")
            << 1248 << binary(1248, u32s({23, 2}) + QByteArray("abc\0", 4) + QByteArray(2, '\0'));
        QByteArray trailing = icomEcho(23, 2, "host", 0);
        // Appending to the finished frame leaves the body length in its header unchanged, so the
        // frame is 2 bytes longer than that length plus 32.
        trailing.append("XY");
        QTest::newRow("ICOMCONFIG frame longer than body + 32") << 1248 << trailing;
    }

    void rejects()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, frame);
        auto d = decoder(quint16(id));
        QVERIFY(d);
        QVERIFY2(!parseWith(d.get(), frame), "frame accepted");
    }

    // The body adds up to 8 + 24 + 16 = 48 bytes. Before the first parse the status is -1 and the
    // object is not valid; a refused frame afterwards leaves the decoded heading in place.
    void heading2DecodesTheBaseline()
    {
        CHeading2 heading;
        QCOMPARE(heading.getSolutionStatus(), -1);
        QVERIFY(!heading.isValid());
        QByteArray b = u32s({0, 50}) + floats({1.5f, 271.25f, -3.5f, 0.1f, 0.2f, 0.3f});
        b += QByteArray("R1\0\0M0\0\0", 8) + QByteArray(8, '\x05');
        QVERIFY(heading.parse(binary(CHeading2::kMessageId, b)));
        QVERIFY(heading.isValid());
        QCOMPARE(heading.getPositionType(), 50);
        QCOMPARE(heading.getLength(), 1.5f);
        QCOMPARE(heading.getHeading(), 271.25f);
        QCOMPARE(heading.getPitch(), -3.5f);
        QVERIFY(!heading.parse(binary(CHeading2::kMessageId, QByteArray(44, '\0'))));
        QCOMPARE(heading.getHeading(), 271.25f);
    }

    // Settings change with an accepted echo only, so the two-word frame does not turn the switch
    // back to 0. The response flag behaves differently: it is set even by a response whose body is
    // too short to hold a code.
    void dualAntennaHedraKeepsTheLastAcceptedEcho()
    {
        CDualAntennaHedra hedra;
        QCOMPARE(hedra.getSettings().headingSwitch, -1);
        QCOMPARE(hedra.getSettings().firstRate, 0);
        QVERIFY(hedra.parse(binary(CDualAntennaHedra::kMessageId, u32s({1, 20, 5}))));
        QVERIFY(!hedra.parse(binary(CDualAntennaHedra::kMessageId, u32s({0, 1}))));
        QCOMPARE(hedra.getSettings().headingSwitch, 1);
        QCOMPARE(hedra.getSettings().firstRate, 20);
        QCOMPARE(hedra.getSettings().secondRate, 5);
        QVERIFY(!hedra.parse(responseWithBody(CDualAntennaHedra::kMessageId, QByteArray(2, '\0'))));
        QVERIFY2(hedra.isResponse(), "the flag follows a refused response");
        QVERIFY(hedra.parse(response(CDualAntennaHedra::kMessageId, 1)));
        QCOMPARE(hedra.getResponseId(), 1);
    }

    // Four bytes are the minimum here and not the exact size, so the extra word 99 is ignored.
    void dualCardConfigReadsTheFirstWordOfALongerEcho()
    {
        CDualCardConfig config;
        QCOMPARE(config.getSetting(), -1);
        QVERIFY(config.parse(binary(CDualCardConfig::kMessageId, u32s({2, 99}))));
        QCOMPARE(config.getSetting(), 2);
    }

    // The third frame names port 1 again with modes 9 and 14. Its record is overwritten at index 0
    // instead of moving behind port 2, and the sequence number is the one from the latest frame.
    void interfaceModeReplacesTheRecordOfASeenPort()
    {
        CInterfaceMode mode;
        QVERIFY(mode.parse(withSequence(CInterfaceMode::kMessageId, 2, u32s({1, 6, 6, 1}))));
        QVERIFY(mode.parse(withSequence(CInterfaceMode::kMessageId, 1, u32s({2, 0, 1, 1}))));
        QVERIFY(mode.parse(withSequence(CInterfaceMode::kMessageId, 0, u32s({1, 9, 14, 0}))));
        const QList<CInterfaceModeInfo> records = mode.getInterfaceModes();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).port, quint32(1));
        QCOMPARE(records.at(0).receiveMode, quint32(9));
        QCOMPARE(records.at(0).transmitMode, quint32(14));
        QCOMPARE(records.at(1).port, quint32(2));
        QCOMPARE(mode.getSequence(), quint16(0));
        QCOMPARE(mode.getPortNames().size(), 2);
    }

    // A refused response still moves the sequence number and the response flag.
    void refusedResponseMovesSequenceAndFlag()
    {
        CEcho echo;
        QVERIFY(echo.parse(withSequence(CEcho::kMessageId, 3, u32s({6, 1}))));
        // The last argument marks the frame as a response, and 3 bytes are too few for a response
        // code. The echo setting stored by the first frame survives.
        QVERIFY(!echo.parse(withSequence(CEcho::kMessageId, 0, QByteArray(3, '\0'), true)));
        QCOMPARE(echo.getSequence(), quint16(0));
        QVERIFY(echo.isResponse());
        QCOMPARE(echo.getEchoSettings().size(), 1);
        QCOMPARE(echo.getEchoSettings().at(0).echoSwitch, quint32(1));
    }

    // Frames with 9 data bits or 3 stop bits return true but store nothing. After the second of
    // them port 1 still has 115200 baud, so a caller cannot take a true result as proof that a
    // record changed.
    void serialConfigIgnoresImpossibleFrames()
    {
        CSerialConfig serial;
        QVERIFY2(serial.parse(serialEcho(1, 115200, 9, 1)), "9 data bits accepted");
        QVERIFY(serial.getSerialConfigs().isEmpty());
        QVERIFY(serial.parse(serialEcho(1, 115200, 8, 1)));
        QVERIFY(serial.parse(serialEcho(1, 9600, 8, 3)));
        QCOMPARE(serial.getSerialConfigs().size(), 1);
        QCOMPARE(serial.getSerialConfigs().at(0).baudRate, quint32(115200));
        QVERIFY(serial.parse(serialEcho(2, 9600, 7, 2)));
        QCOMPARE(serial.getSerialConfigs().at(1).dataBits, quint32(7));
        QCOMPARE(serial.getSerialConfigs().at(1).breakDetection, quint32(1));
    }

    void icomBindInterfaceFollowsThePaddedEndpoint_data()
    {
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<int>("bindOffset");
        // The offset is 8 plus the endpoint and its NUL, rounded up to a multiple of 4: 8 + 5 = 13
        // gives 16, and the 17 characters of the last row give 8 + 18 = 26, so 28.
        QTest::newRow("4 bytes") << QByteArray("1234") << 16;
        QTest::newRow("3 bytes") << QByteArray("123") << 12;
        QTest::newRow("empty") << QByteArray() << 12;
        QTest::newRow("host and port") << QByteArray("192.168.1.10:3001") << 28;
    }

    void icomBindInterfaceFollowsThePaddedEndpoint()
    {
        QFETCH(QByteArray, endpoint);
        QFETCH(int, bindOffset);
        const QByteArray frame = icomEcho(24, 2, endpoint, 0xBEEF);
        // Checks the helper before the decoder: the body starts after 28 header bytes, and the low
        // byte of 0xBEEF comes first in little-endian order.
        QCOMPARE(quint8(frame.at(28 + bindOffset)), quint8(0xEF));
        CIcomConfig icom;
        QVERIFY(icom.parse(frame));
        QCOMPARE(icom.getIcomConfigs().size(), 1);
        QCOMPARE(icom.getIcomConfigs().at(0).endpoint, QString::fromLatin1(endpoint));
        QCOMPARE(icom.getIcomConfigs().at(0).bindInterface, quint32(0xBEEF));
        QCOMPARE(icom.getIcomConfigs().at(0).protocol, quint32(2));
    }

    // The text is cut to 80 characters, but the bind word must be located from the full 90: 8 + 91
    // = 99, padded to 100. Working from the shortened text would give offset 92, which still lies
    // inside the endpoint.
    void icomEndpointIsKeptToEightyBytes()
    {
        CIcomConfig icom;
        QVERIFY(icom.parse(icomEcho(23, 3, QByteArray(90, 'h'), 7)));
        QCOMPARE(icom.getIcomConfigs().at(0).endpoint, QString(80, 'h'));
        QCOMPARE(icom.getIcomConfigs().at(0).bindInterface, quint32(7));
        QVERIFY(icom.parse(icomEcho(23, 2, "a:1", 8)));
        QCOMPARE(icom.getIcomConfigs().size(), 1);
        QCOMPARE(icom.getIcomConfigs().at(0).endpoint, QString("a:1"));
    }

    // The conversions differ in how they treat case and unknown input. Echo switch text matches in
    // lower case, while port and protocol names do not. A failed lookup gives -1 for switch and
    // protocol but 0 for a port, and the texts for unknown numbers are "Unknown", "UNKNOWN" and an
    // empty string.
    void valueTexts()
    {
        QCOMPARE(CEcho::echoSwitchToText(1), QString("ON"));
        QCOMPARE(CEcho::echoSwitchToText(-1), QString("Unknown"));
        QCOMPARE(CEcho::echoSwitchToText(2), QString("Unknown"));
        QCOMPARE(CEcho::echoSwitchFromText("on"), 1);
        QCOMPARE(CEcho::echoSwitchFromText("maybe"), -1);
        QCOMPARE(CIcomConfig::icomPortToText(29), QString("ICOM4"));
        QCOMPARE(CIcomConfig::icomPortToText(4), QString("UNKNOWN"));
        QCOMPARE(CIcomConfig::icomPortFromText("ICOM5"), 46);
        QCOMPARE(CIcomConfig::icomPortFromText("icom1"), 0);
        QCOMPARE(CIcomConfig::icomProtocolToText(3), QString("UDP"));
        QCOMPARE(CIcomConfig::icomProtocolToText(4), QString());
        QCOMPARE(CIcomConfig::icomProtocolFromText("TCP"), 2);
        QCOMPARE(CIcomConfig::icomProtocolFromText("tcp"), -1);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPortConfigDecoders)
#include "tst_portconfigdecoders.moc"
