/*
 * Stands in for a receiver on the far end of a pseudo-terminal, a TCP server or a UDP socket, so
 * that a program can be tested against scripted replies. Incoming bytes collect in one buffer,
 * from which hear() cuts binary frames and text lines for handleBinary() and handleLine(). These
 * record what came, then pick replies from the scripts set beforehand and pass them to transmit(),
 * at once or after a delay. When the log list is kept, LOG and UNLOG requests of either kind also
 * edit it, and LOGLIST frames are built from it. Signals and timers drive all of this, so an event
 * loop must run.
 */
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
#include <iterator>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"

namespace {

// hear() looks for these bytes both to recognise a frame at the head of the buffer and to find one
// that starts in the middle of unfinished text.
const QByteArray kBinarySync("\xAA\x44\x12", 3);
// hear() waits for this many bytes before it reads the two length fields, which lie at offsets 3
// and 8.
constexpr int kBinaryHeaderMinimum = 28;
constexpr int kBinaryCrcBytes = 4;
constexpr int kReadChunk = 4096;
constexpr int kMessageTypeOffset = 6;
constexpr quint8 kResponseBit = 0x80;
// The requested id in a binary LOG body (after the u32 port).
constexpr int kLogRequestIdOffset = 28 + 4;
// Binary LOG body: port u32, id u16, type u8, reserved u8, trigger u32,
// period f64, offset f64, hold u32. UNLOG: the first four of these.
constexpr int kLogBodyLength = 32;
// That is 4 + 2 + 1 + 1 bytes; the LOG body goes on with 4 + 8 + 8 + 4 more, which makes its 32.
constexpr int kUnlogBodyLength = 8;
// Listed logs keep only these bits of the message type, so that requests differing in other bits
// compare equal: 0x21 and 0x20 both give 0x20.
constexpr quint8 kFormatBits = 0x60;
// Trigger codes are also indexes into kTriggerWords, ONTIME at 2 and ONCE at 4, so the order of
// the words must not change.
constexpr quint32 kOnceTrigger = 4;
constexpr quint32 kOnTimeTrigger = 2;
// Keeps a period of 0 from turning into a timer that fires on every pass of the event loop.
constexpr int kShortestLogListPeriodMs = 10;
const char* const kTriggerWords[] = {"ONNEW", "ONCHANGED", "ONTIME", "ONNEXT", "ONCE", "ONMARK"};
const char kThisPort[] = "THISPORT";
const char kAllPortsSuffix[] = "_ALL";

// termios speed codes and their rates.
const QList<QPair<speed_t, qint32>>& speedTable()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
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
    // An object takes one link in its life: dropLink() leaves m_link set, so a terminal that was
    // dropped is not opened again.
    if (m_link != Link::None)
        return false;
    termios raw{};
    // Raw mode turns off echo, newline translation and signal characters, which would otherwise
    // alter binary frames on their way.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    char name[256] = {};
    // Both ends stay open here. With no holder of the slave end, reads on the master would fail
    // until a program opened the port path.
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
    // The notifier goes before the descriptor it watches, or it would be left watching a closed
    // number that the system may hand out again.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    // The value -1 marks the ends as closed, so the destructor can run this again after
    // dropLink(), and transmit() and lineBaudRate() can test for it.
    m_master = m_slave = -1;
}

// Port 0 lets the system choose a free port, which networkPort() then reports.
bool CTestReceiver::listenTcp(quint16 port, const QHostAddress& address)
{
    if (m_link != Link::None)
        return false;
    m_server = new QTcpServer(this);
    if (!m_server->listen(address, port))
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &CTestReceiver::onTcpClient);
    m_link = Link::Tcp;
    return true;
}

// Binds to the loopback address only. There is nobody to send to until a first datagram arrives
// and onUdpReadable() notes its sender.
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

// The name appears in reply prompts, replaces %PORT% in the identifier reply, and is what THISPORT
// resolves to in the log list.
void CTestReceiver::setPortName(const QString& name)
{
    m_portName = name;
}

// The text may hold %ID% and %PORT%, which handleLine() fills in anew for each "send" command.
void CTestReceiver::setIdentifierReply(const QByteArray& reply)
{
    m_identifierReply = reply;
}

// Prefixes match without regard to case, and the first one registered wins: with "log" set before
// "log com1", the second is not reached. Setting a prefix again replaces its response but keeps
// its place in that order.
void CTestReceiver::answer(const QByteArray& commandPrefix, const QByteArray& response)
{
    const QByteArray prefix = commandPrefix.toLower();
    for (auto& entry : m_answers) {
        if (entry.first == prefix) {
            entry.second = response;
            return;
        }
    }
    m_answers.append({prefix, response});
}

