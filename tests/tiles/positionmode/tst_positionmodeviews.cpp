/*
 * Checks what the position-mode views show for a given receiver status: the title computed for the
 * full view, the badge scene for one cell, and the panel widget at two tile sizes. Except in the
 * scene factory test, a status is built with status(), handed to the code under test, and the
 * resulting texts, colours and visibility are read back. Texts that may be shortened to their
 * label's width go through COMPARE_SHOWN or COMPARE_AVAILABLE, while QCOMPARE is kept for those
 * that must match exactly. A slot ending in _data fills the table from which its namesake fetches
 * one row per run.
 */
#include <QtTest>

#include <QFrame>
#include <QLabel>

#include "CFooter.h"
#include "CPositionModeGraphicsView.h"
#include "CPositionModeLargeOrMediumView.h"
#include "CPositionModeScenes.h"
#include "CPositionModeWizard.h"
#include "CPositionModeWidget.h"
#include "CTheme.h"
#include "FixedScreenDpi.h"

using Modes = QList<CGPSDataHelper::ePositionMode>;
using Roles = QList<CPositionModeEntry>;

namespace {

// The same yellow as the "#F1C332" that stateColorName() is expected to return: 241 is F1, 195 is
// C3 and 50 is 32 in hexadecimal.
const QColor kYellow(241, 195, 50);
const QColor kRed(228, 28, 69);

// The cast is unchecked on purpose of the tables: a number outside 1 to 4, such as 7 in the
// "unknown mode" rows, reaches the views as it is.
Modes modes(const QList<int>& values)
{
    Modes list;
    for (int value : values)
        list << CGPSDataHelper::ePositionMode(value);
    return list;
}

// Fills in a dual-frequency receiver that supports modes 1 to 4; a test that needs something else
// changes the returned copy. The first number of a role entry picks the role in the expected
// texts: for RTK 1 is the base and 2 the rover, for PSRDIFF 4 is the base and 5 the rover.
CPositionModeStatus status(const QList<int>& configured, const QList<int>& active, const Roles& rtk = {},
                           const Roles& psrdiff = {})
{
    CPositionModeStatus s;
    s.configuredModes = modes(configured);
    s.activeModes = modes(active);
    s.configuredRtk = rtk;
    s.configuredPsrdiff = psrdiff;
    s.dualFrequency = true;
    s.supportedModes = modes({1, 2, 3, 4});
    return s;
}

// Labels shorten their texts at the right to their width, which depends on
// the machine's fonts: whether `actual` is `full`, whole or shortened.
bool isShownAs(const QString& actual, const QString& full)
{
    if (actual == full)
        return true;
    const QString ellipsis = QString(QChar(0x2026));
    // "MERI…" passes for "MERIDEX", since "MERI" is left once the ellipsis is cut off. A lone
    // ellipsis must be refused by the size check: it would leave an empty string, with which every
    // text starts.
    return actual.endsWith(ellipsis) && actual.size() > 1 && full.startsWith(actual.chopped(1));
}

// A macro, not a function, because QVERIFY2 returns from the function it stands in: here that ends
// the test itself. Both arguments are expanded twice, so they must have no side effects.
#define COMPARE_SHOWN(actual, full)                                                                               \
    QVERIFY2(isShownAs((actual), (full)), qPrintable(QString("\"%1\" for \"%2\"").arg(actual, full)))

// Collects the texts in the fixed order RTK, PPP, PSRDIFF, SBAS, which the expected lists have to
// follow. It asks isHidden() because that reports a label hidden explicitly even when the view was
// never shown; isVisible() would be false for every label then.
QStringList shownAvailable(const CPositionModeLargeOrMediumView& view)
{
    QStringList texts;
    for (QLabel* label : {view.availableMainFrameRTKkLabel, view.availableMainFramePPPLabel,
                          view.availableMainFramePSRdiffLabel, view.availableMainFrameSBASSLabel})
        if (!label->isHidden())
            texts << label->text();
    return texts;
}

// Comparing the sizes first keeps at(i) within both lists, as a mismatch ends the test before the
// loop. The do-while makes the whole macro one statement.
#define COMPARE_AVAILABLE(view, ...)                                                                              \
    do {                                                                                                          \
        const QStringList expected = QStringList{__VA_ARGS__};                                                    \
        const QStringList actual = shownAvailable(view);                                                          \
        QCOMPARE(actual.size(), expected.size());                                                                 \
        for (int i = 0; i < actual.size(); ++i)                                                                   \
            COMPARE_SHOWN(actual.at(i), expected.at(i));                                                          \
    } while (false)

} // namespace

