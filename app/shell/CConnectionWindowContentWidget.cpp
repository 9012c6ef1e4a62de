/*
 * Builds the page that shows a connection's tiles and panels, and moves those widgets between its
 * docks. A status and a config tile view take turns in one dock, a panel opens in a second dock
 * below, and a central widget takes over while a single tile is in full view. attachConnection has
 * to come before loadViews, because tiles and panels are looked up in the connection. loadViews
 * places the tiles from the stored layout, and teardownViews writes that layout and empties the
 * docks so that a later load can start again. m_openPanel (0 for none) and m_currentView are the
 * shared state behind the button, panel and view handling. Tiles and panels are only borrowed from
 * the connection, so they must leave the docks before the page goes.
 */
#include "CConnectionWindowContentWidget.h"

#include <utility>

#include <QDebug>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <QDomDocument>
#include <QFile>

#include "AppLogCategory.h"
#include "CConfig.h"
#include "CFileDevice.h"
#include "CFullViewDockWidget.h"
#include "CSliderWidget.h"
#include "CTileFrame.h"
#include "CGridUIManager.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "CCustomLoader.h"
#include "CCustomTVArea.h"
#include "CGridLayoutManager.h"
#include "CPlayBackWidget.h"
#include "CReceiverProperties.h"
#include "CSoftwareUpdateWidget.h"
#include "CTheme.h"
#include "CTileView.h"
#include "CWidgetNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TileInterfaces.h"

namespace {

// Compared with the connection's connectionType(): this kind gets the playback treatment, where
// tiles are filtered by the logs in the recording and the Add Tile button sits above the playback
// bar.
constexpr int kFileConnectionKind = 3;
constexpr int kPanelMinimumHeightPx = 250;
constexpr int kSliderMinimumHeightPx = 28;
constexpr int kSerialConnectionKind = 0;
constexpr int kAddTileIconWidthPx = 50;
constexpr int kAddTileIconHeightPx = 35;
constexpr int kAddTileWidthPx = 135;
constexpr int kAddTileHeightPx = 40;
// Measured from the page's right and bottom edges to the button's top left corner, so both must
// exceed the button's own size. With a 135 by 40 button, 150 and 45 leave gaps of 15 and 5 pixels
// before scaling.
constexpr int kAddTileRightPx = 150;
constexpr int kAddTileBottomPx = 45;
constexpr int kSpinnerMinimumPx = 200;
constexpr int kLabelMinimumHeightPx = 50;
// Spinner and label share the overlay's height, 75 and 15 percent, which leaves a tenth free at
// the bottom. The two ratios must not add up to more than 1 or the label runs off the frame.
constexpr double kSpinnerHeightRatio = 0.75;
constexpr double kLabelHeightRatio = 0.15;
// An alpha of 200 out of 255 lets the page show faintly through the overlay. Frame and spinner
// both take this colour.
const QColor kOverlayColour(109, 105, 105, 200);

// Status tiles that are put on the grid when the stored layout has no entry for them. Other status
// tiles without an entry only get a line in the Add Tile menu. The ids must match widgetId()
// exactly.
const char* const kDefaultStatusTiles[] = {
    "CConstellationWidget", "CPositionWidget", "CAdvancedStatusWidget", "CPositionConfidenceWidget",
    "CChannelTrackStatusWidget_GPS", "CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GLO",
    "CInterferenceToolboxWidget", "CINSDialWidget", "CHedraStatusWidget"};

// The order in which loadViews places tiles, whatever order the connection lists its widgets in.
// It is also the complete list: a widget whose id is missing here is never placed and gets no menu
// entry, so a new tile class has to be added.
const char* const kPlacementOrder[] = {
    "CConstellationWidget", "CPositionWidget", "CAdvancedStatusWidget", "CPositionConfidenceWidget",
    "CChannelTrackStatusWidget_GPS", "CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GLO",
    "CChannelTrackStatusWidget_SBAS", "CChannelTrackStatusWidget_GAL", "CChannelTrackStatusWidget_QZSS",
    "CChannelTrackStatusWidget_NAVIC", "CChannelTrackStatusWidget_LBand", "CInterferenceToolboxWidget",
    "CINSPositionWidget", "CINSDialWidget", "CHedraStatusWidget", "CFusorConfigStatusWidget",
    "CPositionModeWidget", "CPortConfigWidget", "CHedraConfigWidget"};

// The array length is deduced from the argument, so the tables above can grow without a count to
// keep in step.
template <std::size_t N>
QStringList toList(const char* const (&names)[N])
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

// Restores the normal background after a full view, which sets the page's background to none. The
// rule ends in a semicolon so that further declarations could follow it.
QString backgroundStyle()
{
    return QStringLiteral("border:0px;background-color:") + CTheme::connectionWindowBackground().name()
           + QStringLiteral(";");
}

} // namespace

