/*
 * Tests the power spectrum decoder, which works in two steps: parse only queues a frame, and
 * processNextMessage takes the oldest one, checks its body and publishes the result. The slots
 * cover the conversion of samples to power and frequency, the configuration word, bad bodies and
 * spacings, the cap on the queue, and decoding in one thread while another queues. The sequence
 * number follows each processed message, even a dropped one, whereas the spectrum changes only for
 * a good one, so the tests check the two separately.
 */
#include <QtTest>

#include <atomic>
#include <limits>
#include <memory>

#include "CPSDFinal.h"
#include "CParserFactory.h"
#include "DecoderFrames.h"

using namespace FrameBuilder;
using namespace DecoderFrames;

namespace {

// Bounds both the adapter's loop and the wait for its end, so a stuck queue makes the test fail
// instead of hang.
constexpr int kThreadTimeoutMs = 10000;

// The body is 16 bytes plus 2 per sample. An announced value of zero or more overrides the real
// sample count, which is how the tests make bodies that do not match their own count.
QByteArray psd(quint32 word, float start, float step, const QList<quint16>& samples, quint16 sequence = 0,
               int announced = -1)
{
    QByteArray b;
    appendU32(b, word);
    appendFloat(b, start);
    appendFloat(b, step);
    appendU32(b, announced < 0 ? quint32(samples.size()) : quint32(announced));
    for (quint16 s : samples)
        appendU16(b, s);
    return withSequence(CPSDFinal::kMessageId, sequence, b);
}

// Packs the fields from bit 0 up: 5 bits of frequency, 3 of source, 3 of FFT size, 6 of first
// averaging, and second averaging from bit 17. Nothing is masked, so a value too large for its
// field spills into the next; 63 is the largest that fits the first averaging.
quint32 word(quint32 frequency, quint32 source, quint32 fft, quint32 first = 0, quint32 second = 0)
{
    return frequency | (source << 5) | (fft << 8) | (first << 11) | (second << 17);
}

} // namespace

class TestPsdFinal : public QObject
{
    Q_OBJECT

private slots:
    void parseOnlyQueues()
    {
        CPSDFinal decoder;
        QVERIFY(decoder.parse(psd(0, 1575.0f, 500000.0f, {51200, 0}, 4)));
        // A spectrum without samples is still queued, since parse looks at the id and leaves the
        // body for later. Nothing has been published yet, so points and sequence keep their
        // initial values.
        QVERIFY2(decoder.parse(psd(0, 1575.0f, 500000.0f, {}, 5)), "bodies are checked when processed");
        QVERIFY(!decoder.parse(binary(1967, QByteArray(24, '\0'))));
        QCOMPARE(decoder.queuedMessageCount(), 2);
        QCOMPARE(decoder.getPSDData().points.size(), 0);
        QCOMPARE(decoder.getSequence(), quint16(0));
    }

    void pointsStartOneStepAboveTheStart()
    {
        CPSDFinal decoder;
        QVERIFY(decoder.parse(psd(word(0, 1, 2, 63, 255), 1575.0f, 500000.0f, {51200, 51456}, 7)));
        decoder.processNextMessage();
        QCOMPARE(decoder.queuedMessageCount(), 0);
        QCOMPARE(decoder.getSequence(), quint16(7));
        const CPSDData data = decoder.getPSDData();
        QCOMPARE(data.sampleCount, quint32(2));
        QCOMPARE(data.points.size(), 2);
        // Power is the sample divided by 256, minus 200: 51200 gives 200 - 200 = 0, and 51456
        // gives 201 - 200 = 1.
        QCOMPARE(data.points.at(0).power, 0.0);
        // The start is in MHz and the spacing in Hz. 500000 Hz is 0.5 MHz, so the first point is
        // at 1575.5 and the second at 1576.0.
        QCOMPARE(data.points.at(0).frequency, 1575.5f);
        QCOMPARE(data.points.at(1).power, 1.0);
        QCOMPARE(data.points.at(1).frequency, 1576.0f);
        QCOMPARE(data.frequency, 0);
        QCOMPARE(data.dataSource, 1);
        QCOMPARE(data.fftSize, 2);
        QCOMPARE(data.firstAveraging, 63);
        QCOMPARE(data.secondAveraging, 255);
        QCOMPARE(data.startFrequency, 1575.0f);
    }

    void configurationWordOutsideItsTables_data()
    {
        QTest::addColumn<quint32>("word");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("dataSource");
        QTest::addColumn<int>("fftSize");
        // The frequency table has gaps: 20 is known, 4 and 21 are not. An unknown value turns only
        // its own field into -1; the others still decode.
        QTest::newRow("frequency 4") << word(4, 0, 0) << -1 << 0 << 0;
        QTest::newRow("frequency 20") << word(20, 0, 0) << 20 << 0 << 0;
        QTest::newRow("frequency 21") << word(21, 0, 0) << -1 << 0 << 0;
        QTest::newRow("data source 5") << word(1, 5, 0) << 1 << -1 << 0;
        QTest::newRow("FFT 7") << word(1, 3, 7) << 1 << 3 << -1;
    }

