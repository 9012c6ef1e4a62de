#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <functional>
#include <memory>

#include "CBrokerage.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPPPPages.h"
#include "CPSRDIFFSummaryPage.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CPositionModeWizard.h"
#include "CRTKSummaryPage.h"
#include "CSBASPages.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CommandEncoders.h"
#include "PositionModeFrames.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeRigs;

namespace {

// A refusal code the receiver answers with.
constexpr quint32 kRefused = 11;   // PARAMETER OUT OF RANGE
// A late Disable's answer leaves this long (real time) after it arrived:
// past the submission's bound, shortened to 2 s.
constexpr int kLateDisableAnswerMs = 3000;

// One summary tab against its scripted receiver: the command its Disable
// sends first, a user's edit of the form, and the edited configuration's
// command that a disable never sends.
struct Scenario
{
    std::unique_ptr<QObject> rig;
    CTestReceiver* receiver = nullptr;
    QString tab;
    int pageId = -1;
    quint16 disableId = 0;
    std::function<void(QWidget* page)> edit;
    quint16 editedId = 0;
    QByteArray editedBody;   // body of the edited command, as it must be heard
    QString successText;
    QByteArray position;   // BESTPOS the receiver keeps sending
    // How long the page waits after showing a result before it takes the
    // receiver's records again.
    int refreshAfterResultMs = 0;
    // The tile's record holds the receiver's configuration of the tab.
    std::function<bool(const FullViewWizardInfo&)> ready;
};

Scenario scenario(const QString& tab)
{
    Scenario s;
    s.tab = tab;
    if (tab == "RTK") {
        auto rig = std::make_unique<RtkBaseReceiver>();
        for (quint16 id : {quint16(36), quint16(3), quint16(173), quint16(1260), quint16(763)})
            rig->receiver.answerCommand(id, 1);
        rig->receiver.answer("unlog ", "<OK\r\n[COM1]");
        // Its stored configuration: no position averaging, the fixed position.
        rig->receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                      rxConfig(movingBase(0)), rxConfig(echoOf(buildPosaveCommand(0, 0.01f, 0, 0))),
                                      rxConfig(echoOf(buildFixCommand(3, 51.0, -114.0, 1000.0)))});
        s.receiver = &rig->receiver;
        s.rig = std::move(rig);
        s.pageId = CRTKSummaryPage::kPageId;
        s.disableId = 3;
        s.edit = [](QWidget* page) {
            QLineEdit* latitude = static_cast<CRTKSummaryPage*>(page)->latitudeEdit();
            latitude->selectAll();
            QTest::keyClicks(latitude, "51.5");
        };
        s.editedId = 44;
        QByteArray body;
        appendU32(body, 3);
        QByteArray position = buildFixCommand(3, 51.5, 0.0, 0.0).toLatin1().mid(28 + 4, 8);
        s.editedBody = body + position;   // FIX POSITION at the edited latitude
        s.successText = "RTK BASE was successfully configured.";
        s.position = bestPos(kFixedPos);
        s.refreshAfterResultMs = CRTKSummaryPage::kRefreshAfterResultMs;
    } else if (tab == "MERIDEX" || tab == "SBAS") {
        auto rig = std::make_unique<PppSbasReceiver>();
        if (tab == "SBAS")
            rig->reportSbas(1, -5.0f);
        s.receiver = &rig->receiver;
        s.rig = std::move(rig);
        if (tab == "MERIDEX") {
            s.pageId = CPPPSummaryScreen::kPageId;
            s.disableId = 1733;
            s.edit = [](QWidget* page) { static_cast<CPPPSummaryScreen*>(page)->timeoutBox()->setValue(120); };
            s.editedId = 1560;
            s.editedBody = buildPppTimeoutCommand(120).toLatin1().mid(28, 4);
            s.successText = "MERIDEX configuration is successfully done";
        } else {
            s.pageId = CSBASSummaryPage::kPageId;
            s.disableId = 652;
            s.edit = [](QWidget* page) { static_cast<CSBASSummaryPage*>(page)->cutoffBox()->setValue(6.25); };
            s.editedId = 1000;
            s.editedBody = buildSbasECutoffCommand(6.25f).toLatin1().mid(28, 4);
            s.successText = "SBAS Configuration done Successfully";
        }
    } else if (tab == "PSRDIFF") {
        auto rig = std::make_unique<PsrdiffReceiver>();
        // A rover taking RTCM on COM2.
        rig->receiver.answerLog(3, interfaceModeSet({{kCom1, 1, 1, 1}, {kCom2, 2, 1, 1}, {kCom3, 1, 1, 1}}));
        s.receiver = &rig->receiver;
        s.rig = std::move(rig);
        s.pageId = CPSRDIFFSummaryPage::kPageId;
        s.disableId = 3;
        s.edit = [](QWidget* page) { static_cast<CPSRDIFFSummaryPage*>(page)->delayBox()->setValue(301); };
        s.editedId = 1450;
        s.editedBody = buildPsrdiffTimeoutCommand(301).toLatin1().mid(28, 4);
        s.successText = "PSRDIFF ROVER was successfully configured.";
        s.refreshAfterResultMs = CPSRDIFFSummaryPage::kRefreshAfterResultMs;
    }
    const int mode = tab == "RTK"       ? CGPSDataHelper::ePositionMode_RTK
                     : tab == "MERIDEX" ? CGPSDataHelper::ePositionMode_PPP
                     : tab == "PSRDIFF" ? CGPSDataHelper::ePositionMode_PSRDiff
                                        : CGPSDataHelper::ePositionMode_SBAS;
    s.ready = [mode](const FullViewWizardInfo& info) {
        return info.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode(mode))
               && (mode != CGPSDataHelper::ePositionMode_RTK || info.posaveState == 0)
               && (mode != CGPSDataHelper::ePositionMode_PPP || (info.pppTimeout == 60 && info.lbandBeams.size() == 2))
               && (mode != CGPSDataHelper::ePositionMode_PSRDiff || info.psrdiffTimeout == 300);
    };
    if (s.position.isEmpty())
        s.position = bestPos(kSingle);
    return s;
}

