#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "IAbstractProfile.h"

class CMessage;

// One command profile. Its entries live in "<persistent log files>/<name>";
// a catalogue profile reads the catalogue file it was found as instead. The
// profile owns its entries. GUI thread only.
class CLibraryProfile : public QObject, public IAbstractProfile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractProfile)

public:
    // `filePath` gives the name (its last component) and, when a non-empty
    // file exists there, the entries; a default profile whose file is missing
    // or empty falls back to the built-in lines.
    CLibraryProfile(const QString& filePath, bool inLibrary, bool defaultProfile,
                    QObject* parent = nullptr);
    // A profile of the catalogue, named `name`, whose entries are read from
    // `catalogueFile` by loadFromFile; nothing is read at construction.
    CLibraryProfile(const QString& name, const QString& catalogueFile, bool inLibrary,
                    QObject* parent = nullptr);
    ~CLibraryProfile() override;

    // A name that is not a plain file name is refused (a warning, no change).
    void setName(const QString& name) override;
    QString name() const override { return m_name; }
    void setLocked(int locked) override { m_locked = locked; }
    int isLocked() const override { return m_locked; }
    void load() override;
    // Refresh: every entry goes and the profile's file is read again; a
    // default profile whose file is missing or empty gets the built-in lines.
    void reload();
    void loadFromFile() override;
    void loadFromLines() override;
    QList<CMessage*> messages() const override { return m_messages; }
    void addMessage(CMessage* message) override;
    bool removeMessage(CMessage* message) override;
    void setLines(const QStringList& lines) override { m_lines = lines; }
    QStringList lines() const override { return m_lines; }
    void setDefaultProfile(bool defaultProfile) override { m_defaultProfile = defaultProfile; }
    bool isDefaultProfile() const override { return m_defaultProfile; }

    // Puts `message` in place of the entry carrying its number. The entry it
    // replaces leaves the list but stays alive until the profile goes, since
    // the panel keeps showing and editing it. False, and `message` stays the
    // caller's, when no entry carries its number.
    bool replaceMessage(CMessage* message);

    bool isInLibrary() const { return m_inLibrary; }
    // The folder the entries were last read from.
    QString folder() const { return m_folder; }
    // The catalogue file of a catalogue profile; empty for any other until a
    // renamed profile is first saved as one.
    QString catalogueFile() const { return m_catalogueFile; }
    void setCatalogueFile(const QString& path) { m_catalogueFile = path; }
    // The file this profile is read from and saved to: its catalogue file, or
    // "<persistent log files>/<name>"; empty for a name that is not plain.
    QString filePath() const;
    QStringList builtInLines() const { return m_builtInLines; }

    // The lines of a connection's default profile without a file of its own.
    static QStringList defaultLines();

private:
    quint16 nextNumber() const;
    void deleteReplaced(CMessage* message);

    QString m_name;
    bool m_inLibrary = false;
    bool m_defaultProfile = false;
    int m_locked = 0;
    QString m_folder;
    QStringList m_lines;
    QStringList m_builtInLines;
    QList<CMessage*> m_messages;
    QString m_catalogueFile;
    // Entries taken out by replaceMessage, still shown by the panel.
    QList<CMessage*> m_replaced;
};
