#pragma once

#include <QtPlugin>

// A window or panel that restores and saves its own state in an XML settings
// file of the per-user application-data folder. A missing, empty or unparsable
// file changes nothing on load; save rewrites the file only when a value changed.
class IPersistenceSettings
{
public:
    virtual ~IPersistenceSettings() = default;
    virtual void loadPersistenceSettings() = 0;
    virtual void savePersistenceSettings() = 0;
};

#define IPersistenceSettings_iid "com.Orvane.Tarvik.IPersistenceSettings/1.0"
Q_DECLARE_INTERFACE(IPersistenceSettings, IPersistenceSettings_iid)