// Lets a status travel through QTest's data tables. The macro specialises a Qt template, so it has
// to stand outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(CPositionModeStatus)

// The position-mode tile's views: the full view's title, the one-cell badge
// and the 2x2 and 4x4 panel, each fed a mode status.
class TestPositionModeViews : public QObject
{
    Q_OBJECT

private slots:
    void fullViewTitle_data()
    {
        QTest::addColumn<CPositionModeStatus>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("texts");
        const QColor black(0, 0, 0);
        const QColor white(255, 255, 255);
        CPositionModeStatus single = status({}, {});
        QTest::newRow("nothing, dual frequency") << single << "Single Point L1/L2" << kYellow << black;
        // The row above already holds its own copy, so this change reaches only the next row.
        single.dualFrequency = false;
        QTest::newRow("nothing, L1 only") << single << "Single Point L1" << kYellow << black;
        // SBAS is configured first, yet PSRDIFF is expected to lead the text: the order shown is
        // not the order of the list. The background is yellow because the active mode is not the
        // leading one.
        QTest::newRow("SBAS and PSRDIFF rover, SBAS active")
            << status({4, 3}, {4}, {}, {{5, 2, 2}}) << "PSRDIFF-ROVER, SBAS(Active)" << kYellow << black;
        // Both modes are active, but only the leading RTK is expected to carry "(Active)".
        QTest::newRow("RTK base and PPP active")
            << status({2, 1}, {2, 1}, {{1, 14, 2}}) << "RTK-BASE(Active), MERIDEX" << CTheme::tileBackground()
            << white;
        QTest::newRow("configured, none active") << status({2, 4}, {}) << "MERIDEX, SBAS" << kRed << white;
        QTest::newRow("RTK without a role") << status({1}, {1}) << "RTK(Active)" << CTheme::tileBackground()
                                            << white;
        // A mode outside the known ones gets its own text, not the "Single Point" of an empty
        // list, though the colours are the same.
        QTest::newRow("unknown mode") << status({7}, {7}) << "Not Configured" << kYellow << black;
    }

    // Needs no widget: the title is computed from the status alone. One expected colour serves
    // both the title and the status text.
    void fullViewTitle()
    {
        QFETCH(CPositionModeStatus, input);
        QFETCH(QString, text);
        QFETCH(QColor, background);
        QFETCH(QColor, texts);
        const CPositionModeTitle title = CPositionModeTitle::of(input);
        QCOMPARE(title.status, text);
        QCOMPARE(title.background, background);
        QCOMPARE(title.titleText, texts);
        QCOMPARE(title.statusText, texts);
        // The black icon goes with an empty list of configured modes, not with the yellow
        // background: the row with PSRDIFF and SBAS is yellow with black texts and still expects
        // no black icon.
        QCOMPARE(title.blackIcon, input.configuredModes.isEmpty());
    }

    // Unlike the full title, the badge names a single mode and puts its state in a second label.
    // The footer colour changes together with the background.
    void oneCellBadge_data()
    {
        QTest::addColumn<CPositionModeStatus>("input");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("footer");
        QTest::newRow("nothing") << status({}, {}) << "Single Point L1/L2" << "DEFAULT" << kYellow
                                 << CTheme::footerBackgroundYellow();
        // RTK comes second in the list and is still the mode expected on the badge, as SBAS gives
        // way to it.
        QTest::newRow("RTK rover active") << status({4, 1}, {1}, {{2, 14, 2}}) << "RTK(ROVER)" << "ACTIVE"
                                          << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        QTest::newRow("MERIDEX configured") << status({2}, {}) << "MERIDEX" << "CONFIGURED" << kRed
                                            << CTheme::footerBackgroundRed();
        // Something is active, but not the configured mode shown. That gives yellow, whereas the
        // row above, with nothing active, gives red.
        QTest::newRow("first not active") << status({2}, {4}) << "MERIDEX" << "CONFIGURED" << kYellow
                                          << CTheme::footerBackgroundYellow();
        QTest::newRow("PSRDIFF base") << status({3}, {3}, {}, {{4, 2, 2}}) << "PsrDiff (BASE)" << "ACTIVE"
                                      << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        // With an empty expected text, COMPARE_SHOWN accepts only an empty label, since no
        // shortened text can be the start of an empty one.
        QTest::newRow("unknown mode") << status({7}, {}) << "" << "CONFIGURED" << kRed
                                      << CTheme::footerBackgroundRed();
    }

