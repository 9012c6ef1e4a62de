/*
 * Defines the category with info as its lowest level enabled by default.
 */
#include "UpdateLogCategory.h"

Q_LOGGING_CATEGORY(lcUpdate, "tarvik.update", QtInfoMsg)
