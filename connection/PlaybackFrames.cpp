/*
 * Finds complete receiver frames in a recorded file, searching either way, and reads the time
 * their headers carry. nextFrame and previousFrame pick out bytes that could start a frame;
 * frameAt then sends each to the check for its format, which settles length, validity and time.
 * File bytes come through span, which holds one block in m_buffer, so a pointer from it is good
 * only until the next call. m_crc carries the last binary check over to the next start; setDevice
 * and invalidate drop both.
 */
#include "PlaybackFrames.h"

#include <QDebug>
#include <QIODevice>
#include <QList>

#include <cmath>
#include <cstring>

#include <QtEndian>
#include <limits>

#include "CCRC32.h"
#include "CGPSParser.h"
#include "ConnectionLogCategory.h"
#include "LogFrame.h"

namespace {

constexpr int kReadBlockBytes = 65536;
constexpr int kWindowBytes = 8192;
constexpr int kBinaryLengthKnownAt = 10;        // sync, length and id are in the first 10 bytes
constexpr int kLongHeaderBytes = LogFrame::kHeaderLength;
constexpr int kLongFrameOverhead = 32;          // 28-byte header + CRC
constexpr int kShortFrameOverhead = 16;         // 12-byte header + CRC
constexpr int kAsciiNameAt = 34;                // the framer checks the name from this size on
constexpr int kShortTextNameAt = 20;
constexpr int kTimedFieldCount = 7;             // name, port, sequence, idle, status, week, seconds
constexpr int kStatusField = 4;
constexpr int kWeekField = 5;
constexpr int kSecondsField = 6;
constexpr double kMsPerSecond = 1000.0;

inline quint16 readU16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

inline quint32 readU32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

inline bool isStartByte(char c)
{
    // The searches try only these bytes, so each start that frameAt handles has to be listed here
    // too, or such frames are never found.
    switch (uchar(c)) {
    case 0xAA: case '#': case '%': case '$': case '<': case '[': return true;
    default: return false;
    }
}

inline bool isTextHeaderChar(uchar c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || (c >= 0x20 && c <= 0x7E);
}

inline bool isAbbreviatedChar(uchar c)
{
    // 0xAA is accepted here as a high character, which is why abbreviatedAt looks for a binary
    // sync separately.
    return c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c != 0xAD);
}

int indexOf(const char* p, int size, char c, int from = 0)
{
    if (from >= size)
        return -1;
    const void* hit = memchr(p + from, c, size_t(size - from));
    return hit ? int(static_cast<const char*>(hit) - p) : -1;
}

int lastIndexOf(const char* p, int size, char c)
{
    for (int i = size - 1; i >= 0; --i) {
        if (p[i] == c)
            return i;
    }
    return -1;
}

// The framer's name rule for '#', '%' and '$' frames.
bool textNameAcceptable(char start, const char* p, int size)
{
    if (start == '#') {
        if (size < kAsciiNameAt)
            return true;
        int end = size;
        const int semicolon = indexOf(p, size, ';', 1);
        if (semicolon >= 0)
            end = semicolon;
        const int comma = indexOf(p, end, ',', 1);
        if (comma >= 0)
            end = comma;
        return end > 1;
    }
    if (size < kShortTextNameAt)
        return true;
    return indexOf(p, size, ',', 1) >= 0;
}

bool textChecksumMatches(char start, const char* p, int size)
{
    const int star = lastIndexOf(p, size, '*');
    if (star <= 0)
        return false;
    bool ok = false;
    if (start == '$') {
        // XOR of the characters between '$' and '*': "$AB*03" matches, since 0x41 ^ 0x42 = 0x03.
        uchar sum = 0;
        for (int i = 1; i < star; ++i)
            sum ^= uchar(p[i]);
        const QByteArray digits(p + star + 1, qMin(2, size - star - 1));
        const uint expected = digits.toUInt(&ok, 16);
        return ok && expected == sum;
    }
    const quint32 crc = CCRC32::compute(p + 1, star - 1);
    // Trimmed of the line end; with nothing left, toUInt fails and the frame is refused.
    const QByteArray digits = QByteArray(p + star + 1, size - star - 1).trimmed();
    const uint expected = digits.toUInt(&ok, 16);
    return ok && expected == crc;
}

