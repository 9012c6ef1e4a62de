/*
 * Defines the logging category, enabled from info level upwards by default.
 */
#include "ConnectionLogCategory.h"

Q_LOGGING_CATEGORY(lcConnection, "tarvik.connection", QtInfoMsg)
