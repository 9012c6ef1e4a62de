#include "CTestReceiver.h"

#include <QNetworkDatagram>
#include <QPointer>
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

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"

namespace {

const QByteArray kBinarySync("\xAA\x44\x12", 3);
constexpr int kBinaryHeaderMinimum = 28;
constexpr int kBinaryCrcBytes = 4;
constexpr int kReadChunk = 4096;
constexpr int kMessageTypeOffset = 6;
constexpr quint8 kResponseBit = 0x80;
// The requested id in a binary LOG body (after the u32 port).
constexpr int kLogRequestIdOffset = 28 + 4;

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

void CTestReceiver::answerLog(quint16 logId, const QList<QByteArray>& frames)
{
    m_logScripts.insert(logId, frames);
}

void CTestReceiver::answerCommand(quint16 commandId, quint32 responseCode)
{
    m_commandCodes.insert(commandId, responseCode);
}

void CTestReceiver::queueAnswers(quint16 commandId, const QList<QByteArray>& answers)
{
    m_queuedAnswers[commandId].append(answers);
}

void CTestReceiver::queueResponseCodes(quint16 commandId, const QList<quint32>& responseCodes)
{
    for (quint32 code : responseCodes)
        m_queuedAnswers[commandId].append(responseFrame(commandId, code));
}

void CTestReceiver::setAnswerDelay(quint16 messageId, int delayMs)
{
    m_answerDelays.insert(messageId, delayMs);
}

void CTestReceiver::ignoreCommand(quint16 messageId, bool ignore)
{
    m_ignored.removeAll(messageId);
    if (ignore)
        m_ignored.append(messageId);
}

QByteArray CTestReceiver::responseFrame(quint16 commandId, quint32 responseCode) const
{
    FrameBuilder::BinaryHeader header;
    header.messageId = commandId;
    header.messageType = kResponseBit;
    header.portAddress = m_responsePortAddress;
    QByteArray body;
    FrameBuilder::appendU32(body, responseCode);
    body.append(responseCode == kResponseOk ? QByteArrayLiteral("OK") : QByteArrayLiteral("ERROR"));
    return FrameBuilder::binary(header, body);
}

QList<QByteArray> CTestReceiver::messageSet(quint16 logId, const QList<QByteArray>& bodies, quint8 portAddress)
{
    QList<QByteArray> frames;
    for (int i = 0; i < bodies.size(); ++i) {
        FrameBuilder::BinaryHeader header;
        header.messageId = logId;
        header.portAddress = portAddress;
        header.sequence = quint16(bodies.size() - 1 - i);
        frames.append(FrameBuilder::binary(header, bodies.at(i)));
    }
    return frames;
}

QByteArray CTestReceiver::rxConfigEntry(const QByteArray& echoFrame, quint16 sequence, quint8 portAddress)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kRxConfigId;
    header.portAddress = portAddress;
    header.sequence = sequence;
    return FrameBuilder::binary(header, echoFrame);
}

quint16 CTestReceiver::scriptedLogIdOfLine(const QByteArray& line) const
{
    // "log [<port>] <name>[a|b] ..." or "#LOGA,<header>;<port>,<name>A,<trigger>..."
    QList<QByteArray> words;
    if (line.startsWith('#')) {
        const int body = line.indexOf(';');
        if (body < 0 || !line.toLower().startsWith("#loga"))
            return 0;
        words = line.mid(body + 1).split(',');
    } else {
        words = line.simplified().split(' ');
        if (words.value(0).toLower() != "log")
            return 0;
        words.removeFirst();
    }
    for (auto it = m_logScripts.constBegin(); it != m_logScripts.constEnd(); ++it) {
        const QByteArray name = CMessageDatabase::messageNameById(it.key()).toLatin1().toLower();
        if (name.isEmpty())
            continue;
        for (int i = 0; i < qMin(2, words.size()); ++i) {
            const QByteArray word = words.at(i).toLower();
            if (word == name || word == name + 'a' || word == name + 'b')
                return it.key();
        }
    }
    return 0;
}

