#include <QtTest>
#include <QThread>

#include <memory>

#include "CBrokerage.h"
#include "CConnectionWindowContentWidget.h"
#include "CFullViewDockWidget.h"
#include <QPushButton>
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CRTKSummaryPage.h"
#include "CMessageDatabase.h"
#include "CPPPPages.h"
#include "CPSRDIFFSummaryPage.h"
#include "CSBASPages.h"
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CommandEncoders.h"
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include "CSummaryTabBar.h"
#include <QPushButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CCustomLoader.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CPingPong.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "ReceiverModels.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

using namespace PositionModeRigs;

// The binary frames heard that are not LOG requests.
int commandFrameCount(const CTestReceiver& receiver)
{
    int count = 0;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (frame.size() >= 6 && (quint8(frame[4]) | (quint8(frame[5]) << 8)) != CTestReceiver::kLogCommandId)
            ++count;
    }
    return count;
}

QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

// A summary tab of the full view against its scripted receiver: the page,
// one field of it, the command that field sends, and how the receiver is made
// to report another value of it.
struct SummaryTab
{
    std::unique_ptr<QObject> rig;
    CTestReceiver* receiver = nullptr;
    int mode = CGPSDataHelper::ePositionMode_RTK;
    int pageId = -1;
    quint16 editedId = 0;
    // The value an edit puts in the field.
    double edited = 0.0;
    std::function<void(QWidget*, double)> set;
    std::function<QString(QWidget*)> shown;
    std::function<QLabel*(QWidget*)> statusOf;
    // The receiver reports the field at this value from now on.
    std::function<void(double)> report;
    QByteArray position = bestPos(kSingle);
    int refreshAfterResultMs = 0;   // the page's wait after a result before it takes records again
};

