/*
 * Keeps tiles on a matrix of rows and columns and finds room for new ones. The cells hold the
 * identifier covering each position, the placement records hold each tile's area, and the reading
 * order holds a rank per tile. Inserting or removing a placement updates all three and ends in
 * renumber, whereas resizing, removing rows or columns and setCell change the matrix alone. The
 * free-area searches scan the cells, take the last tile from the ranks, and enlarge the grid up to
 * kMaxExtent when nothing fits.
 */
#include "CGrid.h"

#include <QHash>
#include <QSet>

#include <algorithm>

CGrid::CGrid(QObject* parent) : QObject(parent) {}

CGrid::~CGrid()
{
    // The grid owns its placement records; the cells and ranks refer to tiles only by identifier
    // pointer.
    qDeleteAll(m_placements);
}

void CGrid::reset()
{
    m_cells = QVector<QVector<TileIdentifier*>>(m_rows, QVector<TileIdentifier*>(m_columns, nullptr));
}

// Empties every cell even when the size stays the same. Records and ranks remain, so
// clearPlacements must be called too where the old tiles have to go.
void CGrid::setDimensions(int rows, int columns)
{
    m_rows = std::clamp(rows, 0, kMaxExtent);
    m_columns = std::clamp(columns, 0, kMaxExtent);
    reset();
}

void CGrid::appendRows(int n)
{
    // Cutting n to the room left keeps m_rows within kMaxExtent; a full grid or a negative n
    // leaves nothing to add.
    n = std::min(n, kMaxExtent - m_rows);
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i)
        m_cells.append(QVector<TileIdentifier*>(m_columns, nullptr));
    m_rows += n;
}

void CGrid::appendColumns(int n)
{
    n = std::min(n, kMaxExtent - m_columns);
    if (n <= 0)
        return;
    for (auto& row : m_cells)
        row.insert(row.size(), n, nullptr);
    // The count grows even while the matrix has no rows; appendRows then makes its rows this wide.
    m_columns += n;
}

namespace {

void addDistinct(QList<TileIdentifier*>& list, TileIdentifier* identifier)
{
    if (identifier && !list.contains(identifier))
        list.append(identifier);
}

} // namespace

// Returns each tile that had a cell in the removed rows, even one that reaches beyond them.
// Records and ranks stay as they were, so the caller has to deal with the returned tiles.
QList<TileIdentifier*> CGrid::removeRows(int count, int first)
{
    QList<TileIdentifier*> removed;
    if (count < 0 || first < 0 || first >= m_rows)
        return removed;
    // The 64-bit sum cannot overflow, so a huge count just means "to the end": first 2 and count 9
    // in a 5-row grid give end 5, and three rows go.
    const int end = int(std::min<qint64>(qint64(first) + count, m_rows));
    for (int r = first; r < end; ++r) {
        for (TileIdentifier* id : m_cells[r])
            addDistinct(removed, id);
    }
    m_cells.remove(first, end - first);
    m_rows -= end - first;
    return removed;
}

QList<TileIdentifier*> CGrid::removeColumns(int count, int first)
{
    QList<TileIdentifier*> removed;
    if (count < 0 || first < 0 || first >= m_columns)
        return removed;
    const int end = int(std::min<qint64>(qint64(first) + count, m_columns));
    for (auto& row : m_cells) {
        for (int c = first; c < end; ++c)
            addDistinct(removed, row[c]);
        row.remove(first, end - first);
    }
    m_columns -= end - first;
    return removed;
}

TileIdentifier* CGrid::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return nullptr;
    return m_cells[row][column];
}

void CGrid::setCell(int row, int column, TileIdentifier* identifier)
{
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return;
    m_cells[row][column] = identifier;
}

