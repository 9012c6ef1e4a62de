#include "CFileDevice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QThread>
#include <QTime>

#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "DeviceMetaTypes.h"

namespace {

constexpr int kCheckWindowBytes = 8192;
// Non-frame bytes passed over in one step before the next step goes on.
constexpr qint64 kMaxSkipBytesPerStep = 1024 * 1024;
// Frames handed on together when a file is delivered whole or its untimed
// prefix is replayed.
constexpr int kChunkBytes = 64 * 1024;
constexpr int kChunkSpacingMs = 10;
constexpr quint16 kTrackStatId = 83;
// This log is delivered at once and never moves the playback clock.
constexpr quint16 kUnpacedBinaryId = 76;
constexpr int kTrackStatCountAt = 40;
constexpr int kTrackStatChannelsAt = 44;
constexpr int kTrackStatChannelBytes = 40;
constexpr int kTrackStatFixedBodyBytes = 16;
constexpr int kChannelStatusAt = 4;
constexpr int kSystemShift = 16;
constexpr quint32 kSystemMask = 0x7;
constexpr int kPercent = 100;

quint32 readU32(const QByteArray& bytes, int at)
{
    auto u = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 readU16(const QByteArray& bytes, int at)
{
    auto u = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint16(u[0] | (u[1] << 8));
}

void registerPlaybackMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<QList<quint16>>("QList<quint16>");
        qRegisterMetaType<CGPSDataHelper::eSatSystem>("CGPSDataHelper::eSatSystem");
        qRegisterMetaType<QList<CGPSDataHelper::eSatSystem>>("QList<CGPSDataHelper::eSatSystem>");
        return true;
    }();
    Q_UNUSED(registered);
}

// The files the program's playbacks have open, by canonical path, with how
// many playbacks have each: a recording that truncated or appended to one
// would take the played data from under its reader, or feed the recording
// back into itself. Playbacks run in their connections' worker threads.
QMutex& playedFilesLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, int>& playedFiles()
{
    static QHash<QString, int> files;
    return files;
}

} // namespace

bool CFileDevice::isPlayedBack(const QString& fileName)
{
    const QString path = QFileInfo(fileName).canonicalFilePath();
    if (path.isEmpty())
        return false;
    QMutexLocker locker(&playedFilesLock());
    return playedFiles().contains(path);
}

void CFileDevice::closeFile()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_playedPath.isEmpty())
        return;
    QMutexLocker locker(&playedFilesLock());
    QHash<QString, int>& files = playedFiles();
    if (--files[m_playedPath] <= 0)
        files.remove(m_playedPath);
    m_playedPath.clear();
}

CFileDevice::CFileDevice(const QString& filePath, QObject* parent)
    : IAbstractDevice(parent)
    , m_filePath(filePath)
    , m_file(this)
    , m_timer(this)
    , m_startTimer(this)
{
    registerDeviceMetaTypes();
    registerPlaybackMetaTypes();
    m_startTimer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CFileDevice::sendParsedLogData);
    connect(&m_startTimer, &QTimer::timeout, this, &CFileDevice::startPlayBack);
    connect(&m_settings, &CDeviceSettings::esConnect, this, &CFileDevice::onConnect, Qt::UniqueConnection);
}

CFileDevice::~CFileDevice()
{
    m_timer.stop();
    m_startTimer.stop();
    closeFile();
}

int CFileDevice::clampRate(int percent)
{
    return qBound(kMinRatePercent, percent, kMaxRatePercent);
}

void CFileDevice::setConnectionParameters(const QVariant&)
{
}

void CFileDevice::setName(QString)
{
}

QString CFileDevice::name() const
{
    return m_filePath.mid(m_filePath.lastIndexOf(QLatin1Char('/')) + 1);
}

void CFileDevice::setConnectionType(const int& kind)
{
    if (m_connectionType != kind)
        m_connectionType = kind;
}

int CFileDevice::connectionType() const
{
    return m_connectionType;
}

QList<QVariant> CFileDevice::connectionParameters() const
{
    return m_parameters;
}

bool CFileDevice::openDevice()
{
    return true;
}

bool CFileDevice::isConnected() const
{
    return true;
}

bool CFileDevice::isReadOnly() const
{
    return true;
}

CDeviceSettings* CFileDevice::deviceSettings()
{
    return &m_settings;
}

void CFileDevice::setConnected(bool connected)
{
    if (m_connected != connected)
        m_connected = connected;
}

void CFileDevice::applySettings()
{
    m_rate = clampRate(m_settings.rate());
    m_repeat = m_settings.repeat();
}

