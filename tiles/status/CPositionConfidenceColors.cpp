/*
 * Answers the DOP plot's colour look-ups from maps keyed by item kind, whose entries are small
 * colour maps of their own. A full-view look-up tries the full-view table first and falls back to
 * the table of the other sizes, so the full-view table lists just the kinds it sets itself. Each
 * look-up ends in fromEntry(), which settles missing entries and makes the colour opaque.
 */
#include "CPositionConfidenceColors.h"

#include <QPair>

#include "CPositionConfidencePlot.h"
#include "SkyPlotColors.h"

namespace {

// Every table entry holds its colour under this key.
constexpr int kEntryKey = 2;
// Grey, returned when a look-up finds no entry for the kind or DOP type.
const QColor kMissingColor(150, 150, 150);

using ColorMap = QMap<int, QColor>;
using ElementTable = QMap<int, ColorMap>;

struct BarColour
{
    DOP_TYPE type;
    const char* colour;
};
constexpr BarColour kBarColours[] = {
    {CPSRDOP::GDOP, "#916B04"}, {CPSRDOP::PDOP, "#006A9A"}, {CPSRDOP::HDOP, "#AE0201"},
    {CPSRDOP::VDOP, "#5C850F"}, {CPSRDOP::TDOP, "#622083"},
};

ColorMap entry(const QColor& colour)
{
    return makeColorMap({kEntryKey}, {colour});
}

// Entries built by entry() hold their colour under kEntryKey, so the state makes no difference to
// them; it counts just for a map without that key. An unknown kind arrives here as an empty map
// and gives grey. Alpha is forced to 255 because the plot sets transparency through item opacity.
QColor fromEntry(const ColorMap& map, int state)
{
    QColor colour = map.contains(kEntryKey) ? map.value(kEntryKey) : map.value(state, kMissingColor);
    colour.setAlpha(255);
    return colour;
}

ElementTable buildOtherSizesTable(eDopBand band)
{
    const QColor text = CPositionConfidenceColors::bandTextColor(band);
    ElementTable table;
    table.insert(CPositionConfidencePlot::Legend, entry(QColor(0, 0, 0)));
    table.insert(CPositionConfidencePlot::GridLines, entry(QColor(60, 70, 50)));
    table.insert(CPositionConfidencePlot::TickLabels, entry(text));
    table.insert(CPositionConfidencePlot::BarLabels, entry(text));
    table.insert(CPositionConfidencePlot::PlotBackground,
                 entry(CPositionConfidenceColors::bandBackground(band)));
    return table;
}

ElementTable buildFullViewTable(eDopBand band)
{
    ElementTable table;
    table.insert(CPositionConfidencePlot::TickLabels, entry(QColor(10, 10, 10)));
    table.insert(CPositionConfidencePlot::BarLabels, entry(QColor(10, 10, 10)));
    table.insert(CPositionConfidencePlot::PlotBackground,
                 entry(CPositionConfidenceColors::bandBackground(band)));
    return table;
}

// One table per band, built the first time the band is asked for.
const ElementTable& otherSizesTable(eDopBand band)
{
    // The returned reference points into this static map, so it stays usable after the call.
    static QMap<int, ElementTable> tables;
    auto it = tables.find(band);
    if (it == tables.end())
        it = tables.insert(band, buildOtherSizesTable(band));
    return *it;
}

const ElementTable& fullViewTable(eDopBand band)
{
    static QMap<int, ElementTable> tables;
    auto it = tables.find(band);
    if (it == tables.end())
        it = tables.insert(band, buildFullViewTable(band));
    return *it;
}

} // namespace

QColor CPositionConfidenceColors::bandBackground(eDopBand band)
{
    switch (band) {
    case eDopBandAverage:
        return QColor(222, 224, 206);
    case eDopBandBad:
        return QColor(219, 210, 228);
    // Bands other than average and bad share this background.
    default:
        return QColor(196, 222, 236);
    }
}

QColor CPositionConfidenceColors::bandTextColor(eDopBand band)
{
    return band == eDopBandAverage ? QColor(Qt::black) : QColor(Qt::white);
}

QColor CPositionConfidenceColors::elementColor(int kind, int state, eDopBand band,
                                               GRIDSquaredTileSize tileSize)
{
    if (tileSize == eFullViewTile) {
        const ElementTable& full = fullViewTable(band);
        // Legend and GridLines are not in the full-view table, so in the full view they take their
        // colours from the table below.
        if (full.contains(kind))
            return fromEntry(full.value(kind), state);
    }
    return fromEntry(otherSizesTable(band).value(kind), state);
}

// The table is filled for the Bars kind alone, so another kind, or a DOP type that kBarColours
// does not list, gives the grey fallback.
QColor CPositionConfidenceColors::barColor(int kind, DOP_TYPE type, int state)
{
    static QMap<QPair<int, int>, ColorMap> table;
    if (table.isEmpty()) {
        for (const BarColour& bar : kBarColours)
            table.insert(qMakePair(int(CPositionConfidencePlot::Bars), int(bar.type)),
                         entry(QColor(bar.colour)));
    }
    return fromEntry(table.value(qMakePair(kind, int(type))), state);
}
