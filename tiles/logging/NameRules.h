#pragma once

#include <QString>

// Names that come from the user or from stored files and become file names
// (recordings, command profiles). The program runs on Windows: a name must be
// usable there, whichever system it was typed on.
constexpr int kMaxUserNameLength = 200;

// Empty when `name` is usable; otherwise why it is not, as a clause that
// follows "cannot be used: ", without a final full stop.
QString nameRuleBreach(const QString& name);

// `name` as it can be shown inside a message: control and text-direction
// characters become '?', so the message reads as written, and a long name
// is cut short with "...".
QString shownName(const QString& name);
