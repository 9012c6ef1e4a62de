#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "AgentInterfaces.h"
#include "PortConnectionStatus.h"

class CBrokerage;
class CConfig;
class CSaveConfigSequence;
class QTimer;

// One submission of a configuration tile, judged by one rule shared by every
// tile: one answer slot per command sent, a verdict only once every slot is
// filled, and a trailing SAVECONFIG only when every command before it was
// accepted.
//
// How a tile uses it (GUI thread only; the set-up calls are independent of
// each other and may come in any order, also setConfiguration later, as the
// connection attaches the tile):
//   tracker = new CSubmissionTracker(tile);
//   tracker->attach(tile);                  // the tile, an ISaveConfigRequester
//   tracker->setConfiguration(config);      // link loss and the save sequence
//   tracker->setSender([agent](const QString& c) { agent->sendCommand(c); });
//   tracker->setKeyOf(...);                 // optional: the key an answer comes back under
//   tracker->setNameOf(...);                // optional: the command's name on the page
//   connect(tracker, &CSubmissionTracker::finished, tile, ...);
//   tile's onSendSaveConfig():  tracker->saveConfig()->send();
//
//   tracker->submit(commands);     // sends now, or after the running submission
//   agent, on an answer:  if (tracker->awaits(key)) { tracker->answer(key, code);
//                                                     record[key] = tracker->recordCode(key); }
//
// Every command sent has a slot. A command keyOf() gives a key is judged by
// the page's answer() calls; any other command is judged by the tracker
// itself from the connection's brokerage: a binary command by the receiver's
// response of its message id, a text command line by the abbreviated answer
// ("<OK", "<ERROR...") the brokerage knows is the answer to that line (the
// tracker writes such lines itself, as their answers' owner), a command in
// ASCII form ("#NAMEA,...") by the ASCII response of that name. Without a
// connection such slots can only run out of time (NoAnswer).
// A command id sent several times has a slot per send, filled in order.
// recordCode(key) is what a per-id record should hold meanwhile: -1 while any
// slot of that key is awaited, so no page judges a half-answered id.
// When every slot is filled: all accepted -> the held SAVECONFIG goes through
// the connection's log housekeeping (its own slot); any refusal -> SAVECONFIG
// is not sent. No answer within kAnswerBoundMs (scaled): the unanswered slots
// read NoAnswer. The save is judged by the save sequence alone, however long
// its receiver takes within the sequence's bound; saveUnconfirmed() says when
// its answer is late. A lost link (the connection's status) ends the
// submission at once: the answers already received are routed first and keep
// their verdicts, nothing more is sent, the commands that were written and
// not answered read LinkLost, those never written NotSent, and finished()
// comes within the same event-loop turn.
// finished(ok) comes once per submission; outcomes(), saveOutcome()
// and failureLines() then describe it until the next submit().
class CSubmissionTracker : public QObject,
                           public IBinaryListenerWidgetAgent,
                           public IAsciiListenerWidgetAgent,
                           public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent IAsciiListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    enum class Outcome { Awaited, Accepted, Refused, NoAnswer, NotSent, LinkLost };

    struct Slot
    {
        quint16 key = 0;
        QString name;
        Outcome outcome = Outcome::NotSent;
        qint32 responseCode = -1;   // the receiver's code, -1 without an answer
        QString answerText;         // a text command's answer as the receiver wrote it
        // The page hands this command's answer in (its record keeps it);
        // false for one the tracker hears itself, a text command among them.
        bool answeredThroughPage = false;
    };

    static constexpr qint32 kResponseOk = 1;
    // The commands of a submission are answered within this bound (product time).
    static constexpr int kAnswerBoundMs = 10000;
    // Key of the trailing SAVECONFIG's slot.
    static constexpr quint16 kSaveConfigKey = 19;
    // The code a refused text command's slot holds (text answers carry none).
    static constexpr qint32 kTextRefused = 0;

    using KeyOf = std::function<quint16(const QString& command)>;
    using NameOf = std::function<QString(quint16 key, const QString& command)>;
    using Sender = std::function<void(const QString& command)>;

    explicit CSubmissionTracker(QObject* parent = nullptr);
    ~CSubmissionTracker() override;

    void attach(QObject* tile);
    void setConfiguration(CConfig* configuration);
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setKeyOf(KeyOf keyOf) { m_keyOf = std::move(keyOf); }
    void setNameOf(NameOf nameOf) { m_nameOf = std::move(nameOf); }
    // Awaits the binary commands whose message id `awaits` accepts (the ones
    // whose answers the tile's record keeps), each named by the receiver's
    // name for it.
    void awaitBinaryCommands(const std::function<bool(quint16 messageId)>& awaits);
    CSaveConfigSequence* saveConfig() const { return m_save; }

    // The binary message id of a long binary command, or 0.
    static quint16 binaryMessageId(const QString& command);

    // Sends the commands (a trailing SAVECONFIG is held for the rule above).
    // While a submission or its save runs, the list waits and is sent once
    // that one has finished; returns false then (queued, not dropped).
    bool submit(const QStringList& commands);
    bool isRunning() const { return m_running; }
    bool isSaving() const;
    bool hasQueued() const { return !m_queued.isEmpty(); }
    // The tracker whose submit() was called last since clearLastSubmitted()
    // (null when none, or gone): a wizard learns so which tracker judges the
    // commands it handed on. GUI thread only.
    static CSubmissionTracker* lastSubmitted();
    static void clearLastSubmitted();

    // Whether an awaited slot of `key` is open.
    bool awaits(quint16 key) const;
    // Fills the first awaited slot of `key`; false when none was open.
    bool answer(quint16 key, qint32 responseCode);
    // -1 while a slot of `key` is awaited, else the first refusal's code, else 1.
    qint32 recordCode(quint16 key) const;
    // Ends the submission as if the connection reported the link lost.
    void linkLost();

    QList<Slot> outcomes() const { return m_slots; }
    bool savesConfig() const { return m_savesConfig; }
    Slot saveOutcome() const { return m_saveSlot; }
    QString saveText() const { return m_saveText; }
    bool wasLinkLost() const { return m_linkLost; }
    // One line per command that was refused, unanswered or not sent.
    QStringList failureLines() const;
    // One such line for a slot ("<name>: <outcomeText>"); empty for one
    // accepted or still awaited.
    static QString failureLine(const Slot& slot);
    // What became of a command that failed: "refused by the receiver (...)",
    // "no answer from the receiver", "not sent" or the lost link; empty for
    // one accepted or still awaited.
    static QString outcomeText(const Slot& slot);

    static QString linkLostText();

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    void notifyAsciiMessage(QByteArray message, QString messageName) override;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

