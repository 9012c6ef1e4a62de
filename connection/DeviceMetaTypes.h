#pragma once

// Registers the types that devices and settings send through queued signals
// ("PortConnectionStatus", "QMap<eConnectionConfigurationType,QVariant>",
// "NetworkDeviceProperties"). Idempotent; every device and settings
// constructor calls it, so no static registration object is needed.
void registerDeviceMetaTypes();
