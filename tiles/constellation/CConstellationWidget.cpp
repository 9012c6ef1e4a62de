/*
 * Shows satellite counts, sky plot, legends and elevation masks in one tile whose layout depends
 * on its size. Reports flow from the agent's signals into UpdateData, UpdateVersionData and
 * updatePlotData, which keep a copy of the summary and push it into the current scene, legend
 * items, editors and plot. Plot, editors and legends exist once and move between containers:
 * changeSize takes them out with dismantle, picks the size's scene, then lays them out and embeds
 * them through a proxy. Legend items must be created, then styled, then placed, because placing
 * and the plot's rectangle depend on their font sizes.
 */
#include "CConstellationWidget.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CConstellationLegends.h"
#include "CConstellationMaskAngleWidget.h"
#include "CConstellationScenes.h"
#include "CConstellationViewAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "SkyPlot.h"

namespace {

// Constructed during static initialisation, before a tile exists; nothing else here refers to it,
// so it has to stay although it looks unreferenced.
const CWidgetRegistration<CConstellationWidget> s_registration("CConstellationWidget");

const QColor kTileRed(228, 28, 69);
const QColor kBadPlotColour(219, 210, 228);
const QColor kGoodPlotColour(196, 222, 236);
// Three used satellites turn the tile red, four do not: a position fix with an unknown receiver
// clock needs four.
constexpr int kFewestSatellitesForGood = 4;
// In unscaled pixels: unlike the legend fonts, the icon does not follow the screen scale.
constexpr int kIconEdge = 20;
constexpr qreal kIconOpacity = 0.8;
// On QFont's 0 to 99 weight scale, where 50 is normal, so both legend weights are light ones.
constexpr int kNameWeight = 25;
constexpr int kCountWeight = 20;

// The status line's pattern per system, in its order.
struct StatusPattern
{
    // The same system number that keys supportedSystems and systemTexts.
    int system;
    // %1 takes the system's count text. The trailing blanks separate the entries, since
    // buildStatusText joins them with nothing in between.
    const char* pattern;
};
// The array order is the display order and is not numeric: 3 comes before 2 and 5 before 4.
// Walking the systems map instead would reorder the line.
constexpr StatusPattern kStatusPatterns[] = {
    {0, "GPS   %1    "},  {1, "GLONASS   %1     "}, {3, "GALILEO   %1     "},
    {2, "SBAS   %1     "}, {5, "QZSS   %1     "},    {4, "BDS   %1     "},
    {6, "NAVIC   %1     "},
};

// Legend item fonts by tile size: count and name pixel sizes at 96 DPI.
struct LegendFonts
{
    // A tile size as changeSize receives it; a size without a row keeps the fonts an item already
    // has.
    int size;
    int count;
    int name;
};
constexpr LegendFonts kLegendFonts[] = {
    {eOneCellTile, 13, 11}, {eSmallTile, 16, 12}, {eMediumTile, 15, 15},
    {eLargeTile, 15, 15},   {eFullViewTile, 28, 28},
};

// The summary's angles and the editor row setters, in the summary's order.
constexpr CGPSDataHelper::eSatSystem kSummaryAngleSystems[CConstellationData::eMaskAngleCount] = {
    CGPSDataHelper::eGPSSystem,  CGPSDataHelper::eGLONASSSystem, CGPSDataHelper::eGalileoSystem,
    CGPSDataHelper::eQZSSSystem, CGPSDataHelper::eSBASSystem,    CGPSDataHelper::eBeiDouSystem,
    CGPSDataHelper::eNavICSystem};

// An empty or non-numeric text counts as 0, so UpdateData then treats the tile as having too few
// satellites.
int totalUsed(const CConstellationData& data)
{
    bool ok = false;
    const int used = data.totalUsedText.toInt(&ok, 10);
    return ok ? used : 0;
}

} // namespace

// Declared by hand at global scope, outside the unnamed namespace; inside it the name would mean a
// different, undefined function.
void initConstellationResources();

// ---------------------------------------------------------------------------

CConstellationLegendItem::CConstellationLegendItem(int system)
    : m_system(system)
{
    // Runs once per item as well as in the widget's constructor, because the icon's resource path
    // must resolve before the pixmap below is loaded.
    initConstellationResources();
    // The total has no icon: its path is empty and the pixmap item stays blank. The item is still
    // created so that removal and deletion need no special case, while placeAt leaves it out of
    // the scene.
    const QString path = system == kTotalKey ? QString() : CSatellitesLegened::iconPath(system);
    m_icon = new QGraphicsPixmapItem(QPixmap(path).scaled(kIconEdge, kIconEdge));
    m_icon->setOpacity(kIconOpacity);
    QString name;
    if (system == kTotalKey)
        name = QStringLiteral("# Sats");
    else if (system == CGPSDataHelper::eGLONASSSystem)
        name = QStringLiteral("GLO");
    else if (system == CGPSDataHelper::eGalileoSystem)
        name = QStringLiteral("GAL");
    else
        name = CGPSDataHelper::satelliteSystemName(system);
    m_name = new QGraphicsTextItem(name);
    m_name->setDefaultTextColor(Qt::white);
    // Placeholder until UpdateData brings a count for this system.
    m_count = new QGraphicsTextItem(QStringLiteral("0/0"));
    m_count->setDefaultTextColor(Qt::white);
    m_count->setFont(QFont(defaultFontFamily()));
}

// The three graphics items belong to this object even while a scene shows them. A scene deletes
// the items it still holds when it is destroyed, so legend items have to go before the scenes do.
CConstellationLegendItem::~CConstellationLegendItem()
{
    removeFromScene();
    delete m_icon;
    delete m_name;
    delete m_count;
}

void CConstellationLegendItem::setCountText(const QString& text)
{
    // Setting a text item's text lays its document out anew, even for the same text.
    if (m_count->toPlainText() != text)
        m_count->setPlainText(text);
}

