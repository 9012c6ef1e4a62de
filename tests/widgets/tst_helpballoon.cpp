/*
 * Checks the help balloon's widths, margins and mask at two screen scales, its repaints when the
 * text is set, its grey fill inside a styled page and its label's font. The tests build their own
 * balloon, on a shown page wherever layout, mask or painting matters, and wait for exposure before
 * looking at it. Paints are counted by an event filter that goes in only after the first show has
 * settled.
 */
#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QLayout>

#include "CCommandHelpDialog.h"
#include "FixedScreenDpi.h"

namespace {

class CPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Passing the event on lets the balloon still paint while it is being counted.
        return false;
    }
};

} // namespace

class TestHelpBalloon : public QObject
{
    Q_OBJECT

private slots:

    void sizesAndArrowFollowTheScreenScale_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<int>("maximumWidth");
        QTest::addColumn<int>("leftMargin");
        // The left margin is a fixed 3 plus the arrow's width. At 144 dpi the factor is 144 / 96 =
        // 1.5, so 300, 800 and 18 become 450, 1200 and 27, while the 3 stays.
        QTest::newRow("scale 1") << 96 << 300 << 800 << 3 + 18;
        QTest::newRow("scale 1.5") << 144 << 450 << 1200 << 3 + 27;
    }

    void sizesAndArrowFollowTheScreenScale()
    {
        QFETCH(int, dpi);
        QFETCH(int, minimumWidth);
        QFETCH(int, maximumWidth);
        QFETCH(int, leftMargin);
        // Must stand before the balloon is built: the width limits are compared right after the
        // constructor, with no event handled in between.
        const FixedScreenDpi fixedDpi(dpi);

        QWidget page;
        page.resize(1400, 200);
        CCommandHelpDialog balloon(&page);
        QCOMPARE(balloon.minimumWidth(), minimumWidth);
        QCOMPARE(balloon.maximumWidth(), maximumWidth);
        balloon.setText(QStringLiteral("Sets the elevation cut-off angle."));
        balloon.resize(minimumWidth, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(balloon.layout()->contentsMargins(), QMargins(leftMargin, 3, 3, 3));

        // The arrow's tip is the only visible part left of the box.
        const QRegion mask = balloon.mask();
        // At scale 1 this is 21 - 3 = 18. In a box 60 high the tip is probed at (16, 30), the
        // cut-away corner at (9, 2) and the box proper at (20, 2).
        const int arrowWidth = leftMargin - 3;
        QVERIFY(mask.contains(QPoint(arrowWidth - 2, 30)));
        QVERIFY2(!mask.contains(QPoint(arrowWidth / 2, 2)), "the corner beside the arrow must be masked out");
        QVERIFY(mask.contains(QPoint(arrowWidth + 2, 2)));
    }

    void equalTextDoesNotRepaint()
    {
        QWidget page;
        page.resize(400, 100);
        CCommandHelpDialog balloon(&page);
        CPaintCounter counter;
        balloon.setText(QStringLiteral("first"));
        balloon.resize(300, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Lets the paints of the first show pass, so that the count starts from a quiet widget.
        QTest::qWait(50);
        balloon.installEventFilter(&counter);

        balloon.setText(QStringLiteral("first"));
        // A repaint would arrive through the event loop, so the loop has to run before a count of
        // zero means anything.
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);

        balloon.setText(QStringLiteral("second"));
        QTRY_VERIFY(counter.paints > 0);
        QCOMPARE(balloon.text(), QStringLiteral("second"));
    }

    void boxStaysGreyInsideAWhiteStyledPage()
    {
        QWidget page;
        // A wizard's scroll area styles every descendant white.
        page.setStyleSheet(QStringLiteral("background-color:white;"));
        page.resize(400, 100);
        CCommandHelpDialog balloon(&page);
        balloon.setText(QStringLiteral("Antenna height"));
        balloon.setGeometry(0, 0, 320, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = page.grab().toImage();
        // Both points lie inside the 320 by 60 box; the page's white reaching the balloon would
        // show here as 255 in each channel.
        QCOMPARE(image.pixelColor(200, 30), QColor(217, 217, 217));
        QCOMPARE(image.pixelColor(300, 10), QColor(217, 217, 217));
    }

    void textLabelWrapsInTenPointFont()
    {
        CCommandHelpDialog balloon;
        auto* label = balloon.findChild<QLabel*>();
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->font().pointSize(), 10);
        QVERIFY(!label->font().italic());
    }
};

QTEST_MAIN(TestHelpBalloon)
#include "tst_helpballoon.moc"
