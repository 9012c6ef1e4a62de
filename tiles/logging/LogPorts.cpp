/*
 * Translates between port names and receiver ids through one table keyed by name.
 */
#include "LogPorts.h"

#include <QMap>

namespace {

struct LogPortRow
{
    const char* name;
    int id;
};

// COM4 is 19 and FILE 7: these are the receiver's own codes.
const LogPortRow kLogPorts[] = {
    {"COM1", 1},   {"COM2", 2},   {"COM3", 3},   {"COM4", 19},  {"COM5", 31},
    {"COM6", 32},  {"COM7", 34},  {"COM8", 35},  {"COM9", 36},  {"COM10", 37},
    {"USB1", 13},  {"USB2", 14},  {"USB3", 15},  {"FILE", 7},   {"ICOM1", 23},
    {"ICOM2", 24}, {"ICOM3", 25}, {"NCOM1", 26}, {"NCOM2", 27}, {"NCOM3", 28},
    {"THISPORT", LogPort::kThisPort},
};

// Filled on first use (thread-safe static initialisation), never changed.
const QMap<QString, int>& logPortTable()
{
    static const QMap<QString, int> table = [] {
        QMap<QString, int> ports;
        for (const LogPortRow& row : kLogPorts)
            ports.insert(QLatin1String(row.name), row.id);
        return ports;
    }();
    return table;
}

} // namespace

int portIdByName(const QString& portName)
{
    // The keys are upper case, so "com4" is looked up as "COM4" and gives 19.
    return logPortTable().value(portName.toUpper(), LogPort::kNone);
}

QString portNameById(int portId)
{
    const QMap<QString, int>& table = logPortTable();
    // Searches by value in key order, so the ids in the table must stay distinct: if two names
    // shared one, only the alphabetically first would ever be returned.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == portId)
            return it.key();
    }
    return QString();
}