// The port name is built into the text now, so setPortName() has to come first.
void CTestReceiver::refuseLine(const QByteArray& commandPrefix, const QByteArray& reason)
{
    answer(commandPrefix, "\r\n<ERROR:" + reason + "\r\n[" + m_portName.toLatin1() + "]");
}

// Entries are only added, and transmitLineAnswer() takes the last match, so a later call for the
// same prefix overrides the earlier one.
void CTestReceiver::delayLineAnswers(const QByteArray& commandPrefix, int delayMs)
{
    m_lineDelays.append({commandPrefix.toLower(), delayMs});
}

void CTestReceiver::ignoreLine(const QByteArray& commandPrefix, bool ignore)
{
    const QByteArray prefix = commandPrefix.toLower();
    // Removing first keeps the prefix from being listed twice and makes a call with false undo the
    // rule.
    m_ignoredLines.removeAll(prefix);
    if (ignore)
        m_ignoredLines.append(prefix);
}

// The prefixes must already be in lower case, since only the line is folded here.
bool CTestReceiver::matchesPrefix(const QList<QByteArray>& prefixes, const QByteArray& line)
{
    const QByteArray lower = line.toLower();
    for (const QByteArray& prefix : prefixes)
        if (lower.startsWith(prefix))
            return true;
    return false;
}

// Sends a line's reply after its delay without letting replies overtake one another. An undelayed
// reply goes out directly only while nothing is queued.
void CTestReceiver::transmitLineAnswer(const QByteArray& line, const QByteArray& bytes)
{
    // Due times are counted on this clock, so it starts once and is not restarted.
    if (!m_lineClock.isValid())
        m_lineClock.start();
    int delay = 0;
    const QByteArray lower = line.toLower();
    for (const auto& entry : qAsConst(m_lineDelays))
        if (lower.startsWith(entry.first))
            delay = entry.second;
    const qint64 now = m_lineClock.elapsed();
    if (delay <= 0 && m_lineAnswerQueue.isEmpty()) {
        transmit(bytes);
        return;
    }
    qint64 due = now + delay;
    // A reply is never due before the one ahead of it. If a reply queued at 0 ms is due at 200, an
    // undelayed one at 50 ms becomes due at 200 too and follows it.
    if (!m_lineAnswerQueue.isEmpty())
        due = qMax(due, m_lineAnswerQueue.last().first);
    m_lineAnswerQueue.append({due, bytes});
    if (!m_lineAnswerTimer) {
        m_lineAnswerTimer = new QTimer(this);
        m_lineAnswerTimer->setSingleShot(true);
        connect(m_lineAnswerTimer, &QTimer::timeout, this, &CTestReceiver::sendDueLineAnswers);
    }
    // A running timer is already set for the head of the queue, and a new entry at the back cannot
    // be due sooner.
    if (!m_lineAnswerTimer->isActive())
        m_lineAnswerTimer->start(int(qMax<qint64>(0, m_lineAnswerQueue.first().first - now)));
}

void CTestReceiver::sendDueLineAnswers()
{
    const qint64 now = m_lineClock.elapsed();
    // Sends everything that is due, in order. A timeout that comes a little early finds nothing
    // due and just waits for the rest of the time.
    while (!m_lineAnswerQueue.isEmpty() && m_lineAnswerQueue.first().first <= now) {
        const QByteArray bytes = m_lineAnswerQueue.takeFirst().second;
        // A reply that falls due during silence is lost, not kept for later.
        if (!m_silent)
            transmit(bytes);
    }
    if (!m_lineAnswerQueue.isEmpty())
        m_lineAnswerTimer->start(int(qMax<qint64>(0, m_lineAnswerQueue.first().first - now)));
}

// handleBinary() uses the first entry it finds for an id, so unlike answer() a second call does
// not replace the first.
void CTestReceiver::answerBinary(quint16 messageId, const QByteArray& response)
{
    m_binaryAnswers.append({messageId, response});
}

// The frames follow the reply to a LOG that asks for this id, in binary or as text. A new call
// replaces the earlier script.
void CTestReceiver::answerLog(quint16 logId, const QList<QByteArray>& frames)
{
    m_logScripts.insert(logId, frames);
}

// A binary LOG for this id gets a response with the code and nothing more. A text LOG is still
// answered, but the log does not enter the kept list.
void CTestReceiver::refuseLog(quint16 logId, quint32 responseCode)
{
    m_refusedLogs.insert(logId, responseCode);
}

// Comes into play only when the id has neither a queued answer nor one from answerBinary().
void CTestReceiver::answerCommand(quint16 commandId, quint32 responseCode)
{
    m_commandCodes.insert(commandId, responseCode);
}

