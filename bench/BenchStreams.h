#pragma once
// Byte streams for the framing benches: one shaped like a receiver's own
// recording, and the hostile inputs the framer must stay linear on.
#include <QByteArray>
#include <QtEndian>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CCRC32.h"

namespace BenchStreams {

constexpr int kChunkSize = 4096;
constexpr quint8 kCom1Port30Address = 62;

inline QByteArray binaryFrame(quint16 id, int bodySize, std::mt19937& random)
{
    QByteArray frame(28 + bodySize, '\0');
    char* p = frame.data();
    p[0] = char(0xAA); p[1] = 0x44; p[2] = 0x12; p[3] = 0x1C;
    qToLittleEndian<quint16>(id, p + 4);
    p[7] = char(kCom1Port30Address);
    qToLittleEndian<quint16>(quint16(bodySize), p + 8);
    for (int i = 28; i < frame.size(); ++i)
        p[i] = char(random());
    QByteArray crc(4, '\0');
    qToLittleEndian<quint32>(CCRC32::compute(frame.constData(), frame.size()), crc.data());
    return frame + crc;
}

inline QByteArray asciiFrame(const QByteArray& content)
{
    const quint32 crc = CCRC32::compute(content.constData(), content.size());
    return '#' + content + '*' + QByteArray::number(crc, 16).rightJustified(8, '0') + "\r\n";
}

inline QByteArray nmeaFrame(const QByteArray& content)
{
    quint8 sum = 0;
    for (char c : content)
        sum ^= quint8(c);
    return '$' + content + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// One second of a receiver logging RANGE and TRACKSTAT (about 2 KB each),
// BESTPOS, BESTVEL, TIME, PSRDOP and RXSTATUS, three NMEA sentences, and now
// and then an abbreviated answer with its prompt and an ASCII log.
inline QByteArray recordingStream(int size)
{
    std::mt19937 random(3);
    const QByteArray gga = nmeaFrame("GPGGA,134658.00,5106.9792,N,11402.3003,W,2,09,1.0,"
                                     "1048.47,M,-16.27,M,08,AAAA");
    const QByteArray gsa = nmeaFrame("GPGSA,M,3,17,02,30,04,05,10,09,06,31,12,,,1.2,0.9,0.8");
    const QByteArray rmc = nmeaFrame("GPRMC,144326.00,A,5107.0017737,N,11402.3291611,W,0.080,"
                                     "323.3,210307,0.0,E,A");
    const QByteArray bestposa = asciiFrame("BESTPOSA,COM1,0,72.0,FINESTEERING,2209,1234.000,"
                                           "02000000,b1f6,16248;SOL_COMPUTED,SINGLE,51.116,"
                                           "-114.038,1048.2,-16.9,WGS84,1.6,1.3,3.1,\"\",0,0,18,18");
    QByteArray stream;
    stream.reserve(size + 8192);
    for (int epoch = 0; stream.size() < size; ++epoch) {
        const int satellites = 36 + int(random() % 12);
        stream += binaryFrame(43, 4 + 44 * satellites, random);        // RANGE
        stream += binaryFrame(83, 16 + 40 * satellites, random);       // TRACKSTAT
        stream += binaryFrame(42, 72, random);                         // BESTPOS
        stream += binaryFrame(99, 44, random);                         // BESTVEL
        stream += binaryFrame(101, 44, random);                        // TIME
        stream += binaryFrame(174, 56, random);                        // PSRDOP
        stream += binaryFrame(93, 92, random);                         // RXSTATUS
        stream += gga + gsa + rmc;
        if (epoch % 10 == 0)
            stream += "<OK\r\n[COM1]" + bestposa;
    }
    return stream;
}

// The hostile inputs: a run of each frame start and of 0xAA, random bytes,
// the long binary sync repeated, a long-header sync every 5 to 64 bytes among
// random bytes whose length field claims random lengths, two lengths in turn
// or one length (those of its bytes that are no sync's own), syncs 3 bytes
// apart, long and short mixed, a short sync every 4 bytes with a random
// length byte, and a header claiming 65000 bytes every kilobyte among
// random bytes.
inline std::vector<std::pair<std::string, QByteArray>> hostileStreams(int size)
{
    std::vector<std::pair<std::string, QByteArray>> streams;
    for (const char* start : {"#", "<", "[", "$", "%"})
        streams.emplace_back(start, QByteArray(size, start[0]));
    streams.emplace_back("AA", QByteArray(size, char(0xAA)));
    std::mt19937 random(4);
    QByteArray noise(size, '\0');
    for (char& c : noise)
        c = char(random());
    streams.emplace_back("random", noise);
    QByteArray syncs;
    syncs.reserve(size);
    while (syncs.size() < size)
        syncs += QByteArray("\xAA\x44\x12\x1C", 4);
    streams.emplace_back("AA44121C", syncs);
    for (const int gap : {5, 9, 12, 64}) {
        for (const char* mode : {"varying", "alternating", "constant"}) {
            QByteArray claims(size, '\0');
            for (char& c : claims)
                c = char(random());
            for (int at = 0; at + 3 <= size; at += gap) {
                claims[at] = char(0xAA);
                claims[at + 1] = 0x44;
                claims[at + 2] = 0x12;
            }
            // The length field's bytes that are no sync's own: random, one
            // of two lengths in turn, or one length.
            for (int at = 0, i = 0; mode[0] != 'v' && at + 10 <= size; at += gap, ++i) {
                const quint16 length = mode[0] == 'a' && i % 2 ? 200 : 40000;
                for (int k : {8, 9}) {
                    if ((at + k) % gap >= 3)
                        claims[at + k] = char(length >> (8 * (k - 8)));
                }
            }
            streams.emplace_back("sync" + std::to_string(gap) + "-" + mode, claims);
        }
    }
    // Syncs back to back, 3 bytes apart, long and short at random: each
    // claims a length made of the syncs after it.
    QByteArray mixed;
    mixed.reserve(size + 3);
    while (mixed.size() < size)
        mixed += QByteArray(random() % 2 ? "\xAA\x44\x12" : "\xAA\x44\x13", 3);
    streams.emplace_back("sync3-mixed", mixed.left(size));
    // A short sync every 4 bytes, its length byte random.
    QByteArray shortClaims;
    shortClaims.reserve(size + 4);
    while (shortClaims.size() < size)
        shortClaims += QByteArray("\xAA\x44\x13", 3) + char(random());
    streams.emplace_back("sync4-random-length", shortClaims.left(size));
    QByteArray longClaims;
    longClaims.reserve(size + 1100);
    while (longClaims.size() < size) {
        QByteArray unit(1028, '\0');
        for (char& c : unit)
            c = char(random());
        unit[0] = char(0xAA);
        unit[1] = 0x44;
        unit[2] = 0x12;
        unit[3] = 0x1C;
        qToLittleEndian<quint16>(65000, unit.data() + 8);
        longClaims += unit;
    }
    streams.emplace_back("claim65000-every-KB", longClaims.left(size));
    return streams;
}

inline std::vector<QByteArray> chunked(const QByteArray& stream)
{
    std::vector<QByteArray> chunks;
    for (int pos = 0; pos < stream.size(); pos += kChunkSize)
        chunks.push_back(stream.mid(pos, kChunkSize));
    return chunks;
}

} // namespace BenchStreams