// Builds the whole page up front, with the playback bar, panel dock, full view and loader hidden.
// The event handlers use the button, docks and loader without null checks. That works because Qt
// holds back the resize event of a hidden widget until it is about to be shown, when all of them
// exist.
CConnectionWindowContentWidget::CConnectionWindowContentWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    setObjectName(QStringLiteral("CConnectionWindowContentWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(740, 355);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dockFrame = new QFrame(this);
    m_dockFrame->setObjectName(QStringLiteral("dockFrame"));
    m_dockFrame->setFrameShape(QFrame::StyledPanel);
    m_dockFrame->setFrameShadow(QFrame::Plain);
    auto* dockLayout = new QVBoxLayout(m_dockFrame);
    dockLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    dockLayout->setContentsMargins(0, 0, 0, 0);
    m_sliderFrame = new QFrame(this);
    m_sliderFrame->setObjectName(QStringLiteral("sliderFrame"));
    m_sliderFrame->setFrameShape(QFrame::StyledPanel);
    m_sliderFrame->setFrameShadow(QFrame::Plain);
    auto* sliderLayout = new QHBoxLayout(m_sliderFrame);
    sliderLayout->setObjectName(QStringLiteral("horizontalLayout"));
    sliderLayout->setSpacing(0);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    m_playbackFrame = new QFrame(this);
    m_playbackFrame->setObjectName(QStringLiteral("playbackframe"));
    m_playbackFrame->setFrameShape(QFrame::StyledPanel);
    m_playbackFrame->setFrameShadow(QFrame::Raised);
    // Its own background: a full view clears the window's, the bar keeps its colours.
    m_playbackFrame->setStyleSheet(backgroundStyle());
    auto* playbackLayout = new QVBoxLayout(m_playbackFrame);
    playbackLayout->setObjectName(QStringLiteral("verticalLayout"));
    playbackLayout->setSpacing(0);
    playbackLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dockFrame, 1);
    layout->addWidget(m_sliderFrame);
    layout->addWidget(m_playbackFrame);

    // Created without a parent because the areas move in and out of the views dock. The destructor
    // deletes them itself.
    m_statusArea = new CCustomTVArea(nullptr);
    m_configArea = new CCustomTVArea(nullptr);
    setStyleSheet(backgroundStyle());

    m_sliderBar = new CSliderWidget(CSliderWidget::kContentMask, m_sliderFrame);
    sliderLayout->addWidget(m_sliderBar);
    connect(m_sliderBar, &CSliderWidget::buttonClicked, this, &CConnectionWindowContentWidget::onButtonClicked);
    m_playback = new CPlayBackWidget(m_playbackFrame);
    playbackLayout->addWidget(m_playback);
    m_playbackFrame->hide();

    m_innerWindow = new QMainWindow(m_dockFrame);
    // A QMainWindow is a top-level window by default. This flag turns it into a plain child, so
    // its docking areas work inside the frame.
    m_innerWindow->setWindowFlags(Qt::Widget);
    dockLayout->addWidget(m_innerWindow);
    m_centralWidget = new QWidget(m_innerWindow);
    m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
    // With a vertical policy of Ignored, the height hint of the full view's contents does not push
    // the inner window's height.
    m_centralWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* centralLayout = new QVBoxLayout(m_centralWidget);
    centralLayout->setObjectName(QStringLiteral("verticalLayout"));
    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    // Sits in the panel dock whenever no panel is open. panelWidget() reports it as null, so the
    // rest of the code can treat the placeholder and an empty dock alike.
    m_placeholder = new QWidget;
    m_placeholder->setObjectName(QStringLiteral("panelDockPlaceholder"));
    m_viewsPlaceholder = new QWidget;
    m_viewsDock = new QDockWidget(m_innerWindow);
    // An empty widget in place of the title bar removes the dock's caption and buttons. Together
    // with the feature and context menu settings this leaves the user no way to move, float or
    // close the dock.
    m_viewsDock->setTitleBarWidget(new QWidget(m_viewsDock));
    m_viewsDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_viewsDock->setContextMenuPolicy(Qt::PreventContextMenu);
    m_viewsDock->setStyleSheet(QStringLiteral("border: 0px;"));
    m_innerWindow->addDockWidget(Qt::TopDockWidgetArea, m_viewsDock);

    m_fullViewDock = new CFullViewDockWidget(m_centralWidget);
    m_fullViewDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_fullViewDock->setContextMenuPolicy(Qt::PreventContextMenu);
    m_fullViewDock->setStoredSize(size());
    m_fullViewDock->setFloating(false);
    centralLayout->addWidget(m_fullViewDock);
    m_innerWindow->setCentralWidget(m_centralWidget);
    // Central widget and views dock take turns: the central one shows only during a full view, and
    // the views dock is hidden for that time.
    m_centralWidget->hide();

    m_panelDock = new QDockWidget(m_innerWindow);
    m_panelDock->setTitleBarWidget(new QWidget(m_panelDock));
    m_panelDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_panelDock->setContextMenuPolicy(Qt::PreventContextMenu);
    m_panelDock->setWidget(m_placeholder);
    m_innerWindow->addDockWidget(Qt::BottomDockWidgetArea, m_panelDock);
    m_panelDock->hide();
    connect(m_fullViewDock, &CFullViewDockWidget::enableTileView, this, &CConnectionWindowContentWidget::restoreTileView,
            Qt::UniqueConnection);

    // Needs the two areas from above, as each view is given its area when it is made.
    createStatusTileView();
    createConfigTileView();
    m_panelDock->setMinimumHeight(kPanelMinimumHeightPx);
    m_sliderFrame->setMinimumHeight(kSliderMinimumHeightPx);

    m_defaultStatusTiles = toList(kDefaultStatusTiles);
    m_placementOrder = toList(kPlacementOrder);
    m_panelFiles = {{eConsolePanel, consoleSliderSettingsFile()},
                    {eEventsPanel, eventHistorySliderSettingsFile()},
                    {eLoggingPanel, loggingControlSliderSettingsFile()}};
    m_panelClasses = {{eConsolePanel, QStringLiteral("CConsoleSliderWidget")},
                      {eLoggingPanel, QStringLiteral("CLoggingControlSliderWidget")},
                      {eEventsPanel, QStringLiteral("CEventStatusHistoryWidget")}};

    m_addTileButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/add_white.png")),
                                      QStringLiteral("Add Tile"), this);
    m_addTileButton->setIconSize(QSize(int(kAddTileIconWidthPx * m_scale), int(kAddTileIconHeightPx * m_scale)));
    m_addTileButton->resize(int(kAddTileWidthPx * m_scale), int(kAddTileHeightPx * m_scale));
    m_addTileButton->setStyleSheet(
        scaledStyleSheet(QStringLiteral("background-color:#6d6969;color:#efeded;border-style:outset;border-width:2px;"
                                        "border-radius:10px;border-color:beige;padding:4px;font-size:10pt;"
                                        "font-weight:bold;font-family:%1;")
                             .arg(defaultFontFamily()),
                         m_scale));
    // No connection is attached yet, so this places the button as for playback. attachConnection
    // places it again once the kind of connection is known.
    positionAddTileButton();
    m_addTileButton->setVisible(CTheme::showAddTileButton());
    connect(m_addTileButton, &QPushButton::clicked, this, &CConnectionWindowContentWidget::onButtonToAddTileClicked);

    m_loaderFrame = new QFrame(this);
    m_loaderFrame->setMinimumSize(size());
    m_loaderFrame->setStyleSheet(QStringLiteral("background-color: rgba(%1,%2,%3,%4);")
                                     .arg(kOverlayColour.red())
                                     .arg(kOverlayColour.green())
                                     .arg(kOverlayColour.blue())
                                     .arg(kOverlayColour.alpha()));
    m_loaderSpinner = new CCustomLoader(m_loaderFrame);
    m_loaderSpinner->setBackgroundColor(kOverlayColour);
    m_loaderSpinner->setColor(QColor(255, 255, 255, 255));
    // A repeating timer that acts as a fallback: if the logs never report back, it takes the
    // overlay away. hideLoader stops it, so it fires at most once per start.
    m_loaderTimer = new QTimer(this);
    m_loaderTimer->setInterval(m_loaderTimeoutMs);
    connect(m_loaderTimer, &QTimer::timeout, this, &CConnectionWindowContentWidget::onLoaderTimedOut,
            Qt::UniqueConnection);
    m_fetchingLabel = new QLabel(QStringLiteral("Fetching Data..."), m_loaderFrame);
    m_fetchingLabel->setMinimumWidth(width());
    m_fetchingLabel->setAlignment(Qt::AlignCenter);
    m_fetchingLabel->setStyleSheet(scaledStyleSheetFonts(QStringLiteral("color:white;font:bold 15pt;"), m_scale));
    m_loaderSpinner->setMinimumSize(kSpinnerMinimumPx, kSpinnerMinimumPx);
    m_fetchingLabel->setMinimumSize(kSpinnerMinimumPx, kLabelMinimumHeightPx);
    setLoaderFrameSize();
    m_loaderFrame->hide();
}

