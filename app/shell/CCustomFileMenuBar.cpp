/*
 * Builds the menu bar of the main window and turns its entries into calls on that window. The
 * constructor first creates the actions and then sorts them into the three menus. A triggered
 * action reaches a slot here, which looks up the main window at that moment and forwards the call,
 * or does nothing when none is found. A mouse press is announced by a signal before the menu bar
 * itself handles it.
 */
#include "CCustomFileMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "CApplication.h"
#include "CMainWindow.h"
#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

// Climbs the parent chain, because the bar may sit in a frame inside the window instead of
// directly in it, and falls back on the application's main window when no ancestor is a
// CMainWindow. The result can be null, so callers have to test it.
CMainWindow* mainWindow(const QWidget* bar)
{
    for (QWidget* widget = bar->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<CMainWindow*>(widget))
            return window;
    }
    CApplication* app = tarvikApp();
    return app ? app->mainWindow() : nullptr;
}

// The parent owns the new action, so nobody has to delete it. An empty tip leaves the status tip
// unset.
QAction* makeAction(QObject* parent, const QString& text, const QString& tip)
{
    auto* action = new QAction(text, parent);
    if (!tip.isEmpty())
        action->setStatusTip(tip);
    return action;
}

} // namespace

CCustomFileMenuBar::CCustomFileMenuBar(QWidget* parent)
    : QMenuBar(parent)
    , m_scale(screenScale())
{
    // At a scale of 1.5 this gives int(1.5 * 30) = 45 pixels, and the font size in the style sheet
    // becomes 30px.
    setMinimumHeight(int(m_scale * kMinimumHeightPx));
    setStyleSheet(QStringLiteral("QMenuBar{background-color:#4a4848;font-size:%1px;font-family:%2;"
                                 "border-bottom:1px solid #ffffff;}"
                                 "QMenuBar::item{margin-left:15px;background:transparent;padding:4px 4px;color:#efeded;}")
                      .arg(QString::number(m_scale * kFontPx, 'g', 6), defaultFontFamily()));
    // Has to run before the menus are filled, since the action members are null until then.
    createActions();
    // The entries grow with the screen scale, as the bar's titles do.
    const QString menuStyle = QStringLiteral("QMenu{font-family:%1;font-size:%2pt;}")
                                  .arg(defaultFontFamily(), QString::number(QApplication::font().pointSizeF() * m_scale, 'g', 6));

    m_connectionMenu = new QMenu(QStringLiteral("Connection"), this);
    m_connectionMenu->setStyleSheet(menuStyle);
    m_connectionMenu->addAction(m_new);
    m_connectionMenu->addAction(m_openPlayback);
    m_connectionMenu->addAction(m_close);
    m_connectionMenu->addAction(m_closeAll);
    addMenu(m_connectionMenu);

    m_viewMenu = new QMenu(QStringLiteral("View"), this);
    m_viewMenu->setStyleSheet(menuStyle);
    addMenu(m_viewMenu);
    m_viewMenu->addAction(m_sideBySide);
    m_viewMenu->addAction(m_cascade);

    m_helpMenu = new QMenu(QStringLiteral("Help"), this);
    m_helpMenu->setStyleSheet(menuStyle);
    m_helpMenu->addAction(m_contents);
    // Null when the theme shows no About dialog, because createActions() then skips it; Help holds
    // just Contents in that case.
    if (m_about)
        m_helpMenu->addAction(m_about);
    addMenu(m_helpMenu);
}

void CCustomFileMenuBar::createActions()
{
    m_new = makeAction(this, tr("&New"), tr("Create a new connection"));
    connect(m_new, &QAction::triggered, this, &CCustomFileMenuBar::openConnectionManger);
    m_close = makeAction(this, tr("&Close"), tr("Closing an existing connection"));
    connect(m_close, &QAction::triggered, this, &CCustomFileMenuBar::closeActiveConnection);
    m_closeAll = makeAction(this, tr("&Close All"), tr("Closing all the connections"));
    connect(m_closeAll, &QAction::triggered, this, &CCustomFileMenuBar::closeAll);
    m_openPlayback = makeAction(this, tr("&Open Playback "), QString());
    connect(m_openPlayback, &QAction::triggered, this, &CCustomFileMenuBar::openPlayBackConnection);
    for (QAction* action : {m_new, m_close, m_closeAll, m_openPlayback})
        action->setIconVisibleInMenu(false);
    m_contents = makeAction(this, tr("Contents"), QString());
    connect(m_contents, &QAction::triggered, this, &CCustomFileMenuBar::helpMenuSlot);
    if (CTheme::showAboutDialog()) {
        m_about = makeAction(this, tr("About"), QString());
        connect(m_about, &QAction::triggered, this, &CCustomFileMenuBar::about);
    }
    m_sideBySide = makeAction(this, tr("Side By Side"), QString());
    connect(m_sideBySide, &QAction::triggered, this, &CCustomFileMenuBar::showMdiAreaWindowsInSideBySideMode);
    m_cascade = makeAction(this, tr("Cascade"), QString());
    connect(m_cascade, &QAction::triggered, this, &CCustomFileMenuBar::showMdiAreaWindowsInCascadeMode);
}

// No window pointer is stored. The lookup runs on each trigger, so it follows a change of parent,
// and without a window the slot does nothing. The slots below work the same way.
void CCustomFileMenuBar::openConnectionManger()
{
    if (CMainWindow* window = mainWindow(this))
        window->showConnectionManager();
}

void CCustomFileMenuBar::closeActiveConnection()
{
    if (CMainWindow* window = mainWindow(this))
        window->closeActiveConnectionWindow();
}

void CCustomFileMenuBar::closeAll()
{
    if (CMainWindow* window = mainWindow(this))
        window->closeAllConnections();
}

void CCustomFileMenuBar::openPlayBackConnection()
{
    if (CMainWindow* window = mainWindow(this))
        window->openPlayBackWindow();
}

void CCustomFileMenuBar::helpMenuSlot()
{
    if (CMainWindow* window = mainWindow(this))
        window->onHelpButtonClick();
}

void CCustomFileMenuBar::about()
{
    if (CMainWindow* window = mainWindow(this))
        window->onAboutClick();
}

void CCustomFileMenuBar::showMdiAreaWindowsInSideBySideMode()
{
    if (CMainWindow* window = mainWindow(this))
        window->showMdiAreaWindowsInSideBySideMode();
}

void CCustomFileMenuBar::showMdiAreaWindowsInCascadeMode()
{
    if (CMainWindow* window = mainWindow(this))
        window->showMdiAreaWindowsInCascadeMode();
}

void CCustomFileMenuBar::mousePressEvent(QMouseEvent* event)
{
    // Goes out before the base class opens a menu, so a directly connected receiver has finished
    // by the time the menu appears.
    emit hideConnectionMangerFromFileMenuBar();
    QMenuBar::mousePressEvent(event);
}