bool CGrid::isAreaFree(int row, int column, unsigned int rowSpan, unsigned int columnSpan) const
{
    // This comes before the bounds test, so an empty span counts as free even outside the grid.
    if (rowSpan == 0 || columnSpan == 0)
        return true;
    // The area must lie wholly inside: in a 4-row grid, row 3 with a span of 2 gives 5 and is
    // refused. This also keeps the int casts below in range.
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns
        || qint64(row) + rowSpan > m_rows || qint64(column) + columnSpan > m_columns)
        return false;
    for (int r = row; r < row + int(rowSpan); ++r) {
        for (int c = column; c < column + int(columnSpan); ++c) {
            if (m_cells[r][c])
                return false;
        }
    }
    return true;
}

// Compares by identifierMatches, so a separate identifier object with matching names finds the
// record; placementOf and holds need the very same pointer.
TilePlacement* CGrid::placementFor(const TileIdentifier& names) const
{
    for (TilePlacement* placement : m_placements) {
        if (identifierMatches(placement->identifier, names))
            return placement;
    }
    return nullptr;
}

TilePlacement* CGrid::placementOf(const TileIdentifier* identifier) const
{
    return m_placements.value(const_cast<TileIdentifier*>(identifier), nullptr);
}

bool CGrid::holds(const TileIdentifier* identifier) const
{
    return identifier && m_placements.contains(const_cast<TileIdentifier*>(identifier));
}

int CGrid::readingOrderOf(const TileIdentifier* identifier) const
{
    return m_readingOrder.value(const_cast<TileIdentifier*>(identifier), 0);
}

// Stores its own copy of the record and writes its identifier into the cells. Tiles that lose
// cells are returned but keep their records and ranks, so the caller decides what becomes of them.
QList<TileIdentifier*> CGrid::insertPlacement(const TilePlacement& record, TilePlacement** inserted)
{
    auto* copy = new TilePlacement(record);
    if (!copy->identifier)
        copy->identifier = new TileIdentifier;
    QList<TileIdentifier*> overwritten;
    // The area is clipped to the matrix: row 2 with a span of 3 in a 4-row grid fills rows 2 and
    // 3. The record keeps its full span, and one wholly outside gets no cell.
    const int lastRow = int(std::min<qint64>(qint64(copy->row) + copy->rowSpan, m_rows));
    const int lastColumn = int(std::min<qint64>(qint64(copy->column) + copy->columnSpan, m_columns));
    for (int r = std::max(copy->row, 0); r < lastRow; ++r) {
        for (int c = std::max(copy->column, 0); c < lastColumn; ++c) {
            addDistinct(overwritten, m_cells[r][c]);
            m_cells[r][c] = copy->identifier;
        }
    }
    m_placements.insert(copy->identifier, copy);
    // The 0 is a placeholder until renumber gives the real rank.
    m_readingOrder.insert(copy->identifier, 0);
    renumber();
    if (inserted)
        *inserted = copy;
    return overwritten;
}

// Looks the tile up by name and works from the grid's own record, so the row and spans in the
// argument do not matter. If the argument is that stored record itself, it is gone after the call.
QList<TileIdentifier*> CGrid::removePlacement(const TilePlacement& record)
{
    QList<TileIdentifier*> met;
    if (!record.identifier)
        return met;
    TilePlacement* own = placementFor(*record.identifier);
    if (!own)
        return met;
    TileIdentifier* ownId = own->identifier;
    const int lastRow = int(std::min<qint64>(qint64(own->row) + own->rowSpan, m_rows));
    const int lastColumn = int(std::min<qint64>(qint64(own->column) + own->columnSpan, m_columns));
    const int firstRow = std::max(own->row, 0);
    const int firstColumn = std::max(own->column, 0);
    // A tile whose cells were all taken over by others must not clear them. If it still has one
    // cell, its whole area is emptied, and the other tiles found there are returned.
    bool stillPresent = false;
    for (int r = firstRow; r < lastRow && !stillPresent; ++r) {
        for (int c = firstColumn; c < lastColumn && !stillPresent; ++c)
            stillPresent = m_cells[r][c] == ownId;
    }
    if (stillPresent) {
        for (int r = firstRow; r < lastRow; ++r) {
            for (int c = firstColumn; c < lastColumn; ++c) {
                if (m_cells[r][c] != ownId)
                    addDistinct(met, m_cells[r][c]);
                m_cells[r][c] = nullptr;
            }
        }
    }
    // Both lookups drop the identifier before the record is deleted, so renumber meets no dead
    // record.
    m_placements.remove(ownId);
    m_readingOrder.remove(ownId);
    delete own;
    renumber();
    return met;
}