// Takes borrowed widgets out before Qt deletes the children. A panel left in the dock would be
// destroyed with it although the connection still owns it, so it loses its parent first. An empty
// panel was made here and may go down with the dock. The tile views are deleted before the areas
// they were given.
CConnectionWindowContentWidget::~CConnectionWindowContentWidget()
{
    // Panels and tiles belong to their connection: they leave the docks first.
    if (QWidget* panel = panelWidget()) {
        if (!m_emptyPanels.values().contains(panel))
            panel->setParent(nullptr);
    }
    if (m_fullViewDock)
        m_fullViewDock->releaseContentWidget();
    delete m_statusView;
    m_statusView = nullptr;
    delete m_configView;
    m_configView = nullptr;
    // The areas and the placeholder are deleted here, whichever dock holds them.
    delete m_statusArea;
    delete m_configArea;
    delete m_placeholder;
    delete m_viewsPlaceholder;
}

// Stores the connection and wires its log and save requests to this page, and the page's answers
// back to it. Null is accepted and only clears the pointer. The connects are not unique, so a
// second call with the same connection would make every slot run twice per signal.
void CConnectionWindowContentWidget::attachConnection(CConfig* connection)
{
    m_connection = connection;
    if (!connection)
        return;
    connect(connection, &CConfig::unlogCurrentViewLogs, this, &CConnectionWindowContentWidget::onUnlogCurrentViewLogs);
    connect(connection, &CConfig::logCurrentViewLogs, this, &CConnectionWindowContentWidget::onLogCurrentViewLogs);
    connect(this, &CConnectionWindowContentWidget::cancelLogsListFromContentWindow, connection,
            &CConfig::onCancelLogsList);
    connect(connection, &CConfig::startSaveData, this, &CConnectionWindowContentWidget::onStartSaveData);
    connect(connection, &CConfig::stopSaveData, this, &CConnectionWindowContentWidget::onStopSaveData);
    connect(this, &CConnectionWindowContentWidget::viewsLoaded, connection, &CConfig::onViewsloaded);
    // The button's height on the page depends on the connection type, which is known only now.
    positionAddTileButton();
}

// Makes a view for an area that outlives it, so a replaced view hands the same area on to its
// successor. The old view goes through deleteLater, which leaves it valid until control is back in
// the event loop.
CTileView* CConnectionWindowContentWidget::makeTileView(CTileView* previous, CCustomTVArea* area)
{
    if (previous)
        previous->deleteLater();
    auto* view = new CTileView(this);
    view->setTileArea(area);
    connect(view, &CTileView::enableFullView, this, &CConnectionWindowContentWidget::enableFullView, Qt::UniqueConnection);
    connect(view, &CTileView::cancelLogsListFromTileView, this,
            &CConnectionWindowContentWidget::cancelLogsListFromContentWindow, Qt::UniqueConnection);
    return view;
}

void CConnectionWindowContentWidget::createStatusTileView()
{
    m_statusView = makeTileView(m_statusView, m_statusArea);
}

void CConnectionWindowContentWidget::createConfigTileView()
{
    m_configView = makeTileView(m_configView, m_configArea);
}

// Decides whether a tile has anything to show. Without a connection, or with a live one, the
// answer is true for any widget. For a recording, one required log among those available is
// enough: a tile needing logs A and B is offered when only B was recorded. A tile that requires no
// logs is not offered for a recording.
bool CConnectionWindowContentWidget::offeredByPlayback(QObject* widget) const
{
    if (!m_connection || m_connection->connectionType() != kFileConnectionKind)
        return true;
    IAbstractWidget* w = widgetInterface(widget);
    if (!w)
        return false;
    const QList<quint16> available = m_connection->availableBinaryLogs();
    for (quint16 id : w->requiredLogs()) {
        if (available.contains(id))
            return true;
    }
    return false;
}

// Puts one tile where the stored layout wants it, with three outcomes. A tile with no visibility
// entry is kept in m_unplacedTiles for placeRemainingTiles. One stored as visible goes on the
// grid. One stored as hidden gives up its logs and stays reachable through the Add Tile menu.
void CConnectionWindowContentWidget::placeSavedTile(QObject* object)
{
    IAbstractWidget* w = widgetInterface(object);
    if (!w || !offeredByPlayback(object))
        return;
    IAbstractTile* tile = tileInterface(object);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!tile || !widget)
        return;
    const QString id = w->widgetId();
    // The defaults mean nothing was stored: cell -1, -1 and span 0 by 0. The negative cell also
    // keeps the rectangle below from being computed.
    const GridCell cell = m_layout.cells.value(id, GridCell{-1, -1});
    const TileSpan span = m_layout.spans.value(id, TileSpan{0, 0});
    const GRIDSquaredTileSize size = tileSizeForSpan(int(span.rowSpan), int(span.columnSpan));
    // Every category other than status is treated as config here, so the same flag picks the view,
    // the full view id and the last tile id.
    const bool status = w->widgetCategory() == eStatusTileCategory;
    CTileView* view = status ? m_statusView : m_configView;
    if (!view)
        return;
    // A missing entry differs from a stored false: the first is a tile new to this layout, the
    // second one the user's layout leaves hidden. Reading the value alone would merge the two
    // cases.
    if (!m_layout.visibility.contains(id)) {
        m_unplacedTiles.append(object);
        return;
    }
    if (m_layout.visibility.value(id)) {
        // The frame's place comes from the grid's own cell arithmetic, so it
        // sits on its cell at every screen scale.
        QRect rect;
        if (m_layout.sizes.contains(id) && cell.row >= 0 && cell.column >= 0 && view->uiManager())
            rect = QRect(view->uiManager()->cellX(cell.column), view->uiManager()->cellY(cell.row),
                         m_layout.sizes.value(id).width(), m_layout.sizes.value(id).height());
        view->addTile(widget, size, rect, cell.row, cell.column);
        view->addToAddTileMenu(widget, tile->tileName(), eMediumTile);
        // A full view flag in the layout replaces the id carried over from the last teardown. If
        // several tiles of one view have the flag, the last in placement order wins.
        if (m_layout.fullView.value(id))
            (status ? m_statusFullViewId : m_configFullViewId) = id;
        (status ? m_lastStatusTileId : m_lastConfigTileId) = id;
    } else {
        w->cancelLogs();
        widget->hide();
        view->addToAddTileMenu(widget, tile->tileName(), size);
        if (view->tileArea())
            view->tileArea()->enableTileEntries({tile->tileName()});
    }
}

