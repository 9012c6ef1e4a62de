#include "CHedraConfigWidget.h"

#include "CHedraConfigFullView.h"
#include "CHedraConfigWizard.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CFooter.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigViews.h"
#include "CHedraStatusWidget.h"
#include "CMessageDatabase.h"
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "HedraReviewVerdict.h"
#include "ScreenDpi.h"

namespace {

const CWidgetRegistration<CHedraConfigWidget> s_registration("CHedraConfigWidget");

const QColor kNotConfigured(241, 195, 50);
const QColor kError(228, 28, 69);
const char kIcon[] = ":/new/prefix1/images/Hedra.png";
const char kBlackIcon[] = ":/new/prefix1/images/HedraBlack.png";
constexpr int kHoldLog = 1;
constexpr double kNoOffset = 0.0;
constexpr double kNoPeriod = 0.0;
constexpr double kPeriodSeconds = 1.0;
constexpr int kFooterHeightPx = 30;
constexpr int kOneCellFooterHeightPx = 20;

struct LogRow
{
    quint16 id;
    TriggerType trigger;
    double period;
};

using Agent = CHedraConfigViewAgent;
// Request order.
const LogRow kLogs[] = {
    {Agent::kDualAntennaHedraId, eOnce, kNoPeriod}, {Agent::kDualCardConfigId, eOnce, kNoPeriod},
    {Agent::kInterfaceModeId, eOnChanged, kNoPeriod}, {Agent::kSerialConfigId, eOnChanged, kNoPeriod},
    {Agent::kLogListId, eOnTime, kPeriodSeconds},     {Agent::kMovingBaseStationId, eOnce, kNoPeriod},
    {Agent::kAveposId, eOnce, kNoPeriod},             {Agent::kBestPosId, eOnTime, kPeriodSeconds},
    {Agent::kPortStatsId, eOnTime, kPeriodSeconds},   {Agent::kRxConfigId, eOnChanged, kNoPeriod},
    {Agent::kHeadingId, eOnChanged, kNoPeriod},       {Agent::kSaveConfigId, eOnChanged, kNoPeriod},
    {Agent::kPosaveId, eOnce, kNoPeriod},             {Agent::kFixId, eOnce, kNoPeriod},
};
// Release order.
const quint16 kReleases[] = {Agent::kInterfaceModeId, Agent::kSerialConfigId, Agent::kLogListId,
                             Agent::kAveposId, Agent::kBestPosId, Agent::kPortStatsId, Agent::kRxConfigId,
                             Agent::kMovingBaseStationId, Agent::kSaveConfigId, Agent::kHeadingId,
                             Agent::kPosaveId, Agent::kFixId, Agent::kDualAntennaHedraId, Agent::kDualCardConfigId};

} // namespace

CHedraConfigWidget::CHedraConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_statusTexts{{1, QStringLiteral("MASTER")}, {2, QStringLiteral("ROVER")},
                    {4, QStringLiteral("Dual Card")}, {3, QStringLiteral("Dual Antenna")}}
{
    m_notices = new CWidgetNotices(this);
    initHedraResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHedraConfigWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_contentLayout->setSpacing(6);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_footerLayout = new QHBoxLayout();
    m_footerLayout->setObjectName(QStringLiteral("footerLayout"));
    m_footerLayout->setSpacing(6);
    m_verticalLayout->addLayout(m_contentLayout, 1);
    m_verticalLayout->addLayout(m_footerLayout);

    m_factory = new CHedraConfigWidgetFactory(this);
    // Only the commands whose answers the record keeps are awaited.
    m_submission = new CSubmissionTracker({this, &CHedraConfigViewAgent::awaitsAnswerTo, {}, {}}, this);
    connect(m_submission, &CSubmissionTracker::finished, this, &CHedraConfigWidget::onSubmissionFinished);
    connect(m_submission, &CSubmissionTracker::started, this, &CHedraConfigWidget::onSubmissionStarted);
    // The full view's panels say a slow save is not confirmed yet (the wizard says it itself).
    connect(m_submission, &CSubmissionTracker::saveUnconfirmed, this, [this] {
        if (auto* fullView = qobject_cast<CHedraConfigFullViewWidget*>(m_factory->view(eFullViewTile)))
            fullView->showSaveUnconfirmed();
    });
    if (auto* fullView = qobject_cast<CHedraConfigFullViewWidget*>(m_factory->view(eFullViewTile))) {
        if (fullView->wizard())
            fullView->wizard()->setSubmissionTracker(m_submission);
        connect(fullView, &CHedraConfigFullViewWidget::sendCommandList, this, &CHedraConfigWidget::sendCommandList,
                Qt::UniqueConnection);
        connect(fullView, &CHedraConfigFullViewWidget::enableTileView, this, &CHedraConfigWidget::OnEnableTileView,
                Qt::UniqueConnection);
    }
    m_scale = screenScale();
    m_footer = new CFooter(this, eOneCellTile);
    m_footer->setText(tr("HEDRA"));
    m_footer->setTextColor(Qt::black);
    m_footer->setBackgroundColor(m_footerColour);
    m_footer->setIcon(titleIcon());
    m_footerLayout->addWidget(m_footer);
}

