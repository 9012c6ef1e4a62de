/*
 * Checks which names and split values are let through on their way into a recording, at each place
 * where they can enter: the stored settings file, the settings dialog, the naming rules themselves
 * and the agent that opens the file. The tables give an input and the value or reason expected,
 * and the reasons are compared by a telling word, not by the full sentence. Message boxes are
 * answered by a handler that collects their text in m_boxes, which init() empties before each row
 * so that a count of one means one box for that row.
 */
#include <QtTest>

#include <QDomDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDataLoggerSettings.h"
#include "CDataLoggerSettingsWidget.h"
#include "CFileDataLogger.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "NameRules.h"
#include "ProfileFiles.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"
#include "UnusableNames.h"

// Values and names from outside the panel: the stored split values and file
// name, a typed file name, and the receiver's serial number in file names.
class TestRecordingNames : public QObject
{
    Q_OBJECT

    static constexpr const char* kConnection = "192.168.0.8:3001";

    // Replaces the whole settings file with one connection element holding a single value, so the
    // settings not named in a row fall back to their defaults. The connection's name has to equal
    // the one given to CConfig in the test, or the value would belong to some other connection.
    void writeSettings(const QString& key, const QString& value)
    {
        QFile file(loggingControlSliderSettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QDomDocument document;
        QDomElement root = document.createElement("LoggingControlSlider");
        document.appendChild(root);
        QDomElement connection = document.createElement("Connection");
        connection.setAttribute("Name", kConnection);
        connection.setAttribute("Type", "Network");
        root.appendChild(connection);
        QDomElement element = document.createElement(key);
        element.appendChild(document.createTextNode(value));
        connection.appendChild(element);
        file.write(document.toByteArray());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // The handler captures this and writes to a member, so cleanupTestCase() takes it away
        // again before the test object ends.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request.text;
            return QMessageBox::Ok;
        });
    }
    void init() { m_boxes.clear(); }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    void serialNumberKeepsOnlyFileNameCharacters_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "BFN12345678" << "BFN12345678";
        // The C++ literal stands for ../BFN/12\34: the dots at the start and both kinds of
        // separator are dropped, which leaves BFN1234.
        QTest::newRow("separators and parent") << "../BFN/12\\34" << "BFN1234";
        QTest::newRow("controls and blanks") << "BFN 12\n34\r\t" << "BFN1234";
        QTest::newRow("reserved characters") << "a:b*c?d\"e<f>g|h" << "abcdefgh";
        // Dots are treated by position: the one at the start goes, the pair in the middle becomes
        // one, and the one at the end stays.
        QTest::newRow("dots") << ".hidden..name." << "hidden.name.";
        // The literal is split after \xa9 because a hex escape takes in all the hex digits that
        // follow, and the 1 and 2 would be read as part of it. The accented letter is dropped, not
        // turned into a plain e.
        QTest::newRow("non-latin") << QString::fromUtf8("BFN\xc3\xa9" "12") << "BFN12";
    }
    void serialNumberKeepsOnlyFileNameCharacters()
    {
        QFETCH(QString, serial);
        QFETCH(QString, safe);
        QCOMPARE(fileNameSafeText(serial), safe);
    }

    // The stored values read as the dialog would take them.
    void storedValuesAreCheckedWhenRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("time");
        QTest::addColumn<QString>("fileName");
        // Left empty on purpose: the test takes an empty expected name to mean that the automatic
        // name is in use, and then compares no name.
        const QString automatic;
        // A finite number that is too small is raised to the lower end of the range, so -1 and 0
        // both read as 0.01 while the time keeps its default of 1.
        QTest::newRow("negative size") << "Size" << "-1" << 0.01 << 1.0 << automatic;
        QTest::newRow("zero size") << "Size" << "0" << 0.01 << 1.0 << automatic;
        // "nan" and "inf" are words that a text-to-double conversion can accept. NaN compares
        // false with every number, so a range check alone may miss it; such values give way to the
        // default, 10 for the size and 1 for the time.
        QTest::newRow("size no number") << "Size" << "nan" << 10.0 << 1.0 << automatic;
        QTest::newRow("infinite size") << "Size" << "inf" << 10.0 << 1.0 << automatic;
        QTest::newRow("negative time") << "Time" << "-3" << 10.0 << 0.01 << automatic;
        QTest::newRow("time no number") << "Time" << "nan" << 10.0 << 1.0 << automatic;
        QTest::newRow("plain size") << "Size" << "2.5" << 2.5 << 1.0 << automatic;
        QTest::newRow("name leaving the folder") << "LoggingFileConvention" << "../escape.gps" << 10.0 << 1.0 << automatic;
        QTest::newRow("name with a separator") << "LoggingFileConvention" << "sub/track.gps" << 10.0 << 1.0 << automatic;
        QTest::newRow("plain name") << "LoggingFileConvention" << "track.gps" << 10.0 << 1.0 << "track.gps";
    }
    void storedValuesAreCheckedWhenRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(double, size);
        QFETCH(double, time);
        QFETCH(QString, fileName);
        writeSettings(key, value);
        // The device is declared before the configuration that is handed its address, and the
        // configuration before the panel, so that destruction in reverse order ends each user
        // before what it uses.
        CRecordingDevice device;
        CConfig config(kConnection, 2);
        config.brokerage()->setDevice(&device);
        CLoggingControlSliderWidget panel;
        panel.setConfiguration(&config);
        CDataLoggerSettings* record = panel.settings();
        // QCOMPARE compares doubles with a small relative tolerance, so 0.01 need not match to the
        // last bit.
        QCOMPARE(record->getSplitSize(), size);
        QCOMPARE(record->getSplitTime(), time);
        QCOMPARE(record->isAutoFileName(), fileName.isEmpty());
        if (!fileName.isEmpty())
            QCOMPARE(record->getFileName(), fileName);
    }

    void typedFileNameLeavingTheFolderIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("parent") << "../outside.gps" << "must not hold";
        QTest::newRow("separator") << "sub/track.gps" << "must not hold";
        QTest::newRow("backslash") << "sub\\track.gps" << "must not hold";
        QTest::newRow("newline") << "two\nlines.gps" << "control";
        // Appends the shared rows of unusable names with this extension. They fill the same two
        // columns, so the columns have to be added before this call.
        addUnusableNameRows(QStringLiteral(".gps"));
    }
    // The dialog starts from a valid "kept.gps", so a refusal shows in two ways: one box with the
    // reason, and settings that still hold the old name.
    void typedFileNameLeavingTheFolderIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        CDataLoggerSettingsWidget dialog;
        dialog.settings()->setAutoFileName(false);
        dialog.settings()->setFileName("kept.gps");
        dialog.loadFromSettings();
        dialog.fileNameField()->setText(name);
        // setText() does not emit editingFinished, which a user leaving the field would cause, so
        // the test emits it. The button stays enabled after that: the refusal comes with the click
        // on Save.
        emit dialog.fileNameField()->editingFinished();
        QVERIFY(dialog.saveButton()->isEnabled());
        dialog.saveButton()->click();
        QCOMPARE(dialog.settings()->getFileName(), QString("kept.gps"));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.at(0).contains("cannot be used"), qPrintable(m_boxes.at(0)));
        QVERIFY2(m_boxes.at(0).contains(reason), qPrintable(m_boxes.at(0)));
        // The message reads as written: no character in it turns it around.
        QVERIFY(!m_boxes.at(0).contains(QChar(0x202E)) && !m_boxes.at(0).contains(QChar(0x2067)));
        // Keeps the box readable however long the typed name is: a message that quoted a very long
        // name in full would break this bound.
        QVERIFY(m_boxes.at(0).size() < 400);
    }

    // Names that reach the rule from stored files rather than typed (a
    // typed name loses its blanks and byte order marks at either end): the
    // rule refuses them for recordings and profiles alike, with its reason.
    void storedNamesWithInvisibleStartsAreRefused_data()
    {
        // Built from the character: decoding UTF-8 would drop a leading mark.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + QStringLiteral("base.gps") << "invisible";
        QTest::newRow("leading blank") << QStringLiteral(" base.gps") << "begin with a blank";
    }
    void storedNamesWithInvisibleStartsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString recording = CDataLoggerSettings::fileNameError(name);
        QVERIFY2(recording.contains(reason), qPrintable(recording));
        const QString profile = profileNameError(name);
        QVERIFY2(profile.contains(reason), qPrintable(profile));
    }

    // Names close to the refused ones stay usable, for recordings and
    // profiles alike.
    void namesNearTheRefusedOnesAreUsable_data()
    {
        QTest::addColumn<QString>("name");
        // These names contain or start with a reserved device name without being one: CONSOLE
        // starts with CON, and COM10 with COM1. A rule that matched only the beginning would
        // wrongly refuse them.
        QTest::newRow("longer than a device name") << "CONSOLE.gps";
        QTest::newRow("device name inside") << "my CON.gps";
        QTest::newRow("port ten") << "COM10.gps";
        QTest::newRow("port zero") << "LPT0.gps";
        // 196 letters and the four characters of ".gps" make 200.
        QTest::newRow("200 characters") << QString(196, QLatin1Char('y')) + ".gps";
        QTest::newRow("accents and joiner") << QString::fromUtf8("Base été 👨‍👩.gps");
        QTest::newRow("blank and emoji presentation") << QString::fromUtf8("my base \u2764\uFE0F.gps");
    }
    void namesNearTheRefusedOnesAreUsable()
    {
        QFETCH(QString, name);
        // An empty text is how both rules say that there is nothing wrong with a name.
        QCOMPARE(CDataLoggerSettings::fileNameError(name), QString());
        QCOMPARE(profileNameError(name), QString());
    }

    // The bound is in bytes of the file name as the recording writes it, its
    // timestamp, "_n" and extension included: a name at the bound records
    // (split by size, so with the timestamp), one byte more is refused.
    void nameAtTheByteBoundRecordsAndOneByteMoreIsRefused()
    {
        const QString extension = QStringLiteral(".gps");
        // The added bytes are measured on the short name "x.gps" and then counted for the long
        // one, so this relies on the addition not depending on the length of the base name.
        const int added = CFileDataLogger::addedFileNameBytes(QStringLiteral("x") + extension);
        // What is left for the base name. If the bound were 255 and 20 bytes were added, 255 - 20
        // - 4 = 231 would remain: 115 two-byte letters and one plain letter.
        const int baseBytes = kMaxFileNameBytes - added - int(extension.size());
        // Two-byte letters, and one plain letter where the count is odd.
        QString base = QString(baseBytes / 2, QChar(0x00E9));
        if (baseBytes % 2)
            base += QLatin1Char('x');
        const QString atBound = base + extension;
        // Checks the test's own arithmetic in UTF-8 bytes. QString::size() counts UTF-16 units,
        // and would give only about half of that for the accented letters.
        QCOMPARE(atBound.toUtf8().size() + added, kMaxFileNameBytes);
        QCOMPARE(CDataLoggerSettings::fileNameError(atBound), QString());
        const QString over = base + QLatin1Char('y') + extension;
        QVERIFY2(CDataLoggerSettings::fileNameError(over).contains("bytes"),
                 qPrintable(CDataLoggerSettings::fileNameError(over)));

        QTemporaryDir folder;
        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        settings.setSplitEnabled(true);
        settings.setFolder(folder.path());
        settings.setFileName(atBound);
        CLoggingControlSliderAgent agent;
        QVERIFY2(agent.prepareLogFile(&settings), qPrintable(agent.lastRecordingError()));
        QVERIFY(agent.isRecording());
        QVERIFY(QFileInfo::exists(agent.currentLogFileName()));
        // The base name comes through uncut, with the underscore of the added part right behind
        // it.
        QVERIFY(QFileInfo(agent.currentLogFileName()).fileName().startsWith(base + "_"));
        agent.closeLogFile();

        settings.setFileName(over);
        QVERIFY(!agent.prepareLogFile(&settings));
        QVERIFY2(agent.lastRecordingError().contains("bytes"), qPrintable(agent.lastRecordingError()));
    }

    // A usable name whose file cannot be made says why, in the system's words.
    void fileThatCannotBeOpenedGivesTheSystemsReason()
    {
        QTemporaryDir folder;
        // The "folder" is a plain file: nothing can be made inside it.
        const QString notAFolder = folder.filePath("plain");
        QFile plain(notAFolder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        settings.setFolder(notAFolder);
        settings.setFileName("track.gps");
        CLoggingControlSliderAgent agent;
        QVERIFY(!agent.prepareLogFile(&settings));
        const QString reason = agent.lastRecordingError();
        QVERIFY2(reason.contains("could not be opened"), qPrintable(reason));
        // Opening the same path here yields the system's own wording, so the check holds whatever
        // language or platform the test runs on.
        QFile probe(notAFolder + "/track.gps");
        QVERIFY(!probe.open(QIODevice::ReadWrite));
        QVERIFY2(reason.contains(probe.errorString()), qPrintable(reason + " / " + probe.errorString()));
    }

    // A name that reached the settings some other way is refused at start.
    void recordingRefusesANameLeavingTheFolder()
    {
        // The recording folder lies one level down, so that "../outside.gps" would still land
        // inside the temporary folder, where the listing at the end can find it.
        QTemporaryDir folder;
        const QString inside = folder.path() + "/inside";
        QVERIFY(QDir().mkpath(inside));
        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        settings.setFolder(inside);
        settings.setFileName("../outside.gps");
        CLoggingControlSliderAgent agent;
        QSignalSpy errors(&agent, &CLoggingControlSliderAgent::recordingError);
        QVERIFY(!agent.prepareLogFile(&settings));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!agent.isRecording());
        // Only plain files are listed. The "inside" folder does not count, so any entry would be a
        // file that got out of it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    QStringList m_boxes;
};

QTEST_MAIN(TestRecordingNames)
#include "tst_recordingnames.moc"
