/*
 * Ties the heading configuration tile to its agent, its views and a submission tracker. Reports
 * arrive as the agent's updateData signal, and UpdateData passes the record to the view of the
 * current size, plus the footer for a tile or the title notices for the full view. Commands travel
 * the other way: the full view's lists go to the tracker, which writes them through the agent, and
 * the started and finished handlers store flags and verdicts in the wizard record before the page
 * is redrawn. setConfiguration has to come before requestLogs, because it creates the agent; the
 * tracker outlives each agent.
 */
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

// Has to equal the default tileColor of the records: title icon and text colour are chosen by
// exact comparison with it.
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

// Only the eOnTime rows carry a period, of one second; eOnce and eOnChanged rows pass zero.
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
    // The stretch of 1 gives spare height to the content, so the footer keeps its own height.
    m_verticalLayout->addLayout(m_contentLayout, 1);
    m_verticalLayout->addLayout(m_footerLayout);

    // Made before the connections below, because the full view and its wizard come from it.
    m_factory = new CHedraConfigWidgetFactory(this);
    // Only the commands whose answers the record keeps are awaited.
    m_submission = new CSubmissionTracker({this, &CHedraConfigViewAgent::awaitsAnswerTo, {}, {}}, this);
    // Connected once here, since the tracker lives as long as this widget; the agent's signals are
    // connected anew for each configuration.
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

// The agent has no parent, so nothing else would delete it. The factory goes while the layout may
// still hold one of its views: a destroyed view detaches itself from this widget, so Qt's later
// deletion of the children does not meet it again.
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
    // A type without an entry, such as 0, falls back to "Not Configured".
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
    // Each configuration gets a fresh agent. Deleting the old one also drops its signal
    // connections, so the ones made below do not double. m_info comes from the agent and must be
    // fetched again afterwards.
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
            // The tracker can outlast the agent this callback was made for; the guarded pointer
            // then reads null and the command is dropped.
            if (agent)
                agent->sendCommand(command);
        },
        [this] { askForSettingsAgain(); });
    m_info = m_agent->info();
    // Without receiver properties the record keeps its defaults, which claim no dual hardware. The
    // heading capability goes to both the record, for the wizard, and the agent, for its own
    // evaluation.
    if (CReceiverProperties* receiver = config->receiverProperties()) {
        m_info->wizard().hedraHeadingSupported = receiver->supportsHedraHeading();
        m_agent->setRoverCapable(receiver->supportsHedraHeading());
        m_info->setDualAntennaSupported(receiver->isHedraSupported());
        m_info->setDualCardSystem(receiver->isDualCardSystem());
    }
}

void CHedraConfigWidget::requestLogs()
{
    // A cast of a null agent gives null as well, so this one test also covers a call before
    // setConfiguration.
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->requestLog(log.id, eBinaryMessage, log.trigger, log.period, kNoOffset, kHoldLog, thisPort30());
    // Opens the way for askForSettingsAgain, which does nothing until the logs have been
    // requested, and again after cancelLogs.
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
    // kReleases has to name the same ids as kLogs, with the same format and port; an id added to
    // only one of them would stay requested or be released without a request.
    for (quint16 id : kReleases)
        agent->cancelLog(id, eBinaryMessage, thisPort30());
    m_logsRequested = false;
}

void CHedraConfigWidget::updateFooter(const QColor& tileColour)
{
    // Yellow with black text is the fallback for every colour that is neither the normal nor the
    // error one, so the unconfigured state needs no test of its own.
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
    // Text colour and icon are chosen together with the background, so comparing the background
    // alone is enough to skip a repeated update.
    if (background == m_footerColour)
        return;
    m_footerColour = background;
    m_footer->setBackgroundColor(background);
    m_footer->setTextColor(text);
    m_footer->setIcon(QPixmap(QString::fromLatin1(icon)));
}

