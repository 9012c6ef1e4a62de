/*
 * Turns the VERSION components of a receiver into capability flags, rates and system lists. The
 * constructor finds the family from the hardware text, then walks the option code one character at
 * a time, and each position and character selects at most one row of that family's table. The rows
 * are plain data and applyTableRow is the one place that carries them out, so a new option letter
 * normally needs only a new row. The query methods at the end combine the resulting flags and
 * change nothing.
 */
#include "CReceiverProperties.h"

#include <QDebug>

#include <vector>

#include "CGPSDataHelper.h"
#include "DecodersLogCategory.h"
#include "LogFrame.h"

namespace {

using Flag = CReceiverProperties::eFlag;
using P = CReceiverProperties;

// These numbers are what getReceiverFamily returns, and they don't follow the generation: 0 is
// generation 7 and 1 is generation 6.
constexpr int kFamilyGeneration7 = 0;
constexpr int kFamilyGeneration6 = 1;
// Has to differ from 0, because 0 is a real table value: the row for 0 at position 7 and the
// generation 7 row for N at position 6 both store a rate of 0.
constexpr int kNoRate = -1;

constexpr int kGps = CGPSDataHelper::eGPSSystem;
constexpr int kGlonass = CGPSDataHelper::eGLONASSSystem;
constexpr int kSbas = CGPSDataHelper::eSBASSystem;
constexpr int kGalileo = CGPSDataHelper::eGalileoSystem;
constexpr int kBeiDou = CGPSDataHelper::eBeiDouSystem;
constexpr int kQzss = CGPSDataHelper::eQZSSSystem;
constexpr int kNavic = CGPSDataHelper::eNavICSystem;
constexpr int kLband = CGPSDataHelper::eLBandSystem;

// What one option-code character at one position does.
struct OptionRow
{
    // Index into the option code, counted from 0.
    int position;
    // A set of alternatives and not a sequence: "XB" applies to X or to B, and "10" at position 6
    // applies to 1 or to 0.
    const char* characters;        // each of these characters applies the row
    std::vector<Flag> sets;
    std::vector<Flag> clears;
    std::vector<int> systems;      // appended in this order, setting each system's flag
    QStringList frequencies;       // appended to the frequency options
    int measurementRate = kNoRate;
    int positionRate = kNoRate;
};

// Position 0, shared by both families (generation 7 has more letters).
const std::vector<OptionRow> kSystemRows = {
    {0, "G", {}, {}, {kGps}, {}},
    {0, "D", {}, {}, {kGps, kGlonass}, {}},
    {0, "W", {}, {}, {kGps, kGalileo}, {}},
    {0, "P", {}, {}, {kGps, kBeiDou}, {}},
    {0, "T", {}, {}, {kGps, kGlonass, kGalileo}, {}},
    {0, "C", {}, {}, {kGps, kGlonass, kBeiDou}, {}},
    {0, "F", {}, {}, {kGps, kGlonass, kGalileo, kBeiDou}, {}},
};

// The table is built on the first call and then reused. It copies kSystemRows at that moment, so
// the first call must not come before this file's namespace-scope constants are initialised.
const std::vector<OptionRow>& generation6Rows()
{
    static const std::vector<OptionRow> rows = [] {
        // The shared rows go in first, and the lookup stops at the first match, so a later row
        // with the same position and character as a shared one would have no effect.
        std::vector<OptionRow> r = kSystemRows;
        const std::vector<OptionRow> more = {
            {1, "1", {P::eSingleFrequency}, {}, {}, {"L1", "E1", "B1"}},
            {1, "2", {P::eDualFrequency}, {}, {}, {"L1", "L2", "E1", "B1"}},
            {1, "3", {P::eDualFrequency}, {}, {}, {"L1", "L2", "E1", "E5a", "B1", "B2", "B3"}},
            {1, "5", {P::eDualFrequency}, {}, {}, {"L1", "L2", "L5", "E1", "E5a", "B1"}},
            {1, "D", {P::eDualFrequency}, {}, {}, {"L1", "L2", "E1", "E5b", "B1", "B2"}},
            {1, "A", {P::eDualFrequency}, {}, {},
             {"L1", "L2", "L5", "E1", "E5a", "E5b", "AltBOC", "B1", "B2"}},
            {2, "J", {P::eSbasPositioning}, {}, {kQzss, kSbas, kLband}, {}},
            {2, "Q", {P::eSbasPositioning}, {}, {kQzss, kSbas}, {}},
            {2, "L", {P::eSbasPositioning}, {}, {kSbas, kLband}, {}},
            {2, "S", {P::eSbasPositioning}, {}, {kSbas}, {}},
            {3, "R", {P::eRtkFixed, P::eRtkFloat, P::eOptionFlag3a, P::eRtkRover, P::eOptionFlag3b,
                      P::eRtk, P::ePsrdiff}, {}, {}, {}},
            {3, "K", {P::eRtkFixed, P::eRtkFloat, P::eRtkRover, P::eRtk}, {}, {}, {}},
            {3, "X", {P::eRtkFixed, P::eRtkFloat, P::eRtkRover, P::eHeadingOptionPresent,
                      P::eHeading, P::eRtk}, {}, {}, {}},
            {3, "W", {P::eRtkFixed, P::eRtkFloat, P::eOptionFlag3a, P::eRtkRover,
                      P::eHeadingOptionPresent, P::eHeading, P::eHeadingRelativePosition,
                      P::eRtk, P::ePsrdiff}, {}, {}, {}},
            {3, "Y", {P::eHeading, P::eHeadingRelativePosition, P::eHeadingOptionPresent}, {}, {}, {}},
            {3, "Z", {P::eHeading, P::eHeadingOptionPresent}, {}, {}, {}},
            {3, "B", {P::eOptionFlag3a, P::eOptionFlag3b, P::eRtk, P::ePsrdiff}, {}, {}, {}},
            {3, "T", {P::eOptionFlag3b, P::ePsrdiff}, {}, {}, {}},
            {3, "M", {P::eRtkFixed, P::eRtkFloat, P::eOptionFlag3a, P::eRtkRover, P::eRtk,
                      P::ePsrdiff}, {}, {}, {}},
            {4, "P", {P::ePpp, P::eOptionFlag4}, {}, {}, {}},
            {5, "G", {P::eOptionFlag5a}, {}, {}, {}},
            {5, "R", {P::eOptionFlag5a, P::eOptionFlag5b}, {}, {}, {}},
            {6, "10", {}, {}, {}, {}, 1},
            {6, "5", {}, {}, {}, {}, 5},
            {6, "X", {}, {}, {}, {}, 10},
            {6, "T", {}, {}, {}, {}, 20},
            {6, "F", {}, {}, {}, {}, 50},
            {6, "C", {}, {}, {}, {}, 100},
            {7, "1", {}, {}, {}, {}, kNoRate, 1},
            {7, "5", {}, {}, {}, {}, kNoRate, 5},
            {7, "X", {}, {}, {}, {}, kNoRate, 10},
            {7, "T", {}, {}, {}, {}, kNoRate, 20},
            {7, "F", {}, {}, {}, {}, kNoRate, 50},
            {7, "C", {}, {}, {}, {}, kNoRate, 100},
            {7, "0", {}, {}, {}, {}, kNoRate, 0},
            {8, "N", {P::eOptionFlag8}, {}, {}, {}},
            {9, "W", {P::eInsConfigurationOption}, {}, {}, {}},
            {9, "K", {P::eInsOptionFlag2}, {}, {}, {}},
        };
        r.insert(r.end(), more.begin(), more.end());
        return r;
    }();
    return rows;
}

// Positions don't carry over from generation 6. T at position 6 is a measurement rate of 20 there
// but a position rate of 20 here, and position 7, the position rate there, holds the base station
// letter here.
const std::vector<OptionRow>& generation7Rows()
{
    static const std::vector<OptionRow> rows = [] {
        std::vector<OptionRow> r = kSystemRows;
        const std::vector<OptionRow> more = {
            {0, "B", {}, {}, {kBeiDou}, {}},
            {0, "A", {}, {}, {kGlonass, kBeiDou}, {}},
            {0, "E", {}, {}, {kGalileo}, {}},
            {0, "L", {}, {}, {kGlonass, kGalileo}, {}},
            {0, "R", {}, {}, {kGlonass}, {}},
            {0, "M", {}, {}, {kGps, kGalileo, kBeiDou}, {}},
            {0, "J", {}, {}, {kGps, kNavic}, {}},
            {1, "S", {P::eSingleFrequency}, {}, {}, {"Single Frequency"}},
            {1, "D", {P::eDualFrequency}, {}, {}, {"Dual Frequency"}},
            {1, "F", {P::eAllFrequencies}, {}, {kNavic}, {"All Frequencies"}},
            {3, "L", {P::eRtk, P::ePpp, P::ePppOption, P::ePsrdiff, P::eBaseStationA},
             {P::eRtkFixed, P::eRtkFloat}, {kLband}, {}},
            {3, "P", {P::eRtk, P::ePpp, P::ePsrdiff, P::eBaseStationA},
             {P::eRtkFixed, P::eRtkFloat}, {kLband}, {}},
            {3, "R", {P::eRtkRover, P::eRtk, P::ePpp, P::ePsrdiff, P::eBaseStationA, P::eRtkFixed,
                      P::eRtkFloat}, {}, {kLband}, {}},
            {3, "XB", {P::eRtkRover, P::eRtk, P::ePpp, P::ePsrdiff, P::eBaseStationA, P::eRtkFixed,
                       P::eRtkFloat}, {}, {}, {}},
            {3, "N", {P::eNoPositioning}, {P::eRtkFixed, P::eRtkFloat}, {}, {}},
            {4, "Z", {P::eHeading, P::eHeadingOptionPresent}, {}, {}, {}},
            {4, "Y", {P::eHeading, P::eHeadingRelativePosition, P::eHeadingOptionPresent}, {}, {}, {}},
            {6, "T", {}, {}, {}, {}, kNoRate, 20},
            {6, "C", {}, {}, {}, {}, kNoRate, 100},
            {6, "N", {}, {}, {}, {}, kNoRate, 0},
            {7, "B", {P::eBaseStationB}, {}, {}, {}},
            {8, "EF", {P::eInterferenceDetection, P::eInterferenceMitigation}, {}, {}, {}},
            {8, "N", {P::eInterferenceDetection}, {}, {}, {}},
            {9, "P", {P::eInsConfigurationOption}, {}, {}, {}},
            {9, "R", {P::eInsConfigurationOption, P::eInsOptionFlag2}, {}, {}, {}},
            {9, "K", {P::eInsOptionFlag2}, {}, {}, {}},
        };
        r.insert(r.end(), more.begin(), more.end());
        return r;
    }();
    return rows;
}

// Selectable log periods (seconds) per maximum rate (Hz).
const QMap<int, QStringList>& logPeriodsByRate()
{
    // Each list starts at one divided by its rate and ends at 1 second: 5 Hz starts at 0.2 and 50
    // Hz at 0.02. A rate without a key, such as 0, is left to the fallback of the caller.
    static const QMap<int, QStringList> periods = {
        {1, {"1"}},
        {5, {"0.2", "0.25", "0.5", "1"}},
        {10, {"0.1", "0.2", "0.25", "0.5", "1"}},
        {20, {"0.05", "0.1", "0.2", "0.25", "0.5", "1"}},
        {50, {"0.02", "0.05", "0.1", "0.2", "0.25", "0.5", "1"}},
        {100, {"0.01", "0.02", "0.05", "0.1", "0.2", "0.25", "0.5", "1"}},
    };
    return periods;
}

const QStringList kEnclosurePrefixes = {"KXA", "KXB", "KXC", "KXD", "KXE", "KYA", "KYB", "KYC", "KYE"};

// Capability flag of each satellite system, indexed by its eSatSystem value.
const int kSystemFlag[] = {P::eGps, P::eGlonass, P::eSbas, P::eGalileo, P::eBeiDou, P::eQzss,
                           P::eNavic, P::eLband};

QString componentText(const char* field, int width) { return LogFrame::text(field, width); }

} // namespace

