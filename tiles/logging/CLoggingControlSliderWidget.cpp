/*
 * Runs the logging panel: shows the current profile's entries as tree rows, starts and stops their
 * recording, and keeps rows, buttons and footer in step with the agent's reports. User actions and
 * agent signals come in here; log requests and receiver file commands go out through the agent.
 * setConfiguration() loads the settings, connects the agent and has the profile box make the
 * connection's own profile, so it must run before there are entries to show. Rows, agent and
 * profile box share the entry pointers, so rows must be cleared before entries are deleted, an
 * order the destructor keeps too.
 */
#include "CLoggingControlSliderWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

#include "CWidgetNotices.h"
#include "ReceiverFeatureNames.h"
#include "CAddLogsWidget.h"
#include "CConfig.h"
#include "CCustomLoader.h"
#include "CDataLoggerSettings.h"
#include "CDataLoggerSettingsWidget.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderSettings.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageFormatWidget.h"
#include "CMessageTreeWidget.h"
#include "CMessageTriggerWidget.h"
#include "CProfileComboBox.h"
#include "CReceiverProperties.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "FileLink.h"
#include "FileNameText.h"
#include "LogEntryDisplay.h"
#include "ScreenDpi.h"
#include "TilesLoggingLogCategory.h"

namespace {

const CWidgetRegistration<CLoggingControlSliderWidget> s_registration("CLoggingControlSliderWidget");

const char* const kSliderCategories[] = {"Position", "Measurement", "Navigation", "Others"};
const char kStartText[] = "Start Recording";
const char kStopText[] = "Stop Recording";
const char kLogFileClose[] = "LOGFILE CLOSE\r\n";
const char kLogFileOpen[] = "LOGFILE OPEN\r\n";
// One share for each of the five columns resizeEvent() sets. They add up to 1, so a tree 1000
// pixels wide gets columns of 150, 150, 200, 250 and 250.
const double kColumnShares[] = {0.15, 0.15, 0.20, 0.25, 0.25};
// This width and the next are for a scale of 1 and are multiplied by m_scale where they are used:
// at a scale of 1.5 the tree counts as wide from 1500 pixels.
const int kWideTree = 1000;
const int kSizeLabelTree = 800;
const int kFooterHeight = 45;
// Entries of this kind are passed over when a recording starts or stops, as they stand for a
// command and not for a log that can be requested and cancelled.
const int kCommandKind = CMessage::eKindCommand;

bool sameFormat(int a, int b)
{
    return a == b;
}

} // namespace

// ---------------------------------------------------------------------------

CLoggingControlSliderTitleBar::CLoggingControlSliderTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Logging Control Window"), eSettings | eClose, parent)
{
    setButtonToolTip(eSettings, tr("Settings"));
    setButtonToolTip(eClose, tr("Close Logging Control"));
    setStyleSheet(QStringLiteral("border:1px solid gray;background-color:%1;").arg(QColor("#f9f7f7").name()));
}

// A double click on the bar counts as a click on Close. The first signal leads to the panel's
// close notice, the second puts away the log picker and the settings dialog.
void CLoggingControlSliderTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit buttonClicked(eClose);
    // The dock that holds the panel is the window's to hide, on the close signal.
    emit hideChildWidgets();
}

// ---------------------------------------------------------------------------

CLoggingControlSliderWidget::CLoggingControlSliderWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    m_notices = new CWidgetNotices(this);
    // The form comes before the agent and the dialog: the agent is handed to the profile box and
    // the dialog to a title bar button, and buildForm() makes both.
    buildForm();
    m_agent = new CLoggingControlSliderAgent(this);
    m_profiles->setAgent(m_agent);
    m_settingsDialog = new CDataLoggerSettingsWidget(this);
    m_settingsDialog->hide();
    m_settingsDialog->setOpener(m_titleBar->button(CCustomTitleBar::eSettings));
    m_loader = new CCustomLoader(this);
    m_loader->hide();
    m_loaderTimer = new QTimer(this);
    m_loaderTimer->setInterval(kLoaderTimeoutMs);
    connect(m_loaderTimer, &QTimer::timeout, this, &CLoggingControlSliderWidget::onLoaderTimedOut);

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CLoggingControlSliderWidget::onTitleBarButtonClicked);
    connect(m_titleBar, &CLoggingControlSliderTitleBar::hideChildWidgets, this,
            &CLoggingControlSliderWidget::onHideChildWidgets);
    connect(m_settingsDialog, &CDataLoggerSettingsWidget::generateNewFile, this,
            &CLoggingControlSliderWidget::onGenerateNewFileFromSettings);
    connect(m_addLogWidget, &CCategoryItemWidget::addLogs, this, QOverload<>::of(&CLoggingControlSliderWidget::onAddLogs));
    // Sender and tree live in the same thread, so the tree is emptied before the emit returns and
    // no row is left pointing at an entry the box deletes next.
    connect(m_profiles, &CLoggingControlSliderProfiles::entriesAboutToGo, m_tree, &QTreeWidget::clear);
    connect(m_profiles, &CLoggingControlSliderProfiles::profileOpened, this,
            &CLoggingControlSliderWidget::onProfileOpened);
    connect(m_profiles, &CLoggingControlSliderProfiles::profileReloaded, this,
            &CLoggingControlSliderWidget::onProfileReloaded);
    connect(m_tree, &CMessageTreeWidget::aboutToDeleteMessage, this, &CLoggingControlSliderWidget::onDeleteMessage);
    connect(m_tree, &CMessageTreeWidget::onMessageChanged, this, &CLoggingControlSliderWidget::onProfileMessageChanged);
    connect(m_recordButton, &QPushButton::toggled, this, &CLoggingControlSliderWidget::onGlobalLoggingToggled);
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(kStatusRefreshMs);
    connect(m_statusTimer, &QTimer::timeout, this, &CLoggingControlSliderWidget::refreshRecordingStatus);
    // There is nothing to record yet. showProfile() and the picker's onAddLogs() turn the button
    // on once the tree has entries.
    m_recordButton->setEnabled(false);
    styleRecordButton();
}

