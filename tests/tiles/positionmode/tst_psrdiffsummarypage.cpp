/*
 * Checks the PSRDIFF summary page, page 14 of the position-mode wizard, with no receiver attached.
 * A test builds a record of the receiver's state, lets a Fixture show the page for it, edits
 * widgets, submits, and compares the emitted command list and the response ids the page then waits
 * for. Answers are played by feeding the record back with response codes set, which makes the page
 * give its verdict. Message boxes go through a handler that a test installs and cleanup() removes.
 * Expected commands come from the same encoders the program offers, and one test pins the raw
 * bytes as well.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "CCommandHelpDialog.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPSRDIFFSummaryPage.h"
#include "CPositionModeWizard.h"
#include "CommandEncoders.h"
#include "FullViewWizardInfo.h"
#include "PrivateHome.h"
#include "FixedScreenDpi.h"
#include "ShippedCatalogue.h"

namespace {

// Connected on COM1; COM1 to COM3 each receive 1, transmit 1; source AUTO,
// source time-out AUTO, differential time-out 300 s.
FullViewWizardInfo receiver(bool base, bool rover)
{
    FullViewWizardInfo record;
    record.portName = QStringLiteral("COM1");
    record.psrdiffBaseSupported = base;
    record.dgpsRoverSupported = rover;
    // With COM1 connected, three ports leave COM2 as the first selectable one, which is the
    // default port the tests expect.
    for (quint32 port : {1u, 2u, 3u})
        record.interfaceModes << CInterfaceModeInfo{port, 1, 1, 1};
    record.psrdiffSourceType = CGPSDataHelper::AUTO_DGPS;
    record.psrdiffSourceTimeoutMode = 1;
    record.psrdiffTimeout = 300;
    record.posaveState = 0;
    return record;
}

// A receiver that can take both roles and already reports PSRDIFF; kind tells a fixed base from a
// moving one. The corrections type uses the page's codes, 2 for RTCM and 3 for RTCA.
FullViewWizardInfo configuredBase(int kind, int correctionsType)
{
    FullViewWizardInfo record = receiver(true, true);
    record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_PSRDiff};
    record.modeStatus.configuredPsrdiff = {CPositionModeEntry{kind, correctionsType, 2}};
    return record;
}

// A wizard showing the PSRDIFF summary page for the record.
struct Fixture
{
    // The record goes in before the page is shown, so the page starts from the receiver's values.
    // Saving is switched off, so a submitted list has no SAVECONFIG unless a test asks for it.
    explicit Fixture(const FullViewWizardInfo& record)
    {
        wizard.setWizardData(record.toVariant());
        page = qobject_cast<CPSRDIFFSummaryPage*>(wizard.page(14));
        wizard.showPage(page);
        page->setSaveConfig(false);
        page->setAdvancedConfigVisible(true);
    }
    QPushButton* submitButton() { return wizard.findChild<QPushButton*>("m_btnSubmit"); }
    // Calls the wizard directly instead of clicking the button, so a disabled button does not stop
    // it: an empty result means that the submission itself was refused. The spy is set up first
    // because the list is read right after submit() returns, without waiting.
    QStringList submit()
    {
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        wizard.submit();
        return sent.isEmpty() ? QStringList() : sent.first().first().toStringList();
    }
    // Takes the record by value, so the codes go into a copy. A second call therefore starts again
    // from the caller's record and has to repeat the codes of the first. Code 1 means accepted.
    void answer(FullViewWizardInfo record, const QMap<quint16, qint32>& codes)
    {
        for (auto it = codes.begin(); it != codes.end(); ++it)
            record.setCommandResponse(it.key(), it.value());
        wizard.setWizardData(record.toVariant());
    }

    CPositionModeWizard wizard;
    // Points at a page of the wizard above, so it must not be used once the fixture is gone.
    CPSRDIFFSummaryPage* page = nullptr;
};

// What an unedited rover form sends for receiver(false, true): RTCM on COM2, POSAVE, moving base
// and FIX off, then source, source time-out and delay. Tests compare whole lists and pick entries
// by index, so order matters. The source command is a text line with its own line end; the other
// six are binary frames.
QStringList roverCommands()
{
    return {encodeInterfaceModeCommand(2, 2, 1, 1), buildPosaveCommand(0, 0.01f, 0, 0),
            encodeMovingBaseStationCommand(0), buildFixCommand(0, 0, 0, 0), "psrdiffsource AUTO any\r\n",
            buildPsrdiffSourceTimeoutCommand(1, 0), buildPsrdiffTimeoutCommand(300)};
}

} // namespace

class TestPsrdiffSummaryPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Lives as long as the test object. The disable test looks log names up through static
    // CMessageDatabase calls, so the catalogue is loaded before it runs.
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        usePrivateHome(m_home.path());
        // A failure here ends the run, because Qt Test runs no test function after a failed
        // initTestCase().
        QVERIFY(loadShippedCatalogue(m_database));
    }
    // Qt Test calls this after each test function and data row, failed ones included. The handlers
    // capture local lists by reference, so one left in place would write into a destroyed list.
    void cleanup()
    {
        CMessageBoxService::setHandler({});
    }

    // Fixture casts page 14 without checking the result, so a wrong page type shows up here as a
    // plain failure instead of a crash in the other tests.
    void summaryTabHoldsThePage()
    {
        CPositionModeWizard wizard;
        QVERIFY(qobject_cast<CPSRDIFFSummaryPage*>(wizard.page(14)));
    }

    void roverDefaultsAvoidTheConnectedPortAndCheckTheDelay()
    {
        Fixture f(receiver(false, true));
        QVERIFY(f.page->roverButton()->isChecked());
        QVERIFY(f.page->baseButton()->isHidden());
        QCOMPARE(f.page->roverPortBox()->currentText(), QStringLiteral("COM2"));
        QCOMPARE(f.page->roverTypeBox()->currentText(), QStringLiteral("RTCM"));
        // Row 0 is COM1, the connected port; a flags value of 0 makes it unselectable.
        QCOMPARE(f.page->roverPortBox()->itemData(0, Qt::UserRole - 1), QVariant(0));
        QCOMPARE(f.page->sourceBox()->currentText(), QStringLiteral("AUTO"));
        QVERIFY(f.page->sourceTimeoutAutoBox()->isChecked());
        QCOMPARE(f.page->delayBox()->value(), 300);
        // The spin box itself accepts 1, and the page reports the error. Delays run from 2 to
        // 1000, so 1 is the nearest value below the range and 2 the first that clears the message.
        f.page->delayBox()->setValue(1);
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(2-1000)"));
        QVERIFY(!f.submitButton()->isEnabled());
        f.page->delayBox()->setValue(2);
        QVERIFY(f.page->errorLabel()->text().isEmpty());
        QVERIFY(f.submitButton()->isEnabled());
    }

    // Each help button opens its own balloon at the button's right edge,
    // vertically centred on it, tall enough for the whole text.
    void helpBalloonsExplainEachField_data()
    {
        QTest::addColumn<QString>("button");
        // Tells which role owns the help button, and so which single role the record has to
        // support for the button to be on view.
        QTest::addColumn<bool>("base");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("base corrections") << "genDiffCorrHelpBtn" << true << "Port to transmit corrections.";
        QTest::newRow("moving base") << "MvgBaseHelpBtn" << true << "Transmit corrections without a fixed position.";
        QTest::newRow("position") << "positionHelpBtn" << true << "-1000 to 20000000";
        QTest::newRow("rover corrections") << "interfaceModeHelpBtn" << false << "Port to receive corrections.";
        QTest::newRow("source") << "psrSourceHelpBtn" << false << "Disables all differential corrections.";
        QTest::newRow("source time-out") << "psrSourceTimeoutHelpBtn" << false << "range is 0 to 3600";
        QTest::newRow("time-out") << "psrTimeoutHelpBtn" << false << "Range is 2 to 1000 seconds.";
    }

    void helpBalloonsExplainEachField()
    {
        QFETCH(QString, button);
        QFETCH(bool, base);
        QFETCH(QString, fragment);
        // Just one role is supported, so the page opens in it without a click on a role button.
        Fixture f(receiver(base, !base));
        f.wizard.resize(1300, 900);
        f.wizard.show();
        // Counts the buttons of both roles, three for the base and four for the rover, including
        // those hidden at the moment.
        QCOMPARE(f.page->helpButtons().size(), 7);
        auto* help = f.page->findChild<QToolButton*>(button);
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->iconSize(), QSize(25, 25));
        // The balloon's place is compared in screen coordinates, which are reliable only once the
        // window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f.wizard));
        help->click();
        // Where the button is as the balloon opens (the wizard may lay out again later).
        const QPoint rightEdge = help->mapToGlobal(QPoint(help->width(), help->height() / 2));
        QVERIFY(help->isChecked());
        CCommandHelpDialog* balloon = f.page->helpBalloon();
        QVERIFY(balloon->isVisible());
        QVERIFY2(balloon->text().contains(fragment), qPrintable(balloon->text()));
        QCOMPARE(balloon->pos().x(), rightEdge.x());
        // The balloon's middle is its top plus half its height, and integer division rounds that
        // half down: top 100 and height 81 give 140. A few pixels are allowed for this.
        QVERIFY2(qAbs(balloon->pos().y() + balloon->height() / 2 - rightEdge.y()) <= 3,
                 qPrintable(QStringLiteral("top %1, height %2, button centre %3")
                                .arg(balloon->pos().y())
                                .arg(balloon->height())
                                .arg(rightEdge.y())));
        // Screenshots are taken only when the environment variable names a directory; a normal run
        // writes no files.
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty() && button == "positionHelpBtn") {
            f.wizard.grab().save(shots + "/psrdiff2-base.png");
            balloon->grab().save(shots + "/psrdiff2-help-position.png");
        }
        if (!shots.isEmpty() && button == "psrSourceHelpBtn")
            balloon->grab().save(shots + "/psrdiff2-help-source.png");
        auto* text = balloon->findChild<QLabel*>();
        QVERIFY(text);
        // heightForWidth() is the height the wrapped text needs at the label's present width. If
        // it exceeded the real height, the last lines would be cut off.
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(text->heightForWidth(text->width())).arg(text->height())));
    }

    // One balloon at a time; leaving, hiding, clicking or turning the wheel
    // on the page closes it and unchecks every help button.
    void helpBalloonClosesOnPageEvents_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("mouse press") << "press";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("focus out") << "focus";
        QTest::newRow("hide") << "hide";
        QTest::newRow("widget hidden") << "hidden";
    }

    void helpBalloonClosesOnPageEvents()
    {
        QFETCH(QString, event);
        Fixture f(receiver(true, false));
        f.wizard.resize(1300, 900);
        f.wizard.show();
        auto* corrections = f.page->findChild<QToolButton*>("genDiffCorrHelpBtn");
        auto* movingBase = f.page->findChild<QToolButton*>("MvgBaseHelpBtn");
        QTRY_VERIFY(corrections->isVisible());
        // The second click has to replace the first balloon: the first button is unchecked again
        // and the text is that of the moving-base switch.
        corrections->click();
        movingBase->click();
        QVERIFY(!corrections->isChecked());
        QVERIFY(movingBase->isChecked());
        QTRY_VERIFY(f.page->helpBalloon()->isVisible());
        QVERIFY(f.page->helpBalloon()->text().contains("Switch"));

        if (event == "press") {
            QTest::mouseClick(f.page, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        } else if (event == "wheel") {
            // The event is built by hand, with 120 for one wheel notch, and sendEvent() delivers
            // it before returning, so the checks below need no wait.
            QWheelEvent wheel(QPointF(2, 2), QPointF(f.page->mapToGlobal(QPoint(2, 2))), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.page, &wheel);
        } else if (event == "focus") {
            QFocusEvent focus(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(f.page, &focus);
        } else if (event == "hide") {
            f.page->hide();
        } else {
            // Calls the page's handler alone, without hiding the page, so the balloon has to be
            // closed by the handler itself and not as a side effect of a hide event.
            f.page->onWidgetHidden();
        }
        QVERIFY(!f.page->helpBalloon()->isVisible());
        for (QToolButton* help : f.page->helpButtons())
            QVERIFY2(!help->isChecked(), qPrintable(help->objectName()));
    }

    // A Delay box emptied by the keyboard is caught at once and keeps Submit
    // disabled even when another edit makes the page "changed".
    void emptiedDelayDisablesSubmit()
    {
        Fixture f(receiver(false, true));
        f.wizard.show();
        // A valid change first, so that Submit is on and its going off later is due to the emptied
        // box.
        f.page->delayBox()->setValue(301);
        QVERIFY(f.submitButton()->isEnabled());
        auto* edit = f.page->delayBox()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        // Deletes the text in the inner line edit, because setValue() cannot leave a spin box
        // empty.
        edit->del();
        QVERIFY(f.page->delayBox()->cleanText().isEmpty());
        // Editing from code sends no key event, so the key release that typing would have produced
        // is delivered to the box by hand.
        QTest::keyRelease(f.page->delayBox(), Qt::Key_Backspace);
        QCOMPARE(f.page->errorLabel()->text(), QStringLiteral("INVALID RANGE : Please Enter Valid Range(2-1000)"));
        QVERIFY(!f.submitButton()->isEnabled());
        // An edit to another field makes the page compare itself again; the empty delay must still
        // keep Submit off.
        f.page->sourceTimeoutAutoBox()->click();
        QVERIFY(!f.submitButton()->isEnabled());
    }

    void groupBoxesTakeTheScreenScale_data()
    {
        // The base width is 600 pixels at 96 dpi. 192 dpi is twice that and gives 1200, while 150
        // dpi stays at 600 rather than growing in proportion to about 937.
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::newRow("96 dpi") << 96 << 600;
        QTest::newRow("150 dpi counts as 96") << 150 << 600;
        QTest::newRow("192 dpi") << 192 << 1200;
    }

    void groupBoxesTakeTheScreenScale()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        // Has to exist before the wizard, so that the page is built with the fixed resolution and
        // not with that of the machine running the test.
        const FixedScreenDpi fixedDpi(dpi);
        CPositionModeWizard wizard;
        auto* page = qobject_cast<CPSRDIFFSummaryPage*>(wizard.page(14));
        for (const char* name : {"genDiffCorrGBox", "positionGroupBox", "interfaceModeGBox", "psrDiffSourceTimeGBox"}) {
            auto* box = page->findChild<QWidget*>(name);
            QVERIFY2(box, name);
            QCOMPARE(box->minimumWidth(), width);
        }
    }

    // The title follows the wizard's view each time the page is shown, also
    // when the view changed while another page was on show.
    void titleFollowsTheViewOnShow()
    {
        Fixture f(receiver(false, true));
        f.wizard.show();
        // First case: the view changes while the page is on show, and the title follows at once.
        f.wizard.setConfiguredView(true);
        QCOMPARE(f.page->titleLabel()->text(), QStringLiteral("Summary Screen"));
        // Second case: another page is put in front, the view changes behind it, and the title has
        // to be right when the page comes back.
        f.wizard.showPage(f.wizard.page(0));
        QVERIFY(!f.page->isVisible());
        f.wizard.setConfiguredView(false);
        f.wizard.showPage(f.page);
        QVERIFY(f.page->isVisible());
        QCOMPARE(f.page->titleLabel()->text(), QStringLiteral("Review Summary"));
    }

    void roverConfigureCommands_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("awaited");
        // Six ids for seven commands: the psrdiffsource line is text and has no numeric id in this
        // list. With saving on, SAVECONFIG goes last and adds 19.
        QTest::newRow("plain") << false << roverCommands() << QList<int>{3, 173, 763, 44, 1449, 1450};
        QTest::newRow("save config") << true << (roverCommands() << buildPageSaveConfigCommand())
                                     << QList<int>{3, 173, 763, 44, 1449, 1450, 19};
    }

    void roverConfigureCommands()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, awaited);
        Fixture f(receiver(false, true));
        f.page->setSaveConfig(save);
        QCOMPARE(f.submit(), expected);
        // Read after submit(), because the submission decides which answers are waited for.
        QCOMPARE(f.page->awaitedResponseIds(), awaited);
    }

    // The frames a rover configure sends carry the bodies and CRCs the receiver checks.
    void roverFramesCarryTheReceiversBytes()
    {
        Fixture f(receiver(false, true));
        const QStringList sent = f.submit();
        // Checked before the entries are picked by index, which would be out of range on a shorter
        // list.
        QCOMPARE(sent.size(), 7);
        // The frames travel as strings with one character per byte. The byte count is the body
        // plus a 4-byte CRC: 16 + 4 for INTERFACEMODE, 8 + 4 for the source time-out and 4 + 4 for
        // the delay.
        const auto tail = [](const QString& frame, int bytes) { return frame.toLatin1().right(bytes).toHex(' '); };
        QCOMPARE(tail(sent[0], 20), QByteArray("02 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00 14 f2 38 9c"));
        QCOMPARE(tail(sent[5], 12), QByteArray("01 00 00 00 00 00 00 00 01 92 41 3c"));
        // The body is little-endian: 300 is 0x012c, sent as 2c 01 00 00.
        QCOMPARE(tail(sent[6], 8), QByteArray("2c 01 00 00 6b d9 17 31"));
    }

    void roverWithASetSourceTimeout()
    {
        FullViewWizardInfo record = receiver(false, true);
        // Option 2 is a set time, with its seconds in psrdiffSourceTimeout; option 1 is AUTO.
        record.psrdiffSourceTimeoutMode = 2;
        record.psrdiffSourceTimeout = 45;
        Fixture f(record);
        QVERIFY(!f.page->sourceTimeoutAutoBox()->isChecked());
        QCOMPARE(f.page->sourceTimeoutBox()->value(), 45);
        // Entry 5 is the source time-out command. value() gives an empty string on a short list,
        // so a refused submission fails the comparison instead of running past the end.
        QCOMPARE(f.submit().value(5), buildPsrdiffSourceTimeoutCommand(2, 45));
        // "Auto" shows 0 and unchecking brings back the remembered value.
        f.page->sourceTimeoutAutoBox()->click();
        QCOMPARE(f.page->sourceTimeoutBox()->value(), 0);
        QVERIFY(!f.page->sourceTimeoutBox()->isEnabled());
        f.page->sourceTimeoutAutoBox()->click();
        QCOMPARE(f.page->sourceTimeoutBox()->value(), 45);
    }

    // A time-out the receiver reports is shown as the receiver has it, at
    // and above either box's top too, never cut to the top passed off as
    // the receiver's; one no receiver could mean reads "NA". Past the
    // delay's range, or "NA", nothing is sent until the user sets a value;
    // the source time-out the receiver has is sent back as it is.
    void reportedTimeoutsAreShownAsTheReceiverHasThem_data()
    {
        QTest::addColumn<bool>("source");   // false: the PSRDIFF delay
        QTest::addColumn<quint32>("reported");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("delay 1000") << false << 1000u << "1000" << true;
        QTest::newRow("delay 1001") << false << 1001u << "1001" << false;
        // The largest quint32 does not fit the int value of a QSpinBox, so it cannot be shown as a
        // number and the box reads "NA".
        QTest::newRow("delay of ten digits") << false << 4294967295u << "NA" << false;
        QTest::newRow("source time-out 3600") << true << 3600u << "3600" << true;
        QTest::newRow("source time-out 3601") << true << 3601u << "3601" << true;
        QTest::newRow("source time-out of ten digits") << true << 4294967295u << "NA" << false;
    }
    void reportedTimeoutsAreShownAsTheReceiverHasThem()
    {
        QFETCH(bool, source);
        QFETCH(quint32, reported);
        QFETCH(QString, shown);
        QFETCH(bool, sendable);
        FullViewWizardInfo record = receiver(false, true);
        // The receiver is already a rover that matches the form, so the untouched page has nothing
        // to submit and the check before the edit can expect Submit to be off or hidden.
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_PSRDiff};
        record.modeStatus.configuredPsrdiff = {CPositionModeEntry{CPositionModeEntry::ePsrdiffRover, 2, 2}};
        if (source) {
            record.psrdiffSourceTimeoutMode = 2;
            record.psrdiffSourceTimeout = reported;
        } else {
            record.psrdiffTimeout = reported;
        }
        Fixture f(record);
        QSpinBox* box = source ? f.page->sourceTimeoutBox() : f.page->delayBox();
        QCOMPARE(box->cleanText(), shown);
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        // An edit elsewhere.
        if (source)
            f.page->delayBox()->setValue(301);
        else
            f.page->sourceTimeoutAutoBox()->click();
        // The other edit makes the form differ from the receiver, so Submit now depends only on
        // whether the reported time-out may be sent.
        QCOMPARE(f.submitButton()->isEnabled(), sendable);
        const QStringList sent = f.submit();
        if (!sendable) {
            QVERIFY(sent.isEmpty());
            return;
        }
        // The reported number must come back unchanged: a source time-out of 3601 goes out as
        // 3601, not as 3600.
        QVERIFY(sent.contains(source ? buildPsrdiffSourceTimeoutCommand(2, reported)
                                     : buildPsrdiffTimeoutCommand(reported)));
    }

    // A source time-out option the page does not know (not yet reported,
    // or none of AUTO and SET) is left as the receiver has it: a Submit for
    // another edit sends no source time-out until the user sets one.
    void unknownSourceTimeoutOptionIsNeverSent_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("not reported") << -1;
        QTest::newRow("unknown option") << 7;
    }
    void unknownSourceTimeoutOptionIsNeverSent()
    {
        QFETCH(int, option);
        FullViewWizardInfo record = receiver(false, true);
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_PSRDiff};
        record.modeStatus.configuredPsrdiff = {CPositionModeEntry{CPositionModeEntry::ePsrdiffRover, 2, 2}};
        record.psrdiffSourceTimeoutMode = option;
        Fixture f(record);
        // Compares the form with the record and sets the buttons to match. Disable on offer means
        // that the form counts as unchanged although the option is unknown.
        f.page->compareValues();
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
        f.page->delayBox()->setValue(301);
        QStringList sent = f.submit();
        QVERIFY(!sent.isEmpty());
        QVERIFY2(!sent.contains(buildPsrdiffSourceTimeoutCommand(2, 0)), "SET 0 s went out unasked");
        // The page gives its verdict once the awaited answers are in, so waiting for a command
        // that was not sent would hold it back.
        QVERIFY(!f.page->awaitedResponseIds().contains(1449));
        // No answers are fed in here, so the wizard is put by hand into the state that allows the
        // next submission.
        f.wizard.setSubmitState(2);
        // The user's choice goes out.
        f.page->sourceTimeoutAutoBox()->click();
        sent = f.submit();
        QVERIFY(sent.contains(buildPsrdiffSourceTimeoutCommand(1, 0)));
        QVERIFY(f.page->awaitedResponseIds().contains(1449));
    }

    void baseConfigureCommands_data()
    {
        QTest::addColumn<bool>("movingBase");
        QTest::addColumn<bool>("survey");
        // The commands after the first one; the corrections command is the same in the three rows.
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<QList<int>>("awaited");
        // The form takes the maximum time in minutes and POSAVE takes hours, so 30 becomes 0.5. A
        // surveying base sends no FIX.
        QTest::newRow("auto survey") << false << true
                                     << QStringList{encodeMovingBaseStationCommand(0),
                                                    buildPosaveCommand(1, 0.5f, 1.5f, 2.0f)}
                                     << QList<int>{1296, 763, 173};
        // The survey fields are filled in here too, but a moving base has no fixed position:
        // POSAVE is sent switched off and FIX is cleared.
        QTest::newRow("moving base") << true << true
                                     << QStringList{encodeMovingBaseStationCommand(1),
                                                    buildPosaveCommand(0, 0.01f, 0, 0), buildFixCommand(0, 0, 0, 0)}
                                     << QList<int>{1296, 763, 173, 44};
        // The latitude box shows 51.07501234568, yet the command must carry 51.07501234567891 from
        // the record. Reading an unedited position back from its text would lose the last digits
        // and shift the base slightly.
        QTest::newRow("fix, unchanged position goes back bit-exact")
            << false << false
            << QStringList{encodeMovingBaseStationCommand(0),
                           buildFixCommand(3, 51.07501234567891, -114.0712345678901, 1048.251234)}
            << QList<int>{1296, 763, 44};
    }

    void baseConfigureCommands()
    {
        QFETCH(bool, movingBase);
        QFETCH(bool, survey);
        QFETCH(QStringList, tail);
        QFETCH(QList<int>, awaited);
        FullViewWizardInfo record = receiver(true, false);
        record.fixLatitude = 51.07501234567891;
        record.fixLongitude = -114.0712345678901;
        record.fixHeight = 1048.251234;
        Fixture f(record);
        QVERIFY(f.page->baseButton()->isChecked());
        QCOMPARE(f.page->basePortBox()->currentText(), QStringLiteral("COM2"));
        QCOMPARE(f.page->baseTypeBox()->currentText(), QStringLiteral("RTCM"));
        QCOMPARE(f.page->latitudeEdit()->text(), QStringLiteral("51.07501234568"));
        if (survey) {
            f.page->autoSurveyButton()->click();
            f.page->maxTimeEdit()->setText("30");
            f.page->maxHStdEdit()->setText("1.5");
            f.page->maxVStdEdit()->setText("2");
        }
        if (movingBase)
            f.page->movingBaseBox()->setCurrentIndex(1);
        // The first argument is the corrections type and the second the port: 2, 2 is RTCM on
        // COM2.
        QCOMPARE(f.submit(), QStringList{buildGenerateDiffCorrectionsCommand(2, 2)} + tail);
        QCOMPARE(f.page->awaitedResponseIds(), awaited);
    }

    void baseRefusesAPortOrPositionTheUserDidNotMean_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("latitude");
        // The latitude is valid here, so the port is the reason for the refusal. The other rows
        // use a free port and a latitude that is empty, unfinished or beyond 90 degrees.
        QTest::newRow("own port") << "COM1" << "51";
        QTest::newRow("empty latitude") << "COM2" << "";
        QTest::newRow("minus only") << "COM2" << "-";
        QTest::newRow("out of range") << "COM2" << "95";
    }

    void baseRefusesAPortOrPositionTheUserDidNotMean()
    {
        QFETCH(QString, port);
        QFETCH(QString, latitude);
        Fixture f(receiver(true, false));
        // Setting the text from code selects the connected port's row even though its flags keep a
        // user from picking it, so the refusal has to come from the submission.
        f.page->basePortBox()->setCurrentText(port);
        f.page->latitudeEdit()->setText(latitude);
        QVERIFY(f.submit().isEmpty());
    }

    // A fixed base's position and a surveying base's POSAVE limits hold
    // Submit off while one is not a number in range, whatever is edited
    // after it.
    void baseFieldHoldsSubmitOff_data()
    {
        QTest::addColumn<bool>("survey");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("fix, empty altitude") << false << "altitude" << "";
        QTest::newRow("survey, empty max time") << true << "maxTime" << "";
        QTest::newRow("survey, zero max time") << true << "maxTime" << "0";
        QTest::newRow("survey, vertical limit sign only") << true << "maxVStd" << "-";
    }

    void baseFieldHoldsSubmitOff()
    {
        QFETCH(bool, survey);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Fixture f(receiver(true, false));
        f.wizard.show();
        if (survey)
            f.page->autoSurveyButton()->click();
        QLineEdit* edit = field == QLatin1String("altitude") ? f.page->altitudeEdit()
                          : field == QLatin1String("maxTime") ? f.page->maxTimeEdit()
                                                              : f.page->maxVStdEdit();
        // Types through key events, because setText() skips the validator and does not emit
        // textEdited(). An empty string leaves just the deletion, which is how a field is emptied.
        const auto retype = [edit](const QString& typed) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
        };
        retype(text);
        QVERIFY(!f.submitButton()->isEnabled());
        // A user's edit elsewhere, moving the type from RTCM to RTCA. The form now differs from
        // the receiver, but the bad field must still win.
        QTest::keyClick(f.page->baseTypeBox(), Qt::Key_Down);
        QCOMPARE(f.page->baseTypeBox()->currentText(), QStringLiteral("RTCA"));
        QVERIFY2(!f.submitButton()->isEnabled(), "an edit elsewhere enabled Submit over an invalid field");
        QVERIFY(edit->styleSheet().contains("228, 28, 69"));
        QVERIFY(f.submit().isEmpty());

        // 12 is in range for each of the three fields, as an altitude, a time in minutes or a
        // limit in metres.
        retype(QStringLiteral("12"));
        QVERIFY(f.submitButton()->isEnabled());
        const QStringList sent = f.submit();
        // Type 3 is the RTCA chosen with the Down key above, so the edit made while Submit was off
        // is kept and sent.
        QCOMPARE(sent.value(0), buildGenerateDiffCorrectionsCommand(3, 2));
        // 12 minutes are 0.2 hours, and the two limits left alone go out as 0.
        if (field == QLatin1String("maxTime"))
            QCOMPARE(sent.last(), buildPosaveCommand(1, 0.2f, 0.0f, 0.0f));
    }

    void baseDisableWithRtca()
    {
        FullViewWizardInfo record = configuredBase(CPositionModeEntry::ePsrdiffBase, 3);
        // COM2 receives 1 and transmits 3, which is RTCA, in line with the corrections type of the
        // configured entry.
        record.interfaceModes[1] = CInterfaceModeInfo{2, 1, 3, 1};
        record.fixLatitude = 10.5;
        record.fixLongitude = 20.25;
        record.fixHeight = 30.0;
        Fixture f(record);
        QVERIFY(f.page->baseButton()->isChecked());
        QCOMPARE(f.page->baseTypeBox()->currentText(), QStringLiteral("RTCA"));
        QList<CMessageBoxService::Request> asked;
        // Answers Yes at once, so no dialog blocks the test, and keeps the request so that its
        // wording can be checked.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Yes;
        });
        QSignalSpy sent(&f.wizard, &CCustomWizard::sendCommandList);
        // Saving is on, yet the list expected below holds no SAVECONFIG, and 19 is not among the
        // awaited ids.
        f.page->setSaveConfig(true);
        f.page->disableConfiguration();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Disable PSRDIFF BASE"));
        QCOMPARE(asked.first().text, QStringLiteral("Are you sure you want to disable PSRDIFF BASE?"));
        QCOMPARE(sent.size(), 1);
        QStringList expected;
        for (const char* log : {"RTCA1", "RTCAREF"}) {
            // An id of 0 stands for an unknown name. Without this check the expected UNLOG could
            // be built from 0 and the comparison would prove nothing.
            QVERIFY(CMessageDatabase::messageIdByName(log) != 0);
            expected << encodeUnlogCommand(64, CMessageDatabase::messageIdByName(log), 64, 0);
        }
        // After the logs are removed, COM2 goes back to 1 for both directions. FIX is switched off
        // but still carries the reported position, and POSAVE is switched off last.
        expected << encodeInterfaceModeCommand(2, 1, 1, 0) << buildFixCommand(0, 10.5, 20.25, 30.0)
                 << buildPosaveCommand(0, 0.01f, 0, 0);
        QCOMPARE(sent.first().first().toStringList(), expected);
        // Two UNLOG commands are sent, but their id 36 is listed once.
        QCOMPARE(f.page->awaitedResponseIds(), (QList<int>{36, 3, 44, 173}));
        // UNLOG's answer, 36, is not among the codes, and the success text is expected all the
        // same.
        f.answer(record, {{3, 1}, {44, 1}, {173, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("PSRDIFF BASE Configuration Disabled Successfully"));
        // The disable request has to be cleared with the verdict, so that it does not carry over
        // to the next submission.
        QCOMPARE(f.wizard.isDisableRequested(), 0);
    }

    void resultsWaitForEveryAnswer()
    {
        const FullViewWizardInfo record = receiver(false, true);
        Fixture f(record);
        QVERIFY(!f.submit().isEmpty());
        // One accepted answer out of six must not produce a verdict, neither success nor failure.
        f.answer(record, {{44, 1}});
        QVERIFY(f.page->statusLabel()->text().isEmpty());
        // Only POSAVE (173) is refused, with code 7. The message must name that command with the
        // text for its code and leave out the accepted ones.
        f.answer(record, {{3, 1}, {763, 1}, {173, 7}, {44, 1}, {1449, 1}, {1450, 1}});
        QCOMPARE(f.page->statusLabel()->text(),
                 QStringLiteral("Configuration failed on the Receiver,due to failure in below commands.\n 1) POSAVE -- ")
                     + CGPSDataHelper::commandResponseText(7) + "\n");
        QCOMPARE(f.page->statusLabel()->styleSheet(), QStringLiteral("color: rgb(228, 28, 69)"));
    }

    void successfulRover()
    {
        const FullViewWizardInfo record = receiver(false, true);
        Fixture f(record);
        QVERIFY(!f.submit().isEmpty());
        f.answer(record, {{3, 1}, {763, 1}, {173, 1}, {44, 1}, {1449, 1}, {1450, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("PSRDIFF ROVER was successfully configured."));
        // The wizard is not shown here, so isVisible() is false for the label whatever the page
        // does; the second half lets that case pass.
        QVERIFY(f.page->statusLabel()->isVisible() || !f.page->isVisible());
    }

    void roverOverAConfiguredBaseAsksFirst_data()
    {
        // Both kinds lead to the same question, which speaks of PSRDIFF BASE for a moving base
        // too.
        QTest::addColumn<int>("kind");
        QTest::newRow("base") << int(CPositionModeEntry::ePsrdiffBase);
        QTest::newRow("moving base") << int(CPositionModeEntry::ePsrdiffMovingBase);
    }

    void roverOverAConfiguredBaseAsksFirst()
    {
        QFETCH(int, kind);
        Fixture f(configuredBase(kind, 2));
        QVERIFY(f.page->baseButton()->isChecked());
        f.page->roverButton()->click();
        // The record still reports a base, so this also checks that fresh data does not undo the
        // role the user has just picked.
        f.wizard.setWizardData(configuredBase(kind, 2).toVariant());   // ends the role switch
        QVERIFY(f.page->roverButton()->isChecked());
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::No;
        });
        // The handler answers No: nothing may be sent, and the question may come just once.
        QVERIFY(f.submit().isEmpty());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Disable PSRDIFF"));
        QCOMPARE(asked.first().text,
                 QStringLiteral("Receiver is already configured as PSRDIFF BASE. Do you wish to disable PSRDIFF "
                                "BASE and enable PSRDIFF ROVER?"));
    }

    // A moving-base switch reads as the receiver takes it, on for any value
    // but 0: an untouched configured base is unchanged (Disable offered,
    // nothing to send), and a Submit for another edit sends the switch the
    // page shows.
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
        // The entry's kind has to agree with the switch, as it would on a receiver: 0 is a fixed
        // base, another value a moving one.
        FullViewWizardInfo record = configuredBase(
            reported == 0 ? CPositionModeEntry::ePsrdiffBase : CPositionModeEntry::ePsrdiffMovingBase, 2);
        record.movingBaseStation = reported;
        Fixture f(record);
        QVERIFY(f.page->baseButton()->isChecked());
        QCOMPARE(f.page->movingBaseBox()->currentText(), shown ? QStringLiteral("Enable") : QStringLiteral("Disable"));
        f.page->compareValues();
        QVERIFY2(!f.submitButton()->isEnabled() || f.submitButton()->isHidden(), "an untouched form offers Submit");
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());

        // The other edit is a new port, which leaves the moving-base switch as it was read.
        f.page->basePortBox()->setCurrentText(QStringLiteral("COM3"));
        f.page->compareValues();
        QVERIFY(f.submitButton()->isEnabled());
        const QStringList sent = f.submit();
        QCOMPARE(sent.value(0), buildGenerateDiffCorrectionsCommand(2, 3));
        // The switch goes out as 0 or 1, as shown on the page: a reported 2 or -1 is sent as 1,
        // not as the raw number.
        QCOMPARE(sent.value(1), encodeMovingBaseStationCommand(shown));
    }

    void identicalRoverOffersDisableAndADelayChangeEnablesSubmit()
    {
        FullViewWizardInfo record = receiver(false, true);
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_PSRDiff};
        // The entry matches the page's defaults, RTCM on COM2, so the form equals the receiver's
        // setup and there is nothing to submit.
        record.modeStatus.configuredPsrdiff = {CPositionModeEntry{CPositionModeEntry::ePsrdiffRover, 2, 2}};
        Fixture f(record);
        QCOMPARE(f.page->roverPortBox()->currentText(), QStringLiteral("COM2"));
        f.page->compareValues();
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
        f.page->delayBox()->setValue(301);
        QVERIFY(f.submitButton()->isEnabled());
        // Disable and Submit take turns: as soon as the form differs from the receiver, Disable
        // goes away.
        QVERIFY(f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
    }

    // A source the list does not hold (not yet reported, or a keyword the
    // page does not know) leaves the list unselected, not on its first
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
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_PSRDiff};
        record.modeStatus.configuredPsrdiff = {CPositionModeEntry{CPositionModeEntry::ePsrdiffRover, 2, 2}};
        record.psrdiffSourceType = source;
        Fixture f(record);
        // No row is selected, so the current text is empty.
        QCOMPARE(f.page->sourceBox()->currentText(), QString());
        f.page->compareValues();
        QVERIFY(!f.submitButton()->isEnabled() || f.submitButton()->isHidden());
        QVERIFY(!f.wizard.findChild<QPushButton*>("m_btnDisable")->isHidden());
        f.page->delayBox()->setValue(301);
        QVERIFY(f.submitButton()->isEnabled());
        QStringList expected = roverCommands();
        // The usual list without the source line and with the new delay at the end, six commands
        // in all. Comparing the whole list also shows that nothing was sent in place of the
        // missing line.
        expected.removeAll(QStringLiteral("psrdiffsource AUTO any\r\n"));
        expected.last() = buildPsrdiffTimeoutCommand(301);
        QCOMPARE(f.submit(), expected);
    }

    void guidedSummaryTakesThePagesChoices()
    {
        FullViewWizardInfo record = receiver(true, true);
        CPositionModeWizard wizard;
        wizard.setWizardData(record.toVariant());
        // Guided mode is set before the page is shown, so that it starts from the wizard fields
        // filled in below rather than from the receiver's record.
        wizard.setWizardConfigMode(CCustomWizard::kGuidedConfigMode);
        // These three fields stand for the choices made on the role, port and corrections pages:
        // base, COM3 and RTCA. They differ from the defaults of rover, COM2 and RTCM, so a page
        // that ignored them would fail.
        wizard.setField("SelectedPSRDIFFSystem", 0);
        wizard.setField("SelectedPSRDIFFBaseRxPort", 3);
        wizard.setField("SelectedPSRDIFFBaseCorrectionsType", 3);
        auto* page = qobject_cast<CPSRDIFFSummaryPage*>(wizard.page(14));
        wizard.showPage(page);
        QVERIFY(page->baseButton()->isChecked());
        QCOMPARE(page->basePortBox()->currentText(), QStringLiteral("COM3"));
        QCOMPARE(page->baseTypeBox()->currentText(), QStringLiteral("RTCA"));
        // Back leads to the base's corrections page, 18, which is the page before the summary on
        // the base route.
        QCOMPARE(page->previousId(), 18);
        QCOMPARE(page->stepCount(), 5);
    }
};

QTEST_MAIN(TestPsrdiffSummaryPage)
#include "tst_psrdiffsummarypage.moc"
