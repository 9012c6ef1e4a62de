/*
 * Finds the catalogue file for a test and loads it, handing the loader the folder that holds the
 * file.
 */
#include "ShippedCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include "CMessageDatabase.h"
#include "DatabaseLocation.h"

QString shippedCataloguePath()
{
    const QString named = qEnvironmentVariable("TARVIK_DATABASE");
    if (!named.isEmpty()) {
        // A named file that is missing ends the search here instead of falling back to the copy
        // beside the executable, so a mistyped path cannot quietly select another catalogue.
        if (QFileInfo::exists(named))
            return QFileInfo(named).absoluteFilePath();
        qWarning().noquote() << "TARVIK_DATABASE names" << named << "which does not exist";
        return QString();
    }
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Database.xml"));
    if (QFileInfo::exists(beside))
        return beside;
    qWarning().noquote() << "No catalogue: TARVIK_DATABASE is not set and" << beside << "does not exist";
    return QString();
}

bool loadShippedCatalogue(CMessageDatabase& database)
{
    const QString path = shippedCataloguePath();
    if (path.isEmpty())
        return false;
    return loadDatabaseFromDirectory(database, QFileInfo(path).absolutePath());
}
