/*
 * Checks the calculations behind the INS setup without a tile or a device: the rotation left over
 * from a mounting and an up axis, the rule for forward axes, and the text of an ASCII CONNECTIMU
 * command. The functions under test take plain values and return plain values, so the only shared
 * state is the catalogue loaded at the start, which supplies the command names.
 */
#include <QtTest>

#include "CMessageDatabase.h"
#include "CSetImuOrientationCommandDataHelper.h"
#include "CommandEncoders.h"
#include "FusorOrientationMaths.h"
#include "ShippedCatalogue.h"


// The IMU axis rotation maths and the ASCII CONNECTIMU line.
class TestInsWizardMaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(loadShippedCatalogue(m_catalogue), "the command names come from the catalogue"); }

    void rotationOfGivenAngles_data()
    {
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<int>("up");
        QTest::addColumn<QList<double>>("expected");
        // In these rows the result is the rotation for the up axis less the given angles: 90, 90,
        // 0 less nothing here, less itself in the next row, and 0 less 30 in the last.
        QTest::newRow("none, +X up") << QList<double>{0, 0, 0} << 1 << QList<double>{90, 90, 0};
        QTest::newRow("+X+Z, +X up") << QList<double>{90, 90, 0} << 1 << QList<double>{0, 0, 0};
        QTest::newRow("30 about X, +Z up") << QList<double>{30, 0, 0} << 5 << QList<double>{-30, 0, 0};
    }
    void rotationOfGivenAngles()
    {
        QFETCH(QList<double>, angles);
        QFETCH(int, up);
        QFETCH(QList<double>, expected);
        const std::array<double, 3> r = imuOrientationToRotation(angles[0], angles[1], angles[2], up);
        QCOMPARE(QList<double>({r[0], r[1], r[2]}), expected);
    }

    void everyMapEntryWithItsOwnUpAxisLeavesOnlyAHeading()
    {
        const QMap<QString, QList<double>> table = CSetImuOrientationCommandDataHelper::rotationTable();
        // Six up axes with four forward axes each, as the two that lie along the up axis drop out.
        QCOMPARE(table.size(), 24);
        const QMap<QString, int> upCodes{{"+X", 1}, {"-X", 2}, {"+Y", 3}, {"-Y", 4}, {"+Z", 5}, {"-Z", 6}};
        // Only eight of the entries have their heading checked; for the others it is enough that
        // the first two angles vanish.
        const QMap<QString, double> headings{{"+X+Y", 90},  {"+X-Z", 180}, {"-X+Z", 90}, {"+Y-Z", -90},
                                             {"-Y-X", -90}, {"+Z+X", 90},  {"-Z+Y", 90}, {"-Z-Y", -90}};
        for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
            const QList<double>& a = it.value();
            // The first two characters of a key name its up axis: "+X-Z" gives "+X", code 1.
            const std::array<double, 3> r = imuOrientationToRotation(a[0], a[1], a[2], upCodes.value(it.key().left(2)));
            QVERIFY2(r[0] == 0 && r[1] == 0, qPrintable(it.key()));
            if (headings.contains(it.key()))
                QVERIFY2(r[2] == headings.value(it.key()), qPrintable(it.key() + QString(" z=%1").arg(r[2])));
        }
    }

    void forwardAxes()
    {
        // Indexed by up axis code. 0 and 7 lie outside the codes 1 to 6 and fall back to 1.
        const int defaults[] = {1, 2, 1, 0, 2, 1, 0, 1};
        for (int up = 0; up <= 7; ++up)
            QCOMPARE(defaultForwardAxis(up), defaults[up]);
        for (int up = 1; up <= 6; ++up) {
            for (int forward = 0; forward <= 5; ++forward) {
                // Both sides reduce a code to its axis, whatever the sign. Up code 3 gives (3 - 1)
                // / 2 = 1, so forward codes 1 and 4 are parallel to it.
                const bool parallel = (forward % 3) == (up - 1) / 2;
                QCOMPARE(isForwardAxisParallel(up, forward), parallel);
                // Every pair that is not parallel has a rotation.
                QCOMPARE(CSetImuOrientationCommandDataHelper::rotationFor(up, forward).isEmpty(), parallel);
            }
        }
        // The formula above would call this pair parallel, since -1 / 2 is 0 in C++; an up code of
        // 0 must be ruled out first.
        QVERIFY(!isForwardAxisParallel(0, 0));
    }

    void asciiConnectImu()
    {
        // The digits after the asterisk are a checksum of the text, so a change to any field
        // changes them too.
        QCOMPARE(buildConnectImuAsciiCommand("COM2", "IMU_MYIMU"),
                 QString("\r\n#CONNECTIMU,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;COM2,IMU_MYIMU*71279163\r\n"));
        // A comma would split the name into two fields, so no command is built.
        QVERIFY(buildConnectImuAsciiCommand("COM2", "A,B").isEmpty());
    }

private:
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestInsWizardMaths)
#include "tst_inswizardmaths.moc"
