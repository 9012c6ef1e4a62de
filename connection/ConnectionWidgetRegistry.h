#pragma once

#include <QString>
#include <QStringList>

class QObject;

// How the connection object reaches the makers of the widgets it creates by
// class name, without including the tile framework.
//
// The tile-maker registry: the framework installs its registry here (an
// implementation of IWidgetMakerRegistry); until then the connection creates
// no tiles. Hidden widgets that the connection makes for itself
// ("CConnectedReceiverInfo") are not tiles and are not in that registry:
// their classes register a maker function here under their class name,
// usually from a static registration object. The save's response handler
// registers with CSaveConfigHousekeeping instead.
//
// Installing and registering happen before `main` or on the GUI thread; the
// lookups run on the GUI thread.

class IWidgetMakerRegistry
{
public:
    virtual ~IWidgetMakerRegistry() = default;
    // The registered class names, in the registry's own order; empty when none.
    virtual QStringList registeredWidgetClassNames() const = 0;
    // A new widget without a parent, owned by the caller; null for an unknown name.
    virtual QObject* createRegisteredWidget(const QString& className) const = 0;
};

// Optional answers of the connection-manager screens and the global
// preferences about the batch file that runs once a connection's views are
// loaded. Installed by the application.
class IBatchFileOptions
{
public:
    virtual ~IBatchFileOptions() = default;
    // Whether the batch-file option of the page the connection was opened from
    // (CConfig::eNewConnection: the new-connection page, otherwise the history
    // page) is enabled and ticked; false when that page does not exist.
    virtual bool isBatchFileCommandsNeedTobeRun(int section) const = 0;
    // The global batch file; empty when the user chose none.
    virtual QString batchFilePath() const = 0;
};

namespace ConnectionWidgets {

// Not owned; null uninstalls.
void installWidgetMakerRegistry(IWidgetMakerRegistry* registry);
IWidgetMakerRegistry* widgetMakerRegistry();
// Through the installed registry: empty, or null, without one.
QStringList registeredWidgetClassNames();
QObject* createRegisteredWidget(const QString& className);

using HiddenWidgetMaker = QObject* (*)();
// A second registration under one name replaces the first; null removes it.
void registerHiddenWidgetMaker(const QString& className, HiddenWidgetMaker maker);
// A new hidden widget without a parent, owned by the caller; null when no
// maker is registered under that name.
QObject* createHiddenWidget(const QString& className);

// Not owned; null uninstalls.
void installBatchFileOptions(IBatchFileOptions* options);
IBatchFileOptions* batchFileOptions();

} // namespace ConnectionWidgets