QLabel* statusLabelOf(QWidget* page)
{
    if (auto* rtk = qobject_cast<CRTKSummaryPage*>(page))
        return rtk->statusLabel();
    if (auto* ppp = qobject_cast<CPPPSummaryScreen*>(page))
        return ppp->statusLabel();
    if (auto* psrdiff = qobject_cast<CPSRDIFFSummaryPage*>(page))
        return psrdiff->statusLabel();
    if (auto* sbas = qobject_cast<CSBASSummaryPage*>(page))
        return sbas->statusLabel();
    return nullptr;
}

// The command frames heard (no LOG request, no link check).
QList<QByteArray> commandFrames(const CTestReceiver& receiver)
{
    QList<QByteArray> frames;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        const quint16 id = frameId(frame);
        if (id != CTestReceiver::kLogCommandId && id != CPingPong::kPingMessageId)
            frames << frame;
    }
    return frames;
}

} // namespace

// A Disable that ends without success, refused or unanswered, is over: the
// next Submit of an edited form sends that form, on every summary tab.
class TestPositionModeDisableEndToEnd : public QObject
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

    void failedDisableThenEditedSubmit_data()
    {
        QTest::addColumn<QString>("tab");
        // Refused, or answered only after the submission's bound (its late
        // answer then judges no later command).
        QTest::addColumn<bool>("answered");
        for (const char* tab : {"RTK", "MERIDEX", "PSRDIFF", "SBAS"}) {
            QTest::addRow("%s refused", tab) << QString(tab) << true;
            QTest::addRow("%s answered late", tab) << QString(tab) << false;
        }
    }

    void failedDisableThenEditedSubmit()
    {
        QFETCH(QString, tab);
        QFETCH(bool, answered);
        Scenario s = scenario(tab);
        QVERIFY(s.receiver);
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        FullViewWindow window(*s.receiver);
        // The tab restores its form once, from the record it first sees.
        window.open(s.ready);
        QVERIFY(window.wizard);
        QVERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(s.pageId);
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), page);
        QLabel* status = statusLabelOf(page);
        QVERIFY(status);
        QPushButton* disable = window.button("m_btnDisable");
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY_WITH_TIMEOUT(disable->isVisible() && disable->isEnabled(), 10000);
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);

        // Records keep coming, as from a receiver that reports its position.
        s.receiver->emitEvery(s.position, kRecordPeriodMs);
        RecordCounter records(window.tile->agent()->brokerage(), kBestPosLogId);
        QVERIFY(records.isListening());
        window.wizard->setLoaderTimeoutMs(1200);
        QSignalSpy verdicts(page, SIGNAL(configurationComplete()));
        if (answered)
            s.receiver->queueResponseCodes(s.disableId, {kRefused});
        else
            s.receiver->setAnswerDelay(s.disableId, kLateDisableAnswerMs);
        s.receiver->clearRecord();
        // The submission's own bound for unanswered commands, shortened as the
        // loader's is (product: 10 s against 6 s).
        const double factor = CTimeScale::factor();
        CTimeScale::setFactor(0.2);
        disable->click();
        CTimeScale::setFactor(factor);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible() && status->text().startsWith("Configuration failed"), 8000);
        QElapsedTimer sinceResult;
        sinceResult.start();
        const QString name = CMessageDatabase::messageNameById(s.disableId);
        QVERIFY2(status->text().contains(name), qPrintable(status->text()));
        if (answered)
            QVERIFY2(status->text().contains(CGPSDataHelper::commandResponseText(qint32(kRefused))),
                     qPrintable(status->text()));
        QCOMPARE(window.wizard->isDisableRequested(), 0);
        // Judged once, by the submission's verdict also when unanswered (the
        // loader waits for it): the records that follow bring no new verdict.
        const int disableVerdicts = verdicts.size();
        QCOMPARE(disableVerdicts, 1);
        const QList<QByteArray> disableFrames = commandFrames(*s.receiver);
        QVERIFY(!disableFrames.isEmpty());
        // Under a window manager the whole screen is taken, as a user sees it.
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                shots + QStringLiteral("/disable-%1-%2.png").arg(tab, answered ? "refused" : "unanswered"));

        // The unanswered disable's own submission ends at its bound; the
        // edited one goes out after it.
        s.receiver->setAnswerDelay(s.disableId, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!window.tile->submission()->isRunning(), 8000);
        // The late answer has come (and answered nothing).
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->agent()->brokerage()->owedBinaryAnswers(s.disableId), 0,
                                  kLateDisableAnswerMs + 3000);
        // Records past the page's refresh after its result: a late verdict would come before them.
        QVERIFY(records.waitPastRefresh(sinceResult, s.refreshAfterResultMs));
        QCOMPARE(verdicts.size(), disableVerdicts);
        QVERIFY(status->text().startsWith("Configuration failed"));
        verdicts.clear();
        s.edit(page);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        s.receiver->clearRecord();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), s.successText, 8000);
        sinceResult.start();
        QCOMPARE(verdicts.size(), 1);
        const QList<QByteArray> heard = commandFrames(*s.receiver);
        QByteArray edited;
        for (const QByteArray& frame : heard) {
            QVERIFY2(!disableFrames.contains(frame), qPrintable("a disable command again: " + frame.toHex()));
            if (frameId(frame) == s.editedId)
                edited = frame;
        }
        QCOMPARE(edited.mid(28, s.editedBody.size()).toHex(), s.editedBody.toHex());

        // One verdict per submission: records past the page's refresh after
        // its result bring no new one.
        QVERIFY(records.waitPastRefresh(sinceResult, s.refreshAfterResultMs));
        QCOMPARE(verdicts.size(), 1);
    }
};

QTEST_MAIN(TestPositionModeDisableEndToEnd)
#include "tst_positionmodedisableendtoend.moc"
