#pragma once

#include <QList>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One BESTSATS entry (16 bytes).
struct CBestSatsInfo
{
    quint32 system = 0;       // receiver numbering: 0 GPS, 1 GLONASS, 2 SBAS, 5 Galileo, 6 BeiDou, 7 QZSS, 9 NavIC
    quint32 satelliteId = 0;
    quint32 status = 0;
    quint32 signalMask = 0;
};

// BESTSATS (1194): the satellites of the best solution and their signals used.
class CBestSats : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
    Q_PROPERTY(int satelliteSystemCount READ satelliteSystemCount)

public:
    static constexpr quint16 kMessageId = 1194;

    explicit CBestSats(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    int satelliteSystemCount() const { return m_count; }
    // Entry i of 0 .. satelliteSystemCount() - 1; 0 outside that range.
    quint32 getSystem(int i) const;
    quint32 getSignalMask(int i) const;
    QList<CBestSatsInfo> getEntries() const { return m_entries; }

private:
    QList<CBestSatsInfo> m_entries;
    int m_count = 0;
};

class CBestSatsFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CBestSatsFactory() { registerFactory(this); }
    QObject* create() override { return new CBestSats(); }
    quint16 messageId() override { return CBestSats::kMessageId; }
};
