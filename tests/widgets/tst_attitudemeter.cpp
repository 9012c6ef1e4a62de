/*
 * Checks the attitude dial by what it paints. For the horizon, the meter is rendered into an image
 * and its pixels are sorted into sky, ground and neither, by exact colour. For the scales, it is
 * rendered onto CTextRecorder, a paint device whose engine drops the shapes and keeps each text
 * with its place on the device. The tests compare such renderings across angles and sizes, and the
 * last one checks that CINSAttitudeMeterWidget passes its values on to its labels and to the meter
 * inside it.
 */
#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintDevice>

#include <cmath>
#include <limits>

#include "CAttitudeMeter.h"
#include "CINSAttitudeMeterWidget.h"

namespace {

// A paint device that keeps the texts drawn on it and where.
class CTextRecorder : public QPaintDevice
{
public:
    // One drawn text with its position in device pixels, after the painter's transform. The
    // position is the left end of the text's baseline, not a corner of its box.
    struct Text
    {
        QString text;
        QPointF position;
    };

    explicit CTextRecorder(QSize size) : m_size(size), m_engine(this) {}
    // Qt asks for a non-const engine from a const method, and drawing does change the engine's
    // state, hence the cast.
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }
    QList<Text> texts;

protected:
    // QPainter and the widget's rendering ask for these values. 96 dots per inch and a pixel ratio
    // of 1 keep logical and device pixels equal, so the positions recorded can be compared with
    // widget coordinates.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() / 4;
        case PdmHeightMM: return m_size.height() / 4;
        case PdmNumColors: return 0xffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // This metric is the ratio in fixed point, so a ratio of 1 is the scale factor itself and
        // not the number 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // By claiming all features the engine gets the calls as the painter received them, with
        // coordinates still untransformed. That is why it has to follow the transform itself.
        explicit Engine(CTextRecorder* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        // A QPainter does not become active on the device unless begin() returns true.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The state carries only what changed since the last call. The transform is taken when
            // its flag is set and otherwise stays as it was.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        // Shapes and pixmaps are accepted and dropped, since the tests using this device look at
        // texts alone.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // Maps the point at once, with the transform in force for this text. A rotated scale
            // changes it between texts, so it could not be applied afterwards.
            m_owner->texts.append({item.text(), m_transform.map(p)});
        }
        Type type() const override { return User; }

    private:
        CTextRecorder* m_owner;
        QTransform m_transform;
    };

    QSize m_size;
    Engine m_engine;
};

// Draws the meter at the given size over black. The pixels the meter leaves alone stay black,
// which the tests use to tell the outside of the dial from the inside.
QImage render(CAttitudeMeter& meter, QSize size)
{
    meter.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // image. With the default flags it would cover the black.
    meter.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The match is exact, so a pixel blended at an edge or covered by a symbol is neither sky nor
// ground. The pixel counts below therefore never add up to the whole dial.
bool isSky(QRgb pixel)
{
    return QColor(pixel) == CAttitudeMeter::skyColor();
}
bool isGround(QRgb pixel)
{
    return QColor(pixel) == CAttitudeMeter::groundColor();
}

// The first row below the centre line (scanning down a column left of the
// centre) where the ground starts.
int horizonRow(const QImage& image, int column)
{
    // Stays -1 until sky is seen. Ground above the first sky pixel is skipped, so the row returned
    // is a change from sky to ground and not just any ground.
    int lastSky = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb p = image.pixel(column, y);
        if (isSky(p))
            lastSky = y;
        else if (isGround(p) && lastSky >= 0)
            return y;
    }
    // No such change in this column. The callers compare the row with the middle of the image, so
    // -1 fails their check.
    return -1;
}

} // namespace

class TestAttitudeMeter : public QObject
{
    Q_OBJECT

private slots:
    void settersStoreTheDialAngles()
    {
        CAttitudeMeter meter;
        meter.setRoll(10);
        meter.setPitch(5);
        meter.setAzimuth(299);
        // Roll and pitch are kept with the opposite sign, the azimuth as given. The tests that
        // call the setters use the vehicle's sign, while these getters return the dial's.
        QCOMPARE(meter.roll(), -10.0f);
        QCOMPARE(meter.pitch(), -5.0f);
        QCOMPARE(meter.azimuth(), 299.0f);
        QCOMPARE(meter.minimumSize(), QSize(200, 200));
    }

