#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "AgentInterfaces.h"
#include "PortConnectionStatus.h"
#include "SubmissionOutcome.h"

class CBrokerage;
class CConfig;
class CSaveConfigSequence;
class QTimer;

// One submission of a configuration tile, judged by one rule shared by every
// tile: one answer slot per command sent, a verdict only once every slot is
// filled, and a trailing SAVECONFIG only when every command before it was
// accepted. GUI thread only.
//
// A tile builds it with a Setup (the tile that saves, which commands the
// page answers and how they are named) and hands it the connection with
// connectTo() when the connection attaches the tile; the page answers the
// commands it routes:
//   tracker = new CSubmissionTracker({tile, awaits, {}, nameOf}, tile);
//   tracker->connectTo(config, [agent](const QString& c) { agent->sendCommand(c); });
//   tracker->submit(commands);   // sends now, or after the running submission
//   agent, on an answer:  if (tracker->awaits(key)) { tracker->answer(key, code);
//                                                     record[key] = {tracker->verdictOf(key),
//                                                                    tracker->recordCode(key)}; }
//   tile's onSendSaveConfig():  tracker->saveConfig()->send();
//
// A command the page does not answer is judged by the tracker itself from
// the connection's brokerage: a binary command by the response of its
// message id, a text line by the abbreviated answer ("<OK", "<ERROR...") the
// brokerage knows is that line's (the tracker writes such lines itself), an
// ASCII-form command ("#NAMEA,...") by the ASCII response of that name. A
// command id sent several times has a slot per send, filled in order.
// When every slot is filled: all accepted -> the held SAVECONFIG goes through
// the connection's log housekeeping (its own slot, judged by the save
// sequence alone); any refusal -> SAVECONFIG is not sent. No answer within
// kAnswerBoundMs (scaled): the unanswered slots read NoAnswer, and the
// brokerage owes a binary one's late answer to it (giveUpBinaryAnswer), so
// that it never answers a later submission's command of the id; one whose
// own answer may have been taken as such a late one reads NotKnown. A lost link
// ends the submission at once: the answers already received keep their
// verdicts, nothing more is sent, the commands written and not answered read
// LinkLost, those never written NotSent, and finished() comes within the same
// event-loop turn. finished(ok) comes once per submission; outcomes(),
// saveOutcome() and saveText() then describe it until the next submit()
// (CSubmissionOutcomeList lists them as a page shows them).
// After every verdict but a lost link's, once the page has seen it, the
// tile's asker asks the receiver again for what it reports only once or on a
// change, so that the page can show what the receiver now has: not while a
// save runs on the connection (its end asks the views' logs again) nor while
// a list waits to go (its own verdict asks).
class CSubmissionTracker : public QObject,
                           public IBinaryListenerWidgetAgent,
                           public IAsciiListenerWidgetAgent,
                           public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent IAsciiListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    // The one outcome type the records and pages keep (SubmissionOutcome.h).
    using Outcome = SubmissionOutcome;

    struct Slot
    {
        quint16 key = 0;
        QString name;
        Outcome outcome = Outcome::NotSent;
        qint32 responseCode = -1;   // the receiver's code, -1 without an answer
        QString answerText;         // a text command's answer as the receiver wrote it
        QString command;            // a text command as sent, trimmed; empty for a binary one
        // The page hands this command's answer in (its record keeps it);
        // false for one the tracker hears itself, a text command among them.
        bool answeredThroughPage = false;
    };

    static constexpr qint32 kResponseOk = 1;
    // The commands of a submission are answered within this bound (product time).
    static constexpr int kAnswerBoundMs = 10000;

    using KeyOf = std::function<quint16(const QString& command)>;
    using NameOf = std::function<QString(quint16 key, const QString& command)>;
    using Sender = std::function<void(const QString& command)>;
    using AwaitsBinary = std::function<bool(quint16 messageId)>;
    using Asker = std::function<void()>;

    // What a tile decides once, when it builds its tracker.
    struct Setup
    {
        // The ISaveConfigRequester the save goes through (its
        // onSendSaveConfig() calls saveConfig()->send()); without one nothing
        // is saved.
        QObject* tile = nullptr;
        // The commands the page answers through answer(): the binary ones
        // whose message id this accepts, named by the receiver's name for
        // them ...
        AwaitsBinary awaitsBinary;
        // ... or, without awaitsBinary, the key an answer comes back under (0:
        // the tracker hears it itself); by default every binary command's id.
        KeyOf keyOf;
        // The command's name on the page, in place of the receiver's name.
        NameOf nameOf;
    };

    explicit CSubmissionTracker(const Setup& setup, QObject* parent = nullptr);
    ~CSubmissionTracker() override;

    // The connection's side, handed over when the connection attaches the
    // tile (again on a new attach): its link loss, brokerage and save, and
    // how a command reaches the receiver. Without a configuration (a page
    // on its own) commands go through `sender` and can only run out of time.
    // `askAgain` asks the receiver again for the tile's settings after a verdict.
    void connectTo(CConfig* configuration, Sender sender, Asker askAgain = {});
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

    // Whether an awaited slot of `key` is open.
    bool awaits(quint16 key) const;
    // Fills the first awaited slot of `key`; false when none was open.
    bool answer(quint16 key, qint32 responseCode);
    // What a per-id record should hold: -1 while a slot of `key` is awaited
    // (no page judges a half-answered id), else the first refusal's code, else 1.
    qint32 recordCode(quint16 key) const;
    // The verdict a per-id record should hold: Awaited while a slot of `key`
    // is awaited, else the first slot's outcome that is not Accepted, else
    // Accepted. Awaited for a key this submission has no slot of.
    Outcome verdictOf(quint16 key) const;

    QList<Slot> outcomes() const { return m_slots; }
    bool savesConfig() const { return m_savesConfig; }
    Slot saveOutcome() const { return m_saveSlot; }
    QString saveText() const { return m_saveText; }
    bool wasLinkLost() const { return m_linkLost; }
    // The commands of the lists that waited behind a submission the lost
    // link ended, in the order queued, each NotSent (a SAVECONFIG among
    // them under its own key); empty until the next list starts.
    QList<Slot> droppedOutcomes() const;

    static QString linkLostText();
    // What a page says while its save's SAVECONFIG is not confirmed yet.
    static QString saveUnconfirmedText();

