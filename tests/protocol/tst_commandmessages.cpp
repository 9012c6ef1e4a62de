/*
 * Checks how the message classes render one list of typed fields in two forms: binary frames, and
 * text lines with a header, fields and checksum. Binary results are compared with binary() from
 * FrameBuilder or with literal bytes, and the encoding of single fields has its own table. Text
 * lines take the command name from the message catalogue, so initTestCase loads it before any test
 * runs and cleanupTestCase clears it afterwards. Apart from that catalogue the tests share
 * nothing, as each one creates its own message.
 */
#include <QtTest>

#include <cstring>

#include "CCRC32.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "COrvaneMessage.h"
#include "ShippedCatalogue.h"

using namespace FrameBuilder;

namespace {

constexpr quint16 kSaveConfigId = 19;
constexpr quint16 kConnectImuId = 1428;
// Must stay absent from the catalogue: the tests rely on it having no name.
constexpr quint16 kUnknownId = 65000;

QByteArray u32(quint32 v) { QByteArray b; appendU32(b, v); return b; }
QByteArray f64(double v) { QByteArray b; appendDouble(b, v); return b; }
QByteArray f32(float v) { QByteArray b; appendFloat(b, v); return b; }

// Starts with a new message on each call, so no field from an earlier call can remain in the body.
QByteArray renderBinary(quint16 id, const QList<COrvaneMessage::Field>& fields)
{
    CBinaryMessage message;
    return message.build(id, COrvaneMessage::kCommandKind, fields);
}

} // namespace

class TestCommandMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString path = shippedCataloguePath();
        // If this check fails, Qt Test skips the test functions, so a missing catalogue shows up
        // once and not as many wrong names.
        QVERIFY2(!path.isEmpty(), "the build copies Database.xml beside the tests");
        m_database.load(path);
        // Shows that the load really filled the catalogue. The lookup is static, which is how
        // messages find names without being handed m_database.
        QCOMPARE(CMessageDatabase::messageNameById(kConnectImuId), QString("CONNECTIMU"));
    }

    // The catalogue is process-wide; the application clears it at exit.
    void cleanupTestCase() { m_database.clear(); }

    // A new message has kind 1 and id 0. The name follows the id: setting another id changes it at
    // once, and an id without an entry gives an empty name, not the previous one.
    void constructionValues()
    {
        CBinaryMessage message;
        QCOMPARE(message.kind(), 1);
        QCOMPARE(message.messageId(), quint16(0));
        message.setMessageId(kSaveConfigId);
        QCOMPARE(message.messageName(), QString("SAVECONFIG"));
        message.setMessageId(kUnknownId);
        QCOMPARE(message.messageName(), QString());
    }

    void commandWithoutFieldsIsHeaderAndCrc()
    {
        // fromHex skips the spaces, which only separate the groups. 1300 is the id 19 with its low
        // byte first, and the next-to-last group is the 18 zero bytes that end the header.
        const QByteArray expected = QByteArray::fromHex(
            "AA44121C 1300 00 C0 0000 000000000000000000000000000000000000 D017F9F0");
        const QByteArray bytes = renderBinary(kSaveConfigId, {});
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
        QCOMPARE(bytes, binary(kSaveConfigId));
    }

    // The binary header carries the number and not the name, so a missing catalogue entry must not
    // stop this form.
    void unknownIdStillRendersInBinary()
    {
        QCOMPARE(renderBinary(kUnknownId, {{7, eFieldEnum}}), binary(kUnknownId, u32(7)));
    }

    // The bytes of each type code, the conversions of mismatched variants
    // included: the value is converted numerically to the declared width,
    // never copied from whatever the variant stores.
    void fieldEncoding_data()
    {
        QTest::addColumn<QVariant>("value");
        // A plain int column, so that codes outside the enumeration can be tested as well. The
        // enumerators are cast in the rows because the streamed type has to match the column
        // exactly.
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("char") << QVariant(0x41) << int(eFieldChar) << QByteArray("\x41", 1);
        QTest::newRow("uchar 255") << QVariant(255) << int(eFieldUChar) << QByteArray("\xFF", 1);
        QTest::newRow("short message id") << QVariant(1428) << int(eFieldShort)
                                          << QByteArray::fromHex("9405");
        QTest::newRow("ushort") << QVariant(0xBEEF) << int(eFieldUShort)
                                << QByteArray::fromHex("EFBE");
        // A long field is 4 bytes on the wire, whatever size long has on the platform.
        QTest::newRow("long -2") << QVariant(-2) << int(eFieldLong) << QByteArray::fromHex("FEFFFFFF");
        QTest::newRow("ulong uint max") << QVariant(0xFFFFFFFFu) << int(eFieldULong)
                                        << QByteArray::fromHex("FFFFFFFF");
        QTest::newRow("enum") << QVariant(222) << int(eFieldEnum) << QByteArray::fromHex("DE000000");
        QTest::newRow("double") << QVariant(1.5) << int(eFieldDouble) << f64(1.5);
        QTest::newRow("float") << QVariant(1.5f) << int(eFieldFloat) << f32(1.5f);

        // Only the low 16 bits survive: 0x123456789A ends in 0x789A, written as 9A 78. Values that
        // are too large are cut off, not clamped or refused.
        QTest::newRow("64-bit value in 16-bit field")
            << QVariant(qlonglong(0x123456789ALL)) << int(eFieldShort) << QByteArray::fromHex("9A78");
        QTest::newRow("unsigned 64-bit in 32-bit field")
            << QVariant(qulonglong(0xFFFFFFFF00000005ULL)) << int(eFieldULong)
            << QByteArray::fromHex("05000000");
        // The integer 3 must become the double 3.0. Copying the integer's own bytes would give a
        // tiny number instead.
        QTest::newRow("int in double field") << QVariant(3) << int(eFieldDouble) << f64(3.0);
        QTest::newRow("int in float field") << QVariant(-7) << int(eFieldFloat) << f32(-7.0f);
        QTest::newRow("double in enum field") << QVariant(4.0) << int(eFieldEnum)
                                              << QByteArray::fromHex("04000000");
        QTest::newRow("float in long field") << QVariant(12.0f) << int(eFieldLong)
                                             << QByteArray::fromHex("0C000000");
        QTest::newRow("bool in enum field") << QVariant(true) << int(eFieldEnum)
                                            << QByteArray::fromHex("01000000");
        QTest::newRow("uint in char field") << QVariant(0x1FFu) << int(eFieldChar)
                                            << QByteArray("\xFF", 1);

        // Text is ended by a NUL and filled to a multiple of four. Three characters fit in 4
        // bytes, four need 8, and empty text still takes 4.
        QTest::newRow("text ABC") << QVariant(QString("ABC")) << int(eFieldString)
                                  << QByteArray::fromHex("41424300");
        QTest::newRow("text ABCD") << QVariant(QString("ABCD")) << int(eFieldString)
                                   << QByteArray::fromHex("4142434400000000");
        QTest::newRow("empty text") << QVariant(QString()) << int(eFieldString)
                                    << QByteArray(4, '\0');
        // One byte per character whatever the platform's 8-bit encoding is.
        QTest::newRow("Latin-1 text") << QVariant(QString::fromLatin1("caf\xE9"))
                                      << int(eFieldString) << QByteArray::fromHex("636166E900000000");
        // This length separates the encodings: three Latin-1 bytes and a NUL make 4, while UTF-8
        // would need five bytes and so a field of 8.
        QTest::newRow("Latin-1 text of 3") << QVariant(QString::fromLatin1("\xE9t\xE9"))
                                           << int(eFieldString) << QByteArray::fromHex("E974E900");

        // These codes yield no bytes at all, not even filler, and the value is ignored.
        QTest::newRow("code 9") << QVariant(5) << 9 << QByteArray();
        QTest::newRow("code 10") << QVariant(5) << 10 << QByteArray();
        QTest::newRow("code 12") << QVariant(5) << 12 << QByteArray();
        QTest::newRow("negative code") << QVariant(5) << -1 << QByteArray();
    }

    void fieldEncoding()
    {
        QFETCH(QVariant, value);
        QFETCH(int, typeCode);
        QFETCH(QByteArray, expected);
        QCOMPARE(CBinaryMessage::encodeField(value, typeCode).toHex(' '), expected.toHex(' '));
    }

    void bodyConcatenatesFieldsInOrder()
    {
        // The third field has type code 10 and adds nothing, so the double follows the text
        // directly: 4 + 4 + 8 = 16 bytes.
        const QByteArray bytes = renderBinary(
            1214, {{2, eFieldEnum}, {QString("A"), eFieldString}, {9, 10}, {0.25, eFieldDouble}});
        QCOMPARE(bytes, binary(1214, u32(2) + QByteArray("A\0\0\0", 4) + f64(0.25)));
    }

    void twoEnumsAndADoubleGiveLength16()
    {
        const QByteArray bytes = renderBinary(1, {{1, eFieldEnum}, {2, eFieldEnum}, {1.0, eFieldDouble}});
        QCOMPARE(bytes.size(), 28 + 16 + 4);
        QCOMPARE(quint8(bytes[8]) | (quint8(bytes[9]) << 8), 16);
    }

    // build() must leave the stored fields alone: a second call gives the same bytes, and a
    // parameter added after rendering joins the earlier ones.
    void addParameterAppendsAndRenderingDoesNotChangeTheMessage()
    {
        CBinaryMessage message;
        message.setMessageId(1214);
        message.setKind(COrvaneMessage::kCommandKind);
        message.addParameter(3, eFieldEnum);
        const QByteArray first = message.build();
        QCOMPARE(message.build(), first);
        QCOMPARE(first, binary(1214, u32(3)));
        message.addParameter(4, eFieldEnum);
        QCOMPARE(message.build(), binary(1214, u32(3) + u32(4)));
    }

    void asciiConnectImuLine()
    {
        CAsciiMessage message;
        const QByteArray line = message.build(
            kConnectImuId, COrvaneMessage::kCommandKind,
            {{QString("COM2"), eFieldString}, {QString("13"), eFieldString}});
        // The fields follow the semicolon, separated by commas, and the checksum stands between
        // the star and the closing line break.
        QCOMPARE(line, QByteArray("\r\n#CONNECTIMU,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;COM2,13*61345ce2\r\n"));
    }

    void asciiChecksumIsLowerCaseWithoutLeadingZeros()
    {
        // Scan for a field whose checksum starts with a zero nibble; the
        // written digits must then be fewer than eight.
        for (int value = 0; value < 4096; ++value) {
            CAsciiMessage message;
            const QByteArray line = message.build(kSaveConfigId, COrvaneMessage::kCommandKind,
                                                  {{value, eFieldEnum}});
            // The checksum covers the text between '#' and '*', without either mark. Skipping 3
            // characters passes over CR, LF and '#'.
            const QByteArray content = line.mid(3, line.lastIndexOf('*') - 3);
            const quint32 crc = CCRC32().calculate(content);
            // chopped(2) drops the closing CR and LF, leaving only the digits.
            const QByteArray digits = line.mid(line.lastIndexOf('*') + 1).chopped(2);
            QCOMPARE(digits, QByteArray::number(crc, 16));
            QVERIFY(line.startsWith("\r\n#SAVECONFIG,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;"));
            // Below 0x10000000 the top hex digit is zero, so a value such as 0x0ABCDEF1 is written
            // as the seven digits abcdef1. One such case is enough, and the test ends there.
            if (crc < 0x10000000u) {
                QVERIFY(digits.size() < 8);
                return;
            }
        }
        // Without this the test could pass although no short checksum had ever been checked.
        QFAIL("no checksum with a leading zero found");
    }

    void asciiWithoutFieldsEndsWithSemicolon()
    {
        CAsciiMessage message;
        const QByteArray line = message.build(kSaveConfigId, COrvaneMessage::kCommandKind, {});
        // The semicolon stays even with nothing after it, so the star comes directly behind it.
        QVERIFY(line.startsWith("\r\n#SAVECONFIG,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;*"));
        QVERIFY(line.endsWith("\r\n"));
    }

    void asciiUsesUpperCaseNameAndEmptyNameForUnknownId()
    {
        CAsciiMessage message;
        const QByteArray line = message.build(kUnknownId, COrvaneMessage::kCommandKind, {{1.5, 6}});
        // Only the name is missing: the comma after it remains, so the later header fields keep
        // their positions.
        QVERIFY(line.startsWith("\r\n#,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;1.5*"));
    }

    // A value taken from outside must not add fields or lines to the command.
    void asciiRefusesSeparatorsInFieldText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << "COM2,13";
        QTest::newRow("semicolon") << "COM2;";
        QTest::newRow("star") << "COM2*0";
        QTest::newRow("CR") << "COM2\r";
        // A line feed would end the command early and let the rest of the text start a line of its
        // own.
        QTest::newRow("LF") << "COM2\nFRESET";
    }

    void asciiRefusesSeparatorsInFieldText()
    {
        QFETCH(QString, value);
        CAsciiMessage message;
        // The second field is harmless, yet the whole line must come back empty. Dropping only the
        // bad field would move 13 into its place and send a different command.
        QVERIFY(message.build(kConnectImuId, COrvaneMessage::kCommandKind,
                              {{value, eFieldString}, {13, eFieldEnum}}).isEmpty());
    }

private:
    CMessageDatabase m_database;
};

QTEST_GUILESS_MAIN(TestCommandMessages)
#include "tst_commandmessages.moc"
