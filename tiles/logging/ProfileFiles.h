#pragma once

#include <QString>
#include <QStringList>

class CMessage;
class IAbstractProfile;

// A profile name is a plain file name: it names a file inside one profile
// folder and nothing else. The empty text when `name` is acceptable;
// otherwise the message to show the user.
QString profileNameError(const QString& name);
bool isPlainProfileName(const QString& name);

// "<folder>/<fileName>"; empty when the file name is not a plain profile name.
QString profileFilePath(const QString& folder, const QString& fileName);
// A catalogue profile's file, "<folder>/<name>.txt"; empty for a name that is
// not plain.
QString catalogueProfileFilePath(const QString& folder, const QString& name);

// The lines of a profile file: read whole in text mode, decoded as UTF-8 and
// split at every line feed. Empty when the file cannot be read.
QStringList readProfileFileLines(const QString& path);

// The line a profile file holds for an entry: a LOG entry's parameters (the
// line it came from), a command's text form; empty for anything else.
QString profileFileLine(const CMessage* entry);

// Writes the profile's entries, one line each (empty lines skipped), to
// `path`. The file is replaced only once the whole text is written; false
// when it could not be written, with the reason in `errorText`.
bool writeProfileFile(const IAbstractProfile& profile, const QString& path, QString* errorText = nullptr);
