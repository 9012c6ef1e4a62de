/*
 * Defines the port tile's log category with info as its lowest default level.
 */
#include "TilesPortsLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesPorts, "tarvik.tiles.ports", QtInfoMsg)
