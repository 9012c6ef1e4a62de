#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "AgentInterfaces.h"

class CConfig;
class QTimer;

// The tile side of saving the receiver's configuration, shared by every
// configuration tile: the connection first removes the program's own logs
// from the receiver (the log housekeeping), then asks the tile to send its
// SAVECONFIG, whose answer comes back here.
//
// The tile declares the signals saveConfigRequested() and
// saveConfigRequestCompleted() and the slot onSendSaveConfig() (the
// connection wires those by signature), hands its tile to attach() and calls
// send() from onSendSaveConfig(). Then:
//   commands = sequence.holdTrailingSaveConfig(commands);  // send the rest
//   ... once the rest is answered: sequence.start();
// finished() reports the result once per start.
//
// The answer is read as a binary listener of the brokerage, a path the
// housekeeping (which cancels every tile log) does not touch. GUI thread only.
class CSaveConfigSequence : public QObject, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    static constexpr quint16 kSaveConfigMessageId = 19;
    static constexpr quint32 kResponseOk = 1;
    // The receiver's answer to SAVECONFIG is awaited this long once it was sent.
    static constexpr int kAnswerTimeoutMs = 10000;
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

    // The longest a whole sequence can take: housekeeping, margin and answer
    // (scaled), for a wizard's loader.
    static int sequenceTimeoutMs();

    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;

signals:
    // ok: the receiver answered OK. responseCode: the receiver's code, or
    // kNoAnswer / kNotSent. text: what to show the user.
    void finished(bool ok, int responseCode, QString text);

private slots:
    void onOwnLogsRemovalFailed();
    void onSaveConfigRefused(QObject* requester, QString reason);
    void onTimedOut();

private:
    enum class State { Idle, Housekeeping, AwaitingAnswer };

    void finish(bool ok, int responseCode, const QString& text, bool releaseViews);
    void listen(bool on);

    QPointer<QObject> m_tile;
    QPointer<CConfig> m_configuration;
    QString m_held;
    State m_state = State::Idle;
    bool m_listening = false;
    QTimer* m_timer = nullptr;   // child, single shot
};
