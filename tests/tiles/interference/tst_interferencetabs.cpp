/*
 * Drives the band tab widget and its band pages without a receiver, feeding them hand-made status
 * records and checking which widgets show, where they sit and what colours and texts they take.
 * Tests that need tabs call createTabs, which makes the pages with their full views, then
 * buildPages, which gives the pages their content, and updateBandData, which hands a record to the
 * current tab's page. The page tests skip the tabs and give the record straight to one page held
 * by BuiltPage. The record's colour decides which parts of a page appear, and its signal counts
 * limit the rows.
 */
#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QTabBar>

#include "CBandFrequencyWidgets.h"
#include "CInterferenceToolboxTabWidget.h"
#include "CTheme.h"
#include "InterferenceFullView.h"

using H = CGPSDataHelper;

namespace {

const QColor kRed(228, 28, 69);
const QColor kYellow(241, 195, 50);

// Sets only the band, frequency type, colour and the limits 1555 to 1595, whatever the band.
// Detections, filtered signals and counts keep the struct's defaults until a test fills them in.
BandInterferenceStatus record(int band, int frequencyType, const QColor& color)
{
    BandInterferenceStatus status;
    status.band = H::eGNSSFrequencyBand(band);
    status.frequencyType = H::eITBFrequencyType(frequencyType);
    status.color = color;
    status.lowFrequency = 1555.0f;
    status.highFrequency = 1595.0f;
    return status;
}

QStringList titles(const QTabWidget& tabs)
{
    QStringList result;
    for (int i = 0; i < tabs.count(); ++i)
        result << tabs.tabText(i);
    return result;
}

QList<int> bands(const CInterferenceToolboxTabWidget& tabs)
{
    QList<int> result;
    for (int i = 0; i < tabs.count(); ++i)
        result << tabs.bandOfTab(i);
    return result;
}

// A built page of the given kind with a fixed line height.
template <typename Page>
struct BuiltPage
{
    // The line height of 20 is the base of the pixel values expected below: filtered rows are 25
    // apart on the L1 page and 20 apart on the L5 page.
    BuiltPage()
    {
        page.buildFrames();
        page.setLineHeight(20);
    }
    Page page;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The band tabs and the band pages of the interference toolkit tile.
class TestInterferenceTabs : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can record only argument types known to the meta-type system, so they are
    // registered before any test makes a spy.
    void initTestCase() { registerInterferenceMetaTypes(); }

    void tabsFollowTheReceiverCapability_data()
    {
        // Capability 1 gives L1, 2 adds L2 and 3 adds L5, with the L-Band tab last when there is
        // one. A capability of 0 still allows the L-Band tab, but 4 gives no tabs at all, even
        // with L-band.
        QTest::addColumn<int>("capability");
        QTest::addColumn<bool>("hasLBand");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("bands");
        QTest::newRow("all frequencies with L-band")
            << 3 << true << QStringList{"L1", "L2", "L5", "L-Band"} << QList<int>{1, 2, 5, 7};
        QTest::newRow("dual frequency") << 2 << false << QStringList{"L1", "L2"} << QList<int>{1, 2};
        QTest::newRow("single frequency with L-band") << 1 << true << QStringList{"L1", "L-Band"} << QList<int>{1, 7};
        QTest::newRow("unknown with L-band") << 0 << true << QStringList{"L-Band"} << QList<int>{7};
        QTest::newRow("unknown") << 0 << false << QStringList{} << QList<int>{};
        QTest::newRow("beyond all frequencies") << 4 << true << QStringList{} << QList<int>{};
    }
    void tabsFollowTheReceiverCapability()
    {
        QFETCH(int, capability);
        QFETCH(bool, hasLBand);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, bands);
        CInterferenceToolboxTabWidget tabs;
        // Attached before createTabs, because the signals checked at the end are emitted while the
        // tabs are being made.
        QSignalSpy changed(&tabs, &CInterferenceToolboxTabWidget::tabChanged);
        tabs.createTabs(quint8(capability), hasLBand);
        // The fetched variables hide the helper functions of the same names, so :: is needed to
        // reach the functions.
        QCOMPARE(::titles(tabs), titles);
        QCOMPARE(::bands(tabs), bands);
        for (int i = 0; i < tabs.count(); ++i) {
            auto* view = qobject_cast<InterferenceFullView*>(tabs.page(i)->viewForSize(eFullViewTile));
            QVERIFY2(view, "every page owns a full view");
            QCOMPARE(view->parentWidget(), tabs.page(i));
            QCOMPARE(view->band(), bands.at(i));
            // isHidden() asks about the view's own state. The tab widget is never shown here, so
            // isVisible() would be false whatever the view was told.
            QVERIFY(view->isHidden());
        }
        // The last band the tile hears of is the first tab's.
        if (!bands.isEmpty()) {
            QVERIFY(!changed.isEmpty());
            QCOMPARE(changed.last().at(0).toInt(), bands.first());
        }
    }

