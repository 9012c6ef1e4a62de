#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CRecordingDevice.h"
#include "CResponseHanlder.h"
#include "CSaveConfigSequence.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "TileInterfaces.h"
#include "PrivateHome.h"

namespace {

constexpr double kTimeScale = 0.2;
constexpr int kLogListPeriodMs = 100;
constexpr quint16 kLogId = 1;
constexpr quint16 kLogListId = 5;
constexpr quint16 kSaveConfigId = 19;
constexpr quint16 kBestPosId = 42;
constexpr int kLongHeader = 28;
constexpr quint8 kCom1Address = 0x20;   // the port address of COM1 in a header

struct ListedLog
{
    QString port;
    quint16 id;
};

QByteArray logList(const QList<ListedLog>& logs)
{
    QByteArray body;
    FrameBuilder::appendU32(body, quint32(logs.size()));
    for (const ListedLog& log : logs) {
        FrameBuilder::appendU32(body, quint32(CMessageDatabase::portValueByName(log.port)));
        FrameBuilder::appendU16(body, log.id);
        FrameBuilder::appendU8(body, 0);
        FrameBuilder::appendU8(body, 0);
        FrameBuilder::appendU32(body, 2);
        FrameBuilder::appendDouble(body, 1.0);
        FrameBuilder::appendDouble(body, 0.0);
        FrameBuilder::appendU32(body, 0);
    }
    FrameBuilder::BinaryHeader header;
    header.messageId = kLogListId;
    header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
    return FrameBuilder::binary(header, body);
}

quint16 frameId(const QByteArray& frame) { return qFromLittleEndian<quint16>(frame.constData() + 4); }
quint16 requestedId(const QByteArray& logFrame) { return qFromLittleEndian<quint16>(logFrame.constData() + kLongHeader + 4); }

QString saveConfigCommand()
{
    const QByteArray frame = FrameBuilder::binary(kSaveConfigId);
    return QString::fromLatin1(frame.constData(), frame.size());
}

} // namespace

// A configuration tile that ends its command list with SAVECONFIG, built on
// the framework's save sequence as every configuration tile is.
class CTestSaveTile : public QWidget, public IAbstractWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget)

public:
    explicit CTestSaveTile(QWidget* parent = nullptr) : QWidget(parent) { sequence.attach(this); }

    QString caption() override { return {}; }
    QString titleText() override { return {}; }
    QPixmap titleIcon() override { return {}; }
    QString titleStatus() override { return {}; }
    QColor titleBackgroundColor() override { return {}; }
    QColor titleTextColor() override { return {}; }
    QColor titleStatusTextColor() override { return {}; }
    void reserved8() override {}
    void requestLogs() override {}
    void cancelLogs() override {}
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return {}; }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override { sequence.setConfiguration(config); }
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {kSaveConfigId}; }
    int widgetCategory() override { return IConnectionWidget::kConfigurationTile; }

    CSaveConfigSequence sequence;

signals:
    void saveConfigRequested();
    void saveConfigRequestCompleted();

public slots:
    void onSendSaveConfig() { sequence.send(); }

private:
    QString m_id;
};

class CSecondSaveTile : public CTestSaveTile
{
    Q_OBJECT
public:
    explicit CSecondSaveTile(QWidget* parent = nullptr) : CTestSaveTile(parent) {}
};

static const CWidgetRegistration<CTestSaveTile> s_first("CTestSaveTile");
static const CWidgetRegistration<CSecondSaveTile> s_second("CSecondSaveTile");

namespace {

// The receiver of the console's housekeeping test: LOG of LOGLIST lists its
// logs every period, a text unlog on THISPORT_30 drops an entry of COM1_30.
// Every response names COM1 in its port address. `events` orders the text
// lines and binary commands it heard ("b<id>" for a binary command).
struct ListingReceiver : QObject
{
    CTestReceiver receiver;
    QList<ListedLog> logs;
    bool listsLogs = true;
    QStringList events;

