#pragma once

#include "GridTypes.h"

#include <QList>
#include <QObject>
#include <QRect>

class CGrid;

// A tile waiting for enough columns to be placed.
struct PendingTile
{
    unsigned int rowSpan = 0;
    unsigned int columnSpan = 0;
    TileIdentifier identifier; // the manager's own copy of the names
    int row = -1;              // requested top-left cell, -1 for none
    int column = -1;
    QRect savedRect;           // pixel rectangle the tile came with; null when none
};

// Decides where the tiles of one tile view go and publishes their cell
// rectangles. Owns its grid and the pending tiles. GUI thread only.
class CGridLayoutManager : public QObject
{
    Q_OBJECT

public:
    explicit CGridLayoutManager(QObject* parent = nullptr);
    ~CGridLayoutManager() override;

    // True when placed; false when set aside until the grid is wide enough.
    // row and column are a saved top-left cell, or -1.
    bool insertTile(const TileIdentifier* names, unsigned int rowSpan, unsigned int columnSpan,
                    const QRect& savedRect = QRect(), int row = -1, int column = -1);
    // Returns the grid's size after the change; never smaller than its tiles or 1 x 1.
    GridDimensions setGridSize(int rows, int columns);
    // (last row, last column) covered by any tile; (0, 0) for an empty grid.
    GridCell usedExtent() const;
    TileIdentifier* cellAt(int row, int column) const;
    const TilePlacement* placementFor(const TileIdentifier& names) const;

    const CGrid& grid() const { return *m_grid; }
    const QList<PendingTile*>& pendingTiles() const { return m_pending; }

public slots:
    void moveTileTo(TileIdentifier* id, uint row, uint column);
    void resizeTile(TileIdentifier* id, uint rowSpan, uint columnSpan);
    void mergeTile(TileIdentifier* idSources, TileIdentifier* idDestination);
    void mergeTile(QString tile, TileIdentifier* destination);
    void unmergeTile(QString tab, uint row, uint column);
    void unmergeTile(TileIdentifier* source);
    void removeTile(TileIdentifier* id);
    void publishLayout();

signals:
    // One tile's cells; rect is null unless the tile arrived with a saved rectangle.
    // The identifier is the grid's own list, valid until the next move, resize or unmerge.
    void tileData(TileIdentifier* id, uint row, uint column, uint rowSpan, uint columnSpan,
                  QRect rect = QRect());
    void gridGeometry(uint rows, uint columns);

private:
    TileIdentifier* placeTile(const TilePlacement& record, int row, int column, CGrid* target);
    TileIdentifier* placeAfter(const TilePlacement& record, CGrid* target);
    TileIdentifier* placeAfterReference(const TilePlacement& record, CGrid* target,
                                        const TileIdentifier* reference, bool replaceOthers);
    void replaceDisplaced(QList<TileIdentifier*> displaced, const TileIdentifier* own,
                          CGrid* target);
    void placeInWorkingGrid(const TilePlacement& record, int row, int column, CGrid* working);
    void growToFit(int row, int column, unsigned int rowSpan, unsigned int columnSpan);
    GridCell clampToGrid(uint row, uint column) const;

    void addPendingTile(const TileIdentifier& names, unsigned int rowSpan, unsigned int columnSpan,
                        int row, int column, const QRect& savedRect);
    bool insertPendingTile(const PendingTile& entry);
    void insertPendingTiles();
    void resizeGrid(int rows, int columns);
    void emitTile(const TileIdentifier* id, const QRect& rect);

    CGrid* m_grid = nullptr;
    QList<PendingTile*> m_pending;
};
