/*
 * Draws satellites, elevation rings and mask circles in a graphics scene and handles the selection
 * of a satellite. Plot data arrives as a pointer to a map; updateSatellites turns its records into
 * symbols, places them through toScenePoint and removes symbols whose key has left the map. The
 * tile size decides what is drawn: sizes 1 to 3 fill the area with the plot, and size 5 puts the
 * data panel beside it. Drawing waits until m_active is set, and a layout has to store the plot
 * rectangle before the drawing that reads it. Clicks run from the scene's press and release
 * handlers through esSatelliteClicked to SkyPlot::onSatelliteClicked, which updates the ring and
 * the panel.
 */
#include "SkyPlot.h"

#include <QDateTime>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

#include <cstdlib>

#include "CConstellationViewAgent.h"
#include "CSatelliteShape.h"
#include "CSkyPlotDataPanel.h"
#include "SkyPlotColors.h"

namespace {

// Stacking runs disc 60, mask circles 80, grid 90, symbols 100. The scene's press handler looks
// only at the topmost item, so symbols have to stay above the others to be clickable.
constexpr qreal kGridZ = 90;
constexpr qreal kDiscZ = 60;
constexpr qreal kMaskZ = 80;
constexpr qreal kSymbolZ = 100;
constexpr qreal kSymbolOpacity = 0.9;
constexpr qreal kMaskOpacity = 0.4;
constexpr double kSymbolShare = 0.0625; // of the plot width
constexpr double kFullViewPlotShare = 0.55;
constexpr double kFullViewPanelShare = 0.4;
constexpr int kMaskPenWidth = 5;         // the circle keeps 3
constexpr int kRingCount = 3;
constexpr int kDemoSatellites = 15;
constexpr int kDemoSystems[kDemoSatellites] = {0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};

// C/N0 bands of the symbols' bars.
constexpr double kHighCnoAbove = 45.0;
constexpr double kMiddleCnoAbove = 35.0;
// The limits themselves fall into the lower band: 45.0 gives 0 and 35.0 gives 2. The -9999 of a
// satellite without a channel also gives 2, so kNoCnoBand is not returned here.
int cnoBandOf(double cno)
{
    if (cno > kHighCnoAbove)
        return 1;
    if (cno > kMiddleCnoAbove)
        return 0;
    return 2;
}

// A square inside (x, y, w, h), centred.
QRectF centredSquare(double x, double y, double w, double h)
{
    if (w > h)
        return QRectF(x + (w - h) / 2, y, h, h);
    if (h > w)
        return QRectF(x, y + (h - w) / 2, w, w);
    return QRectF(x, y, w, w);
}

} // namespace

// The SkyPlot constructor starts the demo only when this returns true.
bool isDebugLoggingEnabled()
{
    static const bool enabled = false;
    return enabled;
}

// ---------------------------------------------------------------------------

CConstellationMaskCircle::CConstellationMaskCircle()
    : QObject(nullptr)
    , QGraphicsItem(nullptr)
    , m_brush(gridColor(2, kStandardShade))
    , m_pen(gridColor(2, kStandardShade))
{
}

void CConstellationMaskCircle::setMaskAngle(double angle)
{
    if (angle == m_maskAngle)
        return;
    // A repaint is enough, because the angle moves only the inner edge and leaves m_outerRect as
    // it is.
    m_maskAngle = angle;
    update();
}

void CConstellationMaskCircle::setPen(const QPen& pen)
{
    m_pen = pen;
    m_pen.setWidth(kPenWidth);
}

void CConstellationMaskCircle::setCircleRect(double x, double y, double w, double h)
{
    if (qFuzzyCompare(x, m_outerRect.x()) && qFuzzyCompare(y, m_outerRect.y())
        && qFuzzyCompare(w, m_outerRect.width()) && qFuzzyCompare(h, m_outerRect.height()))
        return;
    // Has to come before the rectangle changes, since the scene's index still needs the old bounds
    // to find and clear the item.
    prepareGeometryChange();
    m_outerRect = QRectF(x, y, w, h);
    update();
}

