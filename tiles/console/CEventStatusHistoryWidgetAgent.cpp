/*
 * Turns decoded receiver messages into status events and passes on those whose status text has
 * changed. A broker's signal reaches notifyWidgets, which picks the evaluator for the message id.
 * The evaluator judges the decoder's values against fixed limits and builds one record per checked
 * item, and finish then compares these with the records stored from the previous message of that
 * log. What differs and is on the watched list gets a time prefix and leaves through dataReceived.
 * Time messages give no events but set the offset used for later prefixes, and a version message
 * supplies the serial number.
 */
#include "CEventStatusHistoryWidgetAgent.h"

#include <QDateTime>
#include <QMutexLocker>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CGPSDataHelper.h"
#include "InsSolutionTypes.h"
#include "CInsPosx.h"
#include "CLbandTrackStat.h"
#include "CReceiverStatusList.h"
#include "CTime.h"
#include "CTrackStat.h"
#include "CVersion.h"
#include "ShownValue.h"

namespace {

// The first four strings are the keys of an event record. The words after them serve as record
// types, verdicts or parts of the status text, so changing one also changes what the comparisons
// in this code match.
const QString kAttr = QStringLiteral("attr");
const QString kStatusKey = QStringLiteral("status");
const QString kDescriptionKey = QStringLiteral("description");
const QString kStatusTypeKey = QStringLiteral("statusType");
const QString kGood = QStringLiteral("Good");
const QString kWarning = QStringLiteral("Warning");
const QString kError = QStringLiteral("Error");
const QString kBad = QStringLiteral("Bad");
const QString kDescriptionText = QStringLiteral("Description");

constexpr int kVersionComponentReceiver = 1;
// A hardware reading whose limitStatus equals this value is left out of the evaluation altogether,
// so it counts as neither good nor bad.
constexpr quint16 kAbsentReading = 5;
// These limits are inclusive: an age of 10.0 s is still good and 10.5 s is bad, an idle time of 20
// is good and 19 is bad.
constexpr float kMaxDifferentialAgeS = 10.0f;
constexpr int kMinIdleTimePercent = 20;
constexpr int kMinLbandChannels = 1;

// Each pair holds the name passed to getReading and the name the event carries. The second one
// must equal the entry in the watched list exactly, or the item's events are filtered out.
const char* const kHwMonitorRows[][2] = {
    {"KELVA_IO", "Voltage Rail - 3V3"},
    {"_5V", "Voltage Rail - 5V0"},
    {"KELVA_CORE_VOLTAGE", "Voltage Rail - 1V2"},
    {"_1V8", "Voltage Rail - 1V8"},
    {"ANTENNA_VOLTAGE", "Antenna Power - Voltage"},
    {"ANTENNA_CURRENT", "Antenna Power - Current"},
    {"TCXO_TEMPERATURE", "TCXO Temperature"},
    {"SECONDARY_TEMPERATURE", "DDR Temperature"},
};

// One satellite system to check: the count for `system` has to reach `minimum`. `attr` is matched
// against the watched names, while `systemText` appears only in the status text.
struct TrackingRule
{
    const char* attr;
    int system;
    int minimum;
    const char* systemText;
};
// With a minimum of 4, three tracked GPS satellites give "Tracking GPS Satellites count is Bad"
// and a fourth turns it to Good. For SBAS a single satellite is enough.
const TrackingRule kTrackingRules[] = {
    {"Tracking Satellites - GPS", CGPSDataHelper::eGPSSystem, 4, "GPS"},
    {"Tracking Satellites - GLO", CGPSDataHelper::eGLONASSSystem, 4, "GLONASS"},
    {"Tracking Satellites - GAL", CGPSDataHelper::eGalileoSystem, 4, "GALILEO"},
    {"Tracking Satellites - SBAS", CGPSDataHelper::eSBASSystem, 1, "SBAS"},
    {"Tracking Satellites - BDS", CGPSDataHelper::eBeiDouSystem, 4, "BEIDOU"},
    {"Tracking Satellites - NAVIC", CGPSDataHelper::eNavICSystem, 4, "NAVIC"},
};

// Standard-deviation limits (m) by position type name.
struct StdDevLimits
{
    // Matched as whole, case-sensitive names. A position type found in no row gets the verdict
    // Bad, however small its deviations are.
    QStringList names;
    float latitude;
    float longitude;
    float height;
};
// The table is built on the first call and shared from then on, which is why callers get a const
// reference.
const QList<StdDevLimits>& stdDevLimits()
{
    static const QList<StdDevLimits> limits = {
        {{"PPP", "PPP_CONVERGING"}, 1.0f, 1.0f, 2.0f},
        {{"SBAS"}, 1.5f, 1.5f, 3.0f},
        {{"L1_FLOAT", "IONOFREE_FLOAT", "NARROW_FLOAT", "L1_INT", "NARROW_INT"}, 0.5f, 0.5f, 1.5f},
        {{"SINGLE"}, 3.0f, 3.0f, 5.0f},
    };
    return limits;
}

// The description stays empty for a Good event and holds a fixed word for the other types. The
// status text has no time yet; stampEvents puts it in front later, once the comparison is done.
QJsonObject makeEvent(const QString& attr, const QString& status, const QString& type)
{
    QJsonObject record;
    record.insert(kAttr, attr);
    record.insert(kStatusKey, status);
    record.insert(kDescriptionKey, type == kGood ? QString() : kDescriptionText);
    record.insert(kStatusTypeKey, type);
    return record;
}

} // namespace

