/*
 * Translates between receiver codes and their words through three fixed tables: interface modes,
 * ports and on/off. Each table is built on first use and only read afterwards, so the calls need
 * no particular order and share no changing state. Text and code lookups go straight to a table
 * and name a fallback for a miss. The port identifier takes two steps, from code to port name and
 * from that name to the enumerator spelled the same.
 */
#include "CInterfaceModeDataHelper.h"

#include "CGPSDataHelper.h"
#include "CValueDictionary.h"

#include <QMetaEnum>

namespace {

const CValueDictionary& interfaceModes()
{
    // The codes have gaps, so interfaceModeToText(6) gives "UNKNOWN" rather than a neighbouring
    // mode.
    static const CValueDictionary table = {
        {0, "None"}, {1, "ORVANE"}, {2, "RTCM"}, {3, "RTCA"}, {4, "CMR"}, {5, "OMNISTAR"},
        {7, "IMU"}, {8, "RTCMNOCR"}, {10, "TCOM1"}, {11, "TCOM2"}, {12, "TCOM3"}, {13, "TAUX"},
        {14, "RTCMV3"}, {15, "ORVANE_BINARY"}, {18, "GENERIC"}, {19, "IMARIMU"}, {20, "MRTCA"},
        {23, "KVHIMU"}, {27, "AUTO"}, {35, "ORVANEX"}, {41, "KVH1750IMU"}, {46, "TCCOM1"},
        {47, "TCCOM2"}, {48, "TCCOM3"}, {49, "ORVANEMINBINARY"}, {50, "TCCOM4"}, {51, "TCCOM5"},
        {52, "TCCOM6"}, {65, "HONEYWELLIMU"},
    };
    return table;
}

// Port codes, the same numbers as the "_ALL" values of CGPSDataHelper::ePortIdentifier.
const CValueDictionary& ports()
{
    // These names also serve as enumerator keys in portIdentifierOfCode, so respelling one changes
    // or loses its identifier.
    static const CValueDictionary table = {
        {1, "COM1"}, {2, "COM2"}, {3, "COM3"}, {7, "FILE"}, {9, "XCOM1"}, {10, "XCOM2"},
        {13, "USB1"}, {14, "USB2"}, {15, "USB3"}, {17, "XCOM3"}, {19, "COM4"}, {20, "ETH1"},
        {21, "IMU"}, {23, "ICOM1"}, {24, "ICOM2"}, {25, "ICOM3"}, {26, "NCOM1"}, {27, "NCOM2"},
        {28, "NCOM3"}, {29, "ICOM4"}, {30, "WCOM1"}, {31, "COM5"}, {32, "COM6"}, {33, "BT1"},
        {34, "COM7"}, {35, "COM8"}, {36, "COM9"}, {37, "COM10"}, {38, "CCOM1"}, {39, "CCOM2"},
        {40, "CCOM3"}, {41, "CCOM4"}, {42, "CCOM5"}, {43, "CCOM6"}, {46, "ICOM5"}, {47, "ICOM6"},
        {48, "ICOM7"}, {49, "SCOM1"}, {50, "SCOM2"}, {51, "SCOM3"}, {52, "SCOM4"},
    };
    return table;
}

// "Unknown" is stored but, holding lower-case letters, never matched.
const CValueDictionary& onOff()
{
    static const CValueDictionary table = {{-1, "Unknown"}, {0, "OFF"}, {1, "ON"}};
    return table;
}

// Also the code of "None", so a caller can't tell an unmatched text from that mode. The -1 for
// ports is no key of their table and stays distinct.
constexpr int kInterfaceModeDefault = 0;
constexpr int kPortDefault = -1;
constexpr int kOnOffDefault = -1;
constexpr int kNoPortIdentifier = -1;

} // namespace

QString CInterfaceModeDataHelper::interfaceModeToText(int mode)
{
    return interfaceModes().text(mode, QStringLiteral("UNKNOWN"));
}

int CInterfaceModeDataHelper::interfaceModeFromText(const QString& text)
{
    return interfaceModes().value(text, kInterfaceModeDefault);
}

QString CInterfaceModeDataHelper::portToText(int portCode)
{
    return ports().text(portCode, QStringLiteral("UNKNOWN"));
}

int CInterfaceModeDataHelper::portFromText(const QString& text)
{
    return ports().value(text, kPortDefault);
}

int CInterfaceModeDataHelper::portIdentifierOfCode(int portCode)
{
    // A port's own identifier is the ePortIdentifier enumerator named like the
    // port (COM1 -> 32, ICOM5 -> 9888). Ports without such an enumerator
    // (ETH1, IMU, CCOM3 ... SCOM4) and unknown codes have none.
    const auto it = ports().entries().constFind(portCode);
    if (it == ports().entries().constEnd())
        return kNoPortIdentifier;
    const QMetaEnum identifiers = QMetaEnum::fromType<CGPSDataHelper::ePortIdentifier>();
    bool found = false;
    // The Latin-1 temporary lives until this full expression ends, long enough for the call. The
    // flag, not the returned number, tells whether the name exists.
    const int identifier = identifiers.keyToValue(it.value().toLatin1().constData(), &found);
    return found ? identifier : kNoPortIdentifier;
}

int CInterfaceModeDataHelper::onOffFromText(const QString& text)
{
    return onOff().value(text, kOnOffDefault);
}
