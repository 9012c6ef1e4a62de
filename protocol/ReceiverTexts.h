#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

// The text of a GPS time: week and milliseconds from the GPS epoch
// (1980-01-06 00:00:00 UTC), the whole seconds shifted by two offsets in
// seconds (the caller's clock and UTC corrections; no leap-second table is
// applied here). "ddd dd/MM/yyyy hh:mm:ss GMT", or converted to the computer's
// time zone and followed by " Local". Day names follow the system language.
QString formatGpsTime(quint16 week, quint32 milliseconds, double firstOffsetSeconds,
                      double secondOffsetSeconds, bool local);

// Built-in display names of the receiver's port codes. Both tables stay empty
// until ensurePortNameTables() has run, then never change. GUI thread.
// Display table: port groups ("COM1_ALL", ...) and every message-port code
// (192 "THISPORT", 193 "THISPORT_1" ... 222 "THISPORT_30").
const QMap<int, QString>& portDisplayNames();
// Base table: the code of each port's first address ("COM1" 32, ...).
const QMap<int, QString>& portBaseNames();
// Fills both tables when they are empty; later calls change nothing.
void ensurePortNameTables();

// The compiled-in build type word ("REL" for the release build).
QString buildTypeWord();
// The number that stands for the build type: "DEV" 12, "ALPHA" 4, "REL" 1,
// anything else ("BETA", "SP", ...) 0.
int buildTypeCode();
int buildTypeCode(const QString& buildTypeWord);
