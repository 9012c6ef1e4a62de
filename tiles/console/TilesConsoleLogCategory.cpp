/*
 * Defines the console panels' logging category, enabled from info level upwards.
 */
#include "TilesConsoleLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesConsole, "tarvik.tiles.console", QtInfoMsg)
