/*
 * Tests the interference settings controls by working their boxes, keys and buttons and watching
 * their signals with QSignalSpy. Two paths are kept apart: a value put in by a setter must show
 * without a signal, while a value entered as a user would enter it must go out. One test follows
 * the interval further, through InterferenceAdapter to the bytes of the command it requests. A
 * signal may arrive after the change that caused it, so its presence is awaited with QTRY_COMPARE
 * and silence is checked after the event loop has run.
 */
#include "CInterferenceSettingsWidget.h"
#include "InterferenceAdapter.h"
#include "InterferenceFrames.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

// Qt Test runs the private slots in the order declared and feeds a slot from the one with the same
// name plus _data, so the two names must change together. The class has no members: each test
// builds its own widget, and for a data-driven test that happens again for each row.
class TestInterferenceSettings : public QObject
{
    Q_OBJECT

private slots:
    void intervalSetSilentlyThenUserChangeEmits();
    void intervalInitialTextDiffersFromFormatted();
    void intervalTypedUnderACommaLocaleGoesOutAsItsPeriod_data();
    void intervalTypedUnderACommaLocaleGoesOutAsItsPeriod();
    void fftSizeSetterSilentUserChoiceOnce();
    void averagingSetterSilentUserChangeEmits();
    void controlRanges();
    void typedValueGoesOutOnceEntered_data();
    void typedValueGoesOutOnceEntered();
    void reportedValuesShowAsTheReceiverHasThem_data();
    void reportedValuesShowAsTheReceiverHasThem();
    void currentFFTSizeTable_data();
    void currentFFTSizeTable();
    void graphOptionsEnableOnlyKnownIds();
    void popupCancelEmitsAndStaysOpen();
};

void TestInterferenceSettings::intervalSetSilentlyThenUserChangeEmits()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    // 0.5 is exact in a float, so the box's double can be compared with 0.5 directly. The text has
    // two decimals even though one would do.
    w.setPSDUpdateInterval(0.5f);
    QCoreApplication::processEvents();
    QCOMPARE(w.lastIntervalText(), QStringLiteral("0.50"));
    QCOMPARE(w.psdSpinBox()->value(), 0.5);
    QCOMPARE(spy.count(), 0);
    w.psdSpinBox()->setValue(0.55);
    QTRY_COMPARE(spy.count(), 1);
    // The signal carries seconds that the test reads as a float, so the expected value is written
    // 0.55f; 0.55 has no exact binary form.
    QCOMPARE(spy.at(0).at(0).toFloat(), 0.55f);
}

void TestInterferenceSettings::intervalInitialTextDiffersFromFormatted()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    // 0.2f is really slightly more than 0.2; the text must come from rounding to two decimals,
    // "0.20", and not from printing the float in full.
    w.setPSDUpdateInterval(0.2f);
    QCoreApplication::processEvents();
    QCOMPARE(w.lastIntervalText(), QStringLiteral("0.20"));
    QCOMPARE(spy.count(), 0);
}

// Typed into the interval field, a value is read as the user means it: a
// point or a comma is the decimal separator of a number of seconds, in either
// locale (under de_DE a point is no thousands separator here, "0.5" is never
// 5 s). What cannot be an interval of two decimals is refused as typed and
// the period in force stays. The receiver is asked for the period, in ms.
void TestInterferenceSettings::intervalTypedUnderACommaLocaleGoesOutAsItsPeriod_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("periodMs");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The period is the typed number of seconds times 1000: "0,35" gives 350 ms. The shown column
    // is the text before Return, still with the separator that was typed.
    QTest::newRow("de comma") << german << "0,35" << "0,35" << 350;
    QTest::newRow("de 0,5") << german << "0,5" << "0,5" << 500;
    QTest::newRow("de point") << german << "0.5" << "0.5" << 500;
    QTest::newRow("de point two decimals") << german << "2.25" << "2.25" << 2250;
    QTest::newRow("de point leading") << german << ".75" << ".75" << 750;
    // "1.000" is no thousand: the third decimal is refused, one second stays.
    QTest::newRow("de no group separator") << german << "1.000" << "1.00" << 1000;
    // The maximum is 100 s, so "15" is accepted and the last 0, which would make 150, is refused;
    // what is left goes out as 15000 ms.
    QTest::newRow("de above maximum refused") << german << "150" << "15" << 15000;
    QTest::newRow("en point") << english << "0.5" << "0.5" << 500;
    QTest::newRow("en comma") << english << "0,5" << "0,5" << 500;
    // Refusing a key does not end the typing: the second point is dropped, the 5 after it is still
    // taken as the second decimal, and "1.55" results.
    QTest::newRow("en second separator refused") << english << "1.5.5" << "1.55" << 1550;
}

