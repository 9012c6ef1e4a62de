/*
 * Feeds hand-built TRACKSTAT and BESTPOS frames to channel tracking tiles of one satellite system
 * and checks counts, axis ranges, colours, layouts and how little work a repeated report causes. A
 * Rig joins a tile, a connection and a recording device; a frame goes from the Rig to the
 * brokerage, on to the tile's agent and from there into the tile's ranges, bars and status.
 * changeSize() gives the tile a scene and may come before or after the first report. Texts, title
 * colours and scene details are checked on tiles or scenes without a connection.
 */
#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>

#include <cmath>
#include <memory>
#include <limits>

#include "CBrokerage.h"
#include "CChannelTrackStatusScenes.h"
#include "CChannelTrackStatusViewAgent.h"
#include "CChannelTrackStatusWidget.h"
#include "CChannelTrackViewTabWidget.h"
#include "CChannelTrackViews.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CSignalChannelTrackButton.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "FixedScreenDpi.h"
#include "ShippedCatalogue.h"
#include "TrackingFrames.h"

using TrackingFrames::Channel;
using TrackingFrames::channelsOf;

namespace {

// Background expected while no satellite counts as used, even if some are tracked.
const QColor kRed(228, 28, 69);

// A tile attached to a connection whose brokerage writes to a recording
// device; frames reach the tile's agent through the brokerage as on a
// connection to COM1.
struct Rig
{
    // Members are destroyed in reverse order, so the tile goes first, then the connection it was
    // given, and last the device to which the brokerage holds a plain pointer.
    CRecordingDevice device;
    CConfig connection{QStringLiteral("COM9"), 0};
    CChannelTrackStatusWidget tile;
    quint8 portAddress = 0;

    // The order of calls counts: the device and port must be in place before requestLogs() writes
    // to them, and the satellite system is set before the configuration attaches the tile.
    explicit Rig(int system)
    {
        connection.brokerage()->setDevice(&device);
        connection.brokerage()->setPortName(QStringLiteral("COM1"));
        // A frame header carries the port address in one byte, so the low byte of the port value
        // is kept for the frames. The log requests use the full value.
        portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
        tile.setSatelliteSystem(system);
        tile.setWidgetId(QStringLiteral("CChannelTrackStatusWidget_X"));
        tile.setConfiguration(&connection);
        tile.requestLogs();
    }
    void route(const QByteArray& frame, int id)
    {
        connection.brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }
    void trackstat(const QList<Channel>& channels) { route(TrackingFrames::trackstat(channels, portAddress), 83); }
    void bestpos(quint32 type) { route(TrackingFrames::bestpos(type, portAddress), 42); }
    CChannelTrackStatusViewAgent* agent() const { return tile.agent(); }
    CChannelTrackViewBase* view(int tab) const
    {
        // Gives null if the page is not a track view. The index is the tab's position: 0 is the
        // carrier to noise page, 2 the Doppler page and 4 the last one.
        return qobject_cast<CChannelTrackViewBase*>(tile.tabWidget()->widget(tab));
    }
};

// Counts one kind of event reaching any of the watched widgets.
struct EventCounter : QObject
{
    QEvent::Type type;
    int count = 0;
    EventCounter(const QList<QWidget*>& widgets, QEvent::Type watched) : type(watched)
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            ++count;
        // Returning false lets the event carry on to its widget, so watching does not change what
        // the tile does.
        return false;
    }
};

} // namespace

class TestChannelTrackingTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // Loaded before the first Rig, whose constructor looks up a port value in the message
    // database.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void registeredMakerMakesAStatusTileOfOneSystem()
    {
        QVERIFY(registeredWidgetClassNames().contains("CChannelTrackStatusWidget"));
        std::unique_ptr<QWidget> widget(createRegisteredWidget("CChannelTrackStatusWidget"));
        QVERIFY(widget);
        QVERIFY(ConnectionWidgets::trackingStatus(widget.get()));
        QVERIFY(qobject_cast<IAbstractTrackingStatus*>(widget.get()));
        auto* tile = qobject_cast<IAbstractWidget*>(widget.get());
        QCOMPARE(tile->widgetCategory(), 2);
        // The order matters as well as the content:
        // requestsTrackstatThenBestposOnTheConnectionsPort() expects the logs to be requested and
        // cancelled in this sequence.
        QCOMPARE(tile->requiredLogs(), (QList<quint16>{83, 42}));
        QCOMPARE(qobject_cast<IAbstractTile*>(widget.get())->supportedSizes(),
                 (QList<GRIDSquaredTileSize>{eMediumTile, eFullViewTile}));
        QCOMPARE(widget->objectName(), QString("CChannelTrackStatusWidget"));
        // No agent yet: nothing to request, nothing to show.
        tile->requestLogs();
        tile->cancelLogs();
        qobject_cast<CChannelTrackStatusWidget*>(widget.get())->UpdateData();
    }

    void connectionMakesOneTilePerSupportedSystem()
    {
        CConfig connection("COM9", 0);
        // A model may list a system twice (NavIC); it still gets one tile.
        connection.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eNavICSystem,
                                               CGPSDataHelper::eLBandSystem, CGPSDataHelper::eNavICSystem});
        connection.createWidgets();
        QStringList navic;
        // Walks the whole list because findWidget() returns a single widget and could not reveal a
        // second tile with the same id.
        for (QObject* widget : connection.widgets())
            if (ConnectionWidgets::connectionWidget(widget)->widgetId() == "CChannelTrackStatusWidget_NAVIC")
                navic << "NAVIC";
        QCOMPARE(navic.size(), 1);
        auto* gps = qobject_cast<CChannelTrackStatusWidget*>(connection.findWidget("CChannelTrackStatusWidget_GPS"));
        auto* lband = qobject_cast<CChannelTrackStatusWidget*>(connection.findWidget("CChannelTrackStatusWidget_LBand"));
        QVERIFY(gps && lband);
        // Tiles stand in the order in which the connection lists its systems.
        QVERIFY(connection.widgets().indexOf(gps) < connection.widgets().indexOf(lband));
        QCOMPARE(gps->satelliteSystem(), 0);
        QVERIFY2(lband->agent() && lband->agent()->satelliteSystem() == 7,
                 "the system is known before the tile is attached");
        QCOMPARE(lband->titleText(), QString("L-BAND  Channel Tracking Status"));
        // The tiles end here, and with them the gps and lband pointers taken above.
        connection.deleteWidgets();
    }

    void requestsTrackstatThenBestposOnTheConnectionsPort()
    {
        Rig rig(0);
        const int port = CMessageDatabase::portValueByName("COM1_30");
        QCOMPARE(rig.device.writes.size(), 2);
        // Both logs are requested on time at a period of 1 second, so a tile refreshes once a
        // second on a live connection.
        QCOMPARE(rig.device.writes.at(0), LogRequest::binaryLog(83, eOnTime, port, 1.0, 0.0, 1));
        QCOMPARE(rig.device.writes.at(1), LogRequest::binaryLog(42, eOnTime, port, 1.0, 0.0, 1));
        rig.tile.cancelLogs();
        QCOMPARE(rig.device.writes.size(), 4);
        // Each log is cancelled on the same port it was requested for, again with 83 ahead of 42.
        QCOMPARE(rig.device.writes.at(2), LogRequest::binaryUnlog(83, port));
        QCOMPARE(rig.device.writes.at(3), LogRequest::binaryUnlog(42, port));
    }

    void systemTexts_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tileName");
        QTest::newRow("GPS") << 0 << "GPS Channel Tracking Status" << "GPS Tracking Status Tile";
        QTest::newRow("GLONASS") << 1 << "GLONASS Channel Tracking Status" << "GLONASS Tracking Status Tile";
        QTest::newRow("Galileo") << 3 << "Galileo Channel Tracking Status" << "Galileo Tracking Status Tile";
        QTest::newRow("NavIC") << 6 << "NAVIC Channel Tracking Status" << "NAVIC Tracking Status Tile";
        // The title has two spaces after L-BAND, which the comparison requires.
        QTest::newRow("L-band") << 7 << "L-BAND  Channel Tracking Status" << "L-BAND Tracking Status Tile";
        // A system number without a name gives an empty title but a tile name of one space.
        QTest::newRow("unknown") << 9 << "" << " ";
    }
    void systemTexts()
    {
        QFETCH(int, system);
        QFETCH(QString, title);
        QFETCH(QString, tileName);
        CChannelTrackStatusWidget tile;
        tile.setSatelliteSystem(system);
        QCOMPARE(tile.titleText(), title);
        QCOMPARE(tile.tileName(), tileName);
        // The icon is missing exactly when the title is empty, which is the row with system 9.
        QCOMPARE(tile.titleIcon().isNull(), title.isEmpty());
        QCOMPARE(tile.titleBackgroundColor(), CTheme::tileBackground());
        QCOMPARE(tile.titleTextColor(), QColor(Qt::white));
    }

    void pseudorangeRangeDependsOnTheSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<double>("maximum");
        // The lower limit is 10 for all eight systems; the upper one is 30 for these four and 50
        // for the four in the next loop.
        for (int system : {0, 1, 3, 7})
            QTest::newRow(qPrintable(QString::number(system))) << system << 30.0;
        for (int system : {2, 4, 5, 6})
            QTest::newRow(qPrintable(QString::number(system))) << system << 50.0;
    }
    void pseudorangeRangeDependsOnTheSystem()
    {
        QFETCH(int, system);
        QFETCH(double, maximum);
        CChannelTrackStatusWidget tile;
        tile.setSatelliteSystem(system);
        QCOMPARE(tile.ranges().pseudorangeMinimum, 10.0);
        QCOMPARE(tile.ranges().pseudorangeMaximum, maximum);
    }

    void gpsTileKeepsItsChannelsUnderAbsoluteNumbers()
    {
        Rig rig(0);
        // Eight GLONASS channels end the first block of 32; the GPS ones start the second.
        QList<Channel> log = channelsOf(1, 8, 1, 24);
        log += channelsOf(0, 12, 1, 0);
        rig.trackstat(log);
        const ChannelInfoMap map = rig.agent()->channelInfoMap();
        QCOMPARE(map.size(), 12);
        // The channel field repeats after 31, so the agent has to count the blocks. GLONASS fills
        // 24 to 31, then the GPS channels restart at 0 and are stored from 32 + 0 = 32 to 32 + 11
        // = 43.
        QCOMPARE(map.uniqueKeys().first(), 32u);
        QCOMPARE(map.uniqueKeys().last(), 43u);
        QCOMPARE(map.first().satelliteSystem, 0);
        QCOMPARE(map.first().signalName, QString("L1 C/A"));
        QCOMPARE(map.first().prn, 1u);
        QVERIFY(map.first().active);
        QCOMPARE(rig.agent()->trackedSatelliteCount(), quint8(12));
        // channelsOf() leaves the reject code at 0, so the twelve tracked satellites also count as
        // used.
        QCOMPARE(rig.agent()->usedSatelliteCountOrFlag(), quint8(12));
    }

    void trackstatWithoutTheSystemChangesOnlyTheCounts()
    {
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        rig.trackstat(channelsOf(0, 4));
        auto* bar = qobject_cast<CSignalChannelTrackButton*>(rig.view(0)->buttons().at(0))->bars().at(0);
        // Bars hold hundredths: the default 45.0 is stored as 4500.
        QCOMPARE(bar->value(), 4500);
        QCOMPARE(rig.tile.stateColor(), CTheme::tileBackground());
        QCOMPARE(rig.tile.tabWidget()->currentWidget()->palette().color(QPalette::Window), CTheme::tileBackground());

        rig.trackstat(channelsOf(1, 3));
        // A report with GLONASS channels alone empties the GPS tile's map and sets both counts to
        // 0, yet the bar keeps its 4500 and the colour does not turn red as it would for tracked
        // but unused satellites.
        QVERIFY(rig.agent()->channelInfoMap().isEmpty());
        QCOMPARE(rig.agent()->trackedSatelliteCount(), quint8(0));
        QCOMPARE(rig.agent()->usedSatelliteCountOrFlag(), quint8(0));
        QCOMPARE(bar->value(), 4500);
        QCOMPARE(rig.tile.stateColor(), CTheme::tileBackground());

        // In the one-cell size the counter follows every update.
        rig.tile.changeSize(eOneCellTile, QSize(75, 75), connectionContext());
        // The one-cell size has a scene class of its own with a counter in place of bars, so the
        // bar pointer from the medium view is not used from here on.
        auto* cell = qobject_cast<CChannelTrackStatusDetailedSmallSizeScene*>(rig.tile.currentScene());
        QVERIFY(cell);
        rig.trackstat(channelsOf(0, 6));
        QCOMPARE(cell->countLabel()->text(), QString("6/6"));
    }

    // A size taken after the receiver's TRACKSTAT (the tile grown from one
    // cell, the full view opened, the tile placed after a reconnect) shows its
    // channels at once: a paused playback sends no more.
    void sizeTakenAfterTheReportsShowsThem_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("one cell, then 4 x 4") << int(eOneCellTile) << int(eMediumTile);
        QTest::newRow("one cell, then full view") << int(eOneCellTile) << int(eFullViewTile);
        // eNoTileSize stands for a tile that has had no changeSize() call before the report; the
        // test skips the first call for it.
        QTest::newRow("not yet placed, then 4 x 4") << int(eNoTileSize) << int(eMediumTile);
    }
    void sizeTakenAfterTheReportsShowsThem()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        Rig rig(0);
        if (before != eNoTileSize)
            rig.tile.changeSize(GRIDSquaredTileSize(before), QSize(75, 75), connectionContext());
        // The only report of the test. Whatever the tile shows after the next size change has to
        // come from what was kept, not from new data.
        rig.trackstat(channelsOf(0, 4));
        rig.tile.changeSize(GRIDSquaredTileSize(after), after == eMediumTile ? QSize(315, 315) : QSize(1000, 700), connectionContext());
        QVERIFY2(!rig.view(0)->buttons().isEmpty(), "the channels are shown");
        auto* bar = qobject_cast<CSignalChannelTrackButton*>(rig.view(0)->buttons().at(0))->bars().at(0);
        QCOMPARE(bar->value(), 4500);
        // The status text in the title is checked for the full view, where four default channels
        // read as 4/4.
        if (after == eFullViewTile)
            QCOMPARE(rig.tile.titleStatus(), QString("Satellites 4/4"));
    }

    void unusedSatellitesTurnTheMediumTileRed()
    {
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // Before any data the pages already have the tile's colour.
        for (int page = 0; page < rig.tile.tabWidget()->count(); ++page)
            QCOMPARE(rig.tile.tabWidget()->widget(page)->palette().color(QPalette::Window), CTheme::tileBackground());
        QList<Channel> rejected = channelsOf(0, 3);
        for (Channel& c : rejected)
            c.reject = 1;
        rig.trackstat(rejected);
        QCOMPARE(rig.tile.stateColor(), kRed);
        QCOMPARE(rig.tile.currentScene()->backgroundBrush().color(), kRed);
        QCOMPARE(rig.tile.tabWidget()->currentWidget()->palette().color(QPalette::Window), kRed);
        // Page 4 has not been the current one so far, which shows that the colour goes to hidden
        // pages too.
        QVERIFY2(rig.tile.tabWidget()->widget(4)->palette().color(QPalette::Window) == kRed,
                 "a page switched to later shows the state colour at once");
        QCOMPARE(rig.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());

        // Laid out again, through the full view and back, with no data flowing:
        // the pages keep the state's colour, not the default white.
        rig.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // The same size is set a second time on purpose, as laying out again without a change of
        // size must keep the colours too.
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        for (int page = 0; page < rig.tile.tabWidget()->count(); ++page)
            QCOMPARE(rig.tile.tabWidget()->widget(page)->palette().color(QPalette::Window), kRed);
        QCOMPARE(rig.tile.currentScene()->backgroundBrush().color(), kRed);
    }

    void sbasStatusCountsTheSbasSolution()
    {
        Rig rig(2);
        rig.tile.changeSize(eFullViewTile, QSize(600, 400), connectionContext());
        // The spies start after changeSize(), so they hold what the reports cause and nothing from
        // the layout.
        QSignalSpy status(CWidgetNotices::of(&rig.tile), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(&rig.tile), &CWidgetNotices::updateBackgroundColor);
        rig.trackstat(channelsOf(2, 3));
        // The channels carry reject code 0, yet the SBAS tile reports none as used: its first
        // figure comes from the BESTPOS solution type, the second from TRACKSTAT.
        QCOMPARE(rig.tile.titleStatus(), QString("Satellites 0/3"));
        QCOMPARE(colour.last().at(0).value<QColor>(), kRed);

        // Type 18 counts as one used satellite and type 16 as none, so the text goes from 1/3 back
        // to 0/3 and the background from the tile colour to red.
        rig.bestpos(18);
        QCOMPARE(status.last().at(0).toString(), QString("Satellites 1/3"));
        QCOMPARE(colour.last().at(0).value<QColor>(), CTheme::tileBackground());
        rig.bestpos(16);
        QCOMPARE(rig.tile.titleStatus(), QString("Satellites 0/3"));
        QCOMPARE(colour.last().at(0).value<QColor>(), kRed);
    }

    void lbandSolutionTypes_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<int>("flag");
        // These eight types set the flag. Type 70 in the loop below lies between them and does
        // not, so a plain check for 68 to 80 would be wrong.
        for (quint32 type : {68u, 69u, 73u, 74u, 77u, 78u, 79u, 80u})
            QTest::newRow(qPrintable(QString::number(type))) << type << 1;
        for (quint32 type : {70u, 18u, 16u, 50u})
            QTest::newRow(qPrintable(QString::number(type))) << type << 0;
    }
    void lbandSolutionTypes()
    {
        QFETCH(quint32, type);
        QFETCH(int, flag);
        Rig lband(7);
        lband.bestpos(type);
        // QCOMPARE wants the same type on both sides; the count is a quint8, so it is cast to
        // match the int column.
        QCOMPARE(int(lband.agent()->usedSatelliteCountOrFlag()), flag);
        // Other tiles take their figure from TRACKSTAT only.
        Rig gps(0);
        gps.bestpos(type);
        QCOMPARE(int(gps.agent()->usedSatelliteCountOrFlag()), 0);
    }

    void dopplerAndLockTimeRanges_data()
    {
        QTest::addColumn<QList<float>>("dopplers");
        QTest::addColumn<QList<float>>("lockTimes");
        QTest::addColumn<float>("dopplerMaximum");
        QTest::addColumn<float>("lockTimeMaximum");
        // Doppler limits are in kHz and go up to the next multiple of 3: 2500 Hz gives 3, 4100 Hz
        // gives 6, and 9000 Hz stays at 9. Lock time limits are whole thousands of seconds turned
        // into hours, so 2500.4 s gives 3000 / 3600.
        QTest::newRow("2500 Hz") << QList<float>{2500.0f} << QList<float>{2500.4f} << 3.0f << 3000.0f / 3600.0f;
        // The axis is symmetric: a receding satellite's -9 kHz needs -9 ... 9 as well.
        QTest::newRow("2500 Hz and -9000 Hz")
            << QList<float>{2500.0f, -9000.0f} << QList<float>{2500.4f} << 9.0f << 3000.0f / 3600.0f;
        QTest::newRow("4100 Hz") << QList<float>{4100.0f} << QList<float>{0.0f} << 6.0f << 1000.0f / 3600.0f;
        // Lock time is rounded to whole seconds before the step is chosen, and an exact thousand
        // moves on to the next one: 999.6 becomes 1000 and then 2000, just as 0 becomes 1000 in
        // the row above.
        QTest::newRow("9000 Hz") << QList<float>{9000.0f} << QList<float>{999.6f} << 9.0f << 2000.0f / 3600.0f;
    }
    void dopplerAndLockTimeRanges()
    {
        QFETCH(QList<float>, dopplers);
        QFETCH(QList<float>, lockTimes);
        QFETCH(float, dopplerMaximum);
        QFETCH(float, lockTimeMaximum);
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QList<Channel> log;
        for (int i = 0; i < dopplers.size(); ++i) {
            Channel c;
            c.prn = quint16(i + 1);
            c.channel = i;
            c.doppler = dopplers.at(i);
            // The row with two Dopplers has a single lock time, so the second channel falls back
            // to 0.
            c.lockTime = lockTimes.value(i, 0.0f);
            log << c;
        }
        rig.trackstat(log);
        // The lower limit mirrors the upper one even when the Dopplers have one sign, while the
        // lock time axis starts at 0.
        QCOMPARE(rig.tile.ranges().dopplerMinimum, -dopplerMaximum);
        QCOMPARE(rig.tile.ranges().dopplerMaximum, dopplerMaximum);
        QCOMPARE(rig.tile.ranges().lockTimeMinimum, 0.0f);
        QCOMPARE(rig.tile.ranges().lockTimeMaximum, lockTimeMaximum);
    }

    void dopplerAxisFollowsTheDataAfterAWideReport()
    {
        // An untimed receiver's first report can carry a Doppler near 18 kHz;
        // the axis must come back to the data once the reports are sane.
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // Brings the Doppler page to the front before the reports, so its axis labels follow the
        // data.
        rig.tile.tabWidget()->setCurrentIndex(2);
        QList<Channel> log = channelsOf(0, 3);
        // One channel is enough to widen the axis for the whole page: 17.5 kHz rounds up to 18.
        log[1].doppler = 17500.0f;
        rig.trackstat(log);
        QCOMPARE(rig.view(2)->axisValueLabels().last()->text(), QString("18"));
        for (Channel& c : log)
            c.doppler = 2000.0f;
        // The narrower range is expected after three ordinary reports, not necessarily after the
        // first.
        for (int i = 0; i < 3; ++i)
            rig.trackstat(log);
        QCOMPARE(rig.tile.ranges().dopplerMaximum, 3.0f);
        // The range has to arrive in three places: the tile's ranges, the view's limits and the
        // axis labels.
        QCOMPARE(rig.view(2)->rangeMaximum(), 3.0);
        QCOMPARE(rig.view(2)->axisValueLabels().last()->text(), QString("3"));
        QCOMPARE(rig.view(2)->axisValueLabels().first()->text(), QString("-3"));
        auto* dual = qobject_cast<CSignalChannelTrackButtonDual*>(rig.view(2)->buttons().at(1));
        // The Doppler bars hold hundredths of a kHz: the 3 kHz limit is 300 and the channel's 2000
        // Hz is 200. A positive Doppler fills the upward bar.
        QCOMPARE(dual->upwardBars().at(0)->maximum(), 300);
        QCOMPARE(dual->upwardBars().at(0)->value(), 200);
    }

    void repeatedReportsRestyleNothing()
    {
        // A style sheet set on the bar frame restyles every bar in it, and a
        // palette set on a page repaints it: the tile does either only when
        // the state it shows changes, not with every TRACKSTAT.
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        rig.tile.show();
        const QList<Channel> log = channelsOf(0, 6, 2);
        // The first report does the initial styling, which is why the counters are created after
        // it.
        rig.trackstat(log);
        QFrame* frame = rig.view(0)->barFrame();
        // With two signals to a channel, index 1 is the bar of the second signal.
        QWidget* bar = qobject_cast<CSignalChannelTrackButton*>(rig.view(0)->buttons().at(0))->bars().at(1);
        QWidget* page = rig.tile.tabWidget()->currentWidget();
        EventCounter styles({frame, bar}, QEvent::StyleChange);
        EventCounter palettes({page, rig.tile.footer()}, QEvent::PaletteChange);
        for (int i = 0; i < 10; ++i)
            rig.trackstat(log);
        QCOMPARE(styles.count, 0);
        QCOMPARE(palettes.count, 0);

        QList<Channel> rejected = log;
        for (Channel& c : rejected)
            c.reject = 1;
        // The measurements are the same as before and only the reject code differs, so the
        // restyling counted below comes from the change of state.
        rig.trackstat(rejected);
        QVERIFY2(styles.count > 0, "the frame shows the new state");
        QVERIFY2(palettes.count > 0, "the page and footer show the new state");
        QCOMPARE(frame->styleSheet().contains(QColor(219, 210, 228).name()), true);
        QCOMPARE(page->palette().color(QPalette::Window), kRed);
        // Zeroed after the change, so the second loop checks that a red tile stays as quiet under
        // repeated reports as a normal one.
        styles.count = 0;
        palettes.count = 0;
        for (int i = 0; i < 5; ++i)
            rig.trackstat(rejected);
        QCOMPARE(styles.count, 0);
        QCOMPARE(palettes.count, 0);
    }

    void repeatedReportsRepaintAndLayOutNothing()
    {
        // The same TRACKSTAT again changes no pixel of the tile: nothing of it
        // is painted again and nothing is laid out again; a changed value
        // repaints the tile.
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        rig.tile.show();
        // Paint events arrive once the window is exposed; without the wait, a count of 0 paints
        // would say nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.tile));
        const QList<Channel> log = channelsOf(0, 6, 2);
        rig.trackstat(log);
        // BESTPOS is part of the repeated traffic, so it is sent once beforehand like TRACKSTAT;
        // otherwise its first arrival would fall into the counted part.
        rig.bestpos(16);
        QWidget* viewport = rig.tile.graphicsView()->viewport();
        QList<QWidget*> all = rig.tile.container()->findChildren<QWidget*>();
        // findChildren() goes through the descendants but does not return the container itself, so
        // it is added here along with the viewport.
        all << viewport << rig.tile.container();
        QCoreApplication::processEvents();
        // Lets paints and layouts still pending from the first report finish before the counters
        // are installed.
        QTest::qWait(50);
        EventCounter paints({viewport}, QEvent::Paint);
        EventCounter layouts(all, QEvent::LayoutRequest);
        EventCounter polishes(all, QEvent::Polish);
        for (int i = 0; i < 5; ++i) {
            rig.trackstat(log);
            rig.bestpos(16);
            // Layout requests are posted events, so the loop has to run after each pair of reports
            // for them to be delivered and counted.
            QCoreApplication::processEvents();
        }
        QTest::qWait(50);
        QCOMPARE(paints.count, 0);
        QCOMPARE(layouts.count, 0);
        QCOMPARE(polishes.count, 0);

        QList<Channel> stronger = log;
        for (Channel& c : stronger)
            c.cno += 5.0f;
        rig.trackstat(stronger);
        // Painting happens later from the event loop, so the check retries until a paint arrives.
        QTRY_VERIFY2(paints.count > 0, "a changed bar is painted");
        // Even a changed value must not polish a widget again: new bar lengths need a repaint and
        // no new style.
        QCOMPARE(polishes.count, 0);
    }

    void emptyTileSaysItWaitsForData()
    {
        // A BeiDou tile whose receiver tracks no BeiDou channel yet.
        Rig rig(4);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QLabel* waiting = rig.tile.waitingLabel();
        // The tile is not shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the label would appear once its container does.
        QVERIFY(waiting->isVisibleTo(rig.tile.container()));
        QCOMPARE(waiting->text(), QString("Waiting for BEIDOU tracking data"));
        QVERIFY(waiting->geometry().top() > 0);
        QVERIFY(rig.tile.tabWidget()->geometry().contains(waiting->geometry()));
        rig.trackstat(channelsOf(0, 4));
        // A report did arrive, but what removes the label is a channel of the tile's own system,
        // not the arrival of data.
        QVERIFY2(waiting->isVisibleTo(rig.tile.container()), "GPS channels are no BeiDou data");
        rig.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QVERIFY(waiting->isVisibleTo(rig.tile.container()));
        rig.trackstat(channelsOf(4, 4));
        QVERIFY(!waiting->isVisibleTo(rig.tile.container()));
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // Once data has come, a change of size does not bring the label back.
        QVERIFY(!waiting->isVisibleTo(rig.tile.container()));
    }

    void fullViewShowsEveryTextWhole_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("resizedTo");
        // A default QSize is invalid, which the test takes to mean that the tile keeps the size it
        // opened with.
        QTest::newRow("96 DPI, as opened") << 96 << QSize();
        QTest::newRow("96 DPI, smallest window") << 96 << QSize(1150, 650);
        QTest::newRow("144 DPI, as opened") << 144 << QSize();
        QTest::newRow("144 DPI, smallest window") << 144 << QSize(1150, 650);
    }
    void fullViewShowsEveryTextWhole()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, resizedTo);
        // Set up before the Rig so that the widgets are created under this DPI, and destroyed
        // after them because locals end in reverse order.
        const FixedScreenDpi fixedDpi(dpi);
        Rig rig(0);
        rig.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        rig.tile.show();
        rig.trackstat(channelsOf(0, 12, 2));
        if (resizedTo.isValid()) {
            rig.tile.resize(resizedTo);
            // Sent again so that the bars and labels are laid out for the new size before they are
            // measured.
            rig.trackstat(channelsOf(0, 12, 2));
        }
        QTabBar* tabs = rig.tile.tabWidget()->tabBar();
        // The size hint is the width the tab bar needs to show its tabs unshortened; if it exceeds
        // the tile, Qt adds scroll arrows.
        QVERIFY2(tabs->sizeHint().width() <= rig.tile.width(), "all five tabs within the window, no scroll arrows");
        const QFontMetrics tabMetrics(tabs->font());
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(tabMetrics.horizontalAdvance(tabs->tabText(i)) <= tabs->tabRect(i).width(),
                     qPrintable(tabs->tabText(i)));
        CChannelTrackViewBase* view = rig.view(0);
        // Child geometries are relative to their parent, so the page rectangle starts at 0, 0 and
        // not at the view's own position.
        const QRect page(QPoint(0, 0), view->size());
        QVERIFY2(page.contains(view->legendFrame()->geometry()), "the legend's right column inside the page");
        QVERIFY2(page.contains(view->channelLabels().first()->geometry()), "the channel row above the bottom");
        for (QLabel* title : view->findChildren<QLabel*>()) {
            if (title->text() == QLatin1String("Channel") || title->text() == QLatin1String("PRN"))
                QVERIFY2(title->fontMetrics().boundingRect(title->text()).width() <= title->width(),
                         qPrintable(title->text()));
        }
    }

    void corruptChannelValuesKeepTheBarsInRange()
    {
        Rig rig(0);
        rig.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QList<Channel> log = channelsOf(0, 2);
        // These values exceed what a bar's int range can hold, and 1.0e300 would not even fit a
        // float. Converting such a number to int without a limit is undefined in C++, so it has to
        // be bounded beforehand.
        log[0].cno = 1.0e30f;
        log[0].doppler = 3.0e38f;
        log[0].lockTime = 3.0e38f;
        log[0].residual = std::numeric_limits<float>::quiet_NaN();
        log[0].pseudorange = 1.0e300;
        log[1].cno = -std::numeric_limits<float>::infinity();
        rig.trackstat(log);
        // An infinite or NaN limit would spoil the scaling of each bar drawn against it.
        QVERIFY(std::isfinite(rig.tile.ranges().lockTimeMaximum));
        for (int tab = 0; tab < 5; ++tab) {
            // Every tab becomes the current one in turn and gets its own report, so the extreme
            // values pass through all five views.
            rig.tile.tabWidget()->setCurrentIndex(tab);
            rig.trackstat(log);
        }
        auto* cno = qobject_cast<CSignalChannelTrackButton*>(rig.view(0)->buttons().at(0))->bars().at(0);
        // The outcome is a limit and not a dropped value: 1.0e30 fills the bar, and minus infinity
        // leaves it at its minimum.
        QCOMPARE(cno->value(), cno->maximum());
        auto* low = qobject_cast<CSignalChannelTrackButton*>(rig.view(0)->buttons().at(1))->bars().at(0);
        QCOMPARE(low->value(), low->minimum());
    }

    void fullViewForcesItsSize()
    {
        CChannelTrackStatusWidget tile;
        tile.setSatelliteSystem(0);
        tile.changeSize(eFullViewTile, QSize(500, 300), connectionContext());
        // The requested 500 by 300 is overruled in full view, which opens at 1200 by 800 and
        // cannot be made smaller than 1150 by 650.
        QCOMPARE(tile.size(), QSize(1200, 800));
        QCOMPARE(tile.minimumSize(), QSize(1150, 650));
        QCOMPARE(tile.tileSize(), eFullViewTile);
        QVERIFY(tile.footer()->isHidden());
        QCOMPARE(tile.tabWidget()->tabText(0), QString("Carrier/Noise Ratio"));
        tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        // The minimum has to be lifted on the way back, because Qt would otherwise hold the tile
        // at 1150 by 650 and the medium size could not be reached.
        QCOMPARE(tile.minimumSize(), QSize(0, 0));
        QCOMPARE(tile.size(), QSize(315, 315));
        // The pages leave 35 of the 315 pixel height free. Tab texts are shortened as well:
        // Carrier/Noise Ratio becomes CNO.
        QCOMPARE(tile.tabWidget()->size(), QSize(315, 280));
        QCOMPARE(tile.tabWidget()->tabText(0), QString("CNO"));
        // A size without a scene keeps the previous one on screen.
        QGraphicsScene* medium = tile.currentScene();
        tile.changeSize(eLargeTile, QSize(635, 635), connectionContext());
        // currentScene() is null for a size that has no scene.
        QVERIFY(!tile.currentScene());
        QVERIFY(medium);
    }

    void oneCellSceneShowsUsedAndTracked()
    {
        CChannelTrackStatusDetailedSmallSizeScene scene;
        scene.setTrackingCount(0, 0);
        QCOMPARE(scene.countLabel()->text(), QString("0/0"));
        // The first number decides the colour. With 0 used the cell is red, whether 0 or 9
        // satellites are tracked; 5 of 9 is enough for the normal background.
        QCOMPARE(scene.backgroundBrush().color(), kRed);
        scene.setTrackingCount(5, 9);
        QCOMPARE(scene.countLabel()->text(), QString("5/9"));
        QCOMPARE(scene.backgroundBrush().color(), CTheme::tileBackground());
        QCOMPARE(scene.captionLabel()->palette().color(QPalette::WindowText), CTheme::labelBackgroundGreen());
        QCOMPARE(scene.countLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(scene.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        // Goes back from normal to red so that the caption and footer are seen to change in both
        // directions, not just from their initial state.
        scene.setTrackingCount(0, 9);
        QCOMPARE(scene.backgroundBrush().color(), kRed);
        QCOMPARE(scene.captionLabel()->palette().color(QPalette::WindowText), CTheme::labelBackgroundRed());
        QCOMPARE(scene.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());
    }

    void sceneFactoryHasThreeSizes()
    {
        CChannelTrackStatusGraphicsSceneFactory factory;
        QVERIFY(factory.scene(eOneCellTile));
        QVERIFY(factory.scene(eMediumTile));
        QVERIFY(factory.scene(eFullViewTile));
        // Null is the factory's answer for sizes without a scene, so callers have to check for it.
        for (int size : {1, 3, 4, 6})
            QVERIFY(!factory.scene(size));
        // The system is set after scenes were already requested, and those obtained afterwards
        // must still report 6.
        factory.setSatelliteSystem(6);
        QCOMPARE(qobject_cast<CChannelTrackStatusDetailedLargeSizeScene*>(factory.scene(eMediumTile))->satelliteSystem(), 6);
        auto* cell = qobject_cast<CChannelTrackStatusDetailedSmallSizeScene*>(factory.scene(eOneCellTile));
        QCOMPARE(cell->satelliteSystem(), 6);
        // ReturnByValue selects the QLabel overload that returns a QPixmap rather than a pointer,
        // so an unset icon appears as a null pixmap.
        QVERIFY(!cell->footer()->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(cell->footer()->textLabel()->text().startsWith("NAV"));
    }
};

// Supplies main() with an application object. The moc include stays below the class because its
// Q_OBJECT code needs the full declaration.
QTEST_MAIN(TestChannelTrackingTile)
#include "tst_channeltrackingtile.moc"
