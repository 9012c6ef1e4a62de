#include "CLoggingControlSliderWidget.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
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
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageFormatWidget.h"
#include "CMessageTreeWidget.h"
#include "CMessageTriggerWidget.h"
#include "CProfileComboBox.h"
#include "CProfileManager.h"
#include "CReceiverProperties.h"
#include "CWidgetMaker.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "LogEntryDisplay.h"
#include "LogEntryEditorStyle.h"
#include "ProfileFiles.h"
#include "ScreenDpi.h"
#include "TilesLoggingLogCategory.h"
#include "XmlSettings.h"

namespace {

const CWidgetRegistration<CLoggingControlSliderWidget> s_registration("CLoggingControlSliderWidget");

const char* const kSliderCategories[] = {"Position", "Measurement", "Navigation", "Others"};
const char kStartText[] = "Start Recording";
const char kStopText[] = "Stop Recording";
const char kLogFileClose[] = "LOGFILE CLOSE\r\n";
const char kLogFileOpen[] = "LOGFILE OPEN\r\n";
const char kDefaultPattern[] = "%PSN% + %timestamp% + .gps";
const double kColumnShares[] = {0.15, 0.15, 0.20, 0.25, 0.25};
const int kWideTree = 1000;
const int kSizeLabelTree = 800;
const int kFooterHeight = 45;
const int kCommandKind = CMessage::eKindCommand;

// "LoggingControlSlider.orv"
const char kRootTag[] = "LoggingControlSlider";
const char kConnectionTag[] = "Connection";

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
    CWidgetNotices::forward(this);
    buildForm();
    m_agent = new CLoggingControlSliderAgent(this);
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
    connect(m_profileCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLoggingControlSliderWidget::onProfileIndexChanged);
    connect(m_deleteButton, &QPushButton::clicked, this, &CLoggingControlSliderWidget::onDeleteProfile);
    connect(m_reloadButton, &QPushButton::clicked, this, &CLoggingControlSliderWidget::onReloadProfile);
    connect(m_saveProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderWidget::onSaveProfile);
    connect(m_newProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderWidget::onNewProfileClicked);
    connect(m_renameProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderWidget::onRenameProfileClicked);
    connect(m_profileNameEdit, &QLineEdit::returnPressed, this, &CLoggingControlSliderWidget::onProfileNameEntered);
    m_profileNameEdit->installEventFilter(this);
    connect(m_tree, &CMessageTreeWidget::aboutToDeleteMessage, this, &CLoggingControlSliderWidget::onDeleteMessage);
    connect(m_tree, &CMessageTreeWidget::onMessageChanged, this, &CLoggingControlSliderWidget::onProfileMessageChanged);
    connect(m_recordButton, &QPushButton::toggled, this, &CLoggingControlSliderWidget::onGlobalLoggingToggled);
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(kStatusRefreshMs);
    connect(m_statusTimer, &QTimer::timeout, this, &CLoggingControlSliderWidget::refreshRecordingStatus);
    m_reloadButton->setEnabled(false);
    m_recordButton->setEnabled(false);
    styleRecordButton();
}

