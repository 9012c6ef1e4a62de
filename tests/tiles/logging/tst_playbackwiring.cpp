#include <QtTest>

#include <QLabel>
#include <QTemporaryDir>

#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CPlayBackWidget.h"
#include "CTimeScale.h"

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
        connect(&bar, &CPlayBackWidget::playPauseButtonPressed, &device, &CFileDevice::onPlayPause);
        connect(&bar, &CPlayBackWidget::rewindButtonPressed, &device, &CFileDevice::onRewind);
        connect(&bar, &CPlayBackWidget::onForward, &device, &CFileDevice::onForward);
        connect(&bar, &CPlayBackWidget::sliderPressed, &device, &CFileDevice::sliderPressed);
        connect(&bar, &CPlayBackWidget::sliderReleased, &device, &CFileDevice::onSliderReleased);
        connect(&device, &CFileDevice::updateTimeAndProgressBar, &bar, &CPlayBackWidget::updateTimeAndProgressBar);
        connect(&device, &CFileDevice::updateTotalRecordingTime, &bar, &CPlayBackWidget::updateTotalRecordingTime);
        connect(&device, &CFileDevice::isPlayBackRepeat, &bar, &CPlayBackWidget::setloopBack);
        connect(&device, &CFileDevice::updatePlayBackRate, &bar, &CPlayBackWidget::setPlayBackRate);
        int deliveries = 0;
        connect(&device, &CFileDevice::sendDataToMainThread, this, [&deliveries] { ++deliveries; });

        QVERIFY(device.connectToReceiver());
        QTRY_COMPARE(bar.total(), 2000ULL);
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("m_lblTotalTimeValue"))->text(), QStringLiteral("00:00:02"));
        QTRY_VERIFY(bar.isFinished());
        QCOMPARE(deliveries, 3);
        QVERIFY(bar.isPlayShown());
        QVERIFY(!device.isPlaying());

        bar.onPlayPauseButtonClicked();
        QTRY_COMPARE(deliveries, 6);
        QTRY_VERIFY(bar.isFinished());
        QVERIFY(!bar.isWaiting());
    }
};

QTEST_MAIN(TestPlaybackWiring)
#include "tst_playbackwiring.moc"
