/*
 * Builds the row of controls with which the user picks, makes, renames, saves, reloads and deletes
 * logging profiles, and carries those actions out. The combo box holds a pointer to each profile
 * as item data; m_currentProfile is the one shown, m_defaultProfile the connection's own, and the
 * two are equal while the default is open. File work and the catalogue of the other profiles are
 * reached through the agent, so setAgent has to come before createDefaultProfile. The signals
 * profileOpened, entriesAboutToGo and profileReloaded tell listeners when the entries shown are
 * replaced. Wherever code moves the combo box itself, it blocks the box's signals so that
 * onProfileIndexChanged runs only for real switches.
 */
#include "CLoggingControlSliderProfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CLibraryProfile.h"
#include "CLoggingControlSliderAgent.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CProfileComboBox.h"
#include "CProfileManager.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "LogEntryEditorStyle.h"
#include "ProfileFiles.h"
#include "ScreenDpi.h"

CLoggingControlSliderProfiles::CLoggingControlSliderProfiles(double scale, QWidget* parent)
    : QGroupBox(tr("Profiles"), parent)
{
    // The widgets have to exist before the connections below take their addresses.
    buildForm(scale);
    connect(m_profileCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLoggingControlSliderProfiles::onProfileIndexChanged);
    connect(m_deleteButton, &QPushButton::clicked, this, &CLoggingControlSliderProfiles::onDeleteProfile);
    connect(m_reloadButton, &QPushButton::clicked, this, &CLoggingControlSliderProfiles::onReloadProfile);
    connect(m_saveProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderProfiles::onSaveProfile);
    connect(m_newProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderProfiles::onNewProfileClicked);
    connect(m_renameProfileButton, &QPushButton::clicked, this, &CLoggingControlSliderProfiles::onRenameProfileClicked);
    connect(m_profileNameEdit, &QLineEdit::returnPressed, this, &CLoggingControlSliderProfiles::onProfileNameEntered);
    // The filter catches Escape, for which QLineEdit has no signal; Enter comes through
    // returnPressed above.
    m_profileNameEdit->installEventFilter(this);
    m_reloadButton->setEnabled(false);
}

CLoggingControlSliderProfiles::~CLoggingControlSliderProfiles()
{
    // Only the default profile belongs to this widget. makeProfile puts a fresh one into
    // m_defaultProfile before it hands the old one to the manager, so a profile that became the
    // user's is not deleted here.
    delete m_defaultProfile;
}

