/*
 * Drives the SBAS pages of CPositionModeWizard through their own widgets and checks what the user
 * sees and which receiver commands leave the wizard. A typical test builds a record with
 * sbasReceiver(), shows it through a Fixture, edits the page and reads the command list that a spy
 * catches on sendCommandList. Answers travel the other way, as a changed record given to
 * setWizardData(), from which the page works out its verdict text and the submit state. Tests
 * index the command list by position: control at 0, cutoff at 1, delay at 2, then the save command
 * when saving is chosen.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <limits>

#include "CCommandHelpDialog.h"
#include "CGPSDataHelper.h"
#include "CHelpBalloonButtons.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPositionModeWizard.h"
#include "CSBASPages.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "FullViewWizardInfo.h"
#include "PrivateHome.h"
#include "ShippedCatalogue.h"

namespace {

using Codes = QMap<quint16, qint32>;

// The baseline record equals the page's own defaults (cutoff -5, delay 180), so a test changes
// only the field it is about. With configured true the record lists SBAS as running, and the page
// then compares the form with the record and offers Disable while they are equal.
FullViewWizardInfo sbasReceiver(bool configured)
{
    FullViewWizardInfo record;
    record.portName = QStringLiteral("COM1");
    record.sbasSystem = 1;
    record.sbasPrn = 0;
    record.sbasTestMode = 0;
    record.sbasElevationCutoff = -5.0f;
    // SET together with 180 s is deliberate: 180 is also the automatic value, so the mode cannot
    // be told from the delay alone.
    record.sbasTimeoutMode = CGPSDataHelper::SET;
    record.sbasTimeout = 180.0;
    if (configured)
        record.modeStatus.configuredModes << CGPSDataHelper::ePositionMode_SBAS;
    return record;
}

// A wizard showing the SBAS summary page for the record.
struct Fixture
{
    explicit Fixture(const FullViewWizardInfo& shown)
        : record(shown)
    {
        // The record has to be in the wizard before the page is shown, because the page fills its
        // widgets from it.
        wizard.setWizardData(record.toVariant());
        page = qobject_cast<CSBASSummaryPage*>(wizard.page(CSBASSummaryPage::kPageId));
        wizard.showPage(page);
        // Saving would append a fourth command and a fourth awaited answer; with it off, a
        // submission is three commands, the size several tests check.
        page->setSaveConfig(false);
        page->setAdvancedConfigVisible(true);
    }
    // The result is null when no push button has this object name, and callers use it without a
    // check, so the names here must match the wizard's object names exactly.
    QPushButton* button(const char* name) { return wizard.findChild<QPushButton*>(name); }
    // Submit as a user does: only through a Submit button on show and enabled.
    QStringList submit()
    {
        // isHidden() is asked rather than !isVisible(), because many tests never show the wizard
        // window and a child of an unshown window is not visible even when nothing has hidden it.
        QPushButton* submitButton = button("m_btnSubmit");
        if (submitButton->isHidden() || !submitButton->isEnabled())
            return {};
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        submitButton->click();
        // The list is the first argument of the first emission. Nothing sent gives an empty list,
        // so callers read entries with value(n), which then yields an empty string instead of an
        // out-of-range access.
        return sent.isEmpty() ? QStringList() : sent.first().first().toStringList();
    }
    // Replaces the PRN as typed: the edit and the text change both fire.
    void typePrn(const QString& text)
    {
        if (!wizard.isVisible())
            wizard.show();
        page->prnEdit()->selectAll();
        // The old text goes with a key press of its own, so an empty argument still leaves the
        // edit blank; the rows that test an empty PRN depend on this.
        QTest::keyClick(page->prnEdit(), Qt::Key_Delete);
        QTest::keyClicks(page->prnEdit(), text);
    }
    void answer(const Codes& codes)
    {
        // Each call starts from a copy of the first record with its responses reset, so answers
        // from an earlier call do not add up and the fixture's record stays as it was shown.
        FullViewWizardInfo next = record;
        next.resetCommandResponses();
        for (auto it = codes.begin(); it != codes.end(); ++it)
            next.setCommandResponse(it.key(), it.value());
        // The control command's answer is held in a second field of the record besides the
        // response map, and both have to agree.
        if (codes.contains(652))
            next.sbasControlResponse = codes.value(652);
        wizard.setWizardData(next.toVariant());
    }

    // The receiver state the page was first shown with. answer() copies it, and tests that need a
    // later state build their own record from it.
    FullViewWizardInfo record;
    CPositionModeWizard wizard;
    CSBASSummaryPage* page = nullptr;
};

// Cuts the bytes from offset 28 on out of a command string. The string carries binary data, one
// byte per character, which toLatin1() turns back into bytes; a command shorter than 28 characters
// gives an empty result.
QByteArray body(const QString& command, int length)
{
    return command.toLatin1().mid(28, length);
}

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data exists. initTestCase() runs once before them and cleanup() after each one.
class TestSbasPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // A member rather than a local of initTestCase(), so the loaded catalogue lives as long as the
    // tests do.
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
    }
    // Runs after a failed test too, so a message box handler that captured a test's local
    // variables by reference cannot be called by the next test.
    void cleanup() { CMessageBoxService::setHandler({}); }

    void systemPageStoresTheChosenSystem()
    {
        CPositionModeWizard wizard;
        auto* page = qobject_cast<CSBASSystemPage*>(wizard.page(CSBASSystemPage::kPageId));
        QVERIFY(page);
        QCOMPARE(page->systemBox()->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(page->field("SBASCONTROL").toInt(), 1);
        // toInt() would also succeed on a plain integer, so the stored type is checked apart: the
        // field has to hold the enum itself.
        QCOMPARE(page->field("SBASCONTROL").userType(), qMetaTypeId<SBAS_CONTROL_SYSTEM>());
        page->systemBox()->setCurrentText(QStringLiteral("EGNOS"));
        QCOMPARE(page->field("SBASCONTROL").toInt(), 4);
        QCOMPARE(page->stepNames(), (QMap<int, QString>{{1, "System"}, {2, "SBASControl Type"}, {3, "Review Summary"}}));
        QCOMPARE(page->currentStep(), 2);
        QCOMPARE(page->nextId(), 19);
        QCOMPARE(page->previousId(), 21);
        // Shown again after the wizard's field was set elsewhere: the field decides.
        wizard.showPage(page);
        // The box still reads EGNOS (4) at this point. Setting the field to 3 and showing the page
        // again must move the box to WAAS, not write the box's old choice back into the field.
        wizard.setField("SBASCONTROL", 3);
        wizard.showPage(page);
        QCOMPARE(page->systemBox()->currentText(), QStringLiteral("WAAS"));
    }

    void freshSummaryDefaults()
    {
        Fixture f(sbasReceiver(false));
        f.wizard.clearVisitedPages();
        // This wizard gets no record and its page is never shown, so the values below are those
        // the page is constructed with.
        CPositionModeWizard wizard;
        auto* page = qobject_cast<CSBASSummaryPage*>(wizard.page(CSBASSummaryPage::kPageId));
        QCOMPARE(page->cutoffBox()->value(), -5.0);
        QCOMPARE(page->timeoutBox()->value(), 180.0);
        QVERIFY(!page->timeoutAutoBox()->isChecked());
        // The delay box starts locked although Auto is clear. delaySetTo180StaysSet() covers the
        // other case, where a running receiver reports SET and the box is enabled.
        QVERIFY(!page->timeoutBox()->isEnabled());
        QCOMPARE(page->testModeBox()->currentText(), QStringLiteral("NONE"));
        QCOMPARE(page->systemBox()->currentText(), QStringLiteral("AUTO"));
        // The PRN has no default, so a new form cannot be submitted until the user enters one;
        // other tests type 0 for this reason.
        QVERIFY(page->prnEdit()->text().isEmpty());
        QCOMPARE(page->errorLabel()->text(), QStringLiteral(" Valid Range {120-138} and {183-187}"));
    }

    // One balloon at a time beside its button; the PRN help names the range
    // the PRN check accepts.
    void helpBalloonsExplainEachGroup_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("phrases");
        // The phrases are matched against the balloon's raw rich text, so their spaces have to be
        // written as &nbsp; just as the text has them.
        QTest::newRow("control") << "sbasControlHelpButton"
                                 << QStringList{"Range&nbsp;is&nbsp;0,120-138&nbsp;and&nbsp;183-187.",
                                                "Uses&nbsp;only&nbsp;QZSS&nbsp;SAIF&nbsp;signals.", "TestMode"};
        QTest::newRow("cutoff") << "sbasCutoffHelpButton"
                                << QStringList{"Range&nbsp;is&nbsp;-90&nbsp;to&nbsp;+90&nbsp;Degrees", "Angle"};
        QTest::newRow("timeout") << "sbasTimeOutHelpButton"
                                 << QStringList{"Range&nbsp;is&nbsp;2&nbsp;to&nbsp;1000&nbsp;secs.", "Delay"};
    }

    void helpBalloonsExplainEachGroup()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, phrases);
        Fixture f(sbasReceiver(true));
        f.wizard.show();
        QCOMPARE(f.page->help()->buttons().size(), 3);
        auto* help = f.page->findChild<QToolButton*>(button);
        // Picks a button that is not the one under test: the cutoff row takes the control button,
        // the other two rows take the cutoff button.
        auto* other = f.page->findChild<QToolButton*>(button == "sbasCutoffHelpButton" ? "sbasControlHelpButton"
                                                                                        : "sbasCutoffHelpButton");
        QVERIFY(help && other && help->isVisible());
        // The other balloon is opened first, so the check that its button is unchecked proves that
        // opening one closes the other.
        other->click();
        help->click();
        QVERIFY(!other->isChecked());
        CCommandHelpDialog* balloon = f.page->help()->balloon();
        // The balloon may need a turn of the event loop to appear, so its visibility is polled
        // rather than read once.
        QTRY_VERIFY(balloon->isVisible());
        for (const QString& phrase : phrases)
            QVERIFY2(balloon->text().contains(phrase), qPrintable(balloon->text()));
        // The balloon's left edge has to meet the button's right edge, both in screen coordinates.
        QCOMPARE(balloon->x(), help->mapToGlobal(QPoint(0, 0)).x() + help->width());
        const int centre = help->mapToGlobal(QPoint(0, 0)).y() + help->height() / 2;
        // Halving whole pixels can round either height down, hence the tolerance of one pixel: a
        // button 21 high at y 100 has its centre at 110, not 110.5.
        QVERIFY(qAbs(balloon->y() + balloon->height() / 2 - centre) <= 1);
    }

    // Wheel: balloon hidden, button kept; click, focus out, hiding the page:
    // balloon hidden and every button unchecked.
    void helpBalloonClosesOnPageEvents()
    {
        Fixture f(sbasReceiver(true));
        f.wizard.show();
        auto* help = f.page->findChild<QToolButton*>("sbasTimeOutHelpButton");
        // Brings the balloon up from either state. After the wheel event the button is still
        // checked, so one click would only uncheck it; it is released first and then clicked
        // again.
        const auto reopen = [&] {
            if (help->isChecked())
                help->click();
            help->click();
            QTRY_VERIFY(f.page->help()->balloon()->isVisible());
        };
        reopen();
        // An event made by hand for one wheel notch (120) over the page at (5, 5). It is sent
        // straight to the page, so its effect can be checked on the next line without waiting.
        QWheelEvent wheel(QPointF(5, 5), QPointF(f.page->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.page, &wheel);
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(help->isChecked());

        reopen();
        QTest::mouseClick(f.page, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(!help->isChecked());

        reopen();
        // Sending the event directly keeps the test independent of whether the window system ever
        // gave the page the focus.
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(f.page, &focusOut);
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(!help->isChecked());

        reopen();
        // Hiding has to be the last case, since the page is not shown again and reopen() needs the
        // balloon to become visible.
        f.page->hide();
        QVERIFY(!f.page->help()->balloon()->isVisible());
        QVERIFY(!help->isChecked());
    }

    void prnRange_data()
    {
        QTest::addColumn<QString>("prn");
        QTest::addColumn<bool>("accepted");
        // These are 0 and both ends of the two accepted ranges; the rejected rows hold the
        // neighbours 119, 139, 182 and 188.
        for (const char* ok : {"0", "120", "138", "183", "187"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << true;
        // Besides the neighbours, the rejected rows cover trailing letters, no text and a number
        // too large for 32 bits. The empty text gets a written row name so that it can be
        // recognised in the output.
        for (const char* bad : {"119", "139", "182", "188", "12a", "", "99999999999"})
            QTest::newRow(*bad ? bad : "empty") << QString::fromLatin1(bad) << false;
    }

    void prnRange()
    {
        QFETCH(QString, prn);
        QFETCH(bool, accepted);
        // SBAS is not configured here, so Submit depends on the PRN check and not on whether the
        // form differs from the receiver.
        FullViewWizardInfo record = sbasReceiver(false);
        record.sbasPrn = 131;
        Fixture f(record);
        // A line edit reports a change only when its text differs. Setting 125, which is in no
        // row, makes the next line a real change for each row, the empty one included.
        f.page->prnEdit()->setText(QStringLiteral("125"));
        f.page->prnEdit()->setText(prn);
        QCOMPARE(f.page->errorLabel()->isHidden(), accepted);
        QCOMPARE(f.button("m_btnSubmit")->isEnabled(), accepted);
    }

    // An invalid PRN holds Submit off whatever is edited after it, and the
    // wizard's own submit sends nothing while it stands; with SBAS on the
    // receiver too, where every other edit runs the comparison.
    void invalidPrnHoldsSubmitOff_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("prn");
        QTest::newRow("configured, 119") << true << "119";
        QTest::newRow("configured, empty") << true << "";
        QTest::newRow("not configured, 119") << false << "119";
        QTest::newRow("not configured, empty") << false << "";
    }

    void invalidPrnHoldsSubmitOff()
    {
        QFETCH(bool, configured);
        QFETCH(QString, prn);
        Fixture f(sbasReceiver(configured));
        f.typePrn(prn);
        QPushButton* submit = f.button("m_btnSubmit");
        QVERIFY(!submit->isEnabled());
        QVERIFY(!f.page->errorLabel()->isHidden());

        // Edits each of the other inputs in turn. With SBAS configured each one triggers a
        // comparison that finds a difference and would switch Submit on if the PRN were not
        // checked as well.
        f.page->cutoffBox()->setValue(12.0);
        f.page->timeoutBox()->setValue(250.0);
        QTest::keyClick(f.page->testModeBox(), Qt::Key_Down);
        QCOMPARE(f.page->testModeBox()->currentText(), QStringLiteral("ZEROTOTWO"));
        QVERIFY2(!submit->isEnabled(), "an edit elsewhere enabled Submit over the invalid PRN");
        QVERIFY(!f.page->errorLabel()->isHidden());

        // The wizard selecting the SBAS tab sets its buttons from the
        // receiver's state; that does not override the check either.
        f.wizard.setAvailableModes({CGPSDataHelper::ePositionMode_SBAS});
        QCOMPARE(f.wizard.currentPage(), static_cast<QWidget*>(f.page));
        QVERIFY(!submit->isEnabled());

        QSignalSpy sent(&f.wizard, &CCustomWizard::sendCommandList);
        // Calls the wizard directly, past the disabled button, to show that the page itself
        // refuses through confirmSubmit() and that nothing is emitted.
        f.wizard.submit();
        QCOMPARE(sent.size(), 0);
        QVERIFY(!f.page->confirmSubmit());

        // Once the PRN is one the receiver takes, the edits are submitted.
        f.typePrn(QStringLiteral("120"));
        QVERIFY(submit->isEnabled());
        const QStringList commands = f.submit();
        // The arguments are on, system 1 (AUTO), PRN 120 and test mode 1, the ZEROTOTWO chosen
        // above. So edits made while the PRN was invalid were kept, not dropped.
        QCOMPARE(commands.value(0), buildSbasControlCommand(1, 1, 120, 1));
        QCOMPARE(commands.value(1), buildSbasECutoffCommand(12.0f));
    }

    // With SBAS on, Disable follows the whole comparison: the receiver's PRN
    // typed back offers Disable only while nothing else differs.
    void receiversPrnOffersDisableOnlyWhenNothingElseDiffers()
    {
        FullViewWizardInfo record = sbasReceiver(true);
        record.sbasPrn = 131;
        Fixture f(record);
        // The cutoff is changed first, so when the PRN goes 131, 125, 131 the form still differs
        // by 12 against -5 and Submit must stay on. A check of the PRN alone would offer Disable
        // here.
        f.page->cutoffBox()->setValue(12.0);
        f.typePrn(QStringLiteral("125"));
        f.typePrn(QStringLiteral("131"));
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        QVERIFY(f.button("m_btnDisable")->isHidden());
        // Now the last difference is gone, and Submit gives way to Disable.
        f.page->cutoffBox()->setValue(-5.0);
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        QVERIFY(!f.button("m_btnCancel")->isEnabled());
    }

    // 180 s is the page's automatic value, yet a receiver that reports its
    // delay SET to 180 s runs SET: the page shows it so, offers Disable and
    // an unrelated edit keeps the mode.
    void delaySetTo180StaysSet()
    {
        Fixture f(sbasReceiver(true));
        QVERIFY(!f.page->timeoutAutoBox()->isChecked());
        QCOMPARE(f.page->timeoutBox()->value(), 180.0);
        QVERIFY(f.page->timeoutBox()->isEnabled());
        QVERIFY2(!f.button("m_btnDisable")->isHidden(), "the form equals the receiver's SET 180 s");
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        f.page->cutoffBox()->setValue(6.25);
        // Entry 2 is the delay command. Its mode must still be SET; deriving the mode from the
        // value 180 would send the automatic mode instead.
        QCOMPARE(f.submit().value(2), buildSbasTimeoutCommand(CGPSDataHelper::SET, 180.0));
    }

    // A cutoff or delay no receiver could mean (a corrupt record) shows as no
    // value, never as a bound of its box passed off as the receiver's, and
    // holds Submit off until the user sets one; untouched, it is no change,
    // so the receiver's SBAS can still be disabled.
    void reportedValuesThatAreNoNumbersShowAsNone_data()
    {
        QTest::addColumn<float>("cutoff");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("cutoffShown");
        QTest::addColumn<QString>("delayShown");
        const float nanF = std::numeric_limits<float>::quiet_NaN();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Each row spoils one value and leaves the other usable, so the test also shows that the
        // good one is still displayed and later sent unchanged.
        QTest::newRow("NaN cutoff") << nanF << 180.0 << "NA" << "180 Seconds";
        QTest::newRow("infinite cutoff") << std::numeric_limits<float>::infinity() << 180.0 << "NA" << "180 Seconds";
        // A finite number can be just as meaningless: 1e30 is far beyond 90 degrees and must not
        // be shown as +90. The 1e300 delay below is the same case for the other box.
        QTest::newRow("cutoff past the zenith") << 1e30f << 180.0 << "NA" << "180 Seconds";
        QTest::newRow("NaN delay") << 7.5f << nan << "7.5 Degrees" << "NA";
        QTest::newRow("infinite delay") << 7.5f << inf << "7.5 Degrees" << "NA";
        QTest::newRow("1e300 s delay") << 7.5f << 1e300 << "7.5 Degrees" << "NA";
    }
    void reportedValuesThatAreNoNumbersShowAsNone()
    {
        QFETCH(float, cutoff);
        QFETCH(double, delay);
        QFETCH(QString, cutoffShown);
        QFETCH(QString, delayShown);
        FullViewWizardInfo record = sbasReceiver(true);
        record.sbasElevationCutoff = cutoff;
        record.sbasTimeout = delay;
        Fixture f(record);
        QCOMPARE(f.page->cutoffBox()->text(), cutoffShown);
        QCOMPARE(f.page->timeoutBox()->text(), delayShown);
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        // The user's first step sets the lowest value, which Submit sends.
        QDoubleSpinBox* none = cutoffShown == "NA" ? f.page->cutoffBox() : f.page->timeoutBox();
        none->stepUp();
        QCOMPARE(none->text(), cutoffShown == "NA" ? QStringLiteral("-90 Degrees") : QStringLiteral("2 Seconds"));
        QVERIFY(f.button("m_btnDisable")->isHidden());
        const QStringList sent = f.submit();
        // In a row with a bad cutoff this expects -90 here and the receiver's 180 s below; in a
        // row with a bad delay it expects the receiver's 7.5 here and 2 s below.
        QCOMPARE(sent.value(1), buildSbasECutoffCommand(cutoffShown == "NA" ? -90.0f : 7.5f));
        QCOMPARE(sent.value(2), buildSbasTimeoutCommand(CGPSDataHelper::SET, delayShown == "NA" ? 2.0 : 180.0));
    }

    // Over a box that reads "NA" the user types as over any other: a value
    // below the box's range is never taken, so never sent.
    void typedValueBelowTheRangeIsNeverSent_data()
    {
        QTest::addColumn<bool>("cutoffNone");
        QTest::addColumn<QString>("typed");
        // Sent in the box's command; empty: Submit stays held.
        QTest::addColumn<QString>("sent");
        QTest::newRow("cutoff half a degree below") << true << "-90.5" << buildSbasECutoffCommand(-90.0f);
        // The last digit would take the value below -90 and is not accepted, so typing -91 leaves
        // -9, which is in range and is sent. In the row above, -90.5 ends as -90 in the same way.
        QTest::newRow("cutoff a degree below") << true << "-91" << buildSbasECutoffCommand(-9.0f);
        QTest::newRow("cutoff at the floor") << true << "-90" << buildSbasECutoffCommand(-90.0f);
        // A 1 may be the start of 10 or 100, yet on its own it is below the floor of 2. Submit
        // stays held, submit() returns an empty list and value(2) gives the empty string this row
        // expects.
        QTest::newRow("delay half a second below") << false << "1.5" << QString();
        QTest::newRow("delay a second below") << false << "1" << QString();
        QTest::newRow("delay at the floor") << false << "2" << buildSbasTimeoutCommand(CGPSDataHelper::SET, 2.0);
    }
    void typedValueBelowTheRangeIsNeverSent()
    {
        QFETCH(bool, cutoffNone);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        FullViewWizardInfo record = sbasReceiver(true);
        if (cutoffNone)
            record.sbasElevationCutoff = std::numeric_limits<float>::quiet_NaN();
        else
            record.sbasTimeout = std::numeric_limits<double>::quiet_NaN();
        Fixture f(record);
        QDoubleSpinBox* box = cutoffNone ? f.page->cutoffBox() : f.page->timeoutBox();
        QCOMPARE(box->text(), QStringLiteral("NA"));
        // Selecting the text first makes the keys replace NA instead of being added to it; Return
        // then commits what was typed.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        // A box that reads NA is let off the floor check, because it has no value for Submit to
        // send.
        QVERIFY2(box->value() >= (cutoffNone ? -90.0 : 2.0) || box->text() == QStringLiteral("NA"),
                 qPrintable(box->text()));
        QCOMPARE(f.submit().value(cutoffNone ? 1 : 2), sent);
    }

    void restoredFormCountsAsUnchanged()
    {
        FullViewWizardInfo record = sbasReceiver(true);
        // 7.5 and the 6.25 used below are exact in binary, so turning the record's float into the
        // box's double adds no rounding that could pass for an edit.
        record.sbasElevationCutoff = 7.5f;
        record.sbasTimeout = 300.25;
        Fixture f(record);
        QCOMPARE(f.page->cutoffBox()->value(), 7.5);
        QCOMPARE(f.page->cutoffBox()->text(), QStringLiteral("7.5 Degrees"));
        // The receiver's delay keeps its fraction.
        QCOMPARE(f.page->timeoutBox()->value(), 300.25);
        QCOMPARE(f.page->timeoutBox()->text(), QStringLiteral("300.25 Seconds"));
        QVERIFY(f.page->timeoutBox()->isEnabled());
        // Restored as the receiver has it, fraction included: Disable offered.
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        // Goes away from the receiver's value and back again: the buttons must follow the
        // comparison itself, not the mere fact that something was edited.
        f.page->cutoffBox()->setValue(6.25);
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        QVERIFY(f.button("m_btnDisable")->isHidden());
        f.page->cutoffBox()->setValue(7.5);
        QVERIFY(!f.button("m_btnSubmit")->isEnabled());
        QVERIFY(!f.button("m_btnDisable")->isHidden());
        f.page->cutoffBox()->setValue(6.25);
        const QStringList sent = f.submit();
        QCOMPARE(sent.value(1), buildSbasECutoffCommand(6.25f));
        // The delay was never touched, so it goes out with its mode and its quarter second intact,
        // although only the cutoff was edited.
        QCOMPARE(sent.value(2), buildSbasTimeoutCommand(2, 300.25));
    }

    void defaultCommands_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("save");
        QTest::newRow("set 180") << false << false;
        QTest::newRow("auto, saved") << true << true;
    }

    void defaultCommands()
    {
        QFETCH(bool, automatic);
        QFETCH(bool, save);
        Fixture f(sbasReceiver(false));
        // The defaults as they stand, with the PRN a user has to enter.
        f.typePrn(QStringLiteral("0"));
        if (automatic) {
            f.page->timeoutAutoBox()->click();
            QVERIFY(f.page->timeoutAutoBox()->isChecked());
        }
        f.page->setSaveConfig(save);
        const QStringList sent = f.submit();
        // Even with Auto ticked the delay command carries 180; only its mode changes, from 2 to 1.
        QStringList expected{buildSbasControlCommand(1, 1, 0, 0), buildSbasECutoffCommand(-5.0f),
                             buildSbasTimeoutCommand(automatic ? 1 : 2, 180.0)};
        // The answer ids stand in the same order as the commands: 652 for control, 1000 for
        // cutoff, 1001 for delay and 19 for save. The page must wait for the save answer only when
        // it sent that command.
        QList<int> awaited{652, 1000, 1001};
        if (save) {
            expected << buildSaveConfigCommand();
            awaited << 19;
        }
        QCOMPARE(sent, expected);
        QCOMPARE(f.page->awaitedResponseIds(), awaited);
        // The comparison above uses the same encoders as the page, so an error in them would go
        // unnoticed there. These lines pin the bytes themselves: four 32-bit values, low byte
        // first, here 1, 1, 0, 0.
        QCOMPARE(body(sent[0], 16), QByteArray::fromHex("01000000010000000000000000000000"));
        // As an IEEE single, -5.0 is 0xC0A00000, stored low byte first.
        QCOMPARE(body(sent[1], 4), QByteArray::fromHex("0000a0c0"));
        // The mode is a 32-bit value, followed by two doubles: 180.0, which is 0x4066800000000000
        // stored low byte first, and 0.0.
        QCOMPARE(body(sent[2], 20), QByteArray::fromHex(automatic ? "01000000" "0000000000806640" "0000000000000000"
                                                                  : "02000000" "0000000000806640" "0000000000000000"));
    }

    void manualDelayIsSentUnlessAuto()
    {
        FullViewWizardInfo record = sbasReceiver(false);
        record.sbasTimeoutMode = CGPSDataHelper::AUTO_SBASTimeOut;
        Fixture f(record);
        QVERIFY(f.page->timeoutAutoBox()->isChecked());
        f.page->timeoutAutoBox()->click();   // unchecked: no manual value yet, so the minimum
        // The record came in automatic mode, so its 180 is not taken over as a manual choice when
        // Auto is cleared.
        QCOMPARE(f.page->timeoutBox()->value(), 2.0);
        f.page->timeoutBox()->setValue(300.5);
        QCOMPARE(f.submit().value(2), buildSbasTimeoutCommand(2, 300.5));
    }

    void verdicts_data()
    {
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("success");
        QTest::newRow("all ok") << Codes{{652, 1}, {1000, 1}, {1001, 1}}
                                << QStringLiteral("SBAS Configuration done Successfully") << true;
        // Control succeeded and only the cutoff was refused, so the text says the main settings
        // were taken and numbers just the failed command.
        QTest::newRow("cutoff failed")
            << Codes{{652, 1}, {1000, 2}, {1001, 1}}
            << QStringLiteral("The receiver took the main settings, but the below advance configuration commands "
                              "failed.\n1) SBASECUTOFF -- %1\n")
                   .arg(CGPSDataHelper::commandResponseText(2))
            << false;
        // A refused control command changes the headline to a failure of the whole configuration.
        // Numbering counts failures, not commands: the delay is third in the list but is shown as
        // 2).
        QTest::newRow("control and timeout failed")
            << Codes{{652, 2}, {1000, 1}, {1001, 6}}
            << QStringLiteral("Configuration failed on the Receiver,due to failure in below commands.\n"
                              "1) SBASCONTROL -- %1\n2) SBASTIMEOUT -- %2\n")
                   .arg(CGPSDataHelper::commandResponseText(2), CGPSDataHelper::commandResponseText(6))
            << false;
    }

    void verdicts()
    {
        QFETCH(Codes, codes);
        QFETCH(QString, text);
        QFETCH(bool, success);
        Fixture f(sbasReceiver(false));
        f.page->prnEdit()->setText(QStringLiteral("0"));
        QCOMPARE(f.submit().size(), 3);
        // Answers still outstanding: no verdict yet.
        Codes partial = codes;
        // insert() replaces the row's code for 1001, and -1 marks an answer that has not come in.
        // One such entry is enough to hold back the verdict and keep the submit state at 1.
        partial.insert(1001, -1);
        f.answer(partial);
        QVERIFY(f.page->statusLabel()->isHidden());
        QCOMPARE(f.wizard.submitState(), 1);
        f.answer(codes);
        QVERIFY(!f.page->statusLabel()->isHidden());
        QCOMPARE(f.page->statusLabel()->text(), text);
        // Success is written in the theme's tile colour and failure in a fixed red; the comparison
        // is with the exact style sheet text, spaces included.
        const QColor colour = success ? CTheme::tileBackground() : QColor(228, 28, 69);
        QCOMPARE(f.page->statusLabel()->styleSheet(),
                 QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
        QCOMPARE(f.wizard.submitState(), 2);
    }

    // A submission the tile counts is judged by the tile's verdict alone: the
    // answers of an earlier submission in the record give none, and the
    // verdict, once in, is shown once; a lost link is said first.
    void trackedSubmissionWaitsForTheTilesVerdict_data()
    {
        QTest::addColumn<bool>("linkLost");
        QTest::newRow("refused") << false;
        QTest::newRow("link lost") << true;
    }

    void trackedSubmissionWaitsForTheTilesVerdict()
    {
        QFETCH(bool, linkLost);
        FullViewWizardInfo shown = sbasReceiver(false);
        // Equal counters mean that no submission is waiting for a verdict when the page is first
        // shown.
        shown.submissionsSent = 4;
        shown.submissionsJudged = 4;
        Fixture f(shown);
        f.page->prnEdit()->setText(QStringLiteral("0"));
        QSignalSpy verdicts(f.page, SIGNAL(configurationComplete()));
        QCOMPARE(f.submit().size(), 3);
        FullViewWizardInfo next = shown;
        // Sent is now 5 against 4 judged, so one submission is open. The three codes of 1 below
        // would be a full success if the page went by the answers alone.
        next.submissionsSent = 5;
        for (quint16 id : {quint16(652), quint16(1000), quint16(1001)})
            next.setCommandResponse(id, 1);   // the earlier submission's answers
        f.wizard.setWizardData(next.toVariant());
        QVERIFY(f.page->statusLabel()->isHidden());
        QCOMPARE(f.wizard.submitState(), 1);

        // Judged catches up with sent, and only this lets the page read the outcome. One command
        // fails in both rows, either through the link or with code 6.
        next.submissionsJudged = 5;
        next.submissionLinkLost = linkLost;
        if (linkLost) {
            next.setCommandVerdict(1000, SubmissionOutcome::LinkLost);
        } else {
            next.setCommandResponse(1000, 6);
        }
        f.wizard.setWizardData(next.toVariant());
        QVERIFY(!f.page->statusLabel()->isHidden());
        const QString line = QStringLiteral("1) SBASECUTOFF -- %1\n")
                                 .arg(linkLost ? CSubmissionTracker::linkLostText()
                                               : CGPSDataHelper::commandResponseText(6));
        // The list line has the same form in both rows; only the headline differs, and a lost link
        // takes the place of the usual sentence.
        QCOMPARE(f.page->statusLabel()->text(),
                 (linkLost ? CSubmissionTracker::linkLostText() + "\n"
                           : QStringLiteral("The receiver took the main settings, but the below advance "
                                            "configuration commands failed.\n"))
                     + line);
        QCOMPARE(verdicts.size(), 1);
        // Puts the state back to sending and delivers the same record once more. The count must
        // stay at 1, because submission 5 has already had its verdict shown.
        f.wizard.setSubmitState(1);   // a record while the wizard still counts as sending
        f.wizard.setWizardData(next.toVariant());
        QCOMPARE(verdicts.size(), 1);
    }

    void editAfterASubmissionComparesWithTheReceiversNewState()
    {
        Fixture f(sbasReceiver(false));
        f.page->prnEdit()->setText(QStringLiteral("0"));
        QCOMPARE(f.submit().size(), 3);
        f.answer({{652, 1}, {1000, 1}, {1001, 1}});
        QCOMPARE(f.wizard.submitState(), 2);
        // The receiver now reports SBAS on; the page was not shown again.
        FullViewWizardInfo on = sbasReceiver(true);
        f.wizard.setWizardData(on.toVariant());
        // Submit state 2 ends the submission, so this edit alone has to bring Submit back,
        // measured against the record that just arrived.
        f.page->cutoffBox()->setValue(6.25);
        QVERIFY(f.button("m_btnSubmit")->isEnabled());
        QCOMPARE(f.submit().value(1), buildSbasECutoffCommand(6.25f));
    }

    // The next Submit clears an old failure at once, before its own answers.
    void nextSubmitClearsTheOldFailure()
    {
        Fixture f(sbasReceiver(false));
        f.page->prnEdit()->setText(QStringLiteral("0"));
        QCOMPARE(f.submit().size(), 3);
        f.answer({{652, 1}, {1000, 2}, {1001, 1}});
        QVERIFY(!f.page->statusLabel()->isHidden());
        QCOMPARE(f.wizard.submitState(), 2);
        QVERIFY(!f.page->statusLabel()->isHidden());
        // No field is edited in between: after a failure the same form can be sent again. No
        // answer follows either, so the label can only have been cleared by the Submit itself.
        QVERIFY(!f.submit().isEmpty());
        QVERIFY2(f.page->statusLabel()->isHidden(), "the old failure went with the new Submit");
    }

    void loaderTimeoutListsUnansweredCommands()
    {
        Fixture f(sbasReceiver(false));
        f.page->prnEdit()->setText(QStringLiteral("0"));
        f.submit();
        f.answer({{652, 1}, {1000, -1}, {1001, -1}});
        // Calls the timeout handler directly instead of waiting for the loader. The two entries
        // still at -1 become failures, while the accepted control command decides the headline.
        f.page->updateCommandSubmissionStateOnLoaderTimeout();
        // Only the start of the text is compared, so whatever follows the second entry is left
        // open.
        QVERIFY(f.page->statusLabel()->text().startsWith(
            "The receiver took the main settings, but the below advance configuration commands failed.\n"
            "1) SBASECUTOFF -- No answer from the receiver\n2) SBASTIMEOUT -- No answer from the receiver"));
        QCOMPARE(f.wizard.submitState(), 2);
    }

    void disableAsksAndSendsOnlyControl()
    {
        Fixture f(sbasReceiver(true));
        QStringList titles;
        // Stands in for the dialog, which would otherwise block the test. It records the title and
        // text and answers Yes, so the disable goes ahead.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            titles << request.title << request.text;
            return QMessageBox::Yes;
        });
        QSignalSpy sent(&f.wizard, &CCustomWizard::sendCommandList);
        f.wizard.disable();
        QCOMPARE(titles, (QStringList{"Disable SBAS", "Are you sure you want to disable SBAS?"}));
        QCOMPARE(sent.size(), 1);
        // The first argument is 0 for off. The cutoff and delay commands are left out, which is
        // why the single answer 652 below is enough for a verdict.
        QCOMPARE(sent.first().first().toStringList(), QStringList{buildSbasControlCommand(0, 1, 0, 0)});
        f.answer({{652, 1}});
        QCOMPARE(f.page->statusLabel()->text(), QStringLiteral("SBAS Configuration Disabled Successfully"));
        // The request has to be cleared with the verdict, or the next Submit would be taken for
        // another disable.
        QCOMPARE(f.wizard.isDisableRequested(), 0);
    }

    // A disable cut off by the lost link says so and is over: the next
    // Submit of an edited form sends SBAS on, not another disable.
    void disableCutOffByTheLostLinkEnds()
    {
        Fixture f(sbasReceiver(true));
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        f.wizard.disable();
        CMessageBoxService::setHandler({});
        FullViewWizardInfo lost = f.record;
        lost.resetCommandResponses();
        // The control command is the only one a disable sends, so its lost link ends the whole
        // request.
        lost.setCommandVerdict(652, SubmissionOutcome::LinkLost);
        f.wizard.setWizardData(lost.toVariant());
        QCOMPARE(f.page->statusLabel()->text(),
                 QStringLiteral("Configuration failed on the Receiver,due to failure in below commands.\n1) SBASCONTROL -- ")
                     + CSubmissionTracker::linkLostText() + QLatin1Char('\n'));
        QCOMPARE(f.wizard.isDisableRequested(), 0);
        f.page->cutoffBox()->setValue(7.0);
        const QStringList sent = f.submit();
        QCOMPARE(sent.size(), 3);
        // The first four bytes are the on/off value, low byte first: 1 here, where a disable would
        // carry 0. Together with the size of 3 this shows a normal submission.
        QCOMPARE(body(sent.first(), 4).toHex(), QByteArray("01000000"));
    }
};

// Supplies main() with the application object that the widgets need. The generated moc source is
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestSbasPages)
#include "tst_pppsbas_sbaspages.moc"
