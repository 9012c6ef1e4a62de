/*
 * Compares INS value records field by field and converts a translation to the frame editor's
 * layout. Equality is exact, without tolerance: the smallest difference in a value counts as a
 * change, and a NaN equals nothing, not even itself.
 */
#pragma once

#include <algorithm>

#include "CInsCommands.h"
#include "FusorConfigTypes.h"

// Comparisons of the INS values the review page edits with what the
// receiver reports, and a translation as its frame editor holds it.
namespace FusorReviewValues {

inline bool sameRotation(const CSetInsRotationLogData& a, const CSetInsRotationLogData& b)
{
    return a.rotationType == b.rotationType && a.x == b.x && a.y == b.y && a.z == b.z && a.xStdDev == b.xStdDev
           && a.yStdDev == b.yStdDev && a.zStdDev == b.zStdDev;
}

inline bool sameRotation(const CVehicleBodyRotationLogData& a, const CVehicleBodyRotationLogData& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.xUncertainty == b.xUncertainty
           && a.yUncertainty == b.yUncertainty && a.zUncertainty == b.zUncertainty;
}

// inputFrame takes no part, so two translations that differ only in their frame compare as the
// same.
inline bool sameTranslation(const CSetInsTranslationLogData& a, const CSetInsTranslationLogData& b)
{
    return a.translationType == b.translationType && a.x == b.x && a.y == b.y && a.z == b.z
           && a.xStdDev == b.xStdDev && a.yStdDev == b.yStdDev && a.zStdDev == b.zStdDev;
}

// A template because the two antennas' lever arms are separate record types with the same six
// field names.
template <typename LeverArm>
bool sameLeverArm(const LeverArm& a, const LeverArm& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.xStdDev == b.xStdDev && a.yStdDev == b.yStdDev
           && a.zStdDev == b.zStdDev;
}

inline bool sameOffset(const CSetInsOffsetData& a, const CSetInsOffsetData& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline InsFrameValues frameOf(const CSetInsTranslationLogData& t)
{
    InsFrameValues v;
    v.type = t.translationType;
    // Position carries the meaning: offsets at 0 to 2, their standard deviations at 3 to 5, both
    // in X, Y, Z order.
    const float values[6] = {t.x, t.y, t.z, t.xStdDev, t.yStdDev, t.zStdDev};
    std::copy(values, values + 6, v.values);
    v.last = t.inputFrame;
    return v;
}

} // namespace FusorReviewValues
