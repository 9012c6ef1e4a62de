/*
 * Checks the helper functions behind the position-mode wizard's pages with plain values in and out
 * and no receiver. Most cases are table-driven: a function ending in _data fills the rows, and its
 * namesake runs once for each row. The tables fix the log commands per correction type, the
 * display names of the enumerations and the way back from the system choice. Widgets appear where
 * a helper works on them, such as a line edit, a combo box or a wizard with one plain page.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include <limits>

#include "BaseRoverSummary.h"
#include "CCustomWizardPage.h"
#include "CPositionModeWizard.h"
#include "PositionModePageHelpers.h"

using namespace PositionModePageHelpers;

namespace {

// A page with no navigation of its own, to ask the helpers about its wizard.
class CPlainPage : public CCustomWizardPage
{
public:
    using CCustomWizardPage::CCustomWizardPage;
    // With -1 on both sides, a previous page that a test sees can come just from the helper, not
    // from the page itself.
    int nextId() const override { return -1; }
    int previousId() const override { return -1; }
    bool isComplete() const override { return true; }
};

} // namespace

class TestPositionModePageHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The base's position edits filled from the receiver's record: a value a
    // corrupt record made absurd leaves its edit empty, the page counts an
    // edit left so as unchanged (nothing to send), and a value the user types
    // there as a change.
    void absurdReportedPositionLeavesItsEditEmpty_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("shown");
        // Eleven decimals are shown, the same count that kept() is given below.
        QTest::newRow("sound") << 51.0 << "51.00000000000";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
        // About 3.4e38 is finite, so a test for NaN and infinity alone would let it through. The
        // edit must refuse it for its size.
        QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << "";
    }
    void absurdReportedPositionLeavesItsEditEmpty()
    {
        QFETCH(double, latitude);
        QFETCH(QString, shown);
        QLineEdit lat, lon, alt;
        BaseRoverSummary::PositionEdits edits;
        edits.latitude = &lat;
        edits.longitude = &lon;
        edits.altitude = &alt;
        // Longitude and altitude stay sound in each row, so a mismatch can come from the latitude
        // alone.
        edits.fillPosition(latitude, -114.0, 1100.0);
        QCOMPARE(lat.text(), shown);
        // The comparison cannot be a plain one of numbers: NaN is unequal even to itself, and an
        // empty edit holds no number. An edit left as it was filled still has to match.
        QVERIFY(edits.positionMatches(latitude, -114.0, 1100.0));
        lat.setText("50.5");
        QVERIFY(!edits.positionMatches(latitude, -114.0, 1100.0));
        // The edit no longer shows what was reported, so the typed 50.5 is returned and not the
        // record's latitude.
        QCOMPARE(BaseRoverSummary::PositionEdits::kept(&lat, latitude, 11), 50.5);
    }

    // Comparing lists also compares their order, so moving an entry fails here even when the same
    // types remain.
    void correctionTypesAreInTheReceiversOrder()
    {
        QCOMPARE(rtkCorrectionTypes(), (QList<int>{2, 3, 4, 14, 35}));
        QCOMPARE(psrdiffCorrectionTypes(), (QList<int>{2, 3}));
    }

    void baseLogTables_data()
    {
        QTest::addColumn<bool>("psrdiff");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        // Each string is a log name, its trigger and its period, ready to go into a LOG command.
        // Type 14 stands for RTCMV3 in this numbering.
        QTest::newRow("RTK RTCMV3") << false << 14
                                    << QStringList{"rtcm1004 ontime 1", "rtcm1012 ontime 1",
                                                   "rtcm1006 ontime 10", "rtcm1008 ontime 10",
                                                   "rtcm1033 ontime 10"};
        QTest::newRow("RTK RTCM") << false << 2
                                  << QStringList{"rtcm1819 ontime 1", "rtcm3 ontime 10", "rtcm22 ontime 10",
                                                 "rtcm23 ontime 60", "rtcm24 ontime 60"};
        QTest::newRow("RTK CMR") << false << 4
                                 << QStringList{"cmrobs ontime 1", "cmrgloobs ontime 1", "cmrref ontime 10"};
        QTest::newRow("RTK ORVANEX") << false << 35 << QStringList{"orvanexobs ontime 1"};
        // Type 0 is not among the correction types and yields an empty list, so a caller has
        // nothing to send.
        QTest::newRow("RTK none") << false << 0 << QStringList{};
        // The PSRDIFF commands are in capitals and the RTK ones in small letters. The comparison
        // is case-sensitive, so both spellings are fixed.
        QTest::newRow("PSRDIFF RTCA") << true << 3 << QStringList{"RTCA1 ONTIME 1", "RTCAREF ONTIME 10"};
        QTest::newRow("PSRDIFF RTCM") << true << 2
                                      << QStringList{"RTCM1 ONTIME 1", "RTCM31 ONTIME 1", "RTCM3 ONTIME 10"};
        // PSRDIFF knows just types 2 and 3. Types 14 and 4, valid for RTK, must give an empty list
        // here and not fall back to the RTK logs.
        QTest::newRow("PSRDIFF RTCMV3") << true << 14 << QStringList{};
        QTest::newRow("PSRDIFF CMR") << true << 4 << QStringList{};
    }

    void baseLogTables()
    {
        QFETCH(bool, psrdiff);
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        QCOMPARE(psrdiff ? psrdiffBaseLogList(type) : baseStationLogList(type), expected);
    }

    void enumerationNames_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        // This numbering differs from that of the correction types: here 13 is RTCMV3 and 14 is
        // ORVANEX, while a correction type of 14 means RTCMV3. The two must not be mixed.
        QTest::newRow("dgps 14") << false << 14 << "ORVANEX";
        QTest::newRow("dgps 13") << false << 13 << "RTCMV3";
        QTest::newRow("dgps 4") << false << 4 << "Reserved1";
        // The value -1 has a name of its own, whereas a number without an entry, such as 7, reads
        // UNKNOWN.
        QTest::newRow("dgps -1") << false << -1 << "eDGPSUnknown";
        QTest::newRow("dgps 7") << false << 7 << "UNKNOWN";
        QTest::newRow("network 3") << true << 3 << "RESERVED3";
        QTest::newRow("network 5") << true << 5 << "VRS";
        QTest::newRow("network 10") << true << 10 << "AUTO";
        // One past AUTO, the case just outside the table.
        QTest::newRow("network 11") << true << 11 << "UNKNOWN";
    }

    void enumerationNames()
    {
        QFETCH(bool, network);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QCOMPARE(network ? rtkNetworkModeName(value) : dgpsTypeName(value), expected);
    }

    void sbasMaps()
    {
        QCOMPARE(sbasSystemNames().value(4), QStringLiteral("EGNOS"));
        // QMap returns its keys in ascending order, so this checks which systems exist and not how
        // they were inserted. There is no entry for 0.
        QCOMPARE(sbasSystemNames().keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(sbasTestModeNames(),
                 (QMap<int, QString>{{0, "NONE"}, {1, "ZEROTOTWO"}, {2, "IGNOREZERO"}}));
    }

    void portsSortByNumberValue()
    {
        const QStringList ports{"COM10", "COM2", "COM1", "USB1"};
        // A plain text sort would put COM10 before COM2. Here the digits count as a number, so 2
        // comes before 10, and USB1 follows the COM ports.
        QCOMPARE(naturalSortPorts(ports), (QStringList{"COM1", "COM2", "COM10", "USB1"}));
        // The helper returns a sorted copy and leaves the caller's list as it was.
        QCOMPARE(ports.first(), QStringLiteral("COM10"));
        QVERIFY(naturalSortPorts({}).isEmpty());
    }

    void connectedPortBecomesUnselectable()
    {
        // Inserted out of order on purpose: the map sorts by key, so its values fill the rows as
        // COM1, COM2, COM3 and COM2 lands on row 1.
        const QMap<int, QString> ports{{3, "COM3"}, {1, "COM1"}, {2, "COM2"}};
        QComboBox combo;
        combo.addItems(ports.values());
        combo.setCurrentIndex(1);
        // An item can be disabled through QStandardItemModel, which a QComboBox has by default.
        // With another model this cast would give null.
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        QVERIFY(model);

        // Neither call may change a row: COM4 is not in the map, and com2 differs from COM2 in
        // case.
        disableConnectedPortItem(ports, &combo, QStringLiteral("COM4"));
        disableConnectedPortItem(ports, &combo, QStringLiteral("com2"));
        for (int row = 0; row < 3; ++row)
            QVERIFY(model->item(row)->isEnabled());

        disableConnectedPortItem(ports, &combo, QStringLiteral("COM2"));
        QVERIFY(!model->item(1)->isEnabled());
        QVERIFY(!model->item(1)->isSelectable());
        QVERIFY(model->item(0)->isEnabled());
        QVERIFY(model->item(2)->isEnabled());
        // COM2 was the current item and stays so. Disabling it does not move the selection, so a
        // page that wants another port must choose it itself.
        QCOMPARE(combo.currentIndex(), 1);
    }

    void systemChoiceGoesBackByTheHelpField_data()
    {
        QTest::addColumn<QVariant>("helpField");
        QTest::addColumn<int>("expected");
        // An invalid QVariant makes the test leave the field unset, which is a different case from
        // a field holding false.
        QTest::newRow("absent") << QVariant() << 0;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << 1;
        // The text is matched exactly: just "true" in small letters leads back to page 1, and any
        // other spelling to page 0.
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << 0;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << 0;
    }

    void systemChoiceGoesBackByTheHelpField()
    {
        QFETCH(QVariant, helpField);
        QFETCH(int, expected);
        CPositionModeWizard wizard;
        auto* page = new CPlainPage(&wizard);
        // The id 6 is neither 0 nor 1, so the helper cannot pass by returning the page's own id.
        page->setPageId(6);
        wizard.addPage(page);
        if (helpField.isValid())
            wizard.setField(QStringLiteral("helpMeChooseSelected"), helpField);
        QCOMPARE(systemChoicePreviousId(page), expected);
    }

    void systemChoiceWithoutWizardHasNoPreviousPage()
    {
        CPlainPage page;
        // Without a wizard there is no field to read, and -1 stands for no page.
        QCOMPARE(systemChoicePreviousId(&page), -1);
        QCOMPARE(systemChoiceStepNames(),
                 (QMap<int, QString>{{1, "System"}, {2, "Mode"}, {3, "Review Summary"}}));
    }
};

QTEST_MAIN(TestPositionModePageHelpers)
#include "tst_positionmodepagehelpers.moc"
