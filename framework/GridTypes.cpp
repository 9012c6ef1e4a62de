/*
 * Converts between tile sizes and grid spans, compares and joins tile name lists, and manages the
 * list each placement record owns. Both span conversions read one shared table and fall back to
 * medium. The record's copy operations and setters keep its identifier either null or a heap list
 * of its own, which the destructor deletes.
 */
#include "GridTypes.h"

#include <QMap>

namespace {

struct SpanEntry
{
    GRIDSquaredTileSize size;
    TileSpan span;
};

// Filled in this order on first use and never changed afterwards.
const SpanEntry kSpanTable[] = {
    {eLargeTile, {8, 8}},
    {eMediumTile, {4, 4}},
    {eSmallTile, {2, 2}},
    {eOneCellTile, {1, 1}},
    {eSixByFourTile, {6, 4}},
};

const QMap<GRIDSquaredTileSize, TileSpan>& spanMap()
{
    static const QMap<GRIDSquaredTileSize, TileSpan> map = [] {
        QMap<GRIDSquaredTileSize, TileSpan> m;
        for (const SpanEntry& entry : kSpanTable)
            m.insert(entry.size, entry.span);
        return m;
    }();
    return map;
}

} // namespace

TileSpan tileSpan(GRIDSquaredTileSize size)
{
    const auto& map = spanMap();
    // A size without an entry takes the medium span, so eFullViewTile gives 4 x 4.
    return map.value(size, map.value(eMediumTile));
}

GRIDSquaredTileSize tileSizeForSpan(int rowSpan, int columnSpan)
{
    // The map iterates in ascending size order.
    const auto& map = spanMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Rows and columns are not interchangeable: (6, 4) gives eSixByFourTile, while (4, 6) has
        // no entry and gives medium.
        if (int(it.value().rowSpan) == rowSpan && int(it.value().columnSpan) == columnSpan)
            return it.key();
    }
    return eMediumTile;
}

bool identifierMatches(const TileIdentifier* candidate, const TileIdentifier& names)
{
    // Equal length plus every name found makes lists of distinct names match in any order: "a",
    // "b" matches "b", "a". Empty lists never match, not even each other.
    if (!candidate || names.isEmpty() || candidate->size() != names.size())
        return false;
    for (const QString& name : names) {
        if (!candidate->contains(name))
            return false;
    }
    return true;
}

bool identifiersEqual(const TileIdentifier* a, const TileIdentifier* b)
{
    return a && b && *a == *b;
}

TileIdentifier* joinIdentifiers(const TileIdentifier* a, const TileIdentifier* b)
{
    if (!a)
        return nullptr;
    auto* joined = new TileIdentifier(*a);
    if (b)
        joined->append(*b);
    return joined;
}

TilePlacement::TilePlacement(const TileIdentifier& names, int row, int column,
                             unsigned int rowSpan, unsigned int columnSpan)
    : identifier(new TileIdentifier(names)), row(row), column(column), rowSpan(rowSpan),
      columnSpan(columnSpan)
{
}

// The list is cloned because both records delete their own; a shared pointer would be freed twice.
TilePlacement::TilePlacement(const TilePlacement& other)
    : identifier(other.identifier ? new TileIdentifier(*other.identifier) : nullptr),
      row(other.row), column(other.column), rowSpan(other.rowSpan), columnSpan(other.columnSpan)
{
}

TilePlacement& TilePlacement::operator=(const TilePlacement& other)
{
    if (this != &other) {
        // Copies the names into the existing list if there is one, so the identifier keeps its
        // address; a null source deletes it.
        setNames(other.identifier);
        row = other.row;
        column = other.column;
        rowSpan = other.rowSpan;
        columnSpan = other.columnSpan;
    }
    return *this;
}

TilePlacement::~TilePlacement()
{
    delete identifier;
}

void TilePlacement::addName(const QString& name)
{
    if (!identifier)
        identifier = new TileIdentifier;
    if (!identifier->contains(name))
        identifier->append(name);
}

void TilePlacement::removeName(const QString& name)
{
    // Removing the last name leaves an empty list, not a null one.
    if (identifier)
        identifier->removeOne(name);
}

void TilePlacement::setNames(const TileIdentifier* names)
{
    if (!names) {
        delete identifier;
        identifier = nullptr;
        return;
    }
    // The record's own list may be passed in; there is nothing to copy then.
    if (names == identifier)
        return;
    if (!identifier)
        identifier = new TileIdentifier;
    *identifier = *names;
}

void TilePlacement::setName(const QString& name)
{
    if (!identifier)
        identifier = new TileIdentifier;
    *identifier = TileIdentifier{name};
}
