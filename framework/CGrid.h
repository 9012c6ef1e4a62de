#pragma once

#include "GridTypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QVector>

// Occupancy of one tile grid: a rows x columns matrix of identifier pointers,
// the grid's own records of the placed tiles and each tile's rank in reading
// order. The grid owns its records; the identifier list of each record is the
// pointer found in its cells and used as key of both maps.
// GUI thread only.
class CGrid : public QObject
{
    Q_OBJECT

public:
    using RankedTile = QPair<TileIdentifier*, int>;
    // Rows or columns a grid may have: far more than any screen shows (a
    // cell is 75 px at 96 DPI), so a bad stored value cannot make the grid
    // eat the memory.
    static constexpr int kMaxExtent = 512;

    explicit CGrid(QObject* parent = nullptr);
    ~CGrid() override;

    // Size and cells. Growing and setting the size stop at kMaxExtent.
    void reset();
    void appendRows(int n);
    void appendColumns(int n);
    QList<TileIdentifier*> removeRows(int count, int first);
    QList<TileIdentifier*> removeColumns(int count, int first);
    TileIdentifier* cellAt(int row, int column) const;
    void setCell(int row, int column, TileIdentifier* identifier);
    GridDimensions dimensions() const { return {m_rows, m_columns}; }
    void setDimensions(int rows, int columns);

    bool isAreaFree(int row, int column, unsigned int rowSpan, unsigned int columnSpan) const;

    // Records.
    TilePlacement* placementFor(const TileIdentifier& names) const;
    // The grid's own record under one of its identifier pointers, or null.
    TilePlacement* placementOf(const TileIdentifier* identifier) const;
    bool holds(const TileIdentifier* identifier) const;
    QList<TilePlacement*> placements() const { return m_placements.values(); }
    int readingOrderOf(const TileIdentifier* identifier) const;
    // `inserted`, when given, receives the grid's own copy of the record.
    QList<TileIdentifier*> insertPlacement(const TilePlacement& record,
                                           TilePlacement** inserted = nullptr);
    QList<TileIdentifier*> removePlacement(const TilePlacement& record);
    void clearPlacements();
    void renumber();

    // Order queries; identifiers must be keys of this grid.
    TileIdentifier* lastTile() const;
    TileIdentifier* previousTile(const TileIdentifier* identifier) const;
    QList<RankedTile> tilesBefore(const TileIdentifier* identifier) const;
    QList<RankedTile> tilesAfter(const TileIdentifier* identifier) const;
    QList<RankedTile> tilesBeforeCell(int row, int column) const;
    QList<RankedTile> tilesAfterCell(int row, int column) const;
    TileIdentifier* lastTileLeftOf(int row, int column) const;

    // Free-area searches. They grow the grid at the bottom (and, for an area
    // wider than the grid, on the right) until an answer exists, so they
    // always end. A start cell beyond the largest grid counts as none: the
    // area is then searched after the last tile.
    GridCell findFreeAreaAfterLast(unsigned int rowSpan, unsigned int columnSpan);
    GridCell findFreeAreaFrom(unsigned int rowSpan, unsigned int columnSpan, int row, int column);
    GridCell findFreeAreaAfter(unsigned int rowSpan, unsigned int columnSpan,
                               const TilePlacement& record);

    // Working copies.
    void copyTilesBeforeCell(int row, int column, CGrid* target) const;
    void copyTilesBefore(const TileIdentifier* identifier, CGrid* target) const;
    void assignFrom(const CGrid& other);

private:
    bool scan(unsigned int rowSpan, unsigned int columnSpan, GridCell start, GridCell* found) const;
    void ensureWideEnough(unsigned int columnSpan);
    void appendRowsForSpan(unsigned int rowSpan);
    QList<RankedTile> ranked(const QList<TileIdentifier*>& identifiers) const;

    QVector<QVector<TileIdentifier*>> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    QMap<TileIdentifier*, int> m_readingOrder;
    QMap<TileIdentifier*, TilePlacement*> m_placements;
};
