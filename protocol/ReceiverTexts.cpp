/*
 * Turns raw receiver values into display texts: GPS times, port codes and the build type. For a
 * time, the scale taken from a TIME message yields one offset in seconds, gpsDateTime() applies
 * it, and formatGpsTime() adds the label that matches the scale. The port names live in two shared
 * tables that ensurePortNameTables() has to fill before the accessors return anything useful. The
 * build type word is fixed at compile time and mapped to its number by a linear search.
 */
#include "ReceiverTexts.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#ifndef TARVIK_BUILD_TYPE
// Used when the build does not define the word; a definition has to be a quoted literal, because
// QStringLiteral takes nothing else.
#define TARVIK_BUILD_TYPE "REL"
#endif

namespace {

constexpr qint64 kSecondsPerWeek = 604800;
constexpr qint64 kMillisecondsPerSecond = 1000;
const char* const kGpsTimeFormat = "ddd dd/MM/yyyy hh:mm:ss";

constexpr int kPortAddressesPerPort = 32;   // the base address and 31 virtual ports

struct PortName
{
    int code;
    const char* name;
};

// Whole ports and port groups.
const PortName kPortGroups[] = {
    {-1, "UNKNOWN"},     {0, "NO_PORTS"},    {1, "COM1_ALL"},   {2, "COM2_ALL"},
    {3, "COM3_ALL"},     {6, "THISPOST_ALL"}, {7, "FILE_ALL"},  {8, "ALL_PORTS"},
    {9, "XCOM1_ALL"},    {10, "XCOM2_ALL"},  {13, "USB1_ALL"},  {14, "USB2_ALL"},
    {15, "USB3_ALL"},    {16, "AUX_ALL"},    {17, "XCOM3_ALL"}, {19, "COM4_ALL"},
    {20, "ETH1_ALL"},    {21, "IMU_ALL"},    {23, "ICOM1_ALL"}, {24, "ICOM2_ALL"},
    {25, "ICOM3_ALL"},   {26, "NCOM1_ALL"},  {27, "NCOM2_ALL"}, {28, "NCOM3_ALL"},
    {30, "WCOM1_ALL"},   {5824, "COM5_ALL"},
};

// The message-port code of each port's first address.
const PortName kPortBases[] = {
    {-1, "UNKNOWN"},   {32, "COM1"},     {64, "COM2"},     {96, "COM3"},     {160, "SPECIAL"},
    {192, "THISPORT"}, {224, "FILE"},    {416, "XCOM1"},   {672, "XCOM2"},   {1440, "USB1"},
    {1696, "USB2"},    {1952, "USB3"},   {2208, "AUX"},    {2464, "XCOM3"},  {2976, "COM4"},
    {3232, "ETHI"},    {3488, "IMU"},    {4000, "ICOM1"},  {4256, "ICOM2"},  {4512, "ICOM3"},
    {4768, "NCOM1"},   {5024, "NCOM2"},  {5280, "NCOM3"},  {5536, "ICOM4"},  {5792, "WCOM1"},
    {6048, "COM5"},    {6304, "COM6"},   {6560, "BT1"},    {6816, "COM7"},   {7072, "COM8"},
    {7328, "COM9"},    {7584, "COM10"},  {7840, "CCOM1"},  {8096, "CCOM2"},  {8352, "CCOM3"},
    {8608, "CCOM4"},   {8864, "CCOM5"},  {9120, "CCOM6"},  {9888, "ICOM5"},  {10144, "ICOM6"},
    {10400, "ICOM7"},
};

struct BuildType
{
    const char* word;
    int code;
};

// The word is compared case-sensitively, so "rel" is not found and gives 0, the same code as
// "BETA".
const BuildType kBuildTypes[] = {
    {"DEV", 12}, {"ALPHA", 4}, {"REL", 1}, {"BETA", 0}, {"SP", 0},
};
constexpr int kUnknownBuildTypeCode = 0;

QMap<int, QString>& displayTable()
{
    static QMap<int, QString> table;
    return table;
}

QMap<int, QString>& baseTable()
{
    static QMap<int, QString> table;
    return table;
}

} // namespace

ReceiverTimeScale ReceiverTimeScale::fromTime(double clockOffsetSeconds, double utcOffsetSeconds, qint32 utcStatus)
{
    ReceiverTimeScale scale;
    scale.clockOffsetSeconds = clockOffsetSeconds;
    // With any other status the UTC offset is stored as 0.0, whatever the message held. Such a
    // scale therefore passes the range check of followedBy() and switches the display back to GPS
    // time, even if the message's UTC offset was not a number.
    scale.utcValid = utcStatus == kUtcStatusValid || utcStatus == kUtcStatusWarning;
    scale.utcOffsetSeconds = scale.utcValid ? utcOffsetSeconds : 0.0;
    return scale;
}

