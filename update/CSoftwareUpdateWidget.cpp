/*
 * Runs the update panel: a title bar over a firmware tab and a web content tab, with a load engine
 * behind the current one. setConfiguration() brings the agent that talks to the receiver, showing
 * the panel requests its logs, and a tab change wires page and engine together. A chosen file is
 * checked first; Upload then starts the load at once or, through m_startWhenChecked, when the
 * check passes. During a load the agent's updates drive the engine, whose commands go out through
 * the agent. The end reopens the tabs, shows the outcome and clears the configuration's
 * in-progress flag.
 */
#include "CSoftwareUpdateWidget.h"

#include <QFrame>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CMessageBoxService.h"
#include "CSoftwareUpdateInfo.h"
#include "CSoftwareUpdateSliderTitleBar.h"
#include "CSoftwareUpdateStatusWidget.h"
#include "CSoftwareUpdateWidgetAgent.h"
#include "CTheme.h"
#include "CUpdatePage.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ScreenDpi.h"

namespace {

const CWidgetRegistration<CSoftwareUpdateWidget> s_registration("CSoftwareUpdateWidget");

// One log the panel needs, with the trigger it is requested with. Requesting, cancelling and
// listing all walk the same table, so a new row takes part in all three.
struct LogRow
{
    quint16 id;
    int trigger;
};
// ONCHANGED 1, ONCE 4.
constexpr LogRow kLogs[] = {{476, 1}, {1235, 1}, {1218, 4}, {1219, 4}, {477, 4}, {18, 4}, {72, 4}};
constexpr int kMaximumHeight = 510;
// The drag margins are plain pixels; unlike the maximum height they are not multiplied by m_scale.
constexpr int kDragTopMargin = 60;
constexpr int kDragLeftMargin = 10;

} // namespace

CSoftwareUpdateWidget::CSoftwareUpdateWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColor(CTheme::tileBackground())
    , m_scale(screenDpi() / 96.0)
{
    m_notices = new CWidgetNotices(this);
    setObjectName(QStringLiteral("CSoftwareUpdateWidget"));
    resize(482, 332);
    // Gives 510 pixels at 96 dpi and 765 at 144 dpi.
    setMaximumHeight(int(kMaximumHeight * m_scale));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CSoftwareUpdateSliderTitleBar(frame);
    m_titleBar->setObjectName(QStringLiteral("m_pSofwateUpdateTitleBar"));
    layout->addWidget(m_titleBar);
    m_tabWidget = new QTabWidget(frame);
    m_tabWidget->setObjectName(QStringLiteral("m_pSoftwareUpdateTabWidget"));
    m_tabWidget->setAutoFillBackground(false);
    // Both pages are created without a parent; addTab() puts them under the tab widget, which then
    // owns them.
    m_firmwarePage = new CFirmwareUpdatePage;
    m_webPage = new CWebContentUpdatePage;
    m_tabWidget->addTab(m_firmwarePage, tr("Firmware"));
    m_tabWidget->addTab(m_webPage, tr("Web UI Content"));
    layout->addWidget(m_tabWidget);

    setStyleSheet(QStringLiteral("QWidget {background: #ffffff;}"));
    styleTabs();
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    connect(m_tabWidget, &QTabWidget::currentChanged, this,
            &CSoftwareUpdateWidget::on_m_pSoftwareUpdateTabWidget_currentChanged);
    m_tabWidget->setCurrentIndex(eFirmwareTab);
    // setCurrentIndex() emits nothing when that tab is already current, so the slot is called by
    // hand to wire the first page and engine.
    on_m_pSoftwareUpdateTabWidget_currentChanged(m_tabWidget->currentIndex());
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CSoftwareUpdateWidget::onTitleBarButtonClicked);
}

CSoftwareUpdateWidget::~CSoftwareUpdateWidget()
{
    // A panel that goes while loading leaves the connection free to close.
    if (m_config && m_updater && m_updater->isRunning())
        m_config->setUpdateInProgress(false);
}

