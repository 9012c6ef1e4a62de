/*
 * Lays out the full interference view at given window sizes, tile sizes and screen densities and
 * checks where its parts end up and which of them show. A test sets the tile size and the window
 * size, mostly shows the view, calls updateLayout() and then compares region() rectangles or child
 * widgets with the expected numbers. Tile size 5 stands for the full view and 3 for the large
 * tile. Further tests cover hiding and showing, double clicks, typed cursor values and filter rows
 * fed in through the data slots. Child visibility means something only once the view itself is
 * shown.
 */
#include "InterferenceFullView.h"
#include "CInterferenceFilterSection.h"
#include "CustomITBBtnGroup.h"
#include "InterferencePlot.h"
#include "CInterferenceCursorWidget.h"
#include "CWaterfallPlot.h"
#include "CInterferenceSettingsWidget.h"
#include "FixedScreenDpi.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// Each test builds its own view, so no layout or visibility carries over from one to the next.
class TestInterferenceFullView : public QObject
{
    Q_OBJECT

private slots:
    void screenWidthSetsMinimumAndRatio_data();
    void screenWidthSetsMinimumAndRatio();
    void rowHeightFollowsViewHeight_data();
    void rowHeightFollowsViewHeight();
    void largeTilePlotColumnIsFixed();
    void fullViewPlotAreaIsShareOfWidth();
    void filePlaybackNeverShowsSettingsFiltersOrHdr();
    void largeTileHidesSidePanelsAndShowsCursors();
    void waterfallMovesSpectrumToUpperHalf();
    void minimisedSubWindowKeepsViewActive();
    void hideDeactivatesAndShowReactivates();
    void doubleClickReachesParent();
    void typedCursorMovesWithoutASpectrum();
    void filterRowsFitTheSideColumn_data();
    void filterRowsFitTheSideColumn();
    void sideColumnShowsEveryValueWhole_data();
    void sideColumnShowsEveryValueWhole();
};

// The minimum can exceed the screen: 1024 and 1099 both give 1100, and 1366 gives 1450. At 1920
// the minimum is 0, so such a view takes the width it is resized to. Tests below that pass 1920 as
// the screen depend on that.
void TestInterferenceFullView::screenWidthSetsMinimumAndRatio_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1024") << 1024 << 1100 << 0.7109;
    QTest::newRow("1099") << 1099 << 1100 << 0.7109;
    QTest::newRow("1366") << 1366 << 1450 << 0.7807;
    QTest::newRow("1920") << 1920 << 0 << 0.8;
}

void TestInterferenceFullView::screenWidthSetsMinimumAndRatio()
{
    QFETCH(int, screen);
    QFETCH(int, minimum);
    QFETCH(double, ratio);
    InterferenceFullView view(screen, nullptr);
    QCOMPARE(view.minimumWidth(), minimum);
    // The expected ratios are written with four digits, so a tolerance is used; QCOMPARE on
    // doubles would demand about twelve matching digits.
    QVERIFY(qAbs(view.plotWidthRatio() - ratio) < 0.0001);
}

void TestInterferenceFullView::rowHeightFollowsViewHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("row");
    // 50 / 3.7 clamps to 18; the constellation bar is then 18 + 3 high.
    QTest::newRow("500") << 500 << 21.0;
    // A tenth of 2000 is 200, and 200 / 3.7 is about 54, so the expected 40 checks the upper limit
    // as the row above checks the lower one.
    QTest::newRow("2000") << 2000 << 40.0;
}

void TestInterferenceFullView::rowHeightFollowsViewHeight()
{
    QFETCH(int, height);
    QFETCH(double, row);
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, height);
    view.updateLayout();
    QCOMPARE(view.rowHeight(), row);
    // The region keeps its share of the height, 50 or 200 here, even where the row height is
    // clamped.
    QCOMPARE(view.region(1).height(), 0.1 * height);
}

// 635 * 0.928 is 589.28, cut to 589. Both view widths must give this same number, as the column
// does not grow with the tile.
void TestInterferenceFullView::largeTilePlotColumnIsFixed()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(3);
    for (int w : {900, 1600}) {
        view.resize(w, 700);
        view.updateLayout();
        QCOMPARE(view.region(2).width(), double(int(635 * 0.928 * 1.0)));
    }
}

