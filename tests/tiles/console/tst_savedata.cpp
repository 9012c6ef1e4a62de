/*
 * Drives a capture-to-file widget with hand-built receiver messages and compares the file on disk,
 * byte for byte or by size, with what should have been saved. The tests build a fresh Rig, which
 * ties a recording device, a connection config and the widget together, and push frames in at the
 * config's brokerage; the full-disk test feeds the widget directly. A capture needs its path set
 * in the config before requestLogs(), which opens and empties the file, and runs until
 * cancelLogs() or a write failure. The message catalogue is the one thing the tests share: it is
 * loaded once before them and cleared after the last.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDataLoggerSettings.h"
#include "CFileDataLogger.h"
#include "CFileDevice.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CSaveDataWidget.h"
#include "CSaveDataWidgetAgent.h"
#include "ShippedCatalogue.h"

namespace {
const quint16 kBestPosId = 42;
const quint16 kKeepAliveId = 178;

// Frames for two ports carry the same zeroed 72-byte body, so the port address (and the checksum
// over it) is what tells them apart. The looked-up port value is narrowed to the header's 8 bits.
QByteArray bestPosFor(const QString& port)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPosId;
    header.portAddress = quint8(CMessageDatabase::portValueByName(port));
    return FrameBuilder::binary(header, QByteArray(72, '\0'));
}
} // namespace

// The capture of all incoming data: what is saved, what is left out, and a
// file that cannot be opened.
class TestSaveData : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Members are destroyed in reverse order, so the widget goes first, then the config, and
        // the device last. The brokerage holds a raw pointer to the device, which therefore has to
        // outlive the config.
        CRecordingDevice device;
        CConfig config{QStringLiteral("COM1"), 0};
        CSaveDataWidget widget;
        Rig()
        {
            config.brokerage()->setDevice(&device);
            // No port is negotiated here, so the name is set by hand. The tests count COM1_30 and
            // COM1_1 as the program's own ports and COM2 as a user's.
            config.brokerage()->setPortName(QStringLiteral("COM1"));
            widget.setWidgetId(QStringLiteral("CSaveDataWidget"));
            widget.setConfiguration(&config);
        }
        // The id is passed beside the frame and is not read from it here, so callers must give the
        // one the header was built with.
        void binary(const QByteArray& frame, quint16 id)
        {
            config.brokerage()->routeToBroker(frame, id, eBinaryMessage);
        }
        void text(const QByteArray& frame, MessageType type)
        {
            // Not the method used for binary frames: routeTobroker and routeToBroker differ in the
            // case of one letter.
            config.brokerage()->routeTobroker(frame, QString(), type);
        }
    };

private slots:
    // If the load fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_catalogue)); }
    void cleanupTestCase() { m_catalogue.clear(); }

    void savesEverythingButTheProgramsOwnTraffic()
    {
        QTemporaryDir folder;
        Rig rig;
        const QString path = folder.filePath("capture.gps");
        rig.config.setSaveDataFilePath(path);
        rig.widget.requestLogs();
        QVERIFY(rig.widget.isSaving());

        const QByteArray own30 = bestPosFor("COM1_30");
        const QByteArray own1 = bestPosFor("COM1_1");
        const QByteArray users = bestPosFor("COM2");
        const QByteArray ping = FrameBuilder::binary(kKeepAliveId, QByteArray(4, '\0'));
        // Neither this sentence nor the short-header log below has a port field, so nothing marks
        // them as the program's own and both are expected in the file.
        const QByteArray gga = FrameBuilder::nmea("GPGGA,000000.00,,,,,0,0,,,M,,M,,");
        const QByteArray shortLog = FrameBuilder::shortAscii("BESTPOSA,2300,1.0", "SOL_COMPUTED");
        const QByteArray asciiOwn = FrameBuilder::ascii("BESTPOSA,COM1_30,0,72.5,FINESTEERING,2300,1.0,0,0,0", "X");
        const QByteArray asciiUser = FrameBuilder::ascii("BESTPOSA,COM2,0,72.5,FINESTEERING,2300,1.0,0,0,0", "X");
        const QByteArray abbreviatedOwn = "<BESTPOS COM1_30 0 72.5 FINESTEERING 2300 1.000 \r\n";
        const QByteArray abbreviatedUser = "<BESTPOS COM2 0 72.5 FINESTEERING 2300 1.000 \r\n";
        // A bare command reply with its prompt, not a log: it is expected to be left out.
        const QByteArray oneWord = "<OK\r\n[COM1]";

        rig.binary(own30, kBestPosId);
        rig.binary(own1, kBestPosId);
        rig.binary(users, kBestPosId);
        rig.binary(ping, kKeepAliveId);
        rig.text(gga, eAsciiMessage);
        rig.text(shortLog, eAsciiMessage);
        rig.text(asciiOwn, eAsciiMessage);
        rig.text(asciiUser, eAsciiMessage);
        rig.text(abbreviatedOwn, eAbbreviatedAsciiMessage);
        rig.text(abbreviatedUser, eAbbreviatedAsciiMessage);
        rig.text(oneWord, eAbbreviatedAsciiMessage);
        rig.widget.cancelLogs();
        QVERIFY(!rig.widget.isSaving());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Five of the eleven frames remain, in the order they were sent and with nothing added
        // between them.
        QCOMPARE(file.readAll(), users + gga + shortLog + asciiUser + abbreviatedUser);
    }

    void startingAgainEmptiesTheFileAndStoppingTwiceIsHarmless()
    {
        QTemporaryDir folder;
        Rig rig;
        const QString path = folder.filePath("capture.gps");
        rig.config.setSaveDataFilePath(path);
        rig.widget.requestLogs();
        rig.binary(bestPosFor("COM2"), kBestPosId);
        rig.widget.cancelLogs();
        rig.widget.cancelLogs();
        QVERIFY(QFileInfo(path).size() > 0);
        rig.widget.requestLogs();
        // Read while the second capture runs and before any message arrives: the file is emptied
        // on opening, not on the first write.
        QCOMPARE(QFileInfo(path).size(), qint64(0));
        // Stopped: nothing more is written.
        rig.widget.cancelLogs();
        rig.binary(bestPosFor("COM2"), kBestPosId);
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    void aFileThatCannotBeOpenedIsReportedAndNothingListens()
    {
        Rig rig;
        // Opening a file for writing does not create missing folders, so this path fails.
        rig.config.setSaveDataFilePath("/nonexistent-folder/capture.gps");
        QSignalSpy failed(&rig.widget, &CSaveDataWidget::saveDataFileOpenFailed);
        // Spying on the agent tells a capture that never subscribed from one that receives
        // messages and drops them.
        QSignalSpy data(rig.widget.agent(), &CSaveDataWidgetAgent::dataReceived);
        rig.widget.requestLogs();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!rig.widget.isSaving());
        rig.binary(bestPosFor("COM2"), kBestPosId);
        QCOMPARE(data.count(), 0);
    }

    // Emptying a file a playback reads, or a logger records into, would lose
    // its data: the capture never opens one, and no logger opens the
    // capture's file while it saves.
    void aFileInUseIsNeverEmptied_data()
    {
        QTest::addColumn<bool>("playedBack");
        QTest::newRow("played back") << true;
        QTest::newRow("recorded by the logging panel") << false;
    }
    void aFileInUseIsNeverEmptied()
    {
        QFETCH(bool, playedBack);
        QTemporaryDir folder;
        const QString path = folder.filePath("kept.gps");
        const QByteArray kept = bestPosFor("COM2");
        {
            // The inner scope closes the file, so the bytes are on disk before anything else opens
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        settings.setFolder(folder.path());
        // Folder and name are given apart and without the extension; the logger has to arrive at
        // the same kept.gps, or there would be no conflict to test.
        settings.setFileName("kept");
        std::unique_ptr<CFileDevice> playback;
        CFileDataLogger logger;
        logger.setSettings(&settings);
        if (playedBack) {
            playback.reset(new CFileDevice(path));
            QVERIFY(playback->connectToReceiver());
        } else {
            // Opened for appending, so the logger itself leaves the kept bytes alone and the
            // comparison below judges the capture only.
            QVERIFY(logger.openLog(CFileDataLogger::eOpenAppend));
        }
        Rig rig;
        rig.config.setSaveDataFilePath(path);
        QSignalSpy failed(&rig.widget, &CSaveDataWidget::saveDataFileOpenFailed);
        rig.widget.requestLogs();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!rig.widget.isSaving());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
        file.close();

        // Free again, the capture takes it, and no logger opens it meanwhile.
        playback.reset();
        // Both holders are released whichever case ran; the one that was never opened has nothing
        // to give up.
        logger.closeLog();
        rig.widget.requestLogs();
        QVERIFY(rig.widget.isSaving());
        QVERIFY(!logger.openLog(CFileDataLogger::eOpenAppend));
        rig.widget.cancelLogs();
        QVERIFY(logger.openLog(CFileDataLogger::eOpenAppend));
        logger.closeLog();
    }

    void withoutAPathOrReceiverModelNothingIsSaved()
    {
        Rig rig;
        QSignalSpy failed(&rig.widget, &CSaveDataWidget::saveDataFileOpenFailed);
        // No path was set in the config, and this is reported through the same signal as a file
        // that fails to open.
        rig.widget.requestLogs();
        QVERIFY(!rig.widget.isSaving());
        QCOMPARE(failed.count(), 1);
    }

    // A disk that fills up mid-capture: the capture stops, once, and the file
    // ends on the last message written whole.
    void aFullDiskStopsTheCaptureOnAMessageBoundary()
    {
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath("full");
        QVERIFY(QDir().mkpath(mountPoint));
        // Mounting usually needs root. A mount program that is missing or crashes also gives a
        // non-zero result, so the test is skipped there too.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
            QSKIP("no tmpfs can be mounted here");
        // Declared after the folder and before the rig: on leaving, the rig goes first and lets go
        // of the file, then the mount is removed, then the folder.
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint}); });
        Rig rig;
        const QString path = mountPoint + "/capture.gps";
        rig.config.setSaveDataFilePath(path);
        QSignalSpy failed(&rig.widget, &CSaveDataWidget::saveDataWriteFailed);
        rig.widget.requestLogs();
        QVERIFY(rig.widget.isSaving());
        const QByteArray message = bestPosFor("COM2");
        // The bodies alone make 1000 * 72 = 72000 bytes, more than the 65536 the disk holds, so
        // the loop is bounded yet sure to fill it.
        for (int i = 0; i < 1000 && rig.widget.isSaving(); ++i)
            rig.widget.updateData(message);
        QVERIFY2(!rig.widget.isSaving(), "the capture stops when the disk is full");
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), path);
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > 0);
        // A partly written last message would leave a remainder here.
        QCOMPARE(size % message.size(), qint64(0));
        rig.widget.updateData(message);
        QCOMPARE(QFileInfo(path).size(), size);
    }

private:
    CMessageDatabase m_catalogue;
};

// The test class is declared in a .cpp file, so the moc output has to be included below it for its
// meta-object code to be built.
QTEST_MAIN(TestSaveData)
#include "tst_savedata.moc"
