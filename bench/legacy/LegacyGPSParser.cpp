// The framer as it stood at commit 2c481a0, before the claims were judged by
// one CRC chain: built into the framing and routing benches only, so that
// both framers are timed in the same run. Not product code.
#include "LegacyGPSParser.h"

#include <cstring>

#include <QtEndian>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "CCRC32.h"
#include "LegacyGPSParserBuffers.h"
#include "CMessageDatabase.h"

namespace LegacyFramer {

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

int indexOf(const char* p, int size, char c, int from = 0)
{
    if (from >= size)
        return -1;
    const void* hit = memchr(p + from, c, size_t(size - from));
    return hit ? int(static_cast<const char*>(hit) - p) : -1;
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
    for (const Captured& frame : qAsConst(m_captured))
        delete frame.packet;
}

void CGPSParser::resetBuffers()
{
    dropSpeculation();
    if (activeKind() >= 0)
        m_held = m_base + m_window.size();   // the partial frame's bytes go
    for (auto& b : m_buffers) {
        delete b;
        b = nullptr;
    }
}

int CGPSParser::heldByteCount() const
{
    return int(m_base + m_window.size() - m_held) + (m_speculation ? m_speculation->heldByteCount() : 0);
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


template <typename Finder>
qint64 CGPSParser::nextHit(NextHit& memo, qint64 from, qint64 limit, Finder find) const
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

namespace {

// The kind of frame the byte at `i` of `p` (of `size` bytes) begins, or -1.
Q_ALWAYS_INLINE int startKindAt(const char* p, qint64 i, qint64 size)
{
    switch (uchar(p[i])) {
    case 0xAA:
        if (size - i >= 3) {
            if (isSyncAt(p + i, 0x12))
                return 0;   // kLongBinary
            if (isSyncAt(p + i, 0x13))
                return 1;   // kShortBinary
        }
        return -1;
    case '#': return 2;     // kAscii
    case '%': return 3;     // kShortAscii
    case '$': return 4;     // kNmea
    case '<':
    case '[': return 5;     // kAbbreviated
    default: return -1;
    }
}

// A bit for each byte of the 16 (or, at the end, fewer) at `p` that may
// begin a frame. Noise and runs of false syncs put such a byte every few
// bytes, and a branch per byte would mostly mispredict.
Q_ALWAYS_INLINE unsigned startBytesMask(const char* p, qint64 available)
{
#ifdef __SSE2__
    if (available >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i text = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('#')),
                                                       _mm_cmpeq_epi8(block, _mm_set1_epi8('%'))),
                                          _mm_cmpeq_epi8(block, _mm_set1_epi8('$')));
        const __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('<')),
                                                        _mm_cmpeq_epi8(block, _mm_set1_epi8('['))),
                                           _mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xAA))));
        return unsigned(_mm_movemask_epi8(_mm_or_si128(text, other)));
    }
#endif
    unsigned bits = 0;
    for (int i = 0; i < qMin<qint64>(16, available); ++i)
        bits |= unsigned(kStartBytes.start[uchar(p[i])]) << i;
    return bits;
}

// For the 16 bytes at `p`, with at least 18 readable: a bit for each sync
// whose third byte is `ownThird` (in `own`), and for every other frame start
// (text, abbreviated, the other binary sync) in the answer. A 0xAA that does
// not begin a sync is neither.
Q_ALWAYS_INLINE unsigned syncAndStartMasks(const char* p, uchar ownThird, unsigned* own)
{
#ifdef __SSE2__
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const __m128i sync = _mm_and_si128(_mm_cmpeq_epi8(b0, _mm_set1_epi8(char(0xAA))),
                                       _mm_cmpeq_epi8(b1, _mm_set1_epi8(0x44)));
    const __m128i ownSync = _mm_and_si128(sync, _mm_cmpeq_epi8(b2, _mm_set1_epi8(char(ownThird))));
    const __m128i otherSync = _mm_and_si128(sync, _mm_cmpeq_epi8(b2, _mm_set1_epi8(char(ownThird ^ 0x01))));
    const __m128i text = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b0, _mm_set1_epi8('#')), _mm_cmpeq_epi8(b0, _mm_set1_epi8('%'))),
                     _mm_cmpeq_epi8(b0, _mm_set1_epi8('$'))),
        _mm_or_si128(_mm_cmpeq_epi8(b0, _mm_set1_epi8('<')), _mm_cmpeq_epi8(b0, _mm_set1_epi8('['))));
    *own = unsigned(_mm_movemask_epi8(ownSync));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(text, otherSync)));
