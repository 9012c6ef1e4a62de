/*
 * Places the tiles of one view on a cell grid and reports the result through tileData and
 * gridGeometry. New tiles go straight onto the grid or, when too wide for it, wait in m_pending
 * until setGridSize makes room. Moves, resizes and unmerges rebuild the layout: tiles ahead of the
 * change are copied into a working grid, the changed tile is placed there, the others follow in
 * reading order, and the real grid takes over the result before it is published. Identifier
 * pointers end with their grid records, so names and records are copied before a removal.
 */
#include "CGridLayoutManager.h"

#include "CGrid.h"

#include <algorithm>

namespace {

void sortByRank(QList<CGrid::RankedTile>& tiles)
{
    // The stable sort leaves tiles of equal rank in the order in which they were collected.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const CGrid::RankedTile& a, const CGrid::RankedTile& b) {
                         return a.second < b.second;
                     });
}

// First record, in map order, whose names include `name`.
TilePlacement* placementHolding(const CGrid& grid, const QString& name)
{
    // Map order here is the order of the identifier pointers, not reading order, so if two tiles
    // held the same name, either could be returned.
    for (TilePlacement* placement : grid.placements()) {
        if (placement->identifier && placement->identifier->contains(name))
            return placement;
    }
    return nullptr;
}

} // namespace

// The manager is the grid's QObject parent, so Qt deletes the grid and the destructor must not.
CGridLayoutManager::CGridLayoutManager(QObject* parent) : QObject(parent), m_grid(new CGrid(this))
{
    // The registered names let these types travel through queued signal connections, which look
    // argument types up by name.
    qRegisterMetaType<TileIdentifier*>("TileIdentifier*");
    qRegisterMetaType<GRIDSquaredTileSize>("GRIDSquaredTileSize");
}

CGridLayoutManager::~CGridLayoutManager()
{
    // Pending entries are plain structs without a QObject parent, so nothing else would free the
    // ones still waiting.
    qDeleteAll(m_pending);
}

// ---------------------------------------------------------------- placement

bool CGridLayoutManager::insertTile(const TileIdentifier* names, unsigned int rowSpan,
                                    unsigned int columnSpan, const QRect& savedRect, int row,
                                    int column)
{
    // A tile without names could never be found again.
    if (!names || names->isEmpty())
        return false;
    // Only the width is tested, because the grid can grow downwards for a tall tile. With 4
    // columns, a span of 5 waits and a span of 4 is placed. The 64-bit cast keeps the unsigned
    // span from turning the comparison into an unsigned one.
    if (columnSpan == 0 || qint64(columnSpan) > m_grid->dimensions().columns) {
        addPendingTile(*names, rowSpan, columnSpan, row, column, savedRect);
        return false;
    }
    // A tile already on the grid keeps its record (and its cell as the place
    // to search from); its old area is cleared by placeTile before the new
    // spans are written.
    TilePlacement record;
    if (const TilePlacement* own = m_grid->placementFor(*names))
        record = *own;
    else
        record.setNames(names);
    record.rowSpan = rowSpan;
    record.columnSpan = columnSpan;

    TileIdentifier* placed = placeTile(record, row, column, m_grid);
    emitTile(placed, savedRect);
    // Read after the placement, since the search for a free area may have added rows.
    const GridDimensions size = m_grid->dimensions();
    emit gridGeometry(uint(size.rows), uint(size.columns));
    return true;
}

void CGridLayoutManager::addPendingTile(const TileIdentifier& names, unsigned int rowSpan,
                                        unsigned int columnSpan, int row, int column,
                                        const QRect& savedRect)
{
    // One entry is kept per name list. A repeated request takes over the new spans and cell but
    // keeps the rectangle saved with the first one.
    for (PendingTile* entry : qAsConst(m_pending)) {
        if (identifiersEqual(&entry->identifier, &names)) {
            entry->rowSpan = rowSpan;
            entry->columnSpan = columnSpan;
            entry->row = row;
            entry->column = column;
            return;
        }
    }
    auto* entry = new PendingTile;
    entry->rowSpan = rowSpan;
    entry->columnSpan = columnSpan;
    entry->identifier = names;
    entry->row = row;
    entry->column = column;
    entry->savedRect = savedRect;
    m_pending.append(entry);
}