// Fills both views from the stored layout and then announces it. Tiles with a stored entry are
// placed and published first, and those without one follow. Only then is the current view shown
// and sized, and a full view opened if wanted. Without a connection nothing happens and
// viewsLoaded is not emitted.
void CConnectionWindowContentWidget::loadViews()
{
    if (!m_connection)
        return;
    m_layout = TileLayoutFile::read(tileViewSettingsFile(), m_connection->name(),
                                    connectionTypeToText(m_connection->connectionType()), m_placementOrder);
    m_unplacedTiles.clear();
    // Takes over the full view tiles that teardownViews noted and empties the notes, so they serve
    // one load only. This must precede placement, where a stored full view flag may replace them.
    m_statusFullViewId = std::exchange(m_statusFullViewAtTeardown, QString());
    m_configFullViewId = std::exchange(m_configFullViewAtTeardown, QString());
    // Each load places its own default tracking tiles: a reconnect's views
    // get them again.
    m_trackingStatusCount = 0;
    const QList<QObject*> widgets = m_connection->widgets();
    // The placement order is the outer loop, so tiles appear in that order and not in the
    // connection's. Several widgets with the same id are each passed on.
    for (const QString& id : qAsConst(m_placementOrder)) {
        for (QObject* widget : widgets) {
            IAbstractWidget* w = widgetInterface(widget);
            if (w && w->widgetId() == id)
                placeSavedTile(widget);
        }
    }
    if (m_statusView)
        m_statusView->getGridLayoutManager()->publishLayout();
    if (m_configView)
        m_configView->getGridLayoutManager()->publishLayout();
    placeRemainingTiles();
    showView(m_currentView, true);
    resizeViewsToDock();
    // Only one tile can fill the page, so the status view is asked first and the config tile opens
    // only when there is no status id.
    if (m_reopenFullViewAfterReset) {
        if (!m_statusFullViewId.isEmpty()) {
            if (m_statusView)
                m_statusView->openFullView(m_statusFullViewId);
        } else if (!m_configFullViewId.isEmpty() && m_configView) {
            m_configView->openFullView(m_configFullViewId);
        }
    }
    // Comes last because attachConnection wires it to the connection, which should hear of it only
    // when the tiles are in place.
    emit viewsLoaded();
    qCDebug(lcApp).noquote() << "\n==========\nViews loaded\n==========\n";
}

// Deals with the tiles placeSavedTile found no stored entry for. Config tiles all go on the grid
// at medium size. Status tiles pass through placeNewStatusTile, which may give them a menu entry
// only. The null rectangle and cell -1, -1 say that no position is stored.
void CConnectionWindowContentWidget::placeRemainingTiles()
{
    for (QObject* object : qAsConst(m_unplacedTiles)) {
        if (!offeredByPlayback(object))
            continue;
        auto* widget = qobject_cast<QWidget*>(object);
        IAbstractWidget* w = widgetInterface(object);
        IAbstractTile* tile = tileInterface(object);
        if (!widget || !w || !tile)
            continue;
        if (w->widgetCategory() == eStatusTileCategory) {
            placeNewStatusTile(widget, tile->tileName(), w->widgetId());
        } else if (m_configView) {
            m_configView->addTile(widget, eMediumTile, QRect(), -1, -1);
            m_configView->addToAddTileMenu(widget, tile->tileName(), eMediumTile);
        }
    }
}

// Adds a status tile without a stored entry to the grid only if it is among the defaults and
// passes the checks. The menu entry is made in either case, so a tile held back here can still be
// added by hand.
void CConnectionWindowContentWidget::placeNewStatusTile(QWidget* widget, const QString& tileName, const QString& id)
{
    if (!m_statusView)
        return;
    if (m_defaultStatusTiles.contains(id)) {
        bool place = true;
        // Tracking tiles are counted as they arrive, and those beyond kDefaultPlacedTrackingTiles
        // are held back. Since tiles arrive in placement order, the earlier ones in that list win.
        // loadViews resets the count.
        if (qobject_cast<IAbstractTrackingStatus*>(widget)) {
            ++m_trackingStatusCount;
            place = m_trackingStatusCount <= kDefaultPlacedTrackingTiles;
        }
        // Without receiver properties neither check applies and both tiles are placed as ordinary
        // defaults.
        if (CReceiverProperties* receiver = m_connection ? m_connection->receiverProperties() : nullptr) {
            if (id == QLatin1String("CHedraStatusWidget") && !receiver->isHedraStatusAvailable())
                place = false;
            if (id == QLatin1String("CINSDialWidget") && !receiver->isInsStatusAvailable())
                place = false;
        }
        if (place)
            m_statusView->addTile(widget, eMediumTile, QRect(), -1, -1);
    }
    m_statusView->addToAddTileMenu(widget, tileName, eMediumTile);
}

// Any value other than eConfigView means the status view, so the result is null only when that
// view does not exist.
CTileView* CConnectionWindowContentWidget::currentTileView() const
{
    return m_currentView == eConfigView ? m_configView : m_statusView;
}

// Makes a view the current one and puts its area into the dock, or takes the area out.
// m_currentView changes even when show is false. An unknown view number still ends a full view and
// resets the background, but changes nothing else.
void CConnectionWindowContentWidget::showView(int view, bool show)
{
    setStyleSheet(backgroundStyle());
    // A full view has to end first, because the views dock is hidden while it lasts and the new
    // area would not be seen.
    if (m_fullViewDock->isVisible()) {
        if (IAbstractWidget* tile = widgetInterface(m_fullViewDock->contentWidget()))
            restoreTileView(tile->widgetId());
    }
    CCustomTVArea* area = nullptr;
    if (view == eConfigView) {
        m_currentView = eConfigView;
        area = m_configArea;
        // The outgoing view is switched off before the incoming one is switched on.
        if (show) {
            if (m_statusView)
                m_statusView->setTilesActive(false);
            if (m_configView)
                m_configView->setTilesActive(true);
        }
    } else if (view == eStatusView) {
        m_currentView = eStatusView;
        area = m_statusArea;
        if (show) {
            if (m_configView)
                m_configView->setTilesActive(false);
            if (m_statusView)
                m_statusView->setTilesActive(true);
        }
    } else {
        return;
    }
    if (show) {
        // showLoader may change m_loaderTimeoutMs for a serial connection, so the timer is started
        // after it with the updated value.
        if (m_viewsLoaded) {
            showLoader();
            m_loaderTimer->start(m_loaderTimeoutMs);
        }
        // Skipped when the area is already docked. Setting null first takes the old area out of
        // the dock without deleting it, so both areas can be swapped back and forth.
        if (m_viewsDock->widget() != area) {
            m_viewsDock->setWidget(nullptr);
            m_viewsDock->setWidget(area);
        }
        area->show();
    } else {
        if (m_viewsDock->widget() == area)
            m_viewsDock->setWidget(m_viewsPlaceholder);
        area->hide();
    }
}

