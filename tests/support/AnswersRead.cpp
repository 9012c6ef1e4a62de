/*
 * Runs three waits in a row, each one started only if the one before succeeded. Each is given the
 * full timeoutMs, so that value limits a single wait and not the whole call.
 */
#include "AnswersRead.h"

#include <QtTest>

#include "CBrokerage.h"
#include "CFrameBuilder.h"
#include "CTestReceiver.h"
#include "HeardEverything.h"

namespace {

// A log id no decoder knows: the frame goes to the raw-frame listeners only.
constexpr quint16 kTrailerId = 0xFFFE;

} // namespace

bool connectionReadEveryAnswer(CBrokerage* brokerage, CTestReceiver& receiver, int timeoutMs)
{
    if (!brokerage || !receiverHeardEverythingWritten(brokerage, receiver, timeoutMs))
        return false;
    if (!QTest::qWaitFor([&receiver] { return !receiver.hasLineAnswersDue(); }, timeoutMs))
        return false;
    // A new number per call makes each trailer's bytes differ, so a trailer still on its way from
    // a call that timed out is not mistaken for this one.
    static quint32 serial = 0;
    QByteArray body;
    FrameBuilder::appendU32(body, ++serial);
    const QByteArray trailer = FrameBuilder::binary(kTrailerId, body);
    RoutedFrameWatch watch(trailer);
    // Listening starts before the send, so the trailer cannot pass unseen.
    brokerage->addListener(&watch);
    receiver.send(trailer);
    const bool routed = QTest::qWaitFor([&watch] { return watch.seen(); }, timeoutMs);
    brokerage->removeListener(&watch);
    return routed;
}
