#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizard.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PrivateHome.h"
#include "QuickReceiverInfo.h"
#include "RecordCounter.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

constexpr quint32 kCom3 = 3;
constexpr quint32 kIcom1 = 23;
constexpr quint16 kSerialConfigId = 1246;
constexpr quint16 kMovingBaseId = 763;
constexpr quint16 kInterfaceModeId = 3;
constexpr quint16 kFixId = 44;
constexpr quint16 kSaveConfigId = 19;
constexpr quint16 kUnlogId = 36;
constexpr quint32 kIcom2 = 24;
// A connection window's content on a 1920 x 1080 screen, less the main window's bars.
constexpr int kWindowWidthPx = 1920;
constexpr int kWindowHeightPx = 940;
constexpr quint32 kIcom1LogPort = 4000;   // ICOM1 as LOG and LOGLIST name it
constexpr double kLatitude = 51.116341234567;
constexpr double kLongitude = -114.038543123456;
constexpr double kHeight = 1048.1234;
constexpr quint16 kLogListId = 5;
// The receiver lists its logs this often, unasked.
constexpr int kLogListPeriodMs = 200;
// The answer bounds, the save's waits and the keep-alive run at a fifth of
// product time: 2 s for an unanswered command.
constexpr double kTimeScale = 0.2;

// VERSION of a receiver model without a heading role of its own.
// `model`: "FDxLZxxB" adds the heading rover option.
QByteArray version(const char* model = "FDxLxxxB")
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, 1);
    appendText(body, model, 16);
    appendText(body, "TVK000002", 16);
    appendText(body, "ZNQ7", 16);
    appendText(body, "7.08.10", 16);
    appendText(body, "7.01.00", 16);
    appendText(body, "2026/Jan/01", 12);
    appendText(body, "12:00:00", 12);
    return message(37, body);
}

QByteArray serialConfigBody(quint32 port, quint32 baud) { return u32s({port, baud, 0, 8, 1, 0, 0}); }

quint16 frameId(const QByteArray& frame) { return quint16(quint8(frame[4]) | (quint8(frame[5]) << 8)); }

// The log id a binary LOG command asks for (its body: port, then the id).
quint16 loggedId(const QByteArray& frame)
{
    const int header = quint8(frame[3]);
    return quint16(quint8(frame[header + 4]) | (quint8(frame[header + 5]) << 8));
}

quint32 loggedPort(const QByteArray& frame)
{
    const int header = quint8(frame[3]);
    return qFromLittleEndian<quint32>(frame.constData() + header);
}

// A receiver on a pseudo-terminal, connected through COM1, COM2 at 9600;
// it answers every heading command. By default it runs no heading role and
// has a single-point BESTPOS; `masterOnIcom1` makes it a static master, fixed
// at its position, sending ORVANEX on the network port ICOM1; `roverCapable`
// gives its model the heading rover option; `com2Baud` is COM2's rate. Once a
// correction log is asked for, the log list shows it on the port named.
struct HeadingReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;
    QList<QPair<quint32, quint16>> listed{{32, 42}};

    explicit HeadingReceiver(bool masterOnIcom1 = false, bool roverCapable = false, quint32 com2Baud = 9600)
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        // The receiver answers on the port the commands came in on.
        receiver.setResponsePortAddress(ownPortAddress());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(37, {roverCapable ? version("FDxLZxxB") : version()});
        receiver.answerLog(kInterfaceModeId, interfaceModeSet({{kCom1, 6, 6, 1},
                                                               {kCom2, 1, 1, 0},
                                                               {kCom3, 1, 1, 0},
                                                               {kIcom1, 1, masterOnIcom1 ? 35u : 1u, 0},
                                                               {kIcom2, 1, 1, 0}}));
        receiver.answerLog(kSerialConfigId,
                           CTestReceiver::messageSet(kSerialConfigId,
                                                     {serialConfigBody(kCom1, 9600), serialConfigBody(kCom2, com2Baud),
                                                      serialConfigBody(kCom3, 9600)},
                                                     ownPortAddress()));
        receiver.answerLog(kMovingBaseId, {movingBase(0)});
        receiver.answerLog(42, {bestPos(masterOnIcom1 ? kFixedPos : kSingle, kLatitude, kLongitude, kHeight)});
        if (masterOnIcom1) {
            QByteArray fix = u32s({3});
            for (double value : {kLatitude, kLongitude, kHeight})
                appendDouble(fix, value);
            receiver.answerLog(kFixId, {message(kFixId, fix)});
            listed << qMakePair(kIcom1LogPort, quint16(1618)) << qMakePair(kIcom1LogPort, quint16(1620));
            receiver.answerLog(72, {portStats({{kIcom1, 5000}})});
        }
        receiver.emitEvery(logList(listed), kLogListPeriodMs);
        for (quint16 id : {kSerialConfigId, kMovingBaseId, kInterfaceModeId, kFixId, kSaveConfigId, kUnlogId})
            receiver.answerCommand(id, 1);
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            if (id != CTestReceiver::kLogCommandId || (loggedId(frame) != 1618 && loggedId(frame) != 1620))
                return;
            listed << qMakePair(loggedPort(frame), loggedId(frame));
            receiver.stopLogs();
            receiver.emitEvery(logList(listed), kLogListPeriodMs);
        });
    }
};

