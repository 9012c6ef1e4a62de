/*
 * Turns decoded receiver messages into rated readings for the advanced status tile. A broker
 * signal enters notifyWidgets, which picks a read method by message id; that method fetches the
 * decoder from the brokerage, rates its values against the limits in this file and collects the
 * results with append. UpdateData then tells the tile to fetch the list. The list is emptied at
 * each message, so it holds the readings of one message and the tile has to copy them during the
 * signal.
 */
#include "CAdvancedStatusViewAgent.h"

#include <QMutexLocker>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CGPSDataHelper.h"
#include "InsSolutionTypes.h"
#include "CHWMonitor.h"
#include "CInsPosx.h"
#include "CLbandTrackStat.h"
#include "CTrackStat.h"
#include "ShownValue.h"

namespace {

// The tile compares status texts with its own copies of "Good" and "Warning" to colour and count
// rows, so a change of wording has to be made in both places.
const QString kGood = QStringLiteral("Good");
const QString kWarning = QStringLiteral("Warning");
const QString kNotAvailable = QStringLiteral("NA");

// Hardware-monitor rows: the parameter name and the decoder's reading name.
struct HwMonitorRow
{
    const char* parameter;
    const char* reading;
};
// The tile finds its row by the parameter text and skips a name its table does not hold, so these
// texts must match the catalogue's spelling.
const HwMonitorRow kHwMonitorRows[] = {
    {"Voltage Rail - 3V3", "KELVA_IO"},
    {"Voltage Rail - 5V0", "_5V"},
    {"Voltage Rail - 1V2", "KELVA_CORE_VOLTAGE"},
    {"Voltage Rail - 1V8", "_1V8"},
    {"Antenna Power - Voltage", "ANTENNA_VOLTAGE"},
    {"Antenna Power - Current", "ANTENNA_CURRENT"},
    {"TCXO Temperature", "TCXO_TEMPERATURE"},
    {"DDR Temperature", "SECONDARY_TEMPERATURE"},
};

// Limit status 0 within bounds, 1 to 4 beyond a warning or error limit (as
// the event history rates them); anything else (5: no such reading) is unknown.
QString limitStatusRating(quint16 limitStatus)
{
    if (limitStatus == 0)
        return kGood;
    if (limitStatus <= 4)
        return kWarning;
    return kNotAvailable;
}

// The limits themselves still rate "Good": an age of exactly 10 s passes, and so does an idle time
// of 20 or 100 percent.
constexpr float kMaxDifferentialAgeS = 10.0f;
constexpr unsigned kMinIdleTimePercent = 20;
constexpr unsigned kMaxIdleTimePercent = 100;
constexpr int kMinLbandChannels = 1;

// TRACKSTAT rows: parameter, satellite system, fewest tracked satellites that rate "Good".
struct TrackingRow
{
    const char* parameter;
    int system;
    int minimum;
};
const TrackingRow kTrackingRows[] = {
    {"Tracking Satellites - GPS", CGPSDataHelper::eGPSSystem, 4},
    {"Tracking Satellites - GLO", CGPSDataHelper::eGLONASSSystem, 4},
    {"Tracking Satellites - GAL", CGPSDataHelper::eGalileoSystem, 4},
    {"Tracking Satellites - BDS", CGPSDataHelper::eBeiDouSystem, 4},
    {"Tracking Satellites - SBAS", CGPSDataHelper::eSBASSystem, 1},
    {"Tracking Satellites - NAVIC", CGPSDataHelper::eNavICSystem, 4},
};

// Standard-deviation limits per position type, in metres.
struct PrecisionLimits
{
    // Shorter lists leave the remaining entries null, and the lookup skips those. The longest list
    // fills all seven, so an eighth name needs a larger array.
    const char* positionTypes[7];
    float horizontalM;
    float heightM;
};
const PrecisionLimits kPrecisionLimits[] = {
    {{"PPP", "PPP_CONVERGING"}, 1.0f, 2.0f},
    {{"SBAS"}, 1.5f, 3.0f},
    {{"RTKFIXED", "RTKFLOAT", "L1_FLOAT", "IONOFREE_FLOAT", "NARROW_FLOAT", "L1_INT", "NARROW_INT"}, 0.5f, 1.5f},
    {{"SINGLE"}, 3.0f, 5.0f},
};

QString general(double value, ShownRange range = ShownRanges::kAny)
{
    return shownNumber(value, range, 'g', -1, kNotAvailable);
}

QString count(int value)
{
    return shownNumber(value, ShownRanges::kCount, 'f', 0, kNotAvailable);
}

// Each deviation in metres, or "NA" for one that cannot be shown.
QString deviations(float latitude, float longitude, float height)
{
    // The empty fallback shows which value failed, so that it reads "NA" without a unit. For
    // example 0.5, NaN and 1.25 give "0.50m NA 1.25m".
    QStringList parts;
    for (const float deviation : {latitude, longitude, height}) {
        const QString metres = shownNumber(double(deviation), ShownRanges::kDeviationM, 'f', 2, QString());
        parts << (metres.isEmpty() ? kNotAvailable : metres + QLatin1Char('m'));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The first table row that names the type decides. For SINGLE, deviations of 2.5, 3.0 and 5.0 m
// are "Good", while a height deviation of 5.1 m makes it "Warning". A type found in no row ends at
// the last line and is "Warning" however small its deviations are.
QString positionPrecisionStatus(const QString& positionType, float latitudeDeviation,
                                float longitudeDeviation, float heightDeviation)
{
    const QString limitsType = gnssCounterpartOfPositionType(positionType);
    for (const PrecisionLimits& limits : kPrecisionLimits) {
        for (const char* type : limits.positionTypes) {
            if (!type || limitsType != QLatin1String(type))
                continue;
            // A deviation that cannot be shown (NaN, infinite, negative,
            // absurdly large) rates "Warning".
            const bool shown = isShownValue(latitudeDeviation, ShownRanges::kDeviationM)
                               && isShownValue(longitudeDeviation, ShownRanges::kDeviationM)
                               && isShownValue(heightDeviation, ShownRanges::kDeviationM);
            const bool good = shown && latitudeDeviation <= limits.horizontalM
                              && longitudeDeviation <= limits.horizontalM
                              && heightDeviation <= limits.heightM;
            return good ? kGood : kWarning;
        }
    }
    return kWarning;
}

CAdvancedStatusViewAgent::CAdvancedStatusViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
    // Filled in the order of kHwMonitorRows: readHwMonitor uses one index for both lists, so
    // neither may be reordered or filtered alone.
    for (const HwMonitorRow& row : kHwMonitorRows)
        m_readingNames.append(QLatin1String(row.reading));
}

// Must be reached through a broker's signal: a direct call has no sender and returns before
// anything changes. With no matching decoder the list is left empty and UpdateData is not emitted.
void CAdvancedStatusViewAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker)
        return;
    const quint16 id = broker->getMessageId();
    // Cleared before the id is looked at, so a message without readings cannot pass on those of
    // the message before it.
    m_readings.clear();

