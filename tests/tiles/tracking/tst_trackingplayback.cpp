/*
 * Writes a synthetic receiver recording to a temporary directory, plays it back through a
 * connection and checks what the GPS and GLONASS tracking tiles show. The channel builder feeds
 * the recording builder, whose bytes go to disk before the connection opens the file. Tiles are
 * created only after the connection reports its constellations, and their labels are then polled
 * while playback runs in the event loop. The expected label texts and counts follow from the
 * channel numbers, PRNs and lost epoch set in the builders.
 */
#include <QtTest>

#include <QLabel>
#include <QTemporaryDir>

#include "CChannelTrackStatusViewAgent.h"
#include "CChannelTrackStatusWidget.h"
#include "CChannelTrackViewTabWidget.h"
#include "CChannelTrackViews.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CSignalChannelTrackButton.h"
#include "CMessageDatabase.h"
#include "IAbstractDevice.h"
#include "ShippedCatalogue.h"
#include "TrackingFrames.h"
#include "PrivateHome.h"

using TrackingFrames::Channel;

namespace {

constexpr int kEpochs = 8;
constexpr int kLostFromEpoch = 3;
constexpr int kFastPlaybackPercent = 1000;

// GPS channels 0-2 and GLONASS channels 3-4, two signals each; GPS channel 1
// loses its satellite from epoch 3 on.
QList<Channel> epochChannels(int epoch)
{
    QList<Channel> log;
    for (int i = 0; i < 5; ++i) {
        const bool gps = i < 3;
        for (int s = 0; s < 2; ++s) {
            Channel c;
            c.system = gps ? 0 : 1;
            // GPS channels 0-2 get PRNs 5, 6 and 7. GLONASS adds the channel number too, so
            // channels 3 and 4 get 43 and 44.
            c.prn = quint16(gps ? 5 + i : 40 + i);
            c.channel = i;
            c.signal = gps ? (s ? 9 : 0) : (s ? 1 : 0);
            // Differs by channel, signal and epoch: channel 1, second signal, epoch 3 gives 38 + 3
            // + 2 + 1.5 = 44.5.
            c.cno = 38.0f + i * 3 + s * 2 + epoch * 0.5f;
            c.doppler = -2200.0f + i * 900.0f;
            c.lockTime = 100.0f * (epoch + 1) + 40 * i;
            c.residual = -1.5f + i;
            // Only the state changes. Both signals of the channel stay in the log with their PRN,
            // so the GPS view still has three channels to list.
            if (gps && i == 1 && epoch >= kLostFromEpoch)
                c.state = 0;
            log << c;
        }
    }
    return log;
}

QByteArray recording()
{
    QByteArray bytes;
    for (int epoch = 0; epoch < kEpochs; ++epoch) {
        QByteArray trackstat = TrackingFrames::trackstat(epochChannels(epoch));
        QByteArray bestpos = TrackingFrames::bestpos(16);
        // Each epoch one second after the previous one.
        for (QByteArray* frame : {&trackstat, &bestpos}) {
            // The frame is rebuilt to carry its epoch's time: mid() drops the 28-byte header and,
            // with size - 32, the 4-byte checksum at the end, leaving the body to be framed again.
            // Times run from 5000 ms to 12000 ms over the eight epochs.
            FrameBuilder::BinaryHeader header;
            header.messageId = frame == &trackstat ? 83 : 42;
            header.week = 2300;
            header.milliseconds = 5000u + 1000u * quint32(epoch);
            header.timeStatus = 180;
            *frame = FrameBuilder::binary(header, frame->mid(28, frame->size() - 32));
        }
        bytes += trackstat + bestpos;
    }
    return bytes;
}

} // namespace

// A recorded file played back through a connection: one tile per system the
// file's first TRACKSTAT shows, fed by the played messages.
class TestTrackingPlayback : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    // Holds both the private home and the recording, and removes them from disk when the test
    // object is destroyed.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_database));
        usePrivateHome(m_home.path());
    }
    void cleanupTestCase() { m_database.clear(); }

    void playedRecordingMakesAndFeedsOneTilePerSystem()
    {
        const QString path = m_home.path() + "/tracking.gps";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recording());
        // Closing flushes the buffered bytes, so playback finds the complete recording.
        file.close();

        CConfig connection(path, 3);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        QVERIFY(device);
        // Set before open() so that playback starts with them. With repeat on, the early epochs
        // would return and channel 1 would regain its satellite while the checks run.
        device->deviceSettings()->onDeviceSettingsChanged(
            {{ePlaybackRate, kFastPlaybackPercent}, {ePlaybackRepeat, false}});
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.supportedConstellations(),
                     (QList<CGPSDataHelper::eSatSystem>{CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem}));

        connection.createWidgets();
        auto* gps = qobject_cast<CChannelTrackStatusWidget*>(connection.findWidget("CChannelTrackStatusWidget_GPS"));
        auto* glonass = qobject_cast<CChannelTrackStatusWidget*>(connection.findWidget("CChannelTrackStatusWidget_GLO"));
        QVERIFY(gps && glonass);
        // No recorded channel belongs to a third system, so no Galileo tile may exist.
        QVERIFY(!connection.findWidget("CChannelTrackStatusWidget_GAL"));
        gps->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        glonass->changeSize(eFullViewTile, QSize(315, 315), connectionContext());
        gps->show();
        glonass->show();

        auto* gpsView = qobject_cast<CChannelTrackViewBase*>(gps->tabWidget()->widget(0));
        // The size test comes first because at(1) needs that many labels. The dash appears only
        // once epoch 3 has been played, so the GPS checks below see the state after the loss.
        QTRY_VERIFY_WITH_TIMEOUT(gpsView->prnLabels().size() == 3 && gpsView->prnLabels().at(1)->text() == "-", 10000);
        QCOMPARE(gpsView->prnLabels().at(0)->text(), QString("5"));
        QCOMPARE(gpsView->signalCount(), 2u);
        // Three GPS channels less the lost one.
        QCOMPARE(gps->agent()->trackedSatelliteCount(), quint8(2));
        auto* glonassView = qobject_cast<CChannelTrackViewBase*>(glonass->tabWidget()->widget(0));
        QTRY_COMPARE(glonass->titleStatus(), QString("Satellites 2/2"));
        // Channel numbers run on across systems, so the first GLONASS row is 3, not 0.
        QCOMPARE(glonassView->channelLabels().at(0)->text(), QString("3"));

        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        // Screenshots are taken only when the variable names a directory; the checks above don't
        // depend on them.
        if (!shots.isEmpty()) {
            for (int tab = 0; tab < gps->tabWidget()->count(); ++tab) {
                gps->tabWidget()->setCurrentIndex(tab);
                QTest::qWait(1200);
                gps->grab().save(QString("%1/tracking_medium_%2.png").arg(shots).arg(tab));
            }
            // Sent straight to the button, so the grab shows its reaction to hovering without a
            // real mouse pointer.
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(glonassView->buttons().at(1), &enter);
            glonass->grab().save(shots + "/tracking_full.png");
        }
        connection.close();
        connection.deleteWidgets();
    }
};

QTEST_MAIN(TestTrackingPlayback)
#include "tst_trackingplayback.moc"