// Resizes both views, including the one not shown, so that a later switch finds its grid already
// at the dock's size.
void CConnectionWindowContentWidget::resizeViewsToDock()
{
    if (!m_viewsDock)
        return;
    const QSize dockSize = m_viewsDock->size();
    if (m_configView)
        m_configView->resizeTileView(dockSize);
    if (m_statusView)
        m_statusView->resizeTileView(dockSize);
}

// Writes only while the connection's last status is connected or lost. With any other status the
// stored layout is left as it is, so a connection attempt that failed does not replace it. The
// flag passed last tells the status view from the config view.
void CConnectionWindowContentWidget::writeLayouts()
{
    if (!m_connection || (m_connection->lastStatus() != eConnected && m_connection->lastStatus() != eConnectionLost))
        return;
    const QString path = tileViewSettingsFile();
    const QString name = m_connection->name();
    const QString type = connectionTypeToText(m_connection->connectionType());
    if (m_statusView)
        TileLayoutFile::write(path, name, type, m_statusView, true);
    if (m_configView)
        TileLayoutFile::write(path, name, type, m_configView, false);
}

// Empties the page so that loadViews can fill it again. The order matters: full view tiles are
// noted and the layouts written while the tiles are still in place, and only then are the tiles
// closed. m_openPanel keeps its value here, and onButtonClicked resets it when it finds the panel
// dock hidden.
void CConnectionWindowContentWidget::teardownViews()
{
    const auto fullViewTile = [](const CTileView* view) {
        const FullViewTileInfo full = view ? view->fullViewTileInfo() : FullViewTileInfo();
        return full.state == FullViewTileInfo::eNothingInFullView ? QString() : full.name;
    };
    m_statusFullViewAtTeardown = fullViewTile(m_statusView);
    m_configFullViewAtTeardown = fullViewTile(m_configView);
    writeLayouts();
    if (m_fullViewDock->contentWidget())
        m_fullViewDock->setContentWidget(nullptr);
    if (m_statusView)
        m_statusView->closeAllTiles();
    if (m_configView)
        m_configView->closeAllTiles();
    takePanelOut();
    m_panelDock->hide();
    m_centralWidget->hide();
    m_viewsDock->show();
    m_statusArea->clearAddTileMenu();
    m_configArea->clearAddTileMenu();
}

// Index 0 is status and index 1 is config, the order viewGridSizes returns and showEvent reads.
// The sizes are used on the first show only, so they have to be set before it.
void CConnectionWindowContentWidget::setSavedGridSizes(const QSize& status, const QSize& config)
{
    m_savedGridSizes = {status, config};
}

// A view that does not exist yields an invalid QSize, which counts as empty. showEvent replaces an
// empty size with the dock's.
QList<QSize> CConnectionWindowContentWidget::viewGridSizes() const
{
    return {m_statusView ? m_statusView->getGridUIManagerSize() : QSize(),
            m_configView ? m_configView->getGridUIManagerSize() : QSize()};
}

// Switches the page to playback: the bar appears, and the logging and firmware buttons go. The bar
// is wired only if the connection already has a file device, so the device must exist before this
// call. The connects are not unique, so call it once per device.
void CConnectionWindowContentWidget::showPlaybackControls()
{
    m_playbackFrame->show();
    m_sliderBar->setSizeGripVisible(false);
    m_sliderBar->removeButton(CSliderWidget::eLoggingButton);
    m_sliderBar->removeButton(CSliderWidget::eFirmwareUpdateButton);
    m_sliderBar->resizeButtonRow();
    QObject* device = m_connection ? m_connection->device() : nullptr;
    if (!device)
        return;
    if (auto* file = qobject_cast<CFileDevice*>(device)) {
        connect(m_playback, &CPlayBackWidget::playPauseButtonPressed, file, &CFileDevice::onPlayPause);
        connect(m_playback, &CPlayBackWidget::rewindButtonPressed, file, &CFileDevice::onRewind);
        connect(m_playback, &CPlayBackWidget::sliderReleased, file, &CFileDevice::onSliderReleased);
        connect(m_playback, &CPlayBackWidget::sliderPressed, file, &CFileDevice::sliderPressed);
        connect(m_playback, &CPlayBackWidget::onForward, file, &CFileDevice::onForward);
        connect(file, &CFileDevice::updateTimeAndProgressBar, m_playback, &CPlayBackWidget::updateTimeAndProgressBar);
        connect(file, &CFileDevice::updateTotalRecordingTime, m_playback, &CPlayBackWidget::updateTotalRecordingTime);
        connect(file, &CFileDevice::isPlayBackRepeat, m_playback, &CPlayBackWidget::setloopBack);
        connect(file, &CFileDevice::updatePlayBackRate, m_playback, &CPlayBackWidget::setPlayBackRate);
        connect(file, &CFileDevice::playbackRestarted, m_playback, &CPlayBackWidget::onPlaybackRestarted);
        connect(file, &CFileDevice::playbackEndedEarly, m_playback, &CPlayBackWidget::onPlaybackEndedEarly);
    }
    positionAddTileButton();
}

// Passing the open panel's own id toggles it shut, which clears the way for the list. When nothing
// is open the id is 0, which matches no panel.
void CConnectionWindowContentWidget::onButtonToAddTileClicked()
{
    onButtonClicked(m_openPanel);
    CTileView* view = currentTileView();
    if (view && view->tileArea())
        view->tileArea()->showAddTileList();
}

// Covers the page but does not start the fallback timer. Callers start it afterwards with
// m_loaderTimeoutMs, which this method may just have set to the serial value.
void CConnectionWindowContentWidget::showLoader()
{
    if (m_connection && m_connection->connectionType() == kSerialConnectionKind) {
        m_loaderTimeoutMs = kSerialLoaderTimeoutMs;
        m_loaderTimer->setInterval(m_loaderTimeoutMs);
    }
    m_loaderFrame->setGeometry(0, 0, width(), height());
    setLoaderFrameSize();
    m_loaderFrame->show();
    m_loaderFrame->raise();
    m_loaderSpinner->startAnimation();
}

