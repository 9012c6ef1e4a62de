/*
 * Runs one area of tiles by passing events between the frames on screen, a grid model and a drag
 * handler. A new tile gets a frame, an entry in m_frames and a place in the grid; onTileData later
 * turns the grid's rows, columns and spans into pixels for the frame and its widget. Resize, move,
 * merge and close requests travel the other way, into the layout manager. m_widgets remembers
 * widgets by id beyond the life of their frames, and m_closedTiles tells which count as closed.
 * setTileArea has to run before tiles are added, since createFrame does nothing without a scene.
 */
#include "CTileView.h"

#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

#include "CGridLayoutManager.h"
#include "CGridUIManager.h"
#include "CTileFrame.h"
#include "DragHandler.h"
#include "ScreenDpi.h"
#include "TileInterfaces.h"

namespace {

// Sizes that have no place on the grid come back medium.
GRIDSquaredTileSize gridSizeOf(GRIDSquaredTileSize size)
{
    return (size == eSixByFourTile || size == eFullViewTile || size == eNoTileSize) ? eMediumTile
                                                                                    : size;
}

} // namespace

CTileView::CTileView(QObject* parent)
    : QObject(parent)
    , m_layoutManager(new CGridLayoutManager(this))
    , m_uiManager(new CGridUIManager(screenScale(), this))
    , m_dragHandler(new DragHandler(this))
{
    // The handler is given the addresses of the view's own maps, not copies, so it sees frames and
    // widgets come and go without being told.
    m_dragHandler->setFramesMap(&m_frames);
    m_dragHandler->setWidgetsMap(&m_widgets);
    m_dragHandler->setLayoutManager(m_layoutManager);
    m_dragHandler->setUIManager(m_uiManager);

    // mergeTileTo and onTileMerge both have two overloads, so each pair is picked by its argument
    // types; a bare member pointer would be ambiguous here.
    connect(m_dragHandler, QOverload<QString, TileIdentifier*>::of(&DragHandler::mergeTileTo), this,
            QOverload<QString, TileIdentifier*>::of(&CTileView::onTileMerge), Qt::UniqueConnection);
    connect(m_dragHandler,
            QOverload<TileIdentifier*, TileIdentifier*>::of(&DragHandler::mergeTileTo), this,
            QOverload<TileIdentifier*, TileIdentifier*>::of(&CTileView::onTileMerge),
            Qt::UniqueConnection);
    connect(m_dragHandler, &DragHandler::moveTileTo, this, &CTileView::onTileMoveTo,
            Qt::UniqueConnection);
    connect(m_dragHandler, &DragHandler::unmergeTileTo, this,
            QOverload<QString, QPointF>::of(&CTileView::onTileUnmerge), Qt::UniqueConnection);
    connect(m_dragHandler, &DragHandler::newFrameCreated, this, &CTileView::onNewFrameObtained,
            Qt::UniqueConnection);
    // This picks the onTileData that takes a rectangle; the five-argument one forwards to it.
    connect(m_layoutManager, &CGridLayoutManager::tileData, this,
            QOverload<TileIdentifier*, uint, uint, uint, uint, QRect>::of(&CTileView::onTileData),
            Qt::UniqueConnection);
    connect(m_layoutManager, &CGridLayoutManager::gridGeometry, this,
            &CTileView::onGRIDRCCountFromManager, Qt::UniqueConnection);
    resetFullViewRecord();
}

CTileView::~CTileView()
{
    // The drag handler reads the maps below; it goes first.
    delete m_dragHandler;
    m_dragHandler = nullptr;
    // The highlight is an item of the scene, so it must go while the scene still exists;
    // afterwards m_hoverHighlight would point at a deleted item.
    removeHighlight();
    if (m_area && m_area->scene() == m_scene)
        m_area->setScene(nullptr);
    // Frames let go of their tile widgets when destroyed with the scene.
    delete m_scene;
    m_scene = nullptr;
    // Frames deleted with the scene have already left the map through forgetFrame, as the view is
    // still a live receiver at that point; this drops whatever remains.
    m_frames.clear();
}

