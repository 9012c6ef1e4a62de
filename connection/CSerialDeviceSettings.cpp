/*
 * Moves the settings of a serial link between three places: the members, the settings map
 * exchanged with the forms, and the XML of a stored connection. Incoming maps are merged key by
 * key, while loading from XML replaces the rate and the three flags together. Both routes write
 * the same members, so whichever ran last decides what the getters, the reply map and the next
 * save show.
 */
#include "CSerialDeviceSettings.h"

#include <QDomNode>

namespace {

// Saving and loading share these tags, so changing one also changes what is looked for in files
// already written.
const char* const kBaudRateTag = "baudRate";
const char* const kPassiveTag = "isPassive";
const char* const kReadOnlyTag = "readonly";
const char* const kHandshakeTag = "handshake";
const char* const kAutomaticRateText = "AUTO";

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Parity letters and flow-control words of the settings map.
const QMap<QChar, int>& parityByLetter()
{
    // Built on the first call and kept, so callers may hold the returned reference.
    static const QMap<QChar, int> table{
        {QLatin1Char('N'), QSerialPort::NoParity},
        {QLatin1Char('E'), QSerialPort::EvenParity},
        {QLatin1Char('O'), QSerialPort::OddParity},
    };
    return table;
}

const QMap<QString, int>& flowControlByWord()
{
    static const QMap<QString, int> table{
        {QStringLiteral("N"), QSerialPort::NoFlowControl},
        {QStringLiteral("XON"), QSerialPort::SoftwareControl},
        {QStringLiteral("CTS"), QSerialPort::HardwareControl},
    };
    return table;
}

} // namespace

CSerialDeviceSettings::CSerialDeviceSettings(QObject* parent)
    : CDeviceSettings(parent)
{
}

int CSerialDeviceSettings::connectionType() const
{
    // In the kind table of the settings file, 0 is the one spelt "Serial".
    return 0;
}

void CSerialDeviceSettings::onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings)
{
    // A key missing from the map leaves its member as it was, so a partial map is enough to change
    // one setting.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QVariant& value = it.value();
        switch (it.key()) {
        case eBaudRate:
            // That 0 equals kAutomaticBaudRate, while "9600" gives 9600.
            m_baudRate = value.toString().toInt();   // "AUTO" and other text: 0
            break;
        case ePassive:
            m_passive = value.toBool();
            break;
        case eReadOnly:
            m_readOnly = value.toBool();
            break;
        case eHardwareHandshake:
            m_hardwareHandshake = value.toBool();
            break;
        case eDataBits: {
            const int bits = value.toInt();
            // The enumerators equal the bit counts, so 7 and 8 pass; 5 or unreadable text keeps
            // the previous value.
            if (bits == QSerialPort::Data7 || bits == QSerialPort::Data8)
                m_dataBits = bits;
            break;
        }
        case eParity: {
            const QString text = value.toString();
            // Only the first letter counts, in upper case: "Even" selects even parity, "even"
            // changes nothing. The empty test must come first because at(0) needs a character.
            if (!text.isEmpty() && parityByLetter().contains(text.at(0)))
                m_parity = parityByLetter().value(text.at(0));
            break;
        }
        case eStopBits: {
            const int bits = value.toInt();
            // One and a half stop bits, 3 in QSerialPort, is refused and the old value stays.
            if (bits == QSerialPort::OneStop || bits == QSerialPort::TwoStop)
                m_stopBits = bits;
            break;
        }
        case eFlowControl:
            // The whole word must match, case included; an unknown word keeps the current mode.
            if (flowControlByWord().contains(value.toString()))
                m_flowControl = flowControlByWord().value(value.toString());
            break;
        case eUnlogPort:
            m_unlogPort = value.toString();
            break;
        default:
            break;
        }
    }
}

void CSerialDeviceSettings::onSettingsDataRequested()
{
    // The automatic rate travels as the number 0 here, not as "AUTO".
    QMap<eConnectionConfigurationType, QVariant> data;
    data.insert(eBaudRate, m_baudRate);
    data.insert(eDataBits, m_dataBits);
    data.insert(ePassive, m_passive);
    data.insert(eReadOnly, m_readOnly);
    data.insert(eHardwareHandshake, m_hardwareHandshake);
    emit esSettingsData(data);
}

bool CSerialDeviceSettings::saveToXml(QDomNode& connectionElement)
{
    const QString rate = m_baudRate == kAutomaticBaudRate ? QString::fromLatin1(kAutomaticRateText)
                                                          : QString::number(m_baudRate);
    appendTextElement(connectionElement, kBaudRateTag, rate);
    appendTextElement(connectionElement, kPassiveTag, boolText(m_passive));
    appendTextElement(connectionElement, kReadOnlyTag, boolText(m_readOnly));
    appendTextElement(connectionElement, kHandshakeTag, boolText(m_hardwareHandshake));
    return true;
}

bool CSerialDeviceSettings::loadFromXml(const QDomNode& connectionElement)
{
    const QString rate = childText(connectionElement, kBaudRateTag);
    // Text that is not a number also ends as 0, the automatic rate.
    m_baudRate = rate == QLatin1String(kAutomaticRateText) ? kAutomaticBaudRate : rate.toInt();
    // Only the exact text "true" sets a flag; "1" or "TRUE" clears it.
    m_passive = childText(connectionElement, kPassiveTag) == QLatin1String("true");
    m_readOnly = childText(connectionElement, kReadOnlyTag) == QLatin1String("true");
    m_hardwareHandshake = childText(connectionElement, kHandshakeTag) == QLatin1String("true");
    return true;
}
