/*
 * Turns the ranges and records of the C/N0, pseudorange, Doppler, residual and lock-time views
 * into axis labels, bar values and legend texts. Each updateScale works out evenly spaced labels,
 * lowest first, and hands them to the base class. barValue gives a record's value in the unit its
 * bars are scaled in, while legendValueText formats the value the record holds. Doppler and lock
 * time also take label decimals from the tile size and pass a bar range to the buttons, so
 * updateScale must run again after either changes.
 */
#include "CChannelTrackViews.h"

#include <QStringList>

#include <cmath>

#include "CChannelTrackingStatusDataHelpers.h"
#include "ShownValue.h"

namespace {
constexpr int kAxisLabels = 7;
constexpr int kPseudorangeAxisLabels = 6;
constexpr double kMetresPerThousandKm = 1000000.0;
constexpr double kPseudorangeFloor = 10.0;
constexpr double kResidualLimitMetres = 9.0;
constexpr double kViewHzPerKHz = 1000.0;
// Far beyond any receiver's Doppler; keeps a corrupt value's axis step an int.
constexpr double kLargestDopplerStepKHz = 1.0e6;
constexpr double kViewSecondsPerHour = 3600.0;
constexpr double kSecondsPerAxisUnit = 1000.0;   // "x1000 secs"
constexpr double kSmallestLockStepHours = 0.1;
constexpr double kFallbackLockStepHours = 0.25;
constexpr int kLockMediumAxisLabelWidth = 29;
constexpr int kDopplerMediumPrnTitleWidth = 25;
constexpr int kMaximumAxisDecimals = 2;
const int kResidualLabels[kAxisLabels] = {-9, -6, -3, 0, 3, 6, 9};
// Pseudoranges reach some 40 000 km for the farthest satellites.
constexpr ShownRange kPseudorangeShownM{0.0, 1.0e8};

// The legend's value with two decimals and its unit, or the tile's "-" for a
// value that cannot be shown.
QString legendNumber(double value, ShownRange range, const QString& unit)
{
    const QString number = shownNumber(value, range, 'f', 2, QString());
    return number.isEmpty() ? QStringLiteral("-") : number + unit;
}
} // namespace

// ---------------------------------------------------------------------------
// C/N0

CCarrierNoiseTrackWidget::CCarrierNoiseTrackWidget(QWidget* parent)
    : CChannelTrackViewBase(parent)
{
    // Virtual calls made from here reach this class's overrides; during the base constructor they
    // would not.
    construct();
}

void CCarrierNoiseTrackWidget::updateScale()
{
    // A maximum of 60 gives a step of 10, so from a minimum of 0 the labels read 0, 10 and so on
    // up to 60.
    const int step = int(float(m_rangeMaximum) / 6.0f);
    QStringList texts;
    for (int k = 0; k < kAxisLabels; ++k)
        texts << QString::number(int(m_rangeMinimum) + k * step);
    setAxisTexts(texts);
}

double CCarrierNoiseTrackWidget::barValue(const CSVChannelInfo& record) const
{
    return double(record.carrierToNoise);
}

QString CCarrierNoiseTrackWidget::legendValueText(const CSVChannelInfo& record) const
{
    return legendNumber(double(record.carrierToNoise), ShownRanges::kAny, QLatin1Char(' ') + unitText());
}

// ---------------------------------------------------------------------------
// Pseudorange

CPSRTrackWidget::CPSRTrackWidget(QWidget* parent)
    : CChannelTrackViewBase(parent)
{
    construct();
}

void CPSRTrackWidget::updateScale()
{
    // Six labels span five steps: 0 to 30 gives 0, 6, 12, 18, 24, 30. The maximum must not lie
    // below the minimum, because a negative step has no unsigned value.
    const unsigned step = unsigned((m_rangeMaximum - m_rangeMinimum) / 5);
    QStringList texts;
    for (int k = 0; k < kPseudorangeAxisLabels; ++k)
        texts << QString::number(unsigned(m_rangeMinimum) + unsigned(k) * step);
    setAxisTexts(texts);
}

double CPSRTrackWidget::barValue(const CSVChannelInfo& record) const
{
    const double thousandsOfKm = std::trunc(record.pseudorange / kMetresPerThousandKm);
    // NaN gets the floor explicitly, so the result does not hang on how min and max order it.
    if (std::isnan(thousandsOfKm))
        return kPseudorangeFloor;
    // 23 456 789 m becomes 23, and 4 000 000 m becomes 4 and is raised to 10. The floor is applied
    // last, so it wins even when the range maximum is below 10.
    return std::max(kPseudorangeFloor, std::min(thousandsOfKm, std::trunc(m_rangeMaximum)));
}

QString CPSRTrackWidget::legendValueText(const CSVChannelInfo& record) const
{
    return legendNumber(record.pseudorange, kPseudorangeShownM, QStringLiteral("m"));
}

// ---------------------------------------------------------------------------
// Doppler

CDopplerTrackWidget::CDopplerTrackWidget(QWidget* parent)
    : CChannelTrackViewBase(parent)
{
    construct();
}

void CDopplerTrackWidget::setTileSize(const int& size)
{
    CChannelTrackViewBase::setTileSize(size);
    // Only updateScale reads this, so labels already on the axis keep their old decimals until it
    // runs again.
    m_labelPrecision = CChannelTrackingStatusDataHelpers::labelPrecision(size);
}

