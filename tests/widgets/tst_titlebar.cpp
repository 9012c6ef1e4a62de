/*
 * Drives the custom title bar through its public interface: button mask, title, blinking,
 * drop-down, search box and file link. Most tests build a bar on the stack and never show it,
 * reading properties or signal spies straight after a call. Tests about the title's width put the
 * bar in a shown host widget, because they depend on real resize events and layout. Buttons are
 * addressed by their id, a single bit of the mask given to the constructor.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>

#include "CCustomTitleBar.h"
#include "CCustomToolButton.h"
#include "CSearchWidget.h"
#include "SharedWidgets.h"

class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    // Has to run before the first bar is built, as the icon checks below need the resources to be
    // registered.
    void initTestCase() { initWidgetResources(); }

    void maskChoosesButtonsInIdOrder()
    {
        // 8432 is 16 + 32 + 64 + 128 + 8192, so five bits are set and five buttons are expected,
        // from the lowest bit to the highest.
        CCustomTitleBar bar(QStringLiteral("Console"), 8432);
        QCOMPARE(bar.buttonIds(), (QList<int>{16, 32, 64, 128, 8192}));
        const QStringList expectedTips{QStringLiteral("Import"),
                                       QStringLiteral("Click to Save All Incoming Data to File."),
                                       QStringLiteral("Export"), QStringLiteral("Clear"), QStringLiteral("Close")};
        QStringList tips;
        for (int id : bar.buttonIds()) {
            tips << bar.button(id)->toolTip();
            // A wrong resource path still yields a button, only with a null icon, so the icon is
            // checked separately and the message names the id.
            QVERIFY2(!bar.button(id)->icon().isNull(), qPrintable(QStringLiteral("icon of button %1").arg(id)));
            QCOMPARE(bar.button(id)->iconSize(), QSize(28, 28));
        }
        QCOMPARE(tips, expectedTips);
        // An id outside the mask has no button, and button() returns null for it; callers must
        // check before using the result.
        QVERIFY(!bar.button(CCustomTitleBar::eHome));
    }

    void menuButtonHasNoToolTip()
    {
        CCustomTitleBar bar(QStringLiteral("Panel"), CCustomTitleBar::eMenu | CCustomTitleBar::eHelp);
        QVERIFY(bar.button(CCustomTitleBar::eMenu)->toolTip().isEmpty());
        QCOMPARE(bar.button(CCustomTitleBar::eHelp)->toolTip(), QStringLiteral("Help"));
    }

    void emptyMaskGivesOnlyTheTitle()
    {
        CCustomTitleBar bar(QStringLiteral("Only a title"), 0);
        QVERIFY(bar.buttonIds().isEmpty());
        QCOMPARE(bar.titleLabel()->text(), QStringLiteral("Only a title"));
        QCOMPARE(bar.titleFont().pointSize(), 11);
        QVERIFY(bar.titleFont().bold());
    }

    void pressReportsButtonId()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), 8432);
        QSignalSpy clicked(&bar, &CCustomTitleBar::buttonClicked);
        bar.button(CCustomTitleBar::eExport)->click();
        QCOMPARE(clicked.count(), 1);
        // The signal carries the mask bit, 64 for the export button, not the button's position in
        // the bar.
        QCOMPARE(clicked.at(0).at(0).toInt(), 64);
    }

    void longTitleIsElidedAndShownAgainWhenWider()
    {
        QWidget host;
        const QString title = QStringLiteral("A rather long title for a narrow connection manager panel");
        // The host owns the bar and deletes it. It has no layout, so resizing the host does not
        // resize the bar and both sizes are set by hand.
        auto* bar = new CCustomTitleBar(title, CCustomTitleBar::eClose, &host);
        host.resize(150, 40);
        bar->resize(150, 40);
        host.show();
        // Qt holds back resize events for hidden widgets, so the label's text means something only
        // once the window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The label ends in the ellipsis character U+2026, while fullTitle() still returns the
        // whole text. That kept copy is what lets the title come back on widening.
        QVERIFY2(bar->titleLabel()->text().endsWith(QChar(0x2026)), qPrintable(bar->titleLabel()->text()));
        QCOMPARE(bar->fullTitle(), title);
        bar->resize(1200, 40);
        QCOMPARE(bar->titleLabel()->text(), title);
    }

    void widenedBarShowsTheLatestTitle()
    {
        QWidget host;
        auto* bar = new CCustomTitleBar(QStringLiteral("History Connection"), CCustomTitleBar::eClose, &host);
        bar->resize(150, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The title changes while the bar is narrow. Widening must then elide from the new text; a
        // copy kept from construction would bring back "History Connection".
        bar->setTitle(QStringLiteral("New Connection settings for COM7"));
        bar->resize(1200, 40);
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("New Connection settings for COM7"));
    }

    void titleStaysReadableWhenSearchBoxAppears()
    {
        QWidget host;
        const QString title = QStringLiteral("Connection Manager");
        auto* bar = new CCustomTitleBar(title, CCustomTitleBar::eClose, &host);
        host.resize(260, 40);
        bar->resize(260, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        bar->setSearchVisible(true);
        // Showing the search box takes width from the label, and the layout may settle only when
        // events are processed, so the check is retried. It asks that the text drawn is no wider
        // than the label, whether or not it was shortened.
        QTRY_VERIFY(bar->titleLabel()->fontMetrics().horizontalAdvance(bar->titleLabel()->text())
                    <= bar->titleLabel()->width());
    }

    void blinkingAlternatesAndEndsWhite()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), CCustomTitleBar::eRecord);
        CCustomToolButton* record = bar.button(CCustomTitleBar::eRecord);
        bar.setButtonState(CCustomTitleBar::eRecord, CCustomTitleBar::eStartBlinking);
        QVERIFY(record->isBlinking());
        // The timer's slot is called directly, so the test need not wait. No event loop runs
        // between the two calls, so the real timer cannot add a step of its own.
        record->onTimertimeout();
        const QColor first = record->palette().color(QPalette::Button);
        record->onTimertimeout();
        const QColor second = record->palette().color(QPalette::Button);
        QVERIFY(first != second);
        // Which of the two colours comes first is left open; the test asks only that they differ
        // and that one of them is green.
        QVERIFY(first == QColor(0, 255, 0) || second == QColor(0, 255, 0));
        bar.setButtonState(CCustomTitleBar::eRecord, CCustomTitleBar::eStopBlinking);
        QVERIFY(!record->isBlinking());
        // Stopping gives white whichever phase the blinking was in.
        QCOMPARE(record->palette().color(QPalette::Button), QColor(255, 255, 255));
    }

    void stoppingIdleButtonLeavesItsColour()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), CCustomTitleBar::eClear);
        CCustomToolButton* clear = bar.button(CCustomTitleBar::eClear);
        QPalette colours = clear->palette();
        colours.setColor(QPalette::Button, QColor(10, 20, 30));
        clear->setPalette(colours);
        // The button was not blinking, so the reset to white must not happen. The odd colour set
        // just before would reveal it.
        clear->setBlinking(false);
        QCOMPARE(clear->palette().color(QPalette::Button), QColor(10, 20, 30));
    }

    void statesOfAbsentButtonChangeNothing()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), CCustomTitleBar::eClose);
        // The bar has only a close button, so these three calls address a missing one and must do
        // nothing, including not crash. Such a button then reads as not enabled.
        bar.setButtonState(CCustomTitleBar::eHome, CCustomTitleBar::eDisable);
        bar.setButtonState(CCustomTitleBar::eHome, CCustomTitleBar::eEnable);
        bar.setButtonToolTip(CCustomTitleBar::eHome, QStringLiteral("x"));
        QVERIFY(!bar.isButtonEnabled(CCustomTitleBar::eHome));
        QVERIFY(bar.isButtonEnabled(CCustomTitleBar::eClose));
        bar.setButtonState(CCustomTitleBar::eClose, CCustomTitleBar::eDisable);
        QVERIFY(!bar.isButtonEnabled(CCustomTitleBar::eClose));
        // An unknown state such as 7 leaves the button as it was. It is disabled first so that a
        // fallback to enabling would show.
        bar.setButtonState(CCustomTitleBar::eClose, 7);
        QVERIFY(!bar.isButtonEnabled(CCustomTitleBar::eClose));
        bar.setButtonState(CCustomTitleBar::eClose, CCustomTitleBar::eEnable);
        QVERIFY(bar.isButtonEnabled(CCustomTitleBar::eClose));
    }

    void dropDownOpensOnlyOnce()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), 0);
        QSignalSpy shown(&bar, &CCustomTitleBar::showDropDown);
        // The button's signal is emitted from outside to imitate a press. The first sets the State
        // property to 1 and is passed on; the second finds the drop-down already open and is
        // swallowed.
        emit bar.dropDownButton()->onButtonPress(true);
        emit bar.dropDownButton()->onButtonPress(true);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), true);
        QCOMPARE(bar.dropDownButton()->property("State").toInt(), 1);
    }

    void searchTextIsRelayed()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), 0);
        QSignalSpy changed(&bar, &CCustomTitleBar::searchEditTextChanged);
        bar.setSearchVisible(true);
        // A search box without a parent would open as a window of its own, so the test checks both
        // that it is no window and that the bar is its ancestor.
        QVERIFY2(!bar.searchWidget()->isWindow(), "the search box must sit inside the bar");
        QVERIFY(bar.isAncestorOf(bar.searchWidget()));
        // The line edit is found by its object name, so renaming it makes findChild return null
        // and breaks this line.
        bar.searchWidget()->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("COM1"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("COM1"));
    }

    void fileLinkEscapesTheFileName()
    {
        CCustomTitleBar bar(QStringLiteral("Bar"), 0);
        // The name holds a tag, quotes, a space and an ampersand, each of which means something in
        // rich text or in a URL. Unescaped, the label would treat the tag as markup.
        const QString path = QStringLiteral("/tmp/rec <b>\"x\"&.gps");
        bar.setFileLink(path);
        const QString text = bar.secondaryLabel()->text();
        QVERIFY2(!text.contains(QStringLiteral("<b>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("&lt;b&gt;")), qPrintable(text));
        // Two escapings are stacked: the URL encoding turns the space into %20, < into %3C and the
        // quote into %22, then the HTML escaping turns the remaining & into &amp;.
        QVERIFY2(text.contains(QStringLiteral("href=\"file:///tmp/rec%20%3Cb%3E%22x%22&amp;.gps\"")),
                 qPrintable(text));
        // A label that opened links itself would follow the href to the file and bypass the choice
        // made by fileLinkTarget().
        QVERIFY(!bar.secondaryLabel()->openExternalLinks());
        QVERIFY(!bar.secondaryLabel()->toolTip().contains(QStringLiteral("<b>")));
    }

    void fileLinkOpensDataFilesOrTheirFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QUrl>("target");
        QTest::newRow("recording") << "/data/Capture/run.gps" << QUrl::fromLocalFile("/data/Capture/run.gps");
        // The upper-case suffix shows that .TXT is accepted as a data file too.
        QTest::newRow("console text") << "/data/Console/Console_1.TXT" << QUrl::fromLocalFile("/data/Console/Console_1.TXT");
        // Programs, scripts and names without a suffix lead to the containing folder, so a click
        // on the link does not run them. The test creates none of these files; the paths are plain
        // text.
        QTest::newRow("program") << "/data/Capture/run.exe" << QUrl::fromLocalFile("/data/Capture");
        QTest::newRow("script") << "/data/Capture/run.sh" << QUrl::fromLocalFile("/data/Capture");
        QTest::newRow("no suffix") << "/data/Capture/run" << QUrl::fromLocalFile("/data/Capture");
    }
    void fileLinkOpensDataFilesOrTheirFolder()
    {
        QFETCH(QString, path);
        QFETCH(QUrl, target);
        QCOMPARE(CCustomTitleBar::fileLinkTarget(path), target);
    }
};

QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