// Week and seconds-of-week texts to milliseconds. Seconds are read in double
// precision and rounded, so "159740.001" is 159740001 ms exactly.
// A week that is no whole number of the binary header's 16 bits, or seconds
// that are no number within the week, give the frame no time: it is played
// unpaced and left off the timeline, as a header without those fields is.
void setTextTime(const QList<QByteArray>& fields, PlaybackFrame* frame)
{
    bool weekRead = false;
    bool secondsRead = false;
    const uint weekValue = fields.at(kWeekField).trimmed().toUInt(&weekRead);
    const double secondsValue = fields.at(kSecondsField).trimmed().toDouble(&secondsRead);
    if (!weekRead || weekValue > std::numeric_limits<quint16>::max() || !secondsRead
        || !std::isfinite(secondsValue) || secondsValue < 0.0
        || secondsValue * kMsPerSecond > double(CPlaybackFrameReader::kMsPerWeek))
        return;
    frame->hasTime = true;
    frame->timeUnknown = fields.at(kStatusField).trimmed() == "UNKNOWN";
    const quint64 week = weekValue;
    const quint64 ms = quint64(std::llround(secondsValue * kMsPerSecond));
    frame->zeroTime = week == 0 && ms == 0;
    // Week 2000 and 345600.5 s give 2000 * 604800000 + 345600500 = 1209945600500.
    frame->timeMs = week * CPlaybackFrameReader::kMsPerWeek + ms;
}

} // namespace

void CPlaybackFrameReader::setDevice(QIODevice* device)
{
    m_device = device;
    invalidate();
}

void CPlaybackFrameReader::invalidate()
{
    m_buffer.clear();
    m_bufferStart = 0;
    m_bufferReachesEnd = false;
    m_crc.reset();
}

// Answers from the buffer when it can, otherwise refills it around the offset. Gives null with no
// device or a negative offset, and may hand out more than was wanted.
const char* CPlaybackFrameReader::span(qint64 offset, int wanted, int* available)
{
    *available = 0;
    if (!m_device || offset < 0)
        return nullptr;
    if (offset >= m_bufferStart && offset - m_bufferStart <= m_buffer.size()) {
        const int inBuffer = int(m_buffer.size() - (offset - m_bufferStart));
        // Once the buffer reaches the file's end, a shorter answer is final and not read again.
        // For a 100-byte file, offset 100 gives 0 bytes, which ends nextFrame. An empty buffer is
        // excluded so that the device is asked.
        if (inBuffer >= wanted || (m_bufferReachesEnd && !m_buffer.isEmpty())) {
            *available = inBuffer;
            return m_buffer.constData() + (offset - m_bufferStart);
        }
    }
    // Asked for bytes in front of the buffer (a search going backwards), the
    // block reaches as far back again as forwards, so that the next look,
    // a little further back, finds its bytes in it too.
    const bool backwards = offset < m_bufferStart;
    // Doubled going backwards, since half the block lies in front of the offset and the other half
    // must still hold what was wanted. Offset 100000 with 10 bytes wanted reads 65536 from 67232.
    const int toRead = qMax(backwards ? 2 * wanted : wanted, kReadBlockBytes);
    const qint64 blockStart = backwards ? qMax<qint64>(0, offset - toRead / 2) : offset;
    m_bufferStart = blockStart;
    m_buffer.clear();
    if (m_device->seek(blockStart))
        m_buffer = m_device->read(toRead);
    // A failed seek also ends here, with an empty buffer, and is tried again on the next call.
    m_bufferReachesEnd = m_buffer.size() < toRead;
    const int skipped = int(offset - blockStart);
    *available = qMax(0, m_buffer.size() - skipped);
    // Clamped so that the pointer stays within the buffer when the file ends before the offset.
    return m_buffer.constData() + qMin(skipped, m_buffer.size());
}

QByteArray CPlaybackFrameReader::rawBytes(qint64 offset, int count)
{
    int available = 0;
    const char* p = span(offset, count, &available);
    // A copy, so it outlives the next refill; span may offer more than count, hence the cut.
    return available > 0 ? QByteArray(p, qMin(available, count)) : QByteArray();
}

QByteArray CPlaybackFrameReader::bytesOf(const PlaybackFrame& frame)
{
    return rawBytes(frame.offset, frame.length);
}

// On false the output frame may already have been overwritten, so callers use it only after true.
bool CPlaybackFrameReader::frameAt(qint64 offset, PlaybackFrame* frame)
{
    int available = 0;
    const char* p = span(offset, 3, &available);
    if (available < 1)
        return false;
    *frame = PlaybackFrame();
    frame->offset = offset;
    switch (uchar(p[0])) {
    case 0xAA:
        if (available < 3 || uchar(p[1]) != 0x44)
            return false;
        if (uchar(p[2]) == 0x12)
            return binaryAt(offset, true, frame);
        if (uchar(p[2]) == 0x13)
            return binaryAt(offset, false, frame);
        return false;
    case '#': case '%': case '$':
        return textAt(offset, p[0], frame);
    case '<': case '[':
        return abbreviatedAt(offset, frame);
    default:
        return false;
    }
}

