/*
 * Feeds canned receiver records to a position-mode wizard and checks what its PPP pages show,
 * which command list they emit and how they judge the answers. A test builds a record, passes it
 * in as a variant through setWizardData(), edits widgets as a user would, then submits while a
 * signal spy catches the list. Answers travel back by the same route: a record with response codes
 * goes through setWizardData() and the verdict is read from the status label. Expected commands
 * come from the shared encoders and are compared by position, so the order beam, time-out, source,
 * seed, criteria matters throughout.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstring>
#include <limits>

#include "CCommandHelpDialog.h"
#include "CGPSDataHelper.h"
#include "CHelpBalloonButtons.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPPPPages.h"
#include "CPositionModeWizard.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "FullViewWizardInfo.h"
#include "PrivateHome.h"
#include "ShippedCatalogue.h"

namespace {

using Codes = QMap<quint16, qint32>;

// Builds one row of the receiver's beam table. Rows made here share both assignment values and
// differ in name and longitude, so a test that expects a given row in a command recognises it by
// the name.
CLBandBeamInfo beam(const char* name, float longitude)
{
    CLBandBeamInfo row;
    // For a short name strncpy fills the remaining bytes it may write with zeros: "98W" puts three
    // characters and then zeros up to the last byte but one, which the size leaves untouched.
    std::strncpy(row.beamName, name, sizeof row.beamName - 1);
    std::strncpy(row.secondText, "NA", sizeof row.secondText - 1);
    row.firstAssignmentValue = 1545000000u;
    row.secondAssignmentValue = 1200u;
    row.floatValue = longitude;
    row.wordValue = 1;
    return row;
}

// The baseline record: values the page can show and send, from which a test spoils one at a time.
// With configured set, PPP is among the receiver's running modes, and an unedited form then offers
// Disable instead of an enabled Submit; without it Submit is enabled from the start.
FullViewWizardInfo pppReceiver(bool configured)
{
    FullViewWizardInfo record;
    record.portName = QStringLiteral("COM1");
    // The order gives the row numbers the tests click and read: 98W is 0, 15W is 1, AORE is 2. The
    // longitudes are exact as floats, so their texts compare without rounding.
    record.lbandBeams = {beam("98W", -98.0f), beam("15W", -15.5f), beam("AORE", 100.25f)};
    record.lbandAssignOption = 1;
    record.pppTimeout = 60;
    record.pppSource = CGPSDataHelper::AUTO_PPPSOURCE;
    record.pppSeedOption = 0;
    record.pppSeedLatitude = 51.123456789;
    record.pppSeedLongitude = -114.987654321;
    record.pppSeedHeight = 1045.1234;
    // Three different deviations, so that a command with two of them swapped does not match. 0.1f
    // has no exact binary form, which makes it the value that shows whether the page's comparison
    // tolerates float rounding.
    record.pppSeedLatitudeStdDev = 0.1f;
    record.pppSeedLongitudeStdDev = 0.5f;
    record.pppSeedHeightStdDev = 0.25f;
    record.pppConvergedCriteria = 1;
    record.pppConvergedTolerance = 0.5f;
    if (configured)
        record.modeStatus.configuredModes << CGPSDataHelper::ePositionMode_PPP;
    return record;
}

// A wizard already showing the summary page for one record. The record is kept as it was passed
// in, because answer() derives each later report from it and some tests build their expected
// commands from it. The page pointer is only borrowed from the wizard.
struct Fixture
{
    explicit Fixture(const FullViewWizardInfo& shown)
        : record(shown)
    {
        // The data goes in before the page is shown, so the page opens on the receiver's values
        // and a test can check them without a further report.
        wizard.setWizardData(record.toVariant());
        page = qobject_cast<CPPPSummaryScreen*>(wizard.page(CPPPSummaryScreen::kPageId));
        wizard.showPage(page);
        // Keeps the save command out, so a full submit is five commands with five awaited answers.
        // defaultCommands turns it on again and gets a sixth of each.
        page->setSaveConfig(false);
        page->setAdvancedConfigVisible(true);
    }
    // Looks the button up by object name anywhere below the wizard. findChild() returns null for a
    // name that does not exist and the callers use the result directly, so a renamed button must
    // be renamed here too.
    QPushButton* button(const char* name) { return wizard.findChild<QPushButton*>(name); }
    // Submits through the wizard itself, whatever the state of the Submit button, and returns the
    // list carried by the signal. An empty result means that no list was emitted, which is how the
    // tests recognise a refusal.
    QStringList submit()
    {
        // A new spy for each call, so commands of an earlier submit in the same test are not
        // picked up again.
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        wizard.submit();
        return sent.isEmpty() ? QStringList() : sent.first().first().toStringList();
    }
    // Plays the receiver's reply: command id to response code, where the tests use 1 for success,
    // 2 for a failure and -1 for no answer yet. Each call starts from the fixture's record with
    // the responses reset, so codes of an earlier call do not carry over.
    void answer(const Codes& codes)
    {
        FullViewWizardInfo next = record;
        next.resetCommandResponses();
        for (auto it = codes.begin(); it != codes.end(); ++it)
            next.setCommandResponse(it.key(), it.value());
        // The beam assignment's response has a field of its own in the record besides its entry
        // among the command responses; both must agree for a report to be consistent.
        if (codes.contains(1733))
            next.lbandAssignResponse = codes.value(1733);
        wizard.setWizardData(next.toVariant());
    }
    FullViewWizardInfo record;
    CPositionModeWizard wizard;
    CPPPSummaryScreen* page = nullptr;
};

// The fields of reportedValuesThePageCannotShowAreNeverSent.
enum ShownField { NorthDeviation, Tolerance, Source, Seed, Criteria };

// Seed command with option 0 and the baseline deviations. It fits only records whose deviations
// are those of pppReceiver(); tests that change one call the encoder directly.
QString seedCommand(double lat, double lon, double height)
{
    return buildPppSeedCommand(0, lat, lon, height, 0.1f, 0.5f, 0.25f);
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot with a partner ending
// in _data once per row of that partner's table. A row's columns are fetched by name and type, so
// both must match the addColumn() calls.
class TestPppPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // A member rather than a local of initTestCase(), so the loaded catalogue lives as long as the
    // test object.
    CMessageDatabase m_database;

private slots:
    // Runs once before the tests. The private home is set before the catalogue is loaded, and a
    // failed load here makes QtTest skip the test functions instead of letting them fail one by
    // one.
    void initTestCase()
    {
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
    }
    // Runs after each test and each data row, also when a check has made the test return early.
    // The handler is shared by the whole process, and the one installed by
    // disableSendsTheNoneAssignment refers to that function's locals, so it must not outlive it.
    void cleanup() { CMessageBoxService::setHandler({}); }

    // Follows the guided beam page through its first showing, a click and a second showing with
    // other data.
    void beamPageListsTheBeams()
    {
        CPositionModeWizard wizard;
        wizard.setWizardData(pppReceiver(false).toVariant());
        wizard.setWizardConfigMode(CCustomWizard::kGuidedConfigMode);
        auto* page = qobject_cast<CSelectLBandBeamPage*>(wizard.page(CSelectLBandBeamPage::kPageId));
        QVERIFY(page);
        wizard.showPage(page);
        QCOMPARE(page->beamTable()->rowCount(), 3);
        QCOMPARE(page->buttonGroup()->buttons().size(), 3);
        // Nothing has been clicked yet: the page checks its first row by itself. The pick test
        // below relies on this not counting as the user's choice.
        QCOMPARE(page->buttonGroup()->checkedId(), 0);
        // Column 5 holds the longitude and column 3 the first assignment value; the row index is
        // the beam's place in the record.
        QCOMPARE(page->beamTable()->item(1, 5)->text(), QStringLiteral("-15.5"));
        QCOMPARE(page->beamTable()->item(2, 5)->text(), QStringLiteral("100.25"));
        QCOMPARE(page->beamTable()->item(0, 3)->text(), QStringLiteral("1545000000"));
        QCOMPARE(page->stepNames(), (QMap<int, QString>{{1, "Mode"}, {2, "LBAND BEAM"}, {3, "Review Summary"}}));
        QCOMPARE(page->currentStep(), 2);
        // click() goes through the button's signals as a user's click does. The button id is the
        // row number, and the wizard field must carry the same number for later pages.
        page->buttonGroup()->button(2)->click();
        QCOMPARE(page->field("selectedLbandbeamIndex").toInt(), 2);
        // Visited: a new table leaves the pick alone.
        FullViewWizardInfo other = pppReceiver(false);
        // The beam removed is the one picked, row 2 of 3. Had the page rebuilt its table, it would
        // have two rows and no button with id 2 left to be checked.
        other.lbandBeams.removeLast();
        wizard.setWizardData(other.toVariant());
        wizard.showPage(page);
        QCOMPARE(page->beamTable()->rowCount(), 3);
        QCOMPARE(page->buttonGroup()->checkedId(), 2);
    }

    // The beam the user picks on the guided beam page is the one the
    // summary shows and assigns, not the receiver's AUTO; the first row the
    // page checks for him, or straight to the review, the summary shows what
    // the receiver runs.
    void guidedBeamPickIsTheSummarysBeam_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("picked");   // -1: the page's own first row
        QTest::addColumn<QString>("shown");
        QTest::newRow("guided, third row") << int(CCustomWizard::kGuidedConfigMode) << 2 << "AORE";
        // Row 0 is 98W and is checked when the page opens, yet the summary must say AUTO: the
        // receiver's assign option is 1, and a row checked by the page is no decision of the user.
        QTest::newRow("guided, first row as offered") << int(CCustomWizard::kGuidedConfigMode) << -1 << "AUTO";
        QTest::newRow("straight to the review") << int(CCustomWizard::kAutomaticConfigMode) << -1 << "AUTO";
    }
    // Shows the beam page only in guided mode, clicks only where the row names a pick, then reads
    // the summary's beam both before and after a repeated report and finally in the command sent.
    void guidedBeamPickIsTheSummarysBeam()
    {
        QFETCH(int, mode);
        QFETCH(int, picked);
        QFETCH(QString, shown);
        CPositionModeWizard wizard;
        wizard.setWizardData(pppReceiver(false).toVariant());
        wizard.setWizardConfigMode(mode);
        auto* beams = qobject_cast<CSelectLBandBeamPage*>(wizard.page(CSelectLBandBeamPage::kPageId));
        auto* summary = qobject_cast<CPPPSummaryScreen*>(wizard.page(CPPPSummaryScreen::kPageId));
        QVERIFY(beams && summary);
        if (mode == CCustomWizard::kGuidedConfigMode) {
            wizard.showPage(beams);
            if (picked >= 0)
                beams->buttonGroup()->button(picked)->click();
        }
        wizard.showPage(summary);
        summary->setSaveConfig(false);
        QCOMPARE(summary->beamBox()->currentText(), shown);
        // A new report from the receiver keeps the pick.
        wizard.setWizardData(pppReceiver(false).toVariant());
        QCOMPARE(summary->beamBox()->currentText(), shown);
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        wizard.submit();
        QCOMPARE(sent.size(), 1);
        // value(0) yields an empty string for an empty list, so a missing command fails the
        // comparison instead of stopping the program.
        const QString first = sent.first().first().toStringList().value(0);
        // Option 1 goes with the placeholder name and two zeros, option 2 with the beam's name and
        // the two numbers from its table row. The expected numbers are those beam() writes.
        if (shown == "AUTO")
            QCOMPARE(first, buildAssignLbandBeamCommand(1, "00000", 0, 0));
        else
            QCOMPARE(first, buildAssignLbandBeamCommand(2, shown, 1545000000u, 1200u));
    }

    // The save and basic columns each change one place of the list: save appends an entry, basic
    // swaps the criteria command for its other form.
    void defaultCommands_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("basic");
        QTest::newRow("plain") << false << false;
        QTest::newRow("saved") << true << false;
        QTest::newRow("basic criteria") << false << true;
    }

    // Checks the whole list, the ids waited for and part of the encoded text. The awaited ids
    // stand in the order of the commands: 1733 beam, 1560 time-out, 1707 source, 1544 seed, 1566
    // or 1949 criteria, 19 save.
    void defaultCommands()
    {
        QFETCH(bool, save);
        QFETCH(bool, basic);
        FullViewWizardInfo record = pppReceiver(false);
        // This flag makes the page use the basic criteria fields, so the fifth command and its
        // awaited id change together. Awaiting 1566 after sending the basic command would leave
        // the verdict waiting for the wrong answer.
        record.pppOptionSupported = basic;
        record.pppBasicConvergedCriteria = 1;
        record.pppBasicConvergedTolerance = 0.5f;
        Fixture f(record);
        // With seed option 0 empty position fields are allowed and go out as 0.0. The same empty
        // latitude under option 1 is refused, see unsendableFormsAreRefused.
        f.page->latitudeEdit()->clear();
        f.page->longitudeEdit()->clear();
        f.page->heightEdit()->clear();
        f.page->setSaveConfig(save);
        const QStringList sent = f.submit();
        QStringList expected{buildAssignLbandBeamCommand(1, "00000", 0, 0), buildPppTimeoutCommand(60),
                             buildPppSourceCommand(100), seedCommand(0.0, 0.0, 0.0),
                             basic ? buildPppBasicConvergedCriteriaCommand(1, 0.5f)
                                   : buildPppConvergedCriteriaCommand(1, 0.5f)};
        QList<int> awaited{1733, 1560, 1707, 1544, basic ? 1949 : 1566};
        if (save) {
            expected << buildSaveConfigCommand();
            awaited << 19;
        }
        QCOMPARE(sent, expected);
        QCOMPARE(f.page->awaitedResponseIds(), awaited);
        // The list comparison above uses the encoder on both sides and would not notice a change
        // in the encoding itself. This one holds 24 bytes from offset 28 against a fixed literal.
        // Indexing sent[0] is possible because the comparison before it has already returned on a
        // short list.
        QCOMPARE(sent[0].toLatin1().mid(28, 24),
                 QByteArray::fromHex("010000003030303030000000000000000000000070170000"));
    }

    // The seed goes from double to text and back to double, and the encoded command must equal one
    // built from the original numbers. A form that dropped digits, say 51.1235 for 51.123456789,
    // would move the receiver's seed on a submit that only changed the time-out.
    void seedSurvivesTheForm()
    {
        Fixture f(pppReceiver(true));
        QCOMPARE(f.page->latitudeEdit()->text(), QStringLiteral("51.123456789"));
        QCOMPARE(f.page->longitudeEdit()->text(), QStringLiteral("-114.987654321"));
        QCOMPARE(f.page->heightEdit()->text(), QStringLiteral("1045.1234"));
        // Unchanged (standard deviation 0.1 as a float included): Disable offered.
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        // The record has PPP configured and the form equals it, so the page offers Disable.
        // Changing the time-out from 60 to 120 below is a difference, and Submit becomes
        // available.
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        f.page->timeoutBox()->setValue(120);
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        const QStringList sent = f.submit();
        QCOMPARE(sent.value(3), seedCommand(51.123456789, -114.987654321, 1045.1234));
        QCOMPARE(sent.value(1), buildPppTimeoutCommand(120));
    }

    // One range per seed field for what is typed and what the receiver's
    // report shows: a reported value inside it is shown, one outside it is
    // shown as reported and marked, one that is no number is marked.
    void reportedSeedIsShownWithinTheTypedRange_data()
    {
        QTest::addColumn<int>("field");   // 0 latitude, 1 longitude, 2 height
        QTest::addColumn<double>("reported");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("marked");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Longitude is accepted beyond 180: 200.5 and the end value -360 are inside, 400.25 is
        // outside. For height -1000 is still inside and -1500 is not.
        QTest::newRow("longitude 200.5") << 1 << 200.5 << "200.5" << false;
        QTest::newRow("longitude -360") << 1 << -360.0 << "-360" << false;
        QTest::newRow("height 250,000 m") << 2 << 250000.0 << "250000" << false;
        QTest::newRow("height -1000 m") << 2 << -1000.0 << "-1000" << false;
        QTest::newRow("latitude 95") << 0 << 95.0 << "95" << true;
        QTest::newRow("longitude 400.25") << 1 << 400.25 << "400.25" << true;
        QTest::newRow("height -1500 m") << 2 << -1500.0 << "-1500" << true;
        QTest::newRow("latitude NaN") << 0 << nan << "" << true;
        // A finite number, but far too large to show: the field stays empty as for NaN and only
        // the mark tells that the receiver reported something. An empty text also skips the two
        // checks that need a shown value.
        QTest::newRow("height 1e300") << 2 << 1.0e300 << "" << true;
    }
    // Puts the reported value into one seed field and checks text, mark and tool tip together,
    // then types over it. The other two fields keep their baseline values.
    void reportedSeedIsShownWithinTheTypedRange()
    {
        QFETCH(int, field);
        QFETCH(double, reported);
        QFETCH(QString, shown);
        QFETCH(bool, marked);
        FullViewWizardInfo record = pppReceiver(true);
        (field == 0 ? record.pppSeedLatitude : field == 1 ? record.pppSeedLongitude : record.pppSeedHeight) = reported;
        Fixture f(record);
        QLineEdit* edit = field == 0 ? f.page->latitudeEdit() : field == 1 ? f.page->longitudeEdit() : f.page->heightEdit();
        QCOMPARE(edit->text(), shown);
        // A property that was not set reads as an invalid variant, which toBool() turns into
        // false, so an unmarked field passes whether the page clears the property or does not set
        // it at all.
        QCOMPARE(edit->property("outsideRange").toBool(), marked);
        QCOMPARE(edit->toolTip().isEmpty(), !marked);
        if (marked && !shown.isEmpty())
            QVERIFY2(edit->toolTip().contains(shown), qPrintable(edit->toolTip()));
        // What is shown inside the range can be typed as well.
        if (!shown.isEmpty())
            QCOMPARE(edit->hasAcceptableInput(), !marked);
        // A typed value replaces the receiver's, and its mark with it.
        edit->selectAll();
        // Key clicks pass through the field's validator and emit textEdited(), which setText()
        // does not, so this is the path of a real user. 12.5 lies within the range of each of the
        // three fields.
        QTest::keyClicks(edit, "12.5");
        QCOMPARE(edit->text(), QStringLiteral("12.5"));
        QVERIFY(!edit->property("outsideRange").toBool());
        QVERIFY(edit->toolTip().isEmpty());
    }

    void timeoutOutOfRangeIsShown()
    {
        Fixture f(pppReceiver(false));
        // Being a spin box, it would cut a value outside its own limits. That 4 arrives and raises
        // the error shows that its limits are wider than 5-900 and that the page does the range
        // check; 5 is the lowest value let through.
        f.page->timeoutBox()->setValue(4);
        QVERIFY(!f.page->errorLabel()->isHidden());
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-900)"));
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        f.page->timeoutBox()->setValue(5);
        QVERIFY(f.page->errorLabel()->isHidden());
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
    }

    // Erasing the number leaves only the suffix; no value changes, so the
    // key release is what catches it.
    void erasedTimeoutIsCaughtOnKeyRelease()
    {
        Fixture f(pppReceiver(false));
        // The window is shown so that the box can take the focus and handle keys as it does for a
        // user.
        f.wizard.show();
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        QSpinBox* box = f.page->timeoutBox();
        box->setFocus();
        // Select all, then Backspace. keyClick() sends a press and a release, and the release of
        // the second key is the one that finds the box without a number.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral(" seconds"));
        QVERIFY(!f.page->errorLabel()->isHidden());
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-900)"));
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
    }

    // Each help button opens its own balloon beside it and unchecks the one
    // opened before.
    void helpBalloonsExplainEachSetting_data()
    {
        // Each row pairs a button's object name with a phrase from the text it must open, so a
        // button wired to another setting's text is noticed.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("beam") << "assignLBandBeamHelpButton" << "Configure L-Band tracking";
        QTest::newRow("timeout") << "PPPTimeOutHelpButton" << "Range is 5 to 900 secs.";
        QTest::newRow("source") << "PPPSourceHelpButton" << "MERIDEX_C";
        QTest::newRow("seed") << "PPPSeedHelpButton" << "previously saved in NVM";
        QTest::newRow("criteria") << "PPPConvergeHelpButton" << "Tolerance";
        QTest::newRow("position") << "PPPPositionHelpButton" << "-1000 to 20000000 meters";
        QTest::newRow("deviation") << "PPPStandardDevHelpButton" << "North,East,Height Standard Deviations in meters.";
    }

    // Opens another balloon first, then the one under test, so the check also covers the hand-over
    // from one button to the next. The other button is the seed one, except in the seed row, which
    // uses the time-out button.
    void helpBalloonsExplainEachSetting()
    {
        QFETCH(QString, button);
        QFETCH(QString, phrase);
        Fixture f(pppReceiver(true));
        f.wizard.show();
        QCOMPARE(f.page->help()->buttons().size(), 7);
        auto* other = f.page->findChild<QToolButton*>(button == "PPPSeedHelpButton" ? "PPPTimeOutHelpButton"
                                                                                     : "PPPSeedHelpButton");
        auto* help = f.page->findChild<QToolButton*>(button);
        QVERIFY(help && other);
        QVERIFY(help->isVisible());
        other->click();
        QVERIFY(other->isChecked());
        help->click();
        QVERIFY(help->isChecked());
        QVERIFY(!other->isChecked());
        CCommandHelpDialog* balloon = f.page->help()->balloon();
        // Waits for the balloon through the event loop, since it need not be visible as soon as
        // click() returns. Hiding is checked without waiting further down.
        QTRY_VERIFY(balloon->isVisible());
        QVERIFY2(balloon->text().contains(phrase), qPrintable(balloon->text()));
        // The balloon's left edge lies on the button's right edge in screen coordinates: a button
        // at x 300 that is 20 wide puts it at 320.
        QCOMPARE(balloon->x(), help->mapToGlobal(QPoint(0, 0)).x() + help->width());
        // A second click on the checked button closes the balloon it opened.
        help->click();
        QVERIFY(!f.page->help()->balloon()->isVisible());
    }

    // A wheel turn hides the balloon and leaves its button; a click on the
    // page or the wizard hiding closes it and unchecks every button.
    void helpBalloonClosesOnPageEvents()
    {
        Fixture f(pppReceiver(true));
        f.wizard.show();
        auto* help = f.page->findChild<QToolButton*>("PPPSourceHelpButton");
        help->click();
        QTRY_VERIFY(f.page->help()->balloon()->isVisible());
        // The angle delta of 120 is one notch of an ordinary wheel. The event is made by hand and
        // sent straight to the page; sendEvent() returns after it is handled, so the next check
        // needs no waiting.
        QWheelEvent wheel(QPointF(5, 5), QPointF(f.page->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.page, &wheel);
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(help->isChecked());

        // The wheel left the button checked. The first click therefore only unchecks it, and the
        // second checks it and opens the balloon again.
        help->click();
        help->click();
        QTRY_VERIFY(f.page->help()->balloon()->isVisible());
        QTest::mouseClick(f.page, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(!help->isChecked());

        help->click();
        QTRY_VERIFY(f.page->help()->balloon()->isVisible());
        // Calls the page's hide hook directly, so the window itself stays shown and the balloon
        // can only have closed through the hook.
        f.page->onWidgetHidden();
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(!help->isChecked());
    }

    void unsendableFormsAreRefused_data()
    {
        QTest::addColumn<QString>("beam");
        QTest::addColumn<int>("seedOption");
        QTest::addColumn<QString>("latitude");
        QTest::newRow("unknown beam") << "NOSUCH" << 0 << "51";
        QTest::newRow("SET with empty latitude") << "AUTO" << 1 << "";
        // A lone minus sign is the start of a number but not one yet. The field is not empty, so a
        // check for empty text alone would let it through.
        QTest::newRow("SET with unreadable latitude") << "AUTO" << 1 << "-";
    }

    // Sets up a form that cannot be turned into commands and calls submit() directly. Nothing may
    // be sent and the error line must be visible, so the refusal cannot rest on a disabled button
    // alone.
    void unsendableFormsAreRefused()
    {
        QFETCH(QString, beam);
        QFETCH(int, seedOption);
        QFETCH(QString, latitude);
        Fixture f(pppReceiver(false));
        // A combo box that is not editable ignores setCurrentText() for a text it does not hold,
        // so the unknown name is added first. AUTO is already in the list.
        if (f.page->beamBox()->findText(beam) < 0)
            f.page->beamBox()->addItem(beam);
        f.page->beamBox()->setCurrentText(beam);
        f.page->seedBox()->setCurrentIndex(f.page->seedBox()->findData(seedOption));
        f.page->latitudeEdit()->setText(latitude);
        QVERIFY(f.submit().isEmpty());
        QVERIFY(!f.page->errorLabel()->isHidden());
    }

    // An invalid field holds Submit off whatever is edited after it, with SBAS
    // configured or not; the error line says which.
    void invalidFieldHoldsSubmitOff_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("seedSet");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-900)");
        const QString seed = QStringLiteral("Please enter the seed latitude, longitude and height");
        QTest::newRow("configured, time-out 4") << true << false << range;
        QTest::newRow("configured, SET without latitude") << true << true << seed;
        QTest::newRow("not configured, time-out 4") << false << false << range;
        QTest::newRow("not configured, SET without latitude") << false << true << seed;
    }

    // Makes one field invalid, edits others, and checks that neither the button nor a direct
    // submit gives way. It then repairs the field and expects Submit back and the error line gone.
    void invalidFieldHoldsSubmitOff()
    {
        QFETCH(bool, configured);
        QFETCH(bool, seedSet);
        QFETCH(QString, message);
        Fixture f(pppReceiver(configured));
        f.wizard.show();
        QPushButton* submit = f.button("m_btnSubmit");
        if (seedSet) {
            f.page->seedBox()->setCurrentIndex(f.page->seedBox()->findData(1));
            // setCurrentIndex() does not emit activated(), which stands for a choice made by the
            // user. It is emitted by hand here so that the page treats the change as such a
            // choice.
            emit f.page->seedBox()->activated(f.page->seedBox()->currentIndex());
            f.page->latitudeEdit()->clear();
            QTest::keyClicks(f.page->latitudeEdit(), QStringLiteral("-"));
        } else {
            f.page->timeoutBox()->setValue(4);
        }
        QVERIFY(!submit->isEnabled());
        // Edits elsewhere, each of which the comparison sees as a change.
        f.page->northStdDevBox()->setValue(2.0);
        f.page->criteriaValueBox()->setValue(3.0);
        // Only in the seed case, where the time-out is just another valid edit. In the other case
        // it is the invalid field itself, and setting 120 now would repair it too early.
        if (seedSet)
            f.page->timeoutBox()->setValue(120);
        QVERIFY2(!submit->isEnabled(), "an edit elsewhere enabled Submit over an invalid field");
        QCOMPARE(f.page->errorLabel()->text(), message);
        QVERIFY(!f.page->errorLabel()->isHidden());
        QVERIFY(f.submit().isEmpty());

        // Both ways end with a time-out of 120, one through the earlier edit and one through the
        // repair, so the last comparison serves the two cases alike.
        if (seedSet) {
            f.page->latitudeEdit()->clear();
            QTest::keyClicks(f.page->latitudeEdit(), QStringLiteral("45.5"));
        } else {
            f.page->timeoutBox()->setValue(120);
        }
        QVERIFY(submit->isEnabled());
        QVERIFY(f.page->errorLabel()->isHidden());
        QCOMPARE(f.submit().value(1), buildPppTimeoutCommand(120));
    }

    // A seed deviation or converged tolerance no receiver could mean (a
    // corrupt record) reads "NA", never a bound of its box passed off as the
    // receiver's: untouched it is no change, so Disable stays offered, and
    // Submit waits until the user sets it.
    void tolerancesThatAreNoNumbersReadNone_data()
    {
        // The box column holds the spin box's object name, which the test uses both to choose the
        // record's field and to find the widget. 1e30 is a real number but far outside the box,
        // and must read the same as NaN and infinity.
        QTest::addColumn<QString>("box");
        QTest::addColumn<float>("reported");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("north deviation NaN") << "northStdDev" << nan;
        QTest::newRow("east deviation infinite") << "eastStdDev" << std::numeric_limits<float>::infinity();
        QTest::newRow("height deviation 1e30") << "heightStdDev" << 1e30f;
        QTest::newRow("tolerance NaN") << "convergedDevValue" << nan;
    }
    // The unreadable value first has to leave the form unchanged, then block a submit caused by
    // another edit, and finally give way to a value the user sets.
    void tolerancesThatAreNoNumbersReadNone()
    {
        QFETCH(QString, box);
        QFETCH(float, reported);
        FullViewWizardInfo record = pppReceiver(true);
        if (box == "northStdDev")
            record.pppSeedLatitudeStdDev = reported;
        else if (box == "eastStdDev")
            record.pppSeedLongitudeStdDev = reported;
        else if (box == "heightStdDev")
            record.pppSeedHeightStdDev = reported;
        else
            record.pppConvergedTolerance = reported;
        Fixture f(record);
        f.wizard.show();
        auto* none = f.page->findChild<QDoubleSpinBox*>(box);
        QVERIFY(none);
        QCOMPARE(none->text(), QStringLiteral("NA"));
        QVERIFY2(!f.button("m_btnDisable")->isHidden(), "the untouched form counted as changed");
        f.page->timeoutBox()->setValue(120);
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        QVERIFY(f.submit().isEmpty());
        // From "NA" one step up leads to 0.0, so the user reaches the lowest real value first and
        // does not skip over it.
        none->stepUp();
        QCOMPARE(none->value(), 0.0);
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        const QStringList sent = f.submit();
        QCOMPARE(sent.value(1), buildPppTimeoutCommand(120));
        // The value the user set goes, the receiver's others as it has them.
        const FullViewWizardInfo& r = f.record;
        // Only the box the user stepped becomes 0; the others are expected exactly as reported. In
        // the height row that gives north 0.1, east 0.5 and height 0, which also shows that the
        // 1e30 is gone from the command.
        const float north = box == "northStdDev" ? 0.0f : r.pppSeedLatitudeStdDev;
        const float east = box == "eastStdDev" ? 0.0f : r.pppSeedLongitudeStdDev;
        const float height = box == "heightStdDev" ? 0.0f : r.pppSeedHeightStdDev;
        QCOMPARE(sent.value(3), buildPppSeedCommand(0, r.pppSeedLatitude, r.pppSeedLongitude, r.pppSeedHeight, north,
                                                    east, height));
        QCOMPARE(sent.value(4), buildPppConvergedCriteriaCommand(
                                    1, box == "convergedDevValue" ? 0.0f : r.pppConvergedTolerance));
    }

    // A receiver time-out above the range is shown as the receiver has it,
    // not cut to 900, and is not sent back until it is brought into range.
    void receiverTimeoutAboveTheRangeIsShownAsItIs()
    {
        FullViewWizardInfo record = pppReceiver(true);
        record.pppTimeout = 1800;
        Fixture f(record);
        QCOMPARE(f.page->timeoutBox()->value(), 1800);
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-900)"));
        // An unrelated edit makes the form differ from the receiver, which would normally enable
        // Submit. The time-out of 1800 alone must hold it off, and 900, the upper end, releases
        // it.
        f.page->criteriaValueBox()->setValue(3.0);
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        f.page->timeoutBox()->setValue(900);
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        QCOMPARE(f.submit().value(1), buildPppTimeoutCommand(900));
    }

    // A value the page cannot show (no number or one past either end of a
    // box's range, a keyword the list does not hold) reads "NA" or leaves
    // its list unselected, never a bound or another keyword passed off as
    // the receiver's, and nothing is sent for it until the user sets a
    // value; one at either end of a range is shown and counts as unchanged.
    void reportedValuesThePageCannotShowAreNeverSent_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("reported");
        QTest::addColumn<QString>("shown");   // empty: the list has no selection
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("deviation NaN") << int(NorthDeviation) << nan << "NA";
        QTest::newRow("deviation infinite") << int(NorthDeviation) << inf << "NA";
        QTest::newRow("deviation below 0") << int(NorthDeviation) << -0.5 << "NA";
        // Both ends belong to the range: 0 and 100 are shown as numbers, while -0.5 and 100.5 read
        // "NA". Four decimals and the unit are part of the expected text.
        QTest::newRow("deviation 0") << int(NorthDeviation) << 0.0 << "0.0000 meters";
        QTest::newRow("deviation 100") << int(NorthDeviation) << 100.0 << "100.0000 meters";
        QTest::newRow("deviation past 100") << int(NorthDeviation) << 100.5 << "NA";
        QTest::newRow("tolerance NaN") << int(Tolerance) << nan << "NA";
        QTest::newRow("tolerance 1000") << int(Tolerance) << 1000.0 << "1000.0000 meters";
        QTest::newRow("tolerance past 1000") << int(Tolerance) << 1000.5 << "NA";
        QTest::newRow("unknown source") << int(Source) << 5.0 << "";
        QTest::newRow("unknown seed option") << int(Seed) << 9.0 << "";
        QTest::newRow("unknown criteria") << int(Criteria) << 7.0 << "";
    }
    // Runs two courses from one table. A value the page can show is sent back unchanged with the
    // edited time-out; one it cannot show blocks the submit until the user sets that field, and
    // the value set is then expected in its place.
    void reportedValuesThePageCannotShowAreNeverSent()
    {
        QFETCH(int, field);
        QFETCH(double, reported);
        QFETCH(QString, shown);
        FullViewWizardInfo record = pppReceiver(true);
        switch (field) {
        case NorthDeviation: record.pppSeedLatitudeStdDev = float(reported); break;
        case Tolerance: record.pppConvergedTolerance = float(reported); break;
        case Source: record.pppSource = int(reported); break;
        case Seed: record.pppSeedOption = int(reported); break;
        case Criteria: record.pppConvergedCriteria = int(reported); break;
        }
        Fixture f(record);
        // Both pointers are set in each row, but only the one that belongs to the field is read.
        // The other falls back to some existing widget and is left alone.
        QDoubleSpinBox* box = field == Tolerance ? f.page->criteriaValueBox() : f.page->northStdDevBox();
        QComboBox* list = field == Source ? f.page->sourceBox()
                          : field == Seed ? f.page->seedBox()
                                          : f.page->criteriaTypeBox();
        // The enum lists the two number fields before the three lists, so field <= Tolerance tells
        // spin boxes from combo boxes. A new entry must be placed on the proper side of that
        // border.
        QCOMPARE(field <= Tolerance ? box->text() : list->currentText(), shown);
        QPushButton* submit = f.button("m_btnSubmit");
        const bool none = shown.isEmpty() || shown == "NA";
        QVERIFY(!submit->isEnabled());
        // An edit elsewhere: every PPP command leaves, the field's among them.
        f.page->timeoutBox()->setValue(120);
        // The edit enables Submit only when the field under test is shown. Before it, Submit was
        // off in both courses, once because nothing had changed and once because a value was
        // lacking.
        QCOMPARE(submit->isEnabled(), !none);
        if (none) {
            QVERIFY2(f.submit().isEmpty(), "a value the page does not show was sent");
            if (field <= Tolerance) {
                // The user's first step sets the lowest value.
                box->stepUp();
                QCOMPARE(box->text(), QStringLiteral("0.0000 meters"));
            } else {
                // Source and seed get the baseline keywords, 100 and 0, so their commands are
                // expected alike in each row. Criteria gets 2 instead of the baseline 1, which
                // proves that the user's choice is what goes out.
                list->setCurrentIndex(list->findData(field == Source ? 100 : field == Seed ? 0 : 2));
                emit list->activated(list->currentIndex());
            }
            QVERIFY(submit->isEnabled());
        }
        const QStringList sent = f.submit();
        QCOMPARE(sent.value(1), buildPppTimeoutCommand(120));
        // Three outcomes: "deviation past 100" was replaced by the user's step and gives 0,
        // "deviation 100" goes back as 100, and a row about another field keeps the baseline 0.1.
        // The tolerance below follows the same pattern with 0.5.
        const float deviation = field == NorthDeviation ? (none ? 0.0f : float(reported)) : 0.1f;
        QCOMPARE(sent.value(2), buildPppSourceCommand(100));
        QCOMPARE(sent.value(3), buildPppSeedCommand(0, record.pppSeedLatitude, record.pppSeedLongitude,
                                                    record.pppSeedHeight, deviation, 0.5f, 0.25f));
        const float tolerance = field == Tolerance ? (none ? 0.0f : float(reported)) : 0.5f;
        QCOMPARE(sent.value(4), buildPppConvergedCriteriaCommand(field == Criteria ? 2 : 1, tolerance));
    }

    // A beam assigned by name compares by that name: an edit undone offers
    // Disable again, without entering the tab anew.
    void namedBeamEditUndoneOffersDisableAgain()
    {
        FullViewWizardInfo record = pppReceiver(true);
        // Option 2 is the assignment by name, so the page has to select 15W from the table instead
        // of AUTO and use that name when it decides whether the form has changed.
        record.lbandAssignOption = 2;
        record.lbandBeamName = QStringLiteral("15W");
        Fixture f(record);
        QCOMPARE(f.page->beamBox()->currentText(), QStringLiteral("15W"));
        QPushButton* disable = f.button("m_btnDisable");
        QPushButton* submit = f.button("m_btnSubmit");
        f.page->timeoutBox()->setValue(120);
        QVERIFY(disable->isHidden());
        QVERIFY(submit->isEnabled());
        // Back to the receiver's 60: the state depends on comparing the form with the record, not
        // on whether something was once edited. Cancel goes off too, as there is nothing left to
        // undo.
        f.page->timeoutBox()->setValue(60);
        QVERIFY2(!disable->isHidden(), "the undone edit left Disable hidden");
        QVERIFY(!submit->isEnabled());
        QVERIFY(!f.button("m_btnCancel")->isEnabled());
        f.page->beamBox()->setCurrentText(QStringLiteral("98W"));
        // The programmatic selection is followed by activated() as a user's choice would be. The
        // beam goes 15W, 98W, 15W, and Disable must return at the last step.
        emit f.page->beamBox()->activated(f.page->beamBox()->currentIndex());
        QVERIFY(disable->isHidden());
        f.page->beamBox()->setCurrentText(QStringLiteral("15W"));
        emit f.page->beamBox()->activated(f.page->beamBox()->currentIndex());
        QVERIFY(!disable->isHidden());
    }

    // The receiver runs a beam assigned by name that its beam table no
    // longer lists (an empty table, another region's list): the page shows
    // that name, not "AUTO" passed off as the receiver's, counts the form as
    // unchanged and never sends AUTO unasked: a Submit for another edit
    // leaves the beam as the receiver has it. The user may still choose AUTO.
    void assignedBeamMissingFromTheTableIsShown_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::newRow("other beams listed") << false;
        QTest::newRow("no beam listed") << true;
    }
    void assignedBeamMissingFromTheTableIsShown()
    {
        // Two ways for the name to be absent, a table with other beams and an empty one, must give
        // the same result.
        QFETCH(bool, emptyTable);
        FullViewWizardInfo record = pppReceiver(true);
        record.lbandAssignOption = 2;
        record.lbandBeamName = QStringLiteral("CUSTOM1");
        if (emptyTable)
            record.lbandBeams.clear();
        Fixture f(record);
        QCOMPARE(f.page->beamBox()->currentText(), QStringLiteral("CUSTOM1"));
        QPushButton* submit = f.button("m_btnSubmit");
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        QVERIFY(!submit->isEnabled());
        // An edit elsewhere: the beam cannot be sent again without its row.
        f.page->timeoutBox()->setValue(120);
        QVERIFY(submit->isEnabled());
        const QStringList sent = f.submit();
        // The beam command is left out and the list moves up by one, so the time-out stands at
        // index 0 here instead of 1. Its id must leave the awaited list as well, or the verdict
        // would wait for an answer to a command not sent.
        QCOMPARE(sent.value(0), buildPppTimeoutCommand(120));
        QVERIFY2(!f.page->awaitedResponseIds().contains(1733), "a beam was assigned that the user did not choose");
        // Four answers are enough for a success verdict, because the beam was not part of this
        // submit.
        f.answer({{1560, 1}, {1707, 1}, {1544, 1}, {1566, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("MERIDEX configuration is successfully done"));
        f.wizard.setSubmitState(2);
        f.page->beamBox()->setCurrentText(QStringLiteral("AUTO"));
        emit f.page->beamBox()->activated(f.page->beamBox()->currentIndex());
        // Once the user has chosen AUTO the assignment is back at the front of the list. Holding
        // the beam back applies only to the receiver's unlisted name.
        QCOMPARE(f.submit().value(0), buildAssignLbandBeamCommand(1, "00000", 0, 0));
    }

    void namedBeamUsesItsRow()
    {
        Fixture f(pppReceiver(false));
        f.page->beamBox()->setCurrentText(QStringLiteral("98W"));
        // The command has to take its numbers from the table row that matches the name shown in
        // the box; no activated() is emitted here, so the selected text alone must suffice.
        QCOMPARE(f.submit().value(0), buildAssignLbandBeamCommand(2, "98W", 1545000000u, 1200u));
    }

    void verdicts_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("success");
        const Codes ok{{1733, 1}, {1560, 1}, {1707, 1}, {1544, 1}, {1566, 1}};
        QTest::newRow("all ok") << ok << QStringLiteral("MERIDEX configuration is successfully done") << true;
        Codes seed = ok;
        seed.insert(1544, 2);
        // Which command fails decides the wording. A failed seed counts among the advanced
        // settings and the message says that the main ones were taken; a failed beam assignment
        // makes the whole configuration fail.
        QTest::newRow("seed failed")
            << seed
            << QStringLiteral("The receiver took the main settings, but the below advance configuration commands "
                              "failed.\n 1) PPPSEED -- %1\n")
                   .arg(CGPSDataHelper::commandResponseText(2))
            << false;
        Codes beam = ok;
        beam.insert(1733, 2);
        QTest::newRow("beam failed")
            << beam
            << QStringLiteral("Configuration failed on the Receiver,due to failure in below commands.\n 1) "
                              "ASSIGNLBANDBEAM -- %1\n")
                   .arg(CGPSDataHelper::commandResponseText(2))
            << false;
    }

    // The submit comes first because the page judges answers against the ids it is waiting for.
    // The reply is then given in two parts, to show that no verdict appears while one answer is
    // outstanding.
    void verdicts()
    {
        QFETCH(Codes, codes);
        QFETCH(QString, text);
        QFETCH(bool, success);
        Fixture f(pppReceiver(false));
        QCOMPARE(f.submit().size(), 5);
        Codes partial = codes;
        // Replaces the criteria answer by -1, not answered yet. In the row "seed failed" a failure
        // is already known at this point and the label must still stay hidden.
        partial.insert(1566, -1);
        f.answer(partial);
        QVERIFY(f.page->statusLabel()->isHidden());
        f.answer(codes);
        QCOMPARE(f.page->statusLabel()->text(), text);
        const QColor colour = success ? CTheme::tileBackground() : QColor(228, 28, 69);
        QCOMPARE(f.page->statusLabel()->styleSheet(),
                 QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
        // Success and failure both end in state 2, so this value tells that the submit has been
        // judged, not how it turned out.
        QCOMPARE(f.wizard.submitState(), 2);
    }

    // The next Submit clears an old failure at once, before its own answers.
    void nextSubmitClearsTheOldFailure()
    {
        // Brings about a real failure first and checks that it is visible, so that the hidden
        // label at the end is the work of the second submit.
        Fixture f(pppReceiver(false));
        QCOMPARE(f.submit().size(), 5);
        f.answer({{1733, 2}, {1560, 1}, {1707, 1}, {1544, 1}, {1566, 1}});
        QVERIFY(!f.page->statusLabel()->isHidden());
        QCOMPARE(f.wizard.submitState(), 2);
        QVERIFY(!f.submit().isEmpty());
        QVERIFY2(f.page->statusLabel()->isHidden(), "the old failure went with the new Submit");
    }

    void basicCriteriaIsAwaitedEvenWhenNotPreset()
    {
        FullViewWizardInfo record = pppReceiver(false);
        record.pppOptionSupported = true;
        record.pppBasicConvergedCriteria = 1;
        Fixture f(record);
        QVERIFY(!f.submit().isEmpty());
        FullViewWizardInfo next = record;
        next.resetCommandResponses();
        // Removes the entry altogether, where other tests leave it at -1. An awaited id with no
        // entry must count as unanswered too, or the four good answers below would already produce
        // a verdict.
        next.commandResponses.remove(1949);
        for (quint16 id : {1733, 1560, 1707, 1544})
            next.setCommandResponse(id, 1);
        f.wizard.setWizardData(next.toVariant());
        QVERIFY(f.page->statusLabel()->isHidden());
        next.setCommandResponse(1949, 2);
        f.wizard.setWizardData(next.toVariant());
        QVERIFY(f.page->statusLabel()->text().contains("1) PPPBASICCONVERGEDCRITERIA -- "));
    }

    // Four commands succeed and the criteria answer does not come. When the wait ends, the
    // unanswered command is listed as failed, and as the only one it must be number 1.
    void loaderTimeoutNeverReportsSuccess()
    {
        Fixture f(pppReceiver(false));
        f.submit();
        f.answer({{1733, 1}, {1560, 1}, {1707, 1}, {1544, 1}, {1566, -1}});
        f.page->updateCommandSubmissionStateOnLoaderTimeout();
        QVERIFY(f.page->statusLabel()->text().startsWith(
            "Configuration failed on the Receiver,due to failure in below commands.\n 1) PPPCONVERGEDCRITERIA"));
    }

    void disableSendsTheNoneAssignment()
    {
        Fixture f(pppReceiver(true));
        QStringList asked;
        // Answers Yes in the user's place and records what was asked. One title and one text in
        // the list also prove that exactly one question came up.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request.title << request.text;
            return QMessageBox::Yes;
        });
        // The fixture's submit() watches only its own call, so disabling needs a separate spy.
        QSignalSpy sent(&f.wizard, &CCustomWizard::sendCommandList);
        f.wizard.disable();
        QCOMPARE(asked, (QStringList{"Disable MERIDEX", "Are you sure you want to disable MERIDEX?"}));
        QCOMPARE(sent.size(), 1);
        const QStringList commands = sent.first().first().toStringList();
        // Disabling is a single beam assignment with option 0, so its id is the only one awaited
        // and one good answer completes it. Afterwards the disable request must be cleared, or a
        // later answer could be taken for another disabling.
        QCOMPARE(commands, QStringList{buildAssignLbandBeamCommand(0, "00000", 0, 0)});
        QCOMPARE(f.page->awaitedResponseIds(), QList<int>{1733});
        f.answer({{1733, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("MERIDEX Disabled successfully"));
        QCOMPARE(f.wizard.isDisableRequested(), 0);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPppPages)
#include "tst_pppsbas_ppppages.moc"
