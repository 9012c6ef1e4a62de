#include "CFusorConfigStatusWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QTimer>
#include <QtEndian>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CFooter.h"
#include "CFusorConfigInfo.h"
#include "CFusorConfigViewAgent.h"
#include "CFusorConfigWidgetFactory.h"
#include "CFusorConfigWizard.h"
#include "CReceiverProperties.h"
#include "CMessageDatabase.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "FusorConfigTypes.h"
#include "IAbstractFusorConfigTileWidget.h"
#include "ScreenDpi.h"
#include "TilesInsLogCategory.h"

namespace {

const CWidgetRegistration<CFusorConfigStatusWidget> registration("CFusorConfigStatusWidget");

const char kTitleIconBlack[] = ":/fusorconfig/images/fusorconfigfullviewblack.png";
const char kTitleIconWhite[] = ":/fusorconfig/images/fusorconfigfullview.png";
const char kFooterIconState[] = ":/fusorconfig/images/fusorconfiglargeview.png";
const char kFooterIconNotConfigured[] = ":/fusorconfig/images/Fusor_icon_v2Large.png";
const QColor kNotConfigured(241, 195, 50);
const QColor kInactive(228, 28, 69);
const QColor kOtherState(255, 102, 0);

constexpr int kOnChanged = 1;
constexpr int kOnTime = 2;
constexpr int kOnce = 4;
constexpr int kHold = 1;
constexpr int kUnlimited = 16777215;

struct LogEntry
{
    quint16 id;
    MessageType format;
    int trigger;
    double period;
};

using namespace FusorCommandId;

const QList<LogEntry> kGeneration6Logs = {{kSetImuOrientation, eBinaryMessage, kOnce, 0.0},
                                          {kSetImuToAntOffset, eBinaryMessage, kOnce, 0.0},
                                          {kSetImuToAntOffset2, eBinaryMessage, kOnce, 0.0},
                                          {kSetInsOffset, eBinaryMessage, kOnChanged, 0.0},
                                          {kApplyVehicleBodyRotation, eBinaryMessage, kOnce, 0.0},
                                          {kVehicleBodyRotation, eBinaryMessage, kOnce, 0.0}};
const QList<LogEntry> kGeneration7Logs = {{kSetInsTranslation, eBinaryMessage, kOnChanged, 0.0},
                                          {kSetInsRotation, eBinaryMessage, kOnce, 0.0}};
const QList<LogEntry> kCommonLogs = {{kHwConfigTable, eBinaryMessage, kOnce, 0.0},
                                     {kInsPvax, eBinaryMessage, kOnTime, 1.0},
                                     {kRxConfig, eBinaryMessage, kOnChanged, 0.0},
                                     {kConnectImu, eBinaryMessage, kOnce, 0.0},
                                     {kConnectImu, eAsciiMessage, kOnChanged, 0.0},
                                     {kAlignmentMode, eBinaryMessage, kOnce, 0.0},
                                     {kHeaveFilter, eBinaryMessage, kOnce, 0.0},
                                     {kSetHeaveWindow, eBinaryMessage, kOnChanged, 0.0},
                                     {kSetInsProfile, eBinaryMessage, kOnChanged, 0.0},
                                     {kSetInitAzimuth, eBinaryMessage, kOnChanged, 0.0},
                                     {kSaveConfig, eBinaryMessage, kOnChanged, 0.0}};
const QList<quint16> kGeneration6Releases = {kSetImuOrientation, kSetImuToAntOffset, kSetImuToAntOffset2,
                                             kSetInsOffset, kApplyVehicleBodyRotation, kVehicleBodyRotation};
const QList<quint16> kGeneration7Releases = {kSetInsRotation, kSetInsTranslation};
const QList<quint16> kCommonReleases = {kHwConfigTable, kInsPvax,       kRxConfig,     kConnectImu,
                                        kAlignmentMode, kHeaveFilter,   kSetHeaveWindow, kSetInsProfile,
                                        kSetInitAzimuth, kSaveConfig};

// The state colour of a record and its footer colours.
struct StateColours
{
    QColor state;
    QColor footer;
    QColor footerText;
};

StateColours stateColours(bool configured, int insStatus)
{
    if (!configured)
        return {kNotConfigured, CTheme::footerBackgroundYellow(), Qt::black};
    switch (insStatus) {
    case 2:
    case 3:
    case 6:
    case 7:
        return {CTheme::tileBackground(), CTheme::footerBackgroundGreen(), Qt::white};
    case 0:
        return {kInactive, CTheme::footerBackgroundRed(), Qt::white};
    default:
        return {kOtherState, CTheme::footerBackgroundOrange(), Qt::white};
    }
}

} // namespace