void TestInterferenceFullView::fullViewPlotAreaIsShareOfWidth()
{
    // Where the side column has room beside it (its fit at any size:
    // sideColumnShowsEveryValueWhole).
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1920, 1000);
    view.updateLayout();
    // int(1920 * 0.8) is 1536, and 0.95 of that is 1459.2. The product is cut to a whole number
    // before the 0.95 is applied, so the order matters for widths that do not divide evenly.
    QCOMPARE(view.region(2).width(), 0.95 * int(1920 * 0.8));
    QCOMPARE(view.region(2).height(), 0.75 * 1000);
    // The plot is a direct child of the view, so its geometry is in the same coordinates as
    // region() and the two can be compared without mapping.
    QVERIFY(view.spectrumPlot()->parentWidget() == &view);
    QVERIFY(view.spectrumPlot()->geometry().intersects(view.region(2).toRect()));
}

void TestInterferenceFullView::filePlaybackNeverShowsSettingsFiltersOrHdr()
{
    InterferenceFullView view(1920, nullptr);
    view.setDeviceInfo(InterferenceFullView::kConnectionFilePlayback, 0);
    for (int size : {3, 5}) {
        view.setTileSize(size);
        view.resize(1500, 800);
        // Without this the checks below would pass for nothing, since isVisible() is false for
        // every child of a hidden view.
        view.show();
        view.updateLayout();
        QVERIFY(!view.settingsButton()->isVisible());
        QVERIFY(!view.addFilterButton()->isVisible());
        QVERIFY(!view.settingsPanel()->isVisible());
        QVERIFY(!view.filterSection()->isVisible());
        QVERIFY(!view.hdrLabel()->isVisible());
        QVERIFY(!view.hdrSwitch()->isVisible());
    }
    // The cursor panel moves up to the graph options' top - 10.
    QCOMPARE(view.region(10).y(), view.region(7).y() - 10);
}

// Starts in the full view and then switches to the large tile, so the parts have to be hidden and
// shown by the change and not only be right from the start.
void TestInterferenceFullView::largeTileHidesSidePanelsAndShowsCursors()
{
    InterferenceFullView view(1920, nullptr);
    view.resize(1500, 800);
    view.show();
    view.setTileSize(5);
    view.updateLayout();
    QVERIFY(view.filterSection()->isVisible());
    QVERIFY(view.hdrSwitch()->isVisible());
    QVERIFY(view.cursorPanel()->isVisible());
    QVERIFY(!view.largeCursor(1)->isVisible());
    QVERIFY(view.waterfallButton()->isVisible());

    // Created after the full view is laid out, so it counts only what the change to the large tile
    // emits: one signal, carrying false.
    QSignalSpy legend(&view, &InterferenceFullView::updateLegendVisiblity);
    view.setTileSize(3);
    view.updateLayout();
    QVERIFY(!view.filterSection()->isVisible());
    QVERIFY(!view.hdrSwitch()->isVisible());
    QVERIFY(!view.cursorPanel()->isVisible());
    QVERIFY(!view.waterfallButton()->isVisible());
    QVERIFY(view.settingsButton()->isVisible());
    QVERIFY(view.largeCursor(1)->isVisible());
    QVERIFY(view.largeCursor(2)->isVisible());
    QCOMPARE(view.largeCursor(1)->geometry(), view.region(15).toRect());
    QCOMPARE(legend.count(), 1);
    QCOMPARE(legend.at(0).at(0).toBool(), false);
}

// Clicks the waterfall button twice and expects the second click to restore the exact height the
// spectrum had before.
void TestInterferenceFullView::waterfallMovesSpectrumToUpperHalf()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.updateLayout();
    const int fullHeight = view.spectrumPlot()->height();
    QVERIFY(!view.waterfallPlot()->isVisible());
    view.waterfallButton()->click();
    QVERIFY(view.waterfallPlot()->isVisible());
    QVERIFY(view.spectrumPlot()->height() < fullHeight);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a plot ending
    // right above the waterfall stays below this limit.
    QVERIFY(view.spectrumPlot()->geometry().bottom() <= view.region(4).y());
    QCOMPARE(double(view.waterfallPlot()->y()), view.region(4).y());
    view.waterfallButton()->click();
    QVERIFY(!view.waterfallPlot()->isVisible());
    QCOMPARE(view.spectrumPlot()->height(), fullHeight);
}

// The state is set before hide(), since it decides what hiding means: a view hidden by minimising
// its window stays active, while hideDeactivatesAndShowReactivates covers a plain hide.
void TestInterferenceFullView::minimisedSubWindowKeepsViewActive()
{
    InterferenceFullView view(1920, nullptr);
    view.resize(1200, 700);
    view.show();
    view.setSubWindowState(Qt::WindowMinimized);
    view.hide();
    QVERIFY(view.isActive());
}

