#pragma once

#include <QString>

class CMessageDatabase;

// What start-up loads from the application directory: Database.xml into the
// catalogue and, only when it exists, the resource fonts (Roboto Medium at 9
// points becomes the application font) and the theme file. Without
// Database.xml a warning is written and fonts and theme stay untouched.
// Returns whether Database.xml was found.
bool loadStartupResources(CMessageDatabase& database, const QString& applicationDirectory);

constexpr int kApplicationFontPointSize = 9;
