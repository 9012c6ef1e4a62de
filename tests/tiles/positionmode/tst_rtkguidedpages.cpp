/*
 * Drives the position mode wizard without a visible window, by setting fields, showing pages and
 * clicking buttons, and checks where navigation leads and what the fields hold. In RTK mode the
 * path runs from page 6, which picks base or rover, to page 21, which asks whether to configure
 * automatically. Yes leads straight to the summary on page 7, while No goes through a port page
 * and a corrections page first: 10 and 11 for a base, 8 and 9 for a rover. Receiver data enters
 * through a record passed to setWizardData, and the pages share their choices through named wizard
 * fields.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "CPositionModeWizard.h"
#include "CRTKPortPages.h"
#include "CRTKSummaryPage.h"
#include "CRTKSystemPages.h"
#include "FullViewWizardInfo.h"
#include "PositionModeWizardTypes.h"
#include "PrivateHome.h"

namespace {

// Builds a record with one serial entry per port number, in the order given, so a caller can pass
// unsorted ports. The connected port is a name such as COM1 and need not match an entry in the
// list.
FullViewWizardInfo recordWithPorts(const QList<quint32>& ports, const QString& connectedPort)
{
    FullViewWizardInfo record;
    for (quint32 port : ports) {
        CSerialConfigInfo serial;
        serial.port = port;
        record.serialConfigs << serial;
    }
    record.portName = connectedPort;
    return record;
}

// Reads the texts in row order, so comparing the result checks the sorting as well as the content.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The row must exist and the combo must use a QStandardItemModel, because the enabled flag is read
// from the model item and neither pointer is checked.
bool rowEnabled(const QComboBox* combo, int row)
{
    return qobject_cast<QStandardItemModel*>(combo->model())->item(row)->isEnabled();
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of its matching _data slot,
// where there is one. Every test builds its own wizard, so m_home is the only state they share.
class TestRtkGuidedPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    // Runs once before the other slots, so the temporary home is set before the first wizard is
    // constructed. The directory is removed when the test object is destroyed.
    void initTestCase() { usePrivateHome(m_home.path()); }

    void systemPageOffersTheReceiversRoles_data()
    {
        QTest::addColumn<bool>("base");
        QTest::addColumn<bool>("rover");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("noNext");
        // A receiver with base support only preselects role 0, and answering No leads to page 10.
        // With both roles the default is 1, the rover, so No leads to page 8. With neither, the
        // field is -1 and there is no next page after No.
        QTest::newRow("base only") << true << false << 0 << 10;
        QTest::newRow("rover and base") << true << true << 1 << 8;
        QTest::newRow("neither") << false << false << -1 << -1;
    }

    void systemPageOffersTheReceiversRoles()
    {
        QFETCH(bool, base);
        QFETCH(bool, rover);
        QFETCH(int, field);
        QFETCH(int, noNext);
        CPositionModeWizard wizard;
        FullViewWizardInfo record;
        record.rtkBaseSupported = base;
        record.rtkRoverSupported = rover;
        wizard.setWizardData(record.toVariant());
        auto* system = qobject_cast<CSelectRTKSystemPage*>(wizard.page(6));
        auto* configMode = qobject_cast<CWizardConfigModePage*>(wizard.page(21));
        // QVERIFY leaves the test on failure, so a missing page or a failed cast is reported
        // before the pointers are used.
        QVERIFY(system && configMode);

        wizard.setField("selectedPositionMode", 1);
        wizard.showPage(system);
        // isHidden() reports an explicit hide, so it works although the wizard itself is never
        // shown; isVisible() would be false for both buttons here.
        QCOMPARE(system->baseButton()->isHidden(), !base);
        QCOMPARE(system->roverButton()->isHidden(), !rover);
        QCOMPARE(system->field("RTKSelectedSystem").toInt(), field);
        // A role of -1 must leave both buttons unchecked, not just store an invalid field.
        QCOMPARE(system->baseButton()->isChecked() || system->roverButton()->isChecked(), field >= 0);
        QCOMPARE(system->previousId(), 0);

        wizard.findChild<QPushButton*>("m_btnNext")->click();
        // click() does nothing on a disabled button, so arriving here also proves that Next was
        // enabled, even in the row where no role is offered.
        QCOMPARE(wizard.currentPage(), configMode);
        QCOMPARE(configMode->nextId(), 7);   // Yes by default
        configMode->noButton()->click();
        QCOMPARE(wizard.getWizardConfigMode(), 0);
        QCOMPARE(configMode->nextId(), noNext);
        QCOMPARE(configMode->previousId(), 6);
    }

    void configModeAsksForTheChosenSystem_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("systemKey");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("yesNext");
        QTest::addColumn<int>("noNext");
        // For RTK the role changes only the No branch: Yes leads to 7 for both, No to 10 for role
        // 0 and 8 for role 1. PSRDIFF follows the same pattern with its own pages.
        QTest::newRow("RTK base") << 1 << "RTKSelectedSystem" << 0 << "RTK Base System" << 7 << 10;
        QTest::newRow("RTK rover") << 1 << "RTKSelectedSystem" << 1 << "RTK Rover System" << 7 << 8;
        QTest::newRow("PPP") << 2 << "" << 0 << "MERIDEX" << 3 << 4;
        QTest::newRow("PSRDIFF base") << 3 << "SelectedPSRDIFFSystem" << 0 << "PSRDIFF Base System" << 14 << 17;
        QTest::newRow("PSRDIFF rover") << 3 << "SelectedPSRDIFFSystem" << 1 << "PSRDIFF Rover System" << 14
                                       << 15;
        QTest::newRow("SBAS") << 4 << "" << 0 << "SBAS" << 19 << 20;
    }

    void configModeAsksForTheChosenSystem()
    {
        QFETCH(int, mode);
        QFETCH(QString, systemKey);
        QFETCH(int, role);
        QFETCH(QString, system);
        QFETCH(int, yesNext);
        QFETCH(int, noNext);
        CPositionModeWizard wizard;
        auto* page = qobject_cast<CWizardConfigModePage*>(wizard.page(21));
        wizard.setField("selectedPositionMode", mode);
        wizard.setField("helpMeChooseSelected", QStringLiteral("true"));
        // Modes 2 and 4 have no base or rover role, so their rows name no field to set.
        if (!systemKey.isEmpty())
            wizard.setField(systemKey, role);
        // Calls the update directly instead of navigating, so the subtitle has to come from the
        // fields set above.
        page->updatePage({});
        QCOMPARE(page->subTitle()->text(),
                 "Do you want Tarvik to automatically configure the " + system + "?");
        QCOMPARE(page->nextId(), yesNext);
        page->noButton()->click();
        QCOMPARE(page->nextId(), noNext);
        // The way back depends on the mode: 1 returns to page 6, 3 to page 13, and modes 2 and 4
        // to page 1.
        QCOMPARE(page->previousId(), mode == 1 ? 6 : mode == 3 ? 13 : 1);
        // Switching back after No shows that the answer can be changed: the config mode must
        // become 1 again.
        page->yesButton()->click();
        QCOMPARE(wizard.getWizardConfigMode(), 1);
    }

    void returningToTheSystemPageRestoresTheStoredChoice()
    {
        CPositionModeWizard wizard;
        FullViewWizardInfo record;
        record.rtkBaseSupported = true;
        record.rtkRoverSupported = true;
        wizard.setWizardData(record.toVariant());
        auto* system = qobject_cast<CSelectRTKSystemPage*>(wizard.page(6));
        auto* configMode = qobject_cast<CWizardConfigModePage*>(wizard.page(21));
        wizard.setField("selectedPositionMode", 1);
        wizard.showPage(system);
        // With both roles supported the page preselects the rover, so choosing base here, and No
        // below instead of the default Yes, tells a restored choice apart from a reset one.
        system->baseButton()->click();
        wizard.findChild<QPushButton*>("m_btnNext")->click();
        configMode->noButton()->click();
        wizard.findChild<QPushButton*>("m_btnBack")->click();
        QCOMPARE(wizard.currentPage(), system);
        QVERIFY(system->baseButton()->isChecked());
        wizard.findChild<QPushButton*>("m_btnNext")->click();
        QVERIFY(configMode->noButton()->isChecked());
        QCOMPARE(configMode->nextId(), 10);
        // Guided: base port, base corrections type, then the summary.
        wizard.findChild<QPushButton*>("m_btnNext")->click();
        QCOMPARE(wizard.currentPage(), wizard.page(10));
    }

    // A receiver that runs as an RTK rover: the role the user picks on the
    // system page is the one the review shows, whether Tarvik configures it
    // on its own (Yes) or through the guided port pages (No).
    void reviewShowsTheRoleChosenOnTheSystemPage_data()
    {
        QTest::addColumn<bool>("chooseBase");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("base, automatic") << true << true;
        QTest::newRow("base, guided") << true << false;
        QTest::newRow("rover, automatic") << false << true;
    }

    // In the base rows the user's choice contradicts the rover entry in the record, so these rows
    // fail if the summary takes its role from the receiver's current configuration.
    void reviewShowsTheRoleChosenOnTheSystemPage()
    {
        QFETCH(bool, chooseBase);
        QFETCH(bool, automatic);
        CPositionModeWizard wizard;
        // COM1 is the connected port, which leaves COM2 as the default on the guided port page.
        FullViewWizardInfo record = recordWithPorts({1, 2}, QStringLiteral("COM1"));
        record.rtkBaseSupported = true;
        record.rtkRoverSupported = true;
        record.modeStatus.configuredModes << CGPSDataHelper::ePositionMode_RTK;
        record.modeStatus.configuredRtk << CPositionModeEntry{CPositionModeEntry::eRtkRover, 14, 2};
        wizard.setWizardData(record.toVariant());
        auto* system = qobject_cast<CSelectRTKSystemPage*>(wizard.page(6));
        auto* configMode = qobject_cast<CWizardConfigModePage*>(wizard.page(21));
        auto* review = qobject_cast<CRTKSummaryPage*>(wizard.page(7));
        QVERIFY(system && configMode && review);
        wizard.setField("selectedPositionMode", 1);
        wizard.showPage(system);
        (chooseBase ? system->baseButton() : system->roverButton())->click();
        auto* next = wizard.findChild<QPushButton*>("m_btnNext");
        next->click();
        QCOMPARE(wizard.currentPage(), configMode);
        (automatic ? configMode->yesButton() : configMode->noButton())->click();
        // Yes needs one click to reach the summary; No for a base needs three, through pages 10
        // and 11. The limit ends the loop if navigation gets stuck, and the comparison below then
        // fails.
        for (int i = 0; i < 3 && wizard.currentPage() != review; ++i)
            next->click();
        QCOMPARE(wizard.currentPage(), review);
        QCOMPARE(review->baseButton()->isChecked(), chooseBase);
        QCOMPARE(review->roverButton()->isChecked(), !chooseBase);
        QCOMPARE(wizard.field("RTKSelectedSystem").toInt(), chooseBase ? 0 : 1);
    }

    void portPageNeverDefaultsToTheConnectedPort_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QList<quint32>>("ports");
        QTest::addColumn<QString>("connected");
        QTest::addColumn<int>("disabledRow");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<int>("field");
        // Ports 3, 1, 2 must be listed sorted. COM1 in row 0 is connected and so disabled, which
        // moves the default to row 1 and the field to 2.
        QTest::newRow("rover on COM1") << 8 << QList<quint32>{3, 1, 2} << "COM1" << 0 << 1 << 2;
        // USB1 is not in the list, so no row is disabled (-1 matches none) and the first port is
        // selected.
        QTest::newRow("base on USB") << 10 << QList<quint32>{1, 2, 3} << "USB1" << -1 << 0 << 1;
        QTest::newRow("base on COM2") << 10 << QList<quint32>{1, 2, 3} << "COM2" << 1 << 0 << 1;
        // When the connected port is the only one, nothing is selected: the index is -1 and the
        // field 0.
        QTest::newRow("only the connected port") << 8 << QList<quint32>{1} << "COM1" << 0 << -1 << 0;
    }

    void portPageNeverDefaultsToTheConnectedPort()
    {
        QFETCH(int, pageId);
        QFETCH(QList<quint32>, ports);
        QFETCH(QString, connected);
        QFETCH(int, disabledRow);
        QFETCH(int, selectedRow);
        QFETCH(int, field);
        CPositionModeWizard wizard;
        wizard.setWizardData(recordWithPorts(ports, connected).toVariant());
        auto* page = qobject_cast<CRTKChoicePage*>(wizard.page(pageId));
        wizard.showPage(page);
        QComboBox* combo = page->comboBox();
        QCOMPARE(combo->objectName(), QStringLiteral("portCB"));
        // The expected list is cut to the number of ports in the row. The outer parentheses are
        // needed because the preprocessor would otherwise split the braced list at its commas.
        QCOMPARE(comboTexts(combo).mid(0, 3), (QStringList{"COM1", "COM2", "COM3"}.mid(0, ports.size())));
        for (int row = 0; row < combo->count(); ++row)
            QCOMPARE(rowEnabled(combo, row), row != disabledRow);
        QCOMPARE(combo->currentIndex(), selectedRow);
        QCOMPARE(page->field(pageId == 8 ? "RTKRoverRxPort" : "RTKBaseRxPort").toInt(), field);
        // toInt() would also succeed on a plain int, so the type is checked separately: the field
        // must hold a SERIAL_PORT.
        QCOMPARE(page->field(pageId == 8 ? "RTKRoverRxPort" : "RTKBaseRxPort").userType(),
                 qMetaTypeId<SERIAL_PORT>());
    }

    void portPageKeepsTheUsersChoiceUntilTheViewIsEnteredAgain()
    {
        CPositionModeWizard wizard;
        wizard.setWizardData(recordWithPorts({1, 2, 3}, "COM1").toVariant());
        auto* page = qobject_cast<CRTKChoicePage*>(wizard.page(8));
        wizard.showPage(page);
        page->comboBox()->setCurrentIndex(2);
        QCOMPARE(page->field("RTKRoverRxPort").toInt(), 3);
        // The new record adds port 19, which appears as COM4. Since page 8 has already been
        // visited, showing it again must keep both the old three rows and the user's COM3.
        wizard.setWizardData(recordWithPorts({1, 2, 3, 19}, "COM1").toVariant());
        wizard.showPage(wizard.page(9));
        wizard.showPage(page);
        QCOMPARE(page->comboBox()->count(), 3);
        QCOMPARE(page->field("RTKRoverRxPort").toInt(), 3);
        // Forgetting the visited pages makes the next showing rebuild the list from the current
        // record and drop the user's choice, so the field returns to the default, COM2.
        wizard.clearVisitedPages();
        wizard.showPage(page);
        QCOMPARE(comboTexts(page->comboBox()), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
        QCOMPARE(page->field("RTKRoverRxPort").toInt(), 2);
    }

    void correctionsPagesOfferTheFiveTypes()
    {
        CPositionModeWizard wizard;
        wizard.setWizardData(FullViewWizardInfo().toVariant());
        for (int pageId : {9, 11}) {
            auto* page = qobject_cast<CRTKChoicePage*>(wizard.page(pageId));
            const QString key = pageId == 9 ? "RTKRoverCorrectionsType" : "RTKBaseCorrectionsType";
            // Checked before the page is shown: the default must be in the field even if the user
            // never opens this page.
            QCOMPARE(page->field(key).toInt(), 14);
            wizard.showPage(page);
            QCOMPARE(comboTexts(page->comboBox()), (QStringList{"RTCM", "RTCA", "CMR", "RTCMV3", "ORVANEX"}));
            QCOMPARE(page->comboBox()->currentText(), QStringLiteral("RTCMV3"));
            QCOMPARE(page->field(key).toInt(), 14);
            page->comboBox()->setCurrentText("CMR");
            // The field holds the type's enum value, not the row: CMR is row 2 but stores 4, and
            // RTCMV3 is row 3 but stores 14.
            QCOMPARE(page->field(key).toInt(), 4);
            QCOMPARE(page->field(key).userType(), qMetaTypeId<INTERFACE_MODE_TYPE>());
            QCOMPARE(page->nextId(), 7);
            QCOMPARE(page->previousId(), pageId - 1);
            QCOMPARE(page->currentStep(), 4);
        }
    }
};

// Creates the application object the widgets need, then runs the class. The moc output is included
// after it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestRtkGuidedPages)
#include "tst_rtkguidedpages.moc"
