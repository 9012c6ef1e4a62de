#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

#include "CCustomTitleBar.h"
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
// as a tree of log requests by category, the add-logs picker, profile open,
// rename, save, reload and delete, the data logger settings dialog, and
// "Start Recording"/"Stop Recording" of the matching received messages.
// Registered as "CLoggingControlSliderWidget"; its settings per connection
// are in "LoggingControlSlider.orv". The connection window hides the dock on
// sliderAboutToClose(). GUI thread only.
class CLoggingControlSliderWidget : public QWidget, public IAbstractWidget, public IPersistenceSettings, public IHousekeepingPanel
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IPersistenceSettings)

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
    Q_INVOKABLE bool isRecording() const;
    QString defaultProfilePath() const { return m_defaultProfilePath; }
    // What the profile box shows for `profile`: its name, or "Default
    // Profile" for the connection's own profile.
    QString profileDisplayName(const CLibraryProfile* profile) const;
    CLibraryProfile* currentProfile() const { return m_currentProfile; }
    CMessageTreeWidget* tree() const { return m_tree; }
    QPushButton* recordButton() const { return m_recordButton; }
    QPushButton* saveProfileButton() const { return m_saveProfileButton; }
    QPushButton* reloadButton() const { return m_reloadButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* newProfileButton() const { return m_newProfileButton; }
    QPushButton* renameProfileButton() const { return m_renameProfileButton; }
    // The name field New and Rename open beside the profile box: Enter takes
    // the name, Escape leaves everything as it was.
    QLineEdit* profileNameField() const { return m_profileNameEdit; }
    // The line under the profile row that says what the last profile action did.
    QLabel* profileStatusLabel() const { return m_profileStatusLabel; }
    QLabel* fileMissingLabel() const { return m_fileMissingLabel; }
    QLabel* fileLinkLabel() const { return m_fileLinkLabel; }
    QLabel* fileSizeLabel() const { return m_fileSizeLabel; }
    // Shown while a recording runs and the receiver's port is not known, so
    // that nothing the receiver sends can be recorded.
    QLabel* portUnknownLabel() const { return m_portUnknownLabel; }
    // How often a running recording's Status column is brought up to date,
    // so that one that receives nothing shows its count standing still.
    static constexpr int kStatusRefreshMs = 1000;
    CProfileComboBox* profileCombo() const { return m_profileCombo; }
    CDataLoggerSettingsWidget* settingsDialog() const { return m_settingsDialog; }
    CDataLoggerSettings* settings() const;
    CLoggingControlSliderAgent* agent() const { return m_agent; }
    CAddLogsWidget* addLogsPicker() const { return m_addLogsPicker; }
    // The text a row shows for the local file while nothing is recorded.
    QString automaticFileText() const;

signals:
    void sliderAboutToClose();

public slots:
    void onAddLogs();
    void onAddLogs(QStringList lines);
    void onUpdatePorts();
    void onDeleteMessage(CMessage* entry);
    void onNewProfileAdded();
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
    void onProfileIndexChanged(int index);
    void onDeleteProfile();
    void onReloadProfile();
    void onSaveProfile();
    void onNewProfileClicked();
    void onRenameProfileClicked();
    void onProfileNameEntered();
    void onProfileNamingCancelled();
    void onHideChildWidgets();
    void onLoaderTimedOut();
    void onGenerateNewFileFromSettings();
    // A recording's file could not be opened or written: a running recording
    // stops, its logs are cancelled and the user is told why.
    void onRecordingError(QString message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void showSettingsDialog();
    void createDefaultProfile();
    void showProfile();
    bool switchRecording(bool on);
    // False when not saved; a file that could not be written gives its reason in `errorText`.
    bool saveProfile(bool askLibrary, QString* errorText = nullptr);
    void updateProfileButtons();
    // The reason a new or renamed profile cannot take `name`; empty when it can.
    QString profileNameRefusal(const QString& name, const CLibraryProfile* renamed) const;
    // Makes a user profile of that name from the profile shown, saves it and
    // shows it; false, with the reason told, when it could not be made.
    bool makeProfile(const QString& name);
    bool renameProfile(CLibraryProfile* profile, const QString& name);
    void showProfileStatus(const QString& text, bool failed = false);
    void endProfileNaming();
    void styleRecordButton();
    void updateRowContext();
    QList<int> destinationPorts() const;
    void fillProfileCombo();
    void stopRecordingAfterFailure(const QString& message);
    // Cancels the requested logs into the receiver's own file; their ids.
    QList<quint16> stopOnboardLogs();

    CLoggingControlSliderTitleBar* m_titleBar = nullptr;
    CProfileComboBox* m_profileCombo = nullptr;
    QPushButton* m_saveProfileButton = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_newProfileButton = nullptr;
    QPushButton* m_renameProfileButton = nullptr;
    QLineEdit* m_profileNameEdit = nullptr;
    QLabel* m_profileStatusLabel = nullptr;
    enum class ProfileNaming { eNone, eNew, eRename };
    ProfileNaming m_naming = ProfileNaming::eNone;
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
    CLibraryProfile* m_currentProfile = nullptr;
    CLibraryProfile* m_defaultProfile = nullptr;   // owned
    QString m_defaultProfilePath;
    QMap<QString, QString> m_settingsValues;
    QString m_widgetId;
    double m_scale = 1.0;
};
