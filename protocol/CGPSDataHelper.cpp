/*
 * Turns receiver codes into display texts and colours, and relates frequencies, bands and
 * satellite systems to each other. Constant arrays of plain C strings are converted to maps on
 * first use, and the public lookups read those maps with a fallback for codes not listed.
 * Satellite status and system names are stored untranslated and go through tr on each read. Band
 * and system lookups share two frequency tables, read forwards for the lists and searched
 * backwards for the owner of a frequency. Raw integers become enumeration values only after a
 * check against Qt's meta-object data.
 */
#include "CGPSDataHelper.h"
#include "InsSolutionTypes.h"

#include <QMap>
#include <QMetaEnum>
#include <QSet>

// Each table is a function-local static, so it is built exactly once and
// completely before any caller reads it (the language guarantees the guard),
// whichever thread asks first; afterwards it is only read.

namespace {

using FrequencyList = QList<CGPSDataHelper::eITBFrequencyType>;

// One row of the signal table. Plain pointers to literals keep the array free of run-time
// construction; signalDisplayTable makes the QStrings.
struct SignalDisplay
{
    // Several keys may share one label and colour, as "L2 C" and "L2C" do, so a label does not
    // lead back to a single key.
    const char* key;
    const char* label;
    const char* colour;
};

// Keyed by the signal-type text the tracking decoders produce (exact, case-sensitive).
const SignalDisplay kSignalDisplays[] = {
    {"L1 C/A", "L1C/A", "#00B0F0"},
    {"L1C/A", "L1C/A", "#00B0F0"},
    {"L2 P", "L2P", "#CC3399"},
    {"L2 P(Y)", "L2P(Y)", "#CC3399"},
    {"L5 Q", "L5Q", "#00CC99"},
    {"L5Q", "L5Q", "#00CC99"},
    {"L2 C", "L2C", "#FF00FF"},
    {"L2C", "L2C", "#FF00FF"},
    {"L1C", "L1C", "#00958D"},
    {"L3", "L3", "#00518E"},
    {"L6", "L6", "#877FBD"},
    {"L2 C/A", "L2C/A", "#FF00FF"},
    {"E1B", "E1B", "#00B0F0"},
    {"E1C", "E1C", "#00B0F0"},
    {"E5a Q", "E5A", "#004C00"},
    {"E5b Q", "E5B", "#00CC99"},
    {"E6b", "E6B", "#E48D2C"},
    {"E6c", "E6C", "#A17D6B"},
    {"AltBOC Q", "AltBOC", "#C8FF64"},
    {"L5I", "L5I", "#004C00"},
    {"B1 with D1 data", "B1", "#00B0F0"},
    {"B1 with D2 data", "B1", "#00B0F0"},
    {"B2 with D1 data", "B2", "#FF00FF"},
    {"B2 with D2 data", "B2", "#FF00FF"},
    {"B3 with D1 data", "B3", "#00518E"},
    {"B3 with D2 data", "B3", "#00518E"},
    {"B2a", "B2a", "#E48D2C"},
    {"B1C", "B1C", "#004C00"},
    {"L5 SPS", "L5SPS", "#00B0F0"},
    {"L-Band", "L-Band", "#00B0F0"},
};

// One row of a code-to-text table. The text must be UTF-8, since buildTextMap decodes it as such.
struct CodeText
{
    // Must be unique within its array: buildTextMap inserts in order, so a later row would replace
    // an earlier one with the same value.
    int value;
    const char* text;
};

// The codes have gaps (12 and 13, for example); commandResponseText answers those with its
// fallback. The texts here are not marked for translation, while that fallback is.
const CodeText kCommandResponses[] = {
    {1, "OK"},
    {2, "REQUESTED LOG DOES NOT EXIST"},
    {3, "NOT ENOUGH RESOURCES SYSTEM"},
    {4, "DATA PACKET DOESNT VERIFY"},
    {5, "COMMAND FAILED N RECEIVER"},
    {6, "INVALID MESSAGE ID"},
    {7, "INVALID MESSAGE FIELD"},
    {8, "INVALID CHECKSUM"},
    {9, "MESSAGE MISSING FIELD"},
    {10, "ARRAY SIZE FOR FIELD EXCEEDS MAX"},
    {11, "PARAMETER OUT OF RANGE"},
    {14, "TRIGGER NOT VALID"},
    {16, "INVALID DATE FORMAT"},
    {20, "CHANNEL INVALID"},
    {21, "REQUESTED RATE INVALID"},
    {22, "WORD HAS NO MASK"},
    {23, "CHANNELS LOCKED DUETO ERROR"},
    {24, "INJECTED TIME INVALID"},
    {25, "COM PORT NOT SUPPORTED"},
    {26, "MESSAGE INCORRECT"},
    {27, "INVALID PRN"},
    {28, "PRN NOT LOCKED OUT"},
    {29, "PRN LOCKOUT LIST FULL"},
    {30, "PRN ALREADY LOCKED OUT"},
    {31, "MESSAGE TIMED OUT"},
    {33, "UNKNOWN COMPORT REQUESTED"},
    {34, "HEX STRING NOT FORMATED CORRECTLY"},
    {35, "INVALID BAUD RATE"},
    {36, "MESSAGE INVALID FOR MODEL"},
    {40, "COMMAND ONLY VALID IN NVM FAIL MODE"},
    {41, "INVALID OFFSET"},
    {78, "MAXIMUM NUMBER OF USER MESSAGES REACHED"},
    {84, "GPS PRECISE TIME IS ALREADY KNOWN"},
    {213, "Cascade Filters Cannot Be Applied."},
    {222, "Maximum number of logs exceeded. No new log added."},
    {224, "Final log request must use the ONCE trigger."},
};

// These spellings are also keys and values in gnssCounterpartOfPositionType, which compares whole
// texts. Renaming an entry such as "INS_RTKFIXED" here alone would stop it from being mapped
// there.
const CodeText kPositionTypes[] = {
    {0, "NONE"}, {1, "FIXEDPOS"}, {2, "FIXEDHEIGHT"}, {4, "FLOATCONV"}, {5, "WIDELANE"},
    {6, "NARROWLANE"}, {8, "DOPPLER_VELOCITY"}, {16, "SINGLE"}, {17, "PSRDIFF"}, {18, "SBAS"},
    {19, "PROPAGATED"}, {20, "OMNISTAR"}, {32, "L1_FLOAT"}, {33, "IONOFREE_FLOAT"},
    {34, "NARROW_FLOAT"}, {48, "L1_INT"}, {49, "WIDE_INT"}, {50, "NARROW_INT"},
    {51, "RTK_DIRECT_INS"}, {52, "INS_SBAS"}, {53, "INS_PSRSP"}, {54, "INS_PSRDIFF"},
    {55, "INS_RTKFLOAT"}, {56, "INS_RTKFIXED"}, {64, "OMNISTAR_HP"}, {65, "OMNISTAR_XP"},
    {68, "PPP_CONVERGING"}, {69, "PPP"}, {70, "OPERATIONAL"}, {71, "WARNING"},
    {72, "OUT_OF_BOUNDS"}, {73, "INS_PPP_CONVERGING"}, {74, "INS_PPP"},
    {77, "PPP_BASIC_CONVERGING"}, {78, "PPP_BASIC"}, {79, "INS_PPP_BASIC"},
    {80, "INS_PPP_BASIC_CONVERGING"},
};

// The -1 row has the same text as the fallback in solutionStatusText, so an explicit unknown and
// an unlisted code look alike.
const CodeText kSolutionStatuses[] = {
    {0, "Computed"}, {1, "Insufficient Obs"}, {2, "No Coverg"}, {3, "Singular"},
    {4, "Covar Trace"}, {5, "TST Dist"}, {6, "Cold Start"}, {7, "V H Limits"},
    {8, "Variance"}, {9, "Residuals"}, {13, "Integ Warn"}, {18, "Pending"},
    {19, "Invalid Fix"}, {-1, "Unknown Solution"},
};

// Translatable texts: marked for the translation tools, translated when read.
const CodeText kSatelliteStatuses[] = {
    {0, QT_TRANSLATE_NOOP("CGPSDataHelper", "Good")},
    {1, QT_TRANSLATE_NOOP("CGPSDataHelper", "Bad Health")},
    {2, QT_TRANSLATE_NOOP("CGPSDataHelper", "Old Ephemeris")},
    {6, QT_TRANSLATE_NOOP("CGPSDataHelper", "Elevation Error")},
    {7, QT_TRANSLATE_NOOP("CGPSDataHelper", "Misclosure")},
    {8, QT_TRANSLATE_NOOP("CGPSDataHelper", "No Differential Corr.")},
    {9, QT_TRANSLATE_NOOP("CGPSDataHelper", "No Ephemeris")},
    {10, QT_TRANSLATE_NOOP("CGPSDataHelper", "Invalid Iode")},
    {11, QT_TRANSLATE_NOOP("CGPSDataHelper", "Locked Out")},
    {12, QT_TRANSLATE_NOOP("CGPSDataHelper", "Low Power")},
    {13, QT_TRANSLATE_NOOP("CGPSDataHelper", "L2 Observation")},
    {15, QT_TRANSLATE_NOOP("CGPSDataHelper", "Unknown")},
    {16, QT_TRANSLATE_NOOP("CGPSDataHelper", "No Ionospheric Corr.")},
    {17, QT_TRANSLATE_NOOP("CGPSDataHelper", "Not Used In Solution")},
    {18, QT_TRANSLATE_NOOP("CGPSDataHelper", "L1 Observation")},
    {19, QT_TRANSLATE_NOOP("CGPSDataHelper", "E1 Observation")},
    {20, QT_TRANSLATE_NOOP("CGPSDataHelper", "L5 Observation")},
    {21, QT_TRANSLATE_NOOP("CGPSDataHelper", "E5 Observation")},
    {22, QT_TRANSLATE_NOOP("CGPSDataHelper", "B2 Observation")},
    {23, QT_TRANSLATE_NOOP("CGPSDataHelper", "B1 Observation")},
    {25, QT_TRANSLATE_NOOP("CGPSDataHelper", "No Signal Match")},
    {26, QT_TRANSLATE_NOOP("CGPSDataHelper", "Supplementary Status")},
    {99, QT_TRANSLATE_NOOP("CGPSDataHelper", "NA")},
    {100, QT_TRANSLATE_NOOP("CGPSDataHelper", "Bad Integrity")},
    {101, QT_TRANSLATE_NOOP("CGPSDataHelper", "Lock Broken")},
    {102, QT_TRANSLATE_NOOP("CGPSDataHelper", "No RTK Ambiguity")},
};

// Code 0 has no row and therefore reads as "Unknown".
const CodeText kIonosphereModels[] = {
    {1, "Klobuchar Broadcast"}, {2, "SBAS Broadcast"}, {3, "Multi-frequency"},
    {4, "PSRDiff"}, {5, "Orvane Blended"},
};

// The keys are the values of eSatSystem and must stay in step with it. The marked texts are source
// texts for tr, not yet what the user sees.
const CodeText kSatelliteSystems[] = {
    {0, QT_TRANSLATE_NOOP("CGPSDataHelper", "GPS")},
    {1, QT_TRANSLATE_NOOP("CGPSDataHelper", "GLONASS")},
    {2, QT_TRANSLATE_NOOP("CGPSDataHelper", "SBAS")},
    {3, QT_TRANSLATE_NOOP("CGPSDataHelper", "GALILEO")},
    {4, QT_TRANSLATE_NOOP("CGPSDataHelper", "BEIDOU")},
    {5, QT_TRANSLATE_NOOP("CGPSDataHelper", "QZSS")},
    {6, QT_TRANSLATE_NOOP("CGPSDataHelper", "NAVIC")},
    {7, QT_TRANSLATE_NOOP("CGPSDataHelper", "L-BAND")},
    {-1, QT_TRANSLATE_NOOP("CGPSDataHelper", "Unknown")},
};

// The keys are the values of eGNSSFrequencyBand, which has no 4; the name of a band outside this
// table comes from the fallback in bandName.
const CodeText kBandNames[] = {
    {1, "L1"}, {2, "L2"}, {3, "L3"}, {5, "L5"}, {6, "L6"}, {7, "L-Band"},
};

// eGPSL1OFF (4) has no name.
const CodeText kFrequencyNames[] = {
    {0, "GPSL1"}, {1, "GPSL2"}, {2, "GLONASSL1"}, {3, "GLONASSL2"}, {5, "GPSL5"},
    {6, "LBAND"}, {7, "GALILEOE1"}, {8, "GALILEOE5A"}, {9, "GALILEOE5B"},
    {10, "GALILEOALTBOC"}, {11, "BEIDOUB1"}, {12, "BEIDOUB2"}, {13, "QZSSL1"},
    {14, "QZSSL2"}, {15, "QZSSL5"}, {16, "QZSSL6"}, {17, "GALILEOE6"}, {18, "BEIDOUB3"},
    {19, "GLONASSL3"}, {20, "NAVICL5"},
};

// N is deduced from the array reference, so a row added to a table is picked up without a separate
// count. A pointer would not bind here.
template <std::size_t N>
QMap<int, QString> buildTextMap(const CodeText (&entries)[N])
{
    QMap<int, QString> map;
    for (const CodeText& entry : entries)
        map.insert(entry.value, QString::fromUtf8(entry.text));
    return map;
}

// Returns the fallback only when the key is absent. The caller builds the fallback before the
// call, so it is made even when the code is found.
QString lookUp(const QMap<int, QString>& map, int value, const QString& fallback)
{
    const auto it = map.constFind(value);
    return it == map.constEnd() ? fallback : it.value();
}

// Works only for texts marked with QT_TRANSLATE_NOOP under the context "CGPSDataHelper", the one
// this tr searches; tr returns other texts unchanged. Since it runs at each read, the result
// follows the translator installed at that moment. The temporary UTF-8 bytes live until tr has
// returned.
QString translated(const QString& text)
{
    return CGPSDataHelper::tr(text.toUtf8().constData());
}

const QMap<QString, QPair<QString, QString>>& signalDisplayTable()
{
    // The lambda is called on the spot, so the map is filled before it becomes the constant table.
    static const QMap<QString, QPair<QString, QString>> table = [] {
        QMap<QString, QPair<QString, QString>> map;
        for (const SignalDisplay& entry : kSignalDisplays)
            map.insert(QString::fromUtf8(entry.key),
                       qMakePair(QString::fromUtf8(entry.label), QString::fromUtf8(entry.colour)));
        return map;
    }();
    return table;
}

const QMap<int, QString>& commandResponseTable()
{
    static const QMap<int, QString> table = buildTextMap(kCommandResponses);
    return table;
}

const QMap<int, QString>& positionTypeTable()
{
    static const QMap<int, QString> table = buildTextMap(kPositionTypes);
    return table;
}

const QMap<int, QString>& solutionStatusTable()
{
    static const QMap<int, QString> table = buildTextMap(kSolutionStatuses);
    return table;
}

// Holds source texts. A reader must pass them through translated; translating them here would fix
// the language at the first lookup.
const QMap<int, QString>& satelliteStatusTable()
{
    static const QMap<int, QString> table = buildTextMap(kSatelliteStatuses);
    return table;
}

const QMap<int, QString>& ionosphereModelTable()
{
    static const QMap<int, QString> table = buildTextMap(kIonosphereModels);
    return table;
}

// Holds source texts too, translated by satelliteSystemName.
const QMap<int, QString>& satelliteSystemTable()
{
    static const QMap<int, QString> table = buildTextMap(kSatelliteSystems);
    return table;
}

const QMap<int, QString>& bandNameTable()
{
    static const QMap<int, QString> table = buildTextMap(kBandNames);
    return table;
}

const QMap<int, QString>& frequencyNameTable()
{
    static const QMap<int, QString> table = buildTextMap(kFrequencyNames);
    return table;
}

// Band -> its frequencies, each list in display order.
const QMap<int, FrequencyList>& bandFrequencyTable()
{
    using H = CGPSDataHelper;
    // Each frequency stands in at most one list, so bandOfFrequency has a single answer.
    // eGALILEOALTBOC and eGPSL1OFF are in none, and their band is -1.
    static const QMap<int, FrequencyList> table = {
        {H::eL1Band, {H::eGPSL1, H::eGLONASSL1, H::eQZSSL1, H::eGALILEOE1, H::eBEIDOUB1}},
        {H::eL2Band, {H::eGPSL2, H::eGLONASSL2, H::eQZSSL2, H::eBEIDOUB2}},
        {H::eL3Band, {H::eGLONASSL3, H::eBEIDOUB3}},
        {H::eL5Band, {H::eGPSL5, H::eGALILEOE5A, H::eGALILEOE5B, H::eQZSSL5, H::eNAVICL5}},
        {H::eL6Band, {H::eQZSSL6, H::eGALILEOE6}},
        {H::eLBANDBand, {H::eLBAND}},
    };
    return table;
}

// Satellite system -> its frequencies; SBAS and L-band have no entry.
const QMap<int, FrequencyList>& systemFrequencyTable()
{
    using H = CGPSDataHelper;
    // No frequency is listed under two systems, which keeps systemOfFrequency unambiguous. The
    // eNoSystem row holds the unknown frequency, so the two unknown values map to each other.
    // eGPSL1OFF is not listed and gives eNoSystem as well.
    static const QMap<int, FrequencyList> table = {
        {H::eNoSystem, {H::eUnknownITBFrequencyType}},
        {H::eGPSSystem, {H::eGPSL1, H::eGPSL2, H::eGPSL5}},
        {H::eGLONASSSystem, {H::eGLONASSL1, H::eGLONASSL2, H::eGLONASSL3}},
        {H::eGalileoSystem,
         {H::eGALILEOALTBOC, H::eGALILEOE1, H::eGALILEOE5A, H::eGALILEOE5B, H::eGALILEOE6}},
        {H::eBeiDouSystem, {H::eBEIDOUB1, H::eBEIDOUB2, H::eBEIDOUB3}},
        {H::eQZSSSystem, {H::eQZSSL1, H::eQZSSL2, H::eQZSSL5, H::eQZSSL6}},
        {H::eNavICSystem, {H::eNAVICL5}},
    };
    return table;
}

// The two numberings differ, so a band must not be cast to a front-end value: eL1Band is 1 but eL1
// is 2, and eLBANDBand is 7 but eLBANDFrontEndBand is 4. L3 and L6 have no row and get eDEFAULT.
const QMap<int, CGPSDataHelper::eItFrontEndFreqBands>& frontEndTable()
{
    using H = CGPSDataHelper;
    static const QMap<int, H::eItFrontEndFreqBands> table = {
        {H::eL1Band, H::eL1},
        {H::eL2Band, H::eL2},
        {H::eL5Band, H::eL5},
        {H::eLBANDBand, H::eLBANDFrontEndBand},
    };
    return table;
}

// The answer for a band or system without a row: one unknown entry, not an empty list. Callers
// must test for that entry rather than for emptiness.
const FrequencyList kNoFrequencies = {CGPSDataHelper::eUnknownITBFrequencyType};

// First key, in ascending key order, whose list holds the frequency; -1 when none.
int firstKeyHolding(const QMap<int, FrequencyList>& table, int frequencyType)
{
    // A linear search through every list suffices for tables this small and avoids a second,
    // reversed table that would have to be kept in step.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        for (CGPSDataHelper::eITBFrequencyType f : it.value()) {
            if (int(f) == frequencyType)
                return it.key();
        }
    }
    // The same number as eUnknownBand and eNoSystem, so both callers can pass it on as their
    // unknown value.
    return -1;
}