QString CConstellationLegendItem::countText() const
{
    return m_count->toPlainText();
}

QString CConstellationLegendItem::nameText() const
{
    return m_name->toPlainText();
}

// Starts from the size table again, so a reduction made by shrinkFonts is replaced. For a small
// tile at scale 1.5 the count gets int(16 * 1.5) = 24 pixels and the name int(12 * 1.5) = 18. The
// item's extent changes with this.
void CConstellationLegendItem::style(int tileSize, double scale, const QColor& nameColour)
{
    for (const LegendFonts& fonts : kLegendFonts) {
        if (fonts.size != tileSize)
            continue;
        m_countPixelSize = int(fonts.count * scale);
        m_namePixelSize = int(fonts.name * scale);
    }
    QFont nameFont(defaultFontFamily());
    // QFont rejects a pixel size of zero or less, so 1 is the floor.
    nameFont.setPixelSize(qMax(1, m_namePixelSize));
    nameFont.setWeight(kNameWeight);
    m_name->setFont(nameFont);
    QFont countFont(defaultFontFamily());
    countFont.setPixelSize(qMax(1, m_countPixelSize));
    countFont.setWeight(kCountWeight);
    m_count->setFont(countFont);
    m_name->setDefaultTextColor(nameColour);
}

QSizeF CConstellationLegendItem::reservedExtent() const
{
    // Room for the widest count the tile shows ("00/00"), whatever it shows now.
    const QSizeF now = extent();
    const qreal countWidth = QFontMetricsF(m_count->font()).horizontalAdvance(QStringLiteral("00/00"));
    const qreal nameWidth = m_name->boundingRect().width();
    // The same text offset placeAt uses (count size, 5 and the gap) plus the wider of the two
    // texts. The result below is not allowed to fall under the current extent, so a longer count
    // still fits.
    const qreal width = m_countPixelSize + 5 + m_horizontalGap + qMax(countWidth, nameWidth);
    return QSizeF(qMax(now.width(), width), now.height());
}

// Works on the current sizes, so repeated calls add up. Sizes are cut to whole pixels: 15 with a
// factor of 0.9 gives 13, not 13.5. The floor of 1 keeps the font valid for tiny or negative
// factors.
void CConstellationLegendItem::shrinkFonts(double factor)
{
    m_countPixelSize = qMax(1, int(m_countPixelSize * factor));
    m_namePixelSize = qMax(1, int(m_namePixelSize * factor));
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(m_namePixelSize);
    m_name->setFont(nameFont);
    QFont countFont = m_count->font();
    countFont.setPixelSize(m_countPixelSize);
    m_count->setFont(countFont);
}

// Measured from the text items as they are now, so it changes with both font and count. The
// count's height is added to the width as the allowance for the icon column, whatever the icon's
// own size.
QSizeF CConstellationLegendItem::extent() const
{
    const QRectF count = m_count->boundingRect();
    const QRectF name = m_name->boundingRect();
    return QSizeF(count.height() + qMax(count.width(), name.width()) + m_horizontalGap,
                  count.height() + name.height() + 3 * m_verticalGap);
}

// Takes scene coordinates of the item's top left corner. Name and count are stacked, the name
// lower by the count's pixel size less the text inset plus the vertical gap, so style has to run
// first.
void CConstellationLegendItem::placeAt(QGraphicsScene* scene, double x, double y)
{
    m_layoutMode = 1;
    if (m_system == kTotalKey) {
        m_count->setPos(x, y);
        m_name->setPos(x, y + m_countPixelSize - m_textInset + m_verticalGap);
    } else {
        m_icon->setPos(x, y + m_verticalGap);
        // With a count size of 15 the text starts 20 pixels plus the horizontal gap to the right
        // of the icon's left edge.
        const double textX = x + m_horizontalGap + m_countPixelSize + 5;
        m_count->setPos(textX, y);
        m_name->setPos(textX, y + m_countPixelSize - m_textInset + m_verticalGap);
    }
    QList<QGraphicsItem*> items{m_count, m_name};
    if (m_system != kTotalKey)
        items.append(m_icon);
    for (QGraphicsItem* item : items) {
        // addItem takes an item out of the scene it was in, so items move between the sizes'
        // scenes without a separate removal. Adding one to the scene it is already in would only
        // draw a Qt warning.
        if (item->scene() != scene)
            scene->addItem(item);
        item->show();
    }
}

// removeItem gives ownership back to this object, which is what lets the destructor delete the
// items itself.
void CConstellationLegendItem::removeFromScene()
{
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_icon), static_cast<QGraphicsItem*>(m_name),
                                static_cast<QGraphicsItem*>(m_count)}) {
        if (item->scene())
            item->scene()->removeItem(item);
    }
}

// ---------------------------------------------------------------------------

