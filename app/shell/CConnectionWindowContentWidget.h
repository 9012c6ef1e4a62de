#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "CConfig.h"
#include "GridTypes.h"
#include "IPersistenceSettings.h"
#include "TileLayoutFile.h"


class CCustomLoader;
class CCustomTVArea;
class CFullViewDockWidget;
class CSliderWidget;
class CPlayBackWidget;
class CTileView;
class QDockWidget;
#include <QFrame>
class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;
class QVBoxLayout;

// Page 1 of a connection window: the Status and Config tile views (one shown
// at a time), the full-view dock, a bottom dock for one slide-in panel at a
// time with the panel button bar, the playback controls of played-back
// files, the "Add Tile" button and the "Fetching Data..." overlay. Places the
// connection's tiles by their category and the stored layout
// ("TileViewSettings.orv"), and tears the views down again, saving the layout.
// A panel whose class is not registered shows as an empty panel with its title.
class CConnectionWindowContentWidget : public QWidget, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    enum eView : int { eConfigView = 1, eStatusView = 2 };

    static constexpr int kLoaderTimeoutMs = 2000;
    static constexpr int kSerialLoaderTimeoutMs = 8000;
    static constexpr int kDefaultPlacedTrackingTiles = 2;

    explicit CConnectionWindowContentWidget(QWidget* parent = nullptr);
    ~CConnectionWindowContentWidget() override;

    enum ePanel : int { eConsolePanel = 1, eLoggingPanel = 2, eEventsPanel = 8, eFirmwareUpdatePanel = 16 };

    // Opens the panels stored as visible in their settings files.
    void loadPersistenceSettings() override;
    void savePersistenceSettings() override {}

    void attachConnection(CConfig* connection);
    void showPlaybackControls();
    void createStatusTileView();
    void createConfigTileView();
    void loadViews();
    void showView(int view, bool show);
    void teardownViews();
    void setSavedGridSizes(const QSize& status, const QSize& config);
    QList<QSize> viewGridSizes() const;
    void setReopenFullViewAfterReset(bool reopen) { m_reopenFullViewAfterReset = reopen; }
    bool reopenFullViewAfterReset() const { return m_reopenFullViewAfterReset; }
    void redockPanelDock();
    void setViewsLoaded(bool loaded) { m_viewsLoaded = loaded; }

    int currentView() const { return m_currentView; }
    CTileView* statusTileView() const { return m_statusView; }
    CTileView* configTileView() const { return m_configView; }
    CCustomTVArea* statusTileArea() const { return m_statusArea; }
    CCustomTVArea* configTileArea() const { return m_configArea; }
    CPlayBackWidget* playbackControls() const { return m_playback; }
    QFrame* loaderFrame() const { return m_loaderFrame; }
    QTimer* loaderTimer() const { return m_loaderTimer; }
    int loaderTimeoutMs() const { return m_loaderTimeoutMs; }
    QPushButton* addTileButton() const { return m_addTileButton; }
    QWidget* playbackFrame() const { return m_playbackFrame; }
    CSliderWidget* panelButtonBar() const { return m_sliderBar; }
    QDockWidget* panelDock() const { return m_panelDock; }
    QDockWidget* viewsDock() const { return m_viewsDock; }
    CFullViewDockWidget* fullViewDock() const { return m_fullViewDock; }
    QWidget* centralWidget() const { return m_centralWidget; }
    int openPanel() const { return m_openPanel; }
    // The widget in the panel dock, or null.
    QWidget* panelWidget() const;
    int trackingStatusCount() const { return m_trackingStatusCount; }
    const TileLayoutFile::Layout& storedLayout() const { return m_layout; }
    // Whether the panel's settings file says it was open for this connection.
    bool isPanelVisible(int id) const;

signals:
    void hideChildWidgets();
    void receiverResetStarted();
    void signalToShowStatusTileList();
    void signalToShowConfigTileList();
    void clearLayoutMargins(bool clear);
    void cancelLogsListFromContentWindow(QList<quint16> ids);
    void viewsLoaded();

