/*
 * Supplies receiver-information objects with a preset component list. install() stores the list
 * and registers make(), which copies it into each new object; requestLogs() then reports
 * completion through the event loop.
 */
#include "ImmediateReceiverInfo.h"

#include <QTimer>

#include "ConnectionWidgetRegistry.h"

namespace {

// Carries the list from install() to make(), which takes no arguments.
QMap<int, CVersionComponent>& announcedComponents()
{
    static QMap<int, CVersionComponent> components;
    return components;
}

const QString kReceiverInfoClass = QStringLiteral("CConnectedReceiverInfo");

} // namespace

CVersionComponent versionComponent(quint32 type, const char* model, const char* serial, const char* hardware,
                                   const char* software)
{
    CVersionComponent component;
    component.type = type;
    // qstrncpy cuts a text that is too long and still ends it with a null, so a field holds at
    // most its size minus one characters.
    qstrncpy(component.model, model, sizeof component.model);
    qstrncpy(component.serialNumber, serial, sizeof component.serialNumber);
    qstrncpy(component.hardwareVersion, hardware, sizeof component.hardwareVersion);
    qstrncpy(component.softwareVersion, software, sizeof component.softwareVersion);
    return component;
}

void ImmediateReceiverInfo::install(const QMap<int, CVersionComponent>& components)
{
    announcedComponents() = components;
    ConnectionWidgets::registerHiddenWidgetMaker(kReceiverInfoClass, &ImmediateReceiverInfo::make);
}

void ImmediateReceiverInfo::uninstall()
{
    ConnectionWidgets::registerHiddenWidgetMaker(kReceiverInfoClass, nullptr);
    announcedComponents().clear();
}

QObject* ImmediateReceiverInfo::make()
{
    auto* info = new ImmediateReceiverInfo;
    // A copy, so a later install() or uninstall() leaves this object's components alone.
    info->m_components = announcedComponents();
    return info;
}

void ImmediateReceiverInfo::requestLogs()
{
    // Queued, as the real answer comes after the request returned.
    QTimer::singleShot(0, this, &ImmediateReceiverInfo::ReceiverInfoReceived);
}