CHedraConfigWidget::~CHedraConfigWidget()
{
    delete m_agent;
    delete m_factory;
}

bool CHedraConfigWidget::isNotConfiguredColour() const
{
    return m_info && m_info->wizardData().tileColor == kNotConfigured;
}

QPixmap CHedraConfigWidget::titleIcon()
{
    return QPixmap(QString::fromLatin1(isNotConfiguredColour() ? kBlackIcon : kIcon));
}

QString CHedraConfigWidget::titleStatus()
{
    if (!m_info)
        return QString();
    return m_statusTexts.value(m_info->wizardData().systemType, tr("Not Configured"));
}

QColor CHedraConfigWidget::titleBackgroundColor()
{
    return m_info ? m_info->wizardData().tileColor : CTheme::tileBackground();
}

QColor CHedraConfigWidget::titleTextColor()
{
    return isNotConfiguredColour() ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

void CHedraConfigWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    if (auto* fullView = dynamic_cast<IAbstractHedraConfigWidget*>(m_factory->view(eFullViewTile)))
        fullView->setConfigValue(config);
    delete m_agent;
    m_agent = new CHedraConfigViewAgent();
    connect(m_agent, &CHedraConfigViewAgent::updateData, this, &CHedraConfigWidget::UpdateData);
    connect(m_agent, &CHedraConfigViewAgent::dualantennaDataReceived, this,
            &CHedraConfigWidget::UpdateDualantennaData);
    m_agent->setBrokerage(config->brokerage());
    m_agent->setSubmissionTracker(m_submission);
    // After every verdict the tracker has the receiver report the settings again.
    m_submission->connectTo(
        config,
        [agent = QPointer<CHedraConfigViewAgent>(m_agent)](const QString& command) {
            if (agent)
                agent->sendCommand(command);
        },
        [this] { askForSettingsAgain(); });
    m_info = m_agent->info();
    if (CReceiverProperties* receiver = config->receiverProperties()) {
        m_info->wizard().hedraHeadingSupported = receiver->supportsHedraHeading();
        m_agent->setRoverCapable(receiver->supportsHedraHeading());
        m_info->setDualAntennaSupported(receiver->isHedraSupported());
        m_info->setDualCardSystem(receiver->isDualCardSystem());
    }
}

void CHedraConfigWidget::requestLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->requestLog(log.id, eBinaryMessage, log.trigger, log.period, kNoOffset, kHoldLog, thisPort30());
    m_logsRequested = true;
}

void CHedraConfigWidget::askForSettingsAgain()
{
    if (!m_agent || !m_logsRequested)
        return;
    // The periodic logs (log list, position, port statistics) come again by
    // themselves, and the heading solution is no setting; a request of the
    // others has the receiver report them now.
    m_agent->askForSettingsAgain({Agent::kHeadingId});
}

void CHedraConfigWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (quint16 id : kReleases)
        agent->cancelLog(id, eBinaryMessage, thisPort30());
    m_logsRequested = false;
}

void CHedraConfigWidget::updateFooter(const QColor& tileColour)
{
    QColor background = CTheme::footerBackgroundYellow();
    QColor text = Qt::black;
    const char* icon = kBlackIcon;
    if (tileColour == CTheme::tileBackground()) {
        background = CTheme::footerBackgroundGreen();
        text = Qt::white;
        icon = kIcon;
    } else if (tileColour == kError) {
        background = CTheme::footerBackgroundRed();
        text = Qt::white;
        icon = kIcon;
    }
    if (background == m_footerColour)
        return;
    m_footerColour = background;
    m_footer->setBackgroundColor(background);
    m_footer->setTextColor(text);
    m_footer->setIcon(QPixmap(QString::fromLatin1(icon)));
}