void CGrid::clearPlacements()
{
    qDeleteAll(m_placements);
    m_placements.clear();
    m_readingOrder.clear();
    reset();
}

void CGrid::renumber()
{
    // One row-major pass: a tile's rank is 1 plus the number of distinct tiles
    // seen in the cells before its top-left cell.
    QHash<qint64, QList<TileIdentifier*>> byTopLeft;
    // Row and column are packed into one key, with the row in the upper 32 bits. Records sharing a
    // top-left cell land in one list and get the same rank.
    for (TilePlacement* placement : m_placements) {
        if (placement->row >= 0 && placement->column >= 0)
            byTopLeft[(qint64(placement->row) << 32) | quint32(placement->column)].append(placement->identifier);
    }

    QSet<TileIdentifier*> seen;
    int remaining = m_placements.size();
    for (int r = 0; r < m_rows && remaining > 0; ++r) {
        for (int c = 0; c < m_columns && remaining > 0; ++c) {
            const auto it = byTopLeft.constFind((qint64(r) << 32) | quint32(c));
            if (it != byTopLeft.cend()) {
                // The rank is taken before this cell's tile joins the seen set. With A covering
                // (0,0) and (1,0), B at (0,1) and C at (1,1), the set holds A and B when C is
                // reached, so C gets 3.
                for (TileIdentifier* id : it.value())
                    m_readingOrder[id] = seen.size() + 1;
                remaining -= it.value().size();
            }
            if (m_cells[r][c])
                seen.insert(m_cells[r][c]);
        }
    }
    // Records whose top-left cell lies outside the matrix come after everything.
    if (remaining > 0) {
        // The scan stops early only when no record remains, so here it has covered the whole
        // matrix. The records outside it all share one rank.
        for (TilePlacement* placement : m_placements) {
            if (placement->row < 0 || placement->column < 0 || placement->row >= m_rows
                || placement->column >= m_columns)
                m_readingOrder[placement->identifier] = seen.size() + 1;
        }
    }
}

TileIdentifier* CGrid::lastTile() const
{
    TileIdentifier* last = nullptr;
    int best = 0;
    for (auto it = m_readingOrder.cbegin(); it != m_readingOrder.cend(); ++it) {
        // Accepting the first entry whatever its rank means that null is returned only when there
        // are no tiles. On equal ranks the entry met first stays.
        if (!last || it.value() > best) {
            last = it.key();
            best = it.value();
        }
    }
    return last;
}

TileIdentifier* CGrid::previousTile(const TileIdentifier* identifier) const
{
    if (!holds(identifier))
        return nullptr;
    const int rank = readingOrderOf(identifier);
    TileIdentifier* previous = nullptr;
    int best = 0;
    for (auto it = m_readingOrder.cbegin(); it != m_readingOrder.cend(); ++it) {
        // Only strictly lower ranks count, so a tile sharing this one's rank is not its
        // predecessor, and a tile of the lowest rank gets null.
        if (it.value() < rank && (!previous || it.value() > best)) {
            previous = it.key();
            best = it.value();
        }
    }
    return previous;
}

// The result is not sorted by rank; each entry carries its rank for callers that need the order.
// An identifier the grid does not hold gives an empty list.
QList<CGrid::RankedTile> CGrid::tilesBefore(const TileIdentifier* identifier) const
{
    QList<RankedTile> result;
    if (!holds(identifier))
        return result;
    const int rank = readingOrderOf(identifier);
    for (auto it = m_readingOrder.cbegin(); it != m_readingOrder.cend(); ++it) {
        if (it.value() < rank)
            result.append({it.key(), it.value()});
    }
    return result;
}

