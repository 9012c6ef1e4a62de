/*
 * Drives a three-page CCustomWizard without a receiver and checks its navigation, view switches
 * and submissions. CTestPage builds commands and records what the wizard tells it, and CTestWizard
 * creates the pages and wires their completion. A submission starts with submit() and ends when
 * the page reports completion or the loader times out; with a CSubmissionTracker set, the
 * tracker's verdict is awaited instead of the loader's. Many checks concern what the buttons may
 * do in between. The submission tests shorten the loader's time-out to multiples of
 * kTestTimeoutMs.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "CCustomLoader.h"
#include "CCustomWizard.h"
#include "CCustomWizardPage.h"
#include "CFrameBuilder.h"
#include "CMessageBoxService.h"
#include "CStateIndicator.h"
#include "CSubmissionTracker.h"
#include "CSummaryTabBar.h"
#include "CTimeScale.h"

namespace {

constexpr int kFixId = 44;
constexpr int kEcutoffId = 50;
constexpr int kSaveConfigId = 19;
// Replaces the default of 6000 ms, so that a test can wait out a time-out. Waits are written as
// multiples of it and keep their relation if it changes.
constexpr int kTestTimeoutMs = 60;

// A page of the test wizard: navigation by fixed ids, records what the wizard
// tells it.
class CTestPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    // next and previous are page ids, and -1 means there is no page in that direction.
    CTestPage(QWidget* wizard, int id, CWizardOption::eWizardPageType type, int next, int previous)
        : CCustomWizardPage(wizard)
        , m_next(next)
        , m_previous(previous)
    {
        setPageId(id);
        setPageType(type);
    }

    int nextId() const override { return m_next; }
    int previousId() const override { return m_previous; }
    bool isComplete() const override { return true; }
    int stepCount() const override { return 3; }
    // Steps count from 1 while page ids count from 0, so page 1 is step 2 and matches the key of
    // "Antenna" in stepNames().
    int currentStep() const override { return pageId() + 1; }
    QMap<int, QString> stepNames() const override
    {
        return {{1, QStringLiteral("Mode")}, {2, QStringLiteral("Antenna")}, {3, QStringLiteral("Review")}};
    }

    // Called with the state of the "Save Config" box. The last value decides whether
    // frameCommand() adds SAVECONFIG, and the list lets a test see each call.
    void setSaveConfig(bool save) override
    {
        m_saveConfig = save;
        saveConfigCalls.append(save);
    }
    // Receives each record the wizard is given. Completion is reported only during a submission
    // (state 1), with at least one awaited id and no answer outstanding, so a record arriving at
    // another time does not end anything.
    void updatePage(const QVariant& data) override
    {
        lastData = data;
        // A summary page reports completion once every awaited answer is in.
        if (wizard() && wizard()->submitState() == 1 && !wizard()->awaitedResponseIds().isEmpty()
            && wizard()->allAwaitedResponsesReceived())
            emit configurationComplete();
    }
    void updateCommandSubmissionStateOnLoaderTimeout() override { ++timeoutCalls; }
    void setSummaryEnabled(bool) override { ++summaryEnabledCalls; }
    void disableConfiguration() override { ++disableCalls; }

    // The final page builds the commands from the choices of the earlier pages.
    void frameCommand() override
    {
        // Starts from an empty list, so a second submit does not send the first one's commands
        // again.
        clearCommands();
        const QString mode = wizard()->field(QStringLiteral("fixMode")).toString();
        QByteArray body;
        // Reads the wizard's fields, not the pages, so it sees what Next has copied there.
        // "POSITION" gives 3 and other values give 0; an unset mode therefore also gives 0, and an
        // unset height gives 0.0.
        FrameBuilder::appendU32(body, mode == QLatin1String("POSITION") ? 3u : 0u);
        FrameBuilder::appendDouble(body, wizard()->field(QStringLiteral("antennaHeight")).toDouble());
        // The id stored with a command is the one whose response the wizard awaits after sending
        // it.
        appendCommand(FrameBuilder::binary(kFixId, body), kFixId);
        appendCommand(QStringLiteral("\r\nECUTOFF 10.0\r\n"), kEcutoffId);
        // Added last, so the configuration is saved after the commands before it.
        if (m_saveConfig)
            appendCommand(QStringLiteral("\r\nSAVECONFIG\r\n"), kSaveConfigId);
    }

    QList<bool> saveConfigCalls;
    QVariant lastData;
    int timeoutCalls = 0;
    int summaryEnabledCalls = 0;
    int disableCalls = 0;

private:
    int m_next = -1;
    int m_previous = -1;
    bool m_saveConfig = false;
};

// Three pages: mode (start), antenna (details), review (final).
class CTestWizard : public CCustomWizard
{
    Q_OBJECT

public:
    // The ids form the chain 0, 1, 2 in both directions. Both registered keys start without a
    // value, and the tests fill them through setField().
    explicit CTestWizard(QWidget* parent = nullptr)
        : CCustomWizard(parent)
    {
        modePage = new CTestPage(this, 0, CWizardOption::eStartPage, 1, -1);
        modePage->registerField(QStringLiteral("fixMode"));
        antennaPage = new CTestPage(this, 1, CWizardOption::eDetailsPage, 2, 0);
        antennaPage->registerField(QStringLiteral("antennaHeight"));
        reviewPage = new CTestPage(this, 2, CWizardOption::eFinalPage, -1, 1);
        for (CTestPage* page : {modePage, antennaPage, reviewPage}) {
            addPage(page);
            // Without this connection a page could report completion and the wizard would go on
            // waiting until the loader timed out.
            connect(page, &CCustomWizardPage::configurationComplete, this, &CCustomWizard::onConfigurationComplete);
        }
    }

    bool isConfigured() override { return configured; }
    const QVariant& wizardData() override { return data; }
    // Hands the request to the page on show; with no page shown it does nothing.
    void disable() override
    {
        if (IAbstractWizardPage* page = currentWizardPage())
            page->disableConfiguration();
    }
    void sendPageCommands() override { sendCurrentPageCommands(); }
    // Stores the record before updating the page, so a page that asks the wizard during
    // updatePage() finds the new one.
    void setWizardData(QVariant record) override
    {
        data = record;
        if (IAbstractWizardPage* page = currentWizardPage())
            page->updatePage(data);
    }

    using CCustomWizard::loader;

    // Records the ids and then calls the base, which still has to forget the old answers.
    void resetCommandResponses(const QList<int>& messageIds) override
    {
        resetIds.append(messageIds);
        CCustomWizard::resetCommandResponses(messageIds);
    }
    QList<QList<int>> resetIds;

    CTestPage* modePage = nullptr;
    CTestPage* antennaPage = nullptr;
    CTestPage* reviewPage = nullptr;
    bool configured = false;
    // A marker text: a page that is handed this value has been filled from wizardData().
    QVariant data = QStringLiteral("receiver record");
};

// Stands where the connection's brokerage will be: records every command
// written, as bytes on the wire.
class CRecordingBrokerage : public QObject
{
    Q_OBJECT

public slots:
    // Binary commands travel in a QString with one character per byte, and toLatin1() turns them
    // back into the same bytes.
    void sendCommand(QString& command) { written.append(command.toLatin1()); }

public:
    QList<QByteArray> written;
};

// Finds the button by its object name, so a renamed button stops the test at the assertion in
// debug builds.
QPushButton* button(QWidget& wizard, const char* name)
{
    auto* found = wizard.findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

QCheckBox* checkBox(QWidget& wizard, const char* name)
{
    auto* found = wizard.findChild<QCheckBox*>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

// Asks whether the widget would be visible if the wizard were. Most tests never show the wizard,
// and isVisible() would then be false for each control.
bool shown(QWidget& wizard, const char* name)
{
    return wizard.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&wizard);
}

void click(QWidget& wizard, const char* name)
{
    QTest::mouseClick(button(wizard, name), Qt::LeftButton);
}

// The tracker takes the wizard's submissions, as a tile wires it: it is sent
// the first command of each list, and its verdict ends the review page's run.
void trackSubmissions(CTestWizard& wizard, CSubmissionTracker& tracker)
{
    // The tracker gets no connection and a sender that drops the text, so its answers come only
    // from the test.
    tracker.connectTo(nullptr, [](const QString&) {});
    wizard.setSubmissionTracker(&tracker);
    // The verdict's value is ignored: success and failure both end the page's run.
    QObject::connect(&tracker, &CSubmissionTracker::finished, &wizard,
                     [&wizard](bool) { emit wizard.reviewPage->configurationComplete(); });
    // Submitting only the first command lets one answer, the one for kFixId, settle the whole
    // submission.
    QObject::connect(&wizard, &CCustomWizard::sendCommandList, &tracker,
                     [&tracker](const QStringList& commands) { tracker.submit(commands.mid(0, 1)); });
}

} // namespace

class TestCustomWizard : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function. Handlers installed by the tests capture local variables by
    // reference and must not outlive them.
    void cleanup() { CMessageBoxService::setHandler({}); }

    void freshWizardShowsNoPageAndHidesSubmitControls()
    {
        CTestWizard wizard;
        QVERIFY(wizard.currentPage() == nullptr);
        QVERIFY(!shown(wizard, "m_btnDisable"));
        QVERIFY(!shown(wizard, "m_btnSubmit"));
        QVERIFY(!shown(wizard, "m_chkBoxAdvSummaryConfig"));
        QVERIFY(!shown(wizard, "m_chkBoxAdvWizardConfig"));
        QVERIFY(!shown(wizard, "m_chkBoxSaveConfig"));
        QVERIFY(!shown(wizard, "m_summaryConfigTitleFrame"));
        QVERIFY(!shown(wizard, "m_wizardConfigTitleFrame"));
        QVERIFY(wizard.saveConfigChoice());
        // 2 is the state before a submission; a submit changes it to 1.
        QCOMPARE(wizard.submitState(), 2);
        QCOMPARE(wizard.displayMode(), CWizardOption::eWizardConfigMode);
        QCOMPARE(wizard.getWizardConfigMode(), 1);
        QCOMPARE(wizard.isDisableRequested(), 0);
        QVERIFY(!wizard.isConfiguredView());
        QCOMPARE(wizard.loaderTimeoutMs(), 6000);
        QCOMPARE(wizard.loader()->barCount(), 10);
        QCOMPARE(wizard.loader()->animationDelay(), 100);
        QVERIFY(!wizard.loader()->isVisibleTo(&wizard));
        QVERIFY2(wizard.styleSheet().contains(QLatin1String("QPushButton")), "the wizard style sheet resource is applied");
    }

    void buttonsFollowThePageType_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<bool>("saveConfig");
        QTest::newRow("start page") << 0 << false << true << false << false;
        QTest::newRow("details page") << 1 << true << true << false << false;
        QTest::newRow("final page") << 2 << true << false << true << true;
    }

    void buttonsFollowThePageType()
    {
        QFETCH(int, pageId);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(bool, submit);
        QFETCH(bool, saveConfig);
        CTestWizard wizard;
        wizard.showPage(wizard.page(pageId));
        QCOMPARE(wizard.currentPage(), wizard.page(pageId));
        QCOMPARE(shown(wizard, "m_btnBack"), previous);
        QCOMPARE(shown(wizard, "m_btnNext"), next);
        QCOMPARE(shown(wizard, "m_btnSubmit"), submit);
        QCOMPARE(shown(wizard, "m_chkBoxSaveConfig"), saveConfig);
        QVERIFY(shown(wizard, "m_btnCancel"));
        QVERIFY(!shown(wizard, "m_btnDisable"));
        QVERIFY(shown(wizard, "m_wizardConfigTitleFrame"));
        QVERIFY(!shown(wizard, "m_summaryConfigTitleFrame"));
        if (saveConfig)
            QVERIFY(checkBox(wizard, "m_chkBoxSaveConfig")->styleSheet().contains(QLatin1String("font-weight:bold")));
    }

    void summaryViewAlwaysHidesPrevious()
    {
        CTestWizard wizard;
        wizard.setSummaryTabMode(1);
        wizard.summaryTabBar()->addTab(QStringLiteral("RTK"));
        wizard.summaryTabBar()->addTab(QStringLiteral("SBAS"));
        // Tab 0 shows the antenna page and tab 1 the review page. The antenna page has a previous
        // page, so a hidden Previous there comes from the summary view and not from the page's
        // position.
        wizard.addSummaryTabPage(0, wizard.antennaPage);
        wizard.addSummaryTabPage(1, wizard.reviewPage);
        wizard.showPage(wizard.modePage);
        wizard.setStartPage(wizard.reviewPage);
        click(wizard, "m_btnShowAsSummary");
        QCOMPARE(wizard.displayMode(), CWizardOption::eSummaryConfigMode);
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);
        QVERIFY(!shown(wizard, "m_btnBack"));
        QVERIFY(shown(wizard, "m_btnSubmit"));
        QVERIFY(shown(wizard, "m_summaryConfigTitleFrame"));
        QVERIFY(!shown(wizard, "m_wizardConfigTitleFrame"));
        // The field follows the selected tab and not the page on show: the review page is the
        // start page, but the RTK tab is still current and gives 1.
        QCOMPARE(wizard.field(QStringLiteral("selectedPositionMode")), QVariant(1));

        wizard.summaryTabBar()->setCurrentIndex(0);
        // Changing the index alone does not switch the page, so the slot for a click on the tab is
        // called by name.
        QMetaObject::invokeMethod(&wizard, "on_m_tabBar_tabBarClicked", Q_ARG(int, 0));
        QCOMPARE(wizard.currentPage(), wizard.antennaPage);
        QVERIFY(!shown(wizard, "m_btnBack"));
        QCOMPARE(wizard.field(QStringLiteral("selectedPositionMode")), QVariant(1));
        wizard.selectSummaryTabByName(QStringLiteral("SBAS"));
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);
        // Selecting by name switches the tab, the page and the field together; the SBAS tab stands
        // for mode 4 and not for its index 1.
        QCOMPARE(wizard.field(QStringLiteral("selectedPositionMode")), QVariant(4));
        QVERIFY(!shown(wizard, "m_btnBack"));
    }

    void configuredReceiverLocksTheSummaryAndOffersDisable()
    {
        CTestWizard wizard;
        // Set before the summary opens, because isConfigured() decides there whether Disable or
        // Submit is offered.
        wizard.configured = true;
        wizard.setStartPage(wizard.reviewPage);
        click(wizard, "m_btnShowAsSummary");
        QVERIFY(shown(wizard, "m_btnDisable"));
        QVERIFY(!shown(wizard, "m_btnSubmit"));
        QVERIFY(!button(wizard, "m_btnCancel")->isEnabled());
        QVERIFY(!checkBox(wizard, "m_chkBoxSaveConfig")->isEnabled());
        click(wizard, "m_btnDisable");
        QCOMPARE(wizard.reviewPage->disableCalls, 1);

        wizard.setConfiguredView(true);
        QVERIFY(wizard.isConfiguredView());

        // Leaving the configured view reverses the lock: Submit replaces Disable, and Cancel can
        // be used again.
        wizard.setConfiguredView(false);
        QVERIFY(!wizard.isConfiguredView());
        QVERIFY(!shown(wizard, "m_btnDisable"));
        QVERIFY(shown(wizard, "m_btnSubmit"));
        QVERIFY(button(wizard, "m_btnCancel")->isEnabled());
    }

    // A review whose fields are what the receiver runs greys Cancel and
    // offers Disable; Previous leads to a guided page, where Cancel is
    // offered again.
    void previousFromAConfiguredReviewOffersCancelAgain()
    {
        CTestWizard wizard;
        wizard.showPage(wizard.modePage);
        click(wizard, "m_btnNext");
        click(wizard, "m_btnNext");
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);
        // These two calls put the review into the state a page asks for when its fields match the
        // receiver. The click on Previous below has to undo the lock on Cancel.
        wizard.setCancelDisabled(true);
        wizard.showDisableButton(true);
        QVERIFY(!button(wizard, "m_btnCancel")->isEnabled());
        click(wizard, "m_btnBack");
        QCOMPARE(wizard.currentPage(), wizard.antennaPage);
        QVERIFY(button(wizard, "m_btnCancel")->isEnabled());
        QVERIFY(button(wizard, "m_btnNext")->isEnabled());
    }

    // After a successful submission the summary is locked; once an edit
    // offers Submit again, "Save Config" comes with it.
    void saveConfigIsOfferedAgainWithTheNextSubmit()
    {
        CTestWizard wizard;
        wizard.setStartPage(wizard.reviewPage);
        click(wizard, "m_btnShowAsSummary");
        // Brings about the locked state directly, without running a submission first.
        wizard.setConfiguredView(true);
        QVERIFY(!checkBox(wizard, "m_chkBoxSaveConfig")->isEnabled());
        wizard.setSubmitDisabled(false);
        QVERIFY(checkBox(wizard, "m_chkBoxSaveConfig")->isEnabled());
    }

    void nextAndPreviousCopyFieldsAndDriveTheStepIndicator()
    {
        CTestWizard wizard;
        // Created before the first page is shown and still ends at 3: the two clicks on Next and
        // the one on Previous scroll to the top, while showPage() does not.
        QSignalSpy scrolls(&wizard, &CCustomWizard::scrollToTop);
        wizard.showPage(wizard.modePage);
        wizard.modePage->setField(QStringLiteral("fixMode"), QStringLiteral("POSITION"));
        click(wizard, "m_btnNext");
        QCOMPARE(wizard.currentPage(), wizard.antennaPage);
        QCOMPARE(wizard.field(QStringLiteral("fixMode")).toString(), QStringLiteral("POSITION"));
        QCOMPARE(wizard.stateIndicator()->stateCount(), 3);
        // The position is the page's currentStep(), so page 1 stands at step 2. The label list
        // counts from 0, which puts that step's name at index 1.
        QCOMPARE(wizard.stateIndicator()->statePosition(), 2);
        QCOMPARE(wizard.stateIndicator()->labels().at(1)->text(), QStringLiteral("Antenna"));

        // A key the page lists is copied even while its value is unset.
        click(wizard, "m_btnNext");
        QVERIFY(!wizard.field(QStringLiteral("antennaHeight")).isValid());
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);

        click(wizard, "m_btnBack");
        QCOMPARE(wizard.currentPage(), wizard.antennaPage);
        QCOMPARE(wizard.stateIndicator()->statePosition(), 2);
        QCOMPARE(scrolls.count(), 3);
        QVERIFY(wizard.isPageVisited(0) && wizard.isPageVisited(1) && wizard.isPageVisited(2));
        wizard.clearVisitedPages();
        QVERIFY(!wizard.isPageVisited(1));
        // Showing the page handed it the wizard's record, although no setWizardData() call was
        // made.
        QCOMPARE(wizard.antennaPage->lastData.toString(), QStringLiteral("receiver record"));
    }

    void nextWithoutANextPageCopiesFieldsAndStays()
    {
        CTestWizard wizard;
        wizard.showPage(wizard.reviewPage);
        wizard.reviewPage->registerField(QStringLiteral("reviewed"));
        wizard.reviewPage->setField(QStringLiteral("reviewed"), true);
        // The final page hides Next, so the slot is called by name. With a next id of -1 the
        // fields are copied and the page stays.
        QMetaObject::invokeMethod(&wizard, "on_m_btnNext_clicked", Q_ARG(bool, false));
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);
        QCOMPARE(wizard.field(QStringLiteral("reviewed")), QVariant(true));
    }

    void saveConfigChoiceIsRememberedOnlyBySubmit()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QCheckBox* save = checkBox(wizard, "m_chkBoxSaveConfig");
        QVERIFY(save->isChecked());
        // Unticking reaches the page at once but is not yet the remembered choice. Going back and
        // forward brings back the last submitted one, which is still the initial true.
        save->setChecked(false);
        QCOMPARE(wizard.reviewPage->saveConfigCalls.last(), false);
        click(wizard, "m_btnBack");
        click(wizard, "m_btnNext");
        QVERIFY2(save->isChecked(), "the choice of the last submit (true) is shown again");
        QCOMPARE(wizard.reviewPage->saveConfigCalls.last(), true);

        save->setChecked(false);
        click(wizard, "m_btnSubmit");
        QVERIFY(!wizard.saveConfigChoice());
        // Previous waits for the submission's verdict.
        emit wizard.reviewPage->configurationComplete();
        click(wizard, "m_btnBack");
        // The submitted choice is handed to whichever page is shown, including one without the
        // box.
        QCOMPARE(wizard.antennaPage->saveConfigCalls.last(), false);
        click(wizard, "m_btnNext");
        QVERIFY(!save->isChecked());
        QCOMPARE(wizard.reviewPage->saveConfigCalls.last(), false);
    }

    void commandListOfThreePagesReachesTheBrokerage()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.resize(1600, 420);
        wizard.show();
        // The loader checks below use isVisible(), which needs the window to be really on screen,
        // unlike shown().
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        CRecordingBrokerage brokerage;
        // What the owning tile does with the wizard's list.
        connect(&wizard, &CCustomWizard::sendCommandList, &brokerage, [&brokerage](QStringList commands) {
            for (QString& command : commands)
                brokerage.sendCommand(command);
        });

        wizard.setStartPage(wizard.modePage);
        wizard.showPage(wizard.modePage);
        wizard.modePage->setField(QStringLiteral("fixMode"), QStringLiteral("POSITION"));
        click(wizard, "m_btnNext");
        wizard.antennaPage->setField(QStringLiteral("antennaHeight"), 1.25);
        click(wizard, "m_btnNext");
        QVERIFY(button(wizard, "m_btnSubmit")->isVisible());
        click(wizard, "m_btnSubmit");

        QByteArray body;
        FrameBuilder::appendU32(body, 3);
        FrameBuilder::appendDouble(body, 1.25);
        const QList<QByteArray> expected{FrameBuilder::binary(kFixId, body), QByteArrayLiteral("\r\nECUTOFF 10.0\r\n"),
                                         QByteArrayLiteral("\r\nSAVECONFIG\r\n")};
        // Proves the path from the pages' fields to the wire: the values set on pages one and two
        // appear in the first command, in the order in which frameCommand() built the list.
        QCOMPARE(brokerage.written, expected);
        QCOMPARE(wizard.submitState(), 1);
        QCOMPARE(wizard.awaitedResponseIds(), QList<int>({kFixId, kEcutoffId, kSaveConfigId}));
        QVERIFY(wizard.loader()->isVisible());
        QVERIFY(wizard.loader()->isAnimated());
        // The loader's top left corner lies at half the wizard's size: 1600 / 2 = 800 and 420 / 2
        // = 210.
        QCOMPARE(wizard.loader()->geometry(), QRect(800, 210, 100, 100));
    }

    void submitWithoutAnswerTimesOutOnce()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QElapsedTimer clock;
        clock.start();
        wizard.submit();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.reviewPage->timeoutCalls, 1, 2000);
        // The 5 ms of slack allow for a timer that fires slightly early.
        QVERIFY(clock.elapsed() >= kTestTimeoutMs - 5);
        // Waits out the time-out once more, when a repeating one would fire again.
        QTest::qWait(2 * kTestTimeoutMs);
        QCOMPARE(wizard.reviewPage->timeoutCalls, 1);
        QVERIFY(!wizard.loader()->isVisibleTo(&wizard));
        QVERIFY(!wizard.loader()->isAnimated());
    }

    void secondSubmitRestartsTheTimeOut()
    {
        CTestWizard wizard;
        // The time-out is 240 ms here and the second submit comes after about 120 ms. A timer that
        // was not restarted would fire some 120 ms after the second submit, well below the 235 ms
        // required at the end.
        wizard.setLoaderTimeoutMs(4 * kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QElapsedTimer clock;
        clock.start();
        wizard.submit();
        // Half-way through the first time-out.
        QTest::qWait(2 * kTestTimeoutMs);
        wizard.submit();
        const qint64 secondSubmitAt = clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.reviewPage->timeoutCalls, 1, 3000);
        QVERIFY(clock.elapsed() - secondSubmitAt >= 4 * kTestTimeoutMs - 5);
    }

    // A tile's tracker judges the submission: the loader's time-out, shorter
    // than the tracker's answer bound, waits for the tracker's verdict, so an
    // answer within the bound is an answer.
    void loaderTimeOutWaitsForTheTrackersVerdict_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("OK after the loader's time, inside the bound") << true;
        QTest::newRow("no answer") << false;
    }
    void loaderTimeOutWaitsForTheTrackersVerdict()
    {
        QFETCH(bool, answered);
        CTimeScale::setFactor(0.05);   // the answer bound runs in 500 ms
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        CSubmissionTracker tracker({});
        tracker.connectTo(nullptr, [](const QString&) {});
        wizard.setSubmissionTracker(&tracker);
        QList<bool> verdicts;
        // Stands in for a tile: it notes the verdict and lets the page complete, which stops the
        // loader.
        connect(&tracker, &CSubmissionTracker::finished, &wizard, [&](bool ok) {
            verdicts << ok;
            emit wizard.reviewPage->configurationComplete();
        });
        connect(&wizard, &CCustomWizard::sendCommandList, &tracker,
                [&tracker](const QStringList& commands) { tracker.submit(commands.mid(0, 1)); });
        wizard.submit();
        QVERIFY(tracker.isRunning());
        // Past the loader's own time-out, well inside the tracker's bound.
        QTest::qWait(2 * kTestTimeoutMs);
        // About 120 ms have passed, twice the loader's 60 ms and well short of the 500 ms bound,
        // so the loader has to be waiting.
        QCOMPARE(wizard.reviewPage->timeoutCalls, 0);
        QVERIFY(wizard.loader()->isAnimated());
        // With an answer the verdict comes at once. Without one the tracker runs to its bound and
        // finishes with false; the page's time-out call stays at 0 in both cases.
        if (answered)
            QVERIFY(tracker.answer(kFixId, 1));
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 3000);
        QCOMPARE(verdicts.first(), answered);
        // Waits out the loader's time-out, which the verdict ended.
        QTest::qWait(2 * kTestTimeoutMs);
        QCOMPARE(wizard.reviewPage->timeoutCalls, 0);
        QVERIFY(!wizard.loader()->isAnimated());
        CTimeScale::setFactor(1.0);
    }

    // While a submission runs, an edit that would offer Disable (a field set
    // back to the receiver's value) leaves Submit in place and Disable asks
    // nothing; the role follows once the verdict is in. A save whose
    // SAVECONFIG is not confirmed yet says so under the loader meanwhile.
    void aRunningSubmissionKeepsItsButtonAndSaysWhenTheSaveIsUnconfirmed()
    {
        CTimeScale::setFactor(0.05);
        CTestWizard wizard;
        wizard.resize(800, 600);
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        CSubmissionTracker tracker({});
        trackSubmissions(wizard, tracker);
        wizard.submit();
        QVERIFY(wizard.isSubmissionRunning());
        QVERIFY(!shown(wizard, "saveUnconfirmedNote"));

        // The request is kept and not refused: Disable stays hidden during the run and appears
        // after the verdict below without a second call.
        wizard.showDisableButton(true);
        QVERIFY(shown(wizard, "m_btnSubmit"));
        QVERIFY(!shown(wizard, "m_btnDisable"));
        // Calls the slot directly to show that it checks for a running submission itself, apart
        // from the button being hidden.
        QVERIFY(QMetaObject::invokeMethod(&wizard, "on_m_btnDisable_clicked"));
        QCOMPARE(wizard.reviewPage->disableCalls, 0);

        // Emitted by the test, because only the first command was submitted and no SAVECONFIG is
        // under way in the tracker.
        emit tracker.saveUnconfirmed();
        QVERIFY(shown(wizard, "saveUnconfirmedNote"));
        QCOMPARE(wizard.findChild<QLabel*>("saveUnconfirmedNote")->text(), CSubmissionTracker::saveUnconfirmedText());

        QVERIFY(tracker.answer(kFixId, 1));
        // Polls until the verdict has passed through the tracker's signal and the page's
        // completion.
        QTRY_VERIFY(!wizard.isSubmissionRunning());
        QVERIFY(!shown(wizard, "saveUnconfirmedNote"));
        QVERIFY(shown(wizard, "m_btnDisable"));
        QVERIFY(!shown(wizard, "m_btnSubmit"));
        CTimeScale::setFactor(1.0);
    }

    // Every verdict, whoever gives it, owes the page one refill of its fields
    // from the receiver's report; a new submission takes the debt back, so
    // no page refills over a submission still running.
    void everyVerdictOwesThePageOneRefillFromTheReceiver_data()
    {
        QTest::addColumn<bool>("pageJudges");
        QTest::newRow("the page's verdict") << true;
        QTest::newRow("the loader gave up") << false;
    }
    void everyVerdictOwesThePageOneRefillFromTheReceiver()
    {
        QFETCH(bool, pageJudges);
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QVERIFY(!wizard.isRefillFromReceiverDue());
        auto verdict = [&] {
            // Read before waiting, so the second verdict is recognised as one more time-out and
            // not confused with the first.
            const int timeouts = wizard.reviewPage->timeoutCalls;
            if (pageJudges)
                emit wizard.reviewPage->configurationComplete();
            else
                QTRY_COMPARE_WITH_TIMEOUT(wizard.reviewPage->timeoutCalls, timeouts + 1, 3000);
        };
        wizard.submit();
        QVERIFY(!wizard.isRefillFromReceiverDue());
        verdict();
        QVERIFY(wizard.isRefillFromReceiverDue());
        // Submits while a refill is still due, which is the case in which the new submission has
        // to withdraw it.
        wizard.submit();
        QVERIFY2(!wizard.isRefillFromReceiverDue(), "a running submission is no verdict");
        verdict();
        // takeRefillFromReceiver() reports the refill and clears it in one step, so the second
        // call returns false; isRefillFromReceiverDue() only looks.
        QVERIFY(wizard.takeRefillFromReceiver());
        QVERIFY(!wizard.takeRefillFromReceiver());
    }

    void configurationCompletePreventsTheTimeOut()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        wizard.submit();
        emit wizard.reviewPage->configurationComplete();
        QVERIFY(!wizard.loader()->isAnimated());
        // Waits out the time-out the completion ended.
        QTest::qWait(2 * kTestTimeoutMs);
        QCOMPARE(wizard.reviewPage->timeoutCalls, 0);
    }

    void secondSubmitIsNotJudgedOnTheFirstOnesAnswers()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QSignalSpy completions(wizard.reviewPage, &CCustomWizardPage::configurationComplete);

        // The answers alone do not complete the page. They are stored in the wizard, and the next
        // record makes updatePage() find them all present.
        wizard.submit();
        for (int id : wizard.awaitedResponseIds())
            wizard.onCommandResponse(id, 1);
        wizard.setWizardData(QStringLiteral("answered record"));
        QCOMPARE(completions.count(), 1);
        QCOMPARE(wizard.commandResponse(kFixId), QVariant(1));

        wizard.submit();
        QVERIFY2(!wizard.commandResponse(kFixId).isValid(), "answers of the first submit must be forgotten");
        QVERIFY(!wizard.allAwaitedResponsesReceived());
        // One reset for each submit, with the ids of that submission's commands.
        QCOMPARE(wizard.resetIds.size(), 2);
        QCOMPARE(wizard.resetIds.last(), QList<int>({kFixId, kEcutoffId, kSaveConfigId}));
        // The same kind of record completed the first submission. Now no answers are stored, so
        // the count stays at 1 and the loader's time-out ends the run.
        wizard.setWizardData(QStringLiteral("record without new answers"));
        QCOMPARE(completions.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(wizard.reviewPage->timeoutCalls, 1, 2000);
    }

    void cancelAsksBeforeCancelling_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("cancelled");
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
        QTest::newRow("no") << int(QMessageBox::No) << 0;
    }

    void cancelAsksBeforeCancelling()
    {
        QFETCH(int, answer);
        QFETCH(int, cancelled);
        QList<CMessageBoxService::Request> asked;
        // Answers in place of the dialog and keeps each request, so the test runs without a user
        // and can check the texts.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked.append(request);
            return QMessageBox::StandardButton(answer);
        });
        CTestWizard wizard;
        QSignalSpy cancels(&wizard, &CCustomWizard::cancelWizard);
        wizard.showPage(wizard.modePage);
        click(wizard, "m_btnCancel");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Info"));
        QCOMPARE(asked.first().text, QStringLiteral("Do you want to cancel the configuration?"));
        QCOMPARE(asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(cancels.count(), cancelled);
    }

    // While a submission runs, Cancel is greyed and a click on it asks
    // nothing and leaves nothing: the page on show is the one owed the
    // result. What the page asked of Cancel meanwhile holds after the
    // verdict, and Cancel asks again.
    void cancelWaitsForTheRunningSubmissionsVerdict_data()
    {
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<bool>("pageOffersCancel");
        QTest::newRow("loader alone, Cancel offered") << false << true;
        QTest::newRow("loader alone, Cancel withdrawn") << false << false;
        QTest::newRow("tracker judges past the loader, Cancel offered") << true << true;
        QTest::newRow("tracker judges past the loader, Cancel withdrawn") << true << false;
    }
    void cancelWaitsForTheRunningSubmissionsVerdict()
    {
        QFETCH(bool, tracked);
        QFETCH(bool, pageOffersCancel);
        // The tracker's bound (2 s here) stays well past the loader's.
        CTimeScale::setFactor(0.2);
        int asked = 0;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
            ++asked;
            return QMessageBox::Yes;
        });
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.showPage(wizard.reviewPage);
        QSignalSpy cancels(&wizard, &CCustomWizard::cancelWizard);
        CSubmissionTracker tracker({});
        if (tracked)
            trackSubmissions(wizard, tracker);
        QPushButton* cancel = button(wizard, "m_btnCancel");
        QVERIFY(cancel->isEnabled());
        wizard.submit();
        QVERIFY(wizard.isSubmissionRunning());
        QVERIFY2(!cancel->isEnabled(), "Cancel is offered over a running submission");
        // Asked for during the run, this must not change the button yet. The value is checked
        // after the verdict, when Cancel is enabled only if the page offers it.
        wizard.setCancelDisabled(!pageOffersCancel);
        QVERIFY(!cancel->isEnabled());
        if (tracked) {
            // Past the loader's own time-out: the tracker still judges.
            QTest::qWait(2 * kTestTimeoutMs);
            QVERIFY(wizard.isSubmissionRunning());
            QVERIFY(!cancel->isEnabled());
        }
        // A disabled button swallows clicks, so the slot is called by name to show that it refuses
        // on its own while a submission runs.
        QVERIFY(QMetaObject::invokeMethod(&wizard, "on_m_btnCancel_clicked", Q_ARG(bool, false)));
        QCOMPARE(asked, 0);
        QCOMPARE(cancels.count(), 0);
        QCOMPARE(wizard.currentPage(), static_cast<QWidget*>(wizard.reviewPage));

        if (tracked)
            QVERIFY(tracker.answer(kFixId, 1));
        else
            emit wizard.reviewPage->configurationComplete();
        QTRY_VERIFY(!wizard.isSubmissionRunning());
        QCOMPARE(cancel->isEnabled(), pageOffersCancel);
        QVERIFY(QMetaObject::invokeMethod(&wizard, "on_m_btnCancel_clicked", Q_ARG(bool, false)));
        // Exactly one question in total: the call during the submission added none, and this one
        // works even when the page has withdrawn the button.
        QCOMPARE(asked, 1);
        QCOMPARE(cancels.count(), 1);
        CTimeScale::setFactor(1.0);
    }

    // Previous and the view switches would leave the page owed the running
    // submission's result as Cancel would: they wait for its verdict too.
    void noButtonLeavesThePageOfARunningSubmission_data()
    {
        // leadsTo is a page id. Previous goes from the review page to page 1, and both view
        // switches go to the start page, which the test sets to page 0.
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("leadsTo");
        QTest::newRow("Previous") << "m_btnBack" << 1;
        QTest::newRow("Show as Summary") << "m_btnShowAsSummary" << 0;
        QTest::newRow("Show as Wizard") << "m_btnShowAsWizard" << 0;
    }
    void noButtonLeavesThePageOfARunningSubmission()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, leadsTo);
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        wizard.setStartPage(wizard.modePage);
        QVERIFY(QMetaObject::invokeMethod(&wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false)));
        wizard.showPage(wizard.reviewPage);
        QPushButton* leave = button(wizard, qPrintable(buttonName));
        QVERIFY(leave->isEnabled());
        // Builds the slot's name by Qt's naming pattern, for example on_m_btnBack_clicked, so one
        // test body serves all three buttons.
        const QByteArray slot = "on_" + buttonName.toLatin1() + "_clicked";

        wizard.submit();
        QVERIFY2(!leave->isEnabled(), "offered over a running submission");
        // The slot must ignore the call during the run. The same call after the completion changes
        // the page, which shows that the name and argument are right.
        QVERIFY(QMetaObject::invokeMethod(&wizard, slot.constData(), Q_ARG(bool, false)));
        QCOMPARE(wizard.currentPage(), static_cast<QWidget*>(wizard.reviewPage));

        emit wizard.reviewPage->configurationComplete();
        QVERIFY(leave->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(&wizard, slot.constData(), Q_ARG(bool, false)));
        QCOMPARE(wizard.currentPage(), wizard.page(leadsTo));
    }

    void reloadPrefersTheSummaryWithHiddenOption8()
    {
        CTestWizard wizard;
        wizard.setHiddenOptions(CCustomWizard::kPreferSummaryOnReload);
        wizard.setStartPage(wizard.reviewPage);
        wizard.showPage(wizard.modePage);
        // isConfigured() is false here, so the summary appears because of the option alone.
        wizard.reloadFromReceiver();
        QCOMPARE(wizard.displayMode(), CWizardOption::eSummaryConfigMode);
        QCOMPARE(wizard.currentPage(), wizard.reviewPage);

        // The user's tick overrides the option on the next reload, and the guided view opens on
        // the mode page although the start page is the review page.
        checkBox(wizard, "m_chkBoxShowAsWizard")->setChecked(true);
        wizard.reloadFromReceiver();
        QCOMPARE(wizard.displayMode(), CWizardOption::eWizardConfigMode);
        QCOMPARE(wizard.currentPage(), wizard.modePage);
        QVERIFY(button(wizard, "m_btnNext")->isEnabled());
        QVERIFY(button(wizard, "m_btnCancel")->isEnabled());
    }

    void reloadWithoutOption8FollowsIsConfigured()
    {
        CTestWizard wizard;
        wizard.setStartPage(wizard.reviewPage);
        wizard.reloadFromReceiver();
        QCOMPARE(wizard.displayMode(), CWizardOption::eWizardConfigMode);
        QCOMPARE(wizard.currentPage(), wizard.modePage);
        // The same wizard changes its view on reload as soon as isConfigured() returns true;
        // nothing else differs between the two calls.
        wizard.configured = true;
        wizard.reloadFromReceiver();
        QCOMPARE(wizard.displayMode(), CWizardOption::eSummaryConfigMode);
        QVERIFY(shown(wizard, "m_btnDisable"));
    }

    void advancedBoxStateFollowsTheViewSwitch()
    {
        CTestWizard wizard;
        wizard.setHiddenOptions(CCustomWizard::kPreferSummaryOnReload);
        // Both boxes are hidden in a fresh wizard, so the test shows them before using them.
        checkBox(wizard, "m_chkBoxAdvWizardConfig")->show();
        checkBox(wizard, "m_chkBoxAdvSummaryConfig")->show();
        wizard.setStartPage(wizard.reviewPage);
        wizard.showPage(wizard.modePage);
        // The two boxes act as one setting: false is carried into the summary, and the true set
        // there is carried back.
        checkBox(wizard, "m_chkBoxAdvWizardConfig")->setChecked(false);
        click(wizard, "m_btnShowAsSummary");
        QVERIFY(!checkBox(wizard, "m_chkBoxAdvSummaryConfig")->isChecked());
        checkBox(wizard, "m_chkBoxAdvSummaryConfig")->setChecked(true);
        click(wizard, "m_btnShowAsWizard");
        QVERIFY(checkBox(wizard, "m_chkBoxAdvWizardConfig")->isChecked());
    }

    void hiddenOptionsHideTheirControls()
    {
        CTestWizard wizard;
        wizard.showPage(wizard.modePage);
        // Checked first, so the hidden state afterwards is known to come from the option.
        QVERIFY(shown(wizard, "m_chkBoxShowAsWizard"));
        wizard.setHiddenOptions(CCustomWizard::kHideShowAsWizardNextTime);
        QVERIFY(!shown(wizard, "m_chkBoxShowAsWizard"));
        wizard.hideShowAsWizardOptions();
        QVERIFY(!shown(wizard, "m_btnShowAsWizard"));
    }

    void selectSummaryTabByIdFallsBackToTheFirstTab()
    {
        CTestWizard wizard;
        wizard.setSummaryTabMode(1);
        const QStringList texts{QStringLiteral("RTK"), QStringLiteral("MERIDEX"), QStringLiteral("PSRDIFF"),
                                QStringLiteral("SBAS")};
        for (int i = 0; i < texts.size(); ++i)
            wizard.summaryTabBar()->addTab(texts.at(i));
        wizard.addSummaryTabPage(3, wizard.reviewPage);
        wizard.addSummaryTabPage(0, wizard.modePage);

        // 0x104 has to land on the SBAS tab at index 3, while 9 fits no tab here and selects index
        // 0.
        wizard.selectSummaryTabById(0x104);
        QCOMPARE(wizard.summaryTabBar()->currentIndex(), 3);
        QVERIFY2(wizard.currentPage() == nullptr, "selecting a tab shows nothing");
        wizard.selectSummaryTabById(9);
        QCOMPARE(wizard.summaryTabBar()->currentIndex(), 0);
    }

    void summaryTabPagesAreRecordedOnlyInTabMode1()
    {
        CTestWizard wizard;
        wizard.summaryTabBar()->addTab(QStringLiteral("RTK"));
        // setSummaryTabMode(1) was not called, so this page is not recorded for the tab and the
        // click below finds nothing to show.
        wizard.addSummaryTabPage(0, wizard.reviewPage);
        wizard.showPage(wizard.modePage);
        QMetaObject::invokeMethod(&wizard, "on_m_tabBar_tabBarClicked", Q_ARG(int, 0));
        QCOMPARE(wizard.currentPage(), wizard.modePage);
    }

    void autoConfigureOneSubmitsAtOnce()
    {
        CTestWizard wizard;
        wizard.setLoaderTimeoutMs(kTestTimeoutMs);
        QSignalSpy lists(&wizard, &CCustomWizard::sendCommandList);
        wizard.showPage(wizard.reviewPage);
        // 2 sends nothing, whereas 1 submits within the call itself, so the spy can be checked
        // without waiting.
        wizard.setAutoConfigure(2);
        QCOMPARE(lists.count(), 0);
        wizard.setAutoConfigure(1);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(wizard.isDisableRequested(), 1);
        wizard.setAutoConfigure(0);
        QCOMPARE(wizard.autoConfigure(), 0);
        wizard.setWizardConfigMode(CCustomWizard::kGuidedConfigMode);
        QCOMPARE(wizard.getWizardConfigMode(), 0);
    }

    void pageWithoutTheInterfaceIsIgnored()
    {
        CTestWizard wizard;
        // A plain QWidget lacks the wizard page interface, so neither adding nor showing it makes
        // it the current page.
        auto* plain = new QWidget(&wizard);
        wizard.addPage(plain);
        wizard.showPage(plain);
        QVERIFY(wizard.currentPage() == nullptr);
        wizard.addPage(nullptr);
        // With no current page, Next has nothing to copy from and nowhere to go, and the call must
        // leave that unchanged.
        QMetaObject::invokeMethod(&wizard, "on_m_btnNext_clicked", Q_ARG(bool, false));
        QVERIFY(wizard.currentPage() == nullptr);
    }

    void disabledButtonsGetTheFadedStyle()
    {
        CTestWizard wizard;
        wizard.setNextDisabled(true);
        QVERIFY(!button(wizard, "m_btnNext")->isEnabled());
        // The faded style is the enabled colour at alpha 10: #00938f is 0, 147, 143.
        QCOMPARE(button(wizard, "m_btnNext")->styleSheet(),
                 QStringLiteral("background-color: rgba(0, 147, 143, 10);color:white;"));
        wizard.setSubmitDisabled(false);
        QCOMPARE(button(wizard, "m_btnSubmit")->styleSheet(), QStringLiteral("background-color:#00938f;color:white;"));
    }
};

QTEST_MAIN(TestCustomWizard)
#include "tst_customwizard.moc"