// Divides the frame between spinner and label. A frame 400 high gives the spinner 300, and the
// label starts at 300 and is 60 high. The label's top is read back from the spinner, so it still
// follows if the spinner's minimum size made it taller.
void CConnectionWindowContentWidget::setLoaderFrameSize()
{
    const int w = m_loaderFrame->width();
    const int h = m_loaderFrame->height();
    m_loaderSpinner->setGeometry(0, 0, w, int(h * kSpinnerHeightRatio));
    m_fetchingLabel->setGeometry(0, m_loaderSpinner->height(), w, int(h * kLabelHeightRatio));
}

void CConnectionWindowContentWidget::hideLoader()
{
    m_loaderSpinner->stopAnimation();
    m_loaderFrame->hide();
    if (m_loaderTimer->isActive())
        m_loaderTimer->stop();
}

void CConnectionWindowContentWidget::onLoaderTimedOut()
{
    hideLoader();
}

// Covers the page while the current view gives up its logs. The overlay goes when
// onLogCurrentViewLogs runs or, failing that, when the timer fires.
void CConnectionWindowContentWidget::onUnlogCurrentViewLogs()
{
    showLoader();
    m_loaderTimer->start(m_loaderTimeoutMs);
    if (CTileView* view = currentTileView())
        view->setTileLogsEnabled(false);
    else
        // No view to give up logs: the connection removes its own all the same.
        emit cancelLogsListFromContentWindow({});
}

// Counterpart of onUnlogCurrentViewLogs: asks for the current view's logs again and takes the
// overlay off. The panels' logs are requested whether or not a panel is open.
void CConnectionWindowContentWidget::onLogCurrentViewLogs()
{
    if (CTileView* view = currentTileView())
        view->setTileLogsEnabled(true);
    if (m_connection) {
        for (const QString& className : qAsConst(m_panelClasses)) {
            if (IAbstractWidget* panel = widgetInterface(m_connection->findWidget(className)))
                panel->requestLogs();
        }
    }
    hideLoader();
}

void CConnectionWindowContentWidget::onStartSaveData()
{
    if (IAbstractWidget* w = m_connection ? widgetInterface(m_connection->findWidget(QStringLiteral("CSaveDataWidget"))) : nullptr)
        w->requestLogs();
}

void CConnectionWindowContentWidget::onStopSaveData()
{
    if (IAbstractWidget* w = m_connection ? widgetInterface(m_connection->findWidget(QStringLiteral("CSaveDataWidget"))) : nullptr)
        w->cancelLogs();
}

// Places the button by hand, since it floats above the layout. At scale 1 a live page of 740 by
// 355 puts it at 590, 310. In playback a bar 40 high moves it up to 270. A missing connection
// counts as playback.
void CConnectionWindowContentWidget::positionAddTileButton()
{
    const int x = width() - int(kAddTileRightPx * m_scale);
    const bool playback = !m_connection || m_connection->connectionType() == kFileConnectionKind;
    const int y = playback ? height() - (m_playbackFrame->height() + int(kAddTileBottomPx * m_scale))
                           : height() - int(kAddTileBottomPx * m_scale);
    m_addTileButton->move(x, y);
    m_addTileButton->raise();
}

// With a cursor of its own the page no longer shows the one inherited from its parent, such as a
// resize arrow.
void CConnectionWindowContentWidget::enterEvent(QEvent* event)
{
    event->accept();
    setCursor(Qt::ArrowCursor);
}

// The button and the loader frame are in no layout, so nothing else would make them follow the
// page's new size.
void CConnectionWindowContentWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    positionAddTileButton();
    m_loaderFrame->setGeometry(0, 0, width(), height());
    setLoaderFrameSize();
    resizeViewsToDock();
}

// On the first show, opens the stored panels and uses the saved grid sizes. Later shows fit both
// grids to the dock instead. The last placed tiles are moved to their cells once only, on the
// first show, so the views have to be loaded before it for that move to happen.
void CConnectionWindowContentWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QList<QSize> sizes{QSize(), QSize()};
    // Panels are opened before the dock is measured below, because an open panel takes height from
    // the views.
    if (m_firstShow) {
        loadPersistenceSettings();
        sizes = m_savedGridSizes;
        m_firstShow = false;
    }
    // The height of the button bar is left out, as the bar stays visible below a full view.
    m_fullViewDock->setStoredSize(QSize(width(), height() - m_sliderBar->height()));
    const QSize dockSize = m_viewsDock->size();
    if (sizes.at(0).isEmpty())
        sizes[0] = dockSize;
    if (sizes.at(1).isEmpty())
        sizes[1] = dockSize;
    if (m_statusView)
        m_statusView->resizeTileView(sizes.at(0));
    if (m_configView)
        m_configView->resizeTileView(sizes.at(1));
    if (!m_lastTileMoved) {
        m_lastTileMoved = true;
        const auto moveLast = [this](CTileView* view, const QString& id) {
            if (!view || id.isEmpty())
                return;
            // The tile is looked up again because its cell and the grid's cell positions are taken
            // as they stand after the resize above. Tiles without a stored size are left where
            // they are.
            const TilePlacement* placement = view->tileIdentifierFor({id});
            if (placement && placement->identifier && view->uiManager() && m_layout.sizes.contains(id))
                view->onTileMoveTo(placement->identifier,
                                   QPointF(view->uiManager()->cellX(placement->column), view->uiManager()->cellY(placement->row)));
        };
        moveLast(m_statusView, m_lastStatusTileId);
        moveLast(m_configView, m_lastConfigTileId);
    }
}

// Swaps the open panel for the placeholder. It leaves m_openPanel, the dock's visibility and the
// panel's open property alone, so callers that need the panel first must fetch it beforehand:
// afterwards panelWidget() returns null.
void CConnectionWindowContentWidget::takePanelOut()
{
    QWidget* panel = panelWidget();
    if (!panel)
        return;
    panel->hide();
    m_panelDock->setWidget(m_placeholder);
    // A connection's panel goes back to its owner; an empty panel stays ours.
    panel->setParent(m_emptyPanels.values().contains(panel) ? this : nullptr);
    panel->hide();
}

QWidget* CConnectionWindowContentWidget::panelWidget() const
{
    QWidget* widget = m_panelDock ? m_panelDock->widget() : nullptr;
    return widget == m_placeholder ? nullptr : widget;
}

