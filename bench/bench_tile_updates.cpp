// Tile cost per message: one epoch of TRACKSTAT, BESTPOS and a SATVIS2 per
// system routed through a playback connection's brokerage into the default
// per-message tiles (one channel tracking tile per system, the constellation,
// position and advanced status tiles, medium size, shown offscreen), with the
// events and painting it causes. Reports microseconds per epoch and the
// resident-memory growth; at 1000 % a playback delivers ten epochs a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CBrokerage.h"
#include "CCRC32.h"
#include "CChannelTrackStatusWidget.h"
#include "CConfig.h"
#include "CAdvancedStatusWidget.h"
#include "CConstellationWidget.h"
#include "CPositionWidget.h"
#include "CMessageDatabase.h"
#include "TileInterfaces.h"

namespace {

constexpr quint16 kTrackStatId = 83;
constexpr quint16 kBestPosId = 42;
constexpr quint16 kSatVis2Id = 1043;
constexpr int kPlaybackConnection = 3;
constexpr int kSignalsPerChannel = 2;
constexpr int kHeaderBytes = 28;

struct SystemChannels
{
    int system;
    int channels;
    quint32 signalCodes[2];
};
// A receiver in open sky: GPS L1 C/A and L2 P(Y), GLONASS L1 and L2 C/A,
// Galileo E1C and E5a, BeiDou B1 and B2.
const SystemChannels kSky[] = {{0, 12, {0, 9}}, {1, 8, {0, 1}}, {3, 8, {2, 12}}, {4, 8, {0, 1}}};

void appendU32(QByteArray& body, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    body.append(bytes, 4);
}

void appendFloat(QByteArray& body, float value)
{
    quint32 bits;
    memcpy(&bits, &value, 4);
    appendU32(body, bits);
}

QByteArray framed(quint16 id, quint8 portAddress, int epoch, const QByteArray& body)
{
    QByteArray frame(kHeaderBytes, '\0');
    char* p = frame.data();
    p[0] = char(0xAA);
    p[1] = 0x44;
    p[2] = 0x12;
    p[3] = kHeaderBytes;
    qToLittleEndian<quint16>(id, p + 4);
    p[7] = char(portAddress);
    qToLittleEndian<quint16>(quint16(body.size()), p + 8);
    p[13] = char(180);
    qToLittleEndian<quint16>(2300, p + 14);
    qToLittleEndian<quint32>(quint32(5000 + 100 * epoch), p + 16);
    frame += body;
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(frame), crc.data());
    return frame + crc;
}

// One TRACKSTAT of the sky above; values move with the epoch as a receiver's do.
QByteArray trackstat(int epoch, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, 0);
    appendU32(body, 16);
    appendFloat(body, 5.0f);
    int count = 0;
    for (const SystemChannels& sky : kSky)
        count += sky.channels * kSignalsPerChannel;
    appendU32(body, quint32(count));
    int channel = 0;
    for (const SystemChannels& sky : kSky) {
        for (int i = 0; i < sky.channels; ++i, ++channel) {
            for (int s = 0; s < kSignalsPerChannel; ++s) {
                const quint32 status = 4u | (quint32(channel) << 5) | (quint32(sky.system) << 16)
                                       | (sky.signalCodes[s] << 21);
                char prn[4] = {};
                qToLittleEndian<quint16>(quint16(i + 1 + (sky.system == 1 ? 37 : 0)), prn);
                body.append(prn, 4);
                appendU32(body, status);
                const double pseudorange = 2.1e7 + 1.0e5 * i + 10.0 * epoch;
                char range[8];
                qToLittleEndian<quint64>(*reinterpret_cast<const quint64*>(&pseudorange), range);
                body.append(range, 8);
                appendFloat(body, -2500.0f + 400.0f * i + epoch % 7);
                appendFloat(body, 38.0f + i + s * 2 + float(epoch % 5) * 0.25f);
                appendFloat(body, 100.0f + epoch);
                appendFloat(body, -1.0f + 0.1f * i);
                appendU32(body, i % 5 == 4 ? 9u : 0u);
                appendFloat(body, 1.0f);
            }
        }
    }
    return framed(kTrackStatId, portAddress, epoch, body);
}

void appendDouble(QByteArray& body, double value)
{
    char bytes[8];
    quint64 bits;
    memcpy(&bits, &value, 8);
    qToLittleEndian(bits, bytes);
    body.append(bytes, 8);
}

