#include "CGPSParser.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <QVarLengthArray>
#include <QtEndian>

#include "CCRC32.h"
#include "CMessageDatabase.h"

namespace {

constexpr int kLongHeaderFrameOverhead = 32;   // 28-byte header + CRC
constexpr int kShortHeaderFrameOverhead = 16;  // 12-byte header + CRC
constexpr int kBinaryLengthKnownAt = 10;       // bytes needed to read id and length
constexpr int kAsciiNameAt = 34;
constexpr int kShortTextNameAt = 20;
constexpr int kMaxKnownNameLength = 32;

inline bool isSyncAt(const char* p, unsigned char third)
{
    return uchar(p[0]) == 0xAA && uchar(p[1]) == 0x44 && uchar(p[2]) == third;
}

// The kind of frame each byte may begin, plus one (0: none); 0xAA begins a
// long binary frame only together with the rest of a sync.
struct StartTable
{
    quint8 kind[256] = {};
    constexpr StartTable()
    {
        kind[0xAA] = 1;
        kind[uchar('#')] = 3;
        kind[uchar('%')] = 4;
        kind[uchar('$')] = 5;
        kind[uchar('<')] = kind[uchar('[')] = 6;
    }
};
constexpr StartTable kStartKinds;

inline bool isTextHeaderChar(uchar c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || (c >= 0x20 && c <= 0x7E);
}

// Latin-1 printable bytes, CR and LF.
inline bool isAbbreviatedChar(uchar c)
{
    return c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c != 0xAD);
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

// Whether the 8 bytes at `p` all lie in 0x20 to 0x7E, as nearly all of a
// text line does: a byte below 0x20 borrows into its top bit when 0x20 is
// taken from it, one above 0x7E has it set or sets it when 1 is added.
inline bool allPrintable(const char* p)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    quint64 word;
    memcpy(&word, p, sizeof word);
    return ((((word - 0x20 * kOnes) & ~word) | (word + kOnes) | word) & (0x80 * kOnes)) == 0;
}

// The first of the `count` bytes at `p` for which `bad(i)` holds, or -1;
// 8 bytes at a time where they are all printable (no bad byte is).
template <typename Bad>
qint64 firstBad(const char* p, qint64 count, Bad bad)
{
    for (qint64 i = 0; i < count; ++i) {
        if (i + 8 <= count && allPrintable(p + i))
            i += 7;
        else if (bad(i))
            return i;
    }
    return -1;
}

// XOR of the `count` bytes at `p`, eight at a time.
uchar xorOf(const char* p, qint64 count)
{
    quint64 sum = 0;
    qint64 i = 0;
    for (quint64 word; i + 8 <= count; i += 8) {
        memcpy(&word, p + i, sizeof word);
        sum ^= word;
    }
    for (; i < count; ++i)
        sum ^= uchar(p[i]);
    sum ^= sum >> 32;
    sum ^= sum >> 16;
    return uchar(sum ^ (sum >> 8));
}

// The `count` bytes at `p` read as QByteArray::toUInt(16) reads them: the
// usual checksum, digits and white space behind them, without making a
// byte array; signs, prefixes and leading blanks by Qt.
bool readHex(const char* p, int count, uint* value)
{
    const auto [end, error] = std::from_chars(p, p + count, *value, 16);
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    bool ok = error == std::errc() && std::all_of(end, p + count, blank);
    if (!ok)
        *value = QByteArray(p, count).toUInt(&ok, 16);
    return ok;
}

} // namespace

CGPSParser::CGPSParser(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<MessageType>("MessageType");
}

CGPSParser::~CGPSParser()
{
    resetBuffers();
}

void CGPSParser::resetBuffers()
{
    // A claim still waiting is a partial frame: its bytes and the frames held
    // behind it go with it.
    if (m_active >= 0 || m_waitingClaims > 0)
        m_held = m_scanFrom = m_base + m_window.size();
    m_heldFrames.clear();
    forgetClaims();
    m_active = -1;
    m_deferred = false;
}

void CGPSParser::finishStream()
{
    // The body behind a lone claim waits unscanned while the claim may still
    // hold; no byte comes now, so it cannot, and the frames in that body are
    // found before they go out.
    if (m_deferred) {
        const qint64 end = m_base + m_window.size();
        m_deferred = false;
        m_deferFloor = end;
        scan(m_scanFrom, end);
    }
    forgetClaims();
    releaseHeldFrames();
    m_held = m_scanFrom = m_base + m_window.size();
    resetBuffers();
}