void CSoftwareUpdateWidget::styleTabs()
{
    QFont font = m_tabWidget->font();
    font.setPointSize(10);
    m_tabWidget->setFont(font);
    // Both tabs get one width, measured on the longer title. With a text of 90 pixels and a scale
    // of 1.25 it is int(90 * 1.25 + 20) = 132, and the height is 25.
    const int textWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("Web UI Content"));
    m_tabWidget->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 1px solid gray;background-color: %1} QTabBar::tab { height:%2px;"
                       "width:%3px;alignment: center;border: 1px solid gray;background-color: #d9d9d9;font:10pt } "
                       "QTabBar::tab:selected { background-color: #9bbdef;} QWidget{background-color: #d9d9d9} ")
            .arg(QColor(228, 28, 69).name())
            .arg(int(20 * m_scale))
            .arg(int(textWidth * m_scale + 20)));
    m_titleBar->setStyleSheet(QStringLiteral("color:#efeded;background-color:#6d6969;"));
}

CUpdatePage* CSoftwareUpdateWidget::page(int index) const
{
    return qobject_cast<CUpdatePage*>(m_tabWidget->widget(index));
}

// Null when there is no current tab or its widget does not implement the page interface; callers
// test for that before using it.
IAbstractUpdatePage* CSoftwareUpdateWidget::currentPage() const
{
    return qobject_cast<IAbstractUpdatePage*>(m_tabWidget->currentWidget());
}

// Can be called again, with the same or another configuration; a null one is ignored and leaves
// everything as it was.
void CSoftwareUpdateWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    connect(config, &CConfig::abortSoftwareUpdate, this, &CSoftwareUpdateWidget::onAbortSoftwareUpdate,
            Qt::UniqueConnection);
    // The info belongs to the agent and goes with it. The tab slot called at the end hands the new
    // agent's info to the current engine and page, so it has to run after m_agent is set.
    delete m_agent;
    m_agent = new CSoftwareUpdateWidgetAgent(this);
    m_agent->setBrokerage(config->brokerage());
    m_agent->setReceiverVersion(config);
    connect(m_agent, &CSoftwareUpdateWidgetAgent::updateData, this, &CSoftwareUpdateWidget::onUpdateData,
            Qt::UniqueConnection);
    connect(m_agent, &CSoftwareUpdateWidgetAgent::connectionLost, this, &CSoftwareUpdateWidget::onConnectionLost);
    on_m_pSoftwareUpdateTabWidget_currentChanged(m_tabWidget->currentIndex());
}

// Does nothing while the panel is hidden. Qt clears the hidden flag before it sends the show
// event, so the call from showEvent() gets through.
void CSoftwareUpdateWidget::requestLogs()
{
    if (isHidden() || !m_agent)
        return;
    for (const LogRow& row : kLogs)
        m_agent->requestLog(row.id, eBinaryMessage, row.trigger, 0, 0, 1, thisPort30());
    m_agent->listenForCommitAnswer();
}

void CSoftwareUpdateWidget::cancelLogs()
{
    if (!m_agent)
        return;
    for (const LogRow& row : kLogs)
        m_agent->cancelLog(row.id, eBinaryMessage, thisPort30());
    m_agent->stopListeningForCommitAnswer();
}

// Returns the ids in table order: 476, 1235, 1218, 1219, 477, 18, 72.
QList<quint16> CSoftwareUpdateWidget::requiredLogs()
{
    QList<quint16> ids;
    for (const LogRow& row : kLogs)
        ids << row.id;
    return ids;
}

// The current engine's commands arrive here by signal; without an agent they are dropped.
void CSoftwareUpdateWidget::sendCommand(const QString& command)
{
    if (m_agent)
        m_agent->sendCommand(command);
}

