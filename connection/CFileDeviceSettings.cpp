/*
 * Carries a playback's rate and repeat flag between two fields and two outside forms: a settings
 * map, taken by one slot and emitted on request by the other, and two child elements of a
 * connection's XML node.
 */
#include "CFileDeviceSettings.h"

#include <QDomNode>

namespace {
const char* const kRepeatTag = "playbackRepeat";
const char* const kRateTag = "playbackRate";
}

CFileDeviceSettings::CFileDeviceSettings(QObject* parent)
    : CDeviceSettings(parent)
{
}

int CFileDeviceSettings::connectionType() const
{
    return 3;
}

void CFileDeviceSettings::onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings)
{
    // A key absent from the map leaves its field as it was.
    if (settings.contains(ePlaybackRate))
        m_rate = static_cast<quint16>(settings.value(ePlaybackRate).toInt());
    if (settings.contains(ePlaybackRepeat)) {
        // Repeat may come as a bool or as text; "Yes" and "YES" both give true, other text false.
        const QVariant value = settings.value(ePlaybackRepeat);
        m_repeat = value.type() == QVariant::Bool
            ? value.toBool()
            : value.toString().toLower() == QLatin1String("yes");
    }
}

void CFileDeviceSettings::onSettingsDataRequested()
{
    QMap<eConnectionConfigurationType, QVariant> data;
    data.insert(ePlaybackRepeat, m_repeat ? tr("Yes") : tr("No"));
    data.insert(ePlaybackRate, m_rate);
    emit esSettingsData(data);
}

bool CFileDeviceSettings::saveToXml(QDomNode& connectionElement)
{
    appendTextElement(connectionElement, kRepeatTag, m_repeat ? QStringLiteral("true") : QStringLiteral("false"));
    appendTextElement(connectionElement, kRateTag, QString::number(m_rate));
    return true;
}

bool CFileDeviceSettings::loadFromXml(const QDomNode& connectionElement)
{
    m_rate = static_cast<quint16>(childText(connectionElement, kRateTag).toInt());
    // The match is exact: "true", as saveToXml writes it, gives true, but "True" or "yes" gives
    // false.
    m_repeat = childText(connectionElement, kRepeatTag) == QLatin1String("true");
    return true;
}
