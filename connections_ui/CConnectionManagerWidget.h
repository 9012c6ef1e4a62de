#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include "CCustomTitleBar.h"
#include "CConfig.h"
#include "ConnectionWidgetRegistry.h"
#include "IPersistenceSettings.h"

class CConfig;
class CConnectionManager;
class CCustomSizeGrip;
class CHistoryConnectionContainerWidget;
class CNewConnectionContainerWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QTimer;
class QToolButton;
class QVBoxLayout;

class CConnectionManagerTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CConnectionManagerTitleBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The floating, frameless connection manager: the New Connection page on the
// left, the History Connection page on the right, the global batch-file row
// over the title bar. It can be dragged by its title bar and resized from its
// edges inside the main window; while visible it polls the serial ports once
// a second. Its size and batch-file options go to the global preferences file
// whenever it is hidden and when it is destroyed.
class CConnectionManagerWidget : public QWidget, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    static constexpr int kPortPollIntervalMs = 1000;
    static constexpr int kEdgePx = 4;

    CConnectionManagerWidget(QWidget* parent, Qt::WindowFlags flags, CConnectionManager* registry);
    ~CConnectionManagerWidget() override;

    void loadPersistenceSettings() override {}
    void savePersistenceSettings() override;

    void setScreenOrientation(int orientation) { m_screenOrientation = orientation; }
    int screenOrientation() const { return m_screenOrientation; }
    void applyMinimumSize();
    void setGlobalBatchFile(const QString& path);
    QString batchFilePath() const { return m_batchFilePath; }
    QString lastBatchFilePath() const { return m_lastBatchFilePath; }
    void updateNewBatchFileCheckBoxState(bool checked);
    void updateHistoryBatchFileCheckBoxState(bool checked);
    void moveHistoryTileToFront(CConfig* connection);
    void cancelPendingConnections();
    // The preferences file written on hide; the global one unless a test sets another.
    void setPreferencesFilePath(const QString& path) { m_preferencesFilePath = path; }
    QString preferencesFilePath() const;

    CNewConnectionContainerWidget* newConnectionPage() const { return m_newConnectionPage; }
    CHistoryConnectionContainerWidget* historyPage() const { return m_historyPage; }
    CConnectionManagerTitleBar* titleBar() const { return m_titleBar; }
    QLabel* batchFileLabel() const { return m_batchFileLabel; }
    QLabel* batchFileValueLabel() const { return m_batchFileValueLabel; }
    QToolButton* removeBatchFileButton() const { return m_removeBatchFileButton; }
    QToolButton* importBatchFileButton() const { return m_importBatchFileButton; }
    QFrame* batchFileRow() const { return m_batchRowFrame; }
    QFrame* newConnectionFrame() const { return m_newConnectionFrame; }
    QFrame* historyConnectionFrame() const { return m_historyConnectionFrame; }
    QTimer* portPollTimer() const { return m_portPollTimer; }
    bool isHoverOnEdge() const { return m_hoverOnEdge; }
    bool isResizing() const { return m_resizing; }

signals:
    void connectionManagerClosed();
    void isGlobalFileSelected(bool selected);
    // The global batch file chosen or removed (empty); the application keeps it.
    void globalBatchFileChanged(const QString& path);
    // A page asks for a connection's window; `created` is set true only when a
    // new window was made, and then the page opens the connection.
    void openConnectionWindowRequested(const QString& name, CConfig* connection, bool* created);
    // The port poll found the ports present or the registered connections
    // changed and refreshed both pages.
    void connectionTilesRefreshed();

public slots:
    void updateConnectionTiles();
    void onTitleBarButtonClicked(int id);
    void checkPhysicalPortChanges();
    void OnRemoveTheSelectedBatchFile();
    void OnBrowseSetupFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void buildBatchRow();
    void layoutPages();
    QRect mainWindowGeometry() const;
    // What the port poll compares: the ports present and the registered connections.
    QSet<QString> presentPortNames() const;
    void rememberPortsAndConnections();

    int m_screenOrientation = 0;
    QPoint m_pressOffset;
    CConnectionManager* m_registry = nullptr;
    CNewConnectionContainerWidget* m_newConnectionPage = nullptr;
    CHistoryConnectionContainerWidget* m_historyPage = nullptr;
    CCustomSizeGrip* m_leftSizeGrip = nullptr;
    CCustomSizeGrip* m_rightSizeGrip = nullptr;
    QSpacerItem* m_gripSpacer = nullptr;
    double m_scale = 1.0;
    QFrame* m_mainFrame = nullptr;
    QFrame* m_pagesFrame = nullptr;
    QFrame* m_statusFrame = nullptr;
    CConnectionManagerTitleBar* m_titleBar = nullptr;
    QFrame* m_newConnectionFrame = nullptr;
    QFrame* m_historyConnectionFrame = nullptr;
    QTimer* m_portPollTimer = nullptr;
    bool m_hoverOnEdge = false;
    bool m_resizing = false;
    bool m_grabbedLeft = false;
    bool m_grabbedRight = false;
    bool m_grabbedTop = false;
    bool m_grabbedBottom = false;
    QPoint m_lastMousePos;
    QString m_batchFilePath;
    QFrame* m_batchRowFrame = nullptr;
    QLabel* m_batchFileLabel = nullptr;
    QLabel* m_batchFileValueLabel = nullptr;
    QToolButton* m_removeBatchFileButton = nullptr;
    QToolButton* m_importBatchFileButton = nullptr;
    QString m_lastBatchFilePath;
    QString m_preferencesFilePath;
    QSet<QString> m_lastPortNames;
    QList<CConfig*> m_lastConnections;
};

// What a connection asks once its views are loaded: whether the page it was
// opened from wants the global batch file run, and the file. Answers from the
// connection manager panel while it exists.
class CConnectionManagerBatchFileOptions : public IBatchFileOptions
{
public:
    void setPanel(CConnectionManagerWidget* panel) { m_panel = panel; }
    bool isBatchFileCommandsNeedTobeRun(int section) const override;
    QString batchFilePath() const override;

private:
    QPointer<CConnectionManagerWidget> m_panel;
};