    void configurationWordOutsideItsTables()
    {
        // From here on, the fetched word hides the helper function of the same name.
        QFETCH(quint32, word);
        QFETCH(int, frequency);
        QFETCH(int, dataSource);
        QFETCH(int, fftSize);
        CPSDFinal decoder;
        QVERIFY(decoder.parse(psd(word, 1.0f, 1.0f, {0, 0})));
        decoder.processNextMessage();
        QCOMPARE(decoder.getPSDData().frequency, frequency);
        QCOMPARE(decoder.getPSDData().dataSource, dataSource);
        QCOMPARE(decoder.getPSDData().fftSize, fftSize);
    }

    // A body that does not hold its samples changes only the sequence and
    // does not hold up the messages behind it.
    void badBodyIsDroppedAndTheNextOneProcessed()
    {
        CPSDFinal decoder;
        QVERIFY(decoder.parse(psd(0, 1575.0f, 500000.0f, {51200, 51200}, 1)));
        decoder.processNextMessage();
        // Sequence 2 announces five samples and brings four; sequence 3 announces none and brings
        // two. Both have a start of 1600, so a start still at 1575 shows that nothing of them was
        // published.
        QVERIFY(decoder.parse(psd(0, 1600.0f, 500000.0f, {1, 2, 3, 4}, 2, 5)));
        QVERIFY(decoder.parse(psd(0, 1600.0f, 500000.0f, {1, 2}, 3, 0)));
        QVERIFY(decoder.parse(psd(0, 1200.0f, 1000000.0f, {25600, 0}, 4)));
        decoder.processNextMessage();
        QCOMPARE(decoder.getSequence(), quint16(2));
        QCOMPARE(decoder.getPSDData().startFrequency, 1575.0f);
        decoder.processNextMessage();
        QCOMPARE(decoder.getSequence(), quint16(3));
        QCOMPARE(decoder.getPSDData().points.size(), 2);
        decoder.processNextMessage();
        QCOMPARE(decoder.getSequence(), quint16(4));
        // 25600 / 256 - 200 = -100, and one step of 1 MHz above 1200 is 1201.
        QCOMPARE(decoder.getPSDData().points.at(0).power, -100.0);
        QCOMPARE(decoder.getPSDData().points.at(0).frequency, 1201.0f);
        QCOMPARE(decoder.queuedMessageCount(), 0);
    }