// The inner edge lies where toScenePoint puts a satellite at the mask angle. For 15 degrees and a
// width of 360, k is 6 and the inner width 360 - 60 = 300; its radius of 150 equals 180 * (90 -
// 15) / 90. At 90 degrees the size reaches zero, and above that it turns negative.
QRectF CConstellationMaskCircle::innerRect() const
{
    if (m_maskAngle == 0)
        return m_outerRect;
    const double k = 90.0 / m_maskAngle;
    const double w = m_outerRect.width() - m_outerRect.width() / k;
    const double h = m_outerRect.height() - m_outerRect.height() / k;
    return QRectF(m_outerRect.center().x() - w / 2, m_outerRect.center().y() - h / 2, w, h);
}

void CConstellationMaskCircle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_maskAngle == 0)
        return;
    const QRectF inner = innerRect();
    m_path = QPainterPath();
    m_path.addEllipse(m_outerRect);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // From a mask angle of 90 degrees on there is no opening left, so the full circle is filled.
    if (inner.width() <= 0 || inner.height() <= 0) {
        painter->setBrush(m_brush);
        painter->drawPath(m_path);
        return;
    }
    m_path.addEllipse(inner);
    // With odd-even filling the inner ellipse becomes a hole, so only the band below the mask
    // angle is coloured.
    m_path.setFillRule(Qt::OddEvenFill);
    painter->setBrush(m_brush);
    painter->drawPath(m_path);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(m_pen);
    painter->drawEllipse(inner);
}

// ---------------------------------------------------------------------------

SkyPlotScene::SkyPlotScene(QObject* parent)
    : QGraphicsScene(parent)
{
}

void SkyPlotScene::deselectCurrent()
{
    // The symbol may have been deleted since: look it up among the scene's items.
    if (m_selectedSymbol && items().contains(m_selectedSymbol))
        m_selectedSymbol->setSelected(false);
    m_selectedSymbol = nullptr;
}

// Only remembers what was pressed; the click itself is carried out on release. When selection is
// off, the event goes through the base handler and is then ignored, and no press is recorded.
void SkyPlotScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_selectable) {
        QGraphicsScene::mousePressEvent(event);
        event->ignore();
        return;
    }
    QGraphicsItem* top = itemAt(event->scenePos(), QTransform());
    // Null for empty space and for items that are not symbols, such as grid lines, mask circles or
    // the data panel. The release then treats the press as a click on nothing and clears the
    // selection.
    m_pressedSymbol = dynamic_cast<CSatelliteShape*>(top);
    m_pressPending = true;
    QGraphicsScene::mousePressEvent(event);
    event->accept();
}

// Completes the click begun by mousePressEvent. The release position is not compared, so a pointer
// that has moved away still selects the pressed symbol. Clearing m_pressPending afterwards allows
// one click per press.
void SkyPlotScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_selectable && m_pressPending) {
        // A symbol deleted between press and release no longer counts.
        if (m_pressedSymbol && !items().contains(m_pressedSymbol))
            m_pressedSymbol = nullptr;
        if (m_pressedSymbol) {
            if (m_selectedSymbol && !items().contains(m_selectedSymbol))
                m_selectedSymbol = nullptr;
            m_pressedSymbol->setSelected(true);
            emit esSatelliteClicked(m_pressedSymbol->key());
            // Clicking the selected symbol again must skip deselectCurrent, which would take away
            // the ring just set. For another symbol, the old one is deselected before
            // m_selectedSymbol is overwritten.
            if (m_pressedSymbol != m_selectedSymbol) {
                deselectCurrent();
                m_selectedSymbol = m_pressedSymbol;
            }
        } else {
            emit esSatelliteClicked(QString());
            deselectCurrent();
        }
        m_pressedSymbol = nullptr;
        m_pressPending = false;
    }
    QGraphicsScene::mouseReleaseEvent(event);
    event->ignore();
}

void SkyPlotScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
    // Set after the base call, because the base handler can change the accepted flag itself.
    event->ignore();
}

void SkyPlotScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseDoubleClickEvent(event);
    event->ignore();
}

// ---------------------------------------------------------------------------

