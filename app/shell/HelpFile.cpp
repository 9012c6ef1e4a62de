/*
 * Maps a type and a name to a help document on disk, and hands URLs to an opener. resolve()
 * canonicalises before it compares, so links and ".." are already resolved when the folder prefix
 * is checked.
 */
#include "HelpFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kHelpFolder = QStringLiteral("help");
const QStringList kDocumentSuffixes{QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("pdf")};

HelpFile::Opener& opener()
{
    static HelpFile::Opener instance;
    return instance;
}
} // namespace

QString HelpFile::resolve(const QString& applicationFolder, const QString& type, const QString& name)
{
    // Empty when the folder does not exist.
    const QString helpFolder = QFileInfo(applicationFolder + QLatin1Char('/') + kHelpFolder).canonicalFilePath();
    if (helpFolder.isEmpty())
        return QString();
    const QFileInfo file(helpFolder + QLatin1Char('/') + type + QLatin1Char('/') + name);
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return QString();
    // The added slash keeps a sibling folder such as "help2" from matching the prefix "help".
    if (!canonical.startsWith(helpFolder + QLatin1Char('/')))
        return QString();
    if (!kDocumentSuffixes.contains(QFileInfo(canonical).suffix().toLower()))
        return QString();
    return canonical;
}

void HelpFile::setOpener(Opener replacement)
{
    opener() = std::move(replacement);
}

bool HelpFile::open(const QUrl& url)
{
    // An installed function replaces the desktop call entirely, including its result.
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}