ReceiverTimeScale ReceiverTimeScale::followedBy(const ReceiverTimeScale& next) const
{
    constexpr double kMaxOffsetS = 86400.0;
    // Exactly one day, in either direction, is still accepted.
    const auto sound = [](double seconds) { return std::isfinite(seconds) && std::fabs(seconds) <= kMaxOffsetS; };
    ReceiverTimeScale scale = next;
    if (!sound(next.clockOffsetSeconds))
        scale.clockOffsetSeconds = clockOffsetSeconds;
    if (!sound(next.utcOffsetSeconds)) {
        // Offset and validity move as a pair; otherwise the old offset could be combined with the
        // new message's flag.
        scale.utcOffsetSeconds = utcOffsetSeconds;
        scale.utcValid = utcValid;
    }
    return scale;
}

double ReceiverTimeScale::offsetSeconds() const
{
    // A clock offset of -0.25 and a UTC offset of -18 give -18.25 while UTC is valid, and -0.25
    // otherwise. The flag is tested again because the fields are public and can be set without
    // fromTime().
    return clockOffsetSeconds + (utcValid ? utcOffsetSeconds : 0.0);
}

QString ReceiverTimeScale::name() const
{
    return utcValid ? QStringLiteral("UTC") : QStringLiteral("GPS");
}

QDateTime gpsDateTime(quint16 week, quint32 milliseconds, double offsetSeconds)
{
    // Week kept signed and wide: one week back from week 0, or one forward
    // from week 65535, must not wrap around. The seconds are brought into the
    // week before their fraction is dropped, so a time just before a week's
    // start falls in the week before.
    qint64 weeks = week;
    // The integer division drops the milliseconds before the offset is added: 12345 ms with an
    // offset of -0.5 becomes 11.5 and ends as second 11.
    double seconds = double(milliseconds / kMillisecondsPerSecond) + offsetSeconds;
    // One step of a week is enough for offsets of up to a few days. Week 0, 0 ms and -18 s become
    // week -1 and second 604782, which is 1980-01-05 23:59:42. A sum of exactly 604800 skips both
    // branches, but the addition below reaches the same instant.
    if (seconds < 0) {
        weeks -= 1;
        seconds += kSecondsPerWeek;
    } else if (seconds > kSecondsPerWeek) {
        weeks += 1;
        seconds -= kSecondsPerWeek;
    }
    static const QDateTime epoch(QDate(1980, 1, 6), QTime(0, 0, 0), Qt::UTC);
    return epoch.addSecs(weeks * kSecondsPerWeek + qint64(std::trunc(seconds)));
}

QString formatGpsTime(quint16 week, quint32 milliseconds, const ReceiverTimeScale& scale, bool local)
{
    QDateTime time = gpsDateTime(week, milliseconds, scale.offsetSeconds());
    QString suffix = QStringLiteral(" (%1)").arg(scale.name());
    if (local) {
        time = time.toLocalTime();
        suffix = scale.utcValid ? QStringLiteral(" Local") : QStringLiteral(" Local (GPS)");
    }
    // The suffix is appended after formatting, so its letters are not read as format characters.
    return QLocale::system().toString(time, QString::fromLatin1(kGpsTimeFormat)) + suffix;
}

const QMap<int, QString>& portDisplayNames()
{
    return displayTable();
}

const QMap<int, QString>& portBaseNames()
{
    return baseTable();
}

void ensurePortNameTables()
{
    // These are references to the tables behind the accessors, so a caller that already holds one
    // sees the names appear.
    QMap<int, QString>& display = displayTable();
    if (display.isEmpty()) {
        for (const PortName& group : kPortGroups)
            display.insert(group.code, QString::fromLatin1(group.name));
    }

    QMap<int, QString>& base = baseTable();
    // The virtual ports are added to the display table in the same pass that fills the base table,
    // so a filled base table means that both are complete.
    if (!base.isEmpty())
        return;
    for (const PortName& port : kPortBases)
        base.insert(port.code, QString::fromLatin1(port.name));

    // Every port's base address and its 31 virtual ports; the group codes all
    // lie below the first base address, so nothing is overwritten.
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        // Expanding "UNKNOWN" from -1 would write keys 0 to 30 and replace group names, starting
        // with "NO_PORTS" at 0.
        if (it.key() < 0)
            continue;
        display.insert(it.key(), it.value());
        // WCOM1 at 5792 runs up to 5823 and so stops just short of the group code 5824, which
        // keeps its name "COM5_ALL".
        for (int n = 1; n < kPortAddressesPerPort; ++n)
            display.insert(it.key() + n, it.value() + QLatin1Char('_') + QString::number(n));
    }
}

QString buildTypeWord()
{
    return QStringLiteral(TARVIK_BUILD_TYPE);
}

int buildTypeCode(const QString& buildTypeWord)
{
    for (const BuildType& type : kBuildTypes) {
        if (buildTypeWord == QLatin1String(type.word))
            return type.code;
    }
    return kUnknownBuildTypeCode;
}

int buildTypeCode()
{
    return buildTypeCode(buildTypeWord());
}
