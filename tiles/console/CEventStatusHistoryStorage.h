#pragma once

#include <functional>

#include <QString>

class QWidget;

// What the event history asks of the machine outside the program: the free
// space of a drive and a folder chosen by the user. Tests replace both.
// GUI thread only.
namespace EventStatusHistoryStorage {

constexpr qint64 kBytesPerMiB = 1048576;
// Below this many whole MiB free no event file is started.
constexpr qint64 kMinimumFreeMiB = 100;

// Bytes free on the drive holding `path`; negative when its storage
// information is not valid or not ready.
using FreeSpaceSource = std::function<qint64(const QString& path)>;
// The chosen directory, or an empty text when the user cancelled.
using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;

// An empty function restores the machine's own.
void setFreeSpaceSource(FreeSpaceSource source);
void setFolderChooser(FolderChooser chooser);

qint64 freeBytes(const QString& path);
QString chooseFolder(QWidget* parent, const QString& title, const QString& start);

} // namespace EventStatusHistoryStorage
