#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CPPPPages.h"
#include "CPingPong.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CPositionModeWizard.h"
#include "CSBASPages.h"
#include "CSaveConfigSequence.h"
#include "CSummaryTabBar.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

quint16 frameId(const QByteArray& frame)
{
    return quint16(quint8(frame[4]) | (quint8(frame[5]) << 8));
}

// The receiver's echo of a command the program would send: the same body
// under a log header.
QByteArray echoOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return message(frameId(bytes), bytes.mid(28, bytes.size() - 28 - 4));
}

// LBANDBEAMTABLE with rows {name, region, frequency, baud, longitude}.
QByteArray beamTable(const QList<QPair<QByteArray, float>>& rows)
{
    QByteArray body;
    appendU32(body, quint32(rows.size()));
    for (const auto& row : rows) {
        appendText(body, row.first.constData(), 8);
        appendText(body, "NA", 8);
        appendU32(body, 1545000000u);
        appendU32(body, 1200u);
        QByteArray longitude(4, '\0');
        std::memcpy(longitude.data(), &row.second, 4);
        body += longitude;
        appendU32(body, 1);
    }
    return message(1718, body);
}

// A receiver on a pseudo-terminal, connected through COM1, offering PPP and
// SBAS: SBAS off (AUTO, PRN 0, NONE, cutoff -5, time-out SET 180 s), PPP on
// with beam AUTO, timeout 60 s, source AUTO, seed CLEAR, criteria total 0.5 m,
// and a beam table of two rows. Every command it hears is answered OK.
struct PppSbasReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    PppSbasReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        reportSbas(0, -5.0f);
        receiver.answerLog(1733, {assignLBandBeam(1)});
        receiver.answerLog(1707, {pppSource(CGPSDataHelper::AUTO_PPPSOURCE)});
        receiver.answerLog(1560, {echoOf(buildPppTimeoutCommand(60))});
        receiver.answerLog(1544, {echoOf(buildPppSeedCommand(0, 0.0, 0.0, 0.0, 0.0f, 0.0f, 0.0f))});
        receiver.answerLog(1566, {echoOf(buildPppConvergedCriteriaCommand(1, 0.5f))});
        receiver.answerLog(1949, {echoOf(buildPppBasicConvergedCriteriaCommand(1, 0.5f))});
        receiver.answerLog(1718, {beamTable({{"98W", -98.0f}, {"AORE", -15.5f}})});
        receiver.answerLog(3, interfaceModeSet({{kCom1, 6, 6, 1}}));
        // Only logs of other programs: the housekeeping has nothing to remove.
        receiver.answerLog(5, {logList({{64, 768}})});
        receiver.answerLog(42, {bestPos(kSingle)});
        receiver.answerLog(37, {version()});
        for (quint16 id : {quint16(652), quint16(1000), quint16(1001), quint16(1733), quint16(1560), quint16(1707),
                           quint16(1544), quint16(1566), quint16(1949), quint16(19)})
            receiver.answerCommand(id, 1);
        receiver.answer("unlog ", "<OK\r\n[COM1]");
    }

    // What the receiver reports of its SBAS use, in its stored configuration
    // and its logs.
    void reportSbas(quint32 on, float cutoff)
    {
        const QByteArray control = sbasControl(on, 1, 0, 0);
        const QByteArray ecutoff = echoOf(buildSbasECutoffCommand(cutoff));
        const QByteArray timeout = echoOf(buildSbasTimeoutCommand(CGPSDataHelper::SET, 180.0));
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(control), rxConfig(ecutoff),
                                 rxConfig(timeout)});
        receiver.answerLog(652, {control});
        receiver.answerLog(1000, {ecutoff});
        receiver.answerLog(1001, {timeout});
    }

    // VERSION: a model with RTK base, PPP, PSRDIFF and SBAS.
    static QByteArray version()
    {
        QByteArray body;
        appendU32(body, 1);
        appendU32(body, 1);
        appendText(body, "FDxLxxxB", 16);
        appendText(body, "TVK000001", 16);
        appendText(body, "ZNQ7", 16);
        appendText(body, "7.08.10", 16);
        appendText(body, "7.01.00", 16);
        appendText(body, "2026/Jan/01", 12);
        appendText(body, "12:00:00", 12);
        return message(37, body);
    }

    // The frames heard of these command ids, in order.
    QList<QByteArray> framesOf(const QList<quint16>& ids) const
    {
        QList<QByteArray> frames;
        for (const QByteArray& frame : receiver.binaryFrames())
            if (frame.size() >= 6 && ids.contains(frameId(frame)))
                frames << frame;
        return frames;
    }
};