// Makes the tab's engine the current one. The engine left behind is unhooked first, so that its
// commands and its end no longer reach the panel. This also runs for a tab that is already
// current, from the constructor and from setConfiguration(), hence the unique connections.
void CSoftwareUpdateWidget::on_m_pSoftwareUpdateTabWidget_currentChanged(int index)
{
    if (m_updater) {
        // The file check stays wired: it reports to its own kind's page.
        disconnect(m_updater, &CSoftwareUpdate::showResetDialog, this, nullptr);
        disconnect(m_updater, &CSoftwareUpdate::sendCommand, this, nullptr);
        disconnect(m_updater, &CSoftwareUpdate::finished, this, nullptr);
    }
    IAbstractUpdatePage* pageInterface = qobject_cast<IAbstractUpdatePage*>(m_tabWidget->widget(index));
    // Without a page the index decides: 0 gives kind 0, anything else gives kind 1, including the
    // -1 Qt reports when no tab is left.
    const int kind = pageInterface ? pageInterface->updateKind() : (index == 0 ? 0 : 1);
    m_updater = engineFor(kind);
    if (m_updater) {
        m_updater->setInfo(m_agent ? m_agent->info() : nullptr);
        connect(m_updater, &CSoftwareUpdate::showResetDialog, this, &CSoftwareUpdateWidget::onUpdateComplete,
                Qt::UniqueConnection);
        connect(m_updater, &CSoftwareUpdate::sendCommand, this, &CSoftwareUpdateWidget::sendCommand,
                Qt::UniqueConnection);
        connect(m_updater, &CSoftwareUpdate::finished, this, &CSoftwareUpdateWidget::onUpdateFinished,
                Qt::UniqueConnection);
    }
    QWidget* pageWidget = m_tabWidget->widget(index);
    if (!pageInterface || !pageWidget)
        return;
    pageInterface->updateReceiverInfo(m_agent ? m_agent->info() : nullptr);
    if (auto* firmware = qobject_cast<CFirmwareUpdatePage*>(pageWidget))
        connect(firmware, &CFirmwareUpdatePage::clearFileSelected, this, [this, firmware] {
            if (CSoftwareUpdate* engine = engineFor(firmware->updateKind()))
                engine->onClearFileSelected();
        }, Qt::UniqueConnection);
    auto* updatePage = qobject_cast<CUpdatePage*>(pageWidget);
    connect(updatePage, &CUpdatePage::upload, this, &CSoftwareUpdateWidget::onUploadClick, Qt::UniqueConnection);
    connect(updatePage, &CUpdatePage::fileSelected, this, &CSoftwareUpdateWidget::onFileSelection,
            Qt::UniqueConnection);
}

// Finds the engine for a kind and, the first time it is seen, connects its check signals. The
// m_wiredEngines list keeps a later call from adding the lambdas again, which would handle each
// report twice. The lambdas carry the engine along because it need not be m_updater when it
// reports.
CSoftwareUpdate* CSoftwareUpdateWidget::engineFor(int kind)
{
    CSoftwareUpdate* engine = m_updaters.updaterFor(kind);
    if (engine && !m_wiredEngines.contains(engine)) {
        m_wiredEngines.append(engine);
        // Wired for the panel's life, whichever tab is current when the check ends.
        connect(engine, &CSoftwareUpdate::fileCheckProgress, this,
                [this, engine](int percent) { onFileCheckProgress(engine, percent); });
        connect(engine, &CSoftwareUpdate::fileChecked, this,
                [this, engine](bool valid) { onFileChecked(engine, valid); });
    }
    return engine;
}

CUpdatePage* CSoftwareUpdateWidget::pageForKind(int kind) const
{
    return kind == CSoftwareUpdate::eFirmware ? m_firmwarePage : m_webPage;
}

void CSoftwareUpdateWidget::onFileSelection()
{
    IAbstractUpdatePage* pageInterface = currentPage();
    if (!m_updater || !pageInterface || m_updater->isRunning())
        return;
    // Choosing a file withdraws a start still waiting for a check: the new file is loaded only
    // after another click on Upload.
    setStartWhenChecked(false);
    m_updater->setInfo(m_agent ? m_agent->info() : nullptr);
    m_updater->setFileName(pageInterface->selectedFile());
    // Read and checked in a worker thread: a large file never stalls the window.
    pageInterface->showChecking(0);
    m_updater->checkFile();
}

void CSoftwareUpdateWidget::setStartWhenChecked(bool pending)
{
    m_startWhenChecked = pending;
    // The load waiting for its check is the current tab's: the other tab is
    // closed to the user until the check ends, as while a load runs.
    setTabsEnabled(!pending);
}

