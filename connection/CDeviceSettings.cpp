/*
 * Holds what the settings classes share: passing a connect request on as a signal, reducing the
 * link status to one flag, and XML helpers for subclasses.
 */
#include "CDeviceSettings.h"

#include <QDomDocument>
#include <QDomElement>

#include "DeviceMetaTypes.h"

CDeviceSettings::CDeviceSettings(QObject* parent)
    : QObject(parent)
{
    registerDeviceMetaTypes();
}

void CDeviceSettings::onConnect()
{
    emit esConnect();
}

void CDeviceSettings::onConnectionStatusChanged(PortConnectionStatus status)
{
    // eConnecting already gives true, as does eConnectionFailed; eNotConnected gives false.
    const bool established = status == eConnecting || status == eConnectionFailed || status == eConnected;
    emit esConnectionEstablished(established);
}

void CDeviceSettings::appendTextElement(QDomNode& element, const QString& tag, const QString& text)
{
    // New nodes come from the element's own document; QDomDocument copies share their data, so
    // this local one still builds into the same tree.
    QDomDocument document = element.ownerDocument();
    QDomElement child = document.createElement(tag);
    child.appendChild(document.createTextNode(text));
    element.appendChild(child);
}

QString CDeviceSettings::childText(const QDomNode& element, const QString& tag)
{
    return element.firstChildElement(tag).text();
}
