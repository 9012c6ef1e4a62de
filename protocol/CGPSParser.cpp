#include "CGPSParser.h"

#include <cstring>

#include <QtEndian>

#include "CCRC32.h"
#include "CGPSParserBuffers.h"
#include "CMessageDatabase.h"

namespace {

constexpr int kLongHeaderFrameOverhead = 32;   // 28-byte header + CRC
constexpr int kShortHeaderFrameOverhead = 16;  // 12-byte header + CRC
constexpr int kBinaryLengthKnownAt = 10;       // bytes needed to read id and length
constexpr int kAsciiNameAt = 34;
constexpr int kShortTextNameAt = 20;
constexpr int kMaxKnownNameLength = 32;

inline quint16 readU16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

inline quint32 readU32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

inline bool isSyncAt(const char* p, unsigned char third)
{
    return uchar(p[0]) == 0xAA && uchar(p[1]) == 0x44 && uchar(p[2]) == third;
}

// Bytes that may begin a frame; 0xAA only together with the rest of a sync.
struct StartTable
{
    bool start[256] = {};
    constexpr StartTable()
    {
        start[0xAA] = start[uchar('#')] = start[uchar('%')] = start[uchar('$')] = true;
        start[uchar('<')] = start[uchar('[')] = true;
    }
};
constexpr StartTable kStartBytes;

inline bool isTextHeaderChar(uchar c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || (c >= 0x20 && c <= 0x7E);
}

// Latin-1 printable bytes, CR and LF.
inline bool isAbbreviatedChar(uchar c)
{
    return c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c != 0xAD);
}

int lastIndexOf(const char* p, int size, char c)
{
    for (int i = size - 1; i >= 0; --i) {
        if (p[i] == c)
            return i;
    }
    return -1;
}

int indexOf(const char* p, int size, char c, int from = 0)
{
    if (from >= size)
        return -1;
    const void* hit = memchr(p + from, c, size_t(size - from));
    return hit ? int(static_cast<const char*>(hit) - p) : -1;
}

// Character check and name rule of '#', '%' and '$' frames over the bytes
// held so far. `scanPosition` and `name` persist while the frame grows.
bool textHeaderCheck(bool isAscii, bool isShortAscii, const char* frame, int size,
                     int& scanPosition, QString& name)
{
    for (int i = scanPosition; i < size; ++i) {
        if (!isTextHeaderChar(uchar(frame[i])))
            return false;
    }
    scanPosition = size;
    const int nameAt = isAscii ? kAsciiNameAt : kShortTextNameAt;
    if (!name.isEmpty() || size < nameAt)
        return true;

    if (isAscii) {
        int end = size;
        const int semicolon = indexOf(frame, size, ';', 1);
        if (semicolon >= 0)
            end = semicolon;
        const int comma = indexOf(frame, end, ',', 1);
        if (comma >= 0)
            end = comma;
        if (end <= 1)
            return false;
        name = QString::fromLatin1(frame + 1, end - 1);
        return true;
    }
    const int comma = indexOf(frame, size, ',', 1);
    if (comma < 0)
        return false;
    int pieceLength = comma - 1;
    if (isShortAscii && pieceLength > 0)
        --pieceLength;   // the format letter
    if (pieceLength > 0)
        name = QString::fromLatin1(frame + 1, pieceLength);
    return true;
}

bool textChecksumMatches(bool isNmea, const char* frame, int size)
{
    const int star = lastIndexOf(frame, size, '*');
    if (star <= 0)
        return false;
    bool ok = false;
    if (isNmea) {
        uchar sum = 0;
        for (int i = 1; i < star; ++i)
            sum ^= uchar(frame[i]);
        const QByteArray digits(frame + star + 1, qMin(2, size - star - 1));
        const uint expected = digits.toUInt(&ok, 16);
        return ok && expected == sum;
    }
    const quint32 crc = CCRC32::compute(frame + 1, star - 1);
    const QByteArray digits = QByteArray(frame + star + 1, size - star - 1).trimmed();
    const uint expected = digits.toUInt(&ok, 16);
    return ok && expected == crc;
}

