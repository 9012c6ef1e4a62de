/*
 * Checks command profiles from their text files up to the panel's selector: what a profile reads
 * or falls back to, how it numbers, replaces and deletes entries, which names are refused and how
 * the manager lists two folders. The run uses a temporary home, which has to be set before a
 * folder function is asked for a path, and init empties the log folder and makes a new catalogue
 * folder for each test. A profile owns the entries it takes in, while one it turns away stays the
 * caller's; QPointer shows which objects were deleted.
 */
#include <QtTest>

#include <QPointer>

#include "CDebugCapture.h"
#include "CLibraryProfile.h"
#include "CMessage.h"
#include "CMessageDatabase.h"
#include "CProfileComboBox.h"
#include "CProfileManager.h"
#include "DataFolders.h"
#include "ProfileFiles.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"
#include "XmlSettings.h"

#include <cerrno>
#include <cstring>

namespace {

// The order matters: tests compare whole lists and pick entries by position, so index 2 has to
// stay the RANGEB line. In a fresh default profile the position is also the entry's number, 0 to
// 5.
const QStringList kBuiltInLines{"LOG RXSTATUSB ONCE",  "LOG RAWEPHEMB ONCHANGED",
                                "LOG RANGEB ONTIME 1", "LOG BESTPOSB ONTIME 1",
                                "LOG RXCONFIGA ONCE",  "LOG VERSIONA ONCE"};

// Creates missing parent folders and writes the bytes unchanged, so a test decides its own line
// ends. A failed open marks the test as failed but returns only from this helper; the calling test
// runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Goes through profileFileLine, so tests compare what a save would write for each entry and not
// the text that was read.
QStringList entryTexts(const IAbstractProfile& profile)
{
    QStringList texts;
    for (const CMessage* entry : profile.messages())
        texts << profileFileLine(entry);
    return texts;
}

// Numbers come in list order, which makes gaps and repeats visible.
QList<int> entryNumbers(const IAbstractProfile& profile)
{
    QList<int> numbers;
    for (const CMessage* entry : profile.messages())
        numbers << entry->getNumber();
    return numbers;
}

QStringList profileNames(const QList<CLibraryProfile*>& profiles)
{
    QStringList names;
    for (const CLibraryProfile* profile : profiles)
        names << profile->name();
    return names;
}

} // namespace

