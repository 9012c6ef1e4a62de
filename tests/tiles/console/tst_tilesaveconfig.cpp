#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "AnswersRead.h"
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
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "IAbstractDevice.h"
#include "HeardEverything.h"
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

QString binaryCommand(quint16 id)
{
    const QByteArray frame = FrameBuilder::binary(id, QByteArray(8, '\0'));
    return QString::fromLatin1(frame.constData(), frame.size());
}

QString saveConfigCommand()
{
    const QByteArray frame = FrameBuilder::binary(kSaveConfigId);
    return QString::fromLatin1(frame.constData(), frame.size());
}

constexpr quint16 kFixId = 44;
constexpr quint16 kPosaveId = 173;
constexpr quint16 kMovingBaseId = 763;
constexpr quint16 kRtkTimeoutId = 910;
const char kRtkSource[] = "rtksource AUTO ANY\r\n";

} // namespace

// A configuration tile that ends its command list with SAVECONFIG, built on
// the framework's save sequence as every configuration tile is.
class CTestSaveTile : public QWidget, public IAbstractWidget, public ISaveConfigRequester
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget ISaveConfigRequester)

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

    void onSendSaveConfig() override { sequence.send(); }

private:
    QString m_id;
};

class CSecondSaveTile : public CTestSaveTile
{
    Q_OBJECT
public:
    explicit CSecondSaveTile(QWidget* parent = nullptr) : CTestSaveTile(parent) {}
};

// A configuration tile whose submissions the framework's tracker judges. It
// routes no answer itself, so the tracker judges every command from the
// brokerage: binary ones by their responses, text lines by their answers.
// Each verdict is kept with the outcomes it had then.
class CTestTrackedTile : public CTestSaveTile
{
    Q_OBJECT
public:
    struct Verdict
    {
        bool ok = false;
        QList<CSubmissionTracker::Slot> outcomes;
        CSubmissionTracker::Slot save;
        QStringList failures;
        bool linkLost = false;
    };

    explicit CTestTrackedTile(QWidget* parent = nullptr) : CTestSaveTile(parent)
    {
        connect(&tracker, &CSubmissionTracker::finished, this, [this](bool ok) {
            verdicts << Verdict{ok, tracker.outcomes(), tracker.saveOutcome(),
                                CSubmissionOutcomeList().addSubmission(tracker).lines(), tracker.wasLinkLost()};
        });
        connect(&tracker, &CSubmissionTracker::saveUnconfirmed, this, [this] { ++unconfirmed; });
    }
    void setConfiguration(CConfig* config) override
    {
        tracker.connectTo(config, [config = QPointer<CConfig>(config)](const QString& command) {
            if (config)
                config->brokerage()->sendCommand(command);
        });
    }

    // Every command is judged by the tracker itself.
    CSubmissionTracker tracker{{this, {}, [](const QString&) { return quint16(0); }, {}}};
    QList<Verdict> verdicts;
    int unconfirmed = 0;

    void onSendSaveConfig() override { tracker.saveConfig()->send(); }
};

