/*
 * Defines the log category lcApp, which shows info messages and above.
 */
#include "AppLogCategory.h"

Q_LOGGING_CATEGORY(lcApp, "tarvik.app", QtInfoMsg)
