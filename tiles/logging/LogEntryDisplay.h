#pragma once

#include <QPair>
#include <QString>

#include "LogRequests.h"
#include "MessageType.h"

// A log port id of the log port table carried as a Qt value; in the
// destination choice LogPort::kThisPort stands for the local PC file and
// LogPort::kFile for on-board logging.
typedef int PortIdentifier;

// Registers "TriggerType", "MessageType" and "PortIdentifier" with Qt's
// meta-type system once; every editor calls it on construction.
void registerLogEntryMetaTypes();

// The unit of a byte count and its divisor: "KB" 1024 below 1 MiB, "MB"
// below 1 GiB, "GB" below 1 TiB, else "TB".
QPair<QString, quint64> byteSizeUnit(quint64 bytes);
// "59s", "1m : 0s", "1h : 2m : 5s"; empty for 0 seconds.
QString elapsedText(quint64 seconds);
