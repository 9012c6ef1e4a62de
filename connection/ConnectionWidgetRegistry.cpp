/*
 * Holds two installed interface pointers and a table of maker functions, and answers widget
 * requests through them. Tiles are reached only through the installed registry and hidden widgets
 * only through the table; neither lookup falls back on the other. The state is process-wide and
 * has no lock, and an installed object must be uninstalled with null before it is destroyed, since
 * the pointers are used as they stand.
 */
#include "ConnectionWidgetRegistry.h"

#include <QHash>

namespace {

IWidgetMakerRegistry* g_widgetMakerRegistry = nullptr;
IBatchFileOptions* g_batchFileOptions = nullptr;

// Created on first use, so that static registration objects of any library
// may register in any order; never freed.
QHash<QString, ConnectionWidgets::HiddenWidgetMaker>& hiddenMakers()
{
    static auto* makers = new QHash<QString, ConnectionWidgets::HiddenWidgetMaker>();
    return *makers;
}

} // namespace

namespace ConnectionWidgets {

void installWidgetMakerRegistry(IWidgetMakerRegistry* registry)
{
    g_widgetMakerRegistry = registry;
}

IWidgetMakerRegistry* widgetMakerRegistry()
{
    return g_widgetMakerRegistry;
}

QStringList registeredWidgetClassNames()
{
    return g_widgetMakerRegistry ? g_widgetMakerRegistry->registeredWidgetClassNames() : QStringList();
}

QObject* createRegisteredWidget(const QString& className)
{
    return g_widgetMakerRegistry ? g_widgetMakerRegistry->createRegisteredWidget(className) : nullptr;
}

void registerHiddenWidgetMaker(const QString& className, HiddenWidgetMaker maker)
{
    if (maker)
        hiddenMakers().insert(className, maker);
    else
        hiddenMakers().remove(className);
}

QObject* createHiddenWidget(const QString& className)
{
    // value() leaves the table unchanged for an unknown name, where operator[] would insert an
    // entry.
    const HiddenWidgetMaker maker = hiddenMakers().value(className, nullptr);
    return maker ? maker() : nullptr;
}

void installBatchFileOptions(IBatchFileOptions* options)
{
    g_batchFileOptions = options;
}

IBatchFileOptions* batchFileOptions()
{
    return g_batchFileOptions;
}

} // namespace ConnectionWidgets
