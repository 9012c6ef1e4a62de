#pragma once

#include <QLoggingCategory>

// Messages of the application shell, category "tarvik.app". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.app.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
