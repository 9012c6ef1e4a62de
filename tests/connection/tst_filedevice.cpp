/*
 * Writes small recordings to a temporary file, plays them through CFileDevice and checks which
 * frames come out, in what order and after what wait. Playback prepares the file, the settings and
 * the recording lambdas; a test then calls connectToReceiver(), lets the event loop run inside the
 * QTRY macros and compares the recorded lists, steering the device through its pause, seek, rewind
 * and forward slots. Recorded time is shrunk by the process-wide CTimeScale factor, so a second
 * lasts 5 ms unless a test sets its own factor. The closing test reads frames with
 * CPlaybackFrameReader directly and compares with CGPSParser.
 */
#include <QtTest>

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "CDebugCapture.h"
#include "CFileDevice.h"
#include "CFileDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CFrameCollector.h"
#include "CGPSParser.h"
#include "CTimeScale.h"
#include "PlaybackFrames.h"

#include <functional>
#include <memory>

using namespace FrameBuilder;

namespace {

constexpr quint16 kWeek = 2000;
constexpr quint32 kStartMs = 300000000;   // well inside the week
constexpr double kFastScale = 0.005;      // 1000 ms product wait -> 5 ms

QByteArray timedBinary(quint16 id, quint32 ms, quint8 timeStatus = 180, const QByteArray& body = "body",
                       quint16 week = kWeek)
{
    BinaryHeader h;
    h.messageId = id;
    h.week = week;
    h.milliseconds = ms;
    h.timeStatus = timeStatus;
    return binary(h, body);
}

QByteArray untimedBinary(quint16 id, const QByteArray& body = "untimed")
{
    // Status 20 with zero week and milliseconds makes a frame without a usable time: it counts for
    // the list of ids but adds nothing to the timeline, and a file of nothing else ends not
    // connected.
    return timedBinary(id, 0, 20, body, 0);
}

QByteArray asciiAt(double seconds, const QString& status = QStringLiteral("FINESTEERING"))
{
    return ascii(QStringLiteral("BESTPOSA,COM1,0,72.5,%1,%2,%3,02000000,b1f6,16248")
                     .arg(status).arg(kWeek).arg(seconds, 0, 'f', 3),
                 QStringLiteral("SOL_COMPUTED,SINGLE,51.1,-114.0"));
}

QByteArray abbreviatedAt(double seconds)
{
    return QStringLiteral("<BESTPOS COM1 0 72.5 FINESTEERING %1 %2 02000000 b1f6 16248\r\n"
                          "<     SOL_COMPUTED SINGLE 51.1 -114.0\r\n[COM1]")
        .arg(kWeek).arg(seconds, 0, 'f', 3).toLatin1();
}

// A TRACKSTAT whose channels carry the given systems in bits 16-18.
QByteArray trackStat(quint32 ms, const QList<int>& systems)
{
    // The body is 16 bytes followed by 40 for each channel (2 + 2 + 4 + 32), so four systems give
    // 176 bytes. The count written before the channels has to match them.
    QByteArray body;
    appendU32(body, 0);
    appendU32(body, 16);
    appendFloat(body, 5.0f);
    appendU32(body, quint32(systems.size()));
    for (int i = 0; i < systems.size(); ++i) {
        appendU16(body, quint16(i + 1));
        appendU16(body, 0);
        appendU32(body, quint32(4 | (systems.at(i) << 16)));
        body.append(QByteArray(32, '\0'));
    }
    return timedBinary(83, ms, 180, body);
}

// One recorded file in a temporary folder; a device playing it in this thread,
// with every signal recorded in order.
class Playback : public QObject
{
public:
    // The order matters: the file is closed, hence flushed, before the device is made, the
    // settings are in place before playback, and the lambdas are connected before
    // connectToReceiver() can emit its first status.
    explicit Playback(const QByteArray& contents, int rate = 100, bool repeat = false)
    {
        path = dir.path() + QStringLiteral("/track.gps");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.close();
        device.reset(new CFileDevice(path));
        QMap<eConnectionConfigurationType, QVariant> settings;
        settings.insert(ePlaybackRate, rate);
        settings.insert(ePlaybackRepeat, repeat);
        static_cast<CFileDeviceSettings*>(device->deviceSettings())->onDeviceSettingsChanged(settings);
        connect(device.get(), &CFileDevice::connectionStatus, this,
                [this](PortConnectionStatus s) { events << QStringLiteral("status %1").arg(int(s)); });
        connect(device.get(), &CFileDevice::sendAvailableBinaryLogsList, this, [this](QList<quint16> ids) {
            QStringList texts;
            for (quint16 id : ids)
                texts << QString::number(id);
            events << QStringLiteral("ids ") + texts.join(',');
        });
        connect(device.get(), &CFileDevice::sendSupportedConstellationList, this,
                [this](QList<CGPSDataHelper::eSatSystem> systems) {
                    QStringList texts;
                    for (auto s : systems)
                        texts << QString::number(int(s));
                    events << QStringLiteral("systems ") + texts.join(',');
                });
        connect(device.get(), &CFileDevice::updateTotalRecordingTime, this,
                [this](qulonglong total) { events << QStringLiteral("total %1").arg(total); });
        // One entry goes into deliveries, waits and times per call, so an index means the same
        // frame or chunk in all three. pendingWaitMs() is read during the emission, while it still
        // belongs to this delivery.
        connect(device.get(), &CFileDevice::sendDataToMainThread, this, [this](QByteArray data) {
            deliveries << data;
            waits << device->pendingWaitMs();
            // The clock starts with the first delivery, so times are offsets from it and leave out
            // the scan of the file.
            clock.isValid() ? void() : clock.start();
            times << clock.elapsed();
            // Queuing lets the device finish its own emission before the action calls back into
            // it. The check is for equality: if a test clears deliveries, the action runs again at
            // the same count unless it is reset.
            if (deliveries.size() == actionAt && action)
                QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        });
        connect(device.get(), &CFileDevice::updateTimeAndProgressBar, this,
                [this](qulonglong elapsed, qulonglong total) { progress << qMakePair(elapsed, total); });
    }

