#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The help file: "help/<type>/<name>" beside the executable, from the theme's
// HelpFileType and HelpFileName. Since both come from the theme file, the
// path is canonicalised and accepted only when it stays inside the "help"
// folder and names a document (.htm, .html or .pdf).
namespace HelpFile {

// The canonical path of the help document, or empty when it is missing,
// outside the help folder or not a document type.
QString resolve(const QString& applicationFolder, const QString& type, const QString& name);

// Opens a local file with the desktop's handler; true when it was handed over.
// Tests install a recording stand-in; an empty function restores the desktop.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);
bool open(const QUrl& url);

} // namespace HelpFile
