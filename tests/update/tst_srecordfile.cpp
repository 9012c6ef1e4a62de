/*
 * Exercises CSRecordFile on texts put together from the SRecordFixtures helpers, so the expected
 * blocks, counts and error lines follow from how a text was built. parse() takes the bytes from
 * memory, while read() takes a path and can also report progress and be cancelled. Both return
 * whether the file was accepted and leave the result in the object: errorText() after a refusal,
 * the blocks, header entries and termination records after a success. A slot ending in _data
 * supplies rows of content and expected message to the slot it is named after, which Qt Test runs
 * once per row.
 */
#include <QtTest>

#include <QElapsedTimer>

#include "CSRecordFile.h"
#include "SRecordFixtures.h"

using namespace SRecordFixtures;

// The reader of firmware and web-content files: a file is usable only when
// every record checks, and then its blocks carry the data bytes unchanged.
class TestSRecordFile : public QObject
{
    Q_OBJECT

private slots:
    // Parses a complete small file, then the same bytes behind a byte-order mark, then one with
    // the longest header entry. The one object is used throughout, so a later parse must replace
    // the results of the one before.
    void readsHeaderBlocksAndTermination()
    {
        CSRecordFile file;
        // The count record says 1 because one S3 record precedes it. The blank lines after S7
        // belong to the test: they are accepted at the end of a file, while the "blank inside" row
        // below is refused.
        const QByteArray content = "S0~T~APP\nS0~P~ZNR7\nS0~V~1.2\n" + s3(0x1000, "\x01\x02\x03\x04") + "\n"
                                   + record('5', 1) + "\n" + s7() + "\n\n\n";
        QVERIFY2(file.parse(content), qPrintable(file.errorText()));
        // The keys are fixed per letter and do not follow the order in the file: P gives 1, V
        // gives 2 and T gives 3, although T comes first in the text.
        QCOMPARE(file.headerEntries(), (QMap<int, QString>{{1, "ZNR7"}, {2, "1.2"}, {3, "APP"}}));
        QCOMPARE(file.blocks().size(), 1);
        QCOMPARE(file.blocks().first().address, 0x1000u);
        QCOMPARE(file.blocks().first().byteCount, 4u);
        // A block's data is a list with one string of upper-case hexadecimal digits per S3 record,
        // without address or checksum.
        QCOMPARE(file.blockData(0), QStringList{"01020304"});
        // The count record is kept along with S7, in file order and as the unchanged text of the
        // line.
        QCOMPARE(file.terminationRecords(), (QStringList{QString(record('5', 1)), QString(s7())}));
        QCOMPARE(file.totalDataBytes(), quint64(4));
        // A text editor's UTF-8 byte-order mark before the first record is no part of it.
        QVERIFY2(file.parse("\xEF\xBB\xBF" + content), qPrintable(file.errorText()));
        QCOMPARE(file.headerEntries(), (QMap<int, QString>{{1, "ZNR7"}, {2, "1.2"}, {3, "APP"}}));
        QCOMPARE(file.blockData(0), QStringList{"01020304"});
        // A header entry as long as a record can be is kept whole.
        const QByteArray longest(509, '9');
        // 5 characters of "S0~V~" and 509 digits make 514, the longest a record can be: 2 for the
        // type, 2 for the byte count and 2 for each of at most 255 bytes.
        QVERIFY2(file.parse("S0~V~" + longest + "\n" + s3(0x1000, "\x01") + "\n" + s7()), qPrintable(file.errorText()));
        QCOMPARE(file.headerEntries().value(2), QString(longest));
    }