// A second call reuses the scene but empties it, which deletes the frames of the earlier area;
// their destroyed signals then clear m_frames. A null area leaves everything as it was.
void CTileView::setTileArea(CCustomTVArea* area)
{
    if (!area)
        return;
    m_area = area;
    connect(area, &CCustomTVArea::addTileToTileView, this, &CTileView::addTileFromContextMenu,
            Qt::UniqueConnection);
    if (m_scene) {
        // clear() deletes every item, the highlight included, so the pointer to it is dropped
        // first.
        removeHighlight();
        m_scene->clear();
    } else {
        // The scene has no parent; the destructor deletes it.
        m_scene = new QGraphicsScene();
    }
    area->setScene(m_scene);
    // The grid starts at the area's top left corner, however the scene and
    // the area compare in size.
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->installEventFilter(this);
    m_dragHandler->setTileArea(area);
}

bool CTileView::eventFilter(QObject* watched, QEvent* event)
{
    // The layout may resize the area after resizeTileView: the scene
    // rectangle follows it, or a scene smaller than the area would move.
    if (event->type() == QEvent::Resize && watched == m_area && m_layoutManager && m_uiManager)
        onGRIDGeometry(0, 0);
    // The event is observed and passed on, so the area still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void CTileView::resizeTileView(QSize size, bool)
{
    if (!m_layoutManager || !m_uiManager)
        return;
    // Stored before onGRIDGeometry runs, because the scroll bars are decided by comparing the
    // tiles' extent with this size.
    m_viewSize = size;
    const int rows = m_uiManager->rowsForHeight(size.height());
    const int columns = m_uiManager->columnsForWidth(size.width());
    const GridDimensions effective = m_layoutManager->setGridSize(rows, columns);
    if (m_area && m_scene) {
        // A resize event comes only when the size really changes, so the scene rectangle is also
        // worked out directly below rather than left to the event filter.
        m_area->resize(size);
        onGRIDGeometry(uint(effective.rows), uint(effective.columns));
    }
}

void CTileView::onGRIDRCCountFromManager(uint rows, uint columns)
{
    onGRIDGeometry(rows, columns);
}

// Both counts are ignored: the extent is read afresh from the layout manager, which is why
// eventFilter can pass zeros. The scene rectangle is the larger of the tiles' extent and the area
// in each direction, so tiles 1200 wide in an area 1000 wide give 1200, and tiles 600 wide give
// 1000.
void CTileView::onGRIDGeometry(uint, uint)
{
    if (!m_area || !m_scene)
        return;
    const GridCell extent = m_layoutManager->usedExtent();
    const int w = m_uiManager->extentWidth(extent.column + 1);
    const int h = m_uiManager->extentHeight(extent.row + 1);
    const int width = std::max(w, m_area->width());
    const int height = std::max(h, m_area->height());
    const QRectF current = m_scene->sceneRect();
    const QRectF rect(current.x(), current.y(), width, height);
    m_area->setSceneRect(rect);
    m_scene->setSceneRect(rect);
    // Both bars start switched off, then each is forced on by itself when the tiles exceed the
    // size last given to resizeTileView. With tiles of 1200 by 600 in a view of 1000 by 800, just
    // the horizontal bar shows.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (w > m_viewSize.width())
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (h > m_viewSize.height())
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scene->update(rect);
}

QSize CTileView::getGridUIManagerSize() const
{
    const GridCell extent = m_layoutManager->usedExtent();
    const int w = m_uiManager->extentWidth(extent.column + 1);
    const int h = m_uiManager->extentHeight(extent.row + 1);
    const int areaWidth = m_area ? m_area->width() : 0;
    const int areaHeight = m_area ? m_area->height() : 0;
    return QSize(std::max(w, areaWidth), std::max(h, areaHeight));
}

// Walks the map because its keys compare as pointers: another identifier with the same names would
// not be found by m_frames.value(). The result is the map's own key, fit for value() and remove(),
// and it is valid no longer than the frame it belongs to.
TileIdentifier* CTileView::frameKeyMatching(const TileIdentifier& names) const
{
    for (auto it = m_frames.constBegin(); it != m_frames.constEnd(); ++it) {
        if (identifierMatches(it.key(), names))
            return it.key();
    }
    return nullptr;
}

CTileFrame* CTileView::frameFor(const QString& widgetId) const
{
    TileIdentifier* key = frameKeyMatching(TileIdentifier{widgetId});
    return key ? m_frames.value(key, nullptr) : nullptr;
}

void CTileView::addTile(QWidget* widget, GRIDSquaredTileSize size, QRect rect, int row, int column)
{
    IAbstractWidget* w = widgetInterface(widget);
    if (!w)
        return;
    const TileIdentifier names{w->widgetId()};
    if (frameKeyMatching(names))
        return; // framed already
    createFrame(widget, names, size, rect, row, column);
}

// The steps depend on each other: the frame takes the widget first, then its identifier, then
// enters m_frames, and the grid hears of the tile last. Nothing is recorded for a widget the frame
// refuses or one without the tile interface.
void CTileView::createFrame(QWidget* widget, const TileIdentifier& identifier,
                            GRIDSquaredTileSize size, const QRect& rect, int row, int column)
{
    if (frameKeyMatching(identifier) || !m_scene)
        return;
    auto* frame = new CTileFrame(m_area.data());
    connectFrame(frame);
    const bool taken = frame->setTileWidget(widget);
    if (!taken || !widget || !tileInterface(widget)) {
        frame->deleteLater();
        return;
    }
    // Must precede the insertion into m_frames, whose key is the frame's own identifier and not
    // the caller's, which may be a local variable as in addTile.
    frame->setIdentifier(&identifier);
    frame->setTileSize(size);
    frame->setVisible(true);
    IAbstractWidget* w = widgetInterface(widget);
    if (w && w->widgetCategory() == eConfigTileCategory)
        frame->createIcons();

    m_scene->addItem(frame);
    m_frames.insert(frame->identifier(), frame);
    // By the time destroyed is emitted the CTileFrame part is gone, so forgetFrame just compares
    // the address.
    connect(frame, &QObject::destroyed, this, [this, frame] { forgetFrame(frame); });
    if (!identifier.isEmpty())
        rememberWidget(identifier.first(), frame->tileWidget());

    const TileSpan span = tileSpan(size);
    // Comes after the frame is in m_frames, since onTileData ignores a tile whose frame it cannot
    // find, and the tile would then get no geometry.
    m_layoutManager->insertTile(&identifier, span.rowSpan, span.columnSpan, rect, row, column);
}

// Unique connections make a repeated call for the same frame harmless, so frames built here and
// frames announced by the drag handler can share this method.
void CTileView::connectFrame(CTileFrame* frame)
{
    if (!frame)
        return;
    connect(frame, &CTileFrame::resizeTileTo, this, &CTileView::onTileResizeAction,
            Qt::UniqueConnection);
    connect(frame, &CTileFrame::removeTile, this, &CTileView::onTileCloseEvent,
            Qt::UniqueConnection);
    connect(frame, &CTileFrame::setupFullView, this, &CTileView::onTileDBClick,
            Qt::UniqueConnection);
    connect(frame, &CTileFrame::hoverEnter, this, &CTileView::hoverEnterEvent,
            Qt::UniqueConnection);
    connect(frame, &CTileFrame::hoverLeave, this, &CTileView::hoverLeaveEvent,
            Qt::UniqueConnection);
    connect(frame, QOverload<CTileFrame*, QPointF, QString>::of(&CTileFrame::updateDrag),
            m_dragHandler, QOverload<CTileFrame*, QPointF, QString>::of(&DragHandler::onDrag),
            Qt::UniqueConnection);
    connect(frame, QOverload<CTileFrame*, QString>::of(&CTileFrame::endDrag), m_dragHandler,
            QOverload<CTileFrame*, QString>::of(&DragHandler::onDragEnd), Qt::UniqueConnection);
}

// Wires the signals and nothing more; the frame is not entered in m_frames here.
void CTileView::onNewFrameObtained(CTileFrame* frame)
{
    connectFrame(frame);
}

void CTileView::rememberWidget(const QString& id, QWidget* widget)
{
    if (!widget)
        return;
    // Qt::UniqueConnection does not work with lambdas, so a search by widget prevents a second
    // destroyed connection when the same widget is remembered again, under the same id or another.
    const bool known = std::find(m_widgets.cbegin(), m_widgets.cend(), widget) != m_widgets.cend();
    m_widgets.insert(id, widget);
    if (!known)
        connect(widget, &QObject::destroyed, this, [this, widget] { forgetWidget(widget); });
}

void CTileView::forgetFrame(QObject* frame)
{
    // erase() returns the next valid iterator, so the loop advances by itself only when nothing
    // was removed. The key is not followed, as it may belong to the frame being destroyed.
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it.value() == frame)
            it = m_frames.erase(it);
        else
            ++it;
    }
}