// Moves a tile from its grid into the full view dock and copies its title, icon and colours to the
// dock. The same tile can be opened repeatedly, so its notices are connected as unique.
// restoreTileView is the way back.
void CConnectionWindowContentWidget::enableFullView(QString id)
{
    setStyleSheet(QStringLiteral("background-color:none"));
    m_viewsDock->hide();
    m_centralWidget->show();
    QObject* object = m_connection ? m_connection->findWidget(id) : nullptr;
    auto* tile = qobject_cast<QWidget*>(object);
    IAbstractWidget* w = widgetInterface(object);
    if (!tile || !w)
        return;
    m_fullViewDock->setContentWidget(tile);
    if (CWidgetNotices* notices = CWidgetNotices::of(tile)) {
        connect(notices, &CWidgetNotices::enableTileView, this, &CConnectionWindowContentWidget::restoreTileView,
                Qt::UniqueConnection);
        connect(notices, &CWidgetNotices::scrollToTop, m_fullViewDock, &CFullViewDockWidget::onScrollToTop,
                Qt::UniqueConnection);
    }
    m_fullViewDock->setTitleText(w->titleText());
    m_fullViewDock->setTitleIcon(w->titleIcon());
    m_fullViewDock->setTitleStatus(w->titleStatus());
    m_fullViewDock->setTitleBackgroundColor(w->titleBackgroundColor());
    m_fullViewDock->setTitleTextColor(w->titleTextColor());
    m_fullViewDock->setTitleStatusTextColor(w->titleStatusTextColor());
    m_fullViewDock->show();
}

// Ends a full view and hands the tile back to the view of its category. The docks are swapped back
// even when the id is unknown, so the page does not stay in full view. A tile of neither category
// goes to no view.
void CConnectionWindowContentWidget::restoreTileView(QString id)
{
    setStyleSheet(backgroundStyle());
    QObject* object = m_connection ? m_connection->findWidget(id) : nullptr;
    if (object) {
        disconnect(object, nullptr, m_fullViewDock, nullptr);
        // Cut the links enableFullView made, so that a tile back in its grid no longer drives the
        // full view dock or triggers another restore.
        if (CWidgetNotices* notices = CWidgetNotices::of(object)) {
            disconnect(notices, nullptr, m_fullViewDock, nullptr);
            disconnect(notices, &CWidgetNotices::enableTileView, this, &CConnectionWindowContentWidget::restoreTileView);
        }
    }
    m_fullViewDock->setContentWidget(nullptr);
    m_centralWidget->hide();
    m_viewsDock->show();
    IAbstractWidget* w = widgetInterface(object);
    if (!w)
        return;
    CTileView* view = w->widgetCategory() == eConfigTileCategory ? m_configView
                      : w->widgetCategory() == eStatusTileCategory ? m_statusView
                                                                   : nullptr;
    if (!view)
        return;
    // The page may have changed size during the full view, so the grid is fitted again after the
    // tile is back.
    view->restoreFromFullView(id);
    view->resizeTileView(m_viewsDock->size());
}

// Entry point for the button bar and for every path that opens or closes a panel in code. Calling
// it with the open panel's id closes that panel, and another id replaces it. The firmware id skips
// the first part, because openFirmwareUpdate does its own preparation.
void CConnectionWindowContentWidget::onButtonClicked(int id)
{
    if (id != eFirmwareUpdatePanel) {
        // A hidden dock means no panel is open, whatever m_openPanel says. Without the reset, the
        // first click after a teardown would be taken as closing the panel.
        if (!m_panelDock->isVisible()) {
            m_panelDock->resize(width() / 2, height() / 2);
            m_openPanel = 0;
        }
        if (panelWidget()) {
            panelWidget()->hide();
            emit hideChildWidgets();
        }
    }
    if (m_panelClasses.contains(id))
        togglePanel(id, m_panelClasses.value(id));
    else if (id == eFirmwareUpdatePanel)
        openFirmwareUpdate();
}

QWidget* CConnectionWindowContentWidget::panelFor(int id, const QString& className)
{
    if (auto* panel = m_connection ? qobject_cast<QWidget*>(m_connection->findWidget(className)) : nullptr)
        return panel;
    // No panel of that class is registered: a plainly empty panel with its title.
    if (!m_emptyPanels.contains(id)) {
        static const QMap<int, QString> titles{{eConsolePanel, QStringLiteral("Console")},
                                               {eLoggingPanel, QStringLiteral("Logging")},
                                               {eEventsPanel, QStringLiteral("Events")},
                                               {eFirmwareUpdatePanel, QStringLiteral("Firmware Update")}};
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("emptyPanel_%1").arg(id));
        auto* layout = new QVBoxLayout(empty);
        auto* title = new QLabel(titles.value(id), empty);
        title->setObjectName(QStringLiteral("emptyPanelTitle"));
        title->setStyleSheet(scaledStyleSheetFonts(QStringLiteral("color:#ffffff;font:bold 12pt;"), m_scale));
        layout->addWidget(title);
        layout->addStretch(1);
        empty->setStyleSheet(QStringLiteral("background-color:#4a4848;"));
        empty->hide();
        m_emptyPanels.insert(id, empty);
    }
    return m_emptyPanels.value(id);
}

// Closes the panel if its id is already open, otherwise opens it in place of the current one. Both
// branches keep m_openPanel, the dock and the open property in step, and the button is updated
// last from the result.
void CConnectionWindowContentWidget::togglePanel(int id, const QString& className)
{
    if (id == m_openPanel) {
        // Must run before takePanelOut, after which the panel can no longer be reached through the
        // dock.
        if (QWidget* open = panelWidget())
            open->setProperty(kPanelOpenProperty, false);
        takePanelOut();
        m_openPanel = 0;
        m_panelDock->hide();
        // Uses the size recorded when this panel was opened, not the one the dock has at this
        // moment.
        if (m_configView)
            m_configView->resizeTileView(m_viewsDockSizeAtPanelOpen);
        if (m_statusView)
            m_statusView->resizeTileView(m_viewsDockSizeAtPanelOpen);
        // Set when the stored settings opened the console. It is cleared here, so the extra resize
        // happens on one close only.
        if (m_resizeOnPanelClose) {
            resize(QSize());
            m_resizeOnPanelClose = false;
        }
    } else {
        m_openPanel = id;
        QWidget* panel = panelFor(id, className);
        if (panel) {
            // A panel can be opened many times, so its notices are connected as unique. Otherwise
            // each opening would add another call per signal.
            if (CWidgetNotices* notices = CWidgetNotices::of(panel)) {
                connect(notices, &CWidgetNotices::receiverResetStarted, this,
                        &CConnectionWindowContentWidget::receiverResetStarted, Qt::UniqueConnection);
                connect(notices, &CWidgetNotices::sliderAboutToClose, this, &CConnectionWindowContentWidget::onSliderClose,
                        Qt::UniqueConnection);
            }
            panel->resize(width() / 2, height() / 2);
            // Recorded before the panel goes into the dock and is shown, since that changes the
            // height left for the views.
            m_viewsDockSizeAtPanelOpen = m_viewsDock->size();
            // The previous panel is taken out properly first, so that a borrowed one is not left
            // as a child of the dock.
            if (QWidget* previous = panelWidget(); previous && previous != panel) {
                previous->setProperty(kPanelOpenProperty, false);
                takePanelOut();
            }
            panel->setProperty(kPanelOpenProperty, true);
            m_panelDock->setWidget(panel);
            panel->show();
            m_panelDock->show();
            if (m_configView)
                m_configView->resizeTileView(m_viewsDock->size());
            if (m_statusView)
                m_statusView->resizeTileView(m_viewsDock->size());
        }
    }
    m_sliderBar->setButtonSelected(id, m_openPanel != 0);
}