SkyPlot::SkyPlot(QWidget* parent)
    : CPassOnGraphicsView(parent)
    , m_scene(new SkyPlotScene(this))
{
    connect(m_scene, &SkyPlotScene::esSatelliteClicked, this, &SkyPlot::onSatelliteClicked,
            Qt::UniqueConnection);
    setScene(m_scene);
    setObjectName(QStringLiteral("SkyPlotView"));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("border:0; margin: 0; padding: 0; background: transparent;"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (isDebugLoggingEnabled())
        startDemo();
    m_dataPanel = new CSkyPlotDataPanel();
    m_panelProxy = new QGraphicsProxyWidget();
    m_panelProxy->setWidget(m_dataPanel);
    // Showing and hiding at once gives the proxy its geometry and leaves it outside the scene. The
    // scene then does not own it, so the destructor has to delete it.
    showDataPanel();
    hideDataPanel();
}

SkyPlot::~SkyPlot()
{
    // Symbols and mask circles can be outside the scene at this point, where the scene would not
    // delete them, so the plot deletes what its own containers hold.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        for (QGraphicsItem* item : qAsConst(*it)) {
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
    }
    m_items.clear();
    for (CSatelliteShape* symbol : qAsConst(m_symbols)) {
        if (symbol->scene())
            symbol->scene()->removeItem(symbol);
        delete symbol;
    }
    m_symbols.clear();
    // A map passed to setPlotData is only forgotten; the demo map is the one that is deleted.
    m_plotData = nullptr;
    delete m_demoData;
    if (m_panelProxy->scene())
        m_panelProxy->scene()->removeItem(m_panelProxy);
    // A proxy deletes the widget it embeds. Detaching the panel first hands it back, so proxy and
    // panel each need their own deleteLater.
    m_panelProxy->setWidget(nullptr);
    m_panelProxy->deleteLater();
    m_dataPanel->deleteLater();
}

// Once m_demoData is set, setPlotData, clearPlotData and setMaskAngles return early and the random
// satellites stay. Two equal random PRNs within one system share a key, so the map can end up with
// fewer than kDemoSatellites entries.
void SkyPlot::startDemo()
{
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
    m_active = true;
    redrawGrid();
    updateSatellites();
    updateMaskCircles();
    m_demoData = new CSkyPlotInfoMap;
    m_plotData = m_demoData;
    for (int system : kDemoSystems) {
        CSkyPlotInfo info;
        info.tracking = true;
        info.system = system;
        info.azimuth = std::rand() % 360;
        info.elevation = std::rand() % 90;
        info.prn = quint16(std::rand() % 100);
        info.cno = 40.0;
        info.rejectCode = 0;
        m_demoData->insert(CConstellationViewAgent::makeSatelliteKey(info.prn, system), info);
    }
    updateSatellites();
}

// The name is the key by which maskCircle finds an existing circle: 3 gives "MASKCIRCLE_3" and -1
// gives "MASKCIRCLE_N_1".
QString SkyPlot::maskCircleName(int system)
{
    const QString systemPart = system < 0 ? QStringLiteral("N_%1").arg(-system)
                                          : QString::number(system);
    return QStringLiteral("MASKCIRCLE_") + systemPart;
}

CConstellationMaskCircle* SkyPlot::maskCircle(int system) const
{
    const QString name = maskCircleName(system);
    for (QGraphicsItem* item : m_items.value(eMaskCircleItems)) {
        // The cast relies on setMaskCircle being the place that fills this list, and it adds
        // nothing but CConstellationMaskCircle objects.
        if (item->data(kNameRole).toString() == name)
            return static_cast<CConstellationMaskCircle*>(item);
    }
    return nullptr;
}

void SkyPlot::setPlotArea(const QRectF& area)
{
    m_area = area;
    m_scene->setSceneRect(area);
    updateLayout();
}

void SkyPlot::setTileSize(int size)
{
    m_tileSize = size;
    // Satellites can be selected only in size 5; size 0 leaves the present setting alone.
    if (size != 0)
        m_scene->setSelectable(size == 5);
    // The layout runs first, because showDataPanel places the panel by the rectangle stored there.
    updateLayout();
    if (size == 5)
        showDataPanel();
    else
        hideDataPanel();
}

// Turns drawing on, for a new size or, with kCurrentSize, for the present one. A change of size
// drops the selection. The three drawing calls are needed even after setTileSize, whose layout
// draws nothing while the plot is still inactive.
void SkyPlot::activate(int size)
{
    if (size == kCurrentSize)
        size = m_tileSize;
    if (size != m_tileSize) {
        setTileSize(size);
        onSatelliteClicked(QString());
    }
    m_active = true;
    redrawGrid();
    updateSatellites();
    updateMaskCircles();
}

