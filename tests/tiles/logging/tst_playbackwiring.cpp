#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "CCustomSlider.h"
#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CPlayBackWidget.h"
#include "CTimeScale.h"

namespace {

void wire(CPlayBackWidget& bar, CFileDevice& device)
{
    QObject::connect(&bar, &CPlayBackWidget::playPauseButtonPressed, &device, &CFileDevice::onPlayPause);
    QObject::connect(&bar, &CPlayBackWidget::rewindButtonPressed, &device, &CFileDevice::onRewind);
    QObject::connect(&bar, &CPlayBackWidget::onForward, &device, &CFileDevice::onForward);
    QObject::connect(&bar, &CPlayBackWidget::sliderPressed, &device, &CFileDevice::sliderPressed);
    QObject::connect(&bar, &CPlayBackWidget::sliderReleased, &device, &CFileDevice::onSliderReleased);
    QObject::connect(&device, &CFileDevice::updateTimeAndProgressBar, &bar, &CPlayBackWidget::updateTimeAndProgressBar);
    QObject::connect(&device, &CFileDevice::updateTotalRecordingTime, &bar, &CPlayBackWidget::updateTotalRecordingTime);
    QObject::connect(&device, &CFileDevice::isPlayBackRepeat, &bar, &CPlayBackWidget::setloopBack);
    QObject::connect(&device, &CFileDevice::updatePlayBackRate, &bar, &CPlayBackWidget::setPlayBackRate);
    QObject::connect(&device, &CFileDevice::playbackRestarted, &bar, &CPlayBackWidget::onPlaybackRestarted);
    QObject::connect(&device, &CFileDevice::playbackEndedEarly, &bar, &CPlayBackWidget::onPlaybackEndedEarly);
}

// A recording of frames `spacingMs` apart from 0 to `lastMs`.
QString writeRecording(const QTemporaryDir& dir, quint32 spacingMs, quint32 lastMs)
{
    const QString path = dir.path() + QStringLiteral("/run.gps");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (quint32 ms = 0; ms <= lastMs; ms += spacingMs) {
        FrameBuilder::BinaryHeader h;
        h.messageId = 42;
        h.week = 2100;
        h.milliseconds = 100000u + ms;
        h.timeStatus = 180;
        file.write(FrameBuilder::binary(h, "pos"));
    }
    return path;
}

QPushButton* playPauseButton(CPlayBackWidget& bar)
{
    return bar.findChild<QPushButton*>(QStringLiteral("m_btnPlayPause"));
}

// The action the play/pause button offers, when its icon and tool tip agree
// on it; otherwise what each of them says.
QString offeredAction(CPlayBackWidget& bar)
{
    QPushButton* button = playPauseButton(bar);
    const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
    QString iconAction = QStringLiteral("no known icon");
    for (const QString& action : {QStringLiteral("Play"), QStringLiteral("Pause")}) {
        const QString path = QStringLiteral(":/new/prefix1/images/%1.png").arg(action.toLower());
        if (QIcon(path).pixmap(button->iconSize()).toImage() == shown)
            iconAction = action;
    }
    if (iconAction == button->toolTip())
        return iconAction;
    return QStringLiteral("icon %1, tool tip %2").arg(iconAction, button->toolTip());
}

void setPlayback(CFileDevice& device, int rate, bool repeat)
{
    QMap<eConnectionConfigurationType, QVariant> settings{{ePlaybackRate, rate}, {ePlaybackRepeat, repeat}};
    static_cast<CFileDeviceSettings*>(device.deviceSettings())->onDeviceSettingsChanged(settings);
}

} // namespace

// The bar and a playback device wired as the connection window wires them.
class TestPlaybackWiring : public QObject
{
    Q_OBJECT

private slots:
    void init() { CTimeScale::setFactor(0.02); }
    void cleanup() { CTimeScale::setFactor(1.0); }

    void barFollowsDeviceToTheEndAndRestartsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/run.gps");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 3; ++i) {
            FrameBuilder::BinaryHeader h;
            h.messageId = 42;
            h.week = 2100;
            h.milliseconds = 1000u * quint32(i);
            h.timeStatus = 180;
            file.write(FrameBuilder::binary(h, "pos"));
        }
        file.close();

        CFileDevice device(path);
        QMap<eConnectionConfigurationType, QVariant> settings{{ePlaybackRate, 100}, {ePlaybackRepeat, false}};
        static_cast<CFileDeviceSettings*>(device.deviceSettings())->onDeviceSettingsChanged(settings);
        CPlayBackWidget bar;
        wire(bar, device);
        int deliveries = 0;
        connect(&device, &CFileDevice::sendDataToMainThread, this, [&deliveries] { ++deliveries; });

        QVERIFY(device.connectToReceiver());
        QTRY_COMPARE(bar.total(), 2000ULL);
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("m_lblTotalTimeValue"))->text(), QStringLiteral("00:00:02"));
        QTRY_VERIFY(bar.isFinished());
        QCOMPARE(deliveries, 3);
        QVERIFY(bar.isPlayShown());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
        QVERIFY(!device.isPlaying());

        bar.onPlayPauseButtonClicked();
        QTRY_COMPARE(deliveries, 6);
        QTRY_VERIFY(bar.isFinished());
        QVERIFY(!bar.isWaiting());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));

        // The recording opened again from the menu: it plays, and the bar says so.
        device.applyPlaybackSettings(200, false);
        QVERIFY(!bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Pause"));
        QTRY_COMPARE(deliveries, 9);
        QTRY_VERIFY(bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
    }

    // A recording cut while it plays (written over by a new recording of
    // that name): the bar stops where the frames did and offers Play, which
    // plays what is left of the file from its start.
    void recordingCutWhilePlayingEndsTheBarWhereItStopped()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/run.gps");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Larger than the blocks the device reads, so that the cut is seen.
        constexpr int kFrames = 300;
        QByteArray frame;
        for (int i = 0; i < kFrames; ++i) {
            FrameBuilder::BinaryHeader h;
            h.messageId = 42;
            h.week = 2100;
            h.milliseconds = 100000u + 1000u * quint32(i);
            h.timeStatus = 180;
            frame = FrameBuilder::binary(h, QByteArray(1000, 'p'));
            file.write(frame);
        }
        file.close();
        CFileDevice device(path);
        setPlayback(device, 1000, false);
        CPlayBackWidget bar;
        wire(bar, device);
        int deliveries = 0;
        connect(&device, &CFileDevice::sendDataToMainThread, this, [&deliveries] { ++deliveries; });
        QVERIFY(device.connectToReceiver());
        QTRY_VERIFY(deliveries >= 20);
        // Cut in the middle of the hundredth frame.
        constexpr int kKept = 99;
        QVERIFY(QFile::resize(path, qint64(frame.size()) * kKept + frame.size() / 2));

        QTRY_VERIFY(!device.isPlaying());
        QTRY_VERIFY(bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
        QVERIFY(!bar.isClockRunning());
        auto* slider = bar.findChild<CCustomSlider*>(QStringLiteral("horizontalSlider"));
        QVERIFY2(bar.position() < slider->maximum() / 2, "held where the frames stopped, not at the end");
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("m_lblTimeElapsedValue"))->text(),
                 CPlayBackWidget::timeText(1000u * (kKept - 1)));

        deliveries = 0;
        bar.onPlayPauseButtonClicked();
        QCOMPARE(offeredAction(bar), QStringLiteral("Pause"));
        QTRY_COMPARE(deliveries, kKept);
        QTRY_VERIFY(bar.isFinished());
        QVERIFY(!bar.isWaiting());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
        QVERIFY(!device.isPlaying());

        // A seek past the cut finds nothing to play: the bar stops waiting for it.
        bar.onSliderPressed();
        slider->setValue(slider->maximum() * 9 / 10);
        bar.onSliderReleased();
        QTRY_VERIFY(!bar.isWaiting());
        QVERIFY(bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));

        // Emptied: a new rate from the menu, which starts an ended recording
        // again, finds nothing to start from, and the bar is not told it restarted.
        QVERIFY(QFile::resize(path, 0));
        device.applyPlaybackSettings(500, false);
        QVERIFY(!bar.isWaiting());
        QVERIFY(bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
        QVERIFY(!bar.isClockRunning());
        QVERIFY(!device.isPlaying());

        // Nor does Play, and the bar stops waiting for it.
        bar.onPlayPauseButtonClicked();
        QTRY_VERIFY(!bar.isWaiting());
        QVERIFY(bar.isFinished());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));
        QVERIFY(!device.isPlaying());
    }

    // The button always offers what a click on it does: Pause while the
    // recording plays (from the first frame on), Play while it is paused.
    void buttonOffersTheActionAClickTakes()
    {
        QTemporaryDir dir;
        CFileDevice device(writeRecording(dir, 1000, 120000));
        setPlayback(device, 100, false);
        CPlayBackWidget bar;
        wire(bar, device);
        bar.show();
        QVERIFY(QFile::exists(QStringLiteral(":/new/prefix1/images/pause.png")));
        QCOMPARE(offeredAction(bar), QStringLiteral("Pause"));
        int deliveries = 0;
        connect(&device, &CFileDevice::sendDataToMainThread, this, [&deliveries] { ++deliveries; });
        QVERIFY(device.connectToReceiver());
        QTRY_VERIFY(deliveries >= 2);
        QVERIFY(device.isPlaying());
        QCOMPARE(offeredAction(bar), QStringLiteral("Pause"));

        QTest::mouseClick(playPauseButton(bar), Qt::LeftButton);
        QVERIFY(!device.isPlaying());
        QCOMPARE(offeredAction(bar), QStringLiteral("Play"));

        QTest::mouseClick(playPauseButton(bar), Qt::LeftButton);
        QVERIFY(device.isPlaying());
        const int resumedAt = deliveries;
        QTRY_VERIFY(deliveries > resumedAt);
        QCOMPARE(offeredAction(bar), QStringLiteral("Pause"));
    }

    // Paused, the user drags the slider to the middle: the tiles get the
    // frame there, and the bar shows its time and stays paused.
    void pausedSeekShowsTheTargetAndStaysPaused()
    {
        QTemporaryDir dir;
        CFileDevice device(writeRecording(dir, 1000, 10000));
        setPlayback(device, 100, false);
        CPlayBackWidget bar;
        wire(bar, device);
        QList<QByteArray> deliveries;
        connect(&device, &CFileDevice::sendDataToMainThread, this, [&deliveries](QByteArray d) { deliveries << d; });
        QVERIFY(device.connectToReceiver());
        QTRY_VERIFY(deliveries.size() >= 2);
        bar.onPlayPauseButtonClicked();
        QVERIFY(!device.isPlaying());

        deliveries.clear();
        auto* slider = bar.findChild<CCustomSlider*>(QStringLiteral("horizontalSlider"));
        bar.onSliderPressed();
        slider->setValue(slider->maximum() / 2);
        bar.onSliderReleased();
        QTRY_VERIFY(!bar.isWaiting());
        QTest::qWait(200);   // ten frames' time
        QCOMPARE(deliveries.size(), 1);
        QCOMPARE(quint32(qFromLittleEndian<quint32>(deliveries.at(0).constData() + 16)), 105000u);
        QVERIFY(bar.isPlayShown());
        QVERIFY(!bar.isClockRunning());
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("m_lblTimeElapsedValue"))->text(), QStringLiteral("00:00:05"));
        QTest::qWait(200);
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("m_lblTimeElapsedValue"))->text(), QStringLiteral("00:00:05"));

        bar.onPlayPauseButtonClicked();
        QCOMPARE(deliveries.size(), 2);
        QVERIFY(device.isPlaying());
        QVERIFY(bar.isClockRunning());
    }

    // At 1000 % with repeat, frames 200 ms apart: the device is held to a
    // frame per 100 ms, and the bar's elapsed time stays with the frames over
    // two rounds of the recording.
    void fastRepeatKeepsTheClockWithTheData()
    {
        QTemporaryDir dir;
        CFileDevice device(writeRecording(dir, 200, 15000));
        setPlayback(device, 1000, true);
        CPlayBackWidget bar;
        // Seen before the bar takes each report: how far its own clock ran.
        qulonglong last = 0;
        qulonglong worst = 0;
        int reports = 0;
        int rounds = 0;
        connect(&device, &CFileDevice::updateTimeAndProgressBar, this, [&](qulonglong elapsed, qulonglong) {
            const qulonglong shown = qulonglong(bar.position()) * 100;
            if (elapsed < last)
                ++rounds;
            else if (elapsed > 200 && elapsed < 15000 && last > 0)
                worst = qMax(worst, shown > elapsed ? shown - elapsed : elapsed - shown);
            last = elapsed;
            ++reports;
        });
        wire(bar, device);
        QVERIFY(device.connectToReceiver());
        QTRY_VERIFY_WITH_TIMEOUT(rounds >= 2, 20000);
        QVERIFY(reports > 150);
        QVERIFY2(worst <= 200, qPrintable(QStringLiteral("the bar was %1 ms off the frames").arg(worst)));
    }
};

QTEST_MAIN(TestPlaybackWiring)
#include "tst_playbackwiring.moc"
