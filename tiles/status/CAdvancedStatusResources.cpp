/*
 * Registers the compiled-in image resources once per process, on the first call; later calls do
 * nothing.
 */
#include "CAdvancedStatusResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerAdvancedStatusResources()
{
    Q_INIT_RESOURCE(advancedstatus);
}

void initAdvancedStatusResources()
{
    static const bool registered = (registerAdvancedStatusResources(), true);
    Q_UNUSED(registered)
}
