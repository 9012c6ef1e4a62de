#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

// A scripted receiver that speaks the receiver's side of a link, for tests.
// It attaches to a pseudo-terminal pair (the serial device opens portPath())
// or listens on 127.0.0.1 for TCP or UDP (the network device connects to
// networkName()). Open one link per receiver; it lives on the thread that
// created it and answers while that thread processes events.
//
// What it hears: text command lines ("\r\n"-framed) and long-header binary
// frames. What it does by itself, unless scripted otherwise or silent:
//   "send <id>"           replies with the identifier reply (setIdentifierReply)
//   "serialconfig <rate> ..." replies OK and moves its port to that rate when
//                         the rate is supported, else replies an error
//   "unlogall ..."        stops its periodic logs and replies OK
// Any other text line is answered OK (answerEveryLine); anything else is only
// recorded unless `answer` or `answerBinary` scripts it.
//
// Answering like a receiver (the "receiver script"): per log id, the frames it
// sends when a binary LOG (message id 1) or a text LOG ("log <port> <name>",
// "#LOGA,...;<port>,<name>A,...") of that id arrives (answerLog); a binary
// response with a chosen code to any binary command (answerCommand); a queue
// of answers per command id used first, one per command (queueAnswers); a
// delay before the answers of an id (setAnswerDelay); no answer at all for an
// id (ignoreCommand). A binary LOG gets the LOG command's own answer first (OK
// unless scripted) and then the log's frames; a text LOG line of a scripted
// id gets "<OK" first (unless scripted), as a receiver answers every line.
// Text LOG lines are matched by the catalogue's name of the id, so the
// catalogue must be loaded for them.
//
// Its log list (keepLogList): the logs in effect on its ports, kept from the
// LOG and UNLOG requests it hears, binary and text, as a receiver keeps them;
// a LOG of LOGLIST is then answered with that list as it stands at each output.
//
// On a pseudo-terminal the receiver's port has a rate of its own (9600 at
// start): it hears the device only while the device's end of the pair is set
// to that rate (read from the pair's line settings) and its answers reach the
// device only then. A break (reported through CTestSerialPorts, since a
// pseudo-terminal carries none) returns its port to 9600.
class CTestReceiver : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kDefaultBaudRate = 9600;

    explicit CTestReceiver(QObject* parent = nullptr);
    ~CTestReceiver() override;

    // Links.
    bool openPseudoTerminal();
    QString portPath() const;
    bool listenTcp(quint16 port = 0, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    bool listenUdp(quint16 port = 0);
    quint16 networkPort() const;
    QString networkName() const;   // "127.0.0.1:<port>"

    // Script.
    // The name in the receiver's prompt, "[COM1]" by default.
    void setPortName(const QString& name);
    QString portName() const { return m_portName; }
    // Reply to "send <id>"; "%ID%" stands for <id>, "%PORT%" for the port name.
    void setIdentifierReply(const QByteArray& reply);
    // Answers text command lines that start with `commandPrefix` (ignoring case)
    // with `response`, instead of the built-in reply (replaces an earlier
    // answer to the same prefix; of different prefixes the first set wins).
    void answer(const QByteArray& commandPrefix, const QByteArray& response);
    // Answers binary frames with this message id.
    void answerBinary(quint16 messageId, const QByteArray& response);
    // Answers text command lines that start with `commandPrefix` (ignoring
    // case) with "<ERROR:<reason>", as a receiver refuses a command.
    void refuseLine(const QByteArray& commandPrefix, const QByteArray& reason);
    // The answer to a text command line that starts with `commandPrefix`
    // leaves `delayMs` (real time) after the line arrived; the answers to the
    // lines after it wait behind it, since a receiver answers in order.
    void delayLineAnswers(const QByteArray& commandPrefix, int delayMs);
    // Text command lines that start with `commandPrefix` are heard and
    // recorded but never answered.
    void ignoreLine(const QByteArray& commandPrefix, bool ignore = true);
    // Whether line answers held back by delayLineAnswers are still to leave.
    bool hasLineAnswersDue() const { return !m_lineAnswerQueue.isEmpty(); }
    // Answers every text command line that gets no other answer with OK, as
    // a receiver does; lines in ASCII form ("#...") are left alone. On by
    // default: a line the receiver must not answer is scripted (ignoreLine,
    // setSilent), or every such line is left unanswered with
    // answerEveryLine(false).
    void answerEveryLine(bool on = true) { m_answersEveryLine = on; }

    // Receiver script.
    static constexpr quint32 kResponseOk = 1;
    static constexpr quint16 kLogCommandId = 1;
    static constexpr quint16 kRxConfigId = 128;
    // Frames sent, in order, each time a LOG of `logId` arrives (replaces an
    // earlier script of that id).
    void answerLog(quint16 logId, const QList<QByteArray>& frames);
    // Refuses every LOG of `logId`, as a receiver refuses a log it cannot
    // give: a binary LOG is answered with a response of `responseCode` and
    // nothing else, and no LOG of the id, binary or text, enters the log list
    // (a text LOG is answered as any other).
    void refuseLog(quint16 logId, quint32 responseCode);
    // Answers every binary command of `commandId` with a response frame of
    // that code (a standing answer, as answerBinary).
    void answerCommand(quint16 commandId, quint32 responseCode = kResponseOk);
    // Answers used before the standing one, one per command of the id, in order.
    void queueAnswers(quint16 commandId, const QList<QByteArray>& answers);
    void queueResponseCodes(quint16 commandId, const QList<quint32>& responseCodes);
    // Everything sent in answer to `messageId` (command answer and log frames)
    // leaves `delayMs` after the command arrived.
    void setAnswerDelay(quint16 messageId, int delayMs);
    // The receiver hears and records the id but answers nothing to it.
    void ignoreCommand(quint16 messageId, bool ignore = true);
    // The port address in the headers of the responses it builds (0xC0 by default).
    void setResponsePortAddress(quint8 address) { m_responsePortAddress = address; }
    // A response frame as this receiver builds it.
    QByteArray responseFrame(quint16 commandId, quint32 responseCode) const;
    // The LOG requests it heard, as the log ids they asked for, in order.
    QList<quint16> requestedLogIds() const { return m_requestedLogIds; }

    // Log list.
    static constexpr quint16 kLogListId = 5;
    static constexpr quint16 kUnlogCommandId = 36;
    static constexpr quint8 kBinaryFormat = 0x00;        // message type bits 5 and 6
    static constexpr quint8 kAsciiFormat = 0x20;
    static constexpr quint8 kAbbreviatedFormat = 0x40;
    // One entry of the log list, as LOGLIST reports it. `port` is the port
    // code; a THISPORT code is kept as the receiver's own port.
    struct ListedLog
    {
        quint32 port = 0;
        quint16 messageId = 0;
        quint8 messageType = kBinaryFormat;
        quint32 trigger = 0;
        double period = 0.0;
        double offset = 0.0;
        quint32 hold = 0;
    };
    // From now on every LOG it hears adds its log to the list (or replaces
    // the one of the same message, format and port; a ONCE request adds
    // nothing), every UNLOG removes one, "unlogall [port] [true]" removes the
    // logs of the port ("<port>_ALL": with its virtual ports; none named: all
    // ports), the held ones only with "true". A LOG of LOGLIST is answered
    // with the list as it then stands, and for ONTIME again every period
    // (scaled by CTimeScale) while LOGLIST is listed; a script of LOGLIST
    // (answerLog) is not used then. Text UNLOG and unlogall are answered OK
    // unless scripted. The catalogue must be loaded for names and ports.
    void keepLogList(bool keep = true);
    // A log in effect before the program came (set up by the user).
    void addListedLog(const ListedLog& log);
    QList<ListedLog> listedLogs() const { return m_listedLogs; }
    // The ids listed on one port, by its name ("COM1_30"), in list order.
    QList<quint16> listedLogIds(const QString& portName) const;
    // The LOGLIST frame of the list as it stands.
    QByteArray logListFrame() const;

    // Frame helpers for scripts.
    // One binary log split into a set: the bodies in order, the sequence
    // numbers counting down to 0 on the last message.
    static QList<QByteArray> messageSet(quint16 logId, const QList<QByteArray>& bodies,
                                        quint8 portAddress = 0xC0);
    // An RXCONFIG log whose body is a whole command echo frame (header, body, CRC).
    static QByteArray rxConfigEntry(const QByteArray& echoFrame, quint16 sequence = 0,
                                    quint8 portAddress = 0xC0);
    // Sends `log` every `periodMs` until stopLogs, "unlogall" or the link drops.
    void emitEvery(const QByteArray& log, int periodMs);
    void stopLogs();
    // A silent receiver still records what it hears but answers nothing and
    // sends no logs; nor does it act on serialconfig or unlogall.
    void setSilent(bool silent);
    // TCP: disconnects its clients (it keeps listening); UDP: forgets its
    // peer; pseudo-terminal: closes the pair, the device sees a hang-up.
    void dropLink();
    // Sends raw bytes now (subject to the line rate on a pseudo-terminal).
    void send(const QByteArray& bytes);
    // TCP: sends what `next` returns, again and again, as fast as the link
    // takes it (about 1 MiB is kept waiting in the socket, so the device's
    // reading sets the pace), for `durationMs`; then floodFinished(bytes sent).
    // It also ends when the client leaves. UDP: sends datagrams of what `next`
    // returns to its peer, bursts of them on every pass of its event loop,
    // for `durationMs`; floodFinished counts the datagrams the socket took.
    // Run the receiver in a thread of its own to flood at full speed.
    void flood(const std::function<QByteArray()>& next, int durationMs);

    // Line rate (pseudo-terminal).
    void setBaudRate(qint32 rate);
    qint32 baudRate() const { return m_baudRate; }
    // The rates serialconfig may select; empty (the default) accepts any.
    void setSupportedBaudRates(const QList<qint32>& rates);
    // The rate the device's end of the pair is set to; 0 when unknown.
    qint32 lineBaudRate() const;
    // The break condition on the line; called by CTestSerialPorts.
    void lineBreak(bool on);

    // Record.
    QList<QByteArray> lines() const { return m_lines; }
    QList<QByteArray> binaryFrames() const { return m_binaryFrames; }
    int breakCount() const { return m_breakCount; }
    // Bytes the device sent at a rate the receiver was not listening at.
    int unheardByteCount() const { return m_unheardBytes; }
    void clearRecord();

signals:
    void lineReceived(QByteArray line);
    void binaryReceived(quint16 messageId, QByteArray frame);
    void breakReceived();
    void floodFinished(qint64 bytes);

private:
    enum class Link { None, PseudoTerminal, Tcp, Udp };

    void onPseudoTerminalReadable();
    void onTcpClient();
    void onUdpReadable();
    void hear(const QByteArray& bytes);
    void handleLine(const QByteArray& line);
    void handleBinary(const QByteArray& frame);
    void transmit(const QByteArray& bytes);
    // A text line's answer, in order behind any delayed one.
    void transmitLineAnswer(const QByteArray& line, const QByteArray& bytes);
    void sendDueLineAnswers();
    static bool matchesPrefix(const QList<QByteArray>& prefixes, const QByteArray& line);
    bool lineRateMatches() const;
    QByteArray okReply() const;
    QByteArray scriptedAnswer(const QByteArray& line, bool* found) const;
    void closePseudoTerminal();
    // The log id a text LOG line asks for; 0 when none is scripted.
    quint16 scriptedLogIdOfLine(const QByteArray& line) const;
    void answerAfterDelay(quint16 messageId, const QList<QByteArray>& frames);
    void feedFlood();
    void feedUdpFlood();
    void endFlood();
    // The port code a request names, THISPORT taken as the receiver's port.
    quint32 ownPortCode(quint32 code) const;
    void listLog(const ListedLog& log);
    void unlistLog(quint32 port, quint16 messageId, int messageType);   // -1: any format
    void unlistAll(const QByteArray& portText, bool held);
    // Text LOG and UNLOG lines ("log [port] name[a|b] ...", "#LOGA,...;...").
    bool hearTextLogRequest(const QByteArray& line, bool* isUnlog, quint16* messageId);
    void outputLogList();
    void updateLogListTimer();

    Link m_link = Link::None;
    int m_master = -1;
    int m_slave = -1;   // held open so the pair survives the device closing its end
    QString m_portPath;
    QSocketNotifier* m_notifier = nullptr;
    QTcpServer* m_server = nullptr;
    QList<QTcpSocket*> m_clients;
    QUdpSocket* m_udp = nullptr;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;

    QString m_portName = QStringLiteral("COM1");
    QByteArray m_identifierReply = QByteArrayLiteral("\r\n%ID%\r\n<OK\r\n[%PORT%]");
    QList<QPair<QByteArray, QByteArray>> m_answers;
    QList<QPair<quint16, QByteArray>> m_binaryAnswers;
    QList<QTimer*> m_logTimers;
    QHash<quint16, QList<QByteArray>> m_logScripts;
    QHash<quint16, quint32> m_refusedLogs;
    QHash<quint16, quint32> m_commandCodes;
    QHash<quint16, QList<QByteArray>> m_queuedAnswers;
    QHash<quint16, int> m_answerDelays;
    QList<quint16> m_ignored;
    QList<QByteArray> m_ignoredLines;                  // lower case prefixes
    QList<QPair<QByteArray, int>> m_lineDelays;        // lower case prefix, ms
    QList<QPair<qint64, QByteArray>> m_lineAnswerQueue;   // due (m_lineClock ms), bytes
    QElapsedTimer m_lineClock;
    QTimer* m_lineAnswerTimer = nullptr;   // child, single shot
    QList<quint16> m_requestedLogIds;
    bool m_keepsLogList = false;
    QList<ListedLog> m_listedLogs;
    QTimer* m_logListTimer = nullptr;   // child; outputs an ONTIME LOGLIST
    quint8 m_responsePortAddress = 0xC0;
    bool m_silent = false;
    bool m_answersEveryLine = true;
    qint32 m_baudRate = kDefaultBaudRate;
    QList<qint32> m_supportedRates;

    std::function<QByteArray()> m_floodNext;
    QElapsedTimer m_floodClock;
    int m_floodMs = 0;
    qint64 m_floodBytes = 0;
    QTcpSocket* m_floodClient = nullptr;
    QTimer* m_floodTimer = nullptr;   // child; paces a UDP flood
    QMetaObject::Connection m_floodWritten;
    QMetaObject::Connection m_floodGone;

    QByteArray m_buffer;
    QList<QByteArray> m_lines;
    QList<QByteArray> m_binaryFrames;
    int m_breakCount = 0;
    int m_unheardBytes = 0;
};