// Sizes are given for a scale of 1 and multiplied, then cut to whole pixels: at 1.5 the combo box
// is at least 375 wide and the save button 150 by 60.
void CLoggingControlSliderProfiles::buildForm(double scale)
{
    setObjectName(QStringLiteral("groupBox"));
    auto* groupColumn = new QVBoxLayout(this);
    auto* groupLayout = new QHBoxLayout();
    groupColumn->addLayout(groupLayout);
    // The window's style takes the group box's border away, and with it the
    // room kept for its title: the profile row starts below the caption.
    {
        const QMargins margins = groupColumn->contentsMargins();
        groupColumn->setContentsMargins(margins.left(), fontMetrics().height() + margins.top(), margins.right(),
                                        margins.bottom());
    }
    auto* openLabel = new QLabel(tr("Open Profile"), this);
    openLabel->setObjectName(QStringLiteral("labelOpenProfile"));
    m_profileCombo = new CProfileComboBox(this);
    m_profileCombo->setObjectName(QStringLiteral("comboProfile"));
    m_profileCombo->setMinimumWidth(int(250 * scale));
    // A box and pop-up of their own: without them both take the connection
    // window's grey and lose their frame, and the open list looks see-through.
    m_profileCombo->setStyleSheet(LogEntryEditorStyle::comboStyleSheet(scale));
    m_profileCombo->setMinimumHeight(int(LogEntryEditorStyle::kComboMinimumHeight * scale));
    m_profileCombo->setToolTip(tr("The profile shown below. New makes a profile from it; "
                                  "a name typed over \"Default Profile\" does the same."));
    // One field serves both New and Rename, with m_naming telling which; it stays hidden until one
    // of them opens it.
    m_profileNameEdit = new QLineEdit(this);
    m_profileNameEdit->setObjectName(QStringLiteral("lineEditProfileName"));
    m_profileNameEdit->setMinimumWidth(int(200 * scale));
    m_profileNameEdit->setMinimumHeight(int(LogEntryEditorStyle::kComboMinimumHeight * scale));
    m_profileNameEdit->setStyleSheet(QStringLiteral("QLineEdit{background-color:white;color:black;"
                                                    "border:1px solid gray;border-radius:3px;}"));
    m_profileNameEdit->hide();
    m_saveProfileButton = new QPushButton(tr("Save Profile"), this);
    m_saveProfileButton->setObjectName(QStringLiteral("btnSaveProfile"));
    m_saveProfileButton->setFixedSize(int(100 * scale), int(40 * scale));
    m_newProfileButton = new QPushButton(tr("New"), this);
    m_newProfileButton->setObjectName(QStringLiteral("btnNewProfile"));
    m_newProfileButton->setToolTip(tr("Make a new profile from the logs shown"));
    m_renameProfileButton = new QPushButton(tr("Rename"), this);
    m_renameProfileButton->setObjectName(QStringLiteral("btnRenameProfile"));
    m_renameProfileButton->setToolTip(tr("Rename Profile"));
    m_reloadButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/reload_profile.png")), tr("Refresh"), this);
    m_reloadButton->setObjectName(QStringLiteral("btnReloadProfile"));
    m_reloadButton->setToolTip(tr("Reload Profile"));
    m_deleteButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/delete.png")), tr("Delete"), this);
    m_deleteButton->setObjectName(QStringLiteral("btnDelete"));
    m_deleteButton->setToolTip(tr("Delete Profile"));
    // The icons beside the texts grow with them.
    for (QPushButton* button : {m_reloadButton, m_deleteButton})
        button->setIconSize(button->iconSize() * scale);
    groupLayout->addWidget(openLabel);
    // The combo box and the name field have the same stretch, so they share the free width while a
    // name is being typed.
    groupLayout->addWidget(m_profileCombo, 1);
    groupLayout->addWidget(m_profileNameEdit, 1);
    groupLayout->addWidget(m_saveProfileButton);
    groupLayout->addWidget(m_newProfileButton);
    groupLayout->addWidget(m_renameProfileButton);
    groupLayout->addWidget(m_reloadButton);
    groupLayout->addWidget(m_deleteButton);
    groupLayout->addStretch(1);
    m_profileStatusLabel = new QLabel(this);
    m_profileStatusLabel->setObjectName(QStringLiteral("labelProfileStatus"));
    groupColumn->addWidget(m_profileStatusLabel);
    // The panel is laid out at 96-DPI sizes and its texts take the screen's
    // scale here.
    scaleFormFonts(this, scale);
    // The line keeps its room while empty, so that the tree does not move.
    m_profileStatusLabel->setMinimumHeight(m_profileStatusLabel->fontMetrics().height());
}

void CLoggingControlSliderProfiles::setAgent(CLoggingControlSliderAgent* agent)
{
    m_agent = agent;
}

// Without an agent nothing can record, so the answer is false and the controls act as if idle.
bool CLoggingControlSliderProfiles::isRecording() const
{
    return m_agent && m_agent->isRecording();
}

// ---------------------------------------------------------------------------
// The connection's own profile and the list

