/*
 * Exercises small widgets shared between tiles and pages: a spinner, a tile footer, a search
 * field, two labels, a scroll area, a size grip and a status line. Each test builds its own widget
 * and reads the result back through getters, geometry, signals or rendered pixels. The spinner is
 * mostly driven by hand-made timer events, so its angle does not depend on real time. Where
 * expected pixel sizes depend on the screen's scale, a FixedScreenDpi object is created before the
 * widget, since sizes are already settled in the constructor.
 */
#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>

#include "CClickableLabel.h"
#include "CCustomLoader.h"
#include "CCustomScrollArea.h"
#include "CCustomSizeGrip.h"
#include "CFooter.h"
#include "CLogDestinationWidgetStatus.h"
#include "CRotatableLabel.h"
#include "CSearchWidget.h"
#include "FixedScreenDpi.h"
#include "SharedWidgets.h"

namespace {

// Delivers one animation tick to a running spinner.
void tick(CCustomLoader& loader, int timerId)
{
    // The event carries the spinner's own timer id, and sendEvent() delivers it before returning,
    // so the new angle can be read straight after the call.
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(&loader, &event);
}

// Tells whether a widget draws anything itself: it is rendered onto a fully transparent image, and
// one pixel with some opacity is enough.
bool anyPaintedPixel(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out of the flags; a filled window background would count as
    // painted pixels and make the answer true for an idle widget too.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void spinnerRadiiFollowItsSize_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::newRow("100") << 100 << 34 << 10;
        QTest::newRow("499") << 499 << 174 << 52;
        // The outer radius drops from 174 to 149 between sides 499 and 500, so a larger widget can
        // have a smaller ring. In these rows the inner radius is the outer one times 0.3 with the
        // fraction dropped: 149 * 0.3 = 44.7 gives 44.
        QTest::newRow("500") << 500 << 149 << 44;
        QTest::newRow("900") << 900 << 224 << 67;
    }
    void spinnerRadiiFollowItsSize()
    {
        QFETCH(int, side);
        QFETCH(int, outer);
        QFETCH(int, inner);
        CCustomLoader loader;
        // The height is 50 more than the width, which ties the radii to the width, here the
        // shorter side. Qt holds back the resize event of a hidden widget, hence the wait for the
        // window.
        loader.resize(side, side + 50);
        loader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&loader));
        QCOMPARE(loader.outerRadius(), outer);
        QCOMPARE(loader.innerRadius(), inner);
    }

    void spinnerBarWidthFromRatio()
    {
        CCustomLoader loader;
        loader.resize(100, 100);
        loader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&loader));
        loader.setBarWidthRatio(0.45);
        QCOMPARE(loader.barWidth(), 10);
        // A ratio above 1 is cut to 1.0, while the negative one below leaves the previous 1.0 in
        // place instead of becoming 0.
        loader.setBarWidthRatio(1.5);
        QCOMPARE(loader.barWidthRatio(), 1.0);
        loader.setBarWidthRatio(-0.2);
        QCOMPARE(loader.barWidthRatio(), 1.0);
    }

    void spinnerAdvancesOneBarPerTick_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<QList<int>>("angles");
        QTest::newRow("10 bars") << 10 << QList<int>{36, 72, 108};
        // A step is 360 / 7 in whole degrees, 51. Seven ticks therefore reach 357 and not 360, and
        // the eighth wraps round: 357 + 51 - 360 = 48.
        QTest::newRow("7 bars") << 7 << QList<int>{51, 102, 153, 204, 255, 306, 357, 48};
    }
    void spinnerAdvancesOneBarPerTick()
    {
        QFETCH(int, bars);
        QFETCH(QList<int>, angles);
        CCustomLoader loader;
        loader.setBarCount(bars);
        loader.startAnimation();
        QVERIFY(loader.isAnimated());
        const int id = loader.animationTimerId();
        QVERIFY(id > 0);
        // No event loop runs in this test, so the real timer adds no ticks between the ones sent
        // here.
        for (int i = 0; i < angles.size(); ++i) {
            tick(loader, id);
            QCOMPARE(loader.angle(), angles.at(i));
        }
        loader.startAnimation(); // already running: only the angle resets
        QCOMPARE(loader.angle(), 0);
        // The id was read before the second start. That it still moves the angle shows that the
        // running timer was kept and not replaced.
        tick(loader, id);
        QCOMPARE(loader.angle(), angles.first());
    }

    void stoppedSpinnerDrawsNothingUnlessAsked()
    {
        CCustomLoader loader;
        loader.resize(100, 100);
        loader.setAttribute(Qt::WA_TranslucentBackground);
        QVERIFY(!anyPaintedPixel(loader));
        loader.setDisplayedWhenStopped(true);
        QVERIFY(anyPaintedPixel(loader));
        // Switched off again before the start, so that the pixels found next can come only from
        // the running animation.
        loader.setDisplayedWhenStopped(false);
        loader.startAnimation();
        QVERIFY(anyPaintedPixel(loader));
        loader.stopAnimation();
        QVERIFY(!loader.isAnimated());
        QVERIFY(!anyPaintedPixel(loader));
    }

    void spinnerDelayChangeKeepsItRunning()
    {
        CCustomLoader loader;
        QCOMPARE(loader.animationDelay(), 150);
        loader.setAnimationDelay(100);
        // Setting a delay must not start a stopped spinner, and further down it must not stop a
        // running one.
        QVERIFY(!loader.isAnimated());
        loader.startAnimation();
        loader.setAnimationDelay(20);
        QVERIFY(loader.isAnimated());
        // Here the real timer is at work: the macro runs the event loop until the angle has moved,
        // for at most two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(loader.angle() != 0, 2000);
    }

    void backgroundStyleSheetFromColour()
    {
        CCustomLoader loader;
        loader.setBackgroundColor(QColor(1, 2, 3, 4));
        // The alpha value is written as 4 on the 0 to 255 scale, like the colours, not as a
        // fraction.
        QCOMPARE(loader.styleSheet(), QStringLiteral("background-color: rgba(1,2,3,4);"));
    }

    void footerGeometryByTileSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("iconPx");
        QTest::addColumn<int>("textPx");
        // Sizes grow with the scale and lose their fraction: the 315 x 30 footer of this tile size
        // becomes 393.75 x 37.5 at 1.25, so 393 x 37. The tile is square and the footer sits at
        // its bottom, so its top is width minus height, 393 - 37 = 356; the other rows follow the
        // same rule.
        QTest::newRow("medium at 1.25") << 120 << 2 << QRect(0, 356, 393, 37) << 30 << 16;
        QTest::newRow("one cell at 1.0") << 96 << 0 << QRect(0, 55, 75, 20) << 15 << 13;
        QTest::newRow("large at 1.5") << 144 << 3 << QRect(0, 907, 952, 45) << 36 << 19;
    }
    void footerGeometryByTileSize()
    {
        QFETCH(int, dpi);
        QFETCH(int, tileSize);
        QFETCH(QRect, geometry);
        QFETCH(int, iconPx);
        QFETCH(int, textPx);
        const FixedScreenDpi fixedDpi(dpi);
        QWidget tile;
        CFooter footer(&tile, tileSize);
        QCOMPARE(footer.geometry(), geometry);
        QCOMPARE(footer.maximumHeight(), geometry.height());
        QCOMPARE(footer.iconLabel()->maximumSize(), QSize(iconPx, iconPx));
        QCOMPARE(footer.textLabel()->font().pixelSize(), textPx);
    }

    void footerRelayoutsOnlyOnNewSize()
    {
        QWidget tile;
        CFooter footer(&tile, 1);
        QCOMPARE(footer.geometry(), QRect(0, 125, 155, 30));
        footer.setTileSize(2);
        QCOMPARE(footer.geometry(), QRect(0, 285, 315, 30));
        // The move serves as a marker: laying the footer out again would put it back at (0, 285),
        // so the position (7, 7) surviving the second call shows that an unchanged size does
        // nothing.
        footer.move(7, 7);
        footer.setTileSize(2);
        QCOMPARE(footer.pos(), QPoint(7, 7));
    }

    void footerTextIsElidedToItsLabel()
    {
        QWidget tile;
        CFooter footer(&tile, 0);
        // The label is made narrow before the text is set, because the text is shortened to the
        // width the label has at that moment. The character looked for is the ellipsis.
        footer.textLabel()->resize(40, 20);
        footer.setText(QStringLiteral("RECEIVER STATUS GOOD AND MORE TEXT"));
        QVERIFY2(footer.textLabel()->text().endsWith(QChar(0x2026)), qPrintable(footer.textLabel()->text()));
    }

    // A small tile's footer text stops short of the corner icons the tile
    // frame stacks over its right end: whole at a smaller size where that
    // fits, elided only where even the smallest size does not.
    void footerTextKeepsClearOfTheCornerIcons_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("2 x 2 at 1.0") << 96 << 1 << "ADVANCED STATUS" << true;
        QTest::newRow("2 x 2 at 1.5") << 144 << 1 << "ADVANCED STATUS" << true;
        QTest::newRow("2 x 2 at 1.0, short") << 96 << 1 << "CONSTELLATION" << true;
        QTest::newRow("4 x 4 at 1.5") << 144 << 2 << "INTERFERENCE TOOLKIT" << true;
        QTest::newRow("2 x 2, too long") << 96 << 1 << "RECEIVER STATUS GOOD AND MORE TEXT" << false;
    }
    void footerTextKeepsClearOfTheCornerIcons()
    {
        QFETCH(int, dpi);
        QFETCH(int, tileSize);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        const FixedScreenDpi fixedDpi(dpi);
        QWidget tile;
        CFooter footer(&tile, tileSize);
        // The tile ends exactly where the footer does, which gives the footer its place in a
        // window of the right size.
        tile.resize(footer.width(), footer.y() + footer.height());
        footer.setText(text);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QLabel* label = footer.textLabel();
        // The footer hands back the full text even when its label shows a shortened one; the next
        // line checks which of the two the label shows.
        QCOMPARE(footer.text(), text);
        QCOMPARE(label->text() == text, whole);
        if (!whole)
            QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        // The frame's icons: 15 % of the tile width, 14 to 20 px, and their margins.
        const int iconColumn = qBound(14, int(footer.width() * 0.15), 20) + 2 * int(footer.width() * 0.0035);
        const int textRight = label->x() + label->contentsRect().left()
                              + QFontMetrics(label->font()).horizontalAdvance(label->text());
        // For the 2 x 2 tile at 1.0 the footer is 155 wide: 15 % is 23, capped at 20, and the
        // margins round down to 0, so the text has to end at 135 or earlier.
        QVERIFY2(textRight <= footer.width() - iconColumn,
                 qPrintable(QString("text ends at %1 of %2").arg(textRight).arg(footer.width())));
        // Limit for shrinking the text: 10 px at 96 DPI and 15 px at 144. Below that the text must
        // be elided instead of made smaller.
        QVERIFY(label->font().pixelSize() >= int(10 * dpi / 96.0));
    }

    void searchWidgetWidthScales()
    {
        const FixedScreenDpi fixedDpi(144);
        CSearchWidget search;
        QCOMPARE(search.width(), 150);
        QCOMPARE(search.height(), 26);
        QCOMPARE(search.searchEdit()->placeholderText(), QStringLiteral("search"));
    }

    void clickableLabelReportsPress()
    {
        CClickableLabel label(nullptr, QStringLiteral("Open"));
        QSignalSpy clicked(&label, &CClickableLabel::clicked);
        // A click is a press followed by a release, so a count of 1 also rules out a second signal
        // on the release.
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void rotatableLabelHintIsTransposed()
    {
        CRotatableLabel label;
        label.setText(QStringLiteral("Elevation (degrees)"));
        label.setAngle(-90);
        QCOMPARE(label.angle(), -90.0);
        // Turned by a quarter, the text needs its width as height; a hint left untransposed would
        // make a layout reserve a wide, low place for a tall, narrow label.
        QCOMPARE(label.sizeHint(), label.minimumSizeHint().transposed());
    }

    void scrollAreaGrowsItsContent()
    {
        CCustomScrollArea area;
        auto* content = new QWidget;
        content->resize(50, 50);
        // The scroll area takes ownership of the content, which is why it is created with new and
        // not deleted here.
        area.setWidget(content);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The area passes its viewport's size on.
        QCOMPARE(content->size(), area.viewport()->size());
        // Content larger than the viewport must not be shrunk to fit when the area is resized, or
        // there would be nothing left to scroll.
        content->resize(500, 500);
        area.resize(250, 150); // smaller: the content keeps its size
        QCOMPARE(content->size(), QSize(500, 500));
    }

    void sizeGripStaysInsideMainWindow_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("inside") << QPoint(100, 100) << true;
        QTest::newRow("right edge less 2") << QPoint(798, 100) << true;
        // QRect counts its last pixel as part of the rectangle: right() of an 800 wide one is 799
        // and bottom() of a 600 high one is 599. Those edges are already refused, so 798 is the
        // last column allowed.
        QTest::newRow("right edge") << QPoint(799, 100) << false;
        QTest::newRow("below") << QPoint(100, 599) << false;
        QTest::newRow("left of it") << QPoint(-1, 100) << false;
    }
    void sizeGripStaysInsideMainWindow()
    {
        QFETCH(QPoint, cursor);
        QFETCH(bool, allowed);
        QCOMPARE(CCustomSizeGrip::allowsMoveTo(cursor, QRect(0, 0, 800, 600)), allowed);
    }

    void statusLineClearsOnEmptyText()
    {
        CLogDestinationWidgetStatus status;
        status.setStatusText(QStringLiteral("Logging to COM1"));
        QCOMPARE(status.statusLabel()->text(), QStringLiteral("Logging to COM1"));
        status.setStatusText(QString());
        QVERIFY(status.statusLabel()->text().isEmpty());
        // Clearing the text must leave the label's style sheet in place, so that the next message
        // appears in the same colour.
        QVERIFY(status.statusLabel()->styleSheet().startsWith(QStringLiteral("color: #00938f;")));
    }

    void fontHelpers()
    {
        // QFont() without arguments is the application's default font, so the family is compared
        // with that and not with a fixed name.
        QCOMPARE(defaultFontFamily(), QFont().family());
        QCOMPARE(smallFontPointSize(), 8);
    }
};

QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