CLoggingControlSliderWidget::~CLoggingControlSliderWidget()
{
    if (m_agent && m_agent->brokerage()) {
        // A recording into the receiver's own file ends with the panel: its
        // logs are cancelled first, then the file is closed.
        const QList<quint16> stopped = stopOnboardLogs();
        if (!m_agent->isOnboardLoggingActive(stopped) && receiverFileMayBeOpen())
            m_agent->sendCommand(QLatin1String(kLogFileClose));
    }
    // Saved while the profile box and the settings dialog still exist, since the profiles, the
    // stored path and the settings are all read from them.
    savePersistenceSettings();
    // The tree's rows go before the entries they show.
    m_tree->clear();
    // Deleted by hand because QObject, left to delete its children, takes no account of the agent
    // holding entries that the profile box owns.
    delete m_agent;
    m_agent = nullptr;
    // The connection's own profile goes with the box, after the rows and
    // the agent that held its entries.
    delete m_profiles;
    m_profiles = nullptr;
}

void CLoggingControlSliderWidget::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = new CLoggingControlSliderTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("titleBarWidget"));
    layout->addWidget(m_titleBar);

    m_profiles = new CLoggingControlSliderProfiles(m_scale, this);
    layout->addWidget(m_profiles);

    auto* top = new QFrame(this);
    auto* bottom = new QFrame(this);
    m_tree = new CMessageTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    // The stretch factors 1, 20 and 1 share out the spare height: the tree gets 20 parts of 22 and
    // the two empty frames one part each.
    layout->addWidget(top, 1);
    layout->addWidget(m_tree, 20);
    layout->addWidget(bottom, 1);
    m_addLogWidget = new CCategoryItemWidget(QString(), tr("Add Log"), m_tree);
    // The tree gives its rows the screen's scale; the "Add Log" button over
    // its header takes the room its scaled text needs.
    m_addLogWidget->ensurePolished();
    m_addLogWidget->adjustSize();

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("footerFrame"));
    footer->setMinimumHeight(int(kFooterHeight * m_scale));
    auto* footerLayout = new QHBoxLayout(footer);
    m_recordButton = new QPushButton(tr(kStartText), footer);
    m_recordButton->setCheckable(true);
    m_fileLinkLabel = new QLabel(footer);
    QFont linkFont = m_fileLinkLabel->font();
    linkFont.setBold(true);
    m_fileLinkLabel->setFont(linkFont);
    m_fileSizeLabel = new QLabel(footer);
    // This label also carries other failures: switchRecording() and stopRecordingAfterFailure()
    // replace its text with the reason at hand.
    m_fileMissingLabel = new QLabel(tr("Local PC file is not found. Check settings"), footer);
    m_fileMissingLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_fileMissingLabel->hide();
    m_portUnknownLabel = new QLabel(tr("Receiver port unknown: the receiver has named no port and answered no "
                                       "command, so none of its logs can be recorded."),
                                    footer);
    m_portUnknownLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_portUnknownLabel->setWordWrap(true);
    m_portUnknownLabel->hide();
    footerLayout->addWidget(m_recordButton);
    footerLayout->addWidget(m_fileLinkLabel, 1);
    footerLayout->addWidget(m_fileSizeLabel);
    footerLayout->addWidget(m_fileMissingLabel);
    footerLayout->addWidget(m_portUnknownLabel, 1);
    layout->addWidget(footer);
    scaleFormFonts(footer, m_scale);
}

// Null as long as the constructor has not made the dialog, which is why callers test the result
// before they use it.
CDataLoggerSettings* CLoggingControlSliderWidget::settings() const
{
    return m_settingsDialog ? m_settingsDialog->settings() : nullptr;
}

bool CLoggingControlSliderWidget::isRecording() const
{
    return m_agent && m_agent->isRecording();
}

namespace {
// The agent's own logs: binary, hold 1, on "THISPORT_30".
struct OwnLog
{
    quint16 id;
    int trigger;
    // Seconds between two copies of an eOnTime log; 0.0 for the eOnce logs, which have no period.
    double periodS;
};
// requiredLogs(), requestLogs() and cancelLogs() all walk this one table, so a log added here is
// listed, requested and cancelled without further changes.
const OwnLog kOwnLogs[] = {{CLoggingControlSliderAgent::kPortStatsId, eOnce, 0.0},
                           {CLoggingControlSliderAgent::kModelFeaturesId, eOnce, 0.0},
                           {CLoggingControlSliderAgent::kLogListId, eOnTime, 1.0},
                           {CLoggingControlSliderAgent::kLogFileStatusId, eOnTime, 1.0}};
const int kOwnLogHold = 1;
} // namespace

QList<quint16> CLoggingControlSliderWidget::requiredLogs()
{
    QList<quint16> ids;
    for (const OwnLog& log : kOwnLogs)
        ids << log.id;
    return ids;
}

void CLoggingControlSliderWidget::requestLogs()
{
    if (!m_agent)
        return;
    for (const OwnLog& log : kOwnLogs)
        m_agent->requestLog(log.id, eBinaryMessage, log.trigger, log.periodS, 0.0, kOwnLogHold, thisPort30());
}

void CLoggingControlSliderWidget::cancelLogs()
{
    if (!m_agent)
        return;
    // Runs from the last log to the first, the reverse of requestLogs(). The size is cast to int
    // because the loop ends when i falls below 0, which an unsigned index cannot do.
    for (int i = int(std::size(kOwnLogs)) - 1; i >= 0; --i)
        m_agent->cancelLog(kOwnLogs[i].id, eBinaryMessage, thisPort30());
}

// The text a row shows while the real file name is still open. A serial number ABC123 that passes
// unchanged gives "File(ABC123 + Timestamp.gps)"; without an agent the number is left empty.
QString CLoggingControlSliderWidget::automaticFileText() const
{
    return QStringLiteral("File(%1 + Timestamp.gps)")
        .arg(m_agent ? fileNameSafeText(m_agent->receiverSerialNumber()) : QString());
}

// ---------------------------------------------------------------------------
// Attaching

void CLoggingControlSliderWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    // Comes before createDefaultProfile() below, because the stored path of the connection's own
    // profile has to be in the profile box by then.
    loadPersistenceSettings();
    if (!m_agent) {
        m_agent = new CLoggingControlSliderAgent(this);
        m_profiles->setAgent(m_agent);
    }
    // The unique connections here let setConfiguration() run again on the same agent without a
    // slot being called twice for one signal.
    connect(m_agent, &CLoggingControlSliderAgent::refreshPorts, this, &CLoggingControlSliderWidget::onUpdatePorts,
            Qt::UniqueConnection);
    connect(m_agent, &CLoggingControlSliderAgent::updateLogFileName, this,
            &CLoggingControlSliderWidget::onUpdateLogFileName, Qt::UniqueConnection);
    connect(m_agent, &CLoggingControlSliderAgent::updateLogFileSize, this,
            &CLoggingControlSliderWidget::onUpdateLogFileSize, Qt::UniqueConnection);
    connect(m_agent, &CLoggingControlSliderAgent::updateRecordingStatus, this,
            &CLoggingControlSliderWidget::onUpdateRecordingStatus, Qt::UniqueConnection);
    connect(m_agent, &CLoggingControlSliderAgent::updateOnBoardFileStatus, this,
            &CLoggingControlSliderWidget::onUpdateOnBoardFreeSpace, Qt::UniqueConnection);
    // Queued: the failure is met inside a write, in the middle of routing a
    // received message; the recording is stopped once that is done.
    connect(m_agent, &CLoggingControlSliderAgent::recordingError, this,
            &CLoggingControlSliderWidget::onRecordingError,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(config, &CConfig::removeTiles, this, &CLoggingControlSliderWidget::onTilesRemoved, Qt::UniqueConnection);
    // The agent gets its configuration and brokerage after its signals are connected, so nothing
    // it reports while taking them is lost.
    m_agent->setConfiguration(config);
    m_agent->setBrokerage(config->brokerage());
    m_profiles->createDefaultProfile(config->name());
    showProfile();
}

// The ports a row may offer, in the agent's order. The receiver's file port is left out unless the
// model is an enclosure product; with no configuration or no receiver properties it is left out as
// well.
QList<int> CLoggingControlSliderWidget::destinationPorts() const
{
    QList<int> ports;
    const CReceiverProperties* model = m_config ? m_config->receiverProperties() : nullptr;
    const bool enclosure = model && model->isEnclosureProduct();
    if (!m_agent)
        return ports;
    for (quint32 port : m_agent->receiverPorts()) {
        if (port == CLoggingControlSliderAgent::kFilePortValue && !enclosure)
            continue;
        ports << int(port);
    }
    return ports;
}

void CLoggingControlSliderWidget::updateRowContext()
{
    CMessageTreeWidget::RowContext context;
    context.panel = this;
    context.hasAgent = m_agent != nullptr;
    context.serialNumber = m_agent ? fileNameSafeText(m_agent->receiverSerialNumber()) : QString();
    context.settings = settings();
    context.ports = destinationPorts();
    // Without receiver properties the context keeps its defaults for the periods, the generation
    // and the OnBoard choice, and knownReceiver is not set.
    if (const CReceiverProperties* model = m_config ? m_config->receiverProperties() : nullptr) {
        context.knownReceiver = true;
        context.positionPeriods = model->getPositionLogPeriods();
        context.measurementPeriods = model->getMeasurementLogPeriods();
        context.generation6 = model->getReceiverFamily() == 1;   // the generation-6 family
        // This asks the agent's full port list and not context.ports, since destinationPorts()
        // drops the file port for models that are not enclosure products, and some of those may
        // have the OnBoard choice too.
        context.onBoard = model->isZnr6AOrEnclosureProduct() && m_agent
            && m_agent->receiverPorts().contains(CLoggingControlSliderAgent::kFilePortValue);
    }
    m_tree->setRowContext(context);
}

// Builds the rows anew from the current profile. The context is renewed before the first row is
// added, so that the rows are made with the receiver's present ports and periods. Categories come
// in the order of kSliderCategories, and a group under a name outside that list gets no row.
void CLoggingControlSliderWidget::showProfile()
{
    m_tree->clear();
    CLibraryProfile* profile = currentProfile();
    if (!profile)
        return;
    updateRowContext();
    const QMap<QString, QList<CMessage*>> grouped = CLoggingControlSliderAgent::groupByCategory(profile->messages());
    for (const char* name : kSliderCategories) {
        const QString category = QLatin1String(name);
        QTreeWidgetItem* row = m_tree->categoryRow(category);
        if (!row)
            row = m_tree->addCategoryRow(category);
        for (CMessage* entry : grouped.value(category))
            m_tree->addEntryRow(row, entry);
    }
    m_recordButton->setEnabled(m_tree->hasEntries());
}

// ---------------------------------------------------------------------------
// Adding logs

void CLoggingControlSliderWidget::onAddLogs()
{
    // The loader stands for the making of the picker, which happens in this same call;
    // onLoaderTimedOut() at the end stops the timer and takes the loader away.
    m_loader->show();
    m_loader->startAnimation();
    m_loaderTimer->start();
    // The button that was pressed tells the category. A call without such a sender falls back to
    // "Position", and an empty category opens no picker.
    auto* source = qobject_cast<CCategoryItemWidget*>(sender());
    const QString category = source ? source->category() : QStringLiteral("Position");
    if (!category.isEmpty()) {
        // The picker is made on first use and kept, so it goes on with the features the agent knew
        // at that moment.
        if (!m_addLogsPicker) {
            QStringList features;
            if (m_agent) {
                // The picker looks the features' logs up by keyword; a number
                // without a keyword names no logs.
                for (const CModelFeatureInfo& feature : m_agent->modelFeatures()) {
                    const QString name = receiverFeatureName(int(feature.feature));
                    if (!name.isEmpty())
                        features << name;
                }
            }
            m_addLogsPicker = new CAddLogsWidget(features, this);
            connect(m_addLogsPicker, &CAddLogsWidget::addLogs, this,
                    QOverload<QStringList>::of(&CLoggingControlSliderWidget::onAddLogs), Qt::UniqueConnection);
        }
        m_addLogsPicker->selectCategory(category);
        const QPoint centre = mapToGlobal(rect().center());
        m_addLogsPicker->move(centre - QPoint(m_addLogsPicker->width() / 2, m_addLogsPicker->height() / 2));
        m_addLogsPicker->show();
        m_addLogsPicker->raise();
    }
    onLoaderTimedOut();
}