void CLoggingControlSliderProfiles::createDefaultProfile(const QString& connectionName)
{
    // The file name is built from the connection name, the receiver's serial number and a
    // timestamp. Dots and colons of the connection name become underscores, so "a.b:c" begins the
    // name as "a_b_c".
    const QString folder = persistentLogFilesFolder();
    QDir().mkpath(folder);
    QString name = QStringLiteral("%1_%2_%3.txt")
                       .arg(QString(connectionName).replace(QLatin1Char('.'), QLatin1Char('_'))
                                .replace(QLatin1Char(':'), QLatin1Char('_')),
                            fileNameSafeText(m_agent ? m_agent->receiverSerialNumber() : QString()),
                            CLoggingControlSliderAgent::profileTimestampText());
    // A stored name that cannot be a profile file counts as none.
    if (!m_defaultProfilePath.isEmpty() && isPlainProfileName(QFileInfo(m_defaultProfilePath).fileName()))
        name = QFileInfo(m_defaultProfilePath).fileName();
    // A path held from before gives only its file name; the folder is taken anew from
    // persistentLogFilesFolder(), so a path into another folder is not followed.
    m_defaultProfilePath = folder + QLatin1Char('/') + name;
    delete m_defaultProfile;
    m_defaultProfile = new CLibraryProfile(m_defaultProfilePath, false, true);
    // Set before saveProfile below, which writes whatever m_currentProfile points to. The same
    // assignment also replaces a pointer to the default profile just deleted.
    m_currentProfile = m_defaultProfile;
    // An existing file is left untouched here; the save only creates a missing one, and does
    // nothing while there is no agent.
    if (!QFileInfo::exists(m_defaultProfilePath))
        saveProfile(false);
    fillProfileCombo();
}

// Refills the box with the default profile at index 0 and the manager's profiles after it. Signals
// are blocked throughout, so profileOpened is not emitted and m_currentProfile is not changed: the
// caller has to have set the default profile as current.
void CLoggingControlSliderProfiles::fillProfileCombo()
{
    const QSignalBlocker blocker(m_profileCombo);
    m_profileCombo->clear();
    m_profileCombo->addItem(profileDisplayName(m_defaultProfile), QVariant::fromValue<QObject*>(m_defaultProfile));
    if (m_agent && m_agent->profileManager()) {
        for (CLibraryProfile* profile : m_agent->profileManager()->allProfiles())
            m_profileCombo->addItem(profile->name(), QVariant::fromValue<QObject*>(profile));
    }
    m_profileCombo->setCurrentIndex(0);
    // Making the box editable gives it a line edit, which it loses again when turned non-editable.
    // The connection is therefore made each time, and Qt::UniqueConnection keeps a refill of a box
    // that is still editable from calling the slot twice.
    m_profileCombo->setEditable(true);
    if (m_profileCombo->lineEdit())
        connect(m_profileCombo->lineEdit(), &QLineEdit::editingFinished, this,
                &CLoggingControlSliderProfiles::onNewProfileAdded, Qt::UniqueConnection);
    // With the default profile selected only New applies; the blocked signals mean
    // onProfileIndexChanged does not set these buttons.
    m_saveProfileButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_renameProfileButton->setEnabled(false);
    m_newProfileButton->setEnabled(true);
}

QString CLoggingControlSliderProfiles::profileDisplayName(const CLibraryProfile* profile) const
{
    if (!profile)
        return QString();
    // The connection's own profile is named after its file, which says
    // nothing to the user until they give it a name.
    return profile == m_defaultProfile ? tr("Default Profile") : profile->name();
}

// While recording, all five buttons and the box are off. Otherwise the default profile allows New
// only, a library profile New, Save and Refresh, and a user's own profile all five.
void CLoggingControlSliderProfiles::updateProfileButtons()
{
    const bool off = !isRecording();
    const bool isDefault = m_currentProfile && m_currentProfile->isDefaultProfile();
    const bool library = m_currentProfile && m_currentProfile->isInLibrary();
    m_reloadButton->setEnabled(off && !isDefault);
    m_saveProfileButton->setEnabled(off && !isDefault);
    m_saveProfileButton->setToolTip(m_saveProfileButton->isEnabled()
                                        ? tr("Save profile")
                                        : tr("Enter profile name in the Open Profile dropdown and then Save the profile"));
    m_deleteButton->setEnabled(off && !isDefault && !library);
    m_renameProfileButton->setEnabled(m_deleteButton->isEnabled());
    m_newProfileButton->setEnabled(off && m_currentProfile);
    // A naming begun before the recording is dropped, since finishing it would change the profile
    // that is being recorded.
    if (!off)
        endProfileNaming();
    // The profile shown is the one recording: no other is opened meanwhile.
    m_profileCombo->setEnabled(off);
}