CConstellationWidget::CConstellationWidget(QWidget* parent)
    : QWidget(parent)
    , m_stateColor(CTheme::tileBackground())
    , m_scale(screenScale())
{
    m_notices = new CWidgetNotices(this);
    initConstellationResources();
    setObjectName(QStringLiteral("CConstellationWidget"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new CConstellationGraphicsView(this);
    m_view->setObjectName(QStringLiteral("m_pConstellationView"));
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_view);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // The objects from here on get no parent. changeSize moves them in and out of containers and
    // scenes, so the destructor has to delete them itself.
    m_cnoLegend = new CLegendsCNO();
    m_healthLegend = new CLegendHealth();
    m_skyPlotProxy = new SkyPlotProxy();
    m_largeFullContainer = newContainer(QRect());
    m_fullViewProxy = new QGraphicsProxyWidget();
    m_largeProxy = new QGraphicsProxyWidget();
    m_maskEditor = new CConstellationMaskAngleWidget();
    m_compactMaskEditor = new CConstellationXLargeMaskAngleWidget();
    m_satellitesLegend = new CSatellitesLegened();
}

// The order matters: the plot lets go of the map, legend items leave their scenes while the view
// still exists, and dismantle frees the shared widgets from containers and proxies. After that
// each object can be deleted once, by its own pointer.
CConstellationWidget::~CConstellationWidget()
{
    // The plot holds the agent's map by address: forget it before the agent goes.
    if (m_skyPlot)
        m_skyPlot->clearPlotData();
    qDeleteAll(m_legendItems);
    m_legendItems.clear();
    delete m_agent;
    m_agent = nullptr;
    // Without this, deleting a proxy would delete its embedded container, and a container its
    // children, and the deletes below would then hit them a second time.
    dismantle();
    delete m_skyPlotProxy;
    delete m_fullViewProxy;
    delete m_largeProxy;
    delete m_skyPlot;
    delete m_compactMaskEditor;
    delete m_maskEditor;
    delete m_satellitesLegend;
    delete m_cnoLegend;
    delete m_healthLegend;
    delete m_tileContainer;
    delete m_largeFullContainer;
}

QPixmap CConstellationWidget::titleIcon()
{
    return QPixmap(QStringLiteral(":/Constellation/images/ConstellationFull.png"));
}

// An empty map stands for no agent or no known systems; changeSize then leaves the scene's system
// data to UpdateVersionData.
QMap<int, bool> CConstellationWidget::supportedSystems() const
{
    return m_agent ? m_agent->supportedSystems() : QMap<int, bool>();
}

// A null configuration is ignored and the present agent stays. Otherwise the agent is replaced,
// and deleting the old one also ends its signal connections.
void CConstellationWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_connectionType = config->connectionType();
    if (m_connectionType == kPlaybackConnection) {
        // A recorded file takes no commands.
        m_maskEditor->setReadOnly();
        m_compactMaskEditor->setReadOnly();
    }
    delete m_agent;
    // Has no parent, so this widget deletes it. The editors' command signals are connected in
    // changeSize, not here: a new agent receives edits from the next size change on.
    m_agent = new CConstellationViewAgent();
    connect(m_agent, &CConstellationViewAgent::UpdateData, this, &CConstellationWidget::UpdateData);
    connect(m_agent, &CConstellationViewAgent::UpdateVersionData, this,
            &CConstellationWidget::UpdateVersionData);
    m_agent->setBrokerage(config->brokerage());
    m_agent->setConnection(config);
    connect(m_agent, &CConstellationViewAgent::updatePlotData, this,
            &CConstellationWidget::updatePlotData, Qt::UniqueConnection);
    connect(m_agent, &CConstellationViewAgent::cutoffNotTaken, this, &CConstellationWidget::showReceiversMaskAngle);
}

// Does nothing without an agent, since the cast of a null pointer gives null. The version is asked
// for once, TRACKSTAT at a period of 1.0, the other two on change. cancelLogs must name the same
// ids, format and port.
void CConstellationWidget::requestLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    const QString port = thisPort30();
    agent->requestLog(kVersionId, eBinaryMessage, eOnce, 0.0, 0.0, 1, port);
    agent->requestLog(kTrackStatId, eBinaryMessage, eOnTime, 1.0, 0.0, 1, port);
    agent->requestLog(kElevationCutoffId, eBinaryMessage, eOnChanged, 0.0, 0.0, 1, port);
    agent->requestLog(kSatVis2Id, eBinaryMessage, eOnChanged, 0.0, 0.0, 1, port);
}

// Repeats the four ids of requestLogs; a log added there has to be added here too, or it keeps
// running after the tile stops listening.
void CConstellationWidget::cancelLogs()
{
    if (!m_agent)
        return;
    const QString port = thisPort30();
    for (quint16 id : {kTrackStatId, kElevationCutoffId, kSatVis2Id, kVersionId})
        m_agent->cancelLog(id, eBinaryMessage, port);
}

// Systems that are unsupported or absent from the map are skipped. With systems 0 and 1 supported
// and the texts 8/10 and 5/6, the line reads GPS 8/10, then GLONASS 5/6, padded with the patterns'
// blanks. A supported system without a text shows an empty count.
QString CConstellationWidget::buildStatusText() const
{
    const QMap<int, bool> systems = supportedSystems();
    QString text;
    for (const StatusPattern& pattern : kStatusPatterns) {
        if (systems.value(pattern.system, false))
            text += QString::fromLatin1(pattern.pattern)
                        .arg(m_currentData.systemTexts.value(pattern.system));
    }
    return text;
}

// Also called by changeSize to fill a newly shown size from the last reports, so it must give the
// same result when run twice on the same data.
void CConstellationWidget::UpdateData()
{
    if (!m_agent)
        return;
    // Copied before the early returns below, because changeSize reads the copy to decide whether
    // there is a count to show.
    m_currentData = m_agent->getConstellationData();
    // Before the first TRACKSTAT a live tile keeps its first look.
    if (m_connectionType != kPlaybackConnection && !m_agent->hasTrackStat())
        return;
    // Set before the scene is looked up, so that data arriving ahead of the first scene is still
    // shown when changeSize creates one.
    m_reportsShown = true;
    auto* scene = qobject_cast<IAbstractConstellationScene*>(m_currentScene);
    if (!scene)
        return;
    // Done once here, in case counts arrive before UpdateVersionData has set the legend's systems;
    // that method sets the flag as well.
    if (!m_satellitesLegendReady && m_satellitesLegend) {
        m_satellitesLegend->setSupportedSystems(m_agent->supportedSystems());
        m_satellitesLegend->applyTextColor();
        m_satellitesLegendReady = true;
    }
    const bool fewSatellites = totalUsed(m_currentData) < kFewestSatellitesForGood;
    m_stateColor = fewSatellites ? kTileRed : CTheme::tileBackground();
    const QColor plotColour = fewSatellites ? kBadPlotColour : kGoodPlotColour;
    // The full view has no footer to colour, so state colour and counts go out through the notices
    // instead.
    if (m_tileSize == eFullViewTile) {
        emit m_notices->updateBackgroundColor(m_stateColor);
        m_statusText = buildStatusText();
        emit m_notices->updateStatus(m_statusText);
    }
    if (m_tileSize != eLargeTile && m_skyPlot)
        m_skyPlot->setBackgroundColor(plotColour);
    scene->setSatelliteCount(m_currentData);
    pushMaskAngles();
    for (auto it = m_currentData.systemTexts.constBegin(); it != m_currentData.systemTexts.constEnd(); ++it) {
        // A system without a legend item gives a null pointer here and is passed over.
        if (CConstellationLegendItem* item = m_legendItems.value(it.key()))
            item->setCountText(it.value());
    }
    if (CConstellationLegendItem* total = m_legendItems.value(CConstellationLegendItem::kTotalKey))
        total->setCountText(m_currentData.totalText);
    // Restyling the footer and every legend text on each message costs more
    // than the rest of the update: only when the state colour changes.
    if (m_tileSize != eFullViewTile && m_stateColor != m_appliedStateColor)
        applyStateColor(m_stateColor);
    update();
}