// Each request with this id uses up one answer, in order. Once the queue is empty, the standing
// answers for the id apply again.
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

// The id can be a command or a log. An ignored command gets no reply; for an ignored log a binary
// LOG command is still acknowledged, but the scripted frames are held back.
void CTestReceiver::ignoreCommand(quint16 messageId, bool ignore)
{
    m_ignored.removeAll(messageId);
    if (ignore)
        m_ignored.append(messageId);
}

// The body is the code as a u32 followed by a short text, and the response bit in the message type
// tells the frame from a log.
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
        // Sequence numbers count down to 0, which marks the last frame: three bodies get 2, 1 and
        // 0.
        header.sequence = quint16(bodies.size() - 1 - i);
        frames.append(FrameBuilder::binary(header, bodies.at(i)));
    }
    return frames;
}

// The echoed frame becomes the body unchanged, so the result is a frame within a frame.
QByteArray CTestReceiver::rxConfigEntry(const QByteArray& echoFrame, quint16 sequence, quint8 portAddress)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = kRxConfigId;
    header.portAddress = portAddress;
    header.sequence = sequence;
    return FrameBuilder::binary(header, echoFrame);
}

// Finds which scripted log a text request names, or returns 0. Logs without a script are not
// recognised here, however valid the request.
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
        // An id the database has no name for is skipped, as an empty name would match a bare "a"
        // or "b".
        const QByteArray name = CMessageDatabase::messageNameById(it.key()).toLatin1().toLower();
        if (name.isEmpty())
            continue;
        // The port is optional, so the log name may be either of the first two words. For a script
        // named abc, "log abca once" matches at the first and "log com1 abcb" at the second.
        for (int i = 0; i < qMin(2, words.size()); ++i) {
            const QByteArray word = words.at(i).toLower();
            if (word == name || word == name + 'a' || word == name + 'b')
                return it.key();
        }
    }
    return 0;
}

// Sends the frames together and in order. Each delayed batch has a timer of its own, so unlike
// line answers a short delay can overtake a longer one that began earlier.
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
        // Silence is checked when the delay ends, so a receiver silenced in the meantime does not
        // send.
        if (!self || m_silent)
            return;
        for (const QByteArray& frame : frames)
            transmit(frame);
    });
}

// The first output comes one period after the call. The timer runs until stopLogs(), which
// UNLOGALL and dropLink() also call; an UNLOG for a single log does not end it.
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

// Requests are still recorded and signalled during silence, and send() still transmits; only
// replies and periodic logs are held back.
void CTestReceiver::setSilent(bool silent)
{
    m_silent = silent;
}