bool CGridLayoutManager::insertPendingTile(const PendingTile& entry)
{
    if (entry.columnSpan == 0 || qint64(entry.columnSpan) > m_grid->dimensions().columns) {
        // The entry is already in the list under equal names, so this updates it in place and the
        // list does not grow while insertPendingTiles walks it. The null rectangle is not stored
        // for that reason.
        addPendingTile(entry.identifier, entry.rowSpan, entry.columnSpan, entry.row, entry.column,
                       QRect());
        return false;
    }
    TilePlacement record;
    if (const TilePlacement* own = m_grid->placementFor(entry.identifier))
        record = *own;
    else
        record.setNames(&entry.identifier);
    record.rowSpan = entry.rowSpan;
    record.columnSpan = entry.columnSpan;
    // A blocked request is then searched from the requested cell onwards.
    record.row = entry.row;
    record.column = entry.column;

    TileIdentifier* placed = placeTile(record, entry.row, entry.column, m_grid);
    emitTile(placed, entry.savedRect);
    const GridDimensions size = m_grid->dimensions();
    emit gridGeometry(uint(size.rows), uint(size.columns));
    return true;
}

void CGridLayoutManager::insertPendingTiles()
{
    int index = 0;
    while (index < m_pending.size()) {
        // A copy, because addPendingTile may write to the stored entry while the call is still
        // reading its values.
        const PendingTile entry = *m_pending.at(index);
        if (insertPendingTile(entry)) {
            // Taking the entry out moves the next one to the same index, so the index stays. With
            // three entries and index 1 placed, the former third is tried next at index 1.
            delete m_pending.takeAt(index);
        } else {
            ++index;
        }
    }
}

GridDimensions CGridLayoutManager::setGridSize(int rows, int columns)
{
    resizeGrid(rows, columns);
    // Must follow the resize, as the pending tiles are tested against the new column count.
    // Placing them may add rows, so the size returned below can be larger than the one asked for.
    insertPendingTiles();
    return m_grid->dimensions();
}

void CGridLayoutManager::resizeGrid(int rows, int columns)
{
    // The extent holds the last used indexes, so a count must be at least one higher. A tile at
    // column 2 with span 3 covers columns 2 to 4; a request for 3 columns is raised to 5.
    const GridCell extent = usedExtent();
    if (rows <= extent.row)
        rows = extent.row + 1;
    if (columns <= extent.column)
        columns = extent.column + 1;
    const GridDimensions current = m_grid->dimensions();
    // Shrinking removes rows from the end: going from 10 to 6 removes 4, starting at index 6. The
    // limits above ensure that no tile reaches into them; columns work the same way.
    if (rows > current.rows)
        m_grid->appendRows(rows - current.rows);
    else if (rows < current.rows)
        m_grid->removeRows(current.rows - rows, rows);
    if (columns > current.columns)
        m_grid->appendColumns(columns - current.columns);
    else if (columns < current.columns)
        m_grid->removeColumns(current.columns - columns, columns);
    m_grid->renumber();
}

GridCell CGridLayoutManager::usedExtent() const
{
    GridCell extent{0, 0};
    for (const TilePlacement* placement : m_grid->placements()) {
        // A tile at row 1 with span 2 ends at row 1 + 2 - 1 = 2. The cast keeps the sum signed, as
        // std::max needs two values of one type.
        extent.row = std::max(extent.row, placement->row + int(placement->rowSpan) - 1);
        extent.column = std::max(extent.column, placement->column + int(placement->columnSpan) - 1);
    }
    return extent;
}

TileIdentifier* CGridLayoutManager::cellAt(int row, int column) const
{
    return m_grid->cellAt(row, column);
}

const TilePlacement* CGridLayoutManager::placementFor(const TileIdentifier& names) const
{
    return m_grid->placementFor(names);
}