QList<CGrid::RankedTile> CGrid::tilesAfter(const TileIdentifier* identifier) const
{
    QList<RankedTile> result;
    if (!holds(identifier))
        return result;
    const int rank = readingOrderOf(identifier);
    for (auto it = m_readingOrder.cbegin(); it != m_readingOrder.cend(); ++it) {
        if (it.value() > rank)
            result.append({it.key(), it.value()});
    }
    return result;
}

QList<CGrid::RankedTile> CGrid::ranked(const QList<TileIdentifier*>& identifiers) const
{
    QList<RankedTile> result;
    // An identifier put in by setCell without a record has no rank and is listed with 0.
    for (TileIdentifier* id : identifiers)
        result.append({id, m_readingOrder.value(id, 0)});
    return result;
}

// Collects tiles by the cells they cover, not by their top-left cell. A 2x2 tile at (0,0) is
// therefore both before cell (0,1), through (0,0), and after it, through (1,0).
QList<CGrid::RankedTile> CGrid::tilesBeforeCell(int row, int column) const
{
    QList<TileIdentifier*> found;
    for (int r = 0; r < m_rows && r <= row; ++r) {
        const int end = r < row ? m_columns : std::min(column, m_columns);
        for (int c = 0; c < end; ++c)
            addDistinct(found, m_cells[r][c]);
    }
    return ranked(found);
}

QList<CGrid::RankedTile> CGrid::tilesAfterCell(int row, int column) const
{
    QList<TileIdentifier*> found;
    for (int r = std::max(row, 0); r < m_rows; ++r) {
        // Only the given row starts behind the column; later rows count in full. A negative row
        // makes the whole grid count.
        const int begin = r > row ? 0 : std::max(column + 1, 0);
        for (int c = begin; c < m_columns; ++c)
            addDistinct(found, m_cells[r][c]);
    }
    return ranked(found);
}

TileIdentifier* CGrid::lastTileLeftOf(int row, int column) const
{
    if (row < 0 || row >= m_rows)
        return nullptr;
    // A column beyond the right edge starts the search at the last one: column 10 in a 4-column
    // grid begins at 3.
    for (int c = std::min(column, m_columns) - 1; c >= 0; --c) {
        if (m_cells[row][c])
            return m_cells[row][c];
    }
    return nullptr;
}

bool CGrid::scan(unsigned int rowSpan, unsigned int columnSpan, GridCell start, GridCell* found) const
{
    if (start.row < 0) {
        start = {0, 0};
    }
    for (int r = start.row; r < m_rows; ++r) {
        // The start column applies to the first row only. A start past the right edge simply moves
        // on to the next row.
        for (int c = r == start.row ? std::max(start.column, 0) : 0; c < m_columns; ++c) {
            // The cell test is not redundant: isAreaFree accepts an empty span anywhere, and this
            // still demands a free top-left cell.
            if (!m_cells[r][c] && isAreaFree(r, c, rowSpan, columnSpan)) {
                *found = {r, c};
                return true;
            }
        }
    }
    return false;
}

void CGrid::ensureWideEnough(unsigned int columnSpan)
{
    // An area wider than the grid would never be found by adding rows.
    const int needed = int(std::max(columnSpan, 1u));
    if (needed > m_columns)
        appendColumns(needed - m_columns);
}

void CGrid::appendRowsForSpan(unsigned int rowSpan)
{
    // At least one row is asked for even with a span of 0, so the caller's loop makes progress
    // until the grid is full.
    appendRows(int(std::max(rowSpan, 1u)));
}

