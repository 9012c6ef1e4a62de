/*
 * Drives the position-mode tile without a serial port and checks its titles, scenes and commands.
 * init() builds a fresh connection, recording device and tile for each test. Frames go in through
 * route(), which hands them to the connection's brokerage, and from there the agent and tile
 * update. What the tile sends comes out in the device's list of writes, and what it tells its
 * window is caught by spies on CWidgetNotices. Tests clear the writes before a step so that the
 * list holds just that step's output.
 */
#include <QtTest>

#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CPositionModeGraphicsView.h"
#include "CPositionModeLargeOrMediumView.h"
#include "CPositionModeScenes.h"
#include "CPositionModeWidget.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CRecordingDevice.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "PositionModeFrames.h"
#include "ReceiverModels.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

// The "Position Mode" tile on a connection's brokerage, fed the receiver's logs.
class TestPositionModeTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        // Looked up once the catalogue is loaded. unlogs() puts this port into each frame it
        // expects.
        m_port = CMessageDatabase::portValueByName("COM1_30");
    }

    void init()
    {
        // The brokerage gets its device and port name before the tile is given the connection, so
        // a request from the tile has somewhere to go.
        m_connection.reset(new CConfig(QStringLiteral("COM1"), 0));
        m_device.reset(new CRecordingDevice);
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
        // Made by its registered name, as the tile framework would do it. The cast gives null if
        // the name is missing or belongs to another class.
        m_tile.reset(qobject_cast<CPositionModeWidget*>(createRegisteredWidget("CPositionModeWidget")));
        QVERIFY2(m_tile, "the tile registers as CPositionModeWidget");
        m_tile->setWidgetId("CPositionModeWidget");
        m_tile->setConfiguration(m_connection.get());
    }

    void cleanup()
    {
        // The order matters: the tile uses the connection, and the connection's brokerage holds a
        // bare pointer to the device. Left to the members' own destruction, the device would go
        // before the connection.
        m_tile.reset();
        m_connection.reset();
        m_device.reset();
    }

    void answersTheFrameworkAndReleasesByGroup()
    {
        QCOMPARE(m_tile->titleText(), QString("Position Mode"));
        QCOMPARE(m_tile->tileName(), QString("Position Mode Tile"));
        QCOMPARE(m_tile->widgetCategory(), 1);
        QVERIFY(m_tile->requiredLogs().isEmpty());
        QCOMPARE(m_tile->supportedSizes(), QList<GRIDSquaredTileSize>{eFullViewTile});
        QCOMPARE(m_tile->titleStatus(), QString("Not Configured"));
        QVERIFY2(!m_tile->titleIcon().isNull(), "the title icon is compiled in");

        m_tile->requestLogs();
        // One write for each log, the same number as the 34 ids released below.
        QCOMPARE(m_device->writes.size(), 34);
        m_device->writes.clear();
        m_tile->cancelLogs();
        // The releases are compared in order as well as in content, so regrouping them in the
        // agent means changing this list.
        QCOMPARE(m_device->writes,
                 unlogs({1260, 910, 494, 951, 1718, 1733, 1707, 1560, 1544, 1566, 1949, 1729, 1201, 1719, 652, 1000,
                         1001, 1296, 493, 1449, 1450, 3, 173, 44, 1246, 172, 763, 19, 42, 5, 72, 83, 36, 128}));
    }

    void releasesTheModesTheModelLacksOnce()
    {
        const auto model = ReceiverModels::model("G2xRxxxx", "ZNR6KA");
        // A precondition of the test: this model offers modes 1 and 3 only, and the releases
        // expected below follow from that.
        QCOMPARE(model->getSupportedPositionModes(), (QList<int>{1, 3}));
        m_tile->agent()->setReceiverProperties(model.get());
        m_tile->requestLogs();
        m_device->writes.clear();
        // The first position report sets off the trimming. The requests themselves were written in
        // full beforehand, although the model was already known.
        route(bestPos(kSingle));
        // Thirteen of the 34 logs go. They are written in another order than on cancelLogs(), so
        // that list cannot be reused here.
        QCOMPARE(m_device->writes, unlogs({652, 1000, 1001, 1718, 1733, 1707, 1560, 1544, 1566, 1949, 1729, 1201,
                                           1719}));
        m_device->writes.clear();
        // A report with a different position type must not release the same logs a second time.
        route(bestPos(kFixedPos));
        QVERIFY(m_device->writes.isEmpty());
        // Requested again, they stay requested: the trimming runs once per tile.
        m_tile->cancelLogs();
        m_tile->requestLogs();
        m_device->writes.clear();
        route(bestPos(kSingle));
        QVERIFY(m_device->writes.isEmpty());
    }

    void fullViewTitleFollowsTheRoles()
    {
        const auto model = ReceiverModels::rtkBase();
        m_tile->agent()->setReceiverProperties(model.get());
        m_tile->requestLogs();
        // The size is changed before the spies are made, so what they record comes from the
        // reports and not from opening the full view.
        m_tile->changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QSignalSpy status(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateStatus);
        QSignalSpy background(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateBackgroundColor);
        QSignalSpy titleText(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateTitleTextColor);
        QSignalSpy icon(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::setTitleIcon);

        route(bestPos(kSingle));
        QCOMPARE(status.last().at(0).toString(), QString("Single Point L1/L2"));
        // Colours travel with the status: a single-point position gives a yellow title, which
        // needs black text, while the active base below returns to the tile's own background with
        // white text.
        QCOMPARE(background.last().at(0).value<QColor>(), QColor(241, 195, 50));
        QCOMPARE(titleText.last().at(0).value<QColor>(), QColor(0, 0, 0));
        QCOMPARE(icon.count(), 1);

        feedRtkBase();
        QCOMPARE(status.last().at(0).toString(), QString("RTK-BASE(Active)"));
        QCOMPARE(background.last().at(0).value<QColor>(), CTheme::tileBackground());
        QCOMPARE(titleText.last().at(0).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(m_tile->titleStatus(), QString("RTK-BASE(Active)"));
        // Title and record must agree: the role in the title is also the one that the wizard's
        // pages will read.
        QCOMPARE(m_tile->wizardInfo().modeStatus.configuredRtk, (QList<CPositionModeEntry>{{1, 14, 2}}));
        QCOMPARE(m_tile->wizardInfo().modeStatus.tileSize, eFullViewTile);
    }

    // The full view opened after the receiver reported its roles (the tile
    // one cell meanwhile) titles them at once, and again after they changed
    // while the full view was closed: a paused playback reports nothing more.
    void fullViewOpenedAfterTheReportsTitlesThem()
    {
        const auto model = ReceiverModels::rtkBase();
        m_tile->agent()->setReceiverProperties(model.get());
        m_tile->requestLogs();
        // Before any report the title claims no mode.
        m_tile->changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QCOMPARE(m_tile->titleStatus(), QString("Not Configured"));
        // Back to one cell before the reports arrive, so the full view opened next has to build
        // its title from what the agent kept.
        m_tile->changeSize(eOneCellTile, QSize(75, 75), connectionContext());
        feedRtkBase();
        m_tile->changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QCOMPARE(m_tile->titleStatus(), QString("RTK-BASE(Active)"));
        QCOMPARE(m_tile->titleBackgroundColor(), CTheme::tileBackground());
        QCOMPARE(m_tile->titleTextColor(), QColor(255, 255, 255));

        m_tile->changeSize(eOneCellTile, QSize(75, 75), connectionContext());
        // COM2 no longer sends corrections on a port that takes nothing, so the base role ends.
        // The title can then fall back to the position type.
        for (const QByteArray& frame : interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, 6, 6, 1}}))
            route(frame);
        route(bestPos(kSingle));
        m_tile->changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QCOMPARE(m_tile->titleStatus(), QString("Single Point L1/L2"));
        QCOMPARE(m_tile->titleBackgroundColor(), QColor(241, 195, 50));
        QCOMPARE(m_tile->titleTextColor(), QColor(0, 0, 0));
    }

    void fullViewKeepsItsMinimumArea()
    {
        m_tile->changeSize(eFullViewTile, QSize(600, 400), connectionContext());
        // The height asked for is 400, but the full view raises the minimum to 650.
        QCOMPARE(m_tile->minimumHeight(), 650);
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The minimum width is checked just for screens up to 1080 wide. On a wider screen this
        // test says nothing about it.
        if (screen->geometry().width() <= 1080)
            QCOMPARE(m_tile->minimumWidth(), 1200);
        m_tile->resize(600, 400);
        m_tile->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tile.get()));
        // Lifting the minimum lets the tile really shrink to 600, so the next checks show that the
        // graphics view keeps at least 700 by 500 by itself.
        m_tile->setMinimumSize(0, 0);
        m_tile->resize(600, 400);
        QTRY_COMPARE(m_tile->width(), 600);
        QVERIFY(m_tile->graphicsView()->width() >= 700);
        QVERIFY(m_tile->graphicsView()->height() >= 500);
        // A margin of 5 on each side: 700 - 10 = 690 wide and 500 - 10 = 490 high.
        QCOMPARE(m_tile->currentScene()->sceneRect(), QRectF(5, 5, 690, 490));

        m_tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // Leaving the full view must clear the minimum, or a 315 by 315 tile could not fit its
        // cells.
        QCOMPARE(m_tile->minimumWidth(), 0);
        QCOMPARE(m_tile->minimumHeight(), 0);
    }

    void eachSizeShowsItsScene()
    {
        const auto model = ReceiverModels::rtkBase();
        m_tile->agent()->setReceiverProperties(model.get());
        m_tile->requestLogs();
        CPositionModeGraphicsSceneFactory* factory = m_tile->graphicsView()->sceneFactory();

        m_tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // Compares pointers: the view has to show the factory's own scene for that size.
        QCOMPARE(m_tile->graphicsView()->scene(), factory->sceneForSize(eMediumTile));
        QGraphicsProxyWidget* proxy = m_tile->largeOrMediumView()->graphicsProxyWidget();
        QVERIFY(proxy);
        // One proxy serves both the medium and the small tile. A graphics item belongs to one
        // scene at a time, so changing the size has to move it, as the check after eSmallTile
        // shows.
        QCOMPARE(proxy->scene(), factory->sceneForSize(eMediumTile));
        feedRtkBase();
        CPositionModeLargeOrMediumView* view = m_tile->largeOrMediumView();
        QCOMPARE(view->configuredFrame1HeadingTitle->text(), QString("RTK(BASE)"));
        QCOMPARE(view->configuredFrame1ActiveMode->text(), QString("ACTIVE MODE"));

        m_tile->changeSize(eSmallTile, QSize(155, 155), connectionContext());
        QCOMPARE(proxy->scene(), factory->sceneForSize(eSmallTile));
        // A further report after the change of size brings the shorter label: "ACTIVE" on the
        // small tile where the medium one says "ACTIVE MODE".
        route(rtcmV3LogsOnCom2());
        QCOMPARE(view->configuredFrame1ActiveMode->text(), QString("ACTIVE"));

        m_tile->changeSize(eOneCellTile, QSize(75, 75), connectionContext());
        // One cell has a scene class of its own with a state label, so the cast also proves that
        // the right kind of scene was chosen.
        auto* badge = qobject_cast<CDetailedSmallSizePositionModeScene*>(m_tile->graphicsView()->scene());
        QVERIFY(badge);
        QCOMPARE(badge->stateLabel()->text(), QString("ACTIVE"));
        // The same margin of 5 as in the full view: 75 - 10 = 65 each way.
        QCOMPARE(m_tile->currentScene()->sceneRect(), QRectF(5, 5, 65, 65));
    }

    void carriesCommandsAndLeavesTheFullView()
    {
        QSignalSpy leave(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::enableTileView);
        m_tile->OnEnableTileView();
        QCOMPARE(leave.count(), 1);
        // The notice carries the widget id that init() set, which tells the window which tile is
        // to go back.
        QCOMPARE(leave.first().at(0).toString(), QString("CPositionModeWidget"));

        m_device->writes.clear();
        const double factor = CTimeScale::factor();
        CTimeScale::setFactor(0.01);
        m_tile->sendCommandList({fixCommand(), QStringLiteral("saveconfig\r\n")});
        // Put back before the first check, because a failing check leaves the function at once and
        // would pass 0.01 on to the tests that follow.
        CTimeScale::setFactor(factor);
        // A trailing SAVECONFIG waits for FIX's answer and the log housekeeping.
        QCOMPARE(m_device->writes, (QList<QByteArray>{fixCommand().toLatin1()}));
        QVERIFY(m_tile->saveConfigSequence()->hasHeldSaveConfig());
        QVERIFY(!m_tile->saveConfigSequence()->isRunning());
        // Both commands count as awaited, FIX (44) although it has just been written and
        // SAVECONFIG (19) although it is still held back.
        QCOMPARE(m_tile->agent()->wizardInfo().commandVerdict(44), SubmissionOutcome::Awaited);
        QCOMPARE(m_tile->agent()->wizardInfo().commandVerdict(19), SubmissionOutcome::Awaited);

        // FIX is never answered: after a bound the configuration is not
        // saved, and the record says so instead of waiting for ever.
        QTRY_COMPARE(m_tile->agent()->wizardInfo().commandVerdict(19), SubmissionOutcome::NotSent);
        QVERIFY(!m_tile->saveConfigSequence()->hasHeldSaveConfig());
        QVERIFY(!m_tile->saveConfigSequence()->isRunning());
        // Looks at the writes themselves: the verdict alone would not show that the command stayed
        // off the line.
        QVERIFY(!m_device->writes.contains(QByteArray("saveconfig\r\n")));
    }

    // A command the connection could not write reads "Not sent" in the
    // record the pages list it from, never as one the receiver left unanswered.
    void commandNeverWrittenReadsNotSent()
    {
        m_device->setConnected(false);
        m_device->writes.clear();
        // Connected before the commands are sent, so a verdict given within the call is recorded
        // too.
        QSignalSpy verdict(m_tile->submission(), &CSubmissionTracker::finished);
        m_tile->sendCommandList({fixCommand()});
        QTRY_COMPARE(verdict.count(), 1);
        // Guards the meaning of the verdict: the command was not written at all, rather than
        // written and left without an answer.
        QVERIFY(m_device->writes.isEmpty());
        const FullViewWizardInfo record = m_tile->agent()->wizardInfo();
        QCOMPARE(record.commandVerdict(44), SubmissionOutcome::NotSent);
        QCOMPARE(record.commandOutcomeText(44), QStringLiteral("Not sent"));
    }

    void withoutConfigurationOnlyResizes()
    {
        // A tile of its own instead of the one from init(), which already has a connection. Each
        // call below must cope with having none.
        CPositionModeWidget tile;
        tile.requestLogs();
        tile.cancelLogs();
        tile.updateData();
        tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QCOMPARE(tile.size(), QSize(315, 315));
        // The size is applied, but no scene is chosen until there is a configuration.
        QVERIFY(!tile.graphicsView()->scene());
    }

