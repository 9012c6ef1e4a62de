/*
 * Checks a CGrid against itself and turns its layout into text for test failures.
 * gridInconsistency() first walks the cells and counts how many each tile identifier holds, then
 * walks the placements and compares them with those counts. VERIFY_GRID_CONSISTENT joins both
 * functions, so a failed check prints the problem together with the layout.
 */
#pragma once

#include "CGrid.h"
#include "CGridLayoutManager.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

// Empty when the grid is consistent; otherwise what is wrong: every tile's
// cells inside the grid, no cell claimed twice, every cell's tile known, and
// every placed tile findable by its names.
inline QString gridInconsistency(const CGrid& grid)
{
    const GridDimensions size = grid.dimensions();
    // Keyed by pointer: a tile is the same tile only if its cells and its placement share one
    // TileIdentifier object.
    QHash<const TileIdentifier*, int> cellsHeld;
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) {
            const TileIdentifier* id = grid.cellAt(r, c);
            if (!id)
                continue;
            if (!grid.holds(id))
                return QString("cell (%1,%2) holds a tile the grid has no record of").arg(r).arg(c);
            ++cellsHeld[id];
        }
    }
    for (const TilePlacement* p : grid.placements()) {
        if (!p->identifier || p->identifier->isEmpty())
            return QString("a placed tile has no names");
        const QString name = p->identifier->join('+');
        // The bounds are checked before the loops below, so cellAt() is asked only for cells
        // inside the grid.
        if (p->row < 0 || p->column < 0 || p->row + int(p->rowSpan) > size.rows
            || p->column + int(p->columnSpan) > size.columns)
            return QString("tile %1 at (%2,%3) %4x%5 reaches outside the %6x%7 grid")
                .arg(name).arg(p->row).arg(p->column).arg(p->rowSpan).arg(p->columnSpan)
                .arg(size.rows).arg(size.columns);
        for (int r = p->row; r < p->row + int(p->rowSpan); ++r) {
            for (int c = p->column; c < p->column + int(p->columnSpan); ++c) {
                if (grid.cellAt(r, c) != p->identifier)
                    return QString("cell (%1,%2) of tile %3 is not held by it").arg(r).arg(c).arg(name);
            }
        }
        // The area is known to be fully held here, so a different count means cells elsewhere. A
        // 4x4 tile with 17 cells has one stray cell.
        if (cellsHeld.value(p->identifier) != int(p->rowSpan * p->columnSpan))
            return QString("tile %1 holds cells outside its area").arg(name);
        if (grid.placementFor(*p->identifier) != p)
            return QString("tile %1 cannot be found by its names").arg(name);
        if (grid.readingOrderOf(p->identifier) < 1)
            return QString("tile %1 has no reading order").arg(name);
    }
    return QString();
}

// "A:0,0,4x4 B+X:0,4,4x4" sorted by names, then " | rows x columns".
inline QString describeLayout(const CGrid& grid)
{
    QStringList tiles;
    for (const TilePlacement* p : grid.placements()) {
        // A null identifier is printed instead of followed, because this text is also built for
        // grids that have just failed the check.
        tiles << QString("%1:%2,%3,%4x%5")
                     .arg(p->identifier ? p->identifier->join('+') : QString("<null>"))
                     .arg(p->row).arg(p->column).arg(p->rowSpan).arg(p->columnSpan);
    }
    std::sort(tiles.begin(), tiles.end());
    const GridDimensions size = grid.dimensions();
    return tiles.join(' ') + QString(" | %1x%2").arg(size.rows).arg(size.columns);
}

// QVERIFY2 returns from the enclosing function on failure, so use this in a test function
// returning void. The argument appears twice in the body and should have no side effects.
#define VERIFY_GRID_CONSISTENT(grid)                                                             \
    do {                                                                                         \
        const QString problem = gridInconsistency(grid);                                         \
        QVERIFY2(problem.isEmpty(), qPrintable(problem + " in " + describeLayout(grid)));         \
    } while (false)
