#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CLibraryProfile;

// The catalogue of command profiles: one profile per "*.txt" file of the
// application data folder (library profiles, locked) and of the user data
// root (user profiles), built once at construction. Owns its profiles.
// GUI thread only.
class CProfileManager : public QObject
{
    Q_OBJECT

public:
    explicit CProfileManager(QObject* parent = nullptr);
    // The two folders given explicitly (tests, or a relocated data root).
    CProfileManager(const QString& libraryFolder, const QString& userFolder,
                    QObject* parent = nullptr);
    ~CProfileManager() override;

    // Library profiles first, then user profiles, each in catalogue order.
    QList<CLibraryProfile*> allProfiles() const;
    QList<CLibraryProfile*> libraryProfiles() const { return m_libraryProfiles; }
    QList<CLibraryProfile*> userProfiles() const { return m_userProfiles; }

    // Names compare ignoring case.
    bool hasLibraryProfile(const QString& name) const;
    bool hasUserProfile(const QString& name) const;

    // Takes the profile out of the user profiles and deletes it; false when
    // it is not one of them.
    bool removeUserProfile(QObject* profile);
    // Takes a profile the user made in this session into the user profiles,
    // and with it its ownership; nothing for null or a profile already held.
    void addUserProfile(CLibraryProfile* profile);

    // A new default profile for `path` owned by the caller; null when `locked`
    // is set or the path's file name is not a plain profile name.
    CLibraryProfile* createDefaultProfile(const QString& path, bool locked) const;

private:
    static QList<CLibraryProfile*> catalogue(const QString& folder, bool inLibrary);

    QList<CLibraryProfile*> m_libraryProfiles;
    QList<CLibraryProfile*> m_userProfiles;
};
