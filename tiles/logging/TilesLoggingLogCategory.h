#pragma once

#include <QLoggingCategory>

// Messages of the logging control panel, category "tarvik.tiles.logging". Its debug messages are
// off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.logging.debug=true"; its warnings
// always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesLogging)
