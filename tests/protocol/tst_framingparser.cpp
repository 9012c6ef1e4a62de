#include <QtTest>

#include <random>
#include <tuple>

#include "CFrameBuilder.h"
#include "CFrameCollector.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"

using namespace FrameBuilder;
using Frame = CFrameCollector::Frame;

namespace {

const QByteArray kGga =
    "$GPGGA,134658.00,5106.9792,N,11402.3003,W,2,09,1.0,1048.47,M,-16.27,M,08,AAAJ";

QByteArray bestposBody()
{
    QByteArray body;
    appendU32(body, 0);   // solution status
    appendU32(body, 16);  // position type
    appendDouble(body, 51.1164);
    appendDouble(body, -114.0383);
    appendDouble(body, 1048.2);
    body.append(QByteArray(72 - body.size(), '\x01'));
    return body;
}

// Feeds `stream` to a fresh parser in the given chunk sizes (cycled) and
// returns what it emitted.
QList<Frame> parse(const QByteArray& stream, const QList<int>& chunkSizes = {})
{
    CGPSParser parser;
    CFrameCollector collector(&parser);
    if (chunkSizes.isEmpty()) {
        parser.receivePacket(stream, 0);
    } else {
        int pos = 0;
        for (int i = 0; pos < stream.size(); ++i) {
            const int size = chunkSizes.at(i % chunkSizes.size());
            parser.receivePacket(stream.mid(pos, size), 0);
            pos += size;
        }
    }
    return collector.frames;
}

QByteArray saveConfig() { return binary(19); }

// Pieces of `size` bytes, or of random sizes from 1 to 64 for size 0.
QList<int> pieces(int size)
{
    if (size > 0)
        return {size};
    std::mt19937 random(23);
    QList<int> sizes;
    for (int i = 0; i < 997; ++i)
        sizes.append(1 + int(random() % 64));
    return sizes;
}

// A long header claiming `body` bytes that never follow.
QByteArray falseHeader(int body = 65000)
{
    QByteArray header = binary(42, QByteArray(72, '\x01')).left(28);
    header[8] = char(body & 0xFF);
    header[9] = char(body >> 8);
    return header;
}

// Up to 63 random lower-case letters: printable noise, never a frame start.
QByteArray letters(std::mt19937& random)
{
    QByteArray noise(int(random() % 64), '\0');
    for (char& c : noise)
        c = char('a' + random() % 26);
    return noise;
}

} // namespace

class TestFramingParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dir.reset(new QTemporaryDir);
        QFile file(m_dir->filePath("Database.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Db><Message><Id>42</Id><MsgName>BESTPOS</MsgName></Message>"
                   "<Message><Id>37</Id><MsgName>VERSION</MsgName></Message></Db>");
        file.close();
        m_database.load(file.fileName());
    }

    void cleanupTestCase() { m_database.clear(); }

    void binaryFrameSplitOverChunks()
    {
        const QList<Frame> frames = parse(saveConfig(), {5, 20, 7});
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].type, eBinaryMessage);
        QCOMPARE(frames[0].id, 19);
        QCOMPARE(frames[0].bytes, saveConfig());
    }

    void badCrcDropsFrameButNotTheNextOne()
    {
        QByteArray bad = saveConfig();
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x5A);
        const QByteArray good = binary(42, bestposBody());
        QCOMPARE(parse(bad).size(), 0);
        const QList<Frame> frames = parse(bad + good);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].id, 42);
        QCOMPARE(frames[0].bytes, good);
    }

    // A length field corrupted upwards must not swallow the frames it claims.
    void rejectsFrameWithCorruptLength_data()
    {
        QTest::addColumn<quint16>("corruptLength");
        QTest::newRow("slightly longer") << quint16(40);
        QTest::newRow("far longer") << quint16(20000);
        QTest::newRow("beyond any log") << quint16(65000);
    }

    void rejectsFrameWithCorruptLength()
    {
        QFETCH(quint16, corruptLength);
        QByteArray corrupt = binary(42, bestposBody());
        corrupt[8] = char(corruptLength & 0xFF);
        corrupt[9] = char(corruptLength >> 8);
        QByteArray behind;
        for (int i = 0; i < 40; ++i)
            behind += binary(quint16(100 + i), QByteArray(i * 10, char(i)));
        // Traffic keeps coming, so the claimed length is eventually reached.
        const QByteArray stream = corrupt + behind + QByteArray(70000, 'x') + saveConfig();
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{333}}) {
            const QList<Frame> frames = parse(stream, chunks);
            QCOMPARE(frames.size(), 41);
            QCOMPARE(frames.first().id, 100);
            QCOMPARE(frames.at(39).id, 139);
        }
    }

    // The largest body the length field can state frames in any chunking; a
    // header claiming that length falsely holds back only the bytes it claims.
    void largestBodyFrames_data()
    {
        QTest::addColumn<int>("chunkSize");
        QTest::newRow("whole") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("4096") << 4096;
        QTest::newRow("65536") << 65536;
    }

    void largestBodyFrames()
    {
        QFETCH(int, chunkSize);
        const QList<int> chunks = chunkSize ? QList<int>{chunkSize} : QList<int>{};
        QByteArray body(65535, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 7);
        const QByteArray largest = binary(1234, body);
        QList<Frame> frames = parse(saveConfig() + largest + saveConfig(), chunks);
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[1].id, 1234);
        QCOMPARE(frames[1].bytes, largest);

        QByteArray falseHeader = binary(42, QByteArray());
        falseHeader[8] = char(0xFF);
        falseHeader[9] = char(0xFF);
        const QByteArray stream = falseHeader.left(28) + saveConfig();
        // The verified frame behind its sync proves the claim false at once,
        // in whatever chunk it arrives.
        QCOMPARE(parse(stream, chunks).size(), 1);
        frames = parse(stream + QByteArray(65535, 'x'), chunks);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].bytes, saveConfig());
    }

    // False syncs that claim the length of the valid frame behind them each
    // fail their CRC; the valid frame is still found, in any chunking.
    void validFrameBehindFalseSyncsOfItsLength()
    {
        const QByteArray frame = binary(42, QByteArray(300, 'b'));
        QByteArray fakes;
        for (int i = 0; i < 50; ++i)
            fakes += QByteArray("\xAA\x44\x12\x1C\0\0\0\0\x2C\x01", 10);   // body length 300
        const QByteArray stream = fakes + frame + fakes.left(30) + frame + QByteArray(400, 'x');
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{37}, QList<int>{4096}}) {
            const QList<Frame> frames = parse(stream, chunks);
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames[0].bytes, frame);
            QCOMPARE(frames[1].bytes, frame);
        }
        // Syncs 4 bytes apart each claim the length the two bytes 8 on make,
        // 0x44AA; so does a valid frame of that length right behind them,
        // whose message ID bytes the last of them reads.
        const QByteArray close = binary(0x44AA, QByteArray(0x44AA, 'c'));
        QByteArray closeFakes;
        for (int i = 0; i < 300; ++i)
            closeFakes += QByteArray("\xAA\x44\x12\x1C", 4);
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{5}, QList<int>{4096}}) {
            const QList<Frame> frames = parse(closeFakes + close + QByteArray(100, 'x'), chunks);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].bytes, close);
        }
    }

    // A header whose length field claims far more than it carries, on a slow
    // link: each real frame behind it comes out as soon as its own bytes and
    // one further chunk are in, not when the claimed length is reached.
    void falseLengthDoesNotHoldBackLaterFrames_data()
    {
        QTest::addColumn<QByteArray>("falseHeader");
        QByteArray longHeader = binary(42, bestposBody()).left(28);
        longHeader[8] = char(65000 & 0xFF);
        longHeader[9] = char(65000 >> 8);
        QTest::newRow("long header") << longHeader;
        QByteArray shortHeader = shortBinary(325, QByteArray(40, '\x07')).left(12);
        shortHeader[3] = char(250);
        QTest::newRow("short header") << shortHeader;
        // Two false claims, the second inside the first.
        QTest::newRow("nested claims") << longHeader + QByteArray(5, 'x') + longHeader;
    }

    void falseLengthDoesNotHoldBackLaterFrames()
    {
        QFETCH(QByteArray, falseHeader);
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        const QList<QByteArray> real = {saveConfig(), gga, binary(42, bestposBody()),
                                        ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2"),
                                        shortBinary(325, QByteArray(3, '\x01')), saveConfig()};
        CGPSParser parser;
        CFrameCollector collector(&parser);
        parser.receivePacket(falseHeader, 0);
        for (int i = 0; i < real.size(); ++i) {
            // Each frame arrives in pieces of 16 bytes, about 16 ms at 1 KB/s.
            for (int at = 0; at < real[i].size(); at += 16)
                parser.receivePacket(real[i].mid(at, 16), 0);
            parser.receivePacket("z", 0);   // the next bytes on the link
            QCOMPARE(collector.frames.size(), i + 1);
            QCOMPARE(collector.frames.last().bytes, real[i]);
        }
    }

    // A frame whose body is a whole message of its own, ending right at the
    // outer CRC (as a configuration dump carries one), is one frame however
    // slowly it arrives; its inner message is not taken for proof against it.
    void messageCarriedAsBodyIsNotCutOut()
    {
        const QByteArray inner = binary(178, QByteArray(12, '\x02'));
        const QByteArray outer = binary(128, inner);
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{5}, QList<int>{30}}) {
            const QList<Frame> frames = parse(outer + saveConfig(), chunks);
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames[0].bytes, outer);
            QCOMPARE(frames[1].id, 19);
        }
        // With its outer CRC wrong, the claim is false and the inner message stands.
        QByteArray broken = outer;
        broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0x11);
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{30}}) {
            const QList<Frame> frames = parse(broken + saveConfig(), chunks);
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames[0].bytes, inner);
            QCOMPARE(frames[1].id, 19);
        }
    }

    // Syncs every 12 bytes whose length fields claim lengths that vary,
    // alternate between two, or stay the same for a few syncs at a time,
    // hide none of the valid frames among them, in any chunking.
    void falseSyncsOfVaryingLengthsHideNothing_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::newRow("varying") << 0;
        QTest::newRow("alternating") << 1;
        QTest::newRow("runs of one length") << 2;
        // Syncs 5 bytes apart: each claims a length made of the next sync's
        // last byte and the byte after it, which stays for a few syncs.
        QTest::newRow("close runs of one length") << 3;
    }

    void falseSyncsOfVaryingLengthsHideNothing()
    {
        QFETCH(int, pattern);
        std::mt19937 random(11);
        QByteArray stream;
        QList<QByteArray> expected;
        quint16 runLength = 0;
        for (int run = 0; run < 12; ++run) {
            for (int i = int(random() % 600); i > 0; --i) {
                if (pattern == 3) {
                    if (i % 6 == 0)
                        runLength = quint16(random() % 64);
                    stream += QByteArray("\xAA\x44\x12\x1C", 4) + char(runLength);
                    continue;
                }
                QByteArray unit("\xAA\x44\x12\x1C\0\0\0\0\0\0\0\0", 12);
                if (i % 5 == 0)
                    runLength = quint16(random() % 6000);
                const quint16 length = pattern == 1   ? (i % 2 ? 3000 : 120)
                                       : pattern == 2 ? runLength
                                                      : quint16(random() % 6000);
                unit[4] = char(i);
                unit[8] = char(length & 0xFF);
                unit[9] = char(length >> 8);
                stream += unit;
            }
            const QByteArray frame = run % 3 ? binary(quint16(200 + run), QByteArray(int(random() % 900), char(run)))
                                             : shortBinary(quint16(200 + run), QByteArray(int(random() % 200), char(run)));
            stream += frame;
            expected.append(frame);
            // Text frames right behind the syncs, whose first bytes look like
            // those of the false starts around them.
            const QByteArray text = run % 4 == 0   ? QByteArray("<OK\r\n")
                                    : run % 4 == 1 ? nmea(QString::fromLatin1(kGga.mid(1)))
                                    : run % 4 == 2 ? ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2")
                                                   : QByteArray();
            stream += text;
            if (!text.isEmpty())
                expected.append(text.startsWith('<') ? text.chopped(1) : text);   // an answer keeps its CR only
        }
        stream += QByteArray(pattern == 3 ? 65600 : 7000, 'x');   // reaches every claimed length
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{97}, QList<int>{4096}, QList<int>{1, 700, 13}}) {
            const QList<Frame> frames = parse(stream, chunks);
            QCOMPARE(frames.size(), expected.size());
            for (int i = 0; i < frames.size(); ++i)
                QCOMPARE(frames[i].bytes, expected[i]);
        }
    }

    // A frame right behind a run of syncs whose varying claims all lie in
    // the bytes at hand: the syncs are judged together, the frame as itself,
    // also when its bytes are not all there yet.
    void frameRightBehindARunOfSyncs_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("binary frame") << binary(300, QByteArray(400, '\x05'));
        QTest::newRow("short binary frame") << shortBinary(301, QByteArray(200, '\x06'));
        QTest::newRow("NMEA sentence") << nmea(QString::fromLatin1(kGga.mid(1)));
        QTest::newRow("ASCII log") << ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2");
        QTest::newRow("answer") << QByteArray("<OK\r\n");
    }
    void frameRightBehindARunOfSyncs()
    {
        QFETCH(QByteArray, frame);
        QByteArray stream;
        for (int i = 0; i < 40; ++i) {
            QByteArray unit("\xAA\x44\x12\x1C\0\0\0\0\0\0\0\0", 12);
            const int length = 70 + (i * 37) % 60;   // claims of 102 to 161 bytes, each unlike the last
            unit[8] = char(length);
            stream += unit;
        }
        // Whatever the frame's bytes would claim as a length lies in the stream.
        stream += frame + QByteArray(66000, 'x');
        const QByteArray expected = frame.startsWith('<') ? frame.chopped(1) : frame;   // an answer keeps its CR only
        // Pieces of 700 bytes: the syncs' claims are all in the first, the
        // binary frames end in the second.
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{700}}) {
            const QList<Frame> frames = parse(stream, chunks);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].bytes, expected);
        }
    }

    // A valid long frame whose body holds a line that checks as a text frame
    // of its own: the frame comes out whole in every piece size, and nothing
    // from its body. A text frame with an empty body is no frame at all.
    void textInsideABodyProvesNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("piece");
        const QList<QPair<const char*, QByteArray>> lines = {
            {"NMEA sentence", nmea(QString::fromLatin1(kGga.mid(1)))},
            {"ASCII log", ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2")},
            {"empty ASCII", "#*0\n"},
            {"empty NMEA", "$*00\r\n"},
            {"answer", "<OK\r\n[COM1]"}};
        for (const auto& line : lines) {
            for (int piece : {4096, 64, 17, 1})
                QTest::addRow("%s in %d", line.first, piece) << line.second << piece;
        }
    }

    void textInsideABodyProvesNothing()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, piece);
        QByteArray body(3000, '\x03');
        body.replace(1400, line.size(), line);
        const QByteArray frame = binary(43, body);
        QCOMPARE(frame.size(), 3032);
        const QList<Frame> frames = parse(frame + saveConfig(), {piece});
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].bytes, frame);
        QCOMPARE(frames[1].bytes, saveConfig());
        const bool emptyBody = line.startsWith("#*") || line.startsWith("$*");
        if (emptyBody)
            QCOMPARE(parse(line + saveConfig()).size(), 1);   // not a frame on its own either
    }

    // Random streams of planted frames among false claims, stray starts and
    // noise come out the same in any pieces as in one, in the same order,
    // and none is invented.
    void anyPiecesGiveTheFramesOfOne_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("piece");
        for (int seed : {1, 2, 3, 4}) {
            for (int piece : {1, 17, 0, 4096})
                QTest::addRow("stream %d in %s", seed, piece ? qPrintable(QString::number(piece)) : "1 to 64")
                    << seed << piece;
        }
    }

    void anyPiecesGiveTheFramesOfOne()
    {
        QFETCH(int, seed);
        QFETCH(int, piece);
        std::mt19937 random{quint32(seed)};
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        QByteArray stream;
        QList<QByteArray> planted;
        auto plant = [&](const QByteArray& frame, const QByteArray& emitted) {
            stream += frame;
            planted.append(emitted);
        };
        for (int i = 0; i < 150; ++i) {
            switch (random() % 9) {
            case 0: {
                // A long frame, now and then with a text line in its body.
                QByteArray body(int(random() % 4000), char(random()));
                if (body.size() > 200 && random() % 2)
                    body.replace(100, gga.size(), gga);
                const QByteArray frame = binary(quint16(random() % 2000), body);
                plant(frame, frame);
                break;
            }
            case 1: {
                const QByteArray frame = shortBinary(quint16(random() % 2000), QByteArray(int(random() % 200), char(random())));
                plant(frame, frame);
                break;
            }
            case 2: {
                const QByteArray frame = ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", QString(int(random() % 300), 'a'));
                plant(frame, frame);
                break;
            }
            case 3: plant(gga, gga); break;
            case 4: plant("<BESTPOS COM1 0 72.0 FINESTEERING\r\n", "<BESTPOS COM1 0 72.0 FINESTEERING\r"); break;
            case 5:
                // False claims in a row: headers claiming long lengths, or syncs.
                for (int n = int(random() % 8); n >= 0; --n)
                    stream += random() % 2 ? falseHeader(int(random() % 65536)) : QByteArray("\xAA\x44\x12\x1C", 4);
                plant(saveConfig(), saveConfig());
                break;
            case 6:
                // A stray abbreviated start right before a sentence.
                stream += QByteArray(1, "<["[random() % 2]);
                plant(gga, gga);
                break;
            default:
                stream += letters(random);
                break;
            }
        }
        stream += QByteArray(66000, 'x');   // reaches the end of every false length
        const QList<Frame> whole = parse(stream);
        QCOMPARE(whole.size(), planted.size());
        for (int i = 0; i < whole.size(); ++i)
            QCOMPARE(whole[i].bytes, planted[i]);
        QCOMPARE(parse(stream, pieces(piece)), whole);
    }

    // A lone false claim with only text frames behind it: they come out, in
    // order, once its bytes are in and its CRC fails, in every piece size;
    // a binary frame behind it proves it false at once.
    void textBehindALoneFalseClaim_data()
    {
        QTest::addColumn<int>("piece");
        for (int piece : {4096, 17, 1, 0})
            QTest::addRow("in %s", piece ? qPrintable(QString::number(piece)) : "1 to 64") << piece;
    }

    void textBehindALoneFalseClaim()
    {
        QFETCH(int, piece);
        const QList<QByteArray> texts = {nmea(QString::fromLatin1(kGga.mid(1))),
                                         ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2"),
                                         shortAscii("RAWIMUSXA,2209,1234.000", "1,2,3")};
        QByteArray behind = texts.join() + "<OK\r\n";
        const QByteArray stream = falseHeader(600) + behind + QByteArray(700, 'x') + saveConfig();
        const QList<Frame> frames = parse(stream, pieces(piece));
        QCOMPARE(frames.size(), 5);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(frames[i].bytes, texts[i]);
        QCOMPARE(frames[3].bytes, QByteArray("<OK\r"));
        QCOMPARE(frames[4].bytes, saveConfig());
        // A frame behind the claim, long before its end: out with the text before it.
        const QList<Frame> proven = parse(falseHeader(60000) + behind + saveConfig() + QByteArray(100, 'x'), pieces(piece));
        QCOMPARE(proven.size(), 5);
        QCOMPARE(proven[4].bytes, saveConfig());
    }

    // The link goes behind a claim whose bytes will never come: at the end
    // of the stream the frames behind it go out, in order, whether the scan
    // behind the claim had waited or not; a partial frame at the end is none.
    void framesBehindAClaimComeOutWhenTheStreamEnds_data()
    {
        QTest::addColumn<int>("piece");
        for (int piece : {4096, 17, 1, 0})
            QTest::addRow("in %s", piece ? qPrintable(QString::number(piece)) : "1 to 64") << piece;
    }

    void framesBehindAClaimComeOutWhenTheStreamEnds()
    {
        QFETCH(int, piece);
        const QByteArray text = ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2");
        // No binary frame behind the claim, which alone could prove it false.
        const QByteArray stream = QByteArray("<OK\r\n") + falseHeader(600) + text + "<ERROR:late\r\n"
                                  + text.left(30);
        CGPSParser parser;
        CFrameCollector collector(&parser);
        const QList<int> sizes = pieces(piece);
        for (int pos = 0, i = 0; pos < stream.size(); ++i) {
            const int size = sizes.at(i % sizes.size());
            parser.receivePacket(stream.mid(pos, size), 0);
            pos += size;
        }
        QCOMPARE(collector.frames.size(), 1);   // all behind the claim wait
        parser.finishStream();
        QCOMPARE(collector.frames.size(), 3);
        QCOMPARE(collector.frames[0].bytes, QByteArray("<OK\r"));
        QCOMPARE(collector.frames[1].bytes, text);
        QCOMPARE(collector.frames[2].bytes, QByteArray("<ERROR:late\r"));
        QCOMPARE(parser.heldByteCount(), 0);
    }

    // False claims in a row, of whatever number and length, hold back the
    // frame behind them by no more than a piece: in 1 KB pieces it comes out
    // within two pieces of the one that completes it.
    void falseClaimsInARowHoldBackAPieceAtMost_data()
    {
        QTest::addColumn<QByteArray>("claims");
        for (int n : {1, 4, 5, 8, 50}) {
            QByteArray headers;
            for (int i = 0; i < n; ++i)
                headers += falseHeader();
            QTest::addRow("%d headers claiming 65000 bytes", n) << headers;
        }
        for (int n : {4, 6, 40})
            QTest::addRow("%d syncs", n) << QByteArray("\xAA\x44\x12\x1C", 4).repeated(n);
    }

    void falseClaimsInARowHoldBackAPieceAtMost()
    {
        QFETCH(QByteArray, claims);
        const QByteArray time = binary(101, QByteArray(44, '\x05'));
        const QByteArray stream = QByteArray(300, 'x') + claims + time + QByteArray(70000, 'x');
        const int completedIn = int(stream.indexOf(time) + time.size() - 1) / 1024;
        CGPSParser parser;
        CFrameCollector collector(&parser);
        int piece = 0;
        for (; collector.frames.isEmpty() && piece * 1024 < stream.size(); ++piece)
            parser.receivePacket(stream.mid(piece * 1024, 1024), 0);
        QCOMPARE(collector.frames.size(), 1);
        QCOMPARE(collector.frames[0].bytes, time);
        QVERIFY2(piece - 1 <= completedIn + 2, qPrintable(QString("out in piece %1, complete in %2").arg(piece - 1).arg(completedIn)));
    }

    // A stray '<' or '[' (alone or among other makers' binary bytes) right
    // before a checksummed text frame (an NMEA sentence, an ASCII or a short
    // ASCII log) does not swallow it, in any piece size; the receiver's own
    // answers and prompts frame as before.
    void strayAbbreviatedStartBeforeATextFrame_data()
    {
        QTest::addColumn<QByteArray>("stray");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("piece");
        const QList<std::tuple<const char*, QByteArray, QString>> frames = {
            {"sentence", nmea("GNRMC,144326.00,A,5107.0017737,N,11402.3291611,W,0.080,323.3,210307,0.0,E,A"), "GNRMC"},
            {"log", ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209,1234.000,02000000,b1f6,16248",
                          "SOL_COMPUTED,SINGLE,51.1"), "BESTPOSA"},
            {"short log", shortAscii("RAWIMUSXA,2209,1234.000", "1,2,3"), "RAWIMUSX"}};
        for (const auto& [kind, frame, name] : frames) {
            for (const char* stray : {"<", "[", "<\xC1", "\xC5["}) {
                for (int piece : {4096, 17, 1})
                    QTest::addRow("%s after %s in %d", kind, QByteArray(stray).toHex().constData(), piece)
                        << QByteArray(stray) << frame << name << piece;
            }
        }
    }

    void strayAbbreviatedStartBeforeATextFrame()
    {
        QFETCH(QByteArray, stray);
        QFETCH(QByteArray, frame);
        QFETCH(QString, name);
        QFETCH(int, piece);
        const QList<Frame> frames = parse(stray + frame + "<OK\r\n[COM1]" + saveConfig(), {piece});
        QVERIFY(frames.size() >= 3);
        QCOMPARE(frames[0].bytes, frame);
        QCOMPARE(frames[0].name, name);
        QCOMPARE(frames.last().bytes, saveConfig());
    }

    void shortBinaryFrame()
    {
        const QByteArray frame = shortBinary(325, QByteArray(40, '\x07'), 2200, 1000);
        const QList<Frame> frames = parse(frame + saveConfig(), {3});
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].id, 325);
        QCOMPARE(frames[0].bytes, frame);
        QCOMPARE(frames[1].id, 19);
    }

    void syncSplitAcrossChunks()
    {
        const QByteArray frame = saveConfig();
        CGPSParser parser;
        CFrameCollector collector(&parser);
        parser.receivePacket("noise" + frame.left(2), 0);
        parser.receivePacket(frame.mid(2), 0);
        QCOMPARE(collector.frames.size(), 1);
        QCOMPARE(collector.frames[0].bytes, frame);
    }

    void strayHashBeforeBinaryFrame()
    {
        const QList<Frame> frames = parse("#" + saveConfig());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].id, 19);
    }

    void textFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("name");
        const QString header = "BESTPOSA,COM1,0,72.0,FINESTEERING,2209,1234.000,02000000,b1f6,16248";
        QTest::newRow("ascii, eight digits") << ascii(header, "SOL_COMPUTED,SINGLE,51.1")
                                             << "BESTPOSA";
        QTest::newRow("ascii, short digits")
            << withCrcText('#', (header + ";x").toLatin1(), false) << "BESTPOSA";
        QTest::newRow("ascii name ends at a ';' before any ','")
            << withCrcText('#', "RXSTATUSA;00000000,4,0,0,00000000,00000000") << "RXSTATUSA";
        QTest::newRow("short ascii drops the format letter")
            << shortAscii("RAWIMUSXA,2209,1234.000", "1,2,3") << "RAWIMUSX";
        QTest::newRow("nmea") << nmea(QString::fromLatin1(kGga.mid(1))) << "GPGGA";
        QByteArray lower = nmea(QString::fromLatin1(kGga.mid(1)));
        const int star = lower.lastIndexOf('*');
        lower.replace(star + 1, 2, lower.mid(star + 1, 2).toLower());
        QTest::newRow("nmea lower-case digits") << lower << "GPGGA";
        QByteArray padded = ascii(header, "SOL_COMPUTED,SINGLE,51.1");
        padded.insert(padded.lastIndexOf('*') + 1, "00");
        QTest::newRow("ascii, zeros before eight digits") << padded << "BESTPOSA";
        QByteArray blankFirst = ascii(header, "SOL_COMPUTED,SINGLE,51.1");
        blankFirst.insert(blankFirst.lastIndexOf('*') + 1, ' ');
        QTest::newRow("ascii, a blank before the digits") << blankFirst << "BESTPOSA";
        // Names are read only once the frame is long enough to hold them.
        QTest::newRow("short ascii frame has no name") << ascii("LOGA,COM1", "1") << "";
        QTest::newRow("short nmea sentence has no name") << QByteArray("$GPGGA,1*4B\r\n") << "";
    }

    void textFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, name);
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{7}}) {
            const QList<Frame> frames = parse(frame, chunks);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].type, eAsciiMessage);
            QCOMPARE(frames[0].name, name);
            QCOMPARE(frames[0].bytes, frame);
        }
    }

    void badTextChecksumsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QByteArray ascii = FrameBuilder::ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2");
        ascii[5] = 'X';
        QTest::newRow("ascii crc") << ascii;
        QTest::newRow("nmea xor") << QByteArray("$GPGGA,1*4C\r\n");
        QTest::newRow("no star") << QByteArray("$GPGGA,134658.00,5106.9792,N\r\n");
        QTest::newRow("no digits") << QByteArray("#BESTPOSA,COM1;1*\r\n");
        QByteArray letterBehind = FrameBuilder::ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", "1,2");
        letterBehind.insert(letterBehind.size() - 2, 'g');
        QTest::newRow("ascii crc, a letter behind the digits") << letterBehind;
        // The sum is 4: the digit alone would match.
        QTest::newRow("nmea xor, a letter behind a digit") << QByteArray("$GPGGA,1O*4G\r\n");
    }

    void badTextChecksumsAreDropped()
    {
        QFETCH(QByteArray, frame);
        QVERIFY(parse(frame).isEmpty());
    }

    void twoNmeaSentencesInOneChunk()
    {
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        const QByteArray gsa = nmea("GPGSA,M,3,17,02,30,04,05,10,09,06,31,12,,,1.2,0.6,1.0");
        const QList<Frame> frames = parse(gga + gsa);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].name, QString("GPGGA"));
        QCOMPARE(frames[1].name, QString("GPGSA"));
        const QList<Frame> shortOnes = parse("$GPGGA,1*4B\r\n$GPGGA,1*4B\r\n");
        QCOMPARE(shortOnes.size(), 2);
        QCOMPARE(shortOnes[0].bytes, QByteArray("$GPGGA,1*4B\r\n"));
    }

    // Which bytes a text or abbreviated frame may hold is judged the same
    // wherever in a long line the byte stands.
    void characterSetsAnywhereInTheLine_data()
    {
        QTest::addColumn<char>("byte");
        QTest::addColumn<bool>("inText");
        QTest::addColumn<bool>("inAnswer");
        const struct { int value; bool text; bool answer; } bytes[] = {
            {0x00, false, false}, {0x08, false, false}, {0x09, true, false}, {0x0B, true, false},
            {0x0C, false, false}, {0x1F, false, false}, {0x20, true, true}, {0x7E, true, true},
            {0x7F, false, false}, {0x80, false, false}, {0x9F, false, false}, {0xA0, false, true},
            {0xAD, false, false}, {0xFF, false, true}};
        for (const auto& b : bytes)
            QTest::newRow(qPrintable(QString::number(b.value, 16))) << char(b.value) << b.text << b.answer;
    }

    void characterSetsAnywhereInTheLine()
    {
        QFETCH(char, byte);
        QFETCH(bool, inText);
        QFETCH(bool, inAnswer);
        for (const int at : {2, 15, 16, 17, 31, 40}) {
            QByteArray body(44, 'a');
            body[at] = byte;
            const QByteArray text = ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", QString::fromLatin1(body.constData(), body.size()));
            QList<Frame> frames = parse(text + saveConfig());
            QCOMPARE(frames.size(), inText ? 2 : 1);
            QCOMPARE(frames.last().id, 19);
            const QByteArray answer = "<" + body + "\r\n";
            frames = parse(answer + saveConfig());
            QCOMPARE(frames.size(), inAnswer ? 2 : 1);
            if (inAnswer)
                QCOMPARE(frames[0].bytes, answer.chopped(1));
        }
        // A line feed ends an answer only after a carriage return, also
        // where the two stand in different sixteen-byte pieces of the line.
        for (const int at : {15, 16, 31}) {
            QByteArray line(40, 'b');
            line[at] = '\n';
            QCOMPARE(parse("<" + line + "\r\n" + saveConfig()).size(), 1);
            line[at - 1] = '\r';
            QCOMPARE(parse("<" + line + "\r\n" + saveConfig()).first().bytes, "<" + line.left(at));
        }
    }

    // A run of '$' without a comma is skipped up to the next start that may
    // still be a frame, wherever in a sixteen-byte piece that start lies.
    void promptBehindARunOfDollars()
    {
        for (int dollars = 20; dollars < 60; ++dollars) {
            const QList<Frame> frames = parse(QByteArray(dollars, '$') + "[COM1]" + QByteArray(30, 'x'));
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].bytes, QByteArray("[COM1]"));
        }
    }

    void nonPrintableByteResynchronises()
    {
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        const QList<Frame> frames = parse(QByteArray("$GPG\x01GA,") + gga + saveConfig());
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].name, QString("GPGGA"));
        QCOMPARE(frames[1].id, 19);
    }

    // A broken sentence (its line end lost) must not take the good one behind it along.
    void textFrameWithBadChecksumKeepsFramesInside_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("nmea without comma") << QByteArray("$ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("nmea cut short") << QByteArray("$GPGSA,M,3,17,02,30");
        QTest::newRow("ascii cut short") << QByteArray("#BESTPOSA,COM1,0,72.0,FINESTEERING,2209;1,");
    }

    void textFrameWithBadChecksumKeepsFramesInside()
    {
        QFETCH(QByteArray, broken);
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{19}}) {
            const QList<Frame> frames = parse(broken + gga, chunks);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].bytes, gga);
        }
    }

    // The prompt that ends an answer is looked for in the answer's own text,
    // never inside the frames that follow it.
    void answerDoesNotSwallowFollowingFrames()
    {
        QByteArray body(64, '\0');
        body[10] = '[';
        body[20] = ']';
        const QByteArray log = binary(42, body);
        const QList<Frame> frames = parse("<OK\r\n" + log + saveConfig());
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].bytes, QByteArray("<OK\r"));
        QCOMPARE(frames[1].bytes, log);
        QCOMPARE(frames[2].id, 19);
    }

    void abbreviatedFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("answer and prompt together")
            << QList<QByteArray>{"<OK\r\n[COM1]"} << QList<QByteArray>{"<OK\r\n[COM1]"}
            << QStringList{""};
        QTest::newRow("answer alone keeps its CR")
            << QList<QByteArray>{"<OK\r\n"} << QList<QByteArray>{"<OK\r"} << QStringList{""};
        QTest::newRow("answer and prompt apart")
            << QList<QByteArray>{"<OK\r\n", "[COM1]"} << QList<QByteArray>{"<OK\r", "[COM1]"}
            << QStringList{"", ""};
        QTest::newRow("bare prompt") << QList<QByteArray>{"[USB1]"} << QList<QByteArray>{"[USB1]"}
                                     << QStringList{""};
        QTest::newRow("known log") << QList<QByteArray>{"<BESTPOS COM1 0 72.0\r\n"}
                                   << QList<QByteArray>{"<BESTPOS COM1 0 72.0\r"}
                                   << QStringList{"BESTPOS"};
        QTest::newRow("unknown word") << QList<QByteArray>{"<FOO COM1 0\r\n"}
                                      << QList<QByteArray>{"<FOO COM1 0\r"} << QStringList{"INVALID"};
        QTest::newRow("single word") << QList<QByteArray>{"<ERROR:Invalid\r\n"}
                                     << QList<QByteArray>{"<ERROR:Invalid\r"} << QStringList{""};
        QTest::newRow("split anywhere")
            << QList<QByteArray>{"<VERS", "ION CO", "M1 0\r", "\n"}
            << QList<QByteArray>{"<VERSION COM1 0\r"} << QStringList{"VERSION"};
    }

    void abbreviatedFrames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QStringList, names);
        CGPSParser parser;
        CFrameCollector collector(&parser);
        for (const QByteArray& chunk : chunks)
            parser.receivePacket(chunk, 0);
        QCOMPARE(collector.frames.size(), frames.size());
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(collector.frames[i].type, eAbbreviatedAsciiMessage);
            QCOMPARE(collector.frames[i].bytes, frames[i]);
            QCOMPARE(collector.frames[i].name, names[i]);
        }
    }

    // Text whose lines end in a line feed alone, with stray '<', '[' and '#'
    // lines and binary frames among them: the receiver's abbreviated lines
    // end in CR LF, so a bare line feed ends a '<' or '[' candidate as false
    // and no sentence behind it is swallowed or held back.
    void mixedTextStreams_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QList<QByteArray>>("frames");
        const QByteArray gga = nmea(QString::fromLatin1(kGga.mid(1)));
        QByteArray ggaLf = gga;
        ggaLf.chop(2);
        ggaLf += '\n';
        const QByteArray gsa = nmea("GPGSA,M,3,17,02,30,04,05,10,09,06,31,12,,,1.2,0.6,1.0");
        QByteArray gsaLf = gsa;
        gsaLf.chop(2);
        gsaLf += '\n';
        const QByteArray log = saveConfig();
        QTest::newRow("comment with an address before LF sentences")
            << QByteArray("# capture by A. Person <a.person@example.org>\n") + ggaLf + gsaLf
            << QList<QByteArray>{ggaLf, gsaLf};
        QTest::newRow("stray < before LF sentences")
            << QByteArray("<\n") + ggaLf + QByteArray("x<y\n") + gsaLf << QList<QByteArray>{ggaLf, gsaLf};
        QTest::newRow("stray [ before LF sentences")
            << QByteArray("[note\n") + ggaLf + QByteArray("[a\n") + gsaLf << QList<QByteArray>{ggaLf, gsaLf};
        QTest::newRow("LF sentences with binary between")
            << QByteArray("<") + ggaLf + log + QByteArray("[\n") + gsaLf + log
            << QList<QByteArray>{ggaLf, log, gsaLf, log};
        QTest::newRow("CR LF sentences after a # line")
            << QByteArray("# comment\r\n") + gga + log + gsa << QList<QByteArray>{gga, log, gsa};
        // CR LF lines are the receiver's own: a '<' line stays a frame.
        QTest::newRow("abbreviated line before LF sentences")
            << QByteArray("<OK\r\n") + ggaLf << QList<QByteArray>{"<OK\r", ggaLf};
        QTest::newRow("LF and CR LF mixed")
            << ggaLf + QByteArray("<BESTPOS COM1 0\r\n") + gsaLf + gga
            << QList<QByteArray>{ggaLf, "<BESTPOS COM1 0\r", gsaLf, gga};
    }

    void mixedTextStreams()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QList<QByteArray>, frames);
        for (const QList<int>& chunks : {QList<int>{}, QList<int>{1}, QList<int>{7}}) {
            const QList<Frame> found = parse(stream, chunks);
            QList<QByteArray> bytes;
            for (const Frame& frame : found)
                bytes.append(frame.bytes);
            QCOMPARE(bytes, frames);
        }
    }

    // A text frame longer than the limit is dropped whether its line end
    // comes in the piece that passes the limit or in a later one.
    // A text line, an abbreviated line (framed up to its CR) and a bare
    // prompt: each at the limit, and past it, where it is no frame.
    void textFramesPastTheLimitAreDroppedInAnyPieces_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("frame");
        const int limit = CGPSParser::kMaxTextFrameLength;
        const auto ascii = [](int length) { return withCrcText('#', "BESTPOSA,COM1,0;" + QByteArray(length - 28, 'x')); };
        QTest::newRow("at the limit") << ascii(limit) << ascii(limit);
        QTest::newRow("one past") << ascii(limit + 1) << QByteArray();
        QTest::newRow("two past") << ascii(limit + 2) << QByteArray();
        QTest::newRow("a piece past") << ascii(limit + 4096) << QByteArray();
        const auto answer = [](int length) { return "<" + QByteArray(length - 2, 'x') + "\r"; };
        QTest::newRow("abbreviated at the limit") << answer(limit) + "\n" << answer(limit);
        QTest::newRow("abbreviated one past") << answer(limit + 1) + "\n" << QByteArray();
        const auto prompt = [](int length) { return "[" + QByteArray(length - 2, 'x') + "]"; };
        QTest::newRow("prompt at the limit") << prompt(limit) << prompt(limit);
        QTest::newRow("prompt one past") << prompt(limit + 1) << QByteArray();
    }

    void textFramesPastTheLimitAreDroppedInAnyPieces()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, frame);
        const QList<QByteArray> expected = frame.isEmpty() ? QList<QByteArray>{saveConfig()} : QList<QByteArray>{frame, saveConfig()};
        for (int piece : {0, 1, 17, 4096, int(line.size()) - 1}) {
            QList<QByteArray> found;
            for (const Frame& framed : parse(line + saveConfig(), piece ? QList<int>{piece} : QList<int>{}))
                found.append(framed.bytes);
            QVERIFY2(found == expected, qPrintable(QString("in pieces of %1: %2 frames").arg(piece).arg(found.size())));
        }
    }

    void resetDropsPartialFrame()
    {
        CGPSParser parser;
        CFrameCollector collector(&parser);
        const QByteArray frame = binary(42, bestposBody());
        parser.receivePacket(frame.left(50), 0);
        parser.resetBuffers();
        parser.receivePacket(frame.mid(50), 0);
        QVERIFY(collector.frames.isEmpty());
        parser.receivePacket(saveConfig(), 0);
        QCOMPARE(collector.frames.size(), 1);
    }

    // Noise without frame starts, and a text frame that never ends, must not
    // make the parser hold ever more bytes.
    void memoryStaysBoundedOnNoise()
    {
        CGPSParser parser;
        CFrameCollector collector(&parser);
        const QByteArray noise(4096, 'x');
        for (int i = 0; i < 256; ++i)
            parser.receivePacket(noise, 0);
        QVERIFY2(parser.heldByteCount() <= 2, qPrintable(QString::number(parser.heldByteCount())));

        parser.receivePacket("#BESTPOSA,COM1,0;", 0);
        for (int i = 0; i < 64; ++i)
            parser.receivePacket(noise, 0);
        QVERIFY(parser.heldByteCount() <= CGPSParser::kMaxTextFrameLength);
        parser.receivePacket(saveConfig(), 0);
        QCOMPARE(collector.frames.size(), 1);
        QCOMPARE(collector.frames[0].id, 19);

        // Headers claiming 65000 bytes every kilobyte: each waits past a
        // chunk, and the framing behind the claims must not nest without end.
        QByteArray claims = binary(42, bestposBody()).left(28);
        claims[8] = char(65000 & 0xFF);
        claims[9] = char(65000 >> 8);
        QByteArray stream;
        while (stream.size() < (1 << 20))
            stream += claims + QByteArray(1000, 'x');
        int most = 0;
        for (int at = 0; at < stream.size(); at += 4096) {
            parser.receivePacket(stream.mid(at, 4096), 0);
            most = qMax(most, parser.heldByteCount());
        }
        QVERIFY2(most <= 8 * 70000, qPrintable(QString::number(most)));
        parser.receivePacket(QByteArray(70000, 'x') + saveConfig(), 0);
        QCOMPARE(collector.frames.size(), 2);
        QCOMPARE(collector.frames[1].id, 19);
    }

    // Pieces of 1 to `largest` bytes, drawn at random.
    void anyChunkingGivesTheSameFrames_data()
    {
        QTest::addColumn<int>("largest");
        QTest::newRow("single bytes") << 1;
        QTest::newRow("up to 64 KB") << 65536;
        QTest::newRow("up to 97 bytes") << 97;
    }
    void anyChunkingGivesTheSameFrames()
    {
        QFETCH(int, largest);
        std::mt19937 random(7);
        QByteArray stream;
        int expected = 0;
        for (int i = 0; i < 600; ++i) {
            switch (random() % 7) {
            case 0: stream += binary(quint16(random() % 2000), QByteArray(int(random() % 3000), char(random()))); ++expected; break;
            case 1: stream += shortBinary(quint16(random() % 2000), QByteArray(int(random() % 200), char(random()))); ++expected; break;
            case 2: stream += ascii("BESTPOSA,COM1,0,72.0,FINESTEERING,2209", QString(int(random() % 500), 'a')); ++expected; break;
            case 3: stream += nmea(QString::fromLatin1(kGga.mid(1))); ++expected; break;
            case 4: stream += "<BESTPOS COM1 0 72.0 FINESTEERING\r\n"; ++expected; break;
            case 5:
                // Runs of frame starts and of binary syncs, each ended by a
                // binary frame that they must not hide.
                if (random() % 2) {
                    stream += QByteArray(int(random() % 3000), "#<[$%"[random() % 5]);
                } else {
                    for (int n = int(random() % 800); n > 0; --n)
                        stream += QByteArray("\xAA\x44\x12\x1C", 4);
                }
                stream += saveConfig() + QByteArray(int(random() % 40), 'x');
                ++expected;
                break;
            default:
                stream += letters(random);
                break;
            }
        }
        stream += QByteArray(70000, 'x');   // reaches the end of every false length
        const QList<Frame> whole = parse(stream);
        QCOMPARE(whole.size(), expected);
        QList<int> sizes;
        for (int i = 0; i < 2000; ++i)
            sizes.append(1 + int(random() % quint32(largest)));
        QCOMPARE(parse(stream, sizes), whole);
    }

    // A megabyte of one frame start (or of binary syncs) costs time in
    // proportion to its length: each rejected start drops only itself. So
    // does a run that a line end closes, each start a candidate with the
    // same checksum digits and a body one byte shorter than the last.
    void longRunsOfFrameStartsStayLinear_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<int>("chunkSize");
        for (const char* unit : {"#", "<", "[", "$", "%", "#a", "\xAA\x44\x12\x1C"}) {
            const bool text = strchr("#$%", unit[0]);
            for (const char* lineEnd : {"", "*1\r\n", "*zz\r\n"}) {
                if (*lineEnd && !text)
                    continue;
                for (int chunkSize : {0, 17, 4096})
                    QTest::addRow("%s %s in %d", QByteArray(unit).toHex().constData(),
                                  QByteArray(lineEnd).toHex().constData(), chunkSize)
                        << QByteArray(unit) << QByteArray(lineEnd) << chunkSize;
            }
        }
    }

    void longRunsOfFrameStartsStayLinear()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, lineEnd);
        QFETCH(int, chunkSize);
        QByteArray stream;
        stream.reserve(1 << 20);
        while (stream.size() < (1 << 20))
            stream += unit;
        // The filler lets every false length claimed by the syncs be reached.
        stream += lineEnd + saveConfig() + QByteArray(70000, 'x');
        const QList<Frame> frames = parse(stream, chunkSize ? QList<int>{chunkSize} : QList<int>{});
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].bytes, saveConfig());
    }

    void queuedDeliveryAfterTheChunk()
    {
        // A frame that waits in the event queue keeps its own bytes while the
        // framer goes on with other ones and drops what it holds.
        CGPSParser parser;
        QList<QByteArray> seen;
        connect(&parser, QOverload<const QByteArray&, int, MessageType>::of(&CGPSParser::routeToBrokerage),
                this, [&](const QByteArray& packet, int, MessageType) { seen.append(packet); },
                Qt::QueuedConnection);
        parser.receivePacket(saveConfig() + saveConfig(), 0);
        parser.receivePacket(QByteArray(8192, 'x') + saveConfig().left(20), 0);
        parser.resetBuffers();
        QCOMPARE(seen.size(), 0);
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0), saveConfig());
        QCOMPARE(seen.at(1), saveConfig());
    }

private:
    QScopedPointer<QTemporaryDir> m_dir;
    CMessageDatabase m_database;
};

QTEST_GUILESS_MAIN(TestFramingParser)
#include "tst_framingparser.moc"
