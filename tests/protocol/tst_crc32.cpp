#include <QtTest>

#include "CCRC32.h"
#include "CCrcChain.h"

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

class TestCrc32 : public QObject
{
    Q_OBJECT

private slots:
    void knownValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("abc") << QByteArray("abc") << 0xCA6598D0u;
        // Register starts at 0 with no final inversion: not the zlib value 0xCBF43926.
        QTest::newRow("123456789") << QByteArray("123456789") << 0x2DFD2D88u;
    }

    void knownValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, expected);
        QCOMPARE(CCRC32().calculate(bytes), expected);
    }

    // The multi-byte fast path must agree with the byte-at-a-time definition
    // for every length and alignment.
    void matchesBytewiseDefinition()
    {
        QByteArray data;
        quint32 seed = 12345;
        for (int i = 0; i < 1031; ++i) {
            seed = seed * 1103515245u + 12345u;
            data.append(char(seed >> 16));
        }
        // Lengths past 64 take the folding path where the processor has it;
        // a register that does not start at 0 goes through it too.
        for (const quint32 initial : {0u, 0xDEADBEEFu}) {
            for (int start = 0; start < 9; ++start) {
                for (int length = 0; length + start <= data.size(); length += 37) {
                    quint32 reference = initial;
                    for (int i = start; i < start + length; ++i) {
                        quint32 c = (reference ^ uchar(data[i])) & 0xFF;
                        for (int b = 0; b < 8; ++b)
                            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
                        reference = c ^ (reference >> 8);
                    }
                    QCOMPARE(CCRC32().update(length, initial, data.constData() + start), reference);
                }
            }
        }
    }

    void updateContinuesFromStartValue()
    {
        const QByteArray whole("The quick brown fox jumps over the lazy dog");
        CCRC32 crc;
        const quint32 first = crc.update(10, 0, whole.constData());
        QCOMPARE(crc.update(whole.size() - 10, first, whole.constData() + 10), crc.calculate(whole));
    }

    // The shift over zero bytes, which lets the chain judge a claim of any
    // length in a few steps, agrees with feeding the zero bytes one by one.
    void shiftZerosAgreesWithZeroBytes()
    {
        std::mt19937 random(5);
        const int longest = CCRC32::kLongestShift;
        const QByteArray zeros(2 * longest + 9, '\0');
        for (int count : {0, 1, 2, 7, 8, 255, 256, 257, 4096, 65567, 65791, longest, longest + 1, 2 * longest + 9}) {
            const quint32 crc = quint32(random());
            QCOMPARE(CCRC32::shiftZeros(crc, count), CCRC32::compute(zeros.constData(), count, crc));
        }
    }

    // The chain judges frames anywhere in a window that moves on through the
    // stream as the CRC of each frame's own bytes would: valid frames at
    // every alignment, frames that end at the window's last bytes, starts
    // just inside its first ones, and frames shorter than a register step,
    // one at a time and in batches. A window that moves on by whole steps
    // keeps the registers; one that moves by any other count has them made
    // again.
    void chainAgreesWithDirectCrc_data()
    {
        QTest::addColumn<int>("move");
        QTest::newRow("window moves by whole steps") << 20000;
        QTest::newRow("window moves by other counts") << 20003;
    }
    void chainAgreesWithDirectCrc()
    {
        QFETCH(int, move);
        std::mt19937 random(7);
        QByteArray stream(300000, '\0');
        for (char& c : stream)
            c = char(random());
        // Valid frames of many lengths, overlapping the noise around them.
        std::vector<std::pair<int, int>> planted;
        for (int at = 100; at < stream.size() - 70000; at += 9000 + int(random() % 7)) {
            const int total = 16 + int(random() % 65000);
            const quint32 crc = CCRC32::compute(stream.constData() + at, total - 4);
            qToLittleEndian<quint32>(crc, stream.data() + at + total - 4);
            planted.emplace_back(at, total);
        }
        auto directlyValid = [&](qint64 start, int total) {
            return CCRC32::compute(stream.constData() + start, total) == 0;
        };
        CCrcChain chain;
        int validSeen = 0;
        // The window [base, base + 100000) steps on by `move` bytes at a time.
        for (qint64 base = 0; base + 100000 <= stream.size(); base += move) {
            const qint64 windowEnd = base + 100000;
            const char* window = stream.constData() + base;
            for (int round = 0; round < 2000; ++round) {
                qint64 start = base + (round % 3 == 0 ? qint64(random() % 16) : qint64(random() % 60000));
                int total = round % 7 == 0 ? 1 + int(random() % 24) : 16 + int(random() % 65000);
                for (const auto& frame : planted) {
                    if (frame.first >= start && frame.first < start + 4000 && random() % 2 == 0) {
                        start = frame.first;
                        total = frame.second;
                    }
                }
                if (round % 5 == 0)
                    total = int(qMin<qint64>(total, windowEnd - start));   // ends at the window's end
                const bool expected = start + total <= windowEnd && directlyValid(start, total);
                validSeen += expected;
                QCOMPARE(chain.frameValid(start, total, window, base, windowEnd), expected);
            }
            // A batch: planted frames among false ones, some starting behind
            // every byte checked so far, some short.
            std::vector<CCrcChain::Frame> batch;
            for (const auto& frame : planted) {
                if (frame.first >= base && frame.first + frame.second <= windowEnd)
                    batch.push_back({frame.first, frame.second, 0});
                const qint64 start = base + qint64(random() % 90000);
                const int total = batch.size() % 3 == 0 ? 1 + int(random() % 24) : 16 + int(random() % 10000);
                batch.push_back({start, int(qMin<qint64>(total, windowEnd - start)), 0});
            }
            std::unique_ptr<bool[]> valid(new bool[batch.size()]);
            chain.framesValid(batch.data(), int(batch.size()), window, base, windowEnd, valid.get());
            for (size_t i = 0; i < batch.size(); ++i)
                QCOMPARE(valid[i], directlyValid(batch[i].start, batch[i].total));
        }
        QVERIFY(validSeen > 20);
    }

    // Every register of the chain is used by some frame: valid frames end
    // every 4 to 11 bytes (each ends behind the CRC of the one before it,
    // which stays valid), each judged behind false claims. With a long claim
    // among them the registers are made far ahead at once; with short claims
    // only, a few at a time.
    void chainFindsFramesOnEveryRegister_data()
    {
        QTest::addColumn<bool>("longClaims");
        QTest::newRow("registers made far ahead") << true;
        QTest::newRow("registers made a few at a time") << false;
    }
    void chainFindsFramesOnEveryRegister()
    {
        QFETCH(bool, longClaims);
        std::mt19937 random(11);
        QByteArray stream(200000, '\0');
        for (char& c : stream)
            c = char(random());
        std::vector<std::pair<qint64, int>> planted;
        for (qint64 end = 400; end < stream.size(); end += 4 + qint64(random() % 8)) {
            const int total = 8 + int(random() % 300);
            qToLittleEndian<quint32>(CCRC32::compute(stream.constData() + end - total, total - 4),
                                     stream.data() + end - 4);
            planted.emplace_back(end - total, total);
        }
        std::sort(planted.begin(), planted.end());
        const qint64 windowEnd = stream.size();
        CCrcChain chain;
        qint64 from = 0;
        for (const auto& frame : planted) {
            const int falseClaims = int(qMin<qint64>(random() % 4, frame.first - from));
            for (int i = 0; i < falseClaims; ++i) {
                const int total = longClaims && i == 0 ? 60000 + int(random() % 5000) : 8 + int(random() % 300);
                const int claim = int(qMin<qint64>(total, windowEnd - (from + i)));
                QCOMPARE(chain.frameValid(from + i, claim, stream.constData(), 0, windowEnd),
                         CCRC32::compute(stream.constData() + from + i, claim) == 0);
            }
            QVERIFY(chain.frameValid(frame.first, frame.second, stream.constData(), 0, windowEnd));
            from = frame.first;
        }
    }
};

QTEST_GUILESS_MAIN(TestCrc32)
#include "tst_crc32.moc"
