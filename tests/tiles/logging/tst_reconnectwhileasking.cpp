/*
 * Works the logging panel over a link that is lost and made again, with a handler standing in for
 * the user at the message boxes. One test calls rig.reconnect() from inside that handler, so the
 * old panel is still deep in its own button click when its successor is made; the other records a
 * frame, drops the link and then reconnects. Panels are held in QPointer, which turns null on
 * destruction, so their end can be checked without touching freed memory. The handler is static
 * state that captures a test's locals by reference, so each test replaces it before they go.
 */
#include <QtTest>

#include <QPushButton>
#include <QTemporaryDir>

#include "CDataLoggerSettings.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CProfileComboBox.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "PrivateHome.h"
#include "ReconnectingLink.h"
#include "ShippedCatalogue.h"

namespace {

const char kPanelClass[] = "CLoggingControlSliderWidget";

// A file that cannot be opened reads as empty, so a check that polls for expected bytes simply
// goes on waiting until the recording has made the file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on. The content is flushed when the QFile closes at the end of the scope, before the caller
// goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// A reconnect (Retry on "Connection Lost") while the logging panel waits on
// one of its own questions: the panel, its agent and its logger stay alive
// until the question returns, the answer then does nothing, and the panel
// made after the reconnect is left as it was; and a reconnect during a
// recording, which the user is told has stopped. Run under AddressSanitizer.
class TestReconnectWhileAsking : public QObject
{
    Q_OBJECT

