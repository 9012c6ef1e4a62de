// Routing throughput: framed BESTPOS and TRACKSTAT messages from the framer's
// output through the brokerage, the decoder of their id and its broker to one
// subscribed agent. The "allocs/frame" counter counts heap allocations per
// routed frame, the framer's copy of the frame included.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "BenchStreams.h"
#include "CBrokerage.h"
#include "CCRC32.h"
#include "CConfig.h"
#include "CGPSParser.h"
#include "CMessageDatabase.h"
#include "IAbstractDevice.h"
#include "LegacyGPSParser.h"
#include "PlaybackRecording.h"

#ifdef __GLIBC__
// Counts every allocation of the process (Qt's included) through glibc.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_calloc(size_t, size_t);
namespace { std::atomic<long long> g_allocations{0}; }
extern "C" void* malloc(size_t n) { ++g_allocations; return __libc_malloc(n); }
extern "C" void* realloc(void* p, size_t n) { ++g_allocations; return __libc_realloc(p, n); }
extern "C" void* calloc(size_t c, size_t n) { ++g_allocations; return __libc_calloc(c, n); }
#define ALLOCATIONS() g_allocations.load()
#else
#define ALLOCATIONS() 0LL
#endif

namespace {

constexpr quint8 kCom1Port30Address = 62;
constexpr int kFramesPerIteration = 1000;
constexpr int kTrackStatChannels = 60;

class CountingAgent : public QObject
{
    Q_OBJECT
public:
    long long notified = 0;
public slots:
    void notifyWidgets(QByteArray message)
    {
        ++notified;
        benchmark::DoNotOptimize(message.constData());
    }
};

QByteArray frame(quint16 id, const QByteArray& body)
{
    QByteArray f(28, '\0');
    char* p = f.data();
    p[0] = char(0xAA); p[1] = 0x44; p[2] = 0x12; p[3] = 0x1C;
    qToLittleEndian<quint16>(id, p + 4);
    p[7] = char(kCom1Port30Address);
    qToLittleEndian<quint16>(quint16(body.size()), p + 8);
    f += body;
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(f), crc.data());
    return f + crc;
}

QByteArray bestPos()
{
    return frame(42, QByteArray(72, '\x01'));
}

QByteArray trackStat()
{
    QByteArray body(12, '\0');
    QByteArray count(4, '\0');
    qToLittleEndian<quint32>(kTrackStatChannels, count.data());
    body += count;
    body += QByteArray(40 * kTrackStatChannels, '\x02');
    return frame(83, body);
}

// A brokerage on a connection whose receiver port is COM1, one agent on `id`.
struct RoutingRig
{
    CBrokerage brokerage;
    CountingAgent agent;

    explicit RoutingRig(quint16 id)
    {
        brokerage.setPortName(QStringLiteral("COM1"));
        brokerage.requestLog(&agent, id, eBinaryMessage, 2, 1.0, 0.0, 0, QStringLiteral("COM1_30"));
    }
};

void reportRate(benchmark::State& state, long long frames, long long allocations,
                const CountingAgent& agent)
{
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0.0;
    if (agent.notified != frames)
        state.SkipWithError("not every frame reached the agent");
}

// The framer's output: a copy per frame, routed at once.
void runRouting(benchmark::State& state, quint16 id, const QByteArray& message)
{
    RoutingRig rig(id);
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = ALLOCATIONS();
        for (int i = 0; i < kFramesPerIteration; ++i)
            rig.brokerage.routeToBroker(QByteArray(message.constData(), message.size()), id,
                                        eBinaryMessage);
        allocations += ALLOCATIONS() - before;
        frames += kFramesPerIteration;
    }
    reportRate(state, frames, allocations, rig.agent);
}

// The same with the framer in front, fed one receiver chunk of frames.
void runFramedRouting(benchmark::State& state, quint16 id, const QByteArray& message)
{
    RoutingRig rig(id);
    CGPSParser parser;
    QObject::connect(&parser, QOverload<const QByteArray&, int, MessageType>::of(&CGPSParser::routeToBrokerage),
                     &rig.brokerage, &CBrokerage::routeToBroker, Qt::DirectConnection);
    QByteArray chunk;
    for (int i = 0; i < kFramesPerIteration; ++i)
        chunk += message;
    long long frames = 0;
    for (auto _ : state) {
        parser.receivePacket(chunk, 0);
        frames += kFramesPerIteration;
    }
    state.SetBytesProcessed(state.iterations() * chunk.size());
    reportRate(state, frames, 0, rig.agent);
    state.counters.erase("allocs/frame");
}

