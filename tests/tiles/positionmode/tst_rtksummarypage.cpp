/*
 * Drives the RTK page of the position mode wizard from the outside: a made-up receiver record goes
 * in, fields are edited, and the tests check the command list that comes out, the response ids the
 * page then waits for and the text and buttons it shows. A Fixture built from a record stands
 * between the two ends, with submit() catching the outgoing list and answer() feeding the record
 * back with response codes. A submission is judged from the ids the page awaits, so a test submits
 * before it answers. The message catalogue and the message box handler outlive a single test, and
 * the handler is reset after each one.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include "CCommandHelpDialog.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPositionModeWizard.h"
#include "CRTKSummaryPage.h"
#include "CommandEncoders.h"
#include "FullViewWizardInfo.h"
#include "PrivateHome.h"
#include "ShippedCatalogue.h"

namespace {

// Connected on COM1; COM1 to COM3 each receive 1, transmit 1.
FullViewWizardInfo receiver(bool base, bool rover)
{
    FullViewWizardInfo record;
    record.portName = QStringLiteral("COM1");
    record.rtkBaseSupported = base;
    record.rtkRoverSupported = rover;
    // Entry i describes port i + 1, so a test that changes COM2 writes to interfaceModes[1].
    for (quint32 port : {1u, 2u, 3u})
        record.interfaceModes << CInterfaceModeInfo{port, 1, 1, 1};
    // 3 lies below the accepted range of 5 to 60. Tests that show the advanced fields of a rover
    // and need Submit to work put a valid time-out in the record or the field first.
    record.rtkTimeout = 3;
    record.rtkSourceType = CGPSDataHelper::AUTO_DGPS;
    record.posaveState = 0;
    return record;
}

// A wizard showing the RTK summary page for the record.
struct Fixture
{
    // Leaves the page in a known state: record loaded, page shown, saving off, advanced fields
    // hidden. Without further settings a submitted list therefore has no SAVECONFIG, time-out or
    // source command.
    explicit Fixture(const FullViewWizardInfo& record)
    {
        // The record goes in before the page is shown, so the page opens on the receiver's values
        // and its default choices, such as the first free port, can be read straight away.
        wizard.setWizardData(record.toVariant());
        page = qobject_cast<CRTKSummaryPage*>(wizard.page(7));
        wizard.showPage(page);
        page->setSaveConfig(false);
        page->setAdvancedConfigVisible(false);
    }
    QPushButton* submitButton() { return wizard.findChild<QPushButton*>("m_btnSubmit"); }
    // The list sent by the next submit.
    QStringList submit()
    {
        // The spy has to exist before submit(), as it records only signals emitted after its
        // construction. An empty result means that the submission was refused, which is how the
        // tests check that nothing was sent.
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        wizard.submit();
        return sent.isEmpty() ? QStringList() : sent.first().first().toStringList();
    }
    // A record after the submission with these answers.
    void answer(FullViewWizardInfo record, const QMap<quint16, qint32>& codes)
    {
        // The record is taken by value, so the codes stay out of the caller's copy and each call
        // starts from the same unanswered state. Ids left out of the map remain unanswered. In
        // these tests code 1 is success, while 4 and 7 are failures.
        for (auto it = codes.begin(); it != codes.end(); ++it)
            record.setCommandResponse(it.key(), it.value());
        wizard.setWizardData(record.toVariant());
    }

    // Owned here, while page below is a plain pointer to one of its pages and is valid only as
    // long as the wizard lives.
    CPositionModeWizard wizard;
    CRTKSummaryPage* page = nullptr;
};

} // namespace

class TestRtkSummaryPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Filled once in initTestCase() and kept for the whole run; baseDisableCommands() looks up
    // message ids through the class's static function and needs the catalogue loaded by then.
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        // Comes ahead of the catalogue load, so the load already runs with the temporary home. If
        // the load fails here, Qt Test runs none of the test functions.
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
    }
    // Runs after every test function and data row. The handlers set by the tests capture local
    // variables by reference, so one left in place would write to a dead list when a later test
    // opens a message box.
    void cleanup() { CMessageBoxService::setHandler({}); }

    void roverDefaultsAvoidTheConnectedPort()
    {
        Fixture f(receiver(false, true));
        QVERIFY(f.page->roverButton()->isChecked());
        // COM1 carries the connection and is passed over, which makes COM2 the first choice from
        // the list of three.
        QCOMPARE(f.page->roverPortBox()->currentText(), QStringLiteral("COM2"));
        QCOMPARE(f.page->roverTypeBox()->currentText(), QStringLiteral("RTCMV3"));
        QCOMPARE(f.page->delayBox()->value(), 3);   // as the receiver has it, out of range
        QCOMPARE(f.page->rtkSourceBox()->currentText(), QStringLiteral("AUTO"));
        QVERIFY2(f.page->errorLabel()->text().isEmpty(), "the time-out is not shown");
        // The same kind of value becomes an error once the field can be seen: 4 is below 5 and
        // blocks Submit, 30 is inside the range and frees it again.
        f.page->setAdvancedConfigVisible(true);
        f.page->delayBox()->setValue(4);
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-60)"));
        QVERIFY(!f.submitButton()->isEnabled());
        f.page->delayBox()->setValue(30);
        QVERIFY(f.page->errorLabel()->text().isEmpty());
        QVERIFY(f.submitButton()->isEnabled());
    }

    void emptiedTimeoutDisablesSubmit()
    {
        Fixture f(receiver(false, true));
        // Starts from a valid value, so that the disabled Submit further down can come only from
        // the emptied text.
        f.page->delayBox()->setValue(30);
        QVERIFY(f.submitButton()->isEnabled());
        // A spin box value cannot be empty, so the text is cleared in the line edit inside it.
        // clear() produces no key event, and the key release that ends a user's Backspace is sent
        // by hand afterwards.
        auto* edit = f.page->delayBox()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->clear();
        QTest::keyRelease(f.page->delayBox(), Qt::Key_Backspace);
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-60)"));
        QVERIFY(!f.submitButton()->isEnabled());
    }

    // One balloon at a time, beside the button that opened it; a click on
    // the page closes it and unchecks every help button.
    void helpBalloonsExplainOneFieldAtATime()
    {
        Fixture f(receiver(false, true));
        // isVisible() is true only when the window around a widget is shown too, so this test puts
        // the wizard on screen, unlike those that read isHidden().
        f.wizard.resize(1300, 900);
        f.wizard.show();
        QCOMPARE(f.page->helpButtons().size(), 7);
        auto button = [&](const char* name) { return f.page->findChild<QToolButton*>(name); };
        QVERIFY(button("FixHelpButton")->isHidden());
        button("interfaceModeRoverHelpButton")->click();
        QTRY_VERIFY(f.page->helpBalloon()->isVisible());
        QVERIFY(f.page->helpBalloon()->text().contains("Port to receive corrections."));
        // The balloon's position is compared with a global point: its left edge has to meet the
        // button's right edge. A button at x = 400 that is 24 wide puts the balloon at x = 424.
        const QPoint shown = f.page->helpBalloon()->pos();
        const QPoint anchor = button("interfaceModeRoverHelpButton")->mapToGlobal(QPoint(0, 0));
        QCOMPARE(shown.x(), anchor.x() + button("interfaceModeRoverHelpButton")->width());

        f.page->setAdvancedConfigVisible(true);
        // Opening the second balloon must uncheck the first button without a click in between,
        // since both explanations share one balloon widget.
        button("rtkTimeoutHelpButton")->click();
        QVERIFY(!button("interfaceModeRoverHelpButton")->isChecked());
        QTRY_VERIFY(f.page->helpBalloon()->isVisible());
        QVERIFY(f.page->helpBalloon()->text().contains("Range is 5 to 60 secs."));

        // The event goes directly to the page widget, so it counts as a click on the background
        // and not on a field.
        QTest::mouseClick(f.page, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!f.page->helpBalloon()->isVisible());
        for (QToolButton* help : f.page->helpButtons())
            QVERIFY2(!help->isChecked(), qPrintable(help->objectName()));
    }

    void roverConfigureCommands_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("awaited");
        // COM2 is set to receive 14, the code sent for the default choice RTCMV3, and to transmit
        // 1 as before. The moving-base switch, POSAVE and FIX are then all sent in their off form,
        // so a role held earlier does not stay active.
        const QStringList basic{encodeInterfaceModeCommand(2, 14, 1, 1), encodeMovingBaseStationCommand(0),
                                buildPosaveCommand(0, 0.01f, 0.0f, 0.0f), buildFixCommand(0, 0, 0, 0)};
        QTest::newRow("basic") << false << (basic + QStringList{buildPageSaveConfigCommand()})
                               << QList<int>{3, 763, 173, 44, 19};
        // The advanced fields add the time-out and the source ahead of SAVECONFIG, which stays
        // last. The list grows to seven commands but only six ids are awaited, as the two
        // additions bring just the one id 910.
        QTest::newRow("advanced")
            << true
            << (basic + QStringList{encodeRtkTimeoutCommand(60), "rtksource AUTO ANY\r\n", buildPageSaveConfigCommand()})
            << QList<int>{3, 763, 173, 44, 910, 19};
    }

    void roverConfigureCommands()
    {
        QFETCH(bool, advanced);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, awaited);
        FullViewWizardInfo record = receiver(false, true);
        // The 3 of the default record would hold Submit off in the advanced row.
        record.rtkTimeout = 60;
        Fixture f(record);
        f.page->setAdvancedConfigVisible(advanced);
        f.page->setSaveConfig(true);
        QCOMPARE(f.submit(), expected);
        QCOMPARE(f.page->awaitedResponseIds(), awaited);
    }

    void baseConfigureCommands()
    {
        FullViewWizardInfo record = receiver(true, false);
        // These values have more digits than the fields show. The latitude reads 51.07501234568
        // with 11 decimals and the height 1048.2512 with 4, so a FIX built from the texts would
        // differ from the record and fail the comparison below.
        record.bestPosLatitude = 51.07501234567891;
        record.bestPosLongitude = -114.0712345678901;
        record.bestPosHeight = 1048.251234;
        Fixture f(record);
        f.page->setAdvancedConfigVisible(true);
        QVERIFY(f.page->baseButton()->isChecked());
        QCOMPARE(f.page->basePortBox()->currentText(), QStringLiteral("COM2"));
        // The field is in minutes and the command in hours: 0.01 h * 60 = 0.6 min.
        QCOMPARE(f.page->maxTimeEdit()->text(), QStringLiteral("0.6"));   // POSAVE off: 0.01 h
        QVERIFY(f.page->logsView()->toPlainText().startsWith("RTCM1004 ONTIME 1"));

        // Fixed position, left as reported: the receiver's own doubles go back.
        QStringList sent = f.submit();
        // A fixed base sends the correction output for type 14 on port 2, the moving-base switch
        // and FIX. POSAVE has no part in it, so 173 is not awaited either.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0), encodeGenerateRtkCorrectionsCommand(14, 2));
        QCOMPARE(sent.at(1), encodeMovingBaseStationCommand(0));
        QCOMPARE(sent.at(2), buildFixCommand(3, record.bestPosLatitude, record.bestPosLongitude,
                                             record.bestPosHeight));
        QCOMPARE(f.page->awaitedResponseIds(), (QList<int>{1260, 763, 44}));
        // No answers arrive in this test, so the state is moved on by hand before the next
        // submission. A submit leaves it at 1; 2 is what it comes to after a judged failure in
        // resultsNameTheFailedCommands().
        f.wizard.setSubmitState(2);

        // A surveying base sends POSAVE in place of FIX, and the awaited id changes from 44 to 173
        // with it. The 30 minutes typed go out as 30 / 60 = 0.5 h.
        f.page->autoSurveyButton()->click();
        f.page->maxTimeEdit()->setText("30");
        sent = f.submit();
        QCOMPARE(sent.last(), buildPosaveCommand(1, 0.5f, 0.0f, 0.0f));
        QCOMPARE(f.page->awaitedResponseIds(), (QList<int>{1260, 763, 173}));
        f.wizard.setSubmitState(2);

        // A moving base has no fixed or surveyed position, so POSAVE and FIX are both sent in
        // their off form, even though the survey choice made above is still selected. That makes
        // four ids instead of three.
        f.page->movingBaseBox()->setCurrentIndex(1);
        sent = f.submit();
        QCOMPARE(sent.mid(1), (QStringList{encodeMovingBaseStationCommand(1), buildPosaveCommand(0, 0.01f, 0, 0),
                                           buildFixCommand(0, 0, 0, 0)}));
        QCOMPARE(f.page->awaitedResponseIds(), (QList<int>{1260, 763, 173, 44}));
    }

    // A moving-base switch reads as the receiver takes it, on for any value
    // but 0, even behind the hidden advanced fields: an untouched configured
    // base is unchanged (Disable offered, nothing to send), and a Submit for
    // another edit sends the switch the page shows.
    void reportedMovingBaseSwitchReadsAsTheReceiverTakesIt_data()
    {
        QTest::addColumn<qint32>("reported");
        QTest::addColumn<int>("shown");
        QTest::newRow("off") << 0 << 0;
        QTest::newRow("on") << 1 << 1;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("all bits set") << -1 << 1;
    }

    void reportedMovingBaseSwitchReadsAsTheReceiverTakesIt()
    {
        QFETCH(qint32, reported);
        QFETCH(int, shown);
        FullViewWizardInfo record = receiver(true, false);
        record.movingBaseStation = reported;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        // The configured entry has to agree with the switch and with the page's own defaults, type
        // 14 on COM2. Otherwise the untouched form would differ from the receiver for a reason
        // other than the switch.
        record.modeStatus.configuredRtk = {CPositionModeEntry{
            reported == 0 ? CPositionModeEntry::eRtkBase : CPositionModeEntry::eRtkMovingBase, 14, 2}};
        Fixture f(record);
        QVERIFY(f.page->baseButton()->isChecked());
        QCOMPARE(f.page->movingBaseBox()->currentText(), shown ? QStringLiteral("Enable") : QStringLiteral("Disable"));
        // Runs the comparison of the form with the receiver's record, which decides between
        // offering Submit and offering Disable.
        f.page->compareValues(QString());
        QVERIFY2(!f.submitButton()->isEnabled() || f.submitButton()->isHidden(), "an untouched form offers Submit");
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());

        // A selection made from code does not emit activated() as a user's choice does, so the
        // comparison is called by hand after it.
        f.page->basePortBox()->setCurrentText(QStringLiteral("COM3"));
        f.page->compareValues(QString());
        QVERIFY(f.submitButton()->isEnabled());
        const QStringList sent = f.submit();
        // value() returns an empty string past the end of the list, so a refused submission shows
        // up as a failed comparison and not as an index error.
        QCOMPARE(sent.value(0), encodeGenerateRtkCorrectionsCommand(14, 3));
        // The switch goes out in its normal form: a reported 2 or -1 is sent as 1, not repeated as
        // it came.
        QCOMPARE(sent.value(1), encodeMovingBaseStationCommand(shown));
    }

    // A position at either end of the ranges the fields take is shown as
    // the receiver has it and goes back unchanged; one no receiver could
    // mean leaves its field empty, and nothing is sent for it.
    void reportedPositionAtTheBoundsIsShown_data()
    {
        // The height has its own column for the expected text because it is the coordinate that
        // can be rejected here; the other two are always in range and their text is worked out
        // from the number.
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("heightShown");
        QTest::newRow("lowest") << -90.0 << -360.0 << -1000.0 << "-1000.0000";
        QTest::newRow("highest") << 90.0 << 360.0 << 20000000.0 << "20000000.0000";
        QTest::newRow("height of 15000 km") << 0.0 << 0.0 << 15000000.0 << "15000000.0000";
        QTest::newRow("height no receiver could mean") << 0.0 << 0.0 << 1e30 << "";
    }
    void reportedPositionAtTheBoundsIsShown()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, height);
        QFETCH(QString, heightShown);
        FullViewWizardInfo record = receiver(true, false);
        record.bestPosLatitude = latitude;
        record.bestPosLongitude = longitude;
        record.bestPosHeight = height;
        Fixture f(record);
        // Eleven decimals for the angles, four for the height: -90 reads "-90.00000000000" and
        // -1000 reads "-1000.0000".
        QCOMPARE(f.page->latitudeEdit()->text(), QString::number(latitude, 'f', 11));
        QCOMPARE(f.page->longitudeEdit()->text(), QString::number(longitude, 'f', 11));
        QCOMPARE(f.page->altitudeEdit()->text(), heightShown);
        const QStringList sent = f.submit();
        // One missing coordinate stops the whole submission. With a height of 1e30 the correction
        // and moving-base commands are held back as well, although latitude and longitude are
        // valid.
        if (heightShown.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        // FIX is third, after the correction output and the moving-base switch.
        QCOMPARE(sent.value(2), buildFixCommand(3, latitude, longitude, height));
    }

    void fixNeverCarriesAnUnenteredCoordinate_data()
    {
        QTest::addColumn<QString>("latitude");
        // Three ways of having no usable latitude: no text, a number beyond the limit of 90, and a
        // lone sign as it stands in the field halfway through typing.
        QTest::newRow("empty") << "";
        QTest::newRow("out of range") << "95";
        QTest::newRow("sign only") << "-";
    }

    void fixNeverCarriesAnUnenteredCoordinate()
    {
        QFETCH(QString, latitude);
        Fixture f(receiver(true, false));
        // setText() does not emit textEdited(), so this does not count as typing and the refusal
        // rests on the check made at submission.
        f.page->latitudeEdit()->setText(latitude);
        QVERIFY(f.submit().isEmpty());
        // This red marks an invalid field; the status label uses the same colour for a failed
        // configuration.
        QVERIFY(f.page->latitudeEdit()->styleSheet().contains("228, 28, 69"));
    }

    // A fixed base's position and a surveying base's POSAVE limits hold
    // Submit off while one is not a number in range, whatever is edited
    // after it; the wizard's own submit sends nothing meanwhile.
    void baseFieldHoldsSubmitOff_data()
    {
        QTest::addColumn<bool>("survey");
        // The object name by which the edit is looked up. Each row spoils one field and leaves the
        // rest at what the page filled in.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("fix, empty latitude") << false << "latLE" << "";
        QTest::newRow("fix, altitude sign only") << false << "altLE" << "-";
        QTest::newRow("survey, empty max time") << true << "maxTimeLE" << "";
        QTest::newRow("survey, zero max time") << true << "maxTimeLE" << "0";
        QTest::newRow("survey, empty horizontal limit") << true << "maxHStdLE" << "";
    }

    void baseFieldHoldsSubmitOff()
    {
        QFETCH(bool, survey);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Fixture f(receiver(true, false));
        f.page->setAdvancedConfigVisible(true);
        f.wizard.show();
        // A base opens with the fixed position chosen, so the survey rows have to switch over
        // before their field counts.
        if (survey)
            f.page->autoSurveyButton()->click();
        auto* edit = f.page->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        // Sends real key events, so the edit signals fire as they do for a user. An empty text
        // types nothing after the Delete and leaves the field empty.
        const auto retype = [edit](const QString& typed) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
        };
        retype(text);
        QVERIFY(!f.submitButton()->isEnabled());
        // The Down key picks the next base type as a user would. The page then has a valid change
        // to send, and Submit must still stay off because of the field spoiled before.
        QTest::keyClick(f.page->baseTypeBox(), Qt::Key_Down);
        QCOMPARE(f.page->baseTypeBox()->currentText(), QStringLiteral("ORVANEX"));
        QVERIFY2(!f.submitButton()->isEnabled(), "an edit elsewhere enabled Submit over an invalid field");
        QVERIFY(edit->styleSheet().contains("228, 28, 69"));
        QVERIFY(f.submit().isEmpty());

        // 12 is valid in every field used by the rows, so one text repairs them all and the red
        // mark has to go.
        retype(QStringLiteral("12"));
        QVERIFY(f.submitButton()->isEnabled());
        QVERIFY(!edit->styleSheet().contains("228, 28, 69"));
        const QStringList sent = f.submit();
        QCOMPARE(sent.size(), 3);
        // 12 minutes / 60 = 0.2 h. The other rows are checked by the number of commands alone.
        if (field == QLatin1String("maxTimeLE"))
            QCOMPARE(sent.last(), buildPosaveCommand(1, 0.2f, 0.0f, 0.0f));
    }

    // The RTK time-out is the rover's: out of range it does not hold a base.
    void roverTimeoutDoesNotHoldABase()
    {
        Fixture f(receiver(true, false));
        QVERIFY(f.page->baseButton()->isChecked());
        f.page->delayBox()->setValue(3);
        QVERIFY(f.submitButton()->isEnabled());
        QCOMPARE(f.submit().value(0), encodeGenerateRtkCorrectionsCommand(14, 2));
    }

    void submitRefusedWithoutAPortOtherThanTheConnections()
    {
        FullViewWizardInfo record = receiver(false, true);
        // Leaves COM1 as the one port, and that is the connection itself. The port list then has
        // nothing to select, its index is -1, and the submission is refused.
        record.interfaceModes = {CInterfaceModeInfo{1, 1, 1, 1}};
        Fixture f(record);
        QCOMPARE(f.page->roverPortBox()->currentIndex(), -1);
        QVERIFY(f.submit().isEmpty());
    }

    void baseDisableCommands()
    {
        FullViewWizardInfo record = receiver(true, false);
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkBase, 14, 2}};
        // Port 2 as a configured base has it: receiving 1, transmitting 14. Disabling must bring
        // the transmit side back to 1.
        record.interfaceModes[1] = CInterfaceModeInfo{2, 1, 14, 1};
        Fixture f(record);
        QList<CMessageBoxService::Request> asked;
        // Answers Yes at once, so no dialog blocks the test, and keeps each request to check its
        // wording and that there was just one.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Yes;
        });
        // Fixture::submit() does not fit here, as the list is sent by disableConfiguration() and
        // not by the wizard's submit.
        QSignalSpy sent(&f.wizard, &CCustomWizard::sendCommandList);
        // Even with saving on, the list expected below ends with POSAVE and 19 is not among the
        // awaited ids.
        f.page->setSaveConfig(true);
        f.page->disableConfiguration();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Disable RTK BASE"));
        QCOMPARE(asked.first().text, QStringLiteral("Are you sure you want to disable RTK BASE?"));
        QCOMPARE(sent.size(), 1);
        const QStringList commands = sent.first().first().toStringList();
        QStringList expected;
        // The five logs are stopped first, before the port they run on changes its mode. An id of
        // 0 stands for an unknown name and is ruled out, since the same 0 on both sides of the
        // comparison would hide a missing catalogue entry.
        for (const char* log : {"RTCM1004", "RTCM1012", "RTCM1006", "RTCM1008", "RTCM1033"}) {
            QVERIFY(CMessageDatabase::messageIdByName(log) != 0);
            expected << encodeUnlogCommand(64, CMessageDatabase::messageIdByName(log), 64, 0);
        }
        expected << encodeInterfaceModeCommand(2, 1, 1, 0) << buildFixCommand(0, 0, 0, 0)
                 << buildPosaveCommand(0, 0.01f, 0, 0);
        QCOMPARE(commands, expected);
        // Eight commands but four ids: the five UNLOG commands share 36.
        QCOMPARE(f.page->awaitedResponseIds(), (QList<int>{36, 3, 44, 173}));

        f.answer(record, {{36, 1}, {3, 1}, {44, 1}, {173, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("RTK BASE Configuration Disabled Successfully"));
        // The request flag is back at 0 once the answers are judged, so the next submission is not
        // taken for another disable.
        QCOMPARE(f.wizard.isDisableRequested(), 0);
    }

    void resultsNameTheFailedCommands()
    {
        const FullViewWizardInfo record = receiver(false, true);
        Fixture f(record);
        f.submit();
        // 1 means that the submission is waiting for its answers.
        QCOMPARE(f.wizard.submitState(), 1);
        // Answers still missing: nothing is shown.
        f.answer(record, {{3, 1}, {763, 1}});
        QVERIFY(f.page->statusLabel()->isHidden());
        // With the fourth answer in, the submission is judged. FIX counts as a main setting, so
        // its failure fails the whole configuration, and the message lists it alone because the
        // other three succeeded.
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 4}});
        QCOMPARE(f.page->statusLabel()->text(),
                 "Configuration failed on the Receiver,due to failure in below commands.\n 1) FIX -- "
                     + CGPSDataHelper::commandResponseText(4) + "\n");
        QCOMPARE(f.page->statusLabel()->styleSheet(), QStringLiteral("color: rgb(228, 28, 69)"));
        // The state reaches 2 some time after the judgement, so the test lets the event loop run
        // for up to 5 s before it submits again.
        QTRY_COMPARE_WITH_TIMEOUT(f.wizard.submitState(), 2, 5000);

        f.submit();
        // The moving-base switch counts as an advanced command: its failure is reported while the
        // main settings stand as accepted.
        f.answer(record, {{3, 1}, {763, 7}, {173, 1}, {44, 1}});
        QVERIFY(f.page->statusLabel()->text().startsWith(
            "The receiver took the main settings, but the below advance configuration commands failed.\n"
            " 1) MOVINGBASESTATION -- "));
        QTRY_COMPARE_WITH_TIMEOUT(f.wizard.submitState(), 2, 5000);

        f.submit();
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("RTK ROVER was successfully configured."));
    }

    // SAVECONFIG is judged like every other answer; one that never reached
    // the receiver names the reason its save sequence gave.
    void savedSubmissionJudgesSaveConfigToo()
    {
        FullViewWizardInfo record = receiver(false, true);
        Fixture f(record);
        // Adds id 19 to the awaited ones, so the four answers that complete an unsaved rover are
        // one short here.
        f.page->setSaveConfig(true);
        f.submit();
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 1}});
        QVERIFY2(f.page->statusLabel()->isHidden(), "SAVECONFIG's answer is still awaited");
        record.saveConfigText = QStringLiteral("SAVECONFIG was not sent: the logs of this program could not be removed.");
        // A verdict counts as an answer even though the receiver gave none, so the submission can
        // be judged. The reason shown is the record's saveConfigText and not the text of a
        // response code.
        record.setCommandVerdict(19, SubmissionOutcome::NotSent);
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 1}});
        QCOMPARE(f.page->statusLabel()->text(),
                 "The receiver took the main settings, but the below advance configuration commands failed.\n"
                 " 1) SAVECONFIG -- " + record.saveConfigText + "\n");
        QTRY_COMPARE_WITH_TIMEOUT(f.wizard.submitState(), 2, 5000);

        record.saveConfigText.clear();
        f.submit();
        // The record still holds the earlier verdict for 19; the code 1 set on the copy inside
        // answer() takes its place.
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 1}, {19, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("RTK ROVER was successfully configured."));
    }

    void roverOverAConfiguredBaseAsksFirst()
    {
        FullViewWizardInfo record = receiver(true, true);
        // The configured base decides which role the page opens on, as this receiver supports
        // both.
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkBase, 14, 2}};
        Fixture f(record);
        QVERIFY(f.page->baseButton()->isChecked());
        f.page->roverButton()->click();
        f.wizard.setSubmitState(2);
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            // With No as the answer nothing may be sent, neither the disabling of the base nor the
            // rover's commands.
            return QMessageBox::No;
        });
        QVERIFY(f.submit().isEmpty());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Disable RTK"));
        QCOMPARE(asked.first().text, QStringLiteral("Receiver is already configured as RTK BASE. Do you wish to "
                                                    "disable RTK BASE and enable RTK ROVER?"));
    }

    // After a refusal the fields show what the receiver holds and only a
    // difference from it offers Submit; the next Submit clears the old
    // failure at once, before its own answers are in.
    void refusalShowsTheReceiversValuesAndTheNextSubmitClearsIt()
    {
        FullViewWizardInfo record = receiver(false, true);
        // A valid receiver value that differs from the 30 typed below, so the return of the field
        // to 60 can be seen.
        record.rtkTimeout = 60;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkRover, 14, 2}};
        Fixture f(record);
        QPushButton* disable = f.wizard.findChild<QPushButton*>("m_btnDisable");
        f.page->delayBox()->setValue(30);
        QVERIFY(f.submitButton()->isEnabled());
        QVERIFY(!f.submit().isEmpty());
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 4}});
        QVERIFY(f.page->statusLabel()->text().contains("FIX -- "));
        // The field goes back to the receiver's 60 after a delay, not within the call that
        // delivers the answers, hence the waits here and on Submit.
        QTRY_COMPARE_WITH_TIMEOUT(f.page->delayBox()->value(), 60, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(!f.submitButton()->isEnabled(), "nothing differs from the receiver", 5000);
        QVERIFY(!disable->isHidden());
        QVERIFY2(!f.page->statusLabel()->isHidden(), "the failure stays until the next Submit");

        f.page->delayBox()->setValue(30);
        QVERIFY(f.submitButton()->isEnabled());
        QVERIFY(!f.submit().isEmpty());
        // No answer is fed in after this submit, so the label can have been hidden only by the
        // submission itself.
        QVERIFY2(f.page->statusLabel()->isHidden(), "the old failure went with the new Submit");
    }

    // The receiver's RTK time-out is shown as it has it, at and past either
    // end of the range too, never cut to 60 and passed off as the
    // receiver's; one no receiver could mean reads "NA". Out of range it is
    // never sent: with the advanced fields shown it holds Submit and says
    // why; hidden, it is not sent at all.
    void reportedTimeoutIsShownAsTheReceiverHasIt_data()
    {
        QTest::addColumn<quint32>("reported");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("5 s") << 5u << true << "5" << true;
        QTest::newRow("60 s") << 60u << true << "60" << true;
        QTest::newRow("4 s") << 4u << true << "4" << false;
        QTest::newRow("61 s") << 61u << true << "61" << false;
        QTest::newRow("not reported") << 0u << true << "0" << false;
        // The largest 32-bit unsigned value does not fit the int a spin box holds, so the field
        // shows a text in place of a number.
        QTest::newRow("ten digits") << 4294967295u << true << "NA" << false;
        QTest::newRow("61 s, advanced fields hidden") << 61u << false << "61" << false;
    }
    void reportedTimeoutIsShownAsTheReceiverHasIt()
    {
        QFETCH(quint32, reported);
        QFETCH(bool, advanced);
        QFETCH(QString, shown);
        QFETCH(bool, inRange);
        FullViewWizardInfo record = receiver(false, true);
        record.rtkTimeout = reported;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        // Type 14 on COM2 equals the page's defaults, which leaves the time-out as the one value
        // that could make the untouched form look changed.
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkRover, 14, 2}};
        Fixture f(record);
        f.page->setAdvancedConfigVisible(advanced);
        f.page->compareValues(QString());
        QCOMPARE(f.page->delayBox()->cleanText(), shown);
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
        // The message needs both conditions: 61 with the advanced fields shown gives it, 61 with
        // them hidden leaves the label empty.
        QCOMPARE(f.page->errorLabel()->text(),
                 advanced && !inRange ? QStringLiteral("INVALID RANGE : Please Enter Valid Range(5-60)") : QString());
        // An edit elsewhere.
        f.page->roverTypeBox()->setCurrentText(QStringLiteral("RTCM"));
        // Emitted by hand, because setCurrentText() does not send the signal of a user's choice.
        emit f.page->roverTypeBox()->activated(f.page->roverTypeBox()->currentIndex());
        // A hidden time-out does not block. For 61 hidden the submission goes out without any
        // time-out command, for 61 shown it is refused, and for 5 shown it goes out with the 5 in
        // it.
        const bool sendable = inRange || !advanced;
        QCOMPARE(f.submitButton()->isEnabled(), sendable);
        const QStringList sent = f.submit();
        QCOMPARE(sent.isEmpty(), !sendable);
        // The row reporting 60 is left out, as there 60 is the receiver's own value and is rightly
        // sent.
        if (reported != 60)
            QVERIFY2(!sent.contains(encodeRtkTimeoutCommand(60)), "60 s was sent in the receiver's place");
        QCOMPARE(sent.contains(encodeRtkTimeoutCommand(reported)), sendable && advanced);
    }

    // A source the list does not hold (not yet reported, or a keyword the
    // page does not know) leaves the list unselected, not on another
    // keyword passed off as the receiver's; the form counts as unchanged and
    // a Submit for another edit leaves the receiver's source as it is.
    void unknownSourceIsNeverSent_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("not reported") << -1;
        QTest::newRow("unknown keyword") << 12;
        QTest::newRow("past every keyword") << 1000;
    }
    void unknownSourceIsNeverSent()
    {
        QFETCH(int, source);
        FullViewWizardInfo record = receiver(false, true);
        record.rtkTimeout = 60;
        record.rtkSourceType = source;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkRover, 14, 2}};
        Fixture f(record);
        f.page->setAdvancedConfigVisible(true);
        // An unselected combo box has an empty current text, which tells it apart from a wrongly
        // chosen keyword.
        QCOMPARE(f.page->rtkSourceBox()->currentText(), QString());
        f.page->compareValues(QString());
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
        // Supplies the other edit that makes Submit available while the source stays unselected.
        f.page->delayBox()->setValue(30);
        QVERIFY(f.submitButton()->isEnabled());
        const QStringList sent = f.submit();
        QVERIFY(sent.contains(encodeRtkTimeoutCommand(30)));
        // The time-out command proves that the advanced fields were sent, so a missing source
        // command is due to the unknown source and not to hidden fields.
        for (const QString& command : sent)
            QVERIFY2(!command.startsWith("rtksource"), qPrintable(command));
    }

    void identicalRoverOffersDisable()
    {
        FullViewWizardInfo record = receiver(false, true);
        record.rtkTimeout = 60;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_RTK};
        record.modeStatus.configuredRtk = {CPositionModeEntry{CPositionModeEntry::eRtkRover, 14, 2}};
        Fixture f(record);
        // Opening the page is enough for the comparison here; compareValues() is not called by
        // hand as in the tests above.
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
    }
};

// Supplies main() and runs the private slots in the order they are declared. The moc output is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestRtkSummaryPage)
#include "tst_rtksummarypage.moc"