void TestInterferenceSettings::intervalTypedUnderACommaLocaleGoesOutAsItsPeriod()
{
    using namespace InterferenceFrames;
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, periodMs);
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back at the end. The new default has to be set before the widget is built, because a widget
    // takes its locale from it, and the inner block destroys the widget before the old one
    // returns.
    const QLocale previous;
    QLocale::setDefault(locale);
    {
        CInterferenceSettingsWidget w;
        InterferenceAdapter adapter;
        adapter.takeMessage(chanConfigFrame({1}));
        adapter.setCurrentView(eLargeTile);
        adapter.setCurrentTab(CGPSDataHelper::eL1Band);
        adapter.setCurrentDataSource({CGPSDataHelper::ePREDECIMATION});
        adapter.takeMessage(filtTableFrame({{CGPSDataHelper::eGPSL1, 0}}));
        // The queued connection runs the adapter's slot only when the event loop turns, which is
        // why the period is awaited below. The spy on the same signal is connected directly and
        // has its entry by then.
        connect(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged, &adapter,
                &InterferenceAdapter::setSAUpdateInterval, Qt::QueuedConnection);
        QSignalSpy interval(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
        QSignalSpy sent(&adapter, &InterferenceAdapter::esABBCommandRequest);

        w.show();
        // The keys go to the line edit inside the spin box, so they pass the box's validation one
        // by one as they do for a user. The old text is selected first so that the first key
        // replaces it.
        QLineEdit* edit = w.psdSpinBox()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(w.psdSpinBox()->text(), shown);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(adapter.updatePeriod(), periodMs);
        QVERIFY(!interval.isEmpty());
        // The spy is itself a list; qAsConst keeps the loop from detaching it, that is, from
        // copying it just to read it.
        for (const QList<QVariant>& call : qAsConst(interval))
            QVERIFY2(call.at(0).toFloat() > 0.0f, "an interval read as 0");
        // Rounded, not cut off: a float cannot hold 0.35 exactly, and a product just under 350
        // would otherwise turn into 349.
        QCOMPARE(qRound(interval.last().at(0).toFloat() * 1000), periodMs);
        adapter.onSATimerHit();
        QCOMPARE(sent.count(), 1);
        // toLatin1 gives one byte for each character, so offsets into the command hold for the
        // array too. The period is read as a little-endian 32-bit number at byte 28 + 8 = 36; for
        // "0,35" it must be 350.
        const QByteArray command = sent.last().at(0).toString().toLatin1();
        QCOMPARE(qFromLittleEndian<quint32>(command.constData() + 28 + 8), quint32(periodMs));
        // Once the edit is done the field shows the value in the locale's own form.
        QCOMPARE(w.psdSpinBox()->text(), locale.toString(periodMs / 1000.0, 'f', 2));
    }
    QLocale::setDefault(previous);
}

void TestInterferenceSettings::fftSizeSetterSilentUserChoiceOnce()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esFFTSizeValueChanged);
    w.setFFTSize(1);
    // Two reports in a row with no event loop between them: the last one counts, and neither may
    // come out as a user's choice.
    w.setFFTSize(3);
    QCoreApplication::processEvents();
    QCOMPARE(w.fftComboBox()->currentIndex(), 3);
    QCOMPARE(spy.count(), 0);
    w.fftComboBox()->setCurrentText(QStringLiteral("64"));
    QTRY_COMPARE(spy.count(), 1);
    // The signal carries the position in the list, not the number shown: "64" is entry 6, as 1 <<
    // 6 = 64.
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    // Choosing the entry already in force is no change and must not send again. The events are
    // processed before counting, so that a late second signal would be seen.
    w.fftComboBox()->setCurrentText(QStringLiteral("64"));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void TestInterferenceSettings::averagingSetterSilentUserChangeEmits()
{
    CInterferenceSettingsWidget w;
    QSignalSpy time(&w, &CInterferenceSettingsWidget::esTimeAvgValueChanged);
    QSignalSpy sub(&w, &CInterferenceSettingsWidget::esSubCarrierAvgValueChanged);
    w.setTimeAveraging(10);
    w.setTimeAveraging(20);
    w.setSubCarrierAveraging(5);
    QCoreApplication::processEvents();
    QCOMPARE(w.timeAvgSpinBox()->value(), 20);
    QCOMPARE(w.subCarrierSpinBox()->value(), 5);
    QCOMPARE(time.count(), 0);
    QCOMPARE(sub.count(), 0);
    // One step away from the reported 20 and 5, so that both boxes really change; setting a spin
    // box to the value it has emits nothing.
    w.timeAvgSpinBox()->setValue(21);
    w.subCarrierSpinBox()->setValue(6);
    QTRY_COMPARE(time.count(), 1);
    QTRY_COMPARE(sub.count(), 1);
    QCOMPARE(time.at(0).at(0).toInt(), 21);
    QCOMPARE(sub.at(0).at(0).toInt(), 6);
}