// The connection window with the position-mode tile's full view open.
struct Window
{
    explicit Window(PppSbasReceiver& rig)
        : connection(rig.receiver.portPath(), 0)
    {
    }

    // Fails the test (and leaves `wizard` empty) when the window cannot be shown.
    void open()
    {
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE_WITH_TIMEOUT(connection.receiverPortName(), QString("COM1"), 5000);
        connection.requestReceiverInfo();
        QTRY_VERIFY_WITH_TIMEOUT(connection.isReceiverInfoReceived(), 10000);
        connection.createWidgets();
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY_WITH_TIMEOUT(view->frameFor("CPositionModeWidget"), 5000);
        tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE_WITH_TIMEOUT(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile), 5000);
        wizard = tile->findChild<CPositionModeWizard*>();
        for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
            for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
                if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                    wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
            }
        }
        QVERIFY(wizard);
        QTRY_VERIFY_WITH_TIMEOUT(wizard->summaryTabBar()->count() > 0, 5000);
    }

    bool showTab(const QString& name)
    {
        wizard->selectSummaryTabByName(name);
        CSummaryTabBar* tabs = wizard->summaryTabBar();
        return tabs->tabText(tabs->currentIndex()) == name;
    }

    QPushButton* button(const char* name) const { return wizard->findChild<QPushButton*>(name); }

    void screenshot(const QString& name)
    {
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + QLatin1Char('/') + name);
    }

    ~Window()
    {
        CMessageBoxService::setHandler({});
        if (content.fullViewDock() && content.fullViewDock()->contentWidget())
            content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

    CConfig connection;
    CConnectionWindowContentWidget content;
    CPositionModeWidget* tile = nullptr;
    CPositionModeWizard* wizard = nullptr;
};

QByteArray crcOf(const QByteArray& frame)
{
    return frame.right(4).toHex();
}

} // namespace