    ListingReceiver()
    {
        receiver.listenTcp();
        receiver.setResponsePortAddress(kCom1Address);
        receiver.answerCommand(CPingPong::kPingMessageId);
        receiver.answerCommand(kLogId);
        receiver.answerCommand(kSaveConfigId);
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        receiver.answer("SAVECONFIG", "<OK\r\n[COM1]");
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            if (id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
            if (id == kLogId && requestedId(frame) == kLogListId && listsLogs)
                relist();
        });
        connect(&receiver, &CTestReceiver::lineReceived, this, [this](QByteArray line) {
            events << QString::fromLatin1(line);
            if (!line.startsWith("unlog THISPORT_30 "))
                return;
            const QString name = QString::fromLatin1(line.mid(18)).chopped(1);
            if (name == "LOGLIST") {
                receiver.stopLogs();
                return;
            }
            for (int i = 0; i < logs.size(); ++i) {
                if (logs.at(i).port == "COM1_30" && CMessageDatabase::messageNameById(logs.at(i).id) == name) {
                    logs.removeAt(i);
                    relist();
                    return;
                }
            }
        });
    }
    void relist()
    {
        receiver.stopLogs();
        receiver.emitEvery(logList(logs + QList<ListedLog>{{"COM1_30", kLogListId}}), kLogListPeriodMs);
    }
    QList<quint16> requestedAgain() const
    {
        QList<quint16> ids;
        for (const QByteArray& frame : receiver.binaryFrames())
            if (frameId(frame) == kLogId && requestedId(frame) != kLogListId)
                ids << requestedId(frame);
        return ids;
    }
};

struct Result
{
    bool ok = false;
    int code = 0;
    QString text;
    int count = 0;
};

} // namespace

// SAVECONFIG of a configuration tile over 127.0.0.1 against a real
// connection, brokerage and log housekeeping.
class TestTileSaveConfig : public QObject
{
    Q_OBJECT

    struct Rig
    {
        ListingReceiver scripted;
        std::unique_ptr<CConfig> connection;
        CTestSaveTile* tile = nullptr;
        CTestSaveTile* second = nullptr;
        CConsoleSliderWidget* console = nullptr;
        QList<quint16> viewLogs{kBestPosId};
        int viewLogRequests = 0;
        QList<CMessageBoxService::Request> boxes;
        Result first, other;

