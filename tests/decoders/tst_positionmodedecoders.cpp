/*
 * Tests the decoders for positioning mode commands and logs: echoed settings, command responses,
 * averaged positions, the L-band beam table and the Meridex messages. One table-driven slot takes
 * its decoder by message id and feeds it frames that must be refused; the other slots build
 * concrete decoders, parse frames made by the helpers and compare the getters. The echo decoders
 * hold two kinds of state, the last echoed settings and the last response, and a response must not
 * disturb the settings. What a refusal does to earlier data differs: FIX and Meridex status keep
 * it, the beam table is emptied.
 */
#include <QtTest>

#include <cstring>

#include "CPositionModeCommands.h"
#include "CPositionModeLogs.h"
#include "DecoderFrames.h"

using namespace FrameBuilder;
using namespace DecoderFrames;

namespace {

// Gives a 24-byte body: the option, the beam name in an 8-byte field, then three words. The name
// goes in exactly as passed, including any zeros a command would have added to it.
QByteArray beamEcho(quint32 option, const QByteArray& name)
{
    QByteArray b = u32s({option});
    appendText(b, name, 8);
    b += u32s({1545, 1200, 6000});
    return binary(CAssignLBandBeam::kMessageId, b);
}

// One table record is 32 bytes: two 8-byte texts, two assignment values, a float and a last word.
// The second value is first + 1, so the two can be told apart when they are read back.
QByteArray beamRecord(const QByteArray& name, quint32 first)
{
    QByteArray r;
    appendText(r, name, 8);
    appendText(r, "154E", 8);
    appendU32(r, first);
    appendU32(r, first + 1);
    appendFloat(r, 1545.8f);
    appendU32(r, 1200);
    return r;
}

// The body is 40 bytes: 16 of text and six words, with the type first, the date fourth and the
// region last. extra appends zero bytes to show that a longer body is still accepted.
QByteArray meridexInfo(quint32 type, quint32 region, int extra = 0)
{
    QByteArray b(16, 'T');
    b += u32s({type, 0, 0, 20271231, 0, region});
    b.append(QByteArray(extra, '\0'));
    return binary(CMeridexinfo::kMessageId, b);
}

} // namespace

