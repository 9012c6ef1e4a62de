#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

// A device's write queue: byte arrays waiting for the device's thread, oldest
// first. `append` may be called from any thread; `head` and `completeHead`
// belong to the one thread that writes, which holds the lock only to read and
// to update the head, never while writing to the port.
class CWriteQueue
{
public:
    // Appends a deep copy of `bytes`.
    void append(const QByteArray& bytes);
    // Copies the oldest array into `bytes`; false when the queue is empty.
    bool head(QByteArray* bytes) const;
    // Accounts for a write of the head that returned `written`. All of it
    // written, or a failed write (-1): the head is removed. A short write keeps
    // the unwritten tail at the head, so nothing is lost and order holds; then
    // returns true when the tail should be written next (some bytes went out).
    bool completeHead(qint64 written);

    bool isEmpty() const;
    int count() const;
    void clear();

private:
    mutable QMutex m_mutex;   // guards m_arrays
    QList<QByteArray> m_arrays;
};
