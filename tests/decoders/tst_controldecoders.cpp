/*
 * Feeds hand-built frames to the decoders of the receiver control and soft-load commands and
 * checks what each accepts and what it still holds after a refusal. Each test makes its own
 * decoder and sends it frames in a fixed order, so a later check depends on the frames before it.
 * The helpers build bodies of chosen length, since many of the refusals turn on length.
 */
#include <QtTest>

#include <memory>

#include "CFrameBuilder.h"
#include "CParserFactory.h"
#include "CReceiverControl.h"
#include "CSoftload.h"
#include "IAbstractLogParser.h"

using namespace FrameBuilder;

namespace {

// Sets the response bit over a body of any length, so that a response can be made too short for
// its 4-byte code.
QByteArray withResponseBit(quint16 id, const QByteArray& body)
{
    BinaryHeader h;
    h.messageId = id;
    h.messageType = 0x80;
    return binary(h, body);
}

// The plain echo body is 4 + 2 + 1 + 1 = 8 bytes. extra lengthens it to provoke a refusal:
// unlogEcho(6, 42, 4) carries 12 bytes.
QByteArray unlogEcho(qint32 port, quint16 id, int extra = 0)
{
    QByteArray b;
    appendI32(b, port);
    appendU16(b, id);
    appendU8(b, 0);
    appendU8(b, 0);
    b.append(QByteArray(extra, '\0'));
    return binary(CUnlog::kMessageId, b);
}

// T must be the decoder's actual class, since the cast gives null for another class and its result
// is used at once.
template <typename T>
qint32 responseIdOf(QObject* decoder)
{
    return qobject_cast<T*>(decoder)->getResponseId();
}

} // namespace