    // Bins must climb from a real start: a spectrum whose start or spacing is
    // not finite, or whose spacing is not positive, is dropped and counted,
    // the result stays the last good one and the next message is processed.
    void spectrumWithoutAClimbingSpacingIsDroppedAndCounted_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("step");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // NaN compares false with everything, so a test for "not above zero" written as step <= 0
        // would let it pass.
        QTest::newRow("NaN spacing") << 1575.0f << nan;
        QTest::newRow("infinite spacing") << 1575.0f << inf;
        QTest::newRow("zero spacing") << 1575.0f << 0.0f;
        QTest::newRow("negative spacing") << 1575.0f << -500000.0f;
        QTest::newRow("negative zero spacing") << 1575.0f << -0.0f;
        QTest::newRow("NaN start") << nan << 500000.0f;
        QTest::newRow("infinite start") << inf << 500000.0f;
        QTest::newRow("negative infinite start") << -inf << 500000.0f;
    }
    void spectrumWithoutAClimbingSpacingIsDroppedAndCounted()
    {
        QFETCH(float, start);
        QFETCH(float, step);
        CPSDFinal decoder;
        QVERIFY(decoder.parse(psd(0, 1200.0f, 1000000.0f, {25600, 0}, 1)));
        QVERIFY(decoder.processNextMessage());
        QVERIFY(decoder.parse(psd(0, start, step, {51200, 51456}, 2)));
        // Three samples, against two in the first frame, make it visible in the point count which
        // spectrum is the current one.
        QVERIFY(decoder.parse(psd(0, 1575.0f, 500000.0f, {51200, 51456, 51712}, 3)));
        QVERIFY(!decoder.processNextMessage());
        QCOMPARE(decoder.droppedSpectrumCount(), 1);
        // The dropped message still moves the sequence to 2 while the spectrum stays that of
        // message 1.
        QCOMPARE(decoder.getSequence(), quint16(2));
        QCOMPARE(decoder.getPSDData().startFrequency, 1200.0f);
        QCOMPARE(decoder.getPSDData().points.size(), 2);
        QVERIFY(decoder.processNextMessage());
        QCOMPARE(decoder.getPSDData().points.size(), 3);
        QCOMPARE(decoder.droppedSpectrumCount(), 1);
        QCOMPARE(decoder.queuedMessageCount(), 0);
    }

    // The decoder the brokerage routes through (made by the factory) accepts
    // the frames and keeps none: nobody takes messages from it.
    void theRoutingDecoderKeepsNoFrames()
    {
        std::unique_ptr<QObject> object(CParserFactory::createParser(CPSDFinal::kMessageId));
        // The cast pointer only borrows the object; the unique_ptr keeps ownership and deletes it.
        auto* decoder = qobject_cast<CPSDFinal*>(object.get());
        QVERIFY(decoder);
        // Goes past the cap on purpose: a decoder that queued would end at the maximum, so a count
        // of 0 proves that frames are accepted and not kept.
        for (int i = 0; i < CPSDFinal::kMaximumQueuedMessages + 10; ++i)
            QVERIFY(decoder->parse(psd(0, 1575.0f, 500000.0f, {51200, 51456}, quint16(i))));
        QVERIFY(!decoder->parse(binary(1967, QByteArray(24, '\0'))));
        QCOMPARE(decoder->queuedMessageCount(), 0);
    }

    void emptyQueueChangesNothing()
    {
        CPSDFinal decoder;
        decoder.processNextMessage();
        QCOMPARE(decoder.getSequence(), quint16(0));
        QCOMPARE(decoder.getPSDData().frequency, -1);
        QVERIFY(decoder.parse(psd(0, 1.0f, 1.0f, {1, 2}, 9)));
        decoder.processNextMessage();
        // The second call finds the queue empty and must leave sequence 9 and its two points in
        // place.
        decoder.processNextMessage();
        QCOMPARE(decoder.getSequence(), quint16(9));
        QCOMPARE(decoder.getPSDData().points.size(), 2);
    }

    // The queue is capped: when nothing takes messages, the oldest go first.
    void queueDropsTheOldestBeyondItsCap()
    {
        CPSDFinal decoder;
        const int extra = 10;
        for (int i = 0; i < CPSDFinal::kMaximumQueuedMessages + extra; ++i)
            QVERIFY(decoder.parse(psd(0, 1.0f, 1.0f, {1, 2}, quint16(i))));
        QCOMPARE(decoder.queuedMessageCount(), CPSDFinal::kMaximumQueuedMessages);
        decoder.processNextMessage();
        // Ten frames too many push out sequences 0 to 9, so the first one processed is 10.
        QCOMPARE(decoder.getSequence(), quint16(extra));
    }

    // The GUI thread queues while the adapter's thread decodes: every message
    // is decoded once, in order, and whole.
    void decodesInAnotherThreadWhileMessagesArrive()
    {
        CPSDFinal decoder;
        const int total = 200;
        // The flags and the counter are atomic because both threads use them.
        std::atomic<bool> producing{true};
        std::atomic<int> processed{0};
        std::atomic<bool> inOrder{true};
        std::atomic<bool> whole{true};

        QThread* adapter = QThread::create([&] {
            int last = -1;
            QElapsedTimer timer;
            timer.start();
            // producing is read before the queue count. Once it is false, all frames are queued,
            // so an empty queue really is the end; in the other order a frame arriving between the
            // two reads could be left behind.
            while ((producing || decoder.queuedMessageCount() > 0) && timer.elapsed() < kThreadTimeoutMs) {
                if (decoder.queuedMessageCount() == 0) {
                    QThread::yieldCurrentThread();
                    continue;
                }
                decoder.processNextMessage();
                // Sequence and spectrum are fetched in two calls. They belong together because
                // this thread alone processes messages.
                const int sequence = decoder.getSequence();
                const CPSDData data = decoder.getPSDData();
                // A repeated or reordered message fails here; a lost one shows in the total
                // compared at the end.
                if (sequence <= last)
                    inOrder = false;
                if (data.points.size() != 3 || data.points.at(0).power != double(sequence) - 200.0)
                    whole = false;
                last = sequence;
                ++processed;
            }
        });
        adapter->start();
        for (int i = 0; i < total; ++i) {
            // Ties the power to the sequence: sample i * 256 decodes to i - 200, so a spectrum
            // from another message is noticed. The largest, 199 * 256 = 50944, still fits 16 bits.
            const quint16 sample = quint16(i * 256);
            QVERIFY(decoder.parse(psd(0, 1575.0f, 1000.0f, {sample, sample, sample}, quint16(i))));
            // Short pauses let the adapter catch up, so it meets both a filled and an empty queue.
            if (i % 16 == 0)
                QThread::usleep(200);
        }
        // Set only after the last frame is queued, as the adapter's end condition depends on it.
        producing = false;
        QVERIFY2(adapter->wait(kThreadTimeoutMs), "adapter thread did not finish");
        // QThread::create leaves ownership with the caller, and a thread must have finished before
        // it is deleted, hence the wait first.
        delete adapter;
        QCOMPARE(processed.load(), total);
        QVERIFY(inOrder);
        QVERIFY(whole);
        QCOMPARE(decoder.queuedMessageCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPsdFinal)
#include "tst_psdfinal.moc"