CReceiverProperties::CReceiverProperties(const QMap<int, CVersionComponent>& components,
                                         QObject* parent)
    : QObject(parent)
    , m_components(components)
{
    // QMap::value gives a default component when the receiver card is missing, so construction
    // goes on without an error.
    const CVersionComponent card = m_components.value(kReceiverCard);
    m_serialNumber = componentText(card.serialNumber, int(sizeof(card.serialNumber)));
    const QString optionCode = componentText(card.model, int(sizeof(card.model)));
    const QString hardware = componentText(card.hardwareVersion, int(sizeof(card.hardwareVersion)));
    const bool hasSecondCard = m_components.contains(kSecondReceiverCard);

    m_znr6ka = hardware.contains("ZNR6KA", Qt::CaseInsensitive);
    m_znr7kba = hardware.contains("ZNR7KBA", Qt::CaseInsensitive);
    m_znr7kbc = hardware.contains("ZNR7KBC", Qt::CaseInsensitive);

    // Only the first four characters decide the family, so "ZNR7KBC" gives "ZNR7". This must
    // happen before the option code is read, because m_family chooses the table.
    const QString familyText = hardware.left(4).toUpper();
    if (familyText == "ZNR6") {
        m_family = kFamilyGeneration6;
    } else if (familyText == "ZNR7" || familyText == "ZNQ7" || familyText == "ZNR2") {
        m_family = kFamilyGeneration7;
    } else {
        // The family stays -1 and neither branch below runs, so no capability flag is set. The
        // antenna and enclosure checks further down still apply.
        qCDebug(lcDecoders) << "Unknown Model------------";
    }

    if (m_family == kFamilyGeneration6) {
        decodeOptionCode(optionCode);
        if (hasSecondCard) {
            const CVersionComponent second = m_components.value(kSecondReceiverCard);
            const QString secondCode = componentText(second.model, int(sizeof(second.model)));
            // The size test makes index 3 valid. A Y in the second card's code adds relative
            // position even when the first card's own letter did not; the rest of the second code
            // is not used.
            if (secondCode.size() > 3 && secondCode.at(3).toUpper() == QLatin1Char('Y'))
                m_flags[eHeadingRelativePosition] = true;
        }
        // Given to the whole family, whatever the option code says.
        m_flags[eDgpsRover] = true;
        m_flags[ePsrdiff] = true;
    } else if (m_family == kFamilyGeneration7) {
        decodeOptionCode(optionCode);
        m_flags[eDgpsRover] = true;
        m_flags[eQzss] = true;
        m_flags[eSbas] = true;
        // The two systems are appended here without addSystem, so their flags have to be set
        // separately, as above. They come after the systems of the option code: a code of just
        // "GS" lists GPS, SBAS, QZSS.
        m_supportedSystems << kSbas << kQzss;
        m_flags[ePsrdiff] = true;
        m_flags[eSbasPositioning] = true;
    }

    m_znr7kfd = hardware.startsWith("ZNR7KFD");
    // The size test protects both index 5 and index 6. "ZNR7KFD" has D at index 6 and counts as
    // dual antenna by its name; "ZNR6KA" has only six characters, so there the presence of a
    // second card decides.
    if (hardware.size() >= 7
        && (hardware.at(6).toUpper() == QLatin1Char('D') || hardware.at(5) == QLatin1Char('2')))
        m_dualAntennaHardware = true;
    else
        m_dualAntennaHardware = hasSecondCard;

    const CVersionComponent enclosure = m_components.value(kEnclosure);
    const QString enclosureSerial = componentText(enclosure.serialNumber,
                                                  int(sizeof(enclosure.serialNumber)));
    // Skips the first character of the serial number: "1KXB0042" gives "KXB", which is in the
    // list. A short serial gives a shorter or empty text, which matches no entry because whole
    // entries are compared.
    const QString prefix = enclosureSerial.mid(1, 3);
    if (!prefix.isEmpty() && kEnclosurePrefixes.contains(prefix, Qt::CaseInsensitive))
        m_enclosureProduct = true;
}