void CTestReceiver::answerAfterDelay(quint16 messageId, const QList<QByteArray>& frames)
{
    const int delay = m_answerDelays.value(messageId, 0);
    if (delay <= 0) {
        for (const QByteArray& frame : frames)
            transmit(frame);
        return;
    }
    QPointer<CTestReceiver> self(this);
    QTimer::singleShot(delay, this, [this, self, frames] {
        if (!self || m_silent)
            return;
        for (const QByteArray& frame : frames)
            transmit(frame);
    });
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

void CTestReceiver::flood(const std::function<QByteArray()>& next, int durationMs)
{
    m_floodNext = next;
    m_floodMs = durationMs;
    m_floodBytes = 0;
    m_floodClock.start();
    m_floodClient = m_link == Link::Tcp && !m_clients.isEmpty() ? m_clients.first() : nullptr;
    if (!m_floodClient) {
        emit floodFinished(0);
        return;
    }
    m_floodWritten = connect(m_floodClient, &QTcpSocket::bytesWritten, this, &CTestReceiver::feedFlood);
    m_floodGone = connect(m_floodClient, &QTcpSocket::disconnected, this, [this] { endFlood(); });
    feedFlood();
}

void CTestReceiver::feedFlood()
{
    if (!m_floodClient)
        return;
    if (m_floodClock.elapsed() >= m_floodMs) {
        endFlood();
        return;
    }
    constexpr qint64 kWaiting = 1024 * 1024;
    while (m_floodClient->bytesToWrite() < kWaiting) {
        const QByteArray bytes = m_floodNext();
        m_floodClient->write(bytes);
        m_floodBytes += bytes.size();
    }
}

void CTestReceiver::endFlood()
{
    if (!m_floodClient)
        return;
    disconnect(m_floodWritten);
    disconnect(m_floodGone);
    m_floodClient = nullptr;
    emit floodFinished(m_floodBytes);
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
    m_requestedLogIds.clear();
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
    } else if (const quint16 logId = scriptedLogIdOfLine(line)) {
        m_requestedLogIds.append(logId);
        if (m_ignored.contains(logId))
            return;
        QList<QByteArray> frames;
        if (scripted)
            frames.append(scriptedResponse);
        frames.append(m_logScripts.value(logId));
        answerAfterDelay(logId, frames);
    } else if (scripted) {
        transmit(scriptedResponse);
    }
}

void CTestReceiver::handleBinary(const QByteArray& frame)
{
    const quint16 messageId = qFromLittleEndian<quint16>(frame.constData() + 4);
    m_binaryFrames.append(frame);
    emit binaryReceived(messageId, frame);
    const bool isLogRequest = messageId == kLogCommandId && frame.size() >= kLogRequestIdOffset + 2;
    const quint16 logId = isLogRequest ? qFromLittleEndian<quint16>(frame.constData() + kLogRequestIdOffset) : 0;
    const bool isResponse = (quint8(frame.at(kMessageTypeOffset)) & kResponseBit) != 0;
    if (isLogRequest && !isResponse)
        m_requestedLogIds.append(logId);
    if (m_silent || m_ignored.contains(messageId))
        return;

    QList<QByteArray> frames;
    auto queued = m_queuedAnswers.find(messageId);
    if (queued != m_queuedAnswers.end() && !queued->isEmpty()) {
        frames.append(queued->takeFirst());
    } else {
        bool answered = false;
        for (const auto& entry : qAsConst(m_binaryAnswers)) {
            if (entry.first == messageId) {
                frames.append(entry.second);
                answered = true;
                break;
            }
        }
        if (!answered && m_commandCodes.contains(messageId))
            frames.append(responseFrame(messageId, m_commandCodes.value(messageId)));
    }
    const bool logScripted = isLogRequest && !isResponse && m_logScripts.contains(logId)
                          && !m_ignored.contains(logId);
    if (logScripted)
        frames.append(m_logScripts.value(logId));
    // A LOG answers after the delay of the log it asks for, any other command after its own.
    answerAfterDelay(logScripted && m_answerDelays.contains(logId) ? logId : messageId, frames);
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
