#include <QtTest>

#include <QTcpSocket>

#include "CFrameBuilder.h"
#include "CTestReceiver.h"

// The scripted receiver's own script API, seen from a plain TCP client.
class TestTestReceiver : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_receiver = std::make_unique<CTestReceiver>();
        QVERIFY(m_receiver->listenTcp());
        m_client = std::make_unique<QTcpSocket>();
        m_client->connectToHost(QHostAddress::LocalHost, m_receiver->networkPort());
        QVERIFY(m_client->waitForConnected(2000));
        QTest::qWait(20);   // lets the receiver accept the client
    }

    void periodicLogsStopOnUnlogall()
    {
        m_receiver->emitEvery("#LOG\r\n", 10);
        QTRY_VERIFY(m_client->bytesAvailable() >= 12);
        m_client->write("\r\nunlogall THISPORT_ALL true\r\n");
        QByteArray received;
        QTRY_VERIFY((received += m_client->readAll()).endsWith("<OK\r\n[COM1]"));
        QTest::qWait(60);
        QCOMPARE(m_client->readAll(), QByteArray());
    }

    void scriptedAnswersTextAndBinaryCommands()
    {
        m_receiver->answer("LOG VERSION", "<OK\r\n[COM1]#VERSIONA\r\n");
        const QByteArray binaryCommand = FrameBuilder::binary(1, QByteArray(32, '\0'));
        const QByteArray binaryResponse = FrameBuilder::response(1, 1);
        m_receiver->answerBinary(1, binaryResponse);
        m_client->write("\r\nlog versiona once\r\n");
        m_client->write(binaryCommand);
        QByteArray received;
        QTRY_VERIFY((received += m_client->readAll()).size()
                    >= QByteArray("<OK\r\n[COM1]#VERSIONA\r\n").size() + binaryResponse.size());
        QCOMPARE(received, QByteArray("<OK\r\n[COM1]#VERSIONA\r\n") + binaryResponse);
        QCOMPARE(m_receiver->lines(), QList<QByteArray>({"log versiona once"}));
        QCOMPARE(m_receiver->binaryFrames(), QList<QByteArray>({binaryCommand}));
    }

    void silentReceiverRecordsButAnswersNothing()
    {
        m_receiver->setSilent(true);
        m_client->write("\r\nsend 7c3e91a4\r\n");
        QTRY_COMPARE(m_receiver->lines(), QList<QByteArray>({"send 7c3e91a4"}));
        QTest::qWait(30);
        QCOMPARE(m_client->readAll(), QByteArray());
    }

    void droppedLinkDisconnectsClient()
    {
        m_receiver->dropLink();
        QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    }

private:
    std::unique_ptr<CTestReceiver> m_receiver;
    std::unique_ptr<QTcpSocket> m_client;
};

QTEST_MAIN(TestTestReceiver)
#include "tst_testreceiver.moc"