TileIdentifier* CGridLayoutManager::placeTile(const TilePlacement& record, int row, int column,
                                              CGrid* target)
{
    // Work on a copy: `record` may be the target's own record, which the
    // removal below deletes.
    const TilePlacement given = record;
    if (!given.identifier)
        return nullptr;
    QList<TileIdentifier*> displaced;
    // The tile leaves the grid before the area is tested, otherwise it would block itself: a tile
    // two columns wide that moves one column to the right still overlaps its old cells.
    if (const TilePlacement* working = target->placementFor(*given.identifier))
        displaced = target->removePlacement(TilePlacement(*working));

    // A row or column of -1 means no wanted cell and goes directly to the search.
    if (row >= 0 && column >= 0 && target->isAreaFree(row, column, given.rowSpan, given.columnSpan)) {
        TilePlacement placed = given;
        placed.row = row;
        placed.column = column;
        TilePlacement* inserted = nullptr;
        // The grid stores its own copy, so the pointer to use from here on is the one in
        // `inserted`, not the one in the record passed in.
        displaced += target->insertPlacement(placed, &inserted);
        replaceDisplaced(displaced, inserted->identifier, target);
        return inserted->identifier;
    }
    // The search starts from the position inside the record, not from the row and column
    // arguments. Callers that want it to start at the requested cell must write that cell into the
    // record first.
    return placeAfter(given, target);
}

TileIdentifier* CGridLayoutManager::placeAfter(const TilePlacement& record, CGrid* target)
{
    // Without a reference, the last tile of the target grid takes that role and the new tile is
    // not searched for ahead of it.
    return placeAfterReference(record, target, nullptr, true);
}

TileIdentifier* CGridLayoutManager::placeAfterReference(const TilePlacement& record, CGrid* target,
                                                        const TileIdentifier* reference,
                                                        bool replaceOthers)
{
    const TilePlacement given = record;
    if (!given.identifier)
        return nullptr;
    QList<TileIdentifier*> displaced;
    if (const TilePlacement* working = target->placementFor(*given.identifier)) {
        // The removal deletes this record together with its identifier, so a reference to the tile
        // itself must be dropped first.
        if (working->identifier == reference)
            reference = nullptr;
        displaced = target->removePlacement(TilePlacement(*working));
    }
    const TilePlacement* referenceRecord = target->placementOf(reference);

    GridCell cell;
    // A record without a position has no cell to start from and goes behind the reference or,
    // without one, behind the last tile.
    if (!given.hasPosition()) {
        cell = referenceRecord
            ? target->findFreeAreaAfter(given.rowSpan, given.columnSpan, *referenceRecord)
            : target->findFreeAreaAfterLast(given.rowSpan, given.columnSpan);
    } else {
        // Stays at (-1, -1) when the target grid is empty, so the record's own cell is then the
        // start.
        GridCell referenceCell{-1, -1};
        if (referenceRecord)
            referenceCell = referenceRecord->topLeft();
        else if (const TilePlacement* last = target->placementOf(target->lastTile()))
            referenceCell = last->topLeft();
        // The later of the two cells wins, which keeps the tile from jumping ahead of the
        // reference. With the reference at (1, 0), a record at (0, 2) is searched from (1, 0), one
        // at (2, 1) from (2, 1).
        const GridCell start =
            given.topLeft().comesBefore(referenceCell) ? referenceCell : given.topLeft();
        cell = target->findFreeAreaFrom(given.rowSpan, given.columnSpan, start.row, start.column);
    }

    TilePlacement placed = given;
    placed.row = cell.row;
    placed.column = cell.column;
    TilePlacement* inserted = nullptr;
    displaced += target->insertPlacement(placed, &inserted);
    // replaceDisplaced calls this method with false, so displaced tiles cannot set off further
    // rounds of replacement.
    if (replaceOthers)
        replaceDisplaced(displaced, inserted->identifier, target);
    return inserted->identifier;
}

void CGridLayoutManager::replaceDisplaced(QList<TileIdentifier*> displaced,
                                          const TileIdentifier* own, CGrid* target)
{
    // The tile just placed must keep its cell. The cast is needed only because the list holds
    // non-const pointers; nothing is written through it.
    displaced.removeAll(const_cast<TileIdentifier*>(own));
    for (TileIdentifier* id : qAsConst(displaced)) {
        // The pointer is used purely as a lookup key here, so an identifier whose record is
        // already gone is skipped without being read.
        const TilePlacement* placement = target->placementOf(id);
        if (!placement)
            continue;
        const TilePlacement record = *placement;
        // Looked up while the tile is still on the grid; placeAfterReference takes it off before
        // searching, and its neighbour in the order would then be unknown.
        const TileIdentifier* previous = target->previousTile(id);
        placeAfterReference(record, target, previous, false);
    }
}

