/*
 * Keeps pending writes in order under one mutex; the writer takes a copy with head, writes it
 * unlocked, then reports the result to completeHead.
 */
#include "CWriteQueue.h"

#include <QMutexLocker>

void CWriteQueue::append(const QByteArray& bytes)
{
    const QByteArray copy(bytes.constData(), bytes.size());
    QMutexLocker lock(&m_mutex);
    m_arrays.append(copy);
}

bool CWriteQueue::head(QByteArray* bytes) const
{
    QMutexLocker lock(&m_mutex);
    if (m_arrays.isEmpty())
        return false;
    *bytes = m_arrays.first();
    return true;
}

bool CWriteQueue::completeHead(qint64 written)
{
    QMutexLocker lock(&m_mutex);
    if (m_arrays.isEmpty())
        return false;
    QByteArray& first = m_arrays.first();
    // With a 10-byte head, 4 written leaves 6 and returns true, 0 keeps all 10 and returns false,
    // and 10 removes it.
    if (written < 0 || written >= first.size()) {
        m_arrays.removeFirst();
        return false;
    }
    first.remove(0, static_cast<int>(written));
    return written > 0;
}

bool CWriteQueue::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_arrays.isEmpty();
}

int CWriteQueue::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_arrays.size();
}

void CWriteQueue::clear()
{
    QMutexLocker lock(&m_mutex);
    m_arrays.clear();
}
