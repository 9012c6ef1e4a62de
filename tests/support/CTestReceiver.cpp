#include "CTestReceiver.h"

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray kBinarySync("\xAA\x44\x12", 3);
constexpr int kBinaryHeaderMinimum = 28;
constexpr int kBinaryCrcBytes = 4;
constexpr int kReadChunk = 4096;

// termios speed codes and their rates.
const QList<QPair<speed_t, qint32>>& speedTable()
{
    static const QList<QPair<speed_t, qint32>> table{
        {B1200, 1200},     {B2400, 2400},     {B4800, 4800},     {B9600, 9600},
        {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
        {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
    };
    return table;
}

} // namespace

CTestReceiver::CTestReceiver(QObject* parent)
    : QObject(parent)
{
}

CTestReceiver::~CTestReceiver()
{
    closePseudoTerminal();
}

bool CTestReceiver::openPseudoTerminal()
{
    if (m_link != Link::None)
        return false;
    termios raw{};
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        return false;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_portPath = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CTestReceiver::onPseudoTerminalReadable);
    m_link = Link::PseudoTerminal;
    return true;
}

QString CTestReceiver::portPath() const
{
    return m_portPath;
}

void CTestReceiver::closePseudoTerminal()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

bool CTestReceiver::listenTcp(quint16 port)
{
    if (m_link != Link::None)
        return false;
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &CTestReceiver::onTcpClient);
    m_link = Link::Tcp;
    return true;
}

bool CTestReceiver::listenUdp(quint16 port)
{
    if (m_link != Link::None)
        return false;
    m_udp = new QUdpSocket(this);
    if (!m_udp->bind(QHostAddress::LocalHost, port))
        return false;
    connect(m_udp, &QUdpSocket::readyRead, this, &CTestReceiver::onUdpReadable);
    m_link = Link::Udp;
    return true;
}

quint16 CTestReceiver::networkPort() const
{
    if (m_server)
        return m_server->serverPort();
    if (m_udp)
        return m_udp->localPort();
    return 0;
}

QString CTestReceiver::networkName() const
{
    return QStringLiteral("127.0.0.1:%1").arg(networkPort());
}

void CTestReceiver::setPortName(const QString& name)
{
    m_portName = name;
}

void CTestReceiver::setIdentifierReply(const QByteArray& reply)
{
    m_identifierReply = reply;
}

void CTestReceiver::answer(const QByteArray& commandPrefix, const QByteArray& response)
{
    m_answers.append({commandPrefix.toLower(), response});
}

void CTestReceiver::answerBinary(quint16 messageId, const QByteArray& response)
{
    m_binaryAnswers.append({messageId, response});
}

void CTestReceiver::emitEvery(const QByteArray& log, int periodMs)
{
    auto* timer = new QTimer(this);
    timer->setInterval(periodMs);
    connect(timer, &QTimer::timeout, this, [this, log] {
        if (!m_silent)
            transmit(log);
    });
    timer->start();
    m_logTimers.append(timer);
}

void CTestReceiver::stopLogs()
{
    qDeleteAll(m_logTimers);
    m_logTimers.clear();
}

void CTestReceiver::setSilent(bool silent)
{
    m_silent = silent;
}

void CTestReceiver::dropLink()
{
    stopLogs();
    switch (m_link) {
    case Link::PseudoTerminal:
        closePseudoTerminal();
        break;
    case Link::Tcp:
        for (QTcpSocket* client : qAsConst(m_clients)) {
            client->abort();
            client->deleteLater();
        }
        m_clients.clear();
        break;
    case Link::Udp:
        m_peerAddress.clear();
        m_peerPort = 0;
        break;
    case Link::None:
        break;
    }
}

void CTestReceiver::send(const QByteArray& bytes)
{
    transmit(bytes);
}

void CTestReceiver::setBaudRate(qint32 rate)
{
    m_baudRate = rate;
}

void CTestReceiver::setSupportedBaudRates(const QList<qint32>& rates)
{
    m_supportedRates = rates;
}

qint32 CTestReceiver::lineBaudRate() const
{
    if (m_master < 0)
        return 0;
    // On Linux the master's line settings are those of the device's end.
    termios settings{};
    if (::tcgetattr(m_master, &settings) != 0)
        return 0;
    const speed_t speed = cfgetospeed(&settings);
    for (const auto& entry : speedTable()) {
        if (entry.first == speed)
            return entry.second;
    }
    return 0;
}

void CTestReceiver::lineBreak(bool on)
{
    if (!on)
        return;
    ++m_breakCount;
    m_baudRate = kDefaultBaudRate;
    m_buffer.clear();
    emit breakReceived();
}

void CTestReceiver::clearRecord()
{
    m_lines.clear();
    m_binaryFrames.clear();
    m_breakCount = 0;
    m_unheardBytes = 0;
}

