/*
 * Tests the decoders for position, satellite, time, DOP and elevation cutoff messages. Helpers
 * append body fields in wire order and wrap them in binary frames; the slots hand those frames to
 * parse and read the result through the getters. A slot whose name ends in _data supplies rows to
 * the slot it is named after. Refusals get as much attention as good frames: a BESTPOS of the
 * wrong size clears the position, while the satellite, time and DOP decoders keep their last
 * accepted values. The helpers fix the expected layout, so moving or resizing a field there
 * affects the tests built on them.
 */
#include <QtTest>

#include "ReceiverTexts.h"

#include <cmath>

#include "CBestPos.h"
#include "CBestSats.h"
#include "CElevationCutOff.h"
#include "CFrameBuilder.h"
#include "CPSRDOP.h"
#include "CTime.h"

using namespace FrameBuilder;

namespace {

// Builds 72 bytes, the size the decoder accepts: 8 for status and type, 24 for the three doubles,
// 20 up to the last deviation, 4 of text, 8 for two floats and 8 single bytes. The masks go out in
// the reverse of their parameter order: additional, then galileoBeiDou, then gpsGlonass, with
// extendedStatus after additional.
QByteArray bestPosBody(quint32 positionType, quint8 extendedStatus, quint8 gpsGlonass = 0,
                       quint8 galileoBeiDou = 0, quint8 additional = 0)
{
    QByteArray b;
    appendU32(b, 0);             // solution status
    appendU32(b, positionType);
    appendDouble(b, 51.25);
    appendDouble(b, -114.5);
    appendDouble(b, 1048.75);
    appendFloat(b, -16.5f);
    appendU32(b, 61);
    appendFloat(b, 0.5f);
    appendFloat(b, 0.25f);
    appendFloat(b, 1.5f);
    appendText(b, "AB12", 4);
    appendFloat(b, 3.0f);
    appendFloat(b, 0.0f);
    // The four counts differ so that reading a neighbouring byte shows up; the solution count
    // expected by the tests is the second one, 17.
    appendU8(b, 20);
    appendU8(b, 17);
    appendU8(b, 15);
    appendU8(b, 12);
    appendU8(b, additional);
    appendU8(b, extendedStatus);
    appendU8(b, galileoBeiDou);
    appendU8(b, gpsGlonass);
    return b;
}

// Week and idle byte are parameters because the decoder takes them from the header, whatever
// becomes of the body. The idle byte counts in halves: 81 reads back as 40, the fraction dropped.
QByteArray bestPosFrame(const QByteArray& body, quint16 week = 2300, quint8 idle = 81)
{
    BinaryHeader h;
    h.messageId = CBestPos::kMessageId;
    h.week = week;
    h.milliseconds = 123000;
    h.idleTime = idle;
    return binary(h, body);
}

// The body is 28 bytes plus 4 for each PRN. A claimedCount of zero or more is written in place of
// the real list length, which gives frames whose count and size disagree; a negative one writes
// the true length.
QByteArray psrdopFrame(float pdop, float hdop, const QList<quint32>& prns, int claimedCount = -1)
{
    QByteArray b;
    appendFloat(b, 3.0f);
    appendFloat(b, pdop);
    appendFloat(b, hdop);
    appendFloat(b, 1.25f);
    appendFloat(b, 1.75f);
    appendFloat(b, 5.0f);
    appendU32(b, quint32(claimedCount < 0 ? prns.size() : claimedCount));
    for (quint32 prn : prns)
        appendU32(b, prn);
    return binary(CPSRDOP::kMessageId, b);
}

// Twelve bytes, the last four zero. One byte less is refused, as elevationCutoffResponses checks.
QByteArray cutoffEcho(qint32 constellation, float angle)
{
    QByteArray b;
    appendI32(b, constellation);
    appendFloat(b, angle);
    appendU32(b, 0);
    return binary(CElevationCutOff::kMessageId, b);
}

} // namespace

