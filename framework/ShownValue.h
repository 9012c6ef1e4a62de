#pragma once

#include <QString>

// The one check behind every number a tile shows from a receiver message: a
// value is shown only when it is finite and within the range its quantity
// can take; otherwise the tile shows its own "not available" text, and a
// status rule that judges it calls it bad. A message with corrupt bytes thus
// never puts "nan", "inf" or a forty-digit number on the screen.
struct ShownRange
{
    double lowest;
    double highest;
};

namespace ShownRanges {
constexpr ShownRange kLatitudeDeg{-90.0, 90.0};
constexpr ShownRange kLongitudeDeg{-180.0, 180.0};
// Receivers give no fix far above 18 km; the bound leaves room all the same.
constexpr ShownRange kHeightM{-1.0e5, 1.0e5};
constexpr ShownRange kDeviationM{0.0, 1.0e5};
constexpr ShownRange kAgeS{0.0, 1.0e6};
// Attitude and heading angles, at most a full turn either way.
constexpr ShownRange kAngleDeg{-360.0, 360.0};
// Where a satellite stands.
constexpr ShownRange kAzimuthDeg{0.0, 360.0};
constexpr ShownRange kElevationDeg{-90.0, 90.0};
// Dilutions of precision; receivers give 9999 for one they have none of.
constexpr ShownRange kDop{0.0, 1.0e5};
// Anything else: at most seven digits before the point.
constexpr ShownRange kAny{-1.0e7, 1.0e7};
// Counts of satellites, channels and the like.
constexpr ShownRange kCount{0.0, 1.0e4};
} // namespace ShownRanges

// Finite and lowest <= value <= highest.
bool isShownValue(double value, ShownRange range = ShownRanges::kAny);
// QString::arg(value, 0, format, precision) for a value isShownValue, else
// `unavailable`.
QString shownNumber(double value, ShownRange range, char format, int precision, const QString& unavailable);