void CFileDevice::storeSettings()
{
    m_settings.setRate(quint16(m_rate));
    m_settings.setRepeat(m_repeat);
}

void CFileDevice::resetConnectionStatus()
{
    m_status = kStatusNotReported;
}

void CFileDevice::setPlaybackRate(int percent)
{
    m_rate = clampRate(percent);
}

void CFileDevice::setRepeat(bool repeat)
{
    m_repeat = repeat;
}

void CFileDevice::applyPlaybackSettings(int percent, bool repeat)
{
    m_rate = clampRate(percent);
    m_repeat = repeat;
    storeSettings();
    emit updatePlayBackRate(m_rate);
    emit isPlayBackRepeat(m_repeat);
    if (m_ended) {
        onSliderReleased(0);
        // A file emptied or cut since it ended has nothing to start from:
        // the bar was told that playing ended there, not that it restarted.
        if (m_playing || m_wholeFileMode)
            emit playbackRestarted();
    }
}

void CFileDevice::writeData(QByteArray)
{
}

void CFileDevice::readData()
{
}

void CFileDevice::reportStatus(PortConnectionStatus status)
{
    if (m_status == int(status))
        return;
    m_status = status;
    storeSettings();
    emit connectionStatus(status);
}

bool CFileDevice::connectToReceiver()
{
    applySettings();
    if (!checkFile()) {
        reportStatus(eNotConnected);
        return false;
    }
    emit isPlayBackRepeat(m_repeat);
    emit updatePlayBackRate(m_rate);
    reportStatus(eConnecting);
    m_playing = true;
    m_startTimer.start(CTimeScale::scaled(kStartDelayMs));
    return true;
}

// The file is used when a frame starts in its first window.
bool CFileDevice::checkFile()
{
    if (!m_file.isOpen())
        m_file.setFileName(m_filePath);
    if (!QFile::exists(m_filePath))
        return false;
    if (!m_file.isOpen()) {
        if (!m_file.open(QIODevice::ReadOnly)) {
            qCDebug(lcConnection) << "Cannot open the file";
            return false;
        }
        m_playedPath = QFileInfo(m_filePath).canonicalFilePath();
        if (!m_playedPath.isEmpty()) {
            QMutexLocker locker(&playedFilesLock());
            ++playedFiles()[m_playedPath];
        }
    }
    m_reader.setDevice(&m_file);
    PlaybackFrame frame;
    if (m_reader.nextFrame(0, kCheckWindowBytes, &frame, nullptr))
        return true;
    closeFile();
    return false;
}

void CFileDevice::startPlayBack()
{
    m_windowPos = 0;
    if (!m_file.isOpen())
        return;   // closed before the start came due
    if (m_durationMs == 0) {
        scanBinaryLogIds();
        emit sendAvailableBinaryLogsList(m_binaryLogIds);
        computeTimes();
    }
    if (!m_timesValid) {
        reportStatus(eNotConnected);
        return;
    }
    reportStatus(eConnected);
    emit updateTotalRecordingTime(m_durationMs);
    if (m_wholeFileMode) {
        m_wholeFilePos = 0;
        m_pending.clear();
        m_timer.start(0);
    } else {
        restart();
    }
}

void CFileDevice::scanBinaryLogIds()
{
    m_binaryLogIds.clear();
    PlaybackFrame frame;
    qint64 pos = 0;
    while (m_reader.nextFrame(pos, -1, &frame, nullptr)) {
        if (frame.kind == PlaybackFrame::LongBinary) {
            if (!m_binaryLogIds.contains(frame.binaryId))
                m_binaryLogIds.append(frame.binaryId);
            if (frame.binaryId == kTrackStatId && !m_constellationScanDone)
                readSatelliteSystems(m_reader.bytesOf(frame));
        }
        pos = frame.end();
    }
}

// Systems from bits 16-18 of each channel's tracking status word, each once,
// in channel order. A TRACKSTAT whose body does not hold whole channels is
// passed over and the next one is read.
void CFileDevice::readSatelliteSystems(const QByteArray& trackStat)
{
    if (trackStat.size() < kTrackStatChannelsAt)
        return;
    const int bodyLength = readU16(trackStat, 8);
    const quint32 channels = readU32(trackStat, kTrackStatCountAt);
    if (quint64(bodyLength) != kTrackStatFixedBodyBytes + quint64(channels) * kTrackStatChannelBytes)
        return;
    QList<CGPSDataHelper::eSatSystem> systems;
    for (quint32 k = 0; k < channels; ++k) {
        const int at = kTrackStatChannelsAt + int(k) * kTrackStatChannelBytes + kChannelStatusAt;
        const auto system = CGPSDataHelper::eSatSystem((readU32(trackStat, at) >> kSystemShift) & kSystemMask);
        if (!systems.contains(system))
            systems.append(system);
    }
    m_constellationScanDone = true;
    m_supportedConstellations = systems;
    emit sendSupportedConstellationList(systems);
}