void CLoggingControlSliderWidget::onAddLogs(QStringList lines)
{
    CLibraryProfile* profile = currentProfile();
    if (!profile)
        return;
    // Reloading reads the profile's entries again, so it stays off while rows are recording to
    // this port.
    m_profiles->reloadButton()->setEnabled(!m_tree->isThisPortRecording());
    for (const QString& line : lines) {
        // A picked line ("LOG GPGGAA ONTIME") is stored and requested as the
        // row would be after an edit: rebuilt from its text form, so an NMEA
        // sentence carries no format letter and an ONTIME log its period.
        std::unique_ptr<CMessage> picked(CMessage::fromText(line));
        // picked lives for this turn of the loop only, while entry goes on to the profile. Text
        // that cannot be parsed gives null at either step and the line is skipped.
        CMessage* entry = picked ? CMessage::fromText(CMessage::toCommand(picked.get())) : nullptr;
        if (!entry)
            continue;
        entry->setLocked(profile->isInLibrary());
        profile->addMessage(entry);
        QTreeWidgetItem* category = m_tree->categoryRow(entry->getCategory());
        // An entry whose category has no row stays in the profile but is neither shown nor
        // requested here.
        if (!category)
            continue;
        QTreeWidgetItem* row = m_tree->addEntryRow(category, entry);
        // A running recording takes in a new entry for this port at once: it is marked, given the
        // open file's name, requested unless it already is, and its row is locked. Entries for
        // other ports wait for the next start.
        if (isRecording() && entry->getPortId() == LogPort::kThisPort) {
            entry->setRecording(true);
            entry->setRecordFileName(m_agent->currentLogFileName());
            m_tree->setRowFileText(row, m_agent->currentLogFileName());
            if (!m_agent->isRequested(entry))
                m_agent->requestLog(entry, false);
            m_tree->setRowLocked(row, true);
        }
    }
    m_recordButton->setEnabled(m_tree->hasEntries());
}

void CLoggingControlSliderWidget::onHideChildWidgets()
{
    if (m_addLogsPicker && m_addLogsPicker->isVisible())
        m_addLogsPicker->hide();
    if (m_settingsDialog->isVisible())
        m_settingsDialog->onCancel();
}

void CLoggingControlSliderWidget::hideEvent(QHideEvent* event)
{
    // The settings dialog is a window of its own; it goes with the panel.
    if (m_settingsDialog->isVisible())
        m_settingsDialog->onCancel();
    QWidget::hideEvent(event);
}

void CLoggingControlSliderWidget::onLoaderTimedOut()
{
    m_loaderTimer->stop();
    m_loader->stopAnimation();
    m_loader->hide();
}

// ---------------------------------------------------------------------------
// Recording

void CLoggingControlSliderWidget::styleRecordButton()
{
    // The look follows the checked state, so this must run after that state has changed, also
    // where a signal blocker keeps onGlobalLoggingToggled() from being called.
    const bool offersStop = m_recordButton->isChecked();
    QFont font = m_recordButton->font();
    font.setBold(true);
    font.setPixelSize(int(16 * m_scale));
    m_recordButton->setFont(font);
    m_recordButton->setStyleSheet(QStringLiteral("QPushButton{color:#efeded;border-radius:%1px;background-color:%2;"
                                                 "padding:4px 12px;}QPushButton:disabled{background-color:#a5d1d1;}")
                                      .arg(int(6 * m_scale))
                                      .arg(QLatin1String(offersStop ? "#E41C45" : "#00938f")));
}

// Answers the record button. Edits in the rows are saved first, so that the requests carry what
// the rows show. When the switch fails, switchRecording() has already unchecked the button with
// its signals blocked, so the caption is left alone and only the style is renewed. Port changes
// put off during a recording are shown last, when a stop has ended the requests.
void CLoggingControlSliderWidget::onGlobalLoggingToggled(bool checked)
{
    m_fileMissingLabel->hide();
    m_tree->onSaveModifiedMessages();
    if (switchRecording(checked)) {
        m_recordButton->setText(tr(checked ? kStopText : kStartText));
        m_profiles->updateProfileButtons();
    }
    styleRecordButton();
    refreshRecordingStatus();
    showDuePorts();
}

