/*
 * Defines the tiles' log category, enabled from info level up.
 */
#include "TilesTrackingLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesTracking, "tarvik.tiles.tracking", QtInfoMsg)
