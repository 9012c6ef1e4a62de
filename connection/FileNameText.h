#pragma once

#include <QString>

// `text` with only the characters that are safe in a file name on every
// system: letters, digits, '-', '_' and '.' (never "..", never a leading
// '.'); everything else is dropped. For receiver-reported text (a serial
// number) that goes into the names of recordings, captures and profiles.
QString fileNameSafeText(const QString& text);
