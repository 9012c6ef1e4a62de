/*
 * Checks the decoders for port statistics, log lists, log file status and model features with
 * frames built in memory. The frame helpers take counts or lengths that may disagree with the
 * content, which is how the refused frames are made. The main concern is what a refusal does to
 * earlier data: port statistics keep their basis for comparison, while the other three decoders
 * drop what they held. The log summary also depends on port name tables that live outside the
 * decoder and must be filled first.
 */
#include <QtTest>

#include "ReceiverTexts.h"

#include "CFrameBuilder.h"
#include "CLogFileStatus.h"
#include "CLogList.h"
#include "CModelFeatures.h"
#include "CPortStats.h"

using namespace FrameBuilder;

namespace {

// Three words and 28 zero bytes make a record of 40 bytes.
QByteArray portRecord(quint32 port, quint32 received, quint32 transmitted)
{
    QByteArray r;
    appendU32(r, port);
    appendU32(r, received);
    appendU32(r, transmitted);
    r.append(QByteArray(28, '\0'));
    return r;
}

QByteArray portStatsFrame(const QList<QByteArray>& records)
{
    QByteArray b;
    appendU32(b, quint32(records.size()));
    for (const QByteArray& r : records)
        b.append(r);
    return binary(CPortStats::kMessageId, b);
}

// An entry is 4 + 2 + 1 + 1 + 4 + 8 + 8 + 4 = 32 bytes. The fixed words 2 and 1 come back as
// trigger and hold.
QByteArray logEntry(quint32 port, quint16 id, double period)
{
    QByteArray e;
    appendU32(e, port);
    appendU16(e, id);
    appendU8(e, 0);
    appendU8(e, 0);
    appendU32(e, 2);
    appendDouble(e, period);
    appendDouble(e, 0.0);
    appendU32(e, 1);
    return e;
}

// extra appends zero bytes that the entry count does not cover.
QByteArray logListFrame(const QList<QByteArray>& entries, int extra = 0)
{
    QByteArray b;
    appendU32(b, quint32(entries.size()));
    for (const QByteArray& e : entries)
        b.append(e);
    b.append(QByteArray(extra, '\0'));
    return binary(CLogList::kMessageId, b);
}

// The parts add up to 4 + 136 + 4 + 4 = 148 bytes, with the free space at offset 140. The filler
// is 0x01 and not zero, so reading at a wrong offset gives a visibly wrong number.
QByteArray logFileStatusFrame(quint32 freeSpace, int length = CLogFileStatus::kBodyLength, quint32 fileState = 0x01010101)
{
    QByteArray b;
    appendU32(b, fileState);
    b.append(QByteArray(136, '\x01'));
    appendU32(b, freeSpace);
    b.append(QByteArray(4, '\0'));
    return binary(CLogFileStatus::kMessageId, b.left(length));
}

// count and entries are independent, so the announced number can differ from the entries written.
QByteArray featuresFrame(quint32 count, int entries)
{
    QByteArray b;
    appendU32(b, count);
    for (int i = 0; i < entries; ++i) {
        appendU32(b, 1);
        appendU32(b, quint32(100 + i));
    }
    return binary(CModelFeatures::kMessageId, b);
}

using Flags = QPair<bool, bool>;

} // namespace

