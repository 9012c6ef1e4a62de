/*
 * Runs the application object through start-up and shutdown and checks what it leaves behind in
 * settings, shared widgets, the single-instance segment and the connection registry. The
 * environment is redirected to a temporary folder before the first application is built, so that
 * paths and keys derived from it stay private to this process. Tests that look at results written
 * at exit put the application in an inner scope and read the file after that scope has ended. The
 * folder is shared by the tests, so files have to be removed between them.
 */
#include <QtTest>

#include <QBuffer>
#include <QSettings>
#include <QSharedMemory>
#include <QWindow>

#include "CApplication.h"
#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionManagerWidget.h"
#include "ConnectionSettingsFile.h"
#include "ISerialPortProvider.h"
#include "CDebugCapture.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "SharedWidgets.h"
#include "SingleInstance.h"

// Each test builds its own application object, as main does, in a private
// configuration and data folder.
class TestApplication : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // Qt requires argc and argv to stay valid for the lifetime of the application object, so they
    // are members and not temporaries.
    int m_argc = 1;
    // Writable, because argv is not const; the 15 characters and the terminator fill the array
    // exactly.
    char m_name[16] = "tst_application";
    char* m_argv[2] = {m_name, nullptr};

    // Follows the layout QSettings uses on Unix: configuration folder, organisation, then
    // application name with ".conf". It has to change together with the names checked in
    // setsSettingsScopeAndDataFolder().
    QString settingsFile() const
    {
        return m_home.filePath(QStringLiteral("config/Orvane Inc/OrvaneTarvik 2.3.conf"));
    }
    static QVariant storedAdvancedMode(const QString& file)
    {
        // Opens the file by path, so no application object is needed. An absent key gives an
        // invalid QVariant, which differs from a stored "false".
        return QSettings(file, QSettings::IniFormat).value(QStringLiteral("settings/advancedmode"));
    }