// Starts or stops the recording of all log rows. A start checks and prepares the local file, then
// opens the receiver's file if needed and requests the logs. A stop cancels the receiver-file
// logs, releases the rows, cancels what is still requested, closes the receiver's file and closes
// the local file last. False means that the start or stop did not happen and the button has been
// unchecked.
bool CLoggingControlSliderWidget::switchRecording(bool on)
{
    CDataLoggerSettings* record = settings();
    if (!record || !m_agent) {
        qCDebug(lcTilesLogging) << "Data Logger settings is null";
        // Unchecking would otherwise emit toggled and come back through onGlobalLoggingToggled()
        // as a stop, in the middle of this call.
        const QSignalBlocker blocker(m_recordButton);
        m_recordButton->setChecked(false);
        return false;
    }
    const QList<QTreeWidgetItem*> rows = m_tree->entryRows();
    if (on) {
        // Everything that can fail is checked before the first LOG or
        // LOGFILE OPEN goes out, so a failed start leaves nothing requested.
        bool thisPort = false;
        // A local file is needed only when at least one log goes to this port. With logs for other
        // ports alone, prepareLogFile() is not called and the user is asked nothing.
        for (QTreeWidgetItem* row : rows) {
            const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
            thisPort = thisPort || (entry && entry->getKind() != kCommandKind && entry->getPortId() == LogPort::kThisPort);
        }
        // The file may ask first ("already exists"); a reconnect meanwhile
        // retires this panel, and the file is then not prepared.
        const bool prepared = !thisPort || m_agent->prepareLogFile(record);
        const QString fileName = m_agent->currentLogFileName();
        // A prepared file must also be found on disk. An empty name is no failure here, which lets
        // a start without a local file through.
        if (!prepared || (!fileName.isEmpty() && !QFileInfo::exists(fileName))) {
            const QString reason = m_agent->lastRecordingError();
            m_fileMissingLabel->setText(reason.isEmpty() ? tr("Local PC file is not found. Check settings") : reason);
            m_fileMissingLabel->show();
            // A file that was opened before the check failed is closed again, or the agent would
            // go on recording while the button offers a start.
            if (m_agent->isRecording())
                m_agent->closeLogFile();
            const QSignalBlocker blocker(m_recordButton);
            m_recordButton->setChecked(false);
            return false;
        }
    }
    bool fileOpenSent = false;
    // Stopping: the receiver-file logs are cancelled before its file closes.
    const QList<quint16> stoppedOnboard = on ? QList<quint16>() : stopOnboardLogs();
    for (QTreeWidgetItem* row : rows) {
        CMessage* entry = CMessageTreeWidget::entryOfRow(row);
        if (!entry || entry->getKind() == kCommandKind)
            continue;
        entry->setRecording(on);
        // The settings' hold replaces the entry's own before the request further down, so the log
        // is asked for with the hold the user chose.
        if (int(entry->getHold()) != record->getHoldType())
            entry->setHold(unsigned(record->getHoldType()));
        const bool thisPort = entry->getPortId() == LogPort::kThisPort;
        const bool filePort = entry->getPortId() == LogPort::kFile;
        if (on && thisPort && m_agent->isRecording()) {
            entry->setRecordFileName(m_agent->currentLogFileName());
            m_tree->setRowFileText(row, m_agent->currentLogFileName());
        }
        // After a stop the row names the file of the next start: the placeholder text under
        // automatic naming, otherwise the name in use. The agent's name is read here, ahead of
        // closeLogFile() at the end.
        if (!on && thisPort) {
            const QString text = record->isAutoFileName() ? automaticFileText() : m_agent->currentLogFileName();
            entry->setRecordFileName(text);
            m_tree->showRowNextFile(row);
            m_tree->setRowStatus(row, QString());
            m_fileLinkLabel->clear();
            m_fileSizeLabel->clear();
        }
        if (!on && filePort)
            m_tree->setRowStatus(row, QString());
        // The receiver's file is opened once, and only when it is not open.
        if (on && filePort && !fileOpenSent && m_agent->onboardFileState() != 0) {
            // State 0 stands for an open file. The command goes out ahead of the first request for
            // the file port, so the file can be open when its logs begin. m_logFileOpenSent
            // bridges the time until the receiver's reports can be relied on.
            m_agent->sendCommand(QLatin1String(kLogFileOpen));
            fileOpenSent = true;
            m_logFileOpenSent = true;
        }
        // Restarts the wait that onUpdateOnBoardFreeSpace() measures before it judges the
        // receiver's file. With several such rows the wait counts from the last one requested.
        if (on && filePort && !m_agent->isRequested(entry)) {
            m_onboardStart.start();
            m_onboardReportsSinceStart = 0;
        }
        m_tree->setRowLocked(row, on);
        // A log that is already requested is not asked for twice, and on a stop only those still
        // requested are cancelled; stopOnboardLogs() has dealt with the receiver-file ones by now.
        if (on && !m_agent->isRequested(entry))
            m_agent->requestLog(entry, false);
        else if (!on && m_agent->isRequested(entry))
            m_agent->cancelLog(entry);
    }
    if (!on) {
        // Logs requested for this recording from rows no longer shown (an
        // entry removed or replaced meanwhile) stop as well.
        const QList<CMessage*> stillRequested = m_agent->requestedEntries();
        for (CMessage* entry : stillRequested) {
            entry->setRecording(false);
            m_agent->cancelLog(entry);
        }
        // The receiver's file is closed only when this stop cancelled logs into it, the agent
        // reports no onboard logging still active, and the file may be open. Stopping a recording
        // on this port alone leaves the receiver's file as it is.
        if (!stoppedOnboard.isEmpty() && !m_agent->isOnboardLoggingActive(stoppedOnboard)
            && receiverFileMayBeOpen())
            m_agent->sendCommand(QLatin1String(kLogFileClose));
        m_logFileOpenSent = false;
    }
    if (!on && m_agent->isRecording())
        m_agent->closeLogFile();
    return true;
}

// Writes the status of one row that records to this port; other rows are left alone. With no
// elapsed text, a ONCE log with a count of 1 reads "Log Recorded" and one with a count of 0 reads
// "Recording Logs: 0". A log with 12 copies and an elapsed text shows both.
void CLoggingControlSliderWidget::onUpdateRecordingStatus(CMessage* entry)
{
    QTreeWidgetItem* row = m_tree->rowOfEntry(entry);
    if (!row || !entry->isRecording() || entry->getPortId() != LogPort::kThisPort)
        return;
    // Held at 0 before the cast, because a negative difference would become a huge unsigned
    // number: -1 would turn into 18446744073709551615 seconds.
    const QString elapsed = elapsedText(quint64(qMax<qint64>(0, entry->elapsedSeconds())));
    QString text;
    // Recorded only once a copy is in the file; until then the count says 0.
    // Whatever was asked for, the row says what the receiver reports.
    if (m_agent->isUnlistedByReceiver(entry))
        text = tr("Not logged: not in the receiver's log list");
    else if (elapsed.isEmpty() && entry->getTrigger() == eOnce && entry->getCount() > 0)
        text = tr("Log Recorded");
    else if (elapsed.isEmpty())
        text = tr("Recording Logs: %1").arg(entry->getCount());
    else
        text = tr("Recording Logs : %1   Time : %2").arg(entry->getCount()).arg(elapsed);
    m_tree->setRowStatus(row, text);
    // A copy came in: the first response may just have made the port known.
    if (!m_portUnknownLabel->isHidden() && m_agent->isReceiverPortKnown())
        m_portUnknownLabel->hide();
}