    // Blocks grow record by record while the addresses run on and the sum stays within 4088 bytes.
    // The three files reach the size limit, an address gap and the exact limit.
    void buildsBlocksOfConsecutiveRecordsUpTo4088Bytes()
    {
        CSRecordFile file;
        QVERIFY(file.parse(firmware(17)));
        QCOMPARE(file.blocks().size(), 2);
        // The fixture's records hold 250 bytes each. Sixteen make 4000, and the seventeenth would
        // make 4250, so it goes whole into a second block instead of being split to fill the
        // remaining 88 bytes.
        QCOMPARE(file.blocks().at(0).byteCount, 4000u);
        QCOMPARE(file.blockData(0).size(), 16);
        QCOMPARE(file.blockData(0).first(), QString(pattern(250, 0).toHex().toUpper()));
        QCOMPARE(file.blocks().at(1).byteCount, 250u);
        // The second block starts where the first one ends: 0x1000 + 4000 = 0x1FA0.
        QCOMPARE(file.blocks().at(1).address, 0x1000u + 16 * 250);

        // An address gap starts a new block although both fit into one.
        const QByteArray gapped = header() + s3(0x100, pattern(16, 1)) + "\n" + s3(0x120, pattern(16, 2))
                                  + "\n" + s3(0x130, pattern(8, 3)) + "\n" + s7() + "\n";
        QVERIFY(file.parse(gapped));
        QCOMPARE(file.blocks().size(), 2);
        QCOMPARE(file.blocks().at(0).address, 0x100u);
        QCOMPARE(file.blocks().at(0).byteCount, 16u);
        QCOMPARE(file.blocks().at(1).address, 0x120u);
        // The record at 0x120 ends at 0x130, where the next one starts, so both share a block of
        // 16 + 8 = 24 bytes. The first record ends at 0x110, short of 0x120.
        QCOMPARE(file.blocks().at(1).byteCount, 24u);

        // Exactly 4088 bytes make one block.
        const QByteArray full = header() + s3(0, pattern(250, 0)) + "\n" + s3(250, pattern(238, 1)) + "\n";
        QByteArray exact = full;
        // The two records above hold 250 + 238 = 488 bytes. Fifteen more of 240 bytes, each
        // starting where the last one ended, add 3600 and reach 4088, so a limit that excluded
        // 4088 itself would give two blocks.
        for (int i = 0; i < 15; ++i)
            exact += s3(488 + quint32(i * 240), pattern(240, i)) + "\n";
        exact += s7() + "\n";
        QVERIFY(file.parse(exact));
        QCOMPARE(file.blocks().size(), 1);
        QCOMPARE(file.blocks().first().byteCount, 4088u);
    }

