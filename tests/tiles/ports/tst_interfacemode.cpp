/*
 * Checks how edits to the receiver's port interface modes become INTERFACEMODE commands, and when
 * the page asks, warns or sends nothing. Most tests fill an InterfaceModePage with rows, edit them
 * through the combo and check boxes in its table, and compare what build() returns with frames
 * made by interfaceMode(). The page counts COM1 as the connected port, so the same edit can be
 * sent at once on COM2 but needs a confirmation on COM1. A QuestionScript gives the answers and
 * records the questions and warnings. Building leaves the edits in place, so one page can be built
 * several times with different answers.
 */
#include <QtTest>

#include "CFrameBuilder.h"
#include "CInterfaceModeDataHelper.h"
#include "CInterfaceModeDelegate.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CInterfaceModeRow.h"
#include "CInterfacemodeTableView.h"
#include "PortTestFixtures.h"

namespace {

// Family numbers as setReceiverCapabilities() takes them; the keyword test uses -1 for a family
// that is neither.
constexpr int kGeneration7 = 0;
constexpr int kGeneration6 = 1;
constexpr int kReceive = CInterfaceModeModel::kReceiveColumn;
constexpr int kTransmit = CInterfaceModeModel::kTransmitColumn;
constexpr int kResponses = CInterfaceModeModel::kResponsesColumn;

// A row as the tile's agent fills it from the receiver's values.
CInterfaceModeRow row(const QString& port, int receive, int transmit, bool responses = true)
{
    // The row keeps texts, not numbers, so a command's mode number has to be translated back from
    // the text. Mode 0 becomes "None" and 99 becomes "UNKNOWN", and two tests below depend on
    // exactly that.
    return CInterfaceModeRow(port, CInterfaceModeDataHelper::interfaceModeToText(receive),
                             CInterfaceModeDataHelper::interfaceModeToText(transmit),
                             responses ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// A generation-7 receiver with INS, connected through COM1.
struct InterfaceModePage
{
    explicit InterfaceModePage(const CInterfaceModeRowList& ports)
    {
        // The model is given the address of the list, so it must point at the member and not at
        // the constructor's argument, which may be gone after this call.
        rows = ports;
        model.setRowList(&rows);
        page.setReceiverCapabilities(kGeneration7, true);
        page.setConnectedPortName(QStringLiteral("COM1"));
        page.setModel(&model);
    }
    QComboBox* combo(int r, int column) const { return comboAt(page.tableView(), r, column); }
    QCheckBox* check(int r) const { return checkAt(page.tableView(), r, kResponses); }
    QStringList build(bool saveConfig)
    {
        // The leftover entry shows that buildCommands() replaces the list it is given: if it only
        // appended, the tests that expect an empty result would fail.
        QStringList commands{QStringLiteral("stale")};
        page.buildCommands(commands, saveConfig);
        return commands;
    }

    // Declared before the model and the page, so it is destroyed after them and the model's
    // pointer to it stays valid throughout.
    CInterfaceModeRowList rows;
    CInterfaceModeModel model;
    CInterfaceModeFullViewPage page;
};

// Message 3 with a body of four 32-bit words in the order port, receive, transmit, responses. COM2
// receiving 14 and sending 1 with responses on is interfaceMode(2, 14, 1, 1).
QByteArray interfaceMode(int port, int receive, int transmit, int responses)
{
    QByteArray body;
    FrameBuilder::appendU32(body, quint32(port));
    FrameBuilder::appendU32(body, quint32(receive));
    FrameBuilder::appendU32(body, quint32(transmit));
    FrameBuilder::appendU32(body, quint32(responses));
    return FrameBuilder::binary(3, body);
}

// SAVECONFIG is message 19 without a body.
const QByteArray kSaveConfig = FrameBuilder::binary(19);

} // namespace

class TestInterfaceMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void keywordsFollowReceiverFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("ins");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        // INS only appends keywords: generation 7 goes from 23 to 28 and generation 6 from 17 to
        // 21, with the earlier ones keeping their places.
        QTest::newRow("generation 7 with INS") << kGeneration7 << true << 28 << "NONE" << "HONEYWELLIMU";
        QTest::newRow("generation 7") << kGeneration7 << false << 23 << "NONE" << "ORVANEMINBINARY";
        QTest::newRow("generation 6") << kGeneration6 << false << 17 << "NONE" << "ORVANEX";
        QTest::newRow("generation 6 with INS") << kGeneration6 << true << 21 << "NONE" << "KVH1750IMU";
        QTest::newRow("unrecognised family") << -1 << true << 0 << "" << "";
    }