void CHedraConfigWidget::UpdateData()
{
    if (m_tileSize == eNoTileSize || !m_factory || !m_agent)
        return;
    m_info = m_agent->info();
    QWidget* view = m_factory->view(m_tileSize);
    if (!m_info || !view)
        return;
    if (m_tileSize != eFullViewTile) {
        const CHedraConfigTileData data = m_info->tileData();
        updateFooter(data.tileColor);
        if (auto* sizeView = qobject_cast<IAbstractHedraConfigTileWidget*>(view))
            sizeView->updateView(data);
        return;
    }
    // The full view's wizard and panels take the record once they exist.
    const CHedraConfigWizardData record = m_info->wizardData();
    emit m_notices->updateBackgroundColor(record.tileColor);
    emit m_notices->updateStatus(titleStatus());
    const bool notConfigured = record.tileColor == kNotConfigured;
    const QColor text = notConfigured ? QColor(0, 0, 0) : QColor(255, 255, 255);
    emit m_notices->updateTitleTextColor(text);
    emit m_notices->updateStatusTextColor(text);
    emit m_notices->setTitleIcon(QPixmap(QString::fromLatin1(notConfigured ? kBlackIcon : kIcon)));
    if (auto* fullView = dynamic_cast<IAbstractHedraConfigFullViewWidget*>(view))
        fullView->updateData(record);
}

void CHedraConfigWidget::UpdateDualantennaData()
{
    if (m_tileSize != eFullViewTile || !m_factory || !m_agent)
        return;
    m_info = m_agent->info();
    if (m_info)
        showReceiverRates(m_factory->view(eFullViewTile));
}

void CHedraConfigWidget::showReceiverRates(QWidget* view)
{
    // The panel shows the rates of the record handed to it, so it gets the
    // newest one first.
    auto* fullView = dynamic_cast<IAbstractHedraConfigFullViewWidget*>(view);
    if (!fullView || !m_info)
        return;
    fullView->updateData(m_info->wizardData());
    fullView->updateRates();
}

void CHedraConfigWidget::sendCommandList(QStringList& commandsList)
{
    if (!m_agent)
        return;
    if (m_info && !commandsList.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(commandsList.last()))
        m_info->wizard().saveConfigResponse = -1;
    if (!m_submission->isRunning() && !m_submission->isSaving())
        m_agent->clearAwaitedAnswers();
    // While a submission or its save runs the list waits and goes out after
    // it; until then its commands' fields read "waiting", which the page
    // shows and never judges.
    if (!m_submission->submit(commandsList)) {
        m_waitingCommands = commandsList;
        markWaiting();
        UpdateData();
    }
}

namespace {

// The commands whose answers the review page judges.
const quint16 kTrackedIds[] = {CHedraConfigViewAgent::kSerialConfigId, CHedraConfigViewAgent::kMovingBaseStationId,
                               CHedraConfigViewAgent::kInterfaceModeId, CHedraConfigViewAgent::kFixId,
                               CHedraConfigViewAgent::kPosaveId,       CHedraConfigViewAgent::kSaveConfigId};

} // namespace

void CHedraConfigWidget::markWaiting()
{
    for (const QString& command : qAsConst(m_waitingCommands)) {
        if (qint32* field = m_agent->responseField(CSubmissionTracker::binaryMessageId(command)))
            *field = CHedraConfigViewAgent::kWaitingResponse;
    }
    if (m_info && !m_waitingCommands.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(m_waitingCommands.last()))
        m_info->wizard().saveConfigResponse = CHedraConfigViewAgent::kWaitingResponse;
}

void CHedraConfigWidget::onSubmissionStarted()
{
    if (!m_agent)
        return;
    if (m_info) {
        m_info->wizard().submissionRunning = true;
        m_info->wizard().otherCommandFailures.clear();
    }
    m_waitingCommands.clear();
    bool waited = false;
    for (quint16 id : kTrackedIds) {
        qint32* field = m_agent->responseField(id);
        if (field && *field == CHedraConfigViewAgent::kWaitingResponse) {
            *field = -1;
            waited = true;
        }
    }
    // After the commands went out, so the page reads them as awaited.
    if (waited)
        QTimer::singleShot(0, this, &CHedraConfigWidget::UpdateData);
}

bool CHedraConfigWidget::isSaveConfigPending() const
{
    return m_submission->isRunning() && m_submission->savesConfig() && !m_submission->isSaving();
}

CSaveConfigSequence* CHedraConfigWidget::saveConfigSequence() const
{
    return m_submission->saveConfig();
}

