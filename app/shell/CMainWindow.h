#pragma once

#include <QWidget>

#include "ConnectionManagerPreferences.h"
#include "IPersistenceSettings.h"

class CConnectionManagerWidget;
class QLabel;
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

    // Wiring of the connection tabs to the connection windows, and the
    // connection manager panel; built with the connection windows.
    void connectTabBar();
    void showConnectionManager();
    // Null until first shown.
    CConnectionManagerWidget* connectionManagerWidget() const { return m_connectionManagerWidget; }

    // 1 when the primary screen is taller than wide, 2 otherwise.
    int screenOrientation() const { return m_screenOrientation; }
    bool restoredMaximized() const { return m_restoredMaximized; }
    double screenScale() const { return m_scale; }
    QLabel* logo() const { return m_logo; }
    const Ui_CMainWindow& form() const { return *m_ui; }

signals:
    void esMainWindowHidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void styleBottomBar();
    void createConnectionManager();
    void placeConnectionManager();
    QRect connectionManagerRect(int topOffset) const;

    Ui_CMainWindow* m_ui = nullptr;
    CConnectionManagerWidget* m_connectionManagerWidget = nullptr;
    int m_screenOrientation = 2;
    double m_scale = 1.0;
    bool m_restoredMaximized = false;
    bool m_recordingRefused = false;
    QLabel* m_logo = nullptr;
};

// The window title: "Orvane Tarvik 2.3.2" for a release build, otherwise with
// "R" and the build type code appended to the version.
QString mainWindowTitle(const QString& buildTypeWord);
