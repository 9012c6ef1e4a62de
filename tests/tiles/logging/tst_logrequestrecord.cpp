/*
 * Feeds receiver command lines to CMessage::fromText() and compares the parsed fields, then writes
 * the entry back with CMessage::toCommand() and compares the text, which is a normal form and
 * often differs from the input. The first tables cover log requests, plain commands and refused
 * lines; later ones check the port, trigger and ASCII-name lookups and the extraction of a field
 * from raw message bytes. The tests share the catalogue loaded in initTestCase(), against which
 * names and message ids are resolved.
 */
#include <QtTest>

#include <memory>

#include "CMessage.h"
#include "CMessageDatabase.h"
#include "LogPorts.h"
#include "LogTriggers.h"
#include "MessageField.h"
#include "ShippedCatalogue.h"

using Entry = std::unique_ptr<CMessage>;

// Parsing receiver command lines into log request and command entries and
// writing them back, with the port, trigger, ASCII-name and field helpers.
class TestLogRequestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void parsesLogLines_data()
    {
        // Codes used in the rows: port 6 is THISPORT and also stands for a name given without a
        // port, 0 for a line with neither; format 2 comes from an A suffix, 1 from B or none;
        // triggers are 1 ONCHANGED, 2 ONTIME and 4 ONCE.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("portId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("messageId");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<double>("period");
        QTest::addColumn<double>("offset");
        QTest::addColumn<uint>("hold");
        QTest::addColumn<QString>("text");

        QTest::newRow("port, ascii suffix, period")
            << "log com2 bestposa ontime 0.5" << 2 << "BESTPOS" << 42 << 2 << 2 << 0.5 << 0.0 << 0u
            << "LOG COM2 BESTPOSA ONTIME 0.5";
        QTest::newRow("ontime without period is one second")
            << "LOG RANGEB ONTIME" << 6 << "RANGE" << 43 << 1 << 2 << 1.0 << 0.0 << 0u
            << "LOG RANGEB ONTIME 1";
        // X is no number: the period becomes 0 rather than the default of 1, and a period of 0 is
        // left out of the written line.
        QTest::newRow("unreadable period")
            << "LOG BESTPOSA ONTIME X" << 6 << "BESTPOS" << 42 << 2 << 2 << 0.0 << 0.0 << 0u
            << "LOG BESTPOSA ONTIME";
        // Offset 0.5 and hold 1 are read into the entry, but the written line ends after the
        // period.
        QTest::newRow("offset and hold, extra token ignored")
            << "LOG BESTPOSA ONTIME 1 0.5 1 EXTRA" << 6 << "BESTPOS" << 42 << 2 << 2 << 1.0 << 0.5
            << 1u << "LOG BESTPOSA ONTIME 1";
        QTest::newRow("hold word reads as 0")
            << "LOG BESTPOSA ONTIME 1 0 HOLD" << 6 << "BESTPOS" << 42 << 2 << 2 << 1.0 << 0.0 << 0u
            << "LOG BESTPOSA ONTIME 1";
        // With nothing after the keyword there is no port, name or id; the trigger falls back to
        // ONCE and is the one word written after LOG.
        QTest::newRow("keyword alone")
            << "LOG" << 0 << "" << 0 << 1 << 4 << 0.0 << 0.0 << 0u << "LOG ONCE";
        QTest::newRow("port alone")
            << "LOG COM1" << 1 << "" << 0 << 1 << 4 << 0.0 << 0.0 << 0u << "LOG COM1 ONCE";
        // The catalogue knows BESTPOS as it stands, so its S is not taken for a format letter.
        // Format 1 is written as the suffix B.
        QTest::newRow("known whole name keeps binary format")
            << "LOG BESTPOS ONTIME 1" << 6 << "BESTPOS" << 42 << 1 << 2 << 1.0 << 0.0 << 0u
            << "LOG BESTPOSB ONTIME 1";
        // FOO is not in the catalogue, so the last letter is cut as if it were a format letter:
        // FO, id 0, format 1. Writing adds B, and the line comes back as FOB.
        QTest::newRow("unknown name still loses its last character")
            << "LOG FOO" << 6 << "FO" << 0 << 1 << 4 << 0.0 << 0.0 << 0u << "LOG FOB ONCE";
        QTest::newRow("COM4 is 19, period in g format")
            << "LOG COM4 RANGEB ONTIME 0.05" << 19 << "RANGE" << 43 << 1 << 2 << 0.05 << 0.0 << 0u
            << "LOG COM4 RANGEB ONTIME 0.05";
        QTest::newRow("THISPORT is never written")
            << "LOG THISPORT VERSIONA ONCE" << 6 << "VERSION" << 37 << 2 << 4 << 0.0 << 0.0 << 0u
            << "LOG VERSIONA ONCE";
        QTest::newRow("upper-case keyword, surrounding blanks, tabs")
            << "  LOG\tUSB2  RXSTATUSB\tONCHANGED  " << 14 << "RXSTATUS" << 93 << 1 << 1 << 0.0
            << 0.0 << 0u << "LOG USB2 RXSTATUSB ONCHANGED";
        // The final A belongs to the sentence name: GPGGA is not cut to GPGG, the format stays 1,
        // and no B is added on writing.
        QTest::newRow("NMEA sentence keeps its name without a format letter")
            << "LOG COM4 GPGGA ONTIME 1" << 19 << "GPGGA" << 218 << 1 << 2 << 1.0 << 0.0 << 0u
            << "LOG COM4 GPGGA ONTIME 1";
        // The 5 is still read as the period, but a ONCE request is written without one.
        QTest::newRow("unknown trigger word is ONCE")
            << "LOG BESTPOSB WHENEVER 5" << 6 << "BESTPOS" << 42 << 1 << 4 << 5.0 << 0.0 << 0u
            << "LOG BESTPOSB ONCE";
    }
    void parsesLogLines()
    {
        QFETCH(QString, line);
        // The caller owns the entry that fromText() returns, and gets null for a refused line, so
        // the pointer is checked before use.
        const Entry entry(CMessage::fromText(line));
        QVERIFY2(entry, qPrintable("no entry for " + line));
        QCOMPARE(entry->getKind(), int(CMessage::eKindLog));
        QTEST(entry->getPortId(), "portId");
        QTEST(entry->getName(), "name");
        QTEST(int(entry->getMessageId()), "messageId");
        QTEST(entry->getFormat(), "format");
        QTEST(entry->getTrigger(), "trigger");
        QTEST(entry->getPeriod(), "period");
        QTEST(entry->getOffset(), "offset");
        QTEST(entry->getHold(), "hold");
        // A log entry keeps its whole line here, keyword included, with only the outer blanks
        // removed; a command keeps just what follows its name.
        QCOMPARE(entry->getParameters(), line.trimmed());
        QTEST(CMessage::toCommand(entry.get()), "text");
    }

    void logEntryCarriesCatalogueFacts()
    {
        const Entry position(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        QCOMPARE(position->getCategory(), QString("Position"));
        QCOMPARE(position->getTriggers(), CMessageDatabase::triggersFor("BESTPOS"));
        QVERIFY(!position->getTriggers().isEmpty());
        QVERIFY(!position->isNmea());

        const Entry nmea(CMessage::fromText("LOG GPGGA ONTIME 1"));
        QCOMPARE(nmea->getName(), QString("GPGGA"));
        QVERIFY(nmea->isNmea());
    }

    void parsesCommandLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("portId");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("text");

        QTest::newRow("command with port")
            << "SERIALCONFIG COM2 9600" << "SERIALCONFIG" << 2 << "COM2 9600" << "SERIALCONFIG COM2 9600";
        // The blanks around the line and after the first word go, and the word keeps its case.
        // POSITION names no port, so the id is 6 as for a log without one.
        QTest::newRow("word kept as written, unknown second word is THISPORT")
            << "  fix   POSITION 51.1 -114.0 1048 " << "fix" << 6 << "POSITION 51.1 -114.0 1048"
            << "fix POSITION 51.1 -114.0 1048";
        // Name, one blank and the parameters are joined; with empty parameters the blank is left
        // at the end.
        QTest::newRow("no arguments: no port, trailing blank")
            << "SAVECONFIG" << "SAVECONFIG" << 0 << "" << "SAVECONFIG ";
    }
    void parsesCommandLines()
    {
        QFETCH(QString, line);
        const Entry entry(CMessage::fromText(line));
        QVERIFY2(entry, qPrintable("no entry for " + line));
        QCOMPARE(entry->getKind(), int(CMessage::eKindCommand));
        QTEST(entry->getName(), "name");
        QTEST(entry->getPortId(), "portId");
        QTEST(entry->getParameters(), "parameters");
        QCOMPARE(entry->getCategory(), QString("Commands"));
        QCOMPARE(entry->getTrigger(), int(eOnce));
        QCOMPARE(entry->getFormat(), 1);
        QTEST(CMessage::toCommand(entry.get()), "text");
    }

    void refusesLinesThatAreNoCommand_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   \t ";
        QTest::newRow("unknown word") << "HELLO COM1";
        // BESTPOSA names a log, but a log request has to begin with the keyword LOG, so the line
        // is refused.
        QTest::newRow("format-suffixed name is no command") << "BESTPOSA ONTIME 1";
    }
    void refusesLinesThatAreNoCommand()
    {
        QFETCH(QString, line);
        QVERIFY(!CMessage::fromText(line));
    }

    void textFormOfNothingIsEmpty() { QCOMPARE(CMessage::toCommand(nullptr), QString()); }

    void onceEntryReportsNoElapsedTime()
    {
        const Entry once(CMessage::fromText("LOG VERSIONA ONCE"));
        once->startElapsedTimer();
        QTest::qWait(20);
        QCOMPARE(once->elapsedSeconds(), qint64(0));

        const Entry periodic(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        QCOMPARE(periodic->elapsedSeconds(), qint64(0));   // not requested yet
        periodic->startElapsedTimer();
        QCOMPARE(periodic->elapsedSeconds(), qint64(0));
    }

    void countsRecordedCopies()
    {
        const Entry entry(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        entry->incrementCount();
        entry->incrementCount();
        QCOMPARE(entry->getCount(), qint64(2));
        entry->resetCount();
        QCOMPARE(entry->getCount(), qint64(0));
    }

    void entryTravelsInAVariant()
    {
        const Entry entry(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        // Asked before fromValue(), which would register the type itself.
        QVERIFY(QMetaType::type("CMessage*") != QMetaType::UnknownType);
        const QVariant value = QVariant::fromValue(entry.get());
        QCOMPARE(value.value<CMessage*>(), entry.get());
    }

    void logPortTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("usb2 any case") << "usb2" << 14;
        QTest::newRow("COM4") << "COM4" << 19;
        QTest::newRow("COM10") << "Com10" << 37;
        QTest::newRow("FILE") << "FILE" << 7;
        QTest::newRow("NCOM3") << "NCOM3" << 28;
        QTest::newRow("THISPORT") << "THISPORT" << 6;
        QTest::newRow("sub-port is not a log port") << "COM1_30" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void logPortTable()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QCOMPARE(portIdByName(name), id);
        // Id 0 means no such port and has no name to turn back into; a known id gives its name in
        // upper case.
        if (id != 0)
            QCOMPARE(portNameById(id), name.toUpper());
    }
    void unknownPortIdHasNoName()
    {
        QCOMPARE(portNameById(4), QString());
        QCOMPARE(portNameById(0), QString());
    }

    void triggerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("trigger");
        QTest::newRow("OnNew") << "OnNew" << 0;
        QTest::newRow("ONCHANGED") << "ONCHANGED" << 1;
        QTest::newRow("ontime") << "ontime" << 2;
        QTest::newRow("OnNext") << "OnNext" << 3;
        QTest::newRow("Once") << "Once" << 4;
        QTest::newRow("ONMARK") << "ONMARK" << 5;
        QTest::newRow("other word") << "ONSOMETIMES" << 4;
        QTest::newRow("empty") << "" << 4;
    }
    void triggerTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, trigger);
        QCOMPARE(triggerFromText(text), trigger);
        // The empty and the unknown word both read as ONCE, so their own text cannot come back.
        if (text.size() > 0 && text != "ONSOMETIMES")
            QCOMPARE(triggerToText(trigger), text.toUpper());
    }
    void triggerOutsideTheTableHasNoText()
    {
        QCOMPARE(triggerToText(7), QString());
        QCOMPARE(triggerToText(-1), QString());
        QCOMPARE(triggerToText(6), QString());
    }

    void asciiLogNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("logName");
        // An A is added unless the name already ends in a format letter. A final A or B that is
        // part of the name does not count as one: GPGGA becomes GPGGAA and GPRMB becomes GPRMBA,
        // while BESTPOSB stays. The added letter is a capital even after insrb, and the two-letter
        // AB is returned as it is.
        QTest::newRow("plain name") << "BESTPOS" << "BESTPOSA";
        QTest::newRow("already ascii") << "BESTPOSA" << "BESTPOSA";
        QTest::newRow("binary kept") << "BESTPOSB" << "BESTPOSB";
        QTest::newRow("NMEA ending in A") << "GPGGA" << "GPGGAA";
        QTest::newRow("PVA") << "INSPVA" << "INSPVAA";
        QTest::newRow("NMEA ending in B") << "GPRMB" << "GPRMBA";
        QTest::newRow("INSRB any case") << "insrb" << "insrbA";
        QTest::newRow("DATA") << "RAWDATA" << "RAWDATAA";
        QTest::newRow("short") << "AB" << "AB";
    }
    void asciiLogNames()
    {
        QFETCH(QString, name);
        QTEST(asciiLogName(name), "logName");
    }

    void extractsFields_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        // Kind 1 reads a number and 0 reads text; the kind 2 row expects an invalid value. With
        // reversed set, the first byte is the lowest: 34 12 reads as 0x1234, without it as 0x3412.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isUnsigned");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("little-endian unsigned 16 bits")
            << QByteArray("\x34\x12", 2) << 0 << 2 << 1 << true << true << QVariant(quint64(0x1234));
        QTest::newRow("big-endian")
            << QByteArray("\x34\x12", 2) << 0 << 2 << 1 << true << false << QVariant(quint64(0x3412));
        // Bytes 4 and 5 are 2A 00, low byte first: 0x002A = 42, the id of BESTPOS in the log table
        // above.
        QTest::newRow("header message id at offset 4")
            << QByteArray("\xAA\x44\x12\x1C\x2A\x00\x02\x20", 8) << 4 << 2 << 1 << true << true
            << QVariant(quint64(42));
        QTest::newRow("port address byte")
            << QByteArray("\xAA\x44\x12\x1C\x2A\x00\x02\xC0", 8) << 7 << 1 << 1 << true << true
            << QVariant(quint64(0xC0));
        QTest::newRow("unsigned CRC")
            << QByteArray("\x78\x56\x34\xF2", 4) << 0 << 4 << 1 << true << true
            << QVariant(quint64(0xF2345678u));
        QTest::newRow("signed")
            << QByteArray("\xFF\x7F", 2) << 0 << 2 << 1 << false << true << QVariant(qint64(0x7FFF));
        // The bytes make 0x80000000 = 2147483648, one above the signed 32-bit limit; the result is
        // a valid 0, not a negative number. The explicit length is needed because the array would
        // otherwise end at the first zero byte.
        QTest::newRow("signed beyond 32 bits is 0")
            << QByteArray("\x00\x00\x00\x80", 4) << 0 << 4 << 1 << false << true << QVariant(qint64(0));
        // 0x0100000001 = 4294967297 does not fit in 32 bits.
        QTest::newRow("unsigned beyond 32 bits is 0")
            << QByteArray("\x01\x00\x00\x00\x01", 5) << 0 << 5 << 1 << true << true << QVariant(quint64(0));
        QTest::newRow("text")
            << QByteArray("#BESTPOSA,COM1") << 1 << 7 << 0 << false << false << QVariant(QString("BESTPOS"));
        // Offset 1 plus length 2 reaches 3, past the 2 bytes there are: nothing is read in part,
        // and the value is invalid rather than 0.
        QTest::newRow("more bytes than remain")
            << QByteArray("\x34\x12", 2) << 1 << 2 << 1 << true << true << QVariant();
        QTest::newRow("offset past the end")
            << QByteArray("\x34\x12", 2) << 3 << 0 << 1 << true << true << QVariant();
        QTest::newRow("negative offset")
            << QByteArray("\x34\x12", 2) << -1 << 1 << 1 << true << true << QVariant();
        QTest::newRow("other kind")
            << QByteArray("\x34\x12", 2) << 0 << 2 << 2 << true << true << QVariant();
    }
    void extractsFields()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(int, kind);
        QFETCH(bool, isUnsigned);
        QFETCH(bool, reversed);
        QFETCH(QVariant, value);
        const QVariant field = extractMessageField(message, offset, length, kind, isUnsigned, reversed);
        QCOMPARE(field.isValid(), value.isValid());
        if (value.isValid()) {
            // Compared first, because QVariant's equality converts between number types and would
            // let a signed 42 match an unsigned one.
            QCOMPARE(field.userType(), value.userType());
            QCOMPARE(field, value);
        }
    }

private:
    CMessageDatabase m_database;
};

// Runs with a QCoreApplication alone, so the test needs no display and may create no widgets.
QTEST_GUILESS_MAIN(TestLogRequestRecord)
#include "tst_logrequestrecord.moc"