// The MERIDEX and SBAS summary tabs against the scripted receiver.
class TestPppSbasEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        initWidgetResources();
    }

    // The SBAS tab restores the receiver's settings and Submit sends exactly
    // SBASCONTROL, SBASECUTOFF and SBASTIMEOUT; the receiver's OK shows the
    // success text.
    void sbasSubmissionSendsTheThreeCommands()
    {
        PppSbasReceiver rig;
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        QTRY_VERIFY_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size() == 2, 8000);
        QVERIFY(window.showTab("SBAS"));
        auto* page = qobject_cast<CSBASSummaryPage*>(window.wizard->page(CSBASSummaryPage::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), static_cast<QWidget*>(page));
        QTRY_COMPARE(page->prnEdit()->text(), QStringLiteral("0"));
        QCOMPARE(page->systemBox()->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(page->testModeBox()->currentText(), QStringLiteral("NONE"));
        QCOMPARE(page->cutoffBox()->value(), -5.0);
        QCOMPARE(page->timeoutBox()->value(), 180.0);
        QVERIFY(!page->timeoutAutoBox()->isChecked());
        window.screenshot(QStringLiteral("sbas-summary.png"));

        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        rig.receiver.clearRecord();
        // The receiver reports SBAS on with its answer to SBASCONTROL.
        rig.receiver.queueAnswers(652, {rig.receiver.responseFrame(652, 1) + sbasControl(1, 1, 0, 0)});
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QStringLiteral("SBAS Configuration done Successfully"),
                                  8000);
        QVERIFY(page->statusLabel()->isVisible());
        window.screenshot(QStringLiteral("sbas-result.png"));
        const QList<QByteArray> frames = rig.framesOf({652, 1000, 1001, 19});
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(0).size(), 48);
        QCOMPARE(frames.at(0).mid(28, 16).toHex(), QByteArray("01000000010000000000000000000000"));
        QCOMPARE(crcOf(frames.at(0)), QByteArray("e390d861"));
        QCOMPARE(frames.at(1).size(), 36);
        QCOMPARE(frames.at(1).mid(28, 4).toHex(), QByteArray("0000a0c0"));
        QCOMPARE(crcOf(frames.at(1)), QByteArray("3e3d1f3d"));
        QCOMPARE(frames.at(2).size(), 52);
        QCOMPARE(frames.at(2).mid(28, 20).toHex(), QByteArray("0200000000000000008066400000000000000000"));
        QCOMPARE(crcOf(frames.at(2)), QByteArray("4c9a2ce4"));

        // SBAS now on: a changed cut-off is offered for submission and, with
        // the answers two seconds late, no verdict shows before them.
        QTRY_VERIFY_WITH_TIMEOUT(
            window.tile->wizardInfo().modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_SBAS), 8000);
        // The first verdict has gone (it shows for 8 s).
        QTRY_VERIFY_WITH_TIMEOUT(!page->statusLabel()->isVisible(), 12000);
        for (const quint16 id : {quint16(652), quint16(1000), quint16(1001)})
            rig.receiver.setAnswerDelay(id, 2000);
        page->cutoffBox()->setValue(6.25);
        QTRY_VERIFY(submit->isEnabled());
        rig.receiver.clearRecord();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.framesOf({1000}).size(), 1, 8000);
        QCOMPARE(rig.framesOf({1000}).first().mid(28, 4), buildSbasECutoffCommand(6.25f).toLatin1().mid(28, 4));
        QTest::qWait(1000);
        QVERIFY(!page->statusLabel()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(page->statusLabel()->isVisible(), 8000);
        QCOMPARE(page->statusLabel()->text(), QStringLiteral("SBAS Configuration done Successfully"));
        QCOMPARE(rig.framesOf({652, 1000, 1001}).size(), 3);
    }

    // A changed MERIDEX form with Save Config: the five PPP commands leave
    // in order, SAVECONFIG only after the log housekeeping, and every OK
    // gives the success text.
    void pppSubmissionWithSaveConfig()
    {
        PppSbasReceiver rig;
        QStringList events;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&events](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
        });
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig,
                [&events](QByteArray line) { events << QString::fromLatin1(line.trimmed()); });
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        // The tab restores the form once, from the record it first sees.
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().pppTimeout, quint32(60), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size(), 2, 8000);
        QVERIFY(window.showTab("MERIDEX"));
        auto* page = qobject_cast<CPPPSummaryScreen*>(window.wizard->page(CPPPSummaryScreen::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), static_cast<QWidget*>(page));
        QTRY_COMPARE_WITH_TIMEOUT(page->timeoutBox()->value(), 60, 8000);
        QTRY_COMPARE(page->beamBox()->count(), 3);
        QCOMPARE(page->beamBox()->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(page->sourceBox()->currentText(), QStringLiteral("AUTO"));
        window.screenshot(QStringLiteral("ppp-summary.png"));
        if (!qEnvironmentVariable("TARVIK_SCREENSHOT_DIR").isEmpty()) {
            // The balloon is a window of its own: the screen shows it.
            auto* help = page->findChild<QToolButton*>("PPPSeedHelpButton");
            help->click();
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("TARVIK_SCREENSHOT_DIR")
                                                                 + "/ppp-help.png");
            help->click();
        }

        QPushButton* submit = window.button("m_btnSubmit");
        page->timeoutBox()->setValue(120);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        const bool basic = window.tile->wizardInfo().pppOptionSupported;
        const quint16 criteriaId = basic ? 1949 : 1566;
        QSignalSpy saved(window.tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        events.clear();
        rig.receiver.clearRecord();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QVERIFY2(saved.first().at(0).toBool(), qPrintable(QString::number(saved.first().at(1).toInt()) + " "
                                                          + events.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(),
                                  QStringLiteral("MERIDEX configuration is successfully done"), 8000);
        window.screenshot(QStringLiteral("ppp-result.png"));

        QStringList binary;
        for (const QString& event : events)
            if (event.startsWith('b'))
                binary << event;
        QCOMPARE(binary, (QStringList{"b1733", "b1560", "b1707", "b1544", QStringLiteral("b%1").arg(criteriaId),
                                      "b19"}));
        const int lastPpp = events.indexOf(QStringLiteral("b%1").arg(criteriaId));
        int housekept = -1;
        for (int i = lastPpp + 1; i < events.size() && housekept < 0; ++i)
            if (events.at(i).startsWith("unlog "))
                housekept = i;
        QVERIFY2(housekept > lastPpp && events.indexOf("b19") > housekept, qPrintable(events.join(" | ")));

        const QList<QByteArray> frames = rig.framesOf({1733, 1560, 1707, 1544, criteriaId});
        QCOMPARE(frames.size(), 5);
        QCOMPARE(frames.at(0).mid(28, 24).toHex(),
                 QByteArray("010000003030303030000000000000000000000070170000"));
        QCOMPARE(frames.at(1), buildPppTimeoutCommand(120).toLatin1());
        QCOMPARE(frames.at(2), buildPppSourceCommand(CGPSDataHelper::AUTO_PPPSOURCE).toLatin1());
        QCOMPARE(frames.at(3), buildPppSeedCommand(0, 0.0, 0.0, 0.0, 0.0f, 0.0f, 0.0f).toLatin1());
        QCOMPARE(frames.at(4), (basic ? buildPppBasicConvergedCriteriaCommand(1, 0.5f)
                                      : buildPppConvergedCriteriaCommand(1, 0.5f))
                                   .toLatin1());
    }

    // MERIDEX Disable with the form unchanged: one ASSIGNLBANDBEAM that
    // assigns no beam.
    void pppDisableSendsOneAssignment()
    {
        PppSbasReceiver rig;
        QStringList asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request.title;
            return QMessageBox::Yes;
        });
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        // The tab restores the form once, from the record it first sees.
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().pppTimeout, quint32(60), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size(), 2, 8000);
        QVERIFY(window.showTab("MERIDEX"));
        auto* page = qobject_cast<CPPPSummaryScreen*>(window.wizard->page(CPPPSummaryScreen::kPageId));
        QTRY_COMPARE_WITH_TIMEOUT(page->timeoutBox()->value(), 60, 8000);
        QPushButton* disable = window.button("m_btnDisable");
        QVERIFY(disable);
        QTRY_VERIFY_WITH_TIMEOUT(disable->isVisible() && disable->isEnabled(), 8000);
        rig.receiver.clearRecord();
        disable->click();
        QCOMPARE(asked, QStringList{"Disable MERIDEX"});
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QStringLiteral("MERIDEX Disabled successfully"), 8000);
        const QList<QByteArray> frames = rig.framesOf({1733, 1560, 1707, 1544, 1566, 1949, 19});
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().size(), 56);
        QCOMPARE(frames.first().mid(28, 24).toHex(),
                 QByteArray("000000003030303030000000000000000000000070170000"));
        QCOMPARE(crcOf(frames.first()), QByteArray("c50227c9"));
    }
};

QTEST_MAIN(TestPppSbasEndToEnd)
#include "tst_pppsbasendtoend.moc"
