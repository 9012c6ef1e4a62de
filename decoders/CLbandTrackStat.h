/*
 * Keeps each L-band channel as its raw 60 bytes and turns them into values only when a getter asks
 * for one. The decoder holds the channel records beside one GPS week and millisecond time, and
 * hands the list out by value, so a caller's list stays as it was when a later message arrives.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One LBANDTRACKSTAT channel, the 60 bytes as received: beam name, tracking
// status word, Doppler, C/N0 and lock time are read; the rest is carried along.
struct CLbandTrackStatChannel
{
    static constexpr int kLength = 60;
    static constexpr int kBeamNameLength = 8;
    static constexpr int kStatusOffset = 16;

    char bytes[kLength] = {};

    QString beamName() const;
    quint32 trackingStatus() const;
    float doppler() const { return floatAt(20); }   // Hz
    float cno() const { return floatAt(24); }       // dB-Hz
    float lockTime() const { return floatAt(32); }  // s
    // Only the low two bits count and they must equal 2: status 0x6 passes, 0x7 masks to 3 and
    // does not.
    bool isTracking() const { return (trackingStatus() & 0x3u) == 2; }

private:
    float floatAt(int offset) const;
};

// LBANDTRACKSTAT (1201): the L-band beam channels.
class CLbandTrackStat : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1201;

    explicit CLbandTrackStat(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QList<CLbandTrackStatChannel> getChannels() const { return m_channels; }
    int getTrackingChannelCount() const;
    quint16 getGpsWeek() const { return m_gpsWeek; }
    quint32 getGpsMilliseconds() const { return m_gpsMilliseconds; }

private:
    QList<CLbandTrackStatChannel> m_channels;
    quint16 m_gpsWeek = 0;
    quint32 m_gpsMilliseconds = 0;
};

class CLbandTrackStatFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    // registerFactory calls messageId() while this constructor runs, which already reaches the
    // override below.
    CLbandTrackStatFactory() { registerFactory(this); }
    QObject* create() override { return new CLbandTrackStat(); }
    quint16 messageId() override { return CLbandTrackStat::kMessageId; }
};
