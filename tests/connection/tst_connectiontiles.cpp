/*
 * Exercises a CConfig connection above its device: which widgets it creates and in what order, how
 * a batch file is sent, and how its own logs are removed before a configuration save. Tests that
 * need traffic use ConnectedRig, a connection opened to a scripted receiver, and the others use a
 * connection that is never opened. Fake widgets append their calls to one shared list, from which
 * the tests read order and deletion. Makers, the response handler and the time scale are global,
 * so initTestCase() and init() set them and cleanupTestCase() undoes them.
 */
#include <QtTest>

#include <QTemporaryFile>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CSaveConfigHousekeeping.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "ConnectionObjectFakes.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "../decoders/SampleFrames.h"
#include "PrivateHome.h"

namespace {

// Applied before each test and put back to 1.0 at the end. It shortens waits that go through
// CTimeScale, while QTest::qWait and the QTRY timeouts keep their real length.
constexpr double kTimeScale = 0.05;

// Builds the raw record and copies it over the struct, so the record must hold at least
// sizeof(CVersionComponent) bytes in the layout of the struct.
CVersionComponent component(quint32 type, const char* model, const char* hardware)
{
    const QByteArray record = SampleFrames::versionComponent(type, model, "BFN00000001", hardware);
    CVersionComponent c;
    memcpy(&c, record.constData(), sizeof(c));
    return c;
}

// Classes whose creation depends on the connection kind or the receiver model. The expected lists
// in the test data keep this order, because the created ids are compared in sequence.
const char* const kRuleClasses[] = {"CInterferenceToolboxWidget", "CPositionModeWidget", "CPositionWidget",
                                    "CPositionConfidenceWidget", "CINSPositionWidget", "CINSDialWidget",
                                    "CFusorConfigStatusWidget", "CHedraStatusWidget", "CHedraConfigWidget",
                                    "CAdvancedStatusWidget"};

// Keeps the order of widgets(), so comparing the result checks the order of creation as well as
// the selection.
QStringList ids(const CConfig& connection)
{
    QStringList all;
    for (QObject* widget : connection.widgets())
        all << ConnectionWidgets::connectionWidget(widget)->widgetId();
    return all;
}

// A connection to a scripted receiver on 127.0.0.1 that answers pings.
struct ConnectedRig
{
    // Declared before the connection and therefore destroyed after it, so the connection can still
    // close its link to a living receiver.
    CTestReceiver receiver;
    std::unique_ptr<CConfig> connection;