void CHedraConfigWidget::UpdateData()
{
    if (!m_agent)
        return;
    // Set before the size is checked: a report that comes before the tile has a size still lets
    // changeSize colour the footer later.
    m_reportsShown = true;
    if (m_tileSize == eNoTileSize || !m_factory)
        return;
    m_info = m_agent->info();
    QWidget* view = m_factory->view(m_tileSize);
    if (!m_info || !view)
        return;
    // Only the view now on display is updated. The others catch up in changeSize when their turn
    // comes.
    if (m_tileSize != eFullViewTile) {
        const CHedraConfigTileData data = m_info->tileData();
        updateFooter(data.tileColor);
        if (auto* sizeView = qobject_cast<IAbstractHedraConfigTileWidget*>(view))
            sizeView->updateView(data);
        return;
    }
    // The full view's wizard and panels take the record once they exist.
    const CHedraConfigWizardData record = m_info->wizardData();
    // These notices dress the title around the full view and are all derived from the one record
    // copy, so colour, status and icon agree.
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
    // A report outside the full view is not lost: changeSize hands over the newest rates when the
    // full view opens.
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
    // A list that ends in SAVECONFIG starts with no save result; otherwise the page could read the
    // previous save's answer as this one's.
    if (m_info && !commandsList.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(commandsList.last())) {
        m_info->wizard().saveConfigResponse = -1;
        m_info->wizard().commandVerdicts.remove(CHedraConfigViewAgent::kSaveConfigId);
    }
    // The counts of responses still to come are reset only when nothing is under way. Clearing
    // them during a submission would forget answers that are still due for it.
    if (!m_submission->isRunning() && !m_submission->isSaving())
        m_agent->clearAwaitedAnswers();
    // While a submission or its save runs the list waits and goes out after
    // it; until then the record says a list waits and its commands read
    // awaited: the page shows it waiting and never judges.
    if (!m_submission->submit(commandsList)) {
        // The list is kept so that markWaiting can be applied again when the running submission
        // has written its verdicts.
        m_waitingCommands = commandsList;
        markWaiting();
        UpdateData();
    }
}

// Marks the waiting list's commands as unanswered in the record. It runs when the list is queued
// and again when the submission ahead of it ends, since both may use the same response fields.
// With no list waiting it changes nothing.
void CHedraConfigWidget::markWaiting()
{
    if (!m_info || m_waitingCommands.isEmpty())
        return;
    CHedraConfigWizardData& record = m_info->wizard();
    for (const QString& command : qAsConst(m_waitingCommands)) {
        const quint16 id = CSubmissionTracker::binaryMessageId(command);
        // A command without a response field is passed over; it has no answer in the record to
        // reset.
        if (qint32* field = record.responseField(id)) {
            *field = -1;
            record.commandVerdicts.insert(id, SubmissionOutcome::Awaited);
        }
    }
    // The save is recognised only as the last command of a list, as in sendCommandList.
    if (CSaveConfigSequence::isSaveConfigCommand(m_waitingCommands.last())) {
        record.saveConfigResponse = -1;
        record.commandVerdicts.insert(CHedraConfigViewAgent::kSaveConfigId, SubmissionOutcome::Awaited);
    }
    record.submissionWaiting = true;
}

void CHedraConfigWidget::onSubmissionStarted()
{
    if (!m_agent)
        return;
    if (!m_info)
        return;
    CHedraConfigWizardData& record = m_info->wizard();
    // A new submission starts clean: the lost link and the failed commands of the previous one
    // must not be shown as its own.
    record.submissionRunning = true;
    record.submissionLinkLost = false;
    record.otherCommandFailures.clear();
    m_waitingCommands.clear();
    // A list that went out at once was not shown as waiting, so no waiting notice has to be taken
    // back and no redraw is scheduled here.
    if (!record.submissionWaiting)
        return;
    // Asked of the tracker instead of simply cleared, because another list may still be queued
    // behind this one.
    record.submissionWaiting = m_submission->hasQueued();
    // After the commands went out, so the page reads them as awaited.
    QTimer::singleShot(0, this, &CHedraConfigWidget::UpdateData);
}