// Periodic logs and queued line answers end with the link. The TCP server goes on listening, so a
// client may connect again, and a UDP peer is learned anew from its next datagram.
void CTestReceiver::dropLink()
{
    stopLogs();
    m_lineAnswerQueue.clear();
    switch (m_link) {
    case Link::PseudoTerminal:
        // A hang-up flushes what the far end has not read yet, which no
        // program could hear: what was sent before the drop is read first,
        // as on TCP below, for a bounded time.
        for (int waitedMs = 0; m_slave >= 0 && waitedMs < 500; ++waitedMs) {
            // Counts what waits on the device's side of the terminal. With 1 ms between looks, 500
            // passes give a slow reader about half a second.
            int unread = 0;
            if (::ioctl(m_slave, FIONREAD, &unread) != 0 || unread == 0)
                break;
            ::usleep(1000);
        }
        closePseudoTerminal();
        break;
    case Link::Tcp:
        for (QTcpSocket* client : qAsConst(m_clients)) {
            // What was sent before the drop is on its way.
            client->flush();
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

// Sends as much as the link takes for the given time and reports the byte count through
// floodFinished(). Without a TCP client or a UDP peer, and on a pseudo-terminal, it reports 0 at
// once. The next function must return at least one byte, as feedFlood() calls it until enough data
// waits.
void CTestReceiver::flood(const std::function<QByteArray()>& next, int durationMs)
{
    m_floodNext = next;
    m_floodMs = durationMs;
    m_floodBytes = 0;
    m_floodClock.start();
    if (m_link == Link::Udp) {
        if (m_peerPort == 0) {
            emit floodFinished(0);
            return;
        }
        m_floodTimer = new QTimer(this);
        connect(m_floodTimer, &QTimer::timeout, this, &CTestReceiver::feedUdpFlood);
        // An interval of 0 fires once per pass of the event loop.
        m_floodTimer->start(0);
        return;
    }
    m_floodClient = m_link == Link::Tcp && !m_clients.isEmpty() ? m_clients.first() : nullptr;
    if (!m_floodClient) {
        emit floodFinished(0);
        return;
    }
    // Both connections are made before the first feeding, because bytesWritten is what calls
    // feedFlood() again and a disconnect has to end the flood early.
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
    // Tops the socket up to 1 MiB of waiting data, so it does not run dry between signals while
    // memory stays bounded. The count covers bytes handed to the socket, whether or not they have
    // left it.
    while (m_floodClient->bytesToWrite() < kWaiting) {
        const QByteArray bytes = m_floodNext();
        m_floodClient->write(bytes);
        m_floodBytes += bytes.size();
    }
}

// A burst of datagrams per pass of the event loop, so that the receiver
// still hears (and answers) what the device sends meanwhile.
void CTestReceiver::feedUdpFlood()
{
    // The peer port is 0 once dropLink() has run, which ends the flood before its time.
    if (m_floodClock.elapsed() >= m_floodMs || m_peerPort == 0) {
        delete m_floodTimer;
        m_floodTimer = nullptr;
        emit floodFinished(m_floodBytes);
        return;
    }
    constexpr int kBurst = 64;
    for (int i = 0; i < kBurst; ++i) {
        const QByteArray bytes = m_floodNext();
        // A full send buffer refuses the datagram; it is not counted as sent.
        if (m_udp->writeDatagram(bytes, m_peerAddress, m_peerPort) == bytes.size())
            m_floodBytes += bytes.size();
    }
}

// Both the end of the time and a disconnect lead here; the cleared client pointer makes the second
// call do nothing.
void CTestReceiver::endFlood()
{
    if (!m_floodClient)
        return;
    disconnect(m_floodWritten);
    disconnect(m_floodGone);
    m_floodClient = nullptr;
    // Emitted last, so that a slot may start another flood without its state being cleared
    // afterwards.
    emit floodFinished(m_floodBytes);
}

void CTestReceiver::send(const QByteArray& bytes)
{
    transmit(bytes);
}

// Sets the rate the simulated receiver works at, not that of the line; lineRateMatches() compares
// the two.
void CTestReceiver::setBaudRate(qint32 rate)
{
    m_baudRate = rate;
}

// An empty list accepts every positive rate.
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
    // A speed missing from the table counts as 0, which equals no positive receiver rate, so
    // nothing passes in either direction.
    return 0;
}

// Only the start of a break counts. It puts the receiver back to its default rate and drops a
// half-received message.
void CTestReceiver::lineBreak(bool on)
{
    if (!on)
        return;
    ++m_breakCount;
    m_baudRate = kDefaultBaudRate;
    m_buffer.clear();
    emit breakReceived();
}

// Forgets what was heard but keeps scripts, delays and the log list, so a test can go on to its
// next phase.
void CTestReceiver::clearRecord()
{
    m_lines.clear();
    m_binaryFrames.clear();
    m_requestedLogIds.clear();
    m_breakCount = 0;
    m_unheardBytes = 0;
}

// --- log list ------------------------------------------------------------------

void CTestReceiver::keepLogList(bool keep)
{
    // Logs added before the first call are kept but not output, since updateLogListTimer() does
    // nothing until the timer exists.
    m_keepsLogList = keep;
    if (!m_logListTimer) {
        m_logListTimer = new QTimer(this);
        connect(m_logListTimer, &QTimer::timeout, this, &CTestReceiver::outputLogList);
    }
    updateLogListTimer();
}

void CTestReceiver::addListedLog(const ListedLog& log)
{
    listLog(log);
}

// A message listed on the port in two formats appears twice.
QList<quint16> CTestReceiver::listedLogIds(const QString& portName) const
{
    const int code = CMessageDatabase::portValueByName(portName);
    QList<quint16> ids;
    for (const ListedLog& log : m_listedLogs) {
        if (int(log.port) == code)
            ids << log.messageId;
    }
    return ids;
}

// Each entry has the layout of a LOG body, 32 bytes after the leading count, so two logs make a
// body of 4 + 2 * 32 = 68 bytes.
QByteArray CTestReceiver::logListFrame() const
{
    QByteArray body;
    FrameBuilder::appendU32(body, quint32(m_listedLogs.size()));
    quint8 portAddress = m_responsePortAddress;
    bool addressed = false;
    for (const ListedLog& log : m_listedLogs) {
        FrameBuilder::appendU32(body, log.port);
        FrameBuilder::appendU16(body, log.messageId);
        FrameBuilder::appendU8(body, log.messageType);
        FrameBuilder::appendU8(body, 0);
        FrameBuilder::appendU32(body, log.trigger);
        FrameBuilder::appendDouble(body, log.period);
        FrameBuilder::appendDouble(body, log.offset);
        FrameBuilder::appendU32(body, log.hold);
        // LOGLIST leaves on the port it was asked for on.
        if (!addressed && log.messageId == kLogListId) {
            // The header has one byte for the port, so only the low byte of the code is kept:
            // 0x0120 gives 0x20.
            portAddress = quint8(log.port & 0xFF);
            addressed = true;
        }
    }
    FrameBuilder::BinaryHeader header;
    header.messageId = kLogListId;
    header.portAddress = portAddress;
    return FrameBuilder::binary(header, body);
}

// Turns THISPORT into the receiver's real port and keeps a virtual port's suffix: on COM1,
// THISPORT_3 becomes COM1_3. If the database does not know the resulting name, the code stays as
// it was.
quint32 CTestReceiver::ownPortCode(quint32 code) const
{
    const QString name = CMessageDatabase::portNameByValue(int(code));
    if (!name.startsWith(QLatin1String(kThisPort)))
        return code;
    const int own = CMessageDatabase::portValueByName(m_portName + name.mid(int(qstrlen(kThisPort))));
    return own >= 0 ? quint32(own) : code;
}

void CTestReceiver::listLog(const ListedLog& log)
{
    ListedLog entry = log;
    entry.port = ownPortCode(log.port);
    entry.messageType = quint8(log.messageType & kFormatBits);
    // Port, message and format together identify a log. Asking again for the same three replaces
    // its trigger, period and hold instead of adding an entry, which is why port and format are
    // normalised first.
    for (ListedLog& listed : m_listedLogs) {
        if (listed.port == entry.port && listed.messageId == entry.messageId
            && listed.messageType == entry.messageType) {
            listed = entry;
            updateLogListTimer();
            return;
        }
    }
    m_listedLogs.append(entry);
    updateLogListTimer();
}

// A negative type removes the message in every format.
void CTestReceiver::unlistLog(quint32 port, quint16 messageId, int messageType)
{
    const quint32 code = ownPortCode(port);
    // Going backwards, a removal does not shift the entries still to be visited.
    for (int i = m_listedLogs.size() - 1; i >= 0; --i) {
        const ListedLog& listed = m_listedLogs.at(i);
        if (listed.port == code && listed.messageId == messageId
            && (messageType < 0 || listed.messageType == (messageType & kFormatBits)))
            m_listedLogs.removeAt(i);
    }
    updateLogListTimer();
}

// An empty port means every port, and the suffix _ALL adds a port's virtual ports. Held logs stay
// unless held is true.
void CTestReceiver::unlistAll(const QByteArray& portText, bool held)
{
    QString port = QString::fromLatin1(portText).toUpper();
    const bool withVirtualPorts = port.endsWith(QLatin1String(kAllPortsSuffix));
    if (withVirtualPorts)
        port.chop(int(qstrlen(kAllPortsSuffix)));
    if (port == QLatin1String(kThisPort))
        port = m_portName.toUpper();
    const int exact = port.isEmpty() ? -1 : int(ownPortCode(quint32(CMessageDatabase::portValueByName(port))));
    for (int i = m_listedLogs.size() - 1; i >= 0; --i) {
        const ListedLog& listed = m_listedLogs.at(i);
        const QString name = CMessageDatabase::portNameByValue(int(listed.port));
        // The underscore keeps similar names apart: COM1_ALL covers COM1 and COM1_2 but not COM10.
        const bool onPort = port.isEmpty() || int(listed.port) == exact
                         || (withVirtualPorts && (name == port || name.startsWith(port + QLatin1Char('_'))));
        if (onPort && (held || listed.hold == 0))
            m_listedLogs.removeAt(i);
    }
    updateLogListTimer();
}

// Reads a text LOG or UNLOG and applies it to the list. It returns false for other lines and for
// unknown ports or messages, so that handleLine() can try its remaining branches; messageId is set
// only on success.
bool CTestReceiver::hearTextLogRequest(const QByteArray& line, bool* isUnlog, quint16* messageId)
{
    // Normalised to: port, message, trigger, period, offset, hold.
    QList<QByteArray> fields;
    const QByteArray lower = line.toLower();
    if (line.startsWith('#')) {
        const bool log = lower.startsWith("#loga,");
        *isUnlog = lower.startsWith("#unloga,");
        const int body = line.indexOf(';');
        if ((!log && !*isUnlog) || body < 0)
            return false;
        QByteArray rest = line.mid(body + 1);
        // The checksum after the star is not part of the last field.
        const int star = rest.indexOf('*');
        if (star >= 0)
            rest.truncate(star);
        fields = rest.split(',');
    } else {
        fields = line.simplified().split(' ');
        const QByteArray command = fields.takeFirst().toLower();
        *isUnlog = command == "unlog";
        if (command != "log" && !*isUnlog)
            return false;
        // Without a port the request means the one it came in on: "log abca ontime 1" is read as
        // "log THISPORT abca ontime 1".
        if (fields.size() < 2 || CMessageDatabase::portValueByName(QString::fromLatin1(fields.first())) < 0)
            fields.prepend(kThisPort);
    }
    if (fields.size() < 2)
        return false;
    const int portCode = CMessageDatabase::portValueByName(QString::fromLatin1(fields.at(0)));
    const QString name = QString::fromLatin1(fields.at(1)).toUpper();
    quint16 id = 0;
    int type = -1;
    // The last letter is first taken as the format. If the shortened name is unknown, the whole
    // name is tried below, which still finds messages whose own name ends in A or B.
    if (name.size() > 1 && (name.endsWith(QLatin1Char('A')) || name.endsWith(QLatin1Char('B')))) {
        id = CMessageDatabase::messageIdByName(name.chopped(1));
        if (id != 0)
            type = name.endsWith(QLatin1Char('A')) ? kAsciiFormat : kBinaryFormat;
    }
    if (id == 0) {
        id = CMessageDatabase::messageIdByName(name);
        // A log asked for without a format letter is abbreviated ASCII; an
        // unlog without one removes every format.
        type = *isUnlog ? -1 : kAbbreviatedFormat;
    }
    if (portCode < 0 || id == 0)
        return false;
    *messageId = id;
    if (*isUnlog) {
        unlistLog(quint32(portCode), id, type);
        return true;
    }
    ListedLog log;
    log.port = quint32(portCode);
    log.messageId = id;
    log.messageType = quint8(type);
    // A LOG without a trigger is output once, as a receiver does.
    const QByteArray trigger = fields.value(2).isEmpty() ? QByteArray("ONCE") : fields.value(2).toUpper();
    // The index of the word is its binary trigger code, so text and binary requests store the same
    // value.
    for (int i = 0; i < int(std::size(kTriggerWords)); ++i) {
        if (trigger == kTriggerWords[i])
            log.trigger = quint32(i);
    }
    log.period = fields.value(3).toDouble();
    log.offset = fields.value(4).toDouble();
    log.hold = fields.value(5).toUpper() == "HOLD" ? 1 : 0;
    // A log output once leaves nothing running to list. The line still counts as understood, so
    // handleLine() answers it.
    if (log.trigger != kOnceTrigger && !m_refusedLogs.contains(log.messageId))
        listLog(log);
    return true;
}

void CTestReceiver::outputLogList()
{
    if (!m_silent && m_keepsLogList)
        transmit(logListFrame());
}

// Must run after every change to the list or to m_keepsLogList. The first LOGLIST with an ONTIME
// trigger sets the period; without one the timer stops.
void CTestReceiver::updateLogListTimer()
{
    if (!m_logListTimer)
        return;
    const ListedLog* onTime = nullptr;
    for (const ListedLog& log : qAsConst(m_listedLogs)) {
        if (log.messageId == kLogListId && log.trigger == kOnTimeTrigger) {
            onTime = &log;
            break;
        }
    }
    if (!m_keepsLogList || !onTime) {
        m_logListTimer->stop();
        return;
    }
    // The period is in seconds, so 0.5 becomes 500 ms before the time scale is applied.
    const int interval = qMax(kShortestLogListPeriodMs, CTimeScale::scaled(int(onTime->period * 1000.0)));
    // Starting a running timer again would put off its next output, so changes to other logs leave
    // it alone.
    if (!m_logListTimer->isActive() || m_logListTimer->interval() != interval)
        m_logListTimer->start(interval);
}

// Only the pseudo-terminal has a line rate; the network links always match.
bool CTestReceiver::lineRateMatches() const
{
    return m_link != Link::PseudoTerminal || lineBaudRate() == m_baudRate;
}

void CTestReceiver::onPseudoTerminalReadable()
{
    QByteArray bytes;
    char chunk[kReadChunk];
    // Reads until nothing is left. This relies on the master being non-blocking, or the last read
    // would hang instead of failing.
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
    // At the wrong rate the bytes are only counted. The buffer is cleared too, so that a message
    // begun earlier is not joined to what comes after the gap.
    if (!lineRateMatches()) {
        m_unheardBytes += bytes.size();
        m_buffer.clear();
        return;
    }
    hear(bytes);
}

void CTestReceiver::onTcpClient()
{
    // One signal may stand for several waiting connections.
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
        // The peer is set before hear(), because replies sent from within it go to this address.
        // The latest sender is the one answered.
        m_peerAddress = datagram.senderAddress();
        m_peerPort = static_cast<quint16>(datagram.senderPort());
        hear(datagram.data());
    }
}

// Cuts the buffer into messages and returns when the next one is incomplete, leaving its bytes for
// the following call.
void CTestReceiver::hear(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    while (!m_buffer.isEmpty()) {
        if (m_buffer.startsWith(kBinarySync)) {
            if (m_buffer.size() < kBinaryHeaderMinimum)
                return;
            // Read as unsigned, so a length of 128 or more does not turn negative. With a header
            // of 28 and a message of 32, the frame is 28 + 32 + 4 = 64 bytes.
            const int headerLength = static_cast<quint8>(m_buffer.at(3));
            const int messageLength = qFromLittleEndian<quint16>(m_buffer.constData() + 8);
            const int total = headerLength + messageLength + kBinaryCrcBytes;
            if (m_buffer.size() < total)
                return;
            const QByteArray frame = m_buffer.left(total);
            // Taken out before it is handled, because handling emits signals and a slot may change
            // the buffer, as lineBreak() does.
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
        // A frame that begins before any line end closes the text in front of it. Otherwise a
        // line-end byte inside the frame would be taken for the end of the text and tear the frame
        // apart.
        if (sync > 0 && (end < 0 || sync < end)) {
            const QByteArray line = m_buffer.left(sync);
            m_buffer.remove(0, sync);
            handleLine(line.trimmed());
            continue;
        }
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end);
        // Of a CR LF pair the CR ends the line, and the LF then gives an empty line that
        // handleLine() drops.
        m_buffer.remove(0, end + 1);
        handleLine(line.trimmed());
    }
}

QByteArray CTestReceiver::okReply() const
{
    return "\r\n<OK\r\n[" + m_portName.toLatin1() + "]";
}

// A separate flag is needed because an empty response is a valid script: it replaces the usual
// reply with nothing.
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
    // Recorded and signalled before the silence and ignore checks, so a test also sees the lines
    // that get no reply.
    m_lines.append(line);
    emit lineReceived(line);
    if (m_silent || matchesPrefix(m_ignoredLines, line))
        return;

    bool scripted = false;
    // A scripted response replaces only the text of the reply; in the branches below the command
    // still takes its effect, such as a new rate or a changed log list.
    const QByteArray scriptedResponse = scriptedAnswer(line, &scripted);
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray command = words.value(0).toLower();
    quint16 requested = 0;   // the log a text LOG or UNLOG names

    if (command == "send") {
        QByteArray reply = m_identifierReply;
        reply.replace("%ID%", words.value(1)).replace("%PORT%", m_portName.toLatin1());
        transmitLineAnswer(line, scripted ? scriptedResponse : reply);
    } else if (command == "serialconfig") {
        // Text that is not a number gives 0 and is refused like a rate that is not supported.
        const qint32 rate = words.value(1).toInt();
        const bool supported = rate > 0 && (m_supportedRates.isEmpty() || m_supportedRates.contains(rate));
        const QByteArray error = "\r\n<ERROR:Parameter 2 Out Of Range\r\n[" + m_portName.toLatin1() + "]";
        transmit(scripted ? scriptedResponse : (supported ? okReply() : error));
        if (supported)
            m_baudRate = rate;   // the reply went out at the old rate
    } else if (command == "unlogall") {
        stopLogs();
        if (m_keepsLogList)
            unlistAll(words.value(1), words.value(2).toLower() == "true");
        transmit(scripted ? scriptedResponse : okReply());
    } else if (bool isUnlog = false; m_keepsLogList && hearTextLogRequest(line, &isUnlog, &requested)) {
        // The call in the condition has already changed the list, so only the reply remains to be
        // made here.
        if (isUnlog) {
            transmitLineAnswer(line, scripted ? scriptedResponse : okReply());
            return;
        }
        // This id is 0 for a log without a script, while requested holds the id of whatever known
        // message the line named.
        const quint16 logId = scriptedLogIdOfLine(line);
        if (logId != 0)
            m_requestedLogIds.append(logId);
        QList<QByteArray> frames;
        if (scripted)
            frames.append(scriptedResponse);
        else if (!line.startsWith('#'))
            frames.append(okReply());   // a receiver answers every text LOG line
        // LOGLIST is left out because its content comes from the kept list, not from a script.
        if (logId != 0 && logId != kLogListId && !m_ignored.contains(logId))
            frames.append(m_logScripts.value(logId));
        if (requested == kLogListId)
            frames.append(logListFrame());
        answerAfterDelay(logId, frames);
    } else if (const quint16 logId = scriptedLogIdOfLine(line)) {
        // Without a kept list, only logs with a script are recognised as requests.
        m_requestedLogIds.append(logId);
        if (m_ignored.contains(logId))
            return;
        QList<QByteArray> frames;
        if (scripted)
            frames.append(scriptedResponse);
        else if (!line.startsWith('#'))
            frames.append(okReply());   // a receiver answers every text LOG line
        frames.append(m_logScripts.value(logId));
        answerAfterDelay(logId, frames);
    } else if (scripted) {
        transmitLineAnswer(line, scriptedResponse);
    } else if (m_answersEveryLine && !line.startsWith('#')) {
        transmitLineAnswer(line, okReply());
    }
}