void CTileView::forgetWidget(QObject* widget)
{
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (it.value() == widget)
            it = m_widgets.erase(it);
        else
            ++it;
    }
    // The rectangles hold the widget's address too, so they are purged and the area gets the
    // shortened list; otherwise both would keep a pointer to a destroyed widget.
    m_tileRects.erase(std::remove_if(m_tileRects.begin(), m_tileRects.end(),
                                     [widget](const TileRect& r) { return r.widget == widget; }),
                      m_tileRects.end());
    if (m_area)
        m_area->setTileRects(m_tileRects);
}

void CTileView::onTileData(TileIdentifier* identifier, uint row, uint column, uint rowSpan,
                           uint columnSpan)
{
    // A default QRect is invalid, so the position comes from the row and column.
    onTileData(identifier, row, column, rowSpan, columnSpan, QRect());
}

void CTileView::onTileData(TileIdentifier* identifier, uint row, uint column, uint rowSpan,
                           uint columnSpan, QRect rect)
{
    if (!identifier)
        return;
    const int height = m_uiManager->spanHeight(int(rowSpan));
    const int width = m_uiManager->spanWidth(int(columnSpan));
    int x = m_uiManager->cellX(int(column));
    int y = m_uiManager->cellY(int(row));
    // A valid rectangle overrides the position alone; the size still follows the spans. For a rect
    // at 40,60 the tile starts at x 40 and y 60, whatever the rect's own width and height.
    if (rect.isValid()) {
        x = rect.x();
        y = rect.y();
    }
    TileIdentifier* key = frameKeyMatching(*identifier);
    CTileFrame* frame = key ? m_frames.value(key, nullptr) : nullptr;
    if (!frame)
        return;
    const GRIDSquaredTileSize size = tileSizeForSpan(int(rowSpan), int(columnSpan));
    frame->setTileSize(size);
    frame->changeTileSize(size, QSize(width, height), connectionContext());
    frame->setGeometry(QRectF(x, y, width, height));
    frame->resize(width, height);
    QWidget* tile = frame->tileWidget();
    if (!tile)
        return;
    tile->setGeometry(x, y, width, height);
    // The old entry goes before the new one is added, which keeps one rectangle per widget. The
    // new one is read back after setGeometry, so it holds the geometry the widget really took.
    m_tileRects.erase(std::remove_if(m_tileRects.begin(), m_tileRects.end(),
                                     [tile](const TileRect& r) { return r.widget == tile; }),
                      m_tileRects.end());
    m_tileRects.append({tile, tile->geometry()});
    if (m_area)
        m_area->setTileRects(m_tileRects);
}

