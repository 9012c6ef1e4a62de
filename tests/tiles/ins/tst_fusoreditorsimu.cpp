/*
 * Exercises CConnectImuDataWidget, the editor for an IMU's port and type, through its setters and
 * through child widgets looked up by object name. A QSignalSpy on dataChanged records what the
 * editor reports, and the helpers turn combo entries and recorded signals into plain values to
 * compare. Each test builds its own editor, so no state passes between tests, but within a test
 * the steps build on one another and their order matters. Renaming a child widget makes findChild
 * return null, and the test then crashes instead of failing cleanly.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "CConnectImuDataWidget.h"

namespace {

// Codes come back in display order, so a comparison against a literal list pins the order of the
// entries as well as their presence.
QList<int> comboCodes(const QComboBox* combo)
{
    QList<int> codes;
    for (int i = 0; i < combo->count(); ++i)
        codes << combo->itemData(i).toInt();
    return codes;
}

// Works only while the combo keeps its default kind of model: for another model the cast gives
// null and the loop would dereference it. An entry counts when it is both enabled and selectable.
QList<int> selectableCodes(const QComboBox* combo)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    QList<int> codes;
    for (int i = 0; i < combo->count(); ++i) {
        if (model->item(i)->isEnabled() && model->item(i)->isSelectable())
            codes << combo->itemData(i).toInt();
    }
    return codes;
}

// The payload is the signal's first argument. The index must lie inside the spy, so callers check
// or derive it from count(); a payload of another type would come back as a default-constructed
// record.
CConnectIMUData record(const QSignalSpy& spy, int at)
{
    return qvariant_cast<CConnectIMUData>(spy.at(at).at(0));
}

} // namespace

class TestFusorEditorsImu : public QObject
{
    Q_OBJECT

private slots:
    void freshEditor();
    void supportedTypesByGrade_data();
    void supportedTypesByGrade();
    void loadValues();
    void otherText_data();
    void otherText();
    void otherTextFromHost();
    void portsAndEditable();
};

void TestFusorEditorsImu::freshEditor()
{
    CConnectImuDataWidget editor;
    QCOMPARE(editor.commandId(), short(1428));
    auto* types = editor.findChild<QComboBox*>("comboBoxIMUType");
    QCOMPARE(comboCodes(types),
             (QList<int>{0, 28, 31, 32, 56, 61, 16, 41, 62, 58, 11, 12, 27, 33, 52, 13, 8, 26}));
    QCOMPARE(types->itemText(0), QStringLiteral("Other"));
    QCOMPARE(types->itemText(types->findData(16)), QStringLiteral("KVH DRQ IMU"));
    QCOMPARE(types->currentText(), QStringLiteral("Other"));
    // The editor is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the widget itself was explicitly hidden.
    QVERIFY(!editor.findChild<QLineEdit*>("otherIMUtextbox")->isHidden());
    QVERIFY(editor.findChild<QLabel*>("imuTypeError")->isHidden());
    QCOMPARE(comboCodes(editor.findChild<QComboBox*>("comboBoxIMUPort")), (QList<int>{1, 2, 3}));
    QCOMPARE(editor.connectImuData().port, 1);
    QCOMPARE(editor.connectImuData().type, 0);
    QVERIFY(!editor.isImuTypeValid()); // "Other" without a name
}

void TestFusorEditorsImu::supportedTypesByGrade_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QList<int>>("selectable");
    // Grade 1 allows the first ten codes of the full list and grade 2 the first fifteen, while
    // grade 5 leaves only "Other". Code 13 is in none of the three lists, which the test relies
    // on.
    QTest::newRow("grade 1") << 1 << QList<int>{0, 28, 31, 32, 56, 61, 16, 41, 62, 58};
    QTest::newRow("grade 2") << 2 << QList<int>{0, 28, 31, 32, 56, 61, 16, 41, 62, 58, 11, 12, 27, 33, 52};
    QTest::newRow("grade 5") << 5 << QList<int>{0};
}

void TestFusorEditorsImu::supportedTypesByGrade()
{
    QFETCH(int, grade);
    QFETCH(QList<int>, selectable);
    CConnectImuDataWidget editor;
    // Selects a type that every row then disables, to show that restricting the list does not
    // change a selection already made.
    editor.setConnectImuData(1, 13);
    editor.setSupportedImuTypes(grade);
    auto* types = editor.findChild<QComboBox*>("comboBoxIMUType");
    QCOMPARE(selectableCodes(types), selectable);
    QCOMPARE(editor.connectImuData().type, 13); // the selection stays
    // Grade 0 lifts the restriction, so all 18 entries become selectable again.
    editor.setSupportedImuTypes(0);
    QCOMPARE(selectableCodes(types).size(), 18);
}

void TestFusorEditorsImu::loadValues()
{
    CConnectImuDataWidget editor;
    QSignalSpy spy(&editor, &CConnectImuDataWidget::dataChanged);
    // A listed type: selected and reported as given; a port the list lacks
    // is shown as given.
    editor.setConnectImuData(19, 31);
    QCOMPARE(editor.connectImuData().type, 31);
    QCOMPARE(editor.connectImuData().port, 19);
    // The fresh list holds ports 1, 2 and 3 only; 19 is still accepted and displayed under its
    // port name, COM4.
    QCOMPARE(editor.findChild<QComboBox*>("comboBoxIMUPort")->currentText(), QString("COM4"));
    // Port and type travel in one record, so the last one must carry both new values whichever of
    // them changed last.
    QCOMPARE(record(spy, spy.count() - 1).port, 19);
    QCOMPARE(record(spy, spy.count() - 1).type, 31);
    QVERIFY(editor.findChild<QLineEdit*>("otherIMUtextbox")->isHidden());

    // Type 0 never selects "Other" by value and reports nothing of its own.
    spy.clear();
    editor.setConnectImuData(2, 0);
    QCOMPARE(editor.connectImuData().type, 31);
    QCOMPARE(editor.connectImuData().port, 2);
    QCOMPARE(spy.count(), 1); // the port change only
    QCOMPARE(record(spy, 0).port, 2);

    // A type change reports twice: the index, then the free-text check.
    spy.clear();
    editor.setDefaultImuType(16);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(record(spy, 1).type, 16);
    // Zero is ignored here just as in setConnectImuData, so the 16 set before it remains.
    editor.setDefaultImuType(0);
    QCOMPARE(editor.connectImuData().type, 16);
}

void TestFusorEditorsImu::otherText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("errorShown");
    // Validity and the error label are separate columns because they differ for the empty text: it
    // is not valid, yet no error is shown.
    QTest::newRow("a name") << "My IMU 9" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("unknown") << "unknown" << false << true;
    QTest::newRow("UNKNOWN") << "UNKNOWN" << false << true;
    QTest::newRow("comma adds a field") << "A,B" << false << true;
    QTest::newRow("semicolon") << "A;B" << false << true;
    QTest::newRow("asterisk ends the line") << "A*B" << false << true;
    QTest::newRow("line break") << "A\r\nLOG X" << false << true;
    QTest::newRow("tab") << "A\tB" << false << true;
}

void TestFusorEditorsImu::otherText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, errorShown);
    CConnectImuDataWidget editor;
    QSignalSpy spy(&editor, &CConnectImuDataWidget::dataChanged);
    auto* box = editor.findChild<QLineEdit*>("otherIMUtextbox");
    // A line edit signals a change only when its text differs. Going through "x" first makes the
    // following setText a real change in the "empty" row too, where the box would otherwise go
    // from empty to empty.
    box->setText(QStringLiteral("x"));
    box->setText(text);
    QCOMPARE(editor.isImuTypeValid(), valid);
    QCOMPARE(!editor.findChild<QLabel*>("imuTypeError")->isHidden(), errorShown);
    QVERIFY(!spy.isEmpty());
    QCOMPARE(editor.otherImuText(), text);

    // A listed type is always valid and has no free text.
    editor.setConnectImuData(1, 28);
    QVERIFY(editor.isImuTypeValid());
    QVERIFY(editor.otherImuText().isEmpty());
    QVERIFY(editor.findChild<QLabel*>("imuTypeError")->isHidden());
}

void TestFusorEditorsImu::otherTextFromHost()
{
    CConnectImuDataWidget editor;
    // Starts from a listed type, so an unwanted switch to "Other" would show up as type 0.
    editor.setConnectImuData(1, 28);
    QSignalSpy spy(&editor, &CConnectImuDataWidget::dataChanged);
    // Neither call may touch the selection: an empty text is ignored, and so is the name of a
    // listed type. The name given belongs to code 16, yet the type stays 28 and nothing is
    // reported.
    editor.setOtherImuText(QString());
    editor.setOtherImuText(QStringLiteral("KVH DRQ IMU"));
    QCOMPARE(editor.connectImuData().type, 28);
    QVERIFY(spy.isEmpty());

    // A text that matches no listed type switches to "Other" and fills the box, even when the text
    // itself is not acceptable; the error label then shows it.
    editor.setOtherImuText(QStringLiteral("unknown"));
    QCOMPARE(editor.connectImuData().type, 0);
    QCOMPARE(editor.findChild<QLineEdit*>("otherIMUtextbox")->text(), QStringLiteral("unknown"));
    QVERIFY(!editor.isImuTypeValid());
    QVERIFY(!editor.findChild<QLabel*>("imuTypeError")->isHidden());
    const int fromSelection = spy.count();
    QCOMPARE(fromSelection, 2); // the selection change; the text itself is not reported

    // "Other" is already selected, so there is no selection change to report and the count stays
    // at 2, although text and validity are updated.
    editor.setOtherImuText(QStringLiteral("Custom IMU"));
    QCOMPARE(spy.count(), fromSelection);
    QCOMPARE(editor.otherImuText(), QStringLiteral("Custom IMU"));
    QVERIFY(editor.isImuTypeValid());
    QVERIFY(editor.findChild<QLabel*>("imuTypeError")->isHidden());
}

void TestFusorEditorsImu::portsAndEditable()
{
    CConnectImuDataWidget editor;
    // Replacing the list selects its first entry in the order given, so the port becomes 19 and
    // not the smaller 7.
    editor.setImuPorts({19, 7});
    auto* ports = editor.findChild<QComboBox*>("comboBoxIMUPort");
    QCOMPARE(ports->itemText(0), QStringLiteral("COM4"));
    QCOMPARE(editor.connectImuData().port, 19);
    // With no ports left there is nothing selected, which is reported as -1.
    editor.setImuPorts({});
    QCOMPARE(editor.connectImuData().port, -1);

    editor.setEditable(false);
    QVERIFY(!ports->isEnabled());
    QVERIFY(!editor.findChild<QComboBox*>("comboBoxIMUType")->isEnabled());
    // Locking the editor covers the two combos but leaves the free-text box enabled.
    QVERIFY(editor.findChild<QLineEdit*>("otherIMUtextbox")->isEnabled());
    // Unlocks everything first, so that the port lock is seen alone: it must disable the port
    // combo and leave the type combo usable.
    editor.setEditable(true);
    editor.setPortEditable(false);
    QVERIFY(!ports->isEnabled());
    QVERIFY(editor.findChild<QComboBox*>("comboBoxIMUType")->isEnabled());
}

// Supplies main() and runs the private slots. The class is declared in a source file, so moc's
// output has to be included after it.
QTEST_MAIN(TestFusorEditorsImu)
#include "tst_fusoreditorsimu.moc"
