/*
 * Checks the step indicator by painting it into an image and comparing node rectangles, colours
 * and caption labels, and checks how tab texts map to position modes. A typical test builds an
 * indicator, sets the step count, names and position, then paints it and reads nodeRects. Entry 0
 * of that list is the bar and entries from 1 on are the nodes, while labels counts from 0, so node
 * i goes with label i - 1. Tests that depend on the screen scale install a FixedDpi source around
 * the constructor.
 */
#include <QtTest>

#include <QImage>
#include <QLabel>

#include "CStateIndicator.h"
#include "CSummaryTabBar.h"
#include "ScreenDpi.h"

namespace {

class FixedDpi : public IAppliedDpiSource
{
public:
    explicit FixedDpi(int dpi) : m_dpi(dpi) {}
    QVariant appliedDpi() const override { return m_dpi; }

private:
    int m_dpi;
};

const QColor kPending(173, 173, 173);
const QColor kDone(182, 215, 168);

QImage paint(CStateIndicator& indicator)
{
    // A new QImage holds undefined pixels, so it is filled before the widget is drawn on it.
    QImage image(indicator.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Leaving out DrawChildren keeps the caption labels off the image, so a sampled pixel shows
    // only what the indicator itself paints.
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

QColor colourAtNode(const QImage& image, const CStateIndicator& indicator, int node)
{
    return image.pixelColor(indicator.nodeRects().at(node).center().toPoint());
}

} // namespace

class TestStepIndicator : public QObject
{
    Q_OBJECT

private slots:
    // The outer nodes stay at 11 and 534 however many steps lie between them. With five steps the
    // 523 pixels are shared by four gaps of about 130.75, which puts the inner nodes near 141.75,
    // 272.5 and 403.25; the test compares the truncated values. A single node sits at the left
    // end.
    void nodesAreSpacedAlongTheBar_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<int>>("nodeX");
        QTest::newRow("one step") << 1 << QList<int>{10};
        QTest::newRow("two steps") << 2 << QList<int>{11, 534};
        QTest::newRow("three steps") << 3 << QList<int>{11, 272, 534};
        QTest::newRow("five steps") << 5 << QList<int>{11, 141, 272, 403, 534};
    }

    void nodesAreSpacedAlongTheBar()
    {
        QFETCH(int, steps);
        QFETCH(QList<int>, nodeX);
        CStateIndicator indicator(nullptr, 0, Qt::FramelessWindowHint);
        indicator.resize(600, 45);
        indicator.setStateCount(steps);
        paint(indicator);

        QCOMPARE(indicator.nodeRects().size(), steps + 1);
        QCOMPARE(indicator.nodeRects().at(0), QRectF(35, 10, 500, 10));
        for (int i = 0; i < steps; ++i) {
            QCOMPARE(int(indicator.nodeRects().at(i + 1).x()), nodeX.at(i));
            QCOMPARE(indicator.nodeRects().at(i + 1).size(), QSizeF(25, 25));
        }
        // 25 pixels for each node and 10 between neighbours: five steps need 5 * 25 + 4 * 10 =
        // 165.
        QCOMPARE(indicator.minimumWidth(), 35 * steps - 10);
        QCOMPARE(indicator.minimumHeight(), 45);
    }

    // The nodes and the bar grow with the screen scale, as the captions
    // under them do.
    void nodesGrowWithTheScale_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("diameter");
        QTest::newRow("96 DPI") << 96 << 25;
        // 25 * 1.5 is 37.5, which rounds up to 38.
        QTest::newRow("144 DPI") << 144 << 38;
    }

