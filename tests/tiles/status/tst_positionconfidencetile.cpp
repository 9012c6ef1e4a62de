/*
 * Tests the position confidence tile and its agent without a socket: frames go straight into a
 * brokerage, and the tile's colours, texts, scenes and outgoing commands are read back. A
 * Connection bundles what one tile needs, sends the log request on construction, and then takes
 * frames and size changes from the test. Feeding is synchronous, so the result can be read on the
 * next line without waiting. A tile starts teal, and the largest DOP of a frame can turn it amber
 * or red; in the one-cell size PDOP alone counts. Setting TARVIK_SCREENSHOT_DIR saves pictures of
 * some states.
 */
#include <QtTest>

#include <limits>

#include "CRecordingDevice.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CMessageDatabase.h"
#include "CPositionConfidenceGraphicsView.h"
#include "CPositionConfidencePlot.h"
#include "CPositionConfidenceScenes.h"
#include "CPositionConfidenceViewAgent.h"
#include "CPositionConfidenceWidget.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "PositionConfidenceTestHelpers.h"
#include "FixedScreenDpi.h"
#include "ShippedCatalogue.h"

namespace {

// Tile colours of the excellent, average and bad bands, in that order.
const QColor kTeal(0, 147, 143);
const QColor kAmber(241, 195, 50);
const QColor kRed(228, 28, 69);

// A size without its own case gets the full view's 1000 by 600, so add a case before showing
// another grid size through Connection.
QSize pixelsOf(GRIDSquaredTileSize size)
{
    switch (size) {
    case eOneCellTile:
        return QSize(75, 75);
    case eMediumTile:
        return QSize(315, 315);
    case eLargeTile:
        return QSize(635, 635);
    default:
        return QSize(1000, 600);
    }
}

// One connection with a recording device on "COM1" and its tile.
struct Connection
{
    // Members are destroyed in reverse order, so the tile goes first, while the configuration and
    // the device still exist. Keep the tile last.
    CConfig config{QStringLiteral("dop"), 99};
    CRecordingDevice device;
    CPositionConfidenceWidget tile;

    Connection()
    {
        // The device and port name must be in place before requestLogs(), which writes its command
        // to that device straight away and names the port in it.
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setWidgetId(QStringLiteral("CPositionConfidenceWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
    }
    // Skips the device's input and the parser, and hands the frame over as binary message 174, the
    // ID that the tile lists in requiredLogs().
    void feed(const QByteArray& frame)
    {
        config.brokerage()->routeToBroker(frame, 174, eBinaryMessage);
    }
    // Changes size in two steps: changeSize() brings in the scene, and setTileSize() records the
    // size. Neither step is meant to put the window on screen; a test that needs that calls
    // tile.show() itself.
    void show(GRIDSquaredTileSize size)
    {
        tile.changeSize(size, pixelsOf(size), connectionContext());
        tile.setTileSize(size);
    }
    QString oneCellText()
    {
        auto* scene = qobject_cast<CDetailedSmallSizePositionConfidenceScene*>(tile.currentScene());
        // In another size, or without a scene, the cast gives null. The placeholder then makes the
        // comparison fail with a readable text instead of a crash.
        return scene ? scene->text() : QStringLiteral("<not one cell>");
    }
};

QColor windowColour(QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

} // namespace

// The position confidence tile and its agent, fed PSRDOP through a brokerage.
class TestPositionConfidenceTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

    // Stands ahead of the private slots section, so QtTest does not take it for a test.
    void saveShot(QWidget& widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    // Runs once, before the first test. If the catalogue fails to load, QtTest runs none of the
    // tests.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void isRegisteredByClassName()
    {
        // The maker returns a plain QWidget, which the test owns and deletes; the cast shows that
        // the name led to the right class.
        std::unique_ptr<QWidget> made(createRegisteredWidget(QStringLiteral("CPositionConfidenceWidget")));
        QVERIFY(qobject_cast<CPositionConfidenceWidget*>(made.get()));
        auto* tile = qobject_cast<CPositionConfidenceWidget*>(made.get());
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eMediumTile, eLargeTile}));
        QCOMPARE(tile->requiredLogs(), QList<quint16>{174});
        QCOMPARE(tile->widgetCategory(), int(eStatusTileCategory));
        QCOMPARE(tile->titleText(), QStringLiteral("Position Confidence"));
        QCOMPARE(tile->tileName(), QStringLiteral("Position Confidence Tile"));
    }

