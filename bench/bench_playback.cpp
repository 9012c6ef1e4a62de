// Playback connections in one process, each a window of the default tiles
// shown offscreen, playing the tests' real-format recording:
//   cpu     N connections at real time: CPU per connection, receivers per core
//   memory  one connection at 1000 %: resident memory growth over the run
//   gap     six connections at 1000 %: the GUI thread's longest gap
//   relog   six connections at 1000 %: the GUI thread's longest gap after
//           each window has taken its tiles' logs away and back, as around
//           a save of the receiver's configuration
// The defaults are short (CI); the full figures:
//   bench_playback cpu --connections 200 --seconds 60
//   bench_playback memory --recording-minutes 60
//   bench_playback gap --seconds 60
// --no-tiles plays the connections without tiles, an agent that only counts
// subscribed to the tiles' logs: the cost of the connection, framing,
// routing and decoding alone.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CMessageDatabase.h"
#include "DataFolders.h"
#include "DatabaseLocation.h"
#include "IAbstractDevice.h"
#include "PlaybackRecording.h"
#include "SharedWidgets.h"

namespace {

constexpr int kRealTimePercent = 100;
constexpr int kFastPercent = 1000;
constexpr int kGapConnections = 6;
constexpr int kTickMs = 10;
constexpr int kOpenTimeoutMs = 20000;
constexpr int kRecordingEpochs = 600;   // ten minutes, played on repeat
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 540;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Runs the event loop for `ms`, sleeping while there is nothing to do.
void waitFor(qint64 ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for `ms`, calling `tick` every 10 ms; returns the
// longest time between two ticks (the GUI thread's longest gap).
template <typename Tick>
qint64 runFor(qint64 ms, Tick tick)
{
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, sinceTick.restart());
        tick();
    });
    sinceTick.start();
    ticks.start();
    waitFor(ms);
    return qMax(longestGap, sinceTick.elapsed());
}

class CountingAgent : public QObject
{
    Q_OBJECT
public:
    long long notified = 0;
public slots:
    void notifyWidgets(QByteArray) { ++notified; }
};

struct Playback
{
    std::unique_ptr<CConfig> connection;
    std::unique_ptr<CConnectionWindowContentWidget> content;
    std::unique_ptr<CountingAgent> agent;

    ~Playback()
    {
        if (content)
            content->teardownViews();
        content.reset();
        if (connection) {
            connection->close();
            connection->deleteWidgets();
        }
        connection.reset();
    }
};

// Opens a playback of `path` at `ratePercent`, repeating; with tiles, the
// connection's default tiles in a window of their own, shown.
bool start(Playback& playback, const QString& path, int ratePercent, bool tiles)
{
    playback.connection = std::make_unique<CConfig>(path, 3);
    auto* device = qobject_cast<IAbstractDevice*>(playback.connection->device());
    if (!device)
        return false;
    device->deviceSettings()->onDeviceSettingsChanged({{ePlaybackRate, ratePercent}, {ePlaybackRepeat, true}});
    if (!playback.connection->open())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (playback.connection->supportedConstellations().isEmpty() && clock.elapsed() < kOpenTimeoutMs)
        waitFor(20);
    if (playback.connection->supportedConstellations().isEmpty())
        return false;
    if (!tiles) {
        // The default tiles' logs, decoded for an agent that only counts.
        playback.agent = std::make_unique<CountingAgent>();
        for (quint16 id : {83, 42, 1043, 963, 101, 1201, 1459})
            playback.connection->brokerage()->requestLog(playback.agent.get(), id, 1, 2, 1.0, 0.0, 0,
                                                         QStringLiteral("THISPORT_30"));
    } else {
        playback.connection->createWidgets();
        playback.content = std::make_unique<CConnectionWindowContentWidget>();
        playback.content->attachConnection(playback.connection.get());
        playback.content->resize(kWindowWidth, kWindowHeight);
        playback.content->show();
        playback.content->loadViews();
    }
    return true;
}

bool startAll(std::vector<std::unique_ptr<Playback>>& playbacks, int count, const QString& path, int ratePercent,
              bool tiles)
{
    for (int i = 0; i < count; ++i) {
        playbacks.push_back(std::make_unique<Playback>());
        if (!start(*playbacks.back(), path, ratePercent, tiles)) {
            out() << "playback " << i + 1 << " did not start\n";
            return false;
        }
    }
    return true;
}

int runCpu(const QString& path, int connections, int seconds, bool tiles)
{
    std::vector<std::unique_ptr<Playback>> playbacks;
    if (!startAll(playbacks, connections, path, kRealTimePercent, tiles))
        return 1;
    runFor(3000, [] {});   // every tile built and painted once
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const qint64 gap = runFor(qint64(seconds) * 1000, [] {});
    const double cpu = processCpuSeconds() - cpuBefore;
    const double perConnectionPercent = 100.0 * cpu / (double(wall.elapsed()) / 1000.0) / connections;
    out() << QString("cpu: %1 connections at %2 % %3 tiles for %4 s: %5 % of a core in all, %6 % per connection, "
                     "%7 real-time receivers per core; longest GUI-thread gap %8 ms\n")
                 .arg(connections)
                 .arg(kRealTimePercent)
                 .arg(tiles ? "with the default" : "without")
                 .arg(seconds)
                 .arg(100.0 * cpu / (double(wall.elapsed()) / 1000.0), 0, 'f', 1)
                 .arg(perConnectionPercent, 0, 'f', 3)
                 .arg(perConnectionPercent > 0 ? 100.0 / perConnectionPercent : 0.0, 0, 'f', 0)
                 .arg(gap);
    return 0;
}

