#include <cstdlib>

#include "CApplication.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"

int main(int argc, char* argv[])
{
    CApplication application(argc, argv);
    if (!application.isFirstInstance()) {
        CMessageBoxService::critical(nullptr, QStringLiteral("Info"), QStringLiteral("Application already running"));
        // Ends at once: nothing is saved and no destructor touches the
        // settings of the instance that is running.
        std::_Exit(1);
    }
    setTarvikApp(&application);
    application.createMainWindow();

    if (CMainWindow* window = application.mainWindow()) {
        // Comes to the front once, then behaves like any other window.
        const Qt::WindowFlags flags = window->windowFlags();
        window->setWindowFlags(flags | Qt::WindowStaysOnTopHint);
        window->showMaximized();
        window->setWindowFlags(flags);
        window->showMaximized();
        // The connection manager panel was shown before: it comes in front of
        // the main window again.
        window->bringConnectionManagerToFront();
    }
    return application.exec();
}
