#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One LOGLIST entry (32 bytes).
struct CLogListInfo
{
    quint32 port = 0;           // receiver port code
    quint16 messageId = 0;
    quint8 messageType = 0;
    quint8 reserved = 0;
    quint32 trigger = 0;        // TriggerType
    double period = 0.0;        // seconds
    double offset = 0.0;        // seconds
    quint32 hold = 0;
};

// LOGLIST (5): the logs the receiver produces on each port. A rejected
// message makes the list getters answer empty until the next good one.
class CLogList : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 5;

    explicit CLogList(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QList<CLogListInfo> getLogs() const;
    QList<CLogListInfo> getLogsOnPort(int port) const;
    int getLogCount() const { return m_count; }
    // "<port name>(<n> Log(s) )" per named port, ascending by name. Needs the
    // receiver's port display names, which the protocol library does not
    // provide yet, so this answers empty until they exist.
    QStringList getLogSummary() const;
    // The same summary over the given port code -> display name table.
    QStringList getLogSummary(const QHash<int, QString>& portNames) const;

private:
    bool m_valid = false;
    int m_count = 0;
    QList<CLogListInfo> m_entries;
};

class CLoglistFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CLoglistFactory() { registerFactory(this); }
    QObject* create() override { return new CLogList(); }
    quint16 messageId() override { return CLogList::kMessageId; }
};