// The engine's class picks the page, as the tab may have changed since the check began. When a
// load waits for this check the percentage goes into the status text, otherwise the page shows it
// as a plain check.
void CSoftwareUpdateWidget::onFileCheckProgress(CSoftwareUpdate* engine, int percent)
{
    CUpdatePage* page = pageForKind(qobject_cast<CFirmwareUpdate*>(engine) ? CSoftwareUpdate::eFirmware
                                                                          : CSoftwareUpdate::eWebContent);
    if (!page)
        return;
    if (m_startWhenChecked && engine == m_updater)
        page->setStatusText(tr("Checking the file... %1%").arg(percent));
    else
        page->showChecking(percent);
}

// Ends a check. With no load waiting on this engine, only the message is set: empty for a valid
// file, else the engine's error. With one waiting, a valid file starts the load, an invalid one
// resets the page, and one that changed meanwhile is read again with the start still pending.
void CSoftwareUpdateWidget::onFileChecked(CSoftwareUpdate* engine, bool valid)
{
    CUpdatePage* page = pageForKind(qobject_cast<CFirmwareUpdate*>(engine) ? CSoftwareUpdate::eFirmware
                                                                          : CSoftwareUpdate::eWebContent);
    if (!page)
        return;
    const QString message = valid ? QString() : engine->errorText();
    if (m_startWhenChecked && engine == m_updater) {
        // A file that changed again while it was read is checked anew: the
        // load never has it read on this thread.
        if (valid && engine->needsFileCheck()) {
            engine->checkFile();
            return;
        }
        // Has to come before startLoad(): it reopens the other tab, which a started load closes
        // again.
        setStartWhenChecked(false);
        if (!valid)
            page->resetPage();
        // Set before startLoad(), so that the reason startLoad() gives for a refusal is the
        // message that stays.
        page->setMessage(message);
        if (valid)
            startLoad();
        return;
    }
    page->setMessage(message);
}