    void requestsPsrDopOnChangedOnTheConnectionsPort()
    {
        Connection c;
        // The constructor of Connection has already sent the request. Checking the count also
        // keeps first() from reading an empty list.
        QCOMPARE(c.device.writes.size(), 1);
        const QByteArray log = c.device.writes.first();
        // The fields are read straight from the little-endian frame: the command's ID at byte 4,
        // the port at byte 28, the message to log at byte 32 and the trigger at byte 36.
        QCOMPARE(qFromLittleEndian<quint16>(log.constData() + 4), quint16(1));   // LOG
        QCOMPARE(int(qFromLittleEndian<quint32>(log.constData() + 28)),
                 CMessageDatabase::portValueByName("COM1_30"));
        QCOMPARE(qFromLittleEndian<quint16>(log.constData() + 32), quint16(174));
        QCOMPARE(qFromLittleEndian<quint32>(log.constData() + 36), quint32(1)); // ONCHANGED
        c.tile.cancelLogs();
        QCOMPARE(c.device.writes.size(), 2);
        // Cancelling sends a second frame, whose command ID is 36 instead of 1.
        QCOMPARE(qFromLittleEndian<quint16>(c.device.writes.last().constData() + 4), quint16(36));
    }

    void agentKeepsTheDecodersValuesWithDerivedVdop_data()
    {
        QTest::addColumn<float>("pdop");
        QTest::addColumn<float>("hdop");
        QTest::addColumn<double>("vdop");
        // VDOP is the root of PDOP squared minus HDOP squared: 6.25 - 2.25 = 4, which gives 2. In
        // the second row the difference is 1 - 2.25 = -1.25, which has no real root, so 0 is
        // expected instead of NaN.
        QTest::newRow("pythagoras") << 2.5f << 1.5f << 2.0;
        QTest::newRow("hdop above pdop") << 1.0f << 1.5f << 0.0;
    }
    void agentKeepsTheDecodersValuesWithDerivedVdop()
    {
        QFETCH(float, pdop);
        QFETCH(float, hdop);
        QFETCH(double, vdop);
        Connection c;
        QSignalSpy updates(c.tile.agent(), &CPositionConfidenceViewAgent::UpdateData);
        // TDOP is the fourth argument, 0.75. The fifth, 9.0, must not turn up in its place.
        c.feed(psrDopFrame(1.25f, pdop, hdop, 0.75f, 9.0f));
        QCOMPARE(updates.size(), 1);
        const CPositionConfidenceDopMap data = c.tile.agent()->dopData();
        QCOMPARE(data.keys(), (QList<DOP_TYPE>{CPSRDOP::GDOP, CPSRDOP::PDOP, CPSRDOP::HDOP,
                                                CPSRDOP::VDOP, CPSRDOP::TDOP}));
        QVERIFY(qAbs(data.value(CPSRDOP::VDOP) - vdop) < 1e-6);
        QVERIFY(!qIsNaN(data.value(CPSRDOP::VDOP)));
        QCOMPARE(data.value(CPSRDOP::TDOP), 0.75);

        // The frame arrived before any size was shown, so this also checks that stored values
        // reach a plot laid out later. Entry 2 is VDOP, the third bar from the left.
        c.show(eMediumTile);
        QStringList labels;
        for (QGraphicsItem* item : c.tile.plot()->itemsOf(CPositionConfidencePlot::BarLabels))
            labels << static_cast<QGraphicsSimpleTextItem*>(item)->text();
        QCOMPARE(labels.at(2), vdop == 0.0 ? QStringLiteral("VDOP\r\n0") : QStringLiteral("VDOP\r\n2.000"));
    }