// The name must be that of an enumeration registered with Q_ENUM, without the class prefix. A
// misspelt or unregistered name raises no error here: the meta enumeration is invalid, no key is
// found, and every value counts as unknown. eSatSystem is not registered and so cannot be checked
// this way.
bool isEnumerator(const char* enumName, int value)
{
    const QMetaObject& meta = CGPSDataHelper::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
    // valueToKey gives null for a number that no enumerator has, including gaps between
    // enumerators.
    return metaEnum.valueToKey(value) != nullptr;
}

} // namespace

QPair<QString, QString> CGPSDataHelper::signalTypeDisplay(const QString& signalType)
{
    // For example, "E5a Q" gives "E5A" with "#004C00".
    return signalDisplayTable().value(signalType, qMakePair(QString(), QString()));
}

QString CGPSDataHelper::commandResponseText(int responseCode)
{
    return lookUp(commandResponseTable(), responseCode, tr("Unknown Response Message"));
}

QString CGPSDataHelper::positionTypeText(int positionType)
{
    return lookUp(positionTypeTable(), positionType, QStringLiteral("UNKNOWN"));
}

// Maps the text of an INS position type to that of the matching type without INS, as
// "INS_RTKFIXED" to "NARROW_INT". It expects the texts that positionTypeText returns.
QString gnssCounterpartOfPositionType(const QString& positionType)
{
    static const QMap<QString, QString> counterparts = {
        {QStringLiteral("INS_PSRSP"), QStringLiteral("SINGLE")},
        {QStringLiteral("INS_SBAS"), QStringLiteral("SBAS")},
        {QStringLiteral("INS_RTKFLOAT"), QStringLiteral("NARROW_FLOAT")},
        {QStringLiteral("INS_RTKFIXED"), QStringLiteral("NARROW_INT")},
        {QStringLiteral("INS_PPP"), QStringLiteral("PPP")},
        {QStringLiteral("INS_PPP_CONVERGING"), QStringLiteral("PPP_CONVERGING")},
    };
    // The input is its own default, so "SINGLE" or "UNKNOWN" comes back unchanged.
    return counterparts.value(positionType, positionType);
}

