/*
 * Drives the logging panel through its own widgets and then compares the profiles it offers with
 * the files on disk. Each test builds a connection with a recording device and a panel on it,
 * edits, renames, saves or deletes profiles through that panel, and where persistence matters
 * destroys the whole set and builds another to see what comes back. The tests share one temporary
 * home folder, so files left by one test are seen by the next, and several tests compare against a
 * listing taken at their start. Message boxes are answered Yes by a handler that also records
 * their text, which lets a test count and read them.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CProfileComboBox.h"
#include "CRecordingDevice.h"
#include "DataFolders.h"
#include "ProfileFiles.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"
#include "UnusableNames.h"
#include "XmlSettings.h"

#include <cerrno>
#include <cstring>

namespace {

// Makes the parent folder first, since QFile does not create folders, and replaces any earlier
// content. A failing QVERIFY2 marks the test as failed but returns from this helper alone, so the
// calling test runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file. Comparing
// with non-empty content therefore also proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the entries in the form of profile file lines, so a profile in memory can be compared with
// expected file content. A null profile gives an empty list, so a name missing from the box shows
// up as a failed comparison instead of a crash.
QStringList entryTexts(const CLibraryProfile* profile)
{
    QStringList texts;
    if (profile) {
        for (const CMessage* entry : profile->messages())
            texts << profileFileLine(entry);
    }
    return texts;
}

// One session of the panel on a connection: created, used, destroyed.
struct Session
{
    // The order of these members matters: they are destroyed in reverse, so the panel goes first,
    // while the configuration and device it was given still exist. The device outlives the
    // configuration, whose brokerage was handed its address.
    CRecordingDevice device;
    CConfig config {QStringLiteral("192.168.0.9:3001"), 2};
    std::unique_ptr<CLoggingControlSliderWidget> panel;
    // The brokerage gets its device and port name before the panel is given the configuration, so
    // the panel meets a connection that is already set up.
    Session()
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        panel = std::make_unique<CLoggingControlSliderWidget>();
        panel->setConfiguration(&config);
    }
    // Read from the combo box on each call, so the list reflects the latest rename or delete. The
    // position in the list equals the index in the box, which offeredProfile() and select() rely
    // on.
    QStringList offered() const
    {
        QStringList names;
        for (int i = 0; i < panel->profileCombo()->count(); ++i)
            names << panel->profileCombo()->itemText(i);
        return names;
    }
    // Null when the name is not offered or when the item's data holds no CLibraryProfile.
    // entryTexts() accepts that null.
    CLibraryProfile* offeredProfile(const QString& name) const
    {
        const int index = offered().indexOf(name);
        return index < 0 ? nullptr
                         : qobject_cast<CLibraryProfile*>(panel->profileCombo()->itemData(index).value<QObject*>());
    }
    // Returns true when the name is offered and the panel's current profile has become the very
    // object stored with that item, so a box that moved without the panel following counts as a
    // failure.
    bool select(const QString& name)
    {
        const int index = offered().indexOf(name);
        if (index < 0)
            return false;
        panel->profileCombo()->setCurrentIndex(index);
        return panel->currentProfile() == offeredProfile(name);
    }
    // Renames by way of the box's edit field. QLineEdit::setText() does not emit editingFinished,
    // so the signal is emitted by hand to stand for the user finishing the edit.
    void rename(const QString& name)
    {
        QLineEdit* edit = panel->profileCombo()->lineEdit();
        QVERIFY(edit);
        edit->setText(name);
        emit edit->editingFinished();
    }
};

} // namespace

// Command profiles across sessions of the logging panel: what the user saves,
// renames, refreshes and deletes comes back, or goes, exactly as done.
class TestProfileSessions : public QObject
{
    Q_OBJECT

private slots:
    // The private home is set before any folder is created, so that the tests work in the
    // temporary folder. The application names come before ensureAppDataFolder() because Qt builds
    // its standard application data locations from them.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // Every request is answered Yes, so a test that expects a refusal has to look at m_boxes
        // and the resulting state, not at the answer.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request.text;
            return QMessageBox::Yes;
        });
    }
    void cleanupTestCase()
    {
        // The handler captures this object, so it is taken out before the object goes away.
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    // Four sessions in a row, each in its own block: the closing brace destroys the panel, and the
    // next block has to find everything again from what was stored.
    void profilesComeBackAsTheUserLeftThem()
    {
        const QString library = appDataFolder() + "/Survey.txt";
        const QString rover = userDataRootFolder() + "/Rover.txt";
        const QString roverV2 = userDataRootFolder() + "/Rover.v2.txt";
        writeFile(library, "LOG BESTPOSA ONTIME 1\n");
        writeFile(rover, "LOG RXSTATUSB ONCE\n");

        QStringList defaultLines = CLibraryProfile::defaultLines();
        QString defaultPath;
        {
            // The connection's own profile: edited and kept at close.
            Session session;
            defaultPath = session.panel->defaultProfilePath();
            // Save is not clicked here. The next session expects this entry, so it has to be
            // stored when the session ends.
            session.panel->onAddLogs(QStringList{"LOG PSRPOSB ONTIME 1"});
            defaultLines << "LOG PSRPOSB ONTIME 1";
            QCOMPARE(entryTexts(session.panel->currentProfile()), defaultLines);
        }
        {
            Session session;
            QCOMPARE(session.panel->defaultProfilePath(), defaultPath);
            QCOMPARE(entryTexts(session.panel->currentProfile()), defaultLines);
            // Refresh reads the default profile's file again: nothing is lost.
            session.panel->onReloadProfile();
            QCOMPARE(entryTexts(session.panel->currentProfile()), defaultLines);

            // A library profile saved after the user's Yes: its own file holds
            // the new entries and is still there.
            QVERIFY(session.select("Survey"));
            session.panel->onAddLogs(QStringList{"LOG VERSIONA ONCE"});
            session.panel->saveProfileButton()->click();
            QCOMPARE(readFile(library), QByteArray("LOG BESTPOSA ONTIME 1\nLOG VERSIONA ONCE\n"));

            // The default profile renamed to a name with a dot, edited and saved.
            QVERIFY(session.select("Default Profile"));
            session.rename("Rover.v2");
            QCOMPARE(session.panel->currentProfile()->name(), QString("Rover.v2"));
            session.panel->onAddLogs(QStringList{"LOG RANGEB ONTIME 1"});
            session.panel->saveProfileButton()->click();
            QVERIFY(QFileInfo::exists(roverV2));
            // Guards against cutting a name at its first dot: "Rover.v2" shortened that way would
            // be "Rover", and the save would land in Rover.txt, which must still hold its single
            // line.
            QCOMPARE(readFile(rover), QByteArray("LOG RXSTATUSB ONCE\n"));
        }
        {
            Session session;
            QVERIFY2(session.offered().contains("Rover.v2"), qPrintable(session.offered().join(',')));
            // defaultLines already includes the PSRPOSB entry added in the first session, so the
            // renamed profile holds those lines followed by RANGEB.
            QCOMPARE(entryTexts(session.offeredProfile("Rover.v2")), defaultLines + QStringList{"LOG RANGEB ONTIME 1"});
            QCOMPARE(entryTexts(session.offeredProfile("Survey")),
                     (QStringList{"LOG BESTPOSA ONTIME 1", "LOG VERSIONA ONCE"}));
            QCOMPARE(entryTexts(session.offeredProfile("Rover")), QStringList{"LOG RXSTATUSB ONCE"});
            // The connection's own profile is the one it had before the rename.
            QCOMPARE(entryTexts(session.panel->currentProfile()), defaultLines);

            // Deleting "Rover.v2" removes its own file only.
            QVERIFY(session.select("Rover.v2"));
            session.panel->deleteButton()->click();
            QVERIFY(!QFileInfo::exists(roverV2));
            QVERIFY(QFileInfo::exists(rover));
            QVERIFY(QFileInfo::exists(library));
        }
        {
            Session session;
            QVERIFY(!session.offered().contains("Rover.v2"));
            QVERIFY(session.offered().contains("Rover"));
            QCOMPARE(entryTexts(session.offeredProfile("Rover")), QStringList{"LOG RXSTATUSB ONCE"});
        }
    }

    // Profiles made from the connection's own profile and deleted again, one
    // after another in one session: each is a file of its own while it lives,
    // and the box offers exactly the profiles on disk.
    void profilesAreMadeAndDeletedWithoutARestart()
    {
        const QDir userRoot(userDataRootFolder());
        // Other tests may have left profiles here, so later checks compare with this listing
        // instead of expecting an empty folder.
        const QStringList before = userRoot.entryList({"*.txt"}, QDir::Files);
        Session session;
        const QString defaultPath = session.panel->defaultProfilePath();
        // Kept byte for byte, to show at the end that making and deleting profiles from the
        // default one left its file unchanged.
        const QByteArray defaultFile = readFile(defaultPath);
        QCOMPARE(session.offered().at(0), QString("Default Profile"));

        const QStringList defaultEntries = entryTexts(session.panel->currentProfile());
        session.rename("Base");
        CLibraryProfile* base = session.panel->currentProfile();
        QCOMPARE(base->name(), QString("Base"));
        QVERIFY(session.panel->deleteButton()->isEnabled());
        // Picked logs are stored as an edited row would be.
        session.panel->onAddLogs(QStringList{"LOG GPGGAA ONTIME", "LOG BESTSATSB ONTIME"});
        session.panel->saveProfileButton()->click();
        // The picked lines come back changed: "LOG GPGGAA ONTIME" loses its last A and gains a
        // period, giving "LOG GPGGA ONTIME 1", while BESTSATSB keeps its B and just gains the 1.
        const QByteArray expected =
            (defaultEntries + QStringList{"LOG GPGGA ONTIME 1", "LOG BESTSATSB ONTIME 1"}).join('\n').toLatin1() + '\n';
        QCOMPARE(readFile(userRoot.filePath("Base.txt")), expected);
        // The connection has its own profile again, as its file holds it.
        QCOMPARE(session.offered().at(0), QString("Default Profile"));
        // Compares addresses: the renamed object became "Base", so the default entry must now be
        // another object.
        QVERIFY(session.offeredProfile("Default Profile") != base);
        QCOMPARE(entryTexts(session.offeredProfile("Default Profile")), defaultEntries);

        session.panel->deleteButton()->click();
        QVERIFY(!userRoot.exists("Base.txt"));
        QVERIFY(!session.offered().contains("Base"));

        // A second one at once, from the default profile, under another name.
        QVERIFY(session.select("Default Profile"));
        session.rename("Rover 2");
        QCOMPARE(session.panel->currentProfile()->name(), QString("Rover 2"));
        session.panel->saveProfileButton()->click();
        // The new name is appended at the end, while entryList() has an order of its own, so both
        // lists are sorted before they are compared.
        QStringList withRover = before + QStringList{"Rover 2.txt"};
        withRover.sort();
        QStringList onDisk = userRoot.entryList({"*.txt"}, QDir::Files);
        onDisk.sort();
        QCOMPARE(onDisk, withRover);
        // The name of a profile that exists opens that one: no second
        // profile of the name is made.
        CLibraryProfile* rover = session.panel->currentProfile();
        QVERIFY(session.select("Default Profile"));
        session.rename("Rover 2");
        // The same address means that the existing profile was opened. The filter below matches
        // part of a name, so a size of 1 also rules out a near duplicate.
        QCOMPARE(session.panel->currentProfile(), rover);
        QCOMPARE(session.offered().filter("Rover 2").size(), 1);
        QVERIFY(session.offeredProfile("Default Profile")->isDefaultProfile());

        QVERIFY(session.select("Rover 2"));
        session.panel->deleteButton()->click();
        QCOMPARE(userRoot.entryList({"*.txt"}, QDir::Files), before);
        QCOMPARE(readFile(defaultPath), defaultFile);
        QStringList offered = session.offered();
        QCOMPARE(offered.takeFirst(), QString("Default Profile"));
        QCOMPARE(offered.filter("Rover 2"), QStringList());
        // Never a file name in the box.
        QCOMPARE(session.offered().filter(".txt"), QStringList());
    }

    // New, Rename and Delete each say on screen what they did; the files they
    // leave hold the profile's lines as a save writes them.
    void profilesAreMadeRenamedAndDeletedWithTheirButtons()
    {
        const QDir userRoot(userDataRootFolder());
        // Types into the name field as a user would: selecting everything first makes the typed
        // text replace what is there, then Return accepts or Escape cancels. isVisibleTo() is used
        // because the test does not show the panel, so isVisible() would be false even for an open
        // field.
        auto name = [](Session& session, const QString& text, bool enter = true) {
            QLineEdit* field = session.panel->profileNameField();
            QVERIFY(field->isVisibleTo(session.panel.get()));
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, enter ? Qt::Key_Return : Qt::Key_Escape);
        };
        auto status = [](Session& session) { return session.panel->profileStatusLabel()->text(); };
        QByteArray baseFile;
        {
            Session session;
            const QStringList defaultEntries = entryTexts(session.panel->currentProfile());
            // The connection's own and the library's profiles keep their names.
            QVERIFY(!session.panel->renameProfileButton()->isEnabled());
            QVERIFY(session.panel->newProfileButton()->isEnabled());

            session.panel->newProfileButton()->click();
            name(session, "Base");
            QCOMPARE(session.panel->currentProfile()->name(), QString("Base"));
            QVERIFY(!session.panel->profileNameField()->isVisibleTo(session.panel.get()));
            QVERIFY2(status(session).contains("\"Base\" made and saved"), qPrintable(status(session)));
            baseFile = readFile(userRoot.filePath("Base.txt"));
            // A saved profile is its entries joined by newlines, with one more newline after the
            // last.
            QCOMPARE(baseFile, defaultEntries.join('\n').toLatin1() + '\n');
            QCOMPARE(session.offered().at(0), QString("Default Profile"));
            QVERIFY(session.panel->renameProfileButton()->isEnabled());

            // A profile made from another one is a copy of it.
            session.panel->newProfileButton()->click();
            name(session, "Copy");
            QCOMPARE(session.panel->currentProfile()->name(), QString("Copy"));
            QCOMPARE(readFile(userRoot.filePath("Copy.txt")), baseFile);
            QCOMPARE(entryTexts(session.offeredProfile("Base")), defaultEntries);

            // A name in use is refused and the field stays to be mended.
            m_boxes.clear();
            session.panel->newProfileButton()->click();
            // Differs from "Base" in case alone and must still count as a name in use.
            name(session, "base");
            QCOMPARE(m_boxes.size(), 1);
            QVERIFY2(status(session).contains("exists already"), qPrintable(status(session)));
            QVERIFY(session.panel->profileNameField()->isVisibleTo(session.panel.get()));
            QCOMPARE(session.panel->currentProfile()->name(), QString("Copy"));
            // The refused name left the field open, so it is closed here before the rename steps
            // begin.
            QTest::keyClick(session.panel->profileNameField(), Qt::Key_Escape);
            QVERIFY(!session.panel->profileNameField()->isVisibleTo(session.panel.get()));

            // Escape leaves the name and the file as they were.
            session.panel->renameProfileButton()->click();
            QCOMPARE(session.panel->profileNameField()->text(), QString("Copy"));
            name(session, "Other", false);
            QCOMPARE(session.panel->currentProfile()->name(), QString("Copy"));
            QVERIFY(!userRoot.exists("Other.txt"));
            QCOMPARE(status(session), QString("Nothing changed."));

            // Renaming moves the file, its lines unchanged.
            session.panel->renameProfileButton()->click();
            name(session, "Field Kit");
            QCOMPARE(session.panel->currentProfile()->name(), QString("Field Kit"));
            QVERIFY(!userRoot.exists("Copy.txt"));
            QCOMPARE(readFile(userRoot.filePath("Field Kit.txt")), baseFile);
            QVERIFY(session.offered().contains("Field Kit") && !session.offered().contains("Copy"));
            QVERIFY2(status(session).contains("\"Copy\" renamed to \"Field Kit\""), qPrintable(status(session)));
        }
        {
            // The next session finds them under their new names.
            Session session;
            QVERIFY(session.offered().contains("Field Kit") && !session.offered().contains("Copy"));
            QVERIFY(session.select("Field Kit"));
            // "Field Kit" began as a copy of "Base" and was then just renamed, so both must still
            // hold the same entries.
            QCOMPARE(entryTexts(session.panel->currentProfile()), entryTexts(session.offeredProfile("Base")));
            session.panel->deleteButton()->click();
            QVERIFY(!userRoot.exists("Field Kit.txt"));
            QVERIFY2(status(session).contains("\"Field Kit\" deleted"), qPrintable(status(session)));
            QVERIFY(session.select("Base"));
            session.panel->deleteButton()->click();
            QVERIFY(!userRoot.exists("Base.txt"));
        }
    }

    // The columns must exist before any row is added, including the rows from the shared helper.
    // Each row pairs a name with a piece of text that the refusal must contain.
    void unusableNamesAreRefusedWhenRenaming_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The length is given because a plain C string would end at the embedded zero: 3
        // characters, the zero and 4 more make 8.
        QTest::newRow("nul") << QString::fromUtf8("nul\0part", 8) << "control";
        QTest::newRow("newline") << "two\nlines" << "control";
        QTest::newRow("parent") << "../outside" << "must not hold";
        addUnusableNameRows(QString());
    }
    // A refused name must produce exactly one box, leave the default profile current under its old
    // name, and add no file to the user folder, even when Save is clicked afterwards.
    void unusableNamesAreRefusedWhenRenaming()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QStringList before = QDir(userDataRootFolder()).entryList(QDir::Files);
        Session session;
        const QString defaultName = session.panel->currentProfile()->name();
        // Emptied just before the rename so that the count below covers this attempt alone.
        m_boxes.clear();
        session.rename(name);
        QCOMPARE(session.panel->currentProfile()->name(), defaultName);
        QVERIFY(session.panel->currentProfile()->isDefaultProfile());
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.at(0).contains("cannot be used"), qPrintable(m_boxes.at(0)));
        QVERIFY2(m_boxes.at(0).contains(reason), qPrintable(m_boxes.at(0)));
        QCOMPARE(session.offered().at(0), QString("Default Profile"));
        session.panel->saveProfileButton()->click();
        QCOMPARE(QDir(userDataRootFolder()).entryList(QDir::Files), before);
    }

    // Save Profile on a full disk keeps the file and says why, in the
    // system's words.
    void saveOnAFullDiskSaysWhy()
    {
        Session session;
        session.rename("Full Disk");
        const QString path = userDataRootFolder() + "/Full Disk.txt";
        const QByteArray before = readFile(path);
        // The rename has already written the file. Without content here, the final comparison
        // could pass for a file that was never there.
        QVERIFY(!before.isEmpty());
        session.panel->onAddLogs(QStringList{"LOG PSRPOSB ONTIME 1"});
        QVERIFY(session.panel->saveProfileButton()->isEnabled());
        setSaveWriteLimitForTesting(0);
        session.panel->saveProfileButton()->click();
        // The limit is lifted right after the click and before the checks, because a failing
        // QVERIFY2 returns at once and would leave it in force for later saves.
        setSaveWriteLimitForTesting(-1);
        const QString status = session.panel->profileStatusLabel()->text();
        QVERIFY2(status.contains("could not be saved"), qPrintable(status));
        // strerror() returns text in the system's local encoding, hence fromLocal8Bit().
        QVERIFY2(status.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(status));
        QCOMPARE(readFile(path), before);
    }

private:
    // A member, because QTemporaryDir removes its folder when destroyed and the folder has to last
    // through all the tests.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    // Texts of the message boxes raised so far. It grows across tests, so a test clears it before
    // counting.
    QStringList m_boxes;
};

// Creates the application object that the panel's widgets need, then runs the test slots in the
// order they are declared.
QTEST_MAIN(TestProfileSessions)
#include "tst_profilesessions.moc"
