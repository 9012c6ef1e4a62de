/*
 * Checks the satellite symbols one at a time, mostly without a scene. A factory turns a system
 * number into a shape object, and the elements added to that shape decide how large its square is
 * and what it paints. Size, key, status and signal band are set on the shape, and the tests read
 * back the resulting geometry, colours and tool tip. One test puts a shape in a scene to check
 * that size changes reach the scene's index, and the last paints all eight symbols into an image.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QPainter>

#include <memory>

#include "CSatelliteShape.h"

namespace {
std::unique_ptr<CSatelliteShape> made(int system)
{
    // The factory hands over ownership of a plain pointer, and gives null for a system that has no
    // symbol.
    return std::unique_ptr<CSatelliteShape>(createSatelliteShape(system));
}
} // namespace

// Satellite symbols: the registry, geometry, colours and tooltip.
class TestSatelliteShapes : public QObject
{
    Q_OBJECT

private slots:
    void registryMakesOneClassPerSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("className");
        QTest::newRow("GPS circle") << 0 << "CSatelliteGPS";
        QTest::newRow("GLONASS square") << 1 << "CSatelliteGlonass";
        QTest::newRow("SBAS parallelogram") << 2 << "CSatelliteSBAS";
        QTest::newRow("Galileo diamond") << 3 << "CSatelliteGalileo";
        QTest::newRow("BeiDou pentagon") << 4 << "CSatelliteBeidou";
        QTest::newRow("QZSS triangle") << 5 << "CSatelliteQZSS";
        QTest::newRow("NavIC hexagon") << 6 << "CSatelliteNavic";
        QTest::newRow("others heptagon") << 7 << "CSatelliteOthers";
    }
    void registryMakesOneClassPerSystem()
    {
        QFETCH(int, system);
        QFETCH(QString, className);
        auto shape = made(system);
        QVERIFY(shape);
        // The class name comes from the meta object, so each shape class needs its own Q_OBJECT;
        // without it the name of its base class would be reported.
        QCOMPARE(QString(shape->metaObject()->className()), className);
        QCOMPARE(shape->systemType(), system);
    }

    void systemsWithoutASymbolGetNone()
    {
        QVERIFY(!made(8));
        QVERIFY(!made(-1));
    }

    void boundingSquareGrowsWithTheBar()
    {
        auto shape = made(0);
        shape->setSize(20);
        // A shape without elements takes up no space at all, whatever its size is.
        QCOMPARE(shape->boundingRect(), QRectF());
        shape->addElement(CSatelliteShape::eSymbol);
        QCOMPARE(shape->boundingRect(), QRectF(0, 0, 20, 20));
        QCOMPARE(shape->symbolOrigin(), QPointF(0, 0));
        shape->addElement(CSatelliteShape::eCnoBar);
        shape->addElement(CSatelliteShape::eLabel);
        // For size 20 the square grows to 1.6 * 20 + 4 = 36. The symbol moves to (8, 4), so it
        // ends at y = 24, and the bar starts at 28, below it.
        QCOMPARE(shape->boundingRect().width(), 1.6 * 20 + 4);
        QCOMPARE(shape->symbolOrigin(), QPointF(0.3 * 20 + 2, 0.2 * 20));
        QCOMPARE(shape->cnoBarRect().top(), int(1.2 * 20 + 4));
    }

    void geometryChangesReachTheScenesIndex()
    {
        // The scene finds the symbol at its grown square only when told first.
        QGraphicsScene scene;
        // A plain pointer is right here because addItem makes the scene the owner, and the scene
        // deletes the shape.
        auto* shape = createSatelliteShape(0);
        scene.addItem(shape);
        shape->setSize(20);
        shape->addElement(CSatelliteShape::eSymbol);
        // This query makes the scene index the shape at its 20 by 20 square, so the next one shows
        // whether the growth was announced.
        QCOMPARE(scene.items(QPointF(10, 10)).size(), 1);
        shape->addElement(CSatelliteShape::eCnoBar);
        // The point (34, 34) is outside the square of 20 but inside the one of 36 that the bar
        // brings.
        QCOMPARE(scene.items(QPointF(34, 34)).size(), 1);
        shape->clearElements();
        QCOMPARE(scene.items(QPointF(10, 10)).size(), 0);
    }

    void polygonOutlineStartsAtTheCentre()
    {
        auto shape = made(6);
        shape->setSize(20);
        shape->addElement(CSatelliteShape::eSymbol);
        shape->buildShape();
        const QPainterPath path = shape->path();
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(10, 10));
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(10, 0));
        // The nine elements are the centre, six corners, the first corner again and one last
        // element. Element 7 therefore has to equal element 1, the top corner.
        QCOMPARE(path.elementCount(), 1 + 6 + 1 + 1);
        QCOMPARE(QPointF(path.elementAt(7)), QPointF(10, 0));
    }

    void statusAndBandColourTheSymbol_data()
    {
        QTest::addColumn<double>("cno");
        QTest::addColumn<int>("band");
        QTest::addColumn<QColor>("colour");
        // The sky plot's banding: above 45 high, above 35 middle, else low.
        QTest::newRow("45.1") << 45.1 << 1 << QColor(0, 255, 0);
        // Both limits are exclusive: 45 itself is in the middle band and 35 in the low one. The
        // band numbers do not follow strength, as 1 is high, 0 middle and 2 low.
        QTest::newRow("45") << 45.0 << 0 << QColor(255, 255, 0);
        QTest::newRow("35") << 35.0 << 2 << QColor(255, 0, 0);
    }
    void statusAndBandColourTheSymbol()
    {
        QFETCH(double, cno);
        QFETCH(int, band);
        QFETCH(QColor, colour);
        const int computed = cno > 45 ? 1 : cno > 35 ? 0 : 2;
        QCOMPARE(computed, band);
        auto shape = made(1);
        shape->setSize(20);
        shape->setCnoBand(band);
        // In this style the band alone sets one plain colour for pen and brush. The buildShape
        // call further down replaces it with the status colour and a radial gradient.
        shape->useStyle2();
        QCOMPARE(shape->brush().color(), colour);
        QCOMPARE(shape->pen().color(), colour);
        shape->setStatus(0);
        shape->buildShape();
        QCOMPARE(shape->pen().color(), QColor(0, 128, 0));
        QCOMPARE(shape->brush().gradient()->type(), QGradient::RadialGradient);
    }

    void tooltipListsPrnAndStatus()
    {
        auto shape = made(0);
        shape->setKey("12_0");
        shape->addElement(CSatelliteShape::eSymbol);
        shape->setStatus(0);
        QCOMPARE(shape->toolTip(),
                 QStringLiteral("<font color=\"#ffffff\" size=\"4\">PRN:\t12<br/>Status:\tGood</font>"));
        shape->setShowSystem(true);
        shape->setShowAzimuth(true);
        // Numbers are cut to six significant digits, so 123.456789 appears as 123.457.
        shape->setAzimuth(123.456789);
        shape->setStatus(4);
        QCOMPARE(shape->toolTip(),
                 QStringLiteral("<font color=\"#ffffff\" size=\"4\">PRN:\t12<br/>Status:\tUnknown"
                                "<br/>System:\tGPS<br/>Azimuth:\t123.457</font>"));
        QCOMPARE(shape->prnText(), QStringLiteral("12"));
        // A key of this form gives no PRN text, unlike "12_0", where the part before the
        // underscore is used.
        shape->setKey("12_N_1");
        QCOMPARE(shape->prnText(), QString());
    }

    void selectionRingIsAddedOnce()
    {
        auto shape = made(3);
        shape->addElement(CSatelliteShape::eSymbol);
        shape->setSelected(true);
        shape->setSelected(true);
        QCOMPARE(shape->elements().count(CSatelliteShape::eSelectionRing), 1);
        shape->setSelected(false);
        QCOMPARE(shape->elements(), QList<int>{CSatelliteShape::eSymbol});
    }

    void centreOrCornerPlacement()
    {
        auto shape = made(0);
        shape->setSize(20);
        shape->addElement(CSatelliteShape::eSymbol);
        // Half the size is taken off both coordinates: (100 - 10, 50 - 10) is (90, 40).
        shape->setCenter(100, 50);
        QCOMPARE(shape->pos(), QPointF(90, 40));
        // Here 5 - 10 would be negative, so the point is used as the corner as it stands. Note
        // that y is then not shifted either.
        shape->setCenter(5, 50);
        QCOMPARE(shape->pos(), QPointF(5, 50));
    }

    void paintsEverySymbolWithItsLabel()
    {
        // Each symbol gets a cell 40 pixels wide. A size of 22 grown for bar and label is 1.6 * 22
        // + 4 = 39.2, so neighbours do not overlap.
        QImage image(8 * 40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int system = 0; system < 8; ++system) {
            auto shape = made(system);
            shape->setKey(QStringLiteral("%1_%2").arg(system == 1 ? 145 : 12).arg(system));
            shape->setSize(22);
            shape->setStatus(system);
            shape->setCnoBand(system % 3);
            for (int e : {0, 2, 1})
                shape->addElement(e);
            if (system == 3)
                shape->setSelected(true);
            painter.save();
            painter.translate(system * 40, 0);
            // The shape is painted directly with null for option and widget, so paint must not
            // depend on either.
            shape->paint(&painter, nullptr, nullptr);
            painter.restore();
        }
        painter.end();
        const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        // The image is written only when the environment variable names a directory; the test
        // result does not depend on it.
        if (!dir.isEmpty())
            image.save(dir + "/symbols.png");
        QVERIFY(image.pixelColor(11, 11) != QColor(Qt::white));
    }
};

QTEST_MAIN(TestSatelliteShapes)
#include "tst_satelliteshapes.moc"
