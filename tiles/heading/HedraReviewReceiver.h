#pragma once

#include <QMap>
#include <QPair>
#include <QString>

#include "CHedraConfigWizardData.h"

// What the review page reads from the receiver's record for either role: the
// interface mode and serial settings of a port, the correction logs of a
// corrections format and the rate they are logged at, and the texts a
// position input shows. Plain functions of the record; any thread.
namespace HedraReview {

constexpr int kMasterType = 1;
constexpr int kRoverType = 2;
constexpr int kOrvanexMode = 35;
constexpr int kRtcaMode = 3;
constexpr int kRtcmV3Mode = 14;
constexpr int kOrvaneMode = 1;
constexpr int kFixNone = 0;
constexpr int kFixPosition = 3;
constexpr int kOnTime = 2;
constexpr int kComTwo = 2;
constexpr quint16 kRtcaObsLog = 1340;
constexpr quint16 kRtcaRefLog = 11;
constexpr quint16 kOrvanexObsLog = 1618;
constexpr quint16 kOrvanexRefLog = 1620;
constexpr double kDefaultObservationPeriodS = 0.05;
constexpr double kDefaultReferencePeriodS = 1.0;
constexpr int kAngleDecimals = 9;
constexpr int kHeightDecimals = 4;

// Latitude and longitude to 0.1 mm (9 decimals), the height to 0.1 mm (4
// decimals). A value a corrupt record made absurd (not finite, beyond a full
// turn, beyond 100 km) gives an empty text: the editor starts empty and counts
// as unchanged.
QString angleText(double degrees);
QString heightText(double metres);
// The survey limits of a POSAVE the receiver reports, as their inputs show
// them (six significant digits): the time in minutes, a standard deviation in
// metres. One a corrupt record made absurd gives an empty text.
QString surveyMinutesText(double minutes);
QString surveyDeviationText(double metres);

// The receive or transmit mode the receiver last reported for `port`; -1
// when it reported none.
int receiveModeOf(const CHedraConfigWizardData& record, int port);
int transmitModeOf(const CHedraConfigWizardData& record, int port);
// The receiver's serial settings of `port`, or null; points into `record`.
const CSerialConfigInfo* serialConfigOf(const CHedraConfigWizardData& record, int port);
// The first interface-mode entry that receives (transmits) one of `types`,
// or null; points into `record`.
const CInterfaceModeInfo* firstReceivingEntry(const CHedraConfigWizardData& record, const QMap<int, QString>& types);
const CInterfaceModeInfo* firstTransmittingEntry(const CHedraConfigWizardData& record,
                                                 const QMap<int, QString>& types);

// The observation and reference logs of a corrections format.
QPair<quint16, quint16> correctionLogs(int type);
// The port identifier a LOG command names for a receiver port code.
int logPortOf(int port);
// The period the receiver logs the observation (else the reference) log of
// `type` at on `port`, on time; the default period when it does not.
double loggedPeriod(const CHedraConfigWizardData& record, int type, int port, bool observation);
// Whether the receiver lists both correction logs of `type` on `port`.
bool correctionLogsListed(const CHedraConfigWizardData& record, int type, int port);

} // namespace HedraReview
