#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The main window's menu bar: Connection, View and Help. Each entry calls the
// main window through the application object; any press hides the
// connection manager panel first.
class CCustomFileMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    static constexpr int kMinimumHeightPx = 30;
    static constexpr int kFontPx = 20;

    explicit CCustomFileMenuBar(QWidget* parent = nullptr);

    QMenu* connectionMenu() const { return m_connectionMenu; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QAction* aboutAction() const { return m_about; }

signals:
    void hideConnectionMangerFromFileMenuBar();

public slots:
    void openConnectionManger();
    void closeActiveConnection();
    void closeAll();
    void openPlayBackConnection();
    void helpMenuSlot();
    void about();
    void showMdiAreaWindowsInSideBySideMode();
    void showMdiAreaWindowsInCascadeMode();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createActions();

    QMenu* m_connectionMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_new = nullptr;
    QAction* m_close = nullptr;
    QAction* m_closeAll = nullptr;
    QAction* m_openPlayback = nullptr;
    QAction* m_contents = nullptr;
    QAction* m_about = nullptr;
    QAction* m_sideBySide = nullptr;
    QAction* m_cascade = nullptr;
    double m_scale = 1.0;
};
