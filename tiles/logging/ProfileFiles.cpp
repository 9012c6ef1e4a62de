#include "ProfileFiles.h"

#include <QDebug>
#include <QFile>

#include "CMessage.h"
#include "IAbstractProfile.h"
#include "NameRules.h"
#include "TilesLoggingLogCategory.h"
#include "XmlSettings.h"

namespace {

const char* const kProfileCatalogueExtension = ".txt";

} // namespace

QString profileNameError(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("A profile needs a name.");
    // A newline or NUL would cut the name short in the file system or split
    // it over two lines in the settings file; a reserved or overlong name
    // cannot be a file on Windows.
    const QString breach = nameRuleBreach(name, int(qstrlen(kProfileCatalogueExtension)));
    if (!breach.isEmpty())
        return QStringLiteral("The profile name \"%1\" cannot be used: %2.").arg(shownName(name), breach);
    return QString();
}

bool isPlainProfileName(const QString& name)
{
    return profileNameError(name).isEmpty();
}

QString profileFilePath(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty() || !isPlainProfileName(fileName))
        return QString();
    return QStringLiteral("%1/%2").arg(folder, fileName);
}

QString catalogueProfileFilePath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !isPlainProfileName(name))
        return QString();
    return QStringLiteral("%1/%2%3").arg(folder, name, QLatin1String(kProfileCatalogueExtension));
}

QStringList readProfileFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text mode drops the CR of CR LF on Windows only; drop it everywhere.
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString profileFileLine(const CMessage* entry)
{
    if (!entry)
        return QString();
    switch (entry->getKind()) {
    case CMessage::eKindLog:
        return entry->getParameters();
    case CMessage::eKindCommand:
        return CMessage::toCommand(entry);
    default:
        return QString();
    }
}

bool writeProfileFile(const IAbstractProfile& profile, const QString& path, QString* errorText)
{
    if (path.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("The profile has no file.");
        return false;
    }
    QByteArray text;
    for (const CMessage* entry : profile.messages()) {
        const QString line = profileFileLine(entry);
        if (!line.isEmpty())
            text += line.toUtf8() + '\n';
    }
    // Every byte reaches the disk before the old file is replaced: a full
    // disk keeps the old file, and the reason is the system's.
    QString error;
    if (!writeFileAtomically(path, text, &error, true)) {
        qCDebug(lcTilesLogging) << "Profile file could not be written:" << path << error;
        if (errorText)
            *errorText = error;
        return false;
    }
    return true;
}