    void oneCellBadge()
    {
        QFETCH(CPositionModeStatus, input);
        QFETCH(QString, mode);
        QFETCH(QString, state);
        QFETCH(QColor, background);
        QFETCH(QColor, footer);
        CDetailedSmallSizePositionModeScene scene;
        // Read before any status arrives, so the footer text has to come from building the scene.
        COMPARE_SHOWN(scene.footer()->textLabel()->text(), QString("POSITION MODE"));
        FullViewWizardInfo record;
        record.modeStatus = input;
        scene.updatePositionMode(record);
        COMPARE_SHOWN(scene.modeLabel()->text(), QString(mode));
        COMPARE_SHOWN(scene.stateLabel()->text(), QString(state));
        QCOMPARE(scene.backgroundBrush().color(), background);
        QCOMPARE(scene.footer()->palette().color(QPalette::Window), footer);
        // Only looks for the colour's lower-case #rrggbb form somewhere in the style sheet; it
        // does not tell which property uses it.
        QVERIFY(scene.stateLabel()->styleSheet().contains(footer.name()));
    }

    // The factory has to return null for the sizes without a scene. For the others the cast covers
    // two failures at once, a null scene and one of a foreign type.
    void sceneFactoryHoldsOneSceneForEachShownSize()
    {
        CPositionModeGraphicsView view;
        CPositionModeGraphicsSceneFactory* factory = view.sceneFactory();
        for (int size : {0, 1, 2, 5})
            QVERIFY(qobject_cast<IAbstractPositionModeScene*>(factory->sceneForSize(size)));
        for (int size : {3, 4, 6})
            QVERIFY(!factory->sceneForSize(size));
        auto* full = qobject_cast<CDetailedFullSizePositionModeScene*>(factory->sceneForSize(5));
        QVERIFY2(qobject_cast<CPositionModeWizard*>(full->wizard()), "the full view hosts the wizard");
        QVERIFY(!full->items().isEmpty());
    }

