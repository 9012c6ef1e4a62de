/*
 * Turns signals, bands and data sources into the short texts and keys that identify a trace, and
 * turns those keys and texts back into numbers. Two constant tables hold the name data: one
 * indexed directly by signal value, the other searched by signal name. Keys are built from tagged
 * numbers that end in a separator, and the key readers share one parser that finds a tag and
 * checks its number against a Qt enumeration. The remaining functions match a receiver's reported
 * signal names to bands and systems, and format floats. Apart from constant tables and tag strings
 * no state is kept, so calls need no order.
 */
#include "InterferenceConstants.h"

#include <QMetaEnum>

#include "ShownValue.h"

namespace {

// The position in the table is the signal's numeric value, so a row inserted or moved in the
// middle would rename every signal after it.
struct FrequencyRow
{
    const char* name;
    const char* shortName;
    bool bandPassConfig;
};

// By eITBFrequencyType value 0..20. GPSL1OFF is read by name but never written.
const FrequencyRow kFrequencyRows[] = {
    {"GPSL1", "L1", false},      {"GPSL2", "L2", false},          {"GLONASSL1", "L1", false},
    {"GLONASSL2", "L2", false},  {"GPSL1OFF", "", false},         {"GPSL5", "L5", true},
    {"LBAND", "LBand", false},   {"GALILEOE1", "E1", false},      {"GALILEOE5A", "E5a", false},
    {"GALILEOE5B", "E5b", true}, {"GALILEOALTBOC", "Altboc", false}, {"BEIDOUB1", "B1", true},
    {"BEIDOUB2", "B2", true},    {"QZSSL1", "L1", false},         {"QZSSL2", "L2", false},
    {"QZSSL5", "L5", true},      {"QZSSL6", "L6", false},         {"GALILEOE6", "E6", false},
    {"BEIDOUB3", "B3", false},   {"GLONASSL3", "L3", false},      {"NAVICL5", "L5", true},
};
// Derived from the table, 21 rows now, so the range checks below follow when a row is added at the
// end.
constexpr int kFrequencyCount = int(sizeof(kFrequencyRows) / sizeof(kFrequencyRows[0]));

struct SignalBand
{
    const char* name;
    int band;
};
// Names are compared exactly, capitals included: "E5A" gives band 5, but the mixed-case short name
// "E5a" matches nothing.
const SignalBand kSignalBands[] = {
    {"L1", 1}, {"B1", 1}, {"E1", 1}, {"L2", 2}, {"B2", 2}, {"L5", 5},
    {"E5A", 5}, {"E5B", 5}, {"ALTBOC", 5}, {"L6", 6}, {"LBAND", 7},
};

// The number after the first `tag` of the key, up to the next separator,
// accepted when the enumeration of `enumName` (in `meta`) has that value.
bool numberAfterTag(const QString& key, const QString& tag, const QMetaObject& meta, const char* enumName,
                    bool checkEnumerator, int& value)
{
    const int at = key.indexOf(tag);
    if (at < 0)
        return false;
    const int index = meta.indexOfEnumerator(enumName);
    if (index < 0)
        return false;
    // For the key "S2_F5_" and tag "F", the tag is at 3, so the number starts at 4, ends before
    // the separator at 5 and reads "5". Without a closing separator the rest of the key is taken.
    const int start = at + tag.size();
    const int end = key.indexOf(InterferenceConstants::separator(), start);
    const QString digits = end < 0 ? key.mid(start) : key.mid(start, end - start);
    value = digits.toInt();   // not a number reads as 0
    // With the check off the enumeration still has to exist, but the number may be outside it; the
    // caller then has to validate it.
    if (!checkEnumerator)
        return true;
    return meta.enumerator(index).valueToKey(value) != nullptr;
}

} // namespace

const QString& InterferenceConstants::sourceTag()
{
    static const QString tag = QStringLiteral("S");
    return tag;
}

const QString& InterferenceConstants::frequencyTag()
{
    static const QString tag = QStringLiteral("F");
    return tag;
}