// Command profiles: their files, their entries and numbering, the catalogue of
// library and user profiles, and the panel's profile selector.
class TestCommandProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home is redirected before the folder functions are used, so their paths lie below
        // the temporary folder.
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        // init deletes the log folder with all its content, so the run must stop here if that
        // folder lies outside the private home. Qt Test skips the test functions when initTestCase
        // fails.
        QVERIFY(persistentLogFilesFolder().startsWith(m_home.path()));
        QVERIFY(profilesFolder().startsWith(m_home.path()));
        QVERIFY(loadShippedCatalogue(m_database));
    }
    void cleanupTestCase() { m_database.clear(); }

    void init()
    {
        QDir(persistentLogFilesFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(persistentLogFilesFolder()));
        // Replacing the pointer destroys the previous QTemporaryDir, which removes the last test's
        // files with it.
        m_catalogue.reset(new QTemporaryDir);
        QVERIFY(m_catalogue->isValid());
    }

    void defaultProfileWithoutFileHoldsBuiltInLines()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/COM1_default.txt", false, true);
        // A profile built straight from a path keeps the extension in its name, unlike those the
        // manager finds, where "A.txt" is listed as "A".
        QCOMPARE(profile.name(), QString("COM1_default.txt"));
        QCOMPARE(entryTexts(profile), kBuiltInLines);
        QCOMPARE(entryNumbers(profile), QList<int>({0, 1, 2, 3, 4, 5}));
        for (const CMessage* entry : profile.messages())
            QVERIFY2(!entry->isLocked(), qPrintable(entry->getParameters()));
        QCOMPARE(profile.isLocked(), 0);
        QVERIFY(profile.isDefaultProfile());
    }

    void defaultProfileWithEmptyFileHoldsBuiltInLines()
    {
        const QString path = persistentLogFilesFolder() + "/Empty.txt";
        // An existing file without content counts like a missing one, so the built-in lines still
        // apply.
        writeFile(path, QByteArray());
        CLibraryProfile profile(path, false, true);
        QCOMPARE(entryTexts(profile), kBuiltInLines);
    }

    void otherProfileWithoutFileIsEmpty()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Nothing.txt", false, false);
        QVERIFY(profile.messages().isEmpty());
        // The constructor has already read once; loading again must not bring in the built-in
        // lines, which belong to default profiles.
        profile.load();
        QVERIFY(profile.messages().isEmpty());
    }

    // All rows must give the same two entries. The last one also has an unknown command and a line
    // of blanks, which take no number, so the entries are still 0 and 1.
    void readsProfileFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("LF") << QByteArray("LOG BESTPOSA ONTIME 1\n\nLOG VERSIONA ONCE\n");
        QTest::newRow("CR LF") << QByteArray("LOG BESTPOSA ONTIME 1\r\n\r\nLOG VERSIONA ONCE\r\n");
        QTest::newRow("no final line end") << QByteArray("LOG BESTPOSA ONTIME 1\n\nLOG VERSIONA ONCE");
        QTest::newRow("unknown command skipped")
            << QByteArray("LOG BESTPOSA ONTIME 1\nHELLO WORLD\n   \nLOG VERSIONA ONCE\n");
    }
    void readsProfileFile()
    {
        QFETCH(QByteArray, content);
        const QString path = persistentLogFilesFolder() + "/Mine.txt";
        writeFile(path, content);
        CLibraryProfile profile(path, false, true);
        QCOMPARE(entryTexts(profile), QStringList({"LOG BESTPOSA ONTIME 1", "LOG VERSIONA ONCE"}));
        QCOMPARE(entryNumbers(profile), QList<int>({0, 1}));
        // The profile is a default one, yet content in its file displaces the built-in lines
        // completely.
        QVERIFY(profile.builtInLines().isEmpty());
        // In the CR LF row this also shows that the carriage return is not left on the line.
        QCOMPARE(profile.lines().first(), QString("LOG BESTPOSA ONTIME 1"));
        QCOMPARE(profile.folder(), persistentLogFilesFolder());

        // Read from its file, a default profile has no built-in lines to add.
        profile.load();
        QCOMPARE(profile.messages().size(), 2);
    }

    void savesOneLinePerEntry()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Saved.txt", false, false);
        profile.addMessage(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        profile.addMessage(CMessage::fromText("FIX POSITION 51.1 -114.0 1048"));
        const QString path = profileFilePath(persistentLogFilesFolder(), profile.name());
        QVERIFY(writeProfileFile(profile, path));
        // Each entry ends in a line feed, the last one too, and nothing else is written.
        QCOMPARE(readFile(path), QByteArray("LOG BESTPOSA ONTIME 1\nFIX POSITION 51.1 -114.0 1048\n"));

        // Reading the saved file back must give the same lines, so saving and loading agree on the
        // format.
        CLibraryProfile reread(path, false, false);
        QCOMPARE(entryTexts(reread), entryTexts(profile));
    }

    void saveReportsAFileThatCannotBeWritten()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Saved.txt", false, true);
        CDebugCapture capture;
        QString error;
        // The folder "missing" does not exist and saving does not create it, so the file cannot be
        // opened.
        QVERIFY(!writeProfileFile(profile, m_catalogue->path() + "/missing/Saved.txt", &error));
        // A QFile that has had no error still returns a general text, so being filled is not
        // enough: the message must differ from that default.
        QVERIFY2(!error.isEmpty() && error != QFile().errorString(), qPrintable(error));
        // An empty path is what profileFilePath returns for a refused name, so the save has to
        // turn it down. The error argument may be left out.
        QVERIFY(!writeProfileFile(profile, QString()));
    }

    // A full disk keeps the old file and gives the system's reason.
    void saveOnAFullDiskKeepsTheOldFileAndSaysWhy()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Saved.txt", false, false);
        profile.addMessage(CMessage::fromText("LOG BESTPOSA ONTIME 1"));
        const QString path = profileFilePath(persistentLogFilesFolder(), profile.name());
        writeFile(path, "LOG VERSIONA ONCE\n");
        CDebugCapture capture;
        // The entry needs 22 bytes with its line end, far above a limit of 4, so the save cannot
        // complete.
        setSaveWriteLimitForTesting(4);
        QString error;
        const bool written = writeProfileFile(profile, path, &error);
        // The limit outlasts the call, so it is lifted before the checks; a failing check returns
        // at once and would leave it on for later tests.
        setSaveWriteLimitForTesting(-1);
        QVERIFY(!written);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(readFile(path), QByteArray("LOG VERSIONA ONCE\n"));
    }

    void numbersStayUniqueSoRemovalTouchesOnlyTheEntryMeant()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Numbers.txt", false, true);
        // This is a copy of the list, so its positions hold after removals: entries.at(5) is still
        // the entry numbered 5 further down.
        QList<CMessage*> entries = profile.messages();
        QVERIFY(profile.removeMessage(entries.at(1)));
        QCOMPARE(entryNumbers(profile), QList<int>({0, 2, 3, 4, 5}));

        CMessage* added = CMessage::fromText("LOG GPGGA ONTIME 1");
        profile.addMessage(added);
        // Five entries are left, numbered 0, 2, 3, 4 and 5. Numbering by count would give 5 a
        // second time, and removing the new entry could then hit the old one; one past the highest
        // gives 6.
        QCOMPARE(added->getNumber(), quint16(6));
        profile.addMessage(added);   // the same object twice is ignored
        QCOMPARE(profile.messages().size(), 6);

        // Watches the old last entry, the one that would be lost if the new entry shared its
        // number.
        QPointer<CMessage> last = entries.at(5);
        QVERIFY(profile.removeMessage(added));
        QVERIFY(last);
        QCOMPARE(entryTexts(profile), QStringList({kBuiltInLines.at(0), kBuiltInLines.at(2),
                                                   kBuiltInLines.at(3), kBuiltInLines.at(4),
                                                   kBuiltInLines.at(5)}));
    }

    void removingAnUnknownNumberDeletesNothing()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Numbers.txt", false, true);
        QPointer<CMessage> stranger = CMessage::fromText("LOG BESTPOSA ONCE");
        // The entries run from 0 to 5, so 40 matches none of them.
        stranger->setNumber(40);
        QVERIFY(!profile.removeMessage(stranger));
        QVERIFY(stranger);
        QCOMPARE(profile.messages().size(), 6);
        // The refused removal left the object alone, so it still belongs to the test.
        delete stranger;
    }

    void emptiedProfileNumbersFromZeroAgain()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Reload.txt", false, true);
        for (CMessage* entry : profile.messages())
            QVERIFY(profile.removeMessage(entry));
        QVERIFY(profile.messages().isEmpty());
        // With no file behind it the profile takes its built-in lines again, and numbering
        // restarts at 0 instead of going on from 6.
        profile.load();
        QCOMPARE(entryNumbers(profile), QList<int>({0, 1, 2, 3, 4, 5}));
    }

    void replacementTakesTheSlotWhileTheShownEntryLives()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Replace.txt", false, true);
        QPointer<CMessage> shown = profile.messages().at(2);
        shown->setPeriod(5);
        // fromText makes a separate object from the edited command, so the shown entry and its
        // replacement share nothing but the text and the number set next.
        CMessage* replacement = CMessage::fromText(CMessage::toCommand(shown));
        replacement->setNumber(shown->getNumber());
        // The number picks the slot: the replacement carries 2 and takes position 2, and the list
        // stays at six entries.
        QVERIFY(profile.replaceMessage(replacement));
        QCOMPARE(profile.messages().at(2), replacement);
        QCOMPARE(profile.messages().size(), 6);
        QVERIFY(shown);   // the panel still shows and edits it
        QCOMPARE(profileFileLine(replacement), QString("LOG RANGEB ONTIME 5"));

        // Deleting the shown entry removes the replacement too.
        QPointer<CMessage> held = replacement;
        // The shown entry has left the list but still carries number 2, as its replacement does.
        // Removing by it therefore deletes both objects and leaves five entries.
        QVERIFY(profile.removeMessage(shown));
        QVERIFY(!shown);
        QVERIFY(!held);
        QCOMPARE(profile.messages().size(), 5);
    }

    void replacementWithoutMatchingNumberStaysTheCallers()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Replace.txt", false, true);
        CMessage* replacement = CMessage::fromText("LOG BESTPOSA ONCE");
        // No entry has number 99, so there is no slot to take and the profile must not keep the
        // object.
        replacement->setNumber(99);
        QVERIFY(!profile.replaceMessage(replacement));
        QVERIFY(!profile.messages().contains(replacement));
        // A refused replacement is not taken over, so the caller deletes it.
        delete replacement;
    }

    void profileDeletesItsEntriesAndReplacedOnes()
    {
        // Made on the heap so that the test chooses the moment of deletion and can look at the
        // entries afterwards.
        auto* profile = new CLibraryProfile(persistentLogFilesFolder() + "/Gone.txt", false, true);
        QPointer<CMessage> first = profile->messages().first();
        QPointer<CMessage> replaced = profile->messages().at(1);
        CMessage* replacement = CMessage::fromText(CMessage::toCommand(replaced));
        replacement->setNumber(replaced->getNumber());
        QVERIFY(profile->replaceMessage(replacement));
        QPointer<CMessage> held = replacement;
        // Three kinds of entry must go with the profile: an untouched one, one that was replaced
        // and is no longer listed, and the replacement itself.
        delete profile;
        QVERIFY(!first);
        QVERIFY(!replaced);
        QVERIFY(!held);
    }

    void catalogueReadsBothFoldersInNameOrder()
    {
        const QString library = m_catalogue->path() + "/library";
        const QString user = m_catalogue->path() + "/user";
        writeFile(library + "/b.txt", "LOG BESTPOSA ONTIME 1\n");
        writeFile(library + "/A.txt", "LOG RANGEB ONTIME 1\nLOG VERSIONA ONCE\n");
        // Has a valid command but another extension, so it must not appear among the library
        // profiles.
        writeFile(library + "/notes.md", "LOG RANGEB ONTIME 1\n");
        writeFile(user + "/Rover.txt", "LOG BESTPOSB ONTIME 1\nSAVECONFIG\n");
        // The blanks around the name are dropped in the catalogue, yet the profile must still read
        // this very file.
        writeFile(user + "/ Spaced .txt", "LOG GPGGA ONTIME 1\n");
        writeFile(user + "/rover.base.txt", "LOG RXSTATUSB ONCE\n");

        CProfileManager manager(library, user);
        // The order follows the names without regard to case. Among the user files " Spaced .txt"
        // leads through its blank, and "rover.base.txt" comes before "Rover.txt" because b sorts
        // before t; with case counted, the capital R would go first.
        QCOMPARE(profileNames(manager.libraryProfiles()), QStringList({"A", "b"}));
        // A name keeps its dots: "rover.base.txt" is "rover.base", not a second "rover".
        QCOMPARE(profileNames(manager.userProfiles()), QStringList({"Spaced", "rover.base", "Rover"}));
        // Library profiles come before user profiles, and each group keeps its own order.
        QCOMPARE(profileNames(manager.allProfiles()),
                 QStringList({"A", "b", "Spaced", "rover.base", "Rover"}));

        // Each catalogue profile reads the file it was found as.
        QCOMPARE(entryTexts(*manager.libraryProfiles().at(0)),
                 QStringList({"LOG RANGEB ONTIME 1", "LOG VERSIONA ONCE"}));
        QCOMPARE(entryTexts(*manager.userProfiles().at(0)), QStringList({"LOG GPGGA ONTIME 1"}));
        QCOMPARE(entryTexts(*manager.userProfiles().at(1)), QStringList({"LOG RXSTATUSB ONCE"}));
        // A command without parameters is written with a blank after its name, so "SAVECONFIG"
        // comes back as "SAVECONFIG ".
        QCOMPARE(entryTexts(*manager.userProfiles().at(2)),
                 QStringList({"LOG BESTPOSB ONTIME 1", "SAVECONFIG "}));

        for (const CLibraryProfile* profile : manager.libraryProfiles()) {
            QVERIFY(profile->isInLibrary());
            // Entries read from the library folder are locked, while those of user profiles below
            // stay editable.
            for (const CMessage* entry : profile->messages())
                QVERIFY2(entry->isLocked(), qPrintable(entry->getParameters()));
        }
        for (const CLibraryProfile* profile : manager.userProfiles()) {
            QVERIFY(!profile->isDefaultProfile());
            for (const CMessage* entry : profile->messages())
                QVERIFY(!entry->isLocked());
        }

        QVERIFY(manager.hasUserProfile("rover"));
        QVERIFY(manager.hasUserProfile("ROVER"));
        // Lookups ignore case but keep the two groups apart: "rover" exists for the user and not
        // in the library, and "b" the other way round.
        QVERIFY(!manager.hasLibraryProfile("rover"));
        QVERIFY(manager.hasLibraryProfile("a"));
        QVERIFY(!manager.hasUserProfile("b"));
    }

    void entryAddedToALibraryProfileIsLocked()
    {
        const QString library = m_catalogue->path() + "/library";
        writeFile(library + "/Base.txt", "LOG BESTPOSA ONTIME 1\n");
        CProfileManager manager(library, m_catalogue->path() + "/user");
        CLibraryProfile* base = manager.libraryProfiles().first();
        CMessage* added = CMessage::fromText("LOG VERSIONA ONCE");
        // The lock is set as the entry is added, so it does not depend on the entry having come
        // from the file.
        base->addMessage(added);
        QVERIFY(added->isLocked());
    }

    void missingFoldersGiveNoProfiles()
    {
        // A folder that does not exist and an empty folder path both give an empty catalogue, not
        // an error.
        CProfileManager manager(m_catalogue->path() + "/none", QString());
        QVERIFY(manager.allProfiles().isEmpty());
    }

    void defaultCatalogueUsesTheProgramsFolders()
    {
        writeFile(appDataFolder() + "/Library.txt", "LOG BESTPOSA ONTIME 1\n");
        writeFile(profilesFolder() + "/User.txt", "LOG VERSIONA ONCE\n");
        // Without arguments the manager takes its library from the application data folder and the
        // user's profiles from the profiles folder.
        CProfileManager manager;
        QVERIFY(manager.hasLibraryProfile("library"));
        QVERIFY(manager.hasUserProfile("user"));
        // init clears the log folder, not the application data folder, so the test takes its own
        // files away.
        QFile::remove(appDataFolder() + "/Library.txt");
        QFile::remove(profilesFolder() + "/User.txt");
    }

    void removesOnlyUserProfiles()
    {
        const QString library = m_catalogue->path() + "/library";
        const QString user = m_catalogue->path() + "/user";
        writeFile(library + "/Base.txt", "LOG BESTPOSA ONTIME 1\n");
        writeFile(user + "/Rover.txt", "LOG BESTPOSA ONTIME 1\n");
        CProfileManager manager(library, user);
        QPointer<CLibraryProfile> base = manager.libraryProfiles().first();
        QPointer<CLibraryProfile> rover = manager.userProfiles().first();

        // A library profile is refused even though the manager lists it, and the object stays
        // alive.
        QVERIFY(!manager.removeUserProfile(base));
        QVERIFY(base);
        QVERIFY(!manager.removeUserProfile(nullptr));
        // Success deletes the profile object as well as its place in the catalogue, so pointers to
        // it held elsewhere become invalid.
        QVERIFY(manager.removeUserProfile(rover));
        QVERIFY(!rover);
        QVERIFY(!manager.hasUserProfile("Rover"));
        QVERIFY(QFile::exists(user + "/Rover.txt"));   // the file is the agent's to remove
    }

    void createsDefaultProfilesOnlyWhenUnlocked()
    {
        // The braces matter: with round brackets this line would declare a function that takes two
        // functions and not create a manager.
        CProfileManager manager{QString(), QString()};
        // Named as a connection's default profile is ("COM1.txt" alone would
        // be the serial port on Windows).
        QVERIFY(!manager.createDefaultProfile(persistentLogFilesFolder() + "/COM1__.txt", true));
        // The new profile has no parent, so the caller owns it and the smart pointer deletes it.
        std::unique_ptr<CLibraryProfile> profile(
            manager.createDefaultProfile(persistentLogFilesFolder() + "/COM1__.txt", false));
        QVERIFY(profile);
        QVERIFY(profile->isDefaultProfile());
        QVERIFY(!profile->isInLibrary());
        QVERIFY(!profile->parent());
        QCOMPARE(entryTexts(*profile), kBuiltInLines);
    }

    void refusesProfileNamesThatLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../x";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dots") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("newline") << "two\nlines";
        // The length is passed because the text holds a zero character; without it the string
        // would end there and the row would test plain "nul".
        QTest::newRow("nul") << QString::fromUtf8("nul\0part", 8);
        QTest::newRow("carriage return") << "cr\r";
        QTest::newRow("tab") << "a\tb";
    }
    void refusesProfileNamesThatLeaveTheFolder()
    {
        QFETCH(QString, name);
        const QString folder = persistentLogFilesFolder();
        const QString parent = QFileInfo(folder).path();
        // The parent folder is listed before and after, so a file that slips out through a name
        // such as "../x" shows up as a difference.
        const QStringList outsideBefore = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QVERIFY(!profileNameError(name).isEmpty());
        QVERIFY(!isPlainProfileName(name));

        CLibraryProfile profile(folder + "/Default.txt", false, true);
        {
            CDebugCapture capture;
            profile.setName(name);
            // A refused name is reported in one of two wordings, one for names that cannot be used
            // and one for a name that is lacking.
            QVERIFY2(capture.contains("cannot be used") || capture.contains("needs a name"),
                     "the refusal is not reported");
        }
        // A refused rename leaves the old name in place.
        QCOMPARE(profile.name(), QString("Default.txt"));

        QCOMPARE(profileFilePath(folder, name), QString());
        QCOMPARE(catalogueProfileFilePath(folder, name), QString());
        // This is the chain a save goes through: the refused name gives an empty path, and the
        // empty path makes the write fail.
        QVERIFY(!writeProfileFile(profile, profileFilePath(folder, name)));

        QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
        // Also shows that creating a default profile does not write its file; that takes a save.
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    void refusesDefaultProfilePathsOutsideTheFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("parent") << "../x.txt";
        QTest::newRow("parent, backslash") << "..\\x.txt";
        QTest::newRow("no file name") << "";
        QTest::newRow("dots") << "..";
    }
    void refusesDefaultProfilePathsOutsideTheFolder()
    {
        QFETCH(QString, fileName);
        CProfileManager manager{QString(), QString()};
        CDebugCapture capture;
        // The file name is joined to the folder unchecked here, so the manager has to judge the
        // whole path. An empty name leaves a path that ends in a slash.
        QVERIFY(!manager.createDefaultProfile(persistentLogFilesFolder() + "/" + fileName, false));
        // The caller gets nothing but a null pointer, so the reason has to appear in the debug
        // output.
        QVERIFY(!capture.messages().isEmpty());
    }

    void acceptsPlainNames()
    {
        QVERIFY(isPlainProfileName("Rover base 2.txt"));
        CLibraryProfile profile(persistentLogFilesFolder() + "/Default.txt", false, true);
        profile.setName("Survey.txt");
        QCOMPARE(profile.name(), QString("Survey.txt"));
        // The path is derived from the current name, so after the rename the profile is saved as
        // Survey.txt and not under the path it was built with.
        QVERIFY(writeProfileFile(profile, profileFilePath(persistentLogFilesFolder(), profile.name())));
        QVERIFY(QFile::exists(persistentLogFilesFolder() + "/Survey.txt"));
    }

    void profileAnswersItsInterfaceId()
    {
        CLibraryProfile profile(persistentLogFilesFolder() + "/Default.txt", false, true);
        QObject* object = &profile;
        // The interface part can lie at another address than the QObject part, so the cast is
        // compared with the converted pointer and not with the object's own address.
        QCOMPARE(qobject_cast<IAbstractProfile*>(object), static_cast<IAbstractProfile*>(&profile));
        // The cast relies on this identifier, so its text has to stay the same for the interface
        // to be found.
        QVERIFY(object->qt_metacast("com.Orvane.Tarvik.IAbstractProfile/1.0"));
    }

    void comboBoxCarriesProfileObjects()
    {
        CProfileComboBox combo;
        QVERIFY(!combo.currentProfile());
        QCOMPARE(combo.insertPolicy(), QComboBox::InsertAtCurrent);

        CLibraryProfile first(persistentLogFilesFolder() + "/First.txt", false, true);
        CLibraryProfile second(persistentLogFilesFolder() + "/Second.txt", false, false);
        QObject stranger;
        // Stored as a plain QObject pointer, since the type in a QVariant is part of how it is
        // read back.
        combo.addItem(first.name(), QVariant::fromValue<QObject*>(&first));
        combo.addItem(second.name(), QVariant::fromValue<QObject*>(&second));
        // Qt makes the first item added to an empty combo box the current one.
        QCOMPARE(combo.currentProfile(), &first);

        QVERIFY(!combo.removeProfile(&stranger));
        QVERIFY(!combo.removeProfile(nullptr));
        // The profiles live on the stack, so removing one may take out its item but must not
        // delete the object. The current item then moves on to the second profile.
        QVERIFY(combo.removeProfile(&first));
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.currentProfile(), &second);
        QVERIFY(combo.removeProfile(&second));
        QVERIFY(!combo.currentProfile());
    }

private:
    QTemporaryDir m_home;
    // Renewed by init, so files a test puts in its library and user folders do not reach the next
    // one.
    std::unique_ptr<QTemporaryDir> m_catalogue;
    CMessageDatabase m_database;
};

QTEST_MAIN(TestCommandProfiles)
#include "tst_commandprofiles.moc"
