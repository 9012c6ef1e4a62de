#pragma once

#include <QLoggingCategory>

// Messages of the PORT tile, category "tarvik.tiles.ports". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.ports.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesPorts)