QString CGPSDataHelper::solutionStatusText(int solutionStatus)
{
    return lookUp(solutionStatusTable(), solutionStatus, QStringLiteral("Unknown Solution"));
}

QString CGPSDataHelper::satelliteStatusText(int statusCode)
{
    const auto& table = satelliteStatusTable();
    const auto it = table.constFind(statusCode);
    // Does not use lookUp, because the fallback is already translated here while the stored text
    // is not; sending both through translated would look up a translation of a translation.
    return it == table.constEnd() ? tr("Unknown") : translated(it.value());
}

QString CGPSDataHelper::ionosphereModelText(int ionosphereModel)
{
    return lookUp(ionosphereModelTable(), ionosphereModel, QStringLiteral("Unknown"));
}

QString CGPSDataHelper::satelliteSystemName(int system)
{
    const auto& table = satelliteSystemTable();
    const auto it = table.constFind(system);
    // An unlisted number and eNoSystem (-1) both read "Unknown", the latter through its own row.
    return it == table.constEnd() ? tr("Unknown") : translated(it.value());
}

QString CGPSDataHelper::bandName(int band)
{
    // The fallback is the bare word for a band, not an unknown marker.
    return lookUp(bandNameTable(), band, tr("Band"));
}

QString CGPSDataHelper::frequencyTypeToText(int frequencyType)
{
    // Gives an empty text for -1 and for eGPSL1OFF (4), which have no row.
    return lookUp(frequencyNameTable(), frequencyType, QString());
}