CFusorConfigStatusWidget::CFusorConfigStatusWidget(QWidget* parent)
    : QWidget(parent)
{
    m_notices = new CWidgetNotices(this);
    setObjectName(QStringLiteral("CFusorConfigStatusWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    top->addLayout(m_contentLayout, 1);
    m_footerLayout = new QHBoxLayout();
    m_footerLayout->setObjectName(QStringLiteral("footerLayout"));
    top->addLayout(m_footerLayout);

    m_scale = logicalDpiX() / kReferenceDpi;
    m_factory = new CFusorConfigWidgetFactory();
    m_footer = new CFooter(this, eMediumTile);
    m_footer->setText(QStringLiteral("Fusor"));
    m_footer->setTextColor(Qt::black);
    m_footer->setBackgroundColor(kNotConfigured);
    m_footer->setMinimumHeight(30);
    m_footer->setIcon(titleIcon());
    m_footerLayout->addWidget(m_footer);

    m_submission = new CSubmissionTracker(
        {this, {}, &CFusorConfigStatusWidget::answerKey,
         [](quint16 key, const QString&) { return FusorCommandId::commandName(key); }},
        this);
    connect(m_submission, &CSubmissionTracker::finished, this, &CFusorConfigStatusWidget::onSubmissionFinished);
    connect(m_submission, &CSubmissionTracker::started, this, &CFusorConfigStatusWidget::onSubmissionStarted);
    if (auto* wizard = qobject_cast<CCustomWizard*>(m_factory->view(eFullViewTile)))
        wizard->setSubmissionTracker(m_submission);
}

CFusorConfigStatusWidget::~CFusorConfigStatusWidget()
{
    // The views belong to the factory, not to this tile's layout.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* view = item->widget())
            view->setParent(nullptr);
        delete item;
    }
    delete m_agent;
    m_agent = nullptr;
    delete m_factory;
    m_footer->deleteLater();
}

QPixmap CFusorConfigStatusWidget::titleIcon()
{
    return QPixmap(QLatin1String(kTitleIconBlack));
}

void CFusorConfigStatusWidget::setTileKind(int kind)
{
    if (kind != m_tileKind)
        m_tileKind = kind;
}

void CFusorConfigStatusWidget::setConfiguration(CConfig* configuration)
{
    if (!configuration)
        return;
    delete m_agent;
    m_agent = new CFusorConfigViewAgent(this);
    m_configuration = configuration;
    m_agent->setBrokerage(configuration->brokerage());
    m_agent->setSubmissionTracker(m_submission);
    // After every verdict the tracker has the receiver report its settings
    // again, so that the page shows what it now has.
    m_submission->connectTo(
        configuration,
        [agent = QPointer<CFusorConfigViewAgent>(m_agent)](const QString& command) {
            if (agent)
                agent->sendCommand(command);
        },
        [agent = QPointer<CFusorConfigViewAgent>(m_agent)] {
            if (agent)
                agent->askForSettingsAgain();
        });
    connect(m_agent, &CFusorConfigViewAgent::updateData, this, &CFusorConfigStatusWidget::onUpdateData,
            Qt::QueuedConnection);
    m_info = m_agent->info();
    applyReceiverProperties(configuration->receiverProperties());
}

void CFusorConfigStatusWidget::applyReceiverProperties(const CReceiverProperties* properties)
{
    if (!m_info || !properties)
        return;
    m_family = properties->getReceiverFamily();
    m_info->setDualAntennaSupported(properties->hasInsCapabilityFlag());
    m_info->setInsGradeCode(properties->getInsGradeCode());
    m_info->setReceiverGeneration(properties->getReceiverFamily());
    m_info->setInsConfigOption(properties->getInsConfigOption());
    m_info->setImuPorts(properties->getSupportedImuTypes());
    m_info->setEnclosureProduct(properties->isEnclosureProduct());
    m_info->setBuiltInEpsonModel(properties->isZnr7B() || properties->isZnr7C());
}

int CFusorConfigStatusWidget::receiverFamily() const
{
    if (m_configuration && m_configuration->receiverProperties())
        return m_configuration->receiverProperties()->getReceiverFamily();
    return m_family;
}

void CFusorConfigStatusWidget::requestLogs()
{
    IWidgetAgent* agent = m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
    if (!agent)
        return;
    const int family = receiverFamily();
    QList<LogEntry> logs = family == 1 ? kGeneration6Logs : family == 0 ? kGeneration7Logs : QList<LogEntry>();
    logs += kCommonLogs;
    for (const LogEntry& log : qAsConst(logs))
        agent->requestLog(log.id, log.format, log.trigger, log.period, 0.0, kHold, thisPort30());
}

void CFusorConfigStatusWidget::cancelLogs()
{
    IWidgetAgent* agent = m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
    if (!agent)
        return;
    const int family = receiverFamily();
    QList<quint16> ids = family == 1 ? kGeneration6Releases : family == 0 ? kGeneration7Releases : QList<quint16>();
    ids += kCommonReleases;
    for (quint16 id : qAsConst(ids)) {
        agent->cancelLog(id, eBinaryMessage, thisPort30());
        if (id == kConnectImu)
            agent->cancelLog(id, eAsciiMessage, thisPort30());
    }
}

void CFusorConfigStatusWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_tileSize = size;
    qCDebug(lcTilesIns) << "Size Fusor widgte-------" << pixels.width() << pixels.height();
    setMaximumSize(kUnlimited, kUnlimited);
    // The full view's minimum must not hold a size view at its size.
    if (size != eFullViewTile)
        setMinimumSize(0, 0);
    resize(pixels);

    m_footer->hide();
    if (size >= 0 && size <= 2) {
        m_footer->show();
        m_footer->setTileSize(size);
        m_footer->setMinimumHeight(int((size == 0 ? 20 : 30) * m_scale));
    }

    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
        }
        delete item;
    }
    QWidget* view = m_factory->view(size);
    if (view) {
        m_contentLayout->addWidget(view);
        view->show();
    }

    if (size == eNoTileSize)
        return;
    if (size == eFullViewTile) {
        if (auto* wizard = qobject_cast<CFusorConfigWizard*>(view)) {
            connect(wizard, &CCustomWizard::sendCommandList, this, &CFusorConfigStatusWidget::sendCommandList,
                    Qt::UniqueConnection);
            connect(wizard, &CFusorConfigWizard::enableTileView, this, &CFusorConfigStatusWidget::OnEnableTileView,
                    Qt::UniqueConnection);
        }
        auto* wizardData = view ? qobject_cast<IAbstractFusorConfigWizardData*>(view) : nullptr;
        if (wizardData && m_agent) {
            m_info = m_agent->info();
            if (m_info)
                wizardData->updateWizardData(m_info->wizardData());
        }
        // The frame titles the full view from the tile as it opens: with
        // what the receiver has reported, which may come again only on a
        // change (a paused playback sends nothing more).
        if (m_reportsShown && m_info)
            refreshFullViewTitle();
        setMinimumSize(1800, 680);
        return;
    }
    auto* tileView = view ? qobject_cast<IAbstractFusorConfigTileWidget*>(view) : nullptr;
    if (tileView && m_info)
        refreshSizeView();
    setMinimumSize(0, 0);
}

