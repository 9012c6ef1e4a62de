#include <QtTest>

#include <QMessageBox>
#include <QProgressBar>

#include "AppTestRig.h"
#include "AppTestTiles.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CConnectionWindowErrorWidget.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CEventStatusHistoryWidget.h"
#include "CMessageBoxService.h"
#include "CResetProgressDialog.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CFullViewDockWidget.h"
#include "CConsoleSliderDataStore.h"
#include "CConsoleSliderDataWidget.h"
#include "CChannelTrackStatusWidget.h"
#include "CChannelTrackViewBase.h"
#include "CChannelTrackViewTabWidget.h"
#include "CInterferenceToolboxTabWidget.h"
#include "CInterferenceToolboxWidget.h"
#include "CInterfaceModeFullViewPage.h"
#include "InterferenceFullView.h"
#include "CInterfaceModeModel.h"
#include "CStyleComboBox.h"
#include "ImmediateReceiverInfo.h"
#include "../decoders/SampleFrames.h"
#include "CInterfacemodeTableView.h"
#include "CPortConfigFullViewWidget.h"
#include "CPortConfigWidget.h"
#include "CTileView.h"
#include "../tiles/ports/PortTileFrames.h"
#include "StatusLogFrames.h"
#include "../tiles/interference/InterferenceFrames.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

constexpr double kTimeScale = 0.02;
constexpr int kResets = 20;

// The receiver accepts a factory reset from the console.
void acceptFactoryReset(CTestReceiver& receiver)
{
    receiver.answer("freset", "\r\n<OK\r\n[COM1]");
}

// Counts how often a widget is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int shows = 0;
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// One connection window on the scripted receiver, which accepts a factory
// reset, with the console panel beside a plain test tile, connected and with
// its console open.
class ResetRig : public AppTestRig
{
public:
    // `more` adds to the tiles and the receiver's script before it starts.
    explicit ResetRig(const std::function<void(AppTestRig&)>& more = {})
    {
        addTile(QStringLiteral("CConsoleSliderWidget"), [] { return static_cast<QWidget*>(new CConsoleSliderWidget); });
        addTile(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        script = acceptFactoryReset;
        if (more)
            more(*this);
        if (startReceiver())
            openConnection();
    }

    CConsoleSliderWidget* console() const { return widget<CConsoleSliderWidget>(QStringLiteral("CConsoleSliderWidget")); }
    QWidget* tile() const { return widget<QWidget>(QStringLiteral("CPositionWidget")); }
    // Connected, the tiles placed and shown, the console open.
    bool showsTiles() const
    {
        return sub && tabStatus() == eConnected && sub->currentPage() == sub->content() && tile() && tile()->isVisible()
            && console() && console()->isVisible();
    }
    bool openConsole()
    {
        if (!QTest::qWaitFor([this] { return sub && sub->viewsReady() && console(); }, 8000))
            return false;
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);
        return QTest::qWaitFor([this] { return showsTiles(); }, 8000);
    }
    // Types a factory reset into the console; true once the window shows the
    // reset progress.
    bool resetFromConsole()
    {
        CConsoleSliderWidget* panel = console();
        panel->lineEdit()->setText(QStringLiteral("freset"));
        QTest::keyClick(panel->lineEdit(), Qt::Key_Return);
        return QTest::qWaitFor([this] { return sub->resetProgressDialog()->isVisible(); }, 3000);
    }
};

// The receiver's ports as it reports them: COM1 and COM2 at 115200, both
// receiving and sending NOVATEL.
void reportPorts(CTestReceiver& receiver)
{
    using namespace PortTileFrames;
    receiver.answerLog(1246, serialConfigSet({{1, 115200, 0, 8, 1, 0, 0}, {2, 115200, 0, 8, 1, 0, 0}}));
    receiver.answerLog(1247, echoSet({{1, 0}, {2, 0}}));
    receiver.answerLog(3, interfaceModeSet({{1, 1, 1, 1}, {2, 1, 1, 1}}));
}