void CLoggingControlSliderProfiles::onProfileIndexChanged(int index)
{
    // Qt reports -1 when the box has no current item, for which there is no profile to open.
    if (index < 0)
        return;
    auto* profile = qobject_cast<CLibraryProfile*>(m_profileCombo->itemData(index).value<QObject*>());
    if (!profile)
        return;
    // Choosing the current profile again during a recording is let through; only a different one
    // is turned back.
    if (isRecording() && profile != m_currentProfile) {
        // The recording's rows stay; the box goes back to their profile.
        const QSignalBlocker blocker(m_profileCombo);
        for (int i = 0; i < m_profileCombo->count(); ++i) {
            if (m_profileCombo->itemData(i).value<QObject*>() == m_currentProfile)
                m_profileCombo->setCurrentIndex(i);
        }
        // Returning before the assignment below keeps m_currentProfile, and with it the
        // recording's entries, unchanged.
        return;
    }
    // Assigned before profileOpened is emitted, so that listeners already find the new profile as
    // current.
    m_currentProfile = profile;
    // A rename applies to m_currentProfile at the moment Enter is pressed; closing the field on
    // every switch keeps a name typed for one profile from reaching another.
    endProfileNaming();
    m_deleteButton->setEnabled(!profile->isDefaultProfile() && !profile->isInLibrary());
    m_renameProfileButton->setEnabled(m_deleteButton->isEnabled());
    m_newProfileButton->setEnabled(true);
    m_saveProfileButton->setEnabled(!profile->isDefaultProfile());
    // Only the default profile's name can be typed over in the box, which onNewProfileAdded turns
    // into a new profile.
    m_profileCombo->setEditable(profile->isDefaultProfile());
    if (profile->isDefaultProfile() && m_profileCombo->lineEdit())
        connect(m_profileCombo->lineEdit(), &QLineEdit::editingFinished, this,
                &CLoggingControlSliderProfiles::onNewProfileAdded, Qt::UniqueConnection);
    emit profileOpened();
}

// ---------------------------------------------------------------------------
// Making and renaming

void CLoggingControlSliderProfiles::onNewProfileAdded()
{
    // QLineEdit emits editingFinished for Enter and again when focus leaves. Once makeProfile has
    // succeeded the current profile is no longer the default one, so the second signal stops here.
    if (!m_currentProfile || m_currentProfile != m_defaultProfile)
        return;
    const QString name = m_profileCombo->currentText().trimmed();
    // Leaving the box without typing also ends editing; the shown text is then still "Default
    // Profile" or the profile's own name, and nothing is to be made.
    if (name == profileDisplayName(m_currentProfile) || name == m_currentProfile->name())
        return;
    const QString error = profileNameRefusal(name, nullptr);
    if (!error.isEmpty()) {
        // The profile keeps its name; the box shows it again.
        const int index = m_profileCombo->currentIndex();
        // The old text goes back before the warning opens. The message box takes the focus, which
        // can emit editingFinished again, and with the text restored that call returns at the
        // comparison above instead of warning twice.
        m_profileCombo->setItemText(index, profileDisplayName(m_currentProfile));
        if (m_profileCombo->lineEdit())
            m_profileCombo->lineEdit()->setText(profileDisplayName(m_currentProfile));
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return;
    }
    makeProfile(name);
}

