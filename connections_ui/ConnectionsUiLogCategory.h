#pragma once

#include <QLoggingCategory>

// Messages of the connection manager, category "tarvik.connections_ui". Its debug messages are off
// unless turned on, e.g. with QT_LOGGING_RULES="tarvik.connections_ui.debug=true"; its warnings
// always show.
Q_DECLARE_LOGGING_CATEGORY(lcConnectionsUi)
