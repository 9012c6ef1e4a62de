#include "DeviceHandshake.h"

#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "CMessageDatabase.h"
#include "CTimeScale.h"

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

bool isIdentifierReply(const QByteArray& collected)
{
    return collected.contains(']') && collected.contains(QByteArray(kConnectionIdentifier));
}

QByteArray bytesAfterIdentifierReply(const QByteArray& collected)
{
    const int identifier = collected.indexOf(QByteArray(kConnectionIdentifier));
    if (identifier < 0)
        return {};
    const int close = collected.indexOf(']', identifier);
    if (close < 0)
        return {};
    return collected.mid(close + 1);
}

QString receiverPortName(const QByteArray& reply)
{
    const QString text = QString::fromLocal8Bit(reply);
    const int open = text.indexOf(QLatin1Char('['));
    if (open < 0)
        return {};
    const int close = text.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return {};
    const QString name = text.mid(open + 1, close - open - 1);
    if (name.isEmpty())
        return {};
    if (CMessageDatabase::portValueByName(name) == -1) {
        qDebug() << "Receiver port name not in the catalogue, ignored:" << name;
        return {};
    }
    return name;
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
