#pragma once

#include <QLoggingCategory>

// Messages of the software update, category "tarvik.update". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.update.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
