#pragma once

#include <QLoggingCategory>

// Messages of the receiver protocol, category "tarvik.protocol". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.protocol.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcProtocol)