bool CPlaybackFrameReader::binaryAt(qint64 offset, bool isLong, PlaybackFrame* frame)
{
    int available = 0;
    const char* p = span(offset, kBinaryLengthKnownAt, &available);
    if (available < kBinaryLengthKnownAt)
        return false;
    // Long headers give the body length in bytes 8 and 9, short ones in byte 3: a 72-byte long
    // body makes a 104-byte frame.
    const int bodyLength = isLong ? readU16(p + 8) : uchar(p[3]);
    // Refused before the frame is fetched, so a chance sync cannot make span read an oversize
    // block.
    if (bodyLength > CGPSParser::kMaxBinaryBodyLength)
        return false;
    const int total = bodyLength + (isLong ? kLongFrameOverhead : kShortFrameOverhead);
    // A run of syncs claiming the same length slides the previous start's
    // CRC on (or back, searching backwards), as the framer does, instead of
    // a whole CRC per start.
    qint64 first = offset;
    qint64 last = offset + total;
    if (m_crc.canSlide(offset, total)) {
        // The span then covers both starts. A previous start at 1000, this one at 1044 and 104
        // bytes each give 1000 to 1148, of which the frame is the last 104.
        first = qMin(offset, m_crc.previousStart());
        last = qMax(offset, m_crc.previousStart()) + total;
    }
    p = span(first, int(last - first), &available);
    if (available < offset + total - first)
        return false;
    p += offset - first;
    // Run over the frame with its own CRC at the end, the calculation leaves 0 for an intact
    // frame.
    if (m_crc.frameCrc(offset, p, total, first, first + available) != 0)
        return false;
    frame->kind = isLong ? PlaybackFrame::LongBinary : PlaybackFrame::ShortBinary;
    frame->length = total;
    frame->binaryId = readU16(p + 4);
    if (isLong && total >= kLongHeaderBytes) {
        const quint16 week = readU16(p + 14);
        const quint32 ms = readU32(p + 16);
        frame->hasTime = true;
        frame->timeUnknown = uchar(p[13]) == kTimeStatusUnknown;
        frame->zeroTime = week == 0 && ms == 0;
        frame->timeMs = quint64(week) * kMsPerWeek + ms;
    }
    return true;
}

bool CPlaybackFrameReader::textAt(qint64 offset, char start, PlaybackFrame* frame)
{
    int available = 0;
    const char* p = span(offset, kWindowBytes, &available);
    int newline = indexOf(p, available, '\n');
    // A second, longer look is worth it only if the window was full; a shorter one already ended
    // with the file.
    if (newline < 0 && available >= kWindowBytes) {
        p = span(offset, CGPSParser::kMaxTextFrameLength, &available);
        newline = indexOf(p, available, '\n');
    }
    if (newline < 0)
        return false;
    const int size = newline + 1;
    for (int i = 0; i < size; ++i) {
        if (!isTextHeaderChar(uchar(p[i])))
            return false;
    }
    if (!textNameAcceptable(start, p, size) || !textChecksumMatches(start, p, size))
        return false;
    frame->kind = start == '#' ? PlaybackFrame::Ascii
                               : (start == '%' ? PlaybackFrame::ShortAscii : PlaybackFrame::Nmea);
    frame->length = size;
    if (start != '#')
        return true;
    const int semicolon = indexOf(p, size, ';');
    const QByteArray header(p + 1, (semicolon >= 0 ? semicolon : size) - 1);
    const QList<QByteArray> fields = header.split(',');
    if (fields.size() < kTimedFieldCount) {
        qCDebug(lcConnection) << "Ascii header incomplete...";
        return true;
    }
    setTextTime(fields, frame);
    return true;
}