CLoggingControlSliderWidget::~CLoggingControlSliderWidget()
{
    if (m_agent && m_agent->brokerage()) {
        // A recording into the receiver's own file ends with the panel: its
        // logs are cancelled first, then the file is closed.
        const QList<quint16> stopped = stopOnboardLogs();
        if (!m_agent->isOnboardLoggingActive(stopped) && m_agent->onboardFileState() == 0)
            m_agent->sendCommand(QLatin1String(kLogFileClose));
    }
    savePersistenceSettings();
    // The tree's rows go before the entries they show.
    m_tree->clear();
    delete m_agent;
    m_agent = nullptr;
    delete m_defaultProfile;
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

    auto* group = new QGroupBox(tr("Profiles"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* groupColumn = new QVBoxLayout(group);
    auto* groupLayout = new QHBoxLayout();
    groupColumn->addLayout(groupLayout);
    // The window's style takes the group box's border away, and with it the
    // room kept for its title: the profile row starts below the caption.
    {
        const QMargins margins = groupColumn->contentsMargins();
        groupColumn->setContentsMargins(margins.left(), group->fontMetrics().height() + margins.top(),
                                        margins.right(), margins.bottom());
    }
    auto* openLabel = new QLabel(tr("Open Profile"), group);
    openLabel->setObjectName(QStringLiteral("labelOpenProfile"));
    m_profileCombo = new CProfileComboBox(group);
    m_profileCombo->setObjectName(QStringLiteral("comboProfile"));
    m_profileCombo->setMinimumWidth(int(250 * m_scale));
    // A box and pop-up of their own: without them both take the connection
    // window's grey and lose their frame, and the open list looks see-through.
    m_profileCombo->setStyleSheet(LogEntryEditorStyle::comboStyleSheet(m_scale));
    m_profileCombo->setMinimumHeight(int(LogEntryEditorStyle::kComboMinimumHeight * m_scale));
    m_profileCombo->setToolTip(tr("The profile shown below. New makes a profile from it; "
                                  "a name typed over \"Default Profile\" does the same."));
    m_profileNameEdit = new QLineEdit(group);
    m_profileNameEdit->setObjectName(QStringLiteral("lineEditProfileName"));
    m_profileNameEdit->setMinimumWidth(int(200 * m_scale));
    m_profileNameEdit->setMinimumHeight(int(LogEntryEditorStyle::kComboMinimumHeight * m_scale));
    m_profileNameEdit->setStyleSheet(QStringLiteral("QLineEdit{background-color:white;color:black;"
                                                    "border:1px solid gray;border-radius:3px;}"));
    m_profileNameEdit->hide();
    m_saveProfileButton = new QPushButton(tr("Save Profile"), group);
    m_saveProfileButton->setObjectName(QStringLiteral("btnSaveProfile"));
    m_saveProfileButton->setFixedSize(int(100 * m_scale), int(40 * m_scale));
    m_newProfileButton = new QPushButton(tr("New"), group);
    m_newProfileButton->setObjectName(QStringLiteral("btnNewProfile"));
    m_newProfileButton->setToolTip(tr("Make a new profile from the logs shown"));
    m_renameProfileButton = new QPushButton(tr("Rename"), group);
    m_renameProfileButton->setObjectName(QStringLiteral("btnRenameProfile"));
    m_renameProfileButton->setToolTip(tr("Rename Profile"));
    m_reloadButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/reload_profile.png")), tr("Refresh"), group);
    m_reloadButton->setObjectName(QStringLiteral("btnReloadProfile"));
    m_reloadButton->setToolTip(tr("Reload Profile"));
    m_deleteButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/delete.png")), tr("Delete"), group);
    m_deleteButton->setObjectName(QStringLiteral("btnDelete"));
    m_deleteButton->setToolTip(tr("Delete Profile"));
    groupLayout->addWidget(openLabel);
    groupLayout->addWidget(m_profileCombo, 1);
    groupLayout->addWidget(m_profileNameEdit, 1);
    groupLayout->addWidget(m_saveProfileButton);
    groupLayout->addWidget(m_newProfileButton);
    groupLayout->addWidget(m_renameProfileButton);
    groupLayout->addWidget(m_reloadButton);
    groupLayout->addWidget(m_deleteButton);
    groupLayout->addStretch(1);
    m_profileStatusLabel = new QLabel(group);
    m_profileStatusLabel->setObjectName(QStringLiteral("labelProfileStatus"));
    groupColumn->addWidget(m_profileStatusLabel);
    layout->addWidget(group);
    // The title bar scales its own title; the rest of the panel is laid out
    // at 96-DPI sizes and its texts take the screen's scale here.
    scaleFormFonts(group, m_scale);
    // The line keeps its room while empty, so that the tree does not move.
    m_profileStatusLabel->setMinimumHeight(m_profileStatusLabel->fontMetrics().height());

    auto* top = new QFrame(this);
    auto* bottom = new QFrame(this);
    m_tree = new CMessageTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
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
    m_fileLinkLabel->setOpenExternalLinks(true);
    m_fileSizeLabel = new QLabel(footer);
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
    double periodS;
};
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
    for (int i = int(std::size(kOwnLogs)) - 1; i >= 0; --i)
        m_agent->cancelLog(kOwnLogs[i].id, eBinaryMessage, thisPort30());
}

QString CLoggingControlSliderWidget::automaticFileText() const
{
    return QStringLiteral("File(%1 + Timestamp.gps)")
        .arg(m_agent ? fileNameSafeText(m_agent->receiverSerialNumber()) : QString());
}

// ---------------------------------------------------------------------------
// Attaching and the default profile

void CLoggingControlSliderWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    loadPersistenceSettings();
    if (!m_agent)
        m_agent = new CLoggingControlSliderAgent(this);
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
    m_agent->setConfiguration(config);
    m_agent->setBrokerage(config->brokerage());
    createDefaultProfile();
}

void CLoggingControlSliderWidget::createDefaultProfile()
{
    const QString folder = persistentLogFilesFolder();
    QDir().mkpath(folder);
    QString name = QStringLiteral("%1_%2_%3.txt")
                       .arg(QString(m_config->name()).replace(QLatin1Char('.'), QLatin1Char('_'))
                                .replace(QLatin1Char(':'), QLatin1Char('_')),
                            fileNameSafeText(m_agent->receiverSerialNumber()),
                            CLoggingControlSliderAgent::profileTimestampText());
    // A stored name that cannot be a profile file counts as none.
    if (!m_defaultProfilePath.isEmpty() && isPlainProfileName(QFileInfo(m_defaultProfilePath).fileName()))
        name = QFileInfo(m_defaultProfilePath).fileName();
    m_defaultProfilePath = folder + QLatin1Char('/') + name;
    delete m_defaultProfile;
    m_defaultProfile = new CLibraryProfile(m_defaultProfilePath, false, true);
    m_currentProfile = m_defaultProfile;
    if (!QFileInfo::exists(m_defaultProfilePath))
        saveProfile(false);
    fillProfileCombo();
    showProfile();
}