const QString& InterferenceConstants::thresholdTag()
{
    static const QString tag = QStringLiteral("T");
    return tag;
}

const QString& InterferenceConstants::separator()
{
    static const QString tag = QStringLiteral("_");
    return tag;
}

// Translated on each call rather than kept in a static, so the text follows the translator
// installed at that moment.
QString InterferenceConstants::wideBandText() { return tr("WideBand"); }
QString InterferenceConstants::passBandText() { return tr("PassBand"); }
QString InterferenceConstants::postFilteredText() { return tr("Post-Filtered"); }
QString InterferenceConstants::showText() { return tr("Show"); }
QString InterferenceConstants::dataPlotText() { return tr("Data Plot"); }
QString InterferenceConstants::frequencyText() { return tr("Frequency"); }
QString InterferenceConstants::mhzText() { return tr("MHz"); }
QString InterferenceConstants::powerText() { return tr("Power"); }
QString InterferenceConstants::dbText() { return tr("dB"); }
QString InterferenceConstants::notAvailableText() { return QStringLiteral("NA"); }

QString makeTraceKey(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency)
{
    // A wideband trace covers a whole band, so its key carries the band number and all signals of
    // one band share one key. For other sources GPSL5 gives "F5_" because its signal value is 5.
    const int number = source == CGPSDataHelper::ePREDECIMATION ? CGPSDataHelper::bandOfFrequency(frequency)
                                                                : int(frequency);
    return InterferenceConstants::sourceTag() + QString::number(int(source)) + InterferenceConstants::separator()
        + InterferenceConstants::frequencyTag() + QString::number(number) + InterferenceConstants::separator();
}

int dataSourceFromKey(const QString& key)
{
    int value = 0;
    if (!numberAfterTag(key, InterferenceConstants::sourceTag(), CGPSDataHelper::staticMetaObject,
                        "eITBDataSource", true, value))
        return -1;
    return value;
}

int frequencyFromKey(const QString& key)
{
    int value = 0;
    // The number after the frequency tag is a band for the wideband source and a signal otherwise,
    // so the source must be known before the number can be checked.
    const bool wideband = dataSourceFromKey(key) == CGPSDataHelper::ePREDECIMATION;
    if (!numberAfterTag(key, InterferenceConstants::frequencyTag(), CGPSDataHelper::staticMetaObject,
                        "eITBFrequencyType", !wideband, value))
        return -1;
    const int source = dataSourceFromKey(key);
    if (source == -1)
        return -1;
    if (source == CGPSDataHelper::ePREDECIMATION) {
        const QList<CGPSDataHelper::eITBFrequencyType> types =
            CGPSDataHelper::frequenciesOfBand(validFrequencyBand(value));
        // The signal that built a wideband key cannot be recovered; the first signal of its band
        // stands for it, or -1 when the band has none.
        const int first = types.isEmpty() ? -1 : int(types.first());
        return first;
    }
    return value;
}

// A key straight from makeTraceKey has no threshold part and gives the unknown line.
int thresholdLineFromKey(const QString& key)
{
    int value = 0;
    if (!numberAfterTag(key, InterferenceConstants::thresholdTag(), InterferenceConstants::staticMetaObject,
                        "eITBThresholdLine", true, value))
        return InterferenceConstants::eITB_THRESHOLD_TH_UNKNOWN;
    return value;
}

QString frequencyTypeName(CGPSDataHelper::eITBFrequencyType frequency)
{
    if (frequency < 0 || frequency >= kFrequencyCount || frequency == CGPSDataHelper::eGPSL1OFF)
        return QString();
    return QString::fromLatin1(kFrequencyRows[frequency].name);
}

// The row index is the result, since rows stand in signal value order. "GPSL1OFF" gives 4 here,
// although frequencyTypeName returns an empty text for 4.
int frequencyTypeFromName(const QString& name)
{
    for (int i = 0; i < kFrequencyCount; ++i)
        if (name == QLatin1String(kFrequencyRows[i].name))
            return i;
    return -1;
}