bool CTestReceiver::lineRateMatches() const
{
    return m_link != Link::PseudoTerminal || lineBaudRate() == m_baudRate;
}

void CTestReceiver::onPseudoTerminalReadable()
{
    QByteArray bytes;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (bytes.isEmpty())
        return;
    if (!lineRateMatches()) {
        m_unheardBytes += bytes.size();
        m_buffer.clear();
        return;
    }
    hear(bytes);
}

void CTestReceiver::onTcpClient()
{
    while (QTcpSocket* client = m_server->nextPendingConnection()) {
        m_clients.append(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { hear(client->readAll()); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_clients.removeAll(client);
            client->deleteLater();
        });
    }
}

void CTestReceiver::onUdpReadable()
{
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        m_peerAddress = datagram.senderAddress();
        m_peerPort = static_cast<quint16>(datagram.senderPort());
        hear(datagram.data());
    }
}

void CTestReceiver::hear(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    while (!m_buffer.isEmpty()) {
        if (m_buffer.startsWith(kBinarySync)) {
            if (m_buffer.size() < kBinaryHeaderMinimum)
                return;
            const int headerLength = static_cast<quint8>(m_buffer.at(3));
            const int messageLength = qFromLittleEndian<quint16>(m_buffer.constData() + 8);
            const int total = headerLength + messageLength + kBinaryCrcBytes;
            if (m_buffer.size() < total)
                return;
            const QByteArray frame = m_buffer.left(total);
            m_buffer.remove(0, total);
            handleBinary(frame);
            continue;
        }
        int end = -1;
        for (int i = 0; i < m_buffer.size(); ++i) {
            if (m_buffer.at(i) == '\r' || m_buffer.at(i) == '\n') {
                end = i;
                break;
            }
        }
        const int sync = m_buffer.indexOf(kBinarySync);
        if (sync > 0 && (end < 0 || sync < end)) {
            const QByteArray line = m_buffer.left(sync);
            m_buffer.remove(0, sync);
            handleLine(line.trimmed());
            continue;
        }
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        handleLine(line.trimmed());
    }
}

QByteArray CTestReceiver::okReply() const
{
    return "\r\n<OK\r\n[" + m_portName.toLatin1() + "]";
}

QByteArray CTestReceiver::scriptedAnswer(const QByteArray& line, bool* found) const
{
    const QByteArray lower = line.toLower();
    for (const auto& entry : m_answers) {
        if (lower.startsWith(entry.first)) {
            *found = true;
            return entry.second;
        }
    }
    *found = false;
    return {};
}

void CTestReceiver::handleLine(const QByteArray& line)
{
    if (line.isEmpty())
        return;
    m_lines.append(line);
    emit lineReceived(line);
    if (m_silent)
        return;

    bool scripted = false;
    const QByteArray scriptedResponse = scriptedAnswer(line, &scripted);
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray command = words.value(0).toLower();

    if (command == "send") {
        QByteArray reply = m_identifierReply;
        reply.replace("%ID%", words.value(1)).replace("%PORT%", m_portName.toLatin1());
        transmit(scripted ? scriptedResponse : reply);
    } else if (command == "serialconfig") {
        const qint32 rate = words.value(1).toInt();
        const bool supported = rate > 0 && (m_supportedRates.isEmpty() || m_supportedRates.contains(rate));
        const QByteArray error = "\r\n<ERROR:Parameter 2 Out Of Range\r\n[" + m_portName.toLatin1() + "]";
        transmit(scripted ? scriptedResponse : (supported ? okReply() : error));
        if (supported)
            m_baudRate = rate;   // the reply went out at the old rate
    } else if (command == "unlogall") {
        stopLogs();
        transmit(scripted ? scriptedResponse : okReply());
    } else if (scripted) {
        transmit(scriptedResponse);
    }
}

void CTestReceiver::handleBinary(const QByteArray& frame)
{
    const quint16 messageId = qFromLittleEndian<quint16>(frame.constData() + 4);
    m_binaryFrames.append(frame);
    emit binaryReceived(messageId, frame);
    if (m_silent)
        return;
    for (const auto& entry : qAsConst(m_binaryAnswers)) {
        if (entry.first == messageId) {
            transmit(entry.second);
            return;
        }
    }
}

void CTestReceiver::transmit(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    switch (m_link) {
    case Link::PseudoTerminal:
        // At a rate the device is not set to, nothing it could read arrives.
        if (m_master >= 0 && lineRateMatches()) {
            const ssize_t written = ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
            Q_UNUSED(written);
        }
        break;
    case Link::Tcp:
        for (QTcpSocket* client : qAsConst(m_clients))
            client->write(bytes);
        break;
    case Link::Udp:
        if (m_peerPort != 0)
            m_udp->writeDatagram(bytes, m_peerAddress, m_peerPort);
        break;
    case Link::None:
        break;
    }
}
