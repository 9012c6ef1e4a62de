#include <QtTest>

#include "CDeviceInput.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "DeviceHandshake.h"
#include "ShippedCatalogue.h"

namespace {

// What one device's input passed on.
struct InputRig
{
    QObject device;
    QByteArray data;
    QStringList ports;
    CDeviceInput input{&device, [this](const QByteArray& bytes) { data += bytes; },
                       [this](const QString& port) { ports << port; }, [] {}};
};

QByteArray reply(const QByteArray& port)
{
    return "\r\n" + QByteArray(DeviceHandshake::kConnectionIdentifier) + "\r\n<OK\r\n[" + port + "]";
}

QByteArray junk(int bytes)
{
    QByteArray text(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        text[i] = char('a' + i % 23);
    return text;
}

// What a receiver that already streams binary logs puts on the link: whole
// frames whose bodies hold zero bytes, a bracketed port name of another port,
// lone brackets and a bracketed run of zeros.
QByteArray streamedLogs(int frames)
{
    QByteArray bytes;
    for (int i = 0; i < frames; ++i) {
        FrameBuilder::BinaryHeader header;
        header.messageId = 42;
        header.portAddress = 0x21;
        header.sequence = 0;
        QByteArray body(16, '\0');
        body += "[COM2]";
        body += QByteArray(5, '\0');
        body += ']';
        body += QByteArray(3, '\0');
        body += '[';
        body += QByteArray("\x00\x5d\x00\x5b\x00", 5);
        body += char(i);
        body += QByteArray("[\0\0]", 4);
        bytes += FrameBuilder::binary(header, body);
    }
    return bytes;
}

QList<QByteArray> inPieces(const QByteArray& bytes, int pieceBytes)
{
    QList<QByteArray> pieces;
    for (int at = 0; at < bytes.size(); at += pieceBytes)
        pieces << bytes.mid(at, pieceBytes);
    return pieces;
}

} // namespace

class TestDeviceInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port names are checked against the shipped catalogue");
    }
    void cleanupTestCase() { m_catalogue.clear(); }

    // The exchange's bytes as they come, in chunks: before the reply, what is
    // kept stays within the tail however much the peer sends, and the reply
    // is still found wherever the chunks cut it.
    void replyIsFoundBehindAnyFloodWithBoundedMemory_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("following");

        const QByteArray id(DeviceHandshake::kConnectionIdentifier);
        QList<QByteArray> flood;
        for (int i = 0; i < 256; ++i)
            flood << junk(64 * 1024);   // 16 MiB

        QTest::newRow("plain reply") << QList<QByteArray>{reply("COM2")} << "COM2" << QByteArray();
        QTest::newRow("reply behind a flood") << flood + QList<QByteArray>{reply("COM2") + "#DATA"} << "COM2"
                                              << QByteArray("#DATA");
        QTest::newRow("identifier cut between chunks after a flood")
            << flood + QList<QByteArray>{junk(5000) + "\r\n" + id.left(3), id.mid(3) + "\r\n<OK\r\n[ICOM1]$GP"}
            << "ICOM1" << QByteArray("$GP");
        QTest::newRow("prompt cut between chunks")
            << QList<QByteArray>{junk(3000) + "\r\n" + id + "\r\n<OK\r\n[CO", "M1]"} << "COM1" << QByteArray();
        // A bracketed word long before the reply is forgotten with the rest.
        QTest::newRow("stray prompt far before the reply")
            << QList<QByteArray>{"[NOPORT]" + junk(100000), reply("COM3")} << "COM3" << QByteArray();
        QTest::newRow("data behind the reply in the same large chunk")
            << QList<QByteArray>{reply("COM1") + junk(200000)} << "COM1" << junk(200000);
    }
    void replyIsFoundBehindAnyFloodWithBoundedMemory()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, port);
        QFETCH(QByteArray, following);
        InputRig rig;
        rig.input.startIdentifierExchange();
        for (int i = 0; i < chunks.size() - 1; ++i) {
            QVERIFY2(!rig.input.takeIdentifierReply(chunks.at(i)), "no reply before its last chunk");
            QVERIFY2(rig.input.collectedSize() <= CDeviceInput::kReplyTailBytes,
                     qPrintable(QString("%1 bytes kept after chunk %2").arg(rig.input.collectedSize()).arg(i)));
        }
        QVERIFY(rig.input.takeIdentifierReply(chunks.last()));
        QCOMPARE(rig.ports, QStringList{port});
        QVERIFY2(rig.data == following, "only the bytes behind the prompt are the receiver's data");
        QCOMPARE(rig.input.budget().waiting(), qint64(following.size()));
        QCOMPARE(rig.input.collectedSize(), 0);
    }

    // A receiver that streams binary logs before and after its reply: the port
    // name is the one in the reply's prompt, whatever the bytes before it
    // hold and wherever the pieces cut them; the bytes behind the prompt are
    // the receiver's first data.
    void portNameIsThatOfTheReplyBehindBinaryLogs_data()
    {
        QTest::addColumn<int>("pieceBytes");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("port");

        const QByteArray id(DeviceHandshake::kConnectionIdentifier);
        for (const int pieceBytes : {4096, 17, 1}) {
            const QByteArray size = QByteArray::number(pieceBytes) + "-byte pieces";
            QTest::newRow(size + ", prompt [COM1]") << pieceBytes << reply("COM1") << "COM1";
            QTest::newRow(size + ", prompt [ICOM3]") << pieceBytes << reply("ICOM3") << "ICOM3";
            // No prompt, or one the catalogue does not know: the reply ends at
            // its first ']' and names no port; nothing from the bytes before it.
            QTest::newRow(size + ", no '['") << pieceBytes << QByteArray("\r\n" + id + "\r\n<OK\r\n]") << "";
            QTest::newRow(size + ", unknown prompt") << pieceBytes << reply("NOPORT") << "";
        }
    }
    void portNameIsThatOfTheReplyBehindBinaryLogs()
    {
        QFETCH(int, pieceBytes);
        QFETCH(QByteArray, reply);
        QFETCH(QString, port);
        // More than the kept tail before the reply, some right behind it.
        const QByteArray before = streamedLogs(40);
        QVERIFY(before.size() > CDeviceInput::kReplyTailBytes);
        const QByteArray after = streamedLogs(3);
        const QByteArray stream = before + reply + after;

        InputRig rig;
        rig.input.startIdentifierExchange();
        int taken = 0;
        bool complete = false;
        for (const QByteArray& piece : inPieces(stream, pieceBytes)) {
            taken += piece.size();
            if (rig.input.takeIdentifierReply(piece)) {
                complete = true;
                break;
            }
            QVERIFY(rig.input.collectedSize() <= CDeviceInput::kReplyTailBytes);
        }
        QVERIFY2(complete, "the reply is found");
        QVERIFY2(taken >= before.size() + reply.size(), "the reply is not complete before its prompt's ']'");
        QCOMPARE(rig.ports, port.isEmpty() ? QStringList() : QStringList{port});
        // The rest of the piece that completed the reply, and nothing of it.
        QCOMPARE(rig.data, stream.mid(before.size() + reply.size(), taken - before.size() - reply.size()));
    }

    // A receiver that streams binary logs may put whole logs inside its
    // reply, between the identifier and the prompt: their ']', '[' and
    // bracketed port names are not the prompt, wherever the pieces cut them.
    void portNameIsThatOfThePromptBehindLogsInsideTheReply_data()
    {
        QTest::addColumn<int>("pieceBytes");
        QTest::addColumn<QByteArray>("reply");

        const QByteArray id(DeviceHandshake::kConnectionIdentifier);
        // A log larger than the kept tail, holding ']' but no '['.
        FrameBuilder::BinaryHeader header;
        header.messageId = 43;
        header.portAddress = 0x20;
        const QByteArray largeLog = FrameBuilder::binary(header, QByteArray(3000, ']'));
        // A short-header log holding a bracketed port name.
        const QByteArray shortLog = FrameBuilder::shortBinary(44, QByteArray("\0[COM2]\0]", 9));
        for (const int pieceBytes : {4096, 17, 1}) {
            const QByteArray size = QByteArray::number(pieceBytes) + "-byte pieces";
            QTest::newRow(size + ", logs before the response")
                << pieceBytes << QByteArray("\r\n" + id + "\r\n" + streamedLogs(3) + "<OK\r\n[COM1]");
            QTest::newRow(size + ", log before the prompt")
                << pieceBytes << QByteArray("\r\n" + id + "\r\n<OK\r\n" + streamedLogs(1) + "[COM1]");
            QTest::newRow(size + ", large log right behind the identifier")
                << pieceBytes << QByteArray("\r\n" + id + largeLog + "\r\n<OK\r\n[COM1]");
            QTest::newRow(size + ", short-header log") << pieceBytes
                                                       << QByteArray("\r\n" + id + "\r\n" + shortLog + "<OK\r\n[COM1]");
        }
    }
    void portNameIsThatOfThePromptBehindLogsInsideTheReply()
    {
        QFETCH(int, pieceBytes);
        QFETCH(QByteArray, reply);
        const QByteArray after = streamedLogs(2);
        const QByteArray stream = streamedLogs(5) + reply + after;

        InputRig rig;
        rig.input.startIdentifierExchange();
        int taken = 0;
        bool complete = false;
        for (const QByteArray& piece : inPieces(stream, pieceBytes)) {
            taken += piece.size();
            if (rig.input.takeIdentifierReply(piece)) {
                complete = true;
                break;
            }
        }
        QVERIFY2(complete, "the reply is found");
        // It ends at the prompt's ']' and not before; what follows in the
        // same piece is the receiver's first data.
        const int replyEnd = stream.size() - after.size();
        QCOMPARE(taken, qMin(int(stream.size()), (replyEnd + pieceBytes - 1) / pieceBytes * pieceBytes));
        QCOMPARE(rig.ports, QStringList{QStringLiteral("COM1")});
        QCOMPARE(rig.data, stream.mid(replyEnd, taken - replyEnd));
    }

    // A receiver that refuses the identifier command answers "<ERROR:...",
    // and the exchange then ends with that refusal, once no reply has begun
    // for the settle time. A refusal that the reply or an OK follows is a
    // late answer to an earlier line; the last answer is the command's own;
    // a binary response answers a binary command, never the text line.
    void refusalIsTakenWhereNoReplyFollows_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("port");   // the reply completed with this port

        const QByteArray id(DeviceHandshake::kConnectionIdentifier);
        const QByteArray refused("\r\n<ERROR:Invalid Command\r\n[COM1]");
        FrameBuilder::BinaryHeader response;
        response.messageId = 1;
        response.messageType = 0x80;
        QByteArray refusedBody("\x1f\0\0\0", 4);
        refusedBody += "<ERROR:Invalid Message ID\r\n";
        const QByteArray binaryRefusal = FrameBuilder::binary(response, refusedBody);

        QTest::newRow("refusal and prompt") << refused << "<ERROR:Invalid Command" << "";
        QTest::newRow("refusal behind streamed logs") << streamedLogs(40) + refused << "<ERROR:Invalid Command" << "";
        QTest::newRow("refusal ended by LF alone") << QByteArray("<ERROR:Busy\n[COM1]") << "<ERROR:Busy" << "";
        QTest::newRow("two refusals, the last counts")
            << QByteArray("<ERROR:Busy\r\n[COM1]") + refused << "<ERROR:Invalid Command" << "";
        QTest::newRow("a late refusal, then the reply") << refused + reply("COM2") << "" << "COM2";
        QTest::newRow("a refusal, then an OK") << refused + QByteArray("\r\n<OK\r\n[COM1]") << "" << "";
        QTest::newRow("an OK, then a refusal") << QByteArray("\r\n<OK\r\n[COM1]") + refused
                                               << "<ERROR:Invalid Command" << "";
        QTest::newRow("a refusal before the identifier in one line")
            << QByteArray("<ERROR:Busy\r\n" + id + "\r\n<OK\r\n[COM2]") << "" << "COM2";
        QTest::newRow("a line not ended yet") << QByteArray("\r\n<ERROR:Invalid Comm") << "" << "";
        QTest::newRow("unprintable bytes are no answer") << QByteArray("<ERROR:\x01\x02\r\n[COM1]") << "" << "";
        QTest::newRow("binary response with an error code") << binaryRefusal << "" << "";
    }
    void refusalIsTakenWhereNoReplyFollows()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, refusal);
        QFETCH(QString, port);
        CTimeScale::setFactor(0.01);
        for (const int pieceBytes : {4096, 1}) {
            InputRig rig;
            rig.input.startIdentifierExchange();
            bool complete = false;
            for (const QByteArray& piece : inPieces(stream, pieceBytes))
                complete = rig.input.takeIdentifierReply(piece) || complete;
            QCOMPARE(complete, !port.isEmpty());
            if (complete) {
                QCOMPARE(rig.ports, QStringList{port});
                continue;
            }
            QCOMPARE(rig.input.refusal(), refusal);
            if (!refusal.isEmpty())
                QTRY_VERIFY(rig.input.isRefused());
            else
                QVERIFY(!rig.input.isRefused());
            QVERIFY(rig.data.isEmpty());
            rig.input.startIdentifierExchange();
            QVERIFY2(rig.input.refusal().isEmpty() && !rig.input.isRefused(), "a new exchange forgets the refusal");
        }
        CTimeScale::setFactor(1.0);
    }

    // The identifier behind a refusal begins the reply: the exchange waits
    // for its prompt, however long, and does not end with the refusal.
    void replyBegunBehindARefusalIsWaitedFor()
    {
        CTimeScale::setFactor(0.01);
        InputRig rig;
        rig.input.startIdentifierExchange();
        QVERIFY(!rig.input.takeIdentifierReply("\r\n<ERROR:Busy\r\n[COM1]"));
        QTRY_VERIFY(rig.input.isRefused());
        QVERIFY(!rig.input.takeIdentifierReply("\r\n" + QByteArray(DeviceHandshake::kConnectionIdentifier)));
        QVERIFY(!rig.input.isRefused());
        QTest::qWait(CTimeScale::scaled(3 * DeviceHandshake::kRefusalSettleMs));
        QVERIFY(!rig.input.isRefused());
        QVERIFY(rig.input.takeIdentifierReply("\r\n<OK\r\n[COM2]"));
        QCOMPARE(rig.ports, QStringList{QStringLiteral("COM2")});
        CTimeScale::setFactor(1.0);
    }

    // A new exchange forgets what an unfinished one collected.
    void newExchangeStartsEmpty()
    {
        InputRig rig;
        rig.input.startIdentifierExchange();
        QVERIFY(!rig.input.takeIdentifierReply(QByteArray(DeviceHandshake::kConnectionIdentifier)));
        rig.input.startIdentifierExchange();
        QVERIFY2(!rig.input.takeIdentifierReply("<OK\r\n[COM1]"), "the identifier came in the earlier exchange");
        QVERIFY(rig.ports.isEmpty());
    }

private:
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestDeviceInput)
#include "tst_deviceinput.moc"