void TestInterferenceSettings::controlRanges()
{
    CInterferenceSettingsWidget w;
    // setValue pulls a number outside the range to the nearest bound. With no report from the
    // receiver, time averaging runs from 0 to 50, sub-carrier averaging up to 30 and the interval
    // from 0.05 to 100 s.
    w.timeAvgSpinBox()->setValue(-3);
    QCOMPARE(w.timeAvgSpinBox()->value(), 0);
    w.timeAvgSpinBox()->setValue(51);
    QCOMPARE(w.timeAvgSpinBox()->value(), 50);
    w.subCarrierSpinBox()->setValue(31);
    QCOMPARE(w.subCarrierSpinBox()->value(), 30);
    w.psdSpinBox()->setValue(0.01);
    QCOMPARE(w.psdSpinBox()->value(), 0.05);
    w.psdSpinBox()->setValue(200);
    QCOMPARE(w.psdSpinBox()->value(), 100.0);
}

// A number typed into a box goes out once, when it is entered: never the
// digits on the way to it ("2" on the way to "25"), each of which would
// change the receiver's analysis.
void TestInterferenceSettings::typedValueGoesOutOnceEntered_data()
{
    QTest::addColumn<int>("box");   // 0 interval, 1 time averaging, 2 sub-carrier averaging
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("sent");
    QTest::newRow("interval") << 0 << "12.5" << 12.5;
    QTest::newRow("time averaging") << 1 << "25" << 25.0;
    QTest::newRow("sub-carrier averaging") << 2 << "15" << 15.0;
}