void CTestReceiver::handleBinary(const QByteArray& frame)
{
    const quint16 messageId = qFromLittleEndian<quint16>(frame.constData() + 4);
    m_binaryFrames.append(frame);
    emit binaryReceived(messageId, frame);
    // The id takes bytes 32 and 33, so a frame needs at least 34 bytes to hold it.
    const bool isLogRequest = messageId == kLogCommandId && frame.size() >= kLogRequestIdOffset + 2;
    const quint16 logId = isLogRequest ? qFromLittleEndian<quint16>(frame.constData() + kLogRequestIdOffset) : 0;
    const bool isResponse = (quint8(frame.at(kMessageTypeOffset)) & kResponseBit) != 0;
    // Recorded before the silence and ignore checks, so unanswered requests can be counted too.
    if (isLogRequest && !isResponse)
        m_requestedLogIds.append(logId);
    if (m_silent || m_ignored.contains(messageId))
        return;
    const char* body = frame.constData() + kBinaryHeaderMinimum;
    const int bodyLength = frame.size() - kBinaryHeaderMinimum - kBinaryCrcBytes;
    const bool refused = isLogRequest && !isResponse && m_refusedLogs.contains(logId);
    // A refusal comes before everything else: it uses up no queued answer and leaves the log list
    // alone.
    if (refused) {
        answerAfterDelay(messageId, {responseFrame(kLogCommandId, m_refusedLogs.value(logId))});
        return;
    }
    const bool listsLog = m_keepsLogList && !isResponse && isLogRequest && bodyLength >= kLogBodyLength;
    if (listsLog) {
        // The offsets follow from the field sizes: id at 4, type at 6, trigger at 8, period at 12,
        // offset at 20, hold at 28.
        ListedLog log;
        log.port = qFromLittleEndian<quint32>(body);
        log.messageId = logId;
        log.messageType = quint8(body[6]);
        log.trigger = qFromLittleEndian<quint32>(body + 8);
        log.period = qFromLittleEndian<double>(body + 12);
        log.offset = qFromLittleEndian<double>(body + 20);
        log.hold = qFromLittleEndian<quint32>(body + 28);
        if (log.trigger != kOnceTrigger)
            listLog(log);
    } else if (m_keepsLogList && !isResponse && messageId == kUnlogCommandId && bodyLength >= kUnlogBodyLength) {
        unlistLog(qFromLittleEndian<quint32>(body), qFromLittleEndian<quint16>(body + 4), quint8(body[6]));
    }

    QList<QByteArray> frames;
    // One reply is chosen, in this order: a queued answer, a fixed one, a response code, and for
    // LOG a plain OK. The scripted frames of the log come after it in any case.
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
        else if (!answered && isLogRequest && !isResponse)
            frames.append(responseFrame(kLogCommandId, kResponseOk));   // a receiver answers every LOG
    }
    // A kept log list answers LOGLIST itself.
    const bool listAnswered = listsLog && logId == kLogListId;
    const bool logScripted = isLogRequest && !isResponse && m_logScripts.contains(logId)
                          && !m_ignored.contains(logId) && !listAnswered;
    if (logScripted)
        frames.append(m_logScripts.value(logId));
    // The list was updated above, so a LOGLIST asked for on a timer already appears in its own
    // first output, while one asked for once does not.
    if (listAnswered && !m_ignored.contains(logId))
        frames.append(logListFrame());
    // A LOG answers after the delay of the log it asks for, any other command after its own.
    answerAfterDelay(logScripted && m_answerDelays.contains(logId) ? logId : messageId, frames);
}

void CTestReceiver::transmit(const QByteArray& bytes)
{
    // Lets an empty scripted answer mean no reply; on UDP it would otherwise go out as an empty
    // datagram.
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
        // Every connected client receives the bytes, not just the one that asked.
        for (QTcpSocket* client : qAsConst(m_clients))
            client->write(bytes);
        break;
    case Link::Udp:
        // Port 0 means that no datagram has come in yet or that the link was dropped, so there is
        // no address to send to.
        if (m_peerPort != 0)
            m_udp->writeDatagram(bytes, m_peerAddress, m_peerPort);
        break;
    case Link::None:
        break;
    }
}
