/*
 * Checks the position tile from the outside: which logs it requests and releases, how its title,
 * footer and scene colours follow the solution status, and what each size shows. Most cases build
 * a TileFixture, whose constructor joins a recording device, a connection and the tile and then
 * requests the logs. From there resize() selects the scene and route() sends an encoded frame
 * through the brokerage to the tile. Cases use both orders on purpose: data that arrives before a
 * size is opened must be shown when it opens, and data that arrives later must update the open
 * scene. The message catalogue is loaded once, before the first case.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>

#include <limits>

#include "CConfig.h"
#include "CDebugCapture.h"
#include "CDetailedLargeSizePositionWidget.h"
#include "CDetailedMediumSizePositionWidget.h"
#include "CFooter.h"
#include "CFullViewSizePositionWidget.h"
#include "CMessageDatabase.h"
#include "CPositionGraphicsSceneFactory.h"
#include "CPositionGraphicsView.h"
#include "CPositionWidget.h"
#include "CPositionWidgetViewAgent.h"
#include "CPositionXLargeWidget.h"
#include "CWidgetNotices.h"
#include "CXtraLargeSizePositionWidget.h"
#include "CPositionFullViewWidget.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "LogRequests.h"
#include "PositionTestFixtures.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionTest;

namespace {

// Title and scene background expected for a solution that is not computed. The footer turns a
// different, paler red, so it is compared with its own value.
const QColor kRed(228, 28, 69);
// Device kind for connections whose brokerage is given a CRecordingDevice by the test itself
// through setDevice().
constexpr int kNoDeviceKind = 99;

// Reads the colour from the palette rather than from pixels, so the tile need not be shown or
// painted first.
QColor footerColour(CPositionWidget& tile)
{
    return tile.footer()->palette().color(QPalette::Window);
}

// A graphics item belongs to one scene at a time, so the proxy's scene() tells which size holds
// the footer at the moment.
QGraphicsProxyWidget* footerProxy(CPositionWidget& tile)
{
    return tile.footer()->graphicsProxyWidget();
}

// A tile attached to a connection whose brokerage writes to a recording
// device on COM1, as CConfig::createWidgets attaches it.
struct TileFixture
{
    // Members are destroyed in reverse order: the tile goes first, then the connection, and last
    // the device that the brokerage was given a pointer to. Keep this order when adding members.
    CRecordingDevice device;
    CConfig config{QStringLiteral("position"), kNoDeviceKind};
    CPositionWidget tile;

    // The order matters. Device, port name and constellations are set before the tile gets the
    // connection, and requestLogs() comes last because a tile without a configuration only reports
    // that it has no agent and requests nothing.
    explicit TileFixture(QList<CGPSDataHelper::eSatSystem> systems = {CGPSDataHelper::eGPSSystem})
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        config.setSupportedConstellations(systems);
        tile.setWidgetId(QStringLiteral("CPositionWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
    }
    void route(const QByteArray& frame)
    {
        // The message ID sits little-endian in bytes 4 and 5, so a frame needs at least six bytes.
        // For ID 1194 the bytes are 0xAA and 0x04: 170 + (4 << 8) = 1194. The quint8 casts keep a
        // byte such as 0xAA from being sign-extended where char is signed.
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        config.brokerage()->routeToBroker(frame, id, eBinaryMessage);
        // The tile takes the rows from the event loop (queued).
        QCoreApplication::processEvents();
    }
    // Takes the two steps of a size switch together: changeSize() brings in the scene and the
    // pixel size, setTileSize() records which grid size the tile now has. The area is square here;
    // cases that need another shape call changeSize() themselves.
    void resize(GRIDSquaredTileSize size, int side)
    {
        tile.changeSize(size, QSize(side, side), connectionContext());
        tile.setTileSize(size);
    }
};

// A default position in which only the solution status differs, so a colour or title change can
// come from nothing else in the frame.
BestPos withStatus(quint32 status)
{
    BestPos p;
    p.solutionStatus = status;
    return p;
}

// Status codes as the frame carries them. The tile's title spells them out: 0 gives "Solution :
// Computed" and 1 gives "Solution : Insufficient Obs".
constexpr quint32 kComputed = 0;
constexpr quint32 kInsufficientObs = 1;

} // namespace

// Qt Test runs the private slots in the order they are declared. Each case makes its own tile, so
// only the catalogue and the application font are shared between them.
class TestPositionTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // A failed check here keeps Qt Test from running the cases, so none of them runs without a
    // catalogue.
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        // The application's own font, as start-up sets it, so the pictures look as in the program.
        initWidgetResources();
        // A font that cannot be loaded gives the ID -1 and therefore an empty family list; the
        // default font then stays in use and the cases still run.
        const int roboto = QFontDatabase::addApplicationFont(QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(roboto);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first(), 9));
    }
    void cleanupTestCase() { m_database.clear(); }

    void registeredByClassName()
    {
        // The widget is created from its class name alone, so this also proves that the class is
        // registered. The unique_ptr owns it and `tile` is only a second view of the same object.
        std::unique_ptr<QWidget> widget(createRegisteredWidget(QStringLiteral("CPositionWidget")));
        auto* tile = qobject_cast<CPositionWidget*>(widget.get());
        QVERIFY(tile);
        // No parent may own the widget, or both the parent and the unique_ptr would delete it.
        QVERIFY(!tile->parent());
        // These casts succeed only if the class declares the interfaces to Qt's meta-object
        // system; inheriting from them is not enough.
        QVERIFY(qobject_cast<IAbstractWidget*>(widget.get()));
        QVERIFY(qobject_cast<IAbstractTile*>(widget.get()));
        QCOMPARE(tile->titleText(), QString("Position"));
        QVERIFY(!tile->titleIcon().isNull());
        QCOMPARE(tile->tileName(), QString("Position Tile"));
        QCOMPARE(tile->widgetCategory(), 2);
        QCOMPARE(tile->requiredLogs(), (QList<quint16>{101, 1194, 42}));
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eSmallTile, eMediumTile, eLargeTile}));
        // Supporting three sizes does not mean having one: the size stays unset until
        // setTileSize(), and the previous size is an invalid QSize.
        QCOMPARE(tile->tileSize(), eNoTileSize);
        QCOMPARE(tile->titleTextColor(), QColor(255, 255, 255));
        QCOMPARE(tile->titleStatusTextColor(), QColor(255, 255, 255));
        QVERIFY(!tile->previousSize().isValid());
        QVERIFY(tile->caption().isEmpty());
    }

    // Goes through createWidgets() instead of the fixture, so it covers the lookup by widget ID
    // and the log requests that follow from creation.
    void connectionCreatesTheTileAndItRequestsItsLogs()
    {
        CRecordingDevice device;
        CConfig config(QStringLiteral("position"), kNoDeviceKind);
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        config.createWidgets();
        auto* tile = qobject_cast<CPositionWidget*>(config.findWidget(QStringLiteral("CPositionWidget")));
        QVERIFY(tile);
        QCOMPARE(tile->widgetId(), QString("CPositionWidget"));
        QList<quint16> logged;
        for (const QByteArray& write : qAsConst(device.writes)) {
            // Writes other than log requests are passed over. In a request the message ID is at
            // offset 4 and the ID of the wanted log at offset 32, which is four bytes into the
            // body behind a 28-byte header.
            if (qFromLittleEndian<quint16>(write.constData() + 4) == LogRequest::kLogMessageId)
                logged.append(qFromLittleEndian<quint16>(write.constData() + 32));
        }
        // Every other registered tile is made too and asks for its own logs;
        // a log another tile asked for first is not requested again.
        for (quint16 id : {101, 1194, 42})
            QVERIFY2(logged.contains(id), qPrintable(QString::number(id)));
        config.deleteWidgets();
    }

    void cancelReleasesTheLogsInTheSameOrder()
    {
        TileFixture f;
        // Drops the requests made by the fixture's constructor, so whatever is recorded from here
        // on was written by cancelLogs().
        f.device.writes.clear();
        f.tile.cancelLogs();
        QList<quint16> released;
        for (const QByteArray& write : qAsConst(f.device.writes)) {
            // Checked for every write: anything but an unlog message fails the case, so the list
            // below is the complete output and its order is exact.
            QCOMPARE(qFromLittleEndian<quint16>(write.constData() + 4), LogRequest::kUnlogMessageId);
            released.append(qFromLittleEndian<quint16>(write.constData() + 32));
        }
        QCOMPARE(released, (QList<quint16>{101, 1194, 42}));
    }

    // Uses a bare tile, without the fixture, because the fixture always sets a configuration. The
    // expected count of two covers one request and one cancel; neither may crash or stay silent.
    void withoutAgentNothingIsRequested()
    {
        CPositionWidget tile;
        CDebugCapture debug;
        tile.requestLogs();
        tile.cancelLogs();
        QCOMPARE(debug.messages().count("No Agent interface is being created for the Position Widget"), 2);
    }

    // Having no position yet is not an error: the title stays empty and the colours are those of a
    // good solution, although no status has been received.
    void beforeTheFirstBestPosTheTileIsGood()
    {
        TileFixture f;
        f.resize(eSmallTile, 155);
        QVERIFY(f.tile.titleStatus().isEmpty());
        QCOMPARE(f.tile.titleBackgroundColor(), CTheme::tileBackground());
        QCOMPARE(footerColour(f.tile), CTheme::footerBackgroundGreen());
    }

    void badSolutionTurnsTheTileRedOutsideTheFullViewSilently()
    {
        TileFixture f;
        f.resize(eMediumTile, 315);
        // The spies watch the notices a full view sends outwards. Outside the full view the tile
        // recolours only itself, so both counts must still be 0 after the bad solution.
        QSignalSpy status(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateBackgroundColor);
        f.route(bestPosFrame(withStatus(kInsufficientObs)));
        QCOMPARE(f.tile.titleStatus(), QString("Solution : Insufficient Obs"));
        QCOMPARE(f.tile.titleBackgroundColor(), kRed);
        QCOMPARE(footerColour(f.tile), QColor(230, 134, 163));
        QCOMPARE(f.tile.currentPositionScene()->graphicsScene()->backgroundBrush().color(), kRed);
        QCOMPARE(status.count(), 0);
        QCOMPARE(colour.count(), 0);

        // The way back matters as much: a computed solution must undo the red in title and footer.
        // The good colours are written out as numbers here instead of being taken from CTheme.
        f.route(bestPosFrame(withStatus(kComputed)));
        QCOMPARE(f.tile.titleStatus(), QString("Solution : Computed"));
        QCOMPARE(f.tile.titleBackgroundColor(), QColor(0, 147, 143));
        QCOMPARE(footerColour(f.tile), QColor(164, 180, 185));
    }

    void fullViewTitleFollowsTheSolution()
    {
        TileFixture f;
        f.resize(eMediumTile, 315);
        f.resize(eFullViewTile, 1200);
        // Created after the size switches, so notices sent while the full view opens are not
        // counted and the first frame must account for exactly one status update.
        QSignalSpy status(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateBackgroundColor);
        f.route(bestPosFrame(withStatus(kInsufficientObs)));
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.last().at(0).toString(), QString("Solution : Insufficient Obs"));
        QCOMPARE(colour.last().at(0).value<QColor>(), kRed);
        f.route(bestPosFrame(withStatus(kComputed)));
        QCOMPARE(status.last().at(0).toString(), QString("Solution : Computed"));
        QCOMPARE(colour.last().at(0).value<QColor>(), QColor(0, 147, 143));
    }

    void fullViewPanelIsCurrentWhenItOpens()
    {
        TileFixture f;
        f.resize(eSmallTile, 155);
        BestPos p;
        p.latitude = -33.5;
        // The position arrives while the small scene is showing. The full view opened afterwards
        // gets no frame of its own, so its text can only come from the position the tile has kept.
        f.route(bestPosFrame(p));
        f.resize(eFullViewTile, 1200);
        auto* scene = dynamic_cast<CFullViewSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(scene);
        // Labels are found by object name. The latitude is written with eight decimals and a
        // degree sign, so -33.5 becomes -33.50000000 followed by the sign.
        QCOMPARE(scene->panel()->findChild<QLabel*>("m_latValue")->text(), QString("-33.50000000\u00B0"));
        QCOMPARE(f.tile.graphicsView()->scene(), scene->graphicsScene());
    }

    // A position, height or age the receiver gave as no number reads "NA" in
    // every size, without a degree sign, metres or seconds behind it.
    void valuesThatCannotBeShownReadNaWithoutAUnit()
    {
        TileFixture f;
        BestPos p;
        p.latitude = std::numeric_limits<double>::quiet_NaN();
        p.longitude = std::numeric_limits<double>::infinity();
        p.height = -std::numeric_limits<double>::infinity();
        p.solutionAge = std::numeric_limits<float>::quiet_NaN();
        p.differentialAge = std::numeric_limits<float>::infinity();
        p.latitudeSd = std::numeric_limits<float>::quiet_NaN();
        // Routed before any size is chosen, so each of the four scenes below has to take the
        // stored position when it opens.
        f.route(bestPosFrame(p));
        const QString na = QStringLiteral("NA");

        f.resize(eSmallTile, 155);
        // The scene classes are named one step larger than the tiles they serve: the small tile
        // shows the "medium" class, the medium tile the "large" one and the large tile the "extra
        // large" one. A null cast here means the wrong scene was selected.
        auto* small = dynamic_cast<CDetailedMediumSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(small);
        QCOMPARE(small->latitudeItem()->text(), na);
        QCOMPARE(small->longitudeItem()->text(), na);
        QCOMPARE(small->heightItem()->text(), na);

        f.resize(eMediumTile, 315);
        auto* medium = dynamic_cast<CDetailedLargeSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(medium);
        QCOMPARE(medium->latitudeItem()->text(), na);
        QCOMPARE(medium->longitudeItem()->text(), na);
        QCOMPARE(medium->heightItem()->text(), na);
        QCOMPARE(medium->solutionAgeItem()->text(), na);

        // The large and full panels use the same object names, so one list serves both. It mixes
        // NaN and both infinities, which must all read the same.
        const char* const panelLabels[] = {"m_latValue", "m_longValue", "m_hgtValue", "m_solAgeValue",
                                           "m_diffAgeValue", "m_latSD"};
        f.resize(eLargeTile, 635);
        auto* large = dynamic_cast<CXtraLargeSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(large);
        for (const char* name : panelLabels)
            QCOMPARE(large->widget()->findChild<QLabel*>(name)->text(), na);

        f.resize(eFullViewTile, 1200);
        auto* full = dynamic_cast<CFullViewSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(full);
        for (const char* name : panelLabels)
            QCOMPARE(full->panel()->findChild<QLabel*>(name)->text(), na);

        // A sound position that follows has its units again.
        p.latitude = -33.5;
        // Longitude and height in this frame are still infinite. Latitude and solution age must be
        // shown properly all the same, each judged by its own value.
        p.solutionAge = 1.5f;
        f.route(bestPosFrame(p));
        QCOMPARE(full->panel()->findChild<QLabel*>("m_latValue")->text(), QString("-33.50000000\u00B0"));
        QCOMPARE(full->panel()->findChild<QLabel*>("m_solAgeValue")->text(), QString("1.5 Sec"));
    }

    // Before the receiver has given a position, the large and full views
    // show no position, deviation or count of their own.
    void viewsShowNoValueBeforeTheFirstBestPos()
    {
        TileFixture f;
        // The tile has received data, but only the time. That must not be enough to make a
        // default-constructed position look like a measured one.
        f.route(timeFrame(0.0, -18.0));
        const char* const valueLabels[] = {"m_latValue", "m_longValue", "m_hgtValue", "m_latSD",
                                           "m_longSD", "m_hgtSD", "m_solTypeValue", "m_solAgeValue"};
        f.resize(eLargeTile, 635);
        auto* large = dynamic_cast<CXtraLargeSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(large);
        for (const char* name : valueLabels)
            QCOMPARE(large->widget()->findChild<QLabel*>(name)->text(), QString("NA"));
        // An unknown satellite count reads "NA" rather than 0, which would pass for a measurement.
        // The signal lists below are left empty instead.
        QCOMPARE(large->widget()->findChild<QLabel*>("m_lblSatUsedinSolutionValue")->text(), QString("NA"));
        for (const char* list : {"m_lblGpsSignals", "m_lblGloSignals", "m_lblGalSignals", "m_lblQzssSignals",
                                 "m_lblBdsSignals", "m_lblNavicSignals"})
            QVERIFY2(large->widget()->findChild<QLabel*>(list)->text().isEmpty(), list);
        f.resize(eFullViewTile, 1200);
        auto* full = dynamic_cast<CFullViewSizePositionWidget*>(f.tile.currentPositionScene());
        QVERIFY(full);
        for (const char* name : valueLabels)
            QCOMPARE(full->panel()->findChild<QLabel*>(name)->text(), QString("NA"));
    }

    // The tile has one footer widget, which moves from scene to scene. It is 30 pixels high and
    // sits at the bottom edge, so its top is the side minus 30: 155 gives 125, 315 gives 285 and
    // 635 gives 605.
    void sizeSwitchesMoveTheOneFooter()
    {
        TileFixture f;
        f.resize(eSmallTile, 155);
        QGraphicsScene* small = f.tile.graphicsView()->scene();
        QVERIFY(small);
        QCOMPARE(footerProxy(f.tile)->scene(), small);
        QCOMPARE(f.tile.footer()->geometry(), QRect(0, 125, 155, 30));
        QCOMPARE(small->sceneRect(), QRectF(0, 0, 155, 155));

        f.resize(eMediumTile, 315);
        QGraphicsScene* medium = f.tile.graphicsView()->scene();
        QVERIFY(medium != small);
        QCOMPARE(footerProxy(f.tile)->scene(), medium);
        // The scene left behind must have given the footer up, not merely be hidden.
        QVERIFY(!small->items().contains(footerProxy(f.tile)));
        QCOMPARE(f.tile.footer()->geometry(), QRect(0, 285, 315, 30));
        QCOMPARE(f.tile.size(), QSize(315, 315));

        f.resize(eFullViewTile, 1200);
        // The full view works as a window with a minimum size and without the footer. The minimum
        // has to be lifted again on leaving, since 1000 x 600 would keep the tile from shrinking
        // to a grid size of 635.
        QCOMPARE(f.tile.minimumSize(), QSize(1000, 600));
        QVERIFY(f.tile.graphicsView()->scene() != medium);
        QVERIFY(!f.tile.graphicsView()->scene()->items().contains(footerProxy(f.tile)));

        f.resize(eLargeTile, 635);
        QCOMPARE(f.tile.minimumSize(), QSize(0, 0));
        // Coming back from the full view, the tile takes the grid size again.
        QCOMPARE(f.tile.size(), QSize(635, 635));
        QCOMPARE(footerProxy(f.tile)->scene(), f.tile.graphicsView()->scene());
        QCOMPARE(f.tile.footer()->geometry(), QRect(0, 605, 635, 30));
    }

    void sizeWithoutSceneKeepsTheView()
    {
        TileFixture f;
        f.resize(eSmallTile, 155);
        QGraphicsScene* shown = f.tile.graphicsView()->scene();
        CDebugCapture debug;
        // This size has no scene. The current scene becomes null, yet the view goes on showing the
        // previous one, so currentPositionScene() must be checked for null before use.
        f.tile.changeSize(eSixByFourTile, QSize(300, 460), connectionContext());
        QVERIFY(debug.messages().contains("Wrong Selection"));
        QVERIFY(!f.tile.currentPositionScene());
        QCOMPARE(f.tile.graphicsView()->scene(), shown);

        // A tile that has never shown anything has no earlier scene to keep, so its view stays
        // empty and a different message is reported.
        CPositionWidget fresh;
        CDebugCapture freshDebug;
        fresh.changeSize(eSixByFourTile, QSize(300, 460), connectionContext());
        QVERIFY(freshDebug.messages().contains("Wrong Scene Selection"));
        QVERIFY(!fresh.graphicsView()->scene());
    }

    void largeAndFullViewsGetTheSupportedSystems()
    {
        const QList<CGPSDataHelper::eSatSystem> systems{CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem};
        TileFixture f(systems);
        // The scenes are asked for straight from the factory, without a size switch. The fixture
        // set the constellations before handing over the connection, and both panels must list
        // them in the same order.
        auto* large = dynamic_cast<CXtraLargeSizePositionWidget*>(f.tile.sceneFactory()->sceneFor(eLargeTile));
        auto* full = dynamic_cast<CFullViewSizePositionWidget*>(f.tile.sceneFactory()->sceneFor(eFullViewTile));
        QVERIFY(large && full);
        QCOMPARE(large->widget()->supportedConstellations(), systems);
        QCOMPARE(full->panel()->supportedConstellations(), systems);
        QVERIFY(!f.tile.sceneFactory()->sceneFor(eSixByFourTile));
        // The full view's scene paints no background of its own, unlike the grid sizes, whose
        // scene brush carries the status colour.
        QCOMPARE(f.tile.sceneFactory()->sceneFor(eFullViewTile)->graphicsScene()->backgroundBrush().style(),
                 Qt::NoBrush);
    }

    // Renders the tile in every size and both states; the pictures go to
    // $TARVIK_POSITION_SHOTS when it names a folder.
    void rendersInEverySize_data()
    {
        // Sizes travel as int, which needs no metatype declaration for the enum, and are cast back
        // in the test.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("side");
        QTest::addColumn<quint32>("status");
        // Two states times five sizes give ten rows, named after both, such as "medium red".
        for (quint32 status : {kComputed, kInsufficientObs}) {
            const char* state = status == kComputed ? "good" : "red";
            // The one-cell scene is never offered by the tile but is drawn all the same.
            QTest::newRow(qPrintable(QString("one cell %1").arg(state))) << int(eOneCellTile) << 75 << status;
            QTest::newRow(qPrintable(QString("small %1").arg(state))) << int(eSmallTile) << 155 << status;
            QTest::newRow(qPrintable(QString("medium %1").arg(state))) << int(eMediumTile) << 315 << status;
            QTest::newRow(qPrintable(QString("large %1").arg(state))) << int(eLargeTile) << 635 << status;
            QTest::newRow(qPrintable(QString("full %1").arg(state))) << int(eFullViewTile) << 1200 << status;
        }
    }

    void rendersInEverySize()
    {
        QFETCH(int, size);
        QFETCH(int, side);
        QFETCH(quint32, status);
        TileFixture f({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem, CGPSDataHelper::eGalileoSystem,
                       CGPSDataHelper::eBeiDouSystem});
        // The full view is not square: 1200 x 700 stays above its 1000 x 600 minimum, so the
        // requested size survives and can be compared with the picture.
        const QSize pixels = size == eFullViewTile ? QSize(1200, 700) : QSize(side, side);
        f.tile.changeSize(GRIDSquaredTileSize(size), pixels, connectionContext());
        f.tile.setTileSize(GRIDSquaredTileSize(size));
        // Unlike the cases above, the size is chosen first and the frames follow, so the scene is
        // updated while it is open.
        f.route(timeFrame(0.0, -18.0));
        f.route(bestSatsFrame({{0, 3}, {7, 5}}));
        BestPos p = fixNearCalgary();
        p.solutionStatus = status;
        p.latitudeSd = 0.0123f;
        p.longitudeSd = 0.0098f;
        p.heightSd = 0.0211f;
        p.solutionAge = 1.5f;
        p.differentialAge = 2.0f;
        p.satellitesInSolution = 23;
        p.extendedStatus = (3 << 1) | 1;
        p.gpsGlonassSignals = 0x37;
        p.galileoBeiDouSignals = 0x3F;
        f.route(bestPosFrame(p));
        f.tile.show();
        // The picture is taken once the window is exposed, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&f.tile));
        const QImage image = f.tile.grab().toImage();
        // grab() delivers device pixels, so this comparison presumes a device pixel ratio of 1.
        QCOMPARE(image.size(), pixels);
        if (size != eFullViewTile) {
            const QColor expected = status == kComputed ? CTheme::tileBackground() : kRed;
            // Samples the background close to the top right corner, at (152, 3) for the 155-pixel
            // tile. The full view is left out because its scene has no background brush.
            QCOMPARE(image.pixelColor(image.width() - 3, 3), expected);
        }
        // An unset variable reads as an empty string, and then no picture is written. The file
        // name holds the numeric value of the size and the state.
        const QString folder = qEnvironmentVariable("TARVIK_POSITION_SHOTS");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("position_%1_%2.png")
                                                 .arg(size)
                                                 .arg(status == kComputed ? "good" : "red")));
    }
};

POSITION_TEST_MAIN(TestPositionTile)
#include "tst_positiontile.moc"