    void agentIgnoresSendersThatAreNoBroker()
    {
        CPositionConfidenceViewAgent agent;
        QSignalSpy updates(&agent, &CPositionConfidenceViewAgent::UpdateData);
        // Both overloads are called directly and not through a signal, so there is no broker as
        // sender, and the agent must not announce new data.
        agent.notifyWidgets(QByteArray("x"));
        agent.notifyWidgets();
        QCOMPARE(updates.size(), 0);
    }

    void oneCellShowsPdopAsText_data()
    {
        QTest::addColumn<float>("pdop");
        QTest::addColumn<QString>("text");
        // PDOP is written with four significant digits, so decimals drop away as the value grows:
        // 2.000, 10.00, 100.0, 1000.
        QTest::newRow("2") << 2.0f << "PDOP\r\n2.000";
        QTest::newRow("10") << 10.0f << "PDOP\r\n10.00";
        QTest::newRow("100") << 100.0f << "PDOP\r\n100.0";
        QTest::newRow("1000") << 1000.0f << "PDOP\r\n1000";
        QTest::newRow("1.234") << 1.234f << "PDOP\r\n1.234";
    }
    void oneCellShowsPdopAsText()
    {
        QFETCH(float, pdop);
        QFETCH(QString, text);
        Connection c;
        c.show(eOneCellTile);
        // Before the first frame the cell shows a zero value, not an empty text.
        QCOMPARE(c.oneCellText(), QStringLiteral("PDOP\r\n0.000"));
        c.feed(psrDopFrame(1.0f, pdop, 1.0f, 1.0f));
        QCOMPARE(c.oneCellText(), text);
        QCOMPARE(c.tile.footer()->textLabel()->text().isEmpty(), false);
    }

    void oneCellTextWeightStaysWithinQtsRange()
    {
        // Declared before the scene, so the DPI is set when the scene makes its text, and the
        // object outlives the scene.
        const FixedScreenDpi fixedDpi(192);
        CDetailedSmallSizePositionConfidenceScene scene;
        scene.onDOPData({{CPSRDOP::PDOP, 2.0}});
        QVERIFY(scene.textItem());
        QCOMPARE(scene.textItem()->font().weight(), 99);
        QCOMPARE(scene.textItem()->font().pixelSize(), 22);
    }

