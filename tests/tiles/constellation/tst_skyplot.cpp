/*
 * Runs a whole sky plot from a map of satellites to the items in its scene. The plot is given a
 * pointer to the map, and after the map is changed in place, onSatelliteDataChanged brings
 * symbols, tool tips, selection and data panel up to date. The tile size decides which items exist
 * and whether a press selects a satellite. Most expected coordinates come from a plot area of 1000
 * by 600, where the disc has its centre at (275, 300) and a radius of 270.
 */
#include <QtTest>

#include <QGraphicsEllipseItem>
#include <QGraphicsTextItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "CSatelliteShape.h"
#include "CSkyPlotDataPanel.h"
#include "SkyPlot.h"

namespace {

// The defaults describe a satellite with a strong signal and good status: 47 is above the limit of
// 45 for the high band, and reject code 0 reads as Good.
CSkyPlotInfo satellite(quint16 prn, int system, double azimuth, double elevation,
                       double cno = 47.0, int reject = 0)
{
    CSkyPlotInfo info;
    info.tracking = true;
    info.prn = prn;
    info.system = system;
    info.azimuth = azimuth;
    info.elevation = elevation;
    info.cno = cno;
    info.rejectCode = reject;
    info.signalNames = QStringList{"L1 C/A", "L2 P"};
    return info;
}

// A plot laid out the way the tile lays it out for a size.
void configure(SkyPlot& plot, int size, const QRectF& area)
{
    // The plot is switched off while area, geometry and size change, and activate then builds it
    // from the complete set. Tests call this again on a live plot to change its size.
    plot.setActive(false);
    plot.setPlotArea(area);
    plot.setGeometry(area.toRect());
    plot.setTileSize(size);
    plot.activate(SkyPlot::kCurrentSize);
}

QPointF centreOf(CSatelliteShape* symbol)
{
    // The position of a symbol is its corner, and its square grows with the bar and label, so the
    // centre has to be taken from the current square and mapped to the scene.
    return symbol->mapToScene(symbol->boundingRect().center());
}

void sendScene(QGraphicsScene* scene, QEvent::Type type, const QPointF& at)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(Qt::LeftButton);
    // On a release the button that caused the event is no longer held, so buttons() is empty while
    // button() still names it.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    // sendEvent delivers directly, so the selection can be checked as soon as this returns.
    QCoreApplication::sendEvent(scene, &event);
}

} // namespace

// The sky plot: layout, positions, symbols, mask rings, selection and panel.
class TestSkyPlot : public QObject
{
    Q_OBJECT

private slots:
    void fullViewLayout()
    {
        SkyPlot plot;
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        // The disc takes 90% of the height: 600 * 0.9 = 540, with 30 left above and below. The
        // panel starts 10 to the right of it, at 5 + 540 + 10 = 555, and is centred vertically:
        // (600 - 390) / 2 = 105.
        QCOMPARE(plot.plotRect(), QRectF(5, 30, 540, 540));
        QCOMPARE(plot.panelRect(), QRectF(555, 105, 390, 390));
        QCOMPARE(plot.dataPanel()->panelRect(), QRectF(555, 105, 390, 390));
        QVERIFY(plot.itemsOf(SkyPlot::eDiscItems).isEmpty());
        QCOMPARE(plot.itemsOf(SkyPlot::eRingItems).size(), 3);
        QCOMPARE(plot.itemsOf(SkyPlot::eAxisItems).size(), 2);
    }

