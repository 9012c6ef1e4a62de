#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

#include "MessageType.h"
#include "PortConnectionStatus.h"

class CBroker;
class IAbstractDevice;
class IAbstractLogParser;

// One framed message on its way from the framing parser to the brokerage:
// binary frames carry their message id, text frames their message name.
struct FramedMessage
{
    QByteArray bytes;
    QString messageName;
    int messageId = 0;
    MessageType type = eBinaryMessage;
};

// The router of one receiver connection: every framed message of the
// connection's framing parser comes here and goes to the raw-frame listeners,
// to the decoder of its message id and, when that accepts it, to the broker of
// the id and its agents. Agents subscribe and release logs here; the brokerage
// sends the receiver's LOG and UNLOG requests and writes commands to the device.
//
// Owned by its connection (parent). Owns the decoders and brokers it creates;
// does not own the device, the agents or the listeners. GUI thread only: the
// device is reached only through IAbstractDevice::writeData, which queues the
// bytes for the device's own thread.
class CBrokerage : public QObject
{
    Q_OBJECT

public:
    explicit CBrokerage(QObject* parent = nullptr);
    ~CBrokerage() override;

    // Ignores null. Takes the connection type from an IAbstractDevice.
    void setDevice(QObject* device);
    QObject* device() const { return m_device; }
    int connectionType() const { return m_connectionType; }

    // The receiver's name for the port the connection is attached to ("COM1").
    void setPortName(const QString& portName);
    QString portName() const { return m_portName; }

    void deleteBrokers();
    void deleteParsers();
    void clearListeners();

    // Subscribes `agent` to `messageId` and asks the receiver for the log on
    // `port`: format 1 binary (not on a playback connection), 2 ASCII, any
    // other format subscribes without a request. `trigger` is a TriggerType
    // value, `hold` 1 for HOLD.
    void requestLog(QObject* agent, quint16 messageId, int format, int trigger, double period,
                    double offset, int hold, const QString& port);
    // Releases one subscription; the UNLOG goes out when no other agent holds
    // a subscription of that id, format and port.
    void cancelLog(QObject* agent, quint16 messageId, int format, const QString& port);
    // Sends an UNLOG without touching any subscription.
    void unlogMessage(quint16 messageId, int format, const QString& port);

    // The logs asked for on the program's own port ("<port>_30", or
    // THISPORT_30 while the port's name is unknown) since the agents last
    // went (deleteBrokers), released ones included, by message id in the
    // order first asked. An id that only `except` asked for is left out.
    QList<quint16> ownLogIds(const QObject* except = nullptr) const;
    // Whether an agent other than `except` holds the log on the own port now.
    bool holdsOwnLog(quint16 messageId, const QObject* except = nullptr) const;

    // The decoder of the id (an IAbstractLogParser), owned by the brokerage; null
    // when there is none.
    QObject* parserFor(quint16 messageId) const;

    // Latin-1 bytes (binary commands travel as Latin-1 strings), written only
    // while the device reports connected.
    void sendCommand(const QString& command);
    // The same, for a command whose abbreviated answers belong to
    // `answerOwner` and are held for it `answerWaitMs` (product time, scaled).
    // False when nothing was written (no device, or not connected).
    bool sendCommand(const QString& command, QObject* answerOwner, int answerWaitMs);
    // Local 8-bit bytes, handed to the device whatever its state.
    void sendText(const QString& text);
    // The same, for text commands whose abbreviated answers belong to
    // `answerOwner` (see answerOwner), held for it kOwnedAnswerWaitMs or
    // `answerWaitMs`.
    void sendText(const QString& text, QObject* answerOwner);
    void sendText(const QString& text, QObject* answerOwner, int answerWaitMs);

