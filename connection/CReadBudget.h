#pragma once

#include <QtGlobal>

#include <atomic>

// How much a device has handed to the GUI thread that the connection has not
// taken yet. A device reads no more while kPauseBytes wait and reads on once
// the connection has taken them down to kResumeBytes: meanwhile the bytes stay
// in the kernel, so a TCP peer is throttled and a serial line is read no
// faster than the GUI thread frames it. Datagrams cannot wait there unseen:
// past kDropBytes they are dropped here and counted.
//
// Lives in the device's thread; the connection's acknowledgements reach it
// queued (IAbstractDevice::acknowledgeData). droppedBytes() may be read
// from any thread.
class CReadBudget
{
public:
    // The socket's or port's own read buffer, and the most read at one go.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;
    static constexpr qint64 kChunkBytes = 64 * 1024;
    static constexpr qint64 kPauseBytes = 4 * 1024 * 1024;
    static constexpr qint64 kResumeBytes = 1024 * 1024;
    static constexpr qint64 kDropBytes = 16 * 1024 * 1024;

    // A new link: nothing waits.
    void reset()
    {
        m_waiting = 0;
        m_paused = false;
    }
    // Whether the device may read now; false marks it paused until taken() says so.
    bool mayRead()
    {
        if (m_waiting >= kPauseBytes)
            m_paused = true;
        return !m_paused;
    }
    // Datagrams only: whether one of `bytes` must be dropped (and counts it).
    bool dropsDatagram(qint64 bytes)
    {
        if (m_waiting < kDropBytes)
            return false;
        m_dropped += bytes;
        return true;
    }
    void handedOn(qint64 bytes) { m_waiting += bytes; }
    // The connection took `bytes`; true when a paused device should read on now.
    // Taking more than waits (an acknowledgement of an earlier link) counts as all.
    bool taken(qint64 bytes)
    {
        m_waiting = qMax<qint64>(0, m_waiting - bytes);
        if (m_paused && m_waiting <= kResumeBytes) {
            m_paused = false;
            return true;
        }
        return false;
    }
    qint64 waiting() const { return m_waiting; }
    bool isPaused() const { return m_paused; }
    qint64 droppedBytes() const { return m_dropped; }

private:
    qint64 m_waiting = 0;
    std::atomic<qint64> m_dropped{0};   // read from any thread
    bool m_paused = false;
};
