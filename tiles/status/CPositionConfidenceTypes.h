#pragma once

#include <QMap>
#include <QMetaType>

#include "CPSRDOP.h"
#include "ShownValue.h"

// The kinds of dilution of precision, as the PSRDOP decoder numbers them:
// 0 GDOP, 1 PDOP, 2 HDOP, 3 VDOP, 4 TDOP, 5 HTDOP.
using DOP_TYPE = CPSRDOP::DOP_TYPE;
// The DOP values the position confidence agent hands its tile, scenes and plot.
using CPositionConfidenceDopMap = QMap<DOP_TYPE, qreal>;

// The tile's colour band, chosen by the largest DOP.
enum eDopBand : int
{
    eDopBandExcellent = 0, // below 3
    eDopBandAverage = 1,   // 3 up to but not including 5
    eDopBandBad = 2,       // 5 and above
    eDopBandNoData = 3
};

// The thresholds between the bands.
constexpr double kDopAverageFrom = 3.0;
constexpr double kDopBadFrom = 5.0;

// The band of one DOP value; one the tile cannot show (no number, negative,
// absurdly large: a corrupt message) reads "NA" and counts as Bad.
inline eDopBand dopBandOf(double value)
{
    if (!isShownValue(value, ShownRanges::kDop) || value >= kDopBadFrom)
        return eDopBandBad;
    if (value >= kDopAverageFrom)
        return eDopBandAverage;
    return eDopBandExcellent;
}

Q_DECLARE_METATYPE(CPositionConfidenceDopMap)
