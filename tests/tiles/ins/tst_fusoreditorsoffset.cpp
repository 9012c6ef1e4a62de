/*
 * Checks the IMU-to-antenna offset editor: its ranges and number format, what it reports through
 * dataChanged, and how it treats typed input. Values go in through setOffsetData or key presses,
 * and come out as box text, as recorded signals and through offsetData, which need not agree: a
 * box may show a rounded or clamped number while a record holds another. The last test runs the
 * same keystrokes on two editors, one loaded with a number and one with NaN, and expects the same
 * result.
 */
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <limits>

#include "CCommandHelpDialog.h"
#include "CSetImuToAntOffsetWidget.h"

namespace {

// The order matters: indexes 0 to 2 are offsets and 3 to 5 their uncertainties. The tests pick
// ranges and defaults with i < 3, and the typing test uses 0 and 3 as representatives.
const char* const kBoxes[6] = {"editant1XOffset",      "editant1YOffset",      "editant1ZOffset",
                               "editant1XUncertOffset", "editant1YUncertOffset", "editant1ZUncertOffset"};

// Takes the first signal argument as the offset record; the index must be below the spy's count.
CSetIMUToAntOffsetData recordAt(const QSignalSpy& spy, int at)
{
    return qvariant_cast<CSetIMUToAntOffsetData>(spy.at(at).at(0));
}

} // namespace

class TestFusorEditorsOffset : public QObject
{
    Q_OBJECT

private slots:
    void freshEditor();
    void clampedValue();
    void valuesKeepTheirPrecision_data();
    void valuesKeepTheirPrecision();
    void editableAndHelp();
    void typedValueAfterNoNumberKeepsToTheRange_data();
    void typedValueAfterNoNumberKeepsToTheRange();
};

void TestFusorEditorsOffset::freshEditor()
{
    CSetImuToAntOffsetWidget editor;
    QCOMPARE(editor.commandId(), short(383));
    for (int i = 0; i < 6; ++i) {
        auto* box = editor.findChild<QDoubleSpinBox*>(kBoxes[i]);
        // Stops the test on a misspelt or renamed box before the pointer is used below.
        QVERIFY(box);
        QCOMPARE(box->text(), i < 3 ? QStringLiteral("0.100") : QStringLiteral("0.010"));
        QCOMPARE(box->minimum(), i < 3 ? -100.0 : 0.0);
        QCOMPARE(box->maximum(), i < 3 ? 100.0 : 10.0);
        QCOMPARE(box->height(), 30);
    }
    const CSetIMUToAntOffsetData data = editor.offsetData();
    QCOMPARE(data.x, 0.1);
    QCOMPARE(data.zStdDev, 0.01);
}

void TestFusorEditorsOffset::clampedValue()
{
    CSetImuToAntOffsetWidget editor;
    QSignalSpy spy(&editor, &CSetImuToAntOffsetWidget::dataChanged);
    CSetIMUToAntOffsetData data;
    // Lies beyond the maximum of 100, so the box cannot hold it.
    data.x = 150.0;
    editor.setOffsetData(data);
    QCOMPARE(editor.findChild<QDoubleSpinBox*>("editant1XOffset")->text(), QStringLiteral("100.000"));
    // The x box changes first and reports its clamped 100, then the call reports the data as it
    // was passed, with 150. Reading the editor back afterwards gives the box's 100.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(recordAt(spy, 0).x, 100.0);
    QCOMPARE(recordAt(spy, 1).x, 150.0);
    QCOMPARE(editor.offsetData().x, 100.0);

    spy.clear();
    // Writing the editor's own values back changes no box, so only the report of the call itself
    // remains.
    editor.setOffsetData(editor.offsetData());
    QCOMPARE(spy.count(), 1);
}

void TestFusorEditorsOffset::valuesKeepTheirPrecision_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // At least three decimals are shown, and more when the value needs them: 2.0 reads "2.000",
    // while 0.0125 takes a fourth decimal instead of being rounded.
    QTest::newRow("millimetres") << 0.256 << "0.256";
    QTest::newRow("tenth of a millimetre") << 0.0125 << "0.0125";
    QTest::newRow("half a centimetre") << 1.005 << "1.005";
    QTest::newRow("negative") << -0.2561 << "-0.2561";
    QTest::newRow("whole metres") << 2.0 << "2.000";
}

