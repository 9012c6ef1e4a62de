/*
 * Checks the texts, colours and scaling of the three smaller position scenes. The test names go by
 * tile, one step below the class names: one cell is CDetailedSmallSizePositionWidget, the small
 * tile is the Medium class and the medium tile is the Large class. Rows go in through
 * updatePositionData, and the solution status among them decides between the normal tile colours
 * and red. Several tests update one scene twice, so the second half also checks what is left over
 * from the first.
 */
#include <QtTest>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>

#include "CDetailedLargeSizePositionWidget.h"
#include "CDetailedMediumSizePositionWidget.h"
#include "CDetailedSmallSizePositionWidget.h"
#include "CFooter.h"
#include "CTheme.h"
#include "PositionTestFixtures.h"

using namespace PositionTest;

namespace {

const QColor kRed(228, 28, 69);

// Reads the palette, so it sees a colour set through the palette role and not one written in a
// style sheet.
QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// A scene whose brush was never set reports black here, so tests that expect the tile colour call
// colourAsTheFactoryDoes first.
QColor backgroundOf(CPositionGraphicsScene& scene)
{
    return scene.graphicsScene()->backgroundBrush().color();
}

// The factory gives every size scene but the full view the tile colour first.
template <typename Scene>
void colourAsTheFactoryDoes(Scene& scene)
{
    scene.graphicsScene()->setBackgroundBrush(QBrush(CTheme::tileBackground()));
}

// Both rows are always overridden, so a test that names only a status gets the type SINGLE.
QList<QPair<QString, QString>> withStatus(const QString& status, const QString& type = QStringLiteral("SINGLE"))
{
    return sampleRows({{"Solution Status", status}, {"Solution Type", type}});
}

} // namespace

