#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

class CConnectionManager;

// "connectionsettings.orv" in the application data folder keeps the user's
// connections between runs:
//   <connectionSettings>
//       <connection>
//           <name>COM3</name>
//           <type>Serial</type>
//           ...the device settings' own elements...
//       </connection>
//   </connectionSettings>
// An entry is identified by its name and its kind together. GUI thread only.

QString connectionSettingsFilePath();

// Kind texts: 0 "Serial", 1 "USB", 2 "Network", 3 "File", compared exactly;
// any other text gives -1 and any other kind an empty text.
int connectionTypeFromText(const QString& text);
QString connectionTypeToText(int kind);

// Registers every `connection` entry under `root` whose name is not yet
// registered, as a history connection with its stored device settings.
// Returns how many connections were registered.
int registerConnectionEntries(CConnectionManager& registry, const QDomElement& root);

// Start-up reading: registers every entry whose name is not yet registered, as
// a history connection with its stored device settings. Returns how many
// connections were registered. The file itself is never changed.
int readKnownConnections(CConnectionManager& registry);

// What start-up does: the known connections, then one for every serial port present.
void loadKnownConnections(CConnectionManager& registry);

namespace ConnectionSettingsFile {

const char* const kFileName = "connectionsettings.orv";
const char* const kRootTag = "connectionSettings";
const char* const kEntryTag = "connection";
const char* const kNameTag = "name";
const char* const kTypeTag = "type";

// An entry's name (the text of its first `name` child, empty without one) and
// kind (from its first `type` child, -1 without one).
QString entryName(const QDomNode& entry);
int entryKind(const QDomNode& entry);
// The root's first `connection` child with exactly that name and kind, or null.
QDomNode findEntry(const QDomNode& root, const QString& name, int kind);

// The file as read for a change.
struct Contents
{
    enum State { Usable, Unreadable, NotOurs };
    State state = Usable;
    QDomDocument document;  // empty for a missing or empty file
    QString problem;        // why the file is not ours (parse error or foreign root)
};
Contents read(const QString& path);

// Moves a file that could not be used out of the way, under a name that says
// so, so that the user's entries in it can still be recovered. False when it
// could not be moved.
bool setAside(const QString& path, const QString& problem);

} // namespace ConnectionSettingsFile