class TestPositionDecoders : public QObject
{
    Q_OBJECT

private slots:
    void bestPosFields()
    {
        CBestPos pos;
        // Extended status 0x07 holds the verified flag in bit 0 and the value 3 in the bits above
        // it, the ionosphere correction type. In 0x77 the low half is GPS and the high half
        // GLONASS, three signals each. 0x7F covers four Galileo signals in the low bits and three
        // BeiDou ones above. 0x10 in the additional mask means NavIC L5 and leaves Galileo E6 off.
        QVERIFY(pos.parse(bestPosFrame(bestPosBody(50, 0x07, 0x77, 0x7F, 0x10))));
        QCOMPARE(pos.getPositionType(), 50u);
        QCOMPARE(pos.getLatitude(), 51.25);
        QCOMPARE(pos.getLongitude(), -114.5);
        QCOMPARE(pos.getHeight(), 1048.75);
        QCOMPARE(pos.getLatitudeStdDev(), 0.5f);
        QCOMPARE(pos.getLongitudeStdDev(), 0.25f);
        QCOMPARE(pos.getHeightStdDev(), 1.5f);
        QCOMPARE(pos.getDifferentialAge(), 3.0f);
        QCOMPARE(pos.getSatellitesInSolution(), quint8(17));
        QCOMPARE(pos.getIonoCorrectionType(), 3);
        QCOMPARE(pos.getIdleTime(), 40);
        QCOMPARE(pos.getGpsWeek(), quint16(2300));
        QVERIFY(pos.isGpsL1Used() && pos.isGpsL2Used() && pos.isGpsL5Used());
        QVERIFY(pos.isGlonassL1Used() && pos.isGlonassL2Used() && pos.isGlonassL3Used());
        QVERIFY(pos.isGalileoE1Used() && pos.isGalileoE5aUsed() && pos.isGalileoE5bUsed());
        QVERIFY(pos.isGalileoAltBocUsed() && pos.isBeiDouB1Used() && pos.isBeiDouB2Used());
        QVERIFY(pos.isBeiDouB3Used());
        QVERIFY(!pos.isGalileoE6Used());
        QVERIFY(pos.isNavicL5Used());
        QCOMPARE(pos.getRtkVerificationText(), QString("Verified"));
    }

    // Sets a single bit in each of two masks, where bestPosFields sets nearly all of them and
    // could not notice two swapped signals. 0x10 must reach GLONASS L1 but not GPS L1, and 0x02
    // must reach Galileo E5a but not E1.
    void signalBitsAreSeparate()
    {
        CBestPos pos;
        QVERIFY(pos.parse(bestPosFrame(bestPosBody(16, 0, 0x10, 0x02))));
        QVERIFY(!pos.isGpsL1Used());
        QVERIFY(pos.isGlonassL1Used());
        QVERIFY(!pos.isGalileoE1Used());
        QVERIFY(pos.isGalileoE5aUsed());
        QVERIFY(!pos.isNavicL5Used());
    }

