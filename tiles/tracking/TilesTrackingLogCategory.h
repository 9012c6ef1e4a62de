#pragma once

#include <QLoggingCategory>

// Messages of the channel tracking tiles, category "tarvik.tiles.tracking". Its debug messages are
// off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.tracking.debug=true"; its warnings
// always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesTracking)
