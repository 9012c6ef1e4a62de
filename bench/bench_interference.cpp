// Also: redraw of the spectrum plot and update of the waterfall per spectrum,
// at the plot's size in a 1920 x 1080 full view (offscreen); and what one
// 64K-bin spectrum costs the GUI thread when it comes as a receiver sends it,
// in three frames (a frame's body length is 16-bit): each frame merged into
// the spectrum plot and joined by the waterfall, then one paced redraw of
// each, as at 20 spectra a second (argument 1; argument 0 leaves the redraws
// out). Reports ms per spectrum.
//
// Spectrum path of the interference toolkit: one queued PSDFINAL through the
// adapter's decoding, status update and the x/y vectors it emits for the
// plots. Reports spectra/s for 2K, 16K and 64K bins (a 64K spectrum comes as
// four messages of 16K bins, since one message body holds at most 64 KiB).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QApplication>
#include <QtEndian>
#include <cstring>

#include "CCRC32.h"
#include "CWaterfallPlot.h"
#include "InterferenceAdapter.h"
#include "InterferencePlot.h"

namespace {

constexpr int kMaxBinsPerMessage = 16384;

QByteArray frame(quint16 id, const QByteArray& body)
{
    QByteArray f(28, '\0');
    char* p = f.data();
    p[0] = char(0xAA); p[1] = 0x44; p[2] = 0x12; p[3] = 0x1C;
    qToLittleEndian<quint16>(id, p + 4);
    p[7] = char(0xC0);
    qToLittleEndian<quint16>(quint16(body.size()), p + 8);
    f += body;
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32().calculate(f), crc.data());
    return f + crc;
}

QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray f32(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

QByteArray psdPart(float start, int bins)
{
    QByteArray body = u32(0u | (1u << 5) | (1u << 8)) + f32(start) + f32(1000.0f) + u32(quint32(bins));
    body.reserve(body.size() + 2 * bins);
    for (int i = 0; i < bins; ++i) {
        const quint16 sample = quint16((120 + i % 13) * 256);
        body.append(char(sample & 0xFF)).append(char(sample >> 8));
    }
    return frame(1968, body);
}

void BM_SpectrumThroughAdapter(benchmark::State& state)
{
    const int bins = int(state.range(0));
    InterferenceAdapter adapter;
    QByteArray settings = u32(1) + u32(0) + u32(200) + u32(1) + u32(1) + u32(1);
    adapter.setCurrentView(eLargeTile);
    adapter.setCurrentTab(CGPSDataHelper::eL1Band);
    adapter.setCurrentDataSource({CGPSDataHelper::ePREDECIMATION});
    adapter.takeMessage(frame(1967, settings));
    QList<QByteArray> parts;
    for (int first = 0; first < bins; first += kMaxBinsPerMessage)
        parts << psdPart(1550.0f + float(first) * 0.001f, qMin(kMaxBinsPerMessage, bins - first));
    qint64 points = 0;
    QObject::connect(&adapter, &InterferenceAdapter::esupdateFVPSDData,
                     [&points](CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType,
                               QVector<qreal> x, QVector<qreal> y) { points += x.size() + y.size(); });
    for (auto _ : state) {
        for (const QByteArray& part : parts)
            adapter.takeMessage(part);
    }
    benchmark::DoNotOptimize(points);
    state.SetItemsProcessed(state.iterations());
    state.counters["spectra/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr int kPlotWidth = 1500;
constexpr int kPlotHeight = 560;
constexpr int kWaterfallHeight = 300;

void spectrumVectors(int bins, int sweep, QVector<qreal>& x, QVector<qreal>& y)
{
    x.resize(bins);
    y.resize(bins);
    for (int i = 0; i < bins; ++i) {
        x[i] = 1540.0 + 70.0 * i / bins;
        y[i] = -110.0 + ((i + sweep) % 13) * 0.5;
    }
}

void BM_SpectrumPlotRedraw(benchmark::State& state)
{
    const int bins = int(state.range(0));
    InterferencePlot plot;
    plot.resize(kPlotWidth, kPlotHeight);
    plot.addDataSource(CGPSDataHelper::ePREDECIMATION);
    plot.addFrequency(CGPSDataHelper::eGPSL1);
    plot.setPlotEnabled(true);
    QVector<qreal> x, y;
    int sweep = 0;
    for (auto _ : state) {
        spectrumVectors(bins, ++sweep, x, y);
        plot.onDataUpdated(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, x, y);
        plot.customPlot()->replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["spectra/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WaterfallUpdate(benchmark::State& state)
{
    const int bins = int(state.range(0));
    CWaterfallPlot waterfall;
    waterfall.resize(kPlotWidth, kWaterfallHeight);
    QVector<qreal> x, y;
    int sweep = 0;
    for (auto _ : state) {
        spectrumVectors(bins, ++sweep, x, y);
        waterfall.addSpectrum(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, x, y);
    }
    state.counters["spectra/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Spectrum64KInFramesOnGuiThread(benchmark::State& state)
{
    constexpr int kBins = 65536;
    constexpr int kFrames = 3;
    const bool redraw = state.range(0) != 0;
    QWidget window;
    window.resize(kPlotWidth, kPlotHeight + kWaterfallHeight);
    auto* plot = new InterferencePlot(&window);
    plot->setGeometry(0, 0, kPlotWidth, kPlotHeight);
    auto* waterfall = new CWaterfallPlot(&window);
    waterfall->setGeometry(0, kPlotHeight, kPlotWidth, kWaterfallHeight);
    window.show();
    plot->addDataSource(CGPSDataHelper::ePREDECIMATION);
    plot->addFrequency(CGPSDataHelper::eGPSL1);
    plot->setPlotEnabled(true);
    QVector<qreal> x, y;
    int sweep = 0;
    // The frames of one sweep, made before the clock runs.
    const auto frames = [&](QList<QVector<qreal>>& xs, QList<QVector<qreal>>& ys) {
        spectrumVectors(kBins, ++sweep, x, y);
        xs.clear();
        ys.clear();
        for (int f = 0; f < kFrames; ++f) {
            const int first = f * kBins / kFrames;
            const int last = (f + 1) * kBins / kFrames;
            xs << x.mid(first, last - first);
            ys << y.mid(first, last - first);
        }
    };
    QList<QVector<qreal>> xs, ys;
    for (int warm = 0; warm < 3; ++warm) {
        frames(xs, ys);
        for (int f = 0; f < kFrames; ++f) {
            waterfall->addSpectrum(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, xs.at(f), ys.at(f));
            plot->onDataUpdated(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, xs.at(f), ys.at(f));
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        frames(xs, ys);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            waterfall->addSpectrum(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, xs.at(f), ys.at(f));
            plot->onDataUpdated(CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::eGPSL1, xs.at(f), ys.at(f));
        }
        // The paced redraws this spectrum is due: the plot's and the waterfall's.
        if (redraw) {
            plot->onUpdateRequirend();
            QMetaObject::invokeMethod(waterfall, "drawHistory", Qt::DirectConnection);
        }
    }
    state.counters["spectra/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Spectrum64KInFramesOnGuiThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpectrumPlotRedraw)->Arg(2048)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaterfallUpdate)->Arg(2048)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpectrumThroughAdapter)->Arg(2048)->Arg(16384)->Arg(65536)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
