/*
 * Drives the software update panel from file choice through background check, upload, commit and
 * reset, with no person and no real receiver involved. Small helpers stand in for the dialogs and
 * record what was asked, while a ReceiverLink holds the connection and a responder that can be
 * told to fall silent, fail or drop the link at the n-th arrival of a command. A test sets up the
 * link and its receiver, then the panel, scripts the responder before clicking Upload, and lets
 * the event loop turn until the page shows the expected state. To show that nothing was sent, it
 * first waits until the receiver has heard everything written. The message-box handler, the
 * file-dialog handler, the widget registry and the time scale are shared by the whole process, so
 * a test that replaces one puts it back.
 */
#include <QtTest>

#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "CCustomToolButton.h"
#include "CMessageBoxService.h"
#include "CSoftwareUpdateFileDialogs.h"
#include "CSoftwareUpdateSliderTitleBar.h"
#include "CSoftwareUpdateStatusWidget.h"
#include "CSoftwareUpdateWidget.h"
#include "CSoftwareUpdateWidgetAgent.h"
#include "CUpdatePage.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "DataFolders.h"
#include "HeardEverything.h"
#include "PrivateHome.h"
#include "RecordCounter.h"
#include "SRecordFixtures.h"
#include "ShippedCatalogue.h"
#include "UpdateRig.h"
#include "XmlSettings.h"

using namespace SRecordFixtures;

namespace {

// Upper limit in milliseconds for one wait, not a delay: the polling waits return as soon as their
// condition holds. The checks of very large files use 30000 instead.
constexpr int kWaitMs = 8000;

// A console that says whether it records; adopted under the console's class name.
class FakeConsole : public QObject, public IConnectionWidget, public IConsolePanel
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConsolePanel)

public:
    void requestLogs() override {}
    void cancelLogs() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    bool isImporting() override { return false; }
    void stopImport() override {}
    bool isSavingData() override { return saving; }
    bool isAwaitingReset() override { return false; }
    // Starts as true, so that an upload on a connection with this console meets the recording
    // question. reconnectWhileAskingDoesNothing sets it to false for its loading row, where the
    // only question wanted is the one asked on closing.
    bool saving = true;

private:
    QString m_id;
};

// A tile registry of the console alone, for the connection's createWidgets,
// and of the real classes named.
class ConsoleOnlyRegistry : public IWidgetMakerRegistry
{
public:
    // Remembers the registry in force and installs itself in its place for as long as it lives.
    // Keep it in a scope just around createWidgets(): once it is gone, makePanel() and later tests
    // get the real classes again. Nested instances must end in reverse order, because each puts
    // back the one it found.
    explicit ConsoleOnlyRegistry(const QStringList& realClasses = {})
        : m_realClasses(realClasses)
    {
        m_previous = ConnectionWidgets::widgetMakerRegistry();
        ConnectionWidgets::installWidgetMakerRegistry(this);
    }
    ~ConsoleOnlyRegistry() override { ConnectionWidgets::installWidgetMakerRegistry(m_previous); }
    QStringList registeredWidgetClassNames() const override
    {
        return QStringList{QStringLiteral("CConsoleSliderWidget")} + m_realClasses;
    }
    // A name listed as real is passed on to the registry that was in force before, the console
    // name yields a FakeConsole, and any other name yields null. With no names given,
    // "CSoftwareUpdateWidget" therefore gives null; with that name listed, the connection gets the
    // genuine panel beside the fake console. The caller receives a new object and has to own it.
    QObject* createRegisteredWidget(const QString& className) const override
    {
        if (m_realClasses.contains(className))
            return m_previous ? m_previous->createRegisteredWidget(className) : nullptr;
        return className == QLatin1String("CConsoleSliderWidget") ? new FakeConsole : nullptr;
    }

private:
    IWidgetMakerRegistry* m_previous = nullptr;
    QStringList m_realClasses;
};

// Pictures are taken only when the environment variable names a folder, so an ordinary run grabs
// nothing. The folder must exist already, since saving a pixmap creates none, and a picture that
// cannot be written does not fail the test.
void saveShot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Records the questions and answers them with `answer`.
struct Questions
{
    QList<CMessageBoxService::Request> asked;
    // Read anew at each question, so a test can answer No to the first click and set Yes before
    // the next one. No is the start value: a question nobody planned for then declines the action.
    QMessageBox::StandardButton answer = QMessageBox::No;
    Questions()
    {
        // The handler holds this object's address, so a Questions must stay where it was built,
        // neither copied nor moved, until its destructor has taken the handler away again.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            asked << request;
            return answer;
        });
    }
    ~Questions() { CMessageBoxService::setHandler({}); }
};

// Answers the file dialogs with `path` and records what they asked.
struct Chooser
{
    QList<CSoftwareUpdateFileDialogs::Request> asked;
    // Read at the moment the dialog is asked for, so it can change between clicks. An empty path
    // plays a user who cancels the dialog.
    QString path;
    Chooser()
    {
        CSoftwareUpdateFileDialogs::setHandler([this](const CSoftwareUpdateFileDialogs::Request& request) {
            asked << request;
            return path;
        });
    }
    ~Chooser() { CSoftwareUpdateFileDialogs::setHandler({}); }
};

// Builds a receiver with a single component under key 1, in which only the model differs between
// tests. The model decides what the panel offers: with ZNR7XYZ the web content tab is disabled and
// then removed, with ZNR7KBA it can be used.
QMap<int, CVersionComponent> receiverOf(const char* model)
{
    return {{1, versionComponent(1, model, "BFN11110001", "ZNR7-1.01", "OM7MR0810RN0000")}};
}

// Waits for the background check of the file chosen last to end.
bool checked(CUpdatePage* page)
{
    // Turns the event loop while waiting, which the worker's verdict needs in order to arrive. It
    // returns true at once when the label is already hidden, so it says only that no check is
    // showing, not that the file was accepted. isHidden() looks at the label's own state and also
    // works when the window around it is not on the screen.
    return QTest::qWaitFor([page] { return page->checkingLabel()->isHidden(); }, kWaitMs);
}

// The caller owns the panel, and the pointer is null when the created object is of another class.
// Declare the ReceiverLink before the panel: locals are destroyed in reverse order, so the panel
// then goes before the configuration it was given.
std::unique_ptr<CSoftwareUpdateWidget> makePanel()
{
    return std::unique_ptr<CSoftwareUpdateWidget>(
        qobject_cast<CSoftwareUpdateWidget*>(createRegisteredWidget(QStringLiteral("CSoftwareUpdateWidget"))));
}

// The panel on the link, shown at 700 x 480.
bool showOnLink(CSoftwareUpdateWidget& panel, ReceiverLink& link)
{
    // The configuration has to be set before show(), because showing the panel is what sends its
    // log requests, and they go out over this connection.
    panel.setConfiguration(&link.config);
    panel.resize(700, 480);
    panel.show();
    return QTest::qWaitForWindowExposed(&panel);
}

} // namespace

