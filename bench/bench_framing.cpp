// Framing throughput: binary logs of realistic sizes, a mixed stream of
// binary, ASCII, NMEA, abbreviated answers and noise in 4096-byte chunks;
// then a stream shaped like a receiver's recording and the hostile inputs,
// each in pieces of 4096, 17 and 1 bytes and of random sizes from 1 to 64
// (as a serial link hands them over). The recording is framed by the
// framer of commit 2c481a0 as well ("At2c481a0"), in the same run.
// Each hostile input reports its time per byte against the recording's in
// the same pieces ("vs_recording", to stay under 10) and its longest single
// call ("longest_call_ms", to stay inside the connection's 8 ms slice).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtEndian>

#include <chrono>
#include <ctime>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <type_traits>

#include "BenchStreams.h"
#include "CCRC32.h"
#include "CGPSParser.h"
#include "LegacyGPSParser.h"

namespace {

constexpr int kChunkSize = 4096;
constexpr int kStreamSize = 16 * 1024 * 1024;

QByteArray binaryFrame(quint16 id, int bodySize, std::mt19937& random)
{
    QByteArray frame(28 + bodySize, '\0');
    char* p = frame.data();
    p[0] = char(0xAA); p[1] = 0x44; p[2] = 0x12; p[3] = 0x1C;
    qToLittleEndian<quint16>(id, p + 4);
    qToLittleEndian<quint16>(quint16(bodySize), p + 8);
    for (int i = 28; i < frame.size(); ++i)
        p[i] = char(random());
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(frame), crc.data());
    return frame + crc;
}

QByteArray textFrame(char start, const QByteArray& content)
{
    const quint32 crc = CCRC32().calculate(content);
    return start + content + '*' + QByteArray::number(crc, 16) + "\r\n";
}

QByteArray nmeaFrame(const QByteArray& content)
{
    quint8 sum = 0;
    for (char c : content)
        sum ^= quint8(c);
    return '$' + content + '*' + QByteArray::number(sum, 16).rightJustified(2, '0') + "\r\n";
}

// BESTPOS, TIME, TRACKSTAT, RANGE, SATVIS2-sized logs.
QByteArray binaryStream()
{
    std::mt19937 random(1);
    const int sizes[] = {72, 44, 16 + 40 * 60, 4 + 44 * 80, 16 + 40 * 30};
    const quint16 ids[] = {42, 101, 83, 43, 1043};
    QByteArray stream;
    for (int i = 0; stream.size() < kStreamSize; ++i)
        stream += binaryFrame(ids[i % 5], sizes[i % 5], random);
    return stream;
}

QByteArray mixedStream()
{
    std::mt19937 random(2);
    const QByteArray ascii = textFrame('#', "BESTPOSA,COM1,0,72.0,FINESTEERING,2209,1234.000,"
                                            "02000000,b1f6,16248;SOL_COMPUTED,SINGLE,51.116,"
                                            "-114.038,1048.2,-16.9,WGS84,1.6,1.3,3.1,\"\",0,0,18,18");
    const QByteArray gga = nmeaFrame("GPGGA,134658.00,5106.9792,N,11402.3003,W,2,09,1.0,"
                                     "1048.47,M,-16.27,M,08,AAAA");
    QByteArray stream;
    for (int i = 0; stream.size() < kStreamSize; ++i) {
        switch (i % 5) {
        case 0: stream += binaryFrame(42, 72, random); break;
        case 1: stream += ascii; break;
        case 2: stream += gga; break;
        case 3: stream += "<OK\r\n[COM1]"; break;
        default:
            for (int n = 0; n < 48; ++n)
                stream += char('a' + random() % 26);
            break;
        }
    }
    return stream;
}

// The recording's time per byte in each piece size, from its own benchmark.
std::map<int, double> recordingNsPerByte;

// Piece size 0: random sizes from 1 to 64 bytes.
constexpr int kRandomPieces = 0;

std::vector<QByteArray> pieces(const QByteArray& stream, int pieceSize)
{
    std::mt19937 random(6);
    std::vector<QByteArray> chunks;
    for (int pos = 0; pos < stream.size();) {
        const int size = pieceSize == kRandomPieces ? 1 + int(random() % 64) : pieceSize;
        chunks.push_back(stream.mid(pos, size));
        pos += size;
    }
    return chunks;
}

