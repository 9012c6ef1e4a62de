/*
 * Turns decoded receiver logs into the list of label and text pairs that the position views read.
 * A broker's signal reaches notifyWidgets, which asks the brokerage for the decoder of that
 * broker's message id and acts by log type. TIME and BESTSATS only update kept state, the time
 * scale and the QZSS mask. BESTPOS runs the row table over the decoder and that state, then emits
 * dataReceived, so a new time scale or mask shows no earlier than the next BESTPOS.
 */
#include "CPositionWidgetViewAgent.h"

#include <QMutexLocker>

#include "CBestPos.h"
#include "CBestSats.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CGPSDataHelper.h"
#include "CTime.h"
#include "PositionPanelLabels.h"
#include "ShownValue.h"

namespace {

// What a row's value is computed from.
struct RowInput
{
    // Both members are references, so a RowInput must not outlive the decoder and the time scale
    // it was built from; rebuildRows makes one on the stack for a single pass.
    const CBestPos& position;
    const ReceiverTimeScale& timeScale;
};

using RowValue = QString (*)(const RowInput&);

struct PositionRow
{
    const char* label;
    RowValue value;
};

// Eight decimals of a degree of latitude resolve about 1 mm on the ground (0.00000001 of 111 km),
// which matches the three decimals of the height.
constexpr int kDegreeDecimals = 8;
constexpr int kHeightDecimals = 3;
constexpr int kStdDevDecimals = 2;

// The rows' own "not available" text, as the views show before any position.
const QString& kRowNotAvailable = positionValueNotAvailable();

QString fixed(double value, ShownRange range, int decimals)
{
    return shownNumber(value, range, 'f', decimals, kRowNotAvailable);
}

// Passes an empty text as the not-available text, so that a missing value can be told from a
// number before the unit is added: 0.0234 gives "0.02m", while a missing one gives the row text
// without an "m".
QString metres(double value)
{
    const QString shown = shownNumber(value, ShownRanges::kDeviationM, 'f', kStdDevDecimals, QString());
    return shown.isEmpty() ? kRowNotAvailable : shown + QLatin1Char('m');
}

// 'g' with the default six significant digits.
QString seconds(double value)
{
    return shownNumber(value, ShownRanges::kAgeS, 'g', -1, kRowNotAvailable);
}

// CPositionXLargeWidget compares this text with "1" to decide whether a signal is used, so the
// text must not change on one side alone.
QString flag(bool used)
{
    return QString::number(used ? 1 : 0);
}

// The rows in their fixed order; scenes and views select them by label.
const PositionRow kPositionRows[] = {
    {"LATITUDE", [](const RowInput& in) { return fixed(in.position.getLatitude(), ShownRanges::kLatitudeDeg, kDegreeDecimals); }},
    {"Lat SD", [](const RowInput& in) { return metres(in.position.getLatitudeStdDev()); }},
    {"LONGITUDE", [](const RowInput& in) { return fixed(in.position.getLongitude(), ShownRanges::kLongitudeDeg, kDegreeDecimals); }},
    {"Lang SD", [](const RowInput& in) { return metres(in.position.getLongitudeStdDev()); }},
    {"HEIGHT", [](const RowInput& in) { return fixed(in.position.getHeight(), ShownRanges::kHeightM, kHeightDecimals); }},
    {"Hht SD", [](const RowInput& in) { return metres(in.position.getHeightStdDev()); }},
    {"Solution Type",
     [](const RowInput& in) { return CGPSDataHelper::positionTypeText(int(in.position.getPositionType())); }},
    {"Solution Status",
     [](const RowInput& in) { return CGPSDataHelper::solutionStatusText(int(in.position.getSolutionStatus())); }},
    {"IONO Correction",
     [](const RowInput& in) { return CGPSDataHelper::ionosphereModelText(in.position.getIonoCorrectionType()); }},
    {"Adv. RTK Correction", [](const RowInput& in) { return in.position.getRtkVerificationText(); }},
    {"Solution Age", [](const RowInput& in) { return seconds(in.position.getSolutionAge()); }},
    {"Differential Age", [](const RowInput& in) { return seconds(in.position.getDifferentialAge()); }},
    {"GMT Time",
     [](const RowInput& in) {
         return in.position.formatSolutionTime(in.timeScale, false);
     }},
    {"Local Time",
     [](const RowInput& in) {
         return in.position.formatSolutionTime(in.timeScale, true);
     }},
    {"# of Satellites Used in Solution",
     [](const RowInput& in) {
         return shownNumber(in.position.getSatellitesInSolution(), ShownRanges::kCount, 'f', 0, kRowNotAvailable);
     }},
    {"GPSL1", [](const RowInput& in) { return flag(in.position.isGpsL1Used()); }},
    {"GPSL2", [](const RowInput& in) { return flag(in.position.isGpsL2Used()); }},
    {"GPSL5", [](const RowInput& in) { return flag(in.position.isGpsL5Used()); }},
    {"GLONASSL1", [](const RowInput& in) { return flag(in.position.isGlonassL1Used()); }},
    {"GLONASSL2", [](const RowInput& in) { return flag(in.position.isGlonassL2Used()); }},
    {"GLONASSL3", [](const RowInput& in) { return flag(in.position.isGlonassL3Used()); }},
    {"GALILEOE1", [](const RowInput& in) { return flag(in.position.isGalileoE1Used()); }},
    {"GALILEOALTBOC", [](const RowInput& in) { return flag(in.position.isGalileoAltBocUsed()); }},
    {"GALILEOE5A", [](const RowInput& in) { return flag(in.position.isGalileoE5aUsed()); }},
    {"GALILEOE5B", [](const RowInput& in) { return flag(in.position.isGalileoE5bUsed()); }},
    // BESTPOS has one E6 flag; both E6 rows show it.
    {"GALILEOE6C", [](const RowInput& in) { return flag(in.position.isGalileoE6Used()); }},
    {"GALILEOE6B", [](const RowInput& in) { return flag(in.position.isGalileoE6Used()); }},
    {"QZSSL1", [](const RowInput& in) { return flag(in.position.isQzssL1Used()); }},
    {"QZSSL2", [](const RowInput& in) { return flag(in.position.isQzssL2Used()); }},
    {"QZSSL5", [](const RowInput& in) { return flag(in.position.isQzssL5Used()); }},
    {"BEIDOUB1", [](const RowInput& in) { return flag(in.position.isBeiDouB1Used()); }},
    {"BEIDOUB2", [](const RowInput& in) { return flag(in.position.isBeiDouB2Used()); }},
    {"BEIDOUB3", [](const RowInput& in) { return flag(in.position.isBeiDouB3Used()); }},
    {"NAVICL5", [](const RowInput& in) { return flag(in.position.isNavicL5Used()); }},
};
// Fails the build when a row is added or dropped without changing kRowCount, which also sizes the
// list in rebuildRows.
static_assert(sizeof(kPositionRows) / sizeof(kPositionRows[0]) == CPositionWidgetViewAgent::kRowCount,
              "one entry per position row");

} // namespace