// Remembers the colour so that UpdateData can skip equal states, then derives the footer colour
// from it: green for the normal tile background, red for anything else. The legend names follow
// the footer's colour, so m_legendTextState has to be set before styleLegendItems.
void CConstellationWidget::applyStateColor(const QColor& stateColor)
{
    m_appliedStateColor = stateColor;
    if (m_footer) {
        const QColor footerColour = stateColor == CTheme::tileBackground() ? CTheme::footerBackgroundGreen()
                                                                          : CTheme::footerBackgroundRed();
        m_footer->setBackgroundColor(footerColour);
        m_legendTextState = footerColour;
    }
    styleLegendItems();
    if (m_satellitesLegend)
        m_satellitesLegend->applyTextColor();
}

// Acts in the full view and the large tile, the two sizes with an editor. The plot is given the
// editor's angles rather than the reported ones, so that plot and editor agree even while an edit
// is under way.
void CConstellationWidget::pushMaskAngles()
{
    if (!m_maskEditor)
        return;
    if (m_tileSize == eFullViewTile) {
        for (int i = 0; i < CConstellationData::eMaskAngleCount; ++i) {
            // Compared with the value last handed to the editor, one angle at a time, so a report
            // that changes one system leaves the other rows alone.
            if (m_currentData.maskAngles[i] == m_appliedMaskAngles[i])
                continue;
            // Shown truncated, and taken as what the receiver has: never sent back.
            m_maskEditor->setReportedMaskAngle(kSummaryAngleSystems[i], m_currentData.maskAngles[i]);
            m_appliedMaskAngles[i] = m_currentData.maskAngles[i];
        }
        updateMaskAngleData(m_maskEditor->maskAngles());
    } else if (m_tileSize == eLargeTile && m_compactMaskEditor) {
        bool changed = false;
        for (int i = 0; i < CConstellationData::eMaskAngleCount; ++i)
            changed = changed || m_currentData.maskAngles[i] != m_previousData.maskAngles[i];
        if (changed) {
            m_compactMaskEditor->setMaskAngles(m_currentData);
            // Updated only together with the editor: changes reported while another size is shown
            // are still noticed when the large tile returns.
            m_previousData = m_currentData;
            updateMaskAngleData(m_compactMaskEditor->maskAngles());
        }
    }
}

// Needed because a refused angle changes no report: pushMaskAngles would find reported and applied
// values equal and leave the refused one in the editor. A system without a summary entry matches
// no row in the loop, but the compact editor and the plot are still refreshed.
void CConstellationWidget::showReceiversMaskAngle(CGPSDataHelper::eSatSystem system)
{
    if (!m_agent || !m_maskEditor)
        return;
    const CConstellationData& reported = m_agent->getConstellationData();
    for (int i = 0; i < CConstellationData::eMaskAngleCount; ++i) {
        if (kSummaryAngleSystems[i] != system)
            continue;
        // An edit still held back by the throttle stays, and is sent.
        m_maskEditor->setReportedMaskAngle(system, reported.maskAngles[i]);
        // Kept in step with the editor, so the next pushMaskAngles does not push the same angle
        // again.
        m_appliedMaskAngles[i] = reported.maskAngles[i];
    }
    // Done for whichever size is showing, so the compact editor is right when the large tile comes
    // up next.
    if (m_compactMaskEditor)
        m_compactMaskEditor->setMaskAngles(reported);
    if (m_tileSize == eFullViewTile)
        updateMaskAngleData(m_maskEditor->maskAngles());
    else if (m_tileSize == eLargeTile && m_compactMaskEditor)
        updateMaskAngleData(m_compactMaskEditor->maskAngles());
}

// Hands the supported systems to everything that lists them. Without a scene it does nothing;
// changeSize passes the same systems on once there is one.
void CConstellationWidget::UpdateVersionData()
{
    auto* scene = qobject_cast<IAbstractConstellationScene*>(m_currentScene);
    if (!m_agent || !scene)
        return;
    const QMap<int, bool> systems = m_agent->supportedSystems();
    scene->setSystemData(systems);
    scene->refresh();
    m_maskEditor->setSupportedSystems(systems);
    m_maskEditor->applySupportedSystems();
    m_compactMaskEditor->setSupportedSystems(systems);
    m_satellitesLegend->setSupportedSystems(systems);
    m_satellitesLegend->applyTextColor();
    m_satellitesLegendReady = true;
    // The plot's rectangle depends on the number and extent of the legend items, so the plot is
    // laid out anew when items were added. The one-cell tile has no plot to lay out.
    const int before = m_legendItems.size();
    createLegendItems();
    styleLegendItems();
    placeLegendItems();
    if (m_legendItems.size() != before && m_skyPlot && m_tileSize != eOneCellTile)
        layoutSkyPlot(m_tileSize);
    m_view->viewport()->update();
    m_view->update();
    update();
}

