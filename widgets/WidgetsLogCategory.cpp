/*
 * Defines the widgets' logging category, enabled by default from QtInfoMsg upwards.
 */
#include "WidgetsLogCategory.h"

Q_LOGGING_CATEGORY(lcWidgets, "tarvik.widgets", QtInfoMsg)
