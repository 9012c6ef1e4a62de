/*
 * Checks which paths the folder and settings-file functions return and which of those calls leave
 * something on disk. Qt Test runs initTestCase before the other slots, and they depend on it: it
 * redirects the standard locations that the expected values are built from. In the table-driven
 * pairs the functions are called while the _data slot builds its rows, and the slot of the same
 * name then checks the stored strings against the disk. The user-data functions must have created
 * their folder by then, whereas a settings-file function may only name one.
 */
#include <QtTest>

#include "DataFolders.h"
#include "PrivateHome.h"

// Every location of the program points into a temporary home for the whole run.
class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        // Both names go into AppDataLocation, so they must be set before a slot asks for an
        // expected path.
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        // A failure here ends the run before the other slots, which matters because two of them
        // delete the application data folder recursively.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(m_home.path()));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(m_home.path()));
    }

    void userDataFoldersAreCreatedUnderTheDocumentsRoot_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("root") << userDataRootFolder() << "/OrvaneData";
        // Profiles have no subfolder of their own, so this row expects the same path as the root
        // row.
        QTest::newRow("profiles") << profilesFolder() << "/OrvaneData";
        QTest::newRow("capture") << captureFolder() << "/OrvaneData/Capture";
        QTest::newRow("console") << consoleFolder() << "/OrvaneData/Console";
        QTest::newRow("datalogger") << dataLoggerFolder() << "/OrvaneData/DataLogger";
        QTest::newRow("event") << eventFolder() << "/OrvaneData/Event";
        QTest::newRow("savedata") << saveDataFolder() << "/OrvaneData/SaveData";
    }
    void userDataFoldersAreCreatedUnderTheDocumentsRoot()
    {
        QFETCH(QString, folder);
        QFETCH(QString, suffix);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(folder, documents + suffix);
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder + " was not created"));
    }

    void callingAFolderFunctionTwiceGivesTheSamePath()
    {
        const QString first = eventFolder();
        QVERIFY(QFileInfo(first).isDir());
        QCOMPARE(eventFolder(), first);
        // Lists the siblings of the returned folder, so a second call that made a variant such as
        // "Event1" beside "Event" would raise the count to 2.
        QCOMPARE(QDir(QFileInfo(first).path()).entryList({"Event*"}, QDir::Dirs).size(), 1);
    }

    void appDataFolderIsCreated()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Removed first so that the folder found afterwards can only come from the appDataFolder
        // call.
        QDir(expected).removeRecursively();
        QCOMPARE(appDataFolder(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // The folder exists by now, so this covers the case where there is nothing left to create.
        QCOMPARE(ensureAppDataFolder(), expected);
    }

    void settingsFilesAreNamedWithoutCreatingTheFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("advanced status") << advancedStatusWindowSettingsFile() << "AdvancedStatusWindow.orv";
        QTest::newRow("position mode") << positionModeWindowSettingsFile() << "PositionModeWindow.orv";
        QTest::newRow("tile view") << tileViewSettingsFile() << "TileViewSettings.orv";
        QTest::newRow("connection window") << connectionWindowSettingsFile() << "ConnectionWindow.orv";
        QTest::newRow("console") << consoleSliderSettingsFile() << "ConsoleSlider.orv";
        QTest::newRow("event history") << eventHistorySliderSettingsFile() << "EventHistorySlider.orv";
        QTest::newRow("logging control") << loggingControlSliderSettingsFile() << "LoggingControlSlider.orv";
        QTest::newRow("global") << globalPreferencesFile() << "TarvikGlobalPreferences.orv";
        // The expected spelling has to stay as it is, because a corrected name would no longer
        // match preference files already saved.
        QTest::newRow("device, as existing files spell it") << globalDevicePreferencesFile()
                                                             << "TarvikGlobalDeivcePreferences.orv";
        QTest::newRow("softload") << softloadUpdateSettingsFile() << "SoftloadUpdate.orv";
        QTest::newRow("persistent logs") << persistentLogFilesFolder() << "PersistentLogFiles";
    }
    void settingsFilesAreNamedWithoutCreatingTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // An earlier slot creates this folder. With it gone, the existence check at the end shows
        // whether the two calls below made it again.
        QDir(folder).removeRecursively();
        QCOMPARE(path, folder + "/" + fileName);
        // Asking again with the folder gone still names the file and creates nothing.
        QCOMPARE(advancedStatusWindowSettingsFile(), folder + "/AdvancedStatusWindow.orv");
        QCOMPARE(persistentLogFilesFolder(), folder + "/PersistentLogFiles");
        QVERIFY2(!QFileInfo::exists(folder), "a settings-file name created the application data folder");
    }

    // An empty documents location must never turn into folders at the file-system root.
    void emptyDocumentsLocationGivesEmptyPaths()
    {
        QCOMPARE(DataFolderPaths::userDataRootIn(QString()), QString());
        // Plain joining would turn an empty root into "/Capture", which is why empty has to stay
        // empty.
        QCOMPARE(DataFolderPaths::subFolderOf(QString(), "Capture"), QString());
        QCOMPARE(DataFolderPaths::userDataRootIn("/d"), QString("/d/OrvaneData"));
        QCOMPARE(DataFolderPaths::subFolderOf("/d/OrvaneData", "Event"), QString("/d/OrvaneData/Event"));
    }

    void applicationFolderIsTheExecutablesFolder()
    {
        // The expected value comes from the executable's path, so the result may not depend on the
        // working directory.
        QCOMPARE(applicationFolder(), QFileInfo(QCoreApplication::applicationFilePath()).path());
    }

private:
    // Deletes the directory when the test object is destroyed, so it outlives every slot.
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
