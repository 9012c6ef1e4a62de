#pragma once

#include <QtTest>

#include "CConfig.h"
#include "CTimeScale.h"

// Asks the connection for the receiver information and waits until it came,
// with the time scale at `factor` meanwhile: the scripted receivers send no
// hardware configuration table, and the information's wait for one then
// runs in a fraction of its time. The scale is restored before returning.
inline bool requestReceiverInfoQuickly(CConfig& connection, int timeoutMs = 10000, double factor = 0.2)
{
    const double previous = CTimeScale::factor();
    CTimeScale::setFactor(previous * factor);
    connection.requestReceiverInfo();
    const bool received = QTest::qWaitFor([&connection] { return connection.isReceiverInfoReceived(); }, timeoutMs);
    CTimeScale::setFactor(previous);
    return received;
}
