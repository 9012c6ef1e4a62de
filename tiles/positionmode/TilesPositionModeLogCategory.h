#pragma once

#include <QLoggingCategory>

// Messages of the position-mode tile and wizard, category "tarvik.tiles.positionmode". Its debug
// messages are off unless turned on, e.g. with
// QT_LOGGING_RULES="tarvik.tiles.positionmode.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesPositionMode)