bool abbreviatedCharCheck(const QByteArray& frame, int& scanPosition)
{
    const int size = frame.size();
    for (int i = qMin(scanPosition, size); i < size; ++i) {
        if (!isAbbreviatedChar(uchar(frame.at(i))))
            return false;
    }
    scanPosition = size;
    return true;
}

// True when bytes 0..last are all abbreviated text and none begins a binary
// frame: a prompt found past such a byte belongs to a later frame.
bool isAbbreviatedTextUpTo(const QByteArray& held, int last)
{
    const char* p = held.constData();
    const int size = held.size();
    for (int i = 0; i <= last; ++i) {
        const uchar c = uchar(p[i]);
        if (!isAbbreviatedChar(c))
            return false;
        if (c == 0xAA && size - i >= 3 && (isSyncAt(p + i, 0x12) || isSyncAt(p + i, 0x13)))
            return false;
    }
    return true;
}

QString abbreviatedName(const QByteArray& frame)
{
    if (!frame.startsWith('<'))
        return {};
    const QList<QByteArray> pieces = frame.mid(1).split(' ');
    if (pieces.size() < 2)
        return {};
    const QString first = QString::fromLatin1(pieces.first());
    const bool known = !first.isEmpty() && first.size() <= kMaxKnownNameLength
                       && CMessageDatabase::messageIdByName(first) != 0;
    return known ? first : QStringLiteral("INVALID");
}

} // namespace

CGPSParser::CGPSParser(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<MessageType>("MessageType");
    qRegisterMetaType<QByteArray*>("QByteArray*");
}

CGPSParser::~CGPSParser()
{
    resetBuffers();
}

void CGPSParser::resetBuffers()
{
    for (auto& b : m_buffers) {
        delete b;
        b = nullptr;
    }
}

int CGPSParser::heldByteCount() const
{
    int held = m_leftover.size();
    for (const CGPSParserMemStruct* b : m_buffers) {
        if (b)
            held += b->data.size();
    }
    return held;
}

CGPSParserMemStruct* CGPSParser::buffer(Kind kind)
{
    CGPSParserMemStruct*& b = m_buffers[kind];
    if (!b) {
        switch (kind) {
        case kLongBinary: b = new CGPSParserBinaryBuffer; break;
        case kShortBinary: b = new CGPSParserCompressedBinaryBuffer; break;
        case kAscii: b = new CGPSParserASCIIBuffer; break;
        case kShortAscii: b = new CGPSParserCompressedASCIIBuffer; break;
        case kNmea: b = new CGPSParserNMEAASCIIBuffer; break;
        case kAbbreviated:
        case kKindCount: b = new CGPSParserABBASCIIBuffer; break;
        }
    }
    return b;
}

int CGPSParser::activeKind() const
{
    for (int k = 0; k < kKindCount; ++k) {
        if (m_buffers[k] && m_buffers[k]->inProgress)
            return k;
    }
    return -1;
}

int CGPSParser::findFrameStart(const QByteArray& data, int from, Kind* kind) const
{
    const char* p = data.constData();
    const int size = data.size();
    for (int i = from; i < size; ++i) {
        const uchar c = uchar(p[i]);
        if (!kStartBytes.start[c])
            continue;
        switch (c) {
        case 0xAA:
            if (size - i >= 3) {
                if (isSyncAt(p + i, 0x12)) { *kind = kLongBinary; return i; }
                if (isSyncAt(p + i, 0x13)) { *kind = kShortBinary; return i; }
            }
            break;
        case '#': *kind = kAscii; return i;
        case '%': *kind = kShortAscii; return i;
        case '$': *kind = kNmea; return i;
        default: *kind = kAbbreviated; return i;   // '<' or '['
        }
    }
    return -1;
}

// Without a frame start only the tail that may still become a binary sync
// (0xAA, or 0xAA 0x44) is worth keeping; everything else is noise.
void CGPSParser::keepLeftover(const QByteArray& data, int from)
{
    m_leftover.clear();
    const int size = data.size();
    const char* p = data.constData();
    if (size - from >= 2 && uchar(p[size - 2]) == 0xAA && uchar(p[size - 1]) == 0x44)
        m_leftover = data.right(2);
    else if (size - from >= 1 && uchar(p[size - 1]) == 0xAA)
        m_leftover = data.right(1);
}