void CTileView::onTileResizeAction(TileIdentifier* identifier, uint rowSpan, uint columnSpan)
{
    if (identifier)
        m_layoutManager->resizeTile(identifier, rowSpan, columnSpan);
}

void CTileView::onTileMoveTo(TileIdentifier* identifier, QPointF point)
{
    if (!identifier)
        return;
    // Clamping has to happen before the conversion to uint: a column of -1 would otherwise turn
    // into 4294967295.
    const GridCell cell = m_uiManager->cellAtPoint(int(point.x()), int(point.y()));
    // A point left of or above the grid means its first column or row.
    m_layoutManager->moveTileTo(identifier, uint(std::max(cell.row, 0)),
                                uint(std::max(cell.column, 0)));
}

void CTileView::onTileMerge(TileIdentifier* source, TileIdentifier* destination)
{
    if (source && destination)
        m_layoutManager->mergeTile(source, destination);
}

void CTileView::onTileMerge(QString tab, TileIdentifier* tile)
{
    if (tile)
        m_layoutManager->mergeTile(tab, tile);
}

void CTileView::onTileUnmerge(TileIdentifier* tile)
{
    if (tile)
        m_layoutManager->unmergeTile(tile);
}

void CTileView::onTileUnmerge(QString tab, QPointF position)
{
    // Negative cells are clamped to 0 before the unsigned conversion, as in onTileMoveTo.
    const GridCell cell = m_uiManager->cellAtPoint(int(position.x()), int(position.y()));
    m_layoutManager->unmergeTile(tab, uint(std::max(cell.row, 0)), uint(std::max(cell.column, 0)));
}