// Returns the reason a name cannot be used, or an empty string when it can. Pass the profile being
// renamed, or null for a new one. The checks run from the form of the name, through the reserved
// default name in any case, to names already in use.
QString CLoggingControlSliderProfiles::profileNameRefusal(const QString& name, const CLibraryProfile* renamed) const
{
    QString error = profileNameError(name);
    if (!error.isEmpty())
        return error;
    if (name.compare(tr("Default Profile"), Qt::CaseInsensitive) == 0)
        return tr("\"%1\" is the connection's own profile. Choose another name.").arg(name);
    // A second profile of a name in use would be saved over the first one's
    // file; a profile may change the case of its own name.
    CProfileManager* manager = m_agent ? m_agent->profileManager() : nullptr;
    // Renaming "Base" to "BASE" would find the profile itself in the catalogue; ownName skips that
    // lookup. For a new profile, renamed is null and the lookup runs.
    const bool ownName = renamed && renamed->name().compare(name, Qt::CaseInsensitive) == 0;
    if (!ownName && manager && (manager->hasUserProfile(name) || manager->hasLibraryProfile(name)))
        return tr("A profile named \"%1\" exists already. Choose another name.").arg(name);
    return QString();
}

// Makes a user profile from the one shown and selects it. False means nothing was made; true is
// returned even if the file could not be written, because the profile then exists and can be saved
// later.
bool CLoggingControlSliderProfiles::makeProfile(const QString& name)
{
    CProfileManager* manager = m_agent ? m_agent->profileManager() : nullptr;
    if (!m_currentProfile || !manager)
        return false;
    CLibraryProfile* made = nullptr;
    if (m_currentProfile == m_defaultProfile) {
        // The connection's profile becomes the user's under the new name,
        // saved as "<user data root>/<name>.txt" and kept by the catalogue,
        // which deletes it when the user does. The connection gets a default
        // profile again, read from its file, so another profile can be made
        // from it at once.
        CLibraryProfile* fresh = manager->createDefaultProfile(m_defaultProfilePath, false);
        // Checked before anything is altered, so on failure the old default profile keeps its
        // name, its flag and its place in the box.
        if (!fresh) {
            showProfileStatus(tr("The profile \"%1\" could not be made.").arg(name), true);
            return false;
        }
        made = m_currentProfile;
        made->setName(name);
        made->setDefaultProfile(false);
        // Swapped before the box is turned non-editable below: if that ends editing in the line
        // edit, onNewProfileAdded sees that the current profile is not the default and returns.
        m_defaultProfile = fresh;
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->setEditable(false);
        const int index = m_profileCombo->indexOfProfile(made);
        m_profileCombo->setItemText(index, made->name());
        // The new default takes index 0, which moves the profile just made from 0 to 1. That is
        // why the selection further down looks the index up again.
        m_profileCombo->insertItem(0, profileDisplayName(fresh), QVariant::fromValue<QObject*>(fresh));
    } else {
        // Any other profile is copied, entry by entry, as its file holds them.
        made = new CLibraryProfile(name, QString(), false);
        // Each entry is written as a profile file line and parsed back, giving the new profile
        // entries of its own. A line that does not parse gives null and is left out.
        for (const CMessage* entry : m_currentProfile->messages()) {
            if (CMessage* copy = CMessage::fromText(profileFileLine(entry)))
                made->addMessage(copy);
        }
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->addItem(made->name(), QVariant::fromValue<QObject*>(made));
    }
    // From here the manager holds the profile, which the list in fillProfileCombo is also drawn
    // from. m_agent is known to be set, as the manager came from it.
    manager->addUserProfile(made);
    QString error;
    const bool saved = m_agent->saveProfileFile(made, &error);
    {
        // Blocked because onProfileIndexChanged would emit profileOpened as well; it is emitted
        // once below, after m_currentProfile is set.
        const QSignalBlocker blocker(m_profileCombo);
        m_profileCombo->setCurrentIndex(m_profileCombo->indexOfProfile(made));
    }
    m_currentProfile = made;
    emit profileOpened();
    updateProfileButtons();
    if (saved)
        showProfileStatus(tr("Profile \"%1\" made and saved.").arg(name));
    else
        showProfileStatus(tr("Profile \"%1\" made, but its file could not be written (%2); Save Profile tries again.")
                              .arg(name, error),
                          true);
    return true;
}