// Passes the address on, and the map stays the agent's. If no plot exists yet nothing is lost:
// layoutSkyPlot fetches the address when it creates the plot.
void CConstellationWidget::updatePlotData(CSkyPlotInfoMap* data)
{
    if (m_skyPlot && data)
        m_skyPlot->setPlotData(data);
}

void CConstellationWidget::updateMaskAngleData(QMap<CGPSDataHelper::eSatSystem, qreal> angles)
{
    if (m_skyPlot)
        m_skyPlot->setMaskAngles(angles);
}

// Adds what is missing and keeps existing items with their texts, so it can be called repeatedly.
// It does not take out an item whose system has become unsupported. The total's item is added even
// when no system is known.
void CConstellationWidget::createLegendItems()
{
    QMap<int, bool> systems = supportedSystems();
    systems.insert(CConstellationLegendItem::kTotalKey, true);
    for (auto it = systems.constBegin(); it != systems.constEnd(); ++it) {
        if (it.value() && !m_legendItems.contains(it.key()))
            m_legendItems.insert(it.key(), new CConstellationLegendItem(it.key()));
    }
}

void CConstellationWidget::styleLegendItems()
{
    // White stays when the footer colour recorded so far matches none of the three, as before the
    // first state has been applied.
    QColor nameColour = Qt::white;
    if (m_legendTextState == CTheme::footerBackgroundGreen())
        nameColour = CTheme::labelBackgroundGreen();
    else if (m_legendTextState == CTheme::footerBackgroundRed())
        nameColour = CTheme::labelBackgroundRed();
    else if (m_legendTextState == CTheme::footerBackgroundYellow())
        nameColour = CTheme::labelBackgroundYellow();
    for (CConstellationLegendItem* item : qAsConst(m_legendItems))
        item->style(m_tileSize, m_scale, nameColour);
}

int CConstellationWidget::sideMargin() const
{
    if (m_tileSize == eOneCellTile)
        return int(15 * m_scale);
    // A range test: it relies on the small, medium and large enumerators following one another in
    // that order.
    if (m_tileSize >= eSmallTile && m_tileSize <= eLargeTile)
        return int(20 * m_scale);
    return 0;
}

// Height kept free for the footer. The large tile also has a footer but gets 0 here, because its
// legend row and plot are placed by fractions of the height.
int CConstellationWidget::footerBand() const
{
    if (m_tileSize == eOneCellTile)
        return int(20 * m_scale);
    if (m_tileSize == eSmallTile || m_tileSize == eMediumTile)
        return int(30 * m_scale);
    return 0;
}

// Space between content and footer. A small tile at scale 1 thus loses 30 + 10 = 40 pixels at the
// bottom.
int CConstellationWidget::bottomGap() const
{
    if (m_tileSize == eOneCellTile)
        return int(5 * m_scale);
    if (m_tileSize == eSmallTile || m_tileSize == eMediumTile)
        return int(10 * m_scale);
    return 0;
}

// The small tile shows the total alone, the medium one the systems in its corners and bottom row,
// the large one the systems in a single row. Other sizes place nothing. Systems come in key order,
// since the items are kept in a map.
void CConstellationWidget::placeLegendItems()
{
    if (!m_currentScene)
        return;
    const int margin = sideMargin();
    const double w = width();
    const double h = height();
    if (m_tileSize == eSmallTile) {
        if (CConstellationLegendItem* total = m_legendItems.value(CConstellationLegendItem::kTotalKey))
            total->placeAt(m_currentScene, margin, margin);
    } else if (m_tileSize == eMediumTile) {
        QList<CConstellationLegendItem*> items;
        for (auto it = m_legendItems.constBegin(); it != m_legendItems.constEnd(); ++it) {
            if (it.key() != CConstellationLegendItem::kTotalKey)
                items << it.value();
        }
        if (items.size() > 0)
            items.at(0)->placeAt(m_currentScene, margin, margin);
        // Right-aligned by the reserved width, so a growing count does not run past the margin.
        // With a width of 315, a margin of 20 and 70 reserved, the item starts at 225.
        if (items.size() > 1)
            items.at(1)->placeAt(m_currentScene, w - margin - items.at(1)->reservedExtent().width(), margin);
        // The bottom row, left to right: the third system, the fifth and
        // later, the fourth at the right end; spread over the row, and made
        // smaller when six or seven systems would not fit side by side.
        QList<CConstellationLegendItem*> bottom;
        // Seven systems give the order third, fifth, sixth, seventh, fourth.
        if (items.size() > 2)
            bottom << items.at(2);
        for (int i = 4; i < items.size(); ++i)
            bottom << items.at(i);
        if (items.size() > 3)
            bottom << items.at(3);
        fitLegendRow(bottom, margin, w - margin, h - footerBand() - bottomGap());
        } else if (m_tileSize == eLargeTile) {
        const double y = 0.745 * m_currentScene->sceneRect().height();
        // The sum includes a gap after the last item too. The placing loop below has to step by
        // the same width and gap, or the row would not be centred.
        double length = 0;
        for (auto it = m_legendItems.constBegin(); it != m_legendItems.constEnd(); ++it) {
            if (it.key() != CConstellationLegendItem::kTotalKey)
                length += it.value()->extent().width() + 35 * m_scale;
        }
        // With a width of 635, a margin of 20 and a length of 415, the row starts at 200 * 0.5 +
        // 20 = 120.
        double x = (w - margin - length) * 0.5 + margin;
        for (auto it = m_legendItems.constBegin(); it != m_legendItems.constEnd(); ++it) {
            if (it.key() == CConstellationLegendItem::kTotalKey)
                continue;
            it.value()->placeAt(m_currentScene, x, y);
            x += it.value()->extent().width() + 35 * m_scale;
        }
    } else {
        return;
    }
    // The plot's proxy lies above the legend items.
    if (m_skyPlotProxy->scene() == m_currentScene) {
        // Items of equal z value are stacked in the order they were added, so taking the proxy out
        // and adding it again brings it to the top. When it is not in this scene yet, changeSize
        // adds it after the legend items.
        m_currentScene->removeItem(m_skyPlotProxy);
        m_currentScene->addItem(m_skyPlotProxy);
    }
}

