/*
 * Checks the constellation tile end to end by feeding it binary receiver frames and looking at
 * what it shows and what it writes back. Most tests build a Connection, whose recording device
 * keeps the commands and whose feed() hands frames to the configuration's brokerage, from where
 * they reach the tile. A test picks a tile size with show(), feeds a version and a sky, then reads
 * scenes, legends, sky plot, footer and mask editors, or the ELEVATIONCUTOFF commands sent. Kind
 * 99 stands for a live connection and kind 3 for a playback, and the two are expected to differ in
 * first colour and in whether angles can be edited. The message catalogue is loaded once for the
 * whole run, and the global time scale is put back after each test.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CConstellationLegends.h"
#include "CConstellationMaskAngleWidget.h"
#include "CConstellationScenes.h"
#include "CConstellationViewAgent.h"
#include "CConstellationWidget.h"
#include "CMessageDatabase.h"
#include "CSatelliteShape.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ConstellationFrames.h"
#include "FixedScreenDpi.h"
#include "ScreenDpi.h"
#include "ShippedCatalogue.h"
#include "SkyPlot.h"

using namespace ConstellationFrames;

namespace {

// The tile's two state colours: red while fewer than four satellites are used, teal from four on.
// They are written out here instead of being taken from the theme, so a change of theme colour
// shows up as a failure.
const QColor kRed(228, 28, 69);
const QColor kTeal(0, 147, 143);

// Tile pixels at a screen scale of 1. The default branch serves the full view, which has no fixed
// square, and also any other size value.
QSize pixelsOf(GRIDSquaredTileSize size)
{
    switch (size) {
    case eSmallTile:
        return QSize(155, 155);
    case eMediumTile:
        return QSize(315, 315);
    case eLargeTile:
        return QSize(635, 635);
    default:
        return QSize(1000, 700);
    }
}

// A tile on a connection "COM1" whose writes are recorded.
struct Connection
{
    // Members are destroyed in reverse order, so the tile goes first, while the device and the
    // configuration it was given by pointer still exist. Keep the tile last.
    CConfig config;
    CRecordingDevice device;
    CConstellationWidget tile;

    // The brokerage gets its device and port before requestLogs(), because the requests are
    // written to that device for that port.
    explicit Connection(int kind = 99) : config(QStringLiteral("sky"), kind)
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setWidgetId(QStringLiteral("CConstellationWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
        // Drops the log requests just written, so that tests count only what the tile sends
        // afterwards.
        device.writes.clear();
    }
    void feed(const QByteArray& frame)
    {
        // The message ID is the little-endian 16-bit number at byte 4: bytes C7 06 give 0x06C7,
        // which is 1735. The frame must therefore be at least six bytes long.
        const quint16 id = qFromLittleEndian<quint16>(frame.constData() + 4);
        config.brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }
    // Gives the tile a size in the two steps it needs, changeSize() with the pixels and then
    // setTileSize(). A test that needs scaled pixels has to repeat both calls itself.
    void show(GRIDSquaredTileSize size)
    {
        tile.changeSize(size, pixelsOf(size), connectionContext());
        tile.setTileSize(size);
    }
    // GPS 5, 7, 9 used, 13 not; Galileo 3 used.
    void feedSky(int gpsUsed)
    {
        // The loop makes GPS channels 5, 7, 9 and 11, and the first gpsUsed of them get 0 in the
        // last field, which counts as used; the rest get 9. Galileo 3 is used whatever the
        // argument, so feedSky(3) gives four used of five. Values above 4 change nothing more.
        QList<Channel> channels;
        for (int i = 0; i < 4; ++i)
            channels.append({quint16(5 + 2 * i), 0, 0, 46.0f, quint32(i < gpsUsed ? 0 : 9)});
        channels.append({3, 3, 1, 40.0f, 0});
        feed(trackStat(channels));
        feed(satVis2(0, {{5, 60, 40}, {7, 40, 120}, {9, 20, 220}, {11, 50, 300}}));
        // Galileo is system 5 in this message but system 3 in the channels above, and the legends
        // go by 3. Mixing up the two numberings would put the satellite under another system.
        feed(satVis2(5, {{3, 30, 10}}));
    }
    // Picks the ELEVATIONCUTOFF commands out of the recorded writes by the message ID at byte 4. A
    // request for log 1735 carries that number at byte 32 instead, so it is not picked.
    QList<QByteArray> elevationCutoffs() const
    {
        QList<QByteArray> out;
        for (const QByteArray& write : device.writes)
            if (qFromLittleEndian<quint16>(write.constData() + 4) == 1735)
                out << write;
        return out;
    }
};

QColor paletteWindow(QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// Saves a picture only when the environment variable names a directory, so a normal run writes no
// files. The result of save() is ignored: a directory that does not exist costs the picture, not
// the test.
void saveShot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// The constellation tile: logs, colours, sizes, legends and mask editors.
class TestConstellationTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // Runs once before the tests. If the catalogue fails to load, Qt Test skips all the test
    // functions instead of letting each fail for the same reason.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and returned early. A test can thus set a factor of 0.1 without passing it on to the next
    // one.
    void cleanup() { CTimeScale::setFactor(1.0); }

    void isRegisteredByClassName()
    {
        std::unique_ptr<QWidget> made(createRegisteredWidget(QStringLiteral("CConstellationWidget")));
        // The cast yields null when the registry made nothing or made another class, and the check
        // after it stops the test before the pointer is used.
        auto* tile = qobject_cast<CConstellationWidget*>(made.get());
        QVERIFY(tile);
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eSmallTile, eMediumTile, eLargeTile}));
        QCOMPARE(tile->requiredLogs(), (QList<quint16>{37, 1735, 83, 1043}));
        QCOMPARE(tile->titleText(), QStringLiteral("Constellation"));
        QVERIFY(!tile->titleIcon().isNull());
    }

    void requestsItsFourLogsOnTheConnectionsPort()
    {
        // Sets up the parts by hand because Connection clears the recorded writes, and here the
        // log requests themselves are under test.
        CConfig config(QStringLiteral("sky"), 99);
        CRecordingDevice device;
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        CConstellationWidget tile;
        tile.setConfiguration(&config);
        tile.requestLogs();
        QCOMPARE(device.writes.size(), 4);
        // The three lists run in parallel in the order of writing: log 83 goes second, with
        // trigger 2 and period 1.0, the only period that is not zero. requiredLogs() lists 1735
        // before 83, so the two orders must not be confused.
        const QList<quint16> ids{37, 83, 1735, 1043};
        const QList<quint32> triggers{4, 2, 1, 1};
        const QList<double> periods{0.0, 1.0, 0.0, 0.0};
        for (int i = 0; i < 4; ++i) {
            const QByteArray& log = device.writes.at(i);
            // The offsets count from the start of the frame, whose header takes 28 bytes: port at
            // 28, log ID at 32, format at 34, trigger at 36, period at 40 and hold at 56.
            QCOMPARE(qFromLittleEndian<quint16>(log.constData() + 32), ids.at(i));
            // The brokerage was given "COM1", yet the request must name the value of "COM1_30".
            // The cast brings both sides to int, since QCOMPARE wants matching types.
            QCOMPARE(int(qFromLittleEndian<quint32>(log.constData() + 28)),
                     CMessageDatabase::portValueByName("COM1_30"));
            QCOMPARE(quint8(log.at(34)), quint8(0)); // binary
            QCOMPARE(qFromLittleEndian<quint32>(log.constData() + 36), triggers.at(i));
            QCOMPARE(qFromLittleEndian<double>(log.constData() + 40), periods.at(i));
            QCOMPARE(qFromLittleEndian<quint32>(log.constData() + 56), quint32(1)); // HOLD
        }
        tile.cancelLogs();
        // The writes were not cleared in between, so four requests and four cancellations add up
        // to eight.
        QCOMPARE(device.writes.size(), 8);
    }

    void colourFollowsTheUsedSatellites_data()
    {
        QTest::addColumn<int>("gpsUsed");
        QTest::addColumn<QColor>("tile");
        QTest::addColumn<QColor>("disc");
        QTest::addColumn<QColor>("footer");
        QTest::addColumn<QColor>("names");
        // Row names give the total used, the first value the GPS share of it. The one Galileo
        // satellite makes up the difference, so 2 means three used and 3 means four, the two sides
        // of the limit.
        QTest::newRow("3 used") << 2 << kRed << QColor(219, 210, 228) << QColor(230, 134, 163)
                                << QColor(255, 170, 200);
        QTest::newRow("4 used") << 3 << kTeal << QColor(196, 222, 236) << QColor(164, 180, 185)
                                << QColor(222, 222, 222);
    }
    void colourFollowsTheUsedSatellites()
    {
        QFETCH(int, gpsUsed);
        QFETCH(QColor, tile);
        QFETCH(QColor, disc);
        QFETCH(QColor, footer);
        QFETCH(QColor, names);
        Connection c;
        c.feed(version());
        c.show(eMediumTile);
        c.feedSky(gpsUsed);
        QCOMPARE(c.tile.stateColor(), tile);
        QCOMPARE(c.tile.currentScene()->backgroundBrush().color(), tile);
        QCOMPARE(c.tile.skyPlot()->backgroundColor(), disc);
        QCOMPARE(paletteWindow(c.tile.footer()), footer);
        QCOMPARE(c.tile.legendItem(0)->nameItem()->defaultTextColor(), names);
        // This legend counts GPS alone, so it reads 2/4 in the row with three used. The plot draws
        // all five satellites in both rows, used or not.
        QCOMPARE(c.tile.legendItem(0)->countText(), QStringLiteral("%1/4").arg(gpsUsed));
        QCOMPARE(c.tile.skyPlot()->symbols().size(), 5);
        saveShot(c.tile, QStringLiteral("constellation_size2_%1used").arg(gpsUsed + 1));
    }

    // The total arrives as text. Text that is no number must give the colour for too few
    // satellites, not keep the good one.
    void aTotalThatIsNotANumberCountsAsNone()
    {
        QCOMPARE(constellationStateColor(QStringLiteral("x")), kRed);
        QCOMPARE(constellationStateColor(QStringLiteral("4")), kTeal);
    }

    void liveTileWaitsForTheFirstTrackStat()
    {
        Connection live;
        live.show(eMediumTile);
        live.feed(satVis2(0, {{5, 60, 40}}));
        live.feed(elevationCutoff(0, 10.0f));
        // Neither the visible satellites nor an angle says how many satellites are used, so a live
        // tile keeps its first teal until a TRACKSTAT arrives.
        QCOMPARE(live.tile.stateColor(), kTeal);
        QCOMPARE(live.tile.currentScene()->backgroundBrush().color(), kTeal);

        // A playback does not wait: the visible satellites alone, with none known as used, already
        // turn it red.
        Connection playback(3);
        playback.show(eMediumTile);
        playback.feed(satVis2(0, {{5, 60, 40}}));
        QCOMPARE(playback.tile.stateColor(), kRed);
    }

    void fullViewStatusNamesTheSupportedSystems()
    {
        Connection c(3);
        // No version frame is fed here, so the systems to name are set on the configuration
        // directly.
        c.config.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem});
        c.show(eFullViewTile);
        // The spies start after the size was taken, so they record what the TRACKSTAT causes and
        // not what the first layout sent.
        QSignalSpy statuses(CWidgetNotices::of(&c.tile), &CWidgetNotices::updateStatus);
        QSignalSpy colours(CWidgetNotices::of(&c.tile), &CWidgetNotices::updateBackgroundColor);
        QList<Channel> channels;
        for (int i = 0; i < 9; ++i)
            channels.append({quint16(i + 1), 0, 0, 46.0f, quint32(i < 7 ? 0 : 9)});
        for (int i = 0; i < 4; ++i)
            channels.append({quint16(i + 20), 3, 1, 46.0f, quint32(i < 3 ? 0 : 9)});
        c.feed(trackStat(channels));
        QVERIFY(!statuses.isEmpty());
        // Seven of nine GPS and three of four Galileo channels have a last field of 0. The
        // comparison is exact, so the spaces between the parts and at the end count too. Ten used
        // in total make the colour teal.
        QCOMPARE(statuses.last().first().toString(), QStringLiteral("GPS   7/9    GALILEO   3/4     "));
        QCOMPARE(c.tile.titleStatus(), QStringLiteral("GPS   7/9    GALILEO   3/4     "));
        QCOMPARE(colours.last().first().value<QColor>(), kTeal);
    }

    void sizesShowTheirScenes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("sceneClass");
        // The scene classes are named one step above the tile size they serve: the small tile
        // shows the Medium scene, the medium tile the Large one and the large tile the XLarge one.
        QTest::newRow("small") << int(eSmallTile) << "CDetailedMediumSizeConstellationScene";
        QTest::newRow("medium") << int(eMediumTile) << "CDetailedLargeSizeConstellationScene";
        QTest::newRow("large") << int(eLargeTile) << "CDetailedXLargeSizeConstellationScene";
        QTest::newRow("full view") << int(eFullViewTile) << "CDetailedFullSizeConstellationScene";
    }
    void sizesShowTheirScenes()
    {
        QFETCH(int, size);
        QFETCH(QString, sceneClass);
        Connection c;
        c.feed(version());
        c.show(GRIDSquaredTileSize(size));
        QCOMPARE(QString(c.tile.currentScene()->metaObject()->className()), sceneClass);
        QCOMPARE(c.tile.view()->scene(), c.tile.currentScene());
        // The view, the scene and the plot must change together; a plot left at the former size
        // would be drawn to the wrong measure.
        QCOMPARE(c.tile.skyPlot()->tileSize(), size);
    }

    void smallShowsTheTotalAndMediumTheSystems()
    {
        Connection c;
        c.feed(version());
        c.show(eSmallTile);
        QGraphicsScene* small = c.tile.currentScene();
        CConstellationLegendItem* total = c.tile.legendItem(CConstellationLegendItem::kTotalKey);
        QVERIFY(total);
        QCOMPARE(total->nameText(), QStringLiteral("# Sats"));
        QCOMPARE(total->countItem()->scene(), small);
        // The GPS legend item exists in the small tile as well, but its text belongs to no scene.
        // Checking the item for null would therefore not tell whether it is shown.
        QVERIFY(!c.tile.legendItem(0)->countItem()->scene());
        c.feedSky(3);
        // Three GPS and one Galileo satellite are used, out of four and one tracked.
        QCOMPARE(total->countText(), QStringLiteral("4/5"));

        c.show(eMediumTile);
        QGraphicsScene* medium = c.tile.currentScene();
        QCOMPARE(c.tile.legendItem(0)->countItem()->scene(), medium);
        QCOMPARE(c.tile.legendItem(1)->nameText(), QStringLiteral("GLO"));
        QCOMPARE(c.tile.legendItem(3)->nameText(), QStringLiteral("GAL"));
        QVERIFY(total->countItem()->scene() != medium);
    }

    // Six or seven systems in the medium tile: every legend whole, none over another.
    void mediumLegendsDoNotOverlap_data()
    {
        // The model and hardware texts go into the version frame, and the number of systems the
        // tile lists follows from them. The last column is how many legends must be found.
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("hardware");
        QTest::addColumn<int>("systems");
        QTest::newRow("six systems") << QByteArray("FAJWPRCXNW2xxAH") << QByteArray("ZNR6KAD-1") << 6;
        QTest::newRow("seven systems") << QByteArray("FFXWPRCXNW2xxAH") << QByteArray("ZNR7KBA-1") << 7;
    }
    void mediumLegendsDoNotOverlap()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, hardware);
        QFETCH(int, systems);
        Connection c;
        c.feed(version(model, hardware));
        c.show(eMediumTile);
        c.feedSky(3);
        QList<QRectF> areas;
        // System numbers may have gaps, so the loop tries 0 to 9 and passes over those without an
        // item or with an item outside a scene. The count after the loop catches a legend that was
        // passed over but should have been there.
        for (int system = 0; system < 10; ++system) {
            CConstellationLegendItem* item = c.tile.legendItem(system);
            if (!item || !item->nameItem()->scene())
                continue;
            // Puts in a long count by hand, after the sky was fed, because the next TRACKSTAT
            // would write the real and shorter one over it.
            item->setCountText(QStringLiteral("12/14"));
            const QRectF name = item->nameItem()->sceneBoundingRect();
            const QRectF count = item->countItem()->sceneBoundingRect();
            // The text's own width, not the item's padded box.
            const qreal nameWidth = QFontMetricsF(item->nameItem()->font()).horizontalAdvance(item->nameText());
            const qreal countWidth = QFontMetricsF(item->countItem()->font()).horizontalAdvance("12/14");
            // Joins name and count into one rectangle, so another system's text lying between the
            // two also counts as an overlap. The 4 pixels added to each width keep a little space
            // after the text.
            const QRectF area = QRectF(name.x(), name.y(), nameWidth + 4, name.height())
                                    .united(QRectF(count.x(), count.y(), countWidth + 4, count.height()));
            QVERIFY2(area.right() <= 315 && area.left() >= 0, qPrintable(item->nameText()));
            for (const QRectF& other : qAsConst(areas))
                QVERIFY2(!area.intersects(other), qPrintable(item->nameText()));
            areas << area;
        }
        QCOMPARE(areas.size(), systems);
    }

    // In the small and the medium tile, at 96 and at 144 DPI (the tile half as
    // large again), every legend text reads whole: inside the tile, above its
    // footer and clear of the other legends.
    void smallAndMediumLegendsReadWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("hardware");
        for (int dpi : {96, 144}) {
            // An empty model stands for the default version frame, which the test then feeds
            // without arguments.
            QTest::addRow("small, %d DPI", dpi) << int(eSmallTile) << dpi << QByteArray() << QByteArray();
            QTest::addRow("medium, %d DPI", dpi) << int(eMediumTile) << dpi << QByteArray() << QByteArray();
            QTest::addRow("medium, seven systems, %d DPI", dpi)
                << int(eMediumTile) << dpi << QByteArray("FFXWPRCXNW2xxAH") << QByteArray("ZNR7KBA-1");
        }
    }
    void smallAndMediumLegendsReadWhole()
    {
        QFETCH(int, size);
        QFETCH(int, dpi);
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, hardware);
        // Must come before the Connection, so that the tile is built under this DPI, and it stays
        // in force until the tile is gone.
        const FixedScreenDpi fixed(dpi);
        Connection c;
        c.feed(model.isEmpty() ? version() : version(model, hardware));
        // At 144 DPI the scale is 1.5, so the 315 pixels of the medium tile become 472.5, rounded
        // to 473. Connection::show() would pass the unscaled size, hence the separate calls below.
        const QSize pixels = pixelsOf(GRIDSquaredTileSize(size)) * screenScale();
        c.tile.resize(pixels);
        c.tile.changeSize(GRIDSquaredTileSize(size), pixels, connectionContext());
        c.tile.setTileSize(GRIDSquaredTileSize(size));
        c.feedSky(3);
        c.tile.show();
        // The view's viewport has its final size only once the window is laid out and shown, and
        // the check of what the viewport shows depends on it.
        QVERIFY(QTest::qWaitForWindowExposed(&c.tile));
        const QRectF tile(QPointF(0, 0), QSizeF(pixels));
        // Scene positions are compared directly with tile pixels here, which holds as long as the
        // scene's origin is the tile's top left corner.
        const double footerTop = pixels.height() - c.tile.footer()->height();
        QList<QRectF> texts;
        QStringList names;
        for (int key : {CConstellationLegendItem::kTotalKey, 0, 1, 2, 3, 4, 5, 6}) {
            CConstellationLegendItem* item = c.tile.legendItem(key);
            if (!item)
                continue;
            // Name and count are checked as separate texts, so a count running into its own name
            // fails as well. Texts of another size's scene, such as the total in the medium tile,
            // are passed over.
            for (QGraphicsTextItem* text : {item->nameItem(), item->countItem()}) {
                if (text->scene() != c.tile.currentScene() || !text->isVisible())
                    continue;
                // The glyphs as drawn, on the baseline inside the item's document margin.
                const QFontMetricsF metrics(text->font());
                const qreal margin = text->document()->documentMargin();
                // The tight rectangle is measured from the baseline, with negative y above it, so
                // it has to be moved to where the baseline lies. With the item at 10,20, a margin
                // of 4 and an ascent of 12, the baseline starts at 14,36. This holds for text of
                // one line.
                const QRectF drawn = metrics.tightBoundingRect(text->toPlainText())
                                         .translated(text->scenePos() + QPointF(margin, margin + metrics.ascent()));
                const QString name = text->toPlainText();
                QVERIFY2(tile.contains(drawn), qPrintable(name));
                // And shown: inside the part of the scene the view's viewport shows.
                const QRect shown = c.tile.view()->mapFromScene(drawn).boundingRect();
                QVERIFY2(c.tile.view()->viewport()->rect().contains(shown),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a viewport of %6x%7")
                                        .arg(name).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                        .arg(c.tile.view()->viewport()->width())
                                        .arg(c.tile.view()->viewport()->height())));
                QVERIFY2(drawn.bottom() <= footerTop, qPrintable(QStringLiteral("%1 reaches %2, the footer starts at %3")
                                                                   .arg(name)
                                                                   .arg(drawn.bottom())
                                                                   .arg(footerTop)));
                for (int i = 0; i < texts.size(); ++i)
                    QVERIFY2(!drawn.intersects(texts.at(i)),
                             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 over %6 at %7,%8 %9x%10")
                                            .arg(name).arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                            .arg(names.at(i)).arg(texts.at(i).x()).arg(texts.at(i).y())
                                            .arg(texts.at(i).width()).arg(texts.at(i).height())));
                texts << drawn;
                names << name;
            }
        }
        // Without this the test would pass when no legend was found at all; one name and one count
        // are the least a tile shows.
        QVERIFY(texts.size() >= 2);
    }

    void fullViewEditorSendsThroughTheAgent()
    {
        CTimeScale::setFactor(0.1);
        Connection c;
        c.feed(version());
        c.show(eFullViewTile);
        c.tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow)->setValue(15);
        // No event loop runs between the edit and this check, so the command has to be written
        // within setValue().
        QCOMPARE(c.elevationCutoffs().size(), 1);
        // In the expected frame, bytes 28 to 31 hold system 0 for GPS, and 00 00 70 41 at byte 32
        // is the float 15.0.
        QCOMPARE(c.elevationCutoffs().first(),
                 QByteArray::fromHex("AA44121CC70600C00C00" "000000000000000000000000000000000000"
                                     "00000000" "00007041" "00000000" "851C1F1C"));
    }

    void reportedAnglesReachTheEditorsAndThePlot()
    {
        CTimeScale::setFactor(0.1);
        Connection c;
        c.feed(version());
        c.show(eFullViewTile);
        c.feedSky(3);
        c.feed(elevationCutoff(7, 7.9f));
        c.feed(elevationCutoff(0, 12.7f));
        // The editors hold whole degrees and cut the fraction off instead of rounding: 7.9 shows
        // as 7 and 12.7 as 12. In the full view the plot's circle takes the editor's 12, not the
        // reported 12.7.
        QCOMPARE(c.tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eQzssRow)->value(), 7);
        QCOMPARE(c.tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow)->value(), 12);
        QVERIFY(c.tile.skyPlot()->maskCircle(0));
        QCOMPARE(c.tile.skyPlot()->maskCircle(0)->maskAngle(), 12.0);
        // A GPS edit sends GPS only; the reported QZSS angle stays with the receiver.
        c.tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow)->setValue(20);
        // Leaves time for commands sent with a delay, so that a late one for QZSS would be seen
        // too.
        QTest::qWait(500);
        QVERIFY(!c.elevationCutoffs().isEmpty());
        // The system number is at byte 28, and each command must have 0 there. A command for QZSS
        // would carry 7.
        for (const QByteArray& command : c.elevationCutoffs())
            QCOMPARE(qFromLittleEndian<qint32>(command.constData() + 28), 0);

        c.tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.tile));
        c.tile.resize(1000, 700);
        // The key joins satellite 5 and system 0, one of those feedSky() reports, so the picture
        // shows a selected satellite.
        c.tile.skyPlot()->onSatelliteClicked(QStringLiteral("5_0"));
        saveShot(c.tile, QStringLiteral("constellation_fullview"));
    }

    // A size the tile takes after the receiver reported its sky and angles
    // (placed, resized, the full view opened or closed) shows them at once: the
    // angles are reported on a change only, and a paused playback sends
    // nothing more.
    void sizeTakenAfterTheReportsShowsThem_data()
    {
        // Each row gives the kind of connection, the size held while the reports arrive and the
        // size taken afterwards. eNoTileSize as the first size means the reports come before the
        // tile has any.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("live, large then full view") << 99 << int(eLargeTile) << int(eFullViewTile);
        QTest::newRow("live, full view then large") << 99 << int(eFullViewTile) << int(eLargeTile);
        QTest::newRow("playback, large then full view") << 3 << int(eLargeTile) << int(eFullViewTile);
        QTest::newRow("playback, medium then large") << 3 << int(eMediumTile) << int(eLargeTile);
        // A reconnect makes the tile anew: the reports may come before it is placed.
        QTest::newRow("live, not yet placed, then full view") << 99 << int(eNoTileSize) << int(eFullViewTile);
        QTest::newRow("live, not yet placed, then large") << 99 << int(eNoTileSize) << int(eLargeTile);
    }
    void sizeTakenAfterTheReportsShowsThem()
    {
        QFETCH(int, kind);
        QFETCH(int, before);
        QFETCH(int, after);
        CTimeScale::setFactor(0.1);
        Connection c(kind);
        c.config.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem});
        c.feed(version());
        if (before != eNoTileSize) {
            c.show(GRIDSquaredTileSize(before));
            // Before the sky, a size keeps the tile's first look.
            c.show(GRIDSquaredTileSize(after));
            QCOMPARE(c.tile.stateColor(), kTeal);
            // Goes back to the first size, so that taking the other one after the reports is a
            // real change.
            c.show(GRIDSquaredTileSize(before));
        }
        c.feedSky(3);
        c.feed(elevationCutoff(0, 12.7f));

        c.show(GRIDSquaredTileSize(after));
        if (after == eFullViewTile) {
            QCOMPARE(c.tile.maskEditor()->spinBox(CConstellationMaskAngleWidget::eGpsRow)->value(), 12);
            // Compares the beginning only, since the Galileo part follows in the same text.
            QVERIFY2(c.tile.titleStatus().startsWith(QStringLiteral("GPS   3/4    ")), qPrintable(c.tile.titleStatus()));
        } else {
            CConstellationXLargeMaskAngleWidget* editor = c.tile.compactMaskEditor();
            // findText() gives -1 when the system is not listed, which would leave the box without
            // a selection and the spin box without this system's angle.
            editor->comboBox()->setCurrentIndex(editor->comboBox()->findText("GPS"));
            QCOMPARE(editor->spinBox()->value(), 12);
        }
        QVERIFY(c.tile.skyPlot()->maskCircle(0));
        // The full view's editor draws its whole degrees, the large one the report.
        QCOMPARE(int(c.tile.skyPlot()->maskCircle(0)->maskAngle()), 12);
        // Nothing a view shows is sent back.
        QVERIFY(c.elevationCutoffs().isEmpty());
    }

    void largeEditorSendsTheChosenSystem()
    {
        Connection c;
        c.feed(version());
        c.show(eLargeTile);
        CConstellationXLargeMaskAngleWidget* editor = c.tile.compactMaskEditor();
        editor->comboBox()->setCurrentIndex(editor->comboBox()->findText("GLONASS"));
        editor->spinBox()->setValue(-5);
        QCOMPARE(c.elevationCutoffs().size(), 1);
        // GLONASS is system 1, read at byte 28, and the angle follows as a float at byte 32.
        // Angles below the horizon are allowed, so -5 must arrive with its sign.
        QCOMPARE(qFromLittleEndian<qint32>(c.elevationCutoffs().first().constData() + 28), 1);
        QCOMPARE(qFromLittleEndian<float>(c.elevationCutoffs().first().constData() + 32), -5.0f);
        c.feedSky(3);
        c.feed(elevationCutoff(1, 8.0f));
        // The reported 8 replaces the edited -5 in the box, and the count of commands stays at one
        // because a report is not an edit.
        QCOMPARE(editor->spinBox()->value(), 8);
        QCOMPARE(c.elevationCutoffs().size(), 1);
        saveShot(c.tile, QStringLiteral("constellation_size3"));
    }

    // Before the receiver has said which systems it tracks, the large
    // editor has no system to send for: an edit sends no ELEVATIONCUTOFF.
    void largeEditorSendsNothingBeforeTheReceiverListsItsSystems()
    {
        Connection c;
        c.show(eLargeTile);
        CConstellationXLargeMaskAngleWidget* editor = c.tile.compactMaskEditor();
        QCOMPARE(editor->comboBox()->count(), 0);
        QVERIFY(!editor->spinBox()->isEnabled());
        // A disabled spin box still takes setValue() and signals the change, so disabling it is
        // not enough to hold the command back; the missing system has to do that.
        editor->spinBox()->setValue(15);
        QVERIFY(c.elevationCutoffs().isEmpty());
        c.feed(version());
        QVERIFY(editor->comboBox()->count() > 0);
        QVERIFY(editor->spinBox()->isEnabled());
        // Uses 16 because the box may still hold 15 from above, and setting an equal value signals
        // no change and would send nothing.
        editor->spinBox()->setValue(16);
        QCOMPARE(c.elevationCutoffs().size(), 1);
    }

    void playbackMakesBothEditorsReadOnly()
    {
        Connection c(3);
        c.show(eFullViewTile);
        for (int row = 0; row < CConstellationMaskAngleWidget::eRowCount; ++row)
            QVERIFY(!c.tile.maskEditor()->spinBox(row)->isEnabled());
        // The compact editor belongs to the large size, but it exists and is locked in the full
        // view too, so a later change of size cannot bring up an editor that is open for edits.
        QVERIFY(!c.tile.compactMaskEditor()->spinBox()->isEnabled());
    }

    void secondVersionCreatesNoNewLegendItems()
    {
        Connection c;
        c.show(eMediumTile);
        c.feed(version());
        CConstellationLegendItem* gps = c.tile.legendItem(0);
        QVERIFY(gps);
        c.feed(version());
        // Compares the pointers: a second version frame must keep the existing item, since a new
        // one would leave the old text behind or make pointers to it invalid.
        QCOMPARE(c.tile.legendItem(0), gps);
    }

    void tileGoesAwayAfterItsDataWithoutReadingIt()
    {
        // Made on the heap so that the test decides when it goes and can look at the order in
        // which its parts go.
        auto* c = new Connection;
        c->feed(version());
        c->show(eFullViewTile);
        c->feedSky(3);
        SkyPlot* plot = c->tile.skyPlot();
        plot->onSatelliteClicked(QStringLiteral("5_0"));
        // Makes sure that there is a map and a selection to forget; without them the check at the
        // end would prove nothing.
        QVERIFY(plot->plotData());
        QCOMPARE(plot->selectedKey(), QString("5_0"));
        // When the agent, and with it the map, goes, the plot must already
        // have forgotten both the map and the selected satellite it reads.
        bool forgotten = false;
        // The signal comes from the agent's own destruction, so the lambda sees the plot's state
        // at that very moment. If the agent never went, the flag would stay false and the test
        // would fail.
        QObject::connect(c->tile.agent(), &QObject::destroyed, [&] {
            forgotten = !plot->plotData() && plot->selectedKey().isEmpty();
        });
        delete c;
        // Objects given to deleteLater() go only when their event is delivered, and no event loop
        // runs here, so those events are delivered by hand before the flag is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(forgotten, "the sky plot still held the agent's map when the agent went");
    }

    void playbackKeepsItsWidgetsAndStylesAcrossMessages()
    {
        // A playback's every TRACKSTAT used to rebuild the legends, adding two
        // labels per system to the system legend, and to restyle the footer.
        Connection c(3);
        c.config.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem});
        c.show(eMediumTile);
        c.tile.show();
        c.feedSky(3);
        // Counted after the first sky, when the widgets that it needs have been made. Anything
        // above this number later is a widget added by a repeated message.
        const int widgets = c.tile.findChildren<QWidget*>().size();
        // Two labels for each of the two supported systems.
        QCOMPARE(c.tile.satellitesLegend()->findChildren<QLabel*>().size(), 4);
        int paletteChanges = 0;
        // Counts the footer's palette changes and returns false, so that each event still reaches
        // the footer.
        struct Counter : QObject
        {
            int* count;
            explicit Counter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::PaletteChange)
                    ++*count;
                return false;
            }
        } counter(&paletteChanges);
        // Installed after the first sky, so the styling that belongs to it is not counted and the
        // expected number is exactly zero.
        c.tile.footer()->installEventFilter(&counter);
        // The same sky a hundred times over changes nothing to be shown, so labels, widgets and
        // palette must all stay as they are.
        for (int i = 0; i < 100; ++i)
            c.feedSky(3);
        QCOMPARE(c.tile.satellitesLegend()->findChildren<QLabel*>().size(), 4);
        QCOMPARE(c.tile.findChildren<QWidget*>().size(), widgets);
        QCOMPARE(paletteChanges, 0);
        // A change of state still shows.
        c.feedSky(4);
        QCOMPARE(c.tile.stateColor(), kTeal);
        QCOMPARE(c.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        // One GPS and one Galileo satellite make two used, under the limit of four, so the footer
        // turns red. The five used just before were still teal, which makes this the step where
        // the colour changes.
        c.feedSky(1);
        QCOMPARE(c.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestConstellationTile)
#include "tst_constellationtile.moc"