template <typename Finder>
Q_ALWAYS_INLINE qint64 CGPSParser::nextHit(NextHit& memo, qint64 from, qint64 limit, Finder find) const
{
    if (from >= limit)
        return -1;
    if (memo.from <= from) {
        if (memo.hit >= from)
            return memo.hit < limit ? memo.hit : -1;
        if (memo.hit < 0 && memo.to >= from) {
            if (limit <= memo.to)
                return -1;
            memo.hit = find(memo.to, limit);
            memo.to = limit;
            return memo.hit;
        }
    }
    memo.from = from;
    memo.to = limit;
    memo.hit = find(from, limit);
    return memo.hit;
}

Q_ALWAYS_INLINE qint64 CGPSParser::findFrameStart(qint64 from, qint64 end, Kind* kind) const
{
    static_assert(kShortBinary == 1 && kAscii == 2 && kShortAscii == 3 && kNmea == 4 && kAbbreviated == 5,
                  "kStartKinds holds the kinds in this order");
    const char* p = m_window.constData();
    const qint64 size = end - m_base;
    for (qint64 i = from - m_base; i < size; ++i) {
        const int k = kStartKinds.kind[uchar(p[i])];
        if (k == 0)
            continue;
        if (k > 1) {
            *kind = Kind(k - 1);
            return m_base + i;
        }
        if (size - i >= 3 && p[i + 1] == 0x44 && (p[i + 2] == 0x12 || p[i + 2] == 0x13)) {
            *kind = p[i + 2] == 0x12 ? kLongBinary : kShortBinary;
            return m_base + i;
        }
    }
    return -1;
}

// The first binary sync whose three bytes lie in [from, limit), or -1.
qint64 CGPSParser::findSync(qint64 from, qint64 limit) const
{
    const char* p = m_window.constData();
    for (qint64 i = from - m_base; i + 2 < limit - m_base; ++i) {
        const void* hit = memchr(p + i, char(0xAA), size_t(limit - m_base - 2 - i));
        if (!hit)
            return -1;
        i = static_cast<const char*>(hit) - p;
        if (isSyncAt(p + i, 0x12) || isSyncAt(p + i, 0x13))
            return m_base + i;
    }
    return -1;
}

// Without a frame start only the tail that may still become a binary sync
// (0xAA, or 0xAA 0x44) is worth keeping; everything else is noise.
void CGPSParser::keepLeftover(qint64 from, qint64 end)
{
    m_scanFrom = end;
    if (end - from >= 2 && uchar(*at(end - 2)) == 0xAA && uchar(*at(end - 1)) == 0x44)
        m_scanFrom = end - 2;
    else if (end - from >= 1 && uchar(*at(end - 1)) == 0xAA)
        m_scanFrom = end - 1;
}

void CGPSParser::receivePacket(const QByteArray& packet, int offset)
{
    if (packet.isEmpty() && (m_active >= 0 || m_waitingClaims > 0))
        return;

    // The window starts with the held bytes. Consumed bytes in front of them
    // are only moved out once they outnumber the held ones, so a frame that
    // grows over many chunks is not copied again for each chunk.
    const qint64 consumed = m_held - m_base;
    if (m_window.size() == consumed) {
        m_window = packet;
        m_base = m_held;
    } else {
        if (consumed >= m_window.size() - consumed) {
            // Kept from a register point of the chain, so that its
            // registers stay valid for the bytes that remain.
            const qint64 from = qMax(m_base, m_chain.keepFrom(m_held));
            m_window.remove(0, int(from - m_base));
            m_base = from;
        }
        m_window.append(packet);
    }
    const qint64 end = m_base + m_window.size();

    // Claims whose bytes are all in are settled before the new bytes are
    // scanned, as a scan of the whole stream at once would have judged each
    // before looking behind its sync.
    const bool restarted = settleDueClaims(end);
    if (m_deferred) {
        // Settled true, the scan goes on at its end; settled false, or
        // followed by a sync that may prove it false, behind its sync over
        // every byte held, as if it had never been deferred.
        if (m_waitingClaims > 0 && findSync(qMax(m_scanFrom, end - packet.size() - 2), end) < 0)
            return;
        m_deferred = false;
        if (!restarted)
            m_deferFloor = end;
    }
    scan(m_active >= 0 ? m_frameStart
                       : m_scanFrom + (restarted ? 0 : qBound<qint64>(0, offset, end - m_scanFrom)),
         end);
}

