/*
 * Translates a receiver feature number into its keyword through a fixed lookup table.
 */
#include "ReceiverFeatureNames.h"

#include <QMap>

QString receiverFeatureName(int feature)
{
    // The numbers have gaps, for example 2 and 13, which a map holds without filler entries.
    static const QMap<int, QString> names = {
        {0, QStringLiteral("MAX_MSR_RATE")},
        {1, QStringLiteral("MAX_POS_RATE")},
        {3, QStringLiteral("MEASUREOUTPUT")},
        {4, QStringLiteral("DGPS_TX")},
        {5, QStringLiteral("RTK_TX")},
        {6, QStringLiteral("RTK_RX")},
        {7, QStringLiteral("RTK_FIXED")},
        {8, QStringLiteral("RAIM")},
        {9, QStringLiteral("LOW_END_POSITIONING")},
        {10, QStringLiteral("HEDRA_HEADING")},
        {11, QStringLiteral("HEDRA_RELATIVE_POS")},
        {12, QStringLiteral("USER_API")},
        {15, QStringLiteral("NTRIP")},
        {19, QStringLiteral("PPP")},
        {20, QStringLiteral("SCINTILLATION")},
        {22, QStringLiteral("INS_RT")},
        {23, QStringLiteral("IMU")},
        {26, QStringLiteral("INTERFERENCE_MITIGATION")},
        {999, QStringLiteral("MODEL_INVALID")},
    };
    // value() gives an empty string for a missing key and does not add that key to the table.
    return names.value(feature);
}
