#pragma once

#include <QObject>
#include <QtTest>

#include "CBrokerage.h"
#include "CTestReceiver.h"

// Writes a comment line through the brokerage (neither the brokerage nor the
// scripted receiver answers a line that begins with '#') and waits until the
// receiver heard it. The link keeps its order, so whatever the connection
// wrote before, a command a verdict let through among it, has been heard by
// then.
inline bool receiverHeardEverythingWritten(CBrokerage* brokerage, CTestReceiver& receiver, int timeoutMs = 5000)
{
    static int serial = 0;
    const QByteArray marker = "#HEARD " + QByteArray::number(++serial);
    bool heard = false;
    QObject context;
    QObject::connect(&receiver, &CTestReceiver::lineReceived, &context,
                     [&heard, &marker](QByteArray line) { heard = heard || line.trimmed() == marker; });
    brokerage->sendCommand(QString::fromLatin1(marker + "\r\n"));
    return QTest::qWaitFor([&heard] { return heard; }, timeoutMs);
}
