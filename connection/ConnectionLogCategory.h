#pragma once

#include <QLoggingCategory>

// Messages of the devices, connections and routing, category "tarvik.connection". Its debug
// messages are off unless turned on, e.g. with QT_LOGGING_RULES="tarvik.connection.debug=true"; its
// warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcConnection)