// The receiver's channels: three GPS satellites among others.
void reportTracking(CTestReceiver& receiver)
{
    using namespace StatusLogFrames;
    // On the port the tile asks its logs on, as the PORT tile's logs.
    const auto port = quint8(CMessageDatabase::portValueByName("COM1_30"));
    receiver.answerLog(kTrackStat, {trackStat({{0, 5}, {0, 12}, {0, 29}, {1, 45}, {3, 11}, {4, 19}}, port)});
}

// An all-frequency receiver with the interference toolkit.
const char kToolkitModel[] = "FFxRYxCBERA";
const char kToolkitSerial[] = "TVK000058";
const char kToolkitHardware[] = "ZNR7KBC-1.00";
const char kToolkitSoftware[] = "7.08.10";

// The toolkit's signals, a notch filter on GPS L1 and one on GPS L2, and a
// GPS L1 spectrum, on the port the tile asks its logs on.
void reportInterference(CTestReceiver& receiver)
{
    using namespace InterferenceFrames;
    using H = CGPSDataHelper;
    framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    // One component, the receiver itself (its software is kToolkitSoftware).
    const QByteArray version =
        SampleFrames::counted(1, SampleFrames::versionComponent(1, kToolkitModel, kToolkitSerial, kToolkitHardware));
    receiver.answerLog(37, {log(37, version)});
    receiver.answerLog(1148, {chanConfigFrame({1, 8, 9, 17})});
    receiver.answerLog(1991, {filtTableFrame({{H::eGPSL1, 0, 0, 0.0f, {{1, 1, 0, 1575.0f, 0, 0.5f}}},
                                              {H::eGPSL2, 0, 0, 0.0f, {{1, 2, 0, 1227.0f, 0, 0.5f}}}})});
    receiver.answerLog(1967, {spectralAnalysisFrame(1, 0, 200, 1, 1, 1)});
    receiver.answerBinary(1967, responseFrame(1967, 1) + psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800));
}

// The console, the PORT tile and the tracking tiles (or the interference
// toolbox), on a receiver that accepts a factory reset and reports its
// ports and channels (or its interference toolkit).
class KeptRig : public ResetRig
{
public:
    explicit KeptRig(bool toolkit = false)
        : ResetRig([toolkit](AppTestRig& rig) {
              rig.addTile(QStringLiteral("CPortConfigWidget"),
                          [] { return static_cast<QWidget*>(new CPortConfigWidget); });
              rig.addTile(QStringLiteral("CChannelTrackStatusWidget"),
                          [] { return static_cast<QWidget*>(new CChannelTrackStatusWidget); });
              if (toolkit)
                  rig.addTile(QStringLiteral("CInterferenceToolboxWidget"),
                              [] { return static_cast<QWidget*>(new CInterferenceToolboxWidget); });
              rig.script = [toolkit](CTestReceiver& receiver) {
                  acceptFactoryReset(receiver);
                  reportPorts(receiver);
                  reportTracking(receiver);
                  if (toolkit)
                      reportInterference(receiver);
              };
          })
    {
    }
    CInterferenceToolboxWidget* toolbox() const
    {
        return widget<CInterferenceToolboxWidget>(QStringLiteral("CInterferenceToolboxWidget"));
    }
    CPortConfigWidget* portTile() const { return widget<CPortConfigWidget>(QStringLiteral("CPortConfigWidget")); }
    static QString gpsTrackingId() { return QStringLiteral("CChannelTrackStatusWidget_GPS"); }
    CChannelTrackStatusWidget* gpsTracking() const { return widget<CChannelTrackStatusWidget>(gpsTrackingId()); }
};

} // namespace

// The receiver reset from the console, over and over, against the scripted
// receiver on 127.0.0.1: the console's reset watch, the reset progress, the
// receiver dropping the link, the reconnect that deletes and makes every tile
// and panel again. Run under the sanitizers, an event or queued call that
// reaches a deleted object shows here.
class TestConsoleReset : public QObject
{
    Q_OBJECT

private:
    AppTestEnvironment m_environment;

private slots:
    void initTestCase() { QVERIFY(m_environment.setUp(kTimeScale)); }
    void cleanupTestCase() { m_environment.tearDown(); }
    // A test that scales time its own way gives the scale back, failed or not.
    void cleanup() { CTimeScale::setFactor(kTimeScale); }