    // Compares the whole style string, spacing included. The tab width of 100 comes out as 102px,
    // and the medium tile puts 20px margins outside the first and last tabs. In the full view
    // those margins are 0, the background is white and a font size of 0 is written as 5pt.
    void mediumStyleSheetIsTheTabBarOfTheBandColour()
    {
        CInterferenceToolboxTabWidget tabs;
        QCOMPARE(tabs.scale(), 1.0);
        tabs.setTileSize(eMediumTile);
        tabs.setTabHeight(30);
        tabs.setTabWidth(100);
        tabs.setTabFontSize(9);
        // A record of no current band still gives the style its colour.
        tabs.updateBandData(record(H::eL2Band, H::eGPSL2, QColor(0, 147, 143)));
        tabs.rebuildStyleSheet();
        QCOMPARE(tabs.styleSheet(),
                 QStringLiteral("QTabWidget::pane { border: 0px; } QTabBar::tab { margin-left:  1 px;height: 30px;"
                                "width: 102px;alignment: center;border-bottom:1px ;background-color: #D3D3D3;"
                                "font: 9pt } QTabBar::tab:selected { background-color: #6AA1F5; }QWidget "
                                "{background: #00938f; } QTabBar::tab:first { margin-left: 20px; } "
                                "QTabBar::tab:last { margin-right: 20px; } "));
        tabs.setTabFontSize(0);
        tabs.setTileSize(eFullViewTile);
        tabs.rebuildStyleSheet();
        QVERIFY(tabs.styleSheet().contains("font: 5pt }"));
        QVERIFY(tabs.styleSheet().endsWith("QWidget { background: #ffffff; } QTabBar::tab:first { margin-left: 0px; } "
                                           "QTabBar::tab:last { margin-right: 0px; } "));
    }

    // Beside the last tab the tab bar row shows the band colour, not a strip
    // of whatever lies under the tab widget.
    void mediumTabBarRowIsTheBandColourToItsEnd()
    {
        // The parent is white so that any strip the tab widget leaves unpainted stands out against
        // the red band colour.
        QWidget under;
        under.setStyleSheet(QStringLiteral("background: #ffffff;"));
        under.setAutoFillBackground(true);
        under.resize(327, 315);
        auto* tabs = new CInterferenceToolboxTabWidget(&under);
        tabs->setTileSize(eMediumTile);
        tabs->createTabs(2, true);
        tabs->setTabHeight(22);
        tabs->setTabWidth(68);
        tabs->setTabFontSize(9);
        const QColor red(228, 28, 69);
        tabs->updateBandData(record(H::eL1Band, H::eGPSL1, red));
        tabs->rebuildStyleSheet();
        tabs->setGeometry(0, 0, 327, 315);
        under.show();
        QVERIFY(QTest::qWaitForWindowExposed(&under));
        const QImage image = under.grab().toImage();
        const int right = tabs->tabBar()->geometry().right();
        // Without room beside the tabs the loop below could run zero times and pass without
        // checking a pixel. Its row, y = 10, lies inside the 22 pixel tab height.
        QVERIFY2(right < 320, "the tabs leave room beside them");
        for (int x = right + 2; x < 327; ++x)
            QCOMPARE(image.pixelColor(x, 10), red);
    }

