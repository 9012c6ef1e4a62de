#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the serial and the network device share in their handshakes.
namespace DeviceHandshake {

// The connection identifier: the same for every connection, sent in the
// "send" command and looked for in the receiver's reply.
inline constexpr char kConnectionIdentifier[] = "7c3e91a4";

// "\r\nsend <identifier>\r\n"
QByteArray identifierCommand();
// "\r\nunlogall <port> true\r\n"
QByteArray unlogAllCommand(const QString& port);

// The receiver's reply to the identifier command, found in the bytes
// collected during the exchange. A receiver that already streams logs when
// the program connects puts any bytes before the reply (binary logs hold zero
// bytes and stray '[' and ']'), so only the reply itself counts: it starts at
// the identifier and ends at the first ']' behind it, the close of the
// receiver's prompt ("\r\n<identifier>\r\n<OK\r\n[COM1]"). Such a receiver
// may also put whole binary logs inside the reply, between the identifier
// and the prompt: their bytes are passed over, so that a ']' in them does
// not end the reply. Bytes, not text: nothing here stops at a zero byte.
struct IdentifierReply
{
    // The longest binary log that may stand inside a reply: a long header,
    // the largest body and the CRC.
    static constexpr int kLongestLogBytes = 28 + 65535 + 4;

    int identifierAt = -1;   // where the identifier starts; -1 when not there yet
    int endAt = -1;          // just behind the prompt's ']'; -1 while the reply is incomplete
    // Just behind the last whole binary log passed over inside the reply; -1
    // when there was none. Bytes from behind the identifier up to here can
    // no longer become part of the reply.
    int logsEndAt = -1;
    // The name in the prompt: the bytes between the '[' that opens the prompt
    // and its ']'. Empty when the reply has no prompt, or when the name is not
    // one of the catalogue's port names: the name ends up in commands, so
    // nothing the receiver sends is used unchecked.
    QString portName;

    bool isComplete() const { return endAt >= 0; }
};
IdentifierReply findIdentifierReply(const QByteArray& collected);

// A receiver answers every command line it takes with "<OK" and every one it
// refuses with "<ERROR:<reason>", each followed by a CR LF and its prompt.
// The handshake's lines carry no message id, so no binary response can
// answer them. The last answer found in the bytes collected during a step
// of the handshake, from `from` on: where its line starts and ends (just
// behind its CR or LF), whether it is a refusal, and its text ("<ERROR..."
// or "<OK..."). A line whose end is not in yet, or that holds anything but
// printable text, is none; whole binary logs are passed over, and one whose
// bytes are not all in yet ends the search.
struct CommandAnswer
{
    // Longer lines are no receiver's answer.
    static constexpr int kLongestLineBytes = 256;

    int at = -1;     // -1: none
    int endAt = -1;
    bool refused = false;
    QString text;

    bool isFound() const { return at >= 0; }
};
CommandAnswer findLastAnswer(const QByteArray& collected, int from = 0);
// How long after a refusal the exchange still waits for the identifier
// reply: a receiver answers its lines in order, so a late answer of a line
// sent before the identifier command comes right before the reply.
inline constexpr int kRefusalSettleMs = 1000;

// Waits of the handshakes. `productMs` is the product's time; every wait
// applies the time scale (CTimeScale). Waits that process events exclude user
// input, so the device's own queued reads and writes (and requests such as a
// close) run inside them.
void pauseProcessingEvents(int productMs);
// Processes events until `done` answers true or the time is up; returns `done()`.
bool waitProcessingEvents(int productMs, const std::function<bool()>& done);
// Blocks the calling thread; nothing runs meanwhile.
void pauseBlocking(int productMs);

} // namespace DeviceHandshake
