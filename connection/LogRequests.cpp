/*
 * Builds LOG and UNLOG commands as bytes, in binary and ASCII form, and spreads bursts of requests
 * over timer ticks. The binary builders pass a typed field list to CBinaryMessage; the ASCII ones
 * check the port text first, then assemble the line, and a LOG line gets its checksum last. The
 * pacing queue knows nothing of these builders: it runs the callables handed to it, in order, on a
 * timer that starts with the first entry and stops when the queue is empty.
 */
#include "LogRequests.h"

#include <QStringList>
#include <QTimer>

#include "CCRC32.h"
#include "CMessageDatabase.h"
#include "COrvaneMessage.h"

namespace {

// Indexed by TriggerType value.
const char* const kTriggerNames[] = {"ONNEW", "ONCHANGED", "ONTIME", "ONNEXT", "ONCE", "ONMARK"};
constexpr int kTriggerCount = int(sizeof(kTriggerNames) / sizeof(kTriggerNames[0]));

// Names the receiver knows under their own spelling plus the format letter,
// although they already end in 'A'.
const QStringList& namesEndingInAThatTakeA()
{
    static const QStringList names{
        QStringLiteral("GLMLA"), QStringLiteral("GPGGA"), QStringLiteral("GPSGA"),
        QStringLiteral("GPZDA"), QStringLiteral("GPGSA"), QStringLiteral("GPHDTDUALANTENNA"),
        QStringLiteral("PPPCONVERGEDCRITERIA")};
    return names;
}

// Names ending in 'B' whose ASCII form still takes the format letter.
const QStringList& namesEndingInBThatTakeA()
{
    static const QStringList names{QStringLiteral("INSRB"), QStringLiteral("GPRMB")};
    return names;
}

constexpr int kAsciiHeaderPrefixLength = 3;   // "\r\n#", outside the checksum
constexpr int kChecksumDigits = 8;
constexpr int kPeriodDecimals = 2;
constexpr int kOffsetSignificantDigits = 6;

QByteArray buildBinary(quint16 requestId, const QList<COrvaneMessage::Field>& fields)
{
    CBinaryMessage message;
    return message.build(requestId, COrvaneMessage::kCommandKind, fields);
}

} // namespace

// The last letter decides first, whatever its case. BESTPOS becomes BESTPOSA, INSPVA becomes
// INSPVAA through the PVA suffix, and BESTPOSA stays as it is because no rule claims it. A name
// ending in B is left alone unless listed.
QString asciiLogName(const QString& messageName)
{
    const QString name = messageName;
    const QString letterA = QStringLiteral("A");
    if (name.isEmpty())
        return name;
    const QChar last = name.at(name.size() - 1).toUpper();
    if (last == QLatin1Char('B')) {
        if (namesEndingInBThatTakeA().contains(name, Qt::CaseInsensitive))
            return name + letterA;
        return name;
    }
    if (namesEndingInAThatTakeA().contains(name, Qt::CaseSensitive))
        return name + letterA;
    if (name.size() >= 5 && name.endsWith(QLatin1String("DATA")))
        return name + letterA;
    if (name.size() >= 4 && name.endsWith(QLatin1String("PVA")))
        return name + letterA;
    if (name.size() >= 3 && last != QLatin1Char('A'))
        return name + letterA;
    return name;
}

QString triggerName(int trigger)
{
    if (trigger < 0 || trigger >= kTriggerCount)
        return QString();
    return QLatin1String(kTriggerNames[trigger]);
}

