/*
 * Hands spectra from the pushing threads to this object's thread through a bounded list. push
 * replaces or appends an entry under the mutex and posts deliver unless one is already pending;
 * deliver takes the whole list and emits one signal per entry.
 */
#include "InterferenceSpectrumQueue.h"

#include <QMutexLocker>

#include "InterferenceTypes.h"

InterferenceSpectrumQueue::InterferenceSpectrumQueue(QObject* parent)
    : QObject(parent)
{
    registerInterferenceMetaTypes();
}

void InterferenceSpectrumQueue::push(CGPSDataHelper::eITBDataSource source,
                                     CGPSDataHelper::eITBFrequencyType frequency, QVector<qreal> frequencies,
                                     QVector<qreal> powers)
{
    bool post = false;
    {
        QMutexLocker lock(&m_mutex);
        bool replaced = false;
        if (!frequencies.isEmpty()) {
            for (Waiting& waiting : m_waiting) {
                if (waiting.source == source && waiting.frequency == frequency && !waiting.frequencies.isEmpty()
                    && waiting.frequencies.first() == frequencies.first()) {
                    // The entry keeps its place in the list and only its data is renewed.
                    waiting.frequencies = frequencies;
                    waiting.powers = powers;
                    ++m_dropped;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            m_waiting.append({source, frequency, frequencies, powers});
            // With 16 waiting, a 17th is appended first and then the front one goes.
            while (m_waiting.size() > kMaxWaitingSpectra) {
                m_waiting.removeFirst();
                ++m_dropped;
            }
        }
        if (!m_deliveryPosted) {
            m_deliveryPosted = true;
            post = true;
        }
    }
    if (post)
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void InterferenceSpectrumQueue::deliver()
{
    QList<Waiting> ready;
    {
        QMutexLocker lock(&m_mutex);
        // Emptying the list and clearing the flag under one lock means that a later push posts a
        // new delivery, so nothing is left stranded. The signals go out unlocked, so a slot may
        // call push without a deadlock.
        ready.swap(m_waiting);
        m_deliveryPosted = false;
    }
    for (const Waiting& spectrum : qAsConst(ready))
        emit spectrumReady(spectrum.source, spectrum.frequency, spectrum.frequencies, spectrum.powers);
}

int InterferenceSpectrumQueue::waitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting.size();
}

int InterferenceSpectrumQueue::droppedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_dropped;
}
