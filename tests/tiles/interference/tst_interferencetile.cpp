#include <QtTest>

#include <QTabBar>

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

#include "CBandFrequencyWidgets.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CInterferenceToolboxTabWidget.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CInterferenceToolboxWidget.h"
#include "CInterferenceFilterSection.h"
#include "CustomITBBtnGroup.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"
#include "InterferenceFullView.h"

using namespace InterferenceFrames;
using H = CGPSDataHelper;

namespace {

constexpr int kWaitMs = 5000;
const QColor kRed(228, 28, 69);
const QColor kYellow(241, 195, 50);

QColor footerBackground(CFooter* footer)
{
    return footer->palette().color(footer->backgroundRole());
}

QColor footerText(CFooter* footer)
{
    return footer->textLabel()->palette().color(QPalette::WindowText);
}

// A tile attached to a connection without a device: frames are handed to
// its agent as the brokerage would route them.
struct AttachedTile
{
    explicit AttachedTile(GRIDSquaredTileSize size, QSize pixels = QSize(315, 345))
    {
        tile.setConfiguration(&config);
        tile.changeSize(size, pixels, connectionContext());
    }
    void feed(const QByteArray& frame) { tile.agent()->notifyWidgets(frame); }
    void meetReceiver(const QByteArray& model, const QList<int>& channels)
    {
        feed(versionFrame(model));
        feed(chanConfigFrame(channels));
    }

    CConfig config{QStringLiteral("itk-tile"), 99};
    CInterferenceToolboxWidget tile;
};

} // namespace

class TestInterferenceTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInterferenceMetaTypes(); }

    void registeredAsTheStatusTileOfTheToolkit()
    {
        QScopedPointer<QWidget> made(createRegisteredWidget(QStringLiteral("CInterferenceToolboxWidget")));
        auto* tile = qobject_cast<CInterferenceToolboxWidget*>(made.data());
        QVERIFY2(tile, "the registry makes the interference tile by its class name");
        QCOMPARE(tile->titleText(), QStringLiteral("Interference Toolkit"));
        QCOMPARE(tile->tileName(), QStringLiteral("Interference Tool Kit Tile"));
        QCOMPARE(tile->caption(), QString());
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eMediumTile, eLargeTile, eFullViewTile}));
        QCOMPARE(tile->requiredLogs(), QList<quint16>{1968});
        QCOMPARE(tile->widgetCategory(), 2);
        QCOMPARE(tile->footer()->textLabel()->text().isEmpty(), false);
        QVERIFY(!tile->titleIcon().isNull());
        QCOMPARE(footerBackground(tile->footer()), CTheme::footerBackgroundGreen());
        // Unattached: nothing to ask for and nothing to release.
        tile->requestLogs();
        tile->cancelLogs();
        tile->setConfiguration(nullptr);
        QVERIFY(!tile->agent());
    }

    void mediumTabsShareTheTileWidth_data()
    {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("width");
        QTest::newRow("dual frequency with L-band") << QList<int>{1, 8, 9} << 3 << 90;
        QTest::newRow("dual frequency") << QList<int>{1, 8} << 2 << 136;
    }
    void mediumTabsShareTheTileWidth()
    {
        QFETCH(QList<int>, channels);
        QFETCH(int, tabs);
        QFETCH(int, width);
        AttachedTile rig(eMediumTile);
        QVERIFY(rig.tile.adapter()->thread() != QThread::currentThread());
        rig.meetReceiver("D2NRNNCBES1", channels);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.tabWidget()->count(), tabs, kWaitMs);
        QVERIFY(rig.tile.areBandsBuilt());
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QCOMPARE(rig.tile.tabWidget()->tabWidth(), width);
        QCOMPARE(rig.tile.tabWidget()->tabHeight(), 23);
        QCOMPARE(rig.tile.tabWidget()->tabFontSize(), 10);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.currentBand(), int(H::eL1Band), kWaitMs);
        // Every band's full view is attached to the connection's device kind.
        for (int i = 0; i < tabs; ++i)
            QVERIFY(rig.tile.fullViewOfTab(i));
    }

    // However many bands the receiver has, the medium tile keeps the width
    // of its cell, its tabs whole inside it.
    void mediumTileKeepsItsWidth_data()
    {
        QTest::addColumn<QList<int>>("channels");
        QTest::newRow("two bands") << QList<int>{19, 21};
        QTest::newRow("two bands and L-band") << QList<int>{1, 8, 9};
    }
    void mediumTileKeepsItsWidth()
    {
        QFETCH(QList<int>, channels);
        AttachedTile rig(eMediumTile);
        rig.tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.tile));
        rig.meetReceiver("D2NRNNCBES1", channels);
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rig.tile.width(), 315);
        // A tab's rectangle holds its margins; the last one's, 20 px, may be cut.
        QTabBar* tabs = rig.tile.tabWidget()->tabBar();
        const int last = tabs->tabRect(tabs->count() - 1).right() - 20;
        QVERIFY2(last < rig.tile.width(), qPrintable(QStringLiteral("the last tab ends at %1 px").arg(last)));
    }

    // Before the receiver names its bands the tile says it waits, in every
    // size; the bands' tabs take the text's place once they are known.
    void saysItWaitsForDataUntilTheBandsAreKnown()
    {
        for (GRIDSquaredTileSize size : {eMediumTile, eLargeTile, eFullViewTile}) {
            AttachedTile rig(size, size == eMediumTile ? QSize(315, 345) : QSize(635, 665));
            rig.tile.show();
            QLabel* waiting = rig.tile.tabWidget()->waitingLabel();
            QVERIFY2(waiting->isVisible(), qPrintable(QString::number(int(size))));
            QCOMPARE(waiting->text(), QString("Waiting for data..."));
            QCOMPARE(waiting->geometry(), rig.tile.tabWidget()->rect());
            // White on the large tile's teal, dark grey on the white of the others.
            QCOMPARE(waiting->styleSheet().contains("color:#ffffff"), size == eLargeTile);
            rig.meetReceiver("D2NRNNCBES1", {1, 8});
            QTRY_COMPARE_WITH_TIMEOUT(rig.tile.tabWidget()->count(), 2, kWaitMs);
            QVERIFY(!waiting->isVisible());
        }
    }

    void largeTabsGrowWithTheTile_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tabHeight");
        QTest::addColumn<int>("fontSize");
        QTest::newRow("800 high") << 800 << 40 << 17;
        QTest::newRow("1400 high") << 1400 << 58 << 25;
    }
    void largeTabsGrowWithTheTile()
    {
        QFETCH(int, height);
        QFETCH(int, tabHeight);
        QFETCH(int, fontSize);
        AttachedTile rig(eLargeTile, QSize(640, height));
        rig.tile.show();
        rig.tile.changeSize(eLargeTile, QSize(640, height), connectionContext());
        QCOMPARE(rig.tile.height(), height);
        QCOMPARE(rig.tile.tabWidget()->tabHeight(), tabHeight);
        QCOMPARE(rig.tile.tabWidget()->tabFontSize(), fontSize);
        QCOMPARE(rig.tile.tabWidget()->tabWidth(), 100);
        QVERIFY(!rig.tile.footer()->isHidden());
    }

    void fullViewTakesItsSizeFromTheScreen()
    {
        AttachedTile rig(eMediumTile);
        rig.tile.setScreenSize(QSize(1366, 768));
        rig.tile.changeSize(eFullViewTile, QSize(315, 345), connectionContext());
        QCOMPARE(rig.tile.fullViewSize(), QSize(1434, 806));
        QCOMPARE(rig.tile.size(), QSize(1434, 806));
        QCOMPARE(rig.tile.tabWidget()->size(), QSize(1434, 806));
        QVERIFY(rig.tile.footer()->isHidden());
        // Back on the grid the full view's fixed size lets go.
        rig.tile.changeSize(eMediumTile, QSize(315, 345), connectionContext());
        QCOMPARE(rig.tile.size(), QSize(315, 345));
        QVERIFY(!rig.tile.footer()->isHidden());
    }

    // Held in a scrolling area narrower or lower than its screen's full-view
    // size, the full view takes the area's width and height: no scroll bar
    // around it, and it follows the area.
    void fullViewFitsTheAreaThatHoldsIt()
    {
        AttachedTile rig(eMediumTile);
        rig.tile.setScreenSize(QSize(1600, 1000));
        QScrollArea area;
        area.resize(1300, 900);
        area.setWidget(&rig.tile);
        area.show();
        rig.tile.changeSize(eFullViewTile, QSize(0, 0), connectionContext());
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_COMPARE(rig.tile.width(), area.viewport()->width());
        QCOMPARE(rig.tile.height(), rig.tile.fullViewSize().height());
        QVERIFY(!area.horizontalScrollBar()->isVisible());
        QCOMPARE(rig.tile.tabWidget()->width(), rig.tile.width());
        area.resize(1100, 900);
        QTRY_COMPARE(rig.tile.width(), area.viewport()->width());
        QVERIFY(!area.horizontalScrollBar()->isVisible());
        // Wider than the full-view size, the area leaves the tile at that size.
        area.resize(1800, 900);
        QTRY_COMPARE(rig.tile.width(), rig.tile.fullViewSize().width());
        // Lower than the full-view size by a few pixels, the area holds the
        // tile at its own height: no vertical scroll bar either.
        area.resize(1800, rig.tile.fullViewSize().height() - 10);
        QTRY_COMPARE(rig.tile.height(), area.viewport()->height());
        QVERIFY(!area.verticalScrollBar()->isVisible());
        QCOMPARE(rig.tile.tabWidget()->height(), rig.tile.height());
        // Lower than the tile can be, the area scrolls it.
        area.resize(1800, 300);
        QTRY_VERIFY(area.verticalScrollBar()->isVisible());
        QVERIFY(rig.tile.height() > area.viewport()->height());
        area.takeWidget();
    }

    void statusColoursTheFooter_data()
    {
        QTest::addColumn<QColor>("status");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("no interference") << CTheme::tileBackground() << CTheme::footerBackgroundGreen()
                                         << QColor(255, 255, 255);
        QTest::newRow("detected") << kRed << QColor(230, 134, 163) << QColor(255, 255, 255);
        QTest::newRow("filtered") << kYellow << QColor(229, 213, 148) << QColor(0, 0, 0);
    }
    void statusColoursTheFooter()
    {
        QFETCH(QColor, status);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        CInterferenceToolboxWidget tile;
        tile.updateFooterColor(status);
        QCOMPARE(footerBackground(tile.footer()), background);
        QCOMPARE(footerText(tile.footer()), text);
    }

    // The adapter's detections reach the L1 page and the footer of a medium tile.
    void detectionsTurnTheMediumTabRed()
    {
        AttachedTile rig(eMediumTile);
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.currentBand(), int(H::eL1Band), kWaitMs);
        // The adapter reads a filter table against the spectrum before it.
        rig.feed(detectStatusFrame({{{2, 0}, 1575.42f}}));
        rig.feed(psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800));
        rig.feed(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}}));
        rig.feed(psdFrame(H::eGPSL1, 1, 1, 1555.0f, 50000.0f, 800));
        auto* l1 = qobject_cast<CBandFrequencyWidget*>(rig.tile.tabWidget()->page(0));
        QVERIFY(l1);
        QTRY_COMPARE_WITH_TIMEOUT(l1->bandRecord().color, kRed, kWaitMs);
        QCOMPARE(l1->titleLabel()->text(), QStringLiteral("1555 - 1595 MHz"));
        QVERIFY(!l1->detectedFrame()->isHidden());
        QCOMPARE(l1->detectedRow()->text(), QStringLiteral("@1575.42 MHz"));
        QCOMPARE(footerBackground(rig.tile.footer()), QColor(230, 134, 163));
        QCOMPARE(rig.tile.tabWidget()->bandColor(H::eL1Band), kRed);
    }

    void fullViewTitleFollowsTheStatus_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("detected") << false << kRed << QColor(255, 255, 255);
        QTest::newRow("filtered") << true << kYellow << QColor(0, 0, 0);
    }
    void fullViewTitleFollowsTheStatus()
    {
        QFETCH(bool, filtered);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        AttachedTile rig(eFullViewTile);
        QSignalSpy titleBackground(CWidgetNotices::of(&rig.tile), &CWidgetNotices::updateBackgroundColor);
        QSignalSpy titleText(CWidgetNotices::of(&rig.tile), &CWidgetNotices::updateTitleTextColor);
        QSignalSpy icon(CWidgetNotices::of(&rig.tile), &CWidgetNotices::setTitleIcon);
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.currentBand(), int(H::eL1Band), kWaitMs);
        // The full view takes spectra only at the settings the receiver
        // reports; the post-filtered one is always taken.
        rig.feed(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        const QByteArray spectrum = psdFrame(H::eGPSL1, H::ePOSTFILTER, 1, 1555.0f, 50000.0f, 800);
        rig.feed(spectrum);
        if (filtered) {
            rig.feed(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1, 0, 0.0f, {{1, 0, 0, 1602.4f, 0, 0.5f}}}}));
        } else {
            rig.feed(detectStatusFrame({{{2, 0}, 1575.42f}}));
            rig.feed(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}}));
        }
        rig.feed(spectrum);
        QTRY_VERIFY_WITH_TIMEOUT(!titleBackground.isEmpty(), kWaitMs);
        QCOMPARE(titleBackground.last().at(0).value<QColor>(), background);
        QCOMPARE(rig.tile.titleBackgroundColor(), background);
        QCOMPARE(titleText.last().at(0).value<QColor>(), text);
        QCOMPARE(rig.tile.titleTextColor(), text);
        QCOMPARE(icon.count(), 1);
        QCOMPARE(titleBackground.count(), 1);
    }

    // A size taken after the receiver's detections shows them at once: the
    // status reaches only the view current when it lands, and a paused
    // playback sends no more spectra to bring it again.
    void sizeTakenAfterTheDetectionsShowsThem_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("large then medium") << int(eLargeTile) << int(eMediumTile);
        QTest::newRow("full view then medium") << int(eFullViewTile) << int(eMediumTile);
        QTest::newRow("medium then full view") << int(eMediumTile) << int(eFullViewTile);
        QTest::newRow("large then full view") << int(eLargeTile) << int(eFullViewTile);
    }
    void sizeTakenAfterTheDetectionsShowsThem()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        AttachedTile rig{GRIDSquaredTileSize(before)};
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.currentBand(), int(H::eL1Band), kWaitMs);
        rig.feed(spectralAnalysisFrame(1, 0, 200, 1, 1, 1));
        const QByteArray spectrum = psdFrame(H::eGPSL1, H::ePOSTFILTER, 1, 1555.0f, 50000.0f, 800);
        rig.feed(spectrum);
        rig.feed(detectStatusFrame({{{2, 0}, 1575.42f}}));
        rig.feed(filtTableFrame({{H::eGPSL1, 0}, {H::eGLONASSL1, 1}}));
        rig.feed(spectrum);
        QTRY_COMPARE_WITH_TIMEOUT(rig.tile.adapter()->interferenceStatus().color, kRed, kWaitMs);
        // What the size current then was given has landed.
        QCoreApplication::processEvents();

        rig.tile.changeSize(GRIDSquaredTileSize(after), QSize(315, 345), connectionContext());
        if (after == eMediumTile) {
            auto* l1 = qobject_cast<CBandFrequencyWidget*>(rig.tile.tabWidget()->page(0));
            QVERIFY(l1);
            QCOMPARE(l1->bandRecord().color, kRed);
            QVERIFY(!l1->detectedFrame()->isHidden());
            QCOMPARE(l1->detectedRow()->text(), QStringLiteral("@1575.42 MHz"));
            QCOMPARE(footerBackground(rig.tile.footer()), QColor(230, 134, 163));
        } else {
            QCOMPARE(rig.tile.titleBackgroundColor(), kRed);
            QCOMPARE(rig.tile.titleTextColor(), QColor(255, 255, 255));
        }
    }

    // The tile never waits: a click on the current tab returns at once and
    // the wideband source comes back by a timer that dies with the tile.
    void reloadingTheCurrentTabDoesNotBlock()
    {
        AttachedTile rig(eLargeTile);
        rig.tile.setReloadWait(60000);
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        InterferenceFullView* view = rig.tile.fullViewOfTab(0);
        QVERIFY(view);
        QSignalSpy selection(view, &InterferenceFullView::esDataSourceChange);
        QElapsedTimer clock;
        clock.start();
        rig.tile.reLoadTabToDefaultState(H::eL1Band);
        QVERIFY2(clock.elapsed() < 2000, "the reload returns without waiting");
        QVERIFY2(!selection.isEmpty(), "the view goes back to its default selection at once");
    }

    // The L1 and L2 views each switch a filter off, L1 first; the receiver
    // answers in that order. Each view takes the answer to its own command.
    void eachBandViewTakesTheAnswerToItsOwnFilterCommand_data()
    {
        QTest::addColumn<quint32>("firstCode");
        QTest::addColumn<quint32>("secondCode");
        QTest::newRow("L1 refused, L2 taken") << 11u << 1u;
        QTest::newRow("L1 taken, L2 refused") << 1u << 11u;
    }
    void eachBandViewTakesTheAnswerToItsOwnFilterCommand()
    {
        QFETCH(quint32, firstCode);
        QFETCH(quint32, secondCode);
        AttachedTile rig(eLargeTile);
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        QList<InterferenceFullView*> views;
        const QList<QPair<int, H::eITBFrequencyType>> bands{{H::eL1Band, H::eGPSL1}, {H::eL2Band, H::eGPSL2}};
        for (int i = 0; i < bands.size(); ++i) {
            InterferenceFullView* view = rig.tile.fullViewOfTab(i);
            QVERIFY(view);
            QCOMPARE(view->band(), bands.at(i).first);
            Filter notch;
            notch.type = H::eNotchFilter;
            notch.frequency = bands.at(i).second;
            notch.filterId = H::ePF0;
            notch.filterSwitch = H::eEnable;
            notch.first = i == 0 ? 1576.0f : 1228.0f;
            notch.third = 0.5f;
            view->onDigitalPaths({{bands.at(i).second, i}});
            view->onDetailedFilterData({notch});
            views << view;
        }
        for (InterferenceFullView* view : qAsConst(views)) {
            CInterferenceFilterWidget* row = view->filterRows().value(H::eNotchFilter).value(0);
            QVERIFY(row);
            row->buttonGroup()->button(CInterferenceFilterWidget::removeKey())->click();
        }
        rig.feed(responseFrame(2000, firstCode));
        rig.feed(responseFrame(2000, secondCode));
        const QString refused = QStringLiteral("Remove notch filter NF1 was refused: ")
            + CGPSDataHelper::commandResponseText(11);
        QLabel* refusedIn = views.at(firstCode == 11 ? 0 : 1)->filterSection()->refusalLabel();
        QLabel* takenIn = views.at(firstCode == 11 ? 1 : 0)->filterSection()->refusalLabel();
        QTRY_COMPARE_WITH_TIMEOUT(refusedIn->text(), refused, kWaitMs);
        QTest::qWait(200);   // both answers have come and gone
        QVERIFY2(takenIn->isHidden(), qPrintable(takenIn->text()));
        QCOMPARE(refusedIn->text(), refused);
    }

    // The receiver's answer to the L1 view's HDR switch is shown in that
    // view only: the L2 view, which asked for nothing, neither shows the
    // refusal nor loses a text of its own to the acceptance.
    void hdrAnswersReachOnlyTheViewThatAsked()
    {
        AttachedTile rig(eLargeTile);
        rig.meetReceiver("D2NRNNCBES1", {1, 8});
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
        InterferenceFullView* l1 = rig.tile.fullViewOfTab(0);
        InterferenceFullView* l2 = rig.tile.fullViewOfTab(1);
        QVERIFY(l1 && l2 && l1->band() == H::eL1Band && l2->band() == H::eL2Band);
        const QString own = QStringLiteral("Remove notch filter NF1 was refused: PARAMETER OUT OF RANGE");
        l2->filterSection()->showCommandRefusal(own);
        QSignalSpy asked(l1, &InterferenceFullView::esHdrModeChanged);
        // The receiver answers once the view has asked.
        auto answer = [&rig](quint32 code) {
            rig.tile.agent()->notifyBinaryMessage(responseFrame(2039, code), 2039);
        };
        l1->hdrSwitch()->click();
        QTRY_COMPARE(asked.count(), 1);
        answer(7);
        QLabel* l1Said = l1->filterSection()->refusalLabel();
        QTRY_VERIFY_WITH_TIMEOUT(l1Said->text().startsWith("The receiver refused to switch the L1 front end"), kWaitMs);
        QCOMPARE(l2->filterSection()->refusalLabel()->text(), own);
        l1->hdrSwitch()->click();
        QTRY_COMPARE(asked.count(), 2);
        answer(1);
        QTRY_VERIFY_WITH_TIMEOUT(l1Said->isHidden(), kWaitMs);
        QTest::qWait(100);   // the answers reached every view by now
        QCOMPARE(l2->filterSection()->refusalLabel()->text(), own);
        QVERIFY(!l2->filterSection()->refusalLabel()->isHidden());
    }

    void pendingReloadDiesWithTheTile()
    {
        {
            AttachedTile rig(eLargeTile);
            rig.tile.setReloadWait(100);
            rig.meetReceiver("D2NRNNCBES1", {1, 8});
            QTRY_VERIFY_WITH_TIMEOUT(rig.tile.arePagesBuilt(), kWaitMs);
            rig.tile.reLoadTabToDefaultState(H::eL1Band);
        }
        // A timer that outlived its view would run on freed memory here.
        QTest::qWait(300);
    }

    void closingTheTileEndsItsAdapterThread()
    {
        for (int i = 0; i < 20; ++i) {
            QPointer<InterferenceAdapter> adapter;
            QPointer<QThread> thread;
            {
                AttachedTile rig(eMediumTile);
                adapter = rig.tile.adapter();
                thread = rig.tile.agent()->adapterThread();
                QVERIFY(thread->isRunning());
                rig.meetReceiver("D2NRNNCBES1", {1, 8, 9});
            }
            QVERIFY(!thread);
            QTRY_VERIFY_WITH_TIMEOUT(!adapter, kWaitMs);
        }
    }
};

QTEST_MAIN(TestInterferenceTile)
#include "tst_interferencetile.moc"