    void rtkVerificationText_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<quint8>("extended");
        QTest::addColumn<QString>("text");
        // The verified bit counts only for RTK position types such as 32, 50 and 56. Type 16 gives
        // N/A with the bit set or clear, so the type has to be examined before the bit. The plain
        // literals are stored as QString, which matches the text column.
        QTest::newRow("RTK 50, clear") << 50u << quint8(0) << "Not Verified";
        QTest::newRow("RTK 32, set") << 32u << quint8(1) << "Verified";
        QTest::newRow("RTK 56, set") << 56u << quint8(1) << "Verified";
        QTest::newRow("16, set") << 16u << quint8(1) << "N/A";
        QTest::newRow("16, clear") << 16u << quint8(0) << "N/A";
    }

    void rtkVerificationText()
    {
        QFETCH(quint32, type);
        QFETCH(quint8, extended);
        QFETCH(QString, text);
        CBestPos pos;
        QVERIFY(pos.parse(bestPosFrame(bestPosBody(type, extended))));
        QCOMPARE(pos.getRtkVerificationText(), text);
    }

    // A BESTPOS of another body size is refused and clears the position; the
    // header's idle time and GPS time are taken from it all the same.
    void bestPosOfAnotherSizeClearsThePosition_data()
    {
        QTest::addColumn<int>("bodyLength");
        // The lengths lie on either side of the 72 accepted bytes, and 0 leaves a frame without a
        // body.
        QTest::newRow("one byte short") << 71;
        QTest::newRow("one byte long") << 73;
        QTest::newRow("no body") << 0;
    }

    void bestPosOfAnotherSizeClearsThePosition()
    {
        QFETCH(int, bodyLength);
        CBestPos pos;
        // A full position is decoded first, since the zeros checked below would otherwise prove
        // nothing: a new decoder could show them without clearing anything.
        QVERIFY(pos.parse(bestPosFrame(bestPosBody(50, 0x01, 0x77, 0x7F, 0x10), 2300, 81)));
        QByteArray body = bestPosBody(50, 0x01, 0x77, 0x7F, 0x10);
        body.resize(bodyLength);
        // Week 2400 and idle byte 41 differ from the first frame, so the final checks can tell the
        // refused frame's header (2400, and 41 halved to 20) from the old one (2300 and 40).
        QVERIFY(!pos.parse(bestPosFrame(body, 2400, 41)));

        QCOMPARE(pos.getSolutionStatus(), 0u);
        QCOMPARE(pos.getPositionType(), 0u);
        QCOMPARE(pos.getLatitude(), 0.0);
        QCOMPARE(pos.getLongitude(), 0.0);
        QCOMPARE(pos.getHeight(), 0.0);
        QCOMPARE(pos.getLatitudeStdDev(), 0.0f);
        QCOMPARE(pos.getLongitudeStdDev(), 0.0f);
        QCOMPARE(pos.getHeightStdDev(), 0.0f);
        QCOMPARE(pos.getDifferentialAge(), 0.0f);
        QCOMPARE(pos.getSatellitesInSolution(), quint8(0));
        QVERIFY(!pos.isGpsL1Used() && !pos.isGalileoE1Used() && !pos.isNavicL5Used());
        // Clearing sets the type to 0, which is no RTK type, so the text falls back to N/A
        // although the frame before was verified.
        QCOMPARE(pos.getRtkVerificationText(), QString("N/A"));
        QCOMPARE(pos.getGpsWeek(), quint16(2400));
        QCOMPARE(pos.getIdleTime(), 20);
        QCOMPARE(pos.formatSolutionTime(ReceiverTimeScale(), false),
                 formatGpsTime(2400, pos.getGpsMilliseconds(), ReceiverTimeScale(), false));
    }

    // A message of another id leaves the position as it was.
    void messageOfAnotherIdKeepsThePosition()
    {
        CBestPos pos;
        QVERIFY(pos.parse(bestPosFrame(bestPosBody(50, 0), 2300)));
        // The body is a valid BESTPOS of type 16, so the id 43 alone makes the decoder refuse it.
        // Unlike a wrong size, a wrong id must not clear anything.
        QVERIFY(!pos.parse(binary(43, bestPosBody(16, 0))));
        QCOMPARE(pos.getLatitude(), 51.25);
        QCOMPARE(pos.getPositionType(), 50u);
    }

    void qzssMaskIsSetByReaders()
    {
        CBestPos pos;
        QVERIFY(!pos.isQzssL1Used() && !pos.isQzssL2Used() && !pos.isQzssL5Used());
        // The QZSS mask comes in through a setter, not from the BESTPOS frame. 5 is binary 101: L1
        // and L5 on, L2 between them off.
        pos.setQzssSignalMask(5);
        QVERIFY(pos.isQzssL1Used());
        QVERIFY(!pos.isQzssL2Used());
        QVERIFY(pos.isQzssL5Used());
    }

    void bestSatsEntries()
    {
        QByteArray b;
        appendU32(b, 2);
        // Each entry is 16 bytes: system, a second word, a zero word and the signal mask. The
        // systems 0 and 7 get masks 3 and 5, so mixing up entries or words changes a checked
        // value.
        for (quint32 system : {0u, 7u}) {
            appendU32(b, system);
            appendU32(b, system + 1);
            appendU32(b, 0);
            appendU32(b, system == 7 ? 5u : 3u);
        }
        CBestSats sats;
        QVERIFY(sats.parse(binary(CBestSats::kMessageId, b)));
        QCOMPARE(sats.satelliteSystemCount(), 2);
        QCOMPARE(sats.property("satelliteSystemCount").toInt(), 2);
        QCOMPARE(sats.getSystem(1), 7u);
        QCOMPARE(sats.getSignalMask(1), 5u);
        QCOMPARE(sats.getSignalMask(0), 3u);

        QByteArray none;
        appendU32(none, 0);
        // A count of 0 with no entries is a valid message and replaces the earlier list, in
        // contrast to a refused one.
        QVERIFY(sats.parse(binary(CBestSats::kMessageId, none)));
        QCOMPARE(sats.satelliteSystemCount(), 0);
    }

    void bestSatsRejections_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The three bodies break the size rule of 4 bytes plus 16 per entry in different ways: a
        // count far beyond the data, an entry one byte short, and too few bytes to hold the count
        // itself.
        QByteArray huge;
        appendU32(huge, 4096);
        QTest::newRow("count 4096, body 4") << huge;
        QByteArray shortEntry;
        appendU32(shortEntry, 1);
        shortEntry.append(QByteArray(15, '\0'));
        QTest::newRow("count 1, 15-byte entry") << shortEntry;
        QTest::newRow("no count") << QByteArray(3, '\0');
    }

    void bestSatsRejections()
    {
        QFETCH(QByteArray, body);
        CBestSats sats;
        QByteArray one;
        appendU32(one, 1);
        one.append(QByteArray(16, '\0'));
        // One good entry goes in first, so that the count of 1 at the end shows the refused body
        // left the list untouched.
        QVERIFY(sats.parse(binary(CBestSats::kMessageId, one)));
        QVERIFY(!sats.parse(binary(CBestSats::kMessageId, body)));
        QCOMPARE(sats.satelliteSystemCount(), 1);
    }

    void timeFields()
    {
        CTime time;
        // Before any message both states read -1, which keeps "nothing received" apart from a
        // received 0.
        QCOMPARE(time.getClockModelStatus(), -1);
        QCOMPARE(time.getUtcStatus(), -1);
        QByteArray b;
        appendU32(b, 0);
        appendDouble(b, -1.5e-8);
        appendDouble(b, 2.0e-9);
        appendDouble(b, -18.0);
        appendU32(b, 2026);
        appendU8(b, 12);
        appendU8(b, 16);
        appendU8(b, 15);
        appendU8(b, 42);
        // The milliseconds field includes the seconds: 30500 stands for 30.5 s within minute 42.
        appendU32(b, 30500);
        appendU32(b, 1);
        QVERIFY(time.parse(binary(CTime::kMessageId, b)));
        QCOMPARE(time.getClockOffset(), -1.5e-8);
        QCOMPARE(time.getUtcOffset(), -18.0);
        QCOMPARE(time.getUtcYear(), 2026u);
        QCOMPARE(time.getUtcMinute(), quint8(42));
        QCOMPARE(time.getUtcMilliseconds(), 30500u);
        QCOMPARE(time.getUtcStatus(), 1);

        // The full body is 44 bytes. With the last one cut off it is refused, and the UTC offset
        // of the earlier message stays.
        QVERIFY(!time.parse(binary(CTime::kMessageId, b.left(43))));
        QCOMPARE(time.getUtcOffset(), -18.0);
    }

    void psrdopValuesAndDerivedVdop()
    {
        CPSRDOP dop;
        QCOMPARE(dop.getDop(CPSRDOP::GDOP), 0.0);
        QCOMPARE(dop.getDop(CPSRDOP::VDOP), 0.0);
        QVERIFY(dop.parse(psrdopFrame(2.5f, 1.5f, {3, 17})));
        // The message carries no VDOP; it follows from PDOP and HDOP as the root of 2.5² - 1.5² =
        // 6.25 - 2.25 = 4, hence 2.0.
        QCOMPARE(dop.getDop(CPSRDOP::VDOP), 2.0);
        QCOMPARE(dop.getDop(CPSRDOP::PDOP), 2.5);
        QCOMPARE(dop.getDop(CPSRDOP::HTDOP), 1.25);
        QCOMPARE(dop.getDop(CPSRDOP::TDOP), 1.75);
        QCOMPARE(dop.getCutoffAngle(), 5.0f);
        QCOMPARE(dop.getPrns(), (QList<quint32>{3, 17}));

        QVERIFY(dop.parse(psrdopFrame(2.5f, 1.5f, {})));
        QVERIFY(dop.getPrns().isEmpty());
    }

    // HDOP above PDOP (rounding in the receiver) must not give NaN.
    void vdopIsNeverNan()
    {
        CPSRDOP dop;
        // 1.5² - 1.6² is about -0.31, whose square root would be NaN; the decoder must answer 0
        // instead.
        QVERIFY(dop.parse(psrdopFrame(1.5f, 1.6f, {})));
        const double vdop = dop.getDop(CPSRDOP::VDOP);
        QVERIFY2(std::isfinite(vdop), "VDOP is finite");
        QCOMPARE(vdop, 0.0);
    }

    void psrdopRejections_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("count 2, 32-byte body") << psrdopFrame(1, 1, {1}, 2);
        // Skips the 28 header bytes of a valid frame and keeps 27 of the 28 fixed body bytes, so
        // the count field is incomplete.
        QTest::newRow("body 27") << binary(174, psrdopFrame(1, 1, {}).mid(28, 27));
        // Four bytes times 0x40000001 is 0x100000004, which cut to 32 bits is 4, exactly the one
        // PRN present. The size check must therefore be done in a wider type or by division.
        QTest::newRow("huge count") << psrdopFrame(1, 1, {1}, 0x40000001);
    }

    void psrdopRejections()
    {
        QFETCH(QByteArray, frame);
        CPSRDOP dop;
        QVERIFY(dop.parse(psrdopFrame(2.5f, 1.5f, {4})));
        QVERIFY(!dop.parse(frame));
        QCOMPARE(dop.getDop(CPSRDOP::PDOP), 2.5);
        QCOMPARE(dop.getPrns(), (QList<quint32>{4}));
    }

    void elevationCutoffEchoesOnePerConstellation()
    {
        CElevationCutOff cutoff;
        QCOMPARE(cutoff.getCutoff().constellation, -1);
        QCOMPARE(cutoff.getResponseId(), -1);
        QVERIFY(cutoff.parse(cutoffEcho(1, 5.0f)));
        QVERIFY(cutoff.parse(cutoffEcho(2, 7.0f)));
        // The second echo for constellation 1 replaces its entry in place: the list stays at two,
        // with 10 degrees first and constellation 2 behind it. getCutoff gives the echo received
        // last.
        QVERIFY(cutoff.parse(cutoffEcho(1, 10.0f)));
        QCOMPARE(cutoff.getCutoff().constellation, 1);
        QCOMPARE(cutoff.getCutoff().angle, 10.0f);
        const QList<CElevationCutOffInfo> all = cutoff.getCutoffs();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).angle, 10.0f);
        QCOMPARE(all.at(1).constellation, 2);
    }

    void elevationCutoffResponses()
    {
        CElevationCutOff cutoff;
        QVERIFY(cutoff.parse(response(CElevationCutOff::kMessageId, 1)));
        QCOMPARE(cutoff.getResponseId(), 1);
        BinaryHeader h;
        h.messageId = CElevationCutOff::kMessageId;
        // Type 0x80 marks a response. Its two-byte body is too short for a response id, so the
        // frame is refused and the id 1 from before remains.
        h.messageType = 0x80;
        QVERIFY(!cutoff.parse(binary(h, QByteArray(2, '\x07'))));
        QCOMPARE(cutoff.getResponseId(), 1);
        QVERIFY(!cutoff.parse(binary(CElevationCutOff::kMessageId, QByteArray(11, '\0'))));
        // Neither the accepted response nor the refused echo may fill in a cutoff, so the
        // constellation is still the preset.
        QCOMPARE(cutoff.getCutoff().constellation, -1);
    }
};

QTEST_GUILESS_MAIN(TestPositionDecoders)
#include "tst_positiondecoders.moc"
