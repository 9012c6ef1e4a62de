/*
 * Turns the receiver's record into what the review page asks for: a port's modes and serial
 * settings, the correction logs listed on it with their period, and the texts of the position
 * inputs. The lookups are plain searches that keep no state, so a returned pointer is good only
 * while the record's lists stay unchanged. Log lookups share one path: correctionLogs turns the
 * format into two message ids, logPortOf turns the port code into the identifier that log entries
 * carry, and the log list is then searched for both.
 */
#include "HedraReviewReceiver.h"

#include "CInterfaceModeDataHelper.h"
#include "ShownValue.h"

namespace HedraReview {

QString angleText(double degrees)
{
    return shownNumber(degrees, ShownRanges::kAngleDeg, 'f', kAngleDecimals, QString());
}

QString heightText(double metres)
{
    return shownNumber(metres, ShownRanges::kHeightM, 'f', kHeightDecimals, QString());
}

QString surveyMinutesText(double minutes)
{
    return shownNumber(minutes, ShownRanges::kAgeS, 'g', 6, QString());
}

QString surveyDeviationText(double metres)
{
    return shownNumber(metres, ShownRanges::kDeviationM, 'g', 6, QString());
}

namespace {

// The entry the receiver reported last for the port wins.
const CInterfaceModeInfo* lastEntryOf(const CHedraConfigWizardData& record, int port)
{
    for (int i = record.interfaceModes.size() - 1; i >= 0; --i)
        if (int(record.interfaceModes.at(i).port) == port)
            return &record.interfaceModes.at(i);
    return nullptr;
}

// `mode` is a pointer to the member to compare, so one search serves both the receiving and the
// transmitting lookup. Only the keys of `types` count, and the first match in record order wins,
// unlike lastEntryOf.
template <typename Mode>
const CInterfaceModeInfo* firstEntryWith(const CHedraConfigWizardData& record, const QMap<int, QString>& types,
                                         Mode mode)
{
    for (const CInterfaceModeInfo& entry : record.interfaceModes)
        if (types.contains(int(entry.*mode)))
            return &entry;
    return nullptr;
}

} // namespace

int receiveModeOf(const CHedraConfigWizardData& record, int port)
{
    const CInterfaceModeInfo* entry = lastEntryOf(record, port);
    return entry ? int(entry->receiveMode) : -1;
}

int transmitModeOf(const CHedraConfigWizardData& record, int port)
{
    const CInterfaceModeInfo* entry = lastEntryOf(record, port);
    return entry ? int(entry->transmitMode) : -1;
}

const CSerialConfigInfo* serialConfigOf(const CHedraConfigWizardData& record, int port)
{
    // The first entry for the port wins here, while an interface mode is taken from the last one.
    for (const CSerialConfigInfo& entry : record.serialConfigs)
        if (int(entry.port) == port)
            return &entry;
    return nullptr;
}

const CInterfaceModeInfo* firstReceivingEntry(const CHedraConfigWizardData& record, const QMap<int, QString>& types)
{
    return firstEntryWith(record, types, &CInterfaceModeInfo::receiveMode);
}

const CInterfaceModeInfo* firstTransmittingEntry(const CHedraConfigWizardData& record,
                                                 const QMap<int, QString>& types)
{
    return firstEntryWith(record, types, &CInterfaceModeInfo::transmitMode);
}

QPair<quint16, quint16> correctionLogs(int type)
{
    if (type == kRtcaMode)
        return {kRtcaObsLog, kRtcaRefLog};
    // Every type other than kRtcaMode gets this pair: kRtcmV3Mode (14), for example, also yields
    // 1618 and 1620.
    return {kOrvanexObsLog, kOrvanexRefLog};
}

int logPortOf(int port) { return CInterfaceModeDataHelper::portIdentifierOfCode(port); }

double loggedPeriod(const CHedraConfigWizardData& record, int type, int port, bool observation)
{
    const QPair<quint16, quint16> logs = correctionLogs(type);
    const quint16 wanted = observation ? logs.first : logs.second;
    const int logPort = logPortOf(port);
    // The first entry with the wanted port and log decides, since the break below ends the search
    // even when that entry is unusable. An observation log on time at 0.2 s gives 0.2; with
    // another trigger it gives the default 0.05, and a reference log 1.0.
    for (const CLogListInfo& entry : record.logList) {
        if (int(entry.port) != logPort || (entry.messageId & 0xFFFF) != wanted)
            continue;
        // A period no receiver logs at (a corrupt LOGLIST) reads as none listed.
        if (entry.trigger == quint32(kOnTime) && entry.period > 0.0 && isShownValue(entry.period, ShownRanges::kAgeS))
            return entry.period;
        break;
    }
    return observation ? kDefaultObservationPeriodS : kDefaultReferencePeriodS;
}

bool correctionLogsListed(const CHedraConfigWizardData& record, int type, int port)
{
    const QPair<quint16, quint16> logs = correctionLogs(type);
    const int logPort = logPortOf(port);
    bool observation = false;
    bool reference = false;
    for (const CLogListInfo& entry : record.logList) {
        if (int(entry.port) != logPort)
            continue;
        // The flags only ever turn on, so the order of the entries and repeated ones do not
        // matter.
        observation = observation || entry.messageId == logs.first;
        reference = reference || entry.messageId == logs.second;
    }
    return observation && reference;
}

} // namespace HedraReview