private slots:
    // QtTest calls this once before the tests. The variables must be set before the first
    // QSettings or QStandardPaths use that depends on them.
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        // A user name of its own keeps the single-instance key apart from real runs.
        qputenv("USER", QByteArray("tarviktest-app-") + QByteArray::number(QCoreApplication::applicationPid()));
    }
    // Runs before each test function and each data row, so that an advanced mode stored by one run
    // is not found by the next.
    void init() { QFile::remove(settingsFile()); }

    void setsSettingsScopeAndDataFolder()
    {
        CApplication application(m_argc, m_argv);
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Orvane Inc"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("OrvaneTarvik 2.3"));
        // Qt builds this path from the organisation and application names, so it can be asked for
        // only after the application object has set them.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(folder.endsWith(QStringLiteral("Orvane Inc/OrvaneTarvik 2.3")));
        QVERIFY(QDir(folder).exists());
        QVERIFY(application.globalBatchFilePath().isEmpty());
        application.setGlobalBatchFilePath(QStringLiteral("/tmp/setup.txt"));
        QCOMPARE(application.globalBatchFilePath(), QStringLiteral("/tmp/setup.txt"));
    }

    void absentAdvancedModeIsWrittenFalseAtExit()
    {
        {
            CApplication application(m_argc, m_argv);
            application.createMainWindow();
            QVERIFY(application.mainWindow());
            QVERIFY(!application.isAdvancedMode());
            // A widget must not outlive the application object, so the window is deleted before
            // the scope ends.
            delete application.mainWindow();
        }
        // The INI format stores booleans as text, hence the comparison with a string.
        QCOMPARE(storedAdvancedMode(settingsFile()), QVariant(QStringLiteral("false")));
    }

    void storedAdvancedModeSurvivesARun_data()
    {
        QTest::addColumn<bool>("withMainWindow");
        QTest::newRow("normal run") << true;
        // In this row no window is ever created, and the stored value must still not be replaced
        // by a default at exit.
        QTest::newRow("no main window") << false;
    }
    void storedAdvancedModeSurvivesARun()
    {
        QFETCH(bool, withMainWindow);
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        // The temporary QSettings writes the file when it is destroyed at the end of this
        // statement, so the value is on disk before the application starts.
        QSettings(settingsFile(), QSettings::IniFormat).setValue(QStringLiteral("settings/advancedmode"), true);
        {
            CApplication application(m_argc, m_argv);
            if (withMainWindow) {
                application.createMainWindow();
                QVERIFY(application.isAdvancedMode());
                delete application.mainWindow();
            }
        }
        QCOMPARE(storedAdvancedMode(settingsFile()), QVariant(QStringLiteral("true")));
    }

    void mainWindowIsRegisteredForSharedWidgets()
    {
        CApplication application(m_argc, m_argv);
        QVERIFY(!applicationMainWindow());
        application.createMainWindow();
        QCOMPARE(applicationMainWindow(), static_cast<QWidget*>(application.mainWindow()));
        // With this attribute, closing deletes the window, so it has to live on the heap and must
        // not be deleted again after a close.
        QVERIFY(application.mainWindow()->testAttribute(Qt::WA_DeleteOnClose));
        delete application.mainWindow();
        QVERIFY(!applicationMainWindow());
    }

    // The panel shown at start is a tool window of the main window, so the
    // window manager keeps it above; it is tied to the main window's native
    // window as it is after the start-up's flag change.
    void connectionManagerPanelStaysAboveTheMainWindow()
    {
        CApplication application(m_argc, m_argv);
        application.createMainWindow();
        CMainWindow* window = application.mainWindow();
        const Qt::WindowFlags flags = window->windowFlags();
        window->setWindowFlags(flags | Qt::WindowStaysOnTopHint);
        window->showMaximized();
        // setWindowFlags() hides a window and may replace its native window, which is why it is
        // shown again afterwards. A panel tied to the earlier native window would fail the parent
        // comparison below.
        window->setWindowFlags(flags);
        window->showMaximized();
        window->bringConnectionManagerToFront();
        QWidget* panel = window->connectionManagerWidget();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->windowType(), Qt::Tool);
        // windowHandle() is null until a widget has a native window, so this guards the call that
        // follows.
        QVERIFY(panel->windowHandle());
        QCOMPARE(panel->windowHandle()->transientParent(), window->windowHandle());
        delete window;
    }

    void firstInstanceHoldsTheSegment()
    {
        CApplication application(m_argc, m_argv);
        QVERIFY(application.isFirstInstance());
        // Uses the same key as the running application, so creating the segment has to fail, and
        // the object must not be left attached to it.
        QSharedMemory second(singleInstanceKey());
        QVERIFY(!createSingleInstanceSegment(second, 8));
        QVERIFY(!second.isAttached());
    }

    void singleInstanceKeyNamesTheUser()
    {
        const QByteArray saved = qgetenv("USER");
        qputenv("USER", "alice");
        QCOMPARE(singleInstanceKey(), QStringLiteral("OrvaneTarvik_alice"));
        qputenv("USER", "bob");
        QCOMPARE(singleInstanceKey(), QStringLiteral("OrvaneTarvik_bob"));
        // Puts back the private user name on which the single-instance key of later tests depends.
        qputenv("USER", saved);
    }

    void connectionSettingsContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("debugLine");
        QTest::newRow("two entries")
            << QByteArray("<connectionSettings><connection><name>COM1</name><type>Serial</type></connection>"
                          "<connection><name>10.0.0.2:3001</name><type>Network</type></connection>"
                          "</connectionSettings>")
            << true << QString();
        QTest::newRow("no entries") << QByteArray("<connectionSettings/>") << true << QString();
        // Well-formed XML with another root is refused; the empty third column means that no
        // particular message is checked for.
        QTest::newRow("other root") << QByteArray("<settings><connection/></settings>") << false << QString();
        QTest::newRow("not XML") << QByteArray("connection = COM1") << false
                                 << "Problem in setting the persistent settings content to the DOM document";
    }
    void connectionSettingsContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, parsed);
        QFETCH(QString, debugLine);
        CApplication application(m_argc, m_argv);
        // The buffer works on the local array directly, so the array has to outlive it.
        QBuffer buffer(&content);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Created before the parse, so that the messages of the parse can be captured.
        CDebugCapture capture;
        QCOMPARE(application.parseConnectionSettings(&buffer), parsed);
        // currentDataTag() returns a C string; wrapping the literal in QByteArray compares the
        // text and not the pointers.
        if (QTest::currentDataTag() == QByteArray("two entries")) {
            CConfig* network = application.connectionManager()->findConnection("10.0.0.2:3001");
            QVERIFY(network);
            // In these tests a "Network" entry has kind 2 and a "Serial" entry kind 0.
            QCOMPARE(network->connectionType(), 2);
            QCOMPARE(network->section(), CConfig::eHistoryConnection);
            QVERIFY(application.connectionManager()->findConnection("COM1"));
        }
        if (!debugLine.isEmpty())
            QVERIFY2(capture.contains(debugLine), qPrintable(capture.messages().join('\n')));
    }

    // Start-up registers the known connections first, then every serial port
    // present; a port already known keeps its stored kind.
    void startupRegistersKnownConnectionsThenPorts()
    {
        struct Ports : ISerialPortProvider
        {
            QList<SerialPortDescription> availablePorts() const override
            {
                return {{"ttyS7", "/dev/ttyS7", "", "FTDI"},
                        {"ttyUSB3", "/dev/ttyUSB3", "", "Orvane Inc."},
                        {"ttyS9", "/dev/ttyS9", "", "Orvane Inc."}};
            }
            bool setBreakEnabled(QSerialPort&, bool) override { return false; }
        } ports;
        // Installed before the application exists, because the ports are listed during start-up.
        // The object is local, so the provider is reset before the function ends.
        ISerialPortProvider::install(&ports);
        const QString folder = m_home.filePath(QStringLiteral("data/Orvane Inc/OrvaneTarvik 2.3"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/connectionsettings.orv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<connectionSettings><connection><name>ttyS9</name><type>Serial</type>"
                   "</connection></connectionSettings>");
        // Closing flushes the text to disk before the application reads it.
        file.close();
        {
            CApplication application(m_argc, m_argv);
            application.createMainWindow();
            CConnectionManager* registry = application.connectionManager();
            QCOMPARE(registry->findConnection("ttyS7")->connectionType(), 0);
            QCOMPARE(registry->findConnection("ttyUSB3")->connectionType(), 1);
            // This port's last description field equals that of ttyUSB3, which gets kind 1. Kind 0
            // therefore shows that the stored "Serial" entry won over the detected port.
            QCOMPARE(registry->findConnection("ttyS9")->connectionType(), 0);
            QCOMPARE(registry->findConnection("ttyS9")->section(), CConfig::eHistoryConnection);
            delete application.mainWindow();
        }
        ISerialPortProvider::install(nullptr);
        QFile::remove(file.fileName());
    }

    void unreadableConnectionSettingsAreReported()
    {
        const QString folder = m_home.filePath(QStringLiteral("data/Orvane Inc/OrvaneTarvik 2.3"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/connectionsettings.orv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The elements are left open, so the XML parser has to reject the file.
        file.write("<connectionSettings><connection>");
        file.close();
        CApplication application(m_argc, m_argv);
        // Ties the path written by the test to the one the application uses; if they differed, the
        // later checks would look at the wrong file.
        QCOMPARE(connectionSettingsFilePath(), file.fileName());
        CDebugCapture capture;
        QStringList told;
        // The handler records the text and answers Ok at once. It holds a reference to the local
        // list, so it is removed right after the call under test.
        CMessageBoxService::setHandler([&told](const CMessageBoxService::Request& request) {
            told << request.text;
            return QMessageBox::Ok;
        });
        application.createMainWindow();
        CMessageBoxService::setHandler({});
        QVERIFY2(capture.contains(QStringLiteral("Problem in reading the connection settings file")),
                 qPrintable(capture.messages().join('\n')));
        // One failed file must lead to exactly one message, not one for each stage of the
        // start-up.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(file.fileName())), qPrintable(told.first()));
        delete application.mainWindow();
        // init() removes only the settings file, so this one is deleted here; otherwise a later
        // start-up would read it.
        QFile::remove(file.fileName());
    }
};

// The variant without an application object is needed because Qt allows only one at a time and the
// tests create their own.
QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