// The framer's rule for '<' and '[' frames, applied to the frame handed on
// whole: through the prompt when one follows, else through the first CR LF.
bool CPlaybackFrameReader::abbreviatedAt(qint64 offset, PlaybackFrame* frame)
{
    int available = 0;
    const char* p = span(offset, kWindowBytes, &available);
    auto find = [&]() {
        const QByteArray held = QByteArray::fromRawData(p, available);
        const int crlf = held.indexOf("\r\n");
        const int open = held.indexOf('[');
        const int close = open >= 0 ? held.indexOf(']') : -1;
        bool hasPrompt = open >= 0 && close > open;
        // Brackets found beyond a foreign byte or a binary sync are no prompt of this text. The
        // length test keeps the look-ahead within the bytes held.
        for (int i = 0; hasPrompt && i <= close; ++i) {
            const uchar c = uchar(p[i]);
            if (!isAbbreviatedChar(c)
                || (c == 0xAA && available - i >= 3 && uchar(p[i + 1]) == 0x44
                    && (uchar(p[i + 2]) == 0x12 || uchar(p[i + 2]) == 0x13)))
                hasPrompt = false;
        }
        struct Result { int end; int open; int close; bool prompt; };
        if (crlf >= 0) {
            // A '[' at position 0 is the frame's own start and does not end it here.
            // "<OK\r\n[COM1]" has its brackets at 5 and 10 and is 11 long; without the prompt it
            // would be 5.
            const bool endsAtPrompt = open > 0 && hasPrompt;
            return Result{endsAtPrompt ? close + 1 : crlf + 2, open, close, endsAtPrompt};
        }
        if (hasPrompt)
            return Result{close + 1, open, close, true};
        return Result{-1, open, close, false};
    };
    auto found = find();
    if (found.end < 0 && available >= kWindowBytes) {
        p = span(offset, CGPSParser::kMaxTextFrameLength, &available);
        found = find();
    }
    if (found.end < 0)
        return false;
    // find checks characters only up to a closing bracket, so a frame ended by CR LF is checked
    // here.
    for (int i = 0; i < found.end; ++i) {
        if (!isAbbreviatedChar(uchar(p[i])))
            return false;
    }
    frame->kind = PlaybackFrame::Abbreviated;
    frame->length = found.end;
    if (!found.prompt || p[0] != '<')
        return true;
    // The header is the first line. Its second word must equal the prompt's text, as in "<BESTPOS
    // COM1 ..." before "[COM1]", before the week and seconds are read from it.
    int lineEnd = 0;
    while (lineEnd < found.end && p[lineEnd] != '\r' && p[lineEnd] != '\n')
        ++lineEnd;
    const QList<QByteArray> fields = QByteArray(p, lineEnd).split(' ');
    const QByteArray prompt(p + found.open + 1, found.close - found.open - 1);
    if (fields.size() >= kTimedFieldCount && fields.at(1) == prompt)
        setTextTime(fields, frame);
    return true;
}

bool CPlaybackFrameReader::nextFrame(qint64 from, qint64 maxScanBytes, PlaybackFrame* frame,
                                     qint64* scannedTo)
{
    const qint64 limit = maxScanBytes < 0 ? std::numeric_limits<qint64>::max() : from + maxScanBytes;
    qint64 pos = from;
    while (pos < limit) {
        int available = 0;
        const char* p = span(pos, 1, &available);
        if (available <= 0)
            break;
        // The limit bounds where a frame starts, not where it ends: one starting at the last byte
        // before it is still returned whole.
        const int n = int(qMin<qint64>(available, limit - pos));
        int i = 0;
        while (i < n && !isStartByte(p[i]))
            ++i;
        if (i == n) {
            pos += n;
            continue;
        }
        if (frameAt(pos + i, frame))
            return true;
        // Goes on one byte after the failed start rather than past its claimed length, since a
        // real frame may begin inside. frameAt may have refilled the buffer, so span is asked
        // again.
        pos += i + 1;
    }
    if (scannedTo)
        *scannedTo = qMin(pos, limit);
    return false;
}

bool CPlaybackFrameReader::previousFrame(qint64 before,
                                         const std::function<bool(const PlaybackFrame&)>& accept,
                                         PlaybackFrame* frame)
{
    qint64 windowEnd = before;
    while (windowEnd > 0) {
        const qint64 windowStart = qMax<qint64>(0, windowEnd - kWindowBytes);
        // Copied, because frameAt may refill the buffer while this loop is still reading. The
        // window limits only start bytes; a frame may run on beyond its end.
        const QByteArray window = rawBytes(windowStart, int(windowEnd - windowStart));
        for (int i = window.size() - 1; i >= 0; --i) {
            if (!isStartByte(window.at(i)))
                continue;
            if (frameAt(windowStart + i, frame) && frame->end() <= before && accept(*frame))
                return true;
        }
        windowEnd = windowStart;
    }
    return false;
}
