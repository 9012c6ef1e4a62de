/*
 * Reads the stored connections in two ways. At start-up the entries go straight into the registry,
 * and a file that cannot be opened or parsed counts as having none. For a change, read() instead
 * tells a usable file from an unreadable or foreign one, so that the caller can have setAside move
 * the file away before a new one is written. Both ways rely on the same tag names and kind table.
 */
#include "ConnectionSettingsFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "ConnectionLogCategory.h"
#include "DataFolders.h"
#include "XmlSettings.h"

namespace {

struct KindText
{
    int kind;
    const char* text;
};

// One table, read both ways.
const KindText kKindTexts[] = {
    {0, "Serial"},
    {1, "USB"},
    {2, "Network"},
    {3, "File"},
};

} // namespace

QString connectionSettingsFilePath()
{
    const QString folder = appDataFolder();
    // Without this test the path would become "/" plus the file name, in the root folder; read()
    // reports an empty path as Unreadable.
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QLatin1String(ConnectionSettingsFile::kFileName);
}

int connectionTypeFromText(const QString& text)
{
    for (const KindText& entry : kKindTexts) {
        if (text == QLatin1String(entry.text))
            return entry.kind;
    }
    return -1;
}

QString connectionTypeToText(int kind)
{
    for (const KindText& entry : kKindTexts) {
        if (kind == entry.kind)
            return QLatin1String(entry.text);
    }
    return QString();
}

QString ConnectionSettingsFile::entryName(const QDomNode& entry)
{
    return entry.firstChildElement(QLatin1String(kNameTag)).text();
}

int ConnectionSettingsFile::entryKind(const QDomNode& entry)
{
    const QDomElement type = entry.firstChildElement(QLatin1String(kTypeTag));
    // A missing type and an unknown type text both give -1, so the two cannot be told apart by
    // kind.
    return type.isNull() ? -1 : connectionTypeFromText(type.text());
}

QDomNode ConnectionSettingsFile::findEntry(const QDomNode& root, const QString& name, int kind)
{
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // The tag test skips comments and other elements. Name and kind must both match, so "COM3"
        // as Serial and "COM3" as USB are different entries.
        if (node.nodeName() == QLatin1String(kEntryTag) && entryName(node) == name && entryKind(node) == kind)
            return node;
    }
    return QDomNode();
}

ConnectionSettingsFile::Contents ConnectionSettingsFile::read(const QString& path)
{
    Contents contents;
    QFile file(path);
    // The file is opened inside this condition. A missing file skips the open and falls through to
    // the isOpen test below, which returns the default Usable state with an empty document.
    if (path.isEmpty() || (file.exists() && !file.open(QIODevice::ReadOnly | QIODevice::Text))) {
        contents.state = Contents::Unreadable;
        return contents;
    }
    if (!file.isOpen())
        return contents; // missing: no connections yet
    const QByteArray bytes = file.readAll();
    // Tested before parsing, because the parser reports an error for text without a root element
    // and a blank file would end up as NotOurs.
    if (bytes.trimmed().isEmpty())
        return contents; // an empty file means no connections

    QString error;
    int line = 0;
    int column = 0;
    if (!contents.document.setContent(bytes, &error, &line, &column)) {
        contents.state = Contents::NotOurs;
        contents.problem = QStringLiteral("%1 at line %2, column %3").arg(error).arg(line).arg(column);
        // Drops whatever the failed parse left, so a NotOurs result does not carry part of a tree.
        contents.document = QDomDocument();
        return contents;
    }
    const QDomElement root = contents.document.documentElement();
    if (!root.isNull() && root.tagName() != QLatin1String(kRootTag)) {
        contents.state = Contents::NotOurs;
        contents.problem = QStringLiteral("its root element is <%1>, not <%2>").arg(root.tagName(), QLatin1String(kRootTag));
        // The foreign tree is dropped too; only the problem text tells what was found.
        contents.document = QDomDocument();
    }
    return contents;
}

bool ConnectionSettingsFile::setAside(const QString& path, const QString& problem)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = QStringLiteral("%1.unreadable-%2").arg(path, stamp);
    // The stamp is only exact to the second, so a second file set aside within it gets the ending
    // "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1.unreadable-%2-%3").arg(path, stamp).arg(n);
    // QFile::rename does not overwrite an existing file. On failure the caller gets false and must
    // not write to this path, since the user's entries may still be there.
    if (!QFile::rename(path, aside)) {
        qCDebug(lcConnection) << "The connection settings file" << path << "cannot be read (" << problem
                 << ") and could not be set aside; it is left unchanged and nothing is written";
        reportSettingsFileProblem(
            QStringLiteral("The connection settings file \"%1\" cannot be read (%2) and could not be moved aside. "
                           "It is left unchanged and the connection is not stored.")
                .arg(QDir::toNativeSeparators(path), problem));
        return false;
    }
    qCDebug(lcConnection) << "The connection settings file" << path << "cannot be read (" << problem
             << "); it was kept as" << aside << "and a new file is started";
    reportSettingsFileProblem(
        QStringLiteral("The connection settings file \"%1\" cannot be read (%2). It was kept as \"%3\" and a new "
                       "file is started; the connections stored in the old file can be recovered from it.")
            .arg(QDir::toNativeSeparators(path), problem, QDir::toNativeSeparators(aside)));
    return true;
}

int readKnownConnections(CConnectionManager& registry)
{
    const QString path = connectionSettingsFilePath();
    QFile file(path);
    if (!file.exists())
        return 0;
    QDomDocument document;
    // Parsing is tried only once the file is open; either failure is logged and counts as no
    // connections.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !document.setContent(&file)) {
        qCDebug(lcConnection) << "Problem in setting the persistent settings content to the DOM document";
        return 0;
    }
    // With a different root tag this passes a null element, whose loop over children runs zero
    // times and gives 0.
    return registerConnectionEntries(
        registry, document.firstChildElement(QLatin1String(ConnectionSettingsFile::kRootTag)));
}

int registerConnectionEntries(CConnectionManager& registry, const QDomElement& root)
{
    int registered = 0;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String(ConnectionSettingsFile::kEntryTag))
            continue;
        const QString name = ConnectionSettingsFile::entryName(node);
        // With two entries named "COM3", the first is registered and the second skipped, even if
        // its kind differs.
        if (!registry.addConnection(name, ConnectionSettingsFile::entryKind(node)))
            continue;
        // Counted before the device settings are read, so an entry whose settings fail to load
        // stays registered and is included.
        ++registered;
        // Used without a null test, relying on the addConnection that has just succeeded for this
        // name.
        CConfig* connection = registry.findConnection(name);
        connection->setSection(CConfig::eHistoryConnection);
        if (!connection->readDeviceSettings(node.toElement()))
            qCDebug(lcConnection) << "Unable to read connecion settings";
    }
    return registered;
}

void loadKnownConnections(CConnectionManager& registry)
{
    // Stored entries go first, while their names are free; an entry whose name is already
    // registered would be skipped along with its stored settings.
    readKnownConnections(registry);
    registry.updatePhysicalPorts();
}