    void nodesGrowWithTheScale()
    {
        QFETCH(int, dpi);
        QFETCH(int, diameter);
        setAppliedDpiSource(std::make_unique<FixedDpi>(dpi));
        CStateIndicator indicator;
        // The source is taken away as soon as the indicator exists, so the scale has to be read in
        // the constructor and kept. Resetting it also stops the DPI from leaking into the next
        // test, since the source is shared by the whole process.
        setAppliedDpiSource(nullptr);
        indicator.resize(900, 60);
        indicator.setStateCount(3);
        indicator.setStateNames({{1, "System"}, {2, "Mode"}, {3, "Review Summary"}});
        indicator.setStatePosition(2);
        // The names can raise the minimum height, so the final height is set only after them.
        indicator.resize(900, indicator.minimumHeight());
        const QImage image = paint(indicator);

        const QList<QRectF>& rects = indicator.nodeRects();
        QCOMPARE(rects.size(), 4);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(rects.at(i).size(), QSizeF(diameter, diameter));
            QVERIFY(rects.at(i).bottom() <= indicator.height());
            // A caption hangs under its node, clear of it.
            QVERIFY(indicator.labels().at(i - 1)->geometry().top() >= rects.at(i).bottom() - 1);
        }
        // The bar's height follows the node: 38 / 2.5 is 15.2, cut to 15.
        QCOMPARE(int(rects.at(0).height()), int(diameter / 2.5));
        QCOMPARE(colourAtNode(image, indicator, 3), kPending);
    }

    void noStepsDrawsNothing()
    {
        CStateIndicator indicator;
        indicator.resize(600, 45);
        indicator.setStateCount(3);
        // Going from three steps to none shows that earlier labels and rectangles are dropped, not
        // merely that none were made.
        indicator.setStateCount(0);
        const QImage image = paint(indicator);
        QVERIFY(indicator.labels().isEmpty());
        QVERIFY(indicator.nodeRects().isEmpty());
        for (int x = 0; x < image.width(); x += 5)
            QCOMPARE(image.pixelColor(x, 22), QColor(Qt::white));
    }

    void progressIsPaintedGreenUpToTheCurrentStep_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("greenNodes");
        QTest::newRow("none reached") << 0 << 0;
        QTest::newRow("first") << 1 << 1;
        QTest::newRow("third") << 3 << 3;
        QTest::newRow("all done") << 5 << 5;
        // A position past the last step paints all five nodes and reaches for no sixth.
        QTest::newRow("beyond the count") << 7 << 5;
    }

    void progressIsPaintedGreenUpToTheCurrentStep()
    {
        QFETCH(int, position);
        QFETCH(int, greenNodes);
        CStateIndicator indicator;
        indicator.resize(600, 45);
        indicator.setStateCount(5);
        indicator.setStatePosition(position);
        const QImage image = paint(indicator);
        for (int node = 1; node <= 5; ++node) {
            const QColor expected = node <= greenNodes ? kDone : kPending;
            QVERIFY2(colourAtNode(image, indicator, node) == expected,
                     qPrintable(QStringLiteral("node %1 at position %2").arg(node).arg(position)));
        }
    }

    // Every caption reads whole at 96 and at 144 DPI: never elided, wrapped
    // only at its spaces, inside the widget and clear of its neighbours, and
    // the widget is high enough for it. At 144 DPI the captions' fonts are half
    // as large again on a screen of the same pixels: the narrower widget here
    // gives the captions the same share of it.
    void captionsReadWhole_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("names");
        const QStringList ins{"IMU Type",           "IMU Port",     "IMU Orientation",
                              "INS Rotation",       "INS Translation", "Choose Configuration",
                              "Dual Antenna",       "Output Frame Configuration", "Alignment Mode",
                              "Heave Filter",       "Review Summary"};
        QTest::newRow("INS wizard, 96 DPI") << 96 << 1602 << ins;
        // 1602 / 1.5 = 1068, so each caption has the same room in relation to its font as at 96
        // DPI.
        QTest::newRow("INS wizard, 144 DPI") << 144 << 1068 << ins;
        QTest::newRow("a long caption") << 96 << 600
                                         << QStringList{"Mode", "Port",
                                                        "A very long caption that will not fit under its node"};
    }

    void captionsReadWhole()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(QStringList, names);
        setAppliedDpiSource(std::make_unique<FixedDpi>(dpi));
        CStateIndicator indicator;
        setAppliedDpiSource(nullptr);
        indicator.resize(width, 45);
        indicator.setStateCount(names.size());
        QMap<int, QString> steps;
        // Step names are keyed from 1, the list from 0.
        for (int i = 0; i < names.size(); ++i)
            steps.insert(i + 1, names.at(i));
        indicator.setStateNames(steps);
        indicator.setStatePosition(1);
        indicator.resize(width, indicator.minimumHeight());
        paint(indicator);

        const QList<QLabel*>& labels = indicator.labels();
        QCOMPARE(labels.size(), names.size());
        for (int i = 0; i < labels.size(); ++i) {
            QLabel* label = labels.at(i);
            const QString name = names.at(i);
            QCOMPARE(label->text(), name);
            QVERIFY(label->wordWrap());
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            const QFontMetrics metrics = label->fontMetrics();
            // If the widest word fits the label, wrapping at spaces is enough and no word is cut.
            for (const QString& word : name.split(' '))
                QVERIFY2(metrics.horizontalAdvance(word) <= label->width(), qPrintable(word + " is cut"));
            // The rectangle is as wide as the label but 1000 high, so the result is the height the
            // wrapped text really needs.
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                      Qt::AlignCenter | Qt::TextWordWrap, name);
            QVERIFY2(needed.height() <= label->height(),
                     qPrintable(QString("%1 needs %2 px, has %3").arg(name).arg(needed.height()).arg(label->height())));
            QVERIFY(label->geometry().left() >= 0);
            // QRect::right() is the last pixel inside the rectangle, not the one after it. At
            // width 600 it may be 595 at most, which leaves four pixels free at the edge.
            QVERIFY(label->geometry().right() < width - 5 + 1);
            QVERIFY2(label->geometry().bottom() < indicator.height(), qPrintable(name + " hangs below the widget"));
            if (i > 0)
                QVERIFY2(labels.at(i - 1)->geometry().right() < label->geometry().left(),
                         qPrintable(names.at(i - 1) + " runs into " + name));
        }
    }

    void stateCountAddsAndRemovesCaptions()
    {
        CStateIndicator indicator(nullptr, 4);
        QCOMPARE(indicator.labels().size(), 4);
        indicator.setStateCount(2);
        QCOMPARE(indicator.labels().size(), 2);
        // findChildren would still find a label waiting for deleteLater, so the surplus ones must
        // be gone when setStateCount returns.
        QCOMPARE(indicator.findChildren<QLabel*>().size(), 2);
        // A negative count is taken as 0.
        indicator.setStateCount(-1);
        QCOMPARE(indicator.stateCount(), 0);
        QVERIFY(indicator.findChildren<QLabel*>().isEmpty());
    }

    // The match is exact, including case: "rtk" gives an invalid QVariant just as an unknown text
    // does, so a caller can tell "no mode" from a mode number.
    void tabTextsMapToPositionModes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("mode");
        QTest::newRow("RTK") << "RTK" << QVariant(1);
        QTest::newRow("MERIDEX") << "MERIDEX" << QVariant(2);
        QTest::newRow("PSRDIFF") << "PSRDIFF" << QVariant(3);
        QTest::newRow("SBAS") << "SBAS" << QVariant(4);
        QTest::newRow("lower case") << "rtk" << QVariant();
        QTest::newRow("other") << "PPP" << QVariant();
    }

    void tabTextsMapToPositionModes()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, mode);
        QCOMPARE(CSummaryTabBar::modeForTabText(text), mode);
        QCOMPARE(CSummaryTabBar::modeKey(), QStringLiteral("selectedPositionMode"));
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates when the widgets module is in use; the
// guiless variant would not do.
QTEST_MAIN(TestStepIndicator)
#include "tst_stepindicator.moc"
