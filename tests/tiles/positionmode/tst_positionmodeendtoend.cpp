/*
 * Plays a scripted receiver over a pseudo-terminal and checks what the position-mode agent and its
 * tile make of the answers. RtkBaseReceiver registers the answers by message id, CConfig opens the
 * link, and the logs reach the agent through the connection's brokerage, first on its own and then
 * inside the tile of a connection window. Both tests keep one order: device settings, status spy,
 * open, wait for the connected status and the port name, then the position-mode code. Results
 * arrive through the event loop, so they are awaited with the QTRY macros.
 */
#include <QtTest>

#include <memory>

#include "CBrokerage.h"
#include "CConnectionWindowContentWidget.h"
#include "CFullViewDockWidget.h"
#include <QPushButton>
#include "CPositionModeWidget.h"
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CPingPong.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PrivateHome.h"
#include "ReceiverModels.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

// A receiver on a pseudo-terminal, connected through COM1, set up as an
// active RTK base transmitting RTCMV3 on COM2 from a fixed position.
struct RtkBaseReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    RtkBaseReceiver()
    {
        // The answers are registered here, before a test opens its connection, so the first
        // request already finds its script.
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                 rxConfig(movingBase(0))});
        // COM1 takes and sends the same mode, while COM2 takes nothing and sends RTCMV3. That
        // one-way port is what makes the receiver a base.
        receiver.answerLog(3, interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, kNone, kRtcmV3, 1}}));
        receiver.answerLog(42, {bestPos(kFixedPos)});
        receiver.answerLog(5, {rtcmV3LogsOnCom2()});
        // Two successive samples: COM2 grows from 500 to 900 while COM1 moves from 10 to 20, so a
        // comparison of the two shows the traffic on COM2.
        receiver.answerLog(72, {portStats({{kCom1, 10}, {kCom2, 500}}), portStats({{kCom1, 20}, {kCom2, 900}})});
        receiver.answerCommand(44, 1);
        receiver.answerLog(37, {version()});
    }

    // VERSION: an RTK base model (option code and hardware version).
    static QByteArray version()
    {
        // The fields are positional, so their order and widths must stay. Two 4-byte numbers, five
        // texts of 16 and two of 12 make 8 + 80 + 24 = 112 bytes.
        QByteArray body;
        appendU32(body, 1);
        appendU32(body, 1);
        appendText(body, "FDxLxxxB", 16);
        appendText(body, "TVK000001", 16);
        appendText(body, "ZNQ7", 16);
        appendText(body, "7.08.10", 16);
        appendText(body, "7.01.00", 16);
        appendText(body, "2026/Jan/01", 12);
        appendText(body, "12:00:00", 12);
        return message(37, body);
    }
};

// Takes the first argument of each recorded emission, in order. The tests can then ask whether a
// status was reached at some time, even if another has followed it.
QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

} // namespace

// The position-mode agent against the scripted receiver on a pseudo-terminal.
class TestPositionModeEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A check that fails here keeps Qt Test from running the test functions, so none of them
        // starts without its home directory and catalogue.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void agentReadsAnActiveRtkBase()
    {
        RtkBaseReceiver rig;
        // Declared after the rig and so destroyed before it: the pseudo-terminal outlives the
        // connection that reads from it.
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        // Applied before open(). The baud rate is the 9600 that the scripted serial configuration
        // reports for COM1.
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        // The spy has to exist before open(), or a status emitted during the call would go
        // unrecorded.
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));

        CPositionModeWidgetViewAgent agent;
        agent.setBrokerage(connection.brokerage());
        agent.initPortName();
        const auto model = ReceiverModels::rtkBase();
        agent.setReceiverProperties(model.get());
        requestAll(agent);
        // The expected order is taken from the agent's own subscription table, so a log added
        // there needs no edit here, but one requested out of turn, twice or not at all fails the
        // comparison.
        QList<quint16> order;
        for (const auto& log : CPositionModeWidgetViewAgent::subscriptions())
            order << log.messageId;
        QTRY_COMPARE(rig.receiver.requestedLogIds(), order);

        // The leading 1 marks a base, where a rover has 2, and 14 is the correction type RTCMV3.
        QTRY_COMPARE(agent.configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        QCOMPARE(agent.configuredModes(), QList<CGPSDataHelper::ePositionMode>{CGPSDataHelper::ePositionMode_RTK});
        // Log 128 is answered with three frames, but just two of them are serial configurations.
        // The moving-base frame must not be counted.
        QTRY_COMPARE(agent.wizardInfo().serialConfigs.size(), 2);
        // Active once a later LOGLIST finds COM2 transmitting.
        rig.receiver.emitEvery(rtcmV3LogsOnCom2(), 100);
        QTRY_COMPARE(agent.activeRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        rig.receiver.stopLogs();

        agent.sendCommand(fixCommand());
        // No event has been processed since the command was sent, so the record still holds -1,
        // the mark of an awaited answer. The next line runs the event loop until the scripted code
        // 1 arrives.
        QCOMPARE(agent.wizardInfo().commandResponses.value(44), -1);
        QTRY_COMPARE(agent.wizardInfo().commandResponses.value(44), 1);
        QCOMPARE(agent.wizardInfo().fixResponse, 1);
        connection.close();
    }

    // The tile in a connection window's Config view, its full view titled by
    // the receiver's roles; screenshots of the full view and the 4x4 view go
    // to TARVIK_SCREENSHOT_DIR when it is set.
    void tileInTheConnectionWindow()
    {
        initWidgetResources();
        RtkBaseReceiver rig;
        // The repeated LOGLIST starts before the connection, so the tile, which is made much
        // later, still gets one after its first logs and can call the role active.
        rig.receiver.emitEvery(rtcmV3LogsOnCom2(), 200);
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        // The receiver's properties must be known before the widgets are created. The base support
        // checked next rests on the scripted VERSION answer.
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
        QVERIFY(connection.receiverProperties()->supportsBaseStation());
        connection.createWidgets();

        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        // The tile is placed in steps: createWidgets() makes it, loadViews() puts it in a view,
        // and the Config view is then shown. Its frame is awaited below.
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->activeRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));

        view->openFullView("CPositionModeWidget");
        // Compares pointers: the dock shows the very tile that sat in the view, not a second one.
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        QTRY_COMPARE(content.fullViewDock()->titleStrip()->fullStatus(), QString("RTK-BASE(Active)"));
        QVERIFY(content.fullViewDock()->titleStrip()->styleSheet().contains(CTheme::tileBackground().name()));
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/positionmode-fullview.png");

        content.fullViewDock()->titleStrip()->backButton()->click();
        // The dock must have let go of the tile before the tile is resized for its 4x4 picture.
        QTRY_VERIFY(!content.fullViewDock()->contentWidget());
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        tile->updateData();
        if (!shots.isEmpty())
            tile->grab().save(shots + "/positionmode-4x4.png");
        // The views go while the connection is still open and the tile's agent still has its
        // brokerage.
        content.teardownViews();
        connection.close();
    }

private:
    // Kept as a member so that the directory lasts through both tests. QTemporaryDir deletes it on
    // destruction.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPositionModeEndToEnd)
#include "tst_positionmodeendtoend.moc"
