/*
 * Builds version and SATVIS2 frames byte by byte and checks what CVersion and CSatVis2 keep of
 * them. The tests feed frames from versionFrame() and satvisFrame() to parse() and then read the
 * getters. Both builders can announce a record count that differs from the records they append,
 * which is how the count checks are reached. The rejection tests load a good frame first, so they
 * show that a refused frame returns false and also leaves the earlier content in place.
 */
#include <QtTest>

#include "CFrameBuilder.h"
#include "CSatVis2.h"
#include "CVersion.h"
#include "SampleFrames.h"

using namespace FrameBuilder;

namespace {

// A negative claimedCount writes the real number of components. Other values go into the count
// field as given, so versionFrame({c, c}, 3) announces three records and carries two.
QByteArray versionFrame(const QList<QByteArray>& components, int claimedCount = -1)
{
    QByteArray body;
    appendU32(body, quint32(claimedCount < 0 ? components.size() : claimedCount));
    for (const QByteArray& c : components)
        body.append(c);
    return binary(CVersion::kMessageId, body);
}

// One record takes 40 bytes: two 32-bit words and four doubles, 2 * 4 + 4 * 8. The last two
// doubles, 1.5 and 2.5, are read back as the true and the apparent Doppler, so their order
// matters.
QByteArray satellite(quint32 id, double elevation = 10.0, double azimuth = 20.0)
{
    QByteArray record;
    appendU32(record, id);
    appendU32(record, 0);
    appendDouble(record, elevation);
    appendDouble(record, azimuth);
    appendDouble(record, 1.5);
    appendDouble(record, 2.5);
    return record;
}

// Four 32-bit words come before the satellites, so a frame with an empty list has a body of 16
// bytes. claimedCount works as in versionFrame().
QByteArray satvisFrame(quint32 system, const QList<QByteArray>& satellites, int claimedCount = -1)
{
    QByteArray body;
    appendU32(body, system);
    appendU32(body, 1);
    appendU32(body, 1);
    appendU32(body, quint32(claimedCount < 0 ? satellites.size() : claimedCount));
    for (const QByteArray& s : satellites)
        body.append(s);
    return binary(CSatVis2::kMessageId, body);
}

} // namespace

class TestVersionSatVis : public QObject
{
    Q_OBJECT

private slots:
    // The components arrive as 3, 1 and are listed as 1, 3. Type 13 is absent: its serial number
    // is empty and its component is zeroed, with type 0, so a caller needs hasComponent() to tell
    // absence apart.
    void versionKeepsComponentsByType()
    {
        CVersion version;
        QVERIFY(version.parse(versionFrame({
            SampleFrames::versionComponent(3, "", "KXA1234", "ENC-1"),
            SampleFrames::versionComponent(1, "FFNRNNCBES1", "BFN123", "ZNR7KBA-1.00"),
        })));
        QCOMPARE(version.getComponentTypes(), (QList<int>{1, 3}));
        QVERIFY(version.hasComponent(1));
        QVERIFY(!version.hasComponent(13));
        QCOMPARE(QString::fromLatin1(version.getComponent(1).model), QString("FFNRNNCBES1"));
        QCOMPARE(QString::fromLatin1(version.getComponent(1).softwareVersion), QString("7.08.10"));
        QCOMPARE(version.getSerialNumber(3), QString("KXA1234"));
        QCOMPARE(version.getSerialNumber(13), QString());
        QCOMPARE(version.getComponent(13).type, 0u);
        QCOMPARE(QByteArray(version.getComponent(13).model, 16), QByteArray(16, '\0'));
    }

    void duplicateComponentTypeKeepsTheSecond()
    {
        CVersion version;
        QVERIFY(version.parse(versionFrame({SampleFrames::versionComponent(1, "FIRST", "S1", "H"),
                                            SampleFrames::versionComponent(1, "SECOND", "S2", "H")})));
        QCOMPARE(version.getComponentTypes().size(), 1);
        QCOMPARE(version.getSerialNumber(1), QString("S2"));
    }

    // Sixteen characters fill the field and leave no room for a terminator, so the reader has to
    // stop at the field's end instead of looking for a NUL.
    void serialNumberOfSixteenCharactersWithoutNul()
    {
        CVersion version;
        QVERIFY(version.parse(versionFrame({SampleFrames::versionComponent(1, "M", "ABCDEFGHIJKLMNOP", "H")})));
        QCOMPARE(version.getSerialNumber(1), QString("ABCDEFGHIJKLMNOP"));
    }

    void newerVersionDropsMissingComponents()
    {
        CVersion version;
        QVERIFY(version.parse(versionFrame({SampleFrames::versionComponent(1, "M", "S", "H"),
                                            SampleFrames::versionComponent(13, "M", "S", "H")})));
        QVERIFY(version.parse(versionFrame({SampleFrames::versionComponent(1, "M", "S", "H")})));
        QVERIFY(!version.hasComponent(13));
    }