QString bandShortName(CGPSDataHelper::eITBFrequencyType frequency)
{
    if (frequency < 0 || frequency >= kFrequencyCount)
        return QString();
    return QString::fromLatin1(kFrequencyRows[frequency].shortName);
}

int bandFromSignalName(const QString& signalName)
{
    for (const SignalBand& row : kSignalBands)
        if (signalName == QLatin1String(row.name))
            return row.band;
    return -1;
}

// Passes a number through only if the band enumeration has it, so -1 covers gaps between bands as
// well as numbers beyond the ends.
int validFrequencyBand(int band)
{
    const QMetaEnum bands = QMetaEnum::fromType<CGPSDataHelper::eGNSSFrequencyBand>();
    return bands.valueToKey(band) ? band : -1;
}

QString filterIdName(CGPSDataHelper::eITBProgFilterID filterId)
{
    switch (filterId) {
    case CGPSDataHelper::ePF0:
        return QStringLiteral("PF0");
    case CGPSDataHelper::ePF1:
        return QStringLiteral("PF1");
    default:
        return QStringLiteral("UnknownFilterID");
    }
}

bool isBandPassConfigFrequency(CGPSDataHelper::eITBFrequencyType frequency)
{
    return frequency >= 0 && frequency < kFrequencyCount && kFrequencyRows[frequency].bandPassConfig;
}

// The parameter ends in an underscore because Qt defines the plain word as a macro.
QList<CGPSDataHelper::eITBFrequencyType> frequencyTypesForSystemInBand(
    const SupportedSignals& signals_, CGPSDataHelper::eGNSSFrequencyBand band, CGPSDataHelper::eSatSystem system)
{
    // L-band has a single signal and is answered before the system's reported signals are looked
    // at.
    if (band == CGPSDataHelper::eLBANDBand)
        return {CGPSDataHelper::eLBAND};
    QList<CGPSDataHelper::eITBFrequencyType> result;
    const QList<CGPSDataHelper::eITBFrequencyType> candidates =
        CGPSDataHelper::frequenciesOfSystemInBand(band, system);
    const QStringList names = signals_.values(system);
    if (candidates.isEmpty() || names.isEmpty())
        return result;
    for (CGPSDataHelper::eITBFrequencyType type : candidates) {
        const QString typeName = QString::fromLatin1(
            type >= 0 && type < kFrequencyCount ? kFrequencyRows[type].name : "").toUpper();
        for (const QString& name : names) {
            // Reported names lack the system prefix, so they are matched as endings, ignoring
            // case: "L1" fits "GPSL1" but not "GPSL1OFF". An empty name is skipped because every
            // text ends with it.
            if (!name.isEmpty() && typeName.endsWith(name.toUpper())) {
                result.append(type);
                // One match is enough; going on could list the same signal twice.
                break;
            }
        }
    }
    return result;
}

QList<CGPSDataHelper::eSatSystem> systemsWithSignalInBand(const SupportedSignals& signals_,
                                                          CGPSDataHelper::eGNSSFrequencyBand band)
{
    QList<CGPSDataHelper::eSatSystem> result;
    // A system appears once per signal in the map, so the result is checked to keep it listed
    // once, in map order.
    for (auto it = signals_.cbegin(); it != signals_.cend(); ++it)
        if (bandFromSignalName(it.value()) == band && !result.contains(it.key()))
            result.append(it.key());
    return result;
}

QString receiverFloatText(float value, const QString& unavailable)
{
    if (!isShownValue(double(value)))
        return unavailable;
    // Nine significant digits tell every float apart; fewer do for most.
    for (int digits = 6; digits < 9; ++digits) {
        const QString text = QString::number(double(value), 'g', digits);
        // Takes the shortest text that reads back as the same float: 0.1 passes at six digits,
        // while 16777216 fails at six and seven and passes at eight.
        if (text.toFloat() == value)
            return text;
    }
    return QString::number(double(value), 'g', 9);
}
