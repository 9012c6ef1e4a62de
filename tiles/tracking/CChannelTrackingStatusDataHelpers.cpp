/*
 * Stateless helpers that turn channel values into words, times and colours, and tile sizes into
 * bar dimensions and label decimals. For bar dimensions the full view uses the pixel sizes it is
 * given, while the other tile sizes are multiplied by screenScale().
 */
#include "CChannelTrackingStatusDataHelpers.h"

#include "GridTypes.h"
#include "ScreenDpi.h"
#include "ShownValue.h"

namespace {
constexpr float kGoodCarrierToNoiseDbHz = 45.0f;
constexpr float kAverageCarrierToNoiseDbHz = 35.0f;
constexpr float kHelperSecondsPerHour = 3600.0f;
constexpr float kHelperSecondsPerMinute = 60.0f;
// Lock times beyond this (decades) come only from corrupt logs; the bound
// keeps the hours within the int they are counted in.
constexpr ShownRange kLockTimeS{0.0, 1.0e9};
constexpr int kFullViewBarHeightMarginPx = 6;
constexpr double kTileBarHeightPx = 184.0;
constexpr int kBarAreaMarginPx = 10;
constexpr int kBarGapPx = 5;
constexpr int kMaximumBarWidthPx = 125;
constexpr int kMediumFallbackBarWidthPx = 100;
const QColor kUsedFrameColor(196, 222, 236);
const QColor kUnusedFrameColor(219, 210, 228);

QString twoDigits(int value)
{
    // The width is a minimum: 5 becomes 05, while 104 hours stays 104.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString CChannelTrackingStatusDataHelpers::carrierToNoiseQuality(float carrierToNoise)
{
    // Both limits are exclusive: exactly 45 is average and exactly 35 is poor. NaN fails both
    // comparisons and reads as poor.
    if (carrierToNoise > kGoodCarrierToNoiseDbHz)
        return tr("(Good)");
    if (carrierToNoise > kAverageCarrierToNoiseDbHz)
        return tr("(Average)");
    return tr("(Poor)");
}

QString CChannelTrackingStatusDataHelpers::lockTimeText(float lockTimeSeconds)
{
    // A lock time that cannot be one reads as no value, as the other legend values do.
    if (!isShownValue(double(lockTimeSeconds), kLockTimeS))
        return QStringLiteral("-");
    // Hours and then minutes are taken off, leaving the seconds: 3725.5 gives 1, 2 and 5.5, shown
    // as 01:02:05.50. The seconds' width of 5 counts the point and both decimals.
    float t = lockTimeSeconds;
    const int hours = int(t / kHelperSecondsPerHour);
    t = t - float(hours) * kHelperSecondsPerHour;
    const int minutes = int(t / kHelperSecondsPerMinute);
    const float seconds = t - float(minutes) * kHelperSecondsPerMinute;
    return QStringLiteral("%1:%2:%3")
        .arg(twoDigits(hours), twoDigits(minutes),
             QStringLiteral("%1").arg(double(seconds), 5, 'f', 2, QLatin1Char('0')));
}

QColor CChannelTrackingStatusDataHelpers::frameColor(bool used, int, int tileSize)
{
    if (tileSize == eFullViewTile)
        return QColor(Qt::white);
    return used ? kUsedFrameColor : kUnusedFrameColor;
}

unsigned int CChannelTrackingStatusDataHelpers::barHeight(int tileSize, int fullViewHeight)
{
    if (tileSize == eFullViewTile)
        return unsigned(fullViewHeight - kFullViewBarHeightMarginPx);
    // At scale 1 this is 183, at scale 1.5 it is 275.
    return unsigned(kTileBarHeightPx * screenScale()) - 1;
}

unsigned int CChannelTrackingStatusDataHelpers::barWidth(unsigned int channelCount, int tileSize,
                                                         unsigned int tileWidth,
                                                         unsigned int fullViewWidth)
{
    if (channelCount == 0)
        return 0;
    // Signed, so that a view narrower than the margin goes below zero and is caught by the check
    // at the end instead of wrapping.
    const qint64 count = qint64(channelCount);
    qint64 width = 0;
    if (tileSize == eFullViewTile) {
        // 1010 pixels and 10 channels give 1000 / 10 - 5 = 95.
        width = (qint64(fullViewWidth) - kBarAreaMarginPx) / count - kBarGapPx;
    } else {
        const double scale = screenScale();
        // A tile width of 410 at scale 1.5 with 10 channels gives 60 - 7.5, cut to 52.
        width = qint64((double(qint64(tileWidth) - kBarAreaMarginPx) * scale) / double(count)
                       - kBarGapPx * scale);
    }
    // Both extremes end here: few channels make the width too large, and very many make the gap
    // exceed each channel's share. A width of exactly 0 passes unchanged.
    if (width > kMaximumBarWidthPx || width < 0)
        width = tileSize == eMediumTile ? kMediumFallbackBarWidthPx : kMaximumBarWidthPx;
    return unsigned(width);
}

int CChannelTrackingStatusDataHelpers::labelPrecision(int tileSize)
{
    return (tileSize == eFullViewTile || tileSize == eMediumTile) ? 0 : 2;
}

unsigned int CChannelTrackingStatusDataHelpers::roundDownToMultiple(unsigned int& length,
                                                                    unsigned int step)
{
    if (step == 0)
        return 0;
    // A length of 47 with step 10 becomes 40, and 7 is returned.
    const unsigned int remainder = length % step;
    length -= remainder;
    return remainder;
}
