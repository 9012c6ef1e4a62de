#include "DeviceHandshake.h"

#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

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
} // namespace

IdentifierReply findIdentifierReply(const QByteArray& collected)
{
    IdentifierReply reply;
    const QByteArray identifier(kConnectionIdentifier);
    reply.identifierAt = collected.indexOf(identifier);
    if (reply.identifierAt < 0)
        return reply;
    const int afterIdentifier = reply.identifierAt + identifier.size();
    const int close = collected.indexOf(']', afterIdentifier);
    if (close < 0)
        return reply;
    reply.endAt = close + 1;
    // The '[' that pairs with the close; a reply without one names no port.
    const int open = collected.lastIndexOf('[', close);
    if (open < afterIdentifier || !isPromptName(collected, open + 1, close))
        return reply;
    const QString name = QString::fromLatin1(collected.constData() + open + 1, close - open - 1);
    if (CMessageDatabase::portValueByName(name) == -1) {
        qCDebug(lcConnection) << "Receiver port name not in the catalogue, ignored:" << name;
        return reply;
    }
    reply.portName = name;
    return reply;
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
