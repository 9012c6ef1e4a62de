#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QVector>

#include "CGPSDataHelper.h"

// The spectra on their way from the interference adapter's thread to the
// full views on the GUI thread. A queued signal per spectrum would let them
// pile up without bound while the GUI thread lags (about 1 MB per 64K-bin
// spectrum); here they wait in a bounded list instead, and one delivery on
// the GUI thread hands on whatever waits then. A newer part of the same
// trace that starts at the same frequency (the same part of a later sweep)
// takes the older one's place; beyond kMaxWaitingSpectra the oldest goes.
// So a lagging view skips to the newest spectra.
class InterferenceSpectrumQueue : public QObject
{
    Q_OBJECT

public:
    using H = CGPSDataHelper;
    static constexpr int kMaxWaitingSpectra = 16;

    explicit InterferenceSpectrumQueue(QObject* parent = nullptr);

    // Any thread; connect the adapter's esupdateFVPSDData with a direct
    // connection. The delivery runs in this object's thread.
    void push(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
              QVector<qreal> frequencies, QVector<qreal> powers);

    int waitingCount() const;
    // Spectra replaced or pushed out before they were delivered.
    int droppedCount() const;

signals:
    void spectrumReady(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency,
                       QVector<qreal> frequencies, QVector<qreal> powers);

private:
    struct Waiting
    {
        H::eITBDataSource source;
        H::eITBFrequencyType frequency;
        QVector<qreal> frequencies;
        QVector<qreal> powers;
    };

    void deliver();

    mutable QMutex m_mutex;   // guards m_waiting, m_dropped and m_deliveryPosted
    QList<Waiting> m_waiting;
    int m_dropped = 0;
    bool m_deliveryPosted = false;
};