// Renews the row texts and keeps the status timer running just as long as a row records to this
// port. It is called after a start, a stop or a failure and by the timer itself, so the elapsed
// time moves on between two copies of a slow log.
void CLoggingControlSliderWidget::refreshRecordingStatus()
{
    bool thisPortRecording = false;
    if (isRecording()) {
        for (QTreeWidgetItem* row : m_tree->entryRows()) {
            CMessage* entry = CMessageTreeWidget::entryOfRow(row);
            if (!entry || entry->getPortId() != LogPort::kThisPort || !entry->isRecording())
                continue;
            thisPortRecording = true;
            // A ONCE log that has been recorded keeps saying so.
            if (entry->getTrigger() != eOnce || entry->getCount() == 0)
                onUpdateRecordingStatus(entry);
        }
    }
    if (thisPortRecording && !m_statusTimer->isActive())
        m_statusTimer->start();
    else if (!thisPortRecording)
        m_statusTimer->stop();
    // The notice concerns logs to this port alone. thisPortRecording can be true only after
    // isRecording() has found an agent, so m_agent is not touched here when it is null.
    m_portUnknownLabel->setVisible(thisPortRecording && !m_agent->isReceiverPortKnown());
}

void CLoggingControlSliderWidget::onUpdateLogFileName(QString fileName)
{
    CDataLoggerSettings* record = settings();
    if (!record) {
        qCDebug(lcTilesLogging) << "Data Logger settings is null";
        return;
    }
    // Under automatic naming the real name is settled at the start of a recording, so until then
    // the rows show the placeholder instead of the name passed in.
    const QString shown = record->isAutoFileName() && !isRecording() ? automaticFileText() : fileName;
    for (QTreeWidgetItem* row : m_tree->entryRows()) {
        const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
        if (entry && entry->getPortId() == LogPort::kThisPort)
            m_tree->setRowFileText(row, shown);
    }
    if (!isRecording())
        return;
    if (fileName.isEmpty()) {
        qCDebug(lcTilesLogging) << "Log file name is empty..";
        return;
    }
    // The middle is cut out so that the beginning and the extension stay readable. At least 50
    // pixels are allowed for, as a label that is not laid out yet may be too narrow to leave any
    // of the name.
    const QString elided =
        m_fileLinkLabel->fontMetrics().elidedText(QFileInfo(fileName).fileName(), Qt::ElideMiddle, qMax(50, m_fileLinkLabel->width()));
    // Opens a recorded data file, or only the folder of one the desktop
    // would run (a recording may be named "run.bat").
    setLabelFileLink(m_fileLinkLabel, fileName, elided);
}

void CLoggingControlSliderWidget::onUpdateLogFileSize(QString sizeText)
{
    // A size reported after the stop is dropped, or it would bring back the text that
    // switchRecording() has just cleared.
    if (m_tree->isThisPortRecording())
        m_fileSizeLabel->setText(sizeText);
}

void CLoggingControlSliderWidget::onUpdateOnBoardFreeSpace(QString freeSpace)
{
    // The receiver's file is judged once LOGFILE OPEN had time to act: from
    // the second report that comes a while after the start.
    ++m_onboardReportsSinceStart;
    // isValid() is asked first, since the elapsed time of a timer that was never started means
    // nothing. It stays false until a receiver-file log has been requested.
    const bool judged = m_onboardStart.isValid() && m_onboardReportsSinceStart >= 2
        && m_onboardStart.elapsed() >= CTimeScale::scaled(CLoggingControlSliderAgent::kListSettleMs);
    // From then on the reports tell whether the file is open.
    if (judged)
        m_logFileOpenSent = false;
    // Before the judgement the row shows the free space even if the file is not reported open, so
    // a file that is just being opened raises no false alarm.
    const QString text = judged && m_agent && m_agent->onboardFileState() != 0
        ? tr("Not logged: the receiver's file is not open")
        : freeSpace;
    for (QTreeWidgetItem* row : m_tree->entryRows()) {
        const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
        if (entry && entry->getPortId() == LogPort::kFile && entry->isRecording())
            m_tree->setRowStatus(row, text);
    }
}

void CLoggingControlSliderWidget::onUpdatePorts()
{
    if (!m_agent || !m_config)
        return;
    if (!settings()) {
        qCDebug(lcTilesLogging) << "Data Logger settings is null";
        return;
    }
    // The rows of a running recording hold the logs it asked for, locked on
    // their destinations: they are rebuilt once it stops.
    m_portsDue = !m_agent->requestedEntries().isEmpty();
    if (m_portsDue)
        return;
    // Rows are rebuilt with the receiver's ports and the OnBoard choice.
    showProfile();
    m_tree->onSaveModifiedMessages();
}

// Makes up for the rebuild that onUpdatePorts() put off. It is called after a start or stop, after
// a failure and after a row is deleted; while a request is still out it does nothing and
// m_portsDue stays set.
void CLoggingControlSliderWidget::showDuePorts()
{
    if (m_portsDue && m_agent && m_agent->requestedEntries().isEmpty())
        onUpdatePorts();
}

// Moves a running recording on to its next file. The button is looked at after the attempt: if it
// is no longer checked, the failure has been dealt with on the way and is not reported a second
// time.
void CLoggingControlSliderWidget::onGenerateNewFileFromSettings()
{
    if (!isRecording())
        return;
    // A recording whose file failed on the way has stopped and said why.
    if (!m_agent->nextLogFile(settings()) && m_recordButton->isChecked()) {
        const QString reason = m_agent->lastRecordingError();
        stopRecordingAfterFailure(reason.isEmpty() ? tr("Recording stopped: the next file could not be opened.")
                                                   : reason);
    }
}

// Leans towards open: either the receiver reports state 0, or LOGFILE OPEN was sent and no report
// has been judged since. Without the second part, a stop soon after the start would leave the file
// open, because the reported state has not caught up yet.
bool CLoggingControlSliderWidget::receiverFileMayBeOpen() const
{
    return m_agent && (m_agent->onboardFileState() == 0 || m_logFileOpenSent);
}