void TestFusorEditorsOffset::valuesKeepTheirPrecision()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    CSetImuToAntOffsetWidget editor;
    QSignalSpy spy(&editor, &CSetImuToAntOffsetWidget::dataChanged);
    CSetIMUToAntOffsetData data;
    data.y = value;
    // An uncertainty with four decimals goes along in every row, so the precision is checked for
    // both kinds of box.
    data.xStdDev = 0.0125;
    editor.setOffsetData(data);
    QCOMPARE(editor.findChild<QDoubleSpinBox*>("editant1YOffset")->text(), shown);
    // An untouched value goes back to the receiver as it came.
    QCOMPARE(editor.offsetData().y, value);
    QCOMPARE(editor.offsetData().xStdDev, 0.0125);
    // The last record must carry the exact value too, not one rebuilt from the displayed text.
    QCOMPARE(recordAt(spy, spy.count() - 1).y, value);
}

void TestFusorEditorsOffset::editableAndHelp()
{
    CSetImuToAntOffsetWidget editor;
    editor.setEditable(false);
    for (const char* name : kBoxes)
        QVERIFY(!editor.findChild<QDoubleSpinBox*>(name)->isEnabled());
    QSignalSpy show(&editor, &CFusorCommandWidget::toShowHelpDialogBesideButton);
    auto* button = editor.findChild<QToolButton*>("IMUToANTOffsetHelpBtn");
    // Locking the editor must leave help reachable, so the button is checked and clicked while the
    // boxes are disabled.
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(show.count(), 1);
    // The expected dialog height is twelve lines of its own font, so it follows the font in use
    // instead of a fixed pixel count.
    QCOMPARE(editor.helpDialog()->height(), QFontMetrics(editor.helpDialog()->font()).height() * 12);
}

void TestFusorEditorsOffset::typedValueAfterNoNumberKeepsToTheRange_data()
{
    // What the user types over a box that reads "NA" is taken as it would be
    // over a box showing a number: never a value below the box's range.
    QTest::addColumn<int>("box");
    // Kept as text because it is sent as single key presses; the intermediate states such as "-"
    // or "-1" pass through the box's validation as they would for a user.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stepFirst");
    QTest::newRow("offset half a metre below") << 0 << "-100.5" << false;
    QTest::newRow("offset a metre below") << 0 << "-101" << false;
    QTest::newRow("offset at the minimum") << 0 << "-100" << false;
    QTest::newRow("offset at the maximum") << 0 << "100" << false;
    QTest::newRow("offset past the maximum") << 0 << "100.5" << false;
    QTest::newRow("uncertainty below zero") << 3 << "-0.5" << false;
    QTest::newRow("uncertainty a metre below") << 3 << "-1" << false;
    QTest::newRow("uncertainty at zero") << 3 << "0" << false;
    QTest::newRow("offset stepped, then below") << 0 << "-100.5" << true;
    QTest::newRow("uncertainty stepped, then below") << 3 << "-0.5" << true;
}

void TestFusorEditorsOffset::typedValueAfterNoNumberKeepsToTheRange()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, stepFirst);
    // Loads one value, optionally steps once, then replaces the whole text and commits it with
    // Return. It returns the box, which belongs to the editor passed in, so that editor must
    // outlive the pointer.
    const auto typeInto = [&](CSetImuToAntOffsetWidget& editor, double reported) {
        CSetIMUToAntOffsetData data;
        (box == 0 ? data.x : data.xStdDev) = reported;
        editor.setOffsetData(data);
        auto* spin = editor.findChild<QDoubleSpinBox*>(kBoxes[box]);
        if (stepFirst)
            spin->stepBy(1);
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QTest::keyClick(spin, Qt::Key_Return);
        return spin;
    };
    CSetImuToAntOffsetWidget shown;
    // The reference box starts from a number and gets the same keys, so its outcome defines what
    // the NaN box should do.
    QDoubleSpinBox* reference = typeInto(shown, stepFirst ? 5.0 : 0.0);
    CSetImuToAntOffsetWidget none;
    QDoubleSpinBox* spin = typeInto(none, std::numeric_limits<double>::quiet_NaN());
    // Repeats the lower limits that freshEditor checks: -100 for an offset, 0 for an uncertainty.
    const double lowest = box == 0 ? -100.0 : 0.0;
    // Input below the range may leave "NA" standing, but it must not be stored as a number:
    // "-100.5" must never give a value under -100.
    QVERIFY2(spin->value() >= lowest || spin->text() == QStringLiteral("NA"), qPrintable(spin->text()));
    // A box still at "NA" holds no number to compare, so the remaining checks apply only once a
    // number was taken.
    if (spin->text() != QStringLiteral("NA")) {
        QCOMPARE(spin->value(), reference->value());
        QCOMPARE(spin->minimum(), lowest);
        // The floor of the range is the floor: a step down does not bring
        // "NA" back.
        spin->setValue(lowest);
        spin->stepBy(-1);
        QCOMPARE(spin->text(), reference->textFromValue(lowest));
    }
}

QTEST_MAIN(TestFusorEditorsOffset)
#include "tst_fusoreditorsoffset.moc"
