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
    // Two points s and e of a stream, each as the register R at the step
    // point before it XOR the 0 to 7 bytes from there up to it, read
    // little-endian with zeros behind them; the step points lie `steps`
    // 8-byte steps apart (R from any common start). The bytes from s to e
    // end in their own valid CRC exactly when R(s) and R(e), each taken on
    // to the step point after it, agree once the first is taken on over
    // the steps between those points.
    struct StepPair
    {
        quint64 start;
        quint64 end;
        int steps;   // 0 to kLongestShift / 8
    };
    // valid[i]: whether pairs[i] ends in its own valid CRC.
    static void judgeStepPairs(const StepPair* pairs, int count, bool* valid);
    // The same for one pair.
    static bool stepPairHolds(const StepPair& pair);
    // `crc` taken on over `count` zero bytes (0 to kLongestShift), at the
    // cost of one multiplication whatever the count (and a step for each of
    // count % 8 bytes): the CRC of the bytes
    // [q, e) from zero is R(e) ^ shiftZeros(R(q), e - q) for registers R
    // taken from any common point.
    static constexpr int kLongestShift = 256 * 257;
    static quint32 shiftZeros(quint32 crc, int count);
};
