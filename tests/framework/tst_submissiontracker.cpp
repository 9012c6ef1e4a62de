#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CRecordingDevice.h"
#include "CSubmissionOutcomeList.h"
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

QString insName(quint16 key, const QString&)
{
    return key == kTranslation ? QStringLiteral("SETINSTRANSLATION") : QStringLiteral("SETINSOFFSET");
}

struct Rig
{
    explicit Rig(CSubmissionTracker::KeyOf keyOf = {})
        : tracker({nullptr, {}, std::move(keyOf), &insName})
    {
        tracker.connectTo(nullptr, [this](const QString& command) { sent << command; }, [this] { ++askedAgain; });
        QObject::connect(&tracker, &CSubmissionTracker::finished, [this](bool ok) {
            verdicts << ok;
            askedAgainAtVerdicts << askedAgain;
        });
    }
    QStringList failureLines() const { return CSubmissionOutcomeList().addSubmission(tracker).lines(); }
    // The tracker on a connected link, which then reports the link lost.
    void connect()
    {
        connection.brokerage()->setDevice(&device);
        tracker.connectTo(&connection, [this](const QString& command) { sent << command; }, [this] { ++askedAgain; });
    }
    void loseLink() { emit connection.emitConnectionStatus(eConnectionLost); }

    CRecordingDevice device;
    CConfig connection{QStringLiteral("COM1"), 0};
    CSubmissionTracker tracker;
    QStringList sent;
    QList<bool> verdicts;
    // How often the tile was to ask the receiver for its settings again, in
    // all and as each verdict came.
    int askedAgain = 0;
    QList<int> askedAgainAtVerdicts;
};

CSubmissionTracker::Slot slotOf(const QString& name, CSubmissionTracker::Outcome outcome, qint32 code = -1,
                                const QString& answer = QString())
{
    CSubmissionTracker::Slot slot;
    slot.name = name;
    slot.outcome = outcome;
    slot.responseCode = code;
    slot.answerText = answer;
    return slot;
}

} // namespace