// Keeps the pointer and copies nothing, so the map must stay alive until it is replaced or
// clearPlotData is called. Null is ignored and does not clear the plot.
void SkyPlot::setPlotData(CSkyPlotInfoMap* data)
{
    if (!data || m_demoData)
        return;
    m_plotData = data;
    if (m_active)
        updateSatellites();
}

void SkyPlot::clearPlotData()
{
    if (m_demoData)
        return;
    onSatelliteClicked(QString());
    m_plotData = nullptr;
    const QStringList keys = m_symbols.keys();
    for (const QString& key : keys)
        removeSatellite(key);
    // onSatelliteClicked forgets the key only when a symbol exists for it; this also covers a
    // selected satellite whose system has no symbol.
    m_selectedKey.clear();
}

void SkyPlot::setMaskAngles(QMap<CGPSDataHelper::eSatSystem, qreal> angles)
{
    // The tile passes the angles with every message; the rings are placed anew
    // only when they change (a layout places them itself).
    if (m_demoData || angles == m_maskAngles)
        return;
    m_maskAngles = angles;
    updateMaskCircles();
}

void SkyPlot::setBackgroundColor(const QColor& colour)
{
    if (colour == m_backgroundColor)
        return;
    m_backgroundColor = colour;
    drawDisc();
}

// Azimuth runs clockwise from north at the top, and the distance from the centre falls linearly
// from the rim at 0 degrees to zero at 90. On a 400-wide plot at (0, 0), azimuth 90 and elevation
// 45 give rho = 200 * 45 / 90 = 100 and the point (300, 200). Elevations of 0 or less return (-1,
// -1), which callers read as not drawable.
QPointF SkyPlot::toScenePoint(double azimuth, double elevation) const
{
    if (elevation <= 0)
        return QPointF(-1, -1);
    const QRectF plot = plotRect();
    const double radius = plot.width() / 2;
    const double rho = radius * (90.0 - elevation) / 90.0;
    const double angle = qDegreesToRadians(azimuth);
    return QPointF(plot.center().x() + rho * std::sin(angle),
                   plot.center().y() - rho * std::cos(angle));
}

void SkyPlot::updateLayout()
{
    switch (m_tileSize) {
    case 1:
    case 2:
    case 3:
        if (m_area.width() > 0 && m_area.height() > 0) {
            m_rects.insert(ePlotRect,
                           centredSquare(m_area.x() + kMargin, m_area.y() + kMargin,
                                         qMax(0.0, m_area.width() - 2 * kMargin),
                                         qMax(0.0, m_area.height() - 2 * kMargin)));
        } else {
            m_rects.insert(ePlotRect, QRectF());
        }
        m_rects.insert(ePanelRect, QRectF(0, 0, 0, 0));
        break;
    // Leaving margins aside, a 1000 by 500 area offers the plot 550 by 500, so it becomes a 500
    // square at x = 25. The panel is a 400 square at x = 525, centred vertically at y = 50. An
    // empty area keeps the rectangles of the last layout.
    case 5: {
        m_scene->setSceneRect(m_area);
        if (m_area.width() <= 0 || m_area.height() <= 0)
            break;
        const QRectF plot = centredSquare(
            m_area.x() + kMargin, m_area.y() + kMargin,
            qMax(0.0, kFullViewPlotShare * m_area.width() - 2 * kMargin),
            qMax(0.0, m_area.height() - 2 * kMargin));
        m_rects.insert(ePlotRect, plot);
        const double pw = qMax(0.0, kFullViewPanelShare * m_area.width() - 2 * kMargin);
        const double ph = qMax(0.0, m_area.height() - 2 * kMargin);
        double y = m_area.y() + kMargin;
        if (ph > pw)
            y += (ph - pw) / 2;
        m_rects.insert(ePanelRect, QRectF(plot.x() + plot.width() + 2 * kMargin, y, pw, pw));
        m_dataPanel->setPanelRect(panelRect());
        break;
    }
    default:
        break;
    }
    if (m_active || m_demoData) {
        m_active = true;
        redrawGrid();
        updateSatellites();
        updateMaskCircles();
        updateSatellites();
        // Selecting the same key again refills the panel for the new rectangle. In other sizes, or
        // without a selection, the empty key clears it.
        onSatelliteClicked(!m_selectedKey.isEmpty() && m_tileSize == 5 ? m_selectedKey : QString());
    }
}