void CReceiverProperties::decodeOptionCode(const QString& optionCode)
{
    for (int position = 0; position < optionCode.size(); ++position) {
        // The tables hold capitals only, so the character is raised here once for all checks that
        // follow.
        const QChar c = optionCode.at(position).toUpper();
        // Everything that is not generation 6 takes the other branch. This relies on the
        // constructor calling here only when the family is known.
        if (m_family == kFamilyGeneration6)
            decodeGeneration6(position, c);
        else
            decodeGeneration7(position, c);
    }
}

void CReceiverProperties::decodeGeneration6(int position, QChar c)
{
    if (position == 9 && c.isLetter())
        m_flags[eInsLetterPresent] = true;
    // Digits 1 to 9 count as present; 0 or a letter does not. Together with the letter at position
    // 9 this decides isFusorSupported.
    if (position == 10)
        m_flags[eInsDigitPresent] = c.isDigit() && c != QLatin1Char('0');
    applyTableRow(position, c, false);
}

void CReceiverProperties::decodeGeneration7(int position, QChar c)
{
    // Kept as a letter because hasInsCapabilityFlag compares it later; the table row for the same
    // position is still applied below.
    if (position == 7)
        m_position7Letter = c;
    if (position == 9 && c.isLetter())
        m_flags[eInsLetterPresent] = true;
    if (position == 10)
        m_flags[eInsDigitPresent] = c.isDigit() && c != QLatin1Char('N');
    applyTableRow(position, c, true);
}

