#pragma once

#include <QColor>
#include <QList>

#include "CGPSDataHelper.h"

// The state colouring every position-mode view shares: yellow when nothing is
// configured or the first configured mode is not active, red when modes are
// configured but none is active, the theme's tile background when the first
// configured mode is active.
namespace PositionModeColors {

enum class State { eDefault, eNoneActive, eFirstActive };

inline QColor yellow() { return QColor(241, 195, 50); }
inline QColor red() { return QColor(228, 28, 69); }

// `configured` and `active` sorted ascending; the first configured mode is
// the one with the lowest value.
inline State stateOf(const QList<CGPSDataHelper::ePositionMode>& configured,
                     const QList<CGPSDataHelper::ePositionMode>& active)
{
    if (configured.isEmpty())
        return State::eDefault;
    if (active.isEmpty())
        return State::eNoneActive;
    return active.contains(configured.first()) ? State::eFirstActive : State::eDefault;
}

} // namespace PositionModeColors
