/*
 * Checks the two largest views of the position tile: the full-view panel and the extra-large view,
 * each alone and inside its scene. Rows built by sampleRows go in through updatePositionData, and
 * the checks read the result back from the labels, found by object name. Systems go in through
 * setSupportedConstellations, and shownSystems turns the visibility of many labels into one list
 * of systems to compare. Every test builds its own widget or scene, so no test needs another to
 * have run first.
 */
#include <QtTest>

#include <QApplication>
#include <QGraphicsScene>
#include <QLabel>

#include "CFullViewSizePositionWidget.h"
#include "CPositionFullViewWidget.h"
#include "CPositionWidget.h"
#include "CPositionXLargeWidget.h"
#include "CXtraLargeSizePositionWidget.h"
#include "PositionTestFixtures.h"

using namespace PositionTest;
using Systems = QList<CGPSDataHelper::eSatSystem>;

namespace {

// The search goes through all descendants, so nesting in the form doesn't matter. A null result is
// passed on to the caller after the warning, so a test that uses the pointer directly needs the
// name to exist.
QLabel* label(QWidget* widget, const char* name)
{
    auto* found = widget->findChild<QLabel*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no label %s", name);
    return found;
}

// The placeholder keeps an absent label apart from an empty one. Several checks expect QString(),
// and those must fail when the label has gone or been renamed.
QString text(QWidget* widget, const char* name)
{
    QLabel* l = label(widget, name);
    return l ? l->text() : QStringLiteral("<missing>");
}

// Each system row's labels, full-view panel first, then the large view's.
const QList<QPair<CGPSDataHelper::eSatSystem, QStringList>> kFullViewSystemLabels{
    {CGPSDataHelper::eGPSSystem, {"m_lblGpsIcon", "m_lblGps", "m_lblGpsL1", "m_lblGpsL2", "m_lblGpsL5"}},
    {CGPSDataHelper::eGLONASSSystem, {"m_lblGloIcon", "m_lblGlo", "m_lblGloL1", "m_lblGloL2", "m_lblGloL3"}},
    {CGPSDataHelper::eGalileoSystem,
     {"m_lblGalIcon", "m_lblGal", "m_lblGalE1", "m_lblGalE5A", "m_lblGalE5B", "m_lblGalAltboc", "m_lblGalE6B",
      "m_lblGalE6C"}},
    {CGPSDataHelper::eQZSSSystem, {"m_lblQzssIcon", "m_lblQzss", "m_lblQzssL1", "m_lblQzssL2", "m_lblQzssL5"}},
    {CGPSDataHelper::eBeiDouSystem, {"m_lblBdsIcon", "m_lblBds", "m_lblBdsB1", "m_lblBdsB2", "m_lblBdsB3"}},
    {CGPSDataHelper::eNavICSystem,
     {"m_lblNavicIcon", "m_lblNavic", "m_lblNavicL1", "m_lblNavicL2", "m_lblNavicL5"}},
};
// One label lists the signals of a system here, where the full view has a label per signal. Both
// tables run GPS, GLONASS, Galileo, QZSS, BeiDou, NavIC, and shownSystems answers in that order,
// so expected lists have to be written in it too.
const QList<QPair<CGPSDataHelper::eSatSystem, QStringList>> kLargeViewSystemLabels{
    {CGPSDataHelper::eGPSSystem, {"m_lblGpsIcon", "m_lblGps", "m_lblGpsSignals"}},
    {CGPSDataHelper::eGLONASSSystem, {"m_lblGloIcon", "m_lblGlo", "m_lblGloSignals"}},
    {CGPSDataHelper::eGalileoSystem, {"m_lblGalIcon", "m_lblGal", "m_lblGalSignals"}},
    {CGPSDataHelper::eQZSSSystem, {"m_lblQzssIcon", "m_lblQzss", "m_lblQzssSignals"}},
    {CGPSDataHelper::eBeiDouSystem, {"m_lblBdsIcon", "m_lblBds", "m_lblBdsSignals"}},
    {CGPSDataHelper::eNavICSystem, {"m_lblNavicIcon", "m_lblNavic", "m_lblNavicSignals"}},
};

// The systems whose every label is shown (visibility to the parent, which is never shown here).
Systems shownSystems(QWidget* widget, const QList<QPair<CGPSDataHelper::eSatSystem, QStringList>>& table)
{
    // A system counts as shown when its whole row is visible. With the five GPS labels of the full
    // view, five visible ones add GPS, none leaves it out silently, and three leave it out with a
    // warning, so a half-hidden row also upsets the comparison.
    Systems shown;
    for (const auto& row : table) {
        int visible = 0;
        // The pointer is used unchecked, so every name in the table has to be an object name in
        // the widget passed in. A renamed label must be renamed in the table as well.
        for (const QString& name : row.second)
            visible += widget->findChild<QLabel*>(name)->isVisibleTo(widget) ? 1 : 0;
        if (visible == row.second.size())
            shown.append(row.first);
        else if (visible != 0)
            qWarning("system %d partly shown", int(row.first));
    }
    return shown;
}

// Labels whose font panelFontFollowsTheScreen measures. The system and signal labels are not
// listed, so that test says nothing about them.
const QStringList kScaledLabels{
    "m_lat", "m_long", "m_hgt", "m_latValue", "m_longValue", "m_hgtValue", "lblPlusMinus1",
    "lblPlusMinus2", "lblPlusMinus3", "m_latSD", "m_longSD", "m_hgtSD", "m_solType", "m_solTypeValue",
    "m_ionoCorrection", "m_ionoCorrectionValue", "m_advRTK", "m_advRTKValue", "m_solAge",
    "m_solAgeValue", "m_diffAge", "m_diffAgeValue", "m_lblSatUsedinSolution",
    "m_lblSatUsedinSolutionValue", "m_time", "m_gmtTime", "m_localTime"};

} // namespace

