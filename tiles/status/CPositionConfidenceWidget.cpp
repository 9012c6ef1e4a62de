/*
 * Runs the position confidence tile: it chooses a scene for each size, feeds it DOP values and
 * colours it by DOP band. changeSize() picks the scene and moves the shared plot, container and
 * footer to where that size needs them. UpdateData() hands the agent's values to the plot and the
 * scenes, then has refreshBand() derive m_tileColor, from which the icon, footer colours and
 * backgrounds follow. Values arrive only after setConfiguration(), and they are passed on only
 * once changeSize() has found a scene.
 */
#include "CPositionConfidenceWidget.h"

#include <algorithm>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QResizeEvent>

#include "CConfig.h"
#include "CFooter.h"
#include "CPositionConfidenceGraphicsView.h"
#include "CPositionConfidencePlot.h"
#include "CPositionConfidenceScenes.h"
#include "CPositionConfidenceViewAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ScreenDpi.h"

namespace {

const CWidgetRegistration<CPositionConfidenceWidget> s_confidenceRegistration("CPositionConfidenceWidget");

constexpr double kConfidenceFooterHeight = 30.0;        // pixels at 96 DPI
constexpr double kOneCellFooterHeight = 20.0; // pixels at 96 DPI
constexpr double kMediumPlotGap = 10.0;       // pixels at 96 DPI, above the footer
constexpr double kFullViewInset = 5.0;        // pixels

const QString kImagePath = QStringLiteral(":/pcresources/resources/images/");

// The tile's icon by size, for the amber band and every other colour.
struct IconChoice
{
    int size;
    const char* normal;
    const char* amber;
};
constexpr IconChoice kIcons[] = {
    {eOneCellTile, "PositionConfidenceSmall.png", "PositionConfidenceSmall_Black.png"},
    {eSmallTile, "PositionConfidenceMedium.png", "PositionConfidenceMedium.png"},
    {eMediumTile, "PositionConfidenceMedium.png", "PositionConfidenceLarge_Black.png"},
    {eLargeTile, "PositionConfidenceMedium.png", "PositionConfidenceLarge_Black.png"},
    {eFullViewTile, "PositionConfidenceFull.png", "PositionConfidenceLarge_Black.png"},
};

// Excellent and NoData both give the theme's tile background, so a step from one to the other is
// no colour change for refreshBand().
QColor bandColor(eDopBand band)
{
    switch (band) {
    case eDopBandAverage:
        return CPositionConfidenceWidget::averageColor();
    case eDopBandBad:
        return CPositionConfidenceWidget::badColor();
    default:
        return CTheme::tileBackground();
    }
}

QPalette paletteOf(const QColor& colour)
{
    QPalette palette;
    // Window is the role a widget with autoFillBackground paints itself with, as the container
    // does.
    palette.setColor(QPalette::Window, colour);
    return palette;
}

} // namespace

// Static libraries drop resource objects nothing references; the
// registration must be called outside any namespace.
static void initPositionConfidenceResources()
{
    // The static makes the registration run once however many tiles are built. The constructor
    // calls it before refreshIcon() loads a first pixmap.
    static const bool done = [] {
        Q_INIT_RESOURCE(positionconfidence);
        return true;
    }();
    Q_UNUSED(done)
}

// Besides painting, this colour is a key: refreshIcon() and refreshFooterColors() compare
// m_tileColor with it to recognise the amber state.
const QColor& CPositionConfidenceWidget::averageColor()
{
    static const QColor colour(241, 195, 50);
    return colour;
}

const QColor& CPositionConfidenceWidget::badColor()
{
    static const QColor colour(228, 28, 69);
    return colour;
}

CPositionConfidenceWidget::CPositionConfidenceWidget(QWidget* parent)
    : QWidget(parent)
    , m_tileColor(CTheme::tileBackground())
    , m_scale(screenScale())
{
    m_notices = new CWidgetNotices(this);
    initPositionConfidenceResources();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_view = new CPositionConfidenceGraphicsView(this);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The plot, its proxy and the footer start without a parent or scene. changeSize() places them
    // later, and the destructor deletes them by hand.
    m_plot = new CPositionConfidencePlot();
    m_plotProxy = new CPositionConfidenceProxy();
    m_footer = new CFooter(nullptr, eNoTileSize);
    m_footer->setText(tr("POSITION CONFIDENCE"));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
}