    // The tabs are L1, L2 and L-Band at indexes 0, 1 and 2. Clicking the tab that is already
    // current asks for a reload of its band and leaves tabChanged silent, while moving to another
    // tab emits tabChanged and no reload.
    void clicksChangeOrReloadTheBand()
    {
        CInterferenceToolboxTabWidget tabs;
        tabs.setTileSize(eMediumTile);
        tabs.createTabs(2, true);
        tabs.buildPages();
        tabs.updateBandData(record(H::eL1Band, H::eGPSL1, kRed));
        QCOMPARE(tabs.bandColor(H::eL1Band), kRed);
        QSignalSpy changed(&tabs, &CInterferenceToolboxTabWidget::tabChanged);
        QSignalSpy reload(&tabs, &CInterferenceToolboxTabWidget::processTabBarClick);
        QSignalSpy footer(&tabs, &CInterferenceToolboxTabWidget::esUpdateFooterColor);

        tabs.onTabBarClicked(0);
        QCOMPARE(reload.count(), 1);
        QCOMPARE(reload.at(0).at(0).toInt(), 1);
        QCOMPARE(changed.count(), 0);

        // L-Band, band 7, has had no record, so the footer falls back to the tile background.
        tabs.setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 7);
        QCOMPARE(reload.count(), 1);
        QCOMPARE(footer.count(), 1);
        QCOMPARE(footer.at(0).at(0).value<QColor>(), CTheme::tileBackground());
        QVERIFY(tabs.styleSheet().contains("QWidget { background: #00938f; }"));

