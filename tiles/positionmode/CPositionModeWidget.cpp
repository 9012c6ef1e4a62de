/*
 * Runs the position-mode tile at every size, between the agent that talks to the receiver and the
 * scenes and view that show its state. An update from the agent goes through updateData(), which
 * rebuilds m_modeStatus and m_info and hands them to whatever the current size shows. changeSize()
 * picks the scene and wires up the full view, whose wizard sends its commands back through
 * sendCommandList() to the submission tracker. The tracker's verdict returns through
 * onSubmissionFinished() as one more record. setConfiguration() has to run with a valid
 * configuration before any of this, as it creates the agent.
 */
#include "CPositionModeWidget.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>
#include <QDebug>

#include <algorithm>

#include "CConfig.h"
#include "CCustomWizard.h"
#include "CMessageDatabase.h"
#include "CPositionModeGraphicsView.h"
#include "CPositionModeLargeOrMediumView.h"
#include "CPositionModeScenes.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "PositionModeColors.h"
#include "TilesPositionModeLogCategory.h"

namespace {


const CWidgetRegistration<CPositionModeWidget> s_registration("CPositionModeWidget");

const char kFullIcon[] = ":/PositionMode/images/PositionModeFull.png";
const char kFullBlackIcon[] = ":/PositionMode/images/PositionModeFullBlack.png";

// Gives null for a null scene as well as for one that does not declare the interface, so callers
// test the result and need not test the scene first.
IAbstractPositionModeScene* positionModeScene(QGraphicsScene* scene)
{
    return qobject_cast<IAbstractPositionModeScene*>(scene);
}

} // namespace

// Stands outside the anonymous namespace because Q_INIT_RESOURCE does not work inside a namespace.
static void initPositionModeResources()
{
    Q_INIT_RESOURCE(positionmode);
}

