/*
 * Decodes BESTPOS frames by keeping a copy of the body, from which the getters read their fields
 * on demand. parse() takes the header values first, then checks the id, clears the body and
 * refills it only when the size fits. The offsets below count from the start of the message, as
 * field() expects. The static factory object registers itself during static initialisation.
 */
#include "CBestPos.h"

#include "ReceiverTexts.h"

#include "LogFrame.h"

namespace {
// Message offsets of the body fields read by the getters.
constexpr int kSolutionStatus = 28;
constexpr int kPositionType = 32;
constexpr int kLatitude = 36;
constexpr int kLongitude = 44;
constexpr int kHeight = 52;
constexpr int kLatitudeStdDev = 68;
constexpr int kLongitudeStdDev = 72;
constexpr int kHeightStdDev = 76;
constexpr int kDifferentialAge = 84;
constexpr int kSolutionAge = 88;
constexpr int kSatellitesInSolution = 93;
constexpr int kAdditionalSignals = 96;
constexpr int kExtendedStatus = 97;
constexpr int kGalileoBeiDouSignals = 98;
constexpr int kGpsGlonassSignals = 99;

// Indexes into m_verificationTexts, so the values must follow the order of the list built in the
// constructor.
enum VerificationText { kNotVerified = 0, kVerified = 1, kNotApplicable = 2 };

CBestPosFactory s_bestPosFactory;
} // namespace

CBestPos::CBestPos(QObject* parent)
    : QObject(parent)
    , m_rtkPositionTypes({32, 33, 34, 48, 49, 50, 51, 55, 56})
    , m_verificationTexts({"Not Verified", "Verified", "N/A"})
{
}

bool CBestPos::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // The header's idle time, as its GPS time, is taken from every message
    // handed over, before it is checked.
    if (holdsHeader(message))
        m_idleTime = idleTime(message);
    takeHeaderTime(message, m_gpsWeek, m_gpsMilliseconds);
    // A message with another id leaves here before the clearing below, so the last position stays
    // readable.
    if (!isFrameOf(message, kMessageId))
        return false;
    // A BESTPOS of another size describes no position: its fields read 0.
    m_body.fill('\0');
    if (bodyLength(message) != kBodyLength)
        return false;
    // fill() above keeps the array's size, so the body has 72 bytes on either path and the highest
    // offset read, 99, falls on its last byte, 99 - 28 = 71.
    m_body = message.mid(kHeaderLength, kBodyLength);
    return true;
}

template <typename T>
T CBestPos::field(int messageOffset) const
{
    // The stored body starts after the 28-byte header, so the latitude at message offset 36 is
    // read from body offset 8.
    return LogFrame::read<T>(m_body, messageOffset - LogFrame::kHeaderLength);
}

// Bit 0 is the least significant one: in a byte of 0x12, bits 1 and 4 read true.
bool CBestPos::bit(int messageOffset, int bitIndex) const
{
    return (field<quint8>(messageOffset) >> bitIndex) & 1u;
}

quint32 CBestPos::getSolutionStatus() const { return field<quint32>(kSolutionStatus); }
quint32 CBestPos::getPositionType() const { return field<quint32>(kPositionType); }
double CBestPos::getLatitude() const { return field<double>(kLatitude); }
double CBestPos::getLongitude() const { return field<double>(kLongitude); }
double CBestPos::getHeight() const { return field<double>(kHeight); }
float CBestPos::getLatitudeStdDev() const { return field<float>(kLatitudeStdDev); }
float CBestPos::getLongitudeStdDev() const { return field<float>(kLongitudeStdDev); }
float CBestPos::getHeightStdDev() const { return field<float>(kHeightStdDev); }
float CBestPos::getDifferentialAge() const { return field<float>(kDifferentialAge); }
float CBestPos::getSolutionAge() const { return field<float>(kSolutionAge); }
quint8 CBestPos::getSatellitesInSolution() const { return field<quint8>(kSatellitesInSolution); }
// Drops bit 0, which getRtkVerificationText() reads, and keeps bits 1 to 3: a byte of 0x07 gives
// 3.
int CBestPos::getIonoCorrectionType() const { return (field<quint8>(kExtendedStatus) >> 1) & 0x7; }

// Two systems share each mask byte: here GPS takes the bits from 0 and GLONASS those from 4, and
// in the next byte Galileo and BeiDou are split the same way.
bool CBestPos::isGpsL1Used() const { return bit(kGpsGlonassSignals, 0); }
bool CBestPos::isGpsL2Used() const { return bit(kGpsGlonassSignals, 1); }
bool CBestPos::isGpsL5Used() const { return bit(kGpsGlonassSignals, 2); }
bool CBestPos::isGlonassL1Used() const { return bit(kGpsGlonassSignals, 4); }
bool CBestPos::isGlonassL2Used() const { return bit(kGpsGlonassSignals, 5); }
bool CBestPos::isGlonassL3Used() const { return bit(kGpsGlonassSignals, 6); }
bool CBestPos::isGalileoE1Used() const { return bit(kGalileoBeiDouSignals, 0); }
bool CBestPos::isGalileoE5aUsed() const { return bit(kGalileoBeiDouSignals, 1); }
bool CBestPos::isGalileoE5bUsed() const { return bit(kGalileoBeiDouSignals, 2); }
bool CBestPos::isGalileoAltBocUsed() const { return bit(kGalileoBeiDouSignals, 3); }
bool CBestPos::isBeiDouB1Used() const { return bit(kGalileoBeiDouSignals, 4); }
bool CBestPos::isBeiDouB2Used() const { return bit(kGalileoBeiDouSignals, 5); }
bool CBestPos::isBeiDouB3Used() const { return bit(kGalileoBeiDouSignals, 6); }
bool CBestPos::isNavicL5Used() const { return bit(kAdditionalSignals, 4); }

QString CBestPos::getRtkVerificationText() const
{
    // The verification bit counts only for the listed position types. A cleared body reads as type
    // 0, which is not listed, and so gives "N/A".
    if (!m_rtkPositionTypes.contains(getPositionType()))
        return m_verificationTexts.at(kNotApplicable);
    return m_verificationTexts.at(bit(kExtendedStatus, 0) ? kVerified : kNotVerified);
}

QString CBestPos::formatSolutionTime(const ReceiverTimeScale& scale, bool local) const
{
    // Uses the time from the message header, not a body field, so a body refused for its size does
    // not reset it.
    return formatGpsTime(m_gpsWeek, m_gpsMilliseconds, scale, local);
}
