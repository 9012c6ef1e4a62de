/*
 * Pins down the log requests sent to a receiver, in binary and ASCII form, the text helpers around
 * them, and the queue that paces them. Binary requests are compared with bytes built here by
 * commandHeader and withCrc, ASCII ones with literal text or a checksum recomputed in the test.
 * Port codes depend on the catalogue, which is loaded once before all tests and cleared after
 * them. The queue tests rely on the event loop, since queued requests are made there unless
 * flush() is called.
 */
#include <QtTest>

#include <memory>

#include "CBrokerage.h"
#include "CCRC32.h"
#include "CMessageDatabase.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

namespace {

// Appends the checksum of all the bytes given, header included, as four bytes with the lowest
// first.
QByteArray withCrc(const QByteArray& bytes)
{
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(bytes), crc.data());
    return bytes + crc;
}

// Builds 4 + 1 + 3 + 1 + 1 + 18 = 28 bytes, so a body starts at offset 28. The id and the body
// length are each written as one byte followed by a zero, which holds values up to 255.
QByteArray commandHeader(quint8 messageId, quint8 bodyLength)
{
    QByteArray header = QByteArray::fromHex("AA44121C");
    header += char(messageId);
    header += QByteArray::fromHex("0000C0");
    header += char(bodyLength);
    header += char(0);
    header += QByteArray(18, '\0');
    return header;
}

} // namespace

class TestLogRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The port lookups below are passed no catalogue, so it has to be loaded before any of
        // them runs.
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes come from the shipped catalogue");
    }

    void cleanupTestCase()
    {
        m_catalogue.clear();
    }

    void binaryLogOfVersionOnceOnThisPort30IsByteExact()
    {
        // Numbers are written lowest byte first: DE000000 is port code 222, 2500 is message 37 and
        // 04000000 is the trigger. The 16 zero bytes are period and offset, the last four the
        // hold. The body is 32 bytes, and with 28 of header and 4 of checksum the request is 64.
        const QByteArray body = QByteArray::fromHex("DE000000" "2500" "00" "00" "04000000")
                              + QByteArray(16, '\0') + QByteArray(4, '\0');
        const QByteArray expected = withCrc(commandHeader(1, 32) + body);
        const QByteArray request = LogRequest::binaryLog(37, eOnce, 222, 0.0, 0.0, 0);
        QCOMPARE(request.size(), 64);
        QCOMPARE(request.toHex(' '), expected.toHex(' '));
    }

    // Reads single fields back by position, with a different value in each, so that two swapped
    // fields show up; the byte-exact test above has zeros for period, offset and hold and could
    // not tell them apart.
    void binaryLogCarriesPeriodOffsetAndHold()
    {
        const QByteArray request = LogRequest::binaryLog(42, eOnTime, 62, 0.5, 0.25, 1);
        QCOMPARE(qFromLittleEndian<quint32>(request.constData() + 28), quint32(62));
        QCOMPARE(qFromLittleEndian<quint16>(request.constData() + 32), quint16(42));
        QCOMPARE(qFromLittleEndian<quint32>(request.constData() + 36), quint32(eOnTime));
        double period = 0, offset = 0;
        // Copied with memcpy because a position inside the byte array need not be aligned for a
        // double.
        memcpy(&period, request.constData() + 40, 8);
        memcpy(&offset, request.constData() + 48, 8);
        QCOMPARE(period, 0.5);
        QCOMPARE(offset, 0.25);
        QCOMPARE(qFromLittleEndian<quint32>(request.constData() + 56), quint32(1));
        // The checksum covers the first 60 bytes, that is everything in front of itself.
        QCOMPARE(qFromLittleEndian<quint32>(request.constData() + 60),
                 CCRC32().calculate(request.left(60)));
    }

    // An unlog body has just the port code, the message id and two single bytes: 28 + 8 + 4 = 40
    // bytes in all.
    void binaryUnlogIsByteExact()
    {
        const QByteArray expected =
            withCrc(commandHeader(36, 8) + QByteArray::fromHex("DE000000" "2500" "00" "00"));
        const QByteArray request = LogRequest::binaryUnlog(37, 222);
        QCOMPARE(request.size(), 40);
        QCOMPARE(request.toHex(' '), expected.toHex(' '));
    }

    void binaryUnlogWritesTheRequestedMessageType()
    {
        // 3E is port 62, 78 is message 120, and 40 is the third argument, 64. Without that
        // argument the same byte is 00, as in the test above.
        const QByteArray expected =
            withCrc(commandHeader(36, 8) + QByteArray::fromHex("3E000000" "7800" "40" "00"));
        const QByteArray request = LogRequest::binaryUnlog(120, 62, 64);
        QCOMPARE(request.toHex(' '), expected.toHex(' '));
    }

    // A known name gives its own code whatever its case; a name that is not found, or an empty
    // one, falls back to 222, the code of THISPORT_30.
    void unknownPortNameGivesThisPort30Code_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("code");
        QTest::newRow("COM1_30") << "COM1_30" << 62;
        QTest::newRow("lower case") << "com1_30" << 62;
        QTest::newRow("THISPORT_30") << "THISPORT_30" << 222;
        QTest::newRow("port name unknown yet") << "_30" << 222;
        QTest::newRow("empty") << "" << 222;
    }

    void unknownPortNameGivesThisPort30Code()
    {
        QFETCH(QString, port);
        QFETCH(int, code);
        QCOMPARE(LogRequest::portCodeOrThisPort(port), code);
    }

    void asciiLogOnTimeMatchesReceiverText()
    {
        const QByteArray request = LogRequest::asciiLog(QStringLiteral("BESTPOS"), eOnTime,
                                                        QStringLiteral("COM1_30"), 1.0, 0.0, 0);
        // The period is printed with two decimals and the offset as briefly as it can be, so 1.0
        // becomes "1.00" and 0.0 becomes "0".
        QCOMPARE(request, QByteArray("\r\n#LOGA,COM1_30,0,0,UNKNOWN,0,0,0,0,0;COM1_30,BESTPOSA,"
                                     "ONTIME,1.00,0,NOHOLD*5107b1ea\r\n"));
    }

    void asciiLogFields_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<double>("period");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("hold");
        QTest::addColumn<QByteArray>("tail");
        // The trigger decides how many fields follow. ONCE leaves out period, offset and hold even
        // though 5.0, 1.0 and 1 are passed in.
        QTest::newRow("ONCE has no period") << int(eOnce) << 5.0 << 1.0 << 1 << QByteArray("VERSIONA,ONCE");
        QTest::newRow("ONCHANGED with hold") << int(eOnChanged) << 0.05 << 0.125 << 1
                                             << QByteArray("VERSIONA,ONCHANGED,0.05,0.125,HOLD");
        // The offset keeps six significant digits, so 1.23456789 becomes 1.23457. A hold of 2
        // reads NOHOLD, like 0.
        QTest::newRow("offset 6 significant digits") << int(eOnTime) << 10.0 << 1.23456789 << 2
                                                     << QByteArray("VERSIONA,ONTIME,10.00,1.23457,NOHOLD");
        // A trigger number without a name leaves the field empty, and nothing follows the comma.
        QTest::newRow("trigger outside table") << 9 << 1.0 << 0.0 << 0 << QByteArray("VERSIONA,");
    }

    void asciiLogFields()
    {
        QFETCH(int, trigger);
        QFETCH(double, period);
        QFETCH(double, offset);
        QFETCH(int, hold);
        QFETCH(QByteArray, tail);
        const QByteArray request = LogRequest::asciiLog(QStringLiteral("VERSION"), trigger,
                                                        QStringLiteral("COM2"), period, offset, hold);
        // The checksum is taken over the text between '#' and '*', without either mark.
        const QByteArray content = "LOGA,COM2,0,0,UNKNOWN,0,0,0,0,0;COM2," + tail;
        const QByteArray checksum =
            QByteArray::number(CCRC32().calculate(content), 16).rightJustified(8, '0');
        QCOMPARE(request, "\r\n#" + content + "*" + checksum + "\r\n");
    }

    void asciiUnlogAppendsFormatLetter()
    {
        QCOMPARE(LogRequest::asciiUnlog(QStringLiteral("BESTPOS"), QStringLiteral("COM1_30")),
                 QByteArray("\r\nUNLOG COM1_30 BESTPOSA\r\n"));
    }

    // The port goes into a line of command text, where a line break would start a second command
    // and a space, ';' or '*' would shift the fields. Both builders answer such text with an empty
    // request. An unknown port gets no request here either, unlike the binary lookup, which falls
    // back to 222.
    void portTextThatIsNotAPortNameBuildsNoRequest_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("line break") << "COM1\r\nFRESET";
        QTest::newRow("space") << "COM1 BESTPOS";
        QTest::newRow("separator") << "COM1;X";
        QTest::newRow("checksum mark") << "COM1*";
        QTest::newRow("port name unknown") << "_30";
        QTest::newRow("empty") << "";
    }

    void portTextThatIsNotAPortNameBuildsNoRequest()
    {
        QFETCH(QString, port);
        QVERIFY(LogRequest::asciiLog(QStringLiteral("BESTPOS"), eOnce, port, 0, 0, 0).isEmpty());
        QVERIFY(LogRequest::asciiUnlog(QStringLiteral("BESTPOS"), port).isEmpty());
    }

    // The rows fix the order of the rules. Names under three characters stay as they are, and so
    // do names ending in A, a or B, which count as having their letter. Exceptions still get an A:
    // INSRB and GPRMB in any case, GPGGA and GPHDTDUALANTENNA, and longer names ending in DATA or
    // PVA. So INSPVA becomes INSPVAA, while PVA alone stays.
    void asciiLogNameAddsFormatLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("logName");
        QTest::newRow("ordinary") << "BESTPOS" << "BESTPOSA";
        QTest::newRow("ends in B") << "RANGECMPB" << "RANGECMPB";
        QTest::newRow("INSRB") << "INSRB" << "INSRBA";
        QTest::newRow("gprmb any case") << "gprmb" << "gprmbA";
        QTest::newRow("ends in A") << "GPGSV_A" << "GPGSV_A";
        QTest::newRow("GPGGA") << "GPGGA" << "GPGGAA";
        QTest::newRow("GPHDTDUALANTENNA") << "GPHDTDUALANTENNA" << "GPHDTDUALANTENNAA";
        QTest::newRow("gpgga lower is not in the list") << "gpgga" << "gpgga";
        QTest::newRow("DATA ending") << "RAWEPHEMDATA" << "RAWEPHEMDATAA";
        QTest::newRow("DATA alone is too short") << "DATA" << "DATA";
        QTest::newRow("PVA ending") << "INSPVA" << "INSPVAA";
        QTest::newRow("PVA alone is too short") << "PVA" << "PVA";
        QTest::newRow("three characters") << "TIM" << "TIMA";
        QTest::newRow("two characters") << "TI" << "TI";
        QTest::newRow("lower-case a ending") << "INSATTa" << "INSATTa";
        QTest::newRow("empty") << "" << "";
    }

    void asciiLogNameAddsFormatLetter()
    {
        QFETCH(QString, name);
        QFETCH(QString, logName);
        QCOMPARE(asciiLogName(name), logName);
    }

    void triggerNames()
    {
        // The position is the trigger's number, so the order matters: ONCE stands at 4, the value
        // in the binary request above. One step outside the table on either side gives an empty
        // name.
        const QStringList names{"ONNEW", "ONCHANGED", "ONTIME", "ONNEXT", "ONCE", "ONMARK"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(triggerName(i), names.at(i));
        QCOMPARE(triggerName(-1), QString());
        QCOMPARE(triggerName(6), QString());
    }

    // Index 0 is the name without its '#', and the header ends at ';' or at the end of the
    // message. In bestpos the fields run from 0 to 4, so index 5 is empty rather than
    // SOL_COMPUTED. Empty fields keep their place: in "#A,,B;x", B is at 2. Messages that begin
    // with something other than '#' yield nothing.
    void asciiHeaderFields_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        const QByteArray bestpos = "#BESTPOSA,COM1,0,55.0,FINESTEERING;SOL_COMPUTED,SINGLE*12345678\r\n";
        QTest::newRow("name") << bestpos << 0 << "BESTPOSA";
        QTest::newRow("port") << bestpos << 1 << "COM1";
        QTest::newRow("last header field") << bestpos << 4 << "FINESTEERING";
        QTest::newRow("past the header") << bestpos << 5 << "";
        QTest::newRow("negative") << bestpos << -1 << "";
        QTest::newRow("empty field kept") << QByteArray("#A,,B;x") << 2 << "B";
        QTest::newRow("short ASCII") << QByteArray("%BESTPOSA,2000;x") << 0 << "";
        QTest::newRow("abbreviated") << QByteArray("<OK") << 0 << "";
        QTest::newRow("no body separator") << QByteArray("#A,B") << 1 << "B";
    }

    void asciiHeaderFields()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, index);
        QFETCH(QString, field);
        QCOMPARE(asciiHeaderField(message, index), field);
    }

    // A save puts every log of the program back at once: the requests go out
    // in the order queued, every one, but only a few in one turn of the
    // event loop, so that the window is not held until all are made.
    void pacedRequestsGoOutInOrderAFewPerTurn()
    {
        CPacedLogRequests paced;
        QSignalSpy drained(&paced, &CPacedLogRequests::drained);
        // Counts the turns of the event loop: a zero timer fires on every one.
        int turn = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&turn] { ++turn; });
        turns.start();

        constexpr int kRequests = 86;
        QList<int> made;
        // Maps a turn's number to the requests made in it, so that a burst within one turn can be
        // seen afterwards.
        QMap<int, int> madeInTurn;
        for (int i = 0; i < kRequests; ++i)
            paced.add(&paced, [&made, &madeInTurn, &turn, i] {
                made << i;
                ++madeInTurn[turn];
            });
        // add() must only queue: the event loop has not run yet, so a request made by now was made
        // inside add() itself.
        QVERIFY2(made.isEmpty(), "nothing is made while the requests are queued");
        QCOMPARE(paced.pending(), kRequests);

        QTRY_COMPARE_WITH_TIMEOUT(made.size(), kRequests, 10000);
        QList<int> expected;
        for (int i = 0; i < kRequests; ++i)
            expected << i;
        QCOMPARE(made, expected);
        for (int count : qAsConst(madeInTurn))
            QVERIFY2(count <= CPacedLogRequests::kRequestsPerTick, "a few requests per turn at most");
        // One signal for the whole batch, not one for each turn that made some of it.
        QCOMPARE(drained.count(), 1);
        QCOMPARE(paced.pending(), 0);
    }

    void pacedRequestOfAGoneContextIsDropped()
    {
        CPacedLogRequests paced;
        auto context = std::make_unique<QObject>();
        QList<int> made;
        paced.add(&paced, [&made] { made << 1; });
        paced.add(context.get(), [&made] { made << 2; });
        paced.add(&paced, [&made] { made << 3; });
        // The second request's context dies while the request is still queued. Its function must
        // be skipped without holding up the third, and the queue must still report that it has
        // drained.
        context.reset();
        // Attached after the requests are queued but before the event loop runs, so the signal
        // cannot be missed.
        QSignalSpy drained(&paced, &CPacedLogRequests::drained);
        QVERIFY(drained.wait(5000));
        QCOMPARE(made, (QList<int>{1, 3}));
    }

    // A new save starts while the last one's logs are still on their way
    // back: they all go out at once, before its log list is asked for.
    void flushMakesEveryQueuedRequestAtOnce()
    {
        CPacedLogRequests paced;
        QList<int> made;
        for (int i = 0; i < 10; ++i)
            paced.add(&paced, [&made, i] { made << i; });
        // No event loop runs between the adds and the checks, so all ten must be made inside this
        // call, oldest first.
        paced.flush();
        QCOMPARE(made, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(paced.pending(), 0);
    }

private:
    CMessageDatabase m_catalogue;
};

// The queue needs an event loop but no window, and a QCoreApplication provides that.
QTEST_GUILESS_MAIN(TestLogRequests)
#include "tst_logrequests.moc"