bool CLoggingControlSliderProfiles::renameProfile(CLibraryProfile* profile, const QString& name)
{
    if (!profile || !m_agent)
        return false;
    // Kept before the call, since the agent gives the profile its new name and the status text
    // needs both.
    const QString oldName = profile->name();
    QString error;
    // A failed rename leaves the profile and its file as they were. Returning false makes
    // onProfileNameEntered keep the field open, so another name can be tried.
    if (!m_agent->renameUserProfile(profile, name, &error)) {
        showProfileStatus(error, true);
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return false;
    }
    const int index = m_profileCombo->indexOfProfile(profile);
    if (index >= 0)
        m_profileCombo->setItemText(index, profile->name());
    showProfileStatus(tr("Profile \"%1\" renamed to \"%2\".").arg(oldName, profile->name()));
    return true;
}

void CLoggingControlSliderProfiles::showProfileStatus(const QString& text, bool failed)
{
    m_profileStatusLabel->setStyleSheet(failed ? QStringLiteral("color:#e41c45;") : QStringLiteral("color:#00736f;"));
    m_profileStatusLabel->setText(text);
}

void CLoggingControlSliderProfiles::onNewProfileClicked()
{
    // A second press of the button closes the field again. Pressing New while a rename is open
    // switches the mode and empties the field instead.
    if (m_naming == ProfileNaming::eNew) {
        endProfileNaming();
        return;
    }
    m_naming = ProfileNaming::eNew;
    m_profileNameEdit->clear();
    m_profileNameEdit->setPlaceholderText(tr("Name of the new profile, then Enter"));
    m_profileNameEdit->show();
    m_profileNameEdit->setFocus(Qt::OtherFocusReason);
    showProfileStatus(tr("Type a name for a new profile made from \"%1\" and press Enter; Escape cancels.")
                          .arg(profileDisplayName(m_currentProfile)));
}

void CLoggingControlSliderProfiles::onRenameProfileClicked()
{
    if (m_naming == ProfileNaming::eRename) {
        endProfileNaming();
        return;
    }
    // Only the user's own profiles can be renamed; the button's state follows the same rule, and
    // this check holds even if the two are out of step.
    if (!m_currentProfile || m_currentProfile == m_defaultProfile || m_currentProfile->isInLibrary())
        return;
    m_naming = ProfileNaming::eRename;
    m_profileNameEdit->setText(m_currentProfile->name());
    m_profileNameEdit->selectAll();
    m_profileNameEdit->setPlaceholderText(tr("New name of the profile, then Enter"));
    m_profileNameEdit->show();
    m_profileNameEdit->setFocus(Qt::OtherFocusReason);
    showProfileStatus(tr("Type the new name of \"%1\" and press Enter; Escape cancels.").arg(m_currentProfile->name()));
}

void CLoggingControlSliderProfiles::onProfileNameEntered()
{
    if (m_naming == ProfileNaming::eNone)
        return;
    const QString name = m_profileNameEdit->text().trimmed();
    // Null stands for making a new profile, and the rest of the method chooses by it.
    CLibraryProfile* renamed = m_naming == ProfileNaming::eRename ? m_currentProfile : nullptr;
    // An unchanged name counts as a cancel, so no file is moved. A change of case only, such as
    // "Base" to "BASE", differs here and goes on as a rename.
    if (renamed && name == renamed->name()) {
        onProfileNamingCancelled();
        return;
    }
    const QString error = profileNameRefusal(name, renamed);
    if (!error.isEmpty()) {
        // The field stays open with the name, to be mended.
        showProfileStatus(error, true);
        CMessageBoxService::warning(this, tr("Profile Name"), error, QMessageBox::Ok);
        return;
    }
    const bool done = renamed ? renameProfile(renamed, name) : makeProfile(name);
    // The field closes only on success; the status text set by renameProfile or makeProfile stays,
    // as endProfileNaming does not touch it.
    if (done)
        endProfileNaming();
}