// Framer, brokerage and decoders over a receiver-shaped recording and the
// hostile inputs, in 4096-byte chunks; agents listen to RANGE, TRACKSTAT
// and BESTPOS. The recording goes through commit 2c481a0's framer as well.
template <typename Parser = CGPSParser>
void runStreamRouting(benchmark::State& state, const QByteArray& stream)
{
    CBrokerage brokerage;
    CountingAgent agent;
    brokerage.setPortName(QStringLiteral("COM1"));
    for (quint16 id : {43, 83, 42})
        brokerage.requestLog(&agent, id, eBinaryMessage, 2, 1.0, 0.0, 0, QStringLiteral("COM1_30"));
    Parser parser;
    if constexpr (std::is_same<Parser, CGPSParser>::value) {
        QObject::connect(&parser, QOverload<const QByteArray&, int, MessageType>::of(&Parser::routeToBrokerage),
                         &brokerage, &CBrokerage::routeToBroker, Qt::DirectConnection);
        QObject::connect(&parser, QOverload<const QByteArray&, QString, MessageType>::of(&Parser::routeToBrokerage),
                         &brokerage, &CBrokerage::routeTobroker, Qt::DirectConnection);
    } else {
        // The old framer hands out heap copies, each routed and freed here.
        QObject::connect(&parser, QOverload<QByteArray*, int, MessageType>::of(&Parser::routeToBrokerage),
                         &brokerage, [&brokerage](QByteArray* packet, int id, MessageType type) {
                             brokerage.routeToBroker(*packet, id, type);
                             delete packet;
                         }, Qt::DirectConnection);
        QObject::connect(&parser, QOverload<QByteArray*, QString, MessageType>::of(&Parser::routeToBrokerage),
                         &brokerage, [&brokerage](QByteArray* packet, const QString& name, MessageType type) {
                             brokerage.routeTobroker(*packet, name, type);
                             delete packet;
                         }, Qt::DirectConnection);
    }
    const std::vector<QByteArray> chunks = BenchStreams::chunked(stream);
    for (auto _ : state) {
        for (const QByteArray& chunk : chunks)
            parser.receivePacket(chunk, 0);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["notified"] = benchmark::Counter(double(agent.notified), benchmark::Counter::kIsRate);
}

// The same recording through a playback connection's own data path, as the
// application wires it: the received chunks go to CConfig::readData, which
// frames them in slices and hands the frames to the brokerage through the
// event loop; agents listen to the given ids. The connection plays a one-frame file, so that only the bench's
// chunks are routed. Between two 64 KB of chunks the event loop runs, as it
// does between the device's deliveries.
void runConnectionRouting(benchmark::State& state, const QByteArray& stream, const QList<quint16>& ids)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/one-frame.gps");
    {
        QFile file(path);
        std::mt19937 random(5);
        if (!file.open(QIODevice::WriteOnly) || file.write(BenchStreams::binaryFrame(42, 72, random)) <= 0) {
            state.SkipWithError("cannot write the playback file");
            return;
        }
    }
    CConfig connection(path, 3);
    CountingAgent agent;
    if (!connection.open()) {
        state.SkipWithError("the playback connection does not open");
        return;
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (quint16 id : ids)
        connection.brokerage()->requestLog(&agent, id, eBinaryMessage, 2, 1.0, 0.0, 0, QStringLiteral("COM1_30"));
    const std::vector<QByteArray> chunks = BenchStreams::chunked(stream);
    constexpr int kChunksPerDelivery = 16;
    const auto drain = [&connection] {
        do {
            QCoreApplication::sendPostedEvents();
        } while (connection.pendingByteCount() > 0);
        QCoreApplication::sendPostedEvents();
    };
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = ALLOCATIONS();
        for (size_t i = 0; i < chunks.size(); ++i) {
            connection.readData(chunks[i]);
            if (i % kChunksPerDelivery == kChunksPerDelivery - 1)
                drain();
        }
        drain();
        allocations += ALLOCATIONS() - before;
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["notified"] = benchmark::Counter(double(agent.notified), benchmark::Counter::kIsRate);
    state.counters["allocs/notified"] = agent.notified ? double(allocations) / double(agent.notified) : 0.0;
    connection.close();
}

void BM_RouteBestPos(benchmark::State& state) { runRouting(state, 42, bestPos()); }
void BM_RouteTrackStat(benchmark::State& state) { runRouting(state, 83, trackStat()); }
void BM_FrameAndRouteBestPos(benchmark::State& state) { runFramedRouting(state, 42, bestPos()); }
void BM_FrameAndRouteTrackStat(benchmark::State& state) { runFramedRouting(state, 83, trackStat()); }

} // namespace

BENCHMARK(BM_RouteBestPos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteTrackStat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndRouteBestPos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndRouteTrackStat)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CMessageDatabase catalogue;
    catalogue.load(QStringLiteral(TARVIK_BENCH_DATABASE));
    static const QByteArray recording = BenchStreams::recordingStream(16 * 1024 * 1024);
    benchmark::RegisterBenchmark("BM_FrameAndRouteRecordingAt2c481a0", [](benchmark::State& state) {
        runStreamRouting<LegacyFramer::CGPSParser>(state, recording);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FrameAndRouteRecording",
                                 [](benchmark::State& state) { runStreamRouting(state, recording); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ConnectionRecording", [](benchmark::State& state) {
        runConnectionRouting(state, recording, {43, 83, 42});
    })->Unit(benchmark::kMillisecond);
    // The tests' real-format recording (every frame valid), the default
    // tiles' logs subscribed.
    static const QByteArray playback = PlaybackRecording::recording(16 * 1024 * 1024 / 2400);
    benchmark::RegisterBenchmark("BM_ConnectionPlaybackRecording", [](benchmark::State& state) {
        runConnectionRouting(state, playback, {83, 42, 1043, 963, 101, 1201, 1459});
    })->Unit(benchmark::kMillisecond);
    static const auto hostile = BenchStreams::hostileStreams(16 * 1024 * 1024);
    for (const auto& input : hostile) {
        benchmark::RegisterBenchmark((std::string("BM_FrameAndRouteHostile/") + input.first).c_str(),
                                     [&input](benchmark::State& state) { runStreamRouting(state, input.second); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_routing.moc"
