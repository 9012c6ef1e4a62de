#pragma once

#include <QColor>

#include "CPositionConfidenceTypes.h"
#include "GridTypes.h"

// The DOP plot's colour tables: bar colours by (item kind, DOP kind) and
// element colours by item kind, with one element table for the full view and
// one for every other tile size. The tables are process-wide and built on
// first use, once per band, and never change afterwards; which band and tile
// size a look-up uses belongs to the plot that asks, so plots in different
// bands each get their own colours. GUI thread only.
class CPositionConfidenceColors
{
public:
    CPositionConfidenceColors() = delete;

    // The colour of an item kind in a state (0 or 1), for a band and tile size.
    static QColor elementColor(int kind, int state, eDopBand band, GRIDSquaredTileSize tileSize);
    // The colour of a bar of one DOP kind in a state.
    static QColor barColor(int kind, DOP_TYPE type, int state);
    // The plot background and text colour of a band.
    static QColor bandBackground(eDopBand band);
    static QColor bandTextColor(eDopBand band);
};