    void versionRejections_data()
    {
        QTest::addColumn<QByteArray>("frame");
        const QByteArray c = SampleFrames::versionComponent(1, "M", "S", "H");
        QTest::newRow("count 0, 4-byte body") << versionFrame({});
        QTest::newRow("count 3, two records") << versionFrame({c, c}, 3);
        // mid(28, 112) cuts out the body: 4 bytes of count and one 108-byte record after the
        // 28-byte header. Wrapping it again with one more byte gives a body of 113 bytes behind a
        // count of 1.
        QTest::newRow("count 1, one byte extra") << binary(37, versionFrame({c}).mid(28, 4 + 108) + 'x');
        // 0x40000001 * 108 wraps to 108 in 32 bits, exactly the length of the one record present.
        // The length check must therefore not multiply in 32 bits.
        QTest::newRow("huge count") << versionFrame({c}, 0x40000001);
        QTest::newRow("other id") << binary(38, versionFrame({c}).mid(28, 4 + 108));
        QTest::newRow("bare header") << versionFrame({c}).left(28);
    }

    void versionRejections()
    {
        QFETCH(QByteArray, frame);
        CVersion version;
        QVERIFY(version.parse(versionFrame({SampleFrames::versionComponent(1, "KEEP", "KEPT", "H")})));
        QVERIFY(!version.parse(frame));
        QCOMPARE(version.getSerialNumber(1), QString("KEPT"));
    }

    void glonassSlotIsRaisedAndKeepsItsFrequencyChannel()
    {
        CSatVis2 satvis;
        // The upper half carries the frequency channel as a signed 16-bit value: -2 is 0xFFFE, so
        // the id is 0xFFFE0005. Slot 5 is raised by 37 to 42, which gives 0xFFFE002A, and the
        // table key is the lower half alone.
        const quint32 id = (quint32(quint16(qint16(-2))) << 16) | 5u;
        QVERIFY(satvis.parse(satvisFrame(1, {satellite(id, 45.0, 90.0)})));
        const CSatVis2::SatelliteTable glonass = satvis.getSatellitesBySystem().value(1);
        QCOMPARE(glonass.size(), 1);
        QVERIFY(glonass.contains(42));
        const CSatVis2Info info = glonass.value(42);
        QCOMPARE(qint16(info.satelliteId >> 16), qint16(-2));
        QCOMPARE(info.satelliteId & 0xFFFFu, 42u);
        QCOMPARE(info.elevation, 45.0);
        QCOMPARE(info.azimuth, 90.0);
        QCOMPARE(info.trueDoppler, 1.5);
        QCOMPARE(info.apparentDoppler, 2.5);
    }

    void receivedSystemsMapToSystemKeys_data()
    {
        QTest::addColumn<quint32>("received");
        QTest::addColumn<int>("key");
        QTest::newRow("GPS") << 0u << 0;
        QTest::newRow("SBAS") << 2u << 2;
        QTest::newRow("Galileo") << 5u << 3;
        QTest::newRow("BeiDou") << 6u << 4;
        QTest::newRow("QZSS") << 7u << 5;
        QTest::newRow("NavIC") << 9u << 6;
    }

    void receivedSystemsMapToSystemKeys()
    {
        QFETCH(quint32, received);
        QFETCH(int, key);
        CSatVis2 satvis;
        // A GPS table is loaded first to show that a log of another system leaves it alone. In the
        // GPS row the second log replaces that table, so satellite 7 is gone and the last check is
        // skipped.
        QVERIFY(satvis.parse(satvisFrame(0, {satellite(7)})));
        QVERIFY(satvis.parse(satvisFrame(received, {satellite(11)})));
        QVERIFY(satvis.getSatellitesBySystem().value(key).contains(11));
        if (key != 0)
            QVERIFY2(satvis.getSatellitesBySystem().value(0).contains(7), "GPS table kept");
    }

    void satvisRejections_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // 3, 4 and 8 are received values that map to no system key, so the whole log is refused.
        QTest::newRow("system 3") << satvisFrame(3, {satellite(1)});
        QTest::newRow("system 4") << satvisFrame(4, {satellite(1)});
        QTest::newRow("system 8") << satvisFrame(8, {satellite(1)});
        QTest::newRow("count 0, body 16") << satvisFrame(0, {});
        QTest::newRow("count 2, one record") << satvisFrame(0, {satellite(1)}, 2);
        // As with the version frame, 0x40000001 * 40 wraps to 40 in 32 bits, the length of the one
        // record sent.
        QTest::newRow("huge count") << satvisFrame(0, {satellite(1)}, 0x40000001);
    }

    void satvisRejections()
    {
        QFETCH(QByteArray, frame);
        CSatVis2 satvis;
        QVERIFY(satvis.parse(satvisFrame(0, {satellite(9)})));
        QVERIFY(!satvis.parse(frame));
        QCOMPARE(satvis.getSatellitesBySystem().value(0).keys(), (QList<quint16>{9}));
    }

    void newLogReplacesItsSystemTable()
    {
        CSatVis2 satvis;
        QVERIFY(satvis.parse(satvisFrame(0, {satellite(1), satellite(2)})));
        QVERIFY(satvis.parse(satvisFrame(0, {satellite(3)})));
        QCOMPARE(satvis.getSatellitesBySystem().value(0).keys(), (QList<quint16>{3}));
    }
};

QTEST_GUILESS_MAIN(TestVersionSatVis)
#include "tst_versionsatvis.moc"
