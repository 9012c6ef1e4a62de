#include "CEventStatusHistoryStorage.h"

#include <QFileDialog>
#include <QStorageInfo>

namespace EventStatusHistoryStorage {
namespace {

qint64 machineFreeBytes(const QString& path)
{
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

QString machineFolderChooser(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

FreeSpaceSource& freeSpaceSource()
{
    static FreeSpaceSource source;
    return source;
}

FolderChooser& folderChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

void setFreeSpaceSource(FreeSpaceSource source)
{
    freeSpaceSource() = std::move(source);
}

void setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

qint64 freeBytes(const QString& path)
{
    return freeSpaceSource() ? freeSpaceSource()(path) : machineFreeBytes(path);
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return folderChooser() ? folderChooser()(parent, title, start) : machineFolderChooser(parent, title, start);
}

} // namespace EventStatusHistoryStorage
