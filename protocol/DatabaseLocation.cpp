#include "DatabaseLocation.h"

#include <QDebug>
#include <QFile>

#include "CMessageDatabase.h"

bool loadDatabaseFromDirectory(CMessageDatabase& database, const QString& directory)
{
    const QString path = directory + QStringLiteral("/Database.xml");
    if (!QFile::exists(path)) {
        qDebug().noquote() << "**********Database.xml************ NOT FOUND";
        return false;
    }
    database.load(path);
    return true;
}
