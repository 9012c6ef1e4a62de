/*
 * Checks the scripted receiver that other tests rely on, by talking to it as a plain TCP client
 * over the loopback. A test or data row gets a new receiver and client from init, scripts the
 * receiver, writes commands and compares the bytes that come back. Both ends live on one thread,
 * so the receiver acts only while the test lets events run, which is what the QTRY macros and
 * qWait calls are for. Silence is proved by first making sure a command was heard and then
 * waiting.
 */
#include <QtTest>

#include <QTcpSocket>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CTestReceiver.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

namespace {

constexpr quint16 kVersionId = 37;
constexpr quint16 kCommandId = 999;   // any command
constexpr quint32 kErrorCode = 31;
constexpr quint32 kRetryCode = 213;

QByteArray versionBody(const QByteArray& model)
{
    QByteArray body;
    FrameBuilder::appendText(body, model, 16);
    return body;
}

} // namespace

// The scripted receiver's own script API, seen from a plain TCP client.
class TestTestReceiver : public QObject
{
    Q_OBJECT

private slots:
    // Runs ahead of the data functions as well, which matters because they already look up port
    // values by name.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_catalogue)); }

    void init()
    {
        m_receiver = std::make_unique<CTestReceiver>();
        QVERIFY(m_receiver->listenTcp());
        m_client = std::make_unique<QTcpSocket>();
        // The port is asked for after listening has begun, so the test needs no fixed number that
        // another process might hold.
        m_client->connectToHost(QHostAddress::LocalHost, m_receiver->networkPort());
        // This succeeds as soon as the client's end is up, which can be before the receiver has
        // taken the connection from its queue. Without the pause that follows, a test could make
        // the receiver send or drop the link with no client attached.
        QVERIFY(m_client->waitForConnected(2000));
        QTest::qWait(20);   // lets the receiver accept the client
    }

    void periodicLogsStopOnUnlogall()
    {
        // One log is 6 bytes, so the 12 awaited below mean that it came at least twice and was
        // really repeated.
        m_receiver->emitEvery("#LOG\r\n", 10);
        QTRY_VERIFY(m_client->bytesAvailable() >= 12);
        m_client->write("\r\nunlogall THISPORT_ALL true\r\n");
        QByteArray received;
        // Each poll adds what it reads, so nothing is lost between tries. Logs sent before the
        // unlogall was heard may stand in front of the answer, hence endsWith. The pause after it
        // spans six periods of 10 ms.
        QTRY_VERIFY((received += m_client->readAll()).endsWith("<OK\r\n[COM1]"));
        QTest::qWait(60);
        QCOMPARE(m_client->readAll(), QByteArray());
    }

    void scriptedAnswersTextAndBinaryCommands()
    {
        // The key matches the start of a heard line whatever its case: "log versiona once" gets
        // this answer. It takes the place of the receiver's usual OK and prompt, as the exact
        // comparison below shows.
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
        // Makes sure the line has arrived; otherwise the empty read below could just mean that it
        // was still on its way.
        QTRY_COMPARE(m_receiver->lines(), QList<QByteArray>({"send 7c3e91a4"}));
        QTest::qWait(30);
        QCOMPARE(m_client->readAll(), QByteArray());
    }

    // The receiver script: what arrives for each command, in order, and
    // whether anything arrived before the scripted delay.
    void answersLikeAReceiver_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("delayMs");

        // Serves only to build the expected frames and never listens. The sets and the echo here
        // must be made from the same values as those in the test function, which builds its own.
        CTestReceiver builder;
        const QByteArray binaryLog = LogRequest::binaryLog(kVersionId, 4, 222, 0, 0, 0);
        const QList<QByteArray> set =
            CTestReceiver::messageSet(kVersionId, {versionBody("CARD-A"), versionBody("CARD-B")});
        const QByteArray command = FrameBuilder::binary(kCommandId, QByteArray(8, '\0'));
        const QByteArray echo = FrameBuilder::binary(kCommandId, QByteArray(8, '\x01'));

