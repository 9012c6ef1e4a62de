/*
 * Checks the small widgets of the interference view one at a time, without a receiver or a
 * connection. Each test builds its own widget, drives it through setters or button clicks, and
 * reads back labels, geometry, style sheets and emitted signals. No state passes between the
 * tests, so they can run in any order.
 */
#include <QtTest>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CCustomToolTip.h"
#include "CInterferenceCursorWidget.h"
#include "CustomITBBtnGroup.h"
#include "InterferencePlotPointer.h"

class TestInterferenceWidgets : public QObject
{
    Q_OBJECT

private slots:
    void buttonBarKeepsNamesOrderAndColours()
    {
        CustomITBBtnGroup bar;
        bar.setButtonHeight(20);
        bar.setSpacing(5);
        bar.setHorizontalPadding(2);
        // The colour is kept under the name and applied when the button is added. GPS has none set
        // and gets opaque black.
        bar.setButtonColor("GLONASS", QColor(1, 2, 3));   // before the button exists
        bar.addButton("GPS", "GPS");
        bar.addButton("GLONASS", "GLONASS");
        bar.addButton("GALILEO", "GALILEO");
        QVERIFY(bar.button("GPS")->styleSheet().contains("background-color: rgba(0,0,0,255);"));
        QVERIFY(bar.button("GLONASS")->styleSheet().contains("background-color: rgba(1,2,3,255);"));
        QCOMPARE(bar.button("GPS")->styleSheet(),
                 QString("QPushButton{border: 1px solid grey;padding-left: 4px;padding-right: 4px;"
                         "padding-top: 3px;padding-bottom: 3px;background-color: rgba(0,0,0,255);}"
                         "QPushButton:pressed{border-style: none;}"));
        bar.addButton("GPS", "other text");   // an existing name is only shown
        QCOMPARE(bar.button("GPS")->text(), QString("GPS"));
        QCOMPARE(bar.order(), (QStringList{"GPS", "GLONASS", "GALILEO"}));
        // Removing a button also gives up its place in the order, so adding GPS again puts it
        // last.
        bar.removeButton("GPS");
        QVERIFY(!bar.button("GPS"));
        bar.addButton("GPS", "GPS");
        QCOMPARE(bar.order(), (QStringList{"GLONASS", "GALILEO", "GPS"}));

        QSignalSpy clicked(&bar, &CustomITBBtnGroup::esButtonClicked);
        bar.button("GALILEO")->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QString("GALILEO"));

