#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "MessageType.h"

class CGPSParserMemStruct;

// Cuts the byte stream of one receiver connection into complete, verified
// frames: long and short binary (CRC-32), ASCII and short ASCII (CRC-32 text
// checksum), NMEA (XOR checksum) and abbreviated ASCII (no checksum).
// Chunks may be split anywhere; partial frames are kept between calls.
// GUI thread only; holds no lock.
class CGPSParser : public QObject
{
    Q_OBJECT

public:
    // Largest binary body accepted: above every log the receiver sends, so a
    // corrupted length field is refused at once instead of swallowing the
    // frames behind it.
    static constexpr int kMaxBinaryBodyLength = 32768;
    // A text or abbreviated frame without its line end is given up past this size.
    static constexpr int kMaxTextFrameLength = 128 * 1024;

    explicit CGPSParser(QObject* parent = nullptr);
    ~CGPSParser() override;

    // Drops any partial frame; bytes kept in front of the next chunk survive.
    void resetBuffers();

    // Bytes held between chunks (partial frame and leftover), for diagnostics.
    int heldByteCount() const;

public slots:
    void receivePacket(const QByteArray& packet, int offset = 0);

signals:
    // The receiver of either signal owns `packet` (a copy of the whole frame).
    void routeToBrokerage(QByteArray* packet, int messageID, MessageType type);
    void routeToBrokerage(QByteArray* packet, QString messageName, MessageType type);

private:
    enum Kind { kLongBinary, kShortBinary, kAscii, kShortAscii, kNmea, kAbbreviated, kKindCount };

    CGPSParserMemStruct* buffer(Kind kind);
    int activeKind() const;
    int findFrameStart(const QByteArray& data, int from, Kind* kind) const;
    void keepLeftover(const QByteArray& data, int from);

    // Each feeds the bytes of `data` from `pos` to the frame of its kind,
    // starting it when the kind's buffer is idle. On return `pos` is the first
    // byte not consumed; `data` may be replaced by bytes that must be rescanned.
    void feedBinary(Kind kind, QByteArray& data, int& pos);
    void startBinary(Kind kind, QByteArray& data, int& pos);
    void feedText(Kind kind, QByteArray& data, int& pos);
    void feedAbbreviated(QByteArray& data, int& pos);

    bool emitBinaryIfValid(const char* frame, int size, int messageId);
    bool emitTextIfValid(Kind kind, const char* frame, int size, const QString& name);

    QByteArray m_leftover;
    CGPSParserMemStruct* m_buffers[kKindCount] = {};
};