int runMemory(const QString& path, int recordingMinutes, bool tiles)
{
    std::vector<std::unique_ptr<Playback>> playbacks;
    if (!startAll(playbacks, 1, path, kFastPercent, tiles))
        return 1;
    const qint64 runMs = qint64(recordingMinutes) * 60 * 1000 * 100 / kFastPercent;
    // The first tenth of the run fills the caches that are filled once.
    const qint64 warmUpMs = qMax<qint64>(5000, runMs / 10);
    runFor(warmUpMs, [] {});
    const qint64 startKb = residentKb();
    qint64 mostKb = startKb;
    runFor(runMs - warmUpMs, [&] { mostKb = qMax(mostKb, residentKb()); });
    const qint64 endKb = residentKb();
    out() << QString("memory: %1 min of recording at %2 % %3 tiles: resident %4 MB after the first %5 s, "
                     "%6 MB at the end (at most %7 MB): growth %8 MB\n")
                 .arg(recordingMinutes)
                 .arg(kFastPercent)
                 .arg(tiles ? "with the default" : "without")
                 .arg(startKb / 1024.0, 0, 'f', 1)
                 .arg(warmUpMs / 1000)
                 .arg(endKb / 1024.0, 0, 'f', 1)
                 .arg(mostKb / 1024.0, 0, 'f', 1)
                 .arg((endKb - startKb) / 1024.0, 0, 'f', 2);
    return 0;
}

int runGap(const QString& path, int seconds, bool tiles)
{
    std::vector<std::unique_ptr<Playback>> playbacks;
    if (!startAll(playbacks, kGapConnections, path, kFastPercent, tiles))
        return 1;
    runFor(2000, [] {});
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const qint64 gap = runFor(qint64(seconds) * 1000, [] {});
    const double cpu = processCpuSeconds() - cpuBefore;
    out() << QString("gap: %1 playbacks at %2 % %3 tiles for %4 s: longest GUI-thread gap %5 ms, "
                     "%6 % of a core\n")
                 .arg(kGapConnections)
                 .arg(kFastPercent)
                 .arg(tiles ? "with the default" : "without")
                 .arg(seconds)
                 .arg(gap)
                 .arg(100.0 * cpu / (double(wall.elapsed()) / 1000.0), 0, 'f', 1);
    return 0;
}

int runRelog(const QString& path, int seconds)
{
    std::vector<std::unique_ptr<Playback>> playbacks;
    if (!startAll(playbacks, kGapConnections, path, kFastPercent, true))
        return 1;
    runFor(2000, [] {});
    qint64 longestEmission = 0;
    qint64 longestGap = 0;
    const int rounds = std::max(1, seconds / 2);
    for (int round = 0; round < rounds; ++round) {
        for (auto& playback : playbacks)
            emit playback->connection->unlogCurrentViewLogs();
        runFor(500, [] {});
        for (auto& playback : playbacks) {
            QElapsedTimer emission;
            emission.start();
            emit playback->connection->logCurrentViewLogs();
            longestEmission = qMax(longestEmission, emission.elapsed());
        }
        longestGap = qMax(longestGap, runFor(1500, [] {}));
    }
    out() << QString("relog: %1 playbacks at %2 % with the default tiles, %3 rounds of logs taken away and "
                     "back: longest emission %4 ms, longest GUI-thread gap after it %5 ms\n")
                 .arg(kGapConnections)
                 .arg(kFastPercent)
                 .arg(rounds)
                 .arg(longestEmission)
                 .arg(longestGap);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QCommandLineParser options;
    options.addPositionalArgument("mode", "cpu, memory, gap, relog or all (the default: all but relog)");
    options.addOption({"connections", "connections of the cpu run (default 20)", "N", "20"});
    options.addOption({"seconds", "measured seconds of the cpu and gap runs (default 10)", "S", "10"});
    options.addOption({"recording-minutes", "minutes of recording of the memory run (default 6)", "M", "6"});
    options.addOption({"no-tiles", "play without tiles"});
    options.addHelpOption();
    // The bench script hands every benchmark the same arguments: Google
    // Benchmark's own are not ours.
    QStringList arguments = app.arguments();
    arguments.erase(std::remove_if(arguments.begin(), arguments.end(),
                                   [](const QString& a) { return a.startsWith("--benchmark"); }),
                    arguments.end());
    options.process(arguments);
    const QString mode = options.positionalArguments().value(0, QStringLiteral("all"));
    const bool tiles = !options.isSet("no-tiles");

    CMessageDatabase catalogue;
    if (!loadDatabaseFromDirectory(catalogue, QFileInfo(QStringLiteral(TARVIK_BENCH_DATABASE)).absolutePath())) {
        out() << "cannot load the message catalogue\n";
        return 1;
    }
    initWidgetResources();
    ensureAppDataFolder();
    const QString path = home.path() + QStringLiteral("/playback.gps");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(PlaybackRecording::recording(kRecordingEpochs)) <= 0) {
            out() << "cannot write the recording\n";
            return 1;
        }
    }

    // The memory run first: memory that the other runs freed would hide growth.
    int status = 0;
    if (mode == "memory" || mode == "all")
        status |= runMemory(path, options.value("recording-minutes").toInt(), tiles);
    if (mode == "cpu" || mode == "all")
        status |= runCpu(path, options.value("connections").toInt(), options.value("seconds").toInt(), tiles);
    if (mode == "gap" || mode == "all")
        status |= runGap(path, options.value("seconds").toInt(), tiles);
    if (mode == "relog")
        status |= runRelog(path, options.value("seconds").toInt());
    out().flush();
    catalogue.clear();
    return status;
}

#include "bench_playback.moc"
