#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

class QTimer;

// The receiver's LOG triggers, as written in the trigger field of a LOG request.
enum TriggerType {
    eOnNew = 0,
    eOnChanged = 1,
    eOnTime = 2,
    eOnNext = 3,
    eOnce = 4,
    eOnMark = 5
};
Q_DECLARE_METATYPE(TriggerType)

// The log name written in an ASCII LOG request: the message name with the
// ASCII format letter "A" appended where the receiver expects it.
QString asciiLogName(const QString& messageName);
// "ONNEW" ... "ONMARK" for 0 to 5; empty for any other value.
QString triggerName(int trigger);

// The LOG and UNLOG requests the brokerage writes on behalf of its agents.
namespace LogRequest {

constexpr quint16 kLogMessageId = 1;
constexpr quint16 kUnlogMessageId = 36;
constexpr int kBinaryLogLength = 64;     // bytes, CRC included
constexpr int kBinaryUnlogLength = 40;   // bytes, CRC included
constexpr int kHold = 1;                 // any other hold value means NOHOLD
// The code of "THISPORT_30", used when the requested port name is unknown.
constexpr int kThisPort30Code = 222;

// The port code of a port name; kThisPort30Code for a name the catalogue lacks.
int portCodeOrThisPort(const QString& portName);

// Binary LOG (message id 1) and UNLOG (message id 36), long command header, CRC-32.
QByteArray binaryLog(quint16 messageId, int trigger, int portCode, double periodSeconds,
                     double offsetSeconds, int hold);
// `messageType` is the message type byte the UNLOG names (0: the binary log;
// for example 64 for the log's text form).
QByteArray binaryUnlog(quint16 messageId, int portCode, quint8 messageType = 0);

// A port text that can stand in a command: letters, digits and '_' only, so
// no separator, space or line break can add fields or commands; never empty
// and never without its port name ("_30").
bool isPlainPortName(const QString& portName);

// "\r\n#LOGA,<port>,0,0,UNKNOWN,0,0,0,0,0;<port>,<log>,<trigger>[,<period>,<offset>,<hold>]*<crc>\r\n"
// in the local 8-bit encoding. Empty when the port is not a plain name.
QByteArray asciiLog(const QString& messageName, int trigger, const QString& portName,
                    double periodSeconds, double offsetSeconds, int hold);
// "\r\nUNLOG <port> <name>A\r\n"; empty when the port is not a plain name.
QByteArray asciiUnlog(const QString& messageName, const QString& portName);

} // namespace LogRequest

// Log requests made many at one moment (a save puts every log of the program
// back at once) go out a few per timer tick, in the order queued: made in one
// go, they and the receiver's answers and first logs held the window for more
// than half a second. GUI thread only.
class CPacedLogRequests : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRequestsPerTick = 4;
    static constexpr int kTickMs = 10;

    explicit CPacedLogRequests(QObject* parent = nullptr);

    // Makes `request` on a later tick, after every request queued before it;
    // dropped when `context` is gone by then.
    void add(QObject* context, std::function<void()> request);
    int pending() const { return int(m_queue.size()); }
    // Makes every queued request now, in order.
    void flush();

signals:
    // The last queued request was made.
    void drained();

private:
    void makeNext();

    struct Queued
    {
        QPointer<QObject> context;
        std::function<void()> request;
    };
    std::deque<Queued> m_queue;
    QTimer* m_timer = nullptr;   // child
};
