#pragma once

class CMessageDatabase;

// Loads the project's Database.xml named by TARVIK_DATABASE into `database`
// (clear it when done: the catalogue lives in process-wide tables);
// false when the variable is not set or the file does not load.
bool loadShippedCatalogue(CMessageDatabase& database);
