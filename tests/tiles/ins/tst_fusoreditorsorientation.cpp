/*
 * Checks the editor that pairs an upward axis with a forward axis, where the choice of the first
 * limits the second. A user's choice is imitated by changing the upward combo, a host's by calling
 * the setters, and the two differ: the user's choice may move the forward axis, while the host's
 * forward axis is accepted as given. The pairs reported by orientationChanged are collected as
 * integers and compared with the label and combo contents.
 */
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "CSetImuOrientationWidget.h"

namespace {

// The texts follow combo order. Disabled entries stay in the combo, so its count does not change
// with the upward axis; the enabled flag alone tells what can be chosen.
QStringList enabledForward(const QComboBox* combo)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        if (model->item(i)->isEnabled())
            texts << combo->itemText(i);
    }
    return texts;
}

using Pair = QPair<int, int>;

// Flattens each report to (up, forward), so one comparison covers the number of reports, their
// order and their content.
QList<Pair> pairs(const QSignalSpy& spy)
{
    QList<Pair> values;
    for (const QList<QVariant>& call : spy)
        values << Pair(int(qvariant_cast<IMU_ORIENTATION_SWITCH>(call.at(0))),
                       int(qvariant_cast<IMU_FORWARD_ORIENTATION_SWITCH>(call.at(1))));
    return values;
}

} // namespace

class TestFusorEditorsOrientation : public QObject
{
    Q_OBJECT

private slots:
    void freshEditor();
    void choosingUpAxis_data();
    void choosingUpAxis();
    void loadFromHost();
};

void TestFusorEditorsOrientation::freshEditor()
{
    CSetImuOrientationWidget editor;
    QCOMPARE(editor.commandId(), short(567));
    QCOMPARE(editor.upAxis(), eImuUpPosZ);
    QCOMPARE(editor.findChild<QLabel*>("forwardAxisLabel")->text(), QStringLiteral("Z Axis Up"));
    auto* forward = editor.findChild<QComboBox*>("comboBoxForwardAxis");
    QVERIFY(forward->isHidden());
    // Forward code 1 is the starting point that choosingUpAxis relies on when it decides whether
    // the forward axis moved.
    QCOMPARE(forward->currentData().toInt(), 1);
    QCOMPARE(enabledForward(forward),
             (QStringList{"+X Axis Forward", "+Y Axis Forward", "-X Axis Forward", "-Y Axis Forward"}));
    QCOMPARE(editor.findChild<QComboBox*>("comboBoxUpwardAxis")->count(), 6);
}

void TestFusorEditorsOrientation::choosingUpAxis_data()
{
    QTest::addColumn<int>("upAxis");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("forward");
    // Both directions along the upward axis are disabled, whichever way it points. The last column
    // is the forward code expected afterwards, and it is not simply the first free entry: "X Axis
    // Up" gives 2, "X Axis Down" 1. "Z Axis Up" has no row because a fresh editor already shows
    // it.
    QTest::newRow("1") << 1 << "X Axis Up" << QStringList{"+X Axis Forward", "-X Axis Forward"} << 2;
    QTest::newRow("2") << 2 << "X Axis Down" << QStringList{"+X Axis Forward", "-X Axis Forward"} << 1;
    QTest::newRow("3") << 3 << "Y Axis Up" << QStringList{"+Y Axis Forward", "-Y Axis Forward"} << 0;
    QTest::newRow("4") << 4 << "Y Axis Down" << QStringList{"+Y Axis Forward", "-Y Axis Forward"} << 2;
    QTest::newRow("6") << 6 << "Z Axis Down" << QStringList{"+Z Axis Forward", "-Z Axis Forward"} << 0;
}

void TestFusorEditorsOrientation::choosingUpAxis()
{
    QFETCH(int, upAxis);
    QFETCH(QString, description);
    QFETCH(QStringList, disabled);
    QFETCH(int, forward);
    CSetImuOrientationWidget editor;
    QSignalSpy spy(&editor, &CSetImuOrientationWidget::orientationChanged);
    auto* up = editor.findChild<QComboBox*>("comboBoxUpwardAxis");
    // The row holds a code, not a position, so the index is looked up first.
    up->setCurrentIndex(up->findData(upAxis));
    QCOMPARE(editor.findChild<QLabel*>("forwardAxisLabel")->text(), description);
    auto* forwardCombo = editor.findChild<QComboBox*>("comboBoxForwardAxis");
    // The expected list is the full one minus the disabled entries, which keeps the combo's own
    // order.
    QStringList all;
    for (int i = 0; i < forwardCombo->count(); ++i)
        all << forwardCombo->itemText(i);
    for (const QString& text : disabled)
        all.removeOne(text);
    QCOMPARE(enabledForward(forwardCombo), all);
    QCOMPARE(forwardCombo->currentData().toInt(), forward);
    // Once when the forward axis stays (+Y before), twice when it moves.
    const QList<Pair> expected = forward == 1 ? QList<Pair>{Pair(upAxis, 1)}
                                              : QList<Pair>{Pair(upAxis, forward), Pair(upAxis, forward)};
    // Both reports of a move already carry the final forward axis. For up axis 1 that is (1, 2)
    // twice, never (1, 1) first.
    QCOMPARE(pairs(spy), expected);
}

void TestFusorEditorsOrientation::loadFromHost()
{
    CSetImuOrientationWidget editor;
    QSignalSpy spy(&editor, &CSetImuOrientationWidget::orientationChanged);
    editor.setUpAxis(eImuUpPosZ); // already shown
    // A code without an entry is ignored: no selection change and no report.
    editor.setUpAxis(IMU_ORIENTATION_SWITCH(9));
    QVERIFY(spy.isEmpty());

    // The host's forward axis stays, also one on the up axis.
    editor.setUpAxis(eImuUpPosX);
    editor.setForwardAxis(eImuForwardPosX);
    // Setting the upward axis to X reports as well, so only the last pair is compared. It is (1,
    // 0): forward code 0 is accepted although that entry is disabled for the user while X is up.
    QCOMPARE(pairs(spy).last(), Pair(1, 0));
    QCOMPARE(editor.upAxis(), eImuUpPosX);
    QCOMPARE(editor.findChild<QComboBox*>("comboBoxForwardAxis")->currentData().toInt(), 0);

    editor.setEditable(false);
    QVERIFY(!editor.findChild<QComboBox*>("comboBoxUpwardAxis")->isEnabled());
    QVERIFY(!editor.findChild<QComboBox*>("comboBoxForwardAxis")->isEnabled());
}

QTEST_MAIN(TestFusorEditorsOrientation)
#include "tst_fusoreditorsorientation.moc"
