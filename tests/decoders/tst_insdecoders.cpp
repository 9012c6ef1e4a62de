/*
 * Checks the INS log and command decoders against frames whose bodies are written field by field.
 * The refusals share one table and go through the registry, while most other tests construct the
 * decoder directly, parse a frame and read the getters. Several tests then send a second frame to
 * the same decoder, because what a refused message or a response leaves unchanged is part of the
 * behaviour under test. Decoders differ in this, so the order of the parse calls within a test
 * matters.
 */
#include <QtTest>

#include "CInsCommands.h"
#include "CInsLogs.h"
#include "DecoderFrames.h"
#include "ReceiverTexts.h"

using namespace FrameBuilder;
using namespace DecoderFrames;

namespace {

// The appends follow the body layout and add up to 4 + 4 + 24 + 4 + 48 + 36 + 4 + 2 = 126 bytes,
// the one length the decoder takes. The numeric fields that are read back have distinct values, so
// a getter reading a neighbour's offset fails the comparison.
QByteArray insPvaxBody()
{
    QByteArray b;
    appendU32(b, 3);                                   // INS status GOOD
    appendU32(b, 56);                                  // position type
    b += doubles({51.0123456789, -114.0987654321, 1048.25});
    appendFloat(b, -16.5f);
    b += doubles({1.5, -2.25, 0.125, 0.5, -1.75, 271.125});
    b += floats({0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f});
    appendU32(b, 0);
    appendU16(b, 0);
    return b;
}

// Adds at least one NUL, then more up to a multiple of 4. "YZ" takes 4 bytes, but "ABCD" takes 8,
// because its NUL opens a new group of four.
QByteArray paddedText(const QByteArray& text)
{
    QByteArray t = text;
    t.append('\0');
    while (t.size() % 4)
        t.append('\0');
    return t;
}

// The entry count sits at offset 8, after 8 filler bytes. The filler is not zero, so a count read
// from there would be 0x5A5A5A5A and the table would not parse.
QByteArray hwConfigTable(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray body(8, '\x5A');
    appendU32(body, quint32(entries.size()));
    for (const auto& entry : entries)
        body += paddedText(entry.first) + paddedText(entry.second);
    return binary(CHwConfigTable::kMessageId, body);
}

// A 32-byte body: type, three angles, three deviations and a last word. The angles step by one, so
// x = 30 gives z = 32, and sd is used for all three deviations.
QByteArray rotationEcho(quint32 type, float x, float sd)
{
    QByteArray b;
    appendU32(b, type);
    b += floats({x, x + 1, x + 2, sd, sd, sd});
    appendU32(b, 9);
    return binary(CSetINSRotation::kMessageId, b);
}

// Also 32 bytes; the final word 2 is read back as the input frame. The sequence number goes into
// the header, not the body.
QByteArray translationEcho(quint32 type, float x, quint16 sequence = 0)
{
    QByteArray b;
    appendU32(b, type);
    b += floats({x, 0.5f, -0.25f, 0.01f, 0.02f, 0.03f});
    appendU32(b, 2);
    return withSequence(CSetINSTranslation::kMessageId, sequence, b);
}

} // namespace