CPositionWidgetViewAgent::CPositionWidgetViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
}

void CPositionWidgetViewAgent::notifyWidgets(QByteArray)
{
    // Held to the end of the method, so the decoder is read under the lock, and a slot connected
    // directly to dataReceived would run with it held.
    QMutexLocker lock(&messageMutex());
    // sender() is set only while a signal is being delivered; a plain call finds no broker and
    // returns without touching the rows.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    // The decoders are the brokerage's, one per id; a decoder of another class
    // under the id is treated as none.
    QObject* decoder = brokerage()->parserFor(broker->getMessageId());
    switch (broker->getMessageId()) {
    case kBestPosMessageId:
        // qobject_cast gives null for a null pointer as well as for another class, so without a
        // fitting decoder the old rows stay and no signal goes out.
        if (auto* position = qobject_cast<CBestPos*>(decoder)) {
            rebuildRows(*position);
            emit dataReceived();
        }
        break;
    case kTimeMessageId:
        if (auto* time = qobject_cast<CTime*>(decoder))
            // A corrupt offset is not taken: the times keep the last sound one.
            m_timeScale = m_timeScale.followedBy(time->timeScale());
        break;
    case kBestSatsMessageId:
        if (auto* satellites = qobject_cast<CBestSats*>(decoder))
            keepQzssSignalMask(*satellites);
        break;
    default:
        break;
    }
}

void CPositionWidgetViewAgent::sendCommand(const QString&)
{
}

void CPositionWidgetViewAgent::rebuildRows(CBestPos& position)
{
    // BESTPOS carries no QZSS mask: the decoder takes the one kept from
    // BESTSATS, so every reader of its QZSS flags sees the same value.
    position.setQzssSignalMask(m_qzssSignalMask);
    const RowInput input{position, m_timeScale};
    m_positionRows.clear();
    m_positionRows.reserve(kRowCount);
    // Table order is list order, and a row without a value still gets an entry, so the list holds
    // kRowCount rows after each rebuild.
    for (const PositionRow& row : kPositionRows)
        m_positionRows.append({QString::fromLatin1(row.label), row.value(input)});
}

// An empty log keeps the earlier mask, while a log with satellites but no QZSS sets it to 0. With
// systems 0, 5 and 7 in the log, the loop passes indexes 0 and 1 and takes the mask of index 2.
void CPositionWidgetViewAgent::keepQzssSignalMask(const CBestSats& satellites)
{
    const int count = satellites.satelliteSystemCount();
    if (count <= 0)
        return;
    // The first QZSS record's mask, or 0 when the log lists no QZSS satellite.
    m_qzssSignalMask = 0;
    for (int i = 0; i < count; ++i) {
        if (satellites.getSystem(i) == kBestSatsQzssSystem) {
            m_qzssSignalMask = satellites.getSignalMask(i);
            break;
        }
    }
}