CEventStatusHistoryWidgetAgent::CEventStatusHistoryWidgetAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
    buildHwMonitorNames();
}

void CEventStatusHistoryWidgetAgent::buildHwMonitorNames()
{
    m_hwMonitorNames.clear();
    for (const auto& row : kHwMonitorRows)
        m_hwMonitorNames.append({QLatin1String(row[0]), QLatin1String(row[1])});
}

// Works only as a slot, because the broker is found through sender(); a direct call finds no
// sender and returns. The byte array is ignored, since the values are read from the parser
// registered for the message id. The lock is held until the return, so directly connected slots
// run under it.
void CEventStatusHistoryWidgetAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    QObject* source = sender();
    if (!source)
        return;
    // Read afresh for each message, so a changed selection applies from the next one. Without a
    // status list nothing is watched and no events go out, though the evaluators still store their
    // results.
    m_watchedNames.clear();
    if (m_receiverStatusList)
        m_watchedNames = m_receiverStatusList->selectedList();
    auto* broker = qobject_cast<CBroker*>(source);
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;

    if (id == kVersionId) {
        // The serial number goes out for the first version message only; the flag makes later ones
        // return without a signal.
        if (!m_psnSent) {
            auto* version = qobject_cast<CVersion*>(decoder);
            m_psnSent = true;
            emit sendPSNValue(version ? version->getSerialNumber(kVersionComponentReceiver) : QString());
        }
        return;
    }

    // Emptied before the evaluation, so a message that brings no new events leaves this list empty
    // rather than holding those of an earlier one.
    m_currentEvents.clear();
    QList<QJsonObject> events;
    switch (id) {
    case kHwMonitorId: events = evaluateHwMonitor(); break;
    case kBestPosId: events = evaluateBestPos(); break;
    case kTrackStatId: events = evaluateTrackStat(); break;
    case kLbandTrackStatId: events = evaluateLBandTrackStat(); break;
    case kInsPosxId: events = evaluateInsPosX(); break;
    case kTimeId: readTimeOffsets(); break;
    default: break;
    }
    if (events.isEmpty())
        return;
    m_currentEvents = events;
    QList<QJsonObject> watched;
    for (const QJsonObject& e : qAsConst(m_currentEvents))
        if (m_watchedNames.contains(e.value(kAttr).toString()))
            watched.append(e);
    if (!watched.isEmpty())
        emit dataReceived(watched);
}