    void tileColourFollowsTheLargestDop_data()
    {
        QTest::addColumn<float>("gdop");
        QTest::addColumn<float>("pdop");
        QTest::addColumn<float>("tdop");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("tile");
        QTest::addColumn<QColor>("footer");
        QTest::addColumn<QColor>("footerText");
        // Footer shades that go with a teal, an amber and a red tile.
        const QColor green(164, 180, 185), yellow(229, 213, 148), pink(230, 134, 163);
        // A limit belongs to the worse band: 2.999 is still teal, 3.0 is amber and 5.0 is red. The
        // test holds HDOP at 1.0, so the values in the row decide.
        QTest::newRow("2.999 keeps teal") << 2.999f << 1.0f << 1.0f << int(eMediumTile)
                                          << kTeal << green << QColor(Qt::white);
        QTest::newRow("3.0 amber") << 3.0f << 1.0f << 1.0f << int(eMediumTile)
                                   << kAmber << yellow << QColor(Qt::black);
        QTest::newRow("5.0 red") << 5.0f << 1.0f << 1.0f << int(eLargeTile)
                                 << kRed << pink << QColor(Qt::white);
        QTest::newRow("TDOP 5 alone turns medium red") << 1.0f << 1.0f << 5.0f << int(eMediumTile)
                                                       << kRed << pink << QColor(Qt::white);
        // A value shown as NA is judged bad, never excellent.
        QTest::newRow("GDOP no number red") << std::numeric_limits<float>::quiet_NaN() << 1.0f << 1.0f
                                            << int(eMediumTile) << kRed << pink << QColor(Qt::white);
        // Taking the largest value is not enough here: -1 is smaller than the other DOPs, which
        // are all 1.0 and would leave the tile teal.
        QTest::newRow("negative TDOP red") << 1.0f << 1.0f << -1.0f << int(eLargeTile) << kRed << pink
                                           << QColor(Qt::white);
        // GDOP 6 and TDOP 5 would each mean red, but this size shows only PDOP, and 2.0 is below
        // 3.
        QTest::newRow("one cell counts PDOP only") << 6.0f << 2.0f << 5.0f << int(eOneCellTile)
                                                   << kTeal << green << QColor(Qt::white);
        QTest::newRow("one cell PDOP 3") << 1.0f << 3.0f << 1.0f << int(eOneCellTile)
                                         << kAmber << yellow << QColor(Qt::black);
    }
    void tileColourFollowsTheLargestDop()
    {
        QFETCH(float, gdop);
        QFETCH(float, pdop);
        QFETCH(float, tdop);
        QFETCH(int, size);
        QFETCH(QColor, tile);
        QFETCH(QColor, footer);
        QFETCH(QColor, footerText);
        Connection c;
        c.show(GRIDSquaredTileSize(size));
        // The colour is checked before the frame as well, so an amber or red result can only come
        // from the data.
        QCOMPARE(c.tile.tileColor(), kTeal);
        c.feed(psrDopFrame(gdop, pdop, 1.0f, tdop));
        QCOMPARE(c.tile.tileColor(), tile);
        QCOMPARE(c.tile.titleBackgroundColor(), tile);
        QCOMPARE(windowColour(c.tile.footer()), footer);
        QCOMPARE(c.tile.footer()->textLabel()->palette().color(QPalette::WindowText), footerText);
        QCOMPARE(c.tile.currentScene()->backgroundBrush().color(), tile);
        // The one-cell size takes the plot out of the scene, so the container's colour is checked
        // only for the other sizes.
        if (size != eOneCellTile)
            QCOMPARE(windowColour(c.tile.container()), tile);
        saveShot(c.tile, QStringLiteral("confidence_size%1_%2").arg(size).arg(QTest::currentDataTag()));
    }

    void twoConnectionsKeepTheirOwnColours()
    {
        Connection good;
        Connection bad;
        good.show(eMediumTile);
        bad.show(eMediumTile);
        good.feed(psrDopFrame(1.0f, 1.0f, 1.0f, 1.0f));
        bad.feed(psrDopFrame(6.0f, 1.0f, 1.0f, 1.0f));
        // Feeds the good tile again after the other has turned red. A colour held in common by
        // both tiles would show up now.
        good.feed(psrDopFrame(1.5f, 1.0f, 1.0f, 1.0f));
        QCOMPARE(good.tile.tileColor(), kTeal);
        QCOMPARE(bad.tile.tileColor(), kRed);
        QCOMPARE(good.tile.plot()->colorBand(), eDopBandExcellent);
        QCOMPARE(bad.tile.plot()->colorBand(), eDopBandBad);
        auto background = [](CPositionConfidencePlot* plot) {
            return static_cast<QGraphicsRectItem*>(
                       plot->itemsOf(CPositionConfidencePlot::PlotBackground).first())
                ->brush().color();
        };
        QCOMPARE(background(good.tile.plot()), QColor(196, 222, 236));
        QCOMPARE(background(bad.tile.plot()), QColor(219, 210, 228));
    }

    void sizesWithoutAViewKeepThePreviousScene()
    {
        Connection c;
        c.show(eMediumTile);
        QGraphicsScene* medium = c.tile.currentScene();
        QCOMPARE(c.tile.plotProxy()->scene(), medium);
        // Called directly, because show() would also record the new size. The small size has no
        // view of its own: the current scene becomes null, while the recorded size and the view
        // stay with the medium scene.
        c.tile.changeSize(eSmallTile, QSize(155, 155), connectionContext());
        QVERIFY(!c.tile.currentScene());
        QCOMPARE(c.tile.tileSize(), eMediumTile);
        QCOMPARE(c.tile.view()->scene(), medium);
        // Without a scene data no longer reach the picture, and nothing breaks.
        c.feed(psrDopFrame(6.0f, 1.0f, 1.0f, 1.0f));
        // GDOP 6 would mean red, but without a current scene the tile keeps its colour.
        QCOMPARE(c.tile.tileColor(), kTeal);
    }

