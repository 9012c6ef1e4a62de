/*
 * Tests a playback bar with no device behind it, mostly by stepping its clock by hand. startBar
 * sets rate, repeat and total, tick moves the bar between reports, and updateTimeAndProgressBar
 * plays the part of the device's report. Signal spies catch what the bar would ask of the device.
 * A seek or jump stops the clock, and during play the next report starts it again. The time scale
 * is shared by the whole process, so init resets it before each test.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "CCustomSlider.h"
#include "CPlayBackWidget.h"
#include "CTimeScale.h"

namespace {

// Runs the bar's 100 ms clock once, as its expiry does.
void tick(CPlayBackWidget& bar, int times = 1)
{
    // invokeMethod finds the slot by its name, so it works even if the slot is not public. The
    // direct connection makes each run finish before the next begins.
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&bar, "updateProgressBar", Qt::DirectConnection);
}

QString elapsedText(CPlayBackWidget& bar)
{
    return bar.findChild<QLabel*>(QStringLiteral("m_lblTimeElapsedValue"))->text();
}

CCustomSlider* slider(CPlayBackWidget& bar)
{
    return bar.findChild<CCustomSlider*>(QStringLiteral("horizontalSlider"));
}

void startBar(CPlayBackWidget& bar, int rate, bool loop, qulonglong total)
{
    // The device reports rate and repeat before the total.
    bar.setPlayBackRate(rate);
    bar.setloopBack(loop);
    bar.updateTotalRecordingTime(total);
}

} // namespace

class TestPlaybackControls : public QObject
{
    Q_OBJECT

private slots:
    // Also undoes the 0.1 left behind when clockIntervalFollowsTimeScale fails and returns before
    // its own reset.
    void init() { CTimeScale::setFactor(1.0); }

    void timeText_data()
    {
        QTest::addColumn<qulonglong>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0ULL << "00:00:00";
        QTest::newRow("one minute") << 60000ULL << "00:01:00";
        // 3723999 ms holds 3723 whole seconds, which is 1 h 2 min 3 s; the remaining 999 ms are
        // cut off, not rounded up.
        QTest::newRow("h m s") << 3723999ULL << "01:02:03";
        // Hours do not wrap at 24 and may take more than two digits.
        QTest::newRow("past a day") << 100ULL * 3600000ULL << "100:00:00";
    }

    void timeText()
    {
        QFETCH(qulonglong, ms);
        QFETCH(QString, text);
        QCOMPARE(CPlayBackWidget::timeText(ms), text);
    }

    void clockAdvancesByRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("stepsPerTick");
        QTest::newRow("100") << 100 << 600 << 1;
        // A tick stands for 100 ms of real time. At rate 50 that is 50 ms of recording, or 5 steps
        // of 10 ms, and 60000 ms make 6000 steps. At 100 the step is 100 ms, giving 600.
        QTest::newRow("50 in 10 ms steps") << 50 << 6000 << 5;
        QTest::newRow("150 runs at 100") << 150 << 600 << 1;
        // 100 ms at rate 250 are 2.5 steps of 100 ms, and the fraction is dropped to give 2. In
        // the same way 150 gives 1.
        QTest::newRow("250") << 250 << 600 << 2;
        QTest::newRow("10") << 10 << 6000 << 1;
        QTest::newRow("0 is taken as 10") << 0 << 6000 << 1;
    }

    void clockAdvancesByRate()
    {
        QFETCH(int, rate);
        QFETCH(int, maximum);
        QFETCH(int, stepsPerTick);
        CPlayBackWidget bar;
        startBar(bar, rate, false, 60000);
        QCOMPARE(slider(bar)->maximum(), maximum);
        QVERIFY(bar.isClockRunning());
        tick(bar);
        QCOMPARE(bar.position(), stepsPerTick);
        QCOMPARE(slider(bar)->value(), stepsPerTick);
    }

    void elapsedTextReachesOneMinute()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, true, 60000);
        // 599 ticks are 59900 ms, still 59 whole seconds. The next tick reaches the total of 600
        // steps.
        tick(bar, 599);
        QCOMPARE(elapsedText(bar), QStringLiteral("00:00:59"));
        tick(bar);
        // The label keeps the full minute although the position is already back at 0, so starting
        // over must not rewrite the text at once.
        QCOMPARE(elapsedText(bar), QStringLiteral("00:01:00"));
        QCOMPARE(bar.position(), 0);   // with loop the bar starts over
    }

    void sliderReleaseEmitsPercent_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::newRow("middle at 100") << 100 << 300 << 50;
        QTest::newRow("middle at 50") << 50 << 3000 << 50;
        // The percentage is a share of the slider's range and does not depend on the rate: at 200
        // the range is still 600 steps, so 600 gives 100.
        QTest::newRow("end at 200") << 200 << 600 << 100;
        QTest::newRow("start") << 100 << 0 << 0;
    }

    void sliderReleaseEmitsPercent()
    {
        QFETCH(int, rate);
        QFETCH(int, value);
        QFETCH(int, percent);
        CPlayBackWidget bar;
        startBar(bar, rate, false, 60000);
        QSignalSpy released(&bar, &CPlayBackWidget::sliderReleased);
        slider(bar)->setValue(value);
        bar.onSliderReleased();
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.at(0).at(0).toInt(), percent);
        // The bar stays where the handle was dropped, but it stands still until the device has
        // answered the seek.
        QCOMPARE(bar.position(), value);
        QVERIFY(!bar.isClockRunning());
        QVERIFY(bar.isWaiting());
        // The same report of 30000 ms ends the wait in each row, also where the target was the
        // start or the end, so the reported time need not match the target.
        bar.updateTimeAndProgressBar(30000, 60000);
        QVERIFY(!bar.isWaiting());
        QVERIFY(bar.isClockRunning());
    }

    void sliderReleaseBeforeTotalIsIgnored()
    {
        CPlayBackWidget bar;
        QSignalSpy released(&bar, &CPlayBackWidget::sliderReleased);
        // Before a total is known, and with a total of 50 ms against a step of 100 ms, the range
        // has no steps. A percentage of it would mean nothing, so no seek is sent and no wait
        // begins.
        bar.onSliderReleased();
        startBar(bar, 100, false, 50);   // less than one step
        bar.onSliderReleased();
        QCOMPARE(released.size(), 0);
        QVERIFY(!bar.isWaiting());
    }

    void rewindNeverGoesBelowZero()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, false, 60000);
        QSignalSpy rewind(&bar, &CPlayBackWidget::rewindButtonPressed);
        tick(bar, 4);
        bar.findChild<QPushButton*>(QStringLiteral("m_bRewind"))->click();
        // A full jump back from 4 would go negative. The bar lands on 1, and the clock stops until
        // the device reports.
        QCOMPARE(bar.position(), 1);
        QCOMPARE(rewind.size(), 1);
        QVERIFY(!bar.isClockRunning());
    }

    void forwardJumpsTenSteps()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, false, 60000);
        QSignalSpy forward(&bar, &CPlayBackWidget::onForward);
        bar.findChild<QPushButton*>(QStringLiteral("m_btnForward"))->click();
        // From 0 the bar lands on 11, ten steps and one more.
        QCOMPARE(bar.position(), 11);
        QCOMPARE(forward.size(), 1);
        // The next report starts the clock again.
        bar.updateTimeAndProgressBar(1000, 60000);
        QVERIFY(bar.isClockRunning());
    }

    // The bar's clock can run ahead of a device held back by its minimum
    // waits; the end is only taken from the device's report.
    void endWithoutLoopComesFromTheDevice()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, false, 1000);
        QSignalSpy toggles(&bar, &CPlayBackWidget::playPauseButtonPressed);
        QSignalSpy released(&bar, &CPlayBackWidget::sliderReleased);
        bar.updateTimeAndProgressBar(0, 1000);
        QVERIFY(!bar.isPlayShown());
        // The total of 1000 ms is 10 steps, so 12 ticks try to go two steps too far. The bar stops
        // at 10 with its clock halted, but sends no toggle and is not finished.
        tick(bar, 12);
        QCOMPARE(bar.position(), 10);
        QVERIFY(!bar.isClockRunning());
        QCOMPARE(toggles.size(), 0);
        QVERIFY(!bar.isFinished());

        // A report whose time equals the total is what marks the end and brings back the play
        // symbol.
        bar.updateTimeAndProgressBar(1000, 1000);
        QVERIFY(bar.isFinished());
        QVERIFY(bar.isPlayShown());

        // Play after the end starts again from the beginning.
        bar.onPlayPauseButtonClicked();
        QCOMPARE(toggles.size(), 1);
        // Besides the toggle, the restart goes out as a seek to 0 percent, so the bar waits for a
        // report just as after a slider release.
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.at(0).at(0).toInt(), 0);
        QVERIFY(bar.isWaiting());
        bar.updateTimeAndProgressBar(0, 1000);
        QVERIFY(!bar.isFinished());
        QVERIFY(!bar.isWaiting());
        QVERIFY(!bar.isPlayShown());
    }

    // A seek while paused: the device delivers the target and waits there,
    // and so does the bar, showing the target's time.
    void pausedSeekHoldsTheBarAtTheTarget()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, false, 60000);
        bar.updateTimeAndProgressBar(2000, 60000);
        bar.onPlayPauseButtonClicked();
        QVERIFY(bar.isPlayShown());
        // 300 of 600 steps is 50 percent of 60000 ms, hence the 30000 ms reported below and the
        // 00:00:30 on the label.
        slider(bar)->setValue(300);
        bar.onSliderReleased();
        bar.updateTimeAndProgressBar(30000, 60000);
        // A second report with the same time must not be read as the device playing on: the pause
        // stays and the clock stays off.
        bar.updateTimeAndProgressBar(30000, 60000);   // the rest of the epoch
        QVERIFY(!bar.isWaiting());
        QVERIFY(bar.isPlayShown());
        QVERIFY(!bar.isClockRunning());
        QCOMPARE(bar.position(), 300);
        QCOMPARE(elapsedText(bar), QStringLiteral("00:00:30"));

        // Back to 0 % the device plays again, and the bar with it.
        slider(bar)->setValue(0);
        bar.onSliderReleased();
        bar.updateTimeAndProgressBar(0, 60000);
        QVERIFY(!bar.isPlayShown());
        QVERIFY(bar.isClockRunning());
    }

    // The device cannot deliver faster than one frame per 100 ms: at 1000 %
    // frames 200 ms apart come at 200 %. Between reports the bar runs at the
    // rate but never further than one report gap past the last frame played,
    // so the elapsed time stays with the data, also over a repeat.
    void barStaysWithTheFramesPlayed()
    {
        CPlayBackWidget bar;
        // At rate 1000 a free tick would move 10 steps, or 1000 ms, while the reports below are
        // 200 ms apart. The limit of one gap therefore decides how far the bar gets.
        startBar(bar, 1000, true, 15000);
        qulonglong reported = 0;
        for (int round = 0; round < 2; ++round) {
            for (reported = 0; reported <= 15000; reported += 200) {
                // Read before the new report is passed in, so it shows where the last tick left
                // the bar. With 400 reported last and 600 coming, it must lie from 400 to 600 ms.
                const qulonglong shown = qulonglong(bar.position()) * 100;
                // From the second report on, the gap between frames is known.
                if (reported > 200 && reported < 15000)
                    QVERIFY2(shown <= reported && shown + 200 >= reported,
                             qPrintable(QStringLiteral("bar at %1 ms, frame at %2 ms").arg(shown).arg(reported)));
                bar.updateTimeAndProgressBar(reported, 15000);
                // A report sets the position outright. 15000 puts the bar at step 150, and the 0
                // that opens the second round must bring it back to 0.
                QCOMPARE(qulonglong(bar.position()) * 100, qMin<qulonglong>(reported, 15000));
                tick(bar);
            }
        }
    }

    void playPauseTogglesClockAndDevice()
    {
        CPlayBackWidget bar;
        startBar(bar, 100, false, 60000);
        bar.updateTimeAndProgressBar(0, 60000);
        QSignalSpy toggles(&bar, &CPlayBackWidget::playPauseButtonPressed);
        bar.onPlayPauseButtonClicked();
        QVERIFY(bar.isPlayShown());
        QVERIFY(!bar.isClockRunning());
        bar.onPlayPauseButtonClicked();
        QVERIFY(!bar.isPlayShown());
        QVERIFY(bar.isClockRunning());
        QCOMPARE(toggles.size(), 2);
        // The tool tip names what a click would do next, so it reads Pause while the bar is
        // playing.
        QCOMPARE(bar.findChild<QPushButton*>(QStringLiteral("m_btnPlayPause"))->toolTip(), QStringLiteral("Pause"));
    }

    void clickOnSliderMovesHandleThere()
    {
        CPlayBackWidget bar;
        bar.show();
        // The total gives the slider its 600 steps; without a range a click would have nowhere to
        // move the handle.
        startBar(bar, 100, false, 60000);
        CCustomSlider* s = slider(bar);
        QSignalSpy pressed(s, &CCustomSlider::onMousePressed);
        QSignalSpy released(&bar, &CPlayBackWidget::sliderReleased);
        const QPoint point(s->width() / 4, s->height() / 2);
        // Mirrors the slider's mapping from pixels to steps in whole numbers. With a width of 400
        // the click is at 100, and (60000 + 50) / 400 gives step 150, which is sent as 25 percent.
        const int expected = (600 * point.x() + 50) / s->width();
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(s->value(), expected);
        // A single click does the whole seek: the press moves the handle and the release sends the
        // percentage once.
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.at(0).at(0).toInt(), expected * 100 / 600);
    }

    void clockIntervalFollowsTimeScale()
    {
        // Set before the bar exists, so its clock starts under the new factor. No tick is made by
        // hand here; the bar's own timer runs in the event loop that the timed check below keeps
        // going.
        CTimeScale::setFactor(0.1);
        CPlayBackWidget bar;
        startBar(bar, 100, false, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(bar.position() >= 5, 1000);
        CTimeScale::setFactor(1.0);
    }
};

QTEST_MAIN(TestPlaybackControls)
#include "tst_playbackcontrols.moc"