void CFusorConfigStatusWidget::onUpdateData()
{
    if (!m_factory || !m_agent || !m_agent->info())
        return;
    // Heard before the tile is placed (made anew on a reconnect), the
    // reports are shown by the first size.
    m_reportsShown = true;
    if (m_tileSize == eNoTileSize)
        return;
    QWidget* view = m_factory->view(m_tileSize);
    if (!view)
        return;
    m_info = m_agent->info();
    if (m_tileSize != eFullViewTile) {
        refreshSizeView();
        return;
    }
    auto* wizard = qobject_cast<CFusorConfigWizard*>(view);
    auto* wizardData = qobject_cast<IAbstractFusorConfigWizardData*>(view);
    if (!wizardData)
        return;
    if (wizard && m_configuration)
        connect(m_configuration.data(), &CConfig::subWindowStateChanged, wizard,
                &CFusorConfigWizard::setSubWindowState, Qt::UniqueConnection);
    wizardData->updateWizardData(m_info->wizardData());
    wizardData->resetWizardData();
    refreshFullViewTitle();
}

void CFusorConfigStatusWidget::refreshSizeView()
{
    QWidget* view = m_factory->view(m_tileSize);
    auto* tileView = view ? qobject_cast<IAbstractFusorConfigTileWidget*>(view) : nullptr;
    if (!tileView || !m_info)
        return;
    CFusorConfigTileData data = m_info->tileData();
    const StateColours colours = stateColours(data.configured, data.insStatus);
    data.statusColor = colours.state;
    m_footer->setIcon(QPixmap(QLatin1String(colours.state != kNotConfigured ? kFooterIconState
                                                                             : kFooterIconNotConfigured)));
    if (colours.footer != m_footerColor) {
        m_footerColor = colours.footer;
        m_footer->setBackgroundColor(colours.footer);
        m_footer->setTextColor(colours.footerText);
    }
    tileView->updateView(data);
}

