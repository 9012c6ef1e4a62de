#pragma once

#include <QObject>

// What the application's main window tells widgets below the shell, which
// cannot name its class (a connection tile closes its settings pop-up when the
// user leaves the window). The main window forwards its own signals here.
// GUI thread only.
class CMainWindowNotices : public QObject
{
    Q_OBJECT

public:
    static CMainWindowNotices* instance();

signals:
    // The main window was hidden, or the user switched away with Alt+Tab.
    void hidden();
};