void CLoggingControlSliderWidget::fillProfileCombo()
{
    const QSignalBlocker blocker(m_profileCombo);
    m_profileCombo->clear();
    m_profileCombo->addItem(profileDisplayName(m_defaultProfile), QVariant::fromValue<QObject*>(m_defaultProfile));
    if (m_agent && m_agent->profileManager()) {
        for (CLibraryProfile* profile : m_agent->profileManager()->allProfiles())
            m_profileCombo->addItem(profile->name(), QVariant::fromValue<QObject*>(profile));
    }
    m_profileCombo->setCurrentIndex(0);
    m_profileCombo->setEditable(true);
    if (m_profileCombo->lineEdit())
        connect(m_profileCombo->lineEdit(), &QLineEdit::editingFinished, this,
                &CLoggingControlSliderWidget::onNewProfileAdded, Qt::UniqueConnection);
    m_saveProfileButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_renameProfileButton->setEnabled(false);
    m_newProfileButton->setEnabled(true);
}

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
    if (const CReceiverProperties* model = m_config ? m_config->receiverProperties() : nullptr) {
        context.knownReceiver = true;
        context.positionPeriods = model->getPositionLogPeriods();
        context.measurementPeriods = model->getMeasurementLogPeriods();
        context.generation6 = model->getReceiverFamily() == 1;   // the generation-6 family
        context.onBoard = model->isZnr6AOrEnclosureProduct() && m_agent
            && m_agent->receiverPorts().contains(CLoggingControlSliderAgent::kFilePortValue);
    }
    m_tree->setRowContext(context);
}