SummaryTab summaryTab(const QString& tab)
{
    SummaryTab summary;
    if (tab == "RTK") {
        auto base = std::make_unique<RtkBaseReceiver>();
        for (quint16 id : {quint16(1260), quint16(763), quint16(19)})
            base->receiver.answerCommand(id, 1);
        base->receiver.answer("unlog ", "<OK\r\n[COM1]");
        CTestReceiver* receiver = &base->receiver;
        // The page shows the base's position as the receiver reports it.
        summary.report = [receiver](double latitude) {
            receiver->answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                      rxConfig(movingBase(0)), rxConfig(echoOf(buildPosaveCommand(0, 0.01f, 0, 0))),
                                      rxConfig(echoOf(buildFixCommand(3, latitude, -114.0, 1000.0)))});
            receiver->answerLog(42, {bestPos(kFixedPos, latitude)});
            receiver->stopLogs();
            receiver->emitEvery(bestPos(kFixedPos, latitude), kRecordPeriodMs);
        };
        summary.report(51.0);
        receiver->stopLogs();
        summary.receiver = receiver;
        summary.rig = std::move(base);
        summary.pageId = CRTKSummaryPage::kPageId;
        summary.editedId = 44;
        summary.edited = 51.5;
        summary.set = [](QWidget* page, double value) {
            QLineEdit* latitude = static_cast<CRTKSummaryPage*>(page)->latitudeEdit();
            latitude->selectAll();
            QTest::keyClicks(latitude, QString::number(value));
        };
        summary.shown = [](QWidget* page) { return static_cast<CRTKSummaryPage*>(page)->latitudeEdit()->text(); };
        summary.statusOf = [](QWidget* page) { return static_cast<CRTKSummaryPage*>(page)->statusLabel(); };
        summary.position = bestPos(kFixedPos);
        summary.refreshAfterResultMs = CRTKSummaryPage::kRefreshAfterResultMs;
    } else if (tab == "MERIDEX" || tab == "SBAS") {
        auto ppp = std::make_unique<PppSbasReceiver>();
        if (tab == "SBAS")
            ppp->reportSbas(1, -5.0f);
        PppSbasReceiver* receiver = ppp.get();
        summary.receiver = &ppp->receiver;
        summary.rig = std::move(ppp);
        if (tab == "MERIDEX") {
            summary.mode = CGPSDataHelper::ePositionMode_PPP;
            summary.pageId = CPPPSummaryScreen::kPageId;
            summary.editedId = 1560;
            summary.edited = 120;
            summary.set = [](QWidget* page, double value) {
                static_cast<CPPPSummaryScreen*>(page)->timeoutBox()->setValue(int(value));
            };
            summary.shown = [](QWidget* page) {
                return QString::number(static_cast<CPPPSummaryScreen*>(page)->timeoutBox()->value());
            };
            summary.statusOf = [](QWidget* page) { return static_cast<CPPPSummaryScreen*>(page)->statusLabel(); };
            summary.report = [receiver](double timeout) {
                receiver->receiver.answerLog(1560, {echoOf(buildPppTimeoutCommand(quint32(timeout)))});
            };
        } else {
            summary.mode = CGPSDataHelper::ePositionMode_SBAS;
            summary.pageId = CSBASSummaryPage::kPageId;
            summary.editedId = 1000;
            summary.edited = 6.25;
            summary.set = [](QWidget* page, double value) {
                static_cast<CSBASSummaryPage*>(page)->cutoffBox()->setValue(value);
            };
            summary.shown = [](QWidget* page) {
                return QString::number(static_cast<CSBASSummaryPage*>(page)->cutoffBox()->value());
            };
            summary.statusOf = [](QWidget* page) { return static_cast<CSBASSummaryPage*>(page)->statusLabel(); };
            summary.report = [receiver](double cutoff) { receiver->reportSbas(1, float(cutoff)); };
        }
    } else {
        auto psrdiff = std::make_unique<PsrdiffReceiver>();
        // A rover taking RTCM on COM2.
        psrdiff->receiver.answerLog(3, interfaceModeSet({{kCom1, 1, 1, 1}, {kCom2, 2, 1, 1}, {kCom3, 1, 1, 1}}));
        CTestReceiver* receiver = &psrdiff->receiver;
        summary.report = [receiver](double delay) {
            QByteArray source;
            appendI32(source, 10);   // AUTO
            appendText(source, "ANY", 8);
            receiver->answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                      rxConfig(serialConfig(kCom3, 115200)), rxConfig(movingBase(0)),
                                      rxConfig(message(493, source)), rxConfig(message(1449, u32s({1, 0}))),
                                      rxConfig(message(1450, u32s({quint32(delay)})))});
        };
        summary.receiver = receiver;
        summary.rig = std::move(psrdiff);
        summary.mode = CGPSDataHelper::ePositionMode_PSRDiff;
        summary.pageId = CPSRDIFFSummaryPage::kPageId;
        summary.refreshAfterResultMs = CPSRDIFFSummaryPage::kRefreshAfterResultMs;
        summary.editedId = 1450;
        summary.edited = 301;
        summary.set = [](QWidget* page, double value) {
            static_cast<CPSRDIFFSummaryPage*>(page)->delayBox()->setValue(int(value));
        };
        summary.shown = [](QWidget* page) {
            return QString::number(static_cast<CPSRDIFFSummaryPage*>(page)->delayBox()->value());
        };
        summary.statusOf = [](QWidget* page) { return static_cast<CPSRDIFFSummaryPage*>(page)->statusLabel(); };
    }
    return summary;
}

// The full view opens once the tile's record holds the tab's configuration,
// so that the summary pages fill from the receiver's whole report.
bool reportsTheTabsMode(const FullViewWizardInfo& info, int mode)
{
    return info.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode(mode))
           && (mode != CGPSDataHelper::ePositionMode_RTK || info.posaveState == 0)
           && (mode != CGPSDataHelper::ePositionMode_PPP || (info.pppTimeout == 60 && info.lbandBeams.size() == 2))
           && (mode != CGPSDataHelper::ePositionMode_PSRDiff || info.psrdiffTimeout == 300);
}

} // namespace

