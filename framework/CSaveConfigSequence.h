#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "AgentInterfaces.h"

class CConfig;
class QTimer;

// The tile side of saving the receiver's configuration, shared by every
// configuration tile: the connection first removes the program's own logs
// from the receiver (the log housekeeping), then asks the tile to send its
// SAVECONFIG, whose answer comes back here.
//
// The tile is an ISaveConfigRequester: it hands itself to attach() and calls
// send() from onSendSaveConfig(), which the connection calls once the
// program's logs are off the receiver. Then:
//   commands = sequence.holdTrailingSaveConfig(commands);  // send the rest
//   ... once the rest is answered: sequence.start();
// finished() reports the result once per start.
//
// The answer is read as a listener of the brokerage (binary, or the
// abbreviated answer to a text SAVECONFIG line), a path the housekeeping
// (which cancels every tile log) does not touch. A receiver may take long to
// write its configuration: after kAnswerTimeoutMs without an answer,
// unconfirmed() says so and the answer is awaited on, up to
// kLateAnswerBoundMs; until then the program's logs stay off the receiver
// (no LOG request goes out between a SAVECONFIG and its answer). An answer
// that comes after its save gave up is owed to it
// (CConfig::noteUnansweredSaveConfig) and never read as a later save's.
// GUI thread only.
class CSaveConfigSequence : public QObject,
                            public IBinaryListenerWidgetAgent,
                            public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    static constexpr quint16 kSaveConfigMessageId = 19;
    static constexpr quint32 kResponseOk = 1;
    // The receiver normally confirms SAVECONFIG within this time once it was
    // sent; later, the save reads as not confirmed yet.
    static constexpr int kAnswerTimeoutMs = 10000;
    // The longest the answer is awaited: a receiver still writing its
    // configuration.
    static constexpr int kLateAnswerBoundMs = 60000;
    // Margin over the housekeeping's own bound before the tile gives up waiting.
    static constexpr int kHousekeepingMarginMs = 5000;
    // Result codes of finished() besides the receiver's response codes.
    static constexpr int kNoAnswer = -1;
    static constexpr int kNotSent = -2;

    explicit CSaveConfigSequence(QObject* parent = nullptr);
    ~CSaveConfigSequence() override;

    // The tile whose signals the connection wired; the sequence emits them
    // through the tile.
    void attach(QObject* tile);
    void setConfiguration(CConfig* configuration);

    // Whether a command is SAVECONFIG: a binary command of message 19 or the
    // text command.
    static bool isSaveConfigCommand(const QString& command);
    // The list without its trailing SAVECONFIG, which is kept for start();
    // a list that does not end with one is returned whole and nothing is held.
    QStringList holdTrailingSaveConfig(const QStringList& commands);
    bool hasHeldSaveConfig() const { return !m_held.isEmpty(); }
    // Sets the command start() sends (for a tile that builds it itself).
    void holdSaveConfig(const QString& command) { m_held = command; }
    // How a text SAVECONFIG is written, for a tile that writes it itself
    // (the console echoes what it sends): `sender` writes the line so that
    // its answer belongs to `answerOwner` (CBrokerage::answerOwner). By
    // default the sequence writes it itself, as the answer's owner.
    using TextSender = std::function<void(const QString& command)>;
    void setTextSender(TextSender sender, QObject* answerOwner);

    // Asks the connection for the housekeeping; false (and finished(false))
    // when nothing is held, there is no connection or a save is running.
    bool start();
    // Sends the held SAVECONFIG (the tile's onSendSaveConfig).
    void send();
    // Ends a running save at once with finished(false, kNotSent or kNoAnswer,
    // text), e.g. when the link is lost; the views get their logs back.
    void abort(const QString& text);
    bool isRunning() const { return m_state != State::Idle; }
    bool isAwaitingAnswer() const { return m_state == State::AwaitingAnswer; }
    // The answer is late (past kAnswerTimeoutMs) and still awaited.
    bool isUnconfirmed() const { return isAwaitingAnswer() && m_unconfirmed; }

    // The longest a whole sequence can take: housekeeping, margin and the
    // late answer's bound (scaled), for a wizard's loader.
    static int sequenceTimeoutMs();

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

signals:
    // ok: the receiver answered OK. responseCode: the receiver's code, or
    // kNoAnswer / kNotSent. text: what to show the user.
    void finished(bool ok, int responseCode, QString text);
    // SAVECONFIG went out kAnswerTimeoutMs ago and is not answered yet; the
    // answer is still awaited (finished() follows).
    void unconfirmed();

private slots:
    void onOwnLogsRemovalFailed();
    void onSaveConfigRefused(QObject* requester, QString reason);
    void onTimedOut();

private:
    enum class State { Idle, Housekeeping, AwaitingAnswer };

    void finish(bool ok, int responseCode, const QString& text, bool releaseViews);
    void listen(bool on);
    // `answer`: a text SAVECONFIG's answer as the receiver wrote it.
    void onAnswer(bool ok, int responseCode, const QString& answer = QString());
    bool isTextCommand() const;

    QPointer<QObject> m_tile;
    QPointer<CConfig> m_configuration;
    QString m_held;
    State m_state = State::Idle;
    bool m_listening = false;
    bool m_unconfirmed = false;
    TextSender m_textSender;
    QPointer<QObject> m_answerOwner;   // of a text SAVECONFIG written by m_textSender
    QTimer* m_timer = nullptr;   // child, single shot
};