// Works out the full view's title from a status without touching the widget. It sorts a copy, so
// the modes appear in the order of their enumerators, whatever order the receiver's reports gave
// them.
CPositionModeTitle CPositionModeTitle::of(const CPositionModeStatus& input)
{
    CPositionModeStatus status = input;
    std::sort(status.activeModes.begin(), status.activeModes.end());
    std::sort(status.configuredModes.begin(), status.configuredModes.end());
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    CPositionModeTitle title;
    // With nothing configured the receiver works in single-point mode, so the title names that and
    // returns early; the black icon is asked for here only.
    if (status.configuredModes.isEmpty()) {
        title.status = status.dualFrequency ? QObject::tr("Single Point L1/L2") : QObject::tr("Single Point L1");
        title.background = PositionModeColors::yellow();
        title.titleText = black;
        title.statusText = black;
        title.blackIcon = true;
        return title;
    }
    // The state sets the colours for the whole title, whatever the number of modes; the loop below
    // changes them only for a mode it does not know.
    switch (PositionModeColors::stateOf(status.configuredModes, status.activeModes)) {
    case PositionModeColors::State::eNoneActive:
        title.background = PositionModeColors::red();
        title.titleText = white;
        title.statusText = white;
        break;
    case PositionModeColors::State::eFirstActive:
        title.background = CTheme::tileBackground();
        title.titleText = white;
        title.statusText = white;
        break;
    case PositionModeColors::State::eDefault:
        title.background = PositionModeColors::yellow();
        title.titleText = black;
        title.statusText = black;
        break;
    }
    // Serves as text and as marker: if one entry equals it, the whole title becomes "Not
    // Configured" at the end.
    const QString notConfigured = QObject::tr("Not Configured");
    const QString active = QStringLiteral("(Active)");
    QStringList texts;
    for (CGPSDataHelper::ePositionMode mode : status.configuredModes) {
        QString text;
        switch (mode) {
        case CGPSDataHelper::ePositionMode_RTK:
            // A mode without a role is named alone.
            text = QStringLiteral("RTK");
            // The first role listed decides the RTK name. An active rover, for example, gives
            // "RTK-ROVER(Active)".
            if (!status.configuredRtk.isEmpty()) {
                switch (status.configuredRtk.first().kind) {
                case CPositionModeEntry::eRtkBase: text = QStringLiteral("RTK-BASE"); break;
                case CPositionModeEntry::eRtkRover: text = QStringLiteral("RTK-ROVER"); break;
                case CPositionModeEntry::eRtkMovingBase: text = QStringLiteral("RTK-Moving Base"); break;
                default: text.clear(); break;
                }
            }
            if (!text.isEmpty() && status.activeModes.contains(CGPSDataHelper::ePositionMode_RTK))
                text += active;
            break;
        case CGPSDataHelper::ePositionMode_PPP:
            text = QStringLiteral("MERIDEX");
            break;
        case CGPSDataHelper::ePositionMode_PSRDiff: {
            // An empty role list gives the plain name. Otherwise the text starts empty and is
            // filled only if one of the kinds below is found.
            text = status.configuredPsrdiff.isEmpty() ? QStringLiteral("PSRDIFF") : QString();
            const std::pair<int, const char*> kinds[] = {{CPositionModeEntry::ePsrdiffBase, "PSRDIFF-BASE"},
                                                         {CPositionModeEntry::ePsrdiffRover, "PSRDIFF-ROVER"},
                                                         {CPositionModeEntry::ePsrdiffMovingBase,
                                                          "PSRDIFF-Moving Base"}};
            // The order of the table decides, not the order of the roles: a list holding a rover
            // and then a base still gives "PSRDIFF-BASE".
            for (const auto& kind : kinds) {
                const bool present = std::any_of(status.configuredPsrdiff.begin(), status.configuredPsrdiff.end(),
                                                 [&](const CPositionModeEntry& e) { return e.kind == kind.first; });
                if (present) {
                    text = QString::fromLatin1(kind.second);
                    break;
                }
            }
            if (!text.isEmpty() && status.activeModes.contains(CGPSDataHelper::ePositionMode_PSRDiff))
                text += active;
            break;
        }
        case CGPSDataHelper::ePositionMode_SBAS:
            text = status.activeModes.contains(CGPSDataHelper::ePositionMode_SBAS) ? QStringLiteral("SBAS(Active)")
                                                                                  : QStringLiteral("SBAS");
            break;
        default:
            text = notConfigured;
            title.background = PositionModeColors::yellow();
            title.titleText = black;
            title.statusText = black;
            break;
        }
        texts << text;
    }
    // Several modes are joined with commas: an active RTK rover and an idle SBAS appear as
    // "RTK-ROVER(Active)" and "SBAS" in one line.
    title.status = texts.contains(notConfigured) ? notConfigured : texts.join(QStringLiteral(", "));
    return title;
}

CPositionModeWidget::CPositionModeWidget(QWidget* parent)
    : QWidget(parent)
    , m_statusText(tr("Not Configured"))
{
    m_notices = new CWidgetNotices(this);
    initPositionModeResources();
    // Made without a parent, since a graphics proxy accepts only a top-level widget. The
    // destructor therefore deletes it by hand.
    m_largeOrMediumView = new CPositionModeLargeOrMediumView;
    setupUi();
    setWindowFlag(Qt::FramelessWindowHint);
    // Only the commands whose answers the record keeps are awaited.
    m_submission = new CSubmissionTracker({this, &CPositionModeWidgetViewAgent::awaitsAnswerTo, {}, {}}, this);
    connect(m_submission, &CSubmissionTracker::finished, this, &CPositionModeWidget::onSubmissionFinished);
}

