/*
 * Runs one command through each of three configuration tiles and checks what the tile's own record
 * says became of it. A factory per tile builds the widget on a test connection and hands back
 * closures that send the command and read its verdict, text and judged state, so a single test
 * body serves all three. A data table crosses the tiles with five outcomes. For each row the body
 * sends, brings the outcome about by an answer, a dropped link or a shortened wait, lets the
 * tracker finish, and only then reads the record.
 */
#include <QtTest>

#include <functional>
#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CFusorConfigInfo.h"
#include "CFusorConfigStatusWidget.h"
#include "CFusorConfigViewAgent.h"
#include "CGPSDataHelper.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigWidget.h"
#include "CMessageDatabase.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CRecordingDevice.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "FusorReviewVerdict.h"
#include "HedraReviewVerdict.h"
#include "PositionModePageHelpers.h"
#include "ShippedCatalogue.h"
#include "SubmissionOutcome.h"
#include "ins/FusorTestFixtures.h"
#include "positionmode/PositionModeFrames.h"

// Lets the enum travel as a QTest data column and be read back with QFETCH. It has to stand
// outside any namespace and ahead of the first use as a column type.
Q_DECLARE_METATYPE(SubmissionOutcome)

namespace {

// SETHEAVEWINDOW, a command the INS tile's page answers.
constexpr quint16 kHeaveWindow = 1383;

// One configuration tile on a recording connection: it sends one command
// the page answers, and its record says what became of it.
struct TileUnderTest
{
    // Owns the widget, while the closures below hold only a raw pointer to it. Returning the
    // struct by value moves the owner and leaves the widget where it is, so they stay valid, but
    // none may be called once this is reset.
    std::unique_ptr<QWidget> tile;
    CSubmissionTracker* tracker = nullptr;
    quint16 commandId = 0;
    std::function<void()> send;
    std::function<SubmissionOutcome()> verdict;
    std::function<QString()> text;
    // Whether a page that waits for the answers takes the command as judged.
    std::function<bool()> pageTakesAsJudged;
};

TileUnderTest positionMode(CConfig* connection)
{
    TileUnderTest t;
    auto* tile = qobject_cast<CPositionModeWidget*>(createRegisteredWidget("CPositionModeWidget"));
    t.tile.reset(tile);
    tile->setWidgetId("CPositionModeWidget");
    tile->setConfiguration(connection);
    tile->requestLogs();
    t.tracker = tile->submission();
    t.commandId = 44;   // FIX
    t.send = [tile] { tile->sendCommandList({PositionModeFrames::fixCommand()}); };
    t.verdict = [tile] { return tile->agent()->wizardInfo().commandVerdict(44); };
    t.text = [tile] { return tile->agent()->wizardInfo().commandOutcomeText(44); };
    t.pageTakesAsJudged = [tile] {
        return PositionModePageHelpers::answeredCommandsKnown({44}, tile->agent()->wizardInfo().commandVerdicts, -1);
    };
    return t;
}

TileUnderTest heading(CConfig* connection)
{
    TileUnderTest t;
    auto* tile = qobject_cast<CHedraConfigWidget*>(createRegisteredWidget("CHedraConfigWidget"));
    t.tile.reset(tile);
    tile->setWidgetId("CHedraConfigWidget");
    tile->setConfiguration(connection);
    tile->requestLogs();
    t.tracker = tile->submission();
    t.commandId = CHedraConfigViewAgent::kFixId;
    const QString fix = PositionModeFrames::fixCommand();
    t.send = [tile, fix] {
        QStringList commands{fix};
        tile->sendCommandList(commands);
    };
    // Fetches the record afresh at each call. A copy taken here, before anything is sent, would
    // never show the verdict.
    const auto record = [tile] { return tile->agent()->info()->wizardData(); };
    t.verdict = [record] { return record().verdictOf(CHedraConfigViewAgent::kFixId); };
    // The review page's lines for the list, a command still awaited not named.
    t.text = [record, fix] { return HedraReview::failedCommandsText(record(), {fix}); };
    t.pageTakesAsJudged = [record] {
        return HedraReview::allAnswered({record().verdictOf(CHedraConfigViewAgent::kFixId)});
    };
    return t;
}

TileUnderTest ins(CConfig* connection)
{
    TileUnderTest t;
    auto* tile = qobject_cast<CFusorConfigStatusWidget*>(createRegisteredWidget("CFusorConfigStatusWidget"));
    t.tile.reset(tile);
    tile->setWidgetId(QStringLiteral("CFusorConfigStatusWidget"));
    tile->setConfiguration(connection);
    const CReceiverProperties model(FusorFixtures::generation7Model());
    // The tile is told its receiver model before it asks for logs; the other two factories have no
    // such step.
    tile->applyReceiverProperties(&model);
    tile->requestLogs();
    t.tracker = tile->submission();
    t.commandId = kHeaveWindow;
    t.send = [tile] {
        tile->sendCommandList({QString::fromLatin1(FrameBuilder::binary(kHeaveWindow, QByteArray(4, '\0')))});
    };
    const auto record = [tile] { return tile->agent()->info()->wizardData(); };
    t.verdict = [record] { return record().verdictOf(kHeaveWindow); };
    // The review page's text for the list, as it shows it on a failure.
    t.text = [record] { return FusorReview::failureText(record(), {kHeaveWindow}, false); };
    t.pageTakesAsJudged = [record] { return SubmissionOutcomes::isJudged(record().verdictOf(kHeaveWindow)); };
    return t;
}

TileUnderTest tileNamed(const QString& name, CConfig* connection)
{
    if (name == QLatin1String("position mode"))
        return positionMode(connection);
    if (name == QLatin1String("heading"))
        return heading(connection);
    if (name == QLatin1String("INS"))
        return ins(connection);
    // An unknown name gives an empty struct, which the test's check on tile and tracker turns into
    // a failed row instead of a call through an empty closure.
    return {};
}

} // namespace

