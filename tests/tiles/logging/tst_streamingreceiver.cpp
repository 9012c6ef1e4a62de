#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDataLoggerSettings.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CLibraryProfile.h"
#include "CLogDestinationWidgetStatus.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "PrivateHome.h"
#include "ShippedCatalogue.h"

namespace {

constexpr quint16 kBestPosId = 42;
constexpr int kWaitMs = 10000;
// Product times scaled by kTimeScale: the receiver's log at 1 Hz, a 10 s recording.
constexpr double kTimeScale = 0.02;
constexpr int kLogPeriodMs = 1000;
constexpr int kRecordingMs = 10000;
constexpr int kLogsInRecording = kRecordingMs / kLogPeriodMs;
// The port address of the receiver's responses: COM1.
constexpr quint8 kCom1Address = 0x20;

// One BESTPOS on COM1_1, as the receiver streams it: its body holds zero
// bytes and bracket pairs, one of them a port name.
QByteArray streamedLog()
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPosId;
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_1")));
    QByteArray body(24, '\0');
    body += "[COM2]";
    body += QByteArray(8, '\0');
    body += "]\0[\0\0]";
    body += QByteArray(72 - body.size(), '\0');
    return FrameBuilder::binary(header, body);
}

// Binary LOG requests of `messageId` the receiver heard, as their port codes.
QList<quint32> heardLogPorts(const CTestReceiver& receiver, quint16 messageId)
{
    QList<quint32> ports;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (frame.size() >= 34 && qFromLittleEndian<quint16>(frame.constData() + 4) == LogRequest::kLogMessageId
            && qFromLittleEndian<quint16>(frame.constData() + 32) == messageId)
            ports << qFromLittleEndian<quint32>(frame.constData() + 28);
    }
    return ports;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The logging panel against a scripted receiver that already streams its
// binary logs when the program connects and goes on while the handshake runs.
class TestStreamingReceiver : public QObject
{
    Q_OBJECT

    // One connect: the connection over TCP and its logging panel with one
    // THISPORT entry, recording into `path`.
    struct Connect
    {
        std::unique_ptr<CConfig> connection;
        std::unique_ptr<CLoggingControlSliderWidget> panel;

        bool open(CTestReceiver& receiver, const QString& folder, const QString& fileName)
        {
            connection = std::make_unique<CConfig>(receiver.networkName(), 2);
            qobject_cast<IAbstractDevice*>(connection->device())
                ->deviceSettings()
                ->onDeviceSettingsChanged({{eProtocol, "TCP"},
                                           {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, receiver.networkPort()}});
            if (!connection->open()
                || !QTest::qWaitFor([this] { return connection->lastStatus() == eConnected; }, kWaitMs))
                return false;
            panel = std::make_unique<CLoggingControlSliderWidget>();
            panel->setConfiguration(connection.get());
            CLibraryProfile* profile = panel->currentProfile();
            panel->tree()->clear();
            for (CMessage* entry : profile->messages())
                profile->removeMessage(entry);
            for (const char* category : {"Position", "Measurement", "Navigation", "Others"})
                panel->tree()->addCategoryRow(QLatin1String(category));
            panel->onAddLogs(QStringList{QStringLiteral("LOG BESTPOSB ONTIME 0.1")});
            CDataLoggerSettings* record = panel->settings();
            record->setAutoFileName(false);
            record->setFileName(fileName);
            record->setFolder(folder);
            return entry() != nullptr;
        }
        ~Connect()
        {
            panel.reset();
            if (connection)
                connection->close();
        }
        CMessage* entry() const
        {
            const QList<QTreeWidgetItem*> rows = panel->tree()->entryRows();
            return rows.size() == 1 ? CMessageTreeWidget::entryOfRow(rows.first()) : nullptr;
        }
        QString status() const
        {
            QTreeWidgetItem* row = panel->tree()->entryRows().value(0);
            auto* cell = row ? qobject_cast<CLogDestinationWidgetStatus*>(panel->tree()->itemWidget(row, 4)) : nullptr;
            return cell ? cell->statusLabel()->text() : QString();
        }
    };