// The agent and the large or medium view have no parent and are deleted here. The tracker is a
// child of the widget and goes later, which is why its callbacks hold the agent through a
// QPointer.
CPositionModeWidget::~CPositionModeWidget()
{
    delete m_agent;
    m_agent = nullptr;
    if (m_proxy) {
        // A proxy deletes the widget it holds. Letting go of the view first keeps the delete below
        // from being a second one.
        m_proxy->setWidget(nullptr);
        delete m_proxy;
    }
    delete m_largeOrMediumView;
}

void CPositionModeWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CPositionModeWidget"));
    resize(400, 300);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new CPositionModeGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_verticalLayout->addWidget(m_graphicsView);
    setWindowTitle(tr("Form"));
}

// Chooses by the background that updateTitle() last stored, so it follows the title shown, not a
// newer status.
QPixmap CPositionModeWidget::titleIcon()
{
    return QPixmap(QLatin1String(m_backgroundColour == PositionModeColors::yellow() ? kFullBlackIcon : kFullIcon));
}

// Creates the agent and ties it to the tracker and the configuration. Until it has run with a
// non-null configuration there is no agent, and methods such as updateData() and sendCommandList()
// return at once.
void CPositionModeWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    m_agent = new CPositionModeWidgetViewAgent;
    m_agent->setSubmissionTracker(m_submission);
    // After every verdict the tracker has the receiver report its settings
    // again, so that the pages show what it now has.
    m_submission->connectTo(
        config,
        [agent = QPointer<CPositionModeWidgetViewAgent>(m_agent)](const QString& command) {
            if (agent)
                agent->sendCommand(command);
        },
        [agent = QPointer<CPositionModeWidgetViewAgent>(m_agent)] {
            if (agent)
                agent->askForSettingsAgain();
        });
    m_agent->setBrokerage(config->brokerage());
    m_agent->initPortName();
    // Connected before the agent gets the receiver properties, so that no update it may emit on
    // receiving them is missed.
    connect(m_agent, &CPositionModeWidgetViewAgent::UpdateData, this, &CPositionModeWidget::updateData);
    connect(m_agent, &CPositionModeWidgetViewAgent::UpdateVersionData, this, &CPositionModeWidget::UpdateVersionData);
    if (config->receiverProperties())
        m_agent->setReceiverProperties(config->receiverProperties());
}

// Asks for every log in the agent's table on this port, including those for modes the receiver may
// lack; trimSubscriptions() drops these once the supported modes are known.
void CPositionModeWidget::requestLogs()
{
    if (!m_agent)
        return;
    for (const auto& log : CPositionModeWidgetViewAgent::subscriptions())
        m_agent->requestLog(log.messageId, eBinaryMessage, log.trigger, log.period, 0.0, 1, thisPort30());
}

// Expects an agent: both callers, cancelLogs() directly and trimSubscriptions() through
// updateData(), run only after a test for it.
void CPositionModeWidget::cancelGroup(const QList<quint16>& ids)
{
    for (quint16 id : ids)
        m_agent->cancelLog(id, eBinaryMessage, thisPort30());
}

// Cancels all groups, including any that trimSubscriptions() has already dropped, so it need not
// know what was trimmed.
void CPositionModeWidget::cancelLogs()
{
    if (!m_agent)
        return;
    cancelGroup(CPositionModeWidgetViewAgent::rtkLogIds());
    cancelGroup(CPositionModeWidgetViewAgent::pppLogIds());
    cancelGroup(CPositionModeWidgetViewAgent::sbasLogIds());
    cancelGroup(CPositionModeWidgetViewAgent::psrdiffLogIds());
    cancelGroup(CPositionModeWidgetViewAgent::baseRoverLogIds());
    cancelGroup(CPositionModeWidgetViewAgent::commonLogIds());
}