#else
    unsigned ownBits = 0, other = 0;
    for (int i = 0; i < 16; ++i) {
        const int k = startKindAt(p, i, 18);
        const bool isOwn = k >= 0 && k <= 1 && uchar(p[i + 2]) == ownThird;
        ownBits |= unsigned(isOwn) << i;
        other |= unsigned(k >= 0 && !isOwn) << i;
    }
    *own = ownBits;
    return other;
#endif
}

// The first of the `count` bytes at `p` outside the text header character
// set, or -1; sixteen at a time where the processor has the instructions.
qint64 firstNonTextHeaderChar(const char* p, qint64 count)
{
    qint64 i = 0;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(0x1F)),
                                                _mm_cmplt_epi8(c, _mm_set1_epi8(0x7F)));
        // Tab, line feed and vertical tab (9 to 11), and carriage return.
        const __m128i controls = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(8)),
                                                            _mm_cmplt_epi8(c, _mm_set1_epi8(12))),
                                              _mm_cmpeq_epi8(c, _mm_set1_epi8('\r')));
        const unsigned bad = ~unsigned(_mm_movemask_epi8(_mm_or_si128(printable, controls))) & 0xFFFFu;
        if (bad)
            return i + __builtin_ctz(bad);
    }
#endif
    for (; i < count; ++i) {
        if (!isTextHeaderChar(uchar(p[i])))
            return i;
    }
    return -1;
}

// The first of the `count` bytes at `p` that no abbreviated frame holds, a
// line feed not after a carriage return among them, or -1. `p[-1]` is read
// when `hasPrevious`.
qint64 firstBadAbbreviatedChar(const char* p, qint64 count, bool hasPrevious)
{
    auto bad = [&](qint64 i) {
        const uchar c = uchar(p[i]);
        return !isAbbreviatedChar(c) || (c == '\n' && (i > 0 || hasPrevious) && p[i - 1] != '\r');
    };
    if (count > 0 && bad(0))
        return 0;
    qint64 i = 1;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(0x1F)),
                                                _mm_cmplt_epi8(c, _mm_set1_epi8(0x7F)));
        // 0xA0 to 0xFF but the soft hyphen: as signed bytes, -96 to -1.
        const __m128i latin = _mm_andnot_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(char(0xAD))),
                                               _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(char(0x9F))),
                                                             _mm_cmplt_epi8(c, _mm_setzero_si128())));
        const __m128i lineFeed = _mm_cmpeq_epi8(c, _mm_set1_epi8('\n'));
        const __m128i endsLine = _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\r')),
                                              _mm_and_si128(lineFeed, _mm_cmpeq_epi8(before, _mm_set1_epi8('\r'))));
        const __m128i ok = _mm_or_si128(_mm_or_si128(printable, latin), endsLine);
        const unsigned badBits = ~unsigned(_mm_movemask_epi8(ok)) & 0xFFFFu;
        if (badBits)
            return i + __builtin_ctz(badBits);
    }
#endif
    for (; i < count; ++i) {
        if (bad(i))
            return i;
    }
    return -1;
}

// Whether the text or abbreviated frame start at `at` fails on one of the
// two bytes after it, as its own step would judge them: a character no such
// frame holds (for an abbreviated one also a bare line feed), with no line
// end or prompt before it that could end the frame first.
Q_ALWAYS_INLINE bool textStartRuledOut(const char* p, qint64 at, qint64 size)
{
    const uchar first = uchar(p[at]);
    if (first == 0xAA)
        return false;
    const bool abbreviated = first == '<' || first == '[';
    for (qint64 i = at + 1; i <= at + 2 && i < size; ++i) {
        const uchar c = uchar(p[i]);
        if (abbreviated) {
            if (!isAbbreviatedChar(c) || (c == '\n' && (i == at + 1 || p[i - 1] != '\r')))
                return true;
            if (c == '\r' || c == ']')
                return false;
        } else {
            if (!isTextHeaderChar(c))
                return true;
            if (c == '\n')
                return false;
        }
    }
    return false;
}

} // namespace

