#pragma once

#include <QLoggingCategory>

// Messages of the console, save-data and event-history panels, category "tarvik.tiles.console". Its
// debug messages are off unless turned on, e.g. with
// QT_LOGGING_RULES="tarvik.tiles.console.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesConsole)
