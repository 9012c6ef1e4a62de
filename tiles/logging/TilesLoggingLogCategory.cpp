/*
 * Defines the single category object that the header's declaration refers to.
 */
#include "TilesLoggingLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesLogging, "tarvik.tiles.logging", QtInfoMsg)
