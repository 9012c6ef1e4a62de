/*
 * Defines the logging category, with messages enabled from info level upwards.
 */
#include "TilesInterferenceLogCategory.h"

Q_LOGGING_CATEGORY(lcTilesInterference, "tarvik.tiles.interference", QtInfoMsg)