template <typename Parser = CGPSParser>
void runFraming(benchmark::State& state, const QByteArray& stream, int pieceSize = kChunkSize,
                bool isRecording = false)
{
    const std::vector<QByteArray> chunks = pieces(stream, pieceSize);
    Parser parser;
    qint64 frames = 0;
    if constexpr (std::is_same<Parser, CGPSParser>::value) {
        QObject::connect(&parser, QOverload<const QByteArray&, int, MessageType>::of(&Parser::routeToBrokerage),
                         [&frames](const QByteArray&, int, MessageType) { ++frames; });
        QObject::connect(&parser, QOverload<const QByteArray&, QString, MessageType>::of(&Parser::routeToBrokerage),
                         [&frames](const QByteArray&, const QString&, MessageType) { ++frames; });
    } else {
        // The old framer hands out heap copies.
        auto drop = [&frames](QByteArray* packet) { ++frames; delete packet; };
        QObject::connect(&parser, QOverload<QByteArray*, int, MessageType>::of(&Parser::routeToBrokerage),
                         [&](QByteArray* p, int, MessageType) { drop(p); });
        QObject::connect(&parser, QOverload<QByteArray*, QString, MessageType>::of(&Parser::routeToBrokerage),
                         [&](QByteArray* p, const QString&, MessageType) { drop(p); });
    }
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    // Processor time: on a busy machine wall time swings with the other load.
    const std::clock_t began = std::clock();
    for (auto _ : state) {
        for (const QByteArray& chunk : chunks) {
            // Timing single calls in small pieces would cost more than the calls.
            if (pieceSize < kChunkSize) {
                parser.receivePacket(chunk, 0);
                continue;
            }
            const Clock::time_point at = Clock::now();
            parser.receivePacket(chunk, 0);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - at).count());
        }
    }
    const double nsPerByte = double(std::clock() - began) * 1e9 / CLOCKS_PER_SEC
                             / (double(state.iterations()) * stream.size());
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    if (pieceSize == kChunkSize)
        state.counters["longest_call_ms"] = longest;
    if (isRecording)
        recordingNsPerByte[pieceSize] = nsPerByte;
    else if (recordingNsPerByte.count(pieceSize))
        state.counters["vs_recording"] = nsPerByte / recordingNsPerByte[pieceSize];
}

void BM_FramingBinaryLogs(benchmark::State& state)
{
    static const QByteArray stream = binaryStream();
    runFraming(state, stream);
}

void BM_FramingMixedStream(benchmark::State& state)
{
    static const QByteArray stream = mixedStream();
    runFraming(state, stream);
}

void BM_Crc32(benchmark::State& state)
{
    const QByteArray data(int(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(CCRC32::compute(data.constData(), data.size()));
    state.SetBytesProcessed(state.iterations() * data.size());
}

} // namespace

BENCHMARK(BM_FramingBinaryLogs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramingMixedStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32)->Arg(104)->Arg(4096);

int main(int argc, char** argv)
{
    // Small pieces cost a call each: their streams are shorter, alike in kind.
    for (const int piece : {kChunkSize, 17, 1, kRandomPieces}) {
        const int size = piece == kChunkSize ? kStreamSize : piece == 1 ? kStreamSize / 64 : kStreamSize / 8;
        const std::string in = piece == kRandomPieces ? "/1-64" : "/" + std::to_string(piece);
        static std::deque<QByteArray> recordings;
        recordings.push_back(BenchStreams::recordingStream(size));
        const QByteArray& recording = recordings.back();
        benchmark::RegisterBenchmark(("BM_FramingRecordingAt2c481a0" + in).c_str(),
                                     [&recording, piece](benchmark::State& state) {
                                         runFraming<LegacyFramer::CGPSParser>(state, recording, piece);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FramingRecording" + in).c_str(), [&recording, piece](benchmark::State& state) {
            runFraming(state, recording, piece, true);
        })->Unit(benchmark::kMillisecond);
        // The hostile streams are made when the first of them runs, so that a
        // filtered run (under callgrind, say) makes only the recordings.
        static std::deque<std::vector<std::pair<std::string, QByteArray>>> tables;
        tables.emplace_back();
        auto& table = tables.back();
        const std::vector<std::pair<std::string, QByteArray>> names = BenchStreams::hostileStreams(64);
        for (size_t i = 0; i < names.size(); ++i) {
            benchmark::RegisterBenchmark(("BM_FramingHostile/" + names[i].first + in).c_str(),
                                         [&table, i, size, piece](benchmark::State& state) {
                                             if (table.empty())
                                                 table = BenchStreams::hostileStreams(size);
                                             runFraming(state, table[i].second, piece);
                                         })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