signals:
    // A list is being sent (at once from submit(), or one that waited).
    void started();
    // A slot was filled (the record may be updated).
    void answered();
    void finished(bool ok);
    // The save's SAVECONFIG went out and its answer is late: the receiver has
    // not confirmed yet and is still awaited (see CSaveConfigSequence).
    void saveUnconfirmed();

private slots:
    void onConnectionStatus(PortConnectionStatus status);
    void onAnswersTimedOut();
    void onSaveFinished(bool ok, int responseCode, QString text);

private:
    // Who fills a slot.
    enum class Judge { Page, BinaryAnswer, TextAnswer, AsciiAnswer };
    struct Send
    {
        Judge judge = Judge::Page;
        quint16 messageId = 0;   // a binary command's id
        QString asciiName;       // an ASCII-form command's name, upper case, without its format letter
    };

    static Send sendOf(const QString& command, quint16 key);
    CBrokerage* brokerage() const;
    void listen(bool on);
    void fill(int index, qint32 responseCode, const QString& answerText);
    void queueEvaluation();
    void start(const QStringList& commands);
    void evaluate();
    void finish();
    bool allFilled() const;
    bool allAccepted() const;
    void startNextQueued();

    QPointer<CConfig> m_configuration;
    CSaveConfigSequence* m_save = nullptr;   // child
    QTimer* m_answersTimer = nullptr;        // child, single shot
    Sender m_sender;
    KeyOf m_keyOf;
    NameOf m_nameOf;
    QList<Slot> m_slots;
    QList<Send> m_sends;   // beside m_slots
    QPointer<CBrokerage> m_listeningTo;
    Slot m_saveSlot;
    QString m_saveText;
    QList<QStringList> m_queued;
    bool m_running = false;
    bool m_savesConfig = false;
    bool m_linkLost = false;
    bool m_evaluateQueued = false;
};
