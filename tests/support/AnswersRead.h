#pragma once

#include <QByteArray>
#include <QObject>

#include "AgentInterfaces.h"

class CBrokerage;
class CTestReceiver;

// Waits until the connection has read every answer to what it wrote so far:
// the receiver heard every line written (receiverHeardEverythingWritten), has
// sent every line answer it owes (none is held back by delayLineAnswers), and
// a frame it sends after them has been routed by the brokerage. The link and
// the routing keep their order, so every answer before that frame has been
// handed to the listeners by then, claimed by its line or left unclaimed.
// Text answers carry no name and are matched to the lines in order: a test
// that writes lines of its own after the connection's calls this first, or an
// answer still on its way to one of the connection's lines is taken for the
// answer to the test's.
bool connectionReadEveryAnswer(CBrokerage* brokerage, CTestReceiver& receiver, int timeoutMs = 5000);

// Sees one binary frame go through a brokerage's routing (a raw-frame listener).
class RoutedFrameWatch : public QObject, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    explicit RoutedFrameWatch(const QByteArray& frame) : m_frame(frame) {}
    void notifyBinaryMessage(QByteArray message, quint16) override { m_seen = m_seen || message == m_frame; }
    bool seen() const { return m_seen; }

private:
    QByteArray m_frame;
    bool m_seen = false;
};