    // The receiver answers each text command line with one abbreviated
    // answer ("<OK", "<ERROR"), in the order the lines were written. While
    // such an answer is handed to the listeners, answerOwner() names the
    // object that sent the line it answers and answerLine() that line (see
    // lastAwaitedLine); the owner is null for the program's other commands
    // and for an answer no waiting line gets, which isAnswerUnclaimed() tells
    // apart (also true when the owner is gone). A line not answered within
    // its wait (kAnswerWaitMs for the program's other commands, the owner's
    // wait for an owned line; scaled by CTimeScale) still owes its answer:
    // the next answer pays it and goes to nobody, up to kOwnedAnswerWaitMs
    // after the line was written. Such a line may also never have been
    // answered, and then that answer was the next line's own: an answer that
    // may so belong to another line than the one it is handed to reads as
    // not known (isAnswerKnown false), and a line that may have been
    // answered so says mayHaveBeenAnswered. Lines in ASCII form ("#...",
    // answered in that form) and binary commands await no abbreviated answer.
    // A request for one abbreviated report ("log version") may be answered
    // by the report alone, or by "<OK" and then the report: whichever comes
    // first is the line's answer, and the report after an "<OK" answers no
    // later line.
    static constexpr int kAnswerWaitMs = 5000;
    // How long an owned line's answer is held unless its owner says: as long
    // as the longest wait of any sender (a SAVECONFIG still being written).
    static constexpr int kOwnedAnswerWaitMs = 60000;
    QObject* answerOwner() const { return m_answerOwner; }
    bool isAnswerUnclaimed() const { return m_answerUnclaimed; }
    // For an answer that no waiting line gets because it came after a line's
    // wait: whether it may be the answer to a line `sender` wrote (the line
    // whose wait ran out, or the one after it, or the line given up last).
    bool mayBeLateAnswerTo(const QObject* sender) const
    {
        return sender && (m_lateAnswerCandidates[0] == sender || m_lateAnswerCandidates[1] == sender);
    }
    quint64 answerLine() const { return m_answerLine; }
    bool isAnswerKnown() const { return m_answerKnown; }
    // The number of the last text line written that awaits an answer (lines
    // are numbered from 1 in the order written); 0 before the first.
    quint64 lastAwaitedLine() const { return m_lastLine; }
    // Whether an answer that was taken as an earlier line's may have been
    // this line's own (the line is still owed its answer).
    bool mayHaveBeenAnswered(quint64 line) const;
    // The lines and binary answers of a link that went: a new link owes none
    // of their answers.
    void forgetAwaitedAnswers();

    // The receiver answers the commands of a port in order, a binary one
    // with a response of the command's message id. A sender that stops
    // waiting for such an answer says so here: the answer it was owed, should
    // it still come, is then the first response of that id, and it answers
    // no later command of the id. It reaches no decoder (so no page and no
    // decoder-kept response code); the listeners still get it, recorders
    // among them, and while they do isLateBinaryAnswer() is true, so that a
    // listener that takes answers leaves it. The debt ends with that response,
    // when the link goes or comes again (forgetAwaitedAnswers), or
    // kOwedBinaryAnswerMs (scaled) after it was noted: a command the
    // receiver never answered then costs at most one later answer.
    static constexpr int kOwedBinaryAnswerMs = kOwnedAnswerWaitMs;
    void giveUpBinaryAnswer(quint16 messageId);
    // The late answers of `messageId` still owed; for tests and diagnostics.
    int owedBinaryAnswers(quint16 messageId) const;
    bool isLateBinaryAnswer() const { return m_lateBinaryAnswer; }
    // How many responses of `messageId` were taken as owed late answers so
    // far. One taken while a sender waited may have been that sender's own
    // answer (the command owed it may never have been answered): such a
    // sender, giving up, reads its answer as not known and notes no debt, so
    // that an unanswered command costs at most one later answer.
    quint64 lateBinaryAnswersTaken(quint16 messageId) const { return m_lateAnswersTaken.value(messageId); }

    // The receiver answers a port's binary commands of one id in the order
    // written: how many commands of `messageId` were written, and how many
    // responses of it came, counted before the listeners get one, so that a
    // listener that noted the count of its own command can tell its answer.
    // A new link owes none of the old link's answers (forgetAwaitedAnswers).
    quint64 binaryCommandsWritten(quint16 messageId) const { return m_binaryWritten.value(messageId); }
    quint64 binaryResponsesHeard(quint16 messageId) const { return m_binaryHeard.value(messageId); }