class TestControlDecoders : public QObject
{
    Q_OBJECT

private slots:
    // RESET and the soft-load commands: a response is kept; anything else is
    // refused, so the update never files a stale code for it.
    void responseOnlyDecoders_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("RESET") << 18;
        QTest::newRow("SOFTLOADCOMMIT") << 475;
        QTest::newRow("SOFTLOADRESET") << 476;
        QTest::newRow("SOFTLOADSREC") << 477;
        QTest::newRow("SOFTLOADDATA") << 1218;
        QTest::newRow("SOFTLOADSETUP") << 1219;
    }

    void responseOnlyDecoders()
    {
        QFETCH(int, id);
        std::unique_ptr<QObject> decoder(CParserFactory::createParser(quint16(id)));
        auto* parser = qobject_cast<IAbstractLogParser*>(decoder.get());
        QVERIFY(parser);
        // The class is chosen by id, and 1219 takes the last branch without a test of its own, so
        // a new row in the data function needs a branch here.
        auto responseId = [&] {
            return id == 18 ? responseIdOf<CReset>(decoder.get())
            : id == 475 ? responseIdOf<CSoftloadCommit>(decoder.get())
            : id == 476 ? responseIdOf<CSoftloadReset>(decoder.get())
            : id == 477 ? responseIdOf<CSoftloadSrec>(decoder.get())
            : id == 1218 ? responseIdOf<CSoftloadData>(decoder.get())
            : responseIdOf<CSoftloadSetup>(decoder.get());
        };

        QCOMPARE(responseId(), -1);
        QVERIFY2(!parser->parse(binary(quint16(id), QByteArray(4, '\0'))), "non-response refused");
        QCOMPARE(responseId(), -1);
        QVERIFY(parser->parse(response(quint16(id), 1)));
        QCOMPARE(responseId(), 1);
        // Two bytes cannot hold the code, and the earlier code 1 has to survive the refusal.
        QVERIFY(!parser->parse(withResponseBit(quint16(id), QByteArray(2, '\x05'))));
        QVERIFY(!parser->parse(binary(quint16(id), {})));
        QCOMPARE(responseId(), 1);
        QVERIFY(parser->parse(response(quint16(id), 222)));
        QCOMPARE(responseId(), 222);
        QVERIFY(!parser->parse(response(quint16(id + 1), 7)));
        QCOMPARE(responseId(), 222);
    }

    void saveConfigAcceptsEchoAndKeepsResponseId()
    {
        CSaveConfig save;
        QCOMPARE(save.getResponseId(), -1);
        QVERIFY(!save.isResponse());
        QVERIFY(save.parse(response(CSaveConfig::kMessageId, 1)));
        QVERIFY(save.isResponse());
        QCOMPARE(save.getResponseId(), 1);
        QVERIFY(save.parse(binary(CSaveConfig::kMessageId, QByteArray(4, '\0'))));
        QVERIFY(!save.isResponse());
        QCOMPARE(save.getResponseId(), 1);
        // The echo before this cleared the response flag. A refused response does not set it
        // again, so in this decoder the flag follows accepted messages.
        QVERIFY(!save.parse(withResponseBit(CSaveConfig::kMessageId, QByteArray(3, '\0'))));
        QVERIFY(!save.isResponse());
    }

    void unlogEchoAndResponse()
    {
        CUnlog unlog;
        QCOMPARE(unlog.getEcho().port, -1);
        QVERIFY(!unlog.parse(unlogEcho(6, 42, 4)));
        QVERIFY(unlog.parse(unlogEcho(6, 42)));
        QVERIFY(!unlog.isResponse());
        QCOMPARE(unlog.getEcho().port, 6);
        QCOMPARE(unlog.getEcho().messageId, quint16(42));
        QVERIFY(unlog.parse(response(CUnlog::kMessageId, 1)));
        QVERIFY(unlog.isResponse());
        QCOMPARE(unlog.getResponseId(), 1);
        QVERIFY(!unlog.parse(withResponseBit(CUnlog::kMessageId, QByteArray(3, '\0'))));
        QVERIFY(unlog.isResponse());
    }

    void logEchoAndResponse()
    {
        CLog log;
        QCOMPARE(log.getResponseId(), -1);
        QVERIFY(log.parse(response(CLog::kMessageId, 31)));
        QCOMPARE(log.getResponseId(), 31);
        QByteArray body;
        appendI32(body, 222);
        appendU16(body, 37);
        appendU16(body, 0);
        QVERIFY(log.parse(binary(CLog::kMessageId, body)));
        QCOMPARE(log.getEcho().messageId, quint16(37));
        // The accepted echo has 8 bytes; 24 more make it 32, which is refused, and the code 31
        // stays.
        QVERIFY(!log.parse(binary(CLog::kMessageId, body + QByteArray(24, '\0'))));
        QCOMPARE(log.getResponseId(), 31);
    }

    void softloadStatus()
    {
        CSoftloadStatus status;
        QCOMPARE(status.getStatus(), 1);
        QVERIFY(!status.parse(binary(CSoftloadStatus::kMessageId, QByteArray(3, '\x09'))));
        QCOMPARE(status.getStatus(), 1);
        QByteArray body;
        appendU32(body, 7);
        body.append("more");
        QVERIFY(status.parse(binary(CSoftloadStatus::kMessageId, body)));
        QCOMPARE(status.getStatus(), 7);
        // The response bit makes no difference here: the first word is the status, low byte first,
        // so 03 00 00 00 gives 3. The explicit length 4 keeps the zero bytes, which would
        // otherwise end the literal.
        QVERIFY(status.parse(withResponseBit(CSoftloadStatus::kMessageId, QByteArray("\x03\0\0\0", 4))));
        QCOMPARE(status.getStatus(), 3);
    }

    void rxConfigChecksTheEmbeddedMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        // inner is 28 + 12 + 4 = 44 bytes. The rows cut it at 40 (no CRC), 39 (one body byte
        // missing) and 27 (one header byte missing), so the limits are tested to the byte.
        QByteArray inner = binary(1735, QByteArray(12, '\0'));
        QTest::newRow("embedded with its CRC") << inner << true;
        QTest::newRow("embedded without CRC") << inner.left(inner.size() - 4) << true;
        QTest::newRow("embedded header only, empty body") << binary(19, {}).left(28) << true;
        QTest::newRow("embedded body cut short") << inner.left(28 + 11) << false;
        QTest::newRow("shorter than an embedded header") << inner.left(27) << false;
        QTest::newRow("empty body") << QByteArray() << false;
    }

    void rxConfigChecksTheEmbeddedMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        CRxConfig rx;
        QCOMPARE(rx.parse(binary(CRxConfig::kMessageId, body)), accepted);
        // Cut to its 28-byte header, the outer frame has no body left and is refused in every row.
        QVERIFY(!rx.parse(binary(CRxConfig::kMessageId, body).left(28)));
    }
};

QTEST_GUILESS_MAIN(TestControlDecoders)
#include "tst_controldecoders.moc"
