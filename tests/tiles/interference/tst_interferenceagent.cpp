/*
 * Checks how the interference tile's view agent passes data on: receiver frames go in through
 * notifyWidgets or a brokerage, and the results are read from adapter signals, sent commands and
 * the recording file. The adapter works on a thread of its own, so its results are awaited with
 * QTRY_COMPARE instead of being read at once. Some tests use a subclass that keeps requests and
 * commands in lists; the routing tests use the plain agent with a brokerage and a
 * CRecordingDevice. Recording tests set the recorder's clock and base name before open(), because
 * the file name is announced there.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <QThread>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CITKFileDataLogger.h"
#include "CInterferenceToolboxViewAgent.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"
#include "CRecordingDevice.h"
#include "LogRequests.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {

// A fixed time makes the recording's name predictable: it becomes 14-12-2026_23-05-41 in the file
// name.
const QDateTime kClock(QDate(2026, 12, 14), QTime(23, 5, 41));

// Records what the agent asks of the brokerage instead of sending it.
class RecordingAgent : public CInterferenceToolboxViewAgent
{
public:
    using CInterferenceToolboxViewAgent::CInterferenceToolboxViewAgent;

    // Keeps id, trigger and port only, so the expected lists say nothing about message type,
    // period, offset or hold.
    void requestLog(quint16 id, MessageType, int trigger, double, double, int, QString port) override
    {
        calls << QString("LOG %1 %2 %3").arg(id).arg(trigger).arg(port);
    }
    void cancelLog(quint16 id, MessageType, QString port) override
    {
        calls << QString("UNLOG %1 %2").arg(id).arg(port);
    }
    void sendCommand(const QString& command) override { sent << command; }

    QStringList calls;
    QStringList sent;
};

} // namespace

class TestInterferenceAgent : public QObject
{
    Q_OBJECT

private slots:
    // The adapter has to live on a running thread other than the test's. The counting lambda has
    // this object as its context, so it runs on the test's thread while QTRY_COMPARE spins the
    // event loop, and the counter needs no lock.
    void framesReachTheAdapterAndItsCommandsTheReceiver()
    {
        RecordingAgent agent(false, QString());
        InterferenceAdapter* adapter = agent.adapter();
        QVERIFY(adapter->thread() != QThread::currentThread());
        QVERIFY(agent.adapterThread()->isRunning());
        int constellations = 0;
        connect(adapter, &InterferenceAdapter::esConstellationInfo, this, [&] { ++constellations; });
        // View and tab are posted to the adapter's thread before the frame is handed in, so that
        // the adapter knows what is being looked at when the channel configuration arrives and can
        // answer with the matching command.
        QMetaObject::invokeMethod(adapter, "setCurrentView", Qt::QueuedConnection,
                                  Q_ARG(GRIDSquaredTileSize, eMediumTile));
        QMetaObject::invokeMethod(adapter, "setCurrentTab", Qt::QueuedConnection,
                                  Q_ARG(CGPSDataHelper::eGNSSFrequencyBand, H::eL1Band));
        agent.notifyWidgets(chanConfigFrame({0}));
        QTRY_COMPARE(constellations, 1);
        QTRY_COMPARE(agent.sent.size(), 1);
        QCOMPARE(agent.sent.first(), InterferenceAdapter::spectralAnalysisCommand(1, 0, 200, 1, 1, 1));
        // An agent built with false as its first argument has no recorder at all, so recorder()
        // has to be checked for null before use.
        QVERIFY(!agent.isRecording());
        QVERIFY(!agent.recorder());
    }

    // The receiver's answers to the spectral analysis and HDR commands reach
    // the adapter through the brokerage, refusals included, as its logs do.
    void commandAnswersReachTheAdapter_data()
    {
        QTest::addColumn<quint16>("commandId");
        QTest::newRow("spectral analysis") << quint16(1967);
        QTest::newRow("front-end mode") << quint16(2039);
    }
    void commandAnswersReachTheAdapter()
    {
        QFETCH(quint16, commandId);
        // The agent is declared after the configuration and the device, so it is destroyed before
        // both of them.
        CConfig config(QStringLiteral("itk"), 0);
        CRecordingDevice device;
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        CInterferenceToolboxViewAgent agent(false, QString());
        agent.setBrokerage(config.brokerage());
        QSignalSpy spectral(&agent, &CInterferenceToolboxViewAgent::esSpectralAnalysisData);
        QSignalSpy frontEnd(&agent, &CInterferenceToolboxViewAgent::esFrontEndModeDataObtained);
        const QByteArray refusal = responseFrame(commandId, 11);
        config.brokerage()->routeToBroker(refusal, commandId, eBinaryMessage);
        // Each command id has its own signal: 1967 is expected on the spectral spy, 2039 on the
        // front-end spy.
        QSignalSpy& reached = commandId == 1967 ? spectral : frontEnd;
        QTRY_COMPARE(reached.count(), 1);
        QCOMPARE(reached.first().at(0).toByteArray(), refusal);
        // One of the two counts is already known to be 1, so a sum of 1 proves that the other
        // signal stayed silent.
        QCOMPARE(spectral.count() + frontEnd.count(), 1);
    }

    void firstCommandIsTheWidebandGpsL1Request()
    {
        RecordingAgent agent(false, QString());
        agent.sendInitialSpectralAnalysis();
        QCOMPARE(agent.sent.size(), 1);
        // The command carries binary data in a QString, one character per byte; toLatin1 turns it
        // back into bytes without changing values up to 255. Comparing the closing checksum covers
        // the content of the command as well as its length.
        const QByteArray bytes = agent.sent.first().toLatin1();
        QCOMPARE(bytes.size(), 56);
        QCOMPARE(bytes.right(4), QByteArray::fromHex("93521B33"));
    }

    // Deletes the agent right after handing it frames, when its thread may still be busy with
    // them. Twenty rounds vary the timing. The QPointer turns null when the adapter is destroyed,
    // and since no event loop runs between the delete and the check, the agent's destructor itself
    // must have seen to it.
    void closingEndsTheAdapterThread()
    {
        for (int i = 0; i < 20; ++i) {
            auto* agent = new RecordingAgent(false, QString());
            QPointer<InterferenceAdapter> adapter = agent->adapter();
            QThread* thread = agent->adapterThread();
            connect(thread, &QThread::finished, this, [] {}, Qt::DirectConnection);
            agent->notifyWidgets(chanConfigFrame({1, 8}));
            agent->notifyWidgets(psdFrame(H::eGPSL1, 1, 1, 1550.0f, 50000.0f, 2048));
            delete agent;
            QVERIFY(!adapter);
        }
    }

    // Switching on requests five logs. Switching off cancels the same five in the same order and
    // then requests 1967 and 2039 once more, because the tile needs these two even when nothing is
    // recorded; without that second request the cancelling would leave it without them.
    void recordingRequestsTheStateAndGivesTheTileItsLogsBack()
    {
        QTemporaryDir folder;
        RecordingAgent agent(true, folder.path());
        QVERIFY(agent.recorder());
        agent.onRecordingToggled(true);
        QCOMPARE(agent.calls, (QStringList{"LOG 37 4 THISPORT_30", "LOG 1148 4 THISPORT_30",
                                           "LOG 2023 4 THISPORT_30", "LOG 1967 1 THISPORT_30",
                                           "LOG 2039 1 THISPORT_30"}));
        QVERIFY(!agent.isRecording());   // no connection, no receiver model: no file
        // Emptied so that the next comparison sees only the calls made by switching off.
        agent.calls.clear();
        agent.onRecordingToggled(false);
        QCOMPARE(agent.calls, (QStringList{"UNLOG 37 THISPORT_30", "UNLOG 1148 THISPORT_30",
                                           "UNLOG 2023 THISPORT_30", "UNLOG 1967 THISPORT_30",
                                           "UNLOG 2039 THISPORT_30", "LOG 1967 1 THISPORT_30",
                                           "LOG 2039 1 THISPORT_30"}));
    }

    // The file must be the plain concatenation of the frames: a repeated frame is written twice,
    // and one with id 999 is kept too, with nothing added between them.
    void recordingHoldsEveryFrameInArrivalOrder()
    {
        QTemporaryDir folder;
        RecordingAgent agent(true, folder.path());
        // The spy has to exist before open(), which announces the name.
        QSignalSpy names(&agent, &CInterferenceToolboxViewAgent::esUpdateRecordFileName);
        agent.recorder()->setWallClock([] { return kClock; });
        agent.recorder()->setBaseName("BFN1234");
        QVERIFY(agent.recorder()->open());
        const QString expected = folder.path() + "/BFN1234_14-12-2026_23-05-41.gps";
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), expected);
        QCOMPARE(agent.recordFileName(), expected);
        QVERIFY(agent.isRecording());
        const QList<QByteArray> frames = {chanConfigFrame({1}), filtTableFrame({{H::eGPSL1, 0}}),
                                          filtTableFrame({{H::eGPSL1, 0}}), binary(999, "other")};
        for (const QByteArray& frame : frames)
            agent.notifyWidgets(frame);
        // Opening again keeps the file and announces nothing.
        QVERIFY(agent.recorder()->open());
        QCOMPARE(names.count(), 1);
        QVERIFY(agent.recorder()->close());
        // Closing reports success only while a file is open, so the second call returns false.
        QVERIFY(!agent.recorder()->close());
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), frames[0] + frames[1] + frames[2] + frames[3]);
    }

    // A filter command's answer is recorded whether it comes in time or
    // after its sender gave up on it (then it reaches no decoder, the
    // recording keeps it all the same).
    void recordingKeepsLateAnswersToo_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("in time") << false;
        QTest::newRow("after the sender gave up") << true;
    }
    void recordingKeepsLateAnswersToo()
    {
        QFETCH(bool, late);
        QTemporaryDir folder;
        CConfig config(QStringLiteral("itk"), 0);
        CRecordingDevice device;
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        CInterferenceToolboxViewAgent agent(true, folder.path());
        agent.setBrokerage(config.brokerage());
        // Asks for message 2000 before its answer is routed, as the agent under test here is a
        // plain one that really uses the brokerage.
        agent.requestLog(2000, eBinaryMessage, eOnChanged, 0, 0, 1, QStringLiteral("THISPORT_30"));
        agent.recorder()->setWallClock([] { return kClock; });
        agent.recorder()->setBaseName("BFN1234");
        QVERIFY(agent.recorder()->open());
        QSignalSpy answers(&agent, &CInterferenceToolboxViewAgent::esItProgFiltConfigDataObtained);
        // Giving up before the answer is routed is what makes it late.
        if (late)
            config.brokerage()->giveUpBinaryAnswer(2000);
        const QByteArray answer = responseFrame(2000, 1);
        config.brokerage()->routeToBroker(answer, 2000, eBinaryMessage);
        // A late answer raises no signal that could be waited for, so the brokerage's own count of
        // late answers shows when it has been taken.
        if (late)
            QTRY_COMPARE(config.brokerage()->lateBinaryAnswersTaken(2000), 1ull);
        else
            QTRY_COMPARE(answers.count(), 1);
        // Leaves time for a signal that should not come. Without the pause, the check for zero
        // late signals could pass merely because it ran too early.
        QTest::qWait(50);
        QCOMPARE(answers.count(), late ? 0 : 1);
        // The name is fetched while the recording is open, so the test does not depend on what it
        // is after closing.
        const QString name = agent.recordFileName();
        QVERIFY(agent.recorder()->close());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), answer);
    }

    // The part after the first dot is the extension, with gps used when there is no dot. Slashes,
    // backslashes, blanks and colons become underscores. For "../../etc/x" the first dot is the
    // first character: the name is empty and the rest, "./../etc/x", becomes "._.._etc_x".
    void baseNameSplitsAtTheFirstDot_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("no dot") << "BFN1234" << "BFN1234" << "gps";
        QTest::newRow("one dot") << "run.bin" << "run" << "bin";
        QTest::newRow("two dots") << "a.b.c" << "a" << "b.c";
        QTest::newRow("empty") << "" << "" << "gps";
        QTest::newRow("path in the serial") << "../../etc/x" << "" << "._.._etc_x";
        QTest::newRow("separators and blanks") << "A/B\\C D:E" << "A_B_C_D_E" << "gps";
    }
    void baseNameSplitsAtTheFirstDot()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QString n, e;
        CITKFileDataLogger::splitBaseName(baseName, n, e);
        QCOMPARE(n, name);
        QCOMPARE(e, extension);
    }

    // With "../escape" the name part is empty and the extension becomes "._escape", so no
    // separator is left that could lead out of the inner folder.
    void recordingStaysInsideTheFolder()
    {
        QTemporaryDir folder;
        CITKFileDataLogger recorder(nullptr, folder.path() + "/inner");
        // The folder may be made after the recorder is constructed, but it must exist before
        // open().
        QDir().mkpath(folder.path() + "/inner");
        recorder.setWallClock([] { return kClock; });
        recorder.setBaseName("../escape");
        QVERIFY(recorder.open());
        QCOMPARE(QFileInfo(recorder.fileName()).absolutePath(), QFileInfo(folder.path() + "/inner").absoluteFilePath());
        recorder.close();
    }

    // The recorder does not create missing folders: open() returns false, reports one error and
    // announces no name, and the agent's file name stays empty.
    void unopenableFileIsAnErrorAndNoRecording()
    {
        QTemporaryDir folder;
        RecordingAgent agent(true, folder.path() + "/missing/deeper");
        QSignalSpy names(&agent, &CInterferenceToolboxViewAgent::esUpdateRecordFileName);
        QSignalSpy errors(&agent, &CInterferenceToolboxViewAgent::esRecordingError);
        agent.recorder()->setBaseName("BFN1234");
        QVERIFY(!agent.recorder()->open());
        QCOMPARE(names.count(), 0);
        QCOMPARE(errors.count(), 1);
        QVERIFY(!agent.isRecording());
        QVERIFY(agent.recordFileName().isEmpty());
    }
};

// Queued calls between threads need an event loop but no widgets, so the application object
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestInterferenceAgent)
#include "tst_interferenceagent.moc"