CHedraConfigWizard* findWizard(QWidget* tile)
{
    if (auto* wizard = tile->findChild<CHedraConfigWizard*>())
        return wizard;
    for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                if (auto* wizard = qobject_cast<CHedraConfigWizard*>(proxy->widget()))
                    return wizard;
        }
    }
    return nullptr;
}

// The connection to the scripted receiver shown in a connection window, its
// heading tile in full view once the tile knows the receiver's ports and
// position (and role, when asked), the review page listing the receiver's five correction ports.
struct SummaryWindow
{
    CConfig connection;
    CConnectionWindowContentWidget content;
    CHedraConfigWidget* tile = nullptr;
    CHedraConfigWizard* wizard = nullptr;
    CHedraWizardReviewSummaryPage* review = nullptr;

    explicit SummaryWindow(CTestReceiver& receiver)
        : connection(receiver.portPath(), 0)
    {
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
    }
    ~SummaryWindow()
    {
        if (content.fullViewDock()->contentWidget())
            content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }
    // `master`: wait until the tile shows the receiver as heading master.
    bool open(bool master = false)
    {
        constexpr int kWaitMs = 10000;
        if (!connection.open()
            || !QTest::qWaitFor([this] { return connection.receiverPortName() == QLatin1String("COM1"); }, kWaitMs))
            return false;
        if (!requestReceiverInfoQuickly(connection, kWaitMs))
            return false;
        connection.createWidgets();
        content.attachConnection(&connection);
        content.resize(kWindowWidthPx, kWindowHeightPx);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        if (!QTest::qWaitFor([view] { return view->frameFor("CHedraConfigWidget"); }, kWaitMs))
            return false;
        tile = qobject_cast<CHedraConfigWidget*>(view->frameFor("CHedraConfigWidget")->tileWidget());
        if (!tile)
            return false;
        auto known = [this, master] {
            const CHedraConfigWizardData record = tile->agent()->info()->wizardData();
            return record.interfaceModes.size() == 5 && record.serialConfigs.size() == 3 && record.latitude != 0.0
                   && (!master || record.systemType == 1);
        };
        if (!QTest::qWaitFor(known, kWaitMs))
            return false;
        view->openFullView("CHedraConfigWidget");
        if (!QTest::qWaitFor([this] { return content.fullViewDock()->contentWidget() == tile; }, kWaitMs)
            || !QTest::qWaitFor([this] { return (wizard = findWizard(tile)) && wizard->pagesCreated(); }, kWaitMs))
            return false;
        review = qobject_cast<CHedraWizardReviewSummaryPage*>(wizard->page(10));
        return review && QTest::qWaitFor(
                             [this] { return review->findChild<QComboBox*>("cb_port_imt")->count() == 5; }, kWaitMs);
    }
};

void clickChoice(QWidget* page, const char* name)
{
    auto* button = page->findChild<QRadioButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    // A choice on show from an earlier walk is made again, as a user who
    // picks another and then this one makes it.
    if (button->isChecked()) {
        for (QRadioButton* other : page->findChildren<QRadioButton*>()) {
            if (other != button && other->parentWidget() == button->parentWidget() && other->isVisibleTo(page)) {
                other->click();
                break;
            }
        }
    }
    button->click();
}

} // namespace

class TestHedraReviewEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue"); }

    // Each test starts without the windows and layouts an earlier one saved
    // (a pseudo-terminal's name, and so the connection's, may come again).
    void init()
    {
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        usePrivateHome(m_home->path());
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanup() { CTimeScale::setFactor(1.0); }

    void guidedStaticMasterIsConfiguredSavedAndJudged()
    {
        initWidgetResources();
        HeadingReceiver rig;
        // Commands heard in order: "b<id>" for binary commands, "L<id>" for the
        // correction logs asked for; the frames of the commands kept whole.
        QStringList events;
        QList<QByteArray> frames;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray frame) {
            if (id == CTestReceiver::kLogCommandId) {
                const quint16 logged = loggedId(frame);
                if (logged == 1618 || logged == 1620) {
                    events << QStringLiteral("L%1").arg(logged);
                    frames << frame;
                }
                return;
            }
            if (id == 36 || id == CPingPong::kPingMessageId)
                return;
            events << QStringLiteral("b%1").arg(id);
            frames << frame;
        });
        // The text lines heard (the log housekeeping's removals among them).
        QStringList lines;
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig, [&](QByteArray line) {
            events << QStringLiteral("t:") + QString::fromLatin1(line.trimmed());
            lines << QString::fromLatin1(line.trimmed());
        });
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });

        SummaryWindow window(rig.receiver);
        QVERIFY(window.open());
        CHedraConfigWidget* tile = window.tile;
        CHedraConfigWizard* wizard = window.wizard;
        CHedraWizardReviewSummaryPage* review = window.review;
        CConnectionWindowContentWidget& content = window.content;
        // A generation-7 receiver (its VERSION names a ZNQ7) is offered 2400 to 460800 baud.
        auto* baud = review->findChild<QComboBox*>("cb_baudRate_serialConfig");
        QCOMPARE(baud->count(), 9);
        QCOMPARE(baud->itemText(0), QString("2400"));
        QCOMPARE(baud->itemText(8), QString("460800"));

        // The guided static-master path: COM2, ORVANEX, 115200 (the receiver has 9600).
        auto walkGuidedStaticMaster = [&] {
            wizard->findChild<QPushButton*>("m_btnShowAsWizard")->click();
            QTRY_COMPARE(wizard->currentPage(), wizard->page(0));
            auto* next = wizard->findChild<QPushButton*>("m_btnNext");
            clickChoice(wizard->page(0), "rb_masterSystem");
            next->click();
            clickChoice(wizard->page(1), "rb_no");
            next->click();
            QCOMPARE(wizard->currentPage(), wizard->page(2));
            clickChoice(wizard->page(2), "rb_no");
            next->click();
            QCOMPARE(wizard->currentPage(), wizard->page(3));
            next->click();
            QCOMPARE(wizard->currentPage(), wizard->page(4));
            auto* port = wizard->page(4)->findChild<QComboBox*>("cb_masterPort");
            port->setCurrentText("COM2");
            next->click();
            clickChoice(wizard->page(5), "rb_orvanex");
            next->click();
            QCOMPARE(wizard->currentPage(), wizard->page(6));
            wizard->page(6)->findChild<QComboBox*>("cb_masterPortBaudrate")->setCurrentText("115200");
            next->click();
            QCOMPARE(wizard->currentPage(), static_cast<QWidget*>(review));
        };
        walkGuidedStaticMaster();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(review->findChild<QComboBox*>("cb_port_imt")->currentText(), QString("COM2"));
        QCOMPARE(review->findChild<QComboBox*>("cb_type_imt")->currentText(), QString("ORVANEX"));
        QVERIFY(review->findChild<QRadioButton*>("rb_disable")->isChecked());

        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/hedrev-review.png");

        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        events.clear();
        frames.clear();
        submit->click();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().isEmpty(), 60000);
        {
            const CHedraConfigWizardData record = tile->agent()->info()->wizardData();
            QVERIFY2(status->text() == QString("Hedra MASTER Configuration done Successfully"),
                     qPrintable(status->text() + " | " + events.join(' ')
                                + QString(" | codes %1 %2 %3 %4 %5 logs %6")
                                      .arg(record.serialConfigResponse)
                                      .arg(record.movingBaseStationResponse)
                                      .arg(record.interfaceModeResponse)
                                      .arg(record.fixResponse)
                                      .arg(record.saveConfigResponse)
                                      .arg(record.logList.size())));
        }
        QStringList commands;
        for (const QString& event : qAsConst(events))
            if (!event.startsWith("t:"))
                commands << event;
        QCOMPARE(commands, (QStringList{"b1246", "b763", "b3", "b44", "L1618", "L1620", "b19"}));
        // SAVECONFIG leaves after the housekeeping has removed the program's logs.
        int removal = -1;
        for (int i = 0; i < events.size(); ++i)
            if (events.at(i).startsWith("t:unlog", Qt::CaseInsensitive) && removal < 0)
                removal = i;
        QVERIFY2(removal > events.indexOf("L1620") && events.indexOf("b19") > removal, qPrintable(events.join(' ')));
        QCOMPARE(frames.at(0).size(), 60);
        QCOMPARE(frames.at(0).right(4), QByteArray::fromHex("ECFE4B3F"));
        QCOMPARE(frames.at(1).size(), 36);
        QCOMPARE(frames.at(1).right(4), QByteArray::fromHex("D18E717F"));
        QCOMPARE(frames.at(2).size(), 48);
        QCOMPARE(frames.at(2).right(4), QByteArray::fromHex("AA2249E8"));
        if (!shots.isEmpty())
            review->grab().save(shots + "/hedrev-success.png");

        // Again, with SERIALCONFIG rejected: the earlier OK counts for nothing.
        // After the verdict the form shows what the receiver reports (this
        // one still reports 9600 on COM2): the user walks the path again.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submitState(), 2, 5000);
        walkGuidedStaticMaster();
        if (QTest::currentTestFailed())
            return;
        rig.receiver.answerCommand(kSerialConfigId, 31);
        events.clear();
        wizard->submit();
        // The refusal is named, and the half-applied change is not saved.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                                  QString("Configuration failed on the Receiver\nSERIALCONFIG -- MESSAGE TIMED OUT"
                                          "\nSAVECONFIG -- Not sent"),
                                  30000);
        QCOMPARE(status->styleSheet(), QString("color: rgb(228, 28, 69)"));
        QVERIFY(events.contains("b1246"));
        QVERIFY2(!events.contains("b19"), qPrintable(events.join(' ')));
        if (!shots.isEmpty())
            review->grab().save(shots + "/hedrev-failure.png");

        CMessageBoxService::setHandler({});
    }

    // The program talks to the receiver through COM1; the receiver is a
    // static master sending its corrections on ICOM1. Its summary opens on
    // ICOM1 and unchanged, and sends nothing; moving the corrections to ICOM2
    // sends no SERIALCONFIG at all (the greyed serial box is no part of a
    // network port's set-up), and the receiver's answers make the result.
    void masterOnANetworkPortNeverTouchesTheSerialPorts()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray frame) {
            if (id == CTestReceiver::kLogCommandId) {
                if (loggedId(frame) == 1618 || loggedId(frame) == 1620)
                    commands << QStringLiteral("L%1").arg(loggedId(frame));
            } else if (id != 36 && id != CPingPong::kPingMessageId) {
                commands << QStringLiteral("b%1").arg(id);
            }
        });
        SummaryWindow window(rig.receiver);
        // The user opens the full view once the tile shows the receiver as master.
        QVERIFY(window.open(true));
        QCOMPARE(window.tile->agent()->info()->wizardData().port, qint32(kIcom1));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        auto* serialPort = review->findChild<QComboBox*>("cb_port_serialConfig");
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        QVERIFY(!serialPort->isEnabled());
        QVERIFY(serialPort->currentText() != QString("COM1"));
        QTRY_VERIFY(!submit->isEnabled());
        QVERIFY(!window.wizard->findChild<QPushButton*>("m_btnDisable")->isHidden());
        QVERIFY(window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->isChecked());
        RecordCounter records(window.tile->agent()->brokerage(), kLogListId);
        QVERIFY(records.isListening());
        QVERIFY(records.waitForMore(3));   // a few more records: still unchanged
        QVERIFY(!submit->isEnabled());
        QVERIFY2(commands.isEmpty(), qPrintable(commands.join(' ')));

        const int icom2 = transmitting->findText("ICOM2");
        QVERIFY(icom2 >= 0);
        transmitting->setCurrentIndex(icom2);
        emit transmitting->activated(icom2);
        QVERIFY(submit->isEnabled());
        submit->click();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().isEmpty(), 60000);
        QElapsedTimer sinceResult;
        sinceResult.start();
        QCOMPARE(status->text(), QString("Hedra MASTER Configuration done Successfully"));
        QCOMPARE(commands, (QStringList{"b763", "b3", "b44", "L1618", "L1620", "b19"}));
        // The result stands below the form's fold: it is scrolled into view,
        // and stays there when the page refreshes from the receiver.
        auto* area = window.wizard->findChild<QScrollArea*>("scrollArea");
        QVERIFY(area);
        auto inView = [status, area] {
            const QRect shown(status->mapTo(area->viewport(), QPoint(0, 0)), status->size());
            return area->viewport()->rect().contains(shown);
        };
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(inView());
        QVERIFY(records.waitPastRefresh(sinceResult, CHedraWizardReviewSummaryPage::kRefreshAfterResultMs));
        QVERIFY(status->isVisible());
        QVERIFY(inView());
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            window.content.grab().save(shots + "/hedrev-network-master.png");
    }

    // A generation-7 receiver, whose rate list stops at 460800, runs COM2 at
    // 921600: the review page shows 921600 and a set-up on COM2 that leaves
    // the rate alone sends no SERIALCONFIG; afterwards the box still shows
    // the receiver's rate.
    void unlistedRateIsShownAndNeverSentInPlaceOfAnother()
    {
        initWidgetResources();
        HeadingReceiver rig(false, false, 921600);
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
        });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open());
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        auto* baud = review->findChild<QComboBox*>("cb_baudRate_serialConfig");
        const int com2 = transmitting->findText("COM2");
        transmitting->setCurrentIndex(com2);
        emit transmitting->activated(com2);
        QCOMPARE(baud->currentText(), QString("921600"));
        QCOMPARE(baud->itemText(baud->count() - 1), QString("921600"));
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        commands.clear();
        submit->click();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Hedra MASTER Configuration done Successfully"), 30000);
        QVERIFY2(!commands.contains("b1246"), qPrintable(commands.join(' ')));
        QVERIFY(commands.contains("b3"));
        QTRY_COMPARE_WITH_TIMEOUT(window.wizard->submitState(), 2,
                                  CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 5000);
        QCOMPARE(baud->currentText(), QString("921600"));
    }

    // The receiver, a static master on ICOM1, refuses moving its corrections
    // to ICOM2: the failure stays on show and the port box shows ICOM1, the
    // receiver's port, again; nothing refused looks applied.
    void refusedChangeShowsTheReceiversValuesAgain()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        rig.receiver.answerCommand(kInterfaceModeId, 31);
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        const int icom2 = transmitting->findText("ICOM2");
        transmitting->setCurrentIndex(icom2);
        emit transmitting->activated(icom2);
        QVERIFY(submit->isEnabled());
        QSignalSpy complete(review, &CCustomWizardPage::configurationComplete);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        const QString failure = status->text();
        QVERIFY2(failure.startsWith("Configuration failed on the Receiver") && failure.contains("INTERFACEMODE"),
                 qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"),
                                  CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 1000);
        RecordCounter records(window.tile->agent()->brokerage(), kLogListId);
        QVERIFY(records.isListening());
        QVERIFY(records.waitForMore(3));   // more records of the receiver's: still so
        QCOMPARE(transmitting->currentText(), QString("ICOM1"));
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), failure);
    }

    // A refused Disable ends there: the next edit and Submit send the
    // master's set-up, not the disabling list again.
    void refusedDisableIsNotSentAgain()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        rig.receiver.queueResponseCodes(kInterfaceModeId, {31});
        QStringList commands;
        int unlogs = 0;   // of the correction logs
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray frame) {
            if (id == 36 && (loggedId(frame) == 1618 || loggedId(frame) == 1620))
                ++unlogs;
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
        });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        QTRY_COMPARE_WITH_TIMEOUT(review->findChild<QComboBox*>("cb_port_imt")->currentText(), QString("ICOM1"),
                                  10000);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QSignalSpy complete(review, &CCustomWizardPage::configurationComplete);
        commands.clear();
        review->disableConfiguration();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QVERIFY2(status->text().startsWith("Configuration failed on the Receiver\nINTERFACEMODE -- "),
                 qPrintable(status->text()));
        QCOMPARE(window.wizard->autoConfigure(), 0);
        // The refused INTERFACEMODE went alone: the position and the
        // correction logs the page's words leave with the master stay so.
        QCOMPARE(commands, (QStringList{"b3"}));
        QCOMPARE(unlogs, 0);
        // Once the receiver's values are on show again, Disable is offered
        // (it is still a master) and an edit offers Submit.
        QTRY_VERIFY_WITH_TIMEOUT(!window.wizard->findChild<QPushButton*>("m_btnDisable")->isHidden(),
                                 CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 5000);
        QCOMPARE(commands, (QStringList{"b3"}));
        auto* period = review->findChild<QComboBox*>("cb_value_log1");
        const int row = period->findText("0.1");
        period->setCurrentIndex(row);
        emit period->activated(row);
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        commands.clear();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 30000);
        QVERIFY2(commands.startsWith("b763"), qPrintable(commands.join(' ')));
        QCOMPARE(status->text(), QString("Hedra MASTER Configuration done Successfully"));
    }

    // A static master on ICOM1 turned into a rover taking corrections on
    // COM3: the receiver hears the master's disabling list first and the
    // rover's set-up only once every command of it was accepted; a refused
    // disable ends the change there, and the page says so, as it says that
    // the master was disabled when the rover's set-up is refused after it.
    void masterTurnedRoverIsDisabledFirst_data()
    {
        QTest::addColumn<quint32>("disableCode");
        QTest::addColumn<quint32>("roverCode");
        QTest::newRow("disable accepted") << 1u << 1u;
        QTest::newRow("disable refused") << 31u << 1u;
        QTest::newRow("rover refused") << 1u << 31u;
    }
    void masterTurnedRoverIsDisabledFirst()
    {
        QFETCH(quint32, disableCode);
        QFETCH(quint32, roverCode);
        initWidgetResources();
        HeadingReceiver rig(true, true);
        rig.receiver.queueResponseCodes(kInterfaceModeId, {disableCode, roverCode});
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
        });
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        QTRY_COMPARE_WITH_TIMEOUT(review->findChild<QComboBox*>("cb_port_imt")->currentText(), QString("ICOM1"),
                                  10000);
        auto* rover = review->findChild<QRadioButton*>("rb_rover");
        QVERIFY(rover->isEnabled());
        rover->click();
        auto* port = review->findChild<QComboBox*>("cb_port_im_rover");
        const int com3 = port->findText("COM3");
        port->setCurrentIndex(com3);
        emit port->activated(com3);
        QCOMPARE(review->findChild<QComboBox*>("cb_baudRate_serialConfig_rover")->currentText(), QString("9600"));
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        commands.clear();
        submit->click();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        if (roverCode != 1) {
            // The master's disabling list was taken, the rover's refused:
            // the receiver is no master now, and the page says so.
            QTRY_VERIFY_WITH_TIMEOUT(
                status->text().startsWith("Hedra MASTER was disabled, but Hedra ROVER was not configured\n"), 30000);
            QVERIFY2(status->text().contains("INTERFACEMODE -- "), qPrintable(status->text()));
            QCOMPARE(commands.count("b3"), 2);
            QVERIFY2(!commands.contains("b19"), qPrintable(commands.join(' ')));
        } else if (disableCode == 1) {
            QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Hedra ROVER Configuration done Successfully"), 30000);
            // INTERFACEMODE and FIX NONE of the master, then the rover's
            // INTERFACEMODE (COM3 keeps its 9600: no SERIALCONFIG) and the save.
            QCOMPARE(commands.count("b3"), 2);
            QVERIFY2(commands.indexOf("b3") < commands.indexOf("b44")
                         && commands.indexOf("b44") < commands.lastIndexOf("b3") && commands.last() == "b19",
                     qPrintable(commands.join(' ')));
            QVERIFY(!commands.contains("b1246"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(
                status->text().startsWith("Hedra MASTER was not disabled, so Hedra ROVER was not configured"), 30000);
            QVERIFY2(status->text().contains("INTERFACEMODE -- "), qPrintable(status->text()));
            // Nothing after the refused INTERFACEMODE: the receiver keeps its fixed position.
            QCOMPARE(commands, (QStringList{"b3"}));
            // The form shows the receiver's set-up again: still a master.
            QTRY_VERIFY_WITH_TIMEOUT(review->findChild<QRadioButton*>("rb_master")->isChecked(), 5000);
            QCOMPARE(commands, (QStringList{"b3"}));
        }
        CMessageBoxService::setHandler({});
    }

    // A static master on ICOM1 disabled: INTERFACEMODE goes first, FIX NONE
    // and the unlogs once it was accepted. After the verdict the page shows
    // what the receiver, asked again, now reports: no role, so Disable is
    // no longer offered and the form is no master's.
    void disabledMasterIsShownAsTheReceiverNowReportsIt()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray frame) {
            if (id == 36 && (loggedId(frame) == 1618 || loggedId(frame) == 1620)) {
                commands << QStringLiteral("U%1").arg(loggedId(frame));
                rig.listed.removeAll(qMakePair(loggedPort(frame), loggedId(frame)));
                rig.receiver.stopLogs();
                rig.receiver.emitEvery(logList(rig.listed), kLogListPeriodMs);
                return;
            }
            if (id == kInterfaceModeId) {
                // The receiver now sends nothing on ICOM1.
                rig.receiver.answerLog(kInterfaceModeId, interfaceModeSet({{kCom1, 6, 6, 1},
                                                                           {kCom2, 1, 1, 0},
                                                                           {kCom3, 1, 1, 0},
                                                                           {kIcom1, 1, 1, 0},
                                                                           {kIcom2, 1, 1, 0}}));
            }
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
        });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        auto* disable = window.wizard->findChild<QPushButton*>("m_btnDisable");
        QVERIFY(!disable->isHidden());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QSignalSpy complete(review, &CCustomWizardPage::configurationComplete);
        commands.clear();
        disable->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QCOMPARE(status->text(), QString("Hedra MASTER Configuration Disabled Successfully"));
        QCOMPARE(commands, (QStringList{"b3", "b44", "U1618", "U1620"}));
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->agent()->info()->wizardData().systemType, 0, 5000);
        // The receiver's values: no corrections on ICOM1, nothing to disable.
        QTRY_VERIFY_WITH_TIMEOUT(transmitting->currentText() != QString("ICOM1"),
                                 CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 5000);
        QVERIFY(disable->isHidden());
        RecordCounter records(window.tile->agent()->brokerage(), kLogListId);
        QVERIFY(records.isListening());
        QVERIFY(records.waitForMore(3));
        QVERIFY(disable->isHidden());
        QVERIFY(status->isVisible());
        QCOMPARE(commands, (QStringList{"b3", "b44", "U1618", "U1620"}));
    }

    // INTERFACEMODE goes unanswered past the bound, and the user submits the
    // change again. The receiver answers in order: the first submission's
    // late OKs, then its refusal of the second. The page reports the
    // refusal, never a success, and nothing is saved.
    void lateAnswerOfAGivenUpSubmissionIsNotTheNextOnes()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        auto* submit = window.wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        QVERIFY(window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->isChecked());
        // From now on the test answers the INTERFACEMODE commands itself
        // (its log is still answered by the receiver).
        rig.receiver.queueAnswers(kInterfaceModeId, QVector<QByteArray>(20).toList());
        bool secondSubmission = false;
        int givenUp = 0;   // INTERFACEMODE commands of the first submission
        int answeredInSecond = 0;
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
            if (id != kInterfaceModeId)
                return;
            if (!secondSubmission) {
                ++givenUp;
                return;
            }
            if (answeredInSecond++ == 0) {
                for (int i = 0; i < givenUp; ++i)
                    rig.receiver.send(rig.receiver.responseFrame(kInterfaceModeId, 1));
                rig.receiver.send(rig.receiver.responseFrame(kInterfaceModeId, 31));
            } else {
                rig.receiver.send(rig.receiver.responseFrame(kInterfaceModeId, 1));
            }
        });
        const int icom2 = transmitting->findText("ICOM2");
        transmitting->setCurrentIndex(icom2);
        emit transmitting->activated(icom2);
        QSignalSpy complete(review, &CCustomWizardPage::configurationComplete);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QVERIFY(givenUp > 0);
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QVERIFY2(status->text().startsWith("Configuration failed on the Receiver"), qPrintable(status->text()));
        // Once the page shows the receiver's ICOM1 again, the user sets ICOM2
        // again and submits before the late answers come.
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"),
                                  CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 5000);
        QTRY_VERIFY(!window.tile->submission()->isRunning() && !window.tile->saveConfigSequence()->isRunning());
        secondSubmission = true;
        transmitting->setCurrentIndex(icom2);
        emit transmitting->activated(icom2);
        QTRY_VERIFY_WITH_TIMEOUT(submit->isEnabled(), 10000);
        commands.clear();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 30000);
        QVERIFY(answeredInSecond > 0);
        const QString result = status->text();
        QVERIFY2(result.startsWith("Configuration failed on the Receiver") && result.contains("INTERFACEMODE"),
                 qPrintable(result));
        QVERIFY2(!commands.contains("b19"), qPrintable(commands.join(' ')));
        QCOMPARE(window.tile->agent()->brokerage()->owedBinaryAnswers(kInterfaceModeId), 0);
    }

    // The link dropped while INTERFACEMODE waits for its answer: once the
    // connection sees the loss the page says so within a second, and no
    // SAVECONFIG or other command follows.
    void lostLinkDuringSubmissionIsReportedAtOnce()
    {
        initWidgetResources();
        HeadingReceiver rig(true);
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                commands << QStringLiteral("b%1").arg(id);
        });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        // From now on INTERFACEMODE (command and log) goes unanswered.
        rig.receiver.ignoreCommand(kInterfaceModeId);
        const int icom2 = transmitting->findText("ICOM2");
        transmitting->setCurrentIndex(icom2);
        emit transmitting->activated(icom2);
        QVERIFY(window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->isChecked());
        QSignalSpy statuses(&window.connection, &CConfig::emitConnectionStatus);
        window.wizard->findChild<QPushButton*>("m_btnSubmit")->click();
        QTRY_VERIFY_WITH_TIMEOUT(commands.contains("b3"), 10000);
        rig.receiver.dropLink();
        const int heard = commands.size();
        auto lost = [&statuses] {
            for (const QList<QVariant>& call : statuses) {
                const int status = call.at(0).value<PortConnectionStatus>();
                if (status == eConnectionLost || status == eNotConnected || status == eConnectionClosed
                    || status == eConnectionFailed)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lost(), 20000);
        QElapsedTimer sinceSeen;
        sinceSeen.start();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith("The connection to the receiver was lost"), 1000);
        QVERIFY(sinceSeen.elapsed() < 1000);
        QVERIFY2(status->text().contains("INTERFACEMODE -- The connection to the receiver was lost")
                     && !status->text().contains("Not sent or not answered")
                     && !status->text().contains("INTERFACEMODE -- Not sent"),
                 qPrintable(status->text()));
        // The submission and the save are over: nothing is left to send.
        QTRY_VERIFY(!window.tile->submission()->isRunning());
        QTRY_VERIFY(!window.tile->saveConfigSequence()->isRunning());
        QCOMPARE(commands.size(), heard);
        QVERIFY(!commands.contains("b19"));
    }

    // A static master on ICOM1 whose receiver refuses, or leaves
    // unanswered, the LOG or UNLOG of a correction log: the page names it,
    // never says the set-up or its end succeeded, and saves nothing.
    void correctionLogAnswersMakeTheResult_data()
    {
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("code");   // -1: no answer
        QTest::addColumn<QString>("text");
        const QString refused = QStringLiteral(" -- MESSAGE TIMED OUT");
        const QString silent = QStringLiteral(" -- No answer from the receiver");
        const QString failed = QStringLiteral("Configuration failed on the Receiver");
        const QString roleEnd = QStringLiteral("\nAccepted before: INTERFACEMODE");
        QTest::newRow("LOG refused") << false << false << 31 << failed + "\nLOG" + refused + "\nLOG" + refused;
        QTest::newRow("LOG refused, saving")
            << false << true << 31 << failed + "\nLOG" + refused + "\nLOG" + refused + "\nSAVECONFIG -- Not sent";
        QTest::newRow("UNLOG refused") << true << false << 31
                                       << failed + "\nUNLOG" + refused + "\nUNLOG" + refused + roleEnd;
        QTest::newRow("UNLOG refused, saving")
            << true << true << 31
            << failed + "\nUNLOG" + refused + "\nUNLOG" + refused + "\nSAVECONFIG -- Not sent" + roleEnd;
        QTest::newRow("UNLOG unanswered") << true << false << -1
                                          << failed + "\nUNLOG" + silent + "\nUNLOG" + silent + roleEnd;
        QTest::newRow("UNLOG accepted, saving")
            << true << true << 1 << QStringLiteral("Hedra MASTER Configuration Disabled Successfully");
    }
    void correctionLogAnswersMakeTheResult()
    {
        QFETCH(bool, disable);
        QFETCH(bool, save);
        QFETCH(int, code);
        QFETCH(QString, text);
        initWidgetResources();
        HeadingReceiver rig(true);
        QStringList commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            commands << QStringLiteral("b%1").arg(id);
        });
        SummaryWindow window(rig.receiver);
        QVERIFY(window.open(true));
        CHedraWizardReviewSummaryPage* review = window.review;
        auto* transmitting = review->findChild<QComboBox*>("cb_port_imt");
        QTRY_COMPARE_WITH_TIMEOUT(transmitting->currentText(), QString("ICOM1"), 10000);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(save);
        QSignalSpy complete(review, &CCustomWizardPage::configurationComplete);
        // The command is the next of its kind the receiver hears: the
        // page's own, the correction logs' (the views asked for theirs).
        const quint16 command = disable ? kUnlogId : CTestReceiver::kLogCommandId;
        if (code < 0)
            rig.receiver.ignoreCommand(command);
        else
            rig.receiver.queueResponseCodes(command, {quint32(code), quint32(code)});
        commands.clear();
        if (disable) {
            window.wizard->findChild<QPushButton*>("m_btnDisable")->click();
        } else {
            const int icom2 = transmitting->findText("ICOM2");
            transmitting->setCurrentIndex(icom2);
            emit transmitting->activated(icom2);
            window.wizard->findChild<QPushButton*>("m_btnSubmit")->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QCOMPARE(review->findChild<QLabel*>("statusMessageLabel")->text(), text);
        QCOMPARE(commands.contains("b19"), text.startsWith("Hedra"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestHedraReviewEndToEnd)
#include "tst_hedrareviewendtoend.moc"
