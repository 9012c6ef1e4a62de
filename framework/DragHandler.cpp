/*
 * Turns a stream of drag steps into one move request. The first step for a frame starts a drag;
 * later steps shift the frame and look up the tile under its top-left corner, first as a grid
 * cell, then as the cell's names, then as the matching key of the frames map. A change of that
 * tile restarts the merge countdown. The release emits moveTileTo with the summed position. The
 * two maps are borrowed raw pointers and must outlive their use here, while managers, area and
 * frames are held by QPointer and read as null once deleted.
 */
#include "DragHandler.h"

#include <QDebug>

#include "CCustomTVArea.h"
#include "CGridLayoutManager.h"
#include "CGridUIManager.h"
#include "CTileFrame.h"
#include "FrameworkLogCategory.h"
#include "TileInterfaces.h"

namespace {
constexpr qint64 kMsPerSecond = 1000;
}

DragHandler::DragHandler(QObject* parent)
    : QObject(parent)
{
    // The clock must be started before elapsed() has a defined value.
    m_hoverClock.start();
    m_elapsedMs = [this] { return m_hoverClock.elapsed(); };
    m_mergeTimer.setInterval(kMergeTimerIntervalMs);
    connect(&m_mergeTimer, &QTimer::timeout, this, &DragHandler::onMergeTimerRun);
}

DragHandler::~DragHandler()
{
    m_mergeTimer.stop();
    resetDragState();
}

void DragHandler::setFramesMap(FrameMap* frames)
{
    if (frames)
        m_frames = frames;
}

void DragHandler::setWidgetsMap(WidgetMap* widgets)
{
    if (widgets)
        m_widgets = widgets;
}

void DragHandler::setLayoutManager(CGridLayoutManager* manager)
{
    if (manager)
        m_layoutManager = manager;
}

void DragHandler::setUIManager(CGridUIManager* manager)
{
    if (manager)
        m_uiManager = manager;
}

void DragHandler::setTileArea(CCustomTVArea* area)
{
    if (area)
        m_area = area;
}

void DragHandler::setHoverClock(std::function<qint64()> elapsedMs)
{
    // An empty function brings back the handler's own clock, as calling an empty std::function
    // would throw.
    if (elapsedMs)
        m_elapsedMs = std::move(elapsedMs);
    else
        m_elapsedMs = [this] { return m_hoverClock.elapsed(); };
}

void DragHandler::onDrag(CTileFrame* widget)
{
    onDrag(widget, QPointF(), QString());
}

void DragHandler::onDrag(CTileFrame* widget, QPointF moved)
{
    onDrag(widget, moved, QString());
}

void DragHandler::onDrag(CTileFrame* frame, QPointF moved, QString id)
{
    if (!m_layoutManager || !m_area || !m_frames || !m_widgets || !frame)
        return;
    // Tabs are never dragged out of a tile: there is no tabbed tile.
    if (!id.isEmpty())
        return;

    if (frame != m_draggedFrame) {
        startDrag(frame);
        if (!m_draggedFrame) {
            resetDragState();
            return;
        }
        // The position starts at the frame's top-left corner and then sums the steps: from (100,
        // 50), steps of (5, 0) and (3, 2) give (108, 52).
        m_dragPosition = m_draggedFrame->geometry().topLeft();
    }
    m_dragPosition += moved;
    m_draggedFrame->moveBy(moved.x(), moved.y());

    const QPointF corner = m_draggedFrame->pos();
    TileIdentifier* target = findTarget(int(corner.x()), int(corner.y()));
    if (!target) {
        if (m_hoverTarget) {
            m_hoverTarget = nullptr;
            onTargetChanged();
        }
    } else if (target != m_hoverTarget && target != m_draggedFrame->identifier()) {
        m_hoverTarget = target;
        onTargetChanged();
    }
}

void DragHandler::startDrag(CTileFrame* frame)
{
    resetDragState();
    m_sourceFrame = frame;
    m_startFrame = frame;
    m_draggedFrame = frame;
}

TileIdentifier* DragHandler::findTarget(int x, int y)
{
    if (!m_uiManager || !m_layoutManager || !m_frames)
        return nullptr;
    const GridCell cell = m_uiManager->cellAtPoint(x, y);
    m_cellIdentifier = m_layoutManager->cellAt(cell.row, cell.column);
    if (!m_cellIdentifier)
        return nullptr;
    // Works on a copy, so that removing a name leaves the layout manager's list unchanged.
    TileIdentifier names = *m_cellIdentifier;
    if (!m_draggedTabId.isEmpty())
        names.removeAll(m_draggedTabId);
    // The layout manager's list need not be the map's key object, so the names are compared and
    // the map's own key is returned, which onTargetChanged can look up by pointer.
    for (auto it = m_frames->constBegin(); it != m_frames->constEnd(); ++it) {
        if (identifierMatches(it.key(), names))
            return it.key();
    }
    return nullptr;
}

void DragHandler::onTargetChanged()
{
    m_mergeTimer.stop();
    if (!m_hoverTarget || !m_frames || !m_draggedFrame)
        return;
    CTileFrame* targetFrame = m_frames->value(m_hoverTarget, nullptr);
    IAbstractTile* target = targetFrame ? tileInterface(targetFrame->tileWidget()) : nullptr;
    IAbstractTile* dragged = tileInterface(m_draggedFrame->tileWidget());
    if (!target || !dragged)
        return;
    // A candidate needs a target larger than one cell, in a size the dragged tile supports.
    const GRIDSquaredTileSize targetSize = target->tileSize();
    if (targetSize == eOneCellTile || !dragged->supportedSizes().contains(targetSize))
        return;
    m_hoverClock.restart();
    m_mergeTimer.start(kMergeTimerIntervalMs);
}

void DragHandler::onMergeTimerRun()
{
    // Whole seconds are compared: 119999 ms gives 119 and keeps waiting, 120000 ms gives 120 and
    // ends the candidate.
    if (m_elapsedMs() / kMsPerSecond < kMergeHoverSeconds)
        return;
    // Merging would take the dragged tile off the grid with nothing to show it
    // in; the candidate ends and the release moves the tile instead.
    m_mergeTimer.stop();
    qCDebug(lcFramework) << "Tile merge not offered: no tabbed tile can hold the dragged tile";
}

void DragHandler::onDragEnd(CTileFrame* widget, QString)
{
    Q_UNUSED(widget)
    onDragEnd();
}

void DragHandler::onDragEnd(CTileFrame* widget)
{
    Q_UNUSED(widget)
    onDragEnd();
}

void DragHandler::onDragEnd()
{
    // Frame and position are copied first because the reset clears both. The signal goes out last,
    // so its receivers find no drag in progress, and a second release emits nothing.
    CTileFrame* dragged = m_draggedFrame.data();
    const QPointF position = m_dragPosition;
    m_mergeTimer.stop();
    resetDragState();
    if (dragged && dragged->identifier())
        emit moveTileTo(dragged->identifier(), position);
}

void DragHandler::resetDragState()
{
    m_sourceFrame.clear();
    m_startFrame.clear();
    m_draggedFrame.clear();
    m_hoverTarget = nullptr;
    m_cellIdentifier = nullptr;
    m_draggedTabId.clear();
    m_dragPosition = QPointF(0, 0);
}
