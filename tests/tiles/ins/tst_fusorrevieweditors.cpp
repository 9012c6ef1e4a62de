/*
 * Checks six editors for INS offsets, rotations, translations and the second antenna by setting
 * values through their setters or boxes and comparing box text, getters and dataChanged records.
 * The recurring rule is that a value loaded into an editor comes back unrounded, whatever the box
 * displays, until that box is edited. The other concern is state: which controls are locked, and
 * whether antenna 2 takes part, which depends on the check box, its visibility and the order of
 * calls. Each test creates its own editors and places its spies where the counting should start.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "CApplyVehicleBodyRotationWidget.h"
#include "CFusorRotationWidgets.h"
#include "CSetImuToAntOffset2Widget.h"
#include "CSetInsOffsetWidget.h"
#include "CSetInsTranslationWidget.h"

namespace {

// The type must be named by the caller and match the signal's first argument; a mismatch yields a
// default-constructed value, not an error.
template <typename T>
T argAt(const QSignalSpy& spy, int at)
{
    return qvariant_cast<T>(spy.at(at).at(0));
}

// Gives null for an unknown name, and the callers use the result directly, so the names must match
// the editors' object names.
QDoubleSpinBox* box(const QWidget& editor, const char* name)
{
    return editor.findChild<QDoubleSpinBox*>(name);
}

} // namespace

// The review page's output-offset, rotation, translation, apply-rotation and
// antenna-2 editors.
class TestFusorReviewEditors : public QObject
{
    Q_OBJECT

private slots:
    void offsetTitleFollowsGeneration_data();
    void offsetTitleFollowsGeneration();
    void offsetKeepsTheValueItWasGiven();
    void userTranslationIsAlwaysKindFour();
    void rotationEditorsKeepTheGivenRotation();
    void rotationBoxesClamp();
    void setAnglesKeepsTheUncertainties();
    void translationEmitsAntennaTwoOnlyWhileItTakesPart_data();
    void translationEmitsAntennaTwoOnlyWhileItTakesPart();
    void translationKeepsLeverArmsAndLocksAntennaTwo();
    void applyRotationStateAndEmissions();
    void antenna2BoxGreysTheValues();
    void antenna2KeepsTheLeverArm();
};

void TestFusorReviewEditors::offsetTitleFollowsGeneration_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("title");
    // The codes are not the generation numbers: 0 means generation 7 and 1 means generation 6. The
    // unknown code -1 gets the same title as generation 6.
    QTest::newRow("generation 7") << 0 << "Set INS Translation User";
    QTest::newRow("generation 6") << 1 << "Set INS Offset";
    QTest::newRow("unknown") << -1 << "Set INS Offset";
}

void TestFusorReviewEditors::offsetTitleFollowsGeneration()
{
    QFETCH(int, generation);
    QFETCH(QString, title);
    CSetInsOffsetWidget editor;
    QCOMPARE(editor.commandId(), short(676));
    editor.setTitleForGeneration(generation);
    QCOMPARE(editor.findChild<QGroupBox*>("setINSOffsetGBox")->title(), title);
}

void TestFusorReviewEditors::offsetKeepsTheValueItWasGiven()
{
    CSetInsOffsetWidget editor;
    QSignalSpy spy(&editor, &CSetInsOffsetWidget::dataChanged);
    CSetInsOffsetData data;
    data.x = 1.234;
    editor.setOffset(data);
    // Millimetres shown, the value kept: nothing is re-sent rounded.
    QCOMPARE(box(editor, "editInsXOffset")->text(), QString("1.234"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(argAt<CSetInsOffsetData>(spy, 0).x, 1.234);
    QCOMPARE(argAt<CSetInsOffsetData>(spy, 1).x, 1.234);
    QCOMPARE(editor.offset().x, 1.234);

    spy.clear();
    // Editing one box reports the whole record, so the untouched x must still be the 1.234 that
    // was loaded.
    box(editor, "editInsYOffset")->setValue(2.5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(argAt<CSetInsOffsetData>(spy, 0).x, 1.234);
    QCOMPARE(argAt<CSetInsOffsetData>(spy, 0).y, 2.5);

    editor.setEditable(false);
    QVERIFY(!box(editor, "editInsZOffset")->isEnabled());
    // Help stays available while the values are locked.
    QVERIFY(editor.findChild<QToolButton*>("INSOffSetHelpBtn")->isEnabled());
}

void TestFusorReviewEditors::userTranslationIsAlwaysKindFour()
{
    CSetInsOffsetWidget editor;
    QSignalSpy spy(&editor, &CSetInsOffsetWidget::dataChanged);
    CSetInsTranslationLogData record;
    // The kind, the uncertainty and the frame are set to values the editor must not hand back: 2
    // becomes 4, and 3.0 and 1 both become 0.
    record.translationType = 2;
    record.x = 1.005f;   // 1.00499999523 when widened
    record.y = -0.256f;
    record.xStdDev = 3.0f;
    record.inputFrame = 1;
    editor.setUserTranslation(record);
    QCOMPARE(box(editor, "editInsXOffset")->text(), QString("1.005"));
    // The record holds doubles, and QCOMPARE tolerates only about one part in 10^12 there. The
    // widened float 1.00499999523 would therefore fail: the editor has to pass on the decimal
    // 1.005.
    QCOMPARE(argAt<CSetInsOffsetData>(spy, spy.count() - 1).x, 1.005);
    const CSetInsTranslationLogData user = editor.userTranslation();
    QCOMPARE(user.translationType, 4);
    // The receiver's float comes back as the same float: it compares unchanged.
    QCOMPARE(user.x, 1.005f);
    QCOMPARE(user.y, -0.256f);
    QCOMPARE(user.xStdDev, 0.0f);
    QCOMPARE(user.yStdDev, 0.0f);
    QCOMPARE(user.zStdDev, 0.0f);
    QCOMPARE(user.inputFrame, 0);
}

void TestFusorReviewEditors::rotationEditorsKeepTheGivenRotation()
{
    CSetInsRotationWidget ins;
    QCOMPARE(ins.commandId(), short(3));
    // A fresh editor already has a complete rotation: kind 11, zero angles and uncertainties of 5.
    CSetInsRotationLogData start = ins.rotation();
    QCOMPARE(start.rotationType, 11);
    QCOMPARE(start.x, 0.0f);
    QCOMPARE(start.zStdDev, 5.0f);
    QCOMPARE(start.lastField, 0u);
    CVehicleBodyRotationWidget body;
    QCOMPARE(body.commandId(), short(642));
    const CVehicleBodyRotationLogData bodyStart = body.rotation();
    QCOMPARE(bodyStart.z, 0.0);
    QCOMPARE(bodyStart.xUncertainty, 5.0);
    QCOMPARE(bodyStart.zUncertainty, 5.0);

    // The receiver's rotation comes back whole: its kind and every digit,
    // shown to at least three decimals.
    QSignalSpy spy(&ins, &CSetInsRotationWidget::dataChanged);
    CSetInsRotationLogData data;
    data.rotationType = 4;
    data.x = 10.126f;
    data.y = 1.23456f;
    // Needs more than the usual three decimals. The box shows it rounded to six, "0.000278", while
    // the getter below must still return 0.0002778f.
    data.zStdDev = 0.0002778f;
    data.lastField = 7;
    ins.setRotation(data);
    QCOMPARE(box(ins, "editXRotation")->text(), QString("10.126"));
    QCOMPARE(box(ins, "editZRotationUncert")->text(), QString("0.000278"));
    const CSetInsRotationLogData last = argAt<CSetInsRotationLogData>(spy, spy.count() - 1);
    QCOMPARE(last.rotationType, 4);
    QCOMPARE(last.x, 10.126f);
    CSetInsRotationLogData kept = ins.rotation();
    QCOMPARE(kept.rotationType, 4);
    QCOMPARE(kept.x, 10.126f);
    QCOMPARE(kept.y, 1.23456f);
    QCOMPARE(kept.zStdDev, 0.0002778f);
    QCOMPARE(kept.lastField, 7u);
    // An edit changes that value only; the kind is not the user's to edit.
    box(ins, "editXRotation")->setValue(20.5);
    // Reads the record again after the x box was set to 20.5, to see that y and the kind survive
    // an edit of another field.
    kept = ins.rotation();
    QCOMPARE(kept.x, 20.5f);
    QCOMPARE(kept.y, 1.23456f);
    QCOMPARE(kept.rotationType, 4);
    QCOMPARE(argAt<CSetInsRotationLogData>(spy, spy.count() - 1).x, 20.5f);

    CVehicleBodyRotationLogData bodyData;
    // This record uses doubles, so all eight decimals must survive although the box shows six of
    // them.
    bodyData.z = -89.87654321;
    body.setRotation(bodyData);
    QCOMPARE(body.rotation().z, -89.87654321);
    QCOMPARE(box(body, "editZRotation")->text(), QString("-89.876543"));
}

void TestFusorReviewEditors::rotationBoxesClamp()
{
    CVehicleBodyRotationWidget body;
    QDoubleSpinBox* angle = box(body, "editYRotation");
    QDoubleSpinBox* uncertainty = box(body, "editZRotationUncert");
    // Values beyond the range are clamped, not refused: an angle of 200 becomes 180 and an
    // uncertainty of 50 becomes 45.
    angle->setValue(200.0);
    uncertainty->setValue(50.0);
    QCOMPARE(body.rotation().y, 180.0);
    QCOMPARE(body.rotation().zUncertainty, 45.0);
}

void TestFusorReviewEditors::setAnglesKeepsTheUncertainties()
{
    CSetInsRotationWidget ins;
    // Gives one uncertainty a value of its own, so that a reset to the default 5 could not go
    // unnoticed.
    box(ins, "editYRotationUncert")->setValue(2.5);
    QSignalSpy spy(&ins, &CSetInsRotationWidget::dataChanged);
    // Passes angles only. The last record must combine them with the edited 2.5 for y, the default
    // 5 for x and the unchanged kind 11.
    ins.setAngles(90.0f, -45.004f, 0.0f);
    const CSetInsRotationLogData last = argAt<CSetInsRotationLogData>(spy, spy.count() - 1);
    QCOMPARE(last.rotationType, 11);
    QCOMPARE(last.x, 90.0f);
    QCOMPARE(last.y, -45.004f);
    QCOMPARE(last.yStdDev, 2.5f);
    QCOMPARE(last.xStdDev, 5.0f);
}

void TestFusorReviewEditors::translationEmitsAntennaTwoOnlyWhileItTakesPart_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("visible");
    // Lists the translation kinds in the order they are reported: 1 for antenna 1, then 2 for
    // antenna 2.
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("unchecked") << false << true << QList<int>{1};
    QTest::newRow("checked") << true << true << QList<int>{1, 2};
    // Hidden (no dual-antenna hardware): a checked box takes no part.
    QTest::newRow("checked but hidden") << true << false << QList<int>{1};
}

void TestFusorReviewEditors::translationEmitsAntennaTwoOnlyWhileItTakesPart()
{
    QFETCH(bool, checked);
    QFETCH(bool, visible);
    QFETCH(QList<int>, kinds);
    CSetInsTranslationWidget editor;
    QCOMPARE(editor.commandId(), short(1920));
    QSignalSpy selection(&editor, &CSetInsTranslationWidget::dualAntennaSelectionChanged);
    editor.findChild<QCheckBox*>("checkBoxInsTranslationDualAnt")->setChecked(checked);
    QCOMPARE(box(editor, "editAnt2XTranslation")->isEnabled(), checked);
    // Clearing a box that is already clear signals nothing, so a report is expected only in the
    // rows that check it.
    if (checked) {
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.at(0).at(0).toBool(), true);
    }
    // Done after the check box is set, so the third row has a box that is checked and then hidden.
    // Being checked is not enough: isDualAntenna needs both.
    editor.setDualAntennaVisible(visible);
    QCOMPARE(editor.isDualAntenna(), checked && visible);

    // Created after the setup, so it counts only the reports caused by the edit below.
    QSignalSpy spy(&editor, &CSetInsTranslationWidget::dataChanged);
    // An edit to antenna 1 reports antenna 2 as well while that takes part, giving kinds 1 and 2
    // from a single change.
    box(editor, "editAnt1YTranslation")->setValue(0.5);
    QList<int> emitted;
    for (int i = 0; i < spy.count(); ++i)
        emitted << argAt<CSetInsTranslationLogData>(spy, i).translationType;
    QCOMPARE(emitted, kinds);
}

void TestFusorReviewEditors::translationKeepsLeverArmsAndLocksAntennaTwo()
{
    CSetInsTranslationWidget editor;
    QVERIFY(!box(editor, "editAnt2XTranslation")->isEnabled());
    editor.setEditable(false);
    // Comes after the lock on purpose: switching the second antenna on enables its boxes even
    // then, while those of antenna 1 stay locked.
    editor.setDualAntenna(1);
    QVERIFY(box(editor, "editAnt2XTranslation")->isEnabled());
    QVERIFY(!box(editor, "editAnt1XTranslation")->isEnabled());
    // A value such as 7 does not count as on; it switches the second antenna off again.
    editor.setDualAntenna(7);
    QVERIFY(!editor.isDualAntenna());

    QSignalSpy spy(&editor, &CSetInsTranslationWidget::dataChanged);
    CSetInsTranslationLogData data;
    data.translationType = 2;
    data.x = 0.123f;
    data.zStdDev = 0.0125f;
    // The second antenna is switched off at this point, yet its values are still stored, shown and
    // reported.
    editor.setAnt2Translation(data);
    QCOMPARE(box(editor, "editAnt2XTranslation")->text(), QString("0.123"));
    QCOMPARE(argAt<CSetInsTranslationLogData>(spy, spy.count() - 1).x, 0.123f);
    QCOMPARE(editor.ant2Translation().x, 0.123f);
    QCOMPARE(editor.ant2Translation().zStdDev, 0.0125f);
    QCOMPARE(editor.ant2Translation().translationType, 2);
    // Loading antenna 2 leaves antenna 1 with its own kind.
    QCOMPARE(editor.ant1Translation().translationType, 1);
}

void TestFusorReviewEditors::applyRotationStateAndEmissions()
{
    CApplyVehicleBodyRotationWidget editor;
    QCOMPARE(editor.commandId(), short(1071));
    QCOMPARE(editor.state(), 1);
    QSignalSpy spy(&editor, &CApplyVehicleBodyRotationWidget::dataChanged);
    editor.setState(0);
    QCOMPARE(spy.count(), 3);   // two toggles, then the call itself
    for (const QList<QVariant>& call : spy)
        QCOMPARE(call.at(0).value<APPLY_VEHICLE_BODY_ROTATION_STATE>(), eVehicleBodyRotationOff);
    QVERIFY(editor.findChild<QRadioButton*>("radioBtnAVBRDisable")->isChecked());
    spy.clear();
    // A state without a button is passed on in the report as 7, but no button changes, so there is
    // one report instead of three and state() stays at 0.
    editor.setState(7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<APPLY_VEHICLE_BODY_ROTATION_STATE>()), 7);
    QCOMPARE(editor.state(), 0);
    editor.setEditable(false);
    QVERIFY(!editor.findChild<QRadioButton*>("radioBtnAVBREnable")->isEnabled());
    QVERIFY(!editor.findChild<QRadioButton*>("radioBtnAVBRDisable")->isEnabled());
    QVERIFY(editor.findChild<QToolButton*>("applyVehRotHelpBtn")->isEnabled());
}

void TestFusorReviewEditors::antenna2BoxGreysTheValues()
{
    CSetImuToAntOffset2Widget editor;
    QCOMPARE(editor.commandId(), short(1205));
    auto* dual = editor.findChild<QCheckBox*>("checkBoxImuToAnt2DualAnt");
    // Attached before the box is touched, so both the check and the uncheck are counted.
    QSignalSpy selection(&editor, &CSetImuToAntOffset2Widget::dualAntennaSelectionChanged);
    dual->setChecked(true);
    dual->setChecked(false);
    QCOMPARE(selection.count(), 2);
    QCOMPARE(selection.at(1).at(0).toBool(), false);
    for (const char* name : {"editant2XOffset", "editant2ZUncertOffset"})
        QVERIFY(!box(editor, name)->isEnabled());
    // Unlocking the editor frees the check box but not the values: those also need the second
    // antenna to be switched on, which it is not after the uncheck above.
    editor.setEditable(true);
    QVERIFY(dual->isEnabled());
    QVERIFY(!box(editor, "editant2XOffset")->isEnabled());
    // Switching it on through the setter has the same effect on the boxes as checking the box by
    // hand.
    editor.setDualAntenna(true);
    QVERIFY(box(editor, "editant2YOffset")->isEnabled());
}

void TestFusorReviewEditors::antenna2KeepsTheLeverArm()
{
    CSetImuToAntOffset2Widget editor;
    QCOMPARE(editor.leverArm().x, 0.0);
    QCOMPARE(editor.leverArm().yStdDev, 0.01);
    QSignalSpy spy(&editor, &CSetImuToAntOffset2Widget::dataChanged);
    CSetIMUToAntOffset2Data data;
    data.x = 1.234;
    editor.setLeverArm(data);
    QCOMPARE(box(editor, "editant2XOffset")->text(), QString("1.234"));
    // One report comes from the changed x box and one from the call; the second is checked for the
    // unrounded value.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(argAt<CSetIMUToAntOffset2Data>(spy, 1).x, 1.234);
    QCOMPARE(editor.leverArm().x, 1.234);
}

QTEST_MAIN(TestFusorReviewEditors)
#include "tst_fusorrevieweditors.moc"
