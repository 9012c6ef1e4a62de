#include "ConnectionWidgetInterfaces.h"

#include <QObject>

namespace {

// By interface id first (classes that list the interface in Q_INTERFACES),
// then by a run-time down-cast (classes that reach it through a derived
// interface such as the framework's IAbstractWidget).
template <typename Interface>
Interface* findInterface(QObject* object)
{
    if (!object)
        return nullptr;
    if (Interface* byId = qobject_cast<Interface*>(object))
        return byId;
    return dynamic_cast<Interface*>(object);
}

} // namespace

namespace ConnectionWidgets {

IConnectionWidget* connectionWidget(QObject* object)
{
    return findInterface<IConnectionWidget>(object);
}

IAbstractTrackingStatus* trackingStatus(QObject* object)
{
    return findInterface<IAbstractTrackingStatus>(object);
}

IAbstractReceiverStatus* receiverStatus(QObject* object)
{
    return findInterface<IAbstractReceiverStatus>(object);
}

IConnectedReceiverInfo* receiverInfo(QObject* object)
{
    return findInterface<IConnectedReceiverInfo>(object);
}

ILogRemovalHandler* logRemovalHandler(QObject* object)
{
    return findInterface<ILogRemovalHandler>(object);
}

IConsolePanel* consolePanel(QObject* object)
{
    return findInterface<IConsolePanel>(object);
}

IHousekeepingPanel* housekeepingPanel(QObject* object)
{
    return findInterface<IHousekeepingPanel>(object);
}

IKeptAcrossReconnect* keptAcrossReconnect(QObject* object)
{
    return findInterface<IKeptAcrossReconnect>(object);
}

IRecordingPanel* recordingPanel(QObject* object)
{
    return findInterface<IRecordingPanel>(object);
}

} // namespace ConnectionWidgets
