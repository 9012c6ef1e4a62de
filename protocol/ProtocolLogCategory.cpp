/*
 * Defines the one category object that users of the header log through.
 */
#include "ProtocolLogCategory.h"

Q_LOGGING_CATEGORY(lcProtocol, "tarvik.protocol", QtInfoMsg)
