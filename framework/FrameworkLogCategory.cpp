/*
 * Sets info as the lowest level logged by default.
 */
#include "FrameworkLogCategory.h"

Q_LOGGING_CATEGORY(lcFramework, "tarvik.framework", QtInfoMsg)