CPositionConfidenceWidget::~CPositionConfidenceWidget()
{
    // The agent goes first, so no UpdateData signal can reach a tile that is half taken apart.
    delete m_agent;
    m_agent = nullptr;
    // Take the plot, the container and the footer out of their proxies so
    // that each is deleted exactly once, whichever scene holds what.
    if (m_footerProxy) {
        if (m_footerProxy->scene())
            m_footerProxy->scene()->removeItem(m_footerProxy);
        m_footerProxy->setWidget(nullptr);
        delete m_footerProxy;
    }
    if (m_plotProxy) {
        if (m_plotProxy->scene())
            m_plotProxy->scene()->removeItem(m_plotProxy);
        m_plotProxy->setWidget(nullptr);
        delete m_plotProxy;
    }
    // The plot and the footer may be children of the container. Deleted before it, they drop out
    // of its child list; in the other order the container would delete them and these calls would
    // do so a second time.
    delete m_plot;
    delete m_footer;
    delete m_container;
    // The view deletes its scene factory and with it every scene.
}

CPositionConfidenceDopMap CPositionConfidenceWidget::agentData() const
{
    return m_agent ? m_agent->dopData() : CPositionConfidenceDopMap();
}

bool CPositionConfidenceWidget::showsPlot() const
{
    return m_tileSize == eMediumTile || m_tileSize == eLargeTile || m_tileSize == eFullViewTile;
}

void CPositionConfidenceWidget::requestLogs()
{
    // A null agent casts to null as well, so nothing is requested before setConfiguration().
    // cancelLogs() names the same message, format and port as the request.
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    agent->requestLog(kPsrDopId, eBinaryMessage, 1, 0.0, 0.0, 1, thisPort30());
}

void CPositionConfidenceWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    agent->cancelLog(kPsrDopId, eBinaryMessage, thisPort30());
}

void CPositionConfidenceWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    // A new configuration replaces the agent along with its stored values, so dopData() is empty
    // until the next PSRDOP. The agent has no parent; this class deletes it here or in the
    // destructor.
    delete m_agent;
    m_agent = new CPositionConfidenceViewAgent();
    // Connected before the brokerage is set, so that an update raised during that call already
    // reaches the tile.
    connect(m_agent, &CPositionConfidenceViewAgent::UpdateData, this,
            &CPositionConfidenceWidget::UpdateData);
    m_agent->setBrokerage(config->brokerage());
}

void CPositionConfidenceWidget::UpdateData()
{
    if (!m_agent || !m_currentScene)
        return;
    const CPositionConfidenceDopMap data = m_agent->dopData();
    m_plot->updateDOPData(data);
    if (auto* small = qobject_cast<CDetailedSmallSizePositionConfidenceScene*>(m_currentScene))
        small->setColorBand(m_plot->colorBand());
    // Scenes stay connected after the tile has moved to another size, so an earlier one-cell scene
    // keeps its text current while it is not shown.
    emit updateDOPData(data);
    refreshBand();
    if (m_tileSize == eFullViewTile) {
        emit m_notices->updateBackgroundColor(m_tileColor);
    } else {
        // The container fills its own background and covers the scene's brush, so in the medium
        // and large sizes its palette has to change too.
        m_currentScene->setBackgroundBrush(QBrush(m_tileColor, Qt::SolidPattern));
        if ((m_tileSize == eMediumTile || m_tileSize == eLargeTile) && m_container)
            m_container->setPalette(paletteOf(m_tileColor));
    }
    m_view->viewport()->update();
}

