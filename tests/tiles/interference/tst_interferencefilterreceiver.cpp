/*
 * Drives the filter dialog, the edit wizards and the full view against a scripted receiver on a
 * local TCP socket, and checks what they show when a command is accepted, refused, answered late
 * or not at all. A command text leaves the widget by signal, passes through the agent to the
 * device and is counted at the receiver as a binary frame. The answer comes back through the
 * parser, the brokerage and the adapter, and reaches the widget by a queued connection. Answers
 * are scripted before the link opens, and commands are awaited as frames before the test goes on.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "CAcceptableFilterRanges.h"
#include "CApplyFilterDialog.h"
#include "CApplyFilterWizard.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSParser.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceFilterWizards.h"
#include "CustomITBBtnGroup.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CMessageDatabase.h"
#include "CNetworkDevice.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "InterferenceAdapter.h"
#include "InterferenceConstants.h"
#include "InterferenceFrames.h"
#include "InterferenceFullView.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {
// Upper limit for the polling waits, not a delay: QTRY macros go on as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 8000;
// Command ids as they stand in the frames. The programmable filters, notch ones included, go out
// under the first; the fixed band-pass filter goes out under the second.
constexpr quint16 kProgFiltConfigId = 2000;
constexpr quint16 kBandPassConfigId = 1999;

// Picks the received frames of one command id, in order of arrival, so first() is the oldest. The
// tests use the size of the list as the number of commands sent so far.
QList<QByteArray> framesOf(const CTestReceiver& receiver, quint16 id)
{
    QList<QByteArray> frames;
    // The size is tested first, so the two id bytes at offset 4 are read only from a frame long
    // enough to hold them. Id 2000 is 0x07D0 and stands there as D0 07.
    for (const QByteArray& frame : receiver.binaryFrames())
        if (frame.size() >= 28 && qFromLittleEndian<quint16>(frame.constData() + 4) == id)
            frames << frame;
    return frames;
}

// Does nothing unless the environment names a directory, so ordinary runs write no files. The
// result of save() is not checked: a picture that cannot be written does not fail the test.
void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name);
}

// The agent on a TCP link to the scripted receiver, wired as the tile wires
// it; connect() opens the link.
struct AgentLink
{
    // The receiver must already listen when the link is built, because its port number is read
    // here and stored in the device settings. The link itself stays closed until connect().
    AgentLink(CTestReceiver& receiver, const QString& name, int id)
        : device(receiver.networkName())
        , config(name, id)
    {
        device.deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, QStringLiteral("TCP")}, {eNetworkAddress, QStringLiteral("127.0.0.1")},
             {eNetworkPort, receiver.networkPort()}});
        QObject::connect(&device, SIGNAL(sendDataToMainThread(QByteArray)), &parser,
                         SLOT(receivePacket(QByteArray)));
        // The signal is overloaded, so qOverload has to name the signature; a bare member pointer
        // would be ambiguous and would not compile.
        QObject::connect(&parser, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                         config.brokerage(), &CBrokerage::routeToBroker);
        config.brokerage()->setDevice(&device);
        // The same port as in COM1_30, whose value initTestCase() puts into the frames' port
        // address.
        config.brokerage()->setPortName(QStringLiteral("COM1"));
    }
    // Opens the link; as the tile does, the filter commands' answers reach
    // the agent once it asks for their logs.
    bool connect(std::initializer_list<quint16> answered)
    {
        if (!device.connectToReceiver())
            return false;
        agent.setBrokerage(config.brokerage());
        // One on-changed binary request per id. A test has to list here the ids whose answers it
        // expects; the band-pass test lists two, since it waits for answers to both commands.
        for (quint16 id : answered)
            agent.requestLog(id, eBinaryMessage, eOnChanged, 0, 0, 1, QStringLiteral("THISPORT_30"));
        return true;
    }

    // The order matters at destruction, which runs backwards: the agent goes first, then the
    // parser, then the configuration with the brokerage, and the device last. So nothing that was
    // handed a pointer to the brokerage or the device outlives it.
    CNetworkDevice device;
    CConfig config;
    CGPSParser parser;
    CInterferenceToolboxViewAgent agent{false, QString()};
};
} // namespace

// The filter dialog against the scripted receiver over TCP through the agent
// and the adapter: the receiver refuses the first band-pass command (213) and
// accepts the second.
class TestInterferenceFilterReceiver : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // Qt Test runs this once before the tests, and skips them all if a check in it fails; without
    // the message catalogue there would be no point in going on.
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        // The function returns a reference, so this assignment stays in force for the whole run.
        // The cast keeps the low byte of the port value.
        framePortAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
    }
    void cleanupTestCase() { m_database.clear(); }

    // One dialog lives through both answers: code 213 must leave it open with the error text, code
    // 1 must close it.
    void dialogUntilOk()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // Codes are used up in order, one per command: the first click gets 213, the second gets
        // 1.
        receiver.queueResponseCodes(kProgFiltConfigId, {213, 1});
        AgentLink link(receiver, QStringLiteral("itkfilters"), 98);
        QVERIFY(link.connect({kProgFiltConfigId}));
        CInterferenceToolboxViewAgent& agent = link.agent;

        CApplyFilterDialog dialog;
        // Sender and agent live in one thread, so this connection is direct and the QString
        // reference stays valid while the agent works on the command.
        connect(&dialog, &CApplyFilterDialog::sendCommand, &agent,
                [&agent](QString& command) { agent.onABBRequestAdapter(command); });
        // Queued, so the dialog handles the answer from the event loop, after the adapter's
        // emitting call has returned. The checks therefore have to poll for the result.
        connect(agent.adapter(), &InterferenceAdapter::esItProgFiltConfigCommandResponse, &dialog,
                &CApplyFilterDialog::showErrorMessage, Qt::QueuedConnection);
        // The bank gives the dialog the values that a cutoff is judged by. Both cutoffs typed
        // below, 1585 and 1586, lie between its last two values, 1580 and 1590, and the Apply
        // button is expected to be enabled for the first.
        ProgFilterBank bank;
        bank[H::eGPSL1][H::eBandPassFilter] << makeProgrammableFilter(1, 1560, 1570, 1580, 1590);
        dialog.selectFilterType(1);
        dialog.setSignalTypes({H::eGPSL1});
        dialog.setItProgFiltBankData(bank);
        dialog.setFilterStatus({{H::ePF0, H::eDisable}, {H::ePF1, H::eEnable}});
        dialog.show();
        dialog.bandPassCutoffFreq()->setText("1585");
        QVERIFY(dialog.applyButton()->isEnabled());
        dialog.applyButton()->click();

        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), 1, kWaitMs);
        QCOMPARE(framesOf(receiver, kProgFiltConfigId).first().size(), 56);
        // The frame's arrival proves only that the command went out. The refusal still has to
        // travel back over TCP and through the queued connection, so it gets a wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.bandpassErrorLabel()->isVisible(), kWaitMs);
        QCOMPARE(dialog.bandpassErrorLabel()->text(),
                 QString("Cascade Filters Cannot Be Applied. Please Edit or Remove the Existing Filter on GPSL1."));
        saveScreenshot(&dialog, QStringLiteral("filter_dialog_error.png"));

        // The refused dialog is used again without being reopened. The frame count is read after
        // it has closed and must be exactly 2: one frame for each click, no repeat.
        dialog.bandPassCutoffFreq()->setText("1586");
        dialog.applyButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kWaitMs);
        QCOMPARE(framesOf(receiver, kProgFiltConfigId).size(), 2);
        link.device.closeConnection();
    }

    // Editing the fixed band-pass filter of GPS L5 through the full view, wired
    // as the tile wires it: the receiver refuses the band-pass command, and
    // the OK to a notch switch-off sent meanwhile is not the host's answer.
    void bandPassEditHearsItsOwnAnswer()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // The two commands are scripted apart: the band-pass id gets one refusal from the queue,
        // the programmable id is answered OK. An OK that closes the host would thus show that it
        // took the wrong answer.
        receiver.queueResponseCodes(kBandPassConfigId, {213});
        receiver.answerCommand(kProgFiltConfigId, CTestReceiver::kResponseOk);
        AgentLink link(receiver, QStringLiteral("itkbandpass"), 97);
        // Both ids are requested, because the OK for the notch must really arrive at the view for
        // the test to prove that the host ignores it.
        QVERIFY(link.connect({kProgFiltConfigId, kBandPassConfigId}));
        CInterferenceToolboxViewAgent& agent = link.agent;

        InterferenceFullView view(1920, nullptr);
        view.setBand(H::eL5Band);
        view.resize(1500, 900);
        connect(&view, &InterferenceFullView::sendFilterCommand, &agent,
                [&agent](QString& command) { agent.onABBRequestAdapter(command); });
        // The adapter reports the two commands by separate signals, and the view takes them in
        // separate slots. This one brings the notch's OK, the next one the refusal that the host
        // waits for.
        connect(agent.adapter(), &InterferenceAdapter::esItProgFiltConfigCommandResponse, &view,
                &InterferenceFullView::esFilterErrorMessage, Qt::QueuedConnection);
        connect(agent.adapter(), &InterferenceAdapter::esItBandpassConfigCommandResponse, &view,
                &InterferenceFullView::esBandpassFilterErrorMessage, Qt::QueuedConnection);
        ProgFilterBank bank;
        bank[H::eGPSL5][H::eBandPassFilter] << makeProgrammableFilter(1, 1170, 1180, 1185, 1190);
        view.updateProgFiltBankData(bank);

        Filter bandPass;
        bandPass.type = H::eBandPassFilter;
        bandPass.frequency = H::eGPSL5;
        // An id of -1 stands for the fixed filter, which has no programmable slot. That is why the
        // edit is awaited below under the band-pass id and not under the programmable one.
        bandPass.filterId = -1;
        bandPass.filterSwitch = H::eEnable;
        bandPass.first = 1176.0f;
        view.editFilter(bandPass);
        // A QPointer turns null when the host is deleted, which is how the test sees whether the
        // host is still there.
        QPointer<CApplyFilterWizard> host = view.findChild<CApplyFilterWizard*>();
        QVERIFY(host);
        QPointer<CBandPassFilterWizard> first = host->bandPassWizard();
        QVERIFY(first->isVisible());
        first->summaryPage()->lineEdit()->setText("1178");
        first->button(QWizard::FinishButton)->click();
        // The band-pass command has to be out before the notch is switched off, so that the host
        // is already waiting for its answer when the other OK comes in.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kBandPassConfigId).size(), 1, kWaitMs);

        Filter notch;
        notch.type = H::eNotchFilter;
        notch.frequency = H::eGPSL5;
        notch.filterId = H::ePF0;
        notch.filterSwitch = H::eEnable;
        notch.first = 1176.0f;
        notch.third = 0.5f;
        // Called on the view directly, with no row for this notch: the view sends the switch-off
        // itself, outside the edit host.
        view.disableFilter(notch);
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), 1, kWaitMs);

        // The refusal re-opens the wizard at its summary with the receiver's text.
        QTRY_VERIFY_WITH_TIMEOUT(host && host->bandPassWizard() != first && host->bandPassWizard()
                                     && host->bandPassWizard()->isVisible(),
                                 kWaitMs);
        // The re-opened wizard is a new object. The old one may be deleted by then, which makes
        // its QPointer null; the wait above therefore asks for a wizard that is both different and
        // not null.
        CBandPassFilterWizard* again = host->bandPassWizard();
        QTRY_VERIFY_WITH_TIMEOUT(again->summaryPage()->errorLabel()->isVisibleTo(again), kWaitMs);
        QCOMPARE(again->summaryPage()->errorLabel()->text(), QString("Cascade Filters Cannot Be Applied."));
        // The refused value is carried over into the new wizard, so the user can correct it
        // instead of typing it again.
        QCOMPARE(again->summaryPage()->lineEdit()->text(), QString("1178"));
        // The notch's OK has come and gone: the host is still there.
        QTest::qWait(200);
        // Had the notch's OK been taken for the host's answer, the host would have closed and this
        // pointer would be null.
        QVERIFY(host);
        QVERIFY(!host->isCommandPending());
        saveScreenshot(again, QStringLiteral("bandpass_edit_refused.png"));
        again->button(QWizard::CancelButton)->click();
        // Polled, since the host need not be gone at the moment click() returns.
        QTRY_VERIFY(!host);
        link.device.closeConnection();
    }

    // A row's Remove or Enable and an edit host's command share ITPROGFILTCONFIG;
    // both go out before either answer is in. Each answer reaches the one who
    // sent that command: a row's refusal shows in the filter section, the
    // host closes on its own OK and shows its own refusal.
    // A band's full view made after the receiver reported its filter table
    // (a reconnect, a tile rebuilt) gets everything a row needs from the
    // adapter's publication: the filters and their digital paths.
    void viewWiredAfterTheFilterTableShowsItsFilters()
    {
        // No receiver takes part: frames are handed straight to the adapter. The filter table is
        // taken in before the view exists, so the view cannot have seen any signal sent at that
        // time.
        InterferenceAdapter adapter;
        adapter.takeMessage(InterferenceFrames::chanConfigFrame({1}));
        adapter.setCurrentView(eFullViewTile);
        // The adapter's tab, the filter in the table and the view's band all belong to L1, so the
        // one notch filter has to turn up as a row.
        adapter.setCurrentTab(H::eL1Band);
        adapter.takeMessage(InterferenceFrames::filtTableFrame({{H::eGPSL1, 0, 0, 0.0f, {{1, 1, 0, 1575.0f, 0, 0.5f}}}}));

        InterferenceFullView view(1920, nullptr);
        view.setBand(H::eL1Band);
        connect(&adapter, &InterferenceAdapter::esDetailFilterData, &view, &InterferenceFullView::onDetailedFilterData);
        connect(&adapter, &InterferenceAdapter::esDigitalPaths, &view, &InterferenceFullView::onDigitalPaths);
        // Both connections must stand before this call, because a row needs the filter and the
        // digital path of its signal. The connections are direct, so the row can be checked at
        // once without waiting.
        adapter.publishAll();
        QCOMPARE(view.filterRows().value(H::eNotchFilter).size(), 1);
    }

    // The codes stand in the order in which the commands leave, not by sender. With hostFirst set
    // the first code is the host's: {213, 1} refuses the host and accepts the row. Without a host,
    // hostFirst and hostClosed have no effect.
    void rowAndHostTakeTheirOwnAnswers_data()
    {
        QTest::addColumn<bool>("withHost");
        QTest::addColumn<bool>("hostFirst");
        QTest::addColumn<int>("rowFilterSwitch");
        QTest::addColumn<QList<quint32>>("codes");
        QTest::addColumn<bool>("hostClosed");
        QTest::addColumn<QString>("hostError");
        QTest::addColumn<QString>("sectionText");
        QTest::addColumn<bool>("rowUnanswered");

        const QString removeRefused = QStringLiteral("Remove notch filter NF1 was refused: PARAMETER OUT OF RANGE");
        const QString cascade = QStringLiteral("Cascade Filters Cannot Be Applied.");
        QTest::newRow("remove refused") << false << false << int(H::eEnable) << QList<quint32>{11} << false
                                        << QString() << removeRefused << false;
        // The row's filter is switched off here, so the row offers Enable instead of Remove, and
        // the refusal text has to name that action.
        QTest::newRow("enable refused") << false << false << int(H::eDisable) << QList<quint32>{11} << false
                                        << QString()
                                        << QStringLiteral("Enable notch filter NF1 was refused: PARAMETER OUT OF RANGE") << false;
        QTest::newRow("row refused, then host OK") << true << false << int(H::eEnable) << QList<quint32>{11, 1}
                                                   << true << QString() << removeRefused << false;
        // An empty section text means that the refusal label must stay hidden: the host's refusal
        // belongs in the wizard and must not show in the section too.
        QTest::newRow("row OK, then host refused") << true << false << int(H::eEnable) << QList<quint32>{1, 213}
                                                   << false << cascade << QString() << false;
        QTest::newRow("host refused, then row OK") << true << true << int(H::eEnable) << QList<quint32>{213, 1}
                                                   << false << cascade << QString() << false;
        QTest::newRow("host OK, then row refused") << true << true << int(H::eEnable) << QList<quint32>{1, 11}
                                                   << true << QString() << removeRefused << false;
        // The receiver never answers the row: once that answer is overdue the
        // section says so, and the host's answer is the host's, not taken for
        // the row's.
        QTest::newRow("row unanswered, then host refused")
            << true << false << int(H::eEnable) << QList<quint32>{213} << false << cascade
            << QStringLiteral("Remove notch filter NF1: no answer from the receiver") << true;
    }

    void rowAndHostTakeTheirOwnAnswers()
    {
        QFETCH(bool, withHost);
        QFETCH(bool, hostFirst);
        QFETCH(int, rowFilterSwitch);
        QFETCH(QList<quint32>, codes);
        QFETCH(bool, hostClosed);
        QFETCH(QString, hostError);
        QFETCH(QString, sectionText);
        QFETCH(bool, rowUnanswered);

        // The filter answers' bound, 10 s, in 200 ms.
        CTimeScale::setFactor(rowUnanswered ? 0.02 : 1.0);
        // The time factor is shared by the whole process. The guard puts it back even when a
        // failed check returns early, so the next data row does not run with a shortened bound.
        auto restoreScale = qScopeGuard([] { CTimeScale::setFactor(1.0); });
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.queueResponseCodes(kProgFiltConfigId, codes);
        AgentLink link(receiver, QStringLiteral("itkrowanswers"), 96);
        QVERIFY(link.connect({kProgFiltConfigId}));
        CInterferenceToolboxViewAgent& agent = link.agent;

        InterferenceFullView view(1920, nullptr);
        view.setBand(H::eL1Band);
        view.resize(1500, 900);
        connect(&view, &InterferenceFullView::sendFilterCommand, &agent,
                [&agent](QString& command) { agent.onABBRequestAdapter(command); });
        connect(agent.adapter(), &InterferenceAdapter::esItProgFiltConfigCommandResponse, &view,
                &InterferenceFullView::esFilterErrorMessage, Qt::QueuedConnection);
        ProgFilterBank bank;
        bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 0.5f);
        view.updateProgFiltBankData(bank);

        // The two filters differ in slot, switch and centre frequency only; signal and width are
        // the same, so an answer cannot be told apart by those.
        auto notch = [](H::eITBProgFilterID id, int filterSwitch, float centre) {
            Filter f;
            f.type = H::eNotchFilter;
            f.frequency = H::eGPSL1;
            f.filterId = id;
            f.filterSwitch = filterSwitch;
            f.first = centre;
            f.third = 0.5f;
            return f;
        };
        view.onDigitalPaths({{H::eGPSL1, 0}});
        // The row under test shows slot ePF0 and is labelled NF1, since labels count from 1. The
        // second filter is there for the edit host, so that the two commands concern different
        // filters.
        view.onDetailedFilterData({notch(H::ePF0, rowFilterSwitch, 1576.0f), notch(H::ePF1, H::eEnable, 1580.0f)});
        const QList<CInterferenceFilterWidget*> rows = view.filterRows().value(H::eNotchFilter);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->labelText(), QStringLiteral("NF1"));
        CustomITBButton* rowButton = rows.at(0)->buttonGroup()->button(
            rowFilterSwitch == H::eEnable ? CInterferenceFilterWidget::removeKey()
                                          : CInterferenceFilterWidget::enableKey());
        QVERIFY(rowButton && !rowButton->isHidden());

        // Without a host both pointers stay null, and the branches further down that deal with the
        // wizard are skipped.
        QPointer<CApplyFilterWizard> host;
        QPushButton* finish = nullptr;
        if (withHost) {
            rows.at(1)->buttonGroup()->button(CInterferenceFilterWidget::editKey())->click();
            host = view.findChild<CApplyFilterWizard*>();
            QVERIFY(host && host->notchWizard() && host->notchWizard()->isVisible());
            host->notchWizard()->summaryPage()->lineEdit()->setText("1582");
            // The button is fetched and checked now, so that later a single click sends the host's
            // command, either just before or just after the row's.
            finish = qobject_cast<QPushButton*>(host->notchWizard()->button(QWizard::FinishButton));
            QVERIFY(finish && finish->isEnabled());
        }
        // Both commands leave in one turn of the event loop: no answer can
        // come between them.
        if (finish && hostFirst)
            finish->click();
        if (rowUnanswered) {
            // An ignored command takes no code from the queue. The single 213 of this case is
            // therefore still there for the host's command.
            receiver.ignoreCommand(kProgFiltConfigId);
            rowButton->click();
            // The command must have reached the receiver before it starts answering again, or the
            // row would get the code meant for the host.
            QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), 1, kWaitMs);
            // With the factor 0.02 the bound of 10 s becomes 200 ms. The 100 ms on top let the
            // view notice that it has passed, so the wait is about 300 ms.
            QTest::qWait(CTimeScale::scaled(InterferenceFullView::kFilterAnswerBoundMs) + 100);
            receiver.ignoreCommand(kProgFiltConfigId, false);
        } else {
            rowButton->click();
        }
        if (finish && !hostFirst)
            finish->click();
        // One frame for each queued code, plus the ignored one. In the unanswered case that is 1 +
        // 1 = 2.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), codes.size() + (rowUnanswered ? 1 : 0),
                                  kWaitMs);

        QLabel* refusal = view.filterSection()->refusalLabel();
        if (hostClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!host, kWaitMs);
        if (!hostError.isEmpty()) {
            // Host and wizard are looked up afresh at each poll, because a refusal may replace the
            // wizard by a new one, and a pointer kept from before would go stale.
            QTRY_VERIFY_WITH_TIMEOUT(host && host->notchWizard() && host->notchWizard()->isVisible()
                                         && host->notchWizard()->summaryPage()->errorLabel()->isVisibleTo(
                                             host->notchWizard()),
                                     kWaitMs);
            QCOMPARE(host->notchWizard()->summaryPage()->errorLabel()->text(), hostError);
        }
        if (!sectionText.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(refusal->text(), sectionText, kWaitMs);
        // Every answer has come and gone: nothing else changed.
        QTest::qWait(200);
        // The view is never shown in this test, so isVisible() would be false in any case.
        // isHidden() tells whether the label itself was hidden.
        QCOMPARE(!refusal->isHidden(), !sectionText.isEmpty());
        QCOMPARE(refusal->text(), sectionText);
        // The expected value comes down to this: without a host the pointer is null from the
        // start; with one it is null only if the host was to close.
        QCOMPARE(host.isNull(), withHost && hostClosed ? true : !withHost);
        if (host) {
            QVERIFY(!host->isCommandPending());
            host->close();
        }
        // The refusal stays until the next action on the section.
        if (!sectionText.isEmpty()) {
            if (QTest::currentDataTag() == QLatin1String("remove refused"))
                saveScreenshot(view.filterSection(), QStringLiteral("filter_section_refusal.png"));
            // Any visible refusal has to vanish on this click, so that an old message is not read
            // as the result of a new action.
            view.filterSection()->addButton()->click();
            QVERIFY(refusal->isHidden());
        }
        link.device.closeConnection();
    }

    // An edit's command the receiver answers only after the bound: the wizard
    // says no answer came, and the late answer, arriving after the next
    // command of the id left, is not taken for that command's answer; the
    // next command's own answer is.
    void lateAnswerOfAGivenUpFilterCommandIsNotTheNextOnes_data()
    {
        // lateCode answers the command that was given up, nextCode the one after it. The two
        // differ in each case, so a mix-up shows: in the first, a late OK taken for the second
        // command would close the wizard, although 213 refuses it.
        QTest::addColumn<bool>("rowNext");   // else the wizard is applied again
        QTest::addColumn<quint32>("lateCode");
        QTest::addColumn<quint32>("nextCode");
        QTest::newRow("wizard again, late OK, then refused") << false << 1u << 213u;
        QTest::newRow("row removed, late refusal, then OK") << true << 213u << 1u;
        QTest::newRow("row removed, late OK, then refused") << true << 1u << 11u;
    }
    void lateAnswerOfAGivenUpFilterCommandIsNotTheNextOnes()
    {
        QFETCH(bool, rowNext);
        QFETCH(quint32, lateCode);
        QFETCH(quint32, nextCode);
        // The filter answers' bound, 10 s, in 1 s.
        CTimeScale::setFactor(0.1);
        auto restoreScale = qScopeGuard([] { CTimeScale::setFactor(1.0); });
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // Stays in force for the whole test: the receiver answers nothing by itself, and both
        // answers are sent by hand further down, when the test decides.
        receiver.ignoreCommand(kProgFiltConfigId);
        AgentLink link(receiver, QStringLiteral("itklateanswer"), 95);
        QVERIFY(link.connect({kProgFiltConfigId}));
        CInterferenceToolboxViewAgent& agent = link.agent;

        InterferenceFullView view(1920, nullptr);
        view.setBand(H::eL1Band);
        view.resize(1500, 900);
        // Wired as the tile wires it.
        connect(&view, &InterferenceFullView::sendFilterCommand, &agent,
                [&agent](QString& command) { agent.onABBRequestAdapter(command); });
        // Tells the agent that the view no longer waits for an answer. This is what lets the
        // overdue answer be set aside when it comes in after all, instead of being matched with
        // the next command.
        connect(&view, &InterferenceFullView::esAnswerGivenUp, &agent,
                &CInterferenceToolboxViewAgent::giveUpAnswer);
        connect(agent.adapter(), &InterferenceAdapter::esItProgFiltConfigCommandResponse, &view,
                &InterferenceFullView::esFilterErrorMessage, Qt::QueuedConnection);
        ProgFilterBank bank;
        bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 0.5f);
        view.updateProgFiltBankData(bank);
        Filter notch;
        notch.type = H::eNotchFilter;
        notch.frequency = H::eGPSL1;
        notch.filterId = H::ePF0;
        notch.filterSwitch = H::eEnable;
        notch.first = 1576.0f;
        notch.third = 0.5f;
        view.onDigitalPaths({{H::eGPSL1, 0}});
        view.onDetailedFilterData({notch});
        // value(0) yields null for an empty list, so a missing row fails the check below instead
        // of crashing the test.
        CInterferenceFilterWidget* row = view.filterRows().value(H::eNotchFilter).value(0);
        QVERIFY(row);

        row->buttonGroup()->button(CInterferenceFilterWidget::editKey())->click();
        QPointer<CApplyFilterWizard> host = view.findChild<CApplyFilterWizard*>();
        QVERIFY(host && host->notchWizard());
        QPointer<CNotchFilterWizard> first = host->notchWizard();
        first->summaryPage()->lineEdit()->setText("1582");
        first->button(QWizard::FinishButton)->click();
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), 1, kWaitMs);
        // The bound passes: the wizard comes back and says so.
        QTRY_VERIFY_WITH_TIMEOUT(host && host->notchWizard() != first && host->notchWizard()
                                     && host->notchWizard()->isVisible(),
                                 kWaitMs);
        QCOMPARE(host->notchWizard()->summaryPage()->errorLabel()->text(), QString("No answer from the receiver."));

        // The next command comes from either of two senders. For the row, the host is cancelled
        // and awaited until gone, so that only the row can be waiting for an answer. The wizard is
        // applied again with the value it kept.
        if (rowNext) {
            host->notchWizard()->button(QWizard::CancelButton)->click();
            QTRY_VERIFY(!host);
            row->buttonGroup()->button(CInterferenceFilterWidget::removeKey())->click();
        } else {
            host->notchWizard()->button(QWizard::FinishButton)->click();
        }
        // The second command has to be out before the late answer is sent. Otherwise the answer
        // would arrive while nothing else was pending, and nothing could be mixed up.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(receiver, kProgFiltConfigId).size(), 2, kWaitMs);
        // The receiver answers in order: the first command's late answer, then the second's.
        receiver.send(receiver.responseFrame(kProgFiltConfigId, lateCode));
        // Both answers carry the same id, so their order is the only thing that tells which
        // command each belongs to.
        receiver.send(receiver.responseFrame(kProgFiltConfigId, nextCode));

        QLabel* refusal = view.filterSection()->refusalLabel();
        // Code 213 has a wording of its own in the wizard; other codes use the general response
        // text. For code 1 the text is not used.
        const QString nextText = nextCode == 213 ? QStringLiteral("Cascade Filters Cannot Be Applied.")
                                                 : CGPSDataHelper::commandResponseText(qint32(nextCode));
        if (rowNext) {
            // An accepted row leaves no text to wait for. So the brokerage's count of late answers
            // shows that the first was set aside, and the label is checked after a pause that
            // gives the second time to arrive.
            if (nextCode == 1) {
                // The late answer is taken as the one given up on; the OK after it is the row's.
                QTRY_COMPARE_WITH_TIMEOUT(link.config.brokerage()->lateBinaryAnswersTaken(kProgFiltConfigId), 1ull,
                                          kWaitMs);
                QTest::qWait(300);
                QVERIFY(refusal->isHidden());
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(refusal->text(), "Remove notch filter NF1 was refused: " + nextText,
                                          kWaitMs);
            }
        } else {
            // A vanished host also ends the wait, so a wrongly closed wizard fails at the check
            // below at once instead of after the full 8 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!host || (host->notchWizard() && host->notchWizard()->isVisible()
                                               && host->notchWizard()->summaryPage()->errorLabel()->text()
                                                      == nextText),
                                     kWaitMs);
            QVERIFY(host);
            host->close();
        }
        link.device.closeConnection();
    }

    // Opens the notch wizard on its summary page without any receiver or view, from values set on
    // the host alone, and checks that it could be finished as it stands.
    void wizardSummaryScreenshot()
    {
        QWidget view;
        view.resize(1500, 900);
        // The parent widget owns the host and deletes it when the test returns.
        auto* host = new CApplyFilterWizard(&view);
        host->setFilterType(InterferenceConstants::eFilterNotch);
        host->setSignalTypes({H::eGALILEOE1});
        host->setBandWidths({0.15f, 0.5f, 1.0f});
        ProgFilterBank bank;
        bank[H::eGALILEOE1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 0.5f);
        host->setProgFiltBankData(bank);
        host->setFilterFrequency(1580.0f);
        host->setBandWidth(0.5f);
        host->setWizardType(InterferenceConstants::eEditFilter);
        // Called last, after the setters: the wizard opens with the signal, bank, frequency and
        // width given so far. The width of 0.5 is one of the three offered, and Finish must be
        // enabled without any input.
        host->reopenWizard();
        QVERIFY(host->notchWizard()->isVisible());
        QVERIFY(host->notchWizard()->button(QWizard::FinishButton)->isEnabled());
        saveScreenshot(host->notchWizard(), QStringLiteral("filter_wizard_summary.png"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestInterferenceFilterReceiver)
#include "tst_interferencefilterreceiver.moc"
