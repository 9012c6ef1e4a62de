/*
 * Defines the status tiles' logging category, with info as its default threshold.
 */
#include "TilesStatusLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesStatus, "tarvik.tiles.status", QtInfoMsg)
