/*
 * Drives the INS wizard's review page from both sides, as the user who edits and submits and as
 * the receiver that answers, and checks which commands go out, which answers are awaited and what
 * result the page shows. A rig feeds a made-up receiver record and a set of chosen options into
 * the wizard and opens the review page. From there data goes round in a loop: record to editors,
 * edits to a command list caught by a signal spy, answer codes back through the same record, then
 * on to the status label and the reloaded editors. Helpers pull ids and bodies out of the binary
 * commands, so tests can compare whole sequences or exact bytes. Order matters: a spy must exist
 * before the action it watches, and a newly reported value is expected in the editors only after
 * submit state 2 is reached.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <limits>

#include <algorithm>

#include "CAlignmentModeWidget.h"
#include "CApplyVehicleBodyRotationWidget.h"
#include "CConnectImuDataWidget.h"
#include "CFusorCommandWidget.h"
#include "CFusorReviewSummaryWizardPage.h"
#include "CFusorRotationWidgets.h"
#include "CHeaveFilterWidget.h"
#include "CSetImuOrientationWidget.h"
#include "CSetImuToAntOffset2Widget.h"
#include "CSetImuToAntOffsetWidget.h"
#include "CSetInsOffsetWidget.h"
#include "CSetInsTranslationWidget.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "InsWizardFixture.h"
#include "CMessageDatabase.h"
#include "ShippedCatalogue.h"

using namespace FusorConfigKeys;

using ResponseCodes = QMap<quint16, int>;
// In the results table: SAVECONFIG was never sent (no code of the receiver's).
constexpr int kSaveNotSent = -2;

namespace {

// Reads the message id of a binary command, which travels in a QString with one character per
// byte; toLatin1 gives those bytes back unchanged. Text that is shorter than the 28-byte header or
// does not start with 0xAA gives 0, which the callers take as "not a binary command".
quint16 idOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    if (bytes.size() < 28 || quint8(bytes.at(0)) != 0xAA)
        return 0;
    // The id is a little-endian 16-bit number at offset 4, and the size check above keeps the read
    // inside the buffer. The bytes 94 05 make 0x0594, which is 1428.
    return qFromLittleEndian<quint16>(bytes.constData() + 4);
}

// Returns what lies between the 28-byte header and the 4 checksum bytes at the end. A 40-byte
// command leaves 40 - 32 = 8 bytes, for example the port and type of CONNECTIMU. It does no check
// of its own, so use it on a command whose id is known to be binary.
QByteArray bodyOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return bytes.mid(28, bytes.size() - 32);
}

// Keeps the order and any duplicates, so comparing the result with an expected list also proves
// the sequence and that no command goes out twice.
QList<quint16> idsOf(const QStringList& commands)
{
    QList<quint16> ids;
    for (const QString& c : commands)
        ids << (idOf(c) ? idOf(c) : quint16(1));   // 1 marks an ASCII line
    return ids;
}

// Enters keys 6 to 9 explicitly, the ones not chosen as false, so options({}) is a definite choice
// of nothing and not an empty map. In the tests below 6 is the dual-antenna choice, 8 brings up
// the alignment editor and 9 the heave editor.
FusorOptionMap options(std::initializer_list<int> chosen)
{
    FusorOptionMap map{{6, false}, {7, false}, {8, false}, {9, false}};
    for (int key : chosen)
        map.insert(key, true);
    return map;
}

// A generation-7 receiver with a heave option, CONNECTIMU type 31 on COM2 and
// the antenna-1 translation the editors start from.
CFusorConfigWizardData generation7()
{
    CFusorConfigWizardData r = InsWizard::record(0);
    // The IMU is described here but not marked as connected. Tests that leave it so expect
    // CONNECTIMU (1428) in the submission without any edit; tests that set imuConnected expect it
    // only after a change of port or type.
    r.imuPort = 2;
    r.imuType = 31;
    CSetInsTranslationLogData t;
    t.translationType = 1;
    t.x = 0.5f;
    t.y = 0.25f;
    t.z = 1.0f;
    t.xStdDev = 0.01f;
    t.yStdDev = 0.01f;
    t.zStdDev = 0.02f;
    r.insTranslations = {t};
    return r;
}

// The older generation has a lever arm where generation 7 has a translation. Its X carries three
// decimals, so an editor that rounds to two would betray itself in the bytes sent.
CFusorConfigWizardData generation6()
{
    CFusorConfigWizardData r = InsWizard::record(1);
    r.imuPort = 2;
    r.imuType = 31;
    r.antenna1LeverArm.x = 0.256;
    return r;
}

// The INS wizard on its review page, submitted through its own Submit path.
struct ReviewRig
{
    ReviewRig(const CFusorConfigWizardData& record, const FusorOptionMap& chosen, bool save = false)
        : rig(record)
        , data(record)
    {
        // The choice has to be in the wizard's field before the page is shown, because the tests
        // read the visible editors and the command ids straight after construction.
        rig.wizard->setField(kAdvConfigOption, QVariant::fromValue(chosen));
        rig.wizard->showPage(rig.wizard->reviewPage());
        // After showPage, which puts back the last submit's choice.
        saveBox()->setChecked(save);
        // The cast gives null if the review page is of another class; the tests use the pointer
        // without asking again.
        page = qobject_cast<CFusorReviewSummaryWizardPage*>(rig.wizard->reviewPage());
    }

    QCheckBox* saveBox() const { return rig.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig"); }
    QPushButton* button(const char* name) const { return rig.wizard->findChild<QPushButton*>(name); }

    // Calls the wizard's submit directly and not through the button, so it also shows what happens
    // when Submit is disabled. An empty result means either that no list was emitted or that the
    // list was empty. The spy lives for one call, so an earlier submission cannot be mistaken for
    // this one.
    QStringList submit()
    {
        QSignalSpy sent(rig.wizard.get(), &CCustomWizard::sendCommandList);
        rig.wizard->submit();
        return sent.isEmpty() ? QStringList() : sent.last().at(0).toStringList();
    }

    // The record the agent hands on after the receiver's answers.
    // `saveNotSent`: SAVECONFIG never went out, the tracker's verdict.
    void answer(const QMap<quint16, int>& codes, int saveCode = -1, bool saveNotSent = false)
    {
        // Codes add up over successive calls, because they are written into the record the rig
        // keeps. After answer({{1428, 1}}) a later answer({{3, 11}}) delivers both, and answer({})
        // repeats the last state, as a receiver's periodic record would.
        for (auto it = codes.begin(); it != codes.end(); ++it)
            data.commandResponses.insert(it.key(), it.value());
        // Unlike the command codes, the save code is set afresh on each call: a call that does not
        // pass one puts it back to -1. The NotSent verdict under id 19 is likewise taken out again
        // unless this call asks for it.
        data.saveConfigResponse = saveCode;
        if (saveNotSent)
            data.commandVerdicts.insert(19, SubmissionOutcome::NotSent);
        else
            data.commandVerdicts.remove(19);
        rig.wizard->updateWizardData(data);
    }

    // Gives the text only while the label is meant to be seen, so an old text in a hidden label
    // counts as no result. isVisibleTo asks relative to the page and works even though the wizard
    // window itself may not be on screen.
    QString result() const { return page->statusLabel()->isVisibleTo(page) ? page->statusLabel()->text() : QString(); }

    InsWizard rig;
    // The record as last handed to the wizard. Tests may change it directly, but the wizard learns
    // of the change only with the next answer().
    CFusorConfigWizardData data;
    CFusorReviewSummaryWizardPage* page = nullptr;
};

// The exact opening of a failure text, spacing included. The tests append one numbered line per
// failed command to it.
QString failureHeader()
{
    return QStringLiteral("Fusor configuration is failed,due to failure in below commands.\n");
}

QString styleOf(const QColor& c)
{
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Each test, and each row of a table, builds its own wizard, so no edit or answer carries over to
// the next. The catalogue is the one thing they share.
class TestFusorReviewPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the remaining tests if it fails, so a catalogue that
    // cannot be loaded shows up here once and not as a wrong command name in many results.
    void initTestCase() { QVERIFY2(loadShippedCatalogue(m_catalogue), "message names need the shipped catalogue"); }
    void editorsFollowTheGeneration_data();
    void editorsFollowTheGeneration();
    void generation7OneArcSecondShowsAsOne();
    void untickedOptionLeavesTheList();
    void generation7HeaveList();
    void generation6UnreportedLeverArmGoesOnlyAsEdited();
    void dualAntennaTheUserCannotSeeSendsNothing_data();
    void dualAntennaTheUserCannotSeeSendsNothing();
    void refusedSecondAntennaIsNotSentAgain_data();
    void refusedSecondAntennaIsNotSentAgain();
    void otherImuText_data();
    void otherImuText();
    void refusedImuTextBuildsNoLine();
    void initialAzimuthAlignment();
    void results_data();
    void results();
    void resultWaitsForItsOwnAnswersThenReloads();
    void unansweredCommandEndsAtTheLoaderTimeout();
    void disconnect_data();
    // This slot hides QObject::disconnect inside the class; code added here that wants to break a
    // connection has to write QObject::disconnect.
    void disconnect();
    void summaryDisplayOffersSubmitOnlyOnAChange();
    void onlyWhatDiffersFromTheReportIsSent_data();
    void onlyWhatDiffersFromTheReportIsSent();
    void leverArmReportedAsNoNumberIsNeverSentBack_data();
    void leverArmReportedAsNoNumberIsNeverSentBack();
    void alignmentEntryFollowsTheMethod_data();
    void alignmentEntryFollowsTheMethod();
    void heaveSaysItSwitchesTheProfile();
    void unknownGenerationOffersNothing();
    void screenshots();

private:
    // Filled once in initTestCase and kept as a member so that it outlives the single tests, whose
    // result texts hold names such as SETHEAVEWINDOW.
    CMessageDatabase m_catalogue;
};

void TestFusorReviewPage::editorsFollowTheGeneration_data()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("generation 7") << 0;
    QTest::newRow("generation 6") << 1;
}

// With no option chosen, the generation alone decides which editors show. Both generations share
// the IMU editor; rotation and translation belong to 7, lever arm, orientation and vehicle
// rotation to 6, and the heave editor stays hidden for both.
void TestFusorReviewPage::editorsFollowTheGeneration()
{
    QFETCH(int, generation);
    ReviewRig r(generation == 0 ? generation7() : generation6(), options({}));
    QCOMPARE(r.page->pageId(), 10);
    const bool seven = generation == 0;
    QCOMPARE(r.page->insRotationEditor()->isVisibleTo(r.page), seven);
    QCOMPARE(r.page->insTranslationEditor()->isVisibleTo(r.page), seven);
    QCOMPARE(r.page->leverArmGroup()->isVisibleTo(r.page), !seven);
    QCOMPARE(r.page->antenna1Editor()->isVisibleTo(r.page), !seven);
    QCOMPARE(r.page->orientationEditor()->isVisibleTo(r.page), !seven);
    QCOMPARE(r.page->vehicleBodyRotationEditor()->isVisibleTo(r.page), !seven);
    QCOMPARE(r.page->applyRotationEditor()->isVisibleTo(r.page), !seven);
    QVERIFY(r.page->imuEditor()->isVisibleTo(r.page));
    QVERIFY(!r.page->heaveEditor()->isVisibleTo(r.page));
    // The output offset (676) only while its option is chosen.
    const FusorCommandIds expected = seven ? FusorCommandIds{1428, 567, 3, 1920}
                                           : FusorCommandIds{1428, 567, 1071, 642, 383, 1205};
    QCOMPARE(r.page->commandIds(), expected);
}

void TestFusorReviewPage::generation7OneArcSecondShowsAsOne()
{
    // The report of 0.0002778, about 1/3600, has to come out as exactly 1 in the editor and in the
    // wizard's field. This is no scaling that holds for all values: in
    // alignmentEntryFollowsTheMethod a reported 2 stays 2 for the same generation.
    CFusorConfigWizardData record = generation7();
    record.initialAzimuth.azimuthStdDev = 0.0002778f;
    ReviewRig r(record, options({8}));
    QVERIFY(r.page->alignmentEditor()->isVisibleTo(r.page));
    QCOMPARE(r.page->alignmentEditor()->findChild<QLineEdit*>("editInitAzimuthUncert")->text(), QString("1.0000000"));
    QCOMPARE(r.rig.field(kInitAzimuthUncertainityValue).toFloat(), 1.0f);
}

void TestFusorReviewPage::untickedOptionLeavesTheList()
{
    ReviewRig r(generation7(), options({8}));
    QVERIFY(r.page->commandIds().contains(1214));
    // Goes back to the page where options are ticked, clears the alignment box and steps forward
    // again. The review page has to work out its list anew on entry; if it kept the first one,
    // 1214 would still be there although its editor is hidden.
    r.rig.wizard->showPage(r.rig.wizard->page(eConfigurationSelectionPage));
    r.rig.wizard->currentPage()->findChild<QCheckBox*>("checkBoxAlignmentMode")->setChecked(false);
    QVERIFY(r.rig.next());
    QCOMPARE(r.rig.pageId(), 10);
    QVERIFY(!r.page->alignmentEditor()->isVisibleTo(r.page));
    QVERIFY(!r.page->commandIds().contains(1214));
}

void TestFusorReviewPage::generation7HeaveList()
{
    ReviewRig r(generation7(), options({9}), true);
    // The period set here is the 20 that appears as 0x14 in the third command.
    r.page->heaveEditor()->setAveragingPeriod(20);
    const QStringList sent = r.submit();
    // The order is part of the contract: connection, heave filter, heave window, profile, and
    // SAVECONFIG (19) last, so that it saves what the others set. The extra parentheses are needed
    // because QCOMPARE is a macro and would split its arguments at the commas of the braced list.
    QCOMPARE(idsOf(sent), (QList<quint16>{1428, 1427, 1383, 1944, 19}));
    // Two little-endian 32-bit numbers: port 2, then type 0x1f, which is 31, both as in
    // generation7().
    QCOMPARE(bodyOf(sent.at(0)), QByteArray::fromHex("020000001f000000"));
    QCOMPARE(bodyOf(sent.at(1)), QByteArray::fromHex("01000000"));
    QCOMPARE(bodyOf(sent.at(2)), QByteArray::fromHex("14000000"));
    QCOMPARE(bodyOf(sent.at(3)), QByteArray::fromHex("22000000"));
    QCOMPARE(sent.at(4), buildSaveConfigCommand());
    // SAVECONFIG is sent but not among the awaited ids. Its answer arrives separately, through
    // saveConfigResponse, and the page and the wizard must agree on the rest.
    QCOMPARE(r.page->awaitedIds(), (QList<quint16>{1428, 1427, 1383, 1944}));
    QCOMPARE(r.rig.wizard->awaitedResponseIds(), (QList<int>{1428, 1427, 1383, 1944}));
}

void TestFusorReviewPage::generation6UnreportedLeverArmGoesOnlyAsEdited()
{
    // The receiver has not reported its lever arm: the values the page
    // starts from are not sent over it.
    ReviewRig r(generation6(), options({9}), true);
    QCOMPARE(idsOf(r.submit()), (QList<quint16>{1428, 1427, 1383, 19}));

    ReviewRig edited(generation6(), options({}));
    // Picks the second spin box in child order, which is Y. A change in the order in which the
    // editor creates its boxes would make this edit a different value.
    auto* y = edited.page->antenna1Editor()->findChildren<QDoubleSpinBox*>().at(1);
    y->setValue(0.25);
    const QStringList sent = edited.submit();
    QCOMPARE(idsOf(sent), (QList<quint16>{1428, 383}));
    // The edit, with the other values as shown: 0.256 m as it came, not
    // rounded to 0.26.
    const double values[6] = {0.256, 0.25, 0.1, 0.01, 0.01, 0.01};
    QCOMPARE(sent.at(1), buildSetImuToAntOffsetCommand(values));

    // Ticking the second antenna is an edit in itself: its command goes out, while the unreported
    // lever arm of antenna 1 (383) still stays back.
    ReviewRig dual(generation6(), options({}));
    dual.page->antenna2Editor()->setDualAntenna(true);
    QCOMPARE(idsOf(dual.submit()), (QList<quint16>{1428, 1205}));
}

void TestFusorReviewPage::dualAntennaTheUserCannotSeeSendsNothing_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("viaField");
    QTest::newRow("antenna-2 editor, box checked") << 1 << 0;
    QTest::newRow("antenna-2 editor, checked through the dual-antenna choice") << 1 << 1;
    QTest::newRow("translation editor, box checked") << 0 << 0;
    QTest::newRow("translation editor, checked through the dual-antenna choice") << 0 << 1;
}

// With dualAntennaSupported off, a second antenna must not reach the receiver, however the
// dual-antenna state was set: by a direct call on the editor or by a choice left over in the
// wizard's field.
void TestFusorReviewPage::dualAntennaTheUserCannotSeeSendsNothing()
{
    QFETCH(int, generation);
    QFETCH(int, viaField);
    CFusorConfigWizardData record = generation == 0 ? generation7() : generation6();
    record.dualAntennaSupported = false;
    ReviewRig r(record, options({}));
    if (viaField) {
        // A stale dual-antenna choice and a visited lever-arm page.
        r.rig.wizard->setField(kAdvConfigOption, QVariant::fromValue(options({6})));
        r.rig.wizard->showPage(r.rig.wizard->page(eLeverArmAnt1WizardPage));
        r.rig.wizard->showPage(r.page);
    } else if (generation == 1) {
        r.page->antenna2Editor()->setDualAntenna(true);
    } else {
        r.page->insTranslationEditor()->setDualAntenna(1);
    }
    if (generation == 1) {
        // The two generations hold the box back differently: generation 6 disables it, generation
        // 7 hides it.
        QVERIFY(!r.page->antenna2Editor()->findChild<QCheckBox*>("checkBoxImuToAnt2DualAnt")->isEnabled());
    } else {
        QVERIFY(!r.page->insTranslationEditor()->findChild<QCheckBox*>("checkBoxInsTranslationDualAnt")
                     ->isVisibleTo(r.page));
        // Puts a real value behind the hidden box. With X at 3 m a leak would produce a
        // translation command, so an empty result is not just the effect of unchanged zeros.
        CSetInsTranslationLogData second;
        second.translationType = 2;
        second.x = 3.0f;
        r.page->insTranslationEditor()->setAnt2Translation(second);
    }
    const QStringList sent = r.submit();
    QVERIFY(!idsOf(sent).contains(1205));
    // Generation 7 uses 1920 for both antennas, so the id alone proves nothing; the first 32-bit
    // number of the body says which antenna is meant. The id is tested first, which makes sure
    // there is a body to read.
    int translations = 0;
    for (const QString& c : sent)
        if (idOf(c) == 1920 && qFromLittleEndian<qint32>(bodyOf(c).constData()) == 2)
            ++translations;
    QCOMPARE(translations, 0);
    // Setting the box directly must not turn the option on in the wizard's field either. The rows
    // that go through the field are left out, since they set that option themselves.
    if (!viaField)
        QCOMPARE(r.rig.field(kAdvConfigOption).value<FusorOptionMap>().value(6, false), false);
}

void TestFusorReviewPage::refusedSecondAntennaIsNotSentAgain_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<quint16>("antenna2Id");   // the command and the id its answer is kept under
    QTest::addColumn<quint16>("rotationId");
    QTest::addColumn<QString>("line");
    QTest::newRow("generation 7") << 0 << quint16(1920) << quint16(1921)
                                  << "1 SETINSTRANSLATION -- PARAMETER OUT OF RANGE\n";
    QTest::newRow("generation 6") << 1 << quint16(1205) << quint16(642)
                                  << "1 SETIMUTOANTOFFSET2 -- PARAMETER OUT OF RANGE\n";
}

// A refused second antenna must leave nothing behind: the editor returns to what the receiver has,
// and the next submission holds only the new edit. The wizard is told that the IMU and the first
// lever arm are known, so neither adds a command of its own.
void TestFusorReviewPage::refusedSecondAntennaIsNotSentAgain()
{
    QFETCH(int, generation);
    QFETCH(quint16, antenna2Id);
    QFETCH(quint16, rotationId);
    QFETCH(QString, line);
    // A receiver that reports everything but a second antenna.
    CFusorConfigWizardData record = generation == 0 ? generation7() : generation6();
    record.imuConnected = true;
    record.antenna1LeverArmReceived = true;
    ReviewRig r(record, options({}), false);
    QCheckBox* dual = generation == 0
                          ? r.page->insTranslationEditor()->findChild<QCheckBox*>("checkBoxInsTranslationDualAnt")
                          : r.page->antenna2Editor()->findChild<QCheckBox*>("checkBoxImuToAnt2DualAnt");
    // The casts give both branches one type; the two editors are different classes and the
    // conditional operator would not accept them as they are.
    QWidget* antenna2 = generation == 0 ? static_cast<QWidget*>(r.page->insTranslationEditor())
                                        : static_cast<QWidget*>(r.page->antenna2Editor());
    QDoubleSpinBox* x = antenna2->findChild<QDoubleSpinBox*>(generation == 0 ? "editAnt2XTranslation"
                                                                             : "editant2XOffset");
    QVERIFY(dual && x);
    QVERIFY(!dual->isChecked());
    dual->setChecked(true);
    x->setValue(0.3);
    QCOMPARE(idsOf(r.submit()), QList<quint16>{antenna2Id});
    // Code 11 is the refusal that the result text spells out as PARAMETER OUT OF RANGE.
    r.answer({{antenna2Id, 11}});
    QCOMPARE(r.result(), failureHeader() + line);
    // The receiver's set-up again: no second antenna, nothing to send.
    QVERIFY(!dual->isChecked());
    QCOMPARE(x->value(), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(r.rig.wizard->submitState(), 2, 3000);
    // Repeats the record, with the refusal still in it. This later update must not tick the box
    // again or bring the rejected offset back.
    r.answer({});
    QVERIFY(!dual->isChecked());
    QDoubleSpinBox* rotation = generation == 0
                                   ? r.page->insRotationEditor()->findChild<QDoubleSpinBox*>("editXRotation")
                                   : r.page->vehicleBodyRotationEditor()->findChild<QDoubleSpinBox*>("editZRotation");
    rotation->setValue(10.0);
    QCOMPARE(idsOf(r.submit()), QList<quint16>{rotationId});
    QVERIFY2(r.result().isEmpty(), "a new submission clears the old failure at once");
}

// The rules for the prefix differ. Generation 6 puts IMU_ in front unless the text already starts
// with it in any case. Generation 7 takes out each upper-case IMU_: "IMU_A_IMU_B" loses both and
// leaves "A_B", while "imu_mine" does not match and stays whole.
void TestFusorReviewPage::otherImuText_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("generation 6 adds the prefix") << 1 << "MYIMU" << "IMU_MYIMU";
    QTest::newRow("generation 6 keeps a prefix in any case") << 1 << "imu_Mine" << "imu_Mine";
    QTest::newRow("generation 7 keeps a lower-case prefix") << 0 << "imu_mine" << "imu_mine";
    QTest::newRow("generation 7 drops every upper-case prefix") << 0 << "IMU_A_IMU_B" << "A_B";
}

void TestFusorReviewPage::otherImuText()
{
    QFETCH(int, generation);
    QFETCH(QString, text);
    QFETCH(QString, sent);
    ReviewRig r(generation == 0 ? generation7() : generation6(), options({}));
    // Type 0 here selects the free-text IMU on port 2; its name cannot go into the binary form, so
    // the page sends an ASCII line with COM2 in it.
    r.page->imuEditor()->setConnectImuData(2, 0);
    r.page->imuEditor()->setOtherImuText(text);
    const QStringList commands = r.submit();
    QVERIFY(!commands.isEmpty());
    QCOMPARE(commands.first(), buildConnectImuAsciiCommand("COM2", sent));
    // One row is compared with the full literal line as well, checksum included, so that a mistake
    // in the encoder cannot hide by appearing on both sides of the comparison.
    if (text == "MYIMU")
        QCOMPARE(commands.first(),
                 QString("\r\n#CONNECTIMU,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;COM2,IMU_MYIMU*71279163\r\n"));
    // The ASCII line has no binary header, yet its answer is awaited under the id of the binary
    // CONNECTIMU.
    QCOMPARE(r.page->awaitedIds().first(), quint16(1428));
}

void TestFusorReviewPage::refusedImuTextBuildsNoLine()
{
    ReviewRig r(generation6(), options({}));
    r.page->imuEditor()->setConnectImuData(2, 0);
    // Comma and asterisk are separators in the ASCII line: the comma divides fields and the
    // asterisk starts the checksum. A name that holds them would change the structure of the line.
    r.page->imuEditor()->setOtherImuText("A,B*C");
    QVERIFY(!r.button("m_btnSubmit")->isEnabled());
    // A fresh comparison finds a difference from the record, and that must not switch Submit on
    // again while the text is refused.
    r.page->compareValues();
    QVERIFY(!r.button("m_btnSubmit")->isEnabled());
    // The direct call gets past the disabled button, so the refusal has to hold in the submission
    // too: nothing is built, and no answer to 1428 is awaited that could not come.
    const QStringList sent = r.submit();
    QCOMPARE(idsOf(sent), QList<quint16>{});
    QVERIFY(!r.page->awaitedIds().contains(1428));
}

// Choosing Initial Azimuth sends the alignment mode (1214). The azimuth itself (863) follows only
// if it differs from the report: with 10 and 2 unchanged it stays out, with 90.5 in place of 10 it
// goes out after the mode.
void TestFusorReviewPage::initialAzimuthAlignment()
{
    CFusorConfigWizardData record = generation6();
    record.initialAzimuth.azimuth = 10.0;
    record.initialAzimuth.azimuthStdDev = 2.0f;
    ReviewRig r(record, options({8}));
    r.page->alignmentEditor()->setAlignmentMode(eAlignmentInitialAzimuth);
    QStringList sent = r.submit();
    QCOMPARE(idsOf(sent), (QList<quint16>{1428, 1214}));
    QCOMPARE(bodyOf(sent.at(1)), QByteArray::fromHex("01000000"));

    ReviewRig changed(record, options({8}));
    changed.page->alignmentEditor()->setAlignmentMode(eAlignmentInitialAzimuth);
    CSetInitAzimuthLogData azimuth;
    azimuth.azimuth = 90.5;
    azimuth.azimuthStdDev = 2.0f;
    changed.page->alignmentEditor()->setInitAzimuthData(azimuth);
    sent = changed.submit();
    QCOMPARE(idsOf(sent), (QList<quint16>{1428, 1214, 863}));
    QCOMPARE(changed.page->awaitedIds().last(), quint16(863));
}

// Each row gives the codes for the four heave commands and for SAVECONFIG, and the text they must
// lead to. Code 1 is acceptance; a single other code makes the whole submission a failure, and the
// text then lists only the commands that failed, numbered from 1.
void TestFusorReviewPage::results_data()
{
    QTest::addColumn<ResponseCodes>("codes");
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    const QMap<quint16, int> good{{1428, 1}, {1427, 1}, {1383, 1}, {1944, 1}};
    QTest::newRow("all positive") << good << 1 << "Fusor configuration done successfully" << true;
    QMap<quint16, int> window = good;
    window.insert(1383, 11);
    QTest::newRow("rejected heave window")
        << window << 1 << failureHeader() + "1 SETHEAVEWINDOW -- PARAMETER OUT OF RANGE\n" << false;
    QTest::newRow("only SAVECONFIG failed") << good << 3 << failureHeader() + "1 SAVECONFIG -- NOT ENOUGH RESOURCES SYSTEM\n"
                                            << false;
    // A housekeeping that could not run is a failed SAVECONFIG, never a success.
    QTest::newRow("save not sent") << good << kSaveNotSent << failureHeader() + "1 SAVECONFIG -- Not sent\n" << false;
}

void TestFusorReviewPage::results()
{
    // The alias ResponseCodes is needed here: QFETCH is a macro, and the comma inside
    // QMap<quint16, int> would split its arguments.
    QFETCH(ResponseCodes, codes);
    QFETCH(int, saveCode);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    ReviewRig r(generation7(), options({9}), true);
    QSignalSpy complete(r.page, &CCustomWizardPage::configurationComplete);
    r.submit();
    // kSaveNotSent is a marker of this test and must not reach the record as a code. It is turned
    // into an unanswered save (-1) together with the NotSent verdict.
    r.answer(codes, saveCode == kSaveNotSent ? -1 : saveCode, saveCode == kSaveNotSent);
    QCOMPARE(r.result(), text);
    QCOMPARE(r.page->statusLabel()->styleSheet(), styleOf(ok ? CTheme::tileBackground() : QColor(228, 28, 69)));
    // The four codes and the save code arrive in one record, and the page must announce the end
    // once, not once per command.
    QCOMPARE(complete.count(), 1);
    // A success text goes after its time; a failure stays until the user acts.
    const QList<QTimer*> timers = r.page->findChildren<QTimer*>();
    const bool hides = std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) {
        return timer->isActive() && timer->interval() == CFusorReviewSummaryWizardPage::kHideMessageMs;
    });
    QCOMPARE(hides, ok);
}

void TestFusorReviewPage::resultWaitsForItsOwnAnswersThenReloads()
{
    CFusorConfigWizardData record = generation7();
    // Answers of an earlier submission still in the record.
    record.commandResponses.insert(1428, 1);
    ReviewRig r(record, options({}), false);
    // The new Z angle of 90 is the only edit; the record still has 0, which is what the editor
    // must go back to when the receiver refuses.
    r.page->insRotationEditor()->setAngles(0.0f, 0.0f, 90.0f);
    const QStringList sent = r.submit();
    QCOMPARE(idsOf(sent), (QList<quint16>{1428, 1921}));
    // The rotation goes out as 1921, but its answer is kept under 3, so the awaited ids are not
    // simply the sent ones.
    QCOMPARE(r.page->awaitedIds(), (QList<quint16>{1428, 3}));
    // The agent marks what it sends as pending.
    r.answer({{1428, -1}, {3, -1}});
    QCOMPARE(r.result(), QString());
    r.answer({{1428, 1}});
    QCOMPARE(r.result(), QString());
    r.answer({{3, 11}});
    QCOMPARE(r.result(), failureHeader() + "1 SETINSROTATION -- PARAMETER OUT OF RANGE\n");
    QVERIFY(r.page->isWaitingForLogsAfterSubmit());
    // The refused rotation does not stay on show: the editor has the
    // receiver's at once. Records during the following second change
    // nothing; then the editors reload from the receiver's echo.
    QCOMPARE(r.page->insRotationEditor()->rotation().z, 0.0f);
    // The receiver now reports 45, a value that was neither submitted nor shown before. The editor
    // keeps 0 until submit state 2 is reached and then shows 45, which proves that it read the new
    // record.
    r.data.insRotation.z = 45.0f;
    r.answer({});
    QCOMPARE(r.page->insRotationEditor()->rotation().z, 0.0f);
    QTRY_COMPARE_WITH_TIMEOUT(r.rig.wizard->submitState(), 2, 3000);
    QVERIFY(!r.page->isWaitingForLogsAfterSubmit());
    QCOMPARE(r.page->insRotationEditor()->rotation().z, 45.0f);
}

// Three of the four commands are accepted and 1383 stays pending. When the loader gives up after
// 200 ms, the pending one is reported as NO RESPONSE and the accepted ones are not mentioned. The
// 3000 ms is only the longest the test waits.
void TestFusorReviewPage::unansweredCommandEndsAtTheLoaderTimeout()
{
    ReviewRig r(generation7(), options({9}), false);
    r.rig.wizard->setLoaderTimeoutMs(200);
    QSignalSpy complete(r.page, &CCustomWizardPage::configurationComplete);
    r.submit();
    r.answer({{1428, 1}, {1427, 1}, {1383, -1}, {1944, 1}});
    QCOMPARE(r.result(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 3000);
    QCOMPARE(r.result(), failureHeader() + "1 SETHEAVEWINDOW -- NO RESPONSE\n");
}

void TestFusorReviewPage::disconnect_data()
{
    QTest::addColumn<int>("code");   // -1: never answered, the loader's time-out ends it
    QTest::addColumn<QString>("text");
    QTest::newRow("accepted") << 1 << "Disconnect IMU successfully";
    QTest::newRow("refused") << 7 << "Disconnect IMU failed";
    QTest::newRow("unanswered") << -1 << "Disconnect IMU failed";
}

// Follows a disconnection from request to verdict and then makes an ordinary submission, to show
// that the first leaves no trace in the second.
void TestFusorReviewPage::disconnect()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    CFusorConfigWizardData record = generation6();
    record.configured = true;
    record.imuConnected = true;
    record.antenna1LeverArmReceived = true;
    ReviewRig r(record, options({}), false);
    r.rig.wizard->setLoaderTimeoutMs(100);
    // disableConfiguration sends its command itself and not through the rig's submit(), so the
    // test needs its own spy, set up before the call.
    QSignalSpy sent(r.rig.wizard.get(), &CCustomWizard::sendCommandList);
    r.page->disableConfiguration();
    QCOMPARE(sent.count(), 1);
    const QStringList commands = sent.at(0).at(0).toStringList();
    QCOMPARE(commands.size(), 1);
    QCOMPARE(idOf(commands.at(0)), quint16(1428));
    // CONNECTIMU with port 2 and type 0: the port stays and the type of zero is what disconnects
    // the IMU.
    QCOMPARE(bodyOf(commands.at(0)), QByteArray::fromHex("0200000000000000"));
    // The disconnection is followed apart from a normal submission, so its command does not count
    // among the awaited ids.
    QVERIFY(r.page->awaitedIds().isEmpty());
    r.answer({{1428, -1}});
    QCOMPARE(r.result(), QString());
    if (code != -1)
        r.answer({{1428, code}});
    QTRY_COMPARE_WITH_TIMEOUT(r.result(), text, 3000);
    // Every verdict ends the Disable: the next Submit sends the user's edit,
    // never the disconnection again.
    QCOMPARE(r.rig.wizard->isDisableRequested(), 0);
    // The page then reloads what the receiver reports.
    QTRY_COMPARE_WITH_TIMEOUT(r.rig.wizard->submitState(), 2, 3000);
    r.answer({});
    // The answer to 1428, in one row the refusal 7, is still in the record at this point. The edit
    // must send 642 alone, and the result must depend on 642 alone.
    r.page->vehicleBodyRotationEditor()->findChild<QDoubleSpinBox*>("editZRotation")->setValue(45.0);
    const QStringList next = r.submit();
    QCOMPARE(idsOf(next), QList<quint16>{642});
    QVERIFY(r.result().isEmpty());
    // That submission is judged by its own answer, not as a disconnection.
    r.answer({{642, 1}});
    QCOMPARE(r.result(), QString("Fusor configuration done successfully"));
}

// The display of a receiver that is already configured starts without a wizard run. Submit and
// Disable take turns in it: with no difference from the report Disable is offered, and with an
// edit pending Submit takes its place.
void TestFusorReviewPage::summaryDisplayOffersSubmitOnlyOnAChange()
{
    CFusorConfigWizardData record = generation6();
    record.configured = true;
    record.imuConnected = true;
    record.antenna1LeverArmReceived = true;
    record.vehicleBodyRotation.z = 90.0;
    InsWizard rig(record);
    // The rig is not used here, because it goes through the wizard's pages. Forgetting the visited
    // pages and reloading is what leads to the summary display of a configured receiver.
    rig.wizard->clearVisitedPages();
    rig.wizard->reloadFromReceiver();
    auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(rig.wizard->currentPage());
    QVERIFY(page);
    QCOMPARE(rig.wizard->displayMode(), CWizardOption::eSummaryConfigMode);
    QCOMPARE(page->findChild<QLabel*>("pageTitle")->text(), QString("Summary Screen"));
    QPushButton* submit = rig.button("m_btnSubmit");
    QPushButton* disable = rig.button("m_btnDisable");
    QVERIFY(!submit->isEnabled());
    QVERIFY(!disable->isHidden());

    QDoubleSpinBox* z = page->vehicleBodyRotationEditor()->findChild<QDoubleSpinBox*>("editZRotation");
    z->setValue(45.0);
    QVERIFY(submit->isEnabled());
    QVERIFY(disable->isHidden());
    // Going back to the reported 90 undoes the change. The page therefore has to compare values
    // with the report and must not just remember that something was touched.
    z->setValue(90.0);
    QVERIFY(!submit->isEnabled());
    QVERIFY(!disable->isHidden());
}

namespace {

// A receiver that reported every value the review page compares: the IMU,
// the lever arm or antenna-1 translation, a kind-4 rotation to the third
// decimal, the heave filter on with a 30 s window.
CFusorConfigWizardData reported(int generation)
{
    CFusorConfigWizardData r = generation == 0 ? generation7() : generation6();
    r.imuConnected = true;
    r.antenna1LeverArmReceived = true;
    // These values have more decimals than a short display would show. They catch an editor that
    // compares or sends back its rounded number: 0.1234 has to return unrounded, and an untouched
    // 1.2345678 must not count as an edit.
    r.antenna1LeverArm.y = 0.1234;
    r.insRotation.rotationType = 4;
    r.insRotation.x = 1.234f;
    r.insRotation.zStdDev = 2.5f;
    r.vehicleBodyRotation.x = 1.2345678;
    r.heaveFilterReceived = true;
    r.heaveWindowReceived = true;
    r.heaveFilter = 1;
    r.heaveWindow = 30;
    return r;
}

} // namespace

// One edit per row, starting from a fully reported receiver. A new heave window makes generation 7
// send the profile (1944) as well, while switching the filter off sends only 1427, without window
// or profile.
void TestFusorReviewPage::onlyWhatDiffersFromTheReportIsSent_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QList<quint16>>("sent");
    for (int generation : {0, 1}) {
        const QByteArray g = generation == 0 ? "generation 7: " : "generation 6: ";
        QTest::newRow(g + "no edit") << generation << "" << QList<quint16>{};
        QTest::newRow(g + "window") << generation << "window"
                                    << (generation == 0 ? QList<quint16>{1383, 1944} : QList<quint16>{1383});
        QTest::newRow(g + "heave off") << generation << "off" << QList<quint16>{1427};
        QTest::newRow(g + "IMU port") << generation << "port" << QList<quint16>{1428};
    }
    QTest::newRow("generation 7: lever arm") << 0 << "lever arm" << QList<quint16>{1920};
    QTest::newRow("generation 6: lever arm") << 1 << "lever arm" << QList<quint16>{383};
}

void TestFusorReviewPage::onlyWhatDiffersFromTheReportIsSent()
{
    QFETCH(int, generation);
    QFETCH(QString, edit);
    QFETCH(QList<quint16>, sent);
    ReviewRig r(reported(generation), options({9}), true);
    if (edit == "window") {
        r.page->heaveEditor()->findChild<QSpinBox*>("averagePeriodSpinBox")->setValue(45);
    } else if (edit == "off") {
        r.page->heaveEditor()->setHeaveFilterMode(eHeaveFilterDisabled);
    } else if (edit == "port") {
        r.page->imuEditor()->setConnectImuData(3, 31);
    } else if (edit == "lever arm") {
        QWidget* editor = generation == 0 ? static_cast<QWidget*>(r.page->insTranslationEditor())
                                          : static_cast<QWidget*>(r.page->antenna1Editor());
        // The first spin box in child order is X, in the translation editor as well as in the
        // lever-arm editor.
        editor->findChildren<QDoubleSpinBox*>().first()->setValue(0.75);
    }
    // Submit only when there is something to send, in the wizard display too.
    QCOMPARE(r.button("m_btnSubmit")->isEnabled(), !sent.isEmpty());
    QVERIFY(r.button("m_btnDisable")->isHidden());
    const QStringList commands = r.submit();
    QList<quint16> ids = idsOf(commands);
    // SAVECONFIG was ticked for all rows. It has to be the last command when there is something to
    // save, and it is taken off before the rest is compared.
    if (!sent.isEmpty()) {
        QCOMPARE(ids.takeLast(), quint16(19));
        QCOMPARE(ids, sent);
    } else {
        QVERIFY2(commands.isEmpty(), "nothing changed: not even SAVECONFIG goes out");
    }
    // 0x2d is 45, the new window in seconds.
    if (edit == "window")
        QCOMPARE(bodyOf(commands.at(0)), QByteArray::fromHex("2d000000"));
    if (edit == "lever arm" && generation == 0) {
        // Antenna 1 with the new X and every other value as reported.
        InsFrameValues v;
        v.type = 1;
        const float values[6] = {0.75f, 0.25f, 1.0f, 0.01f, 0.01f, 0.02f};
        std::copy(values, values + 6, v.values);
        v.last = 0;
        QCOMPARE(commands.at(0), buildSetInsTranslationCommand(&v));
    }
    if (edit == "lever arm" && generation == 1) {
        // Only X is new. Y is the reported 0.1234 in full, since the command carries all six
        // values and a rounded neighbour would change the receiver's set-up unasked.
        const double values[6] = {0.75, 0.1234, 0.1, 0.01, 0.01, 0.01};
        QCOMPARE(commands.at(0), buildSetImuToAntOffsetCommand(values));
    }
}

// A lever-arm offset the receiver reports as no number shows "NA": never a
// bound of the box passed off as the receiver's, never sent back unasked.
// Submit waits for the user's value.
void TestFusorReviewPage::leverArmReportedAsNoNumberIsNeverSentBack_data()
{
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<double>("x");
    for (bool rotation : {false, true}) {
        const QByteArray what = rotation ? "vehicle rotation " : "lever arm ";
        QTest::newRow(what + "NaN") << rotation << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow(what + "infinite") << rotation << std::numeric_limits<double>::infinity();
        QTest::newRow(what + "negative infinite") << rotation << -std::numeric_limits<double>::infinity();
    }
}

// Covers NaN and both infinities for an offset and for an angle. The record is otherwise complete,
// so the missing number is the only thing that can hold Submit back.
void TestFusorReviewPage::leverArmReportedAsNoNumberIsNeverSentBack()
{
    QFETCH(bool, rotation);
    QFETCH(double, x);
    CFusorConfigWizardData record = reported(1);
    (rotation ? record.vehicleBodyRotation.x : record.antenna1LeverArm.x) = x;
    ReviewRig r(record, options({9}), false);
    auto* box = rotation ? r.page->vehicleBodyRotationEditor()->findChild<QDoubleSpinBox*>("editXRotation")
                         : r.page->antenna1Editor()->findChild<QDoubleSpinBox*>("editant1XOffset");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("NA"));
    QVERIFY(!r.button("m_btnSubmit")->isEnabled());
    // The direct submit has to refuse as well; the disabled button alone would not keep the value
    // from being sent.
    QVERIFY(r.submit().isEmpty());
    // The user's value goes out with the others as reported.
    box->setValue(0.75);
    QVERIFY(r.button("m_btnSubmit")->isEnabled());
    const double offsets[6] = {0.75, 0.1234, 0.1, 0.01, 0.01, 0.01};
    // The other five angles are taken from the record and not written out, because reported() sets
    // only X of this rotation.
    const CVehicleBodyRotationLogData& v = record.vehicleBodyRotation;
    const double angles[6] = {0.75, v.y, v.z, v.xUncertainty, v.yUncertainty, v.zUncertainty};
    QCOMPARE(r.submit(), QStringList{rotation ? buildVehicleBodyRotationCommand(angles)
                                              : buildSetImuToAntOffsetCommand(offsets)});
}

void TestFusorReviewPage::alignmentEntryFollowsTheMethod_data()
{
    // Steps a user takes in the alignment editor: "pick N" chooses method N in
    // the combo box, "azimuth T" and "uncertainty T" type T over the input
    // ("" empties it). The receiver reports Automatic, azimuth 10 and
    // uncertainty 2; what is not valid keeps those in the fields.
    QTest::addColumn<int>("generation");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("submitOn");
    QTest::addColumn<bool>("rangeShown");
    QTest::addColumn<QList<quint16>>("sent");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("uncertainty");
    // 0.5 is outside the range of generation 7, but the uncertainty matters only for Initial
    // Azimuth. After the change to method 1 the error goes, Submit comes on, and the field still
    // holds the valid 2.
    QTest::newRow("7: out-of-range uncertainty, then Aided Static")
        << 0 << QStringList{"pick 6", "uncertainty 0.5", "pick 1"} << true << false << QList<quint16>{1214} << 10.0
        << 2.0;
    QTest::newRow("7: out-of-range uncertainty kept")
        << 0 << QStringList{"pick 6", "uncertainty 0.5"} << false << true << QList<quint16>{} << 10.0 << 2.0;
    // Going to another method and back must not forget the refused 26: the error returns with the
    // method, and Submit stays off.
    QTest::newRow("7: out-of-range, back on Initial Azimuth")
        << 0 << QStringList{"pick 6", "uncertainty 26", "pick 3", "pick 6"} << false << true << QList<quint16>{}
        << 10.0 << 2.0;
    // 50 is refused and 25 accepted, so the field goes from 2 to 25. As the value now differs from
    // the report, 863 is sent along with the method.
    QTest::newRow("7: uncertainty mended") << 0 << QStringList{"pick 6", "uncertainty 50", "uncertainty 25"} << true
                                           << false << QList<quint16>{1214, 863} << 10.0 << 25.0;
    QTest::newRow("6: empty azimuth") << 1 << QStringList{"pick 6", "azimuth "} << false << false
                                      << QList<quint16>{} << 10.0 << 2.0;
    QTest::newRow("6: unfinished azimuth") << 1 << QStringList{"pick 6", "azimuth -"} << false << false
                                           << QList<quint16>{} << 10.0 << 2.0;
    // An empty uncertainty shows the range message, whereas an empty or unfinished azimuth only
    // blocks Submit.
    QTest::newRow("6: empty uncertainty") << 1 << QStringList{"pick 6", "uncertainty "} << false << true
                                          << QList<quint16>{} << 10.0 << 2.0;
    QTest::newRow("6: empty azimuth, then Unaided")
        << 1 << QStringList{"pick 6", "azimuth ", "pick 0"} << true << false << QList<quint16>{1214} << 10.0 << 2.0;
    QTest::newRow("6: only the method") << 1 << QStringList{"pick 6"} << true << false << QList<quint16>{1214}
                                        << 10.0 << 2.0;
    QTest::newRow("6: new azimuth") << 1 << QStringList{"pick 6", "azimuth 90.5"} << true << false
                                    << QList<quint16>{1214, 863} << 90.5 << 2.0;
    // The two inputs are judged separately: the valid azimuth of 90.5 reaches its field although
    // the uncertainty after it is refused.
    QTest::newRow("6: below the range") << 1 << QStringList{"pick 6", "azimuth 90.5", "uncertainty -1"} << false
                                        << true << QList<quint16>{} << 90.5 << 2.0;
}

void TestFusorReviewPage::alignmentEntryFollowsTheMethod()
{
    QFETCH(int, generation);
    QFETCH(QStringList, steps);
    QFETCH(bool, submitOn);
    QFETCH(bool, rangeShown);
    QFETCH(QList<quint16>, sent);
    QFETCH(double, azimuth);
    QFETCH(double, uncertainty);
    CFusorConfigWizardData record = reported(generation);
    record.initialAzimuth.azimuth = 10.0;
    record.initialAzimuth.azimuthStdDev = 2.0f;
    ReviewRig r(record, options({8}));
    CAlignmentModeWidget* editor = r.page->alignmentEditor();
    auto* combo = editor->findChild<QComboBox*>("comboBoxAlignmentMode");
    auto* azimuthEdit = editor->findChild<QLineEdit*>("editInitAzimuthValue");
    auto* uncertaintyEdit = editor->findChild<QLineEdit*>("editInitAzimuthUncert");
    QVERIFY2(!r.button("m_btnSubmit")->isEnabled(), "nothing changed yet");
    for (const QString& step : steps) {
        // The text after the first space is the argument. "azimuth " therefore gives an empty one,
        // which leaves the input cleared.
        const QString verb = step.section(' ', 0, 0);
        const QString text = step.section(' ', 1);
        if (verb == "pick") {
            // Looks the method up by the number stored with the entry, not by its row, so the
            // steps do not depend on the order of the list.
            combo->setCurrentIndex(combo->findData(text.toInt()));
            continue;
        }
        QLineEdit* edit = verb == "azimuth" ? azimuthEdit : uncertaintyEdit;
        edit->setFocus();
        // Selecting and deleting first makes the typed text replace the old one; otherwise the new
        // digits would join those already there.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QCOMPARE(r.button("m_btnSubmit")->isEnabled(), submitOn);
    QCOMPARE(editor->findChild<QLabel*>("errorLabel")->isVisibleTo(editor), rangeShown);
    // The method field follows the combo box even while Submit is off. The two number fields below
    // keep the last valid entry instead.
    QCOMPARE(r.rig.field(kAlignmentModeOption).toInt(), combo->currentData().toInt());
    QCOMPARE(r.rig.field(kInitAzimuthValue).toDouble(), azimuth);
    QCOMPARE(r.rig.field(kInitAzimuthUncertainityValue).toDouble(), uncertainty);

    // The page's own submit refuses what Submit refuses, and otherwise sends
    // only what changed.
    const QStringList commands = r.submit();
    QCOMPARE(idsOf(commands), sent);
    // Method 0 is sent as 0, and the other methods the rows submit, 1 and 6, are both sent as 1.
    // The message thus does not carry the combo's own number.
    if (sent.contains(1214))
        QCOMPARE(bodyOf(commands.at(0)), QByteArray::fromHex(combo->currentData().toInt() == 0 ? "00000000" : "01000000"));
    if (sent.contains(863)) {
        InitAzimuthValues v;
        v.azimuth = azimuth;
        v.standardDeviation = float(uncertainty);
        QCOMPARE(commands.at(1), buildSetInitAzimuthCommand(&v));
    }
}

// Changing the window to 45 puts the profile command into the submission, so the note appears.
// Switching the filter off takes the command out again, and the note must go with it. Generation 6
// sends no profile and shows no note for the same edit.
void TestFusorReviewPage::heaveSaysItSwitchesTheProfile()
{
    // Generation 7: the note stands while the submission holds SETINSPROFILE.
    ReviewRig seven(reported(0), options({9}));
    QVERIFY(!seven.page->insProfileNote()->isVisibleTo(seven.page));
    seven.page->heaveEditor()->findChild<QSpinBox*>("averagePeriodSpinBox")->setValue(45);
    QVERIFY(seven.page->insProfileNote()->isVisibleTo(seven.page));
    QVERIFY(seven.page->insProfileNote()->text().contains("Marine Plus"));
    QVERIFY(idsOf(seven.submit()).contains(1944));
    seven.page->heaveEditor()->setHeaveFilterMode(eHeaveFilterDisabled);
    QVERIFY(!seven.page->insProfileNote()->isVisibleTo(seven.page));

    ReviewRig six(reported(1), options({9}));
    six.page->heaveEditor()->findChild<QSpinBox*>("averagePeriodSpinBox")->setValue(45);
    QVERIFY(!six.page->insProfileNote()->isVisibleTo(six.page));
}

// With a generation of -1 the page cannot know which commands fit, so it shows a note and neither
// editors nor an enabled Submit. The loop checks the wizard run (0) and the summary of a
// configured receiver (1), which reach the page by different routes.
void TestFusorReviewPage::unknownGenerationOffersNothing()
{
    for (int display : {0, 1}) {
        CFusorConfigWizardData record = generation7();
        record.receiverGeneration = -1;
        record.configured = display == 1;
        record.imuConnected = true;
        InsWizard rig(record);
        if (display == 1) {
            rig.wizard->clearVisitedPages();
            rig.wizard->reloadFromReceiver();
        } else {
            rig.wizard->setField(kAdvConfigOption, QVariant::fromValue(options({7, 8, 9})));
            rig.wizard->showPage(rig.wizard->reviewPage());
        }
        auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(rig.wizard->currentPage());
        QVERIFY(page);
        QVERIFY(page->generationNote()->isVisibleTo(page));
        QVERIFY(page->generationNote()->text().contains("generation is not known"));
        for (QWidget* editor : page->findChildren<CFusorCommandWidget*>())
            QVERIFY2(!editor->isVisibleTo(page), qPrintable(editor->objectName()));
        QVERIFY(!rig.button("m_btnSubmit")->isEnabled());
        QVERIFY(rig.button("m_btnDisable")->isHidden());
        QSignalSpy sent(rig.wizard.get(), &CCustomWizard::sendCommandList);
        // SAVECONFIG is ticked to make sure that it does not go out alone. Both no signal and an
        // empty list count as nothing sent.
        rig.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        rig.wizard->submit();
        QVERIFY(sent.isEmpty() || sent.last().at(0).toStringList().isEmpty());

        // Once the generation is known the editors come back.
        rig.wizard->setSubmitState(2);
        record.receiverGeneration = 0;
        rig.wizard->updateWizardData(record);
        if (display == 1)
            rig.wizard->reloadFromReceiver();
        else
            rig.wizard->showPage(rig.wizard->reviewPage());
        QVERIFY(!page->generationNote()->isVisibleTo(page));
        QVERIFY(page->imuEditor()->isVisibleTo(page));
        QVERIFY(page->insRotationEditor()->isVisibleTo(page));
    }
}

// Makes pictures for a person to look at and compares nothing. Without the environment variable it
// is skipped. The folder must already exist, since saving a pixmap does not create one.
void TestFusorReviewPage::screenshots()
{
    const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TARVIK_SCREENSHOT_DIR to save the pages");
    ReviewRig heave(reported(0), options({9}));
    heave.page->heaveEditor()->findChild<QSpinBox*>("averagePeriodSpinBox")->setValue(45);
    // Runs the event loop for a moment so that layout and repainting are done before the window is
    // captured.
    QTest::qWait(200);
    heave.rig.wizard->grab().save(folder + "/ins_review_heave.png");
    CFusorConfigWizardData record = generation7();
    record.receiverGeneration = -1;
    ReviewRig unknown(record, options({7, 8, 9}));
    QTest::qWait(200);
    unknown.rig.wizard->grab().save(folder + "/ins_review_unknown.png");
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFusorReviewPage)
#include "tst_fusorreviewpage.moc"