// Ask this after the cancelLog() of the entry being removed; it then tells whether another row
// still logs into the receiver's file.
bool CLoggingControlSliderWidget::hasRequestedOnboardEntry() const
{
    if (!m_agent)
        return false;
    for (const CMessage* entry : m_agent->requestedEntries()) {
        if (entry->getPortId() == LogPort::kFile)
            return true;
    }
    return false;
}

// Cancels the requested logs that go into the receiver's file and returns their message ids. An
// empty list tells switchRecording() that this stop has no reason to close that file.
QList<quint16> CLoggingControlSliderWidget::stopOnboardLogs()
{
    QList<quint16> stopped;
    if (!m_agent)
        return stopped;
    // Held as a list of its own, because cancelLog() changes what the agent counts as requested
    // while the loop is running.
    const QList<CMessage*> requested = m_agent->requestedEntries();
    for (CMessage* entry : requested) {
        if (entry->getPortId() != LogPort::kFile)
            continue;
        stopped << entry->getMessageId();
        m_agent->cancelLog(entry);
    }
    return stopped;
}

void CLoggingControlSliderWidget::onRecordingError(QString message)
{
    // Only a recording that was running and has lost its file stops here; a
    // start that failed has been answered already.
    if (!m_recordButton->isChecked() || isRecording())
        return;
    stopRecordingAfterFailure(message);
}

// Stops the recording as the button would, then says why. The button is unchecked with its signals
// blocked, since toggled would run the stop a second time and hide the message label. The label is
// set after the stop for the same reason, and the message box comes last, when the panel is fully
// in its stopped state and nothing of it is used afterwards.
void CLoggingControlSliderWidget::stopRecordingAfterFailure(const QString& message)
{
    if (m_agent)
        switchRecording(false);
    {
        const QSignalBlocker blocker(m_recordButton);
        m_recordButton->setChecked(false);
    }
    m_recordButton->setText(tr(kStartText));
    styleRecordButton();
    m_profiles->updateProfileButtons();
    refreshRecordingStatus();
    m_fileMissingLabel->setText(message);
    m_fileMissingLabel->show();
    showDuePorts();
    CMessageBoxService::warning(this, tr("Recording"), message, QMessageBox::Ok);
}

void CLoggingControlSliderWidget::onTilesRemoved()
{
    if (m_config)
        disconnect(m_config, &CConfig::removeTiles, this, nullptr);
    // A start still asking "already exists" says so itself.
    bool recording = false;
    // The entries' own marks are asked, since switchRecording() sets them for logs into the
    // receiver's file too, which need no local file.
    for (QTreeWidgetItem* row : m_tree->entryRows()) {
        const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
        recording = recording || (entry && entry->getKind() != kCommandKind && entry->isRecording());
    }
    if (!recording)
        return;
    // The file is named only when a local one is being written; a recording into the receiver's
    // file alone gets the shorter text.
    const QString fileName = m_agent && m_agent->isRecording() ? m_agent->currentLogFileName() : QString();
    const QString text = fileName.isEmpty()
        ? tr("The connection was made again, so the recording stopped. Start the recording again to go on.")
        : tr("The connection was made again, so the recording into '%1' stopped. What was recorded is kept in "
             "the file; start the recording again to go on.")
              .arg(QDir::toNativeSeparators(fileName));
    // Title and text are copied into the lambda and the application object is its context, so the
    // message still appears after this panel has been deleted.
    const QString title = tr("Recording");
    // Not inside the reconnect, which deletes this panel: from the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [title, text] { CMessageBoxService::warning(nullptr, title, text); });
}

// ---------------------------------------------------------------------------
// Editing entries

void CLoggingControlSliderWidget::onDeleteMessage(CMessage* entry)
{
    CLibraryProfile* profile = currentProfile();
    if (!entry || !profile)
        return;
    // The log is cancelled before the profile lets go of the entry below, because the cancel and
    // the port checks still read it.
    if (m_agent && m_agent->isRequested(entry)) {
        const bool onboard = entry->getPortId() == LogPort::kFile;
        m_agent->cancelLog(entry);
        // The last row logging into the receiver's file closes it, as Stop does.
        if (onboard && !hasRequestedOnboardEntry()) {
            if (!m_agent->isOnboardLoggingActive({entry->getMessageId()}) && receiverFileMayBeOpen())
                m_agent->sendCommand(QLatin1String(kLogFileClose));
            // Cleared with the last such row even when no close was sent, so that a later stop
            // does not take this old open command for one of its own.
            m_logFileOpenSent = false;
        }
    }
    profile->removeMessage(entry);
    m_profiles->saveProfileButton()->setEnabled(m_tree->topLevelItemCount() > 0 && !profile->isDefaultProfile());
    if (!isRecording()) {
        // Blocked so that unchecking does not run a whole stop through onGlobalLoggingToggled()
        // while the tree is still removing the row.
        const QSignalBlocker blocker(m_recordButton);
        m_recordButton->setChecked(false);
        m_recordButton->setText(tr(kStartText));
        m_fileLinkLabel->clear();
        m_fileSizeLabel->clear();
        styleRecordButton();
        // The recording ended with its last entry: other profiles open again.
        m_profiles->profileCombo()->setEnabled(true);
    }
    m_profiles->reloadButton()->setEnabled(!isRecording());
    m_recordButton->setEnabled(m_tree->hasEntries());
    // Not from inside the tree's removal of the row.
    QTimer::singleShot(0, this, &CLoggingControlSliderWidget::showDuePorts);
}