    void refusesMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray good = s3(0x1000, "\x01\x02\x03\x04");
        const QByteArray head = header();
        QByteArray badChecksum = good;
        badChecksum.chop(2);
        // The bytes of good add up to 0x23 (09 + 10 + 01 + 02 + 03 + 04), whose complement is DC.
        // Ending in DD therefore breaks the checksum and nothing else.
        badChecksum += "DD";
        QByteArray wrongCount = good;
        // Index 3 is the second digit of the byte count in "S309...". The record then announces 8
        // bytes while 9 follow.
        wrongCount[3] = '8';
        QTest::newRow("checksum") << head + badChecksum + "\n" + s7() << "Line 4: checksum error";
        QTest::newRow("odd data") << head + "S3090000100001020304D\n" + s7()
                                  << "Line 4: odd number of hexadecimal digits";
        QTest::newRow("count") << head + wrongCount + "\n" + s7()
                               << "Line 4: byte count does not match the record length";
        // Records of 16- and 24-bit addresses are named and the way out is said.
        const QString s3Only = ": the receiver takes S3 data records (32-bit addresses, ended by S7) only; write "
                               "the file again with S3 records (srec_cat does it with -address-length=4)";
        QTest::newRow("S1 record") << head + good + "\nS1070000010203F2\n" + s7() << "Line 5: S1 record" + s3Only;
        QTest::newRow("S2 file") << head + "S20800001001020304DD\n" + s7() << "Line 4: S2 record" + s3Only;
        QTest::newRow("S9 end") << head + good + "\nS9030000FC\n" << "Line 5: S9 record" + s3Only;
        QTest::newRow("S4 record") << head + "S4030000FC\n" + s7() << "Line 4: unexpected record type S4";
        QTest::newRow("cut before S7") << head + good + "\n" + s3(0x1004, "\x05") << "The file ends before its S7 termination record";
        // The first 16 characters of good end on a whole byte, so the length check has to catch
        // the cut and not the one for an odd number of digits.
        QTest::newRow("cut mid-record") << head + good + "\n" + good.left(16) << "Line 5: byte count does not match the record length";
        QTest::newRow("not hex") << head + "S30900001000010203G4DC\n" + s7()
                                 << "Line 4: character that is not hexadecimal";
        // An S3 record needs four address bytes and a checksum. Here a single byte follows the
        // count, and the message is about the missing length rather than the count of 3, which is
        // wrong as well.
        QTest::newRow("short") << head + "S303FC\n" + s7() << "Line 4: record too short";
        QTest::newRow("not a record") << head + "hello\n" + s7() << "Line 4: not an S-record";
        QTest::newRow("blank inside") << head + good + "\n\n" + s7() << "Line 5: blank line inside the file";
        QTest::newRow("after S7") << head + good + "\n" + s7() + "\n" + good << "Line 6: data record after the termination record";
        QTest::newRow("two S7") << head + good + "\n" + s7() + "\n" + s7() << "Line 6: record after the termination record";
        QTest::newRow("header after data") << head + good + "\nS0~P~ZNR7\n" + s7() << "Line 5: header record after the data";
        // A header entry goes whole into one command: one longer than a record is refused, one at the bound is kept.
        QTest::newRow("header past a record") << "S0~P~ZNR7\nS0~V~" + QByteArray(70000, '1') + "\n" + good + "\n" + s7()
                                              << "Line 2: header record of 70005 characters; a record has at most 514";
        QTest::newRow("header one past") << "S0~V~" + QByteArray(510, '1') + "\n" + good + "\n" + s7()
                                         << "Line 1: header record of 515 characters; a record has at most 514";
        QTest::newRow("no data") << head + s7() << "Line 4: termination record before any data";
        QTest::newRow("empty") << QByteArray() << "The file holds no data records";
        // Three bytes from 0xFFFFFFFE would put the last one at 0x100000000, one past the range.
        // Address arithmetic kept in 32 bits would wrap to 0 and miss this.
        QTest::newRow("beyond 32 bits") << head + s3(0xFFFFFFFE, "\x01\x02\x03") + "\n" + s7()
                                        << "Line 4: data beyond the 32-bit address range";
        // The count of 0 is true at this point, so it is the position before the data that gets
        // the record refused.
        QTest::newRow("S5 first") << head + record('5', 0) + "\n" + good + "\n" + s7() << "Line 4: count record out of place";
        const QByteArray second = s3(0x1004, "\x05\x06") + "\n";
        QTest::newRow("S5 counts more") << head + good + "\n" + second + record('5', 3) + "\n" + s7()
                                        << "Line 6: the count record says 3 data records, the file holds 2";
        QTest::newRow("S5 counts fewer") << head + good + "\n" + second + record('5', 1) + "\n" + s7()
                                         << "Line 6: the count record says 1 data records, the file holds 2";
        // 0x10000 needs more than the 16 bits of an S5 count, which is why this row uses S6.
        QTest::newRow("S6 counts more") << head + good + "\n" + record('6', 0x10000) + "\n" + s7()
                                        << "Line 5: the count record says 65536 data records, the file holds 1";
        // Overlaps with the record just before, with an earlier run, and from below.
        QTest::newRow("overlaps previous") << head + s3(0x100, pattern(16, 1)) + "\n" + s3(0x108, pattern(8, 2))
                                                  + "\n" + s7()
                                           << "Line 5: its data at 0x00000108 overlaps the data of line 4";
        QTest::newRow("overlaps earlier run")
            << head + s3(0x100, pattern(16, 1)) + "\n" + s3(0x110, pattern(16, 2)) + "\n" + s3(0x200, pattern(16, 3))
                   + "\n" + s3(0x11C, pattern(4, 4)) + "\n" + s7()
            << "Line 7: its data at 0x0000011c overlaps the data of line 5";
        QTest::newRow("overlaps from below")
            << head + s3(0x200, pattern(16, 1)) + "\n" + s3(0x100, pattern(16, 2)) + "\n" + s3(0x1F8, pattern(9, 3))
                   + "\n" + s7()
            << "Line 6: its data at 0x000001f8 overlaps the data of line 4";
    }

    void refusesMalformedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        CSRecordFile file;
        // A good file is read first so that the object holds blocks, headers and an S7 record.
        // Without it the checks for emptiness below would hold even if parse() cleared nothing.
        QVERIFY(file.parse(firmware(2)));
        QVERIFY(!file.parse(content));
        QCOMPARE(file.errorText(), message);
        QVERIFY(!file.isValid());
        // Nothing of the refused file, nor of the one read before, stays usable.
        QVERIFY(file.blocks().isEmpty());
        QVERIFY(file.headerEntries().isEmpty());
        QVERIFY(file.terminationRecords().isEmpty());
    }

    // Files laid out as srec_cat writes them from random data, whole and damaged.
    void readsFilesAsSrecCatWritesThem_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("message");
        const QByteArray megabyte = randomImage(1024 * 1024, 7);
        const QByteArray file = srecCatFile(megabyte, 0x10000);   // 3 header lines, S0, 32768 S3, S5, S7
        QTest::newRow("S5") << file << megabyte << QString();
        const QByteArray large = randomImage(3 * 1024 * 1024, 8);
        QTest::newRow("S6 above 65,535 records") << srecCatFile(large, 0) << large << QString();
        // Each remaining record still checks by itself and the missing one only looks like an
        // address gap, so the count record is what gives the loss away. It has moved up one line,
        // to 32772.
        QTest::newRow("a data line removed")
            << withoutLine(file, 100) << QByteArray()
            << "Line 32772: the count record says 32768 data records, the file holds 32767";
        QTest::newRow("S6 with a data line removed")
            << withoutLine(srecCatFile(large, 0), 5000) << QByteArray()
            << "Line 98308: the count record says 98304 data records, the file holds 98303";
        QByteArray changed = file;
        const int line500 = lineOffset(file, 501) - 3;   // the checksum of line 500, before its "\n"
        changed[line500] = changed[line500] == '0' ? '1' : '0';
        QTest::newRow("a checksum changed") << changed << QByteArray() << "Line 500: checksum error";
        QTest::newRow("truncated mid-line") << file.left(lineOffset(file, 1000) + 20) << QByteArray()
                                            << "Line 1000: byte count does not match the record length";
        QTest::newRow("truncated at a line end") << file.left(lineOffset(file, 1000)) << QByteArray()
                                                 << "The file ends before its S7 termination record";
    }

    // An empty message marks a row that must be accepted. Refused rows return early, so their
    // empty image is never compared.
    void readsFilesAsSrecCatWritesThem()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, image);
        QFETCH(QString, message);
        CSRecordFile file;
        QCOMPARE(file.parse(content), message.isEmpty());
        QCOMPARE(file.errorText(), message);
        if (!message.isEmpty())
            return;
        // Every byte once, in address order, and the count record passed on with S7.
        QString joined;
        for (int i = 0; i < file.blocks().size(); ++i)
            joined += file.blockData(i).join(QString());
        // Joining the blocks in list order equals the image only if no byte is missing, doubled or
        // out of place.
        QCOMPARE(joined, QString(image.toHex().toUpper()));
        QCOMPARE(file.totalDataBytes(), quint64(image.size()));
        QCOMPARE(file.terminationRecords().size(), 2);
        // An S5 count has 16 bits. The 1 MB image has 32768 records and ends with S5, the 3 MB one
        // has 98304 and needs S6.
        QCOMPARE(file.terminationRecords().first().left(2), image.size() / 32 > 0xFFFF ? QString("S6") : QString("S5"));
    }

    // Covers the size limit, the progress reports and the cancel on one CSRecordFile. The refusal
    // comes first, while the progress list is still empty.
    void refusesAFileLargerThanAnyFirmwareAtOnceAndReportsProgress()
    {
        QTemporaryDir dir;
        QFile huge(dir.filePath("huge.hex"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Setting the length gives the file its size without the test writing 300 MB of content.
        QVERIFY(huge.resize(300 * 1024 * 1024));
        huge.close();
        CSRecordFile file;
        QList<int> progress;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!file.read(huge.fileName(), [&](int percent) { progress << percent; }));
        QVERIFY2(clock.elapsed() < 100, "the size alone refuses the file");
        QCOMPARE(file.errorText(),
                 QString("The file is 300 MB, larger than any firmware or web content a receiver takes (at most 256 MB)"));
        // A file refused for its size must not report any progress. It also leaves the list empty,
        // so the values checked next come from the second read alone.
        QVERIFY(progress.isEmpty());

        // A file that is read reports rising progress up to 100; a cancel ends the read as a failure.
        const QString path = writeFile(dir, "fw.hex", srecCatFile(randomImage(3 * 1024 * 1024, 3), 0));
        QVERIFY(file.read(path, [&](int percent) { progress << percent; }));
        QVERIFY(progress.size() > 2);
        QCOMPARE(progress.last(), 100);
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY2(progress.at(i) >= progress.at(i - 1), "progress never goes back");
        std::atomic_bool cancelled{false};
        // The callback sets the flag during the read, so read() has to look at it while it works
        // and not just at the start. Since the progress never falls, the flag stays set once a
        // report is above 40.
        QVERIFY(!file.read(path, [&](int percent) { cancelled = percent > 40; }, &cancelled));
        QCOMPARE(file.errorText(), QString("Reading the file was cancelled"));
        // The previous read filled this object, so empty blocks show that a cancelled read keeps
        // neither the old data nor part of the new.
        QVERIFY(file.blocks().isEmpty());
    }

    void readsFromDiskAndReportsMissingFiles()
    {
        QTemporaryDir dir;
        CSRecordFile file;
        QVERIFY(!file.read(dir.filePath("missing.hex")));
        QCOMPARE(file.errorText(), QString("The file does not exist"));
        // A directory exists but cannot be read as a file. Only the failure is checked here, not
        // its text.
        QVERIFY(!file.read(dir.path()));
        const QString path = writeFile(dir, "fw.hex", firmware(3));
        QVERIFY(file.read(path));
        // Three fixture records of 250 bytes each.
        QCOMPARE(file.totalDataBytes(), quint64(750));
    }
};

// Parsing needs no windows, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestSRecordFile)
#include "tst_srecordfile.moc"
