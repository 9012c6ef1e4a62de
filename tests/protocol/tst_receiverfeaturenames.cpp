/*
 * Checks that a numeric receiver feature code is turned into its fixed name, one data row to a
 * code.
 */
#include <QtTest>

#include "ReceiverFeatureNames.h"

class TestReceiverFeatureNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "MAX_MSR_RATE";
        QTest::newRow("10") << 10 << "HEDRA_HEADING";
        QTest::newRow("11") << 11 << "HEDRA_RELATIVE_POS";
        QTest::newRow("23") << 23 << "IMU";
        QTest::newRow("26") << 26 << "INTERFERENCE_MITIGATION";
        // The codes are not one dense run: 999 has a name too, so a code cannot serve as an index
        // into a short list.
        QTest::newRow("999") << 999 << "MODEL_INVALID";
        QTest::newRow("2") << 2 << "";
        QTest::newRow("13") << 13 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void names()
    {
        QFETCH(int, feature);
        QFETCH(QString, name);
        QCOMPARE(receiverFeatureName(feature), name);
    }
};

QTEST_MAIN(TestReceiverFeatureNames)
#include "tst_receiverfeaturenames.moc"
