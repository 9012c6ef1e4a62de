/*
 * Drives the Hedra configuration wizard as a user would, through its radio buttons, combo boxes,
 * line edits and Next and Back slots, and checks which page shows, what the field store holds and
 * which steps are listed. Before each test function or data row a fresh connection and a default
 * record are made. The test then adjusts the record and hands it to makeWizard, which builds the
 * wizard and opens page 0. The record must be complete by then, since the first one a wizard
 * receives fixes whether it holds the master/rover pages or the dual-antenna pages.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "CConfig.h"
#include "CDualAntennaHedraPages.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CHedraFixPositionPage.h"
#include "CHedraWizardSelectionPages.h"
#include "CMessageBoxService.h"
#include "HedraFeatureConstants.h"
#include "IAbstractWizardPage.h"

using namespace HedraConstants;

namespace {

CInterfaceModeInfo portEntry(quint32 port)
{
    // Just the port code is set, because the port lists are checked by code alone.
    CInterfaceModeInfo info;
    info.port = port;
    return info;
}

QVariant recordVariant(const CHedraConfigWizardData& record) { return QVariant::fromValue(record); }

// Finds the current page by asking which of ids 0 to 10 would be visible if the wizard were. The
// wizard is not shown in these tests, so isVisible() would be false for all its pages. Ids the
// page set lacks are skipped, and the result is null when no page qualifies.
IAbstractWizardPage* shown(CHedraConfigWizard& wizard)
{
    for (int id = 0; id <= 10; ++id) {
        QWidget* page = wizard.page(id);
        if (page && page->isVisibleTo(&wizard))
            return dynamic_cast<IAbstractWizardPage*>(page);
    }
    return nullptr;
}

// The slots are reached by name through the meta-object, so a renamed slot still compiles here.
// The result of the call is dropped, and the failure would show up merely as a wizard that stays
// on its page.
void next(CHedraConfigWizard& wizard) { QMetaObject::invokeMethod(&wizard, "on_m_btnNext_clicked", Q_ARG(bool, false)); }
void back(CHedraConfigWizard& wizard) { QMetaObject::invokeMethod(&wizard, "on_m_btnBack_clicked", Q_ARG(bool, false)); }

// Searches all descendants and returns null unless both the object name and the type match.
// Callers use the result at once, so the strings in these tests must stay in step with the object
// names in the pages.
template <typename T>
T* child(QWidget* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

// Acts like a mouse click, so a disabled button ignores it and a checkable one goes through its
// normal toggling.
void click(QWidget* page, const char* name) { child<QRadioButton>(page, name)->click(); }

} // namespace

class TestHedraWizard : public QObject
{
    Q_OBJECT

private:
    // Declared before the wizard, which receives it as a raw pointer, so that it is also destroyed
    // after the wizard.
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CHedraConfigWizard> m_wizard;
    // Starting record, renewed by init(). Tests change it in place or copy it when they need
    // variants side by side.
    CHedraConfigWizardData m_record;

    // Replaces any wizard built earlier in the same test, which makes page and widget pointers
    // taken from that one invalid. Page 0 is fetched after the record went in, because the record
    // decides which class of page stands there.
    void makeWizard(const CHedraConfigWizardData& record)
    {
        m_wizard.reset(new CHedraConfigWizard);
        m_wizard->setConnection(m_connection.get());
        m_wizard->updateWizardData(recordVariant(record));
        m_wizard->showPage(m_wizard->page(0));
    }

private slots:
    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("TestHedra"), 0));
        // Makes COM1 the port the program itself is connected on. The port lists show that port
        // but do not let it be chosen.
        m_connection->readCurrentPort(QStringLiteral("COM1"));
        m_record = CHedraConfigWizardData();
        m_record.hedraHeadingSupported = true;
        // Of these codes, 1, 2, 3 and 23 appear in the lists as COM1, COM2, COM3 and ICOM1, while
        // 13 yields no entry, as the portList rows show.
        m_record.interfaceModes = {portEntry(1), portEntry(2), portEntry(3), portEntry(13), portEntry(23)};
    }

    void cleanup()
    {
        // The wizard goes first because it was given a pointer to the connection.
        m_wizard.reset();
        m_connection.reset();
        // A handler installed by a test refers to that test's local variables. Clearing it here
        // also covers a test that returned early on a failed check.
        CMessageBoxService::setHandler(nullptr);
    }

    void constantsHaveTheirSpellings()
    {
        QCOMPARE(kSelectHedraSystem, QStringLiteral("selectHedraSystem"));
        QCOMPARE(kDualAntennaObsRate, QStringLiteral("dualAntennaOBSRate"));
        QCOMPARE(kRoverHedraSystem, QStringLiteral("roverHedraSystem"));
        QCOMPARE(kStepReviewSummary, kReviewSummaryTitle);
        // The prefixes are matched from the start of the name and by case. ICOM1 must not pass as
        // a serial port although COM1 sits inside it, and lower-case com1 must not pass either.
        QVERIFY(QStringLiteral("ICOM1").startsWith(kNetworkPortPrefix));
        QVERIFY(!QStringLiteral("ICOM1").startsWith(kSerialPortPrefix));
        QVERIFY(!QStringLiteral("com1").startsWith(kSerialPortPrefix));
        QVERIFY(kHelpFixPosition.contains(QStringLiteral("Range is 0.01 to 6000 minutes.")));
        QVERIFY(kHelpInterfaceModeRx.contains(QStringLiteral("font-weight:600")));
    }

    void masterRoverSetHasElevenPagesAndIsChosenOnce()
    {
        makeWizard(m_record);
        for (int id = 0; id <= 10; ++id)
            QVERIFY2(m_wizard->page(id), qPrintable(QString::number(id)));
        // A later record that reports dual-antenna support must not swap the pages already in
        // place, so page 0 may not turn into the switch page.
        CHedraConfigWizardData dual = m_record;
        dual.dualAntennaSupported = true;
        m_wizard->updateWizardData(recordVariant(dual));
        QVERIFY(!qobject_cast<CSelectDualAntennaHedraSwitchPage*>(m_wizard->page(0)));
    }

    // Each row gives the answers to click, the page ids in the order visited and one caption per
    // visited page, so both lists have the same length. The static master differs from the moving
    // one by page 3, Fix Position, between pages 2 and 4.
    void pathsAndSteps_data()
    {
        QTest::addColumn<QString>("role");       // clicked on the system page
        // True means "No" is clicked on the mode page. When false the page is left as it opens,
        // which leads straight from page 1 to page 10.
        QTest::addColumn<bool>("guided");
        QTest::addColumn<bool>("staticMaster");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("automatic") << "rb_masterSystem" << false << false << QList<int>{0, 1, 10}
                                   << QStringList{"System", "Mode", "Review Summary"};
        QTest::newRow("guided moving master")
            << "rb_masterSystem" << true << false << QList<int>{0, 1, 2, 4, 5, 6, 10}
            << QStringList{"System", "Mode", "Moving Base Station", "Port", "Corrections Type", "Baud Rate",
                           "Review Summary"};
        QTest::newRow("guided static master")
            << "rb_masterSystem" << true << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 10}
            << QStringList{"System", "Mode", "Moving Base Station", "Fix Position", "Port", "Corrections Type",
                           "Baud Rate", "Review Summary"};
        QTest::newRow("guided rover") << "rb_roverSystem" << true << false << QList<int>{0, 1, 7, 8, 9, 10}
                                      << QStringList{"System", "Mode", "Port", "Corrections Type", "Baud Rate",
                                                     "Review Summary"};
    }

    // Walks from page 0 to the review page, answering as the row says, then checks the step lists
    // and finally walks back.
    void pathsAndSteps()
    {
        QFETCH(QString, role);
        QFETCH(bool, guided);
        QFETCH(bool, staticMaster);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, captions);
        makeWizard(m_record);
        QList<int> walked;
        // The longest path has eight pages, so twelve rounds are enough. A wizard that never
        // reaches page 10 ends the loop and fails the comparison of paths instead of hanging.
        for (int guard = 0; guard < 12; ++guard) {
            IAbstractWizardPage* page = shown(*m_wizard);
            QVERIFY(page);
            walked << page->pageId();
            QWidget* widget = m_wizard->page(page->pageId());
            if (page->pageId() == 0)
                click(widget, qPrintable(role));
            if (page->pageId() == 1 && guided)
                click(widget, "rb_no");
            if (page->pageId() == 2 && staticMaster)
                click(widget, "rb_no");
            // Leaves before Next is pressed, so the review page is still current for the checks
            // that follow.
            if (page->pageId() == 10)
                break;
            next(*m_wizard);
        }
        QCOMPARE(walked, pages);
        IAbstractWizardPage* review = shown(*m_wizard);
        QCOMPARE(review->stepCount(), captions.size());
        // Steps count from 1, so on the last page the current step equals the number of steps, for
        // example 7 for the moving master.
        QCOMPARE(review->currentStep(), captions.size());
        QCOMPARE(review->stepNames().values(), captions);
        // Every page of the path lists the same captions at its own step.
        for (int i = 2; i < pages.size() - 1; ++i) {
            // The moving-base page always lists the moving master's path.
            if (pages.at(i) == 2)
                continue;
            auto* page = dynamic_cast<IAbstractWizardPage*>(m_wizard->page(pages.at(i)));
            QCOMPARE(page->stepNames().values(), captions);
            // On the rover path, index 2 is page 7, which must call itself step 3.
            QCOMPARE(page->currentStep(), i + 1);
        }
        // Back retraces the path.
        for (int i = pages.size() - 2; i >= 0; --i) {
            // The wizard stands on the last page, so the first Back must land on the last but one:
            // for the automatic path, page 1 and then page 0.
            back(*m_wizard);
            QCOMPARE(shown(*m_wizard)->pageId(), pages.at(i));
        }
    }

    void systemPageFollowsTheHeadingOption()
    {
        CHedraConfigWizardData record = m_record;
        record.hedraHeadingSupported = false;
        makeWizard(record);
        QWidget* system = m_wizard->page(0);
        // Without heading support the rover role cannot be picked and master is preselected. With
        // support, as in the second half, rover is the preselection.
        QVERIFY(!child<QRadioButton>(system, "rb_roverSystem")->isEnabled());
        QVERIFY(child<QRadioButton>(system, "rb_masterSystem")->isChecked());
        next(*m_wizard);
        QCOMPARE(m_wizard->field(kSelectHedraSystem).toString(), kMasterSystem);
        QCOMPARE(child<QLabel>(m_wizard->page(1), "subTitle")->text(),
                 QStringLiteral("Do you wish the Tarvik Application to Auto-Config the Hedra MASTER ?"));

        // This destroys the first wizard, so the page behind "system" is gone and page 0 has to be
        // looked up again.
        makeWizard(m_record);
        QVERIFY(child<QRadioButton>(m_wizard->page(0), "rb_roverSystem")->isChecked());
        next(*m_wizard);
        QCOMPARE(m_wizard->field(kSelectHedraSystem).toString(), kRoverHedraSystem);
        QCOMPARE(child<QLabel>(m_wizard->page(1), "subTitle")->text(),
                 QStringLiteral("Do you wish the Tarvik Application to Auto-Config the Hedra ROVER ?"));
    }

    void modePageSubtitleWithEmptyRole()
    {
        makeWizard(m_record);
        // Empties the stored role and then opens page 1 directly, without passing the system page
        // that would store one. An empty role must give the ROVER wording.
        m_wizard->clearFields();
        m_wizard->showPage(m_wizard->page(1));
        QCOMPARE(child<QLabel>(m_wizard->page(1), "subTitle")->text(),
                 QStringLiteral("Do you wish the Tarvik Application to Auto-Config the Hedra ROVER ?"));
    }

    void portList_data()
    {
        QTest::addColumn<QList<quint32>>("ports");
        QTest::addColumn<QString>("ownPort");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("COM1 connected") << QList<quint32>{1, 2, 3, 13, 23} << "COM1"
                                        << QStringList{"COM1", "COM2", "COM3", "ICOM1"} << "COM2";
        // Entries follow the ascending port code, not the record's order or the names: 1, 19, 23,
        // 31 become COM1, COM4, ICOM1, COM5. COM1 is the own port, so the selection falls on COM4.
        QTest::newRow("code order") << QList<quint32>{31, 23, 19, 1} << "COM1"
                                    << QStringList{"COM1", "COM4", "ICOM1", "COM5"} << "COM4";
        QTest::newRow("connection not listed") << QList<quint32>{2, 3} << "USB1" << QStringList{"COM2", "COM3"}
                                               << "COM2";
        // The own port stays listed but cannot be chosen, which leaves nothing selected and an
        // empty field.
        QTest::newRow("only own port") << QList<quint32>{1} << "COM1" << QStringList{"COM1"} << "";
        QTest::newRow("no serial ports") << QList<quint32>{13} << "COM1" << QStringList{} << "";
    }

    void portList()
    {
        QFETCH(QList<quint32>, ports);
        QFETCH(QString, ownPort);
        QFETCH(QStringList, listed);
        QFETCH(QString, selected);
        // Overrides the COM1 set by init(). It happens before makeWizard so that the lists are
        // built against this row's port.
        m_connection->readCurrentPort(ownPort);
        QCOMPARE(m_connection->receiverPortName(), ownPort);
        m_record.interfaceModes.clear();
        for (quint32 port : ports)
            m_record.interfaceModes << portEntry(port);
        makeWizard(m_record);
        // The rover page (7) and the master page (4) must offer the same list and selection for
        // the same record.
        for (const char* name : {"cb_roverPort", "cb_masterPort"}) {
            const int pageId = QByteArray(name) == "cb_roverPort" ? 7 : 4;
            m_wizard->showPage(m_wizard->page(pageId));
            auto* combo = child<QComboBox>(m_wizard->page(pageId), name);
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            QCOMPARE(texts, listed);
            QCOMPARE(combo->currentText(), selected);
            auto* model = qobject_cast<QStandardItemModel*>(combo->model());
            const int own = combo->findText(ownPort);
            // findText gives -1 when the own port is not in the list, as with USB1, and then there
            // is no item to check.
            if (own >= 0)
                QVERIFY(!model->item(own)->isEnabled());
            dynamic_cast<IAbstractWizardPage*>(m_wizard->page(pageId))->fieldKeys();
            const QString key = pageId == 7 ? kRoverPort : kMasterPort;
            // The stored field must match what the box shows without any action by the user,
            // including the empty string when no port can be selected.
            QCOMPARE(dynamic_cast<IAbstractWizardPage*>(m_wizard->page(pageId))->field(key).toString(), selected);
        }
    }

    void baudRates()
    {
        // Family 0 has the shorter list of nine rates, ending at 460800. Family 1 has fourteen,
        // and family -1 also goes up to 921600.
        QCOMPARE(CHedraListPage::baudRatesOfFamily(0).size(), 9);
        QCOMPARE(CHedraListPage::baudRatesOfFamily(0).first(), QStringLiteral("2400"));
        QCOMPARE(CHedraListPage::baudRatesOfFamily(0).last(), QStringLiteral("460800"));
        QCOMPARE(CHedraListPage::baudRatesOfFamily(1).size(), 14);
        QCOMPARE(CHedraListPage::baudRatesOfFamily(-1).last(), QStringLiteral("921600"));
        makeWizard(m_record);
        m_wizard->showPage(m_wizard->page(9));
        auto* combo = child<QComboBox>(m_wizard->page(9), "cb_roverBaudrate");
        QCOMPARE(combo->count(), 14);   // receiver model not known yet
        QCOMPARE(combo->currentText(), QStringLiteral("115200"));
        QCOMPARE(dynamic_cast<IAbstractWizardPage*>(m_wizard->page(9))->field(kRoverBaudRate).toString(),
                 QStringLiteral("115200"));
    }

    // The choices are check buttons that do not clear each other: a second
    // click on the ticked one clears it, and must not count as the other.
    void aTickedChoiceClickedAgainStaysTheChoice_data()
    {
        // The other answer on the same page would lead elsewhere, for example page 10 instead of 2
        // on the mode page, so a second click that counted as the opposite choice shows in
        // nextPage.
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("nextPage");
        QTest::newRow("mode, No") << 1 << "rb_no" << 2;
        QTest::newRow("mode, Yes") << 1 << "rb_yes" << 10;
        QTest::newRow("moving base, No") << 2 << "rb_no" << 3;
    }
    void aTickedChoiceClickedAgainStaysTheChoice()
    {
        QFETCH(int, pageId);
        QFETCH(QString, choice);
        QFETCH(int, nextPage);
        makeWizard(m_record);
        // Master must be clicked because rover is preselected, and the rover path goes from page 1
        // to 7 without passing page 2.
        click(m_wizard->page(0), "rb_masterSystem");
        next(*m_wizard);
        if (pageId == 2) {
            click(m_wizard->page(1), "rb_no");
            next(*m_wizard);
        }
        QCOMPARE(shown(*m_wizard)->pageId(), pageId);
        click(m_wizard->page(pageId), qPrintable(choice));
        click(m_wizard->page(pageId), qPrintable(choice));
        QVERIFY(child<QRadioButton>(m_wizard->page(pageId), qPrintable(choice))->isChecked());
        next(*m_wizard);
        QCOMPARE(shown(*m_wizard)->pageId(), nextPage);
    }

    void movingBaseAnswerKeptOnRevisitResetOnReopen()
    {
        makeWizard(m_record);
        click(m_wizard->page(0), "rb_masterSystem");
        next(*m_wizard);
        click(m_wizard->page(1), "rb_no");
        next(*m_wizard);
        click(m_wizard->page(2), "rb_no");
        next(*m_wizard);
        QCOMPARE(shown(*m_wizard)->pageId(), 3);
        back(*m_wizard);
        QVERIFY(child<QRadioButton>(m_wizard->page(2), "rb_no")->isChecked());
        // Forgetting the visited pages makes the next showing of page 2 count as a first one, so
        // the answer falls back to "Yes". The Back just before was a revisit and kept "No".
        m_wizard->clearVisitedPages();
        m_wizard->showPage(m_wizard->page(2));
        QVERIFY(child<QRadioButton>(m_wizard->page(2), "rb_yes")->isChecked());
    }

    // A receiver's position comes with every digit a double holds: the
    // inputs show it to the decimals their validators take, so an edit of it
    // is taken when the user leaves the input, while an input left as shown
    // keeps the receiver's value whole.
    void fixPositionEditOfAFullPrecisionPositionIsTaken()
    {
        m_record.latitude = 51.11634123456789;
        m_record.longitude = -114.03854312345678;
        m_record.height = 1048.123456789;
        makeWizard(m_record);
        QWidget* page = m_wizard->page(3);
        m_wizard->showPage(page);
        auto* lat = child<QLineEdit>(page, "le_lat");
        auto* lon = child<QLineEdit>(page, "le_long");
        auto* alt = child<QLineEdit>(page, "le_alt");
        // Rounded to nine decimals, 51.11634123456789 becomes 51.116341235. The height is rounded
        // to four, from 1048.123456789 to 1048.1235.
        QCOMPARE(lat->text(), QStringLiteral("51.116341235"));
        QCOMPARE(lon->text(), QStringLiteral("-114.038543123"));
        QCOMPARE(alt->text(), QStringLiteral("1048.1235"));
        // A line edit with a validator does not emit editingFinished on Return while its text is
        // unacceptable, so a text with too many decimals would block the edits that follow.
        for (QLineEdit* edit : {lat, lon, alt})
            QVERIFY2(edit->hasAcceptableInput(), qPrintable(edit->objectName()));

        // Longitude and altitude confirmed as shown, the latitude's second
        // decimal changed by the keyboard.
        QTest::keyClick(lon, Qt::Key_Return);
        QTest::keyClick(alt, Qt::Key_Return);
        // Position 4 lies behind "51.1", in front of the second decimal. Delete comes before
        // typing, because inserting the 2 first would make ten decimals, which the validator
        // refuses.
        lat->setCursorPosition(4);
        QTest::keyClick(lat, Qt::Key_Delete);
        QTest::keyClick(lat, Qt::Key_2);
        QTest::keyClick(lat, Qt::Key_Return);
        next(*m_wizard);
        QCOMPARE(m_wizard->field(kFixLat).toString(), QStringLiteral("51.126341235"));
        // QCOMPARE on doubles tolerates about one part in 10^12, here roughly 1.1e-10. The shown
        // longitude is off by about 4.6e-10, so storing the rounded text would still fail.
        QCOMPARE(m_wizard->field(kFixLong).toString().toDouble(), -114.03854312345678);
        QCOMPARE(m_wizard->field(kFixAlt).toString().toDouble(), 1048.123456789);

        // Back on the page: the inputs show what the wizard holds, still
        // within their decimals.
        back(*m_wizard);
        QCOMPARE(lat->text(), QStringLiteral("51.126341235"));
        QCOMPARE(lon->text(), QStringLiteral("-114.038543123"));
        QVERIFY(lon->hasAcceptableInput());
    }

    void fixPositionKeepsTheReceiversDigits()
    {
        // These values fit the decimals of the inputs, so text and stored value agree from the
        // start.
        m_record.latitude = 51.123456789;
        m_record.longitude = -114.987654321;
        m_record.height = 1045.1234;
        makeWizard(m_record);
        QWidget* page = m_wizard->page(3);
        auto* wizardPage = dynamic_cast<IAbstractWizardPage*>(page);
        m_wizard->showPage(page);
        QCOMPARE(child<QLineEdit>(page, "le_lat")->text(), QStringLiteral("51.123456789"));
        QCOMPARE(wizardPage->field(kFixLat).toString().toDouble(), 51.123456789);
        QCOMPARE(wizardPage->field(kFixLong).toString().toDouble(), -114.987654321);
        QCOMPARE(wizardPage->field(kFixAlt).toString().toDouble(), 1045.1234);

        // Emptied input: refilled from the record.
        auto* lat = child<QLineEdit>(page, "le_lat");
        lat->clear();
        // Changing the text from code does not emit editingFinished, so the slot is called
        // directly.
        QMetaObject::invokeMethod(page, "on_le_lat_editingFinished");
        QCOMPARE(lat->text(), QStringLiteral("51.123456789"));
        // An entered value is stored whole.
        lat->setText(QStringLiteral("51.12345678"));
        QMetaObject::invokeMethod(page, "on_le_lat_editingFinished");
        QCOMPARE(wizardPage->field(kFixLat).toString(), QStringLiteral("51.12345678"));
        // Out of range: the record's value is stored, the text stays.
        auto* alt = child<QLineEdit>(page, "le_alt");
        // setText is not stopped by the validator, which lets the slot see an out-of-range height.
        alt->setText(QStringLiteral("30000000"));
        QMetaObject::invokeMethod(page, "on_le_alt_editingFinished");
        QCOMPARE(wizardPage->field(kFixAlt).toString(), QStringLiteral("1045.1234"));
        QCOMPARE(alt->text(), QStringLiteral("30000000"));
        // The validators: nine decimals for the angles, four for the height, range refused.
        int pos = 0;
        // validate() takes its text by non-const reference, so a variable is needed. This one has
        // ten decimals, one too many.
        QString text = QStringLiteral("51.1234567891");
        QCOMPARE(lat->validator()->validate(text, pos), QValidator::Invalid);
        text = QStringLiteral("51.123456789");
        QCOMPARE(lat->validator()->validate(text, pos), QValidator::Acceptable);
        // Beyond 90 degrees the validator may answer Invalid or Intermediate; the check merely
        // demands that the value is not accepted.
        text = QStringLiteral("95");
        QVERIFY(lat->validator()->validate(text, pos) != QValidator::Acceptable);
        text = QStringLiteral("1045.12345");
        QCOMPARE(alt->validator()->validate(text, pos), QValidator::Invalid);
    }

    void dualAntennaPages()
    {
        CHedraConfigWizardData record = m_record;
        record.dualAntennaSupported = true;
        record.dualAntennaObsRate = 10;
        record.dualAntennaPosRate = 5;
        makeWizard(record);
        auto* switchPage = qobject_cast<CSelectDualAntennaHedraSwitchPage*>(m_wizard->page(0));
        QVERIFY(switchPage);
        // The dual-antenna set has no page 2, which the DISABLE step below relies on.
        QVERIFY(!m_wizard->page(2));
        QVERIFY(child<QRadioButton>(switchPage, "rb_enable")->isChecked());
        QCOMPARE(switchPage->field(kDualAntennaSwitch).toString(), kSwitchEnable);
        QCOMPARE(switchPage->nextId(), 1);
        // Next reads the choice from the field store: DISABLE names page 2,
        // which the set does not hold, so the wizard stays.
        click(switchPage, "rb_disable");
        next(*m_wizard);
        QCOMPARE(switchPage->nextId(), 2);
        QCOMPARE(shown(*m_wizard), static_cast<IAbstractWizardPage*>(switchPage));
        click(switchPage, "rb_enable");
        next(*m_wizard);
        QCOMPARE(shown(*m_wizard)->pageId(), 1);
        QWidget* ratePage = m_wizard->page(1);
        auto* obs = child<QComboBox>(ratePage, "cb_obsRate");
        QStringList offered;
        for (int i = 0; i < obs->count(); ++i)
            offered << obs->itemText(i);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into separate macro arguments.
        QCOMPARE(offered, (QStringList{"1", "2", "4", "5", "10", "20"}));
        QCOMPARE(obs->currentText(), QStringLiteral("10"));
        QCOMPARE(child<QComboBox>(ratePage, "cb_posRate")->currentText(), QStringLiteral("5"));
        auto* rates = dynamic_cast<IAbstractWizardPage*>(ratePage);
        QCOMPARE(rates->field(kDualAntennaObsRate).toString(), QStringLiteral("10"));
        QCOMPARE(rates->field(kDualAntennaPosRate).toString(), QStringLiteral("5"));

        // A rate the list lacks is shown as the receiver reports it; one
        // never echoed (-1) leaves the selection.
        CSelectDualAntennaHedraOutputRatePage fresh(m_wizard.get());
        fresh.setWizard(m_wizard.get());
        // Outside the ids 0 to 10 that shown() scans and the wizard's own pages use.
        fresh.setPageId(11);
        CHedraConfigWizardData odd = record;
        // The list ends at 20, so 50 is appended as its last entry, selected and stored in the
        // field. The position box ignores -1 and stays on its first entry, 1.
        odd.dualAntennaObsRate = 50;
        odd.dualAntennaPosRate = -1;
        fresh.updatePage(recordVariant(odd));
        auto* oddObs = child<QComboBox>(&fresh, "cb_obsRate");
        QCOMPARE(oddObs->currentText(), QStringLiteral("50"));
        QCOMPARE(oddObs->itemText(oddObs->count() - 1), QStringLiteral("50"));
        QCOMPARE(child<QComboBox>(&fresh, "cb_posRate")->currentText(), QStringLiteral("1"));
        QCOMPARE(fresh.field(kDualAntennaObsRate).toString(), QStringLiteral("50"));
    }

    void cancelAsksAndClearsOnYes()
    {
        makeWizard(m_record);
        QString asked;
        QMessageBox::StandardButton answer = QMessageBox::No;
        // The reply is captured by reference, so assigning a new value to it later changes what
        // the next question gets without installing another handler.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked = request.title + QLatin1Char('/') + request.text;
            return answer;
        });
        QSignalSpy leave(m_wizard.get(), &CHedraConfigWizard::enableTileView);
        // Moves to page 1 and stores a role, so that both the unchanged state after "No" and the
        // reset after "Yes" can be told apart.
        next(*m_wizard);
        QVERIFY(!m_wizard->field(kSelectHedraSystem).toString().isEmpty());
        m_wizard->cancel();
        QCOMPARE(asked, QStringLiteral("Info/Do you want to cancel the configuration?"));
        QCOMPARE(leave.count(), 0);
        QVERIFY(!m_wizard->field(kSelectHedraSystem).toString().isEmpty());
        QCOMPARE(shown(*m_wizard)->pageId(), 1);
        answer = QMessageBox::Yes;
        m_wizard->cancel();
        QCOMPARE(leave.count(), 1);
        QCOMPARE(shown(*m_wizard)->pageId(), 0);
        QVERIFY(m_wizard->field(kSelectHedraSystem).toString().isEmpty());
    }

    // Without dual-antenna support the system type decides: 1 and 2 count as configured, 3 and 4
    // do not, even with the switch at 1. With support the switch alone decides, so type 0 with
    // switch 1 is configured and type 1 with switch 0 is not.
    void isConfigured_data()
    {
        QTest::addColumn<bool>("dualAntenna");
        QTest::addColumn<int>("systemType");
        QTest::addColumn<int>("switchState");
        QTest::addColumn<bool>("configured");
        QTest::newRow("master") << false << 1 << 0 << true;
        QTest::newRow("rover") << false << 2 << 0 << true;
        QTest::newRow("dual antenna type") << false << 3 << 1 << false;
        QTest::newRow("dual card type") << false << 4 << 1 << false;
        QTest::newRow("dual antenna on") << true << 0 << 1 << true;
        QTest::newRow("dual antenna off") << true << 1 << 0 << false;
    }

    void isConfigured()
    {
        QFETCH(bool, dualAntenna);
        QFETCH(int, systemType);
        QFETCH(int, switchState);
        QFETCH(bool, configured);
        CHedraConfigWizardData record = m_record;
        record.dualAntennaSupported = dualAntenna;
        record.systemType = systemType;
        record.dualAntennaSwitch = switchState;
        makeWizard(record);
        QCOMPARE(m_wizard->isConfigured(), configured);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestHedraWizard)
#include "tst_hedrawizard.moc"
