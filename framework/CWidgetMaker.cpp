#include "CWidgetMaker.h"

#include <QHash>
#include <QWidget>

#include "ConnectionWidgetRegistry.h"
#include "TileInterfaces.h"

namespace {

// The connection object creates widgets by class name through the registry it
// declares; this one answers from the tile-maker registry.
class CFrameworkWidgetMakerRegistry : public IWidgetMakerRegistry
{
public:
    QStringList registeredWidgetClassNames() const override
    {
        return ::registeredWidgetClassNames();
    }
    QObject* createRegisteredWidget(const QString& className) const override
    {
        return ::createRegisteredWidget(className);
    }
};

CFrameworkWidgetMakerRegistry g_frameworkRegistry;
// Installed before main, like the registrations themselves; the connection
// keeps a plain pointer, so the order of static initialisers does not matter.
const bool g_installed =
    (ConnectionWidgets::installWidgetMakerRegistry(&g_frameworkRegistry), true);

} // namespace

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
    QWidget* widget = it.value()->create();
    // A made widget answers to its class name: the connection window finds a
    // panel that asks to be closed by it.
    if (widget && widget->objectName().isEmpty())
        widget->setObjectName(name);
    return widget;
}

bool panelLeftOpen(const QWidget* panel)
{
    if (!panel)
        return false;
    const QVariant open = panel->property(kPanelOpenProperty);
    return open.isValid() ? open.toBool() : !panel->isHidden();
}
