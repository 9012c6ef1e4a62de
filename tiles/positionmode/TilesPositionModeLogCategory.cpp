/*
 * Defines the logging category, enabled from info level upwards by default.
 */
#include "TilesPositionModeLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesPositionMode, "tarvik.tiles.positionmode", QtInfoMsg)
