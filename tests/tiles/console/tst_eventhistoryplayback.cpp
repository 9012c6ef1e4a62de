/*
 * Plays a generated binary recording through a CConfig connection and checks what the event
 * history panel and the advanced status tile make of it. The helpers build six seconds of frames
 * that differ only in time and, from second 3 on, in three readings. The single test writes them
 * to disk, creates the widgets, then opens the connection, so both widgets are attached before the
 * first frame is played. Panel rows and the lines of the event file must then agree in number.
 */
#include <QtTest>

#include <QAction>
#include <QTableWidget>

#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusWidget.h"
#include "CConfig.h"
#include "CEventStatusHistoryStorage.h"
#include "CEventStatusHistoryWidget.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"

using namespace StatusLogFrames;

// A played recording of BESTPOS, TRACKSTAT and HWMONITOR whose values change
// part-way, through a playback connection with the advanced status tile and
// the event history panel attached.
class TestEventHistoryPlayback : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

    static constexpr quint32 kSecondMs = 1000;

    // One second of logs at `second`; from second 3 on the receiver is busier,
    // tracks one GPS satellite less and its TCXO runs hot.
    static QByteArray secondOfLogs(int second)
    {
        const bool changed = second >= 3;
        const quint32 at = kDefaultMilliseconds + quint32(second) * kSecondMs;
        BestPos position;
        position.milliseconds = at;
        // The two values lie on either side of the idle limit, where 39 is bad and 40 is good, so
        // the verdict flips once, at second 3.
        position.idleByte = changed ? 20 : 100;
        QList<QPair<int, int>> channels;
        // Five GPS channels drop to three. Four are enough for a good count, so three turn the
        // verdict bad.
        for (int prn = 1; prn <= (changed ? 3 : 5); ++prn)
            channels.append({0, prn});
        // The SBAS channel stays the same in each second and therefore adds no event after the
        // first one.
        channels.append({2, 131});
        QList<HwReading> readings = allReadingsGood();
        // The entry is replaced in place, so the list keeps its length and the other readings keep
        // their verdicts; index 6 has to be the TCXO entry.
        if (changed)
            readings[6] = {kTcxoTemperature, 71.0f, 3};
        return bestPos(position, 0) + trackStatAt(channels, at) + hwMonitorAt(readings, at);
    }
    static QByteArray trackStatAt(const QList<QPair<int, int>>& channels, quint32 at)
    {
        return restamp(trackStat(channels, 0), at);
    }
    static QByteArray hwMonitorAt(const QList<HwReading>& readings, quint32 at)
    {
        return restamp(hwMonitor(readings, 0), at);
    }
    // The same frame at another time, with its CRC made again.
    static QByteArray restamp(const QByteArray& frame, quint32 at)
    {
        // The header is rebuilt from the old frame: id at byte 4, port at 7, body length at 8,
        // idle time at 12. Byte 3 holds the header length, so mid() cuts out exactly the body and
        // leaves the old CRC behind.
        FrameBuilder::BinaryHeader h;
        h.messageId = qFromLittleEndian<quint16>(frame.constData() + 4);
        h.portAddress = quint8(frame.at(7));
        h.idleTime = quint8(frame.at(12));
        h.week = kDefaultWeek;
        h.milliseconds = at;
        const int headerLength = quint8(frame.at(3));
        const quint16 bodyLength = qFromLittleEndian<quint16>(frame.constData() + 8);
        return FrameBuilder::binary(h, frame.mid(headerLength, bodyLength));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
        // Reports 2^40 free bytes, so the outcome doesn't depend on the disk of the machine. The
        // source is global and is taken back in cleanupTestCase().
        EventStatusHistoryStorage::setFreeSpaceSource([](const QString&) { return qint64(1) << 40; });
        CTimeScale::setFactor(0.01);
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        EventStatusHistoryStorage::setFreeSpaceSource({});
        m_database.clear();
    }

    void recordingFillsThePanelAndItsEventFile()
    {
        QTemporaryDir dir;
        const QString recording = dir.filePath("status.gps");
        {
            // The inner scope closes the file, which flushes it before the connection reads it.
            QFile file(recording);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // VERSION comes first because its serial number starts the event file's name; TIME
            // follows with the -18 s offset that the UTC stamps need.
            file.write(version("X1234", 0));
            file.write(restamp(time(0.0, -18.0, 0), kDefaultMilliseconds));
            for (int second = 0; second < 6; ++second)
                file.write(secondOfLogs(second));
        }
        // Settings left by an earlier run could change what the widgets show.
        QFile::remove(advancedStatusWindowSettingsFile());
        QFile::remove(eventHistorySliderSettingsFile());

        CConfig connection(recording, 3);
        connection.createWidgets();
        auto* panel = qobject_cast<CEventStatusHistoryWidget*>(connection.findWidget("CEventStatusHistoryWidget"));
        auto* tile = qobject_cast<CAdvancedStatusWidget*>(connection.findWidget("CAdvancedStatusWidget"));
        QVERIFY(panel);
        QVERIFY(tile);
        QCOMPARE(panel->receiverStatusList(), connection.receiverStatusList());
        QCOMPARE(tile->receiverStatusList(), connection.receiverStatusList());
        // Set before playback starts, so the event file lands in the temporary folder.
        panel->setFolder(dir.filePath("events"));
        tile->changeSize(eFullViewTile, QSize(800, 650), "connection");
        tile->show();
        QVERIFY(connection.open());

        // 18 first events, then Idle Time, GPS and TCXO change.
        QTRY_COMPARE_WITH_TIMEOUT(panel->table()->rowCount(), 21, 10000);
        QTRY_VERIFY(tile->titleStatus().startsWith("Good : "));
        const QString eventFile = panel->eventFilePath();
        QVERIFY(QFileInfo(eventFile).fileName().startsWith("X1234_"));
        QFile file(eventFile);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        // GPS midnight less 18 s gives 23:59:42 for second 0, and second 3 gives 23:59:45. A good
        // event ends after its text, while the others carry a description.
        QCOMPARE(lines.first(), QString("03-01-24 23:59:42(UTC) - Position Type is NARROW_INT"));
        QVERIFY(lines.contains("03-01-24 23:59:45(UTC) - Idle Time is Bad  -   Description"));
        QVERIFY(lines.contains("03-01-24 23:59:45(UTC) - TCXO Temperature value is over the upper warning limit  -   Description"));

        panel->resize(555, 600);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // Filter and search come after the row count and file checks, since they act on what the
        // panel shows.
        panel->titleBar()->filterAction(eGoodStatus)->trigger();
        panel->searchAllStatusMessages("bad");
        QCoreApplication::processEvents();
        panel->grab().save(QDir::temp().filePath("tarvik-eventhistory-playback.png"));
        tile->grab().save(QDir::temp().filePath("tarvik-advancedstatus-playback.png"));
        connection.close();
        connection.deleteWidgets();
    }
};

QTEST_MAIN(TestEventHistoryPlayback)
#include "tst_eventhistoryplayback.moc"
