#pragma once

#include <QLoggingCategory>

// Messages of the message decoders, category "tarvik.decoders". Its debug messages are off unless
// turned on, e.g. with QT_LOGGING_RULES="tarvik.decoders.debug=true"; its warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcDecoders)