// Shrinks the fonts if needed, then spreads the items from left to right with their lower edge
// near bottom. Say 275 pixels are available for five items of 60 with gaps of 6: 300 + 24 is too
// wide, the factor becomes 251 / 300, about 0.84, and a font of 15 drops to 12.
void CConstellationWidget::fitLegendRow(const QList<CConstellationLegendItem*>& row, double left, double right,
                                        double bottom)
{
    if (row.isEmpty())
        return;
    const double available = right - left;
    const double minimumGap = 6 * m_scale;
    const double gaps = minimumGap * (row.size() - 1);
    auto totalWidth = [&row] {
        double total = 0;
        for (CConstellationLegendItem* item : row)
            total += item->reservedExtent().width();
        return total;
    };
    double total = totalWidth();
    // Fonts shrink until the row fits; a few rounds settle the rounding.
    for (int round = 0; round < 4 && total + gaps > available && total > 0; ++round) {
        const double factor = (available - gaps) / total;
        for (CConstellationLegendItem* item : row)
            item->shrinkFonts(factor);
        // Measured again instead of multiplied by the factor: the fixed offsets and gaps do not
        // shrink with the font, and pixel sizes are cut to whole numbers.
        total = totalWidth();
    }
    double height = 0;
    for (CConstellationLegendItem* item : row)
        height = qMax(height, item->extent().height());
    // One top edge for the row, set by its tallest item.
    const double y = bottom - height;
    // Spare width is shared between neighbours: 275 available and three items totalling 210 leave
    // gaps of 32.5. A single item stays at the left, and a row that is still too wide gets gaps of
    // 0 rather than negative ones.
    const double gap = row.size() > 1 ? qMax(0.0, (available - total) / (row.size() - 1)) : 0;
    double x = left;
    for (CConstellationLegendItem* item : row) {
        item->placeAt(m_currentScene, x, y);
        x += item->reservedExtent().width() + gap;
    }
}

// Makes room for the largest legend item. Small tile of 155 by 155 at scale 1, widest item 60: x
// is 20 + 60 / 2 = 50, the width 155 - 30 - 40 = 85, and the height 155 - 30 - 10 - 20 = 95.
QRectF CConstellationWidget::plotRectangle() const
{
    const int margin = sideMargin();
    const double w = width();
    const double h = height();
    if (m_legendItems.isEmpty())
        return QRectF(margin, margin, w, h - footerBand());
    double maxW = 0;
    double maxH = 0;
    for (CConstellationLegendItem* item : m_legendItems) {
        maxW = qMax(maxW, item->extent().width());
        maxH = qMax(maxH, item->extent().height());
    }
    // Counts the total's item along with the systems. From three items on, the height of one
    // legend row is taken off below.
    const int k = (m_tileSize == eMediumTile || m_tileSize == eLargeTile) ? m_legendItems.size() : 1;
    const int divisor = m_tileSize == eSmallTile ? 2 : m_tileSize == eMediumTile ? 6 : 8;
    double available = h - footerBand() - bottomGap();
    if (k >= 3)
        available -= maxH;
    return QRectF(margin + maxW / divisor, margin, w - maxW / 2 - 2 * margin, available - margin);
}

// Creates the plot on first use, then gives it the area to draw in and its widget geometry for the
// size. The plot is inactive while these change and is activated after the new tile size is set.
// Callers leave out the one-cell tile.
void CConstellationWidget::layoutSkyPlot(int size)
{
    if (!m_skyPlot) {
        m_skyPlot = new SkyPlot();
        m_skyPlot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (m_agent)
            m_skyPlot->setPlotData(m_agent->plotMap());
    }
    m_skyPlot->setActive(false);
    if (size == eSmallTile || size == eMediumTile) {
        const QRectF area = plotRectangle();
        m_skyPlot->setPlotArea(area);
        // The widget sits 10 pixels to the right of the rectangle, while the plot area passed
        // above stays unshifted.
        m_skyPlot->setGeometry(area.translated(10, 0).toRect());
    } else if (size == eLargeTile) {
        const QRectF area = plotRectangle();
        // The plot takes the upper 72 percent of the area; the legend row and the compact editor
        // lie further down.
        m_skyPlot->setPlotArea(QRectF(area.x(), area.y(), 0.72 * area.width(), 0.72 * area.height()));
        m_skyPlot->setGeometry(QRectF(area.x(), area.y(), area.width(), 0.72 * area.height()).toRect());
        m_healthLegend->setGeometry(10, int(area.y() + 0.45 * area.height()), int(area.width() / 3), 200);
        m_cnoLegend->setGeometry(int(width() - sideMargin() - area.width() / 5),
                                 int(area.y() + 0.45 * area.height()), int(area.width() / 3), 100);
    } else if (size == eFullViewTile && m_currentScene) {
        // Read from the scene, so layoutFullView sets the scene's rectangle first. The plot ends
        // at 0.75 of its height, just above the mask editor, which starts at 0.76: for a height of
        // 700 that is 525 and 532.
        const QRectF area = m_currentScene->sceneRect();
        m_skyPlot->setPlotArea(QRectF(0, 0, area.width(), 0.7 * area.height()));
        m_skyPlot->setGeometry(QRectF(0, 0, area.width(), 0.75 * area.height()).toRect());
    }
    m_skyPlot->setTileSize(size);
    m_skyPlot->activate(SkyPlot::kCurrentSize);
    m_skyPlot->update();
}

