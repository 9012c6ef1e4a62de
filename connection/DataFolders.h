#pragma once

#include <QString>

// Every folder and settings file the program reads or writes on the user's
// machine. Two roots: the per-user application data folder (the ".orv"
// settings files) and the user data root "<Documents>/OrvaneData" (captures,
// console exports, recordings, event files, saved data, command profiles).
// All paths use "/". Folder functions create the folder when it is missing and
// return its path whether or not that worked; the settings-file functions only
// build paths and create nothing. An empty location gives an empty path.

// Folders.
QString ensureAppDataFolder();
QString appDataFolder();
QString applicationFolder();
QString userDataRootFolder();
QString profilesFolder();
QString captureFolder();
QString consoleFolder();
QString dataLoggerFolder();
QString eventFolder();
QString saveDataFolder();
QString persistentLogFilesFolder();

// Settings files in the application data folder.
QString advancedStatusWindowSettingsFile();
QString positionModeWindowSettingsFile();
QString tileViewSettingsFile();
QString connectionWindowSettingsFile();
QString consoleSliderSettingsFile();
QString eventHistorySliderSettingsFile();
QString loggingControlSliderSettingsFile();
QString globalPreferencesFile();
QString globalDevicePreferencesFile();
QString softloadUpdateSettingsFile();

// The path rules on their own, for a given documents location: the user data
// root (empty for an empty location) and a named folder below a root (empty
// for an empty root). Neither creates anything.
namespace DataFolderPaths {
QString userDataRootIn(const QString& documentsLocation);
QString subFolderOf(const QString& root, const QString& folderName);
}