void CGridLayoutManager::emitTile(const TileIdentifier* id, const QRect& rect)
{
    // An identifier that is not a key of the grid, such as the null returned for a record without
    // names, emits nothing.
    const TilePlacement* placement = m_grid->placementOf(id);
    if (!placement)
        return;
    emit tileData(placement->identifier, uint(placement->row), uint(placement->column),
                  placement->rowSpan, placement->columnSpan, rect);
}

void CGridLayoutManager::publishLayout()
{
    // Sends the whole layout, as one change can shift many tiles. They go out in map order, so
    // receivers must not read a sequence into it; the grid size follows last.
    for (const TilePlacement* placement : m_grid->placements()) {
        emit tileData(placement->identifier, uint(placement->row), uint(placement->column),
                      placement->rowSpan, placement->columnSpan, QRect());
    }
    const GridDimensions size = m_grid->dimensions();
    emit gridGeometry(uint(size.rows), uint(size.columns));
}

// ------------------------------------------------- move, resize, merge, ...

GridCell CGridLayoutManager::clampToGrid(uint row, uint column) const
{
    const GridDimensions size = m_grid->dimensions();
    GridCell cell;
    // Row 9 on a grid of 4 rows becomes 3. A negative number converted to uint by a caller is huge
    // and ends in the last row too.
    cell.row = row >= uint(size.rows) ? size.rows - 1 : int(row);
    cell.column = column >= uint(size.columns) ? size.columns - 1 : int(column);
    return cell;
}

void CGridLayoutManager::growToFit(int row, int column, unsigned int rowSpan, unsigned int columnSpan)
{
    const GridDimensions size = m_grid->dimensions();
    // A span of 2 at row 3 needs 5 rows, so a grid of 4 gets one more. The sum is made in 64 bits
    // because a large unsigned span could overflow an int.
    if (qint64(row) + rowSpan > size.rows)
        m_grid->appendRows(int(qint64(row) + rowSpan - size.rows));
    if (qint64(column) + columnSpan > size.columns)
        m_grid->appendColumns(int(qint64(column) + columnSpan - size.columns));
}

void CGridLayoutManager::placeInWorkingGrid(const TilePlacement& record, int row, int column,
                                            CGrid* working)
{
    const TileIdentifier* reference = working->holds(record.identifier)
        ? working->previousTile(record.identifier)
        : working->lastTile();
    const TilePlacement* referenceRecord = working->placementOf(reference);
    // A tile that would land ahead of its predecessor is searched for behind it, even if its old
    // cell is free. With the last tile at (1, 1), a record at (0, 3) is searched from (1, 1), so
    // the replayed tiles keep their order.
    if (referenceRecord && GridCell{row, column}.comesBefore(referenceRecord->topLeft()))
        placeAfter(record, working);
    else
        placeTile(record, row, column, working);
}