int CDopplerTrackWidget::mediumPrnTitleWidth() const
{
    return int(kDopplerMediumPrnTitleWidth * m_scale);
}

void CDopplerTrackWidget::updateScale()
{
    // Rounding up keeps the steps whole: a maximum of 4.2 gives 2 and labels from -6 to 6. The cap
    // comes before the cast because converting a double beyond the int range is undefined.
    const int step = int(std::min(std::ceil(m_rangeMaximum / 3), kLargestDopplerStepKHz));
    // Below 3 kHz one decimal is used whatever the tile size: a maximum of 2 gives step 1 and
    // labels from -3.0 to 3.0.
    const int precision = m_rangeMaximum < 3 ? 1 : m_labelPrecision;
    auto text = [precision](int value) {
        return QStringLiteral("%1").arg(double(value), 6, 'f', precision).trimmed();
    };
    QStringList texts;
    // Index 3 is the middle of the seven labels; it is written as a plain 0, without the decimals
    // text() would add.
    for (int k = 0; k < kAxisLabels; ++k)
        texts << (k == 3 ? QStringLiteral("0") : text((k - 3) * step));
    setAxisTexts(texts);
    setButtonRanges(m_rangeMinimum, m_rangeMaximum);
}

double CDopplerTrackWidget::barValue(const CSVChannelInfo& record) const
{
    // Kilohertz, to match the range given to the buttons; the sign is kept because it selects the
    // upper or lower bar.
    return double(record.doppler) / kViewHzPerKHz;
}

QString CDopplerTrackWidget::legendValueText(const CSVChannelInfo& record) const
{
    return legendNumber(double(record.doppler), ShownRanges::kAny, QStringLiteral(" Hz"));
}

// ---------------------------------------------------------------------------
// Residual

CResidualTrackWidget::CResidualTrackWidget(QWidget* parent)
    : CChannelTrackViewBase(parent)
{
    construct();
}

void CResidualTrackWidget::updateScale()
{
    QStringList texts;
    for (int value : kResidualLabels)
        texts << QString::number(value);
    setAxisTexts(texts);
}

double CResidualTrackWidget::barValue(const CSVChannelInfo& record) const
{
    // A residual of 12.5 fills the bar to 9, while the legend still reads 12.50m.
    return qBound(-kResidualLimitMetres, double(record.residual), kResidualLimitMetres);
}

QString CResidualTrackWidget::legendValueText(const CSVChannelInfo& record) const
{
    return legendNumber(double(record.residual), ShownRanges::kAny, QStringLiteral("m"));
}

// ---------------------------------------------------------------------------
// Lock time

CLockTimeTrackWidget::CLockTimeTrackWidget(QWidget* parent)
    : CChannelTrackViewBase(parent)
{
    construct();
}

void CLockTimeTrackWidget::setTileSize(const int& size)
{
    CChannelTrackViewBase::setTileSize(size);
    m_labelPrecision = CChannelTrackingStatusDataHelpers::labelPrecision(size);
}

int CLockTimeTrackWidget::mediumAxisLabelWidth() const
{
    return int(kLockMediumAxisLabelWidth * m_scale);
}

void CLockTimeTrackWidget::updateScale()
{
    // Whole hours per step: a maximum of 25 h gives 5. Since the result is whole, the fallback
    // applies when the maximum is 0, giving 0.25 h steps and a 1.5 h axis.
    double step = std::ceil(m_rangeMaximum / 6);
    if (step < kSmallestLockStepHours)
        step = kFallbackLockStepHours;
    // The maximum moves up to the top label, 25 h to 30 h here, so that bars and axis end at the
    // same value. Running this again on 30 h gives step 5 once more.
    m_rangeMaximum = 6 * step;

    // The axis reads in thousands of seconds: an hour is 3.6 of them. The
    // labels keep the view's decimals, and take more (up to 2) where a value
    // would otherwise be rounded, so that every number reads right in the unit.
    m_axisHours.clear();
    QList<double> values;
    for (int k = 0; k < kAxisLabels; ++k) {
        const double hours = m_rangeMinimum + k * step;
        m_axisHours << hours;
        values << hours * kViewSecondsPerHour / kSecondsPerAxisUnit;
    }
    int decimals = m_labelPrecision;
    auto exact = [&values](int places) {
        // A value needs no more decimals if scaling by this factor makes it whole; the tolerance
        // absorbs binary rounding error.
        const double factor = std::pow(10.0, places);
        for (double value : values)
            if (std::fabs(value * factor - std::round(value * factor)) > 1e-6)
                return false;
        return true;
    };
    // With 1 h steps the values are 0, 3.6, 7.2 and so on, so 0 decimals grow to 1; with 5 h steps
    // they are multiples of 18 and 0 is enough.
    while (decimals < kMaximumAxisDecimals && !exact(decimals))
        ++decimals;
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'f', decimals);
    setAxisTexts(texts);
    // The bars take seconds, as barValue returns them, so a 6 h maximum is passed as 21600.
    setButtonRanges(m_rangeMinimum, m_rangeMaximum * kViewSecondsPerHour);
}

double CLockTimeTrackWidget::barValue(const CSVChannelInfo& record) const
{
    return double(record.lockTime);
}

QString CLockTimeTrackWidget::legendValueText(const CSVChannelInfo& record) const
{
    return CChannelTrackingStatusDataHelpers::lockTimeText(record.lockTime);
}
