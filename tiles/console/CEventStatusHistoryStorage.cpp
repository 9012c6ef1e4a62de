/*
 * Answers how many bytes are free at a path and which folder the user picks, each through a
 * replaceable function: the free-space source is kept here, the chooser is handed to
 * CFileChooserService.
 */
#include "CEventStatusHistoryStorage.h"

#include "CFileChooserService.h"

#include <QStorageInfo>

namespace EventStatusHistoryStorage {
namespace {

qint64 machineFreeBytes(const QString& path)
{
    const QStorageInfo storage(path);
    // An unknown amount is reported as -1, so that callers can tell it from the 0 of a full drive.
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

FreeSpaceSource& freeSpaceSource()
{
    static FreeSpaceSource source;
    return source;
}

} // namespace

void setFreeSpaceSource(FreeSpaceSource source)
{
    freeSpaceSource() = std::move(source);
}

void setFolderChooser(FolderChooser chooser)
{
    // An empty function wrapped in the lambda would throw when called, so it is passed on as an
    // empty handler instead.
    if (!chooser) {
        CFileChooserService::setHandler({});
        return;
    }
    CFileChooserService::setHandler([chooser](const CFileChooserService::Request& request) {
        return chooser(request.parent, request.caption, request.path);
    });
}

qint64 freeBytes(const QString& path)
{
    return freeSpaceSource() ? freeSpaceSource()(path) : machineFreeBytes(path);
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return CFileChooserService::getExistingDirectory(parent, title, start);
}

} // namespace EventStatusHistoryStorage