// Brings the profile up to date with an edited entry: a new message is parsed from the entry's
// command text and offered as its replacement. Text that does not parse leaves the profile as it
// was, and a replacement the profile refuses still belongs to this method and is deleted.
void CLoggingControlSliderWidget::onProfileMessageChanged(CMessage* entry)
{
    CLibraryProfile* profile = currentProfile();
    if (!entry || !profile)
        return;
    CMessage* replacement = CMessage::fromText(CMessage::toCommand(entry));
    if (!replacement)
        return;
    // Set before replaceMessage(), which is given the replacement alone and no pointer to the
    // entry it stands for.
    replacement->setNumber(entry->getNumber());
    // The profile keeps the entry it replaces alive while the row and the
    // agent still hold it.
    if (!profile->replaceMessage(replacement))
        delete replacement;
}

void CLoggingControlSliderWidget::onRecordLogFormatChanged()
{
    auto* editor = qobject_cast<CMessageFormatWidget*>(sender());
    CMessage* entry = m_tree->entryOfFormatWidget(editor);
    // A running log is requested again only when the format really differs, so choosing the same
    // format once more sends nothing. Rows that are not recording go straight to the saving of
    // edits below.
    if (entry && editor && entry->isRecording() && !sameFormat(editor->format(), entry->getFormat())) {
        // The request comes first, because onProfileMessageChanged() builds the new line from the
        // entry, which has to hold the new format by then.
        m_agent->changeRequest(entry, editor->format(), entry->getTrigger(), entry->getPeriod());
        // The profile keeps the entry's new LOG line.
        onProfileMessageChanged(entry);
    }
    m_tree->onSaveModifiedMessages();
}

void CLoggingControlSliderWidget::onRecordLogTriggerChanged()
{
    auto* editor = qobject_cast<CMessageTriggerWidget*>(sender());
    CMessage* entry = m_tree->entryOfTriggerWidget(editor);
    if (entry && editor && entry->isRecording()) {
        const int trigger = editor->triggerType();
        const double period = editor->periodText().toDouble();
        // A period field emptied to type a new period holds no period yet:
        // the log runs on at its last one.
        const bool periodChosen = trigger != eOnTime || period > 0.0;
        // Take an ONTIME log at 1 second that is to become 5: the emptied field gives 0.0 and is
        // passed over, then 5.0 differs from 1 and is requested. Other triggers need no period to
        // count as chosen.
        if (periodChosen && (trigger != entry->getTrigger() || period != entry->getPeriod())) {
            m_agent->changeRequest(entry, entry->getFormat(), trigger, period);
            onProfileMessageChanged(entry);
        }
    }
    m_tree->onSaveModifiedMessages();
}

// ---------------------------------------------------------------------------
// The profile shown

void CLoggingControlSliderWidget::onReloadProfile()
{
    m_profiles->onReloadProfile();
}

void CLoggingControlSliderWidget::onProfileOpened()
{
    showProfile();
    m_tree->onSaveModifiedMessages();
}

void CLoggingControlSliderWidget::onProfileReloaded()
{
    showProfile();
    m_recordButton->setEnabled(m_tree->hasEntries());
}

// ---------------------------------------------------------------------------
// Title bar and layout

void CLoggingControlSliderWidget::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        emit m_notices->sliderAboutToClose();
    else if (id == CCustomTitleBar::eSettings && !m_settingsDialog->isVisible())
        showSettingsDialog();
}

void CLoggingControlSliderWidget::showSettingsDialog()
{
    // Over the middle of the panel, with the keyboard, so that Escape reaches it.
    const QPoint centre = mapToGlobal(rect().center());
    // Half the dialog's size is taken off so that its middle, not its corner, lands on the centre:
    // a dialog of 400 by 300 over the point (900, 500) goes to (700, 350).
    m_settingsDialog->move(centre - QPoint(m_settingsDialog->width() / 2, m_settingsDialog->height() / 2));
    m_settingsDialog->show();
    m_settingsDialog->raise();
    m_settingsDialog->activateWindow();
}

void CLoggingControlSliderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = m_tree->width();
    // Each width is rounded down, so together the columns do not exceed the tree: 999 pixels give
    // 149, 149, 199, 249 and 249, which is 995.
    for (int column = 0; column < 5; ++column)
        m_tree->setColumnWidth(column, int(width * kColumnShares[column]));
    m_tree->setHorizontalScrollBarPolicy(width >= int(kWideTree * m_scale) ? Qt::ScrollBarAlwaysOff
                                                                          : Qt::ScrollBarAsNeeded);
    // In a narrow tree the size text gives up its place to the file link.
    m_fileSizeLabel->setVisible(width >= int(kSizeLabelTree * m_scale));
    m_addLogWidget->move(0, 0);
    if (m_addLogsPicker && m_addLogsPicker->isVisible()) {
        // An open picker is only ever made lower, not taller: one 600 high becomes 500 in a panel
        // of 500 and stays 600 in a panel of 700. It is then centred again with its new height.
        m_addLogsPicker->resize(m_addLogsPicker->width(), qMin(m_addLogsPicker->height(), height()));
        const QPoint centre = mapToGlobal(rect().center());
        m_addLogsPicker->move(centre - QPoint(m_addLogsPicker->width() / 2, m_addLogsPicker->height() / 2));
    }
}

// ---------------------------------------------------------------------------
// Settings file

void CLoggingControlSliderWidget::loadPersistenceSettings()
{
    if (!m_config)
        return;
    CDataLoggerSettings* record = settings();
    if (!record)
        return;
    // Starts from the path in use, because load() leaves it untouched when the entry stores none;
    // handing it back below then changes nothing.
    QString profilePath = m_profiles->defaultProfilePath();
    if (!CLoggingControlSliderSettings(m_config->name(), m_config->connectionType()).load(*record, profilePath))
        return;
    m_profiles->setDefaultProfilePath(profilePath);
    // The dialog's fields are filled again, since load() has changed the record without going
    // through them.
    m_settingsDialog->loadFromSettings();
}

void CLoggingControlSliderWidget::savePersistenceSettings()
{
    if (!m_config)
        return;
    // The profiles are written before the settings entry, so that the path stored next belongs to
    // a profile whose saving has already been attempted.
    m_profiles->saveProfiles();
    CLoggingControlSliderSettings(m_config->name(), m_config->connectionType())
        .save(settings(), m_profiles->defaultProfilePath(), panelLeftOpen(this));
}
