#pragma once

#include <QString>

class CMessageDatabase;

// Loads "<directory>/Database.xml" into `database` when the file exists.
// A missing file is only reported, as a warning; the catalogue then
// stays empty and every lookup answers its default. Returns whether it loaded.
bool loadDatabaseFromDirectory(CMessageDatabase& database, const QString& directory);
