#pragma once

#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

#include "ConnectionConfigurationType.h"
#include "CConfig.h"
#include "IPersistenceSettings.h"
#include "PortConnectionStatus.h"


class CConnectionWindowContentWidget;
class CConnectionWindowErrorWidget;
class CConnectionWindowLoaderWidget;
class CConnectionWindowTitleBar;
class CMainWindow;
class CResetProgressDialog;
class QFrame;
class QMessageBox;
class QTimer;
class QVBoxLayout;

// The frameless window of one receiver connection in the main window's area.
// Below its title bar it shows one page: the loader while connecting, the
// content (tile views and panels) once connected, or the error page when the
// connection failed. Follows its connection's status, asks what to do when a
// live connection is lost, shows the receiver-reset progress while it gets
// the receiver back, keeps its geometry and current view per connection in
// "ConnectionWindow.orv", and on destruction saves the tile layouts and
// closes the connection.
class CConnectionSubWindow : public QMdiSubWindow, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    enum ePage : int { eContentPage = 1, eLoaderPage = 2, eErrorPage = 3 };

    static constexpr int kMinimumWidthPx = 682;
    static constexpr int kMinimumHeightPx = 465;
    static constexpr int kDataReadyIntervalMs = 2000;
    static constexpr int kResetProgressIntervalMs = 2250;
    static constexpr int kResetProgressStep = 5;
    static constexpr int kResetProgressLimit = 99;
    static constexpr int kVersionMessageId = 37;

    CConnectionSubWindow(const QString& title, QObject* connection, QWidget* parent = nullptr);
    ~CConnectionSubWindow() override;

    void setDisplayPage(int page);
    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    CConfig* connection() const { return m_connection; }
    CConnectionWindowTitleBar* titleBar() const { return m_titleBar; }
    CConnectionWindowContentWidget* content() const { return m_content; }
    CConnectionWindowLoaderWidget* loaderPage() const { return m_loader; }
    CConnectionWindowErrorWidget* errorPage() const { return m_errorHolder; }
    QWidget* currentPage() const { return m_currentPage; }
    QMessageBox* connectionLostBox() const { return m_lostBox; }
    // Null until a load outcome was kept.
    QMessageBox* keptOutcomeBox() const { return m_outcomeBox; }
    CResetProgressDialog* resetProgressDialog() const { return m_resetDialog; }
    QTimer* resetProgressTimer() const { return m_progressTimer; }
    QTimer* dataReadyTimer() const { return m_dataReadyTimer; }
    int resetProgress() const { return m_resetProgress; }
    // The reset progress is up and the window is getting the receiver back.
    bool isWaitingForReset() const { return m_waitingForReset; }
    int lastConnectionStatus() const { return m_lastStatus; }
    bool viewsReady() const { return m_viewsReady; }
    bool isMaximizedFlag() const { return m_maximized; }
    // The warning's text for batch-file commands a lost link kept back: the
    // first kBatchLinesShown of them, then how many more.
    static QString batchLinesNotSentText(const QString& path, const QStringList& notSent, const QString& lastSent);
    static constexpr int kBatchLinesShown = 20;

signals:
    void emitSignalToShowLoader();
    void emitSignalToHideLoader();
    void hideConnectionMangerFromSubWindow();
    void updatePortNameInConnectionTabBar(QString title);

public slots:
    void removeAllTiles();
    void onMaxLogCountReached();
    void dataReadyTimerTimedOut();
    void onPortNameChanged(QString port);
    void onTitleBarButtonClicked(int id);
    void onConnectionStatusChanged(PortConnectionStatus status);
    void showDropDownWidget(bool show);
    void onReadyToCreateViews();
    void onReceiverInfoButtonOutSideClicked();
    void showResetProgressDialog();
    void onProgressbarTimerTimeout();
    void closeResetProgressDialog();
    void onRetryConnection(QMap<eConnectionConfigurationType, QVariant> settings);
    // The outcome of a software load, kept on show through the receiver's
    // reset and the reconnect (which replaces the panel that reported it)
    // until the user dismisses it. Once the receiver answers again the box
    // says textOnceBack instead, when given.
    void showKeptOutcome(const QString& heading, const QString& text, const QString& textOnceBack);
    // Names, in a warning, the batch file's commands a lost link kept from the receiver.
    void showBatchLinesNotSent(const QString& path, const QStringList& notSent, const QString& lastSent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showConnectionLostBox();
    bool takeStatusDuringReset(PortConnectionStatus status);
    void reconnectDuringReset();
    void endResetProgress();
    void onConnectionLostAnswer(int button);
    void createViewsWithoutReceiverInfo();
    void showInFrame(QWidget* page);
    int passiveBaudRate() const;
    void connectLogLimit();
    void keepLoadOutcomes();
    void placeKeptOutcome();
    void showKeptOutcomeOnceBack();
    void handOverKeptOutcome();
    CMainWindow* owningMainWindow() const;

    CConnectionWindowTitleBar* m_titleBar = nullptr;
    CConnectionWindowContentWidget* m_content = nullptr;
    CConnectionWindowErrorWidget* m_errorHolder = nullptr;
    CConnectionWindowLoaderWidget* m_loader = nullptr;
    QWidget* m_currentPage = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    QVBoxLayout* m_windowLayout = nullptr;
    QFrame* m_mainFrame = nullptr;
    QPointer<QWidget> m_receiverInfo;
    QMessageBox* m_lostBox = nullptr;
    QMessageBox* m_outcomeBox = nullptr;
    QString m_keptTextOnceBack;
    QPointer<CConfig> m_connection;
    bool m_dragging = false;
    bool m_syntheticRelease = false;
    QPoint m_dragOffset;
    int m_minimumWidth = 0;
    int m_minimumHeight = 0;
    double m_scale = 1.0;
    int m_restoreHeight = 0;
    int m_restoreWidth = 0;
    bool m_maximized = true;
    bool m_firstSize = true;
    QTimer* m_progressTimer = nullptr;
    const QString m_statusViewName = QStringLiteral("Status");
    const QString m_configViewName = QStringLiteral("Config");
    CResetProgressDialog* m_resetDialog = nullptr;
    bool m_shownOnce = false;
    int m_lastStatus = -1;
    bool m_viewsReady = false;
    QTimer* m_dataReadyTimer = nullptr;
    int m_dataReadyIntervalMs = kDataReadyIntervalMs;
    int m_restoreX = 0;
    int m_restoreY = 0;
    // Each window counts its own receiver reset.
    int m_resetProgress = 0;
    // While the reset progress runs: one reconnect at a time is tried, and
    // its failure only waits for the next try.
    bool m_waitingForReset = false;
    bool m_resetReconnectRunning = false;
    bool m_contentAdded = false;
};
