#pragma once

#include <QLoggingCategory>

// Messages of the status tiles, category "tarvik.tiles.status". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.status.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesStatus)