// Applies one option character: first the codes that both families share, then the one matching
// row of the family's table. A character without a row changes nothing in that second part. For
// generation 6, T at position 7 sets a position rate of 20 and log periods from 0.05 to 1 second.
void CReceiverProperties::applyTableRow(int position, QChar c, bool generation7)
{
    // Rows common to both families: the INS grade and the two trailing codes.
    if (position == 10 && c >= QLatin1Char('1') && c <= QLatin1Char('4'))
        m_insGradeCode = c.digitValue();
    if (position == 13 && c == QLatin1Char('A'))
        m_position13Code = 0;
    if (position == 13 && c == QLatin1Char('P'))
        m_position13Code = 1;
    if (position == 14 && c == QLatin1Char('H'))
        m_position14Code = 0;

    const std::vector<OptionRow>& rows = generation7 ? generation7Rows() : generation6Rows();
    for (const OptionRow& row : rows) {
        // The 0x7F limit is needed because the cast to char drops the high byte: U+0147 would
        // become 0x47 and pass for a G.
        if (row.position != position || c.unicode() > 0x7F
            || !QByteArray(row.characters).contains(char(c.unicode())))
            continue;
        for (Flag f : row.sets)
            m_flags[f] = true;
        // Clearing comes after setting, so a flag named in both lists of a row ends up false.
        for (Flag f : row.clears)
            m_flags[f] = false;
        for (int system : row.systems)
            addSystem(system);
        m_frequencyOptions << row.frequencies;
        // Tests against kNoRate and not against 0, so a row that stores rate 0 still goes through
        // the setter.
        if (row.measurementRate != kNoRate)
            setMaxMeasurementRate(row.measurementRate);
        if (row.positionRate != kNoRate)
            setMaxPositionRate(row.positionRate);
        // At most one row applies per character, so everything a letter does has to stand in a
        // single row.
        return;
    }
}