void CGPSParser::scan(qint64 pos, qint64 end)
{
    qint64 unconsumedFrom = m_scanFrom;

    // One loop over everything that follows a finished or dropped frame, so
    // a chunk holding thousands of frames costs no extra stack. Dropping a
    // first byte moves the scan one byte on; nothing is copied for it.
    for (int current = m_active;;) {
        Kind kind = Kind(current);
        qint64 start = m_frameStart;
        if (current < 0) {
            start = findFrameStart(pos, end, &kind);
            if (start < 0) {
                keepLeftover(unconsumedFrom, end);
                break;
            }
            m_nameBasis = 0;   // buffers are idle and reset between frames
        }
        qint64 next = start + 1;
        Outcome outcome = kDone;
        switch (kind) {
        case kLongBinary:
        case kShortBinary: outcome = binaryStep(kind, start, end, &next); break;
        case kAscii:
        case kShortAscii:
        case kNmea: outcome = textStep(kind, start, end, &next); break;
        default: outcome = abbreviatedStep(start, end, &next); break;
        }
        if (outcome == kWaits) {
            m_active = kind;
            m_frameStart = m_scanFrom = start;
            break;
        }
        m_active = current = -1;
        if (m_deferred) {
            m_scanFrom = next;
            break;
        }
        pos = unconsumedFrom = next;
    }
    m_held = m_waitingClaims > 0 ? qMin(m_claims[m_claimHead] >> 1, m_scanFrom) : m_scanFrom;
}

Q_ALWAYS_INLINE CGPSParser::Outcome CGPSParser::binaryStep(Kind kind, qint64 start, qint64 end, qint64* next)
{
    const char* p = at(start);
    const qint64 available = end - start;
    if (available < kBinaryLengthKnownAt)
        return kWaits;
    const bool isLong = kind == kLongBinary;
    const int headerLength = isLong ? kLongHeaderFrameOverhead - 4 : kShortHeaderFrameOverhead - 4;
    const int total = (isLong ? qFromLittleEndian<quint16>(p + 8) : uchar(p[3])) + headerLength + 4;
    // A claim not yet complete, or a bad CRC, goes on right after the sync
    // bytes, so a corrupted length field cannot hide the good frames it claimed.
    *next = start + 3;
    if (available < total) {
        enterClaim(start, total);
        // A lone claim is mostly a true frame that a piece cuts: what its
        // body would give is dropped once it holds. So the scan behind it
        // waits while no binary sync, the only thing that could prove it
        // false, turns up. Bytes scanned late once are never deferred again,
        // so false claims cost at most one more scan of each byte.
        m_deferred = m_waitingClaims == 1 && start >= m_deferFloor && findSync(*next, end) < 0;
        return kDone;
    }
    if (m_chain.frameValid(start, total, m_window.constData(), m_base, end)) {
        binaryFrameVerified(start, total, qFromLittleEndian<quint16>(p + 4));
        *next = start + total;
    }
    return kDone;
}

