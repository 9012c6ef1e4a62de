/*
 * Makes the types known to Qt by name, which queued connections need to copy arguments between
 * threads.
 */
#include "DeviceMetaTypes.h"

#include "CNetworkDevice.h"
#include "ConnectionConfigurationType.h"
#include "PortConnectionStatus.h"

void registerDeviceMetaTypes()
{
    // The initialiser of a local static runs once, even when several threads arrive together.
    static const bool registered = [] {
        qRegisterMetaType<PortConnectionStatus>("PortConnectionStatus");
        qRegisterMetaType<eConnectionConfigurationType>("eConnectionConfigurationType");
        qRegisterMetaType<QMap<eConnectionConfigurationType, QVariant>>(
            "QMap<eConnectionConfigurationType,QVariant>");
        qRegisterMetaType<NetworkDeviceProperties>("NetworkDeviceProperties");
        return true;
    }();
    Q_UNUSED(registered);
}