// Drops the logs of modes the receiver does not support, once. While the list of supported modes
// is still empty it leaves the flag unset, so the next update tries again. The common logs are
// never dropped here.
void CPositionModeWidget::trimSubscriptions()
{
    if (m_subscriptionsTrimmed)
        return;
    const QList<CGPSDataHelper::ePositionMode> supported = m_agent->supportedModes();
    if (supported.isEmpty())
        return;
    m_subscriptionsTrimmed = true;
    const bool rtk = supported.contains(CGPSDataHelper::ePositionMode_RTK);
    const bool psrdiff = supported.contains(CGPSDataHelper::ePositionMode_PSRDiff);
    if (!rtk)
        cancelGroup(CPositionModeWidgetViewAgent::rtkLogIds());
    if (!psrdiff)
        cancelGroup(CPositionModeWidgetViewAgent::psrdiffLogIds());
    // RTK and PSRDiff share these logs, so they go only when neither is supported. A receiver with
    // RTK and SBAS keeps them and loses the PSRDiff and PPP groups.
    if (!rtk && !psrdiff)
        cancelGroup(CPositionModeWidgetViewAgent::baseRoverLogIds());
    if (!supported.contains(CGPSDataHelper::ePositionMode_SBAS))
        cancelGroup(CPositionModeWidgetViewAgent::sbasLogIds());
    if (!supported.contains(CGPSDataHelper::ePositionMode_PPP))
        cancelGroup(CPositionModeWidgetViewAgent::pppLogIds());
}

// Copies the agent's present values into m_modeStatus along with the tile's size. It needs an
// agent, and m_tileSize and m_tileDimensions must already be set for the size being shown.
void CPositionModeWidget::computeModeStatus()
{
    CPositionModeStatus& status = m_modeStatus;
    status.tileDimensions = m_tileDimensions;
    status.tileSize = m_tileSize;
    status.dualFrequency = m_agent->isDualFrequency();
    status.supportedModes = m_agent->supportedModes();
    status.configuredModes = m_agent->configuredModes();
    status.activeModes = m_agent->activeModes();
    status.configuredRtk = m_agent->configuredRtkRoles();
    status.configuredPsrdiff = m_agent->configuredPsrdiffRoles();
    status.activeRtk = m_agent->activeRtkRoles();
    status.activePsrdiff = m_agent->activePsrdiffRoles();
    status.networkRtkMode = m_agent->networkRtkMode();
    const CPositionModeSbasValues sbas = m_agent->sbasValues();
    status.sbasSystem = sbas.system;
    status.sbasSatellitesUsed = sbas.satellitesUsed;
    status.sbasElevationCutoff = sbas.elevationCutoff;
    status.sbasTestMode = sbas.testMode;
    status.sbasPrn = sbas.prn;
    status.lbandAssignOption = m_agent->lbandAssignOption();
    status.isZnr7kfdReceiver = m_agent->isZnr7kfdReceiver();
}

// Rebuilds m_info from the agent. wizardInfo() replaces the whole record, so the mode status and
// the submission fields, which this widget keeps, have to be put in after it; set earlier, they
// would be lost.
void CPositionModeWidget::refreshRecord()
{
    computeModeStatus();
    m_info = m_agent->wizardInfo();
    m_info.modeStatus = m_modeStatus;
    m_info.submissionsSent = m_submissionsSent;
    m_info.submissionsJudged = m_submissionsJudged;
    m_info.submissionLinkLost = m_submissionLinkLost;
    m_info.otherCommandFailures = m_otherCommandFailures;
}

