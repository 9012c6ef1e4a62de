#pragma once
// The framer as it stood at commit 2c481a0, before the claims were judged by
// one CRC chain: built into the framing and routing benches only, so that
// both framers are timed in the same run. Not product code.


#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

#include "LegacySlidingCrc.h"
#include "MessageType.h"

class CGPSParserMemStruct;

namespace LegacyFramer {

// Cuts the byte stream of one receiver connection into complete, verified
// frames: long and short binary (CRC-32), ASCII and short ASCII (CRC-32 text
// checksum), NMEA (XOR checksum) and abbreviated ASCII (no checksum).
// Chunks may be split anywhere; partial frames are kept between calls.
// GUI thread only; holds no lock.
class CGPSParser : public QObject
{
    Q_OBJECT

public:
    // Largest binary body: every length the 16-bit field can state. A false
    // length holds back no more than the bytes it claims, and a failed CRC
    // rescans them, so no frame behind it is lost.
    static constexpr int kMaxBinaryBodyLength = 65535;
    // A text or abbreviated frame without its line end is given up past this size.
    static constexpr int kMaxTextFrameLength = 128 * 1024;

    explicit CGPSParser(QObject* parent = nullptr);
    ~CGPSParser() override;

    // Drops any partial frame; bytes kept in front of the next chunk survive.
    void resetBuffers();

    // Bytes held between chunks (partial frame and leftover, and what the
    // framing past a waiting claim holds), for diagnostics.
    int heldByteCount() const;

public slots:
    void receivePacket(const QByteArray& packet, int offset = 0);

signals:
    // The receiver of either signal owns `packet` (a copy of the whole frame).
    void routeToBrokerage(QByteArray* packet, int messageID, MessageType type);
    void routeToBrokerage(QByteArray* packet, QString messageName, MessageType type);

private:
    enum Kind { kLongBinary, kShortBinary, kAscii, kShortAscii, kNmea, kAbbreviated, kKindCount };

    // First position of a byte class at or after a point, remembered so that
    // the many frame starts of one stretch scan each byte once. `hit` is the
    // first match in [from, to), or -1 when there is none there.
    struct NextHit
    {
        qint64 from = 0;
        qint64 to = 0;
        qint64 hit = -1;
    };
    template <typename Finder>
    qint64 nextHit(NextHit& memo, qint64 from, qint64 limit, Finder find) const;

    enum Outcome { kWaits, kDone, kTakenOver };

    CGPSParserMemStruct* buffer(Kind kind);
    int activeKind() const;
    const char* at(qint64 position) const { return m_window.constData() + (position - m_base); }
    qint64 findFrameStart(qint64 from, qint64 end, Kind* kind) const;
    void keepLeftover(qint64 from, qint64 end);

    // Each judges the frame of its kind that starts at `start` over the bytes
    // up to `end`: it waits for more, or sets `next` to the first byte to scan
    // after the frame (emitted or dropped) or after its dropped first bytes.
    // `continuing`: the frame was waiting before this chunk came.
    Outcome binaryStep(Kind kind, qint64 start, qint64 end, qint64* next, bool continuing);
    Outcome textStep(Kind kind, qint64 start, qint64 end, qint64* next);
    Outcome abbreviatedStep(qint64 start, qint64 end, qint64* next);

    bool textChecksumMatches(Kind kind, qint64 start, qint64 newline);
    QString textName(Kind kind, qint64 start, int basis) const;
    qint64 skipRejectedStarts(qint64 from, qint64 limit, const char* stops) const;
    bool binaryCrcMatches(qint64 start, int total);
    // Shorter claims are checked directly: their CRC costs less than the chain's steps.
    static constexpr int kChainedCrcFrom = 96;
    // After a failed check, a start that claims another length than the one
    // checked before it, and cannot slide, is judged by the CRC chain.
    bool chainJudges(qint64 start, int total, int previousTotal) const
    {
        return m_lastCrcFailed && total > kChainedCrcFrom && total != previousTotal && !m_crc.canSlide(start, total);
    }
    qint64 skipFailingSyncs(Kind kind, qint64 from, qint64 end);
    struct ChainBatch
    {
        qint64 starts[CCrcChain::kMaxBatch];
        int totals[CCrcChain::kMaxBatch];
        int count = 0;
        qint64 valid = -1;
    };
    bool judgeBatch(ChainBatch& batch, qint64 end, qint64* from);
    quint64 extendBatch(ChainBatch& batch, quint64 bits, quint64 other, qint64 block, qint64 size, bool isLong) const;

    // All bytes not yet consumed: the frame in progress or the leftover, from
    // m_held on, followed by the chunk being parsed. Positions count bytes
    // since the parser was made; m_base is the position of m_window[0].
    QByteArray m_window;
    qint64 m_base = 0;
    qint64 m_held = 0;
    qint64 m_frameStart = 0;   // of the buffer in progress
    qint64 m_nameBasis = 0;    // text frames: bytes the name is read from (0: not yet)

    NextHit m_newline;          // '\n'
    NextHit m_badTextChar;      // outside the text header character set
    NextHit m_comma;            // ','
    NextHit m_crlf;             // "\r\n"
    NextHit m_open;             // '['
    NextHit m_close;            // ']'
    NextHit m_badAbbreviatedChar;
    NextHit m_sync;             // a long or short binary sync
    // The last '*' of the line ending at `line` that lies at or after `floor`.
    struct LastStar
    {
        qint64 line = -1;
        qint64 floor = 0;
        qint64 star = -1;
    } m_lastStar;
    // XOR of the bytes after `start` up to the '*' at `star` (NMEA).
    struct XorTail
    {
        qint64 star = -1;
        qint64 start = 0;
        uchar sum = 0;
    } m_xorTail;

    // The CRC of the last checked binary frame, slid on to later starts.
    CSlidingCrc m_crc;
    // Registers for starts that cannot slide after a failed check.
    CCrcChain m_chain;
    bool m_lastCrcFailed = false;
    int m_lastCheckedTotal = 0;

    CGPSParserMemStruct* m_buffers[kKindCount] = {};

    // A binary frame that still waits after a further chunk may claim a false
    // length, and would hold back every frame behind it until that length is
    // reached. Meanwhile a speculation frames the bytes behind its sync as
    // they would be framed if its CRC failed, keeping its frames. A verified
    // frame found there proves the claim false, unless it is a whole message
    // that forms the claim's body and ends at its CRC, as a valid frame of
    // that length may carry one; a failed CRC proves it too. Either way the
    // speculation's state and frames are taken over; a valid claim drops it.
    struct Captured
    {
        QByteArray* packet;
        int id;
        QString name;
        MessageType type;
        qint64 start;
    };
    static constexpr int kMaxSpeculationDepth = 4;
    void deliver(QByteArray* packet, int id, const QString& name, MessageType type, qint64 start);
    bool speculationDisproves(qint64 start, int total, int headerLength);
    void takeOverSpeculation();
    void dropSpeculation();
    void swapState(CGPSParser& other);

    std::unique_ptr<CGPSParser> m_speculation;
    QVector<Captured> m_captured;   // a speculation's frames, not yet emitted
    int m_provenUpTo = 0;           // of m_speculation->m_captured: already looked at
    int m_depth = 0;                // 0 for the connection's parser
};

} // namespace LegacyFramer
