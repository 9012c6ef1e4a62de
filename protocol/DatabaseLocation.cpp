/*
 * Joins the directory and the fixed file name, and touches the database only once the file is
 * known to exist.
 */
#include "DatabaseLocation.h"

#include <QDebug>
#include <QFile>

#include "CMessageDatabase.h"
#include "ProtocolLogCategory.h"

bool loadDatabaseFromDirectory(CMessageDatabase& database, const QString& directory)
{
    // The separator is added here: "/data" gives "/data/Database.xml".
    const QString path = directory + QStringLiteral("/Database.xml");
    if (!QFile::exists(path)) {
        qCWarning(lcProtocol).noquote() << "**********Database.xml************ NOT FOUND";
        return false;
    }
    database.load(path);
    return true;
}
