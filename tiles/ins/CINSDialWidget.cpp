/*
 * Connects the INS agent to the scene of the current tile size and to the tile's title.
 * setConfiguration() creates the agent, whose signals reach the slots through the event loop; the
 * slots read the agent's state and push it into m_scene. changeSize() picks that scene, and since
 * signals may come before it, the slots set flags that changeSize() uses to replay them. In the
 * full view the INS status colour goes to the title, at the other sizes to the scene background.
 * Mouse events are handed on to the drag placeholder.
 */
#include "CINSDialWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CINSDialScenes.h"
#include "CINSDialWidgetViewAgent.h"
#include "CReceiverProperties.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"

namespace {

const CWidgetRegistration<CINSDialWidget> s_registration("CINSDialWidget");

constexpr int kHoldLog = 1;
constexpr double kNoOffset = 0.0;
constexpr double kNoPeriod = 0.0;
const QColor kNotConfiguredSceneColour(241, 195, 50);
const QColor kNotConfiguredTitleColour(255, 242, 0);
// Below these the full view's scene does not shrink with the window.
constexpr int kFullViewSceneMinimumWidthPx = 800;
constexpr int kFullViewSceneMinimumHeightPx = 600;
constexpr int kFullViewSceneMarginPx = 5;

// One entry of the log table. requestLogs() and cancelLogs() both walk that table, so a log added
// there is also released. The period carries a value only for eOnTime rows and is kNoPeriod for
// the rest.
struct LogRow
{
    quint16 id;
    TriggerType trigger;
    double period;
};

// The tile's logs, in request (and release) order.
const LogRow kLogs[] = {
    {CINSDialWidgetViewAgent::kVersionId, eOnce, kNoPeriod},
    {CINSDialWidgetViewAgent::kConnectImuId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kImuToAntOffsetId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kInsTranslationId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kInsOffsetId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kHeadingId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kInsUpdateId, eOnChanged, kNoPeriod},
    {CINSDialWidgetViewAgent::kTimeId, eOnTime, CINSDialWidget::kLogPeriodSeconds},
    {CINSDialWidgetViewAgent::kInsPvaxId, eOnTime, CINSDialWidget::kLogPeriodSeconds},
};

} // namespace

CINSDialWidget::CINSDialWidget(QWidget* parent)
    : QWidget(parent)
    , m_statusText(tr("Not Configured"))
{
    m_notices = new CWidgetNotices(this);
    initInsDialResources();
    setObjectName(QStringLiteral("CINSDialWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new CINSDialGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_graphicsView->setFrameShape(QFrame::NoFrame);
    m_verticalLayout->addWidget(m_graphicsView);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

CINSDialWidget::~CINSDialWidget() = default;

QPixmap CINSDialWidget::titleIcon()
{
    return QPixmap(QStringLiteral(":/INSWidget/images/INSDialFull.png"));
}

QList<quint16> CINSDialWidget::requiredLogs()
{
    // Names one of the nine logs in kLogs; the other eight are requested but not listed as
    // required.
    return {CINSDialWidgetViewAgent::kInsPvaxId};
}

// A null configuration is ignored and leaves the current agent in place. Otherwise the agent is
// replaced: deleting the old one drops its connections, so the new one needs its brokerage and all
// three connections set up again.
void CINSDialWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    delete m_agent;
    m_agent = new CINSDialWidgetViewAgent(this);
    if (auto* agent = qobject_cast<IWidgetAgent*>(m_agent))
        agent->setBrokerage(config->brokerage());
    // Queued, so the slots run from the event loop and not inside the agent's own call. The
    // signals' slots read the agent when they run, so an update that waited in the queue shows the
    // agent's state at that later moment.
    connect(m_agent, &CINSDialWidgetViewAgent::UpdateData, this, &CINSDialWidget::updateData, Qt::QueuedConnection);
    connect(m_agent, &CINSDialWidgetViewAgent::esFUSORNotConfigured, this, &CINSDialWidget::onFUSORNotConfigured,
            Qt::QueuedConnection);
    connect(m_agent, &CINSDialWidgetViewAgent::esDualAntennaSupportState, this,
            &CINSDialWidget::onDualAntennaSupport, Qt::QueuedConnection);
}

void CINSDialWidget::requestLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->requestLog(log.id, eBinaryMessage, log.trigger, log.period, kNoOffset, kHoldLog, thisPort30());
}

void CINSDialWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->cancelLog(log.id, eBinaryMessage, thisPort30());
}

void CINSDialWidget::emitTitle()
{
    emit m_notices->updateStatus(m_statusText);
    emit m_notices->updateBackgroundColor(m_titleBackgroundColor);
    emit m_notices->updateTitleTextColor(m_titleTextColor);
    emit m_notices->updateStatusTextColor(m_titleStatusTextColor);
}