static const CWidgetRegistration<CTestSaveTile> s_first("CTestSaveTile");
static const CWidgetRegistration<CSecondSaveTile> s_second("CSecondSaveTile");
static const CWidgetRegistration<CTestTrackedTile> s_tracked("CTestTrackedTile");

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
    bool keepsUnloggedLogs = false;   // it refuses the unlogs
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
            if (keepsUnloggedLogs)
                return;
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
        CTestTrackedTile* tracked = nullptr;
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
            tracked = qobject_cast<CTestTrackedTile*>(connection->findWidget("CTestTrackedTile"));
            if (!tile || !second || !console || !tracked)
                return false;
            // The tiles' own log requests are heard and answered before the
            // record starts.
            if (!connectionReadEveryAnswer(connection->brokerage(), scripted.receiver))
                return false;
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

        // Counts the program's LOG requests (binary, or text "log ...") the
        // receiver hears between a SAVECONFIG and its answer, which leaves
        // the next of `answerDelaysMs` (real time; 0 when none is left) after
        // it; and the number of logs the receiver lists when it answers.
        void watchSaves(QList<int> answerDelaysMs)
        {
            QObject::connect(&scripted.receiver, &CTestReceiver::binaryReceived, &scripted,
                             [this, answerDelaysMs](quint16 id, QByteArray frame) mutable {
                                 if (id == kSaveConfigId) {
                                     ++savesAwaiting;
                                     const int delay = answerDelaysMs.isEmpty() ? 0 : answerDelaysMs.takeFirst();
                                     QTimer::singleShot(delay, &scripted, [this] {
                                         --savesAwaiting;
                                         listedAtAnswers << scripted.logs.size();
                                     });
                                 } else if (id == kLogId && requestedId(frame) != kLogListId) {
                                     // The receiver lists what it is asked for.
                                     scripted.logs.append({"COM1_30", requestedId(frame)});
                                     if (savesAwaiting > 0)
                                         ++logRequestsWhileSaving;
                                 }
                             });
            QObject::connect(&scripted.receiver, &CTestReceiver::lineReceived, &scripted, [this](QByteArray line) {
                if (line.toLower().startsWith("log ") && !line.toUpper().contains("LOGLIST") && savesAwaiting > 0)
                    ++logRequestsWhileSaving;
            });
        }
        int savesAwaiting = 0;
        int logRequestsWhileSaving = 0;
        QList<int> listedAtAnswers;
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
        QVERIFY(receiverHeardEverythingWritten(brokerage, rig.scripted.receiver));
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
        QVERIFY(receiverHeardEverythingWritten(rig.connection->brokerage(), rig.scripted.receiver));
        QCOMPARE(rig.saveConfigsSent(), 0);
        QCOMPARE(rig.viewLogRequests, 1);
        QVERIFY2(rig.boxes.isEmpty(), "the console was not saving and says nothing");
        // A later go-ahead for the given-up save sends nothing.
        rig.tile->onSendSaveConfig();
        QVERIFY(receiverHeardEverythingWritten(rig.connection->brokerage(), rig.scripted.receiver));
        QCOMPARE(rig.saveConfigsSent(), 0);
    }

    // The receiver answers the request for its log list first: a refusal
    // ends the save at once in the receiver's words, with nothing saved and
    // the views' logs asked for again; no answer ends it at the limit; a
    // refusal that comes after the limit is no answer to the next save's
    // request, which the receiver takes. A refused unlog of a log the
    // receiver keeps listing ends the save at the next list; one whose log
    // goes all the same (a second unlog of it) does not. A log the receiver
    // keeps listing after every unlog is named when the limit ends the save.
    void housekeepingAnswersEndTheSave_data()
    {
        // "refused", "none", "refused after the limit", "unlog refused", "unlog refused, log gone", "log kept"
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("unlog refused, log gone") << "unlog refused, log gone"
                                                 << "SAVECONFIG: the receiver's configuration was saved.";
        QTest::newRow("unlog refused") << "unlog refused"
                                       << "SAVECONFIG was not sent: The receiver refused \"unlog THISPORT_30 "
                                          "BESTPOSb\" (<ERROR:Invalid Message ID)";
        QTest::newRow("unlog taken, log kept")
            << "log kept"
            << "SAVECONFIG was not sent: The receiver still lists logs of this program after every unlog: BESTPOSb.";
        QTest::newRow("refused") << "refused"
                                 << "SAVECONFIG was not sent: The receiver refused to list its logs (LOG LOGLIST: "
                                    "ERROR, response code 31)";
        QTest::newRow("no answer") << "none"
                                   << "SAVECONFIG was not sent: The receiver sent no list of its logs within 15 seconds";
        QTest::newRow("refused after the limit")
            << "refused after the limit" << "SAVECONFIG was not sent: The receiver sent no list of its logs within 15 seconds";
    }
    void housekeepingAnswersEndTheSave()
    {
        QFETCH(QString, answer);
        QFETCH(QString, told);
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        CTestReceiver& receiver = rig.scripted.receiver;
        // The first LOG of LOGLIST is refused at once or never answered (and
        // no list comes); a late refusal leaves just before the next one's OK.
        const bool unlogRefused = answer.startsWith("unlog refused");
        rig.scripted.listsLogs = unlogRefused || answer == "log kept";
        rig.scripted.keepsUnloggedLogs = answer == "unlog refused" || answer == "log kept";
        if (unlogRefused)
            receiver.answer("unlog ", "\r\n<ERROR:Invalid Message ID\r\n[COM1]");
        QVERIFY(rig.open());
        const int limit = CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds);
        if (answer == "refused")
            receiver.queueResponseCodes(kLogId, {31});
        else if (!unlogRefused && answer != "log kept")
            receiver.queueAnswers(kLogId, {QByteArray()});
        int logListRequests = 0;
        connect(&receiver, &CTestReceiver::binaryReceived, &receiver, [&](quint16 id, QByteArray frame) {
            if (id != kLogId || requestedId(frame) != kLogListId || ++logListRequests != 2)
                return;
            if (answer == "refused after the limit")
                receiver.send(receiver.responseFrame(kLogId, 31));
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 1, limit + 3000);
        QVERIFY2(rig.first.text.contains(told), qPrintable(rig.first.text));
        if (answer == "unlog refused, log gone") {
            QVERIFY(rig.first.ok);
            QCOMPARE(rig.saveConfigsSent(), 1);
            return;
        }
        QVERIFY(!rig.first.ok);
        QCOMPARE(rig.first.code, int(CSaveConfigSequence::kNotSent));
        if (answer == "refused" || answer == "unlog refused")
            QVERIFY2(clock.elapsed() < limit, "a refusal is an answer: the save ends before its limit");
        QCOMPARE(rig.saveConfigsSent(), 0);
        QCOMPARE(rig.viewLogRequests, 1);
        QVERIFY(!rig.connection->saveConfigRequester());
        if (answer != "refused after the limit")
            return;
        rig.scripted.listsLogs = true;
        QVERIFY(Rig::save(rig.tile));
        QTRY_COMPARE_WITH_TIMEOUT(rig.first.count, 2, limit + 3000);
        QVERIFY(logListRequests >= 2);
        QVERIFY2(rig.first.ok, qPrintable(rig.first.text));
        QCOMPARE(rig.saveConfigsSent(), 1);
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

    // The console's SAVECONFIG refused: its box quotes the receiver.
    void consoleSaveConfigRefusalIsQuoted()
    {
        Rig rig;
        rig.scripted.receiver.answer("SAVECONFIG", "\r\n<ERROR:Invalid Message ID\r\n[COM1]");
        QVERIFY(rig.open());
        rig.console->lineEdit()->setText("saveconfig");
        QTest::keyClick(rig.console->lineEdit(), Qt::Key_Return);
        rig.console->saveConfigPrompt()->findChild<QPushButton*>("m_pushButtonYes")->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.size(), 1, 8000);
        QVERIFY2(rig.boxes.first().text.contains("SAVECONFIG failed: the receiver answered <ERROR:Invalid Message ID"),
                 qPrintable(rig.boxes.first().text));
        QCOMPARE(rig.saveConfigsSent(), 1);
        QCOMPARE(rig.viewLogRequests, 1);
    }

    // Every command of a submission, binary or text, is judged by its own
    // answer; a refused or unanswered one is named and keeps SAVECONFIG from
    // leaving. Delays in product time, just inside and outside the answer
    // bound.
    void everyCommandIsJudgedByItsOwnAnswer_data()
    {
        QTest::addColumn<QString>("script");   // "refuse", "ignore", "delay", "binary refused"
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("failure");
        QTest::newRow("all accepted") << "" << 0 << true << "";
        QTest::newRow("rtksource refused") << "refuse" << 0 << false
                                           << "rtksource: refused by the receiver (ERROR:Invalid parameter)";
        QTest::newRow("rtksource unanswered") << "ignore" << 0 << false << "rtksource: no answer from the receiver";
        QTest::newRow("rtksource answered just inside the bound")
            << "delay" << CSubmissionTracker::kAnswerBoundMs - 2500 << true << "";
        QTest::newRow("rtksource answered just after the bound")
            << "delay" << CSubmissionTracker::kAnswerBoundMs + 2500 << false << "rtksource: no answer from the receiver";
        QTest::newRow("binary command refused") << "binary refused" << 0 << false
                                                << "FIX: refused by the receiver (response code 31)";
    }
    void everyCommandIsJudgedByItsOwnAnswer()
    {
        QFETCH(QString, script);
        QFETCH(int, delayMs);
        QFETCH(bool, ok);
        QFETCH(QString, failure);
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerCommand(kFixId, script == "binary refused" ? 31 : 1);
        receiver.answerCommand(kPosaveId);
        // A receiver answers every line it hears, in order.
        receiver.answerEveryLine();
        if (script == "refuse")
            receiver.refuseLine("rtksource", "Invalid parameter");
        else if (script == "ignore")
            receiver.ignoreLine("rtksource");
        else if (script == "delay")
            receiver.delayLineAnswers("rtksource", CTimeScale::scaled(delayMs));
        QVERIFY(rig.open());
        // Text answers carry no name and are matched in order: every answer
        // to the tiles' own LOG lines has been read before the submission
        // writes lines of its own, or a late one (a slow build) would be
        // taken for the answer to psrdiffsource.
        QVERIFY(connectionReadEveryAnswer(rig.connection->brokerage(), receiver));

        rig.tracked->tracker.submit({binaryCommand(kFixId), "psrdiffsource AUTO ANY\r\n", binaryCommand(kPosaveId),
                                     QString::fromLatin1(kRtkSource), saveConfigCommand()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 1,
                                  CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs) + 8000);
        const CTestTrackedTile::Verdict verdict = rig.tracked->verdicts.first();
        QCOMPARE(verdict.ok, ok);
        QCOMPARE(verdict.outcomes.size(), 4);
        QCOMPARE(verdict.outcomes.at(3).name, QString("rtksource"));
        QCOMPARE(verdict.outcomes.at(1).outcome, CSubmissionTracker::Outcome::Accepted);   // psrdiffsource: its own answer
        QCOMPARE(verdict.outcomes.at(2).outcome, CSubmissionTracker::Outcome::Accepted);
        if (ok) {
            QVERIFY2(verdict.failures.isEmpty(), qPrintable(verdict.failures.join(" | ")));
            QCOMPARE(verdict.save.outcome, CSubmissionTracker::Outcome::Accepted);
            QCOMPARE(rig.saveConfigsSent(), 1);
        } else {
            QVERIFY2(verdict.failures.contains(failure), qPrintable(verdict.failures.join(" | ")));
            QVERIFY(verdict.failures.contains("SAVECONFIG: not sent"));
        }
        // A late answer to rtksource comes (or, unanswered, does not) and
        // leaves the verdict as it is; nothing more leaves.
        if (script == "delay")
            QTRY_VERIFY_WITH_TIMEOUT(!receiver.hasLineAnswersDue(), CTimeScale::scaled(delayMs) + 3000);
        QVERIFY(connectionReadEveryAnswer(rig.connection->brokerage(), receiver));
        QCOMPARE(rig.saveConfigsSent(), ok ? 1 : 0);
        QCOMPARE(rig.tracked->verdicts.size(), 1);
    }

    // rtksource AUTO is refused after its bound; the next submission's
    // rtksource CMR, accepted, is judged by its own answer, never by the late
    // refusal, and is saved: whether the late answer comes before the second
    // line is written or after it (the receiver answers in order).
    void aLateTextAnswerJudgesNoLaterLine_data()
    {
        QTest::addColumn<bool>("secondBeforeTheLateAnswer");
        QTest::newRow("late answer, then the next submission") << false;
        QTest::newRow("next submission, then the late answer") << true;
    }
    void aLateTextAnswerJudgesNoLaterLine()
    {
        QFETCH(bool, secondBeforeTheLateAnswer);
        Rig rig;
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerEveryLine();
        receiver.refuseLine("rtksource auto", "Invalid parameter");
        receiver.delayLineAnswers("rtksource auto", CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs + 3000));
        QVERIFY(rig.open());
        QVERIFY(connectionReadEveryAnswer(rig.connection->brokerage(), receiver));
        rig.tracked->tracker.submit({QString::fromLatin1(kRtkSource)});
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 1,
                                  CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs) + 8000);
        QCOMPARE(rig.tracked->verdicts.first().outcomes.first().outcome, CSubmissionTracker::Outcome::NoAnswer);
        if (!secondBeforeTheLateAnswer) {
            QTRY_VERIFY_WITH_TIMEOUT(!receiver.hasLineAnswersDue(), 8000);
            QVERIFY(connectionReadEveryAnswer(rig.connection->brokerage(), receiver));
        }
        rig.tracked->tracker.submit({QStringLiteral("rtksource CMR ANY\r\n"), saveConfigCommand()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 2,
                                  CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs) + 8000);
        const CTestTrackedTile::Verdict verdict = rig.tracked->verdicts.last();
        QVERIFY2(verdict.ok, qPrintable(verdict.failures.join(" | ")));
        QCOMPARE(verdict.outcomes.first().outcome, CSubmissionTracker::Outcome::Accepted);
        QCOMPARE(verdict.save.outcome, CSubmissionTracker::Outcome::Accepted);
        QCOMPARE(rig.saveConfigsSent(), 1);
    }

    // A lost link: the commands answered before it keep their verdicts, the
    // one in flight reads link lost, nothing more leaves (neither SAVECONFIG
    // nor a queued submission).
    void lostLinkKeepsTheAnswersThatCame()
    {
        Rig rig;
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerCommand(kFixId);
        receiver.answerCommand(kPosaveId);
        receiver.ignoreCommand(kMovingBaseId);
        receiver.ignoreCommand(kRtkTimeoutId);
        QVERIFY(rig.open());
        rig.tracked->tracker.submit({binaryCommand(kFixId), binaryCommand(kPosaveId), binaryCommand(kMovingBaseId),
                                     binaryCommand(kRtkTimeoutId), saveConfigCommand()});
        QVERIFY(!rig.tracked->tracker.submit({binaryCommand(kFixId)}));
        // The link drops while the third command awaits its answer, once the
        // program has read the answers to the two before it.
        auto firstTwoAccepted = [&rig] {
            const QList<CSubmissionTracker::Slot> outcomes = rig.tracked->tracker.outcomes();
            return outcomes.size() > 2 && outcomes.at(0).outcome == CSubmissionTracker::Outcome::Accepted
                   && outcomes.at(1).outcome == CSubmissionTracker::Outcome::Accepted;
        };
        auto heardThird = [&receiver] {
            for (const QByteArray& frame : receiver.binaryFrames())
                if (frameId(frame) == kMovingBaseId)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heardThird() && firstTwoAccepted(), 5000);
        QVERIFY(rig.tracked->verdicts.isEmpty());
        receiver.dropLink();
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 1, 5000);
        const CTestTrackedTile::Verdict verdict = rig.tracked->verdicts.first();
        QVERIFY(!verdict.ok);
        QVERIFY(verdict.linkLost);
        QCOMPARE(verdict.outcomes.at(0).outcome, CSubmissionTracker::Outcome::Accepted);
        QCOMPARE(verdict.outcomes.at(1).outcome, CSubmissionTracker::Outcome::Accepted);
        QCOMPARE(verdict.outcomes.at(2).outcome, CSubmissionTracker::Outcome::LinkLost);
        QVERIFY(verdict.outcomes.at(3).outcome == CSubmissionTracker::Outcome::LinkLost
                || verdict.outcomes.at(3).outcome == CSubmissionTracker::Outcome::NotSent);
        QCOMPARE(verdict.save.outcome, CSubmissionTracker::Outcome::NotSent);
        QVERIFY(!verdict.failures.filter("FIX").size());
        QVERIFY(!verdict.failures.filter("POSAVE").size());
        // Waits out a second verdict from a later report of the same loss
        // (queued, so it comes within a few passes of the event loop); with
        // the link gone nothing can be heard to wait on.
        QTest::qWait(100);
        QCOMPARE(rig.tracked->verdicts.size(), 1);
        QCOMPARE(rig.saveConfigsSent(), 0);
        QVERIFY(!rig.tracked->tracker.hasQueued());
    }

    // A receiver may take long to write its configuration: SAVECONFIG's
    // answer is awaited up to its bound, no LOG request of the program
    // leaves meanwhile, and the answer is the save's own. Delays in product
    // time, inside and outside the bound; the one inside leaves 10 s (1 s
    // at the test's scale), so that a slow build still reads the answer in time.
    void slowSaveConfigIsAwaitedWithTheLogsOff_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("saved");
        QTest::newRow("answered after 12 s") << 12000 << true;
        QTest::newRow("answered just inside the bound") << CSaveConfigSequence::kLateAnswerBoundMs - 10000 << true;
        QTest::newRow("answered after the bound") << CSaveConfigSequence::kLateAnswerBoundMs + 5000 << false;
    }
    void slowSaveConfigIsAwaitedWithTheLogsOff()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, saved);
        CTimeScale::setFactor(0.1);
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerCommand(kFixId);
        receiver.setAnswerDelay(kSaveConfigId, CTimeScale::scaled(delayMs));
        // The second save is refused at once: its own answer, not the first's late OK.
        receiver.queueResponseCodes(kSaveConfigId, {1, 31});
        QVERIFY(rig.open());
        rig.watchSaves({CTimeScale::scaled(delayMs)});
        connect(&receiver, &CTestReceiver::binaryReceived, &receiver, [&receiver](quint16 id, QByteArray) {
            if (id == kSaveConfigId)
                QTimer::singleShot(0, &receiver, [&receiver] { receiver.setAnswerDelay(kSaveConfigId, 0); });
        });

        rig.tracked->tracker.submit({binaryCommand(kFixId), saveConfigCommand()});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tracked->tracker.saveConfig()->isAwaitingAnswer(), 5000);
        if (delayMs > CSaveConfigSequence::kAnswerTimeoutMs)
            QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->unconfirmed, 1,
                                      CTimeScale::scaled(CSaveConfigSequence::kAnswerTimeoutMs) + 2000);
        QVERIFY(rig.tracked->verdicts.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 1,
                                  CTimeScale::scaled(CSaveConfigSequence::kLateAnswerBoundMs) + 3000);
        QVERIFY2(rig.tracked->verdicts.first().ok == saved,
                 qPrintable(rig.tracked->verdicts.first().failures.join(" | ")));
        QCOMPARE(rig.tracked->verdicts.first().save.outcome,
                 saved ? CSubmissionTracker::Outcome::Accepted : CSubmissionTracker::Outcome::NoAnswer);
        QCOMPARE(rig.viewLogRequests, 1);
        QTRY_VERIFY_WITH_TIMEOUT(rig.scripted.requestedAgain().contains(kBestPosId), 3000);
        // A late answer has come before the next save starts.
        QTRY_COMPARE_WITH_TIMEOUT(rig.listedAtAnswers.size(), 1, CTimeScale::scaled(delayMs) + 3000);
        QVERIFY(connectionReadEveryAnswer(rig.connection->brokerage(), receiver));

        // The next save: its answer (a refusal) is its own, not the late one.
        rig.tracked->tracker.submit({binaryCommand(kFixId), saveConfigCommand()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 2, CTimeScale::scaled(delayMs) + 5000);
        QVERIFY(!rig.tracked->verdicts.at(1).ok);
        QCOMPARE(rig.tracked->verdicts.at(1).save.outcome, CSubmissionTracker::Outcome::Refused);
        QCOMPARE(rig.tracked->verdicts.at(1).save.responseCode, 31);
        QTRY_COMPARE_WITH_TIMEOUT(rig.listedAtAnswers.size(), 2, 3000);
        // Past the bound the program has its logs back: only then may a LOG
        // request reach a receiver still writing.
        if (saved) {
            QCOMPARE(rig.logRequestsWhileSaving, 0);
            QCOMPARE(rig.listedAtAnswers, (QList<int>{0, 0}));
        }
        QCOMPARE(rig.listedAtAnswers.last(), 0);
    }

    // A SAVECONFIG given up at its bound is answered only after the next
    // save's SAVECONFIG went out; the receiver answers in order, the first
    // save's OK first. The second save's verdict is its own refusal.
    void aGivenUpSaveConfigsLateOkIsNoLaterSavesAnswer()
    {
        CTimeScale::setFactor(0.1);
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerCommand(kFixId);
        const int bound = CTimeScale::scaled(CSaveConfigSequence::kLateAnswerBoundMs);
        // The first answer leaves 3 s after the bound, the second 4 s after its
        // SAVECONFIG, well inside its bound: after the first's.
        receiver.setAnswerDelay(kSaveConfigId, bound + 3000);
        receiver.queueResponseCodes(kSaveConfigId, {1, 31});
        QVERIFY(rig.open());
        int saveConfigs = 0;
        connect(&receiver, &CTestReceiver::binaryReceived, &receiver, [&](quint16 id, QByteArray) {
            if (id == kSaveConfigId && ++saveConfigs == 1)
                QTimer::singleShot(0, &receiver, [&receiver] { receiver.setAnswerDelay(kSaveConfigId, 4000); });
        });
        rig.tracked->tracker.submit({binaryCommand(kFixId), saveConfigCommand()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 1, bound + 3000);
        QCOMPARE(rig.tracked->verdicts.first().save.outcome, CSubmissionTracker::Outcome::NoAnswer);
        rig.tracked->tracker.submit({binaryCommand(kFixId), saveConfigCommand()});
        QTRY_COMPARE_WITH_TIMEOUT(saveConfigs, 2, 3000);   // before the first one's late answer
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 2, 10000);
        QVERIFY(!rig.tracked->verdicts.at(1).ok);
        QCOMPARE(rig.tracked->verdicts.at(1).save.outcome, CSubmissionTracker::Outcome::Refused);
        QCOMPARE(rig.tracked->verdicts.at(1).save.responseCode, 31);
        QCOMPARE(rig.connection->brokerage()->owedBinaryAnswers(kSaveConfigId), 0);
    }

    // SAVECONFIG answered after 15 s with a second submission queued: the
    // second starts only once the first save has its answer, and each save
    // reports its own answer.
    void queuedSubmissionWaitsForTheSlowSave()
    {
        QStringList order;   // outlives the rig whose signals fill it
        Rig rig;
        rig.scripted.logs = {{"COM1_30", kBestPosId}};
        CTestReceiver& receiver = rig.scripted.receiver;
        receiver.answerCommand(kFixId);
        receiver.answerCommand(kPosaveId);
        const int delay = CTimeScale::scaled(15000);
        receiver.setAnswerDelay(kSaveConfigId, delay);
        receiver.queueResponseCodes(kSaveConfigId, {1, 31});
        QVERIFY(rig.open());
        rig.watchSaves({delay, delay});
        connect(&receiver, &CTestReceiver::binaryReceived, &receiver, [&](quint16 id, QByteArray) {
            if (id == kSaveConfigId || id == kPosaveId)
                order << QString::number(id);
        });
        connect(&rig.tracked->tracker, &CSubmissionTracker::finished, &receiver,
                [&order](bool ok) { order << (ok ? "ok" : "failed"); });

        QVERIFY(rig.tracked->tracker.submit({binaryCommand(kFixId), saveConfigCommand()}));
        QVERIFY(!rig.tracked->tracker.submit({binaryCommand(kPosaveId), saveConfigCommand()}));
        QTRY_COMPARE_WITH_TIMEOUT(rig.tracked->verdicts.size(), 2, 2 * delay + 10000);
        QCOMPARE(order, (QStringList{"19", "ok", "173", "19", "failed"}));
        QCOMPARE(rig.tracked->verdicts.at(0).save.outcome, CSubmissionTracker::Outcome::Accepted);
        QCOMPARE(rig.tracked->verdicts.at(1).save.outcome, CSubmissionTracker::Outcome::Refused);
        QCOMPARE(rig.tracked->verdicts.at(1).save.responseCode, 31);
        QTRY_COMPARE_WITH_TIMEOUT(rig.listedAtAnswers.size(), 2, 3000);
        QCOMPARE(rig.logRequestsWhileSaving, 0);
        QCOMPARE(rig.listedAtAnswers, (QList<int>{0, 0}));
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
        connection.brokerage()->routeToBroker(logList({{"COM1_30", kBestPosId}}), kLogListId,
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