// Example with 1 x 1 tiles A, B and C in the three columns of row 0, C dropped on B: A is copied,
// C takes (0, 1), and B finds its cell taken and goes to (0, 2), giving A, C, B.
void CGridLayoutManager::moveTileTo(TileIdentifier* id, uint row, uint column)
{
    if (!id)
        return;
    const TileIdentifier names = *id; // `id` may be one of the grid's own lists
    const TilePlacement* moving = m_grid->placementFor(names);
    if (!moving)
        return;
    const TilePlacement movingRecord = *moving;

    GridCell drop = clampToGrid(row, column);
    TileIdentifier* target = m_grid->cellAt(drop.row, drop.column);
    // Dropping a tile on one of its own cells counts as a free drop, so the exact cell is used
    // instead of snapping back to the tile's top-left.
    if (target == moving->identifier)
        target = nullptr;
    // Done with the drop cell before it snaps to the target's top-left. That corner is never
    // further down or right, so the grown grid also covers the final area.
    growToFit(drop.row, drop.column, movingRecord.rowSpan, movingRecord.columnSpan);
    if (const TilePlacement* targetRecord = m_grid->placementOf(target))
        drop = targetRecord->topLeft();

    CGrid working;
    m_grid->copyTilesBeforeCell(drop.row, drop.column, &working);

    // Clear the moving tile's cells; its record stays until the take-over.
    for (int r = movingRecord.row; r < movingRecord.row + int(movingRecord.rowSpan); ++r) {
        for (int c = movingRecord.column; c < movingRecord.column + int(movingRecord.columnSpan); ++c) {
            if (m_grid->cellAt(r, c) == moving->identifier)
                m_grid->setCell(r, c, nullptr);
        }
    }
    placeTile(movingRecord, drop.row, drop.column, &working);
    // The ranks are read just below to sort the remaining tiles, so they are refreshed after the
    // cells were cleared.
    m_grid->renumber();

    QList<CGrid::RankedTile> remaining;
    const QList<TilePlacement*> placed = working.placements();
    for (TilePlacement* placement : m_grid->placements()) {
        // Compared by names, because the working grid holds its own copies and its pointers differ
        // from those of the real grid.
        const bool inWorking = std::any_of(placed.cbegin(), placed.cend(), [&](const TilePlacement* p) {
            return identifiersEqual(p->identifier, placement->identifier);
        });
        if (!inWorking)
            remaining.append({placement->identifier, m_grid->readingOrderOf(placement->identifier)});
    }
    sortByRank(remaining);
    for (const CGrid::RankedTile& tile : qAsConst(remaining)) {
        const TilePlacement record = *m_grid->placementOf(tile.first);
        placeInWorkingGrid(record, record.row, record.column, &working);
    }

    m_grid->assignFrom(working);
    publishLayout();
}

void CGridLayoutManager::resizeTile(TileIdentifier* id, uint rowSpan, uint columnSpan)
{
    if (!id)
        return;
    const TileIdentifier names = *id;
    const TilePlacement* own = m_grid->placementFor(names);
    // A tile without cells could not be found on the grid any more.
    if (!own || rowSpan == 0 || columnSpan == 0)
        return;
    // A span wider than the grid widens it; no search could place it otherwise.
    const GridDimensions size = m_grid->dimensions();
    if (qint64(columnSpan) > size.columns)
        m_grid->appendColumns(int(qint64(columnSpan) - size.columns));

    CGrid working;
    // Only tiles ahead of this one are in the working grid, so later tiles cannot block the new
    // size; they are fitted in around it afterwards.
    m_grid->copyTilesBefore(own->identifier, &working);

    TilePlacement resized = *own;
    resized.rowSpan = rowSpan;
    resized.columnSpan = columnSpan;
    if (working.isAreaFree(resized.row, resized.column, rowSpan, columnSpan)) {
        placeTile(resized, resized.row, resized.column, &working);
    } else if (const TilePlacement* left =
                   working.placementOf(working.lastTileLeftOf(resized.row, resized.column))) {
        // An earlier tile can still be in the way, for example one at (0, 1) spanning two rows
        // when the tile at (1, 0) is widened to 2. The tile then moves up against its left
        // neighbour: one at column 1 with span 2 gives column 3.
        placeTile(resized, left->row, left->column + int(left->columnSpan), &working);
    } else {
        placeTile(resized, resized.row, resized.column, &working);
    }
    m_grid->renumber();

    QList<CGrid::RankedTile> later = m_grid->tilesAfter(own->identifier);
    sortByRank(later);
    // If a tile at (0, 0) is widened to 2 in a grid of 3 columns, its neighbour at (0, 1) finds
    // that cell taken and moves to (0, 2).
    for (const CGrid::RankedTile& tile : qAsConst(later)) {
        const TilePlacement record = *m_grid->placementOf(tile.first);
        placeInWorkingGrid(record, record.row, record.column, &working);
    }

    m_grid->assignFrom(working);
    publishLayout();
}

void CGridLayoutManager::mergeTile(TileIdentifier* idSources, TileIdentifier* idDestination)
{
    if (!idSources || !idDestination)
        return;
    // Either pointer may be one of the grid's own lists, deleted by the removal.
    const TileIdentifier sourceNames = *idSources;
    const TileIdentifier destinationNames = *idDestination;
    TilePlacement* destination = m_grid->placementFor(destinationNames);
    if (!destination)
        return;
    const TilePlacement* source = m_grid->placementFor(sourceNames);
    // Merging a tile into itself changes nothing (and must not drop it).
    if (source && source != destination)
        m_grid->removePlacement(TilePlacement(*source));
    // `destination` stays valid, since at most the source's record was removed. Names are added
    // even when no source tile is on the grid.
    for (const QString& name : sourceNames)
        destination->addName(name);
    publishLayout();
}

