/*
 * Tests the review page of the heading wizard against made-up receiver records instead of a live
 * receiver. A test builds a record, opens the wizard on it, works the widgets by object name, and
 * reads the command lists that the wizard emits through sendCommandList. Answers go back the same
 * way the record came in, through updateWizardData, and the outcome is read from the status text,
 * the button states and submitState. The connection, wizard, page pointer and signal spy are
 * shared by the helpers, so open has to run before a helper touches the page, the wizard or the
 * spy. Commands are compared as encoded bytes, so order and field values both count.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <limits>

#include "CGPSDataHelper.h"

#include "CConfig.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageBoxService.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "HedraFeatureConstants.h"

using namespace HedraConstants;

namespace {

// A command's entry as the tile leaves it in the record: the receiver's code
// (-1 none yet), or a verdict of the tracker's own.
struct Answer
{
    // Both defaults together mean a command that is still waiting: no code from the receiver and
    // no verdict from the tracker.
    qint32 code = -1;
    SubmissionOutcome verdict = SubmissionOutcome::Awaited;
};

// Derives the verdict from the code, so the two cannot disagree: code(-1) gives Awaited, while
// code(1) or code(31) takes whatever ofResponseCode makes of it.
Answer code(qint32 receiverCode)
{
    return {receiverCode, receiverCode == -1 ? SubmissionOutcome::Awaited
                                             : SubmissionOutcomes::ofResponseCode(receiverCode)};
}

// For commands that ended without a reply, such as NotSent or LinkLost. The code stays at -1, so
// the verdict alone tells the page why there is no answer.
Answer verdict(SubmissionOutcome outcome) { return {-1, outcome}; }

// Writes an answer to both places where the record keeps it, the response field and the verdict
// table. The pointer from responseField is used without a check, so the id has to be one with a
// field of its own; the tests here pass 3, 19, 44 and 1246.
void put(CHedraConfigWizardData& record, quint16 id, const Answer& answer)
{
    *record.responseField(id) = answer.code;
    // Tests may put the same id twice, first as Awaited and later as answered; the later call has
    // to win in both places.
    record.commandVerdicts.insert(id, answer.verdict);
}

// The three coordinates carry more decimals than the page displays. The latitude shows as
// 51.116341235, so a command built from the text instead of the receiver's number can be told
// apart.
constexpr double kLatitude = 51.116341234567891;
constexpr double kLongitude = -114.03854312345678;
constexpr double kHeight = 1048.123456789;

// The arguments follow the order port, receive, transmit. mode(2, 1, 35) is COM2 sending ORVANEX,
// mode(2, 35, 1) is COM2 taking it in, and mode(2) leaves both directions at 1.
CInterfaceModeInfo mode(quint32 port, quint32 receive = 1, quint32 transmit = 1)
{
    CInterfaceModeInfo info;
    info.port = port;
    info.receiveMode = receive;
    info.transmitMode = transmit;
    info.responses = 0;
    return info;
}

// Parity is not set here and keeps the default of the struct; a test that cares about it sets it
// on the finished entry, as roverLists does for COM3.
CSerialConfigInfo serial(quint32 port, quint32 baud)
{
    CSerialConfigInfo info;
    info.port = port;
    info.baudRate = baud;
    info.dataBits = 8;
    info.stopBits = 1;
    return info;
}

// The port here is a log port identifier and not the port code that mode and serial take: COM1,
// COM2 and COM3 are 1, 2 and 3 there, but 32, 64 and 96 here. The trigger of 2 is the same value
// the expected buildLogCommand calls carry.
CLogListInfo logEntry(quint32 port, quint16 id, double period)
{
    CLogListInfo info;
    info.port = port;
    info.messageId = id;
    info.trigger = 2;
    info.period = period;
    return info;
}

// Tells commands apart by their message id. A binary command starts with the three sync bytes and
// holds the id in bytes 4 and 5, low byte first. Everything else gives 0, so text lines such as
// "unlog com2 ..." never match an id that a test looks for.
quint16 messageIdOf(const QString& command)
{
    // Commands travel as strings with one character per byte. Latin-1 turns them back unchanged;
    // UTF-8 would make two bytes out of each byte above 0x7F and shift the offsets.
    const QByteArray bytes = command.toLatin1();
    return bytes.startsWith("\xAA\x44\x12") ? qFromLittleEndian<quint16>(bytes.constData() + 4) : 0;
}

// Cuts out the payload between the header and the four trailing bytes. Byte 3 holds the header's
// length, so if it says 28, a command of 48 bytes yields 48 - 28 - 4 = 16 bytes from offset 28.
// Meant for binary commands; a text line has no such length byte.
QByteArray bodyOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    const int header = quint8(bytes.at(3));
    return bytes.mid(header, bytes.size() - header - 4);
}

// The receiver as a static master on COM2 sending ORVANEX at 0.05 s / 1 s,
// fixed at its own position; connected through COM1.
CHedraConfigWizardData staticMaster()
{
    // The base record that the other builders start from. Port, format, interface modes, serial
    // entries and logs have to agree with one another here, because tests count on this record
    // opening with nothing to submit.
    CHedraConfigWizardData record;
    record.hedraHeadingSupported = true;
    record.systemType = 1;
    record.port = 2;
    record.correctionsType = 35;
    record.movingBaseStation = 0;
    // COM2 transmits 35, the same value as correctionsType, and port 2 is the same as record.port.
    // The "rtca" row of the comparison test breaks this agreement and expects a change.
    record.interfaceModes = {mode(1), mode(2, 1, 35), mode(3), mode(23)};
    record.serialConfigs = {serial(1, 115200), serial(2, 115200), serial(3, 9600)};
    // The position is held twice, once as the fix setting and once as the receiver's own position.
    // Equal values make this a receiver fixed where it stands.
    record.fixSettings.fixType = 3;
    record.fixSettings.latitude = kLatitude;
    record.fixSettings.longitude = kLongitude;
    record.fixSettings.height = kHeight;
    record.latitude = kLatitude;
    record.longitude = kLongitude;
    record.height = kHeight;
    // 64 is COM2 as logs name it. 1618 is the observation log, shown in cb_value_log1, and 1620
    // the reference log, shown in cb_value_log2.
    record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
    return record;
}

// A receiver that runs no heading role yet.
CHedraConfigWizardData unconfigured()
{
    // Starts from the static master and takes the role away. The coordinates and serial entries
    // stay, so COM2 is still at 115200 and COM3 at 9600, which later tests rely on when they
    // decide whether a rate was edited.
    CHedraConfigWizardData record = staticMaster();
    record.systemType = 0;
    record.port = -1;
    record.correctionsType = -1;
    record.movingBaseStation = 0;
    record.interfaceModes = {mode(1), mode(2), mode(3), mode(23)};
    record.fixSettings.fixType = 0;
    record.logList.clear();
    return record;
}

// Codes of the network ports as mode and record.port use them. They have no entry in
// serialConfigs.
constexpr quint32 kIcom1 = 23;
constexpr quint32 kIcom2 = 24;

// Logs name a port by identifier while the record names it by code. The COM ports are written as
// literal identifiers in these tests; the network ports go through this conversion.
quint32 logPortOf(quint32 portCode) { return quint32(CInterfaceModeDataHelper::portIdentifierOfCode(int(portCode))); }

// The receiver as a static master sending ORVANEX on the network port ICOM1;
// connected through COM1, whose serial settings are 115200.
CHedraConfigWizardData networkMaster()
{
    // Moves the role from COM2 to ICOM1, so port, interface modes and logs all change together.
    // ICOM2 is listed as well, to give a test a second network port to switch to.
    CHedraConfigWizardData record = staticMaster();
    record.port = int(kIcom1);
    record.interfaceModes = {mode(1), mode(2), mode(3), mode(kIcom1, 1, 35), mode(kIcom2)};
    record.logList = {logEntry(logPortOf(kIcom1), 1618, 0.05), logEntry(logPortOf(kIcom1), 1620, 1.0)};
    return record;
}

// The receiver as a rover taking ORVANEX on ICOM1.
CHedraConfigWizardData networkRover()
{
    // The mirror image of the network master: ICOM1 receives 35 and transmits 1. Built on the
    // record without a role, so there is no fixed position and no correction log.
    CHedraConfigWizardData record = unconfigured();
    record.systemType = 2;
    record.port = int(kIcom1);
    record.correctionsType = 35;
    record.interfaceModes = {mode(1), mode(2), mode(3), mode(kIcom1, 35, 1), mode(kIcom2)};
    return record;
}

} // namespace

// Lets an Answer be a column of a test data table. The macro specializes a Qt template and
// therefore has to stand at global scope, after the unnamed namespace has been closed.
Q_DECLARE_METATYPE(Answer)

class TestHedraReviewPage : public QObject
{
    Q_OBJECT

private:
    // The wizard gets this as a raw pointer, so the connection has to outlive the wizard.
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CHedraConfigWizard> m_wizard;
    // Belongs to the wizard and is looked up afresh by open. It dangles once the wizard is reset,
    // so nothing may use it between cleanup and the next open.
    CHedraWizardReviewSummaryPage* m_page = nullptr;
    // Counts the command lists since open finished. Its size is how tests tell whether a further
    // list went out.
    std::unique_ptr<QSignalSpy> m_sent;
    // Requests that the page put to the user, in order, so a test can check the wording and also
    // how often it was asked.
    QList<CMessageBoxService::Request> m_questions;
    // Read at the moment a question comes up, so a test can change the reply between two
    // submissions.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

    // Looks a widget up by object name below the page. A lookup that returns a value cannot use
    // QVERIFY, which needs a void function, so a wrong name stops the whole program through qFatal
    // and names the widget. Callers can use the result without a null check.
    template <typename T>
    T* child(const char* name) const
    {
        T* widget = m_page->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QComboBox* box(const char* name) const { return child<QComboBox>(name); }
    // Searches from the wizard and not from the page, and returns null for an unknown name, unlike
    // child.
    QPushButton* button(const char* name) const
    {
        return m_wizard->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLabel* status() const { return child<QLabel>("statusMessageLabel"); }

    // The wizard as the tile shows it: reloaded, in the summary display.
    void open(const CHedraConfigWizardData& record, const QString& ownPort = QStringLiteral("COM1"))
    {
        // The page bars the port that the connection itself uses, so that port has to be known
        // before the wizard is built on the connection.
        m_connection->readCurrentPort(ownPort);
        m_wizard.reset(new CHedraConfigWizard);
        m_wizard->setConnection(m_connection.get());
        // The record goes in before the page is fetched and shown, so the reload below has values
        // to display.
        m_wizard->updateWizardData(QVariant::fromValue(record));
        m_page = qobject_cast<CHedraWizardReviewSummaryPage*>(m_wizard->page(10));
        QVERIFY(m_page);
        // Forgetting the visited pages and then reloading is what brings the wizard straight to
        // the summary; the comparison below confirms that page 10 is the current one.
        m_wizard->clearVisitedPages();
        m_wizard->reloadFromReceiver();
        QCOMPARE(m_wizard->currentPage(), static_cast<QWidget*>(m_page));
        // Attached last, so whatever opening the wizard emits is not counted and the sizes in the
        // tests refer to the test's own actions.
        m_sent.reset(new QSignalSpy(m_wizard.get(), &CCustomWizard::sendCommandList));
    }

    // Flips the box to the opposite state first. setChecked emits nothing if the state stays the
    // same, so with the box already on, a plain setChecked(true) would leave the page's handler
    // uncalled. This way the last step is a real change in either case.
    void setAdvanced(bool on)
    {
        auto* check = m_wizard->findChild<QCheckBox*>(QStringLiteral("m_chkBoxAdvSummaryConfig"));
        check->setChecked(!on);
        check->setChecked(on);
    }
    // With the box on, a submitted list ends in SAVECONFIG, id 19. Tests that count commands set
    // it one way or the other first, to make the size certain.
    void setSave(bool on) { m_wizard->findChild<QCheckBox*>(QStringLiteral("m_chkBoxSaveConfig"))->setChecked(on); }

    // A user's choice in a box: the row, then the activation.
    void choose(const char* name, const QString& text)
    {
        // setCurrentIndex does not emit activated, which Qt keeps for a user's action, so the
        // signal is sent by hand. It goes out even if the row was current already. The text has to
        // match an entry exactly: "0.1" does not find "0.125".
        QComboBox* combo = box(name);
        const int row = combo->findText(text);
        QVERIFY2(row >= 0, qPrintable(text));
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }

    // Takes the list out of the latest emission. With nothing sent it gives an empty list, so a
    // comparison fails in the ordinary way instead of reading past the end of the spy.
    QStringList lastSent() const
    {
        return m_sent->isEmpty() ? QStringList() : m_sent->last().at(0).toStringList();
    }

    // Hands the page a whole record, as open does. Answers pile up in the caller's copy, so a
    // response set for one submission is still there in the next call unless the test resets it.
    void answer(CHedraConfigWizardData record) { m_wizard->updateWizardData(QVariant::fromValue(record)); }

private slots:
    // Runs before each test function and each data row, so rows do not see one another's questions
    // or replies.
    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("TestHedraReview"), 0));
        m_questions.clear();
        m_answer = QMessageBox::Yes;
        // Stands in for the user: it notes the question and returns at once, so no modal dialog
        // can hold up the run.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_questions << request;
            return m_answer;
        });
    }

    // Takes things down in order of dependence: the spy watches the wizard and the wizard points
    // to the connection. The handler captures this object and goes last, so a question raised
    // while the wizard closes would still find it.
    void cleanup()
    {
        m_sent.reset();
        m_wizard.reset();
        m_connection.reset();
        CMessageBoxService::setHandler(nullptr);
    }

    // Opens the page on a receiver that already is a static master, checks that the form mirrors
    // the record, and then edits one value away and back.
    void receiverSetUpComparesAsUnchanged()
    {
        CHedraConfigWizardData record = staticMaster();
        open(record);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Summary Screen"));
        QVERIFY(child<QRadioButton>("rb_master")->isChecked());
        QVERIFY(child<QRadioButton>("rb_disable")->isChecked());
        QCOMPARE(box("cb_port_imt")->currentText(), QStringLiteral("COM2"));
        QCOMPARE(box("cb_port_serialConfig")->currentText(), QStringLiteral("COM2"));
        QCOMPARE(box("cb_type_imt")->currentText(), QStringLiteral("ORVANEX"));
        QCOMPARE(child<QLabel>("label_log1")->text(), QStringLiteral("LOG ORVANEXOBS ONTIME"));
        // The position keeps 0.1 mm, and a position read from the receiver is no change.
        QCOMPARE(child<QLineEdit>("le_lat")->text(), QStringLiteral("51.116341235"));
        // Heights keep four decimals, so 1048.123456789 reads 1048.1235. Angles keep nine, and
        // 0.000000001 degree of latitude is about 0.1 mm on the ground.
        QCOMPARE(child<QLineEdit>("le_alt")->text(), QStringLiteral("1048.1235"));
        // With nothing changed there is nothing to submit, but the receiver has a role, so Disable
        // is on offer.
        QVERIFY(!button("m_btnSubmit")->isEnabled());
        QVERIFY(!button("m_btnDisable")->isHidden());

        // Any edit that differs from the receiver offers Submit.
        choose("cb_value_log1", QStringLiteral("0.1"));
        QVERIFY(button("m_btnSubmit")->isEnabled());
        // Going back to the receiver's 0.05 withdraws Submit. The page compares values with the
        // record and does not merely remember that something was touched.
        choose("cb_value_log1", QStringLiteral("0.05"));
        QVERIFY(!button("m_btnSubmit")->isEnabled());
        child<QRadioButton>("rb_rover")->click();
        QVERIFY(button("m_btnSubmit")->isEnabled());
    }

    void comparison_data()
    {
        // The keyword is taken apart by comparison(), which reads the value behind a prefix:
        // "baud14400" gives 14400 from position 4 and "period 1e300" gives 1e300 from position 7.
        // The space matters, since "period0.125" is matched as a whole.
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("shownBox");   // a box that shows the receiver's value ...
        QTest::addColumn<QString>("shown");      // ... as this text
        // Without logs there is no period to read, so the page falls back to 0.05 and 1 and still
        // sees no change.
        QTest::newRow("logs missing, default periods") << "nologs" << false << "cb_value_log1" << "0.05";
        // A value the box's list lacks is shown as the receiver reports it.
        QTest::newRow("receiver baud above the list") << "baud1843200" << false << "cb_baudRate_serialConfig"
                                                      << "1843200";
        // 14400 has to be put in between two entries of the list, where 1843200 goes to its end;
        // the test checks the neighbours for both.
        QTest::newRow("receiver baud between the list's") << "baud14400" << false << "cb_baudRate_serialConfig"
                                                          << "14400";
        QTest::newRow("observation period not in the list") << "period0.125" << false << "cb_value_log1"
                                                            << "0.125";
        QTest::newRow("reference period not in the list") << "period15" << false << "cb_value_log2" << "15";
        // A listed period that is no period (a corrupt LOGLIST) reads as the
        // default one: never shown as such, and no change the user made.
        QTest::newRow("observation period nan") << "period nan" << false << "cb_value_log1" << "0.05";
        QTest::newRow("observation period inf") << "period inf" << false << "cb_value_log1" << "0.05";
        QTest::newRow("observation period 1e300") << "period 1e300" << false << "cb_value_log1" << "0.05";
        QTest::newRow("observation period negative") << "period -1" << false << "cb_value_log1" << "0.05";
        QTest::newRow("reference period nan") << "reference nan" << false << "cb_value_log2" << "1";
        // A survey the receiver runs, picked on the page, its limits as the
        // inputs show them (six significant digits): no change the user made.
        QTest::newRow("surveying half an hour") << "survey 0.5 2" << false << "" << "";
        // 1.2345678 hours are 74.074068 minutes, shown as 74.0741. Read back, that is about
        // 1.2345683 hours, which must not count as an edit.
        QTest::newRow("survey time with digits the input drops") << "survey 1.2345678 2" << false << "" << "";
        QTest::newRow("survey deviation with digits the input drops") << "survey 0.5 2.345678" << false << ""
                                                                       << "";
        // The port's transmit mode becomes 3 while correctionsType stays 35, so what the port
        // sends no longer fits the set-up on the page.
        QTest::newRow("other transmit format") << "rtca" << true << "" << "";
        QTest::newRow("moving base on the receiver") << "moving" << true << "" << "";
        // With no entry for COM2 there is no reported rate to compare the serial box with, and the
        // page treats that as a change.
        QTest::newRow("no serial entry of the port") << "noserial" << true << "" << "";
    }

    // Changes one aspect of the static master per row, opens the page, and makes it compare the
    // form with the record without editing anything. Submit then tells whether the page found a
    // difference.
    void comparison()
    {
        QFETCH(QString, what);
        QFETCH(bool, changed);
        QFETCH(QString, shownBox);
        QFETCH(QString, shown);
        CHedraConfigWizardData record = staticMaster();
        if (what == "nologs")
            record.logList.clear();
        else if (what.startsWith("baud"))
            record.serialConfigs = {serial(1, 115200), serial(2, what.mid(4).toUInt())};
        else if (what == "period0.125")
            record.logList = {logEntry(64, 1618, 0.125), logEntry(64, 1620, 1.0)};
        else if (what == "period15")
            record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 15.0)};
        else if (what.startsWith("period "))
            record.logList = {logEntry(64, 1618, what.mid(7).toDouble()), logEntry(64, 1620, 1.0)};
        else if (what.startsWith("reference "))
            record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, what.mid(10).toDouble())};
        else if (what.startsWith("survey ")) {
            // A survey replaces the fixed position: fix type 0 with the POSAVE state at 1.
            record.fixSettings.fixType = 0;
            const QStringList limits = what.mid(7).split(QLatin1Char(' '));
            // The fields are state, hours, horizontal and vertical deviation. "survey 0.5 2"
            // becomes {1, 0.5, 2, 2}, one number serving for both deviations.
            record.posaveSettings = {1, limits.at(0).toFloat(), limits.at(1).toFloat(), limits.at(1).toFloat()};
        } else if (what == "rtca")
            record.interfaceModes = {mode(1), mode(2, 1, 3), mode(3), mode(23)};
        else if (what == "moving")
            record.movingBaseStation = 1;
        else if (what == "noserial")
            record.serialConfigs = {serial(1, 115200)};
        open(record);
        if (what.startsWith("survey ")) {
            // The page opens on a fixed position: the user picks the survey.
            setAdvanced(true);
            // click() acts like the user's mouse and also emits clicked, which setChecked would
            // not.
            child<QRadioButton>("rb_autosurvey")->click();
        }
        if (what == "nologs")
            QCOMPARE(box("cb_value_log2")->currentText(), QStringLiteral("1"));
        if (!shownBox.isEmpty()) {
            QComboBox* combo = box(shownBox.toLatin1());
            QCOMPARE(combo->currentText(), shown);
            // In its place among the list's values.
            const int row = combo->currentIndex();
            // An added value has to keep the list sorted: 14400 must stand after something smaller
            // and before something larger. The first and the last row have one neighbour only,
            // hence the two tests on the row.
            QVERIFY(row == 0 || combo->itemText(row - 1).toDouble() < shown.toDouble());
            QVERIFY(row == combo->count() - 1 || combo->itemText(row + 1).toDouble() > shown.toDouble());
        }
        // A configured receiver opens on Disable; the first look at the form decides.
        QComboBox* periods = box("cb_value_log2");
        // Activates the row that is already current. Nothing is edited, but the page's comparison
        // runs.
        emit periods->activated(periods->currentIndex());
        QCOMPARE(button("m_btnSubmit")->isEnabled(), changed);
    }

    void connectionPortIsDisabledByNameInEveryPortBox_data()
    {
        QTest::addColumn<QString>("ownPort");
        QTest::addColumn<QStringList>("boxes");
        const QStringList all{"cb_port_serialConfig", "cb_port_serialConfig_rover", "cb_port_imt", "cb_port_imr",
                              "cb_port_im_rover"};
        // COM3 can appear in the serial boxes as well as in the interface mode boxes, so all five
        // are checked.
        QTest::newRow("serial connection") << "COM3" << all;
        // A network port has no serial settings, so the two serial boxes are left out of this row.
        QTest::newRow("network connection") << "ICOM1" << QStringList{"cb_port_imt", "cb_port_imr", "cb_port_im_rover"};
    }

    void connectionPortIsDisabledByNameInEveryPortBox()
    {
        // Goes through the rows of each port box and expects exactly the row named like the
        // connection's port to be disabled. The ports are chosen so that their order by code
        // differs from their order by name, which shows up a box that disables by position.
        QFETCH(QString, ownPort);
        QFETCH(QStringList, boxes);
        CHedraConfigWizardData record = unconfigured();
        // COM4 (code 19) sorts before ICOM1 (23) by code and after COM3 by name.
        record.interfaceModes = {mode(1), mode(2), mode(3), mode(19), mode(23)};
        open(record, ownPort);
        for (const QString& name : boxes) {
            QComboBox* combo = box(name.toLatin1().constData());
            for (int row = 0; row < combo->count(); ++row) {
                const bool own = combo->itemText(row) == ownPort;
                // Qt's standard item model keeps an item's flags under the role just below
                // UserRole. A stored 0 means no flags, so the row can be neither selected nor
                // used; rows that were left alone have no value there or a non-zero one.
                const QVariant flags = combo->itemData(row, Qt::UserRole - 1);
                QCOMPARE(flags.isValid() && flags.toInt() == 0, own);
            }
            // A disabled row can still be made current by program, so the current text is checked
            // separately.
            QVERIFY2(combo->currentText() != ownPort, qPrintable(name));
        }
    }

    // Builds a master whose corrections port is COM1, the port the connection uses too. Submitting
    // must send nothing and name the port; after a switch to COM2 the same call goes through.
    void submitRefusesTheConnectionsOwnPort()
    {
        CHedraConfigWizardData record = staticMaster();
        record.serialConfigs << serial(2, 9600);
        record.port = 1;
        record.interfaceModes = {mode(1, 1, 35), mode(2), mode(3), mode(23)};
        // 32 is COM1 as logs name it, to go with port 1 above.
        record.logList = {logEntry(32, 1618, 0.05), logEntry(32, 1620, 1.0)};
        open(record);
        QCOMPARE(box("cb_port_imt")->currentText(), QStringLiteral("COM1"));
        // Called on the wizard directly, so the refusal comes from the submission itself and does
        // not depend on whether the button is enabled.
        m_wizard->submit();
        QVERIFY(m_sent->isEmpty());
        QVERIFY(!status()->isHidden());
        QVERIFY(status()->text().contains(QStringLiteral("COM1")));
        choose("cb_port_imt", QStringLiteral("COM2"));
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
    }

    // A network corrections port has no serial settings: the summary of a
    // receiver set up on ICOM1 opens unchanged, with the port the receiver
    // reports, and a change to another network port sends no SERIALCONFIG,
    // whatever the greyed serial box holds (the connection's own COM1 too),
    // nor waits for its answer.
    void networkCorrectionPortSendsNoSerialConfig_data()
    {
        QTest::addColumn<bool>("rover");
        QTest::addColumn<bool>("ownPortInSerialBox");
        QTest::newRow("master") << false << false;
        QTest::newRow("master, serial box on the connection's port") << false << true;
        QTest::newRow("rover") << true << false;
        QTest::newRow("rover, serial box on the connection's port") << true << true;
    }

    // Opens a master or rover on ICOM1, switches it to ICOM2, and checks both halves of the rule:
    // no command with id 1246 in the list, and a result that comes without a SERIALCONFIG answer.
    void networkCorrectionPortSendsNoSerialConfig()
    {
        QFETCH(bool, rover);
        QFETCH(bool, ownPortInSerialBox);
        CHedraConfigWizardData record = rover ? networkRover() : networkMaster();
        open(record);
        // Without SAVECONFIG the result depends on the role's own commands alone.
        setSave(false);
        const char* portBox = rover ? "cb_port_im_rover" : "cb_port_imt";
        QComboBox* serialBox = box(rover ? "cb_port_serialConfig_rover" : "cb_port_serialConfig");
        QComboBox* baudBox = box(rover ? "cb_baudRate_serialConfig_rover" : "cb_baudRate_serialConfig");
        QCOMPARE(child<QRadioButton>(rover ? "rb_rover" : "rb_master")->isChecked(), true);
        QCOMPARE(box(portBox)->currentText(), QStringLiteral("ICOM1"));
        QVERIFY(serialBox->currentText() != QStringLiteral("COM1"));
        // Greyed boxes show that the serial settings do not apply to the chosen port.
        QVERIFY(!serialBox->isEnabled());
        QVERIFY(!baudBox->isEnabled());
        QVERIFY2(!button("m_btnSubmit")->isEnabled(), "the receiver's own set-up compares as a change");

        // setCurrentText moves the box by program although it is greyed, so it now names the
        // connection's own port. The submission must go out all the same, where a serial port
        // chosen like this would be refused.
        if (ownPortInSerialBox)
            serialBox->setCurrentText(QStringLiteral("COM1"));
        choose(portBox, QStringLiteral("ICOM2"));
        QVERIFY(!serialBox->isEnabled());
        QVERIFY(button("m_btnSubmit")->isEnabled());
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
        const QStringList sent = lastSent();
        for (const QString& command : sent)
            QVERIFY2(messageIdOf(command) != 1246, "SERIALCONFIG sent for a network corrections port");
        // SERIALCONFIG would stand at the head of the list. In its place a rover's list starts
        // with INTERFACEMODE, id 3, and a master's with MOVINGBASESTATION, id 763.
        QCOMPARE(messageIdOf(sent.first()), quint16(rover ? 3 : 763));

        // The answers of the commands sent make the result.
        record.interfaceModeResponse = 1;
        record.movingBaseStationResponse = 1;
        record.fixResponse = 1;
        // A master is done once its logs are listed on the new port, so entries for ICOM2 are
        // added beside the old ones on ICOM1.
        record.logList << logEntry(logPortOf(kIcom2), 1618, 0.05) << logEntry(logPortOf(kIcom2), 1620, 1.0);
        // serialConfigResponse is left untouched. If the page waited for it, no result would
        // appear and the comparison below would fail.
        answer(record);
        QCOMPARE(status()->text(), rover ? QStringLiteral("Hedra ROVER Configuration done Successfully")
                                         : QStringLiteral("Hedra MASTER Configuration done Successfully"));
    }

    // The rover's interface-mode and serial boxes are its own fields: they
    // show whenever the rover is shown, with or without the advanced options
    // and after a rover submission.
    void roverFieldsShowWhenTheRoverIsShown()
    {
        // Checks the rover's boxes on opening, with the advanced options off and on, and once more
        // after a submission has run its course.
        CHedraConfigWizardData record = unconfigured();
        record.systemType = 2;
        record.port = 3;
        record.correctionsType = 35;
        record.interfaceModes = {mode(1), mode(2), mode(3, 35, 1), mode(23)};
        open(record);
        setSave(false);
        // isVisibleTo asks whether a widget would show if the page did, so the check does not need
        // a window on the screen.
        auto roverFieldsShown = [this] {
            return child<QWidget>("roverFrame")->isVisibleTo(m_page)
                   && child<QWidget>("InterfaceModeGroupBox")->isVisibleTo(m_page)
                   && child<QWidget>("serialConfigGBox")->isVisibleTo(m_page);
        };
        QVERIFY(child<QRadioButton>("rb_rover")->isChecked());
        QVERIFY(roverFieldsShown());
        setAdvanced(false);
        QVERIFY(roverFieldsShown());
        setAdvanced(true);
        QVERIFY(roverFieldsShown());

        // An edit that makes the form differ from the receiver, which takes ORVANEX on COM3.
        choose("cb_type_im_rover", QStringLiteral("RTCA"));
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
        record.serialConfigResponse = 1;
        record.interfaceModeResponse = 1;
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra ROVER Configuration done Successfully"));
        // The state goes to 2 some time after the result is shown, so the test lets the event loop
        // run until then, for five seconds at most.
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->submitState(), 2, 5000);
        // The record arrives again after the submission has ended; this refresh must not hide the
        // rover's boxes.
        answer(record);
        QVERIFY(roverFieldsShown());
    }

    // A receiver that runs no heading role, though one of its ports already
    // takes ORVANEX (it has a fixed position, so it is no rover): whichever
    // role is shown, the page offers configuring it, never only Disable.
    void receiverWithoutARoleOffersConfiguring_data()
    {
        QTest::addColumn<bool>("rover");
        QTest::newRow("master shown") << false;
        QTest::newRow("rover shown") << true;
    }

    // Shows either role for a receiver that has neither, and re-activates a box without changing
    // it. Submit has to be on offer although the form fits what the port already does, because
    // taking on the role is itself the change.
    void receiverWithoutARoleOffersConfiguring()
    {
        QFETCH(bool, rover);
        CHedraConfigWizardData record = unconfigured();
        // This fixed position is what keeps the page from taking the ORVANEX input on COM2 for a
        // rover.
        record.positionType = 1;
        record.interfaceModes = {mode(1), mode(2, 35, 1), mode(3), mode(23)};
        open(record);
        if (rover) {
            child<QRadioButton>("rb_rover")->click();
            QCOMPARE(box("cb_port_im_rover")->currentText(), QStringLiteral("COM2"));
            QCOMPARE(box("cb_type_im_rover")->currentText(), QStringLiteral("ORVANEX"));
        }
        QComboBox* any = box(rover ? "cb_type_im_rover" : "cb_value_log1");
        emit any->activated(any->currentIndex());
        QVERIFY(button("m_btnSubmit")->isEnabled());
        QVERIFY(!button("m_btnSubmit")->isHidden());
        QVERIFY(button("m_btnDisable")->isHidden());
        QVERIFY(button("m_btnCancel")->isEnabled());
    }

    // Pins down the complete list of a static master, seven commands in this order: serial
    // settings, moving base off, interface mode, fix, the two logs, save. Other tests check parts
    // of it or variations on it.
    void staticMasterConfiguringList()
    {
        CHedraConfigWizardData record = unconfigured();
        // COM2 is reported at 9600, so the 115200 chosen below is an edit. Without it SERIALCONFIG
        // would stay out and the list would have six commands.
        record.serialConfigs[1].baudRate = 9600;
        open(record);
        setAdvanced(false);
        setSave(true);
        QCOMPARE(box("cb_port_imt")->currentText(), QStringLiteral("COM2"));
        QCOMPARE(box("cb_baudRate_serialConfig")->currentText(), QStringLiteral("9600"));
        choose("cb_baudRate_serialConfig", QStringLiteral("115200"));
        // With the moving base disabled and the advanced options hidden, the page shows the fix as
        // a plain label instead of offering the choice between fix and survey.
        QVERIFY(child<QRadioButton>("rb_disable")->isChecked());
        QVERIFY(child<QWidget>("frameLabelFix")->isVisibleTo(m_page));
        QVERIFY(!child<QWidget>("frameRBFixAuto")->isVisibleTo(m_page));
        m_wizard->submit();
        const QStringList sent = lastSent();
        QCOMPARE(sent.size(), 7);
        QCOMPARE(messageIdOf(sent.at(0)), quint16(1246));
        // Compared with literal bytes and not with the builder's output, so a change of the
        // builder's layout fails here too.
        QCOMPARE(bodyOf(sent.at(0)), QByteArray::fromHex("0200000000C2010000000000080000000100000000000000"
                                                          "00000000"));
        QCOMPARE(sent.at(1), encodeMovingBaseStationCommand(0));
        QCOMPARE(bodyOf(sent.at(2)), QByteArray::fromHex("020000000100000023000000" "00000000"));
        QCOMPARE(messageIdOf(sent.at(3)), quint16(44));
        // The receiver's own position goes back whole, not as its 0.1 mm text.
        const QByteArray fix = bodyOf(sent.at(3));
        // The payload starts with the fix type in four bytes, followed by latitude, longitude and
        // height as doubles at offsets 4, 12 and 20.
        QCOMPARE(qFromLittleEndian<qint32>(fix.constData()), 3);
        double latitude = 0;
        double height = 0;
        // memcpy, because offsets 4 and 20 are not multiples of 8 and a double may not be read
        // through a pointer there on every platform.
        memcpy(&latitude, fix.constData() + 4, 8);
        memcpy(&height, fix.constData() + 20, 8);
        // QCOMPARE allows doubles to differ by about one part in 10^12. The displayed 51.116341235
        // is off by about eight parts in 10^12, so sending the text's value would still fail here.
        QCOMPARE(latitude, kLatitude);
        QCOMPARE(height, kHeight);
        QCOMPARE(sent.at(4), buildLogCommand(1618, 2, 0.05, 0.0, 0, 64));
        QCOMPARE(sent.at(5), buildLogCommand(1620, 2, 1.0, 0.0, 0, 64));
        // SAVECONFIG comes last, so that it stores what the commands before it have set.
        QCOMPARE(messageIdOf(sent.at(6)), quint16(19));
    }

    // The serial box shows the rate the receiver reports for its port, and
    // SERIALCONFIG goes out only when the user changed that rate.
    void serialSettingsAreTheReceiversAndSentOnlyWhenEdited_data()
    {
        // The receiver column can carry a rate behind its name, as in "master14400"; without
        // digits COM2 is at 9600.
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("baudBox");
        QTest::addColumn<QString>("sentRate");   // empty: no SERIALCONFIG
        QTest::newRow("no role yet, nothing edited") << "none" << "" << "cb_baudRate_serialConfig" << "";
        // The one kind of edit that calls for SERIALCONFIG: 115200 chosen while the receiver
        // reports something else.
        QTest::newRow("no role yet, rate edited")
            << "none" << "115200" << "cb_baudRate_serialConfig" << "115200";
        QTest::newRow("static master, period edited") << "master" << "period" << "cb_baudRate_serialConfig" << "";
        QTest::newRow("rover, format edited") << "rover" << "format" << "cb_baudRate_serialConfig_rover" << "";
        // A rate the list lacks stays the receiver's: never sent in place of another.
        QTest::newRow("static master at 1843200, period edited")
            << "master1843200" << "period" << "cb_baudRate_serialConfig" << "";
        QTest::newRow("static master at 14400, period edited")
            << "master14400" << "period" << "cb_baudRate_serialConfig" << "";
        QTest::newRow("rover at 1843200, format edited")
            << "rover1843200" << "format" << "cb_baudRate_serialConfig_rover" << "";
        QTest::newRow("no role yet at 1843200, rate edited")
            << "none1843200" << "115200" << "cb_baudRate_serialConfig" << "115200";
    }

    // Sets the receiver up from the row, makes the one edit, and filters the sent list for id
    // 1246. An edit elsewhere must leave the serial settings out; an edit of the rate must produce
    // one SERIALCONFIG, at the head of the list.
    void serialSettingsAreTheReceiversAndSentOnlyWhenEdited()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, edit);
        QFETCH(QString, baudBox);
        QFETCH(QString, sentRate);
        QString rate = QStringLiteral("9600");
        if (receiver.contains(QRegularExpression("[0-9]"))) {
            // Splits at the first digit: "rover1843200" gives rate "1843200" and receiver "rover".
            // The rate is copied out before the name is shortened, otherwise it would be lost.
            const int digits = receiver.indexOf(QRegularExpression("[0-9]"));
            rate = receiver.mid(digits);
            receiver.truncate(digits);
        }
        CHedraConfigWizardData record = receiver == "master" ? staticMaster() : unconfigured();
        if (receiver == "rover") {
            record.systemType = 2;
            record.port = 2;
            record.correctionsType = 35;
            record.interfaceModes = {mode(1), mode(2, 35, 1), mode(3), mode(23)};
        }
        // COM2 is the corrections port in each of the set-ups, so the rate of the row goes there.
        record.serialConfigs = {serial(1, 115200), serial(2, rate.toUInt()), serial(3, 9600)};
        open(record);
        setAdvanced(false);
        setSave(false);
        // Also holds for 14400 and 1843200, which the box's own list lacks.
        QCOMPARE(box(baudBox.toLatin1())->currentText(), rate);
        if (edit == "115200")
            choose("cb_baudRate_serialConfig", edit);
        else if (edit == "period")
            choose("cb_value_log1", QStringLiteral("0.1"));
        else if (edit == "format")
            choose("cb_type_im_rover", QStringLiteral("RTCA"));
        // Enabled even in the row without an edit, because there the receiver has no role yet.
        QVERIFY(button("m_btnSubmit")->isEnabled());
        m_wizard->submit();
        const QStringList sent = lastSent();
        QVERIFY(!sent.isEmpty());
        QStringList serialConfigs;
        for (const QString& command : sent)
            if (messageIdOf(command) == 1246)
                serialConfigs << command;
        if (sentRate.isEmpty()) {
            QVERIFY2(serialConfigs.isEmpty(), "the receiver's rate is not sent again");
        } else {
            QCOMPARE(serialConfigs.size(), 1);
            // Besides the rate, the command repeats the reported parity, data bits and stop bits,
            // here 0, 8 and 1.
            QCOMPARE(sent.first(), buildSerialConfigCommand(2, sentRate.toUInt(), 0, 8, 1, 0, 0));
        }
    }

    void masterLists_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("disable");
        QTest::addColumn<QStringList>("tail");   // the list's last two commands
        // RTCA uses its own pair of logs, 1340 and 11, at the same periods of 0.05 and 1 second.
        QTest::newRow("configure RTCA") << "COM2" << "RTCA" << false
                                        << QStringList{buildLogCommand(1340, 2, 0.05, 0.0, 0, 64),
                                                       buildLogCommand(11, 2, 1.0, 0.0, 0, 64)};
        // The form of the unlog depends on port and format. ORVANEX on COM2 is ended with text
        // lines, while ORVANEX on COM3 and RTCA on COM2 are ended with binary commands that name
        // the port as 96 or 64.
        QTest::newRow("disable ORVANEX on COM2")
            << "COM2" << "ORVANEX" << true
            << QStringList{"unlog com2 ORVANEXOBSB\r\n", "unlog com2 ORVANEXREFB\r\n"};
        QTest::newRow("disable ORVANEX on COM3")
            << "COM3" << "ORVANEX" << true
            << QStringList{encodeUnlogCommand(96, 1618, 0, 0), encodeUnlogCommand(96, 1620, 0, 0)};
        QTest::newRow("disable RTCA on COM2") << "COM2" << "RTCA" << true
                                              << QStringList{encodeUnlogCommand(64, 1340, 0, 0),
                                                             encodeUnlogCommand(64, 11, 0, 0)};
    }

    // Picks port and format on a receiver without a role, then configures or disables. In both
    // cases the last two commands deal with the correction logs, so one expected tail serves for
    // both.
    void masterLists()
    {
        QFETCH(QString, port);
        QFETCH(QString, type);
        QFETCH(bool, disable);
        QFETCH(QStringList, tail);
        open(unconfigured());
        setAdvanced(false);
        setSave(false);
        choose("cb_port_imt", port);
        choose("cb_type_imt", type);
        if (disable)
            m_page->disableConfiguration();
        else
            m_wizard->submit();
        if (disable) {
            // A static master's disable: INTERFACEMODE back to ORVANE alone;
            // FIX NONE and the unlogs only once the receiver accepted it.
            QCOMPARE(lastSent(), QStringList{buildInterfaceModeCommand(port == "COM2" ? 2 : 3, 1, 1, 0)});
            CHedraConfigWizardData record = unconfigured();
            record.interfaceModeResponse = 1;
            answer(record);
            // The second list does not leave inside answer() but later from the event loop, so the
            // test waits for it.
            QTRY_COMPARE(m_sent->size(), 2);
            QCOMPARE(lastSent().size(), 3);
            QCOMPARE(messageIdOf(lastSent().at(0)), quint16(44));
            // FIX with type 0 lifts the fixed position; the two unlogs follow it.
            QCOMPARE(qFromLittleEndian<qint32>(bodyOf(lastSent().at(0)).constData()), 0);
        }
        const QStringList sent = lastSent();
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent.mid(sent.size() - 2), tail);
    }

    // A master's Disable ends the role first and clears what it left
    // (position, survey, correction logs) and saves only once that was
    // accepted; a refusal of the clearing names what the receiver took.
    void masterDisableClearsOnlyAfterTheRoleEnded_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::addColumn<int>("fixCode");
        QTest::addColumn<QStringList>("firstIds");
        QTest::addColumn<QString>("text");
        // Ids of the first list. A static master sends INTERFACEMODE alone, while a moving one
        // sends MOVINGBASESTATION, id 763, before it.
        QTest::newRow("static, all accepted") << false << 1 << QStringList{"3"}
                                              << "Hedra MASTER Configuration Disabled Successfully";
        QTest::newRow("static, FIX refused")
            << false << 31 << QStringList{"3"}
            << "Configuration failed on the Receiver\nFIX -- " + CGPSDataHelper::commandResponseText(31)
                   + "\nSAVECONFIG -- Not sent\nAccepted before: INTERFACEMODE";
        QTest::newRow("moving, all accepted") << true << 1 << QStringList{"763", "3"}
                                              << "Hedra MASTER Configuration Disabled Successfully";
    }

    // Plays both stages of a disable. The first list ends the role; its acceptance brings the
    // second, which clears up and saves. Only the outcome of the second may complete the
    // operation.
    void masterDisableClearsOnlyAfterTheRoleEnded()
    {
        QFETCH(bool, moving);
        QFETCH(int, fixCode);
        QFETCH(QStringList, firstIds);
        QFETCH(QString, text);
        CHedraConfigWizardData record = staticMaster();
        if (moving) {
            // A moving master has no fixed position, so its clearing starts with the unlogs and
            // contains no FIX.
            record.movingBaseStation = 1;
            record.fixSettings.fixType = 0;
        }
        open(record);
        setAdvanced(false);
        setSave(true);
        QSignalSpy complete(m_page, &CCustomWizardPage::configurationComplete);
        m_page->disableConfiguration();
        QStringList ids;
        for (const QString& command : lastSent())
            ids << QString::number(messageIdOf(command));
        QCOMPARE(ids, firstIds);   // no FIX, no unlog, no SAVECONFIG yet
        record.interfaceModeResponse = 1;
        // Set in both rows; for the static master no such command was sent, and the extra answer
        // does no harm.
        record.movingBaseStationResponse = 1;
        answer(record);
        QTRY_COMPARE(m_sent->size(), 2);
        // The role has ended, but the operation is not complete while the clearing is under way.
        QVERIFY(complete.isEmpty());
        const QStringList cleanup = lastSent();
        QCOMPARE(messageIdOf(cleanup.last()), quint16(19));
        if (moving)
            QCOMPARE(cleanup.first(), QStringLiteral("unlog com2 ORVANEXOBSB\r\n"));
        else
            QCOMPARE(messageIdOf(cleanup.first()), quint16(44));
        record.fixResponse = fixCode;
        // A refused FIX keeps the save from leaving, so SAVECONFIG gets NotSent, and the page
        // lists it beneath the refusal.
        put(record, 19, fixCode == 1 ? code(1) : verdict(SubmissionOutcome::NotSent));
        answer(record);
        QCOMPARE(complete.size(), 1);
        QCOMPARE(status()->text(), text);
        // Back at 0, the wizard is no longer disabling, so a later submission configures again.
        QCOMPARE(m_wizard->autoConfigure(), 0);
        QCOMPARE(m_sent->size(), 2);
    }

    // The disable's unlog lines have no response field: their outcome comes
    // with the tracker's verdict, which the result waits for, and one the
    // receiver did not answer is named and keeps the result from success.
    void unansweredUnlogLineIsNamed()
    {
        // Disables on a receiver without a role, so the list follows from the port and format
        // chosen in the boxes.
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(false);
        setSave(false);
        choose("cb_port_imt", QStringLiteral("COM2"));
        choose("cb_type_imt", QStringLiteral("ORVANEX"));
        m_page->disableConfiguration();
        // The role ends first; the fix and the unlogs follow once it has.
        record.interfaceModeResponse = 1;
        answer(record);
        QTRY_COMPARE(m_sent->size(), 2);
        QCOMPARE(lastSent().last(), QStringLiteral("unlog com2 ORVANEXREFB\r\n"));
        record.fixResponse = 1;
        // FIX is answered, but the tracker still counts the submission as running because of the
        // unlog lines, so success must not be shown yet.
        record.submissionRunning = true;
        answer(record);
        QVERIFY2(status()->isHidden() || !status()->text().contains("Successfully"), qPrintable(status()->text()));
        record.submissionRunning = false;
        // The tracker reports such commands as finished lines of text; the page puts them into its
        // message as they are.
        record.otherCommandFailures = QStringList{QStringLiteral("unlog com2 ORVANEXOBSB -- No answer from the receiver")};
        answer(record);
        QVERIFY2(status()->text().contains("\nunlog com2 ORVANEXOBSB -- No answer from the receiver"),
                 qPrintable(status()->text()));
        // The role's end went before and was taken: the page says so.
        QVERIFY2(status()->text().endsWith("\nAccepted before: INTERFACEMODE"), qPrintable(status()->text()));
    }

    void movingMasterLists_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("receivingPort");
        QTest::addColumn<QStringList>("modes");      // the INTERFACEMODEs configuring
        QTest::addColumn<QStringList>("undo");       // the INTERFACEMODEs disabling after it
        // Four arguments: port, receive, transmit and a last one that is 1 when configuring and 0
        // when disabling. COM2 sends 35 and COM3 takes 14, so two ports need two commands.
        QTest::newRow("receiving apart") << true << "COM3"
                                         << QStringList{buildInterfaceModeCommand(2, 1, 35, 1),
                                                        buildInterfaceModeCommand(3, 14, 1, 1)}
                                         << QStringList{buildInterfaceModeCommand(2, 1, 1, 0),
                                                        buildInterfaceModeCommand(3, 1, 1, 0)};
        // One port does both jobs and gets a single command with 14 and 35 together; a second
        // command for COM2 would overwrite the first.
        QTest::newRow("receiving on the same port") << true << "COM2"
                                                    << QStringList{buildInterfaceModeCommand(2, 14, 35, 1)}
                                                    << QStringList{buildInterfaceModeCommand(2, 1, 1, 0)};
        // The receiving port can be set under the advanced options alone. With them hidden, the
        // COM3 still standing in its box is ignored, and COM2 keeps its receive mode of 1.
        QTest::newRow("advanced options hidden") << false << "COM3"
                                                 << QStringList{buildInterfaceModeCommand(2, 1, 35, 1)}
                                                 << QStringList{buildInterfaceModeCommand(2, 1, 1, 0)};
    }

    // Configures a moving master, reports the resulting state back, and disables it again, so the
    // undo list is checked against the very ports that were set up.
    void movingMasterLists()
    {
        QFETCH(bool, advanced);
        QFETCH(QString, receivingPort);
        QFETCH(QStringList, modes);
        QFETCH(QStringList, undo);
        CHedraConfigWizardData record = unconfigured();
        // The receiver reports a moving base without a role, which preselects the moving master on
        // the page.
        record.movingBaseStation = 1;
        open(record);
        setAdvanced(true);
        setSave(false);
        QVERIFY(child<QRadioButton>("rb_enable")->isChecked());
        choose("cb_port_imr", receivingPort);
        QCOMPARE(box("cb_type_imr")->currentText(), QStringLiteral("RTCMV3"));
        // Set to the row's state after the port was chosen, so the hidden case starts with a
        // choice that the list has to leave out.
        setAdvanced(advanced);
        m_wizard->submit();
        // COM2 keeps the receiver's 115200: no SERIALCONFIG.
        QStringList expected{encodeMovingBaseStationCommand(1)};
        // No FIX and no POSAVE between the modes and the logs: a moving master has no position to
        // hold.
        expected << modes << buildLogCommand(1618, 2, 0.05, 0.0, 0, 64) << buildLogCommand(1620, 2, 1.0, 0.0, 0, 64);
        QCOMPARE(lastSent(), expected);

        // The disable of the same master undoes what it set up, as the
        // receiver reports it after the verdict.
        record.serialConfigResponse = record.movingBaseStationResponse = record.interfaceModeResponse = 1;
        record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        record.systemType = 1;
        record.port = 2;
        record.correctionsType = 35;
        const bool apart = advanced && receivingPort == QLatin1String("COM3");
        // Mirrors what the commands did. On one port COM2 ends up with 14 and 35; apart, COM3
        // takes the 14; with the options hidden, neither port has it.
        record.interfaceModes = {mode(1), mode(2, receivingPort == QLatin1String("COM2") ? 14 : 1, 35),
                                 mode(3, apart ? 14 : 1, 1), mode(23)};
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra MASTER Configuration done Successfully"));
        // The disable has to wait until the first submission is over, or its list would meet a
        // wizard that is still waiting for answers.
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->submitState(), 2, 5000);
        m_page->disableConfiguration();
        // MOVINGBASESTATION and the interface modes end the role; the unlogs
        // follow once they were accepted.
        QCOMPARE(lastSent(), QStringList{encodeMovingBaseStationCommand(0)} + undo);
        // The record still says 1 for both responses, which now counts as acceptance of the
        // disabling commands.
        answer(record);
        QTRY_COMPARE(m_sent->size(), 3);
        QCOMPARE(lastSent(), (QStringList{"unlog com2 ORVANEXOBSB\r\n", "unlog com2 ORVANEXREFB\r\n"}));
        QVERIFY(m_questions.isEmpty());
    }

    // A survey time below 0.01 minutes is text the validator lets the user
    // type on the way to a longer number, so the input never reports its
    // editing finished: Submit itself refuses it, naming the input and its
    // range, and sends nothing until it is mended.
    void positionInputOutOfItsRangeIsNeverSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("zero with decimals") << "0.00";
        QTest::newRow("a point after zero") << "0.";
    }

    // Types a survey time that is too small, expects a refusal that names the input, then types
    // the smallest valid one and expects it to be sent.
    void positionInputOutOfItsRangeIsNeverSent()
    {
        QFETCH(QString, typed);
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(true);
        setSave(false);
        child<QRadioButton>("rb_autosurvey")->click();
        auto* time = child<QLineEdit>("leTime");
        time->selectAll();
        // Typed key by key, because setText does not consult the validator. The check below makes
        // sure that the validator let the text stand.
        QTest::keyClicks(time, typed);
        QCOMPARE(time->text(), typed);
        QVERIFY(button("m_btnSubmit")->isEnabled());
        m_wizard->submit();
        QVERIFY(m_sent->isEmpty());
        QVERIFY(!status()->isHidden());
        QCOMPARE(status()->text(), QStringLiteral("Max. Time (Minutes) must be a number from 0.01 to 6000."));

        time->selectAll();
        QTest::keyClicks(time, QStringLiteral("0.01"));
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
        // The input is in minutes and the command in hours, so 0.01 becomes 0.01 / 60. The
        // commands are compared as bytes, so the division has to be done in float here too. The
        // deviations left alone go out as 0.
        QVERIFY(lastSent().contains(buildPosaveCommand(1, 0.01f / 60.0f, 0.0f, 0.0f)));
    }

    // The survey limits of a POSAVE the receiver reports: sound ones fill the
    // inputs, ones a corrupt record made absurd leave them empty.
    void reportedSurveyLimitsFillTheirInputs_data()
    {
        QTest::addColumn<float>("hours");
        QTest::addColumn<float>("deviation");
        QTest::addColumn<QString>("minutesShown");
        QTest::addColumn<QString>("deviationShown");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // 0.5 hours read as 30 minutes; the deviation is shown as it is.
        QTest::newRow("sound") << 0.5f << 2.0f << "30" << "2";
        QTest::newRow("nan") << nan << nan << "" << "";
        QTest::newRow("inf") << inf << inf << "" << "";
        // Finite in itself, but 60 times this value no longer fits a float, so it cannot be shown
        // as minutes.
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << std::numeric_limits<float>::max()
                                       << "" << "";
        QTest::newRow("negative") << -2.0f << -1.0f << "" << "";
    }
    // Looks at the three inputs after the survey is chosen, then forces a wrong edit to see what
    // the time falls back to.
    void reportedSurveyLimitsFillTheirInputs()
    {
        QFETCH(float, hours);
        QFETCH(float, deviation);
        QFETCH(QString, minutesShown);
        QFETCH(QString, deviationShown);
        CHedraConfigWizardData record = unconfigured();
        // Hours first, then the same deviation for horizontal and vertical, so one expected text
        // covers both inputs.
        record.posaveSettings = {1, hours, deviation, deviation};
        open(record);
        setAdvanced(true);
        child<QRadioButton>("rb_autosurvey")->click();
        auto* time = child<QLineEdit>("leTime");
        QCOMPARE(time->text(), minutesShown);
        QCOMPARE(child<QLineEdit>("leHStd")->text(), deviationShown);
        QCOMPARE(child<QLineEdit>("levStd")->text(), deviationShown);
        // A wrong edit goes back to what the receiver reports, never to "nan".
        time->setText(QStringLiteral("7000"));
        // setText does not emit editingFinished, so the signal that makes the page check the input
        // is sent by hand. 7000 lies above the upper limit of 6000 minutes.
        emit time->editingFinished();
        QCOMPARE(time->text(), minutesShown);
    }

    // A survey the receiver runs, its limits with more digits than their
    // inputs keep: sent again because another field changed, POSAVE carries
    // the receiver's own limits, and a limit the user typed as typed.
    void surveyLimitsGoBackAsTheReceiverHoldsThem_data()
    {
        QTest::addColumn<float>("reportedHours");
        QTest::addColumn<QString>("typedMinutes");
        QTest::addColumn<float>("sentHours");
        QTest::newRow("untouched") << 1.2345678f << QString() << 1.2345678f;
        // 0.111 h times 60 and back in floats is 0.110999994 h.
        QTest::newRow("untouched, not a float again in minutes") << 0.111f << QString() << 0.111f;
        // 30 typed minutes become 0.5 hours, while the two deviations the user left alone keep
        // their digits.
        QTest::newRow("time typed") << 1.2345678f << QStringLiteral("30") << 0.5f;
    }
    // Edits the reference period to have a reason to submit, then looks for the exact POSAVE in
    // the list. The floats are compared as encoded bytes, so 1.2345683, read back from the
    // displayed 74.0741 minutes, would not pass for 1.2345678.
    void surveyLimitsGoBackAsTheReceiverHoldsThem()
    {
        QFETCH(float, reportedHours);
        QFETCH(QString, typedMinutes);
        QFETCH(float, sentHours);
        CHedraConfigWizardData record = staticMaster();
        record.fixSettings.fixType = 0;
        record.posaveSettings = {1, reportedHours, 2.345678f, 3.456789f};
        open(record);
        setAdvanced(true);
        setSave(false);
        child<QRadioButton>("rb_autosurvey")->click();
        if (!typedMinutes.isEmpty())
            child<QLineEdit>("leTime")->setText(typedMinutes);
        QComboBox* reference = box("cb_value_log2");
        // Moves to a row that is certain to be another one, without naming a period: row 0 goes to
        // row 1 and other rows go to row 0.
        reference->setCurrentIndex(reference->currentIndex() == 0 ? 1 : 0);
        emit reference->activated(reference->currentIndex());
        QVERIFY(button("m_btnSubmit")->isEnabled());
        m_wizard->submit();
        const QStringList sent = lastSent();
        QVERIFY(sent.contains(buildPosaveCommand(1, sentHours, 2.345678f, 3.456789f)));
    }

    // Runs a survey master from the inputs to the result and checks that POSAVE is among the
    // answers the page waits for.
    void autoSurveyMasterSendsPosaveAndAwaitsIt()
    {
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(true);
        setSave(false);
        child<QRadioButton>("rb_autosurvey")->click();
        QVERIFY(child<QWidget>("frameAutoSurvey")->isVisibleTo(m_page));
        child<QLineEdit>("leTime")->setText(QStringLiteral("30"));
        child<QLineEdit>("leHStd")->setText(QStringLiteral("2"));
        child<QLineEdit>("levStd")->setText(QStringLiteral("3"));
        m_wizard->submit();
        const QStringList sent = lastSent();
        QCOMPARE(sent.size(), 5);
        // POSAVE stands third, where a static master that sends no SERIALCONFIG has its FIX. 30
        // minutes go out as 0.5 hours.
        QCOMPARE(sent.at(2), buildPosaveCommand(1, 0.5f, 2.0f, 3.0f));
        record.serialConfigResponse = record.movingBaseStationResponse = record.interfaceModeResponse = 1;
        record.fixResponse = 1;
        record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        answer(record);
        // The other answers are in and the logs are listed, so the open POSAVE alone holds the
        // result back.
        QVERIFY(status()->isHidden() || status()->text().isEmpty());
        record.posaveResponse = 1;
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra MASTER Configuration done Successfully"));
    }

    // Follows a master that becomes a rover: first a declined question, then three lists in turn,
    // namely the end of the master role, its clearing, and the rover's configuration. A list
    // leaves once the one before it was accepted.
    void roverLists()
    {
        // A master receiver with a fixed BESTPOS, turned into a rover on COM3.
        CHedraConfigWizardData record = staticMaster();
        record.positionType = 1;
        record.serialConfigs = {serial(1, 115200), serial(2, 115200), serial(3, 9600)};
        // Odd one out among the serial values, to show that changing the rate keeps the reported
        // parity: the SERIALCONFIG below carries 115200 with parity 1.
        record.serialConfigs[2].parity = 1;
        open(record);
        setAdvanced(false);
        setSave(true);
        child<QRadioButton>("rb_rover")->click();
        choose("cb_port_im_rover", QStringLiteral("COM3"));
        QCOMPARE(box("cb_baudRate_serialConfig_rover")->currentText(), QStringLiteral("9600"));

        // Declining must leave the receiver alone, so the question is counted and nothing is sent.
        m_answer = QMessageBox::No;
        m_wizard->submit();
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(m_questions.at(0).title, QStringLiteral("Disable Master"));
        QCOMPARE(m_questions.at(0).text, QStringLiteral("Receiver is already configured as HEDRA MASTER. Do you "
                                                        "wish to disable HEDRA MASTER and enable HEDRA ROVER?"));
        QVERIFY(m_sent->isEmpty());

        m_answer = QMessageBox::Yes;
        choose("cb_baudRate_serialConfig_rover", QStringLiteral("115200"));
        m_wizard->submit();
        // The master's disabling list first, not saved: the INTERFACEMODE
        // that ends the role alone, then what the role left.
        QCOMPARE(lastSent(), QStringList{buildInterfaceModeCommand(2, 1, 1, 0)});
        record.interfaceModeResponse = 1;
        answer(record);
        QTRY_COMPARE(m_sent->size(), 2);
        QStringList sent = lastSent();
        // FIX and the two unlogs. SAVECONFIG is not among them although saving is on; it goes
        // once, at the end of the rover's list.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(messageIdOf(sent.at(0)), quint16(44));
        QCOMPARE(sent.at(2), QStringLiteral("unlog com2 ORVANEXREFB\r\n"));
        record.fixResponse = 1;
        answer(record);
        // Every command of it accepted: the rover's list follows, not asked again.
        QTRY_COMPARE(m_sent->size(), 3);
        // Two questions for two calls of submit; moving on to the rover's list did not ask a third
        // time.
        QCOMPARE(m_questions.size(), 2);
        // FIX with type 0 still carries the coordinates. It belongs here because the receiver
        // reports a fixed position, which a rover must not have.
        QCOMPARE(lastSent(), (QStringList{buildSerialConfigCommand(3, 115200, 1, 8, 1, 0, 0),
                                          buildInterfaceModeCommand(3, 35, 1, 1),
                                          buildFixCommand(0, kLatitude, kLongitude, kHeight),
                                          buildPageSaveConfigCommand()}));

        // Completion waits for the FIX answer; only the rover's answers count.
        record.interfaceModeResponse = record.fixResponse = -1;
        // Clears the master stage's answers, so the ones that follow can be told from those
        // already used.
        answer(record);
        record.serialConfigResponse = 1;
        record.interfaceModeResponse = 1;
        record.saveConfigResponse = 1;
        answer(record);
        // Serial settings, interface mode and save are answered, but FIX is not, so no result may
        // show.
        QVERIFY(status()->isHidden() || status()->text().isEmpty());
        record.fixResponse = 1;
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra ROVER Configuration done Successfully"));
    }

    // A master turned rover whose disable is refused: the change stops there
    // and says so; neither the rover's INTERFACEMODE nor FIX NONE is sent.
    void masterTurnedRoverStopsAtTheFirstRefusal()
    {
        // The question is answered with Yes, the default from init, and the first list is refused.
        CHedraConfigWizardData record = staticMaster();
        record.positionType = 1;
        open(record);
        setAdvanced(false);
        setSave(true);
        child<QRadioButton>("rb_rover")->click();
        choose("cb_port_im_rover", QStringLiteral("COM3"));
        QSignalSpy complete(m_page, &CCustomWizardPage::configurationComplete);
        m_wizard->submit();
        // The master's INTERFACEMODE alone: nothing else goes before it is accepted.
        QCOMPARE(lastSent(), QStringList{buildInterfaceModeCommand(2, 1, 1, 0)});
        record.interfaceModeResponse = 31;
        // An accepting code for a command that was not sent; it must neither rescue the disable
        // nor start the next stage.
        record.fixResponse = 1;
        answer(record);
        QCOMPARE(complete.size(), 1);
        QCOMPARE(status()->text(), "Hedra MASTER was not disabled, so Hedra ROVER was not configured\nINTERFACEMODE -- "
                                       + CGPSDataHelper::commandResponseText(31));
        // Gives the event loop time to send a second list, if one had been queued by mistake,
        // before the count is checked.
        QTest::qWait(50);
        QCOMPARE(m_sent->size(), 1);
        QTRY_COMPARE(m_wizard->submitState(), 2);
        QCOMPARE(m_sent->size(), 1);
    }

    // Disabling a rover takes one command and has no clearing stage, so the first acceptance
    // completes it.
    void roverDisableList()
    {
        CHedraConfigWizardData record = unconfigured();
        record.systemType = 2;
        record.port = 3;
        record.correctionsType = 35;
        record.interfaceModes = {mode(1), mode(2), mode(3, 35, 14), mode(23)};
        open(record);
        setSave(false);
        QVERIFY(child<QRadioButton>("rb_rover")->isChecked());
        QCOMPARE(box("cb_port_im_rover")->currentText(), QStringLiteral("COM3"));
        m_page->disableConfiguration();
        // The receive mode goes from 35 back to 1, but the port's transmit mode of 14 is no part
        // of the rover role and goes back as it was.
        QCOMPARE(lastSent(), QStringList{buildInterfaceModeCommand(3, 1, 14, 0)});
        QVERIFY(m_questions.isEmpty());   // Disable asks nothing of its own
        record.interfaceModeResponse = 1;
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra ROVER Configuration Disabled Successfully"));
        QCOMPARE(m_wizard->autoConfigure(), 0);
    }

    // Submit is on offer again as soon as a refusal shows; a submission made
    // before the page has refreshed from the receiver after that result is
    // judged on its own answers, and the earlier result's refresh never cuts
    // it short.
    void submissionRightAfterAResultGetsItsOwnResult()
    {
        // Submits twice in quick succession and has both refused, with codes 31 and 2, so the
        // final text shows which submission's answers were judged.
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(false);
        setSave(false);
        // COM2 is reported at 115200, so this puts SERIALCONFIG into the list, the command that
        // gets refused.
        choose("cb_baudRate_serialConfig", QStringLiteral("9600"));
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
        record.serialConfigResponse = 31;
        record.movingBaseStationResponse = record.interfaceModeResponse = record.fixResponse = 1;
        record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        answer(record);
        QCOMPARE(status()->text(),
                 "Configuration failed on the Receiver\nSERIALCONFIG -- " + CGPSDataHelper::commandResponseText(31));

        // Created after the first result, so a count of 1 further down belongs to the second
        // submission.
        QSignalSpy complete(m_page, &CCustomWizardPage::configurationComplete);
        QPushButton* submit = button("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        submit->click();
        QCOMPARE(m_sent->size(), 2);
        // Past the first result's refresh, the second list's answers come.
        QTest::qWait(CHedraWizardReviewSummaryPage::kRefreshAfterResultMs + 300);
        // Still running: the refresh due after the first result has come and gone without ending
        // the second submission.
        QCOMPARE(m_wizard->submitState(), 1);
        // Drops the first list's codes, as a new submission starts with none.
        record.clearResponses();
        record.serialConfigResponse = 2;
        record.movingBaseStationResponse = record.interfaceModeResponse = record.fixResponse = 1;
        answer(record);
        QCOMPARE(complete.size(), 1);
        QVERIFY(!status()->isHidden());
        QCOMPARE(status()->text(), "Configuration failed on the Receiver\nSERIALCONFIG -- "
                                       + CGPSDataHelper::commandResponseText(2));
    }

    void configureResults_data()
    {
        QTest::addColumn<Answer>("serial");
        QTest::addColumn<Answer>("fix");
        QTest::addColumn<Answer>("save");
        QTest::addColumn<bool>("logsListed");
        QTest::addColumn<QString>("text");   // empty: no result yet
        QTest::addColumn<bool>("linkLost");   // the tracker ended by the lost link
        // Columns after the name: SERIALCONFIG, FIX, SAVECONFIG, whether the logs are listed, the
        // expected text, and the lost link. MOVINGBASESTATION and INTERFACEMODE are accepted in
        // all rows.
        QTest::newRow("all OK") << code(1) << code(1) << code(1) << true
                                << "Hedra MASTER Configuration done Successfully" << false;
        QTest::newRow("SERIALCONFIG rejected")
            << code(2) << code(1) << code(1) << true
            << "Configuration failed on the Receiver\nSERIALCONFIG -- " + CGPSDataHelper::commandResponseText(2)
            << false;
        QTest::newRow("FIX rejected") << code(1) << code(31) << code(1) << true
                                      << "Configuration failed on the Receiver\nFIX -- "
                                             + CGPSDataHelper::commandResponseText(31) << false;
        // SAVECONFIG alone ends without being sent, and this is enough to turn the result into a
        // failure.
        QTest::newRow("housekeeping failed")
            << code(1) << code(1) << verdict(SubmissionOutcome::NotSent) << true
            << "Configuration failed on the Receiver\nSAVECONFIG -- Not sent" << false;
        QTest::newRow("SERIALCONFIG not answered within the bound")
            << verdict(SubmissionOutcome::NoAnswer) << code(1) << verdict(SubmissionOutcome::NotSent) << true
            << "Configuration failed on the Receiver\nSERIALCONFIG -- No answer from the receiver"
               "\nSAVECONFIG -- Not sent" << false;
        // A lost link ends the submission: judged without the log list.
        QTest::newRow("link lost") << verdict(SubmissionOutcome::LinkLost) << code(1)
                                   << verdict(SubmissionOutcome::LinkLost) << false
                                   << "The connection to the receiver was lost"
                                      "\nSERIALCONFIG -- The connection to the receiver was lost"
                                      "\nSAVECONFIG -- The connection to the receiver was lost" << false;
        // Every command answered, and the link lost before SAVECONFIG left:
        // the lost link, not the receiver, ended it; no log list follows.
        QTest::newRow("link lost before the save")
            << code(1) << code(1) << verdict(SubmissionOutcome::NotSent) << false
            << "The connection to the receiver was lost\nSAVECONFIG -- Not sent" << true;
        // The answers alone do not make a success: the page also waits until the receiver lists
        // the correction logs.
        QTest::newRow("logs not listed yet") << code(1) << code(1) << code(1) << false << "" << false;
        QTest::newRow("SERIALCONFIG unanswered") << code(-1) << code(1) << code(1) << true << "" << false;
        QTest::newRow("SAVECONFIG unanswered") << code(1) << code(1) << code(-1) << true << "" << false;
    }

    // Submits a master with saving on, feeds in one row's answers, and expects either no result or
    // exactly one completion with the given text and colour.
    void configureResults()
    {
        QFETCH(Answer, serial);
        QFETCH(Answer, fix);
        QFETCH(Answer, save);
        QFETCH(bool, logsListed);
        QFETCH(QString, text);
        QFETCH(bool, linkLost);
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(false);
        setSave(true);
        // A rate of the user's own, so SERIALCONFIG is sent.
        choose("cb_baudRate_serialConfig", QStringLiteral("9600"));
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 1);
        QCOMPARE(messageIdOf(lastSent().first()), quint16(1246));
        QSignalSpy complete(m_page, &CCustomWizardPage::configurationComplete);
        // Sets code and verdict together; the verdict is what makes a missing reply final, while
        // code(-1) leaves it open.
        put(record, 1246, serial);
        record.movingBaseStationResponse = 1;
        record.interfaceModeResponse = 1;
        put(record, 44, fix);
        put(record, 19, save);
        record.submissionLinkLost = linkLost;
        if (logsListed)
            record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        answer(record);
        // Rows without a text stand for an undecided submission: no completion and no message.
        if (text.isEmpty()) {
            QVERIFY(complete.isEmpty());
            QVERIFY(status()->isHidden() || status()->text().isEmpty());
            return;
        }
        QCOMPARE(complete.size(), 1);
        QCOMPARE(status()->text(), text);
        QVERIFY(!status()->isHidden());
        // A success text starts with "Hedra" and takes the theme's tile colour; the other texts
        // are failures and are shown in red.
        const QColor colour = text.startsWith("Hedra") ? CTheme::tileBackground() : QColor(228, 28, 69);
        QCOMPARE(status()->styleSheet(), QStringLiteral("color: rgb(%1, %2, %3)")
                                             .arg(colour.red())
                                             .arg(colour.green())
                                             .arg(colour.blue()));
        // Editing any input hides the message at once.
        choose("cb_value_log2", QStringLiteral("2"));
        QVERIFY(status()->isHidden());
    }

    // Commands waiting for a running save: the page says so and judges
    // nothing, not even the answers an earlier submission left.
    void waitingCommandsAreShownAndNotJudged()
    {
        // Submits while another save is taken to be running. The answers already in the record
        // must not count until the waiting flag is cleared.
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(false);
        setSave(true);
        m_wizard->submit();
        QSignalSpy complete(m_page, &CCustomWizardPage::configurationComplete);
        record.serialConfigResponse = record.movingBaseStationResponse = record.interfaceModeResponse = 1;
        // Puts FIX back to unanswered while the three responses set before it read as accepted, a
        // mixture like the one an earlier submission could leave.
        put(record, 44, verdict(SubmissionOutcome::Awaited));
        put(record, 19, verdict(SubmissionOutcome::Awaited));
        record.submissionWaiting = true;
        record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        answer(record);
        QCOMPARE(status()->text(),
                 QStringLiteral("Waiting for the running save to finish; the commands are sent after it."));
        QVERIFY(!status()->isHidden());
        QVERIFY(complete.isEmpty());
        // The same ids again, now with real answers; together with the cleared flag they complete
        // the submission.
        put(record, 44, code(1));
        put(record, 19, code(1));
        record.submissionWaiting = false;
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra MASTER Configuration done Successfully"));
        QCOMPARE(complete.size(), 1);
    }

    // Every verdict of a Disable ends it, also a refusal and the loader's
    // time-out: the next Submit sends the user's edit, not the disable list.
    void failedDisableEndsAndTheNextSubmitSendsTheEdit_data()
    {
        QTest::addColumn<Answer>("interfaceMode");   // code(-1): no answer
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << code(2)
                                 << "Configuration failed on the Receiver\nINTERFACEMODE -- "
                                        + CGPSDataHelper::commandResponseText(2);
        // No answer is fed in for this row, so the loader's time-out has to end the disable.
        QTest::newRow("unanswered") << code(-1)
                                    << "No answer from the receiver in time\nINTERFACEMODE -- No answer from the receiver";
        QTest::newRow("link lost") << verdict(SubmissionOutcome::LinkLost)
                                   << "The connection to the receiver was lost"
                                      "\nINTERFACEMODE -- The connection to the receiver was lost";
    }

    // Lets a disable fail in one of three ways, checks that the clearing stage stays away, and
    // then submits an edit to see that the wizard has left its disabling state.
    void failedDisableEndsAndTheNextSubmitSendsTheEdit()
    {
        QFETCH(Answer, interfaceMode);
        QFETCH(QString, text);
        // code(-1) carries Awaited, which is not a judged verdict, so for that row the answer is
        // skipped below and the time-out takes over.
        const bool answered = SubmissionOutcomes::isJudged(interfaceMode.verdict);
        CHedraConfigWizardData record = staticMaster();
        open(record);
        setSave(false);
        // Shortened to 100 ms before the disable starts, so the unanswered row does not hold up
        // the run.
        m_wizard->setLoaderTimeoutMs(100);
        m_page->disableConfiguration();
        QCOMPARE(m_sent->size(), 1);
        QCOMPARE(lastSent().at(0), buildInterfaceModeCommand(2, 1, 1, 0));
        if (answered) {
            put(record, 3, interfaceMode);
            answer(record);
        }
        QTRY_COMPARE_WITH_TIMEOUT(status()->text(), text, 3000);
        QCOMPARE(m_wizard->autoConfigure(), 0);
        QCOMPARE(m_wizard->submitState(), 2);
        // Nothing of the role's clearing went after the refusal.
        QCOMPARE(m_sent->size(), 1);

        // Removes the old refusal from the record, as the refresh after the result brings the
        // receiver's state and not that answer again.
        put(record, 3, code(-1));
        put(record, 44, code(-1));
        answer(record);
        // Until the receiver's values are on show again nothing is offered;
        // then, the receiver still a master, Disable is.
        QVERIFY(!button("m_btnSubmit")->isEnabled());
        QVERIFY(button("m_btnDisable")->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!button("m_btnDisable")->isHidden(), 3000);
        QCOMPARE(status()->text(), text);
        choose("cb_value_log1", QStringLiteral("0.1"));
        QVERIFY(button("m_btnSubmit")->isEnabled());
        m_wizard->submit();
        QCOMPARE(m_sent->size(), 2);
        const QStringList sent = lastSent();
        QVERIFY2(!sent.contains(buildInterfaceModeCommand(2, 1, 1, 0)), "the disable list is not sent again");
        // The edited period of 0.1 is in the list, so the submission was built from the form.
        QVERIFY(sent.contains(buildLogCommand(1618, 2, 0.1, 0.0, 0, 64)));
        QVERIFY2(status()->isHidden(), "a new submission clears the old failure at once");
    }

    // Sends a list and feeds nothing back. The loader's time-out has to end the wait and name each
    // command that has a response field; SERIALCONFIG is not named, because the unchanged rate
    // kept it out of the list.
    void unansweredSubmitFailsAtTheLoaderTimeOut()
    {
        open(unconfigured());
        setAdvanced(false);
        setSave(false);
        m_wizard->setLoaderTimeoutMs(100);
        m_wizard->submit();
        // 1 stands while answers are awaited; after the time-out the state is 2.
        QCOMPARE(m_wizard->submitState(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(status()->text(),
                                  QStringLiteral("No answer from the receiver in time"
                                                 "\nMOVINGBASESTATION -- No answer from the receiver"
                                                 "\nINTERFACEMODE -- No answer from the receiver"
                                                 "\nFIX -- No answer from the receiver"),
                                  5000);
        QCOMPARE(m_wizard->submitState(), 2);
    }

    // Submits the same set-up twice without resetting the record in between, so the first
    // submission's accepting codes are still in the copy the wizard holds.
    void secondSubmitIsNotJudgedOnTheFirstAnswers()
    {
        CHedraConfigWizardData record = unconfigured();
        open(record);
        setAdvanced(false);
        setSave(false);
        m_wizard->submit();
        record.serialConfigResponse = 1;
        record.movingBaseStationResponse = 1;
        record.interfaceModeResponse = 1;
        record.fixResponse = 1;
        record.logList = {logEntry(64, 1618, 0.05), logEntry(64, 1620, 1.0)};
        answer(record);
        QCOMPARE(status()->text(), QStringLiteral("Hedra MASTER Configuration done Successfully"));
        QTRY_COMPARE_WITH_TIMEOUT(m_wizard->submitState(), 2, 5000);

        m_wizard->submit();
        QCOMPARE(m_wizard->submitState(), 1);
        // Empties the label by hand, so text found in it afterwards can come from a new judgement
        // alone.
        status()->clear();
        // The wizard shows the page again with the record it kept.
        m_wizard->showPage(m_page);
        QVERIFY(status()->text().isEmpty());
    }

    void steps_data()
    {
        // Columns: the wizard's configuration mode, the values of the two role fields, the page
        // before the summary, and the number of steps.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("moving");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("steps");
        QTest::newRow("automatic") << 1 << "masterSystem" << "yes" << 1 << 3;
        QTest::newRow("guided moving master") << 0 << "masterSystem" << "yes" << 6 << 7;
        // A static master takes one step more than a moving one, 8 against 7.
        QTest::newRow("guided static master") << 0 << "masterSystem" << "no" << 6 << 8;
        QTest::newRow("guided rover") << 0 << "roverHedraSystem" << "yes" << 9 << 6;
        // -1 is what QWizard uses for no previous page.
        QTest::newRow("guided, no role yet") << 0 << "" << "yes" << -1 << 6;
    }

    // Sets the choices as wizard fields, as the earlier pages would, and has the page work out its
    // place among the steps.
    void steps()
    {
        QFETCH(int, mode);
        QFETCH(QString, role);
        QFETCH(QString, moving);
        QFETCH(int, previous);
        QFETCH(int, steps);
        open(unconfigured());
        m_wizard->setWizardConfigMode(mode);
        m_wizard->setField(kSelectHedraSystem, role);
        m_wizard->setField(kMovingBaseStation, moving);
        m_wizard->setField(kFixLat, QStringLiteral("51.5"));
        // The summary was opened before the fields were set, so it has to update itself before its
        // step data is read.
        m_page->updatePage(QVariant());
        QCOMPARE(m_page->previousId(), previous);
        QCOMPARE(m_page->stepCount(), steps);
        QCOMPARE(m_page->stepNames().size(), steps);
        // The step number is the key into the names. With 3 steps the entry under 3 has to be the
        // summary, which makes it the last step.
        QCOMPARE(m_page->stepNames().value(steps), QStringLiteral("Review Summary"));
    }

    // Puts in a latitude beyond the 90 degrees that exist and expects the receiver's own value
    // back, in the page's text form.
    void invalidLatitudeIsResetToTheReceiversValue()
    {
        open(staticMaster());
        auto* latitude = child<QLineEdit>("le_lat");
        latitude->setText(QStringLiteral("95"));
        // Neither setText nor the test causes the signal by itself, so it is raised by name, as
        // leaving the input would do.
        QMetaObject::invokeMethod(latitude, "editingFinished");
        QCOMPARE(latitude->text(), CHedraWizardReviewSummaryPage::angleText(kLatitude));
    }
};

// Creates the application object that widgets need and runs the slots as tests. The moc output is
// included below it because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestHedraReviewPage)
#include "tst_hedrareviewpage.moc"
