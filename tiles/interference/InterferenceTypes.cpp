/*
 * Filters spectrum points down to those a plot can show and registers the types carried by the
 * interference signals with Qt's meta-type system. The two jobs share no state.
 */
#include "InterferenceTypes.h"

#include <cmath>

#include "GridTypes.h"

namespace {
bool showable(qreal frequency, qreal power)
{
    // Both bounds are exclusive: a frequency of 0 or 9999 fails, and so does a power of -9999.
    return std::isfinite(frequency) && std::isfinite(power) && frequency > 0.0 && frequency < kSpectrumLimit
        && std::fabs(power) < kSpectrumLimit;
}
} // namespace

int keepShowablePoints(QVector<qreal>& frequencies, QVector<qreal>& powers)
{
    const int count = qMin(frequencies.size(), powers.size());
    int first = 0;
    // Reads through at() alone until the first bad point, so implicitly shared vectors are not
    // detached when there is nothing to drop.
    while (first < count && showable(frequencies.at(first), powers.at(first)))
        ++first;
    if (first == count) {
        // Only the lengths can differ here: 5 frequencies and 3 powers, all good, give a count of
        // 3 and 2 dropped.
        const int dropped = qMax(frequencies.size(), powers.size()) - count;
        if (dropped) {
            frequencies.resize(count);
            powers.resize(count);
        }
        return dropped;
    }
    // Compacts in place, which works because kept stays below i. For good, bad, good, kept starts
    // at 1, the point at index 2 moves to index 1, and 1 is dropped.
    int kept = first;
    for (int i = first + 1; i < count; ++i) {
        if (showable(frequencies.at(i), powers.at(i))) {
            frequencies[kept] = frequencies.at(i);
            powers[kept] = powers.at(i);
            ++kept;
        }
    }
    // Counted before the resizes, which would hide the original lengths.
    const int dropped = qMax(frequencies.size(), powers.size()) - kept;
    frequencies.resize(kept);
    powers.resize(kept);
    return dropped;
}

void registerInterferenceMetaTypes()
{
    // The static's initialiser runs once, even with several threads calling. Queued connections
    // look argument types up by name, so the strings must match the spelling in the signals.
    static const bool registered = [] {
        qRegisterMetaType<CGPSDataHelper::eITBDataSource>("CGPSDataHelper::eITBDataSource");
        qRegisterMetaType<CGPSDataHelper::eITBFrequencyType>("CGPSDataHelper::eITBFrequencyType");
        qRegisterMetaType<CGPSDataHelper::eITBFFTSize>("CGPSDataHelper::eITBFFTSize");
        qRegisterMetaType<CGPSDataHelper::eGNSSFrequencyBand>("CGPSDataHelper::eGNSSFrequencyBand");
        qRegisterMetaType<CGPSDataHelper::eSatSystem>("CGPSDataHelper::eSatSystem");
        qRegisterMetaType<CGPSDataHelper::eItFrontEndFreqBands>("CGPSDataHelper::eItFrontEndFreqBands");
        qRegisterMetaType<CGPSDataHelper::eItFrontMode>("CGPSDataHelper::eItFrontMode");
        qRegisterMetaType<CGPSDataHelper::eGraphOptions>("CGPSDataHelper::eGraphOptions");
        qRegisterMetaType<GRIDSquaredTileSize>("GRIDSquaredTileSize");
        qRegisterMetaType<BandInterferenceStatus>("BandInterferenceStatus");
        qRegisterMetaType<FilterStatusMap>("FilterStatusMap");
        qRegisterMetaType<FilterSwitchMap>("FilterSwitchMap");
        qRegisterMetaType<SupportedSystemsMap>("SupportedSystemsMap");
        qRegisterMetaType<SentCommandsMap>("SentCommandsMap");
        qRegisterMetaType<FilterList>("FilterList");
        qRegisterMetaType<DigitalPathMap>("DigitalPathMap");
        qRegisterMetaType<HdrStatusMap>("HdrStatusMap");
        qRegisterMetaType<DataSourceList>("DataSourceList");
        qRegisterMetaType<CProgFilterBank>("CProgFilterBank");
        qRegisterMetaType<QVector<qreal>>("QVector<qreal>");
        return true;
    }();
    Q_UNUSED(registered);
}