class TestPositionFullView : public QObject
{
    Q_OBJECT

private slots:
    // --- full-view panel ---

    void panelShowsEverySystemUntilTold()
    {
        // setSupportedConstellations is deliberately not called: until it is, all six rows are
        // visible. Passing an empty list is a different case and hides them all.
        CPositionFullViewWidget panel;
        QCOMPARE(shownSystems(&panel, kFullViewSystemLabels).size(), 6);
        // The NavIC row has three signal labels like its neighbours, but the first two are blank.
        // They still have to exist, since text() would otherwise give the placeholder.
        QCOMPARE(text(&panel, "m_lblNavicL1"), QString());
        QCOMPARE(text(&panel, "m_lblNavicL2"), QString());
        QCOMPARE(text(&panel, "m_lblNavicL5"), QString("L5"));
        // A label without a picture returns a null pixmap, so this notices an icon that failed to
        // load, which a visibility check would miss.
        QVERIFY(!label(&panel, "m_lblGpsIcon")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!label(&panel, "m_lblNavicIcon")->pixmap(Qt::ReturnByValue).isNull());
    }

    void panelHidesUnsupportedSystems_data()
    {
        QTest::addColumn<Systems>("supported");
        QTest::addColumn<Systems>("shown");
        using S = CGPSDataHelper;
        QTest::newRow("gps glonass galileo") << Systems{S::eGPSSystem, S::eGLONASSSystem, S::eGalileoSystem}
                                             << Systems{S::eGPSSystem, S::eGLONASSSystem, S::eGalileoSystem};
        // An empty list means that nothing is supported, not that nothing is known, so no row
        // remains.
        QTest::newRow("none") << Systems{} << Systems{};
        // NavIC is passed twice and before GPS, yet GPS, NavIC is expected: the result follows the
        // label table, which holds each system once. The SBAS and L-band entries match no table
        // row and must not disturb the others.
        QTest::newRow("sbas and l-band have no row, order and repeats play no part")
            << Systems{S::eLBandSystem, S::eNavICSystem, S::eSBASSystem, S::eGPSSystem, S::eNavICSystem}
            << Systems{S::eGPSSystem, S::eNavICSystem};
    }

