/*
 * Registers the editors' value types with Qt and picks the units and texts in which byte counts
 * and durations are shown.
 */
#include "LogEntryDisplay.h"

#include <QMetaType>

namespace {
struct DisplaySizeUnit
{
    quint64 below;     // first byte count that no longer uses the unit
    quint64 divisor;
    const char* text;
};
constexpr quint64 kKiB = 1024;
constexpr quint64 kMiB = kKiB * 1024;
constexpr quint64 kGiB = kMiB * 1024;
constexpr quint64 kTiB = kGiB * 1024;
constexpr DisplaySizeUnit kDisplaySizeUnits[] = {{kMiB, kKiB, "KB"}, {kGiB, kMiB, "MB"}, {kTiB, kGiB, "GB"}};
constexpr quint64 kDisplaySecondsPerMinute = 60;
constexpr quint64 kDisplaySecondsPerHour = 3600;
} // namespace

void registerLogEntryMetaTypes()
{
    // The lambda runs on the first call only; later calls find the static already set.
    static const bool registered = [] {
        qRegisterMetaType<TriggerType>("TriggerType");
        qRegisterMetaType<MessageType>("MessageType");
        qRegisterMetaType<PortIdentifier>("PortIdentifier");
        return true;
    }();
    Q_UNUSED(registered)
}

QPair<QString, quint64> byteSizeUnit(quint64 bytes)
{
    // The rows must stay in rising order, as the first limit above the count wins: 1536 gives "KB"
    // with 1024, while exactly 1 MiB moves on to "MB".
    for (const DisplaySizeUnit& unit : kDisplaySizeUnits) {
        if (bytes < unit.below)
            return {QLatin1String(unit.text), unit.divisor};
    }
    return {QStringLiteral("TB"), kTiB};
}

QString elapsedText(quint64 seconds)
{
    if (seconds == 0)
        return QString();
    // For 3725 seconds h is 1, m is 62 % 60 = 2 and s is 5; hours are not wrapped into days.
    const quint64 h = seconds / kDisplaySecondsPerHour;
    const quint64 m = (seconds / kDisplaySecondsPerMinute) % 60;
    const quint64 s = seconds % kDisplaySecondsPerMinute;
    if (seconds < kDisplaySecondsPerMinute)
        return QStringLiteral("%1s").arg(s);
    if (seconds < kDisplaySecondsPerHour)
        return QStringLiteral("%1m : %2s").arg(m).arg(s);
    return QStringLiteral("%1h : %2m : %3s").arg(h).arg(m).arg(s);
}
