#pragma once

#include <QLoggingCategory>

// Messages of the INS tiles and wizard, category "tarvik.tiles.ins". Its debug messages are off
// unless turned on, e.g. with QT_LOGGING_RULES="tarvik.tiles.ins.debug=true"; its warnings always
// show.
Q_DECLARE_LOGGING_CATEGORY(lcTilesIns)
