/*
 * Defines the INS logging category, with info as its default threshold.
 */
#include "TilesInsLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesIns, "tarvik.tiles.ins", QtInfoMsg)
