/*
 * Defines the decoders' logging category, enabled from info level upwards by default.
 */
#include "DecodersLogCategory.h"

Q_LOGGING_CATEGORY(lcDecoders, "tarvik.decoders", QtInfoMsg)