void TestInterferenceFullView::hideDeactivatesAndShowReactivates()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1200, 700);
    view.show();
    view.hide();
    QVERIFY(!view.isActive());
    // No layout pass runs while inactive.
    const QRectF before = view.region(2);
    view.resize(1400, 900);
    QCOMPARE(view.region(2), before);
    view.show();
    QVERIFY(view.isActive());
    // Showing has laid the view out for the size given while it was hidden: 0.75 * 900 is 675.
    QCOMPARE(view.region(2).height(), 0.75 * 900);
}

void TestInterferenceFullView::doubleClickReachesParent()
{
    QWidget parent;
    // A local class cannot use Q_OBJECT, but overriding the virtual eventFilter() does not need
    // it. Returning false lets the event go on as if nobody had watched.
    struct Catcher : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonDblClick)
                ++count;
            return false;
        }
    } catcher;
    parent.installEventFilter(&catcher);
    // Owned by parent, which deletes it at the end of the test. QApplication passes a mouse event
    // on to the parent widget only when the child leaves it unaccepted, so the count shows that
    // the view does not keep the double click.
    InterferenceFullView* view = new InterferenceFullView(1920, &parent);
    parent.resize(1200, 700);
    view->resize(1200, 700);
    parent.show();
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(600, 690));
    QCOMPARE(catcher.count, 1);
}

// A value typed into a cursor box moves that cursor on the drawn plot at the
// next redraw tick, with no spectrum arriving to cause a redraw.
void TestInterferenceFullView::typedCursorMovesWithoutASpectrum()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.show();
    view.updateLayout();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCustomPlot* plot = view.spectrumPlot()->customPlot();
    QTest::qWait(120);   // let a pending redraw go first
    // Made after the wait and before the edit: earlier, it would count the pending redraw; later,
    // it could miss the one the edit causes.
    QSignalSpy drawn(plot, &QCustomPlot::afterReplot);
    QDoubleSpinBox* box = view.cursorPanel()->spinBox(1);
    box->setValue(box->value() + 1.5);
    // Compared with what the box holds now, not with the old value plus 1.5, because a spin box
    // rounds and limits what it is given. The cursor must have moved at once; only the drawing may
    // follow later.
    QCOMPARE(view.spectrumPlot()->cursorFrequency(1), box->value());
    QTRY_VERIFY_WITH_TIMEOUT(drawn.count() >= 1, 1000);
}

// A filter row with its frequency and its buttons stays whole and inside
// the full view, at the window sizes the full view is used at.
void TestInterferenceFullView::filterRowsFitTheSideColumn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600 x 900") << QSize(1600, 900);
    QTest::newRow("1920 x 1000") << QSize(1920, 1000);
    QTest::newRow("1366 x 700") << QSize(1366, 700);
}

// The width also serves as the screen width, so the minimum width applies: the 1366 row asks for
// 1366 but gets a view 1450 wide. The checks therefore use view.width() and not the requested
// size.
void TestInterferenceFullView::filterRowsFitTheSideColumn()
{
    QFETCH(QSize, size);
    InterferenceFullView view(size.width(), nullptr);
    view.setTileSize(5);
    view.resize(size);
    Filter notch;
    notch.type = CGPSDataHelper::eNotchFilter;
    notch.frequency = CGPSDataHelper::eGPSL1;
    notch.filterId = CGPSDataHelper::ePF1;
    notch.filterSwitch = CGPSDataHelper::eEnable;
    notch.first = 1575.42f;
    notch.third = 0.5f;
    view.setBand(CGPSDataHelper::eL1Band);
    view.onDigitalPaths({{CGPSDataHelper::eGPSL1, 0}});
    view.onDetailedFilterData({notch});
    view.show();
    view.updateLayout();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    CInterferenceFilterSection* section = view.filterSection();
    QVERIFY(section->isVisible());
    QVERIFY2(section->geometry().right() < view.width(),
             qPrintable(QStringLiteral("section right %1, view %2")
                            .arg(section->geometry().right())
                            .arg(view.width())));
    // A missing filter type gives an empty list and an empty list gives a null row, so the next
    // line fails the test cleanly where an index would crash.
    CInterferenceFilterWidget* row = view.filterRows().value(CGPSDataHelper::eNotchFilter).value(0);
    QVERIFY(row && row->buttonGroup());
    // The button group sits deeper inside the section, so its corner is mapped to the section's
    // coordinates before the rectangles are compared.
    const QRect bar(row->buttonGroup()->mapTo(section, QPoint()), row->buttonGroup()->size());
    QVERIFY2(section->rect().contains(bar), "the row's buttons are cut off");
}

