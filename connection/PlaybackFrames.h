#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

#include "CSlidingCrc.h"

class QIODevice;

// One complete, checksum-verified receiver frame found in a recorded file, with
// the receiver time its header carries.
struct PlaybackFrame
{
    enum Kind { LongBinary, ShortBinary, Ascii, ShortAscii, Nmea, Abbreviated };

    Kind kind = LongBinary;
    qint64 offset = -1;       // file offset of the first byte
    int length = 0;           // bytes, start character or sync through CRC / line end / prompt
    quint16 binaryId = 0;     // message id of binary frames
    // The header carries a receiver time: long binary, ASCII with at least 7
    // header fields, abbreviated ASCII with at least 7 fields answering its prompt.
    bool hasTime = false;
    bool timeUnknown = false;  // time status UNKNOWN
    bool zeroTime = false;     // week and milliseconds both 0
    quint64 timeMs = 0;        // milliseconds since the GPS epoch

    qint64 end() const { return offset + length; }
};

// Finds frames in a recorded file by the rules of the framing parser, so that
// every frame handed on is one the parser accepts whole and bytes that are no
// frame are never handed on. Reads through a bounded buffer; 64-bit offsets.
// Used by one thread at a time (the playback device's).
class CPlaybackFrameReader
{
public:
    static constexpr quint64 kMsPerWeek = 604800000ULL;
    static constexpr quint8 kTimeStatusUnknown = 20;

    void setDevice(QIODevice* device);
    // Forget buffered bytes (after the file was reopened or changed).
    void invalidate();

    // The frame that starts exactly at `offset`, when one does.
    bool frameAt(qint64 offset, PlaybackFrame* frame);

    // The first frame that starts in [from, from + maxScanBytes). Returns false
    // when none does; `*scannedTo` is then where the search stopped (the end
    // of the file, or from + maxScanBytes).
    bool nextFrame(qint64 from, qint64 maxScanBytes, PlaybackFrame* frame, qint64* scannedTo);

    // The last frame that lies wholly before `before` and that `accept` takes,
    // searching back towards the start of the file.
    bool previousFrame(qint64 before, const std::function<bool(const PlaybackFrame&)>& accept,
                       PlaybackFrame* frame);

    QByteArray bytesOf(const PlaybackFrame& frame);
    // Up to `count` raw bytes at `offset` (the file check reads its first window).
    QByteArray rawBytes(qint64 offset, int count);

private:
    // Pointer to the bytes at `offset`, `*available` of them (at least
    // `wanted` unless the file ends first).
    const char* span(qint64 offset, int wanted, int* available);
    bool binaryAt(qint64 offset, bool isLong, PlaybackFrame* frame);
    bool textAt(qint64 offset, char start, PlaybackFrame* frame);
    bool abbreviatedAt(qint64 offset, PlaybackFrame* frame);

    QIODevice* m_device = nullptr;
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    bool m_bufferReachesEnd = false;
    CSlidingCrc m_crc;   // of the last binary start checked
};
