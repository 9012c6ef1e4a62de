#pragma once

#include <QGroupBox>
#include <QPointer>

class CLibraryProfile;
class CLoggingControlSliderAgent;
class CProfileComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Profiles" box of the logging panel: the profile row (open, save, new,
// rename, refresh, delete) and the line saying what the last profile action
// did. It lists the connection's own profile and the catalogue's, makes,
// renames, saves, reloads and deletes them through the panel's agent, and
// owns the connection's own ("Default Profile") profile. The panel shows the
// entries of currentProfile(); the box tells it when to show them again.
// GUI thread only.
class CLoggingControlSliderProfiles : public QGroupBox
{
    Q_OBJECT

public:
    explicit CLoggingControlSliderProfiles(double scale, QWidget* parent = nullptr);
    ~CLoggingControlSliderProfiles() override;

    // The agent whose catalogue and files the profiles go through; its
    // recording keeps the box on the recording's profile.
    void setAgent(CLoggingControlSliderAgent* agent);

    CLibraryProfile* currentProfile() const { return m_currentProfile; }
    QString defaultProfilePath() const { return m_defaultProfilePath; }
    // The file of the connection's own profile as its settings keep it.
    void setDefaultProfilePath(const QString& path) { m_defaultProfilePath = path; }
    // What the profile box shows for `profile`: its name, or "Default
    // Profile" for the connection's own profile.
    QString profileDisplayName(const CLibraryProfile* profile) const;

    // Makes the connection's own profile (in "<persistent log files>", named
    // after the connection and the receiver unless a stored name serves),
    // shows it current and lists the catalogue's profiles after it. The
    // panel then shows its entries.
    void createDefaultProfile(const QString& connectionName);
    // False when not saved; a file that could not be written gives its reason in `errorText`.
    bool saveProfile(bool askLibrary, QString* errorText = nullptr);
    // The profile shown and the connection's own profile are written, as
    // the panel's settings are saved; a library profile is left as it is.
    void saveProfiles();
    // The buttons as the recording and the profile shown allow them.
    void updateProfileButtons();

    CProfileComboBox* profileCombo() const { return m_profileCombo; }
    QPushButton* saveProfileButton() const { return m_saveProfileButton; }
    QPushButton* reloadButton() const { return m_reloadButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* newProfileButton() const { return m_newProfileButton; }
    QPushButton* renameProfileButton() const { return m_renameProfileButton; }
    QLineEdit* profileNameField() const { return m_profileNameEdit; }
    QLabel* profileStatusLabel() const { return m_profileStatusLabel; }

signals:
    // The entries of the profile shown are about to be deleted or closed:
    // nothing may hold them from here on.
    void entriesAboutToGo();
    // Another profile is current: its entries are shown and read back from
    // their editors.
    void profileOpened();
    // The profile shown has read its entries again: they are shown.
    void profileReloaded();

public slots:
    void onNewProfileAdded();
    void onProfileIndexChanged(int index);
    void onDeleteProfile();
    void onReloadProfile();
    void onSaveProfile();
    void onNewProfileClicked();
    void onRenameProfileClicked();
    void onProfileNameEntered();
    void onProfileNamingCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm(double scale);
    bool isRecording() const;
    void fillProfileCombo();
    // The reason a new or renamed profile cannot take `name`; empty when it can.
    QString profileNameRefusal(const QString& name, const CLibraryProfile* renamed) const;
    // Makes a user profile of that name from the profile shown, saves it and
    // shows it; false, with the reason told, when it could not be made.
    bool makeProfile(const QString& name);
    bool renameProfile(CLibraryProfile* profile, const QString& name);
    void showProfileStatus(const QString& text, bool failed = false);
    void endProfileNaming();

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
    QPointer<CLoggingControlSliderAgent> m_agent;
    CLibraryProfile* m_currentProfile = nullptr;
    CLibraryProfile* m_defaultProfile = nullptr;   // owned
    QString m_defaultProfilePath;
};