// Returned without a parent, as a proxy can embed only a top-level widget. The transparent window
// colour lets the scene behind it show through.
QWidget* CConstellationWidget::newContainer(const QRect& geometry) const
{
    auto* container = new QWidget();
    container->setAutoFillBackground(true);
    container->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = container->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    container->setPalette(palette);
    container->setGeometry(geometry);
    return container;
}

// Takes the containers out of the proxies first, then the shared widgets out of the containers.
// Afterwards a container can be deleted without taking plot, editors or legends with it. Running
// it again changes nothing.
void CConstellationWidget::dismantle()
{
    for (QGraphicsProxyWidget* proxy : {static_cast<QGraphicsProxyWidget*>(m_skyPlotProxy), m_largeProxy,
                                        m_fullViewProxy}) {
        if (proxy->scene())
            proxy->scene()->removeItem(proxy);
        if (proxy->widget()) {
            // Hidden first: a widget leaving its proxy would show as a window of its own.
            proxy->widget()->hide();
            proxy->setWidget(nullptr);
        }
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_skyPlot), static_cast<QWidget*>(m_compactMaskEditor),
                            static_cast<QWidget*>(m_cnoLegend), static_cast<QWidget*>(m_healthLegend),
                            static_cast<QWidget*>(m_maskEditor), static_cast<QWidget*>(m_satellitesLegend)}) {
        // The plot is created late and may still be null; a widget without a parent is in no
        // container.
        if (widget && widget->parentWidget()) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
}

// Runs in a fixed order: free the shared widgets, make the container and footer, switch scene and
// size, style and place the legend, lay out the plot, embed everything. The layout helpers read
// m_currentScene, m_tileSize and the widget's own size, so those have to be set before they are
// called.
void CConstellationWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    setMinimumSize(size == eFullViewTile ? QSize(830, 650) : QSize(0, 0));
    resize(pixels);
    // The framework marks a tile coming back from its full view as unsized
    // before resizing it, so the recorded size says nothing about where the
    // plot and editors are: take them out of every container whenever a scene
    // was ever shown, or deleting a container below would delete them too.
    if (m_currentScene)
        dismantle();

    if (size == eSmallTile || size == eMediumTile || size == eLargeTile) {
        const int edge = int((size == eSmallTile ? 155 : size == eMediumTile ? 315 : 635) * m_scale);
        delete m_tileContainer;
        m_tileContainer = newContainer(QRect(0, 0, edge, edge));
        if (size == eSmallTile || size == eMediumTile) {
            m_footer = new CFooter(m_tileContainer, size);
            // At scale 1, 285 is the medium edge of 315 less the 30 that footerBand keeps free;
            // the lift raises the footer further.
            if (size == eMediumTile)
                m_footer->move(0, int(285 * m_scale - m_footerLift * m_scale));
            m_footer->setIcon(QPixmap(size == eSmallTile
                                          ? QStringLiteral(":/Constellation/images/ConstellationMedium.png")
                                          : QStringLiteral(":/Constellation/images/ConstellationLarge.png")));
            m_footer->setTextColor(Qt::white);
            m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
        }
    }

    QGraphicsScene* scene = m_view->sceneFactory()->sceneFor(size);
    if (!scene)
        return;
    m_currentScene = scene;
    m_tileSize = size;
    // An invalid colour equals no state colour, so the next UpdateData styles the new footer and
    // legend even if the state has not changed.
    m_appliedStateColor = QColor();
    // A footer from the large tile goes with its container, which is deleted further down.
    // Clearing the pointer first makes applyStateColor skip it.
    if (size == eFullViewTile)
        m_footer = nullptr;

    createLegendItems();
    styleLegendItems();
    auto* sizeScene = qobject_cast<IAbstractConstellationScene*>(m_currentScene);
    if (size != eFullViewTile) {
        // Before the first TRACKSTAT there is no count: the tile keeps the theme's look.
        if (size != eLargeTile && sizeScene && !m_currentData.totalUsedText.isEmpty()) {
            sizeScene->setSatelliteCount(m_currentData);
            applyStateColor(constellationStateColor(m_currentData.totalUsedText));
        }
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // This runs again on later size changes. Without the unique connection one edit would
        // reach the agent several times, and the command would be sent as often.
        if (m_agent)
            connect(m_compactMaskEditor, &CConstellationXLargeMaskAngleWidget::sendecutoffcommand, m_agent,
                    &CConstellationViewAgent::sendCommand, Qt::UniqueConnection);
    } else {
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (m_agent) {
            // An unchecked cast: the scene factory has to return this class for the full view.
            auto* full = static_cast<CDetailedFullSizeConstellationScene*>(m_currentScene);
            connect(full, &CDetailedFullSizeConstellationScene::sendecutoffcommand, m_agent,
                    &CConstellationViewAgent::sendCommand, Qt::UniqueConnection);
            connect(m_maskEditor, &CConstellationMaskAngleWidget::sendecutoffcommand, m_agent,
                    &CConstellationViewAgent::sendCommand, Qt::UniqueConnection);
        }
    }

    // Makes one scene unit one tile pixel, so positions computed from the widget's width and
    // height can be used in the scene directly.
    m_currentScene->setSceneRect(0, 0, pixels.width(), pixels.height());
    m_view->resize(pixels);
    m_view->setScene(m_currentScene);

    const QMap<int, bool> systems = supportedSystems();
    if (!systems.isEmpty() && sizeScene) {
        sizeScene->setSystemData(systems);
        sizeScene->refresh();
        m_maskEditor->setSupportedSystems(systems);
        m_maskEditor->applySupportedSystems();
        m_compactMaskEditor->setSupportedSystems(systems);
    }

    if (size != eOneCellTile) {
        placeLegendItems();
        layoutSkyPlot(size);
        if (sizeScene) {
            if (size == eFullViewTile) {
                delete m_largeFullContainer;
                m_largeFullContainer = newContainer(QRect(0, 0, width(), height()));
                // setParent hides a widget, and dismantle has hidden it before, so each one is
                // shown explicitly after the container has been embedded.
                for (QWidget* widget : {static_cast<QWidget*>(m_skyPlot), static_cast<QWidget*>(m_maskEditor),
                                        static_cast<QWidget*>(m_satellitesLegend)})
                    widget->setParent(m_largeFullContainer);
                m_fullViewProxy->setWidget(m_largeFullContainer);
                for (QWidget* widget : {static_cast<QWidget*>(m_skyPlot), static_cast<QWidget*>(m_maskEditor),
                                        static_cast<QWidget*>(m_satellitesLegend)})
                    widget->show();
                m_largeFullContainer->show();
                m_fullViewProxy->setPos(5, 10);
                m_currentScene->addItem(m_fullViewProxy);
                // Uses the widget's real size, not the requested pixels, because the minimum of
                // 830 by 650 set above may have made it larger.
                layoutFullView(QWidget::size());
            } else if (size == eLargeTile) {
                delete m_largeFullContainer;
                m_largeFullContainer = newContainer(QRect(0, 0, width(), height()));
                m_footer = new CFooter(m_largeFullContainer, eLargeTile);
                m_footer->setTextColor(Qt::white);
                m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
                m_footer->setIcon(QPixmap(QStringLiteral(":/Constellation/images/ConstellationLarge.png")));
                for (QWidget* widget : {static_cast<QWidget*>(m_skyPlot), static_cast<QWidget*>(m_compactMaskEditor),
                                        static_cast<QWidget*>(m_cnoLegend), static_cast<QWidget*>(m_healthLegend)})
                    widget->setParent(m_largeFullContainer);
                m_largeProxy->setWidget(m_largeFullContainer);
                for (QWidget* widget : {static_cast<QWidget*>(m_skyPlot), static_cast<QWidget*>(m_compactMaskEditor),
                                        static_cast<QWidget*>(m_cnoLegend), static_cast<QWidget*>(m_healthLegend)})
                    widget->show();
                m_largeFullContainer->show();
                m_largeProxy->setPos(0, 0);
                m_currentScene->addItem(m_largeProxy);
                m_compactMaskEditor->move(int(0.25 * width()), int(0.83 * height()));
                placeLegendItems();
                m_footer->setText(QStringLiteral("CONSTELLATION"));
                // The footer was just created green; this brings it to the last known state, which
                // is the normal one until a count has arrived.
                applyStateColor(m_stateColor);
            } else {
                // Small and medium tiles share one container for plot and footer, embedded through
                // the plot's own proxy.
                m_skyPlot->setParent(m_tileContainer);
                m_skyPlot->show();
                m_skyPlotProxy->setWidget(m_tileContainer);
                m_tileContainer->show();
                m_currentScene->addItem(m_skyPlotProxy);
                m_footer->setText(QStringLiteral("CONSTELLATION"));
            }
        }
    }
    // The new size's views show what the receiver has reported: its angles
    // come again only when they change, a paused playback sends nothing.
    if (m_reportsShown)
        UpdateData();
    update();
}