// Switches the tile to another size: it stores the size, picks the scene, fills it, sets up what
// that size needs and shows it last. Without an agent or a usable scene only the sizes and m_scene
// change, and the graphics view keeps what it had.
void CPositionModeWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_tileDimensions = pixels;
    m_tileSize = size;
    // Set before resize(), which cannot go below the minimum: the height left over from the full
    // view would keep a smaller tile tall.
    setMinimumHeight(size == eFullViewTile ? kFullViewMinimumHeightPx : 0);
    resize(pixels);

    m_scene = m_graphicsView->sceneFactory()->sceneForSize(size);
    IAbstractPositionModeScene* scene = positionModeScene(m_scene);
    if (!m_scene || !m_agent || !scene)
        return;
    refreshRecord();
    scene->updatePositionMode(m_info);
    // An empty list means the supported modes are not yet known; UpdateVersionData() hands them
    // over later.
    if (!m_agent->supportedModes().isEmpty())
        scene->setVersionData(m_agent->supportedModes());

    if (size == eFullViewTile) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && screen->geometry().width() <= kNarrowScreenWidthPx)
            setMinimumWidth(kNarrowScreenMinimumWidthPx);
        if (auto* full = qobject_cast<CDetailedFullSizePositionModeScene*>(m_scene)) {
            // This code runs at each opening and may meet the same scene again. Without unique
            // connections a second opening would send every command list twice.
            connect(full, &CDetailedFullSizePositionModeScene::sendCommandList, this,
                    &CPositionModeWidget::sendCommandList, Qt::UniqueConnection);
            connect(full, &CDetailedFullSizePositionModeScene::enableTileView, this,
                    &CPositionModeWidget::OnEnableTileView, Qt::UniqueConnection);
            connect(full, &CDetailedFullSizePositionModeScene::scrollToTop, m_notices,
                    &CWidgetNotices::scrollToTop, Qt::UniqueConnection);
        }
        scene->resetWizard();
        scene->initWizard(m_config);
        if (auto* full = qobject_cast<CDetailedFullSizePositionModeScene*>(m_scene)) {
            if (full->wizard())
                full->wizard()->setSubmissionTracker(m_submission);
        }
    } else {
        // Paints every scene but the full one in the tile colour, and so also covers the state
        // colour the one-cell scene has just set; the second update below restores it.
        m_scene->setBackgroundBrush(CTheme::tileBackground());
        // Takes back the minimum width the full view may have set on a narrow screen, which would
        // stop the tile from shrinking.
        setMinimumWidth(0);
        if (size == eSmallTile || size == eMediumTile) {
            m_largeOrMediumView->setTileSize(size, pixels);
            // One view and one proxy serve both sizes. They are made at the first need and moved
            // between the two scenes afterwards.
            if (!m_proxyCreated) {
                m_proxy = new QGraphicsProxyWidget;
                m_proxy->setWidget(m_largeOrMediumView);
                m_proxyCreated = true;
            }
            // Adding an item to a scene it is already in is refused with a warning, so it is taken
            // out first.
            if (m_proxy->scene() == m_scene)
                m_scene->removeItem(m_proxy);
            // Adding it takes it out of the scene of the other size.
            m_scene->addItem(m_proxy);
        }
    }

    refreshRecord();
    // Gives the one-cell scene its state colour back after the tile colour was painted over it
    // above.
    if (size == eOneCellTile)
        scene->updatePositionMode(m_info);
    // The frame titles the full view from the tile as it opens: with what
    // the receiver has reported, not the title of an earlier opening.
    if (size == eFullViewTile && m_reportsShown)
        updateTitle();
    // Leaves 5 pixels free on each side: 400 by 300 gives a scene of 390 by 290. In the full view
    // the change of rectangle also gives the wizard its geometry.
    m_scene->setSceneRect(5, 5, pixels.width() - 10, pixels.height() - 10);
    m_graphicsView->resize(pixels);
    m_graphicsView->setScene(m_scene);
}

// Runs on each update from the agent, and directly when a submission starts or ends. The two
// middle sizes are served by the shared view, the one-cell and full sizes by their scene; only the
// full view has a title to renew.
void CPositionModeWidget::updateData()
{
    if (!m_agent)
        return;
    // From here on changeSize() may set the title as the full view opens; before the first report
    // there is nothing to base it on.
    m_reportsShown = true;
    trimSubscriptions();
    refreshRecord();
    if (m_tileSize == eSmallTile || m_tileSize == eMediumTile)
        m_largeOrMediumView->updateView(m_modeStatus);
    if (m_tileSize == eOneCellTile || m_tileSize == eFullViewTile) {
        if (IAbstractPositionModeScene* scene = positionModeScene(m_scene))
            scene->updatePositionMode(m_info);
    }
    if (m_tileSize == eFullViewTile)
        updateTitle();
}

