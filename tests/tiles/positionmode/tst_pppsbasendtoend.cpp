/*
 * Drives two summary tabs of the position-mode wizard from window to wire, and checks both what
 * the user sees and the exact bytes that are sent. Reports from the scripted receiver fill the
 * tile's wizardInfo() record, the record fills the form, and a button click turns the form into
 * command frames, whose answers lead to the text in the status label. Tests therefore wait for the
 * record, then for the form, and only then click. The receiver's record of frames is cleared just
 * before a click, so that framesOf() returns nothing from the opening phase.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CPPPPages.h"
#include "CPingPong.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CPositionModeWizard.h"
#include "CSBASPages.h"
#include "CSaveConfigSequence.h"
#include "CSummaryTabBar.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

using namespace PositionModeRigs;

// The connection window with the position-mode tile's full view open.
struct Window : FullViewWindow
{
    // Window works on the rig's receiver, so the rig has to outlive it. The tests declare the rig
    // first, which makes it the last of the two to be destroyed.
    explicit Window(PppSbasReceiver& rig)
        : FullViewWindow(rig.receiver)
    {
    }
};

// The last four bytes of a frame are its CRC, given here as hex in the order sent. Comparing it
// with a literal covers the header and body too, since a change in either changes the CRC.
QByteArray crcOf(const QByteArray& frame)
{
    return frame.right(4).toHex();
}

} // namespace

// The MERIDEX and SBAS summary tabs against the scripted receiver.
class TestPppSbasEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // A member, so that the catalogue loaded in initTestCase() lasts for all the test functions.
    CMessageDatabase m_catalogue;

private slots:
    // Qt Test runs this once before the first test function, and a failed check here keeps the
    // test functions from running. The private home is therefore in place before any window is
    // built.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        initWidgetResources();
    }

    // A summary tab opened before the receiver's report is complete shows
    // that report once it is in, as long as the user has not edited the
    // form: a Submit then sends the receiver's own settings with the edit
    // (MERIDEX: the beam assigned by name, not AUTO; SBAS: its cut-off, not
    // 0). An edit made before the report stays.
    void aFormOpenedBeforeTheReceiversReportTakesIt_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("editedEarly");
        // Two tabs times two cases gives four rows, with tags such as "SBAS untouched", which can
        // be named on the command line to run one alone.
        for (const char* tab : {"MERIDEX", "SBAS"}) {
            QTest::addRow("%s untouched", tab) << QString(tab) << false;
            QTest::addRow("%s edited before the report", tab) << QString(tab) << true;
        }
    }

    // Both tabs share one flow and meridex picks the page, log ids, fields and expected frames.
    // The edited rows end early, once the user's value has survived the report; the untouched rows
    // go on to Submit.
    void aFormOpenedBeforeTheReceiversReportTakesIt()
    {
        QFETCH(QString, tab);
        QFETCH(bool, editedEarly);
        const bool meridex = tab == "MERIDEX";
        PppSbasReceiver rig;
        // A beam assigned by name and SBAS on at 7 degrees, all reported late.
        rig.receiver.answerLog(1733, {echoOf(buildAssignLbandBeamCommand(2, "98W", 1545000000u, 1200u))});
        rig.reportSbas(1, 7.0f);
        const QList<quint16> late = meridex ? QList<quint16>{1718, 1733, 1560} : QList<quint16>{652, 1000, 1001, 128};
        // The delays must be set before the window opens. The 3 s have to cover opening it,
        // showing the tab and making the early edit, because all of that must happen while the
        // report is still missing.
        for (quint16 id : late)
            rig.receiver.setAnswerDelay(id, 3000);
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        QTRY_VERIFY(window.showTab(tab));
        QWidget* page = window.wizard->page(meridex ? CPPPSummaryScreen::kPageId : CSBASSummaryPage::kPageId);
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), page);
        // Only the cast that fits the tab is expected to give a pointer, so ppp may be used only
        // where meridex is true and sbas only where it is false.
        auto* ppp = qobject_cast<CPPPSummaryScreen*>(page);
        auto* sbas = qobject_cast<CSBASSummaryPage*>(page);
        // Looks at the tile's record, not at the form, so the form's own reaction can be checked
        // separately. It needs values from several logs at once: for SBAS, for instance, both the
        // 7.0 cut-off and the timeout mode.
        const auto reported = [&window, meridex] {
            const FullViewWizardInfo info = window.tile->wizardInfo();
            return meridex ? info.lbandBeams.size() == 2 && info.pppTimeout == 60 && info.lbandAssignOption == 2
                           : info.sbasElevationCutoff == 7.0f && info.sbasTimeoutMode == CGPSDataHelper::SET;
        };
        // Proves the form really opened too early. If the report were already in, the rest would
        // pass without testing the late case.
        QVERIFY(!reported());
        QDoubleSpinBox* early = meridex ? ppp->criteriaValueBox() : sbas->cutoffBox();
        if (editedEarly)
            early->setValue(0.75);
        QTRY_VERIFY_WITH_TIMEOUT(reported(), 10000);
        if (editedEarly) {
            // The value must hold after the report as well, so the test lets 1.5 s of further
            // records go by before it looks.
            QTest::qWait(1500);   // records after the report
            QCOMPARE(early->value(), 0.75);
            return;
        }
        if (meridex) {
            // The record is complete before the form has necessarily taken it over, hence the wait
            // on the first field. The box then holds one entry more than the two beams in the
            // record.
            QTRY_COMPARE(ppp->beamBox()->currentText(), QStringLiteral("98W"));
            QCOMPARE(ppp->beamBox()->count(), 3);
            QCOMPARE(ppp->timeoutBox()->value(), 60);
            // Only the timeout is edited, so the beam found in the sent frame can only have come
            // from the receiver's report. The SBAS branch does the same, editing the timeout and
            // later checking the cut-off.
            ppp->timeoutBox()->setValue(120);
        } else {
            QTRY_COMPARE(sbas->cutoffBox()->value(), 7.0);
            QCOMPARE(sbas->timeoutBox()->value(), 180.0);
            sbas->timeoutBox()->setValue(200);
        }
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        rig.receiver.clearRecord();
        submit->click();
        if (meridex) {
            QTRY_VERIFY_WITH_TIMEOUT(!rig.framesOf({1733}).isEmpty(), 5000);
            // MANUAL (2) with the beam's name, as the receiver has it.
            QCOMPARE(rig.framesOf({1733}).first().mid(28, 4).toHex(), QByteArray("02000000"));
            // The body starts at byte 28 and its first word takes four bytes, so the beam name
            // starts at 32.
            QCOMPARE(rig.framesOf({1733}).first().mid(32, 3), QByteArray("98W"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!rig.framesOf({1000}).isEmpty(), 5000);
            QCOMPARE(rig.framesOf({1000}).first().mid(28, 4), buildSbasECutoffCommand(7.0f).toLatin1().mid(28, 4));
        }
    }

    // The SBAS tab restores the receiver's settings and Submit sends exactly
    // SBASCONTROL, SBASECUTOFF and SBASTIMEOUT; the receiver's OK shows the
    // success text.
    void sbasSubmissionSendsTheThreeCommands()
    {
        PppSbasReceiver rig;
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        QTRY_VERIFY_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size() == 2, 8000);
        QVERIFY(window.showTab("SBAS"));
        auto* page = qobject_cast<CSBASSummaryPage*>(window.wizard->page(CSBASSummaryPage::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), static_cast<QWidget*>(page));
        QTRY_COMPARE(page->prnEdit()->text(), QStringLiteral("0"));
        QCOMPARE(page->systemBox()->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(page->testModeBox()->currentText(), QStringLiteral("NONE"));
        QCOMPARE(page->cutoffBox()->value(), -5.0);
        QCOMPARE(page->timeoutBox()->value(), 180.0);
        QVERIFY(!page->timeoutAutoBox()->isChecked());
        window.screenshot(QStringLiteral("sbas-summary.png"));

        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        rig.receiver.clearRecord();
        // The receiver reports SBAS on with its answer to SBASCONTROL, and
        // whenever asked from then on.
        rig.receiver.queueAnswers(652, {rig.receiver.responseFrame(652, 1) + sbasControl(1, 1, 0, 0)});
        // The on flag lives inside the lambda and lets only the first SBASCONTROL change the
        // standing report. The -5.0 is the cut-off the form shows and submits, so the later report
        // agrees with it.
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig, on = false](quint16 id, QByteArray) mutable {
            if (id != 652 || on)
                return;
            on = true;
            rig.reportSbas(1, -5.0f);
        });
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QStringLiteral("SBAS Configuration done Successfully"),
                                  8000);
        QVERIFY(page->statusLabel()->isVisible());
        window.screenshot(QStringLiteral("sbas-result.png"));
        // Id 19 is SAVECONFIG. Asking for it as well makes the count of 3 prove that nothing was
        // saved with the box unchecked.
        const QList<QByteArray> frames = rig.framesOf({652, 1000, 1001, 19});
        QCOMPARE(frames.size(), 3);
        // 28 header bytes, 16 body bytes and 4 CRC bytes make 48. The body is four little-endian
        // words, 1, 1, 0 and 0, the same values as in the sbasControl() report queued above.
        QCOMPARE(frames.at(0).size(), 48);
        QCOMPARE(frames.at(0).mid(28, 16).toHex(), QByteArray("01000000010000000000000000000000"));
        QCOMPARE(crcOf(frames.at(0)), QByteArray("e390d861"));
        QCOMPARE(frames.at(1).size(), 36);
        // Little-endian 0xC0A00000, which is the float -5.0 shown in the cut-off box.
        QCOMPARE(frames.at(1).mid(28, 4).toHex(), QByteArray("0000a0c0"));
        QCOMPARE(crcOf(frames.at(1)), QByteArray("3e3d1f3d"));
        QCOMPARE(frames.at(2).size(), 52);
        // A word 2, then the double 180.0 (0x4066800000000000, low byte first), then eight zero
        // bytes: 4 + 8 + 8 = 20.
        QCOMPARE(frames.at(2).mid(28, 20).toHex(), QByteArray("0200000000000000008066400000000000000000"));
        QCOMPARE(crcOf(frames.at(2)), QByteArray("4c9a2ce4"));

        // SBAS now on: a changed cut-off is offered for submission and, with
        // the answers two seconds late, no verdict shows before them.
        QTRY_VERIFY_WITH_TIMEOUT(
            window.tile->wizardInfo().modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_SBAS), 8000);
        // The first verdict has gone (it shows for 8 s).
        QTRY_VERIFY_WITH_TIMEOUT(!page->statusLabel()->isVisible(), 12000);
        for (const quint16 id : {quint16(652), quint16(1000), quint16(1001)})
            rig.receiver.setAnswerDelay(id, 2000);
        page->cutoffBox()->setValue(6.25);
        QTRY_VERIFY(submit->isEnabled());
        rig.receiver.clearRecord();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.framesOf({1000}).size(), 1, 8000);
        // The timer starts when the test notices the frame, a little after the receiver heard it.
        // The limit below is therefore 1800 ms and not the full 2000.
        QElapsedTimer sinceCutoffHeard;
        sinceCutoffHeard.start();
        QCOMPARE(rig.framesOf({1000}).first().mid(28, 4), buildSbasECutoffCommand(6.25f).toLatin1().mid(28, 4));
        QVERIFY(!page->statusLabel()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(page->statusLabel()->isVisible(), 8000);
        // The verdict waited for the answers, the cut-off's coming 2 s after it was heard.
        QVERIFY2(sinceCutoffHeard.elapsed() >= 1800, qPrintable(QString::number(sinceCutoffHeard.elapsed())));
        QCOMPARE(page->statusLabel()->text(), QStringLiteral("SBAS Configuration done Successfully"));
        // One changed field still sends the whole set of three commands again.
        QCOMPARE(rig.framesOf({652, 1000, 1001}).size(), 3);
    }

    // A changed MERIDEX form with Save Config: the five PPP commands leave
    // in order, SAVECONFIG only after the log housekeeping, and every OK
    // gives the success text.
    void pppSubmissionWithSaveConfig()
    {
        PppSbasReceiver rig;
        // Binary commands and text lines go into one list in the order they arrive, which is what
        // lets the test compare the two kinds. Binary ones are written as "b" and the id, such as
        // "b1733".
        QStringList events;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&events](quint16 id, QByteArray) {
            // The sequence of binary commands is compared exactly further down, so log requests,
            // pings and id 36 are kept out of it.
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
        });
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig,
                [&events](QByteArray line) { events << QString::fromLatin1(line.trimmed()); });
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        // The tab restores the form once, from the record it first sees.
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().pppTimeout, quint32(60), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size(), 2, 8000);
        QVERIFY(window.showTab("MERIDEX"));
        auto* page = qobject_cast<CPPPSummaryScreen*>(window.wizard->page(CPPPSummaryScreen::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), static_cast<QWidget*>(page));
        QTRY_COMPARE_WITH_TIMEOUT(page->timeoutBox()->value(), 60, 8000);
        QTRY_COMPARE(page->beamBox()->count(), 3);
        QCOMPARE(page->beamBox()->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(page->sourceBox()->currentText(), QStringLiteral("AUTO"));
        window.screenshot(QStringLiteral("ppp-summary.png"));
        if (!qEnvironmentVariable("TARVIK_SCREENSHOT_DIR").isEmpty()) {
            // The balloon is a window of its own: the screen shows it.
            auto* help = page->findChild<QToolButton*>("PPPSeedHelpButton");
            help->click();
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("TARVIK_SCREENSHOT_DIR")
                                                                 + "/ppp-help.png");
            help->click();
        }

        QPushButton* submit = window.button("m_btnSubmit");
        page->timeoutBox()->setValue(120);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        // The last PPP command depends on the receiver's options: id 1949 where the PPP option is
        // reported as supported, 1566 otherwise. The expected order and the expected frame both
        // follow this choice.
        const bool basic = window.tile->wizardInfo().pppOptionSupported;
        const quint16 criteriaId = basic ? 1949 : 1566;
        // The spy must exist before the click, or a finished signal could be missed. Its first
        // argument is the success flag; the second is printed, with the event trail, if saving
        // failed.
        QSignalSpy saved(window.tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        events.clear();
        rig.receiver.clearRecord();
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QVERIFY2(saved.first().at(0).toBool(), qPrintable(QString::number(saved.first().at(1).toInt()) + " "
                                                          + events.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(),
                                  QStringLiteral("MERIDEX configuration is successfully done"), 8000);
        window.screenshot(QStringLiteral("ppp-result.png"));

        QStringList binary;
        for (const QString& event : events)
            if (event.startsWith('b'))
                binary << event;
        // An exact match, so a missing, repeated, extra or misplaced binary command fails here.
        QCOMPARE(binary, (QStringList{"b1733", "b1560", "b1707", "b1544", QStringLiteral("b%1").arg(criteriaId),
                                      "b19"}));
        const int lastPpp = events.indexOf(QStringLiteral("b%1").arg(criteriaId));
        // Finds the first unlog line after the last PPP command. With the PPP commands at 0 to 4
        // and an unlog at 5, b19 has to come at 6 or later. If there is no such line, housekept
        // stays -1 and the check fails.
        int housekept = -1;
        for (int i = lastPpp + 1; i < events.size() && housekept < 0; ++i)
            if (events.at(i).startsWith("unlog "))
                housekept = i;
        QVERIFY2(housekept > lastPpp && events.indexOf("b19") > housekept, qPrintable(events.join(" | ")));

        const QList<QByteArray> frames = rig.framesOf({1733, 1560, 1707, 1544, criteriaId});
        QCOMPARE(frames.size(), 5);
        // The beam box stands at AUTO: the first word is 1, the name is five ASCII zeros and not a
        // real beam name, and the last word is 0x1770, or 6000.
        QCOMPARE(frames.at(0).mid(28, 24).toHex(),
                 QByteArray("010000003030303030000000000000000000000070170000"));
        // From here whole frames are compared, header and CRC included, with what the encoders
        // build. 120 is the edited value; the others are the settings the form held without an
        // edit.
        QCOMPARE(frames.at(1), buildPppTimeoutCommand(120).toLatin1());
        QCOMPARE(frames.at(2), buildPppSourceCommand(CGPSDataHelper::AUTO_PPPSOURCE).toLatin1());
        QCOMPARE(frames.at(3), buildPppSeedCommand(0, 0.0, 0.0, 0.0, 0.0f, 0.0f, 0.0f).toLatin1());
        QCOMPARE(frames.at(4), (basic ? buildPppBasicConvergedCriteriaCommand(1, 0.5f)
                                      : buildPppConvergedCriteriaCommand(1, 0.5f))
                                   .toLatin1());
    }

    // MERIDEX Disable with the form unchanged: one ASSIGNLBANDBEAM that
    // assigns no beam.
    void pppDisableSendsOneAssignment()
    {
        PppSbasReceiver rig;
        QStringList asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request.title;
            return QMessageBox::Yes;
        });
        Window window(rig);
        window.open();
        QVERIFY(window.wizard);
        // The tab restores the form once, from the record it first sees.
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().pppTimeout, quint32(60), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(window.tile->wizardInfo().lbandBeams.size(), 2, 8000);
        QVERIFY(window.showTab("MERIDEX"));
        auto* page = qobject_cast<CPPPSummaryScreen*>(window.wizard->page(CPPPSummaryScreen::kPageId));
        QTRY_COMPARE_WITH_TIMEOUT(page->timeoutBox()->value(), 60, 8000);
        QPushButton* disable = window.button("m_btnDisable");
        QVERIFY(disable);
        QTRY_VERIFY_WITH_TIMEOUT(disable->isVisible() && disable->isEnabled(), 8000);
        rig.receiver.clearRecord();
        disable->click();
        // Checked straight after click() with no waiting, so the question must be asked within the
        // click itself, and exactly once.
        QCOMPARE(asked, QStringList{"Disable MERIDEX"});
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QStringLiteral("MERIDEX Disabled successfully"), 8000);
        // The list names the other PPP commands and SAVECONFIG too, so a size of 1 shows that
        // disabling sends the beam assignment and none of those.
        const QList<QByteArray> frames = rig.framesOf({1733, 1560, 1707, 1544, 1566, 1949, 19});
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().size(), 56);
        // The same body as the AUTO assignment in the Save Config test except for the first word,
        // 0 in place of 1. With 28 header and 4 CRC bytes, its 24 bytes make the 56 checked above.
        QCOMPARE(frames.first().mid(28, 24).toHex(),
                 QByteArray("000000003030303030000000000000000000000070170000"));
        QCOMPARE(crcOf(frames.first()), QByteArray("c50227c9"));
    }
};

// Provides main() with a QApplication, which the widgets need. The moc output is included below it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(TestPppSbasEndToEnd)
#include "tst_pppsbasendtoend.moc"