class TestPortLogDecoders : public QObject
{
    Q_OBJECT

private slots:
    // The first flag says whether the counter grew since the previous log, the second whether
    // there was a previous log to compare with. Port 2 sends 100, 250, 250, 5 and gives (false,
    // false), (true, true), (false, true), (false, true): a counter that falls does not count as
    // activity. Ports missing from the log give (false, false).
    void portActivityComparesConsecutiveLogs()
    {
        CPortStats stats;
        QVERIFY(stats.parse(portStatsFrame({portRecord(1, 10, 10), portRecord(2, 50, 100)})));
        QCOMPARE(stats.isPortTransmitting(2), Flags(false, false));
        QCOMPARE(stats.getPortStatistics().at(1).transmitting, quint8(0));

        QVERIFY(stats.parse(portStatsFrame({portRecord(1, 10, 10), portRecord(2, 60, 250)})));
        QCOMPARE(stats.isPortTransmitting(2), Flags(true, true));
        QCOMPARE(stats.isPortReceiving(2), Flags(true, true));
        QCOMPARE(stats.isPortTransmitting(1), Flags(false, true));

        QVERIFY(stats.parse(portStatsFrame({portRecord(1, 10, 10), portRecord(2, 60, 250)})));
        QCOMPARE(stats.isPortTransmitting(2), Flags(false, true));

        QVERIFY(stats.parse(portStatsFrame({portRecord(1, 10, 10), portRecord(2, 60, 5)})));
        QCOMPARE(stats.isPortTransmitting(2), Flags(false, true));

        QCOMPARE(stats.isPortReceiving(5), Flags(false, false));
        QCOMPARE(stats.isPortReceiving(3), Flags(false, false));
        QCOMPARE(stats.getPortStatistics().size(), 2);
    }