void CTileView::onTileCloseEvent(TileIdentifier* identifier)
{
    if (!identifier)
        return;
    // A copy, because the caller's identifier may be the frame's own, and the frame is given up
    // below while the names are still needed.
    const TileIdentifier names = *identifier;

    // One frame can carry several names, so each widget is hidden, its logs cancelled and its tile
    // name noted as closed. The widgets stay in m_widgets.
    for (const QString& id : names) {
        QWidget* widget = m_widgets.value(id, nullptr);
        IAbstractTile* tile = tileInterface(widget);
        if (!tile)
            continue;
        widget->hide();
        if (IAbstractWidget* w = widgetInterface(widget))
            w->cancelLogs();
        const QString name = tile->tileName();
        if (!m_closedTiles.contains(name))
            m_closedTiles.append(name);
        m_tileRects.removeOne(TileRect{widget, widget->geometry()});
    }
    if (m_area)
        m_area->setTileRects(m_tileRects);

    TileIdentifier* key = frameKeyMatching(names);
    if (CTileFrame* frame = key ? m_frames.value(key, nullptr) : nullptr) {
        // The size is remembered while the frame still holds its widget, because the tile's name
        // is read from it.
        if (IAbstractTile* tile = tileInterface(frame->tileWidget())) {
            if (m_area)
                m_area->rememberTileSize(tile->tileName(), gridSizeOf(frame->tileSize()));
        }
        frame->deleteIcons();
        // The widget is released before the frame is discarded, so it can outlive it. Deletion is
        // deferred because this slot can be running from the frame's own removeTile signal, and
        // the map entry is removed at once so that no lookup finds the dying frame.
        frame->releaseTileWidget();
        frame->hide();
        frame->deleteLater();
        m_frames.remove(key);
    }

    // removeTile takes a non-const pointer, hence a second copy of the const names.
    TileIdentifier removed = names;
    m_layoutManager->removeTile(&removed);
    if (m_area) {
        m_area->update();
        m_area->enableTileEntries(m_closedTiles);
    }
}

void CTileView::closeAllTiles()
{
    // Works on a snapshot of the keys, since each close removes entries from m_frames; the
    // contains() check skips a key that has gone in the meantime before it is dereferenced.
    const QList<TileIdentifier*> keys = m_frames.keys();
    for (TileIdentifier* key : keys) {
        if (m_frames.contains(key))
            onTileCloseEvent(key);
    }
}

