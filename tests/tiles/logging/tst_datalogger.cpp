/*
 * Runs CFileDataLogger against a temporary folder and checks the file names it picks, the bytes on
 * disk and the signals it emits. A typical test fills a CDataLoggerSettings, hands it to the
 * logger, calls openLog, feeds frames through writeData and reads the files back. Where time
 * matters, the logger takes it from two fixture members, so a test moves time by assigning to them
 * between frames. Signal spies give the order in which files were started, which the split tests
 * use to join the pieces and compare them with what was handed in.
 */
#include <QtTest>

#include "CDataLoggerSettings.h"
#include "CFileDataLogger.h"
#include "CFileDevice.h"
#include "CFrameBuilder.h"
#include "DataFolders.h"
#include "PrivateHome.h"

// The data logger: file names, splitting by size and by time, unique names,
// closing and appending. Clocks are fixed so timestamps are known.
class TestDataLogger : public QObject
{
    Q_OBJECT

    const QDateTime kFixedTime = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2));
    // kFixedTime as it appears in file names: day-month-year, an underscore, then
    // hours-minutes-seconds, all zero-padded, so 9:05:02 gives 09-05-02. The two constants have to
    // change together.
    const QString kStamp = "07-03-2026_09-05-02";

    // m_home takes the place of the user's home folder, while m_dir receives the recordings and is
    // emptied by init.
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    // The wall clock, which gives the stamps in file names, and the millisecond clock, which
    // measures the time limit of a split, move independently: a test that needs both to advance
    // has to set both.
    QDateTime m_now;
    qint64 m_nowMs = 0;

    // The lambdas read the members through this at each call, so a later assignment to m_now or
    // m_nowMs takes effect on a logger that is already recording. The tests that use it call it
    // before openLog, so the first name already carries the fixed stamp.
    void useFixedClocks(CFileDataLogger& logger)
    {
        logger.setClocks([this] { return m_now; }, [this] { return m_nowMs; });
    }

    static QByteArray frame(int size, char fill)
    {
        return QByteArray(size, fill);
    }

    // Lists plain files only, so a subfolder made by a test does not count as a recording.
    QStringList filesInDir() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
    }

    // Joins the files in the order given, not in directory order. A file that cannot be opened
    // adds nothing, so it shows up as missing bytes in the caller's comparison.
    QByteArray concatenatedFiles(const QStringList& order) const
    {
        QByteArray all;
        for (const QString& name : order) {
            QFile file(m_dir.path() + "/" + name);
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

private slots:
    // QtTest calls this once, before any data function, so the private home is already in place
    // when a data row asks for dataLoggerFolder().
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
    }

    // QtTest calls this before each test function and again for each data row. Without it, files
    // left by one row would turn up in the next one's listing or push its recording to a numbered
    // name. Subfolders are left alone.
    void init()
    {
        m_now = kFixedTime;
        m_nowMs = 0;
        QDir dir(m_dir.path());
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    }

    void namesFilesFromTheSettings_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("autoName");
        QTest::addColumn<QString>("expected");

        // The same text as kStamp written out again, so a change of kFixedTime has to reach this
        // line too.
        const QString stamp = "07-03-2026_09-05-02";
        QTest::newRow("plain") << "D" << "track" << false << false << "D/track.gps";
        QTest::newRow("plain with extension") << "D" << "track.bin" << false << false << "D/track.bin";
        QTest::newRow("split carries timestamp") << "D" << "track" << true << false << "D/track_" + stamp + ".gps";
        // Without a stamp the parts are joined back unchanged, so this row shows that the later
        // dots survive in the extension.
        QTest::newRow("first dot splits") << "D" << "a.b.c" << false << false << "D/a.b.c";
        // An empty extension counts as none and gets the default one, so "track." and "track" end
        // up with the same name.
        QTest::newRow("trailing dot") << "D" << "track." << false << false << "D/track.gps";
        // Only a wholly empty name yields no file name; an empty part before the dot is accepted
        // as it is.
        QTest::newRow("empty base") << "D" << ".gps" << false << false << "D/.gps";
        QTest::newRow("auto name") << "D" << "1234" << false << true << "D/1234_" + stamp + ".gps";
        // Both options ask for a stamp, but the name carries it once.
        QTest::newRow("auto name and split") << "D" << "1234" << true << true << "D/1234_" + stamp + ".gps";
        // An empty folder falls back to the default data logger folder. The expected value is
        // computed here because it depends on the temporary home.
        QTest::newRow("empty folder") << "" << "track" << false << false << dataLoggerFolder() + "/track.gps";
        QTest::newRow("empty name") << "D" << "" << false << false << "";
    }

    void namesFilesFromTheSettings()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(bool, split);
        QFETCH(bool, autoName);
        QFETCH(QString, expected);

        CDataLoggerSettings settings;
        settings.setFolder(folder);
        settings.setFileName(fileName);
        settings.setSplitEnabled(split);
        // Kind 1 splits by size and -1 means no kind is chosen, which is also what a fresh record
        // holds.
        settings.setSplitKind(split ? 1 : -1);
        settings.setAutoFileName(autoName);
        CFileDataLogger logger;
        useFixedClocks(logger);
        logger.setSettings(&settings);
        // makeFileName works without an open log, and the folder "D" is not created by the test:
        // the name is built from the settings and the clock.
        QCOMPARE(logger.makeFileName(), expected);
    }

    // An empty name makes openLog fail quietly, with no file name signal. That differs from
    // unopenableFileIsReported, where a name exists and is announced before the failure.
    void emptyNameOpensNothingAndDropsData()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("");
        settings.setAutoFileName(false);
        CFileDataLogger logger;
        logger.setSettings(&settings);
        QSignalSpy names(&logger, &CFileDataLogger::updateLogFileName);
        QSignalSpy sizes(&logger, &CFileDataLogger::updateLogFileSize);
        QVERIFY(!logger.openLog(0));
        QVERIFY(!logger.isOpen());
        // Writing to a logger that is not open is allowed: the data is dropped and no size is
        // reported.
        logger.writeData("abc");
        QCOMPARE(names.count(), 0);
        QCOMPARE(sizes.count(), 0);
        QVERIFY(filesInDir().isEmpty());
    }

    // The size is tested with the incoming frame included, and the frame that reaches the limit
    // goes into the new file, not the old one. With a limit of 10485.76 bytes, 10000 + 485 = 10485
    // still fits; one more byte makes 10486, so "Y" starts the second file.
    void splitsBySizeWithTheLimitFrameFirstInTheNewFile()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        settings.setSplitEnabled(true);
        settings.setSplitKind(1);
        settings.setSplitSize(0.01); // 10485.76 bytes
        CFileDataLogger logger;
        useFixedClocks(logger);
        logger.setSettings(&settings);
        QSignalSpy names(&logger, &CFileDataLogger::updateLogFileName);
        QVERIFY(logger.openLog(0));

        QByteArray handed;
        // 10 frames of 1000 bytes, then one of 485 (count 10485, below), then
        // one byte more: 10486 reaches the limit and opens the second file.
        for (int i = 0; i < 10; ++i) {
            const QByteArray f = frame(1000, char('a' + i));
            handed += f;
            logger.writeData(f);
        }
        handed += frame(485, 'x');
        logger.writeData(frame(485, 'x'));
        QCOMPARE(names.count(), 1);
        // One second later the second file gets a stamp of its own, so this test does not depend
        // on the numbering of equal names.
        m_now = m_now.addSecs(1);
        handed += "Y";
        logger.writeData("Y");
        QCOMPARE(names.count(), 2);
        const QString second = names.at(1).at(0).toString();
        QFile secondFile(second);
        QVERIFY(secondFile.open(QIODevice::ReadOnly));
        // Read while the log is still open, so the byte must have reached the file without waiting
        // for closeLog.
        QCOMPARE(secondFile.readAll(), QByteArray("Y"));
        QVERIFY(logger.closeLog());

        const QStringList files = filesInDir();
        QCOMPARE(files.size(), 2);
        // The order comes from the signals: the first name was announced by openLog, the second by
        // the split.
        QStringList order {QFileInfo(names.at(0).at(0).toString()).fileName(), QFileInfo(second).fileName()};
        QCOMPARE(concatenatedFiles(order), handed);
    }

    // The clock stands still here, so all four files want the same stamped name and only the
    // number added to it keeps them apart.
    void twoSplitsWithinOneSecondKeepBothFiles()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track.gps");
        settings.setAutoFileName(false);
        settings.setSplitEnabled(true);
        settings.setSplitKind(1);
        settings.setSplitSize(100.0 / 1048576.0); // 100 bytes
        CFileDataLogger logger;
        useFixedClocks(logger);
        logger.setSettings(&settings);
        QSignalSpy names(&logger, &CFileDataLogger::updateLogFileName);
        QVERIFY(logger.openLog(0));
        QByteArray handed;
        for (int i = 0; i < 6; ++i) {
            const QByteArray f = frame(60, char('0' + i));
            handed += f;
            logger.writeData(f);
        }
        QVERIFY(logger.closeLog());
        // Six frames of 60 bytes against a limit of 100 give four files because the count restarts
        // at 0 on a split and leaves out the frame that opened the file. Frame 0 is alone, frame 1
        // would make 120 and opens the second file, frame 2 counts as 60 and stays, frame 3 opens
        // the third, frame 4 stays and frame 5 opens the fourth.
        QCOMPARE(names.count(), 4);
        QStringList order;
        for (const QList<QVariant>& args : names)
            order << QFileInfo(args.at(0).toString()).fileName();
        // A set drops duplicates, so a size of 4 proves that no name was used twice.
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 4);
        QCOMPARE(order.at(0), "track_" + kStamp + ".gps");
        QCOMPARE(order.at(1), "track_" + kStamp + "_2.gps");
        QCOMPARE(concatenatedFiles(order), handed);
    }

    // The time limit is looked at when a frame arrives, not by a timer. The setting is in hours:
    // 0.01 h is 36000 ms.
    void splitsByTimeOnlyWhenAFrameArrivesAfterTheLimit()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        settings.setSplitEnabled(true);
        settings.setSplitKind(0);
        settings.setSplitTime(0.01); // 36000 ms
        CFileDataLogger logger;
        useFixedClocks(logger);
        logger.setSettings(&settings);
        QSignalSpy names(&logger, &CFileDataLogger::updateLogFileName);
        QVERIFY(logger.openLog(0));
        logger.writeData("first");
        // One millisecond short of the limit, so this frame still belongs to the first file.
        m_nowMs = 35999;
        logger.writeData("second");
        QCOMPARE(names.count(), 1);
        // A quiet link: time passes without frames and no file is started.
        m_nowMs = 500000;
        QCOMPARE(names.count(), 1);
        // Moves the wall clock along with the millisecond clock, so the file started by the next
        // frame gets a different stamp.
        m_now = m_now.addSecs(500);
        logger.writeData("third");
        QCOMPARE(names.count(), 2);
        // The limit runs from the moment the second file was started. Counted in steps of 36000
        // from openLog, a boundary at 504000 would already have passed and this frame would open a
        // third file.
        m_nowMs = 500000 + 35999;
        logger.writeData("fourth");
        QCOMPARE(names.count(), 2);
        QVERIFY(logger.closeLog());

        QFile firstFile(names.at(0).at(0).toString());
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        QCOMPARE(firstFile.readAll(), QByteArray("firstsecond"));
        QFile secondFile(names.at(1).at(0).toString());
        QVERIFY(secondFile.open(QIODevice::ReadOnly));
        QCOMPARE(secondFile.readAll(), QByteArray("thirdfourth"));
    }

    // closeLog tells whether there was a recording to end: false before the first open, true once
    // after it, then false again. The clocks are not fixed because a name without split or auto
    // naming carries no stamp.
    void closeTwiceGivesTrueThenFalse()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        CFileDataLogger logger;
        logger.setSettings(&settings);
        QVERIFY(!logger.closeLog());
        QVERIFY(logger.openLog(0));
        QVERIFY(logger.isOpen());
        QVERIFY(logger.closeLog());
        QVERIFY(!logger.closeLog());
        QVERIFY(!logger.isOpen());
    }

    // Opening over an existing "track.gps": append keeps its bytes and reports
    // the old size plus the first frame, overwrite truncates it, and a new
    // file never opens over it.
    void openingOverAnExistingFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("frame");
        // "opened" is the file the logger is expected to write, while oldFileContents is what
        // track.gps holds afterwards. In the append and overwrite rows these are the same file;
        // only the new-file row keeps them apart.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QByteArray>("openedContents");
        QTest::addColumn<QByteArray>("oldFileContents");
        QTest::addColumn<qulonglong>("firstSize");
        const QByteArray old(300, 'o');
        QTest::newRow("append reports the old size plus the first frame")
            << int(CFileDataLogger::eOpenAppend) << QByteArray(20, 'n') << "track.gps" << old + QByteArray(20, 'n')
            << old + QByteArray(20, 'n') << 320ULL;
        QTest::newRow("overwrite truncates the old file")
            << int(CFileDataLogger::eOpenOverwrite) << QByteArray("new") << "track.gps" << QByteArray("new")
            << QByteArray("new") << 3ULL;
        QTest::newRow("a new file never opens over an existing one")
            << int(CFileDataLogger::eOpenNew) << QByteArray("new") << "track_2.gps" << QByteArray("new") << old
            << 3ULL;
    }

    void openingOverAnExistingFile()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, frame);
        QFETCH(QString, opened);
        QFETCH(QByteArray, openedContents);
        QFETCH(QByteArray, oldFileContents);
        QFETCH(qulonglong, firstSize);
        const QString path = m_dir.path() + "/track.gps";
        {
            // The inner block closes the file before the logger looks at it, so all 300 bytes are
            // on disk and the test holds no handle of its own.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(300, 'o'));
        }
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        CFileDataLogger logger;
        logger.setSettings(&settings);
        // The record says "track", so this also shows that the check uses the finished name with
        // its extension.
        QVERIFY(logger.fileExists());
        QSignalSpy sizes(&logger, &CFileDataLogger::updateLogFileSize);
        QVERIFY(logger.openLog(mode));
        QCOMPARE(logger.fileName(), m_dir.path() + "/" + opened);
        logger.writeData(frame);
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(sizes.at(0).at(0).toULongLong(), firstSize);
        // Closed before reading, so the comparison sees the complete recording.
        logger.closeLog();
        QFile written(m_dir.path() + "/" + opened);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), openedContents);
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), oldFileContents);
    }

    // The folder does not exist and the logger does not create it. The file name is still
    // announced once, followed by one error, and later data is dropped without a size signal.
    void unopenableFileIsReported()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path() + "/missing/folder");
        settings.setFileName("track");
        settings.setAutoFileName(false);
        CFileDataLogger logger;
        logger.setSettings(&settings);
        QSignalSpy names(&logger, &CFileDataLogger::updateLogFileName);
        QSignalSpy errors(&logger, &CFileDataLogger::logFileError);
        QSignalSpy sizes(&logger, &CFileDataLogger::updateLogFileSize);
        QVERIFY(!logger.openLog(0));
        QVERIFY(!logger.isOpen());
        QCOMPARE(names.count(), 1);
        QCOMPARE(errors.count(), 1);
        logger.writeData("dropped");
        QCOMPARE(sizes.count(), 0);
    }

    // A split file that could not be opened ends the recording; the next
    // recording starts as a new one, under the name it asks for.
    void recordingAfterAFailedSplitIsNamedAsAsked()
    {
        // A subfolder of its own can be deleted during the recording without taking m_dir away
        // from the other tests.
        const QString folder = m_dir.path() + "/split";
        QVERIFY(QDir().mkpath(folder));
        CDataLoggerSettings settings;
        settings.setFolder(folder);
        settings.setFileName("track");
        settings.setAutoFileName(false);
        settings.setSplitEnabled(true);
        settings.setSplitKind(CDataLoggerSettings::eSplitBySize);
        settings.setSplitSize(0.01);
        CFileDataLogger logger;
        useFixedClocks(logger);
        logger.setSettings(&settings);
        QVERIFY(logger.openLog(0));
        // Takes the folder away under the open log, so the next split has nowhere to create its
        // file. This needs a platform that lets an open file be removed, as Unix systems do.
        QVERIFY(QDir(folder).removeRecursively());
        // A single frame of 20000 bytes is beyond the limit of 10485.76, so it triggers the split
        // at once.
        logger.writeData(frame(20000, 'a'));
        QVERIFY(!logger.isOpen());

        QVERIFY(QDir().mkpath(folder));
        settings.setSplitEnabled(false);
        logger.setSettings(&settings);
        QVERIFY(logger.openLog(0));
        // With splitting off the name has to be the plain one. A stamp or a number here would mean
        // that state from the failed split had carried over.
        QCOMPARE(logger.fileName(), folder + "/track.gps");
    }

    // Two connections recording under one name: the second recording
    // neither appends to nor writes over the file the first one is writing.
    void fileBeingRecordedIsNotOpenedByAnotherRecording_data()
    {
        // eOpenNew has no row, because it avoids an existing file by choosing another name.
        QTest::addColumn<int>("mode");
        QTest::newRow("append") << int(CFileDataLogger::eOpenAppend);
        QTest::newRow("overwrite") << int(CFileDataLogger::eOpenOverwrite);
    }
    void fileBeingRecordedIsNotOpenedByAnotherRecording()
    {
        QFETCH(int, mode);
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        CFileDataLogger first;
        CFileDataLogger second;
        first.setSettings(&settings);
        second.setSettings(&settings);
        QVERIFY(first.openLog(CFileDataLogger::eOpenNew));
        first.writeData("first-1;");
        QSignalSpy errors(&second, &CFileDataLogger::logFileError);
        QVERIFY(second.fileExists());
        // Both loggers use the same record and so arrive at the same path; the refusal has to come
        // from the first one still holding the file.
        QVERIFY(!second.openLog(mode));
        QVERIFY(!second.isOpen());
        QCOMPARE(errors.count(), 1);
        QVERIFY2(errors.at(0).at(0).toString().contains("another"), qPrintable(errors.at(0).at(0).toString()));
        // The refused logger stays closed, so this frame must not show up in the file that is
        // compared below.
        second.writeData("second;");
        first.writeData("first-2;");
        first.closeLog();
        QCOMPARE(concatenatedFiles({"track.gps"}), QByteArray("first-1;first-2;"));

        // Once the first recording is closed, the file is free again.
        QVERIFY(second.openLog(CFileDataLogger::eOpenAppend));
        second.writeData("second;");
        second.closeLog();
        QCOMPARE(concatenatedFiles({"track.gps"}), QByteArray("first-1;first-2;second;"));
    }

    // A recording opened over a played file would truncate it under its
    // reader, or feed itself back into the playback.
    void fileBeingPlayedBackIsNotOpened_data()
    {
        // As with two recordings, only the modes that reuse an existing file can collide with a
        // playback.
        QTest::addColumn<int>("mode");
        QTest::newRow("append") << int(CFileDataLogger::eOpenAppend);
        QTest::newRow("overwrite") << int(CFileDataLogger::eOpenOverwrite);
    }
    void fileBeingPlayedBackIsNotOpened()
    {
        QFETCH(int, mode);
        FrameBuilder::BinaryHeader header;
        header.messageId = 42;
        // A properly built frame, so that the played file is real input for the device. Its bytes
        // are kept to prove later that the refused open changed nothing.
        const QByteArray played = FrameBuilder::binary(header, "pos");
        {
            QFile file(m_dir.path() + "/track.gps");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(played);
        }
        std::unique_ptr<CFileDevice> playback(new CFileDevice(m_dir.path() + "/track.gps"));
        // Connecting is what marks the file as in use, so it has to happen before the logger tries
        // to open it.
        QVERIFY(playback->connectToReceiver());
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        settings.setFileName("track");
        settings.setAutoFileName(false);
        CFileDataLogger logger;
        logger.setSettings(&settings);
        QSignalSpy errors(&logger, &CFileDataLogger::logFileError);
        QVERIFY(!logger.openLog(mode));
        QVERIFY(!logger.isOpen());
        QCOMPARE(errors.count(), 1);
        QVERIFY2(errors.at(0).at(0).toString().contains("played back"), qPrintable(errors.at(0).at(0).toString()));
        QCOMPARE(concatenatedFiles({"track.gps"}), played);
        // The query takes a full path, and makeFileName gives the very one openLog was refused.
        QVERIFY(logger.isOpenElsewhere(logger.makeFileName()));

        // Once the playback is closed, the file is free again.
        playback->closeConnection();
        QVERIFY(!logger.isOpenElsewhere(logger.makeFileName()));
        QVERIFY(logger.openLog(CFileDataLogger::eOpenAppend));
        logger.writeData("next;");
        logger.closeLog();
        QCOMPARE(concatenatedFiles({"track.gps"}), played + "next;");
    }

    void factoryMakesOnlyTheFileLogger()
    {
        CDataLoggerFactory factory;
        // The caller owns what create returns, so the test puts it in a unique_ptr. A kind the
        // factory does not know gives a null pointer, as the call with 1 below shows.
        std::unique_ptr<IAbstractDataLogger> logger(factory.create(CDataLoggerFactory::fileLoggerKind));
        QVERIFY(logger);
        QVERIFY(dynamic_cast<CFileDataLogger*>(logger.get()));
        QCOMPARE(logger->context(), nullptr);
        QVERIFY(!logger->isOpen());
        QCOMPARE(factory.create(1), nullptr);
    }
};

// The generated moc file has to be included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestDataLogger)
#include "tst_datalogger.moc"