void CGPSParser::receivePacket(const QByteArray& packet, int offset)
{
    QByteArray data;
    int pos = 0;
    if (activeKind() >= 0) {
        data = packet;
    } else {
        if (m_leftover.isEmpty()) {
            data = packet;
        } else {
            data = m_leftover;
            data.append(packet);
            m_leftover.clear();
        }
        pos = qBound(0, offset, data.size());
    }

    // One loop over everything that follows a finished or dropped frame, so
    // a chunk holding thousands of frames costs no extra stack.
    int unconsumedFrom = 0;
    for (;;) {
        const int active = activeKind();
        Kind kind = Kind(active);
        if (active < 0) {
            const int start = findFrameStart(data, pos, &kind);
            if (start < 0) {
                keepLeftover(data, unconsumedFrom);
                return;
            }
            pos = start;
            buffer(kind)->reset();
        } else if (pos >= data.size()) {
            return;
        }
        switch (kind) {
        case kLongBinary:
        case kShortBinary: feedBinary(kind, data, pos); break;
        case kAscii:
        case kShortAscii:
        case kNmea: feedText(kind, data, pos); break;
        default: feedAbbreviated(data, pos); break;
        }
        unconsumedFrom = pos;
    }
}

bool CGPSParser::emitBinaryIfValid(const char* frame, int size, int messageId)
{
    const quint32 stored = readU32(frame + size - 4);
    if (CCRC32::compute(frame, size - 4) != stored)
        return false;
    emit routeToBrokerage(new QByteArray(frame, size), messageId, eBinaryMessage);
    return true;
}

void CGPSParser::startBinary(Kind kind, QByteArray& data, int& pos)
{
    auto* b = static_cast<CGPSParserBinaryBufferBase*>(buffer(kind));
    const char* p = data.constData() + pos;
    const int available = data.size() - pos;
    if (available < kBinaryLengthKnownAt) {
        b->data = QByteArray(p, available);
        b->headerIncomplete = true;
        b->inProgress = true;
        pos = data.size();
        return;
    }
    const bool isLong = kind == kLongBinary;
    const int bodyLength = isLong ? readU16(p + 8) : uchar(p[3]);
    const int messageId = readU16(p + 4);
    if (bodyLength > kMaxBinaryBodyLength) {
        pos += 3;   // not a frame: look again right after the sync bytes
        return;
    }
    const int total = bodyLength + (isLong ? kLongHeaderFrameOverhead : kShortHeaderFrameOverhead);
    if (available >= total) {
        // A bad CRC resumes right after the sync bytes, so a corrupted length
        // field cannot hide the good frames it claimed.
        pos += emitBinaryIfValid(p, total, messageId) ? total : 3;
        return;
    }
    b->data = QByteArray(p, available);
    b->id = messageId;
    b->totalLength = total;
    b->missing = total - available;
    b->inProgress = true;
    pos = data.size();
}

void CGPSParser::feedBinary(Kind kind, QByteArray& data, int& pos)
{
    auto* b = static_cast<CGPSParserBinaryBufferBase*>(buffer(kind));
    if (!b->inProgress) {
        startBinary(kind, data, pos);
        return;
    }
    if (b->headerIncomplete) {
        QByteArray combined = b->data;
        combined.append(data.constData() + pos, data.size() - pos);
        if (combined.size() < kBinaryLengthKnownAt) {
            b->data = combined;
            pos = data.size();
            return;
        }
        b->reset();
        data = combined;
        pos = 0;
        startBinary(kind, data, pos);
        return;
    }
    const int available = data.size() - pos;
    if (available < b->missing) {
        b->data.append(data.constData() + pos, available);
        b->missing -= available;
        pos = data.size();
        return;
    }
    b->data.append(data.constData() + pos, b->missing);
    pos += b->missing;
    const QByteArray frame = b->data;
    const int messageId = b->id;
    b->reset();
    if (!emitBinaryIfValid(frame.constData(), frame.size(), messageId)) {
        QByteArray again = frame.mid(3);
        again.append(data.constData() + pos, data.size() - pos);
        data = again;
        pos = 0;
    }
}