    // In the 4x4 panel, where the tile sits, at 96 and 144 DPI every shown text
    // is whole in its label, and every label stands inside its frame, off its border.
    void panelTextsAreWholeInsideTheirFrames_data()
    {
        // The tile size travels as an int, which QTest handles without further registration, and
        // is cast back to its enum in the test.
        QTest::addColumn<CPositionModeStatus>("input");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("tileSize");
        // The three statuses cover no configured mode, one mode, and two modes of which the second
        // is the fallback.
        const CPositionModeStatus nothing = status({}, {});
        const CPositionModeStatus movingBase = status({3}, {3}, {}, {{6, 14, 2}});
        const CPositionModeStatus rtkAndSbas = status({1, 4}, {1}, {{3, 14, 2}});
        for (int dpi : {96, 144}) {
            // Keeps the row names distinct: three statuses at two resolutions give six rows, such
            // as "nothing configured, 96 DPI".
            const QByteArray suffix = QByteArray(", ") + QByteArray::number(dpi) + " DPI";
            QTest::newRow("nothing configured" + suffix) << nothing << dpi << int(eMediumTile);
            QTest::newRow("PSRDIFF moving base" + suffix) << movingBase << dpi << int(eMediumTile);
            QTest::newRow("RTK moving base and SBAS" + suffix) << rtkAndSbas << dpi << int(eMediumTile);
        }
    }
    void panelTextsAreWholeInsideTheirFrames()
    {
        QFETCH(CPositionModeStatus, input);
        QFETCH(int, dpi);
        QFETCH(int, tileSize);
        // Created before the view and alive until the test ends, so that the view is built, laid
        // out and measured under one resolution.
        const FixedScreenDpi fixedDpi(dpi);
        const double scale = dpi / 96.0;
        CPositionModeLargeOrMediumView view;
        // The side grows with the resolution and is cut to whole pixels: 315 stays 315 at 96 DPI,
        // and becomes 472 from 472.5 at 144 DPI.
        const int side = int((tileSize == eMediumTile ? 315 : 155) * scale);
        input.tileSize = GRIDSquaredTileSize(tileSize);
        input.tileDimensions = QSize(side, side);
        view.updateView(input);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The texts are fitted to the label widths, and those are settled only once the window has
        // been laid out on screen. The second update fits them to the final widths.
        view.updateView(input);
        // Counts the labels measured, so that the test cannot pass merely because every frame was
        // hidden or empty.
        int checked = 0;
        for (QFrame* frame : {view.singlePointFrame, view.configuredMainFrame1, view.configuredMainFrame2,
                              view.availableMainFrame}) {
            if (frame->isHidden())
                continue;
            // Only direct children will do: a label's geometry is relative to its parent, so it
            // can be compared with this frame's rectangle only if the frame is that parent.
            for (QLabel* label : frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (label->isHidden() || label->text().isEmpty())
                    continue;
                const QString what = label->objectName() + ": " + label->text();
                QVERIFY2(!label->text().endsWith(QChar(0x2026)), qPrintable(what));
                // Measures the text in the label's own font against the space left inside its
                // margins. This catches text that is cut off without an ellipsis.
                QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text())
                             <= label->contentsRect().width(),
                         qPrintable(what));
                // Takes one pixel off each side for the border. In a frame 100 pixels wide, labels
                // may cover columns 1 to 98.
                const QRect inside = frame->rect().adjusted(1, 1, -1, -1);
                QVERIFY2(inside.contains(label->geometry().topLeft()) && label->geometry().right() <= inside.right(),
                         qPrintable(what));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // One view takes three updates in a row, so each must also replace what the one before it left
    // behind.
    void largeViewWithNothingConfigured()
    {
        CPositionModeLargeOrMediumView view;
        CPositionModeStatus s = status({}, {});
        s.tileSize = eMediumTile;
        s.tileDimensions = QSize(315, 315);
        view.updateView(s);
        QCOMPARE(view.stateColorName(), QString("#F1C332"));
        QCOMPARE(view.palette().color(QPalette::Window), kYellow);
        QVERIFY(!view.singlePointFrame->isHidden());
        COMPARE_SHOWN(view.singlePointHeading->text(), QString("Single Point L1/L2"));
        QCOMPARE(view.singlePointCaption->text(), QString("Default - 15 Meters Position Accuracy"));
        // All four modes are supported, yet PSRDIFF is not expected in the offer while RTK is in
        // it.
        COMPARE_AVAILABLE(view, "RTK -- 1cm Position Accuracy", "MERIDEX -- 4cm Position Accuracy",
                                                    "SBAS -- 60cm Position Accuracy");
        COMPARE_SHOWN(view.footer()->textLabel()->text(), QString("POSITION MODE"));

        // The small tile has less room: the caption becomes a short one and the offer keeps the
        // names without their accuracies.
        s.tileSize = eSmallTile;
        s.tileDimensions = QSize(155, 155);
        view.updateView(s);
        QCOMPARE(view.singlePointCaption->text(), QString("DEFAULT MODE"));
        COMPARE_AVAILABLE(view, "RTK", "MERIDEX", "SBAS");

        // With this flag set MERIDEX has to leave the offer, although supportedModes still lists
        // it.
        s.isZnr7kfdReceiver = true;
        view.updateView(s);
        COMPARE_AVAILABLE(view, "RTK", "SBAS");
    }

    // Goes from an active mode to an inactive one, then to another mode and to a missing role, all
    // on the same view, so stale texts and icons would show up.
    void largeViewWithOneMode()
    {
        CPositionModeLargeOrMediumView view;
        CPositionModeStatus s = status({4}, {4});
        s.tileSize = eMediumTile;
        s.tileDimensions = QSize(315, 315);
        // These three values feed the three rows below: system 3 is shown as "WAAS", then the
        // satellite count, then the mask angle. 5.5 is exact in binary, so it prints without
        // rounding noise.
        s.sbasSystem = 3;
        s.sbasSatellitesUsed = 2;
        s.sbasElevationCutoff = 5.5f;
        view.updateView(s);
        QCOMPARE(view.palette().color(QPalette::Window), CTheme::tileBackground());
        QCOMPARE(view.configuredFrame1HeadingTitle->text(), QString("SBAS"));
        QCOMPARE(view.configuredFrame1ActiveMode->text(), QString("ACTIVE MODE"));
        QCOMPARE(view.configuredFrame1Row1Label->text(), QString("System"));
        QCOMPARE(view.configuredFrame1Row1value->text(), QString("WAAS"));
        QCOMPARE(view.configuredFrame1Row2Label->text(), QString("#Satellite"));
        QCOMPARE(view.configuredFrame1Row2Value->text(), QString("2"));
        QCOMPARE(view.configuredFrame1Row3Label->text(), QString("Mask Angle"));
        QCOMPARE(view.configuredFrame1Row3Value->text(), QString::fromUtf8("5.5°"));
        QVERIFY(!view.configuredFrame1HeadingActiveIcon->pixmap()->isNull());
        COMPARE_AVAILABLE(view, "RTK -- 1cm Position Accuracy", "MERIDEX -- 4cm Position Accuracy");

        // No longer active: no tick claims it is.
        s.activeModes.clear();
        view.updateView(s);
        QCOMPARE(view.configuredFrame1ActiveMode->text(), QString("CONFIGURED MODE"));
        // Both outcomes count as no tick: a label without a pixmap may return a null pointer or a
        // pointer to a null pixmap.
        QVERIFY(!view.configuredFrame1HeadingActiveIcon->pixmap()
                || view.configuredFrame1HeadingActiveIcon->pixmap()->isNull());

        // RTK rover, nothing active: red, the RTK family left out of the offer.
        s = status({1}, {}, {{2, 14, 2}});
        // The assignment above replaced the whole status, so the tile size and dimensions have to
        // be set again.
        s.tileSize = eMediumTile;
        s.tileDimensions = QSize(315, 315);
        view.updateView(s);
        QCOMPARE(view.palette().color(QPalette::Window), kRed);
        QCOMPARE(view.configuredFrame1HeadingTitle->text(), QString("RTK(ROVER)"));
        QCOMPARE(view.configuredFrame1Row1value->text(), QString("COM2"));
        QCOMPARE(view.configuredFrame1Row2Value->text(), QString("RTCMV3"));
        COMPARE_AVAILABLE(view, "MERIDEX -- 4cm Position Accuracy", "SBAS -- 60cm Position Accuracy");

        // RTK without a role: its name alone.
        s.configuredRtk.clear();
        view.updateView(s);
        QCOMPARE(view.configuredFrame1HeadingTitle->text(), QString("RTK"));
        // The port shown by the previous update must be gone too, since there is no role entry
        // left to take it from.
        QCOMPARE(view.configuredFrame1Row1value->text(), QString());
    }

    // Two configured modes fill both frames. RTK is expected in the first even though SBAS is
    // listed first, and SBAS becomes the fallback; as the fallback is the active one, the
    // background is yellow.
    void largeViewWithAFallbackMode()
    {
        CPositionModeLargeOrMediumView view;
        CPositionModeStatus s = status({4, 1}, {4}, {{1, 14, 2}});
        s.tileSize = eMediumTile;
        s.tileDimensions = QSize(315, 315);
        view.updateView(s);
        QCOMPARE(view.palette().color(QPalette::Window), kYellow);
        QCOMPARE(view.configuredFrame1HeadingTitle->text(), QString("RTK(BASE)"));
        QCOMPARE(view.configuredFrame1ActiveMode->text(), QString("CONFIGURED MODE"));
        QCOMPARE(view.configuredFrame2HeadingTitle->text(), QString("SBAS"));
        QCOMPARE(view.configuredFrame2FallbackMode->text(), QString("FALLBACK & ACTIVE MODE"));
        // With both frames in use there is no offer of further modes.
        QVERIFY(view.availableMainFrame->isHidden());
        QVERIFY(view.configuredFrame2Row3Label->isHidden());

        // Now neither mode is active, so the second frame's caption no longer says so, and the
        // small tile drops the second row of the first frame.
        s = status({3, 4}, {}, {}, {{5, 2, 2}});
        s.tileSize = eSmallTile;
        s.tileDimensions = QSize(155, 155);
        view.updateView(s);
        QCOMPARE(view.configuredFrame1HeadingTitle->text(), QString("PSRDiff(ROVER)"));
        QCOMPARE(view.configuredFrame2FallbackMode->text(), QString("FALLBACK POSITION"));
        QVERIFY(view.configuredFrame1Row2Label->isHidden());
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPositionModeViews)
#include "tst_positionmodeviews.moc"
