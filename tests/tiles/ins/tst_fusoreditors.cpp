/*
 * Drives the alignment-mode editor through setters, key strokes and clicks, and checks its child
 * widgets, its signals and the values it gives back. The generation, 0 for generation 7 and 1 for
 * generation 6, decides which modes are offered and which uncertainty range applies, so tests set
 * it before loading data. The chosen mode then decides whether the azimuth row is shown and
 * whether its entry counts. Mode and azimuth record leave through two overloads of dataChanged,
 * which the spies tell apart with QOverload.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "CAlignmentModeWidget.h"
#include "CCommandHelpDialog.h"

namespace {

// Keeps the item order, so comparing the result checks the sequence as well as the set of modes.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// The alignment-mode editor and what every INS command editor shares.
class TestFusorEditors : public QObject
{
    Q_OBJECT

private slots:
    void interfaceAnswersById();
    void freshAlignmentEditor();
    void modesAndRangesByGeneration_data();
    void modesAndRangesByGeneration();
    void initialAzimuthLoad_data();
    void initialAzimuthLoad();
    void uncertaintyRangeCheck();
    void modeChangeShowsAzimuthRow();
    void helpBalloonAlignment();
};

// Reaches the editor as a plain QObject, the way a host does that knows only the interface. Both
// casts work through the interface id, so the literal below has to equal the id declared with the
// interface.
void TestFusorEditors::interfaceAnswersById()
{
    CAlignmentModeWidget editor;
    QObject* object = &editor;
    auto* byId = qobject_cast<IAbstractFusorCommandWidget*>(object);
    QVERIFY(byId);
    QVERIFY(object->qt_metacast("com.Orvane.Tarvik.IAbstractFusorCommandWidget/1.0"));
    QVERIFY(object->qt_metacast("CAlignmentModeWidget"));
    QCOMPARE(byId->commandId(), short(1214));
    // The command id is a default, not a constant: setting it through the interface must be
    // visible through the class too.
    byId->setCommandId(863);
    QCOMPARE(editor.commandId(), short(863));
}

void TestFusorEditors::freshAlignmentEditor()
{
    CAlignmentModeWidget editor;
    auto* combo = editor.findChild<QComboBox*>("comboBoxAlignmentMode");
    QCOMPARE(combo->currentText(), QStringLiteral("Automatic"));
    QCOMPARE(editor.alignmentMode(), eAlignmentAutomatic);
    // The editor is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the child itself was hidden.
    QVERIFY(editor.findChild<QLineEdit*>("editInitAzimuthValue")->isHidden());
    QVERIFY(editor.findChild<QLineEdit*>("editInitAzimuthUncert")->isHidden());
    QVERIFY(editor.findChild<QLabel*>("label_2")->isHidden());
    QVERIFY(editor.findChild<QLabel*>("errorLabel")->isHidden());

    // Index -1 clears the selection. The getter then falls back to Automatic instead of returning
    // something that is no mode.
    combo->setCurrentIndex(-1);
    QCOMPARE(editor.alignmentMode(), eAlignmentAutomatic);
}

void TestFusorEditors::modesAndRangesByGeneration_data()
{
    QTest::addColumn<QList<int>>("generations");
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<QString>("range");
    const QStringList common = {"Automatic", "Aided Static", "Aided Transfer", "Initial Azimuth", "Unaided"};
    // 0.0002778 is one arc second in degrees, 1/3600.
    QTest::newRow("generation 6") << QList<int>{1} << common << "Valid Range {0.0002778 - 45}";
    QTest::newRow("generation 7") << QList<int>{0} << (common + QStringList{"Static", "Kinematic"})
                                  << "Valid Range {1 - 25}";
    // Setting the same generation again must not append "Static" and "Kinematic" a second time.
    QTest::newRow("generation 7 twice") << QList<int>{0, 0} << (common + QStringList{"Static", "Kinematic"})
                                        << "Valid Range {1 - 25}";
}

void TestFusorEditors::modesAndRangesByGeneration()
{
    QFETCH(QList<int>, generations);
    QFETCH(QStringList, modes);
    QFETCH(QString, range);
    CAlignmentModeWidget editor;
    for (int generation : generations)
        editor.setGeneration(generation);
    QCOMPARE(comboTexts(editor.findChild<QComboBox*>("comboBoxAlignmentMode")), modes);
    // The range text follows the generation at once, although the label stays hidden until an
    // entry is refused.
    QCOMPARE(editor.findChild<QLabel*>("errorLabel")->text(), range);
}

void TestFusorEditors::initialAzimuthLoad_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("shownUncertainty");
    QTest::addColumn<float>("emittedUncertainty");
    // 0.0002778 lies below the generation 7 minimum of 1 and is raised to it; for generation 6 it
    // is exactly the minimum and passes unchanged.
    QTest::newRow("generation 7 lifts one arc second to 1") << 0 << "1.0000000" << 1.0f;
    QTest::newRow("generation 6 keeps one arc second") << 1 << "0.0002778" << 0.0002778f;
}

void TestFusorEditors::initialAzimuthLoad()
{
    QFETCH(int, generation);
    QFETCH(QString, shownUncertainty);
    QFETCH(float, emittedUncertainty);
    CAlignmentModeWidget editor;
    // Set before the data, because the lower limit used while loading comes from the generation.
    editor.setGeneration(generation);
    QSignalSpy spy(&editor, QOverload<CSetInitAzimuthLogData>::of(&CAlignmentModeWidget::dataChanged));
    CSetInitAzimuthLogData data;
    data.azimuth = 90.5;
    data.azimuthStdDev = 0.0002778f;
    editor.setInitAzimuthData(data);
    QCOMPARE(editor.findChild<QLineEdit*>("editInitAzimuthValue")->text(), QStringLiteral("90.5000000"));
    // The box holds the whole value it is given: it reads back unchanged.
    QCOMPARE(editor.findChild<QLineEdit*>("editInitAzimuthUncert")->text(), shownUncertainty);
    // Loading fills two boxes but reports one record, and that record already carries the raised
    // uncertainty, not the value passed in.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(qvariant_cast<CSetInitAzimuthLogData>(spy.at(0).at(0)).azimuthStdDev, emittedUncertainty);
    QCOMPARE(editor.initAzimuthData().azimuthStdDev, emittedUncertainty);
    QCOMPARE(editor.initAzimuthData().azimuth, 90.5);

    // A value with all seven decimals and two integer digits fits as well.
    data.azimuthStdDev = 24.5f;
    editor.setInitAzimuthData(data);
    QCOMPARE(editor.findChild<QLineEdit*>("editInitAzimuthUncert")->text(), QStringLiteral("24.5000000"));
}

// An entry outside the range has three effects that must stay in step: the range text appears,
// DisableSubmitButton carries true, and isEntryComplete() turns false.
void TestFusorEditors::uncertaintyRangeCheck()
{
    CAlignmentModeWidget editor;
    editor.setGeneration(0);
    // Shown because the checks below use isVisible(), which needs the parent window to be visible
    // as well.
    editor.show();
    editor.setAlignmentMode(eAlignmentInitialAzimuth);
    CSetInitAzimuthLogData azimuth;
    azimuth.azimuth = 90.5;
    azimuth.azimuthStdDev = 2.0f;
    editor.setInitAzimuthData(azimuth);
    auto* uncertainty = editor.findChild<QLineEdit*>("editInitAzimuthUncert");
    auto* error = editor.findChild<QLabel*>("errorLabel");
    QVERIFY(uncertainty->isVisible() && uncertainty->isEnabled());
    QSignalSpy disable(&editor, &CAlignmentModeWidget::DisableSubmitButton);

    uncertainty->clear();
    // Typed key by key: after "2" the entry is still inside 1 to 25, after "26" it is not. Several
    // signals may go out, so only the last one counts.
    QTest::keyClicks(uncertainty, "26");
    QVERIFY(!disable.isEmpty());
    QCOMPARE(disable.last().at(0).toBool(), true);
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Valid Range {1 - 25}"));

    uncertainty->clear();
    QTest::keyClicks(uncertainty, "2");
    QCOMPARE(disable.last().at(0).toBool(), false);
    QVERIFY(!error->isVisible());

    // Text that is no number counts as 0, below the range; "nan" and "inf",
    // which read as numbers, lie in no range either.
    for (const char* text : {"x", "nan", "inf"}) {
        // Each round starts from a valid "2", so the refusal is caused by the new text and is not
        // left over from the round before.
        uncertainty->clear();
        QTest::keyClicks(uncertainty, "2");
        QCOMPARE(disable.last().at(0).toBool(), false);
        uncertainty->clear();
        QTest::keyClicks(uncertainty, text);
        // Passes the text as the message, so a failure names the entry that caused it.
        QVERIFY2(disable.last().at(0).toBool(), text);
        QVERIFY2(error->isVisible(), text);
        QVERIFY2(!editor.isEntryComplete(), text);
    }

    // Another method needs no azimuth: the range text goes and Submit is
    // free again; back on the initial azimuth the refused entry counts again.
    editor.setAlignmentMode(eAlignmentAutomatic);
    QVERIFY(!error->isVisible());
    QCOMPARE(disable.last().at(0).toBool(), false);
    QVERIFY(editor.isEntryComplete());
    // The box still holds the last refused text, "inf". Changing the mode has to run the check
    // again, as no key is pressed.
    editor.setAlignmentMode(eAlignmentInitialAzimuth);
    QVERIFY(error->isVisible());
    QCOMPARE(disable.last().at(0).toBool(), true);
}

// Selecting a mode reports it even when nothing changes in the box, while the azimuth record is
// reported only once there are values to report.
void TestFusorEditors::modeChangeShowsAzimuthRow()
{
    CAlignmentModeWidget editor;
    editor.setGeneration(1);
    QSignalSpy modes(&editor, QOverload<FUSOR_ALIGNMENT_MODE>::of(&CAlignmentModeWidget::dataChanged));
    QSignalSpy records(&editor, QOverload<CSetInitAzimuthLogData>::of(&CAlignmentModeWidget::dataChanged));
    editor.setEditable(false);
    editor.setAlignmentMode(eAlignmentInitialAzimuth);
    auto* azimuth = editor.findChild<QLineEdit*>("editInitAzimuthValue");
    QVERIFY(!azimuth->isHidden());
    QVERIFY(azimuth->isEnabled()); // the mode decides, also after setEditable(false)
    QCOMPARE(qvariant_cast<FUSOR_ALIGNMENT_MODE>(modes.last().at(0)), eAlignmentInitialAzimuth);
    QCOMPARE(modes.count(), 2);   // from the index change and from the setter
    QCOMPARE(records.count(), 0); // empty inputs are no azimuth, not 0

    // A mode no item carries changes nothing but is still reported.
    editor.setAlignmentMode(eAlignmentKinematic);
    QCOMPARE(editor.alignmentMode(), eAlignmentInitialAzimuth);
    QCOMPARE(qvariant_cast<FUSOR_ALIGNMENT_MODE>(modes.last().at(0)), eAlignmentKinematic);

    // The azimuth validator refuses values beyond +-360.
    QString text = QStringLiteral("361");
    // validate() takes the text and the cursor position by reference and may change them, so both
    // need to be variables.
    int pos = 3;
    // Intermediate is accepted here too: a validator may let such text stand while typing, as long
    // as it never counts as finished.
    QVERIFY(azimuth->validator()->validate(text, pos) != QValidator::Acceptable);
    text = QStringLiteral("-359.1234567");
    pos = text.size();
    QCOMPARE(azimuth->validator()->validate(text, pos), QValidator::Acceptable);
}

void TestFusorEditors::helpBalloonAlignment()
{
    CAlignmentModeWidget editor;
    editor.setGeneration(1);
    QSignalSpy show(&editor, &CFusorCommandWidget::toShowHelpDialogBesideButton);
    auto* button = editor.findChild<QToolButton*>("ALignModeHelpBtn");
    button->click();
    QCOMPARE(show.count(), 1);
    CCommandHelpDialog* dialog = editor.helpDialog();
    // Without a parent the balloon is a window of its own and is not clipped to the editor.
    QVERIFY(!dialog->parentWidget());
    // The variant stores the dialog pointer itself, so constData() is the address of that pointer
    // and has to be read through once more.
    QCOMPARE(*static_cast<CCommandHelpDialog* const*>(show.at(0).at(1).constData()), dialog);
    QVERIFY(dialog->text().contains(QStringLiteral("0.0002778 to 45")));
    // The height is made to fit the text: nine lines of the dialog's font for generation 6,
    // sixteen for the longer generation 7 text.
    const int nineLines = dialog->height();
    QCOMPARE(nineLines, QFontMetrics(dialog->font()).height() * 9);

    button->click(); // unchecked: hidden
    QVERIFY(!dialog->isVisible());
    // Changed while the balloon is closed; the next click must open it with the new text and
    // height, not those of the first opening.
    editor.setGeneration(0);
    button->click();
    QCOMPARE(dialog->height(), QFontMetrics(dialog->font()).height() * 16);
    QVERIFY(dialog->text().contains(QStringLiteral("1 to 25")));
}

QTEST_MAIN(TestFusorEditors)
#include "tst_fusoreditors.moc"