class TestInsDecoders : public QObject
{
    Q_OBJECT

private slots:
    // Frames of the right id that every INS decoder must refuse.
    void rejects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("frame");
        // Many of these rows miss the accepted length by one byte or one field, so a length check
        // loosened from "equal" to "at least" shows up here.
        QTest::newRow("INSPVAX body 125") << 1465 << binary(1465, QByteArray(125, '\0'));
        QTest::newRow("INSPVAX body 127") << 1465 << binary(1465, QByteArray(127, '\0'));
        // The body has the right length, so the id alone must cause the refusal.
        QTest::newRow("INSPVAX of another id") << 1465 << binary(1459, QByteArray(126, '\0'));
        QTest::newRow("INSUPDATE body 24") << 757 << binary(757, QByteArray(24, '\0'));
        QTest::newRow("HEADING body 45") << 971 << binary(971, QByteArray(45, '\0'));
        QTest::newRow("HEADING bare header") << 971 << binary(971);
        // 20 bytes would be enough for one entry, so the count of 0 is what gets this refused.
        QTest::newRow("hardware table count 0") << 1046 << binary(1046, QByteArray(8, '\0') + u32s({0}) + QByteArray(8, '\0'));
        // The count would start at offset 8, beyond these 5 bytes.
        QTest::newRow("hardware table count outside body")
            << 1046 << binary(1046, QByteArray(5, '\x01'));
        // Two entries need 8 * 2 + 12 = 28 bytes; this body has 8 + 4 + 15 = 27.
        QTest::newRow("hardware table shorter than 8n+12")
            << 1046 << binary(1046, QByteArray(8, '\0') + u32s({2}) + QByteArray(15, 'A'));
        // In 32-bit arithmetic 8 * 0x40000000 wraps to 0, so 8n + 12 would come out as 12 and this
        // 20-byte body would pass. The length check has to be made without that wrap.
        QTest::newRow("hardware table count too large for the frame")
            << 1046 << binary(1046, QByteArray(8, '\0') + u32s({0x40000000}) + QByteArray(8, 'A'));
        QTest::newRow("CONNECTIMU echo 7") << 1428 << binary(1428, QByteArray(7, '\0'));
        QTest::newRow("CONNECTIMU echo 9") << 1428 << binary(1428, QByteArray(9, '\0'));
        QTest::newRow("CONNECTIMU response body 3") << 1428 << responseWithBody(1428, QByteArray(3, '\0'));
        QTest::newRow("INSCOMMAND echo 3") << 379 << binary(379, QByteArray(3, '\0'));
        QTest::newRow("SETIMUTOANTOFFSET echo 40") << 383 << binary(383, QByteArray(40, '\0'));
        QTest::newRow("SETINSOFFSET echo 48") << 676 << binary(676, QByteArray(48, '\0'));
        QTest::newRow("SETINITAZIMUTH echo 16") << 863 << binary(863, QByteArray(16, '\0'));
        QTest::newRow("SETHEAVEWINDOW echo 8") << 1383 << binary(1383, QByteArray(8, '\0'));
        QTest::newRow("SETINSROTATION echo 31") << 1921 << binary(1921, QByteArray(31, '\0'));
        QTest::newRow("SETINSTRANSLATION echo 36") << 1920 << binary(1920, QByteArray(36, '\0'));
        QTest::newRow("SETINSPROFILE response body 2") << 1944 << responseWithBody(1944, QByteArray(2, '\0'));
    }

    void rejects()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, frame);
        auto d = decoder(quint16(id));
        // parseWith() also returns false for a null decoder, so without this check an unregistered
        // id would pass as a refusal.
        QVERIFY(d);
        QVERIFY2(!parseWith(d.get(), frame), "frame accepted");
    }

    void insPvaxDecodesTheSolution()
    {
        CInsPvax pvax;
        QCOMPARE(pvax.getInsStatus(), -1);
        QCOMPARE(pvax.getPositionType(), -1);
        BinaryHeader h;
        h.messageId = CInsPvax::kMessageId;
        h.week = 2345;
        h.milliseconds = 123456789;
        QVERIFY(pvax.parse(binary(h, insPvaxBody())));
        QCOMPARE(pvax.getInsStatus(), 3);
        QCOMPARE(pvax.getPositionType(), 56);
        QCOMPARE(pvax.getLatitude(), 51.0123456789);
        QCOMPARE(pvax.getLongitude(), -114.0987654321);
        QCOMPARE(pvax.getHeight(), 1048.25);
        QCOMPARE(pvax.getNorthVelocity(), 1.5);
        QCOMPARE(pvax.getUpVelocity(), 0.125);
        QCOMPARE(pvax.getRoll(), 0.5);
        QCOMPARE(pvax.getAzimuth(), 271.125);
        QCOMPARE(pvax.getLatitudeSigma(), 0.01f);
        QCOMPARE(pvax.getAzimuthSigma(), 0.09f);
        QCOMPARE(pvax.getGpsWeek(), quint16(2345));
    }

    // A refused body still moves the solution time; the solution stays.
    void insPvaxKeepsTheTimeOfARefusedMessage()
    {
        CInsPvax pvax;
        QVERIFY(pvax.parse(binary(CInsPvax::kMessageId, insPvaxBody())));
        BinaryHeader h;
        h.messageId = CInsPvax::kMessageId;
        h.week = 2200;
        h.milliseconds = 86400000;
        // One byte too long. Had the zero body been read, the status below would be 0 and not 3.
        QVERIFY(!pvax.parse(binary(h, QByteArray(127, '\0'))));
        QCOMPARE(pvax.getGpsWeek(), quint16(2200));
        QCOMPARE(pvax.getGpsMilliseconds(), quint32(86400000));
        QCOMPARE(pvax.getInsStatus(), 3);
        const ReceiverTimeScale scale = ReceiverTimeScale::fromTime(-1.5, 18.0, ReceiverTimeScale::kUtcStatusValid);
        QCOMPARE(pvax.formatSolutionTime(scale, false), formatGpsTime(2200, 86400000, scale, false));
    }

    void insStatusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // -1 is the status before a message has been decoded and has its own text. Codes without a
        // name give an empty string, both inside the range (4, 5) and past its end (15).
        QTest::newRow("-1") << -1 << "Unknown";
        QTest::newRow("3") << 3 << "GOOD";
        QTest::newRow("4 has none") << 4 << "";
        QTest::newRow("5 has none") << 5 << "";
        QTest::newRow("14") << 14 << "WAITING_ALIGNMENTORIENTATION";
        QTest::newRow("15") << 15 << "";
    }

    void insStatusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(CInsPvax::insStatusToText(status), text);
    }

    void headingUpdateTexts_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "INACTIVE";
        QTest::newRow("3") << 3 << "UNSYNCED";
        QTest::newRow("5") << 5 << "HIGH_ROTATION";
        // The two spellings differ on purpose of the check: -1 is a named value, "UNKNOWN", while
        // 6 falls back to "Unknown".
        QTest::newRow("-1") << -1 << "UNKNOWN";
        QTest::newRow("6") << 6 << "Unknown";
    }

    void headingUpdateTexts()
    {
        QFETCH(qint32, value);
        QFETCH(QString, text);
        // The value lies at offset 17 of a 25-byte body (17 + 4 + 4). The 0x7F filler on both
        // sides makes a read at a wrong offset give a number that has no matching text.
        QByteArray body(17, '\x7F');
        appendI32(body, value);
        body.append(QByteArray(4, '\x7F'));
        CInsUpdate update;
        QVERIFY(update.parse(binary(CInsUpdate::kMessageId, body)));
        QCOMPARE(update.getHeadingUpdateText(), text);
    }

    void headingKeepsStatusAndHeading()
    {
        CHeading heading;
        QVERIFY(!heading.isValid());
        // 16 bytes of fields and 28 of padding make the required 44. The heading is the float at
        // offset 12, just after another float, 1.25, which must not be taken for it.
        QByteArray body;
        appendU32(body, 0);
        appendU32(body, 50);
        appendFloat(body, 1.25f);
        appendFloat(body, 123.5f);
        body.append(QByteArray(28, '\0'));
        QVERIFY(heading.parse(binary(CHeading::kMessageId, body)));
        QVERIFY(heading.isValid());
        QCOMPARE(heading.getHeading(), 123.5f);
        QVERIFY(!heading.parse(binary(CHeading::kMessageId, body + "x")));
        QCOMPARE(heading.getHeading(), 123.5f);
    }

    void hardwareTableWalksPaddedTexts()
    {
        CHwConfigTable table;
        // Texts have no stored length, so each starts where the padding of the one before ends.
        // From offset 12 the six texts take 8, 4, 16, 8, 4 and 4 bytes; a walk that skipped the
        // extra group after "ABCD" would misread the rest.
        QVERIFY(table.parse(hwConfigTable({{"ABCD", "1"}, {"configure_fusor", "0xa501"}, {"X", "YZ"}})));
        QCOMPARE(table.getEntryCount(), 3);
        QCOMPARE(table.getKey(0), QString("ABCD"));
        QCOMPARE(table.getValue(0), QString("1"));
        QCOMPARE(table.getKey(2), QString("X"));
        QCOMPARE(table.getValue(2), QString("YZ"));
        // An index outside 0 to 2 gives an empty string, negative ones included.
        QCOMPARE(table.getKey(3), QString());
        QCOMPARE(table.getValue(-1), QString());
        QVERIFY(table.hasFusorConfiguration());
        QCOMPARE(table.getFusorConfigurationValue(), QString("0xa501"));
        QCOMPARE(table.getFusorConfigurationType(), 2);
    }

    void fusorConfigurationTypes_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("type");
        // The values are wrapped in QByteArray because Qt Test stores a bare literal as a QString,
        // which would not match the column type.
        QTest::newRow("0x78, A700") << QByteArray("0x78") << QByteArray("0xA700") << 1;
        QTest::newRow("lower-case a502") << QByteArray("CONFIGURE_FUSOR") << QByteArray("0xa502") << 3;
        QTest::newRow("A503 is none") << QByteArray("configure_fusor") << QByteArray("0xA503") << 0;
        QTest::newRow("other key") << QByteArray("0x79") << QByteArray("0xA700") << 0;
    }

    void fusorConfigurationTypes()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(int, type);
        CHwConfigTable table;
        // The pair under test comes second, so the lookup has to go past an entry that does not
        // match.
        QVERIFY(table.parse(hwConfigTable({{"A", "B"}, {key, value}})));
        QCOMPARE(table.getFusorConfigurationType(), type);
        // A known key counts as a configuration even when its value maps to no type: the A503 row
        // expects type 0 but true here. Only the 0x79 row expects false.
        QCOMPARE(table.hasFusorConfiguration(), type != 0 || key != "0x79");
    }

    // The smallest table: 8n + 12 bytes for one entry; a refused table keeps the earlier one.
    void hardwareTableSmallestBodyAndRefusal()
    {
        CHwConfigTable table;
        QVERIFY(table.parse(hwConfigTable({{"KEY", "VAL"}})));
        QCOMPARE(table.getKey(0), QString("KEY"));
        QCOMPARE(table.getValue(0), QString("VAL"));
        QVERIFY(!table.parse(binary(CHwConfigTable::kMessageId, QByteArray(8, '\0') + u32s({0}) + QByteArray(8, '\0'))));
        QCOMPARE(table.getKey(0), QString("KEY"));
        QVERIFY(table.hasReceivedData());
    }

    // A last text without NUL ends at the body's end; entries past it are empty.
    void hardwareTableTextsStopAtTheBodyEnd()
    {
        // 8 + 4 + 4 + 12 = 28 bytes, exactly the minimum 8n + 12 for two entries. The length check
        // therefore passes although the first entry uses up the body and nothing is left for the
        // second.
        QByteArray body(8, '\0');
        appendU32(body, 2);
        body += paddedText("K1") + QByteArray("UNTERMINATED");
        CHwConfigTable table;
        QVERIFY(table.parse(binary(CHwConfigTable::kMessageId, body)));
        QCOMPARE(table.getValue(0), QString("UNTERMINATED"));
        QCOMPARE(table.getKey(1), QString());
        QCOMPARE(table.getValue(1), QString());
    }

    void commandDefaults()
    {
        // Getters return these values before a message has been parsed. They are often plausible
        // settings, such as an x offset of 0.1, so a caller has to ask hasData() to know whether
        // the receiver has answered.
        QCOMPARE(CSetHeaveWindow().getWindow(), 20);
        QCOMPARE(CConnectImu().getImuPort(), 1);
        QCOMPARE(CConnectImu().getImuType(), 0);
        QCOMPARE(CSetIMUToAntOffset().getOffset().x, 0.1);
        QCOMPARE(CSetIMUToAntOffset().getOffset().zStdDev, 0.01);
        QCOMPARE(CSetIMUToAntOffset2().getOffset().x, 0.0);
        QCOMPARE(CSetIMUToAntOffset2().getOffset().yStdDev, 0.01);
        QCOMPARE(CVehicleToBodyRotation().getRotation().zUncertainty, 5.0);
        QCOMPARE(CSetInitAzimuth().getAzimuth().azimuthStdDev, 0.0002778f);
        QCOMPARE(CINSCommand().getCommand(), -1);
        QCOMPARE(CSetINSRotation().getResponseId(), -1);
        QVERIFY(!CSetIMUToAntOffset().hasData());
    }

    void connectImuEchoAndResponse()
    {
        CConnectImu imu;
        QVERIFY(imu.parse(binary(CConnectImu::kMessageId, u32s({6, 13}))));
        QCOMPARE(imu.getImuPort(), 6);
        QCOMPARE(imu.getImuType(), 13);
        QVERIFY(!imu.isResponse());
        // The flag follows a refused response too; the values stay.
        QVERIFY(!imu.parse(responseWithBody(CConnectImu::kMessageId, QByteArray(3, '\0'))));
        QVERIFY(imu.isResponse());
        // isResponse() is already true while no code has been stored, so the flag alone does not
        // mean that a valid code was received.
        QCOMPARE(imu.getResponseId(), -1);
        QVERIFY(imu.parse(response(CConnectImu::kMessageId, 1)));
        QCOMPARE(imu.getResponseId(), 1);
        QCOMPARE(imu.getImuType(), 13);
    }

    void offsetEchoesInBodyOrder()
    {
        CSetIMUToAntOffset offset;
        // A response is enough to make hasData() true, although it carries no offsets; the getters
        // would still give the defaults at this point.
        QVERIFY(offset.parse(response(CSetIMUToAntOffset::kMessageId, 1)));
        QVERIFY(offset.hasData());
        QVERIFY(offset.parse(binary(CSetIMUToAntOffset::kMessageId, doubles({0.5, -0.25, 1.75, 0.02, 0.03, 0.04}))));
        QCOMPARE(offset.getOffset().x, 0.5);
        QCOMPARE(offset.getOffset().y, -0.25);
        QCOMPARE(offset.getOffset().z, 1.75);
        QCOMPARE(offset.getOffset().zStdDev, 0.04);

        CSetInsOffset ins;
        QVERIFY(ins.parse(binary(CSetInsOffset::kMessageId, doubles({1.0, 2.0, -3.0}))));
        QCOMPARE(ins.getOffsetZ(), -3.0);

        CSetInitAzimuth azimuth;
        // A double and a float, 12 bytes in all. The float must be read at offset 8 with its own
        // width.
        QVERIFY(azimuth.parse(binary(CSetInitAzimuth::kMessageId, doubles({92.5}) + floats({0.25f}))));
        QCOMPARE(azimuth.getAzimuth().azimuth, 92.5);
        QCOMPARE(azimuth.getAzimuth().azimuthStdDev, 0.25f);
    }

    void insCommandKeepsTheFirstWordOfAnyLongerEcho()
    {
        CINSCommand command;
        // 12 bytes are accepted and the words after the first are ignored, whereas CSetHeaveWindow
        // refuses an echo longer than its single word.
        QVERIFY(command.parse(binary(CINSCommand::kMessageId, u32s({2, 77, 88}))));
        QCOMPARE(command.getCommand(), 2);
        QVERIFY(command.parse(response(CINSCommand::kMessageId, 31)));
        QCOMPARE(command.getResponseId(), 31);
        // A response body also begins with a 32-bit word. It goes to the response id, so the
        // command stays 2 and does not become 31.
        QCOMPARE(command.getCommand(), 2);
    }

    void rotationOfAnUnusedTypeIsAcceptedButNotKeptByType()
    {
        CSetINSRotation rotation;
        QVERIFY(rotation.parse(rotationEcho(7, 10.0f, 1.0f)));
        QCOMPARE(rotation.getLastRotation().rotationType, 7);
        // For a type that is not stored, getRotation() returns a default record marked as type 11,
        // not 7, with zero angles and deviations of 5. Callers must compare rotationType before
        // they use the angles.
        const CSetInsRotationLogData seven = rotation.getRotation(7);
        QCOMPARE(seven.rotationType, 11);
        QCOMPARE(seven.x, 0.0f);
        QCOMPARE(seven.xStdDev, 5.0f);
        QCOMPARE(seven.zStdDev, 5.0f);
        QVERIFY(!rotation.hasPreferredRotation());
    }

    void rotationKeepsTypes4And11()
    {
        CSetINSRotation rotation;
        QVERIFY(rotation.parse(rotationEcho(11, 1.0f, 2.0f)));
        // Type 11 is stored but does not count as preferred; type 4 does.
        QVERIFY(!rotation.hasPreferredRotation());
        QCOMPARE(rotation.getRotation(11).x, 1.0f);
        QVERIFY(rotation.parse(rotationEcho(4, 20.0f, 0.5f)));
        // A second echo of type 4 replaces the first, while the type 11 record stays as it was.
        QVERIFY(rotation.parse(rotationEcho(4, 30.0f, 0.5f)));
        QVERIFY(rotation.hasPreferredRotation());
        QCOMPARE(rotation.getRotation(4).x, 30.0f);
        QCOMPARE(rotation.getRotation(4).z, 32.0f);
        QCOMPARE(rotation.getRotation(4).lastField, quint32(9));
        QCOMPARE(rotation.getRotation(11).x, 1.0f);
    }

    void translationKeepsOneRecordPerType()
    {
        CSetINSTranslation translation;
        QVERIFY(!translation.hasData());
        QVERIFY(translation.parse(translationEcho(1, 0.5f, 3)));
        // The same type again, with a lower sequence number: the record is overwritten and the
        // list stays at one entry. The new type sent next is appended, so it is found at index 1.
        QVERIFY(translation.parse(translationEcho(1, 0.75f, 2)));
        QCOMPARE(translation.getTranslations().size(), 1);
        QCOMPARE(translation.getTranslations().at(0).x, 0.75f);
        QVERIFY(translation.parse(translationEcho(2, 1.5f, 1)));
        QCOMPARE(translation.getTranslations().size(), 2);
        QCOMPARE(translation.getTranslations().at(1).translationType, 2);
        QCOMPARE(translation.getTranslations().at(1).inputFrame, 2);
        QVERIFY(translation.hasTranslationType1());
        QVERIFY(translation.hasTranslationType2());
        QVERIFY(translation.hasData());
        // The sequence number follows a refused message too.
        QVERIFY(!translation.parse(withSequence(CSetINSTranslation::kMessageId, 0, QByteArray(31, '\0'))));
        QCOMPARE(translation.getSequence(), quint16(0));
        QCOMPARE(translation.getTranslations().size(), 2);
    }

    void wordCommands_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("ALIGNMENTMODE") << 1214;
        QTest::newRow("SETIMUORIENTATION") << 567;
        QTest::newRow("HEAVEFILTER") << 1427;
        QTest::newRow("APPLYVEHICLEBODYROTATION") << 1071;
        QTest::newRow("SETHEAVEWINDOW") << 1383;
    }

    void wordCommands()
    {
        QFETCH(int, id);
        auto d = decoder(quint16(id));
        QVERIFY(parseWith(d.get(), binary(quint16(id), u32s({42}))));
        // The first cast that succeeds selects the getter, and the last class is assumed without a
        // check, so a new row needs a line above it. The return type is deduced, so every getter
        // used here must return the same type.
        auto value = [&] {
            QObject* o = d.get();
            if (auto* c = qobject_cast<CAlignmentMode*>(o)) return c->getMode();
            if (auto* c = qobject_cast<CSetIMUOrientation*>(o)) return c->getOrientation();
            if (auto* c = qobject_cast<CHeaveFilter*>(o)) return c->getMode();
            if (auto* c = qobject_cast<CApplyVehicleBodyRotation*>(o)) return c->getSwitch();
            return qobject_cast<CSetHeaveWindow*>(o)->getWindow();
        };
        QCOMPARE(value(), 42);
        // The response code 7 must reach the response id in the shared base class and leave the 42
        // from the echo alone.
        QVERIFY(parseWith(d.get(), response(quint16(id), 7)));
        QCOMPARE(value(), 42);
        QCOMPARE(qobject_cast<CCommandDecoder*>(d.get())->getResponseId(), 7);
    }

    void insProfileIsResponseOnly()
    {
        CSetInsProfile profile;
        // A message without the response bit is accepted but nothing is taken from it: the
        // response id stays -1. The soft-load command decoders refuse such a message instead.
        QVERIFY(profile.parse(binary(CSetInsProfile::kMessageId, QByteArray(12, '\x11'))));
        QVERIFY(!profile.isResponse());
        QCOMPARE(profile.getResponseId(), -1);
        QVERIFY(profile.parse(response(CSetInsProfile::kMessageId, 1)));
        QVERIFY(profile.isResponse());
        QCOMPARE(profile.getResponseId(), 1);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestInsDecoders)
#include "tst_insdecoders.moc"