void CTileView::addToAddTileMenu(QWidget* widget, QString name, GRIDSquaredTileSize size)
{
    if (m_area)
        m_area->addTileEntry(widget, name, size);
}

void CTileView::addTileFromContextMenu(QWidget* widget, GRIDSquaredTileSize size, int)
{
    IAbstractWidget* w = widgetInterface(widget);
    if (!w)
        return;
    // An already framed widget makes addTile return early, yet its logs are still requested and
    // its closed mark cleared. That mark is not touched by addTile, and isOpenTile would go on
    // reporting the tile as closed if it stayed.
    addTile(widget, size, QRect(), -1, -1);
    w->requestLogs();
    if (IAbstractTile* tile = tileInterface(widget))
        m_closedTiles.removeAll(tile->tileName());
}

void CTileView::resetFullViewRecord()
{
    m_fullView = FullViewTileInfo();
}

// Looks up the frame by name, records what is needed for the way back, then switches the tile to
// full view and announces it. The name has to be an exact key of m_widgets, although the search
// through the frames ignores case.
void CTileView::openFullView(QString name)
{
    TileIdentifier* key = nullptr;
    for (auto it = m_frames.constBegin(); it != m_frames.constEnd() && !key; ++it) {
        if (!it.key())
            continue;
        for (const QString& id : qAsConst(*it.key())) {
            if (id.compare(name, Qt::CaseInsensitive) == 0) {
                key = it.key();
                break;
            }
        }
    }
    // A name without a widget of its own would take the tile out of its frame
    // with nothing to show in the full view: the tile stays framed.
    if (!key || !tileInterface(m_widgets.value(name, nullptr)))
        return;
    CTileFrame* frame = m_frames.value(key);

    resetFullViewRecord();
    // The record is filled in before the frame is touched, as the frame may be emptied and hidden
    // below. Its state stays at nothing in full view until the tile's kind is known, so an early
    // return leaves a record that restoreFromFullView ignores.
    m_fullView.identifier = key;
    m_fullView.geometry = frame->geometry();
    m_fullView.name = name;
    m_fullView.state = FullViewTileInfo::eNothingInFullView;
    if (const TilePlacement* placement = m_layoutManager->placementFor(*key)) {
        m_fullView.row = placement->row;
        m_fullView.column = placement->column;
    }

    IAbstractTile* held = tileInterface(frame->tileWidget());
    if (!held)
        return;
    m_fullView.previousSize = held->tileSize();
    const int kind = held->tileKind();
    // A single tile leaves its frame, which is hidden but kept in m_frames so that it can be found
    // again. For a tab the frame stays visible with its container, and just the state is noted.
    if (kind == kSingleTileKind) {
        m_fullView.state = FullViewTileInfo::eSingleTileInFullView;
        frame->deleteIcons();
        frame->releaseTileWidget();
        frame->hide();
    } else if (kind == kTabbedTileKind) {
        m_fullView.state = FullViewTileInfo::eTabInFullView;
    } else {
        return;
    }

    if (IAbstractTile* tile = tileInterface(m_widgets.value(name, nullptr))) {
        tile->setTileSize(eFullViewTile);
        tile->changeSize(eFullViewTile, QSize(0, 0), connectionContext());
        emit enableFullView(name);
    }
}

