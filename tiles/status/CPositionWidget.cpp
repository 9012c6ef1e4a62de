/*
 * Runs the position tile: it connects the agent's data to the scene of the current size and keeps
 * title, footer and colours in step with the solution status. setConfiguration creates the agent
 * and must come before requestLogs, which otherwise just logs a message. From then on dataReceived
 * leads to updateData, which reads the rows, derives the status and fills the current scene.
 * changeSize picks another scene from the factory, moves the single footer into it when needed,
 * and refreshes it before it is shown.
 */
#include "CPositionWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CFooter.h"
#include "CPositionGraphicsScene.h"
#include "CPositionGraphicsSceneFactory.h"
#include "CPositionGraphicsView.h"
#include "CPositionWidgetViewAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "TilesStatusLogCategory.h"

namespace {

const CWidgetRegistration<CPositionWidget> s_positionRegistration("CPositionWidget");

// Zero-based index into the agent's fixed row order, so at least eight rows are needed. It must
// change whenever that order does.
constexpr int kPositionSolutionStatusRow = 7;
constexpr int kHoldLog = 1;
constexpr double kNoOffset = 0.0;
const char kPositionNoAgentMessage[] = "No Agent interface is being created for the Position Widget";
const char kPositionFooterText[] = "POSITION";

// The logs of the tile, in request (and release) order.
const quint16 kPositionLogs[] = {CPositionWidgetViewAgent::kTimeMessageId,
                                 CPositionWidgetViewAgent::kBestSatsMessageId,
                                 CPositionWidgetViewAgent::kBestPosMessageId};

struct FooterIcon
{
    int tileSize;
    const char* path;
};
const FooterIcon kFooterIcons[] = {
    {eOneCellTile, ":/PositionWidget/images/PositionSmall.png"},
    {eSmallTile, ":/PositionWidget/images/PositionMedium.png"},
    {eMediumTile, ":/PositionWidget/images/PositionMedium.png"},
    {eLargeTile, ":/PositionWidget/images/PositionMedium.png"},
    {eFullViewTile, ":/PositionWidget/images/PositionFull.png"},
};

} // namespace

CPositionWidget::CPositionWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColour(CTheme::tileBackground())
{
    m_notices = new CWidgetNotices(this);
    // Comes before the scene factory and the icons, which draw on these images.
    initPositionTileResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CPositionWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new CPositionGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_graphicsView->setDragMode(QGraphicsView::NoDrag);
    // The scene fills the tile to its edges: no frame around it.
    m_graphicsView->setFrameShape(QFrame::NoFrame);
    m_verticalLayout->addWidget(m_graphicsView);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_graphicsView->setRenderHint(QPainter::Antialiasing);

    m_sceneFactory = new CPositionGraphicsSceneFactory();

    // Created without a parent because a QGraphicsProxyWidget accepts a top-level widget;
    // placeFooter embeds it later.
    m_footer = new CFooter(nullptr, eOneCellTile);
    m_footer->setText(QString::fromLatin1(kPositionFooterText));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
}

CPositionWidget::~CPositionWidget()
{
    // The view outlives the scenes, as it is deleted with the base class, so it lets go of its
    // scene before the factory deletes them.
    m_graphicsView->setScene(nullptr);
    // The footer lives in the scene that last took its proxy and goes with it.
    if (!m_footerProxyCreated)
        delete m_footer;
    delete m_sceneFactory;
}

QPixmap CPositionWidget::titleIcon()
{
    return QPixmap(QStringLiteral(":/PositionWidget/images/PositionFull.png"));
}

QPixmap CPositionWidget::footerIcon(int tileSize)
{
    // The first match wins. A size outside the table, such as eNoTileSize, falls through to a null
    // pixmap.
    for (const FooterIcon& icon : kFooterIcons) {
        if (icon.tileSize == tileSize)
            return QPixmap(QString::fromLatin1(icon.path));
    }
    return QPixmap();
}

QList<quint16> CPositionWidget::requiredLogs()
{
    return QList<quint16>(std::begin(kPositionLogs), std::end(kPositionLogs));
}

void CPositionWidget::setConfiguration(CConfig* config)
{
    m_config = config;
    // A null configuration clears m_config and leaves an existing agent with its current
    // brokerage.
    if (!config)
        return;
    // The agent is created once. Later configurations give it a new brokerage, and the signal is
    // not connected a second time.
    if (!m_agent) {
        m_agent = new CPositionWidgetViewAgent(this);
        // Queued, so updateData runs later from the event loop and not inside the agent's own
        // emit.
        connect(m_agent, &CPositionWidgetViewAgent::dataReceived, this, &CPositionWidget::updateData,
                Qt::QueuedConnection);
    }
    m_agent->setBrokerage(config->brokerage());
    const QList<CGPSDataHelper::eSatSystem> systems = config->supportedConstellations();
    for (int size : {eLargeTile, eFullViewTile}) {
        if (CPositionGraphicsScene* scene = m_sceneFactory->sceneFor(size))
            scene->setSupportedConstellations(systems);
    }
}

