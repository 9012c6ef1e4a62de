#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtTest>

#include "CBroker.h"
#include "CBrokerage.h"

// Counts the records of one log that the brokerage hands to its agents, each
// counted after the agents took it in (and so after the tiles and pages that
// update from them). The log's broker must exist: make the counter once the
// log is asked for.
class RecordCounter
{
public:
    RecordCounter(CBrokerage* brokerage, quint16 messageId)
    {
        for (CBroker* broker : brokerage ? brokerage->brokers() : QList<CBroker*>()) {
            if (broker->getMessageId() == messageId) {
                QObject::connect(broker, &CBroker::notifyAgents, &m_context, [this](QByteArray) { ++m_count; });
                m_found = true;
            }
        }
    }

    bool isListening() const { return m_found; }
    int count() const { return m_count; }

    // Waits for `records` more records.
    bool waitForMore(int records = 2, int timeoutMs = 10000) const
    {
        const int seen = m_count;
        return m_found && QTest::qWaitFor([&] { return m_count >= seen + records; }, timeoutMs);
    }

    // Waits until `refreshMs` have passed on `sinceResult` (a page's own
    // refresh after showing a result) and then for `records` more records:
    // whatever the page does with the receiver's later records has been done
    // by then.
    bool waitPastRefresh(const QElapsedTimer& sinceResult, int refreshMs, int records = 2) const
    {
        if (!QTest::qWaitFor([&] { return sinceResult.elapsed() >= refreshMs; }, refreshMs + 1000))
            return false;
        return waitForMore(records);
    }

private:
    QObject m_context;
    int m_count = 0;
    bool m_found = false;
};