    // Declared before the device and so destroyed after it: the device goes before the folder
    // holding its file is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CFileDevice> device;
    QStringList events;
    QList<QByteArray> deliveries;
    QList<int> waits;
    QList<qint64> times;
    QList<QPair<qulonglong, qulonglong>> progress;
    QElapsedTimer clock;
    // Run once, right after the given number of deliveries, before the next
    // frame's wait has run out.
    int actionAt = -1;
    std::function<void()> action;
};

QByteArray joined(const QList<QByteArray>& frames)
{
    QByteArray all;
    for (const QByteArray& f : frames)
        all.append(f);
    return all;
}

} // namespace

class TestFileDevice : public QObject
{
    Q_OBJECT

private slots:
    void init() { CTimeScale::setFactor(kFastScale); }
    // Runs after failed rows too, so a factor set inside a test does not leak into the next one.
    void cleanup() { CTimeScale::setFactor(1.0); }

    void reportsConnectingThenIdsThenConnected()
    {
        // Ids 42 and 83 occur twice but are listed once, in order of first appearance: 37, 42, 83,
        // 43. The systems expected are those of the first TRACKSTAT, with the repeated 0 dropped;
        // the 4 in the second one is not among them.
        const QByteArray file = untimedBinary(37) + timedBinary(42, kStartMs) + trackStat(kStartMs, {0, 0, 1, 3})
                                + trackStat(kStartMs + 1000, {4}) + timedBinary(42, kStartMs + 1000)
                                + timedBinary(43, kStartMs + 2000);
        Playback p(file);
        QVERIFY(p.device->connectToReceiver());
        QCOMPARE(p.events, QStringList{QStringLiteral("status 2")});
        QTRY_VERIFY(p.events.size() >= 5);
        QCOMPARE(p.events.mid(0, 5), (QStringList{QStringLiteral("status 2"), QStringLiteral("systems 0,1,3"),
                                                   QStringLiteral("ids 37,42,83,43"), QStringLiteral("status 6"),
                                                   QStringLiteral("total 2000")}));
        QCOMPARE(p.device->durationMs(), quint64(2000));
        // The start is absolute, counted from week 0: 2000 * 604800000 + 300000000 = 1209900000000
        // ms. That is past 32 bits, hence the 64-bit factors.
        QCOMPARE(p.device->startTimeMs(), quint64(kWeek) * 604800000ULL + kStartMs);
    }

