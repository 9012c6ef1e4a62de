/*
 * Takes a network link's parameters from a map of changed values or from the connection's XML
 * element and keeps them for the device, which copies them when its handshake starts. Going out,
 * this code handles the protocol alone: as text in esSettingsData and as an enum key in the XML.
 * Address and port are read back from the element's name text.
 */
#include "CNetworkDeviceSettings.h"

#include <QAbstractSocket>
#include <QDomNode>
#include <QMetaEnum>

namespace {

const char* const kProtocolTag = "networkProtocol";
const char* const kNameTag = "name";

// The enum's own key is the stored form: 0 gives "TcpSocket" and 1 gives "UdpSocket". A value the
// enum lacks has a null key and gives an empty string.
QString socketTypeName(int type)
{
    const QMetaEnum socketTypes = QMetaEnum::fromType<QAbstractSocket::SocketType>();
    return QString::fromLatin1(socketTypes.valueToKey(type));
}

} // namespace

CNetworkDeviceSettings::CNetworkDeviceSettings(QObject* parent)
    : CDeviceSettings(parent)
{
}

int CNetworkDeviceSettings::connectionType() const
{
    return 2;
}

void CNetworkDeviceSettings::onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings)
{
    // Only the keys present in the map change; a protocol text that is neither UDP nor TCP is kept
    // as text but leaves m_protocol as it was.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        switch (it.key()) {
        case eProtocol:
            m_protocolText = it.value().toString().toUpper();
            if (m_protocolText == QLatin1String("UDP"))
                m_protocol = kUdp;
            else if (m_protocolText == QLatin1String("TCP"))
                m_protocol = kTcp;
            break;
        case eNetworkAddress:
            m_address = it.value().toString();
            break;
        case eNetworkPort:
            // Text that is no number gives 0, a port the device's handshake refuses.
            m_port = it.value().toInt();
            break;
        case eUnlogPort:
            m_unlogPort = it.value().toString();
            break;
        default:
            break;
        }
    }
}

void CNetworkDeviceSettings::onSettingsDataRequested()
{
    QMap<eConnectionConfigurationType, QVariant> data;
    data.insert(eProtocol, m_protocolText);
    emit esSettingsData(data);
}

bool CNetworkDeviceSettings::saveToXml(QDomNode& connectionElement)
{
    appendTextElement(connectionElement, kProtocolTag, socketTypeName(m_protocol));
    return true;
}

bool CNetworkDeviceSettings::loadFromXml(const QDomNode& connectionElement)
{
    // Text other than the TCP key loads as UDP.
    m_protocol = childText(connectionElement, kProtocolTag) == socketTypeName(kTcp) ? kTcp : kUdp;
    // "address:port"; a name without ':' is taken as the address alone and
    // leaves the port as it was.
    const QStringList parts = childText(connectionElement, kNameTag).split(QLatin1Char(':'));
    m_address = parts.value(0);
    if (parts.size() > 1)
        m_port = parts.at(1).toInt();
    return true;
}