// The inverse of frequencyTypeToText for named frequencies. The comparison is exact and
// case-sensitive, so "GPSL5" gives eGPSL5 and "gpsl5" gives the unknown type. eGPSL1OFF is never
// returned, as it has no name.
CGPSDataHelper::eITBFrequencyType CGPSDataHelper::frequencyTypeFromText(const QString& name)
{
    const auto& table = frequencyNameTable();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == name)
            return eITBFrequencyType(it.key());
    }
    return eUnknownITBFrequencyType;
}

QList<CGPSDataHelper::eITBFrequencyType> CGPSDataHelper::frequenciesOfBand(int band)
{
    return bandFrequencyTable().value(band, kNoFrequencies);
}

QList<CGPSDataHelper::eITBFrequencyType> CGPSDataHelper::frequenciesOfSystem(int system)
{
    return systemFrequencyTable().value(system, kNoFrequencies);
}

// Intersects the two lists: band 5 with system 3 (Galileo) leaves eGALILEOE5A and eGALILEOE5B.
// With a listed band, SBAS or L-band as the system leaves nothing, since those systems yield only
// the unknown entry. When neither side is known, both hold that entry and it is the result.
QList<CGPSDataHelper::eITBFrequencyType> CGPSDataHelper::frequenciesOfSystemInBand(int band, int system)
{
    const FrequencyList inBand = frequenciesOfBand(band);
    const FrequencyList ofSystem = frequenciesOfSystem(system);
    QSet<eITBFrequencyType> common(inBand.begin(), inBand.end());
    common.intersect(QSet<eITBFrequencyType>(ofSystem.begin(), ofSystem.end()));
    // The display order of the band list is lost here, because a QSet keeps none.
    return common.values();
}

