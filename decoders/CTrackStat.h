#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <array>
#include <bitset>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One TRACKSTAT channel record, as received (40 bytes).
struct CTrackStatChannel
{
    quint16 prn = 0;              // PRN or slot
    qint16 glonassFrequency = 0;
    quint32 status = 0;           // channel tracking status word
    double pseudorange = 0.0;     // metres
    float doppler = 0.0f;         // Hz
    float cno = 0.0f;             // dB-Hz
    float lockTime = 0.0f;        // seconds
    float residual = 0.0f;        // metres
    quint32 rejectCode = 0;       // 0 = used in the solution
    float weight = 0.0f;
};

// TRACKSTAT (83): every tracking channel, and the tracked and used satellites
// of each system derived from them.
class CTrackStat : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 83;
    static constexpr float kAbsentCNo = -9999.0f;
    static constexpr quint32 kAbsentRejectCode = 99;

    explicit CTrackStat(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QList<CTrackStatChannel> getChannels() const { return m_channels; }
    int getSystem(int i) const;           // -1 for an index out of range
    int getChannelNumber(int i) const;    // 0 for an index out of range
    float getCNo(int prn, int system) const;
    quint32 getRejectCode(int prn, int system) const;
    QStringList getSignalNames(int prn, int system) const;
    int getTrackedSatellites(int system) const { return m_tracked.count(system); }
    int getUsedSatellites(int system) const { return m_used.count(system); }
    int getTotalTrackedSatellites() const { return m_tracked.size(); }
    int getTotalUsedSatellites() const { return m_used.size(); }
    quint16 getGpsWeek() const { return m_gpsWeek; }
    quint32 getGpsMilliseconds() const { return m_gpsMilliseconds; }

    static bool isChannelActive(quint32 status) { return (status & 0x1Fu) != 0; }
    static int systemOfChannelStatus(quint32 status) { return int((status >> 16) & 0x7u); }
    static QString signalNameOfChannelStatus(quint32 status, int system);

private:
    // The (system, PRN) pairs of one message, each once. Fixed size: a
    // message is decoded without touching the heap.
    class SatelliteSet
    {
    public:
        void clear();
        void insert(int system, quint8 prn);
        int count(int system) const
        {
            return system >= 0 && system < kSystems ? m_counts[size_t(system)] : 0;
        }
        int size() const { return m_total; }

    private:
        static constexpr int kSystems = 8;   // the 3-bit system field of a channel status
        std::array<std::bitset<256>, kSystems> m_members{};
        std::array<int, kSystems> m_counts{};
        int m_total = 0;
    };

    const CTrackStatChannel* firstChannel(int prn, int system) const;

    QList<CTrackStatChannel> m_channels;
    QVector<int> m_blockStarts;               // channel indexes where a block of 32 begins
    SatelliteSet m_tracked;
    SatelliteSet m_used;
    quint16 m_gpsWeek = 0;
    quint32 m_gpsMilliseconds = 0;
};

class CTrackstatFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CTrackstatFactory() { registerFactory(this); }
    QObject* create() override { return new CTrackStat(); }
    quint16 messageId() override { return CTrackStat::kMessageId; }
};
