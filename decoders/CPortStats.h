#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One port's statistics: the PORTSTATS record and two derived activity flags.
struct CPortStatsInfo
{
    quint32 port = 0;               // receiver port code
    quint32 received = 0;
    quint32 transmitted = 0;
    quint32 acceptedReceived = 0;
    quint32 dropped = 0;
    quint32 interrupts = 0;
    quint32 breaks = 0;
    quint32 parityErrors = 0;
    quint32 framingErrors = 0;
    quint32 overruns = 0;
    quint8 transmitting = 0;        // transmitted count grew since the previous log
    quint8 receiving = 0;           // received count grew since the previous log
};

// PORTSTATS (72): character and error counters per port, and whether each
// port is transmitting or receiving (consecutive accepted logs compared).
class CPortStats : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 72;

    explicit CPortStats(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    QList<CPortStatsInfo> getPortStatistics() const { return m_current; }
    // {flag, found}: found only for a known port listed in the current log,
    // once two logs have been accepted; otherwise {false, false}.
    QPair<bool, bool> isPortTransmitting(int port) const;
    QPair<bool, bool> isPortReceiving(int port) const;

private:
    const CPortStatsInfo* comparableRecord(int port) const;

    QList<CPortStatsInfo> m_current;
    QList<CPortStatsInfo> m_previous;
    int m_acceptedCount = 0;
    bool m_compareTransmit = false;
    bool m_compareReceive = false;
    QSet<int> m_knownPorts;
};

class CPortStatsFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CPortStatsFactory() { registerFactory(this); }
    QObject* create() override { return new CPortStats(); }
    quint16 messageId() override { return CPortStats::kMessageId; }
};