        // A hidden button counts neither for the longest text nor for the layout. The two left
        // share one width with a gap of 5: at a width of 60, GPS starts at 65 and the bar prefers
        // 125.
        bar.button("GALILEO")->hide();
        QCOMPARE(bar.longestButtonText(), QString("GLONASS"));
        bar.arrangeButtons();
        const int width = bar.button("GLONASS")->width();
        QCOMPARE(bar.button("GLONASS")->geometry(), QRect(0, 0, width, 20));
        QCOMPARE(bar.button("GPS")->geometry(), QRect(width + 5, 0, width, 20));
        QCOMPARE(bar.preferredWidth(), 2.0 * width + 5);
    }

    // The tooltip keeps the labels of its longest text so far. Spare ones are marked NODISPLAY,
    // shrunk to nothing and taken out of the layout, so the height follows the lines in use: if
    // four lines are 80 high, two are 40.
    void toolTipReusesItsLabels()
    {
        QWidget host;
        CCustomToolTip tip(&host);
        tip.setText("a\nb\nc\nd", false);
        QCOMPARE(tip.lineLabels().size(), 4);
        const int fourHigh = tip.height();
        tip.setText("one\ntwo", false);
        QCOMPARE(tip.lineLabels().size(), 4);
        QCOMPARE(tip.lineLabels().at(2)->text(), QString("NODISPLAY"));
        QCOMPARE(tip.lineLabels().at(3)->text(), QString("NODISPLAY"));
        QCOMPARE(tip.lineLabels().at(3)->size(), QSize(0, 0));
        QCOMPARE(tip.mainLayout()->indexOf(tip.lineLabels().at(2)), -1);
        QCOMPARE(tip.mainLayout()->count(), 2);
        QCOMPARE(tip.height(), fourHigh / 2);
        const int narrow = tip.width();
        // The flag adds a link line below the text, so two lines take three quarters of the height
        // of four. Setting the same text again must not add a second link.
        tip.setText("one\ntwo", true);
        QCOMPARE(tip.mainLayout()->count(), 3);
        QVERIFY(tip.width() > narrow);   // the link text is the widest
        QCOMPARE(tip.height(), fourHigh * 3 / 4);
        tip.setText("one\ntwo", true);
        QCOMPARE(tip.mainLayout()->count(), 3);
    }

    void pointerRepaintsOnlyOnChange()
    {
        QWidget host;
        auto* pointer = new InterferencePlotPointer(&host);
        pointer->resize(6, 6);
        host.show();
        // A widget is painted only once its window is exposed, so counting before this would prove
        // nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        pointer->setRadius(3.0);
        // Read after the first setRadius(), so it doesn't matter whether that call repainted.
        const int painted = pointer->paintCount();
        QVERIFY(painted > 0);
        pointer->setRadius(3.0);
        // Opaque black is the colour the pointer starts with, so this is no change either.
        pointer->setColor(QColor(0, 0, 0, 255));
        QCOMPARE(pointer->paintCount(), painted);
        pointer->setColor(Qt::white);
        // No event loop runs between the setter and this check, so the setter has to repaint at
        // once; an update() that is merely scheduled would not be counted yet.
        QVERIFY(pointer->paintCount() > painted);
    }

    // Both cursors start out shown, so there is nothing to add. With both removed, the first click
    // on the add button brings back cursor 1 and the second cursor 2, after which the button is
    // disabled again.
    void cursorPanelRestoresCursorOneFirst()
    {
        CInterferenceCursorWidget panel;
        QVERIFY(!panel.addButton()->isEnabled());
        QSignalSpy first(&panel, &CInterferenceCursorWidget::showOrHideFirstCursor);
        panel.removeButton(1)->click();
        // The panel is never shown, so isVisible() would be false for all its children. isHidden()
        // reads the label's own state.
        QVERIFY(panel.cursorLabel(1)->isHidden());
        QVERIFY(panel.addButton()->isEnabled());
        panel.removeButton(2)->click();
        panel.addButton()->click();
        QVERIFY(!panel.cursorLabel(1)->isHidden());
        QVERIFY(panel.cursorLabel(2)->isHidden());
        QVERIFY(panel.addButton()->isEnabled());
        panel.addButton()->click();
        QVERIFY(!panel.cursorLabel(2)->isHidden());
        QVERIFY(!panel.addButton()->isEnabled());
        // One signal for hiding cursor 1 and one for showing it; the clicks for cursor 2 add none.
        QCOMPARE(first.count(), 2);
        QCOMPARE(first.at(1).at(0).toBool(), true);
    }

    void cursorSpinBoxesFollowThePlotAndClamp()
    {
        CInterferenceCursorWidget panel;
        QSignalSpy second(&panel, &CInterferenceCursorWidget::updateSpinBoxChangeToSecondCursorOnGraph);
        // Cursor 1 takes the start value and cursor 2 the start plus the offset, 1563 + 1.0 =
        // 1564, which is also what the signal carries.
        panel.updateCursorSpinBox(1563, 1.0);
        QCOMPARE(panel.spinBox(1)->value(), 1563.0);
        QCOMPARE(panel.spinBox(2)->value(), 1564.0);
        QCOMPARE(second.count(), 1);
        QCOMPARE(second.at(0).at(0).toDouble(), 1564.0);
        // Values outside 0 to 9999 end at the nearer limit: 12000 becomes 9999 and -5 becomes 0.
        panel.updateFirstCursorSpinBoxValueOnUI(12000.0);
        QCOMPARE(panel.spinBox(1)->value(), 9999.0);
        panel.updateSecondCursorSpinBoxValueOnUI(-5.0);
        QCOMPARE(panel.spinBox(2)->value(), 0.0);

        CXtraLargeCusrsorWidget one;
        CXtraLargeCusrsorWidget two;
        // The same class serves both cursors. This flag makes it add the offset, so equal calls
        // give 1563 in one widget and 1564 in the other.
        two.setSecondCursor(true);
        QSignalSpy changed(&two, &CXtraLargeCusrsorWidget::spinBoxValueChanged);
        one.updateCursorSpinBox(1563, 1.0);
        two.updateCursorSpinBox(1563, 1.0);
        QCOMPARE(one.spinBox()->value(), 1563.0);
        QCOMPARE(two.spinBox()->value(), 1564.0);
        QCOMPARE(changed.count(), 1);
        two.setSpinBoxBackground("#112233");
        QCOMPARE(two.spinBox()->styleSheet(), QString("background-color:#112233;"));
        two.showOrHideCursor(false);
        QVERIFY(two.frame()->isHidden());
    }
};

// Supplies main() with a QApplication, which must exist before a widget is created.
QTEST_MAIN(TestInterferenceWidgets)
#include "tst_interferencewidgets.moc"