// The wizard in the tile's full view, against the scripted receiver.
class TestPositionModeWizardEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void cleanup() { CTimeScale::setFactor(1.0); }

    // Switching between base and rover waits for the receiver's next record.
    // A receiver that reports nothing more does not keep the loader turning:
    // the switch ends with the wizard free again, nothing sent and no result.
    void aRoleSwitchEndsThoughTheReceiverReportsNothingMore_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("RTK, base to rover") << QString("RTK");
        QTest::newRow("PSRDIFF, rover to base") << QString("PSRDIFF");
    }

    void aRoleSwitchEndsThoughTheReceiverReportsNothingMore()
    {
        QFETCH(QString, tab);
        CTimeScale::setFactor(0.5);
        SummaryTab summary = summaryTab(tab);
        CTestReceiver* receiver = summary.receiver;
        FullViewWindow window(*receiver);
        const int mode = summary.mode;
        window.open([mode](const FullViewWizardInfo& info) { return reportsTheTabsMode(info, mode); });
        QVERIFY(window.wizard);
        QVERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(summary.pageId);
        QRadioButton* from = tab == "RTK" ? static_cast<CRTKSummaryPage*>(page)->baseButton()
                                          : static_cast<CPSRDIFFSummaryPage*>(page)->roverButton();
        QRadioButton* to = tab == "RTK" ? static_cast<CRTKSummaryPage*>(page)->roverButton()
                                        : static_cast<CPSRDIFFSummaryPage*>(page)->baseButton();
        QTRY_VERIFY(from->isChecked());
        QTRY_COMPARE(window.wizard->submitState(), 2);
        // From now on the receiver says nothing, not even to a log request.
        receiver->stopLogs();
        receiver->answerEveryLine(false);
        for (quint16 id : {CTestReceiver::kLogCommandId, quint16(CPingPong::kPingMessageId)})
            receiver->ignoreCommand(id);
        auto* loader = window.wizard->findChild<CCustomLoader*>();
        QVERIFY(loader);
        QTRY_VERIFY(!loader->isVisible());
        QTest::qWait(CTimeScale::scaled(2000));   // the records in flight are in
        receiver->clearRecord();
        to->click();
        QVERIFY(to->isChecked());
        QVERIFY(loader->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!loader->isVisible(), CTimeScale::scaled(2 * CCustomWizard::kLoaderTimeoutMs));
        QCOMPARE(window.wizard->submitState(), 2);
        QVERIFY(to->isChecked());
        QVERIFY(!summary.statusOf(page)->isVisible());
        // Only the link's keep-alive went out.
        for (const QByteArray& frame : receiver->binaryFrames())
            QCOMPARE(frameId(frame), quint16(CPingPong::kPingMessageId));
        QVERIFY(receiver->lines().isEmpty());
    }

    // First entry: the summary view on the first offered tab. With "show as
    // wizard next time" stored for the connection, the next entry opens the
    // page-by-page view, whose mode-choice pages are walked and left; nothing
    // but log requests reaches the receiver.
    void fullViewOpensSummaryThenTheStoredWizardView()
    {
        initWidgetResources();
        RtkBaseReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
        connection.createWidgets();

        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        const int commandsBefore = commandFrameCount(rig.receiver);

        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CPositionModeWizard* wizard = tile->findChild<CPositionModeWizard*>();
        if (!wizard) {
            for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
                for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
                    if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                        wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
                }
            }
        }
        QVERIFY(wizard);
        QTRY_VERIFY(wizard->summaryTabBar()->count() > 0);
        QTRY_COMPARE(wizard->displayMode(), CWizardOption::eSummaryConfigMode);
        QCOMPARE(wizard->summaryTabBar()->tabText(wizard->summaryTabBar()->currentIndex()), QString("RTK"));
        QTRY_COMPARE(wizard->currentPage(), wizard->page(7));
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/positionmode-wizard-summary.png");
        content.fullViewDock()->titleStrip()->backButton()->click();
        QTRY_VERIFY(!content.fullViewDock()->contentWidget());

        wizard->setShowAsWizardNextTime(true);
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        QTRY_COMPARE(wizard->displayMode(), CWizardOption::eWizardConfigMode);
        QTRY_COMPARE(wizard->currentPage(), wizard->page(0));
        if (!shots.isEmpty())
            content.grab().save(shots + "/positionmode-wizard-page0.png");
        wizard->findChild<QPushButton*>("m_btnNext")->click();
        QCOMPARE(wizard->currentPage(), wizard->page(1));
        wizard->findChild<QPushButton*>("m_btnBack")->click();
        QCOMPARE(wizard->currentPage(), wizard->page(0));
        QCOMPARE(commandFrameCount(rig.receiver), commandsBefore);

        content.fullViewDock()->titleStrip()->backButton()->click();
        QTRY_VERIFY(!content.fullViewDock()->contentWidget());
        content.teardownViews();
        connection.close();
    }

    // The RTK base turned into a rover from the summary page, with
    // SAVECONFIG: the rover's commands leave in the page's order, SAVECONFIG
    // only after their answers and the removal of the program's logs, and
    // the page judges every answer, SAVECONFIG's included.
    void rtkRoverSubmissionSavesLastAndShowsTheResult_data()
    {
        QTest::addColumn<quint32>("saveConfigCode");
        QTest::addColumn<quint32>("fixCode");   // 0: the receiver drops the link on hearing FIX
        QTest::newRow("saved") << quint32(1) << quint32(1);
        QTest::newRow("save refused") << quint32(31) << quint32(1);
        QTest::newRow("FIX refused") << quint32(1) << quint32(6);
        QTest::newRow("link lost") << quint32(1) << quint32(0);
    }

    void rtkRoverSubmissionSavesLastAndShowsTheResult()
    {
        QFETCH(quint32, saveConfigCode);
        QFETCH(quint32, fixCode);
        initWidgetResources();
        RtkBaseReceiver rig;
        // A model that can be base and rover.
        rig.receiver.answerLog(37, {RtkBaseReceiver::version("FDxRxxxB")});
        for (quint16 id : {quint16(3), quint16(763), quint16(173), quint16(910)})
            rig.receiver.answerCommand(id, 1);
        rig.receiver.answerCommand(44, fixCode);
        rig.receiver.answerCommand(CSaveConfigSequence::kSaveConfigMessageId, saveConfigCode);
        rig.receiver.answer("unlog ", "<OK\r\n[COM1]");
        // Commands heard, in order: "b<id>" for a binary command other than LOG
        // and UNLOG, the text lines as they came.
        QStringList events;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&events](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
        });
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig,
                [&events](QByteArray line) { events << QString::fromLatin1(line.trimmed()); });
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Yes;
        });

        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CPositionModeWizard* wizard = findWizard(tile);
        QVERIFY(wizard);
        QTRY_COMPARE(wizard->currentPage(), wizard->page(7));
        auto* page = qobject_cast<CRTKSummaryPage*>(wizard->page(7));
        QVERIFY(page);
        QTRY_VERIFY(page->baseButton()->isChecked());

        page->roverButton()->click();
        // The rover fields fill at the next record from the receiver.
        QTRY_COMPARE_WITH_TIMEOUT(page->roverPortBox()->currentText(), QString("COM2"), 8000);
        QCOMPARE(page->roverTypeBox()->currentText(), QString("RTCMV3"));
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_VERIFY(submit->isEnabled());
        events.clear();
        rig.receiver.clearRecord();
        QSignalSpy saved(tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        QSignalSpy saveRequested(&connection, &CConfig::unlogCurrentViewLogs);
        QSignalSpy verdict(tile->submission(), &CSubmissionTracker::finished);
        QElapsedTimer sinceLoss;
        if (fixCode == 0) {
            rig.receiver.ignoreCommand(44);
            connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig](quint16 id, QByteArray) {
                if (id == 44)
                    QTimer::singleShot(0, &rig.receiver, [&rig] { rig.receiver.dropLink(); });
            });
            connect(&connection, &CConfig::emitConnectionStatus, &rig, [&sinceLoss](PortConnectionStatus status) {
                if (status == eConnectionLost && !sinceLoss.isValid())
                    sinceLoss.start();
            });
        }
        QElapsedTimer sinceSubmit;
        sinceSubmit.start();
        submit->click();
        QCOMPARE(asked.size(), 1);   // a rover over the configured base is confirmed first
        QVERIFY(wizard->loaderTimeoutMs() >= CSaveConfigSequence::sequenceTimeoutMs());
        if (fixCode != 1) {
            // Nothing refused or cut off is saved, and the record the page
            // reads says why for each command.
            // The page says so as soon as the verdict is in: within a second
            // of the drop being seen, or of the answers (all in at once).
            QLabel* status = page->statusLabel();
            QTRY_VERIFY_WITH_TIMEOUT(status->isVisible() && !status->text().isEmpty(), 15000);
            const qint64 shownAfterSubmit = sinceSubmit.elapsed();
            QCOMPARE(verdict.size(), 1);
            const QString lost = CSubmissionTracker::linkLostText();
            const QString fixLine = QStringLiteral(") FIX -- %1\n")
                                        .arg(fixCode == 0 ? lost : CGPSDataHelper::commandResponseText(6));
            QVERIFY2(status->text().startsWith(fixCode == 0 ? lost : QString("Configuration failed on the Receiver")),
                     qPrintable(status->text()));
            QVERIFY2(status->text().contains(fixLine), qPrintable(status->text()));
            QVERIFY2(status->text().contains(") SAVECONFIG -- Not sent\n"), qPrintable(status->text()));
            if (fixCode == 0) {
                QVERIFY(sinceLoss.isValid());
                QVERIFY2(sinceLoss.elapsed() < 1000, qPrintable(QString::number(sinceLoss.elapsed())));
            } else {
                QVERIFY2(shownAfterSubmit < 3000, qPrintable(QString::number(shownAfterSubmit)));
            }
            QCOMPARE(verdict.first().at(0).toBool(), false);
            QTRY_COMPARE(tile->wizardInfo().commandOutcomeText(44),
                         fixCode == 0 ? lost : CGPSDataHelper::commandResponseText(6));
            QCOMPARE(tile->wizardInfo().commandOutcomeText(19), QString("Not sent"));
            QCOMPARE(tile->wizardInfo().commandVerdict(19), SubmissionOutcome::NotSent);
            QVERIFY2(!events.contains("b19"), qPrintable(events.join(" | ")));
            // No save began and none runs: a SAVECONFIG could only go out through one.
            QCOMPARE(saveRequested.size(), 0);
            QVERIFY(!tile->saveConfigSequence()->isRunning());
            QVERIFY2(!events.contains("b19"), qPrintable(events.join(" | ")));
            QCOMPARE(saved.size(), 0);
            CMessageBoxService::setHandler({});
            content.teardownViews();
            connection.close();
            return;
        }

        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QCOMPARE(saved.first().at(0).toBool(), saveConfigCode == 1);
        QCOMPARE(saved.first().at(1).toInt(), int(saveConfigCode));
        QTRY_COMPARE(tile->wizardInfo().commandResponses.value(19), qint32(saveConfigCode));
        // The page's result comes with SAVECONFIG's answer, not at the loader's time-out.
        QTRY_VERIFY_WITH_TIMEOUT(page->statusLabel()->isVisible(), 1000);
        if (saveConfigCode == 1)
            QCOMPARE(page->statusLabel()->text(), QString("RTK ROVER was successfully configured."));
        else
            QCOMPARE(page->statusLabel()->text(),
                     QString("The receiver took the main settings, but the below advance configuration commands "
                             "failed.\n 1) SAVECONFIG -- %1\n")
                         .arg(CGPSDataHelper::commandResponseText(qint32(saveConfigCode))));
        QStringList binary;
        for (const QString& event : events)
            if (event.startsWith('b'))
                binary << event;
        // The summary view shows the advanced fields: RTKTIMEOUT and the text RTKSOURCE follow FIX.
        QCOMPARE(binary, (QStringList{"b3", "b763", "b173", "b44", "b910", "b19"}));
        const int fixAt = events.indexOf("b44");
        const int housekept = events.indexOf("unlog THISPORT_30 LOGLISTb");
        QVERIFY2(fixAt >= 0 && housekept > fixAt && events.indexOf("b19") > housekept,
                 qPrintable(events.join(" | ")));
        // The frames are the rover's: COM2 receives RTCMV3, no moving base, no
        // position averaging, no fixed position.
        QList<QByteArray> frames;
        for (const QByteArray& frame : rig.receiver.binaryFrames()) {
            const quint16 id = quint16(quint8(frame[4]) | (quint8(frame[5]) << 8));
            if (id == 3 || id == 763 || id == 173 || id == 44)
                frames << frame;
        }
        QCOMPARE(frames.size(), 4);
        QCOMPARE(QString::fromLatin1(frames.at(1).constData(), frames.at(1).size()), encodeMovingBaseStationCommand(0));
        QCOMPARE(QString::fromLatin1(frames.at(3).constData(), frames.at(3).size()), buildFixCommand(0, 0, 0, 0));
        QVERIFY(!connection.saveConfigRequester());
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + QStringLiteral("/positionmode-rtk-rover-%1.png").arg(saveConfigCode));

        CMessageBoxService::setHandler({});
        content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

    // Every summary tab, its form edited and saved, against a receiver that
    // refuses the edited command or drops the link on hearing it: the status
    // line names the command with the receiver's answer (or says the link was
    // lost) and SAVECONFIG as not sent, within a second, and the edited field
    // shows the receiver's value again from its next report.
    void summaryShowsTheVerdictAtOnce_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("linkLost");
        // The edited command is accepted and the link drops 5 ms later.
        QTest::addColumn<bool>("answeredBeforeTheLoss");
        for (const char* tab : {"RTK", "MERIDEX", "PSRDIFF", "SBAS"}) {
            QTest::addRow("%s refused", tab) << QString(tab) << false << false;
            QTest::addRow("%s link lost", tab) << QString(tab) << true << false;
            QTest::addRow("%s accepted, then link lost", tab) << QString(tab) << true << true;
        }
    }

    void summaryShowsTheVerdictAtOnce()
    {
        QFETCH(QString, tab);
        QFETCH(bool, linkLost);
        QFETCH(bool, answeredBeforeTheLoss);
        constexpr quint32 kRefused = 6;   // a refusal code of the receiver's
        SummaryTab summary = summaryTab(tab);
        CTestReceiver* receiver = summary.receiver;
        std::unique_ptr<QObject>& rig = summary.rig;
        const int pageId = summary.pageId;
        const quint16 editedId = summary.editedId;
        auto edit = [&summary](QWidget* page) { summary.set(page, summary.edited); };
        const std::function<QString(QWidget*)> shown = summary.shown;
        const std::function<QLabel*(QWidget*)> statusOf = summary.statusOf;
        const QByteArray position = summary.position;
        const int mode = summary.mode;
        const int refreshAfterResultMs = summary.refreshAfterResultMs;
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        FullViewWindow window(*receiver);
        window.open([mode](const FullViewWizardInfo& info) { return reportsTheTabsMode(info, mode); });
        QVERIFY(window.wizard);
        QVERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(pageId);
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), page);
        QLabel* status = statusOf(page);
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY_WITH_TIMEOUT(window.button("m_btnDisable")->isVisible(), 10000);
        const QString receiverValue = shown(page);
        edit(page);
        QVERIFY(shown(page) != receiverValue);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());

        // Records keep coming, as from a receiver that reports its position.
        receiver->emitEvery(position, kRecordPeriodMs);
        RecordCounter records(window.tile->agent()->brokerage(), kBestPosLogId);
        QVERIFY(records.isListening());
        QElapsedTimer sinceCause;
        bool saveHeard = false;
        connect(receiver, &CTestReceiver::binaryReceived, rig.get(),
                [&, receiver](quint16 id, QByteArray) {
                    saveHeard = saveHeard || id == CSaveConfigSequence::kSaveConfigMessageId;
                    if (id == editedId && answeredBeforeTheLoss)
                        QTimer::singleShot(0, receiver, [receiver] {
                            // The GUI thread busy meanwhile, as a page that
                            // paints may be: the answer and the loss wait together.
                            QThread::msleep(5);
                            receiver->dropLink();
                            QThread::msleep(300);
                        });
                    else if (id == editedId && linkLost)
                        QTimer::singleShot(0, receiver, [receiver] { receiver->dropLink(); });
                    else if (id == editedId && !sinceCause.isValid())
                        sinceCause.start();   // refused at once
                });
        connect(&window.connection, &CConfig::emitConnectionStatus, rig.get(), [&](PortConnectionStatus state) {
            if (state == eConnectionLost && !sinceCause.isValid())
                sinceCause.start();
        });
        if (answeredBeforeTheLoss)
            receiver->queueResponseCodes(editedId, {1});
        else if (linkLost)
            receiver->ignoreCommand(editedId);
        else
            receiver->queueResponseCodes(editedId, {kRefused});
        submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(sinceCause.isValid(), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible() && !status->text().isEmpty(), 3000);
        QElapsedTimer sinceResult;
        sinceResult.start();
        QVERIFY2(sinceCause.elapsed() < 1000, qPrintable(QString::number(sinceCause.elapsed())));
        const QString text = status->text();
        const QString name = CMessageDatabase::messageNameById(editedId);
        if (answeredBeforeTheLoss) {
            // Accepted: not named; the SAVECONFIG never written reads not sent.
            QVERIFY2(text.startsWith(CSubmissionTracker::linkLostText() + "\n"), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral(") %1 -- ").arg(name)), qPrintable(text));
        } else if (linkLost) {
            QVERIFY2(text.startsWith(CSubmissionTracker::linkLostText() + "\n"), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral(") %1 -- %2\n").arg(name, CSubmissionTracker::linkLostText())),
                     qPrintable(text));
        } else {
            // A refusal never reads as a success.
            QVERIFY2(!text.contains("successful", Qt::CaseInsensitive), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral(") %1 -- %2\n")
                                       .arg(name, CGPSDataHelper::commandResponseText(qint32(kRefused)))),
                     qPrintable(text));
        }
        QVERIFY2(text.contains(") SAVECONFIG -- Not sent\n"), qPrintable(text));
        QVERIFY(!saveHeard);
        if (linkLost)
            return;

        // The refused value does not stay on show: the receiver's is back, and
        // the result stays.
        QTRY_COMPARE_WITH_TIMEOUT(shown(page), receiverValue, 3000);
        // Records past the page's refresh after its result: they keep the receiver's value and the result.
        QVERIFY(records.waitPastRefresh(sinceResult, refreshAfterResultMs));
        QCOMPARE(shown(page), receiverValue);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), text);
        QVERIFY(!saveHeard);
        window.screenshot(QStringLiteral("verdict-%1-refused.png").arg(tab));
    }

    // A base-or-rover summary opened before the receiver's report is in
    // (its interface modes, logs, stored configuration and position come 3 s
    // late) shows the report once it is in: the port and position it names,
    // with nothing sent and no role switch on the way. A field the user
    // changed meanwhile keeps the user's value.
    void aBaseOrRoverFormOpenedBeforeTheReportTakesIt_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("editedEarly");
        for (const char* tab : {"RTK", "PSRDIFF"}) {
            QTest::addRow("%s untouched", tab) << QString(tab) << false;
            QTest::addRow("%s edited before the report", tab) << QString(tab) << true;
        }
    }

    void aBaseOrRoverFormOpenedBeforeTheReportTakesIt()
    {
        QFETCH(QString, tab);
        QFETCH(bool, editedEarly);
        const bool rtk = tab == "RTK";
        SummaryTab summary = summaryTab(tab);
        CTestReceiver* receiver = summary.receiver;
        for (quint16 id : {quint16(3), quint16(5), quint16(128), kBestPosLogId})
            receiver->setAnswerDelay(id, 3000);
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        FullViewWindow window(*receiver);
        window.open();
        QVERIFY(window.wizard);
        QTRY_VERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(summary.pageId);
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), page);
        const int mode = summary.mode;
        const auto reported = [&window, mode] {
            const FullViewWizardInfo info = window.tile->wizardInfo();
            return reportsTheTabsMode(info, mode) && !info.interfaceModes.isEmpty()
                   && (mode != CGPSDataHelper::ePositionMode_RTK || info.bestPosLatitude == 51.0);
        };
        QVERIFY(!reported());
        auto* rtkPage = qobject_cast<CRTKSummaryPage*>(page);
        auto* psrdiffPage = qobject_cast<CPSRDIFFSummaryPage*>(page);
        QComboBox* port = rtk ? rtkPage->basePortBox() : psrdiffPage->roverPortBox();
        QRadioButton* role = rtk ? rtkPage->baseButton() : psrdiffPage->roverButton();
        // Besides the log requests, the link's keep-alive and the housekeeping's
        // UNLOGs, nothing goes out.
        const auto configurationFrames = [receiver] {
            int count = 0;
            for (const QByteArray& frame : receiver->binaryFrames()) {
                const quint16 id = frameId(frame);
                count += id != CTestReceiver::kLogCommandId && id != CPingPong::kPingMessageId && id != 36;
            }
            return count;
        };
        if (editedEarly)
            summary.set(page, summary.edited);
        receiver->clearRecord();
        QTRY_VERIFY_WITH_TIMEOUT(reported(), 10000);
        auto* loader = window.wizard->findChild<CCustomLoader*>();
        QVERIFY(loader);
        if (editedEarly) {
            QTest::qWait(1500);   // records after the report
            QCOMPARE(summary.shown(page).toDouble(), summary.edited);
            QCOMPARE(configurationFrames(), 0);
            return;
        }
        // A base on COM2 at 51 degrees; a rover taking RTCM on COM2 with a
        // differential time-out of 300 s.
        QTRY_COMPARE(port->currentText(), QStringLiteral("COM2"));
        QTRY_COMPARE(summary.shown(page), rtk ? QStringLiteral("51.00000000000") : QStringLiteral("300"));
        QVERIFY(role->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(window.button("m_btnDisable")->isVisible(), 5000);
        QCOMPARE(window.wizard->submitState(), 2);
        QVERIFY(!loader->isVisible());
        QCOMPARE(configurationFrames(), 0);

        // A Submit after an edit sends the port the receiver reports.
        summary.set(page, summary.edited);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        QTest::qWait(500);   // records after the edit leave it alone
        QCOMPARE(summary.shown(page).toDouble(), summary.edited);
        submit->click();
        const quint16 portCommand = rtk ? 1260 : 3;
        QByteArray sent;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QByteArray& frame : receiver->binaryFrames())
                    if (frameId(frame) == portCommand)
                        sent = frame;
                return !sent.isEmpty();
            }(),
            5000);
        if (rtk)
            QCOMPARE(sent.mid(28, 8), encodeGenerateRtkCorrectionsCommand(14, int(kCom2)).toLatin1().mid(28, 8));
        else
            QCOMPARE(sent.mid(28, 4), QByteArray::fromHex("02000000"));
    }

    // A field edited while its submission runs (set back to its value from
    // before it, or to a third one) shows, once the verdict is in, what the
    // receiver then reports: the submitted value it took, also without a
    // word, and its own value after a refusal. Submit is then not offered:
    // nothing differs from the receiver.
    void anEditDuringTheSubmissionGivesWayToTheReceiversReport_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("answer");
        for (const char* tab : {"RTK", "MERIDEX", "PSRDIFF", "SBAS"}) {
            QTest::addRow("%s accepted late", tab) << QString(tab) << "accepted";
            QTest::addRow("%s refused late", tab) << QString(tab) << "refused";
            QTest::addRow("%s taken without an answer", tab) << QString(tab) << "silence";
        }
    }

    void anEditDuringTheSubmissionGivesWayToTheReceiversReport()
    {
        QFETCH(QString, tab);
        QFETCH(QString, answer);
        // The answer bound runs in 3 s.
        CTimeScale::setFactor(0.3);
        SummaryTab summary = summaryTab(tab);
        CTestReceiver* receiver = summary.receiver;
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        FullViewWindow window(*receiver);
        window.open([&summary](const FullViewWizardInfo& info) { return reportsTheTabsMode(info, summary.mode); });
        QVERIFY(window.wizard);
        QVERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(summary.pageId);
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), page);
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY_WITH_TIMEOUT(window.button("m_btnDisable")->isVisible(), 10000);
        const double before = summary.shown(page).toDouble();
        summary.set(page, summary.edited);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        receiver->emitEvery(summary.position, kRecordPeriodMs);

        // The receiver takes the value (reporting it from then on) and answers
        // late, or not at all; or it refuses late and keeps its own.
        bool heard = false;
        connect(receiver, &CTestReceiver::binaryReceived, summary.rig.get(), [&](quint16 id, QByteArray) {
            if (id != summary.editedId || heard)
                return;
            heard = true;
            if (answer != QLatin1String("refused"))
                summary.report(summary.edited);
        });
        if (answer == QLatin1String("silence"))
            receiver->ignoreCommand(summary.editedId);
        else
            receiver->queueResponseCodes(summary.editedId, {answer == QLatin1String("refused") ? 6u : 1u});
        receiver->setAnswerDelay(summary.editedId, 700);
        QSignalSpy verdicts(window.tile->submission(), &CSubmissionTracker::finished);
        // A receiver that never answers the command still answers the log
        // requests after the verdict.
        connect(window.tile->submission(), &CSubmissionTracker::finished, summary.rig.get(),
                [&] { receiver->ignoreCommand(summary.editedId, false); });
        submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(heard, 8000);
        QVERIFY(window.wizard->isSubmissionRunning());
        // The user's edit while the submission runs.
        const double typed = answer == QLatin1String("refused") ? summary.edited + 2 : before;
        summary.set(page, typed);
        QCOMPARE(summary.shown(page).toDouble(), typed);
        QCOMPARE(verdicts.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 8000);
        QCOMPARE(verdicts.first().at(0).toBool(), answer == QLatin1String("accepted"));

        const double reported = answer == QLatin1String("refused") ? before : summary.edited;
        QTRY_VERIFY2_WITH_TIMEOUT(qFuzzyCompare(summary.shown(page).toDouble(), reported),
                                  qPrintable(summary.shown(page)), 5000);
        QTRY_VERIFY(!submit->isVisible() || !submit->isEnabled());
        QCOMPARE(verdicts.size(), 1);
    }

private:
    static CPositionModeWizard* findWizard(CPositionModeWidget* tile)
    {
        CPositionModeWizard* wizard = tile->findChild<CPositionModeWizard*>();
        for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
            for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
                if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                    wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
            }
        }
        return wizard;
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPositionModeWizardEndToEnd)
#include "tst_positionmodewizardendtoend.moc"
