#include <QtTest>

#include <QImage>
#include <QLabel>

#include "CStateIndicator.h"
#include "CSummaryTabBar.h"

namespace {

const QColor kPending(173, 173, 173);
const QColor kDone(182, 215, 168);

QImage paint(CStateIndicator& indicator)
{
    QImage image(indicator.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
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
        QCOMPARE(indicator.minimumWidth(), 35 * steps - 10);
        QCOMPARE(indicator.minimumHeight(), 45);
    }

    void noStepsDrawsNothing()
    {
        CStateIndicator indicator;
        indicator.resize(600, 45);
        indicator.setStateCount(3);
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

    void captionsStayInsideTheWidgetAndAreElided()
    {
        CStateIndicator indicator;
        indicator.resize(600, 45);
        indicator.setStateCount(3);
        const QString longName = QStringLiteral("A very long caption that will not fit under its node");
        indicator.setStateNames({{1, QStringLiteral("Mode")}, {2, QStringLiteral("Port")}, {3, longName}});
        indicator.setStatePosition(1);

        const QList<QLabel*>& labels = indicator.labels();
        QCOMPARE(labels.size(), 3);
        QVERIFY(labels.at(0)->geometry().left() >= 0);
        QVERIFY(labels.at(2)->geometry().right() < 600 - 5);
        QVERIFY(labels.at(2)->text().endsWith(QChar(0x2026)));
        QCOMPARE(labels.at(1)->text(), QStringLiteral("Port"));
        QVERIFY(labels.at(0)->wordWrap());
        QCOMPARE(labels.at(0)->alignment(), Qt::AlignCenter);
    }

    void stateCountAddsAndRemovesCaptions()
    {
        CStateIndicator indicator(nullptr, 4);
        QCOMPARE(indicator.labels().size(), 4);
        indicator.setStateCount(2);
        QCOMPARE(indicator.labels().size(), 2);
        QCOMPARE(indicator.findChildren<QLabel*>().size(), 2);
        indicator.setStateCount(-1);
        QCOMPARE(indicator.stateCount(), 0);
        QVERIFY(indicator.findChildren<QLabel*>().isEmpty());
    }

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

QTEST_MAIN(TestStepIndicator)
#include "tst_stepindicator.moc"