void SkyPlot::removeItems(int kind)
{
    // take empties the kind's list before the deletions, so m_items keeps no pointer to a deleted
    // item.
    const QList<QGraphicsItem*> items = m_items.take(kind);
    for (QGraphicsItem* item : items) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
}

void SkyPlot::addItem(int kind, QGraphicsItem* item)
{
    m_items[kind].append(item);
    m_scene->addItem(item);
}

QPen SkyPlot::gridPen() const
{
    return QPen(QBrush(gridColor(2, kStandardShade)), 1, Qt::SolidLine, Qt::SquareCap,
                Qt::MiterJoin);
}

void SkyPlot::redrawGrid()
{
    if (!m_active)
        return;
    removeItems(eAxisItems);
    removeItems(eRingItems);
    // Mask circles are hidden here and not deleted, because setMaskCircle reuses them. Callers
    // follow up with updateMaskCircles, which shows them again in sizes 3 and 5.
    for (QGraphicsItem* circle : m_items.value(eMaskCircleItems))
        circle->hide();
    removeItems(eDiscItems);
    switch (m_tileSize) {
    case 1:
        drawDisc();
        break;
    case 2:
    case 3:
        drawDisc();
        drawRings();
        drawSpokes();
        break;
    case 5:
        drawRings();
        drawSpokes();
        break;
    default:
        break;
    }
}

