#include <QtTest>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "PrivateHome.h"
#include "RoutingFakes.h"
#include "ShippedCatalogue.h"

namespace {

// Keep-alive ticks of 1000 ms last 100 ms here: a link whose answers are held
// back for 1.1 s is declared lost.
constexpr double kTimeScale = 0.1;
constexpr quint16 kTimeId = 101;
constexpr int kPieceMs = 100;         // a piece of about 100 bytes every 100 ms: about 1 KB/s
constexpr int kPieces = 30;           // 3 s of the link
constexpr int kRoutedWithinMs = 1000;

// A long header whose length field claims 65,000 bytes of body, with a CRC
// nothing in the stream will match.
QByteArray falseClaim()
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kTimeId;
    QByteArray frame = FrameBuilder::binary(header, QByteArray(16, '\x11'));
    qToLittleEndian<quint16>(65000, frame.data() + 8);
    return frame.left(28);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char& byte : bytes) {
        byte = char(QRandomGenerator::global()->bounded(256));
        if (quint8(byte) == 0xAA)   // no accidental syncs among the filler
            byte = 0x55;
    }
    return bytes;
}

} // namespace

// False length claims ahead of a live receiver's logs, over TCP at the pace a
// slow link has: the logs behind them are routed at once and the keep-alive
// never takes the link for lost.
class TestFalseClaimsOverLink : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes come from the shipped catalogue");
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    void logsBehindFalseClaimsAreRoutedAndTheLinkStaysUp_data()
    {
        QTest::addColumn<int>("claims");
        QTest::newRow("5 claims") << 5;
        QTest::newRow("50 claims") << 50;
    }
    void logsBehindFalseClaimsAreRoutedAndTheLinkStaysUp()
    {
        QFETCH(int, claims);
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.networkName(), 2);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.brokerage()->portName(), QString("COM1"), 5000);

        FakeBinaryListener listener;
        QList<qint64> routedAt;
        QElapsedTimer clock;
        listener.onFrame = [&] {
            if (listener.frames.last().first == kTimeId)
                routedAt << clock.elapsed();
        };
        connection.brokerage()->addListener(&listener);

        QByteArray claimsBytes;
        for (int i = 0; i < claims; ++i)
            claimsBytes += falseClaim() + randomBytes(4);
        clock.start();
        receiver.send(claimsBytes);
        // Each piece: filler, then one TIME log.
        QList<qint64> sentAt;
        for (int piece = 0; piece < kPieces; ++piece) {
            QByteArray body;
            FrameBuilder::appendU32(body, quint32(piece));
            receiver.send(randomBytes(60) + FrameBuilder::binary(kTimeId, body));
            sentAt << clock.elapsed();
            QTest::qWait(kPieceMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(routedAt.size(), kPieces, kRoutedWithinMs);
        for (int piece = 0; piece < kPieces; ++piece)
            QVERIFY2(routedAt.at(piece) - sentAt.at(piece) < kRoutedWithinMs,
                     qPrintable(QString("log %1 routed %2 ms after it was sent")
                                    .arg(piece)
                                    .arg(routedAt.at(piece) - sentAt.at(piece))));
        for (const QList<QVariant>& status : statuses)
            QVERIFY2(status.at(0).toInt() != eConnectionLost, "the link was reported lost");
        connection.brokerage()->removeListener(&listener);
        connection.close();
    }
};

QTEST_MAIN(TestFalseClaimsOverLink)
#include "tst_falseclaimsoverlink.moc"
#include "moc_RoutingFakes.cpp"
