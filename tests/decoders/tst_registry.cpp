#include <QtTest>

#include <memory>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"
#include "SampleFrames.h"

// The decoder registry as the application links it: every id of this library
// has a factory before main, and each decoder refuses any frame that does not
// hold the header, the body the header claims and the CRC.
class TestRegistry : public QObject
{
    Q_OBJECT

private:
    static QList<quint16> registeredIds()
    {
        return {1, 5, 18, 19, 36, 37, 42, 72, 83, 101, 128, 174, 475, 476, 477, 963, 1043, 1146,
                1194, 1201, 1218, 1219, 1235, 1329, 1459, 1735,
                // INS, heading and dual card, port configuration, position mode, interference
                3, 44, 172, 173, 379, 383, 493, 494, 567, 642, 652, 676, 757, 763, 863, 910, 951,
                971, 1000, 1001, 1046, 1071, 1148, 1205, 1214, 1246, 1247, 1248, 1260, 1296, 1335,
                1383, 1427, 1428, 1449, 1450, 1465, 1544, 1560, 1566, 1660, 1707, 1718, 1719, 1729,
                1733, 1761, 1920, 1921, 1944, 1949, 1967, 1968, 1991, 1999, 2000, 2023, 2039, 2065};
    }

    static std::unique_ptr<QObject> decoderFor(quint16 id)
    {
        return std::unique_ptr<QObject>(CParserFactory::createParser(id));
    }

private slots:
    void everyRegisteredIdCreatesAParser()
    {
        for (quint16 id : registeredIds()) {
            std::unique_ptr<QObject> decoder = decoderFor(id);
            QVERIFY2(decoder, qPrintable(QString("no decoder for id %1").arg(id)));
            QVERIFY2(!decoder->parent(), "factories create decoders without parent");
            QVERIFY(qobject_cast<IAbstractLogParser*>(decoder.get()));
            QVERIFY(decoder->qt_metacast("IAbstractLogParser"));
            QVERIFY(decoder->qt_metacast(IAbstractLogParser_iid));
        }
    }

    void eachCallCreatesAFreshDecoder()
    {
        std::unique_ptr<QObject> first = decoderFor(37);
        std::unique_ptr<QObject> second = decoderFor(37);
        QVERIFY(first && second);
        QVERIFY(first.get() != second.get());
    }

    void unregisteredIdGivesNull()
    {
        QVERIFY(!decoderFor(0));
        QVERIFY(!decoderFor(65535));
    }

    void everyDecoderAcceptsItsSampleAndRejectsAnotherId()
    {
        const QList<SampleFrames::Sample> samples = SampleFrames::all();
        QCOMPARE(samples.size(), registeredIds().size());
        for (const SampleFrames::Sample& sample : samples) {
            std::unique_ptr<QObject> decoder = decoderFor(sample.messageId);
            QVERIFY(decoder);
            auto* parser = qobject_cast<IAbstractLogParser*>(decoder.get());
            QVERIFY2(parser->parse(sample.frame),
                     qPrintable(QString("sample of id %1 refused").arg(sample.messageId)));

            QByteArray otherId = sample.frame;
            otherId[4] = char(otherId[4] ^ 0x40);
            std::unique_ptr<QObject> fresh = decoderFor(sample.messageId);
            QVERIFY2(!qobject_cast<IAbstractLogParser*>(fresh.get())->parse(otherId),
                     qPrintable(QString("id %1 accepted another id").arg(sample.messageId)));
        }
    }

    // Every prefix of a valid frame is refused, the bare header included.
    void everyDecoderRejectsEveryTruncatedFrame()
    {
        for (const SampleFrames::Sample& sample : SampleFrames::all()) {
            std::unique_ptr<QObject> decoder = decoderFor(sample.messageId);
            auto* parser = qobject_cast<IAbstractLogParser*>(decoder.get());
            for (int length = 0; length < sample.frame.size(); ++length) {
                // A copy of exactly `length` bytes, so that a read past it is caught.
                const QByteArray truncated(sample.frame.constData(), length);
                QVERIFY2(!parser->parse(truncated),
                         qPrintable(QString("id %1 accepted %2 of %3 bytes")
                                        .arg(sample.messageId).arg(length).arg(sample.frame.size())));
            }
        }
    }

    // A header that claims a longer body than the frame holds is refused.
    void everyDecoderRejectsABodyLengthThatOverstatesTheFrame()
    {
        for (const SampleFrames::Sample& sample : SampleFrames::all()) {
            std::unique_ptr<QObject> decoder = decoderFor(sample.messageId);
            auto* parser = qobject_cast<IAbstractLogParser*>(decoder.get());
            QByteArray lying = sample.frame;
            const quint16 claimed = quint16(lying.size() - 32 + 4);
            lying[8] = char(claimed & 0xFF);
            lying[9] = char(claimed >> 8);
            QVERIFY2(!parser->parse(lying),
                     qPrintable(QString("id %1 accepted a lying length").arg(sample.messageId)));
        }
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