    struct Profiles
    {
        // The combo's item data carries the profile as a QObject pointer. The first row with the
        // name decides, and the result is null both for an unknown name and for a row whose data
        // is no CLibraryProfile.
        CLibraryProfile* byName(CLoggingControlSliderWidget* panel, const QString& name) const
        {
            for (int i = 0; i < panel->profileCombo()->count(); ++i) {
                if (panel->profileCombo()->itemText(i) == name)
                    return qobject_cast<CLibraryProfile*>(panel->profileCombo()->itemData(i).value<QObject*>());
            }
            return nullptr;
        }
        // Changes the combo's index as a user's choice would, then checks that the panel really
        // took over the profile behind that row. A name that is not listed gives false and leaves
        // the choice alone.
        bool select(CLoggingControlSliderWidget* panel, const QString& name) const
        {
            for (int i = 0; i < panel->profileCombo()->count(); ++i) {
                if (panel->profileCombo()->itemText(i) == name) {
                    panel->profileCombo()->setCurrentIndex(i);
                    return panel->currentProfile() == byName(panel, name);
                }
            }
            return false;
        }
    };

private slots:
    void initTestCase()
    {
        // The private home comes first, so that the folders and the catalogue used after it are
        // not those of the user running the test.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        CTimeScale::setFactor(0.05);
    }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    // Each question of the panel, the reconnect while it is up, and what the
    // answer Yes would have done had the panel still been in use.
    void answerAfterAReconnectDoesNothing_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("file already exists") << QStringLiteral("already exists");
        QTest::newRow("overwrite a library profile") << QStringLiteral("Default Profile");
        QTest::newRow("delete a profile") << QStringLiteral("delete the profile");
    }
    void answerAfterAReconnectDoesNothing()
    {
        // Both profile files have to exist before rig.open() makes the panel, which lists them as
        // "Survey" and "Rover". They lie in two different folders: the first is the one to be
        // overwritten, the second the one to be deleted.
        QFETCH(QString, question);
        const QString library = appDataFolder() + "/Survey.txt";
        const QString rover = userDataRootFolder() + "/Rover.txt";
        writeFile(library, "LOG BESTPOSA ONTIME 1\n");
        writeFile(rover, "LOG RXSTATUSB ONCE\n");
        QTemporaryDir folder;
        const QString recording = folder.path() + "/kept.gps";
        writeFile(recording, "recorded before");

        ReconnectingLink rig;
        QVERIFY(rig.open());
        QPointer<CLoggingControlSliderWidget> panel = rig.widget<CLoggingControlSliderWidget>(kPanelClass);
        QVERIFY(panel);
        QPointer<CLoggingControlSliderWidget> fresh;
        QStringList asked;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request.text;
            // Only the first box triggers the reconnect. Later boxes, such as the notice after a
            // refused recording, are just noted; without this condition they would start another
            // reconnect from within the handler.
            if (asked.size() == 1) {
                rig.reconnect();
                fresh = rig.widget<CLoggingControlSliderWidget>(kPanelClass);
            }
            return QMessageBox::Yes;
        });

        Profiles profiles;
        if (question == QLatin1String("already exists")) {
            CLibraryProfile* profile = panel->currentProfile();
            // The tree is emptied before the messages leave the profile, so no row is left showing
            // an entry that has been removed. That takes the category rows too, hence the new
            // "Position" row before the log is added.
            panel->tree()->clear();
            for (CMessage* entry : profile->messages())
                profile->removeMessage(entry);
            panel->tree()->addCategoryRow(QStringLiteral("Position"));
            panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME 1"});
            CDataLoggerSettings* record = panel->settings();
            // With the automatic name and the split both off, the recording's path is exactly
            // folder/kept.gps, the file written above, and that is what raises the question.
            record->setAutoFileName(false);
            record->setSplitEnabled(false);
            record->setFileName("kept.gps");
            record->setFolder(folder.path());
            panel->recordButton()->click();
        } else if (question == QLatin1String("Default Profile")) {
            QVERIFY(profiles.select(panel, "Survey"));
            // The added log makes the profile differ from Survey.txt, so a save that went through
            // would show in the byte comparison of that file further down.
            panel->onAddLogs(QStringList{"LOG VERSIONA ONCE"});
            panel->saveProfileButton()->click();
        } else {
            QVERIFY(profiles.select(panel, "Rover"));
            panel->deleteButton()->click();
        }
        // The previous handler refers to asked, fresh and rig, which end with this test, so one
        // without captures takes its place. Boxes from here on are no longer counted.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });

        // A Yes to "already exists" would have started a recording: the user
        // is told that it must be started again.
        const bool startsRecording = question == QLatin1String("already exists");
        QCOMPARE(asked.size(), startsRecording ? 2 : 1);
        QVERIFY2(asked.at(0).contains(question), qPrintable(asked.at(0)));
        if (startsRecording)
            QVERIFY2(asked.at(1).contains(QLatin1String("recording was not started")), qPrintable(asked.at(1)));
        // The old panel goes once its question has returned.
        QTRY_VERIFY(!panel);
        QVERIFY(fresh);
        // The lookup still finds the very panel that the handler saw, so the late answer neither
        // removed nor replaced it.
        QCOMPARE(rig.widget<CLoggingControlSliderWidget>(kPanelClass), fresh.data());
        QVERIFY(!fresh->isRecording());
        QCOMPARE(readFile(recording), QByteArray("recorded before"));
        QCOMPARE(readFile(library), QByteArray("LOG BESTPOSA ONTIME 1\n"));
        QVERIFY(QFileInfo::exists(rover));
        QVERIFY(profiles.byName(fresh, "Rover"));
        QFile::remove(library);
        QFile::remove(rover);
    }

    // The link drops during a recording and the user answers Retry: the panel
    // made again does not record, so the user is told that the recording
    // stopped and where what it recorded is kept.
    void reconnectDuringARecordingSaysItStopped()
    {
        QTemporaryDir folder;
        const QString recording = folder.path() + "/kept.gps";
        ReconnectingLink rig;
        QVERIFY(rig.open());
        QPointer<CLoggingControlSliderWidget> panel = rig.widget<CLoggingControlSliderWidget>(kPanelClass);
        QVERIFY(panel);
        QStringList told;
        // Title and text are joined into one string, so that the single entry checked below covers
        // both.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            told << request.title + ": " + request.text;
            return QMessageBox::Ok;
        });
        CLibraryProfile* profile = panel->currentProfile();
        panel->tree()->clear();
        for (CMessage* entry : profile->messages())
            profile->removeMessage(entry);
        panel->tree()->addCategoryRow(QStringLiteral("Position"));
        panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME 1"});
        CDataLoggerSettings* record = panel->settings();
        record->setAutoFileName(false);
        record->setSplitEnabled(false);
        record->setFileName("kept.gps");
        record->setFolder(folder.path());
        panel->recordButton()->click();
        QVERIFY(panel->isRecording());
        FrameBuilder::BinaryHeader header;
        header.messageId = 42;
        header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_1")));
        const QByteArray position = FrameBuilder::binary(header, QByteArray(72, 'p'));
        rig.receiver.send(position);
        // The frame has to be on disk before the link drops; otherwise the later comparison could
        // not tell a damaged recording from a frame still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(readFile(recording), position, ReconnectingLink::kTimeoutMs);

        rig.receiver.dropLink();
        QTRY_COMPARE_WITH_TIMEOUT(rig.connection->lastStatus(), eConnectionLost, ReconnectingLink::kTimeoutMs);
        // Losing the link alone brings up no box. The notice belongs to the reconnect that
        // follows.
        QVERIFY(told.isEmpty());
        rig.reconnect();
        // The old panel's end and the notice may both need turns of the event loop, so they are
        // polled for instead of being compared at once.
        QTRY_VERIFY(!panel);
        QTRY_COMPARE(told.size(), 1);
        QVERIFY2(told.at(0).startsWith("Recording: ") && told.at(0).contains("recording")
                     && told.at(0).contains(QDir::toNativeSeparators(recording)) && told.at(0).contains("stopped"),
                 qPrintable(told.at(0)));
        // Compared again after the reconnect: the new panel must neither truncate the kept file
        // nor add to it.
        QCOMPARE(readFile(recording), position);
        CLoggingControlSliderWidget* fresh = rig.widget<CLoggingControlSliderWidget>(kPanelClass);
        QVERIFY(fresh);
        QVERIFY(!fresh->isRecording());
        QVERIFY(!fresh->recordButton()->isChecked());
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestReconnectWhileAsking)
#include "tst_reconnectwhileasking.moc"
