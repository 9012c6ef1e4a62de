#include <QtTest>

#include "CCRC32.h"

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
};

QTEST_GUILESS_MAIN(TestCrc32)
#include "tst_crc32.moc"