void CINSDialWidget::updateData()
{
    // Done before the test below, so the receiver properties also learn that the INS is not
    // configured.
    if (m_agent && m_config && m_config->receiverProperties())
        m_config->receiverProperties()->setInsStatusAvailable(m_agent->isInsConfigured());
    if (!m_agent || !m_agent->isInsConfigured())
        return;
    // Heard before the tile is placed (made anew on a reconnect), the data
    // is shown by the first size.
    m_dataShown = true;
    auto* scene = qobject_cast<IAbstractINSScene*>(m_scene);
    if (!scene)
        return;
    const CINSDialData data = m_agent->insData();
    scene->updateData(data);
    const QColor colour = insStatusColor(data.insStatus);
    // m_statusText and the title colours are stored first because emitTitle() sends whatever the
    // members hold.
    if (m_tileSize == eFullViewTile) {
        m_statusText = data.statusText;
        m_titleBackgroundColor = colour;
        m_titleTextColor = Qt::white;
        m_titleStatusTextColor = Qt::white;
        emitTitle();
    } else if (m_scene->backgroundBrush().color() != colour) {
        m_scene->setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
    }
}

// The flag is set before the scene test, so a notice that comes before the tile has a size is kept
// for changeSize(). Unlike updateData(), this sends the title at every size; only the background
// is left alone in the full view.
void CINSDialWidget::onFUSORNotConfigured()
{
    m_notConfiguredShown = true;
    auto* scene = qobject_cast<IAbstractINSScene*>(m_scene);
    if (!scene)
        return;
    scene->showNotConfigured();
    if (m_tileSize != eFullViewTile)
        m_scene->setBackgroundBrush(QBrush(kNotConfiguredSceneColour, Qt::SolidPattern));
    m_statusText = tr("Not Configured");
    m_titleBackgroundColor = kNotConfiguredTitleColour;
    m_titleTextColor = Qt::black;
    m_titleStatusTextColor = Qt::black;
    emitTitle();
}

void CINSDialWidget::onDualAntennaSupport()
{
    if (!m_agent)
        return;
    m_dualAntennaShown = true;
    auto* scene = qobject_cast<IAbstractINSScene*>(m_scene);
    if (!scene)
        return;
    scene->setDualAntennaSupport(m_agent->hasDualAntennaHardware());
}

void CINSDialWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    // The minimum is changed before resize(), which never goes below it: on leaving the full view
    // the old minimum would keep the tile too large.
    if (size == eFullViewTile)
        setMinimumSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx);
    else
        setMinimumSize(0, 0);
    resize(pixels);
    m_tileSize = size;
    // The size and scene members must be set before the replays at the end, because the slots
    // called there draw into m_scene and branch on m_tileSize.
    m_scene = m_graphicsView->sceneFactory()->sceneFor(size);
    if (!m_scene)
        return;
    // Starts as not configured; the updateData() replay below repaints it if INS data has been
    // heard.
    if (size != eFullViewTile)
        m_scene->setBackgroundBrush(QBrush(kNotConfiguredSceneColour, Qt::SolidPattern));
    m_scene->setSceneRect(0, 0, pixels.width(), pixels.height());
    m_graphicsView->setGeometry(0, 0, pixels.width(), pixels.height());
    m_graphicsView->setScene(m_scene);
    if (m_dataShown)
        updateData();
    // The flag only tells that the notice once came. The agent is asked again so that an INS
    // configured since then is not covered by it.
    if (m_notConfiguredShown && m_agent && !m_agent->isInsConfigured())
        onFUSORNotConfigured();
    if (m_dualAntennaShown)
        onDualAntennaSupport();
}

void CINSDialWidget::resizeEvent(QResizeEvent* event)
{
    if (m_tileSize == eFullViewTile && m_scene) {
        // Below the minimum the view stays larger than the window and is cut off. A 700 by 500
        // window gives a view of 800 by 600 and a scene rectangle at 5, 5 of 790 by 590; changing
        // that rectangle makes the scene lay out its two panels.
        const int w = qMax(width(), kFullViewSceneMinimumWidthPx);
        const int h = qMax(height(), kFullViewSceneMinimumHeightPx);
        m_graphicsView->resize(w, h);
        m_scene->setSceneRect(kFullViewSceneMarginPx, kFullViewSceneMarginPx, w - 2 * kFullViewSceneMarginPx,
                              h - 2 * kFullViewSceneMarginPx);
    }
    QWidget::resizeEvent(event);
}

// sendEvent() delivers at once and does not take ownership, so the event can be passed on as it
// is. Its local position stays relative to this widget. With no placeholder the event is ignored,
// which lets Qt offer it to the parent.
void CINSDialWidget::forwardMouseEvent(QMouseEvent* event)
{
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CINSDialWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CINSDialWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CINSDialWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}
