#include "CWidgetMaker.h"

#include <QHash>

QHash<QString, IAbstractWidgetMaker*>& widgetMakerRegistry()
{
    // Allocated at the first call and never freed: registrations run from
    // static initialisers of other translation units, and the registry must
    // outlive every one of them.
    static auto* registry = new QHash<QString, IAbstractWidgetMaker*>();
    return *registry;
}

void registerWidgetMaker(const QString& name, IAbstractWidgetMaker* maker)
{
    widgetMakerRegistry().insert(name, maker);
}

QStringList registeredWidgetClassNames()
{
    return widgetMakerRegistry().keys();
}

QWidget* createRegisteredWidget(const QString& name)
{
    const auto& registry = widgetMakerRegistry();
    const auto it = registry.constFind(name);
    if (it == registry.constEnd() || !it.value())
        return nullptr;
    return it.value()->create();
}
