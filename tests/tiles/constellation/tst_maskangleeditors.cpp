/*
 * Drives the two mask angle editors through their spin boxes, sliders and combo box, and checks
 * the commands that come out. A Recorder connected to an editor decodes each emitted command into
 * a code and an angle and notes when it arrived, so a test can check both content and timing. The
 * strip sends a first edit at once and later ones from a repeating check, while the large size's
 * editor sends each change directly. Angles set from outside must change what is shown without
 * causing a command. The time scale is shortened before each test and restored after it.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtEndian>

#include <limits>

#include "CConstellationMaskAngleWidget.h"
#include "CTimeScale.h"

namespace {

constexpr double kFastScale = 0.1; // the 1000 ms throttle runs in 100 ms
constexpr int kThrottleMs = 100;

struct Sent
{
    // This is the number carried in the command, which is not always the key used for supported
    // systems: BeiDou is listed under key 4 but goes out as 6.
    qint32 code;
    float angle;
};

Sent decode(const QString& command)
{
    // The command is binary data held in a QString, one byte per character. Latin-1 maps
    // characters 0 to 255 straight back to bytes, where UTF-8 would turn those above 127 into two
    // bytes and shift the offsets below.
    const QByteArray bytes = command.toLatin1();
    // The code starts at byte 28 and the angle follows it at byte 32, both little-endian. There is
    // no length check, so the command must hold at least 36 bytes.
    return {qFromLittleEndian<qint32>(bytes.constData() + 28),
            qFromLittleEndian<float>(bytes.constData() + 32)};
}

// Records every command an editor emits, with the time since the start.
struct Recorder
{
    QList<Sent> sent;
    QStringList raw;
    QList<qint64> times;
    QElapsedTimer clock;

    template <typename Editor>
    explicit Recorder(Editor* editor)
    {
        // The clock starts before the connection is made, so a recorded time is never shorter than
        // the time since the edit that started a throttle. Lower bounds on it therefore hold.
        clock.start();
        // The lambda writes through this, so a Recorder has to stay where it was built, and the
        // editor must not emit once the Recorder is gone.
        QObject::connect(editor, &Editor::sendecutoffcommand, [this](QString& command) {
            raw << command;
            sent << decode(command);
            times << clock.elapsed();
        });
    }
};

// Replaces the whole text, one key at a time. The box can change value on each key, so typing "10"
// into a box at 0 passes through 1 first.
void typeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// The full-view strip with its throttle and the large size's editor.
class TestMaskAngleEditors : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each test function and each data row, and cleanup also
    // runs after a failure, so the short throttle does not carry over.
    void init() { CTimeScale::setFactor(kFastScale); }
    void cleanup() { CTimeScale::setFactor(1.0); }

    void typedValuesGoOutAtOnceAndOnceMoreAfterTheLastChange()
    {
        CConstellationMaskAngleWidget editor;
        Recorder recorder(&editor);
        QSpinBox* gps = editor.spinBox(CConstellationMaskAngleWidget::eGpsRow);
        typeInto(gps, "1");
        // The box already holds 1, so the first key changes nothing and the second makes it 15.
        // That change falls inside the throttle started by the first edit, so there is still one
        // command just after typing.
        typeInto(gps, "15");
        QCOMPARE(gps->value(), 15);
        QCOMPARE(recorder.sent.size(), 1);
        QCOMPARE(recorder.sent.first().code, 0);
        QCOMPARE(recorder.sent.first().angle, 1.0f);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.sent.size(), 2, 10 * kThrottleMs);
        QCOMPARE(recorder.sent.last().angle, 15.0f);
        // The second command must have waited for the throttle. The limit is 90 ms rather than 100
        // because a timer may fire slightly early.
        QVERIFY(recorder.times.last() >= kThrottleMs * 9 / 10);
        // The whole message is compared, not only the decoded fields. The first two strings make
        // 28 bytes, then come the code 0 and the angle: 00 00 70 41 read as little-endian is
        // 0x41700000, which is 15.0f.
        const QByteArray expected = QByteArray::fromHex(
            "AA44121CC70600C00C00" "000000000000000000000000000000000000"
            "00000000" "00007041" "00000000" "851C1F1C");
        QCOMPARE(recorder.raw.last().toLatin1(), expected);
        QCOMPARE(editor.slider(CConstellationMaskAngleWidget::eGpsRow)->value(), 15);
        // A quiet check stops the throttle.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.isThrottling(), 10 * kThrottleMs);
        QCOMPARE(recorder.sent.size(), 2);
    }

    void aDraggedSliderSendsOnlyOnRelease()
    {
        CConstellationMaskAngleWidget editor;
        Recorder recorder(&editor);
        QSlider* galileo = editor.slider(CConstellationMaskAngleWidget::eGalRow);
        editor.setGalMaskAngle(5);
        // While the slider is held down, its values reach the spin box but not the receiver. The
        // seven steps from 6 to 12 therefore end in one command, sent when the slider is let go.
        galileo->setSliderDown(true);
        for (int value = 6; value <= 12; ++value)
            galileo->setValue(value);
        QCOMPARE(editor.spinBox(CConstellationMaskAngleWidget::eGalRow)->value(), 12);
        QVERIFY(recorder.sent.isEmpty());
        galileo->setSliderDown(false);
        QCOMPARE(recorder.sent.size(), 1);
        QCOMPARE(recorder.sent.first().code, 5);
        QCOMPARE(recorder.sent.first().angle, 12.0f);
    }

    void reportedAnglesAreShownAndNeverSentBack()
    {
        CConstellationMaskAngleWidget editor;
        Recorder recorder(&editor);
        // The fraction is dropped, so 7.9 is shown as 7. The shown and reported angles now differ,
        // and the resend check must not take that for an edit.
        editor.setReportedMaskAngle(CGPSDataHelper::eQZSSSystem, 7.9f);
        QCOMPARE(editor.spinBox(CConstellationMaskAngleWidget::eQzssRow)->value(), 7);
        QCOMPARE(editor.slider(CConstellationMaskAngleWidget::eQzssRow)->value(), 7);
        QVERIFY(recorder.sent.isEmpty());
        // A later GPS edit goes out, and the resend check sends GPS only.
        typeInto(editor.spinBox(CConstellationMaskAngleWidget::eGpsRow), "10");
        // Five throttle periods leave room for several checks, so a QZSS command caused by the 7
        // against 7.9 difference would turn up in the loop below.
        QTest::qWait(5 * kThrottleMs);
        QVERIFY(!recorder.sent.isEmpty());
        for (const Sent& sent : recorder.sent)
            QCOMPARE(sent.code, 0);
        QCOMPARE(recorder.sent.last().angle, 10.0f);
    }

    // A receiver's angle the editor cannot show as it is (beyond the range,
    // or no number) is still what the receiver has: the row shows its
    // nearest angle, and an edit of another system sends that system only.
    void reportedAnglesBeyondTheRangeAreNeverSentBack_data()
    {
        QTest::addColumn<float>("reported");
        QTest::addColumn<int>("shown");
        QTest::newRow("one past the top") << 91.0f << 90;
        // This value does not fit in an int, and converting such a float is undefined in C++, so
        // it has to be limited to the range before the conversion.
        QTest::newRow("far past the bottom") << -1.0e30f << -90;
        // 90.9 and -90.9 lose their fraction toward zero and so land on the ends of the range, 90
        // and -90.
        QTest::newRow("just under the top") << 90.9f << 90;
        QTest::newRow("just over the bottom") << -90.9f << -90;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 90;
        // NaN compares false with both ends of the range, so limiting alone does not settle it;
        // the expected angle is 0.
        QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << 0;
    }

    void reportedAnglesBeyondTheRangeAreNeverSentBack()
    {
        QFETCH(float, reported);
        QFETCH(int, shown);
        CConstellationMaskAngleWidget editor;
        Recorder recorder(&editor);
        editor.setReportedMaskAngle(CGPSDataHelper::eGPSSystem, reported);
        QCOMPARE(editor.spinBox(CConstellationMaskAngleWidget::eGpsRow)->value(), shown);
        QCOMPARE(editor.slider(CConstellationMaskAngleWidget::eGpsRow)->value(), shown);
        typeInto(editor.spinBox(CConstellationMaskAngleWidget::eGloRow), "10");
        QTest::qWait(5 * kThrottleMs);
        // The throttle stops after a check that finds nothing to send. If the odd GPS angle
        // counted as a change, GPS commands would appear in the list examined next.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.isThrottling(), 10 * kThrottleMs);
        QVERIFY(!recorder.sent.isEmpty());
        for (const Sent& sent : recorder.sent)
            QCOMPARE(sent.code, 1);
        QCOMPARE(editor.spinBox(CConstellationMaskAngleWidget::eGpsRow)->value(), shown);

        // The large size's editor and the sky plot it feeds hold the same.
        CConstellationXLargeMaskAngleWidget compact;
        // A system has to be listed first, because this editor has nothing to edit while its list
        // is empty.
        compact.setSupportedSystems({{0, true}});
        CConstellationData data;
        data.maskAngles[CConstellationData::eGpsAngle] = reported;
        compact.setMaskAngles(data);
        QCOMPARE(compact.spinBox()->value(), shown);
        QCOMPARE(compact.maskAngles().value(CGPSDataHelper::eGPSSystem, 0.0), double(shown));
    }

    void resendCheckSendsOneChangedSystemPerPass()
    {
        CConstellationMaskAngleWidget editor;
        Recorder recorder(&editor);
        // GPS goes out at once. The GLONASS edit at about 50 ms meets the running throttle and
        // waits; the check near 100 ms sends GPS again, and the next one, near 200 ms, sends
        // GLONASS. Hence the codes 0, 0, 1.
        editor.spinBox(CConstellationMaskAngleWidget::eGpsRow)->setValue(10);
        QTest::qWait(kThrottleMs / 2);
        editor.spinBox(CConstellationMaskAngleWidget::eGloRow)->setValue(15);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.sent.size(), 3, 20 * kThrottleMs);
        QCOMPARE(recorder.sent.at(0).code, 0);
        QCOMPARE(recorder.sent.at(1).code, 0);
        QCOMPARE(recorder.sent.at(2).code, 1);
        QCOMPARE(recorder.sent.at(2).angle, 15.0f);
        QTRY_VERIFY_WITH_TIMEOUT(!editor.isThrottling(), 10 * kThrottleMs);
        QCOMPARE(recorder.sent.size(), 3);
        // NavIC takes part in the check as well.
        editor.spinBox(CConstellationMaskAngleWidget::eNavicRow)->setValue(-4);
        // With the throttle stopped, this edit starts a new round: one command at once and one
        // from the check, which takes the count from 3 to 5.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.sent.size(), 5, 20 * kThrottleMs);
        QCOMPARE(recorder.sent.last().code, 9);
    }

    void unsupportedSystemsRowsAreHidden()
    {
        CConstellationMaskAngleWidget editor;
        editor.show();
        // An empty list hides nothing; all the rows stay. The editor is shown beforehand because
        // isVisible() is false for any child of a hidden window.
        editor.setSupportedSystems({});
        editor.applySupportedSystems();
        for (int row = 0; row < CConstellationMaskAngleWidget::eRowCount; ++row)
            QVERIFY(editor.spinBox(row)->isVisible());
        editor.setSupportedSystems({{0, true}, {1, true}, {2, false}});
        editor.applySupportedSystems();
        QVERIFY(editor.spinBox(CConstellationMaskAngleWidget::eGpsRow)->isVisible());
        QVERIFY(editor.spinBox(CConstellationMaskAngleWidget::eGloRow)->isVisible());
        // A system that is missing from the list is hidden just like one listed as false, and
        // every widget of its row goes, not only the spin box.
        for (int row : {CConstellationMaskAngleWidget::eSbasRow, CConstellationMaskAngleWidget::eGalRow,
                        CConstellationMaskAngleWidget::eQzssRow, CConstellationMaskAngleWidget::eBdsRow,
                        CConstellationMaskAngleWidget::eNavicRow}) {
            for (QWidget* widget : editor.rowWidgets(row))
                QVERIFY(!widget->isVisible());
        }
        // The SBAS row stays hidden even with systems 0 to 3 all listed as true.
        editor.setSupportedSystems({{0, true}, {1, true}, {2, true}, {3, true}});
        editor.applySupportedSystems();
        QVERIFY(!editor.spinBox(CConstellationMaskAngleWidget::eSbasRow)->isVisible());
    }

    void playbackEditorsAreReadOnly()
    {
        CConstellationMaskAngleWidget editor;
        editor.show();
        editor.setReadOnly();
        for (int row = 0; row < CConstellationMaskAngleWidget::eRowCount; ++row) {
            const QList<QWidget*> widgets = editor.rowWidgets(row);
            // The positions in rowWidgets matter here: the first widget stays visible in playback,
            // while those at 3 and 4 are hidden together with the slider.
            QVERIFY(widgets.at(0)->isVisible());
            QVERIFY(!editor.spinBox(row)->isEnabled());
            QVERIFY(!editor.slider(row)->isVisible());
            QVERIFY(!widgets.at(3)->isVisible() && !widgets.at(4)->isVisible());
        }
        CConstellationXLargeMaskAngleWidget compact;
        compact.setReadOnly();
        QVERIFY(!compact.spinBox()->isEnabled());
    }

    // The strip lets the plot show through it, but the spin boxes keep
    // their own look: their arrows are drawn, not a dark block.
    void spinBoxArrowsAreDrawn()
    {
        QWidget plot;
        // A style sheet without a selector also applies to child widgets, so this white background
        // reaches the spin boxes unless the editor keeps it from them.
        plot.setStyleSheet(QStringLiteral("background-color: white;"));
        auto* editor = new CConstellationMaskAngleWidget(&plot);
        plot.resize(1400, 160);
        editor->resize(plot.size());
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        for (int row = 0; row < CConstellationMaskAngleWidget::eRowCount; ++row) {
            QSpinBox* box = editor->spinBox(row);
            if (!box->isVisible())
                continue;
            // The style needs the box's state and button symbols to place the arrows. Joining the
            // up and down rectangles gives the one area to examine.
            QStyleOptionSpinBox option;
            option.initFrom(box);
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            option.buttonSymbols = box->buttonSymbols();
            const QRect buttons = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box)
                                  | box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown,
                                                                 box);
            QVERIFY(!buttons.isEmpty());
            const QImage image = box->grab().toImage();
            int dark = 0;
            // QRect's bottom() and right() are the last pixels inside the rectangle, so both loops
            // include them.
            for (int y = buttons.top(); y <= buttons.bottom(); ++y)
                for (int x = buttons.left(); x <= buttons.right(); ++x)
                    dark += QColor(image.pixel(x, y)).lightness() < 80;
            const int area = buttons.width() * buttons.height();
            // Arrows are expected to have some dark pixels, so the test fails only when half of
            // the area or more is darker than lightness 80 of 255.
            QVERIFY2(dark * 2 < area, qPrintable(QStringLiteral("row %1: %2 of the arrows' %3 pixels are dark")
                                                     .arg(row)
                                                     .arg(dark)
                                                     .arg(area)));
        }
    }

    void maskAnglesCarryTheSpinBoxes()
    {
        CConstellationMaskAngleWidget editor;
        editor.setBdsMaskAngle(12);
        const auto angles = editor.maskAngles();
        // All seven systems have an entry, including those still at 0, so the size shows that
        // untouched rows are not left out.
        QCOMPARE(angles.size(), 7);
        QCOMPARE(angles.value(CGPSDataHelper::eBeiDouSystem), 12.0);
        QCOMPARE(angles.value(CGPSDataHelper::eGPSSystem), 0.0);
    }

    void largeEditorSendsEachChangeAtOnce()
    {
        CConstellationXLargeMaskAngleWidget editor;
        Recorder recorder(&editor);
        // No system listed yet: nothing to edit, and nothing sent for GPS or any other.
        QVERIFY(!editor.spinBox()->isEnabled());
        // Disabling a box stops the user but not setValue, which still signals a change. The
        // editor itself has to hold the command back when no system is selected.
        editor.spinBox()->setValue(3);
        QVERIFY(recorder.sent.isEmpty());
        editor.setSupportedSystems({{0, true}, {1, true}, {3, false}});
        QVERIFY(editor.spinBox()->isEnabled());
        editor.spinBox()->setValue(4);
        QCOMPARE(recorder.sent.size(), 1);
        QCOMPARE(recorder.sent.last().code, 0);
        editor.setSupportedSystems({{0, true}, {1, true}, {4, true}});
        QCOMPARE(editor.comboBox()->count(), 3);
        CConstellationData data;
        data.maskAngles[CConstellationData::eGpsAngle] = 12.7f;
        editor.setMaskAngles(data);
        QCOMPARE(editor.spinBox()->value(), 12);
        // Changing the system loads that system's angle into the box. This changes the box's value
        // from 12 to 0, yet must not count as an edit, so the count stays at 1.
        editor.comboBox()->setCurrentIndex(editor.comboBox()->findText("GLONASS"));
        QCOMPARE(editor.spinBox()->value(), 0);
        QCOMPARE(recorder.sent.size(), 1);
        editor.spinBox()->setValue(-5);
        QCOMPARE(recorder.sent.size(), 2);
        QCOMPARE(recorder.sent.last().code, 1);
        QCOMPARE(recorder.sent.last().angle, -5.0f);
        editor.comboBox()->setCurrentIndex(editor.comboBox()->findText("BEIDOU"));
        // The counts and codes in this test are read without waiting, since this editor has no
        // throttle to sit out.
        editor.spinBox()->setValue(7);
        QCOMPARE(recorder.sent.last().code, 6);
    }
};

QTEST_MAIN(TestMaskAngleEditors)
#include "tst_maskangleeditors.moc"