// Common last step of the evaluators. `log` selects the stored list to compare with, and `all`
// must hold every item judged, watched or not.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::finish(const QString& log, const QList<QJsonObject>& all,
                                                          quint16 week, quint32 milliseconds)
{
    QList<QJsonObject> watched;
    for (const QJsonObject& e : all)
        if (m_watchedNames.contains(e.value(kAttr).toString()))
            watched.append(e);
    // The comparison has to come before the store, or each message would be compared with itself
    // and nothing would ever be new.
    const QList<QJsonObject> result = newEventsSince(lastEvents(log), watched, eventTimestamp(week, milliseconds));
    // Unwatched items are stored too, and without a time. An item selected later therefore stays
    // silent until its text changes, instead of being reported at once as new.
    storeLastEvents(log, all);
    return result;
}

// Makes four records from one message: position type, standard deviation, differential age and
// idle time. If the parser is of another class it returns early, and the stored list stays as it
// was.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::evaluateBestPos()
{
    auto* decoder = qobject_cast<CBestPos*>(brokerage()->parserFor(kBestPosId));
    if (!decoder)
        return {};
    QList<QJsonObject> all;
    const QString type = CGPSDataHelper::positionTypeText(int(decoder->getPositionType()));
    const bool typeGood = type.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0;
    // The type name is part of the text, so a change from one valid type to another, such as
    // SINGLE to NARROW_INT, is an event although both are Good.
    all.append(makeEvent(QStringLiteral("Position Type"), QStringLiteral("Position Type is %1").arg(type),
                     typeGood ? kGood : kError));
    const bool deviationGood = positionStdDevVerdict(type, decoder->getLatitudeStdDev(), decoder->getLongitudeStdDev(),
                                                     decoder->getHeightStdDev())
                                   .compare(kGood, Qt::CaseInsensitive) == 0;
    all.append(makeEvent(QStringLiteral("Position Std. Dev"),
                     deviationGood ? QStringLiteral("Position Std. Deviation is Good")
                                   : QStringLiteral("Position Std. Deviation is Bad"),
                     deviationGood ? kGood : kError));
    const float age = decoder->getDifferentialAge();
    // An age that cannot be shown (NaN, infinite, negative) is bad.
    const bool ageGood = isShownValue(age, ShownRanges::kAgeS) && age <= kMaxDifferentialAgeS;
    all.append(makeEvent(QStringLiteral("RTK Differential Age"),
                     ageGood ? QStringLiteral("RTK Differential Age is Good") : QStringLiteral("RTK Differential Age is Bad"),
                     ageGood ? kGood : kError));
    const bool idleGood = decoder->getIdleTime() >= kMinIdleTimePercent;
    all.append(makeEvent(QStringLiteral("Idle Time"),
                     idleGood ? QStringLiteral("Idle Time is Good") : QStringLiteral("Idle Time is Bad"),
                     idleGood ? kGood : kError));
    return finish(QStringLiteral("bestpos"), all, decoder->getGpsWeek(), decoder->getGpsMilliseconds());
}

// Makes a record for each rule on every message, also for systems with no satellites. The text
// carries the verdict and not the count, so going from 9 to 8 GPS satellites causes no event.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::evaluateTrackStat()
{
    auto* decoder = qobject_cast<CTrackStat*>(brokerage()->parserFor(kTrackStatId));
    if (!decoder)
        return {};
    QList<QJsonObject> all;
    for (const TrackingRule& rule : kTrackingRules) {
        const bool good = decoder->getTrackedSatellites(rule.system) >= rule.minimum;
        // The text says Bad, but the record's type is Error; the two words are not
        // interchangeable.
        all.append(makeEvent(QLatin1String(rule.attr),
                         QStringLiteral("Tracking %1 Satellites count is %2")
                             .arg(QLatin1String(rule.systemText), good ? kGood : kBad),
                         good ? kGood : kError));
    }
    return finish(QStringLiteral("trackstat"), all, decoder->getGpsWeek(), decoder->getGpsMilliseconds());
}

