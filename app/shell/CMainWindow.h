#pragma once

#include <QPointer>
#include <QWidget>

#include "PortConnectionStatus.h"

#include "ConnectionManagerPreferences.h"
#include "IPersistenceSettings.h"

class CConfig;
class CConnectionManagerWidget;
class CConnectionSubWindow;
class CCustomFileMenuBar;
class CConnectionsTabBar;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class Ui_CMainWindow;

// The main window: menu bar strip, the area of connection windows and the
// bottom bar with the connection tabs. Persists its geometry through Qt
// settings (group "mainwindow"), not through a settings file.
class CMainWindow : public QWidget, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    explicit CMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CMainWindow() override;

    void loadPersistenceSettings() override {}
    void savePersistenceSettings() override {}

    void restoreWindowSettings();
    void saveWindowSettings();
    void updateWindowTitle();
    void createFileMenuBar();
    // Places the connection manager panel from the global preferences file;
    // true for its first placement. Returns what was read.
    ConnectionManagerPreferences restoreConnectionManagerSettings(bool firstPlacement);

    // Wiring of the connection tabs to the connection windows; run once at start-up.
    void connectTabBar();
    void showConnectionManager();
    // Maps the shown connection manager panel again as the main window's tool
    // window (after the main window's native window was made anew), raises it
    // and gives it the focus; nothing when it is hidden.
    void bringConnectionManagerToFront();
    // The floating connection manager panel; null until first shown.
    CConnectionManagerWidget* connectionManagerWidget() const { return m_connectionManagerWidget; }
    void afterConnectionWindowClosed();

    // True when a new window was created; false when the connection already
    // had one (it is focused) or no window could be made.
    bool openConnectionWindow(const QString& name, CConfig* connection);
    // Removes a closing window and its tab; called by the window's close handler.
    void closeConnectionWindow(QMdiSubWindow* window);
    // Whether the user refused to stop the console recordings; the connections
    // asked to stop are returned by stopRecordings.
    bool confirmStopRecording();
    QList<CConfig*> stopRecordings(const QList<CConfig*>& recording);

    QList<CConnectionSubWindow*> connectionWindows() const;
    CConnectionsTabBar* tabBar() const;
    QMdiArea* mdiArea() const;
    CCustomFileMenuBar* fileMenuBar() const { return m_menuBar; }

    // 1 when the primary screen is taller than wide, 2 otherwise.
    int screenOrientation() const { return m_screenOrientation; }
    bool restoredMaximized() const { return m_restoredMaximized; }
    double screenScale() const { return m_scale; }
    QLabel* logo() const { return m_logo; }
    const Ui_CMainWindow& form() const { return *m_ui; }

public slots:
    // Opens the window of a connection chosen in the connection manager: the
    // panel is hidden, and only a newly created window opens the connection.
    void openConnection(CConfig* connection);
    void showConnectionWindowonTabClick(int index);
    void onTabClose(int index);
    void onMdiAreaChange(QMdiSubWindow* window);
    void onConnectionStatusChanged(PortConnectionStatus status);
    void onUpdatePortNameInConnectionTabBar(QString text);
    void closeActiveConnectionWindow();
    void closeAllConnections();
    void showMdiAreaWindowsInCascadeMode();
    void showMdiAreaWindowsInSideBySideMode();
    void openPlayBackWindow();
    void onHelpButtonClick();
    void onAboutClick();
    void hideConnectionManagerWidget();

signals:
    void esMainWindowHidden();
    // The user asked for a playback connection ("Open Playback"); the
    // connection manager panel answers with its playback form.
    void esOpenPlayBackRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void raiseConnectionManager();
    void styleBottomBar();
    void createConnectionManager();
    void placeConnectionManager();
    QRect connectionManagerRect(int topOffset) const;
    // The panel is a tool window of its own: it does not follow this window.
    // When this window changes, a panel the user has not moved or resized
    // since the program placed it, or one left hanging off the window, is
    // centred on the window again, and brought down or up onto it.
    void keepConnectionManagerOnTheWindow();
    void notePanelPlacement();

    Ui_CMainWindow* m_ui = nullptr;
    CConnectionManagerWidget* m_connectionManagerWidget = nullptr;
    QRect m_placedPanel;    // the panel's geometry as the program last placed it
    int m_screenOrientation = 2;
    double m_scale = 1.0;
    bool m_restoredMaximized = false;
    bool m_recordingRefused = false;
    QLabel* m_logo = nullptr;
    CCustomFileMenuBar* m_menuBar = nullptr;
};

// The window title: "Orvane Tarvik 2.3.2" for a release build, otherwise with
// "R" and the build type code appended to the version.
QString mainWindowTitle(const QString& buildTypeWord);
