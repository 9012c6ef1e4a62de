/*
 * Walks the INS wizard through its pages on prepared receiver records and checks which page comes
 * next, which command ids are published, and what the widgets and fields hold. Nearly every test
 * takes the same path: get a record from InsWizard::record(), change it, build an InsWizard on it,
 * press Next up to the page in question, then compare. The argument of record() is 0 for
 * generation 7 and 1 for generation 6, as the data rows name them. Options are ticked once page 5
 * is current, because they decide which of pages 6 to 9 come before the review, page 10. Each test
 * builds its own wizard, so no state passes between tests.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <cmath>
#include <limits>

#include "CConnectImuDataWidget.h"
#include "CFusorOptionWizardPages.h"
#include "CFusorReviewSummaryWizardPage.h"
#include "CSetImuOrientationWidget.h"
#include "CSetImuToAntOffsetWidget.h"
#include "CFusorValueWizardPages.h"
#include "CIMUOrientationSelectionWizardPage.h"
#include "CIMUSelectionWizardPages.h"
#include "CSubmissionTracker.h"
#include "InsWizardFixture.h"

using namespace FusorConfigKeys;

namespace {

// QCOMPARE needs the same type on both sides, so the field's QVariant is turned into a
// FusorCommandIds before it meets an expected list.
FusorCommandIds ids(const QVariant& value) { return fusorCommandIds(value); }

// Sets all four option boxes to exactly the given set, so a later call also undoes an earlier one:
// {8, 9} followed by {9} leaves box 8 unchecked. A QVERIFY that fails in here returns from this
// helper only, and the calling test runs on.
void tick(InsWizard& w, const QList<int>& options)
{
    auto* page = w.pageAs<CConfigurationSelectionPage>();
    QVERIFY(page);
    for (int id : {6, 7, 8, 9})
        page->optionBox(id)->setChecked(options.contains(id));
}

} // namespace

// The INS wizard's pages: sequence, step indicator, published commands and
// what each page shows and stores.
class TestInsWizardPages : public QObject
{
    Q_OBJECT

private slots:
    // "options" are the boxes ticked on page 5, "run" the pages expected between page 5 and the
    // review, and "lastSteps" the step names from step 7 on, after the six fixed steps.
    void sequenceFollowsTheChosenOptions_data()
    {
        QTest::addColumn<QList<int>>("options");
        QTest::addColumn<QList<int>>("run");
        QTest::addColumn<QStringList>("lastSteps");
        QTest::newRow("none") << QList<int>{} << QList<int>{6} << QStringList{"Review Summary"};
        QTest::newRow("heave") << QList<int>{9} << QList<int>{9} << QStringList{"Heave Filter", "Review Summary"};
        QTest::newRow("output and heave") << QList<int>{7, 9} << QList<int>{7, 9}
                                          << QStringList{"Output Frame Configuration", "Heave Filter", "Review Summary"};
        QTest::newRow("all") << QList<int>{6, 7, 8, 9} << QList<int>{6, 7, 8, 9}
                             << QStringList{"Dual Antenna", "Output Frame Configuration", "Alignment Mode",
                                            "Heave Filter", "Review Summary"};
    }
    // Walks the fixed pages, ticks the row's options, goes forward to the review and then all the
    // way back to the choice, comparing page id and step indicator on the way.
    void sequenceFollowsTheChosenOptions()
    {
        QFETCH(QList<int>, options);
        QFETCH(QList<int>, run);
        QFETCH(QStringList, lastSteps);
        // With no option ticked the wizard goes from page 5 straight to page 10, so no page is
        // expected in between.
        if (options.isEmpty())
            run.clear();
        InsWizard w(InsWizard::record(0));
        // Page ids count from 0 and steps from 1, so page 0 is step 1. Until the choice is made
        // the indicator counts seven steps. The loop stops on page 5 without pressing Next,
        // because the options have to be ticked first.
        for (int expected = 0; expected <= 5; ++expected) {
            QCOMPARE(w.pageId(), expected);
            QCOMPARE(w.page()->stepCount(), 7);
            QCOMPARE(w.page()->currentStep(), expected + 1);
            if (expected < 5)
                QVERIFY(w.next());
        }
        tick(w, options);
        QList<int> forward = run;
        forward << 10;
        for (int expected : forward) {
            QVERIFY(w.next());
            QCOMPARE(w.pageId(), expected);
            // Six fixed steps plus the chosen ones and the review: options 7 and 9 give 6 + 3 = 9.
            QCOMPARE(w.page()->stepCount(), 6 + lastSteps.size());
            const QMap<int, QString> steps = w.page()->stepNames();
            // Step 7 is the first one after the fixed steps, so lastSteps.at(0) is looked up under
            // key 7.
            for (int i = 0; i < lastSteps.size(); ++i)
                QCOMPARE(steps.value(7 + i), lastSteps.at(i));
            // Step number and page id part ways after page 5: with only option 9 ticked, page 9 is
            // step 7. Looking up the name by the current step shows that the indicator points at
            // the page actually open.
            QCOMPARE(steps.value(w.page()->currentStep()), fusorStepName(expected));
        }
        // Back has to visit the same pages in reverse and end at the choice: a run of {7, 9} is
        // expected as 9, 7, 5.
        QList<int> backward = run;
        std::reverse(backward.begin(), backward.end());
        backward << 5;
        for (int expected : backward) {
            w.back();
            QCOMPARE(w.pageId(), expected);
        }
    }

    // Choosing again after coming back must rebuild the step list from the six fixed steps, not
    // add to the list the first choice made.
    void leavingTheChoiceAgainStartsFromTheFixedSteps()
    {
        InsWizard w(InsWizard::record(0));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {8, 9});
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 8);
        w.back();
        QCOMPARE(w.pageId(), 5);
        tick(w, {9});
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 9);
        // After {8, 9} and then {9}, eight steps are right: six fixed, "Heave Filter" and "Review
        // Summary". A leftover "Alignment Mode" from the first choice would make nine.
        const QMap<int, QString> steps = w.field(kFusorConfigStateIndicator).value<FusorStepMap>();
        QCOMPARE(steps.size(), 8);
        QVERIFY(!steps.values().contains("Alignment Mode"));
    }

    // The lists grow along the walk: each page7 list starts with the whole page3 list of its row
    // and adds the ids that came in later, in the order they are published.
    void publishedCommands_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<FusorCommandIds>("page3");
        QTest::addColumn<FusorCommandIds>("page7");
        QTest::newRow("generation 7") << 0 << FusorCommandIds{1428, 567, 3} << FusorCommandIds{1428, 567, 3, 1920, 676};
        QTest::newRow("generation 6") << 1 << FusorCommandIds{1428, 567, 1071, 642}
                                      << FusorCommandIds{1428, 567, 1071, 642, 383, 1205, 676};
    }
    // Reads the published list on arrival at pages 1, 2, 3, 7 and 10. The order of the ids counts,
    // since the lists are compared element by element.
    void publishedCommands()
    {
        QFETCH(int, generation);
        QFETCH(FusorCommandIds, page3);
        QFETCH(FusorCommandIds, page7);
        InsWizard w(InsWizard::record(generation));
        QVERIFY(w.next());
        QCOMPARE(ids(w.field(kSupportedPageCommand)), FusorCommandIds{1428});
        QVERIFY(w.next());
        // Arriving on page 2 adds nothing; the next ids show up only after the orientation page
        // has been left.
        QCOMPARE(ids(w.field(kSupportedPageCommand)), FusorCommandIds{1428});
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 3);
        QCOMPARE(ids(w.field(kSupportedPageCommand)), page3);
        // These two steps pass page 4 and stop on page 5, where option 7 can be ticked.
        QVERIFY(w.next());
        QVERIFY(w.next());
        tick(w, {7});
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 7);
        QCOMPARE(ids(w.field(kSupportedPageCommand)), page7);
        // The review adds no command of its own, so the list from page 7 has to arrive there
        // unchanged.
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 10);
        QCOMPARE(ids(w.field(kSupportedPageCommand)), page7);
    }

    // The same axes are picked in both rows, but only generation 7 is expected to get a rotation
    // out of them; for generation 6 the angles stay 0.
    void orientationPageProposesTheRotation_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QList<double>>("angles");
        QTest::newRow("generation 7") << 0 << QList<double>{90, 90, 0};
        QTest::newRow("generation 6") << 1 << QList<double>{0, 0, 0};
    }
    // Checks the axes taken from the receiver first, then picks another up axis and looks at the
    // rotation fields that the next page finds.
    void orientationPageProposesTheRotation()
    {
        QFETCH(int, generation);
        QFETCH(QList<double>, angles);
        InsWizard w(InsWizard::record(generation));
        QVERIFY(w.next());
        QVERIFY(w.next());
        auto* page = w.pageAs<CIMUOrientationSelectionWizardPage>();
        QVERIFY(page);
        // The receiver's orientation 5: +Z up, +Y forward, forward +Z and -Z off.
        QCOMPARE(page->upGroup()->checkedId(), 5);
        // The two groups number their axes differently: up id 5 goes with forward id 2 being off,
        // and up id 1 with forward ids 0 and 3 being off. An id from one group can't be used in
        // the other.
        QCOMPARE(page->forwardGroup()->checkedId(), 1);
        QVERIFY(!page->forwardGroup()->button(2)->isEnabled());
        page->upGroup()->button(1)->click();
        // Forward id 1 was checked before the click and is now 2, so a new up axis also moves the
        // forward choice. Forward axes along the new up axis are off and the others can be picked.
        QCOMPARE(page->forwardGroup()->checkedId(), 2);
        QVERIFY(!page->forwardGroup()->button(0)->isEnabled());
        QVERIFY(!page->forwardGroup()->button(3)->isEnabled());
        QVERIFY(page->forwardGroup()->button(5)->isEnabled());
        QVERIFY(w.next());
        QCOMPARE(w.field(kVbrXRotation).toDouble(), angles.at(0));
        QCOMPARE(w.field(kVbrYRotation).toDouble(), angles.at(1));
        QCOMPARE(w.field(kVbrZRotation).toDouble(), angles.at(2));
        // The fields hold the button ids as they are, each in the numbering of its own group.
        QCOMPARE(fusorFieldInt(w.field(kUpwardImuOrientation)), 1);
        QCOMPARE(fusorFieldInt(w.field(kForwardImuOrientation)), 2);
        // Only the first two ids are compared, since the list goes on differently per generation:
        // 3 for generation 7, and 1071 and 642 for generation 6.
        QCOMPARE(ids(w.field(kSupportedPageCommand)).mid(0, 2), (FusorCommandIds{1428, 567}));
    }

    // Picks an up axis so that page 3 opens with proposed angles, then tests a value carried in
    // from outside and an emptied box.
    void insRotationPage()
    {
        InsWizard w(InsWizard::record(0));
        QVERIFY(w.next());
        QVERIFY(w.next());
        w.pageAs<CIMUOrientationSelectionWizardPage>()->upGroup()->button(1)->click();
        QVERIFY(w.next());
        auto* page = w.pageAs<CVehicleBodyRotationWizardPage>();
        QVERIFY(page);
        // Boxes 0 to 2 hold the angles and boxes 3 to 5 their uncertainties, both in the order x,
        // y, z.
        QCOMPARE(page->box(0)->value(), 90.0);
        QCOMPARE(page->box(1)->value(), 90.0);
        QCOMPARE(page->box(2)->value(), 0.0);
        QCOMPARE(page->box(3)->value(), 5.0);
        QCOMPARE(page->box(5)->value(), 5.0);
        QCOMPARE(fusorFieldInt(page->field(kVbrState)), 11);
        QCOMPARE(page->fusorFrameButton()->text(), QString("Output Frame"));
        // A carried value is shown to its third decimal and stored whole.
        QVERIFY(w.next());
        // The field is set while page 4 is open, so Back has to fill the boxes of page 3 from the
        // field and not from what they last showed.
        w.wizard->setField(kVbrXRotation, 10.125);
        w.back();
        QCOMPARE(w.pageId(), 3);
        QCOMPARE(page->box(0)->text(), QString("10.125"));
        QCOMPARE(page->field(kVbrXRotation).toDouble(), 10.125);
        // An emptied box holds Next back.
        page->box(4)->findChild<QLineEdit*>()->clear();
        // The line edit inside the spin box was cleared because a spin box has no call that sets
        // an empty value.
        QVERIFY(!w.nextEnabled());
    }

    // Uses a generation-6 record with two values inside the boxes' ranges and two outside, to tell
    // apart what is kept as it is and what is clamped.
    void leverArmsKeepTheReceiversPrecision()
    {
        CFusorConfigWizardData record = InsWizard::record(1);
        record.antenna1LeverArm.x = -0.256;
        record.antenna1LeverArm.xStdDev = 0.0125;
        record.antenna1LeverArm.y = -120;
        record.antenna1LeverArm.yStdDev = 15;
        InsWizard w(record);
        for (int i = 0; i < 4; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CAntenna1LeverArmWizardPage>();
        QVERIFY(page);
        // The box shows four decimals, but the field still has to equal the record's -0.256.
        QCOMPARE(page->box(0)->text(), QString("-0.2560"));
        QCOMPARE(page->field(kAnt1LeverArmXOffset).toDouble(), -0.256);
        QCOMPARE(page->field(kAnt1LeverArmXOffsetUncert).toDouble(), 0.0125);
        // -120 lies below the box's range and comes back as -100; the uncertainty of 15 comes back
        // as 10.
        QCOMPARE(page->field(kAnt1LeverArmYOffset).toDouble(), -100.0);
        QCOMPARE(page->field(kAnt1LeverArmYOffsetUncert).toDouble(), 10.0);
        QCOMPARE(ids(w.field(kSupportedPageCommand)), (FusorCommandIds{1428, 567, 1071, 642, 383}));
        page->box(4)->findChild<QLineEdit*>()->clear();
        QVERIFY(!w.nextEnabled());
        // Filling the emptied box again must release Next at once; no focus change or Enter is
        // needed.
        page->box(4)->findChild<QLineEdit*>()->setText("0.5");
        QVERIFY(w.nextEnabled());
        QVERIFY(w.next());
        // Clearing and refilling box 4 must not disturb the other values, so the x offset leaves
        // the page as it came.
        QCOMPARE(w.field(kAnt1LeverArmXOffset).toDouble(), -0.256);

        // The dual-antenna page leaves Next enabled with an empty box.
        tick(w, {6});
        QVERIFY(w.next());
        auto* dual = w.pageAs<CDualAntennaLeverArmWizardPage>();
        QVERIFY(dual);
        dual->box(1)->findChild<QLineEdit*>()->clear();
        QVERIFY(w.nextEnabled());
    }

    // A lever arm the receiver reports as no number reads "NA" on its page,
    // never a bound of the box passed off as the receiver's, and holds Next
    // as an empty box does: its field holds no number, so nothing of it is
    // sent unless the user sets it.
    void leverArmReportedAsNoNumberReadsNone_data()
    {
        // Infinite values have rows of their own because clamping would turn them into a bound of
        // the box, a plausible number, while NaN fails every comparison.
        QTest::addColumn<int>("generation");
        QTest::addColumn<double>("value");
        QTest::newRow("generation 7, NaN") << 0 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("generation 7, infinite") << 0 << std::numeric_limits<double>::infinity();
        QTest::newRow("generation 6, NaN") << 1 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("generation 6, minus infinity") << 1 << -std::numeric_limits<double>::infinity();
    }
    void leverArmReportedAsNoNumberReadsNone()
    {
        QFETCH(int, generation);
        QFETCH(double, value);
        CFusorConfigWizardData record = InsWizard::record(generation);
        // Each generation keeps antenna 1's lever arm elsewhere: generation 7 in the translation
        // of type 1, as floats, and generation 6 in antenna1LeverArm. The other place would not
        // reach the page.
        if (generation == 0) {
            CSetInsTranslationLogData antenna;
            antenna.translationType = 1;
            antenna.x = antenna.y = antenna.z = float(value);
            antenna.xStdDev = antenna.yStdDev = antenna.zStdDev = float(value);
            record.insTranslations = {antenna};
        } else {
            record.antenna1LeverArm = {value, value, value, value, value, value};
        }
        InsWizard w(record);
        for (int i = 0; i < 4; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CAntenna1LeverArmWizardPage>();
        QVERIFY(page);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(page->box(i)->text(), QStringLiteral("NA"));
            // The field is expected to be NaN even when the receiver reported an infinity, so code
            // that reads it has one case of "no number" to handle.
            QVERIFY(std::isnan(page->field(page->fieldKey(i)).toDouble()));
        }
        QVERIFY(!w.nextEnabled());
        // Each value the user sets counts; the last one releases Next.
        for (int i = 0; i < 6; ++i) {
            // At the start of each pass at least one box still reads "NA". On the last pass five
            // are set and Next must still be off.
            QVERIFY(!w.nextEnabled());
            // One step up takes a box from "NA" to a number. The signal is then raised by hand,
            // because no Enter key or loss of focus does it in a test.
            page->box(i)->stepUp();
            QMetaObject::invokeMethod(page->box(i), "editingFinished");
        }
        QVERIFY(w.nextEnabled());
        // Compared with the box itself, so the test does not depend on which number the first step
        // up lands on.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(page->field(page->fieldKey(i)).toDouble(), page->box(i)->value());
    }

    // So does a rotation the receiver reports as no number.
    void rotationReportedAsNoNumberReadsNone_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 7") << 0;
        QTest::newRow("generation 6") << 1;
    }
    void rotationReportedAsNoNumberReadsNone()
    {
        QFETCH(int, generation);
        const float none = std::numeric_limits<float>::quiet_NaN();
        CFusorConfigWizardData record = InsWizard::record(generation);
        // The rotation is set in both places of the record, since generation 7 reads insRotation
        // and generation 6 reads vehicleBodyRotation. One x angle and one y uncertainty are
        // spoiled, which are boxes 0 and 4.
        record.insRotation.x = record.insRotation.yStdDev = none;
        record.vehicleBodyRotation.x = record.vehicleBodyRotation.yUncertainty = double(none);
        InsWizard w(record);
        for (int i = 0; i < 3; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CVehicleBodyRotationWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->box(0)->text(), QStringLiteral("NA"));
        QCOMPARE(page->box(4)->text(), QStringLiteral("NA"));
        QVERIFY(!w.nextEnabled());
        // One of the two missing values is not enough; Next comes back only when the last "NA" is
        // gone. Here a step up alone has to do it, without editingFinished.
        page->box(0)->stepUp();
        QVERIFY(!w.nextEnabled());
        page->box(4)->stepUp();
        QVERIFY(w.nextEnabled());
    }

    // Clicking through the orientation page without picking an axis keeps the
    // receiver's rotation, its kind and every digit.
    void walkWithoutEditsKeepsTheReceiversRotation_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 7, kind 4") << 0;
        QTest::newRow("generation 6") << 1;
    }
    void walkWithoutEditsKeepsTheReceiversRotation()
    {
        QFETCH(int, generation);
        CFusorConfigWizardData record = InsWizard::record(generation);
        // Kind 4 marks the receiver's own rotation. It has to be the same after the walk, which is
        // checked for generation 7 only.
        record.insRotation.rotationType = 4;
        record.insRotation.x = 1.234f;
        record.insRotation.y = -0.125f;
        record.insRotation.zStdDev = 2.5f;
        record.vehicleBodyRotation.x = 1.2345678;
        record.vehicleBodyRotation.zUncertainty = 2.5;
        InsWizard w(record);
        for (int i = 0; i < 3; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CVehicleBodyRotationWizardPage>();
        QVERIFY(page);
        // The generation-7 value went through a float, and double(1.234f) is not 1.234. The
        // expected value is widened the same way, or the comparison would fail.
        const double x = generation == 0 ? double(1.234f) : 1.2345678;
        // The box shows three decimals for generation 7 and six for generation 6, so 1.2345678
        // reads "1.234568". The field must keep the unrounded number.
        QCOMPARE(page->box(0)->text(), generation == 0 ? QString("1.234") : QString("1.234568"));
        QCOMPARE(page->field(kVbrXRotation).toDouble(), x);
        QCOMPARE(page->field(kVbrZRotationUncert).toDouble(), 2.5);
        if (generation == 0) {
            QCOMPARE(page->field(kVbrYRotation).toDouble(), -0.125);
            QCOMPARE(fusorFieldInt(page->field(kVbrState)), 4);
        }
        QVERIFY(w.next());
        // Leaving the page is where the rounded text of a box could overwrite the field, so the
        // value is read once more after Next.
        QCOMPARE(w.field(kVbrXRotation).toDouble(), x);
        // An edited box gives its own value.
        w.back();
        page->box(0)->setValue(2.5);
        QMetaObject::invokeMethod(page->box(0), "editingFinished");
        // Only the edited box gives up its original digits; the z uncertainty next to it still
        // holds the receiver's value.
        QCOMPARE(page->field(kVbrXRotation).toDouble(), 2.5);
        QCOMPARE(page->field(kVbrZRotationUncert).toDouble(), 2.5);
    }

    // A lever arm or output offset the receiver reports as no number reads
    // "NA" on its page: the lever arm's page holds Next until it is set, and
    // the walk past the output offset to the review sends nothing in its
    // place (a bound of the box, say).
    void offsetReportedAsNoNumberIsNeverSentFromTheWalk_data()
    {
        // "command" is the message id that must not be sent. Generation 7 has 1920 for both kinds
        // of offset, while generation 6 has 383 for the lever arm and 676 for the output offset.
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("outputOffset");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("command");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("lever arm NaN") << 1 << false << nan << 383;
        QTest::newRow("lever arm infinite") << 1 << false << inf << 383;
        QTest::newRow("lever arm negative infinite") << 1 << false << -inf << 383;
        QTest::newRow("generation 7 translation NaN") << 0 << false << nan << 1920;
        QTest::newRow("output offset NaN") << 1 << true << nan << 676;
        QTest::newRow("generation 7 output translation NaN") << 0 << true << nan << 1920;
    }
    // Lever arm rows end on page 4, where Next is held. Output offset rows go on to the review,
    // edit a neighbouring value, walk back and forth once more and then submit.
    void offsetReportedAsNoNumberIsNeverSentFromTheWalk()
    {
        QFETCH(int, generation);
        QFETCH(bool, outputOffset);
        QFETCH(double, x);
        QFETCH(int, command);
        CFusorConfigWizardData record = InsWizard::record(generation);
        CSetInsTranslationLogData translation;
        // Type 1 is antenna 1's translation and type 4 the output frame's, so this picks the page
        // on which the missing number turns up.
        translation.translationType = outputOffset ? 4 : 1;
        if (generation == 0)
            translation.x = float(x);
        record.insTranslations = {translation};
        // The conditional yields the member itself, not a copy, so the assignment writes into the
        // record. Generation 6 reads these members and not the translations.
        if (generation == 1)
            (outputOffset ? record.insOffset.x : record.antenna1LeverArm.x) = x;
        InsWizard w(record);
        for (int i = 0; i < 4; ++i)
            QVERIFY(w.next());
        // Four steps have led to page 4, the lever arm. The output offset needs page 5 with option
        // 7 ticked, then page 7.
        if (outputOffset) {
            QVERIFY(w.next());
            tick(w, {7});
            QVERIFY(w.next());
        }
        // The cast goes to the common base class, so the same checks serve the lever arm page and
        // the output offset page.
        auto* page = qobject_cast<CFusorOffsetWizardPage*>(w.wizard->currentPage());
        QVERIFY(page);
        QCOMPARE(page->box(0)->text(), QStringLiteral("NA"));
        QVERIFY(!std::isfinite(page->field(page->fieldKey(0)).toDouble()));
        if (!outputOffset) {
            // The antenna's lever arm must be set: its page holds Next.
            QVERIFY(!w.next());
            // A refused Next must also leave the wizard where it was.
            QCOMPARE(w.pageId(), page->pageId());
            return;
        }
        // The limit of 8 ends the loop if the review never comes up; the QCOMPARE after it then
        // reports the page reached.
        for (int i = 0; i < 8 && w.pageId() != 10; ++i)
            QVERIFY(w.next());
        QCOMPARE(w.pageId(), 10);
        // A missing number is not a change against the receiver, so there is nothing to submit
        // yet.
        QVERIFY(!w.button("m_btnSubmit")->isEnabled());
        // An edit of another value of the same editor, then Back to the
        // page and on again: the value still reads "NA" on both pages.
        auto* review = w.pageAs<CFusorReviewSummaryWizardPage>();
        QVERIFY(review);
        CLeverArmSpinBox* none = nullptr;
        // Looks for the review's box that reads "NA". isVisibleTo() asks whether the box would
        // show if the review did, so boxes hidden inside the page are passed over whether or not
        // the window is on screen.
        for (CLeverArmSpinBox* box : review->findChildren<CLeverArmSpinBox*>())
            if (box->isVisibleTo(review) && box->showsNoValue())
                none = box;
        QVERIFY(none);
        CLeverArmSpinBox* other = nullptr;
        // Searching under the same parent keeps to the same editor. The box has to hold a number
        // and be enabled, so that its edit is one a user could make.
        for (CLeverArmSpinBox* box : none->parentWidget()->findChildren<CLeverArmSpinBox*>())
            if (box != none && box->isVisibleTo(review) && box->isEnabled() && !box->showsNoValue())
                other = box;
        QVERIFY(other);
        // A real change to a neighbour: if the editor wrote back all its values together, the
        // missing one could pick up a number here.
        other->setValue(other->value() + 0.5);
        for (int i = 0; i < 8 && w.pageId() != page->pageId(); ++i)
            w.back();
        QCOMPARE(w.pageId(), page->pageId());
        QCOMPARE(page->box(0)->text(), QStringLiteral("NA"));
        for (int i = 0; i < 8 && w.pageId() != 10; ++i)
            QVERIFY(w.next());
        QCOMPARE(w.pageId(), 10);
        // Submit stays off even with the neighbour edited, because the same editor still has a
        // value without a number.
        QVERIFY(!w.button("m_btnSubmit")->isEnabled());
        // submit() is called directly, past the disabled button, to see what would go out. Each
        // line sent is checked for its message id, and a hit is printed in hex.
        QSignalSpy sent(w.wizard.get(), &CCustomWizard::sendCommandList);
        w.wizard->submit();
        for (const QList<QVariant>& list : qAsConst(sent))
            for (const QString& line : list.at(0).toStringList())
                QVERIFY2(CSubmissionTracker::binaryMessageId(line) != command, qPrintable(line.toLatin1().toHex()));
    }

    // The record has three candidates for the x offset: 0.5 from the antenna's translation, 1.5
    // from the output's and 7.0 from insOffset. Only the type 4 translation may reach page 7.
    void generation7OutputFrameComesFromTheKind4Translation()
    {
        CFusorConfigWizardData record = InsWizard::record(0);
        CSetInsTranslationLogData antenna;
        antenna.translationType = 1;
        antenna.x = 0.5f;
        CSetInsTranslationLogData output;
        output.translationType = 4;
        output.x = 1.5f;
        output.z = -0.25f;
        record.insTranslations = {antenna, output};
        // A SETINSOFFSET value a generation-7 receiver never logs.
        record.insOffset.x = 7.0;
        InsWizard w(record);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {7});
        QVERIFY(w.next());
        auto* page = w.pageAs<CInsOffsetWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->box(0)->value(), 1.5);
        QCOMPARE(page->box(2)->value(), -0.25);
        QCOMPARE(page->field(kInsXOffset).toDouble(), 1.5);
        QCOMPARE(page->field(kInsZOffset).toDouble(), -0.25);
    }

    // The translation of type 2 comes first in the list on purpose: taking the first entry would
    // show 9, while choosing by type gives 1.5.
    void generation7LeverArmComesFromTheTranslation()
    {
        CFusorConfigWizardData record = InsWizard::record(0);
        CSetInsTranslationLogData second;
        second.translationType = 2;
        second.x = 9;
        CSetInsTranslationLogData first;
        first.translationType = 1;
        first.x = 1.5f;
        first.zStdDev = 0.02f;
        record.insTranslations = {second, first};
        InsWizard w(record);
        for (int i = 0; i < 4; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CAntenna1LeverArmWizardPage>();
        QCOMPARE(page->field(kAnt1LeverArmXOffset).toDouble(), 1.5);
        // 0.02f widened to double is about 0.0199999996, which QCOMPARE tells apart from 0.02. The
        // field must therefore hold the decimal value and not the widened float.
        QCOMPARE(page->field(kAnt1LeverArmZOffsetUncert).toDouble(), 0.02);
        QCOMPARE(fusorFieldInt(page->field(kAnt1OffsetType)), 1);
        QCOMPARE(ids(w.field(kSupportedPageCommand)), (FusorCommandIds{1428, 567, 3, 1920}));
    }

    // Without the hardware, option 6 must be missing from the option map as well as from the page;
    // a box that is only hidden would still leave the key 6 in the map.
    void choiceWithoutDualAntennaHardware()
    {
        CFusorConfigWizardData record = InsWizard::record(0);
        record.dualAntennaSupported = false;
        InsWizard w(record);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        auto* page = w.pageAs<CConfigurationSelectionPage>();
        QVERIFY(!page->optionBox(6)->isVisibleTo(page));
        QCOMPARE(page->field(kAdvConfigOption).value<FusorOptionMap>().keys(), (QList<int>{7, 8, 9}));
    }

    // Options that are not neighbours still get step numbers without a gap: pages 6 and 8 become
    // steps 7 and 8, and the review is step 9.
    void choiceOfAlignmentAndDualAntenna()
    {
        InsWizard w(InsWizard::record(0));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {6, 8});
        QVERIFY(w.next());
        QCOMPARE(w.pageId(), 6);
        const FusorStepMap steps = w.field(kFusorConfigStateIndicator).value<FusorStepMap>();
        QCOMPARE(steps.value(7), QString("Dual Antenna"));
        QCOMPARE(steps.value(8), QString("Alignment Mode"));
        QCOMPARE(steps.value(9), QString("Review Summary"));
        QCOMPARE(steps.size(), 9);
    }

    // In both rows the uncertainty shown is the lower end of the valid range, to seven decimals.
    // The generation-6 value is stored after passing through a float, so the expected value is
    // written the same way.
    void alignmentPage_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("generation 7") << 0 << "Valid Range {1 - 25}" << "1.0000000" << 1.0;
        QTest::newRow("generation 6") << 1 << "Valid Range {0.0002778 - 45}" << "0.0002778" << double(0.0002778f);
    }
    // Follows the uncertainty from its first value through one refused and one accepted entry,
    // after switching to method 6, the one that uses the azimuth box.
    void alignmentPage()
    {
        QFETCH(int, generation);
        QFETCH(QString, range);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        InsWizard w(InsWizard::record(generation));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {8});
        QVERIFY(w.next());
        auto* page = w.pageAs<CAlignmentModeWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->errorLabel()->text(), range);
        QCOMPARE(page->uncertaintyEdit()->text(), shown);
        QCOMPARE(page->field(kInitAzimuthUncertainityValue).toDouble(), stored);
        QCOMPARE(fusorFieldInt(page->field(kAlignmentModeOption)), 3);
        QVERIFY(!page->azimuthEdit()->isEnabled());
        page->modeGroup()->button(6)->click();
        QVERIFY(page->azimuthEdit()->isEnabled());
        // Select all and typing replaces the text as a user would. Unlike setText(), key events
        // pass the validator and emit textEdited.
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        // Each text lies just under its generation's minimum: 0.5 is below 1, and 0.0001 is below
        // 0.0002778.
        QTest::keyClicks(page->uncertaintyEdit(), generation == 0 ? "0.5" : "0.0001");
        QVERIFY(page->errorLabel()->isVisibleTo(page));
        QVERIFY(!w.nextEnabled());
        // A refused entry stays in the box, but the field keeps the last accepted value.
        QCOMPARE(page->field(kInitAzimuthUncertainityValue).toDouble(), stored);
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        // 25 is the upper end for generation 7 and lies inside the range for generation 6, so one
        // text serves both rows and shows that the bound itself is accepted.
        QTest::keyClicks(page->uncertaintyEdit(), "25");
        QVERIFY(!page->errorLabel()->isVisibleTo(page));
        QVERIFY(w.nextEnabled());
        QCOMPARE(page->field(kInitAzimuthUncertainityValue).toDouble(), 25.0);
        // The whole 7-decimal value fits.
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        // Ten characters go in key by key, so a length limit on the box would cut the text and
        // show up in the comparison.
        QTest::keyClicks(page->uncertaintyEdit(), "25.0000000");
        QCOMPARE(page->uncertaintyEdit()->text(), QString("25.0000000"));
    }

    // The range check belongs to the initial-azimuth method: another method
    // clears it, coming back brings it back, and an empty azimuth keeps Next
    // off without storing anything.
    void alignmentCheckFollowsTheMethod_data()
    {
        // One row leaves the range at the bottom, 0.5 against a minimum of 1, and the other at the
        // top, 50 against a maximum of 45.
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("outside");
        QTest::newRow("generation 7") << 0 << "0.5";
        QTest::newRow("generation 6") << 1 << "50";
    }
    void alignmentCheckFollowsTheMethod()
    {
        QFETCH(int, generation);
        QFETCH(QString, outside);
        CFusorConfigWizardData record = InsWizard::record(generation);
        // A known azimuth other than 0, so that an emptied box written to the field as 0 would be
        // noticed further down.
        record.initialAzimuth.azimuth = 12.5;
        InsWizard w(record);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {8});
        QVERIFY(w.next());
        auto* page = w.pageAs<CAlignmentModeWizardPage>();
        QVERIFY(page);
        page->modeGroup()->button(6)->click();
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->uncertaintyEdit(), outside);
        QVERIFY(page->errorLabel()->isVisibleTo(page));
        QVERIFY(!w.nextEnabled());

        // The refused text stays in the uncertainty box; only the check on it is dropped, because
        // this method does not use the value.
        page->modeGroup()->button(0)->click();
        QVERIFY2(!page->errorLabel()->isVisibleTo(page), "the range text outlives the method it was for");
        QVERIFY2(w.nextEnabled(), "Next stays off after another method was chosen");
        // Coming back to method 6 has to check the text still in the box again, without another
        // key press.
        page->modeGroup()->button(6)->click();
        QVERIFY(page->errorLabel()->isVisibleTo(page));
        QVERIFY(!w.nextEnabled());

        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->uncertaintyEdit(), "2");
        QVERIFY(w.nextEnabled());
        QTest::keyClick(page->azimuthEdit(), Qt::Key_A, Qt::ControlModifier);
        // Tab after the deletion makes the box lose focus, so the handling on leaving it runs too
        // and must not store the empty text.
        QTest::keyClick(page->azimuthEdit(), Qt::Key_Delete);
        QTest::keyClick(page->azimuthEdit(), Qt::Key_Tab);
        QVERIFY2(!w.nextEnabled(), "an empty azimuth is accepted");
        QCOMPARE(page->field(kInitAzimuthValue).toDouble(), 12.5);
        QVERIFY(page->field(kInitAzimuthUncertainityValue).toDouble() != 0.0);
        // An emptied uncertainty counts as out of range and stores nothing either.
        QTest::keyClicks(page->azimuthEdit(), "90");
        // A filled azimuth releases Next again, which shows that the uncertainty of 2 was still
        // accepted while the azimuth was empty.
        QVERIFY(w.nextEnabled());
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page->uncertaintyEdit(), Qt::Key_Delete);
        QVERIFY(!w.nextEnabled());
        // The field holds the 2 that was accepted last, not 0 and not the receiver's first value.
        QCOMPARE(page->field(kInitAzimuthUncertainityValue).toDouble(), 2.0);

        // Back and forth again: what the page shows is checked on arrival.
        page->modeGroup()->button(3)->click();
        // Method 3 does not need the uncertainty, so the empty box no longer holds Next, neither
        // now nor after Back and Next.
        QVERIFY(w.nextEnabled());
        w.back();
        QVERIFY(w.next());
        QVERIFY(w.nextEnabled());
        QCOMPARE(fusorFieldInt(page->field(kAlignmentModeOption)), 3);
    }

    // The first wizard starts with heave on, turns it off and then gets a period out of range; the
    // second starts with heave off in the record.
    void heavePage()
    {
        CFusorConfigWizardData record = InsWizard::record(0);
        InsWizard w(record);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.next());
        tick(w, {9});
        QVERIFY(w.next());
        auto* page = w.pageAs<CHeaveFilterWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->modeGroup()->checkedId(), 1);
        QCOMPARE(page->periodBox()->value(), 20);
        QCOMPARE(fusorFieldInt(page->field(kHeaveFilterOption)), 1);
        QCOMPARE(page->field(kAveragePeriodValue).toInt(), 20);
        page->modeGroup()->button(0)->click();
        QVERIFY(!page->periodBox()->isEnabled());
        // Turning heave off disables the period box but must keep its 20, so that turning it on
        // again finds the old period.
        QCOMPARE(page->field(kAveragePeriodValue).toInt(), 20);
        QCOMPARE(fusorFieldInt(page->field(kHeaveFilterOption)), 0);
        // A carried value beyond the range is clamped.
        QVERIFY(w.next());
        // Set from the review, so the page meets the 500 only when Back opens it. Box and field
        // both have to end at 300, or the page would show one period and store another.
        w.wizard->setField(kAveragePeriodValue, 500);
        w.back();
        QCOMPARE(page->periodBox()->value(), 300);
        QCOMPARE(page->field(kAveragePeriodValue).toInt(), 300);

        CFusorConfigWizardData off = InsWizard::record(0);
        off.heaveFilter = 0;
        off.heaveWindow = 45;
        InsWizard second(off);
        for (int i = 0; i < 5; ++i)
            QVERIFY(second.next());
        tick(second, {9});
        QVERIFY(second.next());
        auto* other = second.pageAs<CHeaveFilterWizardPage>();
        // Heave being off must come from the record, and its period of 45 must still be shown and
        // stored although the box is disabled.
        QCOMPARE(other->modeGroup()->checkedId(), 0);
        QVERIFY(!other->periodBox()->isEnabled());
        QCOMPARE(other->periodBox()->value(), 45);
        QCOMPARE(other->field(kAveragePeriodValue).toInt(), 45);
    }

    // Enabling heave on a generation-7 receiver also sends SETINSPROFILE 34:
    // the page says so while "Enable" is chosen.
    void heavePageSaysItSwitchesTheProfile()
    {
        // Both generations run through the same clicks, and only generation 7 may show the note.
        // Its text is checked for both, so it is set even where the note stays hidden.
        for (int generation : {0, 1}) {
            InsWizard w(InsWizard::record(generation));
            for (int i = 0; i < 5; ++i)
                QVERIFY(w.next());
            tick(w, {9});
            QVERIFY(w.next());
            auto* page = w.pageAs<CHeaveFilterWizardPage>();
            QVERIFY(page);
            QCOMPARE(page->insProfileNote()->isVisibleTo(page), generation == 0);
            QVERIFY(page->insProfileNote()->text().contains("Marine Plus"));
            page->modeGroup()->button(0)->click();
            QVERIFY(!page->insProfileNote()->isVisibleTo(page));
            // The note has to follow the button both ways: gone with button 0 and back with button
            // 1.
            page->modeGroup()->button(1)->click();
            QCOMPARE(page->insProfileNote()->isVisibleTo(page), generation == 0);
        }
    }

    // "builtIn" is the type of a built-in IMU, or 0 for none. The last row sets grade 2, whose
    // default is 27, against a built-in type 16, and the built-in one wins.
    void imuTypeDefaults_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("builtIn");
        QTest::addColumn<int>("expected");
        QTest::newRow("grade 2") << 2 << 0 << 27;
        QTest::newRow("grade 3") << 3 << 0 << 13;
        QTest::newRow("grade 4") << 4 << 0 << 13;
        QTest::newRow("grade 1") << 1 << 0 << 31;
        QTest::newRow("grade 5") << 5 << 0 << 31;
        QTest::newRow("built in") << 2 << 16 << 16;
    }
    void imuTypeDefaults()
    {
        QFETCH(int, grade);
        QFETCH(int, builtIn);
        QFETCH(int, expected);
        CFusorConfigWizardData record = InsWizard::record(0);
        record.insGradeCode = grade;
        record.defaultImuType = builtIn;
        // The flag and the type go together: without a built-in IMU both are 0, and the default
        // then follows the grade alone.
        record.builtInImuConfiguration = builtIn ? 1 : 0;
        InsWizard w(record);
        auto* page = w.pageAs<CIMUTypeSelectionWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->typeGroup()->checkedId(), expected);
        QCOMPARE(fusorFieldInt(page->field(kImuType)), expected);
        // The button for other types is checked apart from the group, since the group's checked id
        // alone would not tell that both are on.
        QVERIFY2(!page->othersButton()->isChecked(), "one type is chosen, not two");
        // Each later report of the receiver leaves the one choice alone.
        w.wizard->updateWizardData(record);
        // updateWizardData() ran with the same record, as it would on a repeated report, and must
        // not put back a default or check a second button.
        QCOMPARE(page->typeGroup()->checkedId(), expected);
        QVERIFY2(!page->othersButton()->isChecked(), "one type is chosen, not two");
        // Grade 2 also limits the choice: type 13, the default of grades 3 and 4, can't be picked
        // here.
        if (grade == 2 && !builtIn) {
            QVERIFY(!page->typeGroup()->button(13)->isEnabled());
            QVERIFY(page->typeGroup()->button(27)->isEnabled());
            QVERIFY(page->typeGroup()->button(31)->isEnabled());
        }
        // With a built-in IMU, button 31 and the free text are off, while 16 and 62 stay open.
        if (builtIn) {
            QVERIFY(page->typeGroup()->button(16)->isEnabled());
            QVERIFY(!page->typeGroup()->button(31)->isEnabled());
            QVERIFY(page->typeGroup()->button(62)->isEnabled());
            QVERIFY(!page->othersButton()->isEnabled());
        }
    }

    // A generation-6 receiver that reports its IMU (a type with a button, one
    // without, a number without a name, a name of its own) on a port the
    // model does not list, with a built-in IMU of another type and its
    // orientation automatic, and no lever arm: every page shows what it
    // reports, and a walk without an edit sends nothing.
    void reportedImuIsShownAndAWalkSendsNothing_data()
    {
        // Type 0 together with a name means that the receiver reports an IMU by free text; the
        // other rows report a number and leave the name null.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("EPSON G320N over a built-in KVH") << 41 << QString() << "EPSON G320N";
        QTest::newRow("a hidden button") << 1 << QString() << "HG1700_AG11";
        QTest::newRow("a type without a button") << 38 << QString() << "ISA100_400Hz";
        QTest::newRow("a number without a name") << 99 << QString() << "99";
        QTest::newRow("a name of its own") << 0 << "IMU_MYIMU" << "IMU_MYIMU";
    }
    // Sets every reported value at odds with what the wizard would propose by itself, then walks
    // to the review and submits without touching anything.
    void reportedImuIsShownAndAWalkSendsNothing()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        CFusorConfigWizardData record = InsWizard::record(1);
        record.insGradeCode = 5;
        // Rows with a number also get a built-in IMU of type 16, so the reported type has to win
        // over the built-in one. The row with a name has none.
        record.builtInImuConfiguration = type == 0 ? 0 : 1;
        record.defaultImuType = type == 0 ? 0 : 16;
        record.imuPort = 19;
        record.imuType = type;
        record.imuConnected = type != 0;
        record.otherImuText = name;
        record.imuOrientation = 0;
        InsWizard w(record);
        auto* typePage = w.pageAs<CIMUTypeSelectionWizardPage>();
        QVERIFY(typePage);
        // A type with a number must show as a checked button, visible and enabled even where the
        // page would otherwise hide it. A free text shows in the edit beside the button for other
        // types.
        if (type != 0) {
            QAbstractButton* checked = typePage->typeGroup()->checkedButton();
            QVERIFY2(checked, "a reported type is checked");
            QCOMPARE(checked->text(), shown);
            QVERIFY(checked->isVisibleTo(typePage) && checked->isEnabled());
            QCOMPARE(fusorFieldInt(typePage->field(kImuType)), type);
        } else {
            QVERIFY(typePage->othersButton()->isChecked());
            QCOMPARE(typePage->otherTypeEdit()->toPlainText(), shown);
        }
        QVERIFY(w.next());
        // Port 19 appears as "COM4" although the model's list does not offer it; the page has to
        // add the reported port rather than fall back to a listed one.
        QCOMPARE(w.pageAs<CIMUPortSelectionWizardPage>()->portBox()->currentText(), QString("COM4"));
        QVERIFY(w.next());
        auto* orientation = w.pageAs<CIMUOrientationSelectionWizardPage>();
        QVERIFY(orientation);
        // Four steps lead from page 2 to the review when no option is ticked: 3, 4, 5 and 10. The
        // limit of 5 only keeps a stuck wizard from looping on.
        for (int i = 0; i < 5 && w.pageId() != 10; ++i)
            QVERIFY(w.next());
        QCOMPARE(w.pageId(), 10);
        auto* review = w.pageAs<CFusorReviewSummaryWizardPage>();
        QVERIFY(review);
        auto* imuType = review->imuEditor()->findChild<QComboBox*>("comboBoxIMUType");
        QCOMPARE(type != 0 ? imuType->currentText() : review->imuEditor()->otherImuText(), shown);
        QCOMPARE(review->imuEditor()->connectImuData().port, 19);
        // The automatic orientation, 0, must come through as 0; an axis put in its place would
        // count as a change and be sent.
        QCOMPARE(int(review->orientationEditor()->upAxis()), 0);
        QVERIFY2(!w.button("m_btnSubmit")->isEnabled(), "nothing differs from the receiver");
        QSignalSpy sent(w.wizard.get(), &CCustomWizard::sendCommandList);
        // submit() is called past the disabled button. Exactly one signal is expected and its list
        // must be empty, which is different from no signal at all.
        w.wizard->submit();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().at(0).toStringList(), QStringList());
        // Nothing sent ends at once, with the receiver's values on show.
        QTRY_COMPARE(w.wizard->submitState(), 2);
        // Finishing must not reset the editors to defaults, so the shown type is compared again
        // once the submission has ended.
        QCOMPARE(type != 0 ? imuType->currentText() : review->imuEditor()->otherImuText(), shown);
    }

    // The text is refused when it is the word "unknown" or contains a comma, semicolon, star, line
    // break or tab; a plain name passes.
    void imuTypeFreeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("unknown") << "unknown" << false;
        QTest::newRow("plain") << "ABC" << true;
        QTest::newRow("comma") << "A,B" << false;
        QTest::newRow("semicolon") << "A;B" << false;
        QTest::newRow("star") << "A*B" << false;
        QTest::newRow("line break") << "A\nB" << false;
        QTest::newRow("tab") << "A\tB" << false;
    }
    // The error label and Next have to agree with each other for each text, and a click on a model
    // button afterwards has to drop the free text.
    void imuTypeFreeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        InsWizard w(InsWizard::record(0));
        auto* page = w.pageAs<CIMUTypeSelectionWizardPage>();
        QVERIFY(page->othersButton()->isCheckable());
        page->othersButton()->click();
        QVERIFY(page->otherTypeEdit()->isEnabled());
        page->otherTypeEdit()->setPlainText(text);
        QCOMPARE(page->errorLabel()->isVisibleTo(page), !accepted);
        QCOMPARE(w.nextEnabled(), accepted);
        if (accepted) {
            // Free text is stored with type 0 beside it, and the 0 has to survive Next, where it
            // could be taken for "nothing chosen" and replaced.
            QCOMPARE(fusorFieldInt(page->field(kImuType), -1), 0);
            QCOMPARE(page->field(kImuTypeOther).toString(), text);
            QVERIFY(w.next());
            QCOMPARE(fusorFieldInt(w.field(kImuType), -1), 0);
        } else {
            // A refused text must not reach the field, so nothing is left there to be sent later.
            QVERIFY(page->field(kImuTypeOther).toString() != text);
        }
        // A model button afterwards takes over.
        page->typeGroup()->button(8)->click();
        QCOMPARE(fusorFieldInt(page->field(kImuType)), 8);
        QVERIFY2(!page->othersButton()->isChecked(), "one type is chosen, not two");
        // The field has to become invalid and not just empty, so that a type and a free text are
        // never held at once.
        QVERIFY(!page->field(kImuTypeOther).isValid());
        QVERIFY(!page->errorLabel()->isVisibleTo(page));
    }

    // With enclosureProduct set, the port box shows the receiver's port but can't be changed. The
    // field still has to hold 31, shown as "COM5", and carry it past the page.
    void imuPortPage()
    {
        CFusorConfigWizardData record = InsWizard::record(0);
        record.imuPorts = {1, 2, 3, 19, 31, 7};
        record.imuPort = 31;
        record.enclosureProduct = true;
        InsWizard w(record);
        QVERIFY(w.next());
        auto* page = w.pageAs<CIMUPortSelectionWizardPage>();
        QVERIFY(page);
        QCOMPARE(page->portBox()->count(), 6);
        QCOMPARE(page->portBox()->currentText(), QString("COM5"));
        QVERIFY(!page->portBox()->isEnabled());
        QCOMPARE(fusorFieldInt(page->field(kImuPort)), 31);
        QVERIFY(w.next());
        QCOMPARE(fusorFieldInt(w.field(kImuPort)), 31);
    }

    // Checks no image; it saves four pages as PNG files for a person to look at, and is skipped
    // unless the environment variable names a folder.
    void screenshots()
    {
        const QByteArray folder = qgetenv("TARVIK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set TARVIK_SCREENSHOT_DIR to save the pages");
        CFusorConfigWizardData record = InsWizard::record(0);
        record.insGradeCode = 2;
        InsWizard w(record);
        // grab() renders the widget into a pixmap, so the window does not have to be on screen.
        // The folder name is decoded from the local 8-bit encoding, since qgetenv() returns raw
        // bytes.
        w.wizard->grab().save(QString::fromLocal8Bit(folder) + "/ins_imu_type.png");
        QVERIFY(w.next());
        QVERIFY(w.next());
        w.wizard->grab().save(QString::fromLocal8Bit(folder) + "/ins_orientation.png");
        // Three steps from the orientation page, past rotation and lever arm, to the choice on
        // page 5, where option 9 can then be ticked for the last picture.
        QVERIFY(w.next());
        QVERIFY(w.next());
        QVERIFY(w.next());
        w.wizard->grab().save(QString::fromLocal8Bit(folder) + "/ins_choose.png");
        tick(w, {9});
        QVERIFY(w.next());
        w.wizard->grab().save(QString::fromLocal8Bit(folder) + "/ins_heave.png");
    }
};

// Supplies main() with the application object that the widgets need. The .moc include has to
// follow the class, because Q_OBJECT is used here in a .cpp file and its generated code needs the
// full declaration.
QTEST_MAIN(TestInsWizardPages)
#include "tst_inswizardpages.moc"
