/*
 * Looks up a build-type word's code in a fixed table. The comparison is exact and case-sensitive:
 * "REL" gives 1, while "rel" falls through to 0.
 */
#include "ProductInfo.h"

#include <array>

namespace {

struct BuildTypeEntry {
    const char* word;
    int code;
};

constexpr std::array<BuildTypeEntry, 3> kBuildTypes{{{"DEV", 12}, {"ALPHA", 4}, {"REL", 1}}};
constexpr int kOtherBuildTypeCode = 0;

} // namespace

int buildTypeCodeOf(const QString& buildTypeWord)
{
    for (const BuildTypeEntry& entry : kBuildTypes) {
        if (buildTypeWord == QLatin1String(entry.word))
            return entry.code;
    }
    return kOtherBuildTypeCode;
}

int buildTypeCode()
{
    return buildTypeCodeOf(ProductInfo::kBuildTypeWord);
}