void CLoggingControlSliderWidget::showProfile()
{
    m_tree->clear();
    if (!m_currentProfile)
        return;
    updateRowContext();
    const QMap<QString, QList<CMessage*>> grouped =
        CLoggingControlSliderAgent::groupByCategory(m_currentProfile->messages());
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
    m_loader->show();
    m_loader->startAnimation();
    m_loaderTimer->start();
    auto* source = qobject_cast<CCategoryItemWidget*>(sender());
    const QString category = source ? source->category() : QStringLiteral("Position");
    if (!category.isEmpty()) {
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
    if (!m_currentProfile)
        return;
    m_reloadButton->setEnabled(!m_tree->isThisPortRecording());
    for (const QString& line : lines) {
        // A picked line ("LOG GPGGAA ONTIME") is stored and requested as the
        // row would be after an edit: rebuilt from its text form, so an NMEA
        // sentence carries no format letter and an ONTIME log its period.
        std::unique_ptr<CMessage> picked(CMessage::fromText(line));
        CMessage* entry = picked ? CMessage::fromText(CMessage::toCommand(picked.get())) : nullptr;
        if (!entry)
            continue;
        entry->setLocked(m_currentProfile->isInLibrary());
        m_currentProfile->addMessage(entry);
        QTreeWidgetItem* category = m_tree->categoryRow(entry->getCategory());
        if (!category)
            continue;
        QTreeWidgetItem* row = m_tree->addEntryRow(category, entry);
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

void CLoggingControlSliderWidget::onGlobalLoggingToggled(bool checked)
{
    m_fileMissingLabel->hide();
    m_tree->onSaveModifiedMessages();
    if (switchRecording(checked)) {
        m_recordButton->setText(tr(checked ? kStopText : kStartText));
        updateProfileButtons();
    }
    styleRecordButton();
    refreshRecordingStatus();
}

bool CLoggingControlSliderWidget::switchRecording(bool on)
{
    CDataLoggerSettings* record = settings();
    if (!record || !m_agent) {
        qCDebug(lcTilesLogging) << "Data Logger settings is null";
        const QSignalBlocker blocker(m_recordButton);
        m_recordButton->setChecked(false);
        return false;
    }
    const QList<QTreeWidgetItem*> rows = m_tree->entryRows();
    if (on) {
        // Everything that can fail is checked before the first LOG or
        // LOGFILE OPEN goes out, so a failed start leaves nothing requested.
        bool thisPort = false;
        for (QTreeWidgetItem* row : rows) {
            const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
            thisPort = thisPort || (entry && entry->getKind() != kCommandKind && entry->getPortId() == LogPort::kThisPort);
        }
        // The file may ask first ("already exists"); a reconnect meanwhile
        // retires this panel, and the file is then not prepared.
        const bool prepared = !thisPort || m_agent->prepareLogFile(record);
        const QString fileName = m_agent->currentLogFileName();
        if (!prepared || (!fileName.isEmpty() && !QFileInfo::exists(fileName))) {
            const QString reason = m_agent->lastRecordingError();
            m_fileMissingLabel->setText(reason.isEmpty() ? tr("Local PC file is not found. Check settings") : reason);
            m_fileMissingLabel->show();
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
        if (int(entry->getHold()) != record->getHoldType())
            entry->setHold(unsigned(record->getHoldType()));
        const bool thisPort = entry->getPortId() == LogPort::kThisPort;
        const bool filePort = entry->getPortId() == LogPort::kFile;
        if (on && thisPort && m_agent->isRecording()) {
            entry->setRecordFileName(m_agent->currentLogFileName());
            m_tree->setRowFileText(row, m_agent->currentLogFileName());
        }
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
            m_agent->sendCommand(QLatin1String(kLogFileOpen));
            fileOpenSent = true;
        }
        m_tree->setRowLocked(row, on);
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
        if (!stoppedOnboard.isEmpty() && !m_agent->isOnboardLoggingActive(stoppedOnboard)
            && m_agent->onboardFileState() == 0)
            m_agent->sendCommand(QLatin1String(kLogFileClose));
    }
    if (!on && m_agent->isRecording())
        m_agent->closeLogFile();
    return true;
}

void CLoggingControlSliderWidget::onUpdateRecordingStatus(CMessage* entry)
{
    QTreeWidgetItem* row = m_tree->rowOfEntry(entry);
    if (!row || !entry->isRecording() || entry->getPortId() != LogPort::kThisPort)
        return;
    const QString elapsed = elapsedText(quint64(qMax<qint64>(0, entry->elapsedSeconds())));
    QString text;
    // Recorded only once a copy is in the file; until then the count says 0.
    if (elapsed.isEmpty() && entry->getTrigger() == eOnce && entry->getCount() > 0)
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
    m_portUnknownLabel->setVisible(thisPortRecording && !m_agent->isReceiverPortKnown());
}

void CLoggingControlSliderWidget::onUpdateLogFileName(QString fileName)
{
    CDataLoggerSettings* record = settings();
    if (!record) {
        qCDebug(lcTilesLogging) << "Data Logger settings is null";
        return;
    }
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
    const QString elided =
        m_fileLinkLabel->fontMetrics().elidedText(QFileInfo(fileName).fileName(), Qt::ElideMiddle, qMax(50, m_fileLinkLabel->width()));
    m_fileLinkLabel->setText(QStringLiteral("<a href=\"%1\"><b>%2</b></a>")
                                 .arg(QUrl::fromLocalFile(fileName).toString(), elided.toHtmlEscaped()));
}

void CLoggingControlSliderWidget::onUpdateLogFileSize(QString sizeText)
{
    if (m_tree->isThisPortRecording())
        m_fileSizeLabel->setText(sizeText);
}

void CLoggingControlSliderWidget::onUpdateOnBoardFreeSpace(QString freeSpace)
{
    for (QTreeWidgetItem* row : m_tree->entryRows()) {
        const CMessage* entry = CMessageTreeWidget::entryOfRow(row);
        if (entry && entry->getPortId() == LogPort::kFile && entry->isRecording())
            m_tree->setRowStatus(row, freeSpace);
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
    // Rows are rebuilt with the receiver's ports and the OnBoard choice.
    showProfile();
    m_tree->onSaveModifiedMessages();
}

void CLoggingControlSliderWidget::onGenerateNewFileFromSettings()
{
    if (!isRecording())
        return;
    m_agent->closeLogFile();
    if (!m_agent->prepareLogFile(settings())) {
        const QString reason = m_agent->lastRecordingError();
        stopRecordingAfterFailure(reason.isEmpty() ? tr("Recording stopped: the next file could not be opened.")
                                                   : reason);
    }
}

QList<quint16> CLoggingControlSliderWidget::stopOnboardLogs()
{
    QList<quint16> stopped;
    if (!m_agent)
        return stopped;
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
    updateProfileButtons();
    refreshRecordingStatus();
    m_fileMissingLabel->setText(message);
    m_fileMissingLabel->show();
    CMessageBoxService::warning(this, tr("Recording"), message, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// Editing entries

void CLoggingControlSliderWidget::onDeleteMessage(CMessage* entry)
{
    if (!entry || !m_currentProfile)
        return;
    if (m_agent && m_agent->isRequested(entry))
        m_agent->cancelLog(entry);
    m_currentProfile->removeMessage(entry);
    m_saveProfileButton->setEnabled(m_tree->topLevelItemCount() > 0 && !m_currentProfile->isDefaultProfile());
    if (!isRecording()) {
        const QSignalBlocker blocker(m_recordButton);
        m_recordButton->setChecked(false);
        m_recordButton->setText(tr(kStartText));
        m_fileLinkLabel->clear();
        m_fileSizeLabel->clear();
        styleRecordButton();
        // The recording ended with its last entry: other profiles open again.
        m_profileCombo->setEnabled(true);
    }
    m_reloadButton->setEnabled(!isRecording());
    m_recordButton->setEnabled(m_tree->hasEntries());
}

void CLoggingControlSliderWidget::onProfileMessageChanged(CMessage* entry)
{
    if (!entry || !m_currentProfile)
        return;
    CMessage* replacement = CMessage::fromText(CMessage::toCommand(entry));
    if (!replacement)
        return;
    replacement->setNumber(entry->getNumber());
    // The profile keeps the entry it replaces alive while the row and the
    // agent still hold it.
    if (!m_currentProfile->replaceMessage(replacement))
        delete replacement;
}

void CLoggingControlSliderWidget::onRecordLogFormatChanged()
{
    auto* editor = qobject_cast<CMessageFormatWidget*>(sender());
    CMessage* entry = m_tree->entryOfFormatWidget(editor);
    if (entry && editor && entry->isRecording() && !sameFormat(editor->format(), entry->getFormat())) {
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
        if (trigger != entry->getTrigger() || period != entry->getPeriod()) {
            m_agent->changeRequest(entry, entry->getFormat(), trigger, period);
            onProfileMessageChanged(entry);
        }
    }
    m_tree->onSaveModifiedMessages();
}

// ---------------------------------------------------------------------------
// Profiles

void CLoggingControlSliderWidget::updateProfileButtons()
{
    const bool off = !isRecording();
    const bool isDefault = m_currentProfile && m_currentProfile->isDefaultProfile();
    const bool library = m_currentProfile && m_currentProfile->isInLibrary();
    m_reloadButton->setEnabled(off && !isDefault);
    m_saveProfileButton->setEnabled(off && !isDefault);
    m_saveProfileButton->setToolTip(m_saveProfileButton->isEnabled()
                                        ? tr("Save profile")
                                        : tr("Enter profile name in the Open Profile dropdown and then Save the profile"));
    m_deleteButton->setEnabled(off && !isDefault && !library);
    m_renameProfileButton->setEnabled(m_deleteButton->isEnabled());
    m_newProfileButton->setEnabled(off && m_currentProfile);
    if (!off)
        endProfileNaming();
    // The profile shown is the one recording: no other is opened meanwhile.
    m_profileCombo->setEnabled(off);
}

void CLoggingControlSliderWidget::onProfileIndexChanged(int index)
{
    if (index < 0)
        return;
    auto* profile = qobject_cast<CLibraryProfile*>(m_profileCombo->itemData(index).value<QObject*>());
    if (!profile)
        return;
    if (isRecording() && profile != m_currentProfile) {
        // The recording's rows stay; the box goes back to their profile.
        const QSignalBlocker blocker(m_profileCombo);
        for (int i = 0; i < m_profileCombo->count(); ++i) {
            if (m_profileCombo->itemData(i).value<QObject*>() == m_currentProfile)
                m_profileCombo->setCurrentIndex(i);
        }
        return;
    }
    m_currentProfile = profile;
    endProfileNaming();
    m_deleteButton->setEnabled(!profile->isDefaultProfile() && !profile->isInLibrary());
    m_renameProfileButton->setEnabled(m_deleteButton->isEnabled());
    m_newProfileButton->setEnabled(true);
    m_saveProfileButton->setEnabled(!profile->isDefaultProfile());
    m_profileCombo->setEditable(profile->isDefaultProfile());
    if (profile->isDefaultProfile() && m_profileCombo->lineEdit())
        connect(m_profileCombo->lineEdit(), &QLineEdit::editingFinished, this,
                &CLoggingControlSliderWidget::onNewProfileAdded, Qt::UniqueConnection);
    showProfile();
    m_tree->onSaveModifiedMessages();
}

QString CLoggingControlSliderWidget::profileDisplayName(const CLibraryProfile* profile) const
{
    if (!profile)
        return QString();
    // The connection's own profile is named after its file, which says
    // nothing to the user until they give it a name.
    return profile == m_defaultProfile ? tr("Default Profile") : profile->name();
}

void CLoggingControlSliderWidget::onNewProfileAdded()
{
    if (!m_currentProfile || m_currentProfile != m_defaultProfile)
        return;
    const QString name = m_profileCombo->currentText().trimmed();
    if (name == profileDisplayName(m_currentProfile) || name == m_currentProfile->name())
        return;
    const QString error = profileNameRefusal(name, nullptr);
    if (!error.isEmpty()) {
        // The profile keeps its name; the box shows it again.
        const int index = m_profileCombo->currentIndex();
        m_profileCombo->setItemText(index, profileDisplayName(m_currentProfile));
        if (m_profileCombo->lineEdit())
            m_profileCombo->lineEdit()->setText(profileDisplayName(m_currentProfile));
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return;
    }
    makeProfile(name);
}

QString CLoggingControlSliderWidget::profileNameRefusal(const QString& name, const CLibraryProfile* renamed) const
{
    QString error = profileNameError(name);
    if (!error.isEmpty())
        return error;
    if (name.compare(tr("Default Profile"), Qt::CaseInsensitive) == 0)
        return tr("\"%1\" is the connection's own profile. Choose another name.").arg(name);
    // A second profile of a name in use would be saved over the first one's
    // file; a profile may change the case of its own name.
    CProfileManager* manager = m_agent ? m_agent->profileManager() : nullptr;
    const bool ownName = renamed && renamed->name().compare(name, Qt::CaseInsensitive) == 0;
    if (!ownName && manager && (manager->hasUserProfile(name) || manager->hasLibraryProfile(name)))
        return tr("A profile named \"%1\" exists already. Choose another name.").arg(name);
    return QString();
}

bool CLoggingControlSliderWidget::makeProfile(const QString& name)
{
    CProfileManager* manager = m_agent ? m_agent->profileManager() : nullptr;
    if (!m_currentProfile || !manager)
        return false;
    CLibraryProfile* made = nullptr;
    if (m_currentProfile == m_defaultProfile) {
        // The connection's profile becomes the user's under the new name,
        // saved as "<user data root>/<name>.txt" and kept by the catalogue,
        // which deletes it when the user does. The connection gets a default
        // profile again, read from its file, so another profile can be made
        // from it at once.
        CLibraryProfile* fresh = manager->createDefaultProfile(m_defaultProfilePath, false);
        if (!fresh) {
            showProfileStatus(tr("The profile \"%1\" could not be made.").arg(name), true);
            return false;
        }
        made = m_currentProfile;
        made->setName(name);
        made->setDefaultProfile(false);
        m_defaultProfile = fresh;
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->setEditable(false);
        const int index = m_profileCombo->indexOfProfile(made);
        m_profileCombo->setItemText(index, made->name());
        m_profileCombo->insertItem(0, profileDisplayName(fresh), QVariant::fromValue<QObject*>(fresh));
    } else {
        // Any other profile is copied, entry by entry, as its file holds them.
        made = new CLibraryProfile(name, QString(), false);
        for (const CMessage* entry : m_currentProfile->messages()) {
            if (CMessage* copy = CMessage::fromText(profileFileLine(entry)))
                made->addMessage(copy);
        }
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->addItem(made->name(), QVariant::fromValue<QObject*>(made));
    }
    manager->addUserProfile(made);
    QString error;
    const bool saved = m_agent->saveProfileFile(made, &error);
    {
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->setCurrentIndex(m_profileCombo->indexOfProfile(made));
    }
    m_currentProfile = made;
    showProfile();
    m_tree->onSaveModifiedMessages();
    updateProfileButtons();
    if (saved)
        showProfileStatus(tr("Profile \"%1\" made and saved.").arg(name));
    else
        showProfileStatus(tr("Profile \"%1\" made, but its file could not be written (%2); Save Profile tries again.")
                              .arg(name, error),
                          true);
    return true;
}

bool CLoggingControlSliderWidget::renameProfile(CLibraryProfile* profile, const QString& name)
{
    if (!profile || !m_agent)
        return false;
    const QString oldName = profile->name();
    QString error;
    if (!m_agent->renameUserProfile(profile, name, &error)) {
        showProfileStatus(error, true);
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return false;
    }
    const int index = m_profileCombo->indexOfProfile(profile);
    if (index >= 0)
        m_profileCombo->setItemText(index, profile->name());
    showProfileStatus(tr("Profile \"%1\" renamed to \"%2\".").arg(oldName, profile->name()));
    return true;
}

void CLoggingControlSliderWidget::showProfileStatus(const QString& text, bool failed)
{
    m_profileStatusLabel->setStyleSheet(failed ? QStringLiteral("color:#e41c45;") : QStringLiteral("color:#00736f;"));
    m_profileStatusLabel->setText(text);
}

void CLoggingControlSliderWidget::onNewProfileClicked()
{
    if (m_naming == ProfileNaming::eNew) {
        endProfileNaming();
        return;
    }
    m_naming = ProfileNaming::eNew;
    m_profileNameEdit->clear();
    m_profileNameEdit->setPlaceholderText(tr("Name of the new profile, then Enter"));
    m_profileNameEdit->show();
    m_profileNameEdit->setFocus(Qt::OtherFocusReason);
    showProfileStatus(tr("Type a name for a new profile made from \"%1\" and press Enter; Escape cancels.")
                          .arg(profileDisplayName(m_currentProfile)));
}

void CLoggingControlSliderWidget::onRenameProfileClicked()
{
    if (m_naming == ProfileNaming::eRename) {
        endProfileNaming();
        return;
    }
    if (!m_currentProfile || m_currentProfile == m_defaultProfile || m_currentProfile->isInLibrary())
        return;
    m_naming = ProfileNaming::eRename;
    m_profileNameEdit->setText(m_currentProfile->name());
    m_profileNameEdit->selectAll();
    m_profileNameEdit->setPlaceholderText(tr("New name of the profile, then Enter"));
    m_profileNameEdit->show();
    m_profileNameEdit->setFocus(Qt::OtherFocusReason);
    showProfileStatus(tr("Type the new name of \"%1\" and press Enter; Escape cancels.").arg(m_currentProfile->name()));
}

void CLoggingControlSliderWidget::onProfileNameEntered()
{
    if (m_naming == ProfileNaming::eNone)
        return;
    const QString name = m_profileNameEdit->text().trimmed();
    CLibraryProfile* renamed = m_naming == ProfileNaming::eRename ? m_currentProfile : nullptr;
    if (renamed && name == renamed->name()) {
        onProfileNamingCancelled();
        return;
    }
    const QString error = profileNameRefusal(name, renamed);
    if (!error.isEmpty()) {
        // The field stays open with the name, to be mended.
        showProfileStatus(error, true);
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return;
    }
    const bool done = renamed ? renameProfile(renamed, name) : makeProfile(name);
    if (done)
        endProfileNaming();
}

bool CLoggingControlSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the name field leaves the profile as it was.
    if (watched == m_profileNameEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        onProfileNamingCancelled();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CLoggingControlSliderWidget::onProfileNamingCancelled()
{
    const bool wasNaming = m_naming != ProfileNaming::eNone;
    endProfileNaming();
    if (wasNaming)
        showProfileStatus(tr("Nothing changed."));
}

void CLoggingControlSliderWidget::endProfileNaming()
{
    m_naming = ProfileNaming::eNone;
    m_profileNameEdit->hide();
    m_profileNameEdit->clear();
}

bool CLoggingControlSliderWidget::saveProfile(bool askLibrary, QString* errorText)
{
    if (!m_currentProfile || !m_agent)
        return false;
    if (m_currentProfile->isInLibrary()) {
        // A library profile is written over only when the user says so.
        if (!askLibrary)
            return false;
        const QMessageBox::StandardButton answer = CMessageBoxService::question(
            this, tr("Download Default Profile"),
            tr("Default Profile '%1' already exists in the Library. Are you sure you want to overwrite the existing "
               "profile in the library?")
                .arg(m_currentProfile->name()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    return m_agent->saveProfileFile(m_currentProfile, errorText);
}

void CLoggingControlSliderWidget::onSaveProfile()
{
    QString error;
    const bool saved = saveProfile(true, &error);
    if (!saved && !error.isEmpty())
        showProfileStatus(tr("Profile \"%1\" could not be saved (%2).").arg(m_currentProfile->name(), error), true);
    m_reloadButton->setEnabled(false);
}

void CLoggingControlSliderWidget::onReloadProfile()
{
    if (!m_currentProfile)
        return;
    m_tree->clear();
    m_currentProfile->reload();
    showProfile();
    m_reloadButton->setEnabled(false);
    m_recordButton->setEnabled(m_tree->hasEntries());
}

void CLoggingControlSliderWidget::onDeleteProfile()
{
    auto* profile = qobject_cast<CLibraryProfile*>(m_profileCombo->currentProfile());
    if (!profile || profile == m_defaultProfile)
        return;
    endProfileNaming();
    const QString deletedName = profile->name();
    const bool keepsFile = profile->isLocked();
    // Asked first: the profile's file is the user's.
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        this, tr("Delete Profile"), tr("Are you sure you want to delete the profile '%1'?").arg(profile->name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (m_currentProfile == profile) {
        m_tree->clear();
        m_currentProfile = nullptr;
    }
    m_profileCombo->removeProfile(profile);
    if (!profile->isLocked() && m_agent) {
        m_agent->deleteUserProfileFile(profile);
        if (m_agent->profileManager())
            m_agent->profileManager()->removeUserProfile(profile);
    }
    showProfileStatus(keepsFile ? tr("Profile \"%1\" taken off the list; its file is kept.").arg(deletedName)
                                : tr("Profile \"%1\" deleted.").arg(deletedName));
}

// ---------------------------------------------------------------------------
// Title bar and layout

void CLoggingControlSliderWidget::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        emit sliderAboutToClose();
    else if (id == CCustomTitleBar::eSettings && !m_settingsDialog->isVisible())
        showSettingsDialog();
}

void CLoggingControlSliderWidget::showSettingsDialog()
{
    // Over the middle of the panel, with the keyboard, so that Escape reaches it.
    const QPoint centre = mapToGlobal(rect().center());
    m_settingsDialog->move(centre - QPoint(m_settingsDialog->width() / 2, m_settingsDialog->height() / 2));
    m_settingsDialog->show();
    m_settingsDialog->raise();
    m_settingsDialog->activateWindow();
}

void CLoggingControlSliderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = m_tree->width();
    for (int column = 0; column < 5; ++column)
        m_tree->setColumnWidth(column, int(width * kColumnShares[column]));
    m_tree->setHorizontalScrollBarPolicy(width >= int(kWideTree * m_scale) ? Qt::ScrollBarAlwaysOff
                                                                          : Qt::ScrollBarAsNeeded);
    m_fileSizeLabel->setVisible(width >= int(kSizeLabelTree * m_scale));
    m_addLogWidget->move(0, 0);
    if (m_addLogsPicker && m_addLogsPicker->isVisible()) {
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
    QDomDocument document;
    if (!loadXmlDocument(loggingControlSliderSettingsFile(), document))
        return;
    const XmlAttributes attributes{{QStringLiteral("Name"), m_config->name()},
                                   {QStringLiteral("Type"), connectionTypeToText(m_config->connectionType())}};
    if (!hasAttributedElement(document, QLatin1String(kConnectionTag), attributes))
        return;
    auto value = [&](const char* key) {
        return childElementText(document, QLatin1String(kConnectionTag), attributes, QLatin1String(key));
    };
    CDataLoggerSettings* record = settings();
    if (!record)
        return;
    record->setSplitEnabled(value("EnableSplitSize") == QLatin1String("True"));
    record->setHoldType(value("HoldType") == QLatin1String("True") ? 1 : 0);
    QString convention = value("LoggingFileConvention");
    // A stored name that would leave the recording folder counts as none.
    if (!CDataLoggerSettings::fileNameError(convention).isEmpty()) {
        qCWarning(lcTilesLogging).noquote() << CDataLoggerSettings::fileNameError(convention);
        convention.clear();
    }
    record->setAutoFileName(convention.isEmpty() || convention == QLatin1String(kDefaultPattern));
    record->setFileName(record->isAutoFileName() ? QString() : convention);
    QString folder = value("LoggingFileDir");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = dataLoggerFolder();
    record->setFolder(folder);
    const QString profilePath = value("PersistanceFilePath");
    if (!profilePath.isEmpty())
        m_defaultProfilePath = profilePath;
    // Split values as the dialog allows them; one that is no number is none.
    bool ok = false;
    double size = value("Size").toDouble(&ok);
    if (ok && CDataLoggerSettings::clampSplitValue(size))
        record->setSplitSize(size);
    record->setSplitKind(value("SplitType") == QLatin1String("Time") ? CDataLoggerSettings::eSplitByTime
                                                                     : CDataLoggerSettings::eSplitBySize);
    double time = value("Time").toDouble(&ok);
    if (ok && CDataLoggerSettings::clampSplitValue(time))
        record->setSplitTime(time);
    m_settingsDialog->loadFromSettings();
}

void CLoggingControlSliderWidget::savePersistenceSettings()
{
    if (!m_config)
        return;
    saveProfile(false);
    // The connection's own profile keeps its edits too when another is shown.
    if (m_defaultProfile && m_currentProfile != m_defaultProfile && m_agent)
        m_agent->saveProfileFile(m_defaultProfile);
    m_settingsValues.clear();
    if (CDataLoggerSettings* record = settings()) {
        m_settingsValues.insert(QStringLiteral("EnableSplitSize"), QLatin1String(record->isSplitEnabled() ? "True" : "False"));
        m_settingsValues.insert(QStringLiteral("HoldType"), QLatin1String(record->getHoldType() == 1 ? "True" : "False"));
        m_settingsValues.insert(QStringLiteral("LoggingFileConvention"),
                                record->isAutoFileName() ? QLatin1String(kDefaultPattern) : record->getFileName());
        m_settingsValues.insert(QStringLiteral("LoggingFileDir"), record->getFolder());
        m_settingsValues.insert(QStringLiteral("PersistanceFilePath"), m_defaultProfilePath);
        m_settingsValues.insert(QStringLiteral("SelectedProfile"), m_defaultProfilePath);
        m_settingsValues.insert(QStringLiteral("Size"), QString::number(record->getSplitSize(), 'f', 2));
        m_settingsValues.insert(QStringLiteral("SplitType"),
                                QLatin1String(record->getSplitKind() == CDataLoggerSettings::eSplitByTime ? "Time" : "Size"));
        m_settingsValues.insert(QStringLiteral("Time"), QString::number(record->getSplitTime(), 'f', 2));
    }
    m_settingsValues.insert(QStringLiteral("Visibility"), QLatin1String(panelLeftOpen(this) ? "True" : "False"));

    const QString path = loggingControlSliderSettingsFile();
    QDomDocument document;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QByteArray contents = file.readAll();
        file.close();
        // A file that holds something unreadable is the user's; it is left alone.
        if (!contents.trimmed().isEmpty() && !document.setContent(contents))
            return;
    }
    const XmlAttributes attributes{{QStringLiteral("Name"), m_config->name()},
                                   {QStringLiteral("Type"), connectionTypeToText(m_config->connectionType())}};
    bool anyChange = false;
    for (auto it = m_settingsValues.constBegin(); it != m_settingsValues.constEnd(); ++it) {
        getOrCreateAttributedChildElement(document, QLatin1String(kRootTag), QLatin1String(kConnectionTag), attributes,
                                          it.key());
        bool changed = false;
        setChildElementText(document, QLatin1String(kConnectionTag), attributes, it.key(), it.value(), changed);
        anyChange = anyChange || changed;
    }
    if (anyChange)
        saveXmlDocument(document, path);
}
