// Reading and checking a firmware file: a 32 MB S-record file of 250-byte
// records is parsed, every record checked, and all its SOFTLOADDATA blocks
// built, as the update panel does when a file is chosen.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "CSRecordFile.h"
#include "CommandEncoders.h"

namespace {

constexpr int kFileSize = 32 * 1024 * 1024;
// The largest data size possible here: 4 address bytes + 250 + 1 checksum byte make 255, the most
// the one-byte count can hold.
constexpr int kRecordBytes = 250;

QByteArray record(quint32 address, int seed)
{
    QByteArray bytes;
    bytes.append(char(4 + kRecordBytes + 1));
    // The address goes out high byte first: 0x10000 becomes 00 01 00 00.
    for (int i = 3; i >= 0; --i)
        bytes.append(char((address >> (8 * i)) & 0xFF));
    for (int i = 0; i < kRecordBytes; ++i)
        bytes.append(char((seed * 31 + i * 7) & 0xFF));
    // The checksum is the inverted low byte of the sum over count, address and data. The closing
    // S7 record shows it: 05 and four zero bytes sum to 05, which inverts to FA.
    unsigned sum = 0;
    for (char byte : bytes)
        sum += quint8(byte);
    bytes.append(char(~sum & 0xFF));
    return "S3" + bytes.toHex().toUpper() + "\r\n";
}

const QByteArray& firmwareFile()
{
    // Built on the first call and shared by both benchmarks, which fetch it before their timed
    // loops.
    static const QByteArray file = [] {
        QByteArray text("S0~P~ZNR7\r\nS0~V~OM7MR0810RN0000\r\nS0~T~APP\r\n");
        // The last record can overshoot kFileSize by at most 515 characters and the S7 line adds
        // 16, so the spare 1024 avoids a reallocation.
        text.reserve(kFileSize + 1024);
        // Addresses run on without gaps: record 0 starts at 0x10000, record 1 at 0x100FA.
        for (int i = 0; text.size() < kFileSize; ++i)
            text += record(0x10000 + quint32(i * kRecordBytes), i);
        text += "S70500000000FA\r\n";
        return text;
    }();
    return file;
}

void BM_ReadAndCheck32MegabyteFile(benchmark::State& state)
{
    const QByteArray& content = firmwareFile();
    for (auto _ : state) {
        CSRecordFile file;
        if (!file.parse(content))
            state.SkipWithError("file refused");
        benchmark::DoNotOptimize(file.blocks().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * content.size());
}
BENCHMARK(BM_ReadAndCheck32MegabyteFile)->Unit(benchmark::kMillisecond);

// Parsing is timed here too, so the encoding cost is the difference from the benchmark above.
void BM_ReadCheckAndEncodeAllBlocks(benchmark::State& state)
{
    const QByteArray& content = firmwareFile();
    for (auto _ : state) {
        CSRecordFile file;
        file.parse(content);
        qint64 total = 0;
        for (int i = 0; i < file.blocks().size(); ++i) {
            const CSRecordBlock& block = file.blocks().at(i);
            // Summing the sizes gives every built command a use, so the work cannot be optimised
            // away.
            total += buildSoftloadDataCommand(block.address, block.byteCount, file.blockData(i)).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * content.size());
}
BENCHMARK(BM_ReadCheckAndEncodeAllBlocks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