Q_ALWAYS_INLINE qint64 CGPSParser::findFrameStart(qint64 from, qint64 end, Kind* kind) const
{
    static_assert(kLongBinary == 0 && kShortBinary == 1 && kAscii == 2 && kShortAscii == 3 && kNmea == 4
                      && kAbbreviated == 5,
                  "startKindAt answers in this order");
    const char* p = m_window.constData();
    const qint64 size = end - m_base;
    qint64 i = from - m_base;
    // Frames follow each other, and a run of one start byte has one at every
    // byte: the first few bytes are looked at one by one, the rest sixteen
    // at a time.
    for (const qint64 near = qMin(size, i + 4); i < near; ++i) {
        if (!kStartBytes.start[uchar(p[i])])
            continue;
        if (const int k = startKindAt(p, i, size); k >= 0) {
            *kind = Kind(k);
            return m_base + i;
        }
    }
    for (; i < size; i += 16) {
        for (unsigned bits = startBytesMask(p + i, size - i); bits; bits &= bits - 1) {
            const qint64 at = i + __builtin_ctz(bits);
            if (const int k = startKindAt(p, at, size); k >= 0) {
                *kind = Kind(k);
                return m_base + at;
            }
        }
    }
    return -1;
}

// Without a frame start only the tail that may still become a binary sync
// (0xAA, or 0xAA 0x44) is worth keeping; everything else is noise.
void CGPSParser::keepLeftover(qint64 from, qint64 end)
{
    m_held = end;
    if (end - from >= 2 && uchar(*at(end - 2)) == 0xAA && uchar(*at(end - 1)) == 0x44)
        m_held = end - 2;
    else if (end - from >= 1 && uchar(*at(end - 1)) == 0xAA)
        m_held = end - 1;
}

void CGPSParser::receivePacket(const QByteArray& packet, int offset)
{
    const int active = activeKind();
    if (active >= 0 && packet.isEmpty())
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
            m_window.remove(0, int(consumed));
            m_base = m_held;
        }
        m_window.append(packet);
    }
    const qint64 end = m_base + m_window.size();

    if (m_speculation)
        m_speculation->receivePacket(packet, 0);

    qint64 pos = active >= 0 ? m_frameStart : m_held + qBound<qint64>(0, offset, end - m_held);
    qint64 unconsumedFrom = m_held;
    int current = active;

    // One loop over everything that follows a finished or dropped frame, so
    // a chunk holding thousands of frames costs no extra stack. Dropping a
    // first byte moves the scan one byte on; nothing is copied for it.
    for (;;) {
        Kind kind = Kind(current);
        qint64 start = m_frameStart;
        if (current < 0) {
            start = findFrameStart(pos, end, &kind);
            if (start < 0) {
                keepLeftover(unconsumedFrom, end);
                return;
            }
            m_nameBasis = 0;   // buffers are idle and reset between frames
        }
        qint64 next = start + 1;
        Outcome outcome = kDone;
        switch (kind) {
        case kLongBinary:
        case kShortBinary: outcome = binaryStep(kind, start, end, &next, current >= 0); break;
        case kAscii:
        case kShortAscii:
        case kNmea: outcome = textStep(kind, start, end, &next); break;
        default: outcome = abbreviatedStep(start, end, &next); break;
        }
        if (outcome == kTakenOver)
            return;   // the speculation has framed every byte already
        if (outcome == kWaits) {
            buffer(kind)->inProgress = true;
            m_frameStart = start;
            m_held = start;
            return;
        }
        if (current >= 0)
            buffer(kind)->reset();
        current = -1;
        pos = next;
        unconsumedFrom = next;
    }
}

// With the stored CRC included, the CRC of a valid frame is zero; a run of
// syncs claiming the same false length slides it on (CSlidingCrc).
// After a failed check, a start that claims another length is judged by the
// CRC chain: a run of syncs claiming varying lengths then costs no more than
// one that claims a single length. Valid data keeps the direct CRC, which is
// faster over a frame than keeping the chain's registers.
Q_ALWAYS_INLINE bool CGPSParser::binaryCrcMatches(qint64 start, int total)
{
    const qint64 end = m_base + m_window.size();
    // A second start in a row claiming the same length is checked directly,
    // so that the starts after it can slide.
    bool valid;
    if (chainJudges(start, total, m_lastCheckedTotal))
        valid = m_chain.frameValid(start, total, m_window.constData(), m_base, end);
    else if (quint32 crc; m_crc.slideForward(start, at(start), total, m_base, &crc))
        valid = crc == 0;
    else
        valid = m_crc.frameCrc(start, at(start), total, m_base, end) == 0;
    m_lastCrcFailed = !valid;
    m_lastCheckedTotal = total;
    return valid;
}

