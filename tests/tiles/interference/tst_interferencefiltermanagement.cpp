/*
 * Drives the full interference view the way a user and a receiver would, and checks the filter
 * commands that come out and the texts, menus and dialogs shown. Most tests build a FilterView,
 * push receiver state into it through the view's slots, act through a row button, the mouse
 * position, the dialog or the wizard, then inspect the recorded command frames. Answers are
 * simulated by emitting the view's own error-message signal, where "OK" means success and other
 * text is a refusal. The order matters: filter bank, filter status and hover position must be set
 * before the dialog is opened, since it chooses its signal, filter kind and frequency from them.
 */
#include <QtTest>

#include <cstring>

#include <QAction>
#include <QMenu>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "CAcceptableFilterRanges.h"
#include "CApplyFilterDialog.h"
#include "CApplyFilterWizard.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceFilterWizards.h"
#include "CTimeScale.h"
#include "InterferenceFullView.h"
#include "InterferencePlot.h"

using H = CGPSDataHelper;

namespace {

// mode (type), frequency, filter id, switch, frequency value, -, band width.
Filter filter(int mode, int frequency, int id, float value, float bandWidth = 0.0f)
{
    Filter f;
    f.type = mode;
    f.frequency = frequency;
    f.filterId = id;
    f.filterSwitch = H::eEnable;
    // The first value is the notch centre for mode 0 and the cut-off frequency for mode 1; the
    // band width goes into the third value.
    f.first = value;
    f.third = bandWidth;
    return f;
}

// Strips the 28 bytes in front of the body and the 4 behind it, 32 in all. The 56-byte notch frame
// checked below therefore leaves a 24-byte body.
QByteArray bodyOf(const QByteArray& frame)
{
    return frame.mid(28, frame.size() - 32);
}

// Reads the message id from bytes 4 and 5, low byte first. There is no length check, so the frame
// must hold at least 6 bytes.
quint16 idOf(const QByteArray& frame)
{
    return qFromLittleEndian<quint16>(frame.constData() + 4);
}

// A full view of band L1 with the given filters, recording its commands.
struct FilterView
{
    // The band has to suit the filters passed in; callers with filters on other bands derive it
    // with bandOfFrequency.
    explicit FilterView(const QList<Filter>& filters = {}, int band = H::eL1Band)
        : view(1920, nullptr)
    {
        view.setBand(band);
        view.onDetailedFilterData(filters);
        // Connected after the filters are loaded, so the list holds commands caused by the test's
        // own actions. The command is a QString carrying one byte per character, and toLatin1
        // turns it back into raw bytes.
        QObject::connect(&view, &InterferenceFullView::sendFilterCommand, &view,
                         [this](QString& command) { sent << command.toLatin1(); });
    }
    InterferenceFullView view;
    QList<QByteArray> sent;
};

} // namespace

