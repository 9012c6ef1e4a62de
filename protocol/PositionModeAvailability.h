#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "CGPSDataHelper.h"

// Which positioning mode the position-mode wizard opens on.
//
// The record is the position-mode tile's configuration record
// (FullViewWizardInfo). That record belongs to a layer above this library, so
// these functions are templates over it and read only three of its fields:
//   configuredModes  the ePositionMode values the receiver is configured for
//   configuredRtk    RTK entries whose `kind` is the role: 1 base, 2 rover, 3 moving base
//   networkRtkMode   non-zero when network RTK is configured
// either directly on the record or on its `modeStatus` member, where the tile
// keeps its mode lists.

namespace PositionModeDetail {

template <typename T, typename = void>
struct HasModeStatus : std::false_type
{
};

template <typename T>
struct HasModeStatus<T, std::void_t<decltype(std::declval<const T&>().modeStatus)>> : std::true_type
{
};

template <typename Record>
const auto& modeFields(const Record& record)
{
    if constexpr (HasModeStatus<Record>::value)
        return record.modeStatus;
    else
        return record;
}

template <typename List>
bool holds(const List& values, int wanted)
{
    return std::any_of(values.begin(), values.end(), [wanted](auto v) { return int(v) == wanted; });
}

template <typename Entries>
bool hasRtkRole(const Entries& entries, int kind)
{
    return std::any_of(entries.begin(), entries.end(), [kind](const auto& e) { return int(e.kind) == kind; });
}

// Role asked about by the wizard -> the entry kind that configures it.
constexpr int kRtkBaseRole = 0;
constexpr int kRtkRoverRole = 1;
constexpr int kNetworkRtkRole = 2;
constexpr int kBaseEntryKind = 1;
constexpr int kRoverEntryKind = 2;
constexpr int kNotRtkRole = -1;

// Mode names in priority order: the wizard opens on the first one that applies.
const std::pair<int, const char*> kModeNamesByPriority[] = {
    {CGPSDataHelper::ePositionMode_RTK, "RTK"},
    {CGPSDataHelper::ePositionMode_PPP, "MERIDEX"},
    {CGPSDataHelper::ePositionMode_PSRDiff, "PSRDIFF"},
    {CGPSDataHelper::ePositionMode_SBAS, "SBAS"},
};

} // namespace PositionModeDetail

// Whether the receiver is configured for the mode; for RTK (mode 1) in the
// role given as 0 base, 1 rover or 2 network RTK (-1 for the other modes).
template <typename Record>
bool isPositionModeConfigured(const Record& record, int mode, int rtkRole)
{
    using namespace PositionModeDetail;
    const auto& fields = modeFields(record);
    switch (mode) {
    case CGPSDataHelper::ePositionMode_RTK:
        if (!holds(fields.configuredModes, mode))
            return false;
        switch (rtkRole) {
        case kRtkBaseRole:
            return hasRtkRole(fields.configuredRtk, kBaseEntryKind);
        case kRtkRoverRole:
            return hasRtkRole(fields.configuredRtk, kRoverEntryKind);
        case kNetworkRtkRole:
            return fields.networkRtkMode != 0;
        default:
            return false;
        }
    case CGPSDataHelper::ePositionMode_PPP:
    case CGPSDataHelper::ePositionMode_PSRDiff:
    case CGPSDataHelper::ePositionMode_SBAS:
        return holds(fields.configuredModes, mode);
    default:
        return false;
    }
}

// The name ("RTK", "MERIDEX", "PSRDIFF", "SBAS") of the mode to open on: among
// the offered modes, the first by priority that is configured, or, when none
// is, the first offered by priority; empty when no offered mode has a name.
template <typename Record>
QString firstAvailablePositionModeName(const QList<int>& offeredModes, const Record& record)
{
    using namespace PositionModeDetail;
    QList<int> configured;
    for (int mode : offeredModes) {
        bool isConfigured = false;
        if (mode == CGPSDataHelper::ePositionMode_RTK) {
            for (int role : {kRtkBaseRole, kRtkRoverRole, kNetworkRtkRole})
                isConfigured = isConfigured || isPositionModeConfigured(record, mode, role);
        } else {
            isConfigured = isPositionModeConfigured(record, mode, kNotRtkRole);
        }
        if (isConfigured)
            configured << mode;
    }
    const QList<int>& candidates = configured.isEmpty() ? offeredModes : configured;
    for (const auto& entry : kModeNamesByPriority) {
        if (candidates.contains(entry.first))
            return QString::fromLatin1(entry.second);
    }
    return QString();
}
