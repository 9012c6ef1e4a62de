#include <QtTest>

#include <QComboBox>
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

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    CRecordingDevice device;
    CConfig config {QStringLiteral("192.168.0.9:3001"), 2};
    std::unique_ptr<CLoggingControlSliderWidget> panel;
    Session()
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        panel = std::make_unique<CLoggingControlSliderWidget>();
        panel->setConfiguration(&config);
    }
    QStringList offered() const
    {
        QStringList names;
        for (int i = 0; i < panel->profileCombo()->count(); ++i)
            names << panel->profileCombo()->itemText(i);
        return names;
    }
    CLibraryProfile* offeredProfile(const QString& name) const
    {
        const int index = offered().indexOf(name);
        return index < 0 ? nullptr
                         : qobject_cast<CLibraryProfile*>(panel->profileCombo()->itemData(index).value<QObject*>());
    }
    bool select(const QString& name)
    {
        const int index = offered().indexOf(name);
        if (index < 0)
            return false;
        panel->profileCombo()->setCurrentIndex(index);
        return panel->currentProfile() == offeredProfile(name);
    }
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
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request.text;
            return QMessageBox::Yes;
        });
    }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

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
            QVERIFY(session.select(QFileInfo(defaultPath).fileName()));
            session.rename("Rover.v2");
            QCOMPARE(session.panel->currentProfile()->name(), QString("Rover.v2"));
            session.panel->onAddLogs(QStringList{"LOG RANGEB ONTIME 1"});
            session.panel->saveProfileButton()->click();
            QVERIFY(QFileInfo::exists(roverV2));
            QCOMPARE(readFile(rover), QByteArray("LOG RXSTATUSB ONCE\n"));
        }
        {
            Session session;
            QVERIFY2(session.offered().contains("Rover.v2"), qPrintable(session.offered().join(',')));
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

    void unusableNamesAreRefusedWhenRenaming_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("nul") << QString::fromUtf8("nul\0part", 8);
        QTest::newRow("newline") << "two\nlines";
        QTest::newRow("parent") << "../outside";
    }
    void unusableNamesAreRefusedWhenRenaming()
    {
        QFETCH(QString, name);
        const QStringList before = QDir(userDataRootFolder()).entryList(QDir::Files);
        Session session;
        const QString defaultName = session.panel->currentProfile()->name();
        m_boxes.clear();
        session.rename(name);
        QCOMPARE(session.panel->currentProfile()->name(), defaultName);
        QVERIFY(session.panel->currentProfile()->isDefaultProfile());
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.at(0).contains("cannot be used"), qPrintable(m_boxes.at(0)));
        QCOMPARE(session.offered().at(0), defaultName);
        session.panel->saveProfileButton()->click();
        QCOMPARE(QDir(userDataRootFolder()).entryList(QDir::Files), before);
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    QStringList m_boxes;
};

QTEST_MAIN(TestProfileSessions)
#include "tst_profilesessions.moc"
