#pragma once

#include <QLoggingCategory>

// Messages of the interference tiles, category "tarvik.tiles.interference". Its debug messages are
// off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.interference.debug=true"; its
// warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesInterference)
