/*
 * Builds binary TRACKSTAT, HWMONITOR, LBANDTRACKSTAT and INSPOSX messages byte by byte and checks
 * what their decoders keep. The helpers first lay out a record, then a body with its count, and
 * last have binary() wrap the body into a frame, so a damaged body still travels in a well-formed
 * frame and is refused for its content. Many tests feed one decoder several messages in a row,
 * because what survives a refused or a shorter message is part of the contract. Values are kept
 * after most refusals, whereas the header time moves on.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CFrameBuilder.h"
#include "CHWMonitor.h"
#include "CInsPosx.h"
#include "CLbandTrackStat.h"
#include "CTrackStat.h"
#include "DecoderFrames.h"

using namespace FrameBuilder;

namespace {

// Packs the state into bits 0 to 4, the channel into 5 to 9, the system into 16 to 18 and the
// signal from bit 21 up. Nothing is masked, so a channel above 31 or a system above 7 would spill
// into the bits above it. For example, state 4, channel 1, system 0 and signal 9 give 4 + 32 + (9
// << 21) = 0x1200024.
quint32 channelStatus(int state, int channel, int system, int signal)
{
    return quint32(state) | (quint32(channel) << 5) | (quint32(system) << 16) | (quint32(signal) << 21);
}

// One channel record of 40 bytes: PRN at 0, status at 4, C/N0 at 24 and reject code at 32. The
// default reject code 0 marks a satellite as used in the solution.
QByteArray channel(quint16 prn, quint32 status, float cno = 45.0f, quint32 reject = 0)
{
    QByteArray r;
    appendU16(r, prn);
    appendU16(r, 0);
    appendU32(r, status);
    appendDouble(r, 2.2e7);
    appendFloat(r, -1200.0f);
    appendFloat(r, cno);
    appendFloat(r, 100.0f);
    appendFloat(r, 0.5f);
    appendU32(r, reject);
    appendFloat(r, 1.0f);
    return r;
}

// The channel count stands at byte 12, and the records start at byte 16. One channel therefore
// makes a body of 56 bytes, the size that the tests with damaged bodies start from.
QByteArray trackstatFrame(const QList<QByteArray>& channels, quint16 week = 2300)
{
    QByteArray b;
    appendU32(b, 0);
    appendU32(b, 16);
    appendFloat(b, 5.0f);
    appendU32(b, quint32(channels.size()));
    for (const QByteArray& c : channels)
        b.append(c);
    BinaryHeader h;
    h.messageId = CTrackStat::kMessageId;
    h.week = week;
    h.milliseconds = 5000;
    return binary(h, b);
}

// Each reading takes 8 bytes, a float and a status word. The word holds the limit status in its
// low byte and the reading type in the byte above, so 0x0100 is type 1 with status 0.
QByteArray hwFrame(const QList<QPair<float, quint32>>& readings)
{
    QByteArray b;
    appendU32(b, quint32(readings.size()));
    for (const auto& r : readings) {
        appendFloat(b, r.first);
        appendU32(b, r.second);
    }
    return binary(CHWMonitor::kMessageId, b);
}

// A record of 60 bytes with the status at byte 16. The two fillers differ from each other and from
// zero, so bytes that are shifted or lost show up when the raw record is compared.
QByteArray lbandChannel(const QByteArray& beam, quint32 status)
{
    QByteArray c;
    appendText(c, beam, 8);
    c.append(QByteArray(8, '\x11'));
    appendU32(c, status);
    // The filler length is worked out before the append: 8 + 8 + 4 bytes are in place, so 40 are
    // added.
    c.append(QByteArray(60 - c.size(), '\x22'));
    return c;
}

QByteArray lbandFrame(const QList<QByteArray>& channels, int extra = 0)
{
    QByteArray b;
    appendU32(b, quint32(channels.size()));
    for (const QByteArray& c : channels)
        b.append(c);
    b.append(QByteArray(extra, '\0'));
    return binary(CLbandTrackStat::kMessageId, b);
}

// The fields add up to 54 bytes, with the position type at byte 4 and the latitude deviation at
// byte 36. The tests cut the body to 53 bytes to make it one byte short.
QByteArray insposxBody(qint32 positionType, float latStd)
{
    QByteArray b;
    appendU32(b, 3);
    appendI32(b, positionType);
    appendDouble(b, 51.0);
    appendDouble(b, -114.0);
    appendDouble(b, 1000.0);
    appendFloat(b, -17.0f);
    appendFloat(b, latStd);
    appendFloat(b, 0.2f);
    appendFloat(b, 0.3f);
    appendU32(b, 0);
    appendU16(b, 1);
    return b;
}

QByteArray timedFrame(quint16 id, const QByteArray& body, quint16 week, quint32 milliseconds)
{
    BinaryHeader h;
    h.messageId = id;
    h.week = week;
    h.milliseconds = milliseconds;
    return binary(h, body);
}

// Takes off the 28 header bytes in front and the 4 CRC bytes at the end, 32 in total. The body can
// then be wrapped again with another id or time and gets a matching CRC.
QByteArray bodyOf(const QByteArray& frame)
{
    return frame.mid(28, frame.size() - 32);
}

// The header time a tracking decoder keeps, as {week, milliseconds}.
QPair<quint16, quint32> headerTimeOf(QObject* decoder)
{
    if (auto* d = qobject_cast<CTrackStat*>(decoder))
        return {d->getGpsWeek(), d->getGpsMilliseconds()};
    if (auto* d = qobject_cast<CHWMonitor*>(decoder))
        return {d->getGpsWeek(), d->getGpsMilliseconds()};
    if (auto* d = qobject_cast<CLbandTrackStat*>(decoder))
        return {d->getGpsWeek(), d->getGpsMilliseconds()};
    if (auto* d = qobject_cast<CInsPosx*>(decoder))
        return {d->getGpsWeek(), d->getGpsMilliseconds()};
    // A decoder of another class gives week 0 and 0 milliseconds, which cannot match the times
    // used in the tests.
    return {};
}

} // namespace

// The slots run in the order of declaration but share no decoder. Where a slot has a partner
// ending in _data, Qt Test runs it once for each row of that partner.
class TestTrackingDecoders : public QObject
{
    Q_OBJECT

private slots:
    void lbandChannelReadsDopplerCnoAndLockTime()
    {
        QByteArray c;
        appendText(c, "98W", 8);
        c.append(QByteArray(8, '\x11'));
        appendU32(c, 2);
        appendFloat(c, -123.5f);    // Doppler, byte 20
        appendFloat(c, 41.25f);     // C/N0, byte 24
        appendFloat(c, 9.0f);       // byte 28, not read
        appendFloat(c, 3600.5f);    // lock time, byte 32
        c.append(QByteArray(60 - c.size(), '\0'));
        CLbandTrackStat decoder;
        QVERIFY(decoder.parse(lbandFrame({c})));
        // value(0) gives a default channel if the list is empty, so a missing channel shows up as
        // a failed comparison and not as a read past the end.
        const CLbandTrackStatChannel channel = decoder.getChannels().value(0);
        QCOMPARE(channel.beamName(), QStringLiteral("98W"));
        QCOMPARE(channel.doppler(), -123.5f);
        QCOMPARE(channel.cno(), 41.25f);
        QCOMPARE(channel.lockTime(), 3600.5f);
    }
    void blockStartsGiveAbsoluteChannelNumbers()
    {
        QList<QByteArray> channels;
        // The channel field has five bits and starts again at 0 after 31. Record 35 therefore
        // carries 3, and the decoder has to add 32 to reach the expected number 35.
        for (int i = 0; i < 40; ++i)
            channels << channel(quint16(i + 1), channelStatus(4, i % 32, 0, 0));
        CTrackStat track;
        QVERIFY(track.parse(trackstatFrame(channels)));
        QCOMPARE(track.getChannels().size(), 40);
        QCOMPARE(track.getChannelNumber(35), 35);
        QCOMPARE(track.getChannelNumber(5), 5);
        QCOMPARE(track.getChannelNumber(32), 32);
        // A position outside the list gives 0, which is also the number of the first channel, so
        // callers must check the range themselves. getSystem() uses -1 for the same case.
        QCOMPARE(track.getChannelNumber(40), 0);
        QCOMPARE(track.getChannelNumber(-1), 0);
        QCOMPARE(track.getSystem(40), -1);
        QCOMPARE(track.getSystem(0), 0);
    }

    // PRN 5 appears in three records but counts as one satellite. It counts as used because a
    // record with reject code 0 is enough, even though another one carries 7. PRN 7 of system 1
    // has reject code 3 and is tracked without being used.
    void satelliteOnSeveralSignalsCountsOnce()
    {
        CTrackStat track;
        QVERIFY(track.parse(trackstatFrame({
            channel(5, channelStatus(4, 0, 0, 0), 45.0f, 0),
            channel(5, channelStatus(11, 1, 0, 9), 40.0f, 7),
            channel(5, channelStatus(4, 2, 0, 9), 39.0f, 0),
            channel(7, channelStatus(4, 3, 1, 0), 38.0f, 3),
            channel(0, channelStatus(4, 4, 0, 0)),          // PRN 0: nowhere
            channel(9, channelStatus(3, 5, 0, 0)),          // state 3: neither
        })));
        QCOMPARE(track.getTrackedSatellites(0), 1);
        QCOMPARE(track.getUsedSatellites(0), 1);
        QCOMPARE(track.getTrackedSatellites(1), 1);
        QCOMPARE(track.getUsedSatellites(1), 0);
        QCOMPARE(track.getTotalTrackedSatellites(), 2);
        QCOMPARE(track.getTotalUsedSatellites(), 1);
        QCOMPARE(track.getTrackedSatellites(4), 0);
        // PRN 5 has 45, 40 and 39 in its records, and the first one is returned. That it is not
        // the largest shows in successiveTrackstatsDescribeOnlyTheLastMessage(), where 50 comes
        // before 51.
        QCOMPARE(track.getCNo(5, 0), 45.0f);
        QCOMPARE(track.getRejectCode(7, 1), 3u);
        // A satellite that is not in the message gives -9999 for C/N0 and 99 for the reject code.
        // 0 would not do for the latter, because it means used.
        QCOMPARE(track.getCNo(5, 1), -9999.0f);
        QCOMPARE(track.getRejectCode(33, 0), 99u);
        // Signal 9 occurs in two records but is named once.
        QCOMPARE(track.getSignalNames(5, 0), (QStringList{"L1 C/A", "L2 P(Y)"}));
        QCOMPARE(track.getGpsWeek(), quint16(2300));
        QCOMPARE(track.getGpsMilliseconds(), 5000u);
    }

    // The same signal number has different names in different systems: 6 is L3 for GLONASS and L5I
    // for SBAS. Spelling differs as well, "L5 Q" for GPS and "L5Q" for QZSS, so the tables cannot
    // be merged. An unknown number gives an empty name.
    void signalNamesPerSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::newRow("GPS L5") << 0 << 14 << "L5 Q";
        QTest::newRow("GPS L2C") << 0 << 17 << "L2 C";
        QTest::newRow("QZSS L5") << 5 << 14 << "L5Q";
        QTest::newRow("QZSS L2C") << 5 << 17 << "L2C";
        QTest::newRow("GLONASS L3") << 1 << 6 << "L3";
        QTest::newRow("SBAS L5") << 2 << 6 << "L5I";
        QTest::newRow("Galileo AltBOC") << 3 << 20 << "AltBOC Q";
        QTest::newRow("BeiDou B2a") << 4 << 9 << "B2a";
        QTest::newRow("NavIC") << 6 << 0 << "L5 SPS";
        QTest::newRow("L-band") << 7 << 19 << "L-Band";
        QTest::newRow("GPS unknown") << 0 << 3 << "";
        QTest::newRow("Galileo 0") << 3 << 0 << "";
    }

    void signalNamesPerSystem()
    {
        QFETCH(int, system);
        QFETCH(int, signal);
        QFETCH(QString, name);
        QCOMPARE(CTrackStat::signalNameOfChannelStatus(channelStatus(4, 0, system, signal), system), name);
    }

    void channelStatusHelpers()
    {
        // Channel, system and signal are not zero here, so a test of the whole word against zero
        // would wrongly report an active channel.
        QVERIFY(!CTrackStat::isChannelActive(channelStatus(0, 3, 2, 1)));
        QVERIFY(CTrackStat::isChannelActive(channelStatus(1, 0, 0, 0)));
        // The channel and signal fields are filled with ones, so a system read with a wrong shift
        // or mask would not come out as 6.
        QCOMPARE(CTrackStat::systemOfChannelStatus(channelStatus(4, 31, 6, 31)), 6);
    }

    void badTrackstatKeepsPreviousChannels()
    {
        CTrackStat track;
        QVERIFY(track.parse(trackstatFrame({channel(5, channelStatus(4, 0, 0, 0))}, 2300)));

        // Without the header and the CRC the body has 56 bytes, and the added one makes 57.
        // binary() then computes a new CRC, so the length is what gets the message refused.
        QByteArray oneExtra = trackstatFrame({channel(6, channelStatus(4, 0, 0, 0))}, 2400).mid(28);
        oneExtra.chop(4);
        oneExtra.append('x');
        {
            CDebugCapture capture;
            QVERIFY(!track.parse(binary(CTrackStat::kMessageId, oneExtra)));
            QVERIFY(capture.contains("INVALID TRACKSTAT LOG IN PARSER"));
        }
        {
            // A new capture, so that the message of the first case cannot disturb this check. Two
            // bytes are too few for the channel count at byte 12, and such a body is refused
            // without a message.
            CDebugCapture capture;
            QVERIFY(!track.parse(binary(CTrackStat::kMessageId, QByteArray(2, '\0'))));
            QVERIFY(!capture.contains("INVALID TRACKSTAT LOG IN PARSER"));
        }
        // The count claims 268,435,455 channels in a body of 16 bytes that holds none. The decoder
        // must compare the count with the length before it reads or reserves anything.
        QVERIFY(!track.parse(binary(CTrackStat::kMessageId, QByteArray(12, '\0') + QByteArray("\xff\xff\xff\x0f", 4))));
        QCOMPARE(track.getChannels().size(), 1);
        QCOMPARE(track.getChannels().at(0).prn, quint16(5));
        QCOMPARE(track.getTrackedSatellites(0), 1);
    }

    // TRACKSTAT, HWMONITOR, LBANDTRACKSTAT and INSPOSX take the header's GPS
    // time from every message handed to them, also from one they refuse.
    void headerTimeIsTakenFromEveryMessage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("accepted");
        QTest::addColumn<int>("refusedId");
        QTest::addColumn<QByteArray>("refused");
        const QByteArray track = bodyOf(trackstatFrame({channel(5, channelStatus(4, 0, 0, 0))}));
        const QByteArray hw = bodyOf(hwFrame({{45.5f, 0x0100}}));
        const QByteArray lband = bodyOf(lbandFrame({lbandChannel("AORE", 0x2)}));
        const QByteArray ins = insposxBody(56, 0.1f);
        QTest::newRow("TRACKSTAT one byte long") << 83 << track << 83 << track + QByteArray(1, '\0');
        QTest::newRow("TRACKSTAT of 2 bytes") << 83 << track << 83 << QByteArray(2, '\0');
        QTest::newRow("TRACKSTAT of another id") << 83 << track << 84 << track;
        QTest::newRow("HWMONITOR without a reading") << 963 << hw << 963 << QByteArray(4, '\0');
        QTest::newRow("HWMONITOR of another id") << 963 << hw << 964 << hw;
        QTest::newRow("LBANDTRACKSTAT one byte short") << 1201 << lband << 1201 << lband.left(lband.size() - 1);
        QTest::newRow("LBANDTRACKSTAT of another id") << 1201 << lband << 1200 << lband;
        QTest::newRow("INSPOSX one byte short") << 1459 << ins << 1459 << ins.left(53);
        QTest::newRow("INSPOSX of another id") << 1459 << ins << 1458 << ins;
    }

    // The refused message carries a later time than the accepted one, so the last comparison fails
    // if a decoder checks the id or the length before it stores the time.
    void headerTimeIsTakenFromEveryMessage()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, accepted);
        QFETCH(int, refusedId);
        QFETCH(QByteArray, refused);
        const auto decoder = DecoderFrames::decoder(quint16(id));
        QVERIFY(DecoderFrames::parseWith(decoder.get(), timedFrame(quint16(id), accepted, 2300, 5000)));
        // The casts give the pair the type that headerTimeOf() returns; QCOMPARE needs both sides
        // to have the same type.
        QCOMPARE(headerTimeOf(decoder.get()), qMakePair(quint16(2300), quint32(5000)));
        QVERIFY(!DecoderFrames::parseWith(decoder.get(), timedFrame(quint16(refusedId), refused, 2400, 7000)));
        QCOMPARE(headerTimeOf(decoder.get()), qMakePair(quint16(2400), quint32(7000)));
    }

    void hwMonitorReadings()
    {
        CHWMonitor hw;
        // Four readings leave two entries. Type 30 is unknown and dropped, and type 6 comes twice,
        // where the later reading, 12.0 with status 4, replaces the earlier one.
        QVERIFY(hw.parse(hwFrame({{45.5f, (1u << 8) | 0u}, {3.3f, (6u << 8) | 3u},
                                  {9.0f, (30u << 8) | 1u}, {12.0f, (6u << 8) | 4u}})));
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").value, 45.5f);
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").limitStatus, quint16(0));
        QCOMPARE(hw.getReading("SUPPLY_VOLTAGE").value, 12.0f);
        QCOMPARE(hw.getReading("SUPPLY_VOLTAGE").limitStatus, quint16(4));
        QCOMPARE(hw.getReadings().size(), 2);
        QVERIFY(!hw.getReadings().contains("INVALID"));
        // An absent reading is reported with limit status 5 and value 0. Status 5 has no text, so
        // it can be told from a measured 0.
        QCOMPARE(hw.getReading("VDD1").limitStatus, quint16(5));
        QCOMPARE(hw.getReading("VDD1").value, 0.0f);
        QCOMPARE(CHWMonitor::boundaryStatusText(5), QString());
        QCOMPARE(CHWMonitor::boundaryStatusText(2), QString("Value is under the lower error limit"));
        QCOMPARE(CHWMonitor::readingTypeName(22), QString("SECONDARY_TEMPERATURE"));
        QCOMPARE(CHWMonitor::readingTypeName(23), QString("INVALID"));
    }

    // Each message describes itself alone: a longer, then a shorter, then an
    // equally long message; a copy taken earlier keeps what it was given.
    void successiveTrackstatsDescribeOnlyTheLastMessage()
    {
        QList<QByteArray> forty;
        // Even positions are GPS and odd ones Galileo, 20 each. Every fourth channel is rejected,
        // and those are all GPS, which leaves 10 of the 20 GPS satellites used.
        for (int i = 0; i < 40; ++i)
            forty << channel(quint16(i + 1), channelStatus(4, i % 32, i % 2 == 0 ? 0 : 3, 0), 40.0f, i % 4 == 0 ? 1 : 0);
        CTrackStat track;
        QVERIFY(track.parse(trackstatFrame(forty)));
        QCOMPARE(track.getTrackedSatellites(0), 20);
        QCOMPARE(track.getUsedSatellites(0), 10);
        QCOMPARE(track.getTotalTrackedSatellites(), 40);
        const QList<CTrackStatChannel> earlier = track.getChannels();

        // GPS 7 on two signals counts once; an idle channel and PRN 0 not at all.
        const QList<QByteArray> three = {channel(7, channelStatus(4, 0, 0, 0), 50.0f),
                                         channel(7, channelStatus(4, 1, 0, 9), 51.0f),
                                         channel(9, channelStatus(0, 2, 3, 0)), channel(0, channelStatus(4, 3, 0, 0))};
        // The first round follows a message of 40 channels, the second one of equal length. Counts
        // that are added up instead of reset would fail in one of them.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(track.parse(trackstatFrame(three)));
            // The idle channel and PRN 0 stay in the channel list and keep their numbers; they are
            // left out of the satellite counts only.
            QCOMPARE(track.getChannels().size(), 4);
            QCOMPARE(track.getChannels().at(0).prn, quint16(7));
            QCOMPARE(track.getCNo(7, 0), 50.0f);
            QCOMPARE(track.getTrackedSatellites(0), 1);
            QCOMPARE(track.getUsedSatellites(0), 1);
            QCOMPARE(track.getTrackedSatellites(3), 0);
            QCOMPARE(track.getTotalTrackedSatellites(), 1);
            QCOMPARE(track.getTotalUsedSatellites(), 1);
            QCOMPARE(track.getChannelNumber(3), 3);
        }
        // System numbers run from 0 to 7, and a number on either side of that range gives 0
        // instead of an access outside the table.
        QCOMPARE(track.getTrackedSatellites(-1), 0);
        QCOMPARE(track.getTrackedSatellites(8), 0);
        QCOMPARE(earlier.size(), 40);
        // The list taken before the shorter messages must still hold its own 40 channels, so the
        // decoder may not overwrite data that a caller's copy shares.
        QCOMPARE(earlier.at(0).prn, quint16(1));
        QCOMPARE(earlier.at(39).prn, quint16(40));
    }

    void successiveHwMonitorsDescribeOnlyTheLastMessage()
    {
        CHWMonitor hw;
        QVERIFY(hw.parse(hwFrame({{45.5f, 1u << 8}, {3.3f, 6u << 8}, {1.8f, 17u << 8}})));
        const QMap<QString, CHWMonitorReading> earlier = hw.getReadings();
        // The same readings with new values, then a reading fewer, then one
        // named twice (the last one counts).
        QVERIFY(hw.parse(hwFrame({{46.0f, (1u << 8) | 2u}, {3.4f, 6u << 8}, {1.9f, 17u << 8}})));
        QCOMPARE(hw.getReadings().size(), 3);
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").value, 46.0f);
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").limitStatus, quint16(2));
        QVERIFY(hw.parse(hwFrame({{47.0f, 1u << 8}, {3.5f, 6u << 8}})));
        // QMap returns its keys sorted, so SUPPLY_VOLTAGE comes first although the message has it
        // second. VDD-like entries of the previous message must be gone.
        QCOMPARE(hw.getReadings().keys(), (QStringList{"SUPPLY_VOLTAGE", "TCXO_TEMPERATURE"}));
        QVERIFY(hw.parse(hwFrame({{48.0f, 1u << 8}, {49.0f, 1u << 8}})));
        QCOMPARE(hw.getReadings().keys(), QStringList{"TCXO_TEMPERATURE"});
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").value, 49.0f);
        QCOMPARE(earlier.value("TCXO_TEMPERATURE").value, 45.5f);
        QCOMPARE(earlier.size(), 3);
    }

    void hwMonitorRejections_data()
    {
        QTest::addColumn<QByteArray>("body");
        QByteArray zero;
        appendU32(zero, 0);
        QTest::newRow("count 0") << zero;
        QByteArray mismatch;
        appendU32(mismatch, 2);
        mismatch.append(QByteArray(8, '\0'));
        QTest::newRow("count 2, one reading") << mismatch;
        QByteArray huge;
        // Times 8 bytes this count is 0x100000008, which wraps to 8 in 32 bits and would then
        // match the 8 bytes that follow. The length check has to calculate in a wider type or
        // divide.
        appendU32(huge, 0x20000001);
        huge.append(QByteArray(8, '\0'));
        QTest::newRow("huge count") << huge;
    }

    void hwMonitorRejections()
    {
        QFETCH(QByteArray, body);
        CHWMonitor hw;
        QVERIFY(hw.parse(hwFrame({{45.5f, 1u << 8}})));
        QVERIFY(!hw.parse(binary(CHWMonitor::kMessageId, body)));
        QCOMPARE(hw.getReading("TCXO_TEMPERATURE").value, 45.5f);
    }

    void lbandChannelsAndTrackingCount()
    {
        CLbandTrackStat lband;
        // One of these two channels counts as tracking. Status 0x2 counts as well, as
        // badLbandLeavesChannels() shows.
        QVERIFY(lband.parse(lbandFrame({lbandChannel("AORE", 0x6), lbandChannel("98W", 0x1)})));
        const QList<CLbandTrackStatChannel> channels = lband.getChannels();
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels.at(0).beamName(), QString("AORE"));
        // The decoder keeps the whole record, fillers included, so its 60 bytes can be compared
        // with the ones sent.
        QCOMPARE(QByteArray(channels.at(1).bytes, 60), lbandChannel("98W", 0x1));
        QCOMPARE(lband.getTrackingChannelCount(), 1);
    }

    // A refused LBANDTRACKSTAT whose body holds its count leaves no channel;
    // one too short for the count leaves the last accepted channels.
    void badLbandLeavesChannels_data()
    {
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<int>("channelsLeft");
        QByteArray oneChannel;
        appendU32(oneChannel, 1);
        oneChannel.append(lbandChannel("X", 0x2));
        QByteArray countTooLarge = oneChannel;
        // Changes the low byte of the count from 1 to 2. The body would then need 4 + 2 * 60 = 124
        // bytes but has 64.
        countTooLarge[0] = 2;
        const quint16 id = CLbandTrackStat::kMessageId;
        QTest::newRow("one byte long") << binary(id, oneChannel + QByteArray(1, '\0')) << 0;
        QTest::newRow("one byte short") << binary(id, oneChannel.left(oneChannel.size() - 1)) << 0;
        QTest::newRow("count past the channels") << binary(id, countTooLarge) << 0;
        // The body is four bytes long, a count of 0 with no channel after it. It is refused too,
        // but here the earlier channel stays.
        QTest::newRow("count alone") << lbandFrame({}) << 1;
    }

    void badLbandLeavesChannels()
    {
        QFETCH(QByteArray, refused);
        QFETCH(int, channelsLeft);
        CLbandTrackStat lband;
        QVERIFY(lband.parse(lbandFrame({lbandChannel("AORE", 0x2)})));
        QVERIFY(!lband.parse(refused));
        QCOMPARE(lband.getChannels().size(), channelsLeft);
        // The earlier channel had status 0x2 and was tracking, so the tracking count must follow
        // the channel list: 0 when it is emptied, 1 when it stays.
        QCOMPARE(lband.getTrackingChannelCount(), channelsLeft);
    }

    void insposxValues()
    {
        CInsPosx ins;
        // Before the first message the type and status are -1, which no decoded 0 can be confused
        // with.
        QCOMPARE(ins.getPositionType(), -1);
        QCOMPARE(ins.getInsStatus(), -1);
        QCOMPARE(ins.getLatitudeStdDev(), 0.0f);
        QVERIFY(ins.parse(binary(CInsPosx::kMessageId, insposxBody(56, 0.1f))));
        QCOMPARE(ins.getPositionType(), 56);
        QCOMPARE(ins.getLatitudeStdDev(), 0.1f);
        QCOMPARE(ins.getLongitudeStdDev(), 0.2f);
        QCOMPARE(ins.getHeightStdDev(), 0.3f);
        QVERIFY(ins.isValid());
    }

    // A rejected INSPOSX is reported as rejected, and the old values stay.
    void rejectedInsposxReportsFailure()
    {
        CInsPosx ins;
        // The first refusal comes before anything was accepted, so the result cannot be left over
        // from an earlier success.
        QVERIFY(!ins.parse(binary(CInsPosx::kMessageId, insposxBody(56, 0.1f).left(53))));
        QVERIFY(ins.parse(binary(CInsPosx::kMessageId, insposxBody(56, 0.1f))));
        // Type 16 and deviation 9.0 differ from the accepted values, so a field that slips through
        // from a refused message is noticed below. Only the header time may change, as
        // headerTimeIsTakenFromEveryMessage() checks.
        QVERIFY(!ins.parse(binary(CInsPosx::kMessageId, insposxBody(16, 9.0f).left(53))));
        QVERIFY(!ins.parse(binary(1458, insposxBody(16, 9.0f))));
        QCOMPARE(ins.getPositionType(), 56);
        QCOMPARE(ins.getLatitudeStdDev(), 0.1f);
        QVERIFY(ins.isValid());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTrackingDecoders)
#include "tst_trackingdecoders.moc"
