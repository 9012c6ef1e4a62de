/*
 * Converts port, handshake and parity settings between their numbers and their texts. Ports and
 * handshakes each have a table, built on first use, that serves both directions with a fixed
 * fallback for a miss; parity uses a character array indexed by its value.
 */
#include "CSerialConfigDataHelper.h"

#include "CValueDictionary.h"

namespace {

const CValueDictionary& serialPortTable()
{
    static const CValueDictionary table = {
        {1, "COM1"}, {2, "COM2"}, {3, "COM3"}, {6, "THISPORT"}, {7, "FILE"}, {8, "ALL"},
        {19, "COM4"}, {21, "IMU"}, {31, "COM5"}, {32, "COM6"}, {33, "BT1"}, {34, "COM7"},
        {35, "COM8"}, {36, "COM9"}, {37, "COM10"},
    };
    return table;
}

const CValueDictionary& handshakeTable()
{
    static const CValueDictionary table = {{0, "N"}, {1, "XON"}, {2, "CTS"}};
    return table;
}

// Parity value -> its character; the character of 0 is also every unknown value's.
const QChar kParityChars[] = {QLatin1Char('N'), QLatin1Char('E'), QLatin1Char('O')};
constexpr int kParityNone = 0;
// Bounds both parity conversions, so it has to match the length of kParityChars.
constexpr int kParityCount = 3;

// No port has the value -1, so a miss can be recognised; the handshake default 0 cannot be told
// from a real "N".
constexpr int kSerialPortDefault = -1;
constexpr int kHandshakeDefault = 0;

} // namespace

QString CSerialConfigDataHelper::portToText(int port)
{
    return serialPortTable().text(port, tr("UNKNOWN"));
}

int CSerialConfigDataHelper::portFromText(const QString& text)
{
    return serialPortTable().value(text, kSerialPortDefault);
}

QList<int> CSerialConfigDataHelper::serialPorts()
{
    // Positions in this list are not port values: the fourth entry is 6, THISPORT.
    return serialPortTable().entries().keys();
}

QString CSerialConfigDataHelper::handshakeToText(int handshake)
{
    return handshakeTable().text(handshake, tr("UNKNOWN"));
}

int CSerialConfigDataHelper::handshakeFromText(const QString& text)
{
    return handshakeTable().value(text, kHandshakeDefault);
}

QChar CSerialConfigDataHelper::parityToChar(int parity)
{
    return (parity >= 0 && parity < kParityCount) ? kParityChars[parity] : kParityChars[kParityNone];
}

int CSerialConfigDataHelper::parityFromChar(QChar parity)
{
    for (int value = 0; value < kParityCount; ++value) {
        if (kParityChars[value] == parity)
            return value;
    }
    return kParityNone;
}

bool CSerialConfigDataHelper::breakValue(bool enabled)
{
    return enabled;
}
