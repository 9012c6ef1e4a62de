/*
 * Calls initWidgetResources(), then registers the shell resource, once per process.
 */
#include "ShellResources.h"

#include <QtGlobal>

#include "SharedWidgets.h"

void initShellResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initWidgetResources();
    Q_INIT_RESOURCE(shell);
}