// A window lower than the minimum height still gets a scene of that height, and the view's
// vertical scroll bar covers the rest. A size of 1000 by 800 gives a scene rectangle of 990 by
// 790, if the minimum is not higher.
void CConstellationWidget::layoutFullView(const QSize& newSize)
{
    const int fullHeight = qMax(newSize.height(), m_fullViewMinimumHeight);
    m_currentScene->setSceneRect(5, 5, newSize.width() - 10, fullHeight - 10);
    const QRectF rect = m_currentScene->sceneRect();
    if (m_largeFullContainer)
        m_largeFullContainer->setGeometry(0, 0, int(rect.width()), int(rect.height()));
    layoutSkyPlot(eFullViewTile);
    const int minimum = m_satellitesLegend->minimumWidth();
    // The legend takes the right half if its minimum width fits there. At a width of 1000 the half
    // is 495: a minimum of 400 starts at 495, one of 600 is moved left to 400. A window narrower
    // than the minimum puts it at the scene's left edge.
    if (rect.width() / 2 < minimum) {
        const int x = newSize.width() < minimum ? int(rect.x()) : newSize.width() - minimum;
        m_satellitesLegend->setGeometry(x, 0, minimum, m_satellitesLegend->height());
    } else {
        m_satellitesLegend->setGeometry(int(0.5 * rect.width()), 0, int(rect.width()),
                                        m_satellitesLegend->height());
    }
    m_maskEditor->setGeometry(0, int(0.76 * rect.height()), int(rect.width()), int(0.24 * rect.height()));
}

// Other sizes are laid out by changeSize, so the event just passes through. In the full view the
// event handed on carries the same raised height that layoutFullView used, so both agree on the
// size.
void CConstellationWidget::resizeEvent(QResizeEvent* event)
{
    if (m_tileSize != eFullViewTile || !m_currentScene) {
        QWidget::resizeEvent(event);
        return;
    }
    layoutFullView(event->size());
    const int fullHeight = qMax(event->size().height(), m_fullViewMinimumHeight);
    QResizeEvent forwarded(QSize(event->size().width(), fullHeight), previousSize());
    QWidget::resizeEvent(&forwarded);
}

// sendEvent delivers at once and leaves the event owned by the caller. Without a placeholder the
// event is ignored, so Qt offers it to the parent widget; an accepted one would end here. The
// position is not translated to the placeholder's coordinates.
void CConstellationWidget::forwardMouse(QMouseEvent* event)
{
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CConstellationWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void CConstellationWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void CConstellationWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardMouse(event);
}

void CConstellationWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(event);
}