public slots:
    void onButtonClicked(int id);
    void restoreTileView(QString id);
    void enableFullView(QString id);
    void onSliderClose();
    void onButtonToAddTileClicked();
    void setLoaderFrameSize();
    void onUnlogCurrentViewLogs();
    void onLogCurrentViewLogs();
    void onStartSaveData();
    void onStopSaveData();
    void showLoader();
    void hideLoader();
    void onLoaderTimedOut();

protected:
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CTileView* makeTileView(CTileView* previous, CCustomTVArea* area);
    bool offeredByPlayback(QObject* widget) const;
    void placeSavedTile(QObject* widget);
    void togglePanel(int id, const QString& className);
    // Takes the open panel out of the panel dock (the dock shows the placeholder).
    void takePanelOut();
    void openFirmwareUpdate();
    QWidget* panelFor(int id, const QString& className);
    void writeLayouts();
    void placeRemainingTiles();
    void placeNewStatusTile(QWidget* widget, const QString& tileName, const QString& id);
    void positionAddTileButton();
    void resizeViewsToDock();
    CTileView* currentTileView() const;

    int m_trackingStatusCount = 0;
    QFrame* m_dockFrame = nullptr;
    QFrame* m_sliderFrame = nullptr;
    QFrame* m_playbackFrame = nullptr;
    CCustomTVArea* m_statusArea = nullptr;
    CCustomTVArea* m_configArea = nullptr;
    CTileView* m_statusView = nullptr;
    CTileView* m_configView = nullptr;
    QFrame* m_loaderFrame = nullptr;
    CPlayBackWidget* m_playback = nullptr;
    QMainWindow* m_innerWindow = nullptr;
    QDockWidget* m_viewsDock = nullptr;
    CSliderWidget* m_sliderBar = nullptr;
    QDockWidget* m_panelDock = nullptr;
    bool m_resizeOnPanelClose = false;
    CFullViewDockWidget* m_fullViewDock = nullptr;
    QPointer<CConfig> m_connection;
    QWidget* m_placeholder = nullptr;
    QWidget* m_viewsPlaceholder = nullptr;
    int m_openPanel = 0;
    QStringList m_defaultStatusTiles;
    QStringList m_placementOrder;
    QMap<QString, bool> m_textFlags{{QStringLiteral("True"), true}, {QStringLiteral("False"), false}};
    QMap<int, QString> m_panelFiles;
    TileLayoutFile::Layout m_layout;
    QList<QObject*> m_unplacedTiles;
    QString m_statusFullViewId;
    QString m_configFullViewId;
    // The tile each view showed in full view when the views were last torn
    // down: the layout file reopens no full view, a reset's reconnect does.
    QString m_statusFullViewAtTeardown;
    QString m_configFullViewAtTeardown;
    QWidget* m_centralWidget = nullptr;
    QString m_lastStatusTileId;
    QString m_lastConfigTileId;
    QPushButton* m_addTileButton = nullptr;
    QMap<int, QString> m_panelClasses;
    // Empty panels with their titles, made when a panel's class is not registered.
    QMap<int, QWidget*> m_emptyPanels;
    bool m_firstShow = true;
    bool m_reopenFullViewAfterReset = false;
    double m_scale = 1.0;
    CCustomLoader* m_loaderSpinner = nullptr;
    QTimer* m_loaderTimer = nullptr;
    int m_loaderTimeoutMs = kLoaderTimeoutMs;
    bool m_viewsLoaded = false;
    QLabel* m_fetchingLabel = nullptr;
    QList<QSize> m_savedGridSizes{QSize(0, 0), QSize(0, 0)};
    QSize m_viewsDockSizeAtPanelOpen;
    bool m_lastTileMoved = false;
    int m_currentView = eStatusView;
};