// At 96 and 144 DPI, in windows the full view is used at, the side column
// (settings, filters, cursors) lies whole inside the view beside the plots:
// every filter row whole in its box with its texts scaled,
// the Time Averaging box as high as it needs, every cursor's delete mark
// inside the view, every value in its box readable.
void TestInterferenceFullView::sideColumnShowsEveryValueWhole_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("notches");
    QTest::newRow("96, 1366 x 700") << 96 << QSize(1366, 700) << 1;
    QTest::newRow("96, 1920 x 1000") << 96 << QSize(1920, 1000) << 2;
    // A 1920 x 1080 screen at 144 DPI: the connection window's area at most, and less.
    QTest::newRow("144, 1900 x 950") << 144 << QSize(1900, 950) << 2;
    QTest::newRow("144, 1920 x 880, two notches") << 144 << QSize(1920, 880) << 2;
    QTest::newRow("144, 1700 x 900") << 144 << QSize(1700, 900) << 1;
    // A tile's full view inside a 1000 px high area.
    QTest::newRow("144, 1880 x 740") << 144 << QSize(1880, 740) << 1;
}

void TestInterferenceFullView::sideColumnShowsEveryValueWhole()
{
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    QFETCH(int, notches);
    // Stands before the view and so outlives it: the view is built, laid out and destroyed under
    // the same density.
    const FixedScreenDpi fixedDpi(dpi);
    // A screen of 1920 sets no minimum width, so the 1366 row really is checked at 1366, unlike in
    // filterRowsFitTheSideColumn.
    InterferenceFullView view(1920, nullptr);
    view.setBand(CGPSDataHelper::eL1Band);
    view.setTileSize(5);
    view.resize(size);
    Filter bandPass;
    bandPass.type = CGPSDataHelper::eBandPassFilter;
    bandPass.frequency = CGPSDataHelper::eGPSL1;
    bandPass.filterId = -1;
    bandPass.filterSwitch = CGPSDataHelper::eEnable;
    bandPass.first = 1575.42f;
    bandPass.third = 20.0f;
    // The copy keeps the signal and the enabled switch; only type, id and the two values change.
    // The second notch is derived from this one in the same way.
    Filter notch = bandPass;
    notch.type = CGPSDataHelper::eNotchFilter;
    notch.filterId = CGPSDataHelper::ePF1;
    notch.first = 1576.5f;
    notch.third = 2.0f;
    QMultiMap<CGPSDataHelper::eSatSystem, QString> systems;
    systems.insert(CGPSDataHelper::eGPSSystem, QStringLiteral("L1"));
    systems.insert(CGPSDataHelper::eGalileoSystem, QStringLiteral("E1"));
    view.onSupportedSystemsInfo(systems);
    view.onDigitalPaths({{CGPSDataHelper::eGPSL1, 0}, {CGPSDataHelper::eGALILEOE1, 0}});
    Filter notch2 = notch;
    notch2.filterId = CGPSDataHelper::ePF0;
    notch2.first = 1570.0f;
    notch2.third = 0.15f;
    view.onDetailedFilterData(notches == 2 ? QList<Filter>{bandPass, notch, notch2} : QList<Filter>{bandPass, notch});
    // Two traces on show: the refresh bar names each on two lines.
    view.onActiveBandChanged(CGPSDataHelper::eL1Band);
    QMultiMap<CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType> traces;
    traces.insert(CGPSDataHelper::ePOSTDECIMATION, CGPSDataHelper::eGPSL1);
    traces.insert(CGPSDataHelper::ePOSTFILTER, CGPSDataHelper::eGPSL1);
    view.onSACommandsSent(traces);
    view.show();
    view.updateLayout();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A picture to look at when TARVIK_SCREENSHOT_DIR names a folder.
    const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    // Without the variable nothing is written. A failed save does not fail the test, as its result
    // is not looked at.
    if (!shots.isEmpty())
        view.grab().save(QStringLiteral("%1/fullview-%2dpi-%3x%4.png").arg(shots).arg(dpi).arg(size.width()).arg(size.height()));
    // These counts come before the loop over the rows: with no rows at all the loop would check
    // nothing and pass.
    QCOMPARE(view.filterRows().value(CGPSDataHelper::eBandPassFilter).size(), 1);
    QCOMPARE(view.filterRows().value(CGPSDataHelper::eNotchFilter).size(), notches);
    const QRect inside = view.rect();
    // Gives a widget's rectangle in view coordinates however deeply it is nested. The widget must
    // be a descendant of the view, as mapTo() requires.
    const auto where = [&view](QWidget* w) { return QRect(w->mapTo(&view, QPoint()), w->size()); };
    // Every row whole in the Filters box, its Remove and Edit with it, and
    // its frequency and width written as large as the section's texts.
    const QRect section = where(view.filterSection());
    for (CInterferenceFilterWidget* row : view.filterRows().value(CGPSDataHelper::eBandPassFilter)
             + view.filterRows().value(CGPSDataHelper::eNotchFilter)) {
        QVERIFY2(section.contains(where(row)), qPrintable(row->toolTip() + " is cut off"));
        QVERIFY2(where(row).intersected(inside) == where(row), qPrintable(row->toolTip()));
        // The limit is 10 pixels at 96 DPI and 15 at 144. QFontInfo reports the font really in
        // use, which can differ from the one requested.
        for (QLabel* label : row->findChildren<QLabel*>())
            if (label->text().contains("MHz"))
                QVERIFY2(QFontInfo(label->font()).pixelSize() >= int(10 * dpi / 96.0),
                         qPrintable(label->text()));
    }
    // right() is the last column the plot covers, so a panel has to start strictly after it.
    const int plotRight = where(view.spectrumPlot()).right();
    for (QWidget* panel : {static_cast<QWidget*>(view.settingsPanel()), static_cast<QWidget*>(view.filterSection()),
                           static_cast<QWidget*>(view.cursorPanel())}) {
        const QRect r = where(panel);
        QVERIFY2(inside.contains(r), qPrintable(QString("%1 at %2,%3 %4x%5 leaves the view")
                                                    .arg(panel->metaObject()->className())
                                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY2(r.left() > plotRight, qPrintable(QString("%1 overlaps the plot").arg(panel->metaObject()->className())));
    }
    // A box smaller than its minimum size hint cuts off its own text even when it lies inside the
    // view, so size and position are checked separately.
    for (QAbstractSpinBox* box : view.settingsPanel()->findChildren<QAbstractSpinBox*>()) {
        QVERIFY2(box->height() >= box->minimumSizeHint().height(),
                 qPrintable(QString("%1 is %2 high of %3").arg(box->objectName()).arg(box->height())
                                .arg(box->minimumSizeHint().height())));
        QVERIFY2(box->width() >= box->minimumSizeHint().width(), qPrintable(box->objectName()));
        QVERIFY(inside.contains(where(box)));
    }
    for (QToolButton* mark : view.cursorPanel()->findChildren<QToolButton*>()) {
        // Hidden marks are skipped: nobody sees them, and their place may be left from an earlier
        // layout.
        if (mark->isVisible())
            QVERIFY2(inside.contains(where(mark)), qPrintable(mark->objectName() + " is cut off"));
    }
    // Every refresh button shows each line of its text whole.
    QCOMPARE(view.refreshBar()->buttons().size(), 2);
    for (CustomITBButton* button : view.refreshBar()->buttons()) {
        const QSize need = button->sizeHint();
        QVERIFY2(button->width() >= need.width() && button->height() >= need.height(),
                 qPrintable(QString("\"%1\" is %2x%3 of %4x%5").arg(button->text()).arg(button->width())
                                .arg(button->height()).arg(need.width()).arg(need.height())));
        QVERIFY(inside.contains(where(button)));
    }
    // With the waterfall, its colour bar stays left of the column.
    view.waterfallButton()->click();
    QVERIFY(view.colorScale()->isVisible());
    // Measured after the click, as are the panels below, because switching the waterfall on lays
    // the plots out anew. The panels are now held against the colour bar instead of the spectrum.
    const int barRight = where(view.colorScale()).right();
    for (QWidget* panel : {static_cast<QWidget*>(view.settingsPanel()), static_cast<QWidget*>(view.filterSection()),
                           static_cast<QWidget*>(view.cursorPanel())})
        QVERIFY2(where(panel).left() > barRight,
                 qPrintable(QString("%1 lies under the colour bar").arg(panel->metaObject()->className())));
}

QTEST_MAIN(TestInterferenceFullView)
#include "tst_interferencefullview.moc"