    void keywordsFollowReceiverFamily()
    {
        QFETCH(int, family);
        QFETCH(bool, ins);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);

        CInterfaceModeRowList rows{row("COM1", 1, 1)};
        CInterfaceModeModel model;
        model.setRowList(&rows);
        CInterfaceModeFullViewPage page;
        page.setReceiverCapabilities(family, ins);
        page.setModel(&model);

        // Receive and transmit must offer the same list.
        for (int column : {kReceive, kTransmit}) {
            QComboBox* combo = comboAt(page.tableView(), 0, column);
            QCOMPARE(combo->count(), count);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // value() instead of at(), because the unrecognised family offers nothing: the indexes
            // are then 0 and -1, and value() returns a default string where at() would assert.
            QCOMPARE(items.value(0), first);
            QCOMPARE(items.value(count - 1), last);
            // Every keyword offered is one the receiver's mode table translates.
            for (const QString& item : items) {
                // The combo spells this keyword without the underscore that the lookup needs. NONE
                // is exempt from the check below because its own number is 0, the same result as
                // for a text without a translation.
                const QString keyword = item == "ORVANEBINARY" ? QStringLiteral("ORVANE_BINARY") : item;
                QVERIFY2(item == "NONE" || CInterfaceModeDataHelper::interfaceModeFromText(keyword) != 0,
                         qPrintable(item));
            }
        }
        // The first INS keyword comes right after the 23 plain ones, at index 23.
        if (family == kGeneration7 && ins) {
            QComboBox* combo = comboAt(page.tableView(), 0, kReceive);
            QCOMPARE(combo->itemText(22), QStringLiteral("ORVANEMINBINARY"));
            QCOMPARE(combo->itemText(23), QStringLiteral("IMU"));
        }
    }

    void binaryModeIsShownAndSentBack()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM2", 15, 1)});
        QCOMPARE(table.model.index(0, kReceive).data().toString(), QStringLiteral("ORVANEBINARY"));
        QCOMPARE(table.combo(0, kReceive)->currentText(), QStringLiteral("ORVANEBINARY"));
        QVERIFY(!isMarked(table.combo(0, kReceive)));
        // Without an edit nothing is sent, not even the SAVECONFIG that was asked for.
        QVERIFY(table.build(true).isEmpty());

        table.combo(0, kTransmit)->setCurrentText(QStringLiteral("RTCMV3"));
        // The command carries the whole row, so the untouched receive mode has to survive the trip
        // through its displayed spelling and go out as 15 again, beside the new 14 for RTCMV3.
        QCOMPARE(table.build(false), (QStringList{asCommand(interfaceMode(2, 15, 14, 1))}));
    }

    void otherPortChangeAsksNothing()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM1", 1, 1), row("COM2", 14, 0)});
        // COM2 is not the connected port, so changing its transmit mode from 0 to 1 puts no link
        // at risk.
        table.combo(1, kTransmit)->setCurrentText(QStringLiteral("ORVANE"));
        QVERIFY(isMarked(table.combo(1, kTransmit)));

        const QStringList commands = table.build(false);
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(commands.size(), 1);
        // Written out as bytes so that one test does not rely on FrameBuilder, which makes the
        // other expected frames. The size is 28 header bytes, 16 for the four words and 4 for the
        // checksum, 48 in all.
        QCOMPARE(latin1(commands.first()),
                 hexBytes("AA44121C 0300 00 C0 1000 000000000000000000000000000000000000"
                          "02000000 0E000000 01000000 01000000 95BF3299"));
        QCOMPARE(latin1(commands.first()).size(), 48);

        // The second build returns the port command again, now followed by SAVECONFIG, which comes
        // last so that it saves the mode just set.
        const QStringList saved = table.build(true);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(latin1(saved.last()), kSaveConfig);
    }

    void connectedPortQuestion_data()
    {
        QTest::addColumn<bool>("receive");
        QTest::addColumn<bool>("transmit");
        QTest::addColumn<bool>("responsesOff");
        QTest::addColumn<QString>("text");

        QTest::newRow("receive") << true << false << false
                                 << "Tarvik cannot send commands as current connected port receive type is "
                                    "changed.\r\nDo you wish to continue?";
        QTest::newRow("transmit") << false << true << false
                                  << "Connection will be lost as current connected port transmit type is "
                                     "changed.\r\nDo you wish to continue?";
        // Two changes on the connected port give one question with a combined text, not two in a
        // row.
        QTest::newRow("both") << true << true << false
                              << "Connection will be lost as current connected port transmit and receive types "
                                 "are changed.\r\nDo you wish to continue?";
        QTest::newRow("responses off")
            << false << false << true
            << "Tarvik cannot receive command responses as response generation of current connected port will "
               "be Off.\r\nDo you wish to continue?";
    }

    void connectedPortQuestion()
    {
        QFETCH(bool, receive);
        QFETCH(bool, transmit);
        QFETCH(bool, responsesOff);
        QFETCH(QString, text);

        QuestionScript script;
        InterfaceModePage table({row("COM1", 1, 1), row("COM2", 0, 0)});
        if (receive)
            table.combo(0, kReceive)->setCurrentText(QStringLiteral("RTCMV3"));
        if (transmit)
            table.combo(0, kTransmit)->setCurrentText(QStringLiteral("RTCMV3"));
        if (responsesOff)
            table.check(0)->setChecked(false);
        // An edit on the other port in every case, so that the answer's effect on COM1 can be told
        // from its effect on the rest.
        table.combo(1, kTransmit)->setCurrentText(QStringLiteral("RTCM"));
        // Changed modes go out as 14 (RTCMV3) and the others stay 1; the "both" case expects the
        // words 1, 14, 14, 1.
        const QString com1 = asCommand(
            interfaceMode(1, receive ? 14 : 1, transmit ? 14 : 1, responsesOff ? 0 : 1));
        const QString com2 = asCommand(interfaceMode(2, 0, 2, 1));

        script.answer = QStringLiteral("No");
        // No holds back COM1's command alone; COM2's command and the save still go.
        QCOMPARE(table.build(true), (QStringList{com2, asCommand(kSaveConfig)}));
        QCOMPARE(script.questions.size(), 1);
        QCOMPARE(script.questions.first().title, QStringLiteral("Change settings"));
        QCOMPARE(script.questions.first().text, text);
        QCOMPARE(script.questions.first().icon, QMessageBox::Warning);
        QCOMPARE(script.buttonTexts(), (QStringList{"Yes", "No"}));
        QVERIFY(!table.page.isCloseSelected());

        script.answer = QStringLiteral("Yes");
        // The connected port's command goes after everything else, even SAVECONFIG, because once
        // it takes effect the link may no longer carry commands.
        QCOMPARE(table.build(true), (QStringList{com2, asCommand(kSaveConfig), com1}));
        // Only a transmit change selects the close; a receive or responses change leaves the
        // connection open.
        QCOMPARE(table.page.isCloseSelected(), transmit);

        // Escape is No.
        script.answer.clear();
        QCOMPARE(table.build(false), QStringList{com2});
    }

    // When the refused change was the only one, no command is left and the requested SAVECONFIG is
    // dropped too, unlike above where COM2 still had an edit.
    void refusedConnectedChangeAloneSendsNothing()
    {
        QuestionScript script;
        script.answer = QStringLiteral("No");
        InterfaceModePage table({row("COM1", 1, 1), row("COM2", 0, 0)});
        table.combo(0, kReceive)->setCurrentText(QStringLiteral("RTCMV3"));
        QVERIFY(table.build(true).isEmpty());
    }

    // Only switching responses off on the connected port needs a question. Switching them on again
    // is sent straight away.
    void respondingAgainAsksNothing()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM1", 1, 1, false)});
        table.check(0)->setChecked(true);
        QCOMPARE(table.build(false), (QStringList{asCommand(interfaceMode(1, 1, 1, 1))}));
        QVERIFY(script.questions.isEmpty());
    }

    // A mode the dictionary cannot translate would go out as NONE.
    void untranslatableModeIsRefusedWithAMessage()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM2", 99, 1), row("COM3", 1, 1)});
        QCOMPARE(table.model.index(0, kReceive).data().toString(), QStringLiteral("UNKNOWN"));
        // Shown as the first keyword, unmarked.
        QCOMPARE(table.combo(0, kReceive)->currentText(), QStringLiteral("NONE"));
        QVERIFY(!isMarked(table.combo(0, kReceive)));

        // The edit is on transmit, yet the whole COM2 row is refused since its command would also
        // carry the receive mode. COM3's command and the save are not held up by it.
        table.combo(0, kTransmit)->setCurrentText(QStringLiteral("RTCMV3"));
        table.combo(1, kTransmit)->setCurrentText(QStringLiteral("RTCMV3"));
        QCOMPARE(table.build(true), (QStringList{asCommand(interfaceMode(3, 1, 14, 1)),
                                                 asCommand(kSaveConfig)}));
        QCOMPARE(script.warnings.size(), 1);
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("COM2")));
        QVERIFY(script.warnings.first().text.contains(QStringLiteral("UNKNOWN")));
    }

    // A port name that has no number cannot be addressed, so its row ends in one warning, and with
    // no other change SAVECONFIG stays behind as well.
    void unknownPortIsRefused()
    {
        QuestionScript script;
        InterfaceModePage table({row("UNKNOWN", 1, 1)});
        table.combo(0, kTransmit)->setCurrentText(QStringLiteral("RTCM"));
        QVERIFY(table.build(true).isEmpty());
        QCOMPARE(script.warnings.size(), 1);
    }

    void letterCaseIsNoPendingEditButIsSent()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM2", 0, 1)});
        QCOMPARE(table.model.index(0, kReceive).data().toString(), QStringLiteral("None"));
        QSignalSpy pending(&table.page, &CInterfaceModeFullViewPage::dataChangedinUI);
        // Choosing RTCM and then NONE leaves the row with "NONE" where the receiver's value reads
        // "None". The pending signal and the mark take these as equal, but buildCommands() still
        // sends the row, with receive mode 0.
        table.combo(0, kReceive)->setCurrentText(QStringLiteral("RTCM"));
        table.combo(0, kReceive)->setCurrentText(QStringLiteral("NONE"));
        QCOMPARE(pending.last().first().toBool(), false);
        QVERIFY(!isMarked(table.combo(0, kReceive)));
        QCOMPARE(table.build(false), (QStringList{asCommand(interfaceMode(2, 0, 1, 1))}));
    }

    void cancelRestoresReceiverValues()
    {
        QuestionScript script;
        InterfaceModePage table({row("COM1", 1, 1), row("COM2", 14, 0)});
        table.combo(1, kReceive)->setCurrentText(QStringLiteral("CMR"));
        table.check(1)->setChecked(false);
        table.page.discardChanges();
        QCOMPARE(table.combo(1, kReceive)->currentText(), QStringLiteral("RTCMV3"));
        QVERIFY(table.check(1)->isChecked());
        QVERIFY(!isMarked(table.combo(1, kReceive)));
        QVERIFY(!isMarked(table.check(1)));
        // An empty build shows that the edits are gone from the model too, not just from the
        // boxes.
        QVERIFY(table.build(true).isEmpty());
    }

    // Before setModel() the table shows a one-row placeholder. It must never count as an edit:
    // updateChangedState() emits nothing, and buildCommands() empties the list even when a save is
    // asked for.
    void placeholderShowsNaAndReportsNothing()
    {
        CInterfaceModeFullViewPage page;
        QAbstractItemModel* placeholder = page.tableView()->model();
        QCOMPARE(placeholder->rowCount(), 1);
        QCOMPARE(placeholder->columnCount(), 4);
        QCOMPARE(placeholder->index(0, 2).data().toString(), QStringLiteral("NA"));
        QCOMPARE(placeholder->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Response"));
        QSignalSpy pending(&page, &CInterfaceModeFullViewPage::dataChangedinUI);
        page.updateChangedState();
        QCOMPARE(pending.count(), 0);
        QStringList commands{"stale"};
        page.buildCommands(commands, true);
        QVERIFY(commands.isEmpty());
    }
};

QTEST_MAIN(TestInterfaceMode)
#include "tst_interfacemode.moc"