// Plot sizes are coloured by the worst of all values, one cell by PDOP alone. With HDOP 1.2, PDOP
// 3.4 and VDOP 5.1 the plot sizes turn Bad, while one cell turns Average. Without data the present
// colour stays.
void CPositionConfidenceWidget::refreshBand()
{
    if (!m_agent)
        return;
    const CPositionConfidenceDopMap data = m_agent->dopData();
    if (data.isEmpty())
        return;
    eDopBand band = eDopBandNoData;
    if (showsPlot()) {
        // The worst band of the values, that of the largest one shown.
        band = eDopBandExcellent;
        // The maximum works because the band numbers rise with severity. NoData is 3, above Bad,
        // so the search has to start from Excellent; started from NoData it would never leave it.
        for (double value : data)
            band = std::max(band, dopBandOf(value));
    } else if (m_tileSize == eOneCellTile) {
        if (!data.contains(CPSRDOP::PDOP)) {
            m_tileColor = CTheme::tileBackground();
            return;
        }
        band = dopBandOf(data.value(CPSRDOP::PDOP));
    }
    const QColor colour = bandColor(band);
    // Stored ahead of the early return, so the plot learns of a new band even when the colour
    // stays the same, as from NoData to Excellent.
    m_plot->setColorBand(band);
    if (colour == m_tileColor)
        return;
    // Has to be set before the calls below, since the icon and the footer colours are worked out
    // from it.
    m_tileColor = colour;
    m_plot->relayoutAndRedraw();
    if (m_tileSize == eFullViewTile)
        emit m_notices->updateBackgroundColor(m_tileColor);
    refreshIcon();
    refreshFooterColors();
}

// Depends on both size and colour, so changeSize() and refreshBand() each call it. A medium tile
// takes PositionConfidenceLarge_Black.png in amber and PositionConfidenceMedium.png otherwise. A
// size missing from the table keeps the previous icon.
void CPositionConfidenceWidget::refreshIcon()
{
    const bool amber = m_tileColor == averageColor();
    for (const IconChoice& choice : kIcons) {
        if (choice.size != m_tileSize)
            continue;
        m_titleIcon = QPixmap(kImagePath + QLatin1String(amber ? choice.amber : choice.normal));
        if (m_tileSize != eFullViewTile)
            m_footer->setIcon(m_titleIcon);
        return;
    }
}

void CPositionConfidenceWidget::refreshFooterColors()
{
    // Red is what remains when the tile has neither the normal background nor amber, which is the
    // Bad band. Amber also switches the text to black.
    QColor background = CTheme::footerBackgroundRed();
    if (m_tileColor == CTheme::tileBackground())
        background = CTheme::footerBackgroundGreen();
    else if (m_tileColor == averageColor())
        background = CTheme::footerBackgroundYellow();
    m_footer->setBackgroundColor(background);
    m_footer->setTextColor(m_tileColor == averageColor() ? QColor(Qt::black) : QColor(Qt::white));
}

// Has to run before setUpContainer() makes the footer a child of the container, as a widget cannot
// sit in both. The empty proxy is kept for the next one-cell size.
void CPositionConfidenceWidget::takeFooterOutOfProxy()
{
    if (m_footerProxy && m_footerProxyHoldsFooter) {
        // Hidden first: a widget leaving its proxy would show as a window of its own.
        m_footer->hide();
        m_footerProxy->setWidget(nullptr);
        m_footerProxyHoldsFooter = false;
    }
}

void CPositionConfidenceWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    const int w = pixels.width();
    const int h = pixels.height();
    // One plot proxy serves all scenes, and an item can be in only one scene at a time, so it
    // leaves the old scene first.
    if (m_plotProxy && m_currentScene && m_plotProxy->scene() == m_currentScene) {
        m_currentScene->removeItem(m_plotProxy);
        if (m_plot)
            m_plot->setRedrawEnabled(false);
    }
    // Sizes without a scene leave the view on the previous one.
    m_currentScene = m_view->sceneFactory()->create(size);
    // From here m_currentScene is null and UpdateData() does nothing until a size with a scene is
    // chosen. m_tileSize keeps its old value.
    if (!m_currentScene)
        return;
    if (!m_scenes.contains(m_currentScene))
        m_scenes.append(m_currentScene);
    // A size chosen again can bring back a scene that is already connected. Without
    // UniqueConnection it would then receive each update twice.
    if (auto* scene = qobject_cast<IAbstractPositionConfidenceScene*>(m_currentScene))
        connect(this, &CPositionConfidenceWidget::updateDOPData, scene,
                &IAbstractPositionConfidenceScene::onDOPData, Qt::UniqueConnection);

    // Set before the refresh calls, which read m_tileSize to choose the icon and the values that
    // count.
    m_tileSize = size;
    m_plot->setColorTileSize(size);
    refreshIcon();
    refreshBand();

    // On a visible tile a changed size runs resizeEvent() before this call returns, so the new
    // size and scene must already be in place.
    resize(w, h);
    m_currentScene->setSceneRect(0, 0, w, h);
    m_view->setGeometry(0, 0, w, h);
    m_view->setScene(m_currentScene);

    // The order counts: the footer must be free before the container takes it, and
    // setUpPlotGeometry() reads the scene rectangle set above.
    if (showsPlot()) {
        takeFooterOutOfProxy();
        setUpContainer();
        setUpPlotGeometry();
        if (m_plotProxy->scene() != m_currentScene)
            m_currentScene->addItem(m_plotProxy);
    } else if (size == eOneCellTile) {
        if (auto* small = qobject_cast<CDetailedSmallSizePositionConfidenceScene*>(m_currentScene))
            small->setColorBand(m_plot->colorBand());
        // Gives the scene the stored values at once, so it need not wait for the next message. The
        // plot sizes get theirs in setUpPlotGeometry().
        emit updateDOPData(agentData());
    }

    if (size == eFullViewTile) {
        emit m_notices->updateBackgroundColor(m_tileColor);
    } else {
        auto* scene = qobject_cast<IAbstractPositionConfidenceScene*>(m_currentScene);
        m_currentScene->setBackgroundBrush(QBrush(m_tileColor, Qt::SolidPattern));
        scene->setSceneGeometry(QRectF(0, 0, w, h - kConfidenceFooterHeight * m_scale));
        m_footer->setTileSize(size);
        m_footer->setIcon(m_titleIcon);
        m_footer->setText(tr("POSITION CONFIDENCE"));
        m_footer->show();
        m_footer->update();
        if (size == eOneCellTile) {
            m_footer->setText(QStringLiteral("CONFIDENCE"));
            scene->setSceneGeometry(QRectF(0, 0, w, h - kOneCellFooterHeight));
            if (!m_footerProxy)
                m_footerProxy = new QGraphicsProxyWidget();
            if (!m_footerProxyHoldsFooter) {
                // A proxy accepts only a widget without a parent, and after a medium or large size
                // the footer is still a child of the container.
                m_footer->setParent(nullptr);
                m_footerProxy->setWidget(m_footer);
                m_footerProxyHoldsFooter = true;
            }
            // Re-added so that it stands above every other item.
            if (m_footerProxy->scene())
                m_footerProxy->scene()->removeItem(m_footerProxy);
            m_currentScene->addItem(m_footerProxy);
            // Puts the footer along the bottom edge: at scale 1.5 it is 30 pixels high and starts
            // at h - 30.
            m_footerProxy->setGeometry(QRectF(0, h - kOneCellFooterHeight * m_scale, w,
                                              kOneCellFooterHeight * m_scale));
        } else {
            // For medium and large both steps were done above, and they change nothing here.
            takeFooterOutOfProxy();
            if (m_plotProxy->scene() != m_currentScene)
                m_currentScene->addItem(m_plotProxy);
        }
    }
    m_currentScene->update();
}

// Arranges plot and footer for the plot sizes. Medium and large show both inside the container,
// which the proxy carries; the full view puts the plot straight into the proxy and hides the
// footer.
void CPositionConfidenceWidget::setUpContainer()
{
    if (!m_footer || !m_plot)
        return;
    if (!m_container) {
        m_container = new QWidget();
        m_container->setObjectName(tr("POSITION CONFIDENCE") + QStringLiteral("Container"));
        m_container->setAutoFillBackground(true);
    }
    if (!m_plotProxy)
        return;
    m_container->setGeometry(0, 0, width(), height());
    // A proxy holds one widget. After a full view that is the plot, which has to be released and
    // left without a parent before the container can take its place.
    if (m_plotProxy->widget() != m_container) {
        m_plot->hide();
        m_plotProxy->setWidget(nullptr);
        m_plot->setParent(nullptr);
        m_plotProxy->setWidget(m_container);
    }
    if (m_tileSize == eFullViewTile) {
        m_container->hide();
        m_plot->hide();
        m_footer->hide();
        m_plot->setParent(nullptr);
        m_footer->setParent(nullptr);
        m_plotProxy->setWidget(m_plot);
        m_plot->show();
    } else {
        m_container->show();
        m_footer->setTileSize(m_tileSize);
        m_container->setPalette(paletteOf(m_tileColor));
        m_plot->setParent(m_container);
        m_footer->setParent(m_container);
        // Changing the parent hides a widget, so the plot here and the footer below need show()
        // again.
        m_plot->show();
        // Plot and footer are siblings in the container; raising the footer keeps it on top
        // wherever they overlap.
        m_footer->raise();
        m_footer->setGeometry(0, int(m_container->height() - kConfidenceFooterHeight * m_scale), width(),
                              int(kConfidenceFooterHeight * m_scale));
        m_footer->show();
    }
}