    void addListener(QObject* listener);
    void removeListener(QObject* listener);

    // The port address of "<port>_30" learnt from the first command response
    // while the receiver's port name is unknown; CBroker::kPortAddressUnknown
    // before that.
    int learnedPortAddress() const { return m_learnedPortAddress; }
    // For tests and diagnostics.
    QList<CBroker*> brokers() const { return m_brokers; }

    // Whether commands are written now (a device that reports connected).
    bool isConnected() const { return isDeviceConnected(); }
    // Routes at once the frames taken and not routed yet (e.g. answers that
    // came just before the link went, before the loss is judged).
    void routeWaitingFrames();

    // Frames taken from the framing parser and not routed yet.
    int pendingFrameCount() const { return int(m_pendingFrames.size() - m_nextPendingFrame); }

public slots:
    // One binary frame, routed at once.
    void routeToBroker(const QByteArray& data, int messageID, MessageType type);
    // One text frame (type 2 or 3), routed at once.
    void routeTobroker(const QByteArray& data, QString messageName, MessageType type);

    // The framing parser's frames, connected directly: each is kept (a shared
    // copy) with the others of the same pass of the event loop; the whole
    // batch is routed, in order, by one queued call.
    void takeBinaryFrame(const QByteArray& data, int messageID, MessageType type);
    void takeTextFrame(const QByteArray& data, QString messageName, MessageType type);

signals:
    void connectionStatusChanged(PortConnectionStatus status);

private slots:
    void onPortAddressMisMatch();

private:
    struct Subscription
    {
        QObject* agent = nullptr;
        int format = 0;
        int portCode = 0;
    };
    // One LOG request sent on behalf of an agent.
    struct OwnRequest
    {
        quint16 messageId = 0;
        int portCode = 0;
        QPointer<QObject> agent;   // null once the agent is gone
    };

    // The decoder and broker of a message id, as routing uses them.
    struct Route
    {
        IAbstractLogParser* parser = nullptr;
        CBroker* broker = nullptr;
    };
    Route routeFor(quint16 messageId) const;
    void routeBinary(const QByteArray& message, int messageID);
    void routeText(const QByteArray& message, const QString& messageName, MessageType type);
    void route(const FramedMessage& frame);
    void takeFrame(const QByteArray& data, int messageID, const QString& messageName, MessageType type);
    void routePendingFrames();

    CBroker* brokerFor(quint16 messageId) const;
    IAbstractDevice* deviceInterface() const;
    bool isDeviceConnected() const;
    bool writeWhenConnected(const QByteArray& bytes, QObject* answerOwner = nullptr, int answerWaitMs = kAnswerWaitMs);
    void writeAlways(const QByteArray& bytes, QObject* answerOwner = nullptr, int answerWaitMs = kAnswerWaitMs);
    // Notes the text command lines of written bytes as awaiting their answers.
    void awaitAnswers(const QByteArray& bytes, QObject* answerOwner, int answerWaitMs);
    // The owner of the line an arriving abbreviated answer answers;
    // `accepted` for an "<OK".
    QObject* takeAnswerOwner(bool accepted);
    // An abbreviated report that may answer its request line in place of an "<OK".
    void takeReportAnswer(const QByteArray& message, const QString& messageName);
    void sendBinaryUnlog(quint16 messageId, const QString& port);
    void sendAsciiUnlog(quint16 messageId, const QString& port);
    void learnPortAddress(const QByteArray& frame);
    bool releaseSubscription(QObject* agent, quint16 messageId, int format, int portCode);
    bool hasSubscription(quint16 messageId, int format, int portCode) const;
    bool hasSubscriptionOf(QObject* agent, quint16 messageId, int format, int portCode) const;
    bool agentHoldsSubscription(QObject* agent, quint16 messageId) const;
    bool isOwnPort(int portCode) const;
    void retire(QObject* object);