// Character check and name rule of '#', '%' and '$' frames, then the
// checksum once the line end is there. The name is read from the bytes held
// when the frame first reached the name's size.
CGPSParser::Outcome CGPSParser::textStep(Kind kind, qint64 start, qint64 end, qint64* next)
{
    *next = start + 1;   // unless it completes: drop the start byte and rescan
    // Most false starts fail on the byte after them (every check below would).
    if (end - start > 1 && !isTextHeaderChar(uchar(at(start)[1])))
        return kDone;
    const qint64 newline = nextHit(m_newline, start, end, findByte('\n'));
    const qint64 frameEnd = newline >= 0 ? newline + 1 : end;
    const qint64 bad = nextHit(m_badTextChar, start, frameEnd, [this](qint64 from, qint64 limit) {
        const char* p = at(from);
        const qint64 hit = firstBad(p, limit - from, [p](qint64 i) { return !isTextHeaderChar(uchar(p[i])); });
        return hit < 0 ? hit : from + hit;
    });
    if (bad >= 0)
        return kDone;

    const qint64 size = frameEnd - start;
    const int nameAt = kind == kAscii ? kAsciiNameAt : kShortTextNameAt;
    if (m_nameBasis == 0 && size >= nameAt)
        m_nameBasis = size;
    if (m_nameBasis > 0) {
        if (kind == kAscii) {
            const char second = at(start)[1];
            if (second == ';' || second == ',')
                return kDone;   // the name would be empty
        } else if (nextHit(m_comma, start + 1, start + m_nameBasis, findByte(',')) < 0) {
            // Without a line end and a ',' up to the end, every later '%' or
            // '$' that still reaches the name's size fails the same way.
            if (newline < 0 && m_nameBasis == size)
                *next = skipRejectedStarts(start + 1, end - nameAt + 1, "#<[");
            return kDone;
        }
    }
    // A line longer than the limit is no frame, whether or not its end is
    // there yet, so the pieces it came in do not matter. Every later '#',
    // '%' or '$' that lies more than the limit before the same end fails the
    // same way (same characters), so the scan goes on at the first other
    // start or where the limit is met.
    if (size > kMaxTextFrameLength) {
        *next = skipRejectedStarts(start + 1, frameEnd - kMaxTextFrameLength, "<[");
        return kDone;
    }
    if (newline < 0)
        return kWaits;
    // A bad checksum resumes right after the start byte, so a sentence that
    // lost its line end does not take the next one with it.
    if (!textChecksumMatches(kind, start, newline))
        return kDone;
    deliver(QByteArray(at(start), int(size)), 0, textName(kind, start, m_nameBasis), eAsciiMessage,
            start);
    *next = frameEnd;
    return kDone;
}

// The first position in [from, limit) holding one of `stops`, or `limit`.
qint64 CGPSParser::skipRejectedStarts(qint64 from, qint64 limit, const char* stops) const
{
    bool stop[256] = {};
    for (const char* c = stops; *c; ++c)
        stop[uchar(*c)] = true;
    for (qint64 i = from; i < limit; ++i) {
        if (stop[uchar(*at(i))])
            return i;
    }
    return qMax(from, limit);
}

// An ASCII name ends at the first ';' or ',', a short or NMEA one at the
// first ',' (less the short log's format letter); none past `basis` counts.
QString CGPSParser::textName(Kind kind, qint64 start, int basis) const
{
    const char* frame = at(start);
    const auto stop = [frame, basis](char c) {
        const void* hit = basis > 1 ? memchr(frame + 1, c, size_t(basis - 1)) : nullptr;
        return hit ? int(static_cast<const char*>(hit) - frame) : basis;
    };
    const int end = kind == kAscii ? qMin(stop(';'), stop(',')) : stop(',');
    if (kind != kAscii && end == basis)
        return {};
    const int length = end - (kind == kShortAscii ? 2 : 1);
    return basis > 0 && length > 0 ? QString::fromLatin1(frame + 1, length) : QString();
}

// The line's last '*' is found once for all the frame starts that share the
// line, and for each checksum the digits after it. The checksum of the bytes
// from a start up to the '*' comes from sums kept from the first start
// looked at: S(star) ^ S(start + 1), the CRC's taken on over the bytes between.
bool CGPSParser::textChecksumMatches(Kind kind, qint64 start, qint64 newline)
{
    LineSums& line = m_lineSums;
    if (line.line != newline || line.floor > start) {
        line = {newline, start, newline};
        while (line.star >= start && *at(line.star) != '*')
            --line.star;
    }
    // A frame needs a body: the checksum of no bytes at all is zero, and a
    // stray "#*0" inside other data would pass.
    if (line.star <= start + 1)
        return false;
    const bool byXor = kind == kNmea;
    const auto sumOver = [this, byXor](qint64 from, qint64 to, quint32 sum) {
        return byXor ? sum ^ xorOf(at(from), to - from) : CCRC32::compute(at(from), to - from, sum);
    };
    LineSums::Sum& sum = byXor ? line.byXor : line.byCrc;
    if (sum.start < 0 || sum.start > start) {
        sum = {start, sumOver(start + 1, line.star, 0)};
        const int digits = int(newline - line.star);
        sum.digitsOk = readHex(at(line.star + 1), byXor ? qMin(2, digits) : digits, &sum.digits);
    }
    sum.atStart = sumOver(sum.start + 1, start + 1, sum.atStart);
    sum.start = start;
    const quint32 upToStart = byXor ? sum.atStart : CCRC32::shiftZeros(sum.atStart, line.star - start - 1);
    return sum.digitsOk && sum.digits == (sum.atStar ^ upToStart);
}