CGPSParser::Outcome CGPSParser::binaryStep(Kind kind, qint64 start, qint64 end, qint64* next,
                                           bool continuing)
{
    auto* b = static_cast<CGPSParserBinaryBufferBase*>(buffer(kind));
    const char* p = at(start);
    const qint64 available = end - start;
    if (available < kBinaryLengthKnownAt) {
        b->headerIncomplete = true;
        return kWaits;
    }
    b->headerIncomplete = false;
    const bool isLong = kind == kLongBinary;
    const int bodyLength = isLong ? readU16(p + 8) : uchar(p[3]);
    const int messageId = readU16(p + 4);
    if (bodyLength > kMaxBinaryBodyLength) {
        *next = start + 3;   // not a frame: look again right after the sync bytes
        return kDone;
    }
    const int total = bodyLength + (isLong ? kLongHeaderFrameOverhead : kShortHeaderFrameOverhead);
    const int headerLength = isLong ? kLongHeaderFrameOverhead - 4 : kShortHeaderFrameOverhead - 4;
    if (available < total) {
        b->id = messageId;
        b->totalLength = total;
        b->missing = int(total - available);
        if (!m_speculation && continuing && m_depth < kMaxSpeculationDepth) {
            m_speculation.reset(new CGPSParser);
            m_speculation->m_depth = m_depth + 1;
            m_speculation->m_base = m_speculation->m_held = start + 3;
            // It frames past a claim that is probably false, among syncs that
            // are probably false too: its checks start on the CRC chain, with
            // the registers already made for these bytes.
            m_speculation->m_chain = m_chain;
            m_speculation->m_lastCrcFailed = true;
            m_provenUpTo = 0;
            m_speculation->receivePacket(QByteArray(at(start + 3), int(end - start - 3)), 0);
        }
        if (m_speculation && speculationDisproves(start, total, headerLength)) {
            takeOverSpeculation();
            return kTakenOver;
        }
        return kWaits;
    }
    // A bad CRC resumes right after the sync bytes, so a corrupted length
    // field cannot hide the good frames it claimed.
    if (!binaryCrcMatches(start, total)) {
        if (m_speculation) {
            takeOverSpeculation();
            return kTakenOver;
        }
        *next = skipFailingSyncs(kind, start + 3, end);
        return kDone;
    }
    dropSpeculation();
    deliver(new QByteArray(p, total), messageId, QString(), eBinaryMessage, start);
    *next = start + total;
    return kDone;
}