bool CLoggingControlSliderProfiles::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the name field leaves the profile as it was.
    if (watched == m_profileNameEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        onProfileNamingCancelled();
        // True consumes the key, so that a surrounding dialog that closes on Escape does not see
        // it.
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void CLoggingControlSliderProfiles::onProfileNamingCancelled()
{
    // Read first, because endProfileNaming resets the mode.
    const bool wasNaming = m_naming != ProfileNaming::eNone;
    endProfileNaming();
    if (wasNaming)
        showProfileStatus(tr("Nothing changed."));
}

// Can be called when no naming is open; it then has no visible effect, which lets callers skip the
// check.
void CLoggingControlSliderProfiles::endProfileNaming()
{
    m_naming = ProfileNaming::eNone;
    m_profileNameEdit->hide();
    m_profileNameEdit->clear();
}

// ---------------------------------------------------------------------------
// Saving, reloading, deleting

bool CLoggingControlSliderProfiles::saveProfile(bool askLibrary, QString* errorText)
{
    if (!m_currentProfile || !m_agent)
        return false;
    if (m_currentProfile->isInLibrary()) {
        // A library profile is written over only when the user says so.
        if (!askLibrary)
            return false;
        const QMessageBox::StandardButton answer = CMessageBoxService::question(
            this, tr("Download Default Profile"),
            tr("Default Profile '%1' already exists in the Library. Are you sure you want to overwrite the existing "
               "profile in the library?")
                .arg(m_currentProfile->name()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    return m_agent->saveProfileFile(m_currentProfile, errorText);
}

void CLoggingControlSliderProfiles::saveProfiles()
{
    // No question is asked on this path, so a library profile that is shown is passed over and its
    // file stays as it is.
    saveProfile(false);
    // The connection's own profile keeps its edits too when another is shown.
    if (m_defaultProfile && m_currentProfile != m_defaultProfile && m_agent)
        m_agent->saveProfileFile(m_defaultProfile);
}

void CLoggingControlSliderProfiles::onSaveProfile()
{
    QString error;
    const bool saved = saveProfile(true, &error);
    // An empty error means that nothing was tried or the user said no, which needs no message. A
    // text can only come from the agent's save, which is reached with a current profile, so the
    // name can be read here.
    if (!saved && !error.isEmpty())
        showProfileStatus(tr("Profile \"%1\" could not be saved (%2).").arg(m_currentProfile->name(), error), true);
    m_reloadButton->setEnabled(false);
}

void CLoggingControlSliderProfiles::onReloadProfile()
{
    if (!m_currentProfile)
        return;
    // Emitted before the reload so that listeners can let go of their pointers to the entries;
    // profileReloaded then tells them to take the new ones.
    emit entriesAboutToGo();
    m_currentProfile->reload();
    emit profileReloaded();
    m_reloadButton->setEnabled(false);
}

void CLoggingControlSliderProfiles::onDeleteProfile()
{
    auto* profile = qobject_cast<CLibraryProfile*>(m_profileCombo->currentProfile());
    if (!profile || profile == m_defaultProfile)
        return;
    endProfileNaming();
    // The name and the lock state are read now for the status text at the end, because the profile
    // may no longer exist once the manager has removed it.
    const QString deletedName = profile->name();
    const bool keepsFile = profile->isLocked();
    // Asked first: the profile's file is the user's.
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        this, tr("Delete Profile"), tr("Are you sure you want to delete the profile '%1'?").arg(profile->name()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // When the profile on show is deleted, its entries are given up first and the pointer cleared,
    // so nothing reaches them through m_currentProfile afterwards. Deleting one that is not
    // current leaves the view alone.
    if (m_currentProfile == profile) {
        emit entriesAboutToGo();
        m_currentProfile = nullptr;
    }
    m_profileCombo->removeProfile(profile);
    // A locked profile only leaves the list; its file and its place in the catalogue are kept.
    if (!profile->isLocked() && m_agent) {
        // The file goes before the catalogue entry, since the agent removes files only for
        // profiles that are still among the catalogue's user profiles.
        m_agent->deleteUserProfileFile(profile);
        if (m_agent->profileManager())
            m_agent->profileManager()->removeUserProfile(profile);
    }
    showProfileStatus(keepsFile ? tr("Profile \"%1\" taken off the list; its file is kept.").arg(deletedName)
                                : tr("Profile \"%1\" deleted.").arg(deletedName));
}
