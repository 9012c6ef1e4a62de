#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"

struct CPSDPoint
{
    double power = 0.0;        // sample / 256 - 200
    float frequency = 0.0f;    // MHz
};

// The power spectral density of one PSDFINAL message.
struct CPSDData
{
    qint32 frequency = -1;       // CGPSDataHelper::eITBFrequencyType
    qint32 dataSource = -1;      // CGPSDataHelper::eITBDataSource
    qint32 fftSize = -1;         // CGPSDataHelper::eITBFFTSize
    qint32 firstAveraging = 0;
    qint32 secondAveraging = 0;
    float startFrequency = 0.0f;  // MHz
    float frequencyStep = 0.0f;   // Hz
    quint32 sampleCount = 0;
    QList<CPSDPoint> points;
};

// PSDFINAL (1968): power spectral density samples. `parse` (GUI thread) only
// queues a copy of the message; `processNextMessage` (the interference data
// adapter's thread) decodes the oldest queued one. The queue holds at most
// kMaximumQueuedMessages; when the adapter falls behind, the oldest spectra
// are dropped.
class CPSDFinal : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1968;
    static constexpr int kMaximumQueuedMessages = 256;

    explicit CPSDFinal(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // A decoder that keeps no messages only checks the frame in `parse`: the
    // one the brokerage routes through, whose reader (the interference
    // adapter) decodes a copy of the frame in a decoder of its own. Any other
    // would hold frames that nobody takes.
    void setKeepsMessages(bool keeps) { m_keepsMessages = keeps; }

    // Takes the oldest queued message and decodes it into the result; true
    // when it replaced the result. One whose body does not hold its samples,
    // or whose start frequency or bin spacing is not finite or whose spacing
    // is not positive, is dropped and changes nothing but the sequence
    // number; the latter are counted. False when the queue is empty.
    bool processNextMessage();

    CPSDData getPSDData() const;
    // Sequence number of the last message taken from the queue.
    quint16 getSequence() const;
    int queuedMessageCount() const;
    // Spectra dropped for a start frequency or bin spacing they cannot have.
    int droppedSpectrumCount() const;

private:
    mutable QMutex m_queueMutex;     // guards m_queue
    QList<QByteArray> m_queue;
    bool m_keepsMessages = true;

    mutable QMutex m_resultMutex;    // guards m_result, m_sequence and m_droppedSpectra
    CPSDData m_result;
    quint16 m_sequence = 0;
    int m_droppedSpectra = 0;
};

// Results can be handed to another thread as copies in queued signals.
Q_DECLARE_METATYPE(CPSDData)

class CPSDFinalFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CPSDFinalFactory() { registerFactory(this); }
    // The brokerage's decoder: it routes the frames and keeps none of them.
    QObject* create() override
    {
        auto* decoder = new CPSDFinal();
        decoder->setKeepsMessages(false);
        return decoder;
    }
    quint16 messageId() override { return CPSDFinal::kMessageId; }
};