// A run of syncs is judged here, start by start, exactly as the scan would
// judge each (the next frame start is of this kind, all the bytes it claims
// are present, and its CRC fails), without going round the scan for every
// one. Returns the first position the scan must look at.
qint64 CGPSParser::skipFailingSyncs(Kind kind, qint64 from, qint64 end)
{
    const bool isLong = kind == kLongBinary;
    const int overhead = isLong ? kLongHeaderFrameOverhead : kShortHeaderFrameOverhead;
    const uchar ownThird = isLong ? 0x12 : 0x13;
    // Starts that go to the CRC chain, each after the one before it failed,
    // are checked together: the checks do not wait on each other.
    ChainBatch batch;
    // Starts of one length a few bytes apart slide the CRC on from one to
    // the next; meanwhile its state is kept here.
    bool sliding = false;
    CSlidingCrc::Run run{};
    int runTotal = 0;
    auto finish = [&](qint64 result) {
        if (sliding)
            m_crc.endRun(run);
        return result;
    };
    // The frame starts are met in the order the scan would meet them: the
    // two bytes after a sync cannot begin a frame, so going on from a
    // failed sync's third byte meets the same ones.
    const char* w = m_window.constData();
    const qint64 size = end - m_base;
    // 64 bytes at a time, so that a few starts in a row are gone through
    // before the loop over them ends.
    for (qint64 block = from - m_base; block < size; block += 64) {
        quint64 own = 0;
        quint64 other = 0;
        if (size - block >= 66) {
            for (int part = 0; part < 64; part += 16) {
                unsigned ownPart = 0;
                other |= quint64(syncAndStartMasks(w + block + part, ownThird, &ownPart)) << part;
                own |= quint64(ownPart) << part;
            }
        } else {
            for (qint64 i = block; i < qMin(size, block + 64); ++i) {
                const int k = startKindAt(w, i, size);
                const bool isOwn = k == kind;
                own |= quint64(isOwn) << (i - block);
                other |= quint64(k >= 0 && !isOwn) << (i - block);
            }
        }
        for (quint64 bits = own | other; bits; bits &= bits - 1) {
            if (batch.count > 0 && !(bits = extendBatch(batch, bits, other, block, size, isLong)))
                break;
            const quint64 bit = bits & (0 - bits);
            const qint64 at = block + __builtin_ctzll(bits);
            const qint64 start = m_base + at;
            if (other & bit) {
                // A text or abbreviated start that the bytes after it rule
                // out is dropped as its own step would drop it, and the scan
                // goes on right behind it; any other is the scan's to judge.
                if (!textStartRuledOut(w, at, size))
                    return finish(judgeBatch(batch, end, &from) ? batch.valid : from);
                if (batch.count == 0)
                    from = start + 1;
                continue;
            }
            if (size - at < kBinaryLengthKnownAt)
                return finish(judgeBatch(batch, end, &from) ? batch.valid : from);
            const int total = (isLong ? readU16(w + at + 8) : uchar(w[at + 3])) + overhead;
            if (size - at < total)
                return finish(judgeBatch(batch, end, &from) ? batch.valid : start);
            if (sliding) {
                if (total == runTotal && start - run.start <= 8) {
                    if (m_crc.slide(run, start, w + at, total) == 0) {
                        m_lastCrcFailed = false;
                        return finish(start);
                    }
                    from = start + 3;
                    continue;
                }
                m_crc.endRun(run);
                sliding = false;
            }
            if (batch.count > 0) {
                if (chainJudges(start, total, batch.totals[batch.count - 1])) {
                    batch.starts[batch.count] = start;
                    batch.totals[batch.count++] = total;
                    if (batch.count == CCrcChain::kMaxBatch && judgeBatch(batch, end, &from))
                        return batch.valid;
                    continue;
                }
                if (judgeBatch(batch, end, &from))
                    return batch.valid;
            }
            if (chainJudges(start, total, m_lastCheckedTotal)) {
                batch.starts[0] = start;
                batch.totals[0] = total;
                batch.count = 1;
                continue;
            }
            if (binaryCrcMatches(start, total))
                return start;
            from = start + 3;
            if (m_crc.runs(total, m_base) && m_crc.previousStart() == start) {
                run = m_crc.run();
                runTotal = total;
                sliding = true;
            }
        }
    }
    return finish(judgeBatch(batch, end, &from) ? batch.valid : from);
}

// The common step of a run of syncs claiming varying lengths, kept apart so
// that its state stays in registers: the syncs of `bits`, lowest first, join
// the batch while each is of the run's kind, its claim lies in the window and
// goes to the chain after the one before it (chainJudges: the batch's checks
// are pending, so the last check counts as failed). Stops short of filling
// the batch, which the caller judges. Answers the bits left.
Q_ALWAYS_INLINE quint64 CGPSParser::extendBatch(ChainBatch& batch, quint64 bits, quint64 other, qint64 block,
                                                qint64 size, bool isLong) const
{
    if (!m_lastCrcFailed)
        return bits;
    const char* w = m_window.constData();
    const int overhead = isLong ? kLongHeaderFrameOverhead : kShortHeaderFrameOverhead;
    int count = batch.count;
    int previous = batch.totals[count - 1];
    for (; bits && count < CCrcChain::kMaxBatch - 1; bits &= bits - 1) {
        const qint64 at = block + __builtin_ctzll(bits);
        if ((other >> (at - block)) & 1u || size - at < kBinaryLengthKnownAt)
            break;
        const int total = (isLong ? readU16(w + at + 8) : uchar(w[at + 3])) + overhead;
        if (size - at < total || total <= kChainedCrcFrom || total == previous || m_crc.canSlide(m_base + at, total))
            break;
        batch.starts[count] = m_base + at;
        batch.totals[count++] = total;
        previous = total;
    }
    batch.count = count;
    return bits;
}