        // The colour stored for L1 outlives the visit to another tab, so going back restores red
        // without a new record.
        tabs.setCurrentIndex(0);
        QCOMPARE(footer.last().at(0).value<QColor>(), kRed);
        QVERIFY(tabs.styleSheet().contains(QStringLiteral("QWidget { background: %1; }").arg(kRed.name())));
    }

    // The L1 tab is current throughout. A record that is turned away leaves the page's band at 0
    // and the stored colour at the tile background. The GLONASS L1 record gets through because a
    // band accepts a list of frequencies, not just the GPS one.
    void onlyTheCurrentBandReachesItsPage()
    {
        CInterferenceToolboxTabWidget tabs;
        tabs.createTabs(3, false);
        tabs.buildPages();
        auto* l1 = qobject_cast<CBandFrequencyWidget*>(tabs.page(0));
        auto* l2 = qobject_cast<CBandFrequencyWidget*>(tabs.page(1));
        QVERIFY(l1 && l2);
        tabs.updateBandData(record(H::eL2Band, H::eGPSL2, kRed));
        QCOMPARE(int(l2->bandRecord().band), 0);
        QCOMPARE(tabs.bandColor(H::eL2Band), CTheme::tileBackground());
        // A frequency outside the band's list is turned away as well.
        tabs.updateBandData(record(H::eL1Band, H::eGPSL5, kRed));
        QCOMPARE(int(l1->bandRecord().band), 0);
        tabs.updateBandData(record(H::eL1Band, H::eGLONASSL1, kYellow));
        QCOMPARE(int(l1->bandRecord().band), 1);
        QCOMPARE(tabs.bandColor(H::eL1Band), kYellow);
    }

    // In playback a tab change hides the page being entered, even one that has reported before: L2
    // gets a record, the current tab moves to L1 and back, and L2 stays hidden until its next
    // record.
    void playbackHidesAPageUntilItsBandReports()
    {
        CInterferenceToolboxTabWidget tabs;
        tabs.setConnectionType(CInterferenceToolboxTabWidget::kPlaybackConnection);
        tabs.setTileSize(eMediumTile);
        tabs.createTabs(2, false);
        tabs.buildPages();
        tabs.setCurrentIndex(1);
        tabs.updateBandData(record(H::eL2Band, H::eGPSL2, kRed));
        QSignalSpy footer(&tabs, &CInterferenceToolboxTabWidget::esUpdateFooterColor);
        tabs.setCurrentIndex(0);
        auto* l1 = qobject_cast<CBandFrequencyWidget*>(tabs.page(0));
        QVERIFY(l1->contentFrame()->isHidden());
        tabs.setCurrentIndex(1);
        auto* l2 = qobject_cast<CBandFrequencyWidget*>(tabs.page(1));
        QVERIFY(l2->contentFrame()->isHidden());
        // In playback the footer takes the tile background, whatever the band said.
        QCOMPARE(footer.last().at(0).value<QColor>(), CTheme::tileBackground());
        tabs.updateBandData(record(H::eL2Band, H::eGPSL2, kRed));
        QVERIFY(!l2->contentFrame()->isHidden());
    }

    // The full views of all tabs follow the tile size together, not just the current tab's: the
    // large size shows them and the medium size hides them.
    void largeSizesShowTheFullViews()
    {
        CInterferenceToolboxTabWidget tabs;
        tabs.createTabs(2, true);
        tabs.setTileSize(eLargeTile);
        for (int i = 0; i < tabs.count(); ++i) {
            auto* view = qobject_cast<InterferenceFullView*>(tabs.page(i)->viewForSize(eFullViewTile));
            QVERIFY(!view->isHidden());
            QCOMPARE(view->tileSize(), int(eLargeTile));
        }
        tabs.setTileSize(eMediumTile);
        for (int i = 0; i < tabs.count(); ++i)
            QVERIFY(tabs.page(i)->viewForSize(eFullViewTile)->isHidden());
        tabs.setTabHeight(40);
        tabs.setTileSize(eFullViewTile);
        tabs.resize(1200, 600);
        // Qt holds back the resize event of a widget that is not shown, so one is sent by hand to
        // run the layout. The view gets the height left by the tab bar: 600 - 40 = 560.
        QResizeEvent event(QSize(1200, 600), QSize());
        QCoreApplication::sendEvent(&tabs, &event);
        QCOMPARE(tabs.page(0)->viewForSize(eFullViewTile)->geometry(), QRect(0, 0, 1200, 560));
    }

    // buildPages gives a page its band's signal list, or an empty one when the band has no entry,
    // and leaves a page that is already built as it is. Lists set after the first buildPages
    // therefore do not reach the L1 page.
    void pagesAreBuiltOnceWithTheirBandsSignals()
    {
        CInterferenceToolboxTabWidget tabs;
        tabs.createTabs(2, true);
        tabs.setSignalLists({{H::eL1Band, {"GPSL1", "GLONASSL1"}}, {H::eLBANDBand, {"LBAND"}}});
        tabs.buildPages();
        auto* l1 = qobject_cast<CBandFrequencyWidget*>(tabs.page(0));
        auto* l2 = qobject_cast<CBandFrequencyWidget*>(tabs.page(1));
        QCOMPARE(l1->signalList(), (QStringList{"GPSL1", "GLONASSL1"}));
        QVERIFY(l2->signalList().isEmpty());
        QVERIFY(l1->titleLabel());
        tabs.setSignalLists({{H::eL1Band, {"GPSL1"}}});
        tabs.buildPages();
        QCOMPARE(l1->signalList(), (QStringList{"GPSL1", "GLONASSL1"}));
    }

    // The title is written from the first record and then kept: the second record starts at 1560,
    // yet the title still says 1555.
    void firstUpdateWritesTheBandwidthTitle()
    {
        BuiltPage<CL1FrequencyWidget> built;
        CL1FrequencyWidget& page = built.page;
        QVERIFY(page.captionLabel()->isHidden());
        page.updateBandData(record(H::eL1Band, H::eGPSL1, CTheme::tileBackground()));
        QCOMPARE(page.titleLabel()->text(), QStringLiteral("1555 - 1595 MHz"));
        QCOMPARE(page.captionLabel()->text(), QStringLiteral("L1 Bandwidth"));
        QVERIFY(!page.captionLabel()->isHidden());
        BandInterferenceStatus later = record(H::eL1Band, H::eGPSL1, kRed);
        later.lowFrequency = 1560.0f;
        page.updateBandData(later);
        QCOMPARE(page.titleLabel()->text(), QStringLiteral("1555 - 1595 MHz"));
    }

    void statusColourChoosesTheView_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("noInterference");
        QTest::addColumn<bool>("detected");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("titleStyle");
        QTest::newRow("no interference") << CTheme::tileBackground() << true << false << false
                                         << "QLabel{color: #ffffff;}";
        QTest::newRow("detected") << kRed << false << true << true << "QLabel{color: #ffffff;}";
        QTest::newRow("filtered") << kYellow << false << false << true << "QLabel{color: #000000;}";
    }
    // The three cases carry the same detection and filter data and differ only in colour, so
    // whatever is hidden is hidden by the colour alone. The title text turns black on yellow and
    // is white otherwise.
    void statusColourChoosesTheView()
    {
        QFETCH(QColor, color);
        QFETCH(bool, noInterference);
        QFETCH(bool, detected);
        QFETCH(bool, filtered);
        QFETCH(QString, titleStyle);
        BuiltPage<CL1FrequencyWidget> built;
        CL1FrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eL1Band, H::eGPSL1, color);
        status.detections = {{"L1", "@1575 MHz"}};
        status.filteredSignals = {{"GLOL1", "1602 MHz"}};
        status.detectionSupported = 1;
        status.filteredSignalCount = 1;
        page.updateBandData(status);
        QCOMPARE(!page.noInterferenceLabel()->isHidden(), noInterference);
        QCOMPARE(!page.detectedFrame()->isHidden(), detected);
        QCOMPARE(!page.filteredFrame()->isHidden(), filtered);
        QCOMPARE(page.titleLabel()->styleSheet(), titleStyle);
        if (filtered) {
            // Rows on the L1 page are tied to signals, so GLOL1 lands in row 1 even as the only
            // filtered signal. Its key is rewritten as GLO-L1 for display.
            QCOMPARE(page.filteredRows().at(1)->text(), QStringLiteral("GLO-L1 @ 1602 MHz"));
            QVERIFY(!page.filteredRows().at(1)->isHidden());
        }
    }

    // The frame heights fit one header line of 20 plus 25 per row: 45 for one detection and 20 + 2
    // * 25 = 70 for two filtered signals. A gap of 10 parts the frames: the first ends at 89 + 45
    // = 134 and the second starts at 144.
    void compactDetectedLayoutCentresBothLists()
    {
        BuiltPage<CL1FrequencyWidget> built;
        CL1FrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eL1Band, H::eGPSL1, kRed);
        status.detections = {{"L1", "@1575 MHz"}};
        status.filteredSignals = {{"GPSL1", "1575 MHz"}, {"GLOL1", "1602 MHz"}};
        status.detectionSupported = 1;
        status.filteredSignalCount = 2;
        page.updateBandData(status);
        QCOMPARE(page.detectedFrame()->geometry(), QRect(20, 89, 275, 45));
        QCOMPARE(page.filteredFrame()->geometry(), QRect(20, 144, 275, 70));
        QCOMPARE(page.detectedRow()->text(), QStringLiteral("@1575 MHz"));
        QVERIFY(!page.detectedRow()->isHidden());
    }

    // On the L5 page the lines follow each other without spacing: 2 * 20 = 40 for the header and
    // one detection, (5 + 1) * 20 = 120 for the filtered list. The height follows
    // filteredSignalCount, 5, and not the six entries in the map.
    void denseLayoutLimitsTheFilteredRows()
    {
        BuiltPage<CL5FrequencyWidget> built;
        CL5FrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eL5Band, H::eGPSL5, kRed);
        status.detections = {{"L5", "@1176 MHz"}};
        for (const char* key : {"GPSL5", "NAVICL5", "GALL5A", "GALL5B", "GALAltBOC", "QZSSL5"})
            status.filteredSignals.insert(key, "1176 MHz");
        status.detectionSupported = 1;
        status.filteredSignalCount = 5;
        page.updateBandData(status);
        QCOMPARE(page.detectedFrame()->geometry(), QRect(20, 70, 275, 40));
        QCOMPARE(page.filteredFrame()->geometry(), QRect(20, 120, 275, 120));
        const QList<QLabel*> rows = page.filteredRows();
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(!rows.at(i)->isHidden(), qPrintable(QString("row %1 shown").arg(i)));
            QCOMPARE(rows.at(i)->y(), 20 * (i + 1));
        }
        QVERIFY2(rows.at(5)->isHidden(), "the sixth row is past the limit");
    }

    // detectionSupported is left at its default, and the detected frame stays hidden although the
    // record is red, the colour that shows it on the L1 page.
    void lBandPageWithoutDetectionShowsOnlyItsFilter()
    {
        BuiltPage<CLBandFrequencyWidget> built;
        CLBandFrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eLBANDBand, H::eLBAND, kRed);
        status.detections = {{"LBAND", ""}};
        status.filteredSignals = {{"LBAND", "1545 MHz"}};
        status.filteredSignalCount = 1;
        page.updateBandData(status);
        QVERIFY(page.detectedFrame()->isHidden());
        QVERIFY(!page.filteredFrame()->isHidden());
        QCOMPARE(page.filteredRows().at(0)->text(), QStringLiteral("LBand @ 1545 MHz"));
        QCOMPARE(page.captionLabel()->text(), QStringLiteral("LBand Bandwidth"));
    }

    void filteredRowsCloseUpAndStopAtTheLimit_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("shownRows");
        QTest::addColumn<QList<int>>("rowY");
        // The row index belongs to the signal, but y depends on how many rows are shown above it:
        // GLOL1 in row 1 sits at 25 and BDSL1 in row 4 moves up to 50.
        QTest::newRow("gaps close up") << QStringList{"GLOL1", "BDSL1"} << 2 << QList<int>{1, 4} << QList<int>{25, 50};
        // The limit cases fit a stop test made after each row, shown or not, that checks whether
        // the shown count equals the limit. With limit 0, a first row that is present makes the
        // count 1, which can no longer equal 0, so the list runs on; an absent one leaves it at 0
        // and ends the list at once.
        QTest::newRow("limit 0, first row present: no stop")
            << QStringList{"GPSL1", "GLOL1", "QZSSL1"} << 0 << QList<int>{0, 1, 3} << QList<int>{25, 50, 75};
        QTest::newRow("limit 0, first row absent: stops after it")
            << QStringList{"GLOL1", "QZSSL1"} << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("limit counts shown rows")
            << QStringList{"GLOL1", "GALL1", "BDSL1"} << 1 << QList<int>{1} << QList<int>{25};
    }
    void filteredRowsCloseUpAndStopAtTheLimit()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, limit);
        QFETCH(QList<int>, shownRows);
        QFETCH(QList<int>, rowY);
        BuiltPage<CL1FrequencyWidget> built;
        CL1FrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eL1Band, H::eGPSL1, kYellow);
        for (const QString& key : keys)
            status.filteredSignals.insert(key, "1600 MHz");
        status.filteredSignalCount = limit;
        page.updateBandData(status);
        QList<int> shown;
        QList<int> ys;
        for (int i = 0; i < page.filteredRows().size(); ++i) {
            if (!page.filteredRows().at(i)->isHidden()) {
                shown << i;
                ys << page.filteredRows().at(i)->y();
            }
        }
        QCOMPARE(shown, shownRows);
        QCOMPARE(ys, rowY);
    }

    // Unlike in the L-Band page test, detectionSupported is 1 here, so the detected frame and its
    // header show while the detection row stays hidden.
    void emptyDetectionLeavesTheHeaderAlone()
    {
        BuiltPage<CL2FrequencyWidget> built;
        CL2FrequencyWidget& page = built.page;
        BandInterferenceStatus status = record(H::eL2Band, H::eGPSL2, kRed);
        status.detections = {{"L2", ""}};
        status.filteredSignals = {{"GPSL2", "1227 MHz"}};
        status.detectionSupported = 1;
        status.filteredSignalCount = 1;
        page.updateBandData(status);
        QVERIFY(!page.detectedFrame()->isHidden());
        QVERIFY(!page.detectedHeader()->isHidden());
        QVERIFY(page.detectedRow()->isHidden());
    }

    // A list taller than the page starts at the top of the status area
    // instead of wrapping around to a huge offset.
    void tallListsNeverWrapTheirOffset()
    {
        BuiltPage<CL5FrequencyWidget> built;
        CL5FrequencyWidget& page = built.page;
        // Replaces the fixture's line height of 20, so that six rows and their header outgrow the
        // page.
        page.setLineHeight(60);
        BandInterferenceStatus status = record(H::eL5Band, H::eGPSL5, kYellow);
        for (const char* key : {"GPSL5", "NAVICL5", "GALL5A", "GALL5B", "GALAltBOC", "QZSSL5"})
            status.filteredSignals.insert(key, "1176 MHz");
        status.filteredSignalCount = 6;
        page.updateBandData(status);
        QCOMPARE(page.filteredFrame()->y(), 75);

        // The same record is reused, so the six filtered signals are still in its map; the count
        // of 0 is what brings the frame's height to 0, without even a header line.
        status.color = kRed;
        status.detections = {{"L5", "@1176 MHz"}};
        status.detectionSupported = 10;
        status.filteredSignalCount = 0;
        page.updateBandData(status);
        QCOMPARE(page.filteredFrame()->y(), 60 + 200 + 80);
        QCOMPARE(page.filteredFrame()->height(), 0);
    }
};

QTEST_MAIN(TestInterferenceTabs)
#include "tst_interferencetabs.moc"