// Undoes openFullView for the same name; another name, or a record with nothing in full view,
// changes nothing. If the frame was closed meanwhile, the record is simply cleared.
void CTileView::restoreFromFullView(QString name)
{
    if (!m_fullView.identifier || m_fullView.name != name
        || m_fullView.state == FullViewTileInfo::eNothingInFullView)
        return;
    CTileFrame* frame = m_frames.value(m_fullView.identifier, nullptr);
    if (!frame) {
        resetFullViewRecord();
        return;
    }
    const QRectF geometry = m_fullView.geometry;
    const GRIDSquaredTileSize previous = m_fullView.previousSize;
    if (m_fullView.state == FullViewTileInfo::eSingleTileInFullView) {
        QWidget* widget = m_widgets.value(name, nullptr);
        frame->setTileWidget(widget);
        frame->setVisible(true);
        IAbstractTile* tile = tileInterface(widget);
        if (!tile)
            return;
        tile->setTileSize(eNoTileSize);
        // The widget's pixel size is worked out from the span of its earlier size, while the frame
        // gets back its recorded geometry.
        const TileSpan span = tileSpan(previous);
        tile->changeSize(previous,
                         QSize(m_uiManager->spanWidth(int(span.columnSpan)),
                               m_uiManager->spanHeight(int(span.rowSpan))),
                         connectionContext());
        frame->setGeometry(geometry);
    }
    frame->changeTileSize(previous, QSize(int(geometry.width()), int(geometry.height())),
                          connectionContext());
    resetFullViewRecord();
}

// Open means not listed as closed, whether or not the widget is visible. Tiles hidden by
// setTilesActive(false) therefore still count as open and reappear with setTilesActive(true).
bool CTileView::isOpenTile(QWidget* widget) const
{
    IAbstractTile* tile = tileInterface(widget);
    return tile && !m_closedTiles.contains(tile->tileName());
}

void CTileView::setTilesActive(bool active)
{
    for (QWidget* widget : qAsConst(m_widgets)) {
        if (!isOpenTile(widget))
            continue;
        IAbstractWidget* w = widgetInterface(widget);
        if (active) {
            widget->show();
            if (w)
                w->requestLogs();
        } else {
            widget->hide();
            if (w)
                w->cancelLogs();
        }
    }
}

// Disabling collects the required logs of the open tiles, cancels them and emits the list once at
// the end. Ids are not made unique, so a log needed by two tiles appears twice. Enabling leaves
// the stored list empty and emits nothing.
void CTileView::setTileLogsEnabled(bool enabled)
{
    m_cancelledLogIds.clear();
    QList<quint16> ids;
    for (QWidget* widget : qAsConst(m_widgets)) {
        IAbstractWidget* w = widgetInterface(widget);
        if (!isOpenTile(widget) || !w)
            continue;
        if (enabled) {
            w->requestLogs();
        } else {
            ids.append(w->requiredLogs());
            w->cancelLogs();
        }
    }
    if (!enabled) {
        m_cancelledLogIds = ids;
        emit cancelLogsListFromTileView(ids);
    }
}

const TilePlacement* CTileView::tileIdentifierFor(QStringList names) const
{
    return m_layoutManager ? m_layoutManager->placementFor(names) : nullptr;
}

void CTileView::onTileDBClick(QString name)
{
    removeHighlight();
    openFullView(name);
}

void CTileView::removeHighlight()
{
    if (!m_hoverHighlight)
        return;
    if (m_scene && m_hoverHighlight->scene() == m_scene)
        m_scene->removeItem(m_hoverHighlight);
    // Clearing the pointer afterwards lets this be called repeatedly, as the hover, double-click
    // and teardown paths do.
    delete m_hoverHighlight;
    m_hoverHighlight = nullptr;
}

void CTileView::hoverEnterEvent(QRect border)
{
    removeHighlight();
    if (!m_scene)
        return;
    QPen pen(Qt::white);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(kHighlightPenWidthPx);
    // The outline starts 2 pixels outside the border and is 3 larger each way: a border at 100,100
    // of 200 by 150 gives a rectangle at 98,98 of 203 by 153.
    m_hoverHighlight = m_scene->addRect(border.x() - kHighlightMarginPx,
                                        border.y() - kHighlightMarginPx,
                                        border.width() + kHighlightGrowthPx,
                                        border.height() + kHighlightGrowthPx, pen, Qt::NoBrush);
    // Items have a Z value of 0 by default, so -1 draws the outline behind frames that keep it.
    m_hoverHighlight->setZValue(-1);
}

void CTileView::hoverLeaveEvent(bool)
{
    removeHighlight();
}
