/*
 * Defines the connection manager's logging category, with info as its lowest default level.
 */
#include "ConnectionsUiLogCategory.h"

Q_LOGGING_CATEGORY(lcConnectionsUi, "tarvik.connections_ui", QtInfoMsg)