// Whether a text frame that would be framed on its own, checksum and name
// rule met, starts after `start` and ends at the line feed at `newline`: an
// NMEA sentence, an ASCII or a short ASCII log. The line is looked at once
// for all the starts in it, from the first byte of its text on.
bool CGPSParser::textFrameStartsAfter(qint64 start, qint64 newline)
{
    LineSentence& found = m_lineSentence;
    if (found.line == newline && found.floor <= start)
        return found.start > start;
    found = {newline, start, -1};
    qint64 first = newline;
    while (first > start + 1 && isTextHeaderChar(uchar(*at(first - 1))))
        --first;
    for (qint64 i = first; i < newline; ++i) {
        const char c = *at(i);
        if (c != '$' && c != '#' && c != '%')
            continue;
        const qint64 size = newline + 1 - i;
        const bool named = c == '#' ? size < kAsciiNameAt || (at(i)[1] != ';' && at(i)[1] != ',')
                                    : size < kShortTextNameAt || memchr(at(i + 1), ',', kShortTextNameAt - 1);
        if (named && textChecksumMatches(c == '$' ? kNmea : kAscii, i, newline))
            found.start = i;
    }
    return found.start > start;
}

CGPSParser::Outcome CGPSParser::abbreviatedStep(qint64 start, qint64 end, qint64* next)
{
    *next = start + 1;   // unless it completes: drop the first byte and rescan
    // Most false starts fail on the byte after them: every frame end lies
    // past it, and every path below checks the characters up to the end.
    if (end - start > 1 && (!isAbbreviatedChar(uchar(at(start)[1])) || at(start)[1] == '\n'))
        return kDone;
    // The receiver ends its abbreviated lines in CR LF: a bare line feed
    // fails like a bad character, so a stray '<' or '[' before text whose
    // lines end in LF alone gives up there instead of waiting for a CR LF
    // and taking the lines behind it along.
    auto findBadChar = [this](qint64 from, qint64 limit) {
        const char* p = at(from);
        const bool hasPrevious = from > m_base;
        const qint64 hit = firstBad(p, limit - from, [p, hasPrevious](qint64 i) {
            const uchar c = uchar(p[i]);
            return !isAbbreviatedChar(c) || (c == '\n' && (i > 0 || hasPrevious) && p[i - 1] != '\r');
        });
        return hit < 0 ? hit : from + hit;
    };
    // `limit` is the last position that is followed by the whole pattern, plus one.
    auto findCrlf = [this](qint64 from, qint64 limit) {
        qint64 i = from - 1;
        while ((i = findByte('\r')(i + 1, limit)) >= 0 && *at(i + 1) != '\n') {}
        return i;
    };
    auto findSync = [this](qint64 from, qint64 limit) { return this->findSync(from, limit); };

    const qint64 crlf = nextHit(m_crlf, start, end - 1, findCrlf);
    const qint64 open = nextHit(m_open, start, end, findByte('['));
    const qint64 close = open >= 0 ? nextHit(m_close, start, end, findByte(']')) : -1;
    // The prompt counts when everything up to it is abbreviated text and no
    // binary frame begins before it.
    const bool hasPrompt = open >= 0 && close > open
                           && nextHit(m_badAbbreviatedChar, start, close + 1, findBadChar) < 0
                           && nextHit(m_sync, start, qMin(close + 1, end - 2), findSync) < 0;
    // A line, or a bare prompt, longer than the limit is no frame, as it is
    // not when it comes in pieces: a start waiting for it is given up there.
    // Every later '<' or '[' more than the limit before the same end fails too.
    const qint64 lineEnd = crlf >= 0 ? crlf + 1 : hasPrompt ? close + 1 : -1;
    if (lineEnd - start > kMaxTextFrameLength) {
        *next = skipRejectedStarts(start + 1, lineEnd - kMaxTextFrameLength, "#$%\xAA");
        return kDone;
    }
    if (crlf >= 0) {
        // A response or log followed by the receiver's prompt is one frame.
        const qint64 frameEnd = (open > start && hasPrompt) ? close + 1 : crlf + 1;
        if (nextHit(m_badAbbreviatedChar, start, frameEnd, findBadChar) >= 0)
            return kDone;
        // A verified text frame inside proves the candidate false, as a
        // stray '<' or '[' in other makers' data would otherwise swallow it.
        if (textFrameStartsAfter(start, crlf + 1))
            return kDone;
        QByteArray frame(at(start), int(frameEnd - start));
        QString name;
        if (!frame.startsWith("<OK") && !frame.startsWith("<ERROR"))
            name = abbreviatedName(frame);
        *next = frameEnd;
        deliver(std::move(frame), 0, name, eAbbreviatedAsciiMessage, start);
        return kDone;
    }
    if (hasPrompt) {
        // A bare prompt is a frame of its own.
        *next = close + 1;
        deliver(QByteArray(at(start), int(close + 1 - start)), 0, QString(), eAbbreviatedAsciiMessage,
                start);
        return kDone;
    }
    if (nextHit(m_badAbbreviatedChar, start, end, findBadChar) >= 0)
        return kDone;
    if (end - start <= kMaxTextFrameLength)
        return kWaits;
    // Without a '[' or without a ']' no later start has a prompt either, so
    // every later '<' or '[' more than the limit before the end fails the
    // same way; text starts and binary syncs are still looked at.
    if (open < 0 || nextHit(m_close, start, end, findByte(']')) < 0)
        *next = skipRejectedStarts(start + 1, end - kMaxTextFrameLength, "#$%\xAA");
    return kDone;
}

