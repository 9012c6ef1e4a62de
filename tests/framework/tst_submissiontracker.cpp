#include <QtTest>

#include "CSubmissionTracker.h"
#include "CTimeScale.h"

namespace {

using Outcome = CSubmissionTracker::Outcome;

// A long binary command header of `id` (no body is needed to tell the id).
QString binaryCommand(quint16 id)
{
    QByteArray bytes(28, '\0');
    bytes[0] = char(0xAA);
    bytes[1] = char(0x44);
    bytes[2] = char(0x12);
    bytes[3] = char(28);
    bytes[4] = char(id & 0xFF);
    bytes[5] = char(id >> 8);
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

const quint16 kTranslation = 1920;
const quint16 kOffset = 2071;

struct Rig
{
    CSubmissionTracker tracker;
    QStringList sent;
    QList<bool> verdicts;

    Rig()
    {
        tracker.setSender([this](const QString& command) { sent << command; });
        tracker.setNameOf([](quint16 key, const QString&) {
            return key == kTranslation ? QStringLiteral("SETINSTRANSLATION") : QStringLiteral("SETINSOFFSET");
        });
        QObject::connect(&tracker, &CSubmissionTracker::finished, [this](bool ok) { verdicts << ok; });
    }
};

} // namespace

class TestSubmissionTracker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTimeScale::setFactor(0.01); }

    // Each send of an id is its own slot; the verdict waits for all of them
    // and a refusal of any keeps SAVECONFIG from being sent.
    void judgesEverySlotBeforeTheVerdict_data()
    {
        QTest::addColumn<QList<qint32>>("answers");   // to the two SETINSTRANSLATION, in order
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint32>("recordCode");
        QTest::newRow("first accepted, second refused") << QList<qint32>{1, 11} << false << 11;
        QTest::newRow("first refused, second accepted") << QList<qint32>{11, 1} << false << 11;
        QTest::newRow("both accepted") << QList<qint32>{1, 1} << false << 1;   // the save cannot start here
    }
    void judgesEverySlotBeforeTheVerdict()
    {
        QFETCH(QList<qint32>, answers);
        QFETCH(qint32, recordCode);
        Rig rig;
        QVERIFY(rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kTranslation),
                                    binaryCommand(kOffset), binaryCommand(19)}));
        QCOMPARE(rig.sent.size(), 3);   // SAVECONFIG is held
        QVERIFY(rig.tracker.answer(kOffset, 1));
        QVERIFY(rig.tracker.answer(kTranslation, answers.at(0)));
        QCoreApplication::processEvents();
        QCOMPARE(rig.tracker.recordCode(kTranslation), -1);   // one send still awaited
        QVERIFY2(rig.verdicts.isEmpty(), "a verdict came before every slot was filled");
        QVERIFY(rig.tracker.answer(kTranslation, answers.at(1)));
        QVERIFY(!rig.tracker.answer(kTranslation, 1));   // no third slot
        QCOMPARE(rig.tracker.recordCode(kTranslation), recordCode);
        QTRY_COMPARE(rig.verdicts.size(), 1);
        QCOMPARE(rig.verdicts.first(), false);
        QCOMPARE(rig.sent.size(), 3);   // never SAVECONFIG
        QCOMPARE(rig.tracker.saveOutcome().outcome, Outcome::NotSent);
        const QStringList lines = rig.tracker.failureLines();
        if (recordCode != 1) {
            QVERIFY2(lines.filter(QStringLiteral("SETINSTRANSLATION: refused")).size() == 1, qPrintable(lines.join('|')));
            QVERIFY(lines.contains(QStringLiteral("SAVECONFIG: not sent")));
        }
    }

    void lostLinkEndsTheSubmissionAtOnce()
    {
        Rig rig;
        rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kOffset), binaryCommand(19)});
        rig.tracker.answer(kTranslation, 1);
        QStringList queued{binaryCommand(kOffset)};
        QVERIFY(!rig.tracker.submit(queued));
        rig.tracker.linkLost();
        QCOMPARE(rig.verdicts, QList<bool>{false});   // no event loop turn needed
        QVERIFY(rig.tracker.wasLinkLost());
        QCOMPARE(rig.tracker.outcomes().at(1).outcome, Outcome::LinkLost);
        QCoreApplication::processEvents();
        QCOMPARE(rig.sent.size(), 2);   // neither SAVECONFIG nor the queued list
        QVERIFY(!rig.tracker.hasQueued());
        QVERIFY(!rig.tracker.failureLines().filter(QStringLiteral("Unknown")).size());
    }

    void unansweredCommandsAreNamedAfterTheBound()
    {
        Rig rig;
        rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kOffset), binaryCommand(19)});
        rig.tracker.answer(kTranslation, 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        QVERIFY(rig.tracker.failureLines().contains(QStringLiteral("SETINSOFFSET: no answer from the receiver")));
        QVERIFY(rig.tracker.failureLines().contains(QStringLiteral("SAVECONFIG: not sent")));
        QCOMPARE(rig.sent.size(), 2);
    }

    // A command the page does not route an answer for (a text line, a binary
    // command of another id) is awaited by the tracker itself; without an
    // answer it is never taken as accepted and SAVECONFIG stays back.
    void commandsWithoutAPageAnswerAreStillAwaited()
    {
        Rig rig;
        rig.tracker.setKeyOf([](const QString& command) {
            const quint16 id = CSubmissionTracker::binaryMessageId(command);
            return id == kTranslation ? id : quint16(0);
        });
        rig.tracker.submit({binaryCommand(kTranslation), QStringLiteral("rtksource AUTO ANY\r\n"),
                            binaryCommand(kOffset), binaryCommand(19)});
        QCOMPARE(rig.sent.size(), 3);
        QVERIFY(rig.tracker.answer(kTranslation, 1));
        QVERIFY2(!rig.tracker.answer(kOffset, 1), "the page does not judge a command it does not route");
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        QCOMPARE(rig.verdicts.first(), false);
        const QStringList lines = rig.tracker.failureLines();
        QVERIFY2(lines.contains(QStringLiteral("rtksource: no answer from the receiver")), qPrintable(lines.join('|')));
        QVERIFY(lines.contains(QStringLiteral("SAVECONFIG: not sent")));
        QCOMPARE(rig.sent.size(), 3);
    }

    void submissionDuringARunningOneIsSentAfterIt()
    {
        Rig rig;
        rig.tracker.submit({binaryCommand(kTranslation)});
        QVERIFY(!rig.tracker.submit({binaryCommand(kOffset)}));
        QCOMPARE(rig.sent.size(), 1);
        rig.tracker.answer(kTranslation, 1);
        QTRY_COMPARE(rig.verdicts, QList<bool>{true});
        QTRY_COMPARE(rig.sent.size(), 2);
        QCOMPARE(CSubmissionTracker::binaryMessageId(rig.sent.last()), kOffset);
        QVERIFY(rig.tracker.isRunning());
    }
};

QTEST_MAIN(TestSubmissionTracker)
#include "tst_submissiontracker.moc"