    void smallLayoutDrawsOnlyTheDisc()
    {
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)}};
        plot.setPlotData(&data);
        configure(plot, 1, QRectF(0, 0, 200, 100));
        // Without the panel the disc is centred: 100 * 0.9 = 90 wide, which leaves (200 - 90) / 2
        // = 55 on the left.
        QCOMPARE(plot.plotRect(), QRectF(55, 5, 90, 90));
        QCOMPARE(plot.itemsOf(SkyPlot::eDiscItems).size(), 1);
        QVERIFY(plot.itemsOf(SkyPlot::eRingItems).isEmpty());
        QCOMPARE(plot.symbol("12_0")->elements(), QList<int>{CSatelliteShape::eSymbol});
    }

    void positionsOnThePolarPlot_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("elevation");
        QTest::addColumn<QPointF>("point");
        // The distance from the centre is 270 * (90 - elevation) / 90. An elevation of 45 gives
        // 135, and east is to the right, so x is 275 + 135 = 410.
        QTest::newRow("east, 45") << 90.0 << 45.0 << QPointF(410, 300);
        QTest::newRow("zenith") << 0.0 << 90.0 << QPointF(275, 300);
        // Scene y grows downward, so south adds to y: 270 * 60 / 90 = 180, and 300 + 180 = 480.
        QTest::newRow("south, 30") << 180.0 << 30.0 << QPointF(275, 480);
        QTest::newRow("west, 60") << 270.0 << 60.0 << QPointF(185, 300);
        // At elevation 0 there is no place on the plot, and (-1, -1) stands for that instead of a
        // point on the rim.
        QTest::newRow("horizon") << 10.0 << 0.0 << QPointF(-1, -1);
    }
    void positionsOnThePolarPlot()
    {
        QFETCH(double, azimuth);
        QFETCH(double, elevation);
        QFETCH(QPointF, point);
        SkyPlot plot;
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        QCOMPARE(plot.toScenePoint(azimuth, elevation), point);
    }

    void symbolsFollowThePlotData()
    {
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)},
                             {"3_3", satellite(3, 3, 180, 30, 30.0)},
                             {"9_N_1", satellite(9, -1, 0, 10)}};
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        plot.setPlotData(&data);
        CSatelliteShape* gps = plot.symbol("12_0");
        QVERIFY(gps);
        // System -1 has no symbol class, so this satellite is left out, although its elevation of
        // 10 would give it a place.
        QVERIFY(!plot.symbol("9_N_1"));
        QCOMPARE(gps->size(), 33.75);
        QCOMPARE(centreOf(gps), QPointF(410, 300));
        QCOMPARE(gps->elements(), (QList<int>{CSatelliteShape::eSymbol, CSatelliteShape::eCnoBar,
                                              CSatelliteShape::eLabel}));
        QCOMPARE(gps->cnoBand(), 1);
        QCOMPARE(plot.symbol("3_3")->cnoBand(), 2);
        QCOMPARE(gps->zValue(), 100.0);

        // At elevation 0 the symbol only leaves the scene; the same object is kept under its key.
        // Once the key is gone from the map the symbol is dropped too, so gps must not be used
        // after that.
        data["12_0"].elevation = 0;
        plot.onSatelliteDataChanged();
        QVERIFY(!gps->scene());
        QCOMPARE(plot.symbol("12_0"), gps);
        data.remove("12_0");
        plot.onSatelliteDataChanged();
        QVERIFY(!plot.symbol("12_0"));
    }

    void toolTipShowsTheLatestData()
    {
        // The tool tip is written once per update, after the new values, and
        // only when they change: it must not show the previous epoch's.
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)}};
        // The large tile's symbols list every value in their tool tips.
        configure(plot, 3, QRectF(0, 0, 635, 635));
        plot.setPlotData(&data);
        CSatelliteShape* gps = plot.symbol("12_0");
        // The "<" after the number belongs to the next tag. It makes the match exact, so that 90.5
        // or 901 would not pass as 90.
        QVERIFY2(gps->toolTip().contains(QStringLiteral("Azimuth:\t90<")), qPrintable(gps->toolTip()));
        QVERIFY(gps->toolTip().contains(QStringLiteral("Signals Tracked:\tL1 C/A,L2 P")));
        data["12_0"].azimuth = 101.5;
        // The status is written again with its old value, so the azimuth is the only change, and
        // it alone has to renew the tool tip.
        data["12_0"].rejectCode = 0;
        plot.onSatelliteDataChanged();
        QVERIFY2(gps->toolTip().contains(QStringLiteral("Azimuth:\t101.5<")), qPrintable(gps->toolTip()));
        data["12_0"].rejectCode = 9;
        data["12_0"].signalNames = QStringList{"L1 C/A"};
        plot.onSatelliteDataChanged();
        // The closing tag right after the name shows that the second signal is gone from the list.
        QVERIFY2(gps->toolTip().contains(QStringLiteral("Signals Tracked:\tL1 C/A</")), qPrintable(gps->toolTip()));
        QVERIFY(!gps->toolTip().contains(QStringLiteral("Status:\tGood")));
    }

    void maskRingRunsFromTheHorizonToTheMaskElevation()
    {
        SkyPlot plot;
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        plot.setMaskAngles({{CGPSDataHelper::eGPSSystem, 10.0}, {CGPSDataHelper::eGLONASSSystem, 0.0},
                            {CGPSDataHelper::eGalileoSystem, -1.0}});
        CConstellationMaskCircle* gps = plot.maskCircle(0);
        QVERIFY(gps);
        QCOMPARE(gps->data(SkyPlot::kNameRole).toString(), QStringLiteral("MASKCIRCLE_0"));
        // Ten degrees make a band of 270 * 10 / 90 = 30. The inner edge is the disc moved in by 30
        // on each side: (5 + 30, 30 + 30) and 540 - 60 = 480.
        QCOMPARE(gps->innerRect(), QRectF(35, 60, 480, 480));
        QCOMPARE(gps->pen().width(), 3);
        QCOMPARE(gps->pen().color(), QColor(255, 0, 0));
        QCOMPARE(gps->opacity(), 0.4);
        QVERIFY(gps->scene());
        QVERIFY(plot.maskCircle(1)->scene());
        // A negative angle takes the ring out of the scene but keeps the object, while an angle of
        // 0 leaves the ring in the scene.
        QVERIFY(!plot.maskCircle(3)->scene());

        // An angle of 0 paints nothing.
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        plot.maskCircle(1)->paint(&painter, nullptr, nullptr);
        painter.end();
        // At this height a ring of 10 degrees would cover x from 5 to 35, so x = 20 is a point
        // where a wrongly painted band would show.
        QCOMPARE(image.pixelColor(20, 300).alpha(), 0);

        // Rings show only in the large size and the full view.
        configure(plot, 2, QRectF(0, 0, 315, 315));
        QVERIFY(!gps->isVisible());
        configure(plot, 3, QRectF(0, 0, 635, 635));
        QVERIFY(gps->isVisible());
    }

    void pressOnEmptyGroundClearsTheSelection()
    {
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)}};
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        plot.setPlotData(&data);
        QSignalSpy clicks(plot.plotScene(), &SkyPlotScene::esSatelliteClicked);
        CSatelliteShape* gps = plot.symbol("12_0");
        // For azimuth 90 and elevation 45 the symbol's centre is at (410, 300), so this press hits
        // it.
        sendScene(plot.plotScene(), QEvent::GraphicsSceneMousePress, QPointF(410, 300));
        sendScene(plot.plotScene(), QEvent::GraphicsSceneMouseRelease, QPointF(410, 300));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toString(), QStringLiteral("12_0"));
        QCOMPARE(plot.selectedKey(), QStringLiteral("12_0"));
        QCOMPARE(gps->elements().count(CSatelliteShape::eSelectionRing), 1);
        QCOMPARE(plot.dataPanel()->valueText(CSkyPlotDataPanel::ePrnRow), QStringLiteral("12"));
        QVERIFY(plot.dataPanel()->row(CSkyPlotDataPanel::ePrnRow)->value->scene());

        sendScene(plot.plotScene(), QEvent::GraphicsSceneMousePress, QPointF(100, 550));
        sendScene(plot.plotScene(), QEvent::GraphicsSceneMouseRelease, QPointF(100, 550));
        QCOMPARE(clicks.size(), 2);
        // A press on empty ground is reported too, with an empty key, and that empty key is what
        // clears the ring and the panel.
        QCOMPARE(clicks.last().first().toString(), QString());
        QVERIFY(plot.selectedKey().isEmpty());
        QCOMPARE(gps->elements().count(CSatelliteShape::eSelectionRing), 0);
        QVERIFY(!plot.dataPanel()->row(CSkyPlotDataPanel::ePrnRow)->value->scene());
    }

    void pressInTheLargeSizeGoesOnToTheTile()
    {
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)}};
        configure(plot, 3, QRectF(0, 0, 635, 635));
        plot.setPlotData(&data);
        QSignalSpy clicks(plot.plotScene(), &SkyPlotScene::esSatelliteClicked);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(centreOf(plot.symbol("12_0")));
        press.setButton(Qt::LeftButton);
        QCoreApplication::sendEvent(plot.plotScene(), &press);
        // A new event starts out accepted, so the scene has to ignore it actively for the press to
        // travel on. The event is built here rather than in sendScene because this flag is read
        // afterwards.
        QVERIFY(!press.isAccepted());
        QCOMPARE(clicks.size(), 0);
    }

    void selectionFollowsDataAndLeavesWithTheSatellite()
    {
        SkyPlot plot;
        CSkyPlotInfoMap data{{"12_0", satellite(12, 0, 90, 45)}};
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        plot.setPlotData(&data);
        plot.onSatelliteClicked("12_0");
        // The selection is kept by key, so the panel picks up the new azimuth without another
        // click. When the satellite leaves the map, the selection and the panel's rows go with it.
        data["12_0"].azimuth = 100.25;
        plot.onSatelliteDataChanged();
        QCOMPARE(plot.dataPanel()->valueText(CSkyPlotDataPanel::eAzimuthRow), QStringLiteral("100.25"));
        data.clear();
        plot.onSatelliteDataChanged();
        QVERIFY(plot.selectedKey().isEmpty());
        QVERIFY(!plot.dataPanel()->row(CSkyPlotDataPanel::ePrnRow)->value->scene());
    }

    void sameBackgroundColourRedrawsNothing()
    {
        SkyPlot plot;
        configure(plot, 2, QRectF(0, 0, 315, 315));
        QGraphicsItem* disc = plot.itemsOf(SkyPlot::eDiscItems).value(0);
        QVERIFY(disc);
        plot.setBackgroundColor(plot.backgroundColor());
        // The same pointer means that the disc was not rebuilt. After a real colour change the
        // item is fetched again, because the old pointer may no longer be valid.
        QCOMPARE(plot.itemsOf(SkyPlot::eDiscItems).value(0), disc);
        plot.setBackgroundColor(QColor(219, 210, 228));
        QCOMPARE(static_cast<QGraphicsEllipseItem*>(plot.itemsOf(SkyPlot::eDiscItems).value(0))
                     ->brush().color(), QColor(219, 210, 228));
    }

    void forgottenDataIsNeverReadAgain()
    {
        SkyPlot plot;
        // The map lives on the heap so that it can be deleted while the plot is still in use.
        auto* data = new CSkyPlotInfoMap{{"12_0", satellite(12, 0, 90, 45)}};
        configure(plot, 5, QRectF(0, 0, 1000, 600));
        plot.setPlotData(data);
        plot.onSatelliteClicked("12_0");
        // The plot holds only a pointer, so clearPlotData has to come before the delete. Resizing,
        // a data update and a click afterwards must all work without the map.
        plot.clearPlotData();
        delete data;
        QVERIFY(plot.symbols().isEmpty());
        configure(plot, 3, QRectF(0, 0, 635, 635));
        plot.onSatelliteDataChanged();
        plot.onSatelliteClicked("12_0");
        QVERIFY(plot.selectedKey().isEmpty());
    }
};

QTEST_MAIN(TestSkyPlot)
#include "tst_skyplot.moc"
