#include <QtTest>

#include "CDeviceInput.h"
#include "CMessageDatabase.h"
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