// One BESTPOS of a single-point solution that wanders by centimetres.
QByteArray bestpos(int epoch, quint8 portAddress)
{
    QByteArray body;
    appendU32(body, 0);    // solution computed
    appendU32(body, 16);   // SINGLE
    appendDouble(body, 51.116 + epoch * 1e-7);
    appendDouble(body, -114.038 - epoch * 1e-7);
    appendDouble(body, 1048.2 + (epoch % 9) * 0.01);
    appendFloat(body, -16.9f);
    appendU32(body, 61);   // WGS84
    appendFloat(body, 1.2f + (epoch % 3) * 0.01f);
    appendFloat(body, 0.9f);
    appendFloat(body, 2.3f);
    body.append("0\0\0\0", 4);
    appendFloat(body, 0.0f);
    appendFloat(body, 0.0f);
    body.append(char(36));
    body.append(char(30));
    body.append(char(30));
    body.append(char(24));
    body.append(QByteArray(4, '\0'));
    return framed(kBestPosId, portAddress, epoch, body);
}

// One SATVIS2 of a system's satellites of the sky above, moving slowly.
QByteArray satvis2(const SystemChannels& sky, int epoch, quint8 portAddress)
{
    // The receiver's own constellation codes: GPS 0, GLONASS 1, Galileo 5, BeiDou 6.
    const quint32 code = sky.system == 1 ? 1 : sky.system == 3 ? 5 : sky.system == 4 ? 6 : 0;
    QByteArray body;
    appendU32(body, code);
    appendU32(body, 1);
    appendU32(body, 1);
    appendU32(body, quint32(sky.channels));
    for (int i = 0; i < sky.channels; ++i) {
        appendU32(body, quint32(i + 1 + (sky.system == 1 ? 37 : 0)));
        appendU32(body, 0);
        appendDouble(body, 10.0 + 7.0 * i + epoch * 0.001);
        appendDouble(body, 30.0 * i + sky.system * 11 + epoch * 0.002);
        appendDouble(body, 0.0);
        appendDouble(body, 0.0);
    }
    return framed(kSatVis2Id, portAddress, epoch, body);
}

struct TileRig
{
    CConfig connection{QStringLiteral("bench.gps"), kPlaybackConnection};
    std::vector<std::unique_ptr<CChannelTrackStatusWidget>> trackingTiles;
    CConstellationWidget constellation;
    CPositionWidget position;
    CAdvancedStatusWidget advancedStatus;
    quint8 portAddress = 0;

    TileRig()
    {
        connection.brokerage()->setPortName(QStringLiteral("COM1"));
        connection.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem,
                                               CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eBeiDouSystem});
        portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
        for (const SystemChannels& sky : kSky) {
            auto tile = std::make_unique<CChannelTrackStatusWidget>();
            tile->setSatelliteSystem(sky.system);
            tile->setConfiguration(&connection);
            tile->requestLogs();
            tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
            tile->show();
            trackingTiles.push_back(std::move(tile));
        }
        constellation.setConfiguration(&connection);
        constellation.requestLogs();
        constellation.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        constellation.setTileSize(eMediumTile);
        constellation.show();
        for (QWidget* widget : {static_cast<QWidget*>(&position), static_cast<QWidget*>(&advancedStatus)}) {
            auto* tile = dynamic_cast<IAbstractWidget*>(widget);
            tile->setConfiguration(&connection);
            tile->requestLogs();
            dynamic_cast<IAbstractTile*>(widget)->changeSize(eMediumTile, QSize(315, 315), connectionContext());
            widget->show();
        }
    }
};

// The resident set in kB, from the kernel's count of resident pages.
double residentKB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0.0;
}

void BM_TrackstatIntoDefaultTiles(benchmark::State& state)
{
    TileRig rig;
    // Each epoch in the order a receiver sends it: TRACKSTAT, BESTPOS, a SATVIS2 per system.
    std::vector<std::vector<std::pair<quint16, QByteArray>>> epochs;
    for (int epoch = 0; epoch < 60; ++epoch) {
        std::vector<std::pair<quint16, QByteArray>> frames{{kTrackStatId, trackstat(epoch, rig.portAddress)},
                                                           {kBestPosId, bestpos(epoch, rig.portAddress)}};
        for (const SystemChannels& sky : kSky)
            frames.emplace_back(kSatVis2Id, satvis2(sky, epoch, rig.portAddress));
        epochs.push_back(frames);
    }
    auto play = [&rig, &epochs](size_t index) {
        for (const auto& frame : epochs[index % epochs.size()])
            rig.connection.brokerage()->routeToBroker(frame.second, frame.first, eBinaryMessage);
        QApplication::processEvents();
    };
    // The tiles set their views up on the first epochs; growth is measured after that.
    for (size_t i = 0; i < epochs.size(); ++i)
        play(i);
    const double residentBefore = residentKB();
    size_t next = 0;
    for (auto _ : state)
        play(next++);
    const double growth = residentKB() - residentBefore;
    state.counters["epochs"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rssGrowthKBPer1000Epochs"] = growth * 1000.0 / double(std::max<size_t>(next, 1));
}

} // namespace

BENCHMARK(BM_TrackstatIntoDefaultTiles)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    CMessageDatabase catalogue;
    catalogue.load(QStringLiteral(TARVIK_BENCH_DATABASE));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
