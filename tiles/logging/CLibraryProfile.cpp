/*
 * Holds one profile's list of log commands, filled from a text file or from built-in lines, one
 * CMessage per line that parses. Both loaders hand their entries to addMessage, which numbers
 * them, and that number, not the pointer, is how removeMessage and replaceMessage find the entry
 * meant. A replaced entry moves to a second list, and the destructor deletes what both lists still
 * hold. The loaders only append, so a refresh has to go through reload(), which empties the list
 * first.
 */
#include "CLibraryProfile.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include "CMessage.h"
#include "DataFolders.h"
#include "ProfileFiles.h"
#include "TilesLoggingLogCategory.h"

namespace {

// The last component of a path, whichever separator it uses.
QString lastPathComponent(const QString& path)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // split() returns at least one element, so last() is valid even for an empty path. "a/b\c.txt"
    // gives "c.txt", and a path ending in a separator gives an empty name.
    return path.split(separators).last();
}

void deleteLastFirst(QList<CMessage*>& entries)
{
    // takeLast() removes the pointer before the delete, so the list holds no deleted entry at any
    // moment.
    while (!entries.isEmpty())
        delete entries.takeLast();
}

} // namespace

CLibraryProfile::CLibraryProfile(const QString& filePath, bool inLibrary, bool defaultProfile,
                                 QObject* parent)
    : QObject(parent)
    , m_name(lastPathComponent(filePath))
    , m_inLibrary(inLibrary)
    , m_defaultProfile(defaultProfile)
{
    const QFileInfo file(filePath);
    // An empty file counts as missing here, so a default profile then starts from the built-in
    // lines and any other profile starts without entries.
    if (file.isFile() && file.size() > 0) {
        loadFromFile();
    } else if (m_defaultProfile) {
        m_builtInLines = defaultLines();
        loadFromLines();
    }
}

CLibraryProfile::CLibraryProfile(const QString& name, const QString& catalogueFile,
                                 bool inLibrary, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_inLibrary(inLibrary)
    , m_catalogueFile(catalogueFile)
{
}

CLibraryProfile::~CLibraryProfile()
{
    deleteLastFirst(m_messages);
    deleteLastFirst(m_replaced);
}

QStringList CLibraryProfile::defaultLines()
{
    return {QStringLiteral("LOG RXSTATUSB ONCE"),   QStringLiteral("LOG RAWEPHEMB ONCHANGED"),
            QStringLiteral("LOG RANGEB ONTIME 1"),  QStringLiteral("LOG BESTPOSB ONTIME 1"),
            QStringLiteral("LOG RXCONFIGA ONCE"),   QStringLiteral("LOG VERSIONA ONCE")};
}

void CLibraryProfile::setName(const QString& name)
{
    if (name == m_name)
        return;
    const QString error = profileNameError(name);
    if (!error.isEmpty()) {
        qCWarning(lcTilesLogging).noquote() << error;
        return;
    }
    m_name = name;
}

QString CLibraryProfile::filePath() const
{
    // The catalogue file wins over the name, so setName() moves the file of a profile only while
    // it has no catalogue file.
    if (!m_catalogueFile.isEmpty())
        return m_catalogueFile;
    return profileFilePath(persistentLogFilesFolder(), m_name);
}

void CLibraryProfile::load()
{
    if (m_defaultProfile)
        loadFromLines();
    else
        loadFromFile();
}

void CLibraryProfile::reload()
{
    // Numbers are unique within the list, so removeMessage finds this very entry and the loop
    // ends. Numbering then starts again at 0.
    while (!m_messages.isEmpty())
        removeMessage(m_messages.last());
    if (!m_defaultProfile) {
        loadFromFile();
        return;
    }
    // A default profile read from its file at construction has no built-in
    // lines: reloading it reads the file again rather than emptying it.
    const QFileInfo file(filePath());
    if (file.isFile() && file.size() > 0) {
        loadFromFile();
        return;
    }
    if (m_builtInLines.isEmpty())
        m_builtInLines = defaultLines();
    loadFromLines();
}

void CLibraryProfile::loadFromFile()
{
    const QString path = filePath();
    m_folder = m_catalogueFile.isEmpty() ? persistentLogFilesFolder() : QFileInfo(m_catalogueFile).path();

    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // m_builtInLines is filled only for default profiles, so any other profile without a file
        // gets no entries here.
        loadFromLines();
        return;
    }

    // m_lines keeps the whole text, including the blank and unparsable lines that give no entry
    // below.
    setLines(readProfileFileLines(path));
    for (const QString& line : qAsConst(m_lines)) {
        if (line.isEmpty())
            continue;
        CMessage* entry = CMessage::fromText(line);
        if (!entry)
            continue;
        entry->setLocked(m_inLibrary);
        addMessage(entry);
    }
}

void CLibraryProfile::loadFromLines()
{
    for (const QString& line : qAsConst(m_builtInLines)) {
        if (CMessage* entry = CMessage::fromText(line))
            addMessage(entry);
    }
}

quint16 CLibraryProfile::nextNumber() const
{
    // One above the highest number in use, so that numbers stay unique after
    // removals and removeMessage and replaceMessage touch only the entry meant.
    int next = 0;
    // With 0, 1 and 4 in use the result is 5; an empty list gives 0.
    for (const CMessage* entry : m_messages)
        next = qMax(next, int(entry->getNumber()) + 1);
    return quint16(next);
}

void CLibraryProfile::addMessage(CMessage* message)
{
    // Adding an entry twice would make the destructor delete it twice.
    if (!message || m_messages.contains(message))
        return;
    if (m_inLibrary)
        message->setLocked(true);
    message->setNumber(nextNumber());
    m_messages.append(message);
}

bool CLibraryProfile::removeMessage(CMessage* message)
{
    if (!message)
        return false;
    for (int i = 0; i < m_messages.size(); ++i) {
        // Matched by number because a replaced entry, which the panel may pass in, is no longer in
        // m_messages. On success `message` is deleted, so the caller must drop its pointer;
        // without a match it is untouched.
        if (m_messages.at(i)->getNumber() != message->getNumber())
            continue;
        CMessage* held = m_messages.takeAt(i);
        // The panel may hand in the entry it shows while the profile holds a
        // replacement of it: both leave, neither is left dangling or leaked.
        if (held != message)
            delete held;
        deleteReplaced(message);
        return true;
    }
    return false;
}

void CLibraryProfile::deleteReplaced(CMessage* message)
{
    // Taken off the list before the delete, or the destructor would delete it again. An entry that
    // was not replaced is simply not found.
    m_replaced.removeAll(message);
    delete message;
}

bool CLibraryProfile::replaceMessage(CMessage* message)
{
    if (!message)
        return false;
    bool replaced = false;
    for (int i = 0; i < m_messages.size(); ++i) {
        CMessage* held = m_messages.at(i);
        // The caller must have given `message` the number of the entry it is to replace; the
        // position in the list stays the same.
        if (held == message || held->getNumber() != message->getNumber())
            continue;
        if (m_inLibrary)
            message->setLocked(true);
        m_messages[i] = message;
        if (!m_replaced.contains(held))
            m_replaced.append(held);
        replaced = true;
    }
    return replaced;
}