void CGPSParser::deliver(QByteArray packet, int id, const QString& name, MessageType type, qint64 start)
{
    if (m_waitingClaims > 0)
        m_heldFrames.push_back({std::move(packet), id, name, type, start});
    else if (type == eBinaryMessage)
        emit routeToBrokerage(packet, id, type);
    else
        emit routeToBrokerage(packet, name, type);
}

// A verified binary frame cannot lie inside a true body, unless it is that
// body exactly: every other claim it lies in is false.
void CGPSParser::binaryFrameVerified(qint64 start, int total, int id)
{
    QByteArray frame(at(start), total);
    if (m_waitingClaims == 0) {   // as in a clean stream: nothing to settle
        deliver(std::move(frame), id, QString(), eBinaryMessage, start);
        return;
    }
    // The claim it is the body of starts a header before it, waits, and
    // ends right behind it with its own CRC.
    qint64 carrying = -1;
    for (const bool isLong : {true, false}) {
        const int header = isLong ? kLongHeaderFrameOverhead - 4 : kShortHeaderFrameOverhead - 4;
        const qint64 at = start - header;
        const auto it = std::lower_bound(m_claims.begin() + qint64(m_claimHead), m_claims.end(), 2 * at);
        if (it != m_claims.end() && *it == 2 * at + 1
            && isSyncAt(this->at(at), isLong ? 0x12 : 0x13)
            && (isLong ? qFromLittleEndian<quint16>(this->at(at) + 8) : uchar(this->at(at)[3])) == total)
            carrying = at;
    }
    forgetClaims();
    if (carrying >= 0)
        enterClaim(carrying, total + int(start - carrying) + 4);
    releaseHeldFrames();
    deliver(std::move(frame), id, QString(), eBinaryMessage, start);
}

