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

    // Takes the oldest queued message and decodes it into the result; one
    // whose body does not hold its samples is dropped and changes nothing but
    // the sequence number. Nothing happens when the queue is empty.
    void processNextMessage();

    CPSDData getPSDData() const;
    // Sequence number of the last message taken from the queue.
    quint16 getSequence() const;
    int queuedMessageCount() const;

private:
    mutable QMutex m_queueMutex;     // guards m_queue
    QList<QByteArray> m_queue;

    mutable QMutex m_resultMutex;    // guards m_result and m_sequence
    CPSDData m_result;
    quint16 m_sequence = 0;
};

// Results can be handed to another thread as copies in queued signals.
Q_DECLARE_METATYPE(CPSDData)

class CPSDFinalFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CPSDFinalFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CPSDFinal)
};