signals:
    // A list is being sent (at once from submit(), or one that waited).
    void started();
    void finished(bool ok);
    // The save's SAVECONFIG went out and its answer is late: the receiver has
    // not confirmed yet and is still awaited (see CSaveConfigSequence).
    void saveUnconfirmed();

private slots:
    void onConnectionStatus(PortConnectionStatus status);
    void onAnswersTimedOut();
    void onSaveFinished(bool ok, int responseCode, QString text);

private:
    // Key of the trailing SAVECONFIG's slot.
    static constexpr quint16 kSaveConfigKey = 19;

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    void notifyAsciiMessage(QByteArray message, QString messageName) override;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

    // Who fills a slot.
    enum class Judge { Page, BinaryAnswer, TextAnswer, AsciiAnswer };
    struct Send
    {
        Judge judge = Judge::Page;
        quint16 messageId = 0;   // a binary command's id, whoever judges it
        // The brokerage's count of late answers of that id taken when it was written.
        quint64 lateAnswersTaken = 0;
        QString asciiName;       // an ASCII-form command's name, upper case, without its format letter
        // A text command's lines as the brokerage numbered them (firstLine..lastLine).
        quint64 firstLine = 0;
        quint64 lastLine = 0;
    };

    static Send sendOf(const QString& command, quint16 key);
    // A command's slot (NotSent), and how it is judged.
    Slot slotFor(const QString& command, Send* send) const;
    // Ends the submission: the connection reported its link lost.
    void linkLost();
    void setConfiguration(CConfig* configuration);
    CBrokerage* brokerage() const;
    void listen(bool on);
    void fill(int index, qint32 responseCode, const QString& answerText);
    void fillNotKnown(int index, const QString& answerText);
    void queueEvaluation();
    void start(const QStringList& commands);
    void evaluate();
    void finish();
    bool allFilled() const;
    bool allAccepted() const;
    void startNextQueued();
    void askReceiverAgain();

    QPointer<CConfig> m_configuration;
    CSaveConfigSequence* m_save = nullptr;   // child
    QTimer* m_answersTimer = nullptr;        // child, single shot
    Sender m_sender;
    Asker m_askAgain;
    KeyOf m_keyOf;
    NameOf m_nameOf;
    QList<Slot> m_slots;
    QList<Send> m_sends;   // beside m_slots
    QPointer<CBrokerage> m_listeningTo;
    Slot m_saveSlot;
    QString m_saveText;
    QList<QStringList> m_queued;
    QList<QStringList> m_dropped;   // queued when the link was lost
    bool m_running = false;
    bool m_savesConfig = false;
    bool m_linkLost = false;
    bool m_evaluateQueued = false;
};