Q_DECLARE_METATYPE(CSubmissionTracker::Slot)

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
        QCOMPARE(rig.tracker.verdictOf(kTranslation), Outcome::Awaited);
        QVERIFY2(rig.verdicts.isEmpty(), "a verdict came before every slot was filled");
        QVERIFY(rig.tracker.answer(kTranslation, answers.at(1)));
        QVERIFY(!rig.tracker.answer(kTranslation, 1));   // no third slot
        QCOMPARE(rig.tracker.recordCode(kTranslation), recordCode);
        QCOMPARE(rig.tracker.verdictOf(kTranslation), recordCode == 1 ? Outcome::Accepted : Outcome::Refused);
        QTRY_COMPARE(rig.verdicts.size(), 1);
        QCOMPARE(rig.verdicts.first(), false);
        QCOMPARE(rig.sent.size(), 3);   // never SAVECONFIG
        QCOMPARE(rig.tracker.saveOutcome().outcome, Outcome::NotSent);
        const QStringList lines = rig.failureLines();
        if (recordCode != 1) {
            QVERIFY2(lines.filter(QStringLiteral("SETINSTRANSLATION: refused")).size() == 1, qPrintable(lines.join('|')));
            QVERIFY(lines.contains(QStringLiteral("SAVECONFIG: not sent")));
        }
    }

    void lostLinkEndsTheSubmissionAtOnce()
    {
        Rig rig;
        rig.connect();
        rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kOffset), binaryCommand(19)});
        rig.tracker.answer(kTranslation, 1);
        QStringList queued{binaryCommand(kOffset)};
        QVERIFY(!rig.tracker.submit(queued));
        QVERIFY(!rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(19)}));
        QVERIFY(rig.tracker.droppedOutcomes().isEmpty());
        rig.loseLink();
        QCOMPARE(rig.verdicts, QList<bool>{false});   // no event loop turn needed
        QVERIFY(rig.tracker.wasLinkLost());
        QCOMPARE(rig.tracker.outcomes().at(1).outcome, Outcome::LinkLost);
        QCoreApplication::processEvents();
        QCOMPARE(rig.sent.size(), 2);   // neither SAVECONFIG nor the queued list
        QVERIFY(!rig.tracker.hasQueued());
        QVERIFY(!rig.failureLines().filter(QStringLiteral("Unknown")).size());
        // The lists that waited say what became of them: never sent.
        const QList<CSubmissionTracker::Slot> dropped = rig.tracker.droppedOutcomes();
        QCOMPARE(dropped.size(), 3);
        QCOMPARE(dropped.at(0).key, kOffset);
        QCOMPARE(dropped.at(1).key, kTranslation);
        QCOMPARE(dropped.at(2).name, QStringLiteral("SAVECONFIG"));
        for (const CSubmissionTracker::Slot& slot : dropped)
            QCOMPARE(slot.outcome, Outcome::NotSent);
        // Until the next list starts.
        rig.tracker.submit({binaryCommand(kOffset)});
        QVERIFY(rig.tracker.droppedOutcomes().isEmpty());
    }

    void unansweredCommandsAreNamedAfterTheBound()
    {
        Rig rig;
        rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kOffset), binaryCommand(19)});
        rig.tracker.answer(kTranslation, 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        QVERIFY(rig.failureLines().contains(QStringLiteral("SETINSOFFSET: no answer from the receiver")));
        QVERIFY(rig.failureLines().contains(QStringLiteral("SAVECONFIG: not sent")));
        QCOMPARE(rig.sent.size(), 2);
    }

    // A command the page does not route an answer for (a text line, a binary
    // command of another id) is awaited by the tracker itself; without an
    // answer it is never taken as accepted and SAVECONFIG stays back.
    void commandsWithoutAPageAnswerAreStillAwaited()
    {
        Rig rig([](const QString& command) {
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
        const QStringList lines = rig.failureLines();
        QVERIFY2(lines.contains(QStringLiteral("rtksource: no answer from the receiver")), qPrintable(lines.join('|')));
        QVERIFY(lines.contains(QStringLiteral("SAVECONFIG: not sent")));
        QCOMPARE(rig.sent.size(), 3);
    }

    // A text line answered after its bound owes that answer: it pays the
    // debt and never judges the next line, which its own answer judges. A
    // line whose answer cannot be told apart from the late one reads "answer
    // not known", never accepted, never refused, and nothing is saved.
    void aLateTextAnswerIsCreditedToNoLaterLine_data()
    {
        QTest::addColumn<bool>("lateBeforeSecond");   // the late answer comes before the second line
        QTest::addColumn<bool>("firstAnswered");      // the receiver answers the first line at all
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("late answer, then the second line")
            << true << true << true << QStringList{};
        QTest::newRow("second line, then both answers")
            << false << true << true << QStringList{};
        QTest::newRow("first line never answered")
            << false << false << false
            << QStringList{"rtksource: answer not known", "SAVECONFIG: not sent"};
    }
    void aLateTextAnswerIsCreditedToNoLaterLine()
    {
        QFETCH(bool, lateBeforeSecond);
        QFETCH(bool, firstAnswered);
        QFETCH(bool, ok);
        QFETCH(QStringList, lines);
        Rig rig;
        rig.connect();
        CBrokerage* link = rig.connection.brokerage();
        auto answer = [link](const char* text) {
            link->routeTobroker(text, QString(), eAbbreviatedAsciiMessage);
        };
        rig.tracker.submit({QStringLiteral("rtksource AUTO ANY\r\n")});
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        QCOMPARE(rig.tracker.outcomes().first().outcome, Outcome::NoAnswer);
        if (lateBeforeSecond)
            answer("<ERROR:Invalid");
        QStringList second{QStringLiteral("rtksource CMR ANY\r\n")};
        if (!ok)
            second << binaryCommand(19);   // held, and never sent
        rig.tracker.submit(second);
        QCOMPARE(rig.device.writes.size(), 2);
        if (!lateBeforeSecond && firstAnswered)
            answer("<ERROR:Invalid");
        answer("<OK");
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 2, 2000);
        QCOMPARE(rig.verdicts.last(), ok);
        QCOMPARE(rig.tracker.outcomes().first().outcome, ok ? Outcome::Accepted : Outcome::NotKnown);
        QCOMPARE(rig.failureLines(), lines);
        QCOMPARE(rig.device.writes.size(), 2);
    }

    // The receiver answers in order: the late OK of a command given up at
    // the bound comes before the answer to the next submission's command of
    // that id, a refusal. The refusal is the verdict, never the late OK.
    void aLateBinaryAnswerJudgesNoLaterSubmission()
    {
        Rig rig([](const QString&) { return quint16(0); });   // the tracker judges the answers itself
        rig.connect();
        CBrokerage* link = rig.connection.brokerage();
        auto answer = [link](quint32 code) {
            QByteArray frame = binaryCommand(kTranslation).toLatin1();
            frame[6] = char(0x80);   // the response bit
            QByteArray body(4, '\0');
            qToLittleEndian<quint32>(code, body.data());
            link->routeToBroker(frame + body, kTranslation, eBinaryMessage);
        };
        rig.tracker.submit({binaryCommand(kTranslation)});
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        QCOMPARE(rig.tracker.outcomes().first().outcome, Outcome::NoAnswer);
        QCOMPARE(link->owedBinaryAnswers(kTranslation), 1);
        rig.tracker.submit({binaryCommand(kTranslation)});
        answer(1);    // the first command's, late
        answer(11);   // the second one's
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 2, 2000);
        QCOMPARE(rig.verdicts.last(), false);
        QCOMPARE(rig.tracker.outcomes().first().outcome, Outcome::Refused);
        QCOMPARE(rig.tracker.outcomes().first().responseCode, 11);
        QCOMPARE(link->owedBinaryAnswers(kTranslation), 0);
    }

    // A command the receiver never answers costs one later answer at most:
    // the next command's answer, taken as the owed one, leaves that command
    // "answer not known" (never accepted), and the one after it is judged by
    // its own answer again.
    void aNeverAnsweredCommandCostsOneLaterAnswerAtMost()
    {
        Rig rig([](const QString&) { return quint16(0); });
        rig.connect();
        CBrokerage* link = rig.connection.brokerage();
        auto answer = [link](quint32 code) {
            QByteArray frame = binaryCommand(kTranslation).toLatin1();
            frame[6] = char(0x80);
            QByteArray body(4, '\0');
            qToLittleEndian<quint32>(code, body.data());
            link->routeToBroker(frame + body, kTranslation, eBinaryMessage);
        };
        rig.tracker.submit({binaryCommand(kTranslation)});   // never answered
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        rig.tracker.submit({binaryCommand(kTranslation)});
        answer(1);   // this one's own, taken as the first one's
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 2, 2000);
        QCOMPARE(rig.verdicts.last(), false);
        QCOMPARE(rig.tracker.outcomes().first().outcome, Outcome::NotKnown);
        QCOMPARE(link->owedBinaryAnswers(kTranslation), 0);
        rig.tracker.submit({binaryCommand(kTranslation)});
        answer(1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 3, 2000);
        QCOMPARE(rig.verdicts.last(), true);
        QCOMPARE(rig.tracker.outcomes().first().outcome, Outcome::Accepted);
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

    // After every verdict, once the page has seen it, the receiver is asked
    // again for what it now has; not over a lost link, and not for a verdict
    // a waiting list follows (that list's verdict asks).
    void theReceiverIsAskedAgainAfterEveryVerdictButALostLinks_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("asked");
        QTest::newRow("accepted") << "accepted" << 1;
        QTest::newRow("refused") << "refused" << 1;
        QTest::newRow("no answer") << "silence" << 1;
        QTest::newRow("link lost") << "lost" << 0;
        QTest::newRow("a list waits behind it") << "queued" << 1;
    }
    void theReceiverIsAskedAgainAfterEveryVerdictButALostLinks()
    {
        QFETCH(QString, end);
        QFETCH(int, asked);
        Rig rig;
        if (end == QLatin1String("lost"))
            rig.connect();
        rig.tracker.submit({binaryCommand(kTranslation)});
        if (end == QLatin1String("queued"))
            QVERIFY(!rig.tracker.submit({binaryCommand(kOffset)}));
        if (end == QLatin1String("accepted") || end == QLatin1String("queued"))
            rig.tracker.answer(kTranslation, 1);
        else if (end == QLatin1String("refused"))
            rig.tracker.answer(kTranslation, 31);
        else if (end == QLatin1String("lost"))
            rig.loseLink();
        QTRY_COMPARE_WITH_TIMEOUT(rig.verdicts.size(), 1, 2000);
        // The page judged before anything was asked.
        QCOMPARE(rig.askedAgainAtVerdicts.first(), 0);
        if (end == QLatin1String("queued")) {
            QCOMPARE(rig.askedAgain, 0);
            QTRY_VERIFY(rig.tracker.isRunning());
            rig.tracker.answer(kOffset, 1);
            QTRY_COMPARE(rig.verdicts.size(), 2);
        }
        QCoreApplication::processEvents();
        QCOMPARE(rig.askedAgain, asked);
    }

    // The one outcome list every page shows: only the commands not accepted,
    // in order, each in the page's words (a reason the page keeps wins), an
    // outcome the page gives no word for left out, and the page's own lines
    // numbered with the rest.
    void listsEachFailedCommandInThePagesWords_data()
    {
        QTest::addColumn<bool>("pageWords");   // else the tracker's
        QTest::addColumn<QList<CSubmissionTracker::Slot>>("commands");
        QTest::addColumn<QStringList>("reasons");   // the page's, beside each slot ("" for none)
        QTest::addColumn<QStringList>("pageLines");
        QTest::addColumn<QStringList>("lines");
        const QList<CSubmissionTracker::Slot> mixed{
            slotOf("FIX", Outcome::Accepted, 1), slotOf("POSAVE", Outcome::Refused, 31),
            slotOf("rtksource", Outcome::Refused, 0, "ERROR: invalid"), slotOf("RTKTIMEOUT", Outcome::Awaited),
            slotOf("MOVINGBASESTATION", Outcome::NoAnswer), slotOf("INTERFACEMODE", Outcome::LinkLost),
            slotOf("SAVECONFIG", Outcome::NotSent)};
        QTest::newRow("tracker's words") << false << mixed << QStringList() << QStringList()
                                         << QStringList{"POSAVE: refused by the receiver (response code 31)",
                                                        "rtksource: refused by the receiver (ERROR: invalid)",
                                                        "MOVINGBASESTATION: no answer from the receiver",
                                                        "INTERFACEMODE: " + CSubmissionTracker::linkLostText(),
                                                        "SAVECONFIG: not sent"};
        QTest::newRow("page's words, numbered") << true << mixed << QStringList() << QStringList{"rtksource -- lost"}
                                                << QStringList{"1) POSAVE -- code 31", "2) rtksource -- code 0",
                                                               "3) RTKTIMEOUT -- waiting",
                                                               "4) MOVINGBASESTATION -- silent",
                                                               "5) INTERFACEMODE -- cut off", "6) SAVECONFIG -- held",
                                                               "7) rtksource -- lost"};
        QTest::newRow("a kept reason wins")
            << true
            << QList<CSubmissionTracker::Slot>{slotOf("FIX", Outcome::Accepted, 1), slotOf("POSAVE", Outcome::NoAnswer)}
            << QStringList{"ignored", "Unknown Error"} << QStringList() << QStringList{"1) POSAVE -- Unknown Error"};
        QTest::newRow("all accepted") << true << QList<CSubmissionTracker::Slot>{slotOf("FIX", Outcome::Accepted, 1)}
                                      << QStringList() << QStringList() << QStringList();
    }
    void listsEachFailedCommandInThePagesWords()
    {
        QFETCH(bool, pageWords);
        QFETCH(QList<CSubmissionTracker::Slot>, commands);
        QFETCH(QStringList, reasons);
        QFETCH(QStringList, pageLines);
        QFETCH(QStringList, lines);
        CSubmissionOutcomeList::Wording wording = CSubmissionOutcomeList::trackerWording();
        if (pageWords) {
            wording.separator = QStringLiteral(" -- ");
            wording.numbering = QStringLiteral("%1) %2");
            wording.refused = [](const CSubmissionTracker::Slot& slot) {
                return QStringLiteral("code %1").arg(slot.responseCode);
            };
            wording.noAnswer = QStringLiteral("silent");
            wording.notSent = QStringLiteral("held");
            wording.linkLost = QStringLiteral("cut off");
            wording.awaited = QStringLiteral("waiting");
        }
        CSubmissionOutcomeList list(wording);
        for (int i = 0; i < commands.size(); ++i)
            list.addSlot(commands.at(i), reasons.value(i));
        for (const QString& line : pageLines)
            list.addLine(line);
        QCOMPARE(list.lines(), lines);
        QCOMPARE(list.isEmpty(), lines.isEmpty());
    }

    // A lost link heads the list and the commands cut off by it say so;
    // without one the page's header stands.
    void lostLinkHeadsTheOutcomeList()
    {
        Rig rig;
        rig.connect();
        rig.tracker.submit({binaryCommand(kTranslation), binaryCommand(kOffset), binaryCommand(19)});
        rig.tracker.answer(kTranslation, 11);
        QCOMPARE(CSubmissionOutcomeList().addSubmission(rig.tracker).headline("failed"), QStringLiteral("failed"));
        rig.loseLink();
        CSubmissionOutcomeList list;
        list.addSubmission(rig.tracker);
        QVERIFY(list.wasLinkLost());
        QCOMPARE(list.headline("failed\n", "\n"), CSubmissionTracker::linkLostText() + "\n");
        QVERIFY(list.lists(Outcome::Refused));
        QVERIFY(list.lists(Outcome::LinkLost));
        QCOMPARE(list.lines(), (QStringList{"SETINSTRANSLATION: refused by the receiver (response code 11)",
                                            "SETINSOFFSET: " + CSubmissionTracker::linkLostText(),
                                            "SAVECONFIG: not sent"}));
    }
};

QTEST_MAIN(TestSubmissionTracker)
#include "tst_submissiontracker.moc"