bool CFileDevice::isStartCandidate(const PlaybackFrame& frame) const
{
    return frame.hasTime && !frame.timeUnknown && !frame.zeroTime;
}

quint64 CFileDevice::timeOf(const PlaybackFrame& frame) const
{
    return frame.zeroTime ? m_lastDeliveredTime : frame.timeMs;
}

// Start: the first frame with a known time; the frames before it form the
// untimed prefix, replayed at every restart. End: the latest time of any such
// frame not before the start. Recordings hold logs stamped out of order (an
// ephemeris stamped at the start, logged again at the end), so the last frame
// in file order need not carry the latest time.
void CFileDevice::computeTimes()
{
    m_timesValid = false;
    m_hasUntimedPrefix = false;
    m_wholeFileMode = false;
    PlaybackFrame frame;
    qint64 pos = 0;
    bool found = false;
    while (m_reader.nextFrame(pos, -1, &frame, nullptr)) {
        if (isStartCandidate(frame)) {
            found = true;
            break;
        }
        m_hasUntimedPrefix = true;
        pos = frame.end();
    }
    if (!found)
        return;
    m_timesValid = true;
    m_startTime = frame.timeMs;
    m_lastDeliveredTime = m_startTime;
    m_firstMessagePos = frame.offset;

    m_endTime = m_startTime;
    for (pos = frame.end(); m_reader.nextFrame(pos, -1, &frame, nullptr); pos = frame.end()) {
        if (isStartCandidate(frame) && frame.timeMs > m_endTime)
            m_endTime = frame.timeMs;
    }
    m_durationMs = m_endTime - m_startTime;
    if (m_durationMs < kMinDurationMs) {
        m_wholeFileMode = true;
        m_durationMs = kMinDurationMs;
    }
}

// The first timed frame at or after `from` whose time is at least `target`;
// frames stamped earlier are passed over, as the playback clock passes them.
bool CFileDevice::firstFrameAtOrAfter(qint64 from, quint64 target, PlaybackFrame* found)
{
    PlaybackFrame frame;
    for (qint64 pos = from; m_reader.nextFrame(pos, -1, &frame, nullptr); pos = frame.end()) {
        if (isStartCandidate(frame) && frame.timeMs >= target) {
            *found = frame;
            return true;
        }
    }
    return false;
}

