/*
 * Formats a number only once it has passed the finite and range check, and otherwise returns the
 * caller's text.
 */
#include "ShownValue.h"

#include <cmath>

bool isShownValue(double value, ShownRange range)
{
    // isfinite also keeps infinities out of a range whose own bounds are infinite.
    return std::isfinite(value) && value >= range.lowest && value <= range.highest;
}

QString shownNumber(double value, ShownRange range, char format, int precision, const QString& unavailable)
{
    if (!isShownValue(value, range))
        return unavailable;
    return QStringLiteral("%1").arg(value, 0, format, precision);
}