void TestInterferenceSettings::typedValueGoesOutOnceEntered()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(double, sent);
    CInterferenceSettingsWidget w;
    QSignalSpy interval(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    QSignalSpy time(&w, &CInterferenceSettingsWidget::esTimeAvgValueChanged);
    QSignalSpy sub(&w, &CInterferenceSettingsWidget::esSubCarrierAvgValueChanged);
    // The interval box and the averaging boxes have different classes, and a conditional
    // expression needs one common type, hence the casts to the base class.
    QAbstractSpinBox* spin = box == 0 ? static_cast<QAbstractSpinBox*>(w.psdSpinBox())
                           : box == 1 ? static_cast<QAbstractSpinBox*>(w.timeAvgSpinBox())
                                      : static_cast<QAbstractSpinBox*>(w.subCarrierSpinBox());
    QSignalSpy& spy = box == 0 ? interval : box == 1 ? time : sub;
    w.show();
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::qWait(50);
    // The sum over the three spies also catches a signal sent by the wrong box. The wait before it
    // gives a queued signal the time to arrive.
    QCOMPARE(interval.count() + time.count() + sub.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(spy.count(), 1);
    // 12.5, 25 and 15 are exact in a float as well as in a double, so one comparison serves the
    // interval and the whole-number boxes.
    QCOMPARE(spy.at(0).at(0).toDouble(), sent);
    QTest::qWait(50);
    QCOMPARE(interval.count() + time.count() + sub.count(), 1);
    // The arrows still send each step.
    QTest::keyClick(edit, Qt::Key_Up);
    QTRY_COMPARE(spy.count(), 2);
}

// The receiver's settings show as it reports them, at the bounds the boxes
// offer and past them; the bound itself can then be chosen, and a report
// inside the range gives each box its own range back.
void TestInterferenceSettings::reportedValuesShowAsTheReceiverHasThem_data()
{
    QTest::addColumn<int>("timeAveraging");
    QTest::addColumn<int>("subCarrierAveraging");
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<QString>("intervalText");
    QTest::newRow("at the bounds") << 50 << 30 << 100000 << "100.00";
    QTest::newRow("at the lower bounds") << 0 << 0 << 50 << "0.05";
    // Each value lies one step past its box's maximum. A box that clamped the report would show
    // 50, 30 and 100.00, which is not what the receiver runs with.
    QTest::newRow("one past the bounds") << 51 << 31 << 100050 << "100.05";
    // 20 ms is under the shortest interval that can be chosen, 50 ms, and must still read 0.02.
    QTest::newRow("below the shortest interval") << 0 << 0 << 20 << "0.02";
}

void TestInterferenceSettings::reportedValuesShowAsTheReceiverHasThem()
{
    QFETCH(int, timeAveraging);
    QFETCH(int, subCarrierAveraging);
    QFETCH(int, periodMs);
    QFETCH(QString, intervalText);
    CInterferenceSettingsWidget w;
    QSignalSpy time(&w, &CInterferenceSettingsWidget::esTimeAvgValueChanged);
    QSignalSpy sub(&w, &CInterferenceSettingsWidget::esSubCarrierAvgValueChanged);
    QSignalSpy interval(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    w.setTimeAveraging(timeAveraging);
    w.setSubCarrierAveraging(subCarrierAveraging);
    w.setPSDUpdateInterval(float(periodMs) / 1000.0f);
    // Checked before the events are processed: the setters have to update the boxes at once, not
    // on a later turn of the loop.
    QCOMPARE(w.timeAvgSpinBox()->value(), timeAveraging);
    QCOMPARE(w.subCarrierSpinBox()->value(), subCarrierAveraging);
    QCOMPARE(w.psdSpinBox()->text(), intervalText);
    QCoreApplication::processEvents();
    QCOMPARE(time.count() + sub.count() + interval.count(), 0);
    // The bound can be chosen from a value past it.
    if (timeAveraging > 50) {
        // Going from 51 to 50 is a real change and must be sent. The row that already reports 50
        // is left out by the condition, since setting 50 again would emit nothing.
        w.timeAvgSpinBox()->setValue(50);
        w.subCarrierSpinBox()->setValue(30);
        QTRY_COMPARE(time.count(), 1);
        QTRY_COMPARE(sub.count(), 1);
        QCOMPARE(time.at(0).at(0).toInt(), 50);
        QCOMPARE(sub.at(0).at(0).toInt(), 30);
    }
    // Holds for the 20 ms row alone. At 50 ms the box already shows 0.05, so choosing it would be
    // no change and no signal would follow.
    if (periodMs < 50) {
        w.psdSpinBox()->setValue(0.05);
        QTRY_COMPARE(interval.count(), 1);
        QCOMPARE(interval.at(0).at(0).toFloat(), 0.05f);
    }
    // A report inside the range: the boxes offer their own ranges again.
    w.setTimeAveraging(20);
    w.setSubCarrierAveraging(5);
    w.setPSDUpdateInterval(0.5f);
    // The range stretched for an outlying report must not stay: after 51 and 20 the maximum is 50
    // again, so 51 can no longer be chosen.
    QCOMPARE(w.timeAvgSpinBox()->maximum(), 50);
    QCOMPARE(w.subCarrierSpinBox()->maximum(), 30);
    QCOMPARE(w.psdSpinBox()->minimum(), 0.05);
    QCOMPARE(w.psdSpinBox()->maximum(), 100.0);
}

void TestInterferenceSettings::currentFFTSizeTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    // The row is named after the size, but both columns hold the index: the row "8" selects entry
    // 3 and expects the enum value 3. The enum therefore has to follow the order of the list.
    for (int i = 0; i <= 6; ++i)
        QTest::newRow(qPrintable(QString::number(1 << i))) << i << i;
}

void TestInterferenceSettings::currentFFTSizeTable()
{
    QFETCH(int, index);
    QFETCH(int, size);
    CInterferenceSettingsWidget w;
    w.setFFTSize(index);
    QCOMPARE(int(w.currentFFTSize()), size);
}

void TestInterferenceSettings::graphOptionsEnableOnlyKnownIds()
{
    CCustomGraphOptionsBtnGroup g;
    QSignalSpy spy(&g, &CCustomGraphOptionsBtnGroup::buttonClicked);
    g.setButtonEnabled(CGPSDataHelper::eZoomClear, false);
    g.setButtonEnabled(CGPSDataHelper::eZoomPrevious, false);
    // Of the three ids, Zoom Clear has its button at position 3. The other two must neither fail
    // nor switch off one of the buttons 0 to 2.
    g.setButtonEnabled(CGPSDataHelper::eUnknownButton, false);
    for (int id = 0; id <= 2; ++id)
        QVERIFY(g.button(id)->isEnabled());
    QVERIFY(!g.button(3)->isEnabled());
    QCOMPARE(g.button(3)->toolTip(), QStringLiteral("Zoom Clear"));
    // click() does nothing on a disabled button, so this also proves that button 1 still works.
    // The signal comes at once and carries the id.
    g.button(1)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

void TestInterferenceSettings::popupCancelEmitsAndStaysOpen()
{
    CInterferencePopUp popup;
    popup.setText(QStringLiteral("WARNING: Data Rate"));
    // Having no body is allowed, and a real one can follow it. Setting the body makes it a child
    // of popup.body(), so the popup deletes it and the test does not.
    popup.setBodyWidget(nullptr);
    auto* body = new QWidget;
    popup.setBodyWidget(body);
    QCOMPARE(body->parentWidget(), popup.body());
    popup.show();
    QSignalSpy spy(&popup, &CInterferencePopUp::esButtonClicked);
    popup.button(1)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // The button only reports its id; closing the popup is left to whoever listens to the signal.
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.text(), QStringLiteral("WARNING: Data Rate"));
}

// Creates a QApplication, which the widgets need. The .moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestInterferenceSettings)
#include "tst_interferencefullviewsettings.moc"