// True means the upload must be dropped, because the user chose to keep recording. False means go
// on: nothing is being recorded, there is no configuration to ask, or the user said Yes. An answer
// other than Yes counts as No.
bool CSoftwareUpdateWidget::confirmResetWhileRecording()
{
    if (!m_config || !m_config->isConsoleSavingData())
        return false;
    // A reconnect meanwhile retires the panel: the answer is then No.
    const QMessageBox::StandardButton answer = CMessageBoxService::information(
        nullptr, tr("Recording in progress"),
        tr("Current action will reset the receiver. Are  you sure you want to stop recording and continue ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this);
    if (answer == QMessageBox::Yes) {
        // The console stops its recording, its button and its save-data logs.
        emit m_config->abortFileRecording();
        return false;
    }
    if (IAbstractUpdatePage* pageInterface = currentPage())
        pageInterface->resetPage();
    return true;
}

void CSoftwareUpdateWidget::onUploadClick()
{
    if (confirmResetWhileRecording())
        return;
    // Looked up after the question has been answered, since the panel can change while it is open.
    IAbstractUpdatePage* pageInterface = currentPage();
    if (!m_updater || !pageInterface || m_updater->isRunning())
        return;
    if (pageInterface->selectedFile().isEmpty()) {
        // Nothing chosen, nothing to load.
        pageInterface->resetPage();
        pageInterface->setMessage(QString());
        return;
    }
    m_updater->setInfo(m_agent ? m_agent->info() : nullptr);
    // The engine still holds another file than the page shows, so what it checked says nothing
    // about the chosen one.
    if (m_updater->fileName() != pageInterface->selectedFile())
        m_reloadBeforeUpload = true;
    // The file is read again only when it changed since its check (or after a
    // cancel); the load then starts once the check finds it valid.
    if (m_reloadBeforeUpload || m_updater->isCheckingFile() || m_updater->needsFileCheck()) {
        m_reloadBeforeUpload = false;
        setStartWhenChecked(true);
        pageInterface->setStatusText(tr("Checking the file... %1%").arg(0));
        // A check already under way is not started a second time; its end starts the load through
        // m_startWhenChecked.
        if (!m_updater->isCheckingFile()) {
            m_updater->setFileName(pageInterface->selectedFile());
            m_updater->checkFile();
        }
        return;
    }
    startLoad();
}

// Reached directly from Upload when the file needs no new check, otherwise from onFileChecked().
// Either way the page and the link are tested here, just before the engine starts.
void CSoftwareUpdateWidget::startLoad()
{
    IAbstractUpdatePage* pageInterface = currentPage();
    if (!m_updater || !pageInterface)
        return;
    // The link can go while the file is checked: a load is never started
    // without it, where it would only end as a receiver that stopped answering.
    if (m_config && m_config->lastStatus() != eConnected) {
        pageInterface->resetPage();
        pageInterface->setMessage(
            tr("The connection to the receiver is lost: the load was not started and nothing was sent."));
        return;
    }
    if (!m_updater->start()) {
        // A refusal shows why and sends nothing.
        pageInterface->resetPage();
        // The reason the load failed comes first; the engine's error text is used when there is
        // none.
        pageInterface->setMessage(m_updater->failureText().isEmpty() ? m_updater->errorText()
                                                                     : m_updater->failureText());
        return;
    }
    // Keeps the user on this tab: a tab change would unhook the running engine and make another
    // one current.
    setTabsEnabled(false);
    if (m_config)
        m_config->setUpdateInProgress(m_updater->isRunning());
}

void CSoftwareUpdateWidget::onUpdateData()
{
    if (!m_agent)
        return;
    // Done once, on the first data, since the agent can tell the model only after the receiver has
    // answered. The tab is just disabled here; removeWebTabIfNotTaken() takes it out later.
    if (!m_webTabChecked) {
        m_webTabChecked = true;
        if (!takesWebContent()) {
            const int webIndex = m_tabWidget->indexOf(m_webPage);
            if (webIndex >= 0)
                m_tabWidget->setTabEnabled(webIndex, false);
        }
    }
    if (!m_updater)
        return;
    m_updater->setInfo(m_agent->info());
    // The engine takes in the new data before the page is filled, so that the progress read below
    // already counts it.
    m_updater->onUpdateData();
    if (IAbstractUpdatePage* pageInterface = currentPage()) {
        pageInterface->updateReceiverInfo(m_agent->info());
        pageInterface->setProgress(m_updater->progressPercent());
        if (m_updater->isWritingFlash() && m_updater->isCommitted())
            pageInterface->setStatusText(flashStatusText(m_agent->info()->m_softloadStatus));
    }
}

namespace {
// Statuses that CSoftwareUpdateInfo has no constant for; its name table calls them "Data Verified"
// and "Verifying Data".
constexpr int kDataVerifiedStatus = 4;
constexpr int kVerifyingDataStatus = 9;
} // namespace

// Joins the status name, what the receiver is doing and the warning. Status 5 gives "Writing
// Flash: the receiver is writing the new software to its flash. It must not be reset or powered
// off until it reports Complete."
QString CSoftwareUpdateWidget::flashStatusText(int status) const
{
    // Each status says what the receiver does at that point: once it wrote
    // its flash it is no longer writing.
    QString doing;
    switch (status) {
    case CSoftwareUpdateInfo::kWritingFlash:
        doing = tr("the receiver is writing the new software to its flash.");
        break;
    case CSoftwareUpdateInfo::kWroteFlash:
        doing = tr("the receiver has written the new software to its flash and is finishing the load.");
        break;
    case kDataVerifiedStatus:
    case kVerifyingDataStatus:
        doing = tr("the receiver is checking the new software before it writes it to its flash.");
        break;
    default:
        doing = tr("the receiver has the new software and is about to write it to its flash.");
        break;
    }
    return softloadStatusText(status) + QStringLiteral(": ") + doing + QLatin1Char(' ')
           + tr("It must not be reset or powered off until it reports Complete.");
}

void CSoftwareUpdateWidget::onUpdateFinished(int outcome, const QString& text)
{
    setTabsEnabled(true);
    if (m_config)
        m_config->setUpdateInProgress(false);
    // Stored before anything is emitted, because the kept heading and texts are built from these
    // members and not from the arguments.
    m_lastOutcome = outcome;
    // Only a complete load gets a default sentence; another outcome that comes without text stays
    // empty.
    m_lastOutcomeText = text.isEmpty() && outcome == CSoftwareUpdate::eComplete
                            ? tr("The receiver's software was updated. The receiver is restarting.")
                            : text;
    if (IAbstractUpdatePage* pageInterface = currentPage()) {
        pageInterface->setProgress(m_updater ? m_updater->progressPercent() : 0);
        pageInterface->showOutcome(outcome, m_lastOutcomeText);
    }
    // The receiver may still be writing its flash: the warning stays in the
    // connection window as well, should the panel be closed or replaced. The
    // receiver's later verdict on such a load goes there too, in its place.
    if (outcome == CSoftwareUpdate::eUnconfirmed || (m_updater && m_updater->isLateVerdict()))
        emitOutcomeToKeep();
}

QString CSoftwareUpdateWidget::keptOutcomeHeading() const
{
    auto* page = qobject_cast<CUpdatePage*>(m_tabWidget->currentWidget());
    return page ? page->headingFor(m_lastOutcome) : QString();
}

// Sends both wordings at once, one for now and one for after the reconnect, because this panel may
// be gone by then.
void CSoftwareUpdateWidget::emitOutcomeToKeep()
{
    emit outcomeToKeep(keptOutcomeHeading(), keptOutcomeText(), keptOutcomeTextOnceBack());
}

QString CSoftwareUpdateWidget::keptOutcomeTextOnceBack() const
{
    // A receiver that answers again has restarted: a load it completed runs
    // now. An outcome not known yet stays not known, warning and all.
    if (m_lastOutcome != CSoftwareUpdate::eComplete)
        return keptOutcomeText();
    // Replaces "The receiver is restarting.", which no longer holds once the receiver is back; the
    // file's version is added as in keptOutcomeText().
    QString text = tr("The receiver's software was updated. The receiver has restarted and is connected again.");
    const QString version = m_updater ? m_updater->fileVersion() : QString();
    if (!version.isEmpty())
        text += QLatin1Char(' ') + tr("The file loaded holds version %1.").arg(version);
    return text;
}

// Puts together the outcome, the file's version if known and, for an unconfirmed load, the warning
// on a line of its own. A complete load of a file with version 2.0 ends in "The receiver is
// restarting. The file loaded holds version 2.0."
QString CSoftwareUpdateWidget::keptOutcomeText() const
{
    QString text = m_lastOutcomeText;
    const QString version = m_updater ? m_updater->fileVersion() : QString();
    if (!version.isEmpty())
        text += QLatin1Char(' ') + tr("The file loaded holds version %1.").arg(version);
    if (m_lastOutcome == CSoftwareUpdate::eUnconfirmed)
        text += QLatin1Char('\n') + CSoftwareUpdateStatusWidget::runningWarning();
    return text;
}

// Only the current engine is told. The other tab is closed during a load, so that is the engine
// that is loading.
void CSoftwareUpdateWidget::onConnectionLost()
{
    if (m_updater)
        m_updater->onConnectionLost();
}

bool CSoftwareUpdateWidget::takesWebContent() const
{
    return m_agent && m_agent->isWebContentModel();
}

void CSoftwareUpdateWidget::removeWebTabIfNotTaken()
{
    // The agent is tested first because takesWebContent() is also false without one, and a
    // receiver not known yet must not cost the panel its web tab.
    if (!m_agent || takesWebContent())
        return;
    const int webIndex = m_tabWidget->indexOf(m_webPage);
    // removeTab() does not delete the page, so m_webPage stays usable in pageForKind(). Once the
    // tab is gone indexOf() gives -1 and further calls do nothing.
    if (webIndex >= 0)
        m_tabWidget->removeTab(webIndex);
}

// Opens or closes every tab but the current one. Opening would also bring back a web tab that
// onUpdateData() disabled, so for a receiver that takes no web content the tab is removed right
// after.
void CSoftwareUpdateWidget::setTabsEnabled(bool enable)
{
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        if (i != m_tabWidget->currentIndex())
            m_tabWidget->setTabEnabled(i, enable);
    }
    if (enable)
        removeWebTabIfNotTaken();
}

void CSoftwareUpdateWidget::onUpdateComplete()
{
    if (m_config && m_updater)
        m_config->setUpdateInProgress(m_updater->isRunning());
    // The reconnect after the reset replaces this panel: the connection
    // window keeps the outcome on show until the user dismisses it.
    if (m_lastOutcome == CSoftwareUpdate::eComplete)
        emitOutcomeToKeep();
    emit m_notices->receiverResetStarted();
}

// Closes in one of three ways: a running load is cancelled after a question, a load waiting for
// its check is called off without one, and otherwise the logs are cancelled and the panel closes.
void CSoftwareUpdateWidget::onTitleBarButtonClicked(int id)
{
    if (id != CCustomTitleBar::eClose)
        return;
    if (m_updater && m_updater->isRunning()) {
        const QMessageBox::StandardButton answer = CMessageBoxService::question(
            nullptr, tr("Update in progress"), tr("Update is in progress. Are you sure you want to cancel it?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this);
        if (answer != QMessageBox::Yes)
            return;
        // The page keeps saying what the cancel left on the receiver.
        m_updater->stop();
        if (m_config)
            m_config->setUpdateInProgress(m_updater->isRunning());
        // Makes the next Upload check the file again, even if it is the same one.
        m_reloadBeforeUpload = true;
        close();
        return;
    }
    if (m_startWhenChecked) {
        // Closed while the file was checked for a load: no load starts.
        setStartWhenChecked(false);
        if (IAbstractUpdatePage* pageInterface = currentPage())
            pageInterface->resetPage();
    }
    cancelLogs();
    close();
}

// The configuration's abort asks no question: it withdraws a waiting start, stops the engine,
// clears the in-progress flag whatever the engine says, and resets the page before closing.
void CSoftwareUpdateWidget::onAbortSoftwareUpdate()
{
    if (!m_updater)
        return;
    setStartWhenChecked(false);
    m_updater->stop();
    if (m_config)
        m_config->setUpdateInProgress(false);
    if (IAbstractUpdatePage* pageInterface = currentPage())
        pageInterface->resetPage();
    m_reloadBeforeUpload = true;
    close();
}

void CSoftwareUpdateWidget::onClearLayoutMargins(bool compact)
{
    // Only the current tab's page is changed; the other keeps its layout.
    if (IAbstractUpdatePage* pageInterface = currentPage())
        pageInterface->setCompactLayout(compact);
}

void CSoftwareUpdateWidget::showEvent(QShowEvent* event)
{
    event->accept();
    // Asked for on each show, since closing an idle panel from the title bar cancels the logs.
    requestLogs();
    removeWebTabIfNotTaken();
    const int firmwareIndex = m_tabWidget->indexOf(m_firmwarePage);
    if (firmwareIndex >= 0)
        m_tabWidget->setTabEnabled(firmwareIndex, true);
    QWidget::showEvent(event);
}

// A press on the title bar arms the drag. Elsewhere the origin is set to a null point, which
// mouseMoveEvent() takes as no drag, and the event is passed on to the parent.
void CSoftwareUpdateWidget::mousePressEvent(QMouseEvent* event)
{
    const QRect titleArea(0, 0, m_titleBar->width(), m_titleBar->height());
    if (!titleArea.contains(event->pos())) {
        m_dragOrigin = QPoint();
        event->ignore();
        return;
    }
    event->accept();
    // mouseMoveEvent() only tests this for null; it is not used as an offset.
    m_dragOrigin = parentWidget() ? mapToParent(event->pos()) : event->pos();
}

// Puts the panel's top left corner at the cursor and then holds it within the limits. With a
// parent at (0,0) of 1000 by 700 and a panel of 482 by 332, a cursor at (900,650) gives x = 1000 -
// 482 = 518 and y = 700 - 332 - 60 = 308.
void CSoftwareUpdateWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOrigin.isNull() || !parentWidget()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QRect r = parentWidget()->geometry();
    QPoint position = parentWidget()->mapFromGlobal(event->globalPos());
    int x = qMax(position.x(), r.x() + kDragLeftMargin);
    int y = position.y();
    // The panel may rise above the parent's top by up to 60 pixels: with the parent at y 0, a
    // cursor at -80 gives -60.
    if (y <= r.y() - kDragTopMargin)
        y = r.y() - kDragTopMargin;
    if (x + width() >= r.x() + r.width())
        x = qMax(r.x(), r.x() + r.width() - width());
    if (y + height() >= r.y() + r.height() - kDragTopMargin)
        y = qMax(r.y(), r.y() + r.height() - height() - kDragTopMargin);
    move(x, y);
}

void CSoftwareUpdateWidget::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}