        QTest::newRow("binary LOG: command answer, then the set")
            << "log set" << QList<QByteArray>{binaryLog}
            << builder.responseFrame(1, CTestReceiver::kResponseOk) + set.at(0) + set.at(1) << 0;
        QTest::newRow("text LOG of the id sends the set")
            << "log set" << QList<QByteArray>{"\r\nlog com1 versiona once\r\n"}
            << QByteArray("\r\n<OK\r\n[COM1]") + set.at(0) + set.at(1) << 0;
        // Unlike the binary and text forms above, this request gets no answer of its own: the set
        // comes first.
        QTest::newRow("ASCII LOG request of the id sends the set")
            << "log set"
            << QList<QByteArray>{LogRequest::asciiLog("VERSION", 4, "COM1_30", 0, 0, 0)}
            << set.at(0) + set.at(1) << 0;
        QTest::newRow("RXCONFIG entry wraps the whole echo")
            << "rxconfig" << QList<QByteArray>{LogRequest::binaryLog(CTestReceiver::kRxConfigId, 4, 222, 0, 0, 0)}
            << builder.responseFrame(1, CTestReceiver::kResponseOk) + CTestReceiver::rxConfigEntry(echo) << 0;
        QTest::newRow("chosen response code")
            << "error code" << QList<QByteArray>{command} << builder.responseFrame(kCommandId, kErrorCode) << 0;
        QTest::newRow("default response code OK")
            << "ok" << QList<QByteArray>{command} << builder.responseFrame(kCommandId, 1) << 0;
        // One queued code serves one command; after it the answers fall back to the default, so
        // three commands give 213, 1, 1.
        QTest::newRow("queue: first 213, then OK")
            << "queue" << QList<QByteArray>{command, command, command}
            << builder.responseFrame(kCommandId, kRetryCode) + builder.responseFrame(kCommandId, 1)
                   + builder.responseFrame(kCommandId, 1)
            << 0;
        QTest::newRow("delay before the answer")
            << "delay" << QList<QByteArray>{command} << builder.responseFrame(kCommandId, 1) << 400;
        QTest::newRow("no answer for the id")
            << "silence" << QList<QByteArray>{command, binaryLog} << QByteArray() << 0;
    }

    void answersLikeAReceiver()
    {
        QFETCH(QString, script);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QByteArray, expected);
        QFETCH(int, delayMs);

        const QList<QByteArray> set =
            CTestReceiver::messageSet(kVersionId, {versionBody("CARD-A"), versionBody("CARD-B")});
        // Command id 1 carries the answer to a binary LOG, so the log rows need it ahead of their
        // sets.
        m_receiver->answerCommand(1);
        if (script == "log set") {
            m_receiver->answerLog(kVersionId, set);
        } else if (script == "rxconfig") {
            m_receiver->answerLog(CTestReceiver::kRxConfigId,
                                  {CTestReceiver::rxConfigEntry(FrameBuilder::binary(kCommandId, QByteArray(8, '\x01')))});
        } else if (script == "error code") {
            m_receiver->answerCommand(kCommandId, kErrorCode);
        } else if (script == "ok") {
            m_receiver->answerCommand(kCommandId);
        } else if (script == "queue") {
            m_receiver->answerCommand(kCommandId);
            m_receiver->queueResponseCodes(kCommandId, {kRetryCode});
        } else if (script == "delay") {
            m_receiver->answerCommand(kCommandId);
            m_receiver->setAnswerDelay(kCommandId, delayMs);
        } else if (script == "silence") {
            m_receiver->answerCommand(kCommandId);
            m_receiver->answerLog(kVersionId, set);
            // The answers are scripted first and then ignored, which shows that ignoring an id
            // wins over an answer set for it.
            m_receiver->ignoreCommand(kCommandId);
            m_receiver->ignoreCommand(1);
            m_receiver->ignoreCommand(kVersionId);
        }

        for (const QByteArray& command : commands)
            m_client->write(command);
        QByteArray received;
        if (delayMs > 0) {
            // A quarter of the delay, 100 of 400 ms, is early enough that an answer already here
            // would mean the delay was not kept.
            QTest::qWait(delayMs / 4);
            QCOMPARE((received += m_client->readAll()), QByteArray());
        }
        if (expected.isEmpty()) {
            QTRY_COMPARE(m_receiver->lines().size() + m_receiver->binaryFrames().size(), commands.size());
            // Waits out an answer, which would leave as the command is heard.
            QTest::qWait(100);
            QCOMPARE(m_client->readAll(), QByteArray());
            return;
        }
        // Waiting for the size alone lets wrong or surplus bytes through to the comparison, which
        // shows both sides in hex.
        QTRY_VERIFY_WITH_TIMEOUT((received += m_client->readAll()).size() >= expected.size(), 5000);
        QCOMPARE(received.toHex(' '), expected.toHex(' '));
        // The record of what it heard stays as before.
        QCOMPARE(m_receiver->lines().size() + m_receiver->binaryFrames().size(), commands.size());
    }

    // The log list it keeps from the LOG and UNLOG requests it hears.
    void keepsItsLogListFromWhatItHears_data()
    {
        const int own = CMessageDatabase::portValueByName("THISPORT_30");
        const int com1 = CMessageDatabase::portValueByName("COM1_30");
        const int com2 = CMessageDatabase::portValueByName("COM2");
        auto log = [](int port, int trigger = eOnTime, int hold = 0) {
            return LogRequest::binaryLog(42, trigger, port, 1.0, 0.0, hold);
        };
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QStringList>("listed");
        // The entry names the real port, COM1_30, and not the alias it was asked for by. That is
        // why the next but one row, with THISPORT_30 and then COM1_30, ends with a single entry.
        QTest::newRow("THISPORT_30 is the own port") << QList<QByteArray>{log(own)} << QStringList{"COM1_30 BESTPOS 0"};
        QTest::newRow("a ONCE log is not kept") << QList<QByteArray>{log(own, eOnce)} << QStringList{};
        QTest::newRow("a LOG again replaces its entry")
            << QList<QByteArray>{log(own), log(com1)} << QStringList{"COM1_30 BESTPOS 0"};
        // The last number in an entry is the message type: 0 for the binary form, 32 for the ASCII
        // form asked for as bestposa. Both are listed side by side, and a binary UNLOG takes away
        // type 0 alone.
        QTest::newRow("binary UNLOG removes the binary form only")
            << QList<QByteArray>{log(own), "\r\nlog com1_30 bestposa ontime 1\r\n", LogRequest::binaryUnlog(42, own)}
            << QStringList{"COM1_30 BESTPOS 32"};
        QTest::newRow("text unlog of the b form")
            << QList<QByteArray>{log(com1), "\r\nunlog THISPORT_30 BESTPOSb\r\n"} << QStringList{};
        QTest::newRow("text LOG without trigger is once")
            << QList<QByteArray>{"\r\nlog bestposa\r\n"} << QStringList{};
        QTest::newRow("unlogall of the port's virtual ports, held too")
            << QList<QByteArray>{log(own, eOnTime, 1), log(com2), "\r\nunlogall THISPORT_ALL true\r\n"}
            << QStringList{"COM2 BESTPOS 0"};
        // Without the word true the held log survives while the other one on COM1 goes; in the row
        // above, true removes the held log as well.
        QTest::newRow("unlogall keeps held logs")
            << QList<QByteArray>{log(own, eOnTime, 1), "\r\nlog com1 bestposa ontime 1\r\n",
                                 "\r\nunlogall THISPORT_ALL\r\n"}
            << QStringList{"COM1_30 BESTPOS 0"};
    }
    void keepsItsLogListFromWhatItHears()
    {
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QStringList, listed);
        m_receiver->keepLogList();
        for (const QByteArray& command : commands)
            m_client->write(command);
        // The list is read only after all commands have been heard, or it could be compared half
        // built.
        QTRY_COMPARE(m_receiver->lines().size() + m_receiver->binaryFrames().size(), commands.size());
        QStringList actual;
        for (const CTestReceiver::ListedLog& entry : m_receiver->listedLogs())
            actual << QStringLiteral("%1 %2 %3")
                          .arg(CMessageDatabase::portNameByValue(int(entry.port)),
                               CMessageDatabase::messageNameById(entry.messageId))
                          .arg(entry.messageType);
        QCOMPARE(actual, listed);
    }

    void answersLogListWithTheListAsItStandsUntilUnlogged()
    {
        m_receiver->keepLogList();
        m_receiver->addListedLog({quint32(CMessageDatabase::portValueByName("COM2")), 42});
        const int own = CMessageDatabase::portValueByName("THISPORT_30");
        // The period of 0.05 s is 50 ms. The request is itself a log, so LOGLIST joins the COM2
        // entry and the list grows to two.
        m_client->write(LogRequest::binaryLog(CTestReceiver::kLogListId, eOnTime, own, 0.05, 0.0, 0));
        QTRY_COMPARE(m_receiver->listedLogs().size(), 2);
        // Taken once both entries are in; a frame built earlier would lack LOGLIST and match
        // nothing that is sent.
        const QByteArray expected = m_receiver->logListFrame();   // COM2's BESTPOS and LOGLIST
        QByteArray received;
        // Once at the request, then every period.
        QTRY_VERIFY((received += m_client->readAll()).size() >= 3 * expected.size());
        // The LOG command's own answer, then the list at the request and every period.
        const QByteArray answered = m_receiver->responseFrame(CTestReceiver::kLogCommandId, CTestReceiver::kResponseOk);
        QVERIFY(received.startsWith(answered + expected + expected));
        m_client->write("\r\nunlog THISPORT_30 LOGLISTb\r\n");
        QByteArray answer;
        QTRY_VERIFY((answer += m_client->readAll()).endsWith("<OK\r\n[COM1]"));
        // Three of the list's 50 ms periods.
        QTest::qWait(150);
        QCOMPARE(m_client->readAll(), QByteArray());
        // The unlog named one message on one port, so the entry added for COM2 has to be still
        // there.
        QCOMPARE(m_receiver->listedLogIds("COM2"), QList<quint16>{42});
    }

    void droppedLinkDisconnectsClient()
    {
        m_receiver->dropLink();
        QTRY_COMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
    }

private:
    CMessageDatabase m_catalogue;
    std::unique_ptr<CTestReceiver> m_receiver;
    // Declared after the receiver, so the client is destroyed first when the test object goes.
    std::unique_ptr<QTcpSocket> m_client;
};

QTEST_MAIN(TestTestReceiver)
#include "tst_testreceiver.moc"