    bool read = true;
    switch (id) {
    case kHwMonitorId: read = readHwMonitor(); break;
    case kBestPosId: read = readBestPos(); break;
    case kLbandTrackStatId: read = readLbandTrackStat(); break;
    case kTrackStatId: read = readTrackStat(); break;
    case kInsPosxId: read = readInsPosx(); break;
    default: break;   // SATVIS2 and others: no readings, the tile ignores the empty list
    }
    if (read)
        emit UpdateData();
}

void CAdvancedStatusViewAgent::append(const QString& name, const QString& status, const QString& value)
{
    m_item = CAdvancedStatusItem();
    m_item.parameterName = name;
    m_item.status = status;
    m_item.value = value;
    m_readings.append(m_item);
}

bool CAdvancedStatusViewAgent::readHwMonitor()
{
    auto* decoder = brokerage() ? qobject_cast<CHWMonitor*>(brokerage()->parserFor(kHwMonitorId)) : nullptr;
    if (!decoder)
        return false;
    // The value and the rating fall back separately: a reading that cannot be shown is "NA" even
    // when its limit status is 0, and a showable one with limit status 5 keeps its value beside an
    // "NA" rating.
    for (int i = 0; i < m_readingNames.size(); ++i) {
        const CHWMonitorReading reading = decoder->getReading(m_readingNames.at(i));
        m_limitStatus = reading.limitStatus;
        m_readingValue = reading.value;
        // A reading that cannot be shown is not rated on its limit status.
        const bool shown = isShownValue(m_readingValue);
        append(QLatin1String(kHwMonitorRows[i].parameter), shown ? limitStatusRating(m_limitStatus) : kNotAvailable,
               general(double(m_readingValue)));
    }
    return true;
}

