/*
 * Checks that command builders turn their arguments into exact binary frames: a 28-byte header, a
 * little-endian body and a 4-byte CRC, handed back as a QString with one character per byte. The
 * tests are mostly table driven: a function ending in _data fills rows, and Qt Test runs its
 * partner once per row. One table compares builders with frames that binary() assembles from a
 * separate field list, while other tests use written-out hex, so header and CRC are also pinned
 * without help from binary(). Softload data has its own group because that builder parses hex text
 * and must reject bad input. The test class holds no state, so the tests do not depend on their
 * order.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CFrameBuilder.h"
#include "CommandEncoders.h"

using namespace FrameBuilder;

namespace {

// The append functions write into an array passed to them. These wrappers return a fresh array
// instead, so an expected body can be written as a sum of fields in wire order. The chosen wrapper
// fixes the width: u16 adds 2 bytes, u32, i32 and f32 add 4, f64 adds 8.
QByteArray u16(quint16 v) { QByteArray b; appendU16(b, v); return b; }
QByteArray u32(quint32 v) { QByteArray b; appendU32(b, v); return b; }
QByteArray i32(qint32 v) { QByteArray b; appendI32(b, v); return b; }
QByteArray f32(float v) { QByteArray b; appendFloat(b, v); return b; }
QByteArray f64(double v) { QByteArray b; appendDouble(b, v); return b; }

// Packs the doubles back to back with no count or padding, so six values give 48 bytes. The caller
// must pass a count no larger than the array, since nothing here can check it.
QByteArray f64s(const double* values, int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        appendDouble(b, values[i]);
    return b;
}

// Takes the data already decoded and does not compare its length with count, so a caller must pass
// a matching pair. The body is 8 bytes of address and count followed by the raw data, with no
// padding to a multiple of four.
QByteArray softloadDataFrame(quint32 address, quint32 count, const QByteArray& data)
{
    BinaryHeader header;
    header.messageId = 1218;
    // This message does not use the port byte found in the other frames: 0xDE replaces the 0xC0
    // seen in the hex literals below. The header fields not set here keep the defaults of
    // BinaryHeader.
    header.portAddress = 0xDE;
    return binary(header, u32(address) + u32(count) + data);
}

} // namespace

class TestCommandEncoders : public QObject
{
    Q_OBJECT

private slots:
    // Every encoder against a frame built independently from its field list.
    void encodesCommand_data()
    {
        // The column types must match what the rows stream in and what QFETCH asks for, otherwise
        // Qt Test stops with a type error. Builders return QString and binary() returns
        // QByteArray, hence two different types for the same bytes.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("expected");

        const int imu[2] = {13, 41};
        // The elements differ from one another, so a builder that swaps two of them, or repeats
        // one, produces different bytes and fails its row.
        const double six[6] = {0.1, -0.2, 1.25, 0.01, 0.02, 0.03};
        const double three[3] = {-1.5, 2.0, 0.75};
        const InitAzimuthValues azimuth{123.5, 2.5f};
        // Holds a leading integer, six floats and a trailing signed integer. The floats are exact
        // in binary and all different, and the -1 shows that the last field keeps its sign bits.
        const InsFrameValues frame{4, {1.f, 2.f, 3.f, 0.5f, 0.25f, 0.125f}, -1};

        QTest::newRow("ALIGNMENTMODE") << buildAlignmentModeCommand(3) << binary(1214, u32(3));
        QTest::newRow("APPLYVEHICLEBODYROTATION")
            << buildApplyVehicleBodyRotationCommand(1) << binary(1071, u32(1));
        QTest::newRow("CONNECTIMU") << buildConnectImuCommand(imu) << binary(1428, u32(13) + u32(41));
        // The largest 32-bit value must come through as FF FF FF FF, which would fail if the
        // argument were clamped or passed through a narrower type on its way.
        QTest::newRow("DUALANTENNAHEDRA") << buildDualAntennaHedraCommand(1, 10u, 0xFFFFFFFFu)
                                          << binary(1761, u32(1) + u32(10) + u32(0xFFFFFFFFu));
        QTest::newRow("DUALCARDCONFIG") << buildDualCardConfigCommand(2) << binary(1660, u32(2));
        QTest::newRow("ECHO") << buildEchoCommand(32, 1) << binary(1247, u32(32) + u32(1));
        QTest::newRow("HEAVEFILTER") << buildHeaveFilterCommand(1) << binary(1427, u32(1));
        QTest::newRow("SETIMUORIENTATION") << buildSetImuOrientationCommand(5) << binary(567, u32(5));
        // The address has 16 characters, already a multiple of four. The terminating NUL still
        // needs room, so the text grows by a whole group of four to 20 bytes. The final 1 is not
        // an argument; the builder supplies it.
        QTest::newRow("ICOMCONFIG")
            << buildIcomConfigCommand(23, 2, "192.168.1.1:3001")
            << binary(1248, u32(23) + u32(2) + QByteArray("192.168.1.1:3001\0\0\0\0", 20) + u32(1));
        QTest::newRow("INTERFACEMODE") << buildInterfaceModeCommand(64, 1, 2, 0)
                                       << binary(3, u32(64) + u32(1) + u32(2) + u32(0));
        // The builder takes no argument, yet the body is not empty: it carries one zero word.
        // SAVECONFIG below differs in having no body at all.
        QTest::newRow("RESET") << buildResetCommand() << binary(18, u32(0));
        QTest::newRow("SBASCONTROL") << buildSbasControlCommand(1, 3, 138u, 0)
                                     << binary(652, u32(1) + u32(3) + u32(138) + u32(0));
        QTest::newRow("SBASECUTOFF") << buildSbasECutoffCommand(-5.5f) << binary(1000, f32(-5.5f));
        // The body has a second double, fixed at zero, after the timeout that the caller gives.
        // That makes 4 + 8 + 8 = 20 bytes.
        QTest::newRow("SBASTIMEOUT") << buildSbasTimeoutCommand(1, 180.0)
                                     << binary(1001, u32(1) + f64(180.0) + f64(0.0));
        QTest::newRow("SAVECONFIG") << buildSaveConfigCommand() << binary(19);
        QTest::newRow("SERIALCONFIG")
            << buildSerialConfigCommand(32, 115200u, 0, 8u, 1u, 0, 1)
            << binary(1246, u32(32) + u32(115200) + u32(0) + u32(8) + u32(1) + u32(0) + u32(1));
        QTest::newRow("SETHEAVEWINDOW") << buildSetHeaveWindowCommand(-30) << binary(1383, i32(-30));
        QTest::newRow("SETIMUTOANTOFFSET") << buildSetImuToAntOffsetCommand(six)
                                           << binary(383, f64s(six, 6));
        QTest::newRow("SETIMUTOANTOFFSET2") << buildSetImuToAntOffset2Command(six)
                                            << binary(1205, f64s(six, 6));
        QTest::newRow("SETINSOFFSET") << buildSetInsOffsetCommand(three) << binary(676, f64s(three, 3));
        QTest::newRow("SETINSPROFILE") << buildSetInsProfileCommand(4) << binary(1944, u32(4));
        QTest::newRow("SETINITAZIMUTH") << buildSetInitAzimuthCommand(&azimuth)
                                        << binary(863, f64(123.5) + f32(2.5f));
        // Rotation and translation share one body layout and differ only in message id, so the
        // common part is built once: 4 bytes for the leading integer plus 6 times 4 for the
        // floats. The signed trailer brings it to 32 bytes.
        QByteArray frameBody = u32(4);
        for (float v : frame.values)
            frameBody += f32(v);
        QTest::newRow("SETINSROTATION") << buildSetInsRotationCommand(&frame)
                                        << binary(1921, frameBody + i32(-1));
        QTest::newRow("SETINSTRANSLATION") << buildSetInsTranslationCommand(&frame)
                                           << binary(1920, frameBody + i32(-1));
        QTest::newRow("SOFTLOADCOMMIT") << buildSoftloadCommitCommand() << binary(475, u32(1));
        QTest::newRow("SOFTLOADRESET") << buildSoftloadResetCommand() << binary(476, u32(1));
        // Four characters need a NUL, so the text takes 8 bytes rather than 4. The explicit length
        // is required because QByteArray would otherwise stop at the first NUL of the literal.
        QTest::newRow("SOFTLOADSETUP") << buildSoftloadSetupCommand(2, "OEM7")
                                       << binary(1219, u32(2) + QByteArray("OEM7\0\0\0\0", 8));
        QTest::newRow("SOFTLOADSREC") << buildSoftloadSrecCommand("S0030000FC00")
                                      << binary(477, QByteArray("S0030000FC00\0\0\0\0", 16) + u32(1));
        QTest::newRow("VEHICLEBODYROTATION") << buildVehicleBodyRotationCommand(six)
                                             << binary(642, f64s(six, 6));
        // The trailing zero word is written by the builder and has no matching argument.
        QTest::newRow("ELEVATIONCUTOFF") << buildElevationCutoffCommand(3, 12.5f)
                                         << binary(1735, u32(3) + f32(12.5f) + u32(0));
        QTest::newRow("FIX") << buildFixCommand(3, 51.0750125, -114.0712345678, 1048.2513)
                             << binary(44, u32(3) + f64(51.0750125) + f64(-114.0712345678)
                                               + f64(1048.2513));
        QTest::newRow("POSAVE") << buildPosaveCommand(1, 0.5f, 2.5f, 3.0f)
                                << binary(173, u32(1) + f32(0.5f) + f32(2.5f) + f32(3.0f));
        // A separate function from buildSaveConfigCommand, but it must give the same frame, so a
        // change to one has to be matched in the other.
        QTest::newRow("wizard SAVECONFIG") << buildPageSaveConfigCommand() << binary(19);
        QTest::newRow("GENERATEDIFFCORRECTIONS") << buildGenerateDiffCorrectionsCommand(3, 2)
                                                 << binary(1296, u32(3) + u32(2));
        QTest::newRow("PSRDIFFSOURCETIMEOUT") << buildPsrdiffSourceTimeoutCommand(2, 3600u)
                                              << binary(1449, u32(2) + u32(3600));
        QTest::newRow("PSRDIFFTIMEOUT") << buildPsrdiffTimeoutCommand(1000u) << binary(1450, u32(1000));
        QTest::newRow("wizard INTERFACEMODE") << encodeInterfaceModeCommand(2, 14, 1, 1)
                                              << binary(3, u32(2) + u32(14) + u32(1) + u32(1));
        QTest::newRow("MOVINGBASESTATION") << encodeMovingBaseStationCommand(1) << binary(763, u32(1));
        QTest::newRow("GENERATERTKCORRECTIONS") << encodeGenerateRtkCorrectionsCommand(14, 2)
                                                << binary(1260, u32(14) + u32(2));
        QTest::newRow("RTKTIMEOUT") << encodeRtkTimeoutCommand(60u) << binary(910, u32(60));
        // The id takes two bytes and the last two arguments one byte each, so the body is 4 + 2 +
        // 1 + 1 = 8 bytes. Writing them as 32-bit words like the other integers would double it to
        // 16.
        QTest::newRow("UNLOG") << encodeUnlogCommand(64, 1004, 64, 0)
                               << binary(36, u32(64) + u16(1004) + QByteArray("\x40\x00", 2));
        QTest::newRow("ITSPECTRALANALYSIS") << buildItSpectralAnalysisCommand(3, 8, 500u, 5, 2u, 4u)
                                            << binary(1967, u32(3) + u32(8) + u32(500) + u32(5) + u32(2) + u32(4));
        QTest::newRow("ITFRONTENDMODE") << buildItFrontEndModeCommand(5, 1) << binary(2039, u32(5) + u32(1));
        QTest::newRow("ITPROGFILTCONFIG") << buildItProgFiltConfigCommand(0, 1, 0, 0, 1575.0f, 0.5f)
                                          << binary(2000, u32(0) + u32(1) + u32(0) + u32(0) + f32(1575.0f)
                                                              + f32(0.5f));
        QTest::newRow("ITBANDPASSCONFIG") << buildItBandPassConfigCommand(5, 0, 1176.0f)
                                          << binary(1999, u32(5) + u32(0) + f32(1176.0f));
        // Written as hex to show the whole 24-byte body: the word 1, five '0' characters padded
        // with three NULs, two zero words, then 70 17 00 00, which is 0x1770 or 6000. That last
        // word is not an argument.
        QTest::newRow("ASSIGNLBANDBEAM AUTO")
            << buildAssignLbandBeamCommand(1, "00000", 0u, 0u)
            << binary(1733, QByteArray::fromHex("010000003030303030000000000000000000000070170000"));
        // The literal is four bytes: A, B, the digit '0' and one NUL. A two-letter name therefore
        // carries a digit before its terminator and is not simply filled up with NULs.
        QTest::newRow("ASSIGNLBANDBEAM short name")
            << buildAssignLbandBeamCommand(2, "AB", 1545000000u, 1200u)
            << binary(1733, u32(2) + QByteArray("AB0\0", 4) + u32(1545000000u) + u32(1200) + u32(6000));
        // Eight letters fill two groups of four, so the terminator adds a third and the name takes
        // 12 bytes. The words after it move by four compared with a five-letter name, so the body
        // has no fixed length.
        QTest::newRow("ASSIGNLBANDBEAM eight letters")
            << buildAssignLbandBeamCommand(2, "98W_LONG", 7u, 9u)
            << binary(1733, u32(2) + QByteArray("98W_LONG\0\0\0\0", 12) + u32(7) + u32(9) + u32(6000));
        QTest::newRow("PPPTIMEOUT") << buildPppTimeoutCommand(60u) << binary(1560, u32(60));
        QTest::newRow("PPPSOURCE") << buildPppSourceCommand(100) << binary(1707, u32(100));
        // Mixes widths: one word, three doubles and four floats, 4 + 24 + 16 = 44 bytes. The last
        // float is a zero supplied by the builder.
        QTest::newRow("PPPSEED")
            << buildPppSeedCommand(1, 51.123456789, -114.987654321, 1045.1234, 0.5f, 0.25f, 1.5f)
            << binary(1544, u32(1) + f64(51.123456789) + f64(-114.987654321) + f64(1045.1234) + f32(0.5f)
                                + f32(0.25f) + f32(1.5f) + f32(0.0f));
        QTest::newRow("PPPCONVERGEDCRITERIA") << buildPppConvergedCriteriaCommand(1, 0.5f)
                                              << binary(1566, u32(1) + f32(0.5f));
        QTest::newRow("PPPBASICCONVERGEDCRITERIA") << buildPppBasicConvergedCriteriaCommand(2, 0.25f)
                                                   << binary(1949, u32(2) + f32(0.25f));
        // Argument order and wire order differ: the port, 222, is the last argument but the first
        // field. The 16-bit id is followed by two zero bytes, which keep the next word on a
        // four-byte boundary.
        QTest::newRow("LOG")
            << buildLogCommand(42, 2, 0.5, 0.25, 1, 222)
            << binary(1, u32(222) + u16(42) + QByteArray(2, '\0') + u32(2) + f64(0.5) + f64(0.25) + u32(1));
    }

    void encodesCommand()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, expected);
        // Comparing spaced hex makes a failure readable, since the raw frames contain NULs and
        // unprintable bytes. toLatin1 turns each character below 256 back into the byte it stands
        // for.
        QCOMPARE(command.toLatin1().toHex(' '), expected.toHex(' '));
        QCOMPARE(command.size(), expected.size());
    }

    void firstSpectralAnalysisCommandIsTheKnownFrame()
    {
        const QByteArray bytes = buildItSpectralAnalysisCommand(1, 0, 200u, 1, 1u, 1u).toLatin1();
        QCOMPARE(bytes.size(), 56);
        // Read in little-endian order, AF 07 is 0x07AF, the id 1967, and the final 18 00 is the
        // body length 24. With the 28-byte header and 4-byte CRC this gives the 56 bytes checked
        // above.
        QCOMPARE(bytes.left(10), QByteArray::fromHex("AA44121CAF0700C01800"));
        QCOMPARE(bytes.mid(10, 18), QByteArray(18, '\0'));
        // Six words in argument order; C8 is 200. The CRC is checked separately below, so a
        // failure shows whether the body or only the checksum is wrong.
        QCOMPARE(bytes.mid(28, 24), QByteArray::fromHex("0100000000000000C8000000010000000100000001000000"));
        QCOMPARE(bytes.right(4), QByteArray::fromHex("93521B33"));
    }

    void saveConfigIsThe32ByteFrame()
    {
        const QString command = buildSaveConfigCommand();
        QCOMPARE(command.size(), 32);
        // 36 hex digits stand for the 18 zero bytes that end the header. Bytes 8 and 9 are zero
        // too because there is no body, so the CRC follows the header directly.
        QCOMPARE(command.toLatin1(),
                 QByteArray::fromHex("AA44121C130000C00000" + QByteArray(36, '0') + "D017F9F0"));
    }

    // The wizards' position commands as the receiver sees them, CRC included.
    void positionCommandsAreTheReceiversFrames_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("expectedHex");
        QTest::addColumn<int>("bodyLength");

        // 56 digits are 28 zero bytes: the word and three doubles of a FIX whose arguments are all
        // zero.
        const QByteArray zeros28(56, '0');
        QTest::newRow("wizard SAVECONFIG")
            << buildPageSaveConfigCommand()
            << QByteArray("AA44121C130000C00000" + QByteArray(36, '0') + "D017F9F0") << 0;
        QTest::newRow("FIX none")
            << buildFixCommand(0, 0.0, 0.0, 0.0)
            << QByteArray("AA44121C2C0000C01C00" + QByteArray(36, '0') + zeros28 + "59953532") << 28;
        // The 0.01 reaches the wire even though the first argument is 0: as a float it is
        // 0x3C23D70A, stored as 0A D7 23 3C. The builder must not blank the other fields when the
        // first one is zero.
        QTest::newRow("POSAVE off")
            << buildPosaveCommand(0, 0.01f, 0.0f, 0.0f)
            << QByteArray("AA44121CAD0000C01000" + QByteArray(36, '0') + "000000000AD7233C"
                          + QByteArray(16, '0') + "F957C0F4")
            << 16;
        QTest::newRow("MOVINGBASESTATION off")
            << encodeMovingBaseStationCommand(0)
            << QByteArray("AA44121CFB0200C00400" + QByteArray(36, '0') + "00000000D18E717F") << 4;
        QTest::newRow("SBASCONTROL AUTO")
            << buildSbasControlCommand(1, 1, 0u, 0)
            << QByteArray("AA44121C8C0200C01000" + QByteArray(36, '0') + "01000000010000000000000000000000E390D861")
            << 16;
        // The float -5 is 0xC0A00000, so the body reads 00 00 A0 C0, and E8 03 in the header is
        // the id 1000.
        QTest::newRow("SBASECUTOFF -5")
            << buildSbasECutoffCommand(-5.0f)
            << QByteArray("AA44121CE80300C00400" + QByteArray(36, '0') + "0000A0C03E3D1F3D") << 4;
        // 180 as a double is 0x4066800000000000, which ends in 80 66 40 when stored low byte
        // first. The 16 digits after it are the fixed second double.
        QTest::newRow("SBASTIMEOUT SET 180")
            << buildSbasTimeoutCommand(2, 180.0)
            << QByteArray("AA44121CE90300C01400" + QByteArray(36, '0') + "020000000000000000806640"
                          + QByteArray(16, '0') + "4C9A2CE4")
            << 20;
        QTest::newRow("ASSIGNLBANDBEAM off")
            << buildAssignLbandBeamCommand(0, "00000", 0u, 0u)
            << QByteArray("AA44121CC50600C01800" + QByteArray(36, '0')
                          + "000000003030303030000000000000000000000070170000C50227C9")
            << 24;
        QTest::newRow("INTERFACEMODE COM2 RTCMV3")
            << encodeInterfaceModeCommand(2, 14, 1, 1)
            << QByteArray("AA44121C030000C01000" + QByteArray(36, '0')
                          + "020000000E000000010000000100000095BF3299")
            << 16;
    }

    void positionCommandsAreTheReceiversFrames()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, expectedHex);
        QFETCH(int, bodyLength);
        const QByteArray bytes = command.toLatin1();
        // Both sides are put in upper case because toHex writes lower case while the table uses
        // capitals.
        QCOMPARE(bytes.toHex().toUpper(), expectedHex.toUpper());
        QCOMPARE(bytes.size(), 28 + bodyLength + 4);
    }

    // The other builders' bodies have the widths the receiver expects.
    void diffCorrectionBuildersHaveTheirBodyLengths_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("bodyLength");
        QTest::newRow("GENERATEDIFFCORRECTIONS") << buildGenerateDiffCorrectionsCommand(2, 1) << 8;
        QTest::newRow("PSRDIFFSOURCETIMEOUT") << buildPsrdiffSourceTimeoutCommand(1, 0u) << 8;
        QTest::newRow("PSRDIFFTIMEOUT") << buildPsrdiffTimeoutCommand(300u) << 4;
        QTest::newRow("UNLOG") << encodeUnlogCommand(64, 1004, 64, 0) << 8;
        QTest::newRow("RTKTIMEOUT") << encodeRtkTimeoutCommand(60u) << 4;
    }

    void diffCorrectionBuildersHaveTheirBodyLengths()
    {
        QFETCH(QString, command);
        QFETCH(int, bodyLength);
        const QByteArray bytes = command.toLatin1();
        // Joins the little-endian length field by hand. The quint8 casts matter: where char is
        // signed, a byte above 127 would turn negative and spoil the result.
        QCOMPARE(quint8(bytes[8]) | (quint8(bytes[9]) << 8), bodyLength);
        QCOMPARE(bytes.size(), 28 + bodyLength + 4);
    }

    void logCommandIs64BytesAndCarriesTheOffset()
    {
        const QString command = buildLogCommand(42, 2, 1.0, 0.125, 0, 222);
        QCOMPARE(command.size(), 64);
        const QByteArray bytes = command.toLatin1();
        QCOMPARE(quint8(bytes[8]), quint8(32));
        // The offset follows the port (4), the id with its two filler bytes (4), the next word (4)
        // and the period (8), so it starts 20 bytes into the body. Period and offset differ here,
        // so swapping them would be noticed.
        QCOMPARE(bytes.mid(28 + 20, 8), f64(0.125));
    }

    // 12 characters plus the NUL round up to 16 bytes, and the builder's closing word makes 20.
    void softloadSrecTextOf12HasLength20()
    {
        const QByteArray bytes = buildSoftloadSrecCommand("S10B00000000").toLatin1();
        QCOMPARE(quint8(bytes[8]) | (quint8(bytes[9]) << 8), 20);
    }

    // Characters are the bytes one for one, NUL and bytes above 127 included.
    void resultCharactersAreTheBytes()
    {
        // 0x80FF00 is stored as 00 FF 80 00 at offset 32, after the header and the first word. It
        // puts NULs and bytes above 127 into one field; a conversion through UTF-8 would turn FF
        // and 80 into two bytes each.
        const QString command = buildDualAntennaHedraCommand(0, 0x80FF00u, 0);
        const QByteArray bytes = command.toLatin1();
        for (int i = 0; i < command.size(); ++i)
            QCOMPARE(command.at(i).unicode(), ushort(quint8(bytes[i])));
        QCOMPARE(command.mid(32, 4), QString::fromLatin1("\0\xFF\x80\0", 4));
    }

    // An empty string means that no command was built. It cannot be confused with a command
    // without fields, which still has 32 bytes.
    void nullRecordGivesEmptyCommand()
    {
        QVERIFY(buildConnectImuCommand(nullptr).isEmpty());
        QVERIFY(buildSetImuToAntOffsetCommand(nullptr).isEmpty());
        QVERIFY(buildSetInsRotationCommand(nullptr).isEmpty());
        QVERIFY(buildSetInitAzimuthCommand(nullptr).isEmpty());
    }

    void softloadData_data()
    {
        QTest::addColumn<quint32>("address");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QByteArray>("bytes");

        // Both texts are joined in order into one run of bytes, and the digits may be in either
        // case.
        QTest::newRow("two texts, 3 bytes") << 0x1000u << 3u << QStringList{"A1b2", "FF"}
                                            << QByteArray::fromHex("A1B2FF");
        // Each text is decoded by itself: "7" gives 07 and "C" gives 0C. Joining the texts first
        // would give the single byte 7C and no longer match the count of 2.
        QTest::newRow("final single digit") << 0x20u << 2u << QStringList{"7", "C"}
                                            << QByteArray::fromHex("070C");
        QTest::newRow("no data") << 0u << 0u << QStringList{} << QByteArray();
    }

    void softloadData()
    {
        QFETCH(quint32, address);
        QFETCH(quint32, count);
        QFETCH(QStringList, data);
        QFETCH(QByteArray, bytes);
        const QByteArray command = buildSoftloadDataCommand(address, count, data).toLatin1();
        QCOMPARE(command.toHex(' '), softloadDataFrame(address, count, bytes).toHex(' '));
    }

    void softloadDataBodyOf11Bytes()
    {
        const QByteArray command = buildSoftloadDataCommand(0x8000, 3, {"0102", "03"}).toLatin1();
        QCOMPARE(quint8(command[7]), quint8(0xDE));
        // 4 bytes of address, 4 of count and 3 of data. The odd length shows that the data is not
        // padded.
        QCOMPARE(quint8(command[8]) | (quint8(command[9]) << 8), 11);
        QCOMPARE(command.size(), 28 + 11 + 4);
    }

    // A firmware image is never altered silently: bad input gives no command.
    void softloadDataRefusesBadInput_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QString>("debugText");

        QTest::newRow("non-hex pair") << 2u << QStringList{"0G", "12"}
                                      << "CONVERSION ERROR SOFTLOADDATA COMMAND";
        // Sign, space and 0x prefix are forms that common number parsers accept. Their counts
        // agree with the number of character pairs, so only a strict check of both digits can
        // reject them.
        QTest::newRow("sign") << 1u << QStringList{"+1"} << "CONVERSION ERROR SOFTLOADDATA COMMAND";
        QTest::newRow("space") << 1u << QStringList{" F"} << "CONVERSION ERROR SOFTLOADDATA COMMAND";
        QTest::newRow("0x prefix") << 2u << QStringList{"0x12"}
                                   << "CONVERSION ERROR SOFTLOADDATA COMMAND";
        QTest::newRow("count too large") << 4u << QStringList{"010203"} << "byte count";
        QTest::newRow("count too small") << 1u << QStringList{"0102"} << "byte count";
        // The header stores the length in 16 bits. 65528 data bytes plus 8 for address and count
        // make 65536, one more than fits. The count matches the text, so size is the only reason
        // for refusal.
        QTest::newRow("longer than a message") << 65528u << QStringList{QString(65528 * 2, 'A')}
                                               << "too many data bytes";
    }

    void softloadDataRefusesBadInput()
    {
        QFETCH(quint32, count);
        QFETCH(QStringList, data);
        QFETCH(QString, debugText);
        // Created before the builder runs, so that the message is there to be searched. The
        // expected text also tells the refusals apart, as each of them returns the same empty
        // string.
        CDebugCapture capture;
        QVERIFY(buildSoftloadDataCommand(0x40, count, data).isEmpty());
        QVERIFY2(capture.contains(debugText), qPrintable(capture.messages().join('\n')));
    }

    void softloadDataLargestBodyFits()
    {
        // The other side of the limit: 65527 + 8 = 65535, which fills the length field with FF FF.
        const QByteArray command =
            buildSoftloadDataCommand(0, 65527, {QString(65527 * 2, '5')}).toLatin1();
        QCOMPARE(quint8(command[8]) | (quint8(command[9]) << 8), 0xFFFF);
    }
};

// Supplies a main() that needs no display. The moc file has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandEncoders)
#include "tst_commandencoders.moc"
