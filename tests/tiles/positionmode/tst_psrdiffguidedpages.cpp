/*
 * Walks the wizard's guided PSRDIFF pages with no receiver attached. Each test hands a wizard a
 * hand-built FullViewWizardInfo as a variant, shows a page by its numeric id, then reads back
 * combo boxes, registered wizard fields and next/previous ids. The record has to go in before
 * showPage, because the checks expect the page to reflect it as soon as it is shown. The base
 * route tested runs from page 13 (role) through 21 (configure or not), 17 (port) and 18
 * (corrections) to the summary, page 14. Choices travel between pages as wizard fields, so both
 * values and field types are checked.
 */
#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "CPSRDIFFGuidedPages.h"
#include "CPositionModeWizard.h"
#include "CRTKSystemPages.h"
#include "FullViewWizardInfo.h"
#include "PositionModeWizardTypes.h"
#include "PrivateHome.h"

namespace {

// Sets just the port code of each serial entry and leaves its other members at their defaults. The
// connected port is given by name, not by code, and need not be in the list, as with "USB1" below.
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

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Qt::UserRole - 1 is the role under which QStandardItem keeps its item flags. A stored 0 means no
// flags, so the row is shown but cannot be picked; a row whose flags were not touched does not
// compare equal to QVariant(0).
QVariant itemFlagRole(const QComboBox* combo, int row)
{
    return combo->itemData(row, Qt::UserRole - 1);
}

// Goes through the real button, so the wizard's own page change runs, unlike showPage, which jumps
// straight to a page.
void clickNext(CPositionModeWizard& wizard)
{
    wizard.findChild<QPushButton*>("m_btnNext")->click();
}

} // namespace

class TestPsrdiffGuidedPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase() { usePrivateHome(m_home.path()); }

    void systemPageOffersTheReceiversRoles_data()
    {
        // In these rows field 1 means rover and 0 means base; with both roles on offer rover is
        // the default. noNext is the port page reached by answering No: 15 for the rover, 17 for
        // the base.
        QTest::addColumn<bool>("base");
        QTest::addColumn<bool>("rover");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("noNext");
        QTest::newRow("both") << true << true << 1 << 15;
        QTest::newRow("rover only") << false << true << 1 << 15;
        QTest::newRow("base only") << true << false << 0 << 17;
    }

    void systemPageOffersTheReceiversRoles()
    {
        QFETCH(bool, base);
        QFETCH(bool, rover);
        QFETCH(int, field);
        QFETCH(int, noNext);
        CPositionModeWizard wizard;
        FullViewWizardInfo record;
        record.psrdiffBaseSupported = base;
        record.dgpsRoverSupported = rover;
        wizard.setWizardData(record.toVariant());
        auto* system = qobject_cast<CSelectPSRDIFFSystemPage*>(wizard.page(13));
        auto* configMode = qobject_cast<CWizardConfigModePage*>(wizard.page(21));
        QVERIFY(system && configMode);
        // Page 13 is shown directly, so the position mode an earlier page would have stored is set
        // by hand.
        wizard.setField("selectedPositionMode", 3);
        wizard.showPage(system);
        // The wizard is not shown in this test, so isVisible() would be false for both buttons;
        // isHidden() tells whether the page itself hid one.
        QCOMPARE(system->baseButton()->isHidden(), !base);
        QCOMPARE(system->roverButton()->isHidden(), !rover);
        QCOMPARE(system->roverButton()->isChecked(), field == 1);
        QCOMPARE(system->baseButton()->isChecked(), field == 0);
        QCOMPARE(system->field("SelectedPSRDIFFSystem").toInt(), field);
        // toInt() would accept a plain int as well, so the type is checked separately: the field
        // has to hold the enum.
        QCOMPARE(system->field("SelectedPSRDIFFSystem").userType(), qMetaTypeId<eSelectedPosModeType>());
        QCOMPARE(wizard.field("SelectedPSRDIFFSystem").toInt(), field);
        QCOMPARE(system->nextId(), 21);
        QCOMPARE(system->previousId(), 0);

        clickNext(wizard);
        QCOMPARE(wizard.currentPage(), configMode);
        QCOMPARE(configMode->nextId(), 14);   // Yes by default
        // Yes leads straight to the summary, page 14; No changes the next page to the port page of
        // the chosen role.
        configMode->noButton()->click();
        QCOMPARE(configMode->nextId(), noNext);
        clickNext(wizard);
        QCOMPARE(wizard.currentPage(), wizard.page(noNext));
    }

    void backRestoresTheChoiceAndGuidedPagesLeadToTheSummary()
    {
        CPositionModeWizard wizard;
        FullViewWizardInfo record = recordWithPorts({1, 2, 3}, "COM1");
        record.psrdiffBaseSupported = true;
        record.dgpsRoverSupported = true;
        wizard.setWizardData(record.toVariant());
        auto* system = qobject_cast<CSelectPSRDIFFSystemPage*>(wizard.page(13));
        wizard.setField("selectedPositionMode", 3);
        wizard.showPage(system);
        // Base is chosen because rover is the default when both roles are supported; going Back
        // could otherwise pass by falling back to the default.
        system->baseButton()->click();
        clickNext(wizard);
        qobject_cast<CWizardConfigModePage*>(wizard.page(21))->noButton()->click();
        wizard.findChild<QPushButton*>("m_btnBack")->click();
        QCOMPARE(wizard.currentPage(), system);
        QVERIFY(system->baseButton()->isChecked());
        QVERIFY(!system->roverButton()->isChecked());
        // The two clicks go from 13 to 21 and on to 17. The second reaches 17 because page 21
        // still holds the No given before Back.
        clickNext(wizard);
        clickNext(wizard);
        QCOMPARE(wizard.currentPage(), wizard.page(17));
        clickNext(wizard);
        QCOMPARE(wizard.currentPage(), wizard.page(18));
        // COM1 is connected, so the port page left the first free port, COM2, in the field without
        // a choice by the user.
        QCOMPARE(wizard.field("SelectedPSRDIFFBaseRxPort").toInt(), 2);
        auto* corrections = qobject_cast<CRTKChoicePage*>(wizard.page(18));
        QCOMPARE(corrections->nextId(), 14);
        QCOMPARE(corrections->previousId(), 17);
    }

    void portPagesNeverDefaultToTheConnectedPort_data()
    {
        // disabledRow is the row of the connected port, or -1 when that port is not in the list.
        // selectedRow is the default, and field the port code it stores.
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QList<quint32>>("ports");
        QTest::addColumn<QString>("connected");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("disabledRow");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<int>("field");
        QTest::newRow("rover, COM1 connected") << 15 << QList<quint32>{1, 2, 3} << "COM1"
                                               << QStringList{"COM1", "COM2", "COM3"} << 0 << 1 << 2;
        QTest::newRow("base, COM1 connected") << 17 << QList<quint32>{1, 2, 3} << "COM1"
                                              << QStringList{"COM1", "COM2", "COM3"} << 0 << 1 << 2;
        QTest::newRow("base on USB1") << 17 << QList<quint32>{2, 3} << "USB1"
                                      << QStringList{"COM2", "COM3"} << -1 << 0 << 2;
        // Code 19 is shown as COM4 and comes after code 3, although the record lists it first. Row
        // 0 is therefore COM3 and the field holds 3.
        QTest::newRow("code order") << 15 << QList<quint32>{19, 3} << "USB1"
                                    << QStringList{"COM3", "COM4"} << -1 << 0 << 3;
    }

    void portPagesNeverDefaultToTheConnectedPort()
    {
        QFETCH(int, pageId);
        QFETCH(QList<quint32>, ports);
        QFETCH(QString, connected);
        QFETCH(QStringList, texts);
        QFETCH(int, disabledRow);
        QFETCH(int, selectedRow);
        QFETCH(int, field);
        CPositionModeWizard wizard;
        wizard.setWizardData(recordWithPorts(ports, connected).toVariant());
        auto* page = qobject_cast<CRTKChoicePage*>(wizard.page(pageId));
        QVERIFY(page);
        wizard.showPage(page);
        QComboBox* combo = page->comboBox();
        QCOMPARE(combo->objectName(), QStringLiteral("portCB"));
        QCOMPARE(comboTexts(combo), texts);
        // Checks both directions: the connected port's row must be disabled and the others must
        // not. With disabledRow -1 no row may be disabled.
        for (int row = 0; row < combo->count(); ++row)
            QCOMPARE(itemFlagRole(combo, row) == QVariant(0), row == disabledRow);
        QCOMPARE(combo->currentIndex(), selectedRow);
        const char* key = pageId == 15 ? "SelectedPSRDIFFRoverRxPort" : "SelectedPSRDIFFBaseRxPort";
        QCOMPARE(page->field(key).toInt(), field);
        QCOMPARE(page->field(key).userType(), qMetaTypeId<SERIAL_PORT>());
        QCOMPARE(page->stepCount(), 5);
        QCOMPARE(page->currentStep(), 3);
        QCOMPARE(page->stepNames().value(3), QStringLiteral("Port"));
        QCOMPARE(page->previousId(), 21);
    }

    void correctionsPagesOfferRtcmAndRtcaOnceAfterAReset()
    {
        CPositionModeWizard wizard;
        // An empty record is enough, since the corrections list is expected to be the same without
        // ports.
        wizard.setWizardData(FullViewWizardInfo().toVariant());
        for (int pageId : {16, 18}) {
            auto* page = qobject_cast<CRTKChoicePage*>(wizard.page(pageId));
            QVERIFY(page);
            for (int round = 0; round < 2; ++round) {
                wizard.showPage(page);
                QCOMPARE(page->comboBox()->objectName(), QStringLiteral("correctionsTypeCB"));
                QCOMPARE(comboTexts(page->comboBox()), (QStringList{"RTCM", "RTCA"}));
                QCOMPARE(page->comboBox()->currentText(), QStringLiteral("RTCM"));
                QCOMPARE(page->field(pageId == 16 ? "SelectedPSRDIFFRoverCorrectionsType"
                                                  : "SelectedPSRDIFFBaseCorrectionsType").toInt(), 2);
                QCOMPARE(page->currentStep(), 4);
                QCOMPARE(page->stepNames().value(4), QStringLiteral("Corrections Type"));
                QCOMPARE(page->nextId(), 14);
                // Moves to RTCA (field value 3) so that the second round starts from a changed
                // page. After clearVisitedPages, showing it again must bring back RTCM and must
                // not add the two entries twice.
                page->comboBox()->setCurrentIndex(1);
                QCOMPARE(page->field(pageId == 16 ? "SelectedPSRDIFFRoverCorrectionsType"
                                                  : "SelectedPSRDIFFBaseCorrectionsType").toInt(), 3);
                wizard.clearVisitedPages();
            }
        }
    }
};

QTEST_MAIN(TestPsrdiffGuidedPages)
#include "tst_psrdiffguidedpages.moc"
