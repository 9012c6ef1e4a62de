#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "CConfig.h"
#include "CConnectionTileWidget.h"
#include "DataFolders.h"
#include "PermissionsEnforced.h"
#include "XmlSettings.h"

// What the connection manager tests share: a throw-away user home, reading
// back written files, saving into a read-only file, and finding a tile by its
// connection's name.
namespace PageTest {

// Points the user's data and config folders into `home`, so a test never
// reads or writes the real ones; false when `home` could not be made.
inline bool useTemporaryHome(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    ensureAppDataFolder();
    return true;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the first element `tag` of the XML file at `path`.
inline QString elementText(const QString& path, const QString& tag)
{
    QDomDocument document;
    document.setContent(readAll(path));
    return document.elementsByTagName(tag).item(0).toElement().text();
}

// What became of a save into a file the user made read-only.
struct ReadOnlySave
{
    // Whether the program may still replace the file (it runs as root).
    bool replaceable = false;
    // What the settings files' problem handler was told.
    QStringList told;
};

// Runs `save` while the file at `path` is read-only and file permissions
// hold even for root; the file is writable again afterwards.
inline ReadOnlySave saveIntoReadOnlyFile(const QString& path, const std::function<void()>& save)
{
    ReadOnlySave result;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    setSettingsFileProblemHandler([&result](const QString& message) { result.told << message; });
    {
        PermissionsEnforced enforced;
        result.replaceable = QFileInfo(path).isWritable();
        save();
    }
    setSettingsFileProblemHandler({});
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return result;
}

inline CConnectionTileWidget* tileNamed(const QList<CConnectionTileWidget*>& tiles, const QString& name)
{
    for (CConnectionTileWidget* tile : tiles) {
        if (tile->config() && tile->config()->name() == name)
            return tile;
    }
    return nullptr;
}

} // namespace PageTest