private:
    // Builds the expected release frames in the order of the ids. An empty list of ids gives an
    // empty list of frames.
    QList<QByteArray> unlogs(const QList<quint16>& ids) const
    {
        QList<QByteArray> frames;
        for (quint16 id : ids)
            frames << LogRequest::binaryUnlog(id, m_port);
        return frames;
    }

    // Takes the message id from the frame's own header, so the two cannot disagree. Delivery is
    // complete on return, which is why the tests compare right after it without waiting.
    void route(const QByteArray& frame)
    {
        m_connection->brokerage()->routeToBroker(frame, LogFrame::messageId(frame),
                                                 eBinaryMessage);
    }

    // An RTK base on COM2, transmitting.
    void feedRtkBase()
    {
        for (const QByteArray& frame : interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, kNone, kRtcmV3, 1}}))
            route(frame);
        route(bestPos(kFixedPos));
        // COM2's figure grows from 500 to 900 between the two samples. The LOGLIST comes last
        // because the role becomes active once a later list finds the port transmitting.
        route(portStats({{kCom2, 500}}));
        route(portStats({{kCom2, 900}}));
        route(rtcmV3LogsOnCom2());
    }

    CMessageDatabase m_catalogue;
    int m_port = 0;
    std::unique_ptr<CConfig> m_connection;
    // Declared after the connection and therefore destroyed before it by default, the reason
    // cleanup() resets the members by hand.
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CPositionModeWidget> m_tile;
};

QTEST_MAIN(TestPositionModeTile)
#include "tst_positionmodetile.moc"