// Derives the type from the wording of the limit status: "error" is looked for first, then
// "warning", and any other wording counts as Good. The text is lowercased beforehand because these
// searches are case-sensitive.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::evaluateHwMonitor()
{
    auto* decoder = qobject_cast<CHWMonitor*>(brokerage()->parserFor(kHwMonitorId));
    if (!decoder)
        return {};
    QList<QJsonObject> all;
    for (const auto& names : qAsConst(m_hwMonitorNames)) {
        m_reading = decoder->getReading(names.first);
        // A skipped reading is also missing from the stored list, so when it returns it is
        // reported as new even if its state is the same as before.
        if (m_reading.limitStatus == kAbsentReading)
            continue;
        const QString limitText = CHWMonitor::boundaryStatusText(m_reading.limitStatus).toLower();
        QString type = kGood;
        if (limitText.contains(QLatin1String("error")))
            type = kError;
        else if (limitText.contains(QLatin1String("warning")))
            type = kWarning;
        all.append(makeEvent(names.second, names.second + QLatin1Char(' ') + limitText, type));
    }
    return finish(QStringLiteral("hwmonitor"), all, decoder->getGpsWeek(), decoder->getGpsMilliseconds());
}

QList<QJsonObject> CEventStatusHistoryWidgetAgent::evaluateLBandTrackStat()
{
    auto* decoder = qobject_cast<CLbandTrackStat*>(brokerage()->parserFor(kLbandTrackStatId));
    if (!decoder)
        return {};
    // One tracking channel is enough for Good; zero gives Bad.
    const bool good = decoder->getTrackingChannelCount() >= kMinLbandChannels;
    const QList<QJsonObject> all = {
        makeEvent(QStringLiteral("Tracking Satellites - LBAND"),
              good ? QStringLiteral("Tracking LBAND Satellites count is Good")
                   : QStringLiteral("Tracking LBAND Satellites count is Bad"),
              good ? kGood : kError)};
    return finish(QStringLiteral("lbandtrackstat"), all, decoder->getGpsWeek(), decoder->getGpsMilliseconds());
}

// Works like the deviation check for the best position, but the type name first goes through
// insStdDevVerdict, as the limits are listed under GNSS type names.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::evaluateInsPosX()
{
    auto* decoder = qobject_cast<CInsPosx*>(brokerage()->parserFor(kInsPosxId));
    if (!decoder)
        return {};
    const QString verdict = insStdDevVerdict(CGPSDataHelper::positionTypeText(decoder->getPositionType()),
                                             decoder->getLatitudeStdDev(), decoder->getLongitudeStdDev(),
                                             decoder->getHeightStdDev());
    const bool good = verdict.compare(kGood, Qt::CaseInsensitive) == 0;
    const QList<QJsonObject> all = {
        makeEvent(QStringLiteral("INS Std. Dev"),
              good ? QStringLiteral("INS Std. Deviation is Good") : QStringLiteral("INS Std. Deviation is Bad"),
              good ? kGood : kError)};
    return finish(QStringLiteral("inspox"), all, decoder->getGpsWeek(), decoder->getGpsMilliseconds());
}

// Affects only the prefixes of events evaluated afterwards; those already sent keep the time they
// were given.
void CEventStatusHistoryWidgetAgent::readTimeOffsets()
{
    auto* decoder = qobject_cast<CTime*>(brokerage()->parserFor(kTimeId));
    if (!decoder)
        return;
    // A corrupt offset is not taken: the times keep the last sound one.
    m_timeScale = m_timeScale.followedBy(decoder->timeScale());
}

// The first row listing the type decides, and all three deviations must be within its limits. For
// SINGLE, 2.5, 2.9 and 4.0 m give Good, while a height of 5.5 m gives Bad even if latitude and
// longitude are fine.
QString CEventStatusHistoryWidgetAgent::positionStdDevVerdict(const QString& positionType, float latitude,
                                                              float longitude, float height)
{
    for (const StdDevLimits& limits : stdDevLimits()) {
        if (!limits.names.contains(positionType))
            continue;
        // A deviation that cannot be shown (NaN, infinite, negative, absurdly
        // large) is bad.
        const bool shown = isShownValue(latitude, ShownRanges::kDeviationM)
                           && isShownValue(longitude, ShownRanges::kDeviationM)
                           && isShownValue(height, ShownRanges::kDeviationM);
        const bool good = shown && latitude <= limits.latitude && longitude <= limits.longitude
                          && height <= limits.height;
        return good ? kGood : kBad;
    }
    return kBad;
}

