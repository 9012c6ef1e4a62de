#pragma once

#include <QString>

// The receiver's ids of whole ports as a LOG request line names them
// ("COM1", "USB2", "FILE", ...). These are not the port address codes of
// received message headers, which come from the message catalogue.
namespace LogPort {
constexpr int kNone = 0;       // no port written on the line
constexpr int kThisPort = 6;   // the port the request arrives on
constexpr int kFile = 7;       // the receiver's own log file
}

// The id of the upper-cased name; LogPort::kNone when the table lacks it.
int portIdByName(const QString& portName);
// The name carrying the id; empty when none does.
QString portNameById(int portId);