// Chooses areas, legend direction and height by size: medium has no legend, large a horizontal
// one, the full view a vertical one. With a scene height of 400 at scale 1.5 the plot gets 400 -
// 45 - 15 = 340 in medium, 355 in large and 400 in the full view. Other sizes leave the areas and
// the rectangle alone.
void CPositionConfidenceWidget::setUpPlotGeometry()
{
    if (!m_plot || !m_currentScene)
        return;
    const double w = m_currentScene->sceneRect().width();
    const double h = m_currentScene->sceneRect().height();
    m_plot->setLegendVertical(1);
    double plotHeight = 0.0;
    switch (m_tileSize) {
    case eMediumTile:
        m_plot->setRedrawEnabled(false);
        m_plot->clearAreas();
        m_plot->addArea(CPositionConfidencePlot::PlotArea);
        plotHeight = h - kConfidenceFooterHeight * m_scale - kMediumPlotGap * m_scale;
        break;
    case eLargeTile:
        m_plot->setRedrawEnabled(false);
        m_plot->clearAreas();
        m_plot->setLegendVertical(0);
        m_plot->addArea(CPositionConfidencePlot::PlotArea);
        m_plot->addArea(CPositionConfidencePlot::LegendArea);
        plotHeight = h - kConfidenceFooterHeight * m_scale;
        break;
    case eFullViewTile:
        m_plot->setRedrawEnabled(false);
        m_plot->clearAreas();
        m_plot->addArea(CPositionConfidencePlot::PlotArea);
        m_plot->addArea(CPositionConfidencePlot::LegendArea);
        plotHeight = h;
        break;
    default:
        return;
    }
    m_plot->setGeometry(0, 0, int(w), int(plotHeight));
    m_plot->setPlotRect(QRectF(0, 0, w, plotHeight));
    // A scene lower than the footer gives a negative height, for which nothing is laid out. The
    // values go in before the layout so that it works with current data.
    if (w > 0 && plotHeight > 0) {
        m_plot->updateDOPData(agentData());
        m_plot->relayoutAndRedraw();
    }
}

void CPositionConfidenceWidget::resizeEvent(QResizeEvent* event)
{
    // Only the full view follows its widget's size here; the other sizes get their geometry from
    // changeSize().
    if (m_tileSize != eFullViewTile || !m_currentScene) {
        QWidget::resizeEvent(event);
        return;
    }
    const QSize size = event->size();
    m_view->resize(size);
    // Leaves 5 pixels free on each side: 800 by 600 gives a rectangle of 790 by 590 starting at
    // (5, 5). setUpPlotGeometry() takes the plot's size from it, so it is set first.
    m_currentScene->setSceneRect(kFullViewInset, kFullViewInset, size.width() - 2 * kFullViewInset,
                                 size.height() - 2 * kFullViewInset);
    setUpPlotGeometry();
    QResizeEvent forwarded(size, previousSize());
    QWidget::resizeEvent(&forwarded);
    emit m_notices->updateBackgroundColor(m_tileColor);
}

void CPositionConfidenceWidget::mousePressEvent(QMouseEvent* event)
{
    // Qt offers an ignored mouse event to the parent widget, so presses reach whatever holds the
    // tile. The other mouse handlers do the same.
    event->ignore();
}

void CPositionConfidenceWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void CPositionConfidenceWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

void CPositionConfidenceWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void CPositionConfidenceWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    event->accept();
}