// True only between the start of a submission that saves and the start of its save; once the save
// itself runs it is false.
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
    // The panel above gets its verdict in any case; only the bookkeeping below needs a record and
    // an agent.
    if (!m_info || !m_agent)
        return;
    m_info->wizard().submissionRunning = false;
    // Every command keeps what the tracker judged of it: the receiver's
    // answer, or why it has none (not answered within the bound, cut off by
    // the lost link, never sent), never "awaited".
    const bool lost = m_submission->wasLinkLost();
    CHedraConfigWizardData& record = m_info->wizard();
    record.submissionLinkLost = lost;
    // The correction logs' LOG and UNLOG commands and the unlog lines keep
    // no response field: the verdict names each not accepted, as the
    // receiver answered it or why it has no answer.
    CSubmissionOutcomeList others(HedraReview::outcomeWording());
    // Splits the outcomes in two: slots not answered through the page are listed as text here, the
    // rest get a verdict by id in the next loop. The slot is a copy because its name is changed.
    for (CSubmissionTracker::Slot slot : m_submission->outcomes()) {
        if (slot.answeredThroughPage)
            continue;
        // The full command text replaces the name where there is one, so that two commands of the
        // same kind can be told apart in the list.
        if (!slot.command.isEmpty())
            slot.name = slot.command;
        others.addSlot(slot);
    }
    record.otherCommandFailures = others.lines();
    for (const CSubmissionTracker::Slot& slot : m_submission->outcomes()) {
        // The verdict is asked by id, not taken from the slot: two commands with one id share a
        // field, and the second insert overwrites the first with the verdict for that id.
        if (slot.answeredThroughPage && record.responseField(slot.key))
            record.commandVerdicts.insert(slot.key, m_submission->verdictOf(slot.key));
    }
    if (m_submission->savesConfig()) {
        const CSubmissionTracker::Slot save = m_submission->saveOutcome();
        SubmissionOutcome verdict = save.outcome;
        // A SAVECONFIG still unjudged at the end had no answer.
        if (!SubmissionOutcomes::isJudged(verdict) || verdict == SubmissionOutcome::NotKnown)
            verdict = lost ? SubmissionOutcome::LinkLost : SubmissionOutcome::NoAnswer;
        // The code is the receiver's own only if it did answer. A lost link or a missing answer
        // gives -1, a refusal keeps the code received, and an accepted save is set to 1 just
        // below.
        record.saveConfigResponse = SubmissionOutcomes::isReceiversAnswer(verdict) ? save.responseCode : -1;
        if (verdict == SubmissionOutcome::Accepted)
            record.saveConfigResponse = 1;
        record.commandVerdicts.insert(CHedraConfigViewAgent::kSaveConfigId, verdict);
    }
    // A list still waiting keeps its commands awaited (this submission's
    // answers share their fields); one a lost link dropped was never sent.
    if (lost) {
        // Only entries still awaited change, and only if a list was waiting; verdicts already
        // reached stay. submissionWaiting is read in this loop, so it may be cleared only after
        // it.
        for (auto it = record.commandVerdicts.begin(); it != record.commandVerdicts.end(); ++it) {
            if (it.value() == SubmissionOutcome::Awaited && record.submissionWaiting)
                it.value() = SubmissionOutcome::NotSent;
        }
        m_waitingCommands.clear();
        record.submissionWaiting = false;
    } else {
        // Has to follow the verdicts above: they were written to the same ids and would otherwise
        // make the waiting list look answered.
        markWaiting();
    }
    UpdateData();
}

void CHedraConfigWidget::onSendSaveConfig()
{
    // Goes straight to the save sequence without submitting a list, so the save result in the
    // record is not reset here.
    m_submission->saveConfig()->send();
}

void CHedraConfigWidget::OnEnableTileView()
{
    emit m_notices->enableTileView(m_widgetId);
}

// Puts the view for a new tile size in place. The order matters: the old view is taken out, the
// new one is shown, and then it is filled from the record, because reports that came while it was
// hidden did not reach it.
void CHedraConfigWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_tileSize = size;
    if (size == eFullViewTile)
        setMinimumSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx);
    else
        setMinimumSize(0, 0);
    resize(pixels);
    // Hidden first and shown again just for the three tile sizes, so the full view has no footer.
    m_footer->hide();
    if (size == eOneCellTile || size == eSmallTile || size == eMediumTile) {
        m_footer->show();
        m_footer->setTileSize(size);
        // At a scale of 1.5 this gives 30 pixels for one cell and 45 for the larger tiles.
        m_footer->setMinimumHeight(int(m_scale * (size == eOneCellTile ? kOneCellFooterHeightPx : kFooterHeightPx)));
        // Applies the pending layout now instead of at the next pass of the event loop.
        m_verticalLayout->activate();
        if (m_footer->layout())
            m_footer->layout()->activate();
        m_footer->setText(tr("HEDRA"));
    }
    // Deleting a layout item does not delete its widget. The view is only hidden, since the
    // factory keeps it for the next change of size.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }
    QWidget* view = m_factory->view(size);
    if (!view)
        return;
    // Adding the view makes this widget its parent, yet the factory still deletes it.
    m_contentLayout->addWidget(view);
    view->show();
    if (size == eFullViewTile && m_agent) {
        m_info = m_agent->info();
        showReceiverRates(view);
    }
    if (size != eFullViewTile) {
        setMinimumHeight(0);
        if (auto* sizeView = qobject_cast<IAbstractHedraConfigTileWidget*>(view)) {
            // Without a configuration there is no record, and the view keeps the look it was built
            // with.
            if (m_info)
                sizeView->updateView(m_info->tileData());
        }
        // The footer shows what the receiver has reported: its settings come
        // again only when they change.
        if (m_info && m_reportsShown)
            updateFooter(m_info->tileData().tileColor);
    }
}

// Hands mouse events to the drag placeholder, synchronously and with positions still relative to
// this widget. Without a placeholder the event is ignored, so Qt offers it to the parent widget.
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
