#include "DeviceHandshake.h"

#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "CCRC32.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"

namespace DeviceHandshake {

namespace {
// How often a wait looks at its condition.
constexpr int kConditionPollMs = 2;
}

QByteArray identifierCommand()
{
    return QStringLiteral("\r\nsend %1\r\n").arg(QLatin1String(kConnectionIdentifier)).toLocal8Bit();
}

QByteArray unlogAllCommand(const QString& port)
{
    return QStringLiteral("\r\nunlogall %1 true\r\n").arg(port).toLocal8Bit();
}

namespace {
// A port name as a prompt shows it: letters, digits and '_' ("COM1", "ICOM1", "USB2").
bool isPromptName(const QByteArray& bytes, int from, int to)
{
    if (from >= to)
        return false;
    for (int i = from; i < to; ++i) {
        const char c = bytes.at(i);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// The length of the binary log that starts at `at`: 0 when no log starts
// there, -1 when one may start there but its bytes are not all in yet.
int binaryLogLengthAt(const QByteArray& bytes, int at)
{
    constexpr int kLongLengthAt = 8;      // u16 body length in a long header
    constexpr int kShortLengthAt = 3;     // u8 body length in a short header
    constexpr int kLongOverhead = 28 + 4;
    constexpr int kShortOverhead = 12 + 4;
    const int available = bytes.size() - at;
    if (uchar(bytes.at(at)) != 0xAA || (available >= 2 && uchar(bytes.at(at + 1)) != 0x44))
        return 0;
    if (available < 3)
        return -1;
    if (uchar(bytes.at(at + 2)) != 0x12 && uchar(bytes.at(at + 2)) != 0x13)
        return 0;
    const bool isLong = uchar(bytes.at(at + 2)) == 0x12;
    const int lengthEnd = isLong ? kLongLengthAt + 2 : kShortLengthAt + 1;
    if (available < lengthEnd)
        return -1;
    const int total = isLong ? qFromLittleEndian<quint16>(bytes.constData() + at + kLongLengthAt) + kLongOverhead
                             : uchar(bytes.at(at + kShortLengthAt)) + kShortOverhead;
    if (available < total)
        return -1;
    // A log's CRC taken over the log, CRC included, leaves no remainder.
    return CCRC32::compute(bytes.constData() + at, total) == 0 ? total : 0;
}
} // namespace

IdentifierReply findIdentifierReply(const QByteArray& collected)
{
    IdentifierReply reply;
    const QByteArray identifier(kConnectionIdentifier);
    reply.identifierAt = collected.indexOf(identifier);
    if (reply.identifierAt < 0)
        return reply;
    const int afterIdentifier = reply.identifierAt + identifier.size();
    // The prompt's ']', passing over the whole binary logs in between; a log
    // whose bytes are not all in yet holds the search until they are.
    int textFrom = afterIdentifier;
    int close = -1;
    for (int at = afterIdentifier; at < collected.size(); ++at) {
        const char c = collected.at(at);
        if (c == ']') {
            close = at;
            break;
        }
        if (uchar(c) != 0xAA)
            continue;
        const int logLength = binaryLogLengthAt(collected, at);
        if (logLength < 0)
            return reply;
        if (logLength > 0) {
            at += logLength - 1;
            textFrom = at + 1;
            reply.logsEndAt = textFrom;
        }
    }
    if (close < 0)
        return reply;
    reply.endAt = close + 1;
    // The '[' that pairs with the close; a reply without one names no port.
    const int open = collected.lastIndexOf('[', close);
    if (open < textFrom || !isPromptName(collected, open + 1, close))
        return reply;
    const QString name = QString::fromLatin1(collected.constData() + open + 1, close - open - 1);
    if (CMessageDatabase::portValueByName(name) == -1) {
        qCDebug(lcConnection) << "Receiver port name not in the catalogue, ignored:" << name;
        return reply;
    }
    reply.portName = name;
    return reply;
}

CommandAnswer findLastAnswer(const QByteArray& collected, int from)
{
    static const QByteArray kRefusal("<ERROR");
    static const QByteArray kAcceptance("<OK");
    CommandAnswer found;
    for (int at = from; at < collected.size(); ++at) {
        // A whole binary log is passed over: whatever its body holds, it is
        // no answer to a text line (a binary response answers a binary
        // command). One whose bytes are not all in yet holds the search.
        if (uchar(collected.at(at)) == 0xAA) {
            const int logLength = binaryLogLengthAt(collected, at);
            if (logLength < 0)
                break;
            if (logLength > 0)
                at += logLength - 1;
            continue;
        }
        if (collected.at(at) != '<')
            continue;
        const auto startsWith = [&](const QByteArray& word) {
            return collected.size() - at >= word.size()
                && qstrncmp(collected.constData() + at, word.constData(), uint(word.size())) == 0;
        };
        const bool refused = startsWith(kRefusal);
        if (!refused && !startsWith(kAcceptance))
            continue;
        const int limit = qMin(collected.size(), at + CommandAnswer::kLongestLineBytes);
        int end = at + 1;
        while (end < limit && collected.at(end) != '\r' && collected.at(end) != '\n') {
            const uchar c = uchar(collected.at(end));
            if (c < 0x20 || c == 0x7F || (c > 0x7E && c < 0xA0) || c == 0xAD)
                break;
            ++end;
        }
        if (end >= limit || (collected.at(end) != '\r' && collected.at(end) != '\n'))
            continue;
        found.at = at;
        found.endAt = end + 1;
        found.refused = refused;
        found.text = QString::fromLatin1(collected.constData() + at, end - at);
    }
    return found;
}

void pauseProcessingEvents(int productMs)
{
    waitProcessingEvents(productMs, [] { return false; });
}

bool waitProcessingEvents(int productMs, const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(kConditionPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    deadline.start(CTimeScale::scaled(productMs));
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

void pauseBlocking(int productMs)
{
    QThread::msleep(static_cast<unsigned long>(CTimeScale::scaled(productMs)));
}

} // namespace DeviceHandshake
