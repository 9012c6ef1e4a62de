/*
 * Scans two folders for profile files, keeps the resulting objects in two lists, and answers
 * lookups and changes on them. The constructor builds both lists through catalogue() first and
 * only then loads the files. The lists are the record of ownership: a profile added later loses
 * its QObject parent, and the destructor deletes whatever the lists still hold. Lists handed out
 * are copies of the pointers, so a copy does not notice when removeUserProfile() deletes a
 * profile.
 */
#include "CProfileManager.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

#include "CLibraryProfile.h"
#include "DataFolders.h"
#include "ProfileFiles.h"
#include "TilesLoggingLogCategory.h"

namespace {

const char* const kCatalogueFilter = "*.txt";
const char* const kCatalogueExtension = ".txt";

bool containsName(const QList<CLibraryProfile*>& profiles, const QString& name)
{
    for (const CLibraryProfile* profile : profiles) {
        if (profile->name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Each pointer leaves the list before its profile is deleted, so the list never holds a dead one.
void deleteLastFirst(QList<CLibraryProfile*>& profiles)
{
    while (!profiles.isEmpty())
        delete profiles.takeLast();
}

} // namespace

CProfileManager::CProfileManager(QObject* parent)
    : CProfileManager(appDataFolder(), profilesFolder(), parent)
{
}

CProfileManager::CProfileManager(const QString& libraryFolder, const QString& userFolder,
                                 QObject* parent)
    : QObject(parent)
    , m_libraryProfiles(catalogue(libraryFolder, true))
    , m_userProfiles(catalogue(userFolder, false))
{
    for (CLibraryProfile* profile : allProfiles())
        profile->loadFromFile();
}

CProfileManager::~CProfileManager()
{
    deleteLastFirst(m_libraryProfiles);
    deleteLastFirst(m_userProfiles);
}

QList<CLibraryProfile*> CProfileManager::catalogue(const QString& folder, bool inLibrary)
{
    QList<CLibraryProfile*> profiles;
    // QDir takes an empty path as the working directory, whose text files would otherwise be
    // listed as profiles.
    if (folder.isEmpty())
        return profiles;
    const QDir dir(folder);
    if (!dir.exists())
        return profiles;
    // The filter ignores case, so "ROVER.TXT" is listed too; cutting by length below still fits, 9
    // characters less 4 leaving "ROVER".
    const QStringList files = dir.entryList({QLatin1String(kCatalogueFilter)}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // The file name without its ".txt": a profile saved as "Rover.v2"
        // comes back as "Rover.v2", not as a second "Rover".
        const QString name = file.left(file.size() - int(qstrlen(kCatalogueExtension))).trimmed();
        // A file whose name no profile may have (a device name Windows
        // reserves, a text-direction character) is left out, not shown.
        const QString error = profileNameError(name);
        if (!error.isEmpty()) {
            qCWarning(lcTilesLogging).noquote() << error;
            continue;
        }
        profiles.append(new CLibraryProfile(name, dir.filePath(file), inLibrary));
    }
    return profiles;
}

QList<CLibraryProfile*> CProfileManager::allProfiles() const
{
    return m_libraryProfiles + m_userProfiles;
}

bool CProfileManager::hasLibraryProfile(const QString& name) const
{
    return containsName(m_libraryProfiles, name);
}

bool CProfileManager::hasUserProfile(const QString& name) const
{
    return containsName(m_userProfiles, name);
}

bool CProfileManager::removeUserProfile(QObject* profile)
{
    for (int i = 0; i < m_userProfiles.size(); ++i) {
        // Compares addresses without touching the object; a library profile is not in this list
        // and gives false.
        if (m_userProfiles.at(i) == profile) {
            delete m_userProfiles.takeAt(i);
            return true;
        }
    }
    return false;
}

void CProfileManager::addUserProfile(CLibraryProfile* profile)
{
    if (!profile || m_userProfiles.contains(profile) || m_libraryProfiles.contains(profile))
        return;
    // If a parent stayed in place, its destruction would delete the profile while the list still
    // holds it, and the destructor would then delete it a second time.
    profile->setParent(nullptr);
    m_userProfiles.append(profile);
}

CLibraryProfile* CProfileManager::createDefaultProfile(const QString& path, bool locked) const
{
    if (locked)
        return nullptr;
    // The profile is named after the path's last component; a ".." anywhere
    // in the path would let its file lie outside the profile folder.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Both separators count. An empty path still gives one empty component, so last() below has
    // something to return.
    const QStringList components = path.split(separators);
    // Matches whole components: "a/../Rover" is refused here, while "Rover..v2" passes this test.
    if (components.contains(QLatin1String(".."))) {
        qCWarning(lcTilesLogging).noquote() << QStringLiteral("The profile path \"%1\" cannot be used: it must "
                                               "not hold \"..\".").arg(path);
        return nullptr;
    }
    const QString error = profileNameError(components.last());
    if (!error.isEmpty()) {
        qCWarning(lcTilesLogging).noquote() << error;
        return nullptr;
    }
    return new CLibraryProfile(path, false, true);
}