int CGPSDataHelper::bandOfFrequency(int frequencyType)
{
    return firstKeyHolding(bandFrequencyTable(), frequencyType);
}

CGPSDataHelper::eSatSystem CGPSDataHelper::systemOfFrequency(int frequencyType)
{
    // The cast is valid for the not-found case too, as -1 is eNoSystem.
    return eSatSystem(firstKeyHolding(systemFrequencyTable(), frequencyType));
}

CGPSDataHelper::eItFrontEndFreqBands CGPSDataHelper::frontEndBandOf(int band)
{
    return frontEndTable().value(band, eDEFAULT);
}

// Accepts eGPSL1OFF (4), although it has no name or band, because the test is for an enumerator
// and not for a table row. A value of 21 becomes the unknown type.
CGPSDataHelper::eITBFrequencyType CGPSDataHelper::toFrequencyType(int value)
{
    return isEnumerator("eITBFrequencyType", value) ? eITBFrequencyType(value) : eUnknownITBFrequencyType;
}

CGPSDataHelper::eITBDataSource CGPSDataHelper::toDataSource(int value)
{
    // The check comes before the cast because this enumeration has no fixed underlying type, and
    // converting a number outside its range is undefined.
    return isEnumerator("eITBDataSource", value) ? eITBDataSource(value) : eUnknownITBDataSource;
}

CGPSDataHelper::eITBFFTSize CGPSDataHelper::toFFTSize(int value)
{
    // The result is the enumerator's index, not a point count: 6 gives e64K, while 7 or 1024 gives
    // the unknown size.
    return isEnumerator("eITBFFTSize", value) ? eITBFFTSize(value) : eUnknownITBFFTSize;
}