// Shows the connection's update widget floating over the page instead of in the panel dock, so
// m_openPanel does not change. Only without such a widget does the dock open, with an empty panel.
void CConnectionWindowContentWidget::openFirmwareUpdate()
{
    auto* update = m_connection ? qobject_cast<QWidget*>(m_connection->findWidget(QStringLiteral("CSoftwareUpdateWidget")))
                                : nullptr;
    if (!update) {
        // Without the update panel the button opens its empty panel in the dock.
        if (!m_panelDock->isVisible())
            m_openPanel = 0;
        // onButtonClicked skips its hiding step for this id, so the panel now in the dock is
        // hidden here.
        if (panelWidget())
            panelWidget()->hide();
        togglePanel(eFirmwareUpdatePanel, QString());
        return;
    }
    auto* updatePanel = qobject_cast<CSoftwareUpdateWidget*>(update);
    if (updatePanel)
        connect(this, &CConnectionWindowContentWidget::clearLayoutMargins, updatePanel,
                &CSoftwareUpdateWidget::onClearLayoutMargins, Qt::UniqueConnection);
    const int W = width();
    const int H = height();
    // Smaller pages give the widget a larger share. A page of 1000 by 600 asks for 1000 / 1.3 =
    // 769 by 600 / 1.3 = 461. From 420 down the height is fixed at 385, so it no longer shrinks
    // with the page.
    double w = W / 2.7;
    double h = H / 1.8;
    if (W <= 680)
        w = W / 1.1;
    else if (W <= 1060)
        w = W / 1.3;
    else if (W <= 1300)
        w = W / 1.5;
    if (H >= 1500)
        h = H / 2.2;
    else if (H <= 420)
        h = 385;
    else if (H <= 500)
        h = H / 1.1;
    else if (H <= 580)
        h = H / 1.2;
    else if (H <= 780)
        h = H / 1.3;
    // Emitted after the connect above, so that the update widget receives it on its first opening
    // too. Below a height of 401 the margins are cleared to save room.
    emit clearLayoutMargins(H < 401);
    update->resize(int(w), int(h));
    // Changing the parent hides a widget, which is why show and raise follow.
    update->setParent(this);
    // Centres the widget above the button bar and shifts it down by 25, or by 55 on pages lower
    // than 401. For 769 by 461 on a 1000 by 600 page with a bar 1000 wide and 28 high, x is 1000 -
    // 500 - 384 = 116 and y is 286 - 230 + 25 = 81.
    const int x = W - m_sliderFrame->width() / 2 - update->width() / 2;
    const int y = (H - m_sliderFrame->height()) / 2 + (H < 401 ? 30 : 0) - update->height() / 2 + 25;
    update->move(x, y);
    update->setFixedSize(update->size());
    update->show();
    update->raise();
    if (CWidgetNotices* notices = CWidgetNotices::of(updatePanel))
        connect(notices, &CWidgetNotices::receiverResetStarted, this,
                &CConnectionWindowContentWidget::receiverResetStarted, Qt::UniqueConnection);
}

// Finds the panel through sender(), so it works only when called by a signal. A direct call finds
// no sender and returns.
void CConnectionWindowContentWidget::onSliderClose()
{
    // The panel tells through its notices, a child of it.
    QObject* panel = qobject_cast<CWidgetNotices*>(sender()) ? sender()->parent() : sender();
    if (!panel)
        return;
    // The panel is known by its class name; a panel made without one is
    // still found among the connection's panels.
    int id = m_panelClasses.key(panel->objectName(), 0);
    // An id of 0 means the object name matched no panel class. The loop then compares the panel
    // itself with the connection's widgets and stops at the first match.
    if (!id && m_connection) {
        for (auto it = m_panelClasses.constBegin(); it != m_panelClasses.constEnd() && !id; ++it) {
            if (m_connection->findWidget(it.value()) == panel)
                id = it.key();
        }
    }
    // Only the open panel closes: a click on another would open it instead.
    if (id && id == m_openPanel)
        onButtonClicked(id);
}

// Looks up the stored visibility of a panel for this connection, matched by both name and type.
// The first matching element decides. A missing file, unreadable XML, an absent entry or an
// unknown text all give false, so in doubt the panel stays closed.
bool CConnectionWindowContentWidget::isPanelVisible(int id) const
{
    if (!m_connection)
        return false;
    QFile file(m_panelFiles.value(id));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = file.readAll();
    QDomDocument document;
    if (bytes.isEmpty() || !document.setContent(bytes))
        return false;
    const QString name = m_connection->name();
    const QString type = connectionTypeToText(m_connection->connectionType());
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("Connection"));
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement element = all.at(i).toElement();
        if (element.attribute(QStringLiteral("Name")) == name && element.attribute(QStringLiteral("Type")) == type)
            return m_textFlags.value(element.firstChildElement(QStringLiteral("Visibility")).text(), false);
    }
    return false;
}

// Opens the panels stored as visible. The dock holds one at a time, so each replaces the one
// before: with console and logging both stored, logging ends up open.
void CConnectionWindowContentWidget::loadPersistenceSettings()
{
    for (int id : {int(eConsolePanel), int(eEventsPanel), int(eLoggingPanel)}) {
        if (!isPanelVisible(id))
            continue;
        onButtonClicked(id);
        if (id == eConsolePanel)
            m_resizeOnPanelClose = true;
    }
}

// Puts the panel dock back at the bottom of the inner window and reopens the panel that was open.
// The id is set aside and m_openPanel cleared, because onButtonClicked would otherwise take the
// same id as a request to close.
void CConnectionWindowContentWidget::redockPanelDock()
{
    m_innerWindow->addDockWidget(Qt::BottomDockWidgetArea, m_panelDock);
    m_panelDock->hide();
    if (m_openPanel != 0) {
        const int open = m_openPanel;
        m_panelDock->show();
        // With the placeholder in the dock, onButtonClicked sees no current panel, so it neither
        // hides one nor emits hideChildWidgets.
        m_panelDock->setWidget(m_placeholder);
        m_openPanel = 0;
        onButtonClicked(open);
    }
}