    void refusesUnusableFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("no frame") << QByteArray("hello world, #not a frame *00\r\n plain text") << true;
        // Byte 30 lies in the body, behind the 28-byte header, so the header stays intact and the
        // checksum alone gives the damage away.
        QTest::newRow("corrupted binary") << QByteArray(timedBinary(42, kStartMs)).replace(30, 1, "X") << true;
    }

    void refusesUnusableFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        Playback p(contents);
        if (!exists)
            QFile::remove(p.path);
        // A refusal is immediate: false is returned and status 0 is the only event, with no status
        // 2 before it. isConnected() and isReadOnly() still answer true.
        QVERIFY(!p.device->connectToReceiver());
        QCOMPARE(p.events, QStringList{QStringLiteral("status 0")});
        QVERIFY(p.device->isConnected());
        QVERIFY(p.device->isReadOnly());
    }

    void fileWithoutTimedFrameEndsNotConnected()
    {
        Playback p(untimedBinary(37) + untimedBinary(38));
        // This file is accepted at first, since it holds frames. The later scan finds that none
        // has a time, so the ids are still reported before status 0 and no data is delivered.
        QVERIFY(p.device->connectToReceiver());
        QTRY_COMPARE(p.events.size(), 3);
        QCOMPARE(p.events, (QStringList{QStringLiteral("status 2"), QStringLiteral("ids 37,38"),
                                        QStringLiteral("status 0")}));
        QVERIFY(p.deliveries.isEmpty());
    }

    // The wait each frame is scheduled with, before time scaling.
    void pacesByReceiverTimeAndRate_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("wait");
        const QByteArray a = timedBinary(42, kStartMs);
        // The rows fit gap * 100 / rate: 1000 ms at rate 50 gives 2000, at 200 gives 500.
        QTest::newRow("1 s at 100") << a << timedBinary(42, kStartMs + 1000) << 100 << 1000;
        QTest::newRow("1 s at 50") << a << timedBinary(42, kStartMs + 1000) << 50 << 2000;
        QTest::newRow("1 s at 200") << a << timedBinary(42, kStartMs + 1000) << 200 << 500;
        QTest::newRow("1 s at 1000") << a << timedBinary(42, kStartMs + 1000) << 1000 << 100;
        // A positive gap waits at least 100 ms, applied after the rate: 50 ms at rate 100 is
        // raised to 100, while 50 ms at rate 10 is 500 in the ASCII row further down.
        QTest::newRow("50 ms at 100 is 100") << a << timedBinary(42, kStartMs + 50) << 100 << 100;
        QTest::newRow("same time") << a << timedBinary(43, kStartMs) << 100 << 0;
        // A time that does not advance gives no wait at all, not the 100 ms minimum; this is also
        // what the zero-time row gets, as it borrows the time of the frame before it.
        QTest::newRow("earlier time") << a << timedBinary(43, kStartMs - 5000) << 100 << 0;
        QTest::newRow("id 76 is not paced") << a << timedBinary(76, kStartMs + 1000) << 100 << 0;
        QTest::newRow("zero time takes the last delivered") << a << timedBinary(43, 0, 180, "x", 0) << 100 << 0;
        QTest::newRow("short binary is not paced") << a << shortBinary(325, "imu", kWeek, kStartMs + 1000) << 100 << 0;
        QTest::newRow("nmea is not paced") << a << nmea(QStringLiteral("GPGGA,1,2,3")) << 100 << 0;
        QTest::newRow("rate 0 is taken as 10") << a << timedBinary(42, kStartMs + 1000) << 0 << 10000;
        QTest::newRow("rate 5000 is taken as 1000") << a << timedBinary(42, kStartMs + 1000) << 5000 << 100;
        // 200000 * 100 / 10 would be 2000000 ms; the wait stops at 60000.
        QTest::newRow("long gap is capped") << a << timedBinary(42, kStartMs + 200000) << 10 << 60000;
        // Three weeks would hit the 60000 cap if they were treated as a gap. They are taken as a
        // jump of the clock instead, with 100 ms before the frame.
        QTest::newRow("jump re-bases") << a << timedBinary(42, kStartMs, 180, "x", kWeek + 3) << 100 << 100;
        // Near 500000 a float moves in steps of 0.03125 s, so 500000.050 would become 500000.0625
        // and the wait 625 instead of 500.
        QTest::newRow("ascii seconds in double precision")
            << asciiAt(500000.000) << asciiAt(500000.050) << 10 << 500;
        QTest::newRow("abbreviated answering its prompt")
            << abbreviatedAt(500000.0) << abbreviatedAt(500001.0) << 100 << 1000;
    }

    void pacesByReceiverTimeAndRate()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, rate);
        QFETCH(int, wait);
        // A last frame far ahead keeps the file long enough to be paced.
        Playback p(first + second + timedBinary(44, kStartMs, 180, "x", kWeek + 10), rate);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(p.deliveries.size() >= 2);
        // One delivery per frame is what a paced recording gives; in whole-file mode both could
        // arrive in one chunk and this comparison would fail.
        QCOMPARE(p.deliveries.at(0), first);
        QCOMPARE(p.deliveries.at(1), second);
        QCOMPARE(p.waits.at(0), 0);
        QCOMPARE(p.waits.at(1), wait);
        QVERIFY(p.device->playbackRate() >= 10 && p.device->playbackRate() <= 1000);
    }

    // Real spacing, measured: 1 s of recording apart.
    void deliversAtRecordedSpacing_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("expectedMs");
        QTest::newRow("100") << 100 << 1000;
        QTest::newRow("50") << 50 << 2000;
        QTest::newRow("1000") << 1000 << 100;
    }

    void deliversAtRecordedSpacing()
    {
        QFETCH(int, rate);
        QFETCH(int, expectedMs);
        // With 0.1 a recorded second lasts 100 ms at rate 100 and 10 ms at rate 1000, long enough
        // for a timer to measure. With the 0.005 of init() the latter would be half a millisecond.
        const double scale = 0.1;
        CTimeScale::setFactor(scale);
        QByteArray file;
        for (int i = 0; i < 4; ++i)
            file += timedBinary(42, kStartMs + 1000 * i);
        Playback p(file, rate);
        QVERIFY(p.device->connectToReceiver());
        QTRY_COMPARE_WITH_TIMEOUT(p.deliveries.size(), 4, 5000);
        const double average = double(p.times.last() - p.times.first()) / 3.0;
        const double expected = expectedMs * scale;
        // Four frames make three gaps. The upper bound is wider, 80 to 180 ms around 100, because
        // timers on a busy machine fire late rather than early.
        QVERIFY2(average >= expected * 0.8 && average <= expected * 1.8,
                 qPrintable(QStringLiteral("average %1 ms, expected about %2 ms").arg(average).arg(expected)));
    }

    void repeatReplaysUntimedPrefixOnceThenFirstFrame()
    {
        // An untimed prefix larger than one read window.
        QList<QByteArray> prefix;
        for (int i = 0; i < 40; ++i)
            prefix << untimedBinary(37, QByteArray(300, char('a' + i % 26)));
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(42, kStartMs + 1000);
        Playback p(joined(prefix) + a + b, 100, true);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(p.deliveries.size() >= 6);
        // The 40 untimed frames arrive as one joined delivery in each pass, so a pass is three
        // deliveries: prefix, a, b. Index 3 below is the second pass's prefix.
        QCOMPARE(p.deliveries.mid(0, 6), (QList<QByteArray>{joined(prefix), a, b, joined(prefix), a, b}));
        // The 1 s pause at the end comes before the prefix.
        QVERIFY(p.times.at(3) - p.times.at(2) >= qint64(1000 * kFastScale));
    }

    void withoutRepeatPlayingStopsAtTheEnd()
    {
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(42, kStartMs + 1000);
        Playback p(a + b, 100, false);
        CDebugCapture debug;
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.device->isPlaying());
        QTest::qWait(50);
        QCOMPARE(p.deliveries, (QList<QByteArray>{a, b}));
        QCOMPARE(p.progress.last(), qMakePair(qulonglong(1000), qulonglong(1000)));
        QVERIFY(debug.contains(QStringLiteral("Completed playback")));
    }

    // Opening an ended recording again plays it again with the new rate; a
    // paused one only takes the settings.
    void newSettingsPlayAnEndedRecordingAgain()
    {
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(42, kStartMs + 1000);
        Playback p(a + b, 100, false);
        QSignalSpy restarted(p.device.get(), &CFileDevice::playbackRestarted);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.device->isPlaying());
        QCOMPARE(p.deliveries.size(), 2);
        p.device->applyPlaybackSettings(200, false);
        QCOMPARE(restarted.count(), 1);
        QVERIFY(p.device->isPlaying());
        QTRY_COMPARE(p.deliveries.size(), 4);
        QCOMPARE(p.deliveries, (QList<QByteArray>{a, b, a, b}));
        QTRY_VERIFY(!p.device->isPlaying());

        // Releasing the slider at 0 starts the ended recording again without playbackRestarted, as
        // the count of 1 below shows. This gives a playing device to pause.
        p.device->onSliderReleased(0);
        QTRY_VERIFY(p.deliveries.size() >= 5);
        p.device->onPlayPause();
        QVERIFY(!p.device->isPlaying());
        p.device->applyPlaybackSettings(100, false);
        QCOMPARE(restarted.count(), 1);
        QVERIFY(!p.device->isPlaying());
    }

    void shortRecordingIsDeliveredWholeInBoundedChunks()
    {
        // Two timed frames 400 ms apart and 200 KB of untimed frames.
        QList<QByteArray> frames;
        frames << timedBinary(42, kStartMs);
        for (int i = 0; i < 400; ++i)
            frames << untimedBinary(37, QByteArray(500, 'u'));
        frames << timedBinary(42, kStartMs + 400);
        Playback p(joined(frames) + "trailing noise", 100, false);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.progress.isEmpty());
        QVERIFY(p.device->isWholeFileMode());
        QVERIFY(p.deliveries.size() > 1);
        // The 600 bytes over 64 KiB leave room for one whole frame with its 500-byte body, header
        // and checksum.
        for (const QByteArray& chunk : p.deliveries)
            QVERIFY(chunk.size() <= 64 * 1024 + 600);
        // Equality with the joined frames also shows that the trailing noise is left out.
        QCOMPARE(joined(p.deliveries), joined(frames));
        QCOMPARE(p.progress.last(), qMakePair(qulonglong(1000), qulonglong(1000)));
    }

    void pauseKeepsPendingFrameAndResumeDeliversAtOnce()
    {
        CTimeScale::setFactor(0.05);
        QList<QByteArray> frames;
        for (int i = 0; i < 3; ++i)
            frames << timedBinary(42, kStartMs + 10000 * i);   // 500 ms apart after scaling
        Playback p(joined(frames));
        QVERIFY(p.device->connectToReceiver());
        QTRY_COMPARE(p.deliveries.size(), 1);
        p.device->onPlayPause();
        QVERIFY(!p.device->isPlaying());
        // Waits out the 500 ms to the next frame's time, and a little more.
        QTest::qWait(600);
        QCOMPARE(p.deliveries.size(), 1);
        p.device->onPlayPause();
        // Compared without running the event loop in between: resuming hands out the kept frame
        // from within onPlayPause(), rather than starting its wait afresh.
        QCOMPARE(p.deliveries.size(), 2);
        QCOMPARE(p.deliveries.at(1), frames.at(1));
    }

    void sliderReleaseSeeks_data()
    {
        QTest::addColumn<int>("releaseAfter");   // frames delivered before the release
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("nextFrame");
        // The span is 10000 ms with a frame each second, so 50 percent is 5000 ms, frame 5, and 30
        // percent is frame 3.
        QTest::newRow("forward to the middle") << 1 << 50 << 5;
        QTest::newRow("back to 30 percent") << 8 << 30 << 3;
        QTest::newRow("0 percent restarts") << 6 << 0 << 0;
    }

    void sliderReleaseSeeks()
    {
        QFETCH(int, releaseAfter);
        QFETCH(int, percent);
        QFETCH(int, nextFrame);
        CTimeScale::setFactor(0.02);
        QList<QByteArray> frames;
        for (int i = 0; i <= 10; ++i)
            frames << timedBinary(quint16(100 + i), kStartMs + 1000 * i);
        Playback p(joined(frames));
        p.actionAt = releaseAfter;
        p.action = [&p, percent] {
            p.device->sliderPressed();
            p.device->onSliderReleased(percent);
        };
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY_WITH_TIMEOUT(p.deliveries.size() > releaseAfter, 5000);
        // The action runs right after delivery number releaseAfter, about 20 ms before the next
        // one is due, so index releaseAfter holds the first frame the seek brought.
        QCOMPARE(p.deliveries.at(releaseAfter), frames.at(nextFrame));
        QVERIFY(p.device->isPlaying());
    }

    // A seek while paused delivers the target's whole epoch and stays there,
    // forwards and backwards; play then goes on from the epoch after it.
    void pausedSeekStaysAtTheTarget_data()
    {
        QTest::addColumn<int>("firstPercent");
        QTest::addColumn<int>("firstEpoch");
        QTest::addColumn<int>("secondPercent");
        QTest::addColumn<int>("secondEpoch");
        QTest::newRow("forward, then back") << 50 << 5 << 30 << 3;
        QTest::newRow("back to the start, then forward") << 0 << 0 << 80 << 8;
    }
    void pausedSeekStaysAtTheTarget()
    {
        QFETCH(int, firstPercent);
        QFETCH(int, firstEpoch);
        QFETCH(int, secondPercent);
        QFETCH(int, secondEpoch);
        CTimeScale::setFactor(0.02);   // 1 s apart -> 20 ms
        // Two frames share each time, with ids 100 + i and 200 + i, so a seek that stopped after
        // one frame of the epoch would be noticed.
        QList<QByteArray> epochs[11];
        QList<QByteArray> frames;
        for (int i = 0; i <= 10; ++i) {
            epochs[i] << timedBinary(quint16(100 + i), kStartMs + 1000 * i)
                      << timedBinary(quint16(200 + i), kStartMs + 1000 * i);
            frames << epochs[i];
        }
        Playback p(joined(frames));
        p.actionAt = 2;
        p.action = [&p] { p.device->onPlayPause(); };
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.device->isPlaying());
        QCOMPARE(p.deliveries, epochs[0]);
        // A paused seek delivers two frames into a cleared list, which reaches actionAt again; the
        // old action would then resume playback.
        p.action = nullptr;

        // Five epochs' time (20 ms each), within which a paused device that
        // played on would deliver the next.
        constexpr int kPausedSpanMs = 100;
        auto seekPaused = [&p](int percent) {
            p.deliveries.clear();
            p.progress.clear();
            p.device->sliderPressed();
            p.device->onSliderReleased(percent);
        };
        seekPaused(firstPercent);
        if (firstPercent == 0) {
            // 0 % is back to the beginning, playing: pause there again.
            QTRY_VERIFY(!p.deliveries.isEmpty());
            QVERIFY(p.device->isPlaying());
            p.device->onPlayPause();
            p.deliveries.clear();
            seekPaused(secondPercent);
            // The second seek has been made at this point, so the shared checks below must look
            // for its epoch; the block after them is skipped for this row.
            firstEpoch = secondEpoch;
        }
        QTRY_COMPARE(p.deliveries.size(), 2);
        QTest::qWait(kPausedSpanMs);
        QCOMPARE(p.deliveries, epochs[firstEpoch]);
        QCOMPARE(p.progress.last().first, qulonglong(1000 * firstEpoch));
        QVERIFY(!p.device->isPlaying());

        if (firstPercent != 0) {
            seekPaused(secondPercent);
            QTRY_COMPARE(p.deliveries.size(), 2);
            QTest::qWait(kPausedSpanMs);
            QCOMPARE(p.deliveries, epochs[secondEpoch]);
            QCOMPARE(p.progress.last().first, qulonglong(1000 * secondEpoch));
        }
        // Play delivers the next epoch's first frame at once.
        p.deliveries.clear();
        // No event loop runs before the check: one frame comes out directly. After the seek to 30
        // percent, epoch 3, it is epoch 4's frame with id 104.
        p.device->onPlayPause();
        QCOMPARE(p.deliveries.size(), 1);
        QCOMPARE(p.deliveries.at(0), epochs[secondEpoch + 1].at(0));
    }

    void rewindStepsBackOneEpoch()
    {
        CTimeScale::setFactor(0.05);
        QList<QByteArray> frames;
        for (int i = 0; i < 6; ++i)
            frames << timedBinary(quint16(100 + i), kStartMs + 1000 * i);
        Playback p(joined(frames));
        p.actionAt = 4;
        // The fourth delivery is the frame at 3 s, so going back one epoch makes the frame at 2 s,
        // index 2, the fifth delivery.
        p.action = [&p] { p.device->onRewind(); };
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(p.deliveries.size() >= 5);
        QCOMPARE(p.deliveries.at(4), frames.at(2));
    }

    // Epochs 0..10 s, with an ephemeris stamped at the start logged mid-file
    // and at the end, and one stamped at 2 s logged after 7 s: the timeline is
    // the 10 s span, a seek lands on the first frame at or after its time, and
    // earlier stamps neither move the clock back nor stop a seek.
    void outOfOrderStampsKeepTheTimeline_data()
    {
        QTest::addColumn<int>("releaseAfter");   // -1: no seek
        QTest::addColumn<int>("percent");
        QTest::newRow("plays to the end") << -1 << 0;
        QTest::newRow("forward to 50 percent") << 1 << 50;
        // Eleven deliveries reach the epoch at 8 s: five epochs, an ephemeris, three epochs, an
        // ephemeris, one epoch. The target at 5 s then lies behind.
        QTest::newRow("back to 50 percent") << 11 << 50;
    }
    void outOfOrderStampsKeepTheTimeline()
    {
        QFETCH(int, releaseAfter);
        QFETCH(int, percent);
        CTimeScale::setFactor(0.01);
        QList<QByteArray> epochs;
        for (int i = 0; i <= 10; ++i)
            epochs << timedBinary(quint16(100 + i), kStartMs + 1000 * i);
        const QByteArray ephemerisAtStart = timedBinary(7, kStartMs, 180, "ephemeris");
        const QByteArray ephemerisAt2s = timedBinary(7, kStartMs + 2000, 180, "ephemeris 2");
        // File order is 0 to 4 s, start stamp, 5 to 7 s, 2 s stamp, 8 to 10 s, start stamp. The
        // last frame carries the start time, so the span has to come from the latest stamp, not
        // from the last one.
        QList<QByteArray> file = epochs.mid(0, 5);
        file << ephemerisAtStart << epochs.mid(5, 3) << ephemerisAt2s << epochs.mid(8) << ephemerisAtStart;
        Playback p(joined(file), 100, false);
        if (releaseAfter >= 0) {
            p.actionAt = releaseAfter;
            p.action = [&p, percent] {
                p.device->sliderPressed();
                p.device->onSliderReleased(percent);
            };
        }
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.events.filter(QStringLiteral("total ")).isEmpty());
        QVERIFY2(p.events.contains(QStringLiteral("total 10000")), qPrintable(p.events.join(", ")));
        QTRY_VERIFY_WITH_TIMEOUT(!p.device->isPlaying(), 20000);
        QCOMPARE(p.progress.last(), qMakePair(qulonglong(10000), qulonglong(10000)));
        if (releaseAfter < 0) {
            QCOMPARE(p.deliveries, file);
            for (int i = 1; i < p.progress.size(); ++i)
                QVERIFY2(p.progress.at(i).first >= p.progress.at(i - 1).first, "the playback clock went back");
        } else {
            // The frame at 5 s follows the release; the bar shows half the span.
            QCOMPARE(p.deliveries.at(releaseAfter), epochs.at(5));
            QCOMPARE(p.progress.at(releaseAfter).first, qulonglong(5000));
        }
    }

    // A text header whose week or seconds is no number of the binary
    // header's range (empty, a word, negative, past 16 bits or past the
    // week's end): the frame is played unpaced and puts nothing on the
    // timeline, which stays the span of the frames that carry a time.
    void textTimeOutsideItsRangeLeavesTheTimeline_data()
    {
        QTest::addColumn<QString>("week");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("empty week") << QString() << QStringLiteral("500000.000");
        QTest::newRow("word for the week") << QStringLiteral("WEEK") << QStringLiteral("500000.000");
        QTest::newRow("negative week") << QStringLiteral("-1") << QStringLiteral("500000.000");
        QTest::newRow("week past 16 bits") << QStringLiteral("65536") << QStringLiteral("500000.000");
        QTest::newRow("week 1e30") << QStringLiteral("1e30") << QStringLiteral("500000.000");
        QTest::newRow("week inf") << QStringLiteral("inf") << QStringLiteral("500000.000");
        QTest::newRow("empty seconds") << QStringLiteral("2000") << QString();
        QTest::newRow("seconds nan") << QStringLiteral("2000") << QStringLiteral("nan");
        QTest::newRow("seconds 1e300") << QStringLiteral("2000") << QStringLiteral("1e300");
        QTest::newRow("negative seconds") << QStringLiteral("2000") << QStringLiteral("-5.000");
        // The ranges are tried just past their ends: 65536 is one above the 16-bit maximum, and
        // 604800.001 is 1 ms beyond the 604800 s of a week.
        QTest::newRow("seconds past the week") << QStringLiteral("2000") << QStringLiteral("604800.001");
    }
    void textTimeOutsideItsRangeLeavesTheTimeline()
    {
        QFETCH(QString, week);
        QFETCH(QString, seconds);
        const QByteArray bad = ascii(QStringLiteral("BESTPOSA,COM1,0,72.5,FINESTEERING,%1,%2,02000000,b1f6,16248")
                                         .arg(week, seconds),
                                     QStringLiteral("SOL_COMPUTED,SINGLE,51.1,-114.0"));
        // The bad frame stands before the first time and between the two, so it could spoil both
        // the start and the span. The total stays 500002 - 500000 = 2000 ms and all four frames
        // are still delivered.
        const QList<QByteArray> file = {bad, asciiAt(500000.0), bad, asciiAt(500002.0)};
        Playback p(joined(file), 1000, false);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY_WITH_TIMEOUT(!p.device->isPlaying(), 20000);
        QVERIFY2(p.events.contains(QStringLiteral("total 2000")), qPrintable(p.events.join(", ")));
        QCOMPARE(p.deliveries, file);
        QCOMPARE(p.progress.last(), qMakePair(qulonglong(2000), qulonglong(2000)));
    }

    void forwardDeliversPendingFrameAtOnce()
    {
        CTimeScale::setFactor(0.05);
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(42, kStartMs + 20000);   // 1 s after scaling
        Playback p(a + b + timedBinary(42, kStartMs + 40000));
        QVERIFY(p.device->connectToReceiver());
        QTRY_COMPARE(p.deliveries.size(), 1);
        p.device->onForward();
        // The frame is due after 1000 ms, so arriving within the 300 ms allowed can only be the
        // work of onForward().
        QTRY_COMPARE_WITH_TIMEOUT(p.deliveries.size(), 2, 300);
        QCOMPARE(p.deliveries.at(1), b);
    }

    void reconnectKeepsScanAndRestartsFromFirstFrame()
    {
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(43, kStartMs + 1000);
        Playback p(untimedBinary(37) + a + b, 100, false);
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.device->isPlaying());
        const int idLists = p.events.filter(QStringLiteral("ids")).size();
        p.deliveries.clear();
        p.device->resetConnectionStatus();
        // The signal a settings object emits in onConnect() asks the device to connect again.
        // Playback then begins with the untimed prefix, not at the first timed frame.
        emit p.device->deviceSettings()->esConnect();
        QTRY_COMPARE(p.deliveries.size(), 3);
        QCOMPARE(p.deliveries, (QList<QByteArray>{untimedBinary(37), a, b}));
        QCOMPARE(p.events.filter(QStringLiteral("ids")).size(), idLists);
    }

    void truncatedFileStopsRepeatInsteadOfLooping()
    {
        const QByteArray a = timedBinary(42, kStartMs);
        const QByteArray b = timedBinary(42, kStartMs + 1000);
        Playback p(a + b, 100, true);
        p.actionAt = 1;
        // The file is emptied after the first frame, with repeat on. A QVERIFY inside a lambda
        // returns from the lambda only, so a failed resize does not end the test there.
        p.action = [&p] { QVERIFY(QFile::resize(p.path, 0)); };
        CDebugCapture debug;
        QVERIFY(p.device->connectToReceiver());
        QTRY_VERIFY(!p.device->isPlaying());
        QVERIFY(debug.contains(QStringLiteral("Unable to read the file")));
        // How many frames came out before the stop is left open, as the next one may have been
        // read ahead; what counts is that the number no longer grows.
        const int delivered = p.deliveries.size();
        QTest::qWait(50);
        QCOMPARE(p.deliveries.size(), delivered);
    }

    void closedDeviceDeliversNothing()
    {
        CTimeScale::setFactor(0.05);
        Playback p(timedBinary(42, kStartMs) + timedBinary(42, kStartMs + 10000));
        QVERIFY(p.device->connectToReceiver());
        QTRY_COMPARE(p.deliveries.size(), 1);
        p.device->closeConnection();
        // Called twice, so that neither direction of the toggle revives the closed device.
        p.device->onPlayPause();
        p.device->onPlayPause();
        p.device->onForward();
        p.device->onRewind();
        p.device->onSliderReleased(50);
        // Waits out the 500 ms to the second frame's time, and a little more.
        QTest::qWait(600);
        QCOMPARE(p.deliveries.size(), 1);
    }

    void settingsRoundTripThroughTheDevice()
    {
        Playback p(timedBinary(42, kStartMs), 250, true);
        // applySettings() carries values from the settings object to the device, storeSettings()
        // the other way. The rate of 0 is limited to 10 in the device, and that 10, not the 0, is
        // stored.
        p.device->applySettings();
        QCOMPARE(p.device->playbackRate(), 250);
        QVERIFY(p.device->repeat());
        p.device->setPlaybackRate(0);
        QCOMPARE(p.device->playbackRate(), 10);
        p.device->setRepeat(false);
        p.device->storeSettings();
        auto* settings = static_cast<CFileDeviceSettings*>(p.device->deviceSettings());
        QCOMPARE(int(settings->rate()), 10);
        QVERIFY(!settings->repeat());
    }

    // Played in a worker thread into a framing parser on this thread, a mixed
    // recording gives exactly the parser's frames of the file, in order, once.
    void playsEveryFrameKindEndToEndOnce()
    {
        QList<QByteArray> frames;
        frames << untimedBinary(37) << timedBinary(42, kStartMs) << shortBinary(325, "imu1", kWeek, kStartMs)
               << asciiAt(kStartMs / 1000.0 + 0.5) << shortAscii(QStringLiteral("RAWIMUSXA,2000,1.0"), QStringLiteral("1,2"))
               << nmea(QStringLiteral("GPGGA,123519,4807.038,N")) << abbreviatedAt(kStartMs / 1000.0 + 0.7)
               << timedBinary(43, kStartMs + 1000) << timedBinary(1234, kStartMs + 1000, 180, QByteArray(65535, 'L'))
               << trackStat(kStartMs + 1000, {0}) << timedBinary(42, kStartMs + 2000);
        QByteArray file;
        for (int i = 0; i < frames.size(); ++i) {
            file += frames.at(i);
            file += "\x01\x02noise#x*1\r\n";   // never a frame
        }
        file += timedBinary(44, kStartMs + 3000).left(20);   // cut short by the end of the recording

        CGPSParser reference;
        CFrameCollector expected(&reference);
        // The reference gets the frames without the noise, so the played result must match what
        // noise-free input gives. The count check at the end makes sure the parser itself accepted
        // all of them.
        reference.receivePacket(joined(frames));

        Playback p(file, 1000, false);
        CGPSParser parser;
        CFrameCollector played(&parser);
        QThread worker;
        QVERIFY(p.device->connectToReceiver());
        // The queued connection copies the data into an event, so the parser runs on this thread
        // although the device emits from the worker.
        connect(p.device.get(), &CFileDevice::sendDataToMainThread, &parser,
                [&parser](QByteArray data) { parser.receivePacket(data); }, Qt::QueuedConnection);
        // Moved before the event loop has run again, so what connectToReceiver() left to the loop
        // takes place in the worker; the object's timers and posted events move along with it.
        // moveToThread() must be called from the thread the object lives in.
        p.device->moveToThread(&worker);
        worker.start();
        QTRY_COMPARE_WITH_TIMEOUT(played.frames.size(), expected.frames.size(), 5000);
        // Waits out a frame more (the cut-short tail, or noise taken for one)
        // that the playback would deliver after the last whole frame.
        QTest::qWait(100);
        // Closing must happen on the device's own thread and be finished before the worker quits,
        // hence the blocking call. It would deadlock if the device already lived on this thread.
        QMetaObject::invokeMethod(p.device.get(), "closeConnection", Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
        // Only the thread that owns an object may move it away, so closeConnection() is what
        // brings the device back here, where Playback destroys it.
        QCOMPARE(p.device->thread(), QThread::currentThread());
        QCOMPARE(expected.frames.size(), frames.size());
        QCOMPARE(played.frames, expected.frames);
    }

    // Runs of binary syncs in a recording, every start claiming the same false
    // length: the file scan finds the frames around them, forwards and back,
    // as the framer does.
    void syncRunsInARecordingKeepItsFrames_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<int>("runBytes");
        // The lengths are given because the second pattern holds a zero byte, at which a plain
        // literal would end. With this first pattern the length field at offset 8 reads AA 44,
        // little-endian 17578, for each start inside the run.
        QTest::newRow("AA 44 12 1C, 1 MiB") << QByteArray("\xAA\x44\x12\x1C", 4) << 1024 * 1024;
        QTest::newRow("syncs 7 bytes apart") << QByteArray("\xAA\x44\x12\x1C\x00\x01\x02", 7) << 64 * 1024;
        QTest::newRow("short syncs") << QByteArray("\xAA\x44\x13\x40", 4) << 1024 * 1024;
    }
    void syncRunsInARecordingKeepItsFrames()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(int, runBytes);
        const QByteArray before = timedBinary(42, kStartMs);
        const QByteArray after = timedBinary(43, kStartMs + 1000, 180, QByteArray(300, 'r'));
        QByteArray run;
        run.reserve(runBytes + pattern.size());
        // The run ends on a whole pattern and can exceed runBytes: 7-byte patterns up to 65536
        // give 65541 bytes. Offsets below use run.size() for that reason.
        while (run.size() < runBytes)
            run += pattern;
        // The framer holds a start back until the bytes it claims have come;
        // the file's end comes after the longest claim.
        const QByteArray contents = before + run + after + QByteArray(70000, '\0');
        QBuffer file;
        file.setData(contents);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CPlaybackFrameReader reader;
        reader.setDevice(&file);

        PlaybackFrame frame;
        QVERIFY(reader.nextFrame(0, -1, &frame, nullptr));
        QCOMPARE(frame.offset, qint64(0));
        QVERIFY(reader.nextFrame(frame.end(), -1, &frame, nullptr));
        // The frame after the run is found at the first byte behind it, so none of the false
        // starts is reported as a frame and none swallows it.
        QCOMPARE(frame.offset, qint64(before.size() + run.size()));
        QCOMPARE(reader.bytesOf(frame), after);
        const qint64 afterAt = frame.offset;
        qint64 scannedTo = 0;
        QVERIFY(!reader.nextFrame(frame.end(), -1, &frame, &scannedTo));
        QCOMPARE(scannedTo, qint64(contents.size()));
        // Backwards (a rewind) over the same run.
        QVERIFY(reader.previousFrame(afterAt, [](const PlaybackFrame&) { return true; }, &frame));
        QCOMPARE(frame.offset, qint64(0));
        QCOMPARE(reader.bytesOf(frame), before);

        // The framer agrees: the same two frames and nothing else.
        CGPSParser parser;
        CFrameCollector framed(&parser);
        for (int at = 0; at < contents.size(); at += 4096)
            parser.receivePacket(contents.mid(at, 4096));
        QCOMPARE(framed.frames.size(), 2);
    }
};

QTEST_MAIN(TestFileDevice)
#include "tst_filedevice.moc"