void CFusorConfigStatusWidget::refreshFullViewTitle()
{
    // Loaded once: the title is refreshed for every record, and every load
    // of a file converts its time of change to local time, which has the C
    // library read the time zone file again.
    static const QPixmap blackIcon{QLatin1String(kTitleIconBlack)};
    static const QPixmap whiteIcon{QLatin1String(kTitleIconWhite)};
    CFusorConfigWizardData data = m_info->wizardData();
    const StateColours colours = stateColours(data.configured, data.insStatus);
    m_titleStatus = data.configured ? insStatusName(data.insStatus) : tr("Not Configured");
    m_titleBackgroundColor = colours.state;
    m_titleTextColor = colours.state == kNotConfigured ? QColor(Qt::black) : QColor(Qt::white);
    m_titleStatusTextColor = m_titleTextColor;
    emit m_notices->updateStatus(m_titleStatus);
    data.statusColor = colours.state;
    emit m_notices->updateBackgroundColor(m_titleBackgroundColor);
    emit m_notices->updateTitleTextColor(m_titleTextColor);
    emit m_notices->updateStatusTextColor(m_titleStatusTextColor);
    emit m_notices->setTitleIcon(colours.state == kNotConfigured ? blackIcon : whiteIcon);
}

quint16 CFusorConfigStatusWidget::answerKey(const QString& command)
{
    quint16 key = CSubmissionTracker::binaryMessageId(command);
    if (key == 0 && command.contains(QLatin1String("CONNECTIMU")))
        key = kConnectImu;
    return key == kSetInsRotation ? quint16(kSetInsRotationKey) : key;
}

