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

// True once the bytes collected during the exchange hold the identifier and a ']'.
bool isIdentifierReply(const QByteArray& collected);

// What follows the reply in the collected bytes: everything after the first
// ']' that comes after the identifier (the close of the receiver's prompt).
// Empty when nothing follows or no ']' comes after the identifier.
QByteArray bytesAfterIdentifierReply(const QByteArray& collected);

// The receiver's name for its port: the text between the first '[' of the
// reply and the next ']'. Empty when there is none, or when it is not one of
// the catalogue's port names: the name ends up in commands, so nothing the
// receiver sends is used unchecked.
QString receiverPortName(const QByteArray& reply);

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
