#pragma once

#include <QString>

class CMessageDatabase;

// Loads "<directory>/Database.xml" into `database` when the file exists.
// A missing file is only reported on the debug output; the catalogue then
// stays empty and every lookup answers its default. Returns whether it loaded.
bool loadDatabaseFromDirectory(CMessageDatabase& database, const QString& directory);