void CFusorConfigStatusWidget::sendCommandList(QStringList commands)
{
    if (!m_agent || !m_info)
        return;
    if (!commands.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(commands.last()))
        m_info->setSaveConfigResponse(-1);
    m_info->setLinkLost(false);
    // While a submission or its save runs the list waits and goes out after
    // it; the record says so, and the page judges nothing meanwhile.
    if (!m_submission->submit(commands)) {
        m_info->setSubmissionWaiting(true);
        onUpdateData();
    }
}

void CFusorConfigStatusWidget::onSubmissionStarted()
{
    if (!m_info)
        return;
    // This list's SAVECONFIG has no answer yet, whatever an earlier one's was.
    if (m_submission->savesConfig())
        m_info->setSaveConfigResponse(-1);
    if (!m_info->wizardData().submissionWaiting)
        return;
    m_info->setSubmissionWaiting(m_submission->hasQueued());
    // After the commands went out (and their verdicts read "awaited").
    QTimer::singleShot(0, this, &CFusorConfigStatusWidget::onUpdateData);
}

void CFusorConfigStatusWidget::onSendSaveConfig()
{
    m_submission->saveConfig()->send();
}

void CFusorConfigStatusWidget::onSubmissionFinished(bool)
{
    if (!m_info)
        return;
    // Commands the receiver never answered keep why, never "awaited".
    for (const CSubmissionTracker::Slot& slot : m_submission->outcomes()) {
        if (SubmissionOutcomes::isJudged(slot.outcome) && !SubmissionOutcomes::isReceiversAnswer(slot.outcome)
            && slot.outcome != CSubmissionTracker::Outcome::NotKnown && slot.key)
            m_info->recordVerdict(slot.key, SubmissionOutcomes::isJudged(m_submission->verdictOf(slot.key))
                                                ? m_submission->verdictOf(slot.key)
                                                : slot.outcome);
    }
    if (m_submission->savesConfig()) {
        const CSubmissionTracker::Slot save = m_submission->saveOutcome();
        const bool answered = SubmissionOutcomes::isReceiversAnswer(save.outcome);
        QString text = m_submission->saveText();
        // A SAVECONFIG that never left is "not sent", also when the link was lost first.
        if (save.outcome == CSubmissionTracker::Outcome::NotSent)
            text = tr("Not sent");
        m_info->setSaveConfigResult(save.outcome, answered ? save.responseCode : -1,
                                    save.outcome == CSubmissionTracker::Outcome::Accepted ? QString() : text);
    }
    m_info->setLinkLost(m_submission->wasLinkLost());
    // The page judges the list it sent last: this one's commands, each by
    // its own answer, unless a later list waits behind it; when the lost
    // link dropped that list, by what the tracker says became of it.
    const QList<CSubmissionTracker::Slot> dropped = m_submission->droppedOutcomes();
    if (!m_submission->hasQueued() && dropped.isEmpty())
        m_info->setCommandOutcomes(m_submission->outcomes());
    QList<CSubmissionTracker::Slot> notSent;
    for (const CSubmissionTracker::Slot& slot : dropped) {
        if (slot.key == CSaveConfigSequence::kSaveConfigMessageId) {
            m_info->setSaveConfigResult(SubmissionOutcome::NotSent, -1, tr("Not sent"));
        } else if (slot.key) {
            m_info->recordVerdict(slot.key, SubmissionOutcome::NotSent);
            notSent << slot;
        }
    }
    if (!dropped.isEmpty())
        m_info->setCommandOutcomes(notSent);
    if (m_submission->wasLinkLost())
        m_info->setSubmissionWaiting(false);
    onUpdateData();
}

CSaveConfigSequence* CFusorConfigStatusWidget::saveConfigSequence() const
{
    return m_submission->saveConfig();
}

void CFusorConfigStatusWidget::OnEnableTileView()
{
    emit m_notices->enableTileView(m_widgetId);
}