// Searches from just right of the last tile's top-left cell, adding rows until the area fits. In a
// 2x3 grid whose last tile is at (1,1), a 1x2 area does not fit at (1,2); one row is added and
// (2,0) is returned. The closing {0, 0} can be an occupied cell, so callers cannot take the result
// as proof of room.
GridCell CGrid::findFreeAreaAfterLast(unsigned int rowSpan, unsigned int columnSpan)
{
    ensureWideEnough(columnSpan);
    for (;;) {
        GridCell start{0, 0};
        if (TilePlacement* last = placementOf(lastTile()))
            start = {last->row, last->column + 1};
        GridCell found;
        if (scan(rowSpan, columnSpan, start, &found))
            return found;
        const int before = m_rows;
        appendRowsForSpan(rowSpan);
        // A grid at its largest holds no such area after the last tile: the
        // whole grid is searched once, else the first cell is the answer.
        if (m_rows == before)
            return scan(rowSpan, columnSpan, {0, 0}, &found) ? found : GridCell{0, 0};
    }
}

GridCell CGrid::findFreeAreaFrom(unsigned int rowSpan, unsigned int columnSpan, int row, int column)
{
    ensureWideEnough(columnSpan);
    if (row < 0 || column < 0)
        row = column = 0;
    // A position that even the largest grid could not hold is given up here, which also ensures
    // that the rows added below are granted in full.
    if (qint64(row) + rowSpan > kMaxExtent || qint64(column) + columnSpan > kMaxExtent)
        return findFreeAreaAfterLast(rowSpan, columnSpan);
    if (qint64(m_rows) < qint64(row) + rowSpan)
        appendRows(int(qint64(row) + rowSpan - m_rows));
    GridCell found;
    if (scan(rowSpan, columnSpan, {row, column}, &found))
        return found;
    // The fallback starts from the last tile, not the requested cell, so the answer can lie before
    // that cell. In a 3x3 grid with one tile at (0,0), asking for 1x2 from (2,2) gives (0,1).
    appendRowsForSpan(rowSpan);
    return findFreeAreaAfterLast(rowSpan, columnSpan);
}

GridCell CGrid::findFreeAreaAfter(unsigned int rowSpan, unsigned int columnSpan,
                                  const TilePlacement& record)
{
    ensureWideEnough(columnSpan);
    GridCell start{0, 0};
    // The position comes from the passed record, not the stored one; the grid is only asked
    // whether it holds that identifier. Otherwise the search starts at the first cell.
    if (holds(record.identifier))
        start = {record.row, record.column + 1};
    GridCell found;
    if (scan(rowSpan, columnSpan, start, &found))
        return found;
    appendRowsForSpan(rowSpan);
    return findFreeAreaAfterLast(rowSpan, columnSpan);
}

void CGrid::copyTilesBeforeCell(int row, int column, CGrid* target) const
{
    // Copying onto itself would clear the source before it is read.
    if (!target || target == this)
        return;
    target->clearPlacements();
    target->setDimensions(m_rows, m_columns);
    for (const RankedTile& tile : tilesBeforeCell(row, column)) {
        // Tiles without a record are skipped, as there is no area to copy.
        if (const TilePlacement* placement = placementOf(tile.first))
            target->insertPlacement(*placement);
    }
}

void CGrid::copyTilesBefore(const TileIdentifier* identifier, CGrid* target) const
{
    if (!target || target == this)
        return;
    target->clearPlacements();
    target->setDimensions(m_rows, m_columns);
    // An identifier this grid does not hold leaves the target empty but with this grid's
    // dimensions.
    for (const RankedTile& tile : tilesBefore(identifier)) {
        if (const TilePlacement* placement = placementOf(tile.first))
            target->insertPlacement(*placement);
    }
}

void CGrid::assignFrom(const CGrid& other)
{
    // On self-assignment clearPlacements would delete the very records to be copied.
    if (&other == this)
        return;
    clearPlacements();
    setDimensions(other.m_rows, other.m_columns);
    // The cells are rebuilt from the records, so changes made in the other grid through setCell
    // alone are not carried over.
    for (const TilePlacement* placement : other.m_placements)
        insertPlacement(*placement);
    renumber();
}
