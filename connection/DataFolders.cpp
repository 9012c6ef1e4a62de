/*
 * Builds the program's paths by joining fixed names to a location that Qt reports. Folders under
 * the documents location pass through userDataRootFolder() and then userDataSubFolder(), which
 * create what is missing on the way, while settingsFile() only joins strings. An empty location is
 * handed on as an empty path at each step, because joining it would give a path such as "/Capture"
 * at the top of the file system.
 */
#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// The maker word names the user data root: "%1Data".
const char* const kMakerWord = "Orvane";
const char* const kUserDataRootPattern = "%1Data";

const char* const kCaptureFolderName = "Capture";
const char* const kConsoleFolderName = "Console";
const char* const kDataLoggerFolderName = "DataLogger";
const char* const kEventFolderName = "Event";
const char* const kSaveDataFolderName = "SaveData";
const char* const kPersistentLogFilesFolderName = "PersistentLogFiles";

QString writableLocation(QStandardPaths::StandardLocation location)
{
    return QDir::fromNativeSeparators(QStandardPaths::writableLocation(location));
}

// Creates the folder with its missing parents; the path comes back either way.
QString ensured(const QString& folder)
{
    // QDir takes an empty path for the working directory, so it is kept out here. The result of
    // mkpath is dropped: a caller notices a failure only when it uses the folder.
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

// A settings file beside the others; the folder is not created.
QString settingsFile(const char* fileName)
{
    // This location contains the organisation and application names, so both must be set on
    // QCoreApplication before the first call, or the files are looked for elsewhere.
    const QString folder = writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QLatin1String(fileName);
}

QString userDataSubFolder(const char* folderName)
{
    const QString root = userDataRootFolder();
    return ensured(DataFolderPaths::subFolderOf(root, QLatin1String(folderName)));
}

} // namespace

QString DataFolderPaths::userDataRootIn(const QString& documentsLocation)
{
    if (documentsLocation.isEmpty())
        return QString();
    // Only the pattern goes through arg(), so a '%' in the documents path stays untouched.
    // "/home/u/Documents" gives "/home/u/Documents/OrvaneData".
    return QDir::fromNativeSeparators(documentsLocation) + QLatin1Char('/')
           + QString::fromLatin1(kUserDataRootPattern).arg(QLatin1String(kMakerWord));
}

QString DataFolderPaths::subFolderOf(const QString& root, const QString& folderName)
{
    if (root.isEmpty())
        return QString();
    // The two-argument arg() fills both places in one pass; with chained calls, a "%2" inside the
    // root would be replaced as well.
    return QStringLiteral("%1/%2").arg(root, folderName);
}

QString ensureAppDataFolder()
{
    return ensured(writableLocation(QStandardPaths::AppDataLocation));
}

QString appDataFolder()
{
    return ensureAppDataFolder();
}

QString applicationFolder()
{
    // Needs an existing QCoreApplication object; without one Qt returns an empty string.
    return QCoreApplication::applicationDirPath();
}

QString userDataRootFolder()
{
    return ensured(DataFolderPaths::userDataRootIn(writableLocation(QStandardPaths::DocumentsLocation)));
}

QString profilesFolder()
{
    return userDataRootFolder();
}

QString captureFolder() { return userDataSubFolder(kCaptureFolderName); }
QString consoleFolder() { return userDataSubFolder(kConsoleFolderName); }
QString dataLoggerFolder() { return userDataSubFolder(kDataLoggerFolderName); }
QString eventFolder() { return userDataSubFolder(kEventFolderName); }
QString saveDataFolder() { return userDataSubFolder(kSaveDataFolderName); }

QString persistentLogFilesFolder()
{
    const QString folder = writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QLatin1String(kPersistentLogFilesFolderName);
}

// The names below are those of files already on users' disks: under a changed name, earlier
// settings are no longer found.
QString advancedStatusWindowSettingsFile() { return settingsFile("AdvancedStatusWindow.orv"); }
QString positionModeWindowSettingsFile() { return settingsFile("PositionModeWindow.orv"); }
QString tileViewSettingsFile() { return settingsFile("TileViewSettings.orv"); }
QString connectionWindowSettingsFile() { return settingsFile("ConnectionWindow.orv"); }
QString consoleSliderSettingsFile() { return settingsFile("ConsoleSlider.orv"); }
QString eventHistorySliderSettingsFile() { return settingsFile("EventHistorySlider.orv"); }
QString loggingControlSliderSettingsFile() { return settingsFile("LoggingControlSlider.orv"); }
QString globalPreferencesFile() { return settingsFile("TarvikGlobalPreferences.orv"); }
// "Deivce" is how existing files are spelled; keep it.
QString globalDevicePreferencesFile() { return settingsFile("TarvikGlobalDeivcePreferences.orv"); }
QString softloadUpdateSettingsFile() { return settingsFile("SoftloadUpdate.orv"); }