    // A corrupt record's angle (not a number, or far beyond a full turn)
    // draws the dial at rest, as a level one: never an empty dial, nor
    // numbers such as -2147483580 on its scales.
    void angleTheDialCannotDrawLeavesItAtRest_data()
    {
        QTest::addColumn<float>("value");
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
        QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
        QTest::newRow("huge") << 1e30f;
        QTest::newRow("huge negative") << -1e30f;
        // Finite and only just too large, so a check for infinite or enormous values alone would
        // let it through.
        QTest::newRow("past a full turn") << 360.5f;
    }
    void angleTheDialCannotDrawLeavesItAtRest()
    {
        QFETCH(float, value);
        CAttitudeMeter level;
        // The first drawing of a run fills the font caches and can differ from
        // later ones in a few text pixels: the level dial is drawn twice.
        render(level, QSize(300, 300));
        const QImage rest = render(level, QSize(300, 300));
        // Sets one angle at a time on a new meter, so that a failure names the angle whose check
        // is missing.
        for (const char* angle : {"roll", "pitch", "azimuth"}) {
            CAttitudeMeter meter;
            // Compares the characters, as == on two char pointers would compare addresses.
            if (qstrcmp(angle, "roll") == 0)
                meter.setRoll(value);
            else if (qstrcmp(angle, "pitch") == 0)
                meter.setPitch(value);
            else
                meter.setAzimuth(value);
            // The whole image must match, scales included, so a stray number is caught as well as
            // a wrong horizon.
            QVERIFY2(render(meter, QSize(300, 300)) == rest, angle);
        }
    }

