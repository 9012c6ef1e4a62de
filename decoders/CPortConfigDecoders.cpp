/*
 * Decodes the echoes of four port commands into records and converts some of their codes to and
 * from text. Each readEcho fills one record from the body and passes it to keep, which replaces
 * the record of the same port or appends a new one. Three echoes have a fixed length. The ICOM
 * echo carries a text of varying length, so its fit test and its reader both locate the last field
 * through bindInterfaceOffset.
 */
#include "CPortConfigDecoders.h"

#include <QMap>

#include "CInterfaceModeDataHelper.h"

namespace {
CInterfaceModeFactory s_interfaceModeFactory;
CSerialConfigFactory s_serialConfigFactory;
CEchoFactory s_echoFactory;
CIcomConfigFactory s_icomConfigFactory;

constexpr int kEndpointOffset = 8;   // body offset of the ICOMCONFIG endpoint
constexpr int kPortTextAlignment = 4;

const QMap<int, QString>& echoSwitchTable()
{
    // Built on the first call, so the static text conversions also work during static
    // initialisation.
    static const QMap<int, QString> table = {
        {-1, QStringLiteral("Unknown")}, {0, QStringLiteral("OFF")}, {1, QStringLiteral("ON")}};
    return table;
}

const QMap<int, QString>& icomPortTable()
{
    static const QMap<int, QString> table = {
        {-1, QStringLiteral("UNKNOWN")}, {23, QStringLiteral("ICOM1")}, {24, QStringLiteral("ICOM2")},
        {25, QStringLiteral("ICOM3")},   {29, QStringLiteral("ICOM4")}, {46, QStringLiteral("ICOM5")},
        {47, QStringLiteral("ICOM6")},   {48, QStringLiteral("ICOM7")}};
    return table;
}

const QMap<int, QString>& icomProtocolTable()
{
    static const QMap<int, QString> table = {{-1, QStringLiteral("UNKNOWN")},
                                             {1, QStringLiteral("DISABLED")},
                                             {2, QStringLiteral("TCP")},
                                             {3, QStringLiteral("UDP")}};
    return table;
}

// The first value, in ascending order, whose text is `text`.
int valueOf(const QMap<int, QString>& table, const QString& text, int fallback)
{
    // A linear search, as the map is keyed by value and not by text; the comparison is
    // case-sensitive.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value() == text)
            return it.key();
    return fallback;
}
} // namespace

CPortRecordDecoder::CPortRecordDecoder(quint16 messageId, int echoLength, QObject* parent)
    : CCommandDecoder(messageId, echoLength, eEchoSize::eExactly, eFlagRule::eAfterHeaderCheck, parent)
{
}

void CInterfaceMode::readEcho(const QByteArray& message)
{
    keep(m_records, CInterfaceModeInfo{field<quint32>(message, 0), field<quint32>(message, 4),
                                       field<quint32>(message, 8), field<quint32>(message, 12)});
}

QStringList CInterfaceMode::getPortNames() const
{
    QStringList names;
    for (const CInterfaceModeInfo& record : m_records)
        names.append(CInterfaceModeDataHelper::portToText(int(record.port)));
    return names;
}

void CSerialConfig::readEcho(const QByteArray& message)
{
    CSerialConfigInfo record;
    // The order of these pointers is the order of the words in the echo, so it must not be
    // rearranged: stopBits is index 4 and is read from body offset 16.
    quint32* fields[] = {&record.port,     &record.baudRate,  &record.parity,        &record.dataBits,
                         &record.stopBits, &record.handshake, &record.breakDetection};
    for (int i = 0; i < 7; ++i)
        *fields[i] = field<quint32>(message, 4 * i);
    const bool dataBitsValid = record.dataBits == 7 || record.dataBits == 8;
    const bool stopBitsValid = record.stopBits == 1 || record.stopBits == 2;
    // A record that fails either test is not kept, so an earlier record of the same port stays in
    // place.
    if (dataBitsValid && stopBitsValid)
        keep(m_records, record);
}

void CEcho::readEcho(const QByteArray& message)
{
    keep(m_records, CEchoInfo{field<quint32>(message, 0), field<quint32>(message, 4)});
}

QString CEcho::echoSwitchToText(int value)
{
    return echoSwitchTable().value(value, QStringLiteral("Unknown"));
}

int CEcho::echoSwitchFromText(const QString& text)
{
    // Upper-casing lets "on" match "ON" and give 1. The mixed-case "Unknown" entry can then never
    // match, but the fallback is the same -1.
    return valueOf(echoSwitchTable(), text.toUpper(), -1);
}

int CIcomConfig::bindInterfaceOffset(const QByteArray& message)
{
    const int length = LogFrame::bodyLength(message);
    if (length < kEndpointOffset)
        return -1;
    const char* body = message.constData() + LogFrame::kHeaderLength;
    // The scan stops at the end of the body, so a missing terminator cannot run past it. In that
    // case the offset computed below lies beyond the body and the result is -1.
    int textLength = 0;
    while (kEndpointOffset + textLength < length && body[kEndpointOffset + textLength] != '\0')
        ++textLength;
    // Text and terminator fill a multiple of 4 bytes; the bind interface follows.
    const int offset = kEndpointOffset + (textLength / kPortTextAlignment + 1) * kPortTextAlignment;
    return offset + int(sizeof(quint32)) <= length ? offset : -1;
}

bool CIcomConfig::echoFits(const QByteArray& message) const
{
    const int framed = LogFrame::kHeaderLength + LogFrame::bodyLength(message) + LogFrame::kCrcLength;
    // The size test must come first: it proves that the body length from the header matches the
    // bytes present, and bindInterfaceOffset relies on that length when it scans.
    return message.size() == framed && bindInterfaceOffset(message) >= 0;
}

void CIcomConfig::readEcho(const QByteArray& message)
{
    CIcomConfigInfo record;
    record.port = field<quint32>(message, 0);
    record.protocol = field<quint32>(message, 4);
    // Must not be -1 here, as the text length and the last read depend on it; echoFits accepts an
    // echo only when this same call gives an offset.
    const int bindOffset = bindInterfaceOffset(message);
    const char* text = message.constData() + LogFrame::kHeaderLength + kEndpointOffset;
    // The span runs up to the bind interface, padding included, and is capped at 80 bytes. A
    // 5-character endpoint has its bind interface at 16, so 8 bytes are passed.
    record.endpoint = LogFrame::text(text, qMin(bindOffset - kEndpointOffset,
                                                 int(CIcomConfigInfo::kMaximumEndpointLength)));
    record.bindInterface = field<quint32>(message, bindOffset);
    keep(m_records, record);
}

QString CIcomConfig::icomPortToText(int value)
{
    return icomPortTable().value(value, QStringLiteral("UNKNOWN"));
}

int CIcomConfig::icomPortFromText(const QString& text)
{
    // "UNKNOWN" is in the table and gives -1, whereas a text that is not in it gives 0, so callers
    // must tell the two apart.
    return valueOf(icomPortTable(), text, 0);
}

QString CIcomConfig::icomProtocolToText(int value)
{
    // Only -1 gives "UNKNOWN"; a code outside the table gives an empty string, unlike the port
    // conversion.
    return icomProtocolTable().value(value);
}

int CIcomConfig::icomProtocolFromText(const QString& text)
{
    return valueOf(icomProtocolTable(), text, -1);
}
