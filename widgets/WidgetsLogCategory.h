#pragma once

#include <QLoggingCategory>

// Messages of the shared small widgets and theme, category "tarvik.widgets". Its debug messages are
// off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.widgets.debug=true"; its warnings always
// show.
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