    ConnectedRig()
    {
        // Listening comes first because the connection's name and port are read from the receiver
        // below. The ping reply is also set up before anything connects, since open() waits for a
        // port name that must be learned from the receiver.
        receiver.listenTcp();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        connection = std::make_unique<CConfig>(receiver.networkName(), 2);
        qobject_cast<IAbstractDevice*>(connection->device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
    }
    // Returns true only once the brokerage knows its port as COM1, with up to five seconds for
    // that. A test that goes on earlier could run before the link is ready.
    bool open()
    {
        if (!connection->open())
            return false;
        if (!QTest::qWaitFor([this] { return connection->brokerage()->portName() == "COM1"; }, 5000))
            return false;
        // Drops what was exchanged while connecting, so textLines() afterwards holds only what the
        // test itself caused.
        receiver.clearRecord();
        return true;
    }
    QList<QByteArray> textLines() const { return receiver.lines(); }
};

} // namespace

class TestConnectionTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        // The list type has to be known to the meta-object system so that a QSignalSpy can keep it
        // as a signal argument.
        qRegisterMetaType<QList<quint16>>();
        // Makes requestReceiverInfo() produce the fake, which the model tests then reach through
        // TestReceiverInfo::last().
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &TestReceiverInfo::make);
        CSaveConfigHousekeeping::registerResponseHandler<TestResponseHandler>();
    }
    void init()
    {
        CTimeScale::setFactor(kTimeScale);
        // The call list is static and would otherwise still hold entries from the test before. The
        // handler's result is reset for the same reason, as one test turns it to failure.
        Fakes::calls().clear();
        TestResponseHandler::succeeds = true;
    }
    void cleanupTestCase()
    {
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", nullptr);
        CSaveConfigHousekeeping::unregisterResponseHandler();
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void tilesFollowReceiverModelAndConnectionKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("hardware");
        QTest::addColumn<bool>("secondCard");
        QTest::addColumn<QStringList>("created");
        // A recording has no receiver to configure: compared with the next row,
        // CPositionModeWidget and CFusorConfigStatusWidget are left out.
        QTest::newRow("playback without a model")
            << 3 << QString() << QString() << false
            << QStringList{"CInterferenceToolboxWidget", "CPositionWidget", "CPositionConfidenceWidget",
                           "CINSPositionWidget", "CINSDialWidget", "CHedraStatusWidget", "CHedraConfigWidget",
                           "CAdvancedStatusWidget"};
        // With no model known nothing is ruled out, and all ten classes are created.
        QTest::newRow("receiver without a model")
            << 2 << QString() << QString() << false
            << QStringList{"CInterferenceToolboxWidget", "CPositionModeWidget", "CPositionWidget",
                           "CPositionConfidenceWidget", "CINSPositionWidget", "CINSDialWidget",
                           "CFusorConfigStatusWidget", "CHedraStatusWidget", "CHedraConfigWidget",
                           "CAdvancedStatusWidget"};
        // Only CInterferenceToolboxWidget is missing here. The second card is announced as a
        // further component beside the first.
        QTest::newRow("dual card, INS, no interference detection")
            << 2 << "FAJWPRCXNW2xxAH" << "ZNR6KAD-1" << true
            << QStringList{"CPositionModeWidget", "CPositionWidget", "CPositionConfidenceWidget",
                           "CINSPositionWidget", "CINSDialWidget", "CFusorConfigStatusWidget",
                           "CHedraStatusWidget", "CHedraConfigWidget", "CAdvancedStatusWidget"};
        // Without positioning only two of the ten remain, CHedraConfigWidget and
        // CAdvancedStatusWidget.
        QTest::newRow("no positioning") << 2 << "FDxNxxxB" << "ZNQ7" << false
                                        << QStringList{"CHedraConfigWidget", "CAdvancedStatusWidget"};
        // The two INS tiles and CFusorConfigStatusWidget drop out, while the toolbox and
        // CHedraStatusWidget stay. That makes seven of ten.
        QTest::newRow("interference detection and heading, single card, no INS")
            << 2 << "FDxRYxCBERA" << "ZNR7KBC" << false
            << QStringList{"CInterferenceToolboxWidget", "CPositionModeWidget", "CPositionWidget",
                           "CPositionConfidenceWidget", "CHedraStatusWidget", "CHedraConfigWidget",
                           "CAdvancedStatusWidget"};
    }
    void tilesFollowReceiverModelAndConnectionKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, model);
        QFETCH(QString, hardware);
        QFETCH(bool, secondCard);
        QFETCH(QStringList, created);

        TestWidgetRegistry registry;
        for (const char* name : kRuleClasses)
            registry.add(name, [] { return new TestTile(IConnectionWidget::kStatusTile); });
        CConfig connection(kind == 3 ? "/tmp/recording.gps" : "10.0.0.5:3001", kind);
        // The rows with an empty model skip this block, so their widgets are chosen with no
        // receiver information announced.
        if (!model.isEmpty()) {
            connection.requestReceiverInfo();
            QMap<int, CVersionComponent> components{
                {1, component(1, model.toLatin1().constData(), hardware.toLatin1().constData())}};
            if (secondCard)
                components.insert(13, component(13, "GGGY", "ZNR6"));
            // Has to happen before createWidgets(), which picks the tiles by the properties known
            // at that moment.
            TestReceiverInfo::last()->announce(components);
            QVERIFY(connection.receiverProperties());
            // The data tag is a plain char pointer, and turning the right side into a QString
            // makes this a comparison of text and not of addresses. Only that one row may report a
            // receiver without positioning.
            QCOMPARE(connection.receiverProperties()->hasNoPositioning(), QTest::currentDataTag() == QString("no positioning"));
        }
        connection.createWidgets();
        QCOMPARE(ids(connection), created);
    }

    void perSystemTileGivesOneInstancePerSupportedSystem()
    {
        TestWidgetRegistry registry;
        registry.add("CChannelTrackStatusWidget", [] { return new TestTrackingTile({42}); });
        CConfig connection("/tmp/recording.gps", 3);
        // Set before the widgets are created, since one instance is made for each system in this
        // list and its suffix, such as _GPS, becomes part of the id.
        connection.setSupportedConstellations(
            {CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem, CGPSDataHelper::eGalileoSystem});
        connection.createWidgets();

        QCOMPARE(ids(connection), (QStringList{"CChannelTrackStatusWidget_GPS", "CChannelTrackStatusWidget_GLO",
                                               "CChannelTrackStatusWidget_GAL"}));
        QCOMPARE(qobject_cast<TestTrackingTile*>(connection.widgets().at(2))->satelliteSystem, 3);
        // The system is set first, then the id, then the configuration, and the logs are requested
        // last. A tile therefore knows its system and id by the time it subscribes.
        const QStringList expectedStart{"system:0", "CChannelTrackStatusWidget_GPS:setWidgetId",
                                        "CChannelTrackStatusWidget_GPS:setConfiguration",
                                        "CChannelTrackStatusWidget_GPS:requestLogs"};
        // The probe instance is made and deleted first, before it has an id.
        QCOMPARE(Fakes::calls().first(), QString(":deleted"));
        // Skips the probe's deletion at index 0 and takes the next four calls, which belong to the
        // GPS instance.
        QCOMPARE(Fakes::calls().mid(1, 4), expectedStart);
        QCOMPARE(Fakes::liveWidgets(), 3);
        QCOMPARE(connection.findWidget("CChannelTrackStatusWidget_GLO"), connection.widgets().at(1));
        // The bare class name finds nothing, because the instances are known only by their
        // suffixed ids.
        QVERIFY(!connection.findWidget("CChannelTrackStatusWidget"));

        connection.deleteWidgets();
        QCOMPARE(Fakes::liveWidgets(), 0);
        QVERIFY(connection.widgets().isEmpty());
        // Deleting the tiles must also take their subscriptions out of the brokerage. Otherwise
        // the parser for message 42 would remain with nobody left to use it.
        QVERIFY(connection.brokerage()->brokers().isEmpty());
        QVERIFY(!connection.brokerage()->parserFor(42));
    }

    void categoryDecidesWhoSubscribesAtCreation()
    {
        TestWidgetRegistry registry;
        registry.add("CStatus", [] { return new TestTile(IConnectionWidget::kStatusTile); });
        registry.add("CConfigTile", [] { return new TestTile(IConnectionWidget::kConfigurationTile); });
        registry.add("CPanel", [] { return new TestTile(IConnectionWidget::kSidePanel); });
        registry.add("CHidden", [] { return new TestTile(IConnectionWidget::kHiddenWidget); });
        // Registered as a side panel like CPanel, yet the expected calls below contain no
        // requestLogs for it. Here the class name decides and not the category.
        registry.add("CSaveDataWidget", [] { return new TestTile(IConnectionWidget::kSidePanel); });
        // A maker may return null. The class then leaves no trace in the expected calls, and
        // creation still completes for the others.
        registry.add("CNoMaker", [] { return nullptr; });
        CConfig connection("10.0.0.5:3001", 2);
        connection.createWidgets();
        // Status tiles and side panels request their logs on creation, configuration tiles and
        // hidden widgets do not. Each widget is finished before the next one starts.
        QCOMPARE(Fakes::calls(),
                 (QStringList{"CStatus:setWidgetId", "CStatus:setConfiguration", "CStatus:requestLogs",
                              "CConfigTile:setWidgetId", "CConfigTile:setConfiguration", "CPanel:setWidgetId",
                              "CPanel:setConfiguration", "CPanel:requestLogs", "CHidden:setWidgetId",
                              "CHidden:setConfiguration", "CSaveDataWidget:setWidgetId",
                              "CSaveDataWidget:setConfiguration"}));
        Fakes::calls().clear();
        connection.cancelWidgetLogs();
        connection.deleteWidgets();
        // mid(5) passes over the first five calls, so only the deletions are compared. They run in
        // the reverse of the creation order.
        QCOMPARE(Fakes::calls().mid(5),
                 (QStringList{"CSaveDataWidget:deleted", "CHidden:deleted", "CPanel:deleted", "CConfigTile:deleted",
                              "CStatus:deleted"}));
    }

    void consolePanelIsWiredToTheConnection()
    {
        TestWidgetRegistry registry;
        registry.add("CConsoleSliderWidget", [] { return new TestTile(IConnectionWidget::kSidePanel); });
        CConfig connection("10.0.0.5:3001", 2);
        // No widgets exist yet, so there is no console to ask. The query answers false and the
        // stop request simply returns.
        QVERIFY(!connection.isConsoleSavingData());
        connection.stopConsoleImport();
        connection.createWidgets();
        auto* console = qobject_cast<TestTile*>(connection.findWidget("CConsoleSliderWidget"));
        QVERIFY(console);

        QSignalSpy unlogViews(&connection, &CConfig::unlogCurrentViewLogs);
        QSignalSpy logViews(&connection, &CConfig::logCurrentViewLogs);
        connection.requestSaveConfig(console);
        QCOMPARE(unlogViews.count(), 1);
        QCOMPARE(connection.saveConfigRequester(), console);
        // The housekeeping is done: the requester alone is asked to send.
        QVERIFY(QMetaObject::invokeMethod(connection.findChild<CSaveConfigHousekeeping*>(), "onRequiredLogsRemoved"));
        QCOMPARE(console->saveConfigSends, 1);
        connection.completeSaveConfig(console);
        // The two view signals frame the save: the views' logs are cancelled when it is requested
        // and come back only when the requester reports it complete.
        QCOMPARE(logViews.count(), 1);

        console->savingData = true;
        QVERIFY(connection.isConsoleSavingData());
        // Saving data alone does not count as an import, so the console is not told to stop. Once
        // importing is set, the same call reaches it.
        connection.stopConsoleImport();
        QCOMPARE(console->importStops, 0);
        console->importing = true;
        connection.stopConsoleImport();
        QCOMPARE(console->importStops, 1);
    }

    void receiverResetStopsRoutingAndKeepAliveLoss()
    {
        ConnectedRig rig;
        TestWidgetRegistry registry;
        registry.add("CSoftwareUpdateWidget", [] { return new TestTile(IConnectionWidget::kSidePanel); });
        registry.add("CTimeTile", [] { return new TestTile(IConnectionWidget::kStatusTile, {101}); });
        QVERIFY(rig.open());
        rig.connection->createWidgets();
        auto* update = qobject_cast<TestTile*>(rig.connection->findWidget("CSoftwareUpdateWidget"));
        auto* time = qobject_cast<TestTile*>(rig.connection->findWidget("CTimeTile"));
        FrameBuilder::BinaryHeader header;
        header.messageId = 101;
        // The frame has to carry the address of the port that the connection knows as its own,
        // COM1, here in its virtual form COM1_30.
        header.portAddress = quint8(CMessageDatabase::portValueByName("COM1_30"));
        constexpr int kLogPeriodMs = 20;
        rig.receiver.emitEvery(FrameBuilder::binary(header, QByteArray(44, '\0')), kLogPeriodMs);
        // Shows that records do reach the tile before the reset. Without this, the silence checked
        // later would prove nothing.
        QTRY_VERIFY(!time->agent()->notified.isEmpty());

        emit update->notices()->receiverResetStarted();
        // Checked without waiting, so the keep-alive has to go inert inside the signal itself. A
        // resetting receiver answers no pings, and an active keep-alive would take that for a lost
        // link.
        QVERIFY(rig.connection->keepAlive()->isInert());
        // The frames framed before the routing stopped are routed still.
        QTRY_COMPARE(rig.connection->brokerage()->pendingFrameCount(), 0);
        // Taken only after the pending frames have drained, as those may still raise the count.
        const int notified = time->agent()->notified.size();
        // Five of the receiver's log periods, each of which would bring a record.
        QTest::qWait(5 * kLogPeriodMs);
        QCOMPARE(time->agent()->notified.size(), notified);
        rig.connection->close();
    }

    void batchFileSendsTrimmedCommandsLineByLine()
    {
        ConnectedRig rig;
        QVERIFY(rig.open());
        QTemporaryFile batch;
        QVERIFY(batch.open());
        // Blank lines and lines starting with a semicolon are not sent, and the blanks around
        // SAVECONFIG are cut off. Two commands are left for the receiver.
        batch.write("LOG VERSION ONCE\n\n; x\n  SAVECONFIG  \n");
        // Closing flushes the text to disk. The file itself stays until the QTemporaryFile is
        // destroyed, so it can be opened by name.
        batch.close();

        QVERIFY(rig.connection->sendBatchFile(batch.fileName()));
        QVERIFY2(rig.connection->isSendingBatchFile(), "lines go out from the event loop, not inside the call");
        QTRY_VERIFY(!rig.connection->isSendingBatchFile());
        QTRY_COMPARE(rig.textLines(), (QList<QByteArray>{"LOG VERSION ONCE", "SAVECONFIG"}));
        // A file that cannot be opened is reported by the return value, before any sending starts.
        QVERIFY(!rig.connection->sendBatchFile(batch.fileName() + ".missing"));
        rig.connection->close();
    }

    // A batch file that finds the link down stops and names every command it
    // did not send, in file order; none of them reached the receiver, and
    // those it heard came before them.
    void batchFileNamesTheLinesALostLinkKeptBack_data()
    {
        QTest::addColumn<int>("dropAfterHeard");   // 0: the link is down before the first line
        QTest::newRow("lost after five lines") << 5;
        QTest::newRow("down from the start") << 0;
    }

    void batchFileNamesTheLinesALostLinkKeptBack()
    {
        QFETCH(int, dropAfterHeard);
        ConnectedRig rig;
        QVERIFY(rig.open());
        QTemporaryFile batch;
        QVERIFY(batch.open());
        // Long enough (about 5 s of lines) that the loss is seen long before its end.
        QList<QByteArray> commands;
        for (int i = 0; i < 200; ++i) {
            commands << "SETTING " + QByteArray::number(i);
            // Each command is indented and followed by a note and a blank line, which gives 600
            // file lines for 200 commands. The unsent list has to name commands only, trimmed as
            // they would have been sent.
            batch.write("  " + commands.last() + "\n; a note\n\n");
        }
        batch.close();
        auto* device = qobject_cast<IAbstractDevice*>(rig.connection->device());
        if (dropAfterHeard == 0) {
            rig.receiver.dropLink();
            // Waits until the device itself has noticed the loss, so the batch meets a dead link
            // at its first line.
            QTRY_VERIFY(!device->isConnected());
        } else {
            // Drops the link from inside the receiver's own signal as the fifth line is recorded.
            // Testing for equality makes this happen at one count only, even if further lines come
            // in.
            QObject::connect(&rig.receiver, &CTestReceiver::lineReceived, &rig.receiver, [&rig, dropAfterHeard] {
                if (rig.textLines().size() == dropAfterHeard)
                    rig.receiver.dropLink();
            });
        }
        // The signal carries the file name, the commands not sent and the last command sent, in
        // this order.
        QSignalSpy notSent(rig.connection.get(), &CConfig::batchFileLinesNotSent);
        QVERIFY(rig.connection->sendBatchFile(batch.fileName()));
        QTRY_COMPARE(notSent.size(), 1);
        QVERIFY(!rig.connection->isSendingBatchFile());
        QCOMPARE(notSent.first().at(0).toString(), batch.fileName());
        const QStringList lines = notSent.first().at(1).toStringList();
        const QString lastSent = notSent.first().at(2).toString();
        QVERIFY(!lines.isEmpty());
        // The file's commands from the first one not sent to its end.
        const int firstNotSent = commands.size() - lines.size();
        QVERIFY(firstNotSent >= dropAfterHeard);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).toLatin1(), commands.at(firstNotSent + i));
        // When nothing was sent there is no last command, and the text is empty.
        QCOMPARE(lastSent.toLatin1(), firstNotSent > 0 ? commands.at(firstNotSent - 1) : QByteArray());
        const QList<QByteArray> heard = rig.textLines();
        // A command can be handed to the link and still be lost in it, so the receiver may have
        // heard fewer than were sent but never more. What it heard must be an unbroken run from
        // the start.
        QVERIFY(heard.size() <= firstNotSent);
        QCOMPARE(heard, commands.mid(0, heard.size()));
        QVERIFY(heard.size() >= dropAfterHeard);
        rig.connection->close();
    }

    void connectionMayGoAwayDuringBatchFile()
    {
        ConnectedRig rig;
        QVERIFY(rig.open());
        QTemporaryFile batch;
        QVERIFY(batch.open());
        for (int i = 0; i < 200; ++i)
            batch.write("LOG TIME ONCE\n");
        batch.close();
        QVERIFY(rig.connection->sendBatchFile(batch.fileName()));
        // Long enough to be in the middle of the batch, which needs far more time for 200 lines.
        QTest::qWait(30);
        rig.connection.reset();
        // Runs the event loop after the connection is gone, so a timer or queued call that still
        // referred to it would fire here. The count below shows that sending stopped with the
        // connection.
        QTest::qWait(50);
        QVERIFY(rig.textLines().size() < 200);
    }

    void viewsLoadedRunsBatchFileWhenItsPageIsTicked_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("newTicked");
        QTest::addColumn<bool>("historyTicked");
        QTest::addColumn<bool>("runs");
        QTest::newRow("new, ticked") << int(CConfig::eNewConnection) << true << false << true;
        QTest::newRow("new, history ticked") << int(CConfig::eNewConnection) << false << true << false;
        QTest::newRow("history, ticked") << int(CConfig::eHistoryConnection) << false << true << true;
        // A connection in the unknown section follows the history page's tick, and the
        // new-connection page has no say in it.
        QTest::newRow("unknown asks history") << int(CConfig::eUnknownConnection) << false << true << true;
    }
    void viewsLoadedRunsBatchFileWhenItsPageIsTicked()
    {
        QFETCH(int, section);
        QFETCH(bool, newTicked);
        QFETCH(bool, historyTicked);
        QFETCH(bool, runs);
        QTemporaryFile batch;
        QVERIFY(batch.open());
        batch.write("LOG VERSION ONCE\n");
        batch.close();
        CConfig connection("10.0.0.5:3001", 2);
        connection.setSection(section);
        connection.onViewsloaded();   // nothing installed: nothing runs
        QVERIFY(!connection.isSendingBatchFile());

        // No separate install call follows: the options are in force from construction, which is
        // why the call above had to come before this line.
        TestBatchFileOptions options;
        options.path = batch.fileName();
        // The options answer by the page: new-connection page for section 0, history page otherwise.
        options.ticked = {{CConfig::eNewConnection, newTicked},
                          {CConfig::eHistoryConnection, historyTicked},
                          {CConfig::eUnknownConnection, historyTicked}};
        connection.onViewsloaded();
        // Lines go out from the event loop, so directly after the call a started batch is still
        // seen as being sent.
        QCOMPARE(connection.isSendingBatchFile(), runs);
        // The options must be asked exactly once and with the connection's own section, unmapped.
        // Choosing the page is their task.
        QCOMPARE(options.askedSections, QList<int>{section});
    }

    void housekeepingRemovesOwnLogsThenRelaysTheSave()
    {
        ConnectedRig rig;
        TestWidgetRegistry registry;
        registry.add("CLoggingControlSliderWidget", [] { return new TestHousekeepingPanel({42}); });
        // This tile's 99 must not show up in the removal list: it is a plain tile, not a
        // housekeeping panel.
        registry.add("CPositionWidget", [] { return new TestTile(IConnectionWidget::kStatusTile, {}, {99}); });
        registry.add("CConsoleSliderWidget", [] { return new TestHousekeepingPanel({101}); });
        QVERIFY(rig.open());
        rig.connection->createWidgets();
        QSignalSpy save(rig.connection.get(), &CConfig::sendSaveConfig);
        QSignalSpy failed(rig.connection.get(), &CConfig::ownLogsRemovalFailed);

        rig.connection->onCancelLogsList({43});
        QVERIFY(TestResponseHandler::last);
        // The ids passed in come first, then those of the panels in creation order, then 1 and
        // 172, which are appended whatever the panels hold.
        QCOMPARE(TestResponseHandler::last->removal, (QList<quint16>{43, 42, 101, 1, 172}));
        QTRY_COMPARE(save.count(), 1);
        QVERIFY(!rig.connection->isRemovingOwnLogs());
        for (quint16 id : {43, 42, 101, 172}) {
            // The command names the message in its binary form, with a trailing b, and addresses
            // the virtual port on which the connection's own logs run.
            const QByteArray line = "unlog THISPORT_30 " + CMessageDatabase::messageNameById(id).toLatin1() + "b";
            QTRY_VERIFY2(rig.textLines().contains(line), line.constData());
        }
        QCOMPARE(failed.count(), 0);

        // The handler is kept for the next save.
        TestResponseHandler* handler = TestResponseHandler::last;
        // The second run passes no ids, so 43 has to be gone from the list. The kept handler must
        // not carry over ids from the run before.
        rig.connection->onCancelLogsList({});
        QCOMPARE(TestResponseHandler::last, handler);
        QCOMPARE(handler->removal, (QList<quint16>{42, 101, 1, 172}));
        QTRY_COMPARE(save.count(), 2);
        rig.connection->close();
    }

    void housekeepingTakesThePanelsThatImplementItsInterface()
    {
        // A panel takes part by implementing the interface, under any class
        // name; a panel that does not implement it keeps its logs out of the
        // removal, even under the console's name. The save makes no widget.
        ConnectedRig rig;
        TestWidgetRegistry registry;
        registry.add("CNewPanel", [] { return new TestHousekeepingPanel({77}); });
        registry.add("CConsoleSliderWidget", [] { return new TestTile(IConnectionWidget::kSidePanel, {}, {101}); });
        registry.add("CEventStatusHistoryWidget", [] { return new TestHousekeepingPanel({93, 94}); });
        QVERIFY(rig.open());
        rig.connection->createWidgets();
        QSignalSpy save(rig.connection.get(), &CConfig::sendSaveConfig);
        // Noted after creation, so any widget made by a save would raise it.
        const int made = Fakes::madeWidgets();

        // Two rounds with the same input must give the same list. If a round left its ids behind,
        // the second list would hold them twice.
        for (int round = 0; round < 2; ++round) {
            rig.connection->onCancelLogsList({43});
            QVERIFY(TestResponseHandler::last);
            QCOMPARE(TestResponseHandler::last->removal, (QList<quint16>{43, 77, 93, 94, 1, 172}));
            QTRY_COMPARE(save.count(), round + 1);
        }
        QCOMPARE(Fakes::madeWidgets(), made);
        rig.connection->close();
    }

    void housekeepingGivesUpAndReportsLogsItCannotRemove()
    {
        // Makes the handler report failure, so the rounds are used up without the logs ever being
        // removed. init() sets it back for the next test.
        TestResponseHandler::succeeds = false;
        CConfig connection("10.0.0.5:3001", 2);
        QSignalSpy save(&connection, &CConfig::sendSaveConfig);
        QSignalSpy failed(&connection, &CConfig::ownLogsRemovalFailed);
        QSignalSpy views(&connection, &CConfig::logCurrentViewLogs);
        connection.onCancelLogsList({});
        QVERIFY(connection.isRemovingOwnLogs());
        // Allows twice the scaled time of all rounds, since giving up comes only after the last of
        // them.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1,
                                  2 * CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds));
        // No ids were passed and no panels exist, so the list holds just the two that are added to
        // every removal.
        QCOMPARE(failed.at(0).at(0).value<QList<quint16>>(), (QList<quint16>{1, 172}));
        QCOMPARE(TestResponseHandler::last->cancels, 1);
        // After giving up, the views get their logs back and no save is sent. The user would
        // otherwise be left with silent views.
        QCOMPARE(views.count(), 1);
        QCOMPARE(save.count(), 0);
    }

    void housekeepingWithoutHandlerReportsAtOnce()
    {
        CSaveConfigHousekeeping::unregisterResponseHandler();
        CConfig connection("10.0.0.5:3001", 2);
        QSignalSpy failed(&connection, &CConfig::ownLogsRemovalFailed);
        QSignalSpy views(&connection, &CConfig::logCurrentViewLogs);
        connection.onCancelLogsList({7});
        // Checked without waiting: with no handler there is nothing to wait for, so the failure
        // and the return of the view logs both happen inside the call.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(views.count(), 1);
        QVERIFY(!connection.isRemovingOwnLogs());
        // The registration is global and was made once in initTestCase(), so it has to be restored
        // for whatever runs next.
        CSaveConfigHousekeeping::registerResponseHandler<TestResponseHandler>();
    }

private:
    QTemporaryDir m_home;
    // Filled once in initTestCase() and held as a member, so it lasts through all tests. They look
    // up message names and port values through the class.
    CMessageDatabase m_catalogue;
};

// Creates the application object whose event loop the waits above run. The fakes' moc output is
// included below as well, so their meta-objects are compiled into this test.
QTEST_MAIN(TestConnectionTiles)
#include "tst_connectiontiles.moc"
#include "moc_ConnectionObjectFakes.cpp"