// Checks the batch's starts, if it has any, as the chain would have judged
// them one by one: the first valid one is kept, or the scan goes on behind
// the batch. Answers whether one was valid.
bool CGPSParser::judgeBatch(ChainBatch& batch, qint64 end, qint64* from)
{
    if (batch.count == 0)
        return false;
    const int valid = m_chain.firstValid(batch.starts, batch.totals, batch.count, m_window.constData(), m_base, end);
    m_lastCrcFailed = valid < 0;
    m_lastCheckedTotal = batch.totals[valid < 0 ? batch.count - 1 : valid];
    if (valid < 0)
        *from = batch.starts[batch.count - 1] + 3;
    else
        batch.valid = batch.starts[valid];
    batch.count = 0;
    return valid >= 0;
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
    const qint64 newline = nextHit(m_newline, start, end, [this](qint64 from, qint64 limit) {
        const char* p = at(from);
        const void* hit = memchr(p, '\n', size_t(limit - from));
        return hit ? from + (static_cast<const char*>(hit) - p) : qint64(-1);
    });
    const qint64 frameEnd = newline >= 0 ? newline + 1 : end;
    const qint64 bad = nextHit(m_badTextChar, start, frameEnd, [this](qint64 from, qint64 limit) {
        const qint64 hit = firstNonTextHeaderChar(at(from), limit - from);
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
        } else if (nextHit(m_comma, start + 1, start + m_nameBasis, [this](qint64 from, qint64 limit) {
                       const char* p = at(from);
                       const void* hit = memchr(p, ',', size_t(limit - from));
                       return hit ? from + (static_cast<const char*>(hit) - p) : qint64(-1);
                   }) < 0) {
            // Without a line end and a ',' up to the end, every later '%' or
            // '$' that still reaches the name's size fails the same way.
            if (newline < 0 && m_nameBasis == size)
                *next = skipRejectedStarts(start + 1, end - nameAt + 1, "#<[");
            return kDone;
        }
    }
    if (newline < 0) {
        if (size <= kMaxTextFrameLength)
            return kWaits;
        // Every later '#', '%' or '$' that lies more than the limit before the
        // end fails the same way (same characters, no line end), so the scan
        // goes on at the first other start or where the limit is met.
        *next = skipRejectedStarts(start + 1, end - kMaxTextFrameLength, "<[");
    }
    if (newline < 0)
        return kDone;
    // A bad checksum resumes right after the start byte, so a sentence that
    // lost its line end does not take the next one with it.
    if (!textChecksumMatches(kind, start, newline))
        return kDone;
    deliver(new QByteArray(at(start), int(size)), 0, textName(kind, start, m_nameBasis), eAsciiMessage,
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
    const char* p = m_window.constData();
    qint64 i = from - m_base;
#ifdef __SSE2__
    // Up to four stops, sixteen bytes at a time; the callers pass two to four.
    const int stopCount = int(strlen(stops));
    if (stopCount >= 1 && stopCount <= 4) {
        __m128i wanted[4];
        for (int k = 0; k < 4; ++k)
            wanted[k] = _mm_set1_epi8(stops[qMin(k, stopCount - 1)]);
        for (; i + 16 <= limit - m_base; i += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, wanted[0]), _mm_cmpeq_epi8(c, wanted[1])),
                                              _mm_or_si128(_mm_cmpeq_epi8(c, wanted[2]), _mm_cmpeq_epi8(c, wanted[3])));
            if (const unsigned bits = unsigned(_mm_movemask_epi8(hits)))
                return m_base + i + __builtin_ctz(bits);
        }
    }
#endif
    for (; i < limit - m_base; ++i) {
        if (stop[uchar(p[i])])
            return m_base + i;
    }
    return qMax(from, limit);
}

QString CGPSParser::textName(Kind kind, qint64 start, int basis) const
{
    if (basis <= 0)
        return {};
    const char* frame = at(start);
    if (kind == kAscii) {
        int end = basis;
        const int semicolon = indexOf(frame, basis, ';', 1);
        if (semicolon >= 0)
            end = semicolon;
        const int comma = indexOf(frame, end, ',', 1);
        if (comma >= 0)
            end = comma;
        return end > 1 ? QString::fromLatin1(frame + 1, end - 1) : QString();
    }
    const int comma = indexOf(frame, basis, ',', 1);
    int pieceLength = comma - 1;
    if (kind == kShortAscii && pieceLength > 0)
        --pieceLength;   // the format letter
    return pieceLength > 0 ? QString::fromLatin1(frame + 1, pieceLength) : QString();
}