void CPositionWidget::requestLogs()
{
    // The cast gives null both for a missing agent and for one without the interface, so one check
    // covers both.
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent) {
        qCDebug(lcTilesStatus) << kPositionNoAgentMessage;
        return;
    }
    for (quint16 id : kPositionLogs)
        agent->requestLog(id, eBinaryMessage, eOnTime, kLogPeriodSeconds, kNoOffset, kHoldLog, thisPort30());
}

void CPositionWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent) {
        qCDebug(lcTilesStatus) << kPositionNoAgentMessage;
        return;
    }
    // Uses the same ids, format and port as requestLogs, so each request has its matching cancel.
    for (quint16 id : kPositionLogs)
        agent->cancelLog(id, eBinaryMessage, thisPort30());
}

void CPositionWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString context)
{
    // Set before resizing because resizeEvent reads it. On leaving the full view, the resize then
    // no longer fits the full-view scene to the small tile.
    m_tileSize = size;
    resize(pixels);

    if (CPositionGraphicsScene* scene = m_sceneFactory->sceneFor(size, context)) {
        m_currentPositionScene = scene;
        m_currentGraphicsScene = scene->graphicsScene();
    } else {
        qCDebug(lcTilesStatus) << "Wrong Selection";
        m_currentPositionScene = nullptr;
    }

    if (size == eFullViewTile) {
        setMinimumSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx);
    } else {
        // Must precede the second resize. Going from the full view to 300 by 200, the first resize
        // stops at 1000 by 600, and the second reaches 300 by 200 once the minimum is gone.
        setMinimumSize(0, 0);
        // The resize above was held at the full view's minimum when coming back from it.
        resize(pixels);
        // The one-cell scene carries a footer of its own.
        if (size != eOneCellTile)
            placeFooter(size, pixels);
    }

    if (!m_currentGraphicsScene) {
        qCDebug(lcTilesStatus) << "Wrong Scene Selection";
        return;
    }
    // Starts the scene at the origin with the size of the view, so a scene unit is a pixel and the
    // footer can be placed in tile pixels.
    m_currentGraphicsScene->setSceneRect(0, 0, pixels.width(), pixels.height());
    m_graphicsView->resize(pixels);
    if (size == eFullViewTile && m_currentPositionScene)
        m_currentPositionScene->fitTo(pixels);
    // Fills the scene before the view shows it, so the old rows of that size do not appear first.
    // Without an agent this does nothing.
    updateData();
    m_graphicsView->setScene(m_currentGraphicsScene);
}

void CPositionWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The full view's container grows and shrinks with the window.
    if (m_tileSize != eFullViewTile || !m_currentPositionScene || !m_currentGraphicsScene)
        return;
    m_graphicsView->resize(size());
    m_currentPositionScene->fitTo(size());
}

void CPositionWidget::placeFooter(GRIDSquaredTileSize size, const QSize& pixels)
{
    m_footer->setTileSize(size);
    m_footer->setIcon(footerIcon(size));
    m_footer->setText(QString::fromLatin1(kPositionFooterText));
    if (!m_currentGraphicsScene)
        return;
    if (!m_footerProxyCreated) {
        m_footerProxy = new QGraphicsProxyWidget();
        // The proxy now owns the footer, which is why the destructor checks the flag set next.
        m_footerProxy->setWidget(m_footer);
        m_footerProxyCreated = true;
    }
    // Adding an item to the scene it is already in does nothing but print a warning, so it is
    // taken out first.
    if (m_footerProxy->scene() == m_currentGraphicsScene)
        m_currentGraphicsScene->removeItem(m_footerProxy);
    // Adding the proxy takes it out of the scene of the previous size.
    m_currentGraphicsScene->addItem(m_footerProxy);
    // Puts the footer on the bottom edge: a tile 200 high with a footer of 40 places it at 160.
    // The proxy follows the widget's move.
    m_footer->move(0, pixels.height() - m_footer->height());
}

void CPositionWidget::updateData()
{
    if (!m_agent)
        return;
    const PositionRows rows = m_agent->positionData();
    // With too few rows, the last status and colour stay in place.
    if (rows.size() > kPositionSolutionStatusRow) {
        const QString status = rows.at(kPositionSolutionStatusRow).second;
        m_statusText = QStringLiteral("Solution : %1").arg(status);
        m_titleBackgroundColour = solutionStatusColor(status);
    }
    // Listeners are told in the full view alone, but the members are updated in every size.
    // changeSize calls this after storing the new size, so opening the full view sends the current
    // status at once.
    if (m_tileSize == eFullViewTile) {
        emit m_notices->updateStatus(m_statusText);
        emit m_notices->updateBackgroundColor(m_titleBackgroundColour);
    }
    // solutionStatusColor returns either the tile background or red, so comparing with the
    // background is enough to choose the footer colour.
    m_footer->setBackgroundColor(m_titleBackgroundColour == CTheme::tileBackground()
                                     ? CTheme::footerBackgroundGreen()
                                     : CTheme::footerBackgroundRed());
    if (m_currentPositionScene)
        m_currentPositionScene->updatePositionData(rows);
}

void CPositionWidget::forwardMouseEvent(QMouseEvent* event)
{
    // The placeholder handles the event before sendEvent returns, with positions still in this
    // tile's coordinates. Without one, ignoring the event lets Qt offer it to the parent.
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CPositionWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CPositionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CPositionWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CPositionWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    event->accept();
}

void CPositionWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    event->accept();
}