namespace LogRequest {

int portCodeOrThisPort(const QString& portName)
{
    const int code = CMessageDatabase::portValueByName(portName);
    return code < 0 ? kThisPort30Code : code;
}

// The length adds up to kBinaryLogLength: a 28-byte header, fields of 4+2+1+1+4+8+8+4 = 32 bytes
// and a 4-byte CRC make 64.
QByteArray binaryLog(quint16 messageId, int trigger, int portCode, double periodSeconds,
                     double offsetSeconds, int hold)
{
    return buildBinary(kLogMessageId,
                       {{portCode, eFieldEnum},
                        {messageId, eFieldUShort},
                        {0, eFieldUChar},   // requested format: binary
                        {0, eFieldUChar},   // reserved
                        {trigger, eFieldEnum},
                        {periodSeconds, eFieldDouble},
                        {offsetSeconds, eFieldDouble},
                        {hold, eFieldEnum}});
}

QByteArray binaryUnlog(quint16 messageId, int portCode, quint8 messageType)
{
    return buildBinary(kUnlogMessageId,
                       {{portCode, eFieldEnum},
                        {messageId, eFieldUShort},
                        {int(messageType), eFieldUChar},
                        {0, eFieldUChar}});  // reserved
}

bool isPlainPortName(const QString& portName)
{
    // "" or "_30": the receiver's name of the port is missing.
    if (portName.isEmpty() || portName.startsWith(QLatin1Char('_')))
        return false;
    for (const QChar c : portName) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                        || c == QLatin1Char('_');
        if (!plain)
            return false;
    }
    return true;
}

QByteArray asciiLog(const QString& messageName, int trigger, const QString& portName,
                    double periodSeconds, double offsetSeconds, int hold)
{
    if (!isPlainPortName(portName))
        return QByteArray();

    QString text = QStringLiteral("\r\n#LOGA,") + portName
                 + QStringLiteral(",0,0,UNKNOWN,0,0,0,0,0;") + portName + QLatin1Char(',')
                 + asciiLogName(messageName) + QLatin1Char(',') + triggerName(trigger);
    // With eOnTime, period 1, offset 0.5 and hold 0 the text ends in ",1.00,0.5,NOHOLD"; with
    // eOnce it ends after the trigger name.
    if (trigger == eOnChanged || trigger == eOnTime) {
        text += QLatin1Char(',') + QString::number(periodSeconds, 'f', kPeriodDecimals)
              + QLatin1Char(',') + QString::number(offsetSeconds, 'g', kOffsetSignificantDigits)
              + QLatin1Char(',')
              + (hold == kHold ? QStringLiteral("HOLD") : QStringLiteral("NOHOLD"));
    }

    QByteArray bytes = text.toLocal8Bit();
    // Runs over the encoded bytes from LOGA up to, not including, the '*', which is appended only
    // afterwards.
    const quint32 checksum = CCRC32().calculate(bytes.mid(kAsciiHeaderPrefixLength));
    bytes += '*';
    // Zero padding keeps eight digits: 0x1A2B is written 00001a2b.
    bytes += QByteArray::number(checksum, 16).rightJustified(kChecksumDigits, '0');
    bytes += "\r\n";
    return bytes;
}

QByteArray asciiUnlog(const QString& messageName, const QString& portName)
{
    if (!isPlainPortName(portName))
        return QByteArray();
    return QStringLiteral("\r\nUNLOG %1 %2A\r\n").arg(portName, messageName).toLocal8Bit();
}

} // namespace LogRequest

CPacedLogRequests::CPacedLogRequests(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &CPacedLogRequests::makeNext);
}

void CPacedLogRequests::add(QObject* context, std::function<void()> request)
{
    m_queue.push_back({context, std::move(request)});
    // A running timer is left alone: starting it again would put the tick off, and requests
    // arriving less than 10 ms apart would keep delaying it.
    if (!m_timer->isActive())
        m_timer->start();
}

void CPacedLogRequests::flush()
{
    // Also makes requests that a running request adds, and emits drained through makeNext; an
    // empty queue gives no signal.
    while (!m_queue.empty())
        makeNext();
}

void CPacedLogRequests::makeNext()
{
    for (int made = 0; made < kRequestsPerTick && !m_queue.empty();) {
        // Copied and taken off the queue before it runs, so a request that calls add or flush
        // finds the queue already without it.
        const Queued next = m_queue.front();
        m_queue.pop_front();
        if (!next.context)
            continue;
        next.request();
        // Only requests really made count towards the four; dropped ones cost no share of the
        // tick.
        ++made;
    }
    if (m_queue.empty()) {
        // Stopped before the signal: a slot that queues more then finds the timer idle and starts
        // it. The other way round, the stop would strand the new entries.
        m_timer->stop();
        emit drained();
    }
}