// The line's last '*' and the digits after it are found once for all the
// frame starts that share the line.
bool CGPSParser::textChecksumMatches(Kind kind, qint64 start, qint64 newline)
{
    if (m_lastStar.line != newline || m_lastStar.floor > start) {
        m_lastStar.line = newline;
        m_lastStar.floor = start;
        m_lastStar.star = -1;
        const char* p = m_window.constData();
        for (qint64 i = newline; i >= start; --i) {
            if (p[i - m_base] == '*') {
                m_lastStar.star = i;
                break;
            }
        }
    }
    const qint64 star = m_lastStar.star;
    if (star <= start)
        return false;
    const char* frame = at(start);
    const int size = int(newline + 1 - start);
    const int starAt = int(star - start);
    bool ok = false;
    if (kind == kNmea) {
        const QByteArray digits(frame + starAt + 1, qMin(2, size - starAt - 1));
        const uint expected = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        if (m_xorTail.star != star || m_xorTail.start > start) {
            m_xorTail.star = star;
            m_xorTail.sum = 0;
            for (int i = 1; i < starAt; ++i)
                m_xorTail.sum ^= uchar(frame[i]);
        } else {
            for (qint64 i = m_xorTail.start + 1; i <= start; ++i)
                m_xorTail.sum ^= uchar(*at(i));
        }
        m_xorTail.start = start;
        return expected == m_xorTail.sum;
    }
    const QByteArray digits = QByteArray(frame + starAt + 1, size - starAt - 1).trimmed();
    const uint expected = digits.toUInt(&ok, 16);
    return ok && expected == CCRC32::compute(frame + 1, starAt - 1);
}

