#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "CCustomTitleBar.h"
#include "CLoggingControlSliderProfiles.h"
#include "IPersistenceSettings.h"
#include "TileInterfaces.h"

class CAddLogsWidget;
class CCategoryItemWidget;
class CCustomLoader;
class CDataLoggerSettings;
class CDataLoggerSettingsWidget;
class CLibraryProfile;
class CLoggingControlSliderAgent;
class CMessage;
class CMessageTreeWidget;
class CProfileComboBox;
class CWidgetNotices;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

// The title bar of the logging panel: Settings and Close; a double click
// reports Close and asks the panel to hide its child windows.
class CLoggingControlSliderTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CLoggingControlSliderTitleBar(QWidget* parent = nullptr);

signals:
    void hideChildWidgets();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The slide-in "Logging Control Window" of a connection: one command profile
// as a tree of log requests by category, the add-logs picker, the Profiles
// box (CLoggingControlSliderProfiles: open, new, rename, save, reload,
// delete), the data logger settings dialog, and "Start Recording"/"Stop
// Recording" of the matching received messages. Registered as
// "CLoggingControlSliderWidget"; its settings per connection are in
// "LoggingControlSlider.orv" (CLoggingControlSliderSettings). The
// connection window hides the dock on its notices' sliderAboutToClose().
// GUI thread only.
class CLoggingControlSliderWidget : public QWidget,
                                    public IAbstractWidget,
                                    public IPersistenceSettings,
                                    public IHousekeepingPanel,
                                    public IRecordingPanel
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IPersistenceSettings IRecordingPanel)

public:
    static constexpr int kLoaderTimeoutMs = 10000;

    explicit CLoggingControlSliderWidget(QWidget* parent = nullptr);
    ~CLoggingControlSliderWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return Qt::white; }
    QColor titleTextColor() override { return Qt::white; }
    QColor titleStatusTextColor() override { return Qt::white; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return ePanelCategory; }

    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    // The main window's close guard asks this.
    bool isRecording() const override;
    CLoggingControlSliderProfiles* profiles() const { return m_profiles; }
    QString defaultProfilePath() const { return m_profiles->defaultProfilePath(); }
    CLibraryProfile* currentProfile() const { return m_profiles->currentProfile(); }
    CMessageTreeWidget* tree() const { return m_tree; }
    QPushButton* recordButton() const { return m_recordButton; }
    QPushButton* saveProfileButton() const { return m_profiles->saveProfileButton(); }
    QPushButton* reloadButton() const { return m_profiles->reloadButton(); }
    QPushButton* deleteButton() const { return m_profiles->deleteButton(); }
    QPushButton* newProfileButton() const { return m_profiles->newProfileButton(); }
    QPushButton* renameProfileButton() const { return m_profiles->renameProfileButton(); }
    // The name field New and Rename open beside the profile box: Enter takes
    // the name, Escape leaves everything as it was.
    QLineEdit* profileNameField() const { return m_profiles->profileNameField(); }
    // The line under the profile row that says what the last profile action did.
    QLabel* profileStatusLabel() const { return m_profiles->profileStatusLabel(); }
    QLabel* fileMissingLabel() const { return m_fileMissingLabel; }
    QLabel* fileLinkLabel() const { return m_fileLinkLabel; }
    QLabel* fileSizeLabel() const { return m_fileSizeLabel; }
    // Shown while a recording runs and the receiver's port is not known, so
    // that nothing the receiver sends can be recorded.
    QLabel* portUnknownLabel() const { return m_portUnknownLabel; }
    // How often a running recording's Status column is brought up to date,
    // so that one that receives nothing shows its count standing still.
    static constexpr int kStatusRefreshMs = 1000;
    CProfileComboBox* profileCombo() const { return m_profiles->profileCombo(); }
    CDataLoggerSettingsWidget* settingsDialog() const { return m_settingsDialog; }
    CDataLoggerSettings* settings() const;
    CLoggingControlSliderAgent* agent() const { return m_agent; }
    CAddLogsWidget* addLogsPicker() const { return m_addLogsPicker; }
    // The text a row shows for the local file while nothing is recorded.
    QString automaticFileText() const;

public slots:
    void onAddLogs();
    void onAddLogs(QStringList lines);
    void onUpdatePorts();
    void onDeleteMessage(CMessage* entry);
    void onUpdateLogFileName(QString fileName);
    void onUpdateLogFileSize(QString sizeText);
    void onUpdateRecordingStatus(CMessage* entry);
    // Every recording row's status and the unknown-port text, as they stand.
    void refreshRecordingStatus();
    void onUpdateOnBoardFreeSpace(QString freeSpace);
    void onTitleBarButtonClicked(int id);
    void onRecordLogFormatChanged();
    void onRecordLogTriggerChanged();
    void onProfileMessageChanged(CMessage* entry);
    void onGlobalLoggingToggled(bool checked);
    // Refresh: the profile shown reads its file again.
    void onReloadProfile();
    // The Profiles box made another profile current, or read the one shown again.
    void onProfileOpened();
    void onProfileReloaded();
    void onHideChildWidgets();
    void onLoaderTimedOut();
    void onGenerateNewFileFromSettings();
    // A recording's file could not be opened or written: a running recording
    // stops, its logs are cancelled and the user is told why.
    void onRecordingError(QString message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void showSettingsDialog();
    void showProfile();
    bool switchRecording(bool on);
    void styleRecordButton();
    void updateRowContext();
    QList<int> destinationPorts() const;
    void stopRecordingAfterFailure(const QString& message);
    // The connection is made again (Retry on "Connection Lost", a reset, a
    // port change): this panel goes with its tiles, and a running recording
    // with it. The user is told, once the reconnect is under way.
    void onTilesRemoved();
    // Cancels the requested logs into the receiver's own file; their ids.
    QList<quint16> stopOnboardLogs();
    // Whether a log into the receiver's own file is still requested.
    bool hasRequestedOnboardEntry() const;
    // Whether the receiver's file is open, as its last LOGFILESTATUS says,
    // or was opened by this recording and not reported since.
    bool receiverFileMayBeOpen() const;
    // Rebuilds the rows with the receiver's ports, once no log is requested,
    // when they came while one was.
    void showDuePorts();

    // The receiver's ports came while the rows held requested logs.
    bool m_portsDue = false;
    // Since the last on-board log was asked for, and the receiver's file
    // reports (LOGFILESTATUS) since.
    QElapsedTimer m_onboardStart;
    int m_onboardReportsSinceStart = 0;
    // This recording sent LOGFILE OPEN and no report has told since.
    bool m_logFileOpenSent = false;
    CLoggingControlSliderTitleBar* m_titleBar = nullptr;
    CLoggingControlSliderProfiles* m_profiles = nullptr;
    CMessageTreeWidget* m_tree = nullptr;
    QPushButton* m_recordButton = nullptr;
    QLabel* m_fileMissingLabel = nullptr;
    QLabel* m_fileLinkLabel = nullptr;
    QLabel* m_fileSizeLabel = nullptr;
    QLabel* m_portUnknownLabel = nullptr;
    QTimer* m_statusTimer = nullptr;
    CCategoryItemWidget* m_addLogWidget = nullptr;
    CAddLogsWidget* m_addLogsPicker = nullptr;
    CCustomLoader* m_loader = nullptr;
    QTimer* m_loaderTimer = nullptr;
    CLoggingControlSliderAgent* m_agent = nullptr;
    CDataLoggerSettingsWidget* m_settingsDialog = nullptr;
    QPointer<CConfig> m_config;
    QString m_widgetId;
    double m_scale = 1.0;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
