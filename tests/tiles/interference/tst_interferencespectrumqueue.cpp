#include <QtTest>

#include <QThread>

#include "InterferenceSpectrumQueue.h"
#include "InterferenceTypes.h"

using H = CGPSDataHelper;

namespace {

QVector<qreal> bins(double first, int count)
{
    QVector<qreal> values;
    for (int i = 0; i < count; ++i)
        values << first + i * 0.001;
    return values;
}

struct Delivered
{
    int source;
    int frequency;
    double first;
    double power;
};

QList<Delivered> delivered(const QSignalSpy& spy)
{
    QList<Delivered> result;
    for (const QList<QVariant>& call : spy) {
        const QVector<qreal> x = call.at(2).value<QVector<qreal>>();
        const QVector<qreal> y = call.at(3).value<QVector<qreal>>();
        result.append({call.at(0).toInt(), call.at(1).toInt(), x.value(0), y.value(0)});
    }
    return result;
}

} // namespace

class TestInterferenceSpectrumQueue : public QObject
{
    Q_OBJECT

private slots:
    // While the GUI thread does not get to the queue, each part of a trace
    // waits once: a later sweep's part takes the older one's place, and the
    // parts go out in sweep order with the newest powers.
    void aLaggingViewGetsTheNewestSweep()
    {
        InterferenceSpectrumQueue queue;
        QSignalSpy ready(&queue, &InterferenceSpectrumQueue::spectrumReady);
        for (int sweep = 0; sweep < 50; ++sweep)
            for (double first : {1550.0, 1572.0, 1594.0})
                queue.push(H::ePREDECIMATION, H::eGPSL1, bins(first, 4), QVector<qreal>(4, -100.0 + sweep));
        queue.push(H::ePOSTFILTER, H::eGPSL1, bins(1550.0, 4), QVector<qreal>(4, -60.0));
        QCOMPARE(queue.waitingCount(), 4);
        QCOMPARE(queue.droppedCount(), 49 * 3);
        QCOMPARE(ready.count(), 0);
        QTRY_COMPARE(ready.count(), 4);
        const QList<Delivered> got = delivered(ready);
        QCOMPARE(got.at(0).first, 1550.0);
        QCOMPARE(got.at(1).first, 1572.0);
        QCOMPARE(got.at(2).first, 1594.0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(got.at(i).source, int(H::ePREDECIMATION));
            QCOMPARE(got.at(i).power, -100.0 + 49);
        }
        QCOMPARE(got.at(3).source, int(H::ePOSTFILTER));
        QCOMPARE(queue.waitingCount(), 0);
        // A view that keeps up gets every spectrum.
        queue.push(H::ePREDECIMATION, H::eGPSL1, bins(1550.0, 4), QVector<qreal>(4, -10.0));
        QTRY_COMPARE(ready.count(), 5);
    }

    // However many distinct spectra arrive, at most kMaxWaitingSpectra wait,
    // the newest of them.
    void theWaitingSpectraAreBounded()
    {
        InterferenceSpectrumQueue queue;
        QSignalSpy ready(&queue, &InterferenceSpectrumQueue::spectrumReady);
        constexpr int kPushed = 3 * InterferenceSpectrumQueue::kMaxWaitingSpectra;
        for (int i = 0; i < kPushed; ++i)
            queue.push(H::ePREDECIMATION, H::eGPSL1, bins(1000.0 + i, 2), QVector<qreal>(2, -100.0));
        QCOMPARE(queue.waitingCount(), InterferenceSpectrumQueue::kMaxWaitingSpectra);
        QTRY_COMPARE(ready.count(), InterferenceSpectrumQueue::kMaxWaitingSpectra);
        QCOMPARE(delivered(ready).first().first, 1000.0 + kPushed - InterferenceSpectrumQueue::kMaxWaitingSpectra);
        QCOMPARE(delivered(ready).last().first, 1000.0 + kPushed - 1);
    }

    // The adapter pushes from its own thread; the spectra reach the GUI
    // thread whole, and the last one pushed is among those delivered.
    void spectraPushedFromAnotherThreadArriveOnThisOne()
    {
        registerInterferenceMetaTypes();
        InterferenceSpectrumQueue queue;
        QVector<QPair<int, double>> seen;
        connect(&queue, &InterferenceSpectrumQueue::spectrumReady, this,
                [&seen](H::eITBDataSource, H::eITBFrequencyType, QVector<qreal> x, QVector<qreal> y) {
                    QCOMPARE(QThread::currentThread(), qApp->thread());
                    QCOMPARE(x.size(), 1000);
                    QCOMPARE(y.size(), 1000);
                    seen.append({int(y.first()), x.first()});
                });
        QThread* producer = QThread::create([&queue] {
            for (int i = 0; i < 2000; ++i)
                queue.push(H::ePREDECIMATION, H::eGPSL1, bins(1550.0 + (i % 3) * 10.0, 1000),
                           QVector<qreal>(1000, double(i)));
        });
        producer->start();
        QTRY_VERIFY(producer->isFinished());
        delete producer;
        QTRY_COMPARE(queue.waitingCount(), 0);
        QVERIFY(!seen.isEmpty());
        int newest = -1;
        for (const auto& spectrum : qAsConst(seen))
            newest = qMax(newest, spectrum.first);
        QCOMPARE(newest, 1999);
    }
};

QTEST_GUILESS_MAIN(TestInterferenceSpectrumQueue)
#include "tst_interferencespectrumqueue.moc"