    void oneCellTakesThePlotOutAndStopsItsRedraw()
    {
        Connection c;
        c.show(eMediumTile);
        QVERIFY(c.tile.plot()->isRedrawEnabled());
        c.show(eOneCellTile);
        QVERIFY(!c.tile.plot()->isRedrawEnabled());
        QVERIFY(c.tile.plotProxy()->scene() != c.tile.currentScene());
        // This frame arrives while the plot is out of the scene with its redraw off. Only the text
        // follows it; the change to the large size must then bring the plot back with its five
        // bars.
        c.feed(psrDopFrame(1.0f, 4.0f, 1.0f, 1.0f));
        QCOMPARE(c.oneCellText(), QStringLiteral("PDOP\r\n4.000"));
        c.show(eLargeTile);
        QCOMPARE(c.tile.plot()->itemsOf(CPositionConfidencePlot::Bars).size(), 5);
    }

    void fullViewColoursTheTitleBarThroughItsSignal()
    {
        Connection c;
        // The spy has to exist before show(), because the first colour is sent during the size
        // change.
        QSignalSpy colours(CWidgetNotices::of(&c.tile), &CWidgetNotices::updateBackgroundColor);
        c.show(eFullViewTile);
        QVERIFY(!colours.isEmpty());
        QCOMPARE(colours.last().first().value<QColor>(), kTeal);
        // In the full view the proxy holds the plot itself; in the medium size it holds the
        // container with the plot and the footer.
        QCOMPARE(c.tile.plotProxy()->widget(), c.tile.plot());
        QVERIFY(!c.tile.footer()->isVisible());
        // Emptied so that the amber below can only come from the next frame.
        colours.clear();
        c.feed(psrDopFrame(4.0f, 1.0f, 1.0f, 1.0f));
        QVERIFY(!colours.isEmpty());
        QCOMPARE(colours.last().first().value<QColor>(), kAmber);
        QCOMPARE(c.tile.plot()->itemsOf(CPositionConfidencePlot::Legend).size(), 8);
        // The dock resizes the shown tile.
        c.tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.tile));
        // Qt holds back the resize event of a hidden widget until it is shown, so the tile has to
        // be on screen before this call for the scene to follow.
        c.tile.resize(1200, 700);
        // The scene leaves a margin of 5 on each side: 1200 - 2 * 5 = 1190 and 700 - 2 * 5 = 690.
        QCOMPARE(c.tile.currentScene()->sceneRect(), QRectF(5, 5, 1190, 690));
        saveShot(c.tile, QStringLiteral("confidence_full_amber"));
        // Back to a grid size: the plot goes back into the container with the footer.
        c.show(eMediumTile);
        QCOMPARE(c.tile.plotProxy()->widget(), c.tile.container());
        QCOMPARE(c.tile.plot()->parentWidget(), c.tile.container());
        QCOMPARE(c.tile.footer()->parentWidget(), c.tile.container());
    }

    void iconFollowsSizeAndAmber()
    {
        Connection c;
        c.show(eMediumTile);
        // Taken as an image because QPixmap has no comparison by content.
        const QImage normal = c.tile.titleIcon().toImage();
        QVERIFY(!normal.isNull());
        // GDOP 3.5 lies between 3 and 5, so the tile turns amber and needs a different icon at the
        // same size.
        c.feed(psrDopFrame(3.5f, 1.0f, 1.0f, 1.0f));
        const QImage amber = c.tile.titleIcon().toImage();
        QVERIFY(!amber.isNull());
        QVERIFY(amber != normal);
    }
};

QTEST_MAIN(TestPositionConfidenceTile)
#include "tst_positionconfidencetile.moc"