// Stores the title's parts in members, which titleIcon() reads later, and announces them through
// m_notices. The two branches differ in the icon and in when it is sent.
void CPositionModeWidget::updateTitle()
{
    const CPositionModeTitle title = CPositionModeTitle::of(m_modeStatus);
    m_statusText = title.status;
    m_backgroundColour = title.background;
    m_titleTextColour = title.titleText;
    m_statusTextColour = title.statusText;
    if (title.blackIcon) {
        emit m_notices->updateStatus(m_statusText);
        emit m_notices->updateBackgroundColor(m_backgroundColour);
        emit m_notices->updateTitleTextColor(m_titleTextColour);
        emit m_notices->updateStatusTextColor(m_statusTextColour);
        emit m_notices->setTitleIcon(QPixmap(QLatin1String(kFullBlackIcon)));
        return;
    }
    emit m_notices->setTitleIcon(QPixmap(QLatin1String(kFullIcon)));
    emit m_notices->updateStatus(m_statusText);
    emit m_notices->updateBackgroundColor(m_backgroundColour);
    emit m_notices->updateTitleTextColor(m_titleTextColour);
    emit m_notices->updateStatusTextColor(m_statusTextColour);
}

// Passes on the supported modes as soon as the agent learns them. Only the full scene uses them;
// the others ignore the call.
void CPositionModeWidget::UpdateVersionData()
{
    IAbstractPositionModeScene* scene = positionModeScene(m_scene);
    if (m_agent && scene)
        scene->setVersionData(m_agent->supportedModes());
}

// Takes a command list from the wizard, marks its answers as awaited, shows that state and then
// submits the list. The count of sent submissions rises even if the list has to wait.
void CPositionModeWidget::sendCommandList(const QStringList& commands)
{
    if (!m_agent)
        return;
    ++m_submissionsSent;
    {
        // The pages learn of the submission from one record, made once its
        // SAVECONFIG reads as awaited.
        const QSignalBlocker quiet(m_agent);
        // No answer to an earlier submission speaks for this one's commands
        // (a list that waits leaves the running one's answers alone).
        if (!m_submission->isRunning() && !m_submission->isSaving()) {
            for (const QString& command : commands) {
                const quint16 id = CSubmissionTracker::binaryMessageId(command);
                // Commands whose answers the record does not keep are not marked here;
                // recordOutcomes() lists them when the submission ends.
                if (CPositionModeWidgetViewAgent::awaitsAnswerTo(id))
                    m_agent->setCommandResult(id, SubmissionOutcome::Awaited);
            }
        }
        // SAVECONFIG counts only as the last command. It is marked even when the list is queued,
        // unlike the other commands above.
        if (!commands.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(commands.last()))
            m_agent->setCommandResult(CSaveConfigSequence::kSaveConfigMessageId, SubmissionOutcome::Awaited);
    }
    // Comes before submit(), so that the pages show the awaited state before any verdict can
    // replace it.
    updateData();
    // While a submission or its save runs the list waits and goes out after it.
    if (!m_submission->submit(commands))
        qCDebug(lcTilesPositionMode) << "Position-mode commands queued behind the running submission";
}

// Saves on its own, outside any submission, so neither the sent nor the judged count changes.
void CPositionModeWidget::onSendSaveConfig()
{
    m_submission->saveConfig()->send();
}