// Returns whether a claim held, so that the scan starts again at its end.
bool CGPSParser::settleDueClaims(qint64 end)
{
    // No waiting claim ends before the floor: a piece short of it completes none.
    if (m_dueCount == 0 || end < m_dueEndFloor)
        return false;
    bool restarted = false;
    const qint64 last = end / kDueStretch;
    // The kept list is taken out while in use, so that a receiver of a
    // frame may even feed the parser again.
    std::vector<Due> due;
    due.swap(m_dueNow);
    for (bool again = m_dueCount > 0; again;) {
        again = false;
        due.clear();
        const qint64 from = qMax(qMax(m_dueFrom, m_dueEndFloor / kDueStretch), last - kDueRing + 1);
        for (qint64 stretch = from; m_dueCount > 0 && stretch <= last; ++stretch) {
            auto& entries = m_dueClaims[size_t(quint64(stretch) % kDueRing)];
            if ((stretch + 1) * kDueStretch <= end) {   // due in whole
                due.insert(due.end(), entries.begin(), entries.end());
                m_dueCount -= int(entries.size());
                entries.clear();
                continue;
            }
            auto kept = entries.begin();
            for (const Due& entry : entries) {
                if (entry.start + entry.total <= end)
                    due.push_back(entry);
                else
                    *kept++ = entry;
            }
            m_dueCount -= int(entries.end() - kept);
            entries.erase(kept, entries.end());
        }
        // Judged together, before any goes out: a claim's verdict rests on
        // its bytes alone, which it keeps while it waits. The false ones are
        // marked settled; the claims before the first waiting one, and the
        // frames held behind them, go when a true one is met or all are.
        if (due.empty())
            break;
        QVarLengthArray<bool, 1024> valid(int(due.size()));
        m_chain.framesValid(due.data(), int(due.size()), m_window.constData(), m_base, end, valid.data());
        for (size_t i = 0; i < due.size(); ++i) {
            const Due& claim = due[i];
            const qint64 index = qint32(claim.tag - quint32(m_firstClaim));
            if (index < 0)
                continue;   // dropped meanwhile (a receiver of a frame reset the parser)
            if (!valid[int(i)]) {
                m_claims[m_claimHead + size_t(index)] &= ~qint64(1);
                --m_waitingClaims;
                continue;
            }
            releaseSettledClaims();
            if (qint32(claim.tag - quint32(m_firstClaim)) < 0)
                continue;
            // What was framed behind its sync lies inside it.
            while (!m_heldFrames.empty() && m_heldFrames.back().start > claim.start)
                m_heldFrames.pop_back();
            m_active = -1;
            m_scanFrom = claim.start + claim.total;
            restarted = true;
            binaryFrameVerified(claim.start, claim.total, qFromLittleEndian<quint16>(at(claim.start) + 4));
            // That settled every other claim, but the one it may be the body
            // of, which is looked for again.
            again = true;
            break;
        }
        if (!again)
            releaseSettledClaims();
    }
    m_dueFrom = last;
    m_dueEndFloor = end + 1;
    due.clear();
    m_dueNow.swap(due);
    return restarted;
}

// Lets the settled claims before the first waiting one go, with the frames held behind them.
void CGPSParser::releaseSettledClaims()
{
    size_t head = m_claimHead;
    while (head < m_claims.size() && !(m_claims[head] & 1))
        ++head;
    m_firstClaim += qint64(head - m_claimHead);
    m_claimHead = head;
    if (2 * m_claimHead >= m_claims.size()) {
        m_claims.erase(m_claims.begin(), m_claims.begin() + qint64(m_claimHead));
        m_claimHead = 0;
    }
    if (!m_heldFrames.empty())
        releaseHeldFrames();
}

// Emits the held frames that no claim lies before any more.
void CGPSParser::releaseHeldFrames()
{
    while (!m_heldFrames.empty()
           && (m_waitingClaims == 0 || m_heldFrames.front().start < (m_claims[m_claimHead] >> 1))) {
        const HeldFrame frame = std::move(m_heldFrames.front());
        m_heldFrames.pop_front();
        if (frame.type == eBinaryMessage)
            emit routeToBrokerage(frame.packet, frame.id, frame.type);
        else
            emit routeToBrokerage(frame.packet, frame.name, frame.type);
    }
}

void CGPSParser::forgetClaims()
{
    m_firstClaim += qint64(m_claims.size() - m_claimHead);
    m_claims.clear();
    m_claimHead = 0;
    for (auto& stretch : m_dueClaims) {
        if (m_dueCount == 0)
            break;
        m_dueCount -= int(stretch.size());
        stretch.clear();
    }
    m_waitingClaims = 0;
}

Q_ALWAYS_INLINE void CGPSParser::enterClaim(qint64 start, int total)
{
    if (m_dueClaims.empty())
        m_dueClaims.resize(kDueRing);
    const quint32 number = quint32(m_firstClaim + qint64(m_claims.size() - m_claimHead));
    // Made in place: an entry built aside would be read back whole before its parts are stored.
    m_dueClaims[size_t(quint64(start + total) / kDueStretch % kDueRing)].emplace_back() = {start, total, number};
    m_dueEndFloor = m_dueCount++ == 0 ? start + total : qMin(m_dueEndFloor, start + total);
    m_claims.push_back(2 * start + 1);
    ++m_waitingClaims;
}
