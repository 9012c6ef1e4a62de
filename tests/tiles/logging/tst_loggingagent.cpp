/*
 * Runs the agent between a real brokerage and a device that keeps what is written to it, so a test
 * sees both the commands sent and the bytes that reach the file. The usual path is to request an
 * entry, open the file with startRecording, feed in frames, and compare the file with the frames
 * and the entry's count. Frames enter through the brokerage's routeToBroker or directly through
 * the agent's notify methods. Device, brokerage and agent are new for each test, while the folder,
 * the box handler and its answer are members shared by all.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include "AgentInterfaces.h"
#include "CBrokerage.h"
#include "CDataLoggerSettings.h"
#include "CFileDataLogger.h"
#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CTimeScale.h"
#include "CFrameBuilder.h"
#include "CLoggingControlSliderAgent.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {
// A tile's agent holding a log on "_30".
class TileAgent : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    // The overrides are empty because the tile only has to be someone the brokerage can register:
    // the tests make its requests on the brokerage themselves.
    void requestLog(quint16, MessageType, int, double, double, int, QString) override {}
    void cancelLog(quint16, MessageType, QString) override {}
    CBrokerage* brokerage() override { return nullptr; }
    void setBrokerage(CBrokerage*) override {}
    void sendCommand(const QString&) override {}
public slots:
    void notifyWidgets(QByteArray) override {}
};

constexpr quint16 kBestPosId = 42;

// Builds one binary copy. The port address decides which entry may claim it, the sequence says how
// many parts are still to come, with 0 for the last or only one, and the fill byte makes copies
// distinguishable in the recorded file.
QByteArray bestPos(quint8 portAddress, quint16 sequence = 0, char fill = 'p')
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kBestPosId;
    header.portAddress = portAddress;
    header.sequence = sequence;
    return FrameBuilder::binary(header, QByteArray(72, fill));
}
}

// The logging control agent: which received copies it records for the
// panel's entries, what it asks the receiver for, and its texts.
class TestLoggingAgent : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    QTemporaryDir m_home;
    // One folder serves all tests, so a test that records under another name than track.gps in it
    // has to remove that file itself.
    QTemporaryDir m_dir;
    // Declared in the order of dependence: members are destroyed in reverse, so the agent goes
    // before the brokerage and the brokerage before the device it was given as a bare pointer.
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CBrokerage> m_brokerage;
    std::unique_ptr<CLoggingControlSliderAgent> m_agent;
    std::unique_ptr<CDataLoggerSettings> m_settings;
    // Owns the entries that the tests and the agent use through bare pointers, so it may be
    // cleared only after the agent is gone.
    QList<std::shared_ptr<CMessage>> m_entries;
    // The boxes that were asked for, in order; an empty list proves that the user was not asked.
    QList<CMessageBoxService::Request> m_boxes;
    // What the handler answers; NoButton stands for a box that was dismissed.
    QMessageBox::StandardButton m_answer = QMessageBox::NoButton;

    // Parses a LOG command line into an entry and keeps it alive until cleanup. A null from
    // fromText would be passed on, which is why some tests verify the pointer first.
    CMessage* entry(const QString& line)
    {
        std::shared_ptr<CMessage> made(CMessage::fromText(line));
        m_entries.append(made);
        return made.get();
    }

    QString recordedPath() const { return m_dir.path() + "/track.gps"; }

    // A file that cannot be opened reads as empty, so a comparison with it fails in the normal
    // way. Several tests call this while the log is still open and so also rely on each write
    // having reached the file.
    QByteArray recorded() const
    {
        QFile file(recordedPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens track.gps in the shared folder and returns what prepareLogFile says, which is false
    // when the user dismisses the overwrite question.
    bool startRecording()
    {
        m_settings.reset(new CDataLoggerSettings);
        // The agent refuses an automatic name as long as it has no serial number, so the name is
        // given here, without the extension.
        m_settings->setAutoFileName(false);
        m_settings->setFolder(m_dir.path());
        m_settings->setFileName("track");
        return m_agent->prepareLogFile(m_settings.get());
    }

    int writesContaining(const QByteArray& text) const
    {
        int count = 0;
        for (const QByteArray& write : m_device->writes)
            count += write.contains(text) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
        // Installed once for the whole run. It reads m_answer when a box is requested, so a test
        // can set its answer at any time before that.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes.append(request);
            return m_answer;
        });
    }

    void init()
    {
        // A file left by the test before would bring up the overwrite question in a test that does
        // not expect it.
        QFile::remove(recordedPath());
        m_device.reset(new CRecordingDevice);
        m_brokerage.reset(new CBrokerage);
        m_brokerage->setDevice(m_device.get());
        // THISPORT resolves against this name, which is why the tests look for COM1_1 and COM1_30.
        m_brokerage->setPortName("COM1");
        m_agent.reset(new CLoggingControlSliderAgent);
        m_agent->setBrokerage(m_brokerage.get());
        m_boxes.clear();
        // Recording under a name that exists fails with this answer, so a test that wants to
        // append or overwrite has to choose its own.
        m_answer = QMessageBox::NoButton;
    }

    void cleanup()
    {
        // The agent goes first: when destroyed it ends the requests it still holds and signals
        // them with their entry pointers, so the entries must still exist.
        m_agent.reset();
        m_brokerage.reset();
        m_device.reset();
        m_entries.clear();
    }

    // The panel's own copies arrive on sub-address 1 and a tile's on sub-address 30 of the same
    // port. Both carry the same message id, so only the port address keeps the tile's copies out
    // of the file.
    void thisPortEntryRecordsOnlyCopiesOfSubAddressOne()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        QVERIFY(position);
        m_agent->requestLog(position, false);
        const int com1Sub1 = CMessageDatabase::portValueByName("COM1_1");
        // The request itself resolves THISPORT and stores the address in the entry; later copies
        // are compared with it.
        QCOMPARE(position->getPortAddress(), com1Sub1);
        QCOMPARE(m_device->writes.size(), 1);
        QVERIFY(startRecording());

        const QByteArray own = bestPos(quint8(com1Sub1));
        // Sent through the brokerage, so that its hand-over to the agent is covered as well as the
        // agent's own filter.
        m_brokerage->routeToBroker(own, kBestPosId, eBinaryMessage);
        const int com1Sub30 = CMessageDatabase::portValueByName("COM1_30");
        m_brokerage->routeToBroker(bestPos(quint8(com1Sub30)), kBestPosId, eBinaryMessage);
        QCOMPARE(recorded(), own);
        QCOMPARE(position->getCount(), 1);
    }

    void namedPortEntryRecordsOnlyPortCodeZero()
    {
        CMessage* position = entry("LOG COM2 BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(startRecording());
        // Given straight to the agent: for an entry on a named port a copy with code 0x20 is
        // ignored, while code 0 is recorded.
        m_agent->notifyBinaryMessage(bestPos(0x20), kBestPosId);
        QCOMPARE(position->getCount(), 0);
        m_agent->notifyBinaryMessage(bestPos(0), kBestPosId);
        QCOMPARE(position->getCount(), 1);
        QCOMPARE(recorded(), bestPos(0));
    }

    // The sequence counts down, here 2, 1, 0. Every part is written as it comes, but the count and
    // the status signal wait for the part with sequence 0, so three parts make one log.
    void multiPartLogWritesEveryPartAndCountsOne()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(startRecording());
        const quint8 code = quint8(position->getPortAddress());
        // Created after the request and the opening of the file, so that it sees only the signals
        // caused by the parts.
        QSignalSpy status(m_agent.get(), &CLoggingControlSliderAgent::updateRecordingStatus);
        const QByteArray parts = bestPos(code, 2, 'a') + bestPos(code, 1, 'b') + bestPos(code, 0, 'c');
        m_agent->notifyBinaryMessage(bestPos(code, 2, 'a'), kBestPosId);
        m_agent->notifyBinaryMessage(bestPos(code, 1, 'b'), kBestPosId);
        QCOMPARE(position->getCount(), 0);
        m_agent->notifyBinaryMessage(bestPos(code, 0, 'c'), kBestPosId);
        QCOMPARE(position->getCount(), 1);
        QCOMPARE(status.count(), 1);
        QCOMPARE(recorded(), parts);
    }

    // Two rows of the same log (say one ONTIME, one ONCHANGED) both match
    // every part of a multi-part copy; the file holds each part once.
    void partsMatchingTwoEntriesAreWrittenOnce_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::newRow("binary") << true;
        QTest::newRow("ascii") << false;
    }
    void partsMatchingTwoEntriesAreWrittenOnce()
    {
        QFETCH(bool, binary);
        CMessage* timed = entry(binary ? "LOG THISPORT BESTPOSB ONTIME 1" : "LOG THISPORT BESTPOSA ONTIME 1");
        CMessage* changed = entry(binary ? "LOG THISPORT BESTPOSB ONCHANGED" : "LOG THISPORT BESTPOSA ONCHANGED");
        QVERIFY(timed && changed);
        m_agent->requestLog(timed, false);
        m_agent->requestLog(changed, false);
        QVERIFY(startRecording());
        // Both entries were requested on THISPORT, so the address of one serves for both.
        const quint8 code = quint8(timed->getPortAddress());
        QList<QByteArray> parts;
        if (binary) {
            parts = {bestPos(code, 1, 'a'), bestPos(code, 0, 'b')};
        } else {
            // The field after the port is the sequence, so these are the first and the last part
            // of one two-part log.
            parts = {FrameBuilder::ascii("BESTPOSA,COM1_1,1,50.0,FINESTEERING,2100,1.0,0,0,0", "x"),
                     FrameBuilder::ascii("BESTPOSA,COM1_1,0,50.0,FINESTEERING,2100,1.0,0,0,0", "y")};
        }
        for (const QByteArray& part : qAsConst(parts)) {
            if (binary)
                m_agent->notifyBinaryMessage(part, kBestPosId);
            else
                m_agent->notifyAsciiMessage(part, "BESTPOSA");
        }
        QCOMPARE(recorded(), parts.at(0) + parts.at(1));
        // Only the sum is checked: one of the two entries counts the log, and which one it is
        // stays open.
        QCOMPARE(timed->getCount() + changed->getCount(), 1);
    }

    // A short header carries neither port address nor sequence, so the message id alone has to
    // decide, and each copy is a complete log.
    void shortBinaryMatchesByIdAndCountsEachCopy()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(startRecording());
        // Week 0x1234 and milliseconds put non-zero bytes where a long header
        // keeps its port address and sequence.
        const QByteArray first = FrameBuilder::shortBinary(kBestPosId, QByteArray(40, 's'), 0x1234, 0x0505AB01);
        const QByteArray second = FrameBuilder::shortBinary(kBestPosId, QByteArray(40, 't'), 0x1234, 0x0606CD02);
        m_agent->notifyBinaryMessage(first, kBestPosId);
        m_agent->notifyBinaryMessage(second, kBestPosId);
        // Had those bytes been taken for a sequence, neither copy would pass as a last part and
        // the count would stay at 0.
        QCOMPARE(position->getCount(), 2);
        QCOMPARE(recorded(), first + second);
    }

    void nmeaTalkerVariantsMatchTheRequestedSentence()
    {
        CMessage* gga = entry("LOG GPGGA ONTIME 1");
        QVERIFY(gga);
        // The line names no format, so it is set here; NMEA sentences come in through the ASCII
        // path.
        gga->setFormat(eAsciiMessage);
        m_agent->requestLog(gga, false);
        QVERIFY(startRecording());
        // The entry asks for GPGGA and gets GNGGA: the talker, the first two letters, is not
        // compared. GNRMC below has the same talker but is another sentence, so it is left out.
        const QByteArray sentence = FrameBuilder::nmea("GNGGA,1,2,3");
        m_agent->notifyAsciiMessage(sentence, "GNGGA");
        m_agent->notifyAsciiMessage(FrameBuilder::nmea("GNRMC,1,2,3"), "GNRMC");
        QCOMPARE(gga->getCount(), 1);
        QCOMPARE(recorded(), sentence);
    }

    void asciiEntryMatchesNameAndPortAndCountsTheLastPart()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSA ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(startRecording());
        const QByteArray part1 = FrameBuilder::ascii("BESTPOSA,COM1_1,1,50.0,FINESTEERING,2100,1.0,0,0,0", "x");
        const QByteArray part0 = FrameBuilder::ascii("BESTPOSA,COM1_1,0,50.0,FINESTEERING,2100,1.0,0,0,0", "y");
        // This copy for the tiles' sub-address comes between the two parts with sequence 0. It
        // must neither be written nor complete the log that is still waiting for its last part.
        const QByteArray other = FrameBuilder::ascii("BESTPOSA,COM1_30,0,50.0,FINESTEERING,2100,1.0,0,0,0", "z");
        m_agent->notifyAsciiMessage(part1, "BESTPOSA");
        m_agent->notifyAsciiMessage(other, "BESTPOSA");
        QCOMPARE(position->getCount(), 0);
        m_agent->notifyAsciiMessage(part0, "BESTPOSA");
        QCOMPARE(position->getCount(), 1);
        QCOMPARE(recorded(), part1 + part0);
    }

    // The count stands for recorded logs, not received ones, so a matching copy leaves it at 0
    // while no file is open.
    void nothingIsCountedWhileNoFileIsOpen()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        m_agent->notifyBinaryMessage(bestPos(quint8(position->getPortAddress())), kBestPosId);
        QCOMPARE(position->getCount(), 0);
        QVERIFY(!m_agent->isRecording());
    }

    void requestsAnEntryOnceUnlessAskedAgain()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        // The entry is already requested, so without the second argument set nothing is sent
        // again.
        m_agent->requestLog(position, false);
        QCOMPARE(m_device->writes.size(), 1);
        QVERIFY(m_agent->isRequested(position));
        position->setPeriod(5.0);
        // With the argument set the command goes out again, here to pass on the new period, but
        // the list still holds the entry just once.
        m_agent->requestLog(position, true);
        QCOMPARE(m_device->writes.size(), 2);
        QCOMPARE(m_agent->requestedEntries().size(), 1);
    }

    void withoutBrokerageNothingIsListed()
    {
        CLoggingControlSliderAgent agent;
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        agent.requestLog(position, false);
        QVERIFY(!agent.isRequested(position));
        // The message is a debug one, and ignoreMessage fails the test if it never appears, so the
        // category has to be switched on first. The rule stays in force for the tests that follow.
        QLoggingCategory::setFilterRules(QStringLiteral("tarvik.tiles.logging.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "Brokerage service doesn't exists for the configuration");
        agent.cancelLog(kBestPosId, eBinaryMessage, "THISPORT_30");
    }

    // A log requested ONCE ends by itself after one copy, so there is nothing to stop at the
    // receiver. The agent still has to drop the entry, reset its count and tell the panel.
    void cancellingAOnceEntrySendsNoUnlogButResetsItsCount()
    {
        CMessage* once = entry("LOG THISPORT BESTPOSB ONCE");
        m_agent->requestLog(once, false);
        QVERIFY(startRecording());
        m_agent->notifyBinaryMessage(bestPos(quint8(once->getPortAddress())), kBestPosId);
        QCOMPARE(once->getCount(), 1);
        const int writesBefore = m_device->writes.size();
        QSignalSpy status(m_agent.get(), &CLoggingControlSliderAgent::updateRecordingStatus);
        m_agent->cancelLog(once);
        QCOMPARE(m_device->writes.size(), writesBefore);
        QCOMPARE(once->getCount(), 0);
        QCOMPARE(status.count(), 1);
        // The last entry gone: the recorded file is closed.
        QVERIFY(!m_agent->isRecording());
    }

    void cancellingAnEntryLeavesTheTilesUnlogToThem()
    {
        TileAgent tile;
        // The tile asks for the same message in the same format as the entry below, but on
        // COM1_30, so the receiver gets two separate LOG commands.
        m_brokerage->requestLog(&tile, kBestPosId, eBinaryMessage, eOnTime, 1.0, 0.0, 0, "COM1_30");
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QCOMPARE(m_device->writes.size(), 2);
        m_agent->cancelLog(position);
        QCOMPARE(m_device->writes.size(), 3); // UNLOG on COM1_1
        m_brokerage->cancelLog(&tile, kBestPosId, eBinaryMessage, "COM1_30");
        QCOMPARE(m_device->writes.size(), 4); // the tile's UNLOG on COM1_30
        // With both requests cancelled, the brokerage must not keep an entry for either agent.
        QVERIFY(m_brokerage->brokers().isEmpty());
    }

    void sendsTheOnBoardLoggingCommands()
    {
        m_agent->sendLogFileOpen();
        m_agent->sendLogFileClose();
        QCOMPARE(m_device->writes.size(), 2);
        QCOMPARE(m_device->writes.at(0), QByteArray("LOGFILE OPEN\r\n"));
        QCOMPARE(m_device->writes.at(1), QByteArray("LOGFILE CLOSE\r\n"));
    }

    void asksBeforeOverwritingOrAppending_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("content");
        // "No" keeps the three old bytes and writes after them, giving "oldnew"; "Yes" starts the
        // file afresh; a dismissed box leaves it untouched and opens nothing.
        QTest::newRow("No appends") << int(QMessageBox::No) << true << QByteArray("oldnew");
        QTest::newRow("Yes overwrites") << int(QMessageBox::Yes) << true << QByteArray("new");
        QTest::newRow("dismissed cancels") << int(QMessageBox::NoButton) << false << QByteArray("old");
    }

    void asksBeforeOverwritingOrAppending()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(QByteArray, content);
        {
            // The inner block closes the file before the agent opens it, so "old" is on disk and
            // no second handle is left.
            QFile old(recordedPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        m_answer = QMessageBox::StandardButton(answer);
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QCOMPARE(startRecording(), opened);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QString("Info"));
        // The question names the file as the settings do, without folder or extension.
        QCOMPARE(m_boxes.at(0).text, QString("File 'track' already exists!\nClick 'Yes' to overwrite the file. (or)\n"
                                             "Click 'No' to append the existing file."));
        // Writes straight to the logger, as only the way the file was opened matters here, not
        // which copies match.
        if (opened)
            m_agent->dataLogger()->writeData("new");
        QCOMPARE(m_agent->isRecording(), opened);
        // Also called after the dismissed box, where no file is open; the call must then leave the
        // old content alone.
        m_agent->closeLogFile();
        QCOMPARE(recorded(), content);
    }

    // A second connection recording under the same name is not asked to
    // append to or write over the file the first one is writing: it records
    // into a file of its own, and each file holds only its own copies.
    void secondConnectionUnderOneNameRecordsIntoAFileOfItsOwn()
    {
        CMessage* first = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(first, false);
        QVERIFY(startRecording());
        // Declared in this order so that the second agent is destroyed before its brokerage, and
        // that before its device.
        CRecordingDevice device;
        CBrokerage brokerage;
        brokerage.setDevice(&device);
        brokerage.setPortName("COM2");
        CLoggingControlSliderAgent other;
        other.setBrokerage(&brokerage);
        CMessage* second = entry("LOG THISPORT BESTPOSB ONTIME 1");
        other.requestLog(second, false);
        // If the question were asked after all, this answer would append to the first connection's
        // file and the comparisons below would show it.
        m_answer = QMessageBox::No;
        QVERIFY(other.prepareLogFile(m_settings.get()));
        QVERIFY(m_boxes.isEmpty());
        // The number goes before the extension, and the first free name gets 2.
        const QString otherPath = m_dir.path() + "/track_2.gps";
        QCOMPARE(other.currentLogFileName(), otherPath);

        const QByteArray mine = bestPos(quint8(first->getPortAddress()), 0, 'm');
        const QByteArray theirs = bestPos(quint8(second->getPortAddress()), 0, 't');
        // The copies alternate between the agents, so data landing in the wrong file would show up
        // as a foreign block of bytes.
        m_agent->notifyBinaryMessage(mine, kBestPosId);
        other.notifyBinaryMessage(theirs, kBestPosId);
        m_agent->notifyBinaryMessage(mine, kBestPosId);
        other.closeLogFile();
        m_agent->closeLogFile();
        QCOMPARE(recorded(), mine + mine);
        QFile otherFile(otherPath);
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        QCOMPARE(otherFile.readAll(), theirs);
        // Preparing a test clears only track.gps, and the next test expects this name to be free.
        QFile::remove(otherPath);
    }

    // "Yes, overwrite" (or "No, append") on a file a playback connection is
    // reading would take the played data from under it.
    void fileBeingPlayedBackIsRecordedUnderAFreeName()
    {
        const QByteArray played = bestPos(0, 0, 'r');
        {
            QFile file(recordedPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(played);
        }
        CFileDevice playback(recordedPath());
        // From here on the playback connection holds the file, which is what makes the agent
        // choose another name.
        QVERIFY(playback.connectToReceiver());
        // If the question were asked, this answer would wipe the file being played.
        m_answer = QMessageBox::Yes;
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(startRecording());
        QVERIFY(m_boxes.isEmpty());
        const QString freePath = m_dir.path() + "/track_2.gps";
        QCOMPARE(m_agent->currentLogFileName(), freePath);
        const QByteArray mine = bestPos(quint8(position->getPortAddress()));
        m_agent->notifyBinaryMessage(mine, kBestPosId);
        m_agent->closeLogFile();
        // The played file must be unchanged to the byte, neither emptied nor extended.
        QCOMPARE(recorded(), played);
        QFile free(freePath);
        QVERIFY(free.open(QIODevice::ReadOnly));
        QCOMPARE(free.readAll(), mine);
        free.close();
        QFile::remove(freePath);
    }

    // No serial number has reached this agent, so it cannot build an automatic name. It must
    // report one error and open nothing, rather than record under an incomplete name.
    void automaticNameWithoutSerialNumberIsRefused()
    {
        CDataLoggerSettings settings;
        settings.setFolder(m_dir.path());
        QVERIFY(settings.isAutoFileName());
        QSignalSpy errors(m_agent.get(), &CLoggingControlSliderAgent::recordingError);
        QVERIFY(!m_agent->prepareLogFile(&settings));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!m_agent->isRecording());
    }

    void reportsFileNameAndSize()
    {
        // Both spies come before the file is opened, because the name is announced during the
        // opening.
        QSignalSpy names(m_agent.get(), &CLoggingControlSliderAgent::updateLogFileName);
        QSignalSpy sizes(m_agent.get(), &CLoggingControlSliderAgent::updateLogFileSize);
        QVERIFY(startRecording());
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toString(), recordedPath());
        QCOMPARE(m_agent->currentLogFileName(), recordedPath());
        m_agent->dataLogger()->writeData(QByteArray(512, 'x'));
        QCOMPARE(sizes.count(), 1);
        // One write gives one size signal: 512 / 1024 = 0.50, as KB is the smallest unit.
        QCOMPARE(sizes.at(0).at(0).toString(), QString("File Size : 0.50 KB"));
    }

    void sizeTextsUseTheWholeCount_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("expected");
        // 5000 * 1024 = 5120000 bytes, and divided by 1048576 that is 4.88.
        QTest::newRow("5000 KB free") << "Free Space" << quint64(5000) * 1024 << "Free Space : 4.88 MB";
        QTest::newRow("512 bytes") << "File Size" << quint64(512) << "File Size : 0.50 KB";
        // The unit is chosen from the exact count and the number rounded afterwards: 1048575 /
        // 1024 = 1023.999, which prints as 1024.00 KB and not as 1.00 MB.
        QTest::newRow("just below 1 MB") << "File Size" << quint64(1048575) << "File Size : 1024.00 KB";
        QTest::newRow("4 GiB") << "File Size" << (quint64(4) << 30) << "File Size : 4.00 GB";
        // The low 32 bits of this count are just 512, so a count cut to 32 bits would read 0.50
        // KB.
        QTest::newRow("4 GiB + 512") << "File Size" << ((quint64(4) << 30) + 512) << "File Size : 4.00 GB";
        QTest::newRow("5 GiB") << "Free Space" << (quint64(5) << 30) << "Free Space : 5.00 GB";
        QTest::newRow("just below 1 TiB") << "Free Space" << ((quint64(1) << 40) - 1) << "Free Space : 1024.00 GB";
        QTest::newRow("2 TiB") << "Free Space" << (quint64(2) << 40) << "Free Space : 2.00 TB";
    }

    void sizeTextsUseTheWholeCount()
    {
        QFETCH(QString, label);
        QFETCH(quint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(byteSizeText(label, bytes), expected);
    }

    void groupsEntriesByKnownCategories()
    {
        // The entries differ only in their category, so nothing else can influence the grouping.
        auto make = [this](const QString& category) {
            CMessage* made = entry("LOG THISPORT BESTPOSB ONTIME 1");
            made->setCategory(category);
            return made;
        };
        CMessage* p1 = make("Position");
        CMessage* other = make("Unknown");
        CMessage* c1 = make("commands");
        CMessage* p2 = make("POSITION");
        const auto groups = CLoggingControlSliderAgent::groupByCategory({p1, other, c1, p2});
        // The five known groups are there even when empty, and a category that is not known adds
        // no key of its own.
        QCOMPARE(groups.keys().size(), 5);
        // Case is ignored and the order of the input is kept. The extra parentheses stop the macro
        // from splitting its arguments at the comma in the list.
        QCOMPARE(groups.value("Position"), (QList<CMessage*>{p1, p2}));
        QCOMPARE(groups.value("Commands"), QList<CMessage*>{c1});
        QVERIFY(groups.value("Measurement").isEmpty());
        QVERIFY(groups.contains("Navigation"));
        QVERIFY(groups.contains("Others"));
    }

    void freeSpaceTextFollowsLogFileStatusAndKeepsTheLastOnZero()
    {
        constexpr quint16 kLogFileStatusId = 1146;
        constexpr int kBodyLength = 148;
        constexpr int kFreeSpaceOffset = 140;
        // Requested by message id and not as a panel entry. THISPORT_30 becomes COM1_30 here, the
        // address the frames below carry.
        m_agent->requestLog(kLogFileStatusId, eBinaryMessage, eOnTime, 1.0, 0.0, 1, "THISPORT_30");
        QSignalSpy texts(m_agent.get(), &CLoggingControlSliderAgent::updateOnBoardFileStatus);
        // Builds a status log that is all zeros except for the free space, a little-endian count
        // of KB.
        auto status = [](quint32 freeKB) {
            QByteArray body(kBodyLength, '\0');
            qToLittleEndian<quint32>(freeKB, reinterpret_cast<uchar*>(body.data()) + kFreeSpaceOffset);
            FrameBuilder::BinaryHeader header;
            header.messageId = kLogFileStatusId;
            header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
            return FrameBuilder::binary(header, body);
        };
        m_brokerage->routeToBroker(status(5000), kLogFileStatusId, eBinaryMessage);
        // A zero does not replace the known value: the signal still fires, but with the text from
        // before.
        m_brokerage->routeToBroker(status(0), kLogFileStatusId, eBinaryMessage);
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.at(0).at(0).toString(), QString("Free Space : 4.88 MB"));
        QCOMPARE(texts.at(1).at(0).toString(), QString("Free Space : 4.88 MB"));
        // 5 GiB free reads in GB, not from a wrapped 32-bit count.
        m_brokerage->routeToBroker(status(5u * 1024u * 1024u), kLogFileStatusId, eBinaryMessage);
        // 5 * 1024 * 1024 KB fits into 32 bits, but the same amount in bytes does not: the wrapped
        // product would leave 1 GiB and read 1.00 GB.
        QCOMPARE(texts.last().at(0).toString(), QString("Free Space : 5.00 GB"));
    }

    void takesTheReceiverPortsFromTheFirstPortStatsOnly()
    {
        constexpr quint16 kPortStatsId = 72;
        constexpr int kRecordBytes = 40;
        m_agent->requestLog(kPortStatsId, eBinaryMessage, eOnce, 0.0, 0.0, 1, "THISPORT_30");
        QSignalSpy refreshes(m_agent.get(), &CLoggingControlSliderAgent::refreshPorts);
        // Lays out a 4-byte count followed by 40-byte records that begin with the port number.
        // Three ports give 4 + 3 * 40 = 124 bytes, with the numbers at offsets 4, 44 and 84.
        auto portStats = [](const QList<quint32>& ports) {
            QByteArray body(4 + kRecordBytes * ports.size(), '\0');
            uchar* p = reinterpret_cast<uchar*>(body.data());
            qToLittleEndian<quint32>(quint32(ports.size()), p);
            for (int i = 0; i < ports.size(); ++i)
                qToLittleEndian<quint32>(ports.at(i), p + 4 + kRecordBytes * i);
            FrameBuilder::BinaryHeader header;
            header.messageId = kPortStatsId;
            header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
            return FrameBuilder::binary(header, body);
        };
        m_brokerage->routeToBroker(portStats({1, 2, 3}), kPortStatsId, eBinaryMessage);
        // The ports are taken once: this later log with another list must neither change them nor
        // signal a refresh.
        m_brokerage->routeToBroker(portStats({9}), kPortStatsId, eBinaryMessage);
        QCOMPARE(refreshes.count(), 1);
        QCOMPARE(m_agent->receiverPorts(), (QList<quint32>{1, 2, 3}));
    }

    void agentOutlivingItsBrokerageIsSafe()
    {
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        CMessage* range = entry("LOG THISPORT RANGEB ONTIME 1");
        m_agent->requestLog(position, false);
        QVERIFY(m_agent->isRequested(position));
        // The agent still holds a request at this point. It has to notice that the brokerage is
        // gone, as each later call would otherwise use a dangling pointer.
        m_brokerage.reset();
        QCOMPARE(m_agent->brokerage(), static_cast<CBrokerage*>(nullptr));

        // Without a brokerage nothing goes out and no new request is taken.
        const int writes = m_device->writes.size();
        m_agent->requestLog(range, false);
        QVERIFY(!m_agent->isRequested(range));
        m_agent->requestLog(kBestPosId, eBinaryMessage, eOnTime, 1.0, 0.0, 0, "COM1_30");
        m_agent->cancelLog(kBestPosId, eBinaryMessage, "COM1_30");
        m_agent->sendCommand("LOG VERSIONB ONCE\r\n");
        m_agent->sendLogFileOpen();
        QCOMPARE(m_device->writes.size(), writes);

        // Going, the agent still ends the request it holds, without the
        // brokerage, and tells the panel so.
        QVERIFY(m_agent->isRequested(position));
        // The signal comes from the agent's destructor. The spy keeps its recorded arguments after
        // the sender is gone, and the entry is still owned by m_entries, so both can be read
        // below.
        QSignalSpy statuses(m_agent.get(), &CLoggingControlSliderAgent::updateRecordingStatus);
        m_agent.reset();
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).value<CMessage*>(), position);
        QCOMPARE(m_device->writes.size(), writes);
    }

    // Follows the data all the way round: copies for a tile and for the panel come in together,
    // the panel's are recorded over several files, and each file is played back. The played bytes,
    // joined in the order the files were opened, must equal the panel's copies, with nothing lost
    // at a split and nothing of the tile's mixed in.
    void recordedSplitFilesPlayBackExactlyTheOwnCopies()
    {
        constexpr quint16 kRangeId = 43;
        TileAgent tile;
        const quint8 tilePort = quint8(CMessageDatabase::portValueByName("COM1_30"));
        const quint8 panelPort = quint8(CMessageDatabase::portValueByName("COM1_1"));
        m_brokerage->requestLog(&tile, kBestPosId, eBinaryMessage, eOnTime, 1.0, 0.0, 0, "COM1_30");
        CMessage* position = entry("LOG THISPORT BESTPOSB ONTIME 1");
        CMessage* range = entry("LOG THISPORT RANGEB ONTIME 1");
        m_agent->requestLog(position, false);
        m_agent->requestLog(range, false);

        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        // A folder of its own keeps the split files away from the track.gps of the other tests.
        settings.setFolder(m_dir.path() + "/split");
        QVERIFY(QDir().mkpath(settings.getFolder()));
        settings.setFileName("track");
        settings.setSplitEnabled(true);
        settings.setSplitKind(1);
        settings.setSplitSize(0.01);
        // Listens before the first file is opened, so that its name is caught too; the list of
        // names later drives the playback.
        QSignalSpy names(m_agent.get(), &CLoggingControlSliderAgent::updateLogFileName);
        QVERIFY(m_agent->prepareLogFile(&settings));

        QByteArray expected;
        for (int second = 0; second < 8; ++second) {
            FrameBuilder::BinaryHeader header;
            header.week = 2100;
            header.timeStatus = 180;
            // Each round is stamped one second after the one before, so the recording has a
            // steadily rising time.
            header.milliseconds = 1000u * quint32(second);
            header.messageId = kBestPosId;
            // The same header is used for the tile's copy first and then for the panel's, so the
            // two differ in port address and fill only.
            header.portAddress = tilePort;
            m_brokerage->routeToBroker(FrameBuilder::binary(header, QByteArray(72, 't')),
                                       kBestPosId, eBinaryMessage);
            header.portAddress = panelPort;
            const QByteArray own = FrameBuilder::binary(header, QByteArray(72, char('a' + second)));
            m_brokerage->routeToBroker(own, kBestPosId, eBinaryMessage);
            header.messageId = kRangeId;
            // The large body makes the files reach the split size within the eight rounds; the
            // letters differ per round, so a swapped or missing block would be noticed.
            const QByteArray measurement = FrameBuilder::binary(header, QByteArray(2000, char('A' + second)));
            m_brokerage->routeToBroker(measurement, kRangeId, eBinaryMessage);
            expected += own + measurement;
        }
        // Closed before playback, so that the last file is complete when it is read.
        QVERIFY(m_agent->closeLogFile());
        QCOMPARE(position->getCount(), 8);
        QCOMPARE(range->getCount(), 8);
        // Without at least two names no split took place and the test would prove nothing.
        QVERIFY(names.count() >= 2);

        // Shortens the waits of the playback. The factor is static and shared, so it is set back
        // to 1.0 after the loop.
        CTimeScale::setFactor(0.02);
        QByteArray played;
        for (const QList<QVariant>& args : names) {
            CFileDevice device(args.at(0).toString());
            QMap<eConnectionConfigurationType, QVariant> playback {{ePlaybackRate, 1000}, {ePlaybackRepeat, false}};
            static_cast<CFileDeviceSettings*>(device.deviceSettings())->onDeviceSettingsChanged(playback);
            QByteArray fromFile;
            // Connected before the device starts, so that the first block is not missed.
            connect(&device, &CFileDevice::sendDataToMainThread, this,
                    [&fromFile](const QByteArray& data) { fromFile += data; });
            QFile file(args.at(0).toString());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY(device.connectToReceiver());
            // Playback needs the event loop, which this macro keeps running while it waits.
            // Waiting for the size alone lets the next line show a difference in content as such.
            QTRY_COMPARE_WITH_TIMEOUT(fromFile.size(), content.size(), 5000);
            QCOMPARE(fromFile, content);
            played += fromFile;
        }
        CTimeScale::setFactor(1.0);
        QCOMPARE(played, expected);
    }

    void profileTimestampHasMonthFirst()
    {
        const QString text = CLoggingControlSliderAgent::profileTimestampText();
        // Looks at the shape alone: 03_25_2024_14_05_09 matches, and the anchors refuse any text
        // before or after it. The values of the digits are not examined.
        QVERIFY2(QRegularExpression("^\\d{2}_\\d{2}_\\d{4}_\\d{2}_\\d{2}_\\d{2}$").match(text).hasMatch(),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestLoggingAgent)
#include "tst_loggingagent.moc"
