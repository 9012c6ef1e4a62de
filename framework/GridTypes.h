#pragma once

#include <QMetaType>
#include <QStringList>

// Sizes a tile can take on the grid. Spans are always rows x columns.
enum GRIDSquaredTileSize : int
{
    eOneCellTile = 0,   // 1 x 1
    eSmallTile = 1,     // 2 x 2
    eMediumTile = 2,    // 4 x 4
    eLargeTile = 3,     // 8 x 8
    eSixByFourTile = 4, // 6 rows x 4 columns
    eFullViewTile = 5,  // shown in the full-view dock; placed as 4 x 4
    eNoTileSize = 6     // no size yet; placed as 4 x 4
};

// The widget ids of the tiles in one grid slot: one id, or one per tab of a
// merged tile in the order they joined. Travels by pointer; every owner keeps
// its own list, so slots are found by matching names, never by pointer.
using TileIdentifier = QStringList;

struct TileSpan
{
    unsigned int rowSpan = 0;
    unsigned int columnSpan = 0;
    bool operator==(const TileSpan& other) const
    {
        return rowSpan == other.rowSpan && columnSpan == other.columnSpan;
    }
};

struct GridCell
{
    int row = -1;
    int column = -1;
    bool operator==(const GridCell& other) const { return row == other.row && column == other.column; }
    bool operator!=(const GridCell& other) const { return !(*this == other); }
    // Row-major reading order: the earlier row, then the smaller column.
    bool comesBefore(const GridCell& other) const
    {
        return row < other.row || (row == other.row && column < other.column);
    }
};

struct GridDimensions
{
    int rows = 0;
    int columns = 0;
    bool operator==(const GridDimensions& other) const
    {
        return rows == other.rows && columns == other.columns;
    }
};

// Span of a size; sizes without their own entry (full view, none, unknown
// values) take the medium 4 x 4 span.
TileSpan tileSpan(GRIDSquaredTileSize size);
// The first size, in ascending order, whose span is (rowSpan, columnSpan);
// medium when none is.
GRIDSquaredTileSize tileSizeForSpan(int rowSpan, int columnSpan);

// Same number of names (at least one) and every name of `names` present in
// `candidate`; order ignored. Null never matches.
bool identifierMatches(const TileIdentifier* candidate, const TileIdentifier& names);
// Both non-null and the same names in the same order.
bool identifiersEqual(const TileIdentifier* a, const TileIdentifier* b);
// Names of a followed by those of b; null when a is null. Caller owns the result.
TileIdentifier* joinIdentifiers(const TileIdentifier* a, const TileIdentifier* b);

// The grid's record of one placed tile. Owns its identifier list; a copy gets
// a list of its own.
class TilePlacement
{
public:
    TilePlacement() = default;
    TilePlacement(const TileIdentifier& names, int row, int column, unsigned int rowSpan,
                  unsigned int columnSpan);
    TilePlacement(const TilePlacement& other);
    TilePlacement& operator=(const TilePlacement& other);
    ~TilePlacement();

    // Appends a name unless an equal one is present; a record without a list gets one.
    void addName(const QString& name);
    // Removes the first equal name, if any.
    void removeName(const QString& name);
    // Copies the names of `names`; null leaves the record without a list.
    void setNames(const TileIdentifier* names);
    void setName(const QString& name);

    GridCell topLeft() const { return {row, column}; }
    bool hasPosition() const { return row >= 0 && column >= 0; }

    TileIdentifier* identifier = nullptr;
    int row = -1;
    int column = -1;
    unsigned int rowSpan = 0;
    unsigned int columnSpan = 0;
};

Q_DECLARE_METATYPE(GRIDSquaredTileSize)
Q_DECLARE_METATYPE(TileIdentifier*)
