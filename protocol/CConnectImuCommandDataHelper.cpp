/*
 * Translates CONNECTIMU port and IMU type numbers to texts, and type texts back to numbers,
 * through two constant dictionaries. A separate switch turns a receiver grade into numbered groups
 * of type numbers. The group lists hold keys of the type dictionary, so a caller can pass each
 * number on to imuTypeToText for its display name.
 */
#include "CConnectImuCommandDataHelper.h"

#include "CValueDictionary.h"

namespace {

const CValueDictionary& imuPorts()
{
    static const CValueDictionary table = {
        {1, "COM1"}, {2, "COM2"}, {3, "COM3"}, {7, "SPI"}, {19, "COM4"}, {31, "COM5"}, {32, "COM6"},
    };
    return table;
}

// Receiver keywords and display names side by side, as the receiver's IMU list has them.
const CValueDictionary& imuTypes()
{
    static const CValueDictionary table = {
        {0, "Other"},
        {1, "HG1700_AG11"},
        {4, "HG1700_AG17"},
        {5, "HG1900_CA29"},
        {8, "Northrop Grumman LN-200-L"},
        {9, "LN200_400HZ"},
        {11, "Honeywell HG1700-AG58"},
        {12, "Honeywell HG1700-AG62"},
        {13, "IMAR IMU-FSAS"},
        {16, "KVH DRQ IMU"},
        {19, "LITEF_LCI1"},
        {20, "HG1930_AA99"},
        {21, "MICROIRS"},
        {26, "Northrop Grumman ISA100C"},
        {27, "Honeywell HG1900-CA50"},
        {28, "Honeywell HG1930-CA50"},
        {31, "Analog Devices ADIS16488"},
        {32, "Sensonor STIM300"},
        {33, "KVH 1750 IMU"},
        {34, "ISA100"},
        {38, "ISA100_400Hz"},
        {39, "ISA100C_400Hz"},
        {41, "EPSON G320N"},
        {45, "KVH_1725"},
        {52, "Litef \xC2\xB5IMU-IC"}, // U+00B5 MICRO SIGN
        {56, "Sensonor STIM 300 (Direct)"},
        {58, "Honeywell HG4930-AN01 "},
        {61, "EPSON G370N"},
        {62, "EPSON G320N (200 Hz)"},
    };
    return table;
}

// This is also the key of "Other", so a caller cannot tell a text that matched nothing from a real
// "Other". The fallback text "Unknown" is no table entry and thus comes back as 0.
constexpr int kImuTypeDefault = 0;

// The three lists share no type, and their order is the order callers receive.
const QList<int> kGroup1 = {28, 31, 32, 56, 61, 16, 41, 62, 58};
const QList<int> kGroup2 = {11, 12, 27, 33, 52};
const QList<int> kGroup3 = {13, 8, 26};

} // namespace

QString CConnectImuCommandDataHelper::portToText(int port)
{
    return imuPorts().text(port, QString());
}

QString CConnectImuCommandDataHelper::imuTypeToText(int imuType)
{
    return imuTypes().text(imuType, QStringLiteral("Unknown"));
}

int CConnectImuCommandDataHelper::imuTypeFromText(const QString& text)
{
    return imuTypes().value(text, kImuTypeDefault);
}

QMap<int, QList<int>> CConnectImuCommandDataHelper::imuTypeGroups(int grade)
{
    int groupCount = 0;
    switch (grade) {
    case 1:
        groupCount = 1;
        break;
    case 2:
        groupCount = 2;
        break;
    case 0:
    case 3:
    case 4:
        groupCount = 3;
        break;
    // Any other grade leaves the count at 0 and yields an empty map.
    default:
        break;
    }
    // Groups are cumulative: grade 2 gives keys 1 and 2, never group 2 alone.
    const QList<int> groups[] = {kGroup1, kGroup2, kGroup3};
    QMap<int, QList<int>> result;
    for (int g = 0; g < groupCount; ++g)
        result.insert(g + 1, groups[g]);
    return result;
}
