/*
 * Tests a queue of byte blocks whose head stays in place until completeHead reports how many of
 * its bytes were written. The tests append blocks, read the front one with head and check which
 * bytes come next after a full, short, empty or failed write. Others cover copying on append and
 * appends from several threads.
 */
#include <QtTest>

#include "CWriteQueue.h"

#include <thread>
#include <vector>

class TestWriteQueue : public QObject
{
    Q_OBJECT

private slots:
    void shortWriteKeepsUnwrittenTailAtHead()
    {
        CWriteQueue queue;
        queue.append("ABCDEF");
        queue.append("GH");
        QByteArray head;
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("ABCDEF"));
        // Four of the six bytes count as written, so ABCD goes and EF stays at the head; the count
        // is still 2.
        QVERIFY2(queue.completeHead(4), "a short write asks for the tail to be written next");
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("EF"));
        QCOMPARE(queue.count(), 2);
        QVERIFY(!queue.completeHead(2));
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("GH"));
    }

    void writeOfNothingKeepsHeadWithoutAskingAgain()
    {
        CWriteQueue queue;
        queue.append("AB");
        QVERIFY(!queue.completeHead(0));
        QByteArray head;
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("AB"));
    }

    void failedWriteDropsHead()
    {
        CWriteQueue queue;
        queue.append("AB");
        queue.append("CD");
        // A negative size reports a failed write: AB is dropped whole and CD moves up.
        QVERIFY(!queue.completeHead(-1));
        QByteArray head;
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("CD"));
    }

    void appendKeepsItsOwnCopy()
    {
        char raw[] = "ABCD";
        CWriteQueue queue;
        // fromRawData wraps the array without copying it, so the change to raw[0] would show in a
        // block that shared the bytes.
        queue.append(QByteArray::fromRawData(raw, 4));
        raw[0] = 'X';
        QByteArray head;
        QVERIFY(queue.head(&head));
        QCOMPARE(head, QByteArray("ABCD"));
    }

    void appendsFromManyThreadsKeepEachThreadsOrder()
    {
        constexpr int kThreads = 4;
        constexpr int kPerThread = 500;
        CWriteQueue queue;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&queue, t] {
                for (int i = 0; i < kPerThread; ++i)
                    queue.append(QByteArray::number(t) + ':' + QByteArray::number(i));
            });
        }
        for (auto& thread : threads)
            thread.join();
        QCOMPARE(queue.count(), kThreads * kPerThread);
        QVector<int> next(kThreads, 0);
        QByteArray head;
        while (queue.head(&head)) {
            const QList<QByteArray> parts = head.split(':');
            const int t = parts.at(0).toInt();
            // Blocks of different threads may interleave, but those of thread t must come out as
            // 0, 1, 2 and so on.
            QCOMPARE(parts.at(1).toInt(), next[t]);
            ++next[t];
            queue.completeHead(head.size());
        }
    }
};

QTEST_MAIN(TestWriteQueue)
#include "tst_writequeue.moc"
