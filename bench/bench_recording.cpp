// Recording throughput: framed binary logs from the brokerage's raw listeners
// through the logging control agent's matching (a profile of 50 entries) and
// the data logger's write to a recorded file. Reports frames/s and bytes/s.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>
#include <vector>

#include "CBrokerage.h"
#include "CCRC32.h"
#include "CDataLoggerSettings.h"
#include "CLoggingControlSliderAgent.h"
#include "CMessage.h"
#include "CMessageDatabase.h"

namespace {

constexpr int kProfileEntries = 50;
constexpr int kFramesPerIteration = 1000;
constexpr quint16 kFirstEntryId = 1000;
constexpr quint16 kBestPosId = 42;
constexpr quint16 kRangeId = 43;
constexpr int kBestPosBodyBytes = 72;
// 4 + 44 * 40 is 1764 body bytes, so a framed RANGE is 28 + 1764 + 4 = 1796 bytes against 104 for
// BESTPOS.
constexpr int kRangeBodyBytes = 4 + 44 * 40;   // 40 observations

// Builds the 28-byte header, then the body, then a CRC taken over both. Header fields not set here
// stay zero. The length field is 16 bits wide, so bodyBytes must not exceed 65535.
QByteArray frame(quint16 id, quint8 portAddress, int bodyBytes)
{
    QByteArray f(28, '\0');
    char* p = f.data();
    p[0] = char(0xAA); p[1] = 0x44; p[2] = 0x12; p[3] = 0x1C;
    qToLittleEndian<quint16>(id, p + 4);
    p[7] = char(portAddress);
    qToLittleEndian<quint16>(quint16(bodyBytes), p + 8);
    // Appending may reallocate the buffer, so p must not be used from here on.
    f += QByteArray(bodyBytes, '\x03');
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(f), crc.data());
    return f + crc;
}

// An agent with 50 requested entries on "COM1_1", BESTPOS and RANGE last so
// that every frame walks the whole list, recording to a temporary file.
struct RecordingRig
{
    // Declared first and so destroyed last: the folder outlives the agent that records into it.
    QTemporaryDir dir;
    CBrokerage brokerage;
    CLoggingControlSliderAgent agent;
    CDataLoggerSettings settings;
    std::vector<std::unique_ptr<CMessage>> entries;

    RecordingRig()
    {
        brokerage.setPortName(QStringLiteral("COM1"));
        agent.setBrokerage(&brokerage);
        for (int i = 0; i < kProfileEntries; ++i) {
            std::unique_ptr<CMessage> entry(CMessage::fromText(QStringLiteral("LOG THISPORT BESTPOSB ONTIME 1")));
            // Entries 0 to 47 get the filler ids 1000 to 1047, entry 48 gets 42 and entry 49 gets
            // 43. The fillers must stay clear of 42 and 43, or the counts checked after the run
            // would no longer add up.
            if (i < kProfileEntries - 2)
                entry->setMessageId(quint16(kFirstEntryId + i));
            else
                entry->setMessageId(i == kProfileEntries - 2 ? kBestPosId : kRangeId);
            // The agent is given the raw pointer while the vector keeps ownership; moving the
            // unique_ptr leaves the entry at the same address.
            agent.requestLog(entry.get(), false);
            entries.push_back(std::move(entry));
        }
        settings.setAutoFileName(false);
        settings.setFolder(dir.path());
        settings.setFileName(QStringLiteral("bench"));
        agent.prepareLogFile(&settings);
    }
};

void runRecording(benchmark::State& state, quint16 id, int bodyBytes)
{
    RecordingRig rig;
    // The header has one byte for the port, hence the cast. Rig and frame are built before the
    // loop, so neither is timed.
    const QByteArray message = frame(id, quint8(CMessageDatabase::portValueByName("COM1_1")), bodyBytes);
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i)
            rig.brokerage.routeToBroker(message, id, eBinaryMessage);
        frames += kFramesPerIteration;
    }
    // Whole frames are counted, header and CRC included: 104,000 bytes per iteration for BESTPOS.
    state.SetBytesProcessed(frames * message.size());
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    // A run sends only one of the two ids, so adding the counts of the last two entries lets the
    // same check serve both benchmarks. A stopped recording or a miscounted frame turns the result
    // into an error.
    if (!rig.agent.isRecording() || rig.entries.back()->getCount() + rig.entries[kProfileEntries - 2]->getCount() != frames)
        state.SkipWithError("not every frame was recorded");
}

void BM_RecordBestPos(benchmark::State& state) { runRecording(state, kBestPosId, kBestPosBodyBytes); }
void BM_RecordRange(benchmark::State& state) { runRecording(state, kRangeId, kRangeBodyBytes); }

} // namespace

BENCHMARK(BM_RecordBestPos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordRange)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Points QStandardPaths at test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    CMessageDatabase catalogue;
    catalogue.load(QStringLiteral(TARVIK_BENCH_DATABASE));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
