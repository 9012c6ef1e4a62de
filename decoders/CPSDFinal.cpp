#include "CPSDFinal.h"

#include <QMutexLocker>
#include <cmath>

#include "CGPSDataHelper.h"
#include "LogFrame.h"

namespace {
CPSDFinalFactory s_psdFinalFactory;

constexpr int kPsdBody = LogFrame::kHeaderLength;
constexpr int kSamplesOffset = 16;      // body offset of the first sample
constexpr int kMinimumBodyLength = 20;
constexpr int kSampleLength = 2;
constexpr double kPowerScale = 256.0;   // sample units per dB
constexpr double kPowerOffset = 200.0;  // dB
constexpr double kHzToMHz = 1e-6;

// Configuration word fields: first bit and bit count of each.
constexpr int kFrequencyBits = 5;
constexpr int kDataSourceShift = 5;
constexpr int kDataSourceBits = 3;
constexpr int kFftShift = 8;
constexpr int kFftBits = 3;
constexpr int kFirstAveragingShift = 11;
constexpr int kFirstAveragingBits = 6;
constexpr int kSecondAveragingShift = 17;
constexpr int kSecondAveragingBits = 8;

// Frequency codes that a spectrum can carry (4, GPS L1 offset, cannot).
constexpr quint32 kOffsetFrequencyCode = 4;
constexpr quint32 kLastFrequencyCode = 20;
constexpr quint32 kLastDataSource = 3;
constexpr quint32 kLastFftSize = 6;

quint32 bits(quint32 word, int shift, int count)
{
    return (word >> shift) & ((1u << count) - 1u);
}
} // namespace

bool CPSDFinal::parse(const QByteArray& message)
{
    if (!LogFrame::isFrameOf(message, kMessageId))
        return false;
    if (!m_keepsMessages)
        return true;
    // A deep copy: the caller's bytes may be reused once parse returns.
    QByteArray copy(message.constData(), message.size());
    QMutexLocker lock(&m_queueMutex);
    m_queue.append(copy);
    while (m_queue.size() > kMaximumQueuedMessages)
        m_queue.removeFirst();
    return true;
}

bool CPSDFinal::processNextMessage()
{
    QByteArray message;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_queue.isEmpty())
            return false;
        message = m_queue.takeFirst();
    }

    using namespace LogFrame;
    const quint16 messageSequence = sequence(message);
    const int length = bodyLength(message);
    const quint32 count = length >= kMinimumBodyLength ? read<quint32>(message, kPsdBody + 12) : 0;
    if (length < kMinimumBodyLength || !hasCountedBody(message, kSamplesOffset, count, kSampleLength)) {
        QMutexLocker lock(&m_resultMutex);
        m_sequence = messageSequence;
        return false;
    }
    // Bins must climb from a real start frequency: a spectrum whose start or
    // spacing is not finite, or whose spacing is not positive, would give
    // points that match no earlier bin or run backwards, and is dropped.
    const float start = read<float>(message, kPsdBody + 4);
    const float step = read<float>(message, kPsdBody + 8);
    if (!std::isfinite(start) || !std::isfinite(step) || !(step > 0.0f)) {
        QMutexLocker lock(&m_resultMutex);
        m_sequence = messageSequence;
        ++m_droppedSpectra;
        return false;
    }

    const quint32 word = read<quint32>(message, kPsdBody);
    CPSDData data;
    const quint32 frequency = bits(word, 0, kFrequencyBits);
    data.frequency = frequency == kOffsetFrequencyCode || frequency > kLastFrequencyCode ? -1 : qint32(frequency);
    const quint32 source = bits(word, kDataSourceShift, kDataSourceBits);
    data.dataSource = source > kLastDataSource ? -1 : qint32(source);
    const quint32 fft = bits(word, kFftShift, kFftBits);
    data.fftSize = fft > kLastFftSize ? -1 : qint32(fft);
    data.firstAveraging = qint32(bits(word, kFirstAveragingShift, kFirstAveragingBits));
    data.secondAveraging = qint32(bits(word, kSecondAveragingShift, kSecondAveragingBits));
    data.startFrequency = start;
    data.frequencyStep = step;
    data.sampleCount = count;
    data.points.reserve(int(count));
    for (quint32 k = 1; k <= count; ++k) {
        const quint16 sample = read<quint16>(message, kPsdBody + kSamplesOffset + int(k - 1) * kSampleLength);
        // The step product is single precision, the sum double, the result float.
        const float offsetHz = float(k) * data.frequencyStep;
        CPSDPoint point;
        point.power = sample / kPowerScale - kPowerOffset;
        point.frequency = float(double(data.startFrequency) + double(offsetHz) * kHzToMHz);
        data.points.append(point);
    }

    QMutexLocker lock(&m_resultMutex);
    m_sequence = messageSequence;
    m_result = data;
    return true;
}

CPSDData CPSDFinal::getPSDData() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_result;
}

quint16 CPSDFinal::getSequence() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_sequence;
}

int CPSDFinal::droppedSpectrumCount() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_droppedSpectra;
}

int CPSDFinal::queuedMessageCount() const
{
    QMutexLocker lock(&m_queueMutex);
    return m_queue.size();
}