// Whatever the submission tracker decides about a command reaches the
// tile's record as that very outcome, and the page reads it in the tile's
// words: a command still awaited and one the receiver never answered are
// two verdicts, not one code.
class TestVerdictsReachTheRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void eachOutcomeReachesTheRecordUnchanged_data()
    {
        QTest::addColumn<QString>("tileName");
        QTest::addColumn<SubmissionOutcome>("outcome");
        QTest::addColumn<QString>("text");
        const QString noAnswer = QStringLiteral("No answer from the receiver");
        const QString lost = CSubmissionTracker::linkLostText();
        const QString fix = QStringLiteral("\nFIX -- ");
        const QString failed = QStringLiteral("Fusor configuration is failed,due to failure in below commands.\n");
        const QString window = QStringLiteral("1 SETHEAVEWINDOW -- ");
        const struct
        {
            const char* name;
            // Filled by position from the table below, so the order matters: swapping two texts
            // still compiles and only shows up as failing rows.
            QString accepted, refused, noAnswer, linkLost, awaited;
        } tiles[] = {
            {"position mode", CGPSDataHelper::commandResponseText(1), CGPSDataHelper::commandResponseText(kRefusal),
             noAnswer, lost, noAnswer},
            {"heading", QString(), fix + CGPSDataHelper::commandResponseText(kRefusal), fix + noAnswer, fix + lost,
             QString()},
            {"INS", failed, failed + window + CGPSDataHelper::commandResponseText(kRefusal) + "\n",
             failed + window + "NO RESPONSE\n", lost + "\n" + window + lost + "\n", failed + window + "NO RESPONSE\n"},
        };
        // Three tiles by five outcomes make 15 rows, named like "heading, link lost".
        for (const auto& tile : tiles) {
            const auto row = [&](const char* what, SubmissionOutcome outcome, const QString& text) {
                QTest::addRow("%s, %s", tile.name, what) << QString::fromLatin1(tile.name) << outcome << text;
            };
            row("accepted", SubmissionOutcome::Accepted, tile.accepted);
            row("refused", SubmissionOutcome::Refused, tile.refused);
            row("no answer", SubmissionOutcome::NoAnswer, tile.noAnswer);
            row("link lost", SubmissionOutcome::LinkLost, tile.linkLost);
            row("awaited", SubmissionOutcome::Awaited, tile.awaited);
        }
    }

    void eachOutcomeReachesTheRecordUnchanged()
    {
        QFETCH(QString, tileName);
        QFETCH(SubmissionOutcome, outcome);
        QFETCH(QString, text);

        CConfig connection(QStringLiteral("COM1"), 0);
        CRecordingDevice device;
        connection.brokerage()->setDevice(&device);
        connection.brokerage()->setPortName(QStringLiteral("COM1"));
        TileUnderTest t = tileNamed(tileName, &connection);
        QVERIFY(t.tile && t.tracker);
        // Set up before the send so that a finish signalled early would still be counted.
        QSignalSpy finished(t.tracker, &CSubmissionTracker::finished);

        const double factor = CTimeScale::factor();
        // Only this row has to sit out the wait for an answer, so time is scaled to a hundredth
        // during the send. The old factor returns straight afterwards, before any check can leave
        // the function, and so cannot leak into later rows.
        if (outcome == SubmissionOutcome::NoAnswer)
            CTimeScale::setFactor(0.01);
        t.send();
        CTimeScale::setFactor(factor);
        QVERIFY(t.tracker->isRunning());

        switch (outcome) {
        case SubmissionOutcome::Accepted:
        case SubmissionOutcome::Refused: {
            // The answer goes straight to the brokerage under the id that was sent. For "heading,
            // refused" it carries 31, so the record should read Refused and the text should be the
            // FIX line with the wording for 31.
            const QByteArray answer = PositionModeFrames::commandResponse(
                t.commandId, outcome == SubmissionOutcome::Accepted ? 1 : kRefusal);
            connection.brokerage()->routeToBroker(answer, t.commandId, eBinaryMessage);
            break;
        }
        case SubmissionOutcome::LinkLost:
            emit connection.emitConnectionStatus(eConnectionLost);
            break;
        default:
            break;
        }
        // A finish may need the event loop, so it is polled for. With nothing answered, the
        // awaited row must still have none.
        if (outcome != SubmissionOutcome::Awaited)
            QTRY_COMPARE(finished.count(), 1);
        else
            QCOMPARE(finished.count(), 0);

        QCOMPARE(t.verdict(), outcome);
        QCOMPARE(t.text(), text);
        // No answer and a lost link count as judged too; only an awaited command keeps the page
        // waiting.
        QCOMPARE(t.pageTakesAsJudged(), outcome != SubmissionOutcome::Awaited);
        // If a check above returns early, the struct's destructor does this instead, still ahead
        // of the device and connection, which were declared before it.
        t.tile.reset();
    }

private:
    // A refusal code of the receiver's ("value out of range" family).
    static constexpr quint32 kRefusal = 31;
    // A member, so that the catalogue loaded once in initTestCase lasts through all the rows.
    CMessageDatabase m_catalogue;
};

// Supplies the application object that widgets need before they can be created.
QTEST_MAIN(TestVerdictsReachTheRecords)
#include "tst_verdictsreachtherecords.moc"
