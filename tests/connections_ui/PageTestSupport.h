#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "CConfig.h"
#include "CConnectionTileWidget.h"
#include "DataFolders.h"

// What the connection manager tests share: a throw-away user home, reading
// back written files, and finding a tile by its connection's name.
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

inline CConnectionTileWidget* tileNamed(const QList<CConnectionTileWidget*>& tiles, const QString& name)
{
    for (CConnectionTileWidget* tile : tiles) {
        if (tile->config() && tile->config()->name() == name)
            return tile;
    }
    return nullptr;
}

} // namespace PageTest
