/*
 * Checks the heave filter editor: two radio buttons for the mode and a spin box for the averaging
 * period. The mode decides whether the period row is shown and enabled. Mode and period are
 * reported through separate dataChanged overloads, so each test spies on the one it needs.
 */
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "CHeaveFilterWidget.h"

class TestFusorEditorsHeave : public QObject
{
    Q_OBJECT

private slots:
    void freshEditor();
    void switchingModes();
    void periodAndEditable();
};

namespace {

// Turns the recorded signals into plain numbers in the order they were sent, so one comparison
// covers both how many there were and what they carried.
QList<int> modes(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << int(qvariant_cast<HEAVE_FILTER_MODE>(call.at(0)));
    return values;
}

} // namespace

void TestFusorEditorsHeave::freshEditor()
{
    CHeaveFilterWidget editor;
    QCOMPARE(editor.commandId(), short(1427));
    QCOMPARE(editor.heaveFilterMode(), 1);
    auto* period = editor.findChild<QSpinBox*>("averagePeriodSpinBox");
    QCOMPARE(period->value(), 1);
    QCOMPARE(period->minimum(), 1);
    QCOMPARE(period->maximum(), 300);
    QVERIFY(!period->isHidden() && period->isEnabled());
}

void TestFusorEditorsHeave::switchingModes()
{
    CHeaveFilterWidget editor;
    QSignalSpy spy(&editor, QOverload<HEAVE_FILTER_MODE>::of(&CHeaveFilterWidget::dataChanged));
    auto* period = editor.findChild<QSpinBox*>("averagePeriodSpinBox");
    auto* label = editor.findChild<QLabel*>("averagePeriodLabel");
    editor.findChild<QRadioButton*>("radioBtnDisable")->click();
    // One click reports the mode twice, and both reports already carry the new value.
    QCOMPARE(modes(spy), (QList<int>{0, 0}));
    QVERIFY(period->isHidden() && !period->isEnabled());
    QVERIFY(label->isHidden() && !label->isEnabled());

    spy.clear();
    editor.findChild<QRadioButton*>("radioBtnEnable")->click();
    QCOMPARE(modes(spy), (QList<int>{1, 1}));
    QVERIFY(!period->isHidden() && period->isEnabled());

    // The setter reports its value also when no button changes or none has it.
    spy.clear();
    // Enabled is already selected, so no button changes and only the setter's own report is left.
    editor.setHeaveFilterMode(eHeaveFilterEnabled);
    QCOMPARE(modes(spy), (QList<int>{1}));
    spy.clear();
    // No button stands for 7: the value is reported as given, but the selection stays at 1.
    editor.setHeaveFilterMode(HEAVE_FILTER_MODE(7));
    QCOMPARE(modes(spy), (QList<int>{7}));
    QCOMPARE(editor.heaveFilterMode(), 1);
    editor.setHeaveFilterMode(eHeaveFilterDisabled);
    QCOMPARE(editor.heaveFilterMode(), 0);
}

void TestFusorEditorsHeave::periodAndEditable()
{
    CHeaveFilterWidget editor;
    QSignalSpy spy(&editor, QOverload<int>::of(&CHeaveFilterWidget::dataChanged));
    // The box starts at 1, so setting 1 is no change and sends nothing.
    editor.setAveragingPeriod(1);
    QVERIFY(spy.isEmpty());
    editor.setAveragingPeriod(120);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 120);
    // Values outside 1 to 300 are pulled to the nearer limit: 500 becomes 300 and 0 becomes 1.
    editor.setAveragingPeriod(500);
    QCOMPARE(editor.averagingPeriod(), 300);
    editor.setAveragingPeriod(0);
    QCOMPARE(editor.averagingPeriod(), 1);

    editor.setEditable(false);
    QVERIFY(!editor.findChild<QRadioButton*>("radioBtnEnable")->isEnabled());
    QVERIFY(!editor.findChild<QRadioButton*>("radioBtnDisable")->isEnabled());
    // Locking the editor stops the mode buttons only; the period box keeps the state that the mode
    // gives it.
    QVERIFY(editor.findChild<QSpinBox*>("averagePeriodSpinBox")->isEnabled());
}

QTEST_MAIN(TestFusorEditorsHeave)
#include "tst_fusoreditorsheave.moc"