    void panelHidesUnsupportedSystems()
    {
        QFETCH(Systems, supported);
        QFETCH(Systems, shown);
        CPositionFullViewWidget panel;
        panel.setSupportedConstellations(supported);
        QCOMPARE(shownSystems(&panel, kFullViewSystemLabels), shown);
        // The satellites line and the times stay.
        for (const char* name : {"m_lblSatUsedinSolution", "m_lblSatUsedinSolutionValue", "m_time", "m_gmtTime",
                                 "m_localTime"})
            QVERIFY2(label(&panel, name)->isVisibleTo(&panel), name);
        // The second call on the same panel shows that a new list replaces the old one. After the
        // "none" row BeiDou has to come back from hidden, and after the first row GPS, GLONASS and
        // Galileo have to go.
        panel.setSupportedConstellations({CGPSDataHelper::eBeiDouSystem});
        QCOMPARE(shownSystems(&panel, kFullViewSystemLabels), Systems{CGPSDataHelper::eBeiDouSystem});
    }

    void panelFontFollowsTheScreen_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        // The pixel size grows in proportion to the dpi from 20 at 96: 20 * 120 / 96 = 25 and 20 *
        // 144 / 96 = 30.
        QTest::newRow("96") << 96 << 20;
        QTest::newRow("120") << 120 << 25;
        QTest::newRow("144") << 144 << 30;
    }

    void panelFontFollowsTheScreen()
    {
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        // The dpi is fixed before the panel is built, so that the panel's constructor already
        // meets it. The object is named because a temporary would be gone at the end of the
        // statement.
        const FixedScreenDpi fixed(dpi);
        CPositionFullViewWidget panel;
        for (const QString& name : kScaledLabels) {
            QLabel* l = panel.findChild<QLabel*>(name);
            QVERIFY2(l, qPrintable(name));
            // pixelSize() is -1 for a font set in points, so this also proves that the label's
            // font is set in pixels.
            QCOMPARE(l->font().pixelSize(), pixels);
            QVERIFY(!l->font().underline());
        }
    }

    // --- full-view scene ---

    // The panel fills a full view larger than its form and follows its resizes.
    void fullViewPanelFillsTheFullView()
    {
        CPositionWidget tile;
        tile.changeSize(eFullViewTile, QSize(1600, 900), connectionContext());
        // The cast gives null for any other scene class, so the check after it also confirms which
        // scene the full-view size selects.
        auto* scene = dynamic_cast<CFullViewSizePositionWidget*>(tile.currentPositionScene());
        QVERIFY(scene);
        QCOMPARE(scene->panel()->size(), QSize(1600, 900));
        tile.show();
        // Qt holds back the resize event of a hidden widget until it is shown, so the tile has to
        // be on screen before the resize whose effect is checked.
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        tile.resize(1800, 1000);
        QCOMPARE(scene->panel()->size(), QSize(1800, 1000));
        QCOMPARE(scene->graphicsScene()->sceneRect(), QRectF(0, 0, 1800, 1000));
        // Smaller than its form it keeps what its layout needs.
        scene->fitTo(QSize(100, 100));
        // The limit depends on the fonts in use, so it is asked from the panel instead of being
        // written as a number.
        QVERIFY(scene->panel()->width() >= scene->panel()->minimumSizeHint().width());
        QVERIFY(scene->panel()->height() >= scene->panel()->minimumSizeHint().height());
    }

    void sceneWritesTheRowsIntoThePanel()
    {
        CFullViewSizePositionWidget scene;
        QWidget* panel = scene.panel();
        // The scene may hold one item and no more; a separate text or shape added to it would fail
        // here.
        QCOMPARE(scene.graphicsScene()->items().size(), 1);
        // The pairs override single rows and the others keep the sample's values. That is where
        // the longitude of -114.00000000, the height deviation of 1.00m and the 10 satellites
        // below come from.
        scene.updatePositionData(sampleRows({{"LATITUDE", "-33.50000000"}, {"HEIGHT", "0.000"},
                                             {"Lat SD", "0.01m"}, {"Solution Age", "1.5"},
                                             {"Differential Age", "12.3457"}, {"GPSL1", "1"},
                                             {"NAVICL5", "1"}, {"Solution Status", "Cold Start"}}));
        // The view adds the units and leaves the digits as they came: "0.000" becomes "0.000 m"
        // and "12.3457" becomes "12.3457 Sec". The deviations already carry their "m" and must not
        // get a second one.
        QCOMPARE(text(panel, "m_latValue"), QString("-33.50000000\u00B0"));
        QCOMPARE(text(panel, "m_longValue"), QString("-114.00000000\u00B0"));
        QCOMPARE(text(panel, "m_hgtValue"), QString("0.000 m"));
        QCOMPARE(text(panel, "m_latSD"), QString("0.01m"));
        QCOMPARE(text(panel, "m_hgtSD"), QString("1.00m"));
        QCOMPARE(text(panel, "m_solAgeValue"), QString("1.5 Sec"));
        QCOMPARE(text(panel, "m_diffAgeValue"), QString("12.3457 Sec"));
        QCOMPARE(text(panel, "m_solTypeValue"), QString("Single"));
        QCOMPARE(text(panel, "m_ionoCorrectionValue"), QString("Klobuchar Broadcast"));
        QCOMPARE(text(panel, "m_advRTKValue"), QString("N/A"));
        QCOMPARE(text(panel, "m_lblSatUsedinSolutionValue"), QString("10"));
        QCOMPARE(text(panel, "m_gmtTime"), QString("Sun 06/05/2018 01:00:00 (UTC)"));
        QCOMPARE(text(panel, "m_localTime"), QString("Sun 06/05/2018 01:00:00 Local"));
        // A signal in use is marked by colour, not by text: GPSL1 was set to "1" and turns teal,
        // while GPSL2 was not and stays black.
        QCOMPARE(label(panel, "m_lblGpsL1")->styleSheet(), QString("color:#00938f;"));
        QCOMPARE(label(panel, "m_lblGpsL2")->styleSheet(), QString("color:#000000;"));
        QCOMPARE(label(panel, "m_lblNavicL5")->styleSheet(), QString("color:#00938f;"));
        for (const char* name : {"m_lblQzssL1", "m_lblQzssL2", "m_lblQzssL5"})
            QCOMPARE(label(panel, name)->styleSheet(), QString("color:#000000;"));

        // A type such as NARROW_INT is shown exactly as it arrives, underscore included, whereas
        // the sample's type came out as "Single".
        scene.updatePositionData(sampleRows({{"Solution Type", "NARROW_INT"}}));
        QCOMPARE(text(panel, "m_solTypeValue"), QString("NARROW_INT"));
    }

    void sceneHandsTheSystemsToThePanel()
    {
        CFullViewSizePositionWidget scene;
        // The scene keeps its caller away from the panel, so the list given to the scene must be
        // readable from the panel unchanged.
        scene.setSupportedConstellations({CGPSDataHelper::eGPSSystem});
        QCOMPARE(scene.panel()->supportedConstellations(), Systems{CGPSDataHelper::eGPSSystem});
    }

    // --- extra-large view ---

    void largeViewTakesTheStatusColourOnce()
    {
        CXtraLargeSizePositionWidget scene;
        CPositionXLargeWidget* widget = scene.widget();
        // The list is cut to its first six rows. No colour may be taken from it, although the
        // status was set to Computed; the full list that follows does set one.
        scene.updatePositionData(sampleRows({{"Solution Status", "Computed"}}).mid(0, 6));
        QCOMPARE(widget->styleSheet(), QString());
        scene.updatePositionData(sampleRows());
        QCOMPARE(widget->styleSheet(), QString("background-color:#00938f;color:white;"));
        // The red #e41c45 is (228, 28, 69) in decimal, the same colour that the smaller scenes use
        // for a solution that isn't computed.
        scene.updatePositionData(sampleRows({{"Solution Status", "Insufficient Obs"}}));
        QCOMPARE(widget->styleSheet(), QString("background-color:#e41c45;color:white;"));
        // A repeated status leaves the style sheet alone.
        widget->setStyleSheet(QStringLiteral("color:white;"));
        scene.updatePositionData(sampleRows({{"Solution Status", "Insufficient Obs"}}));
        // The sheet set by hand works as a marker: had the update written the status colours
        // again, the red background would be back.
        QCOMPARE(widget->styleSheet(), QString("color:white;"));
    }

    void largeViewListsTheSignalsUsed()
    {
        CXtraLargeSizePositionWidget scene;
        QWidget* widget = scene.widget();
        scene.updatePositionData(sampleRows({{"GALILEOE1", "1"}, {"GALILEOALTBOC", "1"}, {"GALILEOE5A", "1"},
                                             {"GALILEOE5B", "1"}, {"GPSL1", "1"}, {"GPSL5", "1"},
                                             {"BEIDOUB2", "1"}, {"NAVICL5", "1"}, {"Solution Age", "1.5"},
                                             {"Solution Type", "SINGLE"}}));
        // The signals are joined by commas without blanks, with ALTBOC ahead of E5A and E5B. The
        // full-view table has them the other way round, so the two orders must not be mixed up.
        QCOMPARE(text(widget, "m_lblGalSignals"), QString("E1,ALTBOC,E5A,E5B"));
        QCOMPARE(text(widget, "m_lblGpsSignals"), QString("L1,L5"));
        QCOMPARE(text(widget, "m_lblGloSignals"), QString());
        QCOMPARE(text(widget, "m_lblBdsSignals"), QString("B2"));
        // Here "L5" appears because the signal is in use. In the full view the same text is always
        // there and only its colour changes.
        QCOMPARE(text(widget, "m_lblNavicSignals"), QString("L5"));
        QCOMPARE(text(widget, "m_solAgeValue"), QString("1.5 Sec"));
        QCOMPARE(text(widget, "m_solTypeValue"), QString("Single"));
        QCOMPARE(text(widget, "m_latValue"), QString("51.00000000\u00B0"));
        QCOMPARE(text(widget, "m_hgtValue"), QString("1000.000 m"));
        QCOMPARE(text(widget, "m_latSD"), QString("0.50m"));

        // A signal that stops being used disappears.
        scene.updatePositionData(sampleRows({{"GPSL5", "1"}, {"Solution Type", "NARROW_INT"}}));
        // The list is built afresh on each update: "L1,L5" becomes "L5", and systems without a
        // signal in use go back to empty text.
        QCOMPARE(text(widget, "m_lblGpsSignals"), QString("L5"));
        QCOMPARE(text(widget, "m_lblGalSignals"), QString());
        QCOMPARE(text(widget, "m_lblNavicSignals"), QString());
        QCOMPARE(text(widget, "m_solTypeValue"), QString("NARROW_INT"));
    }

    void largeViewHidesUnsupportedSystems()
    {
        CXtraLargeSizePositionWidget scene;
        QWidget* widget = scene.widget();
        QCOMPARE(shownSystems(widget, kLargeViewSystemLabels).size(), 6);
        scene.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eBeiDouSystem});
        // The expected list stands in extra parentheses because QCOMPARE is a macro: the
        // preprocessor doesn't group by braces and would take the comma between the two systems as
        // the start of another argument.
        QCOMPARE(shownSystems(widget, kLargeViewSystemLabels),
                 (Systems{CGPSDataHelper::eGPSSystem, CGPSDataHelper::eBeiDouSystem}));
        scene.setSupportedConstellations({});
        QCOMPARE(shownSystems(widget, kLargeViewSystemLabels), Systems{});
    }

    void largeViewFillsTheTile()
    {
        CXtraLargeSizePositionWidget scene;
        // Only the scene rectangle is set. The widget has to follow it without a resize call of
        // its own.
        scene.graphicsScene()->setSceneRect(0, 0, 635, 635);
        QCOMPARE(scene.widget()->size(), QSize(635, 635));
        QCOMPARE(scene.widget()->pos(), QPoint(0, 0));
    }

    void largeViewFontsKeepTheirPointSizes()
    {
        // Twice the usual 96 dpi, yet the sizes stay at 16 and 12 points. pointSize() is -1 for a
        // font set in pixels, so the check would also catch a change to pixel fonts, which the
        // full-view panel uses.
        const FixedScreenDpi fixed(192);
        CPositionXLargeWidget widget;
        QCOMPARE(label(&widget, "m_lat")->font().pointSize(), 16);
        QVERIFY(!label(&widget, "m_lat")->font().bold());
        QCOMPARE(label(&widget, "m_latValue")->font().pointSize(), 16);
        QVERIFY(label(&widget, "m_latValue")->font().bold());
        QCOMPARE(label(&widget, "m_solAge")->font().pointSize(), 12);
        QVERIFY(label(&widget, "m_lblSatUsedinSolutionValue")->font().bold());
        QCOMPARE(label(&widget, "m_lblGpsSignals")->styleSheet(), QString("color:#ffffff;"));
    }
};

// The moc output is included by hand because the Q_OBJECT class is defined in a .cpp file, and it
// has to follow the class definition.
POSITION_TEST_MAIN(TestPositionFullView)
#include "tst_positionfullview.moc"