void SkyPlot::drawDisc()
{
    if (!m_active)
        return;
    removeItems(eDiscItems);
    auto* disc = new QGraphicsEllipseItem(plotRect());
    m_brush = QBrush(m_backgroundColor, Qt::SolidPattern);
    m_pen = QPen(QBrush(m_backgroundColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    disc->setBrush(m_brush);
    disc->setPen(m_pen);
    disc->setZValue(kDiscZ);
    addItem(eDiscItems, disc);
}

void SkyPlot::drawRings()
{
    if (!m_active)
        return;
    removeItems(eRingItems);
    const QRectF plot = plotRect();
    // The rings stand for elevations 0, 30 and 60. On a 300-wide plot their widths are 300, 200
    // and 100, inset by 0, 50 and 100, which matches the distances toScenePoint computes.
    for (int i = 0; i < kRingCount; ++i) {
        auto* ring = new QGraphicsEllipseItem(
            plot.x() + plot.width() / 3 * i * 0.5, plot.y() + plot.height() / 3 * i * 0.5,
            plot.width() - plot.width() / 3 * i, plot.height() - plot.height() / 3 * i);
        ring->setBrush(Qt::NoBrush);
        ring->setPen(gridPen());
        ring->setZValue(kGridZ);
        addItem(eRingItems, ring);
    }
}

void SkyPlot::drawSpokes()
{
    if (!m_active)
        return;
    removeItems(eAxisItems);
    const QRectF plot = plotRect();
    auto* eastWest = new QGraphicsLineItem(plot.x(), plot.y() + plot.height() / 2,
                                           plot.x() + plot.width(), plot.y() + plot.height() / 2);
    auto* northSouth = new QGraphicsLineItem(plot.x() + plot.width() / 2, plot.y(),
                                             plot.x() + plot.width() / 2, plot.y() + plot.height());
    for (QGraphicsLineItem* line : {eastWest, northSouth}) {
        line->setPen(gridPen());
        line->setZValue(kGridZ);
        addItem(eAxisItems, line);
    }
}

// Brings the symbols in line with the plot data, in two passes: the first creates, places or hides
// a symbol for each record, the second sets the tool tip details, shown in size 3 only, and
// removes symbols without a record.
void SkyPlot::updateSatellites()
{
    if (!m_plotData)
        return;
    const QStringList keys = m_plotData->keys();
    for (const QString& key : keys) {
        if (!m_plotData)
            return;
        const CSkyPlotInfo info = m_plotData->value(key);
        // The symbol is stored under the key made from PRN and system but looked up below under
        // the map's key, so the map has to be keyed with makeSatelliteKey.
        ensureSatellite(info.prn, info.system);
        const QPointF point = toScenePoint(info.azimuth, info.elevation);
        // Negative coordinates mean not drawable, so the plot itself has to lie at non-negative
        // scene coordinates.
        if (point.x() >= 0 && point.y() >= 0) {
            updateSatellite(key, point);
            // Selecting again refreshes the panel with the new values of the record.
            if (key == m_selectedKey)
                onSatelliteClicked(key);
        } else {
            hideSatellite(key);
            if (key == m_selectedKey)
                onSatelliteClicked(QString());
        }
    }
    const bool detailed = m_tileSize == 3;
    const QStringList symbolKeys = m_symbols.keys();
    for (const QString& key : symbolKeys) {
        CSatelliteShape* symbol = m_symbols.value(key);
        symbol->setShowAzimuth(detailed);
        symbol->setShowElevation(detailed);
        symbol->setShowSystem(detailed);
        symbol->setShowSignals(detailed);
        symbol->refreshToolTip();
        if (!m_plotData->contains(key))
            removeSatellite(key);
    }
}

void SkyPlot::onSatelliteDataChanged()
{
    updateSatellites();
}

void SkyPlot::ensureSatellite(quint16 prn, int system)
{
    const QString key = CConstellationViewAgent::makeSatelliteKey(prn, system);
    if (m_symbols.contains(key))
        return;
    CSatelliteShape* symbol = createSatelliteShape(system);
    // A system without a symbol creator gets no entry; updateSatellite then finds no symbol and
    // returns.
    if (!symbol)
        return;
    symbol->setKey(key);
    m_symbols.insert(key, symbol);
}

void SkyPlot::updateSatellite(const QString& key, const QPointF& point)
{
    CSatelliteShape* symbol = m_symbols.value(key);
    if (!m_active || !symbol || !m_plotData || !m_plotData->contains(key))
        return;
    const CSkyPlotInfo info = m_plotData->value(key);
    // A 480-wide plot gives symbols of size 30.
    symbol->setSize(plotRect().width() * kSymbolShare);
    symbol->setStatus(info.rejectCode);
    symbol->setAzimuth(info.azimuth);
    symbol->setElevation(info.elevation);
    symbol->setSignalsText(info.signalNames.join(QLatin1Char(',')));
    const int band = cnoBandOf(info.cno);
    if (band != symbol->cnoBand())
        symbol->setCnoBand(band);
    // The element list is rebuilt below, so the ring has to be carried over. Sizes 1 and 2 drop
    // it, and a size outside the switch leaves the list empty, which keeps the symbol's present
    // elements.
    const bool wasSelected = symbol->elements().contains(CSatelliteShape::eSelectionRing);
    QList<int> elements;
    switch (m_tileSize) {
    case 1:
    case 2:
        elements = {CSatelliteShape::eSymbol};
        break;
    case 3:
    case 5:
        elements = {CSatelliteShape::eSymbol, CSatelliteShape::eCnoBar, CSatelliteShape::eLabel};
        if (wasSelected)
            elements.append(CSatelliteShape::eSelectionRing);
        break;
    default:
        break;
    }
    // Changing the elements moves the symbol's bounds in the scene's index:
    // only when they differ from what the symbol has.
    if (!elements.isEmpty() && elements != symbol->elements()) {
        symbol->clearElements();
        for (int element : qAsConst(elements))
            symbol->addElement(element);
    }
    symbol->refreshToolTip();
    symbol->setZValue(kSymbolZ);
    // True for a new symbol and for one that hideSatellite took off while the satellite was not
    // drawable.
    if (symbol->scene() != m_scene)
        m_scene->addItem(symbol);
    symbol->setCenter(point.x(), point.y());
    symbol->setOpacity(kSymbolOpacity);
    symbol->update();
    symbol->show();
}

// The symbol leaves the scene but stays in m_symbols, ready for updateSatellite to add it again.
void SkyPlot::hideSatellite(const QString& key)
{
    CSatelliteShape* symbol = m_symbols.value(key);
    if (symbol && symbol->scene())
        symbol->scene()->removeItem(symbol);
}

void SkyPlot::removeSatellite(const QString& key)
{
    // Deselected while its symbol still exists, so that the selection goes too.
    if (key == m_selectedKey)
        onSatelliteClicked(QString());
    CSatelliteShape* symbol = m_symbols.take(key);
    if (symbol) {
        if (symbol->scene())
            symbol->scene()->removeItem(symbol);
        // The scene may still hold this pointer as its pressed or selected symbol; it checks
        // items() before using it.
        delete symbol;
    }
}

void SkyPlot::updateMaskCircles()
{
    if (m_tileSize == 3 || m_tileSize == 5) {
        for (auto it = m_maskAngles.constBegin(); it != m_maskAngles.constEnd(); ++it)
            setMaskCircle(it.key(), it.value());
        return;
    }
    for (QGraphicsItem* circle : m_items.value(eMaskCircleItems))
        circle->hide();
}

void SkyPlot::setMaskCircle(CGPSDataHelper::eSatSystem system, qreal angle)
{
    if (!m_active)
        return;
    CConstellationMaskCircle* circle = maskCircle(system);
    if (circle) {
        // Taken off first, so that a negative angle leaves the circle out of the scene. It stays
        // in m_items and is added again once the angle is 0 or more; at 0 its paint draws nothing.
        if (circle->scene())
            circle->scene()->removeItem(circle);
    } else {
        circle = new CConstellationMaskCircle();
        circle->setData(kNameRole, maskCircleName(system));
        m_items[eMaskCircleItems].append(circle);
    }
    if (angle < 0)
        return;
    const QColor colour = maskCircleColor(kMaskCircleItemKind, system, kStandardShade);
    circle->setBrush(QBrush(colour, Qt::SolidPattern));
    circle->setPen(QPen(QBrush(colour), kMaskPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    circle->setZValue(kMaskZ);
    const QRectF plot = plotRect();
    circle->setCircleRect(plot.x(), plot.y(), plot.width(), plot.height());
    circle->setMaskAngle(angle);
    circle->setOpacity(kMaskOpacity);
    if (circle->scene() != m_scene)
        m_scene->addItem(circle);
    circle->show();
}

// An empty key clears the selection, and a key without a record changes nothing. The key is taken
// by value because the nested call clears m_selectedKey, which a reference could point to.
void SkyPlot::onSatelliteClicked(QString key)
{
    if (key.isEmpty()) {
        m_dataPanel->clearSatellite();
        if (CSatelliteShape* symbol = m_symbols.value(m_selectedKey)) {
            symbol->setSelected(false);
            symbol->update();
            m_selectedKey.clear();
        }
        return;
    }
    if (!m_plotData || !m_dataPanel || !m_plotData->contains(key))
        return;
    // Has to run while m_selectedKey still names the old satellite, otherwise the old symbol would
    // keep its ring.
    onSatelliteClicked(QString());
    m_dataPanel->showSatellite(m_plotData->value(key));
    m_selectedKey = key;
    if (CSatelliteShape* symbol = m_symbols.value(key)) {
        symbol->setSelected(true);
        symbol->update();
    }
}

void SkyPlot::showDataPanel()
{
    if (m_panelProxy->scene() != m_scene)
        m_scene->addItem(m_panelProxy);
    // setPanelRect lays out the rows inside the panel, while the two setGeometry calls place proxy
    // and widget in the scene.
    m_dataPanel->setPanelRect(panelRect());
    m_panelProxy->setGeometry(panelRect());
    m_dataPanel->setGeometry(panelRect().toRect());
}

void SkyPlot::hideDataPanel()
{
    if (m_panelProxy->scene())
        m_panelProxy->scene()->removeItem(m_panelProxy);
}

void SkyPlot::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // Lays out from the area last given to setPlotArea; the size in the event is not used.
    updateLayout();
}

// ---------------------------------------------------------------------------

SkyPlotProxy::SkyPlotProxy(QGraphicsItem* parent)
    : CPassOnProxyWidget(parent)
{
}

bool SkyPlotProxy::widgetTookMouseEvent() const
{
    // Null when the proxy holds no widget or one that is not a SkyPlot, and the answer is then
    // false.
    auto* plot = qobject_cast<SkyPlot*>(widget());
    return plot && plot->lastMouseEventAccepted();
}