// Stores the outcomes and counters first and updates the pages last, so they never see a verdict
// with half of its results.
void CPositionModeWidget::onSubmissionFinished(bool)
{
    if (!m_agent)
        return;
    // The pages see the verdict in one record that holds every outcome.
    recordOutcomes();
    ++m_submissionsJudged;
    // A lost link also drops the submissions queued behind this one.
    if (!m_submission->isRunning() && !m_submission->hasQueued())
        m_submissionsJudged = m_submissionsSent;
    m_submissionLinkLost = m_submission->wasLinkLost();
    updateData();
}

// Moves the tracker's results into the agent's record and into m_otherCommandFailures. The agent
// stays silent until the method returns; the caller then makes the one update.
void CPositionModeWidget::recordOutcomes()
{
    const QSignalBlocker quiet(m_agent);
    // The commands whose answers the record does not keep are listed with
    // what became of them.
    CSubmissionOutcomeList::Wording wording = CSubmissionOutcomeList::trackerWording();
    wording.separator = QStringLiteral(" -- ");
    CSubmissionOutcomeList others(wording);
    // Commands the receiver never answered keep what became of them (the
    // record words it), never "awaited".
    for (const CSubmissionTracker::Slot& slot : m_submission->outcomes()) {
        if (!slot.answeredThroughPage)
            others.addSlot(slot);
        // Writes only outcomes that are judged but did not come from the receiver. An answer the
        // receiver gave is left as it stands, and an unknown outcome overwrites nothing.
        if (slot.outcome != CSubmissionTracker::Outcome::NotKnown && !SubmissionOutcomes::isReceiversAnswer(slot.outcome) && SubmissionOutcomes::isJudged(slot.outcome))
            m_agent->setCommandResult(slot.key, slot.outcome);
    }
    m_otherCommandFailures = others.lines();
    // A submission without a SAVECONFIG leaves the save result already in the record untouched.
    if (!m_submission->savesConfig())
        return;
    const CSubmissionTracker::Slot save = m_submission->saveOutcome();
    // A response code means something only when the receiver answered; -1 stands for no code.
    const qint32 code = SubmissionOutcomes::isReceiversAnswer(save.outcome) ? save.responseCode : -1;
    QString text = m_submission->saveText();
    // A SAVECONFIG that never left is "not sent", also when the link was lost first.
    if (save.outcome == CSubmissionTracker::Outcome::NotSent)
        text = tr("Not sent");
    m_agent->setCommandResult(CSaveConfigSequence::kSaveConfigMessageId, save.outcome, code, text);
}

CSaveConfigSequence* CPositionModeWidget::saveConfigSequence() const
{
    return m_submission->saveConfig();
}

void CPositionModeWidget::OnEnableTileView()
{
    emit m_notices->enableTileView(m_widgetId);
}

// Only the full view follows the widget's size here; the other sizes get theirs from changeSize().
// Below the minimum, view and scene keep the minimum size and so reach beyond the widget. The new
// scene rectangle also resizes the wizard.
void CPositionModeWidget::resizeEvent(QResizeEvent* event)
{
    if (m_tileSize == eFullViewTile && m_scene) {
        const int width = std::max(this->width(), kFullViewSceneMinimumWidthPx);
        const int height = std::max(this->height(), kFullViewSceneMinimumHeightPx);
        m_graphicsView->resize(width, height);
        m_scene->setSceneRect(5, 5, width - 10, height - 10);
    }
    QWidget::resizeEvent(event);
}

// Tells the full scene that it is hidden, so that its wizard can emit widgetHidden(). A tile
// hidden at another size has no wizard to tell.
void CPositionModeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    event->accept();
    if (m_tileSize == eFullViewTile) {
        if (IAbstractPositionModeScene* scene = positionModeScene(m_scene))
            scene->notifyHidden();
    }
}

void CPositionModeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    event->accept();
}

// Hands press, move and release to the drag placeholder, which handles each one before the call
// returns. Without a placeholder the event is ignored, and Qt then offers it to the parent widget.
void CPositionModeWidget::forwardMouseEvent(QMouseEvent* event)
{
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CPositionModeWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CPositionModeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CPositionModeWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}