void CGridLayoutManager::mergeTile(QString tile, TileIdentifier* destination)
{
    if (!destination)
        return;
    const TileIdentifier destinationNames = *destination;
    TilePlacement* target = m_grid->placementFor(destinationNames);
    // This also covers a tab dropped on its own tile, so the source found below is a different
    // record from the target.
    if (!target || target->identifier->contains(tile))
        return;
    TilePlacement* source = placementHolding(*m_grid, tile);
    if (!source)
        return;
    if (source->identifier->size() == 1) {
        // The source's last tab leaves: the source tile goes with it rather
        // than staying on the grid without names.
        m_grid->removePlacement(TilePlacement(*source));
    } else {
        // The source keeps its cells and its other names.
        source->removeName(tile);
    }
    target->addName(tile);
    publishLayout();
}

void CGridLayoutManager::unmergeTile(QString tab, uint row, uint column)
{
    TilePlacement* source = placementHolding(*m_grid, tab);
    if (!source)
        return;
    if (source->identifier->size() == 1) {
        // Pulling out a tile's only tab moves the tile.
        TileIdentifier names = *source->identifier;
        // moveTileTo finds the tile by names, so a local copy serves as the identifier.
        moveTileTo(&names, row, column);
        return;
    }
    TilePlacement tabRecord(TileIdentifier{tab}, -1, -1, source->rowSpan, source->columnSpan);
    // Must come before the copy into the working grid, or the source would carry the tab there as
    // well.
    source->removeName(tab);

    // The drop is brought back into the grid and the grid grown so the tab
    // fits there, as for a move; the tab is then placed with the free-area test.
    GridCell drop = clampToGrid(row, column);
    // The target may be the source tile itself. The tab then takes its top-left cell and the
    // source is put back after it.
    TileIdentifier* target = m_grid->cellAt(drop.row, drop.column);
    const TilePlacement* targetRecord = m_grid->placementOf(target);
    if (targetRecord)
        drop = targetRecord->topLeft();
    tabRecord.row = drop.row;
    tabRecord.column = drop.column;
    growToFit(drop.row, drop.column, tabRecord.rowSpan, tabRecord.columnSpan);

    CGrid working;
    m_grid->copyTilesBeforeCell(drop.row, drop.column, &working);
    placeTile(tabRecord, drop.row, drop.column, &working);
    m_grid->renumber();

    QList<CGrid::RankedTile> putBack;
    if (targetRecord) {
        putBack = m_grid->tilesAfter(target);
        sortByRank(putBack);
        // The target goes first, so it gets the nearest free area after the tab. If a source at
        // (0, 0) with a neighbour at (0, 1) is also the target and all are 1 x 1 in 3 columns, the
        // tab takes (0, 0), the source (0, 1) and the neighbour (0, 2).
        putBack.prepend({target, m_grid->readingOrderOf(target)});
    } else {
        putBack = m_grid->tilesAfterCell(drop.row, drop.column);
        sortByRank(putBack);
    }
    for (const CGrid::RankedTile& tile : qAsConst(putBack)) {
        const TilePlacement record = *m_grid->placementOf(tile.first);
        // Unlike a move, this tries each tile's old cell without comparing it with the last tile,
        // so a tile stays put wherever its area is still free.
        placeTile(record, record.row, record.column, &working);
    }

    m_grid->assignFrom(working);
    publishLayout();
}

void CGridLayoutManager::unmergeTile(TileIdentifier* source)
{
    // Pulling a whole tile out of itself leaves the layout as it is.
    Q_UNUSED(source);
}

void CGridLayoutManager::removeTile(TileIdentifier* id)
{
    if (!id)
        return;
    const TileIdentifier names = *id;
    // The other tiles keep their cells and no signal is emitted from here.
    if (const TilePlacement* own = m_grid->placementFor(names))
        m_grid->removePlacement(TilePlacement(*own));
}