    void portStatsRejections_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("count 0, body 4") << portStatsFrame({});
        QByteArray mismatch;
        appendU32(mismatch, 2);
        mismatch.append(portRecord(2, 0, 0));
        QTest::newRow("count 2, one record") << binary(CPortStats::kMessageId, mismatch);
        QByteArray huge;
        // 0x40000001 records of 40 bytes wrap in 32 bits to exactly 40, the size of the one record
        // present. The size check therefore has to avoid 32-bit multiplication.
        appendU32(huge, 0x40000001);
        huge.append(portRecord(2, 0, 0));
        QTest::newRow("huge count") << binary(CPortStats::kMessageId, huge);
    }

    void portStatsRejections()
    {
        QFETCH(QByteArray, frame);
        CPortStats stats;
        QVERIFY(stats.parse(portStatsFrame({portRecord(2, 50, 100)})));
        QVERIFY(!stats.parse(frame));
        // The refused frame in between does not disturb the comparison: 150 is measured against
        // the 100 of the last accepted log.
        QVERIFY(stats.parse(portStatsFrame({portRecord(2, 50, 150)})));
        QCOMPARE(stats.isPortTransmitting(2), Flags(true, true));
    }

    void logListEntriesAndValidity()
    {
        CLogList list;
        QVERIFY(list.getLogs().isEmpty());
        QList<QByteArray> entries;
        // Gives ids 42 to 47 and periods 0.5 to 3.0, with the first four entries on port 222 and
        // the last two on port 9.
        for (int i = 0; i < 6; ++i)
            entries << logEntry(i < 4 ? 222 : 9, quint16(42 + i), 0.5 * (i + 1));
        QVERIFY(list.parse(logListFrame(entries)));
        QCOMPARE(list.getLogs().size(), 6);
        QCOMPARE(list.getLogCount(), 6);
        QCOMPARE(list.getLogs().at(1).messageId, quint16(43));
        QCOMPARE(list.getLogs().at(1).period, 1.0);
        QCOMPARE(list.getLogs().at(1).trigger, 2u);
        QCOMPARE(list.getLogs().at(1).hold, 1u);
        QCOMPARE(list.getLogsOnPort(9).size(), 2);
        QCOMPARE(list.getLogsOnPort(9).at(0).messageId, quint16(46));

        // A single surplus byte is enough for a refusal, which empties the list. getLogCount still
        // returns 6, so it must not be used as the size of getLogs.
        QVERIFY(!list.parse(logListFrame(entries, 1)));
        QVERIFY(list.getLogs().isEmpty());
        QVERIFY(list.getLogsOnPort(9).isEmpty());
        QCOMPARE(list.getLogCount(), 6);

        QVERIFY(list.parse(logListFrame({logEntry(1, 5, 1.0)})));
        QCOMPARE(list.getLogs().size(), 1);
        QVERIFY(!list.parse(logListFrame({})));
        QVERIFY(list.getLogs().isEmpty());
    }

    void logSummaryCountsNamedPortsInNameOrder()
    {
        CLogList list;
        QVERIFY(list.parse(logListFrame({logEntry(6, 1, 1), logEntry(1, 2, 1), logEntry(6, 3, 1),
                                         logEntry(77, 4, 1)})));
        const QHash<int, QString> names = {{1, "COM1"}, {6, "COM3"}};
        // Port 77 has no name and is left out, and COM1 comes first although port 6 leads the
        // frame. The extra parentheses keep the comma inside the braces from splitting the macro
        // arguments.
        QCOMPARE(list.getLogSummary(names), (QStringList{"COM1(1 Log(s) )", "COM3(2 Log(s) )"}));
        QVERIFY(list.getLogSummary().isEmpty());   // the built-in names are not filled yet

        // The tables outlive this test, so a slot that fills them earlier in the same run would
        // break the empty summary expected just above.
        ensurePortNameTables();
        QVERIFY(list.parse(logListFrame({logEntry(222, 1, 1), logEntry(32, 2, 1), logEntry(222, 3, 1)})));
        QCOMPARE(list.getLogSummary(), (QStringList{"COM1(1 Log(s) )", "THISPORT_30(2 Log(s) )"}));
    }

    void logFileFreeSpace()
    {
        CLogFileStatus status;
        QCOMPARE(status.getFreeSpace(), 0u);
        QVERIFY(status.parse(logFileStatusFrame(123456)));
        QCOMPARE(status.getFreeSpace(), 123456u);
        // One byte short is refused, and the free space falls back to 0 instead of keeping 123456.
        QVERIFY(!status.parse(logFileStatusFrame(99, 147)));
        QCOMPARE(status.getFreeSpace(), 0u);
        QVERIFY(status.parse(logFileStatusFrame(77)));
        QCOMPARE(status.getFreeSpace(), 77u);
    }

    // Zero is a valid state, so -1 stands for no state. The 64-bit result keeps the two apart from
    // large words: 0xFFFFFFFE stays positive instead of turning into -2.
    void logFileState()
    {
        CLogFileStatus status;
        QCOMPARE(status.getFileState(), qint64(-1));
        QVERIFY(status.parse(logFileStatusFrame(10, CLogFileStatus::kBodyLength, 0)));
        QCOMPARE(status.getFileState(), qint64(0));
        QVERIFY(status.parse(logFileStatusFrame(10, CLogFileStatus::kBodyLength, 2)));
        QCOMPARE(status.getFileState(), qint64(2));
        // Read from the body's first word, not from the free space next to it.
        QVERIFY(status.parse(logFileStatusFrame(0, CLogFileStatus::kBodyLength, 0xFFFFFFFE)));
        QCOMPARE(status.getFileState(), qint64(0xFFFFFFFE));
        QVERIFY(!status.parse(logFileStatusFrame(10, 147, 0)));
        QCOMPARE(status.getFileState(), qint64(-1));
    }

    void modelFeatures()
    {
        CModelFeatures features;
        QVERIFY(features.parse(featuresFrame(3, 3)));
        QCOMPARE(features.getFeatures().size(), 3);
        QCOMPARE(features.getFeatures().at(2).feature, 102u);
        QCOMPARE(features.getFeatures().at(2).status, 1u);
    }

    void modelFeaturesRejections_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("count 0, no entries") << featuresFrame(0, 0);
        QTest::newRow("count 0, one entry") << featuresFrame(0, 1);
        QTest::newRow("count 2, one entry") << featuresFrame(2, 1);
        // With 8 bytes per entry, 0x20000001 entries wrap in 32 bits to 8, which would match the
        // one entry in the body.
        QTest::newRow("huge count") << featuresFrame(0x20000001, 1);
    }

    // A refusal clears the feature stored before it, and the same object then accepts a valid
    // frame again.
    void modelFeaturesRejections()
    {
        QFETCH(QByteArray, frame);
        CModelFeatures features;
        QVERIFY(features.parse(featuresFrame(1, 1)));
        QVERIFY(!features.parse(frame));
        QVERIFY(features.getFeatures().isEmpty());
        QVERIFY(features.parse(featuresFrame(1, 1)));
        QCOMPARE(features.getFeatures().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPortLogDecoders)
#include "tst_portlogdecoders.moc"