CGPSParser::Outcome CGPSParser::abbreviatedStep(qint64 start, qint64 end, qint64* next)
{
    *next = start + 1;   // unless it completes: drop the first byte and rescan
    // Most false starts fail on the byte after them: every frame end lies
    // past it, and every path below checks the characters up to the end.
    if (end - start > 1 && (!isAbbreviatedChar(uchar(at(start)[1])) || at(start)[1] == '\n'))
        return kDone;
    auto findByte = [this](char c) {
        return [this, c](qint64 from, qint64 limit) {
            const char* p = at(from);
            const void* hit = memchr(p, c, size_t(limit - from));
            return hit ? from + (static_cast<const char*>(hit) - p) : qint64(-1);
        };
    };
    // The receiver ends its abbreviated lines in CR LF: a bare line feed
    // fails like a bad character, so a stray '<' or '[' before text whose
    // lines end in LF alone gives up there instead of waiting for a CR LF
    // and taking the lines behind it along.
    auto findBadChar = [this](qint64 from, qint64 limit) {
        const qint64 hit = firstBadAbbreviatedChar(at(from), limit - from, from > m_base);
        return hit < 0 ? hit : from + hit;
    };
    // `limit` is the last position that is followed by the whole pattern, plus one.
    auto findCrlf = [this](qint64 from, qint64 limit) {
        const char* p = m_window.constData();
        for (qint64 i = from - m_base; i < limit - m_base; ++i) {
            const void* hit = memchr(p + i, '\r', size_t(limit - m_base - i));
            if (!hit)
                return qint64(-1);
            i = static_cast<const char*>(hit) - p;
            if (p[i + 1] == '\n')
                return m_base + i;
        }
        return qint64(-1);
    };
    auto findSync = [this](qint64 from, qint64 limit) {
        const char* p = m_window.constData();
        for (qint64 i = from - m_base; i < limit - m_base; ++i) {
            const void* hit = memchr(p + i, char(0xAA), size_t(limit - m_base - i));
            if (!hit)
                return qint64(-1);
            i = static_cast<const char*>(hit) - p;
            if (isSyncAt(p + i, 0x12) || isSyncAt(p + i, 0x13))
                return m_base + i;
        }
        return qint64(-1);
    };

    const qint64 crlf = nextHit(m_crlf, start, end - 1, findCrlf);
    const qint64 open = nextHit(m_open, start, end, findByte('['));
    const qint64 close = open >= 0 ? nextHit(m_close, start, end, findByte(']')) : -1;
    // The prompt counts when everything up to it is abbreviated text and no
    // binary frame begins before it.
    const bool hasPrompt = open >= 0 && close > open
                           && nextHit(m_badAbbreviatedChar, start, close + 1, findBadChar) < 0
                           && nextHit(m_sync, start, qMin(close + 1, end - 2), findSync) < 0;
    if (crlf >= 0) {
        // A response or log followed by the receiver's prompt is one frame.
        const qint64 frameEnd = (open > start && hasPrompt) ? close + 1 : crlf + 1;
        if (nextHit(m_badAbbreviatedChar, start, frameEnd, findBadChar) >= 0)
            return kDone;
        auto* frame = new QByteArray(at(start), int(frameEnd - start));
        QString name;
        if (!frame->startsWith("<OK") && !frame->startsWith("<ERROR"))
            name = abbreviatedName(*frame);
        *next = frameEnd;
        deliver(frame, 0, name, eAbbreviatedAsciiMessage, start);
        return kDone;
    }
    if (hasPrompt) {
        // A bare prompt is a frame of its own.
        *next = close + 1;
        deliver(new QByteArray(at(start), int(close + 1 - start)), 0, QString(), eAbbreviatedAsciiMessage,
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

void CGPSParser::deliver(QByteArray* packet, int id, const QString& name, MessageType type, qint64 start)
{
    if (m_depth > 0)
        m_captured.append({packet, id, name, type, start});
    else if (type == eBinaryMessage)
        emit routeToBrokerage(packet, id, type);
    else
        emit routeToBrokerage(packet, name, type);
}

bool CGPSParser::speculationDisproves(qint64 start, int total, int headerLength)
{
    const QVector<Captured>& found = m_speculation->m_captured;
    for (; m_provenUpTo < found.size(); ++m_provenUpTo) {
        const Captured& frame = found.at(m_provenUpTo);
        if (frame.type == eAbbreviatedAsciiMessage)
            continue;   // carries no checksum: proves nothing
        const bool isBody = frame.type == eBinaryMessage && frame.start == start + headerLength
                            && frame.start + frame.packet->size() == start + total - 4;
        if (!isBody)
            return true;
    }
    return false;
}

void CGPSParser::takeOverSpeculation()
{
    std::unique_ptr<CGPSParser> speculation = std::move(m_speculation);
    swapState(*speculation);
    m_speculation = std::move(speculation->m_speculation);
    m_provenUpTo = speculation->m_provenUpTo;
    for (CGPSParser* deeper = m_speculation.get(); deeper; deeper = deeper->m_speculation.get())
        --deeper->m_depth;
    QVector<Captured> found;
    found.swap(speculation->m_captured);
    speculation.reset();   // with it the false claim's buffer
    for (const Captured& frame : qAsConst(found))
        deliver(frame.packet, frame.id, frame.name, frame.type, frame.start);
}

void CGPSParser::dropSpeculation()
{
    m_speculation.reset();
    m_provenUpTo = 0;
}

void CGPSParser::swapState(CGPSParser& other)
{
    using std::swap;
    swap(m_window, other.m_window);
    swap(m_base, other.m_base);
    swap(m_held, other.m_held);
    swap(m_frameStart, other.m_frameStart);
    swap(m_nameBasis, other.m_nameBasis);
    swap(m_newline, other.m_newline);
    swap(m_badTextChar, other.m_badTextChar);
    swap(m_comma, other.m_comma);
    swap(m_crlf, other.m_crlf);
    swap(m_open, other.m_open);
    swap(m_close, other.m_close);
    swap(m_badAbbreviatedChar, other.m_badAbbreviatedChar);
    swap(m_sync, other.m_sync);
    swap(m_lastStar, other.m_lastStar);
    swap(m_xorTail, other.m_xorTail);
    swap(m_crc, other.m_crc);
    swap(m_chain, other.m_chain);
    swap(m_lastCrcFailed, other.m_lastCrcFailed);
    swap(m_lastCheckedTotal, other.m_lastCheckedTotal);
    swap(m_buffers, other.m_buffers);
}

} // namespace LegacyFramer
