/*
 * Drives the logging panel end to end with no receiver attached: button clicks go in at the top,
 * ready-made binary frames go in at the agent, and the checks read the recorded file, the entry's
 * count, the captured device writes and the message box texts. Each test builds its own Rig with
 * one requested log, starts recording through the button, then provokes a stop or a change of
 * file. The home folder, the catalogue and the list of box texts are shared by all tests, so
 * init() resets what a former test left behind.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDataLoggerSettings.h"
#include "CDataLoggerSettingsWidget.h"
#include "CFileDataLogger.h"
#include "CFrameBuilder.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CProfileComboBox.h"
#include "CRecordingDevice.h"
#include "DataFolders.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {

constexpr quint16 kBestPosId = 42;

// The fill character makes frames of equal length tell apart, so a comparison of file contents
// also proves which copies were written and in what order.
QByteArray bestPos(quint8 portAddress, char fill)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPosId;
    header.portAddress = portAddress;
    return FrameBuilder::binary(header, QByteArray(72, fill));
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty, so a test that needs the file to exist has to
    // check for content as well.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Binary UNLOG frames written to the device for `messageId`.
int unlogsOf(const CRecordingDevice& device, quint16 messageId)
{
    int count = 0;
    for (const QByteArray& write : device.writes) {
        // The message id sits at offset 4 and the id of the log to cancel at offset 32. The last
        // read takes two bytes, 32 + 2 = 34, so shorter writes are skipped before anything is read
        // past their end.
        if (write.size() >= 34 && qFromLittleEndian<quint16>(write.constData() + 4) == LogRequest::kUnlogMessageId
            && qFromLittleEndian<quint16>(write.constData() + 32) == messageId)
            ++count;
    }
    return count;
}

} // namespace

// A recording stops cleanly: on the user's Stop with every log it asked for
// cancelled, and on a file that fails, with the cause shown; no other profile
// is opened while it runs.
class TestRecordingStops : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Members are destroyed in reverse order: the panel goes first, then the configuration it
        // points to, then the device the brokerage points to.
        CRecordingDevice device;
        CConfig config {QStringLiteral("192.168.0.7:3001"), 2};
        std::unique_ptr<CLoggingControlSliderWidget> panel;
        explicit Rig(const QString& folder)
        {
            config.brokerage()->setDevice(&device);
            config.brokerage()->setPortName(QStringLiteral("COM1"));
            panel = std::make_unique<CLoggingControlSliderWidget>();
            panel->setConfiguration(&config);
            CLibraryProfile* profile = panel->currentProfile();
            // Rows resolve to profile entries, so they are cleared before the entries are removed.
            // The clearing also takes the category rows, which are put back before a log is added.
            panel->tree()->clear();
            for (CMessage* entry : profile->messages())
                profile->removeMessage(entry);
            for (const char* category : {"Position", "Measurement", "Navigation", "Others"})
                panel->tree()->addCategoryRow(QLatin1String(category));
            // This is the only entry, which lets entry() take the first row and lets the tests
            // expect exactly one request and one UNLOG.
            panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME 1"});
            CDataLoggerSettings* record = panel->settings();
            // With automatic naming off, the recording goes to a known stops.gps in the given
            // folder.
            record->setAutoFileName(false);
            record->setFileName("stops.gps");
            record->setFolder(folder);
        }
        CMessage* entry() const { return CMessageTreeWidget::entryOfRow(panel->tree()->entryRows().value(0)); }
        quint8 portAddress() const { return quint8(CMessageDatabase::portValueByName("COM1_1")); }
        // The copies the receiver sends, as the brokerage hands them on.
        void receive(const QByteArray& frame) { panel->agent()->notifyBinaryMessage(frame, kBestPosId); }
        // Gives null when the agent's logger is of another type.
        CFileDataLogger* logger() const { return dynamic_cast<CFileDataLogger*>(panel->agent()->dataLogger()); }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Has to come before the folders are asked for below, so that they are created under the
        // temporary home.
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // Gives the profile list a second choice, "Other", for the test that tries to switch
        // profiles.
        QFile other(userDataRootFolder() + "/Other.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("LOG RANGEB ONTIME 1\n");
        // Answers at once instead of waiting for a user, and keeps the text so that tests can
        // count the boxes and check the cause they name.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request.text;
            return QMessageBox::Yes;
        });
    }
    void init()
    {
        m_boxes.clear();
        // Most tests record to this same path, so a file from the previous test must not be found
        // there.
        QFile::remove(m_home.path() + "/stops.gps");
        // Each test starts from the panel's own defaults.
        QFile::remove(loggingControlSliderSettingsFile());
    }
    void cleanupTestCase()
    {
        // The handler captures this object, so it is dropped before the object goes away.
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    void noOtherProfileOpensWhileRecording()
    {
        Rig rig(m_home.path());
        CLibraryProfile* recording = rig.panel->currentProfile();
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        QVERIFY(!rig.panel->profileCombo()->isEnabled());
        const int other = rig.panel->profileCombo()->findText("Other");
        // findText() gives -1 for a missing name and index 0 is the profile in use, so only a
        // positive index is a real switch.
        QVERIFY(other > 0);
        // A disabled combo box still accepts an index set from code, so this checks that the panel
        // itself turns the switch down and puts the index back to 0.
        rig.panel->profileCombo()->setCurrentIndex(other);
        QCOMPARE(rig.panel->currentProfile(), recording);
        QCOMPARE(rig.panel->profileCombo()->currentIndex(), 0);
        QCOMPARE(rig.panel->tree()->entryRows().size(), 1);

        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        QVERIFY(rig.panel->profileCombo()->isEnabled());
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
        QCOMPARE(unlogsOf(rig.device, kBestPosId), 1);
    }

    // A log requested for the recording whose row is gone meanwhile is
    // cancelled at Stop as well.
    void stopCancelsEveryLogOfTheRecording()
    {
        Rig rig(m_home.path());
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        std::unique_ptr<CMessage> extra(CMessage::fromText("LOG RANGEB ONTIME 1"));
        // Requested straight from the agent, so this log has no row in the tree; a Stop that only
        // walked the rows would miss it.
        rig.panel->agent()->requestLog(extra.get(), false);
        QCOMPARE(rig.panel->agent()->requestedEntries().size(), 2);
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
        // 43 is the message id the UNLOG for RANGEB has to carry.
        QCOMPARE(unlogsOf(rig.device, 43), 1);
        QCOMPARE(unlogsOf(rig.device, kBestPosId), 1);
    }

    void failedStartShowsTheRealCause()
    {
        Rig rig(m_home.path() + "/no/such/folder");
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        // The panel is never shown, so isVisible() would be false either way; isHidden() tells
        // whether the label itself was hidden.
        QVERIFY(!rig.panel->fileMissingLabel()->isHidden());
        QVERIFY2(rig.panel->fileMissingLabel()->text().contains("could not be opened"),
                 qPrintable(rig.panel->fileMissingLabel()->text()));
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
    }

    // The seam: a disk that takes `room` bytes and then fails in the middle
    // of a message.
    void writeFailureStopsOnAMessageBoundary()
    {
        Rig rig(m_home.path());
        const QByteArray first = bestPos(rig.portAddress(), '1');
        // With frames of N bytes, the first takes N and leaves 20; the second gets 20 bytes in and
        // reports a short write; nothing is left for the third.
        qint64 room = first.size() + 20;
        rig.logger()->setFileWriter([&room](QFile& file, const QByteArray& data) -> qint64 {
            const qint64 part = qMin<qint64>(room, data.size());
            const qint64 written = file.write(data.left(int(part)));
            room -= written;
            return written;
        });
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        const QString path = rig.panel->agent()->currentLogFileName();

        rig.receive(first);
        rig.receive(bestPos(rig.portAddress(), '2'));
        QCOMPARE(rig.entry()->getCount(), 1);   // only the copy in the file counts
        rig.receive(bestPos(rig.portAddress(), '3'));
        // The 20 bytes of the second frame must be gone again, and the third must not have been
        // added.
        QCOMPARE(readFile(path), first);

        // The button follows only once the event loop runs, so the check is repeated until it does
        // or the time runs out.
        QTRY_VERIFY(!rig.panel->recordButton()->isChecked());
        QCOMPARE(rig.panel->recordButton()->text(), QString("Start Recording"));
        QVERIFY(!rig.panel->isRecording());
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
        QCOMPARE(unlogsOf(rig.device, kBestPosId), 1);
        // Two copies arrived after the room ran out, yet the user is told once.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.at(0).contains("Recording stopped") && m_boxes.at(0).contains(path), qPrintable(m_boxes.at(0)));
        QVERIFY(!rig.panel->fileMissingLabel()->isHidden());
        QVERIFY(rig.panel->profileCombo()->isEnabled());
    }

    // The next file of a split cannot be opened: the recording stops there.
    void failedSplitStopsTheRecording()
    {
        const QString folder = m_home.path() + "/split";
        QVERIFY(QDir().mkpath(folder));
        Rig rig(folder);
        CDataLoggerSettings* record = rig.panel->settings();
        record->setSplitEnabled(true);
        record->setSplitKind(CDataLoggerSettings::eSplitBySize);
        const QByteArray frame = bestPos(rig.portAddress(), 's');
        // The size is given in units of 1048576 bytes. At 1.5 frames the first frame fits, while
        // the second would bring the file to 2 and so needs the next file.
        record->setSplitSize(1.5 * frame.size() / 1048576.0);
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        rig.receive(frame);
        QCOMPARE(rig.entry()->getCount(), 1);
        // Without its folder the next file cannot be created, which makes the split fail at the
        // second frame.
        QVERIFY(QDir(folder).removeRecursively());
        rig.receive(frame);
        QCOMPARE(rig.entry()->getCount(), 1);
        // The agent has stopped by the time receive() returns; the button catches up later through
        // the event loop.
        QVERIFY(!rig.panel->agent()->isRecording());
        QTRY_VERIFY(!rig.panel->recordButton()->isChecked());
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
        QCOMPARE(unlogsOf(rig.device, kBestPosId), 1);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.at(0).contains("could not be opened"), qPrintable(m_boxes.at(0)));
        // Nothing more is written anywhere, no empty files are opened.
        rig.receive(frame);
        QVERIFY(!QDir(folder).exists());
    }

    // A real full disk, where a small tmpfs can be mounted.
    void fullDiskStopsOnAMessageBoundary()
    {
        const QString mountPoint = m_home.path() + "/full";
        QDir().mkpath(mountPoint);
        // A missing mount command or missing rights also give a nonzero result, and the test is
        // then skipped, not failed.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
            QSKIP("no tmpfs can be mounted here");
        // Declared before the rig and so destroyed after it: the recording is closed before the
        // unmount, also when a check returns early.
        struct Unmount {
            QString point;
            ~Unmount() { QProcess::execute("umount", {point}); }
        } unmount {mountPoint};
        {
            // Takes 40 of the 64 KiB, so the disk fills after few frames. The block closes the
            // file, which flushes it before recording starts.
            QFile filler(mountPoint + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(40 * 1024, 'f'));
        }
        Rig rig(mountPoint);
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        const QString path = rig.panel->agent()->currentLogFileName();
        const QByteArray frame = bestPos(rig.portAddress(), 'x');
        int sent = 0;
        // The cap only guards against an endless loop: 2000 frames with at least 72 bytes each are
        // over 140000 bytes, far more than the disk holds.
        while (rig.panel->agent()->isRecording() && sent < 2000) {
            rig.receive(frame);
            ++sent;
        }
        QVERIFY2(!rig.panel->agent()->isRecording(), "the full disk stopped the recording");
        const QByteArray recorded = readFile(path);
        QVERIFY(!recorded.isEmpty());
        // No remainder means that no part of a frame stayed at the end; the count must match the
        // whole frames in the file.
        QCOMPARE(recorded.size() % frame.size(), 0);
        QCOMPARE(rig.entry()->getCount(), qint64(recorded.size() / frame.size()));
        QTRY_VERIFY(!rig.panel->recordButton()->isChecked());
        QCOMPARE(unlogsOf(rig.device, kBestPosId), 1);
        QVERIFY2(!m_boxes.isEmpty() && m_boxes.last().contains("No space left"), qPrintable(m_boxes.join('|')));
    }

    // Saved settings while recording start the next file. When that file
    // already exists the question is asked first: the copies that arrive
    // while it is open still go into the recording, and nothing stops.
    void nextFileKeepsWhatArrivesWhileItAsks_data()
    {
        QTest::addColumn<QString>("nextName");
        QTest::newRow("same name, appended") << QString("stops.gps");
        QTest::newRow("other existing file, appended") << QString("other.gps");
    }
    void nextFileKeepsWhatArrivesWhileItAsks()
    {
        QFETCH(QString, nextName);
        const QString folder = m_home.path() + "/next";
        // Both data rows use this folder, and init() does not clean it, so the files of the first
        // row are removed here.
        QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder));
        const QString otherPath = folder + "/other.gps";
        {
            QFile other(otherPath);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("old");
        }
        Rig rig(folder);
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        const QByteArray first = bestPos(rig.portAddress(), '1');
        const QByteArray second = bestPos(rig.portAddress(), '2');
        const QByteArray third = bestPos(rig.portAddress(), '3');
        rig.receive(first);

        QStringList asked;
        // Plays a user who takes a while: a copy arrives before the answer is given. No is the
        // answer that appends to the existing file.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request.text;
            rig.receive(second);
            return QMessageBox::No;
        });
        rig.panel->settings()->setFileName(nextName);
        emit rig.panel->settingsDialog()->generateNewFile();
        // The handler above refers to locals of this test, so the shared one is put back before
        // they go out of scope.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request.text;
            return QMessageBox::Yes;
        });
        // The copy that arrived during the question must not raise a second one.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.at(0).contains("already exists"), qPrintable(asked.at(0)));
        QVERIFY(rig.panel->isRecording());
        QVERIFY(rig.panel->recordButton()->isChecked());
        rig.receive(third);
        // The second copy belongs to the file that was open when it came, in both cases. Only the
        // third shows the difference: it follows in the same file, or lands after "old" in the
        // other one.
        if (nextName == QLatin1String("stops.gps")) {
            QCOMPARE(readFile(folder + "/stops.gps"), first + second + third);
        } else {
            QCOMPARE(readFile(folder + "/stops.gps"), first + second);
            QCOMPARE(readFile(otherPath), QByteArray("old") + third);
        }
        // The count runs on across the change of file.
        QCOMPARE(rig.entry()->getCount(), 3);
        QVERIFY(m_boxes.isEmpty());
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    QStringList m_boxes;
};

// The test class is declared in this source file, so its generated moc code has to be included
// here as well.
QTEST_MAIN(TestRecordingStops)
#include "tst_recordingstops.moc"
