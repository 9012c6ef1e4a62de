#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

class QDateTime;

// The receiver's time as its last TIME message states it. The clock offset
// always applies; the UTC offset only while TIME calls it valid (UTC status 1,
// or 2 while a leap second is announced). Until then a time is GPS time and is
// labelled so, never passed off as UTC.
struct ReceiverTimeScale
{
    static constexpr qint32 kUtcStatusValid = 1;
    static constexpr qint32 kUtcStatusWarning = 2;

    double clockOffsetSeconds = 0.0;
    double utcOffsetSeconds = 0.0;   // counts only while utcValid
    bool utcValid = false;

    // From a TIME message's clock offset, UTC offset (seconds) and UTC status.
    static ReceiverTimeScale fromTime(double clockOffsetSeconds, double utcOffsetSeconds, qint32 utcStatus);
    // The scale a new TIME message brings, except for an offset of `next`
    // that is no number or more than a day (a corrupt TIME): this scale's
    // stays, and with the UTC offset its validity.
    ReceiverTimeScale followedBy(const ReceiverTimeScale& next) const;
    // The seconds that bring a GPS time onto this scale.
    double offsetSeconds() const;
    // "UTC" or "GPS".
    QString name() const;
};

// The instant, as a UTC date and time, of a GPS week and milliseconds of week
// (1980-01-06 00:00:00 is week 0), its whole seconds shifted by `offsetSeconds`
// and the sum's fraction dropped; no leap-second table is applied here.
QDateTime gpsDateTime(quint16 week, quint32 milliseconds, double offsetSeconds);

// The text of a GPS time on the receiver's time scale:
// "ddd dd/MM/yyyy hh:mm:ss (UTC)" or "... (GPS)"; local: converted to the
// computer's time zone and followed by " Local", or " Local (GPS)" while the
// scale is GPS time. Day names follow the system language.
QString formatGpsTime(quint16 week, quint32 milliseconds, const ReceiverTimeScale& scale, bool local);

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