// Adding, editing and switching off filters from the full view.
class TestInterferenceFilterManagement : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test function, so the meta types are registered
    // before any view exists.
    void initTestCase() { registerInterferenceMetaTypes(); }

    // Remove (button "2") switches a filter off; Enable (button "3") of a
    // disabled filter sends the same command with the switch on.
    void rowButtonsSendTheFilterSwitch_data()
    {
        // The body column is the expected message with the switch off. Programmable filters use
        // message 2000 with a 24-byte body and the switch at byte 8; the fixed band-pass, marked
        // by filter id -1, uses message 1999 with a 12-byte body and the switch at byte 4.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("filterId");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("bandWidth");
        QTest::addColumn<int>("messageId");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("switchOffset");
        QTest::newRow("notch on GPS L1, PF1")
            << 0 << int(H::eGPSL1) << 1 << 1575.0f << 0.5f << 2000
            << QByteArray::fromHex("00000000010000000000000000000000" "00E0C4440000003F") << 8;
        QTest::newRow("fixed band-pass of GPS L5") << 1 << int(H::eGPSL5) << -1 << 1176.0f << 0.0f << 1999
                                                   << QByteArray::fromHex("050000000000000000009344") << 4;
        QTest::newRow("programmable band-pass on Galileo E1, PF0")
            << 1 << int(H::eGALILEOE1) << 0 << 1580.0f << 0.0f << 2000
            << QByteArray::fromHex("07000000000000000000000001000000" "0080C54400000000") << 8;
    }
    void rowButtonsSendTheFilterSwitch()
    {
        QFETCH(int, mode);
        QFETCH(int, frequency);
        QFETCH(int, filterId);
        QFETCH(float, value);
        QFETCH(float, bandWidth);
        QFETCH(int, messageId);
        QFETCH(QByteArray, body);
        QFETCH(int, switchOffset);
        const Filter f = filter(mode, frequency, filterId, value, bandWidth);
        FilterView rig({f}, H::bandOfFrequency(frequency));
        // Rows are addressed by the key derived from the filter itself, so the view has to find
        // the same filter again among those it was given.
        rig.view.onFilterClicked(InterferenceFullView::filterKey(f), QStringLiteral("2"));
        // The count is compared first because a failing QCOMPARE returns from the test, which
        // keeps first() from being called on an empty list.
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(int(idOf(rig.sent.first())), messageId);
        QCOMPARE(bodyOf(rig.sent.first()).toHex(), body.toHex());

        // A separate view holds the same filter already switched off, since Enable applies to a
        // disabled filter.
        Filter disabled = f;
        disabled.filterSwitch = H::eDisable;
        FilterView off({disabled}, H::bandOfFrequency(frequency));
        off.view.onFilterClicked(InterferenceFullView::filterKey(disabled), QStringLiteral("3"));
        QCOMPARE(off.sent.size(), 1);
        QCOMPARE(int(idOf(off.sent.first())), messageId);
        QByteArray on = body;
        // Enabling may differ from removing in this one byte. For the notch, byte 8 turns from 0
        // to 1 and the other 23 bytes have to stay as they were.
        on[switchOffset] = 1;
        QCOMPARE(bodyOf(off.sent.first()).toHex(), on.toHex());
    }

    // Calls disableFilter directly on a view that was given no filters, so the command must be
    // built from the argument alone.
    void notchSwitchOffIsTheWholeFrame()
    {
        FilterView rig;
        rig.view.disableFilter(filter(0, H::eGPSL1, 1, 1575.0f, 0.5f));
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent.first().size(), 56);
        // bodyOf cuts off these last four bytes, so they are compared here. The size of 56 is 28
        // leading bytes, a 24-byte body and these 4.
        QCOMPARE(rig.sent.first().right(4).toHex(), QByteArray("1c2cdaf7"));
    }

    // Three clicks that must be ignored: a known row with an unknown button, an unknown key, and a
    // known key in lower case, which shows that keys are matched case-sensitively.
    void unknownRowButtonsAndKeysDoNothing()
    {
        const Filter notch = filter(0, H::eGPSL1, 1, 1575.0f, 0.5f);
        FilterView rig({notch});
        rig.view.onFilterClicked(InterferenceFullView::filterKey(notch), QStringLiteral("4"));
        rig.view.onFilterClicked(QStringLiteral("FI0"), QStringLiteral("2"));
        rig.view.onFilterClicked(InterferenceFullView::filterKey(notch).toLower(), QStringLiteral("2"));
        QVERIFY(rig.sent.isEmpty());
        QVERIFY(!rig.view.findChild<CApplyFilterWizard*>());
        // Edit opens a wizard host for the filter, parented to the view.
        rig.view.onFilterClicked(InterferenceFullView::filterKey(notch), QStringLiteral("1"));
        QVERIFY(rig.view.findChild<CApplyFilterWizard*>());
        // Opening the editor changes nothing on the receiver; a command is sent when the wizard is
        // finished.
        QVERIFY(rig.sent.isEmpty());
    }

    // Several signals can cover the same frequency within a band, so the rows fix which one wins.
    // At 1570 in band 1 it is GPS L1 although BeiDou B1 is a candidate too. A result of -1 means
    // no signal matches.
    void signalAtAFrequency_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("signal");
        QTest::newRow("L1 1570 is GPS L1, not BeiDou B1") << 1570.0 << 1 << int(H::eGPSL1);
        QTest::newRow("L1 1600 is GLONASS L1") << 1600.0 << 1 << int(H::eGLONASSL1);
        QTest::newRow("L1 1555 is BeiDou B1") << 1555.0 << 1 << int(H::eBEIDOUB1);
        QTest::newRow("L1 1520 reaches the L-band row") << 1520.0 << 1 << int(H::eLBAND);
        QTest::newRow("L2 1236 is GPS L2, not GLONASS L2") << 1236.0 << 2 << int(H::eGPSL2);
        QTest::newRow("range ends are included") << 1587.5 << 1 << int(H::eGPSL1);
        QTest::newRow("L5 1210 is Galileo E5b") << 1210.0 << 5 << int(H::eGALILEOE5B);
        QTest::newRow("L3 has no row") << 1575.0 << 3 << -1;
        QTest::newRow("nothing above L-band") << 1700.0 << 7 << -1;
    }
    void signalAtAFrequency()
    {
        QFETCH(double, frequency);
        QFETCH(int, band);
        QFETCH(int, signal);
        QCOMPARE(InterferenceFullView::frequencyAtPosition(frequency, band), signal);
    }

    // The filter is picked by its distance from the mouse, not by its place in the list: the
    // wanted GPS notch is the second of the two.
    void removeAtTheMouseSwitchesOffTheFilterThere()
    {
        FilterView rig({filter(0, H::eGLONASSL1, 0, 1602.0f, 0.5f), filter(0, H::eGPSL1, 1, 1575.0f, 0.5f)});
        // 1575.42 lies 0.42 from the notch centre, more than half of its 0.5 width, so the pick
        // has to reach beyond the notch's own band.
        rig.view.onGraphHovered(QPoint(10, 10), 1575.42, -120.0, true, true);
        rig.view.removeFilterAtPos();
        QCOMPARE(rig.sent.size(), 1);
        // These are the leading eight bytes of the GPS L1, PF1 body in the row-button data. The
        // GLONASS notch, on PF0, would give different ones.
        QCOMPARE(bodyOf(rig.sent.first()).left(8).toHex(), QByteArray("0000000001000000"));
        // Away from every filter nothing is sent.
        rig.view.onGraphHovered(QPoint(10, 10), 1700.0, -120.0, true, true);
        rig.view.removeFilterAtPos();
        // The count is still the one from the first removal, so the second call sent nothing.
        QCOMPARE(rig.sent.size(), 1);
    }

    // Covers when the menu may open, which actions are enabled, and that one click leaves one
    // menu.
    void filterMenuOffersEditAndRemoveOnlyOnThePostFilteredGraph()
    {
        FilterView rig;
        rig.view.setDeviceInfo(InterferenceFullView::kConnectionFilePlayback, 0);
        rig.view.onCustomContextMenuRequested(QPoint(20, 20));
        QVERIFY2(!rig.view.filterMenu(), "a played-back file opens no filter menu");

        // Any connection other than file playback will do here; the menu then opens for the same
        // click position.
        rig.view.setDeviceInfo(2, 0);
        rig.view.onCustomContextMenuRequested(QPoint(20, 20));
        QMenu* menu = rig.view.filterMenu();
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Add Filter"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Edit Filter"));
        QCOMPARE(actions.at(2)->text(), QStringLiteral("Remove Filter"));
        // No hover over the post-filtered graph was reported to this view, so adding is possible
        // while Edit and Remove stay disabled.
        QVERIFY(actions.at(0)->isEnabled());
        QVERIFY(!actions.at(1)->isEnabled());
        QVERIFY(!actions.at(2)->isEnabled());
        QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
        // The second report of the same click opens no second menu.
        rig.view.onCustomContextMenuRequested(QPoint(20, 20));
        // Counts the view's QMenu children, so a second menu would be noticed even if filterMenu()
        // still returned the first.
        QCOMPARE(rig.view.findChildren<QMenu*>().size(), 1);
        menu->close();
        // With WA_DeleteOnClose, Qt deletes the menu later from the event loop, so the check has
        // to poll. The menu pointer must not be used after the close.
        QTRY_VERIFY(!rig.view.filterMenu());
    }

    // The dialog object is kept and shown again. If each opening connected its signal anew, one
    // Apply would send two commands, so the test opens it twice and counts.
    void dialogOpenedTwiceSendsOneCommand()
    {
        FilterView rig;
        rig.view.showApplyFilterDialog();
        CApplyFilterDialog* dialog = rig.view.filterDialog();
        QVERIFY(dialog);
        // With PF0 free the dialog opens on the notch filter.
        QVERIFY(dialog->notchButton()->isChecked());
        dialog->hide();
        rig.view.showApplyFilterDialog();
        QCOMPARE(rig.view.filterDialog(), dialog);
        QString command = QStringLiteral("command");
        // Emits the dialog's signal directly, so the test depends on the forwarding alone and not
        // on valid entries.
        emit dialog->sendCommand(command);
        QCOMPARE(rig.sent.size(), 1);
        dialog->hide();
    }

    // The dialog opened from the view: Apply follows the chosen filter kind
    // only, and whenever it is disabled a visible red text says why.
    void dialogAppliesOnlyValidEntriesAndSaysWhyNot_data()
    {
        // pf0 and pf1 are the switch states of the two programmable filters, where 1 means in use.
        // The notch column tells which kind the dialog should open on: with PF0 taken it falls
        // back to band-pass.
        QTest::addColumn<double>("hovered");
        QTest::addColumn<int>("pf0");
        QTest::addColumn<int>("pf1");
        QTest::addColumn<bool>("notch");
        QTest::addColumn<bool>("applicable");
        QTest::addColumn<QString>("reason");
        // The band-pass range (1590-1595) refuses 1600: the notch must not mind.
        QTest::newRow("valid notch, refused cut-off") << 1600.0 << 0 << 0 << true << true << "";
        QTest::newRow("notch centre outside")
            << 1612.0 << 0 << 1 << true << false
            << "Filter center Frequency is outside the acceptable range for the selected signal.";
        QTest::newRow("no programmable filter free")
            << 1600.0 << 1 << 1 << false << false
            << "All the Programmable filters are used. No more filters can be applied on selected signal "
               "type(GLONASSL1)";
    }
    void dialogAppliesOnlyValidEntriesAndSaysWhyNot()
    {
        QFETCH(double, hovered);
        QFETCH(int, pf0);
        QFETCH(int, pf1);
        QFETCH(bool, notch);
        QFETCH(bool, applicable);
        QFETCH(QString, reason);
        FilterView rig;
        // The bank is keyed by signal, then by filter kind. Each entry has two ranges; the second
        // is collapsed to one point here, so for the GLONASS notch the accepted span is simply
        // 1590 to 1610. That takes 1600 and refuses 1612.
        CProgFilterBank bank;
        bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1590, 1590, 1590, 0.5f);
        bank[H::eGPSL1][H::eBandPassFilter] << makeProgrammableFilter(1, 1560, 1570, 1570, 1570);
        bank[H::eGLONASSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1590, 1610, 1610, 1610, 0.5f);
        bank[H::eGLONASSL1][H::eBandPassFilter] << makeProgrammableFilter(1, 1590, 1595, 1595, 1595);
        rig.view.updateProgFiltBankData(bank);
        // The mouse was last over the GLONASS L1 trace, the second signal offered.
        rig.view.onGraphHoveredInfo(H::ePOSTDECIMATION, H::eGLONASSL1);
        rig.view.updateFilterStatus({{H::ePF0, H::eITBFilterSwitch(pf0)}, {H::ePF1, H::eITBFilterSwitch(pf1)}});
        // The hovered frequency becomes the dialog's initial entry, which is how each row puts its
        // value to the test.
        rig.view.onGraphHovered(QPoint(10, 10), hovered, -100.0, false, true);
        // Opened twice, as a user reopens it: the second opening must judge afresh.
        rig.view.showApplyFilterDialog();
        rig.view.filterDialog()->hide();
        rig.view.showApplyFilterDialog();
        CApplyFilterDialog* dialog = rig.view.filterDialog();
        QCOMPARE(dialog->notchButton()->isChecked(), notch);
        QCOMPARE(dialog->notchSignalFreq()->currentText(), QString("GLONASSL1"));
        QCOMPARE(dialog->applyButton()->isEnabled(), applicable);
        // Each filter kind has its own error label, so the text must be read from the one
        // belonging to the chosen kind.
        QLabel* label = notch ? dialog->notchErrorLabel() : dialog->bandpassErrorLabel();
        if (!applicable) {
            QVERIFY2(label->isVisible(), "a disabled Apply must say why");
            QCOMPARE(label->text(), reason);
        } else {
            QVERIFY(!label->isVisible());
            // The band-pass range refuses the same frequency once band-pass is chosen.
            dialog->bandPassButton()->click();
            QVERIFY(!dialog->applyButton()->isEnabled());
            QVERIFY(dialog->bandpassErrorLabel()->isVisible());
            QCOMPARE(dialog->bandpassErrorLabel()->text(),
                     QString("Filter Cut-Off Frequency is outside the acceptable range for the selected signal."));
        }
        dialog->hide();
    }

    // A filter command the receiver never answers ends at the answers' bound
    // with a text that says so, where its answer would have shown; an answer
    // coming later changes nothing.
    void unansweredFilterCommandSaysSoAtTheBound_data()
    {
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("a row's Remove") << false;
        QTest::newRow("the dialog's Apply") << true;
    }
    void unansweredFilterCommandSaysSoAtTheBound()
    {
        QFETCH(bool, fromDialog);
        CTimeScale::setFactor(0.02);   // the 10 s bound in 200 ms
        // A failing check returns from the function early. The guard resets the factor on that
        // path too; otherwise the remaining tests would run with bounds fifty times too short.
        auto restoreScale = qScopeGuard([] { CTimeScale::setFactor(1.0); });
        const Filter notch = filter(0, H::eGPSL1, 1, 1575.0f, 0.5f);
        FilterView rig;
        rig.view.onDigitalPaths({{H::eGPSL1, 0}});
        rig.view.onDetailedFilterData({notch});
        // A row's command reports in the filter section. The dialog case below switches both the
        // label and the expected text to its own.
        QLabel* shown = rig.view.filterSection()->refusalLabel();
        QString expected = QStringLiteral("Remove notch filter NF1: no answer from the receiver");
        CApplyFilterDialog* dialog = nullptr;
        if (fromDialog) {
            CProgFilterBank bank;
            bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1590, 1590, 1590, 0.5f);
            rig.view.updateProgFiltBankData(bank);
            rig.view.onGraphHoveredInfo(H::ePOSTDECIMATION, H::eGPSL1);
            // PF1 is in use, matching the existing notch with filter id 1, while PF0 stays free so
            // that the dialog opens on the notch and can apply one.
            rig.view.updateFilterStatus({{H::ePF0, H::eDisable}, {H::ePF1, H::eEnable}});
            rig.view.onGraphHovered(QPoint(10, 10), 1575.0, -100.0, false, true);
            rig.view.showApplyFilterDialog();
            dialog = rig.view.filterDialog();
            QVERIFY(dialog && dialog->notchButton()->isChecked());
            QVERIFY(dialog->applyButton()->isEnabled());
            dialog->applyButton()->click();
            shown = dialog->notchErrorLabel();
            expected = QStringLiteral("No answer from the receiver.");
        } else {
            rig.view.onFilterClicked(InterferenceFullView::filterKey(notch), QStringLiteral("2"));
        }
        QCOMPARE(rig.sent.size(), 1);
        QElapsedTimer sinceSent;
        sinceSent.start();
        QTest::qWait(20);
        // On a slow machine the 20 ms wait may overrun the scaled 200 ms bound, and the text could
        // then rightly be there already. The silence is therefore checked only if the bound has
        // not passed.
        if (sinceSent.elapsed() < CTimeScale::scaled(InterferenceFullView::kFilterAnswerBoundMs))
            QVERIFY2(shown->text().isEmpty() || shown->isHidden(), "nothing is said before the bound");
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), expected, 2000);
        // The view itself is never shown in this test, so isVisible() would be false for a label
        // inside it. isHidden() asks about the label's own state.
        QVERIFY(!shown->isHidden());
        if (dialog)
            QVERIFY2(dialog->isVisible(), "the dialog stays open: nothing was applied");
        // The late answer finds no command waiting.
        emit rig.view.esFilterErrorMessage(QStringLiteral("OK"));
        QTest::qWait(20);
        QCOMPARE(shown->text(), expected);
        if (dialog) {
            QVERIFY(dialog->isVisible());
            dialog->hide();
        }
    }

    // The dialog sends one command at a time, and one the user closed the
    // dialog on is no longer the dialog's: its answer, should it come after
    // the dialog was opened again, neither closes the new entry nor says
    // anything about it (a refusal is said in the filter section, as a
    // row's is); the next command's own answer is the dialog's.
    void dialogAnswersBelongToTheCommandItWaitsFor_data()
    {
        // In the third row the dialog stays open between command and answer, so that single answer
        // has to close it.
        QTest::addColumn<bool>("closedBetween");
        QTest::addColumn<QString>("firstAnswer");
        QTest::newRow("closed, opened again, late OK") << true << "OK";
        QTest::newRow("closed, opened again, late refusal") << true << "Cascade Filters Cannot Be Applied.";
        QTest::newRow("edited while its command waits") << false << "OK";
    }
    void dialogAnswersBelongToTheCommandItWaitsFor()
    {
        QFETCH(bool, closedBetween);
        QFETCH(QString, firstAnswer);
        FilterView rig;
        CProgFilterBank bank;
        bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1590, 1590, 1590, 0.5f);
        rig.view.updateProgFiltBankData(bank);
        rig.view.onGraphHoveredInfo(H::ePOSTDECIMATION, H::eGPSL1);
        rig.view.updateFilterStatus({{H::ePF0, H::eDisable}, {H::ePF1, H::eDisable}});
        rig.view.onGraphHovered(QPoint(10, 10), 1575.0, -100.0, false, true);
        rig.view.showApplyFilterDialog();
        CApplyFilterDialog* dialog = rig.view.filterDialog();
        QVERIFY(dialog && dialog->applyButton()->isEnabled());
        dialog->applyButton()->click();
        QCOMPARE(rig.sent.size(), 1);
        // No second command while the first waits, whatever is edited.
        QVERIFY(!dialog->applyButton()->isEnabled());
        // 1576 lies inside the accepted 1560 to 1590, so Apply can be disabled here only because
        // of the waiting command.
        dialog->notchCenterFreq()->setText("1576");
        QVERIFY(!dialog->applyButton()->isEnabled());
        if (!closedBetween) {
            emit rig.view.esFilterErrorMessage(firstAnswer);
            QVERIFY(!dialog->isVisible());   // the answer to the one command it sent
            return;
        }
        dialog->cancelButton()->click();
        QVERIFY(!dialog->isVisible());
        rig.view.showApplyFilterDialog();
        // Closing the dialog gave up its claim on the first command, so Apply is available again
        // although that command is still unanswered.
        QVERIFY(dialog->isVisible() && dialog->applyButton()->isEnabled());
        dialog->applyButton()->click();
        // Two commands are now outstanding, and answers carry no identifier: they are matched to
        // commands in sending order.
        QCOMPARE(rig.sent.size(), 2);
        // The receiver answers in order: the left command's answer first.
        emit rig.view.esFilterErrorMessage(firstAnswer);
        QVERIFY2(dialog->isVisible(), "the earlier command's answer does not end the new entry");
        QVERIFY(dialog->notchErrorLabel()->isHidden());
        // The second command must still be waiting; had the first answer been credited to it, the
        // dialog would no longer be pending.
        QVERIFY(dialog->isCommandPending());
        QLabel* section = rig.view.filterSection()->refusalLabel();
        // Success of the abandoned command needs no message. A refusal does, and it names the
        // filter kind and signal because the entry it refers to is gone from the dialog.
        if (firstAnswer == QLatin1String("OK"))
            QVERIFY(section->isHidden());
        else
            QCOMPARE(section->text(), "Apply notch filter on GPSL1 was refused: " + firstAnswer);
        // This second answer belongs to the dialog's current command, so the refusal appears in
        // the dialog, extended with advice naming the signal, and the dialog stays open for
        // correction.
        emit rig.view.esFilterErrorMessage(QStringLiteral("Cascade Filters Cannot Be Applied."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->notchErrorLabel()->text(),
                 QStringLiteral("Cascade Filters Cannot Be Applied. Please Edit or Remove the Existing Filter on GPSL1."));
        dialog->hide();
    }

    // Editing a notch opens with the width the receiver holds, also one the
    // usual widths lack; an Apply that changed only the centre sends it back.
    void notchEditKeepsTheReceiversWidth_data()
    {
        // An unusual width is appended after the usual three rather than sorted in, so 0.25 comes
        // last.
        QTest::addColumn<float>("width");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("a usual width") << 0.5f << QStringList{"0.15MHz", "0.5MHz", "1MHz"};
        QTest::newRow("a width of its own") << 0.25f << QStringList{"0.15MHz", "0.5MHz", "1MHz", "0.25MHz"};
    }
    void notchEditKeepsTheReceiversWidth()
    {
        QFETCH(float, width);
        QFETCH(QStringList, offered);
        const Filter notch = filter(0, H::eGPSL1, 1, 1575.0f, width);
        FilterView rig;
        rig.view.resize(1500, 900);
        rig.view.onDigitalPaths({{H::eGPSL1, 0}});
        rig.view.onDetailedFilterData({notch});
        CProgFilterBank bank;
        // The bank has one notch entry per width, including 0.25 in both rows. The first row still
        // expects three choices, so it is the edited notch's width that adds a fourth, not the
        // bank.
        for (float w : {0.15f, 0.25f, 0.5f, 1.0f})
            bank[H::eGPSL1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1590, 1590, 1590, w);
        rig.view.updateProgFiltBankData(bank);
        rig.view.onFilterClicked(InterferenceFullView::filterKey(notch), QStringLiteral("1"));
        // QPointer turns null if the host is deleted, so the check below covers both a host that
        // was never created and one already gone.
        QPointer<CApplyFilterWizard> host = rig.view.findChild<CApplyFilterWizard*>();
        QVERIFY(host && host->notchWizard() && host->notchWizard()->isVisible());
        QComboBox* widths = host->notchWizard()->summaryPage()->bandWidthCombo();
        QStringList texts;
        for (int i = 0; i < widths->count(); ++i)
            texts << widths->itemText(i);
        QCOMPARE(texts, offered);
        // The format gives at most six significant digits and no trailing zeros, so 0.25 reads
        // "0.25MHz", the same form as the offered texts.
        QCOMPARE(widths->currentText(), QString::number(width, 'g', 6) + "MHz");
        // Only the centre is changed, and 1576 is within the range, so the width that goes out has
        // to come from the preselected entry.
        host->notchWizard()->summaryPage()->lineEdit()->setText("1576");
        host->notchWizard()->button(QWizard::FinishButton)->click();
        QCOMPARE(rig.sent.size(), 1);
        const QByteArray body = bodyOf(rig.sent.first());
        float sentWidth = 0.0f;
        // The width is the last four bytes of the 24-byte body. Copying them avoids reading a
        // float through a pointer that may not be aligned.
        std::memcpy(&sentWidth, body.constData() + 20, sizeof(sentWidth));
        QCOMPARE(sentWidth, width);
        host->close();
    }

    // With both programmable filters in use no notch can be added, so opening on the notch would
    // present a choice that cannot be applied.
    void dialogOpensOnTheBandPassFilterWhenNoProgrammableFilterIsFree()
    {
        FilterView rig;
        rig.view.updateFilterStatus({{H::ePF0, H::eEnable}, {H::ePF1, H::eEnable}});
        rig.view.showApplyFilterDialog();
        QVERIFY(rig.view.filterDialog()->bandPassButton()->isChecked());
        rig.view.filterDialog()->hide();
    }

    // One click must close the dialog and the settings panel and open the filter section; the next
    // click closes the section again.
    void addFilterButtonTogglesTheFilterSection()
    {
        FilterView rig;
        rig.view.resize(1600, 900);
        // Child widgets report isVisible() only while their parents are shown, so the view has to
        // be on screen for these checks.
        rig.view.show();
        rig.view.showApplyFilterDialog();
        rig.view.settingsPanel()->show();
        rig.view.filterSection()->hide();
        rig.view.onAddFilterButtonClicked();
        QVERIFY(rig.view.filterSection()->isVisible());
        QVERIFY(!rig.view.settingsPanel()->isVisible());
        QVERIFY(!rig.view.filterDialog()->isVisible());
        // QRect::right() is x + width - 1, so adding 1 gives the section's outer edge. It has to
        // reach 10 pixels past the button's left edge.
        QCOMPARE(rig.view.filterSection()->geometry().right() + 1,
                 rig.view.addFilterButton()->x() + 10);
        rig.view.onAddFilterButtonClicked();
        QVERIFY(!rig.view.filterSection()->isVisible());
    }
};

// The test class with Q_OBJECT is declared in this source file, so the moc output is included
// after it; without that, its meta-object code would be missing at link time.
QTEST_MAIN(TestInterferenceFilterManagement)
#include "tst_interferencefiltermanagement.moc"