void CReceiverProperties::addSystem(int system)
{
    // The lookup is needed because eFlag runs in another order than the system numbers. There is
    // no range check: system must be an index of kSystemFlag, 0 to 7.
    m_flags[kSystemFlag[system]] = true;
    m_supportedSystems.append(system);
}

void CReceiverProperties::setMaxMeasurementRate(int rate)
{
    m_maxMeasurementRate = rate;
    // A rate without a key leaves an empty list here.
    m_measurementLogPeriods = logPeriodsByRate().value(rate);
}

void CReceiverProperties::setMaxPositionRate(int rate)
{
    m_maxPositionRate = rate;
    // Unlike the measurement list, this one falls back to a single period of 1 second for a rate
    // without a key, for example rate 0.
    m_positionLogPeriods = logPeriodsByRate().value(rate, QStringList{"1"});
}

// A mode needs its own option and a role to use it in, base station or rover. A generation 7 code
// with P at position 3 sets RTK and PPP but no RTK rover, giving 2, 3, 4; with B at position 7 as
// well it is a base station and mode 1 joins them.
QList<int> CReceiverProperties::getSupportedPositionModes() const
{
    constexpr int kModeRtk = 1;
    constexpr int kModePpp = 2;
    constexpr int kModePsrdiff = 3;
    constexpr int kModeSbas = 4;
    QList<int> modes;
    if (flag(eRtk) && (supportsBaseStation() || flag(eRtkRover)))
        modes << kModeRtk;
    // The constructor sets eDgpsRover for both known families, so in practice ePpp alone decides.
    if (flag(ePpp) && (supportsBaseStation() || flag(eDgpsRover)))
        modes << kModePpp;
    if (flag(ePsrdiff))
        modes << kModePsrdiff;
    if (flag(eSbasPositioning))
        modes << kModeSbas;
    return modes;
}