    QList<CBroker*> m_brokers;
    QPointer<QObject> m_device;
    int m_connectionType = -1;
    QHash<quint16, QObject*> m_decoders;
    // Looked up once per id and kept until a broker or decoder of it changes.
    mutable QHash<quint16, Route> m_routes;
    QString m_portName;
    QList<QPointer<QObject>> m_listeners;

    // Text command lines written and not yet answered, oldest first.
    struct AwaitedAnswer
    {
        quint64 line = 0;
        qint64 writtenMs = 0;
        qint64 waitMs = 0;         // scaled
        QPointer<QObject> owner;   // null for the program's other commands
        bool owned = false;        // sent for an owner (who may be gone)
        bool mayHaveBeenAnswered = false;
        QByteArray report;         // a once report request's report name, upper case
    };
    // The reports of requests an "<OK" answered, still to come.
    struct ReportToFollow
    {
        QByteArray name;
        qint64 okMs = 0;
    };
    QList<ReportToFollow> m_reportsToFollow;
    // Forgets the owed lines whose answer will not come any more.
    void dropGivenUpAnswers(qint64 now);
    // Takes a binary response as the late answer owed to a given-up command.
    bool takeOwedBinaryAnswer(const QByteArray& message, quint16 messageId);
    // Binary answers owed to commands their senders gave up on, oldest first.
    struct OwedBinaryAnswer
    {
        quint16 messageId = 0;
        qint64 givenUpMs = 0;
    };
    QList<OwedBinaryAnswer> m_owedBinaryAnswers;
    bool m_lateBinaryAnswer = false;   // while the listeners get an owed answer
    QHash<quint16, quint64> m_lateAnswersTaken;
    QHash<quint16, quint64> m_binaryWritten;
    QHash<quint16, quint64> m_binaryHeard;
    QList<AwaitedAnswer> m_awaitedAnswers;
    QElapsedTimer m_answerClock;
    QPointer<QObject> m_answerOwner;
    bool m_answerUnclaimed = false;
    // While a late answer is handed out: the senders of the lines it may answer.
    QPointer<QObject> m_lateAnswerCandidates[2];
    // The sender of the last line given up without an answer.
    QPointer<QObject> m_givenUpOwner;
    quint64 m_answerLine = 0;
    bool m_answerKnown = true;
    quint64 m_lastLine = 0;
    // An owed line was paid while later lines waited: if it never got its
    // answer, every answer since is one line early.
    bool m_answersMayLag = false;

    // Who holds which log, so that one agent's release leaves the others' logs running.
    QHash<quint16, QList<Subscription>> m_subscriptions;
    // Every LOG request sent, so that the program's own logs can be told
    // apart on the receiver (see ownLogIds); one entry per agent, id and port.
    QList<OwnRequest> m_requests;
    int m_learnedPortAddress = -1;
    // Brokers and decoders taken out of use, destroyed once control is back in
    // the event loop: a release may come from inside their own notification.
    QList<QPointer<QObject>> m_retired;
    // Decoders a later subscription replaced, kept valid for whoever still
    // holds them until deleteParsers (the connection's widgets go).
    QList<QObject*> m_replacedDecoders;

    // The frames taken since the last hand-over; routed from m_nextPendingFrame
    // on. A nested event loop inside a notification routes the rest of the
    // same batch first, so the frames keep their order.
    std::vector<FramedMessage> m_pendingFrames;
    size_t m_nextPendingFrame = 0;
    bool m_handOverScheduled = false;
};

// A field of an ASCII message header ("#NAME,PORT,..;"): index 0 the message
// name, 1 the port name. Empty for other messages and out-of-range indexes.
QString asciiHeaderField(const QByteArray& message, int index);
// Whether an abbreviated ASCII message is a command answer ("<OK", "<ERROR",
// any letter case) rather than an abbreviated log.
bool isCommandAnswer(const QByteArray& message);
