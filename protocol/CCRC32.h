#pragma once

#include <QByteArray>
#include <QtGlobal>

// The receiver's CRC-32: reflected IEEE 802.3 polynomial (0xEDB88320), register
// starting at 0 and no final inversion. Protects binary messages and is the
// checksum of '#' and '%' text messages.
class CCRC32
{
public:
    CCRC32() = default;
    ~CCRC32() = default;

    quint32 calculate(const QByteArray& data) const;
    quint32 update(int count, quint32 start, const void* bytes) const;

    // The same computation without an object, for the framing hot path.
    static quint32 compute(const char* bytes, qsizetype count, quint32 start = 0);

    // The register after each 8 bytes: out[i] is `start` taken on over the
    // first 8 * (i + 1) of the `steps` * 8 bytes.
    static void stepRegisters(const char* bytes, qsizetype steps, quint32 start, quint32* out);
    // `total` bytes at stream position `start` that may end in their own
    // valid CRC; `tag` is the caller's own.
    struct Frame
    {
        qint64 start;
        qint32 total;
        quint32 tag;
    };
    // valid[i]: whether frames[i] ends in its own valid CRC, judged from
    // registers at a cost that does not depend on its length. registers[k]
    // is R(base + 8k), R(p) the CRC from zero of the stream from any common
    // point up to position p, for every step point up to the frames' ends;
    // `bytes` holds the stream from `base` on, and every frame lies among
    // them and is 8 bytes long at least. The bytes [q, e) end in their own
    // valid CRC exactly when R(e) equals R(q) taken on over e - q zero bytes.
    static void judgeFrames(const Frame* frames, int count, const quint32* registers, const char* bytes, qint64 base,
                            bool* valid);
    // The same for one frame.
    static bool frameHolds(const Frame& frame, const quint32* registers, const char* bytes, qint64 base);
    // `crc` taken on over `count` zero bytes (none when it is not positive),
    // at the cost of one multiplication for each kLongestShift of them (and
    // a step for each of count % 8 bytes): the CRC of the bytes
    // [q, e) from zero is R(e) ^ shiftZeros(R(q), e - q) for registers R
    // taken from any common point.
    static constexpr int kLongestShift = 256 * 257;
    static quint32 shiftZeros(quint32 crc, qint64 count);
};
