#pragma once

#include <QString>

// Names that come from the user or from stored files and become file names
// (recordings, command profiles). The program runs on Windows: a name must be
// usable there, whichever system it was typed on.
// A file name takes at most 255 bytes of UTF-8 on Linux and 255 UTF-16
// units on Windows, which are never more than its UTF-8 bytes.
constexpr int kMaxFileNameBytes = 255;

// Empty when `name` is usable; otherwise why it is not, as a clause that
// follows "cannot be used: ", without a final full stop. `addedBytes`: what
// the program adds to the name in the file name it writes (extension,
// timestamp, split number), counted against kMaxFileNameBytes.
QString nameRuleBreach(const QString& name, int addedBytes);

// `name` as it can be shown inside a message: control and text-direction
// characters become '?', so the message reads as written, and a long name
// is cut short with "...".
QString shownName(const QString& name);