void CHedraConfigWidget::onSubmissionFinished(bool ok)
{
    // The panel that submitted shows the verdict, also when the tile has
    // left the full view meanwhile.
    if (auto* fullView = qobject_cast<CHedraConfigFullViewWidget*>(m_factory->view(eFullViewTile)))
        fullView->showSubmissionResult(ok, *m_submission);
    if (!m_info || !m_agent)
        return;
    m_info->wizard().submissionRunning = false;
    // A command without the receiver's answer reads why, never as one still
    // awaited: not answered within the bound, cut off by the lost link, or
    // never sent. An answered one keeps the receiver's code.
    const bool lost = m_submission->wasLinkLost();
    auto mark = [](CSubmissionTracker::Outcome outcome) {
        switch (outcome) {
        case CSubmissionTracker::Outcome::NoAnswer: return CHedraConfigViewAgent::kNoAnswerResponse;
        case CSubmissionTracker::Outcome::LinkLost: return CHedraConfigViewAgent::kLinkLostResponse;
        case CSubmissionTracker::Outcome::NotSent: return CHedraConfigViewAgent::kNotSentResponse;
        default: return qint32(-1);
        }
    };
    // The unlog lines keep no response field: the verdict names each not
    // accepted, as the receiver answered it or why it has no answer.
    CSubmissionOutcomeList others(HedraReview::outcomeWording());
    for (CSubmissionTracker::Slot slot : m_submission->outcomes()) {
        if (slot.answeredThroughPage || slot.command.isEmpty())
            continue;
        slot.name = slot.command;
        others.addSlot(slot);
    }
    m_info->wizard().otherCommandFailures = others.lines();
    for (const CSubmissionTracker::Slot& slot : m_submission->outcomes()) {
        const qint32 code = mark(slot.outcome);
        qint32* field = m_agent->responseField(slot.key);
        // A key sent twice: an answer of the receiver's is not overwritten.
        if (code != -1 && field && (*field == -1 || *field == CHedraConfigViewAgent::kWaitingResponse))
            *field = code;
    }
    if (m_submission->savesConfig()) {
        const CSubmissionTracker::Slot save = m_submission->saveOutcome();
        qint32 code = mark(save.outcome);
        if (save.outcome == CSubmissionTracker::Outcome::Accepted)
            code = 1;
        else if (save.outcome == CSubmissionTracker::Outcome::Refused)
            code = save.responseCode;
        else if (code == -1)
            code = lost ? CHedraConfigViewAgent::kLinkLostResponse : CHedraConfigViewAgent::kNoAnswerResponse;
        m_info->wizard().saveConfigResponse = code;
    }
    // A list still waiting keeps its fields marked (this submission's
    // answers share them); one a lost link dropped was never sent.
    if (lost) {
        m_waitingCommands.clear();
        for (quint16 id : kTrackedIds) {
            qint32* field = m_agent->responseField(id);
            if (field && *field == CHedraConfigViewAgent::kWaitingResponse)
                *field = CHedraConfigViewAgent::kNotSentResponse;
        }
    } else {
        markWaiting();
    }
    UpdateData();
}

void CHedraConfigWidget::onSendSaveConfig()
{
    m_submission->saveConfig()->send();
}

void CHedraConfigWidget::OnEnableTileView()
{
    emit m_notices->enableTileView(m_widgetId);
}

void CHedraConfigWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_tileSize = size;
    if (size == eFullViewTile)
        setMinimumSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx);
    else
        setMinimumSize(0, 0);
    resize(pixels);
    m_footer->hide();
    if (size == eOneCellTile || size == eSmallTile || size == eMediumTile) {
        m_footer->show();
        m_footer->setTileSize(size);
        m_footer->setMinimumHeight(int(m_scale * (size == eOneCellTile ? kOneCellFooterHeightPx : kFooterHeightPx)));
        m_verticalLayout->activate();
        if (m_footer->layout())
            m_footer->layout()->activate();
        m_footer->setText(tr("HEDRA"));
    }
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }
    QWidget* view = m_factory->view(size);
    if (!view)
        return;
    m_contentLayout->addWidget(view);
    view->show();
    if (size == eFullViewTile && m_agent) {
        m_info = m_agent->info();
        showReceiverRates(view);
    }
    if (size != eFullViewTile) {
        setMinimumHeight(0);
        if (auto* sizeView = qobject_cast<IAbstractHedraConfigTileWidget*>(view)) {
            if (m_info)
                sizeView->updateView(m_info->tileData());
        }
    }
}

void CHedraConfigWidget::forwardMouseEvent(QMouseEvent* event)
{
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CHedraConfigWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CHedraConfigWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CHedraConfigWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}