    void levelDialHasSkyAboveAndGroundBelow()
    {
        CAttitudeMeter meter;
        const QImage image = render(meter, QSize(300, 300));
        const int c = 150;
        // The dial's radius is 0.87 of half the side, here 130.5 pixels. The four points lie up to
        // 92 pixels from the centre, well inside, and the corner pixel (2, 2) is about 209 away.
        const double r = 0.87 * 150;
        QVERIFY(isSky(image.pixel(c - int(r / 2), c - int(r / 2))));
        QVERIFY(isSky(image.pixel(c + int(r / 2), c - int(r / 3))));
        QVERIFY(isGround(image.pixel(c - int(r / 2), c + int(r / 2))));
        QVERIFY(isGround(image.pixel(c + int(r / 2), c + int(r / 3))));
        // Outside the dial nothing is painted.
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::black));
    }

    void pitchMovesTheHorizonByTheSamePixelsAtEverySize_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("small") << 220;
        QTest::newRow("large") << 600;
        QTest::newRow("wide") << 1000;
    }
    // Finds the horizon at pitch 0 and at pitch 10 in the same column. The distance between them
    // must not scale with the widget.
    void pitchMovesTheHorizonByTheSamePixelsAtEverySize()
    {
        QFETCH(int, side);
        CAttitudeMeter meter;
        // Numbers of a pixel's size keep the scanned column clear.
        QFont tiny = meter.font();
        tiny.setPixelSize(1);
        meter.setFont(tiny);
        // An eighth of the side left of the centre, for instance 225 at side 600: inside the dial
        // and off its middle.
        const int column = side / 2 - side / 8;
        const int level = horizonRow(render(meter, QSize(side, side)), column);
        meter.setPitch(10);
        const int pitched = horizonRow(render(meter, QSize(side, side)), column);
        QVERIFY2(qAbs(level - side / 2) <= 1, qPrintable(QString::number(level)));
        // Ten degrees of pitch lower the horizon by 13 pixels, whether the side is 220 or 1000.
        // Rows count downwards, so a positive pitch gives the larger row. One pixel is allowed for
        // rounding.
        QVERIFY2(qAbs(pitched - level - 13) <= 1, qPrintable(QString("%1 -> %2").arg(level).arg(pitched)));
    }

    void wideWidgetDrawsTheDialInACentredSquare()
    {
        CAttitudeMeter meter;
        const QImage image = render(meter, QSize(600, 300));
        // The square takes the shorter side, 300, and is centred in the width: (600 - 300) / 2 =
        // 150. The pixel at x = 100 is left of it and stays black.
        QCOMPARE(meter.dialRect(), QRectF(150, 0, 300, 300));
        QCOMPARE(QColor(image.pixel(100, 100)), QColor(Qt::black));
        QVERIFY(isSky(image.pixel(300 - 60, 100)));
    }

    void azimuthNumbersAroundTheAzimuth_data()
    {
        QTest::addColumn<float>("azimuth");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("299") << 299.0f << QStringList{"300", "330"} << QStringList{"270", "240"};
        QTest::newRow("35") << 35.0f << QStringList{"60", "90"} << QStringList{"30", "0"};
        QTest::newRow("15") << 15.0f << QStringList{"30", "60"} << QStringList{"0", "330"};
        QTest::newRow("345") << 345.0f << QStringList{"360", "0"} << QStringList{"330", "300"};
    }
    // Reads the azimuth numbers from the recorder and sorts them by the side of the centre they
    // were drawn on. At 299, for example, 300 and 330 belong on the right, 270 and 240 on the
    // left.
    void azimuthNumbersAroundTheAzimuth()
    {
        QFETCH(float, azimuth);
        QFETCH(QStringList, right);
        QFETCH(QStringList, left);
        CAttitudeMeter meter;
        meter.resize(400, 400);
        meter.setAzimuth(azimuth);
        CTextRecorder recorder(QSize(400, 400));
        meter.render(&recorder);
        // The azimuth numbers are the last four texts, drawn 20 pixels below the axis.
        QVERIFY(recorder.texts.size() >= 4);
        // Depends on the meter drawing its azimuth numbers last. Any text painted after them would
        // shift this window.
        const QList<CTextRecorder::Text> azimuth4 = recorder.texts.mid(recorder.texts.size() - 4);
        QStringList rightTexts, leftTexts;
        for (const CTextRecorder::Text& t : azimuth4) {
            QCOMPARE(t.position.y(), 200.0 + 20.0);
            (t.position.x() >= 200.0 ? rightTexts : leftTexts).append(t.text);
        }
        // Nearer the centre first.
        QCOMPARE(rightTexts.value(0), right.value(0));
        QVERIFY(rightTexts.contains(right.value(1)));
        QCOMPARE(leftTexts.value(0), left.value(0));
        QVERIFY(leftTexts.contains(left.value(1)));
        // The roll scale reads 0 at the top.
        bool topZero = false;
        // The text starts at its left end, about 7 pixels left of the centre at 200. The limit on
        // y keeps out an azimuth number 0, which would be at 220.
        for (const CTextRecorder::Text& t : recorder.texts)
            topZero = topZero || (t.text == "0" && t.position.y() < 100 && qAbs(t.position.x() - 193) < 2);
        QVERIFY(topZero);
    }

    // A roll of exactly ±90 degrees makes the horizon vertical: it is drawn
    // as the limit of the rolls beside it, never from infinite values.
    void verticalHorizonIsDrawnContinuously_data()
    {
        QTest::addColumn<float>("roll");
        QTest::newRow("+90") << 90.0f;
        QTest::newRow("-90") << -90.0f;
    }
    void verticalHorizonIsDrawnContinuously()
    {
        QFETCH(float, roll);
        const QSize size(300, 300);
        CAttitudeMeter meter;
        QList<QImage> images;
        // Renders just before, exactly at and just after the vertical. Over 130 pixels of radius,
        // 0.05 degrees moves the horizon by about a tenth of a pixel, so the three images should
        // be nearly the same.
        for (float delta : {-0.05f, 0.0f, 0.05f}) {
            meter.setRoll(roll + delta);
            images.append(render(meter, size));
        }
        const QImage& exact = images.at(1);
        // Sky and ground split the dial into its left and right halves.
        int sky = 0, ground = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                sky += isSky(exact.pixel(x, y));
                ground += isGround(exact.pixel(x, y));
            }
        }
        // The dial covers about 53500 pixels, so each half has some 26700. The limit of 15000
        // leaves room for symbols, scales and blended edges.
        QVERIFY2(sky > 15000 && ground > 15000, qPrintable(QString("%1 sky, %2 ground").arg(sky).arg(ground)));
        // The vehicle rolled right (+90) has the sky on the left.
        const bool rolledRight = roll > 0;
        // (90, 190) and (210, 190) are both below the centre and would be ground on a level dial.
        // Only a turned horizon makes one of them sky.
        QCOMPARE(isSky(exact.pixel(150 - 60, 150 + 40)), rolledRight);
        QCOMPARE(isGround(exact.pixel(150 + 60, 150 + 40)), rolledRight);
        QCOMPARE(isGround(exact.pixel(150 - 60, 150 + 40)), !rolledRight);
        for (int i : {0, 2}) {
            int differing = 0;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb a = images.at(i).pixel(x, y);
                    const QRgb b = exact.pixel(x, y);
                    // Counts a pixel only when it changes from one colour to the other. Shades
                    // along the edges may differ freely.
                    differing += (isSky(a) && isGround(b)) || (isGround(a) && isSky(b));
                }
            }
            // 90000 pixels / 200 allows 450 to change sides, far fewer than a wrongly turned half
            // would give.
            QVERIFY2(differing < size.width() * size.height() / 200,
                     qPrintable(QString("%1 pixels differ beside %2").arg(differing).arg(roll)));
        }
    }

    // The sky grows with the pitch at every roll, and once the horizon is
    // past the rim the dial is all sky or all ground: it never falls back to
    // a half-and-half dial at steep pitch.
    void skyShareGrowsWithPitchUpToAWholeDial_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<float>("roll");
        QTest::newRow("240 level") << 240 << 0.0f;
        QTest::newRow("240 on its side") << 240 << 90.0f;
        QTest::newRow("240 almost inverted") << 240 << 179.0f;
        QTest::newRow("200 level") << 200 << 0.0f;
        QTest::newRow("200 rolled left") << 200 << -135.0f;
    }
    // Steps the pitch from -90 to 90 at a fixed roll and counts both colours each time. The sky
    // may not shrink from one step to the next, and beyond the rim one colour must be gone.
    void skyShareGrowsWithPitchUpToAWholeDial()
    {
        QFETCH(int, side);
        QFETCH(float, roll);
        CAttitudeMeter meter;
        QFont tiny = meter.font();
        tiny.setPixelSize(1);
        meter.setFont(tiny);
        meter.setRoll(roll);
        const double radius = 0.87 * side / 2.0;
        // Edge pixels blend both colours and the symbols cover a fixed patch:
        // a step may lose a handful of pixels, never a slice of the dial.
        const int slack = side / 10;
        // Below any count, so the first pitch passes without a predecessor. The pitch beside it is
        // used in the failure message only.
        int previousSky = -1;
        int previousPitch = -91;
        for (int pitch = -90; pitch <= 90; ++pitch) {
            meter.setPitch(float(pitch));
            const QImage image = render(meter, QSize(side, side));
            int sky = 0, ground = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    sky += isSky(image.pixel(x, y));
                    ground += isGround(image.pixel(x, y));
                }
            }
            QVERIFY2(sky + slack >= previousSky,
                     qPrintable(QString("sky %1 at pitch %2, %3 at pitch %4")
                                    .arg(previousSky).arg(previousPitch).arg(sky).arg(pitch)));
            // True once the horizon has moved past the rim, with one pixel to spare. At 1.3 pixels
            // per degree, side 200 has a radius of 87 and gets there at 68 degrees.
            if (std::abs(pitch) * CAttitudeMeter::kPitchShiftPxPerDegree > radius + 1.0) {
                QVERIFY2((pitch > 0 ? ground : sky) == 0,
                         qPrintable(QString("pitch %1: %2 sky, %3 ground").arg(pitch).arg(sky).arg(ground)));
                // An empty dial would pass the check above, having no pixel of the wrong colour.
                // This one requires the right colour on 70 percent of the disc and leaves the rest
                // to the symbols and scales.
                QVERIFY((pitch > 0 ? sky : ground) > 0.7 * 3.14159 * radius * radius);
            }
            previousSky = sky;
            previousPitch = pitch;
        }
    }

    // The labels show the values with the sign given, while the meter inside holds roll and pitch
    // negated. The azimuth is never set here, so its label reads N/A even though its deviation has
    // a value.
    void meterWidgetShowsTheValues()
    {
        CINSAttitudeMeterWidget widget;
        widget.setRoll(1.5f);
        widget.setPitch(-2.0f);
        widget.setAzimuthStdDev(0.25f);
        QCOMPARE(widget.rollValue()->text(), QString("1.5000"));
        QCOMPARE(widget.pitchValue()->text(), QString("-2.0000"));
        QCOMPARE(widget.azimuthValue()->text(), QString("N/A"));
        QCOMPARE(widget.azimuthStdDev()->text(), QString("+/- 0.25"));
        QCOMPARE(widget.meter()->roll(), -1.5f);
        QCOMPARE(widget.meter()->pitch(), 2.0f);
    }
};

// Widgets, fonts and pixmaps need a QApplication, which this macro creates before it runs the
// tests.
QTEST_MAIN(TestAttitudeMeter)
#include "tst_attitudemeter.moc"
