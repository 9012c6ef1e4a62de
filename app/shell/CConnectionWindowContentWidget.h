#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "CConfig.h"
#include "IPersistenceSettings.h"


class CCustomLoader;
class CCustomTVArea;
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
// at a time), the playback controls of played-back files, the "Add Tile"
// button and the "Fetching Data..." overlay. Decides which of the
// connection's tiles goes into which view, and tears the views down again.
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

    void loadPersistenceSettings() override {}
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
    void redockPanelDock() {}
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

signals:
    void hideChildWidgets();
    void receiverResetStarted();
    void signalToShowStatusTileList();
    void signalToShowConfigTileList();
    void clearLayoutMargins(bool clear);
    void cancelLogsListFromContentWindow(QList<quint16> ids);
    void viewsLoaded();

public slots:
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
    void placeTile(QObject* widget);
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
    QPointer<CConfig> m_connection;
    QWidget* m_placeholder = nullptr;
    QStringList m_defaultStatusTiles;
    QStringList m_placementOrder;
    QList<QObject*> m_unplacedTiles;
    QWidget* m_centralWidget = nullptr;
    QPushButton* m_addTileButton = nullptr;
    bool m_firstShow = true;
    bool m_reopenFullViewAfterReset = false;
    double m_scale = 1.0;
    CCustomLoader* m_loaderSpinner = nullptr;
    QTimer* m_loaderTimer = nullptr;
    int m_loaderTimeoutMs = kLoaderTimeoutMs;
    bool m_viewsLoaded = false;
    QLabel* m_fetchingLabel = nullptr;
    QList<QSize> m_savedGridSizes{QSize(0, 0), QSize(0, 0)};
    int m_currentView = eStatusView;
};
