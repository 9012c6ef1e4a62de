#include "ShippedCatalogue.h"

#include <QFileInfo>

#include "CMessageDatabase.h"
#include "DatabaseLocation.h"

bool loadShippedCatalogue(CMessageDatabase& database)
{
    const QString path = qEnvironmentVariable("TARVIK_DATABASE");
    if (path.isEmpty())
        return false;
    return loadDatabaseFromDirectory(database, QFileInfo(path).absolutePath());
}