class TestPositionModeDecoders : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the decoder by id and gives a frame it must refuse. Most bodies miss the
    // accepted size by one field: FIX takes 28 bytes and gets 24, POSAVE takes 16 and gets 20,
    // PPPSEED takes 44 and gets 40. Being too long is as wrong as being too short for these
    // messages.
    void rejects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("FIX echo 24") << 44 << binary(44, QByteArray(24, '\0'));
        QTest::newRow("POSAVE echo 20") << 173 << binary(173, QByteArray(20, '\0'));
        QTest::newRow("PSRDIFFSOURCE echo 8") << 493 << binary(493, QByteArray(8, '\0'));
        QTest::newRow("RTKSOURCE echo 16") << 494 << binary(494, QByteArray(16, '\0'));
        QTest::newRow("SBASCONTROL echo 12") << 652 << binary(652, QByteArray(12, '\0'));
        QTest::newRow("RTKNETWORK echo 4") << 951 << binary(951, QByteArray(4, '\0'));
        QTest::newRow("SBASTIMEOUT echo 12") << 1001 << binary(1001, QByteArray(12, '\0'));
        QTest::newRow("PPPTIMEOUT echo 3") << 1560 << binary(1560, QByteArray(3, '\0'));
        // Cuts the frame right after the 28-byte header, so nothing is left to read as a body.
        QTest::newRow("PPPTIMEOUT of exactly 28 bytes") << 1560 << binary(1560).left(28);
        QTest::newRow("PPPSEED echo 40") << 1544 << binary(1544, QByteArray(40, '\0'));
        QTest::newRow("ASSIGNLBANDBEAM echo 20") << 1733 << binary(1733, QByteArray(20, '\0'));
        // A response begins with a four-byte id; three bytes cannot hold it.
        QTest::newRow("PPPSOURCE response 3") << 1707 << responseWithBody(1707, QByteArray(3, '\0'));
        // Four zero bytes under PPPTIMEOUT's id go to the PPPSOURCE decoder, which must check the
        // id before it looks at the body.
        QTest::newRow("PPPSOURCE of another id") << 1707 << binary(1560, QByteArray(4, '\0'));
        QTest::newRow("AVEPOS body 44") << 172 << binary(172, QByteArray(44, '\0'));
        QTest::newRow("AVEPOS response 3") << 172 << responseWithBody(172, QByteArray(3, '\0'));
        // Even an announced count of 0 is refused when the body ends right after the count.
        QTest::newRow("LBANDBEAMTABLE count only") << 1718 << binary(1718, u32s({0}));
        QTest::newRow("LBANDBEAMTABLE count 2, one record") << 1718 << binary(1718, u32s({2}) + beamRecord("AORE", 1));
        // 0x08000001 records of 32 bytes come to 0x100000020, which in 32 bits wraps to 32, the
        // size of the one record that is there. A product formed in 32 bits would let the frame
        // through and lead to reads far past its end.
        QTest::newRow("LBANDBEAMTABLE count overflowing") << 1718 << binary(1718, u32s({0x08000001}) + beamRecord("AORE", 1));
        QTest::newRow("MERIDEXINFO body 39") << 1719 << binary(1719, QByteArray(39, '\0'));
        QTest::newRow("MERIDEXSTATUS body 24") << 1729 << binary(1729, QByteArray(24, '\0'));
    }

    void rejects()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, frame);
        auto d = decoder(quint16(id));
        // Checked first because the next line hands the pointer on; an id without a decoder ends
        // the row here.
        QVERIFY(d);
        QVERIFY2(!parseWith(d.get(), frame), "frame accepted");
    }

    // Presets tell a setting never received from a received 0, so most of them are -1. The
    // exceptions matter to callers: the FIX type and the SBAS PRN start at 0, the third beam value
    // at 6000, and the RTK corrections pair at -1 and 0.
    void presets()
    {
        QCOMPARE(CAssignLBandBeam().getOption(), -1);
        QCOMPARE(CAssignLBandBeam().getBeamName(), QString());
        QCOMPARE(CAssignLBandBeam().getThirdValue(), quint32(6000));
        CSBASControl sbas;
        QCOMPARE(sbas.getSwitch(), -1);
        QCOMPARE(sbas.getSystem(), -1);
        QCOMPARE(sbas.getPrn(), 0);
        QCOMPARE(sbas.getTestMode(), -1);
        QCOMPARE(CPosave().getSettings().state, -1);
        QCOMPARE(CFix().getFix().fixType, 0);
        QCOMPARE(CMovingBaseStation().getSwitch(), -1);
        QCOMPARE(CSBASTimeout().getMode(), -1);
        QCOMPARE(CGenerateRtkCorrections().getSettings(), qMakePair(-1, 0));
        QCOMPARE(CPPPConvergedCriteria().getSettings().first, -1);
        QCOMPARE(CPPPSeed().getSeed().option, -1);
        QCOMPARE(CRTKSource().getSourceType(), -1);
        QCOMPARE(CFix().getResponseId(), -1);
        QVERIFY(!CFix().isResponse());
    }

    // A response after an echo: flag and code change, the echo values stay.
    void fixResponseKeepsTheEcho()
    {
        CFix fix;
        // 4 bytes of type and three doubles make up the 28 bytes a FIX echo needs.
        QByteArray b = u32s({CFix::ePosition_Fix}) + doubles({51.5, -114.25, 1050.125});
        QVERIFY(fix.parse(binary(CFix::kMessageId, b)));
        QVERIFY(!fix.isResponse());
        QVERIFY(fix.parse(response(CFix::kMessageId, 1)));
        QVERIFY(fix.isResponse());
        QCOMPARE(fix.getResponseId(), 1);
        QCOMPARE(fix.getFix().fixType, int(CFix::ePosition_Fix));
        QCOMPARE(fix.getFix().latitude, 51.5);
        QCOMPARE(fix.getFix().height, 1050.125);
        // A refused message leaves the flag of the last accepted one.
        QVERIFY(!fix.parse(binary(CFix::kMessageId, QByteArray(4, '\0'))));
        QVERIFY(fix.isResponse());
        // Only the next accepted echo takes the response flag back.
        QVERIFY(fix.parse(binary(CFix::kMessageId, b)));
        QVERIFY(!fix.isResponse());
    }

    // The lookups go through Qt's meta-object system, so they work only while the enumerations
    // stay registered there. Renaming an enumerator changes the text that code outside the
    // compiler's view may look up.
    void enumerationsAreKnownByName()
    {
        const QMetaEnum fix = QMetaEnum::fromType<CFix::eFixPositionTypes>();
        QCOMPARE(fix.keyToValue("eHeight_Fix"), 2);
        const QMetaEnum posave = QMetaEnum::fromType<CPosave::ePosaveStates>();
        // Checked from value to name, because keyToValue also returns -1 for a name it does not
        // know and could not tell the two cases apart.
        QCOMPARE(QByteArray(posave.valueToKey(-1)), QByteArray("POSAVE_UNKNOWN_STATE"));
        const QMetaEnum geogating = QMetaEnum::fromType<CMeridexStatus::eMeridexGeogatingStatus>();
        QCOMPARE(geogating.keyToValue("PROCESSING"), 1000);
    }

    // Sends one echo per command with a different value in nearly every field, so a swapped or
    // skipped word turns up in a getter. In POSAVE, for example, 1.5 must come from the last word
    // and not from the 0.5 before it.
    void echoesInWireOrder()
    {
        CPosave posave;
        QVERIFY(posave.parse(binary(CPosave::kMessageId, u32s({1}) + floats({24.0f, 0.5f, 1.5f}))));
        QCOMPARE(posave.getSettings().state, 1);
        QCOMPARE(posave.getSettings().maximumTime, 24.0f);
        QCOMPARE(posave.getSettings().maximumVerticalStdDev, 1.5f);

        CSBASControl sbas;
        QVERIFY(sbas.parse(binary(CSBASControl::kMessageId, u32s({1, 3, 138, 2}))));
        QCOMPARE(sbas.getSystem(), 3);
        QCOMPARE(sbas.getPrn(), 138);
        QCOMPARE(sbas.getTestMode(), 2);

        CSBASTimeout timeout;
        // The body is 20 bytes: the mode and two doubles, the first of which is the timeout.
        QVERIFY(timeout.parse(binary(CSBASTimeout::kMessageId, u32s({2}) + doubles({180.5, 0.0}))));
        QCOMPARE(timeout.getMode(), 2);
        QCOMPARE(timeout.getTimeout(), 180.5);

        CPSRDiffSourceTimeout sourceTimeout;
        QVERIFY(sourceTimeout.parse(binary(CPSRDiffSourceTimeout::kMessageId, u32s({1, 300}))));
        QCOMPARE(sourceTimeout.getOption(), 1);
        QCOMPARE(sourceTimeout.getTimeout(), 300);

        CPPPSeed seed;
        QByteArray s = u32s({2}) + doubles({51.0, -114.0, 1000.0}) + floats({0.1f, 0.2f, 0.3f, 0.0f});
        QVERIFY(seed.parse(binary(CPPPSeed::kMessageId, s)));
        QCOMPARE(seed.getSeed().option, 2);
        QCOMPARE(seed.getSeed().longitude, -114.0);
        QCOMPARE(seed.getSeed().heightStdDev, 0.3f);

        CPPPBasicConvergedCriteria criteria;
        QVERIFY(criteria.parse(binary(CPPPBasicConvergedCriteria::kMessageId, u32s({1}) + floats({0.25f}))));
        QCOMPARE(criteria.getSettings(), qMakePair(qint32(1), 0.25f));

        CSBASECutoff cutoff;
        // A negative angle shows that the four bytes are read as a signed float.
        QVERIFY(cutoff.parse(binary(CSBASECutoff::kMessageId, floats({-2.5f}))));
        QCOMPARE(cutoff.getCutoffAngle(), -2.5f);
    }

    void rtkNetworkUsesTheFirstEightBytesOfALongerEcho()
    {
        CRTKNetwork network;
        // The third word, 99, is ignored. Four bytes are refused by the table above, so this echo
        // has a minimum length and not a fixed one.
        QVERIFY(network.parse(binary(CRTKNetwork::kMessageId, u32s({3, 77, 99}))));
        QCOMPARE(network.getMode(), 3);
        QCOMPARE(network.getSettings(), qMakePair(qint32(3), qint32(77)));
    }

    void rtkSourceKeepsFiveBytesOfTheStationId()
    {
        CRTKSource source;
        QByteArray b = u32s({4});
        appendText(b, "ABCDEFG", 8);
        QVERIFY(source.parse(binary(CRTKSource::kMessageId, b)));
        QCOMPARE(source.getSourceType(), 4);
        const CRTKSourceInfo info = source.getSource();
        // The station id is a plain array of five characters with no terminating zero to rely on,
        // so the length has to be given when it is turned into a byte array.
        QCOMPARE(QByteArray(info.stationId, CRTKSourceInfo::kStationIdLength), QByteArray("ABCDE"));

        // The same 12-byte body goes to the PSRDIFFSOURCE decoder, which returns all seven
        // characters; the cut to five belongs to RTKSOURCE alone.
        CPSRDiffSource diff;
        QVERIFY(diff.parse(binary(CPSRDiffSource::kMessageId, b)));
        QCOMPARE(diff.getStationId(), QString("ABCDEFG"));
    }

    // The beam name loses only the padding of the command; zeros in a name stay.
    void beamNameLosesOnlyTheEncoderPadding_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("name");
        // The literals are wrapped in QByteArray because QTest would store a plain one as QString,
        // which does not fit the field column.
        QTest::newRow("3 characters and the appended 0") << QByteArray("POR0") << "POR";
        // Five zeros stand for no name at all. Dropping just one padding zero would leave four of
        // them, so this needs its own case.
        QTest::newRow("idle or automatic") << QByteArray("00000") << "";
        QTest::newRow("4 characters") << QByteArray("AORE") << "AORE";
        // This name fills the whole 8-byte field, so its final zero belongs to it.
        QTest::newRow("8 characters with zeros, no NUL") << QByteArray("B1000E20") << "B1000E20";
        QTest::newRow("name with a zero inside") << QByteArray("A0RE") << "A0RE";
        // Just one zero goes: 100 becomes 10. Stripping all trailing zeros would give 1.
        QTest::newRow("2 characters ending in 0, padded") << QByteArray("100") << "10";
    }

    void beamNameLosesOnlyTheEncoderPadding()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, name);
        CAssignLBandBeam beam;
        QVERIFY(beam.parse(beamEcho(2, field)));
        QCOMPARE(beam.getOption(), 2);
        QCOMPARE(beam.getBeamName(), name);
        QCOMPARE(beam.getFirstBeamValue(), quint32(1545));
    }

    void averagedPositionStatusAndResponse()
    {
        CAvepos avepos;
        // The status word lies behind 36 bytes of 0x01 and before 8 more, 48 in all. Reading it
        // from any other offset gives a value made of 0x01 bytes rather than 2.
        QByteArray b(36, '\x01');
        appendU32(b, 2);
        b.append(QByteArray(8, '\x01'));
        QVERIFY(avepos.parse(binary(CAvepos::kMessageId, b)));
        QCOMPARE(avepos.getAveragingStatus(), quint32(2));
        QVERIFY(avepos.parse(response(CAvepos::kMessageId, 1)));
        QCOMPARE(avepos.getResponseId(), 1);
        QCOMPARE(avepos.getAveragingStatus(), quint32(2));
    }

    void beamTableInMessageOrderAndEmptiedByARefusedTable()
    {
        CLBandBeamTable table;
        QVERIFY(table.parse(binary(CLBandBeamTable::kMessageId, u32s({2}) + beamRecord("AORE", 10) + beamRecord("POR", 20))));
        QList<CLBandBeamInfo> beams = table.getBeams();
        QCOMPARE(beams.size(), 2);
        QCOMPARE(beams.at(0).name(), QString("AORE"));
        QCOMPARE(beams.at(1).name(), QString("POR"));
        QCOMPARE(beams.at(1).text(), QString("154E"));
        QCOMPARE(beams.at(1).firstAssignmentValue, quint32(20));
        QCOMPARE(beams.at(1).secondAssignmentValue, quint32(21));
        QCOMPARE(beams.at(1).floatValue, 1545.8f);
        // Announces two records and brings one. The earlier beams must go, so callers cannot take
        // an old table for the answer to the latest message.
        QVERIFY(!table.parse(binary(CLBandBeamTable::kMessageId, u32s({2}) + beamRecord("AORE", 10))));
        QVERIFY(table.getBeams().isEmpty());
    }

    void meridexInfoTexts_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<quint32>("region");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("regionText");
        // The texts are not uniform: region 3 gives the full enumerator name, while region 0 gives
        // plain NONE. Values outside the tables, such as type 102 or region 4, give UNKNOWN.
        QTest::newRow("term, nearshore") << 1u << 3u << "TERM" << "MERIDEX_REGION_NEARSHORE";
        QTest::newRow("102 unknown") << 102u << 0u << "UNKNOWN" << "NONE";
        QTest::newRow("incompatible, region 4") << 104u << 4u << "INCOMPATIBLE_SUBSCRIPTION" << "UNKNOWN";
    }

    void meridexInfoTexts()
    {
        QFETCH(quint32, type);
        QFETCH(quint32, region);
        QFETCH(QString, typeText);
        QFETCH(QString, regionText);
        CMeridexinfo info;
        QVERIFY(info.parse(meridexInfo(type, region, 4)));
        QCOMPARE(info.getSubscriptionTypeText(), typeText);
        QCOMPARE(info.getRegionText(), regionText);
        QCOMPARE(info.getSubscriptionDate(), quint32(20271231));
    }

    void meridexStatusKeepsThePreviousWordsOnRefusal()
    {
        CMeridexStatus status;
        QCOMPARE(status.getAccessStatus(), -1);
        QVERIFY(status.parse(binary(CMeridexStatus::kMessageId, u32s({1, 2, 129, 0, 0}))));
        QCOMPARE(status.getAccessStatus(), int(CMeridexStatus::AccessStatus_ENABLE));
        // Six words where five are accepted. The first is 0 and not 1, so if the refused frame had
        // been stored, the next check would see it.
        QVERIFY(!status.parse(binary(CMeridexStatus::kMessageId, u32s({0, 2, 129, 0, 0, 0}))));
        QCOMPARE(status.getAccessStatus(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPositionModeDecoders)
#include "tst_positionmodedecoders.moc"