class TestPositionScenes : public QObject
{
    Q_OBJECT

private slots:
    void oneCellShowsTheTypeWhileComputed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        // The breaks are chosen per type, not by one rule. NARROW_FLOAT loses its underscore, but
        // OUT_OF_BOUNDS and RTK_DIRECT_INS keep the first and turn the second into a blank, while
        // OPERATIONAL has no underscore and is split with a hyphen.
        QTest::newRow("converging on two lines") << "PPP_CONVERGING" << "PPP\nConverging";
        QTest::newRow("ins converging on three lines") << "INS_PPP_CONVERGING" << "INS\nPPP\nConverging";
        QTest::newRow("blanks for underscores") << "NARROW_FLOAT" << "NARROW FLOAT";
        QTest::newRow("operational broken") << "OPERATIONAL" << "OPERATION-\nAL";
        QTest::newRow("out of bounds") << "OUT_OF_BOUNDS" << "OUT_OF BOUNDS";
        QTest::newRow("rtk direct ins") << "RTK_DIRECT_INS" << "RTK_DIRECT INS";
        QTest::newRow("others unchanged") << "PPP" << "PPP";
    }

    void oneCellShowsTheTypeWhileComputed()
    {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        CDetailedSmallSizePositionWidget scene;
        QCOMPARE(scene.displayTypeText(type), shown);
        // The other rows test the conversion alone. This one also goes through an update, which
        // shows that the converted text reaches the label and that a computed solution is
        // captioned TYPE.
        if (type == QLatin1String("PPP_CONVERGING")) {
            scene.updatePositionData(withStatus("Computed", type));
            QCOMPARE(scene.valueLabel()->text(), shown);
            QCOMPARE(scene.captionLabel()->text(), QString("TYPE"));
        }
    }

    void oneCellShowsAnyOtherStatusOnRed()
    {
        CDetailedSmallSizePositionWidget scene;
        colourAsTheFactoryDoes(scene);
        // The computed case comes first, so the red checked afterwards must come from the change
        // of status and not from the scene's starting state.
        scene.updatePositionData(withStatus("Computed"));
        QCOMPARE(backgroundOf(scene), CTheme::tileBackground());
        QCOMPARE(textColour(scene.captionLabel()), CTheme::labelBackgroundGreen());
        QCOMPARE(scene.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());

        scene.updatePositionData(withStatus("Cold Start"));
        QCOMPARE(scene.captionLabel()->text(), QString("STATUS"));
        // The expected text is elided with the label's own font at 45 pixels. How much of "Cold
        // Start" fits depends on the installed font, so a fixed string would not hold everywhere.
        QCOMPARE(scene.valueLabel()->text(),
                 QFontMetrics(scene.valueLabel()->font()).elidedText("Cold Start", Qt::ElideRight, 45));
        QCOMPARE(backgroundOf(scene), kRed);
        QCOMPARE(textColour(scene.captionLabel()), CTheme::labelBackgroundRed());
        QCOMPARE(scene.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());
    }

    void oneCellElidesALongStatus()
    {
        CDetailedSmallSizePositionWidget scene;
        scene.updatePositionData(withStatus("Insufficient Obs"));
        const QString shown = scene.valueLabel()->text();
        // U+2026 is the ellipsis that Qt puts at the cut. The 45 pixels checked next include it.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(QFontMetrics(scene.valueLabel()->font()).horizontalAdvance(shown) <= 45);
    }

    void oneCellIgnoresShortRowLists()
    {
        CDetailedSmallSizePositionWidget scene;
        colourAsTheFactoryDoes(scene);
        // Seven rows are too few for this scene, so nothing is read from them. STATUS is the
        // caption from before any update, the value is still empty, and Cold Start doesn't turn
        // the background red.
        scene.updatePositionData(withStatus("Cold Start").mid(0, 7));
        QCOMPARE(scene.captionLabel()->text(), QString("STATUS"));
        QVERIFY(scene.valueLabel()->text().isEmpty());
        QCOMPARE(backgroundOf(scene), CTheme::tileBackground());
    }

    void smallTileShowsPositionAndType()
    {
        CDetailedMediumSizePositionWidget scene;
        colourAsTheFactoryDoes(scene);
        scene.updatePositionData(sampleRows({{"LATITUDE", "-33.50000000"}, {"HEIGHT", "0.000"},
                                             {"Solution Type", "NARROW_INT"}}));
        QCOMPARE(scene.latitudeItem()->text(), QString("-33.50000000\u00B0"));
        QCOMPARE(scene.longitudeItem()->text(), QString("-114.00000000\u00B0"));
        QCOMPARE(scene.heightItem()->text(), QString("0.000 m"));
        // The type has 70 pixels here against 45 in the one-cell scene, and its underscore is
        // kept.
        QCOMPARE(scene.typeItem()->text(),
                 QFontMetrics(scene.typeItem()->font()).elidedText("NARROW_INT", Qt::ElideRight, 70));
        QCOMPARE(backgroundOf(scene), CTheme::tileBackground());

        scene.updatePositionData(withStatus("Insufficient Obs"));
        QCOMPARE(backgroundOf(scene), kRed);
        for (auto* caption : scene.captionItems())
            QCOMPARE(caption->brush().color(), CTheme::labelBackgroundRed());

        // Nothing read: the colours stay.
        scene.updatePositionData({});
        QCOMPARE(backgroundOf(scene), kRed);
    }

    void smallTileElidesAWideType()
    {
        CDetailedMediumSizePositionWidget scene;
        // A type made long enough to need cutting. Only the ellipsis is checked, since the place
        // of the cut depends on the font.
        scene.updatePositionData(withStatus("Computed", "INS_PPP_BASIC_CONVERGING_WIDE"));
        const QString shown = scene.typeItem()->text();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    }

    void mediumTileShowsTheLowerRows()
    {
        CDetailedLargeSizePositionWidget scene;
        colourAsTheFactoryDoes(scene);
        // The type and status are not overridden, so the SINGLE and Computed expected below are
        // the sample's own values.
        scene.updatePositionData(sampleRows({{"Solution Age", "1.5"}, {"# of Satellites Used in Solution", "17"}}));
        QCOMPARE(scene.typeItem()->text(), QString("SINGLE"));
        QCOMPARE(scene.statusItem()->text(), QString("Computed"));
        // The unit is written out as "Seconds" in this scene, while the two largest views shorten
        // it to "Sec".
        QCOMPARE(scene.solutionAgeItem()->text(), QString("1.5 Seconds"));
        QCOMPARE(scene.satelliteCountItem()->text(), QString("17"));
        QCOMPARE(scene.gmtTimeItem()->text(), QString("Sun 06/05/2018 01:00:00 (UTC)"));
        QCOMPARE(backgroundOf(scene), CTheme::tileBackground());
        for (auto* caption : scene.captionItems())
            QCOMPARE(caption->brush().color(), CTheme::labelBackgroundGreen());

        // The same scene goes from computed to lost, so the captions that were just green all have
        // to change, not only the background.
        scene.updatePositionData(withStatus("Insufficient Obs"));
        QCOMPARE(scene.statusItem()->text(), QString("Insufficient Obs"));
        QCOMPARE(backgroundOf(scene), kRed);
        for (auto* caption : scene.captionItems())
            QCOMPARE(caption->brush().color(), CTheme::labelBackgroundRed());
    }

    void scenesDoubleAt192Dpi()
    {
        // These hold the values measured before any dpi is fixed. The factor of two below
        // therefore relies on the test screen itself running at 96 dpi.
        QList<QPointF> medium96, large96;
        QList<int> fonts96;
        QPointF gmt96;
        QRect value96;
        {
            CDetailedMediumSizePositionWidget m;
            CDetailedLargeSizePositionWidget l;
            CDetailedSmallSizePositionWidget s;
            medium96 = {m.latitudeItem()->pos(), m.heightItem()->pos(), m.typeItem()->pos()};
            large96 = {l.latitudeItem()->pos(), l.heightItem()->pos(), l.satelliteCountItem()->pos()};
            fonts96 = {m.latitudeItem()->font().pixelSize(), l.latitudeItem()->font().pixelSize(),
                       l.statusItem()->font().pixelSize(), s.valueLabel()->font().pixelSize()};
            // Only x is used later, and its 75-pixel indent has to be taken off before doubling.
            // If x were 100, the expected position would be 2 * (100 - 75) + 75 = 125, not 200.
            gmt96 = l.gmtTimeItem()->pos();
            value96 = s.valueLabel()->geometry();
        }
        // Set after the first scenes are gone and before the second ones are built, so each group
        // is laid out wholly at one dpi.
        const FixedScreenDpi dpi(192);
        CDetailedMediumSizePositionWidget m;
        CDetailedLargeSizePositionWidget l;
        CDetailedSmallSizePositionWidget s;
        const QList<QPointF> medium192{m.latitudeItem()->pos(), m.heightItem()->pos(), m.typeItem()->pos()};
        const QList<QPointF> large192{l.latitudeItem()->pos(), l.heightItem()->pos(), l.satelliteCountItem()->pos()};
        for (int i = 0; i < medium96.size(); ++i) {
            QCOMPARE(medium192.at(i), medium96.at(i) * 2);
            // The large scene's rows step by truncated sums: its columns double.
            QCOMPARE(large192.at(i).x(), large96.at(i).x() * 2);
        }
        // The latitude row comes before any truncated step has added up, so its y doubles as well.
        // For a later row, a step of 10.5 cut to 10 would become 21 and not 20, which is why the
        // loop compares only x.
        QCOMPARE(large192.first(), large96.first() * 2);
        const QList<int> fonts192{m.latitudeItem()->font().pixelSize(), l.latitudeItem()->font().pixelSize(),
                                  l.statusItem()->font().pixelSize(), s.valueLabel()->font().pixelSize()};
        for (int i = 0; i < fonts96.size(); ++i)
            QCOMPARE(fonts192.at(i), fonts96.at(i) * 2);
        // The GMT time's 75-pixel indent is not scaled.
        QCOMPARE(l.gmtTimeItem()->pos().x(), 2 * (gmt96.x() - CDetailedLargeSizePositionWidget::kGmtTimeIndentPx)
                                                 + CDetailedLargeSizePositionWidget::kGmtTimeIndentPx);
        // The rectangle is rebuilt from position and size because QRect's right edge is left +
        // width - 1. At left 0 and width 45 the edge is 44; doubling it gives 88, but a width of
        // 90 ends at 89.
        QCOMPARE(s.valueLabel()->geometry(), QRect(value96.topLeft() * 2, value96.size() * 2));
    }
};

POSITION_TEST_MAIN(TestPositionScenes)
#include "tst_positionscenes.moc"