        Rig()
        {
            connection = std::make_unique<CConfig>(scripted.receiver.networkName(), 2);
            qobject_cast<IAbstractDevice*>(connection->device())
                ->deviceSettings()
                ->onDeviceSettingsChanged({{eProtocol, "TCP"},
                                           {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, scripted.receiver.networkPort()}});
            CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
                boxes << request;
                return QMessageBox::Ok;
            });
        }
        ~Rig()
        {
            CMessageBoxService::setHandler({});
            connection->deleteWidgets();
            connection->close();
        }
        bool open()
        {
            if (!connection->open())
                return false;
            if (!QTest::qWaitFor([this] { return connection->brokerage()->portName() == "COM1"; }, 5000))
                return false;
            connection->createWidgets();
            tile = qobject_cast<CTestSaveTile*>(connection->findWidget("CTestSaveTile"));
            second = qobject_cast<CTestSaveTile*>(connection->findWidget("CSecondSaveTile"));
            console = qobject_cast<CConsoleSliderWidget*>(connection->findWidget("CConsoleSliderWidget"));
            if (!tile || !second || !console)
                return false;
            QTest::qWait(300);
            // What the connection window does around the save.
            QObject::connect(connection.get(), &CConfig::unlogCurrentViewLogs, connection.get(),
                             [this] { connection->onCancelLogsList(viewLogs); });
            QObject::connect(connection.get(), &CConfig::logCurrentViewLogs, connection.get(),
                             [this] { ++viewLogRequests; });
            record(tile, first);
            record(second, other);
            scripted.receiver.clearRecord();
            scripted.events.clear();
            return true;
        }
        static void record(CTestSaveTile* t, Result& result)
        {
            QObject::connect(&t->sequence, &CSaveConfigSequence::finished, t,
                             [&result](bool ok, int code, QString text) {
                                 result.ok = ok;
                                 result.code = code;
                                 result.text = text;
                                 ++result.count;
                             });
        }
        static bool save(CTestSaveTile* t)
        {
            const QStringList rest = t->sequence.holdTrailingSaveConfig({"\r\nlog bestposa once\r\n", saveConfigCommand()});
            return rest.size() == 1 && t->sequence.start();
        }
        int saveConfigsSent() const { return scripted.events.count("b19") + scripted.events.count("SAVECONFIG"); }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        qRegisterMetaType<QList<quint16>>();
    }
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void tileSaveConfigLeavesAfterTheHousekeepingAndGetsItsAnswer_data()
    {
        QTest::addColumn<quint32>("responseCode");
        QTest::newRow("OK") << quint32(1);
        QTest::newRow("error code") << quint32(31);
    }

    void tileSaveConfigLeavesAfterTheHousekeepingAndGetsItsAnswer()
    {
        QFETCH(quint32, responseCode);
        Rig rig;
        rig.scripted.receiver.answerCommand(kSaveConfigId, responseCode);
        rig.scripted.logs = {{"COM1_30", kBestPosId}, {"COM2", kBestPosId}};
        QVERIFY(rig.open());

        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1, 8000);
        QCOMPARE(rig.first.ok, responseCode == 1);
        QCOMPARE(rig.first.code, int(responseCode));
        const QStringList events = rig.scripted.events;
        const int removed = events.indexOf("unlog THISPORT_30 BESTPOSb");
        const int done = events.indexOf("unlog THISPORT_30 LOGLISTb");
        const int sent = events.indexOf("b19");
        QVERIFY2(removed >= 0 && done > removed && sent > done, qPrintable(events.join(" | ")));
        QCOMPARE(rig.saveConfigsSent(), 1);   // the console sent none of its own
        QCOMPARE(rig.scripted.logs.size(), 1);
        // The removed log is requested again once the answer is in.
        QTRY_VERIFY_WITH_TIMEOUT(rig.scripted.requestedAgain().contains(kBestPosId), 3000);
        QCOMPARE(rig.viewLogRequests, 1);
        QVERIFY(rig.boxes.isEmpty());
        QVERIFY(!rig.connection->saveConfigRequester());
    }

    // Logs held by agents on no shown view (a hidden collector, a tile of
    // the other view) are the program's too: none is left when SAVECONFIG
    // arrives, and the held ones come back afterwards; a log the program
    // released that the receiver still lists is removed and stays off.
    void logsOfAgentsOnNoShownViewAreRemovedToo()
    {
        constexpr quint16 kHiddenId = 1465;     // held by a collector no view shows
        constexpr quint16 kReleasedId = 181;   // asked for once, released since
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}, {"COM1_30", kHiddenId}, {"COM1_30", kReleasedId},
                             {"COM2", kHiddenId}};
        QVERIFY(rig.open());
        QObject collector, released;
        CBrokerage* brokerage = rig.connection->brokerage();
        brokerage->requestLog(&collector, kHiddenId, 1, 2, 1.0, 0.0, 0, "COM1_30");
        brokerage->requestLog(&released, kReleasedId, 1, 2, 1.0, 0.0, 0, "COM1_30");
        brokerage->cancelLog(&released, kReleasedId, 1, "COM1_30");
        QList<ListedLog> atSave;
        connect(&rig.scripted.receiver, &CTestReceiver::binaryReceived, this,
                [&](quint16 id, QByteArray) { if (id == kSaveConfigId) atSave = rig.scripted.logs; });
        QTRY_VERIFY(rig.scripted.events.contains("b36"));   // the release's UNLOG was heard
        rig.scripted.receiver.clearRecord();

        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1, 8000);
        QVERIFY2(rig.first.ok, qPrintable(rig.first.text));
        QCOMPARE(atSave.size(), 1);
        QCOMPARE(atSave.first().port, QString("COM2"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.scripted.requestedAgain().contains(kHiddenId), 3000);
        QTest::qWait(200);
        QVERIFY2(!rig.scripted.requestedAgain().contains(kReleasedId), "a released log is not asked for again");
    }

    void housekeepingThatGivesUpSendsNoSaveConfigAndTheTileFails()
    {
        Rig rig;
        rig.scripted.listsLogs = false;
        QVERIFY(rig.open());
        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1,
                                  CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds)
                                      + 3000);
        QVERIFY(!rig.first.ok);
        QCOMPARE(rig.first.code, int(CSaveConfigSequence::kNotSent));
        QTest::qWait(200);
        QCOMPARE(rig.saveConfigsSent(), 0);
        QCOMPARE(rig.viewLogRequests, 1);
        QVERIFY2(rig.boxes.isEmpty(), "the console was not saving and says nothing");
        // A later go-ahead for the given-up save sends nothing.
        rig.tile->onSendSaveConfig();
        QTest::qWait(100);
        QCOMPARE(rig.saveConfigsSent(), 0);
    }

    void secondRequestDuringTheFirstIsRefusedAndNeverInterleaves()
    {
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        QVERIFY(rig.open());
        QVERIFY(Rig::save(rig.tile));
        QVERIFY(!Rig::save(rig.second));
        QCOMPARE(rig.other.count, 1);
        QVERIFY(!rig.other.ok);
        QVERIFY2(rig.other.text.contains("in progress"), qPrintable(rig.other.text));
        // The console's request is refused too, and it tells its user.
        rig.console->lineEdit()->setText("saveconfig");
        QTest::keyClick(rig.console->lineEdit(), Qt::Key_Return);
        rig.console->saveConfigPrompt()->findChild<QPushButton*>("m_pushButtonYes")->click();
        QTRY_COMPARE(rig.boxes.size(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1, 8000);
        QVERIFY(rig.first.ok);
        QCOMPARE(rig.other.count, 1);
        QCOMPARE(rig.saveConfigsSent(), 1);
        QCOMPARE(rig.scripted.events.count("unlog THISPORT_30 LOGLISTb"), 1);
        QCOMPARE(rig.viewLogRequests, 1);

        // Once the first is over, the second may save.
        rig.scripted.events.clear();
        QVERIFY(Rig::save(rig.second));
        QTRY_COMPARE_WITH_TIMEOUT(rig.other.count, 2, 8000);
        QVERIFY(rig.other.ok);
        QCOMPARE(rig.saveConfigsSent(), 1);
    }

    // The receiver's port name was never learnt: the port address from its
    // responses identifies the own logs; without it nothing is saved.
    void ownLogsAreFoundByTheLearntPortAddress()
    {
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}, {"COM2", kBestPosId}};
        QVERIFY(rig.open());
        rig.connection->brokerage()->setPortName(QString());
        // A response teaches the brokerage the port (COM1 in every header).
        const QByteArray ping = FrameBuilder::binary(CPingPong::kPingMessageId);
        rig.connection->brokerage()->sendCommand(QString::fromLatin1(ping.constData(), ping.size()));
        QTRY_COMPARE(rig.connection->brokerage()->learnedPortAddress(),
                     CMessageDatabase::portValueByName("COM1_30"));
        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1, 8000);
        QVERIFY2(rig.first.ok, qPrintable(rig.first.text));
        QVERIFY(rig.scripted.events.contains("unlog THISPORT_30 BESTPOSb"));
        QCOMPARE(rig.scripted.logs.size(), 1);
        QCOMPARE(rig.scripted.logs.first().port, QString("COM2"));
    }

    void withoutPortNameOrAddressNoSaveConfigLeaves()
    {
        CRecordingDevice device;
        CConfig connection(QStringLiteral("COM1"), 0);
        connection.brokerage()->setDevice(&device);
        QSignalSpy failed(&connection, &CConfig::ownLogsRemovalFailed);
        QSignalSpy send(&connection, &CConfig::sendSaveConfig);
        connection.onCancelLogsList({kBestPosId});
        // The receiver lists a log of ours; nobody knows which port is ours.
        connection.brokerage()->routeToBroker(new QByteArray(logList({{"COM1_30", kBestPosId}})), kLogListId,
                                              eBinaryMessage);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(send.count(), 0);
        for (const QByteArray& write : device.writes)
            QVERIFY2(!write.contains("unlog THISPORT_30 BESTPOS"), write.constData());
        QVERIFY(!connection.isRemovingOwnLogs());
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestTileSaveConfig)
#include "tst_tilesaveconfig.moc"