    // A receiver that answers commands with responses from COM1, streams
    // BESTPOS on COM1_1 from the moment a client connects and, busy with its
    // logs, answers the identifier command two of them later.
    void setUpReceiver(CTestReceiver& receiver, const QString& promptName)
    {
        QVERIFY(receiver.listenTcp());
        receiver.setPortName(promptName);
        receiver.delayLineAnswers("send", 2 * CTimeScale::scaled(kLogPeriodMs));
        receiver.setResponsePortAddress(kCom1Address);
        receiver.answerCommand(CPingPong::kPingMessageId);
        receiver.answerCommand(LogRequest::kUnlogMessageId);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    // In every connect the recording holds the receiver's logs, whole, and
    // its Status column counts them. The port is the one the receiver's
    // prompt names; a prompt the catalogue does not know leaves the name
    // unknown, and the panel then logs on THISPORT_1 and records by the port
    // its responses named, as routing does.
    void recordingHoldsTheLogsOfAStreamingReceiver_data()
    {
        QTest::addColumn<QString>("promptName");
        QTest::addColumn<QString>("portName");
        QTest::addColumn<int>("connects");
        QTest::newRow("prompt names the port") << "COM1" << "COM1" << 20;
        QTest::newRow("prompt names no known port") << "NOPORT" << "" << 5;
    }
    void recordingHoldsTheLogsOfAStreamingReceiver()
    {
        QFETCH(QString, promptName);
        QFETCH(QString, portName);
        QFETCH(int, connects);
        CTestReceiver receiver;
        setUpReceiver(receiver, promptName);
        const QByteArray log = streamedLog();
        const quint32 expectedLogPort =
            quint32(CMessageDatabase::portValueByName(portName.isEmpty() ? "THISPORT_1" : portName + "_1"));

        for (int i = 0; i < connects; ++i) {
            const QString what = QStringLiteral("connect %1").arg(i + 1);
            const QString fileName = QStringLiteral("stream%1.gps").arg(i);
            receiver.stopLogs();
            receiver.clearRecord();
            receiver.emitEvery(log, CTimeScale::scaled(kLogPeriodMs));
            Connect connect;
            QVERIFY2(connect.open(receiver, m_home.path(), fileName), qPrintable(what));
            if (!portName.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(connect.connection->brokerage()->portName(), portName, kWaitMs);

            connect.panel->recordButton()->click();
            QVERIFY2(connect.panel->isRecording(), qPrintable(what));
            QTRY_VERIFY2_WITH_TIMEOUT(connect.entry()->getCount() >= kLogsInRecording,
                                      qPrintable(QStringLiteral("%1: %2 logs recorded, status \"%3\"")
                                                     .arg(what)
                                                     .arg(connect.entry()->getCount())
                                                     .arg(connect.status())),
                                      kWaitMs);
            QVERIFY2(connect.status().contains(QStringLiteral("Recording Logs")), qPrintable(connect.status()));
            QVERIFY(connect.panel->portUnknownLabel()->isHidden());
            connect.panel->recordButton()->click();
            QVERIFY(!connect.panel->isRecording());

            const QByteArray file = readFile(m_home.path() + QLatin1Char('/') + fileName);
            const int copies = file.size() / log.size();
            QVERIFY2(copies >= kLogsInRecording && file == log.repeated(copies),
                     qPrintable(QStringLiteral("%1: %2 bytes in the file").arg(what).arg(file.size())));
            QVERIFY2(heardLogPorts(receiver, kBestPosId) == QList<quint32>{expectedLogPort}, qPrintable(what));
        }
        receiver.stopLogs();
    }

    // A recording that receives nothing says so: its Status column counts 0
    // while its time runs, and while the receiver has named no port and
    // answered no command the panel says that its port is unknown. The
    // first response the receiver sends makes the port known, and its logs
    // are recorded from then on.
    void panelSaysWhenTheReceiversPortIsUnknown()
    {
        CTestReceiver receiver;
        setUpReceiver(receiver, QStringLiteral("NOPORT"));
        receiver.ignoreCommand(CPingPong::kPingMessageId);
        receiver.ignoreCommand(LogRequest::kLogMessageId);
        const QByteArray log = streamedLog();
        receiver.emitEvery(log, CTimeScale::scaled(kLogPeriodMs));
        Connect connect;
        QVERIFY(connect.open(receiver, m_home.path(), QStringLiteral("unknown.gps")));
        QCOMPARE(connect.connection->brokerage()->portName(), QString());

        connect.panel->recordButton()->click();
        QVERIFY(connect.panel->isRecording());
        QCOMPARE(connect.status(), QStringLiteral("Recording Logs: 0"));
        QVERIFY(!connect.panel->portUnknownLabel()->isHidden());
        QVERIFY(connect.panel->portUnknownLabel()->text().contains(QStringLiteral("Receiver port unknown")));
        // The time runs on, the count stays at 0.
        QTRY_VERIFY_WITH_TIMEOUT(connect.status().startsWith(QStringLiteral("Recording Logs : 0   Time : ")), kWaitMs);
        QCOMPARE(connect.entry()->getCount(), qint64(0));

        receiver.send(receiver.responseFrame(LogRequest::kLogMessageId, CTestReceiver::kResponseOk));
        QTRY_VERIFY_WITH_TIMEOUT(connect.entry()->getCount() >= 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(connect.panel->portUnknownLabel()->isHidden(), kWaitMs);
        connect.panel->recordButton()->click();
        QVERIFY(connect.panel->portUnknownLabel()->isHidden());
        receiver.stopLogs();
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestStreamingReceiver)
#include "tst_streamingreceiver.moc"