void CFileDevice::emitUntimedPrefix()
{
    if (!m_hasUntimedPrefix)
        return;
    QByteArray chunk;
    PlaybackFrame frame;
    qint64 pos = 0;
    while (pos < m_firstMessagePos && m_reader.nextFrame(pos, m_firstMessagePos - pos, &frame, nullptr)) {
        chunk.append(m_reader.bytesOf(frame));
        pos = frame.end();
        if (chunk.size() >= kChunkBytes) {
            emit sendDataToMainThread(chunk);
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        emit sendDataToMainThread(chunk);
}

// Back to the first timed frame. The file is read afresh; when that frame is
// gone (the file was truncated or replaced), playing stops instead of
// starting over and over.
void CFileDevice::restart()
{
    m_timer.stop();
    m_ended = false;
    m_pending.clear();
    m_reader.invalidate();
    PlaybackFrame first;
    if (!m_file.isOpen() || !m_reader.frameAt(m_firstMessagePos, &first) || !isStartCandidate(first)) {
        qCDebug(lcConnection) << "Unable to read the file";
        m_playing = false;
        // Back at the start with nothing to play: the bar hears where it
        // stands (which also ends its wait for a restart it asked for), and
        // that playing ended there.
        emit updateTimeAndProgressBar(0, m_durationMs);
        emit playbackEndedEarly();
        return;
    }
    emitUntimedPrefix();
    m_currentTime = m_startTime;
    m_lastDeliveredTime = m_startTime;
    m_started = false;
    m_currentMessagePos = m_firstMessagePos;
    processNextMessage(m_firstMessagePos);
}

void CFileDevice::processNextMessage(qint64 from)
{
    m_windowPos = from;
    PlaybackFrame frame;
    qint64 scannedTo = from;
    if (m_reader.nextFrame(from, kMaxSkipBytesPerStep, &frame, &scannedTo)) {
        schedule(frame);
        return;
    }
    m_pending.clear();
    if (scannedTo < from + kMaxSkipBytesPerStep) {
        endOfFile();
        return;
    }
    // A long stretch of bytes that are no frame: go on after it next time.
    m_nextScanPos = scannedTo;
    m_pendingWaitMs = 0;
    startPacingTimer(0);
}

void CFileDevice::schedule(const PlaybackFrame& frame)
{
    m_pending = m_reader.bytesOf(frame);
    m_nextScanPos = frame.end();
    m_currentMessagePos = frame.offset;
    int wait = 0;
    const bool paced = frame.hasTime && !(frame.kind == PlaybackFrame::LongBinary && frame.binaryId == kUnpacedBinaryId);
    if (paced) {
        const quint64 time = timeOf(frame);
        if (m_started) {
            const quint64 remembered = m_currentTime;
            m_currentTime = time;
            if (time > remembered) {
                const quint64 gap = time - remembered;
                if (gap > kReceiverTimeJumpMs) {
                    wait = kMinWaitMs;   // re-based on the new time
                } else {
                    const quint64 scaled = gap * kPercent / quint64(m_rate);
                    wait = scaled <= quint64(kMinWaitMs) ? kMinWaitMs : int(qMin<quint64>(scaled, kMaxWaitMs));
                }
            } else {
                m_currentTime = remembered;
            }
        } else {
            m_currentTime = time;
        }
    }
    m_pendingWaitMs = wait;
    startPacingTimer(wait);
}

void CFileDevice::startPacingTimer(int waitMs)
{
    m_timer.start(waitMs == 0 ? 0 : CTimeScale::scaled(waitMs));
}

void CFileDevice::sleepPause()
{
    QThread::msleep(ulong(CTimeScale::scaled(kPauseMs)));
}

qint64 CFileDevice::elapsedMs() const
{
    return m_currentTime > m_startTime ? qint64(m_currentTime - m_startTime) : 0;
}

void CFileDevice::sendParsedLogData()
{
    if (!m_timesValid || m_durationMs == 0 || !m_file.isOpen())
        return;
    if (m_wholeFileMode) {
        deliverWholeFile();
        return;
    }
    m_timer.stop();
    m_started = true;
    if (!m_pending.isEmpty()) {
        emit sendDataToMainThread(m_pending);
        m_lastDeliveredTime = m_currentTime;
        const qint64 elapsed = elapsedMs();
        m_progress = int(float(elapsed) / float(m_durationMs) * float(kPercent));
        emit updateTimeAndProgressBar(qulonglong(elapsed), m_durationMs);
        m_pending.clear();
    }
    if (m_playing) {
        if (m_rewindPause) {
            m_rewindPause = false;
            sleepPause();
        }
        processNextMessage(m_nextScanPos);
    } else if (m_pausedSeek) {
        // A seek while paused delivers the frames of the target's time and
        // stays there: the first frame of a later time is kept pending, so
        // that the tiles and the playback bar show the target until play
        // resumes (which delivers it at once).
        processNextMessage(m_nextScanPos);
        const bool scanning = m_pending.isEmpty() && m_timer.isActive();   // past bytes that are no frame
        if (!scanning && (m_pending.isEmpty() || m_currentTime != m_seekTargetTime)) {
            m_pausedSeek = false;
            m_timer.stop();
        }
    }
}

void CFileDevice::endOfFile()
{
    if (m_wholeFileMode)
        return;
    qCDebug(lcConnection) << "Completed playback" << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
             << m_currentTime << m_lastDeliveredTime;
    if (m_repeat) {
        sleepPause();
        restart();
    } else {
        m_timer.stop();
        m_playing = false;
        m_ended = true;
        // At the recording's end the last frame's report brought the bar
        // there; a file cut meanwhile ends before it, unreported.
        if (m_currentTime < m_endTime)
            emit playbackEndedEarly();
    }
}

// A file whose timed frames cover less than a second goes out whole, in
// bounded chunks of complete frames, one chunk per expiry.
void CFileDevice::deliverWholeFile()
{
    m_timer.stop();
    QByteArray chunk;
    PlaybackFrame frame;
    qint64 pos = m_wholeFilePos;
    bool more = true;
    while (chunk.size() < kChunkBytes) {
        if (!m_reader.nextFrame(pos, -1, &frame, nullptr)) {
            more = false;
            break;
        }
        chunk.append(m_reader.bytesOf(frame));
        pos = frame.end();
    }
    m_wholeFilePos = pos;
    m_ended = false;
    if (!chunk.isEmpty())
        emit sendDataToMainThread(chunk);
    if (more) {
        m_timer.start(CTimeScale::scaled(kChunkSpacingMs));
        return;
    }
    m_wholeFilePos = 0;
    m_started = true;
    emit updateTimeAndProgressBar(kMinDurationMs, kMinDurationMs);
    if (!m_repeat) {
        m_ended = true;
        return;
    }
    sleepPause();
    emit updateTimeAndProgressBar(0, kMinDurationMs);
    m_timer.start(CTimeScale::scaled(kPauseMs));
}

void CFileDevice::onPlayPause()
{
    if (m_playing) {
        m_playing = false;
        m_timer.stop();
        return;
    }
    m_playing = true;
    sendParsedLogData();
}

void CFileDevice::onForward()
{
    if (!m_timesValid || m_wholeFileMode || !m_file.isOpen())
        return;
    m_timer.stop();
    processNextMessage(m_windowPos);
}

// Back one epoch: to the latest time before the last delivered one among the
// frames already played.
void CFileDevice::onRewind()
{
    if (!m_timesValid || m_wholeFileMode || !m_file.isOpen())
        return;
    m_timer.stop();
    m_rewindPause = true;
    quint64 previous = m_startTime;
    PlaybackFrame frame;
    for (qint64 pos = m_firstMessagePos; pos < m_currentMessagePos && m_reader.nextFrame(pos, -1, &frame, nullptr);
         pos = frame.end()) {
        if (frame.offset >= m_currentMessagePos)
            break;
        if (isStartCandidate(frame) && frame.timeMs < m_lastDeliveredTime && frame.timeMs > previous)
            previous = frame.timeMs;
    }
    seekBackwards(previous);
}

void CFileDevice::sliderPressed()
{
    m_timer.stop();
}

void CFileDevice::onSliderReleased(int percent)
{
    if (!m_timesValid || m_durationMs == 0 || !m_file.isOpen())
        return;
    percent = qBound(0, percent, kPercent);
    if (!m_playing)
        m_pausedSeek = true;
    if (m_wholeFileMode) {
        emit updateTimeAndProgressBar(0, kMinDurationMs);
        sleepPause();
        m_wholeFilePos = 0;
        deliverWholeFile();
        return;
    }
    m_timer.stop();
    if (percent == 0) {
        // Back to the beginning, playing.
        m_pausedSeek = false;
        m_playing = true;
        restart();
        return;
    }
    const quint64 target = m_startTime + m_durationMs * quint64(percent) / kPercent;
    if (percent < m_progress)
        seekBackwards(target);
    else
        seekForwards(target);
}

// Back to the first timed frame of the recording at or after `target`, found
// from the start of the file: the place where the playback clock first reaches
// `target`. A paused seek delivers from there the whole epoch again.
void CFileDevice::seekBackwards(quint64 target)
{
    PlaybackFrame found;
    if (target <= m_startTime || !firstFrameAtOrAfter(m_firstMessagePos, target, &found)
        || found.offset == m_firstMessagePos) {
        m_seekTargetTime = m_startTime;
        restart();
        return;
    }
    m_currentMessagePos = found.offset;
    m_currentTime = found.timeMs;
    m_seekTargetTime = found.timeMs;
    m_pending.clear();
    processNextMessage(found.offset);
}

// On to the first timed frame at or after `target`, which is delivered next.
void CFileDevice::seekForwards(quint64 target)
{
    const qint64 pos = m_pending.isEmpty() ? m_nextScanPos : m_currentMessagePos;
    PlaybackFrame frame;
    const bool found = firstFrameAtOrAfter(pos, target, &frame);
    m_pending.clear();
    if (!found) {
        // Nothing at or after the target: the file was cut. The bar hears
        // where playing stands, which ends its wait for the seek.
        emit updateTimeAndProgressBar(qulonglong(elapsedMs()), m_durationMs);
        endOfFile();
        return;
    }
    m_currentTime = frame.timeMs;
    m_seekTargetTime = frame.timeMs;
    processNextMessage(frame.offset);
}

void CFileDevice::closeConnection()
{
    m_timer.stop();
    m_startTimer.stop();
    closeFile();
    m_reader.invalidate();
    QCoreApplication* app = QCoreApplication::instance();
    if (app && thread() == QThread::currentThread() && thread() != app->thread())
        moveToThread(app->thread());
}

// Playback always reports itself connected: close, then connect again on the
// main thread. The times and lists of the first start are kept, so playback
// restarts from the first timed frame.
void CFileDevice::onConnect()
{
    closeConnection();
    if (thread() == QThread::currentThread())
        connectToReceiver();
    else
        QMetaObject::invokeMethod(this, [this] { connectToReceiver(); }, Qt::QueuedConnection);
}