    // With the program's own tiles and panels, as registered, or with the
    // console and the event history beside a plain test tile.
    void consoleResetsReconnectTwentyTimes_data()
    {
        QTest::addColumn<bool>("everyTile");
        QTest::newRow("every registered tile") << true;
        QTest::newRow("panels and a test tile") << false;
    }
    void consoleResetsReconnectTwentyTimes()
    {
        QFETCH(bool, everyTile);
        // The connection-lost question is answered by the reconnect itself.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::No; });
        AppTestRig rig;
        if (!everyTile) {
            rig.addTile(QStringLiteral("CConsoleSliderWidget"),
                        [] { return static_cast<QWidget*>(new CConsoleSliderWidget); });
            rig.addTile(QStringLiteral("CEventStatusHistoryWidget"),
                        [] { return static_cast<QWidget*>(new CEventStatusHistoryWidget); });
            rig.addTile(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        }
        rig.script = acceptFactoryReset;
        QVERIFY(rig.startReceiver());
        QVERIFY(rig.openConnection());
        CTestReceiver& receiver = *rig.receiver;
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QVERIFY(sub);

        const auto findConsole = [&rig] {
            return rig.widget<CConsoleSliderWidget>(QStringLiteral("CConsoleSliderWidget"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady() && findConsole(), 8000);
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);

        for (int reset = 1; reset <= kResets; ++reset) {
            const QByteArray round = "reset " + QByteArray::number(reset);
            // Connected, with the console open again in the window.
            QPointer<CConsoleSliderWidget> console;
            QTRY_VERIFY2_WITH_TIMEOUT(sub && rig.tabStatus() == eConnected
                                          && (console = findConsole()) && console->isVisible()
                                          && sub->content()->panelWidget() == console.data(),
                                      round, 8000);

            receiver.clearRecord();
            console->lineEdit()->setText(QStringLiteral("freset"));
            QTest::keyClick(console->lineEdit(), Qt::Key_Return);
            QTRY_VERIFY2(receiver.lines().contains("freset"), round);
            // The watch finds no error: the window shows the reset progress.
            QTRY_VERIFY2_WITH_TIMEOUT(sub->resetProgressDialog()->isVisible(), round, 3000);
            // The receiver restarts: it drops the link while the progress runs.
            receiver.dropLink();

            // At the end of the progress the connection reconnects, deleting
            // the console and making a new one.
            QTRY_VERIFY2_WITH_TIMEOUT(!console, round, 8000);
            QVERIFY2(sub, round);
            QTRY_VERIFY2_WITH_TIMEOUT(!sub->resetProgressDialog()->isVisible(), round, 8000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.tabStatus() == eConnected && findConsole()
                                     && findConsole()->isVisible(),
                                 8000);

        sub->close();
        QTRY_VERIFY(!sub);
        CMessageBoxService::setHandler({});
    }

    // The receiver back two (scaled) seconds after its reset: the window
    // reconnects while the progress runs and ends it within a tick or two of
    // the receiver's return, long before the progress's bound, with no error
    // page or lost-connection question on the way. A receiver that drops the
    // link is tried again at once; one that keeps it (as a serial link stays
    // open) from the first tick.
    void resetProgressEndsOnceTheReceiverIsBack_data()
    {
        QTest::addColumn<bool>("dropsLink");
        QTest::newRow("link dropped, receiver away") << true;
        QTest::newRow("link kept, receiver silent") << false;
    }
    void resetProgressEndsOnceTheReceiverIsBack()
    {
        QFETCH(bool, dropsLink);
        constexpr double kScale = 0.2;
        CTimeScale::setFactor(kScale);
        ResetRig rig;
        QVERIFY(rig.receiver && rig.sub);
        QVERIFY(rig.openConsole());
        QPointer<CConsoleSliderWidget> oldConsole = rig.console();
        ShowCounter lostBox(rig.sub->connectionLostBox());
        auto* bar = rig.sub->resetProgressDialog()->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(bar);
        int lastProgress = 0;
        connect(bar, &QProgressBar::valueChanged, bar, [&lastProgress](int value) {
            if (value > 0)
                lastProgress = value;
        });

        QVERIFY(rig.resetFromConsole());
        // The receiver restarts.
        if (dropsLink)
            rig.stopReceiver();
        else
            rig.receiver->setSilent(true);
        // Away for two scaled seconds, less than one progress tick: the span
        // stands for the receiver's restart and checks nothing; what the window
        // does once the receiver is back is checked below.
        QTest::qWait(int(2000 * kScale));
        const int progressAtReturn = rig.sub->resetProgress();
        if (dropsLink) {
            QVERIFY(rig.startReceiver());
        } else {
            rig.receiver->setSilent(false);
        }

        QTRY_VERIFY_WITH_TIMEOUT(!rig.sub->resetProgressDialog()->isVisible(), 15000);
        QVERIFY2(lastProgress - progressAtReturn <= 2 * CConnectionSubWindow::kResetProgressStep,
                 qPrintable(QStringLiteral("back at %1 %, ended at %2 %").arg(progressAtReturn).arg(lastProgress)));
        QVERIFY(!rig.sub->resetProgressTimer()->isActive());
        QCOMPARE(rig.sub->resetProgress(), 0);
        QVERIFY(!rig.sub->errorPage());
        QCOMPARE(lostBox.shows, 0);
        // The views come back as after any reconnect: new tiles, shown.
        QTRY_VERIFY_WITH_TIMEOUT(rig.showsTiles(), 8000);
        QVERIFY(!oldConsole);
        QVERIFY(!rig.sub->isWaitingForReset());
    }

    // The receiver drops the link the moment it hears the factory reset,
    // before or just after it answers: the loss is the reset the user asked
    // for. No "Connection Lost" question at any moment, the reset progress
    // instead, which ends when the receiver is back; the tile open in full
    // view before the reset is in full view again after the reconnect.
    void resetThatDropsTheLinkAtOnceAsksNothing_data()
    {
        QTest::addColumn<bool>("beforeAnswering");
        QTest::newRow("dropped before the answer") << true;
        QTest::newRow("dropped right after the answer") << false;
    }
    void resetThatDropsTheLinkAtOnceAsksNothing()
    {
        QFETCH(bool, beforeAnswering);
        ResetRig rig;
        QVERIFY(rig.receiver && rig.sub);
        QVERIFY(rig.openConsole());
        // The console's watch, started by the command, lasts long enough for
        // the loss to come within it; the window and its views were made at
        // the quick scale.
        CTimeScale::setFactor(0.5);
        QPointer<CConsoleSliderWidget> oldConsole = rig.console();
        QPointer<QWidget> oldTile = rig.tile();
        CConnectionWindowContentWidget* content = rig.sub->content();
        content->statusTileView()->openFullView(QStringLiteral("CPositionWidget"));
        QCOMPARE(content->fullViewDock()->contentWidget(), oldTile.data());

        ShowCounter lostBox(rig.sub->connectionLostBox());
        ShowCounter progress(rig.sub->resetProgressDialog());
        CTestReceiver* receiver = rig.receiver.get();
        connect(receiver, &CTestReceiver::lineReceived, receiver, [receiver, beforeAnswering](const QByteArray& line) {
            if (!line.trimmed().startsWith("freset"))
                return;
            if (beforeAnswering)
                receiver->dropLink();
            else
                QTimer::singleShot(0, receiver, &CTestReceiver::dropLink);
        });
        rig.console()->lineEdit()->setText(QStringLiteral("freset"));
        QTest::keyClick(rig.console()->lineEdit(), Qt::Key_Return);

        // Reconnected: new tiles, the old ones gone, the progress over.
        QTRY_VERIFY_WITH_TIMEOUT(!oldConsole && rig.showsTiles() && !rig.sub->resetProgressDialog()->isVisible(), 8000);
        QCOMPARE(lostBox.shows, 0);
        QVERIFY(!rig.sub->connectionLostBox()->isVisible());
        QVERIFY(progress.shows >= 1);
        QVERIFY(!rig.sub->isWaitingForReset());
        QVERIFY(!rig.sub->errorPage());
        QVERIFY(!oldTile);
        QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget()
                                     && content->fullViewDock()->contentWidget() == rig.tile(),
                                 8000);
        QVERIFY(content->fullViewDock()->isVisible());
        QVERIFY(!content->viewsDock()->isVisible());
        QCOMPARE(lostBox.shows, 0);
    }

    // A reset rebuilds every tile; the new ones go on where the user was: the
    // console with the text left in its input line and its history, the
    // full view reopened on the tab chosen and filled from the receiver's
    // reports. The new console shows no answer to a command it never sent.
    void resetKeepsWhereTheUserWas_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::newRow("console input and history") << QStringLiteral("console");
        QTest::newRow("PORT full view tab and its values") << QStringLiteral("port");
        QTest::newRow("tracking full view tab and its values") << QStringLiteral("tracking");
        QTest::newRow("interference full view tab and its values") << QStringLiteral("interference");
    }
    void resetKeepsWhereTheUserWas()
    {
        QFETCH(QString, kept);
        const bool toolkit = kept == QLatin1String("interference");
        // A receiver of a known family, whose interface modes the PORT pages
        // list, with GPS among its systems (the option code's first letter),
        // or one with the interference toolkit.
        if (toolkit)
            ImmediateReceiverInfo::install({{1, versionComponent(1, kToolkitModel, kToolkitSerial, kToolkitHardware,
                                                                 kToolkitSoftware)}});
        else
            ImmediateReceiverInfo::install({{1, versionComponent(1, "MDNRKBA", "BFN11110001", "ZNR7-1.01",
                                                                 "OM7MR0810RN0000")}});
        const auto restoreInfo = qScopeGuard([] { ImmediateReceiverInfo::install(); });
        KeptRig rig(toolkit);
        QVERIFY(rig.receiver && rig.sub);
        rig.receiver->answer("badcommand", "\r\n<ERROR:Invalid Command\r\n[COM1]");
        QVERIFY(rig.openConsole());
        CConnectionWindowContentWidget* content = rig.sub->content();
        QPointer<CConsoleSliderWidget> oldConsole = rig.console();
        QPointer<CPortConfigWidget> oldPort = rig.portTile();
        QVERIFY(oldPort);
        QPointer<CChannelTrackStatusWidget> oldTracking = rig.gpsTracking();
        QVERIFY(oldTracking);
        // The residual tab, neither the first nor the one a tile shows at first.
        constexpr int kTrackingTab = 3;
        // GPS L2.
        constexpr int kBandTab = 1;
        QPointer<CInterferenceToolboxWidget> oldToolbox = rig.toolbox();
        QVERIFY(!toolkit || oldToolbox);

        const auto type = [](CConsoleSliderWidget* console, const QString& text) {
            console->lineEdit()->setText(text);
            QTest::keyClick(console->lineEdit(), Qt::Key_Return);
        };
        if (kept == QLatin1String("console")) {
            type(oldConsole, QStringLiteral("log versiona once"));
            QTRY_VERIFY(rig.receiver->lines().contains("log versiona once"));
        } else if (toolkit) {
            QTRY_VERIFY_WITH_TIMEOUT(oldToolbox->arePagesBuilt(), 8000);
            // The full view takes its size from the screen: the window's here.
            oldToolbox->setScreenSize(content->size());
            content->statusTileView()->openFullView(QStringLiteral("CInterferenceToolboxWidget"));
            QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget() == oldToolbox.data(), 8000);
            QTRY_VERIFY(oldToolbox->tabWidget()->isVisible());
            QTabBar* tabs = oldToolbox->tabWidget()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kBandTab).center());
            QCOMPARE(oldToolbox->tabWidget()->currentIndex(), kBandTab);
        } else if (kept == QLatin1String("tracking")) {
            content->statusTileView()->openFullView(KeptRig::gpsTrackingId());
            QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget() == oldTracking.data(), 8000);
            QTRY_VERIFY(oldTracking->tabWidget()->isVisible());
            QTabBar* tabs = oldTracking->tabWidget()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kTrackingTab).center());
            QCOMPARE(oldTracking->tabWidget()->currentIndex(), kTrackingTab);
            QTRY_VERIFY_WITH_TIMEOUT(!oldTracking->waitingLabel()->isVisible(), 8000);
        } else {
            // Configuration, in the window's title bar.
            rig.sub->onTitleBarButtonClicked(2);
            content->configTileView()->openFullView(QStringLiteral("CPortConfigWidget"));
            auto* full = oldPort->findChild<CPortConfigFullViewWidget*>();
            QVERIFY(full);
            QTRY_VERIFY(full->isVisible());
            QTabBar* tabs = full->tabWidget()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(CPortConfigFullViewWidget::kInterfaceModeTab).center());
            QCOMPARE(full->tabWidget()->currentIndex(), int(CPortConfigFullViewWidget::kInterfaceModeTab));
        }

        QVERIFY(rig.resetFromConsole());
        // Typed while the progress runs, not sent yet.
        oldConsole->lineEdit()->setText(QStringLiteral("log bestposa"));
        rig.receiver->dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(!oldConsole && !oldPort && !oldTracking && !oldToolbox
                                     && rig.tabStatus() == eConnected && rig.sub->viewsReady()
                                     && rig.console() && rig.console()->isVisible()
                                     && !rig.sub->resetProgressDialog()->isVisible(),
                                 8000);
        CConsoleSliderWidget* console = rig.console();

        if (kept == QLatin1String("console")) {
            QCOMPARE(console->lineEdit()->text(), QStringLiteral("log bestposa"));
            QCOMPARE(console->history()->commands(), (QStringList{"log versiona once", "freset"}));
            QTest::keyClick(console->lineEdit(), Qt::Key_Up);
            QTRY_COMPARE(console->lineEdit()->text(), QStringLiteral("freset"));
            QTest::keyClick(console->lineEdit(), Qt::Key_Up);
            QTRY_COMPARE(console->lineEdit()->text(), QStringLiteral("log versiona once"));
        } else if (toolkit) {
            CInterferenceToolboxWidget* toolbox = rig.toolbox();
            QVERIFY(toolbox);
            QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget() == toolbox, 8000);
            QTRY_VERIFY_WITH_TIMEOUT(toolbox->arePagesBuilt(), 8000);
            QCOMPARE(toolbox->tabWidget()->currentIndex(), kBandTab);
            // The band's full view shows the receiver's filter on it without a tab change.
            InterferenceFullView* full = toolbox->fullViewOfTab(kBandTab);
            QVERIFY(full);
            QTRY_VERIFY_WITH_TIMEOUT(full->isVisible(), 8000);
            QTRY_VERIFY_WITH_TIMEOUT(!full->filterRows().value(CGPSDataHelper::eNotchFilter).isEmpty(), 8000);
        } else if (kept == QLatin1String("tracking")) {
            CChannelTrackStatusWidget* tracking = rig.gpsTracking();
            QVERIFY(tracking);
            QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget() == tracking, 8000);
            QTRY_VERIFY(tracking->tabWidget()->isVisible());
            QCOMPARE(tracking->tabWidget()->currentIndex(), kTrackingTab);
            // The page shows the receiver's channels without a tab change.
            auto* page = qobject_cast<CChannelTrackViewBase*>(tracking->tabWidget()->currentWidget());
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(!tracking->waitingLabel()->isVisible() && !page->buttons().isEmpty(), 8000);
            QVERIFY(page->isVisible());
            QStringList prns;
            for (QLabel* label : page->prnLabels())
                prns << label->text();
            // The frame numbers every channel alike: one channel, the first PRN's.
            QVERIFY2(prns.contains(QStringLiteral("5")), qPrintable(prns.join(',')));
        } else {
            CPortConfigWidget* port = rig.portTile();
            QTRY_VERIFY_WITH_TIMEOUT(content->fullViewDock()->contentWidget() == port, 8000);
            auto* full = port->findChild<CPortConfigFullViewWidget*>();
            QVERIFY(full);
            QTRY_VERIFY(full->isVisible());
            QCOMPARE(full->tabWidget()->currentIndex(), int(CPortConfigFullViewWidget::kInterfaceModeTab));
            CInterfacemodeTableView* table = full->interfacePage()->tableView();
            QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() == 2, 8000);
            QVERIFY(table->isVisible());
            QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("COM1"));
            // The values themselves, in the editors, without a tab change.
            const QModelIndex receive = table->model()->index(0, CInterfaceModeModel::kReceiveColumn);
            auto* combo = qobject_cast<CStyleComboBox*>(table->indexWidget(receive));
            QVERIFY(combo);
            QVERIFY(!receive.data(Qt::EditRole).toString().isEmpty());
            QTRY_COMPARE(combo->comboBox()->currentText(), receive.data(Qt::EditRole).toString());
        }

        // An answer the console is owed shows once everything before it has.
        type(console, QStringLiteral("badcommand"));
        QTRY_VERIFY_WITH_TIMEOUT(console->pane()->toPlainText().contains("<ERROR"), 8000);
        QVERIFY2(!console->pane()->toPlainText().contains("<OK"), qPrintable(console->pane()->toPlainText()));
    }

    // A reset the receiver refuses is no reset: a link lost after the error
    // answer is asked about as any lost link.
    void refusedResetLeavesALostLinkToTheQuestion()
    {
        ResetRig rig;
        QVERIFY(rig.receiver && rig.sub);
        rig.receiver->answer("reset", "\r\n<ERROR:Invalid Command\r\n[COM1]");
        QVERIFY(rig.openConsole());
        // The error answer comes well within the console's watch, which the
        // command starts.
        CTimeScale::setFactor(0.5);
        ShowCounter lostBox(rig.sub->connectionLostBox());
        CConsoleSliderWidget* console = rig.console();
        console->lineEdit()->setText(QStringLiteral("reset 5"));
        QTest::keyClick(console->lineEdit(), Qt::Key_Return);
        QVERIFY(rig.connection->isConsoleAwaitingReset());
        QTRY_VERIFY(!rig.connection->isConsoleAwaitingReset());
        rig.receiver->dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(lostBox.shows == 1, 8000);
        QVERIFY(!rig.sub->resetProgressDialog()->isVisible());
        QVERIFY(!rig.sub->isWaitingForReset());
        rig.sub->connectionLostBox()->hide();
    }

    // A receiver that never comes back: every try while the progress runs
    // fails quietly, the progress runs to its bound, and only the last
    // reconnect there shows its failure, as the window always did.
    void resetProgressRunsToItsBoundWhenTheReceiverStaysAway()
    {
        constexpr double kScale = 0.05;
        CTimeScale::setFactor(kScale);
        ResetRig rig;
        QVERIFY(rig.receiver && rig.sub);
        QVERIFY(rig.openConsole());
        ShowCounter lostBox(rig.sub->connectionLostBox());
        auto* bar = rig.sub->resetProgressDialog()->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(bar);
        int highestProgress = 0;
        // Looked at on every tick and when the progress is set back at its
        // end, before the last reconnect: a poll after the end could see that
        // reconnect's own failure already.
        bool errorPageDuringProgress = false;
        connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
            highestProgress = std::max(highestProgress, value);
            errorPageDuringProgress |= rig.sub->errorPage() != nullptr;
        });
        int quietFailures = 0;
        connect(rig.connection, &CConfig::emitConnectionStatus, bar, [&](PortConnectionStatus status) {
            if (status == eConnectionFailed && rig.sub->resetProgressDialog()->isVisible())
                ++quietFailures;
        });

        QVERIFY(rig.resetFromConsole());
        rig.stopReceiver();
        // Up until its bound, with no error page on the way.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.sub->resetProgressDialog()->isVisible() || rig.sub->errorPage(), 8000);
        QVERIFY2(!rig.sub->resetProgressDialog()->isVisible(), "an error page came while the progress ran");
        QVERIFY(!errorPageDuringProgress);
        QCOMPARE(highestProgress, 100);
        QVERIFY2(quietFailures >= 2, qPrintable(QString::number(quietFailures)));
        QCOMPARE(lostBox.shows, 0);
        // The last reconnect's failure is shown.
        QTRY_VERIFY_WITH_TIMEOUT(rig.sub->errorPage() && rig.sub->currentPage() == rig.sub->errorPage(), 8000);
        QVERIFY(!rig.sub->resetProgressDialog()->isVisible());
        QCOMPARE(rig.tabStatus(), eConnectionFailed);
    }
};

QTEST_MAIN(TestConsoleReset)
#include "tst_consolereset.moc"
