#pragma once

#include <QLoggingCategory>

// Messages of the tile and wizard framework, category "tarvik.framework". Its debug messages are
// off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.framework.debug=true"; its warnings
// always show.
Q_DECLARE_LOGGING_CATEGORY(lcFramework)
