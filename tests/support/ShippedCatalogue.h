#pragma once

#include <QString>

class CMessageDatabase;

// The project's Database.xml for a test: the file TARVIK_DATABASE names (ctest
// sets it), otherwise the one the build copies beside the test executables
// (bin/Database.xml), so that a test run by hand reads the same catalogue.
// Empty, with a warning naming where it looked, when neither exists.
QString shippedCataloguePath();

// Loads that catalogue into `database` (clear it when done: the catalogue
// lives in process-wide tables); false when it is missing or does not load.
bool loadShippedCatalogue(CMessageDatabase& database);