// The update panel against the scripted receiver: files are chosen through the
// chooser service, questions through the message-box service.
class TestSoftwareUpdatePanel : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    // A member rather than a local of initTestCase(), so that the folder handed to
    // usePrivateHome() lasts for all the tests and is removed with the test object.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
    }
    void cleanupTestCase() { m_database.clear(); }

    // Takes the panel through its first steps in order: created, configured, asked for logs while
    // hidden, updated, then shown. The model here has no web content, so the second tab is first
    // disabled by the update and then gone from the tab widget once the panel is shown.
    void registersAndRequestsItsLogsOnShow()
    {
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7XYZ"));
        auto panel = makePanel();
        QVERIFY(panel);
        QCOMPARE(panel->widgetCategory(), 3);
        QCOMPARE(panel->requiredLogs(), (QList<quint16>{476, 1235, 1218, 1219, 477, 18, 72}));
        panel->setConfiguration(&link.config);
        panel->requestLogs();   // hidden: nothing
        // An empty list proves nothing while a request may still be on its way. Waiting until the
        // receiver has heard all that was written makes the next check a real proof that a hidden
        // panel asks for nothing. The other tests use the same step before they claim that
        // something was not sent.
        QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
        QVERIFY(link.receiver.requestedLogIds().isEmpty());
        QTabWidget* tabs = panel->tabWidget();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QString("Web UI Content"));
        panel->onUpdateData();   // the first update: the web tab is disabled for this model
        QVERIFY(!tabs->isTabEnabled(1));
        panel->show();
        // The requests travel over the link, so they are polled for. The comparison covers the
        // order and the absence of repeats as well: the list must equal requiredLogs() exactly,
        // which also shows that the earlier call while hidden left nothing queued.
        QTRY_COMPARE_WITH_TIMEOUT(link.receiver.requestedLogIds(), (QList<quint16>{476, 1235, 1218, 1219, 477, 18, 72}),
                                  kWaitMs);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QString("Firmware"));
        QCOMPARE(panel->titleBar()->title(), QString("Update"));
        auto* firmware = panel->page(0);
        QLabel* model = firmware->findChild<QLabel*>("label_rx_model");
        QCOMPARE(model->text(), QString("ZNR7XYZ"));
        QCOMPARE(firmware->findChild<QLabel*>("label_rx_sn")->text(), QString("BFN11110001"));
    }

    // Walks one page through four choices in a row: a good file, a cancelled dialog, a damaged
    // file and a cleared name. Each step starts from the state the one before it left, so their
    // order matters.
    void firmwarePageChoosesChecksAndClearsFiles()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        panel->setConfiguration(&link.config);
        panel->show();
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "good.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(chooser.asked.first().caption, QString("Select Firmware File"));
        QCOMPARE(chooser.asked.first().filter, QString("Firmware File(*.hex *.shex)"));
        QCOMPARE(page->fileNameEdit()->text(), QString("good.hex"));
        QVERIFY(page->errorLabel()->isHidden());
        QVERIFY(page->uploadButton()->isEnabled());
        // The next dialog opens in the folder chosen last.
        chooser.path.clear();
        page->chooseButton()->click();
        QCOMPARE(chooser.asked.at(1).folder, dir.path());
        // Cancelling leaves the earlier name in the field but does not leave Upload enabled, so a
        // name on show is no sign that a file is ready to be loaded.
        QCOMPARE(page->fileNameEdit()->text(), QString("good.hex"));
        QVERIFY(!page->uploadButton()->isEnabled());

        // A corrupt file: its reason, no upload, nothing sent.
        link.receiver.clearRecord();
        QByteArray corrupt = firmware(3);
        corrupt.replace("S70500000000FA", "S70500000000FB");
        chooser.path = writeFile(dir, "corrupt.hex", corrupt);
        page->chooseButton()->click();
        QVERIFY(checked(page));
        QVERIFY(!page->errorLabel()->isHidden());
        QCOMPARE(page->errorLabel()->text(), QString("Line 7: checksum error"));
        QVERIFY(!page->uploadButton()->isEnabled());
        saveShot(*panel, "update_refused_file");

        // Clearing the name hides the error and disables Upload.
        auto* clear = page->fileNameEdit()->findChild<QToolButton*>("clearButton");
        QVERIFY(clear);
        clear->click();
        QVERIFY(page->fileNameEdit()->text().isEmpty());
        QVERIFY(page->errorLabel()->isHidden());
        QVERIFY(!page->uploadButton()->isEnabled());
        QVERIFY(page->selectedFile().isEmpty());
        QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
        // Bytes 4 and 5 of a frame hold its message number in little-endian order, and 1 is the
        // log request. A load command, such as 476 or 1218, among the frames would fail here. An
        // empty record passes too.
        for (const QByteArray& frame : link.receiver.binaryFrames())
            QVERIFY(qFromLittleEndian<quint16>(frame.constData() + 4) == 1);   // log requests only
    }

    // Offers the web page a path that does not exist, a firmware file and a web content file. The
    // last two share the .hex suffix, so the page has to judge by what the header inside the file
    // says.
    void webContentPageTakesOnlyWebContent()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        panel->setConfiguration(&link.config);
        panel->show();
        QCOMPARE(panel->titleBar()->button(CCustomTitleBar::eClose)->toolTip(), QString("Close Firmware Update"));
        // currentUpdater() follows the tab, so the tab must be changed before the kind is
        // compared.
        panel->tabWidget()->setCurrentIndex(1);
        CUpdatePage* web = panel->page(1);
        QCOMPARE(panel->currentUpdater()->kindText(), QString("Web UI"));
        QCOMPARE(web->findChild<QLabel*>("label_fm_version")->text(), QString("-"));
        QCOMPARE(web->statusWidget()->heading(), QString("Web content is updating..."));
        Chooser chooser;
        chooser.path = dir.filePath("missing.hex");
        web->chooseButton()->click();
        QCOMPARE(chooser.asked.first().caption, QString("Select Web UI Content File"));
        QCOMPARE(chooser.asked.first().filter, QString("Web UI Content File(*.hex)"));
        // Checked straight after the click, without waiting: a path with no file behind it must be
        // turned down within the click itself, leaving no selected file.
        QVERIFY(!web->uploadButton()->isEnabled());
        QVERIFY(web->selectedFile().isEmpty());
        chooser.path = writeFile(dir, "fw.hex", firmware(2));
        web->chooseButton()->click();
        QVERIFY(checked(web));
        QCOMPARE(web->errorLabel()->text(),
                 QString("Incorrect firmware type found. Expected Web UI, found Firmware instead"));
        QVERIFY(!web->uploadButton()->isEnabled());
        // Same kind of data as the refused file, but the header names the type WEB. That alone
        // turns the refusal into an accepted file.
        chooser.path = writeFile(dir, "web.hex", firmware(2, 250, 0x1000, header("ZNR7", "W1", "WEB")));
        web->chooseButton()->click();
        QVERIFY(checked(web));
        QVERIFY(web->errorLabel()->isHidden());
        QVERIFY(web->uploadButton()->isEnabled());
        QCOMPARE(web->fileNameEdit()->text(), QString("web.hex"));
    }

    // A whole load says "Firmware updated" at the end, the percentage having
    // followed the blocks the receiver accepted, whether the link stays or
    // drops once the receiver answered the commit and reported Complete.
    void wholeLoadSaysUpdated_data()
    {
        QTest::addColumn<bool>("linkDropped");
        QTest::newRow("link kept") << false;
        QTest::newRow("link dropped after the commit") << true;
    }

    // The responder is scripted and the observers are connected before Upload is clicked, because
    // the load reports its steps while the later wait turns the event loop. Both rows must end
    // with the same heading, text and 100%, so a link lost after the commit does not turn a
    // success into a failure.
    void wholeLoadSaysUpdated()
    {
        QFETCH(bool, linkDropped);
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        QSignalSpy resetStarted(CWidgetNotices::of(panel.get()), &CWidgetNotices::receiverResetStarted);
        CUpdatePage* page = panel->page(0);
        CSoftwareUpdateStatusWidget* status = page->statusWidget();
        if (!linkDropped) {
            QCOMPARE(status->warningText(), QString("DO NOT reset or, power off the device"));
            QCOMPARE(status->heading(), QString("Firmware is updating..."));
        }
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(40));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        if (!linkDropped)
            saveShot(*panel, "update_chosen_file");
        QVERIFY(page->uploadButton()->isEnabled());
        if (linkDropped) {
            // The receiver answers the commit, reports Complete and resets before it answers RESET.
            link.responder.silentAt(18, 1);
            // 475 is the commit. The link goes down after the answer to the first one, and since
            // the first RESET (18) is left unanswered, the success has to rest on what the
            // receiver reported before the drop.
            link.responder.dropLinkAfterAnswerAt(475, 1);
            // The keep-alive's verdict on the dropped TCP link: the device marks itself lost.
            QObject::connect(&link.responder, &CSoftloadResponder::linkDropped, link.device,
                             [&link] { link.device->setConnected(false); });
        }

        // The percentage follows the blocks the receiver accepted.
        QStringList percents;
        QObject::connect(panel->agent(), &CSoftwareUpdateWidgetAgent::updateData, page,
                         [&] { percents << status->percentText(); });
        bool updatingDuringLoad = false;
        bool webTabDisabled = false;
        QString headingDuringLoad;
        QString warningDuringLoad;
        // Takes its samples at the second block, when the load is surely under way, because the
        // end of the load resets all of these states. They are stored and compared after the wait:
        // a failing QVERIFY inside a lambda would leave only the lambda, and the test would run
        // on.
        QObject::connect(&link.responder, &CSoftloadResponder::commandHeard, page, [&](quint16 id, int n) {
            if (id == 1218 && n == 2) {
                updatingDuringLoad = link.config.isUpdateInProgress();
                webTabDisabled = !panel->tabWidget()->isTabEnabled(1);
                headingDuringLoad = status->heading();
                warningDuringLoad = status->warningText();
                if (!linkDropped)
                    saveShot(*panel, "update_progress");
            }
        });
        page->uploadButton()->click();
        QVERIFY(status->isVisible());
        // Nothing has turned the event loop since the click, so the status must already show 0%
        // and no OK button before the receiver has answered anything.
        QCOMPARE(status->percentText(), QString("0%"));
        QVERIFY(!status->isOkayVisible());
        // Waits for the OK button and the reset notice together, so the test does not depend on
        // which of the two comes first.
        QTRY_VERIFY_WITH_TIMEOUT(status->isOkayVisible() && !resetStarted.isEmpty(), kWaitMs);
        QCOMPARE(resetStarted.size(), 1);
        QVERIFY(updatingDuringLoad);
        QVERIFY(webTabDisabled);
        QCOMPARE(headingDuringLoad, QString("Firmware is updating..."));
        QCOMPARE(warningDuringLoad, QString("DO NOT reset or, power off the device"));
        // The file goes out in three blocks: two of equal size bring the load to 40% and 80%, and
        // a shorter third completes it. Comparing positions in the list proves that the values
        // came in that order.
        QVERIFY(percents.contains("40%"));
        QVERIFY(percents.contains("80%"));
        QVERIFY(percents.indexOf("40%") < percents.indexOf("80%"));
        // Asked only of the row that keeps its link. With the link dropped, no further agent
        // update is counted on to record 100%, and the text on the page is compared below instead.
        if (!linkDropped)
            QVERIFY(percents.indexOf("100%") > percents.indexOf("80%"));
        QCOMPARE(status->percentText(), QString("100%"));
        // Success is said, and the page is free again.
        QVERIFY(status->isVisible());
        saveShot(*panel, linkDropped ? "update_complete_link_dropped" : "update_complete");
        QCOMPARE(status->heading(), QString("Firmware updated"));
        QCOMPARE(status->statusText(), QString("The receiver's software was updated. The receiver is restarting."));
        QVERIFY(!status->isWarningVisible());
        QVERIFY(!page->formFrame()->graphicsEffect());
        QVERIFY(!link.config.isUpdateInProgress());
        // Holds for both rows: RESET goes out exactly once, even when the receiver restarts
        // without answering it.
        QCOMPARE(link.responder.count(18), 1);
        if (!linkDropped) {
            QVERIFY(page->chooseButton()->isEnabled());
            QVERIFY(panel->tabWidget()->isTabEnabled(1));
            status->okayButton()->click();
            QVERIFY(!status->isVisible());
        }
    }

    // After a whole load, a load the receiver fails says so and frees the
    // page; closing during a load asks, No keeps it, Yes ends it as not
    // updated.
    void uploadsFailsAndAsksBeforeClosing()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        QSignalSpy resetStarted(CWidgetNotices::of(panel.get()), &CWidgetNotices::receiverResetStarted);
        CUpdatePage* page = panel->page(0);
        CSoftwareUpdateStatusWidget* status = page->statusWidget();
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(40));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        // A whole load first (its details are wholeLoadSaysUpdated's).
        page->uploadButton()->click();
        // The reset notice marks the end of the whole load. The counts the responder has reached
        // by now carry over into the loads below, which is why those are scripted with higher
        // arrival numbers.
        QTRY_COMPARE_WITH_TIMEOUT(resetStarted.size(), 1, kWaitMs);
        QCOMPARE(status->heading(), QString("Firmware updated"));
        QVERIFY(status->isOkayVisible());
        QCOMPARE(link.responder.count(18), 1);
        status->okayButton()->click();
        QVERIFY(!status->isVisible());

        // A load the receiver fails with status 18 after its second block.
        link.responder.errorStatusAt(1218, 5, 18);
        // Arrivals are counted across loads. The first load sent three 1218 blocks, so the fifth
        // arrival scripted above is the second block of this one. If the size of the file changes,
        // this number has to change with it.
        page->uploadButton()->click();
        QCOMPARE(status->heading(), QString("Firmware is updating..."));
        QVERIFY(status->isWarningVisible());
        QTRY_VERIFY_WITH_TIMEOUT(status->isOkayVisible(), kWaitMs);
        QCOMPARE(status->statusText(),
                 QString("Error: Bad SRecord. The receiver's software was not updated; load the file again."));
        QCOMPARE(status->heading(), QString("Firmware update failed"));
        QVERIFY(!status->isWarningVisible());
        QVERIFY(!page->formFrame()->graphicsEffect());
        saveShot(*panel, "update_error");
        QVERIFY(panel->tabWidget()->isTabEnabled(1));
        QVERIFY(!link.config.isUpdateInProgress());
        QVERIFY(page->chooseButton()->isEnabled());
        // Both counts still stand at 1 from the first load: a load that fails among its blocks
        // must send neither the commit (475) nor RESET (18), and must announce no reset.
        QCOMPARE(link.responder.count(18), 1);
        QCOMPARE(link.responder.count(475), 1);
        QCOMPARE(resetStarted.size(), 1);
        status->okayButton()->click();
        QVERIFY(!status->isVisible());
        QVERIFY(page->uploadButton()->isEnabled());

        // Closing during a load asks; No keeps it, Yes ends it as not updated.
        Questions questions;
        // Each load starts with one 476, so the third arrival belongs to the third load. Leaving
        // it unanswered holds that load at its first step, long enough to press Close twice.
        link.responder.silentAt(476, 3);
        page->uploadButton()->click();
        QVERIFY(link.config.isUpdateInProgress());
        panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QString("Update in progress"));
        QCOMPARE(questions.asked.first().text, QString("Update is in progress. Are you sure you want to cancel it?"));
        QVERIFY(panel->isVisible());
        // After No the same load must still be running, as well as the panel being visible. The
        // second Close below depends on that, since it needs a load to ask about.
        QVERIFY(panel->currentUpdater()->isRunning());
        questions.answer = QMessageBox::Yes;
        panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        QVERIFY(!panel->isVisible());
        QVERIFY(!panel->currentUpdater()->isRunning());
        QVERIFY(!link.config.isUpdateInProgress());
        QVERIFY(status->statusText().contains("was not updated"));
        QCOMPARE(status->heading(), QString("Firmware update stopped"));
        QVERIFY(!status->isWarningVisible());
        QCOMPARE(resetStarted.size(), 1);
    }

    // The receiver writes its flash over seconds after the commit's OK (two
    // "Writing Flash", one "Wrote Flash", then Complete, 3 s apart). Until
    // Complete the page says so and keeps the warning; "updated" comes only
    // with Complete. Cancel in the middle leaves the outcome not known yet,
    // with the warning, until the receiver's own Complete says it was
    // updated; a link dropped right after Complete leaves the success on
    // show, and handed to the connection window, through the reset.
    void flashWrittenOverSecondsIsUpdatedOnlyAtComplete_data()
    {
        // True closes the panel between the second and the third flash status. False lets the
        // write finish and drops the link right after Complete, before any answer to RESET.
        QTest::addColumn<bool>("cancelMidWrite");
        QTest::newRow("cancel while writing") << true;
        QTest::newRow("link dropped right after Complete") << false;
    }

    void flashWrittenOverSecondsIsUpdatedOnlyAtComplete()
    {
        QFETCH(bool, cancelMidWrite);
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        QSignalSpy resetStarted(CWidgetNotices::of(panel.get()), &CWidgetNotices::receiverResetStarted);
        // Each emission carries a heading and a text for the connection window. The size of this
        // spy shows how often an outcome was handed over: twice when the write is cancelled, once
        // when it runs through.
        QSignalSpy kept(panel.get(), &CSoftwareUpdateWidget::outcomeToKeep);
        CUpdatePage* page = panel->page(0);
        CSoftwareUpdateStatusWidget* status = page->statusWidget();
        Chooser chooser;
        // The header is written out in full because its version, OM7-2, has to turn up again in
        // the text handed to the connection window.
        chooser.path = writeFile(dir, "fw.hex", firmware(40, 250, 0x2000, "S0~T~APP\r\nS0~P~ZNR7\r\nS0~V~OM7-2\r\n"));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        CTimeScale::setFactor(0.1);   // 3 s between statuses in 300 ms
        // The values 5, 5 and 6 are two "Writing Flash" and one "Wrote Flash", and 8 is the
        // Complete after them. At factor 0.1 the 3000 ms between them last 300 ms, so the four
        // statuses pass in about a second.
        link.responder.spreadFlashStatuses({5, 5, 6}, 3000);
        if (!cancelMidWrite) {
            // Restarts once its flash is written, before it answers RESET.
            link.responder.silentAt(18, 1);
            link.responder.dropLinkAfterComplete();
            QObject::connect(&link.responder, &CSoftloadResponder::linkDropped, link.device,
                             [&link] { link.device->setConnected(false); });
        }
        // What the page says at each status of the flash write.
        QStringList headings;
        QStringList texts;
        QList<bool> warnings;
        QList<int> percents;
        // Looks at the page a scaled 1000 ms after a status was sent. At factor 0.1 that is 100
        // ms, which leaves the page time to take the status in and still comes 200 ms before the
        // next one. Each sample therefore belongs to the status that set it off.
        QObject::connect(&link.responder, &CSoftloadResponder::statusSent, page, [&](qint32 value) {
            if (value == 5 || value == 6)
                QTimer::singleShot(CTimeScale::scaled(1000), page, [&] {
                    headings << status->heading();
                    texts << status->statusText();
                    warnings << status->isWarningVisible();
                    percents << status->progress();
                });
        });
        page->uploadButton()->click();
        // Two samples mean that the second "Writing Flash" has been shown and "Wrote Flash" is
        // still to come, so what follows happens in the middle of the write.
        QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 2, kWaitMs);
        QCOMPARE(headings.last(), QString("Firmware is updating..."));
        QCOMPARE(texts.first(), QString("Writing Flash: the receiver is writing the new software to its flash. It "
                                        "must not be reset or powered off until it reports Complete."));
        QVERIFY(warnings.first());
        QCOMPARE(status->warningText(), QString("DO NOT reset or, power off the device"));
        // All blocks have been accepted and committed by now, yet the progress must stay below
        // 100, because that value is kept for a load known to be complete.
        QVERIFY(percents.first() < 100);
        QVERIFY(!status->isOkayVisible());
        saveShot(*panel, "update_writing_flash");

        if (cancelMidWrite) {
            Questions questions;
            questions.answer = QMessageBox::Yes;
            panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
            CTimeScale::setFactor(1.0);
            QVERIFY(!panel->currentUpdater()->isRunning());
            QCOMPARE(status->heading(), QString("Firmware update: outcome not known yet"));
            QVERIFY(status->isWarningVisible());
            QCOMPARE(status->warningText(), QString("DO NOT reset or, power off the device"));
            QVERIFY2(status->statusText().contains("not known yet"), qPrintable(status->statusText()));
            QVERIFY(status->statusText().contains("\"Firmware Version\""));
            // The text may explain how to find out what happened, but neither of these phrases, in
            // any spelling of upper and lower case, may state a success nobody has reported yet.
            QVERIFY(!status->statusText().contains("software was updated and", Qt::CaseInsensitive));
            QVERIFY(!status->statusText().contains("receiver's software was updated", Qt::CaseInsensitive));
            QVERIFY(status->progress() < 100);
            // The warning stays with the connection window too, the panel being closed.
            QCOMPARE(kept.size(), 1);
            QCOMPARE(kept.first().at(0).toString(), QString("Firmware update: outcome not known yet"));
            QVERIFY(kept.first().at(1).toString().contains("DO NOT reset or, power off the device"));
            // Complete arrives after the cancel: no RESET goes out, and the
            // page and the connection window say what the receiver reported.
            QSignalSpy statuses(&link.responder, &CSoftloadResponder::statusSent);
            // Counts the status records that reach the program, while the spy above counts those
            // the responder sends. Comparing the two shows when the program has caught up.
            // isListening() is checked first, since a counter that hears nothing would make the
            // later wait run out for the wrong reason.
            RecordCounter taken(link.config.brokerage(), CSoftloadResponder::kStatusId);
            QVERIFY(taken.isListening());
            QTRY_VERIFY_WITH_TIMEOUT(statuses.contains(QVariantList{8}), kWaitMs);
            // The program took Complete in, and a RESET it answered with would have been heard.
            QTRY_VERIFY_WITH_TIMEOUT(taken.count() >= statuses.size(), kWaitMs);
            // The order of the three waits matters: the receiver has sent Complete, the program
            // has taken it in, and all the program wrote has been heard. Only then does a count of
            // 0 for command 18 prove that no RESET was sent in answer.
            QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
            QCOMPARE(link.responder.count(18), 0);
            QCOMPARE(resetStarted.size(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(status->heading(), QString("Firmware updated"), kWaitMs);
            QVERIFY(!status->isWarningVisible());
            QCOMPARE(status->statusText(), QString("The receiver has since reported \"Complete\": its software was "
                                                   "updated. Restart the receiver to run the new software."));
            QCOMPARE(status->progress(), 100);
            // The second handover replaces the first, so the connection window stops warning
            // against a reset once the receiver itself has reported Complete.
            QCOMPARE(kept.size(), 2);
            QCOMPARE(kept.last().at(0).toString(), QString("Firmware updated"));
            QVERIFY(!kept.last().at(1).toString().contains("DO NOT reset"));
            QVERIFY(!link.config.isUpdateInProgress());
            // The checks below belong to a write that ran to its end and would not hold here,
            // where the sampling was cut short by the cancel.
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(status->isOkayVisible(), kWaitMs);
        CTimeScale::setFactor(1.0);
        // Every status of the write said what the receiver did then, none "updated".
        QCOMPARE(texts.size(), 3);
        QVERIFY(!headings.contains("Firmware updated"));
        QCOMPARE(warnings, (QList<bool>{true, true, true}));
        QCOMPARE(texts.last(), QString("Wrote Flash: the receiver has written the new software to its flash and "
                                       "is finishing the load. It must not be reset or powered off until it "
                                       "reports Complete."));
        QCOMPARE(status->heading(), QString("Firmware updated"));
        QCOMPARE(status->statusText(), QString("The receiver's software was updated. The receiver is restarting."));
        QVERIFY(!status->isWarningVisible());
        QCOMPARE(status->progress(), 100);
        QCOMPARE(link.responder.count(18), 1);
        QCOMPARE(resetStarted.size(), 1);
        // Handed on before the reset starts, so that the connection window
        // keeps it on show through the reset and the reconnect.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().at(0).toString(), QString("Firmware updated"));
        // Carries one sentence more than the page's own status text: the version read from the
        // header of the loaded file.
        QCOMPARE(kept.first().at(1).toString(), QString("The receiver's software was updated. The receiver is "
                                                        "restarting. The file loaded holds version OM7-2."));
        saveShot(*panel, "update_complete_after_write");
    }

    // Choosing any file keeps the window answering: it is read and checked in
    // a worker thread, and one larger than any firmware is refused at once. A
    // refused file is refused with its reason.
    void choosingAFileNeverStallsTheWindow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("textMegabytes");
        QTest::addColumn<int>("sparseMegabytes");
        QTest::addColumn<QString>("message");
        // At 32 data bytes a record, 1536 * 1024 bytes make 49152 records. This fits the 16-bit
        // count of an S5 record, which ends at 65535.
        const QByteArray file = srecCatFile(randomImage(1536 * 1024, 11), 0x10000);   // 49152 records, S5
        QTest::newRow("S5, 1.5 MB") << file << 0 << 0 << QString();
        // Twice the image gives 98304 records, too many for S5, so the count has to be in an S6
        // record with its 24 bits. The row shows that both kinds are accepted.
        QTest::newRow("S6, 3 MB") << srecCatFile(randomImage(3 * 1024 * 1024, 12), 0) << 0 << 0 << QString();
        QTest::newRow("a data line removed")
            << withoutLine(file, 100) << 0 << 0
            << "Line 49156: the count record says 49152 data records, the file holds 49151";
        QByteArray changed = file;
        const int checksum = lineOffset(file, 501) - 3;
        changed[checksum] = changed[checksum] == '0' ? '1' : '0';
        QTest::newRow("a checksum changed") << changed << 0 << 0 << "Line 500: checksum error";
        QTest::newRow("truncated") << file.left(lineOffset(file, 1000) + 20) << 0 << 0
                                   << "Line 1000: byte count does not match the record length";
        QTest::newRow("web content")
            << header("ZNR7", "1", "WEB") + s3(0, "\x01\x02") + "\n" + s7() << 0 << 0
            << "Incorrect firmware type found. Expected Firmware, found Web UI instead";
        QTest::newRow("100 MB of text") << QByteArray() << 100 << 0 << "Line 1: not an S-record";
        // Refused for its size alone, so the content does not matter and is not generated. The 100
        // MB row above stays under the limit of 256 MB and has to be opened to be refused.
        QTest::newRow("300 MB") << QByteArray() << 0 << 300
                                << "The file is 300 MB, larger than any firmware or web content a receiver takes "
                                   "(at most 256 MB)";
    }

    void choosingAFileNeverStallsTheWindow()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, textMegabytes);
        QFETCH(int, sparseMegabytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath("fw.hex");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (sparseMegabytes > 0) {
            // resize() gives the file its length without passing 300 MB through the test.
            QVERIFY(file.resize(qint64(sparseMegabytes) * 1024 * 1024));
        } else if (textMegabytes > 0) {
            const QByteArray line("This is a text file and no S-record file at all.\n");
            QByteArray megabyte;
            while (megabyte.size() < 1024 * 1024)
                megabyte += line;
            // The piece is filled until it holds at least 1 MiB, so the whole file is a little
            // over 100 MiB. Writing it in pieces saves holding all of it in memory.
            for (int i = 0; i < textMegabytes; ++i)
                QCOMPARE(file.write(megabyte), qint64(megabyte.size()));
        } else {
            QCOMPARE(file.write(content), qint64(content.size()));
        }
        file.close();

        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        panel->setConfiguration(&link.config);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = path;

        // The GUI thread's longest pause, seen by a 10 ms timer.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // restart() returns the time since the last tick and begins the next span. With the window
        // answering, that is about 10 ms; while the GUI thread is busy no tick comes, and the next
        // one brings the whole pause.
        QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
        // Connected before the click, so that a verdict given during the click itself, as may
        // happen with a file refused for its size, is counted too.
        QSignalSpy checks(panel->currentUpdater(), &CSoftwareUpdate::fileChecked);
        sinceTick.start();
        ticker.start();
        page->chooseButton()->click();
        // No tick can fire while click() holds the thread, so the time spent in it is measured
        // right here. This is where reading the file in the GUI thread would show.
        longestGap = qMax(longestGap, sinceTick.restart());
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, 30000);
        QVERIFY(checked(page));
        ticker.stop();
        // Takes in the stretch since the last tick, which the stopped timer can no longer report.
        longestGap = qMax(longestGap, sinceTick.elapsed());
        QVERIFY2(longestGap < 100, qPrintable(QString("longest GUI-thread gap %1 ms").arg(longestGap)));
        // One comparison serves both kinds of row: a hidden label counts as an empty message, so
        // an accepted file must show no error and a refused one must show exactly its reason.
        QCOMPARE(page->errorLabel()->isHidden() ? QString() : page->errorLabel()->text(), message);
        QCOMPARE(page->uploadButton()->isEnabled(), message.isEmpty());
    }

    // A large checked file is let go of without a pause: chosen again, put
    // aside for a damaged one, chosen back and dropped with the panel, the
    // window keeps turning, and each file gets the verdict it always had.
    void largeFilesCheckedOneAfterAnotherNeverStallTheWindow()
    {
        QTemporaryDir dir;
        const QByteArray good = srecCatFile(randomImage(12 * 1024 * 1024, 21), 0x10000);   // about 30 MB
        QByteArray damaged = good;
        // The file ends with the count record and the terminator, so two less than the number of
        // lines is the last data record. Damage placed there is met only after nearly the whole
        // file has been read, which makes the refused check about as long as the good one.
        const int lastData = good.count('\n') - 2;
        const int checksum = lineOffset(good, lastData + 1) - 3;
        damaged[checksum] = damaged[checksum] == '0' ? '1' : '0';
        const QString goodPath = writeFile(dir, "good.hex", good);
        const QString damagedPath = writeFile(dir, "damaged.hex", damaged);
        const QString damagedMessage = QStringLiteral("Line %1: checksum error").arg(lastData);

        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        panel->setConfiguration(&link.config);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        CUpdatePage* page = panel->page(0);
        Chooser chooser;

        // The GUI thread's longest pause, seen by a 10 ms timer.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QString longestStep;
        QString step;
        QTimer ticker;
        ticker.setInterval(10);
        // Also called by hand after each click and after the panel is gone, because the timer
        // cannot report a pause while it lasts. It notes the step that was under way, so that a
        // failure names the file or the closing that held the window up.
        const auto look = [&] {
            const qint64 gap = sinceTick.restart();
            if (gap > longestGap) {
                longestGap = gap;
                longestStep = step;
            }
        };
        QObject::connect(&ticker, &QTimer::timeout, look);
        sinceTick.start();
        ticker.start();
        // The order is the point: the same file again, a large good file replaced by a damaged
        // one, and the good one back. In each round a large result from the round before has to be
        // released.
        const QList<QPair<QString, QString>> choices{{goodPath, QString()},
                                                      {goodPath, QString()},
                                                      {damagedPath, damagedMessage},
                                                      {goodPath, QString()}};
        for (const auto& choice : choices) {
            step = QFileInfo(choice.first).fileName();
            // A new spy for each round, so that a size of 1 always means the verdict on this
            // choice and no earlier one.
            QSignalSpy checks(panel->currentUpdater(), &CSoftwareUpdate::fileChecked);
            chooser.path = choice.first;
            page->chooseButton()->click();
            look();
            QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, 30000);
            QVERIFY(checked(page));
            QCOMPARE(checks.at(0).at(0).toBool(), choice.second.isEmpty());
            QCOMPARE(page->errorLabel()->isHidden() ? QString() : page->errorLabel()->text(), choice.second);
            QCOMPARE(page->uploadButton()->isEnabled(), choice.second.isEmpty());
        }
        step = QStringLiteral("panel closed");
        // Destroys the panel while it still holds the result for the last 30 MB file. After this
        // line the page pointer is dangling and must not be used.
        panel.reset();
        look();
        // Keeps the timer running a little longer, so that a pause caused by clean-up after the
        // destructor is seen as well.
        QTest::qWait(100);
        ticker.stop();
        look();
        QVERIFY2(longestGap < 100,
                 qPrintable(QString("longest GUI-thread gap %1 ms (%2)").arg(longestGap).arg(longestStep)));
    }

    // A file is read again at the upload only when it changed since its check.
    void uploadRereadsOnlyAFileThatChanged()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        panel->setConfiguration(&link.config);
        panel->show();
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        CSoftwareUpdate* engine = panel->currentUpdater();
        QSignalSpy checks(engine, &CSoftwareUpdate::fileChecked);
        // Leaves the load's first command unanswered, so the engine is still running when the next
        // lines look at it.
        link.responder.silentAt(476, 1);
        page->uploadButton()->click();
        QVERIFY(engine->isRunning());
        // No new verdict, although the load has started: the file has not changed since it was
        // checked, so that result is used as it is.
        QCOMPARE(checks.size(), 0);
        engine->stop();

        // Broken since: checked first, and nothing goes to the receiver.
        QVERIFY(!writeFile(dir, "fw.hex", firmware(3).left(200)).isEmpty());
        link.responder.resume();
        page->uploadButton()->click();
        QVERIFY(!engine->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, kWaitMs);
        QCOMPARE(page->errorLabel()->text(), QString("Line 4: odd number of hexadecimal digits"));
        QVERIFY(!page->statusWidget()->isVisible());
        QVERIFY(!page->uploadButton()->isEnabled());
        QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
        // The one 476 counted is from the first upload, which was stopped. The refused one has
        // added none.
        QCOMPARE(link.responder.count(476), 1);
    }

    // A link lost while the file is checked again for an upload: no load
    // starts on it, and the page says why.
    void linkLostWhileCheckingForAnUploadStartsNothing()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        CSoftwareUpdate* engine = panel->currentUpdater();
        QSignalSpy checks(engine, &CSoftwareUpdate::fileChecked);
        // A file of four blocks of data in place of three counts as changed, so the click below
        // starts a check and not a load.
        QVERIFY(!writeFile(dir, "fw.hex", firmware(4)).isEmpty());
        page->uploadButton()->click();
        QVERIFY(engine->isCheckingFile());
        // Comes before the event loop turns again, so the link is already lost when the verdict of
        // the check is delivered. The file itself is valid, which leaves the lost link as the only
        // reason not to start.
        link.device->setConnected(false);
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, kWaitMs);
        QVERIFY(!engine->isRunning());
        QVERIFY(!link.config.isUpdateInProgress());
        QCOMPARE(page->errorLabel()->text(),
                 QString("The connection to the receiver is lost: the load was not started and nothing was sent."));
        QVERIFY(page->errorLabel()->isVisible());
        QVERIFY(!page->statusWidget()->isVisible());
        QVERIFY(page->chooseButton()->isEnabled());
        QVERIFY(panel->tabWidget()->isTabEnabled(1));
        QCOMPARE(link.responder.count(476), 0);
    }

    // Upload on a file that changed has it checked again first: from then on
    // the user can change neither the tab nor the file, as while the load
    // runs, so the load that follows the check is never left without its page
    // or its file.
    void uploadWaitingForItsCheckKeepsItsTabAndFile_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("file still valid") << true;
        QTest::newRow("file broken since") << false;
    }

    void uploadWaitingForItsCheckKeepsItsTabAndFile()
    {
        QFETCH(bool, valid);
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        CSoftwareUpdate* engine = panel->currentUpdater();
        QSignalSpy checks(engine, &CSoftwareUpdate::fileChecked);
        QSignalSpy finished(engine, &CSoftwareUpdate::finished);
        // The new content differs from what was checked in both rows, so either way Upload goes
        // through a check first. The row decides only how that check ends.
        QVERIFY(!writeFile(dir, "fw.hex", valid ? firmware(4) : firmware(4).left(200)).isEmpty());
        page->uploadButton()->click();
        QVERIFY(engine->isCheckingFile());
        // A tab change the user cannot make does not happen.
        QTabBar* tabs = panel->tabWidget()->tabBar();
        // A mouse click on the tab bar takes the way a user takes and is stopped by a disabled
        // tab. setCurrentIndex() would be a request by the program and would not test that.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(panel->tabWidget()->currentIndex(), 0);
        auto* clear = page->fileNameEdit()->findChild<QToolButton*>("clearButton");
        QVERIFY(clear);
        clear->click();
        // The clear button is pressed as well and must have no effect. Were the name dropped here,
        // the load that follows the check would have no file.
        QCOMPARE(page->fileNameEdit()->text(), QString("fw.hex"));
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 1, kWaitMs);
        if (valid) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
            QCOMPARE(engine->outcome(), CSoftwareUpdate::eComplete);
            QCOMPARE(page->statusWidget()->heading(), QString("Firmware updated"));
        } else {
            QVERIFY(!engine->isRunning());
            QCOMPARE(page->errorLabel()->text(), QString("Line 4: odd number of hexadecimal digits"));
            QVERIFY(!page->statusWidget()->isVisible());
            QCOMPARE(link.responder.count(476), 0);
        }
        // Checked for both rows: whether the upload ended in a finished load or in a refusal, what
        // was locked at the click has to be free again.
        QVERIFY(panel->tabWidget()->isTabEnabled(1));
        QVERIFY(page->chooseButton()->isEnabled());
        QVERIFY(page->fileNameEdit()->isEnabled());
        QVERIFY(!page->formFrame()->graphicsEffect());
    }

    // A file that changes again while Upload has it checked is checked anew
    // in the background: the window never reads it itself, and the load
    // carries the file as it is now.
    void fileChangedWhileCheckedForAnUploadIsCheckedAgainOffTheWindow()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        QVERIFY(showOnLink(*panel, link));
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        CSoftwareUpdate* engine = panel->currentUpdater();
        QSignalSpy checks(engine, &CSoftwareUpdate::fileChecked);
        const QByteArray large = srecCatFile(randomImage(12 * 1024 * 1024, 5), 0x10000);   // about 30 MB
        // The GUI thread's longest pause from the change on, seen by a 10 ms timer.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
        // Once the check of the upload has read the file, before its verdict
        // is in, the file is replaced by a large one.
        bool replaced = false;
        // Acts at the first report of 100% only. The check of the large file reaches 100% as well,
        // and without the flag it would replace the file again each time and call for yet another
        // check. The timing starts after the write, so the test's own writing of 30 MB is not
        // counted as a pause.
        QObject::connect(engine, &CSoftwareUpdate::fileCheckProgress, [&](int percent) {
            if (percent < 100 || replaced)
                return;
            replaced = true;
            QVERIFY(!writeFile(dir, "fw.hex", large).isEmpty());
            sinceTick.start();
            ticker.start();
        });
        link.responder.silentAt(476, 1);
        QVERIFY(!writeFile(dir, "fw.hex", firmware(4)).isEmpty());
        page->uploadButton()->click();
        // Has to outlast two checks, the second one of about 30 MB, hence the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(engine->isRunning(), 30000);
        ticker.stop();
        longestGap = qMax(longestGap, sinceTick.elapsed());
        QVERIFY(replaced);
        // One verdict for the small file that was overtaken and one for the large file. A single
        // verdict would mean that the load started on content no longer on the disk.
        QCOMPARE(checks.size(), 2);
        // Shows which file the load carries: the 12 MiB of the large image, not the few records of
        // the file the upload first checked.
        QCOMPARE(engine->file().totalDataBytes(), quint64(12 * 1024 * 1024));
        QVERIFY2(longestGap < 100, qPrintable(QString("longest GUI-thread gap %1 ms").arg(longestGap)));
        engine->stop();
    }

    void recordingQuestionGuardsTheUpload()
    {
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        auto panel = makePanel();
        {
            // The registry is needed only while createWidgets() asks it for objects. The panel was
            // made before it, since this registry, given no names, would return null for it.
            ConsoleOnlyRegistry registry;
            link.config.createWidgets();
        }
        auto* console = qobject_cast<FakeConsole*>(link.config.findWidget("CConsoleSliderWidget"));
        QVERIFY(console);
        QVERIFY(link.config.isConsoleSavingData());
        panel->setConfiguration(&link.config);
        panel->show();
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        Questions questions;
        QSignalSpy abortRecording(&link.config, &CConfig::abortFileRecording);
        // Answered with No, the start value of Questions. The upload must then leave no trace:
        // nothing sent, no status shown, no recording stopped, and Upload still enabled for the
        // second try.
        page->uploadButton()->click();
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QString("Recording in progress"));
        QCOMPARE(questions.asked.first().text,
                 QString("Current action will reset the receiver. Are  you sure you want to stop recording and continue ?"));
        QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
        QCOMPARE(link.responder.count(476), 0);
        QVERIFY(!page->statusWidget()->isVisible());
        QVERIFY(page->uploadButton()->isEnabled());
        QCOMPARE(abortRecording.size(), 0);
        questions.answer = QMessageBox::Yes;
        page->uploadButton()->click();
        QCOMPARE(abortRecording.size(), 1);
        // Yes both stops the recording and lets the load go on. The signal is there as soon as the
        // click returns, while the first command has to travel to the receiver and is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(link.responder.count(476), 1, kWaitMs);
        panel->currentUpdater()->stop();
    }

    // A reconnect (Retry on "Connection Lost") while one of the panel's
    // questions is up: the panel stays until the question returns and goes
    // after it, and the Yes then stops no recording, starts no load, cancels
    // no running load and leaves the connection's update state alone.
    void reconnectWhileAskingDoesNothing_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("recording in progress, on upload") << false;
        QTest::newRow("update in progress, on close") << true;
    }
    void reconnectWhileAskingDoesNothing()
    {
        QFETCH(bool, whileLoading);
        QTemporaryDir dir;
        ReceiverLink link;
        QVERIFY(link.open());
        link.identify(receiverOf("ZNR7KBA"));
        {
            // Here the real panel is created by the connection and not by makePanel(), because the
            // reconnect has to reach a panel that belongs to the connection.
            ConsoleOnlyRegistry registry({QStringLiteral("CSoftwareUpdateWidget")});
            link.config.createWidgets();
        }
        // A QPointer turns null when the panel is deleted, which lets the test watch for that
        // below. The connection owns the panel, so the test must not delete it.
        QPointer<CSoftwareUpdateWidget> panel =
            qobject_cast<CSoftwareUpdateWidget*>(link.config.findWidget("CSoftwareUpdateWidget"));
        QVERIFY(panel);
        auto* console = qobject_cast<FakeConsole*>(link.config.findWidget("CConsoleSliderWidget"));
        QVERIFY(console);
        console->saving = !whileLoading;
        panel->show();
        CUpdatePage* page = panel->page(0);
        Chooser chooser;
        chooser.path = writeFile(dir, "fw.hex", firmware(3));
        page->chooseButton()->click();
        QVERIFY(checked(page));
        if (whileLoading) {
            // The receiver leaves the load's first command unanswered: the
            // load keeps running.
            link.responder.silentAt(CSoftwareUpdateWidgetAgent::kSoftloadResetId, 1);
            // The count is polled so that the command is already in the responder's list when the
            // snapshot is taken. Otherwise a command sent before the reconnect could pass for one
            // sent after it.
            page->uploadButton()->click();
            QVERIFY(link.config.isUpdateInProgress());
            QTRY_COMPARE_WITH_TIMEOUT(link.responder.count(CSoftwareUpdateWidgetAgent::kSoftloadResetId), 1, kWaitMs);
        }
        QSignalSpy abortRecording(&link.config, &CConfig::abortFileRecording);
        const QList<quint16> heardBefore = link.responder.commands();
        int asked = 0;
        // Runs inside the panel's own click or close handler. It reconnects and then turns the
        // event loop for 20 ms, so that whatever the reconnect has queued gets its chance while
        // that handler is still on the stack. A panel deleted at that point would return from the
        // question into freed memory.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
            ++asked;
            link.config.doReconnect({});
            QTest::qWait(20);
            return QMessageBox::Yes;
        });
        if (whileLoading)
            panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        else
            page->uploadButton()->click();
        // The handler refers to locals of this test, so it is taken away before they go out of
        // scope.
        CMessageBoxService::setHandler({});
        QCOMPARE(asked, 1);
        QCOMPARE(abortRecording.size(), 0);
        // Only now may the panel go. Its page goes with it, so neither the page nor the panel is
        // used from here on.
        QTRY_VERIFY(!panel);
        QVERIFY(receiverHeardEverythingWritten(link.config.brokerage(), link.receiver));
        // No load command after the reconnect.
        QCOMPARE(link.responder.commands(), heardBefore);
    }

    void foldersAreSavedOnlyWhenChangedAndNeverOverAnUnreadableFile()
    {
        QTemporaryDir dir;
        const QString settings = softloadUpdateSettingsFile();
        QFile::remove(settings);
        {
            // The inner scope destroys the page before the file is read, so whatever it saves, at
            // the choice or at its end, is on the disk by then. The verdict of the check plays no
            // part, hence no wait for it.
            CFirmwareUpdatePage page;
            Chooser chooser;
            chooser.path = writeFile(dir, "fw.hex", firmware(1));
            page.chooseButton()->click();
        }
        QDomDocument document;
        QVERIFY(loadXmlDocument(settings, document));
        QCOMPARE(document.documentElement().tagName(), QString("SoftloadUpdate"));
        QCOMPARE(elementText(document, "FirmwareDir"), dir.path());
        {
            // A page of the other kind comes and goes without a choice. The firmware folder must
            // survive this, although both kinds of page may use the same settings.
            CWebContentUpdatePage web;
            QCOMPARE(CFirmwareUpdatePage::firmwareFolder(), dir.path());
        }
        // Nothing changed: the file is not written again.
        QFile file(settings);
        // Replaces the settings with text that cannot be parsed as XML, to play a damaged file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not xml <");
        file.close();
        QTemporaryDir other;
        {
            // The file comes from another folder this time, so the page does have something new to
            // save. It must still leave the unreadable file byte for byte as it is and not write a
            // fresh one over it.
            CFirmwareUpdatePage page;
            Chooser chooser;
            chooser.path = writeFile(other, "fw.hex", firmware(1));
            page.chooseButton()->click();
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not xml <"));
    }
};

// Supplies main(), which runs the private slots as tests in the order of their declaration, with
// initTestCase() first and cleanupTestCase() last. The .moc include that follows is needed because
// classes with Q_OBJECT are defined in a .cpp, and it has to stay below them.
QTEST_MAIN(TestSoftwareUpdatePanel)
#include "tst_softwareupdatepanel.moc"
#include "moc_UpdateRig.cpp"