// Adds four readings from one message. The position type is reported as "Good" whatever it is; its
// quality shows in the standard deviation reading, which is rated by that type.
bool CAdvancedStatusViewAgent::readBestPos()
{
    auto* decoder = brokerage() ? qobject_cast<CBestPos*>(brokerage()->parserFor(kBestPosId)) : nullptr;
    if (!decoder)
        return false;
    const float age = decoder->getDifferentialAge();
    const bool ageShown = isShownValue(age, ShownRanges::kAgeS);
    // An age that cannot be shown rates "Warning" here, unlike a hardware reading, which becomes
    // "NA".
    append(QStringLiteral("RTK Differential Age"), ageShown && age <= kMaxDifferentialAgeS ? kGood : kWarning,
           general(double(age), ShownRanges::kAgeS));
    const QString positionType = CGPSDataHelper::positionTypeText(int(decoder->getPositionType()));
    append(QStringLiteral("Position Type"), kGood, positionType);
    // The cast keeps the value within 0 to 255. An idle time of 15 gives "Warning" with "15", 20
    // gives "Good", and 120 gives "Warning" with "NA".
    const unsigned idle = quint8(decoder->getIdleTime());
    // More than all of the time is no idle time a receiver can have: a corrupt header.
    const bool idleShown = idle <= kMaxIdleTimePercent;
    append(QStringLiteral("Idle Time"), !idleShown || idle < kMinIdleTimePercent ? kWarning : kGood,
           idleShown ? QString::number(idle) : kNotAvailable);
    const float latitude = decoder->getLatitudeStdDev();
    const float longitude = decoder->getLongitudeStdDev();
    const float height = decoder->getHeightStdDev();
    append(QStringLiteral("Position Std. Dev"),
           positionPrecisionStatus(positionType, latitude, longitude, height),
           deviations(latitude, longitude, height));
    return true;
}

bool CAdvancedStatusViewAgent::readLbandTrackStat()
{
    auto* decoder = brokerage() ? qobject_cast<CLbandTrackStat*>(brokerage()->parserFor(kLbandTrackStatId))
                                : nullptr;
    if (!decoder)
        return false;
    const int channels = decoder->getTrackingChannelCount();
    append(QStringLiteral("Tracking Satellites - LBAND"),
           trackingRating(CGPSDataHelper::eLBandSystem, channels, kMinLbandChannels), count(channels));
    return true;
}

bool CAdvancedStatusViewAgent::readTrackStat()
{
    auto* decoder = brokerage() ? qobject_cast<CTrackStat*>(brokerage()->parserFor(kTrackStatId)) : nullptr;
    if (!decoder)
        return false;
    // One message yields a reading for each table row, including systems with nothing tracked;
    // trackingRating decides whether such a zero matters.
    for (const TrackingRow& row : kTrackingRows) {
        const int tracked = decoder->getTrackedSatellites(row.system);
        append(QLatin1String(row.parameter), trackingRating(row.system, tracked, row.minimum), count(tracked));
    }
    return true;
}

// With a minimum of 4, three satellites are "Warning" and four are "Good". Zero is "NA" if the
// supported list is filled and lacks the system; an empty list means the model's systems are
// unknown, so zero is rated "Warning".
QString CAdvancedStatusViewAgent::trackingRating(int system, int tracked, int minimum) const
{
    // A system the receiver cannot track is not a fault; one it does track
    // (a recording's, say) is rated whatever the model says.
    if (tracked == 0 && m_supportedSystems) {
        const QList<int> supported = m_supportedSystems();
        if (!supported.isEmpty() && !supported.contains(system))
            return kNotAvailable;
    }
    return tracked < minimum || !isShownValue(tracked, ShownRanges::kCount) ? kWarning : kGood;
}

bool CAdvancedStatusViewAgent::readInsPosx()
{
    auto* decoder = brokerage() ? qobject_cast<CInsPosx*>(brokerage()->parserFor(kInsPosxId)) : nullptr;
    if (!decoder)
        return false;
    const float latitude = decoder->getLatitudeStdDev();
    const float longitude = decoder->getLongitudeStdDev();
    const float height = decoder->getHeightStdDev();
    // Held to the same limits as BESTPOS: positionPrecisionStatus translates the INS type before
    // it looks up the row.
    append(QStringLiteral("INS Std. Dev"),
           positionPrecisionStatus(CGPSDataHelper::positionTypeText(decoder->getPositionType()), latitude,
                                   longitude, height),
           deviations(latitude, longitude, height));
    return true;
}
