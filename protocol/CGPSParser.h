#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstring>
#include <deque>
#include <vector>

#include "CCrcChain.h"
#include "MessageType.h"

// Cuts the byte stream of one receiver connection into complete, verified
// frames: long and short binary (CRC-32), ASCII and short ASCII (CRC-32 text
// checksum), NMEA (XOR checksum) and abbreviated ASCII (no checksum).
// Chunks may be split anywhere; partial frames are kept between calls.
// GUI thread only; holds no lock.
class CGPSParser : public QObject
{
    Q_OBJECT

public:
    // Largest binary body: every length the 16-bit field can state.
    static constexpr int kMaxBinaryBodyLength = 65535;
    // A text frame is no longer than this; an abbreviated one without its
    // line end is given up past it.
    static constexpr int kMaxTextFrameLength = 128 * 1024;

    explicit CGPSParser(QObject* parent = nullptr);
    ~CGPSParser() override;

    // Drops any partial frame; bytes kept in front of the next chunk survive.
    void resetBuffers();

    // No byte follows (the link went): a binary start still waiting for the
    // rest of its claimed length is no frame, so the frames found behind it
    // go out now; a partial frame is dropped.
    void finishStream();

    // Bytes held between chunks (partial frames and leftover), for diagnostics.
    int heldByteCount() const { return int(m_base + m_window.size() - m_held); }

public slots:
    void receivePacket(const QByteArray& packet, int offset = 0);

signals:
    // `packet` is a copy of the whole frame, the receiver's to keep.
    void routeToBrokerage(const QByteArray& packet, int messageID, MessageType type);
    void routeToBrokerage(const QByteArray& packet, QString messageName, MessageType type);

private:
    enum Kind { kLongBinary, kShortBinary, kAscii, kShortAscii, kNmea, kAbbreviated };

    // First position of a byte class at or after a point, remembered so that
    // the many frame starts of one stretch scan each byte once. `hit` is the
    // first match in [from, to), or -1 when there is none there.
    struct NextHit { qint64 from = 0, to = 0, hit = -1; };
    template <typename Finder>
    qint64 nextHit(NextHit& memo, qint64 from, qint64 limit, Finder find) const;
    // A finder for nextHit: the first `c` in [from, limit), or -1.
    auto findByte(char c) const
    {
        return [this, c](qint64 from, qint64 limit) {
            const void* hit = from < limit ? memchr(at(from), c, size_t(limit - from)) : nullptr;
            return hit ? from + (static_cast<const char*>(hit) - at(from)) : qint64(-1);
        };
    }

    enum Outcome { kWaits, kDone };

    const char* at(qint64 position) const { return m_window.constData() + (position - m_base); }
    qint64 findFrameStart(qint64 from, qint64 end, Kind* kind) const;
    qint64 findSync(qint64 from, qint64 limit) const;
    void keepLeftover(qint64 from, qint64 end);

    // Each judges the frame of its kind that starts at `start` over the bytes
    // up to `end`: it waits for more, or sets `next` to the first byte to scan
    // after the frame (emitted or dropped) or after its dropped first bytes.
    Outcome binaryStep(Kind kind, qint64 start, qint64 end, qint64* next);
    Outcome textStep(Kind kind, qint64 start, qint64 end, qint64* next);
    Outcome abbreviatedStep(qint64 start, qint64 end, qint64* next);

    bool textChecksumMatches(Kind kind, qint64 start, qint64 newline);
    QString textName(Kind kind, qint64 start, int basis) const;
    qint64 skipRejectedStarts(qint64 from, qint64 limit, const char* stops) const;
    bool textFrameStartsAfter(qint64 start, qint64 newline);