bool CReceiverProperties::isDualCardSystem() const
{
    // Generation 7 gives false even when both components are listed.
    return m_family == kFamilyGeneration6 && m_components.contains(kReceiverCard)
        && m_components.contains(kSecondReceiverCard);
}

bool CReceiverProperties::hasInsCapabilityFlag() const
{
    // eOptionFlag3a comes from R, W, B or M at position 3, so K or X there gives false even with a
    // complete INS grade.
    if (m_family == kFamilyGeneration6)
        return flag(eOptionFlag3a) && flag(eInsLetterPresent) && flag(eInsDigitPresent);
    // The same B also sets eBaseStationB through the table.
    if (m_family == kFamilyGeneration7)
        return m_position7Letter == QLatin1Char('B');
    return false;
}

// The checks run from the most specific to the most general and the first match wins. An enclosure
// product gets only type 3, even when its card is a ZNR7KBA, which alone would give six types. An
// empty list means that the option code has no INS grade.
QList<int> CReceiverProperties::getSupportedImuTypes() const
{
    if (!isFusorSupported()) {
        qCDebug(lcDecoders) << "Fusor is not supported for the connected receiver model";
        return {};
    }
    if (m_enclosureProduct)
        return {3};
    if (m_znr6ka)
        return {1, 2, 3, 32};
    if (m_znr7kba || m_znr7kbc)
        return {1, 2, 3, 19, 31, 7};
    return {1, 2, 3};
}

bool CReceiverProperties::supportsInterferenceDetection() const
{
    // The flag comes from E, F or N at position 8 of the generation 7 table. In generation 6, N at
    // that position sets eOptionFlag8 instead.
    return m_family == kFamilyGeneration7 && flag(eInterferenceDetection);
}
