/*
 * Runs a real connection and its console against a scripted receiver on the local machine. Rig
 * sets up the receiver's answers, points a CConfig at its port and, once the connection knows its
 * port name, creates the widgets under test. One test follows a typed line out to the receiver and
 * its answer back into the pane. The other records a mix of wanted and unwanted logs, parses the
 * file for reference, and then expects a file device playing it back to yield the same frames.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <QThread>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConsoleFileDialogs.h"
#include "CConsoleSliderDataWidget.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderTitleBar.h"
#include "CConsoleSliderWidget.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CFrameCollector.h"
#include "CGPSParser.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CSaveDataWidget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {

constexpr double kTimeScale = 0.2;
constexpr quint16 kBestPosId = 42;
constexpr quint16 kKeepAliveId = 178;
constexpr int kLogPeriodMs = 50;
constexpr int kCapturedPings = 4;

QByteArray bestPos(const QString& port, quint32 ms)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPosId;
    // The header holds the port in a single byte, so just the low eight bits of the catalogue's
    // value are kept. The check on captured frames masks with 0xFF to match.
    header.portAddress = quint8(CMessageDatabase::portValueByName(port));
    header.week = 2300;
    header.milliseconds = ms;
    header.timeStatus = 180;
    return FrameBuilder::binary(header, QByteArray(72, '\0'));
}

} // namespace

// The console against the scripted receiver over 127.0.0.1: a typed command
// and its answer, and the capture of all incoming data played back.
class TestConsoleReceiver : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared before the connection, so it is destroyed after it and the connection never
        // outlives its peer.
        CTestReceiver receiver;
        std::unique_ptr<CConfig> connection;
        CConsoleSliderWidget* console = nullptr;
        CSaveDataWidget* saveData = nullptr;

        // Listening comes first because the device settings below need the receiver's port number.
        // The answers are in place before open() lets the connection talk.
        Rig()
        {
            receiver.listenTcp();
            receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
            receiver.answer("LOG VERSIONA", "<OK\r\n[COM1]");
            // The program's own lines are answered too, so that the console can tell the answers apart.
            receiver.answerEveryLine();
            connection = std::make_unique<CConfig>(receiver.networkName(), 2);
            qobject_cast<IAbstractDevice*>(connection->device())
                ->deviceSettings()
                ->onDeviceSettingsChanged(
                    {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        }
        // The widgets are deleted while their connection still exists, and only then is it closed.
        ~Rig()
        {
            connection->deleteWidgets();
            connection->close();
        }
        // Waits up to five seconds for the port name COM1 before creating the widgets. The record
        // is cleared last, so lines() then holds just what was sent after the set-up. False means
        // no connection, no port name or a missing widget.
        bool open()
        {
            if (!connection->open())
                return false;
            if (!QTest::qWaitFor([this] { return connection->brokerage()->portName() == "COM1"; }, 5000))
                return false;
            connection->createWidgets();
            console = qobject_cast<CConsoleSliderWidget*>(connection->findWidget("CConsoleSliderWidget"));
            saveData = qobject_cast<CSaveDataWidget*>(connection->findWidget("CSaveDataWidget"));
            // The connection window's relay of the capture to the save-data widget.
            QObject::connect(connection.get(), &CConfig::startSaveData, saveData, &CSaveDataWidget::requestLogs);
            QObject::connect(connection.get(), &CConfig::stopSaveData, saveData, &CSaveDataWidget::cancelLogs);
            receiver.clearRecord();
            return console && saveData;
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
    }
    void init() { CTimeScale::setFactor(kTimeScale); }
    // The capture test's file dialog handler refers to a local path of that test, so handlers must
    // not stay installed after it returns.
    void cleanup()
    {
        CMessageBoxService::setHandler({});
        CConsoleFileDialogs::setHandler({});
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void typedCommandReachesTheReceiverAndItsAnswerIsShown()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.console->lineEdit()->setText("LOG VERSIONA ONCE");
        QTest::keyClick(rig.console->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(rig.receiver.lines().contains("LOG VERSIONA ONCE"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.console->pane()->toPlainText().contains("[COM1]"), 2000);
        const QString shown = rig.console->pane()->toPlainText();
        // The typed line must stand in the pane ahead of the answer to it.
        QVERIFY(shown.indexOf("LOG VERSIONA ONCE") < shown.indexOf("<OK"));
    }

    void captureHoldsAllButTheProgramsOwnTrafficAndPlaysBack()
    {
        Rig rig;
        QVERIFY(rig.open());
        QTemporaryDir folder;
        const QString path = folder.filePath("capture.gps");
        CConsoleFileDialogs::setHandler([&path](const CConsoleFileDialogs::Request&) { return path; });
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Ok; });

        rig.console->onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(rig.console->isSavingData());
        QVERIFY(rig.saveData->isSaving());
        // The same message goes out for two ports. COM2 stands for foreign traffic that belongs in
        // the capture, COM1_30 for the program's own, which must be left out.
        for (int i = 0; i < 3; ++i) {
            rig.receiver.emitEvery(bestPos("COM2", 1000 + 100 * i), kLogPeriodMs);
            rig.receiver.emitEvery(bestPos("COM1_30", 1000 + 100 * i), kLogPeriodMs);
        }
        rig.receiver.emitEvery(FrameBuilder::nmea("GPGGA,000000.00,,,,,0,0,,,M,,M,,"), kLogPeriodMs);
        // The capture runs while the keep-alive pings and the receiver
        // answers: four pings heard (and answered) since it started.
        int pings = 0;
        // Declared after pings and so destroyed before it, which ends the connection before the
        // counter that the lambda refers to is gone.
        QObject context;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &context, [&pings](quint16 id, QByteArray) {
            pings += id == CPingPong::kPingMessageId ? 1 : 0;
        });
        QTRY_VERIFY_WITH_TIMEOUT(pings >= kCapturedPings, 10000);
        // What has arrived by now is framed, and so captured, before the
        // capture stops, however far a loaded machine left the framing behind.
        QTRY_COMPARE_WITH_TIMEOUT(rig.connection->pendingByteCount(), qint64(0), 20000);
        rig.console->onTitleBarButtonClicked(CCustomTitleBar::eRecord);
        QVERIFY(!rig.console->isSavingData());
        QVERIFY(!rig.saveData->isSaving());
        rig.receiver.stopLogs();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray captured = file.readAll();
        // The captured file is parsed once on its own. These frames are checked for content here
        // and serve later as the reference for the playback.
        CGPSParser reference;
        CFrameCollector expected(&reference);
        reference.receivePacket(captured);
        int bestPositions = 0;
        int sentences = 0;
        for (const CFrameCollector::Frame& frame : expected.frames) {
            QVERIFY(frame.id != kKeepAliveId);
            if (frame.id == kBestPosId) {
                ++bestPositions;
                // Byte 7 of the frame is its port address, so a best position for COM1_30 that
                // slipped into the capture fails here.
                QCOMPARE(int(quint8(frame.bytes.at(7))), CMessageDatabase::portValueByName("COM2") & 0xFF);
            }
            if (frame.name == "GPGGA")
                ++sentences;
        }
        QVERIFY(bestPositions > 10);
        QVERIFY(sentences > 3);

        // The capture plays back as a recording.
        CFileDevice device(path);
        // Repeat is off so that the number of played frames comes to rest at the size of the
        // reference instead of growing on.
        static_cast<CFileDeviceSettings*>(device.deviceSettings())
            ->onDeviceSettingsChanged({{ePlaybackRate, 1000}, {ePlaybackRepeat, false}});
        CGPSParser parser;
        CFrameCollector played(&parser);
        QThread worker;
        QVERIFY(device.connectToReceiver());
        // The parser is the context object and the connection is queued, so the parser runs in the
        // test's thread although the device emits from the worker.
        connect(&device, &CFileDevice::sendDataToMainThread, &parser,
                [&parser](QByteArray data) { parser.receivePacket(data); }, Qt::QueuedConnection);
        device.moveToThread(&worker);
        worker.start();
        QTRY_COMPARE_WITH_TIMEOUT(played.frames.size(), expected.frames.size(), 10000);
        // Closes the device in its own thread and waits for that. It must come before quit(),
        // since without the worker's event loop the call would never be delivered and this thread
        // would block for good.
        QMetaObject::invokeMethod(&device, "closeConnection", Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
        QCOMPARE(played.frames, expected.frames);
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestConsoleReceiver)
#include "tst_consolereceiver.moc"