// Translates the INS type to its GNSS counterpart so that both checks share one table of limits. A
// counterpart that is not in the table ends as Bad.
QString CEventStatusHistoryWidgetAgent::insStdDevVerdict(const QString& positionType, float latitude,
                                                         float longitude, float height)
{
    return positionStdDevVerdict(gnssCounterpartOfPositionType(positionType), latitude, longitude,
                                 height);
}

// Builds the prefix from the message's own GPS week and milliseconds, not the computer's clock.
// The result has the form "05-03-24 14:20:07(name) - ", with the time scale's name in the
// brackets.
QString CEventStatusHistoryWidgetAgent::eventTimestamp(quint16 week, quint32 milliseconds) const
{
    return gpsDateTime(week, milliseconds, m_timeScale.offsetSeconds()).toString(QStringLiteral("dd-MM-yy hh:mm:ss"))
           + QStringLiteral("(%1) - ").arg(m_timeScale.name());
}

// An event is new when its status text does not occur among the previous ones; type and
// description are not compared. If "Idle Time is Good" becomes "Idle Time is Bad" while the
// position type stays, only the idle time is returned. With an empty previous list, as on a log's
// first message, every watched item is new, the Good ones included.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::newEventsSince(const QList<QJsonObject>& previous,
                                                                  const QList<QJsonObject>& current,
                                                                  const QString& timestamp) const
{
    QStringList previousTexts;
    for (const QJsonObject& e : previous)
        previousTexts << e.value(kStatusKey).toString();
    QList<QJsonObject> result;
    for (const QJsonObject& e : current)
        if (!previousTexts.contains(e.value(kStatusKey).toString()))
            result.append(e);
    return stampEvents(result, timestamp);
}

// Takes the list by value, so the prefix goes into a copy. Stored records have to stay without it,
// since a time in the text would make every later comparison fail to match.
QList<QJsonObject> CEventStatusHistoryWidgetAgent::stampEvents(QList<QJsonObject> events, const QString& timestamp)
{
    for (QJsonObject& e : events)
        e.insert(kStatusKey, timestamp + e.value(kStatusKey).toString());
    return events;
}

// Each log has its own list, so a message of one kind never replaces what another is compared
// with. The names must be the same here, in lastEvents and in the evaluators; an unknown name
// stores nothing.
void CEventStatusHistoryWidgetAgent::storeLastEvents(const QString& log, const QList<QJsonObject>& events)
{
    const QString key = log.toLower();
    if (key == QLatin1String("bestpos"))
        m_lastBestPosEvents = events;
    else if (key == QLatin1String("trackstat"))
        m_lastTrackStatEvents = events;
    else if (key == QLatin1String("hwmonitor"))
        m_lastHwMonitorEvents = events;
    else if (key == QLatin1String("lbandtrackstat"))
        m_lastLBandTrackStatEvents = events;
    else if (key == QLatin1String("inspox"))
        m_lastInsPosXEvents = events;
}

QList<QJsonObject> CEventStatusHistoryWidgetAgent::lastEvents(const QString& log) const
{
    const QString key = log.toLower();
    if (key == QLatin1String("bestpos"))
        return m_lastBestPosEvents;
    if (key == QLatin1String("trackstat"))
        return m_lastTrackStatEvents;
    if (key == QLatin1String("hwmonitor"))
        return m_lastHwMonitorEvents;
    if (key == QLatin1String("lbandtrackstat"))
        return m_lastLBandTrackStatEvents;
    if (key == QLatin1String("inspox"))
        return m_lastInsPosXEvents;
    // An unknown log has no history, so every watched event passed with that name would count as
    // new on each message.
    return {};
}