    // A claim is a binary start whose claimed length is not all there yet.
    // The scan goes on behind its sync at once, as if the claim were false,
    // and holds the frames it finds there. A claim is settled by its own CRC
    // once its bytes are in, or proven false by a verified binary frame found
    // behind it, unless that frame is exactly its body (a message carried as
    // the body of another). Text frames prove nothing: a valid body may hold
    // any. A held frame goes out once no claim before it waits.
    struct HeldFrame
    {
        QByteArray packet;
        int id;
        QString name;
        MessageType type;
        qint64 start;
    };
    void deliver(QByteArray packet, int id, const QString& name, MessageType type, qint64 start);
    void binaryFrameVerified(qint64 start, int total, int id);
    bool settleDueClaims(qint64 end);
    void releaseHeldFrames();
    // Frames the held bytes from pos to end, a piece's worth of work.
    void scan(qint64 pos, qint64 end);
    void releaseSettledClaims();

    // All bytes not yet consumed: the claims, the frame in progress or the
    // leftover, from m_held on, followed by the chunk being parsed. Positions
    // count bytes since the parser was made; m_base is the position of m_window[0].
    QByteArray m_window;
    qint64 m_base = 0;
    qint64 m_held = 0;
    qint64 m_scanFrom = 0;     // where the scan goes on, no frame being in progress
    int m_active = -1;         // the kind of the frame in progress, or -1
    qint64 m_frameStart = 0;   // of the frame in progress
    qint64 m_nameBasis = 0;    // text frames: bytes the name is read from (0: not yet)

    NextHit m_newline;          // '\n'
    NextHit m_badTextChar;      // outside the text header character set
    NextHit m_comma;            // ','
    NextHit m_crlf;             // "\r\n"
    NextHit m_open;             // '['
    NextHit m_close;            // ']'
    NextHit m_badAbbreviatedChar;
    NextHit m_sync;             // a long or short binary sync
    // The line ending at `line`, from the start `floor` on: its last '*',
    // and for each checksum the digits after the '*' and the sums S, from
    // the byte after the first start judged by it, up to the '*' and up to
    // the byte after the last one, `start` (-1: none yet).
    struct LineSums
    {
        qint64 line = -1, floor = 0, star = -1;
        struct Sum { qint64 start = -1; quint32 atStar = 0, atStart = 0; uint digits = 0; bool digitsOk = false; };
        Sum byXor, byCrc;
    } m_lineSums;
    // The last verified text frame start in the line ending at `line`,
    // looked for from `floor` on (-1: none).
    struct LineSentence { qint64 line = -1, floor = 0, start = -1; } m_lineSentence;

    CCrcChain m_chain;
    bool m_deferred = false;    // the scan behind the lone claim waits
    qint64 m_deferFloor = 0;    // claims before it are not deferred
    // The claims in stream order from m_claimHead on, the first one
    // waiting; a settled claim behind it stays until it leads. m_firstClaim
    // numbers the first. Each is twice its start, plus one while it waits,
    // so the list stays in the order of the starts. Claims that went are
    // moved out once they are half of those kept, so each is moved at most once.
    std::vector<qint64> m_claims;
    size_t m_claimHead = 0;
    qint64 m_firstClaim = 0;
    int m_waitingClaims = 0;
    void forgetClaims();
    // The waiting claims by the 64-byte stretch their end lies in, on a ring
    // longer than any claim: a chunk finds the claims it completes at a cost
    // of the stretches it passes. Each waiting claim has one entry, and only
    // waiting claims have one.
    using Due = CCrcChain::Frame;   // tag: the claim's number, its low bits
    static constexpr int kDueStretch = 64;
    static constexpr int kDueRing = 2048;
    std::vector<std::vector<Due>> m_dueClaims;
    qint64 m_dueFrom = 0;   // the first stretch not looked at in whole
    int m_dueCount = 0;
    qint64 m_dueEndFloor = 0;   // no waiting claim ends before it
    std::vector<Due> m_dueNow;   // the entries one chunk completes, kept to spare an allocation a chunk
    void enterClaim(qint64 start, int total);   // waiting, and due at its end
    std::deque<HeldFrame> m_heldFrames;   // found behind a claim, in stream order
};