bool CGPSParser::emitTextIfValid(Kind kind, const char* frame, int size, const QString& name)
{
    if (!textChecksumMatches(kind == kNmea, frame, size))
        return false;
    emit routeToBrokerage(new QByteArray(frame, size), name, eAsciiMessage);
    return true;
}

void CGPSParser::feedText(Kind kind, QByteArray& data, int& pos)
{
    auto* b = static_cast<CGPSParserTextBufferBase*>(buffer(kind));
    const bool isAscii = kind == kAscii;
    const bool isShortAscii = kind == kShortAscii;
    const char* p = data.constData() + pos;
    const int available = data.size() - pos;
    const int newline = indexOf(p, available, '\n');

    if (newline >= 0 && !b->inProgress) {
        // The whole frame is in this chunk: check it where it lies.
        const int size = newline + 1;
        int scan = 0;
        QString name;
        if (!textHeaderCheck(isAscii, isShortAscii, p, size, scan, name)) {
            b->reset();
            pos += 1;   // drop the start byte and rescan
            return;
        }
        b->reset();
        // A bad checksum resumes right after the start byte, so a sentence
        // that lost its line end does not take the next one with it.
        pos += emitTextIfValid(kind, p, size, name) ? size : 1;
        return;
    }

    const int take = newline >= 0 ? newline + 1 : available;
    b->data.append(p, take);
    pos += take;
    const bool passes = textHeaderCheck(isAscii, isShortAscii, b->data.constData(),
                                        b->data.size(), b->scanPosition, b->name)
                        && (newline >= 0 || b->data.size() <= kMaxTextFrameLength);
    if (!passes) {
        // Drop the first byte; what followed is scanned again, nothing is lost.
        QByteArray again = b->data.mid(1);
        again.append(data.constData() + pos, data.size() - pos);
        b->reset();
        data = again;
        pos = 0;
        return;
    }
    if (newline < 0) {
        b->inProgress = true;
        return;
    }
    const QByteArray frame = b->data;
    const QString name = b->name;
    b->reset();
    if (!emitTextIfValid(kind, frame.constData(), frame.size(), name)) {
        QByteArray again = frame.mid(1);
        again.append(data.constData() + pos, data.size() - pos);
        data = again;
        pos = 0;
    }
}

void CGPSParser::feedAbbreviated(QByteArray& data, int& pos)
{
    auto* b = static_cast<CGPSParserTextBufferBase*>(buffer(kAbbreviated));
    const int heldBefore = b->data.size();
    b->data.append(data.constData() + pos, data.size() - pos);
    pos = data.size();
    QByteArray& held = b->data;

    auto finish = [&](QByteArray rest) {
        b->reset();
        data = rest;
        pos = 0;
    };

    const int crlf = held.indexOf("\r\n", qMax(0, heldBefore - 1));
    const int open = held.indexOf('[');
    const int close = open >= 0 ? held.indexOf(']') : -1;
    const bool hasPrompt = open >= 0 && close > open && isAbbreviatedTextUpTo(held, close);
    if (crlf >= 0) {
        // A response or log followed by the receiver's prompt is one frame.
        const int end = (open > 0 && hasPrompt) ? close + 1 : crlf + 1;
        QByteArray rest = held.mid(end);
        held.truncate(end);
        if (!abbreviatedCharCheck(held, b->scanPosition)) {
            QByteArray again = held.mid(1);
            again.append(rest);
            finish(again);
            return;
        }
        QString name;
        if (!held.startsWith("<OK") && !held.startsWith("<ERROR"))
            name = abbreviatedName(held);
        auto* frame = new QByteArray(held);
        finish(rest);
        emit routeToBrokerage(frame, name, eAbbreviatedAsciiMessage);
        return;
    }
    if (hasPrompt) {
        // A bare prompt is a frame of its own.
        QByteArray rest = held.mid(close + 1);
        held.truncate(close + 1);
        auto* frame = new QByteArray(held);
        finish(rest);
        emit routeToBrokerage(frame, QString(), eAbbreviatedAsciiMessage);
        return;
    }
    if (abbreviatedCharCheck(held, b->scanPosition) && held.size() <= kMaxTextFrameLength) {
        b->inProgress = true;
        return;
    }
    finish(held.mid(1));
}
